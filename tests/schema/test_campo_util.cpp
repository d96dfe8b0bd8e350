// The column utility on failure: a transaction the caller had open is left as
// it was, one the utility started is rolled back.
#include "UEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UCampoUtil.h"
#include <functional>

class CampoUtilFalha : public EsquemaTeste {
protected:
  void executa(const QString& comando)
  {
    TConsulta q(cn());
    q.setParamCheck(false);
    q.setSQL(comando);
    q.ExecSQL();
  }
};

TEST_F(CampoUtilFalha, TransacaoDoChamadorFicaComoEstava)
{
  struct Caso {
    const char* descricao;
    bool chamadorComTransacao;
    std::function<void(TConexaoBanco*)> operacao;
    bool transacaoAbertaDepois; // the caller's, still holding its pending row
    const char* linhasDepoisDeCancelar; // rows of PENDENTE once the caller rolls back what is open
  } casos[] = {
    {"coluna que já existe, com transação do chamador", true,
     [](TConexaoBanco* c) { TCampoUtil::AdicionaCampo(c, "U", "NOME", 0, 10, true, ""); }, true, "0"},
    {"coluna que já existe, sem transação", false,
     [](TConexaoBanco* c) { TCampoUtil::AdicionaCampo(c, "U", "NOME", 0, 10, true, ""); }, false, "0"},
    {"tipo que o servidor recusa, com transação do chamador", true,
     [](TConexaoBanco* c) { TCampoUtil::AlteraCampo(c, "U", "NOME", 0, 2, true, ""); }, true, "0"},
    {"tipo que o servidor recusa, sem transação", false,
     [](TConexaoBanco* c) { TCampoUtil::AlteraCampo(c, "U", "NOME", 0, 2, true, ""); }, false, "0"},
    // The column is added (committing the caller's work with it, as every
    // success does); the filling of NULLs then fails in a transaction of the
    // utility's own, which is rolled back.
    {"preenchimento recusado depois da coluna criada", true,
     [](TConexaoBanco* c) { TCampoUtil::AdicionaCampo(c, "U", "QTD", 1, 0, true, "5"); }, false, "1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descricao);
    sql("RECREATE TABLE PENDENTE (ID INTEGER)\n/\n"
        "RECREATE TABLE U (ID INTEGER, NOME VARCHAR(10))\n/\n"
        "INSERT INTO U VALUES (1, 'um')\n/\n"
        "CREATE OR ALTER EXCEPTION E_RECUSA 'recusado'\n/\n"
        "CREATE OR ALTER TRIGGER U_BU FOR U ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN EXCEPTION E_RECUSA; END",
        "\n/\n");
    if (c.chamadorComTransacao) {
      cn()->iniciarTransacao();
      executa("INSERT INTO PENDENTE VALUES (1)");
    }
    EXPECT_THROW(c.operacao(cn()), EErro);
    EXPECT_EQ(cn()->emTransacao(), c.transacaoAbertaDepois);
    if (c.transacaoAbertaDepois) EXPECT_EQ(valor("SELECT COUNT(*) FROM PENDENTE"), "1") << "o trabalho do chamador segue na transação";
    if (cn()->emTransacao()) cn()->cancelar();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PENDENTE"), c.linhasDepoisDeCancelar);
  }
  EXPECT_TRUE(TCampoUtil::ExisteCampo(cn(), "U", "QTD")) << "o que já foi confirmado fica confirmado";
}

// A column of a primary key already of the asked type: the engine refuses
// any change of type to it, so nothing is asked of it and the call succeeds;
// one of another type is still refused.
TEST_F(CampoUtilFalha, ColunaDeChaveJaDoTipoPedido)
{
  sql("RECREATE TABLE K (COD VARCHAR(4) NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_K PRIMARY KEY (COD))\n/\n"
      "INSERT INTO K VALUES ('A1', 'um')",
      "\n/\n");
  EXPECT_NO_THROW(TCampoUtil::AlteraCampo(cn(), "K", "COD", 0, 4, false, ""));
  EXPECT_EQ(valor("SELECT F.RDB$FIELD_TYPE || '/' || F.RDB$CHARACTER_LENGTH || '/' || COALESCE(R.RDB$NULL_FLAG, 0) "
                  "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                  "WHERE R.RDB$RELATION_NAME = 'K' AND R.RDB$FIELD_NAME = 'COD'"),
            "37/4/1");
  EXPECT_THROW(TCampoUtil::AlteraCampo(cn(), "K", "COD", 0, 6, false, ""), EErro);
  EXPECT_EQ(valor("SELECT COD FROM K"), "A1");
}
