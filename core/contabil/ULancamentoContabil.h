#pragma once
// The numbers, period, balance and value of accounting entries: the next
// entry number of generator G_NLANCCTB, whether a date lies in the branch's
// accounting period (FILIAIS.LANCINICIO to LANCFIM), an account's balance up
// to a day (procedure CALC_SALDO_ATUAL_CONTABIL) and the formula that gives
// an entry's value.
#include "core/util/UExpressao.h"
#include <QDate>
#include <QString>

class TConsulta;
class TConexaoBanco;

// The statement the callers give FDataNoPeriodoContabil (parameter CodEmpresa).
extern const QString kSqlPeriodoContabil;

// Closes the query and draws the next number of G_NLANCCTB with it (each call
// consumes one). Throws EErro when no number can be drawn, so that no entry
// is ever written with number 0.
int FProximoNLancCtb(TConsulta& consulta);
// The same drawing `quantos` numbers at once (from the one returned minus
// quantos plus 1 up to it).
int FProximoNLancCtb(TConsulta& consulta, int quantos);

// Opens the caller's period query (kSqlPeriodoContabil) for the branch. No row
// accepts every date; a date from LANCINICIO to LANCFIM inclusive is accepted;
// a date outside, or a date or period that cannot be read, shows `mensagem`
// (information) and gives false. The Sql form is the same routine for the
// windows' SQL connection.
bool FDataNoPeriodoContabil(TConsulta& consulta, const QString& codEmpresa, const QString& data,
                            const QString& mensagem);
bool FDataNoPeriodoContabilSql(TConsulta& consulta, const QString& codEmpresa, const QString& data,
                               const QString& mensagem);

// A branch's accounting period as the period query read it: no row, or its
// first and last day (an invalid date where it could not be read). A caller
// that tests many dates of one branch reads it once and tests each date
// with the same rule.
struct TPeriodoContabil {
  bool Existe = false;
  QDate Inicio, Fim;
};
TPeriodoContabil FLePeriodoContabil(TConsulta& consulta, const QString& codEmpresa);
bool FDataNoPeriodoContabil(const TPeriodoContabil& periodo, const QDate& data, const QString& mensagem);

// The balance of the account (a structured code, "#" positions ignored) over
// the branches from first to last at the end of the day; 0 for a date that
// is not valid. Runs CALC_SALDO_ATUAL_CONTABIL on the connection given (the
// classic windows' DbOrvalis when none); database errors reach the caller.
double FSaldoContaCt(const QString& empresaIni, const QString& empresaFim, const QString& conta, const QString& data,
                     TConexaoBanco* conexao = nullptr);
// The balance at the end of the day before the date; 0 for a date that is not valid.
double FSaldoAnteriorContaCt(const QString& empresaIni, const QString& empresaFim, const QString& conta,
                             const QString& data, TConexaoBanco* conexao = nullptr);
// The LIKE pattern the balance procedure receives for an account code.
QString FPadraoContaSaldo(const QString& conta);

// Evaluates the formula, resolving identifiers through the caller; true with
// the value as text. Throws EErro "A Fórmula "<formula>" não pôde ser
// calculada devido ao seguinte Erro:" + line break + the evaluator's message.
bool FCalculaFormula(const QString& formula, QString& resultado, const TIdentifierResolver& identificadores);
