// The outgoing invoice's recipient copy (COMPLNF): a new database has it as
// the dictionary says, the update steps that widen it leave that table as it
// is, bring an older one to the same columns, domains and key, and create
// nothing where an installation never had the table.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UPassosBanco1011.h"
#include "schema/steps/UPassosBanco1311.h"
#include "schema/steps/UPassosBanco1504.h"
#include "schema/steps/UPassosBanco1608.h"
#include "schema/steps/UPassosBanco2003.h"
#include "schema/steps/UPassosNFSimultanea2110.h"

namespace {

class ComplementoNFEsquema : public PassosAnterioresTeste {
protected:
  // The routines of the steps that touch the table, as an older database runs them.
  void rodaPassos()
  {
    for (auto rotina : {PAtualizaBanco1109A, pAtualizaScript1412, pAtualizaScript1507, pAtualizaScript1608,
                        pAtualizaScriptPrjRefactoryNFSaida, pAtualizaScriptNFSimultanea2110})
      rotina(*motor({}), QString(), true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
  // Column, domain and null rule of each column, in name order, and the key.
  QString forma()
  {
    return valor("SELECT LIST(TRIM(TRIM(RDB$FIELD_NAME) || ' ' || TRIM(RDB$FIELD_SOURCE) || "
                 "IIF(RDB$NULL_FLAG = 1, ' NN', '')), ', ') FROM (SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE, "
                 "RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'COMPLNF' ORDER BY RDB$FIELD_NAME)") +
           " | " + chave("COMPLNF");
  }
};

} // namespace

TEST_F(ComplementoNFEsquema, NovaIgualADicionarioEPassosNaoMudamNemCriam)
{
  const QString nova = forma();
  EXPECT_EQ(nova,
            "BAIRRO VARCHAR30, CEP VARCHAR8, CGCCPF VARCHAR18, CLIENTEAVULSO VARCHAR1, CODCIDADE VARCHAR5, "
            "CODEMPRESA VARCHAR2 NN, CODPAIS VARCHAR4, COMPLEMENTONFE VARCHAR60, DOCUMENTOESTRANGEIRO VARCHAR20, "
            "EMAIL VARCHAR60, ENDERECO VARCHAR60, ESTADO VARCHAR2, FONE VARCHAR15, INSCEST VARCHAR20, "
            "INSCMUNICIPAL VARCHAR15, NOME VARCHAR60, NUMERONFE VARCHAR5, NUMNF VARCHAR8 NN, PESSOA_FJ VARCHAR1, "
            "SERIE VARCHAR2 NN, XMLNAOASSINADO BLOB50 | PK_COMPLNF:CODEMPRESA,NUMNF,SERIE");
  // Run again over the table they would widen, the steps find every column there.
  rodaPassos();
  EXPECT_EQ(forma(), nova);

  // An older installation: the table with its first columns and no key.
  sql("DROP TABLE COMPLNF;"
      "CREATE TABLE COMPLNF (CODEMPRESA VARCHAR2 NOT NULL, NUMNF VARCHAR8 NOT NULL, SERIE VARCHAR2 NOT NULL, "
      "NOME VARCHAR60, CGCCPF VARCHAR18, INSCEST VARCHAR20, ENDERECO VARCHAR60, "
      "BAIRRO VARCHAR30, CEP VARCHAR8, CODCIDADE VARCHAR5, ESTADO VARCHAR2, FONE VARCHAR15)");
  rodaPassos();
  EXPECT_EQ(forma(), nova);

  // One that never had it gets none.
  sql("DROP TABLE COMPLNF");
  rodaPassos();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'COMPLNF'"), "0");
}
