// Fixed-width texts of the movement types, sides, situations and document types.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/movimentos/UDescricoesMovimento.h"
#include <gtest/gtest.h>

TEST(DescricoesMovimento, TiposDeMovimentoDeUmDigito)
{
  // The side is "C", "D" or one blank when the type has neither.
  struct Caso { const char* codigo; const char* descricao; const char* abreviatura; const char* lado; };
  // Codes are compared as text, not as numbers: "01" and " 1" are not "1" and get the undefined
  // texts, as the empty code does.
  const Caso casos[] = {
    {"0", "Devolucao     ", "Devol.", "C"}, {"1", "Entrada Docto.", "Entr. ", "D"}, {"2", "Transferencia ", "Transf", " "},
    {"3", "Protesto      ", "Prot. ", " "}, {"4", "Liq. Total    ", "Liq T.", "C"}, {"5", "Liq. Parcial  ", "Liq P.", "C"},
    {"6", "Prorrogacao   ", "Pror. ", " "}, {"7", "Cancelamento  ", "Cancel", "C"}, {"8", "Estorno Liq.  ", "Est Lq", "D"},
    {"9", "Devolução     ", "Devol.", "C"}, {"", "Indefinido ???", "??????", " "},   {"01", "Indefinido ???", "??????", " "},
    {" 1", "Indefinido ???", "??????", " "},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(FDescTipoMov(c.codigo), QString::fromUtf8(c.descricao)) << c.codigo;
    // The width is counted in characters, not bytes: "Devolução" with its five blanks is 14
    // characters but 16 bytes in UTF-8.
    EXPECT_EQ(FDescTipoMov(c.codigo).size(), 14);
    EXPECT_EQ(FAbrevTipoMov(c.codigo), QString::fromUtf8(c.abreviatura)) << c.codigo;
    EXPECT_EQ(FDebCredTipoMov(c.codigo), QString::fromUtf8(c.lado)) << c.codigo;
  }
}

TEST(DescricoesMovimento, TiposDeMovimentoDeDoisDigitos)
{
  struct Caso { const char* codigo; const char* descricao; const char* lado; };
  // Here the code must have both digits, so "1" is undefined although "01" is known.
  const Caso casos[] = {
    {"00", "Devolucao     ", "C"}, {"01", "Entrada Docto.", "D"}, {"02", "Transferencia ", " "}, {"03", "Protesto      ", " "},
    {"04", "Liq. Total    ", "C"}, {"05", "Liq. Parcial  ", "C"}, {"06", "Prorrogacao   ", "D"}, {"07", "Cancelamento  ", "C"},
    {"08", "Estorno Liq.  ", "D"}, {"09", "Devolução     ", " "}, {"1", "Indefinido ???", " "},  {"10", "Indefinido ???", " "},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(FDescTipoMovDoisDigitos(c.codigo), QString::fromUtf8(c.descricao)) << c.codigo;
    EXPECT_EQ(FDebCredTipoMovDoisDigitos(c.codigo), QString::fromUtf8(c.lado)) << c.codigo;
  }
  // The two tables differ on 6 and 9.
  EXPECT_EQ(FDebCredTipoMov("6"), " ");
  EXPECT_EQ(FDebCredTipoMovDoisDigitos("06"), "D");
}

TEST(DescricoesMovimento, Situacoes)
{
  // The order is the code: the text at index i belongs to situation i + 1, so "Em Protesto" at
  // index 4 is code 5.
  const char* textos[] = {"Aberto          ", "Liquidado       ", "Parc. Liquidado ", "Cancelado       ",
                          "Em Protesto     ", "Devolvido       ", "Creditado       "};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(FDescSituacao("R", QString::number(i + 1)), QLatin1String(textos[i]));
    EXPECT_EQ(FDescSituacao("R", QString::number(i + 1)).size(), 16);
    // The same codes under "P" have no text at all.
    EXPECT_EQ(FDescSituacao("P", QString::number(i + 1)), "");
  }
  EXPECT_EQ(FDescSituacao("R", "8"), "");
  EXPECT_EQ(FDescSituacao("R", "01"), "");
}

// Separate from the plain tests above because the lookup works on an open query, which needs the
// test database.
class DescricoesTipoDocto : public TesteComBanco {};

TEST_F(DescricoesTipoDocto, DescricaoDoTipoDeDocumento)
{
  TConsulta tipos(conexao());
  // RDB$DATABASE holds a single row, so each SELECT adds one constant row and no table has to be
  // filled. "NF" is the second of the three.
  tipos.setSQL("SELECT 'DP' AS TIPODOCTO, 'DUPLICATA' AS DESCTIPO FROM RDB$DATABASE UNION ALL "
               "SELECT 'NF', 'NOTA FISCAL' FROM RDB$DATABASE UNION ALL SELECT 'CH', 'CHEQUE' FROM RDB$DATABASE");
  tipos.Open();
  EXPECT_EQ(FDescTipoDocto("NF", tipos), "NOTA FISCAL");
  EXPECT_EQ(tipos.RecNo(), 2);  // left on the located row
  // A type that is not found gives 15 blanks, and the query stays on the row where the last search
  // left it.
  EXPECT_EQ(FDescTipoDocto("XX", tipos), QString(15, ' '));
  EXPECT_EQ(tipos.RecNo(), 2);
  EXPECT_EQ(FDescTipoDocto("nf", tipos), QString(15, ' '));  // exact match
}
