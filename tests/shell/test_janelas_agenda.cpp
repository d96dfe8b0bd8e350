// The calendar and agenda windows driven as the user does: the month and
// year buttons with their labels, Enter on a day opening that day's agenda
// of the logged user, hours saved and cleared through "&Ok", the print panel
// (F6, its ticks, Esc) and the printed agenda of a period.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include "shell/utilitarios/UFAgenda.h"
#include "shell/utilitarios/UFCalendario.h"
#include "shell/principal/UTraducaoQt.h"
#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include <QAbstractFileIconProvider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <functional>

namespace {
// Fixture for the calendar and agenda tests. Each test starts with JOAO as the current user,
// 05/03/2024 as the working date and a freshly filled window catalogue. User, date, catalogue,
// modal executor and the open agenda pointer are all global state, so TearDown has to undo what
// could reach the next test.
class JanelasAgenda : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "JOAO";
    DataMovAtual = "05/03/2024";
    TCatalogoJanelas::PLimpa();
    PRegistraJanelasUtilitarios();
  }
  void TearDown() override
  {
    // An agenda can still be open here, for example when an ASSERT ends a test halfway. It is
    // deleted before the catalogue and the base fixture are torn down, so that it does not outlive
    // its test.
    if (TFAgenda::FAgenda) delete TFAgenda::FAgenda;
    TCatalogoJanelas::PLimpa();
    TExecutorModal::PRestaura();
    TesteCadastro::TearDown();
  }
  // Opens a window through its catalogue key instead of constructing it, which also exercises the
  // registration done in SetUp. The cast is unchecked, so T must be the class registered under
  // that key.
  template <typename T> T* abreChave(const char* chave)
  {
    return abre<T>([chave] { return static_cast<T*>(TCatalogoJanelas::criar(QString::fromLatin1(chave), nullptr)); });
  }
  QString rotulo(const char* nome) { return janela->findChild<QLabel*>(nome)->text(); }
  // Replaces the running of modal dialogs so that none waits for a user. A print preview closes
  // itself and is not counted; any other dialog is counted in destinos, shown, and has the named
  // button clicked. The lambda holds this, so it must not outlive the test: PRestaura in TearDown
  // removes it.
  void destino(const QString& botao)
  {
    TExecutorModal::setExecutor([this, botao](QDialog* d) {
      if (auto* p = qobject_cast<TPFPreview*>(d)) {
        p->PSair();
        return int(QDialog::Rejected);
      }
      ++destinos;
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(botao)) b->click();
      // A dialog that lacks the button, or stays open after the click, is rejected here so the
      // caller gets a result.
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }
  int destinos = 0;
};
} // namespace

TEST_F(JanelasAgenda, CalendarioMoveMesEAno)
{
  auto* c = abreChave<TFCalendario>("FCalendario");
  EXPECT_EQ(c->windowTitle(), "Calendário");
  EXPECT_EQ(bt("btRetornaMes")->text(), "&Retorna Mês");
  EXPECT_EQ(bt("btAvancaAno")->text(), "A&vança Ano");
  EXPECT_EQ(c->calendario()->firstDayOfWeek(), Qt::Sunday);
  // The day is given as day, month, year. 31 March is chosen because the target months are
  // shorter: one month back is clamped to 29 February in leap year 2024, and one year on is
  // clamped again to 28 February 2025.
  c->PDefineDia({31, 3, 2024});
  bt("btRetornaMes")->click();
  EXPECT_EQ(c->calendario()->selectedDate(), QDate(2024, 2, 29));
  EXPECT_EQ(rotulo("lbMes"), "Fevereiro");
  EXPECT_EQ(rotulo("lbAno"), "2024");
  bt("btAvancaAno")->click();
  EXPECT_EQ(c->calendario()->selectedDate(), QDate(2025, 2, 28));
  EXPECT_EQ(rotulo("lbAno"), "2025");
  // The catalogue hands back the window already open.
  EXPECT_EQ(TCatalogoJanelas::criar("FCalendario", nullptr), c);
}

// Started as the program starts (Brazilian Portuguese for Qt's own texts and
// formats), the calendar heads its columns with the weekdays in Portuguese
// and the file dialog calls a folder "Pasta".
TEST_F(JanelasAgenda, DiasDaSemanaEmPortugues)
{
  // Installed before the window is created, so that the calendar is built with the Portuguese
  // texts. The result may be null, hence the test before its removal.
  QTranslator* traducao = FInstalaTraducaoQt();
  auto* c = abreChave<TFCalendario>("FCalendario");
  // QCalendarWidget draws its days in an inner table view; row 0 of that view's model holds the
  // weekday headings.
  auto* dias = c->calendario()->findChild<QTableView*>();
  ASSERT_NE(dias, nullptr);
  QStringList titulos;
  for (int coluna = 0; coluna < 7; ++coluna) titulos << dias->model()->index(0, coluna).data().toString();
  QStringList esperados;
  const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  // Qt numbers the days from 1 for Monday to 7 for Sunday, so 7 comes first to match a week that
  // starts on Sunday.
  for (const int dia : {7, 1, 2, 3, 4, 5, 6}) esperados << brasil.dayName(dia, QLocale::ShortFormat);
  QTemporaryDir pasta;
  // The provider looks at the path itself, so a real directory is needed for it to answer with the
  // folder text.
  const QString tipoPasta = QAbstractFileIconProvider().type(QFileInfo(pasta.path()));
  if (traducao) {
    QCoreApplication::removeTranslator(traducao);
    delete traducao;
  }
  // The default locale is global to the process; it is put back so later tests do not run with
  // Brazilian formats.
  QLocale::setDefault(QLocale::system());
  EXPECT_EQ(titulos, esperados);
  EXPECT_FALSE(titulos.contains("Sun") || titulos.contains("Mon")) << titulos.join(" ").toStdString();
  EXPECT_EQ(tipoPasta, "Pasta");
}

TEST_F(JanelasAgenda, EnterAbreODiaGravaELimpaHoras)
{
  // Same day and hour as the entry JOAO makes below, so a read, save or delete that ignored the
  // user would show up.
  executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('MARIA', '2024-03-05', 8, 'DELA')");
  auto* c = abreChave<TFCalendAgenda>("FCalendAgenda");
  EXPECT_EQ(c->windowTitle(), "Agenda ");
  EXPECT_EQ(bt("btRetornaMes")->text(), "");
  EXPECT_EQ(rotulo("StatusBar"), "Para consultar o calendário de um duplo click no dia desejado.");
  c->PDefineDia({5, 3, 2024});
  c->calendario()->setFocus();
  tecla(Qt::Key_Return);
  TFAgenda* a = TFAgenda::FAgenda;
  ASSERT_NE(a, nullptr);
  processa();
  EXPECT_EQ(a->windowTitle(), "Agenda do dia 5 de Março de 2024 do Usuário JOAO");
  QTableWidget* g = a->grade();
  // One heading row plus fifteen hours from 06:00 to 20:00. Row r holds hour r + 5, so row 3 is
  // 08:00.
  ASSERT_EQ(g->rowCount(), 16);
  EXPECT_EQ(g->item(0, 0)->text(), "Horários");
  EXPECT_EQ(g->item(0, 1)->text(), "Descrição");
  EXPECT_EQ(g->item(1, 0)->text(), "06:00");
  EXPECT_EQ(g->item(15, 0)->text(), "20:00");
  EXPECT_EQ(g->item(3, 1)->text(), "");  // someone else's 08:00 is not shown
  g->item(3, 1)->setText("DENTISTA");
  auto* lembrete = a->findChild<QLineEdit*>("Lembretes");
  EXPECT_EQ(lembrete->maxLength(), 65);
  lembrete->setText("PAGAR BOLETO");
  a->findChild<QPushButton*>("btOk")->click();
  processa();
  EXPECT_EQ(TFAgenda::FAgenda, nullptr);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM AGENDA WHERE USUARIO = 'JOAO' AND HORA = 8 AND OBRIGACAO = 'DENTISTA'"), 1);
  // The reminder shares the table with the hours and is stored under hour 99.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM AGENDA WHERE USUARIO = 'JOAO' AND HORA = 99 AND OBRIGACAO = 'PAGAR BOLETO'"), 1);
  // MARIA's row plus the two just saved: hours left blank create no row.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM AGENDA"), 3);

  // Opened again: the day's rows come back; clearing 08:00 deletes its row.
  teste::duploCliqueNoDia(c->calendario());
  // The first agenda is gone, so the pointer must be read again.
  a = TFAgenda::FAgenda;
  ASSERT_NE(a, nullptr);
  processa();
  EXPECT_EQ(a->grade()->item(3, 1)->text(), "DENTISTA");
  EXPECT_EQ(a->findChild<QLineEdit*>("Lembretes")->text(), "PAGAR BOLETO");
  a->grade()->item(3, 1)->setText("");
  a->findChild<QPushButton*>("btOk")->click();
  processa();
  // The row left is the reminder.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM AGENDA WHERE USUARIO = 'JOAO'"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM AGENDA WHERE USUARIO = 'MARIA'"), 1);

  // "&Sair" leaves the rows alone; closing the calendar closes an open agenda.
  teste::duploCliqueNoDia(c->calendario());
  processa();
  TFAgenda::FAgenda->grade()->item(5, 1)->setText("NAO GRAVA");
  TFAgenda::FAgenda->findChild<QPushButton*>("btSair")->click();
  processa();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM AGENDA WHERE USUARIO = 'JOAO'"), 1);
  teste::duploCliqueNoDia(c->calendario());
  processa();
  ASSERT_NE(TFAgenda::FAgenda, nullptr);
  c->close();
  processa();
  EXPECT_EQ(TFAgenda::FAgenda, nullptr);
}

TEST_F(JanelasAgenda, PainelDeImpressao)
{
  // The port in the report's configuration row is a file path beside the test database.
  const QString porta = QFileInfo(caminhoBanco()).absolutePath() + "/agenda.prn";
  executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FCalendA', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(porta));
  auto* c = abreChave<TFCalendAgenda>("FCalendAgenda");
  // Set before printing, because the lines are read back from ConteudoGuardado afterwards.
  c->motor()->ForcarGuardarConteudo = true;
  tecla(Qt::Key_F6);
  ASSERT_TRUE(c->FPainelImpressaoVisivel());
  EXPECT_EQ(janela->findChild<QGroupBox*>("PainelImpressao")->title(), "Impressão da agenda");
  // Both ends of the period start at the working date from SetUp.
  EXPECT_EQ(ed("DataIni")->text(), "05/03/2024");
  EXPECT_EQ(ed("DataFim")->text(), "05/03/2024");
  // Counts the ticked hour boxes, ck06 to ck20. The four-character length keeps out ckMarcarTodos
  // and ckUmDiaPorPagina.
  const auto marcadas = [this] {
    int n = 0;
    for (QCheckBox* k : janela->findChildren<QCheckBox*>())
      if (k->objectName().startsWith("ck") && k->objectName().size() == 4 && k->isChecked()) ++n;
    return n;
  };
  EXPECT_EQ(marcadas(), 15);
  janela->findChild<QCheckBox*>("ckMarcarTodos")->click();
  EXPECT_EQ(marcadas(), 0);

  // No row in the period: the warning, back to the calendar.
  destino("BtImprimir");
  bt("btImprimir")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Não existe dado para este relatório"});
  EXPECT_FALSE(c->FPainelImpressaoVisivel());

  // With only the reminder of the day the report still prints it.
  executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('JOAO', '2024-03-05', 99, 'LEMBRETE')");
  executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('JOAO', '2024-03-05', 7, 'SETE')");
  executar("INSERT INTO AGENDA (USUARIO, DATAAGEN, HORA, OBRIGACAO) VALUES ('MARIA', '2024-03-05', 99, 'DELA')");
  tecla(Qt::Key_F6);
  janela->findChild<QCheckBox*>("ckMarcarTodos")->click();
  bt("btImprimir")->click();
  // Two, because the destination dialog also appeared for the empty print: it comes before the
  // warning about missing data.
  EXPECT_EQ(destinos, 2);
  QStringList linhas = c->motor()->ConteudoGuardado();
  while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
  // Neither the 07:00 entry nor MARIA's reminder is expected in the text, although both are on the
  // same day.
  EXPECT_EQ(linhas, (QStringList{"AGENDA", "USUARIO.: JOAO", "TERÇA-FEIRA, 05 DE MARCO DE 2024", " ",
                                 "LEMBRETES.: LEMBRETE"}));
  // Esc on the panel goes back to the calendar, and Esc there closes.
  EXPECT_TRUE(c->FPainelImpressaoVisivel());
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(c->FPainelImpressaoVisivel());
}

// "Agenda " from the window catalogue: the calendar with its buttons, or the
// print panel in its place, through F6, "&Cancelar" and Esc (H usable,
// D disabled, O not shown).
TEST_F(JanelasAgenda, EstadosDaAgendaPeloUsuario)
{
  auto* c = abreChave<TFCalendAgenda>("FCalendAgenda");
  const QStringList nomes = {"Calendario", "btRetornaMes", "btAvancaMes", "btRetornaAno", "btAvancaAno", "btImprimirAgenda",
                             "DataIni",    "DataFim",      "ck06",        "ck20",         "ckMarcarTodos", "ckUmDiaPorPagina",
                             "btImprimir", "btCancelar",   "StatusBar"};
  // Builds one letter per name, in the order of nomes; a question mark means the window has no
  // such widget.
  const auto estado = [&] {
    QString r;
    for (const QString& n : nomes) {
      const QWidget* w = janela->findChild<QWidget*>(n);
      r += !w ? u'?' : !w->isVisible() ? u'O' : w->isEnabled() ? u'H' : u'D';
    }
    return r;
  };
  struct Passo {
    const char* descricao;
    std::function<void()> acao;
    QString esperado;
  };
  // The first six letters are the calendar and its buttons, the next eight the print panel, and
  // the last the status bar, which stays visible in both.
  const QString calendario = "HHHHHHOOOOOOOOH", impressao = "OOOOOOHHHHHHHHH";
  const QList<Passo> passos = {
    {"aberta", [] {}, calendario},
    {"F6", [&] { tecla(Qt::Key_F6); }, impressao},
    {"Cancelar", [&] { teste::clica(bt("btCancelar")); }, calendario},
    {"Imprimir Agenda", [&] { teste::clica(bt("btImprimirAgenda")); }, impressao},
    {"Esc", [&] { tecla(Qt::Key_Escape); }, calendario},
  };
  // The steps are cumulative: each starts from the state the previous one left, so their order
  // matters.
  for (const auto& p : passos) {
    p.acao();
    EXPECT_EQ(estado(), p.esperado) << p.descricao;
  }
  // The last Esc closed only the panel, not the window.
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(rotulo("StatusBar"), "Para consultar o calendário de um duplo click no dia desejado.");
  for (const char* b : {"btRetornaMes", "btAvancaMes", "btRetornaAno", "btAvancaAno"}) EXPECT_TRUE(bt(b)->text().isEmpty()) << b;
}
