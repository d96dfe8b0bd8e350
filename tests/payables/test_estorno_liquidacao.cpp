// The reversal of an individual liquidation on a real database: a payable
// paid through the liquidation writer and then reversed comes back, table by
// table, to what it was before the payment (bank and cash, full and partial,
// cash split, queued and immediate accounting, pre-dated cheques, reversed
// after the cash period moved on); a liquidation whose own cash day is closed
// is refused; reversing one of two partial payments leaves the other's rows; every
// refusal leaves the database as it was; each statement and the commit failed
// in turn too, whichever integrations the reversed payment went through;
// two attachments reversing one movement: one wins.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UIntegracoesOperacao.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/UEstornoLiquidacao.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "schema/steps/ULinhasIniciais.h"
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// What a payment can touch, audit and integration rows apart.
const QStringList kElTabelasNegocio = {"DOCUPAG", "MOVIPAG", "MOVIBAN", "MOVIMEN", "CHEMITI", "PREDATA",
                                       "LIQRATPAGAR", "LANCCTB", "CONTABILIZACAOFUTURA"};
const QStringList kElTabelasTodas = kElTabelasNegocio + QStringList{"MOVLOG", "MVINTEG"};

// Paid in full from the bank account (operation "010": bank "2", cheque issued).
TLiquidacaoIndividual elPagamentoBanco(double valorPago = 100)
{
  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000007";
  l.TipoDocto = "DP";
  l.CodDocto = "NF100";
  l.SituacaoVista = "1";
  l.CodOper = "010";
  l.DtPagamento = QDate(2024, 3, 8);
  l.ValorPago = valorPago;
  l.CodFormaPgto = "01";
  l.CodBanco = "0001";
  l.CodAgen = "00001";
  l.Conta = "12345";
  l.NumDocPgto = "CH555";
  return l;
}

// Paid from the cash book (operation "011": cash "2", accounting queued).
TLiquidacaoIndividual elPagamentoCaixa(double valorPago = 100, const QString& oper = "011")
{
  TLiquidacaoIndividual l = elPagamentoBanco(valorPago);
  l.CodOper = oper;
  l.CodFormaPgto = "02";
  l.CodBanco.clear();
  l.CodAgen.clear();
  l.Conta.clear();
  l.NumDocPgto.clear();
  l.ContaCxa = "0000011";
  return l;
}

// A pre-dated cheque (operation "012": every integration asked; bank and pre-dated ticked).
TLiquidacaoIndividual elPagamentoPreDatado(double valorPago = 100)
{
  TLiquidacaoIndividual l = elPagamentoBanco(valorPago);
  l.CodOper = "012";
  l.IntegracaoBancaria = true;
  l.IntegracaoPreDatados = true;
  l.DtEntradaCheque = QDate(2024, 4, 15);
  return l;
}

TLiquidacaoIndividual elRateado(double valorPago, const QList<TRateioCaixaLiquidacao>& rateio)
{
  TLiquidacaoIndividual l = elPagamentoCaixa(valorPago);
  l.RateioCaixa = rateio;
  return l;
}

} // namespace

class ElEstorno : public PgTesteLiquidacao {
public:
  void executarPublico(const QString& sql) { executar(sql); }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN, "
           "LIQCHGERACXUNICO) VALUES ('N', 'N', 'S', 'N', 'N', 'S')",
           "DELETE FROM PARACXA",
           "INSERT INTO PARACXA (CONTAESTCP) VALUES ('0000099')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('010', '6', '2', '1', '1', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('011', '6', '1', '2', '1', 'N', 'S', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('012', '6', '3', '3', '3', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('013', '6', '1', '2', '1', 'N', 'S', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')",
           // Accounting of what the movement paid: queued for "011", immediate for "013".
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '011', 'F', 2)",
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
           "VALUES ('01', '011', 'L1', 'TAB_MoviPag.ValorMov', 'CAIXA', 'FORN', '1')",
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '013', 'F', 1)",
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
           "VALUES ('01', '013', 'L1', 'TAB_MoviPag.ValorMov', 'CAIXA', 'FORN', '1')",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CAIXA', '01', 'AC', 101)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (101, '01', '1.1.01', 'CAIXA')",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNEC')",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'PAGAMENTO A FORNECEDOR')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnEstorno"));
    TGravaDocumentoPagarBO(m_cn.get()).FIncluir(pgDocumentoManual());
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  QString liquida(const TLiquidacaoIndividual& l)
  {
    TLiquidacaoIndividualBO bo(cn());
    return bo.FLiquidar(l);
  }
  // The next payment of the payable, as the liquidation window shows it then.
  QString liquidaAgora(TLiquidacaoIndividual l)
  {
    l.SituacaoVista = valor("SELECT SITUACAO FROM DOCUPAG WHERE CODDOCTO = 'NF100'").toString().trimmed();
    l.ValorPagoVisto = valor("SELECT VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF100'").toDouble();
    return liquida(l);
  }
  // The movement as the reversal window lists it.
  TEstornoLiquidacao estornoDe(const QString& numOrd)
  {
    TEstornoLiquidacao e;
    e.CodEmpresa = "01";
    e.TipoDocto = "DP";
    e.CodDocto = "NF100";
    e.CodFornec = "000007";
    e.NumOrd = numOrd;
    e.TipoMov = valor("SELECT TIPOMOV FROM MOVIPAG WHERE NUMORD = '" + numOrd + "'").toString().trimmed();
    e.SituacaoVista = valor("SELECT SITUACAO FROM DOCUPAG WHERE CODDOCTO = 'NF100'").toString().trimmed();
    return e;
  }
  // Reversed on the session's working date (10/03/2024), or on `data`.
  QString estorna(const TEstornoLiquidacao& e, const QDate& data = {})
  {
    TEstornoLiquidacaoBO bo(cn());
    if (data.isValid()) bo.setDataMovimento(data);
    return bo.FEstornar(e);
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------------ the road

TEST_F(ElEstorno, EstornoDeUmaParcialDevolveValoresEGravaOMovimentoOitoELogs)
{
  const QString numOrd = liquidaAgora(elPagamentoBanco(60));
  executar("DELETE FROM MOVLOG");
  executar("DELETE FROM MVINTEG");
  const QString numEstorno = estorna(estornoDe(numOrd));
  EXPECT_FALSE(cn()->emTransacao());
  ASSERT_EQ(12, numEstorno.size());
  EXPECT_EQ(QStringList{"1|0.00|0.00|0.00"}, linhas("SELECT SITUACAO, VALORPAGO, VALORDESC, JUROSMULTA FROM DOCUPAG"));
  EXPECT_EQ((QStringList{numOrd + "|5|2024-03-08|60.00|S|0", numEstorno + "|8|2024-03-10|60.00|N|0"}),
            linhas("SELECT NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV, ESTORNADO, ORDEMLIQPAGAR FROM MOVIPAG "
                   "WHERE TIPOMOV <> '1' ORDER BY NUMORD"));
  EXPECT_EQ(QStringList{"CH555|01|ADMIN"},
            linhas("SELECT NUMDOCPGTO, CODFORMAPGTO, USUARIO FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_TRUE(valor("SELECT DATAHORA FROM MOVIPAG WHERE TIPOMOV = '8'").toString().startsWith("10032024"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CHEMITI"));
  EXPECT_EQ((QStringList{"DOCUPAG|01DPNF100000007|Estorno",
                         "MOVIBAN|010001000011234508/03/2024" + numOrd + "|Estorno",
                         "MOVIPAG|01DPNF100000007" + numOrd + "5|Estorno",
                         "MOVIPAG|01DPNF100000007" + numEstorno + "8|Estorno"}),
            linhas("SELECT NOMETAB, CHAVE, ACAO FROM MOVLOG ORDER BY NOMETAB, CHAVE"));
  EXPECT_EQ((QStringList{"DOCUPAG|A|01;DP;NF100;000007;",
                         "MOVIBAN|E|01;0001;00001;12345;08/03/2024;" + numOrd + ";",
                         "MOVIPAG|A|01;DP;NF100;000007;" + numOrd + ";5;"}),
            linhas("SELECT TABELA, ACAO, CHAVE FROM MVINTEG ORDER BY TABELA"));
}

// A new company's cash book: the cash parameters, opening balance and
// period as a new database gets them, nothing set by hand. A cash payment of
// the day is reversed: the reversal account is there.
TEST_F(ElEstorno, CaixaDeEmpresaNovaEstornaSemAjusteNosParametros)
{
  for (const char* tabela : {"PARACXA", "SALDOST", "PERICXA"}) executar(QStringLiteral("DELETE FROM ") + tabela);
  PSemeiaLinhasIniciais(conexao());
  const QDate hoje = QDate::currentDate();
  DataMovAtual = hoje.toString(QStringLiteral("dd/MM/yyyy"));
  executar("UPDATE FILIAIS SET LANCFIM = '2099-12-31' WHERE CODEMPRESA = '01'");
  TLiquidacaoIndividual l = elPagamentoCaixa(100);
  l.DtPagamento = hoje;
  const QString n = liquidaAgora(l);
  ASSERT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ("(nenhum erro)", mensagemDe([&] { estorna(estornoDe(n), hoje); }));
  EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

// Of two partial payments, reversing one leaves the other's situation and
// rows; a document protested before its payment comes back open.
TEST_F(ElEstorno, SituacaoDevolvidaPeloQueAindaEstaPago)
{
  executar("UPDATE DOCUPAG SET SITUACAO = '5'");
  const QString n1 = liquidaAgora(elPagamentoCaixa(40));
  const QString n2 = liquidaAgora(elPagamentoCaixa(60));
  EXPECT_EQ(QStringList{"2|100.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  estorna(estornoDe(n2));
  EXPECT_EQ(QStringList{"3|40.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{n1}, linhas("SELECT NUMORD FROM MOVIMEN"));
  estorna(estornoDe(n1));
  EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA"));
}

// The payable is found again by its code compared in capitals: a payable
// whose code differs only in case, partly paid, lends nothing to the
// situation of the one reversed.
TEST_F(ElEstorno, SituacaoDevolvidaPeloDocumentoDoCodigoExato)
{
  liquidaAgora(elPagamentoCaixa(30));
  TGravaDocumentoPagarBO(cn()).FIncluir(pgDocumentoManual("nf100"));
  TLiquidacaoIndividual outro = elPagamentoCaixa(100);
  outro.CodDocto = "nf100";
  outro.SituacaoVista = "1";
  outro.ValorPagoVisto = 0;
  const QString n = liquida(outro);
  ASSERT_EQ((QStringList{"NF100|3|30.00", "nf100|2|100.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  TEstornoLiquidacao e = estornoDe(n);
  e.CodDocto = "nf100";
  e.SituacaoVista = "2";
  estorna(e);
  EXPECT_EQ((QStringList{"NF100|3|30.00", "nf100|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
}

// What is left of a payment of 0.004 counts as nothing paid.
TEST_F(ElEstorno, ResiduoAbaixoDeMeioCentavoDeixaODocumentoAberto)
{
  const QString n = liquidaAgora(elPagamentoCaixa(60));
  executar("UPDATE DOCUPAG SET VALORPAGO = 60.004");
  estorna(estornoDe(n));
  EXPECT_EQ("1", valor("SELECT SITUACAO FROM DOCUPAG").toString().trimmed());
  executar("UPDATE DOCUPAG SET VALORPAGO = 0");
}

// The cash split rows of a reversed partial payment are its own: the other
// partial payment of the document keeps its split rows and cash movements,
// whichever of the two is reversed.
TEST_F(ElEstorno, RateioDeCaixaSoDaLiquidacaoEstornada)
{
  for (int qual = 0; qual < 2; ++qual) {
    SCOPED_TRACE(qual == 0 ? "a primeira" : "a segunda");
    if (qual == 1) {
      executar("DELETE FROM MOVIPAG WHERE TIPOMOV <> '1'");
      executar("DELETE FROM MOVIMEN");
      executar("DELETE FROM LIQRATPAGAR");
      executar("DELETE FROM CONTABILIZACAOFUTURA");
      executar("UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0");
    }
    const QString n1 = liquidaAgora(elRateado(40, {{"0000011", 10}, {"0000012", 30}}));
    const QStringList rateio1 = linhas("SELECT NUMORD, CONTACX, VALOR FROM LIQRATPAGAR ORDER BY NUMORD");
    const QStringList caixa1 = linhas("SELECT NUMORD, CONTACX, VALORMOV FROM MOVIMEN ORDER BY NUMORD");
    const QString n2 = liquidaAgora(elRateado(60, {{"0000013", 25}, {"0000014", 35}}));
    const QStringList todos = linhas("SELECT NUMORD, CONTACX, VALOR FROM LIQRATPAGAR ORDER BY NUMORD");
    ASSERT_EQ(4, todos.size());
    const QStringList rateio2 = todos.mid(2);
    estorna(estornoDe(qual == 0 ? n1 : n2));
    EXPECT_EQ(qual == 0 ? rateio2 : rateio1, linhas("SELECT NUMORD, CONTACX, VALOR FROM LIQRATPAGAR ORDER BY NUMORD"));
    if (qual == 1) EXPECT_EQ(caixa1, linhas("SELECT NUMORD, CONTACX, VALORMOV FROM MOVIMEN ORDER BY NUMORD"));
    else EXPECT_EQ((QStringList{"0000013", "0000014"}), linhas("SELECT CONTACX FROM MOVIMEN ORDER BY NUMORD"));
    // The queued accounting of the other payment is kept.
    EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA"));
    teste::verificaInvariantesFinanceiros(conexao());
  }
}

// A split's cash movements are reversed only while the logged branch's cash
// balance is started: otherwise the whole reversal is refused and nothing
// changes (no payable reopened with its cash still paid out).
TEST_F(ElEstorno, RateioDeCaixaSemSaldoIniciadoRecusaOEstornoInteiro)
{
  const QString n = liquidaAgora(elRateado(40, {{"0000011", 10}, {"0000012", 30}}));
  executar("UPDATE SALDOST SET CODEMPRESA = 'X1' WHERE CODEMPRESA = '01'"); // set aside
  const teste::TFotografia antes =
    teste::fotografa(conexao(), {"DOCUPAG", "MOVIPAG", "MOVIMEN", "LIQRATPAGAR", "CONTABILIZACAOFUTURA", "MVINTEG"});
  const QString msg = mensagemDe([&] { estorna(estornoDe(n)); });
  EXPECT_TRUE(msg.contains(QStringLiteral("Tabela de períodos de caixa sem nenhum registro!"))) << msg.toStdString();
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), {"DOCUPAG", "MOVIPAG", "MOVIMEN", "LIQRATPAGAR",
                                                                            "CONTABILIZACAOFUTURA", "MVINTEG"})));
  executar("UPDATE SALDOST SET CODEMPRESA = '01' WHERE CODEMPRESA = 'X1'");
}

// Audit and integration rows only when the parameters ask for them.
TEST_F(ElEstorno, SemLogESemIntegracaoNaoGravaMovLogNemMvInteg)
{
  const QString n = liquidaAgora(elPagamentoPreDatado());
  executar("DELETE FROM MOVLOG");
  executar("DELETE FROM MVINTEG");
  executar("UPDATE PARACAD SET USARLOG = 'N'");
  IntegracaoAtiva = false;
  estorna(estornoDe(n));
  IntegracaoAtiva = true;
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVLOG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MVINTEG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM PREDATA"));
}

// ------------------------------------------------- net back to before the payment

struct TElCasoRetorno {
  const char* nome;
  const char* preparacao;  // SQL run before the payments, or null
  std::function<TLiquidacaoIndividual()> liquidacao;
  bool depoisDoPeriodo = false; // reversed on 05/04/2024, after the cash period of its payment (01/03-31/03)
  bool pagaAntes = false;  // a partial payment of 30.00 made before, which stays
  const char* tabelaGravada = nullptr; // a table the payment must have written
};

class ElRetorno : public ElEstorno, public ::testing::WithParamInterface<TElCasoRetorno> {};

TEST_P(ElRetorno, TabelasVoltamAoEstadoAntesDoPagamento)
{
  const TElCasoRetorno& c = GetParam();
  if (c.preparacao) executarPublico(QString::fromUtf8(c.preparacao));
  if (c.pagaAntes) liquidaAgora(elRateado(30, {{"0000015", 12}, {"0000016", 18}}));
  const teste::TFotografia antes = teste::fotografa(conexao(), kElTabelasNegocio);
  const QString numOrd = liquidaAgora(c.liquidacao());
  if (c.tabelaGravada)
    ASSERT_GT(contagem(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabelaGravada), 0) << c.tabelaGravada;
  const QDate dataEstorno = c.depoisDoPeriodo ? QDate(2024, 4, 5) : QDate(2024, 3, 10);

  const QString numEstorno = estorna(estornoDe(numOrd), dataEstorno);

  // MOVIPAG keeps the reversed movement and gains the "8": the rest, cash
  // included, is as before the payment.
  const QStringList comparadas = {"DOCUPAG", "MOVIPAG WHERE TIPOMOV NOT IN ('4', '5', '8') OR NUMORD NOT IN ('" +
                                               numOrd + "', '" + numEstorno + "')",
                                  "MOVIBAN", "CHEMITI", "PREDATA", "LANCCTB", "CONTABILIZACAOFUTURA", "MOVIMEN",
                                  "LIQRATPAGAR"};
  const teste::TFotografia depois = teste::fotografa(conexao(), comparadas);
  teste::TFotografia antesComparavel = teste::fotografa(conexao(), {});
  for (const QString& t : comparadas) {
    const QString tabela = t.section(' ', 0, 0);
    QStringList linhasAntes = antes.value(tabela);
    if (tabela == "MOVIPAG") {
      // Rows of the payment's own numbers were not there before.
      linhasAntes.erase(std::remove_if(linhasAntes.begin(), linhasAntes.end(),
                                       [&](const QString& l) {
                                         return l.contains("NUMORD=" + numOrd) || l.contains("NUMORD=" + numEstorno);
                                       }),
                        linhasAntes.end());
    }
    antesComparavel.insert(t.toUpper(), linhasAntes);
  }
  EXPECT_EQ(QString(), teste::diferenca(antesComparavel, depois));

  const QString tipo = valor("SELECT TIPOMOV FROM MOVIPAG WHERE NUMORD = '" + numOrd + "'").toString();
  const double pago = c.liquidacao().ValorPago;
  const QString v = QString::number(pago, 'f', 2);
  const QString d = dataEstorno.toString("yyyy-MM-dd");
  EXPECT_EQ((QStringList{numOrd + "|" + tipo + "|S|" + v + "|2024-03-08", numEstorno + "|8|N|" + v + "|" + d}),
            linhas("SELECT NUMORD, TIPOMOV, ESTORNADO, VALORMOV, DT_MOVIMENTO FROM MOVIPAG WHERE NUMORD IN ('" +
                   numOrd + "', '" + numEstorno + "') ORDER BY NUMORD"));
  EXPECT_FALSE(cn()->emTransacao());
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, ElRetorno,
  ::testing::Values(
    TElCasoRetorno{"IntegralPeloBanco", nullptr, [] { return elPagamentoBanco(100); }, false, false, "CHEMITI"},
    TElCasoRetorno{"ParcialPeloBanco", nullptr, [] { return elPagamentoBanco(45); }, false, false, "MOVIBAN"},
    TElCasoRetorno{"IntegralPeloCaixaContabilidadeNaFila", nullptr, [] { return elPagamentoCaixa(100); }, false,
                   false, "CONTABILIZACAOFUTURA"},
    TElCasoRetorno{"ParcialPeloCaixaContabilidadeImediata", nullptr, [] { return elPagamentoCaixa(37.5, "013"); },
                   false, false, "LANCCTB"},
    TElCasoRetorno{"RateioDeCaixaDepoisDeOutraParcial", nullptr,
                   [] { return elRateado(50, {{"0000011", 20}, {"", 0}, {"0000012", 10}, {"0000013", 20}}); }, false,
                   true, "LIQRATPAGAR"},
    TElCasoRetorno{"RateioComPrimeiraLinhaVazia", nullptr,
                   [] { return elRateado(50, {{"", 0}, {"0000012", 30}, {"0000013", 20}}); }, false, false,
                   "LIQRATPAGAR"},
    TElCasoRetorno{"ChequePreDatado", nullptr, [] { return elPagamentoPreDatado(100); }, false, false, "PREDATA"},
    TElCasoRetorno{"ChequePreDatadoLancadoNoBancoNaDataDeEntrada", "UPDATE PARAPAG SET PREDATADOLANCAMOVIBAN = 'S'",
                   [] { return elPagamentoPreDatado(100); }, false, false, "MOVIBAN"},
    // Paid on 08/03 inside the cash period 01/03-31/03 and reversed on 05/04:
    // the period is that of the liquidation's own day, its cash is deleted.
    TElCasoRetorno{"EstornadoDepoisDoPeriodo", nullptr, [] { return elPagamentoCaixa(60); }, true, false, "MOVIMEN"},
    TElCasoRetorno{"EstornadoDepoisDoPeriodoComRateio", nullptr,
                   [] { return elRateado(60, {{"0000011", 20}, {"0000012", 40}}); }, true, true, "LIQRATPAGAR"}),
  [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------------ refusals

struct TElCasoRecusa {
  const char* nome;
  std::function<TLiquidacaoIndividual()> liquidacao;
  const char* preparacao;                        // SQL run after the payment, or null
  std::function<void(TEstornoLiquidacao&)> ajusta; // the reversal asked
  const char* mensagem;
  bool recusa;            // refused before writing (else failed inside the transaction)
  bool estornaAntes = false; // the same movement reversed first
};

class ElRecusa : public ElEstorno, public ::testing::WithParamInterface<TElCasoRecusa> {};

TEST_P(ElRecusa, NadaEGravado)
{
  const TElCasoRecusa& c = GetParam();
  const QString numOrd = liquidaAgora(c.liquidacao());
  TEstornoLiquidacao e = estornoDe(numOrd);
  if (c.estornaAntes) estorna(e);
  if (c.preparacao)
    for (const QString& sql : QString::fromUtf8(c.preparacao).split(';', Qt::SkipEmptyParts))
      executarPublico(sql.trimmed());
  c.ajusta(e);
  const teste::TFotografia antes = teste::fotografa(conexao(), kElTabelasTodas);
  QString mensagem;
  bool recusado = false;
  try {
    estorna(e);
    mensagem = "(nenhum erro)";
  } catch (const EEstornoRecusado& r) {
    recusado = true;
    mensagem = r.mensagem();
  } catch (const EEstornoLiquidacao& f) {
    mensagem = f.mensagem();
  }
  EXPECT_EQ(QString::fromUtf8(c.mensagem), mensagem);
  EXPECT_EQ(c.recusa, recusado);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kElTabelasTodas)));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, ElRecusa,
  ::testing::Values(
    TElCasoRecusa{"JaEstornado", [] { return elPagamentoBanco(); }, nullptr, [](auto&) {},
                  "Documento já foi estornado.", true, true},
    TElCasoRecusa{"CruzamentoDeContas", [] { return elPagamentoBanco(); },
                  // The payment set against receivable RC1 of customer 000009.
                  "INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, CODDOCTO, "
                  "CODAGENTE, NUMORD) SELECT 1, 'P', 'O', '01', 'DP', 'NF100', '000007', NUMORD FROM MOVIPAG "
                  "WHERE TIPOMOV = '4'; "
                  "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, VALORPAGO, SITUACAO) "
                  "VALUES ('01', 'DP', 'RC1', '000009', 100, 100, '2'); "
                  "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, VALORMOV, "
                  "ESTORNADO) VALUES ('01', 'DP', 'RC1', '000009', '999999999990', '04', 100, 'N'); "
                  "INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, CODDOCTO, "
                  "CODAGENTE, NUMORD) VALUES (1, 'R', 'O', '01', 'DP', 'RC1', '000009', '999999999990')",
                  [](auto&) {},
                  "Foi feito um cruzamento de contas com o titulo NF100 \r\nPara estorna-lo favor utilizar a opção de "
                  "estorno do cruzamento de contas.",
                  true},
    TElCasoRecusa{"SemPeriodoDoCaixa", [] { return elPagamentoCaixa(); }, "DELETE FROM PERICXA", [](auto&) {},
                  "O período de recebimento de lançamentos no caixa para esta\r\nempresa não foi localizado!Verifique "
                  "no livro caixa a opção \"período de lançamentos\"!",
                  true},
    TElCasoRecusa{"CaixaFechadoNaDataDeTrabalho", [] { return elPagamentoCaixa(); },
                  "UPDATE PERICXA SET DATAINI = '2024-03-11'", [](auto&) {},
                  "Existem lançamentos integrados desta liquidação no caixa, e o\r\nmesmo esta fechado para lançamentos!",
                  true},
    // The day of the liquidation (08/03) left the period, the working date (10/03) is in it.
    TElCasoRecusa{"DiaDaLiquidacaoFechado", [] { return elPagamentoCaixa(); },
                  "UPDATE PERICXA SET DATAINI = '2024-03-09'", [](auto&) {},
                  "Existem lançamentos integrados desta liquidação no caixa, e o\r\nmesmo esta fechado para lançamentos!",
                  true},
    TElCasoRecusa{"DiaDaLiquidacaoRateadaFechado", [] { return elRateado(60, {{"0000011", 20}, {"0000012", 40}}); },
                  "UPDATE PERICXA SET DATAINI = '2024-03-09'", [](auto&) {},
                  "Existem lançamentos integrados desta liquidação no caixa, e o\r\nmesmo esta fechado para lançamentos!",
                  true},
    TElCasoRecusa{"SemContaDeEstorno", [] { return elPagamentoCaixa(); }, "UPDATE PARACXA SET CONTAESTCP = NULL",
                  [](auto&) {},
                  "Atenção: Não será possível realizar o estorno!\r\nA conta de estorno não foi informada na tela de "
                  "parâmetros do caixa!",
                  true},
    TElCasoRecusa{"SituacaoMudou", [] { return elPagamentoBanco(60); }, nullptr,
                  [](TEstornoLiquidacao& e) { e.SituacaoVista = "2"; },
                  "Não será possível estornar este título, pois o mesmo já foi alterado por outro usuário. Pesquise "
                  "o título novamente.",
                  true},
    TElCasoRecusa{"MovimentoInexistente", [] { return elPagamentoBanco(); }, nullptr,
                  [](TEstornoLiquidacao& e) { e.NumOrd = "999999999999"; }, "Arquivos incompatíveis. Chamar suporte.",
                  true},
    TElCasoRecusa{"LiquidacaoEmLote", [] { return elPagamentoBanco(); },
                  "UPDATE MOVIPAG SET ORDEMLIQPAGAR = 77 WHERE TIPOMOV = '4'", [](auto&) {},
                  "Esta liquidação foi feita em lote (nº 77).\r\nUtilize o estorno da liquidação em lote.", true},
    TElCasoRecusa{"ChequePreDatadoBaixado", [] { return elPagamentoPreDatado(); },
                  "UPDATE PREDATA SET LANCADO = 'S'", [](auto&) {},
                  "Existe cheques utilizados nesta liquidação que já foram baixados. \r\nBanco: 0001\r\nAgência: "
                  "00001\r\nConta: 12345\r\nCheque: CH555",
                  false},
    TElCasoRecusa{"ChequeImpresso", [] { return elPagamentoBanco(); }, "UPDATE CHEMITI SET EMITIDO = 'S'",
                  [](auto&) {},
                  "O estorno desta liquidação não será realizado.\r\nMotivo: O cheque citado encontra-se emitido."
                  "\r\nBanco: 0001\r\nAgência: 00001\r\nConta: 12345\r\nCheque: CH555",
                  false},
    TElCasoRecusa{"BancoConciliado", [] { return elPagamentoBanco(); }, "UPDATE MOVIBAN SET CONCILIADO = 'S'",
                  [](auto&) {}, "Não é possível estornar um título com movimentação bancária já conciliada.", false}),
  [](const auto& info) { return std::string(info.param.nome); });

// A payment without cash movements is reversed whatever the cash parameters.
TEST_F(ElEstorno, SemCaixaNaoOlhaOPeriodoNemAContaDeEstorno)
{
  const QString n = liquidaAgora(elPagamentoBanco());
  executar("DELETE FROM PERICXA");
  executar("UPDATE PARACXA SET CONTAESTCP = NULL");
  estorna(estornoDe(n));
  EXPECT_EQ("1", valor("SELECT SITUACAO FROM DOCUPAG").toString().trimmed());
}

// ------------------------------------------------------------- atomicity

// The payment reversed: split between two cash accounts, paid from the bank
// with a pre-dated company cheque, and posted to the accounting, as far as
// the operation "090" of each configuration of its integrations carries it;
// all of them together once more reversed after the cash period of the
// payment moved on (its cash movements deleted all the same) and with its
// accounting immediate.
class ElFalhaEmCadaComando : public ElEstorno, public ::testing::WithParamInterface<teste::TConfiguracaoEstorno> {};

TEST_P(ElFalhaEmCadaComando, BancoFicaComoAntes)
{
  const teste::TConfiguracaoEstorno& c = GetParam();
  teste::aplicaIntegracoes(conexao(), "090", "6", c.integracoes, {c.caixaFechado ? 1 : 2});
  TLiquidacaoIndividual l = elPagamentoBanco(60);
  l.CodOper = "090";
  l.ContaCxa = "0000011";
  l.RateioCaixa = {{"0000011", 10}, {"0000012", 50}};
  l.DtEntradaCheque = QDate(2024, 4, 15);
  const QString numOrd = liquidaAgora(l);
  EXPECT_EQ(c.integracoes.caixa ? 2 : 0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(c.integracoes.contabil,
            contagem(c.caixaFechado ? "SELECT COUNT(*) FROM LANCCTB" : "SELECT COUNT(*) FROM CONTABILIZACAOFUTURA") > 0);
  const TEstornoLiquidacao e = estornoDe(numOrd);
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kElTabelasTodas, [&] {
    TEstornoLiquidacaoBO bo(cn());
    if (c.caixaFechado) bo.setDataMovimento(QDate(2024, 4, 5));
    bo.FEstornar(e);
  });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN") + contagem("SELECT COUNT(*) FROM PREDATA") +
                 contagem("SELECT COUNT(*) FROM CHEMITI") + contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

INSTANTIATE_TEST_SUITE_P(Integracoes, ElFalhaEmCadaComando,
                         ::testing::ValuesIn(teste::configuracoesEstorno(teste::kBanco | teste::kCaixa |
                                                                         teste::kPreDatado | teste::kContabil)),
                         teste::nomeConfiguracaoEstorno);

// ----------------------------------------------------------- concurrency

// The same race on the embedded engine and through the server.
using ElEstornoNosDoisModos = TNosDoisModos<ElEstorno>;
ORV_NOS_DOIS_MODOS(ElEstornoNosDoisModos);

// Another attachment reverses the movement first and holds it until the
// second waits on the row: once the first commits, the second runs again
// and is refused; the payable is given back once.
TEST_P(ElEstornoNosDoisModos, DuasConexoesEstornandoOMesmoMovimentoSoUmaGrava)
{
  const QString numOrd = liquidaAgora(elPagamentoCaixa(60));
  const TEstornoLiquidacao e = estornoDe(numOrd);
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPrimeiro"));
  a->iniciarTransacao();
  TEstornoLiquidacaoBO boA(a.get());
  const QString numA = boA.FEstornar(e); // the caller's transaction: not committed
  EXPECT_TRUE(a->emTransacao());

  std::atomic<bool> viuEspera{false};
  std::thread outroUsuario([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("UPDATE MOVIPAG SET ESTORNADO"));
    a->confirmar();
  });
  TEstornoLiquidacaoBO boB(cn());
  boB.setEspera([] {});
  const QString msg = mensagemDe([&] { boB.FEstornar(e); });
  outroUsuario.join();
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ("Documento já foi estornado.", msg);
  EXPECT_EQ(2, boB.tentativas());
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{numA}, linhas("SELECT NUMORD FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

// The checker's rule of reversals: a reversed individual liquidation that
// kept its bank movement.
TEST_F(ElEstorno, InvarianteApontaLiquidacaoEstornadaComMovimentoBancario)
{
  const QString n = liquidaAgora(elPagamentoBanco());
  const QStringList banco = linhas("SELECT CODEMPRESA FROM MOVIBAN");
  estorna(estornoDe(n));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
  executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV, "
           "CONCILIADO) VALUES ('01', '0001', '00001', '12345', '2024-03-08', '" + n + "', '007', 'D', 100, 'N')");
  QStringList regras;
  for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) regras << v.regra;
  EXPECT_EQ(QStringList{"Liquidação individual estornada que manteve o movimento bancário"}, regras);
  executar("DELETE FROM MOVIBAN");
  EXPECT_EQ(QStringList{"01"}, banco);
}

// Each attempt meets the movement held (and then committed unchanged) by
// another attachment: the reversal runs three times with the same number
// and gives up, writing nothing; when the third attempt finds the row free
// it goes through.
TEST_F(ElEstorno, LinhaPresaRepeteAteTresVezes)
{
  const QString numOrd = liquidaAgora(elPagamentoCaixa(60));
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnBloqueio"));
  std::thread liberador;
  const auto segura = [&] {
    if (liberador.joinable()) liberador.join();
    a->iniciarTransacao();
    TConsulta q(a.get());
    q.setSQL("UPDATE MOVIPAG SET ESTORNADO = ESTORNADO WHERE NUMORD = '" + numOrd + "'");
    q.ExecSQL();
    liberador = std::thread([&] {
      std::unique_ptr<TConexaoBanco> monitor(pgNovaConexao(caminhoBanco(), "CnMonitor"));
      bool espera = false;
      for (int i = 0; i < 400 && !espera; ++i) {
        TConsulta m(monitor.get());
        m.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                 "AND MON$SQL_TEXT CONTAINING 'UPDATE MOVIPAG SET ESTORNADO = ''S'''");
        m.Open();
        espera = m.Fields(0).AsInteger() > 0;
        if (!espera) QThread::msleep(25);
      }
      a->confirmar();
      monitor->desconectar();
    });
  };

  const teste::TFotografia antes = teste::fotografa(conexao(), kElTabelasTodas);
  const int numerosAntes = valor("SELECT GEN_ID(G_NUMORD, 0) FROM RDB$DATABASE").toInt();
  TEstornoLiquidacaoBO bo(cn());
  int esperas = 0;
  bo.setEspera([&] {
    ++esperas;
    segura();
  });
  segura();
  const QString msg = mensagemDe([&] { bo.FEstornar(estornoDe(numOrd)); });
  if (liberador.joinable()) liberador.join();
  if (a->emTransacao()) a->confirmar();
  EXPECT_EQ("Falha na gravação do Estorno de Liquidação.\r\nDeadlock após 3 tentativas.", msg);
  EXPECT_EQ(3, bo.tentativas());
  EXPECT_EQ(2, esperas);
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kElTabelasTodas)));
  EXPECT_EQ(numerosAntes + 1, valor("SELECT GEN_ID(G_NUMORD, 0) FROM RDB$DATABASE").toInt());

  // Held twice only: the third attempt writes, under the number drawn first.
  esperas = 0;
  bo.setEspera([&] {
    if (++esperas < 2) segura();
  });
  segura();
  const QString numEstorno = bo.FEstornar(estornoDe(numOrd));
  if (liberador.joinable()) liberador.join();
  EXPECT_EQ(3, bo.tentativas());
  EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{numEstorno}, linhas("SELECT NUMORD FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

// Another workstation's cash posting of the same branch on the day whose cash
// movements this reversal takes back, still open when the reversal deletes
// them: the reversal waits on the day's balance row and, the other committed,
// is run again and commits; both are in the day's balance, on both engines.
using ElDuasEstacoesNoCaixa = TNosDoisModos<ElEstorno>;

TEST_P(ElDuasEstacoesNoCaixa, AmbosFicamNoSaldoDoDia)
{
  const QString n = liquidaAgora(elPagamentoCaixa(60));
  const QDate dia = valor("SELECT DT_MOVIMENTO FROM MOVIMEN WHERE NUMORD = '" + n + "'").toDateTime().date();
  TEstornoLiquidacaoBO bo(cn());
  bo.setEspera([] {});
  QString numEstorno;
  EXPECT_TRUE(pgComCaixaDeOutraEstacao(caminhoBanco(), dia, 30, [&] { numEstorno = bo.FEstornar(estornoDe(n)); },
                                       "01", "DELETE FROM MOVIMEN"));
  EXPECT_EQ(2, bo.tentativas());
  EXPECT_EQ(12, numEstorno.size());
  EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{"900000000001"}, linhas("SELECT NUMORD FROM MOVIMEN"));
  EXPECT_EQ(QStringList({"2024-01-01|0.00", dia.toString(Qt::ISODate) + "|-30.00"}),
            linhas("SELECT DATASALDO, CAST(COALESCE(SALDO, 0) AS NUMERIC(15,2)) FROM SALDOST ORDER BY DATASALDO"));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

ORV_NOS_DOIS_MODOS(ElDuasEstacoesNoCaixa);
