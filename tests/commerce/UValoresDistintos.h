#pragma once
// A value of its own for every column of a generated model: what a test
// writes into a row and expects to read back into the property of the
// column's name.
#include "params/UMapaModelo.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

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

} // namespace teste
