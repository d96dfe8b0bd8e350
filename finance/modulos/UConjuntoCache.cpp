/*
 * Holds rows in a vector, each with its present values, the values it was read with and a state,
 * and turns those states into DELETE, UPDATE and INSERT statements. Rows arrive whole through
 * Abrir or step by step through AbrirPor, after which the row methods call lerAte to fetch as far
 * as they need. Posting touches memory alone; AplicarAtualizacoes writes through executar. The
 * caller then commits and calls ConfirmarAtualizacoes, or rolls back and applies again or cancels.
 */
#include "finance/modulos/UConjuntoCache.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include <limits>

namespace {

// Row lookups use upper-case names, so a value stored under another spelling would not be found.
// Spellings of one name merge and the last in map order wins: {"CODIGO": 1, "codigo": 2} gives
// CODIGO = 2.
TLinhaCache cacheEmMaiusculas(const TLinhaCache& valores)
{
  TLinhaCache r;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) r.insert(it.key().toUpper(), it.value());
  return r;
}

QString cacheListaParametros(const QStringList& colunas, const QString& prefixo = {})
{
  QStringList p;
  for (const QString& c : colunas) p << QStringLiteral(":") + prefixo + c;
  return p.join(QStringLiteral(", "));
}

// Compares with the OLD_ parameters, which executar fills from the row as read, so a row whose key
// was itself altered is still found.
QString cacheCondicaoChave(const QStringList& chave)
{
  QStringList p;
  for (const QString& c : chave) p << QStringLiteral("%1 = :OLD_%1").arg(c);
  return p.join(QStringLiteral(" AND "));
}

// Equal as the window sees them: dates by the day and time, numbers by value, texts without the padding.
bool cacheValoresIguais(const QVariant& a, const QVariant& b)
{
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  const auto data = [](const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
  };
  if (data(a) || data(b)) return a.toDateTime() == b.toDateTime();
  bool na = false, nb = false;
  const double da = a.toDouble(&na), db = b.toDouble(&nb);
  const auto numero = [](const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float ||
           t == QMetaType::UInt || t == QMetaType::ULongLong;
  };
  // One side of a numeric type is enough: the text "12" equals the integer 12. Two texts go on to
  // the text comparison, so "01" and "1" differ. The tolerance absorbs the rounding of doubles.
  if ((numero(a) || numero(b)) && na && nb) return qAbs(da - db) < 1e-9;
  return a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

TConjuntoCache::TConjuntoCache(TConexaoBanco* conexao, TDefinicaoCache definicao)
  : m_conexao(conexao), m_def(std::move(definicao))
{
  if (m_def.colunasAlteracao.isEmpty()) m_def.colunasAlteracao = m_def.colunas;
}

TConjuntoCache::~TConjuntoCache() = default;

namespace {
TLinhaCache cacheLinhaLida(const TConsulta& q, const QStringList& nomes)
{
  TLinhaCache l;
  for (int i = 0; i < nomes.size(); ++i) l.insert(nomes[i], q.valor(i));
  return l;
}

QStringList cacheNomesLidos(const TConsulta& q)
{
  QStringList nomes = q.nomesCampos();
  for (QString& n : nomes) n = n.toUpper();
  return nomes;
}
} // namespace

void TConjuntoCache::Abrir(const QMap<QString, QVariant>& parametros)
{
  fecharLeitura();
  TConsulta q(m_conexao);
  q.setSQL(m_def.sql);
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
  q.Open();
  // Rows are gathered apart and swapped in at the end, so a query that raises leaves the rows held
  // before, with their cached changes, in place.
  std::vector<TLinha> linhas;
  const QStringList nomes = cacheNomesLidos(q);
  for (q.First(); !q.Eof(); q.Next()) {
    TLinha l;
    l.atual = cacheLinhaLida(q, nomes);
    l.original = l.atual;
    linhas.push_back(std::move(l));
  }
  m_linhas = std::move(linhas);
  m_lidas = int(m_linhas.size());
  m_excluidas.clear();
  m_ativo = true;
}

void TConjuntoCache::AbrirPor(const std::function<void(TConsulta&)>& localizador)
{
  fecharLeitura();
  m_linhas.clear();
  m_excluidas.clear();
  m_lidas = 0;
  m_ativo = false;
  auto q = std::make_unique<TConsulta>(m_conexao);
  // A reading kept open runs in a transaction of its own; one begun on the
  // connection would end it.
  q->setSomenteAvante(!m_conexao->emTransacao());
  localizador(*q);
  // Set after the locator, so one that raises leaves the dataset closed. A locator that returns
  // without opening its query leaves it active with no rows, ready for Incluir.
  m_ativo = true;
  if (!q->Active()) return;
  m_colunasLeitura = cacheNomesLidos(*q);
  m_leitura = std::move(q);
  if (!m_leitura->SomenteAvante()) lerTudo();
}

void TConjuntoCache::fecharLeitura() const
{
  m_leitura.reset();
  m_colunasLeitura.clear();
}

// Does nothing when no reading is open, so callers need not know how the rows came in. It counts
// rows held, not fetched: with 5 held and one then deleted, lerAte(5) fetches one more.
void TConjuntoCache::lerAte(size_t quantas) const
{
  while (m_leitura && m_linhas.size() < quantas) {
    if (m_leitura->Eof()) break;
    TLinha l;
    l.atual = cacheLinhaLida(*m_leitura, m_colunasLeitura);
    l.original = l.atual;
    m_linhas.push_back(std::move(l));
    ++m_lidas;
    m_leitura->Next();
  }
  // Past the last row the reading (and its transaction) ends at once.
  if (m_leitura && m_leitura->Eof()) fecharLeitura();
}

void TConjuntoCache::lerTudo() const { lerAte(std::numeric_limits<size_t>::max()); }

void TConjuntoCache::Fechar()
{
  fecharLeitura();
  m_linhas.clear();
  m_excluidas.clear();
  m_lidas = 0;
  m_ativo = false;
}

int TConjuntoCache::RecordCount() const
{
  lerTudo();
  return int(m_linhas.size());
}

void TConjuntoCache::exigirLinha(int linha) const
{
  // Row 4 needs five rows held, hence the + 1.
  if (linha >= 0) lerAte(size_t(linha) + 1);
  if (linha < 0 || linha >= int(m_linhas.size()))
    throw EErro(QStringLiteral("Registro inexistente no conjunto \"%1\".").arg(m_def.nome));
}

QVariant TConjuntoCache::Valor(int linha, const QString& coluna) const
{
  exigirLinha(linha);
  return m_linhas[size_t(linha)].atual.value(coluna.toUpper());
}

// The reference points into the row vector, so it lasts only until that vector changes: posting,
// cancelling or reopening can end it, and so can a const call that fetches more rows.
const TLinhaCache& TConjuntoCache::Linha(int linha) const
{
  exigirLinha(linha);
  return m_linhas[size_t(linha)].atual;
}

// Fetches one row at a time and stops at the first match, leaving later rows unread. With no
// values given, the first row matches. A column the row lacks reads as null and equals only a
// null.
int TConjuntoCache::Localizar(const TLinhaCache& valores) const
{
  const TLinhaCache procura = cacheEmMaiusculas(valores);
  for (int i = 0;; ++i) {
    lerAte(size_t(i) + 1);
    if (i >= int(m_linhas.size())) break;
    bool igual = true;
    for (auto it = procura.cbegin(); igual && it != procura.cend(); ++it)
      igual = cacheValoresIguais(m_linhas[size_t(i)].atual.value(it.key()), it.value());
    if (igual) return i;
  }
  return -1;
}

int TConjuntoCache::Incluir(const TLinhaCache& valores)
{
  if (!m_ativo) throw EErro(QStringLiteral("O conjunto \"%1\" não está aberto.").arg(m_def.nome));
  // After every row read.
  lerTudo();
  TLinha l;
  l.atual = cacheEmMaiusculas(valores);
  l.estado = TEstado::Incluida;
  m_linhas.push_back(std::move(l));
  return int(m_linhas.size()) - 1;
}

void TConjuntoCache::Alterar(int linha, const TLinhaCache& valores)
{
  exigirLinha(linha);
  TLinha& l = m_linhas[size_t(linha)];
  const TLinhaCache novos = cacheEmMaiusculas(valores);
  for (auto it = novos.cbegin(); it != novos.cend(); ++it) l.atual.insert(it.key(), it.value());
  // An included row stays Incluida: the table does not have it yet, so it must still go out as an
  // INSERT with its latest values.
  if (l.estado == TEstado::Lida) l.estado = TEstado::Alterada;
}

void TConjuntoCache::Excluir(int linha)
{
  exigirLinha(linha);
  TLinha& l = m_linhas[size_t(linha)];
  // An included row simply vanishes, as there is nothing to delete in the table. For an altered
  // row the original is kept, because the DELETE looks for the old key.
  if (l.estado != TEstado::Incluida) m_excluidas.push_back(l.original);
  m_linhas.erase(m_linhas.begin() + linha);
}

bool TConjuntoCache::AtualizacoesPendentes() const
{
  if (!m_excluidas.empty()) return true;
  for (const TLinha& l : m_linhas)
    if (l.estado != TEstado::Lida) return true;
  return false;
}

void TConjuntoCache::executar(const QString& sql, const TLinhaCache& novos, const TLinhaCache& antigos,
                              bool exigeLinha, const QString& acao)
{
  TConsulta q(m_conexao);
  q.setSQL(sql);
  // The parameter :OLD_CODDOCTO takes CODDOCTO from the old values and :CODDOCTO takes it from the
  // new ones. A name absent from its map gives a null value.
  for (int i = 0; i < q.Params().Count(); ++i) {
    TParametro& p = q.Params().Items(i);
    const QString nome = p.Name().toUpper();
    p.setValue(nome.startsWith(QLatin1String("OLD_")) ? antigos.value(nome.mid(4)) : novos.value(nome));
  }
  q.ExecSQL();
  // A key column read as NULL also ends here, since "= NULL" is never true in SQL.
  if (exigeLinha && q.RowsAffected() < 1)
    throw EErro(QStringLiteral("Não foi possível %1 o registro da tabela \"%2\": ele foi alterado ou excluído "
                               "por outro usuário.")
                  .arg(acao, m_def.nome));
}

void TConjuntoCache::AplicarAtualizacoes()
{
  if (!m_conexao->emTransacao())
    throw EErro(QStringLiteral("As alterações da tabela \"%1\" só podem ser gravadas dentro de uma transação.")
                  .arg(m_def.nome));
  const QString exclusao = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_def.tabela, cacheCondicaoChave(m_def.chave)) +
                           (m_def.condicaoExclusao.isEmpty() ? QString() : QStringLiteral(" AND ") + m_def.condicaoExclusao);
  QStringList sets;
  for (const QString& c : m_def.colunasAlteracao) sets << QStringLiteral("%1 = :%1").arg(c);
  const QString alteracao =
    QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_def.tabela, sets.join(QStringLiteral(", ")), cacheCondicaoChave(m_def.chave));
  const QString inclusao = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(m_def.tabela, m_def.colunas.join(QStringLiteral(", ")), cacheListaParametros(m_def.colunas));
  QString inicio;
  try {
    inicio = QStringLiteral("Atenção!!! Ocorreu o seguinte Erro ao tentar Excluir dados da tabela ");
    // Deletes go first so that a row deleted and then included again with the same key does not
    // collide with itself. The text in `inicio` changes before each step so that the box names the
    // one that failed.
    for (const TLinhaCache& antigos : m_excluidas) executar(exclusao, {}, antigos, true, QStringLiteral("excluir"));
    inicio = QStringLiteral("Atenção!!! Ocorreu o seguinte Erro ao tentar Alterar dados na tabela ");
    for (const TLinha& l : m_linhas)
      if (l.estado == TEstado::Alterada) executar(alteracao, l.atual, l.original, true, QStringLiteral("alterar"));
    inicio = QStringLiteral("Atenção!!! Ocorreu o seguinte Erro ao tentar Incluir dados na tabela ");
    for (const TLinha& l : m_linhas)
      if (l.estado == TEstado::Incluida) executar(inclusao, l.atual, {}, false, QString());
  } catch (const EErro& e) {
    if (m_def.avisaFalhaAplicacao)
      TMessageUtil::FInformacao(inicio + QStringLiteral("\"") + m_def.nome + QStringLiteral("\":\r") + e.mensagem());
    if (m_def.descartaAoFalhar && AtualizacoesPendentes()) CancelarAtualizacoes();
    // Statements that already ran stay in the transaction, so the caller has to roll it back.
    throw;
  }
}

void TConjuntoCache::ConfirmarAtualizacoes()
{
  for (TLinha& l : m_linhas) {
    l.original = l.atual;
    l.estado = TEstado::Lida;
  }
  m_excluidas.clear();
}

void TConjuntoCache::CancelarAtualizacoes()
{
  // The deleted rows come back after every row read.
  if (!m_excluidas.empty()) lerTudo();
  std::vector<TLinha> linhas;
  for (TLinha& l : m_linhas) {
    if (l.estado == TEstado::Incluida) continue;
    l.atual = l.original;
    l.estado = TEstado::Lida;
    linhas.push_back(std::move(l));
  }
  // Restored rows go to the end, not to their former places, so an index taken before the call may
  // now name another row.
  for (const TLinhaCache& e : m_excluidas) linhas.push_back(TLinha{e, e, TEstado::Lida});
  m_linhas = std::move(linhas);
  m_excluidas.clear();
}
