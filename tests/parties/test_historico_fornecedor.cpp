// The history tabs of the supplier register driven offscreen on a real
// database: the summary of orders and entry invoices, the open payables and
// movements with their texts, the item lists of the order and invoice under
// the cursor, and tables this database does not have showing nothing. The
// purchase and invoice tables belong to other parts of the suite: the tests
// create them with the columns the tabs read.
#include "UApoioCadastros.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/creditos/UFCreditoFornecedor.h"
#include "parties/creditos/UFHistoricoFornecedor.h"
#include <QLineEdit>
#include <QTabWidget>
#include "core/bd/UFuncoesBanco.h"
#include <gtest/gtest.h>

namespace {

// Fixture for the history form. Google Test builds a fresh one for each TEST_F, so rows, form and
// cursor positions start anew every time. The payables and movements are inserted for every test;
// orders and invoices exist only in tests that call criaComprasENotas. The small helpers turn
// summary fields and grid cells into string lists, so a single comparison checks a whole row as
// the user reads it, with decimal commas and dd/mm/yyyy dates.
class HistFornecedor : public TesteCadastro {
protected:
  // Of the five payables, 1001 and 1002 should be listed for supplier 000107, 1003 and 1004 are
  // dropped by their situation, and 9001 belongs to 000999 to show that suppliers do not mix.
  // Movement type "X" is there on purpose, to reach the text for an unknown type.
  void SetUp() override
  {
    // The base set-up has to come first, since the inserts below run on the database it prepares.
    TesteCadastro::SetUp();
    // The same company code is stored in every row inserted by these tests.
    EmpresaAtual = "01";
    // Open payables: only situations other than "2" and "4" are listed.
    for (const char* sql : {
             "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
             "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, "
             "JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, HISTORICO) VALUES "
             "('01', 'DP', '1001', '000107', 500, 20, 100, 0, '01.02.2024', '10.03.2024', '3', 'PARCIAL')",
             "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, "
             "JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO) VALUES "
             "('01', 'DP', '1002', '000107', 300, 0, 0, 0, '01.02.2024', '01.03.2024', '1')",
             "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, "
             "JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO) VALUES "
             "('01', 'DP', '1003', '000107', 300, 0, 300, 0, '01.02.2024', '01.03.2024', '2')",
             "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, "
             "JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO) VALUES "
             "('01', 'DP', '1004', '000107', 300, 0, 0, 0, '01.02.2024', '01.03.2024', '4')",
             "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, "
             "JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO) VALUES "
             "('01', 'DP', '9001', '000999', 300, 0, 0, 0, '01.02.2024', '01.03.2024', '1')",
             "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
             "VALORMOV, DATAHORA, OBSERVACAO) VALUES ('01', 'DP', '1001', '000107', '000000000001', '1', '01.02.2024', "
             "500, '202402010900', 'ENTRADA')",
             "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
             "VALORMOV, DATAHORA) VALUES ('01', 'DP', '1001', '000107', '000000000002', '5', '15.02.2024', 100, "
             "'202402151000')",
             "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
             "VALORMOV, DATAHORA) VALUES ('01', 'DP', '1002', '000107', '000000000003', 'X', '16.02.2024', 0, "
             "'202402161000')"})
      executar(QString::fromUtf8(sql));
    // The form is created once the company and the payables are in place; the supplier's lists are
    // then requested by each test through PMostraHistorico.
    hist = std::make_unique<TFHistoricoFornecedor>();
    hist->show();
  }
  // The form is destroyed before the base class tears down its part. Left to the unique_ptr alone,
  // it would live until the fixture's destructor, which runs after TearDown, and its datasets
  // would outlast the base tear-down.
  void TearDown() override
  {
    hist.reset();
    TesteCadastro::TearDown();
  }
  // The purchase-order and entry-invoice tables, with orders and invoices of
  // supplier 000107 (and one of another supplier).
  void criaComprasENotas()
  {
    // The payment terms belong to the data dictionary once their register exists.
    if (!FExisteTabela(conexao(), "CONDPAG")) executar("CREATE TABLE CONDPAG (CODPRAZO VARCHAR(3), DESCRICAO VARCHAR(30))");
    // The buyers, the purchase-order items and the material entries come from the data dictionary.
    for (const char* sql : {
             "INSERT INTO COMPRADOR (CODCOMPRADOR, NOME) VALUES ('001', 'JOAO')",
             "INSERT INTO CONDPAG (CODPRAZO, DESCRICAO) VALUES ('030', '30 DIAS')",
             "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000010', 'PARAFUSO', '')",
             // 2 x (60 - 10) = 100; 250 with freight; 200 + 60 - 10 = 250 (a tie, later in the list).
             "INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, CODFORNEC, CODCOMPRADOR, DT_EMISSAO, CODPRAZO, FECHADO, AUTORIZADO, "
             "VLRFRETE, ACRESCIMO, DESCONTOVLR) VALUES ('00000001', '01', '000107', '001', '10.01.2024', '030', 'N', 'S', 0, 0, 0)",
             "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, CODITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, PRECOUNIT, "
             "DESCONTO, QUANTENTREGUE, ALIQIPI, ALIQICMS) VALUES ('00000001', '01', '000010', '', '20.01.2024', 2, 60, 10, 1, 5, 18)",
             "INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, CODFORNEC, CODCOMPRADOR, DT_EMISSAO, CODPRAZO, FECHADO, AUTORIZADO, "
             "VLRFRETE, ACRESCIMO, DESCONTOVLR) VALUES ('00000002', '01', '000107', '001', '05.02.2024', '030', 'S', 'S', 50, 0, 0)",
             "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, CODITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, PRECOUNIT, "
             "DESCONTO, QUANTENTREGUE, ALIQIPI, ALIQICMS) VALUES ('00000002', '01', '000010', '', '20.02.2024', 4, 50, 0, 0, 0, 0)",
             "INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, CODFORNEC, CODCOMPRADOR, DT_EMISSAO, CODPRAZO, FECHADO, AUTORIZADO, "
             "VLRFRETE, ACRESCIMO, DESCONTOVLR) VALUES ('00000003', '01', '000107', '001', '01.03.2024', '030', 'N', 'N', 0, 60, 10)",
             "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, CODITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, PRECOUNIT, "
             "DESCONTO, QUANTENTREGUE, ALIQIPI, ALIQICMS) VALUES ('00000003', '01', '000010', '', '20.03.2024', 1, 200, 0, 0, 0, 0)",
             "INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, CODFORNEC, CODCOMPRADOR, DT_EMISSAO, CODPRAZO, FECHADO, AUTORIZADO, "
             "VLRFRETE, ACRESCIMO, DESCONTOVLR) VALUES ('00000009', '01', '000999', '001', '01.01.2024', '030', 'N', 'N', 0, 0, 0)",
             "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, CODITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, PRECOUNIT, "
             "DESCONTO, QUANTENTREGUE, ALIQIPI, ALIQICMS) VALUES ('00000009', '01', '000010', '', '20.01.2024', 1, 9999, 0, 0, 0, 0)",
             // A service invoice known by its own number, a goods invoice and a materials entry.
             "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, NUMERONFORIGINAL, NUMERONFSE, CODFORNEC, DT_EMISSAO, DT_ENTRADA, "
             "CODOPER, NUMEROOC, NOP, TOTALNF, DESCPERC, TOTALIPI, ENCARGOS, FRETENF, FRETECONHEC, TOTALICM, ICMSUBSTIT, "
             "CODPRAZO) VALUES ('01', '501', '501', 'NFSE-77', '000107', '12.01.2024', '13.01.2024', "
             "'', '', '1933', 120, 0, 0, 0, 0, 0, 0, 0, '030')",
             "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, NUMERONFORIGINAL, NUMERONFSE, CODFORNEC, DT_EMISSAO, DT_ENTRADA, "
             "CODOPER, NUMEROOC, NOP, TOTALNF, DESCPERC, TOTALIPI, ENCARGOS, FRETENF, FRETECONHEC, TOTALICM, ICMSUBSTIT, "
             "CODPRAZO) VALUES ('01', '502', '502', '', '000107', '20.02.2024', '21.02.2024', "
             "'', '00000002', '1102', 300, 0, 10, 0, 0, 0, 36, 0, '030')",
             "INSERT INTO NFENTRCMAT (CODEMPRESA, NUMERONF, CODFORNEC, DT_EMISSAO, DT_ENTRADA, CODOPER, NUMEROOC, NOP, "
             "TOTALNF, DESCPERC, TOTALIPI, ENCARGOS, FRETENF, FRETECONHEC, TOTALICM, ICMSUBSTIT, CODPRAZO) "
             "VALUES ('01', '700', '000107', '01.02.2024', '02.02.2024', '', '', '1556', "
             "80.4, 0, 0, 0, 0, 0, 0, 0, '030')",
             "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, CFOP, QUANTIDADE, PRECONF, "
             "DESCVLR, ALIQIPI, ALIQICM, BASEICM) VALUES ('01', '502', '000107', '000010', '', 1, '1102', 6, 50, 0, 5, 12, 300)"})
      executar(QString::fromUtf8(sql));
  }
  // Reads the summary of one kind, "OC" for orders or "NF" for invoices, as twelve texts in a
  // fixed order: 0 to 2 the first one's date, number and value, 3 to 5 the last one's, 6 to 8 the
  // largest one's, 9 to 11 total, count and average. The tests slice the list by these positions,
  // so reordering the fields breaks their mid() calls.
  QStringList resumo(const QString& sufixo)
  {
    QStringList r;
    for (const char* campo : {"DtPrimeira", "NumPrimeira", "VlrPrimeira", "DtUltima", "NumUltima", "VlrUltima",
                              "DtMaior", "NumMaior", "VlrMaior"})
      r << hist->campoResumo(QString::fromLatin1(campo) + sufixo)->text();
    // The three totals have a plural name: "Total" with "OC" becomes "TotalOCs", while the fields
    // above stay singular, as in "DtPrimeiraOC".
    for (const char* campo : {"Total", "Num", "Media"})
      r << hist->campoResumo(QString::fromLatin1(campo) + sufixo + "s")->text();
    return r;
  }
  // Takes the display text of the cell, so expectations hold the formatted value ("100,00") and
  // not the stored number. A cell without data gives an empty string, which is why tests check the
  // record count before trusting a row.
  static QString celula(TGradeDados* g, int linha, int coluna)
  {
    return g->model()->index(linha, coluna).data().toString();
  }
  // Picks only the named columns, in the order given, so a test can skip columns it has no
  // interest in.
  static QStringList linha(TGradeDados* g, int l, const QList<int>& colunas)
  {
    QStringList r;
    for (int c : colunas) r << celula(g, l, c);
    return r;
  }
  // Document codes are fixed-width columns and are shown as stored.
  static QString codDocto(const char* c) { return QString::fromLatin1(c).leftJustified(15); }
  // Owned by the fixture and valid from SetUp to TearDown; the grid pointers taken from it in the
  // tests are not owned and must not be used after that.
  std::unique_ptr<TFHistoricoFornecedor> hist;
};

TEST_F(HistFornecedor, ResumoDeOrdensENotas)
{
  criaComprasENotas();
  hist->PMostraHistorico("000107");
  // Orders 00000001 to 00000003 are worth 2 x (60 - 10) = 100, 4 x 50 + 50 = 250 and 200 + 60 - 10
  // = 250, so the total is 600 and the average 200. Two orders tie at 250 and the earlier one,
  // 00000002, must stay the largest. The 9999 order of supplier 000999 would change every total if
  // it leaked in.
  EXPECT_EQ(resumo("OC"), QStringList({"10/01/2024", "00000001", "100,00", "01/03/2024", "00000003", "250,00",
                                       "05/02/2024", "00000002", "250,00", "600,00", "3", "200,00"}));
  // The summary joins both invoice tables: 120 + 300 from NFENTRC and 80.40 from NFENTRCMAT give
  // 500.40, and a third of that is 166.80. The value is TOTALNF as stored: invoice 502 counts as
  // 300 although it also carries 10 of TOTALIPI.
  EXPECT_EQ(resumo("NF"), QStringList({"12/01/2024", "NFSE-77", "120,00", "20/02/2024", "502", "300,00",
                                       "20/02/2024", "502", "300,00", "500,40", "3", "166,80"}));
  // The invoice list: by emission date, the service number shown as the invoice's.
  TGradeDados* nfs = hist->gradeNFs();
  ASSERT_EQ(hist->paginasNF()->count(), 2);
  EXPECT_EQ(linha(nfs, 0, {0, 1, 2, 8}), QStringList({"01", "NFSE-77", "12/01/2024", "120,00"}));
  // The materials entry sits between the two invoices because its date, 01/02/2024, falls between
  // theirs, even though it comes from another table.
  EXPECT_EQ(linha(nfs, 1, {1, 7, 8}), QStringList({"700", "1556", "80,40"}));
  // The buyer and the payment terms are shown by their names, looked up from the codes 001 and
  // 030.
  EXPECT_EQ(linha(hist->gradeOCs(), 0, {0, 2, 5, 8}), QStringList({"00000001", "JOAO", "30 DIAS", "100,00"}));
  // After loading, the cursor rests on the first order, so the item tab has a row to work from.
  EXPECT_EQ(hist->gradeOCs()->registroAtual(), 0);

  // A supplier with one order: first, last and largest are that order.
  executar("INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, CODFORNEC, CODCOMPRADOR, DT_EMISSAO, CODPRAZO, FECHADO, AUTORIZADO, "
             "VLRFRETE, ACRESCIMO, DESCONTOVLR) VALUES ('00000020', '01', '000300', '001', '01.04.2024', '030', 'N', 'N', 0, 0, 0)");
  executar("INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, CODITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, PRECOUNIT, "
             "DESCONTO, QUANTENTREGUE, ALIQIPI, ALIQICMS) VALUES ('00000020', '01', '000010', '', '20.04.2024', 3, 10, 0, 0, 0, 0)");
  // Loading another supplier on the same form must replace the earlier figures completely; 3 x 10
  // = 30 is now first, last, largest, total and average at once.
  hist->PMostraHistorico("000300");
  EXPECT_EQ(resumo("OC"), QStringList({"01/04/2024", "00000020", "30,00", "01/04/2024", "00000020", "30,00",
                                       "01/04/2024", "00000020", "30,00", "30,00", "1", "30,00"}));
  // Orders worth nothing have no largest.
  executar("UPDATE OCITENS SET PRECOUNIT = 0 WHERE NUMEROOC = '00000020'");
  hist->PMostraHistorico("000300");
  // Positions 6 to 8 are the largest order's date, number and value. At 3 x 0 = 0 the order still
  // exists, but no value above zero is found, so all three stay blank.
  EXPECT_EQ(resumo("OC").mid(6, 3), QStringList({"", "", ""}));

  // No orders and no invoices: empty fields, zero totals, no average.
  const QStringList vazio = {"", "", "", "", "", "", "", "", "", "0,00", "0", ""};
  // This supplier has no rows at all. The average is left blank instead of being divided by a
  // count of zero, while total and count still show zero.
  hist->PMostraHistorico("000555");
  EXPECT_EQ(resumo("OC"), vazio);
  EXPECT_EQ(resumo("NF"), vazio);
  EXPECT_TRUE(hist->gradeOCs()->dados()->IsEmpty());
}

TEST_F(HistFornecedor, ItensDaOrdemEDaNotaSobOCursor)
{
  criaComprasENotas();
  // The mode has to be set before the invoice items are opened: the same invoice gives its item in
  // mode "C" and nothing in mode "I", as checked further down.
  hist->setModo("C");
  hist->PMostraHistorico("000107");
  hist->gradeOCs()->setRegistroAtual(0);
  // Switching to the second tab is what makes the items of the order under the cursor appear, so
  // the cursor is placed first.
  hist->paginasOC()->setCurrentIndex(1);
  TGradeDados* itensOC = hist->gradeItensOC();
  ASSERT_EQ(itensOC->dados()->RecordCount(), 1);
  EXPECT_EQ(linha(itensOC, 0, {0, 1, 2, 4, 5, 6, 7}),
            QStringList({"01", "000010", "PARAFUSO", "20/01/2024", "2,000", "60,00", "10,00"}));

  // Back to the list, on to the third order and into the items again, so that the tab change reads
  // them for the new cursor row. The price 200,00 belongs to order 00000003 alone; a stale list
  // would still show 60,00.
  hist->paginasOC()->setCurrentIndex(0);
  hist->gradeOCs()->setRegistroAtual(2);
  hist->paginasOC()->setCurrentIndex(1);
  EXPECT_EQ(celula(itensOC, 0, 6), "200,00");

  // The invoice under the cursor, read only while the register shows a stored supplier.
  hist->gradeNFs()->setRegistroAtual(2); // invoice 502
  hist->paginasNF()->setCurrentIndex(1);
  TGradeDados* itensNF = hist->gradeItensNF();
  ASSERT_EQ(itensNF->dados()->RecordCount(), 1);
  EXPECT_EQ(linha(itensNF, 0, {0, 2, 3, 4, 5, 9}), QStringList({"000010", "PARAFUSO", "1102", "6,000", "50,00", "300,00"}));
  // The materials entry has no rows of its own among the items.
  hist->paginasNF()->setCurrentIndex(0);
  // Row 1 is entry 700, which has no rows in NFENTRI. The item of invoice 502 read just before
  // must disappear.
  hist->gradeNFs()->setRegistroAtual(1);
  hist->paginasNF()->setCurrentIndex(1);
  EXPECT_TRUE(itensNF->dados()->IsEmpty());

  hist->paginasNF()->setCurrentIndex(0);
  hist->setModo("I");
  // Invoice 502 again, which had one item above, so the empty list here can only come from the
  // mode.
  hist->gradeNFs()->setRegistroAtual(2);
  hist->paginasNF()->setCurrentIndex(1);
  EXPECT_TRUE(itensNF->dados()->IsEmpty());

  // Clearing closes the lists and brings back the first tabs.
  hist->paginas()->setCurrentIndex(3);
  // All three tab sets are away from their first page at this point, so the checks below prove
  // that each one is reset. Active() being false means the datasets are closed, not just empty.
  hist->PLimpaHistorico();
  EXPECT_EQ(hist->paginas()->currentIndex(), 0);
  EXPECT_EQ(hist->paginasOC()->currentIndex(), 0);
  EXPECT_EQ(hist->paginasNF()->currentIndex(), 0);
  EXPECT_FALSE(hist->gradeOCs()->dados()->Active());
  EXPECT_FALSE(itensOC->dados()->Active());
}

// criaComprasENotas is left out here, so the payables tabs must work without any order or invoice
// to show.
TEST_F(HistFornecedor, DocumentosEmAbertoEMovimentacaoSemComprasNemNotas)
{
  // This database has no purchase orders and no entry invoices: those tabs stay empty.
  hist->PMostraHistorico("000107");
  // From position 9 on come total, count and average: zeros for the first two and a blank average.
  EXPECT_EQ(resumo("OC").mid(9), QStringList({"0,00", "0", ""}));
  EXPECT_TRUE(hist->gradeOCs()->dados()->IsEmpty());
  EXPECT_TRUE(hist->gradeNFs()->dados()->IsEmpty());

  TGradeDados* docs = hist->gradeDocsAbertos();
  // Thirteen columns make 12 the last valid index, which the second row below reads.
  ASSERT_EQ(docs->quantidadeColunas(), 13);
  ASSERT_EQ(docs->dados()->RecordCount(), 2); // situations "2" and "4" are left out
  // Document 1002 comes before 1001 because it falls due earlier, 01/03 against 10/03. With
  // nothing paid or discounted, the open balance in column 10 equals the full 300. The spaces
  // after "Aberto" are part of the text and must be kept in the expectation.
  EXPECT_EQ(linha(docs, 0, {0, 1, 2, 3, 5, 6, 10, 11}),
            QStringList({"01", "DP", "DUPLICATA", codDocto("1002"), "01/03/2024", "300,00", "300,00", "Aberto          "}));
  // The open balance is the value less discount and payment: 500 - 20 - 100 = 380. Situation "3"
  // reads as partly settled.
  EXPECT_EQ(linha(docs, 1, {3, 6, 7, 8, 10, 11, 12}),
            QStringList({codDocto("1001"), "500,00", "20,00", "100,00", "380,00", "Parc. Liquidado ", "PARCIAL"}));

  TGradeDados* movs = hist->gradeMovimentacao();
  ASSERT_EQ(movs->dados()->RecordCount(), 3);
  // The three movements cover a known entry type "1", the partial payment "5" and an unknown code,
  // each with its own text in column 5.
  EXPECT_EQ(linha(movs, 0, {3, 4, 5, 6, 9, 11}),
            QStringList({codDocto("1001"), "000000000001", "Entrada Docto.", "01/02/2024", "500,00", "ENTRADA"}));
  EXPECT_EQ(celula(movs, 1, 5), "Liq. Parcial  ");
  // Type "X" matches no known movement, so the row is still listed, with the fallback text instead
  // of a blank.
  EXPECT_EQ(celula(movs, 2, 5), "Indefinido ???");

  // Another supplier shows only its own rows; an empty code clears everything.
  hist->PMostraHistorico("000999");
  // Supplier 000999 has the single payable 9001 and no movement, so one list shrinks to one row
  // while the other empties.
  EXPECT_EQ(docs->dados()->RecordCount(), 1);
  EXPECT_TRUE(movs->dados()->IsEmpty());
  hist->PMostraHistorico("");
  // An empty code closes the dataset, unlike a supplier without rows, whose list stays open and
  // empty.
  EXPECT_FALSE(docs->dados()->Active());
}

// The credit tab is read lazily: choosing a supplier leaves its dataset closed, and only showing
// the tab opens it.
TEST_F(HistFornecedor, AbaCreditoLeAoSerMostrada)
{
  executar("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, CODEMPRESAORIGEM) "
           "VALUES (0, '01', 'NC', '10', '000107', 'C', '', '', 75, '01')");
  // The credit tab's branches are loaded before the supplier is chosen, and so before the tab is
  // first shown.
  hist->PCarregaFiliaisCredito();
  hist->PMostraHistorico("000107");
  EXPECT_FALSE(hist->credito()->dados()->Active());
  hist->paginas()->setCurrentIndex(5);
  EXPECT_EQ(hist->paginas()->tabText(5), "Crédito");
  EXPECT_EQ(hist->credito()->dados()->RecordCount(), 1);
  // The only credit row is of type "C" with 75 and nothing has been taken from it, so the whole 75
  // is available.
  EXPECT_DOUBLE_EQ(hist->credito()->disponivel()->property("Value").toDouble(), 75);
  // PLimpa must close the credit dataset as well and return to the first tab.
  hist->PLimpa();
  EXPECT_FALSE(hist->credito()->dados()->Active());
  EXPECT_EQ(hist->paginas()->currentIndex(), 0);
}

} // namespace
