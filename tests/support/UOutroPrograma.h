#pragma once
// Another program on the same database: this test binary started again, as
// a process of its own, running one disabled test ("DISABLED_Suite.Caso")
// that plays the second workstation. It gets the database (path, user and
// password) of the running test and answers through a file.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TConexaoBanco;

namespace teste {

class TOutroPrograma {
public:
  TOutroPrograma(const QString& testeDoOutro, const QString& caminhoBanco, const QString& senhaBanco);
  ~TOutroPrograma();
  qint64 pid() const { return m_processo.processId(); }
  // Waits for the other program to end and returns what it answered (its
  // output and errors when it answered nothing).
  QString resultado(int limiteMs = 120000);
  int codigoSaida() const { return m_processo.exitCode(); }

private:
  QTemporaryDir m_pasta;
  QProcess m_processo;
};

// Inside the other program: the database it was given, and its answer.
bool ehOutroPrograma();
QString bancoDoOutroPrograma();
QString senhaDoOutroPrograma();
void responderAoPrimeiro(const QString& resposta);
// Inside the other program: opens the database it was given the way a
// program does (its configuration from the environment), runs the work on
// that connection and answers what the work returned, or the user's text of
// its failure (opening the database included).
void responderComOTrabalho(const std::function<QString(TConexaoBanco*)>& trabalho);

} // namespace teste
