// Writing a monthly series of payables on a real database: due dates and
// codes as a table, the instalments' rows, the down payment out of cash (with
// the daily balances), out of a bank account or moving neither, the refusal
// of a cash down payment on a branch whose cash balance was never started,
// the cost-centre split repeated on every instalment, accounting per
// instalment, the audit rows, and any failed statement or commit leaving the
// database as it was, whichever of the operation's integrations are on.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UIntegracoesOperacao.h"
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaSerieDocumentosPagar.h"
#include <atomic>
#include <thread>

namespace {

const QStringList kSaTabelas = {"DOCUPAG", "MOVIPAG", "MOVIBAN", "MOVIMEN", "SALDOST", "RATEIOCUSTO",
                                "LANCCTB", "CONTABILIZACAOFUTURA", "MOVLOG"};

// Three instalments of 100 (discount 5) of supplier 000007, due on the 10th
// from April 2024, issued 05/03/2024, operation "001".
TSerieDocumentosPagar saSerie(int parcelas = 3)
{
  TSerieDocumentosPagar s;
  s.CodEmpresa = "01";
  s.CodFornec = "000007";
  s.TipoDocto = "DP";
  s.CodDocto = "ALUG";
  s.DtEmissao = QDate(2024, 3, 5);
  s.DiaVencimento = 10;
  s.MesInicial = 4;
  s.AnoInicial = 2024;
  s.Historico = "ALUGUEL";
  s.ContaCxa = "1010001";
  s.CodMoeda = "01";
  s.CodOper = "001";
  s.ValorParcela = 100;
  s.DescParcela = 5;
  s.NoParcelas = parcelas;
  s.CentroCusto = "0000010";
  return s;
}

TSerieDocumentosPagar saComEntradaCaixa(double entrada = 50)
{
  TSerieDocumentosPagar s = saSerie();
  s.Entrada = entrada;
  s.CodFormaPgto = "02";
  s.ContaCxaEntrada = "1010002";
  return s;
}

TSerieDocumentosPagar saComEntradaBanco(double entrada = 50)
{
  TSerieDocumentosPagar s = saSerie();
  s.Entrada = entrada;
  s.CodFormaPgto = "01";
  s.CodBanco = "0001";
  s.CodAgen = "00001";
  s.Conta = "12345";
  s.NumDocPgto = "778899";
  return s;
}

} // namespace

class SaSerie : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The later daily balances below are written by hand, not by movements.
    teste::saldosDeCaixaDados();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (INFCENTROCUSTO, USARDTMOV) VALUES ('S', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME COMERCIO LTDA')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, GERACTB, STNFNAODESTACA) "
           "VALUES ('001', '5', '3', '3', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, GERACTB, STNFNAODESTACA) "
           "VALUES ('002', '5', '1', '1', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, GERACTB, STNFNAODESTACA) "
           "VALUES ('003', '5', '3', '3', 'S', 'N')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', 'ZZ')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-01-01', 'S', 1000)",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-03-01', 'N', 900)",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-03-08', 'N', 700)",
           // Queued accounting of each instalment.
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '003', 'F', 2)",
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
           "VALUES ('01', '003', 'L1', 'TAB_MoviPag.ValorMov', 'FORN', 'DESP', '1')",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('DESP', '01', 'AC', 301)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'ALUGUEL')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnSerie"));
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  TNumerosSerie grava(const TSerieDocumentosPagar& s)
  {
    TGravaSerieDocumentosPagarBO bo(m_cn.get());
    return bo.FGravar(s);
  }
  std::unique_ptr<TConexaoBanco> m_cn;
};

TEST(SaVencimentos, DatasECodigosDasParcelas)
{
  struct Caso {
    int dia, mes, ano, n;
    QStringList datas;
  };
  const QList<Caso> casos = {
    {30, 1, 2024, 3, {"30/01/2024", "28/02/2024", "30/03/2024"}},
    {29, 2, 2024, 2, {"28/02/2024", "29/03/2024"}},
    {28, 2, 2023, 1, {"28/02/2023"}},
    {27, 2, 2023, 1, {"27/02/2023"}},
    {10, 11, 2023, 4, {"10/11/2023", "10/12/2023", "10/01/2024", "10/02/2024"}},
    {1, 12, 2024, 14, {"01/12/2024", "01/01/2025", "01/02/2025", "01/03/2025", "01/04/2025", "01/05/2025",
                       "01/06/2025", "01/07/2025", "01/08/2025", "01/09/2025", "01/10/2025", "01/11/2025",
                       "01/12/2025", "01/01/2026"}},
  };
  for (const Caso& c : casos) {
    QStringList r;
    for (const QDate& d : TGravaSerieDocumentosPagarBO::FVencimentos(c.dia, c.mes, c.ano, c.n))
      r << d.toString("dd/MM/yyyy");
    EXPECT_EQ(r, c.datas) << c.dia << "/" << c.mes << "/" << c.ano;
  }
  QStringList codigos;
  for (int i = 0; i <= 12; ++i) codigos << TGravaSerieDocumentosPagarBO::FCodigoParcela(" 123 ", i);
  EXPECT_EQ(codigos.first(), "123/000");
  EXPECT_EQ(codigos.at(1), "123/001");
  EXPECT_EQ(codigos.last(), "123/012");
  EXPECT_EQ(TGravaSerieDocumentosPagarBO::FCarimbo(QDate(2024, 3, 10)), "100320");
}

TEST_F(SaSerie, ParcelasComMovimentoCarimboELog)
{
  TGravaSerieDocumentosPagarBO bo(m_cn.get());
  QList<int> passos;
  bo.setProgresso([&](int p) { passos << p; });
  const TNumerosSerie n = bo.FGravar(saSerie());
  EXPECT_EQ(passos, (QList<int>{1, 2, 3}));
  ASSERT_EQ(n.Parcelas.size(), 3);
  EXPECT_TRUE(n.Entrada.isEmpty());
  EXPECT_FALSE(m_cn->emTransacao());
  EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, "
                   "JUROSMULTA, HISTORICO, CODMOEDA, CODOPER, NUMORD, ORDEM, CENTROCUSTO, CONTACXA FROM DOCUPAG "
                   "ORDER BY CODDOCTO"),
            (QStringList{"ALUG/001|1|2024-03-05|2024-04-10|100.00|5.00|0.00|0.00|ALUGUEL|01|001|" + n.Parcelas[0] +
                           "|1|0000010|1010001",
                         "ALUG/002|1|2024-03-05|2024-05-10|100.00|5.00|0.00|0.00|ALUGUEL|01|001|" + n.Parcelas[1] +
                           "|1|0000010|1010001",
                         "ALUG/003|1|2024-03-05|2024-06-10|100.00|5.00|0.00|0.00|ALUGUEL|01|001|" + n.Parcelas[2] +
                           "|1|0000010|1010001"}));
  EXPECT_EQ(linhas("SELECT CODDOCTO, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC, JUROSMULTA, USUARIO, "
                   "DATAHORA, NUMORD, ESTORNADO, CONTACXA FROM MOVIPAG ORDER BY CODDOCTO"),
            (QStringList{"ALUG/001|1|2024-03-05|2024-04-10|100.00|5.00|0.00|ADMIN|100320|" + n.Parcelas[0] + "|N|1010001",
                         "ALUG/002|1|2024-03-05|2024-05-10|100.00|5.00|0.00|ADMIN|100320|" + n.Parcelas[1] + "|N|1010001",
                         "ALUG/003|1|2024-03-05|2024-06-10|100.00|5.00|0.00|ADMIN|100320|" + n.Parcelas[2] +
                           "|N|1010001"}));
  EXPECT_EQ(linhas("SELECT NOMETAB, CHAVE, ACAO FROM MOVLOG ORDER BY NOMETAB, CHAVE"),
            (QStringList{"DOCUPAG|01DPALUG/001000007|Inclusão", "DOCUPAG|01DPALUG/002000007|Inclusão",
                         "DOCUPAG|01DPALUG/003000007|Inclusão",
                         "MOVIPAG|01DPALUG/001000007" + n.Parcelas[0] + "1|Inclusão",
                         "MOVIPAG|01DPALUG/002000007" + n.Parcelas[1] + "1|Inclusão",
                         "MOVIPAG|01DPALUG/003000007" + n.Parcelas[2] + "1|Inclusão"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);

  // Due dates as issue and movement dates; the movement date of the session when asked.
  TSerieDocumentosPagar s = saSerie(2);
  s.CodDocto = "LUZ";
  s.VencimentoComoEmissao = true;
  grava(s);
  EXPECT_EQ(linhas("SELECT D.DT_EMISSAO, M.DT_MOVIMENTO FROM DOCUPAG D JOIN MOVIPAG M ON M.CODDOCTO = D.CODDOCTO "
                   "WHERE D.CODDOCTO STARTING 'LUZ' ORDER BY D.CODDOCTO"),
            (QStringList{"2024-04-10|2024-04-10", "2024-05-10|2024-05-10"}));
  executar("UPDATE PARAPAG SET USARDTMOV = 'S'");
  s.CodDocto = "AGUA";
  s.VencimentoComoEmissao = false;
  grava(s);
  EXPECT_EQ(linhas("SELECT D.DT_EMISSAO, M.DT_MOVIMENTO FROM DOCUPAG D JOIN MOVIPAG M ON M.CODDOCTO = D.CODDOCTO "
                   "WHERE D.CODDOCTO STARTING 'AGUA' ORDER BY D.CODDOCTO"),
            (QStringList{"2024-03-05|2024-03-10", "2024-03-05|2024-03-10"}));
}

// The down payment by cash, by bank, and with an operation that never integrates.
TEST_F(SaSerie, EntradaPeloCaixaPeloBancoOuSemNenhum)
{
  const TNumerosSerie n = grava(saComEntradaCaixa());
  ASSERT_FALSE(n.Entrada.isEmpty());
  EXPECT_NE(n.Entrada, n.Liquidacao);
  EXPECT_EQ(linhas("SELECT SITUACAO, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, VALORPAGO, NUMORD FROM DOCUPAG "
                   "WHERE CODDOCTO = 'ALUG/000'"),
            QStringList{"2|2024-03-05|2024-03-05|50.00|50.00|" + n.Entrada});
  EXPECT_EQ(linhas("SELECT TIPOMOV, NUMORD, DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, CODFORMAPGTO, CODOPER, SIST_MANU, "
                   "CONTACXA, ESTORNADO, DATAHORA FROM MOVIPAG WHERE CODDOCTO = 'ALUG/000' ORDER BY TIPOMOV"),
            (QStringList{"1|" + n.Entrada + "|2024-03-05|2024-03-05|50.00|02|-|-|-|-|100320",
                         "4|" + n.Liquidacao + "|2024-03-05|2024-03-05|50.00|02|001|M|1010001|N|100320"}));
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV FROM MOVIMEN"),
            QStringList{"01|1010002|D|2024-03-05|ALUGUEL(Ref. Entrada)|" + n.Entrada + "|50.00"});
  // A new day from the balance before it; later days reduced, the initial one kept.
  EXPECT_EQ(linhas("SELECT DATASALDO, SALDO, SALDOINICIAL FROM SALDOST ORDER BY DATASALDO"),
            (QStringList{"2024-01-01|1000.00|S", "2024-03-01|900.00|N", "2024-03-05|850.00|N",
                         "2024-03-08|650.00|N"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIBAN"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 4);

  // On a day that has its balance row: that row and the later ones.
  TSerieDocumentosPagar outra = saComEntradaCaixa(20);
  outra.CodDocto = "OUTRA";
  outra.DtEmissao = QDate(2024, 3, 1);
  grava(outra);
  EXPECT_EQ(linhas("SELECT DATASALDO, SALDO FROM SALDOST ORDER BY DATASALDO"),
            (QStringList{"2024-01-01|1000.00", "2024-03-01|880.00", "2024-03-05|830.00", "2024-03-08|630.00"}));

  const TNumerosSerie b = grava([] {
    TSerieDocumentosPagar s = saComEntradaBanco();
    s.CodDocto = "BCO";
    return s;
  }());
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
                   "CONCILIADO, LANCAVULSO, CODMOEDA, HISTORICO, CENTROCUSTO, ROTINADEORIGEM, CODEMPRESAORIGEM FROM MOVIBAN"),
            QStringList{"ZZ|0001|00001|12345|2024-03-05|" + b.Entrada + "|001|778899|D|50.00|N|N|01|"
                        "Pagto. Ref. a Entrada do Doc. BCO ACME COMER|0000010|Entrada de Documentos Automática|01"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 2);
  EXPECT_EQ(linhas("SELECT CHAVE FROM MOVLOG WHERE NOMETAB = 'MOVIBAN'"),
            QStringList{"ZZ00010000112345" "05/03/2024" + b.Entrada});

  // Operation "002" integrates neither: the down payment is stored paid, nothing else moves.
  for (auto s : {saComEntradaCaixa(), saComEntradaBanco()}) {
    static int k = 0;
    s.CodDocto = QStringLiteral("SEM%1").arg(++k);
    s.CodOper = "002";
    grava(s);
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO IN ('SEM1/000', 'SEM2/000') AND SITUACAO = '2'"), 2);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 2);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIBAN"), 1);
}

TEST_F(SaSerie, EntradaPeloCaixaSemSaldoIniciadoNaoGravaNada)
{
  executar("DELETE FROM SALDOST");
  EXPECT_EQ(mensagemDe([&] { grava(saComEntradaCaixa()); }),
            "Saldo desta empresa não foi inicializado.\r\nEste movimento não será realizado.");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG"), 0);
  // By bank the balance is not needed.
  grava(saComEntradaBanco());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 4);
}

// A value formula the series cannot work out: its own wording, and the
// instalments are written without postings.
TEST_F(SaSerie, FormulaQueNaoSeCalculaAvisaComOTextoDaSerie)
{
  executar("UPDATE INTCONTABILI SET FORMULA = '1 +' WHERE CODOPER = '003' AND FORM = 'L1'");
  TSerieDocumentosPagar s = saSerie();
  s.CodOper = "003";
  grava(s);
  EXPECT_EQ(ultimaMensagem(),
            "Não irá realizar integração contábil para este documento.\r\nMotivo: Não conseguiu calcular o valor do "
            "lançamento contábil (A Fórmula \"1 +\" não pôde ser calculada devido ao seguinte Erro:\r\nUnexpected end "
            "of factor).\r\nFavor verificar a validade dessa fórmula no cadastro de tipo de operações.");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 3);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA"), 0);
}

TEST_F(SaSerie, RateioRepetidoEContabilidadePorParcela)
{
  TSerieDocumentosPagar s = saSerie();
  s.CentroCusto.clear();
  s.CodOper = "003";
  s.RateioCentros = {{"0000010", 60}, {"", 0}, {"0000020", 35}};
  const TNumerosSerie n = grava(s);
  EXPECT_EQ(linhas("SELECT NUMORD, CENTROCUSTO, DT_EMISSAO, DT_VENCIMENTO, VALOR, CODDOCTO, TIPODOCTO, TIPOSISTEMA, "
                   "TIPOAGENTE, CODIGOAGENTE FROM RATEIOCUSTO ORDER BY NUMORD, CENTROCUSTO"),
            (QStringList{n.Parcelas[0] + "|0000010|2024-03-05|2024-04-10|60.00|ALUG/001|DP|P|F|000007",
                         n.Parcelas[0] + "|0000020|2024-03-05|2024-04-10|35.00|ALUG/001|DP|P|F|000007",
                         n.Parcelas[1] + "|0000010|2024-03-05|2024-05-10|60.00|ALUG/002|DP|P|F|000007",
                         n.Parcelas[1] + "|0000020|2024-03-05|2024-05-10|35.00|ALUG/002|DP|P|F|000007",
                         n.Parcelas[2] + "|0000010|2024-03-05|2024-06-10|60.00|ALUG/003|DP|P|F|000007",
                         n.Parcelas[2] + "|0000020|2024-03-05|2024-06-10|35.00|ALUG/003|DP|P|F|000007"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CENTROCUSTO IS NULL"), 3);
  EXPECT_EQ(linhas("SELECT NUMORD, ORIGEMLANCAMENTO, VALORLANCAMENTO FROM CONTABILIZACAOFUTURA ORDER BY NUMORD"),
            (QStringList{n.Parcelas[0] + "|03|100.00", n.Parcelas[1] + "|03|100.00", n.Parcelas[2] + "|03|100.00"}));
}

// A failure of each statement or of the commit leaves the database as it
// was, under the operation "090" of each configuration of the series'
// integrations: a down payment of 50 offered from the cash book and from a
// bank account (the cash book takes it when both may), the cost-centre split
// on every instalment.
class SaFalhaEmCadaComando : public SaSerie, public ::testing::WithParamInterface<teste::TIntegracoes> {};

TEST_P(SaFalhaEmCadaComando, DeixaOBancoComoEstava)
{
  const teste::TIntegracoes& c = GetParam();
  teste::aplicaIntegracoes(conexao(), "090", "5", c, {2, "FORN", "DESP"});
  TSerieDocumentosPagar s = saComEntradaBanco();
  s.ContaCxaEntrada = "1010002";
  s.CentroCusto.clear();
  s.CodOper = "090";
  s.RateioCentros = {{"0000010", 95}};
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
    conexao(), kSaTabelas, [&] { TGravaSerieDocumentosPagarBO(m_cn.get()).FGravar(s); });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 4);
  EXPECT_EQ(c.caixa ? 1 : 0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(c.banco && !c.caixa ? 1 : 0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(c.contabil, contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA") > 0);
}

INSTANTIATE_TEST_SUITE_P(Integracoes, SaFalhaEmCadaComando,
                         ::testing::ValuesIn(teste::configuracoesIntegracoes(teste::kBanco | teste::kCaixa |
                                                                             teste::kContabil)),
                         teste::nomeIntegracoes);

// A code of the series already taken, by an earlier series or by a stray
// document with one of its codes, is looked for before anything is written
// and refused with the code that is taken: nothing remains. A document of
// another type with the same code is no clash.
TEST_F(SaSerie, CodigoJaUsadoDesfazASerieInteira)
{
  const auto documento = [](const char* tipo, const char* codigo) {
    return QString("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, "
                   "VALORDOCTO) VALUES ('01', '%1', '%2', '000007', '2', '2024-01-01', '2024-01-01', 0)")
      .arg(tipo, codigo);
  };
  struct TCaso {
    const char* nome;
    QString preparacao;
    QString taken;   // the code refused; empty: the series is written
  };
  const QList<TCaso> casos = {
    {"serie anterior", {}, "ALUG/001"},
    {"entrada de outra serie", documento("DP", "ALUG/000"), "ALUG/000"},
    {"terceira parcela avulsa", documento("DP", "ALUG/003"), "ALUG/003"},
    {"outro tipo de documento", documento("NF", "ALUG/002"), {}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* sql : {"DELETE FROM MOVIPAG", "DELETE FROM DOCUPAG", "DELETE FROM MOVIMEN", "DELETE FROM MOVLOG",
                            "UPDATE SALDOST SET SALDO = 900 WHERE DATASALDO = '2024-03-01'",
                            "UPDATE SALDOST SET SALDO = 700 WHERE DATASALDO = '2024-03-08'"})
      executar(sql);
    if (c.preparacao.isEmpty()) grava(saSerie(1));
    else executar(c.preparacao);
    const int antes = contagem("SELECT COUNT(*) FROM DOCUPAG");
    const QString erro = mensagemDe([&] { grava(saComEntradaCaixa()); });
    if (c.taken.isEmpty()) {
      EXPECT_EQ(erro, "(nenhum erro)");
      EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), antes + 4);
      continue;
    }
    EXPECT_EQ(erro, "O documento \"" + c.taken +
                      "\" já está cadastrado para o fornecedor.\rFavor inserir o \"Nº Documento\" diferente.");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), antes);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 0);
    EXPECT_EQ(linhas("SELECT SALDO FROM SALDOST ORDER BY DATASALDO"), (QStringList{"1000.00", "900.00", "700.00"}));
  }
}

// Another workstation writes a series with the same codes at the same
// moment: this one waits on its first payable, and once the other commits
// the clash is told with the code, nothing of this series is kept.
TEST_F(SaSerie, OutraEstacaoGravaOsMesmosCodigos)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->iniciarTransacao();
  TGravaSerieDocumentosPagarBO(outra.get()).FGravar(saSerie(2));
  ASSERT_TRUE(outra->emTransacao());
  std::atomic<bool> viuEspera{false};
  std::thread outroUsuario(
    [&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO DOCUPAG", outra.get(), viuEspera); });
  const QString erro = mensagemDe([&] { grava(saSerie(3)); });
  outroUsuario.join();
  outra->desconectar();
  EXPECT_TRUE(viuEspera) << "esta estação esperou pela parcela da outra";
  EXPECT_EQ(erro, "O documento \"ALUG/001\" já está cadastrado para o fornecedor.\rFavor inserir o \"Nº Documento\" "
                  "diferente.");
  EXPECT_EQ(linhas("SELECT CODDOCTO FROM DOCUPAG ORDER BY CODDOCTO"), (QStringList{"ALUG/001", "ALUG/002"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG"), 2);
  teste::verificaInvariantesFinanceiros(conexao());
}

// An immediate posting whose debit account is not found asks for it: once per
// instalment, or once for the whole series when the accounts are repeated.
TEST_F(SaSerie, ContaPerguntadaUmaVezQuandoRepetida)
{
  for (const char* sql : {
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, GERACTB, STNFNAODESTACA) "
         "VALUES ('004', '5', '3', '3', 'S', 'N')",
         "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '004', 'F', 1)",
         "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
         "VALUES ('01', '004', 'L1', 'TAB_DocuPag.ValorDocto', 'FORN', 'SEMCONTA', '1')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNECEDORES')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (401, '01', '3.1.09', 'ALUGUEIS')",
       })
    executar(QString::fromUtf8(sql));
  for (const bool repetir : {false, true}) {
    TSerieDocumentosPagar s = saSerie();
    s.CodOper = "004";
    s.CodDocto = repetir ? "REP" : "NAOREP";
    s.RepetirConta = repetir;
    int perguntas = 0;
    TGravaSerieDocumentosPagarBO bo(m_cn.get());
    bo.setPerguntaContaManual([&](const TPedidoContaManual&, TContaManualPagar& escolha) {
      ++perguntas;
      escolha.Debito = 401;
      return true;
    });
    bo.FGravar(s);
    EXPECT_TRUE(bo.contabilizou());
    EXPECT_EQ(perguntas, repetir ? 1 : 3);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM LANCCTB WHERE CONTAREDU = 401 AND NATUREZA = 'D' AND CODDOCTO STARTING '" +
                       s.CodDocto + "/'"),
              3);
  }
}
