// Picture masks of dates and times, and the classic date/time number.
#include "core/funcoes/UFormataDataHora.h"
#include <gtest/gtest.h>

namespace {

// Writes one fixed moment through many masks, then converts between moments and day numbers in
// both directions, using tables of expected results.
TEST(FormataDataHora, MascarasDeDataEHora)
{
  const QDateTime dh(QDate(2020, 3, 5), QTime(7, 4, 9));
  const struct {
    const char* mascara;
    const char* esperado;
  } casos[] = {
    {"dd/mm/yyyy", "05/03/2020"},
    {"d/m/yy", "5/3/20"},
    {"DD/MM/YYYY", "05/03/2020"},
    {"mmm/yyyy", "mar/2020"},
    {"d \"de\" mmmm \"de\" yyyy", "5 de março de 2020"},
    {"hh:nn:ss", "07:04:09"},
    {"h:n:s", "7:4:9"},
    {"dd/mm/yyyy hh:nn", "05/03/2020 07:04"},
    {"yyyymmdd", "20200305"},
    {"'dia' dd", "dia 05"},
    {"", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mascara);
    EXPECT_EQ(FFormataDataHora(QString::fromUtf8(c.mascara), dh), QString::fromUtf8(c.esperado));
  }
  // An invalid date is written as day zero of the numbering, not as an empty text.
  EXPECT_EQ(FFormataDataHora("dd/mm/yyyy", QDateTime()), "30/12/1899");
}

TEST(FormataDataHora, NumeroClassicoDeDataHora)
{
  // Day zero is 30/12/1899. In a negative number the fraction still counts forward from midnight:
  // -1.25 is one day back, 29/12/1899, plus a quarter of a day, 06:00.
  const struct {
    double numero;
    QDateTime dh;
  } casos[] = {
    {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
    {44196, QDateTime(QDate(2020, 12, 31), QTime(0, 0))},
    {44196.75, QDateTime(QDate(2020, 12, 31), QTime(18, 0))},
    {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    EXPECT_EQ(FNumeroParaDataHora(c.numero), c.dh);
    EXPECT_DOUBLE_EQ(FDataHoraParaNumero(c.dh), c.numero);
  }
  EXPECT_EQ(FFormataDataHora("dd/mm/yyyy", 44196.0), "31/12/2020");
}

} // namespace
