#pragma once
// Readings started ahead. A report that reads several sources one after the
// other queues the later ones here: a thread of its own opens them, in the
// order queued, on an attachment of its own to the same database (same
// credentials, read-only) and fetches their rows while the caller still
// works on the earlier sources; each query, opened later by the caller as a
// forward-only reading, then walks the rows already fetched.
//
// Nothing changes for the caller but the time taken: a query keeps its text
// and parameters, and Open() reads it on its own connection whenever the
// reading ahead cannot serve it (the connection inside a transaction, whose
// uncommitted work another attachment would not see; the text or a value
// changed since it was queued; the thread not yet at it when it is opened;
// no second attachment to be had; its opening failed there: the failure is
// then met on the query's own connection). Outside a transaction every
// statement of a connection reads what was committed when it ran, so a
// source read on the second attachment sees what it would have seen on the
// first.
//
// The queries must be opened (or let go) before this object ends; a reading
// still running then is interrupted.
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TConsulta;

class TLeiturasAntecipadas {
public:
  // Rows fetched ahead of the caller, per query, at most about this much.
  static constexpr size_t kLimiteBytesPadrao = 32u * 1024u * 1024u;

  explicit TLeiturasAntecipadas(TConexaoBanco* modelo, size_t limiteBytes = kLimiteBytesPadrao);
  ~TLeiturasAntecipadas();
  TLeiturasAntecipadas(const TLeiturasAntecipadas&) = delete;
  TLeiturasAntecipadas& operator=(const TLeiturasAntecipadas&) = delete;

  // Queues the query as its text and parameters stand now and makes it
  // forward-only. A query already open is closed.
  void PAntecipa(TConsulta& consulta);

  // Whether queued readings go ahead on the other thread (false inside a
  // transaction or once the second attachment failed).
  bool ativo() const;

  struct TEstado;

private:
  std::shared_ptr<TEstado> m;
};

// One queued reading, as the query holds it (see TConsulta::Open()).
struct TLeituraAntecipada;
namespace fb { class Cursor; }
// The cursor read ahead for the query, or null when the query must open its
// reading itself (always when its connection is now inside a transaction);
// throws nothing.
std::unique_ptr<fb::Cursor> FCursorAntecipado(TLeituraAntecipada& leitura, const QString& sql,
                                              const QList<QVariant>& valores, bool emTransacao);
