#pragma once
// The cash book (MOVIMEN) and the bank book (MOVIBAN) as the entry,
// liquidation, reversal and cash-flow windows write and read them, inside the
// caller's transaction on the connection given.
//
// A cash movement is never written for a branch whose cash balance was not
// started in SALDOST, and a reversal never goes on without removing its cash
// movement: both raise EErro with the message of the case, so that the caller
// rolls back the whole posting instead of committing it without its cash row.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

class TConexaoBanco;
class TConsulta;

// A cash movement refused because its branch never started its cash balance
// (no SALDOST row): the message is the cash book's warning.
class ESaldoCaixaNaoIniciado : public EErro {
public:
  using EErro::EErro;
};

// What a payment refused for that reason tells the user: the cash book's
// warning, then that the payment itself was not recorded and why.
QString FMsgPagamentoSemSaldoCaixa();

// One cash movement. Dates are "dd/mm/yyyy" texts.
struct TMovimentoCaixa {
  QString codEmpresa;
  QString dataMovimento;      // the empty mask "  /  /    " means the session's movement date (first form)
  QString contaCx;
  QString historico;
  QString numOrd;
  QString dc;                 // "D" or "C"
  QString numDocOrig;
  QString lancAvulso;         // "S" manual entry, "N" otherwise
  double valorMov = 0;
  QString codEmpresaDespesa;  // the movement's branch when empty
  QString simulado;           // "S"/"N"
  QString centroCusto;
  QString codTurno;           // written only by the ...Turno forms
};

// The first form: the branch must be in SALDOST and the date later than the
// start of the logged branch's balance (FDataAposSaldoInicial).
void PInsereMovimen(TConexaoBanco* conexao, const TMovimentoCaixa& movimento);
void PInsereMovimenTurno(TConexaoBanco* conexao, const TMovimentoCaixa& movimento);
// The table form: the branch must be in SALDOST; no date check, no cost centre.
void PInsereMovimenTabela(TConexaoBanco* conexao, const TMovimentoCaixa& movimento);
void PInsereMovimenTabelaTurno(TConexaoBanco* conexao, const TMovimentoCaixa& movimento);
// The statement form: runs the INSERT on the caller's query; the branch must be in SALDOST.
void PInsereMovimenSql(TConsulta& consulta, const TMovimentoCaixa& movimento);
// What the statement form reads before each row (whether the branch started
// its cash balance, PARACAD.USARLOG for the audit row), read once per branch
// by a caller that writes many rows on one transaction and kept while that
// transaction lasts.
//
// The first form reads the same and the start of the logged branch's balance
// (the DATASALDO of its SALDOINICIAL "S" row); a caller that writes movements
// in a run of its own may keep them for the run.
struct TConferenciasCaixa {
  QHash<QString, bool> saldos;
  std::optional<bool> usarLog;
  // By branch: DATASALDO of the first SALDOST row (none: not started).
  QHash<QString, std::optional<QDate>> iniciosSaldo;
  // By branch: DATASALDO of the SALDOINICIAL "S" row (none: there is none).
  QHash<QString, std::optional<QDate>> saldosIniciais;
};
void PInsereMovimenSql(TConsulta& consulta, const TMovimentoCaixa& movimento, TConferenciasCaixa& conferencias);
// The first form with what it reads before the row kept in `conferencias`.
void PInsereMovimen(TConexaoBanco* conexao, const TMovimentoCaixa& movimento, TConferenciasCaixa& conferencias);
void PInsereMovimenSqlTurno(TConsulta& consulta, const TMovimentoCaixa& movimento);

// Removes the cash movement of that number (its branch must be in SALDOST).
void PEstornaMovimen(TConexaoBanco* conexao, const QString& numOrd);
// The same, requiring first the logged branch (EmpresaAtual) in SALDOST.
void PEstornaMovimenFilial(TConexaoBanco* conexao, const QString& numOrd);

// The text of a movement dated outside the configured cash entry period.
QString FMsgPeriodoCaixa();
// Shows it in an information box, after the preceding message when there is one.
void PMsgPeriodoCaixa(const QString& mensagemAnterior = {});
// True when the logged branch's initial-balance row (SALDOINICIAL "S")
// exists and the date is later than its DATASALDO.
bool FDataAposSaldoInicial(TConexaoBanco* conexao, const QString& data);

// One bank movement. Dates are "dd/mm/yyyy" texts.
struct TMovimentoBanco {
  QString codEmpresa, codBanco, codAgen, conta;
  QString dataMov;            // the empty mask means the session's movement date (first form)
  QString numOrd, tipoLanc;
  QString numDoc;             // "S/N" when there is none
  QString dc;                 // "C" or "D"
  double valorMov = 0;
  QString conciliado;         // "S"/"N"
  QString lancAvulso;
  QString codMoeda;           // "01"
  QString cc, numBord, numOrd2;
  QString ctContab;           // written only when it is an integer (0 otherwise in the statement form)
  QString historico;
  QString dataHora;           // "dd/mm/yyyy hh:nn[:ss]"
  QString centroCusto;
  QString numDocOrig;         // first form only
  bool refDeposito = false;   // first form only
  QString codEmpresaOrigem;   // statement form; the first form writes the logged branch
  QString rotinaDeOrigem;
};

// The first form, on the connection: CODEMPRESAORIGEM the logged branch,
// NUMDOCORIG and REFDEPOSITO written.
void PInsereMoviBan(TConexaoBanco* conexao, const TMovimentoBanco& movimento);
// The same on the caller's query, which keeps the statement set up from one
// movement to the next (it must serve nothing else).
void PInsereMoviBan(TConsulta& consulta, const TMovimentoBanco& movimento);
// The statement form: runs the INSERT on the caller's query.
void PInsereMoviBanSql(TConsulta& consulta, const TMovimentoBanco& movimento);

// Reopens the query on the bank movements of the account with one condition
// per argument given (rows of branch "ZZ" serve every branch); with
// `somenteDebitosNaoEstornados`, only debits not reversed. True when a row
// was found; any failure counts as not found.
bool FLocalizaMoviBanco(TConsulta& consulta, const QString& codEmpresa, const QString& codEmpresaOrigem,
                        const QString& codBanco, const QString& codAgen, const QString& conta, const QString& data,
                        const QString& numOrd, const QString& tipoLanc, const QString& numDoc,
                        bool somenteDebitosNaoEstornados);
bool FLocalizaMoviBancoSql(TConsulta& consulta, const QString& codEmpresa, const QString& codBanco,
                           const QString& codAgen, const QString& conta, const QString& data, const QString& numOrd,
                           const QString& tipoLanc, const QString& numDoc);

// The balance and the reconciled balance of a bank account
// (CALC_SALDO_ATUAL_MOVIBAN); both 0 when the date is not a valid date.
void PSaldoContaBancaria(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codBanco,
                         const QString& codAgen, const QString& conta, const QString& data, const QString& numOrd,
                         double& saldo, double& saldoConciliado);
