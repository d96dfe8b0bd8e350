/*
 * Draws entry numbers, tests dates against a branch's accounting period, reads account balances
 * and evaluates entry formulas. The period test runs in two steps, FLePeriodoContabil reading the
 * branch's row and FDataNoPeriodoContabil judging a date against it, so the text forms and callers
 * with a period already read share one rule. The balance functions build a LIKE pattern and the
 * month bounds for a stored procedure, and the previous balance is the same call made for the day
 * before. Failures differ by task: numbering and formulas throw with context added, while
 * unreadable dates give false or 0.
 */
#include "core/contabil/ULancamentoContabil.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/contabil/UContaContabil.h"
#include "core/mensagens/UMessageUtil.h"

const QString kSqlPeriodoContabil = QStringLiteral(
  "Select Filiais.CodEmpresa, Filiais.LancInicio, Filiais.LancFim From Filiais Where Filiais.CodEmpresa = :CodEmpresa");

int FProximoNLancCtb(TConsulta& consulta) { return FProximoNLancCtb(consulta, 1); }

// Gen_id advances the generator by `quantos` and returns the new value, so the result is the last
// number of the block. With the generator at 100 and `quantos` 5 it returns 105, and the caller
// owns 101 to 105. Generators stand outside transactions, so a rollback does not give the numbers
// back.
int FProximoNLancCtb(TConsulta& consulta, int quantos)
{
  static const QString sql = QStringLiteral("Select Gen_id(G_NLANCCTB, Cast(:Quantos As Integer)) As NLancCtb From RDB$DataBase");
  try {
    consulta.Close();
    // The statement is replaced only when the query holds another one, so repeated draws on one
    // query keep their SQL and just change the parameter.
    if (consulta.SQL().Count() != 1 || consulta.SQL().Text().trimmed() != sql) consulta.setSQL(sql);
    consulta.ParamByName(QStringLiteral("Quantos")).setAsInteger(quantos);
    consulta.Open();
    const int numero = consulta.FieldByName(QStringLiteral("NLancCtb")).AsInteger();
    // Thrown inside the try on purpose of the flow: the catch below adds the same heading to it as
    // to a database error.
    if (numero <= 0) throw EErro(QStringLiteral("o gerador devolveu ") + QString::number(numero) + '.');
    return numero;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Não foi possível obter o número do lançamento contábil (G_NLANCCTB).\r") + e.mensagem());
  }
}

namespace {

// The period is read before the date is parsed, and a text that is no date goes on as an invalid
// QDate. The period rule then decides, since a branch without a row accepts even that.
bool dataNoPeriodo(TConsulta& consulta, const QString& codEmpresa, const QString& data, const QString& mensagem)
{
  const TPeriodoContabil periodo = FLePeriodoContabil(consulta, codEmpresa);
  QDate dia;
  try {
    dia = conv::textoParaDataHora(data).date();
  } catch (const EErro&) {
    dia = QDate();
  }
  return FDataNoPeriodoContabil(periodo, dia, mensagem);
}

} // namespace

bool FDataNoPeriodoContabil(TConsulta& consulta, const QString& codEmpresa, const QString& data,
                            const QString& mensagem)
{
  return dataNoPeriodo(consulta, codEmpresa, data, mensagem);
}

bool FDataNoPeriodoContabilSql(TConsulta& consulta, const QString& codEmpresa, const QString& data,
                               const QString& mensagem)
{
  return dataNoPeriodo(consulta, codEmpresa, data, mensagem);
}

// The query must already hold kSqlPeriodoContabil or a statement with the same parameter and
// columns. Errors in opening it reach the caller; only errors in reading a single date are
// absorbed, leaving that date invalid.
TPeriodoContabil FLePeriodoContabil(TConsulta& consulta, const QString& codEmpresa)
{
  consulta.Close();
  consulta.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
  consulta.Open();
  TPeriodoContabil p;
  p.Existe = !consulta.IsEmpty();
  if (!p.Existe) return p;
  const auto dia = [&](const char* nome) {
    try {
      const TCampo& c = consulta.FieldByName(QString::fromLatin1(nome));
      return c.IsNull() ? QDate() : c.AsDateTime().date();
    } catch (const EErro&) {
      return QDate();
    }
  };
  p.Inicio = dia("LancInicio");
  p.Fim = dia("LancFim");
  return p;
}

bool FDataNoPeriodoContabil(const TPeriodoContabil& periodo, const QDate& data, const QString& mensagem)
{
  // Has to come before the date tests, as Inicio and Fim are invalid when there is no row and
  // would refuse every date.
  if (!periodo.Existe) return true;
  const bool dentro = data.isValid() && periodo.Inicio.isValid() && periodo.Fim.isValid() && data >= periodo.Inicio &&
                      data <= periodo.Fim;
  if (!dentro) TMessageUtil::FInformacao(mensagem);
  return dentro;
}

QString FPadraoContaSaldo(const QString& conta)
{
  QString p = conta;
  p.remove(QStringLiteral("#."));
  p.remove(QLatin1Char('#'));
  while (p.contains(QStringLiteral(".."))) p.replace(QStringLiteral(".."), QStringLiteral("."));
  p.remove(QLatin1Char('%'));
  return p + QLatin1Char('%');
}

double FSaldoContaCt(const QString& empresaIni, const QString& empresaFim, const QString& conta, const QString& data,
                     TConexaoBanco* conexao)
{
  QDate dia;
  try {
    dia = conv::textoParaDataHora(data).date();
  } catch (const EErro&) {
    return 0;
  }
  TConsulta sp(conexao ? conexao : TConexoesPrograma::get()->DbOrvalis());
  sp.setSQL(QStringLiteral("Execute Procedure CALC_SALDO_ATUAL_CONTABIL(:CodEmpresaIni, :CodEmpresaFim, :ContaAnal, "
                           ":PrimeiroDiaMesAtual, :DiaAtual, :AnoMesAtual)"));
  sp.ParamByName(QStringLiteral("CodEmpresaIni")).setAsString(empresaIni);
  sp.ParamByName(QStringLiteral("CodEmpresaFim")).setAsString(empresaFim);
  sp.ParamByName(QStringLiteral("ContaAnal")).setAsString(FPadraoContaSaldo(conta));
  // The procedure receives the day, the first day of its month and the month as "yyyymm", and the
  // three have to describe the same date.
  sp.ParamByName(QStringLiteral("PrimeiroDiaMesAtual")).setAsDateTime(QDateTime(QDate(dia.year(), dia.month(), 1), QTime(0, 0)));
  sp.ParamByName(QStringLiteral("DiaAtual")).setAsDateTime(QDateTime(dia, QTime(0, 0)));
  sp.ParamByName(QStringLiteral("AnoMesAtual")).setAsString(FAnoMesContabil(data));
  sp.Open();
  return sp.FieldByName(QStringLiteral("SaldoAtual")).AsFloat();
}

double FSaldoAnteriorContaCt(const QString& empresaIni, const QString& empresaFim, const QString& conta,
                             const QString& data, TConexaoBanco* conexao)
{
  QDate dia;
  try {
    dia = conv::textoParaDataHora(data).date();
  } catch (const EErro&) {
    return 0;
  }
  // Calendar arithmetic carries the month along: "01/03/2024" becomes "29/02/2024", so the month
  // start and "yyyymm" sent to the procedure are those of February.
  return FSaldoContaCt(empresaIni, empresaFim, conta, dia.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), conexao);
}

// Never returns false: a failure leaves as an EErro that quotes the formula, with `resultado` not
// assigned.
bool FCalculaFormula(const QString& formula, QString& resultado, const TIdentifierResolver& identificadores)
{
  try {
    const std::unique_ptr<TExpression> expressao = CreateExpression(formula, identificadores);
    resultado = expressao->AsString();
    return true;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("A Fórmula \"") + formula +
                QStringLiteral("\" não pôde ser calculada devido ao seguinte Erro:\r\n") + e.mensagem());
  }
}
