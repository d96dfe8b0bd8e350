/*
 * Finds, tests for and takes out access entries. The search always returns an object, owned by the
 * collection, while the other two compare addresses, so an entry kept outside the list counts as
 * absent for them.
 */
#include "core/sessao/UNivelAcesso.h"

TNivelAcesso* TColNivelAcesso::BuscaNivel(const QString& tela) const
{
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->GetTela().compare(tela, Qt::CaseInsensitive) == 0) return Items(i);
  for (const auto& avulso : m_avulsos)
    if (avulso->GetTela().compare(tela, Qt::CaseInsensitive) == 0) {
      // An earlier caller may have changed the level through the pointer it received.
      avulso->SetNivel(0);
      return avulso.get();
    }
  m_avulsos.push_back(std::make_unique<TNivelAcesso>(tela, 0));
  return m_avulsos.back().get();
}

bool TColNivelAcesso::Contem(const TNivelAcesso* nivel) const
{
  for (int i = 0; i < Count(); ++i)
    if (Items(i) == nivel) return true;
  return false;
}

std::unique_ptr<TNivelAcesso> TColNivelAcesso::Remove(TNivelAcesso* nivel)
{
  for (int i = 0; i < Count(); ++i)
    if (Items(i) == nivel) return std::unique_ptr<TNivelAcesso>(static_cast<TNivelAcesso*>(Extract(i).release()));
  return nullptr;
}
