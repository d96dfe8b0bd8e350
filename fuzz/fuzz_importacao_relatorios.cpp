// Any bytes handed to the reader of report definition files must end in a
// list of lines or a refused header: no crash, no hang, no unbounded memory.
// The header is put in front of half of the inputs so that the lines are
// reached.
#include "reporting/reporttool/UArquivoImportacaoRelatorios.h"
#include <QBuffer>
#include <cstddef>
#include <cstdint>

using namespace ExprRelatorio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
  if (tamanho > 0 && dados[0] % 2 == 1)
    bytes = QByteArray("ZIV\r\nArquivo de exporta\xe7\xe3o de dados\r\n\r\n\r\n") + bytes.mid(1);
  QBuffer dispositivo(&bytes);
  dispositivo.open(QIODevice::ReadOnly);
  TLeitorImportacao leitor(dispositivo);
  qsizetype total = 0;
  TLinhaImportacao l;
  while (leitor.FProxima(l)) {
    total += l.valores.size();
    for (const QString& v : l.valores)
      if (v.size() > bytes.size()) __builtin_trap(); // a decoded value never grows
  }
  if (total > bytes.size()) __builtin_trap(); // each value takes at least its ";"
  return 0;
}
