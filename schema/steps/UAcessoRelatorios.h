#pragma once
// What the reports' database user may read, brought up to date at every
// update: SELECT on every table and view of the database, except those that
// keep a password, key, token or certificate; each of those is read through
// a view of the same columns less the secret ones (RELAT_ + the table's name;
// for the key-value parameter tables, less the rows whose key names a
// secret). Anything else the user holds (writing, generators, procedures,
// the secret tables themselves) is taken back.
#include <QString>

class TAtualizacaoBaseDados;

void PAtualizaAcessoRelatorios(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
