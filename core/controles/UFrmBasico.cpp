#include "core/controles/UFrmBasico.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QTextEdit>

namespace {
// A grid, a memo or an open drop-down keeps Enter and Up for itself (a cell
// being edited belongs to its grid); a list box keeps Up, while Enter leaves
// it for the next control.
bool controleGuardaTecla(QWidget* foco, bool listaGuarda)
{
  if (!foco) return false;
  if (qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco) || FListaAberta(foco)) return true;
  for (QWidget* w = foco; w && !w->isWindow(); w = w->parentWidget())
    if (auto* vista = qobject_cast<QAbstractItemView*>(w)) return listaGuarda || !qobject_cast<QListView*>(vista);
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
// The frame of the main window's working area that holds a window, itself or
// through the frame that scrolls a window larger than the area.
QMdiSubWindow* molduraDe(const QWidget* janela)
{
  for (QWidget* w = janela->parentWidget(); w; w = w->parentWidget()) {
    if (auto* m = qobject_cast<QMdiSubWindow*>(w)) return m;
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}

// The width the columns of a grid ask for: their own, or their titles' for
// those that stretch to fill what is left.
int larguraColunas(const QHeaderView* h)
{
  int ultima = -1;
  for (int v = h->count() - 1; v >= 0 && ultima < 0; --v)
    if (!h->isSectionHidden(h->logicalIndex(v))) ultima = h->logicalIndex(v);
  int largura = 0;
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i)) continue;
    const bool estica = h->sectionResizeMode(i) == QHeaderView::Stretch || (i == ultima && h->stretchLastSection());
    largura += estica ? h->sectionSizeHint(i) : h->sectionSize(i);
  }
  return largura;
}

// The size of a frame of the working area: the room its window's contents
// need as they change (a chart or a result grid shown, a list opened), within
// the working area, and back to the size it had (as opened, or as the user
// left it) when they need less again. The frame never leaves the area.
class TTamanhoMoldura : public QObject {
public:
  static TTamanhoMoldura* de(QMdiSubWindow* moldura)
  {
    for (QObject* o : moldura->children())
      if (auto* t = dynamic_cast<TTamanhoMoldura*>(o)) return t;
    return new TTamanhoMoldura(moldura);
  }

  void ajusta()
  {
    if (m_moldura->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QMdiArea* area = m_moldura->mdiArea();
    QWidget* conteudo = m_moldura->widget(); // the window, or the frame that scrolls it
    if (!area || !conteudo) return;
    const QSize margem = m_moldura->size() - conteudo->size();
    QSize precisa =
      conteudo->sizeHint().expandedTo(conteudo->minimumSizeHint()).expandedTo(conteudo->minimumSize()) + margem;
    // A grid shows all its columns when the area has room: the frame is as
    // much wider as the widest grid lacks.
    for (QTableView* grade : conteudo->findChildren<QTableView*>()) {
      if (!grade->isVisible()) continue;
      // Columns widened later (filled by a search) are seen as well.
      connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, &TTamanhoMoldura::agenda,
              Qt::UniqueConnection);
      int larguraGrade = larguraColunas(grade->horizontalHeader()) + 2 * grade->frameWidth();
      if (!grade->verticalHeader()->isHidden()) larguraGrade += grade->verticalHeader()->width();
      if (grade->verticalScrollBar()->isVisible()) larguraGrade += grade->verticalScrollBar()->width();
      precisa.setWidth(qMax(precisa.width(), m_moldura->width() - grade->width() + larguraGrade));
    }
    const QSize util = area->viewport()->size();
    const QSize alvo = m_base.expandedTo(precisa).boundedTo(util);
    if (alvo == m_moldura->size()) return;
    // It grows (or shrinks) about its centre, inside the area.
    const QSize diferenca = alvo - m_moldura->size();
    QPoint canto = m_moldura->pos() - QPoint(diferenca.width() / 2, diferenca.height() / 2);
    canto.setX(qMax(0, qMin(canto.x(), util.width() - alvo.width())));
    canto.setY(qMax(0, qMin(canto.y(), util.height() - alvo.height())));
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    m_moldura->setGeometry(QRect(canto, alvo));
  }

  // ajusta() once the events on their way (columns resized one by one) are through.
  void agenda()
  {
    if (m_agendado) return;
    m_agendado = true;
    QMetaObject::invokeMethod(this, [this] {
      m_agendado = false;
      ajusta();
    }, Qt::QueuedConnection);
  }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    // Resized by the user dragging its edge: that is its size now. (The frame
    // growing to its own minimum as the contents grow is no choice of his.)
    if (alvo == m_moldura && evento->type() == QEvent::Resize && !m_ajustando &&
        QApplication::mouseButtons() != Qt::NoButton &&
        !(m_moldura->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
      m_base = m_moldura->size();
    return false;
  }

private:
  explicit TTamanhoMoldura(QMdiSubWindow* moldura) : QObject(moldura), m_moldura(moldura), m_base(moldura->size())
  {
    moldura->installEventFilter(this);
  }

  QMdiSubWindow* m_moldura;
  QSize m_base;
  bool m_ajustando = false;
  bool m_agendado = false;
};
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
  if (controleGuardaTecla(focusWidget(), false)) return false;
  PMoveFoco(this, true);
  return true;
}

bool TFrmBasico::FTeclaAcima()
{
  if (controleGuardaTecla(focusWidget(), true)) return false;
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
  const bool r = QDialog::event(evento);
  // The layout has taken in what changed inside the window: its frame in the
  // main window's working area follows.
  if (evento->type() == QEvent::LayoutRequest && isVisible())
    if (QMdiSubWindow* moldura = molduraDe(this)) TTamanhoMoldura::de(moldura)->ajusta();
  return r;
}

void TFrmBasico::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  // Its frame in the working area takes the room the window needs before the
  // window places itself.
  if (!evento->spontaneous())
    if (QMdiSubWindow* moldura = molduraDe(this)) TTamanhoMoldura::de(moldura)->ajusta();
  // A window may keep its showing to itself (property "semAvisoExibicao").
  if (!property("semAvisoExibicao").toBool()) TServicosJanelas::PAvisaExibicao(windowTitle());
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
