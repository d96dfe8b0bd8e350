#pragma once
// Steps of the newer list from the C111 process of the branches to the
// retained ICMS-ST tags: "ATUALIZANDO REG.C111 TABELA FILIAIS",
// "ATUALIZANDO VERSAO_LEIAUTE_SPED", "ATUALIZANDO BANCO 26.01",
// "ATUALIZANDO BANCO 26.03", "ATUALIZANDO TAB. PAGAMENTODIGITAL",
// "ATUALIZANDO FORMULAS DIFAL BC POR DENTRO" and
// "ATUALIZANDO TAG ICMS-ST RETIDO POR UF".
#include <QString>

class TUtilsAtualizaBD;
class TAtualizacaoBaseDados;

extern const QString kPassoRegC111Filiais;
extern const QString kPassoVersaoLeiauteSped;
extern const QString kPassoBanco2601;
extern const QString kPassoBanco2603;
extern const QString kPassoTabPagamentoDigital;
extern const QString kPassoFormulasDifal;
extern const QString kPassoTagIcmsStRetido;

// Operation types that use exactly one C111 process give it to the branches
// without one; none or several leave the step pending, without a report.
void PAtualizaRegC111Filiais(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaVersaoLeiauteSped(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaBanco2601(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaBanco2603(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// Digital payments: the wallet id and the order their sales document became
// (matched by branch and sales document).
void PAtualizaTabPagamentoDigital(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// The DIFAL formula with the base computed inside the price, and the states
// that used the older one moved to it, in one transaction.
void PAtualizaFormulasDifal(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaTagIcmsStRetido(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

// The DIFAL formulas (for the tests).
extern const QString kFormulaDifalDestinoPorDentro;
extern const QString kFormulaDifalDestinoAnterior;
