#include "schema/UCatalogoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"

namespace {
// A name read from a system table, without the blanks that pad it.
QString nomeLido(TCampo& c) { return c.AsString().trimmed(); }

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
bool descricaoLida(TConsulta& q, int primeira, QString& texto)
{
  for (int i = primeira; i < primeira + 2; ++i)
    if (!q.Fields(i).IsNull()) {
      texto = q.Fields(i).AsString();
      return true;
    }
  texto.clear();
  return false;
}
} // namespace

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

  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$FIELDS"));
  q.Open();
  m_dominios.reserve(q.RecordCount());
  for (q.First(); !q.Eof(); q.Next()) m_dominios.insert(nomeLido(q.Fields(0)));

  q.setSQL("SELECT RDB$RELATION_NAME, COALESCE(RDB$SYSTEM_FLAG, 0), " + colunasDescricao("RDB$DESCRIPTION") +
           " FROM RDB$RELATIONS");
  q.Open();
  m_tabelas.reserve(q.RecordCount());
  for (q.First(); !q.Eof(); q.Next()) {
    TTabela& t = m_tabelas[nomeLido(q.Fields(0))];
    t.sistema = q.Fields(1).AsInteger() != 0;
    t.temDescricao = descricaoLida(q, 2, t.descricao);
  }

  q.setSQL("SELECT RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$NULL_FLAG, " +
           colunasDescricao("RDB$DESCRIPTION") + " FROM RDB$RELATION_FIELDS");
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    TCampo& c = m_tabelas[nomeLido(q.Fields(0))].campos[nomeLido(q.Fields(1))];
    c.dominio = nomeLido(q.Fields(2)).toUpper();
    c.notNull = !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1;
    c.temDescricao = descricaoLida(q, 4, c.descricao);
  }

  q.setSQL(QStringLiteral("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I "
                          "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                          "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
  q.Open();
  m_indices.reserve(q.RecordCount());
  for (q.First(); !q.Eof(); q.Next()) {
    TIndice& i = m_indices[nomeLido(q.Fields(0))];
    i.tabela = nomeLido(q.Fields(1));
    if (!q.Fields(2).IsNull()) i.campos << nomeLido(q.Fields(2));
  }

  q.setSQL(QStringLiteral("SELECT RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME, RDB$INDEX_NAME "
                          "FROM RDB$RELATION_CONSTRAINTS"));
  q.Open();
  m_constraints.reserve(q.RecordCount());
  for (q.First(); !q.Eof(); q.Next()) {
    const TConstraint c{nomeLido(q.Fields(1)), nomeLido(q.Fields(2)), nomeLido(q.Fields(3))};
    m_constraints.insert(nomeLido(q.Fields(0)), c);
    if (!c.indice.isEmpty()) m_constraintsComIndice[c.tabela] << nomeLido(q.Fields(0));
  }

  q.setSQL(QStringLiteral("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, COALESCE(RDB$FLAGS, 0) FROM RDB$TRIGGERS"));
  q.Open();
  m_triggers.reserve(q.RecordCount());
  for (q.First(); !q.Eof(); q.Next())
    m_triggers.insert(nomeLido(q.Fields(0)), TTrigger{nomeLido(q.Fields(1)), q.Fields(2).AsInteger()});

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
  const auto le = [this](const QString& sql, QSet<QString>& destino, bool maiusculas) {
    TConsulta q(m_conexao);
    q.setSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString nome = nomeLido(q.Fields(0));
      destino.insert(maiusculas ? nome.toUpper() : nome);
    }
  };
  le(QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS"), m_generators, false);
  le(QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"), m_procedures, true);
  le(QStringLiteral("SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS"), m_excecoes, false);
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
