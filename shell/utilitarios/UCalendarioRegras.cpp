/*
 * Moves a day, month and year by one step using plain integers, shortening the day where the
 * target month needs it.
 */
#include "shell/utilitarios/UCalendarioRegras.h"

bool ValidaAnoBissexto(int ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }

namespace calendario {
namespace {
int cal_diasFevereiro(int ano) { return ValidaAnoBissexto(ano) ? 29 : 28; }
} // namespace

TDiaCalendario FRetornaMes(TDiaCalendario d)
{
  // December and January both have 31 days, so the day stays.
  if (d.mes == 1) {
    d.mes = 12;
    --d.ano;
    return d;
  }
  // August is exempt because July also has 31 days. 31/03/2023 becomes 30 here and 28 below,
  // giving 28/02/2023.
  if (d.dia == 31 && d.mes != 8) d.dia = 30;
  if (d.mes == 3 && d.dia >= cal_diasFevereiro(d.ano)) d.dia = cal_diasFevereiro(d.ano);
  --d.mes;
  return d;
}

TDiaCalendario FAvancaMes(TDiaCalendario d)
{
  if (d.mes == 12) {
    d.mes = 1;
    ++d.ano;
    return d;
  }
  // July is exempt because August also has 31 days.
  if (d.dia == 31 && d.mes != 7) d.dia = 30;
  if (d.mes == 1 && d.dia >= cal_diasFevereiro(d.ano)) d.dia = cal_diasFevereiro(d.ano);
  ++d.mes;
  return d;
}

TDiaCalendario FRetornaAno(TDiaCalendario d)
{
  if (ValidaAnoBissexto(d.ano)) d.dia = 28;
  --d.ano;
  return d;
}

TDiaCalendario FAvancaAno(TDiaCalendario d)
{
  if (ValidaAnoBissexto(d.ano)) d.dia = 28;
  ++d.ano;
  return d;
}
} // namespace calendario
