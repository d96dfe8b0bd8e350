// An existing database brought up to what the purchase entry needs: the
// numbering of the NF-e keys linked to a CT-e entry (a generator kept past
// the greatest code stored, never lowered) and the DAPI columns of CST that
// the fiscal books read.
#include "UEsquemaTeste.h"
#include "schema/steps/UChavesVinculadasCTe.h"

class NumeracaoChavesCTe : public EsquemaTeste {};

TEST_F(NumeracaoChavesCTe, GeradorAlemDoMaiorCodigo)
{
  const char* gerador = "SELECT GEN_ID(GEN_CHAVENFEVINCULADACTE, 0) FROM RDB$DATABASE";
  // A database created from nothing has it.
  EXPECT_EQ(valor(gerador), "0");
  // An earlier database: links numbered by the greatest code plus one, no generator.
  sql("DROP SEQUENCE GEN_CHAVENFEVINCULADACTE;"
      "INSERT INTO CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, MODELOCHAVE) "
      "VALUES (17, '01', '000050', '000000900', 'K1', '55');"
      "INSERT INTO CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, MODELOCHAVE) "
      "VALUES (3, '01', '000050', '000000900', 'K2', '55')");
  auto motor = novoMotor();
  PCriaNumeracaoChavesVinculadasCTe(*motor, {}, false);
  EXPECT_EQ(valor(gerador), "17");
  // Never lowered: codes already handed out are not given again.
  sql("DELETE FROM CHAVENFEVINCULADACTE_NFENTRCMAT WHERE CODIGO = 17;SET GENERATOR GEN_CHAVENFEVINCULADACTE TO 30");
  PCriaNumeracaoChavesVinculadasCTe(*motor, {}, false);
  EXPECT_EQ(valor(gerador), "30");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(NumeracaoChavesCTe, ColunasDapiDoCstEmBancoAnterior)
{
  sql("INSERT INTO CST (CODTRIBUT) VALUES ('020');"
      "ALTER TABLE CST DROP TIPOICMSDAPI;"
      "ALTER TABLE CST DROP ISENTOOUTRAS");
  auto motor = novoMotor();
  motor->PValidaEstrutura();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                  "RDB$RELATION_NAME = 'CST' AND RDB$FIELD_NAME IN ('TIPOICMSDAPI', 'ISENTOOUTRAS') ORDER BY 1)"),
            "ISENTOOUTRAS,TIPOICMSDAPI");
  // The row kept, the new columns empty.
  EXPECT_EQ(valor("SELECT CODTRIBUT || '|' || COALESCE(TIPOICMSDAPI, '-') FROM CST WHERE CODTRIBUT = '020'"), "020|-");
}
