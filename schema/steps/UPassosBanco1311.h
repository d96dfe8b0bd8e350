#pragma once
// Steps BANCO 13.11, 14.02 and 14.12 of the older list (entries 97, 98 and
// 100) and the fix of the NF-e number-voiding records (entry 101): supplier
// file layouts, reservation triggers by grade, collection, restaurant tabs,
// e-commerce and NFS-e tables, the typing sequence of purchase-invoice items;
// the optical prescription tables, NF-e certificates, e-mail settings and
// countries; professionals, the CSOSN table, forecast payments per cost
// centre, cash-register shifts in the cash-closing keys and the per-branch
// pre-sale generators; the series and date of voided NF-e numbers.
#include "schema/steps/URegistroPassos.h"
#include <QDateTime>
#include <QString>

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

void pAtualizaScript1311(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1402(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1412(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaNFeInutilizada(TAtualizaBaseDados& m, const QString& nome, bool grava);

// The optical prescription tables (doctors, families, statuses with their
// seeds, prescription header and lens lines) and the columns and keys that
// tie orders and products to them.
void PCriaTabelasReceitaOftalmologica(TUtilsAtualizaBD& m);

// The reservation items' triggers (where the reservation tables are): the
// blocked stock of grade "0000" for a product of grade type 2.
void PAtualizaGatilhosReserva(TUtilsAtualizaBD& m);
// PARAORC.GERARESERVA as a number: "0", "1", "2" kept, "S" 2, "N", NULL or
// anything else 3 (taken from the first row, set on every row).
void PDropCriaGeraReserva(TUtilsAtualizaBD& m);

// Inserts every CSOSN code (origin digit followed by the CSOSN, "0101" to
// "2900") the table lacks; rows already there are kept as they are.
void PAtualizaTabelaCSOSN(TUtilsAtualizaBD& m);

// The fixed rows of the fiscal and card-reconciliation code tables, read from
// the program's data file: code and description, in the table's order.
struct TLinhaCodigo {
  QString codigo;
  QString descricao;
};
// "CSOSN" (the ten CSOSN without origin), "CST_IPI", "CODENQUADRAMENTOIPI",
// "RETORNOOPERCARTAOMOTIVO".
QList<TLinhaCodigo> FLinhasTabelaCodigos(const QString& tabela);

// The text between the first opening tag and the first closing tag after it;
// empty when either is missing.
QString FExtraiValorTag(const QString& abre, const QString& fecha, const QString& texto);
// A date-time written as year-month-day "T" hours:minutes:seconds (ISO 8601,
// optionally followed by a time-zone offset, which is ignored: the authority's
// local time is kept). Invalid when the text is not of that form; never read
// through the machine's locale.
QDateTime FConverteDataHoraXML(const QString& texto);

void PRegistraPassosBanco1311(TRegistroPassosAnteriores& r);
