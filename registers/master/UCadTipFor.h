#pragma once
// "Cadastro de Tipos de Fornecedores": the supplier types (TIPOFOR) that the
// supplier register assigns to each supplier.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TCadTipForCampos; }

class TCadTipFor : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadTipFor(QWidget* pai = nullptr);
  ~TCadTipFor() override;

  static TConfigCadastro configuracao();

protected:
  // A supplier of the type refuses the deletion.
  QString FMotivoEmUso() override;

private:
  std::unique_ptr<Ui::TCadTipForCampos> ui;
};
