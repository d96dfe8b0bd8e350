#pragma once
// The rules of the automatic mailing of fiscal XML that do not touch the
// database or the network: the period to send, the recipient list and the
// archive's name.
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

class TEnvioEmailController {
public:
  // The zero date (an empty last run).
  static QDate FDataZero() { return QDate(1899, 12, 30); }
  // The period for the periodicity (0 monthly from day N, 1 every N days,
  // other never), the last run (null: the zero date) and today; both ends
  // are the zero date when nothing is due.
  static std::pair<QDate, QDate> PGerarDatas(int tipoEnvio, int intervaloDias, const QDate& ultimoEnvio,
                                              const QDate& hoje);
  // The addresses of a text separated by ";" (and by blanks outside double
  // quotes), blank entries dropped.
  static QStringList FListaEmails(const QString& texto);
  // The archive's name in the folder: the proposed one, or, when a file has
  // it already, "XMLS_<cnpj>_<kind> (n).zip" with the smallest free n.
  static QString FNomeArquivoZip(const QString& pasta, const QString& proposto, const QString& tipo,
                                 const QString& cnpj);
};
