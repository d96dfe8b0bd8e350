#include "core/funcoes/UFormatoBrasil.h"
#include <QLocale>

QString FValorBrasil(double valor, int decimais)
{
  static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  return brasil.toString(valor, 'f', decimais);
}

QString FPercentualBrasil(double valor, int decimais) { return FValorBrasil(valor, decimais) + QLatin1Char('%'); }

void PFixaDatasSistemaBrasil()
{
  const QByteArray todas = qgetenv("LC_ALL");
  if (!todas.isEmpty()) {
    qunsetenv("LC_ALL");
    for (const char* categoria : {"LANG", "LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
      qputenv(categoria, todas);
  }
  qputenv("LC_TIME", "pt_BR.UTF-8");
}
