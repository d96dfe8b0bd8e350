/*
 * A text becomes symbol values, the values become one string of width digits, and both the module
 * count and the painting are read from that string. A change to the table or to the values
 * therefore shows up in the measured width and the drawn bars alike. No state is kept between
 * calls.
 */
#include "reporting/codigobarras/UCodigoBarras128.h"
#include "core/base/UExcecao.h"
#include <QPainter>

namespace {
// Widths of bar, space, bar, space, bar, space for the values 0 to 105, and
// of the stop pattern (106), which ends with a final bar.
const char* const cb128_padroes[107] = {
  "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
  "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
  "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
  "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
  "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
  "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
  "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
  "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
  "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
  "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
  "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
constexpr int cb128_inicioB = 104;
constexpr int cb128_parada = 106;
} // namespace

QList<int> TCodigoBarras128::FValores(const QString& texto)
{
  // Example for "A": 65 - 32 = 33, the sum is 104 + 33 * 1 = 137, the check value is 137 % 103 =
  // 34, and the result is 104, 33, 34, 106.
  QList<int> valores{cb128_inicioB};
  int soma = cb128_inicioB;
  int peso = 1;
  for (const QChar c : texto) {
    const ushort u = c.unicode();
    if (u < 32 || u > 126)
      throw EErro(QStringLiteral("Caractere inválido para o código de barras: \"%1\".").arg(c));
    const int valor = int(u) - 32;
    valores.append(valor);
    soma += valor * peso++;
  }
  valores.append(soma % 103);
  valores.append(cb128_parada);
  return valores;
}

QString TCodigoBarras128::FPadrao(int valor)
{
  // The bound keeps the index inside the table of 107 patterns; other values give an empty string.
  if (valor < 0 || valor > cb128_parada) return {};
  return QString::fromLatin1(cb128_padroes[valor]);
}

QString TCodigoBarras128::FElementos(const QString& texto)
{
  QString elementos;
  for (const int v : FValores(texto)) elementos += FPadrao(v);
  return elementos;
}

int TCodigoBarras128::FTotalModulos(const QString& texto)
{
  // For "A" this is 11 + 11 + 11 for start, character and check, plus 13 for the stop: 46 modules.
  int total = 0;
  for (const QChar c : FElementos(texto)) total += c.digitValue();
  return total;
}

void TCodigoBarras128::PDesenha(QPainter& pintor, const QRectF& area, const QString& texto)
{
  // An invalid character raises here, before the painter is touched.
  const QString elementos = FElementos(texto);
  const int total = FTotalModulos(texto);
  if (total <= 0 || area.width() <= 0 || area.height() <= 0) return;
  const double modulo = area.width() / total;
  pintor.save();
  // An outline would widen the bars into the spaces beside them.
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(Qt::black);
  double x = area.left();
  for (int i = 0; i < elementos.size(); ++i) {
    const double largura = elementos.at(i).digitValue() * modulo;
    // Every pattern before the stop has six digits, so each symbol starts at an even index and
    // even positions are bars throughout.
    if (i % 2 == 0) pintor.drawRect(QRectF(x, area.top(), largura, area.height()));
    x += largura;
  }
  pintor.restore();
}
