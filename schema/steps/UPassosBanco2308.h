#pragma once
// Step "ATUALIZANDO BANCO 23.08" of the newer list: the tax-benefit code
// configuration per state and CST of the active branches (enabled where
// invoices used the CST, mandatory in RJ and PR), ICMS exemption motives,
// PIS/COFINS base-adjustment codes, rejection texts, parameters and the
// identity of three tables.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBanco2308;
void PAtualizaBanco2308(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

// The configuration rows of every state with an active branch, one per CST
// of the benefit list; an existing row is kept. Failures are reported here
// and not passed on.
void PCriaConfigCodigosBeneficio(TUtilsAtualizaBD& motor);
