#pragma once
// Dates as the newer windows take them from "dd/mm/yyyy" edits: completion of
// a partly typed date, month names, and the checks of one date field or of a
// period, whose messages name the fields.
#include <QDate>
#include <QString>

class TDateUtil {
public:
  TDateUtil() = delete;

  // FCompletaDataBase with today as the base date.
  static QString FCompletaData(const QString& texto);
  // Day, month and year parts that are blank or not numbers come from the
  // base date; years below 61 are 20xx, up to 99 19xx, 100 to 999 get 1000
  // added. An impossible date gives an empty text.
  static QString FCompletaDataBase(const QString& texto, const QDate& base);
  static QString FNomeMes(int mes);
  // True for a valid date; otherwise throws EErro naming the field:
  // "<Campo> não pode ficar em branco." for the empty mask, "<Campo> inválida.  " else.
  static bool FValidaData(const QString& data, const QString& nomeCampo);
  // Both dates valid (start first), then the order seen from the side being
  // checked: "Ini" or "Fim" (any other side checks no order). Throws EErro.
  static bool FValidaPeriodo(const QString& inicio, const QString& fim, const QString& nomeInicio,
                             const QString& nomeFim, const QString& lado, bool igualPermitido);
};
