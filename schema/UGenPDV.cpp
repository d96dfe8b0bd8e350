/*
 * Creates, drops, reads and moves Firebird generators by building the SQL text around the
 * generator's name, and draws pre-sale numbers from one generator per branch. The existence test
 * runs on the shared connection, the rest on the connection given to the object. ProximoCodPedido
 * advances the generator and checks each candidate against PEDIDOC; UltimoCodPedido goes through
 * it when the generator exists and otherwise reads the highest stored number.
 */
#include "schema/UGenPDV.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UQueryBdeDbExpress.h"

bool TGenPDV::ExisteGenerator(const QString& nome)
{
  TConsulta q(TConexao::get()->getConexao());
  q.setSQL(QStringLiteral("Select Count(1) Existe From RDB$Generators Where RDB$Generator_Name = :Verificacao"));
  // CREATE GENERATOR with an unquoted name stores it in upper case, so the lookup has to use upper
  // case too.
  q.ParamByName("Verificacao").setAsString(nome.toUpper());
  q.Open();
  return q.FieldByName("EXISTE").AsInteger() > 0;
}

bool TGenPDV::CriaGenerator(const QString& nome)
{
  try {
    if (ExisteGenerator(nome)) return false;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().Add("Create Generator " + nome);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro("Problemas ao criar generator.\rMotivo: " + e.mensagem());
  }
}

bool TGenPDV::ExcluiGenerator(const QString& nome)
{
  try {
    if (!ExisteGenerator(nome)) return false;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().Add("Drop Generator " + nome);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro("Problemas ao excluir generator.\rMotivo: " + e.mensagem());
  }
}

void TGenPDV::AtualizaGenerator(const QString& nome, qint64 valor, bool forcado)
{
  try {
    TQueryBdeDbExpress q(m_conexao);
    // An increment of 0 reads the generator without moving it.
    q.SQL().Add("Select Gen_Id(" + nome + ",0) As Valor From Rdb$DataBase");
    q.Open();
    // With the generator at 120, a request for 100 changes nothing unless forced, so numbers
    // already handed out do not come round again.
    if (q.FieldByName("VALOR").AsLargeInt() < valor || forcado) {
      TQueryBdeDbExpress s(m_conexao);
      s.SQL().Add("SET GENERATOR " + nome + " TO " + QString::number(valor));
      s.ExecSQL();
    }
  } catch (const EErro& e) {
    throw EErro("Problemas ao atualizar generator.\rMotivo: " + e.mensagem());
  }
}

qint64 TGenPDV::ProximoCodPedido(const QString& codEmpresa)
{
  const QString generator = "GENPREVENDA" + codEmpresa;
  TQueryBdeDbExpress g(m_conexao);
  g.SQL().Add(" Select Gen_ID(" + generator + ",1) as CodPedido from RDB$DATABASE ");
  g.Open();
  const qint64 avancado = g.FieldByName("CODPEDIDO").AsLargeInt();

  qint64 livre = avancado;
  TQueryBdeDbExpress p(m_conexao);
  p.SQL().Add(QStringLiteral(" Select CodPedido From PedidoC              Where CodEmpresa = :CodEmpresa               "
                             "And TipoPedido = '55'                    And CodPedido  = :CodPedido            "));
  for (;;) {
    p.ParamByName("CodEmpresa").setAsString(codEmpresa);
    // CODPEDIDO is text padded to eight digits: 42 is looked up as 00000042.
    p.ParamByName("CodPedido").setAsString(QStringLiteral("%1").arg(livre, 8, 10, QChar('0')));
    p.Open();
    const bool usado = !p.IsEmpty();
    p.Close();
    if (!usado) break;
    ++livre;
  }
  if (livre == avancado) return avancado;

  // The generator is moved past the numbers found taken: if it gave 42 and 42 and 43 exist, it
  // advances by 2 and returns 44.
  TQueryBdeDbExpress s(m_conexao);
  s.SQL().Add("select Gen_ID(" + generator + "," + QString::number(livre - avancado) + ") as CodPedido from RDB$DATABASE");
  s.Open();
  return s.FieldByName("CODPEDIDO").AsLargeInt();
}

qint64 TGenPDV::UltimoCodPedido(const QString& codEmpresa, bool usaGenerator)
{
  if (usaGenerator && ExisteGenerator("GENPREVENDA" + codEmpresa)) {
    const qint64 proximo = ProximoCodPedido(codEmpresa);
    if (proximo > 0) return proximo;
  }
  TQueryBdeDbExpress q(m_conexao);
  // The maximum is taken over text, which agrees with numeric order because of the zero padding; a
  // code holding a P would sort above the digits, so those are left out.
  q.SQL().Add(QStringLiteral(" Select Coalesce(Max(CodPedido),0) As CodPedido from PedidoC  Where TipoPedido = '55'     "
                             "                                 and CodPedido not like '%P%'                            "));
  if (!codEmpresa.isEmpty()) {
    q.SQL().Add(QStringLiteral(" And CodEmpresa = :pCodEmpresa             "));
    q.ParamByName("pCodEmpresa").setAsString(codEmpresa);
  }
  q.Open();
  return q.FieldByName("CODPEDIDO").AsString().trimmed().toLongLong();
}
