// Column utility, generator helper and constraint access.
#include "UEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UCampoUtil.h"
#include "schema/UConstraint.h"
#include "schema/UGenPDV.h"
#include <memory>

class Utilitarios : public EsquemaTeste {};

TEST_F(Utilitarios, CampoPorCodigoDeTipo)
{
  EXPECT_EQ(TTipoDominio::TipoSQL(0, 12), "varchar(12)");
  EXPECT_EQ(TTipoDominio::TipoSQL(5, 3), "char(3)");
  EXPECT_EQ(TTipoDominio::TipoSQL(9, 3), "");

  sql("CREATE TABLE U1 (ID INTEGER); INSERT INTO U1 VALUES (1)");
  TCampoUtil::AdicionaCampo(cn(), "U1", "QTD", 1, 0, true, "0");
  TCampoUtil::AdicionaCampo(cn(), "U1", "NOME", 0, 10, true, "");
  TCampoUtil::AdicionaCampo(cn(), "U1", "SIGLA", 5, 2, false, "XY");
  EXPECT_EQ(valor("SELECT QTD || '/' || COALESCE(NOME, '-') || '/' || SIGLA FROM U1"), "0/-/XY");
  EXPECT_EQ(valor("SELECT TRIM(RDB$DEFAULT_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'U1' AND RDB$FIELD_NAME = 'QTD'"),
            "default 0");
  EXPECT_TRUE(TCampoUtil::ExisteCampo(cn(), "u1", "qtd"));
  EXPECT_FALSE(TCampoUtil::ExisteCampo(cn(), "U1", "NAO"));

  TCampoUtil::AlteraCampo(cn(), "U1", "NOME", 0, 20, false, "SEM");
  EXPECT_EQ(valor("SELECT NOME FROM U1"), "SEM");
  EXPECT_EQ(valor("SELECT RDB$NULL_FLAG || '/' || F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                  "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'U1' AND R.RDB$FIELD_NAME = 'NOME'"),
            "1/20");
  std::unique_ptr<TConsulta> q(TCampoUtil::CriaQuery(cn(), "SELECT ID FROM U1"));
  q->Open();
  EXPECT_EQ(q->Fields(0).AsInteger(), 1);
}

TEST_F(Utilitarios, GeneratorsEPreVendas)
{
  // The orders table has procedures and triggers that depend on it: its rows
  // are replaced, not the table.
  sql("DELETE FROM PEDIDOC;"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '00000005');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '00000006');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '0000P099');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('02', '51', '00000090')");
  TGenPDV g(cn());
  EXPECT_EQ(g.UltimoCodPedido("01", true), 6) << "sem generator: o maior número em uso";
  EXPECT_TRUE(g.CriaGenerator("GENPREVENDA01"));
  EXPECT_FALSE(g.CriaGenerator("genprevenda01"));
  g.AtualizaGenerator("GENPREVENDA01", 4, false);
  EXPECT_EQ(g.ProximoCodPedido("01"), 7) << "5 e 6 estão em uso";
  EXPECT_EQ(valor("SELECT GEN_ID(GENPREVENDA01, 0) FROM RDB$DATABASE"), "7");
  g.AtualizaGenerator("GENPREVENDA01", 3, false);
  EXPECT_EQ(valor("SELECT GEN_ID(GENPREVENDA01, 0) FROM RDB$DATABASE"), "7") << "nunca recua sem forçar";
  g.AtualizaGenerator("GENPREVENDA01", 3, true);
  EXPECT_EQ(valor("SELECT GEN_ID(GENPREVENDA01, 0) FROM RDB$DATABASE"), "3");
  EXPECT_TRUE(g.ExcluiGenerator("GENPREVENDA01"));
  EXPECT_FALSE(g.ExcluiGenerator("GENPREVENDA01"));
  EXPECT_EQ(g.UltimoCodPedido("", false), 6);
  sql("DELETE FROM PEDIDOC");
  EXPECT_EQ(g.UltimoCodPedido("01", false), 0);
  try {
    g.AtualizaGenerator("NAO_EXISTE", 1, false);
    ADD_FAILURE();
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Problemas ao atualizar generator.\rMotivo: "));
  }
}

TEST_F(Utilitarios, ConstraintsDeUmaTabela)
{
  TConstraint c(TConstraint::PrimaryKey);
  c.AdicionaCampo("codempresa");
  c.AdicionaCampo("CODEMPRESA");
  c.AdicionaCampo("id_davpv");
  EXPECT_EQ(c.GetCampos(), "CODEMPRESA,ID_DAVPV");
  EXPECT_EQ(TConstraintDao::TipoConstraintTexto(TConstraint::Unique), "UNIQUE");
  EXPECT_THROW(TConstraintDao::TipoConstraintTexto(TConstraint::Indefinido), EErro);

  sql("CREATE TABLE K2 (A INTEGER NOT NULL, B INTEGER NOT NULL)");
  TConstraintDao dao(cn());
  EXPECT_EQ(dao.ObtemChavePrimaria("K2"), nullptr);
  dao.AdicionaConstraint("k2", "pk_k2", TConstraint::PrimaryKey, "b, a");
  std::unique_ptr<TConstraint> pk(dao.ObtemChavePrimaria("k2"));
  ASSERT_TRUE(pk);
  EXPECT_EQ(pk->GetCampos(), "B,A");
  EXPECT_TRUE(dao.ExisteConstraint("pk_k2"));
  dao.ExcluiConstraint("K2", "PK_K2");
  dao.ExcluiConstraint("K2", "PK_K2");
  EXPECT_FALSE(dao.ExisteConstraint("PK_K2"));
  try {
    dao.AdicionaConstraint("NAO_HA", "X", TConstraint::Unique, "A");
    ADD_FAILURE();
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Erro ao adicionar UNIQUE X na tabela NAO_HA\r")) << e.mensagem().toStdString();
  }
}
