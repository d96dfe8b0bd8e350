#pragma once
// "Senha Alçada" with one attempt: a refused check closes the window
// unauthorised. With SomenteGerente only a manager may consent. It arms no
// reading of its own: a finger identifies while a reading armed earlier is
// still in force on the reader (the customer identification hands over to
// it after three failed tries).
#include "shell/supervisor/USenhaSupervisor.h"

class TFSenhaLiberacao : public TFSenhaSupervisor {
  Q_OBJECT
public:
  explicit TFSenhaLiberacao(QWidget* pai = nullptr);

  void setSomenteGerente(bool v) { m_somenteGerente = v; }
  bool SomenteGerente() const { return m_somenteGerente; }

  // UsuarioAutorizador := trimmed user box, Autorizado := true, SenhaCancelada := false, close.
  void Confirma() override;

protected:
  bool somenteGerente() const override { return m_somenteGerente; }
  void aposFalha() override { reject(); }
  void showEvent(QShowEvent* evento) override;

private:
  bool m_somenteGerente = false;
};

// Asks a manager's consent with TFSenhaLiberacao (SomenteGerente set); true when he gave it.
bool FVerificaSenhaAlcada(QWidget* pai = nullptr);
