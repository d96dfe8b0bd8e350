#include "schema/steps/UNumeracaoMovimentos.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

namespace {

// The greatest liquidation number already written, so that a generator made
// for a database that has liquidations does not hand their numbers out again.
qint64 maiorLiquidacao(TAtualizacaoBaseDados& m)
{
  if (!m.FVerificaExiste("ORDEMLIQPAGAR", "MOVIPAG", tvCampo)) return 0;
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT MAX(ORDEMLIQPAGAR) AS MAIOR FROM MOVIPAG"));
  q.Open();
  return q.FieldByName("MAIOR").AsLargeInt();
}

} // namespace

void PCriaNumeracaoMovimentos(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Each object is made only when missing; a failure has been reported by the
  // helper that met it and does not stop the rest of the update.
  try {
    m.fbAtualizaGenerator(QStringLiteral("G_NUMORD"));
    if (!m.FVerificaExiste(QStringLiteral("PGERANUMORD"), {}, tvProcedure))
      m.PExecutaSQL(QStringLiteral("CREATE PROCEDURE PGERANUMORD\r"
                                   "RETURNS (NUM INTEGER)\r"
                                   "AS\r"
                                   "BEGIN\r"
                                   "  NUM = GEN_ID(G_NUMORD, 1);\r"
                                   "END"),
                    QStringLiteral("Criação da procedure PGERANUMORD"), false);
  } catch (const EErro&) {
  }
  try {
    const bool novo = !m.FVerificaExiste(QStringLiteral("G_LIQPAGARCHPRE"), {}, tvGenerator);
    m.fbAtualizaGenerator(QStringLiteral("G_LIQPAGARCHPRE"), novo ? maiorLiquidacao(m) : 0);
  } catch (const EErro&) {
  }
  try {
    // Cross-settlement codes.
    m.fbAtualizaGenerator(QStringLiteral("G_CODCRUZCONTA"));
  } catch (const EErro&) {
  }
  try {
    // Editing numbers of the cash-account and cost-centre splits (shared with
    // the closings of receivable liquidation).
    m.fbAtualizaGenerator(QStringLiteral("G_ENCELIQ"));
  } catch (const EErro&) {
  }
  try {
    if (m.FVerificaExiste({}, QStringLiteral("LIQLOTEPAGARPORTIPO"), tvTabela)) {
      m.fbAtualizaGenerator(QStringLiteral("GEN_LIQLOTEPAGARPORTIPO_ID"));
      if (!m.FVerificaExiste(QStringLiteral("LIQLOTEPAGARPORTIPO_BI0"), QStringLiteral("LIQLOTEPAGARPORTIPO"), tvTrigger))
        m.fbAtualizaTrigger(QStringLiteral("LIQLOTEPAGARPORTIPO"), QStringLiteral("LIQLOTEPAGARPORTIPO_BI0"), ttBeforeInsert,
                            QStringLiteral("BEGIN\r"
                                           "  IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN\r"
                                           "    NEW.ID = GEN_ID(GEN_LIQLOTEPAGARPORTIPO_ID, 1);\r"
                                           "END"));
    }
  } catch (const EErro&) {
  }
}
