#pragma once
// The customers' contacts (CLIENTECONTATOS) are numbered per customer in
// CODCLIENTECONTATOS by the before-insert trigger CLIENTECONTATOS_BI0: the
// highest number of the customer plus one, whatever the insert carried.
//
// A database made by an earlier version of this program numbered them in
// CODCONTATO and carried the unused NOME and FONE: before the dictionary is
// checked, that layout is brought to the present one, each contact keeping
// its number; the dictionary's check then makes the new column mandatory
// and the key (CODCLIENTE, CODCLIENTECONTATOS).
#include <QString>

class TAtualizacaoBaseDados;

// The body of CLIENTECONTATOS_BI0.
QString FCorpoClienteContatosBi0();

void PConverteClienteContatosAnterior(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
void PCriaObjetosClienteContatos(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
