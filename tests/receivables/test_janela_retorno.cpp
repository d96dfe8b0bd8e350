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

// The settings window opened by "Configurações" of the return window and
// used as a person does: what it shows, what Ok, Cancelar and Esc leave in
// PARAREC, Enter and Up between the switches, the cash notice back on the
// return window.
TEST_F(JanelaRetorno, ConfiguracoesPeloUsuario)
{
  enum TPasso { Abre, Clica, Tecla };
  struct TCaso {
    const char* nome;
    TPasso passo;
    const char* alvo;   // widget clicked (of the window in front)
    int tecla;
    bool aberta;        // the settings window is still open
    const char* marcadas; // caixa, banco, único: "SN1"; empty when closed
    const char* gravado;  // PARAREC afterwards
    bool avisoCaixa;
    const char* foco;     // object name of the focused widget, when checked
  };
  const TCaso casos[] = {
    {"abre desmarcada", Abre, "BtConfig", 0, true, "NN0", "N|N|0", false, ""},
    {"marca caixa", Clica, "ChbGerarCaixa", 0, true, "SN0", "N|N|0", false, ""},
    {"marca unico", Clica, "chkGeraUmMoviban", 0, true, "SN1", "N|N|0", false, ""},
    {"cancelar nao grava", Clica, "BtCancelar", 0, false, "", "N|N|0", false, ""},
    {"reabre como gravado", Abre, "BtConfig", 0, true, "NN0", "N|N|0", false, ""},
    {"marca caixa de novo", Clica, "ChbGerarCaixa", 0, true, "SN0", "N|N|0", false, "ChbGerarCaixa"},
    {"enter vai ao seguinte", Tecla, "", Qt::Key_Return, true, "SN0", "N|N|0", false, "ChbGeraBanco"},
    {"acima volta", Tecla, "", Qt::Key_Up, true, "SN0", "N|N|0", false, "ChbGerarCaixa"},
    {"marca unico de novo", Clica, "chkGeraUmMoviban", 0, true, "SN1", "N|N|0", false, ""},
    {"ok grava as tres", Clica, "BtOk", 0, false, "", "S|N|1", true, ""},
    {"reabre gravada", Abre, "BtConfig", 0, true, "SN1", "S|N|1", true, ""},
    {"marca banco", Clica, "ChbGeraBanco", 0, true, "SS1", "S|N|1", true, ""},
    {"esc fecha sem gravar", Tecla, "", Qt::Key_Escape, false, "", "S|N|1", true, ""},
    {"reabre outra vez", Abre, "BtConfig", 0, true, "SN1", "S|N|1", true, ""},
    {"desmarca caixa", Clica, "ChbGerarCaixa", 0, true, "NN1", "S|N|1", true, ""},
    {"ok grava sem o caixa", Clica, "BtOk", 0, false, "", "N|N|1", false, ""},
  };
  TFProcRet* j = abreRetorno();
  novasMensagens();
  QPointer<TFConfigProcRet> c;
  for (const TCaso& k : casos) {
    SCOPED_TRACE(k.nome);
    switch (k.passo) {
    case Abre:
      ASSERT_TRUE(teste::clica(j, k.alvo));
      processa();
      c = j->findChild<TFConfigProcRet*>();
      ASSERT_TRUE(c);
      c->activateWindow();
      processa();
      EXPECT_EQ(c->windowTitle(), QString::fromUtf8("Configurações "));
      break;
    case Clica: ASSERT_TRUE(teste::clica(c, k.alvo)); break;
    case Tecla: tecla(k.tecla); break;
    }
    processa();
    EXPECT_EQ(!c.isNull() && c->isVisible(), k.aberta);
    if (k.aberta) {
      const QString m = QString::fromLatin1(k.marcadas);
      EXPECT_EQ(c->ChbGerarCaixa->isChecked(), m[0] == 'S');
      EXPECT_EQ(c->ChbGeraBanco->isChecked(), m[1] == 'S');
      EXPECT_EQ(c->chkGeraUmMoviban->isChecked(), m[2] == '1');
      for (QWidget* w : {static_cast<QWidget*>(c->ChbGerarCaixa), static_cast<QWidget*>(c->ChbGeraBanco),
                         static_cast<QWidget*>(c->chkGeraUmMoviban), static_cast<QWidget*>(c->BtOk),
                         static_cast<QWidget*>(c->BtCancelar)})
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
      if (*k.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), k.foco);
    }
    EXPECT_EQ(QStringList{k.gravado}, teste::linhasLegiveis(conexao(), "SELECT GERACAIXADELIQUIDACOES, "
                                                                       "GERABANCOCONCILIADO, GERAUMMOVIBAN FROM PARAREC"));
    EXPECT_EQ(j->lbMsgContaCaixa->isVisible(), k.avisoCaixa);
  }
  EXPECT_EQ(novasMensagens(), QStringList{});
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
