#include "parties/labels/UFTabEtqConfigCliFor.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/labels/UComandoEtiquetaCliFor.h"
#include "reporting/labels/UComandoEtiqueta.h"
#include "reporting/labels/UControlesEtiqueta.h"
#include "reporting/labels/UFConfigCampoEtiqueta.h"
#include "reporting/labels/UFPesquisaEtiquetaProduto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

TConexaoBanco* tecf_banco() { return TConexoesPrograma::get()->DbOrvalis(); }


} // namespace

TFTabEtqConfigCliFor::TFTabEtqConfigCliFor(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FTabEtqConfigCliFor"));
  setWindowTitle(QStringLiteral("Configuração de Etiquetas"));
  auto* raiz = new QVBoxLayout(this);

  auto* gbEtiqueta = new QGroupBox(QStringLiteral("Etiqueta"), this);
  auto* le = new QHBoxLayout(gbEtiqueta);
  le->addWidget(new QLabel(QStringLiteral("Código"), gbEtiqueta));
  CodEtiq = new QLineEdit(gbEtiqueta);
  CodEtiq->setObjectName(QStringLiteral("CodEtiq"));
  CodEtiq->setMaxLength(3);
  le->addWidget(CodEtiq);
  le->addWidget(new QLabel(QStringLiteral("Nome"), gbEtiqueta));
  NomeEtiq = new QLineEdit(gbEtiqueta);
  NomeEtiq->setObjectName(QStringLiteral("NomeEtiq"));
  NomeEtiq->setMaxLength(15);
  // textEdited comes from typing and not from setText, so the handler does not call itself.
  // setText moves the cursor to the end, hence the saved position; without it, typing in the
  // middle of a name would jump.
  connect(NomeEtiq, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = NomeEtiq->cursorPosition();
    NomeEtiq->setText(t.toUpper());
    NomeEtiq->setCursorPosition(p);
  });
  le->addWidget(NomeEtiq, 1);
  raiz->addWidget(gbEtiqueta);

  auto* listas = new QHBoxLayout;
  auto* c1 = new QVBoxLayout;
  auto* lbCampos = new QLabel(QStringLiteral("Campos da tabela CLIENTE"), this);
  lbCampos->setObjectName(QStringLiteral("LbCampos"));
  c1->addWidget(lbCampos);
  MostraCampos = new QListWidget(this);
  MostraCampos->setObjectName(QStringLiteral("MostraCampos"));
  MostraCampos->setSelectionMode(QAbstractItemView::ExtendedSelection);
  c1->addWidget(MostraCampos);
  listas->addLayout(c1, 1);
  auto* meio = new QVBoxLayout;
  BtDir = FBotaoEtiqueta(this, "BtDir", QStringLiteral(">"));
  BtDirTodos = FBotaoEtiqueta(this, "BtDirTodos", QStringLiteral(">>"));
  BtEsq = FBotaoEtiqueta(this, "BtEsq", QStringLiteral("<"));
  BtEsqTodos = FBotaoEtiqueta(this, "BtEsqTodos", QStringLiteral("<<"));
  for (QPushButton* b : {BtDir, BtDirTodos, BtEsq, BtEsqTodos}) meio->addWidget(b);
  listas->addLayout(meio);
  auto* c2 = new QVBoxLayout;
  c2->addWidget(new QLabel(QStringLiteral("Campos que serão impressos na ordem"), this));
  MostraImp = new QListWidget(this);
  MostraImp->setObjectName(QStringLiteral("MostraImp"));
  MostraImp->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Without this policy the list would not emit customContextMenuRequested, and the "Configurar
  // campo..." menu connected below would not open.
  MostraImp->setContextMenuPolicy(Qt::CustomContextMenu);
  c2->addWidget(MostraImp);
  listas->addLayout(c2, 1);
  auto* lado = new QVBoxLayout;
  BtSobe = FBotaoEtiqueta(this, "BtSobe", QStringLiteral("▲"));
  BtDesce = FBotaoEtiqueta(this, "BtDesce", QStringLiteral("▼"));
  BtConfigurar = FBotaoEtiqueta(this, "BtConfigurar", QStringLiteral("Configurar"), QStringLiteral("<Home> Configurar"));
  lado->addWidget(BtSobe);
  lado->addWidget(BtDesce);
  lado->addWidget(BtConfigurar);
  listas->addLayout(lado);
  raiz->addLayout(listas, 1);
  raiz->addWidget(new QLabel(QStringLiteral("Para configurar campo, clique no campo em que deseja configurar, depois "
                                            "clique com o botão direito do mouse."),
                             this));

  auto* modos = new QHBoxLayout;
  BtInc = FBotaoEtiqueta(this, "BtInc", QStringLiteral("Incluir"), QStringLiteral("Incluir"));
  BtAlt = FBotaoEtiqueta(this, "BtAlt", QStringLiteral("Alterar"), QStringLiteral("Alterar"));
  BtExc = FBotaoEtiqueta(this, "BtExc", QStringLiteral("Excluir"), QStringLiteral("Excluir"));
  BtCons = FBotaoEtiqueta(this, "BtCons", QStringLiteral("Consultar"), QStringLiteral("Consultar Etiqueta"));
  BtPesq = FBotaoEtiqueta(this, "BtPesq", QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar Etiqueta"));
  BtOk = FBotaoEtiqueta(this, "BtOk", QStringLiteral("OK"), QStringLiteral("OK"));
  BtCancel = FBotaoEtiqueta(this, "BtCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
  BtSair = FBotaoEtiqueta(this, "BtSair", QStringLiteral("Sair"), QStringLiteral("Sair"));
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtOk, BtCancel, BtSair}) modos->addWidget(b);
  raiz->addLayout(modos);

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
  Mascara = new QLineEdit(GbConfig);
  Mascara->setObjectName(QStringLiteral("Mascara"));
  Mascara->setMaxLength(15);
  // A blank mask returns to the default when the field is left, the same text PLimpaCampos and
  // PMostraConfig use.
  connect(Mascara, &QLineEdit::editingFinished, this, [this] {
    if (Mascara->text().trimmed().isEmpty()) Mascara->setText(QStringLiteral("###,##0.00"));
  });
  TamanhoTexto = FInteiroEtiqueta(GbConfig, "TamanhoTexto");
  fc->addRow(QStringLiteral("Margem Lateral"), MargemLateral);
  fc->addRow(QStringLiteral("Margem Superior"), MargemSuperior);
  fc->addRow(QStringLiteral("Largura"), Largura);
  fc->addRow(QStringLiteral("Altura"), Altura);
  fc->addRow(QStringLiteral("Linhas"), Linha);
  fc->addRow(QStringLiteral("Colunas"), Coluna);
  fc->addRow(QStringLiteral("Fonte"), Fonte);
  fc->addRow(QStringLiteral("Máscara"), Mascara);
  fc->addRow(QStringLiteral("Tamanho Máximo do Texto"), TamanhoTexto);
  ChUsaCodBarra = new QCheckBox(QStringLiteral("Usa Código de Barras ?"), GbConfig);
  ChUsaCodBarra->setObjectName(QStringLiteral("ChUsaCodBarra"));
  fc->addRow(ChUsaCodBarra);
  GbCodBarra = new QGroupBox(QStringLiteral("Configuração do Código de Barras "), GbConfig);
  GbCodBarra->setObjectName(QStringLiteral("GbCodBarra"));
  auto* fb = new QFormLayout(GbCodBarra);
  CbModelo = new QComboBox(GbCodBarra);
  CbModelo->setObjectName(QStringLiteral("CbModelo"));
  CbModelo->addItems({QStringLiteral("Código EAN"), QStringLiteral("Código Barra Modelo 128")});
  CbCampos = new QComboBox(GbCodBarra);
  CbCampos->setObjectName(QStringLiteral("CbCampos"));
  LarguraCodBarra = FRealEtiqueta(GbCodBarra, "LarguraCodBarra", 3);
  AlturaCodBarra = FRealEtiqueta(GbCodBarra, "AlturaCodBarra", 3);
  fb->addRow(QStringLiteral("Modelo :"), CbModelo);
  fb->addRow(QStringLiteral("Campo que receberá o código de barras"), CbCampos);
  fb->addRow(QStringLiteral("Largura do Cód. Barra"), LarguraCodBarra);
  fb->addRow(QStringLiteral("Altura do Cód. Barra"), AlturaCodBarra);
  GbCodBarra->hide();
  fc->addRow(GbCodBarra);
  BtAjuda = FBotaoEtiqueta(GbConfig, "BtAjuda", QStringLiteral("&Ajuda"));
  BtOkConfig = FBotaoEtiqueta(GbConfig, "BtOkConfig", QStringLiteral("&Ok"));
  auto* bc = new QHBoxLayout;
  bc->addWidget(BtAjuda);
  bc->addWidget(BtOkConfig);
  fc->addRow(bc);
  GbConfig->hide();
  raiz->addWidget(GbConfig);

  GbAjuda = FGrupoAjudaEtiqueta(this, true);
  raiz->addWidget(GbAjuda);

  connect(BtInc, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtIncClick);
  connect(BtAlt, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtAltClick);
  connect(BtExc, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtExcClick);
  connect(BtCons, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtConsClick);
  connect(BtPesq, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtPesqClick);
  connect(BtOk, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtCancelClick);
  connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtConfigurar, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtConfigurarClick);
  connect(BtOkConfig, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::BtOkConfigClick);
  connect(BtAjuda, &QPushButton::clicked, GbAjuda, &QWidget::show);
  connect(ChUsaCodBarra, &QCheckBox::toggled, GbCodBarra, &QWidget::setVisible);
  connect(BtDir, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::PIncluiSelecionados);
  connect(BtEsq, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::PExcluiSelecionados);
  connect(BtDirTodos, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::PIncluiTodos);
  connect(BtEsqTodos, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::PExcluiTodos);
  connect(BtSobe, &QPushButton::clicked, this, [this] { PMove(-1); });
  connect(BtDesce, &QPushButton::clicked, this, [this] { PMove(1); });
  // The double-clicked item is already selected by its first click, so the selection methods can
  // do the work.
  connect(MostraCampos, &QListWidget::itemDoubleClicked, this, [this] { PIncluiSelecionados(); });
  connect(MostraImp, &QListWidget::itemDoubleClicked, this, [this] { PExcluiSelecionados(); });
  // Fields are also dragged from one list to the other.
  for (QListWidget* l : {MostraCampos, MostraImp}) {
    // Item views receive mouse and drag events on their viewport, so the filter and the drop flag
    // go there and not on the list itself.
    l->viewport()->setAcceptDrops(true);
    l->viewport()->installEventFilter(this);
  }
  // Until these two are set, eventFilter takes no event for the lists and passes everything to the
  // base window.
  m_vpCampos = MostraCampos->viewport();
  m_vpImp = MostraImp->viewport();
  connect(MostraImp, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu menu(this);
    QAction* a = menu.addAction(QStringLiteral("Configurar campo..."));
    if (menu.exec(MostraImp->viewport()->mapToGlobal(p)) == a) PConfiguraCampo();
  });

  // The window starts idle with every edit control closed. The mode buttons are left to showEvent,
  // because the access key depends on the tag and the tag is set after construction.
  PLimpaCampos();
  PHabilitaEdicao(false);
  BtOk->setEnabled(false);
  BtCancel->setEnabled(false);
}

// Tag 1 means suppliers; every other value means customers. The table goes into the command and
// the field list, the letter into the reads and writes of layouts.
QString TFTabEtqConfigCliFor::TabelaPrincipal() const { return m_tag == 1 ? QStringLiteral("FORNECE") : QStringLiteral("CLIENTE"); }
QString TFTabEtqConfigCliFor::LetraTabela() const { return m_tag == 1 ? QStringLiteral("F") : QStringLiteral("C"); }

void TFTabEtqConfigCliFor::setCodigoInicial(const QString& codigo)
{
  m_codigoInicial = codigo.trimmed();
  CodEtiq->setText(m_codigoInicial);
}

void TFTabEtqConfigCliFor::PAbre(int tag, const QString& codigo, QWidget* pai)
{
  auto* j = new TFTabEtqConfigCliFor(pai);
  // PAbre deletes the window itself after the modal run; deletion on close as well would free it
  // twice.
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  // Tag and code must be in place before the window is shown, since showEvent reads both to choose
  // the register and load the layout.
  j->setTag(tag);
  j->setCodigoInicial(codigo);
  TExecutorModal::FExecuta(j);
  delete j;
}

void TFTabEtqConfigCliFor::showEvent(QShowEvent* e)
{
  TFrmBasico::showEvent(e);
  // The caption over the available fields names the register's table.
  if (auto* lb = findChild<QLabel*>(QStringLiteral("LbCampos")))
    lb->setText(m_tag == 1 ? QStringLiteral("Campos da tabela FORNECEDOR")
                           : QStringLiteral("Campos da tabela ") + TabelaPrincipal());
  // A show event can come more than once. The steps below run the first time only, or a later one
  // would reset the mode in the middle of an edit.
  if (m_mostrou) return;
  m_mostrou = true;
  TServicosJanelas::PAvisaExibicao(windowTitle());
  PHabilitaBotoes();
  if (!CodEtiq->text().trimmed().isEmpty()) {
    // PPreparaModo clears the other controls but leaves the code alone, so FValidaCodigo can still
    // read it and load the layout for changing.
    PPreparaModo(QStringLiteral("A"));
    FValidaCodigo();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq}) b->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancel->setEnabled(true);
  }
  // Comes after the loading above, so that columns already on the label are left out of the
  // available list.
  TabelasClick();
}

// The settings group GbConfig is not in this list; it is opened and closed by showing and hiding
// it, and BtConfigurar, which is in the list, is the way to it.
void TFTabEtqConfigCliFor::PHabilitaEdicao(bool v)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEtiq, NomeEtiq, MostraCampos, MostraImp, BtDir, BtDirTodos,
                                                     BtEsq, BtEsqTodos, BtConfigurar, BtSobe, BtDesce})
    w->setEnabled(v);
}

void TFTabEtqConfigCliFor::PHabilitaBotoes()
{
  // Back to no mode: OK and Cancelar are closed, and the mode buttons are opened again according
  // to the user's access level.
  m_modo.clear();
  BtOk->setEnabled(false);
  BtCancel->setEnabled(false);
  BtSair->setEnabled(true);
  QString chave = m_chaveAcesso;
  // Without an access key of its own, the window follows the rights of the register it serves:
  // suppliers for tag 1, customers otherwise.
  if (chave.isEmpty()) chave = m_tag == 1 ? QStringLiteral("FCDFORNE") : QStringLiteral("FCDCLIEN");
  const QString nivel = TServicosJanelas::FNivelAcesso(chave.toUpper());
  if (QPushButton* foco = FLiberaModosEtiqueta(nivel, BtInc, BtAlt, BtExc, BtCons, BtPesq)) TMessageUtil::PFoco(foco);
}

// Puts the window back to the values of a new label. The code and the list of available fields are
// left as they are: callers clear the code themselves where needed, and PPreparaModo relies on its
// staying.
void TFTabEtqConfigCliFor::PLimpaCampos()
{
  NomeEtiq->clear();
  MostraImp->clear();
  // Dropping the loaded row makes FEtiquetaTela start from an empty record, so nothing of the
  // previous label passes into a new one.
  m_carregada.reset();
  m_pendentes.clear();
  MargemLateral->setValue(1);
  MargemSuperior->setValue(1);
  Largura->setValue(7);
  Altura->setValue(4);
  Linha->setValue(5);
  Coluna->setValue(1);
  Fonte->setValue(10);
  Mascara->setText(QStringLiteral("###,##0.00"));
  TamanhoTexto->setValue(35);
  ChUsaCodBarra->setChecked(false);
  CbModelo->setCurrentIndex(0);
  CbCampos->clear();
  LarguraCodBarra->setValue(0);
  AlturaCodBarra->setValue(0);
}

// The mode is entered with all mode buttons and Sair closed, so Cancelar is the way back until
// PHabilitaBotoes reopens them.
void TFTabEtqConfigCliFor::PPreparaModo(const QString& modo)
{
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtSair}) b->setEnabled(false);
  BtCancel->setEnabled(true);
  m_modo = modo;
  if (modo == QLatin1String("I")) {
    PLimpaCampos();
    PHabilitaEdicao(true);
    BtOk->setEnabled(true);
    // The user does not type the code of a new label; FIncluiEtiqueta returns it when BtOkClick
    // saves.
    CodEtiq->setEnabled(false);
    TMessageUtil::PFoco(NomeEtiq);
  } else if (modo == QLatin1String("A")) {
    // m_mostrada says that a label is already on screen from a consultation, so it can be changed
    // at once. Otherwise the code is asked for first and FValidaCodigo opens the rest.
    if (m_mostrada) {
      PHabilitaEdicao(true);
      BtOk->setEnabled(true);
      CodEtiq->setEnabled(false);
      TMessageUtil::PFoco(NomeEtiq);
    } else {
      PLimpaCampos();
      BtOk->setEnabled(true);
      CodEtiq->setEnabled(true);
      TMessageUtil::PFoco(CodEtiq);
    }
  } else if (modo == QLatin1String("E")) {
    // A label already shown goes straight to the confirmation. Without one, the code is opened,
    // and FValidaCodigo calls PExcluiEtiqueta after loading it.
    if (m_mostrada) {
      PExcluiEtiqueta();
    } else {
      PHabilitaEdicao(false);
      BtOk->setEnabled(true);
      NomeEtiq->setEnabled(true);
      CodEtiq->setEnabled(true);
      TMessageUtil::PFoco(CodEtiq);
    }
  } else if (modo == QLatin1String("C")) {
    PLimpaCampos();
    // Consulting saves nothing, so OK stays closed; Enter in the code field loads the label
    // through FValidaCodigo.
    BtOk->setEnabled(false);
    CodEtiq->setEnabled(true);
    TMessageUtil::PFoco(CodEtiq);
  }
}

bool TFTabEtqConfigCliFor::FListaVazia()
{
  // Layouts are counted per owner letter: customer layouts do not open the change, delete or
  // consult modes of the supplier window.
  if (TConfigEtiquetaDao::FExisteAlguma(tecf_banco(), LetraTabela())) return false;
  TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum registro na tabela !"));
  return true;
}

void TFTabEtqConfigCliFor::BtIncClick()
{
  CodEtiq->clear();
  // An empty code just clears the window. TabelasClick comes last because it compares against the
  // print list, which must be empty by then for all columns to be offered.
  PCarregaEtiqueta(QString());
  PPreparaModo(QStringLiteral("I"));
  TabelasClick();
}

void TFTabEtqConfigCliFor::BtAltClick()
{
  if (FListaVazia()) return;
  PPreparaModo(QStringLiteral("A"));
}

void TFTabEtqConfigCliFor::BtExcClick()
{
  if (FListaVazia()) return;
  PPreparaModo(QStringLiteral("E"));
}

void TFTabEtqConfigCliFor::BtConsClick()
{
  if (FListaVazia()) return;
  m_mostrada = true;
  PPreparaModo(QStringLiteral("C"));
}

void TFTabEtqConfigCliFor::BtPesqClick()
{
  const QString cod = TFPesquisaEtiquetaProduto::FPesquisa(LetraTabela(), this);
  // An empty answer means no label was chosen, and the window stays as it was.
  if (cod.isEmpty()) return;
  CodEtiq->setText(cod);
  // Makes PPreparaModo take the branch that clears the window and not the one that edits the label
  // on screen, since another label is about to be loaded.
  m_mostrada = false;
  PPreparaModo(QStringLiteral("A"));
  CodEtiq->setText(cod);
  FValidaCodigo();
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq}) b->setEnabled(false);
  BtOk->setEnabled(true);
  BtCancel->setEnabled(true);
  TabelasClick();
}

void TFTabEtqConfigCliFor::BtCancelClick()
{
  m_mostrada = false;
  PHabilitaBotoes();
  CodEtiq->clear();
  PLimpaCampos();
  PHabilitaEdicao(false);
  GbConfig->hide();
  GbAjuda->hide();
}

// Checks the typed code, loads its label and finishes what the current mode was waiting for:
// opening the edit, showing the label read-only, or asking to delete it. False means the code was
// blank or unknown and nothing was loaded.
bool TFTabEtqConfigCliFor::FValidaCodigo()
{
  if (CodEtiq->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Código da etiqueta não pode ficar em branco !"), CodEtiq);
    return false;
  }
  // The code is brought to its stored form before the search, so "7" is looked up and shown as
  // "007".
  const QString cod = TConfigEtiquetaDao::FCodigo(CodEtiq->text());
  CodEtiq->setText(cod);
  if (!TConfigEtiquetaDao::FExiste(tecf_banco(), cod, LetraTabela())) {
    TMessageUtil::FAlerta(QStringLiteral("Configuração de etiqueta não cadastrada !"));
    CodEtiq->clear();
    TMessageUtil::PFoco(CodEtiq);
    return false;
  }
  // Loading comes before the mode is looked at, so in delete mode the user sees the label that the
  // confirmation is about.
  PCarregaEtiqueta(cod);
  if (m_modo == QLatin1String("A")) {
    PHabilitaEdicao(true);
    CodEtiq->setEnabled(false);
    TMessageUtil::PFoco(NomeEtiq);
  } else if (m_modo == QLatin1String("C")) {
    PHabilitaEdicao(false);
    // With the label on screen, Alterar and Excluir can act on it directly; m_mostrada below tells
    // PPreparaModo so.
    BtAlt->setEnabled(true);
    BtExc->setEnabled(true);
    m_mostrada = true;
  } else if (m_modo == QLatin1String("E")) {
    PExcluiEtiqueta();
  }
  return true;
}

void TFTabEtqConfigCliFor::PMostraConfig(const TConfigEtiqueta& e)
{
  MargemLateral->setValue(e.MargemLateral);
  MargemSuperior->setValue(e.MargemSuperior);
  Largura->setValue(e.Largura);
  Altura->setValue(e.Altura);
  // The conversion to int drops any fraction, because these controls take whole numbers.
  Linha->setValue(int(e.Linha));
  Coluna->setValue(int(e.Coluna));
  Fonte->setValue(int(e.Fonte));
  Mascara->setText(e.Mascara.trimmed().isEmpty() ? QStringLiteral("###,##0.00") : e.Mascara.trimmed());
  TamanhoTexto->setValue(int(e.TamanhoTexto));
  LarguraCodBarra->setValue(e.LarguraCodBarra);
  AlturaCodBarra->setValue(e.AlturaCodBarra);
  ChUsaCodBarra->setChecked(e.UsaCodBarra == QLatin1String("S"));
  // toggled is emitted only when the check changes, so the group's visibility is set here as well
  // to hold when the value stays the same.
  GbCodBarra->setVisible(ChUsaCodBarra->isChecked());
  CbCampos->clear();
  CbCampos->addItems(itensImp());
  // The bar code field is stored as a position in the print list, not as a name. With three
  // fields, positions 0 to 2 are selected and 3 leaves the box with no choice.
  CbCampos->setCurrentIndex(e.CampoUsaCodBarra < CbCampos->count() ? e.CampoUsaCodBarra : -1);
  CbModelo->setCurrentIndex(e.Modelo >= 0 && e.Modelo < CbModelo->count() ? e.Modelo : 0);
}

void TFTabEtqConfigCliFor::PCarregaEtiqueta(const QString& codigo)
{
  if (codigo.trimmed().isEmpty()) {
    PLimpaCampos();
    return;
  }
  const auto e = TConfigEtiquetaDao::FLeEtiqueta(tecf_banco(), codigo, LetraTabela());
  MostraImp->clear();
  m_pendentes.clear();
  // The whole row is kept, including what the window does not show, so that FEtiquetaTela can hand
  // those values back on saving.
  m_carregada = e;
  if (!e) return;
  NomeEtiq->setText(e->Nome);
  // The chosen fields are recovered from the stored command. This must precede PMostraConfig,
  // which fills the bar code box from the print list.
  MostraImp->addItems(TComandoEtiquetaCliFor::FCamposDoComando(e->Comando));
  PMostraConfig(*e);
}

QStringList TFTabEtqConfigCliFor::itensImp() const
{
  QStringList r;
  for (int i = 0; i < MostraImp->count(); ++i) r << MostraImp->item(i)->text();
  return r;
}

// Rebuilds the available fields from the database's own catalogue, so new columns appear without a
// change here. Each item is "TABLE.COLUMN", the same form the print list holds, and items already
// chosen are skipped by exact text.
void TFTabEtqConfigCliFor::TabelasClick()
{
  MostraCampos->clear();
  const QStringList imp = itensImp();
  const QSet<QString> escolhidos(imp.begin(), imp.end());
  QStringList disponiveis;
  for (const QString& tabela : {QStringLiteral("CIDADES"), TabelaPrincipal(), QStringLiteral("CLIENTECONTATOS")}) {
    TConsulta q(tecf_banco());
    // RDB$RELATION_FIELDS is Firebird's system table of columns. Its names come padded with
    // blanks, hence the trim below; without it the comparison with the chosen items would fail.
    q.setSQL(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :PTABELA "
                            "ORDER BY RDB$FIELD_NAME"));
    q.ParamByName("PTABELA").setAsString(tabela);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      const QString item = tabela + QLatin1Char('.') + q.Fields(0).AsString().trimmed();
      if (!escolhidos.contains(item)) disponiveis << item;
    }
  }
  MostraCampos->addItems(disponiveis);
}

void TFTabEtqConfigCliFor::PInsereImp(const QString& campo)
{
  // A new field enters at the position FPosicaoAlfabetica gives, not at the end; the user arranges
  // the print order afterwards with PMove.
  MostraImp->insertItem(TComandoEtiquetaCliFor::FPosicaoAlfabetica(itensImp(), campo), campo);
}

void TFTabEtqConfigCliFor::PIncluiSelecionados()
{
  QListWidgetItem* atual = MostraCampos->currentItem();
  if (MostraCampos->count() == 0 || !atual || !atual->isSelected()) {
    TMessageUtil::FAlerta(QStringLiteral("Você tem de selecionar um item para poder incluir da Etiqueta !"));
    return;
  }
  // selectedItems returns a separate list of pointers, so deleting items inside the loop is
  // possible. Deleting an item also takes it out of the widget, which is why its text is used
  // first.
  for (QListWidgetItem* i : MostraCampos->selectedItems()) {
    PInsereImp(i->text());
    delete i;
  }
}

void TFTabEtqConfigCliFor::PExcluiSelecionados()
{
  QListWidgetItem* atual = MostraImp->currentItem();
  if (MostraImp->count() == 0 || !atual || !atual->isSelected()) {
    TMessageUtil::FAlerta(QStringLiteral("Você tem de selecionar um item para poder excluir na Etiqueta !"));
    return;
  }
  for (QListWidgetItem* i : MostraImp->selectedItems()) {
    // The returned field goes to the end of the available list; the catalogue order comes back
    // when TabelasClick next rebuilds it.
    MostraCampos->addItem(i->text());
    delete i;
  }
}

void TFTabEtqConfigCliFor::PIncluiTodos()
{
  while (MostraCampos->count() > 0) {
    // takeItem hands the item over to the caller, so it has to be deleted here. Taking row 0 each
    // time empties the list from the top.
    QListWidgetItem* i = MostraCampos->takeItem(0);
    PInsereImp(i->text());
    delete i;
  }
}

void TFTabEtqConfigCliFor::PSoltaCampos(QListWidget* origem, QListWidget* destino)
{
  // Dropping on the list where the drag began does nothing, so a drag does not reorder the print
  // list.
  if (origem == destino || origem->selectedItems().isEmpty()) return;
  if (destino == MostraImp)
    PIncluiSelecionados();
  else
    PExcluiSelecionados();
}

bool TFTabEtqConfigCliFor::eventFilter(QObject* objeto, QEvent* evento)
{
  static const QString tipoArraste = QStringLiteral("application/x-orvalis-campos-etiqueta");
  // Other windows' events pass through here too (the base window filters the
  // application's events), also while this window is still being built.
  QListWidget* lista = !objeto || !m_vpCampos ? nullptr
                       : objeto == m_vpCampos ? MostraCampos
                       : objeto == m_vpImp    ? MostraImp
                                              : nullptr;
  if (!lista) return TFrmBasico::eventFilter(objeto, evento);
  switch (evento->type()) {
  case QEvent::MouseButtonPress: {
    auto* m = static_cast<QMouseEvent*>(evento);
    // The press is only noted and still reaches the list, which needs it to select items.
    if (m->button() == Qt::LeftButton) {
      m_listaArraste = lista;
      m_inicioArraste = m->position().toPoint();
    }
    break;
  }
  case QEvent::MouseMove: {
    auto* m = static_cast<QMouseEvent*>(evento);
    // The button must have gone down on this same list and moved far enough, so a slightly shaky
    // click is no drag. With a threshold of 10, going from (10,10) to (16,15) counts 6 + 5 = 11
    // and starts one.
    if (m_listaArraste == lista && (m->buttons() & Qt::LeftButton) && !lista->selectedItems().isEmpty() &&
        (m->position().toPoint() - m_inicioArraste).manhattanLength() >= QApplication::startDragDistance()) {
      // Cleared before exec, which runs its own event loop until the drop, so further moves do not
      // start a second drag.
      m_listaArraste = nullptr;
      auto* dados = new QMimeData;
      // The drag carries just the name of its source list. The fields themselves are taken from
      // that list's selection at the moment of the drop.
      dados->setData(tipoArraste, lista->objectName().toLatin1());
      auto* arraste = new QDrag(lista);
      arraste->setMimeData(dados);
      arraste->exec(Qt::MoveAction);
      return true;
    }
    break;
  }
  case QEvent::MouseButtonRelease:
    m_listaArraste = nullptr;
    break;
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    // Qt's drag-enter and drag-move events derive from QDropEvent, so one cast serves both. Other
    // kinds of data go on to the base window.
    auto* d = static_cast<QDropEvent*>(evento);
    if (!d->mimeData()->hasFormat(tipoArraste)) break;
    d->acceptProposedAction();
    return true;
  }
  case QEvent::Drop: {
    auto* d = static_cast<QDropEvent*>(evento);
    if (!d->mimeData()->hasFormat(tipoArraste)) break;
    d->acceptProposedAction();
    const QByteArray nome = d->mimeData()->data(tipoArraste);
    QListWidget* origem = nome == MostraCampos->objectName().toLatin1() ? MostraCampos
                          : nome == MostraImp->objectName().toLatin1()  ? MostraImp
                                                                        : nullptr;
    // The drop point is not used: a field dropped on the print list enters at its alphabetical
    // place, as with the button.
    if (origem) PSoltaCampos(origem, lista);
    return true;
  }
  default:
    break;
  }
  return TFrmBasico::eventFilter(objeto, evento);
}

void TFTabEtqConfigCliFor::PExcluiTodos()
{
  while (MostraImp->count() > 0) {
    QListWidgetItem* i = MostraImp->takeItem(0);
    MostraCampos->addItem(i->text());
    delete i;
  }
}

// Moves the current field one row up (-1) or down (1); at either end of the list nothing happens.
void TFTabEtqConfigCliFor::PMove(int direcao)
{
  if (MostraImp->count() == 0) return;
  const int l = MostraImp->currentRow();
  if (l < 0) {
    TMessageUtil::FAlerta(
      QStringLiteral("Você tem de selecionar um item para poder modificar a ordem dos campos na Etiqueta !"));
    return;
  }
  const int destino = l + direcao;
  if (destino < 0 || destino >= MostraImp->count()) return;
  // The target row is right in both directions even though the removal shifts the rows. Moving B
  // down in A, B, C, D leaves A, C, D, and inserting at row 2 gives A, C, B, D.
  QListWidgetItem* i = MostraImp->takeItem(l);
  MostraImp->insertItem(destino, i);
  // The moved field stays current, so repeated clicks carry it further.
  MostraImp->setCurrentRow(destino);
}

QString TFTabEtqConfigCliFor::PMontaComando() const
{
  return TComandoEtiquetaCliFor::FMontaComando(itensImp(), TabelaPrincipal());
}

TConfigEtiqueta TFTabEtqConfigCliFor::FEtiquetaTela() const
{
  // Starting from the loaded row keeps the values that have no control here; a new label starts
  // from the defaults. The assignments below then overwrite everything the window does edit.
  TConfigEtiqueta e = m_carregada.value_or(TConfigEtiqueta{});
  e.CodEtiq = CodEtiq->text().trimmed();
  e.Nome = NomeEtiq->text().trimmed().toUpper();
  e.Comando = PMontaComando();
  e.MargemLateral = MargemLateral->value();
  e.MargemSuperior = MargemSuperior->value();
  e.Largura = Largura->value();
  e.Altura = Altura->value();
  e.Linha = Linha->value();
  e.Coluna = Coluna->value();
  e.Mascara = Mascara->text();
  e.Fonte = Fonte->value();
  e.TamanhoTexto = TamanhoTexto->value();
  e.LarguraCodBarra = LarguraCodBarra->value();
  e.AlturaCodBarra = AlturaCodBarra->value();
  e.UsaCodBarra = ChUsaCodBarra->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  // Stored as a position, or -1 when no field is chosen, matching the way PMostraConfig reads it
  // back.
  e.CampoUsaCodBarra = CbCampos->currentIndex();
  e.Modelo = CbModelo->currentIndex();
  e.UsaRotulo = QStringLiteral("N");
  e.Rotulo.clear();
  e.Tabela = LetraTabela();
  return e;
}

void TFTabEtqConfigCliFor::BtOkClick()
{
  if (MostraImp->count() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum campo selecionado para a Etiqueta !"));
    return;
  }
  const QString comando = PMontaComando();
  if (!TComandoEtiqueta::FTestaComando(tecf_banco(), comando, TServicosJanelas::FFilialLogada()))
    TMessageUtil::FAlerta(
      QStringLiteral("Os campos selecionados não geram um comando correto.\rVerifique e tente novamente !"));
  if (m_modo == QLatin1String("I") && NomeEtiq->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nome da etiqueta não pode ficar em branco !"), NomeEtiq);
    return;
  }
  try {
    if (m_modo == QLatin1String("I")) {
      // A new label has no code while it is being edited, so the field settings gathered in
      // m_pendentes go along with the insert. They are dropped only once it succeeds.
      const QString cod = TConfigEtiquetaBO::FIncluiEtiqueta(tecf_banco(), FEtiquetaTela(), m_pendentes);
      CodEtiq->setText(cod);
      m_pendentes.clear();
    } else if (m_modo == QLatin1String("A")) {
      TConfigEtiquetaBO::PAlteraEtiqueta(tecf_banco(), FEtiquetaTela());
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão da etiqueta : \r") +
                          e.mensagem());
    // After a failure the window stays open with everything typed, and the user can try again or
    // cancel.
    return;
  }
  accept();
}

void TFTabEtqConfigCliFor::PExcluiEtiqueta()
{
  // Reached from FValidaCodigo or, with a label already shown, straight from PPreparaModo. A
  // refusal leaves the label on screen.
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja excluir o registro ?"))) return;
  const QString cod = TConfigEtiquetaDao::FCodigo(CodEtiq->text());
  CodEtiq->setText(cod);
  try {
    TConfigEtiquetaBO::PExcluiEtiqueta(tecf_banco(), cod, LetraTabela());
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção: Ocorreu um erro ao tentar apagar o registro : \r") + e.mensagem());
    return;
  }
  // After the deletion the window returns to idle: no shown label, no code, controls closed, and
  // mode buttons reopened according to access.
  m_mostrada = false;
  CodEtiq->clear();
  PLimpaCampos();
  PHabilitaEdicao(false);
  PHabilitaBotoes();
}

void TFTabEtqConfigCliFor::BtConfigurarClick()
{
  GbConfig->show();
  // A new label has no loaded settings, so the bar code box is filled here from the fields chosen
  // so far. In the other modes PMostraConfig has already filled it, and refilling would lose the
  // stored choice.
  if (m_modo == QLatin1String("I")) {
    CbCampos->clear();
    CbCampos->addItems(itensImp());
    CbCampos->setCurrentIndex(CbCampos->count() > 0 ? 0 : -1);
    CbModelo->setCurrentIndex(0);
  }
  TMessageUtil::PFoco(MargemLateral);
}

void TFTabEtqConfigCliFor::BtOkConfigClick()
{
  GbConfig->hide();
  GbAjuda->hide();
  // A label being inserted has no code to save under. Its settings stay in the hidden controls,
  // and BtOkClick saves them with the rest; for an existing label they are sent at once below.
  if (MostraImp->count() == 0 || CodEtiq->text().trimmed().isEmpty()) return;
  try {
    TConfigEtiquetaBO::PAlteraConfiguracaoEtiqueta(tecf_banco(), FEtiquetaTela());
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão da etiqueta : \r") +
                          e.mensagem());
  }
}

void TFTabEtqConfigCliFor::PConfiguraCampo()
{
  QListWidgetItem* atual = MostraImp->currentItem();
  if (!atual) return;
  const QString campo = atual->text();
  // The same m_pendentes is what BtOkClick passes to the insert and what PLimpaCampos empties when
  // the edit is abandoned.
  PConfiguraCampoEtiqueta(this, CodEtiq->text(), campo, false, true, m_pendentes);
}

// The function keys follow their buttons: a mode closed by access level or by the current edit
// cannot be entered from the keyboard. The key counts as handled either way.
bool TFTabEtqConfigCliFor::FTeclaF2()
{
  if (BtInc->isEnabled()) BtIncClick();
  return true;
}
bool TFTabEtqConfigCliFor::FTeclaF3()
{
  if (BtAlt->isEnabled()) BtAltClick();
  return true;
}
bool TFTabEtqConfigCliFor::FTeclaF4()
{
  if (BtExc->isEnabled()) BtExcClick();
  return true;
}
bool TFTabEtqConfigCliFor::FTeclaF5()
{
  if (BtCons->isEnabled()) BtConsClick();
  return true;
}
bool TFTabEtqConfigCliFor::FTeclaF8()
{
  if (BtPesq->isEnabled()) BtPesqClick();
  return true;
}

bool TFTabEtqConfigCliFor::FTeclaEsc()
{
  // Each press closes one layer: first the help, then the settings, then the current mode, and
  // with nothing left open the window itself.
  if (GbAjuda->isVisible()) {
    GbAjuda->hide();
  } else if (GbConfig->isVisible()) {
    GbConfig->hide();
  } else if (BtCancel->isEnabled()) {
    BtCancelClick();
  } else {
    reject();
  }
  m_mostrada = false;
  return true;
}

bool TFTabEtqConfigCliFor::FTeclaEnter()
{
  // In the code field Enter looks the label up instead of doing the base window's usual handling;
  // the modes that wait for a code go on from here.
  if (QApplication::focusWidget() == CodEtiq) {
    FValidaCodigo();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}
