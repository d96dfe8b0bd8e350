/*
 * Keeps one prepared Firebird statement together with its input message, so that it can run many
 * times with changing values. The setters write into the message by position, counted from zero,
 * and executa() or executaLendo() sends it as it stands. Values stay there after a run, so only
 * the fields that change need setting again. The caller starts and ends the transactions.
 */
#pragma once
// A statement of the data-set generators prepared once on a bare attachment;
// its input message filled by position in the column's own type.
#include <firebird/Interface.h>
#include <QByteArray>
#include <QDate>
#include <algorithm>
#include <cstring>
#include <vector>

namespace apoio_bench {

class TComandoPreparado {
public:
  // The transaction t is used only to prepare and is not kept; each run names its own. The status
  // and the attachment are borrowed and must outlive this object.
  TComandoPreparado(Firebird::ThrowStatusWrapper* s, Firebird::IAttachment* a, Firebird::ITransaction* t, const char* sql)
    : m_s(s)
  {
    m_st = a->prepare(s, t, 0, sql, 1, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    m_in = m_st->getInputMetadata(s);
    m_buf.assign(std::max(1u, m_in->getMessageLength(s)), 0);
  }
  ~TComandoPreparado()
  {
    m_in->release();
    m_st->free(m_s);
  }
  // The destructor releases the statement and its metadata, so a copy would release them twice.
  TComandoPreparado(const TComandoPreparado&) = delete;
  TComandoPreparado& operator=(const TComandoPreparado&) = delete;

  void texto(unsigned i, const QByteArray& v)
  {
    unsigned char* p = campo(i);
    const unsigned tam = m_in->getLength(m_s, i);
    // Any type other than varying is laid out as blank-padded fixed text, so call this only for
    // text fields. Both forms clip the value to the field's length in bytes.
    if ((m_in->getType(m_s, i) & ~1u) == SQL_VARYING) {
      const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(v.size(), tam));
      std::memcpy(p, &n, 2);
      std::memcpy(p + 2, v.constData(), n);
    } else {
      std::memset(p, ' ', tam);
      std::memcpy(p, v.constData(), std::min<size_t>(size_t(v.size()), tam));
    }
  }
  // The numeric setters copy the raw bytes without looking at the field's type. The caller must
  // pick the one whose size and type match what tipo() reports.
  void real(unsigned i, double v) { std::memcpy(campo(i), &v, sizeof v); }
  void inteiro(unsigned i, int v) { std::memcpy(campo(i), &v, sizeof v); }
  void data(unsigned i, const QDate& d)
  {
    // The time part stays zero, so the value is midnight of that day.
    ISC_TIMESTAMP ts{};
    ts.timestamp_date = Firebird::fb_get_master_interface()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()),
                                                                                  unsigned(d.day()));
    std::memcpy(campo(i), &ts, sizeof ts);
  }
  void executa(Firebird::ITransaction* t) { m_st->execute(m_s, t, m_in, m_buf.data(), nullptr, nullptr); }

  // For a statement replayed as recorded: its parameters, their types, a
  // null, and a run that fetches the rows of a query to the end.
  unsigned parametros() const { return m_in->getCount(m_s); }
  unsigned tipo(unsigned i) const { return m_in->getType(m_s, i) & ~1u; }
  void inteiro64(unsigned i, qint64 v) { std::memcpy(campo(i), &v, sizeof v); }
  void curto(unsigned i, short v) { std::memcpy(campo(i), &v, sizeof v); }
  void nulo(unsigned i)
  {
    // Only the flag changes; the old value bytes remain and are ignored. The field is sent as null
    // on each run until a setter writes to it again.
    const short n = -1;
    std::memcpy(m_buf.data() + m_in->getNullOffset(m_s, i), &n, sizeof n);
  }
  void executaLendo(Firebird::ITransaction* t)
  {
    Firebird::IMessageMetadata* out = m_st->getOutputMetadata(m_s);
    std::vector<unsigned char> saida(std::max(1u, out->getMessageLength(m_s)), 0);
    // Only a query has a cursor to walk. Other statements run once, and whatever single row they
    // return lands in saida and is dropped.
    if (m_st->getType(m_s) == isc_info_sql_stmt_select) {
      Firebird::IResultSet* rs = m_st->openCursor(m_s, t, m_in, m_buf.data(), out, 0);
      while (rs->fetchNext(m_s, saida.data()) == Firebird::IStatus::RESULT_OK) {
      }
      rs->close(m_s);
    } else {
      m_st->execute(m_s, t, m_in, m_buf.data(), out, saida.data());
    }
    out->release();
  }

private:
  unsigned char* campo(unsigned i)
  {
    // Asking for a field's address also clears its null flag, which is how a setter undoes an
    // earlier nulo(). Call it only when a value is about to be written.
    std::memset(m_buf.data() + m_in->getNullOffset(m_s, i), 0, 2);
    return m_buf.data() + m_in->getOffset(m_s, i);
  }
  Firebird::ThrowStatusWrapper* m_s;
  Firebird::IStatement* m_st;
  Firebird::IMessageMetadata* m_in;
  std::vector<unsigned char> m_buf;
};

} // namespace apoio_bench
