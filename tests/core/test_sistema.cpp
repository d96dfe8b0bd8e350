// The operating-system helpers: running programs by name, the programs this
// one started (and only those may be ended), boxes by kind and the training
// video of a screen.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "core/funcoes/UFuncoes.h"
#include "core/sistema/USistema.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(Sistema, ProcessosPorNomeEEncerramentoSoDosIniciados)
{
  // A copy of sleep under a name no other program on the machine uses: the
  // counts below are of the whole machine, where other tests may be sleeping.
  const QString original = QStandardPaths::findExecutable("sleep");
  ASSERT_FALSE(original.isEmpty());
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString nome = QString("dorme%1").arg(QCoreApplication::applicationPid());
  const QString sleep = pasta.filePath(nome);
  ASSERT_TRUE(QFile::copy(original, sleep));
  QFile(sleep).setPermissions(QFile::permissions(sleep) | QFileDevice::ExeOwner);
  // The test binary itself is running: found by name in any case and by path.
  const QString proprio = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_GE(FQtdProcessosExecutando(proprio), 1);
  EXPECT_GE(FQtdProcessosExecutando(proprio.toUpper()), 1);
  EXPECT_GE(FQtdProcessosExecutando(QCoreApplication::applicationFilePath()), 1);
  EXPECT_EQ(FQtdProcessosExecutando("programa-que-nao-existe.exe"), 0);

  // A copy started by someone else is never ended.
  QProcess alheio;
  alheio.start(sleep, {"30"});
  ASSERT_TRUE(alheio.waitForStarted());
  const int antes = FQtdProcessosExecutando(nome);
  const qint64 pid = FIniciaProcesso(sleep, {"30"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(FQtdProcessosExecutando(nome), antes + 1);

  PEncerraProcesso(nome.toUpper());  // the case counts: nothing ends
  EXPECT_EQ(FQtdProcessosExecutando(nome), antes + 1);
  PEncerraProcesso(nome);
  EXPECT_EQ(FQtdProcessosExecutando(nome), antes);
  EXPECT_EQ(alheio.state(), QProcess::Running);
  alheio.kill();
  alheio.waitForFinished();

  EXPECT_EQ(FIniciaProcesso("/caminho/que/nao/existe"), 0);
  EXPECT_FALSE(TFuncoes::FNomeComputador().isEmpty());
  EXPECT_LE(TFuncoes::FNomeComputador().size(), 15);
}

TEST(Sistema, MensagemPorTipo)
{
  auto roteiro = TRoteiroMensagens::instalar();
  for (int tipo : {0, 1, 2, 3, 4, -1}) PMostraMensagem(QString("tipo %1").arg(tipo), tipo);
  ASSERT_EQ(roteiro->caixas().size(), 4);
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Alerta);
  EXPECT_EQ(roteiro->caixas()[1].tipo, TTipoMensagem::Erro);
  EXPECT_EQ(roteiro->caixas()[2].tipo, TTipoMensagem::Informacao);
  EXPECT_EQ(roteiro->caixas()[3].tipo, TTipoMensagem::Informacao);
  EXPECT_EQ(roteiro->caixas()[3].texto, "tipo 3");
  TMessageUtil::setApresentador(nullptr);
}

class SistemaBanco : public TesteComBanco {
protected:
  void TearDown() override
  {
    PDefineAbridorUrl({});
    TesteComBanco::TearDown();
  }
};

TEST_F(SistemaBanco, VideoDeTreinamentoSoHttp)
{
  // Only the links of this test, not those the update writes.
  executar("DELETE FROM VIDEOS_TREINAMENTO");
  executar("INSERT INTO VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) VALUES ('CADUSUA', 'https://videos.exemplo/usuarios')");
  executar("INSERT INTO VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) VALUES ('CADFORNE', 'http://videos.exemplo/fornecedores')");
  executar("INSERT INTO VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) VALUES ('CADTRANS', 'file:///etc/passwd')");
  executar("INSERT INTO VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) VALUES ('CADCLI', 'javascript:alert(1)')");
  EXPECT_EQ(FUrlVideoTreinamento(conexao(), "CADUSUA"), "https://videos.exemplo/usuarios");
  EXPECT_EQ(FUrlVideoTreinamento(conexao(), "SEMVIDEO"), "");

  QList<QUrl> abertos;
  PDefineAbridorUrl([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  EXPECT_TRUE(FAbreVideoTreinamento(conexao(), "CADUSUA"));
  EXPECT_TRUE(FAbreVideoTreinamento(conexao(), "CADFORNE"));
  EXPECT_FALSE(FAbreVideoTreinamento(conexao(), "CADTRANS"));
  EXPECT_FALSE(FAbreVideoTreinamento(conexao(), "CADCLI"));
  EXPECT_FALSE(FAbreVideoTreinamento(conexao(), "SEMVIDEO"));
  EXPECT_EQ(abertos, QList<QUrl>({QUrl("https://videos.exemplo/usuarios"), QUrl("http://videos.exemplo/fornecedores")}));
}
