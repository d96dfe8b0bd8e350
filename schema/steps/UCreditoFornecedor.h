#pragma once
// Database objects of the supplier credits (CREDITO_FORNECEDOR): the
// generator GEN_CREDITO_FORNECEDOR_ID and the three triggers that keep the
// table consistent:
//  - CREDITO_FORNECEDOR_BI0 numbers a row inserted without an ID (null or 0);
//  - CREDITO_FORNECEDOR_AI0 adds the amount of a new consumption ("M") to
//    VALOR_APROVEITADO of the credit ("C") it consumes;
//  - CREDITO_FORNECEDOR_AD0 takes it back when the consumption is deleted.
// A credit is identified by CODEMPRESAORIGEM, TIPODOCUMENTO, DOCUMENTO and
// CODFORNEC. Every update makes sure the objects exist.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosCreditoFornecedor(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
