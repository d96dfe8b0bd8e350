#pragma once
// Step "ATUALIZANDO BANCO 23.09" of the newer list: the PIS/COFINS
// credit-base natures, pre-sale rights copied from the DAV rights, the legal
// basis of old special regimes, parameters, per-branch location generators,
// the UUID procedures and the UUID of a pre-registered customer.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBanco2309;
void PAtualizaBanco2309(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

// The procedures ZIV_INTTOHEX, ZIV_UUID_TO_CHAR and ZIV_UUID (created or
// altered); a failure is reported under the procedure's title and raised.
void PCriaProceduresUuid(TUtilsAtualizaBD& motor);
// GEN_LOCALIZACAO<branch> for every branch that lacks it; a failure is
// reported and not passed on.
void PCriaGeneratorsLocalizacao(TUtilsAtualizaBD& motor);
