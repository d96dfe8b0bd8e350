// "Pesquisa Cliente": the history of the customer highlighted in the result,
// on the tab "&Histórico".
#include "parties/pesquisas/UPesqCliente.h"
#include "ui_UPesqCliente.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/historico/UFHistoricoCli.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

bool TFPesqCliente::FHistoricoHabilitado()
{
  // 0 shows the history; 1 hides it.
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(QStringLiteral("Select MostraHistoricoPesqCli From ParaOrc "));
  q.Open();
  return !q.IsEmpty() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 0;
}

void TFPesqCliente::PCriaHistoricoPesq()
{
  try {
    if (!FHistoricoHabilitado()) return;
  } catch (const EErro&) {
    return;
  }
  m_abaHistoricoPesq = new QWidget(ui->PageControl);
  m_abaHistoricoPesq->setObjectName(QStringLiteral("TabHistorico"));
  auto* layout = new QVBoxLayout(m_abaHistoricoPesq);
  layout->setContentsMargins(0, 0, 0, 0);
  // The history is much larger than the search itself: it scrolls inside its
  // tab, so the window can still be made as small as the search needs.
  auto* rolagem = new QScrollArea(m_abaHistoricoPesq);
  rolagem->setObjectName(QStringLiteral("RolagemHistorico"));
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setWidgetResizable(true);
  m_historicoPesq = new TFHistoricoCli(rolagem);
  rolagem->setWidget(m_historicoPesq);
  layout->addWidget(rolagem);
  ui->PageControl->addTab(m_abaHistoricoPesq, QStringLiteral("&Histórico"));
  ui->PageControl->setTabVisible(ui->PageControl->indexOf(m_abaHistoricoPesq), false);
  try {
    if (!m_historicoPesq->Inicializado()) m_historicoPesq->PInicializa();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  connect(ui->PageControl, &QTabWidget::currentChanged, this, &TFPesqCliente::PageControlChangePesq);
}

void TFPesqCliente::PAtualizaAbaHistoricoPesq()
{
  if (!m_abaHistoricoPesq) return;
  ui->PageControl->setTabVisible(ui->PageControl->indexOf(m_abaHistoricoPesq), m_aberto && !m_dados->IsEmpty());
}

void TFPesqCliente::PageControlChangePesq()
{
  if (ui->PageControl->currentWidget() != m_abaHistoricoPesq) return;
  const int linha = ui->Grade->registroAtual();
  const bool comLinha = m_aberto && linha >= 0 && linha < m_dados->RecordCount();
  m_historicoPesq->setCodCliente(comLinha ? m_dados->valor(linha, QStringLiteral("CODCLIENTE")).toString().trimmed()
                                          : QString());
  try {
    if (!m_historicoPesq->Inicializado()) m_historicoPesq->PInicializa();
    m_historicoPesq->PMostraCliente();
    {
      const QSignalBlocker bloqueio(m_historicoPesq->PageHistorico);
      m_historicoPesq->PageHistorico->setCurrentWidget(m_historicoPesq->FichaHistorico);
    }
    m_historicoPesq->PMontaHistoricoComAtrasos();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFPesqCliente::BtConfigurarClick()
{
  if (!m_configuracao) {
    // Created once per dialog and owned by it; Esc closes it.
    m_configuracao = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint);
    m_configuracao->setObjectName(QStringLiteral("FConfiguracaoPesqCliente"));
    m_configuracao->setWindowTitle(QStringLiteral("Configuração"));
    auto* layout = new QVBoxLayout(m_configuracao);
    auto* mostra = new QCheckBox(QStringLiteral("Mostrar histórico de cliente"), m_configuracao);
    mostra->setObjectName(QStringLiteral("CbMostraHistorico"));
    layout->addWidget(mostra);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Ok"), m_configuracao);
    ok->setObjectName(QStringLiteral("BtOkConfiguracao"));
    ok->setAutoDefault(false);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), m_configuracao);
    sair->setObjectName(QStringLiteral("BtSairConfiguracao"));
    sair->setAutoDefault(false);
    botoes->addWidget(ok);
    botoes->addWidget(sair);
    layout->addLayout(botoes);
    m_configuracao->setFixedSize(m_configuracao->sizeHint().expandedTo(QSize(174, 73)));
    connect(sair, &QPushButton::clicked, m_configuracao, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this, mostra] {
      try {
        TTransacao t(TConexoesPrograma::get()->DbOrvalis());
        TConsulta q(TConexoesPrograma::get()->DbOrvalis());
        q.setSQL(QStringLiteral("Update Paraorc  Set ParaOrc.MostraHistoricoPesqCli = :MostraHistoricoPesqCli "));
        q.ParamByName(QStringLiteral("MostraHistoricoPesqCli")).setAsInteger(mostra->isChecked() ? 0 : 1);
        q.ExecSQL();
        t.confirmar();
      } catch (const EErro& e) {
        TMessageUtil::FErro(e.mensagem());
        return;
      }
      TMessageUtil::FInformacao(QStringLiteral("É necessário sair desta tela para validar as novas configurações."));
      m_configuracao->accept();
    });
  }
  // The box shows what is stored now.
  bool mostra = false;
  try {
    mostra = FHistoricoHabilitado();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  m_configuracao->findChild<QCheckBox*>(QStringLiteral("CbMostraHistorico"))->setChecked(mostra);
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    QRect r(QPoint(), m_configuracao->size());
    r.moveCenter(tela->availableGeometry().center());
    m_configuracao->move(r.topLeft());
  }
  m_configuracao->show();
  m_configuracao->raise();
  m_configuracao->activateWindow();
}
