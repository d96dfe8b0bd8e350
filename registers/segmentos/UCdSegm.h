#pragma once
// "Cadastro de Segmento de Mercado": the market segments (CADSEGM) customers
// belong to, each saying whether it withholds PIS/COFINS on finished products.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TCdSegmCampos; }

class TCdSegm : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCdSegm(QWidget* pai = nullptr);
  ~TCdSegm() override;

  static TConfigCadastro configuracao();

protected:
  // A segment that a customer belongs to is not deleted.
  QString FMotivoEmUso() override;
  // A refused deletion leaves the window as it was; after a deletion of the
  // row on display the window goes idle.
  void PExclui(bool daGrade) override;

private:
  std::unique_ptr<Ui::TCdSegmCampos> ui;
};
