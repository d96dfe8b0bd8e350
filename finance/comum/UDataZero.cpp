/*
 * Builds the zero date once, on the first call, and hands out the same object afterwards.
 */
#include "finance/comum/UDataZero.h"

const QDateTime& FDataZero()
{
  static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
  return zero;
}
