#pragma once
// "Cadastro de Estados": the states (ESTADOS) with their ICMS rate and the
// three tax flags, on the register window pattern.
#include "registers/master/UFrmCadastro.h"

class QCheckBox;
class QLineEdit;
class TNumEdit;

class TCadEst : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadEst(QWidget* pai = nullptr);
  ~TCadEst() override;

  static TConfigCadastro configuracao();

protected:
  // Postal codes of the state refuse the deletion.
  QString FMotivoEmUso() override;

private:
  bool validaAliquota();
  QLineEdit* m_estado = nullptr;
  TNumEdit* m_aliquota = nullptr;
};
