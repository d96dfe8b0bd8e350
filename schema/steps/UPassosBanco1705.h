#pragma once
// Step BANCO 17.05 of the older list: the product ledger's reprocessing
// (PREPROCESSA_MVGERAL with the two procedures it reads,
// PFILTRO_REPROCESSA_MVGERAL and PCALC_ESTA_PC_PMA_MVGERAL), the writer of a
// product's current stock and prices (PGRAVA_EST_PC_PM_COMPPROD), the names
// of the movement types (PTIPO_MOV), the stock card (PKARDEX_PREENCHIMENTO,
// PKARDEX) and the PIS/COFINS columns of the materials.
//
// A procedure is installed only where the tables and columns it reads are
// kept: a database whose ledger keeps no running stock and average
// (MVGERAL.ESTOQANT, PRECMEDANT, PRECOMEDIO) keeps its empty reprocessing,
// and the stock card needs the inventory, transfer and entry/exit tables.
#include "schema/steps/URegistroPassos.h"
#include <QString>
#include <QStringList>

class TUtilsAtualizaBD;

// The procedures this step installs, in installation order.
const QStringList& FProceduresFichaEstoque();
// The text of one of them (CREATE OR ALTER).
QString FTextoProcedureFichaEstoque(const QString& nome);
// Whether the tables and columns the procedure reads, and the procedures it
// calls, are in the database.
bool FPodeCriarProcedureFichaEstoque(TUtilsAtualizaBD& m, const QString& nome);
// Installs the procedures whose tables are there; each failure is reported
// and the next goes on.
void PCriaProceduresFichaEstoque(TUtilsAtualizaBD& m);

void pAtualizaScript1705(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1705(TRegistroPassosAnteriores& r);
