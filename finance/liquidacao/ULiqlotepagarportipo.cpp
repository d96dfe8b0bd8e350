/*
 * Holds one liquidation link and keeps its entity type in range: the full constructor and the
 * registered property both go through SetTipoentidade instead of writing the field.
 */
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "core/base/UExcecao.h"

ORV_REGISTRA(TLiqlotepagarportipo, orv::prop("Id", &TLiqlotepagarportipo::FId),
             orv::prop("Codempresa", &TLiqlotepagarportipo::FCodempresa),
             orv::prop("Numord", &TLiqlotepagarportipo::FNumord),
             orv::propFuncao<TLiqlotepagarportipo, int>(
               "Tipoentidade", [](const TLiqlotepagarportipo& l) { return int(l.GetTipoentidade()); },
               [](TLiqlotepagarportipo& l, const int& v) { l.SetTipoentidade(quint8(v)); }),
             orv::prop("Numliquidacao", &TLiqlotepagarportipo::FNumliquidacao))

TLiqlotepagarportipo::TLiqlotepagarportipo(const QString& codempresa, const QString& numord, quint8 tipoentidade,
                                           int numliquidacao)
  : FCodempresa(codempresa), FNumord(numord), FNumliquidacao(numliquidacao)
{
  // A refused type throws here, so no link is constructed.
  SetTipoentidade(tipoentidade);
}

void TLiqlotepagarportipo::SetTipoentidade(quint8 v)
{
  // Checked before the assignment, so a refused value leaves the previous type in place; 251 is
  // the highest accepted.
  if (v >= 252) throw EErro(QStringLiteral("Valor inválido para o tipo da entidade!"));
  FTipoentidade = v;
}
