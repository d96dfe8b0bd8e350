#pragma once
// Step BANCO 18.08 of the older list: columns of parameters, fiscal codes
// and the companion web system; the e-commerce integration tables with their
// identity triggers; the NFC-e tables with their web-service rows and schema
// files; the stock reprocessing that keeps the average cost on a sale return
// (where the ledger keeps a running stock); the second version of the
// receivable's invoice-number procedure; MOVIREC_BI0, which refuses a second
// settlement of a receivable paid in full; and the nested step that adds the
// sale-return operation types to the ones that record cost.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The name of the nested step, recorded on its own.
extern const char* const kPassoTpoDevolucao1808;

// The e-commerce integration tables (PARAURL, HISTINTEGECOM, LOGERROECOM...).
void PCriaEstruturaECommerce(TUtilsAtualizaBD& m);
// The NFC-e tables, their 52 web-service rows and five schema-file rows.
void PCriaEstruturaNFCe(TUtilsAtualizaBD& m);
// The PARANFCEXSD row of the file type, order and version: inserted with the
// next IDNFCEXSD (1 on an empty table) or its file name replaced.
void PAlterarParaNFCeXsd(TUtilsAtualizaBD& m, const QString& tipoArquivo, int ordem, const QString& versaoXml,
                         const QString& nomeArquivo);
// The running-stock objects of this step (PREPROCESSA_MVGERAL keeping the
// average on a sale return, PKARDEX_PREENCHIMENTO pricing a return at zero,
// MVGERAL_AD0), installed only where the ledger keeps a running stock.
void PCriaReprocessamento1808(TUtilsAtualizaBD& m);

void pAtualizaScript1808(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1808(TRegistroPassosAnteriores& r);
