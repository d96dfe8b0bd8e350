#pragma once
// The variables grid of the configurable listings: the columns a listing
// shows come from table VARCOREL (one row per column and listing window).
// Three string grids work together: the data grid (column titles in its
// header), the totals grid (one row) and the detail grid, one row per column
// with, in its cells 0 to 10: TABELA, CAMPO, column number in the data grid,
// width in pixels, CALCULADO, FORMULA, TOTALCOL, "0", MASCARA, DESCRICAO,
// TAMANHO.
#include <QString>

class QTableWidget;
class TConexaoBanco;

struct RegVarCorel {
  QString tabela;
  QString campo;
  int ordemPadrao = 999;
};

// Prepares the grids from the listing's columns (SELECIONADO "S" with
// `somenteSelecionados`, PADRAO "S" otherwise); true when one was taken.
bool FMontaGradeVariaveis(QTableWidget* dados, QTableWidget* totais, QTableWidget* detalhe, TConexaoBanco* conexao,
                          const QString& nomeForm, bool somenteSelecionados);
// Finishes the grids once the data rows and totals were written.
void PAjustaGradeVariaveis(QTableWidget* dados, QTableWidget* totais, QTableWidget* detalhe);
// Sets every row's order to its default order and keeps in the program-wide
// list (at most 100) the default orders of the rows the caller's table shows:
// those of the listing `nomeForm` (every row when empty).
void PRestauraOrdemPadrao(TConexaoBanco* conexao, const QString& tabela, const QString& nomeForm = {});
// Resets the listing's columns and puts the kept default orders back.
void PReiniciaVariaveisForm(TConexaoBanco* conexao, const QString& nomeForm);

// The program-wide list of kept default orders.
const RegVarCorel* FRegVarCorel(); // 100 entries
bool FRegVarCorelSalvo();
