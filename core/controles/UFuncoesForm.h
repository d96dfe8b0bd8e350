#pragma once
// Shared routines of the keyboard-driven windows that do not derive from the
// base form: clearing every input, the Esc rule of filter windows (clear, or
// close when nothing is filled), the up-arrow rule, and the lookup helpers.
//
// How the classic controls map: plain, masked and numeric edits are
// QLineEdit (TNumEdit); lookup combos TComboLookup; combo boxes QComboBox;
// string grids QTableWidget (the title row is the header, so every row is a
// data row); check lists QListWidget with checkable items; radio groups a
// QGroupBox of QRadioButton; progress bars and gauges QProgressBar. A
// control's tag is its dynamic property "tag".
#include <functional>

class QBoxLayout;
class QLabel;
class QListWidget;
class QStatusBar;
class QTableWidget;
class QWidget;
class TComboLookup;

// The key that stands in for Up once it has been dealt with.
inline constexpr int kTeclaTratada = 12;

void PLimpaCampos(QWidget* form);
// The status bar of the register windows, added at the bottom of `layout`:
// the mode ("StatusModo") on the left and the hint ("StatusDica") in the
// rest of the width.
struct TBarraStatusModo {
  QStatusBar* barra;
  QLabel* modo;
  QLabel* dica;
};
TBarraStatusModo FCriaBarraStatusModo(QWidget* dono, QBoxLayout* layout);
// A part shown only after a query (a result grid, its total) keeps its room
// in the layout while hidden: the window opens large enough to show it.
void PGuardaLugarOculto(QWidget* parte);
void PLimpaOuFecha(QWidget* form, bool usarManipulador, const std::function<void()>& manipulador = {});
// Up arrow: returns the key unchanged when a lookup's list is showing, a grid
// or a check list has the focus, or a combo box is dropped down; otherwise
// moves to the previous control and returns kTeclaTratada.
int FTrataTeclaAcima(QWidget* form, int tecla);
void PCopiaChaveLookup(QWidget* form, TComboLookup* lookup);
void PAbreLookup(TComboLookup* lookup);
void PAbreLookupSeVazio(TComboLookup* lookup);
bool FGridVazia(const QTableWidget* grade);
bool FSemProcessamento(const QWidget* form);
void PLimpaGrid(QTableWidget* grade);
void PMarcaCheckList(QListWidget* lista, bool marcar);

// Moves the focus to the next (or previous) control of the window that can
// take it, in tab order.
void PMoveFoco(QWidget* form, bool proximo);
// True when the widget is a combo box (lookup or plain) whose list is showing.
bool FListaAberta(const QWidget* controle);
