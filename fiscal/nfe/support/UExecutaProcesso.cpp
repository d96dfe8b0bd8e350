#include "UExecutaProcesso.h"

#include "ULogNFe.h"

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace execprocesso {

constexpr size_t kBloco = 4096;

struct TDescritor {
  int fd = -1;
  TDescritor() = default;
  explicit TDescritor(int f) : fd(f) {}
  ~TDescritor() { fecha(); }
  TDescritor(const TDescritor&) = delete;
  TDescritor& operator=(const TDescritor&) = delete;
  void fecha()
  {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

bool criaPipe(TDescritor& leitura, TDescritor& escrita)
{
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  leitura.fd = fds[0];
  escrita.fd = fds[1];
  return true;
}

void naoBloqueia(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Reads what is there; false at the end of the stream (or an error).
bool drena(int fd, QByteArray& destino)
{
  char bloco[kBloco];
  for (;;) {
    const ssize_t n = ::read(fd, bloco, sizeof bloco);
    if (n > 0) {
      destino.append(bloco, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
}

// Writes what the pipe takes; false when the input is done or cannot be written any more.
bool alimenta(int fd, const QByteArray& entrada, qsizetype& enviados)
{
  // A child that closed its input must not end this program with SIGPIPE.
  sigset_t pipe, anterior;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &anterior);
  bool continua = true;
  while (enviados < entrada.size()) {
    const size_t parte = std::min<size_t>(kBloco, size_t(entrada.size() - enviados));
    const ssize_t n = ::write(fd, entrada.constData() + enviados, parte);
    if (n > 0) {
      enviados += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    continua = false; // EPIPE: the child will not read the rest
    break;
  }
  if (enviados >= entrada.size()) continua = false;
  timespec zero{0, 0};
  while (sigtimedwait(&pipe, nullptr, &zero) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
  return continua;
}

int abrePidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
  return int(::syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}

bool colhe(pid_t pid, int& codigo)
{
  int estado = 0;
  pid_t r;
  do r = ::waitpid(pid, &estado, WNOHANG);
  while (r < 0 && errno == EINTR);
  if (r != pid) return false;
  codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return true;
}

} // namespace execprocesso

bool FExecutaProcesso(const TExecucaoProcesso& execucao, TResultadoProcesso& resultado)
{
  using namespace execprocesso;
  resultado = TResultadoProcesso{};
  if (execucao.argumentos.isEmpty() || execucao.argumentos.first().isEmpty()) return false;
  FInstanciaLog()->Info(QStringLiteral("FExecutaProcesso"),
                        QStringLiteral("Programa: %1 Exibir: %2 ForaDaTela: %3")
                          .arg(execucao.argumentos.first(), execucao.exibir,
                               execucao.foraDaTela ? QStringLiteral("S") : QStringLiteral("N")));

  TDescritor entradaLe, entradaEscreve, saidaLe, saidaEscreve, erroLe, erroEscreve;
  const bool comEntrada = !execucao.entrada.isEmpty();
  if (comEntrada ? !criaPipe(entradaLe, entradaEscreve) : (entradaLe.fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) < 0)
    return false;
  if (!criaPipe(saidaLe, saidaEscreve) || !criaPipe(erroLe, erroEscreve)) return false;

  std::vector<QByteArray> textos;
  for (const QString& a : execucao.argumentos) textos.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (auto& t : textos) argv.push_back(t.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, entradaLe.fd, 0);
  posix_spawn_file_actions_adddup2(&acoes, saidaEscreve.fd, 1);
  posix_spawn_file_actions_adddup2(&acoes, erroEscreve.fd, 2);
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  // A process group of its own, so the limit ends whatever the child started too.
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&atributos, 0);
  sigset_t vazio, padrao;
  sigemptyset(&vazio);
  posix_spawnattr_setsigmask(&atributos, &vazio);
  sigemptyset(&padrao);
  sigaddset(&padrao, SIGPIPE);
  posix_spawnattr_setsigdefault(&atributos, &padrao);

  QElapsedTimer relogio;
  relogio.start();
  pid_t pid = 0;
  const QString& programa = execucao.argumentos.first();
  const int erroCriacao = programa.contains(QLatin1Char('/'))
                            ? posix_spawn(&pid, argv[0], &acoes, &atributos, argv.data(), environ)
                            : posix_spawnp(&pid, argv[0], &acoes, &atributos, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  posix_spawnattr_destroy(&atributos);
  // The child's ends belong to the child now.
  entradaLe.fecha();
  saidaEscreve.fecha();
  erroEscreve.fecha();
  if (erroCriacao != 0) return false;

  naoBloqueia(saidaLe.fd);
  naoBloqueia(erroLe.fd);
  qsizetype enviados = 0;
  if (comEntrada) {
    naoBloqueia(entradaEscreve.fd);
    if (!alimenta(entradaEscreve.fd, execucao.entrada, enviados)) entradaEscreve.fecha();
  }
  TDescritor pidfd(abrePidfd(pid));
  bool terminou = false;
  int codigo = -1;

  for (;;) {
    if (!terminou) terminou = colhe(pid, codigo);
    if (terminou && saidaLe.fd < 0 && erroLe.fd < 0) break;
    const qint64 resta = execucao.limiteMs - relogio.elapsed();
    if (resta <= 0) break;
    pollfd fds[4];
    int n = 0;
    if (saidaLe.fd >= 0) fds[n++] = {saidaLe.fd, POLLIN, 0};
    if (erroLe.fd >= 0) fds[n++] = {erroLe.fd, POLLIN, 0};
    if (entradaEscreve.fd >= 0) fds[n++] = {entradaEscreve.fd, POLLOUT, 0};
    if (!terminou && pidfd.fd >= 0) fds[n++] = {pidfd.fd, POLLIN, 0};
    // Without a process descriptor the end of the child is looked at every few milliseconds.
    const int espera = (!terminou && pidfd.fd < 0) ? int(std::min<qint64>(resta, 10)) : int(std::min<qint64>(resta, 60000));
    const int r = ::poll(fds, nfds_t(n), espera);
    if (r < 0 && errno != EINTR) break;
    for (int i = 0; i < n && r > 0; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == saidaLe.fd) {
        if (!drena(saidaLe.fd, resultado.saida)) saidaLe.fecha();
      } else if (fds[i].fd == erroLe.fd) {
        if (!drena(erroLe.fd, resultado.erro)) erroLe.fecha();
      } else if (fds[i].fd == entradaEscreve.fd) {
        if ((fds[i].revents & (POLLERR | POLLHUP)) || !alimenta(entradaEscreve.fd, execucao.entrada, enviados))
          entradaEscreve.fecha();
      }
    }
  }

  if (!terminou || saidaLe.fd >= 0 || erroLe.fd >= 0) {
    // The limit passed: the child, or something it started holding its pipes, is ended.
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    if (!terminou) {
      int estado = 0;
      while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
      }
    }
    if (saidaLe.fd >= 0) drena(saidaLe.fd, resultado.saida);
    if (erroLe.fd >= 0) drena(erroLe.fd, resultado.erro);
    resultado.excedeuPrazo = true;
    return false;
  }
  resultado.codigoSaida = codigo;
  resultado.terminouNoPrazo = true;
  return true;
}

bool FExecutaProcesso(const QStringList& argumentos, QByteArray& saida, QByteArray& erro, qint64 limiteMs,
                      bool foraDaTela, const QString& exibir, const QByteArray& entrada)
{
  TExecucaoProcesso e;
  e.argumentos = argumentos;
  e.limiteMs = limiteMs;
  e.foraDaTela = foraDaTela;
  e.exibir = exibir;
  e.entrada = entrada;
  TResultadoProcesso r;
  const bool ok = FExecutaProcesso(e, r);
  saida = r.saida;
  erro = r.erro;
  return ok;
}
