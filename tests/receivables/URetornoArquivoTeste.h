#pragma once
// The fixture of the return runs from a file: the session of branch "01"
// (user ADMIN, module "REC", movement date 10/03/2024), the receivable and
// bank parameters a run reads (liquidation type "070", collection form "01",
// no cash, one bank movement per title), customer 00000007, a folder for the
// files and a second connection for the run, as a workstation of its own.
#include "UApoioCadastros.h"
#include "UOutraEstacao.h"
#include "ULinhasLegiveis.h"
#include "core/bd/UConexaoBanco.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

class TesteRetornoArquivo : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    SistemaAtual = "REC";
    EmpresaAtual = "01";
    DataMovAtual = "10/03/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, LIBERACLIENTELIQUIDACAO, FORMAPGTOCOBBAN, FORMAPGTOCARTORIO, "
           "GERACAIXADELIQUIDACOES, GERABANCOCONCILIADO, GERAUMMOVIBAN, USARDTCREDLIQ) VALUES ('070', 'N', 0, '01', "
           "'01', 'N', 'N', 0, 0)",
           "DELETE FROM PARABAN",
           "INSERT INTO PARABAN (RECRIAREGCONCILIACAO, GRAVADESPESASBANCARIAS, GERAMOVIBANDESPBANCARIA) "
           "VALUES ('N', 'N', 0)",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000007', 'JOANA PRADO', '11122233344', "
           "'S')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('070', '7', '3', '3', '3', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'COBRANCA', 'B', '007')",
         })
      executar(QString::fromUtf8(sql));
    m_cn.reset(teste::outraConexao(caminhoBanco(), "CnRetornoArquivo"));
    m_cn->conectar();
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  // Writes the file `nome` of the folder (replacing it) and gives its path.
  QString grava(const QString& nome, const QByteArray& dados)
  {
    const QString caminho = m_pasta.filePath(nome);
    QFile::remove(caminho);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    return caminho;
  }
  static QByteArray le(const QString& caminho)
  {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }

  std::unique_ptr<TConexaoBanco> m_cn;
  QTemporaryDir m_pasta;
  QStringList m_avisos;
};
