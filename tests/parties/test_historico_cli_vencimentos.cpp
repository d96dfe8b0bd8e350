// The customer history's due list ("Vencimentos": open documents only, the
// balance in the local currency with interest and fine, the four totals, the
// overdue rows in red, the returned value of extended documents, the four
// orders), its movements ("Movimentos") and the texts of a document with the
// documents grouped into it, driven offscreen on a real database.
#include "UApoioCadastros.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The helpers below use this customer by default. Document V6 and the grouped row 900-1 take code
// 00000002 instead, so the tests also see that another customer's rows stay out.
const char* const kClienteVenc = "00000001";

// Each test inserts its rows, builds the window with abreHistorico and then loads a list with
// abreAba. The grids read the database when their tab is shown, so rows inserted later appear only
// after another abreAba. Expected texts depend on the movement date and the rates that SetUp
// fixes.
class HistCliVencimentos : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Friday 15/03/2024; interest of 3 % a month and a fine of 2 %, simple, no grace.
    DataMovAtual = QStringLiteral("15/03/2024");
    // The UPDATE that follows changes nothing on an empty table, so a row is created first when
    // PARAREC has none.
    if (contagem("SELECT COUNT(*) FROM PARAREC") == 0) executar("INSERT INTO PARAREC (TAXAJUROS) VALUES (0)");
    // These rates produce the expected amounts: on a balance of 140 overdue by 14 days, TAXAJUROS
    // gives 140 x 3 % / 30 x 14 = 1,96 and the 2 in JUROSVMDOLAR gives 2,80.
    executar("UPDATE PARAREC SET TAXAJUROS = 3, JUROSVMDOLAR = 2, CARENCIAJUROS = 0, TIPOJUROS = 'S', "
             "TIPODIASJUROS = ''");
    // With 'N' the lists keep to branch 01. Tests that want every branch change this to 'S' and
    // show the tab again.
    executar("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'N'");
    // The two quotations of currency 02 stand on either side of the movement date, 5 on the 14th
    // and 9 on the 18th, and none falls on the 15th. A balance converted with 9 would therefore
    // reveal that a later quotation was taken. UPDATE OR INSERT accepts a database that already
    // holds currency 02.
    for (const char* sql :
         {"UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('02', 'US$', 'DOLAR', 'M') "
          "MATCHING (CODMOEDA)",
          "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-14', 5)",
          "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-18', 9)",
          "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
          "INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('001', 'SIMPLES')"})
      executar(QString::fromUtf8(sql));
  }
  void TearDown() override
  {
    // The window is destroyed before the base class takes its fixture down, so that it does not
    // outlive what it was working with.
    hist.reset();
    TesteCadastro::TearDown();
  }

  // Inserts one DP document. extra and valoresExtra are raw SQL lists that must match in number
  // and order, and text values bring their own quotes, as in "OBSERVACAO, ANOTACOES" with "'OBS
  // UM', 'ANOTADO'". The default issue date, 2024-02-01, is the one the first test expects in the
  // "Emissão" column.
  void documento(const QString& doc, const QString& situacao, double valor, const QString& vencimento,
                 const QString& extra = {}, const QString& valoresExtra = {}, const QString& empresa = "01",
                 const QString& cliente = kClienteVenc, const QString& emissao = "2024-02-01")
  {
    // All the texts go through one arg call, which fills the places in a single pass, so a "%"
    // inside a value is not taken for another place. QString::number keeps six significant digits
    // by default: 1234567 would become 1.23457e+06, so amounts here stay short.
    executar(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, VALORDOCTO, "
                            "DT_VENCIMENTO, DT_EMISSAO, CODBANCO, CODCART%1) VALUES ('%2', 'DP', '%3', '%4', '%5', %6, "
                            "'%7', '%8', '0001', '001'%9)")
               .arg(extra.isEmpty() ? QString() : ", " + extra, empresa, doc, cliente, situacao,
                    QString::number(valor), vencimento, emissao,
                    valoresExtra.isEmpty() ? QString() : ", " + valoresExtra));
  }
  // Inserts one movement of a DP document of the default customer in branch 01; other branches
  // need their own INSERT. extra and valoresExtra follow the same rule as in documento. The caller
  // supplies numOrd, and no test repeats one.
  void movimento(const QString& doc, const QString& numOrd, const QString& tipoMov, const QString& data,
                 const QString& extra = {}, const QString& valoresExtra = {})
  {
    executar(QStringLiteral("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO%1) VALUES ('01', 'DP', '%2', '%3', '%4', '%5', '%6'%7)")
               .arg(extra.isEmpty() ? QString() : ", " + extra, doc, QString::fromLatin1(kClienteVenc), numOrd,
                    tipoMov, data, valoresExtra.isEmpty() ? QString() : ", " + valoresExtra));
  }

  // The customer code is set before PInicializa and the window is shown last. A second call in the
  // same test would replace the window and leave pointers to the old grids dangling.
  void abreHistorico(const QString& cliente = kClienteVenc)
  {
    hist = std::make_unique<TFHistoricoCli>();
    hist->resize(1100, 600);
    hist->setCodCliente(cliente);
    hist->PInicializa();
    mostra(hist.get());
  }
  // The tab shown again (through "Observação", which loads nothing of its own).
  void abreAba(QWidget* pagina)
  {
    // Selecting the page that is already current emits no change signal, so the list would not be
    // read again. Leaving for another page first makes each call a real tab change, which the
    // tests rely on after altering the data.
    hist->PageHistorico->setCurrentWidget(hist->PageObs);
    hist->PageHistorico->setCurrentWidget(pagina);
    processa();
  }

  // Finds a column by its exact header text, so the tests do not depend on column positions. The
  // titles are UTF-8 because several have accents.
  static int coluna(const QTableWidget* g, const char* titulo)
  {
    for (int c = 0; c < g->columnCount(); ++c)
      if (g->horizontalHeaderItem(c)->text() == QString::fromUtf8(titulo)) return c;
    return -1;
  }
  static QString celula(const QTableWidget* g, int linha, const char* titulo)
  {
    // An unknown title gives column -1, for which item() returns null, and the result is the same
    // empty text as for an empty cell. A misspelt title therefore fails a check only where some
    // text is expected.
    const QTableWidgetItem* i = g->item(linha, coluna(g, titulo));
    return i ? i->text() : QString();
  }
  // The row of a document in the due list; -1 when it is not listed.
  int linhaDoc(const QString& doc) const
  {
    for (int l = 0; l < hist->GridVencCli->rowCount(); ++l)
      if (celula(hist->GridVencCli, l, "Documento") == doc) return l;
    return -1;
  }
  // The column's texts from top to bottom, as displayed; comparing them with a list checks the
  // order and the number of rows together.
  static QStringList valores(const QTableWidget* g, const char* titulo)
  {
    QStringList r;
    for (int l = 0; l < g->rowCount(); ++l) r << celula(g, l, titulo);
    return r;
  }

  // The texts window: its caption and text, answered at once.
  struct Texto {
    QString titulo, texto;
    int vezes = 0;
  };
  // Installs an executor that takes the place of running the dialog: it reads the caption and
  // Memo1, counts the call and answers Accepted, so no test waits for a user. The lambda holds its
  // own share of the Texto, which therefore stays valid after this function returns. Each window
  // overwrites the texts of the one before; only vezes accumulates.
  std::shared_ptr<Texto> capturaTexto()
  {
    auto t = std::make_shared<Texto>();
    TExecutorModal::setExecutor([t](QDialog* d) {
      t->titulo = d->windowTitle();
      t->texto = d->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
      ++t->vezes;
      return int(QDialog::Accepted);
    });
    return t;
  }

  // Empty until abreHistorico runs; abreAba and linhaDoc use it without checking, so they must
  // come after it.
  std::unique_ptr<TFHistoricoCli> hist;
};

// Eight documents go in and four are listed: V1, V2, V3 and V8. The others each break one
// condition, namely the situation (V4, V5), the customer (V6) or the branch (V7).
TEST_F(HistCliVencimentos, SoAbertosComSaldoNaMoedaLocalJurosTotaisECores)
{
  // Due on the movement date: not overdue, no interest.
  documento("V1", "1", 100, "2024-03-15");
  // Paid in part, overdue 14 days: 200 - 10 - 50 = 140; 3 % / 30 x 14 days = 1,96 plus 2 % = 2,80.
  documento("V2", "3", 200, "2024-03-01", "VALORDESC, VALORPAGO", "10, 50");
  // In protest, in dollars at the movement date's quotation (5, not the later 9): 50.
  documento("V3", "5", 10, "2024-03-20", "CODMOEDA", "'02'");
  // Settled, cancelled, another customer, another branch: not listed.
  documento("V4", "2", 300, "2024-03-01");
  documento("V5", "4", 300, "2024-03-01");
  documento("V6", "1", 300, "2024-03-01", {}, {}, "01", "00000002");
  documento("V7", "1", 300, "2024-03-01", {}, {}, "02");
  // Due on a Thursday holiday followed by a Friday holiday: the limit is Monday, no interest yet, overdue.
  executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('14/03', 'UM')");
  executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('15/03', 'DOIS')");
  documento("V8", "1", 40, "2024-03-14");
  abreHistorico();
  // Opening the window alone does not show the due grid; it appears once its tab has been shown.
  EXPECT_TRUE(hist->GridVencCli->isHidden());
  abreAba(hist->FichaVencimentos);

  QTableWidget* g = hist->GridVencCli;
  EXPECT_FALSE(g->isHidden());
  // The test stops here on a wrong count, since the totals and the row checks below assume exactly
  // these four rows.
  ASSERT_EQ(g->rowCount(), 4);
  struct Caso {
    const char* doc;
    const char* valor;
    const char* comJuros;
    bool vencido;
  };
  // Red follows the due date itself, while interest follows the limit moved past holidays and the
  // weekend. V8, due on the 14th, is red on the 15th but still costs 40,00, because its limit is
  // Monday the 18th.
  const Caso casos[] = {{"V1", "100,00", "100,00", false},
                        {"V2", "140,00", "144,76", true},
                        {"V3", "50,00", "50,00", false},
                        {"V8", "40,00", "40,00", true}};
  for (const Caso& c : casos) {
    const int l = linhaDoc(c.doc);
    // A missing document gives -1, and the colour check below would then dereference a null item,
    // so the test stops first.
    ASSERT_GE(l, 0) << c.doc;
    EXPECT_EQ(celula(g, l, "Valor"), c.valor) << c.doc;
    EXPECT_EQ(celula(g, l, "Vlr C/Juros-Multa"), c.comJuros) << c.doc;
    EXPECT_EQ(celula(g, l, "Emp"), "01");
    EXPECT_EQ(celula(g, l, "TD."), "DP");
    EXPECT_EQ(celula(g, l, "Emissão"), "01/02/2024");
    EXPECT_EQ(celula(g, l, "Banco"), "0001 - BANCO UM");
    EXPECT_EQ(celula(g, l, "Carteira"), "001 - SIMPLES");
    for (int col = 0; col < g->columnCount(); ++col)
      EXPECT_EQ(g->item(l, col)->foreground().color(), c.vencido ? QColor(Qt::red) : QColor(Qt::black)) << c.doc;
  }
  EXPECT_EQ(celula(g, linhaDoc("V2"), "Vencimento"), "01/03/2024");
  // The general totals add all four rows: 100 + 140 + 50 + 40 = 330, and 334,76 with V2's interest
  // and fine. The overdue totals take only the red rows: 140 + 40 = 180, and 144,76 + 40 = 184,76.
  EXPECT_EQ(hist->LabelTotalGeral->text(), "330,00");
  EXPECT_EQ(hist->TotalGeralJuros->text(), "334,76");
  EXPECT_EQ(hist->lblTotalVencidos->text(), "180,00");
  EXPECT_EQ(hist->lblTotalVencidosJuros->text(), "184,76");
}

// Every document is worth 10 in its own currency, so the displayed value shows the conversion
// directly. MULTDIV decides the direction: 'M' gives 10 x 5 = 50, and 'D' gives 10 / 4 = 2,50.
TEST_F(HistCliVencimentos, SaldoConvertidoPelaCotacaoDoDiaOuDaAnterior)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('03', 'E', 'DIVIDE', 'D')");
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('03', '2024-03-15', 4)");
  const struct {
    const char* doc;
    const char* moeda;
    const char* valor;
  } casos[] = {{"M1", "01", "10,00"},   // the local currency
               {"M2", "02", "50,00"},   // the day before's quotation (5), not the later one
               {"M3", "03", "2,50"},    // divided by the day's quotation
               {"M4", "04", "10,00"}};  // no quotation at all: 1
  for (const auto& c : casos) documento(c.doc, "1", 10, "2024-03-20", "CODMOEDA", QStringLiteral("'%1'").arg(c.moeda));
  abreHistorico();
  abreAba(hist->FichaVencimentos);
  for (const auto& c : casos) EXPECT_EQ(celula(hist->GridVencCli, linhaDoc(c.doc), "Valor"), c.valor) << c.doc;
  // 10 + 50 + 2,50 + 10: the total adds converted balances, not the stored amounts.
  EXPECT_EQ(hist->LabelTotalGeral->text(), "72,50");
  // A quotation of the movement date itself comes first.
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-15', 6)");
  abreAba(hist->FichaVencimentos);
  EXPECT_EQ(celula(hist->GridVencCli, linhaDoc("M2"), "Valor"), "60,00");
}

// Movement 06 is the extension and 09 the return, and what counts is which has the later date.
// When the return is deducted the balance is 100 - 30 = 70; otherwise it stays 100.
TEST_F(HistCliVencimentos, DevolucaoDescontadaConformeProrrogacao)
{
  // A returned value of 30 on a document of 100 (not overdue: no interest).
  const QString devolucao = "VALORDEVOL";
  documento("P1", "1", 100, "2024-03-20", devolucao, "30");  // extended after the return: not deducted again
  // The movements are numbered in the reverse of their dates here: the extension has the lower
  // number but the later date. P1 would come out as 70,00 if the numbers decided.
  movimento("P1", "000000000001", "06", "2024-03-10");
  movimento("P1", "000000000002", "09", "2024-03-05");
  documento("P2", "1", 100, "2024-03-20", devolucao, "30");  // return after the extension: deducted
  movimento("P2", "000000000003", "06", "2024-03-10");
  movimento("P2", "000000000004", "09", "2024-03-12");
  documento("P3", "1", 100, "2024-03-20", devolucao, "30");  // extended, no return movement: not deducted
  movimento("P3", "000000000005", "06", "2024-03-10");
  documento("P4", "1", 100, "2024-03-20", devolucao, "30");  // never extended: deducted
  abreHistorico();
  abreAba(hist->FichaVencimentos);
  const struct {
    const char* doc;
    const char* valor;
  } casos[] = {{"P1", "100,00"}, {"P2", "70,00"}, {"P3", "100,00"}, {"P4", "70,00"}};
  for (const auto& c : casos) EXPECT_EQ(celula(hist->GridVencCli, linhaDoc(c.doc), "Valor"), c.valor) << c.doc;
  // True goes with a return that is no longer deducted: P1's is dated the 5th, before the
  // extension of the 10th. P2's return of the 12th comes after its extension, and P4 has neither
  // movement, so both give false.
  EXPECT_TRUE(hist->FDevolucaoLancada("01", "DP", kClienteVenc, "P1"));
  EXPECT_FALSE(hist->FDevolucaoLancada("01", "DP", kClienteVenc, "P2"));
  EXPECT_FALSE(hist->FDevolucaoLancada("01", "DP", kClienteVenc, "P4"));
}

// The rows go in as C, A, B, an order that none of the four buttons yields, so a list left in
// insertion order would not pass.
TEST_F(HistCliVencimentos, QuatroOrdensRecarregamALista)
{
  // Code, type, emission and due date each in another order.
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, VALORDOCTO, DT_EMISSAO, "
           "DT_VENCIMENTO) VALUES ('01', 'NF', 'C', '00000001', '1', 10, '2024-01-01', '2024-04-03')");
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, VALORDOCTO, DT_EMISSAO, "
           "DT_VENCIMENTO) VALUES ('01', 'BO', 'A', '00000001', '1', 10, '2024-01-03', '2024-04-02')");
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, VALORDOCTO, DT_EMISSAO, "
           "DT_VENCIMENTO) VALUES ('01', 'DP', 'B', '00000001', '1', 10, '2024-01-02', '2024-04-01')");
  abreHistorico();
  abreAba(hist->FichaVencimentos);
  // Issue date is the order in force when the window opens, before any button is clicked.
  EXPECT_TRUE(hist->rbEmissao->isChecked());
  EXPECT_EQ(valores(hist->GridVencCli, "Documento"), QStringList({"C", "B", "A"}));
  // The due dates run B (1 April), A (2 April), C (3 April). By type the sequence is BO, DP, NF,
  // which again reads A, B, C. rbEmissao comes last, so its click is a real change back from
  // another order.
  const struct {
    QRadioButton* botao;
    QStringList ordem;
  } casos[] = {{hist->rbVencimento, {"B", "A", "C"}},
               {hist->rbDocumento, {"A", "B", "C"}},
               {hist->rbTipoDocumento, {"A", "B", "C"}},
               {hist->rbEmissao, {"C", "B", "A"}}};
  for (const auto& c : casos) {
    c.botao->click();
    EXPECT_EQ(valores(hist->GridVencCli, "Documento"), c.ordem) << c.botao->objectName().toStdString();
  }
  // This reads the list as the loop's last click left it, by issue date, hence NF, DP, BO.
  EXPECT_EQ(valores(hist->GridVencCli, "TD."), QStringList({"NF", "DP", "BO"}));
}

// Three states of one window: branch 01 only, every branch, and a customer code that matches
// nothing. Each is followed by abreAba, which reads the list again.
TEST_F(HistCliVencimentos, EscopoDeFiliaisListaVaziaECodigosComAspas)
{
  documento("F1", "1", 10, "2024-03-20");
  documento("F2", "1", 20, "2024-03-20", {}, {}, "02");
  abreHistorico();
  abreAba(hist->FichaVencimentos);
  EXPECT_EQ(valores(hist->GridVencCli, "Documento"), QStringList({"F1"}));
  executar("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'");
  abreAba(hist->FichaVencimentos);
  EXPECT_EQ(valores(hist->GridVencCli, "Documento"), QStringList({"F1", "F2"}));
  EXPECT_EQ(hist->LabelTotalGeral->text(), "30,00");

  // A code shaped as a piece of SQL is only a value: nothing listed, one empty row, zero totals.
  hist->setCodCliente("' OR 1=1");
  abreAba(hist->FichaVencimentos);
  // An empty result still leaves one blank row in the grid, so the row count alone does not tell
  // whether anything was found.
  ASSERT_EQ(hist->GridVencCli->rowCount(), 1);
  EXPECT_EQ(valores(hist->GridVencCli, "Documento"), QStringList({""}));
  for (QLabel* l : {hist->LabelTotalGeral, hist->TotalGeralJuros, hist->lblTotalVencidos, hist->lblTotalVencidosJuros})
    EXPECT_EQ(l->text(), "0,00");
  EXPECT_FALSE(hist->GridVencCli->isHidden());
  // A quote that broke the statement could surface as an error box; none may appear.
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

// The movements are inserted as 2, 1, 3 and expected by date, with number 2 before 3 on the shared
// date of 5 March. Movement M9 belongs to branch 02 and shows up only once every branch is listed.
TEST_F(HistCliVencimentos, MovimentosComFormaDescricaoEVencimento)
{
  executar("INSERT INTO FORPGTO (CODFORMA, DESCFORMA) VALUES ('01', 'DINHEIRO')");
  documento("M1", "3", 500, "2024-03-20");
  movimento("M1", "000000000002", "05", "2024-03-05", "VALORMOV, CODFORMAPGTO, DT_VENCIMENTO, OBSERVACAO",
            "1234.5, 'VC', '2024-03-20', 'PARCIAL'");
  movimento("M1", "000000000001", "01", "2024-03-01", "VALORMOV, CODFORMAPGTO", "500, '01'");
  movimento("M1", "000000000003", "06", "2024-03-05", "VALORMOV, CODFORMAPGTO", "0, 'ZZ'");
  executar("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO) "
           "VALUES ('02', 'DP', 'M9', '00000001', '000000000009', '01', '2024-03-01')");
  abreHistorico();
  abreAba(hist->FichaMovimentos);
  QTableWidget* g = hist->GridMovCliente;
  ASSERT_EQ(g->rowCount(), 3);
  // 'VC' has no row in FORPGTO and yet shows a text of its own, whereas the equally unregistered
  // 'ZZ' leaves the payment form blank. A missing due date is also blank, and a zero amount is
  // written as 0,00.
  const QStringList esperado[] = {
    {"01", "01/03/2024", "", "DP", "M1", "Entrada Docto.", "D", "500,00", "DINHEIRO", ""},
    {"01", "05/03/2024", "20/03/2024", "DP", "M1", "Liq. Parcial", "C", "1.234,50",
     QString::fromUtf8("VÁRIOS CRÉDITOS"), "PARCIAL"},
    {"01", "05/03/2024", "", "DP", "M1", "Prorrogacao", "D", "0,00", "", ""},
  };
  for (int l = 0; l < 3; ++l) {
    QStringList linha;
    // Trimming lets the comparison ignore blanks around a cell's text.
    for (int c = 0; c < g->columnCount(); ++c) linha << g->item(l, c)->text().trimmed();
    EXPECT_EQ(linha, esperado[l]) << l;
  }
  EXPECT_EQ(g->horizontalHeaderItem(9)->text(), QString::fromUtf8("Observação da Movimentação"));

  // Every branch with "S".
  executar("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'");
  abreAba(hist->FichaMovimentos);
  EXPECT_EQ(g->rowCount(), 4);

  // The movements' query with each condition and the order.
  EXPECT_TRUE(hist->PMontaSQLMovimentosDocumento("01", "DP", "NumOrd", "06", kClienteVenc, "M1"));
  // M1 has a movement 06 but none of type 09, so the same query gives true above and false here.
  // In the next call the quoted customer code is compared as plain text and matches nobody.
  EXPECT_FALSE(hist->PMontaSQLMovimentosDocumento("01", "DP", {}, "09", kClienteVenc, "M1"));
  EXPECT_FALSE(hist->PMontaSQLMovimentosDocumento("01", "DP", {}, {}, "' OR 1=1", {}));
}

// The grouped documents are looked up under a key built from the document's code: the part before
// "-" followed by "-A", or just "A" when there is no "-". So 123-1 leads to 123-A, and V1 leads to
// A.
TEST_F(HistCliVencimentos, TextosDoDocumentoComOsAgrupados)
{
  documento("123-1", "1", 10, "2024-03-20", "OBSERVACAO, ANOTACOES", "'OBS UM', 'ANOTADO'");
  documento("V1", "1", 10, "2024-03-21", "OBSERVACAO", "'OBS DOIS'");
  for (const char* sql : {"INSERT INTO DOCAGRUPADOS (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DOC_GERADO) "
                          "VALUES ('01', '00000001', 'DP', '100-1', '123-A')",
                          "INSERT INTO DOCAGRUPADOS (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DOC_GERADO) "
                          "VALUES ('01', '00000001', 'DP', '100-2', '123-A')",
                          "INSERT INTO DOCAGRUPADOS (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DOC_GERADO) "
                          "VALUES ('01', '00000001', 'DP', '200-1', 'A')",
                          "INSERT INTO DOCAGRUPADOS (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DOC_GERADO) "
                          "VALUES ('01', '00000002', 'DP', '900-1', '123-A')"})
    executar(QString::fromUtf8(sql));
  // This is the only movement in the test, so row 0 of the movements grid is certain to be V1's.
  movimento("V1", "000000000001", "01", "2024-03-01");
  abreHistorico();
  abreAba(hist->FichaVencimentos);
  auto texto = capturaTexto();
  const QString sep = "---------------------------";

  // Double click on the document with a "-": the grouped ones under "123-A".
  QTableWidget* g = hist->GridVencCli;
  // The current cell and the signal name the same row, so the result is the same whichever of them
  // the window reads.
  g->setCurrentCell(linhaDoc("123-1"), 0);
  emit g->cellDoubleClicked(linhaDoc("123-1"), 0);
  EXPECT_EQ(texto->titulo, QString::fromUtf8("Observação/Anotações Originais"));
  // The text is the observation, the notes and the grouped codes, with a separator line between
  // the parts. 100-1 and 100-2 appear, but 900-1 does not: it has the same key but belongs to
  // another customer.
  EXPECT_EQ(texto->texto, "OBS UM\n" + sep + "\nANOTADO\n" + sep + "\n100-1\n100-2\n");

  // Enter on a document without "-": the key is just "A".
  g->setCurrentCell(linhaDoc("V1"), 0);
  teclaEm(g, Qt::Key_Return);
  // V1 has no notes, so an empty line remains between the two separators and the layout stays the
  // same.
  EXPECT_EQ(texto->texto, "OBS DOIS\n" + sep + "\n\n" + sep + "\n200-1\n");

  // Enter on the movements' row: the same document.
  abreAba(hist->FichaMovimentos);
  hist->GridMovCliente->setCurrentCell(0, 0);
  teclaEm(hist->GridMovCliente, Qt::Key_Enter);
  EXPECT_EQ(texto->texto, "OBS DOIS\n" + sep + "\n\n" + sep + "\n200-1\n");
  // One window for the double click and one for each of the two Enter keys. The direct call below
  // opens a fourth, so the count is checked before it.
  EXPECT_EQ(texto->vezes, 3);

  // A code shaped as a piece of SQL finds nothing.
  hist->PMostraAnotacoesDocumento("01", kClienteVenc, "X'-1' OR '1'='1", "DP");
  EXPECT_EQ(texto->texto, "\n" + sep + "\n\n" + sep + "\n");
}

// With the movement date at 15 March, C1 is overdue and C2 is not, which gives both colour rules
// one row each.
TEST_F(HistCliVencimentos, MenuDaGradeECoresDaLinhaSelecionada)
{
  documento("C1", "1", 10, "2024-03-01");  // overdue
  documento("C2", "1", 10, "2024-03-20");
  abreHistorico();
  abreAba(hist->FichaVencimentos);
  QTableWidget* g = hist->GridVencCli;
  EXPECT_EQ(g->contextMenuPolicy(), Qt::CustomContextMenu);
  // Without the frame's menu nothing happens; with it, the menu pops up.
  emit g->customContextMenuRequested(QPoint(5, 5));
  // The window is the menu's parent and deletes it, so the test does not.
  hist->PopAnotacoes = new QMenu(hist.get());
  hist->PopAnotacoes->addAction(QStringLiteral("x"));
  emit g->customContextMenuRequested(QPoint(5, 5));
  processa();
  EXPECT_TRUE(hist->PopAnotacoes->isVisible());
  // An open popup would keep taking the input, so it is closed before the painting checks.
  hist->PopAnotacoes->close();
  EXPECT_NE(hist->findChild<QLabel*>(QStringLiteral("lblBotaoDireitoVencimentos")), nullptr);

  // A selected cell: overdue on the button face in red, the others white on the highlight.
  const struct {
    const char* doc;
    bool selecionada;
    QPalette::ColorRole fundo;
    QColor tinta;
  } casos[] = {{"C1", true, QPalette::Button, Qt::red},
               {"C2", true, QPalette::Highlight, Qt::white},
               {"C1", false, QPalette::Base, Qt::red},
               {"C2", false, QPalette::Base, Qt::black}};
  // The delegate paints one cell straight into an image, so selection is set through the option's
  // state and the grid's own selection plays no part.
  for (const auto& c : casos) {
    QStyleOptionViewItem opcao;
    opcao.initFrom(g);
    // Large bold letters leave some pixels in the pure text colour; in thin strokes, smoothing
    // could blend them all with the background and the exact comparison would find none.
    opcao.font.setPixelSize(18);
    opcao.font.setBold(true);
    opcao.rect = QRect(0, 0, 80, 24);
    opcao.state = c.selecionada ? QStyle::State_Selected : QStyle::State_None;
    QImage imagem(80, 24, QImage::Format_RGB32);
    // Green is none of the expected colours, so a background the delegate did not paint is
    // noticed.
    imagem.fill(Qt::green);
    {
      // The inner block ends the painter before the image's pixels are read.
      QPainter p(&imagem);
      g->itemDelegate()->paint(&p, opcao, g->model()->index(linhaDoc(c.doc), 3));
    }
    const QColor fundo = c.fundo == QPalette::Base ? QColor(Qt::white) : opcao.palette.color(c.fundo);
    // Pixel (1, 1) lies in the corner, clear of the letters, so it shows the background alone.
    EXPECT_EQ(imagem.pixelColor(1, 1), fundo) << c.doc << c.selecionada;
    bool achouTinta = false;
    for (int x = 0; x < 80 && !achouTinta; ++x)
      for (int y = 0; y < 24 && !achouTinta; ++y) achouTinta = imagem.pixelColor(x, y) == c.tinta;
    EXPECT_TRUE(achouTinta) << c.doc << c.selecionada;
  }
}

} // namespace
