#pragma once
// The cash-posting period of a branch (PERICXA): the days within which
// cash-book movements may be posted. A new record has an empty branch and
// zero dates.
#include <QDate>
#include <QString>

class TPericxa {
public:
  const QString& Codempresa() const { return FCodempresa; }
  const QDate& Dataini() const { return FDataini; }
  const QDate& Datafim() const { return FDatafim; }
  void SetCodempresa(const QString& v) { FCodempresa = v; }
  void SetDataini(const QDate& v) { FDataini = v; }
  void SetDatafim(const QDate& v) { FDatafim = v; }

private:
  QString FCodempresa;
  QDate FDataini = QDate(1899, 12, 30);
  QDate FDatafim = QDate(1899, 12, 30);
};
