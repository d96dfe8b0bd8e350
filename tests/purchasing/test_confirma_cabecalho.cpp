// The save of a confirmed entry header in one transaction: the header row,
// the payables from a term and from loose instalments, the cash movement of a
// cash entry, the FOB freight payable, the expense shares, the alteration that
// keeps or regenerates the payables, a failure at each statement, and two
// workstations at once.
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "UEntradaMateriaisTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "purchasing/entry/UPagarEntMat.h"
#include "purchasing/entry/UValidaDadosCTe.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace entmat;

namespace {

// Fixture for the tests that save an entry header: one TDadosConfirmacaoCab, built anew for each
// test, is edited with poe and parcela, saved with grava and read back as text rows from the
// database. SetUp leaves it as an inclusion of 1000.00 for supplier 000012 on term 090. After a
// first save, passaParaAlteracao turns the same data into an alteration, so further edits count as
// changes against what was loaded. Saves go through db() and the checks read through conexao(),
// which also lets two tests play a second workstation.
class ConfirmaCabecalho : public TesteEntradaMateriais {
protected:
  void SetUp() override
  {
    // The base set-up has to come first, as the rows and the defaults below are laid over it.
    TesteEntradaMateriais::SetUp();
    // The three operations differ in GERAPAGAR and INTCXA, which decide whether a save writes
    // payables, cash or neither. The parameter tables are emptied before their insert so that each
    // holds one known row, and TIPODOC uses update or insert because its NF row may already be
    // there. Account 9990001 is the one the header receives when ContaCxa is blank.
    const char* linhas[] = {
      "insert into TRANSPT (CODTRANSPT, NOME) values ('0008', 'SEM FORNECEDOR')",
      // Purchase generating payables; cash purchases with IntCxa 2 and 3.
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, GERALIVROS, GERAPAGAR, ATUALEST, INTCXA) values ('001', 'COMPRA', 'S', '1', 'S', 'S', '0')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, GERALIVROS, GERAPAGAR, ATUALEST, INTCXA) values ('005', 'A VISTA', 'S', '1', 'N', 'N', '2')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, GERALIVROS, GERAPAGAR, ATUALEST, INTCXA) values ('006', 'PERGUNTA', 'S', '1', 'N', 'N', '3')",
      "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO, PRAZO1, PRAZO2, PRAZO3) values ('090', '30/60/90', 'N', 30, 60, 90)",
      "update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA') matching (TIPODOCTO)",
      "insert into SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) values ('01', '2026-01-01', 'S', 0)",
      "delete from PARACAD",
      "insert into PARACAD (USARLOG) values ('S')",
      "delete from PARAMAT",
      "insert into PARAMAT (CONTACXARAT) values ('9990001')",
      "delete from PARAFAT",
      "insert into PARAFAT (TIPODOCPAGARFRETE) values ('FR')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    dados.filial = QStringLiteral("01");
    dados.usuario = QStringLiteral("ADMIN");
    dados.sistema = QStringLiteral("MAT");
    // A fixed moment keeps the stored rows independent of the day the tests run.
    dados.dataHora = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
    dados.opcao = QStringLiteral("I");
    // Dates are typed as day/month/year text, as on the screen. Emission and entry differ on
    // purpose: the due dates of a term count from 01/12, so a calculation from 05/12 would show in
    // the expected rows.
    poe({{"CodFornec", "000012"}, {"MostraFornec", "BETA INSUMOS"}, {"NumeroNf", "000000555"}, {"Serie", "1"},
         {"ModeloNF", "55"}, {"CodOper", "001"}, {"CCFOP", "1102"}, {"CodPrazo", "090"}, {"ContaCxa", "1010001"},
         {"Dt_Emissao", "01/12/2026"}, {"Dt_Entrada", "05/12/2026"}, {"TotalNf", "1000"}, {"CifFob", "C"},
         {"Observacao", "COMPRA DE INSUMOS"}});
  }

  // Sets the named fields and leaves the others as they were, so values from an earlier call in
  // the same test stay in force until they are overwritten.
  void poe(std::initializer_list<std::pair<const char*, const char*>> campos)
  {
    for (const auto& [n, t] : campos) dados.valores.setTexto(QString::fromLatin1(n), QString::fromUtf8(t));
  }
  // Fills one row of the instalment grid. n counts from 1 and is stored at index n - 1, so 0 is
  // not a valid row; rows that are never filled stay as they are, which lets a test leave gaps.
  void parcela(int n, const char* venc, double valor, const char* tipo = "NF")
  {
    dados.parcelas.Venc[size_t(n - 1)] = QString::fromLatin1(venc);
    dados.parcelas.Vlr[size_t(n - 1)] = valor;
    dados.parcelas.TipoDocto[size_t(n - 1)] = QString::fromLatin1(tipo);
  }
  // The save as the window runs it; the error's text, empty on success.
  QString grava()
  {
    // Each call builds a new TConfirmaCabEntMat over the current dados. An EErro becomes its text,
    // so a refusal can be compared like any value; any other exception goes through and fails the
    // test. The result of Gravar is dropped here, so a test that needs it calls Gravar itself.
    try {
      TConfirmaCabEntMat(db(), dados).Gravar();
      return {};
    } catch (const EErro& e) {
      return e.mensagem();
    }
  }
  // The entry now saved becomes the one altered, as the display loads it.
  void passaParaAlteracao()
  {
    // Must run after a successful save and before the test's next edits: the loaded term, cost
    // centre, total and instalments are copied from dados and the database at this point, and a
    // field changed earlier would pass as already loaded.
    dados.opcao = QStringLiteral("A");
    dados.prazoCarregado = dados.valores.texto(QStringLiteral("CodPrazo"));
    dados.centroCustoCarregado = dados.valores.texto(QStringLiteral("CodCentroCusto"));
    dados.totalCarregado = dados.valores.numero(QStringLiteral("TotalNf"));
    // The key is written out, so this suits entries numbered 000000555. Both instalment sets start
    // equal, which is the unchanged state that later edits depart from.
    dados.parcelasAnterior = FParcelasGravadas(conexao(), "01", "000012", "000000555");
    dados.parcelas = dados.parcelasAnterior;
    dados.rateio.reset();
  }
  // One text line per payable, columns parted by a bar, in a fixed order so that whole lists can
  // be compared.
  QStringList pagar()
  {
    return teste::linhasLegiveis(conexao(), "SELECT CODFORNEC, TIPODOCTO, CODDOCTO, DT_VENCIMENTO, VALORDOCTO, "
                                            "SITUACAO FROM DOCUPAG ORDER BY CODFORNEC, CODDOCTO");
  }
  // Looks the entry up by its number alone, which is enough while a test holds a single header
  // with that number.
  QString numOrd() { return valor("SELECT NUMORD FROM NFENTRCMAT WHERE NUMERONF = '000000555'").toString(); }
  // Gathers the violations into one message, so that a failing test shows them together and not
  // just the first.
  void confereInvariantes()
  {
    QStringList v;
    for (const teste::TViolacao& x : teste::violacoesFinanceiras(conexao())) v << x.texto();
    EXPECT_TRUE(v.isEmpty()) << v.join('\n').toStdString();
  }
  // The tables handed to verificaFalhaEmCadaComando. A table that the save starts writing to
  // belongs here as well, or that check will not cover it.
  static const QStringList& tabelas()
  {
    static const QStringList t = {"NFENTRCMAT", "NFENTRCCOMPL", "RATNFEMAT", "MOVLOG",  "MVINTEG",
                                  "DOCUPAG",    "MOVIPAG",      "MOVIMEN",   "NFENTRIMAT"};
    return t;
  }

  // The one input of every save. It keeps its values between calls to grava within a test,
  // including the answers in gerarCaixa and gerarFrete.
  TDadosConfirmacaoCab dados;
};

// Checks the two rules for instalments directly, without a save: how far their sum may stray from
// the total, and which differences cause the payables to be generated again.
TEST_F(ConfirmaCabecalho, SomaEMudancaDasParcelas)
{
  entmat::TParcelasEntMat p;
  // The sum is 999.99. Against 1000.01 the gap is 0.02 and passes, against 1000.02 it is 0.03 and
  // is refused, and 999.97 shows that the same 0.02 is allowed on the other side. With term 030
  // the sum is not compared at all, so a total of 5 passes.
  p.Vlr[0] = 500;
  p.Vlr[1] = 499.99;
  EXPECT_TRUE(FValidaSomaParcelas("", 1000, p));
  EXPECT_TRUE(FValidaSomaParcelas("", 1000.01, p));
  EXPECT_FALSE(FValidaSomaParcelas("", 1000.02, p));
  EXPECT_TRUE(FValidaSomaParcelas("", 999.97, p));
  EXPECT_TRUE(FValidaSomaParcelas("030", 5, p));

  TDadosPagarEntMat d;
  // The total equals the sum of the instalments, so the comparison of total and sum stays quiet
  // and each case below shows the effect of its own change.
  d.totalNf = 999.99;
  d.parcelas = p;
  d.parcelasAnterior = p;
  EXPECT_FALSE(FMudouDadosPagar(d));
  struct Caso {
    const char* nome;
    // Applied to a fresh copy of the unchanged data, so the cases cannot influence each other.
    std::function<void(TDadosPagarEntMat&)> muda;
    bool mudou;
  };
  // With the same term loaded and chosen, an edited instalment value is ignored, as the term rules
  // the payables. Without a term, 0.005 is within tolerance and 0.02 is not. A blank date mask
  // differs from an empty date because the texts are compared, and a total of 1000.04 lies 0.05
  // above the sum.
  const Caso casos[] = {
    {"centro de custo", [](TDadosPagarEntMat& x) { x.centroCusto = "0000012"; }, true},
    {"prazo igual", [](TDadosPagarEntMat& x) { x.codPrazo = x.prazoCarregado = "030"; x.parcelas.Vlr[0] = 1; }, false},
    {"prazo removido", [](TDadosPagarEntMat& x) { x.prazoCarregado = "030"; }, true},
    {"valor 0.005", [](TDadosPagarEntMat& x) { x.parcelas.Vlr[0] += 0.005; }, false},
    {"valor 0.02", [](TDadosPagarEntMat& x) { x.parcelas.Vlr[0] += 0.02; }, true},
    {"vencimento", [](TDadosPagarEntMat& x) { x.parcelas.Venc[2] = "  /  /    "; }, true},
    {"tipo", [](TDadosPagarEntMat& x) { x.parcelas.TipoDocto[0] = "DP"; }, true},
    {"total acima da soma", [](TDadosPagarEntMat& x) { x.totalNf = 1000.04; }, true},
  };
  for (const Caso& c : casos) {
    TDadosPagarEntMat x = d;
    c.muda(x);
    EXPECT_EQ(FMudouDadosPagar(x), c.mudou) << c.nome;
  }
}

// Term 090 splits 1000.00 in three: two instalments of 333.33 and a last one of 333.34, which
// takes the remaining cent so that the sum is exact. 01/12/2026 plus 30, 60 and 90 days gives
// 31/12, 30/01 and 01/03.
TEST_F(ConfirmaCabecalho, PagarPeloPrazo)
{
  ASSERT_EQ(grava(), "");
  EXPECT_EQ(pagar(), (QStringList{"000012|NF|000000555-A|31/12/2026|333.33|1", "000012|NF|000000555-B|30/01/2027|333.33|1",
                                  "000012|NF|000000555-C|01/03/2027|333.34|1"}));
  // Each payable and its entry movement carry the NUMORD of the header, which is what ties them to
  // the entry.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE NUMORD = '" + numOrd() + "'").toInt(), 3);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '1' AND NUMORD = '" + numOrd() + "'").toInt(), 3);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODOPER, CODPRAZO, TOTALNF, CONTACXA, CSTICMS, CIFFOB FROM NFENTRCMAT"),
            QStringList{"001|090|1000.00|1010001|000|C"});
  // The log row appears because SetUp turned USARLOG on.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVLOG WHERE UPPER(NOMETAB) = 'NFENTRCMAT'").toInt(), 1);
  // Operation 001 has INTCXA 0 and the term is not 000, so no cash movement is due.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIMEN").toInt(), 0);
  confereInvariantes();
}

// Rows 1, 2 and 5 of the grid are filled. The payables get the letters A, B and C without a gap,
// while the header columns keep the grid position: row 3 has no due date and the 500.00 stays in
// VLRPARC05. The blank type of row 5 becomes NF.
TEST_F(ConfirmaCabecalho, ParcelasAvulsasLinhas125)
{
  // A blank term is what makes the save take the instalments from the grid; their sum, 100 + 400 +
  // 500, has to match the total of 1000.
  poe({{"CodPrazo", ""}, {"DescBoleta", "0"}});
  parcela(1, "10/12/2026", 100);
  parcela(2, "20/12/2026", 400, "DP");
  parcela(5, "30/12/2026", 500, "");
  ASSERT_EQ(grava(), "");
  EXPECT_EQ(pagar(), (QStringList{"000012|NF|000000555-A|10/12/2026|100.00|1", "000012|DP|000000555-B|20/12/2026|400.00|1",
                                  "000012|NF|000000555-C|30/12/2026|500.00|1"}));
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT VENCPARC01, VLRPARC01, TIPODOCTO2, VENCPARC03, VLRPARC05 FROM NFENTRCMAT"),
            QStringList{"10/12/2026|100.00|DP|-|500.00"});
  confereInvariantes();
}

// The number, its series number, the CSTs and the cash account as the header
// row stores them; a term that is not cash and an operation without payables
// keep the save to the header.
TEST_F(ConfirmaCabecalho, ColunasDoCabecalho)
{
  // A twelve-digit number is cut to its last nine for NUMERONF. The full form goes to NUMERONFSE
  // with series 1, but not with series U or D, nor when nine digits were typed. Short CSTs are
  // padded with zeros, 6 to 006 and 1 to 01, a blank CSTICMS becomes 000, and a blank account
  // takes 9990001 from PARAMAT.
  const struct {
    const char* numero;
    const char* serie;
    const char* cstIcms;
    const char* cstPis;
    const char* contaCxa;
    const char* linha; // NUMERONF|NUMERONFSE|CSTICMS|CSTPISCAB|CONTACXA
  } casos[] = {
    {"000000000601", "1", "000", "", "1010001", "000000601|000000000601|000|-|1010001"},
    {"000000000602", "U", "000", "", "1010001", "000000602|-|000|-|1010001"},
    {"000000000603", "D", "000", "", "1010001", "000000603|-|000|-|1010001"},
    {"000000604", "1", "000", "", "1010001", "000000604|-|000|-|1010001"},
    {"000000605", "1", "", "", "1010001", "000000605|-|000|-|1010001"},
    {"000000606", "1", "6", "1", "1010001", "000000606|-|006|01|1010001"},
    {"000000607", "1", "000", "", "", "000000607|-|000|-|9990001"},
  };
  // All the cases save into the same database, so each needs its own number; a repeated one would
  // be refused as already registered.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    // Operation 005 would write cash with term 000, but here the term is 090, and its GERAPAGAR is
    // N. Neither payables nor cash may appear, as the two counts after the loop confirm.
    poe({{"CodOper", "005"}, {"CodPrazo", "090"}, {"NumeroNf", c.numero}, {"Serie", c.serie}, {"CSTIcms", c.cstIcms},
         {"CstPisCab", c.cstPis}, {"ContaCxa", c.contaCxa}});
    ASSERT_EQ(grava(), "");
    // NULLIF makes an empty string and a null both read as a dash, so the expected lines do not
    // depend on which of the two is stored.
    EXPECT_EQ(teste::linhasLegiveis(conexao(), QStringLiteral("SELECT NUMERONF, NULLIF(NUMERONFSE, ''), CSTICMS, "
                                                              "NULLIF(CSTPISCAB, ''), CONTACXA FROM NFENTRCMAT WHERE "
                                                              "NUMERONF = '%1'")
                                                   .arg(QString::fromLatin1(c.numero).right(9))),
              QStringList{QString::fromLatin1(c.linha)});
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG").toInt(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIMEN").toInt(), 0);
}

// An alteration of an entry with eight loose instalments stores the due
// date, value and document type of each of the eight.
TEST_F(ConfirmaCabecalho, AlteracaoComOitoParcelas)
{
  poe({{"CodPrazo", ""}});
  // Days 11 to 18 of December, eight times 125 for the total of 1000, with types alternating from
  // NF.
  for (int i = 1; i <= 8; ++i)
    parcela(i, QStringLiteral("%1/12/2026").arg(i + 10).toLatin1().constData(), 125, i % 2 ? "NF" : "DP");
  ASSERT_EQ(grava(), "");
  passaParaAlteracao();
  // The date, type and value of each row change, so a column the alteration fails to write would
  // keep its old content and show. Seven times 100 plus 300 keeps the sum at 1000.
  for (int i = 1; i <= 8; ++i)
    parcela(i, QStringLiteral("%1/01/2027").arg(i + 10).toLatin1().constData(), i == 8 ? 300 : 100, i % 2 ? "DP" : "NF");
  poe({{"TotalNf", "1000"}});
  ASSERT_EQ(grava(), "");
  QStringList colunas;
  // The column names differ in padding: VENCPARC01 and VLRPARC01 take two digits, TIPODOCTO1 takes
  // one. The ninth row is read too, to show that an unused row stays empty.
  for (int i = 1; i <= 9; ++i)
    colunas << QStringLiteral("VENCPARC%1, VLRPARC%1, TIPODOCTO%2").arg(i, 2, 10, QLatin1Char('0')).arg(i);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT " + colunas.join(", ") + " FROM NFENTRCMAT"),
            QStringList{"11/01/2027|100.00|DP|12/01/2027|100.00|NF|13/01/2027|100.00|DP|14/01/2027|100.00|NF|"
                        "15/01/2027|100.00|DP|16/01/2027|100.00|NF|17/01/2027|100.00|DP|18/01/2027|300.00|NF|-|0.00|"});
  // Eight and not sixteen: the alteration replaces the earlier payables and does not add to them.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG").toInt(), 8);
  EXPECT_EQ(valor("SELECT SUM(VALORDOCTO) FROM DOCUPAG").toDouble(), 1000);
  confereInvariantes();
}

// A term's instalment code the supplier already has: the generator warns and
// writes no payable, and the entry is saved without its payables (the other
// payable and its movement stay as they were).
TEST_F(ConfirmaCabecalho, DocumentoExistenteGravaAEntradaSemContasAPagar)
{
  // This code is the one the first instalment of the new entry would take. The payable gets its
  // own entry movement of the same value, so the financial check at the end starts from a
  // consistent pair.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, VALORDOCTO, SITUACAO, NUMORD) "
           "VALUES ('01', 'NF', '000000555-A', '000012', '2026-12-30', 10, '1', '000000009999')");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
           "VALUES ('01', 'NF', '000000555-A', '000012', '000000009999', '1', 10)");
  // Counted beforehand because the script of messages may already hold some; exactly one more is
  // expected.
  const int antes = m_roteiro->caixas().size();
  // The clash is reported as a message box and not as an EErro, so the save itself returns
  // success.
  EXPECT_EQ(grava(), "");
  ASSERT_EQ(m_roteiro->caixas().size(), antes + 1);
  EXPECT_EQ(m_roteiro->caixas().last().texto, FMsgDocumentoPagarExistente());
  EXPECT_EQ(m_roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCMAT").toInt(), 1);
  // Instalments B and C are free, yet they are not written either: one taken code stops the whole
  // set.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODDOCTO, NUMORD FROM DOCUPAG"),
            QStringList{"000000555-A|000000009999"});
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODDOCTO, NUMORD, TIPOMOV FROM MOVIPAG"),
            QStringList{"000000555-A|000000009999|1"});
  confereInvariantes();
}

// Term 000 together with INTCXA 2 makes the save write a cash movement without asking, and no
// payables.
TEST_F(ConfirmaCabecalho, CaixaAVista)
{
  poe({{"CodPrazo", "000"}, {"CodOper", "005"}});
  ASSERT_EQ(grava(), "");
  // The history is made of NFS, the number and the supplier's name. NUMDOCORIG holds the number
  // filled to twelve digits, and the date is that of the entry, 05/12, not of the emission.
  const QStringList esperado{"01|1010001|D|05/12/2026|NFS 000000555 BETA INSUMOS|1000.00|000000000555|N|S|ADMIN"};
  const QString sql = "SELECT CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG, LANCAVULSO, "
                      "SIMULADO, USUARIO FROM MOVIMEN";
  EXPECT_EQ(teste::linhasLegiveis(conexao(), sql), esperado);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG").toInt(), 0);

  // The alteration replaces the entry's own movement; another supplier's
  // entry of the same number keeps its movement.
  executar("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, DC, NUMDOCORIG, "
           "LANCAVULSO) VALUES ('000000077777', '01', '1010001', '2026-12-05', 'NFS 000000555 OUTRO', 5, 'D', "
           "'000000000555', 'S')");
  passaParaAlteracao();
  poe({{"TotalNf", "1200"}});
  ASSERT_EQ(grava(), "");
  // A single row of 1200.00 for the entry shows that the old 1000.00 was removed. The other row
  // shares branch, account, date and NUMDOCORIG with it, so deleting by those columns alone would
  // have taken it along.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT HISTORICO, VALORMOV FROM MOVIMEN ORDER BY VALORMOV"),
            (QStringList{"NFS 000000555 OUTRO|5.00", "NFS 000000555 BETA INSUMOS|1200.00"}));
  confereInvariantes();
}

// INTCXA 3 asks before writing cash and INTCXA 2 does not. The answer travels in gerarCaixa, and
// with false the entry is saved without a movement.
TEST_F(ConfirmaCabecalho, CaixaPerguntadoENegado)
{
  poe({{"CodPrazo", "000"}, {"CodOper", "006"}});
  EXPECT_TRUE(TConfirmaCabEntMat(db(), dados).FPerguntaCaixa());
  dados.gerarCaixa = false;
  ASSERT_EQ(grava(), "");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIMEN").toInt(), 0);
  poe({{"CodOper", "005"}});
  EXPECT_FALSE(TConfirmaCabEntMat(db(), dados).FPerguntaCaixa());
}

// A branch without its cash balance: the entry is saved without its
// movement, and the warning says why.
TEST_F(ConfirmaCabecalho, CaixaSemSaldoGravaSemMovimento)
{
  // Takes away the balance row that SetUp inserted for branch 01, which a cash movement depends
  // on.
  executar("DELETE FROM SALDOST");
  poe({{"CodPrazo", "000"}, {"CodOper", "005"}});
  TResultadoConfirmacaoCab r;
  // Gravar is called directly because the warning comes back in its result, which grava discards.
  // The lack of a balance must not throw, or the entry would be lost with the movement.
  ASSERT_NO_THROW(r = TConfirmaCabEntMat(db(), dados).Gravar());
  EXPECT_EQ(r.avisoCaixa, QString::fromUtf8("Saldo da empresa 01 não foi inicializado!\r\n"
                                            "Este movimento (R$ 1.000,00) não será realizado!"));
  // An empty NUMORD tells the caller that no cash movement was written.
  EXPECT_TRUE(r.numOrdCaixa.isEmpty());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCMAT").toInt(), 1);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIMEN").toInt(), 0);
  confereInvariantes();
}

// In an inclusion the answer in gerarFrete decides whether the freight payable is written; in an
// alteration it does not hold it back.
TEST_F(ConfirmaCabecalho, FreteFobSimENaoDepoisAlterado)
{
  poe({{"CifFob", "F"}, {"CodTranspt", "0007"}, {"FreteConhec", "80"}, {"VencFreteConh", "15/12/2026"}});
  // Returns the name of the carrier's supplier to put in the question, or an empty text when there
  // is nothing to ask.
  EXPECT_EQ(TConfirmaCabEntMat(db(), dados).FPerguntaFrete(), "RAPIDO FRETES");
  dados.gerarFrete = false;
  ASSERT_EQ(grava(), "");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = '000050'").toInt(), 0);

  // An alteration without any change creates the freight payable, without asking.
  passaParaAlteracao();
  // gerarFrete is still false from the inclusion, and the payable is created all the same.
  ASSERT_EQ(grava(), "");
  // The join has no filter on TIPOMOV, so a second movement on the payable would appear as an
  // extra line.
  const QString frete = "SELECT d.TIPODOCTO, d.CODDOCTO, d.DT_VENCIMENTO, d.VALORDOCTO, d.NUMORD, m.VALORMOV, m.TIPOMOV "
                        "FROM DOCUPAG d JOIN MOVIPAG m ON m.CODDOCTO = d.CODDOCTO AND m.CODFORNEC = d.CODFORNEC "
                        "WHERE d.CODFORNEC = '000050'";
  // The document code is the carrier's supplier followed by the entry's number: 000050 and
  // 000000555. Type FR comes from PARAFAT, and the NUMORD is that of the entry.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), frete),
            QStringList{"FR|000050000000555|15/12/2026|80.00|" + numOrd() + "|80.00|1"});
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = '000012'").toInt(), 3);

  // Changed again: updated in place.
  poe({{"FreteConhec", "95.5"}});
  ASSERT_EQ(grava(), "");
  // Still a single line: the payable and its movement both go from 80.00 to 95.50.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), frete),
            QStringList{"FR|000050000000555|15/12/2026|95.50|" + numOrd() + "|95.50|1"});
  confereInvariantes();
}

// gerarFrete is left untouched here, and the payable is written, so an inclusion generates the
// freight unless the answer was no.
TEST_F(ConfirmaCabecalho, FreteFobNaInclusao)
{
  poe({{"CifFob", "F"}, {"CodTranspt", "0007"}, {"FreteConhec", "80"}, {"VencFreteConh", "15/12/2026"}});
  ASSERT_EQ(grava(), "");
  EXPECT_EQ(valor("SELECT VALORDOCTO FROM DOCUPAG WHERE CODFORNEC = '000050'").toDouble(), 80);
  // CIF, a carrier without supplier: nothing to ask.
  poe({{"CodTranspt", "0008"}});
  EXPECT_EQ(TConfirmaCabEntMat(db(), dados).FPerguntaFrete(), "");
  // The carrier has a supplier again, so the empty answer now comes from CIF alone.
  poe({{"CodTranspt", "0007"}, {"CifFob", "C"}});
  EXPECT_EQ(TConfirmaCabEntMat(db(), dados).FPerguntaFrete(), "");
}

// An alteration finds the freight payable and its entry movement each by its
// own key: what is missing is written again, what is there is brought up to
// date (under the NUMORD it already had), a paid one refuses the alteration,
// and a CIF or valueless freight leaves it alone; a new carrier gets its own.
TEST_F(ConfirmaCabecalho, FreteFobNaAlteracao)
{
  // A second carrier with a supplier of its own, for the case that changes carriers.
  executar("insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000051', 'LENTO CARGAS', 'S', 'SP')");
  executar("insert into TRANSPT (CODTRANSPT, NOME, CODEMFORNECE) values ('0009', 'LENTO', '000051')");
  // prepara runs after the inclusion has been saved and damages or pays its freight payable;
  // campos are then the edits of the alteration, and erro is the text expected from grava.
  struct TCaso {
    const char* nome;
    QStringList prepara;
    std::vector<std::pair<const char*, const char*>> campos;
    QString erro;
    QStringList frete; // every freight payable with its entry movement; "#" is the entry's NUMORD
  };
  const QString obs = QStringLiteral("COMPRA DE INSUMOS");
  // The history the freight payable gets when the observation is blank.
  const QString ref = QString::fromUtf8("REF. NF \"000000555\" EMITIDA EM 01/12/2026 - BETA INSUMOS");
  // Each line reads supplier, code, type, value, NUMORD and history of the payable, then value and
  // NUMORD of the movement and the count of movements. In the first case the lost movement comes
  // back under 000000000777, the number the payable carries, and not under the entry's. In the
  // paid case the refusal leaves the value at 80.00 although 90 was typed.
  const TCaso casos[] = {
    {"movimento de entrada perdido",
     {"DELETE FROM MOVIPAG WHERE CODFORNEC = '000050'",
      "UPDATE DOCUPAG SET NUMORD = '000000000777' WHERE CODFORNEC = '000050'"},
     {{"FreteConhec", "90"}},
     "",
     {"000050|000050000000555|FR|90.00|000000000777|" + obs + "|90.00|000000000777|1"}},
    {"pagar perdido, observação em branco",
     {"DELETE FROM DOCUPAG WHERE CODFORNEC = '000050'"},
     {{"Observacao", ""}},
     "",
     {"000050|000050000000555|FR|80.00|#|" + ref + "|80.00|#|1"}},
    {"ambos perdidos",
     {"DELETE FROM MOVIPAG WHERE CODFORNEC = '000050'", "DELETE FROM DOCUPAG WHERE CODFORNEC = '000050'"},
     {},
     "",
     {"000050|000050000000555|FR|80.00|#|" + obs + "|80.00|#|1"}},
    {"frete pago noutra ordem",
     {"UPDATE DOCUPAG SET NUMORD = '000000000777', SITUACAO = '2', VALORPAGO = 80 WHERE CODFORNEC = '000050'"},
     {{"FreteConhec", "90"}},
     FMsgPagarLiquidado(),
     {"000050|000050000000555|FR|80.00|000000000777|" + obs + "|80.00|#|1"}},
    {"CIF não mexe no existente", {}, {{"CifFob", "C"}, {"FreteConhec", "90"}}, "",
     {"000050|000050000000555|FR|80.00|#|" + obs + "|80.00|#|1"}},
    {"FOB sem valor não mexe no existente", {}, {{"FreteConhec", "0"}}, "",
     {"000050|000050000000555|FR|80.00|#|" + obs + "|80.00|#|1"}},
    {"outra transportadora ganha o seu",
     {},
     {{"CodTranspt", "0009"}},
     "",
     {"000050|000050000000555|FR|80.00|#|" + obs + "|80.00|#|1",
      "000051|000051000000555|FR|80.00|#|" + obs + "|80.00|#|1"}},
  };
  // The inner join drops a payable without an entry movement, and the subquery counts all
  // movements of the code, so both a missing and a duplicated movement alter the result.
  const QString frete = "SELECT d.CODFORNEC, d.CODDOCTO, d.TIPODOCTO, d.VALORDOCTO, d.NUMORD, d.HISTORICO, "
                        "m.VALORMOV, m.NUMORD, (SELECT COUNT(*) FROM MOVIPAG x WHERE x.CODDOCTO = d.CODDOCTO) "
                        "FROM DOCUPAG d JOIN MOVIPAG m ON m.CODDOCTO = d.CODDOCTO AND m.CODFORNEC = d.CODFORNEC "
                        "AND m.TIPOMOV = '1' WHERE d.CODFORNEC IN ('000050', '000051') ORDER BY d.CODFORNEC";
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Every case starts again with its own inclusion of the same number, so the rows of the
    // previous one must go first.
    for (const char* t : {"MOVIPAG", "DOCUPAG", "NFENTRCMAT", "MOVLOG", "MVINTEG"})
      executar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    dados.opcao = QStringLiteral("I");
    // Restores what the previous case may have changed, such as CIF, the other carrier or the
    // blank observation; poe alone would let those carry over.
    poe({{"CifFob", "F"}, {"CodTranspt", "0007"}, {"FreteConhec", "80"}, {"VencFreteConh", "15/12/2026"},
         {"Observacao", "COMPRA DE INSUMOS"}});
    dados.gerarFrete = true;
    ASSERT_EQ(grava(), "");
    passaParaAlteracao();
    // Runs after the instalments were loaded and touches supplier 000050 alone, so the entry's own
    // instalments still look unchanged and stay as they are.
    for (const QString& sql : c.prepara) executar(sql);
    for (const auto& [n, t] : c.campos) dados.valores.setTexto(QString::fromLatin1(n), QString::fromUtf8(t));
    EXPECT_EQ(grava(), c.erro);
    QStringList esperado;
    // Each inclusion gets its NUMORD during the save, so the mark is replaced only now. The loop
    // variable is a copy because replace edits the string in place.
    for (QString l : c.frete) esperado << l.replace(QLatin1Char('#'), numOrd());
    EXPECT_EQ(teste::linhasLegiveis(conexao(), frete), esperado);
    // The entry's own payables are kept as they were.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = '000012'").toInt(), 3);
  }
  executar("UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0");
  confereInvariantes();
}

// Three shares replace the entry's own rows only.
TEST_F(ConfirmaCabecalho, RateioEmTresContas)
{
  // This row and the next each differ from the entry in one part of the key, the branch here and
  // the supplier there. A delete that left out either part would remove one of them.
  executar("INSERT INTO RATNFEMAT (CODEMPRESA, NUMERONF, CODFORNEC, CONTACXA, VALOR) VALUES ('02', '000000555', '000012', '1010001', 7)");
  executar("INSERT INTO RATNFEMAT (CODEMPRESA, NUMERONF, CODFORNEC, CONTACXA, VALOR) VALUES ('01', '000000555', '000099', '1010001', 8)");
  // With the account divided among shares, the header's own account is left blank and is stored as
  // 9990001.
  poe({{"ContaCxa", ""}});
  dados.rateio = std::vector<TRateioEntMat>{{"1010001", 500}, {"1010002", 300}, {"1010003", 200}};
  ASSERT_EQ(grava(), "");
  // The foreign rows have no emission date and read as a dash, while the three new ones take it
  // from the header.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODEMPRESA, CODFORNEC, CONTACXA, DT_EMISSAO, VALOR FROM RATNFEMAT "
                                             "ORDER BY CODEMPRESA, CODFORNEC, CONTACXA"),
            (QStringList{"01|000012|1010001|01/12/2026|500.00", "01|000012|1010002|01/12/2026|300.00",
                         "01|000012|1010003|01/12/2026|200.00", "01|000099|1010001|-|8.00", "02|000012|1010001|-|7.00"}));
  EXPECT_EQ(valor("SELECT CONTACXA FROM NFENTRCMAT").toString(), "9990001");
}

// With the integration on, the queue gets the entry's own shares and header.
TEST_F(ConfirmaCabecalho, IntegracaoSoDaEntrada)
{
  // A share of the same number and supplier in branch 02, which must stay out of the queue.
  executar("INSERT INTO RATNFEMAT (CODEMPRESA, NUMERONF, CODFORNEC, CONTACXA, VALOR) VALUES ('02', '000000555', '000012', '1010001', 7)");
  // A global that outlives the test. It is switched off before the first assertion because a
  // failing ASSERT leaves the function at once and would leave the integration on for the tests
  // that follow.
  IntegracaoAtiva = true;
  poe({{"ContaCxa", ""}});
  dados.rateio = std::vector<TRateioEntMat>{{"1010001", 600}, {"1010002", 400}};
  const QString r = grava();
  IntegracaoAtiva = false;
  ASSERT_EQ(r, "");
  // Payables are queued too and are filtered out here. Keys join branch, supplier and number with
  // semicolons, and a share adds its account.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT TABELA, CHAVE, ACAO FROM MVINTEG WHERE UPPER(TABELA) <> 'DOCUPAG' "
                                             "ORDER BY TABELA, CHAVE"),
            (QStringList{"NFENTRCMAT|01;000012;000000555|I", "RATNFEMAT|01;000012;000000555;1010001|I",
                         "RATNFEMAT|01;000012;000000555;1010002|I"}));
}

// Only the items whose CFOP generates payables count, when the parameters say so.
TEST_F(ConfirmaCabecalho, ValorPorCfop)
{
  // Saved before the items exist, as items are recorded under a header; the alteration further
  // down is the save that meets them.
  ASSERT_EQ(grava(), "");
  executar("update or insert into CFOP (CFOP, DESCRICAO, GERARECEBERCFOP) values ('1102', 'COMPRA', 'S') matching (CFOP)");
  executar("update or insert into CFOP (CFOP, DESCRICAO, GERARECEBERCFOP) values ('1556', 'USO', 'N') matching (CFOP)");
  executar("INSERT INTO NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, DESCVLR, CFOP) "
           "VALUES ('01', '000000555', '000012', '000001', 10, 80, 0, '1102')");
  executar("INSERT INTO NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, DESCVLR, CFOP) "
           "VALUES ('01', '000000555', '000012', '000002', 4, 55, 5, '1556')");
  // The 1102 item comes to 10 x 80 = 800. The 1556 item is marked N, and taking its 4 x (55 - 5) =
  // 200 from the total of 1000 gives the same 800.
  EXPECT_DOUBLE_EQ(FValorPagarPorCfop(conexao(), "01", "000012", "000000555", 1000), 800);
  // A quote in a key value is only a value.
  EXPECT_DOUBLE_EQ(FValorPagarPorCfop(conexao(), "01", "0' OR ", "000000555", 1000), 1000);
  // From here the parameters turn the rule on: GERARECEBERBASECFOP in PARANF and
  // GERACONTASPAGARFINAL in PARAFAT.
  executar("DELETE FROM PARANF");
  executar("INSERT INTO PARANF (GERARECEBERBASECFOP) VALUES ('S')");
  executar("UPDATE PARAFAT SET GERACONTASPAGARFINAL = 'S'");
  EXPECT_EQ(FValorParaNF(conexao(), TColunaParaNF::GeraReceberBaseCfop), "S");
  passaParaAlteracao();
  poe({{"TotalNf", "1000.01"}, {"CodPrazo", "090"}});
  // Overrides the loaded term so that it differs from 090, which causes the payables to be
  // generated again.
  dados.prazoCarregado = QStringLiteral("030");
  ASSERT_EQ(grava(), "");
  // 1000.01 less the 200 of the 1556 item. Without the rule the payables would add up to the full
  // total.
  EXPECT_NEAR(valor("SELECT SUM(VALORDOCTO) FROM DOCUPAG").toDouble(), 800.01, 0.001);
  confereInvariantes();
}

// Follows one entry of two instalments through alterations that keep its payables and others that
// generate them again. The log tells the two apart, as a regeneration leaves one exclusion row per
// payable.
TEST_F(ConfirmaCabecalho, AlteracaoSemMudancaMantemPagar)
{
  poe({{"CodPrazo", ""}});
  parcela(1, "10/12/2026", 600);
  parcela(2, "20/12/2026", 400);
  ASSERT_EQ(grava(), "");
  // Whole rows are compared, so rewriting the same payables with any column changed would show.
  const QStringList antes = teste::linhasLegiveis(conexao(), "SELECT * FROM DOCUPAG ORDER BY CODDOCTO");
  const QStringList movAntes = teste::linhasLegiveis(conexao(), "SELECT * FROM MOVIPAG ORDER BY CODDOCTO");
  passaParaAlteracao();
  poe({{"Observacao", "OUTRA"}});
  ASSERT_EQ(grava(), "");
  // Kept, the first instalment's history following the observation.
  QStringList esperado = antes;
  // The bars around the text limit the replacement to a column that holds exactly the old
  // observation.
  esperado[0].replace(QStringLiteral("|COMPRA DE INSUMOS|"), QStringLiteral("|OUTRA|"));
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT * FROM DOCUPAG ORDER BY CODDOCTO"), esperado);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT * FROM MOVIPAG ORDER BY CODDOCTO"), movAntes);

  // 0.02 moved from one instalment to the other: regenerated, same NUMORD.
  dados.parcelas.Vlr[0] = 599.98;
  dados.parcelas.Vlr[1] = 400.02;
  ASSERT_EQ(grava(), "");
  EXPECT_EQ(pagar(), (QStringList{"000012|NF|000000555-A|10/12/2026|599.98|1", "000012|NF|000000555-B|20/12/2026|400.02|1"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE NUMORD = '" + numOrd() + "'").toInt(), 2);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVLOG WHERE UPPER(NOMETAB) = 'DOCUPAG' AND ACAO CONTAINING 'Exclus'").toInt(), 2);

  // The instalments as loaded: kept. As the dialog's OK gives them back, the
  // unused rows with the blank mask: generated again.
  dados.parcelasAnterior = FParcelasGravadas(conexao(), "01", "000012", "000000555");
  dados.parcelas = dados.parcelasAnterior;
  ASSERT_EQ(grava(), "");
  // Still the two exclusions of the earlier regeneration, so this save deleted nothing.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVLOG WHERE UPPER(NOMETAB) = 'DOCUPAG' AND ACAO CONTAINING 'Exclus'").toInt(), 2);
  // Index 2 is the third row, the first one not in use. The mask is no date, but it differs as
  // text from the loaded rows, and that counts as a change.
  for (size_t i = 2; i < dados.parcelas.Venc.size(); ++i) dados.parcelas.Venc[i] = QStringLiteral("  /  /    ");
  ASSERT_EQ(grava(), "");
  // Two more exclusions, 2 + 2 = 4, although the payables come out identical.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVLOG WHERE UPPER(NOMETAB) = 'DOCUPAG' AND ACAO CONTAINING 'Exclus'").toInt(), 4);
  EXPECT_EQ(pagar(), (QStringList{"000012|NF|000000555-A|10/12/2026|599.98|1", "000012|NF|000000555-B|20/12/2026|400.02|1"}));
  confereInvariantes();
}

// Has a failure raised at the statements of a save, for an inclusion that writes header, shares,
// freight and cash, and then for an alteration that regenerates payables.
TEST_F(ConfirmaCabecalho, FalhaEmCadaComando)
{
  poe({{"CodPrazo", "000"}, {"CodOper", "005"}, {"CifFob", "F"}, {"CodTranspt", "0007"}, {"FreteConhec", "80"},
       {"VencFreteConh", "15/12/2026"}});
  dados.rateio = std::vector<TRateioEntMat>{{"1010001", 600}, {"1010002", 400}};
  // The lambda drops the text from grava, so a refusal does not stop the run. The single header
  // counted afterwards shows that the entry was saved in the end, and once.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas(), [&] { grava(); });
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCMAT").toInt(), 1);

  // An alteration of a term entry that regenerates its payables.
  executar("DELETE FROM NFENTRCMAT");
  executar("DELETE FROM DOCUPAG");
  executar("DELETE FROM MOVIPAG");
  executar("DELETE FROM MOVIMEN");
  poe({{"CodPrazo", "090"}, {"CodOper", "001"}});
  ASSERT_EQ(grava(), "");
  passaParaAlteracao();
  // The term stays at 090; the total going from 1000 to 1500 is what regenerates the payables.
  poe({{"TotalNf", "1500"}});
  teste::verificaFalhaEmCadaComando(conexao(), tabelas(), [&] { grava(); });
  // The freight payable of 80 belongs to supplier 000050 and is kept out of the sum by the filter.
  EXPECT_EQ(valor("SELECT SUM(VALORDOCTO) FROM DOCUPAG WHERE CODFORNEC = '000012'").toDouble(), 1500);
  confereInvariantes();
}

// Two workstations include one supplier's number at once: the one that
// waited gets the refusal and writes nothing.
TEST_F(ConfirmaCabecalho, DuasInclusoesDoMesmoNumero)
{
  TConexaoBanco* outra = conexao();
  // Opened by hand so that the save below runs inside it and its header row stays uncommitted.
  outra->iniciarTransacao();
  {
    // The first workstation uses one loose instalment of 1000 where the second has the three of
    // term 090, so the payables left at the end tell whose entry was stored.
    TDadosConfirmacaoCab d2 = dados;
    d2.valores.setTexto(QStringLiteral("CodPrazo"), QString());
    d2.parcelas.Venc[0] = QStringLiteral("10/12/2026");
    d2.parcelas.Vlr[0] = 1000;
    TConfirmaCabEntMat(outra, d2).Gravar();
  }
  // Gravar must leave a transaction it did not open to its caller. Had it committed, the second
  // save would not wait and the test would prove nothing about concurrency.
  ASSERT_TRUE(outra->emTransacao());
  std::atomic<bool> viu{false};
  // Started before grava because that call blocks this thread. The helper waits until the insert
  // of the header is held up and then releases outra; meanwhile grava uses db() and does not touch
  // that connection.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO NFENTRCMAT", outra, viu); });
  const QString r = grava();
  // The join comes before any further query, since the checks below read through the same
  // connection the thread was using.
  libera.join();
  // Shows that the second save really waited. Without it, the same refusal could come from simply
  // finding a header already there.
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, QString::fromUtf8("Cabeçalho já cadastrado!"));
  EXPECT_EQ(pagar(), QStringList{"000012|NF|000000555-A|10/12/2026|1000.00|1"});
  // One log row for the header: the refused save left none behind.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVLOG WHERE UPPER(NOMETAB) = 'NFENTRCMAT'").toInt(), 1);
}

// An alteration while another workstation liquidates one of the entry's
// payables: the alteration is refused and writes nothing.
TEST_F(ConfirmaCabecalho, AlteracaoContraLiquidacao)
{
  ASSERT_EQ(grava(), "");
  passaParaAlteracao();
  poe({{"TotalNf", "1500"}});
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  {
    // The block ends the query's life before the other thread takes over the connection.
    TConsulta q(outra);
    q.setSQL("UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = VALORDOCTO WHERE CODDOCTO = '000000555-A'");
    q.ExecSQL();
    // The payment movement, type 4, goes with the new status and paid value, so the liquidated
    // payable satisfies the financial check at the end.
    q.setSQL("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
             "SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, '000000088888', '4', VALORDOCTO FROM DOCUPAG "
             "WHERE CODDOCTO = '000000555-A'");
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  // Here the statement to wait for is one that reads DOCUPAG, which the alteration reaches while
  // the liquidation is still uncommitted.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "FROM DOCUPAG", outra, viu); });
  const QString r = grava();
  libera.join();
  EXPECT_TRUE(viu);
  // The alteration sees the payment once the other transaction has ended, and gives the message
  // for a liquidated payable.
  EXPECT_EQ(r, FMsgPagarLiquidado());
  // The new total of 1500 was not kept and the three payables remain, so the refusal undid the
  // alteration as a whole.
  EXPECT_EQ(valor("SELECT TOTALNF FROM NFENTRCMAT").toDouble(), 1000);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG").toInt(), 3);
  confereInvariantes();
}

// The NF-e keys of a CT-e entry: stored with codes from the generator (never
// the greatest code plus one), kept when still listed, removed when taken off
// the entry without touching another CT-e's link of the same key.
TEST_F(ConfirmaCabecalho, ChavesVinculadasDoCTe)
{
  const QString k1(44, QLatin1Char('1')), k2(44, QLatin1Char('2')), k3(44, QLatin1Char('3'));
  // Another CT-e entry's link of the same key, and a generator ahead of MAX.
  executar("INSERT INTO CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, "
           "MODELOCHAVE) VALUES (7, '01', '000050', '000000900', '" + k1 + "', '55')");
  // The next code will be 41, while the greatest stored code plus one would be 8, so the expected
  // codes reveal which was used.
  executar("SET GENERATOR GEN_CHAVENFEVINCULADACTE TO 40");
  poe({{"ModeloNF", "57"}});
  // k1 is listed twice and must be stored once.
  dados.chavesNFeVinculadas = {k1, k2, k1};
  ASSERT_EQ(grava(), "");
  const QString sql = "SELECT CODIGO, CODFORNEC, NUMERONF, SUBSTRING(CHAVEACESSO FROM 1 FOR 3), MODELOCHAVE FROM "
                      "CHAVENFEVINCULADACTE_NFENTRCMAT ORDER BY CODIGO";
  EXPECT_EQ(teste::linhasLegiveis(conexao(), sql),
            (QStringList{"7|000050|000000900|111|55", "41|000012|000000555|111|55", "42|000012|000000555|222|55"}));

  passaParaAlteracao();
  // k2 keeps its row and code 42, k3 gets 43, and k1 loses row 41 while row 7, with the same key
  // under another entry, stays.
  dados.chavesNFeVinculadas = {k2, k3};
  ASSERT_EQ(grava(), "");
  EXPECT_EQ(teste::linhasLegiveis(conexao(), sql),
            (QStringList{"7|000050|000000900|111|55", "42|000012|000000555|222|55", "43|000012|000000555|333|55"}));

  // No keys left: the entry's links go, the other entry's stays.
  dados.chavesNFeVinculadas.clear();
  ASSERT_EQ(grava(), "");
  EXPECT_EQ(teste::linhasLegiveis(conexao(), sql), QStringList{"7|000050|000000900|111|55"});
}

// A CT-e entry whose value goes into the cost of the NF-e it carries: a cost
// run that fails refuses the save with its cause and nothing stays; once the
// NF-e's movement is there the save writes the new cost with the entry.
TEST_F(ConfirmaCabecalho, CustoDaNFeVinculadaNaGravacaoDoCTe)
{
  const QString chave(44, QLatin1Char('4'));
  TSessao::get()->setFilialLogada(QStringLiteral("01"));
  // One NF-e of 100.00 with a single item of 10 units at 10.00, so the item holds its whole value.
  // The formula adds the CT-e freight to the item's price.
  for (const char* sql : {
         "update PARAFAT set FORMULAPC = 'MF_PRECONF + MF_FRETE_CTE', ATUALIZARPC = 'S'",
         "insert into PRODUTO (CODPROD, DESCRICAO, GRADE, TIPOPROD, PRINCIPALFORNEC) values ('000010', 'PARAFUSO', 1, 'P', '')",
         "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, CODOPER, CHAVENFE, TOTALNF, TOTALIPI, "
         "ENCARGOS, ENCNAOTRIBUT) values ('01', '000001', '100', '2026-11-20', '001', "
         "'4444444444444444444444444444444444444444444', 100, 0, 0, 0)",
         "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, PRECOUNIDSAIDA, "
         "QTDUNIDSAIDA, QUANTIDADE) values ('01', '100', '000001', '000010', '0001', 1, 10, 10, 10)",
       })
    executar(QString::fromUtf8(sql));
  // Gives the NF-e exactly the key that the CT-e links to, as the two are matched by it.
  executar("update NFENTRC set CHAVENFE = '" + chave + "'");
  poe({{"ModeloNF", "57"}});
  dados.chavesNFeVinculadas = {chave};
  // Without the NF-e's entry movement the cost cannot be written.
  EXPECT_EQ(grava(), QString::fromUtf8("Ocorreu um erro durante o cálculo do preço de custo.\rMotivo:"
                                       "Não conseguiu recalcular o preço de custo!"));
  // The header, the link and the payables are all gone, so the cost run works inside the
  // transaction of the save.
  for (const char* tabela : {"NFENTRCMAT", "CHAVENFEVINCULADACTE_NFENTRCMAT", "DOCUPAG", "MVGERAL"})
    EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))).toInt(), 0) << tabela;

  // The entry movement of the NF-e's item, with the same document, supplier, product and item
  // number, at a cost of 10.
  executar("insert into MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, "
           "DOCUMENTO, SEQUENCIA, QUANTIDADE, PRECOCUSTO, PRECOENTRADA, TURNO, ID_ITEM) values ('01', '000010', '0001', "
           "'2026-11-20', 'F', '000001', '01', '100', 1, 10, 10, 10, '1', 1)");
  // The same data is saved again as an inclusion, which works because the refused attempt left no
  // header behind.
  ASSERT_EQ(grava(), "");
  // 10 + the CT-e's 1000 x the item's whole share of the NF-e.
  EXPECT_EQ(valor("select PRECOCUSTO from MVGERAL").toDouble(), 1010);
  // The link also records the number of the NF-e that its key was found to belong to.
  EXPECT_EQ(valor("select NFENTRC_NUMERONF from CHAVENFEVINCULADACTE_NFENTRCMAT").toString(), "100");
  confereInvariantes();
}

// The CT-e fields of a model 57 header, in their order; any other model passes.
TEST_F(ConfirmaCabecalho, DadosDoCTeModelo57)
{
  // The states may already exist, hence the update or insert.
  executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
  executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('MG') MATCHING (ESTADO)");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('03550', 'SAO PAULO', 'SP', '3550308')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('03106', 'BH', 'MG', '3106200')");
  // A city without a municipality code, for the case that requires one.
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('03107', 'SEM IBGE', 'MG')");
  // The valid base, in the order model, origin state and city, destination state and city, and
  // service taker. Taker 0 is a valid choice; -1 means none was chosen.
  const TDadosCTeCab certo{"57", "SP", "03550", "MG", "03106", 0};
  struct TCaso {
    const char* nome;
    // Spoils one field of the valid data, so the message and the field name returned can be put
    // down to that change.
    std::function<void(TDadosCTeCab&)> muda;
    const char* mensagem;
    const char* campo;
  };
  // A state of a single blank counts as empty. City 03106 is registered, but under MG while the
  // origin is SP, so it is refused for its state and not as unknown. The model 55 case leaves
  // everything blank and passes, since the checks apply to model 57.
  const TCaso casos[] = {
    {"tudo certo", [](TDadosCTeCab&) {}, "", ""},
    {"outro modelo sem nada", [](TDadosCTeCab& d) { d = TDadosCTeCab{"55", "", "", "", "", -1}; }, "", ""},
    {"estado de origem vazio", [](TDadosCTeCab& d) { d.ufOrigem = " "; }, "O estado não pode ficar em branco.",
     "edtUFOrigemCTe"},
    {"estado sem cadastro", [](TDadosCTeCab& d) { d.ufOrigem = "XX"; }, "Este estado não foi cadastrado.",
     "edtUFOrigemCTe"},
    {"cidade de origem vazia", [](TDadosCTeCab& d) { d.cidadeOrigem = ""; },
     "A cidade de origem da CT-e não pode ficar em branco.", "edtCodCidadeOrigemCTe"},
    {"cidade sem cadastro", [](TDadosCTeCab& d) { d.cidadeOrigem = "09999"; },
     "A cidade de origem da CT-e não foi cadastrado.", "edtCodCidadeOrigemCTe"},
    {"cidade de outro estado", [](TDadosCTeCab& d) { d.cidadeOrigem = "03106"; },
     "A cidade de origem da CT-e não está cadastrado para o estado informado.", "edtCodCidadeOrigemCTe"},
    {"estado de destino vazio", [](TDadosCTeCab& d) { d.ufDestino = ""; }, "O estado não pode ficar em branco.",
     "edtUFDestinoCTe"},
    {"cidade sem municipio", [](TDadosCTeCab& d) { d.cidadeDestino = "03107"; },
     "A cidade de destino da CT-e não possui código de município informado.\rPara emissão de CT-e, o código de "
     "município é obrigatório.",
     "edtCodCidadeDestinoCTe"},
    {"sem tomador", [](TDadosCTeCab& d) { d.tomador = -1; },
     "O tomador do serviço não foi informado para a CT-e!\rPara o modelo 57, obrigatoriamente deve ser preenchido "
     "\ro tomador do serviço.",
     "cmbTomadorServico"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TDadosCTeCab d = certo;
    c.muda(d);
    // Nothing is thrown: an empty message means the data passed, and otherwise campo names the
    // control the message refers to.
    const TRecusaDadosCTe r = FValidaDadosCTe(db(), d);
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r.campo, QString::fromUtf8(c.campo));
  }
}

} // namespace
