#pragma once
// "Operadoras de Telefonia Celular": the mobile operators (OPERADORASCEL)
// with the e-mail extension of their phones and their range of number
// prefixes. The customer register opens it; it answers to the customer
// register's rights key.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TFCdOpCelCampos; }

class TFCdOpCel : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCdOpCel(QWidget* pai = nullptr);
  ~TFCdOpCel() override;

  static TConfigCadastro configuracao();

protected:
  // An operator that a customer uses is not deleted.
  QString FMotivoEmUso() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FValidaExtensao();
  std::unique_ptr<Ui::TFCdOpCelCampos> ui;
};
