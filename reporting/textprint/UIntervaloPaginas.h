#pragma once
// The page selection typed by the user ("1;3;5-12;4"): its normal form, the
// page numbers each followed by ";" ("1;3;5;6;...;12;4;"), or empty when the
// text is empty or does not parse (an empty selection selects every page).
#include <QString>

QString FNormalizaIntervaloPaginas(const QString& texto);
// Whether the page is one of the numbers of a normalised selection.
bool FPaginaNaSelecao(const QString& selecao, int pagina);
