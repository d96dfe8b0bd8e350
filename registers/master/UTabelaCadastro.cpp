/*
 * Loads a table's rows into memory through one SELECT and moves an integer cursor over them, with
 * -1 meaning no current row. Reading methods look only at the loaded rows, while inserir, alterar
 * and excluir send their own statement over the connection and leave the loaded rows and the
 * cursor as they were. A caller therefore sees its changes after Refresh or Open, which put the
 * cursor back by key. The key columns tie it together: they complete the sort order, find the row
 * again and form the WHERE of updates and deletions.
 */
#include "registers/master/UTabelaCadastro.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"

namespace {

// Texts compare without the blanks a CHAR column pads them with.
QVariant normaliza(const QVariant& v)
{
  if (v.typeId() == QMetaType::QString) {
    QString s = v.toString();
    while (s.endsWith(u' ')) s.chop(1);
    return s;
  }
  return v;
}

// A null equals another null or an empty text, but not zero, whose text is "0". When either side
// is text, both compare as text: "1" matches the number 1, "001" does not.
bool iguais(const QVariant& a, const QVariant& b)
{
  const QVariant x = normaliza(a), y = normaliza(b);
  if (x.isNull() || y.isNull()) return x.isNull() == y.isNull() || x.toString() == y.toString();
  if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString) return x.toString() == y.toString();
  return QVariant::compare(x, y) == QPartialOrdering::Equivalent;
}

} // namespace

TTabelaCadastro::TTabelaCadastro(TConexaoBanco* conexao, QString tabela, QStringList camposChave)
  : m_conexao(conexao), m_tabela(std::move(tabela)), m_chave(std::move(camposChave)),
    m_dados(std::make_unique<TDadosMemoria>())
{
}

TTabelaCadastro::~TTabelaCadastro() = default;

// Appending the key columns not already listed settles the order of rows that tie on the chosen
// columns. With order DESCTIPO and key CODTIPO the result is "DESCTIPO, CODTIPO"; with no order it
// is the key alone.
QString TTabelaCadastro::clausulaOrdem() const
{
  QStringList colunas = m_ordem;
  for (const QString& c : m_chave)
    if (!colunas.contains(c, Qt::CaseInsensitive)) colunas << c;
  return colunas.join(QStringLiteral(", "));
}

// Takes effect at the next Open, when the expression joins the SELECT as an extra column called
// nome.
void TTabelaCadastro::adicionaCampoLookup(const QString& nome, const QString& expressao)
{
  m_lookups << expressao + QStringLiteral(" AS ") + nome;
}

void TTabelaCadastro::Open(const QStringList& ordem)
{
  // Key and position must be taken before the load below replaces the rows they refer to.
  const QVariantList anterior = chaveAtual();
  const int linhaAnterior = m_atual;
  m_ordem = ordem;
  TConsulta q(m_conexao);
  const QString onde = m_filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_filtro;
  const QString lookups = m_lookups.isEmpty() ? QString() : QStringLiteral(", ") + m_lookups.join(QStringLiteral(", "));
  // This form of arg replaces all the markers in one pass, so a "%1" inside the filter or a lookup
  // expression stays as written.
  q.setSQL(QStringLiteral("SELECT %1.*%2 FROM %1%3 ORDER BY %4").arg(m_tabela, lookups, onde, clausulaOrdem()));
  for (auto it = m_parametrosFiltro.cbegin(); it != m_parametrosFiltro.cend(); ++it)
    q.ParamByName(it.key()).setValue(it.value());
  q.Open();
  m_dados->carrega(q);
  m_ativa = true;
  m_atual = m_dados->RecordCount() ? 0 : -1;
  // A row that is gone leaves the cursor where it stood (on the row after it).
  if (!anterior.isEmpty() && !Locate(anterior) && linhaAnterior >= 0) setRecNo(linhaAnterior);
}

// Only stores the condition: the loaded rows stay until Open or Refresh, and setOrdem with an
// unchanged order does not read them again.
void TTabelaCadastro::setFiltro(const QString& condicao, const QVariantMap& parametros)
{
  m_filtro = condicao;
  m_parametrosFiltro = parametros;
}

// With the cursor at -1 there is no key to return to, so the next Open starts on the first row.
void TTabelaCadastro::Close()
{
  m_dados->fecha();
  m_atual = -1;
  m_ativa = false;
}

void TTabelaCadastro::Refresh() { Open(m_ordem); }

void TTabelaCadastro::setOrdem(const QStringList& ordem)
{
  if (m_ativa && ordem == m_ordem) return;
  Open(ordem);
}

bool TTabelaCadastro::IsEmpty() const { return m_dados->IsEmpty(); }
int TTabelaCadastro::RecordCount() const { return m_dados->RecordCount(); }

// Clamps to the loaded rows: after the last of three rows is deleted, position 2 becomes 1.
void TTabelaCadastro::setRecNo(int linha)
{
  if (IsEmpty()) m_atual = -1;
  else m_atual = std::clamp(linha, 0, RecordCount() - 1);
}

void TTabelaCadastro::First() { m_atual = IsEmpty() ? -1 : 0; }
void TTabelaCadastro::Last() { m_atual = RecordCount() - 1; }

bool TTabelaCadastro::Next()
{
  if (m_atual < 0 || m_atual >= RecordCount() - 1) return false;
  ++m_atual;
  return true;
}

bool TTabelaCadastro::Prior()
{
  if (m_atual <= 0) return false;
  --m_atual;
  return true;
}

bool TTabelaCadastro::Locate(const QVariantList& chave) { return Locate(m_chave, chave); }

// Scans from the first row and stops at the first match. On failure the cursor does not move,
// which Open relies on when it falls back to the old position.
bool TTabelaCadastro::Locate(const QStringList& campos, const QVariantList& valores)
{
  if (campos.isEmpty() || campos.size() != valores.size()) return false;
  QList<int> indices;
  for (const QString& c : campos) {
    const int i = m_dados->indiceCampo(c);
    if (i < 0) return false;
    indices << i;
  }
  for (int linha = 0; linha < RecordCount(); ++linha) {
    bool ok = true;
    for (int k = 0; k < indices.size() && ok; ++k) ok = iguais(m_dados->valor(linha, indices[k]), valores[k]);
    if (ok) {
      m_atual = linha;
      return true;
    }
  }
  return false;
}

// Finds the nearest row only while the rows are sorted by campo, since it stops at the first text
// not below the typed one. Over BANCO and CASA, "C" stops at CASA; "Z" is past both and goes back
// to the first row.
void TTabelaCadastro::FindNearest(const QString& campo, const QString& texto)
{
  const int i = m_dados->indiceCampo(campo);
  if (i < 0 || IsEmpty()) return;
  const QString procurado = texto.toUpper();
  for (int linha = 0; linha < RecordCount(); ++linha) {
    if (normaliza(m_dados->valor(linha, i)).toString().toUpper() >= procurado) {
      m_atual = linha;
      return;
    }
  }
  First();
}

// Without a current row the result is an invalid QVariant, whose text is empty.
QVariant TTabelaCadastro::valor(const QString& campo) const
{
  if (m_atual < 0 || m_atual >= RecordCount()) return {};
  return normaliza(m_dados->valor(m_atual, campo));
}

QString TTabelaCadastro::texto(const QString& campo) const { return valor(campo).toString(); }

QVariantMap TTabelaCadastro::registro() const
{
  QVariantMap r;
  for (const auto& c : m_dados->campos()) r.insert(c.nome, valor(c.nome));
  return r;
}

// An empty list means no current row; Open, alterar and excluir test for it.
QVariantList TTabelaCadastro::chaveAtual() const
{
  if (m_atual < 0) return {};
  QVariantList r;
  for (const QString& c : m_chave) r << valor(c);
  return r;
}

QStringList TTabelaCadastro::campos() const
{
  QStringList r;
  for (const auto& c : m_dados->campos()) r << c.nome;
  return r;
}

// Column names go into the statement text and values are bound as parameters. Both loops walk the
// same map, so each P_ name matches its column.
void TTabelaCadastro::inserir(const QVariantMap& valores)
{
  QStringList colunas, parametros;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
    colunas << it.key().toUpper();
    parametros << QStringLiteral(":P_") + it.key().toUpper();
  }
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(m_tabela, colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
  for (auto it = valores.cbegin(); it != valores.cend(); ++it)
    q.ParamByName(QStringLiteral("P_") + it.key().toUpper()).setValue(it.value());
  q.ExecSQL();
}

namespace {
QString condicaoChave(const QStringList& chave)
{
  QStringList termos;
  for (const QString& c : chave) termos << QStringLiteral("%1 = :K_%1").arg(c.toUpper());
  return termos.join(QStringLiteral(" AND "));
}
} // namespace

// The row is found by the key as loaded, so key columns in valores are skipped and a key cannot be
// changed here. Without a current row, or with only key columns given, nothing is sent.
void TTabelaCadastro::alterar(const QVariantMap& valores)
{
  const QVariantList chave = chaveAtual();
  if (chave.isEmpty()) return;
  QStringList atribuicoes;
  QVariantMap usados;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
    if (m_chave.contains(it.key(), Qt::CaseInsensitive)) continue;
    atribuicoes << QStringLiteral("%1 = :P_%1").arg(it.key().toUpper());
    usados.insert(it.key().toUpper(), it.value());
  }
  if (atribuicoes.isEmpty()) return;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
             .arg(m_tabela, atribuicoes.join(QStringLiteral(", ")), condicaoChave(m_chave)));
  // The P_ and K_ prefixes keep new values and key values apart in the same statement.
  for (auto it = usados.cbegin(); it != usados.cend(); ++it)
    q.ParamByName(QStringLiteral("P_") + it.key()).setValue(it.value());
  for (int i = 0; i < m_chave.size(); ++i) q.ParamByName(QStringLiteral("K_") + m_chave[i].toUpper()).setValue(chave[i]);
  q.ExecSQL();
}

bool TTabelaCadastro::excluir() { return excluir(chaveAtual()); }

bool TTabelaCadastro::excluir(const QVariantList& chave)
{
  // The size check also protects the indexing of chave below.
  if (chave.isEmpty() || chave.size() != m_chave.size()) return false;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_tabela, condicaoChave(m_chave)));
  for (int i = 0; i < m_chave.size(); ++i) q.ParamByName(QStringLiteral("K_") + m_chave[i].toUpper()).setValue(chave[i]);
  q.ExecSQL();
  // False here means that no row had this key any more, for instance because another user had
  // already deleted it.
  return q.RowsAffected() > 0;
}
