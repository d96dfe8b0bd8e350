#include "core/sessao/UAberturacaixaDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

QString TAberturacaixaDao::BuscarTurnoAberto(const QString& codEmpresa, const QString& usuario,
                                             const QDate& dataAbertura, int aberturaEcf)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("SELECT CODTURNO FROM ABERTURACAIXA"));
    q.SQL().Add(QStringLiteral(" WHERE USUARIO = :USUARIO"));
    q.SQL().Add(QStringLiteral("   AND CODEMPRESA = :CODEMPRESA"));
    q.SQL().Add(QStringLiteral("   AND DT_ABERTURA = :DT_ABERTURA"));
    q.SQL().Add(QStringLiteral("   AND ABERTURAECF = :ABERTURAECF"));
    q.SQL().Add(QStringLiteral("   AND DT_FECHA IS NULL"));
    q.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("DT_ABERTURA")).setAsDateTime(dataAbertura.startOfDay());
    q.ParamByName(QStringLiteral("ABERTURAECF")).setAsInteger(aberturaEcf);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODTURNO")).AsString();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar consulta os dados da TAberturacaixaDao.\rMotivo: ") +
                e.mensagem());
  }
}
