#pragma once
// What the .xls reader program (leitor_xls) and the process that starts it
// agree on. Plain C++ only: the reader program links nothing of the system.
//
// The program is started as `leitor_xls <arquivo> <máximo de linhas>
// <máximo de colunas>` with its standard output on a pipe, and writes each
// cell that holds a value as one record: row (4 bytes) and column (2 bytes),
// both 0-based, the library's cell type (1 byte), then 8 bytes: the integer,
// the double, or the length of the UTF-8 text that follows the record. Its
// exit code tells how the reading ended.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace leitorxls {

constexpr const char* kNomePrograma = "leitor_xls";

constexpr int kSaidaOk = 0;
constexpr int kSaidaInvalido = 2;
constexpr int kSaidaSemFolhas = 3;
constexpr int kSaidaGrande = 4;
constexpr int kSaidaUso = 5;

constexpr std::size_t kTamanhoRegistro = 15;

inline bool FEscreveTudo(int fd, const void* dados, std::size_t n)
{
  const char* p = static_cast<const char*>(dados);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= std::size_t(w);
  }
  return true;
}

// A cell of a number: `valor` holds the 8 bytes of the integer or the double.
inline bool FEscreveValor(int fd, std::uint32_t linha, std::uint16_t coluna, unsigned char tipo, const void* valor)
{
  unsigned char registro[kTamanhoRegistro];
  std::memcpy(registro, &linha, 4);
  std::memcpy(registro + 4, &coluna, 2);
  registro[6] = tipo;
  std::memcpy(registro + 7, valor, 8);
  return FEscreveTudo(fd, registro, sizeof registro);
}

// A cell of a text (texts, dates and times come as text from the library).
inline bool FEscreveTexto(int fd, std::uint32_t linha, std::uint16_t coluna, unsigned char tipo, const char* texto)
{
  const std::uint64_t n = std::strlen(texto);
  return FEscreveValor(fd, linha, coluna, tipo, &n) && FEscreveTudo(fd, texto, std::size_t(n));
}

} // namespace leitorxls
