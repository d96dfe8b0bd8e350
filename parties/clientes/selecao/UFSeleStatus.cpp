/*
 * Shows the customer classes as a list of check boxes and turns the ticks into quoted codes.
 * PSelecionaStatus() reads the classes, ticks the previous choice, runs the dialog modally and
 * collects the result through FStatusMarcados(). Ticking and collecting both take the code from
 * the first three characters of an item's text, so the format of that text is part of the
 * contract.
 */
#include "parties/clientes/selecao/UFSeleStatus.h"
#include "parties/listagens/UBotoesSelecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFSeleStatus::TFSeleStatus(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("FSeleStatus"));
  setWindowTitle(QStringLiteral("Seleção de Status"));
  auto* corpo = new QVBoxLayout(this);
  corpo->addWidget(new QLabel(QStringLiteral("Status:"), this));
  m_lista = new QListWidget(this);
  m_lista->setObjectName(QStringLiteral("ListStatus"));
  corpo->addWidget(m_lista, 1);
  auto* botoes = new QHBoxLayout;
  const auto botao = [&](const QString& texto, const char* nome) { return FBotaoSelecao(this, botoes, texto, nome); };
  connect(botao(QStringLiteral("&Marca Todos"), "MarcaTodos"), &QPushButton::clicked, this, &TFSeleStatus::MarcaTodosClick);
  connect(botao(QStringLiteral("&Desmarca Todos"), "DesmarcaTodos"), &QPushButton::clicked, this,
          &TFSeleStatus::DesmarcaTodosClick);
  connect(botao(QStringLiteral("&Ok"), "BtOk"), &QPushButton::clicked, this, &QDialog::accept);
  connect(botao(QStringLiteral("&Cancela"), "BtCancela"), &QPushButton::clicked, this, &QDialog::reject);
  corpo->addLayout(botoes);
  // A fixed border: the dialog is not resized.
  setFixedSize(360, 320);
}

QString TFSeleStatus::PSelecionaStatus(TConexaoBanco* conexao, const QString& selecaoAnterior)
{
  // The list is emptied first, so using the same dialog twice does not show the classes twice.
  m_lista->clear();
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodClasCli, Descricao From ClasCli Order By CodClasCli"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // The code must stay at the front of the text, since it is cut out from there later.
    auto* i = new QListWidgetItem(q.Fields(0).AsString().trimmed() + QStringLiteral(" - ") + q.Fields(1).AsString(), m_lista);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    i->setCheckState(Qt::Unchecked);
  }
  if (m_lista->count() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem status a selecionar !"));
    return {};
  }
  if (!selecaoAnterior.isEmpty()) PMarcaStatus(selecaoAnterior);
  m_lista->setCurrentRow(0);
  // Cancelling gives empty text, which the caller cannot tell from accepting with nothing ticked.
  if (TExecutorModal::FExecuta(this) != QDialog::Accepted) return {};
  return FStatusMarcados();
}

QString TFSeleStatus::FStatusMarcados() const
{
  QStringList r;
  // Ticked items "001 - A" and "005 - B" give '001','005', in the order of the list.
  for (int i = 0; i < m_lista->count(); ++i)
    if (m_lista->item(i)->checkState() == Qt::Checked)
      r << QLatin1Char('\'') + m_lista->item(i)->text().left(3) + QLatin1Char('\'');
  return r.join(QLatin1Char(','));
}

void TFSeleStatus::PMarcaStatus(const QString& selecaoAnterior)
{
  // The code is searched as plain text within the earlier selection, so the quotes and commas need
  // no parsing.
  for (int i = 0; i < m_lista->count(); ++i)
    if (selecaoAnterior.contains(m_lista->item(i)->text().left(3))) m_lista->item(i)->setCheckState(Qt::Checked);
}

void TFSeleStatus::marcaTodos(bool marca)
{
  for (int i = 0; i < m_lista->count(); ++i) m_lista->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
}

void TFSeleStatus::MarcaTodosClick() { marcaTodos(true); }
void TFSeleStatus::DesmarcaTodosClick() { marcaTodos(false); }

void TFSeleStatus::keyPressEvent(QKeyEvent* e)
{
  // Enter closes the dialog with the ticks as they stand, and Escape discards them.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}
