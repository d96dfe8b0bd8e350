#pragma once
// A tax profile as the invoice item sees it: the profile's row, its fiscal
// codes for the operation type asked, the taxation that applies (default, or
// by fiscal classification and segment) and that taxation's rows per state.
#include "commerce/taxes/UPerfilimposto_operacao.h"
#include "commerce/taxes/UPerfilimposto_tributacao.h"
#include "commerce/taxes/UPerfilimposto_tributacao_uf.h"
#include "core/base/UObjeto.h"
#include <QString>
#include <memory>

class TPerfilimposto : public TObjeto {
public:
  TPerfilimposto();

  int Id = 0;
  bool Ativo = false;
  QString Descricao;
  // Created empty; the load of a profile does not fill them.
  std::unique_ptr<TListaObjetos> Filiais;
  std::unique_ptr<TListaObjetos> Operacoes;
  std::unique_ptr<TListaObjetos> Tributacoes;
  // The row of the operation type asked; none when the profile has none.
  std::unique_ptr<TPerfilimposto_operacao> Operacao;
  std::unique_ptr<TPerfilimposto_tributacao> Tributacao;
  // The taxation's rows per state; none when it has none.
  std::unique_ptr<TColPerfilimposto_tributacao_uf> TributacaoUF;
};
