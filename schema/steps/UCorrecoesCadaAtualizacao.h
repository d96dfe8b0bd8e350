#pragma once
// Repairs the newer update run makes at every update, without a step name:
// six before the dictionary repair (product applications, purchasing
// parameters, the origin branch of credits, the reservation numbering with
// the blocked quantities, the blocked-quantity trigger of COMPPROD), then,
// after the repair, the ICMS flags moved from PARANF to the states and the
// training-video links written again. Each reports its failure and lets the
// run go on; a repeat changes nothing once its work is done.
#include <QString>

class TAtualizacaoBaseDados;
class TUtilsAtualizaBD;

void PCorrigeProdAplic(TAtualizacaoBaseDados& m, const QString& = {}, bool = false);
void PCorrigeParaCmp(TAtualizacaoBaseDados& m, const QString& = {}, bool = false);
void PAtualizaCreditosEmpresaOrigem(TAtualizacaoBaseDados& m, const QString& = {}, bool = false);
void PAtualizaDavpvCreditoEmpresaOrigem(TAtualizacaoBaseDados& m, const QString& = {}, bool = false);
void PCriaGeneratorReservaSC(TAtualizacaoBaseDados& m, const QString& = {}, bool = false);
void PCriaTriggerCompprodBU1(TAtualizacaoBaseDados& m, const QString& = {}, bool = false);
void PMigraDescontosIcmsEstados(TAtualizacaoBaseDados& m, const QString& = {}, bool = false);
void PCarregaVideosTreinamento(TAtualizacaoBaseDados& m, const QString& = {}, bool = false);

// With PARAFAT.USARESERVA 'S': every COMPPROD row whose (not null) blocked
// quantity differs from what the reservation items of its branch, product
// and grade hold gets that quantity (0 without items), in one statement.
void PRecalculaQuantidadeBloqueada(TUtilsAtualizaBD& m);
// The statement of that recompute (also the bare side of its benchmark).
QString FSqlRecalculoQuantidadeBloqueada();

// The screens whose training links the run writes, in the order written:
// first those of the run's own list, then those of the update library.
const QStringList& FTelasVideosTreinamento();
const QStringList& FTelasVideosTreinamentoBiblioteca();
