#pragma once
// A value of its own for every column of a generated model: what a test
// writes into a row and expects to read back into the property of the
// column's name.
#include "core/bd/UConsulta.h"
#include "params/UMapaModelo.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace teste {

struct TValorColuna {
  QString coluna;
  QVariant gravado;  // bound as the statement's parameter
  QVariant esperado; // what the property holds after the read
};

// Texts: a number of their own cut to the column's width (a letter for one
// character); numbers i + 0.25; integers i + 1; booleans 1; dates one of
// nine days of March 2024. `fixos` gives some columns their value (a key).
inline QList<TValorColuna> valoresDistintos(const TMapaModelo& m, const QList<QPair<QString, QString>>& fixos = {})
{
  QList<TValorColuna> r;
  for (int i = 0; i < m.quantidade; ++i) {
    const TColunaModelo& c = m[i];
    TValorColuna v{QString::fromLatin1(c.coluna), {}, {}};
    bool fixo = false;
    for (const auto& [coluna, valor] : fixos)
      if (coluna.compare(v.coluna, Qt::CaseInsensitive) == 0) {
        v.gravado = v.esperado = valor;
        fixo = true;
      }
    if (!fixo) switch (c.tipo) {
      case TTipoColuna::Texto: {
        const QString t = c.tamanho == 1 ? QString(QChar('A' + i % 26)) : QString::number(i + 10).right(c.tamanho ? c.tamanho : 10);
        v.gravado = v.esperado = t;
        break;
      }
      case TTipoColuna::Real: v.gravado = v.esperado = i + 0.25; break;
      case TTipoColuna::Logico: v.gravado = 1; v.esperado = true; break;
      case TTipoColuna::DataHora:
        v.gravado = v.esperado = QDateTime(QDate(2024, 3, 1 + i % 9), QTime(0, 0));
        break;
      default: v.gravado = v.esperado = i + 1;
      }
    r << v;
  }
  return r;
}

// A model of its own values (as `valoresDistintos` gives them), written as a
// row of its table through the model's own insert; the model is what a
// reader of that row should give back.
template <typename T>
std::unique_ptr<T> gravarDistinto(TConexaoBanco* conexao, const QString& tabela,
                                  const QList<QPair<QString, QString>>& fixos = {})
{
  const TMapaModelo& m = T::mapa();
  auto modelo = std::make_unique<T>();
  const auto valores = valoresDistintos(m, fixos);
  for (int i = 0; i < m.quantidade; ++i) mapa::definirValor(*modelo, m, i, valores[i].esperado);
  TConsulta q(conexao);
  q.setSQL(mapa::sqlInserir(m, tabela));
  mapa::preencherParametros(q, *modelo, m);
  q.ExecSQL();
  return modelo;
}

// Every property of what was read against the model written, but the
// columns named in `exceto`.
inline void conferirModelo(const TObjeto& lido, const TObjeto& esperado, const TMapaModelo& m,
                           const QStringList& exceto = {})
{
  for (int i = 0; i < m.quantidade; ++i) {
    if (exceto.contains(QString::fromLatin1(m[i].coluna), Qt::CaseInsensitive)) continue;
    const QVariant a = mapa::valor(lido, m, i), b = mapa::valor(esperado, m, i);
    if (m[i].tipo == TTipoColuna::Texto) EXPECT_EQ(a.toString().trimmed(), b.toString()) << m.tabela << "." << m[i].coluna;
    else EXPECT_EQ(a, b) << m.tabela << "." << m[i].coluna;
  }
}

} // namespace teste
