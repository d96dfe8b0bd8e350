// The materials register and the storage locations register opened as their
// users open them (the purchase entry's "Incluir Material", then the location
// button of the materials register), walked through every mode by keys,
// clicks and typing; after each step the enabled and visible controls, the
// status, the focus and what the fields show are those of the window's rules.
#include "UJanelaEntradaTeste.h"
#include "ULinhasLegiveis.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/janelas/UCadMateriais.h"
#include "purchasing/janelas/UCdLocMat.h"
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of a walk, filled by position in the tables of the two tests. `ativos`, `status` and
// `avisos` are compared after each step that leaves the window open, so a row that omits `avisos`
// states that no box appeared. An empty `foco` or `conferido` skips its check instead, so a field
// expected to be empty has to be written with its separators, such as "|||||".
struct TPassoJanela {
  const char* passo;
  std::function<void()> faz;
  // The order in which the names are written does not matter, since they are sorted into the order
  // of the watched list before the comparison. The single name "fechada" is a marker: the step is
  // expected to close the window.
  QStringList ativos;   // enabled and visible, among the controls watched
  QString status;
  QString foco;         // object name of the focused widget; empty: not looked at
  QString conferido;    // what `le` reads after the step; empty: not looked at
  QStringList avisos;   // the boxes the step showed
};

// Puts the purchase entry in consultation with rows that both walks rely on, and offers the driver
// that runs a table of steps against one window. The steps of a table are chained: each starts
// from the mode, focus, level and data the previous one left, so inserting or moving one changes
// what the later ones must expect.
class JanelasMateriaisPorModo : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    // The company matches the CODEMPRESA '01' of the rows below. ADMIN matters too: the materials
    // walk expects the Desativado control for this user and loses it when it changes to JOAO.
    EmpresaAtual = QStringLiteral("01");
    UsuarioAtual = QStringLiteral("ADMIN");
    // Each row serves a case: 000100 has supplier 000010, whose name the register shows; 000101
    // points to product 000005, which has ATIVO 'N' and so brings the "Produto desativado!" box;
    // 00000005 and A7 give one numeric and one lettered location. The empty CODMATERIALEMP makes
    // an inclusion draw its code, until a later step sets it to 'M'.
    const char* linhas[] = {
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'MG')",
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000010', 'ALFA PAPEIS', 'S', 'MG')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, MODELO, TOTALNF, DT_EMISSAO, DT_ENTRADA) "
      "values ('01', '000012', '000000001', '000000000001', '55', 10, '2026-12-01', '2026-12-01')",
      "delete from CST_IPI",
      "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('00', 'ENTRADA COM RECUPERACAO')",
      "insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO, PRINCIPALFORNEC) values ('000005', 'CADEIRA', 'N', 'N', '')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO, CODFORNEC1, CODLOCAL) "
      "values ('000100', 'CHAPA', 'UN', 'UN', 'S', '000010', '00000005')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO, CODPROD) "
      "values ('000101', 'ASSENTO', 'UN', 'UN', 'S', '000005')",
      "insert into RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) values ('000100', '000010', 'S')",
      "insert into COMPMATERIAL (CODMAT, CODEMPRESA, PRECOCUSTO) values ('000100', '01', 3)",
      "insert into LOCALMAT (CODLOCAL, DESCRICAO) values ('00000005', 'PRATELEIRA 5')",
      "insert into LOCALMAT (CODLOCAL, DESCRICAO) values ('A7', 'ARMARIO A7')",
      "update PARAMAT set CODMATERIALEMP = '', MASCARACUSTO = '#,##0.00'",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    garanteMvInteg();
    // The rows have to be stored before the entry window is opened and consults invoice 000000001
    // of supplier 000012.
    abreEntrada();
    consultaNosItens(QStringLiteral("000000001"), QStringLiteral("000012"));
    // The result is dropped on purpose: boxes shown while the entry was opened must not count as
    // boxes of the first step, which expects none.
    novasMensagens();
  }
  // The windows are gathered through QPointer before the first delete, because deleting one may
  // destroy another; its pointer then turns null, and deleting null does nothing. They go before
  // the base TearDown runs.
  void TearDown() override
  {
    QList<QPointer<QWidget>> restantes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TMateriais*>(w) || qobject_cast<TCdLocMat*>(w)) restantes << w;
    for (const QPointer<QWidget>& w : restantes) delete w.data();
    TesteJanelaEntrada::TearDown();
  }
  template <typename T> static T* aberta()
  {
    // Searches all widgets, not just top-level ones, and takes the first visible one of the type.
    // An instance that was closed but still exists is passed over, so null means that none is on
    // screen.
    for (QWidget* w : QApplication::allWidgets())
      if (auto* j = qobject_cast<T*>(w); j && j->isVisible()) return j;
    return nullptr;
  }
  // The materials register as the purchase entry's "Incluir Material" opens it.
  TMateriais* abreMateriais()
  {
    // EXPECT is used because gtest's ASSERT macros do not compile in a function that returns a
    // value. The method goes on after a failed click and may return null, so the callers assert
    // the pointer themselves.
    EXPECT_TRUE(teste::clica(e()->botao("BtIncluiMateriais")));
    processa();
    TMateriais* m = aberta<TMateriais>();
    if (m) mostra(m);
    return m;
  }
  // A key on the focused widget, or on the window walked when nothing has the focus.
  void teclaNa(int codigo, const QString& texto = {})
  {
    // The focus is read again for each key, so consecutive keys follow wherever the window moved
    // it. `percorrida` is null until percorre has started, so a call made before that needs a
    // focused widget.
    QWidget* alvo = QApplication::focusWidget();
    teclaEm(alvo ? alvo : percorrida.data(), codigo, texto);
    processa();
  }
  // Typed into the focused field, which is then left with Enter.
  void digitaEEnter(const QString& texto)
  {
    // Some widget must have the focus, since the typing goes straight to it. Selecting the old
    // text first makes the typing replace it: "un" typed over a copied "CX" gives "UN", not
    // "CXUN".
    QWidget* alvo = QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(alvo)) e->selectAll();
    QTest::keyClicks(alvo, texto);
    // Enter goes through teclaNa, which looks up the focus once more instead of reusing `alvo`.
    teclaNa(Qt::Key_Return, QStringLiteral("\r"));
  }
  static QStringList ativos(QWidget* w, const QStringList& nomes)
  {
    QStringList r;
    for (const QString& n : nomes) {
      // A name with no matching child is left out just like a disabled control, so a renamed
      // control shows up as missing from the list. In Qt both isEnabled and isVisible also depend
      // on the parents, so a control on a hidden page or in a disabled panel does not count.
      auto* c = w->findChild<QWidget*>(n);
      if (c && c->isEnabled() && c->isVisible()) r << n;
    }
    return r;
  }
  // Lets the tables build expected lists by concatenation. okCancelar + {"BtAlt", "BtExc",
  // "CodMat"} becomes BtAlt, BtExc, BtOk, BtCancelar, BtSair, CodMat, the order in which `ativos`
  // returns them. A name absent from `ordem` gets index -1, sorts first and makes the comparison
  // fail, because `ativos` can never return it.
  static QStringList naOrdem(QStringList l, const QStringList& ordem)
  {
    std::sort(l.begin(), l.end(), [&](const QString& a, const QString& b) { return ordem.indexOf(a) < ordem.indexOf(b); });
    return l;
  }
  // Each step done, then the window's state compared with the step's; a step
  // with the window closed expects nothing enabled.
  void percorre(QWidget* janelaPercorrida, const QStringList& vigiados, const QList<TPassoJanela>& passos,
                const std::function<QString()>& status, const std::function<QString()>& le)
  {
    // A guarded pointer, because a step may close the window and closing may destroy it. `status`
    // and `le` use the tests' raw pointers, so they are called only after the check that the
    // window is still visible.
    const QPointer<QWidget> w = janelaPercorrida;
    percorrida = janelaPercorrida;
    for (const TPassoJanela& p : passos) {
      // Adds the step's label to any failure raised below, including those from expectations
      // inside the step's own function.
      SCOPED_TRACE(p.passo);
      p.faz();
      processa();
      // Compared before the closing check, so a box shown by the closing step is noticed too.
      // Reading the boxes at every step also keeps them from being counted against the next one.
      EXPECT_EQ(novasMensagens(), p.avisos);
      // The walk ends here whether or not the closing was expected, and any rows left are not run.
      // In the opposite case, a window that should have closed but did not, "fechada" is no
      // watched name, so the list comparison below fails.
      if (!w || !w->isVisible()) {
        EXPECT_TRUE(p.ativos == QStringList{"fechada"}) << "the window closed";
        return;
      }
      EXPECT_EQ(ativos(w, vigiados), naOrdem(p.ativos, vigiados));
      EXPECT_EQ(status(), p.status);
      // These are EXPECT checks, so a failed step does not stop the walk; the first failure
      // reported is the one to look at, as later ones may just follow from it.
      if (!p.foco.isEmpty())
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), p.foco);
      if (!p.conferido.isEmpty()) EXPECT_EQ(le(), p.conferido);
    }
  }
  // Fallback target for teclaNa, set by percorre. As a QPointer it turns null if the window is
  // destroyed.
  QPointer<QWidget> percorrida;
};

// One window is taken through inclusion, alteration, consultation, deletion and search, then
// through lower access levels and another user, and lastly through typed codes. No step stores a
// material.
TEST_F(JanelasMateriaisPorModo, CadastroDeMateriaisPeloUsuario)
{
  TMateriais* w = abreMateriais();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Materiais");
  int pesquisas = 0;
  // Stands in for running a modal dialog, which would otherwise wait for a user. The counter lets
  // the end of the test prove how many searches were opened.
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++pesquisas;  // the supplier search, closed without a choice
    d->reject();
    return int(QDialog::Rejected);
  });
  // Defines both what is compared and in which order. EstMinimo is not watched, so the step that
  // uses it checks its focus and value only.
  const QStringList vigiados = {"BtInc",      "BtAlt",    "BtExc",       "BtCons",   "BtLista",        "BtPesq",
                                "BtOk",       "BtCancelar", "BtVoltar",  "BtSair",   "CodMat",         "Referencia",
                                "Descricao",  "UnidEnt",  "UnidSai",     "FatorConversao", "MultDiv",  "CodLocal",
                                "BtLocal",    "CodFornec", "BtVariosFor", "Desativado", "GridMat",     "EdPesquisa"};
  const QStringList repouso = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtSair"};
  // CodMat, FatorConversao and MultDiv are left out because they open only in some cases: when a
  // code is asked for or typed, and when the entry and exit units differ. Steps in those cases add
  // them by hand.
  const QStringList campos = {"Referencia", "Descricao", "UnidEnt", "UnidSai", "CodLocal",
                              "BtLocal",    "CodFornec", "BtVariosFor", "Desativado"};
  // The set expected at level 2, where an alteration leaves both units closed.
  QStringList semUnidades = campos;
  semUnidades.removeAll("UnidEnt");
  semUnidades.removeAll("UnidSai");
  const QStringList okCancelar = {"BtOk", "BtCancelar", "BtSair"};
  // `k` is captured by copy because the returned function runs later, inside percorre, when the
  // parameter no longer exists. The rest is captured by reference, which holds because the test's
  // locals outlive the walk. The helpers below follow the same pattern.
  const auto tecla = [&](int k) { return [&, k] { teclaNa(k); }; };
  const auto digita = [&](const char* t) { return [&, t] { digitaEEnter(QString::fromLatin1(t)); }; };
  const auto clica = [&](const char* nome) { return [&, nome] { teste::clica(w, QString::fromLatin1(nome)); }; };
  const auto foca = [&](const char* nome) {
    return [&, nome] {
      w->findChild<QWidget*>(QString::fromLatin1(nome))->setFocus();
      processa();
    };
  };
  const auto nivelE = [&](const char* n, int k) {
    return [&, n, k] {
      // The level is changed before the key is sent, so the mode which that key enters is already
      // judged by the new level.
      nivel = QString::fromLatin1(n);
      teclaNa(k);
    };
  };
  const auto le = [&] {
    // Six fields joined by five bars, so "|||||" means all are empty. In "000100|CHAPA|UN|UN||ALFA
    // PAPEIS" the gap before the name is an empty ProdAcabado.
    return w->campo("CodMat")->text() + u'|' + w->campo("Descricao")->text() + u'|' + w->campo("UnidEnt")->text() +
           u'|' + w->campo("UnidSai")->text() + u'|' + w->campo("ProdAcabado")->text() + u'|' +
           w->campo("MostraFornecedor")->text();
  };
  // Answers the one question of this walk, the deletion of 000100, with a refusal.
  mensagens->responder(false);
  percorre(
    w, vigiados,
    {
      {"opened by the entry: at rest", [] {}, repouso, "", "BtInc", "|||||"},
      {"F2: inclusion with the drawn code", tecla(Qt::Key_F2), okCancelar + campos, "Inclusão", "Referencia"},
      {"a minus typed in the minimum stock is dropped",
       [&] {
         foca("EstMinimo")();
         QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-5"));
         // Checked inside the step because `le` does not read this field: from "-5" only the 5
         // remains.
         EXPECT_EQ(w->findChild<TNumEdit*>("EstMinimo")->Value(), 5.0);
       },
       okCancelar + campos, "Inclusão", "EstMinimo"},
      {"entry unit and Enter: the exit unit next, a copy of it",
       [&] {
         // "cx" is expected back in capitals in both unit fields. The focus is left on the exit
         // unit, which the next step types over without choosing a field itself.
         foca("UnidEnt")();
         digitaEEnter("cx");
       },
       okCancelar + campos, "Inclusão", "UnidSai", "||CX|CX||"},
      {"another exit unit and Enter: factor and M/D", digita("un"),
       okCancelar + campos + QStringList{"FatorConversao", "MultDiv"}, "Inclusão", "FatorConversao", "||CX|UN||"},
      {"the same exit unit again: factor and M/D put away, the location next",
       [&] {
         // CX equals the entry unit again, so no conversion is needed and the two conversion
         // fields are expected to close.
         foca("UnidSai")();
         digitaEEnter("CX");
       },
       okCancelar + campos, "Inclusão", "CodLocal"},
      {"supplier left empty with Enter: the search, nothing chosen, the focus stays",
       [&] {
         // The executor above rejects the dialog this opens. It is the only search counted; typing
         // 12 in the next step finds the supplier without one.
         foca("CodFornec")();
         teclaNa(Qt::Key_Return, QStringLiteral("\r"));
       },
       okCancelar + campos, "Inclusão", "CodFornec"},
      {"supplier 12 typed and Enter: its name", [&] { digitaEEnter("12"); }, okCancelar + campos, "Inclusão", "",
       "||CX|CX||BETA INSUMOS"},
      {"Ok without a description", clica("BtOk"), okCancelar + campos, "Inclusão", "Descricao", "",
       {QString::fromUtf8("A descrição do material não pode ficar em branco!")}},
      {"Esc: back to rest, emptied", tecla(Qt::Key_Escape), repouso, "", "BtInc", "|||||"},
      {"F3 asks for the code", tecla(Qt::Key_F3), okCancelar + QStringList{"CodMat"}, "Alteração", "CodMat"},
      {"an unknown code", digita("999"), okCancelar + QStringList{"CodMat"}, "Alteração", "CodMat", "|||||",
       {QString::fromUtf8("Código não cadastrado!")}},
      {"code 100 and Enter: the material to edit", digita("100"), okCancelar + campos, "Alteração", "Referencia",
       "000100|CHAPA|UN|UN||ALFA PAPEIS"},
      {"Cancelar", clica("BtCancelar"), repouso, "", "BtInc", "|||||"},
      {"F5 asks for the code", tecla(Qt::Key_F5), okCancelar + QStringList{"BtAlt", "BtExc", "CodMat"}, "Consulta",
       "CodMat"},
      {"code 101: a deactivated product is said so and emptied", digita("101"),
       okCancelar + QStringList{"BtAlt", "BtExc"}, "Consulta", "", "000101|ASSENTO|UN|UN||",
       {QString::fromUtf8("Produto desativado!")}},
      {"F3 edits the material consulted", tecla(Qt::Key_F3), okCancelar + campos, "Alteração", "Referencia",
       "000101|ASSENTO|UN|UN||"},
      {"Esc", tecla(Qt::Key_Escape), repouso, ""},
      {"F4 asks for the code", tecla(Qt::Key_F4), okCancelar + QStringList{"CodMat"}, "Exclusão", "CodMat"},
      {"code 100, the deletion refused: the next code", digita("100"), okCancelar + QStringList{"CodMat"}, "Exclusão",
       "CodMat", "|||||", {QString::fromUtf8("Confirma a exclusão deste material?")}},
      {"Cancelar", clica("BtCancelar"), repouso, ""},
      {"F8: the search", tecla(Qt::Key_F8), {"BtVoltar", "GridMat", "EdPesquisa"}, "Pesquisa", "EdPesquisa"},
      {"Esc in the search: at rest", tecla(Qt::Key_Escape), repouso, "", "BtInc"},
      {"level 2 (F5, Esc): no deletion", nivelE("2", Qt::Key_F5), okCancelar + QStringList{"BtAlt", "CodMat"},
       "Consulta", "CodMat"},
      {"Esc", tecla(Qt::Key_Escape), {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq", "BtSair"}, "", "BtInc"},
      {"level 2, F3, code 100: the units stay shut", [&] {
         // The level is still 2 from the earlier step. The typed 100 is completed to 000100.
         teclaNa(Qt::Key_F3);
         digitaEEnter("100");
       },
       okCancelar + semUnidades, "Alteração", "Referencia", "000100|CHAPA|UN|UN||ALFA PAPEIS"},
      {"a user other than MESTRE and ADMIN (F3 again after Esc): no Desativado",
       [&] {
         // The user is changed while the alteration is still open, so Esc and F3 are needed for
         // the window to enter the mode again under the new name. The filter in the expected list
         // drops exactly "Desativado"; the units stay closed because the level is still 2.
         UsuarioAtual = QStringLiteral("JOAO");
         teclaNa(Qt::Key_Escape);
         teclaNa(Qt::Key_F3);
         digitaEEnter("100");
       },
       QStringList(okCancelar + semUnidades).filter(QRegularExpression("^(?!Desativado$)")), "Alteração",
       "Referencia"},
      {"level 1 (Esc, F5, Esc): consultation and search only", [&] {
         // The first Esc leaves the alteration, then the level changes and F5 enters the
         // consultation under it, and the last Esc returns to rest, where the buttons of level 1
         // are compared.
         teclaNa(Qt::Key_Escape);
         nivelE("1", Qt::Key_F5)();
         teclaNa(Qt::Key_Escape);
       },
       {"BtCons", "BtPesq", "BtSair"}, "", "BtCons"},
      {"level 1, F5: neither alteration nor deletion", tecla(Qt::Key_F5), okCancelar + QStringList{"CodMat"},
       "Consulta", "CodMat"},
      {"level 3 and typed codes (Esc, F2): the code typed",
       [&] {
         // User, parameter and level are all changed before the keys, so the return to rest and
         // the new inclusion both run under them. The window stays open throughout, so the new
         // CODMATERIALEMP has to take effect without reopening it.
         UsuarioAtual = QStringLiteral("ADMIN");
         executar("update PARAMAT set CODMATERIALEMP = 'M'");
         nivel = QStringLiteral("3");
         teclaNa(Qt::Key_Escape);
         teclaNa(Qt::Key_F2);
       },
       okCancelar + campos + QStringList{"CodMat"}, "Inclusão", "CodMat"},
      {"an existing code typed", digita("100"), okCancelar + campos + QStringList{"CodMat"}, "Inclusão", "CodMat",
       "|||||", {QString::fromUtf8("Código de material cadastrado!")}},
      {"Esc, then Esc at rest closes", [&] {
         // The first Esc only abandons the inclusion; closing needs a second one at rest.
         teclaNa(Qt::Key_Escape);
         teclaNa(Qt::Key_Escape);
       },
       {"fechada"}, ""},
    },
    [&] { return w->statusTexto(); }, le);
  EXPECT_EQ(pesquisas, 1);
  // Both materials are still there, so the refused deletion of 000100 removed nothing.
  EXPECT_EQ(contagem("select count(*) from MATERIAIS where CODMAT in ('000100', '000101')"), 2);
}

// Covers the location register in the same way, but here rows are really stored and altered. The
// later steps and the final query depend on those changes.
TEST_F(JanelasMateriaisPorModo, LocaisDeEstoquePeloUsuario)
{
  TMateriais* m = abreMateriais();
  ASSERT_TRUE(m);
  // The location button is not enabled at rest, so the materials register has to be in inclusion
  // first. It stays in that mode during the whole walk of the other window.
  teclaNa(Qt::Key_F2);
  ASSERT_TRUE(teste::clica(m, QStringLiteral("BtLocal")));
  processa();
  TCdLocMat* w = aberta<TCdLocMat>();
  ASSERT_TRUE(w);
  mostra(w);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Localizacao de Materiais");
  // The same window for a second press of the button.
  mostra(m);
  ASSERT_TRUE(teste::clica(m, QStringLiteral("BtLocal")));
  processa();
  EXPECT_EQ(aberta<TCdLocMat>(), w);
  mostra(w);

  // BtVoltar is watched although no step lists it, which states that it must never be both enabled
  // and visible here, not even in the search.
  const QStringList vigiados = {"BtIncluir", "BtAlterar",    "BtExcluir",      "BtConsulta",     "BtLista",   "BtPesquisa",    "BtVoltar",
                                "BtOk",  "BtCancelar", "BtAnterior", "BtProximo", "BtSair",   "CodLocal",  "Descricao",
                                "GridLocMat"};
  const QStringList repouso = {"BtIncluir", "BtAlterar", "BtExcluir", "BtConsulta", "BtLista", "BtPesquisa", "BtSair"};
  const QStringList okCancelar = {"BtOk", "BtCancelar", "BtSair"};
  // A row being browsed has no BtOk; its place is taken by the buttons to the previous and next
  // row and by those that alter or delete the row shown.
  const QStringList consultado = {"BtAlterar", "BtExcluir", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};
  const auto tecla = [&](int k) { return [&, k] { teclaNa(k); }; };
  const auto digita = [&](const char* t) { return [&, t] { digitaEEnter(QString::fromLatin1(t)); }; };
  const auto clica = [&](const char* nome) { return [&, nome] { teste::clica(w, QString::fromLatin1(nome)); }; };
  const auto digitaEOk = [&](const char* t) {
    return [&, t] {
      // Finds the description by name instead of relying on the focus, and confirms with Ok rather
      // than Enter.
      QLineEdit* e = w->findChild<QLineEdit*>("Descricao");
      e->selectAll();
      QTest::keyClicks(e, QString::fromLatin1(t));
      teste::clica(w, QStringLiteral("BtOk"));
    };
  };
  // Unlike the helper of the same name in the other test, this one makes the full round through F5
  // and Esc, so each step that uses it ends at rest with the new level applied.
  const auto nivelE = [&](const char* n) {
    return [&, n] {
      nivel = QString::fromLatin1(n);
      teclaNa(Qt::Key_F5);
      teclaNa(Qt::Key_Escape);
    };
  };
  const auto le = [&] {
    return w->findChild<QLineEdit*>("CodLocal")->text() + u'|' + w->findChild<QLineEdit*>("Descricao")->text();
  };
  mensagens->responder(false);  // the two deletions asked, both refused
  mensagens->responder(false);
  percorre(
    w, vigiados,
    {
      {"opened by the location button: at rest", [] {}, repouso, "", "BtIncluir", "|"},
      {"F2", tecla(Qt::Key_F2), okCancelar + QStringList{"CodLocal", "Descricao"}, "Inclusão", "CodLocal"},
      {"code 7 and Enter: zero-padded, the description next", digita("7"),
       okCancelar + QStringList{"CodLocal", "Descricao"}, "Inclusão", "Descricao", "00000007|"},
      {"an existing code", [&] {
         // The focus was on the description, so it is brought back to the code. "a7" is expected
         // to match the stored A7: it is capitalised but not filled with zeros, whereas 7 becomes
         // 00000007.
         w->findChild<QLineEdit*>("CodLocal")->setFocus();
         digitaEEnter("a7");
       },
       okCancelar + QStringList{"CodLocal", "Descricao"}, "Inclusão", "CodLocal", "|",
       {QString::fromUtf8("Código já Cadastrado !")}},
      {"code 7, description, Ok: stored, inclusion again", [&] {
         // The refused code left the focus on the emptied code field, so 7 can be typed at once.
         // "corredor 7" is read back as "CORREDOR 7" when the row is opened for alteration.
         digitaEEnter("7");
         digitaEOk("corredor 7")();
       },
       okCancelar + QStringList{"CodLocal", "Descricao"}, "Inclusão", "CodLocal", "|"},
      {"Esc", tecla(Qt::Key_Escape), repouso, "", "BtIncluir", "|"},
      {"F3 asks for the code", tecla(Qt::Key_F3), okCancelar + QStringList{"CodLocal"}, "Alteração", "CodLocal"},
      {"code 7: the description to edit", digita("7"), okCancelar + QStringList{"Descricao"}, "Alteração",
       "Descricao", "00000007|CORREDOR 7"},
      {"a new description and Ok: the next code", digitaEOk("CORREDOR SETE"), okCancelar + QStringList{"CodLocal"},
       "Alteração", "CodLocal", "|"},
      {"Cancelar", clica("BtCancelar"), repouso, "", "BtIncluir"},
      {"F5 asks for the code", tecla(Qt::Key_F5), {"BtCancelar", "BtSair", "CodLocal"}, "Consulta", "CodLocal"},
      {"an unknown code", digita("9"), {"BtCancelar", "BtSair", "CodLocal"}, "Consulta", "CodLocal", "|",
       {QString::fromUtf8("Código não cadastrado !")}},
      {"code 5: browsing", digita("5"), consultado, "Consulta", "BtProximo", "00000005|PRATELEIRA 5"},
      {"Próximo", clica("BtProximo"), consultado, "Consulta", "", "00000007|CORREDOR SETE"},
      {"Próximo", clica("BtProximo"), consultado, "Consulta", "", "A7|ARMARIO A7"},
      {"Próximo past the last: the first", clica("BtProximo"), consultado, "Consulta", "", "00000005|PRATELEIRA 5"},
      {"Anterior before the first: the last", clica("BtAnterior"), consultado, "Consulta", "", "A7|ARMARIO A7"},
      {"F3 on the row shown", tecla(Qt::Key_F3), okCancelar + QStringList{"Descricao"}, "Alteração", "Descricao",
       "A7|ARMARIO A7"},
      {"Ok: the consultation, on the first location", digitaEOk("ARMARIO SETE"), consultado, "Consulta", "BtProximo",
       "00000005|PRATELEIRA 5"},
      {"Esc while browsing: at rest", tecla(Qt::Key_Escape), repouso, "", "BtIncluir", "|"},
      {"F4 asks for the code", tecla(Qt::Key_F4), okCancelar + QStringList{"CodLocal"}, "Exclusão", "CodLocal"},
      {"code 7, the deletion refused: the next code", digita("7"), okCancelar + QStringList{"CodLocal"}, "Exclusão",
       "CodLocal", "|", {QString::fromUtf8("Confirma Exclusão ?")}},
      {"Cancelar", clica("BtCancelar"), repouso, ""},
      {"F8: the grid alone", tecla(Qt::Key_F8), {"GridLocMat"}, "Pesquisa", "GridLocMat"},
      {"A typed and Enter: the row consulted", [&] {
         // Typing A in the grid moves to the row whose code begins with it, and Enter opens that
         // row. The description already reads ARMARIO SETE from the earlier alteration.
         QTest::keyClicks(w->grade(), QStringLiteral("A"));
         teclaNa(Qt::Key_Return, QStringLiteral("\r"));
       },
       consultado, "Consulta", "BtProximo", "A7|ARMARIO SETE"},
      {"F4 on the row shown, refused: the consultation again", tecla(Qt::Key_F4), consultado, "Consulta", "",
       "A7|ARMARIO SETE", {QString::fromUtf8("Confirma Exclusão ?")}},
      {"Esc while browsing", tecla(Qt::Key_Escape), repouso, "", "BtIncluir", "|"},
      {"level 2 (F5, Esc)", nivelE("2"), {"BtIncluir", "BtAlterar", "BtConsulta", "BtLista", "BtPesquisa", "BtSair"}, "", "BtIncluir"},
      {"level 2, code 5 consulted: alteration only", [&] {
         teclaNa(Qt::Key_F5);
         digitaEEnter("5");
       },
       {"BtAlterar", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, "Consulta", "BtProximo"},
      {"Esc", tecla(Qt::Key_Escape), {"BtIncluir", "BtAlterar", "BtConsulta", "BtLista", "BtPesquisa", "BtSair"}, ""},
      {"level 1 (F5, Esc)", nivelE("1"), {"BtConsulta", "BtPesquisa", "BtSair"}, "", "BtConsulta"},
      {"level 0 (F5, Esc): nothing", nivelE("0"), {}, ""},
      {"Esc at level 0 only goes back to rest, now at level 3", [&] {
         // The level is raised before the key, so this Esc already returns to rest with the option
         // buttons of level 3. The window stays open, and the next step's Esc closes it.
         nivel = QStringLiteral("3");
         teclaNa(Qt::Key_Escape);
       },
       // "&Sair" stays as level 0 left it: only the option buttons follow the level.
       {"BtIncluir", "BtAlterar", "BtExcluir", "BtConsulta", "BtLista", "BtPesquisa"}, "", "BtIncluir"},
      {"Esc at rest closes", tecla(Qt::Key_Escape), {"fechada"}, ""},
    },
    [&] { return w->statusTexto(); }, le);
  // Proves the stored result of the walk: 7 included and then renamed, A7 renamed, and 00000005
  // and the two rows whose deletion was refused still present.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select CODLOCAL, DESCRICAO from LOCALMAT order by CODLOCAL"),
            (QStringList{"00000005|PRATELEIRA 5", "00000007|CORREDOR SETE", "A7|ARMARIO SETE"}));

  // Back in the materials register at rest, the new location is in its list.
  mostra(m);
  // The register is still in the inclusion begun with F2, so this Esc brings it to rest instead of
  // closing it.
  teclaNa(Qt::Key_Escape);
  // Going to the entry window and back gives the register the chance to renew its list before it
  // is read.
  mostra(e());
  mostra(m);
  auto* lista = m->findChild<TComboLookup*>("mostralocal");
  // findText returns -1 when the text is absent, so 0 or more means found. The text sought is the
  // final description, not the "CORREDOR 7" first stored.
  EXPECT_GE(lista->findText("CORREDOR SETE"), 0);
}

} // namespace
