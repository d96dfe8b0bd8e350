// Report catalogue on a real database: next codes of queries, groups and
// layouts, and user functions read from GRel_Funcoes.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "reporting/reporttool/UCatalogoRelatorios.h"

#include <gtest/gtest.h>

using namespace ExprRelatorio;

namespace {

class CatalogoRelatorios : public TesteComBanco {};

TEST_F(CatalogoRelatorios, ProximosCodigos)
{
  // With no rows of their own, queries and layouts number from 1, while groups start at 5000.
  EXPECT_EQ(ProximoCodigoQuery(conexao()), 1);
  EXPECT_EQ(ProximoCodigoAgrup(conexao()), 5000);
  EXPECT_EQ(ProximoCodigoLayout(conexao()), 1);
  executar(QStringLiteral("insert into GRel_Query (CodQuery, Descricao) values (17, 'Q')"));
  executar(QStringLiteral("insert into GRel_Agrup (CodAgrup, Descricao) values (4000, 'antigo')"));
  executar(QStringLiteral("insert into GRel_Layouts (CodLayout, Descricao) values (3, 'L')"));
  // The next code is the highest one plus 1, so 17 gives 18 even though 1 to 16 are free.
  EXPECT_EQ(ProximoCodigoQuery(conexao()), 18);
  // Group 4000 lies below the range of groups and does not count: the answer is still 5000, not
  // 4001.
  EXPECT_EQ(ProximoCodigoAgrup(conexao()), 5000);
  EXPECT_EQ(ProximoCodigoLayout(conexao()), 4);
  executar(QStringLiteral("insert into GRel_Agrup (CodAgrup, Descricao) values (5012, 'G')"));
  // Once a group inside the range exists, the highest code rules again: 5012 gives 5013.
  EXPECT_EQ(ProximoCodigoAgrup(conexao()), 5013);
  // Queries and groups are told apart by the code alone, and 5000 is the first value that means a
  // group.
  EXPECT_TRUE(CodigoEhAgrup(5000));
  EXPECT_FALSE(CodigoEhAgrup(4999));
}

TEST_F(CatalogoRelatorios, TabelasDeDefinicaoEPermissoes)
{
  // Keys and defaults of the rights table as the windows rely on them.
  executar(QStringLiteral("insert into Grel_Query_Usuarios (Usuario) values ('')"));
  // The insert above left CodQuery out, so the 0 read here is the column's default.
  EXPECT_EQ(valor(QStringLiteral("select CodQuery from Grel_Query_Usuarios")).toInt(), 0);
  // The row (0, '') already exists through that default, so the same pair must break the table's
  // key.
  EXPECT_ANY_THROW(executar(QStringLiteral("insert into Grel_Query_Usuarios (CodQuery, Usuario) values (0, '')")));
  executar(QStringLiteral("insert into GRel_Query_Campos (CodQuery, CodCampo, Nome) values (1, 1, 'X')"));
  // Totaliza was not given either; a new field is not totalled unless asked for.
  EXPECT_EQ(valor(QStringLiteral("select Totaliza from GRel_Query_Campos")).toString(), QStringLiteral("N"));
  for (const char* tabela : {"GRel_Agrup_Queries", "GRel_Agrup_Campos", "GRel_Agrup_Filtros", "GRel_Agrup_Param",
                             "GRel_Query_Param", "GRel_Query_Tabelas", "GRel_Query_Filtros", "GRel_Query_Ordem",
                             "GRel_Layouts_Queries", "GRel_Layouts_Filtros", "GRel_Layouts_Param", "GRel_Layouts_Bandas",
                             "GRel_Layouts_Bandas_Campos", "GRel_Layouts_Bandas_Agrup"})
    EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(), 0) << tabela;
  // The tables and fields offered to new reports come seeded with the database.
  for (const auto& [tabela, linhas] : {std::pair{"GRel_Tabelas", 155}, {"GRel_Campos", 988}, {"GRel_Auto_Relacao", 55},
                                       {"GRel_Auto_Campos", 59}, {"GRel_Auto_Filtros", 10}})
    EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(), linhas) << tabela;
}

TEST_F(CatalogoRelatorios, FuncoesDoUsuarioDoBanco)
{
  executar(QStringLiteral("insert into GRel_Funcoes (NomeFuncao, TipoParam, Formula) values ('DOBRO', 'F', 'PARAM1 * 2')"));
  executar(QStringLiteral("insert into GRel_Funcoes (NomeFuncao, TipoParam, Formula) values ('CEM', '', '100')"));
  executar(QStringLiteral("insert into GRel_Funcoes (NomeFuncao, TipoParam, Formula) values ('SOMA', 'FF', 'PARAM1 + PARAM2')"));
  executar(QStringLiteral("insert into GRel_Funcoes (NomeFuncao, TipoParam, Formula) values ('LACO', 'I', 'LACO(PARAM1)')"));
  // The functions are loaded after the four inserts, and the parser gets them through the pointer
  // passed with each expression.
  const TFuncoesRelatorio f = CarregaFuncoesRelatorio(conexao());
  // PARAM1 takes the argument: 21 * 2 = 42.
  EXPECT_EQ(ParseReportExpression(QStringLiteral("DOBRO(21)"), &f)->AsFloat(), 42.0);
  // A function with an empty TipoParam is called by its bare name, without parentheses: 100 + 1 =
  // 101.
  EXPECT_EQ(ParseReportExpression(QStringLiteral("CEM + 1"), &f)->AsInteger(), 101);
  // TipoParam holds one letter for each parameter, so 'FF' asks for two and a call with one must
  // be refused with both counts in the message.
  EXPECT_EQ(mensagemDe([&] { ParseReportExpression(QStringLiteral("SOMA(1)"), &f); }),
            QStringLiteral("Erro ao interpretar a expressão SOMA(1):\rNúmero de parâmetros inválido para a função SOMA:\r"
                           "Esta função utiliza 2 parâmetros, mas foram informado(s) 1"));
  // The formula of LACO calls LACO, which would expand without end; the parser has to stop with an
  // error that names the function.
  EXPECT_TRUE(mensagemDe([&] { ParseReportExpression(QStringLiteral("LACO(1)"), &f); })
                .contains(QStringLiteral("A função LACO chama a si mesma")));
}

} // namespace
