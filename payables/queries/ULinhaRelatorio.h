#pragma once
// Helpers of the long text reports: a line put together before it goes to the
// print engine at once, and dates written the way those reports print them.
#include <QDate>
#include <QString>
#include <utility>

// One report line, each text placed as the print engine places it: blanks up
// to its column when the line is short of it, the column then taken as that
// column plus the text's length.
class TLinhaRelatorio {
public:
  // largura: the report's width, room taken at once for each new line (no
  // growing piece by piece); 0: none.
  explicit TLinhaRelatorio(int largura = 0) : m_largura(largura) {}

  void poe(const QString& t, int coluna)
  {
    if (m_texto.isNull() && m_largura > 0) m_texto.reserve(m_largura);
    if (coluna > m_coluna) m_texto.append(QString(coluna - m_coluna, QLatin1Char(' ')));
    m_texto.append(t);
    m_coluna = coluna + int(t.size());
  }
  // The line handed over; the builder starts a new one.
  QString toma()
  {
    m_coluna = 0;
    return std::exchange(m_texto, QString());
  }

private:
  QString m_texto;
  int m_coluna = 0;
  int m_largura = 0;
};

// "dd/MM/yyyy" written digit by digit (an invalid date: empty).
inline QString FDataRelatorio(const QDate& d)
{
  if (!d.isValid()) return QString();
  int dia = 0, mes = 0, ano = 0;
  d.getDate(&ano, &mes, &dia);
  if (ano < 1000 || ano > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
  const char t[] = {char('0' + dia / 10), char('0' + dia % 10), '/', char('0' + mes / 10), char('0' + mes % 10), '/',
                    char('0' + ano / 1000), char('0' + ano / 100 % 10), char('0' + ano / 10 % 10), char('0' + ano % 10)};
  return QString::fromLatin1(t, 10);
}
