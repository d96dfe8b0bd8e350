#include "shell/supervisor/USenhaAlcada.h"
#include "core/biometria/UDigitais.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include <QLineEdit>

TFSenhaAlcada::TFSenhaAlcada(QWidget* pai)
  : TFSenhaSupervisor(TRegraSupervisor::Alcada, QStringLiteral("Senha Alçada"), true, pai)
{
  setObjectName(QStringLiteral("FSenhaAlcada"));
}

void TFSenhaAlcada::Confirma()
{
  m_autorizado = true;
  m_usuarioAutorizador = EdUsuario()->text();
  accept();
}

void TFSenhaAlcada::armaLeitura()
{
  if (TSenhaBiometrica* leitor = FLeitorBiometrico()) leitor->DefineOperacao(TSenhaBiometrica::opLeitura);
}

void TFSenhaAlcada::liberaLeitor()
{
  if (TSenhaBiometrica* leitor = FLeitorBiometrico()) leitor->CancelaOperacao();
  TFSenhaSupervisor::liberaLeitor();
  m_candidatos.reset();
}
