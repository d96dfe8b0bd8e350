/*
 * Turns a short price code into ticks on a five-item check list and the ticks back into a code.
 * PSelecionaPrecos sets the ticks, runs the dialog and reads them again through FCodigoMarcado.
 * Items are found by position, so the order in which the constructor fills the list must not
 * change.
 */
#include "core/controles/USelecaoAvulso.h"
#include "ui_USelecaoAvulso.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"

namespace {
// Parallel to kCodigos: list item i stands for code i. The loops further down count to 4 and 5 by
// hand, so a new price needs both tables and those limits changed.
const char* const kPrecos[] = {"Preço 1", "Preço 2", "Preço 3", "Preço 4", "Preço Custo"};
const char* const kCodigos[] = {"1", "2", "3", "4", "C"};
} // namespace

TFSelecaoAvulso::TFSelecaoAvulso(QWidget* pai) : QDialog(pai), ui(std::make_unique<Ui::TFSelecaoAvulso>())
{
  ui->setupUi(this);
  for (const char* p : kPrecos) {
    auto* item = new QListWidgetItem(QString::fromUtf8(p), ui->ChkPrecos);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  connect(ui->BtMarcaTodos, &QPushButton::clicked, this, [this] { PMarcaCheckList(ui->ChkPrecos, true); });
  connect(ui->BtDesmarcaTodos, &QPushButton::clicked, this, [this] { PMarcaCheckList(ui->ChkPrecos, false); });
  connect(ui->BtOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->BtCancela, &QPushButton::clicked, this, &QDialog::reject);
}

TFSelecaoAvulso::~TFSelecaoAvulso() = default;

QString TFSelecaoAvulso::FCodigoMarcado() const
{
  // The first four codes bring their own slash and C ends without one: ticks on 1, 3 and C give
  // "1/3/C", no ticks an empty text.
  QString r;
  for (int i = 0; i < 4; ++i)
    if (ui->ChkPrecos->item(i)->checkState() == Qt::Checked) r += QString::fromLatin1(kCodigos[i]) + '/';
  if (ui->ChkPrecos->item(4)->checkState() == Qt::Checked) r += 'C';
  return r;
}

void TFSelecaoAvulso::PSelecionaPrecos(const QString& inicial, QString& resultado)
{
  for (int i = 0; i < 5; ++i)
    ui->ChkPrecos->item(i)->setCheckState(FContem(QString::fromLatin1(kCodigos[i]), inicial) ? Qt::Checked
                                                                                             : Qt::Unchecked);
  // Written before the dialog runs, so a cancel leaves the code of the initial ticks. `inicial` is
  // no longer read from here on, so both arguments may be the same variable.
  resultado = FCodigoMarcado();
  if (TExecutorModal::FExecuta(this) == QDialog::Accepted) resultado = FCodigoMarcado();
}

void TFSelecaoAvulso::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}
