// Any bytes handed to the binary (.xls) workbook reader must be read or
// refused with its error, within its caps, without a crash or a leak. The
// reader takes a file: each input is written to one file of this process,
// read by the reader program leitor_xls built beside this target (a fault of
// the library in that program is a refused workbook, not a finding here).
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  static const QString caminho = QStringLiteral("/tmp/orv_fuzz_xls_%1.xls").arg(getpid());
  FILE* f = std::fopen(caminho.toLocal8Bit().constData(), "wb");
  if (!f) return 0;
  std::fwrite(dados, 1, tamanho, f);
  std::fclose(f);
  TLimitesPlanilha limites;
  limites.maxLinhas = 5000;
  limites.maxColunas = 256;
  try {
    const TPlanilhaLida p = TLeitorPlanilha::FLeXls(caminho, 20, limites);
    for (int l = 1; l <= std::min(p.ultimaLinha(), 50); ++l)
      for (int c = 1; c <= 21; ++c) (void)p.celula(l, c);
  } catch (const ELeituraPlanilha&) {
  }
  return 0;
}
