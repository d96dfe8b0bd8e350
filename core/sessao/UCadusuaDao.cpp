#include "core/sessao/UCadusuaDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UCadusua.h"

namespace {

void lerCampo(const TCampo& c, QString& v) { v = c.AsString(); }
void lerCampo(const TCampo& c, int& v) { v = c.AsInteger(); }
void lerCampo(const TCampo& c, double& v) { v = c.AsFloat(); }
void lerCampo(const TCampo& c, QDateTime& v) { v = c.AsDateTime(); }
// Flags are integer columns: true exactly when the value is 1.
void lerCampo(const TCampo& c, bool& v) { v = !c.IsNull() && c.AsInteger() == 1; }

// The field to read for a column, or none when the rule says to keep the model's value.
const TCampo* campoPara(const TConsulta& q, const char* coluna, TLeituraCadusua regra, bool leituraLista)
{
  const QString nome = QString::fromLatin1(coluna);
  switch (regra) {
  case TLeituraCadusua::Sempre: return &q.FieldByName(nome);
  case TLeituraCadusua::Lista: return leituraLista ? &q.FieldByName(nome) : q.FindField(nome);
  case TLeituraCadusua::SeExistir: return q.FindField(nome);
  case TLeituraCadusua::Nunca: return nullptr;
  }
  return nullptr;
}

} // namespace

TCadusuaDao::TCadusuaDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("CADUSUA");
  FClasseModelo = &TCadusua::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TCadusua> TCadusuaDao::FMapeiaUsuario(const TConsulta& q, bool leituraLista)
{
  auto u = std::make_unique<TCadusua>();
#define ORV_LE_CADUSUA(P, C, T, L)                                                      \
  if (const TCampo* campo = campoPara(q, C, TLeituraCadusua::L, leituraLista)) {        \
    T valor{};                                                                          \
    lerCampo(*campo, valor);                                                            \
    u->Set##P(valor);                                                                   \
  }
  ORV_CAMPOS_CADUSUA(ORV_LE_CADUSUA)
#undef ORV_LE_CADUSUA
  u->SetUsuario(u->GetUsuario().trimmed());
  return u;
}

std::unique_ptr<TObjeto> TCadusuaDao::criarObjeto(const TConsulta& consulta) { return FMapeiaUsuario(consulta, false); }

std::unique_ptr<TCadusua> TCadusuaDao::BuscaUsuario(const QString& usuario)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM CADUSUA      WHERE USUARIO = :USUARIO "));
  q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return FMapeiaUsuario(q, false);
}

QString TCadusuaDao::MontaSqlLista(const QString& ordem, bool somenteAtivos) const
{
  QString sql = QStringLiteral("SELECT * FROM CADUSUA ");
  if (somenteAtivos) sql += QStringLiteral(" WHERE CADUSUA.ATIVO = 'S' ");
  // The ordering is an expression of the calling code, never user input.
  sql += QStringLiteral(" ORDER BY ") + (ordem.isEmpty() ? QStringLiteral("USUARIO") : ordem);
  return sql;
}

std::unique_ptr<TColCadusua> TCadusuaDao::ListaUsuarios(const QString& ordem, bool incluiAdmin, bool somenteAtivos)
{
  TConsulta q(FConexao);
  q.setSQL(MontaSqlLista(ordem, somenteAtivos));
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColCadusua>();
  for (q.First(); !q.Eof(); q.Next()) {
    if (!incluiAdmin && q.FieldByName(QStringLiteral("USUARIO")).AsString() == QLatin1String("ADMIN")) continue;
    lista->Add(FMapeiaUsuario(q, true));
  }
  return lista;
}

bool TCadusuaDao::gravaPermissaoListaClientes(const QString& usuario, int valor)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("UPDATE CADUSUA"));
    q.SQL().Add(valor ? QStringLiteral("   SET PERMISSAOLISTACLIENTES = 1 ") : QStringLiteral("   SET PERMISSAOLISTACLIENTES = 0 "));
    q.SQL().Add(QStringLiteral(" WHERE USUARIO = :PUSUARIO"));
    q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(usuario);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar apagar os dados da TCadusuaDao.\rMotivo: ") + e.mensagem());
  }
  return true;
}

bool TCadusuaDao::ConcedePermissaoListaClientes(const QString& usuario) { return gravaPermissaoListaClientes(usuario, 1); }
bool TCadusuaDao::RetiraPermissaoListaClientes(const QString& usuario) { return gravaPermissaoListaClientes(usuario, 0); }

bool TCadusuaDao::PossuiPermissaoListaClientes(const QString& usuario)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT COUNT(PERMISSAOLISTACLIENTES) AS PERMISSAO"));
  q.SQL().Add(QStringLiteral("  FROM CADUSUA"));
  q.SQL().Add(QStringLiteral(" WHERE PERMISSAOLISTACLIENTES = 1"));
  q.Open();
  if (q.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) return true;

  TConsulta u(FConexao);
  u.SQL().Add(QStringLiteral("SELECT PERMISSAOLISTACLIENTES"));
  u.SQL().Add(QStringLiteral("  FROM CADUSUA"));
  u.SQL().Add(QStringLiteral(" WHERE USUARIO = :PUSUARIO"));
  u.ParamByName(QStringLiteral("PUSUARIO")).setAsString(usuario);
  u.Open();
  if (u.IsEmpty()) return false;
  return u.FieldByName(QStringLiteral("PERMISSAOLISTACLIENTES")).AsInteger() != 0;
}
