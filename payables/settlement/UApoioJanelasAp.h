#pragma once
// What the AP windows share: the document-type lookup and its check, the
// supplier look-up by padded code, the AP list grid and the period checks of
// the windows that search by due date.
#include "payables/settlement/UAutorizacaoPagamento.h"

class QLineEdit;
class QTableWidget;
class TComboLookup;
class TConexaoBanco;
class TDm2;

// The TIPODOC rows in the lookup (key TIPODOCTO, the description and the type),
// drop-down 200 pixels wide. An unreadable table leaves the list empty: the
// type check still reads the table.
void apPreparaTipos(TConexaoBanco* cn, TComboLookup* lista);

// The type check: an empty or disabled field passes; an unknown type gives
// "Tipo de documento não encontrado.", clears the field and the lookup and
// focuses the field.
bool apFValidaTipoDocto(TConexaoBanco* cn, QLineEdit* tipo, TComboLookup* lista);

// The supplier read through the window's own data module: its query Fornece
// run on the code; true when the supplier exists (the query stays on its row).
bool apFLocalizaFornece(TDm2& dm, const QString& codigo);
// The NOME of the supplier on which apFLocalizaFornece left the query, trimmed.
QString apNomeFornece(TDm2& dm);

// The code padded with zeros to six characters and looked up through the
// window's data module: the name shown, or "Fornecedor não encontrado." with
// the code cleared and focused.
bool apFConsultaFornecedor(TDm2& dm, QLineEdit* codigo, QLineEdit* nome);

// The AP list grid: whole rows, read only, the mark column (22 pixels) first;
// with the AP number column when asked.
void apPreparaGrade(QTableWidget* grade, bool comNumeroAp);
// The rows of the list in the grid, keeping the current row.
void apMostraLista(QTableWidget* grade, const TListaAp& lista, bool comNumeroAp);

// Whether a date field holds nothing but its mask.
bool apDataEmBranco(const QLineEdit* campo);
// The date of a field (invalid when it holds no valid date).
QDate apDataDe(const QLineEdit* campo);
// The typed text of a date field completed to a full date when it can be.
void apCompletaData(QLineEdit* campo);

// The start-date check of the search windows: a blank start becomes
// 01/01/1901; an invalid one gives "Data inválida."; a start after a valid end
// gives "Data inicial deverá ser menor que a data final."; both clear the start
// and keep the focus there.
bool apFValidaDataIni(QLineEdit* ini, QLineEdit* fim);
// The end-date check: a start after the end gives "Data final deverá ser maior
// que a data inicial." (focus back on the end); a blank end becomes
// 01/01/2999; an invalid one gives "Data inválida." and is cleared.
bool apFValidaDataFim(QLineEdit* ini, QLineEdit* fim);
