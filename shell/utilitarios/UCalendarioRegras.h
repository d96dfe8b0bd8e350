#pragma once
// The month and year moves of the calendars: a day that does not exist in
// the month reached is brought back to one that does, the way the calendar
// buttons have always done it.
#include <QDate>

struct TDiaCalendario {
  int dia = 1;
  int mes = 1;
  int ano = 2000;
  bool operator==(const TDiaCalendario&) const = default;
  QDate data() const { return QDate(ano, mes, dia); }
  static TDiaCalendario de(const QDate& d) { return {d.day(), d.month(), d.year()}; }
};

// Divisible by 4 and not by 100, or divisible by 400.
bool ValidaAnoBissexto(int ano);

namespace calendario {
TDiaCalendario FRetornaMes(TDiaCalendario d);
TDiaCalendario FAvancaMes(TDiaCalendario d);
TDiaCalendario FRetornaAno(TDiaCalendario d);
TDiaCalendario FAvancaAno(TDiaCalendario d);
} // namespace calendario
