#pragma once
// "Cadastro de Digitais": enrols or tests the three fingerprint templates of
// one user (or one customer) on the shared fingerprint reader and returns
// the templates to keep; the caller stores them when it saves the person.
// While open the dialog is attached to the reader's events; it detaches
// them when it closes, so the reader never calls into a closed dialog.
#include "core/biometria/UDigitais.h"
#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TConexaoBanco;
class TSenhaBiometrica;

class TCadDigitais : public QDialog {
  Q_OBJECT
public:
  enum TModo { mdUsuarios, mdClientes };
  TCadDigitais(TConexaoBanco* conexao, TModo modo = mdUsuarios, QWidget* pai = nullptr);
  ~TCadDigitais() override;

  // Shows the dialog modally for the person (user name or customer code)
  // with his current templates; returns the reader's templates when the
  // last capture or comparison succeeded, else the given ones.
  TDigitais Executar(const TDigitais& digitais, const QString& chave);

  // The steps of Executar apart, for the callers that show the dialog themselves.
  void PAbre(const TDigitais& digitais, const QString& chave);
  TDigitais FResultado() const;
  void PFecha();

  void BtnCadastrarClick();
  void BtnTestarClick();
  void PReativaLeitor();
  QString mensagem() const;

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void done(int resultado) override;

private:
  void FCarregaCadastrados();
  void PMensagemLeitor(TSenhaBiometrica* leitor, const QString& texto);
  void PVerificaDuplicidade(TSenhaBiometrica* leitor);
  void habilitaBotoes(bool sim);

  TConexaoBanco* m_conexao;
  TModo m_modo;
  QString m_chave;
  TDigitais m_dados;
  TDigitais m_final;
  TSenhaBiometrica* m_leitor = nullptr;
  std::unique_ptr<TColecaoUsuarioBiometrico> m_candidatos;
  QLabel* m_lbMensagem = nullptr;
  QLabel* m_lbQuantidade = nullptr;
  QLabel* m_lbAtual = nullptr;
  QPlainTextEdit* m_serie = nullptr;
  QPushButton* m_btReativar = nullptr;
  QPushButton* m_btCadastrar = nullptr;
  QPushButton* m_btTestar = nullptr;
  QPushButton* m_btSair = nullptr;
};
