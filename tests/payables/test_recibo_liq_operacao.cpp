// The reprinted individual liquidation receipt takes its ending from the
// window's own data module: the first of the active liquidation operation
// types the user may use (by description), read anew at every activation,
// with the bank flag of the stored movement. The movement's own operation is
// not looked up.
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "UDestinoImpressaoTeste.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "finance/modulos/UDmPag.h"
#include "payables/liquidation/UFImpLiqIndiv.h"
#include "payables/liquidation/UReciboLiquidacao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <algorithm>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Drives the reprint window as a user would and sorts each printed receipt by its ending. SetUp
// stores one document paid through the bank and one paid in cash, both settled under operation
// '012', and installs an executor that answers the print-destination dialog. Each test then
// changes CDOPERC, opens the window, and passes the lines returned by imprime to finalCheque and
// finalForma. CDOPERC has to be changed before the window opens or is activated again, because the
// window reads the operations at that moment.
class ReciboLiqOperacao : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    // The qualified call goes straight to TesteCadastro, so a SetUp in PgTesteLiquidacao is
    // bypassed and the rows these tests rely on are the ones inserted below.
    TesteCadastro::SetUp();
    teste::dadosDeRelatorio();
    preparaSessaoPagar();
    // Operation '012' is the fallback type: 'LIQ PRE' sorts after 'A VISTA', 'A PRAZO' and 'B
    // VISTA', so it decides the ending only when no added type is offered. The bank payment
    // carries bank, branch, account and cheque number, plus a MOVIBAN row under the same NUMORD;
    // the cash payment leaves those columns empty and has no MOVIBAN row.
    for (const char* t : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (OPLIQDOCPAGAR, EMITERECIBOLIQIND) VALUES ('010', 'S')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME COMERCIO')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('01', 'CHEQUE', 'B')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')",
           // The movements' own operation integrates pre-dated cheques always.
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, STNFNAODESTACA) "
           "VALUES ('012', 'LIQ PRE', '6', '1', '1', '2', 'N')",
           "INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, "
           "PORTA) VALUES ('PAG', 'FImpLiqI', '*DEFAULT*', 66, 0, 0, 'LPT1')",
           // Paid through the bank (its bank movement) and paid in cash.
           "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, JUROSMULTA, SITUACAO, SIST_MANU, ORDEM, NUMORD) VALUES ('01', 'DP', 'BANCO', "
           "'000007', '2024-03-01', '2024-03-20', 50, 0, 50, 0, '2', 'M', '1', '000000000001')",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, CODOPER, "
           "CODFORMAPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, ESTORNADO) VALUES ('01', 'DP', 'BANCO', "
           "'000007', '000000000002', '4', 50, '012', '01', '0001', '00001', '12345', 'CH1', 'N')",
           "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMDOC, VALORMOV, NUMORD, DATAMOV, TIPOLANC) "
           "VALUES ('01', '0001', '00001', '12345', 'CH1', 50, '000000000002', '2024-03-08', '007')",
           "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, JUROSMULTA, SITUACAO, SIST_MANU, ORDEM, NUMORD) VALUES ('01', 'DP', 'CAIXA', "
           "'000007', '2024-03-02', '2024-03-21', 30, 0, 30, 0, '2', 'M', '1', '000000000003')",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, CODOPER, "
           "CODFORMAPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, ESTORNADO) VALUES ('01', 'DP', 'CAIXA', "
           "'000007', '000000000004', '4', 30, '012', '02', '', '', '', '', 'N')",
         })
      executar(QString::fromUtf8(t));
    // Each document also needs its entry movement, type '1', under the document's own NUMORD; the
    // liquidations above use the next number. "BANCO|000000000001|50" splits into code, NUMORD and
    // value, and the value goes into the SQL unquoted as a number.
    for (const char* ent : {"BANCO|000000000001|50", "CAIXA|000000000003|30"}) {
      const QStringList p = QString::fromLatin1(ent).split(u'|');
      executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                              "VALORMOV) VALUES ('01', 'DP', '%1', '000007', '%2', '1', %3)")
                 .arg(p[0], p[1], p[2]));
    }
    // The lambda reads m_botao when the dialog opens, not now, so a test may still change the
    // button after SetUp.
    TExecutorModal::setExecutor([this](QDialog* d) { return teste::respondeDestino(d, m_botao, m_destinos); });
  }
  void TearDown() override
  {
    // The executor captures this fixture, so it must not stay installed once the fixture is
    // destroyed.
    TExecutorModal::PRestaura();
    TesteCadastro::TearDown();
  }

  // The cast is unchecked: it holds only while janela is the window opened by abre<TFImpLiqIndv>.
  TFImpLiqIndv* reimp() { return static_cast<TFImpLiqIndv*>(janela.data()); }
  QTableWidget* grade() { return janela->findChild<QTableWidget*>("Documentos"); }

  // Lists supplier 7, marks the document and prints it: the receipt's lines.
  QStringList imprime(const QString& documento)
  {
    // The field is emptied first because a test may print twice in the same window, and the
    // earlier supplier would otherwise stay in front of the new digit. The rows are stored under
    // '000007', so the window has to resolve the bare 7 to that code.
    QLineEdit* f = ed("CodFornec");
    f->setFocus();
    f->selectAll();
    tecla(Qt::Key_Backspace);
    digita("7");
    teclaEm(f, Qt::Key_Return);
    teste::clica(bt("BtLocalizar"));
    for (int l = 0; l < grade()->rowCount(); ++l)
      if (grade()->item(l, TFImpLiqIndv::cDocumento)->text() == documento) {
        // Space acts on the grid's current cell, so the row must be made current before the key is
        // sent.
        grade()->setCurrentCell(l, TFImpLiqIndv::cTD);
        teclaEm(grade(), Qt::Key_Space);
      }
    // The engine has to be told to keep its lines before the print starts; ConteudoGuardado is
    // what this method returns.
    reimp()->recibo()->motor()->ForcarGuardarConteudo = true;
    // An ASSERT cannot be used here, since it returns without a value and this method returns the
    // lines. The run goes on after a failure, and the message names the document.
    EXPECT_TRUE(bt("BtImprimir")->isEnabled()) << documento.toStdString();
    teste::clica(bt("BtImprimir"));
    return reimp()->recibo()->motor()->ConteudoGuardado();
  }
  static bool finalCheque(const QStringList& linhas)
  {
    // A line also counts when other text stands before the label, as long as the label ends it.
    return linhas.contains(QStringLiteral("Cheque utilizado para a liquidacao:")) ||
           std::any_of(linhas.begin(), linhas.end(),
                       [](const QString& l) { return l.endsWith(u"Cheque utilizado para a liquidacao:"); });
  }
  // The match is on the whole line, including the blank after the colon.
  static bool finalForma(const QStringList& linhas) { return linhas.contains(QStringLiteral("Formas de Pagamento: ")); }

  // Previewing keeps the tests from sending output to the LPT1 port configured in SetUp.
  QString m_botao = QStringLiteral("BtVisualizar");
  int m_destinos = 0;
};

// In these cases the cheque ending needs both conditions: the first offered type has INTPREDATA
// '2' or '3', and the payment went through the bank. With either one absent, the payment-method
// ending is printed.
TEST_F(ReciboLiqOperacao, FinalPelaPrimeiraOperacaoDoModuloEPeloBanco)
{
  // 'A VISTA' sorts before 'LIQ PRE', so '020' decides whenever it is offered. In the last two
  // cases it is inactive or has TPOPERACAO '5'; '012' is then first, and its INTPREDATA '2' gives
  // the cheque ending even though '020' holds '1'.
  const struct {
    const char* caso;
    const char* operacoes; // INSERTs of the liquidation types offered besides '012' ("LIQ PRE")
    const char* documento;
    bool cheque;
  } casos[] = {
    {"first type integrates always, paid by bank",
     "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTPREDATA, STNFNAODESTACA) VALUES ('020', 'A VISTA', '6', '2', 'N')",
     "BANCO", true},
    {"first type integrates on demand, paid by bank",
     "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTPREDATA, STNFNAODESTACA) VALUES ('020', 'A VISTA', '6', '3', 'N')",
     "BANCO", true},
    {"first type does not integrate: the movement's own type is not looked up",
     "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTPREDATA, STNFNAODESTACA) VALUES ('020', 'A VISTA', '6', '1', 'N')",
     "BANCO", false},
    {"first type integrates, paid in cash: no bank flag",
     "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTPREDATA, STNFNAODESTACA) VALUES ('020', 'A VISTA', '6', '2', 'N')",
     "CAIXA", false},
    {"an inactive type is not offered: the next one decides",
     "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTPREDATA, ATIVO, STNFNAODESTACA) VALUES ('020', 'A VISTA', '6', '1', 'N', 'N')",
     "BANCO", true},
    {"an entry type is not a liquidation type",
     "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTPREDATA, STNFNAODESTACA) VALUES ('020', 'A VISTA', '5', '1', 'N')",
     "BANCO", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Only '012' is kept, so the '020' of the previous case neither collides with the new row nor
    // influences it.
    executar("DELETE FROM CDOPERC WHERE CODOPER <> '012'");
    executar(QString::fromUtf8(c.operacoes));
    abre<TFImpLiqIndv>([] { return new TFImpLiqIndv(); });
    const QStringList linhas = imprime(QString::fromLatin1(c.documento));
    EXPECT_EQ(finalCheque(linhas), c.cheque) << linhas.join(u'\n').toStdString();
    // The two expectations are opposites, so a receipt with both endings, or with neither, fails
    // as well.
    EXPECT_EQ(finalForma(linhas), !c.cheque) << linhas.join(u'\n').toStdString();
    janela->close();
    // The window goes before the next case rewrites CDOPERC, so each receipt comes from a window
    // that read its own case's rows.
    delete janela.data();
  }
}

TEST_F(ReciboLiqOperacao, CadaAtivacaoReleAsOperacoes)
{
  // 'B VISTA' comes before 'LIQ PRE' and does not integrate, so the first receipt must end with
  // the payment method although the movement's own '012' would integrate.
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTPREDATA, STNFNAODESTACA) "
           "VALUES ('020', 'B VISTA', '6', '1', 'N')");
  TFImpLiqIndv* j = abre<TFImpLiqIndv>([] { return new TFImpLiqIndv(); });
  EXPECT_FALSE(finalCheque(imprime("BANCO")));
  // Registered meanwhile, first by description; seen once the window is
  // activated again.
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTPREDATA, STNFNAODESTACA) "
           "VALUES ('021', 'A PRAZO', '6', '2', 'N')");
  // This reference stays in use across the reactivation, so both checks look at the same dataset.
  // It still stands on '020' here: the new row is in the table but has not been read yet.
  TConsulta& operacoes = j->DmPag()->CdOperC();
  EXPECT_EQ(operacoes.FieldByName("CODOPER").AsString().trimmed(), "020");
  // Another window has to take the activation first; if j simply stayed active, showing it again
  // would not be a new activation and nothing would be reread.
  QWidget outra;
  outra.show();
  outra.activateWindow();
  QApplication::setActiveWindow(&outra);
  processa();
  mostra(j);
  // Without a real activation the checks below would say nothing about rereading, so the test
  // stops here.
  ASSERT_TRUE(j->isActiveWindow());
  // 'A PRAZO' sorts before 'B VISTA', so '021' is now the first record, and its INTPREDATA '2'
  // turns the same document's ending into the cheque one.
  EXPECT_EQ(operacoes.FieldByName("CODOPER").AsString().trimmed(), "021");
  EXPECT_TRUE(finalCheque(imprime("BANCO")));
}

} // namespace
