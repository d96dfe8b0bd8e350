#pragma once
// Dates and times written with a picture mask, the date counterpart of
// FFormataValor: d, dd (day), m, mm, mmm, mmmm (month: number or
// abbreviated/full name), yy, yyyy (year), h, hh (hour), n, nn (minute),
// s, ss (second); "/" and ":" are the workstation's separators (Brazilian
// setting: "/" and ":"); text between quotes and any other character are
// copied. Values are days since 30/12/1899 (the classic date/time number)
// or a QDateTime; an invalid QDateTime is the date zero.
#include <QDateTime>
#include <QString>

QString FFormataDataHora(const QString& mascara, double dataHora);
QString FFormataDataHora(const QString& mascara, const QDateTime& dataHora);
// Days since 30/12/1899 and back.
double FDataHoraParaNumero(const QDateTime& dataHora);
QDateTime FNumeroParaDataHora(double dataHora);
