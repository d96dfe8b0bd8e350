#pragma once
// "Cadastro de Históricos Padrão": the numbered standard texts (HISTPAD) that
// the payables windows offer for their documents. No usage holds a history:
// the movements that used one keep their own text.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TCadHistoCampos; }

class TCadHisto : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadHisto(QWidget* pai = nullptr);
  ~TCadHisto() override;

  static TConfigCadastro configuracao();

private:
  std::unique_ptr<Ui::TCadHistoCampos> ui;
};
