#pragma once
// Step "ATUALIZANDO BANCO 28.01" of the newer list: identity machinery,
// branch parameters for PIX and technical notes, outside services' addresses,
// indices of the sales and card tables, migration notices, six-character
// application codes, the wider OFX identifier, bank 0097 and operator
// permission 21, with five sub-steps gated by names of their own.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBanco2801;              // "ATUALIZANDO BANCO 28.01"
extern const QString kPassoVarCoRelFrlListPr;      // "ATUALIZA VARCOREL FORM FRLLISTPR"
extern const QString kPassoNsuConsumoIndevido;     // "ATUALIZA NSU CONSUMO INDEVIDO"
extern const QString kPassoCadastrosTributarios;   // "INSERE CADASTROS TRIBUTÁRIOS"

void PAtualizaBanco2801(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// The sub-steps (each records its own name).
void PAtualizaVarCoRelFrlListPr(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAjustaNsuConsumoIndevido(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PInsereCadastrosTributarios(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// Application codes zero-filled to six characters (unless a code of six is
// there already) with their keys rebuilt around the change.
void PAjustaCodigosAplicacao(TUtilsAtualizaBD& motor);
// The OFX identifier of bank reconciliation widened to VARCHAR100 with its
// unique constraint rebuilt around the change.
void PAjustaIdOfxConciliacao(TUtilsAtualizaBD& motor);
// Whether the list of states (comma separated) already holds the state.
bool FListaUfContem(const QString& lista, const QString& uf);
