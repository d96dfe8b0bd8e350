#pragma once
// The rows a company needs before its first supplier, payable, payment and
// report, written at the creation of a database and at every update when
// missing, all in one transaction:
// - PARACTB's row, accounts per branch ("S": the branch register asks each
//   branch's account mask);
// - the standard currency "01" (IDENMOE);
// - PARACXA's row;
// - per branch, the opening cash balance (SALDOST: SALDOINICIAL "S", SALDO 0,
//   dated the day before it is written) and a cash-posting period (PERICXA)
//   open from that day on;
// - the controlled field ("CLIENTES", "TIPO DE VENDA") of CADASTROCAMPOSROTINA;
// - the 16 mandatory-field settings of the product and customer registers
//   (CAMPOSOBRIGATORIOS).
// A table (or a column read) the database does not have is passed over.
#include <QString>

class TConexaoBanco;
class TAtualizacaoBaseDados;

// Joins the connection's transaction when one is open (the caller commits),
// else commits its own; a failure rolls its own transaction back and raises.
void PSemeiaLinhasIniciais(TConexaoBanco* conexao);

// The same as an every-run routine of the update: a failure is reported and
// the update goes on.
void PSemeiaLinhasIniciaisAtualizacao(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);

// An open period's last day.
inline constexpr const char* kFimPeriodoCaixaAberto = "9999-12-31";
