#pragma once
// What the product DAOs share to turn a result into generated models and to
// bind the values of a condition written by the caller.
#include "core/bd/UConsulta.h"
#include "core/bd/UGenericDAO.h"
#include "params/UMapaModelo.h"
#include <memory>

namespace produtos {

// Every ":NAME" of the statement named in `valores` takes its value.
inline void vincularValores(TConsulta& q, const TValoresParametros& valores)
{
  for (const auto& [nome, valor] : valores) {
    TParametro& p = q.ParamByName(nome);
    if (valor.typeId() == QMetaType::QString) p.setAsString(valor.toString());
    else if (valor.typeId() == QMetaType::QDate) p.setAsDateTime(valor.toDate().startOfDay());
    else p.setValue(valor);
  }
}

// Opens the statement: none without a row, else a new model of its first row.
template <typename T> std::unique_ptr<T> primeiraLinha(TConsulta& q)
{
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto m = std::make_unique<T>();
  mapa::carregar(q, *m, T::mapa());
  return m;
}

// Opens the statement: none without a row, else a new list with a new model per row.
template <typename L, typename T> std::unique_ptr<L> todasLinhas(TConsulta& q)
{
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<L>();
  const mapa::TLeitorModelo leitor(q, T::mapa());
  for (; !q.Eof(); q.Next()) {
    auto m = std::make_unique<T>();
    leitor.carregar(q, *m);
    lista->Add(std::move(m));
  }
  return lista;
}

} // namespace produtos
