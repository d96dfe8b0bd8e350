// The .xls (BIFF) reader program. libfreexl is not safe on hostile input
// (fuzzing found a stack overrun in its text conversion), so it runs here,
// alone: started with an empty environment and only its standard
// descriptors (the workbook as its input, the output a pipe), it limits its
// own memory and CPU time, gives up opening files and sockets
// (UIsolamentoLeitorXls.h) before it reads the workbook, checks the sheet's
// declared size on a metadata-only opening before the full opening allocates
// its cells, and writes each cell's raw value to its output
// (UProtocoloLeitorXls.h). The texts are made by the process that reads the
// pipe.
#include "reporting/planilhas/UIsolamentoLeitorXls.h"
#include "reporting/planilhas/UProtocoloLeitorXls.h"
#include <cstdlib>
#include <iconv.h>
#include <fcntl.h>
#include <freexl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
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

using namespace leitorxls;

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

bool lxNumero(const char* texto, unsigned long maximo, unsigned long& valor)
{
  char* fim = nullptr;
  errno = 0;
  valor = std::strtoul(texto, &fim, 10);
  return errno == 0 && fim != texto && *fim == '\0' && valor <= maximo;
}

int lxLe(const char* caminho, int fd, unsigned maxLinhas, unsigned maxColunas)
{
  const void* livro = nullptr;
  unsigned int linhas = 0;
  unsigned short colunas = 0;
  unsigned int folhas = 0;
  if (freexl_open_info(caminho, &livro) != FREEXL_OK) return kSaidaInvalido;
  if (freexl_get_info(livro, FREEXL_BIFF_SHEET_COUNT, &folhas) != FREEXL_OK || folhas == 0) return kSaidaSemFolhas;
  if (freexl_select_active_worksheet(livro, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(livro, &linhas, &colunas) != FREEXL_OK)
    return kSaidaInvalido;
  freexl_close(livro);
  if (linhas > maxLinhas + 1 || colunas > maxColunas) return kSaidaGrande;
  livro = nullptr;
  if (freexl_open(caminho, &livro) != FREEXL_OK) return kSaidaInvalido;
  unsigned int l2 = 0;
  unsigned short c2 = 0;
  if (freexl_select_active_worksheet(livro, 0) != FREEXL_OK || freexl_worksheet_dimensions(livro, &l2, &c2) != FREEXL_OK ||
      l2 != linhas || c2 != colunas)
    return kSaidaInvalido;
  for (unsigned int l = 0; l < linhas; ++l) {
    for (unsigned short c = 0; c < colunas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(livro, l, c, &v) != FREEXL_OK || v.type == FREEXL_CELL_NULL) continue;
      bool escrito = true;
      if (v.type == FREEXL_CELL_INT) {
        const std::int64_t i = v.value.int_value;
        escrito = FEscreveValor(fd, l, c, v.type, &i);
      } else if (v.type == FREEXL_CELL_DOUBLE) {
        escrito = FEscreveValor(fd, l, c, v.type, &v.value.double_value);
      } else if (v.value.text_value) {
        escrito = FEscreveTexto(fd, l, c, v.type, v.value.text_value);
      }
      if (!escrito) return kSaidaInvalido;
    }
  }
  return kSaidaOk;
}

// The library converts the workbook's texts through iconv, whose modules
// are files: each one it may ask for is loaded now, and kept, before the
// reader may open nothing.
void lxCarregaConversoes()
{
  static const char* const kCodificacoes[] = {
    "ASCII",  "CP437",  "CP720",  "CP737",  "CP775",  "CP850",  "CP852",  "CP855",  "CP857",    "CP858",
    "CP860",  "CP861",  "CP862",  "CP863",  "CP864",  "CP865",  "CP866",  "CP869",  "CP874",    "CP932",
    "CP936",  "CP949",  "CP950",  "UTF-16LE", "CP1250", "CP1251", "CP1252", "CP1253", "CP1254", "CP1255",
    "CP1256", "CP1257", "CP1258", "CP1361", "MACROMAN"};
  [[maybe_unused]] static iconv_t abertas[sizeof kCodificacoes / sizeof kCodificacoes[0]];
  std::size_t i = 0;
  for (const char* c : kCodificacoes) abertas[i++] = ::iconv_open("UTF-8", c);
}

} // namespace

int main(int argc, char** argv)
{
  unsigned long maxLinhas = 0;
  unsigned long maxColunas = 0;
  if (argc != 3 || !lxNumero(argv[1], 100000000, maxLinhas) || !lxNumero(argv[2], 65535, maxColunas)) return kSaidaUso;
  // The whole workbook is in memory in the library: half a gigabyte more
  // than the program maps at its start, and half a minute of CPU, are far
  // beyond any real payroll or list. (Not under the address sanitizer, whose
  // shadow memory is mapped up front.)
#ifndef ORV_LX_ASAN
  lxLimitaMemoria(rlim_t(512) * 1024 * 1024);
#else
  // Under the sanitizers (the fuzzing build) a fault of the library ends this
  // program as any other fault does: a refused workbook for the caller.
  __sanitizer_set_death_callback([] { _exit(kSaidaInvalido); });
#endif
  struct rlimit cpu = {30, 30};
  ::setrlimit(RLIMIT_CPU, &cpu);
  // No core file of a workbook, no file written, no privileges gained.
  struct rlimit nada = {0, 0};
  ::setrlimit(RLIMIT_CORE, &nada);
  ::setrlimit(RLIMIT_FSIZE, &nada);
  lxCarregaConversoes();
#ifndef ORV_LX_ASAN
  // The heap grows by brk alone: the isolated reader may map no memory.
  ::mallopt(M_MMAP_MAX, 0);
#endif
  if (!FIsolaLeitor()) _exit(kSaidaInvalido);
  // Straight out: the library's memory goes with the process.
  _exit(lxLe(kCaminhoEntrada, STDOUT_FILENO, unsigned(maxLinhas), unsigned(maxColunas)));
}
