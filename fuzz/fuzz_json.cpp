// Any text handed to the JSON reader must be answered, as text or as
// nothing, without a crash or an exception.
#include "core/util/UJSONParser.h"
#include <cstddef>
#include <cstdint>

namespace {

void percorre(const TJSONParser& p, int nivel)
{
  (void)p.GetTexto();
  for (const char* nome : {"a", "nome", "content", ""}) {
    (void)p.GetValor(QString::fromLatin1(nome));
    (void)p.GetObjeto(QString::fromLatin1(nome));
  }
  const int n = p.Count();
  if (nivel >= 3) return;
  for (int i = -1; i <= std::min(n, 8); ++i) percorre(*p.GetItem(i), nivel + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  const TJSONParser p(QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
  percorre(p, 0);
  return 0;
}
