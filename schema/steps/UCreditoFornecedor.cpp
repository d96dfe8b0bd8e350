#include "schema/steps/UCreditoFornecedor.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"

namespace {

const QString kTabelaCredito = QStringLiteral("CREDITO_FORNECEDOR");

// The credit rows a consumption row points to, and its amount added with
// the sign given.
QString cf_corpoSaldo(const QString& linha, const QString& sinal)
{
  return QStringLiteral("BEGIN\r"
                        "  IF (%1.TIPOREGISTRO = 'M') THEN\r"
                        "    UPDATE CREDITO_FORNECEDOR\r"
                        "       SET VALOR_APROVEITADO = COALESCE(VALOR_APROVEITADO, 0) %2 COALESCE(%1.VALOR_MOVIMENTO, 0)\r"
                        "     WHERE TIPOREGISTRO = 'C'\r"
                        "       AND CODEMPRESAORIGEM = %1.CODEMPRESAORIGEM\r"
                        "       AND TIPODOCUMENTO = %1.TIPODOCUMENTO\r"
                        "       AND DOCUMENTO = %1.DOCUMENTO\r"
                        "       AND CODFORNEC = %1.CODFORNEC;\r"
                        "END")
      .arg(linha, sinal);
}

} // namespace

void PCriaTriggersCreditoFornecedor(TUtilsAtualizaBD& m)
{
  try {
    m.fbAtualizaGenerator(QStringLiteral("GEN_CREDITO_FORNECEDOR_ID"));
    m.fbAtualizaTrigger(kTabelaCredito, QStringLiteral("CREDITO_FORNECEDOR_BI0"), ttBeforeInsert,
                        QStringLiteral("BEGIN\r"
                                       "  IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN\r"
                                       "    NEW.ID = GEN_ID(GEN_CREDITO_FORNECEDOR_ID, 1);\r"
                                       "END"));
    m.fbAtualizaTrigger(kTabelaCredito, QStringLiteral("CREDITO_FORNECEDOR_AI0"), ttAfterInsert,
                        cf_corpoSaldo(QStringLiteral("NEW"), QStringLiteral("+")));
    m.fbAtualizaTrigger(kTabelaCredito, QStringLiteral("CREDITO_FORNECEDOR_AD0"), ttAfterDelete,
                        cf_corpoSaldo(QStringLiteral("OLD"), QStringLiteral("-")));
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Houve um erro alterar a tabela CREDITO_FORNECEDOR."), " Exceção: " + e.mensagem());
  }
}
