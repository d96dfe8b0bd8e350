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
#include "reporting/textprint/UPrintFast.h"
#include <atomic>
#include <functional>
#include <thread>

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

  TProcessaRetornoBO& inicia(TConexaoBanco* cn = nullptr)
  {
    m_bo = std::make_unique<TProcessaRetornoBO>(cn ? cn : m_cn.get());
    TInicioRetorno i;
    i.CodBanco = "1";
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
    TPrCaso{"DescontoEAbatimentoDoBanco", {}, 95, [](TTituloRetorno& t) { t.VlrDesconto = 3; t.VlrAbatimento = 2; },
            {"2|5.00|95.00"}, {"04|95.00|0.00|5.00|-"}, {"0000011|95.00|1st"}, {"C|95.00|007|S/N|1st"}},
    TPrCaso{"Parcial", {}, 60, {}, {"3|0.00|60.00"}, {"05|60.00|0.00|0.00|-"}, {"0000011|60.00|1st"},
            {"C|60.00|007|S/N|1st"}},
    TPrCaso{"DescontoMaiorQueOAberto", {}, 10, [](TTituloRetorno& t) { t.VlrDesconto = 150; },
            {"2|100.00|0.00"}, {"04|10.00|10.00|100.00|-"}, {"0000011|10.00|1st"}, {"C|10.00|007|S/N|1st"}},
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
  EXPECT_EQ(QStringList{"C|180.25|VÁRIOS CLIENTES|S/N|01|" + primeiro},
            linhas("SELECT DC, VALORMOV, HISTORICO, NUMDOC, NUMDOCORIG, NUMORD FROM MOVIBAN"));
  EXPECT_EQ(3, contagem("SELECT COUNT(DISTINCT SEQUENCIAENCELIQ) FROM MOVIREC WHERE SEQUENCIAENCELIQ > 0"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM ENCELIQ WHERE TELALIQ = '6'"));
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

// A settlement that paid nothing is listed and leaves the receivable open;
// one whose discount covers it all settles it.
TEST_F(ProcRetorno, ValorPagoZerado)
{
  documento("R100", "000123");
  documento("R200", "000124");
  inicia();
  liquida("000123", 0);
  liquida("000124", 0, [](TTituloRetorno& t) { t.VlrDesconto = 100; });
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|1|0.00|0.00", "R200|2|100.00|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORDESC, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
  ASSERT_EQ(1, m_bo->Tabelas().NaoProcessados.size());
  EXPECT_EQ("000123", m_bo->Tabelas().NaoProcessados[0].NossoNumero);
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
  inicia();
  titulo("000100", 0, "R100");
  m_bo->PTituloBaixado();
  titulo("000300", 0, "R300");
  m_bo->PTituloBaixado();
  titulo("000999", 0, "R999");
  m_bo->PTituloBaixado();
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|2|9999|999|", "R300|0|9999|999|"}),
            linhas("SELECT CODDOCTO, STATUS_BOLETO, CODBANCO, CODCART, COALESCE(NOSSONUMERO, '') FROM DOCUREC "
                   "ORDER BY CODDOCTO"));
  const auto& b = m_bo->Tabelas().kbmTransferidos;
  ASSERT_EQ(3, b.size());
  EXPECT_EQ(0, b[0].Tipo);
  EXPECT_EQ(QString::fromUtf8("Título não localizado ou já baixado na base"), b[0].Motivo);
  EXPECT_EQ(1, b[1].Tipo);
  EXPECT_EQ(1, b[2].Tipo);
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

// Another workstation holds the receivable (its settlement not yet
// committed) while the run reaches it: the run waits, finds it changed, lists
// it with the reason and goes on; the title is settled once.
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
  std::thread confirma([&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("WITH LOCK"), outra.get(), viu); });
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
  EXPECT_TRUE(avisos.last().contains("0001")) << avisos.last().toStdString();
  EXPECT_EQ(movimentos, contagem("SELECT COUNT(*) FROM MOVIREC"));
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
