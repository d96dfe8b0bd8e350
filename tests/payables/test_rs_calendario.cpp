// The month of payables: the calendar's shape for a table of months, the
// cells and the total as written, the sums of a month read from the
// database, the window driven through its fields, its refusals and Esc.
#include "UApoioCoAPAna.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/queries/UContMes.h"
#include "payables/queries/UFiltroContasPagar.h"
#include "payables/queries/UResumosPagar.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Checks the month view from its arithmetic up: the calendar functions with literal months and no
// database, then the sums per day that FValoresMesRs reads, then the TContMes window that shows
// them. March 2024 runs through the database and window tests: 67, 200, 60 and 55 on four days
// make the 382,00 of the total label. The window tests type a month, click BtOk and read
// Calendario. A shown month locks the filters and BtOk, so NovaConsulta or Esc has to come before
// the next entry.
TEST(RsCalendario, FormaDoMesParaCadaCaso)
{
  // The rows cover a leap February, two common ones, a month needing six weeks and one filling
  // exactly four. 2100 has 28 days because a century is a leap year only when 400 divides it.
  const struct {
    int mes, ano;
    int dias;
    int colunaPrimeiro;  // Sunday 0
    // Row 0 holds the weekday names, so this is 1 + (colunaPrimeiro + dias - 1) / 7 in whole
    // numbers. March 2025 gives 1 + 36 / 7 = 6, and February 2015 gives 1 + 27 / 7 = 4.
    int linhaUltimo;     // row of the last day
  } casos[] = {
    {2, 2024, 29, 4, 5}, {2, 2023, 28, 3, 5}, {2, 2100, 28, 1, 5},
    {3, 2025, 31, 6, 6},  // starts on a Saturday: the 31st reaches row 6
    {4, 2024, 30, 1, 5}, {2, 2015, 28, 0, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.mes).arg(c.ano).toStdString());
    EXPECT_EQ(FDiasDoMesRs(c.mes, c.ano), c.dias);
    EXPECT_EQ(FColunaPrimeiroDiaRs(c.mes, c.ano), c.colunaPrimeiro);
    // The list needs one amount per day, with day d at index d - 1.
    const QList<QStringList> g = FCalendarioRs(c.mes, c.ano, QList<double>(c.dias, 0.0));
    // There are seven rows even when the month needs fewer, so unused weeks are blank rows and not
    // missing ones.
    ASSERT_EQ(g.size(), 7);
    EXPECT_EQ(g.first(), (QStringList{"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"}));
    EXPECT_EQ(g.at(1).at(c.colunaPrimeiro), "01        0,00");
    int preenchidas = 0, linhaUltimo = 0;
    for (int l = 1; l < 7; ++l)
      for (int col = 0; col < 7; ++col)
        if (!g.at(l).at(col).isEmpty()) {
          ++preenchidas;
          // Cells begin with their two-digit day, so the number of days matches the last day's
          // cell alone and gives its row.
          if (g.at(l).at(col).startsWith(QString::number(c.dias))) linhaUltimo = l;
        }
    // Counting the filled cells catches a day lost or written twice, which checking the first and
    // last places would miss.
    EXPECT_EQ(preenchidas, c.dias);
    EXPECT_EQ(linhaUltimo, c.linhaUltimo);
  }
  // The day takes two digits and the amount is right-aligned in twelve places. An amount wider
  // than that is not cut: 123.456.789,50 has fourteen characters and follows the "31" directly.
  EXPECT_EQ(FCelulaDiaRs(5, 1234.56), "05    1.234,56");
  EXPECT_EQ(FCelulaDiaRs(31, 123456789.5), "31123.456.789,50");
  // The total has no thousands separator, unlike the amounts in the cells.
  EXPECT_EQ(FTotalMesRs(1234.56), "1234,56");
  EXPECT_EQ(FTotalMesRs(0), "0,00");
}

class RsMes : public CaTesteConsulta {
protected:
  TContMes* w() { return static_cast<TContMes*>(janela.data()); }
  // A place without an item reads as empty text, so blank days can be compared without testing for
  // null first.
  QString celula(int l, int c) { return w()->Calendario->item(l, c) ? w()->Calendario->item(l, c)->text() : QString(); }
};

// March 2024 (starts on a Friday): the open and partly paid payables; the
// protested and the paid ones left out; the "02" one converted at its due date.
TEST_F(RsMes, SomasDoMesPorDia)
{
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  // In currency 02 an amount is divided by the quotation of its due date: 67 on the 5th becomes
  // 13.4 at 5, and 55 on the 20th becomes 10 at 5.5.
  const struct {
    const char* caso;
    const char* emp1;
    const char* emp2;
    const char* tipo;
    const char* moeda;
    // Holds just the days with something due; the loop takes 0 for a day that is absent, so an
    // amount on an unexpected day fails too.
    QMap<int, double> dias;
  } casos[] = {
    {"todas", "00", "03", "", "01", {{5, 67}, {10, 200}, {11, 60}, {20, 55}}},
    {"filial 02", "02", "02", "", "01", {{20, 55}}},
    {"tipo NF", "00", "03", "NF", "01", {{10, 200}}},
    {"moeda 02", "00", "03", "", "02", {{5, 13.4}, {10, 40}, {11, 12}, {20, 10}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QList<double> v = FValoresMesRs(db, c.emp1, c.emp2, c.tipo, c.moeda, 3, 2024);
    // One value per day of March, zero days included. It is asserted because the loop indexes up
    // to 30.
    ASSERT_EQ(v.size(), 31);
    // Converted amounts come from divisions, so they are compared within a tolerance and not for
    // equality.
    for (int d = 1; d <= 31; ++d) EXPECT_NEAR(v.at(d - 1), c.dias.value(d, 0.0), 1e-9) << "dia " << d;
  }
}

TEST_F(RsMes, JanelaMostraOMesELimpa)
{
  abre<TContMes>([] { return new TContMes(); });
  EXPECT_EQ(w()->windowTitle(), "Contas a Pagar no Mês");
  EXPECT_FALSE(w()->filtro()->CodFornec->isVisible());
  EXPECT_FALSE(w()->filtro()->DataIni->isVisible());
  EXPECT_EQ(w()->MesAno->text(), QDate::currentDate().toString("MM/yyyy"));
  w()->MesAno->setText("03/2024");
  teste::clica(w()->BtOk);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  ASSERT_TRUE(w()->Calendario->isVisible());
  EXPECT_EQ(celula(0, 6), "Sábado");
  // 1 March 2024 is a Friday, column 5, so Thursday's cell in the first week stays blank.
  EXPECT_EQ(celula(1, 4), "");
  EXPECT_EQ(celula(1, 5), "01        0,00");
  EXPECT_EQ(celula(2, 2), "05       67,00");
  // Day 10 sits at offset 5 + 9 = 14, which is row 14 / 7 + 1 = 3 and column 0.
  EXPECT_EQ(celula(3, 0), "10      200,00");
  EXPECT_EQ(celula(4, 3), "20       55,00");
  EXPECT_EQ(celula(6, 0), "31        0,00");
  EXPECT_EQ(w()->LBTotal->text(), "382,00");
  EXPECT_FALSE(w()->BtOk->isEnabled());
  EXPECT_FALSE(w()->MesAno->isEnabled());
  // The branch fields were left empty; the query fills them with the whole range and shows it.
  EXPECT_EQ(w()->filtro()->CodEmpresa1->text(), "00");
  EXPECT_EQ(w()->filtro()->CodEmpresa2->text(), "03");
  // Esc with the month shown clears (the month stays); again closes.
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_FALSE(w()->Calendario->isVisible());
  EXPECT_TRUE(w()->BtOk->isEnabled());
  EXPECT_EQ(w()->MesAno->text(), "03/2024");
  EXPECT_EQ(w()->LBTotal->text(), "");
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

TEST_F(RsMes, RecusasNaoMostramOMes)
{
  abre<TContMes>([] { return new TContMes(); });
  const struct {
    const char* caso;
    const char* campo;
    const char* texto;
    const char* mensagem;
  } casos[] = {
    {"mês inválido", "MesAno", "13/2024", "Mes/Ano inválido !"},
    {"mês em branco", "MesAno", "", "Mes/Ano não pode ficar em Branco !"},
    {"filial inexistente", "CodEmpresa1", "09", "Empresa não Cadastrada !"},
    {"moeda em branco", "CodMoeda", "", "Moeda não pode ficar em branco !"},
    {"moeda inexistente", "CodMoeda", "77", "Moeda não cadastrada !"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // After a refusal the window is still in entry state; the button is clicked when it can be, so
    // what the last case typed is cleared.
    if (teste::podeClicar(w()->NovaConsulta)) teste::clica(w()->NovaConsulta);
    processa();
    // A good month goes in first so that the case's own field is the one refused. The order
    // matters for the MesAno rows, whose text replaces it below.
    w()->MesAno->setText("03/2024");
    novasMensagens();
    w()->findChild<QLineEdit*>(c.campo)->setText(QString::fromUtf8(c.texto));
    teste::clica(w()->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_FALSE(w()->Calendario->isVisible());
    EXPECT_TRUE(w()->BtOk->isEnabled());
  }
}

// The month is completed as a date before it is checked, and written back:
// a two-digit year takes its century from the base year.
TEST_F(RsMes, MesAnoCompletadoAntesDaVerificacao)
{
  // The pivot for two-digit years, set before the window opens: 24 lies below 50 and becomes 2024,
  // 99 lies above it and becomes 1999. It is a global, so the test puts 0 back at its end.
  AnoBaseAtual = 50;
  abre<TContMes>([] { return new TContMes(); });
  // A refused month leaves "/", which is what the emptied field reads. The blank entry ends the
  // same way but has a message of its own.
  const struct {
    const char* digitado;
    const char* fica;      // the field after leaving it with Enter
    const char* mensagem;  // empty: accepted
  } casos[] = {
    {"03/24", "03/2024", ""},
    {"03/2024", "03/2024", ""},
    {"11/99", "11/1999", ""},
    {"13/24", "/", "Mes/Ano inválido !"},
    {"00/2024", "/", "Mes/Ano inválido !"},
    {"", "/", "Mes/Ano não pode ficar em Branco !"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    novasMensagens();
    // Here the field is left with Enter, so the completion and the check come from leaving it and
    // not from BtOk.
    saiCom(w()->MesAno, QString::fromLatin1(c.digitado));
    EXPECT_EQ(w()->MesAno->text(), QString::fromLatin1(c.fica));
    const QString m = QString::fromUtf8(c.mensagem);
    EXPECT_EQ(novasMensagens(), m.isEmpty() ? QStringList{} : QStringList{m});
  }
  // "03/24" and OK: March 2024 is shown.
  w()->MesAno->setText("03/24");
  // The text was set without leaving the field, so BtOk has to complete "03/24" itself before it
  // reads the month.
  teste::clica(w()->BtOk);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_TRUE(w()->Calendario->isVisible());
  EXPECT_EQ(w()->MesAno->text(), "03/2024");
  EXPECT_EQ(w()->LBTotal->text(), "382,00");
  AnoBaseAtual = 0;
}

// Opened by its menu key, the window in each of its two states: entering the
// filters and showing a month; "&Limpar" and Esc return to entering.
TEST_F(RsMes, EstadosDaJanelaPorModo)
{
  // The branch lists open for choosing.
  executar(contagem("SELECT COUNT(*) FROM PARACAD") ? QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")
                                                    : QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
  PRegistraJanelasPayables();
  abre<QWidget>([] { return TCatalogoJanelas::criar("ContMes", nullptr); });
  const QStringList campos{"CodEmpresa1", "MostraEmpresa1", "CodEmpresa2", "MostraEmpresa2", "TipoDocto",
                           "MostraTipoDoc", "CodMoeda", "MostraMoeda", "MesAno", "BtOk", "NovaConsulta", "BtSair"};
  const auto estado = [&] {
    QStringList r;
    for (const QString& n : campos) {
      // A name that finds no widget reads as not shown, so a renamed control fails the comparison
      // and does not crash it.
      QWidget* c = w()->findChild<QWidget*>(n);
      r << n + (c && c->isVisible() ? (c->isEnabled() ? ":H" : ":D") : ":O");
    }
    r << QStringLiteral("Calendario") + (w()->Calendario->isVisible() ? ":V" : ":O");
    return r;
  };
  // The filters and MesAno change together, so one suffix serves them. NovaConsulta and BtSair
  // stay enabled in both states.
  const auto todos = [&](const char* sufixoFiltros, const char* ok, const char* cal) {
    QStringList r;
    for (const QString& n : campos) {
      if (n == "BtOk") r << n + ok;
      else if (n == "NovaConsulta" || n == "BtSair") r << n + ":H";
      else r << n + sufixoFiltros;
    }
    r << QStringLiteral("Calendario") + cal;
    return r;
  };
  // The steps follow one another in one window. The month is typed once: clearing keeps it, so the
  // second BtOk shows March 2024 again.
  const struct {
    const char* modo;
    std::function<void()> acao;
    QStringList esperado;
  } modos[] = {
    {"entrada", [] {}, todos(":H", ":H", ":O")},
    {"mês mostrado", [&] { w()->MesAno->setText("03/2024"); teste::clica(w()->BtOk); }, todos(":D", ":D", ":V")},
    {"limpar", [&] { teste::clica(w()->NovaConsulta); }, todos(":H", ":H", ":O")},
    {"mês mostrado de novo", [&] { teste::clica(w()->BtOk); }, todos(":D", ":D", ":V")},
    {"Esc", [&] { tecla(Qt::Key_Escape); }, todos(":H", ":H", ":O")},
  };
  for (const auto& m : modos) {
    SCOPED_TRACE(m.modo);
    m.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), m.esperado);
  }
  EXPECT_EQ(w()->MesAno->text(), "03/2024");
  // Returning to entry puts the focus on the first filter, ready for another query.
  EXPECT_EQ(foco(), w()->filtro()->CodEmpresa1);
}

TEST_F(RsMes, ChaveDoMenuAbreAJanela)
{
  PRegistraJanelasPayables();
  ASSERT_TRUE(TCatalogoJanelas::existe("ContMes"));
  QWidget* j = TCatalogoJanelas::criar("ContMes", nullptr);
  // Hands the window to the fixture, since it was created without abre.
  janela = j;
  EXPECT_EQ(j->windowTitle(), "Contas a Pagar no Mês");
  EXPECT_EQ(TCatalogoJanelas::criar("ContMes", nullptr), j);
}
