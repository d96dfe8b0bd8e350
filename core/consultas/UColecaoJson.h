#pragma once
// A list of answer objects read from a JSON array, in the array's order: each
// item is built from its own JSON text. A text that is not an array gives an
// empty list; GetItem out of range gives an empty object.
#include <QList>
#include <QString>

template <typename T> class TJSONColecao {
public:
  TJSONColecao() = default;
  explicit TJSONColecao(const QString& textoJsonArray);
  int Count() const { return int(m_itens.size()); }
  T GetItem(int indice) const { return m_itens.value(indice); }

private:
  QList<T> m_itens;
};

// The items of a JSON array, each as its own JSON text (UColecaoJson.cpp).
QList<QString> FItensArrayJson(const QString& textoJsonArray);

template <typename T> TJSONColecao<T>::TJSONColecao(const QString& textoJsonArray)
{
  for (const QString& item : FItensArrayJson(textoJsonArray)) m_itens.append(T(item));
}
