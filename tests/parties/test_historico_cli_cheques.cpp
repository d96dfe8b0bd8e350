// The "Cheques", "Crédito" and "Trocas" tabs of the customer history driven
// offscreen: the four cheque views with their totals and average term, the
// order of one or several columns, the row colours, the credits per branch
// and the exchanges of the logged branch.
#include "UHistoricoCliChequesTeste.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/historico/UHistoricoCliGrades.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Lets each cheque test write its own PRETERC rows and then drive the real window through the
// inherited helpers. The tests insert first, call abreHist() and then ativa() on the tab, and only
// then read the labels, the grids and the dataset behind them. The sub-tabs share one dataset,
// QryChPreTerc, so what it holds depends on the sub-tab that is current at that moment.
class HistCliCheques : public HistoricoCliAbas {
protected:
  // A cheque of the customer: term = entry - issue in days.
  void cheque(const char* filial, const char* numero, const char* cliente, double valor, const char* emissao,
              const char* entrada, const char* lancado = "N", const char* devolvido = "N", double descontado = 0)
  {
    // The chained arg() calls depend on their order, because each call fills the lowest-numbered
    // markers still left: three strings take %1 to %3, the value takes %4, four strings take %5 to
    // %8 and the discount takes %9. The cheque number goes into both CONTA and NUMCHEQUE, so
    // cheques with different numbers also differ in account.
    executar(QStringLiteral("INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, "
                            "DT_EMISSAO, DT_ENTRADA, LANCADO, CHDEVOLVIDO, VALORDESCONTADO, SACADO) VALUES "
                            "('%1', '001', '0001', '%2', '%2', '%3', %4, '%5', '%6', '%7', '%8', %9, 'SACADO')")
               .arg(QLatin1String(filial), QLatin1String(numero), QLatin1String(cliente))
               .arg(valor)
               .arg(QLatin1String(emissao), QLatin1String(entrada), QLatin1String(lancado), QLatin1String(devolvido))
               .arg(descontado));
  }
};

TEST(HistCliArredondamento, MetadesVaoAoPar)
{
  // The halves used here are exact in binary, so they are true ties. 10.5 and 0.5 tell this rule
  // from rounding halves up, which would give 11 and 1, while 11.5 tells it from rounding halves
  // down or truncating.
  const struct {
    double valor;
    qint64 esperado;
  } casos[] = {{10.5, 10}, {11.5, 12}, {10.4, 10}, {10.6, 11}, {0.5, 0}, {12, 12}};
  for (const auto& c : casos) EXPECT_EQ(FArredondaMetadePar(c.valor), c.esperado) << c.valor;
}

TEST_F(HistCliCheques, PrazoMedioComMetadeAoParTotalEQuantidade)
{
  // Customer 1: terms 10 and 11 (10.5 -> 10); customer 2: 11 and 12 (11.5 -> 12).
  cheque("01", "1", "00000001", 1000, "01.03.2024", "11.03.2024");
  cheque("01", "2", "00000001", 234.5, "01.03.2024", "12.03.2024");
  // Its average of 11.5 must go up to 12, while customer 1's 10.5 goes down to 10. Only the pair
  // of them pins the rounding to the even neighbour.
  cheque("01", "3", "00000002", 10, "01.03.2024", "12.03.2024");
  cheque("01", "4", "00000002", 10, "01.03.2024", "13.03.2024");
  // Another branch's cheque is outside the logged branch's lists.
  cheque("02", "5", "00000001", 999, "01.03.2024", "30.03.2024");
  abreHist();
  // The list and the totals are filled by activating the tab; the test makes no PMontaCheques()
  // call for this first customer. The cheque of branch 02 would show up in every figure: the
  // average would be (10 + 11 + 29) / 3, rounded to 17, and the count 3.
  ativa(hist->FichaChegues);
  EXPECT_EQ(hist->lblPrazoMedioDias->text(), "10");
  EXPECT_EQ(hist->VlrTotalAmbos->text(), "R$1.234,50");
  EXPECT_EQ(hist->LblQtdeChqs->text(), "2");
  EXPECT_EQ(hist->QryChPreTerc->RecordCount(), 2);

  hist->setCodCliente("00000002");
  // After the customer code is changed on an open window, this call reloads the list and refreshes
  // the labels.
  hist->PMontaCheques();
  EXPECT_EQ(hist->lblPrazoMedioDias->text(), "12");

  // No cheque: the count is 0 and the average keeps its text.
  hist->setCodCliente("00000009");
  // The 12 expected next is left over from customer 00000002, so this step has to come after that
  // one.
  hist->PMontaCheques();
  EXPECT_EQ(hist->lblPrazoMedioDias->text(), "12");
  EXPECT_EQ(hist->LblQtdeChqs->text(), "0");
}

TEST_F(HistCliCheques, SubAbasFiltramBaixadosNaoBaixadosEDevolvidos)
{
  // One cheque per state: 1 is settled (LANCADO S), 2 is returned but not settled, and 3 is
  // discounted by its full 300 and not settled. Cheque 2 therefore belongs to two filtered views,
  // the unsettled and the returned.
  cheque("01", "1", "00000001", 100, "01.03.2024", "11.03.2024", "S");
  cheque("01", "2", "00000001", 200, "01.03.2024", "11.03.2024", "N", "S");
  cheque("01", "3", "00000001", 300, "01.03.2024", "11.03.2024", "N", "N", 300);
  abreHist();
  ativa(hist->FichaChegues);
  const struct {
    QWidget* aba;
    QLabel* total;
    QStringList cheques;
  } casos[] = {{hist->FichaBaixados, hist->VlrTotalBaixados, {"1"}},
               {hist->FichaNBaixados, hist->VlrTotalNBaixados, {"2", "3"}},
               {hist->FichaDevolvidos, hist->VlrTotalDevolvidos, {"2"}},
               {hist->FichaAmbos, hist->VlrTotalAmbos, {"1", "2", "3"}}};
  for (const auto& c : casos) {
    // Changing the sub-tab is enough to reload the shared dataset with that view's filter.
    // FichaAmbos comes last in the table so that the colour checks below find all three cheques
    // loaded.
    hist->PageCheques->setCurrentWidget(c.aba);
    EXPECT_EQ(coluna(hist->QryChPreTerc, "NUMCHEQUE"), c.cheques);
  }
  // Read while FichaAmbos is current, so the label keeps its own view's total, 200 + 300, after
  // the user leaves that sub-tab.
  EXPECT_EQ(hist->VlrTotalNBaixados->text(), "R$500,00");
  EXPECT_TRUE(hist->PageCheques->isTabVisible(hist->PageCheques->indexOf(hist->FichaDevolvidos)));

  // Returned cheques in red on "Ambos"; discounted, not settled ones on the legend colour.
  const int c = colunaDoCampo(hist->DBGridAmbos, "SACADO");
  // The pair holds the background first and the text colour second. Rows count from 0, so row 1 is
  // cheque 2, the returned one, and row 0 is cheque 1.
  EXPECT_EQ(hist->FCoresCelulaCheque(hist->DBGridAmbos, 1, c).second, QColor(Qt::red));
  EXPECT_NE(hist->FCoresCelulaCheque(hist->DBGridAmbos, 0, c).second, QColor(Qt::red));
  hist->PageCheques->setCurrentWidget(hist->FichaNBaixados);
  // This view lacks the settled cheque 1, so the rows shift: row 0 is now cheque 2 and row 1 is
  // cheque 3, the discounted one.
  EXPECT_EQ(hist->FCoresCelulaCheque(hist->DBGridNBaixados, 1, c).first, QColor(255, 128, 128));
  EXPECT_NE(hist->FCoresCelulaCheque(hist->DBGridNBaixados, 0, c).first, QColor(255, 128, 128));
  // PARABAN.BAIXACHEQUEFACTORING 1 hides the legend.
  for (int factoring : {1, 0}) {
    executar(QStringLiteral("UPDATE PARABAN SET BAIXACHEQUEFACTORING = %1").arg(factoring));
    // Dropping the parameters instance makes the next use build a new one, which then sees the
    // value just written to PARABAN.
    TParametrosBO::DestroyInstancia();
    hist->PMontaCheques();
    // isHidden() reports the widget's own hidden state, whereas isVisible() would also be false
    // whenever a parent is not shown. Running 1 before 0 also proves that the legend comes back.
    EXPECT_EQ(hist->lblLegendaDescontados->isHidden(), factoring == 1);
    EXPECT_EQ(hist->shpLegendaDescontados->isHidden(), factoring == 1);
  }
}

TEST_F(HistCliCheques, SemColunaDeDevolvidoNaoHaSubAbaNemLinhasVermelhas)
{
  // The column has to go before abreHist(), so that the window meets the reduced table from its
  // first query.
  executar("ALTER TABLE PRETERC DROP CHDEVOLVIDO");
  // The cheque() helper cannot be used here, since its INSERT names the dropped CHDEVOLVIDO
  // column.
  executar("INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, DT_EMISSAO, "
           "DT_ENTRADA) VALUES ('01', '001', '0001', '1', '1', '00000001', 100, '01.03.2024', '11.03.2024')");
  abreHist();
  ativa(hist->FichaChegues);
  EXPECT_FALSE(hist->PageCheques->isTabVisible(hist->PageCheques->indexOf(hist->FichaDevolvidos)));
  // An index of -1 means the dataset has no such field. CGCCPF is missing too, and its grid column
  // still exists but is hidden, so colunaDoCampo() can find it.
  EXPECT_EQ(hist->QryChPreTerc->indiceCampo("CHDEVOLVIDO"), -1);
  EXPECT_EQ(hist->QryChPreTerc->indiceCampo("CGCCPF"), -1);
  EXPECT_TRUE(hist->DBGridAmbos->isColumnHidden(colunaDoCampo(hist->DBGridAmbos, "CGCCPF")));
  EXPECT_EQ(hist->QryChPreTerc->RecordCount(), 1);
}

TEST_F(HistCliCheques, OrdemDeVariasColunasComCtrlEReinicioAoTrocarDeSubAba)
{
  // Cheques 1 and 2 tie on the value 50, so only the second order column can separate them: 3 (20)
  // comes first, then 2 (entry on the 10th), then 1 (entry on the 20th).
  cheque("01", "1", "00000001", 50, "01.03.2024", "20.03.2024");
  cheque("01", "2", "00000001", 50, "01.03.2024", "10.03.2024");
  cheque("01", "3", "00000001", 20, "01.03.2024", "30.03.2024");
  abreHist();
  ativa(hist->FichaChegues);
  TGradeDados* g = hist->DBGridAmbos;
  clicaTitulo(g, "VLRCHEQUE", Qt::ControlModifier);
  clicaTitulo(g, "DT_ENTRADA", Qt::ControlModifier);
  EXPECT_EQ(hist->ListaOrdemCheques(), "VLRCHEQUE,DT_ENTRADA");
  EXPECT_EQ(coluna(hist->QryChPreTerc, "NUMCHEQUE"), QStringList({"3", "2", "1"}));
  // Every column taking part in the order gets the palette's tooltip background, not just the one
  // clicked last.
  const QColor realce = hist->palette().color(QPalette::ToolTipBase);
  EXPECT_EQ(hist->FCoresCelulaCheque(g, 0, colunaDoCampo(g, "VLRCHEQUE")).first, realce);
  EXPECT_EQ(hist->FCoresCelulaCheque(g, 0, colunaDoCampo(g, "DT_ENTRADA")).first, realce);
  EXPECT_NE(hist->FCoresCelulaCheque(g, 0, colunaDoCampo(g, "NUMCHEQUE")).first, realce);
  // A field already listed changes nothing.
  clicaTitulo(g, "VLRCHEQUE", Qt::ControlModifier);
  EXPECT_EQ(hist->ListaOrdemCheques(), "VLRCHEQUE,DT_ENTRADA");

  // A plain click orders by the clicked column alone.
  clicaTitulo(g, "DT_ENTRADA");
  EXPECT_EQ(hist->ListaOrdemCheques(), "DT_ENTRADA");
  EXPECT_EQ(coluna(hist->QryChPreTerc, "NUMCHEQUE"), QStringList({"2", "1", "3"}));

  // Only the grids' own fields reach the order.
  hist->POrdenaCheques("1; DELETE FROM PRETERC");
  // CODCLIENTE is a real column of PRETERC, yet it is refused because no cheque grid shows it. A
  // refused name leaves the current order as it was.
  hist->POrdenaCheques("CODCLIENTE");
  EXPECT_EQ(hist->ListaOrdemCheques(), "DT_ENTRADA");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PRETERC"), 3);

  // Another sub-tab starts from the default order.
  hist->PageCheques->setCurrentWidget(hist->FichaNBaixados);
  // All three cheques are unsettled, so this view lists the same rows and the change in sequence
  // comes from the cleared order alone.
  EXPECT_EQ(hist->ListaOrdemCheques(), "");
  EXPECT_EQ(coluna(hist->QryChPreTerc, "NUMCHEQUE"), QStringList({"1", "2", "3"}));
}

TEST_F(HistCliCheques, CampoOrdenadoNoInicioOuDepoisDeVirgula)
{
  abreHist();
  ativa(hist->FichaChegues);
  clicaTitulo(hist->DBGridAmbos, "CODBANCO", Qt::ControlModifier);
  clicaTitulo(hist->DBGridAmbos, "CONTA", Qt::ControlModifier);
  // The order text is now "CODBANCO,CONTA". A name matches where it begins the text or follows a
  // comma, and its end is not compared: "COD" matches, while "BANCO" is found only inside CODBANCO
  // and does not. An empty name counts as not ordered.
  const struct {
    const char* campo;
    bool ordenado;
  } casos[] = {{"CODBANCO", true}, {"CONTA", true}, {"COD", true}, {"BANCO", false}, {"NUMCHEQUE", false}, {"", false}};
  for (const auto& c : casos) EXPECT_EQ(hist->FCampoOrdenado(c.campo), c.ordenado) << c.campo;
}

// ---- "Crédito" ----

class HistCliCredito : public HistoricoCliAbas {
protected:
  // The record type decides the column in which the value appears: C fills VALORGERADO and M fills
  // VALORAPROVEITADO. Customer and document type are fixed.
  void credito(const char* filial, const char* documento, const char* tipoRegistro, double valor, const char* data)
  {
    executar(QStringLiteral("INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                            "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO) VALUES "
                            "('%1', '56', '%2', '00000001', '%3', '', '', '%4', %5)")
               .arg(QLatin1String(filial), QLatin1String(documento), QLatin1String(tipoRegistro), QLatin1String(data))
               .arg(valor));
  }
};

TEST_F(HistCliCredito, TotaisDeTodasAsFiliaisOuDeUmaSemFiltrarALista)
{
  credito("01", "100", "C", 100, "01.03.2024");
  credito("02", "200", "C", 50, "02.03.2024");
  credito("02", "201", "M", 30, "03.03.2024");
  // A movement of zero value is left out of the list, which is why 202 is missing from the
  // documents expected below.
  credito("02", "202", "M", 0, "04.03.2024");
  abreHist();
  ativa(hist->PageCredito);
  EXPECT_EQ(hist->cmbFiliais->currentText(), "Todas as filiais");
  EXPECT_EQ(hist->cmbFiliais->itemText(2), "02-FILIAL DOIS");
  EXPECT_EQ(coluna(hist->QCredito, "DOCUMENTO"), QStringList({"100", "200", "201"}));
  EXPECT_EQ(coluna(hist->QCredito, "VALORGERADO"), QStringList({"100,00", "50,00", ""}));
  EXPECT_EQ(coluna(hist->QCredito, "VALORAPROVEITADO"), QStringList({"", "", "30,00"}));
  const struct {
    int item;
    const char *gerado, *aproveitado, *disponivel;
  } casos[] = {{0, "150,00", "30,00", "120,00"}, {2, "50,00", "30,00", "20,00"}, {1, "100,00", "0,00", "100,00"}};
  // Available is generated minus used: 150 - 30 = 120 for all branches and 50 - 30 = 20 for branch
  // 02. Item 0 is already selected on opening, so its case checks the initial totals. The count
  // stays at 3 because the combo changes only the totals.
  for (const auto& c : casos) {
    hist->cmbFiliais->setCurrentIndex(c.item);
    EXPECT_EQ(hist->CredGer->text(), c.gerado) << c.item;
    EXPECT_EQ(hist->CredApv->text(), c.aproveitado) << c.item;
    EXPECT_EQ(hist->CredDis->text(), c.disponivel) << c.item;
    EXPECT_EQ(hist->QCredito->RecordCount(), 3);
  }
  // The logged branch's rows are green.
  EXPECT_EQ(hist->FCorFundoCredito(0), QColor(192, 220, 192));
  EXPECT_NE(hist->FCorFundoCredito(1), QColor(192, 220, 192));
}

// ---- "Trocas" ----

TEST_F(HistoricoCliAbas, TrocasDaFilialLogadaPorPedidoEPorItem)
{
  for (const char* sql : {
         // Branch 01: an exchange order (original 000010, sale 000011) and a cancelled one.
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, TOTALPEDIDO, FATURADO) "
         "VALUES ('01', '56', '000010', '00000001', '01.03.2024', 300, 'S')",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, TOTALPEDIDO, FATURADO) "
         "VALUES ('01', '56', '000011', '00000001', '05.03.2024', 350, 'S')",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, TOTALPEDIDO, FATURADO, "
         "CODPEDIDOORIGINAL, CODPEDIDOVENDA) VALUES ('01', '56', '000012', '00000001', '05.03.2024', 40, 'S', "
         "'000010', '000011')",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, TOTALPEDIDO, FATURADO, "
         "CODPEDIDOORIGINAL, CODPEDIDOVENDA) VALUES ('01', '56', '000013', '00000001', '06.03.2024', 40, 'X', "
         "'000010', '000011')",
         // Branch 02: the same kind of exchange, not listed at branch 01.
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, TOTALPEDIDO, FATURADO, "
         "CODPEDIDOORIGINAL, CODPEDIDOVENDA) VALUES ('02', '56', '000020', '00000001', '05.03.2024', 10, 'S', "
         "'000021', '000022')",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, TOTALPEDIDO, FATURADO) "
         "VALUES ('02', '56', '000030', '00000001', '01.03.2024', 500, 'S')",
         // Exchanges by item: 7 at branch 01 (two items), 8 at branch 02.
         "INSERT INTO TROCA_CAB (IDTROCA, CODEMPRESA, DATA, CODCLIENTEORIGEM) VALUES (7, '01', '07.03.2024', '00000001')",
         "INSERT INTO TROCA_ITEM (IDTROCA, ITEM, CODEMPRESADOCTOORIGEM, TIPODOCTOORIGEM, CODDOCTOORIGEM, VALOR) "
         "VALUES (7, 1, '01', '56', '000010', 25)",
         "INSERT INTO TROCA_ITEM (IDTROCA, ITEM, CODEMPRESADOCTOORIGEM, TIPODOCTOORIGEM, CODDOCTOORIGEM, VALOR) "
         "VALUES (7, 2, '01', '56', '000010', 15)",
         "INSERT INTO TROCA_CAB (IDTROCA, CODEMPRESA, DATA, CODCLIENTEORIGEM) VALUES (8, '02', '07.03.2024', '00000001')",
         "INSERT INTO TROCA_ITEM (IDTROCA, ITEM, CODEMPRESADOCTOORIGEM, TIPODOCTOORIGEM, CODDOCTOORIGEM, VALOR) "
         "VALUES (8, 1, '02', '56', '000030', 99)"})
    executar(QString::fromLatin1(sql));
  abreHist();
  ativa(hist->Trocas);
  const TDadosMemoria* t = hist->cdsTrocas;
  // The list joins two sources: exchange 7 from TROCA_CAB and TROCA_ITEM, and order 000012 from
  // PEDIDOC. Order 000013 is dropped for its FATURADO of X.
  EXPECT_EQ(coluna(t, "CODPEDIDOTROCA"), QStringList({"7", "000012"}));
  // Exchange 7 is one row that sums its items, 25 + 15 = 40, while 000012 brings its own order
  // total.
  EXPECT_EQ(coluna(t, "VALORTROCA"), QStringList({"40,00", "40,00"}));
  // This is the total of the original order 000010, not of the exchange. Both items of exchange 7
  // point to that order, and it still counts once: 300, not 600.
  EXPECT_EQ(coluna(t, "TOTALPEDIDO"), QStringList({"300,00", "300,00"}));
  EXPECT_EQ(coluna(t, "CODPEDIDOVENDA"), QStringList({"", "000011"}));
  // An exchange by item has no sale order, so its sale value is zero; 000012 takes the 350 of sale
  // 000011.
  EXPECT_EQ(coluna(t, "VALORVENDA"), QStringList({"0,00", "350,00"}));
  EXPECT_EQ(coluna(t, "DATAPEDIDO"), QStringList({"07/03/2024", "05/03/2024"}));

  // Delete removes nothing.
  QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // sendEvent() delivers at once and does not take ownership, so the event can live on the stack.
  QApplication::sendEvent(hist->GridTrocas, &apaga);
  EXPECT_EQ(t->RecordCount(), 2);

  // A title click sorts the list; a second one, descending.
  clicaTitulo(hist->GridTrocas, "CODPEDIDOTROCA");
  // The codes sort as text, not as numbers: "000012" comes before "7" because '0' is lower than
  // '7'.
  EXPECT_EQ(coluna(t, "CODPEDIDOTROCA"), QStringList({"000012", "7"}));
  clicaTitulo(hist->GridTrocas, "CODPEDIDOTROCA");
  EXPECT_EQ(coluna(t, "CODPEDIDOTROCA"), QStringList({"7", "000012"}));
  // The clicked title in bold, the others normal.
  EXPECT_EQ(static_cast<TTituloOrdenaHistCli*>(hist->GridTrocas->horizontalHeader())->secaoNegrito(),
            colunaDoCampo(hist->GridTrocas, "CODPEDIDOTROCA"));
  // Another column starts ascending again, even though the previous one was left descending, and
  // the bold moves to it.
  clicaTitulo(hist->GridTrocas, "DATAPEDIDO");
  EXPECT_EQ(static_cast<TTituloOrdenaHistCli*>(hist->GridTrocas->horizontalHeader())->secaoNegrito(),
            colunaDoCampo(hist->GridTrocas, "DATAPEDIDO"));
  EXPECT_EQ(coluna(t, "DATAPEDIDO"), QStringList({"05/03/2024", "07/03/2024"}));
}

} // namespace
