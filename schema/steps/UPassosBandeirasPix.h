#pragma once
// Steps of the newer list after release 28.01: the card brands of the card
// operators, the PIX wallets served through the ACBr integration and the
// available-stock column of the stock listing.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBandeirasCartao;     // "ATUALIZA BANDEIRA OPERADORA CARTAO"
extern const QString kPassoPixAcbr;             // "ATUALIZA PIX ACBR CARTEIRA DIGITAL"
extern const QString kPassoVarCoRelFrlEstPr2;   // "ATUALIZA VARCOREL FORM FRLESTPR 2"

// Both seeds write their rows in one transaction: a failure leaves none of
// them, is reported and keeps the step pending. A brand code, or an ACBr
// wallet of the same description, already there keeps its row.
void PAtualizaBandeirasCartao(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaPixAcbr(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaVarCoRelFrlEstPr2(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
