#pragma once
// Step "ATUALIZANDO BANCO 24.01" of the newer list: purchase-order and
// recurrence structures, documents of other parties, the cloud-storage
// account, PIS/COFINS CSTs, NFC-e consultation addresses, indices, NF-e
// technical-note dates, the HTTP status texts and parameter keys.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBanco2401;

void PAtualizaBanco2401(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

// The OCITENS trigger that moves an item's open quantity (ordered less
// delivered, never below 0) in COMPPROD.QUANTIDADECOMPRADA when the item
// changes. Nothing is made without those columns; reported and raised.
void PCriaTriggerOcitensAU0(TUtilsAtualizaBD& motor);
// The 33 codes of the PIS/COFINS CST table, written by code (when the table
// exists); reported and raised.
void PInsereCstPisCofins(TUtilsAtualizaBD& motor);
// The NF-e address of customers whose four NF-e address columns are all
// empty (but the street is not) taken from their register. A failure is
// reported and kept.
void PCompletaEnderecoNFeCompclie(TUtilsAtualizaBD& motor);
// The texts of the HTTP status codes: only codes missing from the table are
// inserted (a row present keeps its texts); reported and raised.
void PInsereMensagensCodigosHttp(TUtilsAtualizaBD& motor);
void PInsereMensagemCodigoHttp(TUtilsAtualizaBD& motor, int codigo, const QString& descricao, const QString& mensagem);
// The number of HTTP codes PInsereMensagensCodigosHttp knows.
int FQuantidadeCodigosHttp();
