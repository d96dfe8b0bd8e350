#pragma once
// Database objects of the supplier credits (CREDITO_FORNECEDOR): the
// generator GEN_CREDITO_FORNECEDOR_ID and the three triggers that keep the
// table consistent:
//  - CREDITO_FORNECEDOR_BI0 numbers a row inserted without an ID (null or 0);
//  - CREDITO_FORNECEDOR_AI0 adds the amount of a new consumption ("M") to
//    VALOR_APROVEITADO of the credit ("C") it consumes;
//  - CREDITO_FORNECEDOR_AD0 takes it back when the consumption is deleted.
// A credit is identified by CODEMPRESAORIGEM, TIPODOCUMENTO, DOCUMENTO and
// CODFORNEC. The triggers move VALOR_APROVEITADO inside the transaction that
// writes the consumption, so a payment that fails takes its use back with it.
#include <QString>

class TUtilsAtualizaBD;

// The generator and the triggers, created or replaced. A failure is reported
// ("Houve um erro alterar a tabela CREDITO_FORNECEDOR.") and passed over.
void PCriaTriggersCreditoFornecedor(TUtilsAtualizaBD& motor);
