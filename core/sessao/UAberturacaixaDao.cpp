/*
 * Answers two questions about the ABERTURACAIXA rows of a user and branch: whether an opening
 * still stands, and which shift an open one belongs to. Each method runs its own local query with
 * bound values. They recognise an open row by different columns, HORA_FH in the first and DT_FECHA
 * in the second.
 */
#include "core/sessao/UAberturacaixaDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

namespace {
QString erroConsultaAbertura(const QString& motivo)
{
  return QStringLiteral("Ocorreu um erro ao tentar consulta os dados da TAberturacaixaDao.\rMotivo: ") + motivo;
}
} // namespace

bool TAberturacaixaDao::ExisteCaixaAberto(const QString& codEmpresa, const QString& usuario, int aberturaEcf,
                                          const QDate& dataAbertura, int idCaixa)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM ABERTURACAIXA"));
  q.SQL().Add(QStringLiteral(" WHERE USUARIO = :USUARIO"));
  q.SQL().Add(QStringLiteral("   AND CODEMPRESA = :CODEMPRESA"));
  q.SQL().Add(QStringLiteral("   AND ABERTURAECF = :ABERTURAECF"));
  q.SQL().Add(QStringLiteral("   AND HORA_FH IS NULL"));
  // An invalid date or 1899-12-30 means no date filter. The SQL text and the bindings below use
  // the same tests, so an optional parameter is bound only when its condition is present.
  const bool comData = dataAbertura.isValid() && dataAbertura != QDate(1899, 12, 30);
  if (comData) q.SQL().Add(QStringLiteral(" AND DT_ABERTURA = :DT_ABERTURA "));
  if (idCaixa > 0) q.SQL().Add(QStringLiteral(" AND IDCAIXA = :IDCAIXA "));
  q.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("ABERTURAECF")).setAsInteger(aberturaEcf);
  if (comData) q.ParamByName(QStringLiteral("DT_ABERTURA")).setAsDateTime(dataAbertura.startOfDay());
  if (idCaixa > 0) q.ParamByName(QStringLiteral("IDCAIXA")).setAsInteger(idCaixa);
  q.Open();
  // Only the reading of the count gets the common introduction; an EErro from `Open` reaches the
  // caller with its own text.
  try {
    return q.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger() > 0;
  } catch (const EErro& e) {
    throw EErro(erroConsultaAbertura(e.mensagem()));
  }
}

QString TAberturacaixaDao::BuscarTurnoAberto(const QString& codEmpresa, const QString& usuario,
                                             const QDate& dataAbertura, int aberturaEcf)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("SELECT CODTURNO FROM ABERTURACAIXA"));
    q.SQL().Add(QStringLiteral(" WHERE USUARIO = :USUARIO"));
    q.SQL().Add(QStringLiteral("   AND CODEMPRESA = :CODEMPRESA"));
    // The date is a fixed condition here, with no value that switches it off as in
    // ExisteCaixaAberto.
    q.SQL().Add(QStringLiteral("   AND DT_ABERTURA = :DT_ABERTURA"));
    q.SQL().Add(QStringLiteral("   AND ABERTURAECF = :ABERTURAECF"));
    q.SQL().Add(QStringLiteral("   AND DT_FECHA IS NULL"));
    q.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("DT_ABERTURA")).setAsDateTime(dataAbertura.startOfDay());
    q.ParamByName(QStringLiteral("ABERTURAECF")).setAsInteger(aberturaEcf);
    q.Open();
    // No open row gives an empty text, not an error; if several match, the first one delivered
    // counts.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODTURNO")).AsString();
  } catch (const EErro& e) {
    throw EErro(erroConsultaAbertura(e.mensagem()));
  }
}
