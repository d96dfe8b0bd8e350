/*
 * Lets the user pay many supplier documents in one batch. BtProcessaClick loads them into
 * m_documentos and the grid, where a hidden column ties a row to its document however the grid is
 * sorted. The operation type in m_operacao, with the three integration boxes, decides which fields
 * open and which payment methods fit. Ticks and typed values run through PTotalizaSelecionados to
 * the total and on to the remaining value of the cheques tab. BtOkClick checks, confirms and hands
 * everything to TLiquidacaoLoteBO, then clears the window. While m_preenchendo is set, grid
 * changes made by the code are not taken as typing.
 */
#include "payables/liquidation/UFLiqLotePag.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/sessao/UFiliais.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "finance/docupag/UDocupag.h"
#include "finance/docupag/UDocupagDao.h"
#include "finance/rateio/UFrmRateio.h"
#include "finance/rateio/UListaRateio.h"
#include "finance/rateio/URateioCxaCentroCustoDao.h"
#include "params/UParametrosBO.h"
#include "params/UTratamentoOffline.h"
#include "parties/creditos/UCreditoFornecedor.h"
#include "parties/creditos/UCreditoFornecedorController.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UListasModulo.h"
#include "payables/liquidation/UFConfLiqLote.h"
#include "payables/liquidation/UFLiqLoteIntBancos.h"
#include "payables/liquidation/UFliqDocRecAbertos.h"
#include "payables/liquidation/UFReimpLiqLote.h"
#include "payables/liquidation/UFrmEstLiqLote.h"
#include "payables/liquidation/ULiquidacaoLote.h"
#include "payables/liquidation/UReciboLiqLote.h"
#include "core/bd/UConexao.h"
#include "finance/cheques/UChemiti.h"
#include "finance/cheques/UPredata.h"
#include <QPointer>
#include "payables/liquidation/UFrmSelecaoCreditoFornecedor.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// Points to the window built last; the destructor clears it, so it is null when that window is
// gone and callers must test it.
TFLiqLotePag* FLiqLotePag = nullptr;

namespace {
const QString kLpFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kLpVerifique = QStringLiteral("Verifique o tipo de operação ou as permissões do usuário.");
const QString kLpHistorico = QStringLiteral("Pagto Doctos / Fornecedores Diversos");
const QColor kLpCorSelecionado(0xA6, 0xCA, 0xF0);  // sky blue
const QColor kLpCorRecebido(0xE7, 0xFF, 0xE7);     // 15204327
const int kLpPapelValor = Qt::UserRole;             // the number or date a cell holds (also its sort key)
const int kLpPapelRecebido = Qt::UserRole + 1;      // DOCTORECEBIDO "S" (column 0)

// A missing column, an empty result and a null value all come back as an empty string, so a
// parameter that does not exist reads the same as one left blank, and comparisons with "S" or "1"
// simply fail.
QString lpCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

// Gives an invalid QDate in the same cases where lpCampo gives an empty string; the time part of
// the field is dropped.
QDate lpDataCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsDateTime().date() : QDate();
}

// Tells an untouched date field from a half-typed one: "__/__/____" and an empty text give true,
// "05/__/____" gives false. The date checks fill in a default for the first and try to complete
// the second.
bool lpSoMascara(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && c != QLatin1Char('.') && !c.isSpace()) return false;
  return true;
}

// The result is invalid until the field holds a full date such as 05/03/2024, so callers test
// isValid() or run the field's check first.
QDate lpData(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), kLpFormatoData); }

// Brazilian format with two decimals: 1234.5 becomes "1.234,50". PGravaCelula reads this same
// format back.
QString lpValorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Rule shared by the three integrations: "2" is always on, "3" follows the box, and any other
// value is off even if the box were ticked.
bool lpAtiva(const QString& valor, const QCheckBox* chave)
{
  return valor == QLatin1String("2") || (valor == QLatin1String("3") && chave->isChecked());
}

QLineEdit* lpEdit(QWidget* pai, const char* nome, int tamanho = 0, bool maiusculas = false)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (maiusculas) pgMaiusculas(e);
  return e;
}

TComboLookup* lpLista(QWidget* pai, const char* nome)
{
  auto* c = new TComboLookup(pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

TNumEdit* lpNumero(QWidget* pai, const char* nome, bool somenteLeitura)
{
  TNumEdit* e = pgValor(pai, nome);
  e->setShowSeparator(true);
  e->setReadOnly(somenteLeitura);
  return e;
}

// A grid cell sorted by the value it holds rather than by its text.
class lpItem : public QTableWidgetItem {
public:
  using QTableWidgetItem::QTableWidgetItem;
  // Without this, amounts and dates would sort as text: "1.000,00" would come before "9,00", and
  // 02/01/2025 before 03/01/2024. Cells that hold no value, such as supplier or type, fall back to
  // their text.
  bool operator<(const QTableWidgetItem& outro) const override
  {
    const QVariant a = data(kLpPapelValor), b = outro.data(kLpPapelValor);
    if (a.isValid() && b.isValid()) return QVariant::compare(a, b) == QPartialOrdering::Less;
    return text() < outro.text();
  }
};

// Interest and discount take digits and a decimal comma or point only; the
// note at most 60 characters.
class lpDelegado : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Cells are edited as text, so the stock editor is normally a QLineEdit; any other kind is
  // returned untouched. The pattern leaves out the minus sign but still lets through texts such as
  // "1,2,3", which PGravaCelula turns down when the cell is stored. The validator belongs to the
  // editor and goes away with it.
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e) return w;
    e->setObjectName(QStringLiteral("EditorGrade"));
    if (indice.column() == TFLiqLotePag::colObservacao) e->setMaxLength(60);
    else
      e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
    return e;
  }
  // The editor starts with the text the cell shows, for example "1.234,50", so a cell confirmed
  // unchanged goes back to PGravaCelula in a form it can read.
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override
  {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(indice.data(Qt::DisplayRole).toString());
  }
};
} // namespace

// ---------------------------------------------------------------------------
// Creation

TFLiqLotePag::TFLiqLotePag(QWidget* pai) : TFrmBasico(pai)
{
  // The order matters here: the modules must exist before the parameters and lists are read from
  // them, and PLimpaTela comes near the end because it puts the default operation from
  // carregaParametros into widgets made by montaTela and looks it up in the list filled by
  // carregaOperacoes.
  setObjectName(QStringLiteral("FLiqLotePag"));
  setWindowTitle(QStringLiteral("Liquidação em Lote"));
  m_dmPag = std::make_unique<TDmPag>();
  m_dm2 = std::make_unique<TDm2>();
  montaTela();
  carregaParametros();
  carregaOperacoes();
  BtRateio->setVisible(m_usaRateio);
  btnConfiguracoes->setVisible(FUsuarioConfigura(UsuarioAtual));
  chkFiliais->setVisible(FMostraTodasFiliais());
  pgEncheListaModulo(MostraCx, m_dmPag->pContas(), "CONTACX", "DESCRICAO");
  PLimpaTela();
  FLiqLotePag = this;
}

TFLiqLotePag::~TFLiqLotePag()
{
  // Only the window the global points to clears it; if another one was created in the meantime,
  // its pointer is kept.
  if (FLiqLotePag == this) FLiqLotePag = nullptr;
}

// Builds the widgets, hands the cheques tab its callbacks and then connects the signals. The
// signals come last, so nothing set during the building runs a handler against a widget that does
// not exist yet.
void TFLiqLotePag::montaTela()
{
  LiqLote = new QTabWidget(this);
  LiqLote->setObjectName(QStringLiteral("LiqLote"));
  TabDoc = new QWidget(LiqLote);
  TabDoc->setObjectName(QStringLiteral("TabDoc"));
  auto* p = TabDoc;
  CodOper = lpEdit(p, "CodOper", 3, true);
  MostraOperacao = lpLista(p, "MostraOperacao");
  ChkCaixa = new QCheckBox(QStringLiteral("Integração c/ Caixa"), p);
  ChkCaixa->setObjectName(QStringLiteral("ChkCaixa"));
  ChkBancos = new QCheckBox(QStringLiteral("Integração Bancária"), p);
  ChkBancos->setObjectName(QStringLiteral("ChkBancos"));
  ChkPreData = new QCheckBox(QStringLiteral("Integração Pré-Datados"), p);
  ChkPreData->setObjectName(QStringLiteral("ChkPreData"));
  CodFornec = lpEdit(p, "CodFornec", 6, true);
  MostraFornec = lpEdit(p, "MostraFornec");
  MostraFornec->setReadOnly(true);
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  DataIni = pgEditData(p, "DataIni");
  DataFim = pgEditData(p, "DataFim");
  Dt_Pagto = pgEditData(p, "Dt_Pagto");
  chkFiliais = new QCheckBox(QStringLiteral("Todas Filiais"), p);
  chkFiliais->setObjectName(QStringLiteral("chkFiliais"));
  CodForma = lpEdit(p, "CodForma", 2);
  MostraForma = lpLista(p, "MostraForma");
  ContaCxa = lpEdit(p, "ContaCxa");
  // With this mask an empty account does not read as an empty text: the points stay and text()
  // gives "..". That is why the account is compared through pgDigitos, and why FTeclaEnter strips
  // the points before asking whether the field is empty.
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  MostraCx = lpLista(p, "MostraCx");
  lblContaCxa = new QLabel(QStringLiteral("Conta Caixa"), p);
  VlrCaixa = lpNumero(p, "VlrCaixa", false);
  Historico = lpEdit(p, "Historico", 60);
  lblHistorico = new QLabel(QStringLiteral("Histórico"), p);
  // The integration boxes and the history come and go with the operation:
  // their places stay, so nothing below them moves.
  for (QWidget* w : std::initializer_list<QWidget*>{ChkCaixa, ChkBancos, ChkPreData, Historico, lblHistorico})
    PGuardaLugarOculto(w);
  VlrTotalSelec = lpNumero(p, "VlrTotalSelec", true);
  edtCredDisponivel = lpNumero(p, "edtCredDisponivel", true);
  edtCreditoUtilizado = lpNumero(p, "edtCreditoUtilizado", true);
  // These three are results, not entries, so neither Tab nor a click stops on them.
  for (TNumEdit* n : {VlrTotalSelec, edtCredDisponivel, edtCreditoUtilizado}) n->setFocusPolicy(Qt::NoFocus);

  dbgDocumentos = new QTableWidget(p);
  dbgDocumentos->setObjectName(QStringLiteral("dbgDocumentos"));
  dbgDocumentos->setColumnCount(colQuantidade);
  dbgDocumentos->setHorizontalHeaderLabels(
    {QStringLiteral("☐"), QStringLiteral("Fornecedor"), QStringLiteral("Tipo"), QStringLiteral("Documento"),
     QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Juros"), QStringLiteral("Desconto"),
     QStringLiteral("Empresa"), QStringLiteral("Observação"), QStringLiteral("IndexLista")});
  // Holds the position of the document in m_documentos. It has to stay filled, because after a
  // sort the row number no longer says which document a row shows.
  dbgDocumentos->setColumnHidden(colIndexLista, true);
  dbgDocumentos->verticalHeader()->setVisible(false);
  dbgDocumentos->setSelectionBehavior(QAbstractItemView::SelectItems);
  dbgDocumentos->setSelectionMode(QAbstractItemView::SingleSelection);
  // Double click is left out on purpose of the grid's edit triggers: it ticks the row through
  // cellDoubleClicked, and would otherwise also open an editor on the interest, discount and note
  // cells.
  dbgDocumentos->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  dbgDocumentos->setItemDelegate(new lpDelegado(dbgDocumentos));
  dbgDocumentos->horizontalHeader()->setSectionsClickable(true);

  auto* legenda = new QHBoxLayout;
  for (const auto& [texto, cor] : {std::pair{QStringLiteral("Não Selecionado"), QColor(Qt::white)},
                                   std::pair{QStringLiteral("Selecionado"), kLpCorSelecionado},
                                   std::pair{QStringLiteral("Recebido Anteriormente"), kLpCorRecebido}}) {
    auto* l = new QLabel(texto, p);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, cor);
    l->setPalette(pal);
    legenda->addWidget(l);
  }
  legenda->addStretch();

  auto* g = new QGridLayout;
  // The grid line counter: l++ in the last widget of a line moves on to the next one, so a widget
  // added to a line must come before that call.
  int l = 0;
  auto rot = [p](const QString& t) { return new QLabel(t, p); };
  g->addWidget(rot(QStringLiteral("Tipo de Operação")), l, 0);
  g->addWidget(CodOper, l, 1);
  g->addWidget(MostraOperacao, l++, 2, 1, 4);
  g->addWidget(ChkCaixa, l, 1, 1, 2);
  g->addWidget(ChkBancos, l, 3);
  g->addWidget(ChkPreData, l++, 4, 1, 2);
  g->addWidget(rot(QStringLiteral("Fornecedor")), l, 0);
  g->addWidget(CodFornec, l, 1);
  g->addWidget(MostraFornec, l++, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Vencimento de")), l, 0);
  g->addWidget(DataIni, l, 1);
  g->addWidget(rot(QStringLiteral("até")), l, 2);
  g->addWidget(DataFim, l, 3);
  g->addWidget(rot(QStringLiteral("Pagamento")), l, 4);
  g->addWidget(Dt_Pagto, l++, 5);
  g->addWidget(rot(QStringLiteral("Forma Pgto.")), l, 0);
  g->addWidget(CodForma, l, 1);
  g->addWidget(MostraForma, l, 2, 1, 3);
  g->addWidget(chkFiliais, l++, 5);
  g->addWidget(lblContaCxa, l, 0);
  g->addWidget(ContaCxa, l, 1);
  g->addWidget(MostraCx, l, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Valor Caixa")), l, 4);
  g->addWidget(VlrCaixa, l++, 5);
  g->addWidget(lblHistorico, l, 0);
  g->addWidget(Historico, l++, 1, 1, 5);
  auto* totais = new QHBoxLayout;
  totais->addWidget(rot(QStringLiteral("Total Selecionado")));
  totais->addWidget(VlrTotalSelec);
  totais->addWidget(rot(QStringLiteral("Crédito Disponível")));
  totais->addWidget(edtCredDisponivel);
  totais->addWidget(rot(QStringLiteral("Crédito Utilizado")));
  totais->addWidget(edtCreditoUtilizado);
  auto* vd = new QVBoxLayout(p);
  vd->addLayout(g);
  vd->addWidget(dbgDocumentos, 1);
  vd->addLayout(legenda);
  vd->addLayout(totais);

  // The tab reaches the window only through these callbacks. They read the widgets when called,
  // not now, so the tab works with the current total, cash and credit and keeps no copy that could
  // go stale.
  TContextoLiqLoteBancos ctx;
  ctx.conexao = [this] { return conexao(); };
  ctx.filial = [this] { return filial(); };
  ctx.totalSelecionado = [this] { return VlrTotalSelec->Value(); };
  ctx.valorCaixa = [this] { return VlrCaixa->Value(); };
  ctx.creditoUtilizado = [this] { return edtCreditoUtilizado->Value(); };
  ctx.bancoAtivo = [this] { return bancoAtivo(); };
  ctx.preDataAtivo = [this] { return preDataAtivo(); };
  ctx.chkBancosMarcado = [this] { return ChkBancos->isChecked(); };
  ctx.chkPreDataMarcado = [this] { return ChkPreData->isChecked(); };
  ctx.validaForma = [this] { return CodFormaExit2(); };
  ctx.validaDtPagto = [this] { return Dt_PagtoExit2(); };
  ctx.tipoLanPag = [this] { return m_tipoLanPag; };
  ctx.codFornec = [this] { return CodFornec->text().trimmed(); };
  // With no full date typed yet, the cheques take the movement date.
  ctx.dataPagto = [this] {
    const QDate d = lpData(Dt_Pagto);
    return d.isValid() ? d : dataMovimento();
  };
  // BtOk is created further down, so this callback must not be run while the tab is still being
  // built.
  ctx.focaOk = [this] { TMessageUtil::PFoco(BtOk); };
  m_abaBancos = new TFLiqLoteIntBancos(ctx, LiqLote);
  LiqLote->addTab(TabDoc, QStringLiteral("Documentos"));
  LiqLote->addTab(m_abaBancos, QStringLiteral("Integração Bancária/Pré-Datados"));

  BtProcessa = pgBotao(this, QStringLiteral("Locali&zar"), "BtProcessa");
  BtProcessa->setToolTip(QStringLiteral("Localiza documentos"));
  BtOk = pgBotao(this, QStringLiteral("&Liquidar"), "BtOk");
  BtOk->setToolTip(QStringLiteral("Liquida documentos selecionados"));
  BtCancel = pgBotao(this, QStringLiteral("&Cancelar"), "BtCancel");
  BtCancel->setToolTip(QStringLiteral("Cancela operação"));
  BtRateio = pgBotao(this, QStringLiteral("Rateiar"), "BtRateio");
  btnUtilizaCreditos = pgBotao(this, QStringLiteral("Créditos"), "btnUtilizaCreditos");
  btnUtilizaCreditos->setToolTip(QStringLiteral("Aproveitamento de créditos"));
  btnConfiguracoes = pgBotao(this, QStringLiteral("Configurar"), "btnConfiguracoes");
  btnConfiguracoes->setToolTip(QStringLiteral("<Home> Configurar"));
  BtReimprime = pgBotao(this, QStringLiteral("&Reimprimir"), "BtReimprime");
  BtReimprime->setToolTip(QStringLiteral("Reimprime Liquidação"));
  BtEstornar = pgBotao(this, QStringLiteral("&Estornar"), "BtEstornar");
  BtEstornar->setToolTip(QStringLiteral("Ative a opção de estorno de documentos."));
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BtSair->setToolTip(QStringLiteral("Saída"));
  btnVideoTrei = new QToolButton(this);
  btnVideoTrei->setObjectName(QStringLiteral("btnVideoTrei"));
  btnVideoTrei->setText(QStringLiteral("?"));
  btnVideoTrei->setToolTip(QStringLiteral("Conheça o funcionamento desta rotina"));
  btnVideoTrei->setFocusPolicy(Qt::NoFocus);
  btnAjuda = new QToolButton(this);
  btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
  btnAjuda->setText(QStringLiteral("i"));
  btnAjuda->setFocusPolicy(Qt::NoFocus);
  auto* botoes = new QVBoxLayout;
  for (QPushButton* b : {BtProcessa, BtOk, BtCancel, BtRateio, btnUtilizaCreditos, btnConfiguracoes, BtReimprime,
                         BtEstornar, BtSair})
    botoes->addWidget(b);
  botoes->addStretch();
  auto* ajudas = new QHBoxLayout;
  ajudas->addWidget(btnVideoTrei);
  ajudas->addWidget(btnAjuda);
  botoes->addLayout(ajudas);
  StatusBar = new QLabel(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  auto* h = new QHBoxLayout;
  h->addWidget(LiqLote, 1);
  h->addLayout(botoes);
  auto* vj = new QVBoxLayout(this);
  vj->addLayout(h, 1);
  vj->addWidget(StatusBar);
  resize(900, 560);

  // Sets the Tab order explicitly. From the grid, Tab goes straight to BtOk and skips the other
  // buttons.
  QWidget* ordem[] = {CodOper, MostraOperacao, ChkCaixa, ChkBancos, ChkPreData, CodFornec, DataIni, DataFim,
                      Dt_Pagto, chkFiliais, CodForma, MostraForma, ContaCxa, MostraCx, VlrCaixa, Historico,
                      dbgDocumentos, BtOk};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  connect(BtProcessa, &QPushButton::clicked, this, &TFLiqLotePag::BtProcessaClick);
  connect(BtOk, &QPushButton::clicked, this, &TFLiqLotePag::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFLiqLotePag::BtCancelClick);
  connect(BtRateio, &QPushButton::clicked, this, &TFLiqLotePag::BtRateioClick);
  connect(btnUtilizaCreditos, &QPushButton::clicked, this, &TFLiqLotePag::btnUtilizaCreditosClick);
  connect(btnConfiguracoes, &QPushButton::clicked, this, &TFLiqLotePag::btnConfiguracoesClick);
  connect(BtReimprime, &QPushButton::clicked, this, &TFLiqLotePag::BtReimprimeClick);
  connect(BtEstornar, &QPushButton::clicked, this, &TFLiqLotePag::BtEstornarClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(btnVideoTrei, &QToolButton::clicked, this, &TFLiqLotePag::btnVideoTreiClick);
  connect(btnAjuda, &QToolButton::clicked, this, &TFLiqLotePag::btnAjudaClick);
  connect(CodOper, &QLineEdit::textChanged, this, [this] { CodOperChange(); });
  // The argument tells ChkCaixaClick whether the cash box itself was clicked, since only that box
  // governs the history field. The clicked signal fires for the user alone, so setChecked in
  // PAjustaChaves does not come back here.
  connect(ChkCaixa, &QCheckBox::clicked, this, [this] { ChkCaixaClick(true); });
  connect(ChkPreData, &QCheckBox::clicked, this, [this] { ChkCaixaClick(false); });
  connect(ChkBancos, &QCheckBox::clicked, this, [this] { ChkCaixaClick(false); });
  // A change in one of these amounts, typed or set by code, refreshes the remaining value on the
  // cheques tab.
  for (TNumEdit* n : {VlrTotalSelec, VlrCaixa, edtCreditoUtilizado, edtCredDisponivel})
    connect(n, &QLineEdit::textChanged, this, [this] { PAtualizaRestante(); });
  connect(dbgDocumentos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PAlternaLinha(linha); });
  // The first column's title works as a box that ticks or clears all rows; the other titles sort.
  // A first click on a column sorts upwards, a second click on the same one turns it round, and
  // moving to another column starts upwards again.
  connect(dbgDocumentos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    if (coluna == colSelecionado) {
      PMarcaTodos(!m_tituloMarcado);
      return;
    }
    m_ordemDescendente = coluna == m_colunaOrdem ? !m_ordemDescendente : false;
    m_colunaOrdem = coluna;
    // Sorts once, on request. Automatic sorting stays off, so a row does not jump away while its
    // interest or discount is being typed.
    dbgDocumentos->sortItems(coluna, m_ordemDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
  connect(dbgDocumentos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { PGravaCelula(item); });
  connect(m_abaBancos, &TFLiqLoteIntBancos::statusMensagem, this, [this](const QString& t) { StatusBar->setText(t); });
  // Messages in the status bar come from the cheques tab, so they are wiped when the user returns
  // to the documents.
  connect(LiqLote, &QTabWidget::currentChanged, this, [this] {
    if (LiqLote->currentWidget() == TabDoc) StatusBar->clear();
  });
  pgLigaCodigoLista(this, CodOper, MostraOperacao, [this] { CodOperExit2(); }, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, CodForma, MostraForma, nullptr, [this] { focusNextChild(); });
  pgLigaContaCaixa(this, ContaCxa, MostraCx, [this] { focusNextChild(); });
  // The signal covers the whole application, so the handler first checks that one of its own
  // fields is involved and, for the supplier, that the focus stayed in this window. The payment
  // methods are filtered again when CodForma gets the focus, because the boxes may have changed
  // since.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
    if (agora == CodForma) PFiltraForma();
    // The supplier left with any key other than Enter (Enter runs its check
    // first and then does the same): a driver's open receivables are shown.
    if (antes == CodFornec && agora && agora->window() == window() && !FEnterEmCurso() &&
        !CodFornec->text().trimmed().isEmpty())
      TFliqDocRecAbertos::PMostraSeHouver(CodFornec->text().trimmed());
  });
}

// Runs in the constructor and again after the settings or before a reversal, so the stored
// parameters can change during the life of the window. The inner block keeps its q apart from the
// second q below.
void TFLiqLotePag::carregaParametros()
{
  {
  // The payables parameters as this window's module holds them (read again
  // by the window where the settings may have changed since).
  const TConsulta& q = m_dmPag->ParaPag();
  m_opPadrao = lpCampo(q, "OPLIQDOCPAGAR");
  m_exigeAp = lpCampo(q, "EXIGEAP").toUpper();
  m_manterObs = lpCampo(q, "MANTEROBSERVACAODOCTO").toUpper();
  m_usarDtMov = lpCampo(q, "USARDTMOV").toUpper();
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select * From PARANF"));
  q.Open();
  m_usaRateio = lpCampo(q, "USARATEIOCXACENTROCUSTO").toUpper() == QLatin1String("S");
}

// Refilling the list could lose the chosen operation, so its key is kept and put back. If the user
// may no longer use that operation, the key is no longer in the list, and FValidaLiquidacao relies
// on this to refuse it.
void TFLiqLotePag::carregaOperacoes()
{
  const QVariant atual = MostraOperacao->KeyValue();
  pgOperacoesModulo(m_dmPag->CdOperC(), conexao(), QStringLiteral("6"));
  pgEncheListaModulo(MostraOperacao, m_dmPag->CdOperC(), "CODOPER", "DESCRICAO");
  MostraOperacao->setKeyValue(atual);
}

void TFLiqLotePag::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // A spontaneous show comes from the window system, for instance when a minimised window is
  // restored; reloading then would serve no purpose, so it stops here.
  if (evento->spontaneous()) return;
  // Operation types as the user may use them now.
  carregaOperacoes();
  // The default operation goes in only when the field is empty; one the user already chose stays.
  if (CodOper->text().trimmed().isEmpty()) CodOper->setText(m_opPadrao);
  PRecarregaOperacao();
  // Positioning is tried again at later shows until it reports success, and is then left alone, so
  // a window the user has moved keeps its place.
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  // Opened: the operation type is the first field the user fills.
  if (!m_mostrada) TMessageUtil::PFoco(CodOper);
  m_mostrada = true;
}

// The logged branch comes first; EmpresaAtual stands in when there is none or its code is blank.
QString TFLiqLotePag::filial() const
{
  TSessao* s = TSessao::get();
  const QString f = s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : QString();
  return f.isEmpty() ? EmpresaAtual.trimmed() : f;
}

// The session's movement date comes first, and the global text in dd/MM/yyyy is used when the
// session has none. This date is the upper limit for the payment date.
QDate TFLiqLotePag::dataMovimento() const
{
  const QDate d = TSessao::get()->getDataMovimento();
  return d.isValid() ? d : QDate::fromString(DataMovAtual.trimmed(), kLpFormatoData);
}

// An exact, case-sensitive match with two names. It hides the button at creation and is asked
// again on the click.
bool TFLiqLotePag::FUsuarioConfigura(const QString& usuario)
{
  return usuario == QLatin1String("MESTRE") || usuario == QLatin1String("ADMIN");
}

// With fewer than two branches there is nothing to widen, so the box is not offered. With an
// active server connection the answer depends on the database in use being the server's and on
// payables being integrated; otherwise having two or more branches is enough.
bool TFLiqLotePag::FMostraTodasFiliais()
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select Count(*) As QTDE From FILIAIS"));
  q.Open();
  if (q.Fields(0).AsInteger() < 2) return false;
  TTratamentoOffline offline(conexao());
  if (offline.FConexaoServidorAtiva()) return offline.FBancoServidor() && offline.FIntegraPagar();
  return true;
}

// ---------------------------------------------------------------------------
// Operation type and integrations

void TFLiqLotePag::PRecarregaOperacao()
{
  // Reset first, so that an empty or unknown code leaves achou false. bancoAtivo, caixaAtivo and
  // preDataAtivo then all answer no, instead of carrying on with the previous operation.
  m_operacao = TOperacao();
  const QString codigo = CodOper->text().trimmed();
  if (codigo.isEmpty()) return;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select TPOPERACAO, INTBAN, INTCXA, INTPREDATA From CdOperC Where CODOPER = :PCODOPER"));
  q.ParamByName(QStringLiteral("PCODOPER")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return;
  m_operacao.achou = true;
  m_operacao.tpOperacao = lpCampo(q, "TPOPERACAO");
  m_operacao.intBan = lpCampo(q, "INTBAN");
  m_operacao.intCxa = lpCampo(q, "INTCXA");
  m_operacao.intPreData = lpCampo(q, "INTPREDATA");
}

// These three answer whether an integration applies right now. They combine the stored operation
// with the box, so m_operacao must match the code in CodOper when they are asked.
bool TFLiqLotePag::bancoAtivo() const { return m_operacao.achou && lpAtiva(m_operacao.intBan, ChkBancos); }
bool TFLiqLotePag::caixaAtivo() const { return m_operacao.achou && lpAtiva(m_operacao.intCxa, ChkCaixa); }
bool TFLiqLotePag::preDataAtivo() const { return m_operacao.achou && lpAtiva(m_operacao.intPreData, ChkPreData); }

// Runs at each change of the text, so also on half-typed codes. The key is set and then read back:
// if it reads as null, the code is not in the list, and the boxes are cleared and hidden until the
// code is complete.
void TFLiqLotePag::CodOperChange()
{
  const QString codigo = CodOper->text().trimmed();
  MostraOperacao->setKeyValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
  if (codigo.isEmpty() || MostraOperacao->KeyValue().isNull()) {
    m_operacao = TOperacao();
    for (QCheckBox* c : {ChkCaixa, ChkBancos, ChkPreData}) {
      c->setChecked(false);
      c->setVisible(false);
    }
    PCamposIntegra();
    return;
  }
  PRecarregaOperacao();
  // Cash amount and payment method belonged to the former operation: the methods on offer depend
  // on its integrations, so both are entered again.
  VlrCaixa->setValue(0);
  PAjustaChaves();
  CodForma->clear();
  MostraForma->setKeyValue(QVariant());
  PCamposIntegra();
}

// Sets the boxes from the operation. "2" shows a ticked box the user cannot change, "3" shows an
// empty one he can tick, and any other value hides it. With no operation found, the first branch
// hides, clears and disables all three. PRecarregaOperacao must have run before.
void TFLiqLotePag::PAjustaChaves()
{
  const QList<QPair<QCheckBox*, QString>> chaves = {
    {ChkBancos, m_operacao.intBan}, {ChkCaixa, m_operacao.intCxa}, {ChkPreData, m_operacao.intPreData}};
  for (const auto& c : chaves) {
    QCheckBox* chk = c.first;
    if (!m_operacao.achou || c.second == QLatin1String("2")) {
      chk->setVisible(m_operacao.achou);
      // achou serves both cases of this branch: true shows and ticks the box for "2", false hides
      // and clears it when there is no operation.
      chk->setChecked(m_operacao.achou);
      chk->setEnabled(false);
    } else if (c.second == QLatin1String("3")) {
      chk->setVisible(true);
      chk->setChecked(false);
      chk->setEnabled(true);
    } else {
      chk->setVisible(false);
      chk->setChecked(false);
      chk->setEnabled(false);
    }
  }
  const bool caixa = ChkCaixa->isChecked();
  Historico->setVisible(caixa);
  lblHistorico->setVisible(caixa);
  Historico->setText(caixa ? kLpHistorico : QString());
  // The cheque history serves bank entries and pre-dated cheques alike, so either box is enough to
  // enable it.
  m_abaBancos->PHistoricoPadrao(ChkBancos->isChecked() || ChkPreData->isChecked());
}

// A change in any box changes how the batch is to be paid, so the cash amount starts again from
// zero. The fields are then opened or closed for the new choice, and the cheques tab adjusts its
// history and columns.
void TFLiqLotePag::ChkCaixaClick(bool caixa)
{
  VlrCaixa->setValue(0);
  PCamposIntegra();
  m_abaBancos->PHistoricoPadrao(ChkBancos->isChecked() || ChkPreData->isChecked());
  if (caixa) {
    Historico->setVisible(ChkCaixa->isChecked());
    lblHistorico->setVisible(ChkCaixa->isChecked());
    Historico->setText(ChkCaixa->isChecked() ? kLpHistorico : QString());
  }
  m_abaBancos->PAjustaColunas();
}

// Opens and closes the fields that depend on the integrations, so it has to run after each change
// of the operation or of a box.
void TFLiqLotePag::PCamposIntegra()
{
  const bool banco = bancoAtivo(), pre = preDataAtivo(), caixa = caixaAtivo();
  m_abaBancos->PHabilitaEntrada(m_operacao.achou && (banco || pre), pre);
  // The parameter allows a cash account to be given even when the operation has no cash
  // integration. It is read again here, so a changed setting takes effect without reopening the
  // window.
  bool permite = false;
  {
    TConsulta& q = m_dmPag->ParaPag();
    q.Open();
    permite = lpCampo(q, "PERMITECNTCAIXALIQUIDACAO") == QLatin1String("1");
  }
  const bool conta = caixa || permite;
  for (QWidget* w : {static_cast<QWidget*>(ContaCxa), static_cast<QWidget*>(MostraCx),
                     static_cast<QWidget*>(lblContaCxa)})
    w->setEnabled(conta);
  if (!conta) ContaCxa->clear();
  // The amount needs the cash box ticked as well as the account field open: an account allowed by
  // the parameter alone does not open it.
  VlrCaixa->setEnabled(ChkCaixa->isChecked() && conta);
  // A disabled amount is set to zero, because the remaining value and the check of total against
  // paid add VlrCaixa without asking whether it is enabled.
  if (!VlrCaixa->isEnabled()) VlrCaixa->setValue(0);
}

// With just one of bank and cash active, the list holds the methods of that origin, "B" or "C".
// With both or neither, banco equals caixa and all methods are listed. The chosen key is kept
// across the refill.
void TFLiqLotePag::PFiltraForma()
{
  const bool banco = ChkBancos->isChecked() || m_operacao.intBan == QLatin1String("2");
  const bool caixa = ChkCaixa->isChecked() || m_operacao.intCxa == QLatin1String("2");
  QString origem; // the methods of that origin only; empty: all
  if (banco != caixa) origem = banco ? QStringLiteral("B") : QStringLiteral("C");
  const QVariant atual = MostraForma->KeyValue();
  pgEncheFormasModulo(MostraForma, m_dmPag->ForPgto(), origem);
  MostraForma->setKeyValue(atual);
}

// True when the focus has reached Sair or Cancelar. Field checks ask this, so a wrong value does
// not hold back a user who is giving up.
bool TFLiqLotePag::FSaindoPorSairOuCancelar() const
{
  QWidget* f = QApplication::focusWidget();
  return f == BtSair || f == BtCancel;
}

// ---------------------------------------------------------------------------
// Field checks

bool TFLiqLotePag::CodOperExit2()
{
  // A disabled field cannot be corrected by the user, so its code passes unchecked.
  if (!CodOper->isEnabled()) return true;
  // A refusal warns, puts the default operation back and returns to the field, all on the
  // documents tab; it always yields false.
  auto recusa = [this](const QString& m) {
    TMessageUtil::FAlerta(m + QLatin1Char('\r') + kLpVerifique);
    CodOper->setText(m_opPadrao);
    LiqLote->setCurrentWidget(TabDoc);
    TMessageUtil::PFoco(CodOper);
    return false;
  };
  if (CodOper->text().trimmed().isEmpty()) return recusa(QStringLiteral("Tipo de operação não pode ficar em branco."));
  const QString codigo = FZeroEsquerda(CodOper->text().trimmed(), 3);
  // The comparison matters: setText with a different text runs CodOperChange, which clears the
  // payment method and the cash amount. A code already in full form, such as "006", is left alone,
  // so checking again before the search and the liquidation costs the user nothing; "6" is padded
  // once.
  if (CodOper->text() != codigo) CodOper->setText(codigo);
  // Only the active liquidation types the user may use are loaded: any other
  // code is unknown here, whatever its type.
  if (MostraOperacao->KeyValue().isNull()) return recusa(QStringLiteral("Tipo de operação não cadastrada."));
  PRecarregaOperacao();
  if (!m_operacao.achou) return recusa(QStringLiteral("Tipo de operação não pode ficar em branco."));
  if (m_operacao.tpOperacao != QLatin1String("6")) return recusa(QStringLiteral("Tipo de operação inválido."));
  PCamposIntegra();
  PFiltraForma();
  const bool integraBancos = m_operacao.intBan == QLatin1String("2") || m_operacao.intBan == QLatin1String("3") ||
                             m_operacao.intPreData == QLatin1String("2") ||
                             m_operacao.intPreData == QLatin1String("3");
  // Cheques already listed need an operation that can take them. With "2" or "3" in bank or
  // pre-dated integration, or with no cheques listed, the operation is accepted and remembered as
  // the one to go back to.
  if (integraBancos || m_abaBancos->FQuantidade() == 0) {
    m_operacaoAnterior = codigo;
    return true;
  }
  TMessageUtil::FAlerta(QStringLiteral("O Tipo de Operação selecionado não possui Integração Bancária e nem com "
                                       "Pré-Datados mas existem cheques informados para esta liquidação.\rExclua os "
                                       "cheques informados na aba \"Integração Bancária/Pré-datados\" antes de mudar "
                                       "o Tipo de Operação"));
  // Puts back the last accepted operation and checks it in turn, so m_operacao, the fields and the
  // method list match it again; the cheques tab is then shown, where the entries can be removed.
  CodOper->setText(m_operacaoAnterior);
  CodOperExit2();
  LiqLote->setCurrentWidget(m_abaBancos);
  return true;
}

// naSaida tells the user leaving the field with Enter from a check before the search or the
// liquidation. In the second case an empty code is accepted and means all suppliers; in the first
// it opens the supplier search.
bool TFLiqLotePag::CodFornecExit2(bool naSaida)
{
  if (CodFornec->text().trimmed().isEmpty()) {
    MostraFornec->clear();
    if (!naSaida) return true;
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodFornec);
      return true;
    }
  }
  const QString codigo = FZeroEsquerda(CodFornec->text().trimmed(), 6);
  CodFornec->setText(codigo);
  // The supplier query of the window's module.
  TConsulta& q = m_dmPag->QFornece();
  pgNomeFornecedorModulo(q, codigo);
  if (q.IsEmpty()) {
    MostraFornec->clear();
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não cadastrado."), true);
  }
  MostraFornec->setText(lpCampo(q, "NOME").toUpper());
  // The supplier's own cash account is suggested only when the user leaves the field. In the later
  // checks it would overwrite an account chosen by hand.
  if (naSaida && ContaCxa->isEnabled() && !lpCampo(q, "CONTACX").isEmpty()) ContaCxa->setText(lpCampo(q, "CONTACX"));
  return true;
}

// An empty start becomes 01/01/1901, which leaves the period open at the beginning while the query
// still gets a real date.
bool TFLiqLotePag::DataIniExit2()
{
  const QString texto = DataIni->text();
  if (lpSoMascara(texto)) {
    DataIni->setText(QStringLiteral("01/01/1901"));
    return true;
  }
  DataIni->setText(pgCompletaData(texto));
  if (!lpData(DataIni).isValid()) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(DataIni, QStringLiteral("Data inválida."), true);
  }
  return true;
}

// An empty end becomes 01/01/2999. The check compares with DataIni, so DataIniExit2 should run
// first, as the search and the liquidation do; equal dates pass and give a period of one day.
bool TFLiqLotePag::DataFimExit2()
{
  const QString texto = DataFim->text();
  if (lpSoMascara(texto)) DataFim->setText(QStringLiteral("01/01/2999"));
  else DataFim->setText(pgCompletaData(texto));
  if (!lpData(DataFim).isValid()) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(DataFim, QStringLiteral("Data inválida."), true);
  }
  if (lpData(DataIni).isValid() && lpData(DataIni) > lpData(DataFim)) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(DataFim, QStringLiteral("Data final deverá ser maior que a data inicial."), true);
  }
  return true;
}

// Checks in turn the user's right to change the date, its form, its upper limit and the cash
// period. It may rewrite the field, so callers read the date after it has passed, not before.
bool TFLiqLotePag::Dt_PagtoExit2()
{
  const QDate movimento = dataMovimento();
  // The right is checked only once documents are loaded and a date other than the movement date
  // stands in the field. Only "N" refuses; a blank setting allows the change. On refusal the
  // movement date goes back into the field.
  if (m_carregados && !lpSoMascara(Dt_Pagto->text()) && lpData(Dt_Pagto) != movimento) {
    QString pode;
    try {
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("Select PODEMEXERDATA From CADUSUA Where USUARIO = :PUSUARIO"));
      q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(UsuarioAtual);
      q.Open();
      pode = lpCampo(q, "PODEMEXERDATA").toUpper();
    } catch (const EErro& e) {
      TMessageUtil::FErro(QStringLiteral("Consultar se o usuário pode alterar a data") + e.mensagem());
      return false;
    }
    if (pode == QLatin1String("N")) {
      TMessageUtil::FAlerta(QStringLiteral("Seu usuário não possui permissão para alterar a data de pagamento."));
      Dt_Pagto->setText(movimento.toString(kLpFormatoData));
      LiqLote->setCurrentWidget(TabDoc);
      TMessageUtil::PFoco(Dt_Pagto);
      return false;
    }
  }
  // This comes after the permission check, so a user without the right is stopped even when
  // heading for Sair or Cancelar; the remaining checks are skipped for him.
  if (FSaindoPorSairOuCancelar()) return true;
  const QString texto = Dt_Pagto->text();
  if (lpSoMascara(texto)) Dt_Pagto->setText(movimento.toString(kLpFormatoData));
  else Dt_Pagto->setText(pgCompletaData(texto));
  const QDate d = lpData(Dt_Pagto);
  // A refusal shows the field on its tab; a date that passes leaves the tab
  // the user is on (the cheques tab checks it on every inclusion).
  if (!d.isValid()) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(Dt_Pagto, QStringLiteral("Data inválida."), true);
  }
  if (d > movimento) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(Dt_Pagto, QStringLiteral("Data de pagamento não pode ser maior a data do movimento."), true);
  }
  // A cash entry must fall in the open cash period of the branch. Both ends count as inside: with
  // 01/03 to 31/03, both 01/03 and 31/03 pass. A branch without a period is refused.
  if (caixaAtivo()) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select DATAINI, DATAFIM From PERICXA Where CODEMPRESA = :PCODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial());
    q.Open();
    if (q.IsEmpty() || d < lpDataCampo(q, "DATAINI") || d > lpDataCampo(q, "DATAFIM")) {
      LiqLote->setCurrentWidget(TabDoc);
      PMsgPeriodoCaixa();
      Dt_Pagto->clear();
      TMessageUtil::PFoco(Dt_Pagto);
      return false;
    }
  }
  return true;
}

// Checks the payment method and, along the way, sets m_tipoLanPag, which the cheques tab reads
// through its callback. An empty code passes here with the default "001"; FFormaPagtoInformada is
// what requires one before liquidating.
bool TFLiqLotePag::CodFormaExit2()
{
  if (FSaindoPorSairOuCancelar()) return true;
  m_tipoLanPag = QStringLiteral("001");
  const QString codigo = CodForma->text().trimmed();
  if (codigo.isEmpty()) return true;
  CodForma->setText(FZeroEsquerda(codigo, 2));
  const bool banco = ChkBancos->isChecked() || m_operacao.intBan == QLatin1String("2");
  const bool caixa = ChkCaixa->isChecked() || m_operacao.intCxa == QLatin1String("2");
  // The payment method of the window's module, of the origin the integrations ask.
  TConsulta& q = m_dmPag->ForPgto();
  // Follows the same rule as PFiltraForma: with only one of bank and cash active, the method must
  // also have that origin, so a code typed by hand cannot get round the filtered list.
  const bool achou = banco != caixa ? pgExisteNoModulo(q, {{"CODFORMA", CodForma->text()},
                                                           {"ORIGDEST", banco ? QStringLiteral("B") : QStringLiteral("C")}})
                                    : pgExisteNoModulo(q, "CODFORMA", CodForma->text());
  if (!achou) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(CodForma, QStringLiteral("Forma de pagamento inválida."), true);
  }
  // Read from the record the lookup has just found, so nothing may move the query between the two.
  m_tipoLanPag = lpCampo(q, "TIPOLANPAG");
  return true;
}

bool TFLiqLotePag::ContaCxaExit2()
{
  if (FSaindoPorSairOuCancelar()) return true;
  // Looks up the bare digits, since the text carries the points of the mask: "01.02.003" is sought
  // as "0102003" with its separators gone, exactly as typed between them.
  const QString conta = pgDigitos(ContaCxa->text());
  // An empty or closed account passes; FValidaLiquidacao asks for one where the field is open.
  if (conta.isEmpty() || !ContaCxa->isEnabled()) return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CONTACX From PCONTAS Where CONTACX = :PCONTACX"));
  q.ParamByName(QStringLiteral("PCONTACX")).setAsString(conta);
  q.Open();
  if (q.IsEmpty()) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(ContaCxa, QStringLiteral("Conta caixa não cadastrada."), true);
  }
  return true;
}

// A zero cash amount is refused only while something remains to be paid. If cheques and credit
// already cover the total, cash may stay at zero.
bool TFLiqLotePag::FVlrCaixaExit2()
{
  if (VlrCaixa->isEnabled() && VlrCaixa->Value() <= 0 && m_abaBancos->FValorRestante() > 0) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(VlrCaixa, QStringLiteral("Valor do caixa inválido."), false);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Search and grid

void TFLiqLotePag::BtProcessaClick()
{
  // A new search rebuilds the grid and loses the ticks, interest, discounts and notes, so it asks
  // first when any row is ticked.
  if (!FLinhasSelecionadas().isEmpty() &&
      !TMessageUtil::FConfirmacao(QStringLiteral("Ao continuar com a pesquisa, as seleções já efetuadas serão "
                                                 "descartadas.\rDeseja continuar?")))
    return;
  // The order counts: the operation comes first because the date and method checks depend on its
  // integrations, and the start date comes before the end date that is compared with it. The first
  // refusal stops the chain, so the user sees one message at a time.
  if (!CodOperExit2() || !CodFornecExit2(false) || !DataIniExit2() || !DataFimExit2() || !Dt_PagtoExit2() ||
      !CodFormaExit2() || !ContaCxaExit2())
    return;
  TCursorEspera espera;
  // The window stays disabled while the query runs, and is enabled again on the error path as well
  // as on the normal one, before a message is shown.
  setEnabled(false);
  // The Is Not Null in the subquery is needed: in SQL a single null in a Not In list makes the
  // condition true for no row, and the search would come back empty.
  QString filtro = QStringLiteral(
    " Where DT_VENCIMENTO Between :PDATAINI And :PDATAFIM And TIPODOCTO Not In ('OC', 'OM') And SITUACAO In ('1', '3', '5') "
    "And TIPODOCTO Not In (Select PREVISAOFORNECEDOR.TIPODOCTO From PREVISAOFORNECEDOR Where "
    "PREVISAOFORNECEDOR.TIPODOCTO Is Not Null)");
  TValoresParametros valores = {{QStringLiteral("PDATAINI"), lpData(DataIni)},
                                {QStringLiteral("PDATAFIM"), lpData(DataFim)}};
  if (!chkFiliais->isVisible() || !chkFiliais->isChecked()) {
    filtro += QStringLiteral(" And CODEMPRESA = :PCODEMPRESA");
    valores << qMakePair(QStringLiteral("PCODEMPRESA"), QVariant(filial()));
  }
  const QString fornec = CodFornec->text().trimmed();
  if (!fornec.isEmpty()) {
    filtro += QStringLiteral(" And CODFORNEC = :PCODFORNEC");
    valores << qMakePair(QStringLiteral("PCODFORNEC"), QVariant(fornec));
  }
  // Read again for each search, so changed settings take effect. "S" or "T" in EXIGEAP restricts
  // the search to documents with a NUMEROAP that is not blank.
  TConsulta& par = m_dmPag->ParaPag();
  par.Open();
  m_exigeAp = lpCampo(par, "EXIGEAP").toUpper();
  m_manterObs = lpCampo(par, "MANTEROBSERVACAODOCTO").toUpper();
  if (m_exigeAp == QLatin1String("S") || m_exigeAp == QLatin1String("T"))
    filtro += QStringLiteral(" And NUMEROAP Is Not Null And Trim(NUMEROAP) <> ''");
  std::unique_ptr<TColDocupag> lista;
  try {
    lista = TDocupagDao(conexao()).Listar(filtro, valores);
  } catch (const EErro& e) {
    setEnabled(true);
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  setEnabled(true);
  if (!lista || lista->Count() == 0) {
    TMessageUtil::FInformacao(QStringLiteral("Não foram encontrados Documentos a Pagar com os filtros informados!"));
    LiqLote->setCurrentWidget(TabDoc);
    TMessageUtil::PFoco(CodFornec->isEnabled() ? static_cast<QWidget*>(CodFornec) : DataIni);
    return;
  }
  // The list is replaced only now. A failed or empty search has already returned, so until here
  // the grid and m_documentos still belong together and the earlier selection stays usable.
  m_documentos = std::move(lista);
  // A new search drops the credits chosen for the previous one.
  m_creditos.reset();
  edtCreditoUtilizado->setValue(0);
  // Must follow the new m_documentos, as it builds the rows from it. All rows start unticked, so
  // the total and the credit are set to zero next.
  PPreencheGrade();
  VlrTotalSelec->setValue(0);
  m_totalPositivo = false;
  btnUtilizaCreditos->setEnabled(false);
  edtCredDisponivel->setValue(0);
  // Credit belongs to one supplier, so it is shown only when the search was limited to one.
  if (!fornec.isEmpty()) PMostraCredito();
  BtOk->setEnabled(true);
  dbgDocumentos->setEnabled(true);
  m_carregados = true;
  PAtualizaRestante();
  // The documents found are shown, whichever tab the search was started from.
  LiqLote->setCurrentWidget(TabDoc);
  TMessageUtil::PFoco(dbgDocumentos);
}

void TFLiqLotePag::PMostraCredito()
{
  try {
    const double saldo = TCreditoFornecedorController::get()->getSaldoDisponivel(CodFornec->text().trimmed());
    edtCredDisponivel->setValue(saldo);
    // Rounded before the comparison: a residue such as 0.004 counts as 0.00 and leaves the button
    // off. If reading the balance fails, the zero and the disabled button set by the caller
    // remain.
    btnUtilizaCreditos->setEnabled(FArredondaDecimais(saldo, 2) > 0);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFLiqLotePag::PPreencheGrade()
{
  // Filling and painting cells fires itemChanged; with the flag set, PGravaCelula ignores it and
  // the totals are not worked out for half-filled rows.
  m_preenchendo = true;
  // With sorting on, a row could move as soon as its first cell is set, and the following cells
  // would land in another row.
  dbgDocumentos->setSortingEnabled(false);
  dbgDocumentos->setRowCount(0);
  m_colunaOrdem = -1;
  m_ordemDescendente = false;
  QMap<QString, QString> nomes;
  // Looks each supplier up once and keeps the name, so a list with many documents of the same
  // supplier does not repeat the query.
  auto nome = [this, &nomes](const QString& cod) {
    if (!nomes.contains(cod)) {
      pgNomeFornecedorModulo(m_dmPag->QFornece(), cod);
      nomes.insert(cod, lpCampo(m_dmPag->QFornece(), "NOME"));
    }
    return nomes.value(cod);
  };
  for (int i = 0; i < m_documentos->Count(); ++i) {
    const TDocupag* d = m_documentos->GetItem(i);
    const QString fornec = d->GetCodfornec().trimmed();
    // The open value leaves out the discount already given and what was already paid: a document
    // of 100.00 with 5.00 off and 30.00 paid shows 65.00. It is also the ceiling for the discount
    // typed here.
    const double aberto = d->GetValordocto() - d->GetValordesc() - d->GetValorpago();
    const QString obs = m_manterObs == QLatin1String("S")
                          ? d->GetHistorico().trimmed()
                          : QStringLiteral("Pgto. doc. ") + d->GetCoddocto().trimmed() + QLatin1Char(' ') + nome(fornec);
    dbgDocumentos->insertRow(i);
    // Creates one cell. The value kept beside the text serves sorting and sums; columns without
    // one, such as the supplier, sort by text. Only doubles are aligned to the right, so the
    // integers of the tick and index columns stay as they are.
    auto poe = [this, i](int coluna, const QString& texto, const QVariant& valor, bool editavel) {
      auto* it = new lpItem(texto);
      if (valor.isValid()) it->setData(kLpPapelValor, valor);
      Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (editavel) f |= Qt::ItemIsEditable;
      it->setFlags(f);
      if (valor.typeId() == QMetaType::Double) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      dbgDocumentos->setItem(i, coluna, it);
      return it;
    };
    QTableWidgetItem* sel = poe(colSelecionado, QString(), 0, false);
    // This only draws the box. The item is not user-checkable, so a click on it changes nothing;
    // ticking goes through PAlternaLinha or PMarcaTodos, and the state that counts is the 0 or 1
    // in kLpPapelValor.
    sel->setData(Qt::CheckStateRole, Qt::Unchecked);
    sel->setData(kLpPapelRecebido, d->GetDoctorecebido().trimmed().toUpper() == QLatin1String("S"));
    poe(colFornecedor, (fornec + QStringLiteral(" - ") + nome(fornec)).left(50), QVariant(), false);
    poe(colTipo, d->GetTipodocto().trimmed(), QVariant(), false);
    poe(colDocumento, d->GetCoddocto().trimmed(), QVariant(), false);
    const QDate venc = d->GetDt_vencimento().date();
    poe(colVencimento, venc.toString(kLpFormatoData), venc, false);
    poe(colValor, lpValorTexto(aberto), aberto, false);
    // Interest starts from what the document already carries, while the discount starts at zero,
    // because the discount already granted was taken off the open value.
    poe(colJuros, lpValorTexto(d->GetJurosmulta()), d->GetJurosmulta(), true);
    poe(colDesconto, lpValorTexto(0), 0.0, true);
    poe(colEmpresa, d->GetCodempresa().trimmed(), QVariant(), false);
    // Cut to 60 characters, the same limit the cell editor sets.
    poe(colObservacao, obs.left(60), QVariant(), true);
    poe(colIndexLista, QString::number(i), i, false);
    PPintaLinha(i);
  }
  m_tituloMarcado = false;
  PTituloSelecionado();
  m_preenchendo = false;
  if (dbgDocumentos->rowCount() > 0) dbgDocumentos->setCurrentCell(0, colSelecionado);
}

// Brings the colours and the drawn box in line with the stored tick. A ticked row takes the
// selected colour even if it was received before; once unticked, the received colour comes back.
void TFLiqLotePag::PPintaLinha(int linha)
{
  QTableWidgetItem* sel = dbgDocumentos->item(linha, colSelecionado);
  if (!sel) return;
  const bool marcado = sel->data(kLpPapelValor).toInt() == 1;
  const bool recebido = sel->data(kLpPapelRecebido).toBool();
  // The flag is saved and restored rather than simply cleared, since this also runs inside
  // PPreencheGrade, which still needs it set for the rows to come.
  const bool antes = m_preenchendo;
  m_preenchendo = true;
  for (int c = 0; c < colQuantidade; ++c) {
    QTableWidgetItem* it = dbgDocumentos->item(linha, c);
    if (!it) continue;
    if (marcado) {
      it->setBackground(kLpCorSelecionado);
      it->setForeground(QColor(Qt::black));
    } else if (recebido) {
      it->setBackground(kLpCorRecebido);
      it->setForeground(QColor(Qt::red));
    } else {
      it->setBackground(QBrush());
      it->setForeground(QBrush());
    }
  }
  sel->setData(Qt::CheckStateRole, marcado ? Qt::Checked : Qt::Unchecked);
  m_preenchendo = antes;
}

void TFLiqLotePag::PTituloSelecionado()
{
  dbgDocumentos->horizontalHeaderItem(colSelecionado)->setText(m_tituloMarcado ? QStringLiteral("☑")
                                                                               : QStringLiteral("☐"));
}

// Turns the tick of one row, by double click or Space. The stored value is changed first, as
// PPintaLinha draws from it, and the total is worked out last, with the flag back to its former
// state.
void TFLiqLotePag::PAlternaLinha(int linha)
{
  QTableWidgetItem* sel = dbgDocumentos->item(linha, colSelecionado);
  if (!sel || !dbgDocumentos->isEnabled()) return;
  const bool marcar = sel->data(kLpPapelValor).toInt() != 1;
  const bool antes = m_preenchendo;
  m_preenchendo = true;
  sel->setData(kLpPapelValor, marcar ? 1 : 0);
  m_preenchendo = antes;
  PPintaLinha(linha);
  // Unticking one row clears the title box only.
  if (!marcar && m_tituloMarcado) {
    m_tituloMarcado = false;
    PTituloSelecionado();
  }
  PTotalizaSelecionados();
}

// Ticks or clears all rows in two passes, first the values and then the painting, and adds up only
// once at the end instead of once per row.
void TFLiqLotePag::PMarcaTodos(bool marcado)
{
  if (!dbgDocumentos->isEnabled()) return;
  m_tituloMarcado = marcado;
  PTituloSelecionado();
  m_preenchendo = true;
  for (int l = 0; l < dbgDocumentos->rowCount(); ++l) dbgDocumentos->item(l, colSelecionado)->setData(kLpPapelValor, marcado ? 1 : 0);
  m_preenchendo = false;
  for (int l = 0; l < dbgDocumentos->rowCount(); ++l) PPintaLinha(l);
  if (dbgDocumentos->rowCount() > 0) dbgDocumentos->setCurrentCell(0, colSelecionado);
  PTotalizaSelecionados();
}

// Stores what was typed in an interest or discount cell: reads the text, rounds it to two
// decimals, checks it and writes it back formatted. A refused value becomes zero, so the cell
// never keeps an amount that failed the check.
void TFLiqLotePag::PGravaCelula(QTableWidgetItem* item)
{
  if (m_preenchendo || !item) return;
  const int c = item->column(), l = item->row();
  if (c != colJuros && c != colDesconto) {
    if (c == colObservacao) PTotalizaSelecionados();
    return;
  }
  // Writing value and text below fires itemChanged again; without the flag the method would call
  // itself.
  m_preenchendo = true;
  const QString texto = item->text().trimmed();
  bool ok = true;
  double v = 0;
  if (!texto.isEmpty()) {
    QString t = texto;
    // A comma marks Brazilian notation, so the points are thousands and go away: "1.234,56"
    // becomes 1234.56. Without a comma the point is the decimal one: "12.5" is 12.5. Text that is
    // still no number, like "1,2,3", clears ok.
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    v = t.toDouble(&ok);
  }
  v = FArredondaDecimais(v, 2);
  // Compared with the open value rounded to cents: with 65.00 open, a discount of 65.00 passes and
  // 65.01 is refused.
  const double valor = dbgDocumentos->item(l, colValor)->data(kLpPapelValor).toDouble();
  QString mensagem;
  if (!ok) mensagem = QStringLiteral("Valor inválido!");
  else if (c == colJuros && v < 0) mensagem = QStringLiteral("O valor do Juros não pode ser negativo!");
  else if (c == colDesconto && v < 0) mensagem = QStringLiteral("O valor do Desconto não pode ser negativo!");
  else if (c == colDesconto && v > FArredondaDecimais(valor, 2))
    mensagem = QStringLiteral("O valor do desconto não pode ser maior que o valor do documento!");
  if (!mensagem.isEmpty()) v = 0;
  item->setData(kLpPapelValor, v);
  item->setText(lpValorTexto(v));
  // Cleared before the message and the total, since PTotalizaSelecionados does nothing while it is
  // set.
  m_preenchendo = false;
  if (!mensagem.isEmpty()) {
    TMessageUtil::FAlerta(mensagem);
    dbgDocumentos->setCurrentCell(l, c);
    TMessageUtil::PFoco(dbgDocumentos);
  }
  PTotalizaSelecionados();
}

// Sums open value plus interest less discount over the ticked rows: 65.00 + 2.50 - 1.00 adds
// 66.50. It uses the stored numbers, not the texts, and rounds once at the end to drop
// floating-point residue.
double TFLiqLotePag::FTotalSelecionado() const
{
  double total = 0;
  for (int l = 0; l < dbgDocumentos->rowCount(); ++l) {
    if (dbgDocumentos->item(l, colSelecionado)->data(kLpPapelValor).toInt() != 1) continue;
    total += dbgDocumentos->item(l, colValor)->data(kLpPapelValor).toDouble() +
             dbgDocumentos->item(l, colJuros)->data(kLpPapelValor).toDouble() -
             dbgDocumentos->item(l, colDesconto)->data(kLpPapelValor).toDouble();
  }
  return FArredondaDecimais(total, 2);
}

// The one path from the grid to the total shown. m_totalPositivo also decides whether Enter in the
// grid moves on to BtOk.
void TFLiqLotePag::PTotalizaSelecionados()
{
  if (m_preenchendo) return;
  const double total = FTotalSelecionado();
  VlrTotalSelec->setValue(total);
  m_totalPositivo = total > 0;
  PAtualizaRestante();
}

void TFLiqLotePag::PAtualizaRestante()
{
  // The amounts can change before the tab exists, hence the test.
  if (m_abaBancos) m_abaBancos->PAtualizaRestante();
}

// Returns the ticked rows in the order shown on screen, with the interest, discount and note as
// they stand in the grid.
QList<TLinhaLiqLote> TFLiqLotePag::FLinhasSelecionadas() const
{
  QList<TLinhaLiqLote> r;
  for (int l = 0; l < dbgDocumentos->rowCount(); ++l) {
    if (dbgDocumentos->item(l, colSelecionado)->data(kLpPapelValor).toInt() != 1) continue;
    TLinhaLiqLote x;
    // The document is found through the hidden index: after a sort, the first row may well show
    // the document at position 7 of the list.
    x.indiceLista = dbgDocumentos->item(l, colIndexLista)->data(kLpPapelValor).toInt();
    const TDocupag* d = m_documentos ? m_documentos->GetItem(x.indiceLista) : nullptr;
    if (d) {
      x.codEmpresa = d->GetCodempresa().trimmed();
      x.codFornec = d->GetCodfornec().trimmed();
      x.tipoDocto = d->GetTipodocto().trimmed();
      x.codDocto = d->GetCoddocto().trimmed();
    }
    x.valorAberto = dbgDocumentos->item(l, colValor)->data(kLpPapelValor).toDouble();
    x.juros = dbgDocumentos->item(l, colJuros)->data(kLpPapelValor).toDouble();
    x.desconto = dbgDocumentos->item(l, colDesconto)->data(kLpPapelValor).toDouble();
    x.observacao = dbgDocumentos->item(l, colObservacao)->text().trimmed();
    r << x;
  }
  return r;
}

// ---------------------------------------------------------------------------
// Keys

bool TFLiqLotePag::eventFilter(QObject* alvo, QEvent* evento)
{
  // The mouse wheel moves the documents grid one row at a time.
  if (evento->type() == QEvent::Wheel && alvo == dbgDocumentos->viewport()) {
    // One row per wheel event whatever the size of the turn, kept within the grid: from row 4 a
    // turn up goes to row 3, and from row 0 it stays there. The event is consumed even when
    // nothing moves, so the grid does not scroll by itself as well.
    const int giro = static_cast<QWheelEvent*>(evento)->angleDelta().y();
    const int linhas = dbgDocumentos->rowCount();
    if (giro != 0 && linhas > 0 && dbgDocumentos->isEnabled()) {
      const int linha = qBound(0, dbgDocumentos->currentRow() + (giro > 0 ? -1 : 1), linhas - 1);
      dbgDocumentos->setCurrentCell(linha, qMax(0, dbgDocumentos->currentColumn()));
    }
    return true;
  }
  // Keys reach the grid itself only while no cell is being edited.
  if (evento->type() == QEvent::KeyPress && alvo == dbgDocumentos) {
    auto* k = static_cast<QKeyEvent*>(evento);
    const int linha = dbgDocumentos->currentRow();
    const int coluna = dbgDocumentos->currentColumn();
    // Space ticks the row. Insert, Delete and the sign keys are swallowed, so they neither open an
    // editor nor change a cell. Tab leaves the grid for the next field instead of moving to the
    // next cell.
    switch (k->key()) {
    case Qt::Key_Space:
      if (linha >= 0) PAlternaLinha(linha);
      return true;
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Equal:
      return true;
    case Qt::Key_Tab:
      focusNextChild();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      // In the three open columns the side arrows are held, so the current cell stays in its
      // column; elsewhere they move as usual.
      if (coluna == colJuros || coluna == colDesconto || coluna == colObservacao) return true;
      break;
    default:
      break;
    }
    // Typing starts editing only in the open columns.
    if (!k->text().isEmpty() && k->text().at(0).isPrint() &&
        (coluna == colSelecionado || !(dbgDocumentos->item(linha, coluna) &&
                                       (dbgDocumentos->item(linha, coluna)->flags() & Qt::ItemIsEditable))))
      return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// Returns true when Enter has been dealt with and false to let it pass on. The field is taken at
// the start, because the checks at the end are about the field being left, wherever the focus is
// by then.
bool TFLiqLotePag::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (deixado && (deixado == dbgDocumentos || dbgDocumentos->isAncestorOf(deixado))) {
    if (deixado != dbgDocumentos) return false;  // a cell being edited keeps Enter
    // Enter in the grid moves on only once the ticked rows add up to more than zero; otherwise it
    // is consumed and the grid keeps the focus.
    if (m_totalPositivo) TMessageUtil::PFoco(BtOk);
    return true;
  }
  if (m_abaBancos->isAncestorOf(deixado) && deixado == m_abaBancos->cbxConta) {
    // No account chosen yet: the list drops down on its first account.
    if (m_abaBancos->cbxConta->KeyValue().isNull()) m_abaBancos->cbxConta->PAbreLista();
    else TMessageUtil::PFoco(m_abaBancos->NumCheque);
    return true;
  }
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  // An empty code drops its list down to pick from.
  const QList<QPair<QLineEdit*, TComboLookup*>> listas = {
    {CodOper, MostraOperacao}, {CodForma, MostraForma}, {ContaCxa, MostraCx}};
  // Removing the points makes the masked account count as empty when nothing was typed in it.
  for (const auto& par : listas)
    if (deixado == par.first && par.first->text().remove(QLatin1Char('.')).trimmed().isEmpty() &&
        par.second->isEnabled()) {
      TMessageUtil::PFoco(par.second);
      par.second->showPopup();
      return true;
    }
  // Runs the check of the field just left. A refusal does not change the result: Enter was still
  // used up here, and the check itself has shown its message.
  if (deixado == CodOper) CodOperExit2();
  else if (deixado == CodFornec) {
    // The supplier typed or picked in the search: a driver with open
    // receivables has them shown.
    if (CodFornecExit2(true) && !CodFornec->text().trimmed().isEmpty())
      TFliqDocRecAbertos::PMostraSeHouver(CodFornec->text().trimmed());
  } else if (deixado == DataIni) DataIniExit2();
  else if (deixado == DataFim) DataFimExit2();
  else if (deixado == Dt_Pagto) Dt_PagtoExit2();
  else if (deixado == CodForma) CodFormaExit2();
  else if (deixado == ContaCxa) ContaCxaExit2();
  else if (deixado == VlrCaixa) FVlrCaixaExit2();
  else if (deixado == m_abaBancos->NumCheque) m_abaBancos->NumChequeExit2();
  else if (deixado == m_abaBancos->VlrCheque) m_abaBancos->VlrChequeExit2();
  else if (deixado == m_abaBancos->Dt_Emissao)
    FEditPreenchido(m_abaBancos->Dt_Emissao, false, nullptr, QStringLiteral("Data de Emissão"));
  else if (deixado == m_abaBancos->Dt_Entrada) {
    // The period is compared only when the second date is filled in; otherwise the user would get
    // two messages for one field.
    if (FEditPreenchido(m_abaBancos->Dt_Entrada, false, nullptr, QStringLiteral("Data de Entrada")))
      FValidaPeriodo(m_abaBancos->Dt_Emissao, m_abaBancos->Dt_Entrada, QStringLiteral("Data de Emissão"),
                     QStringLiteral("Data de Entrada"), QStringLiteral("Fim"));
  }
  return true;
}

bool TFLiqLotePag::FTeclaEsc()
{
  // A cell being edited takes Esc back to what it held.
  QWidget* f = focusWidget();
  if (f && f != dbgDocumentos && dbgDocumentos->isAncestorOf(f)) return false;
  // With a batch under way (documents found or cheques listed) Esc is
  // "Cancelar": it asks, and clears; with nothing to lose it closes.
  if (m_carregados || m_abaBancos->FQuantidade() > 0) BtCancelClick();
  else close();
  return true;
}

// ---------------------------------------------------------------------------
// Buttons

void TFLiqLotePag::BtCancelClick()
{
  if (TMessageUtil::FConfirmacao(QStringLiteral("Deseja cancelar a operação?"))) PLimpaTela();
}

// Takes the window back to its starting state, at creation, after a cancel and after BtOkClick has
// run the liquidation. It drops documents, credits and cheques together, so nothing from one batch
// reaches the next.
void TFLiqLotePag::PLimpaTela()
{
  m_preenchendo = true;
  CodOper->setText(m_opPadrao);
  // The default also becomes the operation to go back to, so that one from the former batch is not
  // restored.
  m_operacaoAnterior = m_opPadrao;
  for (QLineEdit* e : {CodFornec, MostraFornec, DataIni, DataFim, Dt_Pagto, CodForma, ContaCxa}) e->clear();
  MostraForma->setKeyValue(QVariant());
  m_tipoLanPag = QStringLiteral("001");
  for (TNumEdit* n : {VlrCaixa, VlrTotalSelec, edtCredDisponivel, edtCreditoUtilizado}) n->setValue(0);
  for (QCheckBox* c : {ChkCaixa, ChkBancos, ChkPreData}) c->setChecked(false);
  m_documentos = std::make_unique<TColDocupag>();
  m_creditos.reset();
  dbgDocumentos->setRowCount(0);
  m_tituloMarcado = false;
  PTituloSelecionado();
  dbgDocumentos->setEnabled(false);
  m_abaBancos->PLimpaTudo();
  m_preenchendo = false;
  // Called directly because setText above does not run CodOperChange when the default operation
  // was already in the field, and the boxes were cleared in between.
  PRecarregaOperacao();
  PAjustaChaves();
  Historico->setVisible(true);
  lblHistorico->setVisible(true);
  Historico->setText(ChkCaixa->isChecked() ? kLpHistorico : QString());
  // Comes after PLimpaTudo, which disables the cheque entry; this opens it again if the default
  // operation allows it.
  PCamposIntegra();
  BtOk->setEnabled(false);
  BtProcessa->setEnabled(true);
  btnUtilizaCreditos->setEnabled(false);
  m_carregados = false;
  m_totalPositivo = false;
  LiqLote->setCurrentWidget(TabDoc);
  PAtualizaRestante();
  TMessageUtil::PFoco(CodOper);
}

void TFLiqLotePag::btnUtilizaCreditosClick()
{
  if (!btnUtilizaCreditos->isEnabled()) return;
  if (FLinhasSelecionadas().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem documentos selecionados para aproveitamento de crédito."));
    TMessageUtil::PFoco(dbgDocumentos);
    return;
  }
  // The amount in use goes in together with the credits chosen so far, so the selection can start
  // from them. If it comes back without a list, the credit used returns to zero.
  double valor = edtCreditoUtilizado->Value();
  m_creditos = TFrmSelecaoCreditoFornecedor::SelecionarCreditos(CodFornec->text().trimmed(), valor,
                                                                VlrTotalSelec->Value(), std::move(m_creditos));
  edtCreditoUtilizado->setValue(m_creditos ? valor : 0);
  PAtualizaRestante();
}

void TFLiqLotePag::btnConfiguracoesClick()
{
  // Asked again although the button is hidden from other users.
  if (!FUsuarioConfigura(UsuarioAtual)) {
    TMessageUtil::FAlerta(QStringLiteral("Só o usuário MESTRE ou ADMIN podem acessar este botão."));
    return;
  }
  // The settings may have changed, so the parameters are opened and read again, and the shared
  // instance of TParametrosBO is dropped as well.
  TFConfLiqLote::PExecuta(this);
  m_dmPag->ParaPag().Open();
  carregaParametros();
  TParametrosBO::DestroyInstancia();
}

void TFLiqLotePag::btnVideoTreiClick()
{
  try {
    const QString url = FUrlVideoTreinamento(conexao(), QStringLiteral("LIQLOTEPAG")).trimmed();
    // With no address on record there is nothing to open, and the click ends quietly. An address
    // that cannot be opened is thrown as an error, so it gets the same message as a failed query.
    if (url.isEmpty()) return;
    if (!FAbreVideoTreinamento(conexao(), QStringLiteral("LIQLOTEPAG")))
      throw EErro(QStringLiteral("O endereço \"") + url +
                  QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
  }
}

void TFLiqLotePag::btnAjudaClick()
{
  const QStringList linhas = {
    QStringLiteral("Essa rotina passou por alterações."),
    QString(),
    QStringLiteral(" Removido parâmetro de configuração de movimentações do botão \"Configurações\": "),
    QStringLiteral("   - O parâmetro que definia se seriam gerados apenas uma ou várias documentações bancárias "),
    QStringLiteral("     foi removido e agora cada cheque gerará movimentação bancária individualmente, sempre "),
    QStringLiteral("     de acordo com o Tipo de Operação selecionado."),
    QString(),
    QStringLiteral(" Na aba \"Documentos\":"),
    QStringLiteral("   - Adicionada ordenação por coluna à grade de documentos, sendo ativada ao clicar no título de "
                   "cada coluna;"),
    QStringLiteral("   - Retirada ordenação na pesquisa de documentos."),
    QStringLiteral("   - Incluída a funcionalidade de aproveitamento de crédito, que será acionada pelo botão "
                   "posicionado junto"),
    QStringLiteral("     aos demais botões da tela e será habilitado quando houver um fornecedor na consulta de "
                   "documentos e "),
    QStringLiteral("     esse fornecedor tenha créditos disponíveis."),
    QString(),
    QStringLiteral(" Na aba \"Integração Bancária/Pré-Datados\":"),
    QStringLiteral("   - Os campos \"Banco, Agência e Conta\" foram unificados em um único campo, este contém um "
                   "registro para cada conta;"),
    QStringLiteral("   - Adicionada possibilidade de indicar vários cheques/documentos;"),
    QStringLiteral("   - Para incluir cheques/documentos, preencha os campos e clique em \"Incluir\";"),
    QStringLiteral("   - Para editar cheques/documentos já inclusos, dê duplo clique sobre o registro ou "
                   "selecione-o e aperte a tecla \"E\";"),
    QStringLiteral("   - Para excluir um registro, selecione-o e aperte a tecla \"DELETE\"."),
  };
  TMessageUtil::FInformacao(linhas.join(QLatin1Char('\r')));
}

void TFLiqLotePag::BtRateioClick()
{
  if (!BtRateio->isVisible()) return;
  FMontaRateioConfere();
}

// The split of the ticked documents shown in the editor; true when every
// document's shares add up to its value plus interest.
bool TFLiqLotePag::FMontaRateioConfere()
{
  // Builds the split of each ticked document, loads its accounts, lets the user edit them and then
  // compares the sums. It serves the Rateiar button and, when the parameter asks for it, the
  // liquidation, which stops on false.
  TListaDocsRateio lista;
  TRateioCxaCentroCustoDao dao(TConexoesPrograma::get()->CnOrvalis());
  for (const TLinhaLiqLote& l : FLinhasSelecionadas()) {
    const TDocupag* d = m_documentos->GetItem(l.indiceLista);
    auto* r = new TDadosDocRateio;
    r->CodEmpresa = l.codEmpresa;
    r->CodAgente = l.codFornec;
    r->CodDocto = l.codDocto;
    r->TipoDocto = l.tipoDocto;
    r->Situacao = pgDescSituacao(d->GetSituacao()).trimmed();
    r->DtVencimento = d->GetDt_vencimento().date().toString(kLpFormatoData);
    // The share base is the document less its own discount, not the open value of the grid, and
    // the interest is the document's. With 100.00, 5.00 off and 2.00 interest, the accounts must
    // add up to 97.00.
    r->ValorParcela = d->GetValordocto() - d->GetValordesc();
    r->Juros = d->GetJurosmulta();
    r->Origem = orPagar;
    lista.Add(r);
    dao.PCarregaContas(*r);
  }
  if (lista.Count() > 0) {
    TfrmRateio editor(this);
    editor.PMostraDocumentosRelacionados(false);
    editor.PEditaRateio(lista, false);
  }
  if (lista.Count() == 0) {
    TMessageUtil::FInformacao(QStringLiteral("Nenhum documento foi selecionado."));
    return false;
  }
  for (int i = 0; i < lista.Count(); ++i) {
    const TDadosDocRateio* d = lista.GetItem(i);
    // Both sides are rounded to cents, so shares such as three thirds of an amount do not fail on
    // floating-point residue.
    if (FArredondaDecimais(d->Contas.GetValorTotal(), 2) != FArredondaDecimais(d->ValorParcela + d->Juros, 2)) {
      TMessageUtil::FAlerta(QStringLiteral("Existem documentos onde o rateio não foi feito ou os  \rvalores do rateio "
                                           "não fecham com o valor do documento.\rVerificar na tela de rateio."));
      TMessageUtil::PFoco(BtRateio);
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Liquidation

bool TFLiqLotePag::FFormaPagtoInformada()
{
  if (!CodForma->text().trimmed().isEmpty()) return true;
  // The field and its list are enabled before the focus goes there, so the user can always fill in
  // what is asked.
  CodForma->setEnabled(true);
  MostraForma->setEnabled(true);
  LiqLote->setCurrentWidget(TabDoc);
  return pgRecusa(CodForma, QStringLiteral("Forma de pagamento não pode ficar em branco."), false);
}

// Looks at all rows, ticked or not. PGravaCelula already turns negative entries into zero, but the
// interest loaded with a document does not pass through it and is checked here.
bool TFLiqLotePag::FValidaJurosDesconto()
{
  for (int l = 0; l < dbgDocumentos->rowCount(); ++l) {
    if (dbgDocumentos->item(l, colJuros)->data(kLpPapelValor).toDouble() < 0) {
      TMessageUtil::FAlerta(QStringLiteral("Valor de juros inválido!"));
      return false;
    }
    if (dbgDocumentos->item(l, colDesconto)->data(kLpPapelValor).toDouble() < 0) {
      TMessageUtil::FAlerta(QStringLiteral("Valor de desconto inválido!"));
      return false;
    }
  }
  return true;
}

// With no integration at all, no means of payment is registered, so the total need not match one.
bool TFLiqLotePag::FOperacaoIntegra() const { return bancoAtivo() || preDataAtivo() || caixaAtivo(); }

// Runs the checks in turn, stops at the first that fails and shows its message. It returns the
// date of the liquidation in dataLiquidacao, which is meaningful only when the result is true.
bool TFLiqLotePag::FValidaLiquidacao(QDate& dataLiquidacao)
{
  if (FLinhasSelecionadas().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem documentos selecionados para efetuar liquidação!"));
    LiqLote->setCurrentWidget(TabDoc);
    TMessageUtil::PFoco(dbgDocumentos);
    return false;
  }
  // Stricter than ContaCxaExit2, which lets an empty account pass: wherever the field is open an
  // account is required, even with no cash amount.
  if (ContaCxa->isEnabled() && pgDigitos(ContaCxa->text()).isEmpty()) {
    LiqLote->setCurrentWidget(TabDoc);
    return pgRecusa(ContaCxa, QStringLiteral("É necessário informar uma Conta Caixa!"), false);
  }
  {
    TConsulta& q = m_dmPag->ParaPag();
    q.Open();
    m_usarDtMov = lpCampo(q, "USARDTMOV").toUpper();
  }
  // With USARDTMOV at "S" the movement date is used and the typed payment date only has to pass
  // its check. The date is needed already here for the cash balance below.
  dataLiquidacao = m_usarDtMov == QLatin1String("S") ? dataMovimento() : lpData(Dt_Pagto);
  if (!ChkBancos->isChecked() && !ChkPreData->isChecked() && m_abaBancos->FQuantidade() > 0) {
    TMessageUtil::FAlerta(QStringLiteral("O Tipo de Operação selecionado não possui Integração Bancária e nem "
                                         "Integração com Pré-datados.\rExclua os cheques informados na aba "
                                         "\"Integração Bancária/Pré-Datados\" antes de alterar o Tipo de Operação."));
    LiqLote->setCurrentWidget(m_abaBancos);
    return false;
  }
  if (ChkCaixa->isChecked() && VlrCaixa->Value() > 0) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select DATASALDO, SALDOINICIAL From SALDOST Where CODEMPRESA = :PCODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial());
    q.Open();
    if (q.IsEmpty()) {
      TMessageUtil::FAlerta(FMsgPagamentoSemSaldoCaixa());
      return false;
    }
    // Takes the date of the row marked as opening balance. The entry must be later than that day:
    // with a start on 10/03, the 10th is refused and the 11th passes. Without a marked row there
    // is no limit.
    QDate inicio;
    for (; !q.Eof(); q.Next())
      if (lpCampo(q, "SALDOINICIAL").toUpper() == QLatin1String("S")) inicio = lpDataCampo(q, "DATASALDO");
    if (inicio.isValid() && !(dataLiquidacao > inicio)) {
      TMessageUtil::FAlerta(QStringLiteral("A data do lançamento do caixa deve ser maior que a data de inicio do saldo "
                                           "da filial (") +
                            inicio.toString(kLpFormatoData) + QStringLiteral(")."));
      return false;
    }
  }
  if (!CodOperExit2() || !CodFornecExit2(false) || !DataIniExit2() || !DataFimExit2() || !Dt_PagtoExit2() ||
      !CodFormaExit2() || !ContaCxaExit2() || !CodFormaExit2() || !FValidaJurosDesconto())
    return false;
  // Taken again, because Dt_PagtoExit2 may have filled in or completed the date since the first
  // reading.
  if (m_usarDtMov != QLatin1String("S")) dataLiquidacao = lpData(Dt_Pagto);
  // Cash, cheques and credit must together equal the selected total: 100.00 is met by 30.00 +
  // 50.00 + 20.00. Both sides are rounded, as exact comparison of sums of doubles would fail on
  // residue. The focus then goes to where the difference can be made up.
  const double total = FArredonda(VlrTotalSelec->Value(), 2);
  const double pago =
    FArredonda(VlrCaixa->Value() + m_abaBancos->FTotalCheques() + edtCreditoUtilizado->Value(), 2);
  if (total != pago && FOperacaoIntegra()) {
    TMessageUtil::FAlerta(QStringLiteral("O total do(s) documento(s) difere do total informado."));
    if (VlrCaixa->isEnabled()) {
      LiqLote->setCurrentWidget(TabDoc);
      TMessageUtil::PFoco(VlrCaixa);
    } else {
      LiqLote->setCurrentWidget(m_abaBancos);
      TMessageUtil::PFoco(m_abaBancos->cbxConta);
    }
    return false;
  }
  if (total == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento selecionado."));
    BtProcessa->setEnabled(true);
    LiqLote->setCurrentWidget(TabDoc);
    TMessageUtil::PFoco(dbgDocumentos);
    return false;
  }
  if (total < 0) {
    TMessageUtil::FAlerta(QStringLiteral("O valor total selecionado não pode ser menor que zero. Verifique os  "
                                         "valores informados."));
    return false;
  }
  if (FArredonda(edtCreditoUtilizado->Value(), 2) > total) {
    TMessageUtil::FAlerta(QStringLiteral("O crédito utilizado não pode ser maior que o valor total selecionado."));
    return false;
  }
  // The list is loaded again as the last step, so an operation withdrawn from the user while the
  // window was open is noticed here: its key no longer stays in the list.
  carregaOperacoes();
  MostraOperacao->setKeyValue(CodOper->text().trimmed());
  if (MostraOperacao->KeyValue().isNull()) {
    TMessageUtil::FAlerta(QStringLiteral("Impossível continuar.\rTipo de operação não está cadastrada.\r") + kLpVerifique);
    return false;
  }
  return true;
}

// The order is deliberate: the method, then the full validation, the split if required, and the
// question last, so the user confirms only a batch that has passed. A refusal before that point
// leaves the window as it was.
void TFLiqLotePag::BtOkClick()
{
  if (!BtOk->isEnabled()) return;
  if (!FFormaPagtoInformada()) return;
  QDate dataLiquidacao;
  if (!FValidaLiquidacao(dataLiquidacao)) return;
  {
    // Read from the database again rather than from m_usaRateio, which holds the value from when
    // the parameters were last loaded.
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select USARATEIOCXACENTROCUSTO From PARANF"));
    q.Open();
    if (lpCampo(q, "USARATEIOCXACENTROCUSTO").toUpper() == QLatin1String("S") && !FMontaRateioConfere()) return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma a liquidação dos documentos selecionados?"))) return;
  PLiquida(dataLiquidacao);
  PLimpaTela();
}

// Gathers the whole batch from the window into one structure, so the liquidation works without
// reaching back into widgets. It relies on FValidaLiquidacao having passed.
void TFLiqLotePag::PLiquida(const QDate& dataLiquidacao)
{
  TDadosLiquidacaoLote d;
  d.CodEmpresa = filial();
  d.CodOper = CodOper->text().trimmed();
  d.DtPagamento = dataLiquidacao;
  d.CodFormaPgto = CodForma->text().trimmed();
  d.CodFornec = CodFornec->text().trimmed();
  d.ContaCxa = pgDigitos(ContaCxa->text());
  d.VlrCaixa = FArredondaDecimais(VlrCaixa->Value(), 2);
  d.Historico = Historico->text().trimmed();
  d.ChkBancos = ChkBancos->isChecked();
  d.ChkCaixa = ChkCaixa->isChecked();
  d.ChkPreData = ChkPreData->isChecked();
  for (const TLinhaLiqLote& l : FLinhasSelecionadas()) {
    const TDocupag* doc = m_documentos->GetItem(l.indiceLista);
    TDocumentoLiquidacaoLote x;
    x.CodEmpresa = doc->GetCodempresa().trimmed();
    x.TipoDocto = doc->GetTipodocto().trimmed();
    x.CodDocto = doc->GetCoddocto().trimmed();
    x.CodFornec = doc->GetCodfornec().trimmed();
    // These fields carry the document as the search loaded it, not as it may be in the database by
    // now. Interest and discount below are the ones from the grid, so JurosMultaVisto and Juros
    // can differ.
    x.SituacaoVista = doc->GetSituacao().trimmed();
    x.ValorDoctoVisto = doc->GetValordocto();
    x.ValorPagoVisto = doc->GetValorpago();
    x.ValorDescVisto = doc->GetValordesc();
    x.JurosMultaVisto = doc->GetJurosmulta();
    x.Juros = FArredondaDecimais(l.juros, 2);
    x.Desconto = FArredondaDecimais(l.desconto, 2);
    x.Observacao = l.observacao;
    x.IndexLista = l.indiceLista;
    d.Documentos << x;
  }
  const auto predatados = m_abaBancos->FPredatados();
  const auto chemitis = m_abaBancos->FChemitis();
  // Both lists hold one entry per cheque in the same order, so position i of one belongs with
  // position i of the other.
  for (int i = 0; i < predatados->Count(); ++i) d.Cheques << TChequeLiquidacaoLote{*predatados->GetItem(i), *chemitis->GetItem(i)};
  if (m_creditos)
    for (int i = 0; i < m_creditos->Count(); ++i) d.Creditos << TCreditoUsadoLote::deCredito(*m_creditos->GetItem(i));
  // Without a list of credits the amount is sent as zero, so no credit is used without saying
  // which.
  d.CreditoUtilizado = m_creditos ? FArredondaDecimais(edtCreditoUtilizado->Value(), 2) : 0;
  d.Usuario = UsuarioAtual;
  d.DataMovimento = dataMovimento();

  // What the receipt shows of the window, taken before it is cleared.
  TOpcoesReciboLiqLote recibo;
  recibo.TodasFiliais = chkFiliais->isVisible() && chkFiliais->isChecked();
  recibo.DataLiquidou = Dt_Pagto->text().trimmed();
  recibo.ValorCaixa = d.VlrCaixa;
  QList<TChequeReciboLiqLote> cheques;
  for (const TCopiaChequeLote& c : m_abaBancos->FCopias()) {
    TChequeReciboLiqLote r;
    r.Banco = c.Banco;
    r.DescricaoBanco = c.DescricaoBanco;
    r.Agencia = c.Agencia;
    r.Conta = c.Conta;
    r.Cheque = c.Cheque;
    r.Valor = c.Valor;
    r.DataEmissao = c.DataEmissao;
    r.DataEntrada = c.DataEntrada;
    r.Historico = c.Historico;
    r.NomeEmpresa = c.NomeEmpresa;
    r.ValorExtenso = c.ValorExtenso;
    r.DataExtenso = c.DataExtenso;
    cheques << r;
  }
  recibo.Cheques = cheques;

  int numero = 0;
  try {
    // The number comes back only if the liquidation went through. On an error the method returns
    // before the number is kept and before the receipt, so no receipt is printed for a batch that
    // failed.
    TLiquidacaoLoteBO bo(TConexao::get()->getConexao());
    numero = bo.FLiquidar(d);
  } catch (const ELiquidacaoLote& e) {
    // This error brings a text written for the user and is shown as it is; other errors get the
    // general wording around their message.
    TMessageUtil::FAlerta(e.mensagemUsuario());
    return;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível liquidar os documentos. \r\nMotivo: ") + e.mensagem() +
                        QStringLiteral("\r\nTodo o processo foi cancelado."));
    return;
  }
  m_ultimaLiquidacao = numero;
  TReciboLiqLote::PImprime(conexao(), QString::number(numero), this, recibo);
}

void TFLiqLotePag::BtReimprimeClick()
{
  // The QPointer turns null by itself if the window is destroyed while it runs, so deleteLater is
  // not called on a window that no longer exists.
  QPointer<TFReimpLiqLote> janela = new TFReimpLiqLote(this, FMostraTodasFiliais());
  TExecutorModal::FExecuta(janela);
  if (janela) janela->deleteLater();
}

void TFLiqLotePag::BtEstornarClick()
{
  // The settings may have changed since this window was opened, so they are read again before the
  // reversal window is built.
  m_dmPag->ParaPag().Open();
  carregaParametros();
  TFrmEstLiqLote janela(this);
  TExecutorModal::FExecuta(&janela);
}
