// "Pesquisa Cliente": the history of the customer highlighted in the result,
// on the tab "&Histórico".
#include "parties/pesquisas/UPesqCliente.h"
#include "ui_UPesqCliente.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/historico/UFHistoricoCli.h"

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
