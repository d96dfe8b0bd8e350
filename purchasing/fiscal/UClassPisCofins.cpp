/*
 * Computes one material's PIS and COFINS from its rounded base, and keeps the list that owns such
 * entries.
 */
#include "purchasing/fiscal/UClassPisCofins.h"
#include "core/funcoes/UNumeros.h"

double TClassPisCofins::FBaseCalculo() const { return FArredondaDecimais(ValorBase + m_baseAdicional, 2); }

// The rate applies to the already rounded base: 33.33 at 1.65 gives 0.549945, stored as 0.55.
double TClassPisCofins::FValorPis() const { return FArredondaDecimais(FBaseCalculo() * AliqPis / 100.0, 2); }

double TClassPisCofins::FValorCofins() const { return FArredondaDecimais(FBaseCalculo() * AliqCofins / 100.0, 2); }

int TClassColPisCofins::Add(std::unique_ptr<TClassPisCofins> item)
{
  m_itens.push_back(std::move(item));
  return UltimoIndice();
}

// The index must lie in 0 to Count() - 1, because erase does not check it.
void TClassColPisCofins::Delete(int indice) { m_itens.erase(m_itens.begin() + indice); }

void TClassColPisCofins::Limpa()
{
  while (!m_itens.empty()) m_itens.pop_back();
}
