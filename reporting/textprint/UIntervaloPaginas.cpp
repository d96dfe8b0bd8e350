#include "reporting/textprint/UIntervaloPaginas.h"
#include <QStringList>

namespace {
// A range wider than this cannot be a real report's pages; it is refused
// rather than spelt out number by number.
constexpr qint64 kMaiorIntervalo = 1000000;
}

QString FNormalizaIntervaloPaginas(const QString& texto)
{
  QString s = texto.trimmed();
  if (s.isEmpty()) return {};
  for (QChar c : s)
    if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char(';')) return {};
  for (const char* par : {";;", "--", "-;", ";-"})
    if (s.contains(QLatin1String(par))) return {};
  int inicio = 0;
  while (inicio < s.size() && !s.at(inicio).isDigit()) ++inicio;
  s = s.mid(inicio);
  if (s.isEmpty()) return {};

  QString resultado;
  if (!s.contains(QLatin1Char('-'))) {
    resultado = s;
  } else {
    const QStringList itens = s.split(QLatin1Char(';'));
    for (const QString& item : itens) {
      if (item.isEmpty()) continue;
      const int traco = int(item.indexOf(QLatin1Char('-')));
      if (traco < 0) {
        resultado += item + QLatin1Char(';');
        continue;
      }
      bool okA = false, okB = false;
      const int a = item.left(traco).toInt(&okA);
      const int b = item.mid(traco + 1).toInt(&okB);
      if (!okA || !okB) break;  // this item and the ones after it are dropped
      if (b < a) return {};
      if (qint64(b) - a >= kMaiorIntervalo) return {};  // no report has that many pages
      for (int p = a; p <= b; ++p) resultado += QString::number(p) + QLatin1Char(';');
    }
  }
  if (!resultado.isEmpty() && !resultado.endsWith(QLatin1Char(';'))) resultado += QLatin1Char(';');
  return resultado;
}

bool FPaginaNaSelecao(const QString& selecao, int pagina)
{
  const QStringList itens = selecao.split(QLatin1Char(';'));
  for (const QString& item : itens) {
    if (item.isEmpty()) continue;
    bool ok = false;
    const int n = item.toInt(&ok);
    if (!ok) return false;
    if (n == pagina) return true;
  }
  return false;
}
