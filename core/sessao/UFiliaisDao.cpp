/*
 * Turns rows of FILIAIS into branch objects. The search by code and the listing each build a query
 * and hand the open result to one row reader, which fills the object from a shared column list and
 * then looks up the city and the state through their own DAOs. The CNPJ search reads a single
 * column and skips those steps.
 */
#include "core/sessao/UFiliaisDao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UCidadesDao.h"
#include "core/sessao/UEstadosDao.h"
#include "core/sessao/UFiliais.h"

namespace {

// The unnamed pointer is never read: its type alone picks the overload, because C++ cannot
// overload on the return type.
QString lerValor(const TCampo& c, QString*) { return c.AsString(); }
QDateTime lerValor(const TCampo& c, QDateTime*) { return c.IsNull() ? QDateTime() : c.AsDateTime(); }
QByteArray lerValor(const TCampo& c, QByteArray*) { return c.AsBytes(); }
int lerValor(const TCampo& c, int*) { return c.IsNull() ? 0 : c.AsInteger(); }

// A text column that holds a number; 0 when it does not.
int textoComoInteiro(const TCampo& c)
{
  bool ok = false;
  // " 12 " gives 12, while "12A" or a blank text fails the conversion and gives 0.
  const int v = c.AsString().trimmed().toInt(&ok);
  return ok ? v : 0;
}

template <bool textoNumerico, typename T> T leColuna(const TCampo& c)
{
  if constexpr (textoNumerico) return textoComoInteiro(c);
  else return lerValor(c, static_cast<T*>(nullptr));
}

} // namespace

TFiliaisDao::TFiliaisDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("FILIAIS");
  FClasseModelo = &TFiliais::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TFiliais> TFiliaisDao::CarregaFilial(const TConsulta& q)
{
  if (q.IsEmpty()) return nullptr;
  auto f = std::make_unique<TFiliais>();
// Expands once per column: P names the setter, C the column, T the type read, R whether the column
// is required and N whether its text holds a number. When an optional column is not found the
// setter is not called, so the property keeps its initial value.
#define ORV_LE_FILIAIS(P, C, T, R, N)                                         \
  if (const TCampo* c = R ? &q.FieldByName(QStringLiteral(#C)) : q.FindField(QStringLiteral(#C))) \
    f->Set##P(leColuna<N, T>(*c));
  // The city and state lookups below use codes that this step stores in f, so the columns come
  // first.
  ORV_COLUNAS_FILIAIS(ORV_LE_FILIAIS)
#undef ORV_LE_FILIAIS
  f->SetCidade(TCidadesDao(FConexao).BuscaCidade(f->GetCodcidade()));
  f->SetUF(TEstadosDao(FConexao).BuscaEstado(f->GetEstado()));
  return f;
}

std::unique_ptr<TFiliais> TFiliaisDao::BuscaFilial(const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA "));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  return CarregaFilial(q);
}

std::unique_ptr<TColFiliais> TFiliaisDao::ListaFiliais(const QString& condicao, const QString& ordem)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT * FROM FILIAIS "));
  const QString filtro = condicao.trimmed();
  // "CODEMPRESA = '01'" gets a WHERE in front; "where CODEMPRESA = '01'" goes in as it is.
  if (!filtro.isEmpty())
    q.SQL().Add(filtro.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive) ? filtro : QStringLiteral(" WHERE ") + filtro);
  const QString ordenacao = ordem.trimmed();
  if (ordenacao.isEmpty()) q.SQL().Add(QStringLiteral(" ORDER BY FILIAIS.CODEMPRESA "));
  else
    q.SQL().Add(ordenacao.startsWith(QLatin1String("ORDER BY "), Qt::CaseInsensitive) ? ordenacao
                                                                                       : QStringLiteral(" ORDER BY ") + ordenacao);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColFiliais>();
  // CarregaFilial reads the current row only, so the loop does the advancing; it also looks up a
  // city and a state for each row.
  for (; !q.Eof(); q.Next()) lista->Add(CarregaFilial(q));
  return lista;
}

QString TFiliaisDao::BuscaCnpj(const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FILIAIS.CGC FROM FILIAIS WHERE FILIAIS.CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CGC")).AsString();
}
