/*
 * Sizes, sorts and paints table grids and keeps the check marks of selection grids. The width
 * routines build on FLarguraTitulo, which gives the least width a title needs. For selection grids
 * the mark lives in the dataset as "S" or "N": PMarcaRegistro and PMarcaTodos write it, and
 * PDesenhaMarcador reads it back to pick one of the pictures made by FImagensMarcador. The drawing
 * routines that return bool tell the caller whether the cell has been painted.
 */
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UCliqueMarcador.h"
#include "core/base/UExcecao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UTexto.h"
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <algorithm>

namespace {
const QString kMarcador = QStringLiteral("MARCADOR");

QString chaveOrdem(const QString& texto, int tipo)
{
  // "1.234,50" becomes "123450" and then "000000123450", so comparing text gives numeric order.
  // This holds for values written with the same number of decimals and no more than 12 digits.
  if (tipo == kOrdemNumero) return FZeroEsquerda(QString(texto).remove('.').remove(','), 12);
  // From "dd/mm/yyyy" it takes characters 6 to 9, then 3 and 4, then 0 and 1, so the year weighs
  // most and the day least.
  if (tipo == kOrdemData) return texto.mid(6, 4) + texto.mid(3, 2) + texto.mid(0, 2);
  return texto;
}
} // namespace

int FLarguraTitulo(const QTableView* grade, int coluna)
{
  const QHeaderView* cabecalho = grade->horizontalHeader();
  // isVisibleTo asks whether the header would show once the grid does, so the width can be worked
  // out before the window opens. The 0 returned for a missing header, model or column leaves the
  // caller's own width in force under qMax.
  if (!cabecalho || !cabecalho->isVisibleTo(grade) || !grade->model() || coluna < 0 ||
      coluna >= grade->model()->columnCount())
    return 0;
  if (grade->model()->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().isEmpty()) return 0;
  return cabecalho->sectionSizeHint(coluna);
}

void PLarguraColuna(QTableView* grade, int coluna, int largura)
{
  grade->setColumnWidth(coluna, qMax(largura, FLarguraTitulo(grade, coluna)));
}

void PAjustaColunasAosTitulos(QTableView* grade)
{
  if (!grade->model()) return;
  // The current width is passed on as the wanted one, so PLarguraColuna ends up using the title's
  // width.
  for (int c = 0; c < grade->model()->columnCount(); ++c)
    if (grade->columnWidth(c) < FLarguraTitulo(grade, c)) PLarguraColuna(grade, c, grade->columnWidth(c));
}

void PAlargaColunasAoConteudo(QTableView* grade)
{
  if (!grade->model()) return;
  // QTableView declares sizeHintForColumn protected, while QAbstractItemView has it public; the
  // base pointer makes the call possible and still reaches the table's version.
  const QAbstractItemView* vista = grade;
  for (int c = 0; c < grade->model()->columnCount(); ++c) {
    if (grade->isColumnHidden(c)) continue;
    const int precisa = qMax(vista->sizeHintForColumn(c), FLarguraTitulo(grade, c));
    if (grade->columnWidth(c) < precisa) grade->setColumnWidth(c, precisa);
  }
}

void PAlturaParaLinhas(QTableView* grade, int linhas)
{
  // Applies the style and its fonts first, since the sizes read below depend on them.
  grade->ensurePolished();
  const QHeaderView* titulos = grade->horizontalHeader();
  const int cabecalho = titulos && !titulos->isHidden() ? titulos->sizeHint().height() : 0;
  const int barra = grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade);
  // A header of 24, five rows of 20, a bar of 16 and a frame of 1 give 24 + 100 + 16 + 2 = 142
  // pixels. It is a minimum, so the layout may still make the grid taller.
  grade->setMinimumHeight(cabecalho + linhas * grade->verticalHeader()->defaultSectionSize() + barra +
                          2 * grade->frameWidth());
}

// Takes the cells out of the grid, sorts the rows by a text key and puts the cells back. Columns
// from `colunas` on are not moved and stay at their old row.
void POrdenaGrid(QTableWidget* grade, int colunaChave, int colunas, int tipo)
{
  // Whole cells move with their row: a check mark, an alignment or any data
  // a cell holds stays with its text.
  struct TLinha {
    QString chave;
    QList<QTableWidgetItem*> celulas;
  };
  QList<TLinha> linhas;
  const int n = qMin(colunas, grade->columnCount());
  for (int l = 0; l < grade->rowCount(); ++l) {
    TLinha linha;
    // The key is read before the cells are taken, because takeItem leaves the position empty. From
    // then until setItem the items belong to this function, not to the grid.
    const QTableWidgetItem* chave = grade->item(l, colunaChave);
    linha.chave = chaveOrdem(chave ? chave->text() : QString(), tipo);
    for (int c = 0; c < n; ++c) linha.celulas << grade->takeItem(l, c);
    linhas.append(linha);
  }
  QCollator colacao;
  colacao.setCaseSensitivity(Qt::CaseInsensitive);
  // A stable sort keeps rows with equal keys in their previous order; the collator compares by the
  // locale's rules, ignoring case.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [&](const TLinha& a, const TLinha& b) { return colacao.compare(a.chave, b.chave) < 0; });
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < n; ++c) grade->setItem(l, c, linhas[l].celulas[c] ? linhas[l].celulas[c] : new QTableWidgetItem);
}

bool PDesenhaCelulaDireita(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice,
                           int colunaAlinhar)
{
  // Nothing has been painted at this point, so the caller can still draw the cell its usual way.
  if (indice.column() != colunaAlinhar) return false;
  const bool selecionada = opcao.state & QStyle::State_Selected;
  p->fillRect(opcao.rect, selecionada ? opcao.palette.highlight() : opcao.palette.base());
  p->setPen(opcao.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text));
  const QRect area = opcao.rect.adjusted(0, 0, -3, 0);
  p->drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, indice.data().toString().left(80));
  return true;
}

void PDesenhaCelulaZebrada(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice,
                           const QColor& corImpar, const QColor& corPar, bool destaque)
{
  try {
    if (!p || !indice.isValid()) throw EErro(QStringLiteral("célula inválida"));
    // Counts from 1, so the top row (index 0) is record 1 and takes the odd colour.
    const int registro = indice.row() + 1;
    QColor fundo, texto = opcao.palette.color(QPalette::Text);
    if (destaque) {
      fundo = corImpar;
      texto = Qt::white;
    } else {
      fundo = registro % 2 ? corImpar : corPar;
    }
    // Comes after the stripe and the highlight so that the selection colours win over both.
    if (opcao.state & QStyle::State_Selected) {
      fundo = QColor(0, 0, 128);
      texto = Qt::white;
    }
    p->fillRect(opcao.rect, fundo);
    p->setPen(texto);
    const Qt::Alignment alinhamento = indice.data(Qt::TextAlignmentRole).isValid()
                                        ? Qt::Alignment(indice.data(Qt::TextAlignmentRole).toInt())
                                        : Qt::AlignLeft | Qt::AlignVCenter;
    p->drawText(opcao.rect.adjusted(2, 0, -2, 0), int(alinhamento) | Qt::TextSingleLine, indice.data().toString());
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Erro ao desenhar celula do grid.") + QString::fromUtf8(e.what()));
  }
}

void POrdenaColunaGrid(TGradeDados* grade, int coluna)
{
  // Without an open dataset a click on the title does nothing.
  if (!grade->dados() || !grade->dados()->Active()) return;
  TFuncoesObjetos::POrdenaColunaGrid(grade, coluna);
}

void PMarcaRegistro(TGradeDados* grade, TDadosMemoria* dados, QCheckBox* todos)
{
  if (!dados->Active() || dados->IsEmpty()) return;
  const int campo = dados->indiceCampo(kMarcador);
  if (campo < 0) return;
  grade->setUpdatesEnabled(false);
  // registroAtual gives -1 when there is no row; the dataset is known to hold records here, so the
  // first one is used.
  const int atual = qMax(0, grade->registroAtual());
  if (dados->valor(atual, campo).toString() != QLatin1String("S")) {
    dados->setValor(atual, campo, QStringLiteral("S"));
    bool algumN = false;
    for (int l = 0; l < dados->RecordCount() && !algumN; ++l)
      algumN = dados->valor(l, campo).toString() == QLatin1String("N");
    // The "all" box follows the records: with S, N, N, marking the second leaves an N and the box
    // stays clear; marking the third then ticks it. Unmarking a record clears the box without a
    // scan.
    if (todos) todos->setChecked(!algumN && dados->RecordCount() > 0);
    grade->setRegistroAtual(atual);
  } else {
    dados->setValor(atual, campo, QStringLiteral("N"));
    if (todos) todos->setChecked(false);
  }
  grade->setUpdatesEnabled(true);
}

void PMarcaPrimeiroCampo(TGradeDados* grade, TDadosMemoria* dados)
{
  if (!dados->Active() || dados->IsEmpty()) return;
  const int atual = qMax(0, grade->registroAtual());
  const bool marcado = dados->valor(atual, 0).toString() == QLatin1String("S");
  // Works on field 0 whatever its name; a value other than "S" becomes "S".
  dados->setValor(atual, 0, marcado ? QStringLiteral("N") : QStringLiteral("S"));
  grade->setRegistroAtual(atual);
}

void PMarcaTodos(TDadosMemoria* dados, QCheckBox* todos)
{
  if (!dados->Active() || dados->IsEmpty()) return;
  const int campo = dados->indiceCampo(kMarcador);
  if (campo < 0) return;
  // Reads the box as it stands, so it has to be called after the box has changed. Without a box
  // the records are unmarked.
  const QString valor = todos && todos->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  for (int l = 0; l < dados->RecordCount(); ++l) dados->setValor(l, campo, valor);
}

bool PDesenhaMarcador(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice, TGradeDados* grade,
                      const QList<QPixmap>& imagens)
{
  TDadosMemoria* dados = grade->dados();
  const bool comRegistros = dados && !dados->IsEmpty();
  const bool selecionada = opcao.state & QStyle::State_Selected;
  p->fillRect(opcao.rect, selecionada && comRegistros ? QColor(0xA6, 0xCA, 0xF0) : QColor(Qt::white));
  // The box is drawn only if the first grid column shows field 0 of the dataset, but the mark
  // itself is read from MARCADOR.
  if (indice.column() == 0 && dados && grade->campoDaColuna(0) == 0) {
    PDefineColunaMarcador(grade, 0); // a click on the box ticks it, as the space bar does
    const int campo = dados->indiceCampo(kMarcador);
    const bool marcado = campo >= 0 && dados->valor(indice.row(), campo).toString() == QLatin1String("S");
    const int n = marcado ? 1 : 0;
    // A list with too few pictures leaves the cell with its background only.
    if (n < imagens.size()) p->drawPixmap(opcao.rect.topLeft() + QPoint(1, 1), imagens[n]);
    return true;
  }
  p->setPen(Qt::black);
  p->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
              indice.data().toString());
  return true;
}

QList<QPixmap> FImagensMarcador()
{
  QList<QPixmap> imagens;
  // The order matters: PDesenhaMarcador uses 0 for the empty box and 1 for the ticked one.
  for (const bool marcada : {false, true}) {
    QPixmap imagem(13, 13);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    QStyleOptionButton opcao;
    opcao.rect = QRect(0, 0, 13, 13);
    opcao.state = QStyle::State_Enabled | (marcada ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opcao, &p);
    // Painting has to end before the pixmap is copied into the list.
    p.end();
    imagens.append(imagem);
  }
  return imagens;
}
