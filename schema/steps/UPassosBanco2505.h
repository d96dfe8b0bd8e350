#pragma once
// Step "ATUALIZANDO BANCO 25.05" of the newer list: the offline triggers of
// the customer credits with the origin branch, the identity of the MDF-e,
// digital-wallet, payment and terminal tables, parameters, and the guard
// that refuses the deletion of the single PARATLM row.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBanco2505;
// The message with which the database refuses deleting PARATLM's row.
extern const QString kMensagemNaoExcluiParatlm;

void PAtualizaBanco2505(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
