/*
 * Plays a user's gestures on Qt widgets by building mouse and key events and sending them straight
 * to the target. Mouse gestures work out a point in the target's own coordinates and share one
 * click helper; typing goes through the focused widget, one key at a time. Controls are checked
 * before a gesture, and an unmet check is recorded as a non-fatal test failure, so callers must
 * look at the returned value to stop. Events are delivered synchronously, so handlers have run by
 * the time a gesture returns; only the walk with Enter also runs the event loop.
 */
#include "UGestosUsuario.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace teste {

namespace {
// The mouse events of a click (and, with `duplo`, of the double click that
// follows it) at `p` of `w`, sent as the window system sends them.
void mouse(QWidget* w, const QPoint& p, bool duplo)
{
  // A handler may delete the widget, as a click that closes a dialog can; the guarded pointer then
  // turns null and the remaining events are dropped.
  QPointer<QWidget> alvo(w);
  auto envia = [&](QEvent::Type tipo, Qt::MouseButtons botoes) {
    if (!alvo) return;
    // The button is the one that changed, while `botoes` is what is held after the event: left on
    // a press, none on a release.
    QMouseEvent e(tipo, QPointF(p), QPointF(alvo->mapToGlobal(p)), Qt::LeftButton, botoes, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
  };
  envia(QEvent::MouseButtonPress, Qt::LeftButton);
  envia(QEvent::MouseButtonRelease, Qt::NoButton);
  if (!duplo) return;
  // Qt replaces the second press with a double-click event, so the sequence is press, release,
  // double click, release.
  envia(QEvent::MouseButtonDblClick, Qt::LeftButton);
  envia(QEvent::MouseButtonRelease, Qt::NoButton);
}

// The centre of the cell (linha, coluna) of `grade`, scrolled into view;
// a null point (and a test failure) when the user cannot reach it.
QPoint centroDaCelula(QAbstractItemView* grade, int linha, int coluna)
{
  if (!grade || !grade->isVisible() || !grade->isEnabled()) {
    ADD_FAILURE() << "grade " << (grade ? grade->objectName().toStdString() : std::string("inexistente"))
                  << " não está visível e habilitada";
    return {};
  }
  const QModelIndex i = grade->model() ? grade->model()->index(linha, coluna) : QModelIndex();
  if (!i.isValid()) {
    ADD_FAILURE() << "grade " << grade->objectName().toStdString() << " sem a célula " << linha << "," << coluna;
    return {};
  }
  // Scrolling comes first because visualRect gives viewport coordinates, which change with the
  // scroll position.
  grade->scrollTo(i);
  return grade->visualRect(i).center();
}
}  // namespace

bool clicaCelula(QAbstractItemView* grade, int linha, int coluna)
{
  const QPoint centro = centroDaCelula(grade, linha, coluna);
  // A null point is (0,0), which doubles as the failure mark.
  if (centro.isNull()) return false;
  // Item views take mouse input on their viewport, the widget whose coordinates `centro` is in.
  mouse(grade->viewport(), centro, false);
  return true;
}

bool duploClique(QAbstractItemView* grade, int linha, int coluna)
{
  const QPoint centro = centroDaCelula(grade, linha, coluna);
  if (centro.isNull()) return false;
  mouse(grade->viewport(), centro, true);
  return true;
}

bool duploCliqueNoDia(QCalendarWidget* calendario)
{
  // Qt gives the calendar's inner table this object name; a null calendar ends in the same failure
  // as a missing table.
  auto* vista = calendario ? calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")) : nullptr;
  if (!vista || !vista->isVisible()) {
    ADD_FAILURE() << "calendário não está visível";
    return false;
  }
  const QModelIndexList escolhidos = vista->selectionModel()->selectedIndexes();
  if (escolhidos.isEmpty()) {
    ADD_FAILURE() << "calendário sem dia escolhido";
    return false;
  }
  const QPoint centro = vista->visualRect(escolhidos.first()).center();
  mouse(vista->viewport(), centro, true);
  return true;
}

bool clicaLink(QLabel* rotulo)
{
  if (!rotulo || !rotulo->isVisible() || !rotulo->isEnabled()) {
    ADD_FAILURE() << "rótulo " << (rotulo ? rotulo->objectName().toStdString() : std::string("inexistente"))
                  << " não está visível e habilitado";
    return false;
  }
  // The link's text starts the label: its first characters are on the link.
  QTextDocument doc;
  // Parsing the markup leaves only the visible text to measure: tags and the link's target must
  // not count in the width.
  doc.setHtml(rotulo->text());
  const QRect r = rotulo->contentsRect();
  const int altura = rotulo->fontMetrics().height();
  // Vertically centred unless aligned otherwise; with top 0 and a line height of 16, a top-aligned
  // label is clicked at y = 8.
  int y = r.center().y();
  if (rotulo->alignment() & Qt::AlignTop) y = r.top() + altura / 2;
  else if (rotulo->alignment() & Qt::AlignBottom) y = r.bottom() - altura / 2;
  // Four pixels in lands on the first character. They also absorb QLabel's default indent of -1:
  // left 0 and margin 0 give x = 3.
  int x = r.left() + rotulo->margin() + rotulo->indent() + 4;
  // Centred or right-aligned text starts further in: 60 pixels of text centred on x = 100 start at
  // 70, so the click goes to 74.
  if (rotulo->alignment() & Qt::AlignHCenter)
    x = r.center().x() - rotulo->fontMetrics().horizontalAdvance(doc.toPlainText()) / 2 + 4;
  else if (rotulo->alignment() & Qt::AlignRight)
    x = r.right() - rotulo->fontMetrics().horizontalAdvance(doc.toPlainText()) + 4;
  mouse(rotulo, QPoint(x, y), false);
  return true;
}

bool escolheNaLista(QComboBox* lista, const QString& texto)
{
  if (!lista || !lista->isVisible() || !lista->isEnabled()) {
    ADD_FAILURE() << "lista " << (lista ? lista->objectName().toStdString() : std::string("inexistente"))
                  << " não está visível e habilitada";
    return false;
  }
  // The match is exact and case-sensitive, and the first of equal texts wins.
  const int i = lista->findText(texto);
  if (i < 0) {
    ADD_FAILURE() << "lista " << lista->objectName().toStdString() << " sem o item " << texto.toStdString();
    return false;
  }
  // The window is activated before the focus is set, since a widget only gets the application's
  // focus in the active window.
  QApplication::setActiveWindow(lista->window());
  lista->setFocus(Qt::MouseFocusReason);
  lista->showPopup();
  QAbstractItemView* vista = lista->view();
  vista->setCurrentIndex(lista->model()->index(i, lista->modelColumn(), lista->rootModelIndex()));
  // Enter in the open list makes the combo box emit `activated`, which setting its index from code
  // would not do.
  QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(vista, &aperta);
  QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(vista, &solta);
  if (vista->isVisible()) lista->hidePopup();
  return true;
}

bool saiDe(QWidget* campo)
{
  if (!campo || !campo->isVisible() || !campo->isEnabled()) {
    ADD_FAILURE() << "campo " << (campo ? campo->objectName().toStdString() : std::string("inexistente"))
                  << " não está visível e habilitado";
    return false;
  }
  QApplication::setActiveWindow(campo->window());
  campo->setFocus(Qt::TabFocusReason);
  QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  QApplication::sendEvent(campo, &aperta);
  QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  QApplication::sendEvent(campo, &solta);
  // Asks the window for its focus widget, so a field whose check takes the focus back yields
  // false.
  return campo->window()->focusWidget() != campo;
}

void teclaNoFoco(int codigo, const QString& texto, QWidget* reserva)
{
  QWidget* alvo = QApplication::focusWidget();
  // Without an application focus, the widget `reserva` remembers as focused comes first, then
  // `reserva` itself.
  if (!alvo && reserva) alvo = reserva->focusWidget() ? reserva->focusWidget() : reserva;
  if (!alvo) {
    ADD_FAILURE() << "nenhum controle recebe a tecla";
    return;
  }
  QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &aperta);
  QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &solta);
}

void digitaNoFoco(const QString& texto, QWidget* reserva)
{
  for (QChar c : texto) {
    // For an ASCII letter the offset from 'A' picks the key: 'c' gives 2, hence Key_C. Other
    // characters carry code 0 and rely on the event's text.
    const int codigo = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                       : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                     : 0;
    // The target is looked up anew for each character, so typing follows a focus that moves
    // midway.
    teclaNoFoco(codigo, QString(c), reserva);
  }
}

bool percorreComEnter(QWidget* janela, const std::vector<TCampoPercorrido>& campos)
{
  // Several passes let work posted by handlers run before the next field is checked.
  auto processa = [] {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  };
  auto campoDe = [janela](const TCampoPercorrido& c) {
    return janela ? janela->findChild<QWidget*>(QString::fromLatin1(c.campo)) : nullptr;
  };
  for (size_t i = 0; i < campos.size(); ++i) {
    const TCampoPercorrido& c = campos[i];
    SCOPED_TRACE(c.campo);
    QWidget* f = QApplication::focusWidget();
    QWidget* campo = campoDe(c);
    if (!campo) {
      ADD_FAILURE() << "campo " << c.campo << " inexistente";
      return false;
    }
    // A composite control, such as an editable list, leaves the focus on its inner editor, hence
    // the ancestor test.
    if (!f || (f != campo && !campo->isAncestorOf(f))) {
      ADD_FAILURE() << "o foco está em " << (f ? f->objectName().toStdString() : std::string("nenhum controle"));
      return false;
    }
    // Selecting the old text makes the first typed character replace it; other controls just
    // receive the keys.
    if (auto* le = qobject_cast<QLineEdit*>(f)) le->selectAll();
    digitaNoFoco(QString::fromLatin1(c.digitado), janela);
    if (i + 1 < campos.size()) teclaNoFoco(Qt::Key_Return, QStringLiteral("\r"), janela);
    processa();
  }
  // Compared after the whole walk, since later fields may change earlier ones. A mismatch records
  // a failure but does not change the returned value.
  for (const TCampoPercorrido& c : campos) {
    if (!c.fica) continue;
    QWidget* campo = campoDe(c);
    QString texto;
    if (auto* lista = qobject_cast<QComboBox*>(campo)) texto = lista->currentText();
    else if (auto* le = qobject_cast<QLineEdit*>(campo)) texto = le->text();
    else {
      ADD_FAILURE() << "campo " << c.campo << " sem texto a conferir";
      continue;
    }
    EXPECT_EQ(texto, QString::fromLatin1(c.fica)) << c.campo;
  }
  return true;
}

bool ofereceNoMenu(QMenu* menu, QAction* item)
{
  if (!menu || !item) {
    ADD_FAILURE() << "menu ou item inexistente";
    return false;
  }
  // popup, unlike exec, does not block, and aboutToShow handlers run before it returns, so the
  // item's state is read after the menu's preparation.
  menu->popup(QPoint(0, 0));
  const bool oferecido = item->isVisible() && item->isEnabled();
  menu->hide();
  return oferecido;
}

bool escolheNoMenu(QMenu* menu, QAction* item)
{
  if (!ofereceNoMenu(menu, item)) {
    ADD_FAILURE() << "item " << (item ? item->text().toStdString() : std::string()) << " não é oferecido no menu";
    return false;
  }
  item->trigger();
  return true;
}

}  // namespace teste
