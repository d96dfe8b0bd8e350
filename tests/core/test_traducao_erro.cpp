// Database error texts turned into user messages.
#include "core/bd/UTraducaoErro.h"
#include <gtest/gtest.h>

TEST(TraducaoErro, TabelaDeMensagens)
{
  // erro is matched by a fragment in any capitals: "Violation Of Primary Or Unique Key", without
  // constraint or table, gives the same answer as the full Firebird text.
  struct Caso {
    const char* erro;
    // Only the opening of the answer, but long enough to tell the rows apart: the two texts about
    // an inaccessible "arquivo Banco de Dados" differ only after the \r, and others only in a
    // capital or a blank.
    const char* inicio;
  } casos[] = {
    {"violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"", "O registro não pode ser gravado, os dados informados estão duplicados."},
    {"Violation Of Primary Or Unique Key", "O registro não pode ser gravado, os dados informados estão duplicados."},
    {"internal gds software consistency check (x)", "O arquivo Banco de Dados está inacessível no momento.\rAcione o suporte"},
    {"database file appears corrupt ()", "O arquivo Banco de Dados está inacessível no momento.\rAcione o suporte"},
    {"I/O error for file \"/x.fdb\"", "O arquivo Banco de Dados está inacessível no momento.\rCertifique-se"},
    {"Table unknown\n-T", "O Banco de Dados está com a estrutura incorreta"},
    {"Column unknown\n-X", "Campo não existe. Verificar integridade dos metadados no painel cliente."},
    {"violation of FOREIGN KEY constraint \"FK\"", "O Banco de Dados está com a estrutura incorreta"},
    {"arithmetic exception, numeric overflow, or string truncation", "A informação preenchida está ultrapassando"},
    {"lock conflict on no wait transaction", "Interrompa o processo que está executando"},
    {"conversion error from string \"abc\"", "Possivelmente existe uma divergência"},
    {"The operation timed out", "Durante a integração dos dados"},
    {"unavailable database", "Banco de Dados inacessível.\rCaso este alerta"},
    {"Error while trying to open file", "Banco de dados inacessível. \rA situação"},
    {"Unable to complete network request to host \"srv\".", "Banco de dados inacessível.\rCaso este alerta esteja ocorrendo apenas neste computador, recomendo verificar a sua conexão e\\ou cabo"},
  };
  for (const auto& c : casos) {
    // Adds the error text of the current row to any failure inside the loop.
    SCOPED_TRACE(c.erro);
    const QString r = FTraduzErroBanco(QString::fromUtf8(c.erro));
    EXPECT_TRUE(r.startsWith(QString::fromUtf8(c.inicio))) << r.toStdString();
  }
}

TEST(TraducaoErro, CampoNuloNomeado)
{
  // The field name is what stands between "column " and the comma, copied as it is. In the second
  // form that includes the table, the point and the double quotes.
  EXPECT_EQ(FTraduzErroBanco("validation error for column CODIGO, value \"*** null ***\""),
            "O registro não pode ser gravado, o campo 'CODIGO' possui um valor inválido. Localize o campo e destaque um valor correto. ");
  // Firebird 3's own wording names table and column
  EXPECT_EQ(FTraduzErroBanco("validation error for column \"T\".\"ID\", value \"*** null ***\""),
            "O registro não pode ser gravado, o campo '\"T\".\"ID\"' possui um valor inválido. Localize o campo e destaque um valor correto. ");
}

TEST(TraducaoErro, PrimeiraLinhaDaTabelaDecideESemFragmentoVoltaIgual)
{
  // a validation error that is not about a null falls through to later rows
  EXPECT_TRUE(FTraduzErroBanco("validation error for column X, value \"5\"; lock conflict on no wait transaction")
                .startsWith("Interrompa o processo"));
  // With no later fragment to match, the text comes back unchanged, so the user sees the
  // database's own words.
  EXPECT_EQ(FTraduzErroBanco("validation error for column X, value \"5\""), "validation error for column X, value \"5\"");
  // two fragments: the earlier row wins
  EXPECT_TRUE(FTraduzErroBanco("Column unknown; violation of primary or unique key").startsWith("O registro não pode ser gravado, os dados"));
  // Matching ignores case, but the text returned keeps its original capitals.
  EXPECT_EQ(FTraduzErroBanco("Algo Diferente Aconteceu"), "Algo Diferente Aconteceu");
}
