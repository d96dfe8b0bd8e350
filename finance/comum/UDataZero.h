#pragma once
// The zero date of the financial records (30/12/1899 00:00): how an absent
// date reads. A record keeps an absent date as an invalid QDateTime, so that
// it is written back as NULL and not as the zero date.
#include <QDateTime>

const QDateTime& FDataZero();
// The date, or the zero date when it is absent.
inline QDateTime FDataOuZero(const QDateTime& data) { return data.isValid() ? data : FDataZero(); }
