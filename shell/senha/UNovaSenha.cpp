#include "shell/senha/UNovaSenha.h"
#include "ui_UNovaSenha.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "shell/usuarios/USenhaUsuario.h"

TFNovaSenha::TFNovaSenha(QWidget* telaSenha, QLineEdit* usuario, QLineEdit* senha)
  : TFrmBasico(telaSenha), ui(std::make_unique<Ui::TFNovaSenha>()), m_telaSenha(telaSenha), m_usuario(usuario),
    m_senha(senha)
{
  setAttribute(Qt::WA_DeleteOnClose, false);
  ui->setupUi(this);
  setObjectName(QStringLiteral("FNovaSenha"));
  PCampoMaiusculas(ui->SenhaNova);
  PCampoMaiusculas(ui->ConfirmaSenha);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFNovaSenha::BtOkClick);
  connect(ui->BtFechar, &QPushButton::clicked, this, &QDialog::reject);
  if (telaSenha) move(telaSenha->geometry().topLeft() + QPoint(50, 70));
}

TFNovaSenha::~TFNovaSenha() = default;

QLineEdit* TFNovaSenha::SenhaNova() const { return ui->SenhaNova; }
QLineEdit* TFNovaSenha::ConfirmaSenha() const { return ui->ConfirmaSenha; }

bool TFNovaSenha::FAlteraSenha(QWidget* telaSenha, QLineEdit* usuario, QLineEdit* senha)
{
  TFNovaSenha dialogo(telaSenha, usuario, senha);
  return TExecutorModal::FExecuta(&dialogo) == QDialog::Accepted;
}

void TFNovaSenha::showEvent(QShowEvent* evento)
{
  // Once per showing (an activation after each message box would lose what was typed).
  ui->SenhaNova->clear();
  ui->ConfirmaSenha->clear();
  ui->SenhaNova->setFocus();
  TFrmBasico::showEvent(evento);
}

bool TFNovaSenha::validaNova()
{
  if (!ui->SenhaNova->text().isEmpty()) return true;
  TMessageUtil::FInformacao(QStringLiteral("Nova Senha não pode ficar em Branco !!!"), ui->SenhaNova);
  return false;
}

bool TFNovaSenha::validaConfirmacao()
{
  if (ui->ConfirmaSenha->text().isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Senha de Confirmação não pode ficar em Branco !!!"), ui->ConfirmaSenha);
    return false;
  }
  if (ui->ConfirmaSenha->text() != ui->SenhaNova->text()) {
    ui->ConfirmaSenha->clear();
    TMessageUtil::FInformacao(QStringLiteral("Senha de Confirmação diferente da Nova Senha !!!"), ui->ConfirmaSenha);
    return false;
  }
  return true;
}

bool TFNovaSenha::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (foco == ui->SenhaNova && !validaNova()) return true;
  if (foco == ui->ConfirmaSenha && !validaConfirmacao()) return true;
  return TFrmBasico::FTeclaEnter();
}

bool TFNovaSenha::gravaSenha(const QString& usuario, const QString& senha)
{
  TConexaoBanco* cn = conexao();
  TConsulta busca(cn);
  busca.SQL().Add(QStringLiteral("SELECT USUARIO"));
  busca.SQL().Add(QStringLiteral(" FROM CADUSUA "));
  busca.SQL().Add(QStringLiteral("WHERE (USUARIO = :PUSUARIO)"));
  busca.ParamByName(QStringLiteral("PUSUARIO")).setAsString(usuario);
  busca.Open();
  if (busca.IsEmpty()) return true; // nobody to write: the login refuses the user later

  TTransacao transacao(cn);
  TConsulta grava(cn);
  grava.SQL().Add(QStringLiteral("update CADUSUA set"));
  grava.SQL().Add(QStringLiteral("                    Senha = :PSenha"));
  grava.SQL().Add(QStringLiteral("where USUARIO = :PUsuario"));
  grava.ParamByName(QStringLiteral("PSenha")).setAsString(FSenhaArmazenada(senha));
  grava.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  grava.ExecSQL();
  transacao.confirmar();
  return true;
}

void TFNovaSenha::BtOkClick()
{
  if (!validaNova()) return;
  if (!validaConfirmacao()) return;
  const QString senha = ui->SenhaNova->text().toUpper();
  const QString usuario = m_usuario ? m_usuario->text().trimmed() : QString();
  try {
    gravaSenha(usuario, senha);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao gravar a nova senha :\r") + e.mensagem());
    return;
  }
  if (m_senha) m_senha->setText(senha);
  if (m_usuario) m_usuario->setFocus();
  accept();
}
