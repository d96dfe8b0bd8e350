#include "schema/steps/UIdentidadeTabela.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"

QString FCorpoTriggerIdentidade(const QString& generator, bool sempreNumera)
{
  return (sempreNumera ? QStringLiteral("BEGIN\r  NEW.ID = GEN_ID(")
                       : QStringLiteral("BEGIN\r"
                                        "  IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN\r"
                                        "    NEW.ID = GEN_ID(")) +
         generator + QStringLiteral(", 1);\rEND");
}

void PAtualizaIdentidadeTabela(TUtilsAtualizaBD& m, const QString& tabela, const QString& trigger,
                               const QString& generator)
{
  m.fbAtualizaGenerator(generator);
  m.fbAtualizaTrigger(tabela, trigger, ttBeforeInsert, FCorpoTriggerIdentidade(generator));
}

void PCriaIdentidadeTabela(TUtilsAtualizaBD& m, const QString& tabela, const QString& generator,
                           const QString& trigger, bool sempreNumera)
{
  try {
    if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
    if (!m.FVerificaExiste(generator, {}, tvGenerator)) m.fbAtualizaGenerator(generator);
    if (!m.FVerificaExiste(trigger, tabela, tvTrigger))
      m.fbAtualizaTrigger(tabela, trigger, ttBeforeInsert, FCorpoTriggerIdentidade(generator, sempreNumera));
  } catch (const EErro&) {
  }
}
