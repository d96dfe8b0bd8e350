// The cash-account balance by cost centre: the six sources merged per cost
// centre and account in both regimes, the account patterns, the split payable
// paid twice, the rounding difference of a split payment, requisitions at the
// last cost (a material without stock movement costs 0), documents of value 0
// and typed ranges that never reach the statement text.
#include "UApoioPagar.h"
#include "UInvariantesFinanceiros.h"
#include "core/controles/UDadosMemoria.h"
#include "payables/cashflow/USaldoContasCentroCusto.h"
#include "purchasing/materiais/UUltimoCustoMaterial.h"
#include <QStringList>

namespace {
// Statements that SetUp runs in this order on the test database. They are laid out for the filter
// built by filtro(): branch 01, March 2024, cost centres 1 to 3. Rows that have to stay out of the
// report carry amounts such as 999, 888, 777 or 5000, so one that slips in changes a line by a sum
// that is easy to recognise. The tests below share these rows: a changed amount alters several
// expected lists and the printed total of 1251,00.
const char* const sccFixture[] = {
  "DELETE FROM PCONTAS",
  "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0201001', 'ALUGUEL', 'D')",
  "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0201002', 'MATERIAL', 'D')",
  "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0201003', 'LIMPEZA', 'D')",
  "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0202001', 'TELEFONE', 'D')",
  "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0301001', 'SERVICOS', 'D')",
  "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, CONFRELGERALSALDO) VALUES ('0401001', 'FORA', 'D', 'N')",
  "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'ADMINISTRACAO')",
  "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000002', 'VENDAS')",
  "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000003', 'OBRAS')",
  // A payable of the cost centre 1 paid 300 and 200 in the period, with two cash-split rows.
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " CENTROCUSTO, VALORPAGO, SITUACAO) VALUES ('2024-04-30', '01', 'DP', 'P1', '000001', 1000, '2024-03-02', '0201001',"
  " '0000001', 500, '3')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'DP', 'P1', '000001', 'P1A', '1', '2024-03-02', 1000)",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'DP', 'P1', '000001', 'P1B', '5', '2024-03-10', 300)",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'DP', 'P1', '000001', 'P1C', '5', '2024-03-20', 200)",
  "INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO,"
  " CONTACX, VALOR, SEQUENCIA) VALUES ('01', 'P1', 'DP', '000001', 'P', '0000001', '0201001', 600, '1')",
  "INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO,"
  " CONTACX, VALOR, SEQUENCIA) VALUES ('01', 'P1', 'DP', '000001', 'P', '0000001', '0201002', 400, '2')",
  // A payable of the cost centre 1 without cash split, paid 40.
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " CENTROCUSTO, VALORPAGO, SITUACAO) VALUES ('2024-04-30', '01', 'DP', 'P6', '000001', 40, '2024-02-02', '0202001',"
  " '0000001', 40, '2')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'DP', 'P6', '000001', 'P6B', '4', '2024-03-11', 40)",
  // A payable on an account kept out of the report.
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " CENTROCUSTO, VALORPAGO, SITUACAO) VALUES ('2024-04-30', '01', 'DP', 'P5', '000001', 100, '2024-03-02', '0401001',"
  " '0000002', 100, '2')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'DP', 'P5', '000001', 'P5B', '4', '2024-03-12', 100)",
  // Cash book: one entry counted, one simulated, one credit.
  "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG,"
  " LANCAVULSO, DC, CENTROCUSTO) VALUES ('C1', '01', '01', '0201001', '2024-03-10', 'LUZ', 70, 'CX1', 'S', 'D', '0000001')",
  "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG,"
  " LANCAVULSO, DC, CENTROCUSTO, SIMULADO) VALUES ('C2', '01', '01', '0201001', '2024-03-10', 'SIM', 999, 'CX2', 'S', 'D',"
  " '0000001', 'S')",
  "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG,"
  " LANCAVULSO, DC, CENTROCUSTO) VALUES ('C3', '01', '01', '0201001', '2024-03-10', 'CRED', 888, 'CX3', 'S', 'C', '0000001')",
  // Bank: an entry of branch ZZ counted whatever the range, one of branch 02 left out.
  "INSERT INTO MOVIBAN (TIPOLANC, CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, NUMDOC, VALORMOV, LANCAVULSO, CC,"
  " HISTORICO, CENTROCUSTO) VALUES ('001', 'ZZ', '001', '1', '1', '2024-03-12', 'B1', 'DOC1', 30, 'S', '0201002', 'TARIFA',"
  " '0000002')",
  "INSERT INTO MOVIBAN (TIPOLANC, CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, NUMDOC, VALORMOV, LANCAVULSO, CC,"
  " HISTORICO, CENTROCUSTO) VALUES ('001', '02', '001', '1', '1', '2024-03-12', 'B2', 'DOC2', 777, 'S', '0201002', 'TARIFA',"
  " '0000002')",
  // A requisition of two materials, one without stock movement.
  "INSERT INTO REQUISC (CODEMPRESA, REQUISICAO, DATASAIDA, CONTACX, CODCENTROCUSTO, CODREQUISITANTE)"
  " VALUES ('01', 'RQ1', '2024-03-15', '0201002', '0000003', '00001')",
  "INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('01', 'RQ1', 'M1', 2)",
  "INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('01', 'RQ1', 'M2', 3)",
  "INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO,"
  " SEQUENCIA, PRECOCUSTO) VALUES ('01', 'M1', '000', '2024-03-01', 'F', '1', '01', 'A', 1, 10)",
  "INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO,"
  " SEQUENCIA, PRECOCUSTO) VALUES ('01', 'M1', '000', '2024-03-14', 'F', '1', '01', 'B', 1, 12)",
  "INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO,"
  " SEQUENCIA, PRECOCUSTO) VALUES ('01', 'M1', '000', '2024-03-14', 'F', '1', '01', 'C', 2, 13)",
  "INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO,"
  " SEQUENCIA, PRECOCUSTO) VALUES ('01', 'M1', '000', '2024-03-20', 'F', '1', '01', 'D', 1, 99)",
  "INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO,"
  " SEQUENCIA, PRECOCUSTO) VALUES ('02', 'M2', '000', '2024-03-01', 'F', '1', '01', 'A', 1, 55)",
  // A payable of 1.000,00 without cost centre, split 600/400, paid twice (250 + 250).
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " VALORPAGO, SITUACAO) VALUES ('2024-04-30', '01', 'NF', 'P2', '000002', 1000, '2024-03-05', '0301001', 500, '3')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'NF', 'P2', '000002', 'P2A', '1', '2024-03-05', 1000)",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'NF', 'P2', '000002', 'P2B', '5', '2024-03-08', 250)",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'NF', 'P2', '000002', 'P2C', '5', '2024-03-18', 250)",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P2', '0000001', 600, '2024-03-05', 'P2', 'NF', 'F', '000002')",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P2', '0000002', 400, '2024-03-05', 'P2', 'NF', 'F', '000002')",
  // A bank split with the same document number: never taken as a payable share.
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'B', 'X9', '0000003', 5000, '2024-03-05', 'P2', 'NF', 'F', '000002')",
  // A split payable of value 0 with a payment: left out.
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " VALORPAGO, SITUACAO) VALUES ('2024-04-30', '01', 'NF', 'P3', '000002', 0, '2024-03-05', '0301001', 0, '2')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'NF', 'P3', '000002', 'P3B', '4', '2024-03-08', 0)",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P3', '0000001', 50, '2024-03-05', 'P3', 'NF', 'F', '000002')",
  // A payable of 10,00 split in three, paid by half: the shares round to 1,67 each and the last gives back a cent.
  "INSERT INTO DOCUPAG (DT_VENCIMENTO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, CONTACXA,"
  " VALORPAGO, SITUACAO) VALUES ('2024-04-30', '01', 'NF', 'P4', '000002', 10, '2024-03-05', '0201003', 5, '3')",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'NF', 'P4', '000002', 'P4A', '1', '2024-03-05', 10)",
  "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV)"
  " VALUES ('01', 'NF', 'P4', '000002', 'P4B', '5', '2024-03-09', 5)",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P4', '0000001', 3.33, '2024-03-05', 'P4', 'NF', 'F', '000002')",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P4', '0000002', 3.33, '2024-03-05', 'P4', 'NF', 'F', '000002')",
  "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO, CODDOCTO, TIPODOCTO,"
  " TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'P4', '0000003', 3.34, '2024-03-05', 'P4', 'NF', 'F', '000002')",
  // An issued post-dated cheque split to the cost centre 2.
  "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE,"
  " LANCADO, CONTACX) VALUES ('01', '001', '1', '1', '555', '2024-03-04', '2024-03-25', 80, 'S', '0201001')",
  "INSERT INTO RATEIOCUSTOCH (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CENTROCUSTO, VALORRATEADO)"
  " VALUES ('01', '001', '1', '1', '555', '0000002', 80)",
};
} // namespace

// Fixture for the gathering of the balances, without a window. SetUp loads sccFixture, filtro()
// gives the filter that each test then narrows, and linhas() runs PGeraRelatorio into a table in
// memory and turns its rows into short texts. Comparing whole lists checks three things at once:
// the amounts, the order of the rows, and that no unexpected cost centre or account appears.
class SccSaldoContaCentroCusto : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The connection and the tables have to be there before any row is written.
    TesteComBanco::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    for (const char* sql : sccFixture) executar(QString::fromUtf8(sql));
  }

  // The account ends are left unset, which restricts nothing: the result is the same as with two
  // patterns made only of X. The regime is 0 for cash, which counts payments made in the period,
  // and 1 for accrual, which counts payables by their issue date. Tests change the returned copy,
  // so they do not affect each other.
  static TFiltroContaCCusto filtro(int regime)
  {
    TFiltroContaCCusto f;
    f.CodEmpresaIni = "01";
    f.CodEmpresaFim = "01";
    f.DataIni = QDate(2024, 3, 1);
    f.DataFim = QDate(2024, 3, 31);
    f.CodCC1 = "0000001";
    f.CodCC2 = "0000003";
    f.TipoRel = regime;
    return f;
  }

  // "cost centre/account=value" of each work row, in the report's order.
  QStringList linhas(const TFiltroContaCCusto& f)
  {
    // The work table is new on each call, so rows of an earlier filter cannot remain in it.
    TDadosMemoria t;
    TSaldoContasCentroCusto s(conexao());
    s.PGeraRelatorio(f, t);
    QStringList r;
    // The rows are read in the order in which the report left them, without sorting here. Amounts
    // are written with two decimals, so a difference far below a cent, as doubles produce when
    // added, does not fail a comparison.
    for (int i = 0; i < t.RecordCount(); ++i)
      r << t.valor(i, "CentroCusto").toString() + "/" + t.valor(i, "ContaCx").toString() + "=" +
             QString::number(t.valor(i, "ValorMov").toDouble(), 'f', 2);
    return r;
  }
};

TEST_F(SccSaldoContaCentroCusto, RegimesMergeTheSixSourcesPerCostCentreAndAccount)
{
  struct Caso {
    int regime;
    bool rateados;
    QStringList esperado;
  };
  // In both regimes P1 stands whole under 0201001, though its cash-split rows name 0201002 for 400
  // of the 1000: those rows decide whether the payable counts under "only split", not where its
  // value goes. Accrual therefore gives 1000 + 70 = 1070. Half of the shares 3.33, 3.33 and 3.34
  // rounds to 1.67 three times, 5.01 in all, so the last share drops to 1.66 to meet the 5.00
  // paid. Account 0401001 appears in no list because its CONFRELGERALSALDO is 'N'.
  const Caso casos[] = {
    // Cash: P1 paid 300 + 200 (not once per cash-split row) + cash book 70; P6 40;
    // P2 split 600/400 paid twice by 250: 300/200; P4 paid by half in thirds (the last share takes
    // the rounding); cheque 80; bank of branch ZZ 30; requisition 2 x 13 + 3 x 0.
    {0, false,
     {"0000001/0201001=570.00", "0000001/0201003=1.67", "0000001/0202001=40.00", "0000001/0301001=300.00",
      "0000002/0201001=80.00", "0000002/0201002=30.00", "0000002/0201003=1.67", "0000002/0301001=200.00",
      "0000003/0201002=26.00", "0000003/0201003=1.66"}},
    // Only payables with cash-split rows: P6 leaves; P1's payment still counts once.
    {0, true,
     {"0000001/0201001=570.00", "0000001/0201003=1.67", "0000001/0301001=300.00", "0000002/0201001=80.00",
      "0000002/0201002=30.00", "0000002/0201003=1.67", "0000002/0301001=200.00", "0000003/0201002=26.00",
      "0000003/0201003=1.66"}},
    // Accrual: payables by issue (P1 whole, P6 issued in February left out), shares whole, cheque by issue.
    {1, false,
     {"0000001/0201001=1070.00", "0000001/0201003=3.33", "0000001/0301001=600.00", "0000002/0201001=80.00",
      "0000002/0201002=30.00", "0000002/0201003=3.33", "0000002/0301001=400.00", "0000003/0201002=26.00",
      "0000003/0201003=3.34"}},
  };
  for (const Caso& c : casos) {
    TFiltroContaCCusto f = filtro(c.regime);
    f.ApenasRateados = c.rateados;
    // The regime and the flag are added to the message because the rows have no name of their own.
    EXPECT_EQ(linhas(f), c.esperado) << "regime " << c.regime << " rateados " << c.rateados;
  }
}

TEST_F(SccSaldoContaCentroCusto, AccountPatternsSelectByTheirFixedCharacters)
{
  struct Caso {
    QString de, ate;
    QStringList esperado;
  };
  // In the third case 0201001 is below the range, so P1 and the cash book entry leave, but the
  // cheque of 80.00 on that same account stays. It is also the one line left in the last case: the
  // typed text is compared as a value, and no account code of the fixture sorts as high as a text
  // that begins with 9.
  const Caso casos[] = {
    // Third and fourth characters "01": the telephone account 0202001 leaves.
    {"XX01XXX", "XX01XXX",
     {"0000001/0201001=570.00", "0000001/0201003=1.67", "0000001/0301001=300.00", "0000002/0201001=80.00",
      "0000002/0201002=30.00", "0000002/0201003=1.67", "0000002/0301001=200.00", "0000003/0201002=26.00",
      "0000003/0201003=1.66"}},
    // All "X": every account.
    {"XXXXXXX", "XXXXXXX",
     {"0000001/0201001=570.00", "0000001/0201003=1.67", "0000001/0202001=40.00", "0000001/0301001=300.00",
      "0000002/0201001=80.00", "0000002/0201002=30.00", "0000002/0201003=1.67", "0000002/0301001=200.00",
      "0000003/0201002=26.00", "0000003/0201003=1.66"}},
    // Full codes; the cheque split counts whatever the range.
    {"0201002", "0201003",
     {"0000001/0201003=1.67", "0000002/0201001=80.00", "0000002/0201002=30.00", "0000002/0201003=1.67",
      "0000003/0201002=26.00", "0000003/0201003=1.66"}},
    // Typed text never becomes statement text.
    {"9' OR '1'='1", "", {"0000002/0201001=80.00"}},
  };
  for (const Caso& c : casos) {
    TFiltroContaCCusto f = filtro(0);
    f.ContaCxa1 = c.de;
    f.ContaCxa2 = c.ate;
    EXPECT_EQ(linhas(f), c.esperado) << c.de.toStdString() << " a " << c.ate.toStdString();
  }
}

TEST_F(SccSaldoContaCentroCusto, PatternConditionComparesTheMiddleAsABoundValue)
{
  // The X at both ends are left out and the characters between them are compared by position: in
  // XX01XXX the first fixed character is the third and there are two of them, hence FROM 3 FOR 2
  // and the value "01". The last argument becomes the parameter's name, so two conditions in one
  // statement need different names.
  const auto c = TSaldoContasCentroCusto::FFiltroContaCxa("XX01XXX", ">=", "P1");
  // The result is an optional and is dereferenced on the next lines, so a missing condition has to
  // stop the test here.
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->Sql, "SUBSTRING(PCONTAS.CONTACX FROM 3 FOR 2) >= :P1");
  EXPECT_EQ(c->Valor, "01");
  // A full code has no X to skip, so the same rule compares all seven characters from the first
  // one.
  const auto inteiro = TSaldoContasCentroCusto::FFiltroContaCxa("0201001", "<=", "P2");
  ASSERT_TRUE(inteiro.has_value());
  EXPECT_EQ(inteiro->Sql, "SUBSTRING(PCONTAS.CONTACX FROM 1 FOR 7) <= :P2");
  EXPECT_EQ(inteiro->Valor, "0201001");
  // With no fixed character, be it only X or only blanks, there is no condition at all rather than
  // one that compares with an empty value.
  EXPECT_FALSE(TSaldoContasCentroCusto::FFiltroContaCxa("XXXXXXX", ">=", "P1").has_value());
  EXPECT_FALSE(TSaldoContasCentroCusto::FFiltroContaCxa("   ", ">=", "P1").has_value());
}

TEST_F(SccSaldoContaCentroCusto, CostCentreRangeAndBranchRangeAreBound)
{
  TFiltroContaCCusto f = filtro(0);
  // With both ends equal just one centre is left, and every source has to respect that: the
  // cheque, the bank entry and the shares of P4 and P2 that belong to centre 2 remain.
  f.CodCC1 = "0000002";
  f.CodCC2 = "0000002";
  EXPECT_EQ(linhas(f), QStringList({"0000002/0201001=80.00", "0000002/0201002=30.00", "0000002/0201003=1.67",
                                    "0000002/0301001=200.00"}));
  // The text is compared as a value and equals no cost centre. Unlike the account range, the
  // cost-centre range also holds back the cheque and the bank entry, so the list is empty.
  f.CodCC1 = "0' OR '1'='1";
  f.CodCC2 = "0' OR '1'='1";
  EXPECT_TRUE(linhas(f).isEmpty());
  // Another branch: only the bank entry of branch ZZ remains.
  f = filtro(0);
  // The branch range removes the payables, cash book, requisition and cheque of branch 01. The
  // bank entry of branch ZZ stays because it counts whatever the range.
  f.CodEmpresaIni = f.CodEmpresaFim = "05";
  EXPECT_EQ(linhas(f), QStringList({"0000002/0201002=30.00"}));
}

// Requisitions are priced item by item at the cost of the material's last
// general movement of grade "000" up to the exit date.
TEST_F(SccSaldoContaCentroCusto, RequisitionsArePricedItemByItemAtTheLastCostUpToTheExitDate)
{
  // These rows are added to those of the fixture, so RQ1 is still there with 2 of M1 and 3 of M2.
  // Before them the last cost of M1 on 15/03 was 13, from the second movement of the day before.
  // The quantities of 100 in RQ4 and RQ5 would add well over a thousand if the period or the
  // cost-centre range let them through.
  for (const char* sql : {
         // On the exit date of RQ1 itself: M1's second movement of 14/03 (13) is no longer the last.
         "INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV,"
         " DOCUMENTO, SEQUENCIA, PRECOCUSTO) VALUES ('01', 'M1', '000', '2024-03-15', 'F', '1', '01', 'E', 1, 14)",
         // Another grade never prices a requisition.
         "INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV,"
         " DOCUMENTO, SEQUENCIA, PRECOCUSTO) VALUES ('01', 'M2', '001', '2024-03-02', 'F', '1', '01', 'F', 1, 500)",
         // A second requisition of the same cost centre and account, priced at its own date (M1 at 13,
         // the higher sequence of 14/03).
         "INSERT INTO REQUISC (CODEMPRESA, REQUISICAO, DATASAIDA, CONTACX, CODCENTROCUSTO, CODREQUISITANTE)"
         " VALUES ('01', 'RQ2', '2024-03-14', '0201002', '0000003', '00001')",
         "INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('01', 'RQ2', 'M1', 1)",
         // A requisition without items: its account shows with nothing spent.
         "INSERT INTO REQUISC (CODEMPRESA, REQUISICAO, DATASAIDA, CONTACX, CODCENTROCUSTO, CODREQUISITANTE)"
         " VALUES ('01', 'RQ3', '2024-03-16', '0202001', '0000003', '00001')",
         // Outside the period and outside the cost-centre range.
         "INSERT INTO REQUISC (CODEMPRESA, REQUISICAO, DATASAIDA, CONTACX, CODCENTROCUSTO, CODREQUISITANTE)"
         " VALUES ('01', 'RQ4', '2024-04-01', '0201002', '0000003', '00001')",
         "INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('01', 'RQ4', 'M1', 100)",
         "INSERT INTO REQUISC (CODEMPRESA, REQUISICAO, DATASAIDA, CONTACX, CODCENTROCUSTO, CODREQUISITANTE)"
         " VALUES ('01', 'RQ5', '2024-03-15', '0201002', '0000009', '00001')",
         "INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('01', 'RQ5', 'M1', 100)",
       })
    executar(QString::fromUtf8(sql));
  // Centre 3 alone keeps the list down to the requisitions and one share of P4. Accrual takes that
  // share as recorded, so it shows 3.34 and not the 1.66 of a half payment.
  TFiltroContaCCusto f = filtro(1);
  f.CodCC1 = f.CodCC2 = "0000003";
  // RQ1 2 x 14 + 3 x 0, RQ2 1 x 13; the split share of P4 3.34.
  EXPECT_EQ(linhas(f), QStringList({"0000003/0201002=41.00", "0000003/0201003=3.34", "0000003/0202001=0.00"}));
}

TEST_F(SccSaldoContaCentroCusto, LastCostLookupAndItsStatementFormAgree)
{
  // custo is empty where the material has no movement to take a cost from, which is not the same
  // as a cost of 0.
  struct Caso {
    QString emp, mat;
    QDate data;
    std::optional<double> custo;
  };
  // M1 moved on 01/03 at 10, twice on 14/03 at 12 and 13, and on 20/03 at 99. Asked for 15/03, the
  // last day not after it is the 14th, and sequence 2 gives 13. Asked for 13/03, only the first
  // movement counts; on 01/02 there is none yet. The one movement of M2 is in branch 02, so branch
  // 01 finds nothing.
  const Caso casos[] = {
    {"01", "M1", QDate(2024, 3, 15), 13.0}, // highest sequence of the latest day
    {"01", "M1", QDate(2024, 3, 13), 10.0},
    {"01", "M1", QDate(2024, 2, 1), std::nullopt},
    {"01", "M2", QDate(2024, 3, 15), std::nullopt}, // moved in another branch only
  };
  for (const Caso& c : casos) {
    // Both forms of the lookup run on the same arguments, and each is compared with the same
    // expected cost, so a change made to only one of them is noticed.
    EXPECT_EQ(TUltimoCustoMaterial::PUltimoMvGeralMat(conexao(), c.emp, c.mat, "000", c.data), c.custo)
      << c.mat.toStdString() << " " << c.data.toString(Qt::ISODate).toStdString();
    TConsulta q(conexao());
    // The expression is a piece of SQL meant to stand inside a larger statement. RDB$DATABASE is
    // Firebird's one-row system table, so selecting from it evaluates the expression exactly once.
    // The CAST gives the date parameter a definite type inside the expression.
    q.setSQL("SELECT " +
             TUltimoCustoMaterial::expressaoPrecoCusto(":EMP", ":MAT", "CAST(:DATA AS DATE)") +
             " FROM RDB$DATABASE");
    q.ParamByName("EMP").setAsString(c.emp);
    q.ParamByName("MAT").setAsString(c.mat);
    q.ParamByName("DATA").setAsDateTime(c.data.startOfDay());
    q.Open();
    // Where the function returns an empty optional, the expression has to give NULL and not 0.
    if (c.custo) EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), *c.custo);
    else EXPECT_TRUE(q.Fields(0).IsNull());
  }
}

// ------------------------------------------------------------ printout

#include "payables/cashflow/UImpressaoContasCentroCusto.h"
#include "reporting/textprint/UPrintFast.h"
#include <QRegularExpression>

namespace {
// Prints the rows of the table with an engine of its own and returns the page as plain lines,
// without control codes or trailing blanks. When total is given, it receives the grand total that
// the printing code added up, so that a test can compare it with the printed one.
QStringList sccPagina(TDadosMemoria& t, double* total = nullptr)
{
  TPrintFast m;
  m.GerarRelatorioMemoria = true;
  m.ForcarGuardarConteudo = true;
  // Without a page header the first line returned is the first line of the report itself, and with
  // 500 lines to a page these short reports meet no page break that would add lines in between.
  m.PageHeader = false;
  m.QtLines = 500;
  TCabecalhoContaCCusto c;
  c.DataIni = "01/03/2024";
  c.DataFim = "31/03/2024";
  // The heading data is handed to the engine before the document begins.
  TImpressaoContasCentroCusto::PCabecalho(&m, c);
  EXPECT_TRUE(m.BeginDoc());
  TImpressaoContasCentroCusto imp;
  imp.PImprime(&m, t);
  m.EndDoc();
  // The total is a member of the printing object, filled while PImprime runs, so it is read only
  // after the call.
  if (total) *total = imp.TotalGeral;
  QStringList r;
  // Each line is taken as a copy, because it is edited below and the engine's own content should
  // stay as it was. Control characters are removed first: they take up places in the text and
  // would shift the columns that the tests count.
  for (QString l : m.ConteudoGuardado()) {
    l.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    r << l;
  }
  while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

// Builds an expected line from pairs of column and text, given from left to right. For {0,
// "ALUGUEL"} and {45, "02.01.001"} the seven letters are followed by 38 blanks, so the account
// starts in column 45. Blanks are added only when the line is still shorter than the column; a
// text that is too long is not cut and moves what follows.
QString sccLinha(std::initializer_list<std::pair<int, QString>> partes)
{
  QString l;
  for (const auto& [coluna, texto] : partes) {
    if (l.size() < coluna) l += QString(coluna - l.size(), QLatin1Char(' '));
    l += texto;
  }
  return l;
}
} // namespace

TEST(SccImpressao, GoldenPageWithSubtotalsAndGrandTotal)
{
  TDadosMemoria t;
  // The fields have to be created before rows that name them can be added.
  TSaldoContasCentroCusto::criaCampos(t);
  // The rows are added in a different order from the expected page: centre 2 first, then SERVICOS
  // before ALUGUEL. The page must still come out by cost centre, with both lines of centre 1 under
  // one heading and one subtotal.
  t.adiciona({{"CentroCusto", "0000002"}, {"DescCCusto", "VENDAS"}, {"ContaCx", "0201002"}, {"Descricao", "MATERIAL"},
              {"ValorMov", 1234567.5}});
  t.adiciona({{"CentroCusto", "0000001"}, {"DescCCusto", "ADMINISTRACAO"}, {"ContaCx", "0301001"},
              {"Descricao", "SERVICOS"}, {"ValorMov", 300.0}});
  t.adiciona({{"CentroCusto", "0000001"}, {"DescCCusto", "ADMINISTRACAO"}, {"ContaCx", "0201001"},
              {"Descricao", "ALUGUEL"}, {"ValorMov", 570.0}});
  // Amounts fill 14 characters from column 58. The label "SUB TOTAL   --> " is 16 characters long
  // and starts in column 42, so subtotals and the grand total end under the lines they add: 570,00
  // + 300,00 = 870,00, and with 1.234.567,50 the grand total is 1.235.437,50.
  const QStringList esperado = {
    "CENTRO DE CUSTO 0000001-ADMINISTRACAO",
    sccLinha({{0, "ALUGUEL"}, {45, "02.01.001"}, {58, "        570,00"}}),
    sccLinha({{0, "SERVICOS"}, {45, "03.01.001"}, {58, "        300,00"}}),
    sccLinha({{42, "SUB TOTAL   -->         870,00"}}),
    "",
    "CENTRO DE CUSTO 0000002-VENDAS",
    sccLinha({{0, "MATERIAL"}, {45, "02.01.002"}, {58, "  1.234.567,50"}}),
    sccLinha({{42, "SUB TOTAL   -->   1.234.567,50"}}),
    "",
    QString(80, '-'),
    sccLinha({{42, "TOTAL GERAL -->   1.235.437,50"}}),
  };
  EXPECT_EQ(sccPagina(t), esperado);
}

TEST(SccImpressao, BranchLineIsCentredWithHalvesToEven)
{
  // antes is the number of blanks before the text and largura the length of the whole line, which
  // is not always 80.
  struct Caso {
    QString ini, fim;
    int antes, largura;
  };
  // A half is rounded to the even number, so 26.5 goes down to 26 but 27.5 goes up to 28. In the
  // last case that makes 28 + 25 + 28 = 81 characters, one more than in the other two.
  const Caso casos[] = {
    {"MATRIZ", "FILIAL SUL", 26, 80},    // 27 characters: 26.5 -> 26, one more blank after
    {"MATRIZ", "FILIAL SUL2", 26, 80},   // 28 characters: 26 each side
    {"AB", "CDEFGHIJKLMN", 28, 81},     // 25 characters: 27.5 -> 28
  };
  for (const Caso& c : casos) {
    const QString l = TImpressaoContasCentroCusto::linhaFilial(c.ini, c.fim);
    EXPECT_EQ(l.size(), c.largura) << l.toStdString();
    // The first F of the line is the one of the label "FILIAL: ", so its index equals the number
    // of blanks in front.
    EXPECT_EQ(l.indexOf('F'), c.antes) << l.toStdString();
  }
  // Two names of 40 characters leave no room to centre, so the line has to begin with the label
  // and no blanks.
  const QString longa = TImpressaoContasCentroCusto::linhaFilial(QString(40, 'A'), QString(40, 'B'));
  EXPECT_TRUE(longa.startsWith("FILIAL: "));
  // Only a code of seven characters is split into groups of 2, 2 and 3; the shorter one comes back
  // unchanged.
  EXPECT_EQ(TImpressaoContasCentroCusto::FFormataContaCxa("1234567"), "12.34.567");
  EXPECT_EQ(TImpressaoContasCentroCusto::FFormataContaCxa("12345"), "12345");
}

TEST_F(SccSaldoContaCentroCusto, PrintedSubtotalsAndTotalAreTheSumsOfTheirLines)
{
  TDadosMemoria t;
  TSaldoContasCentroCusto s(conexao());
  // Gathers the full cash regime from the database and prints it, so this test joins the two
  // halves that the others check apart.
  s.PGeraRelatorio(filtro(0), t);
  double total = 0;
  const QStringList pagina = sccPagina(t, &total);
  // Reads the amount back from column 58 on. The order of the replacements matters: the thousands
  // points go first and only then the comma becomes the decimal point, so "1.234.567,50" ends as
  // 1234567.50.
  const auto valor = [](const QString& l) {
    return l.mid(58).trimmed().remove('.').replace(',', '.').toDouble();
  };
  // soma adds the lines since the last subtotal, somaSub the subtotals and somaGeral all lines, so
  // the grand total can be checked against two independent sums.
  double soma = 0, somaGeral = 0, somaSub = 0;
  for (const QString& l : pagina) {
    // Each kind of line is recognised by its text. The subtotal is compared before it is added,
    // and soma then starts again at 0 for the next cost centre.
    if (l.startsWith(QString(42, ' ') + "SUB TOTAL")) {
      EXPECT_NEAR(valor(l), soma, 0.001) << l.toStdString();
      somaSub += valor(l);
      soma = 0;
    } else if (l.contains("TOTAL GERAL")) {
      EXPECT_NEAR(valor(l), somaSub, 0.001);
      EXPECT_NEAR(valor(l), somaGeral, 0.001);
    } else if (l.size() > 58 && !l.startsWith("CENTRO")) {
      soma += valor(l);
      somaGeral += valor(l);
    }
  }
  // The three cost centres give 911.67 + 311.67 + 27.66 = 1251.00, which is also the sum of the
  // first list in RegimesMergeTheSixSourcesPerCostCentreAndAccount.
  EXPECT_NEAR(total, 1251.00, 0.001);
  // One subtotal for each cost centre; without this count, a page that printed no subtotal at all
  // would skip that comparison unnoticed.
  EXPECT_EQ(pagina.filter("SUB TOTAL").size(), 3);
}
