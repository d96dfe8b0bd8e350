#pragma once
// Identity of the field-control tables (CAMPOSOBRIGATORIOS and
// CADASTROCAMPOSROTINA): a generator and a before-insert trigger per table.
// Every new mandatory pair is numbered; a controlled field only when it comes
// without an ID (null or 0), as permission rows refer to it. A generator made for
// a database that already has rows starts after their greatest ID. Every
// update makes sure they exist; a database created from nothing gets them on
// its first update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaNumeracaoControleCampos(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
