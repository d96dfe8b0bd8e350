/*
 * Shows the CST IPI rows as a checklist in a modal dialog and returns the two-character code of
 * the one ticked. Selecionar drives it: it creates the dialog, fills it with FCarrega, runs it and
 * reads the choice back. The list items hold the whole state, the code being the start of each
 * text. PMarcaUnica keeps at most one tick. Errors while loading or running leave as EErro, while
 * an empty result covers a cancelled dialog, no tick and an empty table.
 */
#include "registers/modelosnf/UfrmSelCstIpi.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>
#include <typeinfo>

namespace {

// The class name of an error, as the messages of this dialog show it.
QString nomeClasse(const std::exception& e)
{
  // The more specific class is tested first; in the other order an EBancoDados that is also an
  // EErro would be named EErro.
  if (dynamic_cast<const EBancoDados*>(&e)) return QStringLiteral("EBancoDados");
  if (dynamic_cast<const EErro*>(&e)) return QStringLiteral("EErro");
  return QString::fromLatin1(typeid(e).name());
}

QString causa(const std::exception& e)
{
  // An EErro gives its message as a QString; for other exceptions the bytes of what() are read in
  // the local encoding.
  if (const auto* erro = dynamic_cast<const EErro*>(&e)) return erro->mensagem();
  return QString::fromLocal8Bit(e.what());
}

} // namespace

TfrmSelCstIpi::TfrmSelCstIpi(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("frmSelCstIpi"));
  setWindowTitle(QStringLiteral("Seleção de CST IPI"));
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  auto* principal = new QVBoxLayout(this);
  m_lista = new QListWidget(this);
  m_lista->setObjectName(QStringLiteral("chkListCstIpi"));
  m_lista->setMinimumSize(420, 260);
  principal->addWidget(m_lista, 1);
  auto* botoes = new QHBoxLayout();
  botoes->addStretch(1);
  m_btnOk = new QPushButton(QStringLiteral("&Ok"), this);
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  // With autoDefault off on both buttons, Enter in the list neither accepts nor cancels the
  // dialog.
  m_btnOk->setAutoDefault(false);
  m_btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  m_btnCancelar->setAutoDefault(false);
  botoes->addWidget(m_btnOk);
  botoes->addWidget(m_btnCancelar);
  principal->addLayout(botoes);
  // A fixed dialog, as large as its list and buttons need at the font in use.
  principal->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_btnOk, &QPushButton::clicked, this, &TfrmSelCstIpi::btnOkClick);
  connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_lista, &QListWidget::itemClicked, this, &TfrmSelCstIpi::chkListCstIpiClick);
  // Covers a box ticked from the keyboard, which sends no itemClicked. Clearing a box needs no
  // action, as it cannot create a second tick.
  connect(m_lista, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (item->checkState() == Qt::Checked) PMarcaUnica(item);
  });
}

bool TfrmSelCstIpi::FCarrega(TConexaoBanco* conexao)
{
  // Declared outside the try blocks because the second one goes on reading what the first one
  // opened.
  std::unique_ptr<TConsulta> qryCstIpi;
  try {
    qryCstIpi = std::make_unique<TConsulta>(conexao);
    qryCstIpi->setSQL(QStringLiteral("Select * From Cst_Ipi Order By 1"));
    qryCstIpi->Open();
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Houve um problema ao consultar os CST IPI cadastrados.\r") + causa(e) +
                QStringLiteral("\r") + nomeClasse(e));
  }
  if (qryCstIpi->IsEmpty()) return false;
  try {
    // Setting the check state of a listed item emits itemChanged; the blocker keeps the handler
    // from running for each row loaded.
    const QSignalBlocker bloqueio(m_lista);
    for (qryCstIpi->First(); !qryCstIpi->Eof(); qryCstIpi->Next()) {
      // Passing m_lista adds the item to the list, which then owns it. The code must come first in
      // the text, because FCodigoMarcado takes it from there: "50 - Name" gives "50".
      auto* item = new QListWidgetItem(qryCstIpi->FieldByName(QStringLiteral("CODCSTIPI")).AsString() +
                                         QStringLiteral(" - ") +
                                         qryCstIpi->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                       m_lista);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Houve um erro ao consultar os CST IPI cadastrados. \r") + causa(e) +
                QStringLiteral("\r") + nomeClasse(e));
  }
  return true;
}

QString TfrmSelCstIpi::Selecionar(TConexaoBanco* conexao)
{
  QString resultado;
  auto dialogo = std::make_unique<TfrmSelCstIpi>();
  // With no rows the dialog is never shown, and the caller gets the same empty text as on cancel.
  if (!dialogo->FCarrega(conexao)) return resultado;
  int retorno = QDialog::Rejected;
  try {
    retorno = TExecutorModal::FExecuta(dialogo.get());
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Houve um problema ao consultar os CST IPI cadastrados.\r") + causa(e) +
                QStringLiteral("\r") + nomeClasse(e));
  }
  if (retorno == QDialog::Accepted) resultado = dialogo->FCodigoMarcado().left(2);
  return resultado;
}

QString TfrmSelCstIpi::FCodigoMarcado() const
{
  // If several items were ticked the last would win; PMarcaUnica prevents that case.
  QString codigo;
  for (int i = 0; i < m_lista->count(); ++i)
    if (m_lista->item(i)->checkState() == Qt::Checked) codigo = m_lista->item(i)->text().left(2);
  return codigo;
}

void TfrmSelCstIpi::PMarcaUnica(QListWidgetItem* marcada)
{
  // Each tick cleared below would emit itemChanged again. The item passed in is not touched, so
  // clicking a ticked box off leaves no choice at all.
  const QSignalBlocker bloqueio(m_lista);
  for (int i = 0; i < m_lista->count(); ++i) {
    QListWidgetItem* item = m_lista->item(i);
    if (item != marcada && item->checkState() == Qt::Checked) item->setCheckState(Qt::Unchecked);
  }
}

void TfrmSelCstIpi::chkListCstIpiClick(QListWidgetItem* item)
{
  // One choice only: the line clicked is the one that may stay checked.
  PMarcaUnica(item);
}

void TfrmSelCstIpi::btnOkClick()
{
  // Ok without a tick closes as rejected, so Selecionar does not read a code.
  if (FCodigoMarcado().trimmed().isEmpty()) done(QDialog::Rejected);
  else done(QDialog::Accepted);
}

void TfrmSelCstIpi::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Escape) {
    done(QDialog::Rejected);
    return;
  }
  QDialog::keyPressEvent(evento);
}

void TfrmSelCstIpi::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  // A spontaneous show comes from the window system, such as a restore after minimising; centring
  // again would move a dialog the user had placed elsewhere.
  if (evento->spontaneous()) return;
  // The centre of the dialog is put on the centre of the free screen area: for 1920x1040 at the
  // origin and a 400x300 dialog, (959,519) minus (199,149) gives (760,370).
  if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  TServicosJanelas::PAvisaExibicao(windowTitle());
}
