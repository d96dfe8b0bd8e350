#pragma once
// Step BANCO 16.08 of the older list (entry 106): NF-e correction letters
// and addressee manifestation, the ICMS rate differential of purchases,
// attachments and cancellation letters, quotations and purchase orders keyed
// by branch, purchase-invoice numbers of nine characters, the revenue-nature
// codes, the issued invoices' apportioned discount, the event-reception
// addresses and the sales-order keys.
#include "schema/steps/URegistroPassos.h"
#include <QString>
#include <QStringList>

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

void pAtualizaScript1608(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1608(TRegistroPassosAnteriores& r);

// The quotations keyed by branch (only where COTACAOI exists). On the first
// run, headers repeating a code are reconciled: identical ones become one;
// different ones are all kept, listed in the returned text (empty when none)
// and reported, and the keys wait for them to be resolved by hand. Items
// without a header go.
QString PAcertaCotacaoPorEmpresa(TUtilsAtualizaBD& m);

// A unit of UNIDADES for every sale and entry unit of the products that lacks
// one (itself as description, factor 1, "M").
void PIncluiUnidadesFaltantes(TUtilsAtualizaBD& m);

// The purchase orders keyed by branch: headers without items go, a header
// takes the highest branch of its items.
void PAcertaOCCabecPorEmpresa(TUtilsAtualizaBD& m);

// The issued invoices whose items lack the apportioned discount get it.
void PRateiaDescontoNotasSaida(TUtilsAtualizaBD& m);

// The event-reception addresses (service "8", layout 2.00) of the state
// authorities and of the national environment, each on the host of its own
// environment.
void PAlteraEventosNFe(TUtilsAtualizaBD& m, const QStringList& autoridades);
