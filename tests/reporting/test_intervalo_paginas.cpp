// The page-range syntax of the destination dialog and its normal form.
#include "reporting/textprint/UIntervaloPaginas.h"
#include <gtest/gtest.h>

namespace {

struct TCaso {
  const char* texto;
  const char* normal;
};

class IntervaloPaginas : public ::testing::TestWithParam<TCaso> {};

TEST_P(IntervaloPaginas, Normaliza)
{
  const TCaso c = GetParam();
  EXPECT_EQ(FNormalizaIntervaloPaginas(QString::fromUtf8(c.texto)).toStdString(), std::string(c.normal)) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, IntervaloPaginas,
  ::testing::Values(TCaso{"3;1-2", "3;1;2;"}, TCaso{"5", "5;"}, TCaso{"7-7", "7;"}, TCaso{"1;3;5-12;4", "1;3;5;6;7;8;9;10;11;12;4;"},
                    TCaso{"1;3;5", "1;3;5;"}, TCaso{"  2-4  ", "2;3;4;"}, TCaso{"-5", "5;"}, TCaso{";4", "4;"},
                    TCaso{"2;", "2;"}, TCaso{"1-3;;5", ""}, TCaso{"5-3", ""}, TCaso{"1a", ""}, TCaso{"-", ""},
                    TCaso{"", ""}, TCaso{"   ", ""}, TCaso{"1--3", ""}, TCaso{"1-;3", ""}, TCaso{"1;-3", ""},
                    TCaso{"1 2", ""}, TCaso{"1-2-3", ""}, TCaso{"2;4-x", ""}, TCaso{"5-;", ""},
                    // The numbers of an item that does not convert end the list there.
                    TCaso{"1-2;3-;4", ""}, TCaso{"1-2;5-99999999999;4", "1;2;"},
                    // A range no report could have is refused.
                    TCaso{"1-5000000", ""}));

TEST(SelecaoPaginas, PaginaNaSelecao)
{
  const QString s = FNormalizaIntervaloPaginas(QStringLiteral("1;3;5-7"));
  for (int p : {1, 3, 5, 6, 7}) EXPECT_TRUE(FPaginaNaSelecao(s, p)) << p;
  for (int p : {0, 2, 4, 8, 10, 13}) EXPECT_FALSE(FPaginaNaSelecao(s, p)) << p;
  EXPECT_TRUE(FPaginaNaSelecao(QStringLiteral("4"), 4));  // a last item without ";" counts
  EXPECT_FALSE(FPaginaNaSelecao(QStringLiteral("x;4;"), 4));  // a conversion error makes it false
}

} // namespace
