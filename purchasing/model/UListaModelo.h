#pragma once
// The ordered lists of the received-invoice models: each owns its items
// (clearing the list or destroying it frees them), indexed from 0.
#include "core/base/UExcecao.h"
#include <QString>
#include <memory>
#include <vector>

template <typename T> class TListaModelo {
public:
  int Count() const { return int(m_itens.size()); }
  // Appends the item, which the list takes over; its index.
  int Add(std::unique_ptr<T> item)
  {
    m_itens.push_back(std::move(item));
    return Count() - 1;
  }
  // The item at an index; an index outside the list is an error.
  T* GetItem(int indice) const
  {
    if (indice < 0 || indice >= Count())
      throw EErro(QStringLiteral("List index out of bounds (%1)").arg(indice));
    return m_itens[size_t(indice)].get();
  }
  void Clear() { m_itens.clear(); }

private:
  std::vector<std::unique_ptr<T>> m_itens;
};
