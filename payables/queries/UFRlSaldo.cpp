/*
 * Prints the supplier balances from the shared payables filter. BtImpClick validates the filter,
 * asks for the destination in the modal print dialog and calls PSaldos, which reads the lines,
 * sets the page header and feeds the text engine row by row. The engine lives as long as the
 * window, so its header and width are set again for each report. PSaldos returns whether the
 * report was produced, and that answer decides if the filters are cleared or kept for another try.
 */
#include "payables/queries/UFRlSaldo.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/UConsultaCoAPAna.h"
#include "payables/queries/UFCoSaldo.h"
#include "payables/queries/UResumosPagar.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Points to the window created last; null when that one has been destroyed.
TFRlSaldo* FRlSaldo = nullptr;

namespace {
// The messages of the balances query, with only the blank currency text replaced.
TMensagensFiltroPagar rzMensagens()
{
  TMensagensFiltroPagar m = FMensagensSaldoRs();
  m.MoedaEmBranco = QStringLiteral("Moeda não pode ficar em branco !");
  return m;
}
} // namespace

TFRlSaldo::TFRlSaldo(QWidget* pai) : TFrmBasico(pai), PFSaldos(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRlSaldo"));
  setWindowTitle(QStringLiteral("Relatório de Saldos"));
  // Closing deletes the object, so the window must be created with new and not used after close().
  setAttribute(Qt::WA_DeleteOnClose);
  m_dm2 = std::make_unique<TDm2>();
  // Needs m_dm2 already created, since its raw pointer is passed on.
  m_filtro = new TFiltroContasPagar(this, TConexoesPrograma::get()->DbOrvalis(), rzMensagens(), this, m_dm2.get());
  m_filtro->setMostraChequePre(false);
  m_filtro->setEsvaziaAsDuasFiliais(true);
  m_filtro->setEsvaziaSoAFilialChecada(true);
  m_filtro->setDataInvalidaNaChecada(true);
  m_filtro->setMoedaInexistenteFica(true);
  m_filtro->setArranjoDoRelatorio();

  BtImp = pgBotao(this, QStringLiteral("&Imprimir"), "BtImp");
  BtLimpa = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpa");
  BtLimpa->setToolTip(QStringLiteral("Limpa todos os campos"));
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  m_filtro->setBotaoOk(BtImp);
  auto* hb = new QHBoxLayout;
  hb->addStretch();
  for (QPushButton* b : {BtImp, BtLimpa, BtSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addWidget(m_filtro);
  v->addStretch();
  v->addLayout(hb);
  setTabOrder(m_filtro->DataFim, BtImp);
  setTabOrder(BtImp, BtLimpa);
  setTabOrder(BtLimpa, BtSair);
  connect(BtImp, &QPushButton::clicked, this, &TFRlSaldo::BtImpClick);
  connect(BtLimpa, &QPushButton::clicked, this, &TFRlSaldo::BtLimpaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);

  // The engine's own settings before the screen's print configuration.
  PFSaldos->PrinterName = pfEpson24pinos;
  PFSaldos->QtLines = 60;
  PFSaldos->LinesHeader = 0;
  PFSaldos->LinesFooter = 0;
  // Only a starting value: PSaldos sets kLarguraRelSaldoRs before each report.
  PFSaldos->PageWidth = 80;
  PFSaldos->Windows.PrintForWindows = false;
  PFSaldos->Windows.Font = QFont(QStringLiteral("Courier New"));
  PFSaldos->Windows.LineSpace = 20;
  pgTamanhoInicial(this, 628, 260);
  // Comes after the filter exists and leaves the window in the same state as the clear button
  // does.
  PCamposLimpa();
  FRlSaldo = this;
}

TFRlSaldo::~TFRlSaldo()
{
  // A newer window may have taken over the pointer; in that case it is left alone.
  if (FRlSaldo == this) FRlSaldo = nullptr;
}

void TFRlSaldo::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Only a show made by the program counts, and a false answer leaves the placing to the next one.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

// Three sources in order: the date set through setDataMovimento, the global text date if it is a
// valid dd/MM/yyyy, then the session's date.
QDate TFRlSaldo::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : TSessao::get()->getDataMovimento();
}

void TFRlSaldo::BtImpClick()
{
  // Ignores a click that arrives while a report is still being produced.
  if (m_ocupado) return;
  BtImp->setFocus();
  if (!m_filtro->FValidaTodos()) return;
  TCursorEspera espera;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") return;  // nothing printed, the filters kept
  // Read after the dialog has closed: "V" turns the preview on, and whatever else is not "C" goes
  // on without it.
  PFSaldos->SetPreview(OpcaoImpressao == u"V");
  PFSaldos->PageHeader = true;
  m_ocupado = true;
  const bool impresso = PSaldos();
  m_ocupado = false;
  // A failed read keeps the filters, so the user can retry without typing them again.
  if (impresso) PCamposLimpa();
}

bool TFRlSaldo::PSaldos()
{
  // Empty branches run from the first to the last branch registered.
  if (m_filtro->CodEmpresa1->text().trimmed().isEmpty()) {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    // MIN returns one row even for an empty table, so the field can be read without testing for a
    // row. The code found is written into the window's field and then read back like a typed one.
    q.setSQL(QStringLiteral("SELECT MIN(CODEMPRESA) FROM FILIAIS"));
    q.Open();
    m_filtro->CodEmpresa1->setText(q.Fields(0).AsString().trimmed());
  }
  m_filtro->PCompletaFiliais();
  TFiltroCoAPAna f;
  f.CodEmpresa1 = m_filtro->codEmpresa1();
  f.CodEmpresa2 = m_filtro->codEmpresa2();
  f.CodFornec = m_filtro->codFornec();
  f.TipoDocto = m_filtro->tipoDocto();
  f.TipoFor = m_filtro->tipoFor();
  f.DataIni = m_filtro->dataIni();
  f.DataFim = m_filtro->dataFim();
  f.CodMoeda = m_filtro->codMoeda();
  TTotaisRs totais;
  QList<TLinhaSaldoRs> linhas;
  try {
    linhas = FLinhasSaldoRs(TConexoesPrograma::get()->DbOrvalis(), f, dataMovimento(), &totais);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }

  THeaderData& h = PFSaldos->HeaderData;
  // Starts from an empty header, so nothing from the previous report remains. The period is taken
  // from the fields as shown, which is possible because they are cleared only after PSaldos
  // returns.
  h = THeaderData();
  h.Title1 = QStringLiteral("RELATORIO DE SALDOS");
  h.Title2 = QStringLiteral("PERIODO : ") + m_filtro->DataIni->text() + QStringLiteral(" a ") + m_filtro->DataFim->text();
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QString::fromLatin1(kColunasRelSaldoRs);
  // Set before FConfiguraImpressao, so the print configuration is applied on top of the report's
  // own width.
  PFSaldos->PageWidth = kLarguraRelSaldoRs;
  FConfiguraImpressao(PFSaldos.get(), QString::fromLatin1(kChaveAcesso));
  // An empty list is no special case: the body is still printed as FCorpoRelSaldoRs builds it, and
  // the report counts as done.
  for (const QString& linha : FCorpoRelSaldoRs(linhas, totais)) PFSaldos->PrintText({}, linha, 0, true);
  PFSaldos->NewPage();
  PFSaldos->EndDoc();
  return true;
}

void TFRlSaldo::BtLimpaClick() { PCamposLimpa(); }

void TFRlSaldo::PCamposLimpa()
{
  m_filtro->PLimpa();
  m_filtro->PHabDados();
  TMessageUtil::PFoco(m_filtro->filialUnica() ? m_filtro->CodFornec : m_filtro->CodEmpresa1);
}

bool TFRlSaldo::eventFilter(QObject* alvo, QEvent* evento)
{
  // FEscListaAberta stands last because it acts as well as answers: it must run for Esc alone.
  // When it returns true the key is used up and the window does not see it.
  if ((evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && m_filtro->FEscListaAberta()) {
    evento->accept();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFRlSaldo::FTeclaEnter()
{
  // The focus is noted before the base class may move it; FTrataEnter works on the control that
  // was left.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  m_filtro->FTrataEnter(deixado);
  return true;
}
