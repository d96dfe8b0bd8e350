// A stand-in for the .xls reader program in the tests of its caller. What it
// does is told by the name it is started under (a link to it), since it gets
// no environment:
//   relata         sends, as text cells of column A, each descriptor it holds
//                  ("fd: target") and how many environment entries it got;
//   morre          sends one cell and half a record, then is killed;
//   cala           keeps its output open and never writes nor ends;
//   fecha_e_trava  closes its output and never ends (a child of its own too);
//   jorra          writes without end;
//   abre           gives up files and sockets as the reader does, then opens
//                  a file of the system: one cell when it could;
//   conecta        the same with a socket;
//   le             the same, then reads its workbook as the reader does: its
//                  first bytes as one cell;
//   trunca, renomeia, permissoes
//                  the same, then truncates, renames or opens to everyone its
//                  workbook by its name: one cell when it was let;
//   protege        the same, then makes the page of the workbook's name
//                  writable: one cell when it could;
//   escreve_nome   the same, then writes over the workbook's name.
#include "reporting/planilhas/UIsolamentoLeitorXls.h"
#include "reporting/planilhas/UProtocoloLeitorXls.h"
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <freexl.h>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {

using namespace leitorxls;

void relata()
{
  std::uint32_t linha = 0;
  DIR* pasta = ::opendir("/proc/self/fd");
  if (!pasta) _exit(kSaidaInvalido);
  while (const dirent* e = ::readdir(pasta)) {
    if (e->d_name[0] == '.' || std::atoi(e->d_name) == ::dirfd(pasta)) continue;
    char alvo[512] = {};
    const ssize_t n = ::readlink((std::string("/proc/self/fd/") + e->d_name).c_str(), alvo, sizeof alvo - 1);
    const std::string texto = std::string(e->d_name) + ": " + (n > 0 ? std::string(alvo, size_t(n)) : std::string("?"));
    FEscreveTexto(STDOUT_FILENO, linha++, 0, FREEXL_CELL_TEXT, texto.c_str());
  }
  ::closedir(pasta);
  int entradas = 0;
  for (char** a = environ; a && *a; ++a) ++entradas;
  FEscreveTexto(STDOUT_FILENO, linha, 0, FREEXL_CELL_TEXT, ("ambiente: " + std::to_string(entradas)).c_str());
  _exit(kSaidaOk);
}

} // namespace

int main(int, char** argv)
{
  const char* barra = std::strrchr(argv[0], '/');
  const std::string nome = barra ? barra + 1 : argv[0];
  if (nome == "relata") relata();
  if (nome == "morre") {
    FEscreveTexto(STDOUT_FILENO, 0, 0, FREEXL_CELL_TEXT, "primeira");
    FEscreveTudo(STDOUT_FILENO, "\0\0\0\0\0\0\x65", 7);
    ::raise(SIGKILL);
  }
  if (nome == "cala")
    for (;;) ::pause();
  if (nome == "fecha_e_trava") {
    ::close(STDOUT_FILENO);
    ::fork();
    for (;;) ::pause();
  }
  if (nome == "abre" || nome == "conecta" || nome == "le") {
    if (!FIsolaLeitor()) _exit(kSaidaUso);
    int fd = -1;
    if (nome == "abre") fd = ::open("/etc/hostname", O_RDONLY);
    else if (nome == "conecta") fd = ::socket(AF_INET, SOCK_STREAM, 0);
    else fd = ::open(kCaminhoEntrada, O_RDONLY);
    char bytes[16] = {};
    if (fd >= 0 && nome == "le" && ::read(fd, bytes, sizeof bytes - 1) < 0) _exit(kSaidaInvalido);
    FEscreveTexto(STDOUT_FILENO, 0, 0, FREEXL_CELL_TEXT, fd >= 0 ? (nome == "le" ? bytes : "aberto") : "recusado");
    _exit(kSaidaOk);
  }
  if (nome == "trunca" || nome == "renomeia" || nome == "permissoes" || nome == "protege" || nome == "escreve_nome") {
    if (!FIsolaLeitor()) _exit(kSaidaUso);
    int r = -1;
    if (nome == "trunca") r = ::truncate(kCaminhoEntrada, 0);
    else if (nome == "renomeia") r = ::rename(kCaminhoEntrada, "/proc/self/fd/9");
    else if (nome == "permissoes") r = ::chmod(kCaminhoEntrada, 0666);
    else if (nome == "protege") {
      const long pagina = ::sysconf(_SC_PAGESIZE);
      void* inicio = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(kCaminhoEntrada) & ~std::uintptr_t(pagina - 1));
      r = ::mprotect(inicio, std::size_t(pagina), PROT_READ | PROT_WRITE);
    } else {
      const_cast<volatile char*>(kCaminhoEntrada)[1] = 'e';
      r = 0;
    }
    FEscreveTexto(STDOUT_FILENO, 0, 0, FREEXL_CELL_TEXT, r == 0 ? "feito" : "falhou");
    _exit(kSaidaOk);
  }
  if (nome == "jorra") {
    static const char lixo[65536] = {};
    while (FEscreveTudo(STDOUT_FILENO, lixo, sizeof lixo)) {
    }
  }
  return kSaidaUso;
}
