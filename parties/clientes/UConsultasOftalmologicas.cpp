/*
 * Keeps a customer's eye consultations in memory and writes the differences to
 * ClienteOftalmologico on request. Carregar fills the list, FGrava and FExclui change it without
 * touching the database, and Gravar turns the pending changes into deletes, updates and inserts.
 * PConfirmaGravacao must follow a successful Gravar, which leaves the lists as they were.
 * m_consultas and m_estados run in parallel, one state per consultation, so whatever adds or
 * removes in one must do so in the other. The column list drives the SQL, the parameters and the
 * reading alike.
 */
#include "parties/clientes/UConsultasOftalmologicas.h"
#include "core/bd/UConsulta.h"
#include <QStringList>

const QString TConsultasOftalmologicas::kSemCodigo = QStringLiteral("00000000");

// Names are put together from parts, LONGE + OD + ESF giving "LONGEODESF", and must match both the
// table's columns and the keys of a consultation's valores. The list is built once, and its order
// is the order in which Carregar reads the fields.
const QList<TConsultasOftalmologicas::TColuna>& TConsultasOftalmologicas::colunas()
{
  static const QList<TColuna> c = [] {
    QList<TColuna> r;
    const auto numero = [&r](const QString& n) { r.append({n, TTipoColuna::Numero}); };
    const auto texto = [&r](const QString& n) { r.append({n, TTipoColuna::Texto}); };
    for (const QString& distancia : {QStringLiteral("LONGE"), QStringLiteral("PERTO")}) {
      for (const QString& olho : {QStringLiteral("OD"), QStringLiteral("OE")})
        for (const char* grau : {"ESF", "CIL", "EIXO", "DNP", "ALTCO"}) numero(distancia + olho + QLatin1String(grau));
      for (const char* lente : {"LENTES", "LENTESCOR", "LENTESFABRIC"}) texto(distancia + QLatin1String(lente));
    }
    for (const char* adicao : {"PERTODE", "PERTOPARA", "PERTOENTRA", "PERTOSAI"}) texto(QLatin1String(adicao));
    numero(QStringLiteral("PRISMA"));
    r.append({QStringLiteral("TIPOPRISMA"), TTipoColuna::Inteiro});
    texto(QStringLiteral("MEDICO"));
    numero(QStringLiteral("VALOR"));
    texto(QStringLiteral("ARMACAO"));
    texto(QStringLiteral("OBSERVACAO"));
    for (const char* base : {"LOD_BASEPRISMA", "LOE_BASEPRISMA", "POE_BASEPRISMA", "POD_BASEPRISMA"})
      numero(QLatin1String(base));
    return r;
  }();
  return c;
}

namespace {

// The customer's code comes separately because a new consultation is stored under the code given
// to Gravar, not the one it carries. The date is bound as the start of its day.
void vinculaChaveOft(TConsulta& q, const QString& codCliente, const TConsultaOftalmologica& c)
{
  q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
  q.ParamByName(QStringLiteral("DATACONS")).setAsDateTime(c.dataCons.startOfDay());
  q.ParamByName(QStringLiteral("PACIENTE")).setAsString(c.paciente);
}

void vinculaValoresOft(TConsulta& q, const TConsultaOftalmologica& c)
{
  using T = TConsultasOftalmologicas::TTipoColuna;
  for (const auto& coluna : TConsultasOftalmologicas::colunas()) {
    TParametro& p = q.ParamByName(coluna.nome);
    const QVariant v = c.valores.value(coluna.nome);
    switch (coluna.tipo) {
    // A number missing from valores is stored as 0, while a missing integer is stored as null,
    // which Carregar reads back as a null value.
    case T::Numero: p.setAsFloat(v.toDouble()); break;
    case T::Inteiro: v.isNull() ? p.Clear() : p.setAsInteger(v.toInt()); break;
    case T::Texto: p.setAsString(v.toString()); break;
    }
  }
}

QStringList nomesColunasOft()
{
  QStringList r;
  for (const auto& c : TConsultasOftalmologicas::colunas()) r << c.nome;
  return r;
}

const QString kChaveOft = QStringLiteral("CODCLIENTE = :CODCLIENTE And DATACONS = :DATACONS And PACIENTE = :PACIENTE");

} // namespace

// The optional flag tells a code that doesn't exist from a manufacturer with a blank description;
// the text is empty in both cases.
QString TConsultasOftalmologicas::FDescricaoFabricante(TConexaoBanco* conexao, const QString& codigo, bool* encontrado)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Descricao From CadFabr Where CodFabric = :PCodFabric"));
  q.ParamByName(QStringLiteral("PCodFabric")).setAsString(codigo);
  q.Open();
  if (encontrado) *encontrado = !q.IsEmpty();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

void TConsultasOftalmologicas::Limpar()
{
  m_consultas.clear();
  m_estados.clear();
  m_excluidas.clear();
}

void TConsultasOftalmologicas::Carregar(TConexaoBanco* conexao, const QString& codCliente)
{
  Limpar();
  // A customer being included has nothing stored: "00000000" is the walk-in
  // customer's own code, whose consultations are not the new customer's.
  if (codCliente.trimmed().isEmpty() || codCliente == kSemCodigo) return;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CODCLIENTE, DATACONS, PACIENTE, %1 From ClienteOftalmologico "
                          "Where CodCliente = :pCodCliente Order By DATACONS, PACIENTE")
             .arg(nomesColunasOft().join(QStringLiteral(", "))));
  q.ParamByName(QStringLiteral("pCodCliente")).setAsString(codCliente);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TConsultaOftalmologica c;
    c.codCliente = q.Fields(0).AsString();
    c.dataCons = q.Fields(1).AsDateTime().date();
    c.paciente = q.Fields(2).AsString();
    // Fields 0 to 2 are the key, so the listed columns start at 3, in the order the Select named
    // them.
    int i = 3;
    for (const auto& coluna : colunas()) {
      const TCampo& campo = q.Fields(i++);
      switch (coluna.tipo) {
      case TTipoColuna::Numero: c.valores.insert(coluna.nome, campo.AsFloat()); break;
      case TTipoColuna::Inteiro:
        c.valores.insert(coluna.nome, campo.IsNull() ? QVariant() : QVariant(campo.AsInteger()));
        break;
      case TTipoColuna::Texto: c.valores.insert(coluna.nome, campo.AsString()); break;
      }
    }
    m_consultas.append(c);
    // What comes from the table starts as stored and unchanged, so Gravar passes over it until
    // FGrava marks it.
    m_estados.append(TEstado{true, false});
  }
}

int TConsultasOftalmologicas::FLocaliza(const QString& codCliente, const QDate& data, const QString& paciente) const
{
  for (int i = 0; i < m_consultas.size(); ++i) {
    const TConsultaOftalmologica& c = m_consultas.at(i);
    if (c.codCliente == codCliente && c.dataCons == data && c.paciente == paciente) return i;
  }
  return -1;
}

// The key is customer, date and patient. An unknown key is appended even when novaConsulta is
// false, so a consultation whose date or patient changed needs FExclui with the old key, or both
// stay. A known key is refused for a new consultation and overwritten otherwise.
bool TConsultasOftalmologicas::FGrava(const TConsultaOftalmologica& consulta, bool novaConsulta)
{
  const int i = FLocaliza(consulta.codCliente, consulta.dataCons, consulta.paciente);
  if (i < 0) {
    m_consultas.append(consulta);
    m_estados.append(TEstado{});
    return true;
  }
  if (novaConsulta) return false;
  m_consultas[i] = consulta;
  // Only the change is marked; one never stored stays that way and is still inserted, with its
  // latest values.
  m_estados[i].alterada = true;
  return true;
}

bool TConsultasOftalmologicas::FExclui(const QString& codCliente, const QDate& data, const QString& paciente)
{
  const int i = FLocaliza(codCliente, data, paciente);
  if (i < 0) return false;
  // Only a stored consultation needs a Delete later; one that was never saved just leaves the
  // list.
  if (m_estados.at(i).gravada) m_excluidas.append(m_consultas.at(i));
  m_consultas.removeAt(i);
  m_estados.removeAt(i);
  return true;
}

bool TConsultasOftalmologicas::FPendente() const
{
  if (!m_excluidas.isEmpty()) return true;
  for (const TEstado& e : m_estados)
    if (!e.gravada || e.alterada) return true;
  return false;
}

void TConsultasOftalmologicas::Gravar(TConexaoBanco* conexao, const QString& codCliente) const
{
  // Deletes run first: a consultation removed and entered again with the same key is in both
  // lists, and a later Delete would take the new row away.
  for (const TConsultaOftalmologica& c : m_excluidas) {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Delete From ClienteOftalmologico Where ") + kChaveOft);
    vinculaChaveOft(q, c.codCliente, c);
    q.ExecSQL();
  }
  const QStringList nomes = nomesColunasOft();
  // The colon before %2 serves the first name and the separator brings the others: PRISMA and
  // TIPOPRISMA become ":PRISMA, :TIPOPRISMA".
  const QString insercao = QStringLiteral("Insert Into ClienteOftalmologico (CODCLIENTE, DATACONS, PACIENTE, %1) "
                                          "Values (:CODCLIENTE, :DATACONS, :PACIENTE, :%2)")
                             .arg(nomes.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", :")));
  QStringList atribuicoes;
  for (const QString& n : nomes) atribuicoes << n + QStringLiteral(" = :") + n;
  const QString atualizacao = QStringLiteral("Update ClienteOftalmologico Set %1 Where ")
                                .arg(atribuicoes.join(QStringLiteral(", "))) + kChaveOft;
  for (int i = 0; i < m_consultas.size(); ++i) {
    const TConsultaOftalmologica& c = m_consultas.at(i);
    const TEstado& e = m_estados.at(i);
    if (e.gravada && !e.alterada) continue;
    TConsulta q(conexao);
    if (e.gravada) {
      // Rewritten where it is stored; one another workstation deleted
      // meanwhile is stored again.
      q.setSQL(atualizacao);
      vinculaChaveOft(q, c.codCliente, c);
      vinculaValoresOft(q, c);
      q.ExecSQL();
      // An update that hit a row is finished; with none hit, the same query object goes on to the
      // Insert.
      if (q.RowsAffected() > 0) continue;
    }
    q.setSQL(insercao);
    vinculaChaveOft(q, codCliente, c);
    vinculaValoresOft(q, c);
    q.ExecSQL();
  }
}

// Kept apart from Gravar so that, until it is called, everything still counts as pending and a
// save that failed can be repeated in full.
void TConsultasOftalmologicas::PConfirmaGravacao(const QString& codCliente)
{
  m_excluidas.clear();
  for (int i = 0; i < m_consultas.size(); ++i) {
    // Takes over the code Gravar used in the Insert, so later updates and deletes find the row.
    // The state must be read here before the next statement resets it.
    if (!m_estados.at(i).gravada) m_consultas[i].codCliente = codCliente;
    m_estados[i] = {true, false};
  }
}
