#pragma once
// Step CONTRATO TELEFONIA 10POS of the older list: the telephone-contract
// number of the mobile-phone sales at ten characters, and the procedures and
// trigger of those sales that read it.
#include "schema/steps/URegistroPassos.h"
#include <QString>
#include <QStringList>

class TUtilsAtualizaBD;

// The text of one of the telephony objects (procedure or trigger) by name:
// PPREENCHEITENSDEVOLVIDOS, PGRAVAMUDANCASTATUS, LISTASERVICOSCONTRATO,
// PEDIDOI_BI_CONTRATO, PREGBATIMENTOMETAMESCONTROLE,
// PREGISTRABATIMENTOMETAMENSAL, PREGISTRABATIMENTOMETAMENSALWEB.
QString FTextoObjetoTelefonia(const QString& nome);
// Those names in the order they are made.
const QStringList& FObjetosTelefonia();
// Whether the tables, columns and procedures the object reads are all in
// the database (the sales-goal and contract-status tables belong to the
// telephony installations; this program does not make them).
bool FPodeCriarObjetoTelefonia(TUtilsAtualizaBD& m, const QString& nome);
// Every telephony object whose objects are there is made or replaced; the
// others are passed over. A failure is reported under the object's title and
// raised.
void PCriaObjetosTelefonia(TUtilsAtualizaBD& m);

void pAtualizaScriptContratoTelefonia10Pos(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosTelefonia10Pos(TRegistroPassosAnteriores& r);
