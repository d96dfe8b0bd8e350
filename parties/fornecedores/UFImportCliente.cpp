/*
 * Lets the user pick one registered customer in a modal dialog and hands its code back to the
 * caller. FEscolheCliente creates the window, runs it, reads the code and deletes it. Enter in the
 * code field and the O&k button both go through FValidaCodigo, which normalises the code and looks
 * the customer up. Only BtOkClick fills m_codigo, after that check passes, so a cancelled dialog
 * yields an empty text.
 */
#include "parties/fornecedores/UFImportCliente.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "registers/master/UFrmCadastro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFImportCliente::TFImportCliente(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FImportCliente"));
  setWindowTitle(QStringLiteral("Importar Clientes"));
  auto* grade = new QGridLayout(this);
  m_edCodigo = new QLineEdit(this);
  m_edCodigo->setObjectName(QStringLiteral("CodCliente"));
  m_edCodigo->setMaxLength(8);
  m_edCodigo->setMaximumWidth(90);
  m_edNome = new QLineEdit(this);
  m_edNome->setObjectName(QStringLiteral("NomeCliente"));
  m_edNome->setReadOnly(true);
  // The name is output only: FValidaCodigo fills it, and the focus never stops there.
  m_edNome->setFocusPolicy(Qt::NoFocus);
  m_edNome->setMinimumWidth(320);
  auto* rotuloCodigo = new QLabel(QStringLiteral("Código :"), this);
  rotuloCodigo->setBuddy(m_edCodigo);
  grade->addWidget(rotuloCodigo, 0, 0);
  grade->addWidget(m_edCodigo, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Cliente :"), this), 1, 0);
  grade->addWidget(m_edNome, 1, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  m_btOk = new QPushButton(QStringLiteral("O&k"), this);
  m_btOk->setObjectName(QStringLiteral("BtOk"));
  m_btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  m_btCancelar->setObjectName(QStringLiteral("BtCancelar"));
  for (QPushButton* b : {m_btOk, m_btCancelar}) {
    // An auto-default button would be clicked by Enter in the code field; here FTeclaEnter decides
    // what Enter does.
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  grade->addLayout(botoes, 2, 0, 1, 2);
  // textEdited fires for typing but not for setText, so the correction does not call this handler
  // again.
  connect(m_edCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) m_edCodigo->setText(t.toUpper());
  });
  connect(m_btOk, &QPushButton::clicked, this, &TFImportCliente::BtOkClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFImportCliente::FEscolheCliente(QWidget* pai)
{
  auto* d = new TFImportCliente(pai);
  // The dialog must outlive its closing, because its code is read and it is deleted by hand just
  // below.
  d->setAttribute(Qt::WA_DeleteOnClose, false);
  const int r = TExecutorModal::FExecuta(d);
  const QString codigo = r == QDialog::Accepted ? d->codigo() : QString();
  delete d;
  return codigo;
}

void TFImportCliente::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento); // reports the caption to usage analytics
  PPosicionaJanelaCadastro(this);
  m_edCodigo->setFocus();
}

bool TFImportCliente::FValidaCodigo(bool comEnter)
{
  if (m_edCodigo->text().trimmed().isEmpty()) {
    // Only Enter on an empty field opens the search, and only while FPesqCliente is null; the
    // customer chosen there is accepted without the query below.
    if (comEnter && !FPesqCliente && TFPesqCliente::FPesquisa()) {
      m_edCodigo->setText(VCodClientePesq.trimmed());
      m_edNome->setText(VNomeClientePesq.trimmed());
      return true;
    }
    TMessageUtil::PFoco(m_edCodigo);
    return false;
  }
  // The key is compared at full width: "123" is looked up, and shown, as "00000123".
  const QString codigo = FZeroEsquerda(m_edCodigo->text().trimmed(), 8);
  m_edCodigo->setText(codigo);
  QString nome;
  bool existe = false;
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("Select * From Cliente\nWhere CodCliente =:PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codigo);
    q.Open();
    existe = !q.IsEmpty();
    if (existe) nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (!existe) {
    TMessageUtil::FAlerta(QStringLiteral("Cliente não cadastrado !"));
    TMessageUtil::PFoco(m_edCodigo);
    m_edNome->clear();
    return false;
  }
  m_edNome->setText(nome);
  return true;
}

bool TFImportCliente::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (auto* b = qobject_cast<QPushButton*>(foco)) {
    if (b->isEnabled()) b->click();
    return true;
  }
  if (foco == m_edCodigo) {
    if (FValidaCodigo(true)) TMessageUtil::PFoco(m_btOk);
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

void TFImportCliente::BtOkClick()
{
  // The code may have been edited since the last Enter, so it is checked again; the field then
  // holds the padded form.
  if (!FValidaCodigo(false)) return;
  m_codigo = m_edCodigo->text().trimmed();
  accept();
}
