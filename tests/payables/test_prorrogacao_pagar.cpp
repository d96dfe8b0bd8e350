// Extending an open payable, on a real database: the value raised by the
// difference and the movement "6" written together; only open, partly
// liquidated and protested payables; a payable paid, changed or deleted by
// another attachment after it was shown is refused with nothing written
// (also while that attachment still holds the row); any failed statement
// leaves the database as it was; and the window driven through its widgets:
// the F12 list, the typed path's refusals, the date and value checks, Ok.
#include "UGeometriaJanela.h"
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UFProrrogaPag.h"
#include "payables/entry/UProrrogacaoPagar.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include <QLabel>
#include <QTableWidget>
#include <QThread>
#include <atomic>
#include <functional>
#include <set>
#include <vector>
#include <thread>

namespace {

// NF100 as shown: value 100, paid 40, due 20/03/2024.
TProrrogacaoPagar prPedido(double novoValor = 70, const QDate& novo = QDate(2024, 4, 20))
{
  // The fields ending in Visto are what the user saw on screen; the extension is refused when the
  // stored row no longer agrees with them. A test that changes the row first must change them too,
  // unless the refusal is what it wants.
  TProrrogacaoPagar p;
  p.CodEmpresa = "01";
  p.TipoDocto = "DP";
  p.CodDocto = "NF100";
  p.CodFornec = "000007";
  p.SituacaoVista = "3";
  p.ValorDoctoVisto = 100;
  p.ValorPagoVisto = 40;
  p.ValorDescVisto = 0;
  p.VencimentoVisto = QDate(2024, 3, 20);
  p.NovoVencimento = novo;
  // This is the new open value, not the new document value. With 100 less 40 paid, 60 is open;
  // asking for 70 gives a difference of 10 and a document of 110.
  p.NovoValor = novoValor;
  return p;
}

} // namespace

// Starts each test with NF100 partly paid, in situation 3. The business layer works on m_cn while
// checks and direct SQL go through conexao(), so what a check reads from an extension has been
// committed.
class PrProrrogacao : public PgTesteLiquidacao {
public:
  // Looks a control up by object name, as a QLineEdit unless another type is given. A control of
  // another type counts as not found.
  template <typename T = QLineEdit> T* w(const char* nome)
  {
    T* r = janela->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(r, nullptr) << nome;
    return r;
  }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (INFCENTROCUSTO, USARDTMOV) VALUES ('S', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME LTDA')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('011', '6', '1', '1', '1', 'N', 'N', 'N')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    // This date becomes DT_MOVIMENTO of the extension and is the earliest new due date the window
    // takes: 09/03/2024 is refused further down.
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnProrroga"));
    // NF100 of 100 paid 40.
    TGravaDocumentoPagarBO(m_cn.get()).FIncluir(pgDocumentoManual());
    // Paying 40 of 100 moves the payable from situation 1 to 3, the state prPedido describes.
    paga("NF100", 40, "1", 0);
    // Entering and paying NF100 may have left rows in these two tables; they are emptied so that a
    // test starts without them.
    executar("DELETE FROM MOVLOG");
    executar("DELETE FROM MVINTEG");
  }
  void TearDown() override
  {
    // The extra connection is closed before the base class takes the test database down.
    m_cn.reset();
    TesteCadastro::TearDown();
  }
  // The situation and paid amount are those from before this payment, so a second call must pass
  // what the first one left: after 40 paid, "3" and 40. Passing another connection makes the
  // payment come from another user; without one it goes through m_cn.
  void paga(const QString& doc, double valor, const QString& situacao, double pago, TConexaoBanco* cn = nullptr)
  {
    TLiquidacaoIndividual l;
    l.CodEmpresa = "01";
    l.CodFornec = "000007";
    l.TipoDocto = "DP";
    l.CodDocto = doc;
    l.SituacaoVista = situacao;
    l.ValorPagoVisto = pago;
    l.CodOper = "011";
    l.DtPagamento = QDate(2024, 3, 8);
    l.ValorPago = valor;
    TLiquidacaoIndividualBO(cn ? cn : m_cn.get()).FLiquidar(l);
  }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  QString prorroga(const TProrrogacaoPagar& p) { return TProrrogacaoPagarBO(m_cn.get()).FProrrogar(p); }

  std::unique_ptr<TConexaoBanco> m_cn;
};

TEST_F(PrProrrogacao, NovoValorElevaODocumentoEGravaADiferenca)
{
  // 70 asked against 60 open raises the document by 10, from 100 to 110. The number returned is
  // that of the movement written, as the NUMORD compared below shows.
  const QString numOrd = prorroga(prPedido());
  // The extension closes its own transaction; the caller has nothing to confirm.
  EXPECT_FALSE(m_cn->emTransacao());
  EXPECT_EQ(linhas("SELECT VALORDOCTO, VALORPAGO, DT_VENCIMENTO, SITUACAO FROM DOCUPAG"),
            QStringList{"110.00|40.00|2024-04-20|3"});
  // VALORMOV keeps the difference of 10.00, not the new open value, and the movement carries the
  // new due date together with the session's movement date.
  EXPECT_EQ(linhas("SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORMOV, DT_VENCIMENTO, DT_MOVIMENTO, "
                   "USUARIO, DATAHORA FROM MOVIPAG WHERE TIPOMOV = '6'"),
            QStringList{"01|DP|NF100|000007|" + numOrd + "|10.00|2024-04-20|2024-03-10|-|-"});
  // The same due date with the same open value: a movement of 0, the value unchanged.
  TProrrogacaoPagar igual = prPedido(70, QDate(2024, 4, 20));
  // The seen values must follow the first extension or this one would be refused as changed. Now
  // 110 less 40 leaves 70 open, equal to the 70 asked, so the difference is 0.
  igual.ValorDoctoVisto = 110;
  igual.VencimentoVisto = QDate(2024, 4, 20);
  prorroga(igual);
  EXPECT_EQ(linhas("SELECT VALORDOCTO FROM DOCUPAG"), QStringList{"110.00"});
  // Sorting by NUMORD puts the 10.00 first, so the second extension must have received the higher
  // number.
  EXPECT_EQ(linhas("SELECT VALORMOV FROM MOVIPAG WHERE TIPOMOV = '6' ORDER BY NUMORD"),
            (QStringList{"10.00", "0.00"}));
  teste::verificaInvariantesFinanceiros(conexao());
}

TEST_F(PrProrrogacao, TodaSituacaoMenosLiquidado)
{
  struct Caso {
    const char* situacao;
    QString mensagem;
  };
  // Typed by hand, every situation but a liquidated one is extended.
  const QList<Caso> casos = {{"1", ""}, {"3", ""}, {"4", ""}, {"5", ""}, {"6", ""}, {"7", ""},
                             {"2", "Documento já liquidado."},
                             {"9", "Documento com situação inválida para prorrogação."}};
  for (const Caso& c : casos) {
    // An accepted case leaves the document at 110 and due on 20/04, which the next request would
    // no longer match; value, date and situation are therefore reset on each turn.
    executar(QStringLiteral("UPDATE DOCUPAG SET SITUACAO = '%1', VALORDOCTO = 100, DT_VENCIMENTO = '2024-03-20'")
               .arg(c.situacao));
    executar("DELETE FROM MOVIPAG WHERE TIPOMOV = '6'");
    TProrrogacaoPagar p = prPedido();
    // The situation seen is set equal to the stored one, so a refusal comes from the situation
    // itself and not from the check for changes.
    p.SituacaoVista = c.situacao;
    const QString msg = mensagemDe([&] { prorroga(p); });
    // An empty message in the table stands for success, for which mensagemDe answers "(nenhum
    // erro)".
    EXPECT_EQ(msg, c.mensagem.isEmpty() ? QString("(nenhum erro)") : c.mensagem) << c.situacao;
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '6'"), c.mensagem.isEmpty() ? 1 : 0) << c.situacao;
  }
  // The last case left situation 9; NF100 goes back to situation 3 with its first value and due
  // date.
  executar("UPDATE DOCUPAG SET SITUACAO = '3', VALORDOCTO = 100, DT_VENCIMENTO = '2024-03-20'");
  executar("DELETE FROM MOVIPAG WHERE TIPOMOV = '6'");
}

// Shown, then paid, changed or deleted by another user: refused, nothing written.
TEST_F(PrProrrogacao, DocumentoMudadoDepoisDeMostradoERecusado)
{
  const QString alterado = TProrrogacaoPagarBO::FMsgAlterado();
  std::unique_ptr<TConexaoBanco> outro(pgNovaConexao(caminhoBanco(), "CnOutro"));
  // The other user brings the paid amount to 60 while prPedido still says 40.
  paga("NF100", 20, "3", 40, outro.get());
  EXPECT_EQ(mensagemDe([&] { prorroga(prPedido()); }), alterado);
  EXPECT_EQ(linhas("SELECT VALORDOCTO, VALORPAGO, DT_VENCIMENTO FROM DOCUPAG"),
            QStringList{"100.00|60.00|2024-03-20"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '6'"), 0);

  // Another due date set meanwhile.
  TProrrogacaoPagar p = prPedido();
  // The request now agrees with the 60 paid, which leaves the due date as the one difference.
  p.ValorPagoVisto = 60;
  executar("UPDATE DOCUPAG SET DT_VENCIMENTO = '2024-03-25'");
  EXPECT_EQ(mensagemDe([&] { prorroga(p); }), alterado);
  // With the old due date back, p matches the row again, and the next refusal can only come from
  // the deletion.
  executar("UPDATE DOCUPAG SET DT_VENCIMENTO = '2024-03-20'");

  // Deleted.
  TGravaDocumentoPagarBO(outro.get()).FExcluir({"01", "DP", "NF100", "000007"}, "3");
  // A deleted payable has its own message, apart from the one for a changed payable.
  EXPECT_EQ(mensagemDe([&] { prorroga(p); }), TProrrogacaoPagarBO::FMsgExcluido());
  // No type filter here: deleting the payable took its entry and payment movements along, and the
  // refused extension added none.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG"), 0);
}

// The same race on the embedded engine and through the server.
using PrProrrogacaoNosDoisModos = TNosDoisModos<PrProrrogacao>;
ORV_NOS_DOIS_MODOS(PrProrrogacaoNosDoisModos);

// Another attachment pays the payable and holds it while the extension waits
// on the row: once it commits, the extension is refused.
TEST_P(PrProrrogacaoNosDoisModos, DuasConexoesOutraPagaEnquantoAProrrogacaoEspera)
{
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPrimeiro"));
  // The payment joins this open transaction and stays uncommitted, so the row of NF100 remains
  // held until the thread below confirms.
  a->iniciarTransacao();
  paga("NF100", 60, "3", 40, a.get());
  std::atomic<bool> viuEspera{false};
  // The extension blocks the main thread, so the commit has to come from another one. It first
  // waits until an UPDATE of DOCUPAG is seen waiting on the row; committing sooner would let the
  // extension meet a row already free.
  std::thread outroUsuario([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("UPDATE DOCUPAG"));
    a->confirmar();
  });
  const QString msg = mensagemDe([&] { prorroga(prPedido()); });
  // The join must precede the ASSERT below: a failed ASSERT returns at once, and destroying a
  // thread not yet joined ends the whole program.
  outroUsuario.join();
  // If no wait was seen, the refusal would say nothing about two users at the same moment.
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ(msg, TProrrogacaoPagarBO::FMsgAlterado());
  EXPECT_FALSE(m_cn->emTransacao());
  // 40 plus 60 pays the document in full, hence situation 2. The message is still the one for a
  // changed payable, because the request had seen situation 3 and 40 paid.
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORDOCTO, VALORPAGO FROM DOCUPAG"), QStringList{"2|100.00|100.00"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '6'"), 0);
}

TEST_F(PrProrrogacao, FalhaEmCadaComandoDeixaOBancoComoEstava)
{
  // The request is built anew for each run with the same seen values, so it is accepted again only
  // if the failed run before it changed nothing in NF100.
  teste::verificaFalhaEmCadaComando(conexao(), {"DOCUPAG", "MOVIPAG"},
                                    [&] { TProrrogacaoPagarBO(m_cn.get()).FProrrogar(prPedido()); });
  // The raise of 10 was written once: 100 became 110.
  EXPECT_EQ(linhas("SELECT VALORDOCTO FROM DOCUPAG"), QStringList{"110.00"});
}

// ------------------------------------------------------------------ window

class PrJanela : public PrProrrogacao {
protected:
  void SetUp() override
  {
    PrProrrogacao::SetUp();
    // The window is created by name from the catalogue below, so the registration has to come
    // first.
    PRegistraJanelasPayables();
    // Other payables of the supplier: open with interest, cancelled, liquidated, another branch.
    for (const char* sql : {
           "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, "
           "VALORDOCTO, VALORPAGO, VALORDESC, JUROSMULTA, ORDEM) VALUES ('01', 'DP', 'JUROS', '000007', '1', "
           "'2024-03-01', '2024-03-15', 50, 0, 5, 2, '1')",
           "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, "
           "VALORDOCTO, VALORPAGO, ORDEM) VALUES ('01', 'DP', 'CANC', '000007', '4', '2024-03-01', '2024-03-15', 30, "
           "0, '1')",
           "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, "
           "VALORDOCTO, VALORPAGO, ORDEM) VALUES ('01', 'DP', 'ORD2', '000007', '1', '2024-03-01', '2024-03-15', 30, "
           "0, '2')",
           "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, "
           "VALORDOCTO, VALORPAGO, ORDEM) VALUES ('02', 'DP', 'OUTRAFIL', '000007', '1', '2024-03-01', '2024-03-15', "
           "30, 0, '1')",
         })
      executar(QString::fromUtf8(sql));
    // Opened after the rows are in. JUROS has 50 less 5 discount plus 2 interest, so 47 open; CANC
    // is in situation 4, ORD2 has ORDEM 2 and OUTRAFIL belongs to branch 02.
    abre<TFProrrogaPag>(
      [] { return static_cast<TFProrrogaPag*>(TCatalogoJanelas::criar(QStringLiteral("FProrrogaPag"), nullptr)); });
  }
  void enter(QWidget* campo)
  {
    campo->setFocus();
    teclaEm(campo, Qt::Key_Return);
  }
  // Sets the three key fields and presses Enter on the last one alone, which starts the search.
  // The header must be open, so a payable already shown has to be cleared first.
  void chaves(const QString& doc)
  {
    w("CodFornec")->setText("000007");
    w("TipoDocto")->setText("DP");
    w("CodDocto")->setText(doc);
    enter(w("CodDocto"));
  }
};

// The window keeps its layout while it is used: the F12 list of documents,
// a document shown from it and a document typed move nothing on screen.
TEST_F(PrJanela, LayoutNaoMudaComAPesquisa)
{
  const auto inicial = teste::geometriaJanela(janela);
  // The steps share one window and depend on their order: the list must be down before a row is
  // chosen, and Limpar opens the header again for the typed document.
  const struct {
    const char* passo;
    std::function<void()> faz;
  } passos[] = {
    {"lista F12", [this] {
       w("CodFornec")->setText("000007");
       w("TipoDocto")->setText("DP");
       w("CodFornec")->setFocus();
       tecla(Qt::Key_F12);
     }},
    {"documento da lista", [this] {
       auto* g = w<QTableWidget>("SgPesqDoc");
       // The row is found by its document code, so the test doesn't depend on the list's order.
       for (int r = 0; r < g->rowCount(); ++r)
         if (g->item(r, 1) && g->item(r, 1)->text() == "NF100") g->setCurrentCell(r, 0);
       teclaEm(g, Qt::Key_Return);
     }},
    {"limpo", [this] { teste::clica(bt("BtLimpar")); }},
    {"documento digitado", [this] { chaves("NF100"); }},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.faz();
    // Takes away any messages of this step, so they don't pile up for the next; this test judges
    // the layout alone.
    novasMensagens();
    // Compared with the geometry at opening, not with the step before, so small shifts can't build
    // up unnoticed.
    EXPECT_EQ(teste::controlesQueMudaram(inicial, teste::geometriaJanela(janela)), QStringList());
  }
}

TEST_F(PrJanela, ListaF12SoComAbertosEValorComJuros)
{
  EXPECT_EQ(janela->windowTitle(), "Prorrogação de Documentos");
  w("CodFornec")->setText("000007");
  w("TipoDocto")->setText("DP");
  w("CodFornec")->setFocus();
  tecla(Qt::Key_F12);
  auto* g = w<QTableWidget>("SgPesqDoc");
  ASSERT_TRUE(g->isVisible());
  QStringList linhas;
  // Row 0 holds the column titles as ordinary cells, which is why a title line appears among the
  // expected ones.
  for (int r = 0; r < g->rowCount(); ++r)
    linhas << g->item(r, 0)->text() + "|" + g->item(r, 1)->text() + "|" + g->item(r, 2)->text() + "|" +
                g->item(r, 3)->text();
  // Sorted so that the order of the list doesn't matter; the titles end up last because "TD" sorts
  // after "DP".
  linhas.sort();
  // The value column is what is still open: 50 - 5 + 2 = 47,00 for JUROS and 100 - 40 = 60,00 for
  // NF100. The cancelled payable and the one of branch 02 are left out, while ORD2 is listed.
  EXPECT_EQ(linhas, (QStringList{"DP|JUROS|47,00|15/03/2024", "DP|NF100|60,00|20/03/2024", "DP|ORD2|30,00|15/03/2024",
                                 "TD|Documento|Valor|Vencimento"}));
  // Enter on a row shows it.
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->item(r, 1)->text() == "NF100") g->setCurrentCell(r, 0);
  teclaEm(g, Qt::Key_Return);
  EXPECT_FALSE(g->isVisible());
  // The description is filled with blanks to 16 characters, so the trailing space belongs to the
  // expected text.
  EXPECT_EQ(w<QLabel>("DescSituacao")->text(), "Parc. Liquidado ");
  // Despite its name the field shows the open value, 60, and not the document's 100.
  EXPECT_EQ(w<TNumEdit>("ValorDocto")->Value(), 60);
  EXPECT_EQ(w("Dt_Vencimento")->text(), "20/03/2024");
  // With a payable shown its keys are locked, so they can't drift away from the data being
  // extended.
  EXPECT_FALSE(w("CodFornec")->isEnabled());
  EXPECT_TRUE(w("NovoVenc")->isEnabled());
}

TEST_F(PrJanela, RecusasDoDocumentoDigitado)
{
  struct Caso {
    const char* doc;
    QString mensagem;
  };
  // OUTRAFIL exists, but in branch 02, and gets the same answer as a code that doesn't exist. ORD2
  // is found and refused with another message, although the F12 list offers it.
  const QList<Caso> casos = {{"NAOHA", "Não há documento cadastrado."},
                             {"OUTRAFIL", "Não há documento cadastrado."},
                             {"ORD2", "Movimentos incompatíveis."}};
  for (const Caso& c : casos) {
    novasMensagens();
    chaves(c.doc);
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.doc;
    // These refusals empty just the document code and keep the cursor there, ready for another
    // try.
    EXPECT_EQ(w("CodDocto")->text(), "") << c.doc;
    EXPECT_EQ(foco(), w("CodDocto")) << c.doc;
  }
  // A cancelled payable typed by hand is shown for extension.
  chaves("CANC");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(w<QLabel>("DescSituacao")->text(), "Cancelado       ");
  EXPECT_EQ(foco(), w("NovoVenc"));
  // CANC is still shown and its header locked; Limpar opens it for the next document.
  teste::clica(bt("BtLimpar"));
  // JUROS is paid after the window was opened, so the refusal shows that the search reads the
  // payable's present state.
  pgLiquidaPorInteiro(conexao(), "CODDOCTO = 'JUROS'");
  chaves("JUROS");
  EXPECT_EQ(novasMensagens(), QStringList{"Documento já liquidado."});
  // Unlike the refusals above, a liquidated payable clears the supplier as well.
  EXPECT_EQ(w("CodFornec")->text(), "");
}

TEST_F(PrJanela, DatasEValoresEOkGravando)
{
  chaves("NF100");
  struct Caso {
    const char* data;
    QString mensagem;
  };
  // The movement date is 10/03 and the present due date 20/03. 09/03 is before both and gets the
  // movement date message, so that check comes first; 19/03 passes it and fails on the due date,
  // one day short.
  const QList<Caso> datas = {{"31/02/2024", "Data inválida."},
                             {"09/03/2024", "Data de prorrogação não pode ser inferior a data do movimento."},
                             {"19/03/2024", "Data de prorrogação não pode ser inferior a data de vencimento atual."}};
  for (const Caso& c : datas) {
    w("NovoVenc")->setText(c.data);
    // Empties the message list first, so the check below sees just what Enter brings.
    novasMensagens();
    enter(w("NovoVenc"));
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.data;
    EXPECT_EQ(foco(), w("NovoVenc")) << c.data;
  }
  w("NovoVenc")->setText("30/03/2024");
  enter(w("NovoVenc"));
  // From 20/03 to 30/03 is 10 days.
  EXPECT_EQ(w("DifDias")->text(), "10");
  // The new value is offered as the open value, so a change of date alone needs no typing here.
  EXPECT_EQ(w<TNumEdit>("NovoValor")->Value(), 60);
  // One cent under the 60 open is already refused; the open value is the lower limit.
  w<TNumEdit>("NovoValor")->setValue(59.99);
  enter(w<TNumEdit>("NovoValor"));
  EXPECT_EQ(novasMensagens(), QStringList{"Novo valor não pode ser inferior ao valor do documento atual."});
  w<TNumEdit>("NovoValor")->setValue(70);
  enter(w<TNumEdit>("NovoValor"));
  // 70 less 60, compared with a tolerance because the values are floating point.
  EXPECT_NEAR(w<TNumEdit>("DifValor")->Value(), 10, 0.001);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(linhas("SELECT VALORDOCTO, DT_VENCIMENTO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"),
            QStringList{"110.00|2024-03-30"});
  EXPECT_EQ(linhas("SELECT VALORMOV FROM MOVIPAG WHERE TIPOMOV = '6'"), QStringList{"10.00"});
  // Ready for the next payable.
  EXPECT_TRUE(w("CodFornec")->isEnabled());
  // After a written extension the window is back to choosing: keys open, data closed.
  EXPECT_FALSE(w("NovoVenc")->isEnabled());
  EXPECT_EQ(w("CodDocto")->text(), "");
}

TEST_F(PrJanela, OkRecusadoQuandoOutroUsuarioPagouDepoisDeMostrado)
{
  chaves("NF100");
  std::unique_ptr<TConexaoBanco> outro(pgNovaConexao(caminhoBanco(), "CnOutro"));
  // The window already holds 40 as the paid amount when the other user pays 10 more.
  paga("NF100", 10, "3", 40, outro.get());
  // The fields are filled without Enter, so the refusal comes from Ok itself.
  w("NovoVenc")->setText("30/03/2024");
  w<TNumEdit>("NovoValor")->setValue(70);
  novasMensagens();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{TProrrogacaoPagarBO::FMsgAlterado()});
  // Just the other user's payment is there, 40 + 10 = 50, and the value stays at 100.
  EXPECT_EQ(linhas("SELECT VALORDOCTO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"), QStringList{"100.00|50.00"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '6'"), 0);
}

// The checker's rules of extensions and series down payments: each broken
// record is reported by its rule, records in balance by none.
class PrInvariantes : public TesteComBanco {
protected:
  // Gathers the names of the broken rules. As a set, a rule broken by several records counts once,
  // and comparing it whole makes an unexpected rule fail the test as well as a missing one.
  std::set<QString> regras()
  {
    std::set<QString> r;
    for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) r.insert(v.regra);
    return r;
  }
  // Writes the row by direct SQL, past the business layer, because the cases need records out of
  // balance. numOrd ties the document to its entry movement, so both must be given the same
  // number.
  void doc(const char* codigo, double valor, double pago, const char* situacao, const char* numOrd)
  {
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORPAGO, "
                            "DT_VENCIMENTO, SITUACAO, SIST_MANU, ORDEM, NUMORD) VALUES ('01', 'DP', '%1', '000001', %2, "
                            "%3, '2024-06-01', '%4', 'M', '1', '%5')")
               .arg(QLatin1String(codigo))
               .arg(valor)
               .arg(pago)
               .arg(QLatin1String(situacao), QLatin1String(numOrd)));
  }
  // In the cases below type 1 is the entry, 6 an extension and 4 the liquidation of a down
  // payment. No document is needed, which lets a case leave a movement without one.
  void mov(const char* codigo, const char* numOrd, const char* tipo, double valor)
  {
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
                            "VALUES ('01', 'DP', '%1', '000001', '%2', '%3', %4)")
               .arg(QLatin1String(codigo), QLatin1String(numOrd), QLatin1String(tipo))
               .arg(valor));
  }
};

TEST_F(PrInvariantes, ProrrogacoesEEntradasDaSerie)
{
  // These texts are compared with the names the checker reports, so a rule renamed there must be
  // renamed here.
  const QString lancamento = "Lançamento do documento diferente do seu valor";
  const QString prorrogacao = "Prorrogação sem o documento ou com valor negativo";
  const QString entrada = "Entrada da série sem o seu lançamento e a sua liquidação";
  struct Caso {
    const char* nome;
    std::function<void()> monta;
    std::set<QString> regras;
  };
  const std::vector<Caso> casos = {
    {"prorrogado duas vezes: o valor é a entrada mais as diferenças",
     [this] {
       // 100 entered plus 10 and 20 of extensions gives the 130 of the document.
       doc("NF1", 130, 0, "1", "000000000001");
       mov("NF1", "000000000001", "1", 100);
       mov("NF1", "000000000002", "6", 10);
       mov("NF1", "000000000003", "6", 20);
     },
     {}},
    {"valor elevado sem o movimento de prorrogação",
     [this] {
       // The document says 110 but its movements add up to 100.
       doc("NF1", 110, 0, "1", "000000000001");
       mov("NF1", "000000000001", "1", 100);
     },
     {lancamento}},
    {"prorrogação de um documento que não existe",
     [this] { mov("NF9", "000000000002", "6", 10); },
     {prorrogacao, "Movimento de documento a pagar sem o seu documento"}},
    {"prorrogação negativa",
     [this] {
       // 100 less 10 does give 90, so the sum is in balance and the negative movement alone is
       // reported.
       doc("NF1", 90, 0, "1", "000000000001");
       mov("NF1", "000000000001", "1", 100);
       mov("NF1", "000000000002", "6", -10);
     },
     {prorrogacao}},
    {"entrada da série paga com a sua liquidação",
     [this] {
       // 50 entered and 50 liquidated agree with the paid amount and situation 2.
       doc("S/000", 50, 50, "2", "000000000001");
       mov("S/000", "000000000001", "1", 50);
       mov("S/000", "000000000002", "4", 50);
     },
     {}},
    {"entrada da série guardada paga sem liquidação",
     [this] {
       // Situation 2 with nothing paid breaks two rules: the liquidation movement is lacking, and
       // the situation disagrees with the paid amount of 0.
       doc("S/000", 50, 0, "2", "000000000001");
       mov("S/000", "000000000001", "1", 50);
     },
     {entrada, "Situação do documento diferente do que foi pago"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.monta();
    EXPECT_EQ(regras(), c.regras);
    // The cases reuse the codes NF1 and S/000, so both tables are emptied before the next one.
    executar("DELETE FROM MOVIPAG");
    executar("DELETE FROM DOCUPAG");
  }
}

// Opened by its menu key and driven by keys and clicks: choosing (header open,
// data closed), the F12 list (both closed), a payable shown (header closed,
// data open), and back to choosing by Limpar, Esc or a written extension.
TEST_F(PrJanela, EstadosPeloUsuario)
{
  const QStringList cabecalho = {"CodFornec", "MostraFornec", "TipoDocto", "MostraTipoDoc", "CodDocto", "BtPesqDoc"};
  const QStringList dados = {"NovoVenc", "NovoValor", "BtOk"};
  const QStringList sempre = {"BtLimpar", "BtSair"};
  const QStringList todos = cabecalho + dados + sempre + QStringList{"DescSituacao", "SgPesqDoc"};
  // In the expected states :H marks a control open for use, :D one shown but closed, and :O one
  // not on screen.
  const QStringList escolhendo = teste::estadoEsperado(
      {{cabecalho, ":H"}, {dados, ":D"}, {sempre, ":H"}, {{"DescSituacao", "SgPesqDoc"}, ":O"}});
  const QStringList lista = teste::estadoEsperado(
      {{cabecalho, ":D"}, {dados, ":D"}, {sempre, ":H"}, {{"DescSituacao"}, ":O"}, {{"SgPesqDoc"}, ":H"}});
  const QStringList mostrado = teste::estadoEsperado(
      {{cabecalho, ":D"}, {dados, ":H"}, {sempre, ":H"}, {{"DescSituacao"}, ":H"}, {{"SgPesqDoc"}, ":O"}});
  const auto f12 = [this] {
    w("CodFornec")->setText("000007");
    w("TipoDocto")->setText("DP");
    w("CodFornec")->setFocus();
    tecla(Qt::Key_F12);
  };
  const auto linhaNF100 = [this] {
    auto* g = w<QTableWidget>("SgPesqDoc");
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 1) && g->item(r, 1)->text() == "NF100") g->setCurrentCell(r, 0);
    teclaEm(g, Qt::Key_Return);
  };
  // Each step starts from the state the one before it left, so steps can't be moved or dropped
  // alone; after every payable or list shown comes a step that returns to choosing.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QStringList esperado;
    const char* foco;
  } passos[] = {
      {"ao abrir", [] {}, escolhendo, "CodFornec"},
      {"lista F12", f12, lista, "SgPesqDoc"},
      {"escolhido na lista", linhaNF100, mostrado, "NovoVenc"},
      {"limpar", [this] { teste::clica(bt("BtLimpar")); }, escolhendo, "CodFornec"},
      {"digitado", [this] { chaves("NF100"); }, mostrado, "NovoVenc"},
      {"esc", [this] { teclaEm(w("NovoVenc"), Qt::Key_Escape); }, escolhendo, "CodFornec"},
      {"lista F12 e esc",
       [&] {
         f12();
         teclaEm(w<QTableWidget>("SgPesqDoc"), Qt::Key_Escape);
       },
       escolhendo, "CodFornec"},
      {"prorrogado",
       [this] {
         chaves("NF100");
         w("NovoVenc")->setText("30/03/2024");
         enter(w("NovoVenc"));
         w<TNumEdit>("NovoValor")->setValue(70);
         teste::clica(bt("BtOk"));
       },
       escolhendo, "CodFornec"},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    // Pending events are handled first, so that states and focus are read once they have settled.
    processa();
    // No step may bring up a message, the written extension included.
    EXPECT_EQ(novasMensagens(), QStringList());
    EXPECT_EQ(teste::estadoControles(janela.data(), todos), p.esperado);
    EXPECT_EQ(foco(), janela->findChild<QWidget*>(p.foco));
  }
  // One movement in all: showing, clearing and leaving with Esc wrote nothing, and the last step
  // wrote 70 - 60 = 10.
  EXPECT_EQ(linhas("SELECT VALORMOV FROM MOVIPAG WHERE TIPOMOV = '6'"), QStringList{"10.00"});
}
