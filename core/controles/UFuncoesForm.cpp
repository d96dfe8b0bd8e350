/*
 * Clears, checks and closes input windows, moves the focus by keyboard and drives lookup boxes.
 * The routines keep no state of their own: they search the window's child widgets and choose what
 * to do by casting to the widget class. PLimpaOuFecha joins several of them: it stops while a
 * progress bar is under way, looks for filled input, then closes the window, calls the handler or
 * empties the fields through PLimpaCampos. In those casts a derived class has to be tested before
 * its base, or its own branch is not reached.
 */
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>

namespace {
// A widget without the property yields 0, so only an explicit -1 takes it out of the check in
// PLimpaOuFecha.
int tag(const QObject* o) { return o->property("tag").toInt(); }

// An edit of its own, not the editor inside a combo box or a spin box.
bool editProprio(const QLineEdit* e)
{
  return !qobject_cast<QComboBox*>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(e->parentWidget());
}

// One checkable item is enough; an empty list does not count as a check list.
bool listaMarcavel(const QListWidget* l)
{
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->flags() & Qt::ItemIsUserCheckable) return true;
  return false;
}

// The text the edit's mask shows when nothing was typed.
QString textoMascaraVazia(const QLineEdit* e)
{
  // A scratch edit given the same mask yields the literals that remain when nothing is typed. With
  // "99999-999;_" text() drops the blanks and returns "-", which is not empty although the user
  // entered nothing.
  QLineEdit vazio;
  vazio.setInputMask(e->inputMask());
  return vazio.text();
}

// A reset QProgressBar holds a value below its minimum (-1 for a minimum of 0); that counts as
// position 0, not as work in progress.
int posicaoProgresso(const QProgressBar* p) { return p->value() < p->minimum() ? 0 : p->value(); }
} // namespace

bool FListaAberta(const QWidget* controle)
{
  const auto* combo = qobject_cast<const QComboBox*>(controle);
  return combo && combo->view() && combo->view()->isVisible();
}

void PMoveFoco(QWidget* form, bool proximo)
{
  QWidget* atual = form->focusWidget();
  // With no focus recorded in the form, the walk starts at the form itself.
  if (!atual) atual = form;
  QWidget* w = atual;
  for (;;) {
    w = proximo ? w->nextInFocusChain() : w->previousInFocusChain();
    // The focus chain is circular, so coming back to the start means no control qualified; the
    // focus then stays where it was.
    if (!w || w == atual) return;
    // form->isAncestorOf: the form may be an MDI child rather than a window.
    if (form->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        !w->focusProxy()) {
      w->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

void PLimpaGrid(QTableWidget* grade)
{
  grade->clearContents();
  // One blank row remains, which FGridVazia still reports as empty.
  grade->setRowCount(1);
}

bool FGridVazia(const QTableWidget* grade)
{
  for (int l = 0; l < grade->rowCount(); ++l)
    for (int c = 0; c < grade->columnCount(); ++c)
      if (const QTableWidgetItem* i = grade->item(l, c); i && !i->text().isEmpty()) return false;
  return true;
}

void PMarcaCheckList(QListWidget* lista, bool marcar)
{
  for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

bool FSemProcessamento(const QWidget* form)
{
  for (const QProgressBar* p : form->findChildren<QProgressBar*>())
    if (posicaoProgresso(p) != 0) return false;
  return true;
}

void PLimpaCampos(QWidget* form)
{
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (editProprio(e)) e->clear();
    } else if (auto* lookup = qobject_cast<TComboLookup*>(w)) {
      // Cleared by its key, and tested before the plain combo box so that this branch is the one
      // taken.
      lookup->setKeyValue({});
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      combo->setCurrentIndex(-1);
      if (combo->isEditable()) combo->clearEditText();
    } else if (auto* grupo = qobject_cast<QGroupBox*>(w)) {
      const auto radios = grupo->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
      // A radio group goes back to its first button instead of having none checked. Only direct
      // children count, so buttons of a nested group are left to that group.
      if (!radios.isEmpty()) radios.first()->setChecked(true);
    } else if (auto* barra = qobject_cast<QProgressBar*>(w)) {
      barra->setMinimum(0);
      barra->setMaximum(0);
      barra->setValue(0);
    } else if (auto* caixa = qobject_cast<QCheckBox*>(w)) {
      caixa->setChecked(false);
    } else if (auto* grade = qobject_cast<QTableWidget*>(w)) {
      PLimpaGrid(grade);
    } else if (auto* lista = qobject_cast<QListWidget*>(w)) {
      if (listaMarcavel(lista)) PMarcaCheckList(lista, false);
    }
  }
}

void PLimpaOuFecha(QWidget* form, bool usarManipulador, const std::function<void()>& manipulador)
{
  form->setProperty("tag", 1);
  // While a progress bar has moved from 0 nothing is closed or cleared, though the tag has already
  // been set.
  if (!FSemProcessamento(form)) return;
  bool preenchido = false;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    // A tag of -1 keeps a control from counting as filled; PLimpaCampos does not read the tag and
    // empties it all the same.
    if (tag(w) == -1) continue;
    // Numeric edits are caught before QLineEdit so that their content is ignored: a window with
    // nothing but numbers filled in is closed.
    if (auto* n = qobject_cast<TNumEdit*>(w)) {
      Q_UNUSED(n);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (!editProprio(e)) continue;
      if (e->inputMask().isEmpty()) preenchido = !e->text().isEmpty();
      else
        preenchido = !e->text().isEmpty() && e->text() != QLatin1String("  /  /    ") &&
                     e->text() != textoMascaraVazia(e);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      preenchido = !combo->currentText().isEmpty();
    } else if (auto* grade = qobject_cast<QTableWidget*>(w)) {
      preenchido = !FGridVazia(grade);
    }
    // The first filled control settles the answer; going on would let the next one overwrite
    // preenchido.
    if (preenchido) break;
  }
  if (!preenchido) form->close();
  else if (usarManipulador && manipulador) manipulador();
  else PLimpaCampos(form);
}

int FTrataTeclaAcima(QWidget* form, int tecla)
{
  QWidget* foco = form->focusWidget();
  if (foco) {
    const auto* lista = qobject_cast<QListWidget*>(foco);
    // These controls use the arrow themselves, so the key goes back to the caller unchanged.
    if (FListaAberta(foco) || qobject_cast<QTableView*>(foco) || (lista && listaMarcavel(lista))) return tecla;
  }
  PMoveFoco(form, false);
  return kTeclaTratada;
}

void PCopiaChaveLookup(QWidget* form, TComboLookup* lookup)
{
  const QVariant chave = lookup->KeyValue();
  if (chave.isNull() || lookup->HelpKeyword().isEmpty()) return;
  // HelpKeyword holds the object name of the edit that receives the key.
  if (auto* e = form->findChild<QLineEdit*>(lookup->HelpKeyword())) e->setText(chave.toString());
}

void PAbreLookup(TComboLookup* lookup)
{
  const QVariant chave = lookup->KeyValue();
  // A null, empty or "-1" key means nothing is chosen yet, and only then is the press sent. The
  // release below is sent in both cases.
  if (chave.isNull() || chave.toString().isEmpty() || chave.toString() == QLatin1String("-1")) {
    QKeyEvent desce(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(lookup, &desce);
  }
  QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(lookup, &solta);
}

void PAbreLookupSeVazio(TComboLookup* lookup)
{
  // Searches the lookup's whole top-level window; if no such edit exists, nothing opens.
  const auto* e = lookup->window()->findChild<QLineEdit*>(lookup->HelpKeyword());
  if (e && e->text().isEmpty()) PAbreLookup(lookup);
}

void PGuardaLugarOculto(QWidget* parte)
{
  // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
  QSizePolicy politica = parte->sizePolicy();
  politica.setRetainSizeWhenHidden(true);
  parte->setSizePolicy(politica);
}

TBarraStatusModo FCriaBarraStatusModo(QWidget* dono, QBoxLayout* layout)
{
  auto* barra = new QStatusBar(dono);
  barra->setObjectName(QStringLiteral("BarraStatus"));
  barra->setSizeGripEnabled(false);
  auto* modo = new QLabel(barra);
  modo->setObjectName(QStringLiteral("StatusModo"));
  modo->setMinimumWidth(120);
  auto* dica = new QLabel(barra);
  dica->setObjectName(QStringLiteral("StatusDica"));
  barra->addWidget(modo);
  barra->addWidget(dica, 1);
  layout->addWidget(barra);
  // The struct only points at the widgets: the bar belongs to its parent and the labels to the
  // bar.
  return {barra, modo, dica};
}
