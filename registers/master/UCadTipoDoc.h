#pragma once
// "Cadastro de Tipos de Documentos": the document types (TIPODOC) that payable
// and receivable documents and the invoicing parameters refer to.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TCadTipoDocCampos; }

class TCadTipoDoc : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadTipoDoc(QWidget* pai = nullptr);
  ~TCadTipoDoc() override;

  static TConfigCadastro configuracao();

protected:
  // Receivables, payables and the invoicing parameters that use the type refuse the deletion.
  QString FMotivoEmUso() override;

private:
  std::unique_ptr<Ui::TCadTipoDocCampos> ui;
};
