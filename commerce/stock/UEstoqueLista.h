#pragma once
// What the stock entries of every control share: a list of records given at
// creation, held by shared ownership, one entry per record.
#include "commerce/products/UEstoque.h"
#include <memory>

template <typename L> class TEstoqueLista : public IEstoque {
public:
  explicit TEstoqueLista(std::shared_ptr<L> lista) : FLista(std::move(lista)) {}

  TObjeto* getItem(int indice) override { return FLista->Items(indice); }
  int getQuantidadeItens() override { return FLista->Count(); }
  L* lista() const { return FLista.get(); }

protected:
  std::shared_ptr<L> FLista;
};
