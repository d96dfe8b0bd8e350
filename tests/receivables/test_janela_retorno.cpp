// The return window and its settings window, driven offscreen: the notices
// at creation (a blank liquidation type, declined notices: no run), the
// buttons by access level and user, a run through the window, the three
// switches saved, the last folder kept in Vandrimo.ini.
#include "UApoioCadastros.h"
#include "core/base/UPastaPrograma.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "receivables/bankreturnwindow/UFConfigProcRet.h"
#include "receivables/bankreturnwindow/UFProcRet.h"
#include "UCliqueUsuario.h"
#include "ULinhasLegiveis.h"
#include "URoteiroMensagens.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#ifndef ORV_DADOS_TESTE_EXTERNOS
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

class JanelaRetorno : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, FORMAPGTOCOBBAN, FORMAPGTOCARTORIO, GERACAIXADELIQUIDACOES, "
           "GERABANCOCONCILIADO, GERAUMMOVIBAN) VALUES ('070', '01', '01', 'N', 'N', 0)",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('070', 'LIQUIDACAO', '7', '3', '3', '3', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'COBRANCA', 'B', '007')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0104', 'CAIXA')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0745', 'OUTRO')",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, MODELO) VALUES ('01', '0745', '00001', '1', 0)",
         })
      executar(QString::fromUtf8(sql));
  }
  TFProcRet* abreRetorno() { return abre<TFProcRet>([] { return new TFProcRet; }); }
};

TEST_F(JanelaRetorno, AvisosDaCriacaoEBotoes)
{
  struct TCaso {
    const char* nome;
    const char* sql;       // before the window opens
    bool resposta;         // to "Continuar o processamento?"
    QString usuario, nivel;
    QStringList habilitados;
  };
  const QList<TCaso> casos = {
    {"administrador", "", true, "ADMIN", "3", {"BtRelTarifas", "BtConfig", "BtConv", "BtSair"}},
    {"nivel 1", "", true, "JOAO", "1", {"BtRelTarifas", "BtSair"}},
    {"nivel 2", "", true, "JOAO", "2", {"BtRelTarifas", "BtConv", "BtSair"}},
    {"avisos recusados", "UPDATE PARAREC SET FORMAPGTOCARTORIO = '99'", false, "MESTRE", "3",
     {"BtRelTarifas", "BtConfig", "BtSair"}},
    {"avisos aceitos", "UPDATE PARAREC SET FORMAPGTOCARTORIO = '99'", true, "MESTRE", "3",
     {"BtRelTarifas", "BtConfig", "BtConv", "BtSair"}},
    {"tipo de operacao em branco", "UPDATE PARAREC SET OPLIQDOCREC = ''", true, "ADMIN", "3",
     {"BtRelTarifas", "BtConfig", "BtSair"}},
  };
  const QStringList botoes = {"BtRelTarifas", "BtConfig", "BtConv", "BtSair"};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("UPDATE PARAREC SET OPLIQDOCREC = '070', FORMAPGTOCARTORIO = '01'");
    if (*c.sql) executar(c.sql);
    UsuarioAtual = c.usuario;
    nivel = c.nivel;
    if (QString(c.nome).startsWith("avisos")) mensagens->responder(c.resposta);
    novasMensagens();
    TFProcRet* j = abreRetorno();
    const QStringList msgs = novasMensagens();
    if (QString(c.nome).startsWith("avisos")) {
      ASSERT_EQ(msgs.size(), 1);
      EXPECT_TRUE(msgs[0].endsWith("\n\n  Continuar o processamento?"));
    }
    if (QString(c.nome).startsWith("tipo"))
      EXPECT_TRUE(msgs.value(0).startsWith(QString::fromUtf8("As Liquidações não poderão ser realizadas")));
    EXPECT_EQ(habilitados(botoes), c.habilitados);
    EXPECT_EQ(j->edtCodTipoOp->text(), QString(c.nome).startsWith("tipo") ? "" : "070");
    j->close();
    processa();
  }
}

TEST_F(JanelaRetorno, ProcessaPelaJanelaEGuardaAPasta)
{
  TFProcRet* j = abreRetorno();
  novasMensagens();
  j->CodBanco->setFocus();
  digita("745");
  tecla(Qt::Key_Return);
  EXPECT_EQ(j->CodBanco->text(), "0745");
  EXPECT_EQ(j->MostraBanco->currentText(), "OUTRO");
  QFile f("RET745.TXT");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(400, '0'));
  f.close();
  j->Arquivo->setText(QDir::current().filePath("RET745.TXT"));
  j->BtConv->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Retorno não implementado no sistema"});
  EXPECT_TRUE(j->BtConv->isEnabled());

  j->Arquivo->clear();
  j->BtConv->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Caminho do arquivo inválido."});

  j->CodBanco->setText("9999");
  j->BtConv->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Código do banco inválido."});

  j->Arquivo->setText("/dados/retornos/RET745.TXT");
  j->BtSair->click();
  processa();
  QSettings ini(FPastaPrograma() + "Vandrimo.ini", QSettings::IniFormat);
  EXPECT_EQ(ini.value("FProcRet/CaminhoArquivoRetorno").toString(), "/dados/retornos/");
  TFProcRet* outra = abreRetorno();
  EXPECT_EQ(outra->Arquivo->text(), "/dados/retornos/");
  outra->close();
  ini.remove("FProcRet");
}

TEST_F(JanelaRetorno, ConfiguracoesGravamAsTresChaves)
{
  auto* c = abre<TFConfigProcRet>([] { return new TFConfigProcRet; });
  EXPECT_FALSE(c->ChbGerarCaixa->isChecked());
  c->ChbGerarCaixa->setChecked(true);
  c->chkGeraUmMoviban->setChecked(true);
  c->BtOk->click();
  processa();
  EXPECT_EQ((QStringList{"S|N|1"}), teste::linhasLegiveis(conexao(), "SELECT GERACAIXADELIQUIDACOES, "
                                                                      "GERABANCOCONCILIADO, GERAUMMOVIBAN FROM PARAREC"));
  // The return window shows the cash notice once the switch is on.
  TFProcRet* j = abreRetorno();
  EXPECT_TRUE(j->lbMsgContaCaixa->isVisible());
  j->close();
}

// A public file of a bank with no reader, on the file tab: the run ends
// with "Retorno não implementado no sistema" and the file stays as it was.
TEST_F(JanelaRetorno, ArquivoDeBancoSemLeitor)
{
  // (Over the bank the update registers: here one without the bank's service.)
  executar("UPDATE OR INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0097', 'BANCO 97', NULL) "
           "MATCHING (CODBANCO)");
  executar("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, MODELO) VALUES ('01', '0097', '00001', '1', 0)");
  QTemporaryDir pasta;
  const QString copia = pasta.filePath("CNAB400CREDISIS.RET");
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cnab/CNAB400CREDISIS.RET"), copia));
  QFile original(copia);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray antes = original.readAll();
  original.close();
  TFProcRet* j = abreRetorno();
  novasMensagens();
  j->CodBanco->setFocus();
  digita("97");
  tecla(Qt::Key_Return);
  EXPECT_EQ(j->CodBanco->text(), "0097");
  EXPECT_EQ(j->pgcFiltros->currentIndex(), 0);
  j->Arquivo->setText(copia);
  j->BtConv->click();
  const QStringList msgs = novasMensagens();
  ASSERT_FALSE(msgs.isEmpty());
  EXPECT_EQ(msgs.last(), QString::fromUtf8("Retorno não implementado no sistema"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(antes, original.readAll());
  EXPECT_TRUE(j->BtConv->isEnabled());
}

// A model-11 file whose account the remittance parameters know but the
// branch's bank accounts do not: an information box names the account, the
// agreement and the agency, the bank code takes the focus, and nothing is
// written.
TEST_F(JanelaRetorno, ContaForaDoCadastroDeContasInformaEVoltaAoBanco)
{
  executar("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, DIGAGEN, CONTA, DIGCONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0104', '0123', '4', '5555', '1', '123456', 11)");
  const auto registro = [](const QList<QPair<int, QString>>& campos) {
    QString l(240, QLatin1Char(' '));
    for (const auto& [coluna, texto] : campos) l.replace(coluna - 1, texto.size(), texto);
    return l;
  };
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath("RETCEF.RET");
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray dados =
    (registro({{1, "10400000"}, {53, "01234"}, {59, "123456"}, {103, "CAIXA"}, {144, "09032024"}}) + "\r\n" +
     registro({{1, "10499999"}}) + "\r\n")
      .toLatin1();
  f.write(dados);
  f.close();
  TFProcRet* j = abreRetorno();
  novasMensagens();
  j->CodBanco->setFocus();
  digita("104");
  tecla(Qt::Key_Return);
  EXPECT_EQ(j->CodBanco->text(), "0104");
  j->Arquivo->setText(caminho);
  ASSERT_TRUE(teste::clica(j->BtConv));
  processa();
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  const TRoteiroMensagens::Caixa& caixa = mensagens->caixas().last();
  EXPECT_EQ(caixa.tipo, TTipoMensagem::Informacao);
  EXPECT_EQ(caixa.texto, QString::fromUtf8("A conta 55551, o convênio 123456 e/ou a agência 01234 deste retorno não "
                                           "foram localizadas\nno cadastro de contas correntes da empresa/filial "
                                           "selecionada \"01\"."));
  EXPECT_EQ(QApplication::focusWidget(), j->CodBanco);
  EXPECT_EQ(j->CodBanco->text(), "0104");
  EXPECT_TRUE(j->BtConv->isEnabled());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), dados);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIREC").toInt(), 0);
}
