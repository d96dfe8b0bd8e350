// The two credential scramblers and the configuration files' decoder.
#include "core/base/UCriptografia.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UCredenciais.h"
#include <gtest/gtest.h>

TEST(Credenciais, CodigoDeSenha)
{
  EXPECT_EQ(FCodificaSenha("abc", 3), "099098097");
  EXPECT_EQ(FDecodificaSenha("099098097", 3), "abc");
  // short text, N = 8: six padding blanks first, then the two characters reversed
  EXPECT_EQ(FCodificaSenha("xy", 8), "032032032032032032121120");
  EXPECT_EQ(FDecodificaSenha(FCodificaSenha("xy", 8), 8), "xy      ");
  EXPECT_EQ(FCodificaSenha("senhalonga12", 12).size(), 36);
  EXPECT_EQ(FDecodificaSenha(FCodificaSenha("senhalonga12", 12), 12), "senhalonga12");
  EXPECT_THROW(FDecodificaSenha("09x", 1), EConversao);
}

TEST(Credenciais, CodigoDeCredencialIdaEVolta)
{
  const QString alfabeto = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (const QString& t : {QString(), QString("a"), QString("SYSDBA"), QString("quillrest"), QString("Sênha com ç"),
                           QString("0123456789abcdefghijklmnopqrstuvwxyz")}) {
    for (int largura : {0, 5, 20, 64}) {
      const QString codigo = FCodificaCredencial(t, largura);
      EXPECT_EQ(codigo.size(), 2 * std::max<qsizetype>(t.size(), largura));
      for (QChar c : codigo) EXPECT_TRUE(alfabeto.contains(c)) << codigo.toStdString();
      EXPECT_EQ(FDecodificaCredencial(codigo), t);
      EXPECT_EQ(TCriptografia::FDescriptografa(codigo), t);
    }
  }
  EXPECT_EQ(FDecodificaCredencial(""), "");
}

TEST(Credenciais, ComprimentoImparCortaNoFim)
{
  const QString codigo = FCodificaCredencial("abc", 3);
  EXPECT_EQ(FDecodificaCredencial(codigo + "7"), "abc");
  EXPECT_EQ(FDecodificaCredencial(codigo.left(3)), "a");
  // characters outside the alphabet count as 0 and never crash
  EXPECT_NO_THROW(FDecodificaCredencial("a!b?~~"));
}

TEST(Credenciais, DecimalLidoDoUltimoGrupoAoPrimeiro)
{
  EXPECT_EQ(TCriptografia::FDescriptografaDecimal("099098097", 3), "abc");
  EXPECT_EQ(TCriptografia::FDescriptografaDecimal("099098097", 2), "bc");
  EXPECT_THROW(TCriptografia::FDescriptografaDecimal("0990x8097", 3), EConversao);
}

TEST(Credenciais, ChaveVemDeConfiguracao)
{
  const QString codigo = FCodificaCredencial("segredo", 10);
  qputenv("ORVALIS_CHAVE_CREDENCIAL", "OUTRAK");
  EXPECT_NE(FDecodificaCredencial(codigo), "segredo");
  EXPECT_EQ(FDecodificaCredencial(FCodificaCredencial("segredo", 10)), "segredo");
  qunsetenv("ORVALIS_CHAVE_CREDENCIAL");
  EXPECT_EQ(FDecodificaCredencial(codigo), "segredo");
}
