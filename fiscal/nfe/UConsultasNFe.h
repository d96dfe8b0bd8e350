#pragma once
// Small query helpers of the NF-e generator: one statement, its values bound,
// one answer.
#include "core/bd/UConsulta.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace nfe {

using TValores = QList<QPair<QString, QVariant>>;

inline void vincular(TConsulta& q, const TValores& valores)
{
  for (const auto& [nome, valor] : valores) {
    TParametro& p = q.ParamByName(nome);
    if (valor.typeId() == QMetaType::QString) p.setAsString(valor.toString());
    else if (valor.typeId() == QMetaType::Int) p.setAsInteger(valor.toInt());
    else if (valor.typeId() == QMetaType::QDateTime) p.setAsDateTime(valor.toDateTime());
    else p.setValue(valor);
  }
}

inline void abrir(TConsulta& q, const QString& sql, const TValores& valores)
{
  q.setSQL(sql);
  vincular(q, valores);
  q.Open();
}

// What a one-row look-up answered: whether there was a row, and its first
// column as text and as value.
struct TRespostaConsulta {
  bool vazia = true;
  QString texto;
  QVariant valor;
  // Every column of the first row, as AsString and as Value give them.
  QStringList textos;
  QList<QVariant> valores;
};

// The look-ups one document already made. The generator writes nothing while
// it builds a document, so a parameter, a key or an operation flag read once
// stands for the whole document; while a TMemoDocumento is active on the
// thread, texto, existe and valor answer a repeated statement with the same
// values from it instead of running it again.
class TMemoDocumento {
public:
  TMemoDocumento() : m_anterior(s_ativo) { if (!s_ativo) s_ativo = &m_respostas; }
  ~TMemoDocumento() { if (s_ativo == &m_respostas) s_ativo = m_anterior; }
  TMemoDocumento(const TMemoDocumento&) = delete;
  TMemoDocumento& operator=(const TMemoDocumento&) = delete;

  static QHash<QString, TRespostaConsulta>* ativo() { return s_ativo; }

private:
  QHash<QString, TRespostaConsulta> m_respostas;
  QHash<QString, TRespostaConsulta>* m_anterior;
  static inline thread_local QHash<QString, TRespostaConsulta>* s_ativo = nullptr;
};

inline QString chaveMemo(const QString& sql, const TValores& valores)
{
  QString chave = sql;
  for (const auto& [nome, valor] : valores) {
    chave += u'\x1f';
    chave += nome;
    chave += u'=';
    chave += QString::number(valor.typeId());
    chave += u':';
    chave += valor.toString();
  }
  return chave;
}

inline TRespostaConsulta responder(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  const auto consultar = [&] {
    TConsulta q(conexao);
    abrir(q, sql, valores);
    TRespostaConsulta r;
    r.vazia = q.IsEmpty();
    if (!r.vazia) {
      for (int i = 0; i < q.FieldCount(); ++i) {
        r.textos.append(q.Fields(i).AsString());
        r.valores.append(q.Fields(i).Value());
      }
      if (q.FieldCount() > 0) {
        r.texto = r.textos.first();
        r.valor = r.valores.first();
      }
    }
    return r;
  };
  QHash<QString, TRespostaConsulta>* memo = TMemoDocumento::ativo();
  if (!memo) return consultar();
  const QString chave = chaveMemo(sql, valores);
  if (const auto it = memo->constFind(chave); it != memo->cend()) return it.value();
  return memo->insert(chave, consultar()).value();
}

// The first row; `vazia` without one.
inline TRespostaConsulta linha(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return responder(conexao, sql, valores);
}

// The first column of the first row as text; empty without a row.
inline QString texto(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return responder(conexao, sql, valores).texto;
}

inline bool existe(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return !responder(conexao, sql, valores).vazia;
}

// The first column of the first row; null without a row.
inline QVariant valor(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return responder(conexao, sql, valores).valor;
}

} // namespace nfe
