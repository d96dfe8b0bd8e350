#pragma once
// Steps BANCO 15.04, 15.07 and 15.10 of the older list (entries 102 to 104).
//
// 15.04: the SPED code tables and the fiscal document models with their
// rows, per-user access to modules, credit-limit release analysis, requests
// for products out of stock, sales goals (where the telephony contracts are
// not installed), the conference of purchase orders, the serial-number key,
// twelve instalments on material entries, the cash-closing shift key, the
// customers' points bonus, the purchase quotation's web-service settings.
// 15.07: stock per storage location, stock transfers between branches, the
// branch price history, referenced accounts, the numbered customer contacts.
// 15.10: the transfers keyed by branches, product subdivision, the label
// layout model, the companion programs' versions.
#include "schema/steps/URegistroPassos.h"
#include <QString>
#include <QStringList>

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

// The installation whose stored report query 6 step 15.04 replaces (the
// first six characters of its registered name).
inline constexpr const char* kPrefixoEmpresaQueryServicos = "QORVEX";

void pAtualizaScript1504(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1507(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1510(TAtualizaBaseDados& m, const QString& nome, bool grava);

// The SPED tables and MODELOSNF with their rows; rows already there keep
// their descriptions. Run twice by 15.04.
void PCriaTabelasSped(TUtilsAtualizaBD& m);

// The 39 stock movement kinds, each inserted when its code is missing.
void PPopulaTipoMovimentacao(TUtilsAtualizaBD& m);

// PARAREC.JUROSVMDOLAR brought to NUMERICO keeping its values.
void PCorrigeCampoPararec(TUtilsAtualizaBD& m);

void PRegistraPassosBanco1504(TRegistroPassosAnteriores& r);
