#pragma once
// The personal agenda: one AGENDA row per user, day and hour (6 to 20) plus
// the day's reminder (hour 99). A day is read and saved for the logged user
// only; saving writes the whole day in one transaction, after checking that
// the rows are still those the window loaded. The printed agenda of a period
// is a text report 108 columns wide.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

class TConexaoBanco;
class TPrintFast;

class TAgendaBO {
public:
  static constexpr int kPrimeiraHora = 6;
  static constexpr int kUltimaHora = 20;
  static constexpr int kHoraLembrete = 99;
  static constexpr int kTamanhoLembrete = 65;

  // Hour -> text of the user's rows of the day.
  static QMap<int, QString> FCarregaDia(TConexaoBanco* cn, const QString& usuario, const QDate& dia);
  // Inserts, replaces or deletes the rows of the day so that the hours 6 to
  // 20 and 99 hold the texts of `novo` (a blank text: no row). `lido` is
  // what the window loaded: rows changed since then refuse the whole save.
  static void PGravaDia(TConexaoBanco* cn, const QString& usuario, const QDate& dia, const QMap<int, QString>& lido,
                        const QMap<int, QString>& novo);

  struct TLinha {
    QDate dia;
    int hora = 0;
    QString obrigacao;
  };
  // The user's rows of the period for the hours given and always the reminders,
  // by day and hour.
  static QList<TLinha> FLinhasImpressao(TConexaoBanco* cn, const QString& usuario, const QDate& ini,
                                        const QDate& fim, const QList<int>& horas);
  // "SEGUNDA-FEIRA, 04 DE MARCO DE 2024".
  static QString FTituloDia(const QDate& dia);
  // Writes the report into an engine already configured and ends the document.
  static void PImprime(TPrintFast* motor, const QString& usuario, const QList<TLinha>& linhas, bool umDiaPorPagina);
};
