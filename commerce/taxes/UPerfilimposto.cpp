/*
 * Allocates every part empty, so a new profile has no null members; TPerfilimpostoDAO::Buscar then
 * replaces Operacao, Tributacao and TributacaoUF, and may leave Operacao or TributacaoUF null.
 */
#include "commerce/taxes/UPerfilimposto.h"

TPerfilimposto::TPerfilimposto()
  : Filiais(std::make_unique<TListaObjetos>()), Operacoes(std::make_unique<TListaObjetos>()),
    Tributacoes(std::make_unique<TListaObjetos>()), Operacao(std::make_unique<TPerfilimposto_operacao>()),
    Tributacao(std::make_unique<TPerfilimposto_tributacao>()), TributacaoUF(std::make_unique<TColPerfilimposto_tributacao_uf>())
{
}
