#pragma once
// Identity of the fiscal-alert tables: for each of CONFIGURAALERTAFISCAL,
// USUARIOALERTAFISCAL and LOGALERTAFISCAL a generator GEN_<table> and a
// before-insert trigger <table>_BI0 that always numbers the new row from the
// generator, whatever ID the statement gives. Every update makes sure they
// exist; a database created from nothing gets them on its first update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosAlertaFiscal(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
