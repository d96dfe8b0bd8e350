// After a login the branch's NF-e schema set and companion program of this
// build are written once: the flag the update steps clear is set, and the
// next login leaves the folder alone.
#include "UApoioShell.h"
#include "core/base/UPastaPrograma.h"
#include "shell/login/UTelaSenha.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST_F(TesteShell, LoginGravaOsEsquemasNFeDaFilialUmaVez)
{
  QTemporaryDir pasta;
  executar("DELETE FROM PARANFE");
  executar(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, DIRETORIOXSD, ATUALIZOUXSD) VALUES ('01', '%1', 'N')")
             .arg(pasta.path()));
  entra("ADMIN", "TESTE");
  EXPECT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFE WHERE CODEMPRESA = '01'").toString(), "S");
  EXPECT_TRUE(QFile::exists(pasta.path() + "/nfe_v4.00.xsd"));
  EXPECT_TRUE(QFile::exists(FPastaPrograma() + "ZIV_Assinatura_NF-e.exe"));

  QFile::remove(pasta.path() + "/nfe_v4.00.xsd");
  entra("ADMIN", "TESTE");
  EXPECT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  EXPECT_FALSE(QFile::exists(pasta.path() + "/nfe_v4.00.xsd"));
}
