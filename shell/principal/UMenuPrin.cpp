/*
 * Runs the program's main window: it builds the menu, toolbar, footer and background picture,
 * settles the database connections, asks for a login and opens the catalogue's windows inside an
 * MDI area. Menu items, footer buttons and requests from other windows reach PAbreJanela, which
 * holds one frame per upper-case key in m_janelas. The constructor builds the widgets, disables
 * the menu leaves and only then runs FormCreate to read configuration and data; the login waits
 * until the window has been shown. The user and branch are global variables, read by the status
 * panels and by the services registered for other windows.
 */
#include "shell/principal/UMenuPrin.h"
#include "shell/login/UTelaSenha.h"
#include "shell/principal/UItemMenu.h"
#include "core/bd/UProcedimentoBanco.h"

#include "core/acesso/UTabelaAcessos.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UImagemFundo.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/log/ULogArquivo.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UDadosImpressao.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it is null whenever no main window
// exists.
TMenuPrin* TMenuPrin::MenuPrin = nullptr;
const char* const TMenuPrin::kTitulo = "Orvalis For Windows - Contas a Pagar / Client Server Versão 12.01cd";

namespace {

// A child window larger than the working area is shown inside this frame,
// which scrolls it: the window keeps its own size and the frame fits the
// area. Closing the frame closes the window, which may refuse it.
class TRolagemJanela : public QScrollArea {
public:
  // The frame must receive a finished window: name and title are copied at this moment.
  explicit TRolagemJanela(QWidget* janela)
  {
    setObjectName(janela->objectName());
    setWindowTitle(janela->windowTitle());
    setFrameShape(QFrame::NoFrame);
    // The window is stretched with the viewport but keeps at least its minimum size; scroll bars
    // appear only when the viewport is smaller than that.
    setWidgetResizable(true);
    // The keyboard belongs to the window's fields, never to the frame.
    setFocusPolicy(Qt::NoFocus);
    // setWidget makes the window a child of the frame, so deleting the frame deletes the window
    // too.
    setWidget(janela);
  }
  // The whole window and room for the scroll bars; the working area bounds it.
  QSize sizeHint() const override
  {
    // Room for a bar is added on both sides: with bars 16 pixels thick, a window of 900 by 700
    // asks for 916 by 716.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize janela = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
    return janela + QSize(barra, barra);
  }

protected:
  void closeEvent(QCloseEvent* e) override
  {
    // The window is asked first and its refusal keeps the frame open. A frame whose window has
    // already been destroyed has nobody to ask and simply closes.
    if (widget() && !widget()->close()) e->ignore();
    else e->accept();
  }
};

// The first control of a window the keyboard reaches: the one the window
// chose itself, or else the first the Tab key would reach.
QWidget* primeiroCampo(QWidget* janela)
{
  // Visibility is judged at the moment of the call, so this has to run after the window is shown.
  // Before that no field counts as visible and the search returns null.
  const auto aceita = [janela](QWidget* w) {
    return w && w != janela && janela->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
           w->focusPolicy() != Qt::NoFocus;
  };
  // focusWidget() names the child that last asked for the focus inside this window, even if the
  // keyboard is elsewhere now.
  if (QWidget* escolhido = janela->focusWidget(); aceita(escolhido)) return escolhido;
  // The focus chain is a ring that can pass through widgets outside the window. The ancestor test
  // skips those, and coming back to the start ends the loop.
  for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
    if (aceita(w) && (w->focusPolicy() & Qt::TabFocus)) return w;
  return nullptr;
}

// Follows a window of the working area until it closes: then the window it
// was opened from (or, that one gone, the one used last) comes back forward
// with the keyboard, instead of whichever the working area would pick.
class TAcompanhaJanela : public QObject {
public:
  // The follower is a child of the frame and is deleted with it. The filter sits on the window
  // itself, because inside a scrolling frame the window is not the frame's direct widget.
  TAcompanhaJanela(QWidget* janela, QMdiSubWindow* moldura, QMdiSubWindow* abridor)
    : QObject(moldura), m_janela(janela), m_moldura(moldura), m_abridor(abridor)
  {
    janela->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override
  {
    // A hide that comes with minimizing is not a close, so the front is not handed over then. The
    // event itself is passed on in either case.
    if (alvo == m_janela && e->type() == QEvent::Hide && m_moldura && !m_moldura->isMinimized()) devolveFrente();
    return QObject::eventFilter(alvo, e);
  }

private:
  void devolveFrente()
  {
    QMdiArea* area = m_moldura->mdiArea();
    // The frame may already have left the area, and then there is nothing to bring forward.
    if (!area) return;
    QMdiSubWindow* ativa = area->activeSubWindow();
    if (ativa && ativa != m_moldura) return; // the user went on elsewhere already
    // The opener is used only if it still exists, is another frame and is visible; otherwise the
    // history below decides.
    QMdiSubWindow* volta = m_abridor && m_abridor != m_moldura && m_abridor->isVisible() ? m_abridor.data() : nullptr;
    if (!volta) {
      // The activation history ends with the latest window, so it is read backwards: with A, B and
      // C used in that order and C closing, B is tried before A. A frame whose content is hidden
      // is passed over even if the frame itself is still visible.
      const auto usadas = area->subWindowList(QMdiArea::ActivationHistoryOrder);
      for (auto i = usadas.crbegin(); i != usadas.crend() && !volta; ++i)
        if (*i != m_moldura && (*i)->isVisible() && (*i)->widget() && (*i)->widget()->isVisible()) volta = *i;
    }
    if (volta) area->setActiveSubWindow(volta);
  }

  // Guarded pointers, because window, frame and opener can be destroyed at different moments; each
  // one reads as null afterwards.
  QPointer<QWidget> m_janela;
  QPointer<QMdiSubWindow> m_moldura;
  QPointer<QMdiSubWindow> m_abridor;
};

// The window a frame of the working area holds.
QWidget* janelaDaMoldura(QMdiSubWindow* sub)
{
  if (!sub) return nullptr;
  // TRolagemJanela has no Q_OBJECT, so a dynamic_cast is needed to tell it from other scroll
  // areas. A window that is a QScrollArea of its own is returned as it is and not unwrapped.
  if (auto* rolagem = dynamic_cast<TRolagemJanela*>(sub->widget())) return rolagem->widget();
  return sub->widget();
}

// The menu: depth, component name, caption, rights key (hint), shortcut, visible.
struct TDefItem {
  // Depth, with 0 for the menus of the bar. An entry belongs to the nearest earlier entry one
  // level up: CoCAPAn (2) hangs from CoCtPag (1), which hangs from MConsult (0).
  int nivel;
  // Becomes the objectName by which the item is found; "-" marks a separator.
  const char* nome;
  const char* legenda;
  // Empty for entries that only open a sub-menu.
  const char* hint;
  // An empty text means no shortcut. It is read as Latin-1 in the form QKeySequence accepts, such
  // as "Ctrl+F2".
  const char* atalho;
  // An entry with false is still built and can be found by name; it is just not shown.
  bool visivel;
};

// clang-format off
const TDefItem kMenu[] = {
  {0, "MConsult", "&Consultas", "", "", true},
  {1, "CoCtPag",  "C&ontas a Pagar", "", "", true},
  {2, "CoCAPAn",  "&Analítico", "FCoAPAna", "Ctrl+A", true},
  {2, "CoCAPSi",  "&Sintético", "FCoAPSi", "Ctrl+S", true},
  {2, "CoSaldo",  "Sal&dos", "FCoSaldo", "Ctrl+D", true},
  {1, "CoPagMe",  "&Contas a Pagar no Mês", "ContMes", "Ctrl+C", true},
  {1, "CoPagas",  "Contas &Pagas", "ConsPagos", "", true},
  {1, "CoMovFo",  "&Movimentação Por Fornecedor", "FCoMovFo", "Ctrl+M", true},
  {1, "ConFluCx", "&Fluxo de Caixa", "FluxoCxa", "", true},
  {1, "-", "-", "-", "", true},
  {1, "CoGrPag",  "Gráfico Posição Contas a Pagar", "FGrPagar", "", true},

  {0, "MCadastr", "C&adastros", "", "", true},
  {1, "CdFornM",  "&Fornecedor", "", "", true},
  {2, "CdForn",   "&Fornecedor", "FCdForne", "Ctrl+F", true},
  {2, "CdTipFor", "&Tipos de Fornecedor", "CadTipFor", "", true},
  {2, "CdEstado", "&Estados", "CadEst", "", true},
  {2, "CdCidade", "&Cidades", "CadCid", "", true},
  {2, "CdSegm",   "Segmento de &Mercado", "CdSegm", "", true},
  {1, "CdTipDoc", "&Tipos de Documentos", "CadTipoDoc", "", true},
  {1, "CdCtCtb",  "&Conta Contábil", "CadCtCtb", "", true},
  {1, "CdPCont",  "Conta C&aixa", "CadPContas", "", true},
  {1, "CdMoedas", "&Moedas", "", "", true},
  {2, "CdMoeda",  "&Identificação", "CadMoed", "", true},
  {2, "CdVlMoe",  "&Cotações", "CadVLMoe", "", true},
  {1, "CdFilial", "F&iliais", "CadFili", "", true},
  {1, "CdHisto",  "&Histórico Padrão", "CadHisto", "", true},
  {1, "CdHisCtb", "His&tórico Contábil", "CadHistCtb", "", true},
  {1, "CdTpOper", "Tipos de &Operações", "CadTipoOp", "", true},
  {1, "CdForPg",  "Formas de &Pagamento", "CadForma", "", true},
  {1, "CdBanAg",  "&Bancos/Agências/Contas", "", "", true},
  {2, "CdBancos", "&Bancos", "CadBanco", "", true},
  {2, "Agencias", "&Agências", "CadAgen", "", true},
  {2, "CdContas", "&Contas", "CadConta", "", true},
  {2, "MCdChequ", "Formulário &de  Cheque", "FCadForCh", "", true},
  {1, "CdCCusto", "Centro de Custo", "FCentroCusto", "", true},
  {1, "CadCart",  "Ca&rteiras", "FCadCart", "", true},
  {1, "MCaCadUs", "&Usuários", "CadUsuarios", "", true},
  {1, "CdParam",  "Parâm&etros", "", "", true},
  {2, "CdPaGe",   "&Gerais", "FCadPaGe", "", true},
  {2, "CdPara",   "&Locais", "FCdPara", "", true},

  {0, "MRelat",   "&Relatórios", "", "", true},
  {1, "RlCtPag",  "&Contas a Pagar", "", "", true},
  {2, "RlPagAna", "Ana&lítico", "FRapAnal", "Ctrl+L", true},
  {2, "RlPagSin", "Sin&tético", "FRelApSin", "Ctrl+T", true},
  {2, "RlSaldo",  "&Saldos", "FRlSaldo", "", true},
  {2, "RlCtCh",   "Contas a Pagar / Cheques", "RlCtCh", "", true},
  {1, "RlCoPag",  "Contas Pa&gas", "RelatPagos", "Ctrl+G", true},
  {1, "RlMovFor", "&Movimentação Por Fornecedor", "FRelMovFor", "", true},
  {1, "RlMvDia",  "M&ovimentação Por Período", "FRlMvDia", "", true},
  {1, "RlEmiCh",  "&Emissão de Cheques", "FEmisCheque", "", true},
  {1, "FRlSdC",   "Relatório de Saldo Geral de Contas", "FRlGConta", "", true},
  {1, "SGCustos", "Relatório de Saldo Geral de Custos", "FRlGCusto", "", true},
  {1, "RLSdCtCC", "Saldo de Contas Por Centro de Custo", "FRelContaCXCCusto", "", true},
  {1, "RlTitPro", "Titulos Prorrogados", "FRelTituloProrrog", "", true},
  {1, "FluCxa",   "&Fluxo de Caixa", "FRlFluAn", "", true},
  {1, "RlPerson", "Relatórios &Personalizados", "", "", true},
  {2, "GRelRel",  "&Relatório com Layout", "FGRelRelatorio", "", true},
  {2, "GRelExp",  "&Exportação/Relatório Simples", "FGRelExporta", "", true},
  {2, "GRelInQL", "Importa Query/Layout", "FGRelInQryLay", "", true},
  {1, "RlFCxDia", "Fluxo de Caixa &Diário por Conta Caixa", "FluCxDia", "", true},
  {1, "RlPosDat", "&Posição Por Data", "FRelPosPagData", "", true},

  {0, "MMovim",   "&Movimentos", "", "", true},
  {1, "EntPag",   "&Entrada de Documentos", "", "", true},
  {2, "EntPaSim", "&Simples", "MovEntPag", "Ctrl+F2", true},
  {2, "EntPaAut", "&Automática", "FDocAutoPag", "", true},
  {2, "ENTMAT",   "&Entrada de Nf ", "FEntMat", "", false},
  {1, "MvPaLiq",  "&Liquidação", "", "", true},
  {2, "MvPaLIn",  "&Individual", "FLiqIndiv", "Ctrl+F3", true},
  {2, "MvPaLLot", "&Em Lote", "FLiqLotePag", "", true},
  {2, "MvPaLAut", "&Automática", "FMvAuto", "", false},
  {2, "MvLiqPre", "Com Cheques Pré Recebidos", "FLiqPreRec", "", true},
  {2, "MvImpRec", "I&mpressão de Recibos", "FImpRecibo", "", true},
  {1, "MvPagEst", "E&storno", "MovEstLiq", "Ctrl+F4", true},
  {1, "MvProrr",  "&Prorrogação", "FProrrogaPag", "", true},
  {1, "MvExAut",  "Exclusão Automática de Vencimentos", "FExAutParc", "", true},
  {1, "MvAltVlr", "Alteração de Valores de Parcela", "FltVlrCm", "", true},
  {1, "MvEmisAp", "&Emissão de Ap", "", "", true},
  {2, "MvApInd",  "&Individual", "FEmissaoAp", "", true},
  {2, "MvApPer",  "&Por Período", "FMovApPer", "", true},
  {2, "MvApAut",  "&Automático", "FAutorizaPag", "", true},
  {1, "MvBord",   "&Borderôs", "", "", true},
  {2, "MvBorder", "&Borderôs", "FMovBord", "Ctrl+F5", true},
  {2, "MvBorEm",  "Borderôs Emitidos", "FRelBoEm", "", true},
  {2, "MvCanBor", "Cancela Borderô", "FCancBor", "", true},
  {1, "MvCruzCt", "&Cruzamento de Contas", "FCruzConta", "", true},
  {1, "MvGerFat", "Agrupamento de Doctos.", "FMovGeraFat", "", true},
  {1, "MvGerPre", "Geração de Previsões", "FGeracaoPrevisoes", "", true},

  {0, "MUtil",    "&Utilitários", "", "", true},
  {1, "MUtilUt",  "Utilitários", "", "", true},
  {2, "UtAgenda", "Agenda", "FCalendAgenda", "", true},
  {2, "TelaSenh", "Troca usuário/empresa", "TelaSenha", "", true},
  {2, "UtCalc",   "Calculadora", "FCalculadora", "", true},
  {2, "UtCalend", "Calendário", "FCalendario", "", true},
  {1, "MUtSobre", "S&obre", "Sobre", "", true},
  {1, "UtCoLog",  "&Consulta Log", "FCoLog", "", true},
  {1, "UtDelCPg", "&Apagar Contas Pagas", "FDelContPag", "", true},
  {1, "MUtSair",  "&Sair", "Sair", "Alt+F4", true},
  {1, "AtualBD",  "A&tualiza Base de Dados", "FAtualBD", "", true},
};

// Toolbar: button, caption, hint, menu item whose action and state it shares.
struct TDefBotao {
  const char* nome;
  const char* legenda;
  const char* hint;
  // Must name an entry of kMenu. A button whose item is not found does nothing when clicked and is
  // skipped by PHabilitaBotoes.
  const char* item;
  QStyle::StandardPixmap icone; // picture above the caption, from the style
};
// The order here is the order on the toolbar, and PHabilitaBotoes goes through the same table
// again to copy the states.
const TDefBotao kBarra[] = {
  {"SpCoaPag", "Contas a Pagar", "Consulta de Contas a Pagar Analítica", "CoCAPAn", QStyle::SP_FileDialogContentsView},
  {"SpCoPag", "Contas Pagas", "Consulta de Contas Pagas", "CoPagas", QStyle::SP_DialogApplyButton},
  {"SpCoMes", "A pagar no Mês", "Contas a Pagar no Mês", "CoPagMe", QStyle::SP_FileDialogDetailedView},
  {"SpFornec", "Fornecedores", "Manutenção de Fornecedores", "CdForn", QStyle::SP_DirHomeIcon},
  {"SpEntDoc", "Entrada Docs.", "Entrada de Documentos Simples", "EntPaSim", QStyle::SP_FileIcon},
  {"SpLiq", "Liquidação", "Liquidação Individual", "MvPaLIn", QStyle::SP_DialogSaveButton},
  {"SpEst", "Estornos", "Estorno de Pagamento", "MvPagEst", QStyle::SP_ArrowBack},
  {"SpRelAPg", "Contas a Pagar", "Relatório de Contas a Pagar", "RlPagAna", QStyle::SP_FileDialogListView},
  {"SpRelCP", "Contas Pagas", "Relatório de Contas Pagas", "RlCoPag", QStyle::SP_FileDialogInfoView},
  {"SpeedButton3", "Sair", "Sair", "MUtSair", QStyle::SP_DialogCloseButton},
};
// clang-format on

// Keys the main window answers itself, without a window of the catalogue.
bool chaveInterna(const QString& chave)
{
  // The argument is turned to upper case before the comparison, so entries must be written in
  // upper case; "Sobre" in this list would never match.
  static const QStringList internas = {"SAIR", "TELASENHA", "FCALCULADORA", "SOBRE", "FMOVGERAFAT", "FMVAUTO",
                                       "FCALENDAGENDA", "FCALENDARIO"};
  return internas.contains(chave.toUpper());
}

// The captions contain accented letters stored as UTF-8, which a Latin-1 conversion would garble.
QString texto(const char* s) { return QString::fromUtf8(s); }

// Only sets the text. Opening is left to the caller, because some queries first need a parameter.
std::unique_ptr<TConsulta> novaConsulta(TConexaoBanco* conexao, const QString& sql)
{
  auto q = std::make_unique<TConsulta>(conexao);
  q->setSQL(sql);
  return q;
}

// A failure goes to the log and not to the caller, so code that reads a query afterwards tests
// Active() first.
void abre(TConsulta* q)
{
  try {
    q->Open();
  } catch (const std::exception& e) {
    // A table missing from an outdated database: the windows that need it say so.
    FLogArquivo()->erro(QStringLiteral("TMenuPrin"), QString::fromUtf8(e.what()));
  }
}

QString primeiraLinha(const QString& arquivo)
{
  QFile f(arquivo);
  // Throws when the file cannot be opened; configuraBanco catches it and goes back to the previous
  // path. An empty file gives an empty text and no error.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw EErro(f.errorString());
  QTextStream s(&f);
  return s.readLine().trimmed();
}
} // namespace

// The order of the steps matters: the menu comes before the toolbar states copied from it, the MDI
// area before the picture placed in it, and the footer's branch menu before FormCreate fills it.
// The window flags leave out the maximize button.
TMenuPrin::TMenuPrin(QWidget* pai)
  : QMainWindow(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint),
    m_fundo(std::make_unique<TImagemFundo>())
{
  MenuPrin = this;
  // Windows that open other windows (a register's "include" buttons) open them here.
  TCatalogoJanelas::setAbridor([this](const QString& chave) { return PAbreJanela(chave); });
  setObjectName(QStringLiteral("MenuPrin"));
  setWindowTitle(texto(kTitulo));

  TConexoesPrograma* c = TConexoesPrograma::get();
  // The first list names the inputs and the second the outputs: this procedure takes nothing and
  // gives back NUM, which FProximoNumOrd reads.
  m_spNumOrd = std::make_unique<TProcedimentoBanco>(c->DbOrvalis(), "PGERANUMORD", QStringList{}, QStringList{"NUM"});
  m_spReprocessa = std::make_unique<TProcedimentoBanco>(c->DbOrvalis(), "PREPROCESSA_MVGERALMAT");
  m_spGravaMat = std::make_unique<TProcedimentoBanco>(
    c->DbOrvalis(), "PGRAVA_MVGERALMAT",
    QStringList{"PCODEMPRESA", "PCODMAT", "PCODGRADE", "PDT_MOVIMENTO", "PTIPOAGENTE", "PCODIGOAGENTE", "PTIPOMOV",
                "PDOCUMENTO", "PQUANTIDADE", "PPRECOCUSTO", "PPRECOENTRADA", "PTURNO", "POPERACAO"});
  m_spGrava = std::make_unique<TProcedimentoBanco>(
    c->DbOrvalis(), "PGRAVA_MVGERAL",
    QStringList{"PCODEMPRESA", "PCODPROD", "PCODGRADE", "PDT_MOVIMENTO", "PTIPOAGENTE", "PCODIGOAGENTE", "PTIPOMOV",
                "PDOCUMENTO", "PQUANTIDADE", "PPRECOCUSTO", "PPRECOVENDA", "PPRECOENTRADA", "PTURNO",
                "PUNIDADESAIDA", "PCONVERTER_QUANT_PRECO", "PBAIXAR_OUTRO_PRODUTO", "POPERACAO"});
  m_spConvQuant = std::make_unique<TProcedimentoBanco>(c->DbOrvalis(), "PCONV_QUANT_UNID");
  m_spSaldoContabil = std::make_unique<TProcedimentoBanco>(
    c->DbOrvalis(), "CALC_SALDO_ATUAL_CONTABIL",
    QStringList{"CODEMPRESAINI", "CODEMPRESAFIM", "CONTAANAL", "PRIMEIRODIAMESATUAL", "DIAATUAL", "ANOMESATUAL"},
    QStringList{"SALDOATUAL"});
  m_spSaldoMoviban = std::make_unique<TProcedimentoBanco>(
    c->DbOrvalis(), "CALC_SALDO_ATUAL_MOVIBAN",
    QStringList{"PCODEMPRESA", "PCODBANCO", "PCODAGEN", "PCONTA", "PDATAMOV", "PNUMORD"},
    QStringList{"PVLRSALDO", "PVLRSALDOCONCILIADO"});

  // These queries are only prepared here. FormCreate opens the ones without parameters once the
  // connections are configured.
  m_empresa = novaConsulta(c->DbOrvalis(), QStringLiteral("Select * from Empresa"));
  m_acessos = novaConsulta(c->DbOrvalis(), QStringLiteral("Select * from Acessos"));
  m_paraCad = novaConsulta(c->DbOrvalis(), QStringLiteral("Select * from ParaCad"));
  m_paraCad2 = novaConsulta(c->DbOrvalis(), QStringLiteral("SELECT *\nFROM PARACAD"));
  m_filiais = novaConsulta(c->DbOrvalis(), QStringLiteral("Select * from Filiais"));
  m_cadUsua = novaConsulta(c->DbOrvalis(), QStringLiteral("Select * from CadUsua"));
  m_paraPag = novaConsulta(c->DbOrvalis(), QStringLiteral("Select * from ParaPag"));
  // Needs CodEmpresa filled before it is opened, and is not among the queries FormCreate opens.
  m_nLancCtb = novaConsulta(c->DbOrvalis(), QStringLiteral("Select * From NLancCtb\nWhere (CodEmpresa = :CodEmpresa)"));
  m_qAux = std::make_unique<TConsulta>(c->DbOrvalis());
  // Uses CnOrvalis, the connection also given to the background picture routines, and not
  // DbOrvalis like the queries above.
  m_imagemFundo = novaConsulta(c->CnOrvalis(), QStringLiteral("select * from ImagemFundo where Usuario = :PUsuario"));

  montaMenu();
  montaBarra();
  auto* centro = new QWidget(this);
  auto* vertical = new QVBoxLayout(centro);
  vertical->setContentsMargins(0, 0, 0, 0);
  vertical->setSpacing(0);
  // Must exist before any event filter is installed, since eventFilter uses its viewport without
  // testing the pointer.
  m_mdi = new QMdiArea(centro);
  m_mdi->setObjectName(QStringLiteral("AreaMdi"));
  // The stretch of 1 gives the area all spare height, while the footer below keeps its own.
  vertical->addWidget(m_mdi, 1);
  montaRodape();
  vertical->addWidget(m_panel);
  setCentralWidget(centro);
  montaImagem();
  // Nothing is chosen before a login has worked out the user's levels.
  for (QAction* folha : FFolhas(menuBar())) folha->setEnabled(false);
  // Copies the disabled state of the leaves to the toolbar, whose buttons start enabled.
  PHabilitaBotoes();

  // The shared windows ask who is logged and where.
  TServicosJanelas::setUsuarioLogado([] { return UsuarioAtual; });
  // Both functions read the global variable when called, so a change of user or branch is seen
  // without registering again.
  TServicosJanelas::setFilialLogada([] { return EmpresaAtual; });
  // Alt+letter of the active child window's buttons, seen before the shortcuts.
  qApp->installEventFilter(this);

  // Comes last because it fills the branch menu and may show messages, for which the window has to
  // be complete.
  FormCreate();
}

TMenuPrin::~TMenuPrin()
{
  // The registered function holds a pointer to this window, so it is withdrawn before anything is
  // torn down.
  TCatalogoJanelas::setAbridor(nullptr);
  // Deleting a null pointer does nothing, so a login window that was never created needs no test.
  delete TTelaSenha::TelaSenha;
  if (MenuPrin == this) MenuPrin = nullptr;
}

// The connections are asked of TConexoesPrograma at each call and not kept as members.
TConexaoBanco* TMenuPrin::DbOrvalis() const { return TConexoesPrograma::get()->DbOrvalis(); }
TConexaoBanco* TMenuPrin::CnOrvalis() const { return TConexoesPrograma::get()->CnOrvalis(); }
TConexaoBanco* TMenuPrin::CnOrvalisLocal() const { return TConexoesPrograma::get()->CnOrvalisLocal(); }
TConsulta* TMenuPrin::RelatorP() { return TDadosImpressao::RelatorP(); }
TConsulta* TMenuPrin::RlPadrao() { return TDadosImpressao::RlPadrao(); }
QMenuBar* TMenuPrin::MainMenu1() const { return menuBar(); }

// Refreshes only what is open; closed queries stay closed. One that fails to reopen is logged by
// abre and the loop goes on with the rest.
void TMenuPrin::PReabreConjuntosAbertos()
{
  for (TConsulta* q : {m_empresa.get(), m_acessos.get(), m_paraCad.get(), m_paraCad2.get(), m_filiais.get(),
                       m_cadUsua.get(), m_paraPag.get(), m_nLancCtb.get(), m_qAux.get(), m_imagemFundo.get(),
                       RelatorP(), RlPadrao()})
    if (q && q->Active()) {
      q->Close();
      abre(q);
    }
}

QString TMenuPrin::FProximoNumOrd()
{
  // The procedure has to run before NUM is read, so each call executes it once more.
  m_spNumOrd->ExecProc();
  // Padded with zeros to 12 places: 4711 becomes "000000004711". A longer number is not cut.
  return QStringLiteral("%1").arg(m_spNumOrd->ParamByName(QStringLiteral("NUM")).Value().toLongLong(), 12, 10,
                                  QLatin1Char('0'));
}

QString TMenuPrin::textoPainel(int painel) const
{
  // Panels count from 0. An index outside the list gives an empty text instead of failing.
  return painel >= 0 && painel < m_paineis.size() ? m_paineis[painel]->text() : QString();
}

// Searches all descendants, so toolbar and footer buttons are found alike. An unknown name gives
// null.
QToolButton* TMenuPrin::botao(const QString& nome) const { return findChild<QToolButton*>(nome); }

QAction* TMenuPrin::item(const QString& nome) const { return FLocalizaItem(menuBar(), nome); }

// ---------------------------------------------------------------------------
// Building the window

void TMenuPrin::montaMenu()
{
  QMenuBar* barra = menuBar();
  barra->setObjectName(QStringLiteral("MainMenu1"));
  QList<QWidget*> pais{barra};
  // The chain of menus open at this point of the table, outermost first, cut back to the level of
  // each entry. CdTipDoc (1) comes after CdSegm (2), so the chain shrinks from MCadastr and
  // CdFornM to MCadastr alone, and the item lands there.
  QList<QMenu*> menus;
  for (const TDefItem& d : kMenu) {
    while (menus.size() > d.nivel) menus.removeLast();
    QWidget* pai = menus.isEmpty() ? static_cast<QWidget*>(barra) : menus.last();
    // The table does not mark branches: an entry has children when the next one is deeper. The
    // bound is tested first because the last entry has no next one.
    const bool temFilhos = (&d + 1) < std::end(kMenu) && (&d + 1)->nivel > d.nivel;
    QAction* item = nullptr;
    if (QLatin1String(d.nome) == QLatin1String("-")) {
      // The cast relies on the table having no separator or leaf at level 0, where the parent
      // would be the menu bar and not a QMenu. The same holds for the leaf below.
      item = static_cast<QMenu*>(pai)->addSeparator();
    } else if (temFilhos) {
      QMenu* menu = new QMenu(texto(d.legenda), pai);
      menu->setObjectName(texto(d.nome) + QStringLiteral("Menu"));
      // A branch is represented by the menu's own action. Name, hint and visibility set below go
      // to it, and its menu() is how FSubItens gets down to the children.
      item = menu->menuAction();
      if (auto* b = qobject_cast<QMenuBar*>(pai)) b->addMenu(menu);
      else static_cast<QMenu*>(pai)->addMenu(menu);
      menus << menu;
      if (QLatin1String(d.nome) == QLatin1String("MUtil")) {
        m_menuUtil = menu;
        // The window list is rebuilt each time this menu opens, so opening or closing a window
        // needs no update here.
        connect(menu, &QMenu::aboutToShow, this, &TMenuPrin::listaJanelas);
      }
    } else {
      item = new QAction(texto(d.legenda), pai);
      if (*d.atalho) item->setShortcut(QKeySequence(QString::fromLatin1(d.atalho)));
      static_cast<QMenu*>(pai)->addAction(item);
      ligaItem(item);
    }
    // Separators stay unnamed, so "-" can never be found as a component name.
    if (!item->isSeparator()) item->setObjectName(texto(d.nome));
    PDefineHintItem(item, texto(d.hint));
    item->setVisible(d.visivel);
  }
}

void TMenuPrin::ligaItem(QAction* item)
{
  // Each leaf hands itself to the one dispatcher, which reads the hint at the moment of the
  // choice. A hint changed later therefore takes effect without a new connection.
  connect(item, &QAction::triggered, this, [this, item] { itemEscolhido(item); });
}

void TMenuPrin::montaBarra()
{
  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
  m_toolBar->setMovable(false);
  m_toolBar->setFloatable(false);
  // Right clicks stop here and do not reach the main window, whose standard context menu could
  // hide the toolbar.
  m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, m_toolBar);
  for (const TDefBotao& d : kBarra) {
    auto* b = new QToolButton(m_toolBar);
    b->setObjectName(texto(d.nome));
    b->setText(texto(d.legenda));
    b->setToolTip(texto(d.hint));
    b->setIcon(style()->standardIcon(d.icone));
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // At least the classic widths, wider when the caption needs it at this font.
    b->setFixedHeight(50);
    // This is only a minimum, so a longer caption or a larger font widens the button and is not
    // cut off.
    b->setMinimumWidth(QLatin1String(d.nome) == QLatin1String("SpCoaPag") ? 83 : 78);
    b->setCursor(Qt::PointingHandCursor);
    // The name is captured and not the action, so the item is looked up again at each click.
    const QString nomeItem = texto(d.item);
    connect(b, &QToolButton::clicked, this, [this, nomeItem] {
      // The click goes through the menu item, so the button obeys the item's enabled state and
      // follows the same dispatch.
      if (QAction* i = item(nomeItem); i && i->isEnabled()) i->trigger();
    });
    m_toolBar->addWidget(b);
  }
}

void TMenuPrin::montaRodape()
{
  m_panel = new QWidget(this);
  m_panel->setObjectName(QStringLiteral("Panel1"));
  auto* linha = new QHBoxLayout(m_panel);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(2);
  m_status = new QStatusBar(m_panel);
  m_status->setObjectName(QStringLiteral("StatusBar1"));
  m_status->setSizeGripEnabled(false);
  // The position matters: PAtualizaStatus writes panels 0 to 3 by index, and PTrocaEmpresa writes
  // panel 0.
  for (int largura : {300, 80, 70, 169, 35}) {
    auto* p = new QLabel(m_status);
    // The list size is read before the label is appended, which gives the names Painel0 to
    // Painel4.
    p->setObjectName(QStringLiteral("Painel%1").arg(m_paineis.size()));
    p->setMinimumWidth(largura); // grows with its text
    p->setAlignment(Qt::AlignCenter);
    m_status->addWidget(p);
    m_paineis << p;
  }
  // Written once here; PAtualizaStatus never touches this panel.
  m_paineis[4]->setText(QStringLiteral("ZIV Informática"));
  linha->addWidget(m_status, 1);

  // The name passed in is the one botao() searches for later, so renaming a button also means
  // changing its callers.
  auto novoBotao = [this, linha](const char* nome, const char* legenda, const char* hint) {
    auto* b = new QToolButton(m_panel);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto(legenda));
    b->setToolTip(texto(hint));
    linha->addWidget(b);
    return b;
  };
  QToolButton* agenda = novoBotao("btAgenda", "Agenda", "Agenda");
  m_btSenhaIni = novoBotao("btSenhaIni", "Troca", "Troca usuário/empresa");
  // Splits the button: its face runs btSenhaIniClick, and its arrow opens the branch menu when
  // PDefinePopupUsuario has attached one.
  m_btSenhaIni->setPopupMode(QToolButton::MenuButtonPopup);
  QToolButton* calculadora = novoBotao("btcalculadora", "Calculadora", "Calculadora");
  QToolButton* calendario = novoBotao("btCalendario", "Calendário", "Calendário");
  novoBotao("btHelp", "?", "Help");
  connect(agenda, &QToolButton::clicked, this, &TMenuPrin::btAgendaClick);
  connect(m_btSenhaIni, &QToolButton::clicked, this, &TMenuPrin::btSenhaIniClick);
  connect(calculadora, &QToolButton::clicked, this, &TMenuPrin::btcalculadoraClick);
  connect(calendario, &QToolButton::clicked, this, &TMenuPrin::btCalendarioClick);

  // Owned by the window and not by the button, because the button may have the menu taken away and
  // given back. FormCreate adds its entries.
  m_popEmpresa = new QMenu(this);
  m_popEmpresa->setObjectName(QStringLiteral("PopEmpresa"));
}

void TMenuPrin::montaImagem()
{
  // The picture is a child of the viewport, where the MDI frames live too. That is why it has to
  // be lowered to stay behind them.
  QWidget* fundo = m_mdi->viewport();
  m_image1 = new QLabel(fundo);
  m_image1->setObjectName(QStringLiteral("Image1"));
  // Clicks pass through the picture to the area behind it, which owns the context menu.
  m_image1->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_image1->hide();
  m_image1->lower();
  // Shares the label with the picture routines, which receive m_fundo. The label belongs to the
  // viewport.
  m_fundo->imagem = m_image1;
  // Lets eventFilter see each resize of the area, so that the picture is laid out again.
  fundo->installEventFilter(this);
  fundo->setContextMenuPolicy(Qt::CustomContextMenu);

  m_pImagem = new QMenu(this);
  m_pImagem->setObjectName(QStringLiteral("PImagem"));
  QAction* grava = m_pImagem->addAction(QStringLiteral("Gravar Imagem no fundo de tela"));
  grava->setObjectName(QStringLiteral("GravaImagem"));
  QAction* limpa = m_pImagem->addAction(QStringLiteral("&Limpar Imagem do fundo de tela"));
  limpa->setObjectName(QStringLiteral("LimpaImagem"));
  QAction* amplia = m_pImagem->addAction(QStringLiteral("Ampliar Imagem"));
  amplia->setObjectName(QStringLiteral("Ampliar1"));
  amplia->setCheckable(true);
  connect(grava, &QAction::triggered, this, &TMenuPrin::GravaImagemClick);
  connect(limpa, &QAction::triggered, this, &TMenuPrin::LimpaImagemClick);
  // PAlternaEsticarImagem sets the check mark itself from the picture's state.
  connect(amplia, &QAction::triggered, this, &TMenuPrin::Ampliar1Click);
  connect(fundo, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The entries depend on how many windows are open at this moment, so they are updated just
    // before the menu is shown.
    PImagemPopup();
    m_pImagem->popup(m_mdi->viewport()->mapToGlobal(p));
  });
}

// ---------------------------------------------------------------------------
// Start-up

void TMenuPrin::FormCreate()
{
  // The database user and password of Orvalis.ini, when it gives them.
  PLeCredenciaisIni(DbOrvalis());
  // The connections have to be settled before the rights table is created and the queries below
  // are opened on them.
  configuraBanco();
  PCriaTabelaAcessos(CnOrvalis());
  for (TConsulta* q : {m_empresa.get(), m_acessos.get(), m_paraCad.get(), m_paraCad2.get(), m_cadUsua.get(),
                       m_paraPag.get(), m_filiais.get(), RlPadrao()})
    abre(q);

  // One item per branch, in the order read.
  m_popEmpresa->clear();
  if (m_filiais->Active())
    for (m_filiais->First(); !m_filiais->Eof(); m_filiais->Next()) {
      // PTrocaEmpresa takes the branch code back from the first two characters of this text, so
      // the code must stay in front.
      QAction* a = m_popEmpresa->addAction(m_filiais->FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed() +
                                           QStringLiteral(" - ") +
                                           m_filiais->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed());
      connect(a, &QAction::triggered, this, [this, a] { PTrocaEmpresa(a); });
    }

  m_loginRealizado = false;
  // Without a row, or without an open table, the company name is empty and the first status panel
  // begins with its slash.
  RazaoEmpresa = m_empresa->Active() && !m_empresa->IsEmpty()
                   ? m_empresa->FieldByName(QStringLiteral("EMPRESA")).AsString().trimmed()
                   : QString();
  TituloSistema = windowTitle();
  OrdemPadrao = QStringLiteral("1");
  SistemaAtual = QStringLiteral("PAG");
  // Only the first row counts. Without one, the global variables below are not assigned here.
  if (m_paraCad->Active() && !m_paraCad->IsEmpty()) {
    m_paraCad->First();
    auto campo = [this](const char* nome) {
      const TCampo* c = m_paraCad->FindField(QString::fromLatin1(nome));
      // A column missing from the table reads as an empty text, which gives 0 for the year and
      // false for the comparison with "S".
      return c ? c->AsString().trimmed() : QString();
    };
    AnoBaseAtual = campo("ANOBASE").toInt();
    LivreFornecedor1 = campo("CAMPOLIVREFORN1");
    LivreFornecedor2 = campo("CAMPOLIVREFORN2");
    // Records whether the column exists at all, not what it holds.
    TemTipoDoctosF = m_paraCad->FindField(QStringLiteral("TIPODOCTOSF")) != nullptr;
    IntegracaoAtiva = campo("USARINTEG") == QLatin1String("S");
  }
}

void TMenuPrin::configuraBanco()
{
  TConexaoBanco* db = DbOrvalis();
  // Kept so that the catch below can undo a path read from the file.
  const QString caminhoAnterior = db->caminhoBanco();
  try {
    // "Caminho.Dir" of the current folder names the classic database.
    const QString atual = QDir::currentPath() + QLatin1Char('/');
    if (FArquivoExisteNaPasta(atual, QStringLiteral("Caminho.Dir"))) {
      const QString caminho = primeiraLinha(FLocalizaArquivo(atual, QStringLiteral("Caminho.Dir")));
      // The connection is closed before the path changes, so that conectar opens the new database
      // and does not stay on the old one.
      db->desconectar();
      db->setCaminhoBanco(caminho);
      db->conectar();
    }
    // Runs with or without Caminho.Dir, and after the path is settled, because the other two
    // connections may copy it from here. It reports its own connection errors, so those do not
    // reach the catch below.
    PConfiguraDbExpress();
  } catch (const std::exception&) {
    // The configuration of the installation (its database alias) stands again.
    db->desconectar();
    db->setCaminhoBanco(caminhoAnterior);
    TMessageUtil::PMostra(TTipoMensagem::Erro, QStringLiteral("Atenção"),
                          QStringLiteral("Você passou o caminho errado para o BDE , e será restaurdado a configuração "
                                         "anterior"));
  }
}

void TMenuPrin::PConfiguraDbExpress()
{
  TConexaoBanco* db = DbOrvalis();
  TConexaoBanco* cn = CnOrvalis();
  TConexaoBanco* local = CnOrvalisLocal();
  auto copia = [db](TConexaoBanco* destino) {
    // Three sources are tried in turn: the path of DbOrvalis, the configuration in the program
    // folder and, last, Orvalis.gdb in the alias folder. A path of blanks counts as none.
    QString caminho = db->caminhoBanco();
    if (caminho.trimmed().isEmpty()) {
      try {
        caminho = TConexao::lerConfiguracao(FPastaPrograma()).caminho;
      } catch (const EErro&) {
        // An unreadable configuration is treated as one without a path, so the last source still
        // gets its turn.
        caminho.clear();
      }
      if (caminho.trimmed().isEmpty()) caminho = FPastaAlias(QStringLiteral("ORVALIS"), 13) + QStringLiteral("Orvalis.gdb");
    }
    destino->setCaminhoBanco(caminho);
    destino->setUsuario(db->usuario());
    destino->setSenha(db->senha());
  };
  // One try covers both connections: if CnOrvalis fails, the local one is not attempted, and the
  // message gives that first reason.
  try {
    const QString atual = QDir::currentPath() + QLatin1Char('/');
    // With caminho.ini, each connection takes path, user and password from its own section.
    // Without it, both copy those of DbOrvalis.
    if (FArquivoExisteNaPasta(atual, QStringLiteral("caminho.ini"))) {
      const TIniArquivo ini(FLocalizaArquivo(atual, QStringLiteral("caminho.ini")));
      auto configura = [&ini](TConexaoBanco* c, const QString& secao) {
        c->setCaminhoBanco(ini.ReadString(secao, QStringLiteral("CAMINHO")));
        c->setUsuario(ini.ReadString(secao, QStringLiteral("USUARIO")));
        c->setSenha(ini.ReadString(secao, QStringLiteral("SENHA")));
      };
      cn->desconectar();
      configura(cn, QStringLiteral("DATABASEESTOQUE"));
      cn->conectar();
      local->desconectar();
      configura(local, QStringLiteral("DATABASEPAGAR"));
      local->conectar();
    } else {
      cn->desconectar();
      copia(cn);
      cn->conectar();
      local->desconectar();
      copia(local);
      local->conectar();
    }
  } catch (const std::exception& e) {
    // EErro carries its text in mensagem(); any other exception has only what(), read as UTF-8.
    const QString motivo = dynamic_cast<const EErro*>(&e) ? static_cast<const EErro&>(e).mensagem()
                                                           : QString::fromUtf8(e.what());
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                          QStringLiteral("Impossível conectar ao banco de dados pelo seguinte motivo: \r") + motivo);
  }
}

void TMenuPrin::showEvent(QShowEvent* e)
{
  QMainWindow::showEvent(e);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  // The first activation happens once the window is on screen.
  if (!m_loginRealizado && !m_ativacaoPendente) {
    // Keeps a second show event from scheduling another activation, and keeps changeEvent out,
    // until the timer has fired.
    m_ativacaoPendente = true;
    // A zero timer fires when control is back in the event loop, so the modal login does not run
    // inside the show event.
    QTimer::singleShot(0, this, [this] {
      m_ativacaoPendente = false;
      FormActivate();
    });
  }
}

void TMenuPrin::changeEvent(QEvent* e)
{
  QMainWindow::changeEvent(e);
  // After the login, each return to this window runs FormActivate again, which then only refreshes
  // the panels and the picture.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_loginRealizado && !m_ativacaoPendente)
    FormActivate();
}

void TMenuPrin::FormActivate()
{
  // While a login window exists no second one is opened; such a call goes straight to the refresh
  // below.
  if (!m_loginRealizado && !TTelaSenha::TelaSenha) {
    TTelaSenha* tela = TTelaSenha::FInstancia();
    TExecutorModal::FExecuta(tela);
    // Set only after the modal login has returned, so activation changes during it are ignored by
    // changeEvent.
    m_loginRealizado = true;
    PDefinePopupUsuario();
  }
  PAtualizaStatus();
  PCarregaImagemFundo();
}

// A user whose row names a branch is tied to it and gets no branch menu. A user without a branch,
// or without a row, gets the menu.
void TMenuPrin::PDefinePopupUsuario()
{
  bool vinculado = false;
  if (m_cadUsua->Active())
    for (m_cadUsua->First(); !m_cadUsua->Eof(); m_cadUsua->Next())
      if (m_cadUsua->FieldByName(QStringLiteral("USUARIO")).AsString().trimmed() == UsuarioAtual) {
        vinculado = !m_cadUsua->FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed().isEmpty();
        break;
      }
  // setMenu does not take ownership, so passing null only detaches m_popEmpresa, which can be
  // attached again for the next user.
  m_btSenhaIni->setMenu(vinculado ? nullptr : m_popEmpresa);
}

void TMenuPrin::PAtualizaStatus()
{
  QString nomeFilial;
  // Read again: a branch renamed since is shown by its name of now.
  if (m_filiais->Active()) {
    m_filiais->Close();
    abre(m_filiais.get());
  }
  // Tested again because the reopening may have failed. The name then stays empty and the panel
  // shows the company followed by a slash.
  if (m_filiais->Active())
    for (m_filiais->First(); !m_filiais->Eof(); m_filiais->Next())
      if (m_filiais->FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed() == EmpresaAtual) {
        nomeFilial = m_filiais->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed();
        break;
      }
  m_paineis[0]->setText(RazaoEmpresa + QLatin1Char('/') + nomeFilial);
  m_paineis[1]->setText(UsuarioAtual);
  m_paineis[2]->setText(DataMovAtual);
  m_paineis[3]->setText(QStringLiteral("Ziv Informática"));
}

void TMenuPrin::closeEvent(QCloseEvent* e)
{
  // The child windows are closed first. If one refuses, the program stays open and the branches
  // query is left as it was.
  if (!FFechaJanelas()) {
    e->ignore();
    return;
  }
  m_filiais->Close();
  QMainWindow::closeEvent(e);
}

bool TMenuPrin::FFechaJanelas()
{
  m_mdi->closeAllSubWindows();
  // Each window may refuse to close, for instance over unsaved data; a frame still listed here
  // means the answer is no.
  return m_mdi->subWindowList().isEmpty();
}

// The button of the active child window whose accelerator is the key, when
// the main window is the active one and no menu is open.
QAbstractButton* TMenuPrin::botaoDoAtalhoFilho(const QKeyEvent* k) const
{
  // Only Alt by itself counts: Ctrl+Alt or Shift+Alt combinations pass through, and so does
  // pressing the Alt key with no letter yet.
  if (k->modifiers() != Qt::AltModifier || k->key() == Qt::Key_Alt) return nullptr;
  // With a dialog active or a menu open, the key belongs to that and not to the child window.
  if (QApplication::activeWindow() != this || QApplication::activePopupWidget()) return nullptr;
  QMdiSubWindow* sub = m_mdi->activeSubWindow();
  if (!sub || !sub->widget()) return nullptr;
  // Built in the form that mnemonic() returns: a button with the text "&Sair" gives Alt+S, equal
  // to the sequence made from the S key. The first visible and enabled match wins.
  const QKeySequence tecla(Qt::ALT | Qt::Key(k->key()));
  const auto botoes = sub->widget()->findChildren<QAbstractButton*>();
  for (QAbstractButton* b : botoes)
    if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == tecla) return b;
  return nullptr;
}

bool TMenuPrin::eventFilter(QObject* alvo, QEvent* e)
{
  // The filter is installed on both the application and the viewport, so a resize can arrive
  // twice. The layout is worked out afresh each time, so a repeat changes nothing.
  if (alvo == m_mdi->viewport() && e->type() == QEvent::Resize) centralizaImagem();
  // The active child's own accelerators come before the menu bar's: the
  // shortcut pass is refused for the key, and its press clicks the button.
  if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
    if (QAbstractButton* b = botaoDoAtalhoFilho(static_cast<QKeyEvent*>(e))) {
      e->accept();
      if (e->type() == QEvent::KeyPress) {
        // Moving the focus first lets the field being edited react to losing it, as a mouse click
        // would. That reaction may disable or hide the button, so its state is tested again before
        // the click.
        b->setFocus(Qt::ShortcutFocusReason);
        if (b->isEnabled() && b->isVisible()) b->click();
      }
      // The event stops here; passed on, the same key could also open a menu of the bar.
      return true;
    }
  }
  return QMainWindow::eventFilter(alvo, e);
}

// ---------------------------------------------------------------------------
// Menu dispatch

void TMenuPrin::itemEscolhido(QAction* item)
{
  // Of several keys only the first names the window: "FCdForne;Outra" opens FCdForne. The others
  // are left to the rights check.
  const QString chave = FHintItem(item).section(QLatin1Char(';'), 0, 0).trimmed();
  const QString k = chave.toUpper();
  // close() goes through closeEvent, so an open window can still refuse the exit.
  if (k == QLatin1String("SAIR")) close();
  else if (k == QLatin1String("TELASENHA")) pressionaBotao(m_btSenhaIni);
  else if (k == QLatin1String("FCALENDAGENDA")) pressionaBotao(botao(QStringLiteral("btAgenda")));
  else if (k == QLatin1String("FCALENDARIO")) pressionaBotao(botao(QStringLiteral("btCalendario")));
  else if (k == QLatin1String("FCALCULADORA")) btcalculadoraClick();
  else if (!chaveInterna(k)) PAbreJanela(chave);
}

void TMenuPrin::pressionaBotao(QToolButton* b)
{
  // The menu item acts only when the footer button could be clicked by hand, so a disabled button
  // also stops its menu item.
  if (b && b->isEnabled() && b->isVisible()) b->click();
}

QWidget* TMenuPrin::PAbreJanela(const QString& chave)
{
  // Trimmed and in upper case, so "FCdForne" and "FCDFORNE" mean the same window. FJanelaAberta
  // normalizes the key in the same way.
  const QString k = chave.trimmed().toUpper();
  // A window already open is brought forward and returned, not created again. showNormal also
  // restores a minimized frame.
  if (QMdiSubWindow* aberta = m_janelas.value(k)) {
    aberta->showNormal();
    m_mdi->setActiveSubWindow(aberta);
    aberta->raise();
    return janelaDaMoldura(aberta);
  }
  // Override cursors are stacked, so every way out of this method has to restore once, including
  // the exception that is passed on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QWidget* janela = nullptr;
  try {
    janela = TCatalogoJanelas::criar(k, nullptr);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  // The catalogue gave no window for this key; the caller gets null and no frame is made.
  if (!janela) {
    QApplication::restoreOverrideCursor();
    return nullptr;
  }
  // A window larger than the visible working area (a small screen) scrolls
  // inside a frame that fits it.
  const QSize area = m_mdi->viewport()->size();
  // Sizes measured as the window will show: style applied and every layout,
  // nested ones included, brought up to date with what the window hid or
  // filled while it was built.
  janela->ensurePolished();
  for (QLayout* l : janela->findChildren<QLayout*>()) l->invalidate();
  if (QLayout* l = janela->layout()) l->activate();
  // A register, whose fields scroll on their own, gets the area and scrolls
  // them, its buttons in sight; it scrolls as a
  // whole only when it cannot be as small as the area.
  const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
  // The hint is raised to the minimum, since a window may ask for less than it can shrink to.
  const QSize desejado = janela->sizeHint().expandedTo(minimo);
  // Until the area has been shown its size says nothing useful, so no window counts as too large.
  const bool maior = m_mdi->isVisible() && (desejado.width() > area.width() || desejado.height() > area.height());
  // A scroll area with this name marks a window that scrolls its own fields.
  const bool rolaSozinha = janela->findChild<QScrollArea*>(QStringLiteral("RolagemCampos")) != nullptr;
  // With an area of 1000 by 600 and a register wanting 1100 by 700, a minimum of 800 by 500 only
  // limits its size. A minimum of 800 by 650 does not fit the height, so the whole window goes
  // into the scrolling frame.
  const bool rola =
    maior && (!rolaSozinha || minimo.width() > area.width() || minimo.height() > area.height());
  const bool limita = maior && !rola;
  // The window the user was in when this one was asked for.
  QMdiSubWindow* abridor = m_mdi->activeSubWindow();
  // From here on the area owns the frame, and the frame owns the window.
  QMdiSubWindow* sub = m_mdi->addSubWindow(rola ? new TRolagemJanela(janela) : janela);
  if (rola || limita) {
    // Cut to the area and placed at its corner, so that no edge or scroll bar lies out of sight.
    sub->resize(sub->sizeHint().boundedTo(area));
    sub->move(0, 0);
  }
  // Closing the frame destroys it together with the window inside, which is what the destroyed
  // connections wait for.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(janela->windowTitle());
  m_janelas.insert(k, sub);
  // A window that frees itself takes its frame along.
  QPointer<QMdiSubWindow> moldura(sub);
  // The frame may already be gone when the window is destroyed, hence the guarded pointer.
  // deleteLater puts the deletion off until the current event is finished.
  connect(janela, &QObject::destroyed, this, [moldura] {
    if (moldura) moldura->deleteLater();
  });
  // Not stored anywhere: its parent, the frame, deletes it.
  new TAcompanhaJanela(janela, sub, abridor);
  sub->show();
  // Activated after show(), and the search for the first field follows both, because it only
  // accepts visible controls.
  m_mdi->setActiveSubWindow(sub);
  // The keyboard goes to the new window's first field, however it was asked
  // for (a click on a button of another window leaves the focus there).
  if (QWidget* foco = QApplication::focusWidget(); janela && (!foco || !janela->isAncestorOf(foco)))
    if (QWidget* campo = primeiroCampo(janela)) campo->setFocus(Qt::ActiveWindowFocusReason);
  QApplication::restoreOverrideCursor();
  // Returns the window and never its frame, so callers can watch for its destruction.
  return janela;
}

QWidget* TMenuPrin::FJanelaAberta(const QString& chave) const
{
  return janelaDaMoldura(m_janelas.value(chave.trimmed().toUpper()));
}

// Counts frames, minimized ones included. The switches of user and branch refuse to go on while
// this is above zero.
int TMenuPrin::FQuantidadeJanelas() const { return int(m_mdi->subWindowList().size()); }

void TMenuPrin::listaJanelas()
{
  // The entries of the previous opening are taken out first. removeAction does not delete them, so
  // they are released separately.
  for (QAction* a : m_itensJanelas) {
    m_menuUtil->removeAction(a);
    a->deleteLater();
  }
  m_itensJanelas.clear();
  const auto janelas = m_mdi->subWindowList();
  // Without windows the separator is left out too.
  if (janelas.isEmpty()) return;
  QAction* separador = m_menuUtil->addSeparator();
  PDefineTagItem(separador, -1);
  m_itensJanelas << separador;
  int n = 0;
  for (QMdiSubWindow* sub : janelas) {
    // The first window reads "&1" and its title, so the key 1 picks it. The title is inserted
    // last, so a percent sign in it is not taken for a placeholder.
    QAction* a = m_menuUtil->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
    PDefineTagItem(a, -1);
    a->setCheckable(true);
    a->setChecked(sub == m_mdi->activeSubWindow());
    // The window may be closed while its entry still exists; choosing it then does nothing.
    QPointer<QMdiSubWindow> alvo(sub);
    connect(a, &QAction::triggered, this, [this, alvo] {
      if (alvo) m_mdi->setActiveSubWindow(alvo);
    });
    m_itensJanelas << a;
  }
}

// The copy goes one way, from item to button, so this has to run after each change to the items'
// enabled state.
void TMenuPrin::PHabilitaBotoes()
{
  for (const TDefBotao& d : kBarra) {
    QToolButton* b = botao(texto(d.nome));
    QAction* i = item(texto(d.item));
    if (b && i) b->setEnabled(i->isEnabled());
  }
}

void TMenuPrin::PDesabilitaSemJanela()
{
  // Menu items are only disabled here, never enabled, so one that the rights had already blocked
  // stays blocked.
  for (QAction* folha : FFolhas(menuBar())) {
    const QString chave = FHintItem(folha).section(QLatin1Char(';'), 0, 0).trimmed();
    // Branch windows listed at run time have no key, and internal keys need no catalogue window,
    // so neither is judged here.
    if (chave.isEmpty() || chaveInterna(chave)) continue;
    if (!TCatalogoJanelas::existe(chave)) folha->setEnabled(false);
  }
  // Agenda and calendar are internal keys and were skipped above, yet their windows come from the
  // catalogue, so they get a check of their own.
  for (const char* nome : {"FCalendAgenda", "FCalendario"}) {
    const bool existe = TCatalogoJanelas::existe(QString::fromLatin1(nome));
    const char* nomeBotao = QLatin1String(nome) == QLatin1String("FCalendAgenda") ? "btAgenda" : "btCalendario";
    // While its window is open the button is disabled on purpose by abreJanelaBotao, so its state
    // is left alone then.
    if (QToolButton* b = botao(QString::fromLatin1(nomeBotao)); b && !FJanelaAberta(QString::fromLatin1(nome)))
      b->setEnabled(existe);
    for (QAction* folha : FFolhas(menuBar()))
      if (FHintItem(folha).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0 && !existe) folha->setEnabled(false);
  }
  PHabilitaBotoes();
}

// ---------------------------------------------------------------------------
// Bottom buttons

void TMenuPrin::abreJanelaBotao(QToolButton* b, const QString& chave)
{
  // Disabled before the window is created, so a second click cannot ask for it again. It comes
  // back when the window is destroyed.
  b->setEnabled(false);
  QWidget* janela = PAbreJanela(chave);
  if (!janela) {
    // No window was made, so no destruction will bring the button back; its state follows the
    // catalogue at once.
    b->setEnabled(TCatalogoJanelas::existe(chave));
    return;
  }
  QPointer<QToolButton> alvo(b);
  // The button may be destroyed before the window when the program ends, hence the guarded
  // pointer.
  connect(janela, &QObject::destroyed, this, [alvo] {
    if (alvo) alvo->setEnabled(true);
  });
}

void TMenuPrin::btAgendaClick() { abreJanelaBotao(botao(QStringLiteral("btAgenda")), QStringLiteral("FCalendAgenda")); }

void TMenuPrin::btCalendarioClick()
{
  abreJanelaBotao(botao(QStringLiteral("btCalendario")), QStringLiteral("FCalendario"));
}

void TMenuPrin::btcalculadoraClick()
{
  // The variable replaces the default program, and a blank value counts as unset. The whole text
  // is taken as the program name, so options written after it would not be split off.
  QString programa = qEnvironmentVariable("ORVALIS_CALCULADORA");
  if (programa.trimmed().isEmpty()) programa = QStringLiteral("gnome-calculator");
  // Started directly, never through a shell.
  if (!QProcess::startDetached(programa, {}))
    TMessageUtil::FAlerta(QStringLiteral("Verifique se a Calculadora foi Instalada pelo Windows!"));
}

// ---------------------------------------------------------------------------
// User and branch switch

void TMenuPrin::btSenhaIniClick()
{
  // The open windows belong to the present user and branch, so all must be closed before either
  // can change.
  if (FQuantidadeJanelas() > 0) {
    TMessageUtil::FAlerta(
      QStringLiteral("Para trocar de empresa ou de usuário\ré necessário fechar todas as janelas abertas no sistema!"));
    return;
  }
  m_btSenhaIni->setEnabled(false);
  TTelaSenha* tela = TTelaSenha::FInstancia();
  TExecutorModal::FExecuta(tela);
  abre(m_cadUsua.get());
  // The new user may be tied to a branch, so the arrow menu is decided again.
  PDefinePopupUsuario();
  m_loginRealizado = true;
  PAtualizaStatus();
  PCarregaImagemFundo();
}

void TMenuPrin::PTrocaEmpresa(QAction* itemFilial)
{
  // "01 - Matriz" gives "01". Any "&" is removed first, because one in front would shift the two
  // characters.
  const QString codigo = itemFilial->text().remove(QLatin1Char('&')).left(2);
  // Choosing the current branch changes nothing, so it does not even ask for the windows to be
  // closed.
  if (codigo == EmpresaAtual) return;
  if (FQuantidadeJanelas() > 0) {
    TMessageUtil::FAlerta(
      QStringLiteral("Para trocar de empresa você tem que fechar todas as janelas abertas no sistema!"));
    return;
  }
  EmpresaAtual = codigo;
  if (m_filiais->Active())
    for (m_filiais->First(); !m_filiais->Eof(); m_filiais->Next())
      if (m_filiais->FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed() == codigo) {
        NomeFilialAtual = m_filiais->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed();
        UFFilialAtual = m_filiais->FieldByName(QStringLiteral("ESTADO")).AsString().trimmed();
        break;
      }
  // Only this panel depends on the branch; user and date stay as they are.
  m_paineis[0]->setText(RazaoEmpresa + QLatin1Char('/') + NomeFilialAtual);
}

// ---------------------------------------------------------------------------
// Background picture

void TMenuPrin::PCarregaImagemFundo()
{
  // A picture that cannot be read is logged and does not stop the activation or the login, both of
  // which pass through here.
  try {
    ::PCarregaImagemFundo(*m_fundo, CnOrvalis());
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TMenuPrin"), QString::fromUtf8(e.what()));
  }
  m_image1->setVisible(m_fundo->exibida);
  // The new picture may have another size, so its place is worked out again.
  centralizaImagem();
}

void TMenuPrin::centralizaImagem()
{
  if (!m_image1) return;
  const QRect area = m_mdi->viewport()->rect();
  // A stretched picture fills the area; any other keeps its own size and is centred.
  if (m_image1->hasScaledContents()) {
    m_image1->setGeometry(area);
  } else {
    const QPixmap p = m_image1->pixmap();
    // Measured in logical pixels: an 800 by 600 picture with a pixel ratio of 2 takes up 400 by
    // 300.
    const QSize tamanho = p.isNull() ? QSize() : p.deviceIndependentSize().toSize();
    m_image1->resize(tamanho);
    // In an area of 1000 by 600 the centre is (499, 299), so a picture of 400 by 300 starts at
    // (299, 149). One larger than the area gets a negative start and is cut evenly on both sides.
    m_image1->move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
  }
  // Kept at the bottom of the stack, so the child windows stay in front of it.
  m_image1->lower();
}

void TMenuPrin::PImagemPopup()
{
  // The entries are shown or hidden together: the picture can be changed only while no window is
  // open.
  const bool semJanelas = FQuantidadeJanelas() == 0;
  for (QAction* a : m_pImagem->actions()) a->setVisible(semJanelas);
}

void TMenuPrin::GravaImagemClick()
{
  ::PGravaImagemFundo(*m_fundo, CnOrvalis());
  // Visibility follows the state left by the routine, and is not assumed from the click.
  m_image1->setVisible(m_fundo->exibida);
  centralizaImagem();
}

void TMenuPrin::LimpaImagemClick()
{
  ::PApagaImagemFundo(*m_fundo, CnOrvalis());
  m_image1->setVisible(false);
}

void TMenuPrin::Ampliar1Click()
{
  // The action is found by the name given in montaImagem, so the two must stay equal. The layout
  // is then redone, because stretched and centred pictures are placed differently.
  PAlternaEsticarImagem(m_image1, m_pImagem->findChild<QAction*>(QStringLiteral("Ampliar1")));
  centralizaImagem();
}
