/*
 * Answers the field-permission and paint-converter questions of the settings with SQL on the
 * connection the object was given, and writes the choices back. A read copies each row into a Qt
 * list, so the result does not depend on the query once the method returns. The two writes wrap
 * their rows in TccTransacaoPropria, which starts a transaction only when none is running and
 * otherwise leaves its end to the caller. That is why confirmar comes after the last row.
 */
#include "registers/parametros/UControleCamposRegras.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include <optional>
#include "params/UCamposhabilitadosusuario.h"
#include "params/UParametrosBO.h"

namespace {

// A transaction of its own only when the caller runs none: inside the general
// parameters window's save these writes join (and never end) the window's one.
class TccTransacaoPropria {
public:
  explicit TccTransacaoPropria(TConexaoBanco* conexao)
  {
    // The optional stays empty when the connection already runs a transaction, and that emptiness
    // is what later makes confirmar do nothing.
    if (!conexao->emTransacao()) m_transacao.emplace(conexao);
  }
  void confirmar()
  {
    if (m_transacao) m_transacao->confirmar();
  }

private:
  std::optional<TTransacao> m_transacao;
};

} // namespace

QList<QPair<int, QString>> TControleCamposRegras::FCamposControlados() const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select Cad.Id,(Cad.Rotina||' - '||Cad.Campo) Rotina\nFrom Cadastrocamposrotina Cad Order By Cad.Id"));
  q.Open();
  QList<QPair<int, QString>> r;
  for (; !q.Eof(); q.Next()) r.append({q.FieldByName(QStringLiteral("ID")).AsInteger(), q.FieldByName(QStringLiteral("ROTINA")).AsString()});
  return r;
}

QList<TUsuarioCampo> TControleCamposRegras::FUsuariosDoCampo(int id) const
{
  // Joined on the user and the field, so that a user whose rows all belong to
  // other fields is still listed (unmarked) under this one.
  TConsulta q(m_conexao);
  // A user without a permission row gets null from the left join, Coalesce turns it into 0 and the
  // marker is 'N'; a nonzero Permitido gives 'S'. The :Id test has to stay in the join: in the
  // Where it would drop the users who have no row.
  q.setSQL(QStringLiteral("Select Iif((Coalesce(Cps.Permitido,0) = 0),'N','S') As Marcador, Cdu.Usuario\n"
                          "  From Cadusua Cdu\n"
                          "  Left Join Camposhabilitadosusuario Cps\n"
                          "    On Cdu.Usuario = Cps.Usuario And Cps.Id_Cadastrocamposrotina = :Id\n"
                          " Where Cdu.Ativo = 'S'\n"
                          " Order By Cdu.Usuario"));
  q.ParamByName(QStringLiteral("Id")).setAsInteger(id);
  q.Open();
  QList<TUsuarioCampo> r;
  for (; !q.Eof(); q.Next())
    r.append({q.FieldByName(QStringLiteral("MARCADOR")).AsString(), q.FieldByName(QStringLiteral("USUARIO")).AsString(), id});
  return r;
}

void TControleCamposRegras::PGravarPermissoes(const QList<TUsuarioCampo>& usuarios) const
{
  // With nothing to write, neither the transaction nor the service call is started.
  if (usuarios.isEmpty()) return;
  TColCamposhabilitadosusuario lista;
  for (const TUsuarioCampo& u : usuarios) {
    auto* p = lista.Adiciona();
    p->SetId_CadastroCamposRotina(u.id);
    p->SetUsuario(u.usuario);
    // Only the exact text "S" grants the field; an empty or lowercase marker is written as 0.
    p->SetPermitido(u.marcador == QLatin1String("S") ? 1 : 0);
  }
  // The parameter service writes on the shared connection: one transaction there.
  TccTransacaoPropria t(TConexao::get()->getConexao());
  TParametrosBO::get()->gravarCamposHabilitadosUsuario(&lista);
  t.confirmar();
}

QStringList TControleCamposRegras::FImpedimentosConversor(const QString& filial) const
{
  QStringList r;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESAPROD FROM PARACAD"));
  q.Open();
  if (!q.IsEmpty() && q.Fields(0).AsString() == QLatin1String("S"))
    r << QStringLiteral("- Código de produto por filial (utilizando 2 dígitos).");
  q.setSQL(QStringLiteral("SELECT USARREFGRADE, USARREFUNIDADE FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  q.Open();
  // Both checks read the same row, but USARREFGRADE is compared with "S" and USARREFUNIDADE with
  // "1". Without a row for the branch neither adds an impediment.
  if (!q.IsEmpty() && q.Fields(0).AsString() == QLatin1String("S"))
    r << QStringLiteral("- No envio da NF-e, utilizar no EAN a 'Referência da Grade'.");
  if (!q.IsEmpty() && q.Fields(1).AsString() == QLatin1String("1"))
    r << QStringLiteral("- No envio da NF-e, utilizar no EAN a 'Referência da Unidade'.");
  return r;
}

QList<QPair<QString, bool>> TControleCamposRegras::FFabricantes() const
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(" SELECT * FROM FABRICANTETINTAS ORDER BY FABRICANTE "));
    q.Open();
    QList<QPair<QString, bool>> r;
    for (; !q.Eof(); q.Next())
      r.append({q.FieldByName(QStringLiteral("FABRICANTE")).AsString(), q.FieldByName(QStringLiteral("UTILIZA")).AsInteger() == 1});
    return r;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao carregar dados dos Conversores de Tinta\r") + e.mensagem());
  }
}

void TControleCamposRegras::PGravarFabricantes(const QList<QPair<QString, bool>>& fabricantes) const
{
  TccTransacaoPropria t(m_conexao);
  TConsulta q(m_conexao);
  for (const auto& f : fabricantes) {
    // This is an update only: a name that has no row in the table is not inserted.
    q.setSQL(QStringLiteral("UPDATE FABRICANTETINTAS SET UTILIZA = :UtilizaConversor WHERE FABRICANTE = :PFABRICANTE"));
    q.ParamByName(QStringLiteral("UtilizaConversor")).setAsInteger(f.second ? 1 : 0);
    q.ParamByName(QStringLiteral("PFABRICANTE")).setAsString(f.first);
    q.ExecSQL();
  }
  t.confirmar();
}
