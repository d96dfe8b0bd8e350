#include "core/controles/UComboLookup.h"
#include "core/controles/UFrmBasico.h"
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The keyboard window the combo lives in (its last key tells how it was entered).
const TFrmBasico* cblJanela(const QWidget* w)
{
  for (; w; w = w->parentWidget()) {
    if (const auto* f = qobject_cast<const TFrmBasico*>(w)) return f;
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}

// A code edit holds nothing: no letter or digit (an empty masked edit keeps
// only its literals).
bool cblVazio(const QLineEdit* e)
{
  for (QChar c : e->text())
    if (c.isLetterOrNumber()) return false;
  return true;
}
} // namespace

TComboLookup::TComboLookup(QWidget* pai) : QComboBox(pai) { setCurrentIndex(-1); }

void TComboLookup::adicionaItem(const QString& texto, const QVariant& chave)
{
  const int atual = currentIndex();
  addItem(texto, chave);
  setCurrentIndex(atual);
}

QVariant TComboLookup::KeyValue() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void TComboLookup::setKeyValue(const QVariant& chave)
{
  setCurrentIndex(chave.isNull() ? -1 : findData(chave));
}

bool TComboLookup::ListVisible() const { return view() && view()->isVisible(); }

void TComboLookup::setCodigo(QLineEdit* codigo) { m_codigo = codigo; }

void TComboLookup::setEscLimpaCodigo(QWidget* proximo)
{
  m_escLimpa = true;
  m_proximoEsc = proximo;
  // Installed after the popup's own filter, so it sees the keys first.
  view()->installEventFilter(this);
}

void TComboLookup::PAbreLista()
{
  showPopup();
  if (currentIndex() < 0 && count() > 0) view()->setCurrentIndex(model()->index(0, modelColumn(), rootModelIndex()));
}

void TComboLookup::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Down && evento->modifiers() == Qt::NoModifier) {
    showPopup();
    evento->accept();
    return;
  }
  QComboBox::keyPressEvent(evento);
}

void TComboLookup::focusInEvent(QFocusEvent* evento)
{
  QComboBox::focusInEvent(evento);
  if (!m_codigo || !isEnabled() || ListVisible() || !cblVazio(m_codigo)) return;
  const TFrmBasico* janela = cblJanela(this);
  if (janela && janela->FUltimaTeclaEnter()) PAbreLista();
}

bool TComboLookup::eventFilter(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  if (m_escLimpa && alvo == view() && (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && ListVisible()) {
    hidePopup();
    if (m_codigo) m_codigo->clear();
    setKeyValue(QVariant());
    if (m_proximoEsc && m_proximoEsc->isEnabled() && m_proximoEsc->isVisible()) m_proximoEsc->setFocus(Qt::TabFocusReason);
    else focusNextChild();
    evento->accept();
    emit codigoLimpoPeloEsc();
    return true;
  }
  return QComboBox::eventFilter(alvo, evento);
}
