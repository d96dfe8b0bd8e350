#include "schema/steps/UFotoCliente.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCorrigeColunaFotoCliente(TAtualizacaoBaseDados& m, const QString&, bool)
{
  const QString tabela = QStringLiteral("FOTOCLIENTE");
  const QString coluna = QStringLiteral("FOTO");
  try {
    if (!m.FVerificaExiste(coluna, tabela, tvCampo)) return;
    if (m.FDominioCampo(tabela, coluna).trimmed().toUpper() == u"BLOBBINARIO") return;
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM FOTOCLIENTE"));
    q.Open();
    if (!q.IsEmpty()) return;
    m.PExcluiCampo(tabela, coluna);
  } catch (const EErro&) {
  }
}
