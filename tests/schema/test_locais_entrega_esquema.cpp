// The delivery places' objects and the postal code's second district on a
// database that lacks them: an update makes them, numbering rows as the
// register expects, and a later update leaves them as they stand.
#include "UBancoTeste.h"
#include "UAtualizacaoTeste.h"
#include <gtest/gtest.h>

namespace {

class LocalEntregaEsquema : public TesteComBanco {
protected:
  void atualiza() { atualizaBaseSemErros(conexao()); }
  int contagem(const QString& sql) { return valor(sql).toInt(); }
  int objetos()
  {
    return contagem("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_LOCAL_ENTREGA_ID'") +
           contagem("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LOCAL_ENTREGA_BI0' "
                    "AND RDB$RELATION_NAME = 'LOCAL_ENTREGA' AND RDB$TRIGGER_TYPE = 1") +
           contagem("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CEP' "
                    "AND RDB$FIELD_NAME = 'BAIRRO2'");
  }
};

} // namespace

TEST_F(LocalEntregaEsquema, AtualizacaoCriaGeradorGatilhoESegundoBairro)
{
  EXPECT_EQ(objetos(), 3) << "a new database has them from its first update";
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_LOCAL_ENTREGA' "
                     "AND RDB$RELATION_NAME = 'LOCAL_ENTREGA'"),
            1);

  executar("DROP TRIGGER LOCAL_ENTREGA_BI0");
  executar("DROP GENERATOR GEN_LOCAL_ENTREGA_ID");
  executar("ALTER TABLE CEP DROP BAIRRO2");
  EXPECT_EQ(objetos(), 0);
  atualiza();
  EXPECT_EQ(objetos(), 3);
  atualiza();
  EXPECT_EQ(objetos(), 3);

  // A row given 0 or no ID is numbered from the generator; a given ID stays.
  executar("INSERT INTO LOCAL_ENTREGA (ID, CODCLIENTE, DESCRICAO) VALUES (0, '00000001', 'A')");
  executar("INSERT INTO LOCAL_ENTREGA (CODCLIENTE, DESCRICAO) VALUES ('00000001', 'B')");
  executar("INSERT INTO LOCAL_ENTREGA (ID, CODCLIENTE, DESCRICAO) VALUES (50, '00000001', 'C')");
  EXPECT_EQ(valor("SELECT LIST(ID || DESCRICAO, ',') FROM (SELECT ID, DESCRICAO FROM LOCAL_ENTREGA ORDER BY ID)")
              .toString(),
            "1A,2B,50C");
}
