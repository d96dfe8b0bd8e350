#include "core/funcoes/UFormataDataHora.h"
#include <cmath>

namespace {

const QDate kFdhBase(1899, 12, 30);

const char* const kFdhMesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char* const kFdhMesesLongos[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                       "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

QString fdhDois(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

} // namespace

double FDataHoraParaNumero(const QDateTime& dataHora)
{
  if (!dataHora.isValid()) return 0;
  const qint64 dias = kFdhBase.daysTo(dataHora.date());
  const double fracao = dataHora.time().msecsSinceStartOfDay() / 86400000.0;
  // Before the base the fraction counts away from zero, as the classic number does.
  return dias >= 0 ? double(dias) + fracao : double(dias) - fracao;
}

QDateTime FNumeroParaDataHora(double v)
{
  if (!std::isfinite(v) || std::fabs(v) > 3.0e6) return QDateTime(kFdhBase, QTime(0, 0));
  const double dias = std::trunc(v);
  qint64 ms = std::llround(std::fabs(v - dias) * 86400000.0);
  qint64 d = qint64(dias);
  if (ms >= 86400000) { ms -= 86400000; d += v >= 0 ? 1 : -1; }
  return QDateTime(kFdhBase.addDays(d), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString FFormataDataHora(const QString& mascara, double dataHora)
{
  return FFormataDataHora(mascara, FNumeroParaDataHora(dataHora));
}

QString FFormataDataHora(const QString& mascara, const QDateTime& valor)
{
  const QDateTime dh = valor.isValid() ? valor : QDateTime(kFdhBase, QTime(0, 0));
  const QDate d = dh.date();
  const QTime t = dh.time();
  QString r;
  qsizetype i = 0;
  const qsizetype n = mascara.size();
  const auto corrida = [&](QChar c, int maximo) {
    int k = 0;
    while (i + k < n && mascara[i + k].toLower() == c && k < maximo) ++k;
    i += k;
    return k;
  };
  while (i < n) {
    const QChar c = mascara[i];
    const QChar m = c.toLower();
    if (c == '"' || c == '\'') {
      const qsizetype fim = mascara.indexOf(c, i + 1);
      if (fim < 0) { r += mascara.mid(i + 1); break; }
      r += mascara.mid(i + 1, fim - i - 1);
      i = fim + 1;
    } else if (m == 'd') {
      r += corrida('d', 2) == 1 ? QString::number(d.day()) : fdhDois(d.day());
    } else if (m == 'm') {
      switch (corrida('m', 4)) {
      case 1: r += QString::number(d.month()); break;
      case 2: r += fdhDois(d.month()); break;
      case 3: r += QString::fromUtf8(kFdhMesesCurtos[d.month() - 1]); break;
      default: r += QString::fromUtf8(kFdhMesesLongos[d.month() - 1]); break;
      }
    } else if (m == 'y') {
      const int k = corrida('y', 4);
      r += k <= 2 ? fdhDois(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    } else if (m == 'h') {
      r += corrida('h', 2) == 1 ? QString::number(t.hour()) : fdhDois(t.hour());
    } else if (m == 'n') {
      r += corrida('n', 2) == 1 ? QString::number(t.minute()) : fdhDois(t.minute());
    } else if (m == 's') {
      r += corrida('s', 2) == 1 ? QString::number(t.second()) : fdhDois(t.second());
    } else {
      r += c;
      ++i;
    }
  }
  return r;
}
