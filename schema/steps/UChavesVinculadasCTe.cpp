#include "schema/steps/UChavesVinculadasCTe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaNumeracaoChavesVinculadasCTe(TAtualizacaoBaseDados& m, const QString&, bool)
{
  const QString tabela = QStringLiteral("CHAVENFEVINCULADACTE_NFENTRCMAT");
  // A failure has been reported by the helper that met it and does not stop
  // the rest of the update.
  try {
    if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT MAX(CODIGO) AS MAIOR FROM ") + tabela);
    q.Open();
    const qint64 maior = q.FieldByName("MAIOR").AsLargeInt();
    q.Close();
    // Only ever raised: codes given by earlier versions are never taken again.
    m.fbAtualizaGenerator(QStringLiteral("GEN_CHAVENFEVINCULADACTE"), maior);
  } catch (const EErro&) {
  }
}
