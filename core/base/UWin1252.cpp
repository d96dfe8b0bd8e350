#include "core/base/UWin1252.h"
#include <array>

namespace win1252 {

namespace {

// Characters of bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kFaixa80 = {
  0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int codigoForaLatin1(char16_t u)
{
  for (int i = 0; i < int(kFaixa80.size()); ++i)
    if (kFaixa80[i] == u) return 0x80 + i;
  return -1;
}

} // namespace

int codigo(QChar c)
{
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  return codigoForaLatin1(u);
}

QChar caractere(uchar byte)
{
  if (byte >= 0x80 && byte <= 0x9F) return QChar(kFaixa80[byte - 0x80]);
  return QChar(byte);
}

bool representavel(QChar c) { return codigo(c) >= 0; }

bool representavel(const QString& texto)
{
  for (QChar c : texto)
    if (!representavel(c)) return false;
  return true;
}

QString naoRepresentaveis(const QString& texto)
{
  QString r;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (representavel(c)) continue;
    QString ch(c);
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ch += texto.at(++i);
    if (!r.contains(ch)) r += ch;
  }
  return r;
}

QByteArray codificar(const QString& texto)
{
  QByteArray r;
  r.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    const int b = codigo(c);
    if (b >= 0) {
      r.append(char(b));
      continue;
    }
    r.append('?');
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ++i;
  }
  return r;
}

QString decodificar(const QByteArray& bytes)
{
  QString r;
  r.reserve(bytes.size());
  for (char b : bytes) r.append(caractere(uchar(b)));
  return r;
}

QChar maiuscula(QChar c)
{
  if (c.unicode() < 0x80) return (c >= 'a' && c <= 'z') ? QChar(c.unicode() - 32) : c;
  const QChar m = c.toUpper();
  if (!representavel(c)) return c;
  return representavel(m) ? m : c;
}

QChar minuscula(QChar c)
{
  if (c.unicode() < 0x80) return (c >= 'A' && c <= 'Z') ? QChar(c.unicode() + 32) : c;
  const QChar m = c.toLower();
  if (!representavel(c)) return c;
  return representavel(m) ? m : c;
}

QString maiusculas(const QString& texto)
{
  QString r = texto;
  for (QChar& c : r) c = maiuscula(c);
  return r;
}

QString minusculas(const QString& texto)
{
  QString r = texto;
  for (QChar& c : r) c = minuscula(c);
  return r;
}

} // namespace win1252
