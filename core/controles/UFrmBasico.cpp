#include "core/controles/UFrmBasico.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

namespace {
// A grid, a memo or an open drop-down keeps Enter and Up for itself (a cell
// being edited belongs to its grid).
bool controleGuardaTecla(QWidget* foco)
{
  if (!foco) return false;
  if (qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco) || FListaAberta(foco)) return true;
  for (QWidget* w = foco; w && !w->isWindow(); w = w->parentWidget())
    if (qobject_cast<QAbstractItemView*>(w)) return true;
  return false;
}

// The keyboard window a widget belongs to: its nearest TFrmBasico, stopping at
// its top-level window. A window shown as an MDI child is no top-level window
// of its own, so window() would name the main window instead.
const TFrmBasico* janelaDoControle(const QWidget* w)
{
  for (; w; w = w->parentWidget()) {
    if (const auto* f = qobject_cast<const TFrmBasico*>(w)) return f;
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}
} // namespace

TFrmBasico::TFrmBasico(QWidget* pai) : QDialog(pai)
{
  setAttribute(Qt::WA_DeleteOnClose);
  qApp->installEventFilter(this);
}

TFrmBasico::~TFrmBasico() { qApp->removeEventFilter(this); }

TConexaoBanco* TFrmBasico::conexao() const { return TConexoesPrograma::get()->CnOrvalis(); }

bool TFrmBasico::FTeclaEsc()
{
  if (FPodeFechar()) close();
  return true;
}

bool TFrmBasico::FTeclaEnter()
{
  if (controleGuardaTecla(focusWidget())) return false;
  PMoveFoco(this, true);
  return true;
}

bool TFrmBasico::FTeclaAcima()
{
  if (controleGuardaTecla(focusWidget())) return false;
  PMoveFoco(this, false);
  return true;
}

bool TFrmBasico::trataTecla(int tecla)
{
  switch (tecla) {
  case Qt::Key_Return:
  case Qt::Key_Enter: {
    const QScopedValueRollback<bool> emCurso(m_enterEmCurso, true);
    return FTeclaEnter();
  }
  case Qt::Key_Escape: return FTeclaEsc();
  case Qt::Key_Up: return FTeclaAcima();
  case Qt::Key_F1: return FTeclaF1();
  case Qt::Key_F2: return FTeclaF2();
  case Qt::Key_F3: return FTeclaF3();
  case Qt::Key_F4: return FTeclaF4();
  case Qt::Key_F5: return FTeclaF5();
  case Qt::Key_F6: return FTeclaF6();
  case Qt::Key_F7: return FTeclaF7();
  case Qt::Key_F8: return FTeclaF8();
  case Qt::Key_F9: return FTeclaF9();
  case Qt::Key_F10: return FTeclaF10();
  case Qt::Key_F11: return FTeclaF11();
  case Qt::Key_F12: return FTeclaF12();
  default: return false;
  }
}

bool TFrmBasico::eventFilter(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride) return false;
  auto* w = qobject_cast<QWidget*>(alvo);
  if (!w || janelaDoControle(w) != this) return false;
  // A key the focused control left unhandled travels up to its parents; the
  // window looks at it only once, on its way to the focused control.
  QWidget* foco = QApplication::focusWidget();
  if (foco && janelaDoControle(foco) == this && w != foco) return false;
  auto* tecla = static_cast<QKeyEvent*>(evento);
  if (tipo == QEvent::KeyRelease) {
    m_ultimaTecla = 0;
    return false;
  }
  if (tipo == QEvent::ShortcutOverride) {
    // Esc and Enter belong to the window, not to a shortcut of a control.
    return false;
  }
  if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  m_ultimaTecla = tecla->key();
  if (trataTecla(tecla->key())) {
    evento->accept();
    return true;
  }
  return false;
}

bool TFrmBasico::event(QEvent* evento)
{
  if (evento->type() == QEvent::WindowActivate) m_ultimaTecla = 0;
  return QDialog::event(evento);
}

void TFrmBasico::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

void TFrmBasico::setTamanhoInicial(const QSize& tamanho)
{
  m_tamanhoInicial = tamanho;
  updateGeometry();
}

QSize TFrmBasico::sizeHint() const
{
  return m_tamanhoInicial.isValid() ? m_tamanhoInicial.expandedTo(minimumSizeHint()) : QDialog::sizeHint();
}
