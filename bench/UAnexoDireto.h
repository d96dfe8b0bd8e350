/*
 * Runs SQL straight on the Firebird client interface and hands the rows back as decoded variants.
 * A call to linhas() goes through tabela(), which starts a transaction, prepares the text, packs
 * the parameters into one message buffer, walks the cursor and commits, so its cost includes all
 * of those steps. Text blobs take a further trip through blob() inside that same transaction. The
 * attachment made by the constructor and a single status object serve every call.
 */
#pragma once
// The bare side of the query benchmarks: one attachment to the benchmark's
// database (g_banco), each statement prepared on its text with "?" for the
// named parameters, filled in the types the engine describes, and its rows
// fetched and decoded to the end, as a program would have to.
#include "UApoioBench.h"
#include "core/bd/UConsulta.h"
#include <firebird/Interface.h>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <variant>
#include <vector>

namespace apoio_bench {

using namespace Firebird;

class TAnexoDireto {
public:
  TAnexoDireto() : m_s(fb_get_master_interface()->getStatus())
  {
    IXpbBuilder* dpb = fb_get_master_interface()->getUtilInterface()->getXpbBuilder(&m_s, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&m_s, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&m_s, isc_dpb_password, "masterkey");
    dpb->insertString(&m_s, isc_dpb_lc_ctype, "UTF8");
    // Dialect 1 here and in the prepare of tabela() must agree. In this dialect DATE carries a
    // time of day, so date columns are described as SQL_TIMESTAMP.
    dpb->insertInt(&m_s, isc_dpb_sql_dialect, 1);
    const QByteArray caminho = g_banco.toUtf8();
    m_a = fb_get_master_interface()->getDispatcher()->attachDatabase(&m_s, caminho.constData(), dpb->getBufferLength(&m_s),
                                                       dpb->getBuffer(&m_s));
    // The buffer passed to attachDatabase belongs to dpb, so it can be disposed of only after the
    // attach.
    dpb->dispose();
  }
  // A successful detach also releases the interface. Statements and transactions that a bench
  // opened through anexo() have to be finished before this runs.
  ~TAnexoDireto() { m_a->detach(&m_s); }

  // The attachment and its status, for statements a bench prepares itself.
  IAttachment* anexo() const { return m_a; }
  ThrowStatusWrapper* status() { return &m_s; }

  // A decoded value: null, text, floating, integer or timestamp.
  using TValor = std::variant<std::monostate, QString, double, int, ISC_TIMESTAMP>;

  // Rows of the statement with the named parameters' values.
  size_t linhas(const QString& sql, const QMap<QString, QVariant>& valores) { return tabela(sql, valores).size(); }

  // The rows themselves.
  std::vector<std::vector<TValor>> tabela(const QString& sql, const QMap<QString, QVariant>& valores)
  {
    QStringList nomes;
    // The filling loop takes nomes[i] as the name behind the i-th "?", so the list must keep the
    // order of the markers in the converted text.
    const QByteArray texto = FConverteParametros(sql, nomes).toUtf8();
    // Read only, read committed with record versions: a reader gets the last committed version of
    // a row instead of waiting for a writer.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_wait};
    ITransaction* t = m_a->startTransaction(&m_s, sizeof tpb, tpb);
    // The length 0 means that the text ends at its null byte. The prefetch flag brings the message
    // descriptions along with the prepare, so reading them below needs no further trips.
    IStatement* st = m_a->prepare(&m_s, t, 0, texto.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* in = st->getInputMetadata(&m_s);
    IMessageMetadata* out = st->getOutputMetadata(&m_s);
    // At least one byte, so that data() gives a real address even for a statement without
    // parameters.
    std::vector<unsigned char> bIn(std::max(1u, in->getMessageLength(&m_s)), 0);
    std::vector<unsigned char> bOut(std::max(1u, out->getMessageLength(&m_s)), 0);
    for (unsigned i = 0; i < unsigned(nomes.size()); ++i) {
      // Names are looked up in upper case, so the keys of valores must be upper case too. A name
      // that is not found gives an invalid QVariant, which becomes empty text or the number 0.
      const QVariant v = valores.value(nomes[int(i)].toUpper());
      unsigned char* p = bIn.data() + in->getOffset(&m_s, i);
      // A null flag of 0 means "has a value": a null QVariant is therefore sent as empty text or
      // zero, never as SQL NULL.
      std::memset(bIn.data() + in->getNullOffset(&m_s, i), 0, 2);
      const unsigned tam = in->getLength(&m_s, i);
      // The lowest bit of a type code only says that the field may be null: 449 is a nullable
      // SQL_VARYING (448). Clearing it lets one case serve both.
      switch (in->getType(&m_s, i) & ~1u) {
      case SQL_VARYING: {
        const QByteArray b = v.toString().toUtf8();
        // A varying field is a two-byte length followed by the bytes, clipped to the declared byte
        // length. "ABCDEFG" for a length of 5 gives n = 5 and the bytes "ABCDE".
        const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(b.size(), tam));
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, b.constData(), n);
        break;
      }
      case SQL_TEXT: {
        const QByteArray b = v.toString().toUtf8();
        // Fixed text has no length of its own, so the rest is filled with blanks: "AB" in a 4-byte
        // field becomes "AB" and two spaces.
        std::memset(p, ' ', tam);
        std::memcpy(p, b.constData(), std::min<size_t>(size_t(b.size()), tam));
        break;
      }
      case SQL_TIMESTAMP: {
        const QDate d = v.toDate();
        ISC_TIMESTAMP ts{};
        ts.timestamp_date =
          fb_get_master_interface()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
        // A date and time keeps its time of day (a period's end at 23:59:59).
        if (v.typeId() == QMetaType::QDateTime) {
          const QTime h = v.toDateTime().time();
          // Firebird counts time in ten-thousandths of a second, so 23:59:59 becomes 863990000.
          // The last argument is the fraction, and passing 0 drops the milliseconds.
          ts.timestamp_time = fb_get_master_interface()->getUtilInterface()->encodeTime(
            unsigned(h.hour()), unsigned(h.minute()), unsigned(h.second()), 0);
        }
        std::memcpy(p, &ts, sizeof ts);
        break;
      }
      case SQL_DOUBLE: { const double x = v.toDouble(); std::memcpy(p, &x, 8); break; }
      case SQL_LONG: { const int x = v.toInt(); std::memcpy(p, &x, 4); break; }
      default: break;
      }
    }
    IResultSet* rs = st->openCursor(&m_s, t, in, bIn.data(), out, 0);
    const unsigned n = out->getCount(&m_s);
    // The layout is the same for every row, so it is read once here and the fetch loop makes no
    // metadata calls.
    std::vector<unsigned> offs(n), nulos(n), tipos(n), tams(n);
    for (unsigned c = 0; c < n; ++c) {
      offs[c] = out->getOffset(&m_s, c);
      nulos[c] = out->getNullOffset(&m_s, c);
      tipos[c] = out->getType(&m_s, c) & ~1u;
      tams[c] = out->getLength(&m_s, c);
    }
    std::vector<std::vector<TValor>> r;
    // Each fetch overwrites bOut, so every value has to be copied out before the next one. Errors
    // do not end the loop quietly: the status wrapper throws them.
    while (rs->fetchNext(&m_s, bOut.data()) == IStatus::RESULT_OK) {
      std::vector<TValor> linha;
      linha.reserve(n);
      for (unsigned c = 0; c < n; ++c) {
        const unsigned char* p = bOut.data() + offs[c];
        // A nonzero flag marks a null and the field's bytes then mean nothing, so an empty variant
        // is stored without decoding them.
        if (*reinterpret_cast<const short*>(bOut.data() + nulos[c])) {
          linha.emplace_back();
          continue;
        }
        switch (tipos[c]) {
        case SQL_VARYING: {
          unsigned short len;
          std::memcpy(&len, p, 2);
          linha.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(p + 2), len));
          break;
        }
        case SQL_TEXT: linha.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(p), int(tams[c]))); break;
        case SQL_DOUBLE: { double d; std::memcpy(&d, p, 8); linha.emplace_back(d); break; }
        case SQL_LONG: { int x; std::memcpy(&x, p, 4); linha.emplace_back(x); break; }
        // Widened to int, so that small and regular integers come out as the same alternative of
        // TValor.
        case SQL_SHORT: { short x; std::memcpy(&x, p, 2); linha.emplace_back(int(x)); break; }
        case SQL_TIMESTAMP: { ISC_TIMESTAMP ts; std::memcpy(&ts, p, sizeof ts); linha.emplace_back(ts); break; }
        case SQL_BLOB: {
          // A text blob read whole, segment by segment, as the program reads it.
          ISC_QUAD id;
          std::memcpy(&id, p, sizeof id);
          // The row holds only the blob's id. The content has to be read while t is still open, at
          // the cost of an extra open and close per value.
          linha.emplace_back(QString::fromUtf8(blob(t, id)));
          break;
        }
        default: linha.emplace_back(); break;
        }
      }
      r.push_back(std::move(linha));
    }
    // The cursor goes first, then the statement, and the transaction last. A successful close,
    // free or commit also releases its interface, so no release() follows them.
    rs->close(&m_s);
    in->release();
    out->release();
    st->free(&m_s);
    t->commit(&m_s);
    return r;
  }

private:
  QByteArray blob(ITransaction* t, ISC_QUAD& id)
  {
    QByteArray d;
    IBlob* b = m_a->openBlob(&m_s, t, &id, 0, nullptr);
    char parte[16384];
    for (;;) {
      unsigned lidos = 0;
      const int r = b->getSegment(&m_s, sizeof parte, parte, &lidos);
      // RESULT_SEGMENT means that the segment did not fit in parte and the next call continues it.
      // One segment of 40000 bytes arrives as 16384, 16384 and 7232, the last with RESULT_OK. The
      // end of the blob gives another code and leaves the loop.
      if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) break;
      d.append(parte, qsizetype(lidos));
    }
    b->close(&m_s);
    return d;
  }

  // Shared by every call on this attachment, including those a bench makes through status(). It
  // turns a failed call into an exception, which is why results are not checked one by one.
  ThrowStatusWrapper m_s;
  IAttachment* m_a = nullptr;
};

} // namespace apoio_bench
