#include "schema/steps/UDescricaoGrade.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"

QString FTextoProcedurePDescricaoGrade()
{
  return QStringLiteral("CREATE OR ALTER PROCEDURE PDESCRICAOGRADE (\r"
                     "  PCODPROD VARCHAR(6), PCODGRADE VARCHAR(4))\r"
                     "RETURNS (DESCRICAOGRADE VARCHAR(60))\r"
                     "AS\r"
                     "  DECLARE VARIABLE VTIPO INTEGER;\r"
                     "  DECLARE VARIABLE VPARTE1 VARCHAR(30);\r"
                     "  DECLARE VARIABLE VPARTE2 VARCHAR(30);\r"
                     "BEGIN\r"
                     "  VTIPO = NULL;\r"
                     "  DESCRICAOGRADE = NULL;\r"
                     "  SELECT GRADE FROM PRODUTO WHERE CODPROD = :PCODPROD INTO :VTIPO;\r"
                     "  IF (COALESCE(VTIPO, 0) = 0 OR PCODGRADE = '0000') THEN\r"
                     "    DESCRICAOGRADE = '';\r"
                     "  ELSE IF (VTIPO IN (1, 2)) THEN\r"
                     "    SELECT DESCRICAO FROM GRADE WHERE CODGRADE = :PCODGRADE INTO :DESCRICAOGRADE;\r"
                     "  ELSE\r"
                     "  BEGIN\r"
                     "    VPARTE1 = NULL;\r"
                     "    VPARTE2 = NULL;\r"
                     "    SELECT DESCSUBGRADE FROM SUBGRADE WHERE CODSUBGRADE = SUBSTRING(:PCODGRADE FROM 1 FOR 2)\r"
                     "      AND TIPODIVISAO = '1'\r"
                     "      INTO :VPARTE1;\r"
                     "    SELECT DESCSUBGRADE FROM SUBGRADE WHERE CODSUBGRADE = SUBSTRING(:PCODGRADE FROM 3 FOR 2)\r"
                     "      AND TIPODIVISAO = '2'\r"
                     "      INTO :VPARTE2;\r"
                     "    DESCRICAOGRADE = VPARTE1 || ' - ' || VPARTE2;\r"
                     "  END\r"
                     "  IF (DESCRICAOGRADE IS NULL) THEN\r"
                     "    DESCRICAOGRADE = 'GRADE NAO LOCALIZADA';\r"
                     "  SUSPEND;\r"
                     "END");
}

void PCriaProcedurePDescricaoGrade(TUtilsAtualizaBD& m, const QString&, bool)
{
  // A failure has been reported by the helper that met it and does not stop
  // the rest of the update.
  try {
    for (const char* tabela : {"PRODUTO", "GRADE", "SUBGRADE"})
      if (!m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela)) return;
    m.PExecutaSQL(
      FTextoProcedurePDescricaoGrade(),
      QStringLiteral("Criação da procedure PDESCRICAOGRADE"), false);
  } catch (const EErro&) {
  }
}
