#pragma once
// The objects the purchase-entry window relies on for material purchase
// orders, made again by every update: CONFEREOCMATFECHADAPOREMP(VCODEMPRESA,
// VNUMEROOC) returning VFECHADO ("S" the order is delivered for the branch,
// "Z" the order has no material for the branch, "N" open) and VTOTALEMPRESA
// (the value of the branch's part, quantity x (unit price - unit discount)),
// and the delivered-quantity triggers of the entry items with
// PDISTRIBUI_ENTREGA_OCMAT, which shares a quantity among the order's rows of
// one material in delivery order.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosOrdemCompraMateriais(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
