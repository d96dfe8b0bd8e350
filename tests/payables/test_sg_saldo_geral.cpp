// The gathering of the general account balance on a fixture with one row of
// each source: per-account totals under each option (configuration, date
// basis, account basis, cash sales), the analytic rows with their origins,
// the split payable paid by half with interest (each share less the
// movement's whole interest), documents of value 0 and the
// work table's multi-field order, filter and sums.
#include "UApoioPagar.h"
#include "UInvariantesFinanceiros.h"
#include "core/controles/UDadosMemoria.h"
#include "payables/cashflow/UExportaSaldoGeral.h"
#include "payables/cashflow/UImpressaoSaldoGeral.h"
#include "payables/cashflow/UOpcoesRlGConta.h"
#include "core/base/UIniArquivo.h"
#include <QTemporaryDir>
#include "core/controles/UExecutorModal.h"
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QDateTime>
#include <tuple>
#include "payables/cashflow/USaldoGeralContas.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UPrintFast.h"
#include <QRegularExpression>
#include <QMap>
#include <QStringList>
#include <span>

namespace {
// The order matters: expected totals are written as plain lists of numbers in this order. Account
// 0201099 of the fixture is left out on purpose, so that a document on an unselected account can
// be tested.
const QStringList sgtContas = {"0101001", "0101002", "0102001", "0201001", "0201002", "0201003", "0301001"};

// The options and forms the comparisons run the balance under.
struct TSgtCaso {
  const char* nome;
  // For configurar, 0 is debit, 1 credit and 2 both. For pagEmi, 0 is the payment date and 1 the
  // issue date. For contaCaixa, 0 takes the account of the document's entry and 1 that of its
  // liquidation.
  int configurar, pagEmi, contaCaixa;
  bool vdVista, analitico;
};
// Positions count here: one test drops the last case by its place and another looks into the
// results of cases 2 and 7, so a new case needs those uses checked.
const TSgtCaso sgtCasos[] = {
  {"synthetic, payment, entry", 2, 0, 0, false, false},
  {"synthetic, payment, liquidation, cash sales", 2, 0, 1, true, false},
  {"synthetic, issue", 2, 1, 0, false, false},
  {"synthetic, debit", 0, 0, 0, true, false},
  {"synthetic, credit", 1, 0, 0, false, false},
  {"analytic, payment, entry", 2, 0, 0, false, true},
  {"analytic, payment, liquidation, cash sales", 2, 0, 1, true, true},
  {"analytic, issue", 2, 1, 0, false, true},
  {"analytic, debit", 0, 0, 0, true, true},
  {"analytic, credit", 1, 0, 0, false, true},
};

// Every row of the result, its fields joined by "|".
QStringList sgtLinhas(const TDadosMemoria& d)
{
  QStringList linhas;
  for (int i = 0; i < d.RecordCount(); ++i) {
    QStringList l;
    for (int c = 0; c < d.campos().size(); ++c) l << d.valor(i, c).toString();
    linhas << l.join('|');
  }
  return linhas;
}
} // namespace

// Fixture with a small set of receivables, payables, cash, bank, cheque and invoice rows, nearly
// all of branch 01 in March 2024. The helpers turn a gathering into "account=value" texts, so one
// comparison shows the accounts that differ.
class SgSaldoGeral : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    // The amounts are chosen to give themselves away: shares of 999 and 777 belong to another
    // branch and another supplier, and forecasts of 99 and 77 to another branch and another month.
    // One of them taken by mistake shows up at once in a total. A change to a row here moves the
    // expected numbers of many tests below.
    for (const char* sql : {
           "DELETE FROM PCONTAS",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0101001', 'VENDAS', 'C', 'V')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0101002', 'VENDAS A VISTA', 'C', 'V')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0102001', 'JUROS RECEBIDOS', 'C', 'V')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0201001', 'ALUGUEL', 'D', 'F')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0201002', 'MATERIAL', 'D', 'V')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0201003', 'SERVICOS', 'D', 'V')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0201099', 'OUTRAS', 'D', 'V')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0301001', 'JUROS PAGOS', 'D', 'V')",
           "DELETE FROM PARAREC", "INSERT INTO PARAREC (CONTACXJUROSREL) VALUES ('0102001')",
           "DELETE FROM PARAPAG", "INSERT INTO PARAPAG (CONTACXJUROSREL) VALUES ('0301001')",
           "DELETE FROM PARAFAT", "INSERT INTO PARAFAT (CTACXAVDVISTA, CTACXAVDPRE) VALUES ('0101002', '0109999')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'ADMINISTRACAO')",
           // A receivable issued and received with 5,00 interest.
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, VALORDOCTO, CONTACXA, OBSERVACAO)"
           " VALUES ('01', 'DP', 'R1', '00000001', '2024-03-05', 500, '0101001', 'VENDA')",
           "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
           " VALUES ('01', 'DP', 'R1', '00000001', 'R1A', '01', '2024-03-05', 500)",
           "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV,"
           " JUROSMULTA, CONTACXA) VALUES ('01', 'DP', 'R1', '00000001', 'R1B', '04', '2024-03-20', 505, 5, '0101002')",
           // A payable of 1.000,00 split 600/400, paid by half with 10,00 interest.
           "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA, HISTORICO,"
           " CENTROCUSTO, VALORPAGO, JUROSMULTA) VALUES ('2024-04-30', '01', 'DP', 'P1', '000001', 1000, '2024-03-02', '0201001', 'COMPRA',"
           " '0000001', 510, 10)",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
           " VALUES ('01', 'DP', 'P1', '000001', 'P1A', '1', '2024-03-02', 1000)",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV,"
           " JUROSMULTA, CONTACXA) VALUES ('01', 'DP', 'P1', '000001', 'P1B', '4', '2024-03-15', 510, 10, '0201001')",
           "INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO,"
           " CONTACX, VALOR, SEQUENCIA) VALUES ('01', 'P1', 'DP', '000001', 'P', '0000001', '0201002', 600, '1')",
           "INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO,"
           " CONTACX, VALOR, SEQUENCIA) VALUES ('01', 'P1', 'DP', '000001', 'P', '0000002', '0201003', 400, '1')",
           // Shares of documents with the same number of another branch and of another supplier: never taken.
           "INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO,"
           " CONTACX, VALOR, SEQUENCIA) VALUES ('02', 'P1', 'DP', '000001', 'P', '0000001', '0201002', 999, '2')",
           "INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO,"
           " CONTACX, VALOR, SEQUENCIA) VALUES ('01', 'P1', 'DP', '000003', 'P', '0000001', '0201002', 777, '3')",
           // The same document number of another supplier, without shares, paid whole.
           "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA, HISTORICO,"
           " VALORPAGO) VALUES ('2024-04-30', '01', 'DP', 'P1', '000002', 200, '2024-03-03', '0201001', 'ALUGUEL', 200)",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
           " VALUES ('01', 'DP', 'P1', '000002', 'P2A', '1', '2024-03-03', 200)",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV,"
           " CONTACXA) VALUES ('01', 'DP', 'P1', '000002', 'P2B', '4', '2024-03-16', 200, '0201002')",
           // Cash book: an entry by hand and a cash sale.
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG, LANCAVULSO)"
           " VALUES ('C1', '01', '0201001', '2024-03-10', 'LUZ', 70, 'CX1', 'S')",
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG, LANCAVULSO)"
           " VALUES ('C2', '01', '0101002', '2024-03-11', 'VENDA BALCAO', 40, 'CX2', 'N')",
           // Bank entry by hand.
           "INSERT INTO MOVIBAN (TIPOLANC, CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, NUMDOC, VALORMOV, LANCAVULSO, CC,"
           " HISTORICO, CODEMPRESAORIGEM) VALUES ('001', '01', '001', '1', '1', '2024-03-12', 'B1', 'DOC1', 30, 'S', '0201003',"
           " 'TARIFA', '01')",
           // A post-dated cheque with its cost split.
           "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE,"
           " LANCADO, CONTACX) VALUES ('01', '001', '1', '1', '555', '2024-03-04', '2024-03-25', 80, 'S', '0201001')",
           "INSERT INTO RATEIOCUSTOCH (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CENTROCUSTO, VALORRATEADO)"
           " VALUES ('01', '001', '1', '1', '555', '0000001', 80)",
           // Material split of a purchase invoice.
           "INSERT INTO RATNFEMAT (CODEMPRESA, NUMERONF, CODFORNEC, CONTACXA, DT_EMISSAO, VALOR)"
           " VALUES ('01', 'NF9', '000001', '0201002', '2024-03-06', 25)",
           // A split payable of 300,00 on an account left out, paid by half with 3,00 interest.
           "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA, HISTORICO,"
           " VALORPAGO, JUROSMULTA) VALUES ('2024-04-30', '01', 'NF', 'P3', '000001', 300, '2024-03-07', '0201099', 'SERVICO', 150, 3)",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
           " VALUES ('01', 'NF', 'P3', '000001', 'P3A', '1', '2024-03-07', 300)",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV,"
           " JUROSMULTA) VALUES ('01', 'NF', 'P3', '000001', 'P3B', '4', '2024-03-18', 150, 3)",
           "INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR, DT_EMISSAO, HISTORICO)"
           " VALUES ('01', '000001', 'P3', 'NF', '0201003', 300, '2024-03-07', 'RATEIO SERVICO')",
           // A split payable of value 0: left out.
           "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA, HISTORICO)"
           " VALUES ('2024-04-30', '01', 'NF', 'P4', '000001', 0, '2024-03-08', '0201099', 'BONIFICACAO')",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
           " VALUES ('01', 'NF', 'P4', '000001', 'P4A', '1', '2024-03-08', 0)",
           "INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR, DT_EMISSAO, HISTORICO)"
           " VALUES ('01', '000001', 'P4', 'NF', '0201003', 50, '2024-03-08', 'BONIFICACAO')",
           // Forecasts: the first branch and the exact month only.
           "INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR) VALUES ('01', '0201001', '2024-03-01',"
           " '2024-03-31', 1500)",
           "INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR) VALUES ('02', '0201002', '2024-03-01',"
           " '2024-03-31', 99)",
           "INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR) VALUES ('01', '0201002', '2024-02-01',"
           " '2024-02-29', 77)",
         })
      executar(QString::fromUtf8(sql));
  }

  // The filter the tests start from: branch 01, the whole of March 2024 and the accounts of
  // sgtContas. Tests change single fields of the returned copy.
  static TFiltroSaldoGeral filtro(int configurar, int pagEmi, int contaCaixa, bool vdVista)
  {
    TFiltroSaldoGeral f;
    f.CodEmpresa1 = "01";
    f.CodEmpresa2 = "01";
    f.DataIni = QDate(2024, 3, 1);
    f.DataFim = QDate(2024, 3, 31);
    f.Configurar = configurar;
    f.PagEmi = pagEmi;
    f.ContaCaixa = contaCaixa;
    f.IncluirVdVista = vdVista;
    f.Contas = sgtContas;
    return f;
  }

  // "account=value" of each synthetic row, in account order.
  QStringList sintetico(const TFiltroSaldoGeral& f, QMap<QString, double>* previsoes = nullptr)
  {
    TSaldoGeralContas g(conexao());
    TDadosMemoria d;
    g.PGeraSintetico(f, d);
    QStringList r;
    for (int i = 0; i < d.RecordCount(); ++i) {
      // Values become texts with two decimals, which keeps rounding noise of doubles out of the
      // comparisons.
      r << d.valor(i, "ContaCxa").toString() + "=" + QString::number(d.valor(i, "Valor").toDouble(), 'f', 2);
      if (previsoes) previsoes->insert(d.valor(i, "ContaCxa").toString(), d.valor(i, "ValorPrev").toDouble());
    }
    return r;
  }

  // Expected totals in the same text form as sintetico(). The list must have a number for each
  // account of sgtContas, since it is read by position.
  static QStringList porConta(const QList<double>& v)
  {
    QStringList r;
    for (int i = 0; i < sgtContas.size(); ++i) r << sgtContas[i] + "=" + QString::number(v[i], 'f', 2);
    return r;
  }
};

TEST_F(SgSaldoGeral, TotaisPorContaEmCadaOpcao)
{
  struct Caso {
    const char* nome;
    int configurar, pagEmi, contaCaixa;
    bool vdVista;
    QList<double> esperado; // in the order of sgtContas
  };
  // Trace of the first case: 0101001 gets 505 less 5 of interest; 0201001 gets 70 cash, 200
  // payable and 80 cheque, 350 in all; 0201002 gets 600 - 10 plus 25 of materials, 615; 0201003
  // gets 400 - 10, 150 of P3 and 30 from the bank, 570; interest paid is 10 + 3. By issue date the
  // shares count whole, so 0201002 has 600 + 25 and 0201003 has 400 + 300 + 30.
  const QList<Caso> casos = {
    {"pagamento, entrada, geral", 2, 0, 0, false, {500, 0, 5, 350, 615, 570, 13}},
    {"pagamento, entrada, geral, vendas a vista", 2, 0, 0, true, {500, 40, 5, 350, 615, 570, 13}},
    {"pagamento, liquidacao, geral", 2, 0, 1, false, {0, 500, 5, 70, 790, 420, 13}},
    {"pagamento, liquidacao, vendas a vista", 2, 0, 1, true, {0, 40, 0, 70, 790, 420, 13}},
    {"emissao (conta da entrada mesmo pedindo liquidacao)", 2, 1, 1, false, {500, 0, 0, 350, 625, 730, 13}},
    {"pagamento, debito", 0, 0, 0, true, {0, 0, 0, 350, 615, 570, 13}},
    {"pagamento, credito", 1, 0, 0, false, {500, 0, 5, 80, 25, 150, 0}},
  };
  // By liquidation account the receipt moves to 0101002 and the payment of 200 to 0201002, giving
  // 590 + 200 = 790, while the cheque, the materials and P3 do not count. With cash sales included
  // as well, the receipt on 0101002 and its interest give way to the cash sale of 40. The credit
  // case still carries the cheque 80, the materials 25 and P3's 150.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(sintetico(filtro(c.configurar, c.pagEmi, c.contaCaixa, c.vdVista)), porConta(c.esperado));
  }
}

TEST_F(SgSaldoGeral, CadaParteDoRateioMenosOsJurosInteirosDoMovimento)
{
  // Only the split payable of 1.000,00 (shares 600/400), paid by half with
  // 10,00 interest: each share counts its own value less the whole interest
  // of the movement, and the interest reaches the interest account once.
  for (const char* sql : {"DELETE FROM MOVIREC", "DELETE FROM MOVIMEN", "DELETE FROM MOVIBAN", "DELETE FROM RATEIOCUSTOCH",
                          "DELETE FROM RATNFEMAT", "DELETE FROM RATDOCUPAG",
                          "DELETE FROM MOVIPAG WHERE CODFORNEC <> '000001' OR CODDOCTO <> 'P1'",
                          "DELETE FROM DOCUPAG WHERE CODFORNEC <> '000001' OR CODDOCTO <> 'P1'"})
    executar(sql);
  // Returns the analytic rows as text and adds their values per account to the map passed in. The
  // additions pile up on what the map holds, so each case passes an empty one.
  const auto analitico = [&](const TFiltroSaldoGeral& f, QMap<QString, double>& porConta) {
    TSaldoGeralContas g(conexao());
    TDadosMemoria d;
    g.PGeraAnalitico(f, d);
    QStringList linhas;
    for (int i = 0; i < d.RecordCount(); ++i) {
      linhas << QStringList{d.valor(i, "Origem").toString(), d.valor(i, "ContaCxa").toString(),
                            d.valor(i, "Documento").toString(), d.valor(i, "Dc").toString(),
                            QString::number(d.valor(i, "Valor").toDouble(), 'f', 2), d.valor(i, "CodFornec").toString(),
                            d.valor(i, "CentroCusto").toString()}
                  .join('|');
      porConta[d.valor(i, "ContaCxa").toString()] += d.valor(i, "Valor").toDouble();
    }
    return linhas;
  };
  // The preparo statement changes the database for good within this test, so the case that clears
  // the interest account has to stay the last one.
  struct Caso {
    const char* nome;
    const char* preparo; // run before the case, or nullptr
    int pagEmi, contaCaixa;
    QList<double> sintetico; // in the order of sgtContas
    QStringList linhas;
  };
  // Paying half does not halve the shares. The payment of 510 with 10 of interest gives 600 - 10 =
  // 590 and 400 - 10 = 390, plus one row of 10 on 0301001. By issue date the entry movement brings
  // an interest row of 0,00, and the 10,00 comes in a row of its own that names no supplier.
  const QList<Caso> casos = {
    {"pagamento, conta da entrada", nullptr, 0, 0, {0, 0, 0, 0, 590, 390, 10},
     {"Contas a Pagar|0201002|P1|D|590.00|000001|0000001", "Contas a Pagar|0201003|P1|D|390.00|000001|0000002",
      "Juros Pagar|0301001|P1|D|10.00|000001|"}},
    {"pagamento, conta da liquidacao", nullptr, 0, 1, {0, 0, 0, 0, 590, 390, 10},
     {"Contas a Pagar|0201002|P1|D|590.00|000001|0000001", "Contas a Pagar|0201003|P1|D|390.00|000001|0000002",
      "Juros Pagar|0301001|P1|D|10.00|000001|"}},
    // The entry of the document carries no interest: each share whole.
    {"emissao", nullptr, 1, 0, {0, 0, 0, 0, 600, 400, 10},
     {"Contas a Pagar|0201002|P1|D|600.00|000001|0000001", "Contas a Pagar|0201003|P1|D|400.00|000001|0000002",
      "Juros Pagar|0301001|P1|D|0.00|000001|", "Juros Pagar|0301001|P1|D|10.00||"}},
    // Without an interest account the interest is not taken out of the shares.
    {"pagamento, sem conta de juros", "UPDATE PARAPAG SET CONTACXJUROSREL = NULL", 0, 0, {0, 0, 0, 0, 600, 400, 0},
     {"Contas a Pagar|0201002|P1|D|600.00|000001|0000001", "Contas a Pagar|0201003|P1|D|400.00|000001|0000002"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Run before both forms are generated, so the synthetic and the analytic results see the same
    // data.
    if (c.preparo) executar(c.preparo);
    const TFiltroSaldoGeral f = filtro(2, c.pagEmi, c.contaCaixa, false);
    EXPECT_EQ(sintetico(f), porConta(c.sintetico));
    QMap<QString, double> porContaAnalitico;
    EXPECT_EQ(analitico(f, porContaAnalitico), c.linhas);
    // The analytic rows add up to the synthetic totals.
    QStringList somas;
    for (const QString& k : sgtContas) somas << k + "=" + QString::number(porContaAnalitico.value(k), 'f', 2);
    // The synthetic form is generated a second time to compare with the sums, so this holds
    // whether or not the fixed list above matched.
    EXPECT_EQ(somas, sintetico(f));
  }
}

TEST_F(SgSaldoGeral, AnaliticoLinhasPorOrigem)
{
  TSaldoGeralContas g(conexao());
  TDadosMemoria d;
  g.PGeraAnalitico(filtro(2, 0, 0, false), d);
  QStringList linhas;
  QMap<QString, double> porConta;
  for (int i = 0; i < d.RecordCount(); ++i) {
    linhas << QStringList{d.valor(i, "Origem").toString(), d.valor(i, "ContaCxa").toString(),
                          d.valor(i, "Documento").toString(), d.valor(i, "Data").toDate().toString("dd/MM"),
                          QString::number(d.valor(i, "Valor").toDouble(), 'f', 2), d.valor(i, "CodCliente").toString(),
                          d.valor(i, "CodFornec").toString(), d.valor(i, "Descricao").toString()}
                .join('|');
    porConta[d.valor(i, "ContaCxa").toString()] += d.valor(i, "Valor").toDouble();
  }
  // Sorted because this test is about which rows come from which source; the order of the rows is
  // pinned by the golden print of the analytic form.
  linhas.sort();
  // The payment of supplier 000002 had no interest and still yields an interest row of 0.00. The
  // shares of P1 for the other branch and for supplier 000003 are absent, and so is P4, whose
  // document is worth 0 although its share says 50.
  EXPECT_EQ(linhas, (QStringList{
                      "Bancos|0201003|DOC1|12/03|30.00|||SERVICOS",
                      "Caixa|0201001|CX1|10/03|70.00|||ALUGUEL",
                      "Contas a Pagar|0201001|P1|16/03|200.00||000002|ALUGUEL",
                      "Contas a Pagar|0201002|P1|15/03|590.00||000001|MATERIAL",
                      "Contas a Pagar|0201003|P1|15/03|390.00||000001|SERVICOS",
                      "Contas a Pagar|0201003|P3|18/03|150.00||000001|SERVICOS",
                      "Contas a Receber|0101001|R1|20/03|500.00|00000001||VENDAS",
                      "Juros Pagar|0301001|P1|15/03|10.00||000001|JUROS PAGOS",
                      "Juros Pagar|0301001|P1|16/03|0.00||000002|JUROS PAGOS",
                      "Juros Pagar|0301001|P3|18/03|3.00|||JUROS PAGOS",
                      "Juros Receber|0102001|R1|20/03|5.00|00000001||JUROS RECEBIDOS",
                      "Materiais|0201002|NF9|06/03|25.00|||MATERIAL",
                      "RateioCustoCH|0201001|555|25/03|80.00|||ALUGUEL",
                    }));
  // The analytic rows add up to the synthetic totals of each account.
  QStringList somas;
  // An account without rows reads as 0 from the map, which matches the row of 0 the synthetic form
  // keeps for it.
  for (const QString& c : sgtContas) somas << c + "=" + QString::number(porConta.value(c), 'f', 2);
  EXPECT_EQ(somas, sintetico(filtro(2, 0, 0, false)));
}

TEST_F(SgSaldoGeral, PrevisaoDaPrimeiraFilialNoMesExato)
{
  QMap<QString, double> prev;
  sintetico(filtro(2, 0, 0, false), &prev);
  EXPECT_DOUBLE_EQ(prev.value("0201001"), 1500);
  EXPECT_DOUBLE_EQ(prev.value("0201002"), 0); // other branch and other month
  TFiltroSaldoGeral f = filtro(2, 0, 0, false);
  // One day less than the period of the stored forecast is enough to lose it: the dates have to
  // match at both ends, overlapping is not enough.
  f.DataFim = QDate(2024, 3, 30);
  prev.clear();
  sintetico(f, &prev);
  EXPECT_DOUBLE_EQ(prev.value("0201001"), 0);
  // An account without movement keeps its row with 0.
  f = filtro(2, 0, 0, false);
  // The cash sale of 40 is on this account, but the filter leaves cash sales out, so nothing
  // counts and the row must still be there.
  f.Contas = {"0101002"};
  EXPECT_EQ(sintetico(f), QStringList{"0101002=0.00"});
}

TEST_F(SgSaldoGeral, DataDeEntradaDaNotaNaBaseDeEmissao)
{
  // The rent payable of supplier 000002 comes from an invoice entered in April.
  executar("UPDATE DOCUPAG SET NUMORD = 'NF77' WHERE CODFORNEC = '000002'");
  // The totals of the issue basis with the 200 of supplier 000002 included, because its issue date
  // of 3 March lies in the period.
  const QList<double> semNota = {500, 0, 0, 350, 625, 730, 13};
  EXPECT_EQ(sintetico(filtro(2, 1, 0, false)), porConta(semNota));
  TFiltroSaldoGeral f = filtro(2, 1, 0, false);
  f.DataEntradaNotaFiscal = true;
  // Without the invoice the issue date stands.
  EXPECT_EQ(sintetico(f), porConta(semNota));
  // The invoice is tied to the payable by NUMORD 'NF77'. Its issue date is the same 3 March, so a
  // change in the totals can only come from the entry date of 2 April.
  executar("INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMORD, DT_EMISSAO, DT_ENTRADA)"
           " VALUES ('01', '77', '000002', 'NF77', '2024-03-03', '2024-04-02')");
  // The entry date falls outside March, so 0201001 loses the 200 and goes from 350 to 150. The
  // other accounts have no linked invoice and keep their values.
  EXPECT_EQ(sintetico(f), porConta({500, 0, 0, 150, 625, 730, 13}));
  // Only under the issue basis.
  f.PagEmi = 0;
  // By payment date the option must make no difference, so the result is compared with that of a
  // filter that does not set it.
  EXPECT_EQ(sintetico(f), sintetico(filtro(2, 0, 0, false)));
}

TEST_F(SgSaldoGeral, ContasComAspasSaoSoValores)
{
  // An account code with SQL text in it is a value like any other: no row, no error.
  TFiltroSaldoGeral f = filtro(2, 0, 0, false);
  // Pasted into the statement's text, the first code would close the quote and let the condition
  // match all accounts. Passed as a value it equals no account, so just the second one is found.
  f.Contas = {"0201001') OR ('1'='1", "0201001"};
  EXPECT_EQ(sintetico(f), QStringList{"0201001=350.00"});
}

TEST_F(SgSaldoGeral, SemTabelaDeMateriaisOPassoEPulado)
{
  // Dropped before the gathering object is created, so the object meets a database without the
  // table from the start.
  executar("DROP TABLE RATNFEMAT");
  TSaldoGeralContas g(conexao());
  EXPECT_FALSE(g.FExisteRatNfeMat());
  // Only 0201002 changes against the usual totals: 615 less the 25 of the missing materials leaves
  // 590. The other sources go on as before.
  EXPECT_EQ(sintetico(filtro(2, 0, 0, false)), porConta({500, 0, 5, 350, 590, 570, 13}));
}

TEST(SgDadosMemoria, OrdemPorVariosCamposFiltroESomas)
{
  TDadosMemoria d;
  d.adicionaCampo("Conta", TTipoCampo::ftString, 7);
  d.adicionaCampo("Data", TTipoCampo::ftDateTime);
  d.adicionaCampo("Valor", TTipoCampo::ftFloat);
  // The rows are added out of order in both fields, so neither the account nor the date can come
  // out right by chance.
  d.adiciona({{"Conta", "B"}, {"Data", QDateTime(QDate(2024, 3, 2), QTime())}, {"Valor", 1.0}});
  d.adiciona({{"Conta", "A"}, {"Data", QDateTime(QDate(2024, 3, 5), QTime())}, {"Valor", 0.0}});
  d.adiciona({{"Conta", "B"}, {"Data", QDateTime(QDate(2024, 3, 1), QTime())}, {"Valor", -4.0}});
  d.adiciona({{"Conta", "A"}, {"Data", QDateTime(QDate(2024, 3, 3), QTime())}, {"Valor", 2.5}});
  // The second field decides among equals of the first: both A rows come before the B rows, each
  // pair by its date.
  d.ordenaPorCampos({"Conta", "Data"});
  QStringList ordem;
  for (int i = 0; i < d.RecordCount(); ++i)
    ordem << d.valor(i, "Conta").toString() + d.valor(i, "Data").toDate().toString("dd");
  EXPECT_EQ(ordem, (QStringList{"A03", "A05", "B01", "B02"}));
  // 1 + 0 - 4 + 2.5 = -0.5.
  EXPECT_DOUBLE_EQ(d.somaCampo("Valor"), -0.5);
  // The condition is given the row's index and reads the values itself. Leaving out the -4 gives 1
  // + 0 + 2.5 = 3.5.
  EXPECT_DOUBLE_EQ(d.somaCampo("Valor", [&](int i) { return d.valor(i, "Valor").toDouble() >= 0; }), 3.5);
  // Keeps the rows for which the condition holds and removes the others, here the one of value 0.
  d.filtraLinhas([&](int i) { return d.valor(i, "Valor").toDouble() != 0; });
  EXPECT_EQ(d.RecordCount(), 3);
  // After the filter the indexes run over the remaining rows. The two B rows give 1 - 4 = -3.
  EXPECT_DOUBLE_EQ(d.somaCampo("Valor", [&](int i) { return d.valor(i, "Conta").toString() == "B"; }), -3);
}

// A row given by position keeps the same values as one given by name: texts
// cut to their size, fields left out null.
TEST(SgDadosMemoria, LinhaPorPosicaoIgualALinhaPorNome)
{
  TDadosMemoria d;
  d.adicionaCampo("Conta", TTipoCampo::ftString, 7);
  d.adicionaCampo("Valor", TTipoCampo::ftFloat);
  d.adicionaCampo("Obs", TTipoCampo::ftString, 3);
  d.adiciona({{"Conta", "12345678"}, {"Valor", 2.5}});
  // The return value is the index of the new row, 1 after the row added by name. Values are
  // matched to fields from the left, and Obs, for which none is given, stays null.
  EXPECT_EQ(d.adicionaValores({QStringLiteral("12345678"), 2.5}), 1);
  // A null value can be passed to skip a field in the middle: Conta stays null while the text
  // after it still lands in Obs, cut to 3 characters.
  EXPECT_EQ(d.adicionaValores({QVariant(), 1.0, QStringLiteral("abcdef")}), 2);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(d.valor(0, c), d.valor(1, c)) << c;
  EXPECT_EQ(d.valor(1, 0).toString(), "1234567");
  EXPECT_TRUE(d.valor(1, 2).isNull());
  EXPECT_TRUE(d.valor(2, 0).isNull());
  EXPECT_EQ(d.valor(2, 2).toString(), "abc");
}

// ------------------------------------------------------------ printed forms

namespace {
// The lines an engine kept in memory, without printer control codes and
// trailing blanks, from the first line on.
QStringList sgtPagina(const TPrintFast& m)
{
  QStringList r;
  // Each line is copied because the cleaning below changes it, while the engine's own lines stay
  // as they are.
  for (QString l : m.ConteudoGuardado()) {
    // Removes the control characters themselves. Letters that belong to a printer sequence would
    // stay in the line. Blank lines at the end are dropped further down, but those at the top or
    // between texts are kept and have to be in the expected lists.
    l.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    r << l;
  }
  while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

// Texts placed at columns.
QString sgtLinha(std::initializer_list<std::pair<int, const char*>> partes)
{
  QString l;
  for (const auto& [coluna, texto] : partes) {
    if (l.size() < coluna) l += QString(coluna - l.size(), QLatin1Char(' '));
    l += QString::fromUtf8(texto);
  }
  return l;
}
} // namespace

// Prints a gathered balance into an engine that keeps the lines, so that the tests compare whole
// pages. It inherits the fixture rows, and the totals printed are the ones the gathering tests
// establish.
class SgImpressao : public SgSaldoGeral {
protected:
  void imprime(bool sintetico, const TOpcoesImpressaoSaldoGeral& o, TDadosMemoria& d)
  {
    imprimeEm(motor, sintetico, o, d);
  }
  // The parameter hides the member of the same name: the lines go to the engine passed in, which
  // lets a test print several times without mixing the outputs.
  void imprimeEm(TPrintFast& motor, bool sintetico, const TOpcoesImpressaoSaldoGeral& o, TDadosMemoria& d)
  {
    motor.GerarRelatorioMemoria = true;
    motor.ForcarGuardarConteudo = true;
    // Without the page heading the kept lines hold just the body; the titles are checked through
    // HeaderData instead.
    motor.PageHeader = false;
    // Long enough for these reports to fit on one page, so no page break comes between the
    // expected lines.
    motor.QtLines = 200;
    // In a helper this assertion ends the helper and not the calling test, which goes on and then
    // compares an empty output.
    ASSERT_TRUE(motor.BeginDoc());
    if (sintetico) impressao.PImprimeSintetico(&motor, d, o);
    else impressao.PImprimeAnalitico(&motor, d, o);
    motor.EndDoc();
  }
  // Equal branches at both ends give the singular title "FILIAL: 01-MATRIZ". A test that wants the
  // range title changes the second branch.
  static TOpcoesImpressaoSaldoGeral opcoes(bool previsoes)
  {
    TOpcoesImpressaoSaldoGeral o;
    o.Previsoes = previsoes;
    o.DataIni = "01/03/2024";
    o.DataFim = "31/03/2024";
    o.CodEmpresa1 = o.CodEmpresa2 = "01";
    o.NomeEmpresa1 = o.NomeEmpresa2 = "MATRIZ";
    return o;
  }
  TPrintFast motor;
  // Created without a connection; each test assigns one made with conexao() before it prints.
  TImpressaoSaldoGeral impressao{nullptr};
};

TEST_F(SgImpressao, SinteticoSemPrevisoesGolden)
{
  impressao = TImpressaoSaldoGeral(conexao());
  TDadosMemoria d;
  // Trace of the page below: receipts 500 + 5 = 505 and expenses 350 + 615 + 570 + 13 = 1.548, so
  // the result is -1.043. The shares are 500 / 505 = 99,01 % and 350 / 1.548 = 22,61 %. VENDAS A
  // VISTA has 0 and is not printed.
  TSaldoGeralContas(conexao()).PGeraSintetico(filtro(2, 0, 0, false), d);
  imprime(true, opcoes(false), d);
  EXPECT_EQ(motor.HeaderData.Title1, " RELAT. GERAL DO SALDO DE CONTAS - SINT. (Geral)");
  EXPECT_EQ(motor.HeaderData.Title2, "PERIODO: 01/03/2024 A 31/03/2024");
  EXPECT_EQ(motor.HeaderData.Title4, "FILIAL: 01-MATRIZ");
  // Each heading is a text and its starting column, separated by a semicolon from the next one.
  EXPECT_EQ(motor.HeaderData.ColHeader1, "DESCRICAO,000;CONTA CAIXA,035;VALOR TOTAL,050;PERCENTUAL,70");
  EXPECT_EQ(motor.PageWidth, 84);
  // Accounts without movement are left out; each share is of its own side.
  EXPECT_EQ(sgtPagina(motor), (QStringList{
    "VENDAS                             01.01.001          500,00(+)            99,01 %",
    "JUROS RECEBIDOS                    01.02.001            5,00(+)             0,99 %",
    "ALUGUEL                            02.01.001          350,00(-)            22,61 %",
    "MATERIAL                           02.01.002          615,00(-)            39,73 %",
    "SERVICOS                           02.01.003          570,00(-)            36,82 %",
    "JUROS PAGOS                        03.01.001           13,00(-)             0,84 %",
    QString(84, '-'),
    "Total da Receita      :                               505,00",
    "Total de Despesas     :                             1.548,00",
    QString(84, '='),
    "Resultado Liquido     :                            -1.043,00",
    QString(84, '='),
  }));
}

TEST_F(SgImpressao, SinteticoComPrevisoesGolden)
{
  impressao = TImpressaoSaldoGeral(conexao());
  TDadosMemoria d;
  TSaldoGeralContas(conexao()).PGeraSintetico(filtro(2, 0, 0, false), d);
  TOpcoesImpressaoSaldoGeral o = opcoes(true);
  // Adds the letter (F) or (V) of the account's cost kind after its code.
  o.ImprimirTipoDespesa = true;
  // Brings in the row of VENDAS A VISTA, which has the value 0 and is missing from the page
  // without this option.
  o.MostrarTodas = true;
  // Changes just the title: the rows were already gathered for branch 01 above.
  o.CodEmpresa2 = "02";
  o.NomeEmpresa2 = "FILIAL DOIS";
  imprime(true, o, d);
  EXPECT_EQ(motor.HeaderData.Title4, "FILIAIS: 01-MATRIZ A 02-FILIAL DOIS");
  // The difference column is the value less the forecast, so the rent gives 350 - 1.500 = -1.150.
  // Its total stands on the receipts line and adds up the whole column without regard to the side:
  // 500 + 5 - 1.150 + 615 + 570 + 13 = 553.
  EXPECT_EQ(motor.PageWidth, 120);
  EXPECT_EQ(sgtPagina(motor), (QStringList{
    "VENDAS                             01.01.001 (V)      500,00(+)             0,00              500,00            99,010 %",
    "VENDAS A VISTA                     01.01.002 (V)        0,00(+)             0,00                0,00             0,000 %",
    "JUROS RECEBIDOS                    01.02.001 (V)        5,00(+)             0,00                5,00             0,990 %",
    "ALUGUEL                            02.01.001 (F)      350,00(-)         1.500,00           -1.150,00            22,610 %",
    "MATERIAL                           02.01.002 (V)      615,00(-)             0,00              615,00            39,729 %",
    "SERVICOS                           02.01.003 (V)      570,00(-)             0,00              570,00            36,822 %",
    "JUROS PAGOS                        03.01.001 (V)       13,00(-)             0,00               13,00             0,840 %",
    QString(120, '-'),
    "Total da Receita      :                               505,00                                  553,00",
    "Total de Despesas     :                             1.548,00",
    QString(120, '='),
    "Resultado Liquido     :                            -1.043,00",
    QString(120, '='),
  }));
}

// Reads the printed page back and recomputes its totals from its own lines, so the check covers
// what the reader sees and not the work table. The debit case leaves the receipts at 0, which is
// where a share could divide by zero.
TEST_F(SgImpressao, SinteticoLinhasSomamOsTotaisELadoZeradoDaZero)
{
  impressao = TImpressaoSaldoGeral(conexao());
  const struct {
    const char* caso;
    int configurar;
  } casos[] = {{"geral", 2}, {"debito", 0}, {"credito", 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TDadosMemoria d;
    TSaldoGeralContas(conexao()).PGeraSintetico(filtro(c.configurar, 0, 0, false), d);
    // A new engine for each case, so the lines of the case before cannot be counted again.
    TPrintFast pagina;
    TOpcoesImpressaoSaldoGeral o = opcoes(false);
    o.MostrarTodas = true;
    imprimeEm(pagina, true, o, d);
    double receita = 0, despesa = 0, pctReceita = 0, pctDespesa = 0;
    QString totalReceita, totalDespesa, resultado;
    // Turns a printed number into a double: "1.548,00" loses its point, the comma becomes a
    // decimal point and 1548 results. The text comes in by value because remove and replace change
    // it.
    const auto numero = [](QString t) { return t.remove('.').replace(',', '.').trimmed().toDouble(); };
    // Lines are read by fixed columns: the value ends at column 60, the sign (+) or (-) follows
    // there, and the share lies in the ten columns from 70. A change of the print layout has to be
    // carried over here.
    for (const QString& l : sgtPagina(pagina)) {
      if (l.startsWith("Total da Receita")) totalReceita = l.mid(50, 10);
      else if (l.startsWith("Total de Despesas")) totalDespesa = l.mid(50, 10);
      else if (l.startsWith("Resultado Liquido")) resultado = l.mid(50, 10);
      else if (l.mid(60, 3) == "(+)") {
        receita += numero(l.mid(50, 10));
        pctReceita += numero(l.mid(70, 10));
      } else if (l.mid(60, 3) == "(-)") {
        despesa += numero(l.mid(50, 10));
        pctDespesa += numero(l.mid(70, 10));
      }
    }
    EXPECT_NEAR(numero(totalReceita), receita, 0.001);
    EXPECT_NEAR(numero(totalDespesa), despesa, 0.001);
    EXPECT_NEAR(numero(resultado), receita - despesa, 0.001);
    // Each side's shares make 100 %, a side without value 0 % (never a division by zero).
    EXPECT_NEAR(pctReceita, receita != 0 ? 100 : 0, 0.05);
    EXPECT_NEAR(pctDespesa, despesa != 0 ? 100 : 0, 0.05);
  }
}

TEST_F(SgImpressao, AnaliticoGoldenESubtotais)
{
  impressao = TImpressaoSaldoGeral(conexao());
  executar("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'ALFA LTDA')");
  executar("INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000001', 'CLIENTE UM DE NOME LONGO QUE PASSA DE QUARENTA E OITO')");
  // A customer's name is printed whole; a supplier's would be cut to 48 characters.
  TDadosMemoria d;
  // Accounts are printed in code order and the rows of each by date, which is why the materials of
  // 06/03 come before the payable of 15/03 on 0201002.
  TSaldoGeralContas(conexao()).PGeraAnalitico(filtro(2, 0, 0, false), d);
  imprime(false, opcoes(false), d);
  EXPECT_EQ(motor.HeaderData.Title1, "RELATORIO GERAL DO SALDO DE CONTAS - ANALITICO (Geral)");
  EXPECT_EQ(motor.HeaderData.Title2, "PERIODO : 01/03/2024 a 31/03/2024");
  EXPECT_EQ(motor.PageWidth, 180);
  const QString sub = QString(100, ' ') + "----------";
  // The amount is right-aligned in 12 places after the label, so it ends at column 110, right
  // under the ten dashes of the line above.
  const auto subTotal = [](const char* v) { return QString(79, ' ') + "SUB TOTAL -------> " + QString::fromLatin1(v).rightJustified(12, ' '); };
  const QString regua(180, '-');
  // The interest row of 0,00 of the payment without interest is not printed.
  EXPECT_EQ(sgtPagina(motor), (QStringList{
    "CONTA CAIXA:  01.01.001  VENDAS", "",
    "Contas a Receber  R1              VENDA                                           (C)  20/03/2024       500,00  CLIENTE UM DE NOME LONGO QUE PASSA DE QUARENTA E OITO",
    sub, subTotal("500,00"), regua,
    "CONTA CAIXA:  01.02.001  JUROS RECEBIDOS", "",
    "Juros Receber     R1              VENDA                                           (C)  20/03/2024         5,00  CLIENTE UM DE NOME LONGO QUE PASSA DE QUARENTA E OITO",
    sub, subTotal("5,00"), regua,
    "CONTA CAIXA:  02.01.001  ALUGUEL", "",
    "Caixa             CX1             LUZ                                             (D)  10/03/2024        70,00",
    "Contas a Pagar    P1              ALUGUEL                                         (D)  16/03/2024       200,00",
    "RateioCustoCH     555                                                             (D)  25/03/2024        80,00",
    sub, subTotal("350,00"), regua,
    "CONTA CAIXA:  02.01.002  MATERIAL", "",
    "Materiais         NF9                                                             (D)  06/03/2024        25,00",
    "Contas a Pagar    P1              COMPRA                                          (D)  15/03/2024       590,00  ALFA LTDA                                            0000001",
    sub, subTotal("615,00"), regua,
    "CONTA CAIXA:  02.01.003  SERVICOS", "",
    "Bancos            DOC1            TARIFA                                          (D)  12/03/2024        30,00",
    "Contas a Pagar    P1              COMPRA                                          (D)  15/03/2024       390,00  ALFA LTDA                                            0000002",
    "Contas a Pagar    P3              RATEIO SERVICO                                  (D)  18/03/2024       150,00  ALFA LTDA",
    sub, subTotal("570,00"), regua,
    "CONTA CAIXA:  03.01.001  JUROS PAGOS", "",
    "Juros Pagar       P1              COMPRA                                          (D)  15/03/2024        10,00  ALFA LTDA",
    "Juros Pagar       P3              SERVICO                                         (D)  18/03/2024         3,00",
    sub, subTotal("13,00"), QString(180, '='),
    "Total Crédito --->     505,00",
    "Total Débito  --->   1.548,00",
    "Total Geral   --->  -1.043,00",
    QString(180, '='),
  }));
  // The totals can be read from the printing object after the run; they are the sums behind the
  // closing lines of the page.
  EXPECT_DOUBLE_EQ(impressao.TotalCredito, 505);
  EXPECT_DOUBLE_EQ(impressao.TotalDebito, 1548);
}

TEST(SgOpcoesJanela, ContasDaDRE)
{
  // In a layout "$" starts an account code, and characters such as "|", "+", "-", "C" and "*" end
  // it. In the second text 0201001 stands twice and is returned once. In the fifth the factor 2
  // after "*" is taken as a code too, while a "$" followed directly by an end gives nothing.
  const struct {
    const char* layout;
    QStringList esperado;
  } casos[] = {
    {"RECEITAS $0101001+$0101002|", {"0101001", "0101002"}},
    {"|TTITULO $0201001|\nCUSTOS $0201001-$0201002C", {"0201001", "0201002"}},
    {"SEM CONTAS", {}},
    {"ULTIMA $0301001", {}},              // a code needs a terminator after it
    {"X $0101001*2|$|$$", {"0101001", "2"}},
    {"A $0101001|\r\nB $0201003+", {"0101001", "0201003"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(RlGConta::FContasDRE(QString::fromUtf8(c.layout)), c.esperado);
  }
  // The description is cut to 24 characters, here ending in the blank after "DA", and the DC
  // letter follows it.
  EXPECT_EQ(RlGConta::FTextoItemConta("0201001", "DESPESAS COM ALUGUEL DA MATRIZ", "D"),
            "02.01.001  DESPESAS COM ALUGUEL DA -(D)");
  // The way back from the list text to the stored code: the part before the blanks, without its
  // points.
  EXPECT_EQ(RlGConta::FCodigoDoItem("02.01.001  DESPESAS-(D)"), "0201001");
}

TEST(SgOpcoesJanela, OpcoesLembradasIdaEVolta)
{
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath("RlGConta.ini");
  RlGConta::TOpcoesLembradas o;
  o.chkContaFixa = true;
  o.chkImprimirTipoDespesa = true;
  o.CodEmpresa1 = "01";
  o.CodEmpresa2 = "03";
  // The numeric choice 0 and the false of SubContas further down differ from the window's defaults
  // of 2 and true, so a value that was not written or not read would show.
  o.Configurar = 0;
  o.ContaCaixa = 1;
  o.ContDRE = true;
  o.DataIni = "01/03/2024";
  o.DataFim = "31/03/2024";
  o.ImpPrevPag = 0;
  o.IncluirVdVista = true;
  o.PagEmi = 0;
  o.rgrOrdem = 1;
  o.RGTipoRel = 1;
  o.SelecionarTodos = true;
  o.SubContas = false;
  o.TContaCxa = true;
  {
    TIniArquivo ini(caminho);
    o.gravar(ini);
    // Writes the values out to the file; the reading below uses a second object on the same path
    // and so sees just what reached the disk.
    ini.UpdateFile();
  }
  TIniArquivo lido(caminho);
  EXPECT_EQ(lido.ReadString("RlGConta", "Configurar.ItemIndex"), "0");
  // One key for each remembered field. A new field has to be added to this number and to both tied
  // lists below, or its round trip goes unchecked.
  EXPECT_EQ(lido.ReadSection("RlGConta").size(), 18);
  RlGConta::TOpcoesLembradas r;
  r.ler(lido);
  EXPECT_EQ(std::tie(r.chkContaFixa, r.chkContaVariavel, r.chkImprimirTipoDespesa, r.CodEmpresa1, r.CodEmpresa2,
                     r.Configurar, r.ContaCaixa, r.ContDRE, r.DataFim, r.DataIni, r.ImpPrevPag, r.IncluirVdVista,
                     r.PagEmi, r.rgrOrdem, r.RGTipoRel, r.SelecionarTodos, r.SubContas, r.TContaCxa),
            std::tie(o.chkContaFixa, o.chkContaVariavel, o.chkImprimirTipoDespesa, o.CodEmpresa1, o.CodEmpresa2,
                     o.Configurar, o.ContaCaixa, o.ContDRE, o.DataFim, o.DataIni, o.ImpPrevPag, o.IncluirVdVista,
                     o.PagEmi, o.rgrOrdem, o.RGTipoRel, o.SelecionarTodos, o.SubContas, o.TContaCxa));
  // A missing file gives the window's defaults.
  RlGConta::TOpcoesLembradas padrao;
  // The folder is new and has no such file, so each read falls back on its default.
  padrao.ler(TIniArquivo(pasta.filePath("nenhum.ini")));
  EXPECT_EQ(padrao.Configurar, 2);
  EXPECT_EQ(padrao.PagEmi, 1);
  EXPECT_TRUE(padrao.SubContas);
}

// ------------------------------------------------------------ workbook

class SgExcel : public SgSaldoGeral {
protected:
  // Both replacements are global, and the one for the save dialog refers to a variable of the
  // finished test, so they are taken back before the next test can reach them.
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TClassGeraRelatorioExcel::setAbridor({});
    SgSaldoGeral::TearDown();
  }
  // The workbook of one export: its first sheet and its shared strings.
  void exporta(bool sintetico, const TOpcoesImpressaoSaldoGeral& o, QString& planilha, QString& textos,
               QString& nome)
  {
    // Placed beside the test's own database, in a folder where the test can write.
    const QString destino = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/saldo.xlsx");
    // Plays the save dialog: it notes the file name that was proposed, for the caller to check,
    // and answers with the fixed path.
    TExecutorModal::setArquivoSalvar([destino, &nome](const QString&, const QString& proposto) {
      nome = proposto;
      return destino;
    });
    // The finished workbook would otherwise be opened in a program of the machine; this only
    // reports that it was.
    TClassGeraRelatorioExcel::setAbridor([](const QString&) { return true; });
    TDadosMemoria d, e;
    TSaldoGeralContas g(conexao());
    if (sintetico) g.PGeraSintetico(filtro(2, 0, 0, false), d);
    else g.PGeraAnalitico(filtro(2, 0, 0, false), d);
    TExportaSaldoGeral ex(conexao());
    // Fills e, the table the workbook is made from, out of the gathered rows in d. The generator
    // is prepared from e, so this has to come first.
    ex.PMontaDadosExcel(d, e, sintetico, o);
    TClassGeraRelatorioExcel excel;
    // The time of issue is passed in as a fixed value, so the title line can be compared word for
    // word.
    TExportaSaldoGeral::PPreparaGerador(excel, e, sintetico, o,
                                        TExportaSaldoGeral::FTitulos(sintetico, o, "MATRIZ",
                                                                     QDateTime(QDate(2024, 4, 1), QTime(8, 0)),
                                                                     "CONTAS A PAGAR", "ADMIN"));
    QString arquivo;
    excel.GerarRelatorio(false, arquivo);
    // Ends this helper and not the test when the path differs, so the caller would then go on with
    // empty texts.
    ASSERT_EQ(arquivo, destino);
    // A workbook is a zip archive of XML parts, and one part is read through the unzip program.
    // Without that program on the machine the text comes back empty and the checks on it fail.
    const auto le = [&](const char* parte) {
      QProcess p;
      p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QString::fromLatin1(parte)});
      p.waitForFinished();
      return QString::fromUtf8(p.readAllStandardOutput());
    };
    planilha = le("xl/worksheets/sheet1.xml");
    // The styles are added to the texts because number formats such as the one with "(-)" are kept
    // there and not among the shared strings.
    textos = le("xl/sharedStrings.xml") + le("xl/styles.xml");
    QFile::remove(arquivo);
  }
};

TEST_F(SgExcel, SinteticoComFormulasTitulosEColunasOcultas)
{
  TOpcoesImpressaoSaldoGeral o;
  o.DataIni = "01/03/2024";
  o.DataFim = "31/03/2024";
  o.CodEmpresa1 = o.CodEmpresa2 = "01";
  o.NomeEmpresa1 = o.NomeEmpresa2 = "MATRIZ";
  QString planilha, textos, nome;
  exporta(true, o, planilha, textos, nome);
  EXPECT_TRUE(nome.contains("Relatório de Saldo de Contas - Sintético (Geral)")) << nome.toStdString();
  for (const char* t : {"Relatório de Saldo de Contas - Sintético (Geral)", "Período: 01/03/2024 a 31/03/2024",
                        "Filial: 01 - MATRIZ", "01/04/2024 08:00:00 / CONTAS A PAGAR", "Usuário: ADMIN", "Descrição",
                        "Conta Caixa", "Valor", "Percentual", "ALUGUEL"})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
  // Hidden columns: no history, origin or forecast heading.
  for (const char* t : {"Histórico", "Origem", "Previsão", "Fornecedor/Cliente", "Tipo de Despesa"})
    EXPECT_FALSE(textos.contains(QString::fromUtf8(t))) << t;
  // The "(-)" format of the values and the per-row share formulas.
  EXPECT_TRUE(textos.contains("(-)")) << textos.toStdString();
  // The six accounts with movement fill rows 10 to 15, receipts positive and expenses negative.
  // Each share divides by the sum of the values of its own sign: C10 by those from 0 up and C13 by
  // those below 0. The signs < and > appear escaped because the sheet is XML.
  EXPECT_TRUE(planilha.contains("IFERROR(C10/SUMIF(C10:C15,\"&gt;=0\",C10:C15),0)*100")) << planilha.toStdString();
  EXPECT_TRUE(planilha.contains("IFERROR(C13/SUMIF(C10:C15,\"&lt;0\",C10:C15),0)*100")) << planilha.toStdString();
  // Each share keeps its result for viewers that do not recalculate: the
  // shares of each sign add up to 100.
  for (const char* sinal : {"&gt;=0", "&lt;0"}) {
    // Finds each share formula of one sign together with its stored result, which is the captured
    // part.
    const QRegularExpression parte(QStringLiteral("<f>IFERROR\\(C\\d+/SUMIF\\(C10:C15,\"%1\",C10:C15\\),0\\)\\*100</f><v>([^<]+)</v>")
                                       .arg(QString::fromLatin1(sinal)));
    double soma = 0;
    int partes = 0;
    for (auto it = parte.globalMatch(planilha); it.hasNext(); ++partes) soma += it.next().captured(1).toDouble();
    EXPECT_GT(partes, 0) << sinal;
    EXPECT_NEAR(soma, 100.0, 0.001) << sinal;
  }
  // Expenses negated: 350,00 of rent.
  EXPECT_TRUE(planilha.contains("<v>-350</v>")) << planilha.toStdString();
}

TEST_F(SgSaldoGeral, FaixaDeFiliaisReuneCadaFilialUmaVez)
{
  // A third branch with a receivable and a cash-book entry of its own.
  for (const char* sql :
       {"INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, VALORDOCTO, CONTACXA, OBSERVACAO)"
        " VALUES ('03', 'DP', 'R3', '00000001', '2024-03-06', 80, '0101001', 'VENDA FILIAL')",
        "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
        " VALUES ('03', 'DP', 'R3', '00000001', 'R3A', '01', '2024-03-06', 80)",
        "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG, LANCAVULSO)"
        " VALUES ('C3', '03', '0201001', '2024-03-12', 'AGUA', 15, 'CX3', 'S')"})
    executar(sql);
  // The gathering of one branch range, analytic or synthetic.
  const auto gera = [&](TFiltroSaldoGeral f, const char* e1, const char* e2, bool sintetico, TDadosMemoria& d) {
    f.CodEmpresa1 = e1;
    f.CodEmpresa2 = e2;
    TSaldoGeralContas g(conexao());
    if (sintetico) g.PGeraSintetico(f, d);
    else g.PGeraAnalitico(f, d);
  };
  // Rows without the supplier and customer codes, enough to tell the documents of the branches
  // apart in this data.
  const auto analitico = [&](const TFiltroSaldoGeral& f, const char* e1, const char* e2) {
    TDadosMemoria d;
    gera(f, e1, e2, false, d);
    QStringList r;
    for (int i = 0; i < d.RecordCount(); ++i)
      r << QStringList{d.valor(i, "Origem").toString(), d.valor(i, "ContaCxa").toString(),
                       d.valor(i, "Documento").toString(), d.valor(i, "Data").toDate().toString("dd/MM"),
                       QString::number(d.valor(i, "Valor").toDouble(), 'f', 2)}
             .join('|');
    return r;
  };
  const auto somas = [&](const TFiltroSaldoGeral& f, const char* e1, const char* e2) {
    TDadosMemoria d;
    gera(f, e1, e2, true, d);
    QMap<QString, double> r;
    for (int i = 0; i < d.RecordCount(); ++i) r[d.valor(i, "ContaCxa").toString()] += d.valor(i, "Valor").toDouble();
    return r;
  };
  struct Caso {
    const char* nome;
    int configurar, pagEmi, contaCaixa;
  };
  // Not every new row counts in each case. By issue date 0101001 gets 500 + 80 = 580, while by
  // payment date the new receivable, which was never received, adds nothing. The entry of 15
  // raises 0201001 from 350 to 365 under the first case.
  for (const Caso& c : {Caso{"pagamento, entrada, geral", 2, 0, 0}, Caso{"pagamento, liquidacao", 2, 0, 1},
                        Caso{"emissao", 2, 1, 0}, Caso{"debito", 0, 0, 0}, Caso{"credito", 1, 0, 0}}) {
    SCOPED_TRACE(c.nome);
    const TFiltroSaldoGeral f = filtro(c.configurar, c.pagEmi, c.contaCaixa, false);
    // The range reads every branch in it, each once, whichever way the branch column is compared.
    QStringList umaAUma;
    QMap<QString, double> somaUmaAUma;
    // Each branch is gathered alone and the results are put together, which is what the range from
    // 01 to 03 must equal. A branch read twice or skipped in the range would make the lists
    // differ.
    for (const char* e : {"01", "02", "03"}) {
      umaAUma << analitico(f, e, e);
      const QMap<QString, double> s = somas(f, e, e);
      for (auto it = s.cbegin(); it != s.cend(); ++it) somaUmaAUma[it.key()] += it.value();
    }
    QStringList faixa = analitico(f, "01", "03");
    // Both lists are sorted because the range mixes the branches in its own order, while the
    // single readings come branch after branch.
    umaAUma.sort();
    faixa.sort();
    EXPECT_EQ(faixa, umaAUma);
    // Shows that the branch really changes the result in this case; with equal results the
    // comparison above would prove little.
    EXPECT_NE(analitico(f, "03", "03"), analitico(f, "01", "01"));
    const QMap<QString, double> somaFaixa = somas(f, "01", "03");
    // The accounts must agree before the values are compared, since value() would give 0 for a
    // missing one and hide the difference.
    ASSERT_EQ(somaFaixa.keys(), somaUmaAUma.keys());
    for (const QString& conta : somaFaixa.keys()) {
      SCOPED_TRACE(conta.toStdString());
      // The same amounts are added in another order, so the doubles may differ in their last
      // digits.
      EXPECT_NEAR(somaFaixa.value(conta), somaUmaAUma.value(conta), 1e-9);
    }
  }
}

TEST_F(SgSaldoGeral, LeituraAdianteIgualALeituraNaPropriaConexao)
{
  // The later sources are read ahead on a second attachment; inside a
  // transaction everything is read on the connection itself. Both give the
  // same rows, in the same order, under every option and in both forms.
  // Every case but the analytic credit one.
  for (const TSgtCaso& k : std::span(sgtCasos, std::size(sgtCasos) - 1)) {
    SCOPED_TRACE(k.nome);
    // One whole run with its own gathering object. The number of progress steps goes in front of
    // the rows, so both ways of reading must also advance the bar equally often.
    const auto gera = [&] {
      TSaldoGeralContas g(conexao());
      TDadosMemoria d;
      int passos = 0;
      g.PAvancaBarra = [&] { ++passos; };
      const TFiltroSaldoGeral f = filtro(k.configurar, k.pagEmi, k.contaCaixa, k.vdVista);
      if (k.analitico) g.PGeraAnalitico(f, d);
      else g.PGeraSintetico(f, d);
      return QStringList{QString::number(passos)} + sgtLinhas(d);
    };
    // Runs the lambda once each way and returns both results for comparison.
    const auto [adiante, propria] = pgAdianteEPropria(conexao(), gera);
    EXPECT_EQ(adiante, propria);
    // The first entry is the step count, so more than 3 means at least three rows. Two empty
    // results would otherwise pass as equal.
    EXPECT_GT(adiante.size(), 3);
  }
}

TEST_F(SgSaldoGeral, PlanoInteiroMarcadoIgualALista)
{
  // With every account of the chart checked the sources joined to the chart
  // carry no list of accounts; an unchecked account without movement added
  // to the chart brings the list back. Both give the same rows, in the same
  // order, under every option and in both forms.
  QStringList plano;
  {
    // The chart is read before the extra account is inserted, so that account never gets into the
    // selection.
    TConsulta q(conexao());
    q.setSQL("SELECT CONTACX FROM PCONTAS ORDER BY CONTACX");
    for (q.Open(); !q.Eof(); q.Next()) plano << q.Fields(0).AsString().trimmed();
  }
  // The eight accounts of the fixture, 0201099 among them, which the usual set leaves out.
  ASSERT_EQ(plano.size(), 8);
  const auto& casos = sgtCasos;
  const auto gera = [&](const TSgtCaso& k) {
    TSaldoGeralContas g(conexao());
    TDadosMemoria d;
    TFiltroSaldoGeral f = filtro(k.configurar, k.pagEmi, k.contaCaixa, k.vdVista);
    f.Contas = plano;
    if (k.analitico) g.PGeraAnalitico(f, d);
    else g.PGeraSintetico(f, d);
    return sgtLinhas(d);
  };
  QList<QStringList> inteiro;
  // All cases run before the insert below: from then on the selection no longer covers the whole
  // chart, and the results could not be taken the first way any more.
  for (const TSgtCaso& k : casos) inteiro << gera(k);
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0909090', 'NAO MARCADA', 'D', 'V')");
  for (int i = 0; i < int(std::size(casos)); ++i) {
    SCOPED_TRACE(casos[i].nome);
    // The added account is not selected and has no movement, so it must change neither the rows
    // nor their order, only how the selection is passed to the database.
    EXPECT_EQ(gera(casos[i]), inteiro[i]);
    EXPECT_GE(inteiro[i].size(), 3);
  }
  // The account left out of the fixture's usual set is among the rows now.
  EXPECT_TRUE(inteiro[7].join('\n').contains("|0201099|OUTRAS|D|"));
  // Case 2 is the synthetic form by issue date, where the 300 of P3 counts on the document's own
  // account. Case 7 is an analytic one and must have a row of that account too.
  EXPECT_TRUE(inteiro[2].join('\n').contains("|0201099|OUTRAS||300|"));
}

TEST_F(SgSaldoGeral, EmissaoSinteticoSomaOMesmoQueAsLinhasAnaliticas)
{
  // By issue date the synthetic form has the documents without shares summed
  // by the database and the split ones read movement by movement; each
  // account's total is still the sum of its analytic rows. An entry movement
  // with discount and interest, and a split document whose one share is of
  // 0,00 (its shares give 0,00, its own account nothing), are among them.
  for (const char* sql : {
         "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
         " HISTORICO) VALUES ('2024-04-30', '01', 'DP', 'P5', '000001', 120, '2024-03-09', '0201002', 'FRETE')",
         "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV,"
         " VALORDESC, JUROSMULTA) VALUES ('01', 'DP', 'P5', '000001', 'P5A', '1', '2024-03-09', 120, 2, 4)",
         "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
         " HISTORICO) VALUES ('2024-04-30', '01', 'DP', 'P6', '000001', 90, '2024-03-10', '0201003', 'REPARO')",
         "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
         " VALUES ('01', 'DP', 'P6', '000001', 'P6A', '1', '2024-03-10', 90)",
         "INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO,"
         " CONTACX, VALOR, SEQUENCIA) VALUES ('01', 'P6', 'DP', '000001', 'P', '0000001', '0201001', 0, '1')",
       })
    executar(sql);
  // Runs with both account kinds and with debit alone, the two configurations that take in the
  // payables added above.
  for (const int configurar : {2, 0}) {
    SCOPED_TRACE(configurar);
    const TFiltroSaldoGeral f = filtro(configurar, 1, 0, false);
    TSaldoGeralContas g(conexao());
    TDadosMemoria d;
    g.PGeraAnalitico(f, d);
    QMap<QString, double> porConta;
    for (int i = 0; i < d.RecordCount(); ++i)
      porConta[d.valor(i, "ContaCxa").toString()] += d.valor(i, "Valor").toDouble();
    QStringList somas;
    for (const QString& c : sgtContas) somas << c + "=" + QString::number(porConta.value(c), 'f', 2);
    // The totals built by the database must equal the sums of the analytic rows, which are added
    // up here one by one.
    EXPECT_EQ(sintetico(f), somas);
  }
  // P5 counts 120 less the discount of 2 and the interest of 4, so 0201002 goes from 625 to 739,
  // and its interest takes 0301001 from 13 to 17. P6 has a share of 0,00 on 0201001, so neither
  // that account nor its own 0201003 gains from its 90.
  EXPECT_EQ(sintetico(filtro(2, 1, 0, false)), porConta({500, 0, 0, 350, 739, 730, 17}));
}
