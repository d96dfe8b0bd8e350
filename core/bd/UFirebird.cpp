#include "core/bd/UFirebird.h"
#include "core/base/UExcecao.h"

#include <firebird/Interface.h>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstring>
#include <memory>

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
  });
  return dpb;
}

} // namespace

QString versaoCliente()
{
  const unsigned v = util()->getClientVersion();
  return QStringLiteral("%1.%2").arg(v >> 8).arg(v & 0xFF);
}

Anexo::Anexo(const OpcoesAnexo& o) : m_dialeto(o.dialeto)
{
  Status st;
  Ptr<IXpbBuilder> dpb(blocoAnexo(st, o));
  Ptr<IProvider> provedor(mestre()->getDispatcher());
  const QByteArray banco = o.banco.toUtf8();
  m_anexo = st([&](ThrowStatusWrapper* s) {
    return provedor->attachDatabase(s, banco.constData(), dpb->getBufferLength(s), dpb->getBuffer(s));
  });
}

Anexo::~Anexo()
{
  if (!m_anexo) return;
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

ITransaction* Anexo::iniciarTransacao(bool somenteLeitura)
{
  Status st;
  const unsigned char tpb[] = {isc_tpb_version3,
                               static_cast<unsigned char>(somenteLeitura ? isc_tpb_read : isc_tpb_write),
                               isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
  return st([&](ThrowStatusWrapper* s) { return m_anexo->startTransaction(s, sizeof tpb, tpb); });
}

void Anexo::confirmar(ITransaction*& t)
{
  if (!t) return;
  Status st;
  st([&](ThrowStatusWrapper* s) { t->commit(s); });
  t = nullptr; // commit() released the interface
}

void Anexo::cancelar(ITransaction*& t)
{
  if (!t) return;
  Status st;
  st([&](ThrowStatusWrapper* s) { t->rollback(s); });
  t = nullptr;
}

QString Anexo::versaoServidor()
{
  Status st;
  Resultado r = executar(nullptr, QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"), {});
  return r.linhas.empty() ? QString() : r.linhas.front().value(0).toString();
}

Resultado Anexo::executar(ITransaction* tr, const QString& sql, const QList<QVariant>& parametros)
{
  Status st;
  Resultado res;
  const QByteArray texto = sql.toUtf8();

  // Statements outside a transaction run in one of their own, committed at once.
  ITransaction* propria = nullptr;
  if (!tr) tr = propria = iniciarTransacao();
  struct Guarda {
    Anexo* a; ITransaction*& t;
    ~Guarda() { if (t) { try { a->cancelar(t); } catch (...) {} } }
  } guarda{this, propria};

  Ptr<IStatement> cmd(st([&](ThrowStatusWrapper* s) {
    return m_anexo->prepare(s, tr, unsigned(texto.size()), texto.constData(), unsigned(m_dialeto),
                            IStatement::PREPARE_PREFETCH_METADATA);
  }));
  const unsigned tipo = st([&](ThrowStatusWrapper* s) { return cmd->getType(s); });

  // ---- input message: our own types, the engine converts to the columns'.
  Ptr<IMessageMetadata> metaEntrada(st([&](ThrowStatusWrapper* s) { return cmd->getInputMetadata(s); }));
  const unsigned nEntrada = st([&](ThrowStatusWrapper* s) { return metaEntrada->getCount(s); });
  if (unsigned(parametros.size()) < nEntrada)
    throw EBancoDados(QStringLiteral("Parâmetro %1 não informado.").arg(parametros.size() + 1));

  std::vector<QByteArray> textos(nEntrada);
  Ptr<IMessageMetadata> entrada;
  std::unique_ptr<unsigned char[]> bufEntrada;
  if (nEntrada) {
    Ptr<IMetadataBuilder> b(st([&](ThrowStatusWrapper* s) { return metaEntrada->getBuilder(s); }));
    for (unsigned i = 0; i < nEntrada; ++i) {
      const QVariant& v = parametros[int(i)];
      const unsigned original = st([&](ThrowStatusWrapper* s) { return metaEntrada->getType(s, i); }) & ~1u;
      st([&](ThrowStatusWrapper* s) {
        if (v.isNull() && v.typeId() != QMetaType::QString) {
          return; // keep the engine's type, only the null flag matters
        }
        if (original == SQL_BLOB) {
          return; // filled with a blob id below
        }
        if (v.typeId() == QMetaType::Bool && original == SQL_BOOLEAN) {
          b->setType(s, i, SQL_BOOLEAN); b->setLength(s, i, 1); b->setScale(s, i, 0);
        } else if (ehInteiro(v) || v.typeId() == QMetaType::Bool) {
          b->setType(s, i, SQL_INT64); b->setLength(s, i, 8); b->setScale(s, i, 0);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
          b->setType(s, i, SQL_DOUBLE); b->setLength(s, i, 8); b->setScale(s, i, 0);
        } else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
          b->setType(s, i, SQL_TIMESTAMP); b->setLength(s, i, 8); b->setScale(s, i, 0);
        } else if (v.typeId() == QMetaType::QTime) {
          b->setType(s, i, SQL_TYPE_TIME); b->setLength(s, i, 4); b->setScale(s, i, 0);
        } else if (v.typeId() == QMetaType::QByteArray) {
          textos[i] = v.toByteArray();
          b->setType(s, i, SQL_VARYING); b->setCharSet(s, i, CS_OCTETS);
          b->setLength(s, i, unsigned(std::max<qsizetype>(1, textos[i].size()))); b->setScale(s, i, 0);
        } else {
          textos[i] = v.toString().toUtf8();
          b->setType(s, i, SQL_VARYING); b->setCharSet(s, i, CS_UTF8);
          b->setLength(s, i, unsigned(std::max<qsizetype>(1, textos[i].size()))); b->setScale(s, i, 0);
        }
      });
    }
    entrada.reset(st([&](ThrowStatusWrapper* s) { return b->getMetadata(s); }));
    const unsigned tam = st([&](ThrowStatusWrapper* s) { return entrada->getMessageLength(s); });
    bufEntrada.reset(new unsigned char[tam]());
    for (unsigned i = 0; i < nEntrada; ++i) {
      const QVariant& v = parametros[int(i)];
      st([&](ThrowStatusWrapper* s) {
        unsigned char* p = bufEntrada.get() + entrada->getOffset(s, i);
        short* nulo = reinterpret_cast<short*>(bufEntrada.get() + entrada->getNullOffset(s, i));
        const unsigned t = entrada->getType(s, i) & ~1u;
        if (v.isNull() && v.typeId() != QMetaType::QString) { *nulo = -1; return; }
        *nulo = 0;
        switch (t) {
        case SQL_BLOB: {
          const bool texto = entrada->getSubType(s, i) == 1;
          const QByteArray dados = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
          ISC_QUAD id = escreverBlob(st, m_anexo, tr, dados, texto, entrada->getCharSet(s, i));
          std::memcpy(p, &id, sizeof id);
          break;
        }
        case SQL_BOOLEAN: *reinterpret_cast<FB_BOOLEAN*>(p) = v.toBool() ? FB_TRUE : FB_FALSE; break;
        case SQL_INT64: { qint64 x = v.typeId() == QMetaType::Bool ? (v.toBool() ? 1 : 0) : v.toLongLong(); std::memcpy(p, &x, 8); break; }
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
      });
    }
  }

  // ---- output message.
  Ptr<IMessageMetadata> saida(st([&](ThrowStatusWrapper* s) { return cmd->getOutputMetadata(s); }));
  const unsigned nSaida = st([&](ThrowStatusWrapper* s) { return saida->getCount(s); });
  std::vector<unsigned> tipos(nSaida), tamanhos(nSaida), charsets(nSaida), deslocs(nSaida), nulos(nSaida);
  std::vector<int> escalas(nSaida), subtipos(nSaida);
  st([&](ThrowStatusWrapper* s) {
    for (unsigned i = 0; i < nSaida; ++i) {
      Coluna c;
      c.nome = QString::fromUtf8(saida->getAlias(s, i));
      c.tabela = QString::fromUtf8(saida->getRelation(s, i));
      c.campo = QString::fromUtf8(saida->getField(s, i));
      tipos[i] = saida->getType(s, i) & ~1u;
      tamanhos[i] = saida->getLength(s, i);
      charsets[i] = saida->getCharSet(s, i);
      escalas[i] = saida->getScale(s, i);
      subtipos[i] = saida->getSubType(s, i);
      deslocs[i] = saida->getOffset(s, i);
      nulos[i] = saida->getNullOffset(s, i);
      c.escala = escalas[i];
      switch (tipos[i]) {
      case SQL_TEXT: case SQL_VARYING:
        if (charsets[i] == CS_OCTETS) { c.tipo = TipoColuna::Binario; c.tamanho = int(tamanhos[i]); }
        else {
          c.tipo = TipoColuna::Texto;
          c.tamanho = int(tamanhos[i] / (charsets[i] == CS_UTF8 ? 4 : charsets[i] == CS_FSS ? 3 : 1));
        }
        break;
      case SQL_SHORT: case SQL_LONG:
        c.tipo = escalas[i] < 0 ? TipoColuna::Real : TipoColuna::Inteiro; c.tamanho = int(tamanhos[i]); break;
      case SQL_INT64:
        c.tipo = escalas[i] < 0 ? TipoColuna::Real : TipoColuna::Inteiro64; c.tamanho = 8; break;
      case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: c.tipo = TipoColuna::Real; c.tamanho = 8; break;
      case SQL_TIMESTAMP: case SQL_TYPE_DATE: c.tipo = TipoColuna::DataHora; c.tamanho = 8; break;
      case SQL_TYPE_TIME: c.tipo = TipoColuna::Hora; c.tamanho = 4; break;
      case SQL_BLOB: c.tipo = subtipos[i] == 1 ? TipoColuna::TextoLongo : TipoColuna::Binario; break;
      case SQL_BOOLEAN: c.tipo = TipoColuna::Logico; c.tamanho = 1; break;
      default: c.tipo = TipoColuna::Nulo; break;
      }
      res.colunas.push_back(c);
    }
  });
  const unsigned tamSaida = nSaida ? st([&](ThrowStatusWrapper* s) { return saida->getMessageLength(s); }) : 0;
  std::unique_ptr<unsigned char[]> bufSaida(new unsigned char[std::max(1u, tamSaida)]());

  auto lerLinha = [&]() {
    QList<QVariant> linha;
    linha.reserve(int(nSaida));
    for (unsigned i = 0; i < nSaida; ++i) {
      const unsigned char* p = bufSaida.get() + deslocs[i];
      if (*reinterpret_cast<const short*>(bufSaida.get() + nulos[i])) { linha.append(QVariant()); continue; }
      const double fator = escalas[i] < 0 ? std::pow(10.0, -escalas[i]) : 1.0;
      switch (tipos[i]) {
      case SQL_TEXT:
        if (charsets[i] == CS_OCTETS) linha.append(QByteArray(reinterpret_cast<const char*>(p), int(tamanhos[i])));
        else linha.append(decodificarTexto(reinterpret_cast<const char*>(p), tamanhos[i], charsets[i], tamanhos[i], true));
        break;
      case SQL_VARYING: {
        unsigned short n; std::memcpy(&n, p, 2);
        if (charsets[i] == CS_OCTETS) linha.append(QByteArray(reinterpret_cast<const char*>(p + 2), n));
        else linha.append(decodificarTexto(reinterpret_cast<const char*>(p + 2), n, charsets[i], tamanhos[i], false));
        break;
      }
      case SQL_SHORT: { short x; std::memcpy(&x, p, 2); linha.append(escalas[i] < 0 ? QVariant(x / fator) : QVariant(int(x))); break; }
      case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); linha.append(escalas[i] < 0 ? QVariant(x / fator) : QVariant(int(x))); break; }
      case SQL_INT64: { qint64 x; std::memcpy(&x, p, 8); linha.append(escalas[i] < 0 ? QVariant(double(x) / fator) : QVariant(qlonglong(x))); break; }
      case SQL_FLOAT: { float x; std::memcpy(&x, p, 4); linha.append(double(x)); break; }
      case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, p, 8); linha.append(x); break; }
      case SQL_TIMESTAMP: { ISC_TIMESTAMP ts; std::memcpy(&ts, p, sizeof ts); linha.append(decodificarDataHora(ts)); break; }
      case SQL_TYPE_DATE: { ISC_DATE d; std::memcpy(&d, p, sizeof d); linha.append(decodificarDataHora(ISC_TIMESTAMP{d, 0})); break; }
      case SQL_TYPE_TIME: { ISC_TIME t; std::memcpy(&t, p, sizeof t); linha.append(decodificarHora(t)); break; }
      case SQL_BLOB: {
        ISC_QUAD id; std::memcpy(&id, p, sizeof id);
        QByteArray d = lerBlob(st, m_anexo, tr, id);
        if (subtipos[i] == 1) linha.append(charsets[i] == CS_OCTETS || charsets[i] == CS_NONE ? QString::fromLatin1(d) : QString::fromUtf8(d));
        else linha.append(d);
        break;
      }
      case SQL_BOOLEAN: linha.append(bool(*p)); break;
      default: linha.append(QVariant()); break;
      }
    }
    return linha;
  };

  if (tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd) {
    res.temCursor = true;
    Ptr<IResultSet> cursor(st([&](ThrowStatusWrapper* s) {
      return cmd->openCursor(s, tr, entrada.get(), bufEntrada.get(), saida.get(), 0);
    }));
    while (st([&](ThrowStatusWrapper* s) { return cursor->fetchNext(s, bufSaida.get()); }) == IStatus::RESULT_OK)
      res.linhas.push_back(lerLinha());
    st([&](ThrowStatusWrapper* s) { cursor->close(s); });
    cursor.release();
  } else {
    st([&](ThrowStatusWrapper* s) {
      cmd->execute(s, tr, entrada.get(), bufEntrada.get(), nSaida ? saida.get() : nullptr, nSaida ? bufSaida.get() : nullptr);
    });
    if (nSaida) res.linhas.push_back(lerLinha());
    res.linhasAfetadas = qint64(st([&](ThrowStatusWrapper* s) { return cmd->getAffectedRecords(s); }));
  }
  st([&](ThrowStatusWrapper* s) { cmd->free(s); });
  cmd.release();

  if (propria) confirmar(propria);
  return res;
}

} // namespace fb
