#include "schema/steps/URegimeEspecialNumeracao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"

void PGaranteNumeracaoRegimeEspecial(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("REGIMEESPECIAL");
  const QString generator = QStringLiteral("GEN_REGIMEESPECIAL");
  if (!m.FVerificaExiste({}, tabela, tvTabela) || m.FVerificaExiste(generator, {}, tvGenerator)) return;
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT MAX(ID) AS MAIOR FROM REGIMEESPECIAL"));
  q.Open();
  m.fbAtualizaGenerator(generator, q.FieldByName(QStringLiteral("MAIOR")).AsLargeInt());
}

void PCriaNumeracaoRegimeEspecial(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // A failure has been reported by the helper that met it and does not stop
  // the rest of the update.
  try {
    PGaranteNumeracaoRegimeEspecial(m);
  } catch (const EErro&) {
  }
}
