// The binary workbook (BIFF, .xls) side of the reader, through libfreexl.
//
// The library is not safe on hostile input (fuzzing found a stack overrun in
// its text conversion), so it runs in a program of its own, leitor_xls,
// installed beside the executable: started without environment, with no
// descriptor of this process but the workbook (opened here, as its standard
// input) and the pipe it writes to, in a process group of its own, it limits
// its memory and CPU time, gives up opening files and sockets, reads the
// workbook and sends each cell's raw value through the pipe. A reader that
// opens anything else is killed. A reader that dies, is killed,
// overruns its limits, takes longer than allowed or sends more than allowed
// makes the workbook refused, its whole group killed. The texts are made
// here, in the reading process.
#include "reporting/planilhas/ULeitorPlanilha.h"
#include "reporting/planilhas/UProtocoloLeitorXls.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace leitorxls;

[[noreturn]] void lxFalha(const QString& texto) { throw ELeituraPlanilha(texto); }

const QString kLxInvalido = QStringLiteral("Não foi possível ler a planilha (arquivo .xls inválido ou não suportado).");
const QString kLxPreparo = QStringLiteral("Não foi possível preparar a leitura da planilha.");

// ------------------------------------------------------------------ the reader program

QString& lxProgramaDefinido()
{
  static QString caminho;
  return caminho;
}

// leitor_xls beside the running executable (without an application object,
// as in the fuzzing targets, the executable's own folder).
QString lxPrograma()
{
  if (!lxProgramaDefinido().isEmpty()) return lxProgramaDefinido();
  const QString pasta = QCoreApplication::instance()
                          ? QCoreApplication::applicationDirPath()
                          : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
  return QDir(pasta).filePath(QString::fromLatin1(kNomePrograma));
}

// Starts the reader with `entrada` (the workbook) as its standard input,
// `escrita` as its standard output, /dev/null as its error, every other descriptor closed, no environment, default
// signal handling and a process group of its own. The pid, or -1 with errno.
pid_t lxInicia(const QByteArray& programa, const QList<QByteArray>& argumentos, int entrada, int escrita)
{
  posix_spawn_file_actions_t acoes;
  posix_spawnattr_t atributos;
  if (posix_spawn_file_actions_init(&acoes) != 0) return -1;
  if (posix_spawnattr_init(&atributos) != 0) {
    posix_spawn_file_actions_destroy(&acoes);
    return -1;
  }
  sigset_t nenhum;
  sigset_t todos;
  sigemptyset(&nenhum);
  sigfillset(&todos);
  sigdelset(&todos, SIGKILL);
  sigdelset(&todos, SIGSTOP);
  int erro = posix_spawn_file_actions_adddup2(&acoes, escrita, STDOUT_FILENO);
  if (erro == 0) erro = posix_spawn_file_actions_adddup2(&acoes, entrada, STDIN_FILENO);
  if (erro == 0) erro = posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (erro == 0) erro = posix_spawn_file_actions_addclosefrom_np(&acoes, STDERR_FILENO + 1);
  if (erro == 0)
    erro = posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  if (erro == 0) erro = posix_spawnattr_setsigmask(&atributos, &nenhum);
  if (erro == 0) erro = posix_spawnattr_setsigdefault(&atributos, &todos);
  if (erro == 0) erro = posix_spawnattr_setpgroup(&atributos, 0);
  pid_t filho = -1;
  if (erro == 0) {
    QList<QByteArray> copia = argumentos;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programa.constData()));
    for (QByteArray& a : copia) argv.push_back(a.data());
    argv.push_back(nullptr);
    char* ambiente[] = {nullptr};
    erro = posix_spawn(&filho, programa.constData(), &acoes, &atributos, argv.data(), ambiente);
  }
  posix_spawnattr_destroy(&atributos);
  posix_spawn_file_actions_destroy(&acoes);
  if (erro != 0) {
    errno = erro;
    return -1;
  }
  return filho;
}

// Waits for the reader's end until `prazo` (ms of `relogio`); false when it
// did not end in time.
bool lxAguarda(pid_t filho, int& estado, const QElapsedTimer& relogio, qint64 prazo)
{
  for (;;) {
    const pid_t r = ::waitpid(filho, &estado, WNOHANG);
    if (r == filho) return true;
    if (r < 0 && errno != EINTR) {
      estado = SIGKILL; // lost: taken as a reader that did not end well
      return true;
    }
    if (relogio.elapsed() >= prazo) return false;
    ::poll(nullptr, 0, 5);
  }
}

// ------------------------------------------------------------------ reading side

QString lxTextoData(const QString& t, int tipo)
{
  if (tipo == FREEXL_CELL_TIME) return t;
  if (tipo == FREEXL_CELL_DATE) {
    const QDate d = QDate::fromString(t, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
  }
  const QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!d.isValid()) return t;
  if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("dd/MM/yyyy"));
  return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Everything the reader sends, up to the cap and until `prazo` (ms of `relogio`).
enum class TLxLeitura { Completa, Grande, Demorada };
TLxLeitura lxLeTudo(int fd, QByteArray& dados, qint64 maximo, const QElapsedTimer& relogio, qint64 prazo)
{
  char bloco[65536];
  for (;;) {
    const qint64 resta = prazo - relogio.elapsed();
    if (resta <= 0) return TLxLeitura::Demorada;
    struct pollfd p = {fd, POLLIN, 0};
    const int r = ::poll(&p, 1, int(std::min<qint64>(resta, 1000)));
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) continue;
    const ssize_t n = ::read(fd, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return TLxLeitura::Completa;
    if (dados.size() + n > maximo) return TLxLeitura::Grande;
    dados.append(bloco, int(n));
  }
}

} // namespace

void TLeitorPlanilha::PDefineLeitorXls(const QString& caminho) { lxProgramaDefinido() = caminho; }

TPlanilhaLida TLeitorPlanilha::FLeXls(const QString& caminho, int colunasGuardadas, const TLimitesPlanilha& lim)
{
  const QString programa = lxPrograma();
  const QFileInfo infoPrograma(programa);
  if (!infoPrograma.isFile() || !infoPrograma.isExecutable())
    lxFalha(QStringLiteral("Não foi possível ler a planilha: o leitor de arquivos .xls (\"%1\") não foi encontrado "
                           "na pasta do programa. Reinstale o programa.")
              .arg(QDir::toNativeSeparators(programa)));
  // The reader gets the workbook open: a regular file, read as it is now.
  struct TLxArquivo {
    int fd;
    ~TLxArquivo()
    {
      if (fd >= 0) ::close(fd);
    }
  } livro{::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  struct stat info = {};
  if (livro.fd < 0 || ::fstat(livro.fd, &info) != 0 || !S_ISREG(info.st_mode))
    lxFalha(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
  if (info.st_size > lim.maxBytesArquivo) lxFalha(QStringLiteral("O arquivo excede o tamanho permitido para uma planilha."));
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) lxFalha(kLxPreparo);
  QElapsedTimer relogio;
  relogio.start();
  const pid_t filho =
    lxInicia(QFile::encodeName(programa),
             {QByteArray::number(lim.maxLinhas), QByteArray::number(std::clamp(lim.maxColunas, 0, 65535))}, livro.fd,
             tubo[1]);
  ::close(tubo[1]);
  ::close(livro.fd);
  livro.fd = -1;
  if (filho < 0) {
    ::close(tubo[0]);
    lxFalha(kLxPreparo);
  }
  // Each cell costs at most 15 bytes plus its text: the cap follows the limits.
  // The reader is killed when it sends too much or takes too long, also
  // after it closed its output (it may hang anywhere in the library).
  const qint64 prazo = qint64(std::max(lim.segundosLeituraXls, 1)) * 1000;
  QByteArray dados;
  TLxLeitura leitura =
    lxLeTudo(tubo[0], dados, std::min<qint64>(qint64(lim.maxLinhas) * 256 * 64, 512LL * 1024 * 1024), relogio, prazo);
  ::close(tubo[0]);
  int estado = 0;
  if (leitura == TLxLeitura::Completa && !lxAguarda(filho, estado, relogio, prazo)) leitura = TLxLeitura::Demorada;
  if (leitura != TLxLeitura::Completa) {
    ::kill(-filho, SIGKILL);
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
  }
  if (leitura == TLxLeitura::Grande) lxFalha(QStringLiteral("A planilha excede o tamanho permitido."));
  if (leitura == TLxLeitura::Demorada) lxFalha(QStringLiteral("A leitura da planilha excedeu o tempo permitido."));
  if (!WIFEXITED(estado)) lxFalha(kLxInvalido);
  switch (WEXITSTATUS(estado)) {
  case kSaidaOk: break;
  case kSaidaSemFolhas: lxFalha(QStringLiteral("A pasta de trabalho não possui planilhas."));
  case kSaidaGrande: lxFalha(QStringLiteral("A planilha excede o tamanho permitido."));
  default: lxFalha(kLxInvalido);
  }

  TPlanilhaLida r;
  r.defineColunasGuardadas(std::clamp(colunasGuardadas, 0, lim.maxColunas));
  qsizetype p = 0;
  while (p < dados.size()) {
    if (dados.size() - p < qsizetype(kTamanhoRegistro)) lxFalha(kLxInvalido);
    quint32 l = 0;
    quint16 c = 0;
    std::memcpy(&l, dados.constData() + p, 4);
    std::memcpy(&c, dados.constData() + p + 4, 2);
    const int tipo = static_cast<unsigned char>(dados[p + 6]);
    QString texto;
    if (tipo == FREEXL_CELL_INT) {
      qint64 i = 0;
      std::memcpy(&i, dados.constData() + p + 7, 8);
      texto = QString::number(i);
      p += qsizetype(kTamanhoRegistro);
    } else if (tipo == FREEXL_CELL_DOUBLE) {
      double d = 0;
      std::memcpy(&d, dados.constData() + p + 7, 8);
      texto = FTextoNumero(d);
      p += qsizetype(kTamanhoRegistro);
    } else {
      quint64 n = 0;
      std::memcpy(&n, dados.constData() + p + 7, 8);
      p += qsizetype(kTamanhoRegistro);
      if (n > quint64(dados.size() - p)) lxFalha(kLxInvalido);
      const QString bruto = QString::fromUtf8(dados.constData() + p, qsizetype(n));
      p += qsizetype(n);
      if (bruto.size() > lim.maxCaracteresCelula)
        lxFalha(QStringLiteral("Uma célula da planilha excede o tamanho permitido."));
      texto = tipo == FREEXL_CELL_TEXT || tipo == FREEXL_CELL_SST_TEXT ? bruto : lxTextoData(bruto, tipo);
    }
    if (texto.isEmpty()) continue;
    if (qint64(l) + 1 > lim.maxLinhas) lxFalha(QStringLiteral("A planilha possui mais de %1 linhas.").arg(lim.maxLinhas));
    if (int(c) + 1 > lim.maxColunas) lxFalha(QStringLiteral("A planilha possui mais de %1 colunas.").arg(lim.maxColunas));
    r.guarda(int(l) + 1, int(c) + 1, texto);
  }
  return r;
}
