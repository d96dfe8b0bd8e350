#include "schema/steps/UContasFilialTipoOperacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaObjetosContasFilialTipoOperacao(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Made only when missing; a failure has been reported by the helper that
  // met it and does not stop the rest of the update. Rows numbered before the
  // generator existed push its start past their highest ID.
  const QString tabela = QStringLiteral("CONTACONTABIL_TPO_FILIAL");
  const QString generator = QStringLiteral("GEN_CONTACONTABIL_TPO_FILIAL");
  try {
    m.fbAtualizaGenerator(generator);
    if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT COALESCE(MAX(ID), 0) ID FROM CONTACONTABIL_TPO_FILIAL"));
    q.Open();
    const qint64 maior = q.FieldByName(QStringLiteral("ID")).AsLargeInt();
    q.Close();
    if (maior > 0) m.fbAtualizaValorGenerator(generator, maior);
  } catch (const EErro&) {
  }
}
