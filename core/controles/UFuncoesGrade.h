#pragma once
// Grid routines shared by the windows: sorting a string grid, right-aligned
// and striped cells, click-to-sort data grids, and the selection grids with
// a check-mark column MARCADOR ("S" marked, "N" not).
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QStyleOptionViewItem>

class QCheckBox;
class QPainter;
class QTableView;
class QTableWidget;
class TDadosMemoria;
class TGradeDados;

// Column widths a window gives are minima: fonts differ from platform to
// platform, and a column is never narrower than its header text (as the
// header draws it, bold when highlighted, with room for a sort indicator when
// the header shows one).
int FLarguraTitulo(const QTableView* grade, int coluna);
// The column `largura` wide, or as wide as its header text when that is more.
void PLarguraColuna(QTableView* grade, int coluna, int largura);
// Every column narrower than its header text widened to it (for grids whose
// columns keep the header's default width).
void PAjustaColunasAosTitulos(QTableView* grade);
// Every visible column widened, where it is narrower, to what its rows and
// its header show (after a query loaded its rows: no value is cut); none is
// narrowed.
void PAlargaColunasAoConteudo(QTableView* grade);
// The grid never lower than its header, `linhas` rows of its default height
// and a horizontal scroll bar: a query's results are seen, not a scroll bar.
void PAlturaParaLinhas(QTableView* grade, int linhas);

// Kinds of sort key of POrdenaGrid.
inline constexpr int kOrdemNumero = 1; // "." and "," removed, zeros to 12 digits
inline constexpr int kOrdemData = 2;   // "dd/mm/yyyy" compared as yyyymmdd

void POrdenaGrid(QTableWidget* grade, int colunaChave, int colunas, int tipo);
// Draws a cell of the chosen column right-aligned (first 80 characters, 3
// pixels from the right edge); false for the cells of other columns.
bool PDesenhaCelulaDireita(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice,
                           int colunaAlinhar);
// Alternating row colours (record number odd or even); with `destaque` every
// row takes the odd colour with white text; a selected cell is navy with
// white text. Any failure raises "Erro ao desenhar celula do grid." + cause.
void PDesenhaCelulaZebrada(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice,
                           const QColor& corImpar, const QColor& corPar, bool destaque);
// First click on a title sorts by its field, the next descending, and so on.
void POrdenaColunaGrid(TGradeDados* grade, int coluna);
void PMarcaRegistro(TGradeDados* grade, TDadosMemoria* dados, QCheckBox* todos);
void PMarcaPrimeiroCampo(TGradeDados* grade, TDadosMemoria* dados);
void PMarcaTodos(TDadosMemoria* dados, QCheckBox* todos);
// Paints a selection-grid cell; in the first column, when it shows the
// dataset's first field, the box of picture 1 (marked) or 0 (not marked).
bool PDesenhaMarcador(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice, TGradeDados* grade,
                      const QList<QPixmap>& imagens);
// The two pictures PDesenhaMarcador takes: an empty and a checked box in the
// style's own check-box look.
QList<QPixmap> FImagensMarcador();
