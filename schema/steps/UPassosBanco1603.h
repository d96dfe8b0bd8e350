#pragma once
// The daily cash balances (SALDOST) kept by the database: every cash
// movement (MOVIMEN) moves the balance of its day and of every later day of
// its branch, a day without a balance row getting one from the last balance
// before it (0 when none). A deleted movement gives back what it moved (a
// day row it made, left with no movement, goes too), and an altered one
// moves the difference (its old day, branch, side or value undone, the new
// ones applied). Nothing else writes SALDOST for a movement
// once these triggers exist (core/movimentos/USaldoCaixaDiario.h).
// Every update makes sure they exist; a database created from nothing gets
// them on its first update.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TAtualizacaoBaseDados;
class TAtualizaBaseDados;
class TUtilsAtualizaBD;

// Creates or alters MOVIMEN_AI0, MOVIMEN_AD0 and MOVIMEN_AU0, and the
// procedure SALDOST_MOVIMENTA (branch, day, value: the balances from that
// day on moved as a movement of that value moves them) with which a
// transaction that marked its movements' balances as its own to move
// (context variable SALDOST_ADIADO of the transaction) moves them before it
// commits. A failure is reported by the helper and raised.
void PCriaGatilhosSaldoCaixa(TUtilsAtualizaBD& m);

// The every-run repair: the triggers that are missing, and those whose body
// is not the current one (only where MOVIMEN and SALDOST exist), each keeping
// its active state. Its failure has been reported and does not stop the rest
// of the update.
void PGaranteGatilhosSaldoCaixa(TAtualizacaoBaseDados& m, const QString& nome, bool grava);

// Routines of step 16.03 that stand on their own.

// Largest logo file loaded into PARANFE.LOGOTIPO.
constexpr qint64 kTamanhoMaximoLogotipo = 2 * 1024 * 1024;
// PARANFE.LOGOTIPO of each branch from the file its ARQUIVOLOGOTIPO names:
// only a regular file (not a link, a folder or a device) of at most
// kTamanhoMaximoLogotipo bytes is read; any other path leaves the logo empty
// and is reported, the other branches going on. A database failure is
// reported ("pLogoTipoNFe ") and ends the loading; the step goes on.
void pLogoTipoNFe(TUtilsAtualizaBD& m);
// The fiscal-book type of the products that have none, from their kind
// ("R" and "I" 00, "V" 04, "S" 09), with the offline integration suspended
// and put back as it was, also when an update fails (which raises).
void PAtualizaTipoDeProduto(TUtilsAtualizaBD& m);
// Each customer's e-mail as a contact "E-MAIL PRINCIPAL" numbered after the
// customer's highest contact, all in one transaction; nothing when such a
// contact exists. A failure undoes it all and is shown through the message
// service; the step goes on.
void PMigraEmailClienteContatos(TUtilsAtualizaBD& m);
// RELPRFO keyed by PK_RELPRFO on the dictionary's columns: the current key
// is dropped whatever its name.
void PRecriaChaveRelPrFo(TUtilsAtualizaBD& m);
// PEDIDOC_BI0: a point-of-sale order (type "55") whose number the branch
// already has is refused (PDV_JACADASTRADO_OUTROCLIENTE).
void PCriaPedidoPdvUnico(TUtilsAtualizaBD& m);

// Step 16.03 of the older list (entry 105): product types of the fiscal
// books, the liquidation split by cash account, grouped purchase orders,
// payment forecasts of quotations, the series of the national contingency,
// the customers' e-mail as a contact, the point-of-sale order check, the
// supplier-product key and the daily cash balance triggers.
void pAtualizaScript1603(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1603(TRegistroPassosAnteriores& r);

// NUMERNF's series and next number of the national contingency of NF-e, with
// the triggers that fill them when empty (where the table exists).
void PIncluirSerieSCAN(TUtilsAtualizaBD& m);

// The order-item triggers of step 16.03, which act only on orders of the
// purchasing module ("CP") or of none: the body of one of them by name
// (APAGA_RESERVA_PRODUTO and INSERE_RESERVA_PRODUTO on PEDSUSI;
// PEDIDOI_AD1, PEDIDOI_RASTREASERIE, PEDIDOI_AU1, APAGAR_RESERVA_PRODUTO,
// ATUALIZA_RESERVA_PRODUTO and INSERIR_RESERVA_PRODUTO on PEDIDOI). A
// reservation given back is always what its rows held.
QString FCorpoGatilhoReserva1603(const QString& nome);
// Creates or alters it; a failure is rolled back and passed over (false).
bool PCriaGatilhoReserva1603(TUtilsAtualizaBD& m, const QString& nome);
// Drops the eight (those present); a failure is reported and raised.
void PExcluiTriggersReservaProduto(TUtilsAtualizaBD& m);
