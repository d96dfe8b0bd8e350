/*
 * Turns values into Brazilian texts and back for the dataset fields and parameters. The texto...
 * functions are strict and throw EConversao, while the para... functions first look at the type
 * held by the QVariant and hand texts to the strict ones. Null is settled before any parsing, so
 * it never throws.
 */
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include <QRegularExpression>
#include <cmath>

namespace conv {

QString realParaTexto(double valor)
{
  if (std::isnan(valor)) return QStringLiteral("NAN");
  if (std::isinf(valor)) return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  QString s = QString::number(valor, 'g', 15);
  if (s.contains('e')) {
    // 1e+20 -> 1E20, 1.5e-07 -> 1,5E-7
    const int p = s.indexOf('e');
    QString mant = s.left(p);
    // toInt reads "+20" as 20 and "-07" as -7, which drops the plus sign and the leading zeros.
    int exp = s.mid(p + 1).toInt();
    s = mant + 'E' + QString::number(exp);
  }
  // Done last so that a mantissa with an exponent gets its comma too.
  s.replace('.', ',');
  return s;
}

QString dataHoraParaTexto(const QDateTime& valor)
{
  if (!valor.isValid()) return {};
  // A time of exactly midnight can't be told from a date without time, so only the date is
  // written.
  if (valor.time() == QTime(0, 0)) return valor.toString(QStringLiteral("dd/MM/yyyy"));
  return valor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString paraTexto(const QVariant& v)
{
  if (v.isNull()) return {};
  switch (v.typeId()) {
  case QMetaType::Double: case QMetaType::Float: return realParaTexto(v.toDouble());
  case QMetaType::QDateTime: return dataHoraParaTexto(v.toDateTime());
  case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
  case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  // Latin-1 maps each byte to one character, so no byte sequence can fail to decode.
  case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray());
  default: return v.toString();
  }
}

int textoParaInteiro(const QString& texto)
{
  bool ok = false;
  const int r = texto.trimmed().toInt(&ok);
  if (!ok) throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
  return r;
}

qint64 textoParaInteiro64(const QString& texto)
{
  bool ok = false;
  const qint64 r = texto.trimmed().toLongLong(&ok);
  if (!ok) throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
  return r;
}

double textoParaReal(const QString& texto)
{
  QString t = texto.trimmed();
  // Only the decimal mark is handled: "1234,56" gives 1234.56, but "1.234,56" becomes "1.234.56"
  // and throws.
  t.replace(',', '.');
  bool ok = false;
  const double r = t.toDouble(&ok);
  if (!ok) throw EConversao(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto));
  return r;
}

QDateTime textoParaDataHora(const QString& texto)
{
  static const QRegularExpression re(
    QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  const auto m = re.match(texto);
  if (m.hasMatch()) {
    int ano = m.captured(3).toInt();
    // Two-digit years belong to the 2000s: "05/03/99" is 2099. Three-digit years are taken as
    // written.
    if (m.captured(3).size() <= 2) ano += 2000;
    const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
    const QTime t(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                  m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    // The pattern checks only the digits, so "31/02/2024" matches it and is refused here, falling
    // to the same error as a text of the wrong shape.
    if (d.isValid() && t.isValid()) return QDateTime(d, t);
  }
  throw EConversao(QStringLiteral("'%1' não é uma data válida").arg(texto));
}

int paraInteiro(const QVariant& v)
{
  if (v.isNull()) return 0;
  switch (v.typeId()) {
  // An empty text is not null and throws here, whereas paraReal takes it as 0.
  case QMetaType::QString: return textoParaInteiro(v.toString());
  // Rounds to the nearest integer with halves away from zero: 2.5 gives 3 and -2.5 gives -3. A
  // plain cast would cut the fraction.
  case QMetaType::Double: case QMetaType::Float: return int(std::llround(v.toDouble()));
  case QMetaType::Bool: return v.toBool() ? 1 : 0;
  default: return v.toInt();
  }
}

qint64 paraInteiro64(const QVariant& v)
{
  if (v.isNull()) return 0;
  switch (v.typeId()) {
  case QMetaType::QString: return textoParaInteiro64(v.toString());
  case QMetaType::Double: case QMetaType::Float: return std::llround(v.toDouble());
  case QMetaType::Bool: return v.toBool() ? 1 : 0;
  default: return v.toLongLong();
  }
}

double paraReal(const QVariant& v)
{
  if (v.isNull()) return 0.0;
  if (v.typeId() == QMetaType::QString) return v.toString().trimmed().isEmpty() ? 0.0 : textoParaReal(v.toString());
  if (v.typeId() == QMetaType::QDateTime) {
    // days since 30/12/1899, as the classic date arithmetic counts
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    // Milliseconds divided by those of a day: 36 hours after the base gives 1.5, and moments
    // before it are negative.
    return double(base.msecsTo(v.toDateTime())) / 86400000.0;
  }
  return v.toDouble();
}

bool paraLogico(const QVariant& v)
{
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed().toUpper();
    // Every other text, "N" and the empty one included, is false; nothing throws here.
    return s == "S" || s == "T" || s == "Y" || s == "1" || s == "TRUE";
  }
  return v.toBool();
}

QDateTime paraDataHora(const QVariant& v)
{
  if (v.isNull()) return {};
  switch (v.typeId()) {
  case QMetaType::QDateTime: return v.toDateTime();
  case QMetaType::QDate: return v.toDate().startOfDay();
  // Blank text means no date and gives a null one; other text must parse or it throws.
  case QMetaType::QString: return v.toString().trimmed().isEmpty() ? QDateTime() : textoParaDataHora(v.toString());
  default: return v.toDateTime();
  }
}

} // namespace conv
