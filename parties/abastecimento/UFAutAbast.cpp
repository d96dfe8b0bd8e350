// The fuel-supply contract window: its controls, the operations by level and
// the keys.
#include "parties/abastecimento/UFAutAbast.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/abastecimento/UGradeAbast.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves twice: as the object name of the window and, in upper case ("FAUTABAST"), as the key
// under which FNivelAcessoTela asks for the user's level. Changing it changes which access entry
// governs this window.
const QString kChaveAutAbast = QStringLiteral("FAutAbast");

// Auto-default is switched off because a push button in a dialog would otherwise be pressed by
// Enter, a key that FTeclaEnter uses to step from field to field. The parent widget owns the
// button.
QPushButton* botaoAutAbast(QWidget* pai, const char* nome, const QString& texto)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

QCheckBox* marcaAutAbast(QWidget* pai, const char* nome, const QString& texto)
{
  auto* c = new QCheckBox(texto, pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

QLineEdit* editAutAbast(QWidget* pai, const char* nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

} // namespace

// The order matters: montaJanela creates the controls that every later call touches, carregaPrazos
// fills the combo it made, and HabilitaOpcao comes after the fields are cleared and disabled
// because it puts the focus on the first button the user may press. The focus signal is the
// application's, so aoMudarFoco also hears changes in other windows.
TFAutAbast::TFAutAbast(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(kChaveAutAbast);
  setWindowTitle(QStringLiteral("Contrato de Abastecimento"));
  montaJanela();
  carregaPrazos();
  m_grupoCombustivel = FGrupoCombustivelAbast(db());
  connect(qApp, &QApplication::focusChanged, this, &TFAutAbast::aoMudarFoco);
  PCamposLimpa();
  PCamposNaoEnabled();
  HabilitaOpcao();
  setTamanhoInicial(QSize(667, 448));
}

TFAutAbast::~TFAutAbast() = default;

// The main window's connection is asked for at each use and not kept in a field; this window does
// not own it.
TConexaoBanco* TFAutAbast::db() const { return TConexoesPrograma::get()->DbOrvalis(); }

// ------------------------------------------------------------------ controls

QWidget* TFAutAbast::montaCabecalho()
{
  auto* cab = new QWidget(this);
  m_codCliente = editAutAbast(cab, "CodCliente");
  m_codCliente->setMaxLength(8);
  m_mostraCliente = editAutAbast(cab, "MostraCliente");
  // The name is output only: it is filled by code, and without a focus policy neither Tab nor a
  // click stops on it.
  m_mostraCliente->setReadOnly(true);
  m_mostraCliente->setFocusPolicy(Qt::NoFocus);
  m_btIncCliente = new QToolButton(cab);
  m_btIncCliente->setObjectName(QStringLiteral("BtIncCliente"));
  m_btIncCliente->setText(QStringLiteral("+"));
  m_btIncCliente->setToolTip(QStringLiteral("Inclui Clientes"));
  // Without a focus policy, a click here leaves the focus in the field being edited, so the click
  // by itself does not count as leaving that field.
  m_btIncCliente->setFocusPolicy(Qt::NoFocus);
  m_dtAutorizacao = editAutAbast(cab, "DtAutorizacao");
  // With this mask the text of an untouched field is "//" and not an empty string, because Qt
  // drops only the blanks and keeps the separators. A test for a missing date has to allow for
  // that.
  m_dtAutorizacao->setInputMask(QStringLiteral("99/99/9999;_"));
  auto* g = new QGridLayout(cab);
  g->setContentsMargins(0, 0, 0, 0);
  auto* lblCliente = new QLabel(QStringLiteral("Cliente"), cab);
  lblCliente->setBuddy(m_codCliente);
  auto* lblData = new QLabel(QStringLiteral("Data da Autorização"), cab);
  lblData->setBuddy(m_dtAutorizacao);
  g->addWidget(lblCliente, 0, 0);
  g->addWidget(m_codCliente, 1, 0);
  g->addWidget(m_mostraCliente, 1, 1);
  g->addWidget(m_btIncCliente, 1, 2);
  g->addWidget(lblData, 0, 3);
  g->addWidget(m_dtAutorizacao, 1, 3);
  g->setColumnStretch(1, 1);
  return cab;
}

// Builds the payment page. The three panels share one vertical layout and RgTipoPgtoClick shows
// the one for the chosen kind. The grace days sit outside the panels, so they stay visible for
// every kind.
QWidget* TFAutAbast::montaPagamentos()
{
  auto* pagina = new QWidget(m_paginas);
  m_rgTipoPgto = new QGroupBox(QStringLiteral("  Forma de Pagto.  "), pagina);
  m_rgTipoPgto->setObjectName(QStringLiteral("RgTipoPgto"));
  m_tipoPgto = new QButtonGroup(this);
  auto* tipos = new QVBoxLayout(m_rgTipoPgto);
  // The position of each name becomes its button id, and the ids are compared with
  // TTipoPagtoAbast: "Pagto. a Prazo" is at index 1, which is tpaPrazo. Reordering this list
  // without the enum would open the wrong panel.
  const QStringList nomesTipo = {QStringLiteral("Dia fixo do mês"), QStringLiteral("Pagto. a Prazo"),
                                 QStringLiteral("Dia fixo Semanal")};
  for (int i = 0; i < nomesTipo.size(); ++i) {
    auto* r = new QRadioButton(nomesTipo[i], m_rgTipoPgto);
    r->setObjectName(QStringLiteral("RgTipoPgto%1").arg(i));
    m_tipoPgto->addButton(r, i);
    tipos->addWidget(r);
  }
  tipos->addStretch();

  m_pDiaFixo = new QWidget(pagina);
  m_pDiaFixo->setObjectName(QStringLiteral("PDiaFixo"));
  m_diaVenc = editAutAbast(m_pDiaFixo, "DiaVenc");
  m_diaVenc->setValidator(new QIntValidator(-99, 99, m_diaVenc));
  // Three characters leave room for a sign and two digits, the widest value the validator takes
  // ("-99").
  m_diaVenc->setMaxLength(3);
  m_ckQuinzenal = marcaAutAbast(m_pDiaFixo, "CkQuinzenal", QStringLiteral("Pagamento Quinzenal"));
  auto* nota = new QLabel(QStringLiteral("Caso digite 31 no dia de vencimento, o sistema assumirá o último dia do "
                                         "mês para os meses com menos de 31 dias."),
                          m_pDiaFixo);
  nota->setWordWrap(true);
  auto* fixo = new QGridLayout(m_pDiaFixo);
  fixo->setContentsMargins(0, 0, 0, 0);
  auto* lblDia = new QLabel(QStringLiteral("Dia de vencimento:"), m_pDiaFixo);
  lblDia->setBuddy(m_diaVenc);
  fixo->addWidget(lblDia, 0, 0);
  fixo->addWidget(m_diaVenc, 0, 1);
  fixo->addWidget(m_ckQuinzenal, 0, 2);
  fixo->addWidget(nota, 1, 0, 1, 4);
  fixo->setColumnStretch(3, 1);
  fixo->setRowStretch(2, 1);

  m_pPrazo = new QWidget(pagina);
  m_pPrazo->setObjectName(QStringLiteral("PPrazo"));
  m_codPrazo = editAutAbast(m_pPrazo, "CodPrazo");
  m_codPrazo->setMaxLength(3);
  m_mostraPrazo = new TComboLookup(m_pPrazo);
  m_mostraPrazo->setObjectName(QStringLiteral("MostraPrazo"));
  m_mostraPrazo->setCodigo(m_codPrazo);
  m_btIncPrazo = new QToolButton(m_pPrazo);
  m_btIncPrazo->setObjectName(QStringLiteral("BtIncPrazo"));
  m_btIncPrazo->setText(QStringLiteral("+"));
  m_btIncPrazo->setToolTip(QStringLiteral("Inclui Clientes"));
  m_btIncPrazo->setFocusPolicy(Qt::NoFocus);
  auto* prazo = new QGridLayout(m_pPrazo);
  prazo->setContentsMargins(0, 0, 0, 0);
  auto* lblPrazo = new QLabel(QStringLiteral("Prazo"), m_pPrazo);
  lblPrazo->setBuddy(m_codPrazo);
  prazo->addWidget(lblPrazo, 0, 0);
  prazo->addWidget(m_codPrazo, 0, 1);
  prazo->addWidget(m_mostraPrazo, 0, 2);
  prazo->addWidget(m_btIncPrazo, 0, 3);
  prazo->setColumnStretch(2, 1);
  prazo->setRowStretch(1, 1);

  m_pDiaSemanal = new QWidget(pagina);
  m_pDiaSemanal->setObjectName(QStringLiteral("PDiaSemanal"));
  m_rgDiaSemanal = new QGroupBox(m_pDiaSemanal);
  m_rgDiaSemanal->setObjectName(QStringLiteral("RGDiaSemanal"));
  m_diaSemanal = new QButtonGroup(this);
  auto* dias = new QGridLayout(m_rgDiaSemanal);
  // Here too the index is the button id, and it follows TContratoAbast::diaSemanal: 0 is Sunday
  // and 6 is Saturday. The stored value is one higher, so the conversion belongs to reading and
  // saving, not to the window.
  const QStringList nomesDia = {QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                QStringLiteral("Sábado")};
  for (int i = 0; i < nomesDia.size(); ++i) {
    auto* r = new QRadioButton(nomesDia[i], m_rgDiaSemanal);
    r->setObjectName(QStringLiteral("RGDiaSemanal%1").arg(i));
    m_diaSemanal->addButton(r, i);
    // Fills downwards, four to a column: Quarta (3) is at row 3, column 0, Quinta (4) starts
    // column 1 at row 0, and Sábado (6) ends at row 2 of that column.
    dias->addWidget(r, i % 4, i / 4);
  }
  auto* semanal = new QVBoxLayout(m_pDiaSemanal);
  semanal->setContentsMargins(0, 0, 0, 0);
  semanal->addWidget(m_rgDiaSemanal);

  m_carencia = editAutAbast(pagina, "Carencia");
  // The validator keeps out letters and signs but still lets the field be emptied while typing, so
  // whoever reads the text can meet an empty string.
  m_carencia->setValidator(new QIntValidator(0, 9999, m_carencia));
  auto* lblCarencia = new QLabel(QStringLiteral("Dias de carência:"), pagina);
  lblCarencia->setBuddy(m_carencia);

  // Hidden widgets take no room in a box layout, so the grace days move up to sit directly below
  // whichever panel is visible.
  auto* paineis = new QVBoxLayout;
  paineis->addWidget(m_pDiaFixo);
  paineis->addWidget(m_pPrazo);
  paineis->addWidget(m_pDiaSemanal);
  auto* carencia = new QHBoxLayout;
  carencia->addWidget(lblCarencia);
  carencia->addWidget(m_carencia);
  carencia->addStretch();
  paineis->addLayout(carencia);
  paineis->addStretch();
  auto* l = new QHBoxLayout(pagina);
  l->addWidget(m_rgTipoPgto);
  l->addLayout(paineis, 1);
  return pagina;
}

QWidget* TFAutAbast::montaConfiguracoes()
{
  auto* pagina = new QWidget(m_paginas);
  m_ckExigeKM = marcaAutAbast(pagina, "CkExigeKM", QStringLiteral("Exige KM no abastecimento"));
  m_ckImpNotinha = marcaAutAbast(pagina, "CkImpNotinha", QStringLiteral("Imprime Notinha no Cupom"));
  m_ckExigeAut = marcaAutAbast(pagina, "CkExigeAut", QStringLiteral("Exige autorização no abastecimento"));
  m_ckPlacaObrig = marcaAutAbast(pagina, "CkPlacaObrig", QStringLiteral("Placa obrigatória na venda"));
  m_ckCartaFrete = marcaAutAbast(pagina, "CkCartaFrete", QStringLiteral("Utiliza Carta Frete"));
  m_ckNotinhas = marcaAutAbast(pagina, "ckNotinhas", QStringLiteral("Utiliza notinha(s)"));
  m_ckUsaVale = marcaAutAbast(pagina, "ckUsaVale", QStringLiteral("Utiliza vale adiantamento"));
  m_ckCTF = marcaAutAbast(pagina, "CkCTF", QStringLiteral("Utiliza CTF"));
  m_ckSomenteCheque = marcaAutAbast(pagina, "CkSomenteCheque", QStringLiteral("Venda somente com cheque"));
  m_limiteVale = new TNumEdit(pagina);
  m_limiteVale->setObjectName(QStringLiteral("LimiteVale"));
  m_limiteVale->setDecimals(2);
  m_lblLimiteVale = new QLabel(QStringLiteral("Vr Limite Vale R$ "), pagina);
  m_lblLimiteVale->setObjectName(QStringLiteral("lblLimiteVale"));
  m_lblLimiteVale->setBuddy(m_limiteVale);
  auto* g = new QGridLayout(pagina);
  const QList<QCheckBox*> marcas = {m_ckExigeKM,   m_ckImpNotinha, m_ckExigeAut, m_ckPlacaObrig,   m_ckCartaFrete,
                                    m_ckNotinhas,  m_ckUsaVale,    m_ckCTF,      m_ckSomenteCheque};
  // Five rows to a column: index 4 (CkCartaFrete) lands at row 4, column 0, index 5 (ckNotinhas)
  // at row 0, column 1, and index 8 (CkSomenteCheque) at row 3, column 1. That leaves row 4,
  // column 1 free for the voucher limit added below; a tenth box would fall on the same cell, so
  // the limit would have to move.
  for (int i = 0; i < marcas.size(); ++i) g->addWidget(marcas[i], i % 5, i / 5);
  auto* limite = new QHBoxLayout;
  limite->addWidget(m_lblLimiteVale);
  limite->addWidget(m_limiteVale);
  limite->addStretch();
  g->addLayout(limite, 4, 1);
  g->setRowStretch(5, 1);
  return pagina;
}

// Creates the whole window once, from the constructor. The tab widget has to come first because
// montaPagamentos and montaConfiguracoes use it as the parent of their pages, and the signals are
// connected last, when every control they name exists.
void TFAutAbast::montaJanela()
{
  m_paginas = new QTabWidget(this);
  m_paginas->setObjectName(QStringLiteral("PageControl"));
  m_tbVeic = new QWidget(m_paginas);
  m_tbVeic->setObjectName(QStringLiteral("TbVeic"));
  m_gridPlacas = new TGradeAbast(QStringLiteral("GridPlacas"), {{QStringLiteral("Placa"), 119}, {QStringLiteral("Veículo"), 468}},
                                 false, m_tbVeic);
  (new QVBoxLayout(m_tbVeic))->addWidget(m_gridPlacas);

  m_tbProd = new QWidget(m_paginas);
  m_tbProd->setObjectName(QStringLiteral("TbProd"));
  m_gridProd = new TGradeAbast(QStringLiteral("GridProd"),
                               {{QStringLiteral("Código"), 59},
                                {QStringLiteral("Produto"), 279, false},
                                {QStringLiteral("Preço Prom."), 81},
                                {QStringLiteral("Qtd. Máxima"), 80},
                                {QStringLiteral("Vlr. Máximo"), 84}},
                               true, m_tbProd);
  (new QVBoxLayout(m_tbProd))->addWidget(m_gridProd);

  m_tbPagto = montaPagamentos();
  m_tbPagto->setObjectName(QStringLiteral("TbPagto"));

  m_tbProdLib = new QWidget(m_paginas);
  m_tbProdLib->setObjectName(QStringLiteral("TbProdLib"));
  m_gridProdLib = new TGradeAbast(QStringLiteral("GridProdLib"),
                                  {{QStringLiteral("Código"), 59},
                                   {QStringLiteral("Produto"), 303, false},
                                   {QStringLiteral("Qtd. Máxima"), 120},
                                   {QStringLiteral("Vlr. Máximo"), 102}},
                                  true, m_tbProdLib);
  auto* lib = new QVBoxLayout(m_tbProdLib);
  lib->addWidget(m_gridProdLib);
  // An empty grid here means no restriction, not that nothing may be sold. Code that handles the
  // authorised list must keep those two meanings apart.
  auto* notaLib = new QLabel(
    QStringLiteral("Atenção: Deixe em branco para autorizar venda de todos os produtos para este cliente!"), m_tbProdLib);
  notaLib->setWordWrap(true);
  lib->addWidget(notaLib);

  m_tbConfig = montaConfiguracoes();
  m_tbConfig->setObjectName(QStringLiteral("TbConfig"));

  // The order of these calls is the order of the tabs on screen. PExecutaOpcao and showEvent
  // select a page by its widget and not by its index, so they do not depend on that order.
  m_paginas->addTab(m_tbVeic, QStringLiteral("Veículos"));
  m_paginas->addTab(m_tbProd, QStringLiteral("Preços Promocionais"));
  m_paginas->addTab(m_tbPagto, QStringLiteral("Pagamentos"));
  m_paginas->addTab(m_tbProdLib, QStringLiteral("Produtos Autorizados"));
  m_paginas->addTab(m_tbConfig, QStringLiteral("Configurações"));
  for (TGradeAbast* g : {m_gridPlacas, m_gridProd, m_gridProdLib}) PAlturaParaLinhas(g, 5);

  auto* dados = new QWidget(this);
  auto* ld = new QVBoxLayout(dados);
  ld->setContentsMargins(0, 0, 0, 0);
  ld->addWidget(montaCabecalho());
  ld->addWidget(m_paginas, 1);

  m_gridPesquisa = new QTableWidget(0, 3, this);
  m_gridPesquisa->setObjectName(QStringLiteral("GridClienteAut"));
  m_gridPesquisa->setHorizontalHeaderLabels({QStringLiteral("CÓDIGO"), QStringLiteral("CLIENTE"), QStringLiteral("DATA AUT.")});
  // The search grid is for choosing only: cells cannot be edited and one whole row is selected at
  // a time. Enter or a double click hands the choice to PEscolhePesquisa.
  m_gridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_gridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gridPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
  m_gridPesquisa->verticalHeader()->hide();
  m_gridPesquisa->horizontalHeader()->setStretchLastSection(true);
  PLarguraColuna(m_gridPesquisa, 1, 350);

  // The contract form and the search results share the same space. The form is added first, and a
  // stacked widget starts on its first page, so the window opens on the form.
  m_pilha = new QStackedWidget(this);
  m_pilha->addWidget(dados);
  m_pilha->addWidget(m_gridPesquisa);

  auto* barra = new QWidget(this);
  auto* botoes = new QGridLayout(barra);
  botoes->setContentsMargins(0, 0, 0, 0);
  m_btInc = botaoAutAbast(barra, "BtInc", QStringLiteral("&Inclusão"));
  m_btCons = botaoAutAbast(barra, "BtCons", QStringLiteral("&Consulta"));
  m_btPesq = botaoAutAbast(barra, "BtPesq", QStringLiteral("&Pesquisa"));
  m_btAlt = botaoAutAbast(barra, "BtAlt", QStringLiteral("&Alteração"));
  m_btExc = botaoAutAbast(barra, "BtExc", QStringLiteral("&Exclusão"));
  m_btSair = botaoAutAbast(barra, "BtSair", QStringLiteral("&Sair"));
  m_btVoltar = botaoAutAbast(barra, "BtVoltar", QStringLiteral("&Voltar"));
  m_btLista = botaoAutAbast(barra, "BtLista", QStringLiteral("&Lista"));
  m_btOk = botaoAutAbast(barra, "BtOk", QStringLiteral("&Ok"));
  m_btCancelar = botaoAutAbast(barra, "BtCancelar", QStringLiteral("&Cancelar"));
  m_btAnterior = botaoAutAbast(barra, "BtAnterior", QStringLiteral("A&nterior"));
  m_btProximo = botaoAutAbast(barra, "BtProximo", QStringLiteral("&Próximo"));
  m_btCliEmiteCF = botaoAutAbast(barra, "BtCliEmiteCF", QStringLiteral("Clientes C&F"));
  const QList<QPushButton*> linha1 = {m_btInc, m_btCons, m_btPesq, m_btAlt, m_btExc, m_btLista, m_btSair, m_btVoltar};
  const QList<QPushButton*> linha2 = {m_btOk, m_btCancelar, m_btAnterior, m_btProximo, m_btCliEmiteCF};
  for (int i = 0; i < linha1.size(); ++i) botoes->addWidget(linha1[i], 0, i);
  for (int i = 0; i < linha2.size(); ++i) botoes->addWidget(linha2[i], 1, i);
  // These three belong to moving among contracts on display, so they start hidden.
  // PGuardaLugarOculto is applied before hide().
  for (QPushButton* b : {m_btVoltar, m_btAnterior, m_btProximo}) {
    PGuardaLugarOculto(b);
    b->hide();
  }
  m_btAnterior->setEnabled(false);
  m_btProximo->setEnabled(false);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(m_pilha, 1);
  principal->addWidget(barra);
  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("BarraStatus"));
  status->setSizeGripEnabled(false);
  m_status = new QLabel(status);
  m_status->setObjectName(QStringLiteral("StatusModo"));
  status->addWidget(m_status, 1);
  principal->addWidget(status);

  m_motor = new TPrintFast(this);
  m_motor->setObjectName(QStringLiteral("PFClienteAut"));
  m_motor->PrinterName = pfEpson9pinos;
  m_motor->QtLines = 60;
  m_motor->PageHeader = true;
  m_motor->Windows.Font = QFont(QStringLiteral("Courier New"));

  connect(m_btInc, &QPushButton::clicked, this, &TFAutAbast::BtIncClick);
  connect(m_btAlt, &QPushButton::clicked, this, &TFAutAbast::BtAltClick);
  connect(m_btExc, &QPushButton::clicked, this, &TFAutAbast::BtExcClick);
  connect(m_btCons, &QPushButton::clicked, this, &TFAutAbast::BtConsClick);
  connect(m_btPesq, &QPushButton::clicked, this, &TFAutAbast::BtPesqClick);
  connect(m_btLista, &QPushButton::clicked, this, &TFAutAbast::BtListaClick);
  connect(m_btOk, &QPushButton::clicked, this, &TFAutAbast::BtOkClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TFAutAbast::BtCancelarClick);
  connect(m_btVoltar, &QPushButton::clicked, this, &TFAutAbast::BtVoltarClick);
  connect(m_btAnterior, &QPushButton::clicked, this, &TFAutAbast::BtAnteriorClick);
  connect(m_btProximo, &QPushButton::clicked, this, &TFAutAbast::BtProximoClick);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  connect(m_btCliEmiteCF, &QPushButton::clicked, this, &TFAutAbast::BtCliEmiteCFClick);
  connect(m_btIncCliente, &QToolButton::clicked, this, &TFAutAbast::BtIncClienteClick);
  connect(m_btIncPrazo, &QToolButton::clicked, this, &TFAutAbast::BtIncPrazoClick);
  // idClicked is emitted for the user's clicks but not when code checks a button. Code that sets
  // the kind of payment has to call RgTipoPgtoClick itself, as PCamposLimpa does, or the old panel
  // stays on screen.
  connect(m_tipoPgto, &QButtonGroup::idClicked, this, &TFAutAbast::RgTipoPgtoClick);
  connect(m_gridPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { PEscolhePesquisa(); });
  // The code field and the combo update each other. Both connections use signals that only user
  // action raises (textEdited and activated), so setting one from the other does not start a loop.
  // For the same reason, code that changes one of them must also set the other.
  connect(m_codPrazo, &QLineEdit::textEdited, this, [this](const QString& t) { m_mostraPrazo->setKeyValue(t); });
  connect(m_mostraPrazo, qOverload<int>(&QComboBox::activated), this,
          [this] { m_codPrazo->setText(m_mostraPrazo->KeyValue().toString()); });
  for (QLineEdit* e : {m_codCliente}) {
    // Turns typed letters into capitals. setText moves the cursor to the end, so the position is
    // saved and restored: typing "b" between "A" and "C" gives "AbC" with the cursor at 2, then
    // "ABC" with the cursor still at 2. The early return leaves text that is already in capitals
    // untouched, and setText does not raise textEdited again.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t == t.toUpper()) return;
      const int p = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(p);
    });
  }
}

// Reads the payment terms into the combo, shown by description and keyed by code. It adds to what
// the combo holds without clearing it, so a second call needs the old items removed first.
void TFAutAbast::carregaPrazos()
{
  TConsulta q(db());
  q.setSQL(QStringLiteral("SELECT CODPRAZO, DESCRICAO FROM CONDPAG ORDER BY DESCRICAO"));
  q.Open();
  // The code is trimmed so that a value padded with blanks by the database still matches what the
  // user types: a stored "30 " becomes the key "30".
  for (q.First(); !q.Eof(); q.Next()) m_mostraPrazo->adicionaItem(q.Fields(1).AsString(), q.Fields(0).AsString().trimmed());
}

void TFAutAbast::showEvent(QShowEvent* evento)
{
  // A window gets a show event each time it reappears, not just the first time. The dynamic
  // property marks the first one; while unset it reads as false. Later shows therefore keep the
  // position and the tab the user left.
  const bool primeira = !property("exibida").toBool();
  TFrmBasico::showEvent(evento);
  if (!primeira) return;
  setProperty("exibida", true);
  PPosicionaJanelaCadastro(this);
  m_paginas->setCurrentWidget(m_tbVeic);
}

// Shows the panel of the checked kind and hides the other two. With no button checked the id is
// -1, which matches no kind, and all three are hidden.
void TFAutAbast::RgTipoPgtoClick()
{
  const int tipo = m_tipoPgto->checkedId();
  m_pDiaFixo->setVisible(tipo == tpaDiaFixo);
  m_pPrazo->setVisible(tipo == tpaPrazo);
  m_pDiaSemanal->setVisible(tipo == tpaDiaSemanal);
}

// ------------------------------------------------------------------ state

QString TFAutAbast::statusTexto() const { return m_status->text(); }
void TFAutAbast::setStatus(const QString& texto) { m_status->setText(texto); }

// The level is asked for again at each call and comes back as text, compared below with "1", "2"
// and "3".
QString TFAutAbast::FNivelAcessoTela() const { return TServicosJanelas::FNivelAcesso(kChaveAutAbast.toUpper()); }

// Returns the window to rest, with no operation under way, and opens the buttons by level: "1" may
// consult and search, "2" may also include, alter and list, "3" may also delete. Any other value
// turns the operations off. FTeclaEsc relies on m_opcao being empty here to recognise the resting
// state.
void TFAutAbast::HabilitaOpcao()
{
  m_opcao.clear();
  m_btCliEmiteCF->setEnabled(true);
  m_btOk->setEnabled(false);
  m_btCancelar->setEnabled(false);
  const QString nivel = FNivelAcessoTela();
  const bool altera = nivel == u"3" || nivel == u"2";
  const bool consulta = altera || nivel == u"1";
  for (QPushButton* b : {m_btInc, m_btAlt, m_btLista}) b->setEnabled(altera);
  m_btExc->setEnabled(nivel == u"3");
  m_btCons->setEnabled(consulta);
  m_btPesq->setEnabled(consulta);
  if (nivel == u"3") setStatus(QString());
  // Focus goes to the first operation allowed, and only after the buttons were enabled, because a
  // disabled widget cannot take it. In the last case Clientes C&F, enabled at the top, is switched
  // off along with the rest.
  if (altera) m_btInc->setFocus();
  else if (consulta) m_btCons->setFocus();
  else
    for (QPushButton* b : {m_btCliEmiteCF, m_btInc, m_btAlt, m_btExc, m_btCons, m_btPesq, m_btLista}) b->setEnabled(false);
}

// Alteração and Exclusão of a contract on display, as the user's level allows.
void TFAutAbast::PAplicaNivelPosicionado()
{
  // Only these two buttons change, so the method can be used while a contract is on display
  // without disturbing the others, whereas HabilitaOpcao would reset the whole operation.
  const QString nivel = FNivelAcessoTela();
  m_btAlt->setEnabled(nivel == u"3" || nivel == u"2");
  m_btExc->setEnabled(nivel == u"3");
}

// Starts the operation held in m_opcao. Everything is first switched off, then each branch opens
// what it needs. Alteração and Exclusão have two forms: with a contract on display (m_posicionado)
// they act on it at once; without one they clear the fields and wait for a customer code. The
// branch for the displayed contract must therefore be tested before the general one.
void TFAutAbast::PExecutaOpcao()
{
  m_btCancelar->setEnabled(true);
  for (QPushButton* b : {m_btAlt, m_btExc, m_btCons, m_btPesq, m_btInc, m_btLista, m_btAnterior, m_btProximo})
    b->setEnabled(false);
  PCamposNaoEnabled();
  if (m_opcao == u"I") {
    setStatus(QStringLiteral("Inclusão"));
    m_btCliEmiteCF->setEnabled(false);
    m_btOk->setEnabled(true);
    PCamposEnabled();
    PCamposLimpa();
    // Set after PCamposLimpa, which would erase it.
    m_dtAutorizacao->setText(DataMovAtual);
    m_paginas->setCurrentWidget(m_tbVeic);
    m_codCliente->setFocus();
  } else if ((m_opcao == u"A" || m_opcao == u"E") && m_posicionado) {
    if (m_opcao == u"E") {
      setStatus(QStringLiteral("Exclusão"));
      // The contract is already on display, so the deletion goes straight to PExclui without
      // passing through Ok. If it raises an error, the lines that follow are skipped and
      // PIniciaOperacao shows the message.
      PExclui();
      // PCamposNaoEnabled disabled this field above, and a disabled field would refuse the focus.
      m_codCliente->setEnabled(true);
      m_codCliente->setFocus();
      return;
    }
    setStatus(QStringLiteral("Alteração"));
    m_btIncCliente->setEnabled(false);
    m_btCliEmiteCF->setEnabled(false);
    m_btOk->setEnabled(true);
    // The customer identifies the contract being altered, so this variant leaves the code locked
    // and the cursor starts at the date instead.
    PCamposEnabled2();
    m_dtAutorizacao->setFocus();
  } else if (m_opcao == u"A" || m_opcao == u"E") {
    setStatus(m_opcao == u"A" ? QStringLiteral("Alteração") : QStringLiteral("Exclusão"));
    m_btCliEmiteCF->setEnabled(false);
    m_btOk->setEnabled(true);
    PCamposEnabled();
    PCamposLimpa();
    m_codCliente->setFocus();
  } else if (m_opcao == u"C") {
    // Consulta does not switch Ok on, unlike the other operations that wait for a customer code.
    setStatus(QStringLiteral("Consulta"));
    PCamposLimpa();
    PCamposEnabled();
    m_codCliente->setFocus();
  }
}

// Puts the fields at the values a new TContratoAbast has: payment by term, due day 1, no grace
// days, Sunday, no limit and empty lists. It changes only what is shown; m_opcao and m_posicionado
// stay as they were, so a caller that abandons a contract must reset them itself.
void TFAutAbast::PCamposLimpa()
{
  m_dtAutorizacao->clear();
  m_codCliente->clear();
  m_mostraCliente->clear();
  for (QCheckBox* c : {m_ckExigeKM, m_ckImpNotinha, m_ckExigeAut, m_ckPlacaObrig, m_ckCartaFrete, m_ckNotinhas,
                       m_ckUsaVale, m_ckCTF, m_ckSomenteCheque, m_ckQuinzenal})
    c->setChecked(false);
  for (TGradeAbast* g : {m_gridPlacas, m_gridProd, m_gridProdLib}) g->PLimpa();
  m_diaVenc->setText(QStringLiteral("1"));
  m_carencia->setText(QStringLiteral("0"));
  m_codPrazo->clear();
  // Clearing the code field by program does not raise textEdited, so the combo would keep the old
  // term without this line.
  m_mostraPrazo->setKeyValue({});
  m_tipoPgto->button(tpaPrazo)->setChecked(true);
  m_diaSemanal->button(0)->setChecked(true);
  m_limiteVale->setValue(0);
  // setChecked does not raise idClicked, so the panel for payment by term has to be brought up by
  // hand.
  RgTipoPgtoClick();
}

// The first argument is the state to set; the other two only say whether the customer and voucher
// limit controls are touched at all. With false they keep their current state and are not
// disabled.
void TFAutAbast::PHabilitaCampos(bool ligar, bool cliente, bool limiteVale)
{
  if (cliente) {
    m_codCliente->setEnabled(ligar);
    m_btIncCliente->setEnabled(ligar);
  }
  if (limiteVale) {
    m_limiteVale->setEnabled(ligar);
    m_lblLimiteVale->setEnabled(ligar);
  }
  // The element type is spelled out because the pointers are of different classes, and the
  // compiler could not deduce a common one for the list.
  for (QWidget* w : std::initializer_list<QWidget*>{
         m_dtAutorizacao, m_gridPlacas, m_gridProd, m_gridProdLib, m_ckExigeKM, m_ckImpNotinha, m_ckExigeAut,
         m_ckPlacaObrig, m_ckCartaFrete, m_ckNotinhas, m_ckUsaVale, m_ckCTF, m_ckSomenteCheque, m_diaVenc,
         m_carencia, m_ckQuinzenal, m_codPrazo, m_mostraPrazo, m_btIncPrazo, m_rgDiaSemanal, m_rgTipoPgto})
    w->setEnabled(ligar);
}

// The voucher limit is left as it was, so after the PCamposNaoEnabled that PExecutaOpcao runs
// first it remains disabled during an inclusion.
void TFAutAbast::PCamposEnabled() { PHabilitaCampos(true, true, false); }
// The reverse choice: the limit is opened and the customer controls are left alone, which keeps
// them locked when PCamposNaoEnabled ran before.
void TFAutAbast::PCamposEnabled2() { PHabilitaCampos(true, false, true); }
// The one variant that reaches both optional groups, and so the common starting point before
// opening fields. The customer's name is disabled here too, and neither of the enabling variants
// turns it back on.
void TFAutAbast::PCamposNaoEnabled()
{
  PHabilitaCampos(false, true, true);
  m_mostraCliente->setEnabled(false);
}

// Function keys act through the buttons, so they obey the same levels and states: F4 does nothing
// for level "2", whose delete button is off. The visibility test matters because click() would
// still fire on a button that is hidden but enabled. The result is true in either case, so the key
// counts as handled even when nothing happened.
bool TFAutAbast::clicaSeHabilitado(QPushButton* b)
{
  if (b->isVisible() && b->isEnabled()) b->click();
  return true;
}

// The operation is recorded before it starts because PExecutaOpcao branches on it. Errors are
// shown here, since Qt does not support exceptions passing through its signal delivery. After a
// failure m_opcao stays set, which lets Esc cancel the half-started operation.
void TFAutAbast::PIniciaOperacao(const QString& opcao)
{
  m_opcao = opcao;
  try {
    PExecutaOpcao();
  } catch (const EErro& e) {
    PMostraErro(e);
  }
}

void TFAutAbast::BtIncClick() { PIniciaOperacao(QStringLiteral("I")); }
void TFAutAbast::BtAltClick() { PIniciaOperacao(QStringLiteral("A")); }
void TFAutAbast::BtExcClick() { PIniciaOperacao(QStringLiteral("E")); }
void TFAutAbast::BtConsClick() { PIniciaOperacao(QStringLiteral("C")); }

// HabilitaOpcao comes last: it clears m_opcao and gives the focus to a button, which should happen
// once the fields are already empty and locked.
void TFAutAbast::PCancelaOperacao()
{
  m_posicionado = false;
  PCamposNaoEnabled();
  PCamposLimpa();
  HabilitaOpcao();
}

void TFAutAbast::BtCancelarClick()
{
  m_posicionado = false;
  PCamposNaoEnabled();
  PCamposLimpa();
  m_btCliEmiteCF->setEnabled(true);
  for (QPushButton* b : {m_btOk, m_btCancelar, m_btAnterior, m_btProximo}) b->setEnabled(false);
  // Navigation ends with the operation, so both buttons leave the screen as well as being
  // disabled.
  m_btAnterior->hide();
  m_btProximo->hide();
  HabilitaOpcao();
  if (m_btInc->isEnabled()) m_btInc->setFocus();
}

// ------------------------------------------------------------------ keys

TGradeAbast* TFAutAbast::gradeDoControle(QWidget* w) const
{
  // While a cell is being edited the focus is on an editor inside the grid, not on the grid
  // itself, hence the ancestor test. A null widget gives a null result, so callers may pass
  // focusWidget() directly.
  for (TGradeAbast* g : {m_gridPlacas, m_gridProd, m_gridProdLib})
    if (w && (w == g || g->isAncestorOf(w))) return g;
  return nullptr;
}

bool TFAutAbast::FTeclaEnter()
{
  // Taken before PMoveFoco runs, because afterwards focusWidget() would give the control being
  // entered and the check would run on the wrong one.
  QWidget* saindo = QApplication::focusWidget();
  if (saindo && (saindo == m_gridPesquisa || m_gridPesquisa->isAncestorOf(saindo))) {
    PEscolhePesquisa();
    return true;
  }
  if (TGradeAbast* g = gradeDoControle(saindo)) {
    try {
      PTeclaEnterGrade(g);
    } catch (const EErro& e) {
      PMostraErro(e);
    }
    return true;
  }
  // With the list of terms open, Enter belongs to the list, to accept the highlighted item.
  // Returning false leaves the key to it.
  if (FListaAberta(m_mostraPrazo)) return false;
  // The check of the control being left runs once the focus has moved on;
  // a refusal brings the focus back to it.
  PMoveFoco(this, true);
  FSaidaCampo(saindo);
  return true;
}

// The up arrow goes back one field, but only from a line edit. In the grids and the open list it
// must keep moving between rows, so false is returned there. On other controls, such as the radio
// buttons, the key is reported as handled and does nothing.
bool TFAutAbast::FTeclaAcima()
{
  QWidget* f = QApplication::focusWidget();
  if (gradeDoControle(f) || FListaAberta(m_mostraPrazo) || (f && m_gridPesquisa->isAncestorOf(f)) || f == m_gridPesquisa)
    return false;
  if (qobject_cast<QLineEdit*>(f)) PMoveFoco(this, false);
  return true;
}

// Esc undoes one stage at a time: a contract on display is left first, then an operation under way
// is cancelled, and only at rest does the window close. The Consulta button being off is not
// enough to show an operation, since it is also off for a user without access; there m_opcao is
// empty, so Esc closes the window.
bool TFAutAbast::FTeclaEsc()
{
  if (m_posicionado) {
    BtVoltarClick();
  } else if (!m_btCons->isEnabled() && !m_opcao.isEmpty()) {
    PCancelaOperacao();
  } else {
    close();
  }
  return true;
}

bool TFAutAbast::FTeclaF2() { return clicaSeHabilitado(m_btInc); }
bool TFAutAbast::FTeclaF3() { return clicaSeHabilitado(m_btAlt); }
bool TFAutAbast::FTeclaF4() { return clicaSeHabilitado(m_btExc); }
bool TFAutAbast::FTeclaF5() { return clicaSeHabilitado(m_btCons); }
bool TFAutAbast::FTeclaF6() { return clicaSeHabilitado(m_btLista); }
bool TFAutAbast::FTeclaF8() { return clicaSeHabilitado(m_btPesq); }

// Takes Insert and Delete from the grids and turns them into row operations. The target must be
// the grid itself: a cell editor is another kind of object, so Delete pressed inside it still
// erases a character. Returning true keeps the table from also handling the key; every other event
// goes on to the base class.
bool TFAutAbast::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    auto* grade = qobject_cast<TGradeAbast*>(alvo);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // The cast alone would accept any grid of this class; gradeDoControle limits it to the three
    // of this window.
    if (grade && gradeDoControle(grade) && (tecla == Qt::Key_Insert || tecla == Qt::Key_Delete)) {
      tecla == Qt::Key_Insert ? PTeclaInsertGrade(grade) : PTeclaDeleteGrade(grade);
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}
