#pragma once
// The rules the payables records keep whatever operation wrote them, each one
// a query that returns the rows breaking it:
// - a payable's paid amount (DOCUPAG.VALORPAGO) is what its liquidation
//   movements (MOVIPAG "4" and "5") add up to, less its reversals ("8");
// - it is never below zero nor above the payable's value (VALORDOCTO less
//   VALORDESC plus JUROSMULTA);
// - its situation follows it: open ("1") with nothing paid, liquidated ("2")
//   once VALORPAGO less JUROSMULTA reaches VALORDOCTO less VALORDESC, partly
//   liquidated ("3") while below it;
// - an individual payment's bank movement, and its cash movements together
//   (its own number or the lines of its cash split), carry what it paid;
// - a payable's entry movement (MOVIPAG "1") carries its value (VALORDOCTO),
//   with the differences of its due-date extensions (MOVIPAG "6");
// - an extension belongs to a payable and never lowers its value;
// - a monthly series' down payment ("/000", paid) has its entry movement
//   under its number and a full liquidation ("4") of its value;
// - an open payable (SITUACAO "1") has at most one entry movement, and one
//   entered by hand (SIST_MANU "M", ORDEM "1") exactly one, numbered with
//   the payable's NUMORD;
// - the cash and bank links of a batch liquidation point to movements that
//   exist, and its cash and bank movements and credit uses add up to what it
//   paid; each payable movement of a batch with links has its link (type 4),
//   and each link of a pre-dated or issued cheque points to its cheque;
// - each line of a liquidation's cash split (LIQRATPAGAR) has its cash
//   movement (MOVIMEN) of the same number, account and value;
// - a reversal gives back exactly what the reversed movements paid, and a
//   batch whose movements are all reversed keeps no links;
// - a reversed individual liquidation keeps no bank movement;
// - what a supplier credit has had consumed (CREDITO_FORNECEDOR
//   VALOR_APROVEITADO of a "C" row) is what its "M" rows add up to.
// - a batch liquidation whose movements are all reversed keeps no supplier
//   credit use (CREDITO_FORNECEDOR "M" rows of type "99" naming its number).
// - a customer's credit uses (CREDITOS "M" rows) never add up to more than
//   the credits generated for them ("C" rows);
// - a receivable settled in "Liquidação Simples" has paid (VALORPAGO) what
//   its liquidations in force (MOVIREC "04"/"05") received less interest,
//   is never open below zero and has nothing open once liquidated ("2");
//   each individual receivable liquidation has its closing row (ENCELIQ);
// - a receivable settled by a bank return keeps the same rules, and each
//   such settlement (MOVIREC SIST_MANU "B") has its own closing row;
// - a bank's tariff is a collection expense (DESPESASDECOBRANCA) only once
//   per receivable, date, bank, occurrence and reason;
// - a payable's received flag (DOCUPAG.DOCTORECEBIDO) is "S", "N" or unset.
// - every payable movement (MOVIPAG) has its payable (DOCUPAG);
// - a forecast payable (SIST_MANU "P") has a forecast entry movement.
// - a cheque that paid a liquidation with cheques (LIQPAGARCHPRE) is written
//   off (PRETERC LANCADO "S") under that number, and the liquidation has
//   payable movements ("4" or "5").
// - a document in a borderô (BORDERO) carries the borderô's number, and a
//   borderô's unprinted cheque keeps its bank debit.
// - a reversed liquidation with cheques keeps no LIQPAGARCHPRE row, and a
//   cheque it gave back (LIQPAGARCHPREESTORNO) is not written off under it.
// - the liquidation movement a cross-settlement link (CRUZCONTA "O") names
//   is not reversed while the link exists, and what a cross-settlement paid
//   of the payables is what it received of the receivables;
// - every bank, cash and cheque row written by a routine (not entered by
//   hand in the cash book or the bank) has the movement that made it.
// - an account's month balance (SALDOSCB) is the sum of its entries
//   (LANCCTB) up to that month, signed by the account's balance nature, and
//   every month with entries has its balance row.
// - a bank movement's balance (MOVIBAN.VLRSALDO) is the running sum of its
//   account (credits less debits up to it, by date and then number).
// - a branch's daily cash balance (SALDOST) is the one before it plus the
//   cash movements (MOVIMEN) between them, and each day with cash movements
//   has its balance row (where the database keeps them, MOVIMEN_AI0).
// - each entry number of a purchase entry's postings (LANCCTB under the
//   entry's NUMORD) balances.
// - a materials entry's payables add up to its loose instalments or to its
//   total less the slip discount (and the items whose CFOP generates none);
//   its FOB freight payable carries the freight bill, its cash movement the
//   invoice total; made from a purchase order with a share (DescPerc), its
//   "AV" payables carry that share and stay out of the total's sum.
// - once a materials entry's deletion is audited and no header of its key
//   exists, none of its items, payables, stock or lot movements, expense
//   shares, complement, cash movement or linked NF-e keys remain.
// The finance and payables tests check them after every test; a tolerance of
// half a cent absorbs the floating-point columns. The situation, the
// individual payment's bank and cash, the two sides of a cross-settlement and
// the movement behind each bank, cash and cheque row are what the postings
// keep: a test that writes its rows straight into the tables, as the report
// tests do, leaves them out (dadosDeRelatorio), and the purge, which removes
// settled payables with their movements and keeps their bank and cash rows,
// leaves out the last one (movimentosSemOrigem).
#include <QList>
#include <QString>

class TConexaoBanco;

namespace teste {

struct TViolacao {
  QString regra;  // the rule's name
  QString linha;  // the offending row, "COLUNA=valor" pairs
  QString texto() const { return regra + QStringLiteral(": ") + linha; }
};

// For the running test only: its rows were written straight into the
// tables as report data (documents in any situation, cheques and bank and
// cash rows of no posting), so the rules of the postings are left out.
void dadosDeRelatorio();
// For the running test only: payables were removed with their movements on
// purpose, their bank and cash rows kept (the balances are made of them), so
// the movement behind each bank, cash and cheque row is not looked for.
void movimentosSemOrigem();
// For the running test only: its daily cash balances were written straight
// into SALDOST, not made by its movements, so their rules are left out.
void saldosDeCaixaDados();

// Every row of the database that breaks a rule, rule by rule (the rules the
// running test left out apart).
QList<TViolacao> violacoesFinanceiras(TConexaoBanco* conexao);

// The same as gtest failures, one per row.
void verificaInvariantesFinanceiros(TConexaoBanco* conexao);

} // namespace teste
