// The return file's lines and the column, amount and date reading every
// reader relies on.
#include "receivables/bankreturn/ULeitoresRetorno.h"

#include <gtest/gtest.h>

TEST(ArquivoRetorno, LinhasTerminamEmCrLfOuLfEBytesSaoLatin1) {
  const QByteArray dados("A\r\nB\nC\xe7\r\n", 9);
  const QStringList l = TArquivoRetorno::FDivideLinhas(dados);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0], "A");
  EXPECT_EQ(l[1], "B");
  EXPECT_EQ(l[2], QString::fromUtf8("Cç"));
  EXPECT_EQ(TArquivoRetorno(l).Linha(3), QString());
}

TEST(ArquivoRetorno, CamposValoresEDatas) {
  const QString linha = QStringLiteral("0010000012345  ABC311224 25122024");
  EXPECT_EQ(TArquivoRetorno::Campo(linha, 1, 3), "001");
  EXPECT_EQ(TArquivoRetorno::CodigoBanco(linha, 1, 3), "0001");
  EXPECT_DOUBLE_EQ(TArquivoRetorno::Valor(linha, 4, 13), 123.45);
  EXPECT_DOUBLE_EQ(TArquivoRetorno::Valor(linha, 14, 15), 0);   // blanks
  EXPECT_DOUBLE_EQ(TArquivoRetorno::Valor(linha, 16, 18), 0);   // unreadable
  EXPECT_EQ(TArquivoRetorno::Data(linha, 19, 24), "31/12/24");
  EXPECT_EQ(TArquivoRetorno::Data(linha, 26, 33), "25/12/2024");
  EXPECT_EQ(TArquivoRetorno::Campo(linha, 30, 40), "2024");   // short line
  EXPECT_EQ(TArquivoRetorno::Campo(linha, 50, 60), QString());
}

TEST(ArquivoRetorno, TabelaDeLeitores) {
  EXPECT_EQ(FLeitorRetorno("9999"), nullptr);
  PRegistraLeitorRetorno("9999", [](TContextoRetorno&) { return true; });
  ASSERT_NE(FLeitorRetorno("9999"), nullptr);
  EXPECT_EQ(FServicoRetorno("9999"), nullptr);
}
