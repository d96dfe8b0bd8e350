#include "core/funcoes/UFormatoBrasil.h"
#include <QLocale>

QString FValorBrasil(double valor, int decimais)
{
  static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  return brasil.toString(valor, 'f', decimais);
}

QString FPercentualBrasil(double valor, int decimais) { return FValorBrasil(valor, decimais) + QLatin1Char('%'); }
