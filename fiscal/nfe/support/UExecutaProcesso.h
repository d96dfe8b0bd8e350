#pragma once
// Runs one program of the NF-e tools as a child process and collects what it
// writes. The program and its arguments travel as a vector straight to the
// system's process creation: no shell ever reads them, so no value handed in
// can become another command. Standard output and standard error are read
// at the same time (a child that fills one pipe while the other is still open
// never blocks us), and the time limit counts from the start: when it passes,
// the child and every process of its group are killed and the answer is false,
// with what was collected so far.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TExecucaoProcesso {
  // The program (absolute path or a name looked up in PATH) followed by its arguments.
  QStringList argumentos;
  qint64 limiteMs = 3600000;
  // Desktop placement of the tools' window: off-screen and the "show" setting
  // (PARANFE.EXIBIRSENHACERTIFICADO). The tools here have no window, so these
  // are only traced.
  bool foraDaTela = false;
  QString exibir;
  // Written to the child's standard input, which is then closed; when empty
  // the child reads from the null device.
  QByteArray entrada;
};

struct TResultadoProcesso {
  QByteArray saida, erro;
  bool terminouNoPrazo = false; // started and ended within the limit
  bool excedeuPrazo = false;    // killed at the limit
  int codigoSaida = -1;         // the exit code of a normal end, else -1
};

// True when the process was started and ended within the limit.
bool FExecutaProcesso(const TExecucaoProcesso& execucao, TResultadoProcesso& resultado);

// The shorter form of the NF-e callers: output and error texts, limit, off-screen flag, show setting, input.
bool FExecutaProcesso(const QStringList& argumentos, QByteArray& saida, QByteArray& erro, qint64 limiteMs,
                      bool foraDaTela, const QString& exibir, const QByteArray& entrada = {});
