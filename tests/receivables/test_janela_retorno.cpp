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
#include "UDestinoImpressaoTeste.h"
#include "UEstadoImpressaoTeste.h"
#include "core/controles/UExecutorModal.h"
#include "receivables/URegistroJanelasReceivables.h"
#include "receivables/bankreturn/URelatorioFinalRetorno.h"
#include "reporting/textprint/UAmbienteImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include "UGestosUsuario.h"
#include <QAbstractItemView>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#ifndef ORV_DADOS_TESTE_EXTERNOS
// Folder of the external test files, relative to the working directory unless the build defines
// it. It has to stay a string literal, because the path below is joined to it at compile time.
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

// Gives each test a session and a set of parameters with which the return window opens without
// notices. Tests that need another state change the tables before they open the window.
class JanelaRetorno : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    // PARAREC names operation 070 and payment form 01, and both get their rows here; a code
    // without a row, such as 99, brings up the notices. Bank 0745 has collection parameters but no
    // reader. Bank 0104 has no parameters yet, so each test adds the ones it needs.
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

// Opens one window per case and compares the enabled buttons. The notices come up while the window
// is being created, so parameters, user, access level and the scripted answer must all be in place
// before it opens.
TEST_F(JanelaRetorno, AvisosDaCriacaoEBotoes)
{
  struct TCaso {
    const char* nome;
    const char* sql;       // before the window opens
    bool resposta;         // to "Continuar o processamento?"
    QString usuario, nivel;
    QStringList habilitados;
  };
  // Level 1 loses both the settings and the run, level 2 only the settings. A declined question or
  // a blank liquidation type takes away the run button alone, even for level 3.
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
  // The comparison is between ordered lists, so the table has to name the buttons in this order.
  const QStringList botoes = {"BtRelTarifas", "BtConfig", "BtConv", "BtSair"};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The database is shared by all cases, so the change made by the case before has to be undone
    // first.
    executar("UPDATE PARAREC SET OPLIQDOCREC = '070', FORMAPGTOCARTORIO = '01'");
    if (*c.sql) executar(c.sql);
    UsuarioAtual = c.usuario;
    nivel = c.nivel;
    // The beginning of the case name decides what is scripted and checked: renaming a case that
    // starts with "avisos" or "tipo" would drop its checks.
    if (QString(c.nome).startsWith("avisos")) mensagens->responder(c.resposta);
    // Empties the message list so that the next reading holds only what the creation of the window
    // shows.
    novasMensagens();
    TFProcRet* j = abreRetorno();
    const QStringList msgs = novasMensagens();
    // The notices are gathered in a single box that ends with the question, so exactly one message
    // is expected.
    if (QString(c.nome).startsWith("avisos")) {
      ASSERT_EQ(msgs.size(), 1);
      EXPECT_TRUE(msgs[0].endsWith("\n\n  Continuar o processamento?"));
      EXPECT_EQ(mensagens->caixas().last().titulo, QString::fromUtf8("Atenção"));
    }
    // value(0) yields an empty text when there is no message, so the check fails without reading
    // past the end of the list.
    if (QString(c.nome).startsWith("tipo"))
      EXPECT_TRUE(msgs.value(0).startsWith(QString::fromUtf8("As Liquidações não poderão ser realizadas")));
    EXPECT_EQ(habilitados(botoes), c.habilitados);
    EXPECT_EQ(j->edtCodTipoOp->text(), QString(c.nome).startsWith("tipo") ? "" : "070");
    // The window is closed and its pending events handled before the next case opens another one.
    j->close();
    processa();
  }
}

TEST_F(JanelaRetorno, ProcessaPelaJanelaEGuardaAPasta)
{
  TFProcRet* j = abreRetorno();
  novasMensagens();
  j->CodBanco->setFocus();
  // Leaving the field with Enter pads the code to four digits, 745 to 0745, and selects the bank's
  // name in the list.
  digita("745");
  tecla(Qt::Key_Return);
  EXPECT_EQ(j->CodBanco->text(), "0745");
  EXPECT_EQ(j->MostraBanco->currentText(), "OUTRO");
  QFile f("RET745.TXT");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A single record of 400 characters passes the length check, so the run gets as far as choosing
  // a reader and stops there, since bank 0745 has none.
  f.write(QByteArray(400, '0'));
  f.close();
  j->Arquivo->setText(QDir::current().filePath("RET745.TXT"));
  j->BtConv->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Retorno não implementado no sistema"});
  EXPECT_TRUE(j->BtConv->isEnabled());

  j->Arquivo->clear();
  j->BtConv->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Caminho do arquivo inválido."});

  // The path is still empty at this point, yet only the bank is reported: the bank is judged
  // before the file.
  j->CodBanco->setText("9999");
  j->BtConv->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Código do banco inválido."});

  // This file need not exist. Only the folder part is kept on leaving, so RET745.TXT is dropped
  // and "/dados/retornos/" remains.
  j->Arquivo->setText("/dados/retornos/RET745.TXT");
  j->BtSair->click();
  processa();
  // Read only after the window has closed and its events have run, as the folder is expected to be
  // written by then.
  QSettings ini(FPastaPrograma() + "Vandrimo.ini", QSettings::IniFormat);
  EXPECT_EQ(ini.value("FProcRet/CaminhoArquivoRetorno").toString(), "/dados/retornos/");
  TFProcRet* outra = abreRetorno();
  EXPECT_EQ(outra->Arquivo->text(), "/dados/retornos/");
  outra->close();
  // Removes the saved folder, which would otherwise fill the file field of windows opened by other
  // tests.
  ini.remove("FProcRet");
}

// The settings window opened by "Configurações" of the return window and
// used as a person does: what it shows, what Ok, Cancelar and Esc leave in
// PARAREC, Enter and Up between the switches, the cash notice back on the
// return window.
TEST_F(JanelaRetorno, ConfiguracoesPeloUsuario)
{
  // A step either opens the settings from the return window, clicks something in the settings
  // window or sends a key to the focused widget.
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
  // The rows form one sequence in which each starts from the state the previous one left, so they
  // cannot be reordered or run alone. Ticks live in the window until Ok: SN1 is lost by Cancelar
  // and the window reopens as NN0, while Ok turns SN1 into S|N|1. The cash notice follows the
  // stored value, not the tick, and so stays visible after the box is cleared until Ok saves N.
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
  // The guarded pointer becomes null if the window is deleted on closing, which the check after
  // each step allows for.
  QPointer<TFConfigProcRet> c;
  for (const TCaso& k : casos) {
    SCOPED_TRACE(k.nome);
    switch (k.passo) {
    case Abre:
      ASSERT_TRUE(teste::clica(j, k.alvo));
      processa();
      // The settings window is found as a child of the return window. The assertion stops the test
      // when it is absent, since the lines below use the pointer.
      c = j->findChild<TFConfigProcRet*>();
      ASSERT_TRUE(c);
      // Keys go to the focused widget of the active window, so the settings window must be active
      // before the key steps.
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
      // The text has one character per switch in the order cash, bank, single movement. The third
      // is a digit because its column holds 0 or 1 instead of S or N.
      EXPECT_EQ(c->ChbGerarCaixa->isChecked(), m[0] == 'S');
      EXPECT_EQ(c->ChbGeraBanco->isChecked(), m[1] == 'S');
      EXPECT_EQ(c->chkGeraUmMoviban->isChecked(), m[2] == '1');
      for (QWidget* w : {static_cast<QWidget*>(c->ChbGerarCaixa), static_cast<QWidget*>(c->ChbGeraBanco),
                         static_cast<QWidget*>(c->chkGeraUmMoviban), static_cast<QWidget*>(c->BtOk),
                         static_cast<QWidget*>(c->BtCancelar)})
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
      // An empty name means that the focus is not checked in this step.
      if (*k.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), k.foco);
    }
    // Comparing with a list of one line also requires PARAREC to hold a single row, so a save must
    // change the row and not add another.
    EXPECT_EQ(QStringList{k.gravado}, teste::linhasLegiveis(conexao(), "SELECT GERACAIXADELIQUIDACOES, "
                                                                       "GERABANCOCONCILIADO, GERAUMMOVIBAN FROM PARAREC"));
    EXPECT_EQ(j->lbMsgContaCaixa->isVisible(), k.avisoCaixa);
  }
  // Collected over the whole sequence: opening, saving and cancelling must not show any message.
  EXPECT_EQ(novasMensagens(), QStringList{});
  j->close();
}

// The settings window places itself centred in the main window's client
// area below its tool bar, once.
TEST_F(JanelaRetorno, ConfiguracoesCentradasSobAJanelaPrincipal)
{
  // A bare main window with a tool bar 900 wide and 40 high and a panel 30 high, whose names and
  // sizes are the ones the expected position is worked out from. Its client area measures 1000 by
  // 700.
  QMainWindow principal;
  principal.setCentralWidget(new QWidget);
  auto* barra = new QWidget(&principal);
  barra->setObjectName("ToolBar1");
  barra->setGeometry(0, 0, 900, 40);
  auto* painel = new QWidget(&principal);
  painel->setObjectName("Panel1");
  painel->setGeometry(0, 670, 1000, 30);
  // Placed away from the screen's corner, so a position that was not converted to screen
  // coordinates would differ from the expected one.
  principal.setGeometry(50, 20, 1000, 700);
  principal.show();
  processa();
  QPointer<TFConfigProcRet> c = new TFConfigProcRet(&principal);
  // Odd sizes make the rounding of the halves count in the result.
  c->setFixedSize(301, 201);
  c->show();
  processa();
  // left = (1000 - 900) div 2 - (width - 900) div 2;
  // top = (700 - 40) div 2 - (height - 40) div 2 - (30 + 40) div 2.
  const QSize moldura = c->frameGeometry().size();
  // For a frame of 301 by 201, the left edge is 50 - (301 - 900) / 2 = 50 + 299 = 349, as integer
  // division cuts -299.5 to -299. The top is 330 - (201 - 40) / 2 - 35 = 330 - 80 - 35 = 215. Both
  // are client coordinates, which mapToGlobal shifts by the main window's position.
  const QPoint esperado =
    principal.mapToGlobal(QPoint(50 - (moldura.width() - 900) / 2, 330 - (moldura.height() - 40) / 2 - 35));
  EXPECT_EQ(c->pos(), esperado);
  // Hidden, moved and shown again: the second showing must keep the position given here instead of
  // centring once more.
  c->hide();
  c->move(0, 0);
  c->show();
  processa();
  EXPECT_EQ(c->pos(), QPoint(0, 0)) << "placed once only";
  c->close();
  processa();
}

// A public file of a bank with no reader, on the file tab: the run ends
// with "Retorno não implementado no sistema" and the file stays as it was.
TEST_F(JanelaRetorno, ArquivoDeBancoSemLeitor)
{
  // (Over the bank the update registers: here one without the bank's service.)
  executar("UPDATE OR INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0097', 'BANCO 97', NULL) "
           "MATCHING (CODBANCO)");
  // Collection parameters make the bank known to branch 01, so that the missing reader is what
  // ends the run.
  executar("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, MODELO) VALUES ('01', '0097', '00001', '1', 0)");
  QTemporaryDir pasta;
  // Works on a copy, because a run may write its mark into the file and the shared test data must
  // stay as it is.
  const QString copia = pasta.filePath("CNAB400CREDISIS.RET");
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cnab/CNAB400CREDISIS.RET"), copia));
  QFile original(copia);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // The content is kept before the run, and the file is closed again so that the window can open
  // it.
  const QByteArray antes = original.readAll();
  original.close();
  TFProcRet* j = abreRetorno();
  novasMensagens();
  j->CodBanco->setFocus();
  digita("97");
  tecla(Qt::Key_Return);
  EXPECT_EQ(j->CodBanco->text(), "0097");
  // Page 0 holds the file fields; a bank without an integration value stays there.
  EXPECT_EQ(j->pgcFiltros->currentIndex(), 0);
  j->Arquivo->setText(copia);
  j->BtConv->click();
  const QStringList msgs = novasMensagens();
  ASSERT_FALSE(msgs.isEmpty());
  // Only the last message is compared, so a notice shown earlier in the run does not matter.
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
  // The agency 0123 with digit 4 and the agreement 123456 match the header of the file below. The
  // account 5555 with digit 1 appears as 55551 in the message, and no row of CONTAS holds it.
  executar("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, DIGAGEN, CONTA, DIGCONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0104', '0123', '4', '5555', '1', '123456', 11)");
  // Builds a record of 240 blanks and writes each text over it at a column counted from 1, hence
  // the subtraction. {53, "01234"} fills columns 53 to 57, and the length stays 240 as long as the
  // text ends within the record.
  const auto registro = [](const QList<QPair<int, QString>>& campos) {
    QString l(240, QLatin1Char(' '));
    for (const auto& [coluna, texto] : campos) l.replace(coluna - 1, texto.size(), texto);
    return l;
  };
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath("RETCEF.RET");
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Just an opening and a closing record, with no title between them: the account check has to
  // stop the run by what the first record says.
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
  // Guards the call to last() below, which needs at least one box.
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
  // The bytes must be identical, so a refused file does not get the processed mark and can be run
  // again once the account is registered.
  EXPECT_EQ(f.readAll(), dados);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIREC").toInt(), 0);
}

// The window as the user goes through it: the bank typed and left with
// Enter (padded to four digits, an empty code opens the list of banks, an
// unknown one is refused and cleared), the file or the bank service tab by
// the bank's integration with the run button's caption, a run whose report
// prints with the buttons back and Esc held until it is done.
TEST_F(JanelaRetorno, EstadosPeloUsuario)
{
  // Bank 0104 now has its account in CONTAS as well, so its file can run to the end. Bank 0756 has
  // one agency and 0748 has two, which decides whether the window can fill in agency and account
  // by itself.
  for (const char* sql : {
         "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BRASIL')",
         "UPDATE OR INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0756', 'COOPERATIVO', 1) "
         "MATCHING (CODBANCO)",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0104', '01234', '5555', '01')",
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
         "VALUES ('01', '0104', '01234', '5555', '123456', 11)",
         // The service banks: one account of 0756, two agencies of 0748; 0999
         // asks a service but has no reader of this window.
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO) VALUES ('01', '0756', '00077', "
         "'8888', '1')",
         "UPDATE OR INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0748', 'COOPERATIVA', 2) "
         "MATCHING (CODBANCO)",
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO) VALUES ('01', '0748', '00001', "
         "'111', '1')",
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO) VALUES ('01', '0748', '00002', "
         "'222', '2')",
         "INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0999', 'SO SERVICO', 2)",
         "DELETE FROM PARABAN",
         "INSERT INTO PARABAN (RECRIAREGCONCILIACAO, GRAVADESPESASBANCARIAS, GERAMOVIBANDESPBANCARIA) "
         "VALUES ('N', 'N', 0)",
       })
    executar(QString::fromUtf8(sql));
  QTemporaryDir pasta;
  const auto registro = [](const QList<QPair<int, QString>>& campos) {
    QString l(240, QLatin1Char(' '));
    for (const auto& [coluna, texto] : campos) l.replace(coluna - 1, texto.size(), texto);
    return l;
  };
  const QString arquivo = pasta.filePath("CB120001.RET");
  {
    // The inner block closes the file before the window reads it and writes its mark.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((registro({{1, "10400000"}, {53, "01234"}, {59, "123456"}, {103, "CAIXA"}, {144, "09032024"},
                       {164, "040"}}) +
             "\r\n" + registro({{1, "10499999"}}) + "\r\n")
              .toLatin1());
  }

  const QStringList botoes = {"BtRelTarifas", "BtConfig", "BtConv", "BtSair"};
  QStringList noRelatorio;
  bool abertaAposEsc = false;
  const auto relatorioAnterior = TFProcRet::relatorioFinal();
  // Takes the place of the report and runs in the middle of processing: it notes which buttons are
  // enabled at that moment, presses Esc and notes whether the window is still there. It refers to
  // local variables of this test, so the previous function has to be put back before the test
  // ends.
  TFProcRet::relatorioFinal() = [&](TProcessaRetornoBO&, QWidget* j) {
    noRelatorio = habilitados(botoes);
    tecla(Qt::Key_Escape);
    processa();
    abertaAposEsc = j->isVisible();
  };

  TFProcRet* j = abreRetorno();
  novasMensagens();
  // Selecting everything and pressing Backspace empties the field first. With an empty text
  // nothing is typed, and Enter leaves a blank field, which is the case that opens the list.
  const auto codigo = [&](const QString& texto) {
    j->CodBanco->setFocus();
    j->CodBanco->selectAll();
    tecla(Qt::Key_Backspace);
    digita(texto);
    tecla(Qt::Key_Return);
  };
  // An action and the whole state expected after it. Agency and account are compared only while
  // the service tab is shown.
  struct TPasso {
    const char* nome;
    std::function<void()> acao;
    QString codBanco;
    int aba;                 // 0 the file, 1 the bank service
    QString legenda;         // of the run button
    QString focado;
    bool listaAberta;
    QStringList mensagens;
    QString agencia = {}, conta = {};  // chosen on the service tab
  };
  // A date field's year, ten up or down from the keyboard.
  const auto ano = [&](int tecla_) {
    // End puts the cursor in the last part of the date, the year, so that the page key changes the
    // year and not the day.
    tecla(Qt::Key_End);
    tecla(tecla_);
  };
  const QString menor = QString::fromUtf8("A data final não poder ser menor que a data inicial.");
  const QString maior = QString::fromUtf8("A data final não poder ser maior que a data atual.");
  // The steps build on one another like a session at the keyboard: focus, dates and chosen bank
  // carry over to the next row, so a step cannot be moved or removed without revising those after
  // it.
  const QList<TPasso> passos = {
    {"aberta", [] {}, "", 0, "&Processar Arquivo", "CodBanco", false, {}},
    {"codigo curto", [&] { codigo("1"); }, "0001", 0, "&Processar Arquivo", "MostraBanco", false, {}},
    {"codigo vazio", [&] { codigo(""); }, "", 0, "&Processar Arquivo", "MostraBanco", true, {}},
    {"codigo desconhecido", [&] {
       // The step before left the list open, and it has to be closed before the field can take the
       // next code.
       j->MostraBanco->hidePopup();
       codigo("999");
     }, "", 0, "&Processar Arquivo", "CodBanco", false, {QString::fromUtf8("Código do banco inválido.")}},
    {"escolhido na lista", [&] {
       j->CodBanco->setFocus();
       j->CodBanco->clear();
       teste::escolheNaLista(j->MostraBanco, "BRASIL");
       // The closed list gives the window back its activation, as the desktop does.
       processa();
       QApplication::setActiveWindow(j);
     }, "0001", 0, "&Processar Arquivo", "Arquivo", false, {}},
    {"seta acima", [&] { tecla(Qt::Key_Up); }, "0001", 0, "&Processar Arquivo", "MostraBanco", false, {}},
    {"banco do servico", [&] { codigo("756"); }, "0756", 1, "&Processar", "MostraBanco", false, {}, "00077", "8888"},
    {"servico sem leitor", [&] {
       // All four digits are typed and Enter is not pressed, so the focus stays in the field. The
       // bank asks for a service, but as this window has no reader for it the file tab is shown.
       j->CodBanco->setFocus();
       j->CodBanco->selectAll();
       digita("0999");
     }, "0999", 0, "&Processar Arquivo", "CodBanco", false, {}},
    {"duas agencias", [&] { codigo("748"); }, "0748", 1, "&Processar", "MostraBanco", false, {}, "", ""},
    {"agencia em branco", [&] {
       // With two agencies registered neither is chosen in advance, and Enter on the blank list is
       // refused and keeps the focus there.
       j->cmbAgencia->setFocus();
       tecla(Qt::Key_Return);
     }, "0748", 1, "&Processar", "cmbAgencia", false, {QString::fromUtf8("A agência não pode ficar em branco.")},
     "", ""},
    {"agencia escolhida", [&] {
       // Choosing the agency also fills in the account, 222 being the only one registered for
       // 00002.
       teste::escolheNaLista(j->cmbAgencia, "00002");
       processa();
       QApplication::setActiveWindow(j);
       tecla(Qt::Key_Return);
     }, "0748", 1, "&Processar", "cmbConta", false, {}, "00002", "222"},
    {"conta", [&] { tecla(Qt::Key_Return); }, "0748", 1, "&Processar", "edtDataIni", false, {}, "00002", "222"},
    {"inicio depois do fim", [&] {
       // Both dates start at today. The start moves ten years ahead, the first Enter goes on to
       // the end date, and the second is refused there because the end is now before the start.
       ano(Qt::Key_PageUp);
       tecla(Qt::Key_Return);
       tecla(Qt::Key_Return);
     }, "0748", 1, "&Processar", "edtDataFim", false, {menor}, "00002", "222"},
    {"fim depois de hoje", [&] {
       // The end date also moves ten years ahead. It is no longer before the start, so this time
       // the check against today refuses it.
       ano(Qt::Key_PageUp);
       tecla(Qt::Key_Return);
     }, "0748", 1, "&Processar", "edtDataFim", false, {maior}, "00002", "222"},
    {"processa fora do periodo", [&] { teste::clica(j->BtConv); }, "0748", 1, "&Processar", "edtDataFim", false,
     {maior}, "00002", "222"},
    {"periodo de hoje", [&] {
       // Takes both dates back by ten years, the start first. Enter on the end date is then
       // accepted, and the focus passes on to the next button.
       j->edtDataIni->setFocus();
       ano(Qt::Key_PageDown);
       tecla(Qt::Key_Return);
       ano(Qt::Key_PageDown);
       tecla(Qt::Key_Return);
     }, "0748", 1, "&Processar", "BtRelTarifas", false, {}, "00002", "222"},
    {"banco de arquivo", [&] { codigo("104"); }, "0104", 0, "&Processar Arquivo", "MostraBanco", false, {}},
    {"processa sem banco", [&] {
       // An emptied code gets a message of its own, different from the one for an unknown code.
       j->CodBanco->clear();
       teste::clica(j->BtConv);
     }, "", 0, "&Processar Arquivo", "CodBanco", false,
     {QString::fromUtf8("Código do banco não pode ficar em branco.")}},
    {"processa o arquivo", [&] {
       // The code is entered again because the step before cleared it. The function installed in
       // place of the report runs during this click.
       codigo("104");
       j->Arquivo->setFocus();
       j->Arquivo->selectAll();
       digita(arquivo);
       teste::clica(j->BtConv);
     }, "0104", 0, "&Processar Arquivo", "Arquivo", false,
     {QStringLiteral("Processamento do arquivo retorno finalizado.")}},
  };
  for (const TPasso& p : passos) {
    SCOPED_TRACE(p.nome);
    p.acao();
    processa();
    EXPECT_EQ(j->CodBanco->text(), p.codBanco);
    EXPECT_EQ(j->pgcFiltros->currentIndex(), p.aba);
    EXPECT_EQ(j->BtConv->text(), p.legenda);
    // The open list of banks holds the focus for its combo.
    QWidget* f = foco();
    // With the list open the focus is on its view and not on the combo box, so the view is counted
    // under the combo's name.
    EXPECT_EQ(f == j->MostraBanco->view() ? QStringLiteral("MostraBanco") : f ? f->objectName() : QString(), p.focado);
    EXPECT_EQ(j->MostraBanco->view()->isVisible(), p.listaAberta);
    // Reading the messages also empties the list, so each step is compared with its own messages
    // only.
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(habilitados(botoes), botoes);
    // The file field or the service's agency, account and period.
    EXPECT_EQ(j->Arquivo->isVisible(), p.aba == 0);
    for (QWidget* w : std::initializer_list<QWidget*>{j->cmbAgencia, j->cmbConta, j->edtDataIni, j->edtDataFim})
      EXPECT_EQ(w->isVisible() && w->isEnabled(), p.aba == 1) << w->objectName().toStdString();
    if (p.aba == 1) {
      EXPECT_EQ(j->cmbAgencia->currentText(), p.agencia);
      EXPECT_EQ(j->cmbConta->currentText(), p.conta);
    }
  }
  // An empty list here would mean that the report was never reached, so this check covers both the
  // call and the buttons being back during it.
  EXPECT_EQ(noRelatorio, botoes);
  EXPECT_TRUE(abertaAposEsc);
  // The file was marked: chosen again it is refused.
  EXPECT_TRUE(QFile::exists(arquivo));
  // The path is still in the field, so a second click runs the same file, which the first run has
  // marked as processed.
  teste::clica(j->BtConv);
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("O arquivo indicado já foi processado anteriormente. Verificar.")});
  TFProcRet::relatorioFinal() = relatorioAnterior;
  // The window may be deleted or only hidden when it closes, and the check below accepts both.
  const QPointer<TFProcRet> aberta(j);
  // The same key that was held back during the run now closes the window.
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(aberta.isNull() || !aberta->isVisible());
}

// The end-of-run report after a run through the window: the destination is
// asked first; Cancel prints nothing and leaves the window open, the preview
// shows the report, printing goes to the port of the window's printer
// settings (RELATORP), never to a fixed one.
TEST_F(JanelaRetorno, RelatorioFinalPeloDestinoEscolhido)
{
  PRegistraJanelasReceivables();  // the report as the program prints it
  QTemporaryDir pasta;
  // The printer port is an ordinary file in a temporary folder. RELATORP points the window's
  // printer settings at it, so what is printed can be read back.
  const QString porta = pasta.filePath("impressora.prn");
  for (const QString& sql : {
         QStringLiteral("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0104', '01234', '5555', '01')"),
         QStringLiteral("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
                        "VALUES ('01', '0104', '01234', '5555', '123456', 11)"),
         QStringLiteral("DELETE FROM PARABAN"),
         QStringLiteral("INSERT INTO PARABAN (RECRIAREGCONCILIACAO, GRAVADESPESASBANCARIAS, GERAMOVIBANDESPBANCARIA) "
                        "VALUES ('N', 'N', 0)"),
         QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                        "LINHASRODAPE, PORTA) VALUES ('%1', 'FProcRet', '*DEFAULT*', 66, 0, 0, '%2')")
           .arg(TAmbienteImpressao::codigoModulo(), porta),
       })
    executar(sql);
  const auto registro = [](const QList<QPair<int, QString>>& campos) {
    QString l(240, QLatin1Char(' '));
    for (const auto& [coluna, texto] : campos) l.replace(coluna - 1, texto.size(), texto);
    return l;
  };
  // One liquidated title whose receivable is not in the database.
  const auto arquivoDoCaso = [&](const QString& nome) {
    // Writes an opening record, the pair T and U for one title, and a closing record. The title's
    // number ends in 99 and has no row in the database, so it must turn up among the titles not
    // processed.
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    const QStringList linhas = {
      registro({{1, "10400000"}, {53, "01234"}, {59, "123456"}, {103, "CAIXA"}, {144, "09032024"}, {164, "040"}}),
      registro({{1, "10400013"}, {14, "T"}, {16, "06"}, {40, "00000000000000099"}, {74, "01032024"},
                {82, "000000000010000"}}),
      registro({{1, "10400013"}, {14, "U"}, {78, "000000000010000"}, {93, "000000000010000"}, {138, "09032024"},
                {146, "10032024"}}),
      registro({{1, "10499999"}}),
    };
    f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    return caminho;
  };

  QStringList impresso;
  int motores = 0;
  // The first function makes the print engine keep its lines, the second counts the engines used
  // and copies those lines. Both stay installed for all cases until they are removed at the end.
  TRelatorioFinalRetorno::setGanchos([](TPrintFast* m) { m->ForcarGuardarConteudo = true; },
                                     [&](TPrintFast* m) {
                                       ++motores;
                                       impresso = m->ConteudoGuardado();
                                     });
  struct TCaso {
    const char* botao;  // of the destination dialog
    bool imprime;       // the report's lines produced
    bool previa;        // shown in the preview
    bool naPorta;       // written to the configured port
  };
  // Preview and printing both produce the lines, but only printing may reach the port. Cancel must
  // not even start an engine.
  const QList<TCaso> casos = {
    {"BtCancelar", false, false, false},
    {"BtVisualizar", true, true, false},
    {"BtImprimir", true, false, true},
  };
  // One window serves all three cases, so each later case also shows that the window is still
  // usable after the choice made before.
  TFProcRet* j = abreRetorno();
  int n = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.botao);
    teste::PLimpaEstadoImpressao();
    // Removes what an earlier case may have printed, as the port is checked by its content.
    QFile::remove(porta);
    impresso.clear();
    motores = 0;
    int destinos = 0, previas = 0;
    // Answers the destination dialog by pressing the button of the case, and counts dialogs and
    // previews. It refers to variables of this pass of the loop, so the normal executor is
    // restored right after the click.
    TExecutorModal::setExecutor([&](QDialog* d) {
      return teste::respondeDestino(d, QString::fromLatin1(c.botao), destinos, &previas);
    });
    j->CodBanco->setFocus();
    j->CodBanco->selectAll();
    digita("104");
    tecla(Qt::Key_Return);
    j->Arquivo->setFocus();
    j->Arquivo->selectAll();
    // Each case gets a file with a new name, because the run marks the file it has processed and
    // would refuse it the next time.
    digita(arquivoDoCaso(QStringLiteral("CASO%1.RET").arg(++n)));
    // Drops whatever the typing has shown, so that only the messages of the run are compared.
    novasMensagens();
    EXPECT_TRUE(teste::clica(j->BtConv));
    processa();
    TExecutorModal::PRestaura();
    EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Processamento do arquivo retorno finalizado.")});
    // The destination is asked exactly once, also when the preview is chosen.
    EXPECT_EQ(destinos, 1);
    EXPECT_EQ(previas, c.previa ? 1 : 0);
    EXPECT_EQ(motores, c.imprime ? 1 : 0);
    // The heading is counted and not just searched for, so a report printed twice would fail as
    // well.
    EXPECT_EQ(impresso.filter("RELATORIO FINAL DO ARQUIVO").size(), c.imprime ? 1 : 0) << impresso.join('\n').toStdString();
    EXPECT_EQ(impresso.filter("DEVIDO A LIMITAÇÕES EXISTENTES").size(), c.imprime ? 1 : 0);
    // The title not found, in its section.
    EXPECT_EQ(impresso.contains("TITULOS NAO PROCESSADOS"), c.imprime);
    // The title's number has to appear at least once when the report is produced, and not at all
    // after Cancel.
    EXPECT_EQ(impresso.filter("00000000000000099").isEmpty(), !c.imprime);
    QFile saida(porta);
    // A port file that was never created reads as empty text, which is what Cancel and preview
    // expect.
    const QString naPorta = saida.open(QIODevice::ReadOnly) ? QString::fromLatin1(saida.readAll()) : QString();
    EXPECT_EQ(naPorta.contains("RELATORIO FINAL DO ARQUIVO"), c.naPorta);
    // Output sent to a fixed port name could end up as a file of that name in the working
    // directory.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("LPT1")));
    // The window stays open, its buttons back after the report.
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(habilitados({"BtConv", "BtSair"}), (QStringList{"BtConv", "BtSair"}));
  }
  // Both functions refer to local variables of this test, so they must not stay installed after it
  // returns.
  TRelatorioFinalRetorno::setGanchos({}, {});
}
