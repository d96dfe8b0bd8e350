#pragma once
// Steps BANCO 20.03, PRJ_REFACTORY_NFSAIDA, SAT 19.09 and PRJ_REFACTORY 20.01
// of the older list: the ICMS-ST settings per state, the ICMS assessment of
// the stock on an inventory date, the batch tables' keys, the invoice notes as
// a text blob and the 400-character invoice-number procedure; the output
// invoice's withheld taxes and apportionments and the user's messages for
// SEFAZ rejections; the tables of the SAT fiscal coupon; the order totaliser
// PTOTALIZA_PEDIDOCI.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// NFSAIDC.ANOTACOES as a text blob (BLOB50), its text kept. A text column is
// copied into a new blob column, dropped, and the copy takes its name; a run
// cut short between those statements is completed by the next one.
void PConverteAnotacoesNotaSaida(TUtilsAtualizaBD& m);
// Installs PTOTALIZA_PEDIDOCI: the order's total is its active items' total
// less the percentage discount (rounded to five decimals, then cut to two),
// the value discount, plus the surcharge; each active item gets its share of
// it. A failure is reported under "Erro ao atualizar a Procedure
// PTOTALIZA_PEDIDOCI" and raised.
void PAtualizaProcedurePTotalizaPedidoCI(TUtilsAtualizaBD& m);

void pAtualizaScript2003(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptPrjRefactoryNFSaida(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptSAT1909(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptPrjRefactory2001(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2003(TRegistroPassosAnteriores& r);
