#pragma once
// "Cadastro de Moedas": the currencies (IDENMOE) in which amounts may be
// expressed. The standard currency "01" is created when missing and is never
// deleted; a currency's operation is chosen at inclusion only.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TCadMoedCampos; }

class TCadMoed : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadMoed(QWidget* pai = nullptr);
  ~TCadMoed() override;

  static TConfigCadastro configuracao();

protected:
  // Deletion mode refuses the standard currency's code before anything else.
  bool FValidaChave() override;
  // The alteration of the row on display keeps Alteração and Exclusão
  // enabled by the access level.
  void PExecutaOpcao() override;
  // Ok checks the key, the symbol, the mask and the description, in this order.
  bool FValidaTudo() override;
  // The standard currency, a currency with quotations and one that payables use are not deleted.
  QString FMotivoEmUso() override;
  // The mask's examples are shown while the mask has the focus.
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FValidaSimbolo();
  bool FValidaMascara();
  bool recusa(QLineEdit* campo, const QString& mensagem);
  std::unique_ptr<Ui::TCadMoedCampos> ui;
};
