/*
 * Shows one month of open payables as a calendar with its total, switching between two states:
 * filter open for editing with the calendar hidden, and result shown with the filter locked.
 * BtOkClick validates filter and month, then PExecProc reads the daily values, fills the grid and
 * locks the fields; NovaConsultaClick returns to editing. The month field lies outside the shared
 * filter, so this window checks, locks and restores it itself. Enter and Esc are handled by the
 * window according to the focused field and the current state.
 */
#include "payables/queries/UContMes.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCursorEspera.h"
#include "core/datas/UDatas.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/UFCoSaldo.h"
#include "payables/queries/UFiltroContasPagar.h"
#include "payables/queries/UResumosPagar.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TContMes* ContMes = nullptr;

namespace {

// Starts from the balance query's messages and replaces just the two about the currency.
TMensagensFiltroPagar rsMensagensMes()
{
  TMensagensFiltroPagar m = FMensagensSaldoRs();
  m.MoedaEmBranco = QStringLiteral("Moeda não pode ficar em branco !");
  m.MoedaNaoCadastrada = QStringLiteral("Moeda não cadastrada !");
  return m;
}

} // namespace

TContMes::TContMes(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("ContMes"));
  setWindowTitle(QStringLiteral("Contas a Pagar no Mês"));
  // Created before the filter, which is handed a raw pointer to it; the window keeps the
  // ownership.
  m_dm2 = std::make_unique<TDm2>();
  m_filtro = new TFiltroContasPagar(this, TConexoesPrograma::get()->DbOrvalis(), rsMensagensMes(), this, m_dm2.get(),
                                    true);
  m_filtro->setMostraChequePre(false);
  m_filtro->setMostraFornecedorEPeriodo(false);

  MesAno = new QLineEdit(this);
  MesAno->setObjectName(QStringLiteral("MesAno"));
  // With this mask an untouched field still returns "/" as its text, which is why MesAnoExit2
  // removes the slash before testing for blank.
  MesAno->setInputMask(QStringLiteral("99/9999;_"));
  MesAno->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
  MesAno->setFixedWidth(80);

  Calendario = new QTableWidget(7, 7, this);
  Calendario->setObjectName(QStringLiteral("Calendario"));
  Calendario->horizontalHeader()->setVisible(false);
  Calendario->verticalHeader()->setVisible(false);
  Calendario->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Calendario->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Calendario->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Just the first row, the weekday headings, is taken here, so the month and year passed do not
  // matter.
  const QStringList cabecalho = FCalendarioRs(1, 2000, {}).first();
  for (int c = 0; c < 7; ++c) Calendario->setItem(0, c, new QTableWidgetItem(cabecalho.at(c)));
  pgMedeCalendario(Calendario, 80);

  LBTotal = new QLabel(this);
  LBTotal->setObjectName(QStringLiteral("LBTotal"));
  LBTotal->setStyleSheet(QStringLiteral("color: blue;"));
  BtOk = pgBotao(this, QStringLiteral("&OK"), "BtOk");
  NovaConsulta = pgBotao(this, QStringLiteral("&Limpar"), "NovaConsulta");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  m_filtro->setBotaoOk(BtOk);

  auto* v = new QVBoxLayout(this);
  v->addWidget(m_filtro);
  auto* hm = new QHBoxLayout;
  hm->addWidget(new QLabel(QStringLiteral("Mês/Ano"), this));
  hm->addWidget(MesAno);
  hm->addStretch();
  v->addLayout(hm);
  v->addWidget(Calendario);
  v->addStretch();
  auto* ht = new QHBoxLayout;
  ht->addWidget(new QLabel(QStringLiteral("Total do Mês:"), this));
  ht->addWidget(LBTotal);
  ht->addStretch();
  v->addLayout(ht);
  auto* hb = new QHBoxLayout;
  hb->addStretch();
  for (QPushButton* b : {BtOk, NovaConsulta, BtSair}) hb->addWidget(b);
  v->addLayout(hb);
  setTabOrder(m_filtro->CodMoeda, MesAno);
  setTabOrder(MesAno, BtOk);
  setTabOrder(BtOk, NovaConsulta);
  setTabOrder(NovaConsulta, BtSair);

  // The month's calendar has its room from the start.
  pgTamanhoInicial(this, 0, 0, Calendario);

  connect(BtOk, &QPushButton::clicked, this, &TContMes::BtOkClick);
  connect(NovaConsulta, &QPushButton::clicked, this, &TContMes::NovaConsultaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // Puts the window into its editing state. It must come after every widget exists, and after the
  // initial size is taken, because it hides the calendar.
  NovaConsultaClick();
  ContMes = this;
}

TContMes::~TContMes()
{
  // Another window may have become ContMes since; then the pointer is left alone.
  if (ContMes == this) ContMes = nullptr;
}

// A disabled field passes at once: it is locked only after a query that had already checked it. On
// failure the user is warned, the field is emptied and takes the focus back.
bool TContMes::MesAnoExit2()
{
  if (!MesAno->isEnabled()) return true;
  const bool vazio = MesAno->text().remove(QLatin1Char('/')).trimmed().isEmpty();
  if (!vazio) {
    // "03/24" is the first of March 2024: the month is completed as a date
    // and written back as mm/yyyy before it is checked.
    QString digitado = MesAno->displayText();
    digitado.replace(QLatin1Char('_'), QLatin1Char(' '));
    const QString completa = FCompletaData(QStringLiteral("01/") + digitado);
    // From "01/03/2024", mid(3, 7) takes "03/2024".
    MesAno->setText(completa.mid(3, 7));
    // A month such as 13 gives "01/13/2024", which is no date, and falls through to the warning.
    const QDate d = QDate::fromString(QStringLiteral("01/") + MesAno->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid()) return true;
  }
  TMessageUtil::FAlerta(vazio ? QStringLiteral("Mes/Ano não pode ficar em Branco !")
                              : QStringLiteral("Mes/Ano inválido !"));
  MesAno->clear();
  TMessageUtil::PFoco(MesAno);
  return false;
}

void TContMes::BtOkClick()
{
  if (!BtOk->isEnabled()) return;
  // Takes the focus away from the field being edited before its content is checked.
  BtOk->setFocus();
  // The month is checked only once the filter has passed.
  if (!m_filtro->FValidaTodos() || !MesAnoExit2()) return;
  TCursorEspera espera;
  // Must precede PExecProc, which reads the branch range from the filter.
  m_filtro->PCompletaFiliais();
  const QDate d = QDate::fromString(QStringLiteral("01/") + MesAno->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
  PExecProc(d.month(), d.year());
}

// Runs the query and changes the window only if it succeeds: on an EErro the message is shown and
// the fields stay open, so the user can correct them and try again.
void TContMes::PExecProc(int mes, int ano)
{
  QList<double> valores;
  try {
    valores = FValoresMesRs(TConexoesPrograma::get()->DbOrvalis(), m_filtro->codEmpresa1(), m_filtro->codEmpresa2(),
                            m_filtro->tipoDocto(), m_filtro->codMoeda(), mes, ano);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  const QList<QStringList> celulas = FCalendarioRs(mes, ano, valores);
  // Row 0 keeps the headings. Six week rows are needed when a month of 31 days starts on a
  // Saturday: the 1st fills row 1 and the 30th and 31st fall in row 6. The table deletes the item
  // that each new one replaces.
  for (int l = 1; l < 7; ++l)
    for (int c = 0; c < 7; ++c) Calendario->setItem(l, c, new QTableWidgetItem(celulas.at(l).at(c)));
  pgMedeCalendario(Calendario, 80);
  double total = 0;
  for (double v : valores) total += v;
  LBTotal->setText(FTotalMesRs(total));
  // From here until NovaConsultaClick the fields are locked, so the calendar shown matches the
  // filter on screen.
  m_filtro->PDesabDados();
  MesAno->setEnabled(false);
  Calendario->setVisible(true);
  BtOk->setEnabled(false);
  NovaConsulta->setEnabled(true);
  TMessageUtil::PFoco(NovaConsulta);
}

void TContMes::NovaConsultaClick()
{
  // The month keeps its value.
  const QString mes = MesAno->text();
  // Clearing the filter is bracketed by saving and restoring the month text.
  m_filtro->PLimpa();
  MesAno->setText(mes);
  LBTotal->clear();
  Calendario->setVisible(false);
  m_filtro->PHabDados();
  MesAno->setEnabled(true);
  NovaConsulta->setEnabled(true);
  BtOk->setEnabled(true);
  // With a single branch the focus goes straight to the document type.
  TMessageUtil::PFoco(m_filtro->filialUnica() ? m_filtro->TipoDocto : m_filtro->CodEmpresa1);
}

// Esc is swallowed here when the filter reports that it dealt with an open list; otherwise the
// same key would go on to FTeclaEsc and clear the result or close the window. Both the shortcut
// and the key press event are stopped. The cast is valid only after the type test before it.
bool TContMes::eventFilter(QObject* alvo, QEvent* evento)
{
  if ((evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && m_filtro->FEscListaAberta()) {
    evento->accept();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TContMes::FTeclaEnter()
{
  // Remembered before the base class handles the key, since the focus may be elsewhere afterwards
  // and the field to check is the one that was left.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == MesAno) MesAnoExit2();
  else m_filtro->FTrataEnter(deixado);
  return true;
}

bool TContMes::FTeclaEsc()
{
  // The first Esc on a result goes back to editing, the next one closes. The test asks whether the
  // calendar itself was hidden, whatever the state of its parent.
  if (!Calendario->isHidden()) NovaConsultaClick();
  else close();
  return true;
}
