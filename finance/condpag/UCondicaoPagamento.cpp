/*
 * Decides whether a request's instalments are taken as given or computed from its term code.
 */
#include "finance/condpag/UCondicaoPagamento.h"

bool TCondicaoPagamento::TemParcelasDefinidas() const
{
  return FParcelas.Count() > 0 || FCodPrazo.trimmed().isEmpty();
}
