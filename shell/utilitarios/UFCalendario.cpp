/*
 * Provides a calendar moved by month and year buttons, and two windows built on it: a plain one
 * and one that opens and prints the agenda. Each button reads the selected date, passes it through
 * the calendario rules and writes the result back with PDefineDia. In the agenda window a double
 * click puts the day in DataAgenda and opens or refills TFAgenda. Its print panel takes the place
 * of the calendar; the period and the ticked hours go to TAgendaBO for the rows, and these to
 * PFAgenda for the report.
 */
#include "shell/utilitarios/UFCalendario.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCursorEspera.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "shell/utilitarios/UAgendaBO.h"
#include "shell/utilitarios/UApoioUtilitarios.h"
#include "shell/utilitarios/UFAgenda.h"
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

// Each points to the window created last, or is null when that one has been destroyed; other
// windows use them to find it.
TFCalendario* TFCalendario::FCalendario = nullptr;
TFCalendAgenda* TFCalendAgenda::FCalendAgenda = nullptr;

// ---------------------------------------------------------------------------
// The shared calendar

TFrmCalendarioBase::TFrmCalendarioBase(QWidget* pai, bool comLegendas) : TFrmBasico(pai)
{
  // The panel is created without a place in the window: each derived constructor adds it to its
  // own layout.
  PainelCalendario = new QWidget(this);
  PainelCalendario->setObjectName(QStringLiteral("PainelCalendario"));
  Calendario = new QCalendarWidget(PainelCalendario);
  Calendario->setObjectName(QStringLiteral("Calendario"));
  Calendario->setFirstDayOfWeek(Qt::Sunday);
  // With Qt's own navigation bar hidden, lbMes and lbAno show the month and year and the four
  // buttons change them.
  Calendario->setNavigationBarVisible(false);
  Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  lbMes = new QLabel(PainelCalendario);
  lbMes->setObjectName(QStringLiteral("lbMes"));
  lbAno = new QLabel(PainelCalendario);
  lbAno->setObjectName(QStringLiteral("lbAno"));
  // Buttons show either the caption or an icon, but both kinds get the caption as tooltip, without
  // the shortcut mark: "R&etorna Ano" gives "Retorna Ano".
  const auto botao = [this, comLegendas](const char* nome, const char* legenda, QStyle::StandardPixmap icone) {
    auto* b = new QPushButton(PainelCalendario);
    b->setObjectName(QString::fromLatin1(nome));
    const QString texto = QString::fromUtf8(legenda);
    if (comLegendas) b->setText(texto);
    else b->setIcon(style()->standardIcon(icone));
    b->setToolTip(QString(texto).remove(QLatin1Char('&')));
    return b;
  };
  btRetornaMes = botao("btRetornaMes", "&Retorna Mês", QStyle::SP_ArrowLeft);
  btAvancaMes = botao("btAvancaMes", "&Avança Mês", QStyle::SP_ArrowRight);
  btRetornaAno = botao("btRetornaAno", "R&etorna Ano", QStyle::SP_MediaSeekBackward);
  btAvancaAno = botao("btAvancaAno", "A&vança Ano", QStyle::SP_MediaSeekForward);

  auto* topo = new QHBoxLayout;
  topo->addWidget(lbMes);
  topo->addStretch(1);
  topo->addWidget(lbAno);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {btRetornaAno, btRetornaMes, btAvancaMes, btAvancaAno}) botoes->addWidget(b);
  auto* v = new QVBoxLayout(PainelCalendario);
  v->addLayout(topo);
  v->addWidget(Calendario, 1);
  v->addLayout(botoes);

  connect(btRetornaMes, &QPushButton::clicked, this, &TFrmCalendarioBase::btRetornaMesClick);
  connect(btAvancaMes, &QPushButton::clicked, this, &TFrmCalendarioBase::btAvancaMesClick);
  connect(btRetornaAno, &QPushButton::clicked, this, &TFrmCalendarioBase::btRetornaAnoClick);
  connect(btAvancaAno, &QPushButton::clicked, this, &TFrmCalendarioBase::btAvancaAnoClick);
  // Keeps the labels right when the user picks a day in the grid, which does not pass through
  // PDefineDia.
  connect(Calendario, &QCalendarWidget::selectionChanged, this, &TFrmCalendarioBase::PAtualizaLabels);
  PDefineDia(TDiaCalendario::de(QDate::currentDate()));
}

TDiaCalendario TFrmCalendarioBase::FDiaAtual() const { return TDiaCalendario::de(Calendario->selectedDate()); }

// Sets selection, visible page and labels together so the three agree. The date must exist, which
// is why the button handlers go through the calendario rules first.
void TFrmCalendarioBase::PDefineDia(const TDiaCalendario& d)
{
  Calendario->setSelectedDate(d.data());
  Calendario->setCurrentPage(d.ano, d.mes);
  PAtualizaLabels();
}

void TFrmCalendarioBase::PAtualizaLabels()
{
  const QDate d = Calendario->selectedDate();
  lbMes->setText(FNomeMesNumero(d.month()));
  lbAno->setText(QString::number(d.year()));
}

// The move starts from the selected day and keeps no memory of an earlier one: from 31/05 one
// month back gives 30/04, and forward again gives 30/05.
void TFrmCalendarioBase::btRetornaMesClick() { PDefineDia(calendario::FRetornaMes(FDiaAtual())); }
void TFrmCalendarioBase::btAvancaMesClick() { PDefineDia(calendario::FAvancaMes(FDiaAtual())); }
void TFrmCalendarioBase::btRetornaAnoClick() { PDefineDia(calendario::FRetornaAno(FDiaAtual())); }
void TFrmCalendarioBase::btAvancaAnoClick() { PDefineDia(calendario::FAvancaAno(FDiaAtual())); }

void TFrmCalendarioBase::PCentraliza()
{
  // The flag limits centring to the first showing, so that later ones respect where the user left
  // the window.
  if (m_centralizada) return;
  PCentralizaJanelaFilha(this);
  m_centralizada = true;
}

// ---------------------------------------------------------------------------
// "Calendário"

TFCalendario::TFCalendario(QWidget* pai) : TFrmCalendarioBase(pai, true)
{
  setObjectName(QStringLiteral("FCalendario"));
  setWindowTitle(QStringLiteral("Calendário"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(PainelCalendario);
  resize(420, 320);
  FCalendario = this;
}

TFCalendario::~TFCalendario()
{
  // Tests the pointer first, so that an older window being destroyed leaves a newer one
  // registered.
  if (FCalendario == this) FCalendario = nullptr;
}

void TFCalendario::showEvent(QShowEvent* evento)
{
  TFrmCalendarioBase::showEvent(evento);  // posts the caption to the usage analytics
  PCentraliza();
}

// ---------------------------------------------------------------------------
// "Agenda "

TFCalendAgenda::TFCalendAgenda(QWidget* pai) : TFrmCalendarioBase(pai, false)
{
  setObjectName(QStringLiteral("FCalendAgenda"));
  setWindowTitle(QStringLiteral("Agenda "));
  btImprimirAgenda = new QPushButton(QStringLiteral(" &Imprimir Agenda- F6"), PainelCalendario);
  btImprimirAgenda->setObjectName(QStringLiteral("btImprimirAgenda"));
  // Relies on the base constructor having given the panel a QVBoxLayout. Being inside the panel,
  // the button disappears with it when the print panel is shown.
  static_cast<QVBoxLayout*>(PainelCalendario->layout())->addWidget(btImprimirAgenda);
  StatusBar = new QLabel(QStringLiteral("Para consultar o calendário de um duplo click no dia desejado."), this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  // Must come before the layout below, which adds the PainelImpressao created there.
  montaPainelImpressao();
  auto* v = new QVBoxLayout(this);
  v->addWidget(PainelCalendario, 1);
  v->addWidget(PainelImpressao, 1);
  v->addWidget(StatusBar);
  // The calendar and print panels take turns; which one is hidden is the state that the key and
  // click handlers test.
  PainelImpressao->hide();
  resize(460, 380);

  PFAgenda = new TPrintFast(this);
  PFAgenda->setObjectName(QStringLiteral("PFAgenda"));
  PFAgenda->PageHeader = false;
  PFAgenda->PageWidth = 108;

  // Qt sends this signal for a double click and also for Enter on a day.
  connect(Calendario, &QCalendarWidget::activated, this, &TFCalendAgenda::CalendarioDblClick);
  connect(btImprimirAgenda, &QPushButton::clicked, this, &TFCalendAgenda::btImprimirAgendaClick);
  FCalendAgenda = this;
}

TFCalendAgenda::~TFCalendAgenda()
{
  if (FCalendAgenda == this) FCalendAgenda = nullptr;
}

void TFCalendAgenda::montaPainelImpressao()
{
  PainelImpressao = new QGroupBox(QStringLiteral("Impressão da agenda"), this);
  PainelImpressao->setObjectName(QStringLiteral("PainelImpressao"));
  const auto data = [this](const char* nome) {
    auto* e = new QLineEdit(PainelImpressao);
    e->setObjectName(QString::fromLatin1(nome));
    // Asks for digits with "_" in the unfilled places, the form FDataEmBranco recognises as blank.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
  };
  DataIni = data("DataIni");
  DataFim = data("DataFim");
  auto* g = new QGridLayout(PainelImpressao);
  g->addWidget(new QLabel(QStringLiteral("Período"), PainelImpressao), 0, 0);
  g->addWidget(DataIni, 0, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("a"), PainelImpressao), 0, 3);
  g->addWidget(DataFim, 0, 4, 1, 2);
  for (int h = TAgendaBO::kPrimeiraHora; h <= TAgendaBO::kUltimaHora; ++h) {
    auto* c = new QCheckBox(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')), PainelImpressao);
    c->setObjectName(QStringLiteral("ck%1").arg(h, 2, 10, QLatin1Char('0')));
    // Three rows of five boxes: hour 6 goes to row 1, column 0, hour 11 to row 2, column 0, and
    // hour 20 to row 3, column 4. The same offset is the index in ckHoras, from which
    // btImprimirClick recovers the hour.
    const int i = h - TAgendaBO::kPrimeiraHora;
    g->addWidget(c, 1 + i / 5, i % 5);
    ckHoras << c;
  }
  ckMarcarTodos = new QCheckBox(QStringLiteral("&Marcar todos"), PainelImpressao);
  ckMarcarTodos->setObjectName(QStringLiteral("ckMarcarTodos"));
  ckUmDiaPorPagina = new QCheckBox(QStringLiteral("&Um dia por página"), PainelImpressao);
  ckUmDiaPorPagina->setObjectName(QStringLiteral("ckUmDiaPorPagina"));
  g->addWidget(ckMarcarTodos, 4, 0, 1, 2);
  g->addWidget(ckUmDiaPorPagina, 4, 2, 1, 3);
  btImprimir = new QPushButton(QStringLiteral("&Imprimir"), PainelImpressao);
  btImprimir->setObjectName(QStringLiteral("btImprimir"));
  btCancelar = new QPushButton(QStringLiteral("&Cancelar"), PainelImpressao);
  btCancelar->setObjectName(QStringLiteral("btCancelar"));
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  b->addWidget(btImprimir);
  b->addWidget(btCancelar);
  g->addLayout(b, 5, 0, 1, 6);
  // The clicked signal answers the user alone, not setChecked, so code that ticks this box must
  // call the handler itself.
  connect(ckMarcarTodos, &QCheckBox::clicked, this, &TFCalendAgenda::ckMarcarTodosClick);
  connect(btImprimir, &QPushButton::clicked, this, &TFCalendAgenda::btImprimirClick);
  connect(btCancelar, &QPushButton::clicked, this, &TFCalendAgenda::btCancelarClick);
}

void TFCalendAgenda::showEvent(QShowEvent* evento)
{
  // This window does not post its showing to the usage analytics.
  QDialog::showEvent(evento);
  PCentraliza();
}

void TFCalendAgenda::closeEvent(QCloseEvent* evento)
{
  // The day window is closed first because it works for this calendar. Its closeEvent does not
  // save, so texts not confirmed with Ok are dropped.
  if (TFAgenda::FAgenda) TFAgenda::FAgenda->close();
  TFrmCalendarioBase::closeEvent(evento);
}

// Tests isHidden instead of isVisible, so the answer does not depend on whether the window itself
// is on screen.
bool TFCalendAgenda::FPainelImpressaoVisivel() const { return !PainelImpressao->isHidden(); }

void TFCalendAgenda::CalendarioDblClick()
{
  if (FPainelImpressaoVisivel()) return;
  // Must be set before the day window is shown or refilled, because PPreencheGrid reads it.
  DataAgenda = Calendario->selectedDate();
  TFAgenda* agenda = TFAgenda::FAgenda;
  // A new window builds and loads itself in its showEvent. One already open may get no such event,
  // so its grid is rebuilt and filled here for the new day.
  if (!agenda) {
    agenda = new TFAgenda;
    QMdiSubWindow* minha = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The day window joins the MDI area only when this calendar is itself inside one; otherwise it
    // opens as a window of its own.
    if (minha && minha->mdiArea()) {
      QMdiSubWindow* sub = minha->mdiArea()->addSubWindow(agenda);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      // The frame has to go when its content is destroyed. The guarded pointer turns null if the
      // frame is destroyed first, so the handler never touches a deleted object.
      QPointer<QMdiSubWindow> moldura(sub);
      connect(agenda, &QObject::destroyed, sub, [moldura] {
        if (moldura) moldura->deleteLater();
      });
    }
    agenda->show();
  } else {
    agenda->PMontaGrid();
    agenda->PPreencheGrid();
  }
  // Inside an MDI area the frame is what must be shown and raised; outside it, the window itself.
  QWidget* alvo = qobject_cast<QMdiSubWindow*>(agenda->parentWidget()) ? agenda->parentWidget() : agenda;
  alvo->show();
  alvo->raise();
  if (auto* moldura = qobject_cast<QMdiSubWindow*>(alvo))
    if (moldura->mdiArea()) moldura->mdiArea()->setActiveSubWindow(moldura);
  agenda->activateWindow();
}

bool TFCalendAgenda::FTeclaEnter()
{
  QWidget* f = focusWidget();
  // Enter with the focus in the calendar opens the day, as a double click does, and ends there.
  if (!FPainelImpressaoVisivel() && f && Calendario->isAncestorOf(f)) {
    CalendarioDblClick();
    return true;
  }
  // Returning true marks the key as handled, so a date that fails its check keeps the base class
  // from acting on Enter.
  if (f == DataIni && !FValidaDataIni()) return true;
  if (f == DataFim && !FValidaDataFim()) return true;
  return TFrmCalendarioBase::FTeclaEnter();
}

bool TFCalendAgenda::FTeclaEsc()
{
  // Esc first leaves the print panel; the base class handles it only when the calendar is showing.
  if (FPainelImpressaoVisivel()) {
    btCancelarClick();
    return true;
  }
  return TFrmCalendarioBase::FTeclaEsc();
}

bool TFCalendAgenda::FTeclaF6()
{
  // The key counts as handled even with the panel already open, where it must not reset the dates
  // and hours chosen.
  if (!FPainelImpressaoVisivel()) btImprimirAgendaClick();
  return true;
}

void TFCalendAgenda::btImprimirAgendaClick()
{
  PainelCalendario->hide();
  PainelImpressao->show();
  DataIni->setText(DataMovAtual);
  DataFim->setText(DataMovAtual);
  // setChecked does not send clicked, so the handler is called by hand to tick the fifteen hours
  // as well.
  ckMarcarTodos->setChecked(true);
  ckMarcarTodosClick();
  DataIni->setFocus();
}

void TFCalendAgenda::btCancelarClick()
{
  // Returns to the calendar. It also serves as the way out when printing is given up or finds no
  // rows.
  PainelImpressao->hide();
  PainelCalendario->show();
  Calendario->setFocus();
}

void TFCalendAgenda::ckMarcarTodosClick()
{
  // Copies the state in one direction: unticking clears the hours, while changing a single hour
  // leaves the master box as it is.
  for (QCheckBox* c : ckHoras) c->setChecked(ckMarcarTodos->isChecked());
}

bool TFCalendAgenda::FValidaDataIni()
{
  // A blank date is filled with DataMovAtual and accepted at once; one with digits is checked
  // together with the other end of the period.
  if (FDataEmBranco(DataIni)) {
    DataIni->setText(DataMovAtual);
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        QStringLiteral("Ini"));
}

bool TFCalendAgenda::FValidaDataFim()
{
  if (FDataEmBranco(DataFim)) {
    DataFim->setText(DataMovAtual);
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        QStringLiteral("Fim"));
}

void TFCalendAgenda::btImprimirClick()
{
  // The final date is checked only if the initial one passed, so one failure does not lead to a
  // second check.
  if (!FValidaDataIni() || !FValidaDataFim()) return;
  const QDate ini = QDate::fromString(DataIni->text(), QStringLiteral("dd/MM/yyyy"));
  const QDate fim = QDate::fromString(DataFim->text(), QStringLiteral("dd/MM/yyyy"));
  // Conversion gives a null date for text that is not a real day, such as 31/02/2024, and printing
  // stops before the options window opens.
  if (!ini.isValid() || !fim.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Período inválido."), DataIni);
    return;
  }
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FCalendAgenda"));
  tela->ShowModal();
  if (OpcaoImpressao != QLatin1String("V") && OpcaoImpressao != QLatin1String("I")) {
    OpcaoImpressao.clear();
    btCancelarClick();
    return;
  }
  PFAgenda->SetPreview(OpcaoImpressao == QLatin1String("V"));
  OpcaoImpressao.clear();
  QList<int> horas;
  // Box i stands for hour 6 + i, so the third box, i = 2, adds hour 8.
  for (int i = 0; i < ckHoras.size(); ++i)
    if (ckHoras[i]->isChecked()) horas << TAgendaBO::kPrimeiraHora + i;
  QList<TAgendaBO::TLinha> linhas;
  try {
    // Lives inside the try block alone, so it is destroyed before an error message is shown.
    TCursorEspera espera;
    linhas = TAgendaBO::FLinhasImpressao(TConexoesPrograma::get()->DbOrvalis(), UsuarioAtual, ini, fim, horas);
  } catch (const std::exception& e) {
    TMessageUtil::FErro(QString::fromUtf8(e.what()));
    return;
  }
  // Tested before the printer is configured, so a period without rows never reaches that step.
  // Reminders are asked for even with no hour ticked, so ticking none can still give a report.
  if (linhas.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existe dado para este relatório"));
    btCancelarClick();
    return;
  }
  // Set again for each print, before the configuration step, so that the report starts from these
  // values whatever an earlier run left in the engine.
  PFAgenda->PageHeader = false;
  PFAgenda->PageWidth = 108;
  // A false result ends here with the print panel still open and its choices kept.
  if (!FConfiguraImpressao(PFAgenda, QStringLiteral("FCalendAgenda"))) return;
  TAgendaBO::PImprime(PFAgenda, UsuarioAtual, linhas, ckUmDiaPorPagina->isChecked());
}
