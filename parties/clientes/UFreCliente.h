#pragma once
// "Cliente:": the frame through which a window picks one customer by its
// code. The code box takes up to eight characters; the name box beside it
// shows the customer found. Left with Enter, the code is checked: an empty
// code opens "Pesquisa Cliente", a typed one is left-padded with zeros to
// eight characters and must be in CLIENTE (bound as a parameter). With its
// checks switched on, blocked and deactivated customers and customers whose
// CPF/CNPJ has wrong check digits are refused too, and a blank code is
// refused when the host confirms.
//
// The frame never keeps a key of its own: whether the code box is left with
// Enter is asked of the window that holds the frame (its nearest TFrmBasico),
// which knows the key it is dealing with; once that key is dealt with, it
// counts no more.
#include <QWidget>
#include <QPointer>
#include <functional>
#include <memory>

namespace Ui { class TFreCliente; }
class QAbstractButton;
class QLineEdit;
class TConexaoBanco;
class TConsulta;

class TFreCliente : public QWidget {
  Q_OBJECT
public:
  explicit TFreCliente(QWidget* pai = nullptr);
  ~TFreCliente() override;

  // True when the code box holds a registered customer's code (padded), or
  // is empty and may stay so; false after a message, with the focus back in
  // the code box.
  virtual bool FValidaCliente();
  // Called once by the host right after creating the frame: the connection
  // of the customer query, the host's confirm button (none: a hidden button
  // of the frame's own, which never has the focus) and whether the optional
  // checks (blank, blocked, deactivated, CPF/CNPJ) are on.
  virtual void PConfigura(TConexaoBanco* conexao, QAbstractButton* botaoConfirma, bool validar);
  virtual void PDefineConexao(TConexaoBanco* conexao);

  // The code box left: checks the code when it was left with Enter.
  void edCodClienteExit();
  // What runs when the code box is left; the host's own handler calls
  // edCodClienteExit before its own work. By default edCodClienteExit.
  void setAoSair(std::function<void()> aoSair);

  QLineEdit* edCodCliente() const;
  QLineEdit* edMostraCliente() const;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  // The code box is being left with Enter (the key the host window is dealing with).
  bool FSaiuComEnter();
  // Refusal: the message, the code box emptied and focused.
  bool FRecusa(const QString& mensagem, bool alerta);

  std::unique_ptr<Ui::TFreCliente> ui;
  std::unique_ptr<TConsulta> m_cliente;
  QPointer<QAbstractButton> m_botaoConfirma;
  std::function<void()> m_aoSair;
  bool m_validaAtivo = false, m_validaBloqueado = false, m_validaBranco = false, m_validaDocumento = false;
};
