/*
 * Starts each freight bill with empty carrier, tax and payment objects, so its getters have
 * something to return.
 */
#include "purchasing/model/UConhecimentoFrete.h"

TConhecimentoFrete::TConhecimentoFrete()
  : FTransportadora(std::make_unique<TTranspt>()), FICMS(std::make_unique<TICMS>()), FPIS(std::make_unique<TPIS>()),
    FCOFINS(std::make_unique<TCOFINS>()), FCondicaoPagamento(std::make_unique<TCondicaoPagamento>())
{
}
