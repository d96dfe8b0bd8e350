/*
 * Reads and changes which users may see which reports, as rows of Grel_Query_Usuarios that pair a
 * report code with a user name. The read methods each run one query and copy its rows into a Qt
 * container, so no cursor outlives the call. The two writing methods work in a transaction of
 * their own: they confirm after the last statement, or on an EErro roll back and throw a new EErro
 * carrying the first one's message and class name. No state is kept between calls beyond the
 * connection.
 */
#include "reporting/reporttool/UPermissoesRelatorios.h"

#include "base/UExcecao.h"
#include "bd/UConexaoBanco.h"
#include "bd/UConsulta.h"

namespace ExprRelatorio {

namespace {
// Cancels whatever transaction is open on the connection, whoever began it. A failure while
// cancelling is swallowed so that the caller still reports the error that brought it here.
void prl_desfaz(TConexaoBanco* conexao)
{
  try {
    if (conexao->emTransacao()) conexao->cancelar();
  } catch (const EErro&) {
  }
}
} // namespace

QList<TRelatorioCatalogo> TPermissoesRelatorios::Relatorios() const
{
  QList<TRelatorioCatalogo> r;
  TConsulta q(m_conexao);
  // Union All drops no duplicates: a code present in both tables is listed twice. Order By 1 sorts
  // the joined result by code.
  q.setSQL(QStringLiteral("Select CodQuery, Descricao From GRel_Query "
                          "Union All Select CodAgrup as CodQuery, Descricao From GRel_Agrup Order By 1"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    r.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
  return r;
}

QList<TUsuarioOferecido> TPermissoesRelatorios::UsuariosOferecidos(const QString& codEmpresa) const
{
  QList<TUsuarioOferecido> r;
  TConsulta q(m_conexao);
  // A user whose CodEmpresa is null or empty is offered whatever company is asked for.
  q.setSQL(QStringLiteral("Select Usuario, Nome From CadUsua Where Ativo = 'S' "
                          "And (CodEmpresa = :CodEmpresa Or CodEmpresa Is Null Or CodEmpresa = '') "
                          "And Usuario <> 'ADMIN' And Usuario <> 'MESTRE' Order By Usuario"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString usuario = q.Fields(0).AsString();
    r.append({usuario, usuario + QStringLiteral(" - ") + q.Fields(1).AsString()});
  }
  return r;
}

QSet<int> TPermissoesRelatorios::Permissoes(const QString& usuario) const
{
  QSet<int> r;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select CodQuery From Grel_Query_Usuarios Grel Where Grel.Usuario = :Usuario"));
  q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) r.insert(q.Fields(0).AsInteger());
  return r;
}

// All the changes are stored or none is. They run in list order, so for a repeated pair the last
// one wins.
void TPermissoesRelatorios::Grava(const QList<TAlteracaoPermissao>& alteracoes) const
{
  if (alteracoes.isEmpty()) return;
  try {
    m_conexao->iniciarTransacao();
    TConsulta q(m_conexao);
    for (const TAlteracaoPermissao& a : alteracoes) {
      // Matching makes granting a permission already held rewrite its row instead of adding a
      // second one; deleting a missing row changes nothing.
      if (!a.apagar)
        q.setSQL(QStringLiteral("Update or Insert Into Grel_Query_Usuarios (CodQuery,Usuario)"
                                "Values (:CodQuery,:Usuario) Matching (CodQuery,Usuario) "));
      else
        q.setSQL(QStringLiteral("Delete from Grel_Query_Usuarios "
                                " Where CodQuery = :CodQuery     "
                                "   And Usuario  = :Usuario      "));
      // Both statements name the same two parameters, so one binding serves either, but it must
      // follow setSQL.
      q.ParamByName(QStringLiteral("CodQuery")).setAsInteger(a.codQuery);
      q.ParamByName(QStringLiteral("Usuario")).setAsString(a.usuario);
      q.ExecSQL();
    }
    m_conexao->confirmar();
  } catch (const EErro& e) {
    prl_desfaz(m_conexao);
    throw EErro(e.mensagem() + QStringLiteral("\r\n") + e.nomeClasse());
  }
}

QStringList TPermissoesRelatorios::lista(const QString& sql) const
{
  QStringList r;
  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) r.append(q.Fields(0).AsString());
  return r;
}

QStringList TPermissoesRelatorios::UsuariosDestino() const
{
  return lista(QStringLiteral("Select Distinct Usuario From CadUsua Where Usuario <> 'ADMIN' Order By 1"));
}

QStringList TPermissoesRelatorios::UsuariosComPermissoes() const
{
  return lista(QStringLiteral("Select Distinct Usuario From Grel_Query_Usuarios Order By 1"));
}

// Replaces each target's permissions rather than merging them, all targets in one transaction: a
// failure on the last restores the first.
TResultadoClonagem TPermissoesRelatorios::Clona(const QString& origem, const QStringList& destinos) const
{
  try {
    // The source's rows are read once and reused for every target.
    QList<int> codigos;
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral(" Select * From Grel_Query_Usuarios      Where Usuario = :Usuario  Order By 2,1 "));
      q.ParamByName(QStringLiteral("Usuario")).setAsString(origem);
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) codigos.append(q.FieldByName(QStringLiteral("CODQUERY")).AsInteger());
    }
    // Leaves before any delete, so a source without permissions can't empty its targets.
    if (codigos.isEmpty()) {
      prl_desfaz(m_conexao);
      return TResultadoClonagem::OrigemSemPermissoes;
    }
    // Read once before the writing starts; it tells which targets have rows to delete.
    const QStringList comPermissoes = UsuariosComPermissoes();
    m_conexao->iniciarTransacao();
    TConsulta q(m_conexao);
    for (const QString& destino : destinos) {
      if (comPermissoes.contains(destino)) {
        q.setSQL(QStringLiteral(" Delete From Grel_Query_Usuarios Where Usuario = :Usuario"));
        q.ParamByName(QStringLiteral("Usuario")).setAsString(destino);
        q.ExecSQL();
      }
      // For ADMIN the codes read above serve only for the empty test: the target receives every
      // code of Grel_Query. The cast gives the parameter a type inside the select list and limits
      // the name to ten characters.
      if (origem == QLatin1String("ADMIN")) {
        q.setSQL(QStringLiteral(" Insert Into Grel_Query_Usuarios (CodQuery, Usuario)  Select CodQuery, "
                                "cast(:Usuario as VarChar(10)) As Usuario From Grel_Query Order By 1"));
        q.ParamByName(QStringLiteral("Usuario")).setAsString(destino);
        q.ExecSQL();
      } else {
        for (int codigo : codigos) {
          // Without a column list the values go by the table's column order, which must stay code,
          // then user. Three codes and two targets make six inserts.
          q.setSQL(QStringLiteral(" Insert Into Grel_Query_Usuarios Values (:CodQuery, :Usuario) "));
          q.ParamByName(QStringLiteral("CodQuery")).setAsInteger(codigo);
          q.ParamByName(QStringLiteral("Usuario")).setAsString(destino);
          q.ExecSQL();
        }
      }
    }
    m_conexao->confirmar();
    return TResultadoClonagem::Clonado;
  } catch (const EErro& e) {
    prl_desfaz(m_conexao);
    throw EErro(QStringLiteral("Houve um problema ao clonar as permissões para usuário. \r") + e.mensagem() +
                QStringLiteral("\r\n") + e.nomeClasse());
  }
}

} // namespace ExprRelatorio
