// The gathering of the general cost-centre balance per mode: a payable of
// 1.000,00 without cost centre split 600/400 and paid by half, a payable of a
// cost centre still open, a cash-book entry, a requisition valued at the last
// cost, a split cheque and a document of value 0; the detailed run counts the
// cash-book entry once, as paid, and matches the payment to its document.
#include "UApoioPagar.h"
#include "UInvariantesFinanceiros.h"
#include "core/controles/UDadosMemoria.h"
#include "payables/cashflow/USaldoGeralCustos.h"
#include <QMap>
#include <QStringList>

namespace {
// Rows chosen so that each source leaves a distinct amount. Payable P2 is paid 500 of 1000, so its
// 600 and 400 shares count 300 and 200 as paid. Material M1 gives 2 x 13 = 26 and M2, with no
// stock movement, adds nothing. P0 has value 0 and so no paid ratio for its share. The cash
// document is stored with an apostrophe, as CX'1, and the rows are expected to show CX1. The
// February forecast of 999 must stay out of March.
const char* const sgcuFixture[] = {
  "DELETE FROM PCONTAS",
  "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0201001', 'ALUGUEL', 'D')",
  "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0201002', 'MATERIAL', 'D')",
  "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'ADMINISTRACAO')",
  "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000002', 'VENDAS')",
  "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000003', 'OBRAS')",
  "INSERT INTO REQUISITANTES (CODREQUISITANTES, DESCRICAO) VALUES ('00001', 'JOAO DA OBRA')",
  // 1.000,00 without cost centre, split 600/400, paid by half.
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " VALORPAGO, SITUACAO, HISTORICO) VALUES ('2024-04-30', '01', 'NF', 'P2', '000002', 1000, '2024-03-05', '0201001', 500,"
  " '3', 'SERVICOS')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV, DT_VENCIMENTO)"
  " VALUES ('01', 'NF', 'P2', '000002', 'P2A', '1', '2024-03-05', 1000, '2024-04-30')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'NF', 'P2', '000002', 'P2B', '5', '2024-03-15', 500)",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P2', '0000001', 600, '2024-03-05', 'P2', 'NF', 'F', '000002')",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P2', '0000002', 400, '2024-03-05', 'P2', 'NF', 'F', '000002')",
  // 200,00 of the cost centre 1, open, due in the period.
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " CENTROCUSTO, VALORPAGO, SITUACAO, HISTORICO) VALUES ('2024-03-30', '01', 'DP', 'P1', '000001', 200, '2024-03-02',"
  " '0201002', '0000001', 0, '1', 'ALUGUEL')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV, DT_VENCIMENTO)"
  " VALUES ('01', 'DP', 'P1', '000001', 'P1A', '1', '2024-03-02', 200, '2024-03-30')",
  // A split document of value 0: left out.
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " VALORPAGO, SITUACAO) VALUES ('2024-04-30', '01', 'NF', 'P0', '000002', 0, '2024-03-05', '0201001', 0, '1')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'NF', 'P0', '000002', 'P0A', '1', '2024-03-05', 0)",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P0', '0000001', 50, '2024-03-05', 'P0', 'NF', 'F', '000002')",
  // Cash book.
  "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG,"
  " LANCAVULSO, DC, CENTROCUSTO) VALUES ('C1', '01', '01', '0201002', '2024-03-10', 'LUZ', 70, 'CX''1', 'S', 'D',"
  " '0000002')",
  // A requisition of two materials, one without stock movement.
  "INSERT INTO REQUISC (CODEMPRESA, REQUISICAO, DATASAIDA, CONTACX, CODCENTROCUSTO, CODREQUISITANTE)"
  " VALUES ('01', 'RQ1', '2024-03-15', '0201002', '0000001', '00001')",
  "INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('01', 'RQ1', 'M1', 2)",
  "INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('01', 'RQ1', 'M2', 3)",
  "INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO,"
  " SEQUENCIA, PRECOCUSTO) VALUES ('01', 'M1', '000', '2024-03-14', 'F', '1', '01', 'C', 2, 13)",
  // A cheque issued and posted in the period, split to the cost centre 2.
  "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE,"
  " LANCADO, CONTACX) VALUES ('01', '001', '1', '1', '555', '2024-03-04', '2024-03-25', 80, 'S', '0201001')",
  "INSERT INTO RATEIOCUSTOCH (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CENTROCUSTO, VALORRATEADO)"
  " VALUES ('01', '001', '1', '1', '555', '0000002', 80)",
  // Forecasts: March of the cost centres 1 and 3; February is outside the period.
  "INSERT INTO CADPREVPAGCC (CENTROCUSTO, CONTACXA, DATAINI, DATAFIM, VALORPREV) VALUES ('0000001', '0201001',"
  " '2024-03-01', '2024-03-31', 1000)",
  "INSERT INTO CADPREVPAGCC (CENTROCUSTO, CONTACXA, DATAINI, DATAFIM, VALORPREV) VALUES ('0000001', '0201001',"
  " '2024-02-01', '2024-02-29', 999)",
  "INSERT INTO CADPREVPAGCC (CENTROCUSTO, CONTACXA, DATAINI, DATAFIM, VALORPREV) VALUES ('0000003', '0201002',"
  " '2024-03-01', '2024-03-31', 50)",
};
} // namespace

// Runs TSaldoGeralCustos on the rows above and compares its memory tables with amounts worked out
// by hand. Tests build a March filter with filtro() and then either compare totals through somas()
// or call PExecuta and read the rows themselves.
class SgcuSaldoGeralCustos : public TesteComBanco {
protected:
  // dadosDeRelatorio() comes before the inserts because these rows have no postings behind them.
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    for (const char* sql : sgcuFixture) executar(QString::fromUtf8(sql));
  }

  // Branch 01 and March 2024 are fixed. tipoRel is 0 for synthetic and 1 for analytic; pagEmi is 0
  // for payment and 1 for issue. The tests pair detalhar with the synthetic report and
  // detalharCaixa with the analytic one. The cost centre is not set, so it restricts nothing until
  // a test fills it.
  static TFiltroSaldoCustos filtro(int tipoRel, int pagEmi, bool detalhar = false, bool detalharCaixa = false)
  {
    TFiltroSaldoCustos f;
    f.CodEmpresa1 = "01";
    f.CodEmpresa2 = "01";
    f.DataIni = QDate(2024, 3, 1);
    f.DataFim = QDate(2024, 3, 31);
    f.TipoRel = tipoRel;
    f.PagEmi = pagEmi;
    f.Detalhar = detalhar;
    f.DetalharCaixa = detalharCaixa;
    return f;
  }

  // Per cost centre: "value/paid/to pay" summed over its rows.
  QMap<QString, QString> somas(const TFiltroSaldoCustos& f)
  {
    // PExecuta fills both tables, but only the first is summed here; the second serves the
    // detailed layouts.
    TDadosMemoria t, d;
    TSaldoGeralCustos s(conexao());
    s.PExecuta(f, t, d);
    QMap<QString, QList<double>> acc;
    for (int i = 0; i < t.RecordCount(); ++i) {
      auto& a = acc[t.valor(i, "CentroCusto").toString()];
      // operator[] creates an empty list for a new cost centre, which must get its three zeros
      // before it is indexed. A cost centre with a row of zeros thus appears as 0.00/0.00/0.00,
      // while one without rows is absent, and the map comparisons tell the two apart.
      if (a.isEmpty()) a = {0, 0, 0};
      a[0] += t.valor(i, "Valor").toDouble();
      a[1] += t.valor(i, "ValorPago").toDouble();
      a[2] += t.valor(i, "ValorAPagar").toDouble();
    }
    // Formatting to two decimals lets the sums be compared as text, free of tiny floating-point
    // differences.
    QMap<QString, QString> r;
    for (auto it = acc.cbegin(); it != acc.cend(); ++it)
      r.insert(it.key(), QStringLiteral("%1/%2/%3").arg(it.value()[0], 0, 'f', 2).arg(it.value()[1], 0, 'f', 2)
                           .arg(it.value()[2], 0, 'f', 2));
    return r;
  }
};

TEST_F(SgcuSaldoGeralCustos, TotalsPerCostCentreInEveryMode)
{
  struct Caso {
    const char* nome;
    TFiltroSaldoCustos filtro;
    QMap<QString, QString> esperado;
  };
  // By payment, cost centre 1 has 300 + 26 = 326 and cost centre 2 has 200 + 70 + 80 = 350. By
  // issue they have 200 + 600 + 26 = 826 and 400 + 70 + 80 = 550. In the detailed runs the cheque
  // counts twice, 80 to pay and 80 paid, so cost centre 2 reaches 350 + 280 = 630. The detailed
  // analytic value of cost centre 1 is 526 = 200 + 300 + 26: the P2 row puts one half in Valor
  // though it carries 300 paid and 300 to pay.
  const Caso casos[] = {
    // Paid in the period: the split 600/400 by half gives 300/200; requisition 2 x 13; cash 70; cheque 80.
    {"sintetico pagamento", filtro(0, 0),
     {{"0000001", "326.00/0.00/0.00"}, {"0000002", "350.00/0.00/0.00"}, {"0000003", "0.00/0.00/0.00"}}},
    // Issued in the period: the open payable 200 and the whole shares.
    {"sintetico emissao", filtro(0, 1),
     {{"0000001", "826.00/0.00/0.00"}, {"0000002", "550.00/0.00/0.00"}, {"0000003", "0.00/0.00/0.00"}}},
    // One row per movement, counted as to pay.
    {"analitico pagamento", filtro(1, 0),
     {{"0000001", "326.00/0.00/326.00"}, {"0000002", "350.00/0.00/350.00"}, {"0000003", "0.00/0.00/0.00"}}},
    // Detailed: what is open (200 + half of each share, the cheque by issue) to pay; what was paid
    // (the shares' paid half on their rows, cash, requisition, the cheque by entry) as paid.
    // The detailed synthetic run keeps one row per cost centre, its value
    // being what the layout prints as realised (paid plus to pay).
    {"sintetico detalhado", filtro(0, 1, true),
     {{"0000001", "826.00/326.00/500.00"}, {"0000002", "630.00/350.00/280.00"}}},
    {"analitico detalhado", filtro(1, 1, false, true),
     {{"0000001", "526.00/326.00/500.00"}, {"0000002", "430.00/350.00/280.00"}}},
  };
  // The case name goes into the failure message, since the loop would otherwise not show which
  // mode differs.
  for (const Caso& c : casos) EXPECT_EQ(somas(c.filtro), c.esperado) << c.nome;
}

TEST_F(SgcuSaldoGeralCustos, DetailedRunCountsACashEntryOnceAndMatchesPaymentsToTheirDocument)
{
  TDadosMemoria t, d;
  TSaldoGeralCustos s(conexao());
  // t and d have to stay alive beyond this call: PBuscaPrevisoes() further down takes no arguments
  // and completes the table d that was passed here.
  s.PExecuta(filtro(1, 1, false, true), t, d);
  QStringList linhas;
  for (int i = 0; i < t.RecordCount(); ++i)
    linhas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                .arg(t.valor(i, "CentroCusto").toString(), t.valor(i, "Origem").toString(),
                     t.valor(i, "Documento").toString(), t.valor(i, "CodFornec").toString(),
                     t.valor(i, "ContaCxa").toString())
                .arg(t.valor(i, "ValorPago").toDouble(), 0, 'f', 2)
                .arg(t.valor(i, "ValorAPagar").toDouble(), 0, 'f', 2);
  // Sorting makes the comparison independent of the order in which the sources are read. In the
  // expected rows the requisition carries its requester as R00001, the cash entry has no supplier,
  // and P2 appears once per cost centre with its payment on the same row.
  linhas.sort();
  EXPECT_EQ(linhas, QStringList({
                      "0000001|Contas a Pagar|P1|000001|0201002|0.00|200.00",
                      "0000001|Contas a Pagar|P2|000002|0201001|300.00|300.00",
                      "0000001|Requis. Materiais|RQ1|R00001|0201002|26.00|0.00",
                      "0000002|Caixa|CX1||0201002|70.00|0.00",
                      "0000002|Contas a Pagar|P2|000002|0201001|200.00|200.00",
                      "0000002|RateioCustoCH|555||0201001|0.00|80.00",
                      "0000002|RateioCustoCH|555||0201001|80.00|0.00",
                    }));
  // The detailed table: the cost centres reached by payables, then those with forecasts only.
  s.PBuscaPrevisoes();
  // Cost centre 2 has no forecast and shows 0.00. Cost centre 1 shows 1000.00, not 1999.00,
  // because the February forecast falls outside the filter.
  QStringList det;
  for (int i = 0; i < d.RecordCount(); ++i)
    det << d.valor(i, "CodCentroCusto").toString() + "|" + d.valor(i, "CentroCusto").toString() + "|" +
             QString::number(d.valor(i, "VlrPrevisto").toDouble(), 'f', 2);
  EXPECT_EQ(det, QStringList({"0000001|ADMINISTRACAO|1000.00", "0000002|VENDAS|0.00", "0000003|OBRAS|50.00"}));
}

TEST_F(SgcuSaldoGeralCustos, DetailedOpenPartTakesPayablesIssuedOrDueInThePeriodOnce)
{
  // Cost centre 3: issued in February and due in March (counted), issued in
  // February and due in April (not), no issue date and due in March
  // (counted); cost centre 1's P1 is issued and due in March (counted once).
  for (const char* sql : {
         "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO,"
         " CONTACXA, CENTROCUSTO, VALORPAGO, SITUACAO) VALUES ('2024-03-20', '01', 'DP', 'F1', '000001', 40,"
         " '2024-02-10', '0201002', '0000003', 0, '1')",
         "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV,"
         " DT_VENCIMENTO) VALUES ('01', 'DP', 'F1', '000001', 'F1A', '1', '2024-02-10', 40, '2024-03-20')",
         "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO,"
         " CONTACXA, CENTROCUSTO, VALORPAGO, SITUACAO) VALUES ('2024-04-20', '01', 'DP', 'F2', '000001', 7,"
         " '2024-02-10', '0201002', '0000003', 0, '1')",
         "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV,"
         " DT_VENCIMENTO) VALUES ('01', 'DP', 'F2', '000001', 'F2A', '1', '2024-02-10', 7, '2024-04-20')",
         "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO,"
         " CONTACXA, CENTROCUSTO, VALORPAGO, SITUACAO) VALUES ('2024-03-25', '01', 'DP', 'F3', '000001', 5,"
         " '0201002', '0000003', 0, '1')",
         "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV,"
         " DT_VENCIMENTO) VALUES ('01', 'DP', 'F3', '000001', 'F3A', '1', '2024-02-12', 5, '2024-03-25')",
       })
    executar(QString::fromUtf8(sql));
  // F1 and F3 give 40 + 5 = 45. Had F2 been counted the sum would be 52, and a payable taken once
  // by issue and again by due date would raise it too.
  EXPECT_EQ(somas(filtro(0, 1, true)).value("0000003"), "45.00/0.00/45.00");
  TDadosMemoria t, d;
  TSaldoGeralCustos s(conexao());
  s.PExecuta(filtro(1, 1, false, true), t, d);
  // This list is left unsorted on purpose, as the order of the rows is part of what is checked.
  // The origin test leaves out the cheque, which also has an amount to pay but comes from
  // RateioCustoCH. P2 is due in April and enters through its March issue date.
  QStringList abertos;
  for (int i = 0; i < t.RecordCount(); ++i)
    if (t.valor(i, "ValorAPagar").toDouble() != 0 && t.valor(i, "Origem").toString() == "Contas a Pagar")
      abertos << t.valor(i, "CentroCusto").toString() + "|" + t.valor(i, "Documento").toString();
  // The payables of their own cost centre in its order, then the split shares.
  EXPECT_EQ(abertos, QStringList({"0000001|P1", "0000003|F1", "0000003|F3", "0000001|P2", "0000002|P2"}));
}

TEST_F(SgcuSaldoGeralCustos, LongPeriodsGiveTheSameSums)
{
  // Every movement of the fixture is in March: a year around it reads the
  // payments through another plan and must sum the same.
  for (int pagEmi : {0, 1}) {
    // Both periods must give the same map, so any movement lost or doubled by the longer reading
    // shows up as a different sum. The February forecast does not disturb this, because these runs
    // are not detailed and forecasts are not part of the three sums.
    TFiltroSaldoCustos ano = filtro(0, pagEmi);
    ano.DataIni = QDate(2023, 7, 1);
    ano.DataFim = QDate(2024, 6, 30);
    EXPECT_EQ(somas(ano), somas(filtro(0, pagEmi))) << pagEmi;
  }
}

TEST_F(SgcuSaldoGeralCustos, ChosenCostCentreIsABoundValue)
{
  // With cost centre 2 chosen, cost centre 1 keeps 26.00 from the requisition but loses its 300.00
  // share of P2. The other cost centres are still listed, with zeros.
  TFiltroSaldoCustos f = filtro(0, 0);
  f.CodCentroCusto = "0000002";
  EXPECT_EQ(somas(f), (QMap<QString, QString>{{"0000001", "26.00/0.00/0.00"},
                                              {"0000002", "350.00/0.00/0.00"},
                                              {"0000003", "0.00/0.00/0.00"}}));
  // The quotes must be compared as part of the value, which matches no cost centre. If the text
  // were joined into the statement, its condition would hold for every row and the full 326.00 and
  // 350.00 would come back.
  f.CodCentroCusto = "0' OR '1'='1";
  // Only the requisition (no cost-centre condition of its own) remains.
  EXPECT_EQ(somas(f), (QMap<QString, QString>{{"0000001", "26.00/0.00/0.00"},
                                              {"0000002", "0.00/0.00/0.00"},
                                              {"0000003", "0.00/0.00/0.00"}}));
}

// ------------------------------------------------------------ printed layouts

#include "payables/cashflow/UImpressaoSaldoGeralCustos.h"
#include "reporting/textprint/UPrintFast.h"
#include <QRegularExpression>

namespace {
// Builds an expected line from texts and their zero-based columns, given from left to right. With
// OBRAS at 0 and 0000003 at 35, the line has 5 characters, gets 30 spaces and then the code. When
// a text already reaches past the next column, the next one is simply appended: nothing is cut or
// overwritten.
QString sgcuLinha(std::initializer_list<std::pair<int, QString>> partes)
{
  QString l;
  for (const auto& [coluna, texto] : partes) {
    if (l.size() < coluna) l += QString(coluna - l.size(), QLatin1Char(' '));
    l += texto;
  }
  return l;
}
} // namespace

// Prints the gathered rows to memory and compares whole pages line by line. It inherits the data
// and filtro() from the gathering tests, so a change to an amount there also changes the expected
// pages below.
class SgcuImpressao : public SgcuSaldoGeralCustos {
protected:
  // Selects the print method in pagina(). The filter is passed separately and must match it, since
  // the detailed layouts read columns that only a detailed gathering fills in full.
  enum Layout { Sintetico, Analitico, SinteticoDetalhado, AnaliticoDetalhado };

  // Runs the whole path: gather, print into memory, strip the lines. pedido is the question the
  // printer asks to learn whether to stop, and an empty one means no interruption. impresso
  // receives the result of the detailed analytic layout; the other layouts return nothing, so for
  // them it is set to true.
  QStringList pagina(Layout layout, const TFiltroSaldoCustos& f, const TOpcoesImpressaoCustos& o = {},
                     std::function<bool()> pedido = {}, bool* impresso = nullptr)
  {
    TDadosMemoria t, d;
    // The printer receives the address of this object, so it must live until printing ends.
    TSaldoGeralCustos s(conexao());
    s.PExecuta(f, t, d);
    TPrintFast m;
    m.GerarRelatorioMemoria = true;
    m.ForcarGuardarConteudo = true;
    // Without page headings and with 500 lines to the page, the captured text holds just the body
    // of the layout and no page break falls inside it.
    m.PageHeader = false;
    m.QtLines = 500;
    EXPECT_TRUE(m.BeginDoc());
    TImpressaoSaldoGeralCustos imp(conexao(), &s);
    imp.PedidoInterrupcao = std::move(pedido);
    bool r = true;
    switch (layout) {
    case Sintetico: imp.PImprimeSintetico(&m, t, o); break;
    case Analitico: imp.PImprimeAnalitico(&m, t, o); break;
    case SinteticoDetalhado: imp.PImprimeSinteticoDetalhado(&m, t, d, o); break;
    case AnaliticoDetalhado: r = imp.PImprimeAnaliticoDetalhado(&m, t, d, o); break;
    }
    if (impresso) *impresso = r;
    // Checked for each page printed here, including the interrupted and the empty run, so each way
    // out of a layout has to end the job.
    EXPECT_TRUE(imp.Encerrado) << "the job is left open";
    QStringList linhas;
    for (QString l : m.ConteudoGuardado()) {
      // Control characters mixed into the text are dropped so that expected lines hold visible
      // text only. This comes before the trailing spaces are cut, because a control character at
      // the end of a line would shield the spaces before it.
      l.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
      while (l.endsWith(QLatin1Char(' '))) l.chop(1);
      linhas << l;
    }
    while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
  }
};

namespace {
const QStringList sgcuSintetico = {
  QStringLiteral("ADMINISTRACAO                      0000001               326,00"),
  QStringLiteral("VENDAS                             0000002               350,00"),
  QStringLiteral("--------------------------------------------------------------------------------"),
  QStringLiteral("Total Geral >>> :                                        676,00"),
  QStringLiteral("================================================================================"),
};
// A payable prints its issue date even when the run is by payment: P2 was paid on 15 March and
// shows 05/03/2024. Unlike the plain synthetic page, this one keeps the cost centre without
// movement, with a zero line and its own spelling of the subtotal. Lines are compared exactly,
// spacing and letter case included.
const QStringList sgcuAnalitico = {
  QStringLiteral("------------------------------------------------------------------------------------------------------------------------------------------------------"),
  QStringLiteral("Centro de Custo:0000001    ADMINISTRACAO"),
  QStringLiteral(""),
  QStringLiteral("  01   Requis. Materiais RQ1                                                         15/03/2024            26,00   JOAO DA OBRA"),
  QStringLiteral("  01   Contas a Pagar    P2              NF     SERVICOS                             05/03/2024           300,00"),
  QStringLiteral("                                                                                                        ----------"),
  QStringLiteral("                                                                                    SUB TOTAL ------->     326,00"),
  QStringLiteral("------------------------------------------------------------------------------------------------------------------------------------------------------"),
  QStringLiteral("Centro de Custo:0000002    VENDAS"),
  QStringLiteral(""),
  QStringLiteral("  01   Caixa             CX1                    LUZ                                  10/03/2024            70,00"),
  QStringLiteral("  01   Contas a Pagar    P2              NF     SERVICOS                             05/03/2024           200,00"),
  QStringLiteral("       RateioCustoCH     555                                                         25/03/2024            80,00"),
  QStringLiteral("                                                                                                        ----------"),
  QStringLiteral("                                                                                    SUB TOTAL ------->     350,00"),
  QStringLiteral("------------------------------------------------------------------------------------------------------------------------------------------------------"),
  QStringLiteral("Centro de Custo:0000003    OBRAS"),
  QStringLiteral(""),
  QStringLiteral("                                                                                                            0,00"),
  QStringLiteral("                                                                                                        ----------"),
  QStringLiteral("                                                                                    Sub Total ------->       0,00"),
  QStringLiteral("======================================================================================================================================================"),
  QStringLiteral("Total Geral   --->     676,00"),
  QStringLiteral("======================================================================================================================================================"),
};
// The amounts are forecast, paid, to pay, realised and difference. For cost centre 1, realised is
// 326 + 500 = 826 and the difference is 1000 - 826 = 174; a cost centre without forecast goes
// negative. OBRAS appears through its forecast alone. The totals close the same way: 1050 - 1456 =
// -406.
const QStringList sgcuSinteticoDetalhado = {
  QStringLiteral("0000001    ADMINISTRACAO                                                 1.000,00            326,00           500,00           826,00           174,00"),
  QStringLiteral("0000002    VENDAS                                                            0,00            350,00           280,00           630,00          -630,00"),
  QStringLiteral("0000003    OBRAS                                                            50,00              0,00             0,00             0,00            50,00"),
  QStringLiteral(""),
  QStringLiteral("                                                    Total Geral...:      1.050,00            676,00           780,00         1.456,00          -406,00"),
};
// The subtotals of the accounts add up to the line of their cost centre: for cost centre 1, paid
// 300 + 26 = 326 and difference 400 - 226 = 174. Cheque 555 takes two lines, one to pay and one
// paid, and both enter the 560 realised of its account. Cost centre 3 is absent because listing
// accounts without movement is an option.
const QStringList sgcuAnaliticoDetalhado = {
  QStringLiteral("0000001    ADMINISTRACAO                                                 1.000,00            326,00           500,00           826,00           174,00"),
  QStringLiteral("     CÓDIGO      CONTA CAIXA"),
  QStringLiteral("     0201001     ALUGUEL"),
  QStringLiteral("        TIPO DOC.  NÚM.DOCUMENTO     HISTÓRICO"),
  QStringLiteral("        NF         P2                SERVICOS                                                300,00           300,00           600,00"),
  QStringLiteral(""),
  QStringLiteral("                 Subtotal ........................................:      1.000,00            300,00           300,00           600,00           400,00"),
  QStringLiteral(""),
  QStringLiteral("     0201002     MATERIAL"),
  QStringLiteral("        TIPO DOC.  NÚM.DOCUMENTO     HISTÓRICO"),
  QStringLiteral("        DP         P1                ALUGUEL                                                   0,00           200,00           200,00"),
  QStringLiteral("                   RQ1                                                                        26,00             0,00            26,00"),
  QStringLiteral(""),
  QStringLiteral("                 Subtotal ........................................:          0,00             26,00           200,00           226,00          -226,00"),
  QStringLiteral("======================================================================================================================================================"),
  QStringLiteral("0000002    VENDAS                                                            0,00            350,00           280,00           630,00          -630,00"),
  QStringLiteral("     CÓDIGO      CONTA CAIXA"),
  QStringLiteral("     0201001     ALUGUEL"),
  QStringLiteral("        TIPO DOC.  NÚM.DOCUMENTO     HISTÓRICO"),
  QStringLiteral("                   555                                                                         0,00            80,00            80,00"),
  QStringLiteral("        NF         P2                SERVICOS                                                200,00           200,00           400,00"),
  QStringLiteral("                   555                                                                        80,00             0,00            80,00"),
  QStringLiteral(""),
  QStringLiteral("                 Subtotal ........................................:          0,00            280,00           280,00           560,00          -560,00"),
  QStringLiteral(""),
  QStringLiteral("     0201002     MATERIAL"),
  QStringLiteral("        TIPO DOC.  NÚM.DOCUMENTO     HISTÓRICO"),
  QStringLiteral("                   CX1               LUZ                                                      70,00             0,00            70,00"),
  QStringLiteral(""),
  QStringLiteral("                 Subtotal ........................................:          0,00             70,00             0,00            70,00           -70,00"),
  QStringLiteral("======================================================================================================================================================"),
};
} // namespace

TEST_F(SgcuImpressao, GoldenPagesOfTheFourLayouts)
{
  // Pointers are enough for the expected pages, as those lists are constants that live for the
  // whole program.
  struct Caso {
    Layout layout;
    TFiltroSaldoCustos filtro;
    const QStringList* esperado;
  };
  // Each layout is paired with the filter it needs: the plain ones run by payment, the detailed
  // ones by issue with their own detail flag.
  const Caso casos[] = {
    {Sintetico, filtro(0, 0), &sgcuSintetico},
    {Analitico, filtro(1, 0), &sgcuAnalitico},
    {SinteticoDetalhado, filtro(0, 1, true), &sgcuSinteticoDetalhado},
    {AnaliticoDetalhado, filtro(1, 1, false, true), &sgcuAnaliticoDetalhado},
  };
  for (const Caso& c : casos) EXPECT_EQ(pagina(c.layout, c.filtro), *c.esperado) << int(c.layout);
}

TEST_F(SgcuImpressao, InterruptedAnalyticRunEndsWithTheInterruptionLine)
{
  // The request answers yes from its third call on and keeps doing so if asked again. By then the
  // two movement lines of cost centre 1 are printed.
  int verificacoes = 0;
  const QStringList p = pagina(Analitico, filtro(1, 0), {}, [&verificacoes] { return ++verificacoes >= 3; });
  // The first five lines are the rule, the heading, the blank line and the two movements. A blank
  // line and the message follow directly, so neither the subtotal nor the general total may appear
  // after an interruption.
  QStringList esperado = sgcuAnalitico.mid(0, 5);
  esperado << "" << TImpressaoSaldoGeralCustos::MensagemInterrompido;
  EXPECT_EQ(p, esperado);
}

TEST_F(SgcuImpressao, SyntheticListsEveryCostCentreWhenAsked)
{
  // Same filter as the plain synthetic page; the option alone brings in the cost centre without
  // movement.
  TOpcoesImpressaoCustos o;
  o.TodosCentros = true;
  const QStringList p = pagina(Sintetico, filtro(0, 0), o);
  // Guards the index below. OBRAS is expected third, after the two cost centres with amounts and
  // before the total.
  ASSERT_GE(p.size(), 3);
  EXPECT_EQ(p[2], sgcuLinha({{0, "OBRAS"}, {35, "0000003"}, {50, "         0,00"}}));
}

TEST_F(SgcuImpressao, DetailedAnalyticWithoutDataEndsTheJobAndCostCentresWithoutMovementsOnRequest)
{
  // January 2020 holds neither movements nor forecasts of the data set, so the detailed analytic
  // layout has nothing to print.
  TFiltroSaldoCustos vazio = filtro(1, 1, false, true);
  vazio.DataIni = QDate(2020, 1, 1);
  vazio.DataFim = QDate(2020, 1, 31);
  // Starts as true so that the false checked below can come only from the print call. The page
  // must also be empty, which means that no heading was written before the lack of data was
  // noticed.
  bool impresso = true;
  EXPECT_TRUE(pagina(AnaliticoDetalhado, vazio, {}, {}, &impresso).isEmpty());
  EXPECT_FALSE(impresso);

  // The cost centre 3 has a forecast only: its line, the heading, the forecast-only line and a
  // subtotal block for an empty account closed by a line of =.
  TOpcoesImpressaoCustos o;
  // Same filter as the expected detailed page, so the difference between the two pages comes from
  // this option alone.
  o.ListaContaSemMov = true;
  const QStringList p = pagina(AnaliticoDetalhado, filtro(1, 1, false, true), o);
  const QString zero = "         0,00";
  // The forecast of 50 shows on the line of the cost centre and on that of its account, but the
  // difference is 50 on the first and 0 on the second, and the subtotal stays at zero throughout.
  const QStringList fim = {
    sgcuLinha({{0, "0000003"}, {11, "OBRAS"}, {68, "        50,00"}, {86, zero}, {103, zero}, {120, zero},
               {137, "        50,00"}}),
    sgcuLinha({{5, "CÓDIGO      CONTA CAIXA"}}),
    sgcuLinha({{5, "0201002"}, {17, "MATERIAL"}, {68, "        50,00"}, {86, zero}, {103, zero}, {120, zero},
               {137, zero}}),
    "",
    sgcuLinha({{17, "Subtotal ........................................:"}, {68, zero}, {86, zero}, {103, zero},
               {120, zero}, {137, zero}}),
    QString(150, '='),
  };
  // Keeps the start position of the mid() below from going negative on a short page.
  ASSERT_GE(p.size(), fim.size());
  EXPECT_EQ(p.mid(p.size() - fim.size()), fim);
  // The option may only add lines at the end: the part for cost centres 1 and 2 has to match the
  // page printed without it.
  EXPECT_EQ(p.mid(0, sgcuAnaliticoDetalhado.size()), sgcuAnaliticoDetalhado);
}
