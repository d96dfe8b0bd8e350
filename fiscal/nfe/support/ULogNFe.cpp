#include "ULogNFe.h"
#include "core/base/UPastaPrograma.h"
#include "core/base/UWin1252.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <sys/syscall.h>

namespace {

constexpr int kLarguraRemetente = 32;
constexpr int kTentativas = 16;
const QString kClasseLog = QStringLiteral("TLog");

quint32 idThreadAtual()
{
  return quint32(::syscall(SYS_gettid));
}

// The program's file name without its (last) extension, as the general log
// names its file: both write into one file.
QString nomeExecutavel()
{
  const QString arquivo = QCoreApplication::instance()
                            ? QCoreApplication::applicationFilePath()
                            : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  return FNomeSemExtensao(arquivo);
}

// Appends the bytes; a file that cannot be opened is tried again after a
// short random pause, and after the last attempt the line is given up.
void acrescentar(const QString& arquivo, const QByteArray& bytes)
{
  const QByteArray caminho = QFile::encodeName(arquivo);
  for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
    const int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
      qsizetype escrito = 0;
      while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + escrito, size_t(bytes.size() - escrito));
        if (n <= 0) break;
        escrito += n;
      }
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(1, 17)));
  }
}

std::unique_ptr<TLog>& instancia()
{
  // The code page's tables are made before the log, so that they outlive its
  // closing line at program end.
  static const bool tabelas = !win1252::codificar(QStringLiteral("*")).isEmpty();
  static std::unique_ptr<TLog> log;
  Q_UNUSED(tabelas);
  return log;
}

std::mutex& travaInstancia()
{
  static std::mutex m;
  return m;
}

} // namespace

TLog::TLog(const QString& nomeLog, const QString& chave, const QString& pasta, const QDate& data)
{
  QString dir = pasta.isEmpty() ? FPastaPrograma() + QStringLiteral("log/") : pasta;
  if (!dir.endsWith(u'/')) dir += u'/';
  const QString nome = nomeLog.isEmpty() ? nomeExecutavel() : nomeLog;
  const QDate dia = data.isValid() ? data : QDate::currentDate();
  FArquivo = QStringLiteral("%1Log%2%3.txt").arg(dir, nome, dia.toString(QStringLiteral("yyyyMMdd")));
  QDir().mkpath(dir);
  FGravando = chave == QLatin1String("S");
  if (FGravando) Info(kClasseLog, QStringLiteral("**** Log iniciado ****"));
}

TLog::~TLog()
{
  if (FGravando) Info(kClasseLog, QStringLiteral("**** Log finalizado ****"));
}

QString TLog::FTextoNivel(int nivel)
{
  switch (nivel) {
  case nvDebug: return QStringLiteral("DEBUG ");
  case nvInfo: return QStringLiteral("INFO  ");
  case nvAlerta: return QStringLiteral("ALERTA");
  case nvErro: return QStringLiteral("ERRO  ");
  default: return QStringLiteral("ERRO");
  }
}

QString TLog::FFormatarLinha(const QDateTime& momento, quint32 idThread, int nivel, const QString& remetente,
                             const QString& mensagem)
{
  const QString quem = remetente.isEmpty() ? QStringLiteral("*") : remetente.leftJustified(kLarguraRemetente, u' ');
  return QStringLiteral("%1 %2 %3 : [%4] %5")
    .arg(momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
         QStringLiteral("%1").arg(idThread, 8, 16, QLatin1Char('0')).toUpper(), FTextoNivel(nivel), quem, mensagem);
}

void TLog::PGravar(const QString& remetente, int nivel, const QString& mensagem)
{
  std::lock_guard<std::mutex> trava(FTrava);
  if (!FGravando) return;
  try {
    const QString linha =
      FFormatarLinha(QDateTime::currentDateTime(), idThreadAtual(), nivel, remetente, mensagem) + QStringLiteral("\r\n");
    acrescentar(FArquivo, win1252::codificar(linha));
  } catch (...) {
    // a trace line is never worth stopping the emission for
  }
}

QString FNomeSemExtensao(const QString& caminho)
{
  QString nome = QFileInfo(caminho).fileName();
  const qsizetype ponto = nome.lastIndexOf(u'.');
  if (ponto > 0) nome.truncate(ponto);
  return nome;
}

TLog* FInstanciaLog()
{
  std::lock_guard<std::mutex> t(travaInstancia());
  auto& log = instancia();
  if (!log) log = std::make_unique<TLog>(QString(), QStringLiteral("N"));
  return log.get();
}

void PIniciaLog(const QString& nomeLog, const QString& chave)
{
  std::lock_guard<std::mutex> t(travaInstancia());
  auto& log = instancia();
  if (!log) log = std::make_unique<TLog>(nomeLog, chave);
}

void PEncerraLog()
{
  std::lock_guard<std::mutex> t(travaInstancia());
  instancia().reset();
}
