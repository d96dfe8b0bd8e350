#include "schema/steps/UNumeracaoControleCampos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"

namespace {

qint64 ncc_maiorId(TAtualizacaoBaseDados& m, const QString& tabela)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT MAX(ID) AS MAIOR FROM ") + tabela);
  q.Open();
  return q.FieldByName("MAIOR").AsLargeInt();
}

void ncc_numeracao(TAtualizacaoBaseDados& m, const QString& tabela, const QString& generator, bool sempre)
{
  // A failure has been reported by the helper that met it and does not stop
  // the rest of the update.
  try {
    if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
    const bool novo = !m.FVerificaExiste(generator, {}, tvGenerator);
    m.fbAtualizaGenerator(generator, novo ? ncc_maiorId(m, tabela) : 0);
    const QString trigger = tabela + QStringLiteral("_BI0");
    if (!m.FVerificaExiste(trigger, tabela, tvTrigger))
      m.fbAtualizaTrigger(tabela, trigger, ttBeforeInsert,
                          QStringLiteral("BEGIN\r") +
                            (sempre ? QString() : QStringLiteral("  IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN\r")) +
                            QStringLiteral("    NEW.ID = GEN_ID(") + generator + QStringLiteral(", 1);\rEND"));
  } catch (const EErro&) {
  }
}

} // namespace

void PCriaNumeracaoControleCampos(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // A mandatory pair is known by its routine and field: every new row is numbered.
  ncc_numeracao(m, QStringLiteral("CAMPOSOBRIGATORIOS"), QStringLiteral("GEN_CAMPOSOBRIGATORIOS"), true);
}
