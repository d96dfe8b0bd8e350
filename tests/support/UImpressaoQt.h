#pragma once
// How test failures print Qt values (included in every test source).
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDateTime& d, std::ostream* os) { *os << d.toString(Qt::ISODateWithMs).toStdString(); }
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << "QVariant(" << v.typeName() << ", " << v.toString().toStdString() << ')'; }
