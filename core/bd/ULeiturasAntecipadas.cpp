#include "core/bd/ULeiturasAntecipadas.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

struct TLeituraAntecipada {
  enum TSituacao { NaFila, Abrindo, Aberta, Desistida };
  std::shared_ptr<TLeiturasAntecipadas::TEstado> estado;
  QString sql;
  QList<QVariant> valores;
  TSituacao situacao = NaFila;
  std::unique_ptr<fb::Cursor> cursor;
};

struct TLeiturasAntecipadas::TEstado {
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::shared_ptr<TLeituraAntecipada>> fila;
  bool encerrando = false;
  bool semAuxiliar = false;  // the second attachment could not be had
  bool lendo = false;        // the thread fetches the rows of a reading
  std::atomic<bool> desistir{false};
  size_t limiteBytes = kLimiteBytesPadrao;
  TConexaoBanco* modelo = nullptr;
  std::thread tarefa;
  bool iniciada = false;
};

namespace {

// The thread's work: one attachment, the queued readings in order.
void laLeituras(const std::shared_ptr<TLeiturasAntecipadas::TEstado>& e, const QString& caminho, const QString& usuario,
                const QString& senha)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnLeituraAntecipada"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(usuario);
  cn.setSenha(senha);
  cn.setSomenteLeitura(true);
  try {
    cn.conectar();
  } catch (...) {
    std::lock_guard<std::mutex> l(e->m);
    e->semAuxiliar = true;
    e->cv.notify_all();
    return;
  }
  for (;;) {
    std::shared_ptr<TLeituraAntecipada> a;
    {
      std::unique_lock<std::mutex> l(e->m);
      e->cv.wait(l, [&] { return e->encerrando || !e->fila.empty(); });
      if (e->encerrando) break;
      a = std::move(e->fila.front());
      e->fila.pop_front();
      if (a->situacao != TLeituraAntecipada::NaFila) continue;
      a->situacao = TLeituraAntecipada::Abrindo;
    }
    std::unique_ptr<fb::Cursor> c;
    try {
      c = cn.abrirCursor(a->sql, a->valores);
      c->prepararAdiante();
    } catch (...) {
      // The query's own connection opens it and meets the failure there.
      c.reset();
    }
    fb::Cursor* lendo = c.get();
    {
      std::lock_guard<std::mutex> l(e->m);
      a->cursor = std::move(c);
      a->situacao = lendo ? TLeituraAntecipada::Aberta : TLeituraAntecipada::Desistida;
      e->lendo = lendo != nullptr;
      e->cv.notify_all();
    }
    if (!lendo) continue;
    // The reader may already walk (or end) the reading: the cursor waits
    // for this to return before it goes.
    lendo->lerAdiante(e->limiteBytes, &e->desistir);
    std::lock_guard<std::mutex> l(e->m);
    e->lendo = false;
    e->cv.notify_all();
  }
}

} // namespace

TLeiturasAntecipadas::TLeiturasAntecipadas(TConexaoBanco* modelo, size_t limiteBytes) : m(std::make_shared<TEstado>())
{
  m->limiteBytes = limiteBytes;
  m->modelo = modelo;
  // Uncommitted work of the caller's transaction is seen only on its own
  // attachment.
  if (!modelo || modelo->emTransacao()) m->semAuxiliar = true;
}

TLeiturasAntecipadas::~TLeiturasAntecipadas()
{
  {
    std::lock_guard<std::mutex> l(m->m);
    m->encerrando = true;
    m->desistir = true;
    for (auto& a : m->fila)
      if (a->situacao == TLeituraAntecipada::NaFila) a->situacao = TLeituraAntecipada::Desistida;
    m->fila.clear();
    m->cv.notify_all();
  }
  if (m->tarefa.joinable()) m->tarefa.join();
}

bool TLeiturasAntecipadas::ativo() const
{
  std::lock_guard<std::mutex> l(m->m);
  return !m->semAuxiliar;
}

void TLeiturasAntecipadas::PAntecipa(TConsulta& consulta)
{
  consulta.setSomenteAvante(true);
  // Only the model's own queries, and none while it is inside a transaction.
  if (consulta.conexao() != m->modelo || m->modelo->emTransacao()) return;
  {
    std::lock_guard<std::mutex> l(m->m);
    if (m->semAuxiliar || m->encerrando) return;
  }
  auto a = std::make_shared<TLeituraAntecipada>();
  a->estado = m;
  a->sql = consulta.sqlPosicional();
  a->valores = consulta.valoresPosicionais();
  if (!m->iniciada) {
    m->iniciada = true;
    try {
      m->tarefa = std::thread(laLeituras, m, m->modelo->caminhoBanco(), m->modelo->usuario(), m->modelo->senha());
    } catch (const std::system_error&) {
      std::lock_guard<std::mutex> l(m->m);
      m->semAuxiliar = true;
      return;
    }
  }
  {
    std::lock_guard<std::mutex> l(m->m);
    if (m->semAuxiliar) return;
    m->fila.push_back(a);
    m->cv.notify_all();
  }
  consulta.setLeituraAntecipada(std::move(a));
}

std::unique_ptr<fb::Cursor> FCursorAntecipado(TLeituraAntecipada& a, const QString& sql, const QList<QVariant>& valores,
                                              bool emTransacao)
{
  TLeiturasAntecipadas::TEstado& e = *a.estado;
  std::unique_lock<std::mutex> l(e.m);
  // A query now inside a transaction, or changed since it was queued, is read
  // here whatever the thread does: it is not waited for.
  const bool servida = !emTransacao && sql == a.sql && valores == a.valores;
  // While the thread fetches another reading it may wait for that one's
  // reader: a query it has not started is then read here rather than
  // waited for. Otherwise the thread is about to start it.
  if (servida)
    e.cv.wait(l, [&] { return a.situacao != TLeituraAntecipada::NaFila || e.lendo || e.semAuxiliar || e.encerrando; });
  if (!servida || a.situacao == TLeituraAntecipada::NaFila || e.semAuxiliar || e.encerrando) {
    if (a.situacao == TLeituraAntecipada::NaFila) a.situacao = TLeituraAntecipada::Desistida;
    else if (a.situacao == TLeituraAntecipada::Abrindo) e.cv.wait(l, [&] { return a.situacao != TLeituraAntecipada::Abrindo; });
    // A reading opened for another text or other values is let go.
    if (a.cursor) {
      std::unique_ptr<fb::Cursor> c = std::move(a.cursor);
      l.unlock();
      c.reset();
    }
    return nullptr;
  }
  e.cv.wait(l, [&] { return a.situacao != TLeituraAntecipada::Abrindo; });
  return std::move(a.cursor);
}
