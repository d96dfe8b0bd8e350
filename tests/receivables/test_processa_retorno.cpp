// A bank return run through its business object, on a real database: the
// settlements as a table of cases (full, interest on its own cash account,
// the bank's discount, partial, a portfolio that does not count), one bank
// movement for several settlements, the matching (duplicated numbers, the
// "5" form, the loose search with "%" and "_"), the other occurrences
// (confirmation, rejection, protest, write-off), the tariffs of two runs,
// an error injected at each statement of a five-title run, and another
// workstation holding a receivable the run settles.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UReceberAberto.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "receivables/bankreturn/ULeitoresCnab.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/bankreturn/URelatorioFinalRetorno.h"
#include "receivables/bankreturn/URelatorioTarifasBanco.h"
#include "receivables/bankreturn/URetornoArquivo.h"
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include "reporting/textprint/UPrintFast.h"
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <thread>

#ifndef ORV_DADOS_TESTE_EXTERNOS
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

const QStringList kPrTabelas = {"DOCUREC", "MOVIREC", "MOVIBAN", "MOVIMEN", "ENCELIQ", "DESPESASDECOBRANCA",
                                "LANCCTB", "MOVLOG", "MVINTEG"};

} // namespace

class ProcRetorno : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    SistemaAtual = "REC";
    EmpresaAtual = "01";
    DataMovAtual = "10/03/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    IntegracaoAtiva = true;
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, LIBERACLIENTELIQUIDACAO, FORMAPGTOCOBBAN, FORMAPGTOCARTORIO, "
           "GERACAIXADELIQUIDACOES, GERABANCOCONCILIADO, GERAUMMOVIBAN, USARDTCREDLIQ) VALUES ('070', 'N', 0, '01', "
           "'03', 'S', 'N', 0, 0)",
           "DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPRECEBER) VALUES ('S')",
           "DELETE FROM PARABAN",
           "INSERT INTO PARABAN (RECRIAREGCONCILIACAO, GRAVADESPESASBANCARIAS, GERAMOVIBANDESPBANCARIA, CONTACXTARIFA) "
           "VALUES ('N', 'S', 0, '0000050')",
           "DELETE FROM PARACTB", "INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')",
           "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000007', "
           "'JOANA PRADO DE ALMEIDA E SOUZA', '11122233344', 'S')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('070', '7', '3', '3', '3', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('072', '7', '3', '3', '3', 'S', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'COBRANCA', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('03', 'CARTORIO', 'B', '007')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('050', 'TARIFA COBRANCA', 'D')",
           "INSERT INTO CONFRETBANCOMTARIFA (CODBANCO, CODRETBAN, CODMOTIVO, CODTIPOLAN, DESCRICAO, DESCMOTIVO) "
           "VALUES ('0001', '02', '00', '050', 'ENTRADA CONFIRMADA ', ' TARIFA')",
           "INSERT INTO CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) VALUES ('009', 'DESCONTADA', 'N')",
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '072', 'F', 1)",
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1) "
           "VALUES ('01', '072', 'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'BANCO', '2', 'TAB_Cliente.Nome')",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('BANCO', '01', 'AC', 101)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CLI', '01', 'CR', 201)",
           "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO) VALUES (101, '1.1.01', '01', 'BANCO')",
           "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO) VALUES (201, '1.1.02', '01', 'CLIENTES')",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00002', 'RECEBIDO DE *CLI')",
         })
      executar(QString::fromUtf8(sql));
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('S')");
    executar("UPDATE PARACAD SET USARLOG = 'S', USARINTEG = 'S'");
    m_cn.reset(teste::outraConexao(caminhoBanco(), "CnProcRetorno"));
  }
  void TearDown() override
  {
    m_bo.reset();
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  // An open receivable of customer 00000007, registered at bank 0001.
  void documento(const QString& codigo, const QString& nossoNumero, double valor = 100, const QString& empresa = "01")
  {
    teste::PInsereReceberAberto(conexao(), {codigo, valor, "0001", nossoNumero, "0000011", empresa});
  }

  // A run of the bank's file on branch 01's account 00001/12345.
  TProcessaRetornoBO& inicia(TConexaoBanco* cn = nullptr, const QString& banco = QStringLiteral("1"))
  {
    m_bo = std::make_unique<TProcessaRetornoBO>(cn ? cn : m_cn.get());
    TInicioRetorno i;
    i.CodBanco = banco;
    m_bo->PIniciaProcessamento(i);
    TTituloRetorno& t = m_bo->Titulo();
    t.EmpresaConta = t.EmpresaContaTarifa = "01";
    t.AgenciaConta = t.AgenciaContaTarifa = "00001";
    t.NumeroConta = t.NumeroContaTarifa = "12345";
    return *m_bo;
  }
  // A title as a reader leaves it before calling its handler.
  TTituloRetorno& titulo(const QString& nossoNumero, double pago = 0, const QString& seuNumero = {})
  {
    TTituloRetorno& t = m_bo->Titulo();
    t.PLimpaTitulo();
    t.CodDoctoDoc.clear();
    t.TipoDoctoDoc.clear();
    t.ClienteDoc.clear();
    t.EmpresaDoc = "01";
    t.PagoEmCartorio = false;
    t.NossoNumero = nossoNumero;
    t.SeuNumero = seuNumero;
    t.VlrPago = pago;
    t.CodOcorrencia = "06";
    t.DtMovimento = "10/03/2024";
    t.DtOcorrencia = "09/03/2024";
    return t;
  }
  void liquida(const QString& nossoNumero, double pago, const std::function<void(TTituloRetorno&)>& ajuste = {})
  {
    TTituloRetorno& t = titulo(nossoNumero, pago);
    if (ajuste) ajuste(t);
    m_bo->PLiquidaTitulo();
  }

  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  std::unique_ptr<TConexaoBanco> m_cn;
  std::unique_ptr<TProcessaRetornoBO> m_bo;
};

// ---------------------------------------------------------------------------
// Settlements

struct TPrCaso {
  const char* nome;
  QStringList preparacao;                       // statements run on the receivable R100
  double pago;
  std::function<void(TTituloRetorno&)> ajuste;  // the title
  QStringList documento;                        // SITUACAO|VALORDESC|VALORPAGO
  QStringList movimento;                        // TIPOMOV|VALORMOV|JUROSMULTA|VALORDESC|second number
  QStringList caixa;                            // CONTACX|VALORMOV|number
  QStringList banco;                            // DC|VALORMOV|TIPOLANC|NUMDOC|number
};

void PrintTo(const TPrCaso& c, std::ostream* os) { *os << c.nome; }

class ProcRetornoCasos : public ProcRetorno, public ::testing::WithParamInterface<TPrCaso> {};

TEST_P(ProcRetornoCasos, LiquidaComAsLinhasDoCaso)
{
  const TPrCaso& c = GetParam();
  documento("R100", "000123");
  for (const QString& sql : c.preparacao) executar(sql);
  inicia();
  liquida("000123", c.pago, c.ajuste);
  m_bo->PFinalizaProcessamento();
  EXPECT_FALSE(m_cn->emTransacao());
  const QString n1 = m_bo->NumOrd(), n2 = m_bo->NumOrd2();
  const auto numeros = [&](QStringList v) {
    for (QString& s : v) {
      s.replace(n1, "1st");
      if (!n2.isEmpty() && n2 != n1) s.replace(n2, "2nd");
    }
    return v;
  };
  EXPECT_EQ(c.documento, linhas("SELECT SITUACAO, VALORDESC, VALORPAGO FROM DOCUREC"));
  EXPECT_EQ(c.movimento, numeros(linhas("SELECT TIPOMOV, VALORMOV, JUROSMULTA, VALORDESC, COALESCE(NULLIF(NUMORD2, ''), "
                                        "'-') FROM MOVIREC")));
  EXPECT_EQ(c.caixa, numeros(linhas("SELECT CONTACX, VALORMOV, NUMORD FROM MOVIMEN ORDER BY NUMORD, CONTACX")));
  EXPECT_EQ(c.banco, numeros(linhas("SELECT DC, VALORMOV, TIPOLANC, NUMDOC, NUMORD FROM MOVIBAN")));
  // Each settlement: its own closing row, on the bank's screen, with its number.
  EXPECT_EQ(QStringList{"6|B|" + QString::number(c.pago, 'f', 2) + "|1st"},
            numeros(linhas("SELECT E.TELALIQ, M.SIST_MANU, E.VLRDEPOSITO, E.NUMORD FROM MOVIREC M JOIN ENCELIQ E ON "
                           "E.CODEMPRESA = M.CODEMPRESA AND E.SEQUENCIA = M.SEQUENCIAENCELIQ")));
  ASSERT_EQ(1, m_bo->Tabelas().Liquidados.size());
  EXPECT_EQ("JOANA PRADO DE ALMEIDA E SOUZA", m_bo->Tabelas().Liquidados[0].Nome);
}

INSTANTIATE_TEST_SUITE_P(
  Casos, ProcRetornoCasos,
  ::testing::Values(
    TPrCaso{"CemPorCem", {}, 100, {}, {"2|0.00|100.00"}, {"04|100.00|0.00|0.00|-"}, {"0000011|100.00|1st"},
            {"C|100.00|007|S/N|1st"}},
    TPrCaso{"JurosNaContaDeJuros", {"UPDATE PARAREC SET CONTACXJUROSLIQ = '0000099'"}, 103.5,
            [](TTituloRetorno& t) { t.VlrJuros = 3.5; }, {"2|0.00|100.00"}, {"04|103.50|3.50|0.00|2nd"},
            {"0000011|100.00|1st", "0000099|3.50|2nd"}, {"C|103.50|007|S/N|1st"}},
    // Paid below the open balance: partly settled whatever discount the bank
    // reports, and the discount stays out of the receivable.
    TPrCaso{"DescontoEAbatimentoDoBancoSemCobrirOAberto", {}, 95,
            [](TTituloRetorno& t) { t.VlrDesconto = 3; t.VlrAbatimento = 2; }, {"3|0.00|95.00"},
            {"05|95.00|0.00|0.00|-"}, {"0000011|95.00|1st"}, {"C|95.00|007|S/N|1st"}},
    // Paid the whole open balance with a discount: the discount is kept and
    // paid plus discount stay at the face value, the rest is the surcharge.
    TPrCaso{"DescontoNaLiquidacaoTotal", {}, 100, [](TTituloRetorno& t) { t.VlrDesconto = 5; }, {"2|5.00|95.00"},
            {"04|100.00|5.00|5.00|-"}, {"0000011|100.00|1st"}, {"C|100.00|007|S/N|1st"}},
    TPrCaso{"Parcial", {}, 60, {}, {"3|0.00|60.00"}, {"05|60.00|0.00|0.00|-"}, {"0000011|60.00|1st"},
            {"C|60.00|007|S/N|1st"}},
    TPrCaso{"DescontoMaiorQueOAberto", {}, 10, [](TTituloRetorno& t) { t.VlrDesconto = 150; },
            {"3|0.00|10.00"}, {"05|10.00|0.00|0.00|-"}, {"0000011|10.00|1st"}, {"C|10.00|007|S/N|1st"}},
    TPrCaso{"CarteiraQueNaoContaNoBanco", {"UPDATE DOCUREC SET CODCART = '009'"}, 100, {}, {"2|0.00|100.00"},
            {"04|100.00|0.00|0.00|-"}, {"0000011|100.00|1st"}, {}}));

TEST_F(ProcRetorno, PagoEmCartorioUsaAFormaDoCartorio)
{
  documento("R100", "000123");
  inicia();
  liquida("000123", 100, [](TTituloRetorno& t) { t.Motivos = "0008"; });
  documento("R200", "000124");
  liquida("000124", 100);
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|03|0001|00001|12345", "R200|01|0001|00001|12345"}),
            linhas("SELECT CODDOCTO, CODFORMAPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO FROM MOVIREC ORDER BY CODDOCTO"));
}

// Three settlements on one account make one bank movement, written when the
// reader ends; each keeps its own closing row and sequence.
TEST_F(ProcRetorno, TresLiquidacoesUmMovimentoBancario)
{
  executar("UPDATE PARAREC SET GERAUMMOVIBAN = 1");
  documento("R100", "000001");
  documento("R200", "000002");
  documento("R300", "000003");
  inicia();
  liquida("000001", 100);
  const QString primeiro = m_bo->NumOrd();
  liquida("000002", 50);
  liquida("000003", 30.25);
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  m_bo->PGravaMoviBanPendente();
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ(QStringList{"C|180.25|VÁRIOS CLIENTES|S/N|-|-|" + primeiro},
            linhas("SELECT DC, VALORMOV, HISTORICO, NUMDOC, COALESCE(NULLIF(NUMDOCORIG, ''), '-'), "
                   "COALESCE(CAST(CTCONTAB AS VARCHAR(10)), '-'), NUMORD FROM MOVIBAN"));
  EXPECT_EQ(3, contagem("SELECT COUNT(DISTINCT SEQUENCIAENCELIQ) FROM MOVIREC WHERE SEQUENCIAENCELIQ > 0"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM ENCELIQ WHERE TELALIQ = '6'"));
}

// One bank movement per account: a settlement on another account writes the
// movement gathered so far at once and starts its own, written when the
// reader ends; one history alone stays as it is.
TEST_F(ProcRetorno, OutraContaGravaOMovimentoAcumulado)
{
  executar("UPDATE PARAREC SET GERAUMMOVIBAN = 1");
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00002', '67890', '01')");
  documento("R100", "000001");
  documento("R200", "000002");
  documento("R300", "000003");
  inicia();
  liquida("000001", 100);
  liquida("000002", 50);
  TTituloRetorno& t = m_bo->Titulo();
  t.AgenciaConta = "00002";
  t.NumeroConta = "67890";
  liquida("000003", 30);
  // Seen on the run's own transaction.
  EXPECT_EQ(QStringList{"00001|12345|150.00|VÁRIOS CLIENTES"},
            teste::linhasLegiveis(m_cn.get(), "SELECT CODAGEN, CONTA, VALORMOV, HISTORICO FROM MOVIBAN"));
  m_bo->PGravaMoviBanPendente();
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"00001|12345|150.00|VÁRIOS CLIENTES", "00002|67890|30.00|Receb. doc. R300 JOANA PRADO DE ALMEI"}),
            linhas("SELECT CODAGEN, CONTA, VALORMOV, HISTORICO FROM MOVIBAN ORDER BY CODAGEN"));
}

// With the cost-centre split required, a receivable without split rows (or
// whose rows do not carry what was paid) is listed and stays open; one whose
// split carries it is settled.
TEST_F(ProcRetorno, RateioExigidoSemRateioNaoLiquida)
{
  executar("DELETE FROM PARANF");
  executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
  documento("R100", "000001");
  documento("R200", "000002");
  documento("R300", "000003");
  executar("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, "
           "CONTACX, VALOR) VALUES ('01', 'R200', 'DP', '00000007', 'R', '0000003', '0000011', 60)");
  executar("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, "
           "CONTACX, VALOR) VALUES ('01', 'R300', 'DP', '00000007', 'R', '0000003', '0000011', 100)");
  inicia();
  liquida("000001", 100);
  liquida("000002", 100);
  liquida("000003", 100);
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|1", "R200|1", "R300|2"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(QStringList{"R300"}, linhas("SELECT CODDOCTO FROM MOVIREC"));
  const auto& sem = m_bo->Tabelas().kbmSemRateio;
  ASSERT_EQ(2, sem.size());
  const QStringList esperados = {"01|R100|DP|JOANA PRADO DE ALMEIDA E SOUZA|01/03/2024|100.00",
                                  "01|R200|DP|JOANA PRADO DE ALMEIDA E SOUZA|01/03/2024|100.00"};
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(esperados[i], sem[i].CodEmpresa + "|" + sem[i].Documento + "|" + sem[i].TipoDocto + "|" +
                              sem[i].Cliente + "|" + sem[i].Dt_Vencimento + "|" + QString::number(sem[i].Valor, 'f', 2));
  EXPECT_EQ(1, m_bo->Tabelas().Liquidados.size());
}

// A branch that never started its cash balance: the run is refused before
// anything is written, instead of settling every title without its cash.
TEST_F(ProcRetorno, FilialSemSaldoDeCaixaRecusaORetorno)
{
  executar("DELETE FROM SALDOST");
  m_bo = std::make_unique<TProcessaRetornoBO>(m_cn.get());
  TInicioRetorno i;
  i.CodBanco = "0001";
  EXPECT_THROW(m_bo->PIniciaProcessamento(i), ERetornoBancario);
  EXPECT_FALSE(m_cn->emTransacao());
  // Without cash movements the branch needs no balance.
  executar("UPDATE PARAREC SET GERACAIXADELIQUIDACOES = 'N'");
  documento("R100", "000123");
  inicia();
  liquida("000123", 100);
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
}

TEST_F(ProcRetorno, DocumentoSemContaCaixaEListadoSemCaixa)
{
  documento("R100", "000123");
  executar("UPDATE DOCUREC SET CONTACXA = NULL");
  inicia();
  liquida("000123", 100);
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  ASSERT_EQ(1, m_bo->Tabelas().GravaOcorrencias.size());
  EXPECT_EQ("9", m_bo->Tabelas().GravaOcorrencias[0].TipoOcorre);
  EXPECT_TRUE(m_bo->Tabelas().GravaOcorrencias[0].Motivo.startsWith("Conta caixa em branco; Emp: 01 Data:10/03/2024 "
                                                                    "Valor:R$100,00 Historico:Receb. doc. R100"));
}

TEST_F(ProcRetorno, ContabilizaComAHistoriaDoRetorno)
{
  executar("UPDATE PARAREC SET OPLIQDOCREC = '072'");
  documento("R100", "000123");
  inicia();
  liquida("000123", 100);
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"C|201|100.00|ARQ. RETORNO: RECEBIDO DE JOANA PRADO DE ALMEIDA E SOUZA",
                         "D|101|100.00|ARQ. RETORNO: RECEBIDO DE JOANA PRADO DE ALMEIDA E SOUZA"}),
            linhas("SELECT NATUREZA, CONTAREDU, VALORLANC, HISTORICO FROM LANCCTB ORDER BY SEQUENCIA"));
}

// The accounting of a settlement by the operation's rules, case by case:
// a rule worth 0 passed over, the history's placeholders filled by as many
// formulas as the rule has (a failing one left as it was), no rules, the
// deferred book, a date outside the period and an account not found (the
// settlement stays, no entries), and a value formula that cannot be worked
// out, which ends the run.
TEST_F(ProcRetorno, ContabilidadeDoRetornoPorCaso)
{
  const QString cliente = "JOANA PRADO DE ALMEIDA E SOUZA";
  const QString hist = "ARQ. RETORNO: RECEBIDO DE " + cliente;
  struct TCaso {
    const char* nome;
    QStringList preparacao;
    QStringList lancamentos;   // NATUREZA|CONTAREDU|VALORLANC|HISTORICO
    QStringList futuros;       // ORIGEM|DEBITO|CREDITO|HISTORICO|VALOR|key as the movement's
    QStringList mensagens;
    QString erro;              // start of the error that ends the run
  };
  const QList<TCaso> casos = {
    {"regra de valor zero e a seguinte",
     {"INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) VALUES "
      "('01', '072', 'L0', '0', 'CLI', 'BANCO', '2')"},
     {"C|201|100.00|" + hist, "D|101|100.00|" + hist}, {}, {}, {}},
    {"dois marcadores e duas formulas",
     {"INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00003', 'RECEBIDO DE *CLI. DOC *DOC')",
      "UPDATE INTCONTABILI SET CODIGOHIS = '3', FORMULAHISTPD2 = 'TAB_MoviRec.CodDocto'"},
     {"C|201|100.00|ARQ. RETORNO: RECEBIDO DE " + cliente + ". DOC R100",
      "D|101|100.00|ARQ. RETORNO: RECEBIDO DE " + cliente + ". DOC R100"}, {}, {}, {}},
    {"dois marcadores e uma formula",
     {"INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00003', 'RECEBIDO DE *CLI. DOC *DOC')",
      "UPDATE INTCONTABILI SET CODIGOHIS = '3'"},
     {"C|201|100.00|ARQ. RETORNO: RECEBIDO DE " + cliente + ". DOC *DOC",
      "D|101|100.00|ARQ. RETORNO: RECEBIDO DE " + cliente + ". DOC *DOC"}, {}, {}, {}},
    {"formula de historico que falha", {"UPDATE INTCONTABILI SET FORMULAHISTPD1 = '1 +'"},
     {"C|201|100.00|ARQ. RETORNO: RECEBIDO DE *CLI", "D|101|100.00|ARQ. RETORNO: RECEBIDO DE *CLI"}, {}, {}, {}},
    {"sem regras", {"DELETE FROM INTCONTABILI"}, {}, {}, {}, {}},
    {"contabilizacao futura", {"UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 2"}, {},
     {"09|101|201|" + hist + "|100.00|sim"}, {}, {}},
    {"fora do periodo", {"UPDATE FILIAIS SET LANCINICIO = '2025-01-01', LANCFIM = '2025-12-31'"}, {}, {},
     {QString::fromUtf8("Data de Emissão fora do período de lançamentos.\rNão será realizada a integração contábil "
                        "dessa liquidação.")},
     {}},
    {"conta nao encontrada", {"UPDATE INTCONTABILI SET CREDITO = 'NADA'"}, {}, {},
     {QString::fromUtf8("Não irá gerar lançamentos na contabilidade porque a conta contábil de \rcrédito ou de débito "
                        "não foi encontrada.")},
     {}},
    // A value that cannot be worked out is told; the return goes on.
    {"formula de valor que falha", {"UPDATE INTCONTABILI SET FORMULA = '1 +'"}, {}, {},
     {QString::fromUtf8("Não irá realizar integração contábil para este documento.\rMotivo: não conseguiu calcular o "
                        "valor do lançamento contábil (A Fórmula \"1 +\" não pôde ser calculada devido ao seguinte "
                        "Erro:\r\nUnexpected end of factor).\rFavor verificar a validade dessa fórmula no cadastro de "
                        "tipo de operações.")},
     {}},
  };
  executar("UPDATE PARAREC SET OPLIQDOCREC = '072'");
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case settles the same receivable anew.
    for (const char* sql : {"DELETE FROM LANCCTB", "DELETE FROM CONTABILIZACAOFUTURA", "DELETE FROM MOVIREC",
                            "DELETE FROM MOVIMEN", "DELETE FROM MOVIBAN", "DELETE FROM ENCELIQ", "DELETE FROM DOCUREC", "DELETE FROM INTCONTABILI", "DELETE FROM HISTCTB WHERE CODIGOHIS = '00003'",
                            "UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 1",
                            "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'",
                            "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, "
                            "FORMULAHISTPD1) VALUES ('01', '072', 'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'BANCO', '2', "
                            "'TAB_Cliente.Nome')"})
      executar(sql);
    for (const QString& sql : c.preparacao) executar(sql);
    documento("R100", "000123");
    novasMensagens();
    inicia();
    QString erro;
    try {
      liquida("000123", 100);
      m_bo->PFinalizaProcessamento();
    } catch (const EErro& e) {
      erro = e.mensagem();
    }
    EXPECT_EQ(erro.left(c.erro.size()), c.erro) << erro.toStdString();
    if (!c.erro.isEmpty()) {
      if (m_cn->emTransacao()) m_cn->cancelar();
      continue;
    }
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE CODDOCTO = 'R100' AND TIPOMOV = '04'"));
    EXPECT_EQ(c.lancamentos, linhas("SELECT NATUREZA, CONTAREDU, VALORLANC, HISTORICO FROM LANCCTB ORDER BY SEQUENCIA"));
    EXPECT_EQ(c.futuros,
              linhas("SELECT F.ORIGEMLANCAMENTO, F.CONTAREDUDEB, F.CONTAREDUCRED, F.HISTORICO, F.VALORLANCAMENTO, "
                     "CASE WHEN F.CHAVE = TRIM(M.CODEMPRESA) || '$%$' || TRIM(M.TIPODOCTO) || '$%$' || TRIM(M.CODDOCTO) "
                     "|| '$%$' || TRIM(M.CODCLIENTE) || '$%$' || TRIM(M.TIPOMOV) || '$%$' || TRIM(M.NUMORD) || '$%$' "
                     "THEN 'sim' ELSE F.CHAVE END FROM CONTABILIZACAOFUTURA F JOIN MOVIREC M ON M.NUMORD = F.NUMORD "
                     "AND M.TIPOMOV = '04'"));
  }
}

// The rules are read once per run: every title of the run is posted by
// them; rules changed between two runs of the same object are those the
// second run follows.
TEST_F(ProcRetorno, CadaCorridaContabilizaPelasRegrasDoMomento)
{
  executar("UPDATE PARAREC SET OPLIQDOCREC = '072'");
  documento("R100", "000100");
  documento("R200", "000200");
  documento("R300", "000300");
  inicia();
  liquida("000100", 100);
  liquida("000200", 50);
  m_bo->PFinalizaProcessamento();
  executar("UPDATE HISTCTB SET DESCRICAO = 'RECEBIMENTO *CLI' WHERE CODIGOHIS = '00002'");
  executar("UPDATE INTCONTACTI SET CONTAREDU = 202 WHERE CODCONTA = 'CLI'");
  executar("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO) VALUES (202, '1.1.03', '01', 'OUTROS')");
  TInicioRetorno i;
  i.CodBanco = "1";
  m_bo->PIniciaProcessamento(i);
  TTituloRetorno& t = m_bo->Titulo();
  t.EmpresaConta = t.EmpresaContaTarifa = "01";
  t.AgenciaConta = t.AgenciaContaTarifa = "00001";
  t.NumeroConta = t.NumeroContaTarifa = "12345";
  liquida("000300", 30);
  m_bo->PFinalizaProcessamento();
  const QString cliente = "JOANA PRADO DE ALMEIDA E SOUZA";
  EXPECT_EQ((QStringList{"R100|C|201|1.1.02|100.00|ARQ. RETORNO: RECEBIDO DE " + cliente,
                         "R100|D|101|1.1.01|100.00|ARQ. RETORNO: RECEBIDO DE " + cliente,
                         "R200|C|201|1.1.02|50.00|ARQ. RETORNO: RECEBIDO DE " + cliente,
                         "R200|D|101|1.1.01|50.00|ARQ. RETORNO: RECEBIDO DE " + cliente,
                         "R300|C|202|1.1.03|30.00|ARQ. RETORNO: RECEBIMENTO " + cliente,
                         "R300|D|101|1.1.01|30.00|ARQ. RETORNO: RECEBIMENTO " + cliente}),
            linhas("SELECT CODDOCTO, NATUREZA, CONTAREDU, CONTAANAL, VALORLANC, HISTORICO FROM LANCCTB "
                   "ORDER BY CODDOCTO, SEQUENCIA"));
}

// A receivable of another branch settled through an account that serves
// every branch ("ZZ"): its accounting follows the rules of the logged branch
// (01), and the lines without a branch of their own go into 01's books;
// rules of the receivable's branch (02) are not the ones followed.
TEST_F(ProcRetorno, ContabilizaPelasRegrasDaFilialLogada)
{
  executar("UPDATE PARAREC SET OPLIQDOCREC = '072'");
  executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, LANCINICIO, LANCFIM) VALUES ('02', 'FILIAL DOIS', "
           "'2024-01-01', '2024-12-31') MATCHING (CODEMPRESA)");
  executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('02', '2024-01-01', 'S')");
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00009', '99999', 'ZZ')");
  struct TCaso {
    const char* nome;
    QStringList preparacao;
    QStringList lancamentos; // CODEMPRESA|NATUREZA|CONTAREDU|VALORLANC
  };
  const QList<TCaso> casos = {
    {"regras so da filial logada", {}, {"01|C|201|100.00", "01|D|101|100.00"}},
    {"regras tambem na filial do titulo",
     {"INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('02', '072', 'F', 1)",
      "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) VALUES ('02', '072', "
      "'L1', '1', 'CLI', 'BANCO', '2')"},
     {"01|C|201|100.00", "01|D|101|100.00"}},
    {"linha que nomeia a filial do titulo", {"UPDATE INTCONTABILI SET CODEMPRESAINTCTB = '02' WHERE CODEMPRESA = '01'"},
     {"02|C|201|100.00", "02|D|101|100.00"}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* sql : {"DELETE FROM LANCCTB", "DELETE FROM MOVIREC", "DELETE FROM MOVIMEN", "DELETE FROM MOVIBAN",
                            "DELETE FROM ENCELIQ", "DELETE FROM DOCUREC", "DELETE FROM INTCONTABILI WHERE CODEMPRESA = '02'",
                            "DELETE FROM INTCONTABILC WHERE CODEMPRESA = '02'",
                            "UPDATE INTCONTABILI SET CODEMPRESAINTCTB = NULL"})
      executar(sql);
    for (const QString& sql : c.preparacao) executar(sql);
    documento("R200", "000200", 100, "02");
    inicia();
    TTituloRetorno& t = titulo("000200", 100);
    t.EmpresaConta = t.EmpresaContaTarifa = "ZZ";
    t.AgenciaConta = t.AgenciaContaTarifa = "00009";
    t.NumeroConta = t.NumeroContaTarifa = "99999";
    m_bo->PLiquidaTitulo();
    m_bo->PFinalizaProcessamento();
    EXPECT_EQ(QStringList{"02|2"}, linhas("SELECT CODEMPRESA, SITUACAO FROM DOCUREC"));
    EXPECT_EQ(c.lancamentos, linhas("SELECT CODEMPRESA, NATUREZA, CONTAREDU, VALORLANC FROM LANCCTB ORDER BY SEQUENCIA"));
    teste::verificaInvariantesFinanceiros(conexao());
  }
}

// ---------------------------------------------------------------------------
// Matching

TEST_F(ProcRetorno, TituloNaoEncontradoEListadoENadaEGravado)
{
  documento("R100", "000123");
  inicia();
  liquida("999999", 100, [](TTituloRetorno& t) { t.CpfCnpjPagador = "00000000000"; });
  m_bo->PFinalizaProcessamento();
  ASSERT_EQ(1, m_bo->Tabelas().NaoProcessados.size());
  EXPECT_EQ("CLIENTE NAO IDENTIFICADO", m_bo->Tabelas().NaoProcessados[0].Nome);
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(QStringList{"1"}, linhas("SELECT SITUACAO FROM DOCUREC"));
}

// A settlement that paid nothing is listed and leaves the receivable open,
// even when the bank's discount would cover it all.
TEST_F(ProcRetorno, ValorPagoZerado)
{
  documento("R100", "000123");
  documento("R200", "000124");
  inicia();
  liquida("000123", 0);
  liquida("000124", 0, [](TTituloRetorno& t) { t.VlrDesconto = 100; });
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|1|0.00|0.00", "R200|1|0.00|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORDESC, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  ASSERT_EQ(2, m_bo->Tabelas().NaoProcessados.size());
  EXPECT_EQ("000123", m_bo->Tabelas().NaoProcessados[0].NossoNumero);
  EXPECT_EQ("000124", m_bo->Tabelas().NaoProcessados[1].NossoNumero);
}

// A title without number nor document never takes the one receivable that
// has no bank number either.
TEST_F(ProcRetorno, TituloEmBrancoNaoLocalizaNada)
{
  documento("R100", "");
  inicia();
  titulo("   ", 100, "");
  EXPECT_FALSE(m_bo->FLocalizaTitulo());
  m_bo->PLiquidaTitulo();
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ(QStringList{"1"}, linhas("SELECT SITUACAO FROM DOCUREC"));
  EXPECT_EQ(1, m_bo->Tabelas().NaoProcessados.size());
}

// A number two open receivables share is never settled; with an account of
// every branch ("ZZ") the other branch's receivable counts as well.
TEST_F(ProcRetorno, NossoNumeroRepetidoNaoLiquida)
{
  documento("R100", "000777");
  documento("R200", "000777", 100, "02");
  inicia();
  m_bo->Titulo().EmpresaConta = "ZZ";
  liquida("000777", 100);
  EXPECT_EQ(QStringList{"000777"}, m_bo->Tabelas().kbmNossoNumDupl);
  m_bo->Titulo().EmpresaConta = "01";
  liquida("000777", 100);
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"01|R100|2", "02|R200|1"}),
            linhas("SELECT CODEMPRESA, CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODEMPRESA"));
}

// Matched by the keys the reader left (not by the number), a shared number
// refuses the title all the same, which keeps what it had.
TEST_F(ProcRetorno, NossoNumeroRepetidoComAsChavesDoLeitor)
{
  documento("R100", "000777");
  documento("R200", "000777");
  inicia();
  TTituloRetorno& t = titulo("000777", 100);
  t.ClienteDoc = "00000007";
  t.TipoDoctoDoc = "DP";
  t.CodDoctoDoc = "R100";
  m_bo->PLiquidaTitulo();
  EXPECT_EQ(QStringList{"000777"}, m_bo->Tabelas().kbmNossoNumDupl);
  EXPECT_EQ("R100|", m_bo->Titulo().CodDoctoDoc + "|" + m_bo->Titulo().DtVencimento);
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|1", "R200|1"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
}

// The report's section lists every receivable with a refused number, of
// any branch and situation, with its open balance.
TEST_F(ProcRetorno, SecaoDosNossosNumerosRepetidos)
{
  documento("R100", "000777");
  documento("R200", "000777");
  documento("R300", "000777", 1234.5, "02");
  executar("UPDATE DOCUREC SET SITUACAO = '2', VALORPAGO = 1234.5 WHERE CODDOCTO = 'R300'");
  inicia();
  liquida("000777", 100);
  m_bo->PFinalizaProcessamento();
  ASSERT_EQ(QStringList{"000777"}, m_bo->Tabelas().kbmNossoNumDupl);
  const auto imprime = [&](const std::function<bool()>& interrompido) {
    TPrintFast motor;
    motor.GerarRelatorioMemoria = true;
    motor.ForcarGuardarConteudo = true;
    motor.PageHeader = false;
    motor.PageWidth = 159;
    motor.QtLines = 200;
    EXPECT_TRUE(motor.BeginDoc());
    const bool inteiro = m_bo->PImprimeNossoNumeroDuplicado(motor, interrompido);
    if (inteiro) motor.EndDoc();
    QStringList texto;
    for (const QString& l : motor.ConteudoGuardado())
      if (!l.trimmed().isEmpty()) texto << l.trimmed();
    return texto;
  };
  const QStringList texto = imprime({});
  ASSERT_GE(texto.size(), 10);
  EXPECT_EQ(QString::fromUtf8("ATENÇÃO:"), texto[1]);
  EXPECT_TRUE(texto[6].startsWith("Emp No. Documento"));
  EXPECT_EQ("01  R100           000777              JOANA PRADO DE ALMEID"
            "A E SOUZA                  01/02/2024  01/03/2024        100,00",
            texto[8]);
  EXPECT_TRUE(texto[10].startsWith("02  R300")) << texto[10].toStdString();
  EXPECT_TRUE(texto[10].endsWith("  0,00"));
  EXPECT_EQ(QStringList{"**** RELATORIO INTERROMPIDO PELO USUARIO ****"}, imprime([] { return true; }).mid(8));
}

TEST_F(ProcRetorno, LocalizaPeloNumeroDoBancoEPelaBuscaAberta)
{
  documento("51234-5", "");
  documento("NF1X3", "");
  documento("NF1_3", "");
  inicia();
  // "12345" as sent to the bank.
  TTituloRetorno& t = titulo("", 0, "12345");
  EXPECT_TRUE(m_bo->FLocalizaTitulo());
  EXPECT_EQ("51234-5", t.CodDoctoDoc);
  EXPECT_EQ("01/03/2024", t.DtVencimento);
  // The loose search: "_" is a character of the number, not any character.
  titulo("", 0, "1_3");
  m_bo->Titulo().DtVencimento = "01/03/2024";
  m_bo->Titulo().VlrTitulo = 100;
  EXPECT_TRUE(m_bo->FLocalizaTitulo());
  EXPECT_EQ("NF1_3", m_bo->Titulo().CodDoctoDoc);
  titulo("", 0, "1%3");
  m_bo->Titulo().DtVencimento = "01/03/2024";
  m_bo->Titulo().VlrTitulo = 100;
  EXPECT_FALSE(m_bo->FLocalizaTitulo());
  // A number ending in a letter never reaches it.
  titulo("", 0, "NF1X");
  m_bo->Titulo().DtVencimento = "01/03/2024";
  m_bo->Titulo().VlrTitulo = 100;
  EXPECT_FALSE(m_bo->FLocalizaTitulo());
  m_bo->PCancelaProcessamento();
}

// The search order of the match, one title per row: an account shared by
// every branch ("ZZ") reaches other branches by the bank's number and by the
// tries without the branch, never by those that name it; a number on two
// receivables of the bank takes the first, on two of another bank none; the
// keys of a receivable settled earlier in the run keep the loose search off.
TEST_F(ProcRetorno, CasamentoPelaOrdemDaBusca)
{
  documento("B2N", "700001", 100, "02");
  teste::PInsereReceberAberto(conexao(), {"B2X", 100, "0999", "700002", "0000011", "02"});
  documento("B1D", "", 100, "01");
  documento("B2D", "", 100, "02");
  documento("D2", "800000");
  documento("D1", "800000");
  teste::PInsereReceberAberto(conexao(), {"E1", 100, "0999", "800001", "0000011", "01"});
  teste::PInsereReceberAberto(conexao(), {"E2", 100, "0999", "800001", "0000011", "01"});
  teste::PInsereReceberAberto(conexao(), {"H1", 100, "0999", "9000-1", "0000011", "01"});
  documento("S1", "");
  executar("UPDATE DOCUREC SET SITUACAO = '2' WHERE CODDOCTO = 'S1'");
  documento("NS1", "");
  struct TCaso {
    const char* nome;
    bool contaDeTodas;
    QString nossoNumero, seuNumero, chave;   // chave: the document code a previous match left
    QString esperado;                        // found|CodDoctoDoc|EmpresaDoc
  };
  const QList<TCaso> casos = {
    {"número do banco, outra filial, conta de todas", true, "700001", "", "", "1|B2N|02"},
    {"número do banco, outra filial", false, "700001", "", "", "0||01"},
    {"número sem o banco, outra filial, conta de todas", true, "700002", "", "", "1|B2X|02"},
    {"número sem o banco, outra filial", false, "700002", "", "", "0||01"},
    {"documento da filial da sessão, conta de todas", true, "", "B1D", "", "1|B1D|01"},
    {"documento de outra filial, conta de todas", true, "", "B2D", "", "0||01"},
    {"número em dois títulos do banco", false, "800000", "", "", "1|D1|01"},
    {"número em dois títulos de outro banco", false, "800001", "", "", "0||01"},
    {"número com traço", false, "90001", "", "", "1|H1|01"},
    {"chaves de um título já liquidado", false, "", "S1", "S1", "0|S1|01"},
    {"busca aberta sem chaves", false, "", "S1", "", "1|NS1|01"},
  };
  inicia();
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TTituloRetorno& t = titulo(c.nossoNumero, 0, c.seuNumero);
    t.EmpresaConta = c.contaDeTodas ? "ZZ" : "01";
    t.DtVencimento = "01/03/2024";
    t.VlrTitulo = 100;
    if (!c.chave.isEmpty()) m_bo->PAtribuiChavesTitulo(c.chave, "DP", "00000007");
    const bool achou = m_bo->FLocalizaTitulo();
    EXPECT_EQ(c.esperado, QString(achou ? "1" : "0") + "|" + t.CodDoctoDoc + "|" + t.EmpresaDoc);
  }
  m_bo->PCancelaProcessamento();
}

// The customer named for a title no receivable answered: by the payer's
// CPF/CNPJ, by the customer code when the document gives only zeros.
TEST_F(ProcRetorno, NomeDoClienteDeTituloNaoCasado)
{
  struct TCaso {
    QString cpf, cliente, nome;
  };
  const QString semCliente = "CLIENTE NAO IDENTIFICADO", joana = "JOANA PRADO DE ALMEIDA E SOUZA";
  const QList<TCaso> casos = {
    {"00000000000", "", semCliente}, {"", "", semCliente},          {"", "00000000", semCliente},
    {"", "00000007", joana},         {"00000000000", "00000007", joana}, {"11122233344", "", joana},
    {"99999999999", "00000007", semCliente},
  };
  inicia();
  for (const TCaso& c : casos) {
    SCOPED_TRACE((c.cpf + "/" + c.cliente).toStdString());
    TTituloRetorno& t = titulo("1", 0);
    t.CpfCnpjPagador = c.cpf;
    t.ClienteDoc = c.cliente;
    EXPECT_EQ(c.nome, m_bo->FNomeClienteTitulo());
  }
  m_bo->PCancelaProcessamento();
}

TEST(ProcRetornoRegras, ValorEDocumentoDoBanco)
{
  EXPECT_DOUBLE_EQ(0, FValorRetorno("      "));
  EXPECT_DOUBLE_EQ(1.5, FValorRetorno("0000000150"));
  EXPECT_DOUBLE_EQ(12.34, FValorRetorno("000001234"));
  EXPECT_DOUBLE_EQ(0, FValorRetorno("12A4"));
  EXPECT_EQ("51234-5", FDocumentoBanco("12345"));
  TTituloRetorno t;
  t.UsoEmpresa = "U";
  t.DtMovimento = "10/03/2024";
  t.CodDoctoDoc = "R1";
  t.NossoNumero = "1";
  t.VlrPago = 3;
  t.PLimpaTitulo();
  EXPECT_EQ("U", t.UsoEmpresa);
  EXPECT_EQ("10/03/2024", t.DtMovimento);
  EXPECT_EQ("R1", t.CodDoctoDoc);
  EXPECT_EQ("", t.NossoNumero);
  EXPECT_EQ(0, t.VlrPago);
}

// ---------------------------------------------------------------------------
// Other occurrences

TEST_F(ProcRetorno, ConfirmacaoRejeicaoEEmail)
{
  documento("R100", "");
  inicia();
  titulo("000555", 0, "R100");
  m_bo->PTituloConfirmado("009");
  titulo("000556", 0, "12345");
  m_bo->PTituloConfirmado();
  titulo("000557", 0, "12345");
  m_bo->Titulo().Motivos = "17";
  m_bo->PTituloRejeitado();
  titulo("000555", 0, "R100");
  m_bo->PTituloEmailNaoBaixado();
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ(QStringList{"000555|009|1"}, linhas("SELECT NOSSONUMERO, CODCART, SITUACAO FROM DOCUREC"));
  const TTabelasRetorno& tab = m_bo->Tabelas();
  ASSERT_EQ(1, tab.NaoProcessados.size());
  EXPECT_EQ(QString::fromUtf8("NOSSO NÚMERO NÃO FOI GRAVADO NO TÍTULO"), tab.NaoProcessados[0].Nome);
  ASSERT_EQ(1, tab.Rejeitados.size());
  EXPECT_EQ("51234-5", tab.Rejeitados[0].Documento);
  EXPECT_EQ("", tab.Rejeitados[0].CodEmpresa);
  EXPECT_EQ(QString::fromUtf8("17 -- Data de vencimento anterior à data de emissão"), tab.Rejeitados[0].Motivo);
  ASSERT_EQ(1, tab.RetEmail.size());
  EXPECT_EQ("01|00000007|DP|R100", tab.RetEmail[0].CodEmpresa + "|" + tab.RetEmail[0].CodCliente + "|" +
                                      tab.RetEmail[0].TipoDocto + "|" + tab.RetEmail[0].Documento);
}

TEST_F(ProcRetorno, ProtestoDeAbertoEDeLiquidado)
{
  documento("R100", "000100");
  documento("R200", "000200");
  executar("UPDATE DOCUREC SET SITUACAO = '2', VALORPAGO = 100 WHERE CODDOCTO = 'R200'");
  inicia();
  titulo("000100", 0, "R100");
  m_bo->PTituloProtestado();
  titulo("000200", 0, "R200");
  m_bo->PTituloProtestado();
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|5", "R200|2"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(QStringList{"R100|03|0.00|B"}, linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV, SIST_MANU FROM MOVIREC"));
  const auto& p = m_bo->Tabelas().Protestos;
  ASSERT_EQ(2, p.size());
  EXPECT_EQ("01|R100|JOANA PRADO DE ALMEIDA E SOUZA", p[0].CodEmpresa + "|" + p[0].Documento.trimmed() + "|" + p[0].Motivo);
  EXPECT_EQ("|5R20-0|CLIENTE NAO IDENTIFICADO", p[1].CodEmpresa + "|" + p[1].Documento + "|" + p[1].Motivo);
}

TEST_F(ProcRetorno, BaixaPeloBanco)
{
  documento("R100", "000100");
  executar("UPDATE DOCUREC SET STATUS_BOLETO = 2, CODCART = '001'");
  documento("R300", "000300");
  // Already settled: no open receivable carries the number.
  documento("R200", "000200");
  executar("UPDATE DOCUREC SET SITUACAO = '2', VALORPAGO = 100 WHERE CODDOCTO = 'R200'");
  inicia();
  titulo("000100", 0, "R100");
  m_bo->PTituloBaixado();
  titulo("000300", 0, "R300");
  m_bo->PTituloBaixado();
  titulo("000999", 0, "R999");
  m_bo->PTituloBaixado();
  titulo("000200", 0, "R200");
  m_bo->PTituloBaixado();
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|2|9999|999|", "R200|1|0001|-|000200", "R300|0|9999|999|"}),
            linhas("SELECT CODDOCTO, STATUS_BOLETO, CODBANCO, CODCART, COALESCE(NOSSONUMERO, '') FROM DOCUREC "
                   "ORDER BY CODDOCTO"));
  const auto& b = m_bo->Tabelas().kbmTransferidos;
  ASSERT_EQ(4, b.size());
  // Sorted by type: the two not found first, in their order.
  EXPECT_EQ("000999|0|000200|0|000100|1|000300|1",
            b[0].NossoNumero + "|" + QString::number(b[0].Tipo) + "|" + b[1].NossoNumero + "|" +
              QString::number(b[1].Tipo) + "|" + b[2].NossoNumero + "|" + QString::number(b[2].Tipo) + "|" +
              b[3].NossoNumero + "|" + QString::number(b[3].Tipo));
  EXPECT_EQ(QString::fromUtf8("Título não localizado ou já baixado na base"), b[0].Motivo);
  EXPECT_EQ(QString::fromUtf8("Título não localizado ou já baixado na base"), b[1].Motivo);
  EXPECT_EQ(QString::fromUtf8("Títulos transferido de carteira, documento baixado pelo banco."), b[2].Motivo);
}

// ---------------------------------------------------------------------------
// Tariffs

// The same tariff in two runs (and twice in the first) is one expense; the
// second run finds the debit already in the bank and lists it.
TEST_F(ProcRetorno, TarifaEmDoisRetornosUmaDespesa)
{
  documento("R100", "000100");
  const auto roda = [&] {
    inicia();
    for (int i = 0; i < 2; ++i) {
      TTituloRetorno& t = titulo("000100", 0, "R100");
      t.CodOcorrencia = "02";
      t.VlrTarifa = 2.5;
      ASSERT_TRUE(m_bo->FLocalizaTitulo());
      m_bo->PTarifaTitulo();
      m_bo->PTituloConfirmado();
    }
    m_bo->PFinalizaProcessamento();
  };
  roda();
  ASSERT_EQ(2, m_bo->Tabelas().KbTarifa.size());
  // The same tariff twice in one file: recorded once.
  EXPECT_TRUE(m_bo->Tabelas().KbTarifa[0].GravaDespesa);
  EXPECT_FALSE(m_bo->Tabelas().KbTarifa[1].GravaDespesa);
  EXPECT_EQ("050|ENTRADA CONFIRMADA / TARIFA", m_bo->Tabelas().KbTarifa[0].CodTipoLan + "|" +
                                                 m_bo->Tabelas().KbTarifa[0].Historico);
  EXPECT_EQ(QStringList{"01|R100|DP|00000007|0001|02||2.50|050"},
            linhas("SELECT CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, CODBANCO, CODRETBAN, COALESCE(CODMOTIVO, ''), "
                   "VALOR, CODTIPOLAN FROM DESPESASDECOBRANCA"));
  EXPECT_EQ(QStringList{"01|0001|00001|12345|D|5.00|050|RB|0000050|Debito de tarifas: TARIFA COBRANCA|S"},
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DC, VALORMOV, TIPOLANC, NUMDOC, CC, HISTORICO, "
                   "LANCAVULSO FROM MOVIBAN"));
  roda();
  EXPECT_FALSE(m_bo->Tabelas().KbTarifa[0].GravaDespesa);
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM DESPESASDECOBRANCA"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  ASSERT_EQ(1, m_bo->Tabelas().GravaOcorrencias.size());
  EXPECT_EQ("8", m_bo->Tabelas().GravaOcorrencias[0].TipoOcorre);
}

// Without a configured type and GERAMOVIBANDESPBANCARIA 0 the tariff is
// listed and makes no debit; a title that matched nothing records no tariff.
TEST_F(ProcRetorno, TarifaSemTipoConfigurado)
{
  documento("R100", "000100");
  inicia();
  TTituloRetorno& t = titulo("000100", 0, "R100");
  t.CodOcorrencia = "28";
  t.Motivos = "03";
  t.VlrTarifa = 1.2;
  ASSERT_TRUE(m_bo->FLocalizaTitulo());
  m_bo->PTarifaTitulo();
  TTituloRetorno& u = titulo("000999", 0, "R999");
  u.VlrTarifa = 1;
  EXPECT_FALSE(m_bo->FLocalizaTitulo());
  m_bo->PTarifaTitulo();
  m_bo->PFinalizaProcessamento();
  ASSERT_EQ(1, m_bo->Tabelas().KbTarifa.size());
  EXPECT_EQ("|1", m_bo->Tabelas().KbTarifa[0].CodTipoLan + "|" + QString::number(m_bo->Tabelas().KbTarifa[0].TipoLanPadrao));
  ASSERT_EQ(1, m_bo->Tabelas().GravaOcorrencias.size());
  EXPECT_EQ(QString::fromUtf8("Retorno: 28 Motivo Cobrança de Tarifa: 03"), m_bo->Tabelas().GravaOcorrencias[0].Motivo);
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM DESPESASDECOBRANCA"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
}

// A tariff without a configured type, by PARABAN: the default entry type
// applies only when it is filled (or debits are off) and debits are not
// limited to configured types; otherwise the tariff is listed (type "7")
// without a type.
TEST_F(ProcRetorno, TarifaSemTipoConfiguradoPeloParametroDoBanco)
{
  documento("R100", "000100");
  struct TCaso {
    QString tipoLanTarifa;
    int geraMoviBan;
    QString codTipoLan;
    bool listada;
  };
  const QList<TCaso> casos = {
    {"", 0, "", true},     {"051", 0, "", true},     {"", 1, "", true},
    {"051", 1, "051", false}, {"051", 2, "051", false}, {"", 2, "", false},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE((c.tipoLanTarifa + "/" + QString::number(c.geraMoviBan)).toStdString());
    executar(QString("UPDATE PARABAN SET TIPOLANTARIFA = '%1', GERAMOVIBANDESPBANCARIA = %2")
               .arg(c.tipoLanTarifa)
               .arg(c.geraMoviBan));
    inicia();
    TTituloRetorno& t = titulo("000100", 0, "R100");
    t.CodOcorrencia = "28";
    t.VlrTarifa = 1.2;
    ASSERT_TRUE(m_bo->FLocalizaTitulo());
    m_bo->PTarifaTitulo();
    const TTabelasRetorno& tab = m_bo->Tabelas();
    ASSERT_EQ(1, tab.KbTarifa.size());
    EXPECT_EQ(c.codTipoLan + "|Debito de tarifas / custas|1",
              tab.KbTarifa[0].CodTipoLan + "|" + tab.KbTarifa[0].Historico + "|" +
                QString::number(tab.KbTarifa[0].TipoLanPadrao));
    EXPECT_EQ(c.listada ? 1 : 0, tab.GravaOcorrencias.size());
    m_bo->PCancelaProcessamento();
  }
}

// ---------------------------------------------------------------------------
// The run is one transaction

TEST_F(ProcRetorno, FalhaEmCadaComandoDeixaOBancoComoAntes)
{
  executar("UPDATE PARAREC SET OPLIQDOCREC = '072', CONTACXJUROSLIQ = '0000099'");
  documento("R100", "000100");
  documento("R200", "000200");
  documento("R300", "000300");
  documento("R400", "000400");
  documento("R500", "000500");
  const auto corrida = [&] {
    inicia();
    try {
      liquida("000100", 103.5, [](TTituloRetorno& t) { t.VlrJuros = 3.5; });
      TTituloRetorno& c = titulo("000200", 0, "R200");
      c.CodOcorrencia = "02";
      c.VlrTarifa = 2.5;
      if (m_bo->FLocalizaTitulo()) m_bo->PTarifaTitulo();
      m_bo->PTituloConfirmado("009");
      titulo("000300", 0, "R300");
      m_bo->PTituloProtestado();
      titulo("000400", 0, "R400");
      m_bo->PTituloBaixado();
      liquida("000500", 40);
      m_bo->PGravaMoviBanPendente();
      m_bo->PFinalizaProcessamento();
    } catch (...) {
      m_bo->PCancelaProcessamento();
      throw;
    }
  };
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kPrTabelas, corrida);
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  EXPECT_GT(r.falhasInjetadas, 30);
  EXPECT_FALSE(m_cn->emTransacao());
  EXPECT_EQ((QStringList{"R100|2", "R200|1", "R300|5", "R400|1", "R500|3"}),
            linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM ENCELIQ"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM DESPESASDECOBRANCA"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM LANCCTB"));
}

// Another workstation holds the receivable (its change not yet committed)
// while the run reaches it: the run's guarded update waits, finds it changed,
// lists it with the reason and goes on; the title is settled once.
TEST_F(ProcRetorno, OutraEstacaoNoMesmoTitulo)
{
  documento("R100", "000100");
  documento("R200", "000200");
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL("UPDATE DOCUREC SET SITUACAO = '5' WHERE CODDOCTO = 'R100'");
    q.ExecSQL();
  }
  inicia();
  std::atomic<bool> viu{false};
  std::thread confirma(
    [&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("UPDATE DOCUREC SET SITUACAO"), outra.get(), viu); });
  liquida("000100", 100);
  confirma.join();
  liquida("000200", 100);
  m_bo->PFinalizaProcessamento();
  EXPECT_TRUE(viu);
  EXPECT_EQ((QStringList{"R100|5", "R200|2"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(QStringList{"R200"}, linhas("SELECT CODDOCTO FROM MOVIREC"));
  ASSERT_EQ(1, m_bo->Tabelas().NaoProcessados.size());
  EXPECT_EQ(TProcessaRetornoBO::FMsgAlteradoOutraEstacao(), m_bo->Tabelas().NaoProcessados[0].Motivo);
}

// A title received at the counter of another workstation while the run goes
// on, the counter committed first: before the run reached the title, or while
// the run waited on it. The run lists it with the document and the date of
// the counter's settlement (the bank paid a title already received) and
// posts nothing for it; the title is settled once.
TEST_F(ProcRetorno, TituloRecebidoNoBalcaoDuranteACorrida)
{
  const struct {
    const char* caso;
    const char* documento;
    const char* nossoNumero;
    bool enquantoEspera;
  } casos[] = {{"antes de chegar ao título", "R100", "000100", false},
               {"enquanto a corrida espera o título", "R200", "000200", true}};
  executar("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString codDocto = QString::fromLatin1(c.documento);
    documento(codDocto, c.nossoNumero);
    std::unique_ptr<TConexaoBanco> balcao(teste::outraConexao(caminhoBanco(), "CnBalcao"));
    if (c.enquantoEspera) balcao->iniciarTransacao();
    TLiquidacaoReceberBO(balcao.get()).FLiquidar(teste::PRecebimentoEmDinheiro(codDocto, QDate(2024, 3, 9)));
    inicia();
    std::atomic<bool> viu{!c.enquantoEspera};
    std::thread confirma;
    if (c.enquantoEspera)
      confirma = std::thread([&] {
        teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("UPDATE DOCUREC SET SITUACAO"), balcao.get(), viu);
      });
    liquida(c.nossoNumero, 100);
    if (confirma.joinable()) confirma.join();
    m_bo->PFinalizaProcessamento();
    EXPECT_TRUE(viu);
    EXPECT_TRUE(m_bo->Tabelas().Liquidados.isEmpty());
    ASSERT_EQ(1, m_bo->Tabelas().NaoProcessados.size());
    EXPECT_EQ(TProcessaRetornoBO::FMsgTituloJaLiquidado(codDocto, QDate(2024, 3, 9)),
              m_bo->Tabelas().NaoProcessados[0].Motivo);
    EXPECT_EQ(QStringList{"2|100.00"},
              linhas("SELECT SITUACAO, VALORPAGO FROM DOCUREC WHERE CODDOCTO = '" + codDocto + "'"));
    EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE CODDOCTO = '" + codDocto + "'"));
    EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
  }
  EXPECT_EQ(QStringLiteral("Documento já liquidado no banco de dados. Documento R100, liquidado em 09/03/2024: o "
                           "banco pagou um título já recebido."),
            TProcessaRetornoBO::FMsgTituloJaLiquidado("R100", QDate(2024, 3, 9)));
}

// Two workstations settle the same title from their files: the first one's
// settlement, not yet committed, holds the receivable; the second one's
// guarded update waits for it and, once it is committed, leaves the title
// alone. One settlement in all.
TEST_F(ProcRetorno, DuasEstacoesLiquidamOMesmoTitulo)
{
  documento("R100", "000100");
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
  inicia(outra.get());
  liquida("000100", 100);
  ASSERT_EQ(1, m_bo->Tabelas().Liquidados.size());
  const std::unique_ptr<TProcessaRetornoBO> primeira = std::move(m_bo);
  inicia();
  std::atomic<bool> viu{false};
  // The first run ends (its cash balances, then its commit) once this one waits.
  std::thread confirma([&] {
    viu = teste::aguardaEspera(caminhoBanco(), QStringLiteral("UPDATE DOCUREC SET SITUACAO"));
    primeira->PFinalizaProcessamento();
  });
  liquida("000100", 100);
  confirma.join();
  m_bo->PFinalizaProcessamento();
  EXPECT_TRUE(viu);
  EXPECT_TRUE(m_bo->Tabelas().Liquidados.isEmpty());
  EXPECT_EQ(QStringList{"R100|2|100.00"}, linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC"));
  EXPECT_EQ(QStringList{"R100|04"}, linhas("SELECT CODDOCTO, TIPOMOV FROM MOVIREC"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM ENCELIQ"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
}

// ---------------------------------------------------------------------------
// A return file read whole by the bank's registered reader

namespace {

// A record of `tamanho` blanks with the fields at their 1-based columns.
QString prRegistro(std::initializer_list<QPair<int, QString>> campos, int tamanho = 400)
{
  QString r(tamanho, QLatin1Char(' '));
  for (const auto& c : campos) r.replace(c.first - 1, c.second.size(), c.second);
  return r;
}

// A BB file (detail type 1): a confirmation, a settlement of R100, a
// rejection, a short record, a record of another kind and the trailer.
TArquivoRetorno prArquivoBB()
{
  const QString data = QStringLiteral("090324");
  return TArquivoRetorno({
    prRegistro({{1, "02RETORNO01COBRANCA"}, {27, "0001"}, {41, "012345"}, {77, "001BANCO DO BRASIL"}, {95, data}}),
    prRegistro({{1, "1"}, {63, "000000000555"}, {109, "02"}, {111, data}}),
    prRegistro({{1, "1"}, {63, "000000000100"}, {109, "06"}, {111, data}, {147, "010324"}, {153, "0000000010000"},
                {254, "0000000010000"}}),
    prRegistro({{1, "1"}, {63, "000000000777"}, {109, "03"}, {111, data}}),
    QStringLiteral("1"),
    prRegistro({{1, "5"}, {109, "06"}}),
    prRegistro({{1, "9201001"}}),
  });
}

} // namespace

TEST_F(ProcRetorno, ArquivoLidoPeloLeitorDoBanco)
{
  documento("R100", "000000000100");
  // The account of the file is the fixture's (the account check has its own tests).
  PRegistraLeitoresCnab({[](TContextoRetorno&, int) { return true; }, [](TContextoRetorno&) { return true; }});
  const TLeitorRetorno* leitor = FLeitorRetorno("0001");
  ASSERT_NE(nullptr, leitor);
  const TArquivoRetorno arquivo = prArquivoBB();
  const auto roda = [&](const QString& banco, QStringList* avisos) {
    TProcessaRetornoBO& bo = inicia();
    TContextoRetorno c{bo, arquivo, banco, "01", 0, {}, [&](const QString& m) { *avisos << m; }};
    int passos = 0;
    c.progresso = [&](int) { ++passos; };
    const bool ok = (*leitor)(c);
    EXPECT_EQ(ok ? arquivo.Quantidade() : 0, passos);
    if (ok)
      bo.PFinalizaProcessamento();
    else
      bo.PCancelaProcessamento();
    return ok;
  };
  QStringList avisos;
  ASSERT_TRUE(roda("0001", &avisos));
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
  EXPECT_EQ(QStringList{"R100|2"}, linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC"));
  const int movimentos = contagem("SELECT COUNT(*) FROM MOVIREC");
  EXPECT_EQ(1, movimentos);
  EXPECT_EQ(1, m_bo->QtdConfirmados);
  const TTabelasRetorno& tab = m_bo->Tabelas();
  ASSERT_EQ(1, tab.Liquidados.size());
  EXPECT_EQ("R100", tab.Liquidados[0].Documento.trimmed());
  ASSERT_EQ(1, tab.Rejeitados.size());
  EXPECT_EQ(QStringLiteral("00 -- ") + TProcessaRetornoBO::FMsgRejeicaoPadrao(), tab.Rejeitados[0].Motivo);
  EXPECT_EQ("BANCO DO BRASIL", m_bo->Titulo().NomeBancoArquivo);
  EXPECT_EQ("09/03/24", m_bo->Titulo().DataArquivo);

  // The run's report: the settled title among its sections.
  TPrintFast motor;
  motor.GerarRelatorioMemoria = true;
  motor.ForcarGuardarConteudo = true;
  motor.PageHeader = false;
  TRelatorioFinalRetorno relatorio(*m_bo, motor);
  ASSERT_TRUE(relatorio.PImprimeRelatorioFinal());
  const QString texto = motor.ConteudoGuardado().join('\n');
  EXPECT_TRUE(texto.contains(QString::fromUtf8("CONFIRMAÇÃO DE TITULOS REGISTRADOS NO BANCO: 1")));
  EXPECT_TRUE(texto.contains("TITULOS LIQUIDADOS"));
  EXPECT_TRUE(texto.contains("TITULOS REJEITADOS"));

  // The same file again on the same movement date posts nothing new.
  ASSERT_TRUE(roda("0001", &avisos));
  EXPECT_EQ(movimentos, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_TRUE(m_bo->Tabelas().Liquidados.isEmpty());

  // Run as another bank, the file is refused before any title.
  const TLeitorRetorno* outro = FLeitorRetorno("0237");
  ASSERT_NE(nullptr, outro);
  leitor = outro;
  EXPECT_FALSE(roda("0237", &avisos));
  ASSERT_FALSE(avisos.isEmpty());
  EXPECT_EQ(QString::fromUtf8("Atenção. O arquivo indicado não corresponde a um arquivo de retorno do banco "
                               "selecionado."),
            avisos.last());
  EXPECT_EQ(movimentos, contagem("SELECT COUNT(*) FROM MOVIREC"));
}

// The bank's entry picks the reader by the first record's length: a file
// already processed is refused before its length is looked at, whatever the
// bank; any length but 240 or 400 is refused with the length of the record
// without its blanks; BNB has no CNAB 240 reader and refuses such a file
// silently; the banks of a single layout skip the choice and their reader's
// own check refuses the file. Nothing is posted by any of them.
TEST_F(ProcRetorno, LeitorEscolhidoPeloTamanhoDoPrimeiroRegistro)
{
  PRegistraLeitoresCnab({{}, [](TContextoRetorno&) { return true; }, {}});
  const auto linhas = [](std::initializer_list<QString> l) { return QStringList(l); };
  const QString marca = QStringLiteral("ARQUIVO JA PROCESSADO  ");
  const QString processado = QString::fromUtf8("O arquivo indicado já foi processado anteriormente. Verificar.");
  const QString tamanho = QStringLiteral("Verificar o arquivo indicado: tamanho do registro encontrado - ");
  struct TCaso {
    const char* nome;
    QString banco;
    QStringList arquivo;
    bool ok;
    QStringList avisos;
  };
  const QList<TCaso> casos = {
    {"BNB 240", "0004", linhas({QString(240, '0'), QString(240, '0')}), false, {}},
    {"Santander processado", "0033", linhas({marca + QString(400, '0')}), false, {processado}},
    {"Bradesco processado", "0237", linhas({marca + QString(400, '0')}), false, {processado}},
    {"Sicoob de 401", "0756", linhas({QString(401, '0')}), false, {tamanho + "401"}},
    {"Safra de 397 e dois brancos", "0422", linhas({QString(397, '0') + "  "}), false, {tamanho + "397"}},
    {"Bradesco de 240", "0237", linhas({QString(240, '0')}), false,
     {QStringLiteral("Verificar o arquivo indicado: erro no tamanho do registro encontrado - 240")}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    const TArquivoRetorno arquivo(c.arquivo, QString());
    TProcessaRetornoBO& bo = inicia(nullptr, c.banco);
    QStringList avisos;
    TContextoRetorno contexto{bo, arquivo, c.banco, "01", 0, {}, [&](const QString& m) { avisos << m; }};
    const TLeitorRetorno* leitor = FLeitorRetorno(c.banco);
    ASSERT_NE(nullptr, leitor);
    EXPECT_EQ(c.ok, (*leitor)(contexto));
    bo.PCancelaProcessamento();
    EXPECT_EQ(c.avisos, avisos);
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  }
}

// The tariff report: its golden lines and totals, each filter (bound, a
// quote in a filter is only text), a tariff of a deleted receivable left out
// and an occurrence without its description.
TEST_F(ProcRetorno, RelatorioDeTarifasBancarias)
{
  documento("R100", "000100");
  documento("R200", "000200", 250.5);
  for (const char* sql : {
         "INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, CODBANCO, CODRETBAN, "
         "CODMOTIVO, CODTIPOLAN, VALOR) VALUES ('01', 'R100', 'DP', '00000007', '2024-03-09', '0001', '02', '00', "
         "'050', 1.6)",
         "INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, CODBANCO, CODRETBAN, "
         "CODMOTIVO, CODTIPOLAN, VALOR) VALUES ('01', 'R200', 'DP', '00000007', '2024-03-10', '0001', '06', '00', "
         "'050', 2.5)",
         "INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, CODBANCO, CODRETBAN, "
         "CODMOTIVO, CODTIPOLAN, VALOR) VALUES ('01', 'R999', 'DP', '00000007', '2024-03-10', '0001', '06', '00', "
         "'050', 9)",
       })
    executar(sql);
  const auto imprime = [&](const TFiltroTarifasBanco& f, TRelatorioTarifasBanco::TResultado esperado,
                           const std::function<bool()>& interromper = {}) {
    TPrintFast motor;
    motor.GerarRelatorioMemoria = true;
    motor.ForcarGuardarConteudo = true;
    motor.PageHeader = false;
    TRelatorioTarifasBanco r(conexao(), motor);
    r.Interromper = interromper;
    EXPECT_EQ(esperado, r.PImprime(f));
    QStringList l;
    for (QString s : motor.ConteudoGuardado()) {
      while (s.endsWith(' ')) s.chop(1);
      if (!s.isEmpty()) l << s;
    }
    return l;
  };
  const QString r100 = "R100" + QString(12, ' ') + " DP " + " 00000007-JOANA PRADO DE ALM" + "  " + "    100,00" + " " +
                       "09/03/2024" + " " + "0001-BANCO UM" + QString(8, ' ') + "02-ENTRADA CONF" + "  " +
                       "      1,60";
  const QString r200 = "R200" + QString(12, ' ') + " DP " + " 00000007-JOANA PRADO DE ALM" + "  " + "    250,50" + " " +
                       "10/03/2024" + " " + "0001-BANCO UM" + QString(8, ' ') + QString::fromUtf8("06-Não Cadastra") +
                       "  " + "      2,50";
  const QString totais = "Totais:" + QString(40, ' ') + "       350,50" + QString(47, ' ') + "         4,10";
  EXPECT_EQ((QStringList{r100, r200, QString(120, '-'), totais}), imprime({}, TRelatorioTarifasBanco::Impresso));
  TFiltroTarifasBanco f;
  f.CodDocto = "R200";
  EXPECT_EQ(r200, imprime(f, TRelatorioTarifasBanco::Impresso).value(0));
  f = {};
  f.DataIni = QDate(2024, 3, 10);
  EXPECT_EQ(r200, imprime(f, TRelatorioTarifasBanco::Impresso).value(0));
  f = {};
  f.DataFim = QDate(2024, 3, 9);
  f.CodCliente = "00000007";
  f.CodBanco = "0001";
  f.TipoRetorno = "02";
  EXPECT_EQ(r100, imprime(f, TRelatorioTarifasBanco::Impresso).value(0));
  f.TipoRetorno = "99";
  EXPECT_TRUE(imprime(f, TRelatorioTarifasBanco::NadaEncontrado).isEmpty());
  f = {};
  f.CodCliente = "0' OR '1";
  EXPECT_TRUE(imprime(f, TRelatorioTarifasBanco::NadaEncontrado).isEmpty());
  f.CodCliente = "000000071";
  EXPECT_TRUE(imprime(f, TRelatorioTarifasBanco::NadaEncontrado).isEmpty());
  EXPECT_EQ(QString::fromUtf8("****** RELATÓRIO INTERROMPIDO PELO USUARIO ******"),
            imprime({}, TRelatorioTarifasBanco::Interrompido, [] { return true; }).value(0));
  EXPECT_EQ(QString::fromUtf8("Nenhuma informação foi encontrada."), TRelatorioTarifasBanco::FMsgNadaEncontrado());
}

// ---------------------------------------------------------------------------
// Every reader's layout walked end to end: a file written from the layout's
// own column table with a title of each occurrence class it knows, a title
// no receivable matches, a record of another kind, a short record and the
// trailer, read by the bank's registered reader and posted by the run.

namespace {

// The occurrence classes of a layout, each with the code a file gives it.
enum class TClasseOcorrencia { Confirmado, Rejeitado, Liquidado, Cartorio, Protestado, Baixado };

struct TTituloSintetico {
  TClasseOcorrencia classe;
  QString ocorrencia, documento, nossoNumero;
  QString motivos = QStringLiteral("00");
  double tarifa = 0;  // the tariff of a title that is not the settled one
};

// Digits right-aligned with zeros, texts left-aligned with blanks, in the
// columns of the field (nothing when the layout has no such field).
void prPoeNumero(QString& r, const TFaixaRetorno& f, const QString& digitos)
{
  if (!f.lida()) return;
  const int largura = f.fim - f.inicio + 1;
  r.replace(f.inicio - 1, largura, digitos.rightJustified(largura, '0').right(largura));
}

void prPoeTexto(QString& r, const TFaixaRetorno& f, const QString& texto)
{
  if (!f.lida()) return;
  const int largura = f.fim - f.inicio + 1;
  r.replace(f.inicio - 1, largura, texto.leftJustified(largura, ' ', true));
}

void prPoeValor(QString& r, const TFaixaRetorno& f, double valor)
{
  prPoeNumero(r, f, QString::number(qRound64(valor * 100)));
}

void prPoeData(QString& r, const TFaixaRetorno& f, const QDate& d)
{
  if (f.lida()) prPoeNumero(r, f, d.toString(f.fim - f.inicio + 1 >= 8 ? "ddMMyyyy" : "ddMMyy"));
}

// The file of a layout with the titles given (`tarifa` on the settled one).
TArquivoRetorno prArquivoSintetico(const TLayoutRetorno& l, const QList<TTituloSintetico>& titulos, double tarifa)
{
  const int tamanho = l.cnab240 ? 240 : 400;
  const QString banco3 = l.codBanco.right(3);
  const QDate ocorrencia(2024, 3, 9), vencimento(2024, 3, 1);
  QStringList linhas;
  QString h(tamanho, ' ');
  if (l.cnab240) {
    h.replace(0, 8, banco3 + "00000");
  } else {
    h.replace(0, 19, "02RETORNO01COBRANCA");
    h.replace(76, 3, banco3);
  }
  if (l.formaAgencia != TFormaCabecalho::NaoLido && l.formaAgencia != TFormaCabecalho::Esvaziado)
    prPoeNumero(h, l.agencia, "1");
  prPoeNumero(h, l.conta, "12345");
  prPoeTexto(h, l.nomeBanco, "BANCO TESTE");
  prPoeData(h, l.dataArquivo, ocorrencia);
  linhas << h;
  if (l.cnab240) linhas << QString(banco3 + "00011R01").leftJustified(tamanho);
  for (const TTituloSintetico& s : titulos) {
    QString d(tamanho, ' ');
    const double pago = 100;
    if (l.cnab240) {
      d.replace(0, 8, banco3 + "00013");
      d.replace(13, 1, "T");
      d.replace(15, 2, s.ocorrencia);
    } else {
      d[0] = l.tipoDetalhe;
    }
    prPoeTexto(d, l.motivos, s.motivos);
    prPoeNumero(d, l.nossoNumero, s.nossoNumero);
    prPoeData(d, l.dtVencimento, vencimento);
    prPoeValor(d, l.titulo, 100);
    prPoeValor(d, l.tarifa, s.classe == TClasseOcorrencia::Liquidado ? tarifa : s.tarifa);
    if (!l.cnab240) {
      prPoeData(d, l.dtOcorrencia, ocorrencia);
      prPoeData(d, l.dtCredito, ocorrencia);
      prPoeValor(d, l.pago, pago);
      prPoeValor(d, l.liquido, 100);
      d.replace(108, 2, s.ocorrencia);
    }
    linhas << d;
    if (l.cnab240) {
      QString u(tamanho, ' ');
      u.replace(0, 8, banco3 + "00013");
      u.replace(13, 1, "U");
      prPoeValor(u, {78, 92}, pago);
      prPoeValor(u, {93, 107}, 100);
      prPoeData(u, {138, 145}, ocorrencia);
      prPoeData(u, {146, 153}, ocorrencia);
      linhas << u;
    }
  }
  // A record of another kind carrying a settlement code, and a short record.
  if (l.cnab240) {
    linhas << QString(banco3 + "00013     Y06").leftJustified(tamanho);
    linhas << banco3 + "00013     T" << banco3 + "00013     U";
    linhas << QString(banco3 + "00015").leftJustified(tamanho);
    linhas << QString(banco3 + "99999").leftJustified(tamanho);
  } else {
    QString outro(tamanho, ' ');
    outro[0] = '5';
    prPoeNumero(outro, l.nossoNumero, titulos.last().nossoNumero);
    outro.replace(108, 2, "06");
    linhas << outro;
    // BNB's short detail has no occurrence code, which ends its run
    // (OcorrenciaDoBNBAcimaDe50ENaoNumerica).
    if (l.regra != TRegraRetorno::BNB) linhas << QString(l.tipoDetalhe);
    linhas << QString("9201" + banco3).leftJustified(tamanho);
  }
  return TArquivoRetorno(linhas);
}

} // namespace

TEST_F(ProcRetorno, CadaLeiauteLidoDeArquivoSinteticoEPostado)
{
  PRegistraLeitoresCnab({[](TContextoRetorno&, int) { return true; }, [](TContextoRetorno&) { return true; }});
  const QStringList chaves = FChavesLayoutsRetorno();
  QStringList bancos;
  for (const QString& k : chaves)
    if (!bancos.contains(k.left(4))) bancos << k.left(4);
  for (const QString& b : bancos) {
    if (b != "0001") executar(QStringLiteral("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('%1', 'BANCO %1')").arg(b));
    if (b != "0001")
      executar(QStringLiteral("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('%1', '00001', "
                              "'12345', '01')")
                 .arg(b));
  }
  const double tarifa = 1.5;
  for (int k = 0; k < chaves.size(); ++k) {
    const QString chave = chaves[k];
    SCOPED_TRACE(chave.toStdString());
    const TLayoutRetorno& l = *FLayoutRetorno(chave);
    // The first code of each class the layout knows; BNB rejects any
    // numeric code above 50.
    const QList<QPair<TClasseOcorrencia, QString>> classes = {
      {TClasseOcorrencia::Confirmado, l.confirmado.value(0)},
      {TClasseOcorrencia::Rejeitado, l.regra == TRegraRetorno::BNB ? QString("51") : l.rejeitado.value(0)},
      {TClasseOcorrencia::Liquidado, l.liquidado.value(0)},
      {TClasseOcorrencia::Cartorio, l.cartorio.value(0)},
      {TClasseOcorrencia::Protestado, l.protestado.value(0)},
      {TClasseOcorrencia::Baixado, l.baixado.value(0)},
    };
    QList<TTituloSintetico> titulos;
    QMap<TClasseOcorrencia, QString> docs;
    for (int c = 0; c < classes.size(); ++c) {
      if (classes[c].second.isEmpty()) continue;
      // Numbers told apart by their first digits (some banks match on a prefix).
      const QString prefixo = QString::number(k + 10) + QString::number(c);
      const int largura = l.nossoNumero.fim - l.nossoNumero.inicio + 1;
      TTituloSintetico s{classes[c].first, classes[c].second, "S" + prefixo, prefixo.leftJustified(largura, '0')};
      documento(s.documento, s.nossoNumero);
      executar(QStringLiteral("UPDATE DOCUREC SET CODBANCO = '%1' WHERE CODDOCTO = '%2'").arg(l.codBanco, s.documento));
      docs.insert(s.classe, s.documento);
      titulos << s;
    }
    // A settlement no receivable matches.
    const QString semDono = QString::number(k + 10) + "9";
    titulos << TTituloSintetico{TClasseOcorrencia::Liquidado, l.liquidado.value(0), {},
                                semDono.leftJustified(l.nossoNumero.fim - l.nossoNumero.inicio + 1, '0')};
    const TArquivoRetorno arquivo = prArquivoSintetico(l, titulos, tarifa);

    inicia(nullptr, l.codBanco);
    QStringList avisos;
    TContextoRetorno contexto{*m_bo, arquivo, l.codBanco, "01", 0, {}, [&](const QString& m) { avisos << m; }};
    ASSERT_TRUE((*FLeitorRetorno(l.codBanco))(contexto)) << avisos.join('\n').toStdString();
    m_bo->PFinalizaProcessamento();
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();

    const TTabelasRetorno& tab = m_bo->Tabelas();
    const auto documentos = [](const auto& lista) {
      QStringList r;
      for (const auto& linha : lista) r << linha.Documento.trimmed();
      return r;
    };
    const auto esperado = [&](TClasseOcorrencia c) { return docs.contains(c) ? QStringList{docs[c]} : QStringList(); };
    EXPECT_EQ(docs.contains(TClasseOcorrencia::Confirmado) ? 1 : 0, m_bo->QtdConfirmados);
    EXPECT_EQ(esperado(TClasseOcorrencia::Rejeitado), documentos(tab.Rejeitados));
    EXPECT_EQ(esperado(TClasseOcorrencia::Liquidado), documentos(tab.Liquidados));
    EXPECT_EQ(esperado(TClasseOcorrencia::Cartorio), documentos(tab.Cartorios));
    EXPECT_EQ(esperado(TClasseOcorrencia::Protestado), documentos(tab.Protestos));
    EXPECT_EQ(esperado(TClasseOcorrencia::Baixado), documentos(tab.kbmTransferidos));
    // Only the title without its receivable is left over: the record of
    // another kind and the short one post nothing.
    ASSERT_EQ(1, tab.NaoProcessados.size());
    EXPECT_EQ(semDono, tab.NaoProcessados[0].NossoNumero.left(3));
    // Rows: settled, protested, written off.
    const QString prefixo = "S" + QString::number(k + 10) + "%";
    QStringList situacoes;
    for (const TTituloSintetico& s : titulos)
      if (!s.documento.isEmpty())
        situacoes << s.documento + "|" +
                       valor(QStringLiteral("SELECT SITUACAO || '|' || CODBANCO FROM DOCUREC WHERE CODDOCTO = '%1'")
                               .arg(s.documento))
                         .toString();
    for (const QString& linha : situacoes) {
      const QString doc = linha.section('|', 0, 0);
      const QString esperada = doc == docs.value(TClasseOcorrencia::Liquidado)    ? "2|" + l.codBanco
                               : doc == docs.value(TClasseOcorrencia::Protestado) ? "5|" + l.codBanco
                               : doc == docs.value(TClasseOcorrencia::Baixado)    ? "1|9999"
                                                                                  : "1|" + l.codBanco;
      EXPECT_EQ(doc + "|" + esperada, linha);
    }
    EXPECT_EQ(1, contagem(QStringLiteral("SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04' AND CODDOCTO LIKE '%1'")
                            .arg(prefixo)));
    // The settled title's tariff, where the layout has one.
    const bool temTarifa = l.tarifa.lida() && !l.semTarifa;
    EXPECT_EQ(temTarifa ? QStringList{docs.value(TClasseOcorrencia::Liquidado) + "|" + l.codBanco + "|1.50"}
                        : QStringList(),
              linhas(QStringLiteral("SELECT CODDOCTO, CODBANCO, VALOR FROM DESPESASDECOBRANCA WHERE CODDOCTO LIKE '%1'")
                       .arg(prefixo)));
  }
}

// The rules of single banks beyond their tables, each a title of its own
// file: what the handler left (written off, settled, e-mail list) and the
// tariffs recorded for it.
TEST_F(ProcRetorno, RegrasDeCadaBancoPorOcorrencia)
{
  PRegistraLeitoresCnab({[](TContextoRetorno&, int) { return true; }, [](TContextoRetorno&) { return true; }});
  struct TCaso {
    const char* nome;
    QString layout, ocorrencia, motivos;
    double tarifa;
    int baixados, liquidados, emails, tarifas;
  };
  const QList<TCaso> casos = {
    {"Bradesco 10 com motivo 16 baixa", "0237", "10", "16", 0, 1, 0, 0, 0},
    {"Bradesco 10 com motivo 00 baixa", "0237", "10", "00", 0, 1, 0, 0, 0},
    {"Bradesco 10 com motivo 20 nada", "0237", "10", "20", 0, 0, 0, 0, 0},
    {"Itau 25 com 1818 na lista de e-mail", "0341", "25", "18180000", 0, 0, 0, 1, 0},
    {"Itau 25 sem 1818 nada", "0341", "25", "17180000", 0, 0, 0, 0, 0},
    {"Itau 52 sem tarifa", "0341", "52", "00", 1.5, 0, 0, 0, 0},
    {"Itau 54 sem tarifa", "0341", "54", "00", 1.5, 0, 0, 0, 0},
    {"Itau 09 com tarifa", "0341", "09", "00", 1.5, 0, 0, 0, 1},
    {"Sicoob 10 baixa", "0756", "10", "00", 0, 1, 0, 0, 0},
    {"Safra 41 liquida", "0422", "41", "00", 0, 0, 1, 0, 0},
    {"Mercantil 240 10 baixa", "0389/240", "10", "00", 0, 1, 0, 0, 0},
    {"BB 240 09 baixa", "0001/240", "09", "00", 0, 1, 0, 0, 0},
  };
  QStringList bancos;
  int n = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    const TLayoutRetorno& l = *FLayoutRetorno(c.layout);
    if (!bancos.contains(l.codBanco)) {
      bancos << l.codBanco;
      if (l.codBanco != "0001") {
        executar(QStringLiteral("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('%1', 'BANCO %1')").arg(l.codBanco));
        executar(QStringLiteral("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('%1', '00001', "
                                "'12345', '01')")
                   .arg(l.codBanco));
      }
    }
    const QString doc = QStringLiteral("RB%1").arg(++n);
    const QString nn = QStringLiteral("8%1").arg(n, 2, 10, QChar('0')).leftJustified(l.nossoNumero.fim - l.nossoNumero.inicio + 1, '0');
    documento(doc, nn);
    executar(QStringLiteral("UPDATE DOCUREC SET CODBANCO = '%1' WHERE CODDOCTO = '%2'").arg(l.codBanco, doc));
    TTituloSintetico t{TClasseOcorrencia::Baixado, c.ocorrencia, doc, nn, c.motivos, c.tarifa};
    const TArquivoRetorno arquivo = prArquivoSintetico(l, {t}, 0);
    inicia(nullptr, l.codBanco);
    QStringList avisos;
    TContextoRetorno contexto{*m_bo, arquivo, l.codBanco, "01", 0, {}, [&](const QString& m) { avisos << m; }};
    ASSERT_TRUE((*FLeitorRetorno(l.codBanco))(contexto)) << avisos.join('\n').toStdString();
    m_bo->PFinalizaProcessamento();
    const TTabelasRetorno& tab = m_bo->Tabelas();
    int baixados = 0;
    for (const auto& b : tab.kbmTransferidos) baixados += b.Tipo == 1 && b.Documento == doc ? 1 : 0;
    EXPECT_EQ(c.baixados, baixados);
    EXPECT_EQ(c.liquidados, tab.Liquidados.size());
    EXPECT_EQ(c.emails, tab.RetEmail.size());
    EXPECT_EQ(c.tarifas, contagem(QStringLiteral("SELECT COUNT(*) FROM DESPESASDECOBRANCA WHERE CODDOCTO = '%1'").arg(doc)));
  }
}

// The movement date and the credit date a reader gives its titles, by
// PARAREC.UsarDtMov and USARDTCREDLIQ: the session's date or the file's;
// without USARDTCREDLIQ the credit date of the title before stays.
TEST_F(ProcRetorno, DatasDoMovimentoEDoCreditoPelosParametros)
{
  PRegistraLeitoresCnab({[](TContextoRetorno&, int) { return true; }, [](TContextoRetorno&) { return true; }});
  for (const char* b : {"0033", "0004"})
    executar(QStringLiteral("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('%1', 'BANCO %1')").arg(b));
  struct TCaso {
    const char* nome;
    QString layout, usarDtMov;
    int usarDtCredLiq;
    QString movimento, credito;
  };
  const QList<TCaso> casos = {
    {"data do arquivo, credito mantido", "0033", "N", 0, "09/03/2024", "01/01/2024"},
    {"data da sessao, credito mantido", "0033", "S", 0, "10/03/2024", "01/01/2024"},
    {"credito do arquivo", "0033", "S", 1, "10/03/2024", "09/03/2024"},
    {"credito pelo movimento", "0004", "S", 1, "10/03/2024", "10/03/2024"},
    {"credito pelo movimento do arquivo", "0004", "N", 1, "09/03/2024", "09/03/2024"},
  };
  int n = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("UPDATE PARAREC SET USARDTMOV = '%1', USARDTCREDLIQ = %2").arg(c.usarDtMov).arg(c.usarDtCredLiq));
    const TLayoutRetorno& l = *FLayoutRetorno(c.layout);
    const QString nn = QStringLiteral("9%1").arg(++n).leftJustified(l.nossoNumero.fim - l.nossoNumero.inicio + 1, '0');
    // The title is the file's last detail (the short record left out).
    QStringList linhas = prArquivoSintetico(l, {{TClasseOcorrencia::Baixado, "99", {}, nn}}, 0).Linhas();
    linhas.removeAll(QString(l.tipoDetalhe));
    const TArquivoRetorno arquivo(linhas);
    inicia(nullptr, l.codBanco);
    m_bo->Titulo().DtCredito = "01/01/2024";
    QStringList avisos;
    TContextoRetorno contexto{*m_bo, arquivo, l.codBanco, "01", 0, {}, [&](const QString& m) { avisos << m; }};
    ASSERT_TRUE((*FLeitorRetorno(l.codBanco))(contexto)) << avisos.join('\n').toStdString();
    EXPECT_EQ(c.movimento + "|" + c.credito, m_bo->Titulo().DtMovimento + "|" + m_bo->Titulo().DtCredito);
    m_bo->PCancelaProcessamento();
  }
}

// BNB rejects by a code above 50: 51 is rejected, 50 matches no rule, and a
// code that is not a number ends the run, rolled back with the title
// settled before it.
TEST_F(ProcRetorno, OcorrenciaDoBNBAcimaDe50ENaoNumerica)
{
  executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0004', 'BANCO 0004')");
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0004', '00001', '12345', '01')");
  PRegistraLeitoresCnab({[](TContextoRetorno&, int) { return true; }, [](TContextoRetorno&) { return true; }});
  const TLayoutRetorno& l = *FLayoutRetorno("0004");
  struct TCaso {
    QString ocorrencia;
    bool recusado;
    int rejeitados;
  };
  const QList<TCaso> casos = {{"51", false, 1}, {"50", false, 0}, {"5A", true, 0}, {"  ", true, 0}};
  int n = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.ocorrencia.toStdString());
    const QString liquidado = QStringLiteral("BNL%1").arg(++n), outro = QStringLiteral("BNO%1").arg(n);
    const QString nnLiquidado = QStringLiteral("71%1").arg(n).leftJustified(7, '0');
    const QString nnOutro = QStringLiteral("72%1").arg(n).leftJustified(7, '0');
    documento(liquidado, nnLiquidado);
    documento(outro, nnOutro);
    executar(QStringLiteral("UPDATE DOCUREC SET CODBANCO = '0004' WHERE CODDOCTO IN ('%1', '%2')").arg(liquidado, outro));
    const TArquivoRetorno arquivo = prArquivoSintetico(
      l, {{TClasseOcorrencia::Liquidado, "06", liquidado, nnLiquidado},
          {TClasseOcorrencia::Rejeitado, c.ocorrencia, outro, nnOutro}},
      0);
    const int movimentos = contagem("SELECT COUNT(*) FROM MOVIREC");
    inicia(nullptr, l.codBanco);
    QStringList avisos;
    TContextoRetorno contexto{*m_bo, arquivo, l.codBanco, "01", 0, {}, [&](const QString& m) { avisos << m; }};
    QString erro;
    try {
      EXPECT_TRUE((*FLeitorRetorno(l.codBanco))(contexto));
      m_bo->PFinalizaProcessamento();
    } catch (const ERetornoBancario& e) {
      erro = e.mensagem();
      m_bo->PCancelaProcessamento();
    }
    EXPECT_EQ(c.recusado, !erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(c.rejeitados, m_bo->Tabelas().Rejeitados.size());
    EXPECT_EQ(c.recusado ? "1" : "2",
              valor(QStringLiteral("SELECT SITUACAO FROM DOCUREC WHERE CODDOCTO = '%1'").arg(liquidado)).toString());
    EXPECT_EQ(movimentos + (c.recusado ? 0 : 1), contagem("SELECT COUNT(*) FROM MOVIREC"));
  }
}

// ---------------------------------------------------------------------------
// The public return files of tests/dados/cnab run end to end

namespace {

QString prCaminhoPublico(const QString& nome)
{
  return QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cnab/") + nome;
}

// A copy of a public file whose trailing blanks were cut, each record
// filled back to `tamanho` columns.
QString prCopiaComBrancos(const QString& nome, int tamanho, const QString& pasta)
{
  TArquivoRetorno a;
  EXPECT_TRUE(TArquivoRetorno::FCarrega(prCaminhoPublico(nome), a));
  QByteArray dados;
  for (const QString& l : a.Linhas()) dados += l.leftJustified(tamanho).toLatin1() + "\r\n";
  const QString destino = pasta + "/" + nome;
  QFile f(destino);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
  return destino;
}

} // namespace

// Each public file read by its bank's reader with the file frame's checks
// (the account check apart: each file names its own account) on one
// database seeded with an open receivable for each title of every file;
// the postings, the report's lines, and each file run again on the same
// movement date (and the byte-for-byte twin of the Itaú file) posting
// nothing new.
TEST_F(ProcRetorno, ArquivosPublicosDePontaAPonta)
{
  executar("UPDATE PARAREC SET USARDTMOV = 'S'");
  for (const char* b : {"0004", "0033", "0070", "0237", "0341", "0748", "0756"}) {
    executar(QStringLiteral("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('%1', 'BANCO %1')").arg(b));
    executar(QStringLiteral("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('%1', '00001', '12345', "
                            "'01')")
               .arg(b));
  }
  PRegistraLeitoresCnab({{}, [](TContextoRetorno&) { return true; }, {}});
  QTemporaryDir pasta;
  struct TCaso {
    QString arquivo;  // path
    QString banco, leiaute;
    int liquidados, confirmados, baixados;
  };
  const QList<TCaso> casos = {
    {prCaminhoPublico("CNAB400ITAU.RET"), "0341", "0341", 51, 0, 0},
    {prCaminhoPublico("CNAB400SANTANDER.RET"), "0033", "0033", 51, 0, 0},
    {prCaminhoPublico("CNAB400BRADESCO.RET"), "0237", "0237", 0, 5, 1},
    {prCaminhoPublico("CBR64310.RET"), "0001", "0001/7", 26, 0, 0},
    {prCaminhoPublico("CNAB400UNICRED.RET"), "0001", "0001", 1, 0, 0},
    {prCaminhoPublico("CNAB400BANCOBRASILIA.RET"), "0070", "0070", 1, 0, 0},
    {prCaminhoPublico("CNAB400BANCONORDESTE.RET"), "0004", "0004", 1, 0, 0},
    {prCaminhoPublico("CNAB240SICREDI.CRT"), "0748", "0748/240", 0, 1, 0},
    {prCopiaComBrancos("CNAB240.RET", 240, pasta.path()), "0001", "0001/240", 35, 0, 0},
    {prCopiaComBrancos("CNAB240SANTANDER.RET", 240, pasta.path()), "0033", "0033/240", 1, 1, 0},
    {prCopiaComBrancos("CNAB240SICOOB.RET", 240, pasta.path()), "0756", "0756/240", 3, 0, 0},
  };
  // An open receivable for each title number of every file.
  int n = 0;
  for (const TCaso& c : casos) {
    TArquivoRetorno a;
    ASSERT_TRUE(TArquivoRetorno::FCarrega(c.arquivo, a));
    const TLayoutRetorno& l = *FLayoutRetorno(c.leiaute);
    QStringList numeros;
    for (int i = 1; i < a.Quantidade(); ++i) {
      const QString s = a.Linha(i);
      if (!(l.cnab240 ? TArquivoRetorno::Campo(s, 14, 14) == "T" : s.startsWith(l.tipoDetalhe))) continue;
      TTituloRetorno t;
      PLeDetalheRetorno(l, s, l.cnab240 ? a.Linha(i + 1) : QString(), t);
      const QString nn = t.NossoNumero.trimmed();
      if (nn.isEmpty() || numeros.contains(nn)) continue;
      numeros << nn;
      teste::PInsereReceberAberto(conexao(), {QStringLiteral("P%1").arg(++n, 4, 10, QChar('0')),
                                              t.VlrTitulo > 0 ? t.VlrTitulo : 100, c.banco, nn, "0000011", "01"});
    }
  }
  const auto roda = [&](const TCaso& c, QStringList& avisos) {
    TArquivoRetorno a;
    EXPECT_TRUE(TArquivoRetorno::FCarrega(c.arquivo, a));
    inicia(nullptr, c.banco);
    TContextoRetorno contexto{*m_bo, a, c.banco, "01", 0, {}, [&](const QString& m) { avisos << m; }};
    const bool ok = (*FLeitorRetorno(c.banco))(contexto);
    if (ok)
      m_bo->PFinalizaProcessamento();
    else
      m_bo->PCancelaProcessamento();
    return ok;
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.arquivo.toStdString());
    QStringList avisos;
    const int movimentos = contagem("SELECT COUNT(*) FROM MOVIREC");
    const int quitados = contagem("SELECT COUNT(*) FROM DOCUREC WHERE SITUACAO IN ('2', '3')");
    ASSERT_TRUE(roda(c, avisos)) << avisos.join('\n').toStdString();
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
    const TTabelasRetorno& tab = m_bo->Tabelas();
    EXPECT_EQ(c.liquidados, tab.Liquidados.size());
    EXPECT_EQ(c.confirmados, m_bo->QtdConfirmados);
    EXPECT_EQ(c.baixados, tab.kbmTransferidos.size());
    EXPECT_TRUE(tab.NaoProcessados.isEmpty()) << tab.NaoProcessados.value(0).NossoNumero.toStdString() << " "
                                              << tab.NaoProcessados.value(0).Motivo.toStdString();
    EXPECT_EQ(movimentos + c.liquidados, contagem("SELECT COUNT(*) FROM MOVIREC"));
    EXPECT_EQ(quitados + c.liquidados, contagem("SELECT COUNT(*) FROM DOCUREC WHERE SITUACAO IN ('2', '3')"));
    if (c.leiaute == "0237") {
      // The report: confirmations and the title written off by the bank.
      TPrintFast motor;
      motor.GerarRelatorioMemoria = true;
      motor.ForcarGuardarConteudo = true;
      motor.PageHeader = false;
      TRelatorioFinalRetorno relatorio(*m_bo, motor);
      ASSERT_TRUE(relatorio.PImprimeRelatorioFinal());
      QStringList impresso;
      for (QString s : motor.ConteudoGuardado()) {
        while (s.endsWith(' ')) s.chop(1);
        if (!s.isEmpty()) impresso << s;
      }
      const QString traco(159, '-'), igual(159, '=');
      const QString tarifa = "JOANA PRADO DE ALMEIDA E SOUZA                  01/03/2024 15/05/15       1,60         0,00         "
                             "0,00          0,00";
      const QString motivo = QString::fromUtf8("  Motivo: Retorno: 02 Motivo Cobrança de Tarifa: 00");
      const QStringList esperado = {
        QString::fromUtf8("DEVIDO A LIMITAÇÕES EXISTENTES NOS LAYOUTS BANCÁRIOS, OS DOCUMENTOS RELACIONADOS NAS SEÇÕES: "
                          "NÃO PROCESSADOS, NÃO ENCONTRADOS NA BASE DE DADOS, NÃO LIQUIDADOS,"),
        QString::fromUtf8("PODERÃO SER LISTADOS APENAS PELO SEU FINAL (10 CARACTERES). PARA ENCONTRÁ-LOS NA BASE DE "
                          "DADOS, UTILIZAR A PESQUISA (LUPA) EXISTENTE APÓS EMITIR O RELATÓRIO"),
        QString::fromUtf8("ANALÍTICO DE VENCIMENTOS."),
        traco,
        QString::fromUtf8("CONFIRMAÇÃO DE TITULOS REGISTRADOS NO BANCO: 5"),
        traco,
        QString::fromUtf8("DOCUMENTOS QUE NÃO GERARAM MOVIMENTAÇÃO BANCÁRIA DE TARIFA"),
        igual,
        "01  P0105          000000000303        " + tarifa, motivo,
        "01  P0106          51350000004P        " + tarifa, motivo,
        "01  P0107          513500000074        " + tarifa, motivo,
        "01  P0108          513500000090        " + tarifa, motivo,
        "01  P0109          513500000112        " + tarifa, motivo,
        traco,
        QString(91, ' ') + "TOTAIS :            8,00         0,00         0,00          0,00",
        traco,
        "TITULOS TRANSFERIDOS",
        igual,
        QString::fromUtf8("01  P0110          509800000028        JOANA PRADO DE ALMEIDA E SOUZA                  Títulos "
                          "transferido de carteira, documento baixado pelo banco."),
        traco,
      };
      EXPECT_EQ(esperado, impresso);
    }
    // Run again on the same movement date: nothing new.
    ASSERT_TRUE(roda(c, avisos));
    EXPECT_TRUE(m_bo->Tabelas().Liquidados.isEmpty());
    EXPECT_EQ(movimentos + c.liquidados, contagem("SELECT COUNT(*) FROM MOVIREC"));
  }
  // The Itaú file's twin, a copy of it, posts nothing either.
  const int movimentos = contagem("SELECT COUNT(*) FROM MOVIREC");
  QStringList avisos;
  ASSERT_TRUE(roda({prCaminhoPublico("CNAB400.RET"), "0341", "0341", 0, 0, 0}, avisos));
  EXPECT_TRUE(m_bo->Tabelas().Liquidados.isEmpty());
  EXPECT_EQ(movimentos, contagem("SELECT COUNT(*) FROM MOVIREC"));
}

// The Itaú public file with the paid amount of its last title made "nan":
// the reader refuses the file before its first title, naming the line and
// the field, and none of the file's receivables is touched.
TEST_F(ProcRetorno, ValorNaoNumericoRecusaAntesDoPrimeiroTitulo)
{
  executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0341', 'BANCO 0341')");
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0341', '00001', '12345', '01')");
  PRegistraLeitoresCnab({{}, [](TContextoRetorno&) { return true; }, {}});
  TArquivoRetorno publico;
  ASSERT_TRUE(TArquivoRetorno::FCarrega(prCaminhoPublico("CNAB400ITAU.RET"), publico));
  const TLayoutRetorno& l = *FLayoutRetorno("0341");
  QStringList linhas = publico.Linhas();
  int ultimo = -1, n = 0;
  QStringList numeros;
  for (int i = 1; i < linhas.size(); ++i) {
    if (!linhas[i].startsWith(l.tipoDetalhe)) continue;
    ultimo = i;
    TTituloRetorno t;
    PLeDetalheRetorno(l, linhas[i], QString(), t);
    if (t.NossoNumero.trimmed().isEmpty() || numeros.contains(t.NossoNumero.trimmed())) continue;
    numeros << t.NossoNumero.trimmed();
    teste::PInsereReceberAberto(conexao(), {QStringLiteral("P%1").arg(++n, 4, 10, QChar('0')),
                                            t.VlrTitulo > 0 ? t.VlrTitulo : 100, "0341", t.NossoNumero.trimmed(),
                                            "0000011", "01"});
  }
  ASSERT_GT(ultimo, 1);
  linhas[ultimo].replace(l.pago.inicio - 1, 13, QStringLiteral("          nan"));
  const auto situacoes = [&] { return contagem("SELECT COUNT(*) FROM DOCUREC WHERE SITUACAO <> '1'"); };
  const int movimentos = contagem("SELECT COUNT(*) FROM MOVIREC");
  const TArquivoRetorno a(linhas);
  inicia(nullptr, "0341");
  QStringList avisos;
  TContextoRetorno contexto{*m_bo, a, "0341", "01", 0, {}, [&](const QString& m) { avisos << m; }};
  QString mensagem;
  try {
    (*FLeitorRetorno("0341"))(contexto);
  } catch (const ERetornoBancario& e) {
    mensagem = e.mensagem();
  }
  m_bo->PCancelaProcessamento();
  EXPECT_EQ(mensagem, QStringLiteral("Arquivo de retorno recusado: na linha %1, o campo valor pago (colunas 254 a 266) "
                                     "não é um valor (\"          nan\"). Nenhum título do arquivo foi processado.")
                        .arg(ultimo + 1));
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
  EXPECT_EQ(movimentos, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(0, situacoes());
  EXPECT_TRUE(m_bo->Tabelas().Liquidados.isEmpty());
}

// The public files the readers refuse: the CNAB 240 files as published
// (their trailing blanks cut) by the record length, read whole once the
// blanks are back; the banks without a reader by their code, and their
// files run as another bank's as not that bank's.
TEST_F(ProcRetorno, ArquivosPublicosRecusados)
{
  for (const char* b : {"0033", "0756"})
    executar(QStringLiteral("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('%1', 'BANCO %1')").arg(b));
  PRegistraLeitoresCnab();
  QTemporaryDir pasta;
  struct TCaso {
    QString arquivo, banco, mensagem;
  };
  const QList<TCaso> casos = {
    {prCaminhoPublico("CNAB240.RET"), "0001", "Verificar o arquivo indicado: tamanho do registro encontrado - 191"},
    {prCaminhoPublico("CNAB240SANTANDER.RET"), "0033",
     "Verificar o arquivo indicado: tamanho do registro encontrado - 166"},
    {prCaminhoPublico("CNAB240SICOOB.RET"), "0756",
     "Verificar o arquivo indicado: tamanho do registro encontrado - 154"},
    {prCaminhoPublico("CNAB400BANRISUL.RET"), "0001",
     QString::fromUtf8("Atenção. O arquivo indicado não corresponde a um arquivo de retorno do banco selecionado.")},
    {prCopiaComBrancos("CNAB240AILOS.RET", 240, pasta.path()), "0756",
     QString::fromUtf8("Atenção. O arquivo indicado não corresponde a um arquivo de retorno do banco selecionado.")},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.arquivo.toStdString());
    TArquivoRetorno a;
    ASSERT_TRUE(TArquivoRetorno::FCarrega(c.arquivo, a));
    inicia();
    QStringList avisos;
    TContextoRetorno contexto{*m_bo, a, c.banco, "01", 0, {}, [&](const QString& m) { avisos << m; }};
    EXPECT_FALSE((*FLeitorRetorno(c.banco))(contexto));
    m_bo->PCancelaProcessamento();
    EXPECT_EQ(QStringList{c.mensagem}, avisos);
  }
  // The published 240 files with their blanks back pass the length check
  // (and stop at the account check, which knows none of their accounts).
  for (const auto& [nome, banco] : QList<QPair<QString, QString>>{
         {"CNAB240.RET", "0001"}, {"CNAB240SANTANDER.RET", "0033"}, {"CNAB240SICOOB.RET", "0756"}}) {
    SCOPED_TRACE(nome.toStdString());
    TArquivoRetorno a;
    ASSERT_TRUE(TArquivoRetorno::FCarrega(prCopiaComBrancos(nome, 240, pasta.path()), a));
    inicia();
    QStringList avisos;
    TContextoRetorno contexto{*m_bo, a, banco, "01", 0, {}, [&](const QString& m) { avisos << m; }};
    EXPECT_FALSE((*FLeitorRetorno(banco))(contexto));
    m_bo->PCancelaProcessamento();
    ASSERT_EQ(1, avisos.size());
    EXPECT_TRUE(avisos[0].contains(QString::fromUtf8("não foi encontrada nos parâmetros de cobrança"))) <<
      avisos[0].toStdString();
  }
  // Banks without a reader: refused by their code.
  for (const char* banco : {"0041", "0085"}) {
    TRetornoArquivoBO bo(conexao());
    QStringList avisos;
    bo.aviso = [&](const QString& m) { avisos << m; };
    EXPECT_FALSE(bo.FValidaProcessamento({banco, prCaminhoPublico("CNAB400BANRISUL.RET"), "01", {}, "ADMIN"}));
    EXPECT_EQ(QStringList{QString::fromUtf8("Código do banco inválido.")}, avisos);
  }
}
