#pragma once
// The procedure PGRAVA_MVGERAL_COM_ID, through which the cost recomputation
// of entered invoices alters the entry movement of one item in MVGERAL. Its
// text is kept as a resource beside the material movement objects; an
// update installs it where the procedure is missing (the older list's step
// of purchase-entry item ids installs the full writer, which stays).
#include <QString>

class TAtualizacaoBaseDados;

// Every update; a failure is reported by the helper and does not stop the update.
void PCriaProcedureMvGeralComId(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
