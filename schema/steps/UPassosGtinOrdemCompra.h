#pragma once
// Steps of the newer list after 26.08: cancelled NFC-e replaced after
// contingency, GTIN sending stopped for invalid bar codes, the
// purchase-order triggers of the entry-invoice items, and the sale-below-cost
// block.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoNotasSubstituidas;
extern const QString kPassoEnviarGtin;
extern const QString kPassoTriggerAtuaLocItensA;
extern const QString kPassoBlvdPrCus;
extern const QString kPassoTriggerAtuaLocItensE;

void PAtualizaNotasSubstituidas(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaEnviarGtin(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaTriggerAtuaLocItensA(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaBlvdPrCus(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaTriggerAtuaLocItensE(TUtilsAtualizaBD& m, const QString& nome, bool grava);
