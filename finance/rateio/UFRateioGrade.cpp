/*
 * Keeps a three-column grid of shares that always holds at least one row, and derives the total,
 * the tests and the caller's copy from the text of its cells. Derived windows add and delete
 * shares through the protected helpers. Both accept() and reject() end in done(), which may refuse
 * to close and otherwise appends the empty last row. FCopiaAoFechar therefore belongs after the
 * close.
 */
#include "finance/rateio/UFRateioGrade.h"
#include "core/base/UExcecao.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QCloseEvent>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidget>

TFRateioGrade::TFRateioGrade(QWidget* pai, const QStringList& titulos) : QDialog(pai), FTitulos(titulos)
{
  GridRateio = new QTableWidget(0, 3, this);
  GridRateio->setObjectName(QStringLiteral("GridRateio"));
  GridRateio->setHorizontalHeaderLabels(titulos);
  GridRateio->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridRateio->setSelectionMode(QAbstractItemView::SingleSelection);
  GridRateio->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridRateio->verticalHeader()->setVisible(false);
  // Starts the grid with its one empty row, which PAdicionaLinha expects to find.
  PLimpaGrade();
}

QString TFRateioGrade::FTextoValor(double valor) { return FFormataValor(QStringLiteral("##0.00"), valor).trimmed(); }

// Reads a cell back as a number. Text that FTextoParaValor rejects with EErro counts as 0, so one
// bad cell does not stop a total.
double TFRateioGrade::FValorTexto(const QString& texto)
{
  try {
    return FTextoParaValor(texto.trimmed());
  } catch (const EErro&) {
    return 0;
  }
}

void TFRateioGrade::PLimpaGrade()
{
  GridRateio->setRowCount(1);
  GridRateio->setItem(0, 0, new QTableWidgetItem(QString()));
  GridRateio->setItem(0, 1, new QTableWidgetItem(QString()));
  GridRateio->setItem(0, 2, new QTableWidgetItem(FTextoValor(0)));
}

TGradeRateio TFRateioGrade::linhas() const
{
  TGradeRateio r;
  for (int i = 0; i < GridRateio->rowCount(); ++i) {
    QStringList l;
    // A cell without an item reads as an empty string, so each row has exactly three texts and
    // callers can index l[2].
    for (int c = 0; c < 3; ++c) l << (GridRateio->item(i, c) ? GridRateio->item(i, c)->text() : QString());
    r << l;
  }
  return r;
}

double TFRateioGrade::FCalculaTotalRateio() const
{
  double total = 0;
  for (const QStringList& l : linhas()) total += FValorTexto(l[2]);
  return total;
}

bool TFRateioGrade::FTemRateio() const
{
  for (const QStringList& l : linhas())
    if (!l[0].isEmpty()) return true;
  return false;
}

void TFRateioGrade::PAdicionaLinha(const QString& codigo, const QString& descricao, double valor)
{
  int r = GridRateio->rowCount();
  // The empty first row is filled rather than kept above the share. With one real share r stays 1
  // and a second row is inserted there.
  if (r == 1 && GridRateio->item(0, 0)->text().isEmpty()) r = 0;
  else GridRateio->insertRow(r);
  GridRateio->setItem(r, 0, new QTableWidgetItem(codigo));
  GridRateio->setItem(r, 1, new QTableWidgetItem(descricao));
  GridRateio->setItem(r, 2, new QTableWidgetItem(FTextoValor(valor)));
}

bool TFRateioGrade::FExisteCodigo(const QString& codigo) const
{
  for (const QStringList& l : linhas())
    if (l[0] == codigo) return true;
  return false;
}

bool TFRateioGrade::FExcluiSelecionada(const QString& pergunta)
{
  const int r = GridRateio->currentRow();
  // Nothing selected, or only the empty row, returns false without asking.
  if (r < 0 || !GridRateio->item(r, 0) || GridRateio->item(r, 0)->text().isEmpty()) return false;
  if (!TMessageUtil::FConfirmacao(pergunta)) return false;
  // The last share is replaced by the empty row, so the grid never drops to zero rows.
  if (GridRateio->rowCount() == 1) PLimpaGrade();
  else GridRateio->removeRow(r);
  return true;
}

// Puts a first row, titles or three empty texts, before the data. Two shares give four rows after
// the close: first row, two shares and the empty row from done().
TGradeRateio TFRateioGrade::FCopiaAoFechar(bool comTitulos) const
{
  TGradeRateio r;
  r << (comTitulos ? FTitulos : QStringList{QString(), QString(), QString()});
  r << linhas();
  return r;
}

void TFRateioGrade::done(int resultado)
{
  // Answering no returns before QDialog::done, so the window stays open.
  if (!FTemRateio() && !TMessageUtil::FConfirmacao(FPerguntaSaida, true)) return;
  // Closing with shares adds the empty row the callers skip.
  if (FTemRateio()) {
    const int r = GridRateio->rowCount();
    GridRateio->insertRow(r);
    for (int c = 0; c < 3; ++c) GridRateio->setItem(r, c, new QTableWidgetItem(QString()));
  }
  QDialog::done(resultado);
}

void TFRateioGrade::closeEvent(QCloseEvent* e)
{
  // The window's close box goes through the same question as "&Sair".
  e->ignore();
  // The event is ignored above because done() hides the window itself, and only if the user
  // agrees.
  reject();
}

void TFRateioGrade::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Spontaneous events come from the window system, such as a restore, and must not move the
  // window again.
  if (!FPosicionada && !e->spontaneous()) FPosicionada = FPosiciona();
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

QStatusBar* TFRateioGrade::FCriaBarraStatus(QWidget* campoValor, const QString& dicaLancar)
{
  auto* barra = new QStatusBar(this);
  barra->setObjectName(QStringLiteral("BarraStatus"));
  barra->setSizeGripEnabled(false);
  FDica = new QLabel(barra);
  FDica->setObjectName(QStringLiteral("DicaStatus"));
  // The hint never widens the window.
  FDica->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  barra->addWidget(FDica, 1);
  FCampoValor = campoValor;
  FDicaLancar = dicaLancar;
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
    // Focus lost to nothing or to another window leaves the current hint in place.
    if (agora && isAncestorOf(agora)) PAtualizaDica(agora);
  });
  PAtualizaDica(nullptr);
  return barra;
}

void TFRateioGrade::PAtualizaDica()
{
  QWidget* foco = QApplication::focusWidget();
  PAtualizaDica(foco && isAncestorOf(foco) ? foco : nullptr);
}

void TFRateioGrade::PAtualizaDica(QWidget* foco)
{
  // A window that never called FCriaBarraStatus has no hint label.
  if (!FDica) return;
  if (foco && foco == FCampoValor) FDica->setText(FDicaLancar);
  else if (FMostraDicaExcluir())
    FDica->setText(QStringLiteral("Para excluir um lançamento selecione o item desejado na lista e tecle <DELETE>."));
  else FDica->clear();
}
