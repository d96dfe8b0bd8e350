#pragma once
// What the reports' database user may read, brought up to date at every
// update: SELECT on every table and view of the database, except those that
// keep a password, key, token or certificate, which are read through views of
// the same columns less the secret ones (RELAT_ + the table's name; the report
// runner makes one when a report first asks for it, and the update keeps it
// in step with its table). Anything else the user holds (writing,
// generators, procedures, the secret tables themselves) is taken back.
#include <QString>

class TAtualizacaoBaseDados;

void PAtualizaAcessoRelatorios(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
