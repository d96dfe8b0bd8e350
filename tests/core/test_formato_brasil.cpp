// Amounts, percentages and dates as a Brazilian user reads them, whatever the
// workstation's own language.
#include "core/funcoes/UFormatoBrasil.h"
#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

TEST(FormatoBrasil, ValoresEPercentuais)
{
  struct TCaso {
    double valor;
    int decimais;
    const char* valorEsperado;
    const char* percentualEsperado;
  };
  const TCaso casos[] = {
    {700, 2, "700,00", "700,00%"},        {1500.5, 2, "1.500,50", "1.500,50%"},
    {1234567.891, 2, "1.234.567,89", "1.234.567,89%"}, {-32.04, 1, "-32,0", "-32,0%"},
    {0, 2, "0,00", "0,00%"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.valorEsperado);
    EXPECT_EQ(FValorBrasil(c.valor, c.decimais), QString::fromUtf8(c.valorEsperado));
    EXPECT_EQ(FPercentualBrasil(c.valor, c.decimais), QString::fromUtf8(c.percentualEsperado));
  }
}

// The test program, like the program, fixes the system's date format before
// its QApplication: Qt's own lists (the file dialog's dates) read
// "18/12/2026 13:05" and "dez.", not "18 Dec 2026" in an English or C session.
TEST(FormatoBrasil, DatasDoSistemaNaFormaBrasileira)
{
  const QDateTime d(QDate(2026, 12, 18), QTime(13, 5));
  EXPECT_EQ(QLocale::system().toString(d, QLocale::ShortFormat), QStringLiteral("18/12/2026 13:05"));
  EXPECT_TRUE(QLocale::system().monthName(12, QLocale::ShortFormat).startsWith(QStringLiteral("dez")));
  // Numbers keep the session's own setting.
  EXPECT_EQ(qgetenv("LC_ALL"), QByteArray());
}
