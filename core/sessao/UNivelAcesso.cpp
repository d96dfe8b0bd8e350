#include "core/sessao/UNivelAcesso.h"

TNivelAcesso* TColNivelAcesso::BuscaNivel(const QString& tela) const
{
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->GetTela().compare(tela, Qt::CaseInsensitive) == 0) return Items(i);
  return nullptr;
}

std::unique_ptr<TNivelAcesso> TColNivelAcesso::Remove(TNivelAcesso* nivel)
{
  for (int i = 0; i < Count(); ++i)
    if (Items(i) == nivel) return std::unique_ptr<TNivelAcesso>(static_cast<TNivelAcesso*>(Extract(i).release()));
  return nullptr;
}
