/*
 * Supplies the by-name side of the models: a class's sorted property registry, removal of list
 * items with their ownership, and the conversion applied before a value is stored in a typed
 * property.
 */
#include "core/base/UObjeto.h"
#include "core/base/UConversao.h"
#include <algorithm>

TClasse::TClasse(QString nome, std::function<TObjeto*()> criar, std::vector<TPropriedade> propriedades)
  : m_nome(std::move(nome)), m_criar(std::move(criar)), m_propriedades(std::move(propriedades))
{
  // Stable, so names differing only in case keep their registration order, and propriedade finds
  // the first registered.
  std::stable_sort(m_propriedades.begin(), m_propriedades.end(), [](const TPropriedade& a, const TPropriedade& b) {
    return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
  });
}

const TPropriedade* TClasse::propriedade(const QString& nome) const
{
  for (const auto& p : m_propriedades)
    if (p.nome.compare(nome, Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

std::unique_ptr<TObjeto> TListaObjetos::Extract(int i)
{
  // The index must be within the list. The item is moved out first because erase destroys what the
  // slot still owns.
  std::unique_ptr<TObjeto> r = std::move(m_itens[size_t(i)]);
  m_itens.erase(m_itens.begin() + i);
  return r;
}

namespace orv {

QVariant converter(TTipoPropriedade tipo, const QVariant& v)
{
  switch (tipo) {
  case TTipoPropriedade::Texto: return conv::paraTexto(v);
  case TTipoPropriedade::Inteiro: return conv::paraInteiro(v);
  case TTipoPropriedade::Inteiro64: return qint64(conv::paraInteiro64(v));
  case TTipoPropriedade::Real: return conv::paraReal(v);
  case TTipoPropriedade::DataHora: return conv::paraDataHora(v);
  // Texts follow paraLogico, so "S" is true; other values are rounded to an integer first, so 0.4
  // is false.
  case TTipoPropriedade::Logico: return v.typeId() == QMetaType::QString ? conv::paraLogico(v) : QVariant(conv::paraInteiro(v) != 0);
  case TTipoPropriedade::Enumeracao: return conv::paraInteiro(v);
  case TTipoPropriedade::Binario: return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
  case TTipoPropriedade::Objeto: return v;
  }
  return v;
}

} // namespace orv
