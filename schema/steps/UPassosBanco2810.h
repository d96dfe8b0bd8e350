#pragma once
// Step "ATUALIZANDO BANCO 28.10" of the newer list, written to run at every
// update (never recorded): parameters, outgoing-mail defaults, the bank
// balance procedure, web services, the cash-withdrawal codes and the
// proportional write-off procedure, with four sub-steps gated by names of
// their own; then the EPEC-blocked message and the old-Windows notice.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBanco2810;              // "ATUALIZANDO BANCO 28.10"
extern const QString kPassoRemoveFkChistCtb;       // "REMOVE FK DA TABELA CHISTCTB"
extern const QString kPassoReplicaAliqIrrf;        // "REPLICA ALIQ IRRF"
extern const QString kPassoReplicaAliqIrrfCliente; // "REPLICA ALIQ IRRF CAD CLIENTE"
extern const QString kPassoModelosNfChave;         // "ATUALIZAMODELOSNFCHAVE"
extern const QString kPassoMensagemEpecBloqueado;  // "ATUALIZA MENSAGEMNFE EPEC BLOQUEADO"
extern const QString kPassoMsgWindowsAntigo;       // "ATUALIZA PARATLM MENSAGEM WINDOWS 7"
// The obsolete FILIAIS trigger older installations left behind.
extern const QString kTriggerFiliaisObsoleto;

void PAtualizaBanco2810(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PRemoveFKChistCtb(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PReplicaAliqIrrf(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PReplicaAliqIrrfCliente(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaModelosNFChave(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaMensagemEpecBloqueado(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaMsgWindowsAntigo(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

// Procedure AJUSTA_SALDO_MOVIBAN (created or replaced): the running balance
// of one bank account recomputed in date and order-number order.
void PCriaProcedureAjustaSaldoMoviban(TUtilsAtualizaBD& motor);
const QString& FSqlAjustaSaldoMoviban();
