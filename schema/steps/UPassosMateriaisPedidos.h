#pragma once
// The materials steps after the second materials generation (entries 44 and
// 45), the order steps of the order module (entries 49 to 51) and the steps
// of the TARE and call-centre modules (entries 53 and 54).
#include <QString>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;

void PAtualizaMateriais(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaMateriais1102A(TAtualizaBaseDados& m, const QString& nome, bool grava);
// Changes nothing: the step only records itself.
void PAtualizaPedidoCs(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaPedidoCs1011a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaPedidoCs1407a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaTareRoi(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptCallCenter1104dc(TAtualizaBaseDados& m, const QString& nome, bool grava);

// Registers the steps above by their entry positions.
void PRegistraPassosMateriaisPedidos(TRegistroPassosAnteriores& r);
