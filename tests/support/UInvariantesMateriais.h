#pragma once
// The rules the material stock movements keep whatever wrote them, read by
// replaying each chain of MVGERALMAT (branch, material, grid, in order of
// date and sequence) from nothing:
// - each movement's ESTOQANT is the running stock (types up to "50" add,
//   higher types take away) and its PRECMEDANT the running average;
// - an entry ("01") keeps its own cost and its PRECOMEDIO is the weighted
//   average (the entry's cost when the stock before it or its quantity is
//   not above zero and their sum is; 0 when the sum is not above zero);
//   another type carries the cost and the average (never below 0) of the
//   movement before it;
// - COMPMATERIAL holds the stock and the average the chain ends with (for a
//   material moved in a single grid), and a row without movements has none.
// - with lot control on (PARAFAT.CONTROLELOTE "S"), an entry document's
//   material lots (LOTESMAT, type "01") mirror its "01" lot movements
//   (MVLOTESMAT), one for one with the same quantity;
// - a material lot's withdrawn quantity (QTDEBAIXADA over its register
//   rows of the branch) adds up to its write-offs (LOTEMOVBAIXAMAT) while
//   they do not exceed what came in.
// - each item of a stock-moving entry of materials has its purchase-entry
//   movements ("01") of its output-unit quantity, and an entry's "01"
//   movement has its item.
// - a material has at most one principal supplier (RELMATERIAISFORNEC).
// They are part of the financial invariants (violacoesFinanceiras).
#include "UInvariantesFinanceiros.h"

class TConexaoBanco;

namespace teste {

QList<TViolacao> violacoesMateriais(TConexaoBanco* conexao);

} // namespace teste
