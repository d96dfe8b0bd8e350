// "Chaves NF-e vinculadas ao CT-e".
#include "purchasing/entry/UFChaveNFeVinculadaCTe.h"
#include "ui_UFChaveNFeVinculadaCTe.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "purchasing/entry/UChavesNFeCTe.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace chavesnfectejanela {

// The grid's editor takes no more than an access key's 44 characters.
class TEditorChave : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class builds the editor and a line edit gets the limit; an editor of another kind
  // passes through unchanged.
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(44);
    return w;
  }
};

} // namespace chavesnfectejanela

TFChaveNFeVinculadaCTe::TFChaveNFeVinculadaCTe(const QStringList& chaves, const QString& modo, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFChaveNFeVinculadaCTe>()), m_modo(modo), m_lista(chaves)
{
  ui->setupUi(this);
  setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint);
  auto* g = ui->dbChavesVinculadas;
  // The view does not take ownership of its delegate, so the grid is made its parent and deletes
  // it.
  g->setItemDelegate(new chavesnfectejanela::TEditorChave(g));
  g->setRowCount(int(chaves.size()));
  for (int i = 0; i < chaves.size(); ++i) g->setItem(i, 0, new QTableWidgetItem(chaves[i]));
  if (g->rowCount() > 0) g->setCurrentCell(0, 0);
  g->installEventFilter(this);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFChaveNFeVinculadaCTe::BtOkClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFChaveNFeVinculadaCTe::BtCancelarClick);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TFChaveNFeVinculadaCTe::~TFChaveNFeVinculadaCTe() = default;

QTableWidget* TFChaveNFeVinculadaCTe::dbChavesVinculadas() const { return ui->dbChavesVinculadas; }
QPushButton* TFChaveNFeVinculadaCTe::BtOk() const { return ui->BtOk; }
QPushButton* TFChaveNFeVinculadaCTe::BtCancelar() const { return ui->BtCancelar; }

bool TFChaveNFeVinculadaCTe::editavel() const { return m_modo == u"I" || m_modo == u"A"; }

// The result of the modal run is not looked at: m_lista changes only in BtOkClick, so after a
// cancel the list given to the constructor comes back.
QStringList TFChaveNFeVinculadaCTe::FExecuta()
{
  TExecutorModal::FExecuta(this);
  return m_lista;
}

void TFChaveNFeVinculadaCTe::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  FormActivate();
}

void TFChaveNFeVinculadaCTe::FormActivate()
{
  if (!editavel()) return;
  ui->BtOk->setEnabled(true);
  ui->dbChavesVinculadas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

// A cell without an item counts as an empty string, so the result has one entry for each row,
// blanks included.
QStringList TFChaveNFeVinculadaCTe::linhas() const
{
  QStringList r;
  const auto* g = ui->dbChavesVinculadas;
  for (int i = 0; i < g->rowCount(); ++i) r << (g->item(i, 0) ? g->item(i, 0)->text() : QString());
  return r;
}

bool TFChaveNFeVinculadaCTe::FChavesAlteradas() const { return chavesnfecte::FChavesAlteradas(linhas(), m_lista); }

// The new row takes index linha and pushes down the rows from there on; linha equal to the row
// count appends.
void TFChaveNFeVinculadaCTe::PInsereLinha(int linha)
{
  auto* g = ui->dbChavesVinculadas;
  g->insertRow(linha);
  g->setItem(linha, 0, new QTableWidgetItem);
  g->setCurrentCell(linha, 0);
}

// Takes the row out of the grid only; m_lista keeps the key until Ok confirms the rows.
void TFChaveNFeVinculadaCTe::PExcluiLinha()
{
  auto* g = ui->dbChavesVinculadas;
  const int linha = g->currentRow();
  if (linha < 0) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja excluir a chave?"))) return;
  if (!TMessageUtil::FConfirmacao(
        QString::fromUtf8("Ao excluir a chave o preço de custo da NF-e será recalculado.\rDeseja continuar?")))
    return;
  g->removeRow(linha);
}

bool TFChaveNFeVinculadaCTe::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->dbChavesVinculadas && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    auto* g = ui->dbChavesVinculadas;
    const bool insere = k->key() == Qt::Key_Insert;
    const bool exclui = k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier;
    // The two editing shortcuts are answered with a message and swallowed here; other keys go on
    // to the grid.
    if (!editavel() && (insere || exclui)) {
      TMessageUtil::FInformacao(chavesnfecte::FMensagemModoConsulta());
      return true;
    }
    if (editavel()) {
      if (insere) {
        // With row 2 current, the blank row becomes row 2 and the old one row 3. With no current
        // row, currentRow is -1 and the row goes in at 0.
        PInsereLinha(std::max(g->currentRow(), 0));
        return true;
      }
      // An empty grid passes this test too: currentRow is -1 and rowCount - 1 is -1, so Down
      // creates row 0.
      if (k->key() == Qt::Key_Down && g->currentRow() == g->rowCount() - 1) {
        PInsereLinha(g->rowCount());
        return true;
      }
      if (exclui) {
        PExcluiLinha();
        return true;
      }
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFChaveNFeVinculadaCTe::keyPressEvent(QKeyEvent* evento)
{
  // QDialog would press the default button on Enter; here Enter moves to the next control instead.
  switch (evento->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    focusNextChild();
    return;
  case Qt::Key_Escape:
    BtCancelarClick();
    return;
  default:
    QDialog::keyPressEvent(evento);
  }
}

void TFChaveNFeVinculadaCTe::BtOkClick()
{
  // A key still being typed counts.
  ui->BtOk->setFocus();
  if (!FChavesAlteradas()) {
    accept();
    return;
  }
  const chavesnfecte::TConfirmacaoChaves r = chavesnfecte::FConfirmaChaves(linhas());
  m_lista = r.chaves;
  TMessageUtil::FInformacao(r.mensagem);
  accept();
}

void TFChaveNFeVinculadaCTe::BtCancelarClick() { QDialog::reject(); }

// BtCancelarClick calls QDialog::reject by its qualified name; a plain reject() there would come
// back to this override without end.
void TFChaveNFeVinculadaCTe::reject() { BtCancelarClick(); }

void PRegistraChavesNFeVinculadasCTe()
{
  // Each call builds its own window without a parent and destroys it on return; the list comes out
  // by value, so it outlives the window.
  entmat::PRegistraDialogoChavesNFe([](const QStringList& chaves, const QString& modo) {
    TFChaveNFeVinculadaCTe janela(chaves, modo);
    return janela.FExecuta();
  });
}
