#pragma once
// The customers' photos are kept as binary data (FOTOCLIENTE.FOTO in domain
// BLOBBINARIO). An earlier version of this program made the column a text
// blob, which Firebird cannot retype: while the table holds no photo, the
// column is dropped before the dictionary is checked, which adds it again in
// its present domain. A table with photos is left as it is.
#include <QString>

class TAtualizacaoBaseDados;

void PCorrigeColunaFotoCliente(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
