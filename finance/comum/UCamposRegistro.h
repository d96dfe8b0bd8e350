#pragma once
// Field declarations of the financial records: each declares the field
// F<Name> with the accessors Get<Name> and Set<Name>. A date field keeps
// whether the date is there: Get shows an absent date as the zero date
// (30/12/1899); Set with an invalid date makes it absent again.
#include "finance/comum/UDataZero.h"
#include <QDateTime>
#include <QString>

#define ORV_CAMPO_TEXTO(Nome)                                   \
public:                                                         \
  const QString& Get##Nome() const { return F##Nome; }          \
  void Set##Nome(const QString& v) { F##Nome = v; }             \
                                                                \
private:                                                        \
  QString F##Nome;

#define ORV_CAMPO_REAL(Nome)                                    \
public:                                                         \
  double Get##Nome() const { return F##Nome; }                  \
  void Set##Nome(double v) { F##Nome = v; }                     \
                                                                \
private:                                                        \
  double F##Nome = 0;

#define ORV_CAMPO_INTEIRO(Nome)                                 \
public:                                                         \
  int Get##Nome() const { return F##Nome; }                     \
  void Set##Nome(int v) { F##Nome = v; }                        \
                                                                \
private:                                                        \
  int F##Nome = 0;

#define ORV_CAMPO_DATA(Nome)                                    \
public:                                                         \
  QDateTime Get##Nome() const { return FDataOuZero(F##Nome); }  \
  void Set##Nome(const QDateTime& v) { F##Nome = v; }           \
                                                                \
private:                                                        \
  QDateTime F##Nome;
