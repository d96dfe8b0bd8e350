#include "core/controles/UCliqueMarcador.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {
const char* const kColunaMarcador = "orvColunaMarcador";

// The grid whose viewport received the event, when it is one.
QAbstractItemView* cqVista(QObject* alvo)
{
  auto* w = qobject_cast<QWidget*>(alvo);
  if (!w) return nullptr;
  return qobject_cast<QAbstractItemView*>(w->parentWidget()) &&
             static_cast<QAbstractItemView*>(w->parentWidget())->viewport() == w
           ? static_cast<QAbstractItemView*>(w->parentWidget())
           : nullptr;
}
} // namespace

void PDefineColunaMarcador(QAbstractItemView* grade, int coluna)
{
  if (grade) grade->setProperty(kColunaMarcador, coluna);
}

bool FCelulaMarcador(const QAbstractItemView* grade, const QModelIndex& indice)
{
  if (!grade || !indice.isValid()) return false;
  const QVariant coluna = grade->property(kColunaMarcador);
  if (coluna.isValid() && coluna.toInt() >= 0 && coluna.toInt() == indice.column()) return true;
  return indice.data(Qt::CheckStateRole).isValid() && !(indice.flags() & Qt::ItemIsUserCheckable);
}

bool TCliqueMarcador::eventFilter(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick && tipo != QEvent::MouseButtonRelease)
    return false;
  QAbstractItemView* vista = cqVista(alvo);
  if (!vista) return false;
  auto* mouse = static_cast<QMouseEvent*>(evento);
  if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) return false;
  const QModelIndex indice = vista->indexAt(mouse->position().toPoint());
  if (tipo != QEvent::MouseButtonRelease) {
    // Where the click began: a click is a press and a release on one cell.
    const bool marcador = vista->isEnabled() && FCelulaMarcador(vista, indice);
    m_vistaPressionada = marcador ? vista : nullptr;
    m_linha = marcador ? indice.row() : -1;
    m_coluna = marcador ? indice.column() : -1;
    return false;
  }
  const bool clique = m_vistaPressionada == vista && indice.isValid() && indice.row() == m_linha &&
                      indice.column() == m_coluna;
  m_vistaPressionada = nullptr;
  if (!clique || !FCelulaMarcador(vista, indice)) return false;
  // The release reaches the grid first (its current cell follows the click);
  // then the grid gets the space bar, as if the user had pressed it.
  QPointer<QAbstractItemView> guarda(vista);
  vista->setCurrentIndex(indice);
  if (!vista->hasFocus()) vista->setFocus(Qt::MouseFocusReason);
  QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(vista, &aperta);
  if (guarda) {
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(guarda, &solta);
  }
  return false;
}

void PInstalaCliqueMarcador()
{
  static TCliqueMarcador* filtro = nullptr;
  if (filtro) return;
  filtro = new TCliqueMarcador(qApp);
  qApp->installEventFilter(filtro);
}
