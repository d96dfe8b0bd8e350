// The rules of a salesperson that need no database: numbering over the codes
// already taken, price levels, kind letters, lunch times and the state
// registration of the 27 states.
#include "core/base/UExcecao.h"
#include "sales/vendedores/UVendedorRegras.h"
#include <gtest/gtest.h>

using namespace vendedor;

namespace {

struct TCasoNumeracao {
  QStringList codigos;
  const char* esperado;  // the next code, or the message raised
};

class NumeracaoVendedor : public ::testing::TestWithParam<TCasoNumeracao> {};

TEST_P(NumeracaoVendedor, ProximoCodigo)
{
  QString r;
  try {
    r = FProximoCodigo(GetParam().codigos);
  } catch (const EErro& e) {
    r = e.mensagem();
  }
  EXPECT_EQ(r, QString::fromUtf8(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, NumeracaoVendedor,
  ::testing::Values(TCasoNumeracao{{}, "0001"}, TCasoNumeracao{{"0001", "0002", "0010"}, "0011"},
                    TCasoNumeracao{{"0010", "0002"}, "0011"},
                    // Codes that are not numbers are passed over.
                    TCasoNumeracao{{"0003", "ABCD", "12X4"}, "0004"}, TCasoNumeracao{{"ZZZZ"}, "0001"},
                    TCasoNumeracao{{"9998"}, "9999"},
                    // 9999 + 1 never becomes 0000.
                    TCasoNumeracao{{"0001", "9999"},
                                   "O código de vendedor chegou a 9999: não há código livre para um novo vendedor."}));

TEST(PrecoVendedor, ItensEValores)
{
  EXPECT_EQ(FItensPreco(), (QStringList{"Preço 1", "Preço 2", "Preço 3", "Preço 4", "Preço Médio", "Preço Custo"}));
  const int valores[] = {1, 2, 3, 5, 7, 6};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(FPrecoDoItem(i), valores[i]) << i;
    EXPECT_EQ(FItemDoPreco(valores[i]), i) << i;
  }
  // 4 is never written, and nothing maps to it.
  EXPECT_EQ(FItemDoPreco(4), -1);
  EXPECT_EQ(FItemDoPreco(0), -1);
  EXPECT_EQ(FPrecoDoItem(-1), -1);
}

TEST(TipoVendedor, LetrasEPosicoes)
{
  EXPECT_EQ(FNomesTipo(false), (QStringList{"Vendedor", "Atendente", "Colaboradores", "Supervisor", "Preposto"}));
  EXPECT_EQ(FNomesTipo(true).last(), "Rede");
  const QString letras = "VACSPR";
  for (int i = 0; i < letras.size(); ++i) {
    EXPECT_EQ(FLetraTipo(i), letras.mid(i, 1));
    EXPECT_EQ(FIndiceTipo(letras.mid(i, 1)), i);
  }
  for (const char* outra : {"", "X", " ", "VV"}) EXPECT_EQ(FIndiceTipo(outra), 0) << outra;
  EXPECT_EQ(FIndiceTipo("s"), 3);
}

struct TCasoHora {
  const char* digitada;
  const char* valida;   // empty: refused
  const char* gravada;
};

class HoraAlmoco : public ::testing::TestWithParam<TCasoHora> {};

TEST_P(HoraAlmoco, ValidaEGrava)
{
  EXPECT_EQ(FHoraValida(GetParam().digitada), GetParam().valida);
  EXPECT_EQ(FHoraParaGravar(GetParam().digitada), GetParam().gravada);
}

INSTANTIATE_TEST_SUITE_P(Tabela, HoraAlmoco,
                         ::testing::Values(TCasoHora{"12:30:00", "12:30:00", "123000"},
                                           TCasoHora{"  :  :  ", "00:00:00", "000000"}, TCasoHora{"", "00:00:00", "000000"},
                                           TCasoHora{"1 :3 :  ", "10:30:00", "103000"},
                                           TCasoHora{"25:00:00", "", "000000"}, TCasoHora{"23:60:00", "", "000000"}));

TEST(HoraAlmoco, MostraOQueFoiGravado)
{
  EXPECT_EQ(FHoraParaMostrar("123000"), "12:30:00");
  EXPECT_EQ(FHoraParaMostrar(""), "00:00:00");
}

TEST(InscricaoVendedor, EstadosDaTabela)
{
  EXPECT_EQ(FEstadosInscricao().size(), 27);
  EXPECT_EQ(FEstadosInscricao().first(), "AC");
  EXPECT_EQ(FEstadosInscricao().last(), "TO");
  EXPECT_TRUE(FInscricaoValida("ISENTO", "SP"));
  EXPECT_TRUE(FInscricaoValida("110042490114", "SP"));
  EXPECT_FALSE(FInscricaoValida("110042490115", "SP"));
  // A state outside the 27 has no routine: nothing to refuse.
  EXPECT_TRUE(FInscricaoValida("123", "EX"));
}

} // namespace
