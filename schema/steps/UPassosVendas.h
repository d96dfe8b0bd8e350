#pragma once
// The sales steps of the older list (VENDAS 2 and Vendas II): the service
// flow of order items (reports, technicians, serial trace), product
// formulas, the stock reservation of order items and the suspended orders.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

// Where the reservation triggers take a kit's components from.
enum class TComponentesKit { Formula, KitDoPedido };

// The text of a sales object kept with the steps (procedure or trigger body).
QString FTextoObjetoVendas(const QString& nome);
// The body of a reservation trigger in the form it is installed.
QString FCorpoInserirReserva(TComponentesKit origem);
// The reservation of the row `item` (NEW or OLD); `soAberto`: nothing while
// its status is empty.
QString FCorpoReservaDoItem(TComponentesKit origem, const QString& item, bool soAberto);
QString FCorpoApagarReserva(TComponentesKit origem);
QString FCorpoAtualizaReserva(TComponentesKit origem);

// What the sales triggers call and no step makes: the order totaliser and
// the hook of a product's new sale prices, in their oldest form.
void PCriaObjetosBaseVendas(TUtilsAtualizaBD& m);

void PCriaTabelasVendas2(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaVendasII301cd(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaVendasII303ca(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaVendasII305(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptVendasII307(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptVendasII308(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptVendasII309(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptVendasII1202(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptVendasII0511(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptVendasII0607(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptVendasII0804(TAtualizaBaseDados& m, const QString& nome, bool grava);

void PRegistraPassosVendas(TRegistroPassosAnteriores& r);
