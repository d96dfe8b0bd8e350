#pragma once
// Conversions between values and texts as the program shows them on a
// Brazilian workstation: decimal comma, dates "dd/mm/yyyy". The dataset
// fields and parameters use these, so that a value read as text looks the
// same everywhere.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace conv {

// Shortest text of a double with up to 15 significant digits, decimal comma.
QString realParaTexto(double valor);
// "dd/mm/yyyy", with " hh:nn:ss" when the time is not midnight; empty for a null date.
QString dataHoraParaTexto(const QDateTime& valor);
// Any value as text (null: empty).
QString paraTexto(const QVariant& valor);

// Strict parsers; they throw EConversao with the usual Portuguese texts.
int textoParaInteiro(const QString& texto);
qint64 textoParaInteiro64(const QString& texto);
double textoParaReal(const QString& texto);          // accepts comma or point
QDateTime textoParaDataHora(const QString& texto);   // "dd/mm/yyyy[ hh:nn[:ss]]"

// Value conversions used by fields and parameters (null gives 0, false or a null date).
int paraInteiro(const QVariant& v);
qint64 paraInteiro64(const QVariant& v);
double paraReal(const QVariant& v);
bool paraLogico(const QVariant& v);
QDateTime paraDataHora(const QVariant& v);

} // namespace conv
