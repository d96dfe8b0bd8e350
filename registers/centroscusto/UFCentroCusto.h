#pragma once
// "Cadastro de Centro de Custo": the cost centres (CENTROCUSTO) that payable
// documents, the cash and bank books and the cost splits refer to.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TFCentroCustoCampos; }

class TFCentroCusto : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCentroCusto(QWidget* pai = nullptr);
  ~TFCentroCusto() override;

  static TConfigCadastro configuracao();

protected:
  // A cost centre that documents, movements or splits use is not deleted.
  QString FMotivoEmUso() override;

private:
  std::unique_ptr<Ui::TFCentroCustoCampos> ui;
};
