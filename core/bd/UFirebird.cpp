#include "core/bd/UFirebird.h"
#include "core/base/UExcecao.h"

#include <firebird/Interface.h>
#include <QDateTime>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <chrono>
#include <deque>
#include <cstring>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

using namespace Firebird;

namespace fb {
namespace {

IMaster* mestre()
{
  static IMaster* m = fb_get_master_interface();
  return m;
}

IUtil* util() { return mestre()->getUtilInterface(); }

// Turns a client status into our error, with the engine's own text.
[[noreturn]] void lancar(IStatus* status)
{
  char buffer[4096];
  util()->formatStatus(buffer, sizeof buffer, status);
  const intptr_t* erros = status->getErrors();
  long gds = (erros && erros[0] == isc_arg_gds) ? static_cast<long>(erros[1]) : 0;
  int sqlcode = erros ? isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(erros)) : 0;
  throw EBancoDados(QString::fromUtf8(buffer), gds, sqlcode);
}

// Status holder: every API call goes through it, failures become EBancoDados.
class Status {
public:
  Status() : m_status(mestre()->getStatus()), m_wrapper(m_status) {}
  ~Status() { m_status->dispose(); }
  ThrowStatusWrapper* operator&() { return &m_wrapper; }
  template <typename F> auto operator()(F&& f)
  {
    try {
      return f(&m_wrapper);
    } catch (const FbException& e) {
      lancar(e.getStatus());
    }
  }

private:
  IStatus* m_status;
  ThrowStatusWrapper m_wrapper;
};

template <typename T> struct Liberar {
  void operator()(T* p) const
  {
    if (!p) return;
    if constexpr (requires { p->release(); }) p->release();
    else p->dispose();
  }
};
template <typename T> using Ptr = std::unique_ptr<T, Liberar<T>>;

constexpr unsigned CS_NONE = 0, CS_OCTETS = 1, CS_FSS = 3, CS_UTF8 = 4;

QByteArray textoBanco(const QString& s) { return s.toUtf8(); }

ISC_TIMESTAMP codificarDataHora(const QDateTime& dh)
{
  ISC_TIMESTAMP ts{};
  const QDate d = dh.date();
  const QTime t = dh.time();
  ts.timestamp_date = util()->encodeDate(d.year(), d.month(), d.day());
  ts.timestamp_time = util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
  return ts;
}

QDateTime decodificarDataHora(const ISC_TIMESTAMP& ts)
{
  unsigned a, m, d, h, mi, s, f;
  util()->decodeDate(ts.timestamp_date, &a, &m, &d);
  util()->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
  return QDateTime(QDate(int(a), int(m), int(d)), QTime(int(h), int(mi), int(s), int(f / 10)));
}

} // namespace

// Building a local-time QDateTime asks the zone rules for the offset of that
// moment (the C library looks at the zone file again each time), which costs
// far more than reading the row itself. A result set repeats the same dates
// over and over, so each statement run keeps the values it decoded and hands
// out copies: the value is the very one decodificarDataHora would build, only
// built once. The table lives for one run, so a change of the local zone
// between runs is always seen; it is emptied when it grows past a bound (a
// run of all-different timestamps). Most runs read a row or two: the table is
// only set up once a run has decoded a few values, the first ones being built
// directly.
class CacheDataHora {
public:
  QDateTime obter(const ISC_TIMESTAMP& ts)
  {
    if (m_diretas < kDiretas) {
      ++m_diretas;
      return decodificarDataHora(ts);
    }
    const quint64 chave = (quint64(quint32(ts.timestamp_date)) << 32) | quint32(ts.timestamp_time);
    const auto achado = m_valores.constFind(chave);
    if (achado != m_valores.constEnd()) return *achado;
    if (m_valores.size() >= kLimite) m_valores.clear();
    return *m_valores.insert(chave, decodificarDataHora(ts));
  }

private:
  static constexpr qsizetype kLimite = 1 << 16;
  static constexpr int kDiretas = 16;
  int m_diretas = 0;
  QHash<quint64, QDateTime> m_valores;
};

namespace {

QTime decodificarHora(ISC_TIME t)
{
  unsigned h, mi, s, f;
  util()->decodeTime(t, &h, &mi, &s, &f);
  return QTime(int(h), int(mi), int(s), int(f / 10));
}

QString decodificarTexto(const char* p, unsigned bytes, unsigned charset, unsigned tamanhoDeclarado, bool fixo)
{
  if (charset == CS_UTF8 || charset == CS_FSS) {
    QString s = QString::fromUtf8(p, int(bytes));
    if (fixo) {
      // A CHAR(n) arrives padded to n * bytes-per-character; keep n characters.
      const unsigned porCaractere = charset == CS_UTF8 ? 4 : 3;
      const int n = int(tamanhoDeclarado / porCaractere);
      if (s.size() > n) s.truncate(n);
    }
    return s;
  }
  return QString::fromLatin1(p, int(bytes));
}

QByteArray lerBlob(Status& st, IAttachment* anexo, ITransaction* tr, const ISC_QUAD& id)
{
  QByteArray dados;
  Ptr<IBlob> blob(st([&](ThrowStatusWrapper* s) { return anexo->openBlob(s, tr, const_cast<ISC_QUAD*>(&id), 0, nullptr); }));
  char buffer[32768];
  for (;;) {
    unsigned lidos = 0;
    int r = st([&](ThrowStatusWrapper* s) { return blob->getSegment(s, sizeof buffer, buffer, &lidos); });
    if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
      dados.append(buffer, int(lidos));
      continue;
    }
    break;
  }
  st([&](ThrowStatusWrapper* s) { blob->close(s); });
  blob.release(); // close() released the interface
  return dados;
}

ISC_QUAD escreverBlob(Status& st, IAttachment* anexo, ITransaction* tr, const QByteArray& dados, bool texto, unsigned charset)
{
  ISC_QUAD id{};
  // Text goes in as UTF-8 and is transliterated by the engine to the column's set.
  const unsigned char bpbTexto[] = {isc_bpb_version1,
                                    isc_bpb_source_type, 1, 1,
                                    isc_bpb_source_interp, 1, CS_UTF8,
                                    isc_bpb_target_type, 1, 1,
                                    isc_bpb_target_interp, 1, static_cast<unsigned char>(charset)};
  Ptr<IBlob> blob(st([&](ThrowStatusWrapper* s) {
    return texto ? anexo->createBlob(s, tr, &id, sizeof bpbTexto, bpbTexto) : anexo->createBlob(s, tr, &id, 0, nullptr);
  }));
  const int bloco = 32768;
  for (int pos = 0; pos < dados.size(); pos += bloco) {
    const int n = std::min(bloco, int(dados.size()) - pos);
    st([&](ThrowStatusWrapper* s) { blob->putSegment(s, unsigned(n), dados.constData() + pos); });
  }
  st([&](ThrowStatusWrapper* s) { blob->close(s); });
  blob.release();
  return id;
}

bool ehInteiro(const QVariant& v)
{
  switch (v.typeId()) {
  case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
  case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
  case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
    return true;
  default:
    return false;
  }
}

// Attachment parameters: credentials, the character set we talk in, the dialect.
IXpbBuilder* blocoAnexo(Status& st, const OpcoesAnexo& o)
{
  IXpbBuilder* dpb = st([&](ThrowStatusWrapper* s) { return util()->getXpbBuilder(s, IXpbBuilder::DPB, nullptr, 0); });
  st([&](ThrowStatusWrapper* s) {
    if (!o.usuario.isEmpty()) dpb->insertString(s, isc_dpb_user_name, textoBanco(o.usuario).constData());
    if (!o.senha.isEmpty()) dpb->insertString(s, isc_dpb_password, textoBanco(o.senha).constData());
    dpb->insertString(s, isc_dpb_lc_ctype, textoBanco(o.charset).constData());
    dpb->insertInt(s, isc_dpb_sql_dialect, o.dialeto);
    if (o.tempoLimiteConexao > 0) dpb->insertInt(s, isc_dpb_connect_timeout, o.tempoLimiteConexao);
    if (o.escritaForcada >= 0) dpb->insertInt(s, isc_dpb_force_write, o.escritaForcada);
  });
  return dpb;
}

// ---------------------------------------------------------------- statement cache

constexpr int kLimiteComandosPadrao = 256;
// Input formats kept per statement, one per combination of parameter types.
constexpr size_t kFormatosPorComando = 8;

// Bumped by every DDL statement run in the process: a cache that finds a new
// value drops its statements before using any of them.
std::atomic<quint64> g_geracaoEsquema{0};
// Every DDL statement sent to be run, by any attachment of the process.
std::atomic<quint64> g_comandosDefinicao{0};
// Every statement sent to be run that may change data (see comandosEscrita).
std::atomic<quint64> g_comandosEscrita{0};

// A status that is only looked at, for the calls whose failure means no more
// than that the attachment is gone.
struct StatusLocal {
  IStatus* status = mestre()->getStatus();
  CheckStatusWrapper w{status};
  ~StatusLocal() { status->dispose(); }
  bool falhou() const { return (w.getState() & IStatus::STATE_ERRORS) != 0; }
};

// Frees a statement whatever the state of its attachment.
void liberarComando(IStatement* cmd) noexcept
{
  StatusLocal st;
  cmd->free(&st.w);
  if (st.falhou()) cmd->release(); // dead attachment: just let go
}

// Closes a cursor; when that fails the interface is let go and, if asked,
// the failure is reported.
void fecharCursor(IResultSet* cursor, bool informarFalha)
{
  StatusLocal st;
  cursor->close(&st.w);
  if (!st.falhou()) return; // close() released the interface
  cursor->release();
  if (informarFalha) lancar(&st.w);
}

// Errors after which a kept statement is prepared again, once.
bool comandoObsoleto(const EBancoDados& e)
{
  switch (e.codigoGds()) {
  case isc_obsolete_metadata:
  case isc_unprepared_stmt:
  case isc_bad_req_handle:
  case isc_bad_stmt_handle:
    return true;
  default:
    return false;
  }
}

// Room given to a text parameter: lengths are rounded up so that the input
// formats built for a statement can be reused for other values.
unsigned folgaTexto(qsizetype bytes)
{
  constexpr unsigned kMaximo = 32765; // longest VARCHAR in bytes
  const unsigned n = unsigned(std::max<qsizetype>(1, bytes));
  if (n > kMaximo) return n; // refused by the engine, as before
  unsigned r = 32;
  while (r < n) r <<= 1;
  return std::min(r, kMaximo);
}

// A parameter's travelling type: SQL type, character set and length packed
// together; 0 keeps the engine's own description.
quint64 assinaturaParametro(unsigned tipo, unsigned charset, unsigned tamanho)
{
  return (quint64(tipo) << 40) | (quint64(charset) << 32) | tamanho;
}

} // namespace

struct LiberarMetadados {
  void operator()(IMessageMetadata* m) const
  {
    if (m) m->release();
  }
};
using PtrMetadados = std::unique_ptr<IMessageMetadata, LiberarMetadados>;

// Layout of a message, read once from its metadata.
struct Formato {
  struct Campo {
    unsigned tipo = 0, charset = 0, tamanho = 0, desloc = 0, nulo = 0;
    int escala = 0, subtipo = 0;
    double fator = 1.0; // 10^-scale for scaled numbers
  };
  PtrMetadados meta;
  unsigned tamanho = 0; // bytes of the message (0 without fields)
  std::vector<Campo> campos;
};

namespace {

Formato lerFormato(Status& st, IMessageMetadata* meta)
{
  Formato f;
  f.meta.reset(meta);
  st([&](ThrowStatusWrapper* s) {
    const unsigned n = meta->getCount(s);
    f.campos.resize(n);
    for (unsigned i = 0; i < n; ++i) {
      Formato::Campo& c = f.campos[i];
      c.tipo = meta->getType(s, i) & ~1u;
      c.charset = meta->getCharSet(s, i);
      c.tamanho = meta->getLength(s, i);
      c.desloc = meta->getOffset(s, i);
      c.nulo = meta->getNullOffset(s, i);
      c.escala = meta->getScale(s, i);
      c.subtipo = meta->getSubType(s, i);
      c.fator = c.escala < 0 ? std::pow(10.0, -c.escala) : 1.0;
    }
    f.tamanho = n ? meta->getMessageLength(s) : 0;
  });
  return f;
}

} // namespace

// A prepared statement and what was learnt about it.
struct Comando {
  QString sql;
  IStatement* cmd = nullptr;
  unsigned tipo = 0;
  PtrMetadados metaEntrada;          // the engine's own description of the parameters
  std::vector<unsigned> tiposEntrada; // their types
  std::vector<Formato::Campo> descEntrada; // type, character set, length and scale of each
  // Input formats built for the parameter types seen, the most recent last.
  std::vector<std::pair<std::vector<quint64>, Formato>> entradas;
  Formato saida;
  std::vector<Coluna> colunas;
  // A query found to write (a selectable procedure that changes rows): run
  // outside a transaction, it gets one that may write.
  bool escreve = false;
  // A plain query: a SELECT that locks nothing and reads from no procedure
  // or block that could change rows.
  bool soLe = false;
  // Anything but a plain query may change the database.
  bool podeEscrever() const { return !(soLe && !escreve); }
  // A plain query of the system tables alone, calling no function of the
  // database: DDL changes the rows it reads, never what it was prepared
  // against, so it stays kept across DDL.
  bool soCatalogo = false;

  Comando() = default;
  Comando(const Comando&) = delete;
  Comando& operator=(const Comando&) = delete;
  ~Comando()
  {
    if (cmd) liberarComando(cmd);
  }
};

// The statements kept by one attachment. Its owner uses it from one thread at
// a time under `uso`; a DDL statement of another attachment clears it from
// that other thread only when it can take `uso` at once, otherwise the
// schema generation makes the owner clear it on its next use.
struct EstadoCursor;

struct CacheComandos {
  std::mutex uso;
  quint64 geracao = g_geracaoEsquema.load();
  int limite = kLimiteComandosPadrao;
  std::list<std::unique_ptr<Comando>> ordem; // most recently used first
  QHash<QString, std::list<std::unique_ptr<Comando>>::iterator> indice;
  std::atomic<bool> ddlPendente{false}; // DDL run in a transaction still open
  std::vector<EstadoCursor*> cursores;   // readings open on the attachment

  void limpar()
  {
    indice.clear();
    ordem.clear();
  }

  // After DDL: every statement goes but the queries of the system tables.
  void limparAposDefinicao()
  {
    for (auto it = ordem.begin(); it != ordem.end();) {
      if ((*it)->soCatalogo) {
        ++it;
        continue;
      }
      indice.remove((*it)->sql);
      it = ordem.erase(it);
    }
  }

  void conferirGeracao()
  {
    const quint64 g = g_geracaoEsquema.load();
    if (g != geracao) {
      limparAposDefinicao();
      geracao = g;
    }
  }

  Comando* buscar(const QString& sql)
  {
    auto it = indice.constFind(sql);
    if (it == indice.cend()) return nullptr;
    ordem.splice(ordem.begin(), ordem, it.value());
    return ordem.front().get();
  }

  // Keeps a new statement, letting the least recently used go beyond the limit.
  Comando* guardar(std::unique_ptr<Comando> c)
  {
    ordem.push_front(std::move(c));
    indice.insert(ordem.front()->sql, ordem.begin());
    while (int(ordem.size()) > limite) {
      indice.remove(ordem.back()->sql);
      ordem.pop_back();
    }
    return ordem.front().get();
  }

  // Takes a statement out, for a reading that keeps it busy.
  std::unique_ptr<Comando> retirar(const QString& sql)
  {
    auto it = indice.find(sql);
    if (it == indice.end()) return nullptr;
    std::unique_ptr<Comando> c = std::move(*it.value());
    ordem.erase(it.value());
    indice.erase(it);
    return c;
  }

  void descartar(const QString& sql)
  {
    auto it = indice.find(sql);
    if (it == indice.end()) return;
    ordem.erase(it.value());
    indice.erase(it);
  }
};

namespace {

// Every attachment's cache of the process, for the DDL statements. Never
// destroyed: attachments may outlive the statics at the end of the process.
std::mutex& mutexCaches()
{
  static auto* m = new std::mutex;
  return *m;
}
std::vector<CacheComandos*>& caches()
{
  static auto* v = new std::vector<CacheComandos*>;
  return *v;
}

// The schema is about to change (or has changed): every kept statement of
// the process is obsolete. The caller holds `proprio->uso`.
void invalidarComandos(CacheComandos* proprio)
{
  const quint64 g = ++g_geracaoEsquema;
  proprio->limparAposDefinicao();
  proprio->geracao = g;
  // Statements of idle attachments go now, so that they hold no metadata
  // the DDL needs; a busy one clears itself when its statement ends.
  std::lock_guard<std::mutex> l(mutexCaches());
  for (CacheComandos* c : caches()) {
    if (c == proprio) continue;
    std::unique_lock<std::mutex> t(c->uso, std::try_to_lock);
    if (!t.owns_lock()) continue;
    c->limparAposDefinicao();
    c->geracao = g;
  }
}

} // namespace

quint64 comandosDefinicao() { return g_comandosDefinicao.load(); }

quint64 geracaoEsquema() { return g_geracaoEsquema.load(); }

quint64 comandosEscrita() { return g_comandosEscrita.load(); }

QString versaoCliente()
{
  const unsigned v = util()->getClientVersion();
  return QStringLiteral("%1.%2").arg(v >> 8).arg(v & 0xFF);
}

Anexo::Anexo(const OpcoesAnexo& o) : m_dialeto(o.dialeto), m_somenteLeitura(o.somenteLeitura)
{
  Status st;
  Ptr<IXpbBuilder> dpb(blocoAnexo(st, o));
  Ptr<IProvider> provedor(mestre()->getDispatcher());
  const QByteArray banco = o.banco.toUtf8();
  m_anexo = st([&](ThrowStatusWrapper* s) {
    return provedor->attachDatabase(s, banco.constData(), dpb->getBufferLength(s), dpb->getBuffer(s));
  });
  m_cache = std::make_unique<CacheComandos>();
  std::lock_guard<std::mutex> l(mutexCaches());
  caches().push_back(m_cache.get());
}

Anexo::~Anexo()
{
  if (!m_anexo) return;
  {
    std::lock_guard<std::mutex> l(mutexCaches());
    auto& v = caches();
    v.erase(std::remove(v.begin(), v.end(), m_cache.get()), v.end());
  }
  interromperCursores(nullptr);
  m_cache->limpar(); // statements first, quietly when the attachment is gone
  IStatus* status = mestre()->getStatus();
  CheckStatusWrapper w(status);
  m_anexo->detach(&w);
  if (w.getState() & IStatus::STATE_ERRORS) m_anexo->release(); // dead attachment: just let go
  status->dispose();
}

void Anexo::criarBanco(const OpcoesAnexo& o, const QString& charsetPadrao, int tamanhoPagina)
{
  Status st;
  Ptr<IXpbBuilder> dpb(blocoAnexo(st, o));
  st([&](ThrowStatusWrapper* s) {
    dpb->insertString(s, isc_dpb_set_db_charset, textoBanco(charsetPadrao).constData());
    dpb->insertInt(s, isc_dpb_page_size, tamanhoPagina);
  });
  Ptr<IProvider> provedor(mestre()->getDispatcher());
  const QByteArray banco = o.banco.toUtf8();
  IAttachment* a = st([&](ThrowStatusWrapper* s) {
    return provedor->createDatabase(s, banco.constData(), dpb->getBufferLength(s), dpb->getBuffer(s));
  });
  st([&](ThrowStatusWrapper* s) { a->detach(s); });
}

ITransaction* Anexo::iniciarTransacao(bool somenteLeitura, bool semEspera)
{
  Status st;
  const unsigned char tpb[] = {isc_tpb_version3,
                               static_cast<unsigned char>(somenteLeitura || m_somenteLeitura ? isc_tpb_read : isc_tpb_write),
                               isc_tpb_read_committed, isc_tpb_rec_version,
                               static_cast<unsigned char>(semEspera ? isc_tpb_nowait : isc_tpb_wait)};
  return st([&](ThrowStatusWrapper* s) { return m_anexo->startTransaction(s, sizeof tpb, tpb); });
}

void Anexo::confirmar(ITransaction*& t)
{
  if (!t) return;
  interromperCursores(t);
  if (m_cache->ddlPendente) {
    // The DDL is carried out by the commit: nothing kept may hold what it changes.
    std::lock_guard<std::mutex> l(m_cache->uso);
    invalidarComandos(m_cache.get());
  }
  Status st;
  st([&](ThrowStatusWrapper* s) { t->commit(s); });
  t = nullptr; // commit() released the interface
  depoisDeEncerrar();
}

void Anexo::cancelar(ITransaction*& t)
{
  if (!t) return;
  interromperCursores(t);
  Status st;
  st([&](ThrowStatusWrapper* s) { t->rollback(s); });
  t = nullptr;
  depoisDeEncerrar();
}

void Anexo::abandonar(ITransaction*& t) noexcept
{
  if (!t) return;
  interromperCursores(t);
  StatusLocal st;
  t->rollback(&st.w);
  if (st.falhou()) t->release();
  t = nullptr;
  m_cache->ddlPendente = false;
}

// DDL takes effect when its transaction ends: statements prepared meanwhile
// saw the old schema.
void Anexo::depoisDeEncerrar()
{
  if (!m_cache->ddlPendente.exchange(false)) return;
  std::lock_guard<std::mutex> l(m_cache->uso);
  invalidarComandos(m_cache.get());
}

int Anexo::limiteComandos() const { return m_cache->limite; }

void Anexo::setLimiteComandos(int limite)
{
  std::lock_guard<std::mutex> l(m_cache->uso);
  m_cache->limite = std::max(0, limite);
  while (int(m_cache->ordem.size()) > m_cache->limite) {
    m_cache->indice.remove(m_cache->ordem.back()->sql);
    m_cache->ordem.pop_back();
  }
}

int Anexo::comandosGuardados() const
{
  std::lock_guard<std::mutex> l(m_cache->uso);
  return int(m_cache->ordem.size());
}

void Anexo::cancelarOperacao() noexcept
{
  if (!m_anexo) return;
  try {
    Status st;
    st([&](ThrowStatusWrapper* s) { m_anexo->cancelOperation(s, fb_cancel_raise); });
  } catch (...) {
    // Nothing running, or the attachment going away: nothing to interrupt.
  }
}

QString Anexo::versaoServidor()
{
  Resultado r = executar(nullptr, QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"), {});
  return r.linhas.empty() ? QString() : r.linhas.front().value(0).toString();
}

namespace {
// By its text, whether a SELECT may only read: not WITH LOCK, not an EXECUTE
// BLOCK (whose body may change rows).
bool soLeTexto(const QString& sql)
{
  static const QRegularExpression escrita(QStringLiteral("\\bWITH\\s+LOCK\\b|^\\s*EXECUTE\\s+BLOCK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  return !escrita.match(sql).hasMatch();
}

// Whether a plain query reads the system tables alone (every table its plan
// names is RDB$ or MON$) and calls only built-in functions (a function or
// generator of the database would be held by the kept statement). Anything
// not recognised counts as not.
bool soCatalogoTexto(const QString& sql, const char* plano)
{
  if (!plano || !(sql.contains(QLatin1String("RDB$"), Qt::CaseInsensitive) ||
                  sql.contains(QLatin1String("MON$"), Qt::CaseInsensitive)))
    return false;
  // A table read through a view (or a derived table) has a composite alias:
  // the view would be held, so such a query is not kept either.
  static const QRegularExpression tabela(QStringLiteral("Table \"([^\"]*)\"(?: as \"([^\"]*)\")?"));
  bool algumaTabela = false;
  for (auto it = tabela.globalMatch(QString::fromUtf8(plano)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString nome = m.captured(1);
    if (!nome.startsWith(QLatin1String("RDB$")) && !nome.startsWith(QLatin1String("MON$"))) return false;
    if (m.captured(2).contains(QLatin1Char(' '))) return false;
    algumaTabela = true;
  }
  if (!algumaTabela || sql.contains(QLatin1Char('"'))) return false;
  static const QRegularExpression literal(QStringLiteral("'[^']*'"));
  QString semLiterais = sql;
  semLiterais.replace(literal, QStringLiteral("''"));
  static const QRegularExpression chamada(QStringLiteral("([A-Za-z_][A-Za-z0-9_$]*)\\s*\\("));
  static const QSet<QString> permitidas = {
    QStringLiteral("SELECT"),    QStringLiteral("FROM"),        QStringLiteral("WHERE"),      QStringLiteral("AND"),
    QStringLiteral("OR"),        QStringLiteral("NOT"),         QStringLiteral("IN"),         QStringLiteral("EXISTS"),
    QStringLiteral("SINGULAR"),  QStringLiteral("ON"),          QStringLiteral("JOIN"),       QStringLiteral("AS"),
    QStringLiteral("WHEN"),      QStringLiteral("THEN"),        QStringLiteral("ELSE"),       QStringLiteral("ANY"),
    QStringLiteral("SOME"),      QStringLiteral("ALL"),         QStringLiteral("HAVING"),     QStringLiteral("COUNT"),
    QStringLiteral("MAX"),       QStringLiteral("MIN"),         QStringLiteral("SUM"),        QStringLiteral("LIST"),
    QStringLiteral("TRIM"),      QStringLiteral("UPPER"),       QStringLiteral("LOWER"),      QStringLiteral("COALESCE"),
    QStringLiteral("CAST"),      QStringLiteral("SUBSTRING"),   QStringLiteral("RIGHT"),      QStringLiteral("LEFT"),
    QStringLiteral("CHAR_LENGTH"), QStringLiteral("OCTET_LENGTH"), QStringLiteral("IIF"),     QStringLiteral("NULLIF"),
    QStringLiteral("POSITION"),  QStringLiteral("VARCHAR"),     QStringLiteral("CHAR")};
  for (auto it = chamada.globalMatch(semLiterais); it.hasNext();)
    if (!permitidas.contains(it.next().captured(1).toUpper())) return false;
  return true;
}
} // namespace

std::unique_ptr<Comando> Anexo::preparar(ITransaction* tr, const QString& sql)
{
  Status st;
  const QByteArray texto = sql.toUtf8();
  auto c = std::make_unique<Comando>();
  c->sql = sql;
  c->cmd = st([&](ThrowStatusWrapper* s) {
    return m_anexo->prepare(s, tr, unsigned(texto.size()), texto.constData(), unsigned(m_dialeto),
                            IStatement::PREPARE_PREFETCH_METADATA);
  });
  c->tipo = st([&](ThrowStatusWrapper* s) { return c->cmd->getType(s); });
  // A selectable procedure may change rows: the engine's plan names each
  // one the query reads.
  // (a plan that cannot be had counts as one that may write).
  c->soLe = c->tipo == isc_info_sql_stmt_select && soLeTexto(sql) && [&] {
    StatusLocal sp;
    const char* plano = c->cmd->getPlan(&sp.w, true);
    if (sp.falhou() || !plano || std::strstr(plano, "Procedure \"")) return false;
    c->soCatalogo = soCatalogoTexto(sql, plano);
    return true;
  }();

  c->metaEntrada.reset(st([&](ThrowStatusWrapper* s) { return c->cmd->getInputMetadata(s); }));
  st([&](ThrowStatusWrapper* s) {
    IMessageMetadata* e = c->metaEntrada.get();
    const unsigned n = e->getCount(s);
    c->tiposEntrada.resize(n);
    c->descEntrada.resize(n);
    for (unsigned i = 0; i < n; ++i) {
      Formato::Campo& d = c->descEntrada[i];
      d.tipo = c->tiposEntrada[i] = e->getType(s, i) & ~1u;
      d.charset = e->getCharSet(s, i);
      d.tamanho = e->getLength(s, i);
      d.escala = e->getScale(s, i);
    }
  });

  c->saida = lerFormato(st, st([&](ThrowStatusWrapper* s) { return c->cmd->getOutputMetadata(s); }));
  IMessageMetadata* saida = c->saida.meta.get();
  st([&](ThrowStatusWrapper* s) {
    for (unsigned i = 0; i < unsigned(c->saida.campos.size()); ++i) {
      const Formato::Campo& f = c->saida.campos[i];
      Coluna col;
      col.nome = QString::fromUtf8(saida->getAlias(s, i));
      col.tabela = QString::fromUtf8(saida->getRelation(s, i));
      col.campo = QString::fromUtf8(saida->getField(s, i));
      col.escala = f.escala;
      switch (f.tipo) {
      case SQL_TEXT: case SQL_VARYING:
        if (f.charset == CS_OCTETS) { col.tipo = TipoColuna::Binario; col.tamanho = int(f.tamanho); }
        else {
          col.tipo = TipoColuna::Texto;
          col.tamanho = int(f.tamanho / (f.charset == CS_UTF8 ? 4 : f.charset == CS_FSS ? 3 : 1));
        }
        break;
      case SQL_SHORT: case SQL_LONG:
        col.tipo = f.escala < 0 ? TipoColuna::Real : TipoColuna::Inteiro; col.tamanho = int(f.tamanho); break;
      case SQL_INT64:
        col.tipo = f.escala < 0 ? TipoColuna::Real : TipoColuna::Inteiro64; col.tamanho = 8; break;
      case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: col.tipo = TipoColuna::Real; col.tamanho = 8; break;
      case SQL_TIMESTAMP: case SQL_TYPE_DATE: col.tipo = TipoColuna::DataHora; col.tamanho = 8; break;
      case SQL_TYPE_TIME: col.tipo = TipoColuna::Hora; col.tamanho = 4; break;
      case SQL_BLOB: col.tipo = f.subtipo == 1 ? TipoColuna::TextoLongo : TipoColuna::Binario; break;
      case SQL_BOOLEAN: col.tipo = TipoColuna::Logico; col.tamanho = 1; break;
      default: col.tipo = TipoColuna::Nulo; break;
      }
      c->colunas.push_back(col);
    }
  });
  return c;
}

namespace {

// Characters of a UTF-8 text.
qsizetype caracteresUtf8(const QByteArray& b)
{
  qsizetype n = 0;
  for (const char ch : b) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

// Whether a value goes in the type the engine describes for its parameter,
// which then needs no conversion on the engine's side: a whole number that
// fits the integer, a floating number for a floating one, a date for a
// timestamp, a UTF-8 text that fits the declared length. Anything else
// travels in our own type and the engine converts it (or refuses it) as it
// would any value.
bool vaiComoDescrito(const Formato::Campo& d, const QVariant& v, const QByteArray& texto)
{
  const int tipoValor = v.typeId();
  if (ehInteiro(v) || tipoValor == QMetaType::Bool) {
    if (d.escala != 0) return false;
    const qint64 x = tipoValor == QMetaType::Bool ? (v.toBool() ? 1 : 0) : v.toLongLong();
    if (tipoValor == QMetaType::ULongLong && v.toULongLong() > quint64(std::numeric_limits<qint64>::max())) return false;
    switch (d.tipo) {
    case SQL_SHORT: return x >= std::numeric_limits<qint16>::min() && x <= std::numeric_limits<qint16>::max();
    case SQL_LONG: return x >= std::numeric_limits<qint32>::min() && x <= std::numeric_limits<qint32>::max();
    case SQL_INT64: return true;
    default: return false;
    }
  }
  if (tipoValor == QMetaType::Double) return d.tipo == SQL_DOUBLE && d.escala == 0;
  if (tipoValor == QMetaType::QDateTime || tipoValor == QMetaType::QDate) return d.tipo == SQL_TIMESTAMP;
  if (tipoValor == QMetaType::QString)
    return d.tipo == SQL_VARYING && d.charset == CS_UTF8 && unsigned(texto.size()) <= d.tamanho &&
           (unsigned(texto.size()) * 4 <= d.tamanho || unsigned(caracteresUtf8(texto)) * 4 <= d.tamanho);
  return false;
}

// Fills the input message of a statement with the parameters' values: in the
// engine's own description of each parameter where the value fits it as it
// is, otherwise in our own type, which the engine converts to the column's.
// Returns the format used (null for a statement without parameters).
const Formato* montarEntrada(Status& st, IAttachment* anexo, Comando& c, ITransaction* tr, const QList<QVariant>& parametros,
                             std::vector<unsigned char>& bufEntrada)
{
  const unsigned nEntrada = unsigned(c.tiposEntrada.size());
  if (unsigned(parametros.size()) < nEntrada)
    throw EBancoDados(QStringLiteral("Parâmetro %1 não informado.").arg(parametros.size() + 1));
  if (!nEntrada) return nullptr;

  std::vector<QByteArray> textos(nEntrada);
  std::vector<quint64> assinatura(nEntrada);
  for (unsigned i = 0; i < nEntrada; ++i) {
    const QVariant& v = parametros[int(i)];
    const int tipoValor = v.typeId();
    quint64& a = assinatura[i];
    if (tipoValor == QMetaType::QString) textos[i] = v.toString().toUtf8();
    if (v.isNull() && tipoValor != QMetaType::QString) a = 0; // keep the engine's type, only the null flag matters
    else if (c.tiposEntrada[i] == SQL_BLOB) a = 0;          // filled with a blob id below
    else if (vaiComoDescrito(c.descEntrada[i], v, textos[i])) a = 0;
    else if (tipoValor == QMetaType::Bool && c.tiposEntrada[i] == SQL_BOOLEAN) a = assinaturaParametro(SQL_BOOLEAN, 0, 1);
    else if (ehInteiro(v) || tipoValor == QMetaType::Bool) a = assinaturaParametro(SQL_INT64, 0, 8);
    else if (tipoValor == QMetaType::Double || tipoValor == QMetaType::Float) a = assinaturaParametro(SQL_DOUBLE, 0, 8);
    else if (tipoValor == QMetaType::QDateTime || tipoValor == QMetaType::QDate) a = assinaturaParametro(SQL_TIMESTAMP, 0, 8);
    else if (tipoValor == QMetaType::QTime) a = assinaturaParametro(SQL_TYPE_TIME, 0, 4);
    else if (tipoValor == QMetaType::QByteArray) {
      textos[i] = v.toByteArray();
      a = assinaturaParametro(SQL_VARYING, CS_OCTETS, folgaTexto(textos[i].size()));
    } else {
      if (tipoValor != QMetaType::QString) textos[i] = v.toString().toUtf8();
      a = assinaturaParametro(SQL_VARYING, CS_UTF8, folgaTexto(textos[i].size()));
    }
  }

  const Formato* entrada = nullptr;
  for (auto it = c.entradas.rbegin(); it != c.entradas.rend() && !entrada; ++it)
    if (it->first == assinatura) entrada = &it->second;
  if (!entrada) {
    Ptr<IMetadataBuilder> b(st([&](ThrowStatusWrapper* s) { return c.metaEntrada->getBuilder(s); }));
    st([&](ThrowStatusWrapper* s) {
      for (unsigned i = 0; i < nEntrada; ++i) {
        const quint64 a = assinatura[i];
        if (!a) continue;
        const unsigned tipo = unsigned(a >> 40), charset = unsigned((a >> 32) & 0xFF), tamanho = unsigned(a & 0xFFFFFFFF);
        b->setType(s, i, tipo);
        if (tipo == SQL_VARYING) b->setCharSet(s, i, charset);
        b->setLength(s, i, tamanho);
        b->setScale(s, i, 0);
      }
    });
    if (c.entradas.size() >= kFormatosPorComando) c.entradas.erase(c.entradas.begin());
    c.entradas.emplace_back(assinatura, lerFormato(st, st([&](ThrowStatusWrapper* s) { return b->getMetadata(s); })));
    entrada = &c.entradas.back().second;
  }
  bufEntrada.assign(entrada->tamanho, 0);
  for (unsigned i = 0; i < nEntrada; ++i) {
    const QVariant& v = parametros[int(i)];
    const Formato::Campo& f = entrada->campos[i];
    unsigned char* p = bufEntrada.data() + f.desloc;
    short* nulo = reinterpret_cast<short*>(bufEntrada.data() + f.nulo);
    if (v.isNull() && v.typeId() != QMetaType::QString) { *nulo = -1; continue; }
    *nulo = 0;
    switch (f.tipo) {
    case SQL_BLOB: {
      const bool texto = f.subtipo == 1;
      const QByteArray dados = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
      ISC_QUAD id = escreverBlob(st, anexo, tr, dados, texto, f.charset);
      std::memcpy(p, &id, sizeof id);
      break;
    }
    case SQL_BOOLEAN: *reinterpret_cast<FB_BOOLEAN*>(p) = v.toBool() ? FB_TRUE : FB_FALSE; break;
    case SQL_INT64: { qint64 x = v.typeId() == QMetaType::Bool ? (v.toBool() ? 1 : 0) : v.toLongLong(); std::memcpy(p, &x, 8); break; }
    case SQL_LONG: { qint32 x = v.typeId() == QMetaType::Bool ? (v.toBool() ? 1 : 0) : qint32(v.toLongLong()); std::memcpy(p, &x, 4); break; }
    case SQL_SHORT: { qint16 x = v.typeId() == QMetaType::Bool ? (v.toBool() ? 1 : 0) : qint16(v.toLongLong()); std::memcpy(p, &x, 2); break; }
    case SQL_DOUBLE: { double x = v.toDouble(); std::memcpy(p, &x, 8); break; }
    case SQL_TIMESTAMP: {
      const QDateTime dh = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
      ISC_TIMESTAMP ts = codificarDataHora(dh); std::memcpy(p, &ts, sizeof ts); break;
    }
    case SQL_TYPE_TIME: {
      const QTime h = v.toTime();
      ISC_TIME x = util()->encodeTime(h.hour(), h.minute(), h.second(), h.msec() * 10); std::memcpy(p, &x, sizeof x); break;
    }
    case SQL_VARYING: {
      const QByteArray& d = textos[i];
      const unsigned short n = static_cast<unsigned short>(d.size());
      std::memcpy(p, &n, 2);
      std::memcpy(p + 2, d.constData(), n);
      break;
    }
    default:
      throw EBancoDados(QStringLiteral("Tipo de parâmetro não suportado."));
    }
  }
  return entrada;
}

// Value of one column of a fetched row, as the dataset layer holds it.
QVariant lerValor(const Formato::Campo& f, const unsigned char* buf, Status& st, IAttachment* anexo, ITransaction* tr,
                  std::optional<CacheDataHora>& datas)
{
  const unsigned char* p = buf + f.desloc;
  if (*reinterpret_cast<const short*>(buf + f.nulo)) return QVariant();
  const auto dataHora = [&datas](const ISC_TIMESTAMP& ts) {
    if (!datas) datas.emplace();
    return datas->obter(ts);
  };
  switch (f.tipo) {
  case SQL_TEXT:
    if (f.charset == CS_OCTETS) return QByteArray(reinterpret_cast<const char*>(p), int(f.tamanho));
    return decodificarTexto(reinterpret_cast<const char*>(p), f.tamanho, f.charset, f.tamanho, true);
  case SQL_VARYING: {
    unsigned short n; std::memcpy(&n, p, 2);
    if (f.charset == CS_OCTETS) return QByteArray(reinterpret_cast<const char*>(p + 2), n);
    return decodificarTexto(reinterpret_cast<const char*>(p + 2), n, f.charset, f.tamanho, false);
  }
  case SQL_SHORT: { short x; std::memcpy(&x, p, 2); return f.escala < 0 ? QVariant(x / f.fator) : QVariant(int(x)); }
  case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return f.escala < 0 ? QVariant(x / f.fator) : QVariant(int(x)); }
  case SQL_INT64: { qint64 x; std::memcpy(&x, p, 8); return f.escala < 0 ? QVariant(double(x) / f.fator) : QVariant(qlonglong(x)); }
  case SQL_FLOAT: { float x; std::memcpy(&x, p, 4); return double(x); }
  case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, p, 8); return x; }
  case SQL_TIMESTAMP: { ISC_TIMESTAMP ts; std::memcpy(&ts, p, sizeof ts); return dataHora(ts); }
  case SQL_TYPE_DATE: { ISC_DATE d; std::memcpy(&d, p, sizeof d); return dataHora(ISC_TIMESTAMP{d, 0}); }
  case SQL_TYPE_TIME: { ISC_TIME t; std::memcpy(&t, p, sizeof t); return decodificarHora(t); }
  case SQL_BLOB: {
    if (!tr) throw EBancoDados(QStringLiteral("O conteúdo longo da coluna não pode mais ser lido: a consulta terminou."));
    ISC_QUAD id; std::memcpy(&id, p, sizeof id);
    QByteArray d = lerBlob(st, anexo, tr, id);
    if (f.subtipo == 1) return f.charset == CS_OCTETS || f.charset == CS_NONE ? QString::fromLatin1(d) : QString::fromUtf8(d);
    return d;
  }
  case SQL_BOOLEAN: return bool(*p);
  default: return QVariant();
  }
}

bool ehSelect(const Comando& c) { return c.tipo == isc_info_sql_stmt_select || c.tipo == isc_info_sql_stmt_select_for_upd; }

} // namespace

Resultado Anexo::rodar(Comando& c, ITransaction* tr, const QList<QVariant>& parametros)
{
  Status st;
  Resultado res;
  std::vector<unsigned char> bufEntrada;
  const Formato* entrada = montarEntrada(st, m_anexo, c, tr, parametros, bufEntrada);

  // ---- output message.
  const Formato& saida = c.saida;
  const unsigned nSaida = unsigned(saida.campos.size());
  res.colunas = c.colunas;
  std::vector<unsigned char> bufSaida(std::max(1u, saida.tamanho), 0);
  std::optional<CacheDataHora> datas;

  auto lerLinha = [&]() {
    QList<QVariant> linha;
    linha.reserve(int(nSaida));
    for (const Formato::Campo& f : saida.campos) linha.append(lerValor(f, bufSaida.data(), st, m_anexo, tr, datas));
    return linha;
  };

  IMessageMetadata* metaEntrada = entrada ? entrada->meta.get() : nullptr;
  unsigned char* dadosEntrada = entrada ? bufEntrada.data() : nullptr;
  if (c.podeEscrever()) ++g_comandosEscrita;
  if (ehSelect(c)) {
    res.temCursor = true;
    IResultSet* cursor = st([&](ThrowStatusWrapper* s) {
      return c.cmd->openCursor(s, tr, metaEntrada, dadosEntrada, saida.meta.get(), 0);
    });
    try {
      while (st([&](ThrowStatusWrapper* s) { return cursor->fetchNext(s, bufSaida.data()); }) == IStatus::RESULT_OK)
        res.linhas.push_back(lerLinha());
    } catch (...) {
      fecharCursor(cursor, false); // the statement stays usable
      throw;
    }
    fecharCursor(cursor, true);
  } else {
    st([&](ThrowStatusWrapper* s) {
      c.cmd->execute(s, tr, metaEntrada, dadosEntrada, nSaida ? saida.meta.get() : nullptr, nSaida ? bufSaida.data() : nullptr);
    });
    if (nSaida) res.linhas.push_back(lerLinha());
    res.linhasAfetadas = qint64(st([&](ThrowStatusWrapper* s) { return c.cmd->getAffectedRecords(s); }));
  }
  return res;
}

// ---------------------------------------------------------------- forward-only reading

namespace {
const char* const kLeituraInterrompida =
  "A leitura dos registros foi interrompida: a transação ou a conexão da consulta terminou.";
}

// Rows fetched ahead by another thread, in blocks, waiting for the reader.
struct FilaAdiante {
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::vector<unsigned char>> blocos;
  size_t bytes = 0;          // waiting in blocos
  bool produzindo = true;    // lerAdiante() still running (or about to)
  bool fim = false;          // every row fetched, or the reading ended
  bool parar = false;        // the reader ended the reading
  bool desistiu = false;
  std::exception_ptr erro;
  // The reader's side: the block being walked.
  std::vector<unsigned char> atual;
  size_t posicao = 0;
};

// What an open reading holds. The statement is taken out of its
// attachment's cache while the rows are read (nothing else may free it) and
// given back at the end.
struct EstadoCursor {
  CacheComandos* cache = nullptr; // null once the reading ended
  IAttachment* anexo = nullptr;
  std::unique_ptr<Comando> comando;
  quint64 geracao = 0;
  ITransaction* tr = nullptr;
  ITransaction* propria = nullptr; // transaction of its own, ended with the reading
  IResultSet* rs = nullptr;
  std::vector<unsigned char> buf;
  std::vector<Formato::Campo> campos; // layout of the row in buf
  std::optional<CacheDataHora> datas;
  bool linhaUnica = false; // not a SELECT: its one row, if any, is the result
  bool linhaPendente = false;
  bool interrompido = false;
  bool temLinha = false;
  std::shared_ptr<FilaAdiante> adiante; // rows fetched by another thread

  // Ends the reading; the caller holds cache->uso.
  void encerrar(bool devolver) noexcept
  {
    if (!cache) return;
    if (rs) {
      StatusLocal st;
      rs->close(&st.w);
      if (st.falhou()) rs->release();
      rs = nullptr;
    }
    if (propria) {
      StatusLocal st;
      propria->commit(&st.w);
      if (st.falhou()) {
        StatusLocal st2;
        propria->rollback(&st2.w);
        if (st2.falhou()) propria->release();
      }
      propria = nullptr;
    }
    tr = nullptr;
    if (comando && devolver && (cache->geracao == geracao || comando->soCatalogo) && cache->limite > 0 &&
        !cache->indice.contains(comando->sql))
      cache->guardar(std::move(comando));
    comando.reset();
    auto& v = cache->cursores;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    cache = nullptr;
  }
};

Cursor::Cursor() : m(std::make_unique<EstadoCursor>()) {}

Cursor::~Cursor() { fechar(); }

void Cursor::fechar() noexcept
{
  if (m->adiante) {
    FilaAdiante& f = *m->adiante;
    std::unique_lock<std::mutex> l(f.m);
    f.parar = true;
    f.cv.notify_all();
    f.cv.wait(l, [&] { return !f.produzindo; });
  }
  if (!m->cache) return;
  std::lock_guard<std::mutex> l(m->cache->uso);
  m->encerrar(true);
}

const std::vector<Coluna>& Cursor::colunas() const { return m_colunas; }

void Cursor::prepararAdiante()
{
  if (m->linhaUnica || !m->rs || m->adiante) return;
  m->adiante = std::make_shared<FilaAdiante>();
}

void Cursor::lerAdiante(size_t limiteBytes, const std::atomic<bool>* desistir) noexcept
{
  const std::shared_ptr<FilaAdiante> fila = m->adiante;
  if (!fila) return;
  FilaAdiante& f = *fila;
  CacheComandos* const cache = m->cache;
  const size_t tamanho = m->buf.size();
  const size_t porBloco = std::max<size_t>(1, (256u * 1024u) / tamanho);
  const auto deveParar = [&] { return f.parar || (desistir && desistir->load()); };
  bool acabou = false;
  std::exception_ptr erro;
  while (!acabou) {
    {
      std::unique_lock<std::mutex> l(f.m);
      // Room for one more block, unless the reader has not taken even one.
      while (!deveParar() && f.bytes >= limiteBytes && !f.blocos.empty())
        f.cv.wait_for(l, std::chrono::milliseconds(50));
      if (deveParar()) break;
    }
    std::vector<unsigned char> bloco(porBloco * tamanho);
    size_t n = 0;
    try {
      std::lock_guard<std::mutex> l(cache->uso);
      if (!m->cache || !m->rs) throw EBancoDados(QString::fromUtf8(kLeituraInterrompida));
      Status st;
      for (; n < porBloco; ++n) {
        const int r = st([&](ThrowStatusWrapper* s) { return m->rs->fetchNext(s, bloco.data() + n * tamanho); });
        if (r != IStatus::RESULT_OK) {
          m->encerrar(true);
          acabou = true;
          break;
        }
      }
    } catch (...) {
      erro = std::current_exception();
      std::lock_guard<std::mutex> l(cache->uso);
      if (m->cache) m->encerrar(false);
      acabou = true;
    }
    bloco.resize(n * tamanho);
    std::lock_guard<std::mutex> l(f.m);
    if (n > 0) {
      f.bytes += bloco.size();
      f.blocos.push_back(std::move(bloco));
    }
    f.cv.notify_all();
  }
  std::lock_guard<std::mutex> l(f.m);
  f.erro = erro;
  f.desistiu = !acabou && !f.parar;
  f.fim = true;
  f.produzindo = false;
  f.cv.notify_all();
}

bool Cursor::proxima()
{
  if (m->adiante) {
    FilaAdiante& f = *m->adiante;
    const size_t tamanho = m->buf.size();
    if (f.posicao >= f.atual.size()) {
      std::unique_lock<std::mutex> l(f.m);
      f.cv.wait(l, [&] { return !f.blocos.empty() || f.fim; });
      if (f.blocos.empty()) {
        f.atual.clear();
        f.posicao = 0;
        if (f.erro) std::rethrow_exception(f.erro);
        if (f.desistiu) throw EBancoDados(QString::fromUtf8(kLeituraInterrompida));
        return false;
      }
      f.atual = std::move(f.blocos.front());
      f.blocos.pop_front();
      f.bytes -= f.atual.size();
      f.posicao = 0;
      f.cv.notify_all();
    }
    std::memcpy(m->buf.data(), f.atual.data() + f.posicao, tamanho);
    f.posicao += tamanho;
    m->temLinha = true;
    return true;
  }
  if (!m->cache) {
    if (m->interrompido) throw EBancoDados(QString::fromUtf8(kLeituraInterrompida));
    return false;
  }
  std::lock_guard<std::mutex> l(m->cache->uso);
  if (m->linhaUnica) {
    const bool r = m->linhaPendente;
    m->linhaPendente = false;
    if (!r) m->encerrar(true);
    m->temLinha = m->temLinha || r;
    return r;
  }
  Status st;
  int r = 0;
  try {
    r = st([&](ThrowStatusWrapper* s) { return m->rs->fetchNext(s, m->buf.data()); });
  } catch (...) {
    m->encerrar(false);
    throw;
  }
  if (r == IStatus::RESULT_OK) {
    m->temLinha = true;
    return true;
  }
  m->encerrar(true);
  return false;
}

bool Cursor::nulo(int i) const { return !m->temLinha || *reinterpret_cast<const short*>(m->buf.data() + m->campos.at(size_t(i)).nulo) != 0; }

QVariant Cursor::valor(int i) const
{
  if (!m->temLinha) return {};
  Status st;
  return lerValor(m->campos.at(size_t(i)), m->buf.data(), st, m->anexo, m->tr, m->datas);
}

bool Cursor::ehTexto(int i) const
{
  const Formato::Campo& f = m->campos.at(size_t(i));
  return (f.tipo == SQL_TEXT || f.tipo == SQL_VARYING) && f.charset != CS_OCTETS;
}

QString Cursor::texto(int i) const
{
  if (nulo(i)) return {};
  const Formato::Campo& f = m->campos.at(size_t(i));
  const unsigned char* p = m->buf.data() + f.desloc;
  if (f.tipo == SQL_TEXT) return decodificarTexto(reinterpret_cast<const char*>(p), f.tamanho, f.charset, f.tamanho, true);
  unsigned short n;
  std::memcpy(&n, p, 2);
  return decodificarTexto(reinterpret_cast<const char*>(p + 2), n, f.charset, f.tamanho, false);
}

bool Cursor::ehNumero(int i) const
{
  switch (m->campos.at(size_t(i)).tipo) {
  case SQL_SHORT: case SQL_LONG: case SQL_INT64: case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: return true;
  default: return false;
  }
}

bool Cursor::ehInteiro(int i) const
{
  const Formato::Campo& f = m->campos.at(size_t(i));
  return (f.tipo == SQL_SHORT || f.tipo == SQL_LONG || f.tipo == SQL_INT64) && f.escala >= 0;
}

double Cursor::real(int i) const
{
  if (nulo(i)) return 0.0;
  const Formato::Campo& f = m->campos.at(size_t(i));
  const unsigned char* p = m->buf.data() + f.desloc;
  switch (f.tipo) {
  case SQL_SHORT: { short x; std::memcpy(&x, p, 2); return f.escala < 0 ? x / f.fator : double(x); }
  case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return f.escala < 0 ? x / f.fator : double(x); }
  case SQL_INT64: { qint64 x; std::memcpy(&x, p, 8); return f.escala < 0 ? double(x) / f.fator : double(x); }
  case SQL_FLOAT: { float x; std::memcpy(&x, p, 4); return double(x); }
  case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, p, 8); return x; }
  default: return 0.0;
  }
}

qint64 Cursor::inteiro(int i) const
{
  if (nulo(i)) return 0;
  const Formato::Campo& f = m->campos.at(size_t(i));
  const unsigned char* p = m->buf.data() + f.desloc;
  switch (f.tipo) {
  case SQL_SHORT: { short x; std::memcpy(&x, p, 2); return x; }
  case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return x; }
  case SQL_INT64: { qint64 x; std::memcpy(&x, p, 8); return x; }
  default: return 0;
  }
}

bool Cursor::ehData(int i) const
{
  const unsigned t = m->campos.at(size_t(i)).tipo;
  return t == SQL_TIMESTAMP || t == SQL_TYPE_DATE;
}

QDate Cursor::data(int i) const
{
  if (nulo(i)) return {};
  const Formato::Campo& f = m->campos.at(size_t(i));
  ISC_DATE d;
  std::memcpy(&d, m->buf.data() + f.desloc, sizeof d); // the date comes first in a timestamp
  unsigned a, mes, dia;
  util()->decodeDate(d, &a, &mes, &dia);
  return QDate(int(a), int(mes), int(dia));
}

std::unique_ptr<Cursor> Anexo::abrirCursor(ITransaction* tr, const QString& sql, const QList<QVariant>& parametros)
{
  std::unique_lock<std::mutex> trava(m_cache->uso);
  m_cache->conferirGeracao();
  std::unique_ptr<Cursor> cursor(new Cursor);
  EstadoCursor& e = *cursor->m;
  e.anexo = m_anexo;
  // A reading outside a transaction runs in one of its own, which lasts as
  // long as the reading: read-only when the statement only reads (prepared
  // first in a read-only one when not known), so that a reading kept open
  // while its rows are asked for holds back nothing of the engine's clean-up.
  std::unique_ptr<Comando> c = m_cache->retirar(sql);
  const bool guardado = c != nullptr;
  if (!tr) tr = e.propria = iniciarTransacao(!c || !c->podeEscrever());
  e.tr = tr;
  try {
    if (!c) {
      c = preparar(tr, sql);
      if (e.propria && c->podeEscrever()) {
        StatusLocal rb;
        e.propria->rollback(&rb.w);
        if (rb.falhou()) e.propria->release();
        e.propria = nullptr;
        tr = e.propria = iniciarTransacao();
        e.tr = tr;
      }
    }
    if (c->tipo == isc_info_sql_stmt_ddl)
      throw EBancoDados(QStringLiteral("Um comando de definição de dados não pode ser lido como consulta."));
    if (!e.propria && c->podeEscrever()) ++m_comandosQuePodemEscrever;
    const auto abrir = [&](Comando& cmd) {
      Status st;
      std::vector<unsigned char> bufEntrada;
      const Formato* entrada = montarEntrada(st, m_anexo, cmd, tr, parametros, bufEntrada);
      IMessageMetadata* metaEntrada = entrada ? entrada->meta.get() : nullptr;
      unsigned char* dadosEntrada = entrada ? bufEntrada.data() : nullptr;
      e.buf.assign(std::max(1u, cmd.saida.tamanho), 0);
      const unsigned nSaida = unsigned(cmd.saida.campos.size());
      if (cmd.podeEscrever()) ++g_comandosEscrita;
      if (ehSelect(cmd)) {
        e.rs = st([&](ThrowStatusWrapper* s) { return cmd.cmd->openCursor(s, tr, metaEntrada, dadosEntrada, cmd.saida.meta.get(), 0); });
      } else {
        st([&](ThrowStatusWrapper* s) {
          cmd.cmd->execute(s, tr, metaEntrada, dadosEntrada, nSaida ? cmd.saida.meta.get() : nullptr, nSaida ? e.buf.data() : nullptr);
        });
        e.linhaUnica = true;
        e.linhaPendente = nSaida > 0;
      }
    };
    try {
      abrir(*c);
    } catch (const EBancoDados& ex) {
      if (!guardado || !comandoObsoleto(ex)) throw;
      c = preparar(tr, sql);
      abrir(*c);
    }
    e.comando = std::move(c);
  } catch (...) {
    if (e.propria) {
      StatusLocal st;
      e.propria->rollback(&st.w);
      if (st.falhou()) e.propria->release();
      e.propria = nullptr;
    }
    throw;
  }
  e.campos = e.comando->saida.campos;
  cursor->m_colunas = e.comando->colunas;
  e.geracao = m_cache->geracao;
  e.cache = m_cache.get();
  m_cache->cursores.push_back(&e);
  return cursor;
}

// A read-only transaction started only to prepare a statement, rolled back at the end.
struct GuardaTransacaoPropria {
  ITransaction*& t;
  ~GuardaTransacaoPropria() { if (t) { StatusLocal st; t->rollback(&st.w); if (st.falhou()) t->release(); } }
};

bool Anexo::ehConsultaSimples(ITransaction* tr, const QString& sql)
{
  std::unique_lock<std::mutex> trava(m_cache->uso);
  m_cache->conferirGeracao();
  // Only a select that reads: not EXECUTE BLOCK (whose type is select too),
  // not a selectable procedure, not WITH LOCK.
  if (const Comando* guardado = m_cache->buscar(sql)) return guardado->soLe;
  ITransaction* propria = nullptr;
  if (!tr) tr = propria = iniciarTransacao(true);
  const GuardaTransacaoPropria guarda{propria};
  std::unique_ptr<Comando> c = preparar(tr, sql);
  const bool select = c->soLe;
  if (select && m_cache->limite > 0) m_cache->guardar(std::move(c));
  return select;
}

QString Anexo::plano(ITransaction* tr, const QString& sql, bool detalhado)
{
  ITransaction* propria = nullptr;
  if (!tr) tr = propria = iniciarTransacao(true);
  const GuardaTransacaoPropria guarda{propria};
  std::unique_ptr<Comando> c = preparar(tr, sql);
  Status st;
  const char* texto = st([&](ThrowStatusWrapper* s) { return c->cmd->getPlan(s, detalhado); });
  return texto ? QString::fromUtf8(texto).trimmed() : QString();
}

// Readings inside a transaction that ends (or of an attachment that goes)
// can read no further.
void Anexo::interromperCursores(ITransaction* t) noexcept
{
  std::lock_guard<std::mutex> l(m_cache->uso);
  const std::vector<EstadoCursor*> abertos = m_cache->cursores;
  for (EstadoCursor* e : abertos) {
    if (t && (e->propria || e->tr != t)) continue;
    e->interrompido = true;
    e->encerrar(false);
  }
}

Resultado Anexo::executar(ITransaction* tr, const QString& sql, const QList<QVariant>& parametros)
{
  std::unique_lock<std::mutex> trava(m_cache->uso);
  m_cache->conferirGeracao();

  // Statements outside a transaction run in one of their own, committed at
  // once. A query already known gets a read-only one: its commit writes
  // nothing to the database file, where a read-write one's is a forced write.
  Comando* conhecido = tr ? nullptr : m_cache->buscar(sql);
  bool leitura = conhecido && conhecido->tipo == isc_info_sql_stmt_select && !conhecido->escreve;
  ITransaction* propria = nullptr;
  if (!tr) tr = propria = iniciarTransacao(leitura);
  const bool autonoma = propria != nullptr;
  struct Guarda {
    ITransaction*& t;
    ~Guarda() { if (t) { StatusLocal st; t->rollback(&st.w); if (st.falhou()) t->release(); } }
  } guarda{propria};

  // Kept statements are those worth running again; DDL never is.
  const auto guardavel = [](unsigned tipo) {
    return tipo != isc_info_sql_stmt_ddl && tipo != isc_info_sql_stmt_start_trans && tipo != isc_info_sql_stmt_commit &&
           tipo != isc_info_sql_stmt_rollback;
  };
  std::unique_ptr<Comando> avulso;
  const auto novo = [&]() -> Comando* {
    std::unique_ptr<Comando> c = preparar(tr, sql);
    if (m_cache->limite > 0 && guardavel(c->tipo)) return m_cache->guardar(std::move(c));
    avulso = std::move(c);
    return avulso.get();
  };
  Comando* c = m_cache->buscar(sql);
  const bool guardado = c != nullptr;
  if (!c) c = novo();

  const bool ddl = c->tipo == isc_info_sql_stmt_ddl;
  if (ddl) ++g_comandosDefinicao;
  // Counted before it runs, whatever the outcome; a row change that met no
  // row changed nothing and is taken back below.
  const bool podeEscrever = !autonoma && c->podeEscrever();
  if (podeEscrever) ++m_comandosQuePodemEscrever;
  const bool mudancaDeLinhas = c->tipo == isc_info_sql_stmt_insert || c->tipo == isc_info_sql_stmt_update ||
                               c->tipo == isc_info_sql_stmt_delete;
  // Kept statements hold the metadata a DDL statement may change or drop.
  if (ddl) invalidarComandos(m_cache.get());

  Resultado res;
  try {
    res = rodar(*c, tr, parametros);
  } catch (const EBancoDados& e) {
    if (leitura && e.codigoGds() == isc_read_only_trans) {
      // A query that writes: undone with its read-only transaction, run again
      // in one that may write, and so from now on.
      c->escreve = true;
      leitura = false;
      StatusLocal rb;
      propria->rollback(&rb.w);
      if (rb.falhou()) propria->release();
      tr = propria = iniciarTransacao();
      res = rodar(*c, tr, parametros);
    } else {
      if (!guardado || !comandoObsoleto(e)) throw;
      m_cache->descartar(sql);
      res = rodar(*novo(), tr, parametros);
    }
  }
  avulso.reset();
  if (podeEscrever && mudancaDeLinhas && res.linhasAfetadas == 0) --m_comandosQuePodemEscrever;

  if (autonoma) {
    Status st;
    st([&](ThrowStatusWrapper* s) { propria->commit(s); });
    propria = nullptr; // commit() released the interface
  }
  if (ddl) {
    if (autonoma) invalidarComandos(m_cache.get());
    else m_cache->ddlPendente = true;
  }
  m_cache->conferirGeracao(); // another attachment's DDL ran meanwhile
  return res;
}

} // namespace fb
