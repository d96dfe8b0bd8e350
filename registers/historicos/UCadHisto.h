#pragma once
// "Cadastro de Históricos Padrão": the numbered standard texts (HISTPAD) that
// the payables windows offer for their documents.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TCadHistoCampos; }

class TCadHisto : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadHisto(QWidget* pai = nullptr);
  ~TCadHisto() override;

  static TConfigCadastro configuracao();

protected:
  // A history named by the payables parameters or carried by payable documents is not deleted.
  QString FMotivoEmUso() override;

private:
  std::unique_ptr<Ui::TCadHistoCampos> ui;
};
