// The binary workbook (BIFF, .xls) side of the reader, through libfreexl.
//
// The library is not safe on hostile input (fuzzing found a stack overrun in
// its text conversion), so it runs in a child process of its own with memory
// and time limits: the child opens the workbook, checks the sheet's declared
// size on a metadata-only opening before the full opening allocates its
// cells, and sends each cell's raw value through a pipe; a child that dies,
// overruns its limits or sends more than allowed makes the workbook refused.
// The texts are made here, in the reading process.
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_LX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_LX_ASAN 1
#endif
#endif

#ifdef ORV_LX_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

[[noreturn]] void lxFalha(const QString& texto) { throw ELeituraPlanilha(texto); }

const QString kLxInvalido = QStringLiteral("Não foi possível ler a planilha (arquivo .xls inválido ou não suportado).");

// Exit codes of the child.
constexpr int kLxSaidaOk = 0;
constexpr int kLxSaidaInvalido = 2;
constexpr int kLxSaidaSemFolhas = 3;
constexpr int kLxSaidaGrande = 4;

// ------------------------------------------------------------------ child side

bool lxEscreve(int fd, const void* dados, size_t n)
{
  const char* p = static_cast<const char*>(dados);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

// Runs in the child: only the library and plain writes.
[[noreturn]] void lxFilho(const char* caminho, int fd, unsigned maxLinhas, unsigned maxColunas)
{
  const void* livro = nullptr;
  unsigned int linhas = 0;
  unsigned short colunas = 0;
  unsigned int folhas = 0;
  if (freexl_open_info(caminho, &livro) != FREEXL_OK) _exit(kLxSaidaInvalido);
  if (freexl_get_info(livro, FREEXL_BIFF_SHEET_COUNT, &folhas) != FREEXL_OK || folhas == 0) _exit(kLxSaidaSemFolhas);
  if (freexl_select_active_worksheet(livro, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(livro, &linhas, &colunas) != FREEXL_OK)
    _exit(kLxSaidaInvalido);
  freexl_close(livro);
  if (linhas > maxLinhas + 1 || colunas > maxColunas) _exit(kLxSaidaGrande);
  livro = nullptr;
  if (freexl_open(caminho, &livro) != FREEXL_OK) _exit(kLxSaidaInvalido);
  unsigned int l2 = 0;
  unsigned short c2 = 0;
  if (freexl_select_active_worksheet(livro, 0) != FREEXL_OK || freexl_worksheet_dimensions(livro, &l2, &c2) != FREEXL_OK ||
      l2 != linhas || c2 != colunas)
    _exit(kLxSaidaInvalido);
  for (unsigned int l = 0; l < linhas; ++l) {
    for (unsigned short c = 0; c < colunas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(livro, l, c, &v) != FREEXL_OK || v.type == FREEXL_CELL_NULL) continue;
      unsigned char registro[16];
      std::memcpy(registro, &l, 4);
      std::memcpy(registro + 4, &c, 2);
      registro[6] = v.type;
      if (v.type == FREEXL_CELL_INT) {
        const qint64 i = v.value.int_value;
        std::memcpy(registro + 7, &i, 8);
        if (!lxEscreve(fd, registro, 15)) _exit(kLxSaidaInvalido);
      } else if (v.type == FREEXL_CELL_DOUBLE) {
        std::memcpy(registro + 7, &v.value.double_value, 8);
        if (!lxEscreve(fd, registro, 15)) _exit(kLxSaidaInvalido);
      } else if (v.value.text_value) {
        const quint64 n = std::strlen(v.value.text_value);
        std::memcpy(registro + 7, &n, 8);
        if (!lxEscreve(fd, registro, 15) || !lxEscreve(fd, v.value.text_value, size_t(n))) _exit(kLxSaidaInvalido);
      }
    }
  }
  _exit(kLxSaidaOk);
}

void lxLimitaMemoria(rlim_t extra)
{
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char texto[64] = {};
  const ssize_t n = ::read(fd, texto, sizeof texto - 1);
  ::close(fd);
  if (n <= 0) return;
  const unsigned long long paginas = std::strtoull(texto, nullptr, 10);
  const rlim_t atual = rlim_t(paginas) * rlim_t(::sysconf(_SC_PAGESIZE));
  struct rlimit limite = {atual + extra, atual + extra};
  ::setrlimit(RLIMIT_AS, &limite);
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

// Everything the child sends, up to the cap and within the time allowed.
enum class TLxLeitura { Completa, Grande, Demorada };
TLxLeitura lxLeTudo(int fd, QByteArray& dados, qint64 maximo, int segundos)
{
  char bloco[65536];
  QElapsedTimer relogio;
  relogio.start();
  for (;;) {
    const qint64 resta = qint64(segundos) * 1000 - relogio.elapsed();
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

TPlanilhaLida TLeitorPlanilha::FLeXls(const QString& caminho, int colunasGuardadas, const TLimitesPlanilha& lim)
{
  if (!QFileInfo::exists(caminho)) lxFalha(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
  if (QFileInfo(caminho).size() > lim.maxBytesArquivo)
    lxFalha(QStringLiteral("O arquivo excede o tamanho permitido para uma planilha."));
  const QByteArray nome = QFile::encodeName(caminho);
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) lxFalha(QStringLiteral("Não foi possível preparar a leitura da planilha."));
  const pid_t filho = ::fork();
  if (filho < 0) {
    ::close(tubo[0]);
    ::close(tubo[1]);
    lxFalha(QStringLiteral("Não foi possível preparar a leitura da planilha."));
  }
  if (filho == 0) {
    ::close(tubo[0]);
    // The whole workbook is in memory in the library: half a gigabyte more
    // than the process already maps, and half a minute, are far beyond any
    // real payroll or list. (Not under the address sanitizer, whose shadow
    // memory is mapped up front.)
#ifndef ORV_LX_ASAN
    lxLimitaMemoria(rlim_t(512) * 1024 * 1024);
#else
    // Under the sanitizers (the fuzzing build) a fault of the library in the
    // child ends the child as any other fault does, not the process that waits.
    __sanitizer_set_death_callback([] { _exit(kLxSaidaInvalido); });
#endif
    struct rlimit cpu = {30, 30};
    ::setrlimit(RLIMIT_CPU, &cpu);
    lxFilho(nome.constData(), tubo[1], unsigned(lim.maxLinhas), unsigned(std::min(lim.maxColunas, 65535)));
  }
  ::close(tubo[1]);
  QByteArray dados;
  // Each cell costs at most 15 bytes plus its text: the cap follows the limits.
  // The child is killed when it sends too much or takes too long (it may
  // also hang: nothing in it is waited for but the library).
  const TLxLeitura leitura =
    lxLeTudo(tubo[0], dados, std::min<qint64>(qint64(lim.maxLinhas) * 256 * 64, 512LL * 1024 * 1024), 60);
  ::close(tubo[0]);
  if (leitura != TLxLeitura::Completa) ::kill(filho, SIGKILL);
  int estado = 0;
  while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
  }
  if (leitura == TLxLeitura::Grande) lxFalha(QStringLiteral("A planilha excede o tamanho permitido."));
  if (leitura == TLxLeitura::Demorada) lxFalha(QStringLiteral("A leitura da planilha excedeu o tempo permitido."));
  if (!WIFEXITED(estado)) lxFalha(kLxInvalido);
  switch (WEXITSTATUS(estado)) {
  case kLxSaidaOk: break;
  case kLxSaidaSemFolhas: lxFalha(QStringLiteral("A pasta de trabalho não possui planilhas."));
  case kLxSaidaGrande: lxFalha(QStringLiteral("A planilha excede o tamanho permitido."));
  default: lxFalha(kLxInvalido);
  }

  TPlanilhaLida r;
  r.defineColunasGuardadas(std::clamp(colunasGuardadas, 0, lim.maxColunas));
  qsizetype p = 0;
  while (p < dados.size()) {
    if (dados.size() - p < 15) lxFalha(kLxInvalido);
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
      p += 15;
    } else if (tipo == FREEXL_CELL_DOUBLE) {
      double d = 0;
      std::memcpy(&d, dados.constData() + p + 7, 8);
      texto = FTextoNumero(d);
      p += 15;
    } else {
      quint64 n = 0;
      std::memcpy(&n, dados.constData() + p + 7, 8);
      p += 15;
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
