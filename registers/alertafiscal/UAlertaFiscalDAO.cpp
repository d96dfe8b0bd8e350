/*
 * Reads and writes the fiscal-alert configuration, its users and the reminder log through
 * parameterised SQL on FConexao. Searches take the caller's filter text with its values apart, and
 * answer nullptr both when the table does not exist and when no row matches. Writes return 1 or
 * throw an EErro whose message names the action and the class. No transaction is opened here, so a
 * configuration and its users are saved as a unit only if the caller sees to it. The users carry
 * the configuration's ID, which therefore has to be known before they are inserted.
 */
#include "registers/alertafiscal/UAlertaFiscalDAO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "registers/alertafiscal/UAlertaFiscal.h"

namespace {

// Shared by the SELECT and the INSERT. The VALUES list in Inserir must keep these 14 names in the
// same order; a new column also needs its place in the UPDATE, in afPreencheConfiguracao and in
// BuscarPorFiltro.
const QString kAfColunasConfiguracao = QStringLiteral(
  "ID, CODEMPRESA, ATIVO, ALERTASINTEGRA, DIAINICIOALERTA, MESANOINICIOALERTA, OPCAOENVIO, NOMEREMETENTE, "
  "EMAILORIGEM, SERVIDORSMTP, AUTENTICADO, USUARIOEMAIL, SENHAEMAIL, CRIPTOGRAFIASSL");

// Each name must match a parameter written in the filter, without the colon. It runs after the
// whole SQL is put together and before Open.
void afPreencheValores(TConsulta& q, const TValoresParametros& valores)
{
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
}

// The columns of a configuration but ID, as parameters of the same names.
void afPreencheConfiguracao(TConsulta& q, const TConfiguraalertafiscal& c)
{
  // ID is left to the callers because it plays a different part in each: a value to insert in
  // Inserir, the row to find in Atualizar.
  q.ParamByName("CODEMPRESA").setAsString(c.GetCodempresa());
  q.ParamByName("ATIVO").setAsInteger(c.GetAtivo());
  q.ParamByName("ALERTASINTEGRA").setAsInteger(c.GetAlertasintegra());
  q.ParamByName("DIAINICIOALERTA").setAsInteger(c.GetDiainicioalerta());
  q.ParamByName("MESANOINICIOALERTA").setAsString(c.GetMesanoinicioalerta());
  q.ParamByName("OPCAOENVIO").setAsInteger(c.GetOpcaoenvio());
  q.ParamByName("NOMEREMETENTE").setAsString(c.GetNomeremetente());
  q.ParamByName("EMAILORIGEM").setAsString(c.GetEmailorigem());
  q.ParamByName("SERVIDORSMTP").setAsString(c.GetServidorsmtp());
  q.ParamByName("AUTENTICADO").setAsInteger(c.GetAutenticado());
  q.ParamByName("USUARIOEMAIL").setAsString(c.GetUsuarioemail());
  q.ParamByName("SENHAEMAIL").setAsString(c.GetSenhaemail());
  q.ParamByName("CRIPTOGRAFIASSL").setAsInteger(c.GetCriptografiassl());
}

// Builds, for instance, "Ocorreu um erro ao tentar inserir os dados da TUsuarioalertafiscalDAO."
// and, after a carriage return, "Motivo: " with the original message.
QString afFalha(const QString& verbo, const QString& classe, const QString& motivo)
{
  return "Ocorreu um erro ao tentar " + verbo + " os dados da " + classe + "." + "\r" + "Motivo: " + motivo;
}

} // namespace

// Returns the first matching row, owned by the caller, or nullptr. The filter is appended as it
// stands, so it must bring its own WHERE; an empty one takes the first row of the table.
std::unique_ptr<TConfiguraalertafiscal> TConfiguraalertafiscalDAO::BuscarPorFiltro(const QString& filtro,
                                                                                   const TValoresParametros& valores)
{
  // A database without the table is treated as one with no configuration, instead of failing in
  // Open.
  if (!TFuncoesBD::FExisteTabela(FConexao, QStringLiteral("CONFIGURAALERTAFISCAL"))) return nullptr;
  TConsulta q(FConexao);
  q.SQL().Add("SELECT " + kAfColunasConfiguracao);
  q.SQL().Add(QStringLiteral("  FROM CONFIGURAALERTAFISCAL"));
  q.SQL().Add(filtro);
  afPreencheValores(q, valores);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto c = std::make_unique<TConfiguraalertafiscal>();
  c->SetId(q.FieldByName("ID").AsInteger());
  c->SetCodempresa(q.FieldByName("CODEMPRESA").AsString());
  c->SetAtivo(q.FieldByName("ATIVO").AsInteger());
  c->SetAlertasintegra(q.FieldByName("ALERTASINTEGRA").AsInteger());
  c->SetDiainicioalerta(q.FieldByName("DIAINICIOALERTA").AsInteger());
  c->SetMesanoinicioalerta(q.FieldByName("MESANOINICIOALERTA").AsString());
  c->SetOpcaoenvio(q.FieldByName("OPCAOENVIO").AsInteger());
  c->SetNomeremetente(q.FieldByName("NOMEREMETENTE").AsString());
  c->SetEmailorigem(q.FieldByName("EMAILORIGEM").AsString());
  c->SetServidorsmtp(q.FieldByName("SERVIDORSMTP").AsString());
  c->SetAutenticado(q.FieldByName("AUTENTICADO").AsInteger());
  c->SetUsuarioemail(q.FieldByName("USUARIOEMAIL").AsString());
  // Copied as stored, still scrambled; nothing in this class converts it in either direction.
  c->SetSenhaemail(q.FieldByName("SENHAEMAIL").AsString());
  c->SetCriptografiassl(q.FieldByName("CRIPTOGRAFIASSL").AsInteger());
  return c;
}

// Inserts the row and stores in the object the ID that the database returns, which may differ from
// the one sent. The caller needs it to link the users.
int TConfiguraalertafiscalDAO::Inserir(TConfiguraalertafiscal& configuracao)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add("INSERT INTO CONFIGURAALERTAFISCAL (" + kAfColunasConfiguracao + ")");
    q.SQL().Add(QStringLiteral(
      "VALUES (:ID, :CODEMPRESA, :ATIVO, :ALERTASINTEGRA, :DIAINICIOALERTA, :MESANOINICIOALERTA, :OPCAOENVIO, "
      ":NOMEREMETENTE, :EMAILORIGEM, :SERVIDORSMTP, :AUTENTICADO, :USUARIOEMAIL, :SENHAEMAIL, :CRIPTOGRAFIASSL)"));
    q.SQL().Add(QStringLiteral("RETURNING CONFIGURAALERTAFISCAL.ID"));
    q.ParamByName("ID").setAsInteger(configuracao.GetId());
    afPreencheConfiguracao(q, configuracao);
    // Open and not ExecSQL, because RETURNING hands back a row that has to be read.
    q.Open();
    configuracao.SetId(q.IsEmpty() ? 0 : q.FieldByName("ID").AsInteger());
    // No row or an ID of 0 counts as a failure. This exception is caught just below, so it leaves
    // with the same wording as a database error.
    if (configuracao.GetId() == 0) throw EErro(QStringLiteral("Não foi possível gravar a Tributação."));
  } catch (const EErro& e) {
    throw EErro(afFalha(QStringLiteral("inserir"), QStringLiteral("TConfiguraalertafiscalDAO"), e.mensagem()));
  }
  return 1;
}

// Rewrites all the columns of the row with this ID, so the object must be complete: a field left
// at its default replaces the stored value. The 1 returned means that the statement ran, not that
// a row had this ID.
int TConfiguraalertafiscalDAO::Atualizar(const TConfiguraalertafiscal& configuracao)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("UPDATE CONFIGURAALERTAFISCAL"));
    q.SQL().Add(QStringLiteral(
      "   SET CODEMPRESA = :CODEMPRESA, ATIVO = :ATIVO, ALERTASINTEGRA = :ALERTASINTEGRA, "
      "DIAINICIOALERTA = :DIAINICIOALERTA, MESANOINICIOALERTA = :MESANOINICIOALERTA, OPCAOENVIO = :OPCAOENVIO, "
      "NOMEREMETENTE = :NOMEREMETENTE, EMAILORIGEM = :EMAILORIGEM, SERVIDORSMTP = :SERVIDORSMTP, "
      "AUTENTICADO = :AUTENTICADO, USUARIOEMAIL = :USUARIOEMAIL, SENHAEMAIL = :SENHAEMAIL, "
      "CRIPTOGRAFIASSL = :CRIPTOGRAFIASSL"));
    q.SQL().Add(QStringLiteral(" WHERE ID = :ID"));
    afPreencheConfiguracao(q, configuracao);
    q.ParamByName("ID").setAsInteger(configuracao.GetId());
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(afFalha(QStringLiteral("atualizar"), QStringLiteral("TConfiguraalertafiscalDAO"), e.mensagem()));
  }
  return 1;
}

// Returns the matching users in the order the query gives them, which is settled only if the
// filter carries an ORDER BY. With no user the result is nullptr and not an empty list, so test it
// before calling Count().
std::unique_ptr<TColUsuarioalertafiscal> TUsuarioalertafiscalDAO::BuscarPorFiltro(const QString& filtro,
                                                                                  const TValoresParametros& valores)
{
  if (!TFuncoesBD::FExisteTabela(FConexao, QStringLiteral("USUARIOALERTAFISCAL"))) return nullptr;
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT ID, ID_CONFIGURAALERTAFISCAL, USUARIO"));
  q.SQL().Add(QStringLiteral("  FROM USUARIOALERTAFISCAL"));
  // With an empty filter no condition is added and the users of all configurations are read.
  if (!filtro.isEmpty()) q.SQL().Add(filtro.toUpper().contains(QLatin1String("WHERE")) ? filtro : "WHERE" + filtro);
  afPreencheValores(q, valores);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColUsuarioalertafiscal>();
  for (; !q.Eof(); q.Next()) {
    // The pointer is borrowed from the list, which owns the user; it is used here to fill in the
    // two IDs that Add does not set.
    TUsuarioalertafiscal* u = lista->Add(q.FieldByName("USUARIO").AsString());
    u->SetId(q.FieldByName("ID").AsInteger());
    u->SetId_configuraalertafiscal(q.FieldByName("ID_CONFIGURAALERTAFISCAL").AsInteger());
  }
  return lista;
}

// Sends the ID as it is in the object, 0 for a new user, and does not read back what the database
// stored.
int TUsuarioalertafiscalDAO::Inserir(const TUsuarioalertafiscal& usuario)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("INSERT INTO USUARIOALERTAFISCAL (ID, ID_CONFIGURAALERTAFISCAL, USUARIO) "
                            "VALUES (:ID, :ID_CONFIGURAALERTAFISCAL, :USUARIO)"));
    q.ParamByName("ID").setAsInteger(usuario.GetId());
    q.ParamByName("ID_CONFIGURAALERTAFISCAL").setAsInteger(usuario.GetId_configuraalertafiscal());
    q.ParamByName("USUARIO").setAsString(usuario.GetUsuario());
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(afFalha(QStringLiteral("inserir"), QStringLiteral("TUsuarioalertafiscalDAO"), e.mensagem()));
  }
  return 1;
}

// Each user must already have its Id_configuraalertafiscal, since adding one by login leaves it at
// 0. An error in the middle comes out as an exception from Inserir, with the earlier users already
// sent.
bool TUsuarioalertafiscalDAO::InserirLista(const TColUsuarioalertafiscal& usuarios)
{
  for (int i = 0; i < usuarios.Count(); ++i)
    if (Inserir(*usuarios.GetItem(i)) != 1) return false;
  return true;
}

// Removes all the users of one configuration. Having none to remove is also a success and returns
// 1.
int TUsuarioalertafiscalDAO::ExcluirPorConfiguracao(int idConfiguracao)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("DELETE FROM USUARIOALERTAFISCAL WHERE ID_CONFIGURAALERTAFISCAL = :ID_CONFIGURAALERTAFISCAL"));
    q.ParamByName("ID_CONFIGURAALERTAFISCAL").setAsInteger(idConfiguracao);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(afFalha(QStringLiteral("apagar"), QStringLiteral("TUsuarioalertafiscalDAO"), e.mensagem()));
  }
  return 1;
}

// Returns the first log row that matches, or nullptr. As with the configuration, the filter must
// include its own WHERE, and an ORDER BY if it matters which of several rows comes first.
std::unique_ptr<TLogalertafiscal> TLogalertafiscalDAO::BuscarPorFiltro(const QString& filtro,
                                                                       const TValoresParametros& valores)
{
  if (!TFuncoesBD::FExisteTabela(FConexao, QStringLiteral("LOGALERTAFISCAL"))) return nullptr;
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT ID, CODEMPRESA, MESANO, USUARIO, DATAHORA, ENVIOUEMAIL, ALERTASINTEGRA"));
  q.SQL().Add(QStringLiteral("  FROM LOGALERTAFISCAL"));
  q.SQL().Add(filtro);
  afPreencheValores(q, valores);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto log = std::make_unique<TLogalertafiscal>();
  log->SetId(q.FieldByName("ID").AsInteger());
  log->SetCodempresa(q.FieldByName("CODEMPRESA").AsString());
  log->SetMesano(q.FieldByName("MESANO").AsString());
  log->SetUsuario(q.FieldByName("USUARIO").AsString());
  log->SetDatahora(q.FieldByName("DATAHORA").AsDateTime());
  log->SetEnviouemail(q.FieldByName("ENVIOUEMAIL").AsInteger());
  log->SetAlertasintegra(q.FieldByName("ALERTASINTEGRA").AsInteger());
  return log;
}
