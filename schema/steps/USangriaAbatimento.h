#pragma once
// Cash-withdrawal codes widened to eight characters and the procedure that
// writes an amount off the open instalments of a receivable in proportion to
// their values. Both are kept by release 28.10 at every update.
#include <QString>

class TUtilsAtualizaBD;

// Whether the table holds a withdrawal code of exactly eight significant
// characters (the table has been converted).
bool FCodigoSangriaAjustado(TUtilsAtualizaBD& motor, const QString& tabela);
// SANGRIA and ESPELHOSANGRIA codes as CHAR8, zero-filled on the left ("7"
// becomes "00000007"), their primary keys rebuilt around the change. The
// tables' triggers are off meanwhile and back on at the end; a failure is
// reported and the routine returns.
void PAjustaCodigoSangria(TUtilsAtualizaBD& motor);
// Procedure SP_ABATER_DOCUREC_PROPORCIONAL, created when missing and
// rewritten when the stored body does not key its instalment updates by
// customer. A failure is reported and raised.
void PCriaProcedureAbaterDocurecProporcional(TUtilsAtualizaBD& motor);
// The procedure's text.
const QString& FSqlAbaterDocurecProporcional();
