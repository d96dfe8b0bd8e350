#pragma once
// Step "ATUALIZANDO BANCO 23.04" of the newer list: the parameters of the
// 2018.005 technical note (ICMS-ST withheld, effective ICMS), the technical
// responsible per state (from the installation's settings), friendly texts
// of nine rejections, two report models, the reversal-invoice CFOP rows, the
// PDV-exchange access keys and the identity of four tables.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBanco2304;
// The 27 states of the technical-responsible rows, in the order written.
const QStringList& FUfsResponsavelTecnico();
void PAtualizaBanco2304(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

