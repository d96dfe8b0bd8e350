#pragma once
// Database objects that number the financial movements: the procedure
// PGERANUMORD (twelve-digit movement numbers, drawn from a generator so that
// a number is never given twice, whatever transaction draws it), the
// generator G_LIQPAGARCHPRE of batch and cheque liquidation numbers, the
// generator G_ENCELIQ of split editings and receivable closings, and the
// identity of the batch-liquidation links (generator and before-insert
// trigger of LIQLOTEPAGARPORTIPO). Every update makes sure they exist; a
// database created from nothing gets them on its first update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaNumeracaoMovimentos(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
