#include "schema/steps/UReprocessaMVGeral.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UPassosBanco1705.h"

void AtualizaPReprocessa_MVGeral(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("Erro ao atualizar a procedure PREPROCESSA_MVGERAL");
  try {
    const auto existe = [&](const char* tabela, const char* campo) {
      return m.FVerificaExiste(QString::fromLatin1(campo), QString::fromLatin1(tabela), tvCampo);
    };
    if (!FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PREPROCESSA_MVGERAL")) ||
        !m.FVerificaExiste(QStringLiteral("PREPROCESSA_MVGERAL"), {}, tvProcedure) ||
        !existe("PARACAD", "DEVOLUCAOMANTERPRECOCUSTOMEDIO") || !existe("NFENTRC", "CODOPER") ||
        !existe("CDOPERC", "DEVVENDA"))
      return;
    m.PExecutaSQL(FTextoProcedureFichaEstoque(QStringLiteral("PREPROCESSA_MVGERAL_1808")), titulo, false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("AtualizaPReprocessa_MVGeral"), titulo + ": " + e.mensagem());
  }
}
