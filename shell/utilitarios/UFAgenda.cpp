/*
 * Shows one day of the agenda in a grid, lets it be edited and saves it as a whole. Showing the
 * window builds the grid and then fills it, copying DataAgenda into m_dia and the loaded rows into
 * m_lido. btOkClick gathers the cells into a new map and sends it with m_dia and m_lido to
 * TAgendaBO::PGravaDia, which can then detect rows changed meanwhile. The calendar window reaches
 * this one through FAgenda, and closing hands the focus back to it.
 */
#include "shell/utilitarios/UFAgenda.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "shell/utilitarios/UAgendaBO.h"
#include "shell/utilitarios/UApoioUtilitarios.h"
#include "shell/utilitarios/UFCalendario.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

// Set by the calendar before it shows or refills this window; while it is null, PPreencheGrid
// falls back to today.
QDate DataAgenda;
TFAgenda* TFAgenda::FAgenda = nullptr;

TFAgenda::TFAgenda(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FAgenda"));
  setWindowTitle(QStringLiteral("Agenda - Cadastro de Compromissos"));
  Grade = new QTableWidget(this);
  Grade->setObjectName(QStringLiteral("Grade"));
  Grade->horizontalHeader()->hide();
  Grade->verticalHeader()->hide();
  Grade->horizontalHeader()->setStretchLastSection(true);
  Lembretes = new QLineEdit(this);
  Lembretes->setObjectName(QStringLiteral("Lembretes"));
  Lembretes->setMaxLength(TAgendaBO::kTamanhoLembrete);
  btOk = new QPushButton(QStringLiteral("&Ok"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btSair = new QPushButton(QStringLiteral("&Sair"), this);
  btSair->setObjectName(QStringLiteral("btSair"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(Grade, 1);
  auto* l = new QHBoxLayout;
  l->addWidget(new QLabel(QStringLiteral("Lembretes:"), this));
  l->addWidget(Lembretes, 1);
  v->addLayout(l);
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  b->addWidget(btOk);
  b->addWidget(btSair);
  v->addLayout(b);
  resize(560, 520);
  connect(btOk, &QPushButton::clicked, this, &TFAgenda::btOkClick);
  connect(btSair, &QPushButton::clicked, this, &QWidget::close);
  FAgenda = this;
}

TFAgenda::~TFAgenda()
{
  // Cleared only if it still points here, so destroying one window cannot erase the pointer to a
  // newer one.
  if (FAgenda == this) FAgenda = nullptr;
}

void TFAgenda::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous events come from the window system, as when a minimised window is restored;
  // reloading then would overwrite text not yet saved.
  if (evento->spontaneous()) return;
  // Done on the first showing alone, so a position chosen by the user is kept afterwards.
  if (!m_centralizada) {
    PCentralizaJanelaFilha(this);
    m_centralizada = true;
  }
  PMontaGrid();
  PPreencheGrid();
}

void TFAgenda::PMontaGrid()
{
  // Deletes the old items, so this method must run before PPreencheGrid, which writes into the
  // items created here.
  Grade->clear();
  Grade->setColumnCount(2);
  // One heading row and fifteen hours. Hour h sits in row h - 5: 6 in row 1, 20 in row 15.
  Grade->setRowCount(16);
  const auto fixo = [](const QString& t) {
    auto* i = new QTableWidgetItem(t);
    // Enabled alone, without the editable or selectable flags, so headings and hours cannot be
    // typed over.
    i->setFlags(Qt::ItemIsEnabled);
    return i;
  };
  Grade->setItem(0, 0, fixo(QStringLiteral("Horários")));
  Grade->setItem(0, 1, fixo(QStringLiteral("Descrição")));
  for (int h = TAgendaBO::kPrimeiraHora; h <= TAgendaBO::kUltimaHora; ++h) {
    Grade->setItem(h - 5, 0, fixo(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'))));
    Grade->setItem(h - 5, 1, new QTableWidgetItem);
  }
  Grade->setColumnWidth(0, 70);
}

void TFAgenda::PPreencheGrid()
{
  // The save uses this copy, so it goes to the day that was loaded even if DataAgenda changes
  // later.
  m_dia = DataAgenda.isValid() ? DataAgenda : QDate::currentDate();
  Lembretes->clear();
  m_lido = TAgendaBO::FCarregaDia(TConexoesPrograma::get()->DbOrvalis(), UsuarioAtual, m_dia);
  for (auto i = m_lido.cbegin(); i != m_lido.cend(); ++i) {
    // Only the shown text is cut to 65 characters. m_lido keeps the full text, and also rows of
    // other hours, because PGravaDia compares it with the stored rows.
    if (i.key() == TAgendaBO::kHoraLembrete) Lembretes->setText(i.value().left(TAgendaBO::kTamanhoLembrete));
    else if (i.key() >= TAgendaBO::kPrimeiraHora && i.key() <= TAgendaBO::kUltimaHora)
      Grade->item(i.key() - 5, 1)->setText(i.value());
  }
  setWindowTitle(QStringLiteral("Agenda do dia ") + QString::number(m_dia.day()) + QStringLiteral(" de ") +
                 FNomeMesNumero(m_dia.month()) + QStringLiteral(" de ") + QString::number(m_dia.year()) +
                 QStringLiteral(" do Usuário ") + UsuarioAtual);
  if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) moldura->setWindowTitle(windowTitle());
}

void TFAgenda::btOkClick()
{
  QMap<int, QString> novo;
  // Empty cells are inserted as empty texts, which PGravaDia turns into deletions of existing
  // rows. Texts are limited to 250 characters, the length the printed agenda covers.
  for (int h = TAgendaBO::kPrimeiraHora; h <= TAgendaBO::kUltimaHora; ++h)
    if (QTableWidgetItem* i = Grade->item(h - 5, 1)) novo.insert(h, i->text().left(250));
  novo.insert(TAgendaBO::kHoraLembrete, Lembretes->text());
  // A refused or failed save leaves the window open with the typed texts still in it; it closes
  // only after success.
  try {
    TAgendaBO::PGravaDia(TConexoesPrograma::get()->DbOrvalis(), UsuarioAtual, m_dia, m_lido, novo);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  } catch (const std::exception& e) {
    TMessageUtil::FErro(QString::fromUtf8(e.what()));
    return;
  }
  close();
}

void TFAgenda::closeEvent(QCloseEvent* evento)
{
  TFrmBasico::closeEvent(evento);
  // Brings the calendar back to the front if it exists. Inside an MDI area the frame must be
  // raised and activated, otherwise the calendar window itself.
  if (TFCalendAgenda* c = TFCalendAgenda::FCalendAgenda) {
    QWidget* alvo = qobject_cast<QMdiSubWindow*>(c->parentWidget()) ? c->parentWidget() : c;
    alvo->raise();
    alvo->activateWindow();
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(alvo))
      if (moldura->mdiArea()) moldura->mdiArea()->setActiveSubWindow(moldura);
  }
}
