#pragma once
// The DANFE designs, one per layout variant, as data for the layout engine
// (ULayoutRelatorio.h): portrait A4 (DanfeReduzido, 2 and 3, their discount
// twins and the "Ref" ones) and landscape (DanfePaisagem, DanfePaisagemDesconto,
// DanfePaisagemTotalDesc and the "Ref" ones).
#include "ULayoutRelatorio.h"

namespace danfe {

// Whether a design of that name exists.
bool FExisteDesenho(const QString& variante);
// The design of the variant; DanfePaisagemTotalDescRef, which has none, gets
// DanfePaisagemTotalDesc's. An unknown name gets DanfeReduzido's.
relatorio::TLayoutRelatorio FDesenhoDanfe(const QString& variante);

} // namespace danfe
