/*
 * Supplies the rows that a banded layout prints. TDadosLayoutRelatorio creates a stored query or a
 * query group for each source of the layout, binds linked parameters, sets the filter text and
 * then opens them, in that order. The base class keeps the cursor, the column index and the filter
 * over numbered rows, which the derived classes provide. A stored query can be read by a
 * background thread into blocks while its first rows are already being walked. m_leitorAtivo,
 * shared by the stored queries of a run, names the last one given a thread, and the next to open
 * first reads that one to its end.
 */
#include "reporting/reporttool/UFontesRelatorio.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/bd/UFiltroDados.h"
#include "core/funcoes/UFormataDataHora.h"
#include "reporting/reporttool/UCatalogoRelatorios.h"
#include "reporting/reporttool/UQueryGroup.h"
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

using namespace ExprRelatorio;

// ---------------------------------------------------------------- a source

TFonteRelatorio::TFonteRelatorio(QString abrev) : m_abrev(std::move(abrev)) {}
TFonteRelatorio::~TFonteRelatorio() = default;

// The source counts as closed until abreBase succeeds, so after a failure RecordCount gives 0. The
// index and the filter come afterwards because they depend on the columns just read; a filter
// built for earlier columns is dropped.
void TFonteRelatorio::Open()
{
  m_aberta = false;
  abreBase();
  m_indiceColunas.clear();
  // Names are matched without regard to case, and the first of two equal names wins: with columns
  // Cod, Nome, COD, "cod" gives 0.
  for (int i = 0; i < m_colunas.size(); ++i)
    if (!m_indiceColunas.contains(m_colunas[i].toUpper())) m_indiceColunas.insert(m_colunas[i].toUpper(), i);
  m_aberta = true;
  m_filtro.reset();
  aplicaFiltro();
}

// Before opening, the text is only stored, and Open applies it. On an open source it takes effect
// at once and the cursor returns to the first row.
void TFonteRelatorio::setFilter(const QString& texto)
{
  m_textoFiltro = texto;
  m_filtro.reset();
  if (m_aberta) aplicaFiltro();
}

void TFonteRelatorio::setFiltered(bool ligado)
{
  m_filtrado = ligado;
  if (m_aberta) aplicaFiltro();
}

// Tests every base row and keeps the numbers of those accepted: if rows 1 and 3 of four pass,
// m_visiveis is {1, 3}. A filter therefore reads the whole source. With no filter nothing is
// scanned, and rows can be used as they arrive.
void TFonteRelatorio::aplicaFiltro()
{
  m_visiveis.clear();
  if (m_filtrado && !m_textoFiltro.trimmed().isEmpty()) {
    if (!m_filtro) m_filtro = std::make_unique<TFiltroDados>(m_textoFiltro, m_colunas);
    for (int l = 0; temLinhaBase(l); ++l) {
      posicionaBase(l);
      if (m_filtro->aceita([&](int c) { return valorBase(l, c); })) m_visiveis.push_back(l);
    }
  } else {
    // RecordCount tells by m_filtro whether m_visiveis is in use, so a blank text must leave it
    // null.
    m_filtro.reset();
  }
  First();
}

void TFonteRelatorio::vai(int posicao)
{
  // The position is stored even when there is no such row, as with 0 on an empty source; only an
  // existing row is made current.
  m_posicao = posicao;
  if (existe(posicao)) posicionaBase(linhaBase(posicao));
}

void TFonteRelatorio::First()
{
  vai(0);
  m_eof = !existe(0);
}

void TFonteRelatorio::Next()
{
  if (m_eof) return;
  // At the end m_posicao stays on the last row and only m_eof changes.
  if (existe(m_posicao + 1)) vai(m_posicao + 1);
  else m_eof = true;
}

int TFonteRelatorio::RecordCount() const
{
  if (!m_aberta) return 0;
  // Without a filter the count comes from linhasBase, which for a stored query waits until the
  // last row has been read.
  return m_filtrado && m_filtro ? int(m_visiveis.size()) : linhasBase();
}

int TFonteRelatorio::coluna(const QString& nome) const { return m_indiceColunas.value(nome.toUpper(), -1); }

QVariant TFonteRelatorio::valor(int c) const
{
  // A column that le refuses gives a null here, and 0, 0.0 or an empty text in the three typed
  // readers below.
  if (!le(c)) return QVariant();
  return valorBase(linhaBase(m_posicao), c);
}

qint64 TFonteRelatorio::inteiro(int c) const { return le(c) ? inteiroBase(linhaBase(m_posicao), c) : 0; }

double TFonteRelatorio::real(int c) const { return le(c) ? realBase(linhaBase(m_posicao), c) : 0.0; }

QString TFonteRelatorio::texto(int c) const { return le(c) ? textoBase(linhaBase(m_posicao), c) : QString(); }

// ---------------------------------------------------------------- stored query

// The background reading: the blocks handed over, and how it ended.
struct TFonteConsultaRelatorio::TLeitura {
  std::thread tarefa;
  // Guards prontos, fim and erro, which the reading thread writes and the walking side reads.
  std::mutex uso;
  std::condition_variable aviso;
  // Only grows while the reading lasts, so its size against m_blocos tells what has not been taken
  // yet. The blocks are shared, not copied, and no longer change once they are here.
  std::vector<std::shared_ptr<const TBlocoLido>> prontos;
  bool fim = false;
  std::exception_ptr erro;
  // Atomic because the reading loop looks at it for each row without taking the lock.
  std::atomic<bool> parar{false};
};

TFonteConsultaRelatorio::TFonteConsultaRelatorio(QString abrev, const TConsultasSomenteLeitura& execucao, const QString& sql,
                                                 TFonteConsultaRelatorio** leitorAtivo)
  : TFonteRelatorio(std::move(abrev)), m_execucao(execucao), m_consulta(execucao.novaConsulta()), m_leitorAtivo(leitorAtivo)
{
  m_consulta->setSQL(sql);
}

// The thread uses this object and its query, so it must have ended before the members are
// destroyed.
TFonteConsultaRelatorio::~TFonteConsultaRelatorio() { paraLeitura(); }

// The flag is seen before the next row is stored, so the wait is for the step under way and the
// closing of the query. The join comes before the reset because the thread works on m_leitura.
void TFonteConsultaRelatorio::paraLeitura() noexcept
{
  if (m_leitura) {
    m_leitura->parar = true;
    if (m_leitura->tarefa.joinable()) m_leitura->tarefa.join();
    m_leitura.reset();
  }
  // Another source's reading is left alone.
  if (m_leitorAtivo && *m_leitorAtivo == this) *m_leitorAtivo = nullptr;
}

// Values are kept by column, in one vector of the column's own kind, with room reserved for a full
// block of 2^kBitsBloco rows so that the vectors do not grow while it is filled.
std::unique_ptr<TFonteConsultaRelatorio::TBlocoLido> TFonteConsultaRelatorio::novoBloco() const
{
  auto b = std::make_unique<TBlocoLido>();
  b->colunas.resize(m_tiposLidos.size());
  for (size_t i = 0; i < m_tiposLidos.size(); ++i) {
    TColunaLida& l = b->colunas[i];
    l.tipo = m_tiposLidos[i];
    l.inteiro64 = m_inteiros64[i];
    const size_t n = size_t(1) << kBitsBloco;
    l.nulos.reserve(n);
    switch (l.tipo) {
    case TColunaLida::Inteiro: l.inteiros.reserve(n); break;
    case TColunaLida::Real: l.reais.reserve(n); break;
    case TColunaLida::Texto: l.textos.reserve(n); break;
    case TColunaLida::Valor: l.valores.reserve(n); break;
    }
  }
  return b;
}

void TFonteConsultaRelatorio::leLinha(TBlocoLido& bloco)
{
  for (size_t i = 0; i < bloco.colunas.size(); ++i) {
    TColunaLida& l = bloco.colunas[i];
    const int c = int(i);
    // A null still adds a filler value, so index k means the same row in nulos and in the values.
    // Columns of kind Valor need none: the null is in the variant itself.
    const bool nulo = m_consulta->nulo(c);
    l.nulos.push_back(nulo);
    switch (l.tipo) {
    case TColunaLida::Inteiro: l.inteiros.push_back(nulo ? 0 : m_consulta->inteiro64(c)); break;
    case TColunaLida::Real: l.reais.push_back(nulo ? 0.0 : m_consulta->real(c)); break;
    case TColunaLida::Texto: l.textos.push_back(nulo ? QString() : m_consulta->texto(c)); break;
    case TColunaLida::Valor: l.valores.push_back(m_consulta->valor(c)); break;
    }
  }
  ++bloco.linhas;
}

// Runs in the background thread or, when there is none, inside abreBase. While it runs in the
// thread, the query belongs to it alone.
void TFonteConsultaRelatorio::leRestantes(TLeitura& leitura)
{
  // The first row was read when the query opened.
  const int porBloco = 1 << kBitsBloco;
  try {
    std::unique_ptr<TBlocoLido> bloco = novoBloco();
    // The block is moved away, so the loop must make a new one before storing another row.
    const auto entrega = [&] {
      std::lock_guard<std::mutex> l(leitura.uso);
      leitura.prontos.push_back(std::move(bloco));
      leitura.aviso.notify_all();
    };
    for (; !m_consulta->Eof(); m_consulta->Next()) {
      if (leitura.parar) break;
      leLinha(*bloco);
      if (bloco->linhas == porBloco) {
        entrega();
        bloco = novoBloco();
      }
    }
    // Hands over the last, partly filled block. When the row count is an exact multiple of the
    // block size, the block is empty here and is left out.
    if (bloco->linhas > 0) entrega();
  } catch (...) {
    // An exception leaving a thread would end the program, so it is kept for the side that walks
    // the rows. Rows of the unfinished block are dropped.
    std::lock_guard<std::mutex> l(leitura.uso);
    leitura.erro = std::current_exception();
  }
  // Closed before the end is announced, so whoever waits for the end finds the query no longer in
  // use.
  m_consulta->Close();
  std::lock_guard<std::mutex> l(leitura.uso);
  leitura.fim = true;
  leitura.aviso.notify_all();
}

// Waits until at least one new block is ready or the reading has ended, and takes all that are
// there. True means that rows were added; false means that there will be no more.
bool TFonteConsultaRelatorio::recebeBlocos() const
{
  if (m_lidas) return false;
  // A source that was not opened has no reading to wait for.
  if (!m_leitura) {
    m_lidas = true;
    return false;
  }
  TLeitura& leitura = *m_leitura;
  std::unique_lock<std::mutex> l(leitura.uso);
  leitura.aviso.wait(l, [&] { return leitura.prontos.size() > m_blocos.size() || leitura.fim; });
  const size_t antes = m_blocos.size();
  for (size_t i = antes; i < leitura.prontos.size(); ++i) {
    m_blocos.push_back(leitura.prontos[i]);
    m_quantas += leitura.prontos[i]->linhas;
  }
  // New blocks come before any error, so the rows read ahead of a failure are still delivered. The
  // failure is thrown on the next call, and again on later ones, since m_lidas is then not set.
  if (m_blocos.size() > antes) return true;
  // Ended, and every block is taken.
  if (leitura.erro) std::rethrow_exception(leitura.erro);
  m_lidas = true;
  return false;
}

void TFonteConsultaRelatorio::terminaLeitura() const
{
  while (recebeBlocos()) {
  }
}

void TFonteConsultaRelatorio::abreBase()
{
  // A reading of its own is abandoned, since its rows are about to be replaced. Another source's
  // is finished instead: its rows are still needed, and a failure in it surfaces here.
  paraLeitura();
  if (m_leitorAtivo && *m_leitorAtivo) (*m_leitorAtivo)->terminaLeitura();
  m_blocos.clear();
  m_quantas = 0;
  m_lidas = false;
  // One pass is enough, because the rows are kept in the blocks and can be walked again from
  // there.
  m_consulta->setSomenteAvante(true);
  m_execucao.abrir(*m_consulta);
  m_colunas = m_consulta->nomesCampos();
  m_tipos.clear();
  m_tiposLidos.clear();
  m_inteiros64.clear();
  const int n = m_consulta->FieldCount();
  for (int i = 0; i < n; ++i) {
    const TTipoCampo t = m_consulta->Fields(i).DataType();
    m_tipos.push_back(t);
    // Both integer types are stored in 64 bits; this flag lets valorBase give back the original
    // width.
    m_inteiros64.push_back(t == TTipoCampo::ftLargeint);
    switch (t) {
    case TTipoCampo::ftInteger: case TTipoCampo::ftLargeint: m_tiposLidos.push_back(TColunaLida::Inteiro); break;
    case TTipoCampo::ftFloat: m_tiposLidos.push_back(TColunaLida::Real); break;
    case TTipoCampo::ftString: m_tiposLidos.push_back(TColunaLida::Texto); break;
    // Whatever is not an integer, a float or a text, such as a date, stays a variant.
    default: m_tiposLidos.push_back(TColunaLida::Valor); break;
    }
  }
  m_leitura = std::make_unique<TLeitura>();
  if (m_leitorAtivo) {
    // The rest is read while the rows already read are walked; without a
    // thread to spare, it is read here.
    try {
      // The source is marked as active only once the thread has started; a system_error leaves the
      // mark unset and falls through to the reading below. On success the opening returns at once,
      // and a later failure appears when the rows are asked for.
      m_leitura->tarefa = std::thread([this, l = m_leitura.get()] { leRestantes(*l); });
      *m_leitorAtivo = this;
      return;
    } catch (const std::system_error&) {
    }
  }
  leRestantes(*m_leitura);
  // Read whole: a failure stops the opening, as the query's own would.
  if (m_leitura->erro) std::rethrow_exception(m_leitura->erro);
}

// The total is known only after the last block, so asking for it gives up reading ahead in the
// background.
int TFonteConsultaRelatorio::linhasBase() const
{
  terminaLeitura();
  return m_quantas;
}

// Waits only for as many blocks as reach the row; a row already received is answered at once.
bool TFonteConsultaRelatorio::temLinhaBase(int linha) const
{
  while (linha >= m_quantas)
    if (!recebeBlocos()) return false;
  return true;
}

// The low bits of the row number are its place in the block and the high bits the block's number:
// were kBitsBloco 10, row 2500 would be row 452 of block 2. This holds because every block but the
// last is full. The row must already have been received.
const TFonteConsultaRelatorio::TColunaLida& TFonteConsultaRelatorio::coluna(int linha, int c, size_t& k) const
{
  k = size_t(linha) & ((size_t(1) << kBitsBloco) - 1);
  return m_blocos[size_t(linha) >> kBitsBloco]->colunas[size_t(c)];
}

QVariant TFonteConsultaRelatorio::valorBase(int linha, int c) const
{
  size_t k = 0;
  const TColunaLida& l = coluna(linha, c, k);
  if (l.tipo == TColunaLida::Valor) return l.valores[k];
  if (l.nulos[k]) return QVariant();
  switch (l.tipo) {
  // The variant carries the column's declared width, int or 64 bits, although the storage is the
  // same.
  case TColunaLida::Inteiro: return l.inteiro64 ? QVariant(qlonglong(l.inteiros[k])) : QVariant(int(l.inteiros[k]));
  case TColunaLida::Real: return QVariant(l.reais[k]);
  default: return QVariant(l.textos[k]);
  }
}

// An integer column is read straight from its vector, without building a variant, and a null gives
// the 0 stored as filler. Any other kind goes through the base class's conversion. The two readers
// below do the same for their own kind.
qint64 TFonteConsultaRelatorio::inteiroBase(int linha, int c) const
{
  size_t k = 0;
  const TColunaLida& l = coluna(linha, c, k);
  return l.tipo == TColunaLida::Inteiro ? l.inteiros[k] : TFonteRelatorio::inteiroBase(linha, c);
}

double TFonteConsultaRelatorio::realBase(int linha, int c) const
{
  size_t k = 0;
  const TColunaLida& l = coluna(linha, c, k);
  return l.tipo == TColunaLida::Real ? l.reais[k] : TFonteRelatorio::realBase(linha, c);
}

QString TFonteConsultaRelatorio::textoBase(int linha, int c) const
{
  size_t k = 0;
  const TColunaLida& l = coluna(linha, c, k);
  return l.tipo == TColunaLida::Texto ? l.textos[k] : TFonteRelatorio::textoBase(linha, c);
}

// ---------------------------------------------------------------- query group

TFonteAgrupRelatorio::TFonteAgrupRelatorio(QString abrev, TConexaoBanco* conexao, int codAgrup)
  : TFonteRelatorio(std::move(abrev)), m_grupo(std::make_unique<TQueryGroup>())
{
  m_grupo->SetDatabaseName(conexao);
  // Loaded at construction, so that the group's parameters can be set before Open runs it.
  m_grupo->LoadGroup(codAgrup);
}

TFonteAgrupRelatorio::~TFonteAgrupRelatorio() = default;

TParametro& TFonteAgrupRelatorio::ParamByName(const QString& nome) { return m_grupo->ParamByName(nome); }

void TFonteAgrupRelatorio::abreBase()
{
  m_grupo->Open();
  m_colunas.clear();
  m_tipos.clear();
  // The columns are taken from the group after it has been opened, and again at each opening.
  for (const auto& d : m_grupo->campos()) {
    m_colunas << d.nome;
    m_tipos.push_back(d.tipo);
  }
}

int TFonteAgrupRelatorio::linhasBase() const { return m_grupo->RecordCount(); }

QVariant TFonteAgrupRelatorio::valorBase(int linha, int c) const { return m_grupo->valor(linha, c); }

// ---------------------------------------------------------------- filter text

namespace {

// A value of a filter row by its kind; empty when it has none.
QString flrValor(int tipo, const QString& p, const TValoresRelatorio& valores)
{
  // Kind 0 is used as written, kind 1 becomes a literal, and kind 2 names a report parameter whose
  // value is taken.
  switch (tipo) {
  case 0: return p;
  case 1: return FLiteralFiltro(p);
  case 2: {
    // An unknown name, like a blank value, gives an empty text, and the condition that uses it is
    // then left out.
    const PExpression v = valores.value(p.trimmed().toUpper());
    if (!v) return QString();
    const QString texto = v->AsString();
    if (texto.trimmed().isEmpty()) return QString();
    // Dates go in month first and without quotes: the 5th of March begins with 03/05.
    if (v->ExprType() == TExprType::ttDateTime) return FFormataDataHora(QStringLiteral("mm/dd/yyyy"), v->AsDateTime());
    // A typed value is a literal of its own: an apostrophe in it is doubled.
    return FLiteralFiltro(texto);
  }
  default: return QString();
  }
}

// Turns one row into a condition. An empty result means no condition at all, so a filter control
// left blank restricts nothing.
QString flrCondicao(const TFiltroLayout& r, const TValoresRelatorio& valores)
{
  const QString& f = r.campoTabela;
  static const char* const ops[] = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
  switch (r.tipoFiltro) {
  case 0: case 1: case 2: case 3: case 4: case 5: {
    const QString v1 = flrValor(r.tipoParam1, r.parametro1, valores);
    // The filter kind is the index in ops: kind 4 on field Valor with the value 10 gives "Valor <=
    // 10".
    return v1.trimmed().isEmpty() ? QString() : f + QLatin1String(ops[r.tipoFiltro]) + v1;
  }
  case 6: case 7: {
    // These two kinds take parametro1 as the pattern itself, whatever its kind. Both SQL wildcards
    // become an asterisk, so "MAR%" is compared as "MAR*".
    if (r.parametro1.trimmed().isEmpty()) return QString();
    QString padrao = r.parametro1;
    padrao.replace(QLatin1Char('%'), QLatin1Char('*')).replace(QLatin1Char('_'), QLatin1Char('*'));
    return f + (r.tipoFiltro == 6 ? QStringLiteral(" = ") : QStringLiteral(" <> ")) + FLiteralFiltro(padrao);
  }
  case 8: case 9: {
    const QString v1 = flrValor(r.tipoParam1, r.parametro1, valores);
    const QString v2 = flrValor(r.tipoParam2, r.parametro2, valores);
    const bool tem1 = !v1.trimmed().isEmpty(), tem2 = !v2.trimmed().isEmpty();
    // Kind 8 is inside the range, limits included, and kind 9 outside it. With 10 and 20 they give
    // "f >= 10 and f <= 20" and "f < 10 or f > 20". With one value only, that half stands alone.
    const bool entre = r.tipoFiltro == 8;
    const QString a = entre ? QStringLiteral(" >= ") : QStringLiteral(" < ");
    const QString b = entre ? QStringLiteral(" <= ") : QStringLiteral(" > ");
    if (tem1 && tem2) return f + a + v1 + (entre ? QStringLiteral(" and ") : QStringLiteral(" or ")) + f + b + v2;
    if (tem1) return f + a + v1;
    if (tem2) return f + b + v2;
    return QString();
  }
  case 10: return f + QStringLiteral(" is Null");
  case 11: return f + QStringLiteral(" is not Null");
  // For any other kind the field text is the condition itself; a blank one makes the row a mere
  // branch for the rows under it.
  default: return f;
  }
}

// This word joins the rows below the row that carries it, not the row to its own neighbours.
QString flrJuncao(const QString& tipoRelacao)
{
  const QString t = tipoRelacao.trimmed();
  if (t == QLatin1String("E")) return QStringLiteral("and");
  if (t == QLatin1String("Ou")) return QStringLiteral("or");
  return QString();
}

// Such a row feeds a parameter of the query before it runs, so it must stay out of the filter
// text.
bool flrVinculo(const TFiltroLayout& r) { return r.tipoRelacao.trimmed() == QLatin1String("Qy"); }

// Walks the rows depth first, adding to one common text. A blank row 1 with relation "Ou" and rows
// 2 and 3 under it gives "(c2) or (c3)": row 1 adds nothing, row 2 finds the text empty and row 3
// is joined with "or".
void flrArvore(const std::vector<TFiltroLayout>& linhas, const TValoresRelatorio& valores, int ramo, const QString& juncao,
               QString& texto, int nivel)
{
  // A row that names itself, or a longer cycle of branches, would never end.
  if (nivel > 64) throw EBancoDados(QStringLiteral("Os filtros do layout formam um ciclo entre os ramos."));
  for (const TFiltroLayout& r : linhas) {
    if (r.ramo != ramo || flrVinculo(r)) continue;
    const QString c = flrCondicao(r, valores);
    if (!c.trimmed().isEmpty()) {
      // A joining word goes only between two conditions: a text beginning
      // with "and" / "or" (a blank parent row) would be no filter at all.
      if (!texto.trimmed().isEmpty())
        texto += nivel == 0 ? QStringLiteral(" and ") : QLatin1Char(' ') + juncao + QLatin1Char(' ');
      texto += QLatin1Char('(') + c + QLatin1Char(')');
    }
    // A row that hangs from itself is not entered again; longer cycles are stopped by the depth
    // limit.
    if (r.codFiltro != ramo) flrArvore(linhas, valores, r.codFiltro, flrJuncao(r.tipoRelacao), texto, nivel + 1);
  }
}

} // namespace

QString FMontaFiltroLayout(const std::vector<TFiltroLayout>& linhas, const TValoresRelatorio& valores)
{
  QString texto;
  flrArvore(linhas, valores, 0, QString(), texto, 0);
  return texto;
}

void PAtribuiValorRelatorio(TParametro& parametro, const PExpression& valor)
{
  // Without a value the parameter stays as it is.
  if (!valor) return;
  switch (valor->ExprType()) {
  case TExprType::ttDateTime:
    parametro.setAsDateTime(valor->IsNull() ? QDateTime() : FNumeroParaDataHora(valor->AsDateTime()));
    break;
  case TExprType::ttFloat: parametro.setAsFloat(valor->AsFloat()); break;
  case TExprType::ttInteger: parametro.setAsInteger(valor->AsInteger()); break;
  case TExprType::ttBoolean: parametro.setValue(valor->AsBoolean()); break;
  default: parametro.setAsString(valor->AsString()); break;
  }
  // Comes last, because the setters above would otherwise leave a 0 or an empty text where the
  // value is null.
  if (valor->IsNull()) parametro.Clear();
}

// ---------------------------------------------------------------- the sources of a run

TDadosLayoutRelatorio::TDadosLayoutRelatorio(TConexaoBanco* conexao) : m_conexao(conexao) {}

// Released here explicitly, so the sources and their thread are gone before m_execucao, to which
// they refer.
TDadosLayoutRelatorio::~TDadosLayoutRelatorio() { PLiberaDados(); }

const TConsultasSomenteLeitura& TDadosLayoutRelatorio::execucao()
{
  // Made at the first stored query, so a layout with only query groups does without it.
  if (!m_execucao) m_execucao = std::make_unique<TConsultasSomenteLeitura>(m_conexao);
  return *m_execucao;
}

TFonteRelatorio* TDadosLayoutRelatorio::fonte(const QString& abrev) const
{
  for (const auto& f : m_fontes)
    if (f->abrev().compare(abrev, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

std::vector<TFiltroLayout> TDadosLayoutRelatorio::filtros(int codLayout, const QString& abrev) const
{
  TConsulta q(m_conexao);
  // The order by CodFiltro settles the order of the conditions in the text.
  q.setSQL(QStringLiteral("select * from GRel_Layouts_Filtros where CodLayout = :CodLayout and AbrevQuery = :AbrevQuery "
                          "order by CodFiltro"));
  q.ParamByName(QStringLiteral("CodLayout")).setAsInteger(codLayout);
  q.ParamByName(QStringLiteral("AbrevQuery")).setAsString(abrev);
  q.Open();
  std::vector<TFiltroLayout> linhas;
  for (; !q.Eof(); q.Next()) linhas.push_back(FLinhaFiltroRelatorio(q));
  return linhas;
}

void TDadosLayoutRelatorio::PAplicaFiltros(TFonteRelatorio& fonte, int codLayout, const TValoresRelatorio& valores)
{
  const std::vector<TFiltroLayout> linhas = filtros(codLayout, fonte.abrev());
  for (const TFiltroLayout& r : linhas) {
    if (!flrVinculo(r)) continue;
    // A source without that parameter stops the run.
    TParametro& p = fonte.ParamByName(r.campoTabela);
    // In a link row campoTabela names the query's parameter and parametro1 the report parameter
    // that fills it.
    PAtribuiValorRelatorio(p, valores.value(r.parametro1.trimmed().toUpper()));
  }
  // The source is not open yet, so both calls only store their settings. Filtering is switched on
  // even for an empty text, which aplicaFiltro treats as no filter.
  fonte.setFilter(FMontaFiltroLayout(linhas, valores));
  fonte.setFiltered(true);
}

void TDadosLayoutRelatorio::PPreparaDados(int codLayout, const TValoresRelatorio& valores)
{
  PLiberaDados();
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("select CodQuery, AbrevQuery from GRel_Layouts_Queries where CodLayout = :CodLayout "
                          "order by AbrevQuery"));
  q.ParamByName(QStringLiteral("CodLayout")).setAsInteger(codLayout);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const int codQuery = q.FieldByName(QStringLiteral("CODQUERY")).AsInteger();
    const QString abrev = q.FieldByName(QStringLiteral("ABREVQUERY")).AsString().trimmed();
    std::unique_ptr<TFonteRelatorio> f;
    if (CodigoEhAgrup(codQuery)) {
      f = std::make_unique<TFonteAgrupRelatorio>(abrev, m_conexao, codQuery);
    } else {
      TConsulta def(m_conexao);
      def.setSQL(QStringLiteral("select Descricao, Query from GRel_Query where CodQuery = :CodQuery"));
      def.ParamByName(QStringLiteral("CodQuery")).setAsInteger(codQuery);
      def.Open();
      // A missing query and one with a blank text end in the same error.
      const QString sql = def.IsEmpty() ? QString() : def.FieldByName(QStringLiteral("QUERY")).AsString();
      if (sql.trimmed().isEmpty())
        throw EBancoDados(QStringLiteral("A consulta %1 (%2) não tem texto SQL.").arg(codQuery).arg(abrev));
      execucao().exigirConsulta(sql, def.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
      // Each stored query gets the address of the same pointer, which is how one can find the
      // reading of another.
      f = std::make_unique<TFonteConsultaRelatorio>(abrev, execucao(), sql, &m_leitorAtivo);
    }
    // The reference stays valid after the move, since only the ownership changes hands.
    TFonteRelatorio& ref = *f;
    m_fontes.push_back(std::move(f));
    PAplicaFiltros(ref, codLayout, valores);
  }
}

void TDadosLayoutRelatorio::PAbreDados()
{
  // Each stored query finishes the reading of the one before it, so at most one thread is at work,
  // and the last one may still be reading on return.
  for (const auto& f : m_fontes) f->Open();
}

void TDadosLayoutRelatorio::PTerminaLeituras()
{
  // Only the last reading can be unfinished, so ending it completes them all. A failure in it is
  // thrown from here.
  if (m_leitorAtivo) m_leitorAtivo->terminaLeitura();
}

void TDadosLayoutRelatorio::PLiberaDados()
{
  // Destroying a source stops its thread and may write to m_leitorAtivo, so the pointer is reset
  // only afterwards.
  m_fontes.clear();
  m_leitorAtivo = nullptr;
}
