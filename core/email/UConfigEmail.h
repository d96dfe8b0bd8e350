#pragma once
// E-mail settings held in memory by a caller (the fiscal alert settings),
// edited in the e-mail window's settings mode. Login and password are kept
// scrambled, as in ConfigMail.ini.
#include <QString>

class TConfigEmail {
public:
  int OpcaoEnvio = 0;
  QString NomeEmpresa;
  QString De;
  QString ServidorSmtp;
  bool Autenticado = false;
  QString Usuario;
  QString Senha;
  bool SSL = false;
  bool AutenticaServidorHH = false;
};
