#pragma once
// Steps of the newer list: the "Pix Offline" and PenseBank digital wallets,
// and the schema files and homologation address of the EPEC contingency
// event.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoPixOffline;
extern const QString kPassoPenseBank;
extern const QString kPassoXsdsEpec;

void PAtualizaPixOffline(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaPenseBank(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaXsdsEpec(TUtilsAtualizaBD& m, const QString& nome, bool grava);
