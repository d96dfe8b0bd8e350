// Any bytes handed to the OOXML workbook reader must be read or refused with
// its error, within its caps, without a crash, a leak or another exception.
// A zip goes to the whole reader; anything else is split at the first two
// NUL bytes into the sheet, shared-strings and styles parts, so that the XML
// side is reached without the zip's checksums in the way.
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  TLimitesPlanilha limites;
  limites.maxBytesParte = 8 * 1024 * 1024;
  limites.maxLinhas = 5000;
  limites.maxTextos = 50000;
  const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
  try {
    TPlanilhaLida p;
    if (bytes.startsWith("PK")) {
      p = TLeitorPlanilha::FLeOoxml(bytes, 20, limites);
    } else {
      const QList<QByteArray> partes = bytes.split('\0');
      p = TLeitorPlanilha::FLePartesOoxml(partes.value(0), partes.value(1), partes.value(2), 20, limites);
    }
    for (int l = 1; l <= std::min(p.ultimaLinha(), 50); ++l)
      for (int c = 1; c <= 21; ++c) (void)p.celula(l, c);
  } catch (const ELeituraPlanilha&) {
  }
  return 0;
}
