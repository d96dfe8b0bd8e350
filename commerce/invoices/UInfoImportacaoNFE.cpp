/*
 * Finds and sums additions by walking them in the order they were added; a pointer returned stays
 * owned by the declaration.
 */
#include "commerce/invoices/UInfoImportacaoNFE.h"

TProdutoAdicao* TInfoImportacaoNFE::BuscarAdicaoProduto(const QString& codProd) const
{
  for (const auto& a : FAdicoes)
    if (a->CodProd == codProd) return a.get();
  return nullptr;
}

double TInfoImportacaoNFE::TotalII() const
{
  double total = 0;
  for (const auto& a : FAdicoes) total += a->VlrII;
  return total;
}
