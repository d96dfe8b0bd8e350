/*
 * Reads, writes and deletes the REGIMEESPECIAL rows of a branch and decides whether a new regime's
 * period collides with those already recorded. Reads go through one row mapper and both writes
 * through one parameter binder, so a new column has to be added in both places and in the SQL.
 * Nothing here starts or ends a transaction. The period check works on a list already in memory,
 * so the DAO itself does not refuse an overlapping regime: the caller has to run the check before
 * saving.
 */
#include "registers/company/URegimeEspecial.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

namespace {

// Builds a record from the row the query stands on without moving the cursor, so callers must have
// ruled out an empty result first. The caller owns the returned object.
std::unique_ptr<TRegimeEspecial> rge_Linha(const TConsulta& q)
{
  auto r = std::make_unique<TRegimeEspecial>();
  r->SetId(q.FieldByName(QStringLiteral("ID")).AsInteger());
  r->SetCodEmpresa(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString());
  r->SetCodRegimeEspecial(q.FieldByName(QStringLiteral("CODREGIMEESPECIAL")).AsString());
  r->SetTipo(q.FieldByName(QStringLiteral("TIPO")).AsInteger());
  r->SetPeriodoInicial(q.FieldByName(QStringLiteral("PERIODOINICIAL")).AsDateTime());
  r->SetPeriodoFinal(q.FieldByName(QStringLiteral("PERIODOFINAL")).AsDateTime());
  r->SetDescricao(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
  r->SetEmbasamentoFiscal(q.FieldByName(QStringLiteral("EMBASAMENTOFISCAL")).AsString());
  return r;
}

// The periods are stored as dates: the time of day is dropped.
QDateTime rge_Dia(const QDateTime& d) { return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime(); }

// Binds all eight parameters. INSERT and UPDATE can share it because both statements name exactly
// this set; a parameter dropped from one of them would no longer match this list.
void rge_Parametros(TConsulta& q, const TRegimeEspecial& r)
{
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(r.GetCodEmpresa());
  q.ParamByName(QStringLiteral("ID")).setAsInteger(r.GetId());
  q.ParamByName(QStringLiteral("CODREGIMEESPECIAL")).setAsString(r.GetCodRegimeEspecial());
  q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(r.GetDescricao());
  q.ParamByName(QStringLiteral("TIPO")).setAsInteger(r.GetTipo());
  // Both bounds lose their time here, so a regime read back compares by whole days. An invalid
  // date is passed on as an invalid QDateTime, not replaced by a default day.
  q.ParamByName(QStringLiteral("PERIODOINICIAL")).setAsDateTime(rge_Dia(r.GetPeriodoInicial()));
  q.ParamByName(QStringLiteral("PERIODOFINAL")).setAsDateTime(rge_Dia(r.GetPeriodoFinal()));
  q.ParamByName(QStringLiteral("EMBASAMENTOFISCAL")).setAsString(r.GetEmbasamentoFiscal());
}

// Wraps the cause in a new EErro whose text names the failed action. Being noreturn, it lets the
// bool methods below end in their catch block without a return value.
[[noreturn]] void rge_Falha(const char* acao, const EErro& e)
{
  throw EErro(QStringLiteral("Ocorreu um erro ao tentar ") + QString::fromLatin1(acao) +
              QStringLiteral(" os dados da TRegimeEspecialDao.\rMotivo: ") + e.mensagem());
}

} // namespace

// The query has no ORDER BY, so the position of a regime in the list is whatever the database
// delivers and should not be relied on between two calls. Callers must test for null before using
// the list.
std::unique_ptr<TColRegimeEspecial> TRegimeEspecialDao::ListaPorFilial(const QString& codEmpresa)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select * From RegimeEspecial Where CodEmpresa = :CodEmpresa"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColRegimeEspecial>();
  // Each record is handed over to the list, which frees it with itself; pointers obtained from
  // Items() die with the list.
  for (; !q.Eof(); q.Next()) lista->Add(rge_Linha(q));
  return lista;
}

std::unique_ptr<TRegimeEspecial> TRegimeEspecialDao::BuscaPorId(int id)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select * From RegimeEspecial Where ID = :Id"));
  q.ParamByName(QStringLiteral("Id")).setAsInteger(id);
  q.Open();
  return q.IsEmpty() ? nullptr : rge_Linha(q);
}

// The ID is taken from the record as it stands, so the caller sets it beforehand, for instance
// from ProximoId.
bool TRegimeEspecialDao::Inserir(const TRegimeEspecial& r)
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("INSERT INTO REGIMEESPECIAL (CODEMPRESA, ID, CODREGIMEESPECIAL, DESCRICAO, TIPO, "
                            "PERIODOINICIAL, PERIODOFINAL, EMBASAMENTOFISCAL) VALUES (:CODEMPRESA, :ID, "
                            ":CODREGIMEESPECIAL, :DESCRICAO, :TIPO, :PERIODOINICIAL, :PERIODOFINAL, :EMBASAMENTOFISCAL)"));
    rge_Parametros(q, r);
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    rge_Falha("inserir", e);
  }
}

// The row is found by ID alone, and CODEMPRESA is among the columns written, so a record carrying
// another branch code moves the regime to that branch. False means that no row has this ID; a
// database failure arrives as an exception instead.
bool TRegimeEspecialDao::Alterar(const TRegimeEspecial& r)
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE REGIMEESPECIAL SET CODEMPRESA = :CODEMPRESA, CODREGIMEESPECIAL = :CODREGIMEESPECIAL, "
                            "DESCRICAO = :DESCRICAO, TIPO = :TIPO, PERIODOINICIAL = :PERIODOINICIAL, PERIODOFINAL = "
                            ":PERIODOFINAL, EMBASAMENTOFISCAL = :EMBASAMENTOFISCAL WHERE ID = :ID"));
    rge_Parametros(q, r);
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    rge_Falha("atualizar", e);
  }
}

// Removes every regime of the branch in one statement. False only says that there was nothing to
// delete, which is not an error.
bool TRegimeEspecialDao::ExcluirPorFilial(const QString& codEmpresa)
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("Delete From RegimeEspecial Where Codempresa = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    rge_Falha("apagar", e);
  }
}

int TRegimeEspecialDao::ProximoId()
{
  TConsulta q(m_conexao);
  try {
    // RDB$DATABASE holds a single row, so the generator advances exactly once per call. Generators
    // work outside transaction control: a number drawn for a save that is rolled back is not given
    // out again and leaves a gap.
    q.setSQL(QStringLiteral("Select Gen_ID(GEN_REGIMEESPECIAL,1) as CodID from RDB$DATABASE"));
    q.Open();
    return q.FieldByName(QStringLiteral("CodID")).AsInteger();
  } catch (const EBancoDados&) {
    // The generator does not exist yet: it starts at 1.
  }
  q.setSQL(QStringLiteral("CREATE GENERATOR GEN_REGIMEESPECIAL"));
  q.ExecSQL();
  // The value is set to 1 because 1 is the number returned below; the next call then adds one and
  // gets 2.
  q.setSQL(QStringLiteral("SET GENERATOR GEN_REGIMEESPECIAL TO 1"));
  q.ExecSQL();
  return 1;
}

QString regimeespecial::FTextoTipo(int tipo)
{
  return tipo != 0 ? QStringLiteral("1 - Estorno de Crédito") : QStringLiteral("0 - Outros");
}

// Returns a position in the list, not a regime ID. The period passed in is expected to have its
// start no later than its end.
int regimeespecial::FIndiceConflitante(const TColRegimeEspecial& regimes, int tipo, const QDate& inicio,
                                       const QDate& fim, int idEmAlteracao)
{
  if (tipo != kTipoEstornoCredito) return -1;
  for (int i = 0; i < regimes.Count(); ++i) {
    const TRegimeEspecial* r = regimes.Items(i);
    // An idEmAlteracao of 0 stands for a new regime, so nothing is skipped by ID; otherwise the
    // stored version of the edited row would collide with itself.
    if (r->GetTipo() != tipo || (idEmAlteracao != 0 && r->GetId() == idEmAlteracao)) continue;
    // Two periods share a day when each starts before the other ends (bounds
    // included): a new period that encloses an existing one conflicts too.
    if (inicio <= r->GetPeriodoFinal().date() && r->GetPeriodoInicial().date() <= fim) return i;
  }
  return -1;
}

// The type quoted is that of the refused regime, while the dates are those of the existing one, so
// the user can see which record is in the way.
QString regimeespecial::FMensagemConflito(int tipo, const TRegimeEspecial& existente)
{
  const QString formato = QStringLiteral("dd/MM/yyyy");
  return QStringLiteral("Não será permitido inserir um regime com o tipo \"") + FTextoTipo(tipo) +
         QStringLiteral("\", entre o período \"") + existente.GetPeriodoInicial().toString(formato) +
         QStringLiteral("\" e \"") + existente.GetPeriodoFinal().toString(formato) +
         QStringLiteral("\" pois já existe um registro vinculado a esta filial.\r\rSelecione outro tipo de regime "
                        "especial, informe outro período ou altere o registro correspondente.");
}
