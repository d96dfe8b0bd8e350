#pragma once
// What the material windows share: the logged branch's code, and the code
// edits with their lookup lists (a combo box whose items show the description
// and carry the code).
#include "purchasing/materiais/UConsultasMateriais.h"
#include <QString>
#include <initializer_list>

class QComboBox;
class QEvent;
class QGridLayout;
class QObject;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace materiais {

// The logged branch's code (two characters).
QString FFilialLogada();

// A code edit of at most `tamanho` characters (0: no limit); a read-only one takes no focus.
QLineEdit* FNovoEdit(QWidget* pai, const char* nome, int tamanho, bool somenteLeitura = false);
QComboBox* FNovaLista(QWidget* pai, const char* nome);
// The items (code, description), none selected.
void PPreencheLista(QComboBox* lista, const TListaCodigos& itens);
// Selects the item of the code (none when empty or missing) without signals.
void PSelecionaNaLista(QComboBox* lista, const QString& chave);

// The list among `listas` whose open drop-down a key event (pressed, or its
// shortcut check) of key `tecla` goes to; null for any other event.
QComboBox* FListaAbertaDaTecla(QObject* alvo, QEvent* evento, int tecla, std::initializer_list<QComboBox*> listas);

// The order group: "&Alfabética" (checked) and "&Numérica".
QGroupBox* FNovaOrdem(QWidget* pai, const QString& titulo, QRadioButton*& alfabetica, QRadioButton*& numerica);

// A row of a filter form: its label, the code edit and what shows the code (a
// read-only description or a lookup list; none: nullptr).
struct TLinhaFiltro {
  const char* rotulo;
  QWidget* codigo;
  QWidget* mostra;
};
QGridLayout* FNovaGradeFiltros(QWidget* pai, std::initializer_list<TLinhaFiltro> linhas);

} // namespace materiais
