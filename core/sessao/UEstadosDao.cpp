#include "core/sessao/UEstadosDao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UEstados.h"

namespace {

std::unique_ptr<TEstados> leEstado(const TConsulta& q, bool todasExigidas)
{
  auto e = std::make_unique<TEstados>();
  e->SetEstado(q.FieldByName(QStringLiteral("ESTADO")).AsString());
  e->SetAliqicm(q.FieldByName(QStringLiteral("ALIQICM")).AsFloat());
  e->Aliqicmsst = q.FieldByName(QStringLiteral("ALIQICMSST")).AsFloat();
  e->Baseicmsst = q.FieldByName(QStringLiteral("BASEICMSST")).AsFloat();
  e->Mva = q.FieldByName(QStringLiteral("MVA")).AsFloat();
  const auto campo = [&](const char* nome) -> TCampo* {
    return todasExigidas ? &q.FieldByName(QString::fromLatin1(nome)) : q.FindField(QString::fromLatin1(nome));
  };
  if (TCampo* c = campo("USACONVENIOICMS5291")) e->Usaconvenioicms5291 = c->AsInteger();
  if (TCampo* c = campo("DESCBASEICMSST")) e->Descbaseicmsst = c->AsInteger() == 1;
  if (TCampo* c = campo("DESCABATEICMS")) e->Descabateicms = c->AsInteger() == 1;
  return e;
}

} // namespace

std::unique_ptr<TColEstados> TEstadosDao::Listar()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select * From Estados "));
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColEstados>();
  for (; !q.Eof(); q.Next()) lista->Add(leEstado(q, true));
  return lista;
}

std::unique_ptr<TEstados> TEstadosDao::BuscaEstado(const QString& estado)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM ESTADOS WHERE ESTADO = :ESTADO"));
  q.ParamByName(QStringLiteral("ESTADO")).setAsString(estado);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return leEstado(q, false);
}
