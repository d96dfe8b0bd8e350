/*
 * Reads and writes the MEDICO table through one borrowed connection. Typed values reach the SQL as
 * bound parameters, and a found row becomes a TMedico through a shared column list and one reader
 * function. The state and city checks answer with a message text, empty when the value is valid,
 * while a refused deletion and a full numbering are thrown as EErro. PInclui and PAltera differ
 * only in their SQL and go through PGrava, which normalises the values on the way in. The writes
 * do not run the field checks, so the caller has to run them first.
 */
#include "optics/medicos/UMedicoBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"

namespace {

// PInclui also uses this text as its column list, so its VALUES must keep the same order. A column
// added here needs a place there, in PAltera, in PGrava and in lido.
const QString kColunas =
  QStringLiteral("CODIGO, CRM, NOME, CLINICA, TELEFONE, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO");

// Fills TMedico by position, so the values must follow the order in which the struct declares its
// fields. Trimming drops the blanks that pad fixed-width columns.
TMedico lido(const TConsulta& q)
{
  const auto t = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  return {t("CODIGO"), t("CRM"),      t("NOME"),     t("CLINICA"), t("TELEFONE"),
          t("ENDERECO"), t("CEP"), t("BAIRRO"), t("CODCIDADE"), t("CODESTADO")};
}

// Accepts ASCII digits only, so a text that passes can be converted with toLongLong. An empty text
// does not count as a number.
bool soDigitos(const QString& t)
{
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Runs f in a transaction of its own, or in the one already open.
template <class F>
void emTransacao(TConexaoBanco* c, F f)
{
  // Only the call that opened the transaction confirms or cancels it. Inside an outer transaction
  // the error is just passed on, and the outer owner decides.
  const bool propria = !c->emTransacao();
  if (propria) c->iniciarTransacao();
  try {
    f();
    if (propria) c->confirmar();
  } catch (...) {
    if (propria) {
      // A rollback that fails with EErro is swallowed so that it cannot replace the error that
      // caused it; the throw below passes on the first one.
      try {
        c->cancelar();
      } catch (const EErro&) {
      }
    }
    throw;
  }
}

} // namespace

bool TMedicoBO::FNumeracaoPorFilial() const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODMEDICOEMP FROM PARACAD"));
  q.Open();
  // An empty PARACAD, or a NULL in the column, counts as one common numbering.
  return !q.IsEmpty() && !q.Fields(0).IsNull() && q.Fields(0).AsFloat() == 1;
}

QString TMedicoBO::FCodigoCompleto(const QString& codigo)
{
  return FZeroEsquerda(codigo.trimmed(), 8);
}

// Reads the codes and finds the highest in memory. Per branch, 02000007 and 02000012 of branch 02
// give 12, so the result is 02000013. In the common numbering a highest code of 00000120 gives
// 00000121.
QString TMedicoBO::FProximoCodigo(const QString& codEmpresa) const
{
  const bool porFilial = FNumeracaoPorFilial();
  const QString empresa = codEmpresa.trimmed();
  // Per branch, the first two characters of a code are the branch, so only codes that begin with
  // this one take part.
  TConsulta q(m_conexao);
  q.setSQL(porFilial ? QStringLiteral("SELECT CODIGO FROM MEDICO WHERE SUBSTRING(CODIGO FROM 1 FOR 2) = :EMPRESA")
                     : QStringLiteral("SELECT CODIGO FROM MEDICO"));
  if (porFilial) q.ParamByName(QStringLiteral("EMPRESA")).setAsString(empresa);
  q.Open();
  qint64 maior = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString c = q.Fields(0).AsString().trimmed();
    const QString numero = porFilial ? c.mid(2) : c;
    // A number longer than its field is passed over as well, because counting on from it would
    // give a code that does not fit: six digits behind a branch, eight without one.
    if (!soDigitos(numero) || numero.size() > (porFilial ? 6 : 8)) continue;
    maior = qMax(maior, numero.toLongLong());
  }
  const qint64 limite = porFilial ? 999999 : 99999999;
  if (maior >= limite) throw EErro(msgmedico::kCodigosEsgotados);
  return porFilial ? empresa + FZeroEsquerda(QString::number(maior + 1), 6)
                   : FZeroEsquerda(QString::number(maior + 1), 8);
}

int TMedicoBO::FQuantidade() const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(CODIGO) FROM MEDICO"));
  q.Open();
  return q.Fields(0).AsInteger();
}

bool TMedicoBO::FEmReceita(const QString& codigo) const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODIGO FROM CAB_RECEITAOFTALMOLOGICA WHERE CODMEDICO = :CODIGO"));
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  return !q.IsEmpty();
}

std::optional<TMedico> TMedicoBO::FBusca(const QString& codigo) const
{
  TConsulta q(m_conexao);
  q.setSQL("SELECT " + kColunas + " FROM MEDICO WHERE CODIGO = :CODIGO");
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return lido(q);
}

bool TMedicoBO::FCrmEmUso(const QString& crm, const QString& codigo) const
{
  TConsulta q(m_conexao);
  // Without a code there is nobody to leave out, as for a new doctor. The second parameter is
  // bound below only when its placeholder is in the SQL.
  q.setSQL(codigo.isEmpty() ? QStringLiteral("SELECT CRM FROM MEDICO WHERE CRM = :CRM")
                            : QStringLiteral("SELECT CRM FROM MEDICO WHERE CRM = :CRM AND CODIGO <> :CODIGO"));
  q.ParamByName(QStringLiteral("CRM")).setAsString(crm);
  if (!codigo.isEmpty()) q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  return !q.IsEmpty();
}

QString TMedicoBO::FValidaEstado(const QString& estado) const
{
  // The same trimming and upper-casing is applied by PGrava, so the value checked here is the one
  // that gets stored.
  const QString e = estado.trimmed().toUpper();
  if (e.isEmpty()) return msgmedico::kEstadoBranco;
  // A quote could not be looked up as typed: the state is invalid.
  if (e.contains(u'\'')) return msgmedico::kEstadoInvalido;
  if (e.size() > 2) return msgmedico::kEstadoNaoCadastrado;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT ESTADO FROM ESTADOS WHERE ESTADO = :ESTADO"));
  q.ParamByName(QStringLiteral("ESTADO")).setAsString(e);
  q.Open();
  return q.IsEmpty() ? msgmedico::kEstadoNaoCadastrado : QString();
}

QString TMedicoBO::FValidaCidade(const QString& estado, const QString& codCidade) const
{
  const QString c = codCidade.trimmed();
  if (c.isEmpty()) return msgmedico::kCidadeBranco;
  if (c.contains(u'\'')) return msgmedico::kCidadeInvalida;
  if (c.size() > 5) return msgmedico::kCidadeNaoCadastrada;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODCIDADE FROM CIDADES WHERE ESTADO = :ESTADO AND CODCIDADE = :CODCIDADE"));
  q.ParamByName(QStringLiteral("ESTADO")).setAsString(estado.trimmed().toUpper());
  // City codes are looked up in their five-digit form: a typed 123 is searched as 00123, which is
  // also how PGrava stores it.
  q.ParamByName(QStringLiteral("CODCIDADE")).setAsString(FZeroEsquerda(c, 5));
  q.Open();
  return q.IsEmpty() ? msgmedico::kCidadeNaoCadastrada : QString();
}

QString TMedicoBO::FCodigoCidade(const QString& estado, const QString& nomeCidade) const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODCIDADE FROM CIDADES WHERE ESTADO = :ESTADO AND CIDADE = :CIDADE ORDER BY CIDADE"));
  q.ParamByName(QStringLiteral("ESTADO")).setAsString(estado.trimmed().toUpper());
  q.ParamByName(QStringLiteral("CIDADE")).setAsString(nomeCidade.trimmed());
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

std::optional<TEnderecoCep> TMedicoBO::FBuscaCep(const QString& cep) const
{
  const QString digitos = FSomenteNumeros(cep);
  // Punctuation is dropped first, so 12345-678 is accepted; with more or fewer than eight digits
  // no query is made.
  if (digitos.size() != 8) return std::nullopt;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT TIPOLOC, RUA, BAIRRO1, UF, CIDADE FROM CEP WHERE CEP.CEP = :PCEP"));
  q.ParamByName(QStringLiteral("PCEP")).setAsString(digitos);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  const QString tipo = q.Fields(0).AsString().trimmed(), rua = q.Fields(1).AsString().trimmed();
  TEnderecoCep e;
  // With a type RUA and a street FLORES this gives "RUA. FLORES"; without a type the street stands
  // alone.
  e.Endereco = tipo.isEmpty() ? rua : tipo + QStringLiteral(". ") + rua;
  e.Bairro = q.Fields(2).AsString().trimmed();
  e.Estado = q.Fields(3).AsString().trimmed().toUpper();
  const QString cidade = q.Fields(4).AsString().trimmed();
  // Needs e.Estado, set just above, because the city name is searched within its state. Cidade
  // receives the code, not the name, and stays empty when CIDADES has no such city.
  if (!cidade.isEmpty()) e.Cidade = FCodigoCidade(e.Estado, cidade);
  return e;
}

// Binds ten parameters by name, so the SQL passed in must contain each of them.
void TMedicoBO::PGrava(const QString& sql, const TMedico& m) const
{
  emTransacao(m_conexao, [&] {
    TConsulta q(m_conexao);
    q.setSQL(sql);
    const auto p = [&](const char* nome, const QString& v) { q.ParamByName(QString::fromLatin1(nome)).setAsString(v); };
    p("CODIGO", m.Codigo);
    p("CRM", m.Crm.trimmed());
    p("NOME", m.Nome.trimmed().toUpper());
    p("CLINICA", m.Clinica.trimmed());
    p("TELEFONE", FExtraiDigitos(m.Telefone));
    p("ENDERECO", m.Endereco.trimmed());
    p("CEP", FSomenteNumeros(m.Cep));
    p("BAIRRO", m.Bairro.trimmed());
    p("CODCIDADE", FZeroEsquerda(m.CodCidade.trimmed(), 5));
    p("CODESTADO", m.CodEstado.trimmed().toUpper());
    q.ExecSQL();
  });
}

void TMedicoBO::PInclui(const TMedico& m) const
{
  PGrava("INSERT INTO MEDICO (" + kColunas +
           ") VALUES (:CODIGO, :CRM, :NOME, :CLINICA, :TELEFONE, :ENDERECO, :CEP, :BAIRRO, :CODCIDADE, :CODESTADO)",
         m);
}

void TMedicoBO::PAltera(const TMedico& m) const
{
  // CODIGO appears only in the condition: a change never renumbers a doctor.
  PGrava(QStringLiteral("UPDATE MEDICO SET CRM = :CRM, NOME = :NOME, CLINICA = :CLINICA, TELEFONE = :TELEFONE, "
                        "ENDERECO = :ENDERECO, CEP = :CEP, BAIRRO = :BAIRRO, CODCIDADE = :CODCIDADE, "
                        "CODESTADO = :CODESTADO WHERE MEDICO.CODIGO = :CODIGO"),
         m);
}

void TMedicoBO::PExclui(const QString& codigo) const
{
  // Throwing inside the block makes emTransacao roll back a transaction it opened, so a refusal
  // leaves nothing pending.
  emTransacao(m_conexao, [&] {
    // Checked where the deletion happens: the database may lack the key
    // from the prescriptions to the doctors.
    if (FEmReceita(codigo)) throw EErro(msgmedico::kEmReceita);
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM MEDICO WHERE CODIGO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
    q.ExecSQL();
  });
}

std::optional<TMedico> TMedicoBO::FProximo(const QString& codigo) const
{
  TConsulta q(m_conexao);
  // Beyond the last code the inner MIN is NULL, which equals no code, so the result is empty and
  // nullopt comes back. FAnterior relies on the same effect with MAX.
  q.setSQL("SELECT " + kColunas + " FROM MEDICO WHERE CODIGO = (SELECT MIN(CODIGO) FROM MEDICO WHERE CODIGO > :CODIGO)");
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return lido(q);
}

std::optional<TMedico> TMedicoBO::FAnterior(const QString& codigo) const
{
  TConsulta q(m_conexao);
  q.setSQL("SELECT " + kColunas + " FROM MEDICO WHERE CODIGO = (SELECT MAX(CODIGO) FROM MEDICO WHERE CODIGO < :CODIGO)");
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return lido(q);
}

QList<TMedico> TMedicoBO::FPesquisaNome(const QString& inicioNome) const
{
  TConsulta q(m_conexao);
  const QString nome = inicioNome.trimmed().toUpper();
  // The constant condition lets the name filter be appended with AND or left out. Names are stored
  // in upper case by PGrava, which is why the typed beginning is raised too.
  q.setSQL("SELECT " + kColunas + " FROM MEDICO WHERE 1 = 1" +
           (nome.isEmpty() ? QString() : QStringLiteral(" AND NOME LIKE CAST(:NOME AS VARCHAR(60)) || '%'")) +
           " ORDER BY NOME");
  if (!nome.isEmpty()) q.ParamByName(QStringLiteral("NOME")).setAsString(nome);
  q.Open();
  QList<TMedico> r;
  for (q.First(); !q.Eof(); q.Next()) r << lido(q);
  return r;
}

QList<TMedico> TMedicoBO::FLista() const
{
  // An empty beginning adds no filter, so the list holds the whole table.
  return FPesquisaNome({});
}
