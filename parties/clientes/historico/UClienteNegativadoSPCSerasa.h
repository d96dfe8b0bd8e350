#pragma once
// Whether the customer is flagged as a bad payer at the credit bureaus (SPC /
// Serasa), since when and since when the flag was written off; a user with
// CADUSUA.BAIXANEGATIVACAOCLIENTE writes the flag off ("Baixar"), unblocking
// the customer at the same time when asked. The history frame places one at
// the bottom of its "Histórico" tab.
#include <QString>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCliente;

class TClienteNegativadoSPCSerasa : public QWidget {
  Q_OBJECT
public:
  explicit TClienteNegativadoSPCSerasa(QWidget* pai = nullptr);
  ~TClienteNegativadoSPCSerasa() override;

  // Loads the customer of the code (nothing for an empty code or a code of
  // no customer) and shows its flag.
  void PCarregaCliente(const QString& codCliente);
  // Shows the flag and the dates of the customer; none: the empty state.
  void PMostraNegativacao(const TCliente* cliente);
  // The customer loaded (none before the first load).
  const TCliente* Cliente() const { return FCliente.get(); }

  QGroupBox* gpbNegativacaoSerasa = nullptr;
  QRadioButton* rbtNegativadoSPCSerasa = nullptr;
  QLabel* lblDataNegativacao = nullptr;
  QLineEdit* mskDataNegativacao = nullptr;
  QPushButton* btnBaixar = nullptr;
  QLabel* lblDataBaixa = nullptr;
  QLineEdit* mskDataBaixa = nullptr;

public slots:
  void btnBaixarClick();

private:
  // The write-off itself (after the button's click, before the host's answer).
  void PBaixaNegativacao();
  bool FUsuarioPodeBaixar() const;

  std::unique_ptr<TCliente> FCliente;
};
