#pragma once
// Base of the supervisor password dialogs ("Senha Alçada", "Senha de
// Alçada"): a user box (upper case, 10) and a password box (upper case, 8,
// masked), OK and Cancel, and, for the dialogs that accept fingerprints, the
// fingerprint panel with its message and "F2 - Reativar Leitor". Enter moves
// to the next control, Up to the previous one; Esc clears both boxes when
// either holds text and otherwise cancels; F2, while the panel shows,
// restarts the reader.
//
// A finger recognised by the shared reader fills the user and the decoded
// password of the candidate and goes through the same check as a typed one.
#include "core/controles/UFrmBasico.h"
#include "shell/supervisor/UValidaSupervisor.h"
#include <QString>
#include <memory>

namespace Ui { class TFSenhaSupervisor; }
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TColecaoUsuarioBiometrico;
class TSenhaBiometrica;

// Program-wide results of the authorisation dialogs: SenhaCancelada is
// cleared by a successful TFSenhaLiberacao and set when the customer
// identification is given up; ClienteIdentificado is the customer the
// identification recognised (the caller clears it before showing it).
extern bool SenhaCancelada;
extern QString ClienteIdentificado;

class TFSenhaSupervisor : public TFrmBasico {
  Q_OBJECT
public:
  ~TFSenhaSupervisor() override;

  QLineEdit* EdUsuario() const;
  QLineEdit* EdSenha() const;
  QPushButton* BtOk() const;
  QPushButton* BtCancelar() const;
  QFrame* PnlBiometria() const;
  QLabel* LbMensagem() const;
  QLabel* LbAguarde() const;
  QPushButton* BtReativarLeitor() const;

  bool Autorizado() const { return m_autorizado; }
  const QString& UsuarioAutorizador() const { return m_usuarioAutorizador; }

  // Shows the dialog modally (TExecutorModal) and returns its result code.
  int ShowModal();

  // Checks the boxes: on a refusal shows its box, clears and focuses as the
  // dialog's rule says, runs the dialog's reaction to a failure and answers false.
  bool ValidaUsuario();
  virtual void BtOkClick();
  virtual void BtCancelarClick();

  // The fingerprint panel (run after every showing of a dialog with fingerprints).
  void PreparaBiometria();
  // The reader's OnResultado while the dialog shows.
  void TrataResultadoBiometria(TSenhaBiometrica* leitor, const QString& mensagem);
  // F2: restarts the reader and prepares the panel again.
  void ReativaLeitor();

  bool FTeclaEsc() override;
  bool FTeclaF2() override;

protected:
  TFSenhaSupervisor(TRegraSupervisor regra, const QString& legenda, bool comBiometria, QWidget* pai);

  // The connection the password check runs on (the shared one; CnOrvalis for TFSenhaLParam).
  virtual TConexaoBanco* conexaoValidacao() const;
  virtual bool somenteGerente() const { return true; }
  // What a successful check does.
  virtual void Confirma() = 0;
  // What follows a refused check (the window stays open unless a dialog says otherwise).
  virtual void aposFalha() {}
  // Arms a reading once the panel is ready (TFSenhaAlcada).
  virtual void armaLeitura() {}
  // Detaches from the shared reader when the dialog closes.
  virtual void liberaLeitor();
  // The message of a failed query of the check.
  virtual QString erroConsulta(const QString& causa) const { return causa; }

  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;

  bool m_autorizado = false;
  QString m_usuarioAutorizador;
  std::unique_ptr<TColecaoUsuarioBiometrico> m_candidatos;

private:
  std::unique_ptr<Ui::TFSenhaSupervisor> ui;
  TRegraSupervisor m_regra;
  bool m_comBiometria;
  bool m_anexado = false; // the dialog's handler is on the shared reader
  QString m_modeloLeitor; // PARACAD.MODELOLEITORDIGITAL read when the dialog was created
};
