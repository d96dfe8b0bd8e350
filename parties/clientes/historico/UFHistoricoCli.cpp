// The history frame itself: its layout, the branch scope and the loading of
// a tab when it becomes active.
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/clientes/historico/UHistoricoCliGrades.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UConfigCorPedidos.h"
#include "core/controles/UCores.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UNivelAcesso.h"
#include "core/sessao/USessao.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This one text is the window's key in the catalogue, the name of its access right and the object
// name by which an open window is found, so the three uses must stay equal.
const QString kChaveLiquidacaoHistCore = QStringLiteral("FLiqInd");

// A liquidation opened from the history is on screen.
bool g_liquidacaoPeloHistoricoCore = false;

// Right clicks on the grids of the context menu: the grid is remembered
// before the menu pops. The frame's resizes set the colour button.
class TFiltroHistCore : public QObject {
public:
  // The frame is the parent, so the filter dies with it and m_frame stays valid as long as events
  // arrive.
  TFiltroHistCore(TFHistoricoCli* frame) : QObject(frame), m_frame(frame) {}
  void vigia(QWidget* grade)
  {
    // A grid that was not built is skipped. In a scroll area the mouse events go to the viewport,
    // not to the grid, so both are watched.
    if (!grade) return;
    grade->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(grade)) area->viewport()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    // The frame itself is watched only for its size; returning false lets the resize carry on as
    // usual.
    if (alvo == m_frame) {
      if (evento->type() == QEvent::Resize) m_frame->FrameResize();
      return false;
    }
    // The context-menu event is tested besides the right button because the menu can also be
    // called from the keyboard, with no mouse press.
    const bool direito = evento->type() == QEvent::ContextMenu ||
                         (evento->type() == QEvent::MouseButtonPress &&
                          static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton);
    if (direito) {
      for (QWidget* grade : {static_cast<QWidget*>(m_frame->GridVencCli), m_frame->GridCabec}) {
        if (!grade) continue;
        auto* area = qobject_cast<QAbstractScrollArea*>(grade);
        // The grid is stored even when its viewport got the event, because ExibirAnotacoes1Click
        // compares the stored pointer with GridCabec.
        if (alvo == grade || (area && alvo == area->viewport())) m_frame->setGradeMenu(grade);
      }
    }
    // The click is only noted, never consumed, so the grid still selects its row and opens its
    // menu.
    return false;
  }

private:
  TFHistoricoCli* m_frame;
};

// The order-colour window: created on first use, kept for the process.
QPointer<TFConfigCorPedidos> g_configCorHistCore;

// The liquidation window of the process, whoever opened it.
QWidget* janelaLiquidacaoHistCore()
{
  // All widgets are searched, not just visible or top-level ones, so a hidden window that was not
  // destroyed still counts as open. PEfetuaLiquidacao therefore has to delete its window when
  // done.
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName().compare(kChaveLiquidacaoHistCore, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

bool usuarioMestreHistCore()
{
  // The names are compared in upper case exactly, after trimming. This rule governs the colour
  // button; the liquidation right in PInicializa is automatic for ADMIN alone.
  const QString usuario = UsuarioAtual.trimmed();
  return usuario == u"MESTRE" || usuario == u"ADMIN";
}

// The quotations' legend of the old routine, shown only by its tab.
void escondeLegendaHistCore(QWidget* frame)
{
  // Called before a tab is loaded, so that the tab's own loader can show the legend again
  // afterwards.
  for (QLabel* legenda : frame->findChildren<QLabel*>())
    if (legenda->objectName() == u"lblCorLegenda" || legenda->objectName() == u"lblLegenda") legenda->hide();
}

} // namespace

TFHistoricoCli::TFHistoricoCli(QWidget* pai) : QWidget(pai)
{
  setObjectName(QStringLiteral("FHistoricoCli"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PNomeCliente = new QLabel(this);
  PNomeCliente->setObjectName(QStringLiteral("PNomeCliente"));
  layout->addWidget(PNomeCliente);
  PageHistorico = new QTabWidget(this);
  PageHistorico->setObjectName(QStringLiteral("PageHistorico"));
  layout->addWidget(PageHistorico, 1);

  // The page is taken by reference, so the lambda fills the member itself. The members must be set
  // before the PCria methods run, since those build inside these pages.
  const auto aba = [this](QWidget*& pagina, const char* nome, const char* titulo) {
    pagina = new QWidget(PageHistorico);
    pagina->setObjectName(QLatin1String(nome));
    PageHistorico->addTab(pagina, QString::fromUtf8(titulo));
  };
  aba(FichaHistorico, "FichaHistorico", "Histórico");
  aba(FichaVencimentos, "FichaVencimentos", "Vencimentos");
  aba(FichaMovimentos, "FichaMovimentos", "Movimentos");
  aba(FichaVendas, "FichaVendas", "Vendas");
  aba(FichaOrcamento, "FichaOrcamento", "Orçamentos");
  aba(FichaChegues, "FichaChegues", "Cheques");
  aba(PageCredito, "PageCredito", "Crédito");
  aba(Trocas, "Trocas", "Trocas");
  aba(FichaNf, "FichaNf", "NF's");
  aba(PageObs, "PageObs", "Observação");
  aba(PageFotos, "PageFotos", "Fotos");
  aba(PageEmprestimo, "PageEmprestimo", "Empréstimo");
  aba(PageCartConv, "PageCartConv", "Cartão/Convênio");
  aba(PageOS, "PageOS", "O.S's");
  aba(pgDepositos, "pgDepositos", "Depósitos bancários");
  aba(pgMovDinheiro, "pgMovDinheiro", "Dinheiro");

  PNomeCliente->setAutoFillBackground(true);
  PNomeCliente->setStyleSheet(QStringLiteral("QLabel { color: blue; font-weight: bold; background: palette(tooltip-base); }"));
  PNomeCliente->setAlignment(Qt::AlignCenter);

  // The context menu of the due list and the invoices (the grids' owners attach it).
  PopAnotacoes = new QMenu(this);
  PopAnotacoes->setObjectName(QStringLiteral("PopAnotacoes"));
  using TTratador = void (TFHistoricoCli::*)();
  // The action is stored in its member and tied to a method of the frame; the titles go through
  // fromUtf8 because of their accents.
  const auto item = [this](QAction*& acao, const char* nome, const char* titulo, TTratador tratador) {
    acao = PopAnotacoes->addAction(QString::fromUtf8(titulo));
    acao->setObjectName(QLatin1String(nome));
    connect(acao, &QAction::triggered, this, tratador);
  };
  item(ExibirAnotacoes1, "ExibirAnotacoes1", "&Exibir Anotações", &TFHistoricoCli::ExibirAnotacoes1Click);
  item(ReImprimirDanfe1, "ReImprimirDanfe1", "Re&imprimir DANFE (NF-e)", &TFHistoricoCli::ReImprimirDanfe1Click);
  item(ReImprimirDanfeNFSe, "ReImprimirDanfeNFSe", "Reimprimir DANFE (NFS-e)", &TFHistoricoCli::ReImprimirDanfeNFSeClick);
  item(ReenviarEmail1, "ReenviarEmail1", "Reenviar Email", &TFHistoricoCli::ReenviarEmail1Click);
  item(EfetuarLiquidacao, "EfetuarLiquidacao", "Efetuar Liquidação", &TFHistoricoCli::PEfetuaLiquidacao);
  // The item starts hidden and disabled. PInicializa decides whether it is visible, and
  // PopAnotacoesPopup whether it is enabled at each opening.
  EfetuarLiquidacao->setEnabled(false);
  EfetuarLiquidacao->setVisible(false);
  connect(PopAnotacoes, &QMenu::aboutToShow, this, &TFHistoricoCli::PopAnotacoesPopup);

  // The body of the annotations window, hidden until it is shown there.
  MAnotacoes = new QPlainTextEdit(this);
  MAnotacoes->setObjectName(QStringLiteral("MAnotacoes"));
  MAnotacoes->setReadOnly(true);
  MAnotacoes->hide();

  // Created before PCriaAbasVendas so that the sales tab can place it in its own layout;
  // PConfiguraMenuGrades places it if the tab did not.
  BtConfig = new QPushButton(QStringLiteral("Configurar Cores"), FichaVendas);
  BtConfig->setObjectName(QStringLiteral("BtConfig"));
  BtConfig->setToolTip(QStringLiteral("Configuração da Cor dos Pedidos"));
  connect(BtConfig, &QPushButton::clicked, this, &TFHistoricoCli::BtConfigClick);

  // The builders come before PConfiguraMenuGrades, which needs the grids to watch and checks what
  // the sales and observation tabs already contain.
  PCriaAbaHistorico();
  PCriaAbasVencimentos();
  PCriaAbasVendas();
  PCriaAbasCheques();
  PCriaAbasDiversas();
  PConfiguraMenuGrades();

  // Connected last, because adding the first page already emits currentChanged and would start
  // loading a half-built frame.
  connect(PageHistorico, &QTabWidget::currentChanged, this, &TFHistoricoCli::FHistoricoCliChange);
}

TFHistoricoCli::~TFHistoricoCli() = default;

void TFHistoricoCli::PConfiguraMenuGrades()
{
  auto* filtro = new TFiltroHistCore(this);
  filtro->vigia(GridVencCli);
  filtro->vigia(GridCabec);
  installEventFilter(filtro);
  // The sales tab hosts the colour button in its layout; a tab still without
  // one gets the button at its top.
  bool hospedado = false;
  // indexOf sees only the direct items of one layout, so every layout nested in the page is asked.
  for (const QLayout* l : FichaVendas->findChildren<QLayout*>()) hospedado = hospedado || l->indexOf(BtConfig) >= 0;
  if (!FichaVendas->layout()) {
    auto* layout = new QVBoxLayout(FichaVendas);
    layout->addWidget(BtConfig, 0, Qt::AlignRight);
    layout->addStretch(1);
  } else if (!hospedado) {
    // Only a box layout can take the button at its first position; with another kind the button
    // keeps its place as a plain child of the page.
    if (auto* caixa = qobject_cast<QBoxLayout*>(FichaVendas->layout())) caixa->insertWidget(0, BtConfig, 0, Qt::AlignRight);
  }
  // The observation memo of its tab, when the tab built none.
  if (!PageObs->findChild<QPlainTextEdit*>(QStringLiteral("Observacao")) && !PageObs->layout()) {
    auto* layout = new QVBoxLayout(PageObs);
    auto* memo = new QPlainTextEdit(PageObs);
    // PMostraCliente finds the memo by this name, whichever code built it.
    memo->setObjectName(QStringLiteral("Observacao"));
    memo->setReadOnly(true);
    layout->addWidget(memo);
  }
}

QString TFHistoricoCli::FChaveLiquidacao() { return kChaveLiquidacaoHistCore; }

// True from just before PEfetuaLiquidacao creates the window until its cleanup.
bool TFHistoricoCli::LiquidacaoPeloHistorico() { return g_liquidacaoPeloHistoricoCore; }

bool TFHistoricoCli::FTodasFiliais() const
{
  // Read from the database at each call, so a changed setting takes effect at the next load. A
  // missing row, or any value other than "S", means not every branch.
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("SELECT ABRIRCOMBOFILIAIS FROM PARACAD"));
  q.Open();
  return !q.IsEmpty() && q.FieldByName(QStringLiteral("ABRIRCOMBOFILIAIS")).AsString().trimmed() == QLatin1String("S");
}

QString TFHistoricoCli::FFilialLogada()
{
  // Only the first two characters count, the form that PEfetuaLiquidacao compares with the "Emp"
  // column. With no branch logged in the result is empty and matches no filled cell.
  const TFiliais* filial = TSessao::get()->getFilialLogada();
  return filial ? filial->GetCodempresa().left(2) : QString();
}

void TFHistoricoCli::PInicializa()
{
  m_inicializado = true;
  // ADMIN has the right without a lookup. Others need a level other than 0; with no level list, or
  // an EErro during the lookup, the right stays denied.
  m_direitoLiquidacao = UsuarioAtual.trimmed() == u"ADMIN";
  if (!m_direitoLiquidacao) {
    try {
      if (const TColNivelAcesso* niveis = TSessao::get()->getNiveisAcesso())
        m_direitoLiquidacao = niveis->BuscaNivel(kChaveLiquidacaoHistCore)->GetNivel() != 0;
    } catch (const EErro&) {
      m_direitoLiquidacao = false;
    }
  }
  const TModulo modulo = TSessao::get()->getModulo();
  // Visibility depends on the module and on the window being in the catalogue, not on the user's
  // right, which is checked on the click so that the refusal can be explained.
  EfetuarLiquidacao->setVisible((modulo == mREC || modulo == mLIT || modulo == mERP || modulo == mMLT) &&
                                TCatalogoJanelas::existe(kChaveLiquidacaoHistCore));

  TConsulta parafat(TConexoesPrograma::get()->CnOrvalis());
  parafat.setSQL(QStringLiteral("Select DecimaisPrecoDigNF, DecimaisQtdeEnt, ControleGrade From ParaFat"));
  parafat.Open();
  m_controleGrade = !parafat.IsEmpty() && parafat.FieldByName(QStringLiteral("CONTROLEGRADE")).AsString().trimmed() == u"S";
  PCarregaCoresPedidos();
  escondeLegendaHistCore(this);
}

void TFHistoricoCli::PMostraCliente()
{
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("Select Nome, Observacao, Dt_Cadastro From Cliente Where CodCliente = :PCodCliente"));
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(m_codCliente);
  q.Open();
  // A code that is not found blanks both the name and the observation, so the previous customer's
  // texts never remain on screen.
  PNomeCliente->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  if (auto* memo = PageObs->findChild<QPlainTextEdit*>(QStringLiteral("Observacao")))
    memo->setPlainText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("OBSERVACAO")).AsString());
}

int TFHistoricoCli::FCriaFormAnotacoes(QDialog*& janela)
{
  // One window for the frame's life, built on the first use and shown again.
  if (!m_janelaAnotacoes) {
    m_janelaAnotacoes = new QDialog(this, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_janelaAnotacoes->setObjectName(QStringLiteral("FAnotacoes"));
    m_janelaAnotacoes->setWindowTitle(QString::fromUtf8("Anotações"));
    m_janelaAnotacoes->resize(397, 118);
    auto* layout = new QVBoxLayout(m_janelaAnotacoes);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the memo to this layout moves it from the frame to the dialog, which owns it from
    // then on.
    layout->addWidget(MAnotacoes);
  }
  janela = m_janelaAnotacoes;
  // Centres on the area free of task bars. With 1920 x 1040 free from (0,0), the centre is
  // (959,519); less (198,58), the middle of the 397 x 118 window, the corner lands at (761,461).
  if (const QScreen* tela = QGuiApplication::primaryScreen())
    janela->move(tela->availableGeometry().center() - janela->rect().center());
  // Esc in the memo closes the window (the dialog's own Esc).
  return TExecutorModal::FExecuta(janela);
}

void TFHistoricoCli::PMostraAnotacoes(const QString& texto)
{
  MAnotacoes->setPlainText(texto);
  // The constructor hid the memo explicitly, and that state survives the move into the dialog, so
  // it must be shown here.
  MAnotacoes->setVisible(true);
  QDialog* janela = nullptr;
  FCriaFormAnotacoes(janela);
}

QString TFHistoricoCli::FCelulaVencimento(const QString& titulo) const
{
  if (!GridVencCli) return {};
  // With no current row the first one is used. The column is found by its heading, so renaming
  // "Emp", "TD." or "Documento" in the grid breaks the callers.
  const int linha = GridVencCli->currentRow() < 0 ? 0 : GridVencCli->currentRow();
  return FCelulaPorTituloHistCli(GridVencCli, linha, titulo).trimmed();
}

void TFHistoricoCli::ExibirAnotacoes1Click()
{
  // The grid last right-clicked chooses the source: the invoice grid shows the current invoice's
  // notes, or nothing if there is none. Any other case, a null grid included, goes on to the due
  // list.
  if (GridCabec && m_gradeMenu == GridCabec) {
    if (FExisteNotaCorrente()) PMostraAnotacoes(FAnotacoesNotaCorrente());
    return;
  }
  TConsulta docurec(TConexoesPrograma::get()->CnOrvalis());
  docurec.setSQL(QStringLiteral("Select Anotacoes From DocuRec Where CodEmpresa = :pcodempresa And CodCliente = :pcodcliente "
                                "And TipoDocto = :ptipodocto And CodDocto = :pcoddocto"));
  docurec.ParamByName(QStringLiteral("pcodempresa")).setAsString(FCelulaVencimento(QStringLiteral("Emp")));
  docurec.ParamByName(QStringLiteral("pcodcliente")).setAsString(m_codCliente);
  docurec.ParamByName(QStringLiteral("ptipodocto")).setAsString(FCelulaVencimento(QStringLiteral("TD.")));
  docurec.ParamByName(QStringLiteral("pcoddocto")).setAsString(FCelulaVencimento(QStringLiteral("Documento")));
  docurec.Open();
  // When the document is not found the window still opens, with an empty text.
  PMostraAnotacoes(docurec.IsEmpty() ? QString() : docurec.FieldByName(QStringLiteral("ANOTACOES")).AsString());
}

void TFHistoricoCli::PMontaHistoricoComAtrasos()
{
  PMontaHistorico();
  // The click must follow PMontaHistorico, so that the delays are worked out on the customer just
  // loaded. A tab without the button is simply left as loaded.
  if (auto* atrasos = findChild<QAbstractButton*>(QStringLiteral("btAtrasos"))) atrasos->click();
}

void TFHistoricoCli::PopAnotacoesPopup()
{
  // Checked at every opening, since the host's mode and the rows of the due list change while the
  // frame lives.
  const bool consulta = m_modoHost == u"C" || m_modoHost == u"P";
  EfetuarLiquidacao->setEnabled(consulta && GridVencCli && GridVencCli->rowCount() >= 1);
  PAjustaItensFiscais();
}

void TFHistoricoCli::PEfetuaLiquidacao()
{
  // This test leaves without the cleanup below, which would lower the flag while a window opened
  // from the history may still be on screen.
  if (janelaLiquidacaoHistCore()) {
    TMessageUtil::FAlerta(QString::fromUtf8("A tela de \"Liquidação Simples\" está aberta, feche-a para continuar."));
    return;
  }
  // The pointer turns null if the window destroys itself, which makes the delete in the cleanup
  // harmless in that case and also when no window was created.
  QPointer<QWidget> janela;
  const auto limpa = [this, &janela] {
    g_liquidacaoPeloHistoricoCore = false;
    delete janela.data();
    // The due list is rebuilt after every outcome that reaches the cleanup, refusals included, so
    // it shows the documents as they now stand.
    PMontaVencimentos();
  };
  if (!m_direitoLiquidacao) {
    TMessageUtil::FAlerta(QString::fromUtf8("Usuário sem permissão para liquidação de documentos."));
    limpa();
    return;
  }
  if (FCelulaVencimento(QStringLiteral("Emp")) != FFilialLogada()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Não é permitido fazer liquidação individual de documentos de outras filiais."));
    limpa();
    return;
  }
  QString falha;
  try {
    // Raised before the window is created, so its construction can already see through
    // LiquidacaoPeloHistorico who opened it.
    g_liquidacaoPeloHistoricoCore = true;
    janela = TCatalogoJanelas::criar(kChaveLiquidacaoHistCore, nullptr);
    if (!janela) throw EErro(QString::fromUtf8("A tela de liquidação não está disponível."));
    janela->setObjectName(kChaveLiquidacaoHistCore);
    // The method is called by name, so this unit needs no knowledge of the window's class. It must
    // be invokable and take three strings: customer, document type and document code. The direct
    // call sets the document before the window appears; a false return means there is no such
    // method.
    if (!QMetaObject::invokeMethod(janela, "PDefineDocumentoLiquidacao", Qt::DirectConnection,
                                   Q_ARG(QString, m_codCliente), Q_ARG(QString, FCelulaVencimento(QStringLiteral("TD."))),
                                   Q_ARG(QString, FCelulaVencimento(QStringLiteral("Documento")))))
      throw EErro(QString::fromUtf8("A tela de liquidação não recebe o documento."));
    if (auto* dialogo = qobject_cast<QDialog*>(janela.data())) {
      // Closing must not delete the window here, because the cleanup is what deletes it.
      dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
      TExecutorModal::FExecuta(dialogo);
    } else {
      janela->setAttribute(Qt::WA_DeleteOnClose, false);
      janela->setWindowFlag(Qt::Window, true);
      janela->setWindowModality(Qt::ApplicationModal);
      // A window that is not a dialog has no exec, so this loop imitates one: it sleeps until
      // events arrive and ends once the window is hidden or destroyed. The destroyed signal wakes
      // it, and the pointer is tested before each use.
      QEventLoop espera;
      connect(janela, &QObject::destroyed, &espera, &QEventLoop::quit);
      janela->show();
      while (janela && janela->isVisible()) espera.processEvents(QEventLoop::WaitForMoreEvents);
    }
  } catch (const EErro& e) {
    falha = e.mensagem() + QStringLiteral("\r") + e.nomeClasse();
  } catch (const std::exception& e) {
    falha = QString::fromUtf8(e.what()) + QStringLiteral("\rException");
  }
  // The cleanup runs before the error message, so the flag is down and the window gone while the
  // message waits for an answer.
  limpa();
  if (!falha.isEmpty()) TMessageUtil::FErro(falha);
}

void TFHistoricoCli::BtConfigClick()
{
  {
    // The wait cursor covers only the creation of the window; the inner block ends it before the
    // modal window opens.
    TCursorEspera espera;
    if (!g_configCorHistCore) {
      g_configCorHistCore = new TFConfigCorPedidos(nullptr);
      g_configCorHistCore->setAttribute(Qt::WA_DeleteOnClose, false);
    }
  }
  TExecutorModal::FExecuta(g_configCorHistCore);
  // The window may have changed the colours, so they are read again as soon as it closes.
  PCarregaCoresPedidos();
}

void TFHistoricoCli::PCarregaCoresPedidos()
{
  // Both colours start as the text colour, and every early exit below leaves them so.
  m_corFaturado = m_corNaoFaturado = palette().color(QPalette::WindowText);
  try {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("SELECT PARACAD.COR_PEDIDOFATURADO, PARACAD.COR_PEDIDONAOFATURADO FROM PARACAD"));
    q.Open();
    if (q.IsEmpty()) return;
    const QString faturado = q.FieldByName(QStringLiteral("COR_PEDIDOFATURADO")).AsString().trimmed();
    const QString naoFaturado = q.FieldByName(QStringLiteral("COR_PEDIDONAOFATURADO")).AsString().trimmed();
    // The pair is taken whole or not at all: with only one colour configured, both stay that of
    // the text.
    if (faturado.isEmpty() || naoFaturado.isEmpty()) return;
    m_corFaturado = FTextoParaCor(faturado);
    m_corNaoFaturado = FTextoParaCor(naoFaturado);
  } catch (const EErro&) {
    // The colours stay those of the text.
  }
}

void TFHistoricoCli::FrameResize()
{
  // Reached from the event filter at each resize of the frame, which makes this the point where
  // stored colours and the button's permission are refreshed.
  PCarregaCoresPedidos();
  BtConfig->setEnabled(usuarioMestreHistCore());
}

void TFHistoricoCli::FHistoricoCliChange(int indice)
{
  escondeLegendaHistCore(this);
  // Pages are compared by pointer, not by index, so the tabs can be reordered without touching
  // this method. Credit, exchanges and observation have no branch: activating them loads nothing
  // here.
  const QWidget* pagina = PageHistorico->widget(indice);
  const bool temCliente = !m_codCliente.isEmpty();
  if (pagina == FichaHistorico) {
    // Without a customer this tab is left as it is, and the same test guards most of the others.
    if (temCliente) PMontaHistoricoComAtrasos();
  } else if (pagina == FichaVencimentos) {
    if (temCliente) PMontaVencimentos();
  } else if (pagina == FichaMovimentos) {
    if (temCliente) PMontaMovimentos();
  } else if (pagina == FichaVendas) {
    if (temCliente) PAtivaAbaVendas();
  } else if (pagina == PageFotos) {
    if (temCliente) PMostraFotos();
  } else if (pagina == FichaOrcamento) {
    if (temCliente) PAtivaAbaOrcamentos();
  } else if (pagina == FichaNf) {
    if (temCliente) PAtivaAbaNotasFiscais();
  } else if (pagina == FichaChegues) {
    // Called even without a customer, as are the loans, card, deposits and cash tabs below, so
    // these five loaders must cope with an empty customer code.
    PAtivaAbaCheques();
  } else if (pagina == PageEmprestimo) {
    PMontaEmprestimos();
  } else if (pagina == PageCartConv) {
    PMontaCartaoConvenio();
  } else if (pagina == PageOS) {
    if (temCliente) PMontaOrdensServico();
  } else if (pagina == pgDepositos) {
    PMontaDepositos();
  } else if (pagina == pgMovDinheiro) {
    PMontaDinheiro();
  }
}
