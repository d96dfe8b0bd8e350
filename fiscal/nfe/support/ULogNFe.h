#pragma once
// The trace of NF-e emission: a daily text file (Windows-1252, CR LF lines)
// in the program folder's "log" subfolder into which the generation, signing
// and transmission steps write one line per event. One instance per process;
// the first of FInstanciaLog and PIniciaLog fixes its file and its switch.
#include <QDate>
#include <QString>
#include <functional>
#include <mutex>

class TLog {
public:
  // Levels of a line; only Info and Erro have writers.
  enum TNivel { nvDebug = 0, nvInfo = 1, nvAlerta = 2, nvErro = 3 };

  // `nomeLog` empty: the executable's name (the general log's file).
  // Writing is on only for the switch text exactly "S". `pasta` empty: the
  // program folder's "log/". `data` invalid: today.
  TLog(const QString& nomeLog, const QString& chave, const QString& pasta = {}, const QDate& data = {});
  ~TLog();
  TLog(const TLog&) = delete;
  TLog& operator=(const TLog&) = delete;

  // Sender: the class name of the object writing, or empty for "*".
  void Info(const QString& remetente, const QString& mensagem) { PGravar(remetente, nvInfo, mensagem); }
  void Erro(const QString& remetente, const QString& mensagem) { PGravar(remetente, nvErro, mensagem); }
  void PGravar(const QString& remetente, int nivel, const QString& mensagem);

  const QString& arquivo() const { return FArquivo; }
  bool gravando() const { return FGravando; }

  // The line as written (without CR LF), for a moment and a thread id.
  static QString FFormatarLinha(const QDateTime& momento, quint32 idThread, int nivel, const QString& remetente,
                                const QString& mensagem);
  static QString FTextoNivel(int nivel);

private:
  QString FArquivo;
  std::mutex FTrava;
  bool FGravando = false;
};

// The process-wide log; created without name and switched off when none exists.
TLog* FInstanciaLog();
// Creates the process-wide log with that name and switch when none exists.
void PIniciaLog(const QString& nomeLog, const QString& chave);
// The file name of a path without its last extension ("a.b.exe" gives
// "a.b"): the log name of a log created without one.
QString FNomeSemExtensao(const QString& caminho);
// Frees the process-wide log (the next access creates a new one); for the
// end of the program and for tests.
void PEncerraLog();
