/*
 * Creates received items with their parts already allocated, totals them with taxes, and appends
 * them to or finds them in their ordered list.
 */
#include "purchasing/model/UItemEntrada.h"

TItemEntrada::TItemEntrada()
  : FProduto(std::make_shared<TProduto>()), FImpostos(std::make_unique<TImposto>()),
    FGrade(std::make_unique<TGradeItem>()), FSeries(std::make_unique<TColSerieItem>()),
    FLotes(std::make_unique<TColLotes>())
{
}

double TItemEntrada::TotalImpostos() const
{
  const TICMS& icms = *FImpostos->ICMS;
  // With 10 units at 5.00 less 1.00 each, shared discount 2, freight 3 and IPI 4, the total is 40
  // - 2 + 3 + 4 = 45; an ST of 6 makes it 51 only when the flag is set.
  const double st = icms.FaturamentoDiretoVeiculos ? icms.ValorICMSST : 0.0;
  return TotalLiquido() - DescRateado + FreteRateado + EncargosRateado + FImpostos->IPI->Valor + st + icms.FCPST->Valor;
}

bool TColItemEntrada::Add(std::unique_ptr<TItemEntrada> item)
{
  if (!item) return false;
  TItemEntrada* p = item.get();
  try {
    // The list takes ownership here, so the index is written through the raw pointer kept
    // beforehand.
    p->ItemIndex = TListaModelo<TItemEntrada>::Add(std::move(item));
  } catch (...) {
    return false;
  }
  return true;
}

TItemEntrada* TColItemEntrada::Localizar(const QString& codProd, const QString& codGrade, int idItem) const
{
  for (int i = 0; i < Count(); ++i) {
    TItemEntrada* item = GetItem(i);
    if (item->Produto()->GetCodprod() != codProd) continue;
    if (!codGrade.isEmpty() && item->Grade()->CodGrade != codGrade) continue;
    if (idItem != 0 && item->Id_Item != idItem) continue;
    return item;
  }
  return nullptr;
}
