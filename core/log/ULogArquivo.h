#pragma once
// The daily technical log: one text file per day in the folder "log" of the
// program folder. Callers never wait for the disk: each line is written by a
// short-lived thread of its own, and whole lines never interleave.
#include <QDateTime>
#include <QString>
#include <functional>
#include <typeinfo>

enum class TNivelLog { Info, Alerta, Erro, Debug };

// Class name of an object as the log shows it ("TConexao").
QString FNomeClasse(const std::type_info& tipo);
template <typename T> QString FNomeClasse(const T* objeto)
{
  return objeto ? FNomeClasse(typeid(*objeto)) : QString();
}

class TLogArquivo {
public:
  // Empty base name: the executable's name. Creates the folder and writes the
  // opening line.
  explicit TLogArquivo(const QString& nomeBase = {}, const QString& pasta = {});
  // Writes the closing line and waits for every pending line.
  ~TLogArquivo();
  TLogArquivo(const TLogArquivo&) = delete;
  TLogArquivo& operator=(const TLogArquivo&) = delete;

  // Sender: the class name of the object that writes; empty shows "*".
  void info(const QString& remetente, const QString& mensagem) { PGrava(remetente, TNivelLog::Info, mensagem); }
  void alerta(const QString& remetente, const QString& mensagem) { PGrava(remetente, TNivelLog::Alerta, mensagem); }
  void erro(const QString& remetente, const QString& mensagem) { PGrava(remetente, TNivelLog::Erro, mensagem); }
  void debug(const QString& remetente, const QString& mensagem) { PGrava(remetente, TNivelLog::Debug, mensagem); }
  template <typename T> void info(const T* o, const QString& m) { info(FNomeClasse(o), m); }
  template <typename T> void alerta(const T* o, const QString& m) { alerta(FNomeClasse(o), m); }
  template <typename T> void erro(const T* o, const QString& m) { erro(FNomeClasse(o), m); }
  template <typename T> void debug(const T* o, const QString& m) { debug(FNomeClasse(o), m); }

  void PGrava(const QString& remetente, TNivelLog nivel, const QString& mensagem);
  // Current file name, rebuilt when the day has changed (any thread may ask).
  QString FNomeArquivo();
  const QString& pastaLog() const { return m_pasta; }

  // Archives, on a thread of its own, every "*.txt*" file of the folder over
  // 10 MiB into "<name>-<yyyy-mm-dd>.zip" beside it (a later archive of the
  // same day is "<name>-<yyyy-mm-dd>-2.zip", "-3"...: none is overwritten),
  // deleting the file once it is in the archive. Lines written meanwhile go
  // to a new file of the same name.
  void validarTamanhoLogs();

  // Waits until every line and archiving run started so far has finished.
  void aguardar();

  // The clock used for file names and line times (tests move it).
  void setRelogio(std::function<QDateTime()> relogio);

  static QString textoNivel(TNivelLog nivel);
  // One line as written, without the line break.
  static QString formatarLinha(const QDateTime& momento, quint32 idThread, TNivelLog nivel, const QString& remetente,
                               const QString& mensagem);

private:
  struct Estado;
  Estado* m_estado;
  QString m_pasta;
  QString m_nomeBase;
  QDate m_dataAtual;
  QString m_arquivo;
};

// The program-wide log, created on first use.
TLogArquivo* FLogArquivo();
