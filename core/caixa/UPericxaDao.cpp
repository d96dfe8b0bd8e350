#include "core/caixa/UPericxaDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/caixa/UPericxa.h"

namespace {

QDate pericxaDataOuZero(const TCampo& campo)
{
  return campo.IsNull() ? QDate(1899, 12, 30) : campo.AsDateTime().date();
}

QString erroGravacaoPericxa(const QString& verbo, const QString& motivo)
{
  return QStringLiteral("Ocorreu um erro ao tentar %1 os dados da ").arg(verbo) + TPericxaDao::nomeClasse() +
         QStringLiteral(".\rMotivo: ") + motivo;
}

} // namespace

std::unique_ptr<TPericxa> TPericxaDao::BuscarPorEmpresa(const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT PERICXA.CODEMPRESA, PERICXA.DATAINI, PERICXA.DATAFIM FROM PERICXA"));
  q.SQL().Add(QStringLiteral(" WHERE CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto p = std::make_unique<TPericxa>();
  p->SetCodempresa(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString());
  p->SetDataini(pericxaDataOuZero(q.FieldByName(QStringLiteral("DATAINI"))));
  p->SetDatafim(pericxaDataOuZero(q.FieldByName(QStringLiteral("DATAFIM"))));
  return p;
}

bool TPericxaDao::Inserir(const TPericxa& pericxa)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM)"));
    q.SQL().Add(QStringLiteral(" VALUES (:CODEMPRESA, :DATAINI, :DATAFIM)"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(pericxa.Codempresa());
    q.ParamByName(QStringLiteral("DATAINI")).setAsDateTime(pericxa.Dataini().startOfDay());
    q.ParamByName(QStringLiteral("DATAFIM")).setAsDateTime(pericxa.Datafim().startOfDay());
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro(erroGravacaoPericxa(QStringLiteral("inserir"), e.mensagem()));
  }
}

bool TPericxaDao::Atualizar(const TPericxa& pericxa)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("UPDATE PERICXA SET DATAINI = :DATAINI, DATAFIM = :DATAFIM"));
    q.SQL().Add(QStringLiteral(" WHERE CODEMPRESA = :CODEMPRESA"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(pericxa.Codempresa());
    q.ParamByName(QStringLiteral("DATAINI")).setAsDateTime(pericxa.Dataini().startOfDay());
    q.ParamByName(QStringLiteral("DATAFIM")).setAsDateTime(pericxa.Datafim().startOfDay());
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro(erroGravacaoPericxa(QStringLiteral("atualizar"), e.mensagem()));
  }
}
