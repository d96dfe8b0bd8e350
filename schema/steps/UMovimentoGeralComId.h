#pragma once
// The procedure PGRAVA_MVGERAL_COM_ID, through which the cost recomputation
// of entered invoices alters the entry movement of one item in MVGERAL. Its
// text is kept as a resource beside the material movement objects; every
// update installs it again (CREATE OR ALTER).
#include <QString>

class TAtualizacaoBaseDados;

// Every update; a failure is reported by the helper and does not stop the update.
void PCriaProcedureMvGeralComId(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
