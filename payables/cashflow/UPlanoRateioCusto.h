#pragma once
// How the payments of a period reach the cost-centre splits of their
// payables.
#include <QDate>
#include <QString>

// The payment-date column as the statement should compare it. Up to about
// six months the payments of the period lead the join through the date
// index and reach the splits by the payable's key; over longer periods it
// is cheaper to start from the split rows and reach each payable's
// movements by its key, so "+ 0" keeps the date from steering the plan.
inline QString FDataPagamentoRateio(const QString& coluna, const QDate& ini, const QDate& fim)
{
  return ini.daysTo(fim) <= 183 ? coluna : coluna + QStringLiteral(" + 0");
}
