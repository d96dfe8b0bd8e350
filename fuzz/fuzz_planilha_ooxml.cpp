// Any bytes handed to the OOXML workbook reader must be read or refused with
// its error, within its caps, without a crash, a leak or another exception.
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  TLimitesPlanilha limites;
  limites.maxBytesParte = 8 * 1024 * 1024;
  limites.maxLinhas = 5000;
  limites.maxTextos = 50000;
  try {
    const TPlanilhaLida p =
      TLeitorPlanilha::FLeOoxml(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)), 20, limites);
    for (int l = 1; l <= std::min(p.ultimaLinha(), 50); ++l)
      for (int c = 1; c <= 21; ++c) (void)p.celula(l, c);
  } catch (const ELeituraPlanilha&) {
  }
  return 0;
}
