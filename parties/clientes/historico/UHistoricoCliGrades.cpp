/*
 * Builds the read-only grids of the history tabs and supplies the small helpers used around them.
 * A grid is created over its table and gets its columns in a separate call; the sorting header
 * installs itself on the grid it receives and keeps the index of the title to embolden. The
 * rounding, total and cell look-up functions hold no state. The event hook is a child of the
 * object it watches, so both end together.
 */
#include "parties/clientes/historico/UHistoricoCliGrades.h"

#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UNumeros.h"

#include <QPainter>
#include <QTableWidget>
#include <cmath>

// The old columns are dropped first, so a second call replaces the layout instead of adding to it.
void PColunasHistCli(TGradeDados* grade, std::initializer_list<TColunaHistCli> colunas)
{
  grade->limpaColunas();
  for (const TColunaHistCli& c : colunas) {
    const int i = grade->adicionaColuna(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    PLarguraColuna(grade, i, c.largura);
  }
}

TGradeDados* FNovaGradeHistCli(QWidget* pai, const char* nome, TDadosMemoria* dados)
{
  auto* grade = new TGradeDados(pai);
  grade->setObjectName(QLatin1String(nome));
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setDados(dados);
  return grade;
}

TTituloOrdenaHistCli::TTituloOrdenaHistCli(TGradeDados* grade) : QHeaderView(Qt::Horizontal, grade)
{
  setSectionsClickable(true);
  setHighlightSections(false);
  grade->setHorizontalHeader(this);
  // A click while the table is absent or closed changes neither the order nor the bold title. The
  // index is stored after the sort, and the repaint then moves the bold from the old title to the
  // new one.
  connect(this, &QHeaderView::sectionClicked, this, [this, grade](int secao) {
    if (!grade->dados() || !grade->dados()->Active()) return;
    POrdenaColunaGrid(grade, secao);
    m_negrito = secao;
    viewport()->update();
  });
}

void TTituloOrdenaHistCli::paintSection(QPainter* p, const QRect& r, int secao) const
{
  QFont fonte = font();
  // Before the first click m_negrito is -1, which matches no section, so no title is bold.
  fonte.setBold(secao == m_negrito);
  p->setFont(fonte);
  QHeaderView::paintSection(p, r, secao);
}

qint64 FArredondaMetadePar(double valor)
{
  // Floor keeps the fraction from 0 up to 1 for negative values too: -2.5 splits into -3 and 0.5,
  // and as -3 is odd the result is -2.
  const double inteiro = std::floor(valor);
  const double resto = valor - inteiro;
  if (resto > 0.5) return qint64(inteiro) + 1;
  if (resto < 0.5) return qint64(inteiro);
  return std::fmod(inteiro, 2.0) == 0 ? qint64(inteiro) : qint64(inteiro) + 1;
}

TGanchoEventoHistCli::TGanchoEventoHistCli(QObject* alvo, QEvent::Type tipo, std::function<bool(QEvent*)> acao)
  : QObject(alvo), m_tipo(tipo), m_acao(std::move(acao))
{
  alvo->installEventFilter(this);
}

bool TGanchoEventoHistCli::eventFilter(QObject* alvo, QEvent* evento)
{
  // The action's answer is the filter's: true stops the event before the watched object gets it,
  // false lets it go on.
  if (alvo == parent() && evento->type() == m_tipo) return m_acao(evento);
  return false;
}

QString FTextoTotalHistCli(double valor)
{
  return QStringLiteral("R$") + FFormataValor(QStringLiteral("###,###,###,##0.00"), valor).trimmed();
}

QString FCelulaPorTituloHistCli(const QTableWidget* grade, int linha, const QString& titulo)
{
  if (!grade) return {};
  for (int c = 0; c < grade->columnCount(); ++c) {
    const QTableWidgetItem* cabecalho = grade->horizontalHeaderItem(c);
    // The header's text is trimmed but `titulo` is not, so it must come without outer blanks. Of
    // two columns with the same title the leftmost answers.
    if (cabecalho && cabecalho->text().trimmed() == titulo) {
      const QTableWidgetItem* item = grade->item(linha, c);
      return item ? item->text() : QString();
    }
  }
  return {};
}
