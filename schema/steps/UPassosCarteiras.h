#pragma once
// Steps "ATUALIZANDO BANCO CARTEIRA DIGITAL" and
// "ATUALIZANDO CONSIDERAQTDRESERVADAINV" of the newer list: the digital
// wallets and the inventory's reserved quantities, and the sub-step that
// stops NFC-e grouping repeated items in the checkout branches.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoCarteiraDigital;
extern const QString kPassoConsideraQtdReservadaInv;
extern const QString kPassoDesabilitaAgrupamentoItens;

void PAtualizaCarteiraDigital(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaConsideraQtdReservadaInv(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// Run by a later step while its name is pending: NFC-e of the branches that
// sell through the checkout program stop grouping repeated items. A failure
// is raised (its text, a line break and the error's class) to the caller.
void PDesabilitaAgrupamentoItens(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
