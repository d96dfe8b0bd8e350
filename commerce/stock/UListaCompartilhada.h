#pragma once
// A list of records held by shared ownership: the list and whoever took a
// record out of it (a caller, a stock entry) share the record, so that taking
// one out, emptying the list or destroying it never frees a record that is
// still held, and a record nobody holds any more is freed.
#include "core/base/UExcecao.h"
#include <QString>
#include <memory>
#include <vector>

template <typename T> class TListaCompartilhada {
public:
  virtual ~TListaCompartilhada() = default;

  int Count() const { return int(m_itens.size()); }
  // The record at a 0-based position; a position outside the list raises an index error.
  T* Items(int indice) const { return Item(indice).get(); }
  const std::shared_ptr<T>& Item(int indice) const
  {
    if (indice < 0 || indice >= Count())
      throw EErro(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return m_itens[size_t(indice)];
  }
  void Add(std::shared_ptr<T> item) { m_itens.push_back(std::move(item)); }
  // Takes the record out of the list; it lives on as long as someone holds it.
  std::shared_ptr<T> Extract(int indice)
  {
    std::shared_ptr<T> item = Item(indice);
    m_itens.erase(m_itens.begin() + indice);
    return item;
  }
  void Delete(int indice) { Extract(indice); }
  void Clear() { m_itens.clear(); }

  auto begin() const { return m_itens.begin(); }
  auto end() const { return m_itens.end(); }

private:
  std::vector<std::shared_ptr<T>> m_itens;
};
