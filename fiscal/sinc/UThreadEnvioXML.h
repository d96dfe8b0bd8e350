#pragma once
// The background thread of the automatic XML mailing: started after a login,
// it runs one mailing of the branch on a database connection of its own and
// ends; the login never waits for it.
#include <QDate>
#include <QString>
#include <functional>

class TConexaoBanco;

class TThreadEnvioXML {
public:
  // Starts one mailing of the branch for the user and returns at once.
  static void Iniciar(const QString& codEmpresa, const QString& usuario);
  // The login's start: only when the mailing is switched on (PARANF, read on
  // the login's connection) and the program is one of the modules that mail
  // (FAT, LIT, RNF, MLT, ECF). True when a mailing was started.
  static bool FIniciarNoLogin(TConexaoBanco* conexao, const QString& modulo, const QString& codEmpresa,
                              const QString& usuario);

  // Mailings still running.
  static int emExecucao();
  // Waits until no mailing runs; false when the limit passed first (program end, tests).
  static bool aguardarTodas(int limiteMs);
  // Today's date for the runs started from now on (the system date when empty).
  static void setRelogio(std::function<QDate()> hoje);
};
