// The receivables parameters with the records their card-operator columns
// name, and the operation-type lookup they use.
#include "core/bd/UConsulta.h"
#include "params/UCdoperc.h"
#include "params/UCdopercDaoImpl.h"
#include "params/UForpgto.h"
#include "params/UForpgtoDao.h"
#include "params/ULiteralSQL.h"
#include "params/UPararec.h"
#include "params/UPararecDao.h"

// The code is bound as a parameter, so it needs no quoting by the caller.
std::unique_ptr<TCdoperc> TCdopercDaoImpl::BuscarPorCodigo(const QString& codigo)
{
  return buscarComo<TCdoperc>("CODOPER = " + FParametroTextoSQL(QStringLiteral("CODOPER")),
                              {{QStringLiteral("CODOPER"), codigo}});
}

// Takes the first row of the table; no branch is involved. For the three card-operator columns the
// model receives whole records, so their codes are read from the still open query and each is
// looked up with a query of its own.
std::unique_ptr<TPararec> TPararecDao::Buscar()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM PARAREC "));
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto m = criarModelo(q);
  const auto texto = [&](const char* coluna) { return q.FieldByName(QLatin1String(coluna)).AsString(); };
  const QString opLiq = texto("OPLIQOPERCARTAO");
  const QString forPgto = texto("FORPGTOOPERCARTAO");
  const QString opAnt = texto("OPANTOPERCARTAO").trimmed();
  // A blank code skips the lookup and leaves the model's record unset. This code and the payment
  // form are searched as stored; only opAnt was trimmed beforehand.
  if (!opLiq.trimmed().isEmpty()) m->SetOpliqopercartao(TCdopercDaoImpl(FConexao).BuscarPorCodigo(opLiq));
  if (!forPgto.trimmed().isEmpty()) m->SetForpgtoopercartao(TForpgtoDao(FConexao).BuscarPorCodigo(forPgto));
  if (!opAnt.isEmpty()) m->SetOpantopercartao(TCdopercDaoImpl(FConexao).BuscarPorCodigo(opAnt));
  return m;
}
