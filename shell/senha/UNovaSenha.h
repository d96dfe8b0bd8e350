#pragma once
// "Altera Senha": the user named in the login dialog sets a new password.
// On success the password is written to CADUSUA.SENHA in its stored form
// (in one transaction on CnOrvalis) and typed into the login's password
// field, so that the login goes on with it. The login checks the current
// password before it opens this dialog.
#include "core/controles/UFrmBasico.h"
#include <QPointer>
#include <memory>

namespace Ui { class TFNovaSenha; }
class QLineEdit;

class TFNovaSenha : public TFrmBasico {
  Q_OBJECT
public:
  // `telaSenha` the login dialog, `usuario` and `senha` its fields.
  TFNovaSenha(QWidget* telaSenha, QLineEdit* usuario, QLineEdit* senha);
  ~TFNovaSenha() override;

  // Creates the dialog, shows it modally (TExecutorModal) and frees it;
  // true when a new password was confirmed.
  static bool FAlteraSenha(QWidget* telaSenha, QLineEdit* usuario, QLineEdit* senha);

  QLineEdit* SenhaNova() const;
  QLineEdit* ConfirmaSenha() const;
  void BtOkClick();

  bool FTeclaEnter() override;

protected:
  void showEvent(QShowEvent* evento) override;

private:
  bool validaNova();
  bool validaConfirmacao();
  bool gravaSenha(const QString& usuario, const QString& senha);

  std::unique_ptr<Ui::TFNovaSenha> ui;
  QPointer<QWidget> m_telaSenha;
  QPointer<QLineEdit> m_usuario, m_senha;
};
