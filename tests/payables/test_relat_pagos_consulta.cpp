// The paid payables report's statement on a small set of payments: which
// rows each filter keeps (after the row rules), the values of a reversal,
// the cheques branch, and values never pasted into the text.
#include "UApoioRelatPagos.h"
#include "core/bd/UConsulta.h"
#include "payables/queries/UConsultaRelatPagos.h"
#include <functional>

namespace {

// Pairs a label with a change to the base filter and the rows that must remain. The lists are
// compared whole, so a case checks the order of the rows as well as which ones survive.
struct TRpCaso {
  const char* nome;
  std::function<void(TFiltroRelatPagos&)> ajusta;
  QStringList esperadas;  // "TIPODOCTO CODDOCTO TIPOMOV value", in the query's order
};

// Spans both branches and sets nothing else, so a case's result comes down to the fields its
// lambda changes.
TFiltroRelatPagos rpFiltroBase()
{
  TFiltroRelatPagos f;
  f.CodEmpresaIni = "01";
  f.CodEmpresaFim = "02";
  return f;
}

} // namespace

class RpConsulta : public RpBaseRelatPagos {
protected:
  // Filtering takes two steps: PAbre runs the statement, then FLinhaConta drops rows while the
  // cursor walks, so the list holds what passes both. Texts are trimmed; a cheque has a blank
  // TIPOMOV, hence the two spaces in "CH 123/000777  70".
  QStringList linhas(const TFiltroRelatPagos& f)
  {
    TConsulta q(conexao());
    TConsultaRelatPagos::PAbre(q, f);
    QStringList r;
    for (; !q.Eof(); q.Next())
      if (TConsultaRelatPagos::FLinhaConta(q, f))
        r << QStringLiteral("%1 %2 %3 %4")
               .arg(q.FieldByName("TIPODOCTO").AsString().trimmed(), q.FieldByName("CODDOCTO").AsString().trimmed(),
                    q.FieldByName("TIPOMOV").AsString().trimmed())
               .arg(TConsultaRelatPagos::FValor(q));
    return r;
  }
};

TEST_F(RpConsulta, CadaFiltroGuardaAsLinhasDoCaso)
{
  // In payment date order: 10/03, 12/03, 15/03 and 05/04/2024. The NF4 pair of 20/03 and 21/03 is
  // absent because the base filter leaves reversals off.
  const QStringList todas = {"DP NF1 4 100", "NF NF2 5 80", "NF NF2 4 120", "DP NF3 4 300"};
  const TRpCaso casos[] = {
    {"nenhum filtro: liquidações de todas as filiais, estornos fora", [](TFiltroRelatPagos&) {}, todas},
    {"com estornos: o estornado e o estorno, este negativo",
     [](TFiltroRelatPagos& f) { f.ConsideraEstornos = true; },
     {"DP NF1 4 100", "NF NF2 5 80", "NF NF2 4 120", "DP NF4 4 50", "DP NF4 8 -50", "DP NF3 4 300"}},
    {"período de março", [](TFiltroRelatPagos& f) { f.DataIni = {2024, 3, 1}; f.DataFim = {2024, 3, 31}; },
     {"DP NF1 4 100", "NF NF2 5 80", "NF NF2 4 120"}},
    {"fornecedor", [](TFiltroRelatPagos& f) { f.CodFornec = "000002"; }, {"NF NF2 5 80", "NF NF2 4 120"}},
    {"filial 02 só", [](TFiltroRelatPagos& f) { f.CodEmpresaIni = f.CodEmpresaFim = "02"; }, {"DP NF3 4 300"}},
    {"tipo de documento marcado", [](TFiltroRelatPagos& f) { f.TiposDocto = {"NF"}; }, {"NF NF2 5 80", "NF NF2 4 120"}},
    {"dois tipos marcados", [](TFiltroRelatPagos& f) { f.TiposDocto = {"NF", "DP"}; }, todas},
    {"tipo de fornecedor", [](TFiltroRelatPagos& f) { f.CodTipoFor = "001"; }, {"DP NF1 4 100", "DP NF3 4 300"}},
    {"forma de pagamento", [](TFiltroRelatPagos& f) { f.CodForma = "02"; }, {"NF NF2 5 80", "NF NF2 4 120"}},
    {"banco", [](TFiltroRelatPagos& f) { f.CodBanco = "0001"; }, {"NF NF2 5 80", "NF NF2 4 120"}},
    {"moeda", [](TFiltroRelatPagos& f) { f.CodMoeda = "02"; }, {}},
    {"conta caixa do documento", [](TFiltroRelatPagos& f) { f.ContaCxIni = f.ContaCxFim = "1010002"; },
     {"NF NF2 5 80", "NF NF2 4 120"}},
    {"conta caixa da liquidação", [](TFiltroRelatPagos& f) {
       f.ContaCxIni = f.ContaCxFim = "1010002";
       // Same account as the case before, different outcome: with this flag the account is matched
       // against the settlement instead of the document, so 1010002 gives NF1 rather than the two
       // NF2 payments.
       f.ContaCaixaLiquidacao = true;
     },
     {"DP NF1 4 100"}},
    {"só a conta inicial: até 9999999", [](TFiltroRelatPagos& f) { f.ContaCxIni = "1010001"; }, todas},
    {"centro de custo do documento ou do rateio, uma vez cada",
     [](TFiltroRelatPagos& f) { f.CentroCusto = "ADM"; }, {"DP NF1 4 100"}},
    {"centro de custo só do rateio", [](TFiltroRelatPagos& f) { f.CentroCusto = "VEN"; },
     {"DP NF1 4 100", "NF NF2 5 80", "NF NF2 4 120"}},
    {"número do documento", [](TFiltroRelatPagos& f) { f.NumDoc = "NF2"; }, {"NF NF2 5 80", "NF NF2 4 120"}},
    {"número do documento de pagamento", [](TFiltroRelatPagos& f) { f.NumDocPgto = "CH000124"; }, {"NF NF2 4 120"}},
    {"emissão de fevereiro", [](TFiltroRelatPagos& f) { f.EmissaoIni = {2024, 2, 1}; f.EmissaoFim = {2024, 2, 29}; },
     {"DP NF3 4 300"}},
    {"vencimento do movimento", [](TFiltroRelatPagos& f) { f.VencIni = {2024, 3, 15}; f.VencFim = {2024, 3, 31}; },
     {"NF NF2 5 80", "NF NF2 4 120"}},
    {"cheques: os lançados, uma vez, não os já pagos, com filtros que não os restringem", [](TFiltroRelatPagos& f) {
       f.IncluiCheques = true;
       f.CodFornec = "000002";
       // The cheque's movement date, 18/03/2024, falls inside this period, and the cheque also
       // stays under supplier 000002. It is listed after the payments.
       f.DataIni = {2024, 3, 1};
       f.DataFim = {2024, 3, 31};
     },
     {"NF NF2 5 80", "NF NF2 4 120", "CH 123/000777  70"}},
    {"cheques por número de 15 caracteres", [](TFiltroRelatPagos& f) {
       f.IncluiCheques = true;
       // Nothing matches, so the list is empty, but the statement still has to run with a number
       // this long while cheques are included.
       f.NumDoc = "123456789012345";
     },
     {}},
    {"cheques pelo número", [](TFiltroRelatPagos& f) {
       f.IncluiCheques = true;
       // The search takes the cheque's own number, although the row shows it within CODDOCTO as
       // 123/000777.
       f.NumDoc = "000777";
     },
     {"CH 123/000777  70"}},
    {"ordem por fornecedor: nome, código, dia, mês, ano", [](TFiltroRelatPagos& f) {
       // The day is compared before the month, so within ALFA the payment of 05/04 comes ahead of
       // the one of 10/03 (5 before 10) and NF3 leads NF1.
       f.Totalizacao = TConsultaRelatPagos::kTotFornecedor;
     },
     {"DP NF3 4 300", "DP NF1 4 100", "NF NF2 5 80", "NF NF2 4 120"}},
  };
  for (const TRpCaso& c : casos) {
    // A fresh copy for each case, otherwise one lambda's changes would leak into the next case.
    TFiltroRelatPagos f = rpFiltroBase();
    c.ajusta(f);
    EXPECT_EQ(linhas(f), c.esperadas) << c.nome;
  }
}

TEST_F(RpConsulta, ChequeTemAsColunasDoRamoDeCheques)
{
  TFiltroRelatPagos f = rpFiltroBase();
  f.IncluiCheques = true;
  f.NumDoc = "000777";
  TConsulta q(conexao());
  TConsultaRelatPagos::PAbre(q, f);
  // Stops the test on any other count, because the field reads below need the cheque as the
  // current row.
  ASSERT_EQ(q.RecordCount(), 1);
  // Payments and cheques come out of one query, so a cheque row must offer the declared columns
  // under the same names and in the same order.
  EXPECT_EQ(q.nomesCampos(), TConsultaRelatPagos::FColunas());
  const auto t = [&](const char* c) { return q.FieldByName(c).AsString().trimmed(); };
  EXPECT_EQ(t("DESCFORMA"), "PRE-DATADOS EMIT.");
  EXPECT_EQ(t("CODFORMAPGTO"), "");
  EXPECT_EQ(t("TIPO"), "CHQPRE");
  EXPECT_EQ(t("NUMDOCPGTO"), "000777");
  EXPECT_EQ(t("OBSERVACAO"), "CHEQUE 000777");
  EXPECT_EQ(t("NOMEAGEN"), "CENTRO");
  EXPECT_EQ(q.FieldByName("DT_MOVIMENTO").AsDateTime().date(), QDate(2024, 3, 18));
  // DIA is not the day of DT_MOVIMENTO for this cheque: the date expected above is the 18th, while
  // DIA is 8. Neither column can stand in for the other.
  EXPECT_EQ(q.FieldByName("DIA").AsInteger(), 8);
}

TEST_F(RpConsulta, ValoresDigitadosNuncaEntramNoTexto)
{
  TFiltroRelatPagos f = rpFiltroBase();
  f.CodFornec = "0'--X";
  f.NumDoc = "X' OR '1'='1";
  f.NumDocPgto = "Y'--";
  f.CentroCusto = "Z'Z";
  f.TiposDocto = {"Q'"};
  f.CodMoeda = "M'";
  f.ContaCxIni = "1'";
  f.IncluiCheques = true;
  // Each value above carries a quote, which makes it easy to spot in the text. Cheques are
  // switched on so that their part of the statement is covered too.
  const QString sql = TConsultaRelatPagos::FSql(f);
  for (const QString& v : {f.CodFornec, f.NumDoc, f.NumDocPgto, f.CentroCusto, f.TiposDocto[0], f.CodMoeda, f.ContaCxIni})
    EXPECT_FALSE(sql.contains(v)) << qPrintable(v);
  // Runs the same filter: the statement must still open with these values and match no row. A
  // quote that ended a literal early would break the query or change what it selects.
  EXPECT_TRUE(linhas(f).isEmpty());
}
