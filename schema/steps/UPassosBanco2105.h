#pragma once
// Step BANCO 21.05 of the older list: a product sold in several units with
// their own prices and bar codes, wholesale discounts by quantity, batch
// dates, the MS NFC-e services, the CFOPs that never compute the interstate
// difference (NAOGERADIFAL) and the versions of the stock procedures that
// treat an own entry of a sales order (type "06") by its order and invoice.
#include "schema/steps/URegistroPassos.h"
#include <QString>
#include <QStringList>

class TUtilsAtualizaBD;

// The 52 CFOPs whose operations compute no interstate difference, in order.
const QStringList& FCfopsNaoGeramDifal();

// The stock procedures of this step (CREATE OR ALTER texts).
QString FTextoPGravaMvGeral2105();
QString FTextoPReprocessaMvGeral2105();
// The stock-card line takes the movement's item id when comItem.
QString FTextoPKardexPreenchimento2105(bool comItem);
// Each installs its procedure where the tables it reads are there; a failure
// is reported and the calling step goes on.
void AtualizaPKardex_Preencimento(TUtilsAtualizaBD& m);
void AtualizaPGrava_MVGeral(TUtilsAtualizaBD& m);
void AtualizaPReprocessa_MVGeral(TUtilsAtualizaBD& m);

// The warning that lists the units that divide (none: no box).
void PVerificaUnidadesDivide(TUtilsAtualizaBD& m);

void pAtualizaScript2105(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2105(TRegistroPassosAnteriores& r);
