/*
 * Creates every owned part of a new invoice except the branch, which stays null until SetFilial is
 * called.
 */
#include "purchasing/model/UNotaEntrada.h"

TNotaEntrada::TNotaEntrada()
  : FFornecedor(std::make_unique<TFornecedor>()), FOperacao(std::make_unique<TCdoperc>()),
    FProjeto(std::make_unique<TProjetoc>()), FCondicaoPagamento(std::make_unique<TCondicaoPagamento>()),
    FFretes(std::make_unique<TColConhecimentoFrete>()), FItens(std::make_unique<TColItemEntrada>())
{
}
