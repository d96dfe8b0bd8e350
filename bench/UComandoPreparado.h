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
  TComandoPreparado(const TComandoPreparado&) = delete;
  TComandoPreparado& operator=(const TComandoPreparado&) = delete;

  void texto(unsigned i, const QByteArray& v)
  {
    unsigned char* p = campo(i);
    const unsigned tam = m_in->getLength(m_s, i);
    if ((m_in->getType(m_s, i) & ~1u) == SQL_VARYING) {
      const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(v.size(), tam));
      std::memcpy(p, &n, 2);
      std::memcpy(p + 2, v.constData(), n);
    } else {
      std::memset(p, ' ', tam);
      std::memcpy(p, v.constData(), std::min<size_t>(size_t(v.size()), tam));
    }
  }
  void real(unsigned i, double v) { std::memcpy(campo(i), &v, sizeof v); }
  void inteiro(unsigned i, int v) { std::memcpy(campo(i), &v, sizeof v); }
  void data(unsigned i, const QDate& d)
  {
    ISC_TIMESTAMP ts{};
    ts.timestamp_date = Firebird::fb_get_master_interface()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()),
                                                                                  unsigned(d.day()));
    std::memcpy(campo(i), &ts, sizeof ts);
  }
  void executa(Firebird::ITransaction* t) { m_st->execute(m_s, t, m_in, m_buf.data(), nullptr, nullptr); }

private:
  unsigned char* campo(unsigned i)
  {
    std::memset(m_buf.data() + m_in->getNullOffset(m_s, i), 0, 2);
    return m_buf.data() + m_in->getOffset(m_s, i);
  }
  Firebird::ThrowStatusWrapper* m_s;
  Firebird::IStatement* m_st;
  Firebird::IMessageMetadata* m_in;
  std::vector<unsigned char> m_buf;
};

} // namespace apoio_bench
