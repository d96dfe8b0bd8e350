#pragma once
// "Senha biométrica": which customer owns the finger on the reader. The
// customers whose three templates are filled are the candidates; a
// recognised customer shows with his photo and is handed to the caller in
// ClienteIdentificado. After three unrecognised fingers a manager's password
// (TFSenhaLiberacao) closes the window without a customer. The window frees
// itself when it closes; callers read SenhaCancelada and ClienteIdentificado.
#include "core/controles/UFrmBasico.h"
#include <QString>
#include <memory>

namespace Ui { class TFSenhaBiometrica; }
class QLabel;
class QPushButton;
class TColecaoUsuarioBiometrico;
class TSenhaBiometrica;

class TFSenhaBiometrica : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFSenhaBiometrica(QWidget* pai = nullptr);
  ~TFSenhaBiometrica() override;

  // Shows the window modally (TExecutorModal).
  int ShowModal();

  QLabel* LbMensagem() const;
  QLabel* LbNome() const;
  QLabel* LbCodigo() const;
  QLabel* ImgFoto() const;
  QPushButton* btnBtOk() const;
  QPushButton* btnBtCancelar() const;
  QPushButton* BtReativarLeitor() const;
  int Tentativas() const { return m_tentativas; }
  bool Identificado() const { return m_identificado; }

  // Prepares the shared reader (creating it when none exists) and arms a reading.
  void PVerificaLeitorBiometrico();
  // The reader's OnResultado: identification among the customers.
  void PVerificaSenhaBiometrica(TSenhaBiometrica* leitor, const QString& mensagem);
  void PInformaSenha();
  void PReativaLeitorBiometrico();
  void btnBtOkClick();
  void btnBtCancelarClick();

  bool FTeclaEsc() override;
  bool FTeclaF2() override;

protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void PCarregaImagem(const QByteArray& foto);
  void mostraSemFoto();
  TConexaoBanco* banco() const;
  QString modeloLeitor() const;

  std::unique_ptr<Ui::TFSenhaBiometrica> ui;
  std::unique_ptr<TColecaoUsuarioBiometrico> m_clientes;
  int m_tentativas = 0;
  bool m_identificado = false;
  bool m_anexado = false;
};

// Installs this window and "Cadastro de Digitais" as the customer register's
// consultation by finger and enrolment of the customer's fingers.
void PRegistraBiometriaClientes();
