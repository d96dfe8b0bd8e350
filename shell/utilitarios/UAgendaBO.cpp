/*
 * Loads, saves and prints the agenda rows of one user. FCarregaDia turns the rows of a day into a
 * map from hour to text; the caller keeps that map and later passes it to PGravaDia with the
 * edited one, so that the save can tell whether the rows changed in between. Printing takes two
 * steps: FLinhasImpressao returns rows sorted by day and hour, and PImprime depends on that order
 * to write one heading per day. The class keeps no state, so everything travels in arguments.
 */
#include "shell/utilitarios/UAgendaBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>

namespace {
QDateTime ag_inicioDia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// White space counts as blank, so an hour filled with spaces alone ends up with no row after a
// save.
bool ag_vazio(const QString& t) { return t.trimmed().isEmpty(); }

// The hours a save may write: 6 to 20 and then 99, sixteen in all. A row stored under another hour
// still takes part in the comparison of PGravaDia but is left untouched.
QList<int> ag_horasDoDia()
{
  QList<int> r;
  for (int h = TAgendaBO::kPrimeiraHora; h <= TAgendaBO::kUltimaHora; ++h) r << h;
  r << TAgendaBO::kHoraLembrete;
  return r;
}
} // namespace

QMap<int, QString> TAgendaBO::FCarregaDia(TConexaoBanco* cn, const QString& usuario, const QDate& dia)
{
  TConsulta q(cn);
  q.SQL() << QStringLiteral("Select Usuario, DataAgen, Hora, Obrigacao") << QStringLiteral("From Agenda")
          << QStringLiteral("Where (Usuario = :PUsuario) And (DataAgen = :PData)");
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  // The day is matched by equality, so loading and saving must build it the same way, at midnight.
  q.ParamByName(QStringLiteral("PData")).setAsDateTime(ag_inicioDia(dia));
  q.Open();
  QMap<int, QString> r;
  // The map is keyed by hour: if two rows shared an hour, the one read last would stay.
  for (q.First(); !q.Eof(); q.Next())
    r.insert(q.FieldByName(QStringLiteral("HORA")).AsInteger(), q.FieldByName(QStringLiteral("OBRIGACAO")).AsString());
  return r;
}

void TAgendaBO::PGravaDia(TConexaoBanco* cn, const QString& usuario, const QDate& dia, const QMap<int, QString>& lido,
                          const QMap<int, QString>& novo)
{
  // Opened before the rows are read, so that check and writes belong together; confirmar is
  // reached only after each statement has run without an exception.
  TTransacao t(cn);
  // The rows as they stand now, locked until the day is written.
  QMap<int, QString> atual;
  {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("Select Hora, Obrigacao From Agenda Where (Usuario = :PUsuario) And (DataAgen = :PData) "
                            "With Lock"));
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
    q.ParamByName(QStringLiteral("PData")).setAsDateTime(ag_inicioDia(dia));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      atual.insert(q.FieldByName(QStringLiteral("HORA")).AsInteger(),
                   q.FieldByName(QStringLiteral("OBRIGACAO")).AsString());
  }
  // Compares hours and texts at once, so a row added, removed or edited since loading refuses the
  // save before anything is written. With lido {8: Banco} and atual {8: Banco, 9: Visita} it
  // throws.
  if (atual != lido)
    throw EErro(QStringLiteral("A agenda do dia %1 foi alterada em outra estação depois de aberta.\r"
                               "Feche a agenda e abra-a novamente para ver os compromissos gravados.")
                  .arg(dia.toString(QStringLiteral("dd/MM/yyyy"))));

  // With atual {8: Banco, 9: Visita} and novo {8: Banco, 9: blank, 10: Dentista}, hour 8 is
  // skipped, 9 deleted and 10 inserted.
  for (int h : ag_horasDoDia()) {
    // An hour missing from novo reads as empty text, so its stored row is deleted just as for a
    // blank one.
    const QString texto = novo.value(h);
    const bool existe = atual.contains(h);
    TConsulta q(cn);
    if (existe && ag_vazio(texto)) {
      q.setSQL(QStringLiteral("Delete From Agenda Where (Usuario = :PUsuario) And (DataAgen = :PData) And "
                              "(Hora = :PHora)"));
    } else if (existe) {
      // The comparison is exact: a change of case or of spaces is still written.
      if (atual.value(h) == texto) continue;
      q.setSQL(QStringLiteral("Update Agenda Set Obrigacao = :PObrigacao Where (Usuario = :PUsuario) And "
                              "(DataAgen = :PData) And (Hora = :PHora)"));
      q.ParamByName(QStringLiteral("PObrigacao")).setAsString(texto);
    } else if (!ag_vazio(texto)) {
      q.setSQL(QStringLiteral("Insert Into Agenda (Usuario, DataAgen, Hora, Obrigacao) Values (:PUsuario, :PData, "
                              ":PHora, :PObrigacao)"));
      q.ParamByName(QStringLiteral("PObrigacao")).setAsString(texto);
    } else {
      continue;
    }
    // These three parameters appear in the delete, the update and the insert alike, so they are
    // set once here; PObrigacao is absent from the delete and is set in the branches that name it.
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
    q.ParamByName(QStringLiteral("PData")).setAsDateTime(ag_inicioDia(dia));
    q.ParamByName(QStringLiteral("PHora")).setAsInteger(h);
    q.ExecSQL();
  }
  t.confirmar();
}

QList<TAgendaBO::TLinha> TAgendaBO::FLinhasImpressao(TConexaoBanco* cn, const QString& usuario, const QDate& ini,
                                                     const QDate& fim, const QList<int>& horas)
{
  // Starting with the reminder hour keeps the In list from being empty when no hour is chosen;
  // hours 8 and 9 give "99, 8, 9".
  QStringList lista{QString::number(kHoraLembrete)};
  for (int h : horas) lista << QString::number(h);  // integers only: nothing typed reaches the text
  TConsulta q(cn);
  q.SQL() << QStringLiteral("SELECT * FROM AGENDA") << QStringLiteral("WHERE (USUARIO  = :PUSUARIO)")
          << QStringLiteral("AND   (DATAAGEN BETWEEN :PDATAINI AND :PDATAFIM)")
          << QStringLiteral("AND (HORA IN (") + lista.join(QStringLiteral(", ")) + QStringLiteral("))")
          << QStringLiteral("ORDER BY DATAAGEN, HORA");
  q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(usuario);
  q.ParamByName(QStringLiteral("PDATAINI")).setAsDateTime(ag_inicioDia(ini));
  // Runs to the last second of the final day, so that a row carrying a time of day is still inside
  // the period.
  q.ParamByName(QStringLiteral("PDATAFIM")).setAsDateTime(QDateTime(fim, QTime(23, 59, 59)));
  q.Open();
  QList<TLinha> r;
  for (q.First(); !q.Eof(); q.Next())
    r.append({q.FieldByName(QStringLiteral("DATAAGEN")).AsDateTime().date(),
              q.FieldByName(QStringLiteral("HORA")).AsInteger(), q.FieldByName(QStringLiteral("OBRIGACAO")).AsString()});
  return r;
}

QString TAgendaBO::FTituloDia(const QDate& dia)
{
  // Qt numbers weekdays from 1 (Monday) and months from 1, hence the "- 1" below: 04/03/2024 takes
  // semana[0] and meses[2]. The date must be valid, because a null one gives 0 and would index
  // before the arrays.
  static const char* const semana[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                                       "SEXTA-FEIRA",   "SÁBADO",      "DOMINGO"};
  static const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                      "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
  return (QString::fromUtf8(semana[dia.dayOfWeek() - 1]) + QStringLiteral(", ") +
          QStringLiteral("%1").arg(dia.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(" DE ") +
          QString::fromLatin1(meses[dia.month() - 1]) + QStringLiteral(" DE ") + QString::number(dia.year()))
    .toUpper();
}

void TAgendaBO::PImprime(TPrintFast* m, const QString& usuario, const QList<TLinha>& linhas, bool umDiaPorPagina)
{
  const TCodigosControle& c = TPrintFast::ControlCodes();
  m->PrintText(c[ExpandedOn], QStringLiteral("AGENDA"), 0, true);
  m->PrintText(c[ExpandedOn], QStringLiteral("USUARIO.: ") + usuario, 0, true);
  // Switched off before the day lines, so that expanded type covers the two title lines alone.
  m->SendControl(c[ExpandedOff]);
  // Starts null, which differs from a valid date, so the first row prints its heading too.
  QDate diaAtual;
  for (const TLinha& l : linhas) {
    if (l.dia != diaAtual) {
      diaAtual = l.dia;
      m->PrintText({}, FTituloDia(l.dia), 0, true);
      m->PrintText({}, QString(), 0, true);
    }
    // Hour 99 sorts after 20, so the reminder closes its day and the page break hangs on it.
    if (l.hora == kHoraLembrete) {
      m->PrintText({}, QStringLiteral("LEMBRETES.: ") + l.obrigacao, 0, true);
      m->PrintText({}, QString(), 0, true);
      if (umDiaPorPagina) m->NewPage();
      continue;
    }
    // The text is printed in pieces of 100, 100 and 50 characters at column 8, the width of "08:00
    // - ". A text of 230 gives 100, 100 and 30; 250 is also the most that TFAgenda sends to be
    // saved.
    const QString primeira = l.obrigacao.left(100);
    if (ag_vazio(primeira)) continue;
    m->PrintText({}, QStringLiteral("%1:00 - ").arg(l.hora, 2, 10, QLatin1Char('0')), 0, false);
    m->PrintText({}, primeira, 8, true);
    if (l.obrigacao.size() > 100) m->PrintText({}, l.obrigacao.mid(100, 100), 8, true);
    if (l.obrigacao.size() > 200) m->PrintText({}, l.obrigacao.mid(200, 50), 8, true);
  }
  m->EndDoc();
}
