#pragma once
// Step PRJ_REFACTORY_NFENT of the older list: item ids in the keys of the
// received-invoice items, their ICMS-ST rows and the batch movements; the
// batches of an entry item (NFENTRILOTES); serial-number values and
// blocking; the stock movement procedures and the stock card keyed by item
// id; and the offline-integration triggers of the item and movement tables.
// The list runs it while the offline-integration triggers are switched off,
// so the back-fill of the new columns queues nothing.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The movement writer, its update trigger, the reprocessing and the stock
// card, each keyed by item id; each installed only where what it reads is
// there, each failure reported under its own title and passed over.
void PCriaProcedurePGrava_MvGeral_COM_ID(TUtilsAtualizaBD& m);
void PAtualizaTriggerMVGERAL_AU0(TUtilsAtualizaBD& m);
void PAtualizaProcReprocessaMvGeral(TUtilsAtualizaBD& m);
void PAtualizaProcPKARDEX_PREENCHIMENTO(TUtilsAtualizaBD& m);
void PAtualizaProcPKARDEX(TUtilsAtualizaBD& m);

// The texts those versions install, which later steps extend: the
// reprocessing that matches each movement on its sequence, and the
// stock-card line (with the movement's item id when asked).
QString FTextoPReprocessaMvGeralComItem();
QString FTextoPKardexPreenchimentoComItem(bool comItem);

// The missing <TABLE>_INC, _ALT and _EXC triggers of the fourteen item and
// movement tables (an existing one keeps its body). Never raises.
void pAtualizaTriggersOffline(TUtilsAtualizaBD& m);

void pAtualizaScriptPrjRefactoryNFEntrada(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosRefactoryNFEnt(TRegistroPassosAnteriores& r);
