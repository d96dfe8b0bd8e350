#pragma once
// What a window's user does beyond pressing a button (see UCliqueUsuario.h):
// a double click on a grid's cell or on a calendar's day, a click on a
// label's link, an item picked from a list or a pop-up menu, a field left
// with Tab. Each acts only on what is on screen and records a test failure
// otherwise.

#include <QString>
#include <vector>

class QAbstractItemView;
class QAction;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QMenu;
class QWidget;

namespace teste {

// Clicks the cell (linha, coluna) of `grade` and double-clicks it, as a user
// picking a row does. Returns whether the cell could be reached.
bool duploClique(QAbstractItemView* grade, int linha, int coluna = 0);

// Clicks the cell (linha, coluna) of `grade` once.
bool clicaCelula(QAbstractItemView* grade, int linha, int coluna = 0);

// Double-clicks the selected day of `calendario`.
bool duploCliqueNoDia(QCalendarWidget* calendario);

// Clicks the (first) link of a rich-text label.
bool clicaLink(QLabel* rotulo);

// Opens the list `lista` and chooses the item shown as `texto` with Enter, as
// its user picks from it. Returns whether the item was there.
bool escolheNaLista(QComboBox* lista, const QString& texto);

// Leaves the field `campo` as its user does: the field takes the focus (its
// window made the active one) and Tab moves on to the next control, so the
// field's checks on leaving it run. Returns whether the focus left the field.
bool saiDe(QWidget* campo);

// A key (and its text) pressed and released on the focused widget, or on
// `reserva` when nothing has the focus.
void teclaNoFoco(int codigo, const QString& texto = {}, QWidget* reserva = nullptr);

// Characters typed into the focused widget, one key at a time.
void digitaNoFoco(const QString& texto, QWidget* reserva = nullptr);

// A field walked with Enter: its object name, the text typed into it and
// the text it shows once the walk is over (null: not looked at).
struct TCampoPercorrido {
  const char* campo;
  const char* digitado;
  const char* fica;
};

// Walks the fields of `janela` with Enter as its user does, from the field
// holding the focus: each field in turn must have the focus (itself or a
// control inside it); its text is selected, the value typed and Enter
// pressed, except on the last field, which is only typed into. Once the walk
// is over each field shows its `fica` (a list its current item's text).
// Stops at the first field that does not have the focus; returns whether
// the walk reached the last field.
bool percorreComEnter(QWidget* janela, const std::vector<TCampoPercorrido>& campos);

// Opens the pop-up `menu` (its own preparation runs) and tells whether `item`
// is offered there (visible and enabled); the menu is closed again.
bool ofereceNoMenu(QMenu* menu, QAction* item);

// Opens the pop-up `menu` and chooses `item` when it is offered; otherwise
// records a test failure and chooses nothing.
bool escolheNoMenu(QMenu* menu, QAction* item);

}  // namespace teste
