// The personal agenda: the calendar's month and year moves as a table, a day
// saved and cleared on a real database (one transaction, refused when the
// rows changed since they were loaded, only the logged user's rows), the
// rows of the printed agenda (reminders always, the user bound) and the
// golden text of the report.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexoesPrograma.h"
#include "reporting/textprint/UPrintFast.h"
#include "shell/utilitarios/UAgendaBO.h"
#include "shell/utilitarios/UCalendarioRegras.h"

// Each row gives a start date, a move and the expected date. Month moves keep the day and cut it
// to the last day of the target month: 31/03/2024 back one month gives 29/02/2024, and 31/01/2023
// forward gives 28/02/2023. In the year rows, leaving a leap year gives day 28 whatever the month
// (15/03/2024 to 28/03/2023 or 28/03/2025), while leaving 2023 or 1900 keeps the day.
TEST(CalendarioAgenda, MovimentosDeMesEAno)
{
  enum Mov { RetMes, AvaMes, RetAno, AvaAno };
  struct Caso {
    QDate de;
    Mov mov;
    QDate para;
  };
  const QList<Caso> casos = {
    {QDate(2024, 3, 31), RetMes, QDate(2024, 2, 29)},  {QDate(2023, 3, 31), RetMes, QDate(2023, 2, 28)},
    {QDate(2024, 3, 29), RetMes, QDate(2024, 2, 29)},  {QDate(2023, 3, 29), RetMes, QDate(2023, 2, 28)},
    {QDate(2024, 1, 31), AvaMes, QDate(2024, 2, 29)},  {QDate(2023, 1, 31), AvaMes, QDate(2023, 2, 28)},
    {QDate(2024, 7, 31), AvaMes, QDate(2024, 8, 31)},  {QDate(2024, 8, 31), RetMes, QDate(2024, 7, 31)},
    {QDate(2024, 10, 31), RetMes, QDate(2024, 9, 30)}, {QDate(2024, 5, 31), AvaMes, QDate(2024, 6, 30)},
    {QDate(2024, 1, 15), RetMes, QDate(2023, 12, 15)}, {QDate(2024, 12, 31), AvaMes, QDate(2025, 1, 31)},
    {QDate(2024, 3, 15), RetAno, QDate(2023, 3, 28)},  {QDate(2024, 3, 15), AvaAno, QDate(2025, 3, 28)},
    {QDate(2024, 2, 29), AvaAno, QDate(2025, 2, 28)},  {QDate(2023, 3, 15), AvaAno, QDate(2024, 3, 15)},
    {QDate(2000, 6, 10), RetAno, QDate(1999, 6, 28)},  {QDate(1900, 6, 10), AvaAno, QDate(1901, 6, 10)},
  };
  for (const Caso& c : casos) {
    // The date goes in through de() and comes back through data(), so each row checks that
    // conversion along with the move.
    const TDiaCalendario d = TDiaCalendario::de(c.de);
    TDiaCalendario r;
    switch (c.mov) {
    case RetMes: r = calendario::FRetornaMes(d); break;
    case AvaMes: r = calendario::FAvancaMes(d); break;
    case RetAno: r = calendario::FRetornaAno(d); break;
    case AvaAno: r = calendario::FAvancaAno(d); break;
    }
    // The move is printed as its position in the enum, so "mov 2" in a failure means RetAno.
    EXPECT_EQ(r.data(), c.para) << c.de.toString("dd/MM/yyyy").toStdString() << " mov " << int(c.mov);
  }
  // The century years are the edge of the rule: 1900 divides by 100 but not by 400 and is common,
  // 2000 divides by 400 and is leap.
  for (auto [ano, bissexto] : QList<QPair<int, bool>>{{1900, false}, {2000, true}, {2023, false}, {2024, true}})
    EXPECT_EQ(ValidaAnoBissexto(ano), bissexto) << ano;
}

namespace {
// Rows are seeded and read back through conexao(), while the agenda code under test works through
// db().
class AgendaBanco : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Points the program's own connections at this test's database file, so that what PGravaDia
    // writes through db() is what linhas() reads.
    TConexoesPrograma::get()->configurar(TConfiguracaoConexao{caminhoBanco(), "SYSDBA", "masterkey"});
    // Someone else's day and another day of the user: never touched.
    executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('MARIA', '2024-03-05', 6, 'DELA')");
    executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('JOAO', '2024-03-06', 6, 'OUTRO DIA')");
  }
  void TearDown() override
  {
    // The program's connections go first and the base fixture last, the reverse of SetUp, so none
    // is still open on the database when the base tears down.
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }
  // Reads the whole table with no filter by user or day, so an unwanted change to MARIA's row or
  // to JOAO's other day also breaks the comparison. A row looks like "JOAO|05/03/2024|6|REUNIAO",
  // ordered by user, date and hour.
  QStringList linhas()
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL("SELECT USUARIO, DATAAGEN, HORA, OBRIGACAO FROM AGENDA ORDER BY USUARIO, DATAAGEN, HORA");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      r << q.Fields(0).AsString() + "|" + q.Fields(1).AsDateTime().toString("dd/MM/yyyy") + "|" +
             q.Fields(2).AsString() + "|" + q.Fields(3).AsString();
    return r;
  }
  const QDate dia{2024, 3, 5};
};
} // namespace

// The map from FCarregaDia goes back into PGravaDia as the state the user saw, next to the map of
// new texts. Both are keyed by hour.
TEST_F(AgendaBanco, GravaSubstituiEApagaHorasDoDia)
{
  QMap<int, QString> lido = TAgendaBO::FCarregaDia(db(), "JOAO", dia);
  EXPECT_TRUE(lido.isEmpty());
  // Hour 20 holds just blanks and gets no row, so three of the four entries are stored.
  TAgendaBO::PGravaDia(db(), "JOAO", dia, lido, {{6, "REUNIAO"}, {14, "BANCO"}, {20, "  "}, {99, "LEMBRAR"}});
  EXPECT_EQ(linhas(), (QStringList{"JOAO|05/03/2024|6|REUNIAO", "JOAO|05/03/2024|14|BANCO",
                                   "JOAO|05/03/2024|99|LEMBRAR", "JOAO|06/03/2024|6|OUTRO DIA",
                                   "MARIA|05/03/2024|6|DELA"}));

  // The day has to be loaded again before the second save: the first map was empty and no longer
  // matches the three stored rows, which PGravaDia refuses.
  lido = TAgendaBO::FCarregaDia(db(), "JOAO", dia);
  EXPECT_EQ(lido, (QMap<int, QString>{{6, "REUNIAO"}, {14, "BANCO"}, {99, "LEMBRAR"}}));
  // 6 cleared (deleted), 14 replaced, 8 new, 99 cleared, 20 blank stays without a row.
  TAgendaBO::PGravaDia(db(), "JOAO", dia, lido, {{6, ""}, {8, "DENTISTA"}, {14, "BANCO DO BRASIL"}, {20, ""}});
  EXPECT_EQ(linhas(), (QStringList{"JOAO|05/03/2024|8|DENTISTA", "JOAO|05/03/2024|14|BANCO DO BRASIL",
                                   "JOAO|06/03/2024|6|OUTRO DIA", "MARIA|05/03/2024|6|DELA"}));
}

TEST_F(AgendaBanco, DiaAlteradoDepoisDeAbertoRecusaTudo)
{
  // Loaded while the day is still empty, so the row inserted next for hour 9 makes this map out of
  // date.
  const QMap<int, QString> lido = TAgendaBO::FCarregaDia(db(), "JOAO", dia);
  executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('JOAO', '2024-03-05', 9, 'DE OUTRA ESTACAO')");
  const QStringList antes = linhas();
  // The save asks for a new hour 6 and a cleared hour 9. The conflict is on hour 9 alone, yet hour
  // 6 must not be written either.
  const QString msg = mensagemDe([&] { TAgendaBO::PGravaDia(db(), "JOAO", dia, lido, {{6, "NOVO"}, {9, ""}}); });
  EXPECT_TRUE(msg.startsWith("A agenda do dia 05/03/2024 foi alterada")) << msg.toStdString();
  EXPECT_EQ(linhas(), antes);
}

TEST_F(AgendaBanco, DiaGravadoNumaTransacao)
{
  executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('JOAO', '2024-03-05', 7, 'A')");
  executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('JOAO', '2024-03-05', 10, 'B')");
  // Written by hand to equal the two rows just inserted, because a map that differs from the
  // stored rows is refused.
  const QMap<int, QString> lido{{7, "A"}, {10, "B"}};
  teste::verificaFalhaEmCadaComando(conexao(), {"AGENDA"}, [&] {
    // One save mixes the kinds of change: 7 is cleared, 10 gets a new text, 12 and the reminder 99
    // are new.
    TAgendaBO::PGravaDia(db(), "JOAO", dia, lido, {{7, ""}, {10, "BB"}, {12, "C"}, {99, "D"}});
  });
}

TEST_F(AgendaBanco, LinhasDaImpressaoSoDoUsuarioComLembretes)
{
  // FORA falls outside both the period and the hours asked for below. The doubled quote in O''HARA
  // is SQL escaping, and the stored name has one quote.
  for (const char* v : {"('JOAO', '2024-03-05', 8, 'OITO')", "('JOAO', '2024-03-05', 99, 'LEMBRETE 5')",
                        "('JOAO', '2024-03-07', 99, 'LEMBRETE 7')", "('JOAO', '2024-03-08', 9, 'FORA')",
                        "('O''HARA', '2024-03-05', 8, 'ASPAS')"})
    executar(QString("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ") + v);
  // Reduces each printed row to day/hour/text, such as "05/8/OITO", so a whole result compares as
  // one list.
  const auto rotulos = [](const QList<TAgendaBO::TLinha>& l) {
    QStringList r;
    for (const auto& x : l) r << x.dia.toString("dd") + "/" + QString::number(x.hora) + "/" + x.obrigacao;
    return r;
  };
  const QDate ini(2024, 3, 5), fim(2024, 3, 7);
  // Both ends of the period count, since rows of the 5th and the 7th come back. Hour 99 is not in
  // the list of hours and still appears, and MARIA's row at hour 6 on the 5th does not.
  EXPECT_EQ(rotulos(TAgendaBO::FLinhasImpressao(db(), "JOAO", ini, fim, {6, 7, 8})),
            (QStringList{"05/8/OITO", "05/99/LEMBRETE 5", "06/6/OUTRO DIA", "07/99/LEMBRETE 7"}));
  // No hour ticked: the reminders still come.
  EXPECT_EQ(rotulos(TAgendaBO::FLinhasImpressao(db(), "JOAO", ini, fim, {})),
            (QStringList{"05/99/LEMBRETE 5", "07/99/LEMBRETE 7"}));
  // A name with a quote is a value like any other.
  EXPECT_EQ(rotulos(TAgendaBO::FLinhasImpressao(db(), "O'HARA", ini, fim, {8})), QStringList{"05/8/ASPAS"});
  // Taken as a value, this text is just a user name that no row has, so the result is empty.
  EXPECT_TRUE(TAgendaBO::FLinhasImpressao(db(), "' OR ''='", ini, fim, {6, 8}).isEmpty());
}

TEST(RelatorioAgenda, TextoDoRelatorio)
{
  TPrintFast m;
  // Keeps the report in memory, where ConteudoGuardado() returns it as a list of lines.
  m.GerarRelatorioMemoria = true;
  m.ForcarGuardarConteudo = true;
  m.PageHeader = false;
  // Leaves 100 columns for the text after the 8 characters of "09:00 - ".
  m.PageWidth = 108;
  ASSERT_TRUE(m.BeginDoc());
  // 250 characters break into lines of 100, 100 and 50. The different letters show where each
  // break falls, and the continuation lines are indented by 8 blanks to stand under the text.
  const QString longo = QString(100, 'A') + QString(100, 'B') + QString(50, 'C');
  TAgendaBO::PImprime(&m, "JOAO",
                      {{QDate(2024, 3, 5), 6, "REUNIAO"},
                       {QDate(2024, 3, 5), 9, longo},
                       {QDate(2024, 3, 5), 10, QString(100, ' ') + "SO NO FIM"},
                       {QDate(2024, 3, 5), 99, "LEMBRAR DO BOLETO"},
                       {QDate(2024, 3, 9), 14, QString(150, 'D')}},
                      false);
  // The day title is printed once for each date, however many rows it has. The empty lines are a
  // single blank, not an empty string, and the comparison is exact.
  const QStringList esperado = {
    "AGENDA",
    "USUARIO.: JOAO",
    "TERÇA-FEIRA, 05 DE MARCO DE 2024",
    " ",
    "06:00 - REUNIAO",
    "09:00 - " + QString(100, 'A'),
    "        " + QString(100, 'B'),
    "        " + QString(50, 'C'),
    "LEMBRETES.: LEMBRAR DO BOLETO",
    " ",
    "SÁBADO, 09 DE MARCO DE 2024",
    " ",
    "14:00 - " + QString(100, 'D'),
    "        " + QString(50, 'D'),
  };
  EXPECT_EQ(m.ConteudoGuardado(), esperado);
  // The day is padded to two digits, so the 1st prints as "01".
  EXPECT_EQ(TAgendaBO::FTituloDia(QDate(2025, 12, 1)), "SEGUNDA-FEIRA, 01 DE DEZEMBRO DE 2025");
}
