/*
 * Offers the program's system services: the internet check, processes, message boxes and training
 * videos. Processes started here are held in a static list, and ending a program looks only at
 * that list, whereas counting looks at everything in /proc. The function that opens addresses is
 * static too and can be replaced.
 */
#include "core/sistema/USistema.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/mensagens/UMessageUtil.h"
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <vector>

namespace {

// Owns the QProcess objects. Destroying one kills its process if it is still running, so they must
// outlive the call that started them.
std::vector<std::unique_ptr<QProcess>>& processosIniciados()
{
  static std::vector<std::unique_ptr<QProcess>> lista;
  return lista;
}

// Empty until PDefineAbridorUrl fills it; while it is empty the desktop's own handler opens the
// address.
std::function<bool(const QUrl&)>& abridorUrl()
{
  static std::function<bool(const QUrl&)> f;
  return f;
}

// The executable of a running process: the target of /proc/<pid>/exe, or
// the first word of its command line when that cannot be read.
QString executavel(const QString& pid)
{
  const QString exe = QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).symLinkTarget();
  if (!exe.isEmpty()) return exe;
  QFile cmd(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
  if (!cmd.open(QIODevice::ReadOnly)) return {};
  // The arguments are separated by NUL bytes: "/usr/bin/app", NUL, "-x" gives "/usr/bin/app". A
  // process with no command line, such as a kernel thread, gives an empty text.
  return QString::fromLocal8Bit(cmd.readAll().split('\0').value(0));
}

} // namespace

bool FVerificaInternet(bool avisar)
{
  if (TFuncoesObjetos::FVerificaInternet(false)) return true;
  if (avisar)
    TMessageUtil::FAlerta(QStringLiteral("Não foi encontrada conexão com a internet!           \r"
                                         "Verifique as configurações de seus adaptadores de rede \r"
                                         "ou seu provedor de acesso à internet."));
  return false;
}

int FQtdProcessosExecutando(const QString& programa)
{
  int quantidade = 0;
  const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& pid : pids) {
    bool numero = false;
    // Processes are the entries of /proc with a numeric name; others, such as "sys", are skipped.
    pid.toLongLong(&numero);
    if (!numero) continue;
    const QString exe = executavel(pid);
    if (exe.isEmpty()) continue;
    // Either form matches: "app" and "/usr/bin/app" both count a process running /usr/bin/app. The
    // calling program counts itself too when it has that name.
    if (QFileInfo(exe).fileName().compare(programa, Qt::CaseInsensitive) == 0
        || exe.compare(programa, Qt::CaseInsensitive) == 0)
      ++quantidade;
  }
  return quantidade;
}

qint64 FIniciaProcesso(const QString& programa, const QStringList& argumentos, const QString& pasta)
{
  auto processo = std::make_unique<QProcess>();
  processo->setProgram(programa);
  processo->setArguments(argumentos);
  if (!pasta.isEmpty()) processo->setWorkingDirectory(pasta);
  processo->start();
  // Blocks until the process has started or failed to. On 0 nothing enters the list.
  if (!processo->waitForStarted()) return 0;
  const qint64 pid = processo->processId();
  auto& lista = processosIniciados();
  // Forget the ones that have ended.
  std::erase_if(lista, [](const auto& p) { return p->state() == QProcess::NotRunning; });
  lista.push_back(std::move(processo));
  return pid;
}

void PEncerraProcesso(const QString& programa)
{
  for (auto& p : processosIniciados()) {
    // Matches the file name alone and by exact case: a program started as "/opt/x/app" is ended by
    // "app", not by its path or by "APP".
    if (p->state() == QProcess::NotRunning || QFileInfo(p->program()).fileName() != programa) continue;
    p->kill();
    // The wait also updates the state that the clean-up below tests. A process still running after
    // five seconds is reported and stays in the list, so a later call can try again.
    if (!p->waitForFinished(5000)) TMessageUtil::FAlerta(QStringLiteral("Falha ao encerrar o processo !"));
  }
  std::erase_if(processosIniciados(), [](const auto& p) { return p->state() == QProcess::NotRunning; });
}

void PMostraMensagem(const QString& texto, int tipo)
{
  // Types 2 and 3 show the same kind of message; a type outside 0 to 3 shows nothing.
  switch (tipo) {
  case 0: TMessageUtil::FAlerta(texto); break;
  case 1: TMessageUtil::FErro(texto); break;
  case 2: case 3: TMessageUtil::FInformacao(texto); break;
  default: break;
  }
}

QString FUrlVideoTreinamento(TConexaoBanco* conexao, const QString& nomeTela)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select URL_VIDEO From VIDEOS_TREINAMENTO Where NOME_FORM = :PNOMEFORM"));
  q.ParamByName(QStringLiteral("PNOMEFORM")).setAsString(nomeTela);
  q.Open();
  // Only the first row counts; a screen without a row gives an empty address, which
  // FAbreVideoTreinamento answers with false.
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

bool FAbreVideoTreinamento(TConexaoBanco* conexao, const QString& nomeTela)
{
  const QUrl url(FUrlVideoTreinamento(conexao, nomeTela).trimmed(), QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
    return false;
  return abridorUrl() ? abridorUrl()(url) : QDesktopServices::openUrl(url);
}

void PDefineAbridorUrl(std::function<bool(const QUrl&)> abridor) { abridorUrl() = std::move(abridor); }
