// The cash-flow rules on a real database: the month's day table and its
// calendar grid (month lengths, first weekday, a second currency, issued
// cheques of branch "ZZ", situations), the cell and total texts, a day's four
// totals netting to its cell, the day lists with documents whose customer or
// supplier is gone; the daily flow by cash account (golden body, subtotals
// and final balance summed back from the lines); the payment forecasts
// (month ends, refusals, one transaction per write, a race on one key).
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexao.h"
#include "core/controles/UExecutorModal.h"
#include "payables/cashflow/UCadPrevPagDados.h"
#include "payables/cashflow/UFluCxDiaDados.h"
#include "payables/cashflow/UFluxoCaixaDados.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDialog>
#include <QRegularExpression>
#include <QThread>
#include <thread>
#include <memory>

// Seeds branches, currencies, quotations, one customer and one supplier by plain SQL, then runs
// the cash-flow classes over those rows and compares their numbers and texts with expected ones.
// rec, pag and cheque each write one row, marco combines them into a shared March 2024, and filtro
// gives the selection that goes with it. The quotations of currency 02 (5 from 1 March, 5.5 from
// 15 March) stand behind the converted figures, so changing one moves expectations in several
// tests. FcPrevisao extends the fixture with a second connection: forecasts are written through
// that one and read back through conexao().
class FcTeste : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    // VLMOEDA holds a quotation only for the date it changes, so a due date takes the latest one
    // on or before it: 5 March uses 5, 20 March uses 5.5. CLIENTE and FORNECE get a single row
    // each, which is what makes the codes 00000099 and 000099 used further down point to nobody.
    for (const char* sql : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'FILIAL UM') matching (CODEMPRESA)",
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL TRES') matching (CODEMPRESA)",
           "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('01', 'REAL', 'R$', 'M') "
           "matching (CODMOEDA)",
           "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('02', 'DOLAR', 'US$', 'M') "
           "matching (CODMOEDA)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-01-01', 4)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-01', 5)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-15', 5.5)",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000001', 'CLIENTE UM')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'FORNECEDOR UM')",
         })
      executar(QString::fromUtf8(sql));
  }

  // Writes one receivable due on venc; the issue date is fixed, so only the due date places it in
  // a day. Its open amount is valor less desc, pago and devol: 100 - 10 - 5 - 5 gives the 80
  // expected for R1. A null conta is stored as SQL NULL, not as an empty code.
  void rec(const char* emp, const char* tipo, const char* cod, const char* cli, const char* venc, const char* moeda,
           double valor, double desc, double pago, double devol, const char* sit, const char* conta = nullptr)
  {
    // Each arg call fills the lowest marker still left, so the calls must follow the column order.
    // A double goes in with six significant digits by default: 2093.59 is kept whole, while a
    // longer amount would be rounded before it reached the table.
    executar(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO,"
                            " CODMOEDA, VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, CONTACXA) VALUES"
                            " ('%1', '%2', '%3', '%4', '2024-01-02', '%5', '%6', %7, %8, %9, %10, '%11', %12)")
               .arg(QString::fromLatin1(emp), QString::fromLatin1(tipo), QString::fromLatin1(cod), QString::fromLatin1(cli),
                    QString::fromLatin1(venc), QString::fromLatin1(moeda))
               .arg(valor)
               .arg(desc)
               .arg(pago)
               .arg(devol)
               .arg(QString::fromLatin1(sit), conta ? QStringLiteral("'%1'").arg(QString::fromLatin1(conta)) : QStringLiteral("NULL")));
  }
  // juros < 0: no interest column at all (null).
  void pag(const char* emp, const char* tipo, const char* cod, const char* forn, const char* venc, const char* moeda,
           double valor, double desc, double pago, double juros, const char* sit, const char* conta = nullptr)
  {
    // Interest and cash account are passed as ready-made text because NULL has to stand without
    // quotes. The monthly flow adds interest to the amount due: P2 is 4 + 1 = 5 in currency 02.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_EMISSAO, DT_VENCIMENTO,"
                            " CODMOEDA, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, SITUACAO, CONTACXA) VALUES"
                            " ('%1', '%2', '%3', '%4', '2024-01-02', '%5', '%6', %7, %8, %9, %10, '%11', %12)")
               .arg(QString::fromLatin1(emp), QString::fromLatin1(tipo), QString::fromLatin1(cod), QString::fromLatin1(forn),
                    QString::fromLatin1(venc), QString::fromLatin1(moeda))
               .arg(valor)
               .arg(desc)
               .arg(pago)
               .arg(juros < 0 ? QStringLiteral("NULL") : QString::number(juros))
               .arg(QString::fromLatin1(sit), conta ? QStringLiteral("'%1'").arg(QString::fromLatin1(conta)) : QStringLiteral("NULL")));
  }
  // One routine serves both cheque tables, PRETERC and PREDATA, as they share these columns. The
  // entry date, not the issue date, decides the day of the cheque. A null lancado becomes SQL
  // NULL, which must count the same as 'N'.
  void cheque(const char* tabela, const char* emp, const char* num, const char* entrada, double valor, const char* lancado)
  {
    executar(QStringLiteral("INSERT INTO %1 (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA,"
                            " VLRCHEQUE, LANCADO) VALUES ('%2', '0001', '00001', '123', '%3', '2024-01-02', '%4', %5, %6)")
               .arg(QString::fromLatin1(tabela), QString::fromLatin1(emp), QString::fromLatin1(num), QString::fromLatin1(entrada))
               .arg(valor)
               .arg(lancado ? QStringLiteral("'%1'").arg(QString::fromLatin1(lancado)) : QStringLiteral("NULL")));
  }

  // March 2024, branches 01 to 02: day 5 nets 105, day 20 12,50, day 31
  // -1000 in currency 01.
  void marco()
  {
    // Day 5 in currency 01: R1 gives 80 and R2 gives 10 x 5 = 50, P1 takes 30, the PRETERC cheque
    // adds 20 and the PREDATA cheque of ZZ takes 15, so 80 + 50 - 30 + 20 - 15 = 105. The rows of
    // 999 must all be left out; a wrong filter shows up as an error of about that size.
    rec("01", "DP", "R1", "00000001", "2024-03-05", "01", 100, 10, 5, 5, "1");
    rec("01", "DP", "R2", "00000001", "2024-03-05", "02", 10, 0, 0, 0, "3");
    // Situation 5 counts for a receivable here, while P3 with the same situation is left out on
    // the payable side. Day 20 is then 40 - (4 + 1) x 5.5 = 12.50.
    rec("02", "NF", "R3", "00000099", "2024-03-20", "01", 40, 0, 0, 0, "5");   // customer gone
    rec("01", "DP", "R4", "00000001", "2024-03-05", "01", 999, 0, 0, 0, "2");  // settled
    rec("03", "DP", "R5", "00000001", "2024-03-05", "01", 999, 0, 0, 0, "1");  // other branch
    pag("01", "DP", "P1", "000001", "2024-03-05", "01", 30, 0, 0, -1, "1");    // interest null
    pag("01", "DP", "P2", "000001", "2024-03-20", "02", 4, 0, 0, 1, "3");
    pag("01", "DP", "P3", "000001", "2024-03-05", "01", 999, 0, 0, 0, "5");    // situation 5
    pag("01", "NF", "P4", "000099", "2024-03-31", "01", 1000, 0, 0, 0, "1");   // supplier gone
    cheque("PRETERC", "01", "1", "2024-03-05", 20, "N");
    cheque("PRETERC", "01", "2", "2024-03-05", 999, "S");
    // Branch ZZ lies outside the range 01 to 02 and is still expected in the result, while branch
    // 05 is not. The null LANCADO must pass as not yet posted.
    cheque("PREDATA", "ZZ", "3", "2024-03-05", 15, nullptr);
    cheque("PREDATA", "05", "4", "2024-03-05", 999, nullptr);
    cheque("PREDATA", "01", "5", "2024-03-05", 999, "S");
  }

  // PreRec and PreData keep their defaults; the tests that use the filter unchanged expect both
  // kinds of cheque to be counted.
  static TFiltroFluxoCaixa filtro(int mes, int ano, const char* moeda = "01")
  {
    TFiltroFluxoCaixa f;
    f.CodEmpresa1 = QStringLiteral("01");
    f.CodEmpresa2 = QStringLiteral("02");
    f.CodMoeda = QString::fromLatin1(moeda);
    f.Mes = mes;
    f.Ano = ano;
    return f;
  }
};

namespace {
// The cells of a grid as "row,column=day" for the days shown.
QString fcPosicoes(const QVector<QStringList>& g)
{
  // Condenses a grid to the number of days shown plus its first and last cell, which is enough to
  // fix the month's length and starting weekday. Column 0 is Sunday: 1 March 2024, a Friday, gives
  // "0,5=1". The grid must show at least one day, since first() and last() need an element.
  QStringList r;
  for (int l = 0; l < g.size(); ++l)
    for (int c = 0; c < 7; ++c)
      if (!g[l][c].isEmpty()) r << QStringLiteral("%1,%2=%3").arg(l).arg(c).arg(TFluxoCaixaDados::FDiaDaCelula(g[l][c]));
  return QStringLiteral("%1 %2 %3").arg(r.size()).arg(r.first(), r.last());
}

} // namespace

TEST_F(FcTeste, CalendarioDoMesComoTabela)
{
  marco();
  // Puts a movement on the leap day itself, so the 29th has to be summed and not merely drawn in
  // the grid.
  rec("01", "DP", "F1", "00000001", "2024-02-29", "01", 7, 0, 0, 0, "1");
  // Only days with movement are listed; the others must be zero. In currency 02 the documents of
  // day 5 are divided by 5 (80 / 5 = 16, 30 / 5 = 6) and R2 keeps its 10, but the cheques enter as
  // 20 and 15 without conversion, giving 25.
  const struct {
    const char* caso;
    int mes, ano;
    const char* moeda;
    bool preRec, preData;
    const char* posicoes;  // days, first and last cell
    QList<QPair<int, double>> dias;  // days with movement
  } casos[] = {
    {"31 dias a partir de um sábado", 3, 2025, "01", true, true, "31 0,6=1 5,1=31", {}},
    {"fevereiro bissexto", 2, 2024, "01", true, true, "29 0,4=1 4,4=29", {{29, 7}}},
    {"fevereiro comum", 2, 2023, "01", true, true, "28 0,3=1 4,2=28", {}},
    {"fevereiro de 2100", 2, 2100, "01", true, true, "28 0,1=1 4,0=28", {}},
    {"março com tudo", 3, 2024, "01", true, true, "31 0,5=1 5,0=31", {{5, 105}, {20, 12.5}, {31, -1000}}},
    {"sem cheques", 3, 2024, "01", false, false, "31 0,5=1 5,0=31", {{5, 100}, {20, 12.5}, {31, -1000}}},
    {"em outra moeda", 3, 2024, "02", true, true, "31 0,5=1 5,0=31",
     {{5, 16 + 10 - 6 + 20 - 15}, {20, 40 / 5.5 - 5}, {31, -1000 / 5.5}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TFiltroFluxoCaixa f = filtro(c.mes, c.ano, c.moeda);
    f.PreRec = c.preRec;
    f.PreData = c.preData;
    TFluxoCaixaDados d(conexao(), f.CodMoeda);
    const QVector<double> dias = d.FCalculaMes(f);
    // A wrong size has to stop the test here, because the expected vector is sized from the result
    // and then indexed by day.
    ASSERT_EQ(dias.size(), TFluxoCaixaDados::FDiasDoMes(c.mes, c.ano));
    QVector<double> esperado(dias.size(), 0.0);
    // Days count from 1 and the vector from 0, so day 31 is element 30.
    for (const auto& p : c.dias) esperado[p.first - 1] = p.second;
    for (int i = 0; i < dias.size(); ++i) EXPECT_NEAR(dias[i], esperado[i], 1e-9) << "dia " << i + 1;
    EXPECT_EQ(fcPosicoes(TFluxoCaixaDados::FGrade(c.mes, c.ano, dias)), QString::fromUtf8(c.posicoes));
  }
  // "29.02.2100" is no date, and neither is month 13.
  EXPECT_EQ(TFluxoCaixaDados::FDiasDoMes(2, 2000), 29);
  // An invalid month yields zero days rather than an error.
  EXPECT_EQ(TFluxoCaixaDados::FDiasDoMes(13, 2024), 0);
}

TEST_F(FcTeste, TextosDasCelulasEDoTotal)
{
  // A cell is the two-digit day followed by the amount right-aligned in 12 columns, 14 in all.
  // FDiaDaCelula reads the day back from that text, so the leading digits are part of the contract
  // between the two.
  EXPECT_EQ(TFluxoCaixaDados::FTextoCelula(5, 1234.56), QStringLiteral("05    1.234,56"));
  EXPECT_EQ(TFluxoCaixaDados::FTextoCelula(12, 0), QStringLiteral("12        0,00"));
  EXPECT_EQ(TFluxoCaixaDados::FTextoCelula(1, -1000), QStringLiteral("01   -1.000,00"));
  // The total, unlike a cell, carries no thousands separator.
  EXPECT_EQ(TFluxoCaixaDados::FTextoTotal(1234.56), QStringLiteral("1234,56"));
  EXPECT_EQ(TFluxoCaixaDados::FDiaDaCelula(QStringLiteral("05    1.234,56")), 5);
  // A weekday heading or an empty cell gives 0, which can't be confused with a real day.
  EXPECT_EQ(TFluxoCaixaDados::FDiaDaCelula(QStringLiteral("Domingo")), 0);
  EXPECT_EQ(TFluxoCaixaDados::FDiaDaCelula(QString()), 0);
}

// Each day's totals net to its cell, in both currencies; each quotation is
// read once per run.
TEST_F(FcTeste, TotaisDoDiaFechamComACelula)
{
  marco();
  // The number paired with each currency is the expected count of quotation readings. In 01 only
  // documents in 02 need converting, on the 5th and 20th; in 02 the documents in 01 need it too,
  // which adds the 31st.
  for (const auto& [moeda, leituras] : {std::pair{"01", 2}, std::pair{"02", 3}}) {
    SCOPED_TRACE(moeda);
    const TFiltroFluxoCaixa f = filtro(3, 2024, moeda);
    // The same object must serve the month and all the day totals: the count is checked after both
    // passes, so the second one has to find its quotations already read.
    TFluxoCaixaDados d(conexao(), f.CodMoeda);
    const QVector<double> dias = d.FCalculaMes(f);
    for (int dia = 1; dia <= dias.size(); ++dia)
      EXPECT_NEAR(d.FTotaisDia(f, QDate(2024, 3, dia)).liquido(), dias[dia - 1], 1e-9) << "dia " << dia;
    // Quotations of 02 on the 5th and the 20th (and the 31st, to convert into 02).
    EXPECT_EQ(d.leituras(), leituras);
  }
  const TFiltroFluxoCaixa f = filtro(3, 2024);
  TFluxoCaixaDados d(conexao(), f.CodMoeda);
  const TTotaisDiaFluxo t = d.FTotaisDia(f, QDate(2024, 3, 5));
  // The four parts of day 5 are positive amounts and the sign comes in only with liquido(): 130 -
  // 30 + 20 - 15 = 105. R2 enters Rec already converted, as 50.
  EXPECT_NEAR(*t.Rec, 130, 1e-9);
  EXPECT_NEAR(*t.Pag, 30, 1e-9);
  EXPECT_NEAR(*t.PreRec, 20, 1e-9);
  EXPECT_NEAR(*t.PreData, 15, 1e-9);
  // A day without anything has no totals.
  const TTotaisDiaFluxo vazio = d.FTotaisDia(f, QDate(2024, 3, 6));
  // The totals are left unset, not zero, so a caller must test them before dereferencing.
  EXPECT_FALSE(vazio.Rec || vazio.Pag || vazio.PreRec || vazio.PreData);
}

TEST_F(FcTeste, ListasDoDiaComPessoaAusente)
{
  marco();
  const TFiltroFluxoCaixa f = filtro(3, 2024);
  TFluxoCaixaDados d(conexao(), f.CodMoeda);
  const auto junta = [](const QList<QStringList>& l) {
    QStringList r;
    for (const QStringList& x : l) r << x.join(QLatin1Char('|'));
    return r;
  };
  // The name between the bars is empty, yet the document is listed. Dropping it would leave the
  // day's list short of the 40,00 that its total contains.
  EXPECT_EQ(junta(d.FListaRec(f, QDate(2024, 3, 20))), QStringList{"02|R3||40,00|02/01/2024|20/03/2024"});
  EXPECT_EQ(junta(d.FListaPag(f, QDate(2024, 3, 31))), QStringList{"01|P4||1.000,00|02/01/2024|31/03/2024"});
  // Amounts in the lists are net and in the filter's currency: R1 shows 80,00 rather than its face
  // value of 100, and R2 shows 50,00 for 10 at a quotation of 5.
  EXPECT_EQ(junta(d.FListaRec(f, QDate(2024, 3, 5))),
            (QStringList{"01|R1|CLIENTE UM|80,00|02/01/2024|05/03/2024", "01|R2|CLIENTE UM|50,00|02/01/2024|05/03/2024"}));
  EXPECT_EQ(junta(d.FListaPag(f, QDate(2024, 3, 5))), QStringList{"01|P1|FORNECEDOR UM|30,00|02/01/2024|05/03/2024"});
  EXPECT_EQ(junta(d.FListaPreRec(f, QDate(2024, 3, 5))),
            QStringList{"01|0001|00001|123|1|20,00|02/01/2024|05/03/2024"});
  EXPECT_EQ(junta(d.FListaPreData(f, QDate(2024, 3, 5))),
            QStringList{"ZZ|0001|00001|123|3|15,00|02/01/2024|05/03/2024"});
}

// ------------------------------------------------------------ daily flow

namespace {
// Builds a body line by its column widths: 12 + 1 + 35 + 4 + 14 = 66, so the amount field starts
// at column 52. The description is cut at 35, which matters for the 37-character text for a
// missing account; without the cut the amounts would shift right.
QString fcLinha(const char* conta, const char* descricao, const char* valor)
{
  return QString::fromLatin1(conta).leftJustified(12, ' ') + QLatin1Char(' ') +
         QString::fromLatin1(descricao).leftJustified(35, ' ', true) + QString(4, ' ') +
         QString::fromLatin1(valor).rightJustified(14, ' ');
}
} // namespace

TEST_F(FcTeste, FluxoDiarioPaginaDeReferencia)
{
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('1010001', 'RECEITAS')");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('2020002', '')");
  // These two documents cancel on the same day and account, and the line must still appear, with
  // ",00". The payable has situation 5, which this report counts although the monthly flow
  // doesn't.
  rec("01", "DP", "A", "00000001", "2024-03-05", "01", 100, 0, 0, 0, "1", "1010001");
  pag("01", "DP", "A", "000001", "2024-03-05", "01", 100, 0, 0, 7, "5", "1010001");  // interest ignored
  rec("01", "DP", "B", "00000001", "2024-03-06", "01", 0.5, 0, 0, 0, "3", "1010001");
  // An empty currency code is taken at face value, and the account has no PCONTAS row, so the line
  // keeps its code but gets the text for a missing account.
  rec("02", "DP", "C", "00000001", "2024-03-06", "", 10, 0, 0, 0, "5", "9999999");
  // No account at all: the mask around an empty code leaves "..", and 2 in currency 02 at 5 gives
  // -10,00.
  pag("01", "DP", "D", "000001", "2024-03-06", "02", 2, 0, 0, 0, "1");
  pag("01", "DP", "E", "000001", "2024-03-07", "01", 3, 0, 0, 0, "1", "2020002");
  rec("01", "DP", "F", "00000001", "2024-03-07", "01", 3, 0, 0, 0, "2", "2020002");  // settled
  TFluCxDiaDados d(conexao());
  TFiltroFluCxDia f;
  const QString semConta = QStringLiteral("DOCUMENTOS SEM CONTA CAIXA CADASTRADA");
  // On the 6th the lines -10,00, ,50 and 10,00 add up to the subtotal ,50; with -3,00 on the 7th
  // the final balance is -2,50. The 5th sums to zero and has no subtotal, while the 7th has one
  // even for a single line. Account 2020002 exists with an empty description and is printed like
  // an unregistered one.
  const QStringList esperado{
    "05/03/2024",
    fcLinha("10.10.001", "RECEITAS", ",00"),
    "06/03/2024",
    fcLinha("..", "DOCUMENTOS SEM CONTA CAIXA CADASTRADA", "-10,00"),
    fcLinha("10.10.001", "RECEITAS", ",50"),
    fcLinha("99.99.999", "DOCUMENTOS SEM CONTA CAIXA CADASTRADA", "10,00"),
    QString(52, ' ') + "--------------",
    QString(52, ' ') + QStringLiteral(",50").rightJustified(14, ' '),
    "07/03/2024",
    fcLinha("20.20.002", "DOCUMENTOS SEM CONTA CAIXA CADASTRADA", "-3,00"),
    QString(52, ' ') + "--------------",
    QString(52, ' ') + QStringLiteral("-3,00").rightJustified(14, ' '),
    "",
    QString(39, ' ') + "SALDO FINAL: " + QStringLiteral("-2,50").rightJustified(14, ' '),
  };
  const QStringList corpo = TFluCxDiaDados::FCorpo(d.FLinhas(f));
  EXPECT_EQ(corpo, esperado);
  for (const QString& l : corpo) EXPECT_LE(l.size(), 66) << l.toStdString();
  // One branch only; an empty period prints nothing at all.
  f.CodEmpresa = QStringLiteral("02");
  EXPECT_EQ(TFluCxDiaDados::FCorpo(d.FLinhas(f)),
            (QStringList{"06/03/2024", fcLinha("99.99.999", "DOCUMENTOS SEM CONTA CAIXA CADASTRADA", "10,00"),
                         QString(52, ' ') + "--------------", QString(52, ' ') + QStringLiteral("10,00").rightJustified(14, ' '),
                         "", QString(39, ' ') + "SALDO FINAL: " + QStringLiteral("10,00").rightJustified(14, ' ')}));
  f.CodEmpresa.clear();
  f.DataIni = f.DataFim = QDate(2024, 4, 1);
  EXPECT_EQ(TFluCxDiaDados::FCorpo(d.FLinhas(f)), QStringList{});
  // The page as the engine prints it holds the same body.
  TExecutorModal::setExecutor([](QDialog*) { return int(QDialog::Accepted); });
  // The executor set just above answers dialogs with Accepted, so the preview doesn't wait for a
  // user. ForcarGuardarConteudo keeps the printed lines for reading through ConteudoGuardado.
  TPrintFast motor;
  motor.ForcarGuardarConteudo = true;
  motor.SetPreview(true);
  // Resetting the filter drops the April dates; the period expected in the heading, 1901 to 2999,
  // comes from its defaults.
  f = TFiltroFluCxDia();
  f.NomeEmpresa = QStringLiteral("X");
  // The return value counts account lines, not printed ones: one on the 5th, three on the 6th and
  // one on the 7th.
  EXPECT_EQ(d.PImprime(&motor, f), 5);
  QStringList linhasPagina;  // the engine prints an empty line as a blank
  for (QString l : motor.ConteudoGuardado()) {
    while (l.endsWith(' ')) l.chop(1);
    linhasPagina << l;
  }
  const QString pagina = linhasPagina.join('\n');
  EXPECT_TRUE(pagina.contains(QStringLiteral("FLUXO DE CAIXA DIARIO POR CONTA CAIXA")));
  EXPECT_TRUE(pagina.contains(QStringLiteral("PERIODO DE 01/01/1901 A 01/01/2999")));
  EXPECT_TRUE(pagina.contains(esperado.join('\n'))) << pagina.toStdString();
  // The executor is static and outlives this test; left in place, it would go on answering dialogs
  // in the tests that follow.
  TExecutorModal::setExecutor({});
}

// Many documents over days and accounts: each subtotal is the sum of its
// day's lines, the final balance the sum of every line, and no line runs
// past column 65.
TEST_F(FcTeste, FluxoDiarioSomaDasLinhas)
{
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('1010001', 'RECEITAS')");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('3030003', 'DESPESAS GERAIS')");
  const char* contas[] = {"1010001", "3030003", nullptr};
  // Odd numbers become receivables and even ones payables. For i = 10 that is a payable due on 2
  // March, account 3030003, with v = 13.37 x 4 + 1000 = 1053.48.
  for (int i = 0; i < 60; ++i) {
    const QByteArray cod = QByteArray::number(i);
    const QByteArray venc = QDate(2024, 3, 1 + i % 9).toString(Qt::ISODate).toLatin1();
    const double v = 13.37 * (i % 7 + 1) + (i % 3) * 1000;
    if (i % 2) rec("01", "DP", cod.constData(), "00000001", venc.constData(), i % 5 ? "01" : "02", v, 0, 0, 0, "1", contas[i % 3]);
    else pag("01", "DP", cod.constData(), "000001", venc.constData(), "01", v, 1, 0, 0, "3", contas[i % 3]);
  }
  const QStringList corpo = TFluCxDiaDados::FCorpo(TFluCxDiaDados(conexao()).FLinhas(TFiltroFluCxDia()));
  // Turns printed text back into a number: the dots go first, then the comma becomes the decimal
  // point. In the other order the decimal point would be removed as well. "1.234,56" gives 1234.56
  // and ",50" gives 0.5.
  const auto numero = [](const QString& t) {
    QString s = t.trimmed();
    s.remove('.');
    s.replace(',', '.');
    return s.toDouble();
  };
  double dia = 0, total = 0;
  int subtotais = 0;
  bool saldo = false;
  // Reads the body as a small state machine: a date starts a new day, a dashed rule announces a
  // subtotal, and whatever else isn't empty is an account line added to both the day and the
  // total.
  for (qsizetype i = 0; i < corpo.size(); ++i) {
    const QString& l = corpo.at(i);
    EXPECT_LE(l.size(), 66);
    if (QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(l).hasMatch()) {
      dia = 0;
    } else if (l.trimmed() == QLatin1String("--------------")) {
      // Guards the access to the next line, which holds the subtotal.
      ASSERT_LT(i + 1, corpo.size());
      EXPECT_NEAR(numero(corpo.at(i + 1).mid(52)), dia, 0.005);
      ++subtotais;
      // Steps over the subtotal; otherwise the next round would take it for an account line and
      // count it twice in the total.
      ++i;
    } else if (l.contains(QLatin1String("SALDO FINAL: "))) {
      // The label is 13 characters long, so starting at 39 it puts the amount at column 52, in
      // line with those above.
      EXPECT_EQ(l.indexOf(QLatin1String("SALDO FINAL: ")), 39);
      EXPECT_NEAR(numero(l.mid(52)), total, 0.005);
      saldo = true;
    } else if (!l.isEmpty()) {
      const double v = numero(l.mid(52));
      dia += v;
      total += v;
    }
  }
  // Due dates run over nine days, 1 to 9 March. In the reference page a day that sums to zero has
  // no subtotal, so new amounts that cancel out within a day would lower this count.
  EXPECT_EQ(subtotais, 9);
  // Without this a body lacking the final balance would pass, as its check sits in a branch that
  // would never run.
  EXPECT_TRUE(saldo);
}

// --------------------------------------------------------- forecasts

class FcPrevisao : public FcTeste {
protected:
  void SetUp() override
  {
    FcTeste::SetUp();
    // Writes go through a connection of their own, so linhas(), reading by conexao(), shows what
    // was committed and not what is still pending on this one.
    m_cn.reset(pgNovaConexao(caminhoBanco(), QStringLiteral("CnPrevisao")));
  }
  void TearDown() override
  {
    m_cn.reset();
    FcTeste::TearDown();
  }
  TConexaoBanco* cn() { return m_cn.get(); }
  // Dereferences the result of FChave unchecked, so it is meant for valid months; invalid ones are
  // tested through FPeriodo.
  static TChavePrevPag chave(const char* emp, const char* conta, const char* mes)
  {
    return *TCadPrevPagDados::FChave(QString::fromLatin1(emp), QString::fromLatin1(conta), QString::fromLatin1(mes));
  }
  QStringList linhas() { return pgLinhas(conexao(), QStringLiteral("SELECT * FROM CADPREVPAG ORDER BY 1, 2, 3")); }
  std::unique_ptr<TConexaoBanco> m_cn;
};

TEST_F(FcPrevisao, UltimoDiaDoMes)
{
  const struct {
    const char* mes;
    const char* fim;  // empty: not a month
  } casos[] = {
    {"02/2024", "2024-02-29"}, {"02/2025", "2025-02-28"}, {"02/2100", "2100-02-28"}, {"02/2000", "2000-02-29"},
    {"04/2024", "2024-04-30"}, {"12/2024", "2024-12-31"}, {"13/2024", ""},           {"00/2024", ""},
    {"ab/2024", ""},           {"", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mes);
    QDate ini, fim;
    const bool ok = TCadPrevPagDados::FPeriodo(QString::fromLatin1(c.mes), ini, fim);
    // An empty fim marks text that must be refused. The dates are looked at only on success, as
    // ini and fim mean nothing otherwise.
    EXPECT_EQ(ok, *c.fim != 0);
    if (ok) {
      EXPECT_EQ(fim.toString(Qt::ISODate), QString::fromLatin1(c.fim));
      EXPECT_EQ(ini.day(), 1);
    }
  }
  // The key is normalised as it is built: the branch is padded to two digits and the account loses
  // its dots, so typed and stored forms meet on the same row.
  const TChavePrevPag k = chave("1", "10.10.001", "03/2024");
  EXPECT_EQ(k.CodEmpresa, QStringLiteral("01"));
  EXPECT_EQ(k.ContaCxa, QStringLiteral("1010001"));
}

TEST_F(FcPrevisao, IncluiAlteraExcluiERecusas)
{
  TCadPrevPagDados d(cn());
  d.PInclui(chave("01", "1010001", "02/2024"), 150.25);
  // The row stores both ends of the month, derived from "02/2024": the 1st and, in a leap year,
  // the 29th.
  EXPECT_EQ(linhas(), QStringList{"01|1010001|2024-02-01|2024-02-29|150.25"});
  const struct {
    const char* caso;
    std::function<void()> f;
    const char* mensagem;
  } recusas[] = {
    {"repetida", [&] { d.PInclui(chave("01", "1010001", "02/2024"), 9); }, TCadPrevPagDados::kJaExiste},
    {"valor zero", [&] { d.PInclui(chave("01", "1010001", "03/2024"), 0); }, TCadPrevPagDados::kValorInvalido},
    {"altera inexistente", [&] { d.PAltera(chave("01", "1010001", "03/2024"), 5); }, TCadPrevPagDados::kNaoExiste},
    {"exclui inexistente", [&] { d.PExclui(chave("02", "1010001", "02/2024")); }, TCadPrevPagDados::kNaoExiste},
  };
  // After each refusal the table must be unchanged and the transaction closed, so a case can't
  // affect the next. The message is compared in full, which ties each refusal to its own reason.
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.caso);
    EXPECT_EQ(mensagemDe(r.f), QString::fromUtf8(r.mensagem));
    EXPECT_EQ(linhas(), QStringList{"01|1010001|2024-02-01|2024-02-29|150.25"});
    EXPECT_FALSE(cn()->emTransacao());
  }
  // A blank branch or cash account is not refused: the row carries the empty code.
  d.PInclui(chave("", "1010001", "03/2024"), 9);
  // A mask with no digits reduces to an empty account code.
  d.PInclui(chave("01", "  .  .   ", "03/2024"), 8);
  EXPECT_EQ(linhas(), (QStringList{"|1010001|2024-03-01|2024-03-31|9.00", "01||2024-03-01|2024-03-31|8.00",
                                   "01|1010001|2024-02-01|2024-02-29|150.25"}));
  executar("DELETE FROM CADPREVPAG WHERE CODEMPRESA = '' OR CONTACXA = ''");
  d.PAltera(chave("01", "1010001", "02/2024"), 99);
  EXPECT_EQ(*d.FValor(chave("01", "1010001", "02/2024")), 99);
  d.PExclui(chave("01", "1010001", "02/2024"));
  EXPECT_EQ(linhas(), QStringList{});
  EXPECT_FALSE(cn()->emTransacao());
}

// A failure at any statement leaves the table as it was and no transaction
// open on the connection.
TEST_F(FcPrevisao, FalhaEmCadaComando)
{
  TCadPrevPagDados d(cn());
  // The January forecast is a bystander: it must come through all three operations unchanged. They
  // form a chain, as the change needs the February row left by the inclusion, and the exclusion
  // then removes it.
  d.PInclui(chave("01", "1010001", "01/2024"), 10);
  teste::verificaFalhaEmCadaComando(conexao(), {"CADPREVPAG"}, [&] { d.PInclui(chave("01", "1010001", "02/2024"), 20); });
  EXPECT_FALSE(cn()->emTransacao());
  teste::verificaFalhaEmCadaComando(conexao(), {"CADPREVPAG"}, [&] { d.PAltera(chave("01", "1010001", "02/2024"), 30); });
  EXPECT_FALSE(cn()->emTransacao());
  teste::verificaFalhaEmCadaComando(conexao(), {"CADPREVPAG"}, [&] { d.PExclui(chave("01", "1010001", "02/2024")); });
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(linhas(), QStringList{"01|1010001|2024-01-01|2024-01-31|10.00"});
}

// Two attachments include the same forecast: exactly one row, the other
// told it already exists.
TEST_F(FcPrevisao, DuasConexoesMesmaPrevisao)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), QStringLiteral("CnPrevisao2")));
  TCadPrevPagDados a(cn()), b(outra.get());
  const TChavePrevPag k = chave("01", "1010001", "05/2024");
  // b starts first and holds its insert uncommitted while a tries.
  outra->iniciarTransacao();
  TConsulta q(outra.get());
  q.setSQL(QStringLiteral("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
                          " VALUES ('01', '1010001', '2024-05-01', '2024-05-31', 1)"));
  // The row now exists but isn't committed, so the other connection can't see it and can only run
  // into it on the same key.
  q.ExecSQL();
  // a runs meanwhile: it waits on b's row or reads it committed; either way
  // it is refused.
  QString erro;
  // mensagemDe catches the refusal inside the thread; an exception leaving it would end the
  // program. erro is written there and may be read only after join.
  std::thread t([&] { erro = mensagemDe([&] { a.PInclui(k, 2); }); });
  // b commits once a is seen waiting on its row.
  EXPECT_TRUE(teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("INSERT INTO CADPREVPAG")));
  // The commit has to come before join, because the thread may be waiting on this very row. The
  // check above is an EXPECT for a similar reason: leaving the test with the thread still joinable
  // would end the program.
  outra->confirmar();
  t.join();
  EXPECT_EQ(erro, QString::fromUtf8(TCadPrevPagDados::kJaExiste));
  // The value 1.00 shows that the surviving row is the one from outra, not the 2 tried by a.
  EXPECT_EQ(linhas(), QStringList{"01|1010001|2024-05-01|2024-05-31|1.00"});
  // Repeats the attempt with the row already committed, so the refusal comes without any wait and
  // must read the same.
  EXPECT_EQ(mensagemDe([&] { a.PInclui(k, 2); }), QString::fromUtf8(TCadPrevPagDados::kJaExiste));
  EXPECT_FALSE(cn()->emTransacao());
}

// The financial checker knows a forecast must cover a whole month; a blank
// account is the register's own way and passes.
TEST_F(FcPrevisao, VerificadorRecusaPrevisaoForaDoMes)
{
  // 2024 is a leap year, so ending on the 28th leaves one day out. The two rows after it must
  // raise nothing.
  executar("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
           " VALUES ('01', '1010001', '2024-02-01', '2024-02-28', 1)");
  executar("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
           " VALUES ('01', '1010001', '2024-03-01', '2024-03-31', 1)");
  executar("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
           " VALUES ('01', ' ', '2024-04-01', '2024-04-30', 1)");
  QStringList regras;
  for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) regras << v.regra;
  // Comparing the whole list also proves that the seeded data breaks no other rule.
  EXPECT_EQ(regras, (QStringList{"Previsão de pagamento fora de um mês inteiro"}));
  executar("DELETE FROM CADPREVPAG");
}
