#include "schema/UCatalogoBanco.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UFirebird.h"

namespace {
// The catalogue's names come as raw bytes (the catalogue stores them in
// UTF-8): converting each to the connection's character set costs the server
// more than the whole reading otherwise.
QString nomeSql(const QString& coluna)
{
  return QStringLiteral("CAST(%1 AS VARCHAR(93) CHARACTER SET OCTETS)").arg(coluna);
}
// A name so read, without the blanks that pad it.
QString nomeLido(const fb::Cursor& c, int i)
{
  if (c.nulo(i)) return {};
  const QByteArray b = c.valor(i).toByteArray();
  qsizetype n = b.size();
  while (n > 0 && (b[n - 1] == ' ' || b[n - 1] == '\0')) --n;
  return QString::fromUtf8(b.constData(), n);
}

// A description is a text blob, and a blob read costs an open, a read and a
// close of its own per row, many times the row itself: the short ones, nearly
// all, come as a text column of the row (in the catalogue's own character
// set, so nothing is converted on the way) and only the others as the blob.
// The two columns this gives, in this order.
QString colunasDescricao(const QString& coluna)
{
  constexpr int kCurta = 2000;
  return QStringLiteral("CASE WHEN CHAR_LENGTH(%1) <= %2 THEN CAST(%1 AS VARCHAR(%2) CHARACTER SET UNICODE_FSS) END, "
                        "CASE WHEN CHAR_LENGTH(%1) > %2 THEN %1 END")
    .arg(coluna)
    .arg(kCurta);
}
// Whether the row has a description (from the two columns above, starting at
// `primeira`), and its text.
bool descricaoLida(const fb::Cursor& c, int primeira, QString& texto)
{
  for (int i = primeira; i < primeira + 2; ++i)
    if (!c.nulo(i)) {
      texto = c.valor(i).toString();
      return true;
    }
  texto.clear();
  return false;
}
} // namespace

// Each query read forward, its rows decoded as they are walked: the
// catalogue runs to thousands of rows, each read once.
void TCatalogoBanco::le(const QString& sql, const std::function<void(const fb::Cursor&)>& linha)
{
  const std::unique_ptr<fb::Cursor> c = m_conexao->abrirCursor(sql, {});
  while (c->proxima()) linha(*c);
}

QStringList TCatalogoBanco::camposCatalogo(const QString& campos)
{
  QStringList r;
  for (const QString& c : campos.split(','))
    if (!c.trimmed().isEmpty()) r << nomeCatalogo(c);
  return r;
}

void TCatalogoBanco::carrega()
{
  m_valido = false;
  m_objetosValidos = false;
  m_generators.clear();
  m_procedures.clear();
  m_excecoes.clear();
  m_comandosDefinicao = fb::comandosDefinicao();
  m_dominios.clear();
  m_tabelas.clear();
  m_indices.clear();
  m_constraints.clear();
  m_constraintsComIndice.clear();
  m_triggers.clear();

  le("SELECT " + nomeSql("RDB$FIELD_NAME") + " FROM RDB$FIELDS",
     [this](const fb::Cursor& c) { m_dominios.insert(nomeLido(c, 0)); });

  le("SELECT " + nomeSql("RDB$RELATION_NAME") + ", COALESCE(RDB$SYSTEM_FLAG, 0), " +
       colunasDescricao("RDB$DESCRIPTION") + " FROM RDB$RELATIONS",
     [this](const fb::Cursor& c) {
       TTabela& t = m_tabelas[nomeLido(c, 0)];
       t.sistema = c.inteiro(1) != 0;
       t.temDescricao = descricaoLida(c, 2, t.descricao);
     });

  le("SELECT " + nomeSql("RDB$RELATION_NAME") + ", " + nomeSql("RDB$FIELD_NAME") + ", " +
       nomeSql("RDB$FIELD_SOURCE") + ", RDB$NULL_FLAG FROM RDB$RELATION_FIELDS",
     [this](const fb::Cursor& c) {
       TCampo& campo = m_tabelas[nomeLido(c, 0)].campos[nomeLido(c, 1)];
       campo.dominio = nomeLido(c, 2).toUpper();
       campo.notNull = !c.nulo(3) && c.inteiro(3) == 1;
     });
  // Few columns have a description: they come apart, so that the wide text
  // column does not ride along with every other row.
  le("SELECT " + nomeSql("RDB$RELATION_NAME") + ", " + nomeSql("RDB$FIELD_NAME") + ", " +
       colunasDescricao("RDB$DESCRIPTION") + " FROM RDB$RELATION_FIELDS WHERE RDB$DESCRIPTION IS NOT NULL",
     [this](const fb::Cursor& c) {
       const auto t = m_tabelas.find(nomeLido(c, 0));
       if (t == m_tabelas.end()) return;
       const auto campo = t->campos.find(nomeLido(c, 1));
       if (campo != t->campos.end()) campo->temDescricao = descricaoLida(c, 2, campo->descricao);
     });

  // The segments come in no order; each goes to its position.
  le("SELECT " + nomeSql("I.RDB$INDEX_NAME") + ", " + nomeSql("I.RDB$RELATION_NAME") + ", " +
       nomeSql("S.RDB$FIELD_NAME") + ", S.RDB$FIELD_POSITION FROM RDB$INDICES I "
       "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME",
     [this](const fb::Cursor& c) {
       TIndice& i = m_indices[nomeLido(c, 0)];
       i.tabela = nomeLido(c, 1);
       if (c.nulo(2)) return;
       const qsizetype posicao = c.nulo(3) ? i.campos.size() : qsizetype(c.inteiro(3));
       if (i.campos.size() <= posicao) i.campos.resize(posicao + 1);
       i.campos[posicao] = nomeLido(c, 2);
     });
  for (TIndice& i : m_indices) i.campos.removeAll(QString());

  // A column's NOT NULL constraint is kept as the column's flag.
  le("SELECT " + nomeSql("RDB$CONSTRAINT_NAME") + ", RDB$CONSTRAINT_TYPE, " + nomeSql("RDB$RELATION_NAME") + ", " +
       nomeSql("RDB$INDEX_NAME") + " FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE <> 'NOT NULL'",
     [this](const fb::Cursor& c) {
       const QString nome = nomeLido(c, 0);
       const TConstraint constraint{c.texto(1).trimmed(), nomeLido(c, 2), nomeLido(c, 3)};
       m_constraints.insert(nome, constraint);
       if (!constraint.indice.isEmpty()) m_constraintsComIndice[constraint.tabela] << nome;
     });

  le("SELECT " + nomeSql("RDB$TRIGGER_NAME") + ", " + nomeSql("RDB$RELATION_NAME") +
       ", COALESCE(RDB$FLAGS, 0) FROM RDB$TRIGGERS",
     [this](const fb::Cursor& c) {
       m_triggers.insert(nomeLido(c, 0), TTrigger{nomeLido(c, 1), int(c.inteiro(2))});
     });

  m_valido = true;
}

void TCatalogoBanco::garante()
{
  if (!m_valido) carrega();
}

void TCatalogoBanco::garanteObjetos()
{
  garante();
  // Not kept up to date by the engine's DDL: any DDL since they were read,
  // and they are read again (three small reads).
  if (m_objetosValidos && m_comandosObjetos == fb::comandosDefinicao()) return;
  m_generators.clear();
  m_procedures.clear();
  m_excecoes.clear();
  m_comandosObjetos = fb::comandosDefinicao();
  const auto leNomes = [this](const QString& tabela, const QString& coluna, QSet<QString>& destino, bool maiusculas) {
    le("SELECT " + nomeSql(coluna) + " FROM " + tabela, [&](const fb::Cursor& c) {
      const QString nome = nomeLido(c, 0);
      destino.insert(maiusculas ? nome.toUpper() : nome);
    });
  };
  leNomes(QStringLiteral("RDB$GENERATORS"), QStringLiteral("RDB$GENERATOR_NAME"), m_generators, false);
  leNomes(QStringLiteral("RDB$PROCEDURES"), QStringLiteral("RDB$PROCEDURE_NAME"), m_procedures, true);
  leNomes(QStringLiteral("RDB$EXCEPTIONS"), QStringLiteral("RDB$EXCEPTION_NAME"), m_excecoes, false);
  m_objetosValidos = true;
}

bool TCatalogoBanco::existeGenerator(const QString& nome)
{
  garanteObjetos();
  return m_generators.contains(nome);
}

bool TCatalogoBanco::existeProcedure(const QString& nomeMaiusculo)
{
  garanteObjetos();
  return m_procedures.contains(nomeMaiusculo);
}

bool TCatalogoBanco::existeExcecao(const QString& nome)
{
  garanteObjetos();
  return m_excecoes.contains(nome);
}

const QHash<QString, TCatalogoBanco::TTabela>& TCatalogoBanco::tabelas()
{
  garante();
  return m_tabelas;
}

// ---- Lookups ----

bool TCatalogoBanco::existeDominio(const QString& nome)
{
  garante();
  return m_dominios.contains(nome);
}

bool TCatalogoBanco::existeTabela(const QString& nome)
{
  const TTabela* t = tabela(nome);
  return t && !t->campos.isEmpty();
}

const TCatalogoBanco::TTabela* TCatalogoBanco::tabela(const QString& nome)
{
  garante();
  const auto i = m_tabelas.constFind(nome);
  return i == m_tabelas.constEnd() ? nullptr : &i.value();
}

const TCatalogoBanco::TCampo* TCatalogoBanco::campo(const QString& nomeTabela, const QString& nomeCampo)
{
  const TTabela* t = tabela(nomeTabela);
  if (!t) return nullptr;
  const auto i = t->campos.constFind(nomeCampo);
  return i == t->campos.constEnd() ? nullptr : &i.value();
}

const TCatalogoBanco::TIndice* TCatalogoBanco::indice(const QString& nome)
{
  garante();
  const auto i = m_indices.constFind(nome);
  return i == m_indices.constEnd() ? nullptr : &i.value();
}

bool TCatalogoBanco::existeIndice(const QString& nome, const QString& nomeTabela)
{
  const TIndice* i = indice(nome);
  return i && i->tabela == nomeTabela;
}

bool TCatalogoBanco::existeConstraint(const QString& nomeOuIndice, const QString& nomeTabela)
{
  garante();
  const auto c = m_constraints.constFind(nomeOuIndice);
  if (c != m_constraints.constEnd() && c->tabela == nomeTabela) return true;
  // By its index: the constraints of the table.
  for (const QString& nome : m_constraintsComIndice.value(nomeTabela))
    if (m_constraints.value(nome).indice == nomeOuIndice) return true;
  return false;
}

QString TCatalogoBanco::nomeConstraint(const QString& tipo, const QString& nomeTabela)
{
  garante();
  QString r;
  for (const QString& nome : m_constraintsComIndice.value(nomeTabela))
    if (m_constraints.value(nome).tipo == tipo && (r.isEmpty() || nome < r)) r = nome;
  return r;
}

QStringList TCatalogoBanco::camposConstraint(const QString& nome, const QString& tipo)
{
  garante();
  const auto c = m_constraints.constFind(nome);
  if (c == m_constraints.constEnd() || c->tipo != tipo) return {};
  const TIndice* i = indice(c->indice);
  return i ? i->campos : QStringList();
}

bool TCatalogoBanco::existeTrigger(const QString& nome, const QString& nomeTabela, int flags)
{
  garante();
  const auto t = m_triggers.constFind(nome);
  return t != m_triggers.constEnd() && t->tabela == nomeTabela && t->flags == flags;
}

// ---- The engine's own DDL ----
// Applied only to a catalogue that is valid; one that is not is read again
// at its next use and then holds the change anyway.

void TCatalogoBanco::tabelaCriada(const QString& nomeTabela, const QList<TDefinicaoCampo>& campos)
{
  if (!m_valido) return;
  m_tabelas[nomeCatalogo(nomeTabela)];
  for (const TDefinicaoCampo& c : campos) campoAdicionado(nomeTabela, c);
}

void TCatalogoBanco::campoAdicionado(const QString& nomeTabela, const TDefinicaoCampo& definicao)
{
  if (!m_valido) return;
  TCampo& c = m_tabelas[nomeCatalogo(nomeTabela)].campos[nomeCatalogo(definicao.nome)];
  c.dominio = nomeCatalogo(definicao.dominio);
  c.notNull = definicao.notNull;
  c.temDescricao = false;
  c.descricao.clear();
}

void TCatalogoBanco::campoExcluido(const QString& nomeTabela, const QString& nomeCampo)
{
  if (!m_valido) return;
  const auto t = m_tabelas.find(nomeCatalogo(nomeTabela));
  if (t != m_tabelas.end()) t->campos.remove(nomeCatalogo(nomeCampo));
}

void TCatalogoBanco::dominioDoCampo(const QString& nomeTabela, const QString& nomeCampo, const QString& dominio)
{
  if (!m_valido) return;
  m_tabelas[nomeCatalogo(nomeTabela)].campos[nomeCatalogo(nomeCampo)].dominio = nomeCatalogo(dominio);
}

void TCatalogoBanco::nuloDoCampo(const QString& nomeTabela, const QString& nomeCampo, bool notNull)
{
  if (!m_valido) return;
  m_tabelas[nomeCatalogo(nomeTabela)].campos[nomeCatalogo(nomeCampo)].notNull = notNull;
}

void TCatalogoBanco::descricaoTabela(const QString& nomeTabela, const QString& descricao)
{
  if (!m_valido) return;
  TTabela& t = m_tabelas[nomeCatalogo(nomeTabela)];
  t.temDescricao = !descricao.isEmpty();
  t.descricao = descricao;
}

void TCatalogoBanco::descricaoCampo(const QString& nomeTabela, const QString& nomeCampo, const QString& descricao)
{
  if (!m_valido) return;
  TCampo& c = m_tabelas[nomeCatalogo(nomeTabela)].campos[nomeCatalogo(nomeCampo)];
  c.temDescricao = !descricao.isEmpty();
  c.descricao = descricao;
}

void TCatalogoBanco::dominioCriado(const QString& dominio)
{
  if (m_valido) m_dominios.insert(nomeCatalogo(dominio));
}

void TCatalogoBanco::indiceCriado(const QString& nome, const QString& nomeTabela, const QString& campos)
{
  if (m_valido) m_indices.insert(nomeCatalogo(nome), TIndice{nomeCatalogo(nomeTabela), camposCatalogo(campos)});
}

void TCatalogoBanco::indiceExcluido(const QString& nome)
{
  if (m_valido) m_indices.remove(nomeCatalogo(nome));
}

void TCatalogoBanco::constraintCriada(const QString& nome, const QString& tipo, const QString& nomeTabela,
                                      const QString& campos)
{
  if (!m_valido) return;
  const QString n = nomeCatalogo(nome);
  if (m_indices.contains(n)) {
    // The index takes a name of the engine's when one of the constraint's
    // name exists already: read the catalogue again to know it.
    invalida();
    return;
  }
  const QString t = nomeCatalogo(nomeTabela);
  m_constraints.insert(n, TConstraint{tipo, t, n});
  m_constraintsComIndice[t] << n;
  indiceCriado(n, nomeTabela, campos);
}

void TCatalogoBanco::constraintExcluida(const QString& nome)
{
  if (!m_valido) return;
  const auto c = m_constraints.find(nomeCatalogo(nome));
  if (c == m_constraints.end()) return;
  if (!c->indice.isEmpty()) m_indices.remove(c->indice);
  m_constraintsComIndice[c->tabela].removeAll(c.key());
  m_constraints.erase(c);
}

void TCatalogoBanco::triggerCriado(const QString& nome, const QString& nomeTabela)
{
  if (m_valido) m_triggers.insert(nomeCatalogo(nome), TTrigger{nomeCatalogo(nomeTabela), 1});
}

void TCatalogoBanco::triggerExcluido(const QString& nome)
{
  if (m_valido) m_triggers.remove(nomeCatalogo(nome));
}
