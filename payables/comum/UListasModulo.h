#pragma once
// The lookup lists of the payables windows, filled from the window's own data
// module: the module's dataset is read again at each filling (rows registered
// since are offered), the rows the window does not offer are left out and the
// list is put in the window's order.
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class TComboLookup;
class TConexaoBanco;
class TConsulta;

using TFiltroLinhaModulo = std::function<bool(const TConsulta&)>;

// `ordem` names the column the list is sorted by (nulls first); null keeps the
// dataset's own order.
void pgEncheListaModulo(TComboLookup* lista, TConsulta& conjunto, const char* chave, const char* texto,
                        const TFiltroLinhaModulo& filtro = {}, const char* ordem = nullptr);

// The payment methods of the module (FORPGTO) in code order, of the origin
// given ("B" bank, "C" cash) or all when it is empty.
void pgEncheFormasModulo(TComboLookup* lista, TConsulta& forPgto, const QString& origem);

// Whether the module's dataset, read again now, holds a row whose column is
// the value; the dataset is left on that row.
bool pgExisteNoModulo(TConsulta& conjunto, const char* coluna, const QString& valor);
// The same with several columns, each with its value.
bool pgExisteNoModulo(TConsulta& conjunto, std::initializer_list<std::pair<const char*, QString>> valores);

// The current row's column, trimmed ("" when null or missing).
QString pgCampoModulo(const TConsulta& conjunto, const char* coluna);

// A module's supplier query (by :PCodFornec) opened on the supplier; its
// name, empty when there is no such supplier.
QString pgNomeFornecedorModulo(TConsulta& fornece, const QString& codFornec);

// The module's operation types given the window's text: every column of the
// active (or unmarked) operations of the type (TPOPERACAO: "5" entry, "6"
// liquidation) that the user may use, by description. Not read here.
void pgOperacoesModulo(TConsulta& cdOperC, TConexaoBanco* conexao, const QString& tipo);
