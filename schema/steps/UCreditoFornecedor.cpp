#include "schema/steps/UCreditoFornecedor.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"

namespace {

const QString kTabelaCredito = QStringLiteral("CREDITO_FORNECEDOR");

// The condition that finds the credit rows a consumption row points to.
QString condicaoDoCredito(const QString& linha)
{
  return QStringLiteral("   WHERE TIPOREGISTRO = 'C'\r"
                        "     AND CODEMPRESAORIGEM = %1.CODEMPRESAORIGEM\r"
                        "     AND TIPODOCUMENTO = %1.TIPODOCUMENTO\r"
                        "     AND DOCUMENTO = %1.DOCUMENTO\r"
                        "     AND CODFORNEC = %1.CODFORNEC;\r")
      .arg(linha);
}

void criaTriggerSeFaltar(TAtualizacaoBaseDados& m, const QString& nome, int tipo, const QString& corpo)
{
  if (!m.FVerificaExiste(nome, kTabelaCredito, tvTrigger)) m.fbAtualizaTrigger(kTabelaCredito, nome, tipo, corpo);
}

} // namespace

void PCriaObjetosCreditoFornecedor(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Each object is made only when missing; a failure has been reported by the
  // helper that met it and does not stop the rest of the update.
  try {
    if (!m.FVerificaExiste({}, kTabelaCredito, tvTabela)) return;
    m.fbAtualizaGenerator(QStringLiteral("GEN_CREDITO_FORNECEDOR_ID"));
    criaTriggerSeFaltar(m, QStringLiteral("CREDITO_FORNECEDOR_BI0"), ttBeforeInsert,
                        QStringLiteral("BEGIN\r"
                                       "  IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN\r"
                                       "    NEW.ID = GEN_ID(GEN_CREDITO_FORNECEDOR_ID, 1);\r"
                                       "END"));
    criaTriggerSeFaltar(m, QStringLiteral("CREDITO_FORNECEDOR_AI0"), ttAfterInsert,
                        QStringLiteral("BEGIN\r"
                                       "  IF (NEW.TIPOREGISTRO = 'M') THEN\r"
                                       "    UPDATE CREDITO_FORNECEDOR\r"
                                       "       SET VALOR_APROVEITADO = COALESCE(VALOR_APROVEITADO, 0) + COALESCE(NEW.VALOR_MOVIMENTO, 0)\r") +
                            condicaoDoCredito(QStringLiteral("NEW")) + QStringLiteral("END"));
    criaTriggerSeFaltar(m, QStringLiteral("CREDITO_FORNECEDOR_AD0"), ttAfterDelete,
                        QStringLiteral("BEGIN\r"
                                       "  IF (OLD.TIPOREGISTRO = 'M') THEN\r"
                                       "    UPDATE CREDITO_FORNECEDOR\r"
                                       "       SET VALOR_APROVEITADO = COALESCE(VALOR_APROVEITADO, 0) - COALESCE(OLD.VALOR_MOVIMENTO, 0)\r") +
                            condicaoDoCredito(QStringLiteral("OLD")) + QStringLiteral("END"));
  } catch (const EErro&) {
  }
}
