#pragma once
// What the payables windows share: building their controls, filling their
// lookup lists, keeping a code field and its list in step and refusing a
// field with a warning.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TNumEdit;
class QWidget;
class TComboLookup;
class TConexaoBanco;
class TConsulta;
class TDm2;
class TFrmBasico;

// The digits of a text (an account code typed with its mask).
QString pgDigitos(const QString& texto);

// A date typed in part completed; the text as it was when it is no date.
QString pgCompletaData(const QString& texto);

// The situation texts, 16 characters each ("" for an unknown one).
QString pgDescSituacao(const QString& situacao);

// A refused field: the warning, the field cleared (when asked) and focused.
// Always false, so a check can end with it.
bool pgRecusa(QLineEdit* campo, const QString& mensagem, bool limpa);

// A button that does not take Enter as its own.
QPushButton* pgBotao(QWidget* pai, const QString& texto, const char* nome);

// What is typed in the field kept in capitals, the cursor where it was.
void pgMaiusculas(QLineEdit* campo);

// A value field with two decimals.
TNumEdit* pgValor(QWidget* pai, const char* nome);

// A grid of rows to pick from: read only, one whole row at a time, no row
// headers, hidden until filled.
void pgPreparaGradeEscolha(QTableWidget* grade);

// A window opened `tamanho` large, or larger where its contents need more
// (never a fixed size: fonts differ from platform to platform). A result
// panel shown only after a query keeps its room while hidden, so the window
// does not have to grow to show it.
void pgTamanhoInicial(TFrmBasico* janela, int largura, int altura, QWidget* resultado = nullptr);

// A month calendar (a heading row and six weeks, no scroll bars): each column
// at least `largura` wide, as wide as a day with an amount up to
// 9.999.999,99 and as the widest cell it holds; the grid exactly as large
// as its rows and columns, so that every day is seen whole. Measured again
// after the days are written.
void pgMedeCalendario(QTableWidget* calendario, int largura);

// Whether the widget left is the grid shown or inside it.
bool pgNaGrade(const QTableWidget* grade, const QWidget* deixado);

// Enter on a button clicks it; true when it was one.
bool pgClicaBotao(QWidget* deixado);

// The supplier search: the code and name chosen written to the fields.
void pgPesquisaFornecedor(QLineEdit* codigo, QLineEdit* nome);

// A date field with the "99/99/9999" mask.
QLineEdit* pgEditData(QWidget* pai, const char* nome);

// A lookup list filled from the SQL: the key column and the text shown.
void pgEncheLista(TConexaoBanco* cn, TComboLookup* lista, const QString& sql, const char* chave, const char* texto);

// The same with the SQL's parameters :P0, :P1... bound to the values in order.
void pgEncheLista(TConexaoBanco* cn, TComboLookup* lista, const QString& sql, const char* chave, const char* texto,
                  const QStringList& valores);

// A lookup list filled from the rows of an open table of the window's lookup
// module (TDm2): the key column and the text shown, followed by " - " and the
// key when `comChave`, in the order of the column `ordem` (rows of equal
// value as the table holds them). The table stays on its first row.
void pgEncheLista(TConsulta& tabela, TComboLookup* lista, const char* chave, const char* texto, const char* ordem,
                  bool comChave = false);

// The code field and its list kept in step: typing the code selects the list's
// row, picking a row writes its code. After a pick, aoEscolher runs (may be
// empty) and then avanca moves the focus on, unless the pick was closed by Esc
// or Enter (the window's last key).
void pgLigaCodigoLista(TFrmBasico* janela, QLineEdit* codigo, TComboLookup* lista, const std::function<void()>& aoEscolher,
                       const std::function<void()>& avanca);

// The same for a list over a table of the window's lookup module: typing the
// code selects the list's row; a pick moves the table to its row, and the
// module's data-change handler writes the code (TDm2::PLigaLista); then
// avanca moves the focus on, unless the pick was closed by Esc or Enter.
void pgLigaCodigoLista(TFrmBasico* janela, QLineEdit* codigo, TComboLookup* lista, TDm2& dm2, TConsulta& tabela,
                       const std::function<void()>& avanca);

// The cash account typed (digits only) selects the list's row, picking a row
// writes its account; after a pick, avanca (when given) moves the focus on
// unless the pick was closed by Esc or Enter.
void pgLigaContaCaixa(TFrmBasico* janela, QLineEdit* conta, TComboLookup* lista, const std::function<void()>& avanca);

// Enter on a code field or its list once the field's check ran (`ok`): an
// empty code drops its list down, a code checked moves the focus to
// `proximo` (the next control when null). Always true: the key is taken.
bool pgEnterCodigo(TFrmBasico* janela, QLineEdit* codigo, TComboLookup* lista, bool ok, QWidget* proximo);
// Enter on a lookup field's code once its check passed, when the control after
// the code is its own list (the list naming the code in HelpKeyword): a code
// given moves past the list to the control after it, an empty code goes into
// the list, dropped down. False (nothing done) when no list follows the code.
bool pgEnterPassaLista(TFrmBasico* janela, QLineEdit* codigo);

// A lookup list, the code field it fills and the control after it.
struct TListaCodigoPg {
  TComboLookup* lista;
  QLineEdit* codigo;
  QWidget* proximo;
};

// Esc on one of these lists dropped down: the list closed, its code emptied
// and the focus moved on; false when none of them is open.
bool pgEscListaAberta(std::initializer_list<TListaCodigoPg> listas);

// Whether the event is the Esc key (pressed, or the shortcut check before it).
bool pgEventoEsc(const QEvent* evento);
