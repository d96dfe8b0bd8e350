#pragma once
// Step BANCO 18.12 of the older list: NF-e layout 3.10 (versions of PARANFE,
// schema-file rows and the web-service table), NFC-e event services and the
// operator of each NFC-e, card operators, brands and products as registers,
// CIAP invoices by agent, NFS-e service activities per municipality, shop
// order payments, goals per salesperson and the integer price-check modes of
// invoicing.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

void pAtualizaScript1812(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1812(TRegistroPassosAnteriores& r);

// The emission time of an invoice from its exit time "hh:mm" (seconds, when
// given, are not read): one minute earlier, as "hh:mm:00"; "00:00" stays at
// midnight ("00:00") and an empty exit time gives "00:00:00". An exit time
// that is not "hh:mm" gives an empty text.
QString FHoraEmissaoDaHoraSaida(const QString& horaSaida);

// The web-service rows of NF-e layout 3.10, homologation first.
void PAtualizaWebServicesNFe310(TUtilsAtualizaBD& m);

// Leaves PARANFEWS with the rows of layout 3.10 only (the download service at
// "1.00"): the rows of layout 1.10 go, a row that has a newer one for the same
// authority, service and environment goes, and the others take the version.
void PAtualizaVersoesWebServicesNFe(TUtilsAtualizaBD& m);
