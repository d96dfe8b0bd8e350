#pragma once
// The general steps BANCO 10.11 to 11.10 of the older list (entries 75 to
// 78 and 81 to 84): point-of-sale operators, delivery services and the
// delivery and transport tables, the ABC curve by grade, integrated
// liquidations, supplier contacts, the eye examination record, booklet and
// label layouts, projects of payables and receivables, per-branch prices,
// the accounting entries numbered from G_NLANCCTB (NLANCCTB retired), the
// collection expenses and the commission movements numbered from their
// generators, and the database objects that guard a second liquidation of a
// receivable, keep the quantity on order of the purchase-order items and
// give the credit still available to a customer.
#include <QString>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

void PAtualizaBanco1011(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1101a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1102a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1104a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1107a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1108a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1109A(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1110(TAtualizaBaseDados& m, const QString& nome, bool grava);

// The installation whose conversion procedure also looks the unit up among
// the product's own units, step 11.09A giving it that body.
inline constexpr const char* kEmpresaConversaoPorUnidade = "MORAVIA ZINCO E LUZ";

// Raises the generator to `valor` when it is below (never lowers it); a
// failure is rolled back and passed over.
void PElevaGeradorSemRelatar(TUtilsAtualizaBD& m, const QString& gerador, qint64 valor);

// Registers the steps above by their entry positions.
void PRegistraPassosBanco1011(TRegistroPassosAnteriores& r);
