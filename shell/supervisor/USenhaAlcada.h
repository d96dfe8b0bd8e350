#pragma once
// "Senha Alçada": a manager consents by typing his user and password, or by
// his finger on the reader. The window stays open after a refusal for
// another try. Callers read Autorizado, the user box and UsuarioAutorizador.
#include "shell/supervisor/USenhaSupervisor.h"

class TFSenhaAlcada : public TFSenhaSupervisor {
  Q_OBJECT
public:
  explicit TFSenhaAlcada(QWidget* pai = nullptr);

  // Autorizado := true, UsuarioAutorizador := the user box, close.
  void Confirma() override;

protected:
  void armaLeitura() override;
  void liberaLeitor() override;
};
