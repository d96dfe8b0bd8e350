#pragma once
// The rows a company needs before its first supplier, payable, payment and
// report, written at the creation of a database and at every update when
// missing, all in one transaction:
// - PARACTB's row, accounts per branch ("S": the branch register asks each
//   branch's account mask);
// - the standard currency "01" (IDENMOE);
// - PARACXA's row;
// - PARACTE's row, the namespace of the CT-e schemas (kPortalFiscalCTe);
// - the bank-entry types (TIPOLAN) "001" PAGAMENTO (debit: the type of the
//   cheque and borderô movements and the one the payment windows propose)
//   and, when no receiving type exists, "002" RECEBIMENTO (credit);
// - the cash reversal account PARACXA.CONTAESTCP, when empty: the cash account
//   99.01.001 "ESTORNOS DE PAGAMENTOS" (credit, with its group and subgroup
//   "ESTORNOS"), unless one of those codes is an account of debit nature;
// - PARANF.USARATEIOCXACENTROCUSTO "N" (the split by cash account and cost
//   centre off) where it is empty;
// - per branch, the opening cash balance (SALDOST: SALDOINICIAL "S", SALDO 0,
//   dated the day before it is written) and a cash-posting period (PERICXA)
//   open from that day on;
// - the controlled field ("CLIENTES", "TIPO DE VENDA") of CADASTROCAMPOSROTINA;
// - the 16 mandatory-field settings of the product and customer registers
//   (CAMPOSOBRIGATORIOS).
// A table (or a column read) the database does not have is passed over.
#include <QList>
#include <QPair>
#include <QString>

class TConexaoBanco;
class TAtualizacaoBaseDados;

// Joins the connection's transaction when one is open (the caller commits),
// else commits its own; a failure rolls its own transaction back and raises.
void PSemeiaLinhasIniciais(TConexaoBanco* conexao);

// The mandatory-field settings alone, in the same way.
void PSemeiaCamposObrigatorios(TConexaoBanco* conexao);

// The same as an every-run routine of the update: a failure is reported and
// the update goes on.
void PSemeiaLinhasIniciaisAtualizacao(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);

// Run before the dictionary repair, which gives every database the table
// PARAWEB: a database without it has no offline integration, and the row it
// gets keeps it so for the registers and the batch liquidation: the server,
// which keeps its own payables (CLIENTESERVIDOR "SERVIDOR", INTEGPAGAR "S").
// A PARAWEB that exists, empty or not, is left as it is. A failure is
// reported and the update goes on.
void PCriaParaWebBancoProprio(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
// That row, column by column, as the creation writes it too.
QList<QPair<QString, QString>> FLinhaParaWebBancoProprio();

// The bank-entry types and the cash reversal account written when missing.
inline constexpr const char* kTipoLanPagamento = "001";
inline constexpr const char* kTipoLanRecebimento = "002";
inline constexpr const char* kContaEstornoCaixa = "9901001";

// An open period's last day.
inline constexpr const char* kFimPeriodoCaixaAberto = "9999-12-31";

// The namespace the published CT-e schemas declare.
inline constexpr const char* kPortalFiscalCTe = "http://www.portalfiscal.inf.br/cte";
