/*
 * Runs a modal dialog for a period and passes the answer through program-wide strings instead of a
 * return value. FDigitaPeriodo creates the dialog, whose constructor empties both strings, and
 * judges the outcome by whether they were filled. Only BtOKClick fills them, after DataFimExit2
 * has passed, which itself runs the start date's check first. Enter goes through the same checks
 * box by box, and each way of closing ends in done, which drops the global pointer so that the
 * next call builds a new dialog.
 */
#include "parties/abastecimento/UFDigitaData.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/datas/UDatas.h"
#include "core/mensagens/UMessageUtil.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString DataInicialPeriodo;
QString DataFinalPeriodo;
int TeclaDigitaData = 0;
TFDigitaData* FDigitaData = nullptr;

namespace {

const QString kMascaraDigitaData = QStringLiteral("99/99/9999;_");

// An empty masked box still returns its slashes, so isEmpty would not recognise it. "//" counts as
// blank here; one digit is enough to make it not blank.
bool dataEmBrancoDigitaData(const QLineEdit* e)
{
  for (QChar c : e->text())
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

} // namespace

TFDigitaData::TFDigitaData(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FDigitaData"));
  setWindowTitle(QStringLiteral("Digite um período"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Emptied on creation, so closing by the title bar, which runs no button's code, also reads as
  // no period chosen.
  DataInicialPeriodo.clear();
  DataFinalPeriodo.clear();

  m_dataIni = new QLineEdit(this);
  m_dataIni->setObjectName(QStringLiteral("DataIni"));
  m_dataFim = new QLineEdit(this);
  m_dataFim->setObjectName(QStringLiteral("DataFim"));
  for (QLineEdit* e : {m_dataIni, m_dataFim}) {
    e->setInputMask(kMascaraDigitaData);
  }
  m_btOk = new QPushButton(QStringLiteral("&OK"), this);
  m_btOk->setObjectName(QStringLiteral("BtOK"));
  m_btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  m_btCancelar->setObjectName(QStringLiteral("BtCancelar"));
  // In a dialog Enter clicks an auto-default button; with that off, the key is left to
  // FTeclaEnter, which checks the box being left.
  for (QPushButton* b : {m_btOk, m_btCancelar}) b->setAutoDefault(false);

  auto* datas = new QHBoxLayout;
  datas->addWidget(new QLabel(QStringLiteral("Período de "), this));
  datas->addWidget(m_dataIni);
  datas->addWidget(new QLabel(QStringLiteral("a"), this));
  datas->addWidget(m_dataFim);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_btOk);
  botoes->addWidget(m_btCancelar);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(datas);
  principal->addLayout(botoes);
  // The layout fixes the dialog at its size hint, so it can't be resized.
  principal->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_btOk, &QPushButton::clicked, this, &TFDigitaData::BtOKClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TFDigitaData::BtCancelarClick);
  m_dataIni->setFocus();
}

TFDigitaData::~TFDigitaData()
{
  // Covers a dialog destroyed without passing through done. The comparison keeps an older dialog
  // from wiping the reference to a newer one.
  if (FDigitaData == this) FDigitaData = nullptr;
}

void TFDigitaData::done(int resultado)
{
  if (FDigitaData == this) FDigitaData = nullptr;
  TFrmBasico::done(resultado);
}

bool TFDigitaData::FDigitaPeriodo()
{
  if (!FDigitaData) FDigitaData = new TFDigitaData;
  TExecutorModal::FExecuta(FDigitaData);
  return !DataInicialPeriodo.isEmpty() && !DataFinalPeriodo.isEmpty();
}

bool TFDigitaData::DataIniExit2()
{
  if (!m_dataIni->isEnabled()) return true;
  // The default is written into the box, so the user sees it and BtOKClick copies a real date.
  if (dataEmBrancoDigitaData(m_dataIni)) m_dataIni->setText(QStringLiteral("01/01/1950"));
  return FValidaDataEdit(m_dataIni, QStringLiteral("Data Inicial"), false);
}

bool TFDigitaData::DataFimExit2()
{
  if (!m_dataFim->isEnabled()) return true;
  // The start date is settled first, so the comparison below has two checked dates to work on.
  if (!DataIniExit2()) return false;
  if (dataEmBrancoDigitaData(m_dataFim)) m_dataFim->setText(QStringLiteral("31/12/2099"));
  if (!FValidaDataEdit(m_dataFim, QStringLiteral("Data Final"), false)) return false;
  const QString formato = QStringLiteral("dd/MM/yyyy");
  // Compared as dates, because as text "02/01/2025" would sort before "31/12/2024". Equal dates
  // pass and give a one-day period.
  if (QDate::fromString(m_dataIni->text(), formato) > QDate::fromString(m_dataFim->text(), formato)) {
    TMessageUtil::FAlerta(QStringLiteral("A Data Final não pode ser menor que a Data Inicial!"));
    m_dataFim->clear();
    TMessageUtil::PFoco(m_dataFim);
    return false;
  }
  return true;
}

void TFDigitaData::BtOKClick()
{
  if (!DataFimExit2()) return;
  DataInicialPeriodo = m_dataIni->text();
  DataFinalPeriodo = m_dataFim->text();
  accept();
}

void TFDigitaData::BtCancelarClick()
{
  DataInicialPeriodo.clear();
  DataFinalPeriodo.clear();
  reject();
}

bool TFDigitaData::FTeclaEnter()
{
  QWidget* saindo = focusWidget();
  // When a check refuses, the key still counts as handled and PMoveFoco is skipped.
  if (saindo == m_dataIni && !DataIniExit2()) return true;
  if (saindo == m_dataFim && !DataFimExit2()) return true;
  if (saindo == m_btOk || saindo == m_btCancelar) {
    static_cast<QPushButton*>(saindo)->click();
    return true;
  }
  PMoveFoco(this, true);
  return true;
}

bool TFDigitaData::FTeclaEsc()
{
  // Esc works in two steps: with something typed it only clears both boxes, and with both blank it
  // cancels.
  if (dataEmBrancoDigitaData(m_dataIni) && dataEmBrancoDigitaData(m_dataFim)) {
    BtCancelarClick();
    return true;
  }
  m_dataIni->clear();
  m_dataFim->clear();
  return true;
}

bool TFDigitaData::eventFilter(QObject* alvo, QEvent* evento)
{
  auto* w = qobject_cast<QWidget*>(alvo);
  // The key is only noted, before the base class gets the event and may consume it.
  if (evento->type() == QEvent::KeyPress && w && (w == this || isAncestorOf(w)))
    TeclaDigitaData = static_cast<QKeyEvent*>(evento)->key();
  return TFrmBasico::eventFilter(alvo, evento);
}
