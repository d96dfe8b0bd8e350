#pragma once
// "Exportar para o Excel" of the customer listing: the result grid (titles in
// bold on the first row) written as an .xlsx workbook. The order and birth
// dates and the registration date are written as dates ("1899" empty); every
// other cell as the text it shows, so a text that looks like a formula stays
// text.
#include <QString>

class QTableWidget;

// Column letters of a 1-based position: 1 "A" ... 26 "Z", 27 "AA" ... 208
// "GZ"; empty past that.
QString FColunaExcel(int posicao);

// Writes the grid; raises EErro with the cause when the file cannot be
// written. `detalhe` is the column grid of the variables grid (cell 1 the
// column's CAMPO).
void PGravaPlanilhaClientes(const QTableWidget* dados, const QTableWidget* detalhe, const QString& caminho);
