#include "shell/acesso/UAcessosUsuario.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"

int FTipoAcessoModulo(TConexaoBanco* conexao, const QString& usuario, const QString& sistema)
{
  TConsulta q(conexao);
  q.SQL().Add(QStringLiteral("Select TipoAcesso From AcessoModulo"));
  q.SQL().Add(QStringLiteral(" Where Usuario = :PUsuario And SistemaC = :PSistemaC"));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  q.ParamByName(QStringLiteral("PSistemaC")).setAsString(sistema);
  q.Open();
  return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("TipoAcesso")).AsInteger();
}

bool FUsaCheckout(TConexaoBanco* conexao, const QString& codEmpresa)
{
  if (!FExisteCampo(conexao, QStringLiteral("FILIAIS"), QStringLiteral("UTILIZAORVALISCHECKOUT"))) return false;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select UtilizaOrvalisCheckout From Filiais Where CodEmpresa = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

TAcessosUsuario TAcessosUsuario::FCarrega(TConexaoBanco* conexao, const QString& usuario, const QString& sistema)
{
  TAcessosUsuario a;
  a.m_usuario = usuario;
  a.m_usuarioMestre = usuario == QLatin1String("ADMIN") || usuario == QLatin1String("MESTRE");

  TConsulta alfa(conexao);
  alfa.setSQL(QStringLiteral("Select Alfa From CadUsua Where Usuario = :PUsuario"));
  alfa.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  alfa.Open();
  a.m_alfaTotal = !alfa.IsEmpty() && alfa.Fields(0).AsString() == QLatin1String(kAlfaAcessoTotal);

  a.m_tipoAcessoModulo = FTipoAcessoModulo(conexao, usuario, sistema);

  TConsulta acessos(conexao);
  acessos.SQL().Add(QStringLiteral("Select OpcaoMenu, NivelAcess From Acessos"));
  acessos.SQL().Add(QStringLiteral(" Where Usuario = :PUsuario And SistemaC = :PSistema"));
  acessos.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  acessos.ParamByName(QStringLiteral("PSistema")).setAsString(sistema);
  acessos.Open();
  for (acessos.First(); !acessos.Eof(); acessos.Next()) {
    const QString opcao = acessos.Fields(0).AsString();
    if (!a.m_niveis.contains(opcao)) a.m_niveis.insert(opcao, acessos.Fields(1).AsString());
  }
  return a;
}

QString TAcessosUsuario::FNivelItem(const QString& nomeItem) const
{
  if (acessoTotal()) return QStringLiteral("3");
  const QString opcao = nomeItem.toUpper();
  auto it = m_niveis.constFind(opcao);
  if (it == m_niveis.constEnd() && opcao == QLatin1String("PREVENDA")) it = m_niveis.constFind(QStringLiteral("DAV"));
  if (it == m_niveis.constEnd()) return {};
  return it.value().left(1);
}
