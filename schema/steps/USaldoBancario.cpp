#include "schema/steps/USaldoBancario.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaSaldoBancario(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Made only when missing; a failure has been reported by the helper that
  // met it and does not stop the rest of the update.
  try {
    if (!m.FVerificaExiste({}, QStringLiteral("MOVIBAN"), tvTabela)) return;
    if (m.FVerificaExiste(QStringLiteral("CALC_SALDO_ATUAL_MOVIBAN"), {}, tvProcedure)) return;
    m.PExecutaSQL(
      QStringLiteral("CREATE PROCEDURE CALC_SALDO_ATUAL_MOVIBAN (\r"
                     "  PCODEMPRESA VARCHAR(2), PCODBANCO VARCHAR(4), PCODAGEN VARCHAR(5),\r"
                     "  PCONTA VARCHAR(15), PDATAMOV DATE, PNUMORD VARCHAR(12))\r"
                     "RETURNS (PVLRSALDO DOUBLE PRECISION, PVLRSALDOCONCILIADO DOUBLE PRECISION)\r"
                     "AS\r"
                     "BEGIN\r"
                     "  SELECT COALESCE(SUM(CASE WHEN DC = 'D' THEN -VALORMOV ELSE VALORMOV END), 0),\r"
                     "         COALESCE(SUM(CASE WHEN CONCILIADO <> 'S' OR CONCILIADO IS NULL THEN 0\r"
                     "                           WHEN DC = 'D' THEN -VALORMOV ELSE VALORMOV END), 0)\r"
                     "    FROM MOVIBAN\r"
                     "   WHERE CODEMPRESA = :PCODEMPRESA AND CODBANCO = :PCODBANCO\r"
                     "     AND CODAGEN = :PCODAGEN AND CONTA = :PCONTA\r"
                     "     AND (DATAMOV < :PDATAMOV\r"
                     "          OR (DATAMOV < :PDATAMOV + 1\r"
                     "              AND (COALESCE(:PNUMORD, '') = '' OR NUMORD <= :PNUMORD)))\r"
                     "    INTO :PVLRSALDO, :PVLRSALDOCONCILIADO;\r"
                     "END"),
      QStringLiteral("Criação da procedure CALC_SALDO_ATUAL_MOVIBAN"), false);
  } catch (const EErro&) {
  }
}
