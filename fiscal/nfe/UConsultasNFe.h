#pragma once
// Small query helpers of the NF-e generator: one statement, its values bound,
// one answer.
#include "core/bd/UConsulta.h"
#include <QList>
#include <QPair>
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

// The first column of the first row as text; empty without a row.
inline QString texto(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  TConsulta q(conexao);
  abrir(q, sql, valores);
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

inline bool existe(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  TConsulta q(conexao);
  abrir(q, sql, valores);
  return !q.IsEmpty();
}

} // namespace nfe
