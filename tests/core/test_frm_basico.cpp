// The keyboard-driven base window and the shared routines of the windows
// that do not derive from it.
#include "core/controles/UComboLookup.h"
#include "core/controles/UFrmBasico.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Drives real windows with key, mouse and wheel events and then looks at the focus, the open lists
// and whether the window still exists. Keys go straight to a widget, in most cases the one with
// the focus, and are handled before the call returns, so checks can follow at once. Showing,
// activating and closing take effect through events, so the tests process pending events before
// relying on them. Windows that may free themselves are held by guarded pointers, which turn null
// on deletion. The later tests call the free routines on plain widgets and try the lookup list
// inside a window that records each Enter.
void teclaEm(QWidget* w, int codigo, const QString& texto = {})
{
  QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &release);
}

// Some widget must already have the focus. It is looked up on each call, so consecutive keys
// follow the focus as it moves.
void tecla(int codigo, const QString& texto = {}) { teclaEm(QApplication::focusWidget(), codigo, texto); }

// processEvents does not deliver deferred deletions posted at this level, so a window that frees
// itself on closing would still seem alive. This delivers them explicitly.
void liberaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A window with one control of each kind that treats Enter or Up differently. Its overrides count
// or record calls so that a test can see which key reached them.
class TFrmTeste : public TFrmBasico {
public:
  QLineEdit* edNome;
  QComboBox* cbTipo;
  QPlainTextEdit* mmObs;
  QLineEdit* edFim;
  bool podeFechar = true;
  int f5 = 0;
  bool enterVisto = false;

  TFrmTeste()
  {
    setWindowTitle("Janela de Teste");
    auto* l = new QVBoxLayout(this);
    edNome = new QLineEdit;
    cbTipo = new QComboBox;
    cbTipo->addItems({"A", "B"});
    mmObs = new QPlainTextEdit;
    edFim = new QLineEdit;
    // The controls are created without a parent and receive the window as parent here, so this
    // order is also the tab order that Enter and Up follow.
    for (QWidget* w : {static_cast<QWidget*>(edNome), static_cast<QWidget*>(cbTipo), static_cast<QWidget*>(mmObs),
                       static_cast<QWidget*>(edFim)})
      l->addWidget(w);
  }
  bool FPodeFechar() override { return podeFechar; }
  bool FTeclaF5() override
  {
    ++f5;
    return true;
  }
  bool FTeclaEnter() override
  {
    // Read before the base class handles the key, so the flag shows the state at the moment of the
    // call.
    enterVisto = FUltimaTeclaEnter();
    return TFrmBasico::FTeclaEnter();
  }
};

// A code, its lookup list and a field after them; the window notes the
// control each Enter left.
class TFrmLista : public TFrmBasico {
public:
  QLineEdit* edCodigo;
  TComboLookup* lista;
  QLineEdit* edDepois;
  QList<QWidget*> deixados;
  // The check of the code refuses it, taking the focus back after Enter moved it on.
  bool recusaCodigo = false;

  // Shows and activates itself, so that a local object is ready to take the focus as soon as it is
  // built.
  TFrmLista()
  {
    auto* l = new QVBoxLayout(this);
    edCodigo = new QLineEdit;
    lista = new TComboLookup;
    lista->adicionaItem("Um", "1");
    lista->adicionaItem("Sete", "7");
    lista->adicionaItem("Dez", "10");
    edDepois = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(edCodigo), static_cast<QWidget*>(lista), static_cast<QWidget*>(edDepois)})
      l->addWidget(w);
    show();
    activateWindow();
    QApplication::processEvents();
  }
  bool FTeclaEnter() override
  {
    // Taken before the base class runs, since that call moves the focus and the control being left
    // could no longer be told.
    QWidget* deixado = focusWidget();
    deixados << deixado;
    TFrmBasico::FTeclaEnter();
    // Happens after the move, so the next control has already received the focus and lost it
    // again. This is the sequence in which a list must not drop down.
    if (deixado == edCodigo && recusaCodigo) edCodigo->setFocus();
    return true;
  }
};

// The caller owns the window: it either deletes it or lets it free itself on closing, and the
// guarded pointer shows which has happened.
QPointer<TFrmTeste> abre()
{
  auto* f = new TFrmTeste;
  f->show();
  f->activateWindow();
  QApplication::processEvents();
  // Set after the window is active, so that each test starts from the same control whatever the
  // activation focused.
  f->edNome->setFocus();
  return f;
}

} // namespace

TEST(FrmBasico, EnterAvancaAcimaVoltaEPostaALegenda)
{
  QStringList avisos;
  // The lambda refers to the local list, so it must not be called once this test has returned.
  TServicosJanelas::setAvisoExibicao([&](const QString& l) { avisos << l; });
  QPointer<TFrmTeste> f = abre();
  // Showing and activating the window gives a single notice, not one for each step.
  EXPECT_EQ(avisos, QStringList{"Janela de Teste"});
  tecla(Qt::Key_Return, "\r");
  EXPECT_TRUE(f->enterVisto);
  EXPECT_TRUE(f->cbTipo->hasFocus());
  tecla(Qt::Key_Return, "\r");
  EXPECT_TRUE(f->mmObs->hasFocus());
  // In a memo Enter breaks the line instead of moving on.
  tecla(Qt::Key_Return, "\r");
  EXPECT_TRUE(f->mmObs->hasFocus());
  EXPECT_EQ(f->mmObs->toPlainText(), "\n");
  // Up in a memo stays in the memo; elsewhere it goes back.
  tecla(Qt::Key_Up);
  EXPECT_TRUE(f->mmObs->hasFocus());
  // The focus is moved by hand because Up does not leave the memo.
  f->edFim->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_TRUE(f->mmObs->hasFocus());
  f->cbTipo->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_TRUE(f->edNome->hasFocus());
  tecla(Qt::Key_F5);
  EXPECT_EQ(f->f5, 1);
  // The last key is back at zero once F5 has been handled.
  EXPECT_EQ(f->ultimaTecla(), 0);
  delete f.data();
  TServicosJanelas::PLimpa();
}

// Enter leaves a list box (plain or with ticks) for the next control, while a
// grid keeps it; Up stays in both.
TEST(FrmBasico, EnterDeixaAListaMasNaoAGrade)
{
  struct Caso {
    const char* nome;
    // A function instead of a ready widget: the window takes ownership of the control and deletes
    // it at the end of the case, so each case builds its own.
    std::function<QWidget*()> cria;
    bool enterAvanca;
  };
  const Caso casos[] = {
    {"lista", [] {
       auto* l = new QListWidget;
       l->addItems({"Um", "Dois"});
       return static_cast<QWidget*>(l);
     }, true},
    {"lista com marcas", [] {
       auto* l = new QListWidget;
       for (const char* t : {"Um", "Dois"}) (new QListWidgetItem(t, l))->setCheckState(Qt::Unchecked);
       return static_cast<QWidget*>(l);
     }, true},
    {"grade", [] { return static_cast<QWidget*>(new QTableWidget(2, 2)); }, false},
  };
  for (const Caso& c : casos) {
    QPointer<TFrmTeste> f = abre();
    QWidget* controle = c.cria();
    auto* depois = new QLineEdit;
    f->layout()->addWidget(controle);
    f->layout()->addWidget(depois);
    // States the neighbours explicitly, edFim, then the control, then depois, so that the place
    // Enter should reach is known for each kind of control.
    QWidget::setTabOrder(f->edFim, controle);
    QWidget::setTabOrder(controle, depois);
    QApplication::processEvents();
    controle->setFocus();
    // Up is tried first, while the control still has the focus; after Enter a list no longer has
    // it.
    tecla(Qt::Key_Up);
    EXPECT_TRUE(controle->hasFocus()) << c.nome;
    tecla(Qt::Key_Return, "\r");
    EXPECT_EQ(depois->hasFocus(), c.enterAvanca) << c.nome;
    // Checked as well as depois, because the focus could also have gone to a third control.
    EXPECT_EQ(controle->hasFocus(), !c.enterAvanca) << c.nome;
    delete f.data();
  }
}

TEST(FrmBasico, EscFechaQuandoPodeENaoComListaAberta)
{
  QPointer<TFrmTeste> f = abre();
  // With closing refused, Esc must leave the window both alive and visible. Pending deletions are
  // delivered first, or a window already condemned would pass.
  f->podeFechar = false;
  tecla(Qt::Key_Escape);
  liberaPendentes();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isVisible());

  // Esc in an open drop-down closes only the list.
  f->podeFechar = true;
  f->cbTipo->setFocus();
  f->cbTipo->showPopup();
  QApplication::processEvents();
  ASSERT_TRUE(f->cbTipo->view()->isVisible());
  // Sent to the list's own view, because while the list is open it is the view that handles the
  // keys.
  teclaEm(f->cbTipo->view(), Qt::Key_Escape);
  QApplication::processEvents();
  liberaPendentes();
  // Fatal on purpose: the lines below use the pointer, which is null if the Esc closed the window
  // too.
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->cbTipo->view()->isVisible());
  EXPECT_TRUE(f->isVisible());

  f->edNome->setFocus();
  tecla(Qt::Key_Escape);
  liberaPendentes();
  EXPECT_FALSE(f); // closed and freed
}

TEST(FuncoesForm, LimpaCampos)
{
  QWidget janela;
  auto* l = new QVBoxLayout(&janela);
  auto* edit = new QLineEdit("texto");
  auto* num = new TNumEdit;
  num->setValue(5);
  auto* lookup = new TComboLookup;
  lookup->adicionaItem("Um", "1");
  lookup->setKeyValue("1");
  auto* combo = new QComboBox;
  combo->addItems({"x", "y"});
  combo->setCurrentIndex(1);
  auto* grupo = new QGroupBox;
  auto* gl = new QVBoxLayout(grupo);
  auto* r1 = new QRadioButton("1");
  auto* r2 = new QRadioButton("2");
  gl->addWidget(r1);
  gl->addWidget(r2);
  r2->setChecked(true);
  auto* barra = new QProgressBar;
  barra->setRange(0, 10);
  barra->setValue(5);
  auto* caixa = new QCheckBox;
  caixa->setChecked(true);
  auto* grade = new QTableWidget(3, 2);
  grade->setItem(2, 1, new QTableWidgetItem("x"));
  auto* lista = new QListWidget;
  for (const char* t : {"a", "b"}) {
    auto* i = new QListWidgetItem(t, lista);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Qt::Checked);
  }
  for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(num), static_cast<QWidget*>(lookup),
                     static_cast<QWidget*>(combo), static_cast<QWidget*>(grupo), static_cast<QWidget*>(barra),
                     static_cast<QWidget*>(caixa), static_cast<QWidget*>(grade), static_cast<QWidget*>(lista)})
    l->addWidget(w);

  // The bar stands at 5 of 10, which counts as work in progress. Clearing sets its maximum to 0,
  // and the same question then answers true.
  EXPECT_FALSE(FSemProcessamento(&janela));
  PLimpaCampos(&janela);
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_TRUE(num->text().isEmpty());
  EXPECT_TRUE(lookup->KeyValue().isNull());
  // A plain combo ends with nothing chosen, while a radio group goes back to its first button, as
  // the next check shows.
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_TRUE(r1->isChecked());
  EXPECT_EQ(barra->maximum(), 0);
  EXPECT_TRUE(FSemProcessamento(&janela));
  EXPECT_FALSE(caixa->isChecked());
  // A cleared grid keeps one blank row of its three, and FGridVazia calls that state empty.
  EXPECT_EQ(grade->rowCount(), 1);
  EXPECT_TRUE(FGridVazia(grade));
  EXPECT_EQ(lista->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
}

TEST(FuncoesForm, LimpaOuFecha)
{
  // The edit tagged -1 does not count as filled, so it alone lets the window close. Anything in
  // the plain or the date edit calls for clearing instead.
  const struct {
    const char* marcado;  // text of the edit tagged -1
    const char* comum;    // text of the plain edit
    const char* data;     // text of the masked date edit
    bool fecha;
  } casos[] = {
    {"", "", "", true},
    {"filtro", "", "", true},   // only the tagged edit is filled
    {"", "filtro", "", false},
    {"", "", "01/02/2026", false},
  };
  for (const auto& c : casos) {
    auto* janela = new QWidget;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> vigia = janela;
    auto* l = new QVBoxLayout(janela);
    auto* marcado = new QLineEdit(QString::fromUtf8(c.marcado));
    marcado->setProperty("tag", -1);
    auto* comum = new QLineEdit(QString::fromUtf8(c.comum));
    auto* data = new QLineEdit;
    // With this mask an edit without digits returns "//" and not an empty text, yet the first case
    // must still treat it as empty.
    data->setInputMask("99/99/9999");
    data->setText(QString::fromUtf8(c.data));
    auto* valor = new TNumEdit; // a number never counts as a filter
    valor->setValue(3);
    l->addWidget(marcado);
    l->addWidget(comum);
    l->addWidget(data);
    l->addWidget(valor);
    janela->show();
    int limpezas = 0;
    // Either the window closes or the callback runs, never both: the count below is 0 for a closed
    // window and exactly 1 for one kept open.
    PLimpaOuFecha(janela, true, [&] { ++limpezas; });
    liberaPendentes();
    EXPECT_EQ(!vigia, c.fecha) << c.marcado << "|" << c.comum << "|" << c.data;
    EXPECT_EQ(limpezas, c.fecha ? 0 : 1);
    // Frees the window when it stayed open; if it closed, the pointer is already null and deleting
    // null does nothing.
    delete vigia.data();
  }
}

TEST(FuncoesForm, LookupsETeclaAcima)
{
  QWidget janela;
  auto* l = new QVBoxLayout(&janela);
  auto* edCodigo = new QLineEdit;
  edCodigo->setObjectName("EdCodigo");
  auto* lookup = new TComboLookup;
  // Ties the lookup to the edit by object name. Copying the key and going back with Up both end at
  // this edit.
  lookup->setHelpKeyword("EdCodigo");
  lookup->adicionaItem("Menos um", "-1");
  lookup->adicionaItem("Sete", "7");
  auto* grade = new QTableWidget(2, 2);
  l->addWidget(edCodigo);
  l->addWidget(lookup);
  l->addWidget(grade);
  janela.show();
  janela.activateWindow();
  QApplication::processEvents();

  lookup->setKeyValue("7");
  PCopiaChaveLookup(&janela, lookup);
  EXPECT_EQ(edCodigo->text(), "7");
  PAbreLookup(lookup); // a real key: only the key release is sent
  EXPECT_FALSE(lookup->ListVisible());
  PAbreLookupSeVazio(lookup); // the edit is filled
  EXPECT_FALSE(lookup->ListVisible());
  // The key "-1" belongs to a real entry, yet PAbreLookup opens the list on it, unlike on "7".
  lookup->setKeyValue("-1");
  PAbreLookup(lookup);
  EXPECT_TRUE(lookup->ListVisible());
  lookup->hidePopup();

  grade->setFocus();
  // The key comes back unchanged when the grid is left to handle it; kTeclaTratada means the
  // routine has used it up by moving the focus.
  EXPECT_EQ(FTrataTeclaAcima(&janela, Qt::Key_Up), int(Qt::Key_Up));
  EXPECT_TRUE(grade->hasFocus());
  lookup->setFocus();
  EXPECT_EQ(FTrataTeclaAcima(&janela, Qt::Key_Up), kTeclaTratada);
  EXPECT_TRUE(edCodigo->hasFocus());
}

// Entered with Enter, a list with nothing chosen drops down on its first
// entry; tied to a code, it is the empty code that counts; a check of the
// field left that takes the focus back keeps the list shut.
TEST(ComboLookup, EnterNumaListaVaziaAbre)
{
  // Rows five and six separate the two rules: tied to an empty code the list opens although its
  // key is "7", and tied to the code "7" it stays shut although nothing is chosen in it. Tab never
  // opens it in these cases, even when both are empty.
  const struct {
    bool ligaCodigo;
    const char* codigo;
    const char* chave;
    int teclaDeEntrada;
    bool recusa;
    bool abre;
  } casos[] = {
    {false, "", nullptr, Qt::Key_Return, false, true},
    {false, "", "7", Qt::Key_Return, false, false},
    {false, "", nullptr, Qt::Key_Tab, false, false},
    {false, "", nullptr, Qt::Key_Return, true, false},
    {true, "", "7", Qt::Key_Return, false, true},
    {true, "7", nullptr, Qt::Key_Return, false, false},
  };
  for (const auto& c : casos) {
    TFrmLista f;
    f.recusaCodigo = c.recusa;
    if (c.ligaCodigo) f.lista->setCodigo(f.edCodigo);
    f.edCodigo->setText(c.codigo);
    f.lista->setKeyValue(c.chave ? QVariant(c.chave) : QVariant());
    f.edCodigo->setFocus();
    tecla(c.teclaDeEntrada, c.teclaDeEntrada == Qt::Key_Return ? "\r" : "\t");
    QApplication::processEvents();
    const std::string caso = std::string(c.codigo) + "/" + (c.chave ? c.chave : "-") + "/" + std::to_string(c.teclaDeEntrada);
    EXPECT_EQ(f.edCodigo->hasFocus(), c.recusa) << caso;
    ASSERT_EQ(f.lista->ListVisible(), c.abre) << caso;
    if (!c.abre) continue;
    // With the key "7" the list opens on that entry, row 1; with no key it opens on row 0.
    const int esperada = c.chave ? f.lista->currentIndex() : 0;
    EXPECT_EQ(f.lista->view()->currentIndex().row(), esperada) << caso;
    f.lista->hidePopup();
    QApplication::processEvents();
    // The focus that comes back from the closed list does not drop it again.
    EXPECT_FALSE(f.lista->ListVisible()) << caso;
  }
}

// A choice in the dropped-down list (Enter or a click) moves on as Enter does,
// after the window has taken it; the wheel, a typed letter or Esc do not.
TEST(ComboLookup, EscolhaNaListaAvancaComoEnter)
{
  enum Como { EnterNaLista, CliqueNaLista, EscNaLista, Roda, Letra };
  const struct {
    Como como;
    const char* chave;
    bool avanca;
  } casos[] = {
    {EnterNaLista, "7", true}, {CliqueNaLista, "10", true}, {EscNaLista, nullptr, false},
    {Roda, "1", false},        {Letra, "10", false},
  };
  for (const auto& c : casos) {
    TFrmLista f;
    QString copiado;
    // Records the key the window would see when told of the choice, so the check below proves that
    // the notice came with the new key already in place.
    QObject::connect(f.lista, qOverload<int>(&QComboBox::activated), &f,
                     [&] { copiado = f.lista->KeyValue().toString(); });
    f.lista->setFocus();
    QAbstractItemView* v = f.lista->view();
    switch (c.como) {
    case EnterNaLista:
      f.lista->PAbreLista();
      // Row 1 is "Sete", key "7". Moving the current row alone chooses nothing; the Enter that
      // follows does.
      v->setCurrentIndex(f.lista->model()->index(1, 0));
      teclaEm(v, Qt::Key_Return, "\r");
      break;
    case CliqueNaLista: {
      f.lista->PAbreLista();
      QApplication::processEvents();
      // Item views receive the mouse on their viewport, and the position of row 2, key "10", is
      // known only after the open list has been laid out, hence the events processed just before.
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(f.lista->model()->index(2, 0)).center());
      break;
    }
    case EscNaLista:
      f.lista->PAbreLista();
      teclaEm(v, Qt::Key_Escape);
      break;
    case Roda: {
      // One notch downwards takes a list with nothing chosen to its first entry, key "1", without
      // opening it.
      QWheelEvent roda(QPointF(5, 5), f.lista->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(f.lista, &roda);
      break;
    }
    case Letra:
      // The letter finds "Dez", key "10", so the choice changes, but the focus has to stay.
      teclaEm(f.lista, Qt::Key_D, "D");
      break;
    }
    QApplication::processEvents();
    // The offscreen platform leaves no window active once a popup closes,
    // where a window manager gives the activation back.
    f.activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(f.lista->ListVisible()) << c.como;
    EXPECT_EQ(f.lista->KeyValue().toString(), QString(c.chave ? c.chave : "")) << c.como;
    EXPECT_EQ(copiado, QString(c.chave ? c.chave : "")) << c.como;
    EXPECT_EQ(QApplication::focusWidget(), c.avanca ? static_cast<QWidget*>(f.edDepois) : f.lista) << c.como;
    // The recorded control proves that the move went through the window's own Enter handling, once
    // and with the list still focused, and not through a bare change of focus.
    EXPECT_EQ(f.deixados, c.avanca ? QList<QWidget*>{f.lista} : QList<QWidget*>{}) << c.como;
  }
}

TEST(ComboLookup, ListaAbertaDaLarguraDaMaiorEntrada)
{
  TFrmLista f;
  const QString longa = QStringLiteral("CAMPINAS DO SUL DE TODAS AS CIDADES");
  f.lista->adicionaItem(longa, "99");
  // Much narrower than the long entry, so a list that merely copied the box's width would fail the
  // check.
  f.lista->setFixedWidth(60);
  f.lista->PAbreLista();
  QApplication::processEvents();
  // Measured on the viewport, which leaves out the frame and any scroll bar, so the entry has to
  // fit in the space actually drawn.
  EXPECT_GE(f.lista->view()->viewport()->width(), f.lista->view()->fontMetrics().horizontalAdvance(longa));
  f.lista->hidePopup();
  // A width the window asked for is kept.
  f.lista->view()->setMinimumWidth(900);
  f.lista->PAbreLista();
  QApplication::processEvents();
  EXPECT_GE(f.lista->view()->width(), 900);
  f.lista->hidePopup();
}
