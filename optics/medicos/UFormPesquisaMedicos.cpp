/*
 * Searches doctors by name in a modal dialog and returns the code of the one chosen.
 * PExecutaPesquisa runs it from start to finish; Enter in the name calls PPesquisa, which fills
 * m_medicos and the grid in the same order. The grid's current row is therefore the index into
 * m_medicos, and Ok, a double click or Enter on the grid accepts it.
 */
#include "optics/medicos/UFormPesquisaMedicos.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "registers/lugares/UEdicaoMaiuscula.h"
#include "ui_UFormPesquisaMedicos.h"
#include <QHeaderView>
#include <QKeyEvent>

TFormPesquisaMedicos::TFormPesquisaMedicos(TConexaoBanco* conexao, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFormPesquisaMedicos>()), m_conexao(conexao)
{
  ui->setupUi(this);
  ui->Grade->setColumnCount(4);
  ui->Grade->setHorizontalHeaderLabels(
    {QStringLiteral("Código"), QStringLiteral("CRM"), QStringLiteral("Médico"), QStringLiteral("Endereco")});
  ui->Grade->verticalHeader()->hide();
  // The name and the grid are filtered so that Enter and Tab are seen before the widgets use them.
  ui->EdNome->installEventFilter(this);
  ui->Grade->installEventFilter(this);
  PEdicaoMaiuscula(ui->EdNome);
  // Inside a QDialog these buttons would be auto-default and Enter could press one of them; here
  // Enter has its own meaning in each place.
  for (QPushButton* b : {ui->BtOk, ui->BtLimpar, ui->BtSair}) b->setAutoDefault(false);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFormPesquisaMedicos::BtOkClick);
  connect(ui->BtLimpar, &QPushButton::clicked, this, &TFormPesquisaMedicos::BtLimparClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->Grade, &QTableWidget::cellDoubleClicked, this, [this] { BtOkClick(); });
}

TFormPesquisaMedicos::~TFormPesquisaMedicos() = default;

QString TFormPesquisaMedicos::PExecutaPesquisa(TConexaoBanco* conexao, QWidget* pai)
{
  TFormPesquisaMedicos d(conexao, pai);
  // The code is returned as a string of its own, since selecionado() points into the dialog, which
  // ends with this function.
  if (TExecutorModal::FExecuta(&d) != QDialog::Accepted || !d.selecionado()) return {};
  return d.selecionado()->Codigo;
}

const TMedico* TFormPesquisaMedicos::selecionado() const
{
  // The row is -1 when nothing is current. The pointer holds only until the next search or
  // clearing, and sorting the grid alone would break the match between row and index.
  const int linha = ui->Grade->currentRow();
  return linha >= 0 && linha < m_medicos.size() ? &m_medicos[linha] : nullptr;
}

void TFormPesquisaMedicos::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  ui->EdNome->setFocus();
}

void TFormPesquisaMedicos::PPesquisa()
{
  m_medicos = TMedicoBO(m_conexao).FPesquisaNome(ui->EdNome->text());
  ui->Grade->setRowCount(int(m_medicos.size()));
  for (int i = 0; i < m_medicos.size(); ++i) {
    const TMedico& m = m_medicos[i];
    const QString valores[] = {m.Codigo, m.Crm, m.Nome, m.Endereco};
    // The grid takes ownership of each item and deletes the one it replaces.
    for (int c = 0; c < 4; ++c) ui->Grade->setItem(i, c, new QTableWidgetItem(valores[c]));
  }
  if (m_medicos.isEmpty()) {
    TMessageUtil::FAlerta(msgmedico::kNenhumEncontrado);
    ui->EdNome->setFocus();
    return;
  }
  ui->Grade->setCurrentCell(0, 0);
  ui->Grade->setFocus();
  ui->BtOk->setEnabled(true);
  ui->BtLimpar->setEnabled(true);
}

void TFormPesquisaMedicos::BtLimparClick()
{
  ui->EdNome->clear();
  // List and rows are emptied together, so no row is left without its doctor.
  m_medicos.clear();
  ui->Grade->setRowCount(0);
  ui->BtOk->setEnabled(false);
  ui->BtLimpar->setEnabled(false);
  ui->EdNome->setFocus();
}

void TFormPesquisaMedicos::BtOkClick()
{
  // Without a chosen row Ok does nothing and the dialog stays open.
  if (selecionado()) accept();
}

void TFormPesquisaMedicos::keyPressEvent(QKeyEvent* evento)
{
  // Enter outside the name and the grid moves on, as it does everywhere.
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

bool TFormPesquisaMedicos::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (alvo == ui->EdNome && enter) {
      PPesquisa();
      // Consumed here, or the same Enter could reach keyPressEvent and move the focus off the grid
      // that PPesquisa has just focused.
      return true;
    }
    if (alvo == ui->Grade && enter) {
      // Enter on a grid without results leaves the dialog as a cancel.
      if (m_medicos.isEmpty()) reject();
      else BtOkClick();
      return true;
    }
    if (alvo == ui->Grade && tecla == Qt::Key_Tab) {
      // A table would use Tab to go from cell to cell; here it leaves the grid for the next
      // widget.
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}
