#include "schema/steps/UObjetosContabeis.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"

namespace {

// The greatest entry number already written, so that a generator made for a
// database that has entries does not hand their numbers out again.
qint64 maiorLancamento(TAtualizacaoBaseDados& m)
{
  if (!m.FVerificaExiste(QStringLiteral("NUMEROLANC"), QStringLiteral("LANCCTB"), tvCampo)) return 0;
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT MAX(NUMEROLANC) AS MAIOR FROM LANCCTB"));
  q.Open();
  return q.FieldByName(QStringLiteral("MAIOR")).AsLargeInt();
}

} // namespace

void PCriaObjetosContabeis(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Each object is made only when missing; a failure has been reported by the
  // helper that met it and does not stop the rest of the update.
  try {
    const bool novo = !m.FVerificaExiste(QStringLiteral("G_NLANCCTB"), {}, tvGenerator);
    m.fbAtualizaGenerator(QStringLiteral("G_NLANCCTB"), novo ? maiorLancamento(m) : 0);
  } catch (const EErro&) {
  }
  try {
    if (m.FVerificaExiste({}, QStringLiteral("LANCCTB"), tvTabela) &&
        !m.FVerificaExiste(QStringLiteral("CALC_SALDO_ATUAL_CONTABIL"), {}, tvProcedure))
      m.PExecutaSQL(QStringLiteral("CREATE PROCEDURE CALC_SALDO_ATUAL_CONTABIL (\r"
                                   "  CODEMPRESAINI VARCHAR(2),\r"
                                   "  CODEMPRESAFIM VARCHAR(2),\r"
                                   "  CONTAANAL VARCHAR(40),\r"
                                   "  PRIMEIRODIAMESATUAL DATE,\r"
                                   "  DIAATUAL DATE,\r"
                                   "  ANOMESATUAL VARCHAR(6))\r"
                                   "RETURNS (SALDOATUAL DOUBLE PRECISION)\r"
                                   "AS\r"
                                   "BEGIN\r"
                                   "  SELECT COALESCE(SUM(CASE WHEN NATUREZA = 'D' THEN VALORLANC\r"
                                   "                           WHEN NATUREZA = 'C' THEN -VALORLANC\r"
                                   "                           ELSE 0 END), 0)\r"
                                   "    FROM LANCCTB\r"
                                   "   WHERE CODEMPRESA BETWEEN :CODEMPRESAINI AND :CODEMPRESAFIM\r"
                                   "     AND CONTAANAL LIKE :CONTAANAL\r"
                                   "     AND DT_LANC < :DIAATUAL + 1\r"
                                   "    INTO :SALDOATUAL;\r"
                                   "END"),
                    QStringLiteral("Criação da procedure CALC_SALDO_ATUAL_CONTABIL"), false);
  } catch (const EErro&) {
  }
}
