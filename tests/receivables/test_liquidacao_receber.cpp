// The liquidation of one customer receivable through its business object, on
// a real database: the cases of the posting as a table (full and partial,
// interest on its own cash account, card retention, "RL" budgets, the bank
// document "S/N", a cheque already registered), the accounting (immediate
// and queued, placeholders, value 0, account not found), the refusals that
// leave the database as it was, an error injected at each statement, and two
// workstations on one receivable or one cheque.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UReceberAberto.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/contabil/UMostraContas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/sessao/USessao.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/liquidation/UContabilizacaoReceber.h"
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include <QPushButton>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// The snapshots of the refusal, repeated cheque and injected error tests compare these tables. A
// stray row in a table missing from this list would go unnoticed there, so a new table written by
// the liquidation belongs here too.
const QStringList kLrTabelas = {"DOCUREC", "MOVIREC", "MOVIBAN", "MOVIMEN", "ENCELIQ", "PRETERC", "ORCCABE",
                                "LANCCTB", "CONTABILIZACAOFUTURA", "MOVLOG", "MVINTEG"};


// Receivable DP/R100 of customer 00000007, 100,00 open, paid on 10/03/2024
// by deposit in bank 0001/00001/12345 (operation "070").
TLiquidacaoReceber lrPagamento(const QString& codDocto = "R100", double pago = 100)
{
  TLiquidacaoReceber l;
  l.CodEmpresa = "01";
  l.CodCliente = "00000007";
  l.TipoDocto = "DP";
  l.CodDocto = codDocto;
  // What the user saw on the screen: status "1" and 100,00. The liquidation compares it with the
  // row it reads again and refuses with the "changed" message when they differ, so these values
  // have to match what documento() inserts.
  l.SituacaoVista = "1";
  l.ValorDoctoVisto = 100;
  l.CodOper = "070";
  l.DtPagamento = QDate(2024, 3, 10);
  l.ValorPago = pago;
  l.CodForma = "01";
  l.CodBanco = "0001";
  l.CodAgen = "00001";
  l.Conta = "12345";
  l.NumDocPgto = "DEP9";
  // These flags choose the side rows: Bancos posts to MOVIBAN, Caixa to MOVIMEN and PreDatados to
  // PRETERC. They are independent, and the injected error test turns all three on at once.
  l.Bancos = true;
  return l;
}

// The same received in cash on account 0000011.
TLiquidacaoReceber lrCaixa(const QString& codDocto = "R100", double pago = 100)
{
  TLiquidacaoReceber l = lrPagamento(codDocto, pago);
  // Starting from the deposit, the bank flag goes off and the bank fields are emptied, so a bank
  // row or a document number in the results could not come from leftovers of lrPagamento().
  l.Bancos = false;
  l.CodForma = "02";
  l.CodBanco.clear();
  l.CodAgen.clear();
  l.Conta.clear();
  l.NumDocPgto.clear();
  l.Caixa = true;
  l.ContaCxa = "0000011";
  return l;
}

// Received with the customer's cheque 0001/321/555/000077 (no bank row).
TLiquidacaoReceber lrCheque(const QString& codDocto = "R100")
{
  TLiquidacaoReceber l = lrPagamento(codDocto);
  l.Bancos = false;
  l.PreDatados = true;
  // The bank code is short and the branch has blanks around it on purpose: the cheque must be
  // stored as 0001 and 321. NumDocPgto stays "DEP9" from lrPagamento(), which is why the cheque's
  // origin document reads "DPDEP9".
  l.CodBancoPD = "1";
  l.CodAgenPD = " 321 ";
  l.ContaPD = "555";
  l.NumDocPD = "000077";
  l.DtEntrada = QDate(2024, 4, 10);
  l.SacadoPD = "JOANA";
  return l;
}

} // namespace

// Fixture with two connections to one database. The liquidation runs on m_cn, while preparation
// and checks go through conexao(), so the checks see what was committed and not what a transaction
// still holds open.
class LiqReceber : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    SistemaAtual = "REC";
    EmpresaAtual = "01";
    DataMovAtual = "10/03/2024";
    // The session's date equals the default payment date. A test that must tell the two apart has
    // to move one of them, as the one about the shift on the session's date does with DtPagamento.
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    IntegracaoAtiva = true;
    // The parameter tables are emptied and given one row each, so the tests can update them
    // without a WHERE. Operation "070" has GERACTB 'N' and keeps accounting out of most tests;
    // "072" and "073" turn it on. Their headers are here, but the rule lines in INTCONTABILI are
    // left to each test.
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, LIBERACLIENTELIQUIDACAO) VALUES ('070', 'N', 0)",
           "DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPRECEBER) VALUES ('S')",
           "DELETE FROM PARACTB", "INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')",
           "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000007', "
           "'JOANA PRADO DE ALMEIDA E SOUZA', '11122233344', 'S')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('070', '7', '3', '3', '3', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('072', '7', '3', '3', '3', 'S', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('073', '7', '3', '3', '3', 'S', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'DEPOSITO', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO CARTCON (CODIGO, NOME, CONTACXA, CONTACXARETENCAO) VALUES ('0005', 'CARTAO BOM', "
           "'0000030', '0000031')",
           // Immediate accounting ("072") and queued ("073") of what was received.
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '072', 'F', 1)",
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '073', 'F', 2)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CAIXA', '01', 'AC', 101)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CLI', '01', 'CR', 201)",
           "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO) VALUES (101, '1.1.01', '01', 'CAIXA')",
           "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO) VALUES (201, '1.1.02', '01', 'CLIENTES')",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'RECEBIMENTO DOC *DOC, DE *CLI.')",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00002', 'RECEBIDO DE *CLI')",
         })
      executar(QString::fromUtf8(sql));
    // The row is inserted just when the table is empty, then both switches are forced on whoever
    // created it. The rows expected in MOVLOG and MVINTEG depend on them.
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('S')");
    executar("UPDATE PARACAD SET USARLOG = 'S', USARINTEG = 'S'");
    // Every test starts with R100 open at 100,00; tests that need another receivable add it
    // themselves.
    documento("R100");
    m_cn.reset(teste::outraConexao(caminhoBanco(), "CnLiqReceber"));
  }
  void TearDown() override
  {
    // The liquidation's connection is closed before the base fixture takes the database down, so
    // that it does not outlive the database it is attached to.
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  void documento(const QString& codigo, double valor = 100) { teste::PInsereReceberAberto(conexao(), {codigo, valor}); }

  TConexaoBanco* cn() { return m_cn.get(); }
  // Each row comes back as one string with its columns joined by '|', which lets a whole result be
  // compared with a QStringList.
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  TResultadoLiquidacaoReceber liquida(const TLiquidacaoReceber& l)
  {
    // A new business object for each call, on the same connection: nothing it keeps, such as its
    // count of attempts, passes from one liquidation to the next. No question about accounts is
    // set, so an account not found is not searched for by hand.
    TLiquidacaoReceberBO bo(cn());
    return bo.FLiquidar(l);
  }
  QString recusa(const TLiquidacaoReceber& l)
  {
    // Turns a refusal into its message. An accepted liquidation gives a marker instead of an empty
    // text, so a comparison with any expected message fails and shows what happened. Other
    // exception types are not caught and fail the test.
    try {
      liquida(l);
    } catch (const ELiquidacaoReceber& e) {
      return e.mensagem();
    }
    return QStringLiteral("<aceita>");
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ---------------------------------------------------------------------------
// The cases of the posting

struct TLrCaso {
  // Also used as the test's name in the suite, where GoogleTest takes letters, digits and
  // underscores and wants each name once.
  const char* nome;
  QStringList preparacao;                              // statements run first
  // Receives the default deposit and may change some fields or replace the whole object, as the
  // cash and cheque cases do.
  std::function<void(TLiquidacaoReceber&)> ajuste;     // the liquidation, from lrPagamento()
  QStringList documento;                               // SITUACAO|VALORDESC|VALORPAGO of R100 (or RL100)
  QStringList movimento;                               // TIPOMOV|VALORMOV|JUROSMULTA|VALORDESC|NUMDOCPGTO|2nd number
  QStringList caixa;                                   // CONTACX|DC|VALORMOV|number (1st/2nd)
  QStringList banco;                                   // DC|VALORMOV|TIPOLANC|NUMDOC|CC|number
  QStringList encerramento;                            // VLRDINHEIRO|VLRCHEQUE|VLRDEPOSITO|VLRCARTAO|2nd number
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it
// the struct would appear as a dump of bytes.
void PrintTo(const TLrCaso& c, std::ostream* os) { *os << c.nome; }

class LiqReceberCasos : public LiqReceber, public ::testing::WithParamInterface<TLrCaso> {};

// Prepares the database, liquidates once and compares the five places a posting reaches: the
// receivable, its movement, the cash, the bank and the closing. An empty list in a case means that
// no row may exist, which is checked just like the rows are.
TEST_P(LiqReceberCasos, GravaAsLinhasDoCaso)
{
  const TLrCaso& c = GetParam();
  for (const QString& sql : c.preparacao) executar(sql);
  TLiquidacaoReceber l = lrPagamento();
  c.ajuste(l);
  const TResultadoLiquidacaoReceber r = liquida(l);
  // This has to stop the test when it fails. The number goes into the replacements and the queries
  // below, and replacing an empty text in a QString inserts "1st" between all the characters.
  ASSERT_EQ(12, r.NumOrd.size());
  // The movement numbers as "1st" and "2nd" (the second one drawn, or "-").
  const auto numeros = [&](QStringList v) {
    for (QString& s : v) {
      s.replace(r.NumOrd, "1st");
      // Same reason for the second number, which stays empty when the liquidation needs just one.
      if (!r.NumOrd2.isEmpty()) s.replace(r.NumOrd2, "2nd");
    }
    return v;
  };
  const QString doc = l.CodDocto;
  EXPECT_EQ(c.documento, linhas("SELECT SITUACAO, VALORDESC, VALORPAGO FROM DOCUREC WHERE CODDOCTO = '" + doc + "'"));
  EXPECT_EQ(c.movimento,
            numeros(linhas("SELECT TIPOMOV, VALORMOV, JUROSMULTA, VALORDESC, NUMDOCPGTO, COALESCE(NULLIF(NUMORD2, ''), "
                           "'-') FROM MOVIREC WHERE NUMORD = '" + r.NumOrd + "'")));
  // Cash and bank are read without a filter, so a row posted under an unexpected number shows up
  // as well. The order by number puts the principal before the interest.
  EXPECT_EQ(c.caixa, numeros(linhas("SELECT CONTACX, DC, VALORMOV, NUMORD FROM MOVIMEN ORDER BY NUMORD, CONTACX")));
  EXPECT_EQ(c.banco,
            numeros(linhas("SELECT DC, VALORMOV, TIPOLANC, NUMDOC, COALESCE(NULLIF(CC, ''), '-'), NUMORD FROM MOVIBAN "
                           "ORDER BY DC")));
  // The closing is looked up by the number and the sequence the liquidation returned, which proves
  // that both results point at the row really written.
  EXPECT_EQ(c.encerramento,
            numeros(linhas("SELECT VLRDINHEIRO, VLRCHEQUE, VLRDEPOSITO, VLRCARTAO, COALESCE(NULLIF(NUMORD2, ''), '-') "
                           "FROM ENCELIQ WHERE NUMORD = '" + r.NumOrd + "' AND SEQUENCIA = " +
                           QString::number(r.SequenciaEnceLiq))));
  // The movement carries the closing's sequence, the turn and the user.
  EXPECT_EQ(QStringList{QString::number(r.SequenciaEnceLiq) + "|ADMIN|M|N"},
            linhas("SELECT SEQUENCIAENCELIQ, USUARIO, SIST_MANU, ESTORNADO FROM MOVIREC WHERE NUMORD = '" + r.NumOrd + "'"));
  // The caller opened no transaction, so the liquidation must have ended the one it started.
  EXPECT_FALSE(cn()->emTransacao());
}

INSTANTIATE_TEST_SUITE_P(
  Casos, LiqReceberCasos,
  ::testing::Values(
    TLrCaso{"PagoIgualAoDevido", {}, [](auto& l) { l.ValorDesc = 5; l.ValorPago = 95; },
            {"2|5.00|95.00"}, {"04|95.00|0.00|5.00|DEP9|-"}, {}, {"C|95.00|007|DEP9|-|1st"},
            {"0.00|0.00|95.00|0.00|-"}},
    TLrCaso{"UmCentavoAMenos", {}, [](auto& l) { l.ValorDesc = 5; l.ValorPago = 94.99; },
            {"3|5.00|94.99"}, {"05|94.99|0.00|5.00|DEP9|-"}, {}, {"C|94.99|007|DEP9|-|1st"},
            {"0.00|0.00|94.99|0.00|-"}},
    // The open amount is the row's: 100,00 less a devolution of 20,00.
    TLrCaso{"DevolucaoForaDoAberto", {"UPDATE DOCUREC SET VALORDEVOL = 20"}, [](auto& l) { l.ValorPago = 80; },
            {"2|0.00|80.00"}, {"04|80.00|0.00|0.00|DEP9|-"}, {}, {"C|80.00|007|DEP9|-|1st"},
            {"0.00|0.00|80.00|0.00|-"}},
    TLrCaso{"DezDeCemEParcial", {}, [](auto& l) { l.ValorPago = 10; },
            {"3|0.00|10.00"}, {"05|10.00|0.00|0.00|DEP9|-"}, {}, {"C|10.00|007|DEP9|-|1st"},
            {"0.00|0.00|10.00|0.00|-"}},
    TLrCaso{"SoJurosNaContaDeJuros", {"UPDATE PARAREC SET CONTACXJUROSLIQ = '0000099'"},
            [](auto& l) {
              // The 10,00 paid are all interest: the principal received is 0, so the receivable is
              // partial with nothing paid. There is one cash row, on the interest account, and the
              // movement's second number repeats the first.
              l = lrCaixa("R100", 10);
              l.JurosMulta = 10;
            },
            {"3|0.00|0.00"}, {"05|10.00|10.00|0.00|-|1st"}, {"0000099|C|10.00|1st"}, {},
            {"10.00|0.00|0.00|0.00|1st"}},
    TLrCaso{"PrincipalEJurosEmDoisNumeros", {"UPDATE PARAREC SET CONTACXJUROSLIQ = '0000099'"},
            [](auto& l) {
              // Of 110,00 paid, 10,00 is interest. The principal of 100,00 goes to 0000011 under
              // the first number and the interest to 0000099 under a second one, while the
              // receivable counts just the 100,00 as paid.
              l = lrCaixa("R100", 110);
              l.JurosMulta = 10;
            },
            {"2|0.00|100.00"}, {"04|110.00|10.00|0.00|-|2nd"}, {"0000011|C|100.00|1st", "0000099|C|10.00|2nd"}, {},
            {"110.00|0.00|0.00|0.00|2nd"}},
    TLrCaso{"ContaDeJurosSemJuros", {"UPDATE PARAREC SET CONTACXJUROSLIQ = '0000099'"},
            [](auto& l) { l = lrCaixa("R100", 100); },
            {"2|0.00|100.00"}, {"04|100.00|0.00|0.00|-|-"}, {"0000011|C|100.00|1st"}, {},
            {"100.00|0.00|0.00|0.00|-"}},
    TLrCaso{"DepositoSemNumeroDeDocumento", {}, [](auto& l) { l.NumDocPgto = "  "; },
            {"2|0.00|100.00"}, {"04|100.00|0.00|0.00|-|-"}, {}, {"C|100.00|007|S/N|-|1st"},
            {"0.00|0.00|100.00|0.00|-"}},
    TLrCaso{"RetencaoDoCartao",
            {"UPDATE PARAREC SET TIPOLANRETENCAO = '009'",
             "UPDATE DOCUREC SET TIPOVINCULO = 'A', CODVINCULO = '0005', VALORDESC = 5"},
            [](auto& l) {
              // The receivable already has a discount of 5,00 and is settled with 95,00. The bank
              // gets a credit for the full 100,00 and a debit of 5,00 for the retention, so the
              // account still moves by 95,00. The debit has its own number, the launch type 009
              // and the retention account of the card's record.
              l.ValorDescVisto = 5;
              l.ValorPago = 95;
            },
            {"2|5.00|95.00"}, {"04|95.00|0.00|0.00|DEP9|2nd"}, {},
            {"C|100.00|007|DEP9|-|1st", "D|5.00|009|DEP9|0000031|2nd"}, {"0.00|0.00|95.00|0.00|2nd"}},
    TLrCaso{"ChequeRecebido", {}, [](auto& l) { l = lrCheque(); },
            {"2|0.00|100.00"}, {"04|100.00|0.00|0.00|DEP9|-"}, {}, {}, {"0.00|100.00|0.00|0.00|-"}}),
  [](const auto& info) { return std::string(info.param.nome); });

// The cheque of that case, with the bank's name and the movement number.
TEST_F(LiqReceber, ChequeRecebidoComSeusDados)
{
  TLiquidacaoReceber l = lrCheque();
  l.CpfPD = "11122233344";
  // The result is kept because the cheque carries the movement number twice, as NUMORD and as
  // NUMORDMOVIREC, and the number is known just after the liquidation.
  const auto r = liquida(l);
  EXPECT_EQ(QStringList{"0001|321|555|000077|BANCO UM|100.00|00000007|DPDEP9|JOANA|" + r.NumOrd + "|" + r.NumOrd +
                        "|9999|999|N|N"},
            linhas("SELECT CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NOMEBANCO, VLRCHEQUE, CODCLIENTE, NUMDOCORIG, SACADO, "
                   "NUMORD, NUMORDMOVIREC, CODBANCOCUSTODIA, CODCARTCUSTODIA, LANCADO, CHDEVOLVIDO FROM PRETERC"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MVINTEG WHERE TABELA = 'PRETERC'"));
  // The same cheque again, on another receivable: refused, nothing written.
  documento("R200");
  // Taken after R200 is inserted, so that the snapshot differs from the later one just by what the
  // refused liquidation might have written.
  const teste::TFotografia antes = teste::fotografa(conexao(), kLrTabelas);
  l.CodDocto = "R200";
  EXPECT_EQ(TLiquidacaoReceberBO::FMsgChequeCadastrado(), recusa(l));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kLrTabelas)));
}

// A budget ("RL") paid on its own date keeps the user who received it; on
// another date the budget is not touched.
TEST_F(LiqReceber, OrcamentoPagoNaSuaData)
{
  executar("INSERT INTO ORCCABE (CODEMPRESA, CODORC, DATAORCAMENTO) VALUES ('01', 'RL100', '2024-03-10')");
  executar("INSERT INTO ORCCABE (CODEMPRESA, CODORC, DATAORCAMENTO) VALUES ('01', 'RL200', '2024-03-09')");
  // Both budgets are paid on 10/03/2024, the default date. RL100 is dated that day and RL200 the
  // day before, so a single loop covers the match and the mismatch.
  for (const char* codigo : {"RL100", "RL200"}) {
    documento(codigo);
    TLiquidacaoReceber l = lrPagamento(codigo);
    l.TipoDocto = "RL";
    liquida(l);
  }
  // The "-" is the user column of RL200, which the liquidation left without a value.
  EXPECT_EQ((QStringList{"RL100|ADMIN", "RL200|-"}), linhas("SELECT CODORC, USUARIO FROM ORCCABE ORDER BY CODORC"));
}

// The movement keeps the shift the user has open on the liquidation's date:
// not a closed one, not one of another day or user.
TEST_F(LiqReceber, TurnoAbertoDoUsuarioNoMovimento)
{
  // Each of the three shifts misses one condition: T1 is closed, T9 was opened the day before and
  // T8 belongs to another user. With none that fits, the liquidation still goes through and its
  // movement has no shift.
  for (const char* sql : {
         "INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, DT_FECHA, CODEMPRESA, CODTURNO, ABERTURAECF) "
         "VALUES ('ADMIN', '2024-03-10', '07:00', '2024-03-10', '01', 'T1', 0)",
         "INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, CODTURNO, ABERTURAECF) "
         "VALUES ('ADMIN', '2024-03-09', '07:00', '01', 'T9', 0)",
         "INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, CODTURNO, ABERTURAECF) "
         "VALUES ('OUTRO', '2024-03-10', '07:00', '01', 'T8', 0)",
       })
    executar(sql);
  liquida(lrPagamento());
  EXPECT_EQ(QStringList{"R100|"}, linhas("SELECT CODDOCTO, COALESCE(CODTURNO, '') FROM MOVIREC"));
  executar("INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, CODTURNO, ABERTURAECF) "
           "VALUES ('ADMIN', '2024-03-10', '13:00', '01', 'T2', 0)");
  documento("R200");
  liquida(lrPagamento("R200"));
  // R100 stays without a shift although T2 is open by now: the shift is written when the movement
  // is posted and is not filled in later.
  EXPECT_EQ((QStringList{"R100|", "R200|T2"}),
            linhas("SELECT CODDOCTO, COALESCE(CODTURNO, '') FROM MOVIREC ORDER BY CODDOCTO"));
}

// With the session's movement date in use, the shift is the one open on
// that date, not on the payment's.
TEST_F(LiqReceber, TurnoAbertoNaDataDaSessaoQuandoEstaEhADoMovimento)
{
  // Both shifts are open and belong to the user, so the date is all that can decide between them.
  // The payment is on the 9th and the session on the 10th: T3 and the 10th must appear, where the
  // payment's date would have given T9.
  for (const char* sql : {
         "UPDATE PARAREC SET USARDTMOV = 'S'",
         "INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, CODTURNO, ABERTURAECF) "
         "VALUES ('ADMIN', '2024-03-09', '07:00', '01', 'T9', 0)",
         "INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, CODTURNO, ABERTURAECF) "
         "VALUES ('ADMIN', '2024-03-10', '07:00', '01', 'T3', 0)",
       })
    executar(sql);
  TLiquidacaoReceber l = lrPagamento();
  l.DtPagamento = QDate(2024, 3, 9);
  liquida(l);
  EXPECT_EQ(QStringList{"R100|T3|10/03/2024"},
            linhas("SELECT CODDOCTO, COALESCE(CODTURNO, ''), CAST(DT_MOVIMENTO AS DATE) FROM MOVIREC"));
}

// The bank row takes the launch type of the payment form and the branch of
// the bank account; a payment form that is not registered posts none, the
// liquidation standing without it.
TEST_F(LiqReceber, LinhaDoBancoPelaFormaEPelaConta)
{
  // The account now belongs to branch 02 while the liquidation is for 01. The bank row therefore
  // has 02 as its branch and keeps 01 as the branch of origin.
  executar("UPDATE CONTAS SET CODEMPRESA = '02' WHERE CODBANCO = '0001'");
  struct TCaso {
    const char* forma;
    QStringList banco; // CODEMPRESA|TIPOLANC|CODEMPRESAORIGEM of the rows
  };
  const QList<TCaso> casos = {{"01", {"02|007|01"}}, {"99", {}}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.forma);
    // The position in the list gives the codes B0 and B1. The subtraction holds because the loop
    // variable is a reference to the list's own element; a copy would make it meaningless.
    const QString docto = QStringLiteral("B%1").arg(&c - casos.data());
    documento(docto);
    TLiquidacaoReceber l = lrPagamento(docto);
    l.CodForma = QString::fromLatin1(c.forma);
    liquida(l);
    // Checked for both forms: with "99" the receivable is settled although no bank row exists.
    EXPECT_EQ(QStringList{"2"}, linhas("SELECT SITUACAO FROM DOCUREC WHERE CODDOCTO = '" + docto + "'"));
    EXPECT_EQ(c.banco, linhas("SELECT B.CODEMPRESA, B.TIPOLANC, B.CODEMPRESAORIGEM FROM MOVIBAN B JOIN MOVIREC M ON "
                              "M.NUMORD = B.NUMORD WHERE M.CODDOCTO = '" + docto + "'"));
  }
  teste::verificaInvariantesFinanceiros(conexao());
}

// The audit and integration rows of a liquidation by deposit.
TEST_F(LiqReceber, AuditoriaEIntegracao)
{
  const auto r = liquida(lrPagamento());
  EXPECT_EQ((QStringList{QString::fromUtf8("DOCUREC|Liquidação"), QString::fromUtf8("MOVIBAN|Inclusão"),
                         QString::fromUtf8("MOVIREC|Liquidação")}),
            linhas("SELECT NOMETAB, ACAO FROM MOVLOG ORDER BY NOMETAB"));
  // The keys of the integration rows order their parts differently. DOCUREC has the customer right
  // after the branch; MOVIREC has it after the document, followed by the movement type 04 and the
  // number. Each part ends with a semicolon, the last one too.
  EXPECT_EQ((QStringList{"DOCUREC|A|01;00000007;DP;R100;", "MOVIREC|I|01;DP;R100;00000007;04;" + r.NumOrd + ";"}),
            linhas("SELECT TABELA, ACAO, CHAVE FROM MVINTEG ORDER BY TABELA"));
}

// ---------------------------------------------------------------------------
// Refusals

TEST_F(LiqReceber, RecusasNaoGravamNada)
{
  const auto foto = [&] { return teste::fotografa(conexao(), kLrTabelas); };
  const teste::TFotografia antes = foto();
  const QString alterado = TLiquidacaoReceberBO::FMsgAlterado("R100");
  struct Caso {
    const char* nome;
    std::function<void(TLiquidacaoReceber&)> ajuste;
    QString mensagem;
  };
  // Each case changes one thing in an otherwise valid liquidation, so the message can come from
  // that change alone. R999 has no row to compare with and gets the same "changed" message as a
  // receivable altered by someone else.
  const QList<Caso> casos = {
    {"pago acima do aberto", [](auto& l) { l.ValorPago = 100.01; },
     QStringLiteral("O valor pago não pode ser maior que o valor em aberto.")},
    {"150 sobre 100", [](auto& l) { l.ValorPago = 150; },
     QStringLiteral("O valor pago não pode ser maior que o valor em aberto.")},
    {"juros negativos", [](auto& l) { l.JurosMulta = -1; }, QStringLiteral("Valor de juros e multa inválido.")},
    {"situação vista outra", [](auto& l) { l.SituacaoVista = "3"; }, alterado},
    {"pago visto outro", [](auto& l) { l.ValorPagoVisto = 10; }, alterado},
    {"documento inexistente", [](auto& l) { l.CodDocto = "R999"; }, TLiquidacaoReceberBO::FMsgAlterado("R999")},
    {"operação inexistente", [](auto& l) { l.CodOper = "999"; },
     QStringLiteral("Tipo de operação não cadastrada.\rVerifique o tipo de operação ou as permissões do usuário.")},
  };
  // The cases share R100 and one snapshot. This works because each refusal must leave everything
  // as it was; a case that wrote something would also disturb those after it.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TLiquidacaoReceber l = lrPagamento();
    c.ajuste(l);
    EXPECT_EQ(c.mensagem, recusa(l));
    EXPECT_FALSE(cn()->emTransacao());
    EXPECT_EQ(QString(), teste::diferenca(antes, foto()));
  }
  // A devolution of 20,00 leaves 80,00 open: 80,01 does not fit.
  executar("UPDATE DOCUREC SET VALORDEVOL = 20");
  // The update changed DOCUREC, so a new snapshot is needed; against the first one the test's own
  // change would count as a difference.
  const teste::TFotografia comDevolucao = foto();
  TLiquidacaoReceber acima = lrPagamento("R100", 80.01);
  EXPECT_EQ(QStringLiteral("O valor pago não pode ser maior que o valor em aberto."), recusa(acima));
  EXPECT_EQ(QString(), teste::diferenca(comDevolucao, foto()));
  // Back to no devolution, so that the next refusal can be caused by the status alone.
  executar("UPDATE DOCUREC SET VALORDEVOL = 0");
  // Liquidated meanwhile.
  executar("UPDATE DOCUREC SET SITUACAO = '2', VALORPAGO = 100");
  // The payment still says it saw status "1" with nothing paid, and the row now has "2" and
  // 100,00.
  EXPECT_EQ(alterado, recusa(lrPagamento()));
  // No cash balance for the branch: the liquidation is refused with its cash.
  executar("UPDATE DOCUREC SET SITUACAO = '1', VALORPAGO = 0");
  // Without any balance row the cash movement cannot be posted. The receivable and its movement
  // must go back with it, not stand with the cash missing.
  executar("DELETE FROM SALDOST");
  const teste::TFotografia semSaldo = foto();
  const QString msg = recusa(lrCaixa());
  // Just the fixed beginning is compared, since the reason after it is the text of the error
  // underneath; the full message is printed if the test fails.
  EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro ao liquidar o documento.\rMotivo: "))) << msg.toStdString();
  EXPECT_EQ(QString(), teste::diferenca(semSaldo, foto()));
}

// ---------------------------------------------------------------------------
// Accounting

TEST_F(LiqReceber, ContabilizacaoImediataComMarcadores)
{
  // The two history formulas fill the placeholders in order: *DOC takes R100 and *CLI takes
  // 00000007. The rule gives the history code as '1' while HISTCTB stores '00001', so the lookup
  // has to pad it.
  executar("INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1, "
           "FORMULAHISTPD2) VALUES ('01', '072', 'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '1', "
           "'TAB_MoviRec.CodDocto', 'TAB_Cliente.CodCliente')");
  // A line worth 0 writes nothing.
  executar("INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) VALUES "
           "('01', '072', 'L2', 'TAB_MoviRec.ValorDesc', 'CLI', 'CAIXA', '2')");
  TLiquidacaoReceber l = lrCaixa();
  l.CodOper = "072";
  const auto r = liquida(l);
  EXPECT_TRUE(r.Contabilizou);
  // One rule line makes a pair: sequence 0 is the credit and 1 the debit, with the same value,
  // history and movement number. The second rule line reads a discount of 0 and leaves no trace
  // here.
  EXPECT_EQ((QStringList{"0|201|1.1.02|C|100.00|RECEBIMENTO DOC R100, DE 00000007.|" + r.NumOrd,
                         "1|101|1.1.01|D|100.00|RECEBIMENTO DOC R100, DE 00000007.|" + r.NumOrd}),
            linhas("SELECT SEQUENCIA, CONTAREDU, CONTAANAL, NATUREZA, VALORLANC, HISTORICO, NUMORD FROM LANCCTB "
                   "ORDER BY SEQUENCIA"));
}

// A formula may name a column of any type: a binary BLOB gives its text.
TEST_F(LiqReceber, ContabilizacaoLeColunaBlobComoTexto)
{
  // The column is binary, and its three bytes must reach the history as the text ABC, not as an
  // empty value or a code for the type.
  executar("UPDATE CLIENTE SET DIGITAL1 = 'ABC' WHERE CODCLIENTE = '00000007'");
  executar("INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1, "
           "FORMULAHISTPD2) VALUES ('01', '072', 'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '1', "
           "'TAB_MoviRec.CodDocto', 'TAB_Cliente.Digital1')");
  TLiquidacaoReceber l = lrCaixa();
  l.CodOper = "072";
  const auto r = liquida(l);
  EXPECT_TRUE(r.Contabilizou);
  EXPECT_EQ((QStringList{"C|RECEBIMENTO DOC R100, DE ABC.", "D|RECEBIMENTO DOC R100, DE ABC."}),
            linhas("SELECT NATUREZA, HISTORICO FROM LANCCTB ORDER BY SEQUENCIA"));
}

TEST_F(LiqReceber, ContabilizacaoFuturaComContaNaoEncontrada)
{
  // The credit alias does not exist. Queued accounting does not give up on it: the row is stored
  // with 0 as the credit account, next to the debit account 101, and can be completed later.
  executar("INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1) "
           "VALUES ('01', '073', 'L1', 'TAB_EnceLiq.VlrDinheiro', 'NENHUMA', 'CAIXA', '2', 'TAB_Cliente.Nome')");
  TLiquidacaoReceber l = lrCaixa();
  l.CodOper = "073";
  const auto r = liquida(l);
  // CHAVE joins the movement's key with "$%$" and ends with that separator: branch, type,
  // document, customer, movement type and number.
  EXPECT_EQ(QStringList{"01|09|01$%$DP$%$R100$%$00000007$%$04$%$" + r.NumOrd + "$%$|101|0|100.00|RECEBIDO DE JOANA "
                        "PRADO DE ALMEIDA E SOUZA|" + r.NumOrd},
            linhas("SELECT CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, CONTAREDUDEB, CONTAREDUCRED, VALORLANCAMENTO, "
                   "HISTORICO, NUMORD FROM CONTABILIZACAOFUTURA"));
}

// Immediate accounting that cannot post its second line keeps the first
// line's pair, and the liquidation is kept.
TEST_F(LiqReceber, LinhaQueNaoContabilizaGuardaAsAnteriores)
{
  executar("INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) VALUES "
           "('01', '072', 'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '2')");
  executar("INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) VALUES "
           "('01', '072', 'L2', 'TAB_MoviRec.ValorMov', 'NENHUMA', 'CAIXA', '2')");
  TLiquidacaoReceber l = lrCaixa();
  l.CodOper = "072";
  const auto r = liquida(l);
  // The answer is false because one of the lines failed, although the first line's pair is in
  // LANCCTB. A caller cannot take false to mean that nothing was posted.
  EXPECT_FALSE(r.Contabilizou);
  EXPECT_EQ((QStringList{"0|C", "1|D"}), linhas("SELECT SEQUENCIA, NATUREZA FROM LANCCTB ORDER BY SEQUENCIA"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(QString::fromUtf8("Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou a de "
                              "débito não foi encontrada."),
            ultimaMensagem());
}

// The roads of the accounting of a liquidation received in cash: the rule
// lines of the operation type and what each leaves in LANCCTB (branch,
// sequence, account, nature, value, history, entry number counted from the
// generator's value before the liquidation), the boxes shown and the answer
// of the account search (-1: never opened, 0: left without a pick, else the
// account picked).
struct TLrContabil {
  const char* nome;
  QStringList preparacao;
  int escolha;
  bool contabilizou;
  QStringList lancamentos;
  QStringList mensagens; // "<formula>": the refusal of a value formula
  QStringList pesquisas; // the account searches opened, by title
};

void PrintTo(const TLrContabil& c, std::ostream* os) { *os << c.nome; }

class LiqReceberContabil : public LiqReceber, public ::testing::WithParamInterface<TLrContabil> {};

// A rule line of operation "072": form, value formula, credit, debit, history
// code, first history formula and accounting branch.
QString lrLinha072(const QString& valores)
{
  // The argument goes into the statement as it is and must hold seven quoted values in the order
  // of the columns. Quotes inside a formula are doubled, as in the case with '''  JOANA  '''. An
  // empty last value leaves the line on the liquidation's own branch.
  return "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1, "
         "CODEMPRESAINTCTB) VALUES ('01', '072', " + valores + ")";
}

// Liquidates once in cash under "072" with the case's rule lines, then compares what was posted,
// what was said and which searches were opened. All three matter: a case may post nothing in
// silence or post nothing with a message.
TEST_P(LiqReceberContabil, LancamentosDasLinhasDaOperacao)
{
  const TLrContabil& c = GetParam();
  for (const QString& sql : c.preparacao) executar(sql);
  QStringList pesquisas;
  // Stands in for the user: the dialog is handed to this function instead of waiting on the
  // screen, and the function presses the buttons itself. The titles are kept so that an unexpected
  // search fails the comparison at the end.
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* janela = qobject_cast<TFMostraContas*>(d);
    EXPECT_NE(nullptr, janela) << d->metaObject()->className();
    // Another kind of dialog is answered as cancelled, so the test reports the failure and goes on
    // instead of using a null window.
    if (!janela) return int(QDialog::Rejected);
    pesquisas << d->windowTitle();
    // A case with -1 expects no search at all. If one opens it is cancelled like the 0 case, and
    // its title in the list gives it away.
    if (c.escolha <= 0) {
      d->findChild<QPushButton*>("BtCancelar")->click();
    } else {
      auto* grade = d->findChild<TGradeDados*>("DBGrid1");
      // Selects by the account's code and not by position, so the order in which the search lists
      // the accounts does not matter.
      for (int i = 0; i < janela->dados()->RecordCount(); ++i)
        if (janela->dados()->valor(i, "CONTAREDU").toInt() == c.escolha) grade->setRegistroAtual(i);
      d->findChild<QPushButton*>("BtOk")->click();
    }
    return d->result();
  });
  // GEN_ID with a step of 0 reads the generator without advancing it. The entry numbers are
  // compared as distances from this value, because a generator keeps counting and does not go back
  // with a transaction.
  const int base = valor("SELECT GEN_ID(G_NLANCCTB, 0) FROM RDB$DATABASE").toInt();
  // Called for its side effect: the messages gathered so far are dropped, and the list read after
  // the liquidation holds just its own.
  novasMensagens();
  TLiquidacaoReceber l = lrCaixa();
  l.CodOper = "072";
  TLiquidacaoReceberBO bo(cn());
  // This makes an account that is not found open the search. The liquida() helper does not set it,
  // which is why this test builds its own business object.
  bo.setPerguntaContaManual(FPerguntaContasNaPesquisa());
  const TResultadoLiquidacaoReceber r = bo.FLiquidar(l);
  // The function refers to local variables of this test, so it has to be removed before they go
  // away.
  TExecutorModal::setExecutor({});
  EXPECT_EQ(c.contabilizou, r.Contabilizou);
  EXPECT_EQ(c.lancamentos, linhas("SELECT CODEMPRESA, SEQUENCIA, CONTAREDU, NATUREZA, VALORLANC, HISTORICO, "
                                  "NUMEROLANC - " + QString::number(base) +
                                  " FROM LANCCTB ORDER BY NUMEROLANC, SEQUENCIA"));
  QStringList mensagens = novasMensagens();
  // The text between the fixed beginning and end comes from the formula's evaluation, so a message
  // with both ends is reduced to a marker. Any other message stays whole and is compared word for
  // word.
  for (QString& m : mensagens)
    if (m.startsWith(QString::fromUtf8("Não irá realizar integração contábil para este documento.\rMotivo: Não "
                                       "conseguiu calcular o valor do lançamento contábil (")) &&
        m.endsWith(QString::fromUtf8(").\rFavor verificar a validade dessa fórmula no cadastro de tipo de operações.")))
      m = "<formula>";
  EXPECT_EQ(c.mensagens, mensagens);
  EXPECT_EQ(c.pesquisas, pesquisas);
  // The liquidation stands whatever its accounting did.
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE NUMORD = '" + r.NumOrd + "'"));
  // The receivable must be fully settled in each case, including those whose accounting failed.
  EXPECT_EQ("2", valor("SELECT SITUACAO FROM DOCUREC WHERE CODDOCTO = 'R100'").toString().trimmed());
}

// The chart's accounts as the account search lists them.
const QString kLrContasAnaliticas = "UPDATE CONTACT SET ANALSINT = 'A', NATLANCAMENTOS = 'I'";
// The plain rule line: the amount of the movement, both accounts known, history 2. It has no
// history formula, so the posted text keeps "*CLI" as it is written in HISTCTB.
const QString kLrLinhaValor = "'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '2', '', ''";

// The first three cases answer true with nothing posted: no rule lines, a mode that does not post
// and a missing header mean there was nothing to do, which is not a failure. False is kept for a
// line that should have posted and could not.
INSTANTIATE_TEST_SUITE_P(
  Roteiros, LiqReceberContabil,
  ::testing::Values(
    TLrContabil{"OperacaoSemLinhas", {}, -1, true, {}, {}, {}},
    TLrContabil{"ModoQueNaoContabiliza",
                {"UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 3 WHERE CODOPER = '072'", lrLinha072(kLrLinhaValor)}, -1,
                true, {}, {}, {}},
    TLrContabil{"SemCabecalho", {"DELETE FROM INTCONTABILC WHERE CODOPER = '072'", lrLinha072(kLrLinhaValor)}, -1,
                true, {}, {}, {}},
    // A line worth 0 still takes its entry number.
    TLrContabil{"ValorZeroGastaONumero",
                {lrLinha072("'L1', 'TAB_MoviRec.ValorDesc', 'CLI', 'CAIXA', '2', '', ''"),
                 lrLinha072("'L2', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '2', '', ''")},
                -1, true, {"01|0|201|C|100.00|RECEBIDO DE *CLI|2", "01|1|101|D|100.00|RECEBIDO DE *CLI|2"}, {}, {}},
    // A placeholder that ends the text takes the formula's result without its blanks.
    TLrContabil{"MarcadorNoFimDoTexto",
                {lrLinha072("'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '2', '''  JOANA  ''', ''")}, -1, true,
                {"01|0|201|C|100.00|RECEBIDO DE JOANA|1", "01|1|101|D|100.00|RECEBIDO DE JOANA|1"}, {}, {}},
    // A branch FILIAIS does not know passes the period.
    TLrContabil{"FilialForaDoCadastro", {lrLinha072("'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '2', '', '77'")},
                -1, true, {"77|0|201|C|100.00|RECEBIDO DE *CLI|1", "77|1|101|D|100.00|RECEBIDO DE *CLI|1"}, {}, {}},
    TLrContabil{"PeriodoSemFim",
                {"UPDATE FILIAIS SET LANCFIM = NULL WHERE CODEMPRESA = '01'", lrLinha072(kLrLinhaValor)}, -1, false,
                {},
                {QString::fromUtf8("Data de emissão fora do período de lançamentos.\rNão será realizada a integração "
                                   "contábil dessa liquidação.")},
                {}},
    TLrContabil{"FormulaQueNaoCalcula", {lrLinha072("'L1', 'TAB_MoviRec.ValorMov +', 'CLI', 'CAIXA', '2', '', ''")},
                -1, false, {}, {"<formula>"}, {}},
    // The debit account the alias does not give is picked in the search.
    TLrContabil{"ContaDeDebitoEscolhidaNaPesquisa",
                {kLrContasAnaliticas, lrLinha072("'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'NENHUMA', '2', '', ''")}, 101,
                true,
                {"01|0|201|C|100.00|RECEBIDO DE *CLI|1", "01|1|101|D|100.00|RECEBIDO DE *CLI|1"},
                {QString::fromUtf8("Favor informar a conta contábil de débito para este lançamento.")},
                {QString::fromUtf8("Contas Contábeis Débito")}},
    // A line worth 0 resolves its accounts before it is skipped: one not
    // found stops the lines after it.
    TLrContabil{"ValorZeroComContaNaoEncontrada",
                {kLrContasAnaliticas, lrLinha072("'L1', 'TAB_MoviRec.ValorDesc', 'CLI', 'NENHUMA', '2', '', ''"),
                 lrLinha072("'L2', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '2', '', ''")},
                0, false, {},
                {QString::fromUtf8("Favor informar a conta contábil de débito para este lançamento."),
                 QString::fromUtf8("Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou "
                                   "a de débito não foi encontrada.")},
                {QString::fromUtf8("Contas Contábeis Débito")}},
    TLrContabil{"PesquisaDaContaDeixadaSemEscolha",
                {kLrContasAnaliticas, lrLinha072("'L1', 'TAB_MoviRec.ValorMov', 'NENHUMA', 'CAIXA', '2', '', ''")}, 0,
                false, {},
                {QString::fromUtf8("Favor informar a conta contábil de crédito para este lançamento."),
                 QString::fromUtf8("Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou "
                                   "a de débito não foi encontrada.")},
                {QString::fromUtf8("Contas Contábeis Crédito")}}),
  [](const auto& info) { return std::string(info.param.nome); });

// A history formula that cannot be computed gives its line up with a
// message: the liquidation is kept, without that line's accounting.
TEST_F(LiqReceber, FormulaDeHistoricoQueFalhaNaoDesfazALiquidacao)
{
  // The value formula is good and the history formula ends in a dangling operator, so the failure
  // comes after the amount has been worked out.
  executar(lrLinha072("'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '1', 'TAB_MoviRec.ValorMov +', ''"));
  TLiquidacaoReceber l = lrCaixa();
  l.CodOper = "072";
  const auto r = liquida(l);
  // The failure is reported by the answer and a message, not by an exception; an exception would
  // have undone the receivable and its movement as well.
  EXPECT_FALSE(r.Contabilizou);
  EXPECT_TRUE(ultimaMensagem().startsWith(
    QString::fromUtf8("Não irá realizar integração contábil para este documento.\rMotivo: Não conseguiu calcular o "
                      "histórico do lançamento contábil (A Fórmula ")))
    << ultimaMensagem().toStdString();
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LANCCTB"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04'"));
  EXPECT_EQ(QStringList{"2"}, linhas("SELECT SITUACAO FROM DOCUREC WHERE CODDOCTO = 'R100'"));
  EXPECT_FALSE(cn()->emTransacao());
  teste::verificaInvariantesFinanceiros(conexao());
}

// Accounts kept per branch: each line finds its aliases on the branch that
// receives it (a line of another branch, a second alias row of the same
// code), and each row carries the analytic code of its own account.
TEST_F(LiqReceber, ContasPorFilialResolvidasNaFilialDeCadaLinha)
{
  // With accounts kept per branch, CAIXA and CLI exist in both branches with different accounts:
  // 101 and 201 in 01, 102 and 202 in 02. A lookup that ignored the branch could return either
  // row.
  for (const char* sql : {
         "UPDATE PARACTB SET CONTASPORFILIAL = 'S'",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CAIXA', '02', 'AC', 102)",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CLI', '02', 'CR', 202)",
         "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO) VALUES (102, '2.1.01', '02', 'CAIXA 2')",
         "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO) VALUES (202, '2.1.02', '02', 'CLIENTES 2')",
       })
    executar(QString::fromUtf8(sql));
  executar(lrLinha072("'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '2', '', ''"));
  executar(lrLinha072("'L2', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '1', '', '02'"));
  const int base = valor("SELECT GEN_ID(G_NLANCCTB, 0) FROM RDB$DATABASE").toInt();
  TLiquidacaoReceber l = lrCaixa();
  l.CodOper = "072";
  const auto r = liquida(l);
  EXPECT_TRUE(r.Contabilizou);
  // The first line posts to branch 01 with number 1 and the second to 02 with number 2, each with
  // the sequence starting again at 0. The second uses history 1 without formulas, so both
  // placeholders stay in its text.
  EXPECT_EQ((QStringList{"01|0|201|1.1.02|C|100.00|RECEBIDO DE *CLI|1", "01|1|101|1.1.01|D|100.00|RECEBIDO DE *CLI|1",
                         "02|0|202|2.1.02|C|100.00|RECEBIMENTO DOC *DOC, DE *CLI.|2",
                         "02|1|102|2.1.01|D|100.00|RECEBIMENTO DOC *DOC, DE *CLI.|2"}),
            linhas("SELECT CODEMPRESA, SEQUENCIA, CONTAREDU, CONTAANAL, NATUREZA, VALORLANC, HISTORICO, NUMEROLANC - " +
                   QString::number(base) + " FROM LANCCTB ORDER BY NUMEROLANC, SEQUENCIA"));
  // Two lines take two numbers, and this read with a step of 0 shows that no extra one was drawn.
  EXPECT_EQ(base + 2, valor("SELECT GEN_ID(G_NLANCCTB, 0) FROM RDB$DATABASE").toInt());
  teste::verificaInvariantesFinanceiros(conexao());
}

// ---------------------------------------------------------------------------
// One transaction

TEST_F(LiqReceber, FalhaEmCadaComandoDeixaOBancoComoAntes)
{
  // The preparation gathers the optional parts of a posting in one liquidation: interest on its
  // own account, cash, bank, cheque, budget and accounting. The more statements it runs, the more
  // points at which an error can be injected.
  executar("UPDATE PARAREC SET CONTACXJUROSLIQ = '0000099'");
  executar("INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) VALUES "
           "('01', '072', 'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'CAIXA', '2')");
  executar("INSERT INTO ORCCABE (CODEMPRESA, CODORC, DATAORCAMENTO) VALUES ('01', 'RL100', '2024-03-10')");
  documento("RL100");
  TLiquidacaoReceber l = lrPagamento("RL100", 110);
  l.TipoDocto = "RL";
  l.CodOper = "072";
  l.JurosMulta = 10;
  l.Caixa = true;
  l.ContaCxa = "0000011";
  const TLiquidacaoReceber cheque = lrCheque();
  // The cheque's fields are copied one by one onto this liquidation. Starting from lrCheque()
  // would bring its flag that turns the bank off, and the bank row would no longer be exercised.
  l.PreDatados = true;
  l.CodBancoPD = cheque.CodBancoPD;
  l.CodAgenPD = cheque.CodAgenPD;
  l.ContaPD = cheque.ContaPD;
  l.NumDocPD = cheque.NumDocPD;
  l.DtEntrada = cheque.DtEntrada;
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kLrTabelas, [&] { liquida(l); });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  // A lower bound, so that the test cannot pass by injecting almost nothing; the exact count may
  // change with the statements.
  EXPECT_GT(r.falhasInjetadas, 15);
  EXPECT_FALSE(cn()->emTransacao());
  // One liquidation was finally let through, and these are its rows alone: two in cash for
  // principal and interest, one credit and debit pair in the accounting and one in each other
  // table. Anything kept from a failed attempt would raise a count.
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM PRETERC"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM LANCCTB"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM ENCELIQ"));
}

// ---------------------------------------------------------------------------
// Two workstations

// The other workstation settles the receivable first (its transaction still
// open while this one waits on the row): this one is refused by its own
// re-read, with the program's message, and writes nothing. Part of it then
// the rest, and the whole twice (a second liquidation).
TEST_F(LiqReceber, DuasEstacoesNoMesmoDocumento)
{
  struct Caso {
    const char* documento;
    double primeiro, segundo;
    const char* depois;  // SITUACAO|VALORPAGO once the first one is through
  };
  documento("R300");
  // The rows of the first case stay in the database for the second, so the totals in MOVIBAN and
  // ENCELIQ must equal the number of cases run so far.
  int vez = 0;
  for (const Caso& c : {Caso{"R100", 40, 60, "3|40.00"}, Caso{"R300", 100, 100, "2|100.00"}}) {
    SCOPED_TRACE(c.documento);
    ++vez;
    std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
    // The transaction is opened here, outside the business object, so the liquidation that follows
    // leaves it open and the receivable's row stays held until the helper thread commits.
    outra->iniciarTransacao();
    const auto primeira = TLiquidacaoReceberBO(outra.get()).FLiquidar(lrPagamento(c.documento, c.primeiro));
    std::atomic<bool> viu{false};
    // The refusal below blocks this thread on the held row, so another one has to commit. It does
    // so once the named statement is seen waiting, and viu records that; without that check the
    // two could have run one after the other and proved nothing.
    std::thread confirma(
      [&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("UPDATE DOCUREC SET SITUACAO"), outra.get(), viu); });
    const QString msg = recusa(lrPagamento(c.documento, c.segundo));
    // Joined before viu and the results are read, and before outra is destroyed, since the thread
    // uses both.
    confirma.join();
    EXPECT_TRUE(viu);
    // In the first case 60,00 would fit in what is left of 100,00 after 40,00. It is refused all
    // the same, because the liquidation was prepared seeing status "1" and nothing paid, while the
    // row now has "3" and 40,00.
    EXPECT_EQ(TLiquidacaoReceberBO::FMsgAlterado(c.documento), msg);
    EXPECT_FALSE(cn()->emTransacao());
    const QString onde = QStringLiteral(" WHERE CODDOCTO = '%1'").arg(c.documento);
    EXPECT_EQ(QStringList{c.depois}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUREC" + onde));
    EXPECT_EQ(QStringList{primeira.NumOrd}, linhas("SELECT NUMORD FROM MOVIREC" + onde));
    EXPECT_EQ(vez, contagem("SELECT COUNT(*) FROM MOVIBAN"));
    EXPECT_EQ(vez, contagem("SELECT COUNT(*) FROM ENCELIQ"));
  }
}

// A cash receipt while another workstation moves the same cash day, whose
// balance row is there already (a cash movement of the branch holding it
// until it commits):
// this one waits, meets the conflict once the other commits and runs again
// in a new transaction. Held once, it goes through; held on every attempt,
// it is refused as what it is, not as a change of the receivable, and
// writes nothing.
TEST_F(LiqReceber, CaixaDoDiaEmUsoPorOutraEstacao)
{
  struct Caso {
    const char* nome;
    int vezesPreso;     // attempts that meet the day held
    const char* mensagem;
    const char* documento; // SITUACAO|VALORPAGO of R100 afterwards
  };
  // This local text hides the fixture's recusa() function, so the test catches the exception
  // itself further down.
  const QString recusa = QStringLiteral("Erro ao liquidar o documento.\rMotivo: ") + lqMotivoRegistroEmUso();
  // Kept outside the loop so that the other workstation's movements get a new number in both
  // cases.
  int movimentosDaOutra = 0;
  for (const Caso& c : {Caso{"preso uma vez", 1, "", "2|100.00"},
                        Caso{"preso em todas as tentativas", kLqTentativasSaldoContabil, "recusa", "1|0.00"}}) {
    SCOPED_TRACE(c.nome);
    // Both cases run in one test, so the rows of the first are cleared and R100 is opened again
    // before each one.
    executar("DELETE FROM MOVIREC");
    executar("DELETE FROM MOVIMEN");
    executar("UPDATE DOCUREC SET SITUACAO = '1', VALORPAGO = 0");
    executar("UPDATE OR INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDO) VALUES ('01', '2024-03-10', 0) "
             "MATCHING (CODEMPRESA, DATASALDO)");
    std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
    std::thread libera;
    std::atomic<bool> viu{false};
    int vezes = 0;
    // Makes the other workstation hold the cash day once: it posts a cash movement in an open
    // transaction and leaves a thread to commit it when this workstation is seen waiting.
    const auto segura = [&] {
      // The thread of the previous hold must be joined first. Assigning to a std::thread that is
      // still joinable ends the program, and the connection may not be used again until that
      // commit is done.
      if (libera.joinable()) libera.join();
      ++vezes;
      outra->iniciarTransacao();
      TMovimentoCaixa m;
      m.codEmpresa = "01";
      m.dataMovimento = "10/03/2024";
      m.contaCx = "0000012";
      m.historico = "PAGAMENTO EM DINHEIRO";
      m.numOrd = QStringLiteral("%1").arg(99000 + ++movimentosDaOutra, 12, 10, QLatin1Char('0'));
      m.dc = "D";
      m.lancAvulso = "S";
      m.valorMov = 10;
      PInsereMovimen(outra.get(), m);
      libera = std::thread(
        [&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("Into Movimen"), outra.get(), viu); });
    };
    // The first hold is set before the liquidation starts; the later ones are set from the wait
    // between attempts.
    segura();
    TLiquidacaoReceberBO bo(cn());
    // Runs between one attempt and the next. With one hold wanted it does nothing, and the second
    // attempt finds the day free; otherwise it holds the day again before the liquidation retries.
    bo.setEspera([&] {
      if (vezes < c.vezesPreso) segura();
    });
    QString msg;
    try {
      bo.FLiquidar(lrCaixa());
    } catch (const ELiquidacaoReceber& e) {
      msg = e.mensagem();
    }
    if (libera.joinable()) libera.join();
    EXPECT_TRUE(viu);
    // The case's text serves as a flag here: empty means accepted, anything else means that the
    // refusal built above is expected.
    EXPECT_EQ(std::string(c.mensagem).empty() ? QString() : recusa, msg);
    // Held once, the liquidation needs 1 + 1 = 2 attempts. Held on all of them, the count stops at
    // the limit and not at one more.
    EXPECT_EQ(std::min(c.vezesPreso + 1, kLqTentativasSaldoContabil), bo.tentativas());
    EXPECT_FALSE(cn()->emTransacao());
    EXPECT_EQ(QStringList{c.documento}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUREC WHERE CODDOCTO = 'R100'"));
    EXPECT_EQ(std::string(c.mensagem).empty() ? 1 : 0, contagem("SELECT COUNT(*) FROM MOVIREC"));
    // Each hold leaves a committed movement of the other workstation, and an accepted liquidation
    // adds its own. When refused, exactly the other's rows remain.
    EXPECT_EQ(c.vezesPreso + (std::string(c.mensagem).empty() ? 1 : 0), contagem("SELECT COUNT(*) FROM MOVIMEN"));
    EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
  }
}

// Two workstations register the same cheque on two receivables: the second
// one meets the first one's row and is refused whole.
TEST_F(LiqReceber, DuasEstacoesComOMesmoCheque)
{
  documento("R200");
  const auto comCheque = [](const QString& doc) { return lrCheque(doc); };
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->iniciarTransacao();
  TLiquidacaoReceberBO(outra.get()).FLiquidar(comCheque("R100"));
  std::atomic<bool> viu{false};
  // The insert of the cheque is the statement to wait for: the receivables are different, so the
  // two liquidations meet at the cheque's key and not at a row of DOCUREC.
  std::thread confirma(
    [&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("INSERT INTO PRETERC"), outra.get(), viu); });
  const QString msg = recusa(comCheque("R200"));
  confirma.join();
  EXPECT_TRUE(viu);
  // The same message as for a cheque registered long before: the collision with a row committed
  // during the wait is not shown as a database error.
  EXPECT_EQ(TLiquidacaoReceberBO::FMsgChequeCadastrado(), msg);
  // R200 must still be open, although its own row was free: the refusal of the cheque takes the
  // whole liquidation with it.
  EXPECT_EQ((QStringList{"R100|2", "R200|1"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM PRETERC"));
}

// ---------------------------------------------------------------------------
// Small rules

TEST(LiqReceberRegras, TotalERetencao)
{
  // The arguments are amount, discount, interest and paid. It is total when the paid covers amount
  // less discount plus interest: 100 - 5 = 95 and 100 + 10 = 110. One cent less is partial, and so
  // is paying just the interest of 10.
  EXPECT_TRUE(TLiquidacaoReceberBO::FLiquidacaoTotal(100, 5, 0, 95));
  EXPECT_FALSE(TLiquidacaoReceberBO::FLiquidacaoTotal(100, 5, 0, 94.99));
  EXPECT_TRUE(TLiquidacaoReceberBO::FLiquidacaoTotal(100, 0, 10, 110));
  EXPECT_FALSE(TLiquidacaoReceberBO::FLiquidacaoTotal(100, 0, 10, 10));
  // The one combination that posts a retention; each line below changes a single argument and must
  // turn it off. Status "3" is among them, so a receivable already partly paid gets no retention.
  EXPECT_TRUE(TLiquidacaoReceberBO::FGeraRetencao("A", "1", "009", true));
  EXPECT_FALSE(TLiquidacaoReceberBO::FGeraRetencao("N", "1", "009", true));
  EXPECT_FALSE(TLiquidacaoReceberBO::FGeraRetencao("", "1", "009", true));
  EXPECT_FALSE(TLiquidacaoReceberBO::FGeraRetencao("A", "3", "009", true));
  EXPECT_FALSE(TLiquidacaoReceberBO::FGeraRetencao("A", "1", "", true));
  EXPECT_FALSE(TLiquidacaoReceberBO::FGeraRetencao("A", "1", "009", false));
}

TEST_F(LiqReceber, SequenciaDoEncerramento)
{
  // The second argument is the step: 0 reads the current sequence and leaves it alone, 1 draws the
  // next. Two reads give the same number, and two draws give a + 1 and a + 2.
  const int a = TLiquidacaoReceberBO::FSequenciaEnceLiq(conexao(), 0);
  EXPECT_EQ(a, TLiquidacaoReceberBO::FSequenciaEnceLiq(conexao(), 0));
  EXPECT_EQ(a + 1, TLiquidacaoReceberBO::FSequenciaEnceLiq(conexao(), 1));
  EXPECT_EQ(a + 2, TLiquidacaoReceberBO::FSequenciaEnceLiq(conexao(), 1));
  // The bank's name: the code is a value, never part of the statement.
  EXPECT_EQ("BANCO UM", TLiquidacaoReceberBO::FNomeBanco(conexao(), "0001"));
  // The quote is looked up as part of the code. No bank has that code, so the answer is an empty
  // name and not a broken statement.
  EXPECT_EQ("", TLiquidacaoReceberBO::FNomeBanco(conexao(), "1'OR"));
  // The split editor's number is the one the closing row carries.
  TLiquidacaoReceber l = lrPagamento();
  // A sequence already set on the liquidation is used as it is instead of drawing one, and the
  // closing and the movement must both carry it so that they stay linked.
  l.SequenciaEnceLiq = 4242;
  liquida(l);
  EXPECT_EQ(QStringList{"4242"}, linhas("SELECT SEQUENCIA FROM ENCELIQ"));
  EXPECT_EQ(QStringList{"4242"}, linhas("SELECT SEQUENCIAENCELIQ FROM MOVIREC"));
}
