#pragma once
// The steps of the newer list that follow 23.09: the per-branch text for FCP
// not charged, the identity of the bank-conciliation tables, the triggers
// that keep the written-off quantity of product batches (LOTES.QTDEBAIXADA)
// in step with the write-off movements (LOTEMOVBAIXA) in their first and
// revised forms, and the credit-bureau rows.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoTextoNaoCobrancaFcp;     // "TEXTODENAOCOBRANCAFCP"
extern const QString kPassoConciliacao;             // "ATUALIZANDO CONCILIACAO"
extern const QString kPassoTriggerLoteMovBaixa;     // "ATUALIZANDO TRIGGER LOTEMOVBAIXA"
extern const QString kPassoNegativacao;             // "ATUALIZANDO SCRIPT SPC E SERASA"
extern const QString kPassoTriggersLotes;           // "ATUALIZANDO TRIGGERS LOTES"
extern const QString kPassoTriggersLotesMovBaixa;   // "ATUALIZANDO TRIGGERS LOTES LOTEMOVBAIXA"

// The bodies of LOTEMOVBAIXA's triggers ("AI0", "AD0", "AU0"). The revised
// form addresses the batch by its ID for type "55" of a branch that uses the
// sales document, writes off whole batches for types "02" and "52" only in
// that walk, and keeps the reserved quantity too.
QString FCorpoGatilhoLoteMovBaixa(const QString& gatilho, bool revisado);

void PAtualizaTextoNaoCobrancaFcp(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaConciliacao(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaTriggerLoteMovBaixa(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaNegativacao(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaTriggersLotes(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
