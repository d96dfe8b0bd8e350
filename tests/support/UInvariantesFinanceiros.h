#pragma once
// The rules the payables records keep whatever operation wrote them, each one
// a query that returns the rows breaking it:
// - a payable's paid amount (DOCUPAG.VALORPAGO) is what its liquidation
//   movements (MOVIPAG "4" and "5") add up to, less its reversals ("8");
// - it is never below zero nor above the payable's value (VALORDOCTO less
//   VALORDESC plus JUROSMULTA);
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
//   is not reversed while the link exists.
// The finance tests check them after every test; a tolerance of half a cent
// absorbs the floating-point columns.
#include <QList>
#include <QString>

class TConexaoBanco;

namespace teste {

struct TViolacao {
  QString regra;  // the rule's name
  QString linha;  // the offending row, "COLUNA=valor" pairs
  QString texto() const { return regra + QStringLiteral(": ") + linha; }
};

// Every row of the database that breaks a rule, rule by rule.
QList<TViolacao> violacoesFinanceiras(TConexaoBanco* conexao);

// The same as gtest failures, one per row.
void verificaInvariantesFinanceiros(TConexaoBanco* conexao);

} // namespace teste
