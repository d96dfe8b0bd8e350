// Code 128 (set B) symbols: the width table, the check value, and the bars
// actually painted read back into the text they carry.
#include "core/base/UExcecao.h"
#include "reporting/codigobarras/UCodigoBarras128.h"
#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Reads a row of a painted symbol back: the run lengths of dark and light
// pixels, each divided by the narrowest bar, matched against the table.
QString cbt_le(const QImage& imagem, int linha)
{
  QList<int> corridas;
  bool escuro = true;
  int x = 0;
  while (x < imagem.width() && qGray(imagem.pixel(x, linha)) > 127) ++x; // leading white
  int inicio = x;
  for (; x <= imagem.width(); ++x) {
    const bool pixelEscuro = x < imagem.width() && qGray(imagem.pixel(x, linha)) <= 127;
    if (x == imagem.width() || pixelEscuro != escuro) {
      corridas << x - inicio;
      inicio = x;
      escuro = !escuro;
      if (x == imagem.width()) break;
    }
  }
  if (corridas.size() % 2 == 0) corridas.removeLast(); // runs start dark: an even count ends on the trailing white
  const int modulo = 4; // pixels per module in the image below
  QString elementos;
  for (int c : corridas) elementos += QString::number((c + modulo / 2) / modulo);
  QMap<QString, int> valores;
  for (int v = 0; v <= 106; ++v) valores[TCodigoBarras128::FPadrao(v)] = v;
  if (!elementos.startsWith(TCodigoBarras128::FPadrao(104)) || !elementos.endsWith(TCodigoBarras128::FPadrao(106)))
    return QStringLiteral("<sem início/parada>");
  QList<int> lidos;
  for (int i = 6; i + 7 < elementos.size(); i += 6) lidos << valores.value(elementos.mid(i, 6), -1);
  const int verificador = lidos.takeLast();
  int soma = 104;
  QString texto;
  for (int i = 0; i < lidos.size(); ++i) {
    soma += lidos[i] * (i + 1);
    texto += QChar(lidos[i] + 32);
  }
  if (soma % 103 != verificador) return QStringLiteral("<verificador>");
  return texto;
}

} // namespace

TEST(CodigoBarras128, TabelaDeLarguras)
{
  QSet<QString> vistos;
  for (int v = 0; v <= 105; ++v) {
    const QString p = TCodigoBarras128::FPadrao(v);
    ASSERT_EQ(p.size(), 6) << v;
    int total = 0, barras = 0;
    for (int i = 0; i < 6; ++i) {
      total += p[i].digitValue();
      if (i % 2 == 0) barras += p[i].digitValue();
    }
    EXPECT_EQ(total, 11) << v;
    EXPECT_EQ(barras % 2, 0) << v; // every symbol carries an even number of bar modules
    vistos.insert(p);
  }
  EXPECT_EQ(vistos.size(), 106);
  EXPECT_EQ(TCodigoBarras128::FPadrao(106), "2331112");
  EXPECT_TRUE(TCodigoBarras128::FPadrao(107).isEmpty());
}

TEST(CodigoBarras128, ValoresComVerificador)
{
  struct Caso {
    const char* texto;
    QList<int> valores;
  };
  const Caso casos[] = {
    {"", {104, 1, 106}}, // only the start counts: 104 mod 103
    {"A", {104, 33, 34, 106}},
    {"Wikipedia", {104, 55, 73, 75, 73, 80, 69, 68, 73, 65, 88, 106}},
  };
  for (const auto& c : casos) EXPECT_EQ(TCodigoBarras128::FValores(QString::fromLatin1(c.texto)), c.valores) << c.texto;
  EXPECT_EQ(TCodigoBarras128::FTotalModulos("Wikipedia"), 11 * 11 + 13);
  EXPECT_THROW(TCodigoBarras128::FValores(QStringLiteral("AÇÃO")), EErro);
  EXPECT_THROW(TCodigoBarras128::FValores(QStringLiteral("A\tB")), EErro);
}

TEST(CodigoBarras128, BarrasPintadasSaoLidasDeVolta)
{
  for (const QString texto : {QStringLiteral("MDckSk9BTw=="), QStringLiteral("Az09+/= ~"), QStringLiteral("x")}) {
    const int modulos = TCodigoBarras128::FTotalModulos(texto);
    QImage imagem(modulos * 4 + 40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
      QPainter p(&imagem);
      TCodigoBarras128::PDesenha(p, QRectF(20, 5, modulos * 4, 20), texto);
    }
    EXPECT_EQ(cbt_le(imagem, 15), texto);
    // left aligned: the first bar starts at the area's left edge, nothing above it
    EXPECT_LT(qGray(imagem.pixel(20, 15)), 128);
    EXPECT_GT(qGray(imagem.pixel(19, 15)), 127);
    EXPECT_GT(qGray(imagem.pixel(20, 2)), 127);
  }
}
