#include "core/controles/UComboLookup.h"
#include "core/controles/UFrmBasico.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QWheelEvent>

namespace {
// The keyboard window the combo lives in (it tells whether the combo was entered with Enter).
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

TComboLookup::TComboLookup(QWidget* pai) : QComboBox(pai)
{
  setCurrentIndex(-1);
  connect(this, qOverload<int>(&QComboBox::activated), this, &TComboLookup::PEscolhidoNaLista);
}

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

void TComboLookup::PAbreLista() { showPopup(); }

bool TComboLookup::FVazia() const
{
  const QLineEdit* codigo = m_codigo;
  if (!codigo && !m_ajuda.isEmpty())
    if (const TFrmBasico* janela = cblJanela(this)) codigo = janela->findChild<QLineEdit*>(m_ajuda);
  return codigo ? cblVazio(codigo) : currentIndex() < 0;
}

void TComboLookup::showPopup()
{
  m_listaFechou = false;
  ++m_geracao;
  if (ListVisible()) return;
  emit listaVaiAbrir();
  if (ListVisible() || count() == 0) return;
  // As wide as the longest entry, never narrower than the window asked for,
  // never wider than the screen.
  QAbstractItemView* lista = view();
  int largura = lista->sizeHintForColumn(modelColumn()) + 2 * lista->frameWidth();
  if (count() > maxVisibleItems()) largura += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
  if (const QScreen* tela = screen()) largura = qMin(largura, tela->availableGeometry().width());
  if (largura > lista->minimumWidth()) lista->setMinimumWidth(largura);
  QComboBox::showPopup();
  if (currentIndex() < 0) lista->setCurrentIndex(model()->index(0, modelColumn(), rootModelIndex()));
}

void TComboLookup::hidePopup()
{
  const bool aberta = ListVisible();
  QComboBox::hidePopup();
  m_listaFechou = aberta;
}

void TComboLookup::PEscolhidoNaLista()
{
  if (!m_listaFechou) return;
  m_listaFechou = false;
  // After the window's own handlers of the choice, which may fill the code,
  // enable the next fields or move the focus themselves.
  QMetaObject::invokeMethod(this, &TComboLookup::PAvancaComoEnter, Qt::QueuedConnection);
}

void TComboLookup::PAvancaComoEnter()
{
  if (!hasFocus() || ListVisible()) return;
  if (!cblJanela(this)) {
    focusNextChild();
    return;
  }
  // The window's Enter: its checks of the list being left, then the next control.
  QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(this, &aperta);
  QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(this, &solta);
}

void TComboLookup::keyPressEvent(QKeyEvent* evento)
{
  m_listaFechou = false;
  if (evento->key() == Qt::Key_Down && evento->modifiers() == Qt::NoModifier) {
    showPopup();
    evento->accept();
    return;
  }
  QComboBox::keyPressEvent(evento);
}

void TComboLookup::wheelEvent(QWheelEvent* evento)
{
  m_listaFechou = false;
  QComboBox::wheelEvent(evento);
}

void TComboLookup::focusInEvent(QFocusEvent* evento)
{
  QComboBox::focusInEvent(evento);
  // Entered by the window's Enter; not the focus given back, meanwhile, when
  // a message box or the dropped-down list closes.
  const Qt::FocusReason razao = evento->reason();
  if (razao == Qt::PopupFocusReason || razao == Qt::ActiveWindowFocusReason) return;
  const TFrmBasico* janela = cblJanela(this);
  if (!janela || !janela->FEnterEmCurso() || !FVazia()) return;
  // Once the window is done with the Enter: its checks of the control left
  // may refuse it and take the focus back.
  QMetaObject::invokeMethod(
    this,
    [this, geracao = ++m_geracao] {
      if (geracao == m_geracao && hasFocus() && isEnabled() && count() > 0) PAbreLista();
    },
    Qt::QueuedConnection);
}

void TComboLookup::focusOutEvent(QFocusEvent* evento)
{
  // The list dropping down takes the focus into it: that is not leaving.
  if (evento->reason() != Qt::PopupFocusReason) ++m_geracao;
  QComboBox::focusOutEvent(evento);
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
