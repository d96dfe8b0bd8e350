/*
 * Issues and prints, in one run, the APs of the current branch's payables that fall in a period,
 * with no grid for choosing among them. Leaving a date field queues its check, and the check of
 * the end date enables the issue button once both dates are accepted. The button then searches,
 * asks for confirmation, writes the numbers and prints, in that order. m_teclou and m_verificando
 * decide whether leaving a field is judged at all.
 */
#include "payables/settlement/UFMovApPer.h"
#include "core/base/UExcecao.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/settlement/UApoioJanelasAp.h"
#include "payables/settlement/URelApInd.h"
#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFMovApPer::TFMovApPer(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FMovApPer"));
  setWindowTitle(QStringLiteral("Emissão de AP's por Período"));
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint) &
                 ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
  m_dataInic = pgEditData(this, "DataInic");
  m_dataFim = pgEditData(this, "DataFim");
  // The window's filter (on the application) sees the fields' focus events.
  for (QLineEdit* e : {m_dataInic, m_dataFim}) e->setMaximumWidth(100);
  m_btEmitir = pgBotao(this, QStringLiteral("&Emitir AP's"), "btnEmitirAPs");
  m_btEmitir->setEnabled(false);
  m_btSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  connect(m_btEmitir, &QPushButton::clicked, this, &TFMovApPer::btnEmitirAPsClick);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Período "), this));
  linha->addWidget(m_dataInic);
  linha->addWidget(new QLabel(QStringLiteral(" a "), this));
  linha->addWidget(m_dataFim);
  linha->addStretch();
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_btEmitir);
  botoes->addWidget(m_btSair);
  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(linha);
  corpo->addLayout(botoes);
  corpo->setSizeConstraint(QLayout::SetFixedSize);
  m_dataInic->setFocus();
}

TFMovApPer::~TFMovApPer() = default;

bool TFMovApPer::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(alvo);
    // isAncestorOf is false for the window itself, hence the separate comparison. Until a key has
    // been pressed in the window, leaving a date field completes its text but refuses nothing.
    if (w && (w == this || isAncestorOf(w))) m_teclou = true;
  } else if (evento->type() == QEvent::FocusOut && (alvo == m_dataInic || alvo == m_dataFim)) {
    // Leaving the field for another control of the window; a box or another
    // window taking the focus is no leaving.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    QWidget* novo = QApplication::focusWidget();
    // A check may open a message or move the focus, which raises FocusOut again; m_verificando
    // keeps that from queuing a second check. The new focus widget is null when the focus has left
    // the application.
    if (!m_verificando && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && novo &&
        isAncestorOf(novo) && isVisible()) {
      // The check runs once the focus has settled on the new control, so
      // that a refusal can take the focus back.
      const bool inicio = alvo == m_dataInic;
      const bool paraSair = novo == m_btSair;
      QMetaObject::invokeMethod(
        this,
        [this, inicio, paraSair] {
          m_verificando = true;
          if (inicio) DataInicExit(paraSair);
          else DataFimExit();
          m_verificando = false;
        },
        Qt::QueuedConnection);
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// A blank start means no lower limit and is filled with 01/01/1901. Any other text that is not a
// date is refused.
bool TFMovApPer::FValidaDataInic()
{
  apCompletaData(m_dataInic);
  if (apDataDe(m_dataInic).isValid()) return true;
  if (apDataEmBranco(m_dataInic)) {
    m_dataInic->setText(QStringLiteral("01/01/1901"));
    return true;
  }
  return pgRecusa(m_dataInic, QStringLiteral("Data Inválida !"), true);
}

// Going to the exit button is not checked, so a bad start date does not hold back a user who wants
// to close the window.
void TFMovApPer::DataInicExit(bool paraSair)
{
  apCompletaData(m_dataInic);
  if (!m_teclou || paraSair) return;
  FValidaDataInic();
}

// A blank end means no upper limit and becomes 01/01/2999, so two blank fields give 1901 to 2999.
// Each refusal also disables the issue button, which an earlier accepted period may have left
// enabled.
void TFMovApPer::DataFimExit()
{
  apCompletaData(m_dataFim);
  if (!m_teclou) return;
  const bool inicioValido = apDataDe(m_dataInic).isValid();
  const QDate fim = apDataDe(m_dataFim);
  if (inicioValido && fim.isValid() && apDataDe(m_dataInic) > fim) {
    m_btEmitir->setEnabled(false);
    pgRecusa(m_dataFim, QStringLiteral("Data Final deverá ser maior que a Data Inicial !"), false);
    return;
  }
  if (!fim.isValid()) {
    if (!apDataEmBranco(m_dataFim)) {
      m_btEmitir->setEnabled(false);
      pgRecusa(m_dataFim, QStringLiteral("Data Inválida !"), true);
      return;
    }
    m_dataFim->setText(QStringLiteral("01/01/2999"));
  }
  // A start never left with a key (reached with the mouse) gets its own check
  // here, so that the run never reads an invalid start.
  if (!inicioValido && !FValidaDataInic()) {
    m_btEmitir->setEnabled(false);
    return;
  }
  // Compared again because either date may have been filled in above: a start of 01/01/3000 with a
  // blank end passes the first test and is stopped here against 2999. Equal dates pass, giving a
  // period of one day.
  if (apDataDe(m_dataInic) > apDataDe(m_dataFim)) {
    m_btEmitir->setEnabled(false);
    pgRecusa(m_dataFim, QStringLiteral("Data Final deverá ser maior que a Data Inicial !"), false);
    return;
  }
  // The button must be enabled before it can take the focus. Tab skips it while it is disabled, so
  // the focus is brought here explicitly.
  m_btEmitir->setEnabled(true);
  m_btEmitir->setFocus();
}

void TFMovApPer::btnEmitirAPsClick()
{
  // The dates were accepted when the button was enabled; a start changed
  // since then with the mouse alone is not run.
  const QDate inicio = apDataDe(m_dataInic), fim = apDataDe(m_dataFim);
  if (!inicio.isValid() || !fim.isValid() || inicio > fim) {
    m_btEmitir->setEnabled(false);
    TMessageUtil::FAlerta(QStringLiteral("Data Inválida !"));
    // An invalid start gets the focus; with a valid start the fault lies in the end date or in the
    // order of the two, and the end gets it.
    TMessageUtil::PFoco(inicio.isValid() ? m_dataFim : m_dataInic);
    return;
  }
  TFiltroAp f;
  f.CodEmpresa = EmpresaAtual;
  f.DataIni = inicio;
  f.DataFim = fim;
  // There are no rows to mark by hand here, so the mark is set in the filter itself.
  f.Marcador = QStringLiteral("S");
  try {
    TCursorEspera espera;
    m_lista = TAutorizacaoPagamento::FPesquisa(conexao(), f);
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Houve um erro ao buscar dos documentos a pagar.\r\n") + e.mensagem() +
                        QStringLiteral("\r\n") + e.nomeClasse());
    return;
  }
  try {
    if (m_lista.isEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Nenhum documento encontrado."));
      TMessageUtil::PFoco(m_dataInic);
      return;
    }
    if (!TMessageUtil::FConfirmacao(QStringLiteral("Foram encontrados %1 documentos.\rConfirma a emissão das AP's?")
                                      .arg(m_lista.size())))
      return;
    // Printing starts only after the numbers are written. A declined confirmation or a false
    // result here returns with the dates kept, so the run can be repeated.
    if (!TAutorizacaoPagamento::FGravaNumeroAP(conexao(), m_lista, false, TAutorizacaoPagamento::TRotina::Periodo))
      return;
    TRelApInd::PImprime(m_lista, TRelApInd::FNomeEmpresa(conexao()), this);
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Houve um erro ao imprimir as AP's.\r\n") + e.mensagem() +
                        QStringLiteral("\r\n") + e.nomeClasse());
    return;
  }
  m_lista.clear();
  m_dataInic->clear();
  m_dataFim->clear();
  // The next period has to pass DataFimExit again before it can be issued.
  m_btEmitir->setEnabled(false);
  TMessageUtil::PFoco(m_dataInic);
}
