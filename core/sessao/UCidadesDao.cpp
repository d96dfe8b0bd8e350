#include "core/sessao/UCidadesDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UCidades.h"

namespace {

std::unique_ptr<TCidades> leCidade(const TConsulta& q, bool taxasExigidas)
{
  auto c = std::make_unique<TCidades>();
  c->SetCodcidade(q.FieldByName(QStringLiteral("CODCIDADE")).AsString());
  c->SetCidade(q.FieldByName(QStringLiteral("CIDADE")).AsString());
  c->SetEstado(q.FieldByName(QStringLiteral("ESTADO")).AsString());
  c->SetCodmunicipio(q.FieldByName(QStringLiteral("CODMUNICIPIO")).AsString());
  c->SetCodsiafi(q.FieldByName(QStringLiteral("CODSIAFI")).AsString());
  const auto campo = [&](const char* nome) -> TCampo* {
    return taxasExigidas ? &q.FieldByName(QString::fromLatin1(nome)) : q.FindField(QString::fromLatin1(nome));
  };
  if (TCampo* f = campo("ALIQIRRF")) c->Aliqirrf = f->AsFloat();
  if (TCampo* f = campo("ALIQIRRFPROD")) c->Aliqirrfprod = f->AsFloat();
  return c;
}

} // namespace

std::unique_ptr<TCidades> TCidadesDao::BuscaCidade(const QString& codCidade)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM CIDADES WHERE CODCIDADE = :CODCIDADE"));
  q.ParamByName(QStringLiteral("CODCIDADE")).setAsString(codCidade);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return leCidade(q, false);
}

std::unique_ptr<TColCidades> TCidadesDao::Listar()
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("Select * From Cidades Order By 3,2,1"));
    q.Open();
    if (q.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColCidades>();
    for (; !q.Eof(); q.Next()) lista->Add(leCidade(q, true));
    return lista;
  } catch (const EErro& e) {
    throw EErro(e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
  }
}
