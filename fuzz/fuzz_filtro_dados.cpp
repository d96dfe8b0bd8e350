// Any filter text must compile to a filter that answers for every row, or be
// refused with the filter's own error: no crash, no hang.
#include "core/base/UExcecao.h"
#include "core/bd/UFiltroDados.h"
#include <QDateTime>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
  static const QStringList colunas = {"CODIGO", "NOME", "VALOR", "DATA", "OBS"};
  static const QList<QList<QVariant>> linhas = {
    {QStringLiteral("000042"), QStringLiteral("Ação*"), 12.5, QDateTime(QDate(2020, 12, 31), QTime(0, 0)), QVariant()},
    {QVariant(), QString(), qlonglong(-3), QVariant(), QStringLiteral("12/31/2020")},
  };
  try {
    TFiltroDados f(texto, colunas);
    for (const auto& l : linhas) (void)f.aceita(l);
  } catch (const EErro&) {
  }
  return 0;
}
