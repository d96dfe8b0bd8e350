// Cross-settlement of a supplier's payables against its linked customer's
// receivables, and its reversal, on a real database: how each side is limited
// by the other's total (interest included on both sides), the rows written
// one by one, the reversal bringing every document back and the movements
// netting to zero, the refusals (interest above what is left, a newer
// liquidation, a document changed since the search), each statement failed
// in turn for both runs, and two attachments on the same documents.
#include "UApoioCadastros.h"
#include <QtTest/QTest>
#include "UCliqueUsuario.h"
#include "UCliqueGrade.h"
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
#include "core/controles/UComboLookup.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "payables/URegistroJanelasPayables.h"
#include "parties/pesquisas/UPesqFornece.h"
#include <QDialog>
#include <QHeaderView>
#include <QTest>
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
  // The link is dated by the day it was written, without a time of day.
  EXPECT_EQ((QStringList{QDate::currentDate().toString("yyyy-MM-dd") + "|0|0|0"}),
            linhas("SELECT DISTINCT CAST(DATAMOV AS DATE), EXTRACT(HOUR FROM DATAMOV), EXTRACT(MINUTE FROM DATAMOV), "
                   "CAST(EXTRACT(SECOND FROM DATAMOV) * 1000 AS INTEGER) FROM CRUZCONTA"));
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
    {"JurosNegativoNoPagar",
     [](CzCruzamento& t) { return t.cruzamento({czDoc("NF1", 100, -5)}, {czDoc("R1", 300, 0, "DR")}); },
     "Valor de juros/multa não pode ser negativo."},
    {"JurosNegativoNoReceber",
     [](CzCruzamento& t) { return t.cruzamento({czDoc("NF1", 100)}, {czDoc("R1", 300, -0.01, "DR")}); },
     "Valor de juros/multa não pode ser negativo."},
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
  // A receivable's reversal carries the principal taken back (305,00 settled
  // with 5,00 of interest: 300,00), its interest left empty.
  EXPECT_EQ((QStringList{"R1|0.00", "R2|0.00"}),
            linhas("SELECT CODDOCTO, SUM(CASE WHEN TIPOMOV = '08' THEN -VALORMOV ELSE VALORMOV - JUROSMULTA END) "
                   "FROM MOVIREC GROUP BY CODDOCTO"));
  EXPECT_EQ((QStringList{"R1|04|305.00|5.00|99|S", "R2|04|300.00|0.00|99|S", "R1|08|300.00|-|-|N",
                         "R2|08|300.00|-|-|N"}),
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
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("UPDATE DOCUPAG SET VALORPAGO"));
    a->confirmar();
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

class CzJanela : public CzCruzamento {
protected:
  void SetUp() override
  {
    CzCruzamento::SetUp();
    for (const char* sql : {
           "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'ALFA FILIAL')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, GERACTB, STNFNAODESTACA) VALUES ('005', "
           "'CRUZAMENTO', '5', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, GERACTB, STNFNAODESTACA) VALUES ('008', "
           "'BAIXA RECEBER', '8', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, STNFNAODESTACA) VALUES ('012', "
           "'INATIVA', '5', 'N', 'N', 'N')",
         })
      executar(QString::fromUtf8(sql));
    TExecutorModal::setExecutor([this](QDialog* d) {
      dialogos << d->metaObject()->className();
      if (qobject_cast<TFPesqFornece*>(d)) {
        VCodFornecPesq = escolhido;
        VNomeFornecPesq = escolhido.isEmpty() ? QString() : QStringLiteral("ACME COMERCIO DE MATERIAIS LTDA");
      } else if (auto* e = qobject_cast<TFEstornoEncConta*>(d)) {
        if (aoEstornar) aoEstornar(e);
      }
      return int(QDialog::Rejected);
    });
  }
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    CzCruzamento::TearDown();
  }

  TFCruzConta* abreJanela() { return abre<TFCruzConta>([] { return new TFCruzConta; }); }
  // The field takes the focus, gets the text and is left with Enter.
  void enter(QLineEdit* campo, const QString& texto)
  {
    campo->setFocus();
    campo->setText(texto);
    tecla(Qt::Key_Return);
  }
  QString nomeFoco() const { return foco() ? foco()->objectName() : QString(); }
  // The supplier's documents listed.
  TFCruzConta* buscaDocumentos()
  {
    auto* j = abreJanela();
    j->CodFornec->setText("7");
    teste::clica(j->BtProcessa);
    return j;
  }
  QStringList marcas(QTableWidget* g) const
  {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) r << (g->item(i, 0) ? g->item(i, 0)->text() : QString());
    return r;
  }

  QStringList dialogos;
  QString escolhido;
  std::function<void(TFEstornoEncConta*)> aoEstornar;
};

struct TCzCasoCampo {
  const char* nome;
  std::function<void(TFCruzConta*)> prepara;
  const char* campo;
  const char* texto;
  const char* mensagem;  // empty: accepted
  const char* foco;      // the control focused afterwards
  const char* resta;     // the field's text afterwards
};

class CzCampos : public CzJanela, public ::testing::WithParamInterface<TCzCasoCampo> {};

// Each filter field checked as it is left with Enter: the refusal with its
// message, the field cleared or kept and focused; an accepted field
// completed and left for the next control.
TEST_P(CzCampos, EnterVerificaOCampo)
{
  const TCzCasoCampo& c = GetParam();
  auto* j = abreJanela();
  if (c.prepara) c.prepara(j);
  novasMensagens();
  auto* campo = j->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
  ASSERT_NE(campo, nullptr);
  enter(campo, QString::fromUtf8(c.texto));
  EXPECT_EQ((QString::fromUtf8(c.mensagem).isEmpty() ? QStringList{} : QStringList{QString::fromUtf8(c.mensagem)}),
            novasMensagens());
  EXPECT_EQ(QString::fromLatin1(c.foco), nomeFoco());
  EXPECT_EQ(QString::fromUtf8(c.resta), campo->text());
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, CzCampos,
  ::testing::Values(
    TCzCasoCampo{"FilialInicialInexistente", {}, "CodEmpresa1", "9", "Filial não cadastrada.", "CodEmpresa1", ""},
    TCzCasoCampo{"FilialInicialCompletada", {}, "CodEmpresa1", "1", "", "MostraFilial1", "01"},
    TCzCasoCampo{"FilialInicialVaziaPrimeiraPorNome", {}, "CodEmpresa1", "", "", "MostraFilial1", "02"},
    TCzCasoCampo{"FilialFinalInexistente", {}, "CodEmpresa2", "77", "Filial não cadastrada.", "CodEmpresa2", ""},
    TCzCasoCampo{"FilialFinalMenorQueAInicial", [](TFCruzConta* j) { j->CodEmpresa1->setText("02"); }, "CodEmpresa2",
                 "1", "Código da empresa final não pode ser menor que o da inicial.", "CodEmpresa2", ""},
    TCzCasoCampo{"DataInicialInvalida", {}, "EmissaoIni", "32/13/2024", "Data inválida.", "EmissaoIni", "//"},
    TCzCasoCampo{"DataInicialVazia", {}, "EmissaoIni", "", "", "EmissaoFim", "01/01/1901"},
    TCzCasoCampo{"DataFinalInvalida", {}, "EmissaoFim", "30/02/2024", "Data inválida.", "EmissaoFim", "//"},
    TCzCasoCampo{"DataFinalVazia", {}, "EmissaoFim", "", "", "CodFornec", "31/12/2999"},
    TCzCasoCampo{"DataFinalAntesDaInicial", [](TFCruzConta* j) { j->EmissaoIni->setText("10/03/2024"); },
                 "EmissaoFim", "01/03/2024", "Data final não pode ser anterior à inicial.", "EmissaoFim", "//"},
    TCzCasoCampo{"FornecedorInexistente", {}, "CodFornec", "99", "Fornecedor não cadastrado.", "CodFornec", ""},
    TCzCasoCampo{"FornecedorCompletado", {}, "CodFornec", "7", "", "BtProcessa", "000007"},
    TCzCasoCampo{"FornecedorEmBrancoSemEscolha", {}, "CodFornec", "", "Fornecedor não pode ficar em branco.",
                 "CodFornec", ""}),
  [](const ::testing::TestParamInfo<TCzCasoCampo>& i) { return std::string(i.param.nome); });

// A date typed in part is completed with this month and year.
TEST_F(CzJanela, DataDigitadaEmParteECompletada)
{
  auto* j = abreJanela();
  j->EmissaoIni->setFocus();
  j->EmissaoIni->clear();
  j->EmissaoIni->setCursorPosition(0);
  digita("1503");
  tecla(Qt::Key_Return);
  EXPECT_EQ(QStringLiteral("15/03/") + QString::number(QDate::currentDate().year()), j->EmissaoIni->text());
  EXPECT_EQ("EmissaoFim", nomeFoco());
}

// The supplier code left after a Backspace (a click elsewhere) is checked as
// when left with Enter; left after another key it is not.
TEST_F(CzJanela, FornecedorDeixadoDepoisDeBackspaceEChecado)
{
  auto* j = abreJanela();
  const struct {
    const char* caso;
    int tecla;
    const char* nome;
  } casos[] = {{"Backspace", Qt::Key_Backspace, "ACME COMERCIO DE MATERIAIS LTDA"}, {"outra tecla", Qt::Key_Right, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    j->MostraFornec->clear();
    j->CodFornec->setFocus();
    j->CodFornec->setText("77");
    j->CodFornec->end(false);
    if (c.tecla != Qt::Key_Backspace) j->CodFornec->backspace();
    tecla(c.tecla);
    QTest::mouseClick(j->EmissaoFim, Qt::LeftButton);
    processa();
    EXPECT_EQ(j->MostraFornec->text(), QString::fromUtf8(c.nome));
  }
  EXPECT_TRUE(novasMensagens().isEmpty());
}

// An empty supplier code opens the search; the chosen supplier and its
// customer fill the fields. A supplier whose customer link points nowhere
// resets the window.
TEST_F(CzJanela, FornecedorPelaPesquisaESemClienteRelacionado)
{
  auto* j = abreJanela();
  escolhido = "000007";
  enter(j->CodFornec, "");
  EXPECT_EQ(QStringList{"TFPesqFornece"}, dialogos);
  EXPECT_EQ((QStringList{"000007", "ACME COMERCIO DE MATERIAIS LTDA", "00000042", "ACME COMO CLIENTE"}),
            (QStringList{j->CodFornec->text(), j->MostraFornec->text(), j->CodCliente->text(), j->MostraCliente->text()}));
  // Backspace on the emptied code opens it again.
  j->CodFornec->setFocus();
  j->CodFornec->clear();
  escolhido.clear();
  tecla(Qt::Key_Backspace);
  EXPECT_EQ((QStringList{"TFPesqFornece", "TFPesqFornece"}), dialogos);
  EXPECT_EQ(QStringList{"Fornecedor não pode ficar em branco."}, novasMensagens());

  executar("UPDATE FORNECE SET CODCLIENTE = '99999999'");
  j->CodEmpresa1->setText("01");
  enter(j->CodFornec, "7");
  EXPECT_EQ(QStringList{"Não e possível fazer um cruzamento de contas\rse o fornecedor nao tiver um cliente "
                        "relacionado."},
            novasMensagens());
  EXPECT_TRUE(j->CodFornec->text().isEmpty());
  EXPECT_TRUE(j->CodEmpresa1->text().isEmpty());
  EXPECT_EQ("CodEmpresa1", nomeFoco());
}

// The operation list holds the active payment and receivable operations the
// user may use; a code outside it is refused on "&Ok".
TEST_F(CzJanela, OperacoesDaListaSaoAsDoUsuario)
{
  casoBase();
  const auto textos = [](TComboLookup* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i) + "=" + c->itemData(i).toString();
    return r;
  };
  {
    auto* j = buscaDocumentos();
    EXPECT_EQ((QStringList{"BAIXA RECEBER=008", "CRUZAMENTO=005"}), textos(j->MostraOper));
    j->close();
    processa();
  }
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('005', 'ADMIN')");
  auto* j = buscaDocumentos();
  EXPECT_EQ(QStringList{"CRUZAMENTO=005"}, textos(j->MostraOper));
  teste::clica(j->ChkPagar);
  teste::clica(j->ChkReceber);
  j->Dt_Pagamento->setText("09/03/2024");
  novasMensagens();
  j->CodOper->setText("8");
  teste::clica(j->BtOk);
  EXPECT_EQ(QStringList{"Operação não cadastrada.\rVerifique o tipo de operação ou as permissões do usuário."},
            novasMensagens());
  EXPECT_TRUE(j->CodOper->text().isEmpty());
  teste::clica(j->BtOk);
  EXPECT_EQ(QStringList{"Tipo de operação não pode ficar em branco.\rVerifique o tipo de operação ou as permissões "
                        "do usuário."},
            novasMensagens());
  j->CodOper->setText("5");
  j->Dt_Pagamento->clear();
  teste::clica(j->BtOk);
  EXPECT_EQ(QStringList{"Preenchimento da data é obrigatório."}, novasMensagens());
  EXPECT_EQ("005", j->CodOper->text());
  EXPECT_EQ("CRUZAMENTO", j->MostraOper->currentText());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
  j->Dt_Pagamento->setText("09/03/2024");
  teste::clica(j->BtOk);
  EXPECT_EQ(QStringList{}, novasMensagens());
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
}

// The marking keys: Space or Enter marks a payable and opens its interest,
// Enter there keeps it and goes on; the last row goes on to the
// receivables, where Enter, Space and a double click mark and unmark.
TEST_F(CzJanela, TeclasDeMarcacao)
{
  casoBase();
  auto* j = buscaDocumentos();
  ASSERT_EQ(j->GridPagar, foco());
  EXPECT_EQ(0, j->GridPagar->currentRow());
  EXPECT_EQ(0, j->GridPagar->currentColumn());

  tecla(Qt::Key_Space, " ");
  EXPECT_EQ((QStringList{"*", "", ""}), marcas(j->GridPagar));
  ASSERT_NE(nullptr, foco());
  EXPECT_EQ("EditorGrade", foco()->objectName());
  EXPECT_EQ(7, j->GridPagar->currentColumn());
  digita("abc");
  tecla(Qt::Key_Return);
  EXPECT_EQ(QStringList{"abc não é um valor numérico válido."}, novasMensagens());
  EXPECT_EQ("", j->GridPagar->item(0, 7)->text());
  EXPECT_EQ(0, j->GridPagar->currentRow());
  EXPECT_EQ("0,00", j->TotalPagar->text());  // the refused cell stops the sum

  tecla(Qt::Key_Return);  // the emptied cell: accepted, next row
  EXPECT_EQ(1, j->GridPagar->currentRow());
  EXPECT_EQ(0, j->GridPagar->currentColumn());
  j->GridPagar->setCurrentCell(0, 7);
  tecla(Qt::Key_1, "1");  // typing starts editing the interest
  ASSERT_EQ("EditorGrade", foco()->objectName());
  digita("0");
  tecla(Qt::Key_Return);
  EXPECT_EQ("10,00", j->GridPagar->item(0, 7)->text());
  EXPECT_EQ("410,00", j->TotalPagar->text());
  EXPECT_EQ(1, j->GridPagar->currentRow());

  tecla(Qt::Key_Return);  // marks the second and opens its interest
  EXPECT_EQ((QStringList{"*", "*", ""}), marcas(j->GridPagar));
  tecla(Qt::Key_Return);
  EXPECT_EQ(2, j->GridPagar->currentRow());
  tecla(Qt::Key_Return);
  tecla(Qt::Key_Return);  // the last row goes on to the receivables
  EXPECT_EQ(j->GridReceber, foco());
  EXPECT_EQ("1.010,00", j->TotalPagar->text());
  j->GridPagar->setFocus();
  j->GridPagar->setCurrentCell(1, 0);
  tecla(Qt::Key_Space, " ");  // a marked row is unmarked
  EXPECT_EQ((QStringList{"*", "", "*"}), marcas(j->GridPagar));
  EXPECT_EQ("610,00", j->TotalPagar->text());

  j->GridReceber->setFocus();
  j->GridReceber->setCurrentCell(0, 0);
  tecla(Qt::Key_Return);
  EXPECT_EQ((QStringList{"*", ""}), marcas(j->GridReceber));
  tecla(Qt::Key_Space, " ");
  EXPECT_EQ((QStringList{"", ""}), marcas(j->GridReceber));
  teste::duploClique(j->GridReceber, 1, 3);
  EXPECT_EQ((QStringList{"", "*"}), marcas(j->GridReceber));
  EXPECT_EQ("300,00", j->TotalReceber->text());
  EXPECT_EQ("-310,00", j->Saldo->text());
  teste::clica(j->ChkReceber);
  EXPECT_EQ((QStringList{"*", "*"}), marcas(j->GridReceber));
  teste::clica(j->ChkReceber);
  EXPECT_EQ((QStringList{"", ""}), marcas(j->GridReceber));
  EXPECT_EQ("0,00", j->TotalReceber->text());
}

// A negative interest typed in a payable's cell is refused as the
// individual liquidation refuses it: the cell emptied, kept out of the total.
TEST_F(CzJanela, JurosNegativoNaCelulaRecusado)
{
  casoBase();
  auto* j = buscaDocumentos();
  ASSERT_EQ(j->GridPagar, foco());
  tecla(Qt::Key_Space, " ");
  ASSERT_EQ("EditorGrade", nomeFoco());
  novasMensagens();
  digita("-5");
  tecla(Qt::Key_Return);
  EXPECT_EQ(QStringList{"Valor de juros/multa não pode ser negativo."}, novasMensagens());
  EXPECT_EQ("", j->GridPagar->item(0, 7)->text());
  EXPECT_EQ("0,00", j->TotalPagar->text());
}

// "Marcar Todos" on a side without documents refuses; Esc cancels the
// selection and then closes the window.
TEST_F(CzJanela, MarcarTodosSemDocumentosEEsc)
{
  pagar("NF1", 100);
  QPointer<TFCruzConta> j = buscaDocumentos();
  ASSERT_EQ(1, j->GridReceber->rowCount());  // one blank row
  EXPECT_EQ("Filial|Tipo|Documento|Emissão|Vencimento|A Receber|Juros/Multa",
            (QStringList{j->GridReceber->horizontalHeaderItem(1)->text(), j->GridReceber->horizontalHeaderItem(2)->text(),
                         j->GridReceber->horizontalHeaderItem(3)->text(), j->GridReceber->horizontalHeaderItem(4)->text(),
                         j->GridReceber->horizontalHeaderItem(5)->text(), j->GridReceber->horizontalHeaderItem(6)->text(),
                         j->GridReceber->horizontalHeaderItem(7)->text()})
              .join('|'));
  // The widths given, widened where the title needs more in this font.
  const int larguras[] = {27, 34, 28, 76, 76, 68, 69, 72};
  for (int c = 0; c < 8; ++c)
    EXPECT_EQ(std::max(larguras[c], j->GridPagar->horizontalHeader()->sectionSizeHint(c)), j->GridPagar->columnWidth(c))
      << c;
  novasMensagens();
  teste::clica(j->ChkReceber);
  EXPECT_EQ(QStringList{"Não há documentos para serem marcados."}, novasMensagens());
  EXPECT_FALSE(j->ChkReceber->isChecked());
  j->GridReceber->setFocus();
  tecla(Qt::Key_Escape);
  EXPECT_TRUE(j->BtProcessa->isEnabled());
  EXPECT_FALSE(j->BtCancel->isEnabled());
  EXPECT_EQ("0,00", j->TotalPagar->text());
  EXPECT_EQ(1, j->GridPagar->rowCount());
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(j.isNull() || !j->isVisible());
}

// The window searches the supplier's payables and its customer's
// receivables, marks them all, posts with "&Ok" and resets.
TEST_F(CzJanela, BuscaMarcaTodosEGrava)
{
  casoBase();
  auto* j = buscaDocumentos();
  EXPECT_EQ("Cruzamento de Contas", j->windowTitle());
  EXPECT_EQ("000007", j->CodFornec->text());
  EXPECT_EQ("00000042", j->CodCliente->text());
  EXPECT_EQ("01", j->CodEmpresa1->text());
  EXPECT_EQ("02", j->CodEmpresa2->text());
  EXPECT_EQ("01/01/1901", j->EmissaoIni->text());
  EXPECT_EQ("31/12/2999", j->EmissaoFim->text());
  ASSERT_EQ(3, j->GridPagar->rowCount());
  ASSERT_EQ(2, j->GridReceber->rowCount());
  EXPECT_EQ("400,00", j->GridPagar->item(0, 6)->text());
  EXPECT_TRUE(j->BtOk->isEnabled());
  EXPECT_FALSE(j->btEstorna->isEnabled());
  teste::clica(j->ChkPagar);
  teste::clica(j->ChkReceber);
  EXPECT_EQ("1.000,00", j->TotalPagar->text());
  EXPECT_EQ("600,00", j->TotalReceber->text());
  EXPECT_EQ("-400,00", j->Saldo->text());
  for (const char* t : {"1.234,56", "1234,56", "1234.56"}) {
    j->GridPagar->item(0, 7)->setText(t);
    EXPECT_EQ("1.234,56", j->GridPagar->item(0, 7)->text());
  }
  j->GridPagar->item(0, 7)->setText("");
  j->CodOper->setText("5");
  j->Dt_Pagamento->setText("09/03/2024");
  teste::clica(j->BtOk);
  EXPECT_EQ(1, j->GridPagar->rowCount());
  EXPECT_TRUE(j->btEstorna->isEnabled());
  EXPECT_EQ((QStringList{"NF1|2|400.00", "NF2|3|200.00", "NF3|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
}

// The reversal window, opened by "&Estornar": its field checks, the codes
// found, the documents of the chosen code and the reversal.
TEST_F(CzJanela, EstornoPelaJanela)
{
  liquida(casoBase());
  auto* j = abreJanela();
  QStringList vistos;
  aoEstornar = [&](TFEstornoEncConta* e) {
    mostra(e);
    EXPECT_EQ("Estorno Cruzamento de Contas", e->windowTitle());
    novasMensagens();
    enter(e->CodEmpresa, "9");
    vistos << novasMensagens() << nomeFoco();
    enter(e->CodEmpresa, "");
    vistos << e->CodEmpresa->text() << nomeFoco();
    e->BtProcessa->click();
    vistos << novasMensagens() << nomeFoco();
    enter(e->CodFornec, "99");
    vistos << novasMensagens() << nomeFoco();
    escolhido = "000007";
    enter(e->CodFornec, "");
    vistos << e->CodFornec->text() << e->MostraCliente->text() << nomeFoco();
    enter(e->DataIni, "");
    enter(e->DataFim, "");
    vistos << e->DataIni->text() << e->DataFim->text();
    e->BtProcessa->click();
    // DATAMOV keeps the time each link was written: one code may take several lines.
    vistos << (e->GridCruzConta->rowCount() >= 1 ? "achado" : "nada") << QString::number(e->GridDocumentos->rowCount());
    vistos << e->GridDocumentos->item(0, TFEstornoEncConta::colSituacao)->text()
           << e->GridDocumentos->item(0, TFEstornoEncConta::colPagRec)->text()
           << e->GridDocumentos->item(0, TFEstornoEncConta::colOrigem)->text()
           << (e->GridDocumentos->isColumnHidden(TFEstornoEncConta::colPagRec) ? "oculta" : "visivel");
    EXPECT_FALSE(e->CodFornec->isEnabled());
    e->BtOk->click();
    vistos << novasMensagens() << QString::number(e->GridCruzConta->rowCount());
    EXPECT_TRUE(e->CodFornec->isEnabled());
  };
  teste::clica(j->btEstorna);
  EXPECT_EQ((QStringList{"Filial não cadastrada.", "CodEmpresa", "01", "MostraEmpresa",
                         "Fornecedor não pode ficar em branco.", "CodFornec", "Fornecedor não cadastrado.", "CodFornec",
                         "000007", "ACME COMO CLIENTE", "CodDocto", "01/01/1901", "31/12/2999", "achado", "4", "Liquidado",
                         "P", "O", "oculta", "Estorno realizado com sucesso.", "1"}),
            vistos);
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
  ASSERT_NE(nullptr, j->janelaEstorno());
  aoEstornar = {};
  teste::clica(j->btEstorna);  // the same window again
  EXPECT_EQ((QStringList{"TFEstornoEncConta", "TFPesqFornece", "TFEstornoEncConta"}), dialogos);
}

// Opened by its menu key and driven by the user through the filter state,
// a search, "&Cancelar", a posting and a search that finds nothing: the
// enabled controls after each step; the reversal window's own two states.
TEST_F(CzJanela, EstadosPeloUsuario)
{
  casoBase();
  PRegistraJanelasPayables();
  QPointer<TFCruzConta> j(
    abre<TFCruzConta>([] { return static_cast<TFCruzConta*>(TCatalogoJanelas::criar("FCruzConta", nullptr)); }));
  const auto estado = [&] {
    QString r;
    for (QWidget* w : std::initializer_list<QWidget*>{
           j->CodEmpresa1, j->MostraFilial1, j->CodEmpresa2, j->MostraFilial2, j->EmissaoIni, j->EmissaoFim,
           j->CodFornec, j->GridPagar, j->GridReceber, j->ChkPagar, j->ChkReceber, j->CodOper, j->MostraOper,
           j->Dt_Pagamento, j->BtProcessa, j->BtOk, j->BtCancel, j->btEstorna, j->BtSair})
      r += w->isEnabled() ? u'H' : u'D';
    return r;
  };
  //                       E1 L1 E2 L2 DI DF Fo GP GR MP MR Op LO Dt Bu Ok Ca Es Sa
  const QString filtro = "HHHHHHHDDDDDDDHDDHH";
  const QString selecao = "DDDDDDDHHHHHHHDHHDH";
  const struct {
    const char* caso;
    std::function<void()> acao;
    const QString& estado;
    const char* foco;
  } passos[] = {
    {"ao abrir", [] {}, filtro, "CodEmpresa1"},
    {"buscar", [&] { j->CodFornec->setText("7"); teste::clica(j->BtProcessa); }, selecao, "GridPagar"},
    {"cancelar", [&] { teste::clica(j->BtCancel); }, filtro, "CodEmpresa1"},
    {"buscar, marcar e gravar",
     [&] {
       j->CodFornec->setText("7");
       teste::clica(j->BtProcessa);
       teste::clica(j->ChkPagar);
       teste::clica(j->ChkReceber);
       j->CodOper->setText("5");
       j->Dt_Pagamento->setText("09/03/2024");
       teste::clica(j->BtOk);
     },
     filtro, "CodEmpresa1"},
    {"buscar sem documentos",
     [&] {
       j->EmissaoIni->setText("01/01/2030");
       j->CodFornec->setText("7");
       teste::clica(j->BtProcessa);
     },
     filtro, "CodEmpresa1"},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    novasMensagens();
    EXPECT_EQ(estado(), p.estado);
    EXPECT_EQ(nomeFoco(), QString::fromUtf8(p.foco));
    EXPECT_FALSE(j->ChkPagar->isChecked());
  }
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM CRUZCONTA"));

  // The reversal window: filter state, then the selection of a code found.
  QStringList estados;
  aoEstornar = [&](TFEstornoEncConta* e) {
    mostra(e);
    const auto estadoEstorno = [e] {
      QString r;
      for (QWidget* w : std::initializer_list<QWidget*>{e->CodEmpresa, e->MostraEmpresa, e->CodFornec, e->CodDocto,
                                                        e->DataIni, e->DataFim, e->BtProcessa, e->BtOk, e->BtSair})
        r += w->isEnabled() ? u'H' : u'D';
      return r;
    };
    estados << estadoEstorno();
    e->CodFornec->setText("7");
    teste::clica(e->BtProcessa);
    estados << estadoEstorno();
    teste::clica(e->BtOk);
    estados << estadoEstorno();
  };
  teste::clica(j->btEstorna);
  //                         Em LE Fo Do DI DF Bu Ok Sa
  EXPECT_EQ(estados, (QStringList{"HHHHHHHDH", "DDDDDDDHH", "HHHHHHHDH"}));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CRUZCONTA"));
}
