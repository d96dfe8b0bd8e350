#pragma once
// Step BANCO 20.05 of the older list: the recalculation log of output
// invoices, the purchase-order quantity triggers of received-invoice items,
// ICMS-ST per destination state, the fiscal-printer Z reductions with their
// web-service addresses, the key-value parameter tables, lost sales, the
// invoice-to-coupon link and the character domains that refuse NULL.
#include "schema/steps/URegistroPassos.h"
#include <QString>
#include <QStringList>

class TUtilsAtualizaBD;

// The nested step of BANCO 20.05, recorded in SCRIPTS on its own.
inline constexpr const char kPassoPadraoTipoValorImp2005[] = "ATUALIZA_DEFAULT_TIPOVALORIMP";

void pAtualizaScript2005(TAtualizaBaseDados& m, const QString& nome, bool grava);
// The three purchase-order triggers of NFENTRI; a failure is reported, not
// raised.
void PAlteraTriggersAtualOcItens(TUtilsAtualizaBD& m);
// The REDUCAOZWS row of (UF, type, environment) with this URL; a failure is
// reported, not raised.
void PAlterarWebServiceReducaoZ(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo, const QString& ambiente,
                                const QString& url);
// The character domains whose columns always hold a value (blanks at least).
const QStringList& FDominiosCaracterObrigatorios();
// Fills with blanks the NULLs of every table column on those domains, then
// makes the domains refuse NULL.
void PDominiosCaracterObrigatorios(TUtilsAtualizaBD& m);
void PRegistraPassosBanco2005(TRegistroPassosAnteriores& r);
