/*
 * Answers region questions from one fixed table of state codes, whose row index is the region
 * number used by RegiaoUF and by the Eh methods. Reordering the rows would change the numbers
 * returned and the meaning of each Eh method.
 */
#include "commerce/taxes/URegioesUtil.h"
#include <QStringList>

namespace {
// In the order the regions are tried, which is also their number.
const QStringList& estadosPorRegiaoImpostos(int regiao)
{
  static const QStringList regioes[] = {
    {"PR", "SC", "RS"},
    {"MG", "SP", "RJ", "ES"},
    {"RR", "RO", "AP", "AM", "PA", "AC", "TO"},
    {"MA", "RN", "CE", "PI", "BA", "PB", "PE", "AL", "SE"},
    {"MT", "MS", "GO", "DF"},
  };
  // No range check: callers must pass 0 to 4, as those below do.
  return regioes[regiao];
}

bool naRegiaoImpostos(const QString& uf, int regiao)
{
  // Ignores case but not spaces: "sp" matches, " SP" does not.
  return estadosPorRegiaoImpostos(regiao).contains(uf, Qt::CaseInsensitive);
}
} // namespace

int TRegioesUtil::RegiaoUF(const QString& uf)
{
  for (int regiao = 0; regiao < 5; ++regiao)
    if (naRegiaoImpostos(uf, regiao)) return regiao;
  // An unknown code such as "XX" gives 0 here, yet EhSul is false for it, so the two are not
  // interchangeable.
  return 0;
}

bool TRegioesUtil::EhSul(const QString& uf) { return naRegiaoImpostos(uf, 0); }
bool TRegioesUtil::EhSudeste(const QString& uf) { return naRegiaoImpostos(uf, 1); }
bool TRegioesUtil::EhNorte(const QString& uf) { return naRegiaoImpostos(uf, 2); }
bool TRegioesUtil::EhNordeste(const QString& uf) { return naRegiaoImpostos(uf, 3); }
bool TRegioesUtil::EhCentroOeste(const QString& uf) { return naRegiaoImpostos(uf, 4); }
