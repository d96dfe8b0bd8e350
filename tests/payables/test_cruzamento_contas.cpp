// Cross-settlement of a supplier's payables against its linked customer's
// receivables, and its reversal, on a real database: how each side is limited
// by the other's total (interest included on both sides), the rows written
// one by one, the reversal bringing every document back and the movements
// netting to zero, the refusals (interest above what is left, a newer
// liquidation, a document changed since the search), each statement failed
// in turn for both runs, and two attachments on the same documents.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/UCruzamentoContas.h"
#include "payables/liquidation/UFCruzConta.h"
#include "payables/liquidation/UEstornoLiquidacao.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

namespace {

const QStringList kCzTabelas = {"DOCUPAG", "MOVIPAG", "DOCUREC", "MOVIREC", "CRUZCONTA", "MOVLOG", "MVINTEG"};

TDocumentoCruzamento czDoc(const QString& codDocto, double valor, double juros = 0, const QString& tipo = "DP")
{
  TDocumentoCruzamento d;
  d.CodEmpresa = "01";
  d.TipoDocto = tipo;
  d.CodDocto = codDocto;
  d.Valor = valor;
  d.Juros = juros;
  return d;
}

} // namespace

class CzCruzamento : public PgTesteLiquidacao {
public:
  TCruzamentoContas cruzamento(const QList<TDocumentoCruzamento>& pag, const QList<TDocumentoCruzamento>& rec)
  {
    TCruzamentoContas c;
    c.CodFornec = "000007";
    c.CodCliente = "00000042";
    c.CodOper = "005";
    c.DtPagamento = QDate(2024, 3, 9);
    c.Pagar = pag;
    c.Receber = rec;
    return c;
  }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN, "
           "LIQCHGERACXUNICO) VALUES ('N', 'N', 'S', 'N', 'N', 'S')",
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (USARDTMOV) VALUES ('N')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000042', 'ACME COMO CLIENTE')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) VALUES ('000007', "
           "'ACME COMERCIO DE MATERIAIS LTDA', '11222333000181', '00000042')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('011', '6', '1', '1', '1', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    executar("ALTER TABLE PARAINT ADD EXPPAG VARCHAR(1), ADD EXPREC VARCHAR(1)");
    executar("UPDATE PARAINT SET EXPPAG = 'S', EXPREC = 'S'");
    IntegracaoAtiva = true;
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnCruzamento"));
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  void pagar(const QString& codDocto, double valor, const QDate& venc = QDate(2024, 3, 20))
  {
    TDocumentoEntradaPagar d = pgDocumentoManual(codDocto, "DP", valor);
    d.DtVencimento = venc;
    TGravaDocumentoPagarBO(cn()).FIncluir(d);
  }
  void receber(const QString& codDocto, double valor)
  {
    executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, "
             "VALORDOCTO, VALORPAGO, VALORDESC, VALORDEVOL, SITUACAO) VALUES ('01', 'DR', '" + codDocto +
             "', '00000042', '2024-02-01', '2024-03-01', " + QString::number(valor) + ", 0, 0, 0, '1')");
  }
  int liquida(const TCruzamentoContas& c, TConexaoBanco* con = nullptr)
  {
    return TCruzamentoContasBO(con ? con : cn()).FLiquidar(c);
  }
  // The reference case: 400, 400 and 200 due in that order against 300 and 300.
  TCruzamentoContas casoBase()
  {
    pagar("NF1", 400, QDate(2024, 3, 10));
    pagar("NF2", 400, QDate(2024, 3, 11));
    pagar("NF3", 200, QDate(2024, 3, 12));
    receber("R1", 300);
    receber("R2", 300);
    return cruzamento({czDoc("NF1", 400), czDoc("NF2", 400), czDoc("NF3", 200)},
                      {czDoc("R1", 300, 0, "DR"), czDoc("R2", 300, 0, "DR")});
  }
  // Interest on both sides: 400 + 10 and 400 against 300 + 5 and 300.
  TCruzamentoContas casoJuros()
  {
    pagar("NF1", 400, QDate(2024, 3, 10));
    pagar("NF2", 400, QDate(2024, 3, 11));
    receber("R1", 300);
    receber("R2", 300);
    return cruzamento({czDoc("NF1", 400, 10), czDoc("NF2", 400)}, {czDoc("R1", 300, 5, "DR"), czDoc("R2", 300, 0, "DR")});
  }
  QStringList movPagar()
  {
    return linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV, JUROSMULTA, CODFORMAPGTO, OBSERVACAO, ESTORNADO, DT_MOVIMENTO "
                  "FROM MOVIPAG WHERE TIPOMOV <> '1' ORDER BY NUMORD");
  }
  QStringList movReceber()
  {
    return linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV, JUROSMULTA, CODFORMAPGTO, ESTORNADO FROM MOVIREC ORDER BY NUMORD");
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------------ posting

TEST_F(CzCruzamento, QuatrocentosQuatrocentosDuzentosContraTrezentosTrezentos)
{
  const int codigo = liquida(casoBase());
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ((QStringList{"NF1|2|400.00|0.00", "NF2|3|200.00|0.00", "NF3|1|0.00|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO, JUROSMULTA FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"NF1|4|400.00|0.00|99|Cruzamento de Contas|N|2024-03-09",
                         "NF2|5|200.00|0.00|99|Cruzamento de Contas|N|2024-03-09"}),
            movPagar());
  EXPECT_EQ((QStringList{"R1|2|300.00", "R2|2|300.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"R1|04|300.00|0.00|99|N", "R2|04|300.00|0.00|99|N"}), movReceber());
  EXPECT_EQ((QStringList{"P|O|NF1|000007", "P|O|NF2|000007", "R|O|R1|00000042", "R|O|R2|00000042"}),
            linhas("SELECT PAGREC, ORIGEMDESTINO, CODDOCTO, CODAGENTE FROM CRUZCONTA WHERE CODCRUZCONTA = " +
                   QString::number(codigo) + " ORDER BY PAGREC, CODDOCTO"));
  // Each link names the movement written for its document.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA C WHERE NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE "
                        "M.NUMORD = C.NUMORD AND M.CODDOCTO = C.CODDOCTO) AND NOT EXISTS (SELECT 1 FROM MOVIREC R "
                        "WHERE R.NUMORD = C.NUMORD AND R.CODDOCTO = C.CODDOCTO)"));
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'CRUZCONTA'"));
  EXPECT_EQ((QStringList{"DOCUPAG|A|01;DP;NF1;000007;", "DOCUPAG|A|01;DP;NF2;000007;", "DOCUREC|A|01;00000042;DR;R1;",
                         "DOCUREC|A|01;00000042;DR;R2;"}),
            linhas("SELECT TABELA, ACAO, CHAVE FROM MVINTEG WHERE TABELA STARTING 'DOCU' AND ACAO = 'A' ORDER BY TABELA, CHAVE"));
}

// Each side's total counts its interest, so both sides settle the same
// amount; the payable keeps its interest in JUROSMULTA and VALORPAGO and is
// closed in every other window.
TEST_F(CzCruzamento, JurosDosDoisLadosContamNosTotaisEFechamOPagar)
{
  const TCruzamentoContas c = casoJuros();
  EXPECT_DOUBLE_EQ(810, TCruzamentoContasBO::FTotal(c.Pagar));
  EXPECT_DOUBLE_EQ(605, TCruzamentoContasBO::FTotal(c.Receber));
  liquida(c);
  EXPECT_EQ((QStringList{"NF1|2|410.00|10.00|0.00", "NF2|3|195.00|0.00|205.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO, JUROSMULTA, "
                   "VALORDOCTO - VALORDESC + JUROSMULTA - VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"R1|2|300.00", "R2|2|300.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"R1|04|305.00|5.00|99|N", "R2|04|300.00|0.00|99|N"}), movReceber());
  // What each side settled: 605 on both.
  EXPECT_EQ(QStringList{"605.00"}, linhas("SELECT SUM(VALORMOV) FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"));
  EXPECT_EQ(QStringList{"605.00"}, linhas("SELECT SUM(VALORMOV) FROM MOVIREC"));
}

// Refusals: nothing is written and the message names the side.
TEST_F(CzCruzamento, RecusasNaoGravamNada)
{
  struct TCaso {
    const char* nome;
    std::function<TCruzamentoContas(CzCruzamento&)> montar;
    QString mensagem;
  };
  pagar("NF1", 100);
  receber("R1", 300);
  const QList<TCaso> casos = {
    {"JurosDoReceberAcimaDoQueResta",
     [](CzCruzamento& t) { return t.cruzamento({czDoc("NF1", 100)}, {czDoc("R1", 300, 150, "DR")}); },
     "Erro liquidando Contas a Receber:\rO valor a liquidar não pode ser inferior ao valor dos júros."},
    {"JurosDoPagarAcimaDoQueResta",
     [](CzCruzamento& t) { return t.cruzamento({czDoc("NF1", 100, 400)}, {czDoc("R1", 300, 0, "DR")}); },
     "Erro liquidando Contas a Pagar:\rO valor a liquidar não pode ser inferior ao valor dos júros."},
    {"DocumentoInexistente",
     [](CzCruzamento& t) { return t.cruzamento({czDoc("NF9", 100)}, {czDoc("R1", 300, 0, "DR")}); },
     "Erro liquidando Contas a Pagar:\rDocumento 01 DP NF9 não foi localizado!"},
    {"ValorEmAbertoDiferenteDoMostrado",
     [](CzCruzamento& t) { return t.cruzamento({czDoc("NF1", 100)}, {czDoc("R1", 250, 0, "DR")}); },
     "Erro liquidando Contas a Receber:\rO documento 01 DR R1 foi alterado por outro usuário depois da pesquisa.\r"
     "Pesquise os documentos novamente."},
    {"SemReceber", [](CzCruzamento& t) { return t.cruzamento({czDoc("NF1", 100)}, {}); },
     "Selecione uma contas a receber."},
  };
  const teste::TFotografia antes = teste::fotografa(conexao(), kCzTabelas);
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(caso.mensagem, mensagemDe([&] { liquida(caso.montar(*this)); }));
    EXPECT_FALSE(cn()->emTransacao());
    EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCzTabelas)));
  }
}

// ---------------------------------------------------------------- reversal

// Settled with interest on both sides and reversed: every column of every
// document as before, the movements netting to zero, no link left.
TEST_F(CzCruzamento, EstornoDevolveCadaDocumentoComoEra)
{
  const TCruzamentoContas c = casoJuros();
  const QStringList docsAntes = {"DOCUPAG", "DOCUREC"};
  const teste::TFotografia antes = teste::fotografa(conexao(), docsAntes);
  const int codigo = liquida(c);
  EXPECT_EQ(QString(), TCruzamentoContasBO::FVerificaOutrasLiquidacoes(conexao(), codigo));
  TCruzamentoContasBO(cn()).FEstornar(codigo);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), docsAntes)));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
  EXPECT_EQ((QStringList{"NF1|0.00|0.00", "NF2|0.00|0.00"}),
            linhas("SELECT CODDOCTO, SUM(CASE WHEN TIPOMOV = '8' THEN -VALORMOV ELSE VALORMOV END), "
                   "SUM(CASE WHEN TIPOMOV = '8' THEN -JUROSMULTA ELSE JUROSMULTA END) FROM MOVIPAG "
                   "WHERE TIPOMOV <> '1' GROUP BY CODDOCTO"));
  EXPECT_EQ((QStringList{"R1|0.00|0.00", "R2|0.00|0.00"}),
            linhas("SELECT CODDOCTO, SUM(CASE WHEN TIPOMOV = '08' THEN -VALORMOV ELSE VALORMOV END), "
                   "SUM(CASE WHEN TIPOMOV = '08' THEN -JUROSMULTA ELSE JUROSMULTA END) FROM MOVIREC GROUP BY CODDOCTO"));
  EXPECT_EQ((QStringList{"R1|04|305.00|5.00|99|S", "R2|04|300.00|0.00|99|S", "R1|08|305.00|5.00|-|N",
                         "R2|08|300.00|0.00|-|N"}),
            movReceber());
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MVINTEG WHERE TABELA = 'MOVIPAG' AND CHAVE CONTAINING ';8;'"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MVINTEG WHERE TABELA = 'MOVIREC' AND CHAVE CONTAINING ';08;'"));
}

// The individual reversal refuses a cross-settled movement; a newer
// liquidation of the payable refuses the cross-settlement's reversal until it
// is reversed itself.
TEST_F(CzCruzamento, LiquidacaoPosteriorImpedeOEstorno)
{
  const int codigo = liquida(casoBase());
  const QString numCruz = valor("SELECT NUMORD FROM MOVIPAG WHERE CODDOCTO = 'NF2' AND TIPOMOV = '5'").toString();
  TEstornoLiquidacao ei;
  ei.CodEmpresa = "01";
  ei.TipoDocto = "DP";
  ei.CodDocto = "NF2";
  ei.CodFornec = "000007";
  ei.NumOrd = numCruz;
  ei.TipoMov = "5";
  ei.SituacaoVista = "3";
  EXPECT_TRUE(TEstornoLiquidacaoBO::FVerificaCruzamento(conexao(), ei).startsWith("Foi feito um cruzamento de contas"));

  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000007";
  l.TipoDocto = "DP";
  l.CodDocto = "NF2";
  l.SituacaoVista = "3";
  l.ValorPagoVisto = 200;
  l.CodOper = "011";
  l.DtPagamento = QDate(2024, 3, 10);
  l.ValorPago = 50;
  l.CodFormaPgto = "02";
  const QString numNova = TLiquidacaoIndividualBO(cn()).FLiquidar(l);

  const QString recusa = "Não é possivel estornar o cruzamento de contas porque existem outras liquidações para o "
                         "documento a pagar.";
  EXPECT_EQ(recusa, TCruzamentoContasBO::FVerificaOutrasLiquidacoes(conexao(), codigo));
  const teste::TFotografia antes = teste::fotografa(conexao(), kCzTabelas);
  EXPECT_EQ(recusa, mensagemDe([&] { TCruzamentoContasBO(cn()).FEstornar(codigo); }));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCzTabelas)));

  ei.NumOrd = numNova;
  ei.TipoMov = "5";
  ei.SituacaoVista = "3";
  TEstornoLiquidacaoBO(cn()).FEstornar(ei);
  TCruzamentoContasBO(cn()).FEstornar(codigo);
  EXPECT_EQ((QStringList{"NF1|1|0.00", "NF2|1|0.00", "NF3|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"R1|1|0.00", "R2|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
}

// A side whose movement was already reversed elsewhere is not taken back
// twice; the rest of the code is reversed.
TEST_F(CzCruzamento, MovimentoJaEstornadoNaoEDevolvidoDeNovo)
{
  const int codigo = liquida(casoBase());
  // As another reversal would have left NF1: movement reversed, payable open.
  const QString n1 = valor("SELECT NUMORD FROM MOVIPAG WHERE CODDOCTO = 'NF1' AND TIPOMOV = '4'").toString();
  executar("UPDATE MOVIPAG SET ESTORNADO = 'S' WHERE NUMORD = '" + n1 + "'");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, JUROSMULTA, "
           "ESTORNADO) VALUES ('01', 'DP', 'NF1', '000007', '999999999999', '8', 400, 0, 'N')");
  executar("UPDATE DOCUPAG SET VALORPAGO = 0, SITUACAO = '1' WHERE CODDOCTO = 'NF1'");
  TCruzamentoContasBO(cn()).FEstornar(codigo);
  EXPECT_EQ((QStringList{"NF1|1|0.00", "NF2|1|0.00", "NF3|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE CODDOCTO = 'NF1' AND TIPOMOV = '8'"));
  EXPECT_EQ((QStringList{"R1|1|0.00", "R2|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
}

// A document generated by a cross-settlement is removed while open; one no
// longer open refuses the whole reversal.
TEST_F(CzCruzamento, DocumentoGeradoSoSaiEmAberto)
{
  const int codigo = liquida(casoBase());
  receber("G1", 50);
  executar("INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODAGENTE, "
           "NUMORD) VALUES (" + QString::number(codigo) + ", 'R', 'D', '01', 'DR', 'G1', '00000042', '0')");
  executar("UPDATE DOCUREC SET SITUACAO = '3' WHERE CODDOCTO = 'G1'");
  const teste::TFotografia antes = teste::fotografa(conexao(), kCzTabelas);
  EXPECT_EQ("Não é possível estornar o cruzamento de contas \rDocumento gerado no cruzamento não está mais em aberto ",
            mensagemDe([&] { TCruzamentoContasBO(cn()).FEstornar(codigo); }));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCzTabelas)));
  executar("UPDATE DOCUREC SET SITUACAO = '1' WHERE CODDOCTO = 'G1'");
  TCruzamentoContasBO(cn()).FEstornar(codigo);
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUREC WHERE CODDOCTO = 'G1'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
}

// ----------------------------------------------------------- atomicity

TEST_F(CzCruzamento, FalhaEmCadaComandoDaLiquidacaoEDoEstorno)
{
  const TCruzamentoContas c = casoJuros();
  int codigo = 0;
  teste::verificaFalhaEmCadaComando(conexao(), kCzTabelas, [&] { codigo = liquida(c); });
  EXPECT_FALSE(cn()->emTransacao());
  ASSERT_EQ(4, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
  teste::verificaFalhaEmCadaComando(conexao(), kCzTabelas, [&] { TCruzamentoContasBO(cn()).FEstornar(codigo); });
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
}

// ---------------------------------------------------------- concurrency

// One attachment paid the payable after the other searched: the settlement
// from the old view is refused naming the document and writes nothing.
TEST_F(CzCruzamento, PagamentoDeOutraEstacaoDepoisDaPesquisaRecusa)
{
  const TCruzamentoContas c = casoBase();
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutra"));
  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000007";
  l.TipoDocto = "DP";
  l.CodDocto = "NF2";
  l.SituacaoVista = "1";
  l.CodOper = "011";
  l.DtPagamento = QDate(2024, 3, 10);
  l.ValorPago = 50;
  l.CodFormaPgto = "02";
  TLiquidacaoIndividualBO(outra.get()).FLiquidar(l);
  const teste::TFotografia antes = teste::fotografa(conexao(), kCzTabelas);
  EXPECT_EQ("Erro liquidando Contas a Pagar:\rO documento 01 DP NF2 foi alterado por outro usuário depois da "
            "pesquisa.\rPesquise os documentos novamente.",
            mensagemDe([&] { liquida(c); }));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCzTabelas)));
}

// The same race on the embedded engine and through the server.
using CzCruzamentoNosDoisModos = TNosDoisModos<CzCruzamento>;
ORV_NOS_DOIS_MODOS(CzCruzamentoNosDoisModos);

// Two attachments settle the same documents at once: the second waits on the
// first's rows, runs again once it commits and is refused; one run is kept.
TEST_P(CzCruzamentoNosDoisModos, DuasConexoesCruzandoOsMesmosDocumentosSoUmaGrava)
{
  const TCruzamentoContas c = casoBase();
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPrimeiro"));
  a->iniciarTransacao();
  const int codA = liquida(c, a.get()); // the caller's transaction: not committed
  EXPECT_TRUE(a->emTransacao());

  std::atomic<bool> viuEspera{false};
  std::thread outroUsuario([&] {
    std::unique_ptr<TConexaoBanco> monitor(pgNovaConexao(caminhoBanco(), "CnMonitor"));
    for (int i = 0; i < 400 && !viuEspera; ++i) {
      TConsulta q(monitor.get());
      q.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
               "AND MON$SQL_TEXT CONTAINING 'UPDATE DOCUPAG SET VALORPAGO'");
      q.Open();
      viuEspera = q.Fields(0).AsInteger() > 0;
      if (!viuEspera) QThread::msleep(25);
    }
    QThread::msleep(100);
    a->confirmar();
    monitor->desconectar();
  });
  TCruzamentoContasBO boB(cn());
  boB.setEspera([] {});
  const QString msg = mensagemDe([&] { boB.FLiquidar(c); });
  outroUsuario.join();
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ("Erro liquidando Contas a Pagar:\rO documento 01 DP NF1 foi alterado por outro usuário depois da "
            "pesquisa.\rPesquise os documentos novamente.",
            msg);
  EXPECT_EQ(2, boB.tentativas());
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QStringList{QString::number(codA)}, linhas("SELECT DISTINCT CODCRUZCONTA FROM CRUZCONTA"));
  EXPECT_EQ((QStringList{"NF1|2|400.00", "NF2|3|200.00", "NF3|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
}

// ----------------------------------------------------------------- window

// The window searches the supplier's payables and its customer's
// receivables, marks them all, posts with "&Ok" and resets.
TEST_F(CzCruzamento, JanelaBuscaMarcaTodosEGrava)
{
  casoBase();
  executar("INSERT INTO CDOPERC (CODOPER, TPOPERACAO, GERACTB, STNFNAODESTACA) VALUES ('005', '5', 'N', 'N')");
  auto* j = abre<TFCruzConta>([] { return new TFCruzConta; });
  EXPECT_EQ("Cruzamento de Contas", j->windowTitle());
  j->CodFornec->setText("7");
  j->BtProcessa->click();
  EXPECT_EQ("000007", j->CodFornec->text());
  EXPECT_EQ("00000042", j->CodCliente->text());
  ASSERT_EQ(3, j->GridPagar->rowCount());
  ASSERT_EQ(2, j->GridReceber->rowCount());
  EXPECT_EQ("400,00", j->GridPagar->item(0, 6)->text());
  EXPECT_TRUE(j->BtOk->isEnabled());
  EXPECT_FALSE(j->btEstorna->isEnabled());
  j->ChkPagar->click();
  j->ChkReceber->click();
  EXPECT_EQ("1.000,00", j->TotalPagar->text());
  EXPECT_EQ("600,00", j->TotalReceber->text());
  EXPECT_EQ("-400,00", j->Saldo->text());
  j->GridPagar->item(0, 7)->setText("abc");
  EXPECT_EQ("abc não é um valor numérico válido.", ultimaMensagem());
  j->GridPagar->item(0, 7)->setText("1.234,56");
  EXPECT_EQ("1.234,56", j->GridPagar->item(0, 7)->text());
  j->GridPagar->item(0, 7)->setText("");
  j->CodOper->setText("5");
  j->Dt_Pagamento->setText("09/03/2024");
  j->BtOk->click();
  EXPECT_EQ(0, j->GridPagar->rowCount());
  EXPECT_TRUE(j->btEstorna->isEnabled());
  EXPECT_EQ((QStringList{"NF1|2|400.00", "NF2|3|200.00", "NF3|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
}

// A supplier without a linked customer cannot be searched.
TEST_F(CzCruzamento, JanelaRecusaFornecedorSemCliente)
{
  executar("UPDATE FORNECE SET CODCLIENTE = NULL");
  auto* j = abre<TFCruzConta>([] { return new TFCruzConta; });
  j->CodFornec->setText("000007");
  j->BtProcessa->click();
  EXPECT_EQ("Não e possível fazer um cruzamento de contas\rse o fornecedor nao tiver um cliente relacionado.",
            ultimaMensagem().replace("\n", "\r"));
  EXPECT_TRUE(j->CodFornec->text().isEmpty());
}

// The reversal window finds the code, shows its documents and reverses it.
TEST_F(CzCruzamento, JanelaDeEstornoEncontraEEstorna)
{
  liquida(casoBase());
  auto* j = abre<TFEstornoEncConta>([] { return new TFEstornoEncConta; });
  EXPECT_EQ("Estorno Cruzamento de Contas", j->windowTitle());
  j->CodFornec->setText("7");
  j->BtProcessa->click();
  // DATAMOV keeps the time each link was written: one code may take several lines.
  ASSERT_LE(1, j->GridCruzConta->rowCount());
  const int ultima = j->GridCruzConta->rowCount() - 1;
  EXPECT_EQ(j->GridCruzConta->item(0, 0)->text(), j->GridCruzConta->item(ultima, 0)->text());
  EXPECT_EQ(4, j->GridDocumentos->rowCount());
  EXPECT_EQ("Liquidado", j->GridDocumentos->item(0, 5)->text());
  j->BtOk->click();
  EXPECT_EQ("Estorno realizado com sucesso.", ultimaMensagem());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
  EXPECT_FALSE(j->BtOk->isEnabled());
}
