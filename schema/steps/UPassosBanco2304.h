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

// Shared by the newer steps: a PARADIV key inserted only when missing (an
// existing key keeps its value), the value in the column of its TIPO.
void PInsereParaDivSeFaltar(TUtilsAtualizaBD& motor, const QString& chave, const QString& tipo, const QString& valor);
// One data statement with bound texts, committed on its own; a failure is
// reported under the title ("Exceção: " + message) and raised.
void PExecutaComValoresRelatando(TUtilsAtualizaBD& motor, const QString& sql,
                                 const QList<std::pair<QString, QString>>& parametros, const QString& titulo);
