#include "reporting/labels/UFTabEtqConfig.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/labels/UControlesEtiqueta.h"
#include "reporting/labels/UFConfigCampoEtiqueta.h"
#include "reporting/labels/UFPesquisaEtiquetaProduto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Asks for the connection at each use, so the window holds no pointer to it between operations.
TConexaoBanco* tec_banco() { return TConexoesPrograma::get()->DbOrvalis(); }


// Narrow literals that eventFilter decodes with fromUtf8, so the accents come out right only while
// these bytes are UTF-8.
const char* const tec_kDicaDisponiveis =
  "Tecle Insert para incluir o campo na impressão. Ctrl+Seta para a direita vai para os campos da impressão.";
const char* const tec_kDicaEscolhidos =
  "Tecle Delete para excluir o campo da impressão. Ctrl+Seta para a esquerda volta aos campos da tabela; "
  "Ctrl+Seta para cima e Ctrl+Seta para baixo mudam a ordem.";

} // namespace

// Creates the widgets, wires them and leaves the window idle with editing off. No database read is
// made here: parameters, user level and column lists wait for showEvent, by which time the caller
// has set the owner letter and the rights key.
TFTabEtqConfig::TFTabEtqConfig(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FTabEtqConfig"));
  setWindowTitle(QStringLiteral("Configuração de Etiquetas"));
  auto* raiz = new QVBoxLayout(this);

  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Código"), this));
  CodEtiq = new QLineEdit(this);
  CodEtiq->setObjectName(QStringLiteral("CodEtiq"));
  CodEtiq->setMaxLength(3);
  topo->addWidget(CodEtiq);
  topo->addWidget(new QLabel(QStringLiteral("Nome"), this));
  NomeEtiq = new QLineEdit(this);
  NomeEtiq->setObjectName(QStringLiteral("NomeEtiq"));
  NomeEtiq->setMaxLength(15);
  // textEdited fires for typing but not for setText, so the handler does not call itself. setText
  // moves the cursor to the end, hence the saved position: without it, a letter typed in the
  // middle of a name would throw the cursor past the last one.
  connect(NomeEtiq, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = NomeEtiq->cursorPosition();
    NomeEtiq->setText(t.toUpper());
    NomeEtiq->setCursorPosition(p);
  });
  topo->addWidget(NomeEtiq, 1);
  raiz->addLayout(topo);

  auto* meio = new QHBoxLayout;
  Tabelas = new QGroupBox(QStringLiteral("Tabelas "), this);
  Tabelas->setObjectName(QStringLiteral("Tabelas"));
  auto* lf = new QVBoxLayout(Tabelas);
  m_grupoFontes = new QButtonGroup(this);
  const QStringList itens = TComandoEtiqueta::FItensFontes();
  // The button id is the position in FItensFontes, and TabelasClick casts that id to
  // TFonteEtiqueta. The list and the enum must therefore keep the same order.
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], Tabelas);
    r->setObjectName(QStringLiteral("Fonte%1").arg(i));
    m_grupoFontes->addButton(r, i);
    m_fontes << r;
    lf->addWidget(r);
  }
  // idClicked comes from user clicks and not from setChecked, so code that picks a source itself
  // must also call TabelasClick.
  connect(m_grupoFontes, &QButtonGroup::idClicked, this, &TFTabEtqConfig::TabelasClick);
  meio->addWidget(Tabelas);

  GbConfig = new QGroupBox(QStringLiteral("Configuração da Etiqueta  "), this);
  GbConfig->setObjectName(QStringLiteral("GbConfig"));
  auto* fc = new QFormLayout(GbConfig);
  MargemLateral = FRealEtiqueta(GbConfig, "MargemLateral", 2);
  MargemSuperior = FRealEtiqueta(GbConfig, "MargemSuperior", 2);
  Largura = FRealEtiqueta(GbConfig, "Largura", 3);
  Altura = FRealEtiqueta(GbConfig, "Altura", 3);
  Linha = FInteiroEtiqueta(GbConfig, "Linha");
  Coluna = FInteiroEtiqueta(GbConfig, "Coluna");
  Fonte = FInteiroEtiqueta(GbConfig, "Fonte");
  TamanhoTexto = FInteiroEtiqueta(GbConfig, "TamanhoTexto");
  Mascara = new QLineEdit(GbConfig);
  Mascara->setObjectName(QStringLiteral("Mascara"));
  Mascara->setMaxLength(15);
  // A blank mask goes back to the default when the field is left; PMostraEtiqueta and
  // FEtiquetaTela apply the same fallback.
  connect(Mascara, &QLineEdit::editingFinished, this, [this] {
    if (Mascara->text().trimmed().isEmpty()) Mascara->setText(QStringLiteral("###,##0.00"));
  });
  fc->addRow(QStringLiteral("Margem Lateral"), MargemLateral);
  fc->addRow(QStringLiteral("Margem Superior"), MargemSuperior);
  fc->addRow(QStringLiteral("Largura"), Largura);
  fc->addRow(QStringLiteral("Altura"), Altura);
  fc->addRow(QStringLiteral("Linhas"), Linha);
  fc->addRow(QStringLiteral("Colunas"), Coluna);
  fc->addRow(QStringLiteral("Fonte"), Fonte);
  fc->addRow(QStringLiteral("Máscara"), Mascara);
  fc->addRow(QStringLiteral("Tamanho Máximo do Texto"), TamanhoTexto);
  ChUsaCodBarra = new QCheckBox(QStringLiteral("Usa Código de Barras?"), GbConfig);
  ChUsaCodBarra->setObjectName(QStringLiteral("ChUsaCodBarra"));
  ChUsaRotulo = new QCheckBox(QStringLiteral("Usa Rótulo?"), GbConfig);
  ChUsaRotulo->setObjectName(QStringLiteral("ChUsaRotulo"));
  ChDecreto = new QCheckBox(QStringLiteral("Atender decreto 5.903"), GbConfig);
  ChDecreto->setObjectName(QStringLiteral("ChDecreto"));
  Rotulo = new QLineEdit(GbConfig);
  Rotulo->setObjectName(QStringLiteral("Rotulo"));
  Rotulo->setMaxLength(40);
  LbDicaRotulo = new QLabel(QStringLiteral("Separe os rótulos usando ponto-e-vírgula (;)"), GbConfig);
  fc->addRow(ChUsaCodBarra);
  fc->addRow(ChUsaRotulo, Rotulo);
  fc->addRow(LbDicaRotulo);
  fc->addRow(ChDecreto);
  GbCodBarra = new QGroupBox(QStringLiteral("Configuração do Código de Barras "), GbConfig);
  GbCodBarra->setObjectName(QStringLiteral("GbCodBarra"));
  auto* fb = new QFormLayout(GbCodBarra);
  Modelo = new QComboBox(GbCodBarra);
  Modelo->setObjectName(QStringLiteral("Modelo"));
  Modelo->addItems({QStringLiteral("Código EAN"), QStringLiteral("Código Barra Modelo 128")});
  CbCampos = new QComboBox(GbCodBarra);
  CbCampos->setObjectName(QStringLiteral("CbCampos"));
  LarguraCodBarra = FRealEtiqueta(GbCodBarra, "LarguraCodBarra", 3);
  AlturaCodBarra = FRealEtiqueta(GbCodBarra, "AlturaCodBarra", 3);
  ChNegrito = new QCheckBox(QStringLiteral("Negrito"), GbCodBarra);
  ChNegrito->setObjectName(QStringLiteral("ChNegrito"));
  ChItalico = new QCheckBox(QStringLiteral("Itálico"), GbCodBarra);
  ChItalico->setObjectName(QStringLiteral("ChItalico"));
  fb->addRow(QStringLiteral("Modelo"), Modelo);
  fb->addRow(QStringLiteral("Campo que receberá o código de barras"), CbCampos);
  fb->addRow(QStringLiteral("Largura do Cód. Barra *"), LarguraCodBarra);
  fb->addRow(QStringLiteral("Altura do Cód. Barra"), AlturaCodBarra);
  fb->addRow(ChNegrito, ChItalico);
  fc->addRow(GbCodBarra);
  BtAjuda = FBotaoEtiqueta(GbConfig, "BtAjuda", QStringLiteral("&Ajuda"));
  BtOkConfig = FBotaoEtiqueta(GbConfig, "BtOkConfig", QStringLiteral("&Ok"));
  auto* bc = new QHBoxLayout;
  bc->addWidget(BtAjuda);
  bc->addWidget(BtOkConfig);
  fc->addRow(bc);
  // This panel and the Tabelas group take turns in the same row: whoever shows one hides the
  // other.
  GbConfig->hide();
  meio->addWidget(GbConfig);

  auto* c1 = new QVBoxLayout;
  LbCampos = new QLabel(this);
  LbCampos->setObjectName(QStringLiteral("LbCampos"));
  c1->addWidget(LbCampos);
  MostraCampos = new QListWidget(this);
  MostraCampos->setObjectName(QStringLiteral("MostraCampos"));
  c1->addWidget(MostraCampos);
  meio->addLayout(c1, 1);
  auto* setas = new QVBoxLayout;
  BtDir = FBotaoEtiqueta(this, "BtDir", QStringLiteral(">"));
  BtEsq = FBotaoEtiqueta(this, "BtEsq", QStringLiteral("<"));
  setas->addWidget(BtDir);
  setas->addWidget(BtEsq);
  meio->addLayout(setas);
  auto* c2 = new QVBoxLayout;
  c2->addWidget(new QLabel(QStringLiteral("Campos que serão impressos na ordem"), this));
  MostraImp = new QListWidget(this);
  MostraImp->setObjectName(QStringLiteral("MostraImp"));
  MostraImp->setContextMenuPolicy(Qt::CustomContextMenu);
  c2->addWidget(MostraImp);
  meio->addLayout(c2, 1);
  auto* lado = new QVBoxLayout;
  BtSobe = FBotaoEtiqueta(this, "BtSobe", QStringLiteral("▲"));
  BtDesce = FBotaoEtiqueta(this, "BtDesce", QStringLiteral("▼"));
  BtConfigurar = FBotaoEtiqueta(this, "BtConfigurar", QStringLiteral("Configurar"));
  BtExcluiTodos = FBotaoEtiqueta(this, "BtExcluiTodos", QStringLiteral("Exclui Todos"));
  for (QPushButton* b : {BtSobe, BtDesce, BtConfigurar, BtExcluiTodos}) lado->addWidget(b);
  meio->addLayout(lado);
  raiz->addLayout(meio, 1);
  LbDica = new QLabel(this);
  LbDica->setObjectName(QStringLiteral("LbDica"));
  LbDica->hide();
  raiz->addWidget(LbDica);

  auto* modos = new QHBoxLayout;
  BtInc = FBotaoEtiqueta(this, "BtInc", QStringLiteral("Incluir"));
  BtAlt = FBotaoEtiqueta(this, "BtAlt", QStringLiteral("Alterar"));
  BtExc = FBotaoEtiqueta(this, "BtExc", QStringLiteral("Excluir"));
  BtCons = FBotaoEtiqueta(this, "BtCons", QStringLiteral("Consultar Etiqueta"));
  BtPesq = FBotaoEtiqueta(this, "BtPesq", QStringLiteral("Pesquisar Etiqueta"));
  BtOk = FBotaoEtiqueta(this, "BtOk", QStringLiteral("OK"));
  BtCancel = FBotaoEtiqueta(this, "BtCancel", QStringLiteral("Cancelar"));
  BtSair = FBotaoEtiqueta(this, "BtSair", QStringLiteral("Sair"));
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtOk, BtCancel, BtSair}) modos->addWidget(b);
  raiz->addLayout(modos);

  GbAjuda = FGrupoAjudaEtiqueta(this, false);
  raiz->addWidget(GbAjuda);

  connect(BtInc, &QPushButton::clicked, this, &TFTabEtqConfig::BtIncClick);
  connect(BtAlt, &QPushButton::clicked, this, &TFTabEtqConfig::BtAltClick);
  connect(BtExc, &QPushButton::clicked, this, &TFTabEtqConfig::BtExcClick);
  connect(BtCons, &QPushButton::clicked, this, &TFTabEtqConfig::BtConsClick);
  connect(BtPesq, &QPushButton::clicked, this, &TFTabEtqConfig::BtPesqClick);
  connect(BtOk, &QPushButton::clicked, this, &TFTabEtqConfig::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFTabEtqConfig::BtCancelClick);
  connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtConfigurar, &QPushButton::clicked, this, &TFTabEtqConfig::BtConfigurarClick);
  connect(BtOkConfig, &QPushButton::clicked, this, &TFTabEtqConfig::BtOkConfigClick);
  connect(BtAjuda, &QPushButton::clicked, GbAjuda, &QWidget::show);
  connect(BtDir, &QPushButton::clicked, this, &TFTabEtqConfig::BtDirClick);
  connect(BtEsq, &QPushButton::clicked, this, &TFTabEtqConfig::BtEsqClick);
  connect(BtExcluiTodos, &QPushButton::clicked, this, &TFTabEtqConfig::BtExcluiTodosClick);
  connect(BtSobe, &QPushButton::clicked, this, [this] { PMove(-1); });
  connect(BtDesce, &QPushButton::clicked, this, [this] { PMove(1); });
  // toggled is emitted only when the state changes. Setting an unchecked box to unchecked runs
  // nothing, which is why PValoresPadrao also hides the barcode group and the caption hint by
  // hand.
  connect(ChUsaCodBarra, &QCheckBox::toggled, GbCodBarra, &QWidget::setVisible);
  connect(ChUsaRotulo, &QCheckBox::toggled, this, [this](bool v) {
    Rotulo->setEnabled(v);
    Rotulo->setToolTip(v ? LbDicaRotulo->text() : QString());
    LbDicaRotulo->setVisible(v);
  });
  // For a list widget the requested position is in viewport coordinates, so it is mapped through
  // the viewport and not through the list itself.
  connect(MostraImp, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu menu(this);
    QAction* a = menu.addAction(QStringLiteral("Configurar campo..."));
    if (menu.exec(MostraImp->viewport()->mapToGlobal(p)) == a) PConfiguraCampo();
  });
  // The lists' own key handling would take the arrow keys first; the filter lets eventFilter see
  // them before the lists do.
  MostraCampos->installEventFilter(this);
  MostraImp->installEventFilter(this);

  // These calls touch widgets from every section above, so they have to come after all of them are
  // created. The mode buttons are settled later, by PLiberaBotoes in showEvent.
  PValoresPadrao();
  PHabilitaEdicao(false);
  BtOk->setEnabled(false);
  BtCancel->setEnabled(false);
}

// Stores the letter trimmed and in upper case, since the later comparisons with "V" are
// case-sensitive: " v " becomes "V". It does not refresh the sources, which are restricted in
// showEvent and again in BtIncClick.
void TFTabEtqConfig::setTabela(const QString& letra)
{
  m_tabela = letra.trimmed().isEmpty() ? QStringLiteral("P") : letra.trimmed().toUpper();
}

QString TFTabEtqConfig::CodigoEtiqueta() const { return CodEtiq->text().trimmed(); }

// Works before the window is shown as well as after. Called before, it sets the mode, and
// showEvent then leaves the buttons alone because m_modo is not empty. Callers with another layout
// on screen clear it first, as BtPesqClick does.
void TFTabEtqConfig::PAbreParaAlterar(const QString& codigo)
{
  CodEtiq->setText(codigo);
  m_modo = QStringLiteral("A");
  // Editing is opened only when the load succeeds; after a failed load the fields stay as they
  // were.
  if (PCarregaEtiqueta()) {
    PHabilitaEdicao(true);
    CodEtiq->setEnabled(false);
  }
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtSair}) b->setEnabled(false);
  BtOk->setEnabled(true);
  BtCancel->setEnabled(true);
}

void TFTabEtqConfig::PAbre(const QString& tabela, const QString& codigo, QWidget* pai)
{
  auto* j = new TFTabEtqConfig(pai);
  // The window is deleted below once the modal run returns, so it must not also delete itself on
  // closing.
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  j->setTabela(tabela);
  // The code travels as a dynamic property because loading is left to showEvent, after the
  // parameters, buttons and sources are ready.
  if (!codigo.trimmed().isEmpty()) j->setProperty("codigoInicial", codigo.trimmed());
  TExecutorModal::FExecuta(j);
  delete j;
}

void TFTabEtqConfig::showEvent(QShowEvent* e)
{
  TFrmBasico::showEvent(e);
  // Show events can come again, for example after the window is hidden and shown. Repeating the
  // set-up would reselect the source in the middle of an edit.
  if (m_mostrou) return;
  m_mostrou = true;
  TServicosJanelas::PAvisaExibicao(windowTitle());
  // Must precede PAplicaRestricoesDono, whose TabelasClick passes these parameters to the column
  // query.
  m_parametros = TComandoEtiqueta::FLeParametros(tec_banco());
  // A mode already set by PAbreParaAlterar must survive; PLiberaBotoes would clear it and disable
  // OK.
  if (m_modo.isEmpty()) PLiberaBotoes();
  PAplicaRestricoesDono();
  const QString inicial = property("codigoInicial").toString();
  // Last on purpose: PLiberaBotoes, run above, would otherwise undo the mode and the button states
  // set here.
  if (!inicial.isEmpty()) PAbreParaAlterar(inicial);
}

// Owner "V" may use only the salesperson source, and any other owner may use each source but that
// one. The first permitted choice is then checked: the salesperson source for "V", index 0 for the
// rest.
void TFTabEtqConfig::PAplicaRestricoesDono()
{
  const int vendedor = int(TFonteEtiqueta::Vendedor);
  for (int i = 0; i < m_fontes.size(); ++i)
    m_fontes[i]->setEnabled(m_tabela == QLatin1String("V") ? i == vendedor : i != vendedor);
  const int escolhida = m_tabela == QLatin1String("V") ? vendedor : 0;
  m_fontes[escolhida]->setChecked(true);
  // setChecked does not emit idClicked, so the column list is filled by a direct call.
  TabelasClick(escolhida);
}

// Replaces the list of available columns with those of the chosen source. MostraImp is not
// touched, so one label can collect fields from several sources.
void TFTabEtqConfig::TabelasClick(int indice)
{
  if (indice < 0 || indice >= m_fontes.size()) return;
  const auto fonte = TFonteEtiqueta(indice);
  MostraCampos->clear();
  MostraCampos->addItems(TComandoEtiqueta::FColunasFonte(tec_banco(), fonte, m_parametros));
  LbCampos->setText(QStringLiteral("Campos da tabela ") + m_fontes[indice]->text());
}

// Puts the settings panel back to its starting values, without touching the code, the name or the
// print list. Clearing CbCampos leaves its index at -1, which FEtiquetaTela turns into 0.
void TFTabEtqConfig::PValoresPadrao()
{
  MargemLateral->setValue(0.1);
  MargemSuperior->setValue(0.2);
  Largura->setValue(2.85);
  Altura->setValue(1.65);
  Linha->setValue(16);
  Coluna->setValue(5);
  Mascara->setText(QStringLiteral("###,##0.00"));
  Fonte->setValue(7);
  TamanhoTexto->setValue(15);
  LarguraCodBarra->setValue(0.02);
  AlturaCodBarra->setValue(0.7);
  ChUsaCodBarra->setChecked(false);
  GbCodBarra->hide();
  CbCampos->clear();
  Modelo->setCurrentIndex(0);
  ChNegrito->setChecked(false);
  ChItalico->setChecked(false);
  ChUsaRotulo->setChecked(false);
  Rotulo->clear();
  Rotulo->setEnabled(false);
  LbDicaRotulo->hide();
  ChDecreto->setChecked(false);
}

// Drops the layout on screen along with the loaded copy and any pending field settings, so nothing
// of it can leak into the next one saved. m_modo and the enabled states are left to the caller,
// which is why modes can be entered before this call.
void TFTabEtqConfig::PLimpaTela()
{
  CodEtiq->clear();
  NomeEtiq->clear();
  MostraImp->clear();
  m_carregada.reset();
  m_pendentes.clear();
  m_mostrada = false;
  PValoresPadrao();
  GbConfig->hide();
  GbAjuda->hide();
  Tabelas->show();
}

// Switches the name, the sources, both lists and their buttons together. CodEtiq is left out,
// because it is enabled exactly when editing is not: while a code is awaited.
void TFTabEtqConfig::PHabilitaEdicao(bool v)
{
  for (QWidget* w : std::initializer_list<QWidget*>{NomeEtiq, Tabelas, MostraCampos, MostraImp, BtDir, BtEsq, BtSobe,
                                                     BtDesce, BtConfigurar, BtExcluiTodos})
    w->setEnabled(v);
}

namespace {

// The rights key of the window the layouts are kept for: the MDI child the
// layout window was opened from (through its owners), else the main window's
// active MDI child (a modal window opened over a register leaves it active).
QString tec_chaveJanelaFilha(const QWidget* janela)
{
  // The test is on the parent, so the name returned is that of the widget inside the MDI frame and
  // not of the frame. With no owner the loop does not run and the active child is looked up
  // instead.
  for (const QWidget* w = janela ? janela->parentWidget() : nullptr; w; w = w->parentWidget())
    if (qobject_cast<const QMdiSubWindow*>(w->parentWidget())) return w->objectName();
  for (QWidget* topo : QApplication::topLevelWidgets())
    if (auto* principal = qobject_cast<QMainWindow*>(topo))
      for (QMdiArea* area : principal->findChildren<QMdiArea*>())
        if (QMdiSubWindow* sub = area->activeSubWindow())
          return sub->widget() ? sub->widget()->objectName() : sub->objectName();
  return {};
}

} // namespace

// Takes the first key that is not empty: the one set by the caller, the MDI child's name, the name
// of the parent's top window, and last this window's own name. The key is put in upper case before
// the level is looked up.
QString TFTabEtqConfig::FNivelUsuario() const
{
  QString chave = m_chaveAcesso;
  if (chave.isEmpty()) chave = tec_chaveJanelaFilha(this);
  if (chave.isEmpty() && parentWidget()) chave = parentWidget()->window()->objectName();
  if (chave.isEmpty()) chave = objectName();
  return TServicosJanelas::FNivelAcesso(chave.toUpper());
}

// The way back to idle: clears the mode, turns OK and Cancelar off and Sair on, then lets the
// user's level decide which mode buttons are enabled. It does not clear the screen; callers that
// need that run PLimpaTela first.
void TFTabEtqConfig::PLiberaBotoes()
{
  m_modo.clear();
  BtOk->setEnabled(false);
  BtCancel->setEnabled(false);
  BtSair->setEnabled(true);
  CodEtiq->setEnabled(false);
  FLiberaModosEtiqueta(FNivelUsuario(), BtInc, BtAlt, BtExc, BtCons, BtPesq);
}

// Looks for layouts of the current owner only, so product layouts do not count when the owner is
// "V". Change, deletion and consultation stop here, before leaving idle, when there are none.
bool TFTabEtqConfig::FExisteRegistro()
{
  if (TConfigEtiquetaDao::FExisteAlguma(tec_banco(), m_tabela)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum registro na tabela!"));
  return false;
}

// Locks the mode buttons and Sair so that a mode is left through Cancelar or by finishing it. OK
// is not touched: the modes that save enable it themselves, while consultation and deletion run
// from the code field's Enter.
void TFTabEtqConfig::PEntraModo(const QString& modo)
{
  m_modo = modo;
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtSair}) b->setEnabled(false);
  BtCancel->setEnabled(true);
}

void TFTabEtqConfig::BtIncClick()
{
  PEntraModo(QStringLiteral("I"));
  PLimpaTela();
  PHabilitaEdicao(true);
  BtOk->setEnabled(true);
  // A new layout gets its code from FIncluiEtiqueta on saving, so none can be typed.
  CodEtiq->setEnabled(false);
  // PLimpaTela keeps the previous source selected; this returns to the owner's default source and
  // reloads its columns.
  PAplicaRestricoesDono();
  TMessageUtil::PFoco(NomeEtiq);
}

void TFTabEtqConfig::BtAltClick()
{
  if (!FExisteRegistro()) return;
  // True after a consultation has loaded a layout: it is then edited as it stands. Otherwise the
  // screen is cleared and the code is asked for, and FTeclaEnter opens the editing once it loads.
  const bool mostrada = m_mostrada && m_carregada;
  PEntraModo(QStringLiteral("A"));
  BtOk->setEnabled(true);
  if (mostrada) {
    PHabilitaEdicao(true);
    CodEtiq->setEnabled(false);
    TMessageUtil::PFoco(NomeEtiq);
  } else {
    PLimpaTela();
    PHabilitaEdicao(false);
    CodEtiq->setEnabled(true);
    TMessageUtil::PFoco(CodEtiq);
  }
}

void TFTabEtqConfig::BtExcClick()
{
  if (!FExisteRegistro()) return;
  // With a layout already shown by a consultation, the confirmation comes at once. Otherwise the
  // code has to be typed, and Enter loads the layout before asking.
  const bool mostrada = m_mostrada && m_carregada;
  PEntraModo(QStringLiteral("E"));
  if (mostrada) {
    PExcluiEtiqueta();
  } else {
    PLimpaTela();
    PHabilitaEdicao(false);
    CodEtiq->setEnabled(true);
    TMessageUtil::PFoco(CodEtiq);
  }
}

// Waits for a code with all editing off. FTeclaEnter then shows the layout and may enable Alterar
// and Excluir for it.
void TFTabEtqConfig::BtConsClick()
{
  if (!FExisteRegistro()) return;
  PEntraModo(QStringLiteral("C"));
  PLimpaTela();
  PHabilitaEdicao(false);
  CodEtiq->setEnabled(true);
  TMessageUtil::PFoco(CodEtiq);
}

void TFTabEtqConfig::BtPesqClick()
{
  const QString cod = TFPesquisaEtiquetaProduto::FPesquisa(m_tabela, this);
  // An empty code means nothing was picked, and the screen stays as it was.
  if (cod.isEmpty()) return;
  // The clearing must come first, since it also empties the code field that PAbreParaAlterar
  // fills.
  PLimpaTela();
  PAbreParaAlterar(cod);
}

void TFTabEtqConfig::BtCancelClick()
{
  PLimpaTela();
  PHabilitaEdicao(false);
  PLiberaBotoes();
}

// Returns false with a message when the code is blank or the owner has no such layout, leaving the
// print list and loaded copy unchanged.
bool TFTabEtqConfig::PCarregaEtiqueta()
{
  if (CodEtiq->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Código da etiqueta não pode ficar em branco!"), CodEtiq);
    return false;
  }
  const QString cod = TConfigEtiquetaDao::FCodigo(CodEtiq->text());
  // The normalised code is written back so that later saving and deleting use the same text that
  // was looked up.
  CodEtiq->setText(cod);
  const auto e = TConfigEtiquetaDao::FLeEtiqueta(tec_banco(), cod, m_tabela);
  if (!e) {
    TMessageUtil::FAlerta(QStringLiteral("Configuração de etiqueta não cadastrada!"), CodEtiq);
    return false;
  }
  PMostraEtiqueta(*e);
  return true;
}

void TFTabEtqConfig::PMostraEtiqueta(const TConfigEtiqueta& e)
{
  // Keeps a full copy, from which FEtiquetaTela starts; values the screen does not show are thus
  // carried through a change.
  m_carregada = e;
  m_pendentes.clear();
  NomeEtiq->setText(e.Nome);
  MostraImp->clear();
  MostraImp->addItems(TComandoEtiqueta::FCamposDoComando(e.Comando));
  MargemLateral->setValue(e.MargemLateral);
  MargemSuperior->setValue(e.MargemSuperior);
  Largura->setValue(e.Largura);
  Altura->setValue(e.Altura);
  Linha->setValue(int(e.Linha));
  Coluna->setValue(int(e.Coluna));
  Mascara->setText(e.Mascara.trimmed().isEmpty() ? QStringLiteral("###,##0.00") : e.Mascara.trimmed());
  Fonte->setValue(int(e.Fonte));
  TamanhoTexto->setValue(int(e.TamanhoTexto));
  LarguraCodBarra->setValue(e.LarguraCodBarra);
  AlturaCodBarra->setValue(e.AlturaCodBarra);
  ChUsaCodBarra->setChecked(e.UsaCodBarra == QLatin1String("S"));
  GbCodBarra->setVisible(ChUsaCodBarra->isChecked());
  CbCampos->clear();
  // Reads the print list, so it has to come after MostraImp is filled above.
  CbCampos->addItems(itensImp());
  // The stored value is a position in the print list. With three fields, 2 selects the last one,
  // while 5 or -1 falls outside and leaves nothing selected.
  CbCampos->setCurrentIndex(e.CampoUsaCodBarra >= 0 && e.CampoUsaCodBarra < CbCampos->count() ? e.CampoUsaCodBarra
                                                                                               : -1);
  // Only 1 selects the second model; any other stored number shows the first.
  Modelo->setCurrentIndex(e.Modelo == 1 ? 1 : 0);
  ChNegrito->setChecked(e.NegritoCodBarra == QLatin1String("S"));
  ChItalico->setChecked(e.ItalicoCodBarra == QLatin1String("S"));
  ChUsaRotulo->setChecked(e.UsaRotulo == QLatin1String("S"));
  Rotulo->setText(e.Rotulo.trimmed());
  ChDecreto->setChecked(e.AtenderDecreto5903 == QLatin1String("S"));
}

// Returns the fields from top to bottom, which is the print order. Row numbers here are also what
// CampoUsaCodBarra refers to.
QStringList TFTabEtqConfig::itensImp() const
{
  QStringList r;
  for (int i = 0; i < MostraImp->count(); ++i) r << MostraImp->item(i)->text();
  return r;
}

// Appends the selected column to the print list as table, dot, column: column NOME of a table TAB
// becomes TAB.NOME. The prefix keeps equal column names of different tables apart.
void TFTabEtqConfig::BtDirClick()
{
  QListWidgetItem* i = MostraCampos->currentItem();
  const int fonte = m_grupoFontes->checkedId();
  if (!i || fonte < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Você tem de selecionar um item para poder incluir da etiqueta!"));
    return;
  }
  const QString campo = TComandoEtiqueta::FTabelaFonte(TFonteEtiqueta(fonte), m_parametros) + QLatin1Char('.') +
                        i->text();
  // Compared without regard to case, so TAB.NOME and tab.nome count as the same field and a second
  // copy is refused.
  if (itensImp().contains(campo, Qt::CaseInsensitive)) {
    TMessageUtil::FAlerta(QStringLiteral("O campo selecionado já foi inserido na impressão!"));
    return;
  }
  MostraImp->addItem(campo);
}

void TFTabEtqConfig::BtEsqClick()
{
  const int l = MostraImp->currentRow();
  if (l < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Você tem de selecionar um item para poder excluir na etiqueta!"));
    return;
  }
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete MostraImp->takeItem(l);
  // Keeps a row selected so Delete can be pressed repeatedly. Removing row 2 of three leaves two
  // rows and selects min(2, 1) = 1; removing row 0 selects the one that moved up into its place.
  if (MostraImp->count() > 0) MostraImp->setCurrentRow(std::min(l, MostraImp->count() - 1));
}

void TFTabEtqConfig::BtExcluiTodosClick()
{
  if (MostraImp->count() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum campo selecionado para a etiqueta!"));
    return;
  }
  MostraImp->clear();
}

// Moves the selected field by direcao rows, -1 for up and 1 for down. A move past either end does
// nothing: row 0 with -1 gives -1 and returns before the item is taken out.
void TFTabEtqConfig::PMove(int direcao)
{
  const int l = MostraImp->currentRow();
  if (l < 0) {
    TMessageUtil::FAlerta(
      QStringLiteral("Você tem de selecionar um item para poder modificar a ordem dos campos na etiqueta!"));
    return;
  }
  const int destino = l + direcao;
  if (destino < 0 || destino >= MostraImp->count()) return;
  QListWidgetItem* i = MostraImp->takeItem(l);
  MostraImp->insertItem(destino, i);
  // The selection follows the moved field, so repeated presses keep moving the same one.
  MostraImp->setCurrentRow(destino);
}

// Builds the command from the print list in its current order. The second argument is true for
// owner "V" or when the salesperson source is checked.
QString TFTabEtqConfig::FMontaComando() const
{
  return TComandoEtiqueta::FMontaComando(itensImp(), m_tabela == QLatin1String("V") ||
                                                       m_grupoFontes->checkedId() == int(TFonteEtiqueta::Vendedor),
                                         m_parametros);
}

TConfigEtiqueta TFTabEtqConfig::FEtiquetaTela() const
{
  // Starts from the loaded layout, if there is one, and overwrites what the screen holds. For a
  // new layout PLimpaTela has emptied m_carregada, so a default record is used.
  TConfigEtiqueta e = m_carregada.value_or(TConfigEtiqueta{});
  e.CodEtiq = CodEtiq->text().trimmed();
  e.Nome = NomeEtiq->text().trimmed().toUpper();
  e.Comando = FMontaComando();
  e.MargemLateral = MargemLateral->value();
  e.MargemSuperior = MargemSuperior->value();
  e.Largura = Largura->value();
  e.Altura = Altura->value();
  e.Linha = Linha->value();
  e.Coluna = Coluna->value();
  e.Mascara = Mascara->text().trimmed().isEmpty() ? QStringLiteral("###,##0.00") : Mascara->text();
  e.Fonte = Fonte->value();
  e.TamanhoTexto = TamanhoTexto->value();
  e.LarguraCodBarra = LarguraCodBarra->value();
  e.AlturaCodBarra = AlturaCodBarra->value();
  e.UsaCodBarra = ChUsaCodBarra->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  // The combo gives -1 when nothing is selected, and that is stored as 0, the first field. Modelo
  // is treated alike below.
  e.CampoUsaCodBarra = std::max(CbCampos->currentIndex(), 0);
  e.NegritoCodBarra = ChNegrito->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  e.ItalicoCodBarra = ChItalico->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  e.UsaRotulo = ChUsaRotulo->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  e.Rotulo = Rotulo->text();
  e.Modelo = std::max(Modelo->currentIndex(), 0);
  e.Tabela = m_tabela;
  e.AtenderDecreto5903 = ChDecreto->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  return e;
}

void TFTabEtqConfig::BtOkClick()
{
  // These modes save nothing. The call repeats what Enter in the code field does: load the layout
  // and, for deletion, ask and delete.
  if (m_modo == QLatin1String("C") || m_modo == QLatin1String("E")) {
    if (PCarregaEtiqueta() && m_modo == QLatin1String("E")) PExcluiEtiqueta();
    return;
  }
  if (MostraImp->count() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum campo selecionado para a etiqueta!"));
    return;
  }
  // Checked before anything is written: with the decree box ticked, a print list without the
  // required price and interest fields sends the user back to the available columns.
  if (ChDecreto->isChecked() && !TComandoEtiqueta::FAtendeDecreto5903(itensImp())) {
    TMessageUtil::FAlerta(QStringLiteral("Para atender ao Decreto 5.903 é necessário selecionar os campos:\r"
                                         "ETQINFPRECOBASE, ETQINFPRECOAPRAZO, ETQINFTXDIA E ETQINFTXMES."),
                          MostraCampos);
    return;
  }
  if (!TComandoEtiqueta::FTestaComando(tec_banco(), FMontaComando(), TServicosJanelas::FFilialLogada()))
    TMessageUtil::FAlerta(
      QStringLiteral("Os campos selecionados não geram um comando correto.\rVerifique e tente novamente!"));
  if (m_modo == QLatin1String("I") && NomeEtiq->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nome da etiqueta não pode ficar em branco!"), NomeEtiq);
    return;
  }
  try {
    if (m_modo == QLatin1String("I")) {
      // The record and the pending field settings go in together, and the code returned is put in
      // the field, where CodigoEtiqueta can read it after the window closes.
      CodEtiq->setText(TConfigEtiquetaBO::FIncluiEtiqueta(tec_banco(), FEtiquetaTela(), m_pendentes));
      // Cleared only after a successful insert. If it throws, the settings are still here for the
      // next press of OK.
      m_pendentes.clear();
    } else if (m_modo == QLatin1String("A")) {
      TConfigEtiquetaBO::PAlteraEtiqueta(tec_banco(), FEtiquetaTela());
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão da etiqueta : \r") +
                          e.mensagem());
    // The window stays open with everything typed, so the user can correct it and try again.
    return;
  }
  accept();
}

// Asks first, then deletes the layout whose code is on screen. A refusal or a failure leaves the
// layout shown and the mode unchanged; only a successful deletion clears the screen and returns to
// idle.
void TFTabEtqConfig::PExcluiEtiqueta()
{
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja excluir o registro?"))) return;
  try {
    TConfigEtiquetaBO::PExcluiEtiqueta(tec_banco(), CodEtiq->text(), m_tabela);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção: Ocorreu um erro ao tentar apagar o registro : \r") + e.mensagem());
    return;
  }
  PLimpaTela();
  PHabilitaEdicao(false);
  PLiberaBotoes();
}

void TFTabEtqConfig::BtConfigurarClick()
{
  Tabelas->hide();
  GbConfig->show();
  // A new layout has no stored record to fill the barcode field list, so it is rebuilt from the
  // print list at each opening, with the first field and first model selected. In a change,
  // PMostraEtiqueta has already filled it.
  if (m_modo == QLatin1String("I")) {
    CbCampos->clear();
    CbCampos->addItems(itensImp());
    CbCampos->setCurrentIndex(CbCampos->count() > 0 ? 0 : -1);
    Modelo->setCurrentIndex(0);
  }
  TMessageUtil::PFoco(MargemLateral);
}

// Closes the settings panel and, for a layout that has a code and at least one field, saves at
// once without waiting for OK. BtCancelClick only clears the screen and does not take this back.
void TFTabEtqConfig::BtOkConfigClick()
{
  GbConfig->hide();
  GbAjuda->hide();
  Tabelas->show();
  // A new layout has no code yet: its settings simply stay in the widgets until BtOkClick collects
  // them.
  if (MostraImp->count() == 0 || CodEtiq->text().trimmed().isEmpty()) return;
  try {
    TConfigEtiquetaBO::PAlteraConfiguracaoEtiqueta(tec_banco(), FEtiquetaTela());
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão da etiqueta : \r") +
                          e.mensagem());
  }
}

// Opens the settings of the selected print field. In a new layout the code passed is still blank,
// and m_pendentes is handed over to hold settings until there is one.
void TFTabEtqConfig::PConfiguraCampo()
{
  QListWidgetItem* atual = MostraImp->currentItem();
  if (!atual) return;
  const QString campo = atual->text();
  PConfiguraCampoEtiqueta(this, CodEtiq->text(), campo, TFConfigCampoEtiqueta::FCampoNumerico(tec_banco(), campo),
                          false, m_pendentes);
}

// Each function key follows the enabled state of its button, so the mode locks and the user's
// level apply to the keyboard too. The result is true even when the button is disabled and nothing
// ran.
bool TFTabEtqConfig::FTeclaF2()
{
  if (BtInc->isEnabled()) BtIncClick();
  return true;
}
bool TFTabEtqConfig::FTeclaF3()
{
  if (BtAlt->isEnabled()) BtAltClick();
  return true;
}
bool TFTabEtqConfig::FTeclaF4()
{
  if (BtExc->isEnabled()) BtExcClick();
  return true;
}
bool TFTabEtqConfig::FTeclaF5()
{
  if (BtCons->isEnabled()) BtConsClick();
  return true;
}
bool TFTabEtqConfig::FTeclaF8()
{
  if (BtPesq->isEnabled()) BtPesqClick();
  return true;
}
bool TFTabEtqConfig::FTeclaF12()
{
  if (BtOk->isEnabled()) BtOkClick();
  return true;
}

// Closes one layer per press: the help, then the settings panel, then the current mode, and last
// the window. Leaving the panel this way skips the immediate save of BtOkConfigClick, though the
// values typed stay in the widgets.
bool TFTabEtqConfig::FTeclaEsc()
{
  if (GbAjuda->isVisible()) {
    GbAjuda->hide();
  } else if (GbConfig->isVisible()) {
    GbConfig->hide();
    Tabelas->show();
  } else if (BtCancel->isEnabled()) {
    BtCancelClick();
  } else {
    reject();
  }
  return true;
}

bool TFTabEtqConfig::FTeclaEnter()
{
  if (QApplication::focusWidget() == CodEtiq) {
    // After a failed load the key still counts as handled, so the base class does not get to act
    // on it.
    if (!PCarregaEtiqueta()) return true;
    if (m_modo == QLatin1String("C")) {
      // Alterar and Excluir for the layout shown, as far as the user's level
      // allows them.
      m_mostrada = true;
      const QString nivel = FNivelUsuario();
      BtAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
      BtExc->setEnabled(nivel == QLatin1String("3"));
    } else if (m_modo == QLatin1String("A")) {
      PHabilitaEdicao(true);
      CodEtiq->setEnabled(false);
      TMessageUtil::PFoco(NomeEtiq);
    } else if (m_modo == QLatin1String("E")) {
      // Deletion asks for confirmation only now, with the layout already on screen for the user to
      // check.
      PExcluiEtiqueta();
    }
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFTabEtqConfig::FTeclaAcima()
{
  QWidget* f = QApplication::focusWidget();
  // False leaves the key to the list, where it moves the selected row; the open combo list below
  // needs the same.
  if (f == MostraCampos || f == MostraImp) return false;
  if (auto* c = qobject_cast<QComboBox*>(f); c && c->view()->isVisible()) return false;
  return TFrmBasico::FTeclaAcima();
}

// Handles the hint and the shortcuts of the two field lists. Focus events are only observed and go
// on to the base class, while a shortcut returns true so that the list does not act on it as well.
bool TFTabEtqConfig::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == MostraCampos || alvo == MostraImp) {
    if (evento->type() == QEvent::FocusIn) {
      LbDica->setText(QString::fromUtf8(alvo == MostraCampos ? tec_kDicaDisponiveis : tec_kDicaEscolhidos));
      LbDica->show();
    } else if (evento->type() == QEvent::FocusOut) {
      // When focus passes from one list to the other, Qt sends FocusOut before FocusIn, so the new
      // list's hint ends up visible.
      LbDica->hide();
    } else if (evento->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(evento);
      const bool ctrl = k->modifiers() & Qt::ControlModifier;
      if (alvo == MostraCampos && k->key() == Qt::Key_Insert) {
        BtDirClick();
        return true;
      }
      if (alvo == MostraCampos && ctrl && k->key() == Qt::Key_Right) {
        MostraImp->setFocus();
        return true;
      }
      if (alvo == MostraImp && k->key() == Qt::Key_Delete) {
        BtEsqClick();
        return true;
      }
      if (alvo == MostraImp && ctrl && k->key() == Qt::Key_Left) {
        MostraCampos->setFocus();
        return true;
      }
      // Consumed here because the list would otherwise move its own current row on the same key,
      // on top of the move PMove makes.
      if (alvo == MostraImp && ctrl && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
        PMove(k->key() == Qt::Key_Up ? -1 : 1);
        return true;
      }
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}
