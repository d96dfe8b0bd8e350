#include "shell/supervisor/USenhaLiberacao.h"
#include <QLineEdit>

TFSenhaLiberacao::TFSenhaLiberacao(QWidget* pai)
  : TFSenhaSupervisor(TRegraSupervisor::Liberacao, QStringLiteral("Senha Alçada"), true, pai)
{
  setObjectName(QStringLiteral("FSenhaLiberacao"));
}

void TFSenhaLiberacao::showEvent(QShowEvent* evento)
{
  m_autorizado = false;
  TFSenhaSupervisor::showEvent(evento);
}

void TFSenhaLiberacao::Confirma()
{
  m_usuarioAutorizador = EdUsuario()->text().trimmed();
  m_autorizado = true;
  SenhaCancelada = false;
  accept();
}

bool FVerificaSenhaAlcada(QWidget* pai)
{
  TFSenhaLiberacao dialogo(pai);
  dialogo.setSomenteGerente(true);
  dialogo.ShowModal();
  return dialogo.Autorizado();
}
