#pragma once
// Routines of the newer update run that no step name gates: the run calls
// them at fixed places of every update, and each relies on its own existence
// test (the sale limit per state gates itself by a name it composes).
#include <QString>

class TUtilsAtualizaBD;

// Switches the specific delivery-control report off (PARACONTENT) when no
// branch uses the sales document (PARADIVEMP UTILIZADAV = 1).
void PAjustaRelControleEntrEspecifico(TUtilsAtualizaBD& motor);
// The name under which PAtualizaLimiteClienteVendaUF records itself:
// "ATUALIZA LIMITE CLIENTE VENDA PE 5000" (and " OBRIGANOME" when obliged).
QString FNomeLimiteClienteVendaUF(const QString& uf, bool obrigaNome, double valor);
// The per-state sale limit above which the customer must be identified,
// inserted or updated once per composed name.
void PAtualizaLimiteClienteVendaUF(TUtilsAtualizaBD& motor, const QString& uf, bool obrigaNome, double valor,
                                   bool grava);
// The purchase-order document type "OC" of TIPODOC, when missing.
void PIncluiTipoDocOrdemCompra(TUtilsAtualizaBD& motor);
