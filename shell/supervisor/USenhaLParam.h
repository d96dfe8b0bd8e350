#pragma once
// "Senha de Alçada": a manager releases the saving of parameters. The
// release is audited with one MOVLOG row. Password only, on CnOrvalis.
#include "shell/supervisor/USenhaSupervisor.h"

class TFSenhaLParam : public TFSenhaSupervisor {
  Q_OBJECT
public:
  explicit TFSenhaLParam(QWidget* pai = nullptr);

  // With `verificar` and PARACAD.SOLICITASENHAALCADAPARAMETROS other than
  // "S": true at once, nothing shown or logged (a parameter that cannot be
  // read shows its box and then asks for the password). Otherwise the dialog; true
  // when a manager released, and then, with `verificar`, the MOVLOG row of `chave`.
  static bool FLiberaParametros(const QString& chave, bool verificar, QWidget* pai = nullptr);

  // PARACAD.SOLICITASENHAALCADAPARAMETROS = "S" (a failure shows its box and answers false).
  static bool SolicitaSenha();
  // One MOVLOG row (PARAMETRO, the first 20 characters of the key, "A", the
  // user, the server's date and hour:minute, the module) in its own
  // transaction; a failure rolls back and shows its box.
  void GravaLog(const QString& chave);

  void Confirma() override { accept(); }

protected:
  static bool solicitaSenha(bool& falhou);
  TConexaoBanco* conexaoValidacao() const override;
  QString erroConsulta(const QString& causa) const override;
};
