// Payment authorisations: the counter, the issue in one transaction (every
// statement failed in turn leaves only the failure audit row), two
// attachments issuing at once, the candidate search with bound values and
// the printed form laid two to a page.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/settlement/UAutorizacaoPagamento.h"
#include "payables/settlement/URelApInd.h"
#include "payables/settlement/UFMovApPer.h"
#include "payables/settlement/UFListaAp.h"
#include "payables/URegistroJanelasPayables.h"
#include "UCliqueUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using TRotinaAp = TAutorizacaoPagamento::TRotina;

// Counts the page objects of a PDF from its raw bytes, which Latin-1 decoding keeps one character
// to a byte. The lookahead drops "/Type /Pages", the node that heads the page tree: a two-page
// file holds two "/Page" and one "/Pages" and counts 2. Page dictionaries must lie uncompressed in
// the file to be found.
int apzPaginasPdf(const QString& caminho)
{
  QFile f(caminho);
  // A file that cannot be opened gives -1, so it is told apart from a file with no page.
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString texto = QString::fromLatin1(f.readAll());
  return int(texto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

} // namespace

// Fixture with three unnumbered payables, NF100, NF200 and NF300, of one supplier in branch 01,
// due 20/03/2024. Two connections are in play: the code under test gets the one in m_cn, while the
// reading helpers go through conexao(). What those helpers see of an issue is therefore what it
// committed, not what it still holds in a transaction.
class ApAutorizacao : public PgTesteLiquidacao {
public:
  void executarPublico(const QString& sql) { executar(sql); }

protected:
  // Names TesteCadastro directly, so a SetUp that PgTesteLiquidacao may have does not run and the
  // rows below are the whole starting point. The supplier, document type, account and cost centre
  // go in before the payables, whose search later shows their descriptions.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // PARAPAG is emptied and refilled so that it holds one row. NUMEROAP is not in its column list
    // and stays null, which is why the tests that do not set the counter start at AP0000000001.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV) VALUES ('N', 'N', 'S', 'N')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('1', 'MATERIAIS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF, TIPOFORNECE) VALUES ('000007', "
           "'ACME COMERCIO DE MATERIAIS LTDA', '11222333000181', '1')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('0000019', 'FORNECEDORES')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('ADM', 'ADMINISTRACAO')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnAp"));
    // The tests address the search result by position and count on this order: index 0 is NF100, 1
    // is NF200 and 2 is NF300.
    for (const char* d : {"NF100", "NF200", "NF300"}) documento(QString::fromLatin1(d));
  }
  // The extra connection is released before the base's TearDown, the reverse of the order in
  // SetUp, so that it is no longer open when the base finishes with the database.
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }
  // Writes a payable through the application's own entry routine, not with an INSERT, so that it
  // gets its entry movement too. The invariants checked after every database test would fail a
  // payable without one.
  void documento(const QString& cod, const QDate& vencimento = QDate(2024, 3, 20))
  {
    TDocumentoEntradaPagar d = pgDocumentoManual(cod);
    d.DtVencimento = vencimento;
    TGravaDocumentoPagarBO(m_cn.get()).FIncluir(d);
  }
  TConexaoBanco* cn() { return m_cn.get(); }
  // The payable and its movements moved to branch 02.
  void paraOutraFilial(const QString& doc)
  {
    // Both tables carry the branch as part of what ties a movement to its payable, so they change
    // together. With DOCUPAG alone moved to 02, the movements left in 01 would no longer belong to
    // it.
    for (const char* t : {"DOCUPAG", "MOVIPAG"})
      executar(QStringLiteral("UPDATE %1 SET CODEMPRESA = '02' WHERE CODDOCTO = '%2'").arg(QString::fromLatin1(t), doc));
  }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  // The payables of branch 01 still open to an issue, read through the given connection or, for
  // null, through the fixture's own. The rows come unmarked; the issue numbers those whose
  // Marcador a test sets to "S".
  TListaAp candidatos(TConexaoBanco* c = nullptr)
  {
    TFiltroAp f;
    f.CodEmpresa = "01";
    return TAutorizacaoPagamento::FPesquisa(c ? c : cn(), f);
  }
  static void marcaTodos(TListaAp& l)
  {
    for (auto& i : l) i.Marcador = "S";
  }
  // One text per payable, columns joined by "|" and a null shown as "-": "NF100|-|-" before an
  // issue and "NF100|AP0000000001|S" after it.
  QStringList numeros() { return linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY CODDOCTO"); }
  // The audit rows of the issue routines, for success and failure alike. A failure has the bare
  // branch "01" as its key; a success has the branch followed by the next free number.
  QStringList auditoria()
  {
    return linhas("SELECT CHAVE, ACAO, OBSERVACAO FROM MOVLOG WHERE NOMETAB = 'DOCUPAG' AND OBSERVACAO LIKE '%rotina Emiss%' "
                  "ORDER BY CHAVE");
  }

  // The connection under test, owned by the fixture. It is opened in SetUp before the first
  // payable is written, since documento() uses it.
  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------------ counter

struct TApzCasoContador {
  const char* nome;
  const char* contador;  // nullptr: null
  const char* primeiro;  // the first number given; nullptr: the run fails
};

// The table's cases share the fixture but not its data: SetUp runs again for each, so a number
// drawn in one does not show in the next.
class ApContador : public ApAutorizacao, public ::testing::WithParamInterface<TApzCasoContador> {};

// Issues for the first and third payables and follows the counter. With AP0000000009 stored, NF100
// gets AP0000000010, NF300 gets AP0000000011, the counter ends at AP0000000011 and the audit key
// is 01AP0000000012. A case without a first number expects an exception and unchanged data
// instead.
TEST_P(ApContador, ProximosNumerosEChaveDeAuditoria)
{
  const auto& c = GetParam();
  // A null entry leaves the null from SetUp, while an empty text is really written. Both must
  // start the sequence, and they are separate cases because the database tells them apart.
  if (c.contador) executar(QStringLiteral("UPDATE PARAPAG SET NUMEROAP = '%1'").arg(QString::fromLatin1(c.contador)));
  TListaAp lista = candidatos();
  ASSERT_EQ(lista.size(), 3);
  marcaTodos(lista);
  // The gap in the middle shows that an unmarked row uses up no number: the third payable gets the
  // one right after the first's.
  lista[1].Marcador = "N";
  if (!c.primeiro) {
    try {
      TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Individual);
      // FAIL returns from the test without throwing, so the handler below cannot take it for the
      // expected exception.
      FAIL() << "the run should fail";
    } catch (const EEmissaoAp& e) {
      // The message opens with a fixed heading and closes with the name of the error class. The
      // cause between the two is left unchecked and printed when the heading differs.
      EXPECT_TRUE(e.mensagem().startsWith("Houve um erro ao gravar o numero das AP's.\r\n")) << e.mensagem().toStdString();
      EXPECT_TRUE(e.mensagem().endsWith("\r\nEConvertError"));
    }
    EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
    // The failure row outlives the undone issue. Its key is just the branch, as no number was
    // drawn.
    EXPECT_EQ(auditoria(),
              QStringList{"01|Erro na Gravação|Erro ao gravar número de AP's na rotina Emissão de AP Individual"});
    EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString(), QString::fromLatin1(c.contador));
    // The list in memory must come back unnumbered as well, or the window would show a number that
    // the database does not hold.
    EXPECT_TRUE(lista[0].NumeroAp.isEmpty());
    return;
  }
  QString chave;
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Individual, &chave));
  const QString p1 = QString::fromLatin1(c.primeiro);
  // The later numbers are worked out from the first with the routine that has its own test below,
  // so the table states just one number per case.
  const QString p2 = TAutorizacaoPagamento::FProximoNumero(p1);
  // The number after the last one given. The returned key and the audit row carry this one,
  // whereas PARAPAG keeps the last number used; mixing the two up would shift either by one.
  const QString livre = TAutorizacaoPagamento::FProximoNumero(p2);
  EXPECT_EQ(numeros(), (QStringList{"NF100|" + p1 + "|S", "NF200|-|-", "NF300|" + p2 + "|S"}));
  EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString().trimmed(), p2);
  EXPECT_EQ(chave, "01" + livre);
  EXPECT_EQ(auditoria(), QStringList{"01" + livre + "|Alteração|Emitiu AP's na rotina Emissão de AP Individual"});
  EXPECT_EQ(lista[0].NumeroAp, p1);
  EXPECT_EQ(lista[2].NumeroAp, p2);
  EXPECT_TRUE(lista[1].NumeroAp.isEmpty());
  // Issued payables are no longer offered.
  EXPECT_EQ(candidatos().size(), 1);
}

// Null and blank start at 1. A stored BO0000000007 gives AP0000000008: the digits count on and the
// prefix becomes AP. AP2147483647 is the largest signed 32-bit value, so its successor fails if
// the digits pass through an int. A letter among the digits, or ten nines with no room for another
// number, makes the issue fail.
INSTANTIATE_TEST_SUITE_P(
  Tabela, ApContador,
  ::testing::Values(TApzCasoContador{"Nulo", nullptr, "AP0000000001"},
                    TApzCasoContador{"EmBranco", "", "AP0000000001"},
                    TApzCasoContador{"Nove", "AP0000000009", "AP0000000010"},
                    TApzCasoContador{"PrefixoDeBordero", "BO0000000007", "AP0000000008"},
                    TApzCasoContador{"AlemDe32Bits", "AP2147483647", "AP2147483648"},
                    TApzCasoContador{"NaoNumerico", "AP00000X0001", nullptr},
                    TApzCasoContador{"Esgotado", "AP9999999999", nullptr}),
  [](const auto& info) { return std::string(info.param.nome); });

// Blanks count as no number yet. Ten digits follow the prefix, so 9999999998 still has a successor
// and 9999999999 has none. "-000000001" would read as a valid negative integer, hence its own
// check that a sign is refused.
TEST(ApProximoNumero, SequenciaEFalhas)
{
  EXPECT_EQ(TAutorizacaoPagamento::FProximoNumero("  "), "AP0000000001");
  EXPECT_EQ(TAutorizacaoPagamento::FProximoNumero("AP0000000099"), "AP0000000100");
  EXPECT_EQ(TAutorizacaoPagamento::FProximoNumero("AP9999999998"), "AP9999999999");
  EXPECT_THROW(TAutorizacaoPagamento::FProximoNumero("AP9999999999"), EConversao);
  EXPECT_THROW(TAutorizacaoPagamento::FProximoNumero("AP-000000001"), EConversao);
}

// With no row in PARAPAG there is no counter to draw from. The issue reports this by returning
// false, not by an exception, leaves no audit row and must not leave its transaction open.
TEST_F(ApAutorizacao, SemParametrosNadaEGravado)
{
  executar("DELETE FROM PARAPAG");
  TListaAp lista = candidatos();
  marcaTodos(lista);
  EXPECT_FALSE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Periodo));
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
  EXPECT_TRUE(auditoria().isEmpty());
  EXPECT_FALSE(cn()->emTransacao());
}

// One payable vanishes between the listing and the issue. The result is false without an audit
// row, and the two payables that still exist stay unnumbered too: the marked rows are issued
// together or not at all.
TEST_F(ApAutorizacao, DocumentoExcluidoNadaEGravado)
{
  TListaAp lista = candidatos();
  marcaTodos(lista);
  // The code is renamed, not deleted, and in both tables, so that the payable and its movements
  // still match for the closing check while the listed NF300 is no longer found.
  executar("UPDATE DOCUPAG SET CODDOCTO = 'NF999' WHERE CODDOCTO = 'NF300'");
  executar("UPDATE MOVIPAG SET CODDOCTO = 'NF999' WHERE CODDOCTO = 'NF300'");
  EXPECT_FALSE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, false, TRotinaAp::Automatica));
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF999|-|-"}));
  EXPECT_TRUE(valor("SELECT NUMEROAP FROM PARAPAG").isNull());
  EXPECT_TRUE(auditoria().isEmpty());
}

// Each statement of the issue failed in turn: the payables and the counter
// stay as before; a failed run leaves only its failure audit row.
TEST_F(ApAutorizacao, FalhaEmCadaComandoDeixaSoAAuditoriaDaFalha)
{
  // The counter starts at 41 so that a leak would show. Had a failed run moved it, the run that
  // succeeds would begin beyond AP0000000042.
  executar("UPDATE PARAPAG SET NUMEROAP = 'AP0000000041'");
  TListaAp base = candidatos();
  marcaTodos(base);
  int falhas = 0;
  teste::verificaFalhaEmCadaComando(conexao(), {"DOCUPAG", "PARAPAG"}, [&] {
    // Each run gets a fresh copy of the marked list, since a run may write numbers into the list
    // it receives.
    TListaAp lista = base;
    try {
      TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Periodo);
    } catch (const EEmissaoAp& e) {
      ++falhas;
      EXPECT_TRUE(e.mensagem().startsWith("Houve um erro ao gravar o numero das AP's.\r\n"));
      EXPECT_TRUE(lista[0].NumeroAp.isEmpty());
      // Passed on after the checks, so that the helper running the body learns that the run
      // failed.
      throw;
    }
  });
  // More than three failures show that the injected fault reached several statements of the issue;
  // with too few, the checks above would hardly have run.
  EXPECT_GT(falhas, 3);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000042|S", "NF200|AP0000000043|S", "NF300|AP0000000044|S"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE OBSERVACAO LIKE 'Emitiu AP%'"), 1);
  // No failure left a success row, and none wrote more than its own failure row.
  EXPECT_LE(contagem("SELECT COUNT(*) FROM MOVLOG WHERE OBSERVACAO LIKE 'Erro ao gravar n%'"), falhas);
}

// ------------------------------------------------------------- concurrency

// The same race on the embedded engine and through the server.
using ApAutorizacaoNosDoisModos = TNosDoisModos<ApAutorizacao>;
// Instantiates the parameterised tests of the alias above for both ways of reaching the database,
// so the race below is run under each.
ORV_NOS_DOIS_MODOS(ApAutorizacaoNosDoisModos);

// Two workstations listed the same payables; the first issues, then the
// second: the second draws the following numbers for what is still free and
// is refused, writing nothing, for a payable the first numbered.
TEST_P(ApAutorizacaoNosDoisModos, DuasConexoesNumerosDistintosEUmSoVenceNoMesmoDocumento)
{
  // The second workstation is a connection of its own, and both lists are read before either
  // issues. The second therefore works from a list that is already out of date.
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnAp2"));
  TListaAp primeira = candidatos(cn());
  TListaAp segunda = candidatos(outra.get());
  primeira[0].Marcador = "S";
  primeira[1].Marcador = "S";
  segunda[2].Marcador = "S";
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), primeira, true, TRotinaAp::Individual));
  // The second list was read while the counter was still null, yet NF300 gets AP0000000003: the
  // number comes from the counter at the time of the issue, not from the time of the search.
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(outra.get(), segunda, true, TRotinaAp::Automatica));
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000001|S", "NF200|AP0000000002|S", "NF300|AP0000000003|S"}));
  EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString().trimmed(), "AP0000000003");

  // The same payable from both: exactly one numbers it.
  documento("NF400");
  // The first three payables are numbered by now, so both lists hold NF400 alone.
  TListaAp a = candidatos(cn()), b = candidatos(outra.get());
  ASSERT_EQ(a.size(), 1);
  marcaTodos(a);
  marcaTodos(b);
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), a, true, TRotinaAp::Individual));
  try {
    // List b still shows NF400 as free. The issue has to look at the stored row, find AP0000000004
    // there and refuse; relying on the list would replace a number that may already be printed.
    TAutorizacaoPagamento::FGravaNumeroAP(outra.get(), b, true, TRotinaAp::Individual);
    FAIL() << "the second workstation should be refused";
  } catch (const EEmissaoAp& e) {
    EXPECT_TRUE(e.mensagem().contains("NF400")) << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().contains("AP0000000004"));
  }
  EXPECT_EQ(linhas("SELECT NUMEROAP, EMITIUAP FROM DOCUPAG WHERE CODDOCTO = 'NF400'"),
            QStringList{"AP0000000004|S"});
  // The refused issue leaves the counter at 4, so no number is lost to it.
  EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString().trimmed(), "AP0000000004");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE OBSERVACAO LIKE 'Erro ao gravar n%'"), 1);
  EXPECT_FALSE(outra->emTransacao());
}

// While one workstation holds the counter, the other's issue waits for it
// and then draws the numbers after the first's.
TEST_F(ApAutorizacao, ContadorPresoPorOutraTransacaoSegueDepoisDela)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnAp2"));
  TListaAp primeira = candidatos(cn());
  TListaAp segunda = candidatos(outra.get());
  primeira[0].Marcador = "S";
  segunda[1].Marcador = "S";
  // The test opens the transaction itself, and the issue below works inside it without committing.
  // That keeps the counter row locked until confirmar().
  cn()->iniciarTransacao();
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), primeira, true, TRotinaAp::Individual));
  // Atomic because the main thread reads it while the other is running. The plain ok and erro are
  // read after join(), which orders the accesses.
  std::atomic<bool> pronto{false};
  bool ok = false;
  QString erro;
  std::thread t([&] {
    try {
      ok = TAutorizacaoPagamento::FGravaNumeroAP(outra.get(), segunda, true, TRotinaAp::Individual);
    } catch (const EErro& e) {
      erro = e.mensagem();
    }
    pronto = true;
  });
  // Waits until the other connection is seen blocked on the counter's UPDATE; looking at pronto
  // straight away could just mean that the thread had not got that far. EXPECT is used because an
  // ASSERT would return here and destroy a thread not yet joined, which terminates the process.
  EXPECT_TRUE(teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("UPDATE PARAPAG SET NUMEROAP")));
  EXPECT_FALSE(pronto.load());  // waiting on the counter row
  // The commit releases the counter row, and the waiting issue goes on from the committed
  // AP0000000001. Joining before it would wait for a thread that is itself waiting for this
  // transaction.
  cn()->confirmar();
  t.join();
  EXPECT_TRUE(ok) << erro.toStdString();
  // The second issue drew 2, not 1 again, so it used the counter as it stood after the wait.
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000001|S", "NF200|AP0000000002|S", "NF300|-|-"}));
}

// -------------------------------------------------------------- the search

TEST_F(ApAutorizacao, PesquisaVinculaValoresEPadroes)
{
  // The doubled quote is SQL's way of writing one, so the stored code is NF'10. Both tables are
  // renamed to keep the movements with their payable.
  executar("UPDATE DOCUPAG SET CODDOCTO = 'NF''10' WHERE CODDOCTO = 'NF300'");
  executar("UPDATE MOVIPAG SET CODDOCTO = 'NF''10' WHERE CODDOCTO = 'NF300'");
  TFiltroAp f;
  f.CodEmpresa = "01";
  // A lower-case pattern finds NF100, NF200 and NF'10: the search ignores case and accepts % as a
  // wildcard.
  f.CodDocto = "nf%";
  EXPECT_EQ(TAutorizacaoPagamento::FPesquisa(cn(), f).size(), 3);
  f.CodDocto = "NF'10";
  const TListaAp l = TAutorizacaoPagamento::FPesquisa(cn(), f);
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].NomeFornec, "ACME COMERCIO DE MATERIAIS LTDA");
  EXPECT_EQ(l[0].DescTipoDocto.trimmed(), "DUPLICATA");
  EXPECT_EQ(l[0].DescTipoFornec.trimmed(), "MATERIAIS");
  EXPECT_EQ(l[0].DescricaoContaCxa.trimmed(), "FORNECEDORES");
  EXPECT_EQ(l[0].DescricaoCentroCusto.trimmed(), "ADMINISTRACAO");
  EXPECT_DOUBLE_EQ(l[0].ValorDocto, 100);
  // Pasted into the statement, this text would make the condition true for every row. Bound as a
  // value it is merely a code that no payable has, so the result is empty.
  f.CodDocto = "X' OR '1'='1";
  EXPECT_TRUE(TAutorizacaoPagamento::FPesquisa(cn(), f).isEmpty());
  // The reprint finds numbered payables, paid ones with the amount paid.
  TListaAp lista = candidatos();
  marcaTodos(lista);
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Individual));
  // Paid 40 and discounted 60 settle the full 100. The movement inserted next carries the same two
  // amounts, as the invariants compare a payable with its movements.
  executar("UPDATE DOCUPAG SET VALORPAGO = 40, VALORDESC = 60, SITUACAO = '2' WHERE NUMEROAP = 'AP0000000001'");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, TIPOMOV, NUMORD, DT_MOVIMENTO, VALORMOV, "
           "JUROSMULTA, VALORDESC, ESTORNADO) SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, '4', '000000009999', "
           "'2024-03-10', 40, 0, 60, 'N' FROM DOCUPAG WHERE NUMEROAP = 'AP0000000001'");
  TFiltroAp r;
  r.Reimpressao = true;
  r.CodEmpresa = "01";
  // The pattern matches AP0000000001 but neither AP0000000002 nor AP0000000003, and again in lower
  // case.
  r.NumeroAp = "ap%1";
  const TListaAp re = TAutorizacaoPagamento::FPesquisa(cn(), r);
  ASSERT_EQ(re.size(), 1);
  EXPECT_EQ(re[0].NumeroAp, "AP0000000001");
  // The payable was entered at 100; once it is paid, the reprint shows the 40 paid.
  EXPECT_DOUBLE_EQ(re[0].ValorDocto, 40);
  // An empty number sets no condition, so the paid payable and the two open ones are found.
  r.NumeroAp.clear();
  EXPECT_EQ(TAutorizacaoPagamento::FPesquisa(cn(), r).size(), 3);
}

// ---------------------------------------------------------------- the form

TEST_F(ApAutorizacao, FormularioDuasPorPaginaSoMarcadas)
{
  TListaAp lista = candidatos();
  documento("NF400");
  // Read again so that the list includes NF400, written after the first search.
  lista = candidatos();
  ASSERT_EQ(lista.size(), 4);
  lista[0].Marcador = "S";
  // With the second row left out, three forms remain: NF100 and NF300 share the first page and
  // NF400 starts the second. Pages are filled by marked rows, not by position in the list.
  lista[1].Marcador = "N";
  lista[2].Marcador = "S";
  lista[3].Marcador = "S";
  // Number and amount are set in memory alone. The form prints what the list holds, so no issue is
  // needed here.
  lista[0].NumeroAp = "AP0000000001";
  lista[0].ValorDocto = 1500.5;
  // The time of printing is passed in, which lets the heading be compared exactly.
  const auto paginas = TRelApInd::FPaginas(lista, "MATRIZ", QDateTime(QDate(2024, 3, 10), QTime(9, 30)));
  ASSERT_EQ(paginas.size(), 2);
  ASSERT_EQ(paginas[0].Formularios.size(), 2);
  ASSERT_EQ(paginas[1].Formularios.size(), 1);
  EXPECT_EQ(paginas[0].Formularios[0].CodDocto, "NF100");
  EXPECT_EQ(paginas[0].Formularios[1].CodDocto, "NF300");
  EXPECT_EQ(paginas[1].Formularios[0].CodDocto, "NF400");
  const QStringList t1 = paginas[0].textos();
  EXPECT_EQ(t1.count("Página:"), 2);
  // Both forms on a page carry that page's number, so "1" appears twice and not "1" and "2".
  EXPECT_EQ(t1.count("1"), 2);
  EXPECT_TRUE(paginas[1].textos().contains("2"));
  EXPECT_FALSE(t1.contains("NF200"));
  // The amount with decimal comma and thousands point, whatever the workstation's setting.
  EXPECT_TRUE(t1.contains("1.500,50")) << t1.join(" | ").toStdString();
  for (const char* s : {"MATRIZ", "Relatório de Contas a Pagar", "10/03/2024 09:30:00", "AP0000000001",
                        "ACME COMERCIO DE MATERIAIS LTDA", "MATERIAIS", "DP - DUPLICATA", "20/03/2024",
                        "Contas a Pagar", "Tesouraria", "Cheque Assinado Por", "Contabilidade"})
    EXPECT_TRUE(t1.contains(QString::fromUtf8(s))) << s;
  // The second form sits one band below the first, at the same offsets.
  auto posicao = [](const TPaginaAp& p, const QString& texto, int n) {
    // Finds occurrence n, counted from 0, of a text on the page. The count moves on just for
    // matching elements, because && tests the text first. When there are too few, the point (-1,
    // -1) comes back and fails the comparison.
    int k = 0;
    for (const auto& e : p.Elementos)
      if (e.Texto == texto && k++ == n) return e.Ponto;
    return QPointF(-1, -1);
  };
  // The first form has this label at 50.7 and the second 135.7 lower, at 186.4. On the second page
  // the position starts over at 50.7, so offsets do not build up across pages.
  EXPECT_NEAR(posicao(paginas[0], "Favorecido:", 0).y(), 2 + 4.2 + 44.5, 1e-9);
  EXPECT_NEAR(posicao(paginas[0], "Favorecido:", 1).y(), 2 + 4.2 + 135.7 + 44.5, 1e-9);
  EXPECT_NEAR(posicao(paginas[1], "Favorecido:", 0).y(), 2 + 4.2 + 44.5, 1e-9);

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("ap.pdf");
  ASSERT_TRUE(TRelApInd::FGravaPdf(lista, "MATRIZ", pdf));
  EXPECT_EQ(apzPaginasPdf(pdf), 2);
  for (auto& i : lista) i.Marcador = "N";
  // With no row marked the result is false and no file may appear, not even an empty one.
  EXPECT_FALSE(TRelApInd::FGravaPdf(lista, "MATRIZ", pasta.filePath("vazio.pdf")));
  EXPECT_FALSE(QFile::exists(pasta.filePath("vazio.pdf")));
}

// ------------------------------------------------------- the period window

class ApJanelaPeriodo : public ApAutorizacao {
protected:
  TFMovApPer* abreJanela() { return abre<TFMovApPer>([] { return new TFMovApPer; }); }
  // A date typed in and left with Enter.
  void sai(QLineEdit* campo, const QString& texto)
  {
    // Focus comes first because the key goes to the focused field, and setText alone does not
    // start the check. The key press does that, and Enter then moves the focus on.
    campo->setFocus();
    campo->setText(texto);
    tecla(Qt::Key_Return);
    processa();
  }
  // Both dates accepted: "&Emitir AP's" enabled.
  void periodo(TFMovApPer* j, const QString& inicio, const QString& fim)
  {
    sai(j->DataInic(), inicio);
    sai(j->DataFim(), fim);
    // An ASSERT in a helper ends just the helper: the test goes on, with the failure already
    // recorded.
    ASSERT_TRUE(j->btnEmitirAPs()->isEnabled());
  }
};

// One visit to the date fields and the state it must leave. "//" is what an empty date field reads
// as, its mask with no digits; foco is the object name of the control that has the focus
// afterwards.
struct TApzCasoPeriodo {
  const char* nome;
  const char* inicio;
  const char* fim;       // nullptr: the end is not visited
  const char* mensagem;  // nullptr: none
  const char* textoInicio;
  const char* textoFim;
  const char* foco;
  bool emitir;
};

class ApPeriodoCampos : public ApJanelaPeriodo, public ::testing::WithParamInterface<TApzCasoPeriodo> {};

TEST_P(ApPeriodoCampos, MensagemFocoEBotao)
{
  const auto& c = GetParam();
  auto* j = abreJanela();
  // Nothing can be issued until both dates have been accepted.
  EXPECT_FALSE(j->btnEmitirAPs()->isEnabled());
  sai(j->DataInic(), QString::fromLatin1(c.inicio));
  if (c.fim) sai(j->DataFim(), QString::fromLatin1(c.fim));
  // The helper hands over the messages shown since its last call, so this compares the complete
  // set and also catches an extra one.
  EXPECT_EQ(novasMensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
  EXPECT_EQ(j->DataInic()->text(), QString::fromLatin1(c.textoInicio));
  EXPECT_EQ(j->DataFim()->text(), QString::fromLatin1(c.textoFim));
  // Stops here when no control has the focus, as the next line dereferences it.
  ASSERT_NE(foco(), nullptr);
  EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco));
  EXPECT_EQ(j->btnEmitirAPs()->isEnabled(), c.emitir);
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
}

// A blank start becomes 01/01/1901 and a blank end 01/01/2999, which leaves that side of the
// period open. A date that is not in the calendar, such as 31/02/2024, is cleared and keeps the
// focus. An end before the start also keeps the focus, but its text stays to be corrected.
INSTANTIATE_TEST_SUITE_P(
  Tabela, ApPeriodoCampos,
  ::testing::Values(
    TApzCasoPeriodo{"InicioEmBranco", "", nullptr, nullptr, "01/01/1901", "//", "DataFim", false},
    TApzCasoPeriodo{"InicioInvalido", "32/13/2024", nullptr, "Data Inválida !", "//", "//", "DataInic", false},
    TApzCasoPeriodo{"FimEmBranco", "01/03/2024", "", nullptr, "01/03/2024", "01/01/2999", "btnEmitirAPs", true},
    TApzCasoPeriodo{"FimValido", "", "31/03/2024", nullptr, "01/01/1901", "31/03/2024", "btnEmitirAPs", true},
    TApzCasoPeriodo{"FimInvalido", "01/03/2024", "31/02/2024", "Data Inválida !", "01/03/2024", "//", "DataFim", false},
    TApzCasoPeriodo{"InicioDepoisDoFim", "21/03/2024", "20/03/2024", "Data Final deverá ser maior que a Data Inicial !",
                    "21/03/2024", "20/03/2024", "DataFim", false}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ApJanelaPeriodo, SemTeclaOuComSairNadaEVerificado)
{
  auto* j = abreJanela();
  // Visited with the mouse alone: nothing is checked.
  j->DataInic()->setFocus();
  // setText sends no key event, so the field counts as untouched and the impossible date passes
  // unremarked.
  j->DataInic()->setText("32/13/2024");
  j->DataFim()->setFocus();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(j->DataInic()->text(), "32/13/2024");
  j->DataInic()->setFocus();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  // Once a key was pressed, leaving for "&Sair" checks nothing either.
  tecla(Qt::Key_Shift);
  // The exit button is exempt from the check; otherwise a wrong date would keep the user from
  // leaving the window.
  j->BtSair()->setFocus();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(j->DataInic()->text(), "32/13/2024");
  // Leaving it for any other control checks it.
  j->DataInic()->setFocus();
  processa();
  j->DataFim()->setFocus();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"Data Inválida !"});
  EXPECT_EQ(foco(), j->DataInic());
  // The error emptied the start date. Moving on to the end now leaves it blank, so it is filled
  // with 01/01/1901, and a valid end then enables the button.
  sai(j->DataFim(), "31/03/2024");
  EXPECT_EQ(j->DataInic()->text(), "01/01/1901");
  EXPECT_TRUE(j->btnEmitirAPs()->isEnabled());
  // "&Sair" closes.
  QPointer<TFMovApPer> p(j);
  j->BtSair()->click();
  processa();
  // Processing events does not by itself carry out a pending deleteLater. Sending the deferred
  // deletions here does, and the QPointer turns null if the window was really destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
}

TEST_F(ApJanelaPeriodo, EscFecha)
{
  // A QPointer, since the window is expected to be gone by the end and a plain pointer could not
  // show it.
  QPointer<TFMovApPer> j(abreJanela());
  j->DataInic()->setFocus();
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(j.isNull());
}

TEST_F(ApJanelaPeriodo, ConfirmaEmiteTodosEImprime)
{
  // Four payables, two of them to be found: NF400 is due after the period, NF200 moves to another
  // branch, and NF300 differs in its order alone.
  documento("NF400", QDate(2024, 4, 5));
  executar("UPDATE DOCUPAG SET ORDEM = '2' WHERE CODDOCTO = 'NF300'");
  paraOutraFilial("NF200");
  // A global that the executor below changes; it is put back at the end so that other tests find
  // it as it was.
  const QString opcaoAntes = OpcaoImpressao;
  QStringList mostradas;
  // Stands in for running modal dialogs, which would wait for a user. It notes the class of each
  // dialog and sets the print option as a user's choice would.
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostradas << d->metaObject()->className();
    OpcaoImpressao = "C";
    return int(QDialog::Rejected);
  });
  auto* j = abreJanela();
  periodo(j, "", "31/03/2024");
  // The first answer is no: the dates, the button and the payables must stay as they were, so that
  // the user can simply press it again.
  mensagens->responder(false);
  j->btnEmitirAPs()->click();
  // Another branch's payable is left out; the other order's is included.
  EXPECT_EQ(novasMensagens(), QStringList{"Foram encontrados 2 documentos.\rConfirma a emissão das AP's?"});
  EXPECT_EQ(j->DataInic()->text(), "01/01/1901");
  EXPECT_TRUE(j->btnEmitirAPs()->isEnabled());
  EXPECT_TRUE(mostradas.isEmpty());
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-", "NF400|-|-"}));
  mensagens->responder(true);
  j->btnEmitirAPs()->click();
  // Drops the repeated question, so that the next comparison starts from an empty set.
  novasMensagens();
  EXPECT_EQ(mostradas, QStringList{"TTelaImp"});
  // The two payables found are numbered in sequence, while the one of the other branch and the one
  // due later stay free.
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000001|S", "NF200|-|-", "NF300|AP0000000002|S", "NF400|-|-"}));
  EXPECT_TRUE(j->lista().isEmpty());
  EXPECT_TRUE(j->DataFim()->text().remove('/').trimmed().isEmpty());
  EXPECT_FALSE(j->btnEmitirAPs()->isEnabled());
  EXPECT_EQ(foco(), j->DataInic());
  // Nothing left in the period.
  periodo(j, "01/04/2024", "04/04/2024");
  // NF400 is due on 05/04/2024, one day after this period, and the earlier payables are already
  // numbered or of another branch.
  j->btnEmitirAPs()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Nenhum documento encontrado."});
  EXPECT_EQ(foco(), j->DataInic());
  TExecutorModal::setExecutor({});
  OpcaoImpressao = opcaoAntes;
}

TEST_F(ApJanelaPeriodo, FalhaDaEmissaoMostraACausaENaoImprime)
{
  // The counter has letters where digits belong, so the issue fails after the user has confirmed
  // and before anything is printed.
  executar("UPDATE PARAPAG SET NUMEROAP = 'APXXXXXXXXXX'");
  QStringList mostradas;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostradas << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  auto* j = abreJanela();
  periodo(j, "", "");
  mensagens->responder(true);
  j->btnEmitirAPs()->click();
  const QStringList m = novasMensagens();
  // The first message is the confirmation, the second the failure. The latter puts the window's
  // heading before the one of the issue, so the cause reaches the user.
  ASSERT_EQ(m.size(), 2);
  EXPECT_TRUE(m[1].startsWith("Houve um erro ao imprimir as AP's.\r\nHouve um erro ao gravar o numero das AP's.\r\n"))
    << m[1].toStdString();
  EXPECT_TRUE(mostradas.isEmpty());
  // The window stays ready for another try, since nothing was written.
  EXPECT_TRUE(j->btnEmitirAPs()->isEnabled());
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
  EXPECT_EQ(auditoria(), QStringList{"01|Erro na Gravação|Erro ao gravar número de AP's na rotina Emissão de AP's por Período"});
  TExecutorModal::setExecutor({});
}

// ------------------------------------------- the automatic and reprint windows

class ApJanelaLista : public ApAutorizacao {
public:
  // These members are public because the steps of the field table are free lambdas, not members of
  // the fixture.
  QStringList dialogos;   // the modal windows shown
  // Empty means that the user closes the supplier search without choosing.
  QString escolhido;      // the supplier the search picks
  QList<QDialog*> modais; // with their modality and owner checked
  // Starts true and can just be turned false, so it proves something only together with dialogos
  // showing that the reprint window did open.
  bool modalSemDono = true;
  TFAutorizaPag* abreAutomatica() { return abre<TFAutorizaPag>([] { return new TFAutorizaPag; }); }
  TfrmReimprimeAP* abreReimpressao() { return abre<TfrmReimprimeAP>([] { return new TfrmReimprimeAP; }); }
  void sai(QLineEdit* campo, const QString& texto)
  {
    campo->setFocus();
    campo->setText(texto);
    tecla(Qt::Key_Return);
    processa();
  }

protected:
  // Replaces modal dialogs for the tests of this fixture. The supplier search answers through its
  // two globals, the reprint window is checked for modality and owner, and other dialogs are taken
  // as the print choice.
  void SetUp() override
  {
    ApAutorizacao::SetUp();
    m_opcaoAntes = OpcaoImpressao;
    TExecutorModal::setExecutor([this](QDialog* d) {
      dialogos << d->metaObject()->className();
      if (qobject_cast<TFPesqFornece*>(d)) {
        // Both globals are set even when nothing was chosen, so that a supplier left from an
        // earlier search is not picked up.
        VCodFornecPesq = escolhido;
        VNomeFornecPesq = escolhido.isEmpty() ? QString() : QStringLiteral("ACME COMERCIO DE MATERIAIS LTDA");
      } else if (qobject_cast<TfrmReimprimeAP*>(d)) {
        if (d->parent() || d->windowModality() != Qt::ApplicationModal) modalSemDono = false;
      } else {
        OpcaoImpressao = "C";
      }
      // Rejected is returned even when a supplier was chosen: the windows take the choice from the
      // globals, not from the dialog's result.
      return int(QDialog::Rejected);
    });
  }
  // Runs after a failed assertion too, so the executor, which holds a pointer to this fixture, is
  // removed before the fixture is destroyed.
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    OpcaoImpressao = m_opcaoAntes;
    ApAutorizacao::TearDown();
  }

private:
  QString m_opcaoAntes;
};

// One handling of a search field. The steps receive the fixture as well as the window, to use its
// typing helper and set what the supplier search picks. A null foco skips the focus check, and an
// empty confere means no further check.
struct TApzCasoCampoLista {
  const char* nome;
  std::function<void(ApJanelaLista&, TFListaAp*)> passos;
  const char* mensagem;  // nullptr: none
  const char* foco;
  std::function<void(TFListaAp*)> confere;
};

class ApListaCampos : public ApJanelaLista, public ::testing::WithParamInterface<TApzCasoCampoLista> {};

// The window's own check comes last because it may send keys and move the focus, as the case with
// the open type list does.
TEST_P(ApListaCampos, MensagemEFoco)
{
  const auto& c = GetParam();
  auto* j = abreAutomatica();
  c.passos(*this, j);
  EXPECT_EQ(novasMensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
  if (c.foco) {
    ASSERT_NE(foco(), nullptr);
    EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco));
  }
  // Calling an empty std::function would throw, so cases without a check are skipped.
  if (c.confere) c.confere(j);
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, ApListaCampos,
  ::testing::Values(
    TApzCasoCampoLista{"FornecedorCompletado", [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtCodFornec"), "7"); },
                       nullptr, "edtTipoDocto",
                       [](TFListaAp* j) {
                         // The 7 typed in is padded with zeros to the six digits of the stored
                         // code before the lookup.
                         EXPECT_EQ(j->campo("edtCodFornec")->text(), "000007");
                         EXPECT_EQ(j->campo("edtMostraFornec")->text(), "ACME COMERCIO DE MATERIAIS LTDA");
                       }},
    TApzCasoCampoLista{"FornecedorInexistente",
                       [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtCodFornec"), "99"); },
                       "Fornecedor não encontrado.", "edtCodFornec",
                       [](TFListaAp* j) { EXPECT_TRUE(j->campo("edtCodFornec")->text().isEmpty()); }},
    TApzCasoCampoLista{"FornecedorVazioSemEscolha",
                       [](ApJanelaLista& t, TFListaAp* j) {
                         t.sai(j->campo("edtCodFornec"), "");
                         // Leaving the supplier blank opens the search. Closing it without a
                         // choice is accepted, and the focus moves on, as the supplier is an
                         // optional filter.
                         EXPECT_EQ(t.dialogos, QStringList{"TFPesqFornece"});
                       },
                       nullptr, "edtTipoDocto", {}},
    TApzCasoCampoLista{"FornecedorVazioEscolhido",
                       [](ApJanelaLista& t, TFListaAp* j) {
                         // The choice has to be set before the field is left, because the search
                         // opens and returns during that call.
                         t.escolhido = "000007";
                         t.sai(j->campo("edtCodFornec"), "");
                       },
                       nullptr, "edtTipoDocto",
                       [](TFListaAp* j) {
                         EXPECT_EQ(j->campo("edtMostraFornec")->text(), "ACME COMERCIO DE MATERIAIS LTDA");
                       }},
    TApzCasoCampoLista{"TipoInexistente", [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtTipoDocto"), "XX"); },
                       "Tipo de documento não encontrado.", "edtTipoDocto",
                       [](TFListaAp* j) { EXPECT_TRUE(j->campo("edtTipoDocto")->text().isEmpty()); }},
    TApzCasoCampoLista{"TipoVazioAbreALista",
                       [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtTipoDocto"), ""); }, nullptr,
                       nullptr,
                       [](TFListaAp* j) {
                         EXPECT_TRUE(j->cmbMostraTipoDoc()->ListVisible());
                         // Esc on the open list gives the type up and goes back to the field.
                         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                         // Sent straight to the open list, where a user's key would land. The list
                         // must use it up: if it reached the window, Esc would act there too.
                         QApplication::sendEvent(j->cmbMostraTipoDoc()->view(), &esc);
                         EXPECT_FALSE(j->cmbMostraTipoDoc()->ListVisible());
                         EXPECT_EQ(QApplication::focusWidget(), j->campo("edtTipoDocto"));
                         EXPECT_TRUE(j->isVisible());
                       }},
    TApzCasoCampoLista{"TipoDaLista",
                       [](ApJanelaLista& t, TFListaAp* j) {
                         // Setting the text is enough to select the matching entry in the combo,
                         // before the field is left.
                         j->campo("edtTipoDocto")->setText("DP");
                         // The description and the type, as the other lookups show two columns.
                         EXPECT_EQ(j->cmbMostraTipoDoc()->currentText(), "DUPLICATA  DP");
                         t.sai(j->campo("edtTipoDocto"), "DP");
                       },
                       nullptr, "cmbMostraTipoDoc", {}},
    TApzCasoCampoLista{"InicioEmBranco", [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtDataIni"), ""); },
                       nullptr, "edtDataFim",
                       [](TFListaAp* j) { EXPECT_EQ(j->campo("edtDataIni")->text(), "01/01/1901"); }},
    TApzCasoCampoLista{"InicioInvalido",
                       [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtDataIni"), "32/13/2024"); },
                       "Data inválida.", "edtDataIni",
                       [](TFListaAp* j) { EXPECT_EQ(j->campo("edtDataIni")->text(), "//"); }},
    TApzCasoCampoLista{"InicioDepoisDoFim",
                       [](ApJanelaLista& t, TFListaAp* j) {
                         // The end date is put in without a key or a visit, so the one message
                         // comes from checking the start.
                         j->campo("edtDataFim")->setText("20/03/2024");
                         t.sai(j->campo("edtDataIni"), "21/03/2024");
                       },
                       "Data inicial deverá ser menor que a data final.", "edtDataIni",
                       [](TFListaAp* j) { EXPECT_EQ(j->campo("edtDataIni")->text(), "//"); }},
    TApzCasoCampoLista{"FimEmBranco", [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtDataFim"), ""); },
                       nullptr, "edtCodFornec",
                       [](TFListaAp* j) { EXPECT_EQ(j->campo("edtDataFim")->text(), "01/01/2999"); }},
    TApzCasoCampoLista{"FimAntesDoInicio",
                       [](ApJanelaLista& t, TFListaAp* j) {
                         // Unlike a start after the end, which is cleared to "//", an end before
                         // the start stays in the field with its text.
                         j->campo("edtDataIni")->setText("21/03/2024");
                         t.sai(j->campo("edtDataFim"), "20/03/2024");
                       },
                       "Data final deverá ser maior que a data inicial.", "edtDataFim",
                       [](TFListaAp* j) { EXPECT_EQ(j->campo("edtDataFim")->text(), "20/03/2024"); }},
    TApzCasoCampoLista{"FimInvalido",
                       [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtDataFim"), "31/02/2024"); },
                       "Data inválida.", "edtDataFim",
                       [](TFListaAp* j) { EXPECT_EQ(j->campo("edtDataFim")->text(), "//"); }},
    TApzCasoCampoLista{"DocumentoPesquisa",
                       [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtCodDocto"), "NF1%"); }, nullptr,
                       "dbgDocupagAP",
                       [](TFListaAp* j) {
                         // An ASSERT leaves just this lambda, which is enough to skip the checks
                         // that follow it.
                         ASSERT_EQ(j->lista().size(), 1);
                         EXPECT_TRUE(j->btnAcao()->isEnabled());
                         // The search itself fills blank dates with the widest limits, though
                         // neither date field was visited.
                         EXPECT_EQ(j->campo("edtDataIni")->text(), "01/01/1901");
                         EXPECT_EQ(j->campo("edtDataFim")->text(), "01/01/2999");
                       }},
    TApzCasoCampoLista{"NadaEncontrado",
                       [](ApJanelaLista& t, TFListaAp* j) { t.sai(j->campo("edtCodDocto"), "ZZ%"); },
                       "Nenhum documento encontrado.", "edtDataIni",
                       [](TFListaAp* j) { EXPECT_FALSE(j->btnAcao()->isEnabled()); }},
    TApzCasoCampoLista{"PesquisaParaNoFornecedor",
                       [](ApJanelaLista&, TFListaAp* j) {
                         // Supplier and date are both wrong. The search stops at the supplier: one
                         // message, and the date keeps its text because it was not reached.
                         j->campo("edtCodFornec")->setText("99");
                         j->campo("edtDataIni")->setText("32/13/2024");
                         j->btnPesquisar()->click();
                       },
                       "Fornecedor não encontrado.", "edtCodFornec",
                       [](TFListaAp* j) { EXPECT_EQ(j->campo("edtDataIni")->text(), "32/13/2024"); }},
    TApzCasoCampoLista{"PesquisaParaNaData",
                       [](ApJanelaLista&, TFListaAp* j) {
                         j->campo("edtDataIni")->setText("32/13/2024");
                         j->btnPesquisar()->click();
                       },
                       "Data inválida.", "edtDataIni", [](TFListaAp* j) { EXPECT_TRUE(j->lista().isEmpty()); }}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ApJanelaLista, PesquisaMarcaEmiteEReimprime)
{
  // The order is what makes NF300 unfit here. Searched alone it gives a message; among others it
  // is passed over and the rest is listed.
  executar("UPDATE DOCUPAG SET ORDEM = '2' WHERE CODDOCTO = 'NF300'");
  auto* j = abreAutomatica();
  j->campo("edtCodDocto")->setText("NF300");
  j->btnPesquisar()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Movimentos incompatíveis."});
  EXPECT_FALSE(j->btnAcao()->isEnabled());
  j->campo("edtCodDocto")->setText("NF%");
  j->btnPesquisar()->click();
  ASSERT_EQ(j->lista().size(), 2);  // the other order's payable skipped
  EXPECT_EQ(j->campo("edtDataIni")->text(), "01/01/1901");
  j->btnAcao()->click();
  // Rows arrive unmarked, so an issue straight after the search has nothing to work on and must
  // say so.
  EXPECT_EQ(novasMensagens(), QStringList{"Nenhum documento foi selecionado para impressão."});
  // Space marks the second row; Delete removes the first, unmarked one.
  j->grade()->setFocus();
  j->grade()->setCurrentCell(1, 0);
  tecla(Qt::Key_Space);
  // One of two rows is marked, so the "mark all" box stays clear. Once the unmarked row is
  // removed, all that remain are marked and the box ticks itself.
  EXPECT_FALSE(j->chkMarcarTodos()->isChecked());
  j->grade()->setCurrentCell(0, 0);
  // Delete takes the row off the list alone; the numbers read below show NF100 still stored and
  // still free.
  tecla(Qt::Key_Delete);
  ASSERT_EQ(j->lista().size(), 1);
  EXPECT_TRUE(j->chkMarcarTodos()->isChecked());
  j->btnAcao()->click();
  EXPECT_EQ(dialogos, QStringList{"TTelaImp"});
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|AP0000000001|S", "NF300|-|-"}));
  EXPECT_EQ(auditoria(),
            QStringList{"01AP0000000002|Alteração|Emitiu AP's na rotina Emissão de AP's Automática"});
  // A successful issue clears the window.
  EXPECT_TRUE(j->lista().isEmpty());
  EXPECT_FALSE(j->btnAcao()->isEnabled());
  EXPECT_TRUE(j->campo("edtCodDocto")->text().isEmpty());
  EXPECT_EQ(foco(), j->campo("edtDataIni"));

  // "&Reimprimir" opens the reprint window modally, owned by no window.
  j->btnReimprimir()->click();
  EXPECT_EQ(dialogos, (QStringList{"TTelaImp", "TfrmReimprimeAP"}));
  EXPECT_TRUE(modalSemDono);

  // The reprint finds it, prints the marked rows and writes nothing.
  auto* r = abreReimpressao();
  r->campo("edtCodAP")->setText("ap%");
  r->campo("edtCodAP")->setFocus();
  // Enter in the number field runs the search, as the button does, and the focus goes to the grid
  // when something is found.
  tecla(Qt::Key_Return);
  ASSERT_EQ(r->lista().size(), 1);
  EXPECT_EQ(foco(), r->grade());
  EXPECT_EQ(r->grade()->item(0, 4)->text(), "AP0000000001");
  r->btnAcao()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Nenhuma autorização foi selecionada para reimpressão."});
  r->chkMarcarTodos()->setChecked(true);
  r->btnAcao()->click();
  EXPECT_EQ(dialogos, (QStringList{"TTelaImp", "TfrmReimprimeAP", "TTelaImp"}));
  EXPECT_EQ(r->lista().size(), 1);  // the list stays
  // The reprint draws no number: the counter still holds the one from the issue.
  EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString().trimmed(), "AP0000000001");
  r->campo("edtCodAP")->setText("AP9%");
  r->btnPesquisar()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Nenhuma autorização encontrada."});
  EXPECT_FALSE(r->btnAcao()->isEnabled());
  EXPECT_EQ(foco(), r->campo("edtCodFornec"));
}

// Without the box ticked the search covers both branches and finds three payables; with it, NF200
// of branch 02 drops out. Clearing the window resets the filters but not this choice.
TEST_F(ApJanelaLista, FilialAtivaOuTodas)
{
  paraOutraFilial("NF200");
  auto* j = abreAutomatica();
  j->btnPesquisar()->click();
  EXPECT_EQ(j->lista().size(), 3);
  j->somenteAtiva()->setChecked(true);
  j->btnPesquisar()->click();
  EXPECT_EQ(j->lista().size(), 2);
  j->btnLimpar()->click();
  EXPECT_TRUE(j->somenteAtiva()->isChecked());  // the branch choice is kept
}

TEST_F(ApJanelaLista, EscAcimaELimpar)
{
  auto* j = abreAutomatica();
  // Up moves back a control, except in the list grid.
  j->campo("edtCodFornec")->setFocus();
  // The end date comes just before the supplier in the order of the controls. In the grid the same
  // key moves the current row, here from 2 to 1, and the focus stays.
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), j->campo("edtDataFim"));
  j->btnPesquisar()->click();
  ASSERT_EQ(foco(), j->grade());
  j->grade()->setCurrentCell(2, 0);
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), j->grade());
  EXPECT_EQ(j->grade()->currentRow(), 1);
  // Something on the window: Esc clears it as "&Limpar" does.
  j->chkMarcarTodos()->setChecked(true);
  j->campo("edtTipoDocto")->setText("DP");
  // Esc works in two steps: with anything filled in or listed it clears the window, and on an
  // empty one it closes it. The first press must therefore leave the window visible.
  tecla(Qt::Key_Escape);
  EXPECT_TRUE(j->isVisible());
  EXPECT_TRUE(j->lista().isEmpty());
  EXPECT_FALSE(j->chkMarcarTodos()->isChecked());
  EXPECT_FALSE(j->btnAcao()->isEnabled());
  EXPECT_TRUE(j->campo("edtTipoDocto")->text().isEmpty());
  // The combo has to be cleared along with the text field; a key left behind would still point to
  // a type that the field no longer shows.
  EXPECT_TRUE(j->cmbMostraTipoDoc()->KeyValue().isNull());
  EXPECT_EQ(j->campo("edtDataIni")->text(), "//");
  EXPECT_EQ(foco(), j->campo("edtDataIni"));
  // An empty window: Esc closes it.
  QPointer<TFAutorizaPag> p(j);
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
}

TEST_F(ApJanelaLista, ReimpressaoEscELimpar)
{
  auto* r = abreReimpressao();
  EXPECT_EQ(foco(), r->campo("edtCodFornec"));
  // Payables of a borderô are listed with the APs; a paid one shows what was paid.
  executar("UPDATE DOCUPAG SET NUMEROAP = 'BO0000000003', EMITIUAP = 'T' WHERE CODDOCTO = 'NF300'");
  r->btnPesquisar()->click();
  // The blank filters list the numbered payable whatever its prefix; the two without a number do
  // not appear.
  ASSERT_EQ(r->lista().size(), 1);
  EXPECT_TRUE(r->btnAcao()->isEnabled());
  r->campo("edtCodAP")->setText("BO%");
  // The text in the number field and the listed row count as content, so this press clears and the
  // next one closes.
  tecla(Qt::Key_Escape);  // filled in: cleared
  EXPECT_TRUE(r->isVisible());
  EXPECT_TRUE(r->campo("edtCodAP")->text().isEmpty());
  EXPECT_TRUE(r->lista().isEmpty());
  EXPECT_FALSE(r->btnAcao()->isEnabled());
  EXPECT_EQ(foco(), r->campo("edtCodFornec"));
  QPointer<TfrmReimprimeAP> p(r);
  tecla(Qt::Key_Escape);  // empty: closed
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
}

// The windows are made by key, as the menu does, after the module has registered them. Comparing
// the titles shows that each key leads to its own window.
TEST_F(ApJanelaLista, ChavesDoMenuAbremAsJanelas)
{
  PRegistraJanelasPayables();
  for (const auto& [chave, titulo] : {std::pair<const char*, const char*>{"FMovApPer", "Emissão de AP's por Período"},
                                      {"FAutorizaPag", "Emissão de AP´s Automática"}}) {
    QWidget* j = TCatalogoJanelas::criar(QString::fromLatin1(chave), nullptr);
    ASSERT_NE(nullptr, j) << chave;
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(titulo));
    // Created without a parent, so the test owns the window and must delete it.
    delete j;
  }
}

// Opened by their openers (the menu key; "&Reimprimir" for the reprint) and
// driven by the user: on opening, after a search, after marking, after an
// issue or print, after a search that finds nothing and after "&Limpar";
// every control's enabled state and the list's size after each step.
TEST_F(ApJanelaLista, EstadosPeloUsuario)
{
  PRegistraJanelasPayables();
  // The catalogue returns a plain QWidget; the cast relies on this key being registered for this
  // class.
  auto* j = abre<TFAutorizaPag>(
    [] { return static_cast<TFAutorizaPag*>(TCatalogoJanelas::criar(QStringLiteral("FAutorizaPag"), nullptr)); });
  // Filled by the executor when the button opens the reprint window. A QPointer turns null if the
  // window is destroyed on return, which the ASSERT further down would report.
  QPointer<TfrmReimprimeAP> reimpressao;
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (auto* r = qobject_cast<TfrmReimprimeAP*>(d)) reimpressao = r;
    else OpcaoImpressao = "C";
    return int(QDialog::Rejected);
  });
  // One letter per control, H for enabled and D for disabled. Controls that a window lacks are
  // left out, so the function serves both: the automatic window has 5 fields and 7 other controls,
  // the reprint window 6 and 6, which makes 12 letters each.
  const auto estado = [](TFListaAp* w) {
    QString r;
    for (const char* nome : {"edtDataIni", "edtDataFim", "edtCodFornec", "edtTipoDocto", "edtCodDocto", "edtCodAP"})
      if (QLineEdit* e = w->campo(nome)) r += e->isEnabled() ? u'H' : u'D';
    for (QWidget* c : std::initializer_list<QWidget*>{w->cmbMostraTipoDoc(), w->chkMarcarTodos(), w->grade(),
                                                      w->btnPesquisar(), w->btnAcao(), w->btnReimprimir(),
                                                      w->btnLimpar()})
      if (c) r += c->isEnabled() ? u'H' : u'D';
    return r;
  };
  const auto marca = [](TFListaAp* w) { teste::clica(w->chkMarcarTodos()); };
  // The steps run in order on the same window, so each starts from the state left by the one
  // before and they cannot be reordered freely.
  struct TPasso {
    const char* caso;
    std::function<void(TFListaAp*)> acao;
    const char* estado;
    int linhas;
  };
  //                                                    DI DF Fo Ti Do LT MT Gd Pe Em Re Li
  const TPasso automatica[] = {
    {"ao abrir", [](TFListaAp*) {}, "HHHHHHHHHDHH", 0},
    {"pesquisa", [](TFListaAp* w) { teste::clica(w->btnPesquisar()); }, "HHHHHHHHHHHH", 2},
    {"marcados", marca, "HHHHHHHHHHHH", 2},
    {"emitidos", [](TFListaAp* w) { teste::clica(w->btnAcao()); }, "HHHHHHHHHDHH", 0},
    {"nada achado",
     [](TFListaAp* w) {
       w->campo("edtCodDocto")->setText("XX");
       teste::clica(w->btnPesquisar());
     },
     "HHHHHHHHHDHH", 0},
    {"limpar", [](TFListaAp* w) { teste::clica(w->btnLimpar()); }, "HHHHHHHHHDHH", 0},
  };
  // Done before the first step: the search then lists NF100 and NF200 and passes over NF300, which
  // explains the two rows expected below.
  executar("UPDATE DOCUPAG SET ORDEM = '2' WHERE CODDOCTO = 'NF300'");
  for (const TPasso& p : automatica) {
    SCOPED_TRACE(p.caso);
    p.acao(j);
    processa();
    // Messages are not the subject here, so they are discarded, and a step that shows one does not
    // disturb the next.
    novasMensagens();
    EXPECT_EQ(estado(j), QString::fromUtf8(p.estado));
    EXPECT_EQ(j->lista().size(), p.linhas);
  }
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000001|S", "NF200|AP0000000002|S", "NF300|-|-"}));

  teste::clica(j->btnReimprimir());
  ASSERT_TRUE(reimpressao);
  // The executor returned without showing the dialog, so the window is shown here before it is
  // clicked.
  mostra(reimpressao);
  //                                                 Fo Ti Do DI DF AP LT MT Gd Lo Im Li
  const TPasso reimprime[] = {
    {"ao abrir", [](TFListaAp*) {}, "HHHHHHHHHHDH", 0},
    {"localizar", [](TFListaAp* w) { teste::clica(w->btnPesquisar()); }, "HHHHHHHHHHHH", 2},
    {"marcados e impressos", [&](TFListaAp* w) { marca(w); teste::clica(w->btnAcao()); }, "HHHHHHHHHHHH", 2},
    {"nada achado",
     [](TFListaAp* w) {
       // No number starts with AP9, so the search empties the list and the print button, the
       // eleventh letter, goes back to disabled.
       w->campo("edtCodAP")->setText("AP9%");
       teste::clica(w->btnPesquisar());
     },
     "HHHHHHHHHHDH", 0},
    {"limpar", [](TFListaAp* w) { teste::clica(w->btnLimpar()); }, "HHHHHHHHHHDH", 0},
  };
  for (const TPasso& p : reimprime) {
    SCOPED_TRACE(p.caso);
    p.acao(reimpressao);
    processa();
    novasMensagens();
    EXPECT_EQ(estado(reimpressao), QString::fromUtf8(p.estado));
    // Printing keeps the two rows listed, unlike an issue, which empties the list.
    EXPECT_EQ(reimpressao->lista().size(), p.linhas);
  }
  reimpressao->close();
  // The pointer is null if closing already destroyed the window, and deleting null does nothing.
  delete reimpressao.data();
}
