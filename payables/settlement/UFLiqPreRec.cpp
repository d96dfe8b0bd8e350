/*
 * Pays a supplier's open documents with cheques received beforehand, plus an optional second
 * payment method. The criteria are checked, BtLocalizaClick lists the documents and locks the
 * criteria, and the cheques come from PRETERC, a capture or a reversed liquidation. After marking,
 * BtOkClick rechecks, confirms and hands a TDadosLiqCheque snapshot to TLiquidacaoChequesBO, then
 * prints and clears. The grids hold the working data with titles in row 0, so data starts at row
 * 1. m_preenchendo silences the change handlers while code fills widgets, and HabilitaBotoes keeps
 * the main buttons in step with the stage reached.
 */
#include "payables/settlement/UFLiqPreRec.h"
#include "payables/settlement/UEstornoLiquidacaoCheques.h"
#include "payables/settlement/UFImpChqEst.h"
#include "payables/settlement/UFRelLiqPagChPre.h"
#include "payables/settlement/UFrmEstLiqCh.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/bd/UGenericDAO.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "finance/rateio/UFrmRateio.h"
#include "finance/rateio/UListaRateio.h"
#include "finance/rateio/URateioCxaCentroCustoDao.h"
#include "core/controles/UFuncoesForm.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/settlement/UApoioJanelasAp.h"
#include "payables/settlement/UFConfigLiqChPre.h"
#include "payables/settlement/URelLiqPreRec.h"
#include "registers/leitorcheque/UFCapturaCheques.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kCqjData = QStringLiteral("dd/MM/yyyy");
const QString kCqjVerifique = QStringLiteral("\rVerifique o tipo de operação ou as permissões do usuário.");
const QString kCqjAlerta = QStringLiteral("Alerta");
// The row colours repeat what the mark column says: yellow for "P", the partially paid document,
// and blue for "*", an ordinary choice.
const QColor kCqjCorParcial(Qt::yellow);
const QColor kCqjCorEscolhido(0xA6, 0xCA, 0xF0);

// A missing column, an empty result and a null value all read as an empty string, so callers test
// for blank and need no null handling of their own.
QString cqjCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

using TFiltroLinha = std::initializer_list<std::pair<const char*, QString>>;

// Each pair must match and the first difference ends the test. An empty filter matches every row,
// which is how the unfiltered lists are filled.
bool cqjLinhaConfere(const TConsulta& q, TFiltroLinha filtro)
{
  for (const auto& [coluna, valor] : filtro)
    if (cqjCampo(q, coluna) != valor.trimmed()) return false;
  return true;
}

// A table of the window's data module positioned on its first row that holds
// the values given (trimmed); false when none does.
bool cqjLocaliza(TConsulta& q, TFiltroLinha filtro)
{
  // The search is linear and leaves the cursor on the matching row. ContaExit2 depends on this
  // when it reads CODEMPRESA right after a successful call.
  if (!q.Active()) q.Open();
  for (q.First(); !q.Eof(); q.Next())
    if (cqjLinhaConfere(q, filtro)) return true;
  return false;
}

// A lookup list filled from the rows of a data module's table that hold the
// values given, in the table's order.
void cqjEncheListaDe(TConsulta& q, TComboLookup* lista, TFiltroLinha filtro, const char* chave, const char* texto)
{
  lista->clear();
  if (!q.Active()) q.Open();
  for (q.First(); !q.Eof(); q.Next())
    if (cqjLinhaConfere(q, filtro)) lista->adicionaItem(cqjCampo(q, texto), cqjCampo(q, chave));
  // The list ends with no entry selected, so callers that want to keep a code must set it again
  // afterwards, as PFiltraAgencias does.
  lista->setKeyValue(QVariant());
}

QDate cqjDataCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsDateTime().date() : QDate();
}

// True for an empty field and for one holding only slashes, underscores, points or blanks, such as
// "__/__/____". The date checks use it to tell a field nobody filled from one filled wrongly.
bool cqjSoMascara(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && c != QLatin1Char('.') && !c.isSpace()) return false;
  return true;
}

QDate cqjData(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), kCqjData); }

// "###,###,##0.00" in the Brazilian way.
QString cqjValorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// "##0.00": no thousands separator.
QString cqjValorSemMilhar(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A Brazilian amount: digits, thousands points and one decimal comma only
// (an exponent such as "1E3" is no amount).
bool cqjValor(const QString& texto, double& valor)
{
  QString t = texto.trimmed();
  valor = 0;
  if (t.isEmpty()) return false;
  static const QRegularExpression formato(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
  if (!formato.match(t).hasMatch()) return false;
  t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  valor = t.toDouble(&ok);
  return ok;
}

// A missing cell or unreadable text counts as 0, so totals can be summed without a test per cell.
// Code that must refuse bad text calls cqjValor and looks at its result.
double cqjValorCelula(const QTableWidget* g, int l, int c)
{
  double v = 0;
  const QTableWidgetItem* it = g->item(l, c);
  if (it) cqjValor(it->text(), v);
  return v;
}

QString cqjTexto(const QTableWidget* g, int l, int c)
{
  const QTableWidgetItem* it = g->item(l, c);
  return it ? it->text().trimmed() : QString();
}

// Integration code "2" is active by itself, "3" depends on the tick box, and any other value is
// inactive. With "3" and the box unticked the result is false.
bool cqjAtiva(const QString& valor, const QCheckBox* chave)
{
  return valor == QLatin1String("2") || (valor == QLatin1String("3") && chave->isChecked());
}

QLineEdit* cqjEdit(QWidget* pai, const char* nome, int tamanho = 0)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  return e;
}

TComboLookup* cqjLista(QWidget* pai, const char* nome)
{
  auto* c = new TComboLookup(pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

// Totals are shown with these fields. They are read-only and take no focus, so their values change
// through code alone and the tab order passes over them.
TNumEdit* cqjNumero(QWidget* pai, const char* nome)
{
  TNumEdit* e = pgValor(pai, nome);
  e->setShowSeparator(true);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// Interest and discount cells take digits and the decimal comma only.
class cqjDelegado : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    // The validator limits characters, not form: "1,2,3" can still be typed and is refused later
    // by PGravaCelula. The editor is its parent, so both are freed together.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setObjectName(QStringLiteral("EditorGrade"));
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
    }
    return w;
  }
};

// PLimpaGrade puts title n on column n, so this list must keep the order of the document columns.
// The last titles are blank because those columns show no heading.
const QStringList kCqjTitulosDocs = {QStringLiteral("Selec"),         QStringLiteral("Documento"),
                                     QStringLiteral("Tipo"),          QStringLiteral("Dt_Vencimento"),
                                     QStringLiteral("Valor"),         QStringLiteral("Empresa"),
                                     QStringLiteral("Juros"),         QStringLiteral("Desconto"),
                                     QString(),                       QString(),
                                     QString()};
const QStringList kCqjTitulosCheques = {QStringLiteral("Baixar?"),  QStringLiteral("Emp."),
                                       QStringLiteral("Cód. Banco"), QStringLiteral("Cód. Agência"),
                                       QStringLiteral("Conta"),      QStringLiteral("Nº Cheque"),
                                       QStringLiteral("Emissão"),    QStringLiteral("Entrada"),
                                       QStringLiteral("Valor"),      QStringLiteral("Histórico")};
} // namespace

// ---------------------------------------------------------------------------
// Creation

TFLiqPreRec::TFLiqPreRec(QWidget* pai)
  : TFrmBasico(pai), m_motor(std::make_unique<TPrintFast>()), m_dm2(std::make_unique<TDm2>()),
    m_dmPag(std::make_unique<TDmPag>())
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Liquidação com Cheques Pré Recebidos"));
  // The widgets must exist before anything else here, since the parameters decide the visibility
  // of one button and the lists are filled into combos made by this call.
  montaTela();
  carregaParametros();
  BtRateio->setVisible(m_usaRateio);
  BtConfigurar->setVisible(TFConfigLiqChPre::FUsuarioConfigura(UsuarioAtual));
  // The reversal, the listing of cheque liquidations and the choice of a
  // reversed liquidation whose cheques pay again.
  aoEstornar = [this] { TFrmEstLiqCh::abrir(this); };
  aoListar = [this] { TFRelLiqPagChPre::abrir(this); };
  aoEscolherEstorno = [this] { return TFImpChqEst::FSeleciona(QStringLiteral("P"), this, conexao()); };
  // The lists of branches, payment methods, cash accounts, banks, agencies and accounts run
  // on the tables of the window's own payables data module.
  for (TConsulta* t : {&m_dmPag->Filiais(), &m_dmPag->ForPgto(), &m_dmPag->Bancos(), &m_dmPag->Agencia(),
                       &m_dmPag->Contas(), &m_dmPag->pContas()})
    t->Open();
  cqjEncheListaDe(m_dmPag->Filiais(), MostraEmpresa, {}, "CODEMPRESA", "NOMEEMPRESA");
  cqjEncheListaDe(m_dmPag->ForPgto(), MostraForma, {}, "CODFORMA", "DESCFORMA");
  cqjEncheListaDe(m_dmPag->pContas(), MostraCx, {}, "CONTACX", "DESCRICAO");
  cqjEncheListaDe(m_dmPag->Bancos(), MostraBanco, {}, "CODBANCO", "NOMEBANCO");
  // The operation types must be listed before the clearing below, because BtLimparClick sets the
  // default type and CodOperExit2 refuses a code the list does not hold.
  carregaOperacoes();
  PLimpaGrade(GridDocs, kCqjTitulosDocs);
  PLimpaGrade(GridCheques, kCqjTitulosCheques);
  BtLimparClick();
  BtLimparChClick();
  // At opening the default operation type's bank, agency and account, each
  // when not blank, fill the bank fields, whatever its bank integration.
  lerOperacao();
  if (m_operacao.achou) {
    // Bank, agency, account, in this order: a change of the bank text clears the other two, and a
    // change of the agency clears the account. Filling them the other way round would lose what
    // was just written.
    if (!m_operacao.codBanco.isEmpty()) CodBanco->setText(m_operacao.codBanco);
    if (!m_operacao.codAgen.isEmpty()) CodAgen->setText(m_operacao.codAgen);
    if (!m_operacao.conta.isEmpty()) Conta->setText(m_operacao.conta);
  }
  // Needed last, because BtLimparChClick has just left the buttons in the LimpaCheques state,
  // where searching for documents is disabled.
  HabilitaBotoes(TEstadoBotoes::Criacao);
}

TFLiqPreRec::~TFLiqPreRec() = default;

// Builds the widgets, lays them out, sets the tab order and only then connects the signals, so
// none of the set-up here reaches a handler. The values come later, from the constructor.
void TFLiqPreRec::montaTela()
{
  auto* p = this;
  CodEmpresa = cqjEdit(p, "CodEmpresa", 2);
  MostraEmpresa = cqjLista(p, "MostraEmpresa");
  CodOper = cqjEdit(p, "CodOper", 3);
  MostraOperacao = cqjLista(p, "MostraOperacao");
  ChkCaixa = new QCheckBox(QStringLiteral("Integr. caixa"), p);
  ChkCaixa->setObjectName(QStringLiteral("ChkCaixa"));
  ChkBancos = new QCheckBox(QStringLiteral("Integr. bancos"), p);
  ChkBancos->setObjectName(QStringLiteral("ChkBancos"));
  CodFornec = cqjEdit(p, "CodFornec", 6);
  MostraFornec = cqjEdit(p, "MostraFornec");
  MostraFornec->setReadOnly(true);
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  DataIni = pgEditData(p, "DataIni");
  DataFim = pgEditData(p, "DataFim");
  Dt_Pagto = pgEditData(p, "Dt_Pagto");
  CodForma = cqjEdit(p, "CodForma", 2);
  MostraForma = cqjLista(p, "MostraForma");
  VlrSegunda = cqjNumero(p, "VlrSegunda");
  ContaCxa = cqjEdit(p, "ContaCxa");
  // With this mask the text keeps its points even when nothing is typed, so the account is read
  // through pgDigitos and not tested for an empty string.
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  MostraCx = cqjLista(p, "MostraCx");
  CodBanco = cqjEdit(p, "CodBanco", 4);
  MostraBanco = cqjLista(p, "MostraBanco");
  CodAgen = cqjEdit(p, "CodAgen", 5);
  MostraAgen = cqjLista(p, "MostraAgen");
  Conta = cqjEdit(p, "Conta", 15);
  MostraConta = cqjLista(p, "MostraConta");
  NumCheque = cqjEdit(p, "NumCheque", 10);
  LblNota = new QLabel(QStringLiteral("Para poder liquidar parcialmente, \ndeixe em branco a segunda forma \nde pagamento."), p);
  LblNota->setObjectName(QStringLiteral("LblNota"));
  LblNota->setStyleSheet(QStringLiteral("color: red"));
  LblNota->setVisible(false);

  // Both grids hide the real header and carry their titles in row 0. Every loop over their data
  // therefore starts at 1, and row 0 must be refused wherever a row number comes from the user.
  const auto grade = [p](const char* nome, int colunas, const QList<int>& larguras) {
    auto* g = new QTableWidget(p);
    g->setObjectName(QString::fromLatin1(nome));
    g->setColumnCount(colunas);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (int i = 0; i < larguras.size(); ++i) g->setColumnWidth(i, larguras[i]);
    return g;
  };
  GridDocs = grade("GridDocs", cdQuantidade, {43, 113, 27, 99, 92, 88, 68, 63, 64});
  // The two hidden columns keep the amount paid and the status as the search found them. They
  // travel with the data so that a change made by someone else in the meantime can be noticed.
  GridDocs->setColumnHidden(cdValorPago, true);
  GridDocs->setColumnHidden(cdSituacao, true);
  // These triggers apply to the whole grid, but an editor opens only on cells flagged as editable,
  // which BtLocalizaClick does for interest and discount.
  GridDocs->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::DoubleClicked);
  GridDocs->setItemDelegate(new cqjDelegado(GridDocs));
  GridCheques = grade("GridCheques", ccQuantidade, {43, 31, 72, 69, 98, 76, 64, 72, 68, 421});
  GridCheques->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VlrTotalDocs = cqjNumero(p, "VlrTotalDocs");
  DtEntIni = pgEditData(p, "DtEntIni");
  DtEntFim = pgEditData(p, "DtEntFim");
  RgFilial = new QGroupBox(QStringLiteral("Somente cheques da filial ativa?"), p);
  RgFilial->setObjectName(QStringLiteral("RgFilial"));
  RbFilialSim = new QRadioButton(QStringLiteral("Sim "), RgFilial);
  RbFilialSim->setObjectName(QStringLiteral("RbFilialSim"));
  RbFilialNao = new QRadioButton(QStringLiteral("Não"), RgFilial);
  RbFilialNao->setObjectName(QStringLiteral("RbFilialNao"));
  auto* lf = new QHBoxLayout(RgFilial);
  lf->addWidget(RbFilialSim);
  lf->addWidget(RbFilialNao);
  RgOrdem = new QGroupBox(QStringLiteral("Ordem"), p);
  RgOrdem->setObjectName(QStringLiteral("RgOrdem"));
  RbOrdemEntrada = new QRadioButton(QStringLiteral("Data entrada"), RgOrdem);
  RbOrdemEntrada->setObjectName(QStringLiteral("RbOrdemEntrada"));
  RbOrdemValor = new QRadioButton(QStringLiteral("Valor"), RgOrdem);
  RbOrdemValor->setObjectName(QStringLiteral("RbOrdemValor"));
  auto* lo = new QHBoxLayout(RgOrdem);
  lo->addWidget(RbOrdemEntrada);
  lo->addWidget(RbOrdemValor);
  VlrTotalCheques = cqjNumero(p, "VlrTotalCheques");
  VlrTotalGeral = cqjNumero(p, "VlrTotalGeral");

  const auto botao = [p](const QString& texto, const char* nome, const QString& dica) {
    QPushButton* b = pgBotao(p, texto, nome);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
  };
  BtRateio = botao(QStringLiteral("Rateio"), "BtRateio", QStringLiteral("Rateiar"));
  BtConfigurar = botao(QStringLiteral("Con&figurar"), "BtConfigurar", QStringLiteral("Configuração da Liquidação"));
  BtLocaliza = botao(QStringLiteral("Localiza&r"), "BtLocaliza", QStringLiteral("Localiza documentos"));
  BtOk = botao(QStringLiteral("Liqui&dar"), "BtOk", QStringLiteral("Liquida documentos selecionados"));
  BtEstornar = botao(QStringLiteral("&Estornar"), "BtEstornar", QStringLiteral("Ative a opção de estorno de documentos."));
  BtLimpar = botao(QStringLiteral("&Limpar"), "BtLimpar", QStringLiteral("Limpa o campos da consulta."));
  BtListar = botao(QStringLiteral("Lis&tar"), "BtListar", QString());
  BtLocalizaCh = botao(QStringLiteral("L&ocalizar"), "BtLocalizaCh", QStringLiteral("Localiza cheques pré-recebidos."));
  BtCapCheques = botao(QStringLiteral("Ca&p. Cheques"), "BtCapCheques", QString());
  BtImpChqEst = botao(QStringLiteral("Imp. Chq. Est."), "BtImpChqEst", QStringLiteral("Importar cheques estornados..."));
  BtLimparCh = botao(QStringLiteral("L&impar"), "BtLimparCh", QStringLiteral("Limpa campos da consulta."));
  BtSair = botao(QStringLiteral("&Sair"), "BtSair", QStringLiteral("Saída"));

  auto rot = [p](const QString& t) { return new QLabel(t, p); };
  auto* g = new QGridLayout;
  int l = 0;
  g->addWidget(rot(QStringLiteral("Filial")), l, 0);
  g->addWidget(CodEmpresa, l, 1);
  g->addWidget(MostraEmpresa, l++, 2, 1, 3);
  g->addWidget(rot(QStringLiteral("Tp. oper.")), l, 0);
  g->addWidget(CodOper, l, 1);
  g->addWidget(MostraOperacao, l, 2, 1, 2);
  g->addWidget(ChkCaixa, l, 4);
  g->addWidget(ChkBancos, l++, 5);
  g->addWidget(rot(QStringLiteral("Fornec")), l, 0);
  g->addWidget(CodFornec, l, 1);
  g->addWidget(MostraFornec, l++, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Dt. venc.")), l, 0);
  g->addWidget(DataIni, l, 1);
  g->addWidget(rot(QStringLiteral(" a ")), l, 2);
  g->addWidget(DataFim, l, 3);
  g->addWidget(rot(QStringLiteral("Dt. pgto")), l, 4);
  g->addWidget(Dt_Pagto, l++, 5);
  g->addWidget(rot(QStringLiteral("2º Forma")), l, 0);
  g->addWidget(CodForma, l, 1);
  g->addWidget(MostraForma, l, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Valor")), l, 4);
  g->addWidget(VlrSegunda, l++, 5);
  g->addWidget(rot(QStringLiteral("Conta cx.")), l, 0);
  g->addWidget(ContaCxa, l, 1);
  g->addWidget(MostraCx, l++, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Banco")), l, 0);
  g->addWidget(CodBanco, l, 1);
  g->addWidget(MostraBanco, l++, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Agênc.")), l, 0);
  g->addWidget(CodAgen, l, 1);
  g->addWidget(MostraAgen, l++, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Conta")), l, 0);
  g->addWidget(Conta, l, 1);
  g->addWidget(MostraConta, l, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Nº Cheque")), l, 4);
  g->addWidget(NumCheque, l++, 5);
  g->addWidget(LblNota, l++, 0, 1, 6);
  auto* totDocs = new QHBoxLayout;
  totDocs->addStretch();
  totDocs->addWidget(rot(QStringLiteral("Total Selecionado")));
  totDocs->addWidget(VlrTotalDocs);
  auto* filtroCh = new QHBoxLayout;
  filtroCh->addWidget(rot(QStringLiteral("Data de entrada")));
  filtroCh->addWidget(DtEntIni);
  filtroCh->addWidget(rot(QStringLiteral("a")));
  filtroCh->addWidget(DtEntFim);
  filtroCh->addWidget(RgFilial);
  filtroCh->addWidget(RgOrdem);
  auto* totCh = new QHBoxLayout;
  totCh->addStretch();
  totCh->addWidget(rot(QStringLiteral("Total Selecionado")));
  totCh->addWidget(VlrTotalCheques);
  totCh->addWidget(rot(QStringLiteral("Total Geral")));
  totCh->addWidget(VlrTotalGeral);
  auto* esquerda = new QVBoxLayout;
  esquerda->addLayout(g);
  esquerda->addWidget(GridDocs, 1);
  esquerda->addLayout(totDocs);
  esquerda->addLayout(filtroCh);
  esquerda->addWidget(rot(QStringLiteral("Cheques")));
  esquerda->addWidget(GridCheques, 1);
  esquerda->addLayout(totCh);
  auto* botoes = new QVBoxLayout;
  for (QPushButton* b : {BtRateio, BtConfigurar, BtLocaliza, BtOk, BtEstornar, BtLimpar, BtListar, BtLocalizaCh,
                         BtCapCheques, BtImpChqEst, BtLimparCh, BtSair})
    botoes->addWidget(b);
  botoes->addStretch();
  auto* h = new QHBoxLayout(this);
  h->addLayout(esquerda, 1);
  h->addLayout(botoes);
  resize(900, 680);

  QWidget* ordem[] = {CodEmpresa, MostraEmpresa, CodOper, MostraOperacao, ChkCaixa,  ChkBancos, CodFornec,
                      DataIni,    DataFim,       Dt_Pagto, CodForma,      MostraForma, ContaCxa, MostraCx,
                      CodBanco,   MostraBanco,   CodAgen,  MostraAgen,    Conta,     MostraConta, NumCheque,
                      GridDocs,   DtEntIni,      DtEntFim, RbFilialSim,   RbOrdemEntrada, GridCheques};
  // Links each widget to the one before it. A new field belongs in the array at the place where
  // Enter or Tab should reach it.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  connect(BtLocaliza, &QPushButton::clicked, this, &TFLiqPreRec::BtLocalizaClick);
  connect(BtOk, &QPushButton::clicked, this, &TFLiqPreRec::BtOkClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFLiqPreRec::BtLimparClick);
  connect(BtLocalizaCh, &QPushButton::clicked, this, &TFLiqPreRec::BtLocalizaChClick);
  connect(BtCapCheques, &QPushButton::clicked, this, &TFLiqPreRec::BtCapChequesClick);
  connect(BtImpChqEst, &QPushButton::clicked, this, &TFLiqPreRec::BtImpChqEstClick);
  connect(BtLimparCh, &QPushButton::clicked, this, &TFLiqPreRec::BtLimparChClick);
  connect(BtRateio, &QPushButton::clicked, this, &TFLiqPreRec::BtRateioClick);
  connect(BtConfigurar, &QPushButton::clicked, this, &TFLiqPreRec::BtConfigurarClick);
  connect(BtEstornar, &QPushButton::clicked, this, &TFLiqPreRec::BtEstornarClick);
  connect(BtListar, &QPushButton::clicked, this, &TFLiqPreRec::BtListarClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(CodOper, &QLineEdit::textChanged, this, [this] { CodOperChange(); });
  // An agency belongs to a bank and an account to an agency, so a change above empties what lies
  // below. Code that merely reformats the bank or agency must save and restore the dependent
  // fields, as CodBancoExit2 and CodAgenExit2 do.
  connect(CodBanco, &QLineEdit::textChanged, this, [this] {
    CodAgen->clear();
    Conta->clear();
  });
  connect(CodAgen, &QLineEdit::textChanged, this, [this] { Conta->clear(); });
  connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) MostraFornec->clear();
  });
  // The clicked signal is not sent by setChecked, so unticking the boxes while clearing the window
  // does not run PCamposIntegra on half-cleared fields.
  connect(ChkCaixa, &QCheckBox::clicked, this, [this] { PCamposIntegra(); });
  connect(ChkBancos, &QCheckBox::clicked, this, [this] { PCamposIntegra(); });
  // A double click on interest or discount is left to the cell editor; on any other column it
  // advances the mark of the document.
  connect(GridDocs, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
    if (coluna != cdJuros && coluna != cdDesconto) PEscolheDocumento(linha);
  });
  connect(GridCheques, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PMarcaCheque(linha); });
  // itemChanged also fires for changes made by code, such as marks and colours, which is why
  // PGravaCelula starts by testing m_preenchendo.
  connect(GridDocs, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { PGravaCelula(item); });
  pgLigaCodigoLista(this, CodEmpresa, MostraEmpresa, nullptr, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, CodOper, MostraOperacao, [this] { CodOperExit2(); }, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, CodForma, MostraForma, nullptr, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, CodBanco, MostraBanco, [this] { CodBancoExit2(); }, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, CodAgen, MostraAgen, [this] { PFiltraContas(); }, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, Conta, MostraConta, nullptr, [this] { focusNextChild(); });
  pgLigaContaCaixa(this, ContaCxa, MostraCx, [this] { focusNextChild(); });
  GridDocs->installEventFilter(this);
  GridCheques->installEventFilter(this);
  // Watches the focus of the whole application. The note on partial payment is visible only while
  // the second payment method is being chosen, and reaching its code also refreshes which cash and
  // bank fields, the next in tab order, can be used.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
    LblNota->setVisible(agora == CodForma || agora == MostraForma);
    if (agora == CodForma) PCamposIntegra();
  });
}

// Reads the settings kept for the life of the window. A blank branch setting counts as "N", which
// ties the window to the current branch, and the split is in use only when its setting is "S".
void TFLiqPreRec::carregaParametros()
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select * From PARAPAG"));
  q.Open();
  m_opPadrao = cqjCampo(q, "OPLIQDOCPAGAR");
  m_usaFiliais = cqjCampo(q, "USAFILIAISLIQCHEQUE").toUpper();
  if (m_usaFiliais.isEmpty()) m_usaFiliais = QStringLiteral("N");
  m_exigeAp = cqjCampo(q, "EXIGEAP").toUpper();
  q.setSQL(QStringLiteral("Select * From PARANF"));
  q.Open();
  m_usaRateio = cqjCampo(q, "USARATEIOCXACENTROCUSTO").toUpper() == QLatin1String("S");
}

void TFLiqPreRec::carregaOperacoes()
{
  TConexaoBanco* cn = conexao();
  pgEncheLista(cn, MostraOperacao,
               QStringLiteral("Select CODOPER, DESCRICAO From CdOperc Where (Ativo = 'S' Or Ativo Is Null) And "
                              "TpOperacao = '6'") +
                 FFiltroOperacoesUsuario(cn) + QStringLiteral(" Order By Descricao"),
               "CODOPER", "DESCRICAO");
  // Refilling the list loses the selection, so it is set again from the typed code. If the type is
  // no longer among those listed, no key remains, and BtOkClick relies on that to stop before
  // writing.
  const QString codigo = CodOper->text().trimmed();
  MostraOperacao->setKeyValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
}

void TFLiqPreRec::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored; the set-up below is for showings asked for by the program.
  if (evento->spontaneous()) return;
  BtConfigurar->setVisible(TFConfigLiqChPre::FUsuarioConfigura(UsuarioAtual));
  TServicosJanelas::PAvisaExibicao(windowTitle());
  // Once positioning has succeeded it is not repeated, so a window the user has moved stays where
  // it is when shown again.
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  carregaOperacoes();
}

void TFLiqPreRec::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  // The operation types as the user may use them now.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) carregaOperacoes();
}

// The session's branch comes first. EmpresaAtual steps in when no branch is logged in or its code
// is blank.
QString TFLiqPreRec::filial() const
{
  TSessao* s = TSessao::get();
  const QString f = s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : QString();
  return f.isEmpty() ? EmpresaAtual.trimmed() : f;
}

// Same idea as for the branch: the session's movement date if valid, otherwise the global text,
// which gives an invalid date when it does not follow the format.
QDate TFLiqPreRec::dataMovimento() const
{
  const QDate d = TSessao::get()->getDataMovimento();
  return d.isValid() ? d : QDate::fromString(DataMovAtual.trimmed(), kCqjData);
}

// ---------------------------------------------------------------------------
// Operation type and integrations

void TFLiqPreRec::lerOperacao()
{
  // Cleared first, so a blank or unknown code leaves achou false. Both integrations then count as
  // inactive instead of keeping the answer of the previous type.
  m_operacao = TOperacao();
  const QString codigo = CodOper->text().trimmed();
  if (codigo.isEmpty()) return;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select TPOPERACAO, INTBAN, INTCXA, CODBANCO, CODAGEN, CONTA From CdOperC Where CODOPER = "
                          ":PCODOPER"));
  q.ParamByName(QStringLiteral("PCODOPER")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return;
  m_operacao.achou = true;
  m_operacao.tpOperacao = cqjCampo(q, "TPOPERACAO");
  m_operacao.intBan = cqjCampo(q, "INTBAN");
  m_operacao.intCxa = cqjCampo(q, "INTCXA");
  m_operacao.codBanco = cqjCampo(q, "CODBANCO");
  m_operacao.codAgen = cqjCampo(q, "CODAGEN");
  m_operacao.conta = cqjCampo(q, "CONTA");
}

bool TFLiqPreRec::FCaixaAtivo() const { return m_operacao.achou && cqjAtiva(m_operacao.intCxa, ChkCaixa); }
bool TFLiqPreRec::FBancoAtivo() const { return m_operacao.achou && cqjAtiva(m_operacao.intBan, ChkBancos); }

// The typed code must also be the one selected in the list. A code that was typed but not yet
// checked, or that does not exist, does not count as a second payment method.
bool TFLiqPreRec::FSegundaForma() const
{
  const QString codigo = CodForma->text().trimmed();
  return !codigo.isEmpty() && MostraForma->KeyValue().toString() == codigo;
}

bool TFLiqPreRec::FPermiteContaCaixaLiq() const
{
  // Read from the database at each call, so a change of the setting takes effect without reopening
  // the window.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select PERMITECNTCAIXALIQUIDACAO From PARAPAG"));
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

void TFLiqPreRec::CodOperChange()
{
  // Runs at each change of the text, so also while a code is half typed. Clearing the window skips
  // it through the flag and reads the operation itself afterwards.
  if (m_preenchendo) return;
  lerOperacao();
  ChkCaixa->setVisible(m_operacao.intCxa == QLatin1String("3"));
  ChkBancos->setVisible(m_operacao.intBan == QLatin1String("3"));
  // Bank, agency, account and cash account were filled for the previous type and must not be
  // carried over to the new one.
  for (QLineEdit* e : {CodBanco, CodAgen, Conta, ContaCxa}) e->clear();
  PCamposIntegra();
}

void TFLiqPreRec::PCamposIntegra()
{
  const bool banco = FBancoAtivo();
  for (QWidget* w : std::initializer_list<QWidget*>{CodBanco, MostraBanco, CodAgen, MostraAgen, Conta, MostraConta,
                                                   NumCheque})
    w->setEnabled(banco);
  // Unticking an optional bank integration also empties the agency and the account, because
  // clearing the bank text triggers their clearing.
  if (!ChkBancos->isChecked() && m_operacao.intBan == QLatin1String("3")) {
    CodBanco->clear();
    NumCheque->clear();
  }
  // The cash account can be open without cash integration: the general parameter is enough. When
  // neither applies, the field is emptied so that no leftover account reaches the liquidation.
  const bool conta = FCaixaAtivo() || FPermiteContaCaixaLiq();
  ContaCxa->setEnabled(conta);
  MostraCx->setEnabled(conta);
  if (!conta) ContaCxa->clear();
}

void TFLiqPreRec::PFiltraAgencias()
{
  // The agency code is kept aside because refilling the list drops its selection; it is selected
  // again among the agencies of the current bank.
  const QString banco = CodBanco->text().trimmed();
  const QString atual = CodAgen->text().trimmed();
  cqjEncheListaDe(m_dmPag->Agencia(), MostraAgen, {{"CODBANCO", banco}}, "CODAGEN", "NOMEAGEN");
  MostraAgen->setKeyValue(atual.isEmpty() ? QVariant() : QVariant(atual));
}

void TFLiqPreRec::PFiltraContas()
{
  const QString atual = Conta->text().trimmed();
  // Accounts are filtered by bank and agency together, since the same agency code may exist at two
  // banks. The account number serves both as key and as text.
  cqjEncheListaDe(m_dmPag->Contas(), MostraConta,
                  {{"CODBANCO", CodBanco->text().trimmed()}, {"CODAGEN", CodAgen->text().trimmed()}}, "CONTA",
                  "CONTA");
  MostraConta->setKeyValue(atual.isEmpty() ? QVariant() : QVariant(atual));
}

// Several checks run after the focus has moved. This lets a user who is leaving or clearing the
// window go on without being held by a message about a field that is about to be emptied.
bool TFLiqPreRec::FFocoEmSairOuLimpar() const
{
  QWidget* f = QApplication::focusWidget();
  return f == BtSair || f == BtLimpar;
}

// ---------------------------------------------------------------------------
// Field checks

bool TFLiqPreRec::CodEmpresaExit2()
{
  if (!CodEmpresa->isEnabled()) return true;
  const QString codigo = CodEmpresa->text().trimmed();
  // A blank branch is accepted here; the document search then uses the branch returned by
  // filial().
  if (codigo.isEmpty()) return true;
  CodEmpresa->setText(FZeroEsquerda(codigo, 2));
  if (!cqjLocaliza(m_dmPag->Filiais(), {{"CODEMPRESA", CodEmpresa->text()}}))
    return pgRecusa(CodEmpresa, QStringLiteral("Filial não encontrada."), true);
  return true;
}

bool TFLiqPreRec::CodOperExit2()
{
  // A disabled field passes unchecked. After the documents have been found the criteria are
  // locked, so later calls return here and keep the type that was validated for the search.
  if (!CodOper->isEnabled()) return true;
  // A refusal puts the default type back, gives it the focus and returns false. Changing the text
  // also runs CodOperChange, which adapts the integration fields to that type.
  const auto recusa = [this](const QString& m) {
    TMessageUtil::FAlerta(m + kCqjVerifique);
    CodOper->setText(m_opPadrao);
    TMessageUtil::PFoco(CodOper);
    return false;
  };
  if (CodOper->text().trimmed().isEmpty()) {
    // The user has moved on to the list to choose a type there, so the check fails quietly instead
    // of interrupting with a message.
    if (QApplication::focusWidget() == MostraOperacao) return false;
    return recusa(QStringLiteral("Tipo de Operação não pode ficar em branco."));
  }
  const QString codigo = FZeroEsquerda(CodOper->text().trimmed(), 3);
  // Written only when the padding changes it, for example "7" to "007". Such a change runs
  // CodOperChange, which empties the bank fields and the cash account.
  if (CodOper->text() != codigo) CodOper->setText(codigo);
  MostraOperacao->setKeyValue(codigo);
  // The list holds only the liquidation types the user may use.
  if (MostraOperacao->KeyValue().isNull()) return recusa(QStringLiteral("Tipo de Operação não cadastrada."));
  lerOperacao();
  if (m_operacao.tpOperacao != QLatin1String("6")) return recusa(QStringLiteral("Tipo de operação inválido."));
  ChkBancos->setVisible(m_operacao.intBan == QLatin1String("3"));
  ChkCaixa->setVisible(m_operacao.intCxa == QLatin1String("3"));
  PCamposIntegra();
  // The type's own bank data is proposed for mandatory integration "2" and only while the three
  // fields are blank, so typed values are kept. Each level is filled after the one above passes
  // its check, because that check also loads the list for the next level.
  if (m_operacao.intBan == QLatin1String("2") && CodBanco->text().trimmed().isEmpty() &&
      CodAgen->text().trimmed().isEmpty() && Conta->text().trimmed().isEmpty()) {
    if (!m_operacao.codBanco.isEmpty()) {
      CodBanco->setText(m_operacao.codBanco);
      if (CodBancoExit2() && !m_operacao.codAgen.isEmpty()) {
        CodAgen->setText(m_operacao.codAgen);
        if (CodAgenExit2() && !m_operacao.conta.isEmpty()) {
          Conta->setText(m_operacao.conta);
          ContaExit2();
        }
      }
    } else {
      for (TComboLookup* c : {MostraBanco, MostraAgen, MostraConta}) c->setKeyValue(QVariant());
    }
  }
  return true;
}

bool TFLiqPreRec::CodFornecExit2()
{
  if (!CodFornec->isEnabled() || QApplication::focusWidget() == BtLocaliza) return true;
  // A blank supplier opens the search window. If the user closes it without choosing, the focus
  // returns to the field and the check fails.
  if (CodFornec->text().trimmed().isEmpty()) {
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodFornec);
      return false;
    }
  }
  const QString codigo = FZeroEsquerda(CodFornec->text().trimmed(), 6);
  CodFornec->setText(codigo);
  if (!apFLocalizaFornece(*m_dm2, codigo)) {
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não cadastrado."), true);
  }
  // The name is read from the data module that the lookup above has just positioned, so the two
  // calls must stay in this order.
  MostraFornec->setText(apNomeFornece(*m_dm2).toUpper());
  return true;
}

// Serves the due dates and the cheque entry dates alike. A blank start becomes 01/01/1901, written
// into the field so that the user sees the limit in use.
bool TFLiqPreRec::FValidaDataIni(QLineEdit* ini)
{
  if (cqjSoMascara(ini->text())) {
    ini->setText(QStringLiteral("01/01/1901"));
    return true;
  }
  ini->setText(pgCompletaData(ini->text()));
  if (!cqjData(ini).isValid()) return pgRecusa(ini, QStringLiteral("Data inválida."), true);
  return true;
}

// The start is checked first because the comparison needs two valid dates. A blank end becomes
// 01/01/2999, and equal dates are accepted as a one-day period.
bool TFLiqPreRec::FValidaDataFim(QLineEdit* ini, QLineEdit* fim)
{
  if (!FValidaDataIni(ini)) return false;
  if (cqjSoMascara(fim->text())) fim->setText(QStringLiteral("01/01/2999"));
  else fim->setText(pgCompletaData(fim->text()));
  if (!cqjData(fim).isValid()) return pgRecusa(fim, QStringLiteral("Data inválida."), true);
  if (cqjData(ini) > cqjData(fim))
    return pgRecusa(fim, QStringLiteral("Data final deverá ser maior que a data inicial."), true);
  return true;
}

bool TFLiqPreRec::DataIniExit2() { return FValidaDataIni(DataIni); }
bool TFLiqPreRec::DataFimExit2() { return FValidaDataFim(DataIni, DataFim); }

bool TFLiqPreRec::Dt_PagtoExit2()
{
  if (FFocoEmSairOuLimpar()) return true;
  const QDate movimento = dataMovimento();
  // A blank payment date takes the movement date, which is also the latest one allowed: with
  // movement on 10/05, 09/05 and 10/05 pass and 11/05 is refused.
  if (cqjSoMascara(Dt_Pagto->text())) Dt_Pagto->setText(movimento.toString(kCqjData));
  else Dt_Pagto->setText(pgCompletaData(Dt_Pagto->text()));
  const QDate d = cqjData(Dt_Pagto);
  if (!d.isValid()) return pgRecusa(Dt_Pagto, QStringLiteral("Data inválida."), true);
  if (d > movimento)
    return pgRecusa(Dt_Pagto, QStringLiteral("Data de pagamento não pode ser maior a data do movimento."), true);
  // With cash integration the date must also fall within the branch's cash period in PERICXA, both
  // ends included. A branch without a period there is refused too.
  if (FCaixaAtivo()) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select DATAINI, DATAFIM From PERICXA Where CODEMPRESA = :PCODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial());
    q.Open();
    if (q.IsEmpty() || d < cqjDataCampo(q, "DATAINI") || d > cqjDataCampo(q, "DATAFIM")) {
      PMsgPeriodoCaixa();
      Dt_Pagto->clear();
      TMessageUtil::PFoco(Dt_Pagto);
      return false;
    }
  }
  return true;
}

bool TFLiqPreRec::CodFormaExit2()
{
  if (FFocoEmSairOuLimpar()) return false;
  const QString codigo = CodForma->text().trimmed();
  // A blank code is valid and means there is no second payment method; the cheques alone then pay,
  // in full or in part.
  if (codigo.isEmpty()) return true;
  CodForma->setText(FZeroEsquerda(codigo, 2));
  MostraForma->setKeyValue(CodForma->text());
  if (MostraForma->KeyValue().isNull()) return pgRecusa(CodForma, QStringLiteral("Forma de pagamento inválida."), true);
  // Once the method is accepted, its amount is set to what the cheques leave open.
  PAtualizaSegunda();
  return true;
}

bool TFLiqPreRec::ContaCxaExit2()
{
  const bool pedida = FPermiteContaCaixaLiq();
  // A disabled field is checked only when the general parameter asks for a cash account; otherwise
  // there is nothing to validate.
  if (!ContaCxa->isEnabled() && !pedida) return true;
  if (FFocoEmSairOuLimpar()) return false;
  const QString conta = pgDigitos(ContaCxa->text());
  if (conta.isEmpty()) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select LIQCHGERACXUNICO From PARAPAG"));
    q.Open();
    // A blank setting counts as "S". In that case an empty account is refused, unless the last key
    // was Enter, which lets the user walk through the field; BtLocalizaClick makes its own test
    // for a missing account when the parameter requires one.
    QString unico = cqjCampo(q, "LIQCHGERACXUNICO").toUpper();
    if (unico.isEmpty()) unico = QStringLiteral("S");
    if (unico == QLatin1String("S") && !FUltimaTeclaEnter())
      return pgRecusa(ContaCxa, QStringLiteral("Conta caixa não pode ficar em branco."), false);
    PFocoAposContaCaixa();
    return true;
  }
  MostraCx->setKeyValue(conta);
  if (MostraCx->KeyValue().isNull()) return pgRecusa(ContaCxa, QStringLiteral("Conta caixa inválida."), false);
  PFocoAposContaCaixa();
  return true;
}

void TFLiqPreRec::PFocoAposContaCaixa()
{
  // Moves the focus only during the criteria stage. Once the documents are listed BtLocaliza is
  // disabled, so the same check run from BtOkClick does not pull the focus back to the bank.
  if (!BtLocaliza->isEnabled() || QApplication::focusWidget() == BtLocaliza) return;
  if (CodBanco->isEnabled() && CodBanco->isVisible()) TMessageUtil::PFoco(CodBanco);
  else TMessageUtil::PFoco(BtLocaliza);
}

bool TFLiqPreRec::CodBancoExit2()
{
  if (!CodBanco->isEnabled()) return true;
  if (QApplication::focusWidget() == BtSair) return false;
  // When the user is clearing the window the agency list is still refreshed for the current bank,
  // but no message is shown.
  if (QApplication::focusWidget() == BtLimpar) {
    PFiltraAgencias();
    return false;
  }
  const QString codigo = CodBanco->text().trimmed();
  if (codigo.isEmpty()) {
    // Enter may pass over a blank bank. Completeness is tested again before the search and before
    // the liquidation, so the blank does not get through when bank integration is active.
    if (FUltimaTeclaEnter()) return true;
    return pgRecusa(CodBanco, QStringLiteral("O banco não pode ficar em branco."), false);
  }
  const QString cheio = FZeroEsquerda(codigo, 4);
  if (CodBanco->text() != cheio) {
    // Writing the padded code, such as "33" to "0033", empties agency and account through
    // textChanged. They are saved and put back because the bank itself has not changed.
    const QString agencia = CodAgen->text(), conta = Conta->text();
    CodBanco->setText(cheio);
    CodAgen->setText(agencia);
    Conta->setText(conta);
  }
  MostraBanco->setKeyValue(cheio);
  if (MostraBanco->KeyValue().isNull()) return pgRecusa(CodBanco, QStringLiteral("Código inválido."), true);
  PFiltraAgencias();
  CodAgen->setEnabled(true);
  MostraAgen->setEnabled(true);
  return true;
}

bool TFLiqPreRec::CodAgenExit2()
{
  if (!CodAgen->isEnabled()) return true;
  const QString codigo = CodAgen->text().trimmed();
  if (codigo.isEmpty()) {
    if (FUltimaTeclaEnter()) return true;
    return pgRecusa(CodAgen, QStringLiteral("A agência não pode ficar em branco."), false);
  }
  const QString cheio = FZeroEsquerda(codigo, 5);
  if (CodAgen->text() != cheio) {
    // Same precaution as for the bank, one level down: the padded agency clears the account, which
    // is restored at once.
    const QString conta = Conta->text();
    CodAgen->setText(cheio);
    Conta->setText(conta);
  }
  if (!cqjLocaliza(m_dmPag->Agencia(), {{"CODBANCO", CodBanco->text().trimmed()}, {"CODAGEN", cheio}}))
    return pgRecusa(CodAgen, QStringLiteral("Agência inválida."), false);
  if (QApplication::focusWidget() != BtOk) PFiltraContas();
  return true;
}

bool TFLiqPreRec::ContaExit2()
{
  if (!Conta->isEnabled()) return true;
  if (FFocoEmSairOuLimpar()) return false;
  // The account is mandatory with integration "2" or with the bank box ticked. Otherwise a blank
  // one passes, and one that is filled must still exist for that bank and agency.
  const bool exigida = m_operacao.intBan == QLatin1String("2") || ChkBancos->isChecked();
  const QString codigo = Conta->text().trimmed();
  if (codigo.isEmpty()) {
    if (exigida && QApplication::focusWidget() != MostraConta)
      return pgRecusa(Conta, QStringLiteral("A conta não pode ficar em branco."), false);
    return true;
  }
  TConsulta& q = m_dmPag->Contas();
  if (!cqjLocaliza(q, {{"CODBANCO", CodBanco->text().trimmed()}, {"CODAGEN", CodAgen->text().trimmed()},
                       {"CONTA", codigo}}))
    return pgRecusa(Conta, QStringLiteral("Conta inválida."), true);
  if (exigida) {
    // Read from the row on which cqjLocaliza has just stopped; nothing may move that query in
    // between.
    const QString empresa = cqjCampo(q, "CODEMPRESA");
    if (empresa.isEmpty()) return pgRecusa(Conta, QStringLiteral("A empresa desta conta não foi inicializada."), true);
    // A mandatory account must belong to the current branch, except that company "ZZ" is accepted
    // for every branch.
    if (empresa != QLatin1String("ZZ") && empresa != filial())
      return pgRecusa(Conta, QStringLiteral("A empresa desta conta é diferente da empresa atual."), true);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Buttons and clearing

void TFLiqPreRec::HabilitaBotoes(TEstadoBotoes estado)
{
  // Localiza&r, Liqui&dar, &Estornar, &Limpar, &Sair, L&ocalizar, L&impar, Imp. Chq. Est.
  static const QMap<TEstadoBotoes, QList<bool>> tabela = {
    {TEstadoBotoes::Criacao, {true, false, true, true, true, false, true, false}},
    {TEstadoBotoes::DocumentosAchados, {false, false, false, true, true, true, true, true}},
    {TEstadoBotoes::ChequesAchados, {false, true, false, false, true, false, true, false}},
    {TEstadoBotoes::LimpaCheques, {false, false, false, true, true, true, true, true}},
  };
  // Each state needs a row of eight values in the order of the button list below. A state missing
  // from the table would give an empty list, and the loop would read past its end.
  const QList<bool>& e = tabela.value(estado);
  const QList<QPushButton*> botoes = {BtLocaliza, BtOk, BtEstornar, BtLimpar, BtSair, BtLocalizaCh, BtLimparCh,
                                      BtImpChqEst};
  for (int i = 0; i < botoes.size(); ++i) botoes[i]->setEnabled(e[i]);
}

void TFLiqPreRec::PLimpaGrade(QTableWidget* grade, const QStringList& titulos)
{
  // The flag is restored to its previous value, not simply switched off, because BtLimparClick
  // calls this in the middle of its own filling and still needs it on.
  const bool antes = m_preenchendo;
  m_preenchendo = true;
  grade->clearContents();
  // An empty grid has two rows: the titles and one blank row. Methods that take a row number
  // therefore also test whether the row holds data.
  grade->setRowCount(2);
  for (int c = 0; c < grade->columnCount(); ++c) {
    auto* it = new QTableWidgetItem(titulos.value(c));
    // Enabled but neither selectable nor editable, so a title cannot be chosen or changed like a
    // document.
    it->setFlags(Qt::ItemIsEnabled);
    it->setBackground(QApplication::palette().button());
    grade->setItem(0, c, it);
  }
  // The title row is a row of the grid: its columns are never narrower.
  PAlargaColunasAoConteudo(grade);
  m_preenchendo = antes;
}

void TFLiqPreRec::BtLimparClick()
{
  // Keeps the clearing from reacting to itself: without the flag, writing the default type would
  // run CodOperChange before the rest of the window is ready.
  m_preenchendo = true;
  for (QWidget* w : std::initializer_list<QWidget*>{CodBanco, MostraBanco, CodAgen, MostraAgen, Conta, MostraConta,
                                                   ContaCxa, MostraCx})
    w->setEnabled(false);
  for (QLineEdit* e : {CodEmpresa, CodFornec, MostraFornec, DataIni, DataFim, Dt_Pagto, CodForma, ContaCxa, NumCheque,
                       CodBanco, CodAgen, Conta})
    e->clear();
  for (TComboLookup* c : {MostraEmpresa, MostraForma, MostraCx, MostraBanco, MostraAgen, MostraConta})
    c->setKeyValue(QVariant());
  VlrTotalDocs->setValue(0);
  m_totalNaoParcial = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{CodOper, MostraOperacao, CodFornec, DataIni, DataFim, Dt_Pagto,
                                                   CodForma, MostraForma})
    w->setEnabled(true);
  for (QCheckBox* c : {ChkCaixa, ChkBancos}) {
    c->setChecked(false);
    c->setVisible(false);
    c->setEnabled(true);
  }
  NumCheque->setEnabled(false);
  VlrSegunda->setValue(0);
  CodOper->setText(m_opPadrao);
  RbFilialSim->setChecked(true);
  RbOrdemEntrada->setChecked(true);
  PLimpaGrade(GridDocs, kCqjTitulosDocs);
  GridDocs->setEnabled(false);
  m_escolhidos = 0;
  m_modoParcial = TModoParcialLiqCheque::Nenhum;
  m_preenchendo = false;
  // CodOperChange was silenced above, so the default type is read here by hand. CodOperExit2 then
  // sets the integration fields and may fill in the type's own bank data.
  lerOperacao();
  if (!CodOper->text().trimmed().isEmpty()) CodOperExit2();
  HabilitaBotoes(TEstadoBotoes::Criacao);
  MostraAgen->clear();
  MostraConta->clear();
  // With "S" the user chooses the branch and starts there; otherwise the field shows the current
  // branch, locked, and the focus goes to the operation type.
  if (m_usaFiliais == QLatin1String("S")) {
    CodEmpresa->setEnabled(true);
    MostraEmpresa->setEnabled(true);
    TMessageUtil::PFoco(CodEmpresa);
  } else {
    CodEmpresa->setText(filial());
    CodEmpresa->setEnabled(false);
    MostraEmpresa->setEnabled(false);
  }
  // The split belongs to the documents just removed, so it goes with them.
  m_rateio.reset();
  if (m_usaFiliais != QLatin1String("S")) TMessageUtil::PFoco(CodOper);
}

void TFLiqPreRec::BtLimparChClick()
{
  // -1 means that no reversed liquidation was imported. A number left over here would be attached
  // to the next liquidation through FDadosLiquidacao.
  m_liquidacaoImportada = -1;
  DtEntIni->clear();
  DtEntFim->clear();
  VlrTotalCheques->setValue(0);
  VlrTotalGeral->setValue(0);
  PLimpaGrade(GridCheques, kCqjTitulosCheques);
  GridCheques->setEnabled(false);
  // This state leaves the document search disabled, so code that clears the whole window calls
  // BtLimparClick after this method, which sets the initial state.
  HabilitaBotoes(TEstadoBotoes::LimpaCheques);
  if (m_usaFiliais == QLatin1String("S")) {
    CodEmpresa->setEnabled(true);
    TMessageUtil::PFoco(CodEmpresa);
  } else {
    CodEmpresa->setText(filial());
  }
}

// Decides whether Esc closes the window or clears it. Branch and operation type are not looked at,
// because clearing fills them with defaults and the window would then never count as empty.
bool TFLiqPreRec::FJanelaVazia() const
{
  for (const QLineEdit* e : {DataIni, DataFim, Dt_Pagto, DtEntIni, DtEntFim})
    if (!cqjSoMascara(e->text())) return false;
  if (!CodFornec->text().trimmed().isEmpty()) return false;
  for (const TComboLookup* c : {MostraCx, MostraBanco, MostraForma, MostraAgen, MostraConta})
    if (!c->KeyValue().isNull() && !c->KeyValue().toString().isEmpty()) return false;
  return !(VlrSegunda->Value() > 0);
}

bool TFLiqPreRec::FTeclaEsc()
{
  QWidget* f = focusWidget();
  // The focus is inside a cell editor, so Esc is left to it and cancels the edit without touching
  // the window.
  if (f && ((f != GridDocs && GridDocs->isAncestorOf(f)))) return false;
  if (FJanelaVazia()) {
    close();
    return true;
  }
  // Cheques first, then documents, so that the buttons end in the initial state. A second Esc then
  // finds an empty window and closes it, unless clearing has filled in default bank data.
  BtLimparChClick();
  BtLimparClick();
  return true;
}

bool TFLiqPreRec::FTeclaEnter()
{
  // Taken before the base class moves the focus. The checks below run for the field that was left,
  // while those that call QApplication::focusWidget() see where the user went.
  QWidget* deixado = focusWidget();
  // Enter in the documents grid is passed on so that a cell editor can commit its value; in the
  // cheques grid it is swallowed and does nothing.
  if (deixado && (deixado == GridDocs || GridDocs->isAncestorOf(deixado))) return false;
  if (deixado && (deixado == GridCheques || GridCheques->isAncestorOf(deixado))) return true;
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == CodEmpresa) CodEmpresaExit2();
  else if (deixado == CodOper) CodOperExit2();
  else if (deixado == CodFornec) {
    // CodFornecExit2 may have opened the supplier search, which takes the focus, so the next field
    // is set explicitly.
    if (CodFornecExit2()) TMessageUtil::PFoco(DataIni);
  } else if (deixado == DataIni) DataIniExit2();
  else if (deixado == DataFim) DataFimExit2();
  else if (deixado == Dt_Pagto) Dt_PagtoExit2();
  else if (deixado == CodForma) CodFormaExit2();
  else if (deixado == ContaCxa) ContaCxaExit2();
  else if (deixado == CodBanco) CodBancoExit2();
  else if (deixado == CodAgen) CodAgenExit2();
  else if (deixado == Conta) ContaExit2();
  else if (deixado == NumCheque) {
    if (BtOk->isEnabled()) TMessageUtil::PFoco(BtOk);
  } else if (deixado == DtEntIni) FValidaDataIni(DtEntIni);
  else if (deixado == DtEntFim) FValidaDataFim(DtEntIni, DtEntFim);
  return true;
}

bool TFLiqPreRec::eventFilter(QObject* alvo, QEvent* evento)
{
  // Esc over an open lookup list is the window's: the list closes, its code is
  // cleared (the agency keeps its own) and focused, and a window with anything
  // filled is cleared.
  if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
    m_escDaLista = false;
  // The key press that follows an Esc taken over a list is already dealt with.
  if (m_escDaLista && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
    return true;
  if (pgEventoEsc(evento)) {
    const QPair<TComboLookup*, QLineEdit*> listas[] = {
      {MostraEmpresa, CodEmpresa}, {MostraOperacao, CodOper}, {MostraForma, CodForma}, {MostraCx, ContaCxa},
      {MostraBanco, CodBanco},     {MostraAgen, CodAgen},     {MostraConta, Conta}};
    for (const auto& [lista, codigo] : listas) {
      if (!FListaAberta(lista)) continue;
      evento->accept();
      // One press of Esc can arrive more than once. The flag makes the filter swallow the repeats
      // until the key is released, so the window is not also closed by the press that closed the
      // list.
      m_escDaLista = true;
      lista->hidePopup();
      if (codigo != CodAgen) {
        codigo->clear();
        lista->setKeyValue(QVariant());
      }
      TMessageUtil::PFoco(codigo);
      // Anything still filled after the list was dealt with leads to a full clearing, in the same
      // order as in FTeclaEsc.
      if (!FJanelaVazia()) {
        BtLimparChClick();
        BtLimparClick();
      }
      return true;
    }
  }
  if (evento->type() == QEvent::KeyPress && (alvo == GridDocs || alvo == GridCheques)) {
    auto* k = static_cast<QKeyEvent*>(evento);
    auto* g = static_cast<QTableWidget*>(alvo);
    const int linha = g->currentRow(), coluna = g->currentColumn();
    if (alvo == GridDocs && linha > 0) {
      // Blank interest and discount become "0,00" at the first key.
      for (int c : {int(cdJuros), int(cdDesconto)})
        if (GridDocs->item(linha, c) && GridDocs->item(linha, c)->text().trimmed().isEmpty())
          GridDocs->item(linha, c)->setText(QStringLiteral("0,00"));
    }
    // Space does what a double click does in either grid; the row checks are left to the methods
    // called.
    if (k->key() == Qt::Key_Space) {
      if (alvo == GridDocs) PEscolheDocumento(linha);
      else PMarcaCheque(linha);
      return true;
    }
    // Printable keys are swallowed outside interest and discount, so typing does not jump to
    // another cell through the table's keyboard search.
    if (alvo == GridDocs && !k->text().isEmpty() && k->text().at(0).isPrint() && coluna != cdJuros &&
        coluna != cdDesconto)
      return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// ---------------------------------------------------------------------------
// Documents

void TFLiqPreRec::BtLocalizaClick()
{
  // Guards calls that do not come from a mouse click, since a disabled button marks a stage at
  // which the criteria must not change.
  if (!BtLocaliza->isEnabled()) return;
  if (!CodOperExit2()) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    pgRecusa(CodFornec, QStringLiteral("Fornecedor não pode ficar em branco."), false);
    return;
  }
  if (!CodFornecExit2() || !DataIniExit2() || !DataFimExit2() || !Dt_PagtoExit2()) return;
  const bool pedida = FPermiteContaCaixaLiq();
  if (FCaixaAtivo() && !ContaCxaExit2()) return;
  if (FBancoAtivo()) {
    if (pedida && !ContaCxaExit2()) return;
    if (!CodBancoExit2() || !CodAgenExit2() || !ContaExit2()) return;
    // The single checks let a blank through after Enter, so the four bank fields are tested
    // together here. With bank integration the search does not start until bank, agency, account
    // and cheque number are filled.
    if (CodBanco->text().trimmed().isEmpty() || CodAgen->text().trimmed().isEmpty() ||
        Conta->text().trimmed().isEmpty() || NumCheque->text().trimmed().isEmpty()) {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, kCqjAlerta,
                            QStringLiteral("Os dados da integração bancária estão incompletos."));
      if (CodBanco->isEnabled()) TMessageUtil::PFoco(CodBanco);
      return;
    }
  }
  if (pedida && pgDigitos(ContaCxa->text()).isEmpty()) {
    pgRecusa(ContaCxa, QStringLiteral("Conta caixa não pode ficar em branco."), false);
    return;
  }
  // The stage changes before the query: from here on the criteria are locked, because the listed
  // documents belong to them. If nothing is found, BtLimparClick opens them again.
  HabilitaBotoes(TEstadoBotoes::DocumentosAchados);
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa, MostraEmpresa, CodOper, MostraOperacao, CodFornec,
                                                   DataIni, DataFim, Dt_Pagto, CodForma, MostraForma, ContaCxa,
                                                   MostraCx, CodBanco, MostraBanco, CodAgen, MostraAgen, Conta,
                                                   MostraConta, NumCheque, ChkCaixa, ChkBancos})
    w->setEnabled(false);

  // Held by a pointer so that the waiting cursor can be removed before the message shown when
  // there are no documents.
  auto espera = std::make_unique<TCursorEspera>();
  {
    // Read again for each search, because it decides whether documents without an AP number are
    // left out and may have changed since the window was opened.
    TConsulta p(conexao());
    p.setSQL(QStringLiteral("Select EXIGEAP From PARAPAG"));
    p.Open();
    m_exigeAp = cqjCampo(p, "EXIGEAP").toUpper();
  }
  // The amount offered is what remains open. A document of 1000 with 200 paid, 50 discount and 10
  // interest already recorded shows 1000 - 200 - 50 + 10 = 760.
  QString sql = QStringLiteral(
    "SELECT CODEMPRESA, CODDOCTO, TIPODOCTO, DT_VENCIMENTO, SITUACAO, VALORPAGO, "
    "(VALORDOCTO - VALORPAGO - VALORDESC + JUROSMULTA) AS VALOR FROM DOCUPAG "
    "WHERE (DT_VENCIMENTO BETWEEN :PARDATAINI AND :PARDATAFIM) AND (CODEMPRESA = :PCODEMPRESA) "
    "AND (CODFORNEC = :PARCODFORNEC) AND (SITUACAO IN ('1', '3', '5')) AND (TIPODOCTO NOT IN ('OC', 'OM'))");
  // Payables released from a borderô carry no number: they wait for a new one.
  if (m_exigeAp == QLatin1String("S") || m_exigeAp == QLatin1String("T"))
    sql += QStringLiteral(" AND (NUMEROAP IS NOT NULL AND TRIM(NUMEROAP) <> '')");
  // Types registered as supplier forecasts are left out as well, since a forecast is not yet a
  // debt to be paid.
  sql += QStringLiteral(" AND DOCUPAG.TIPODOCTO NOT IN (SELECT TIPODOCTO FROM PREVISAOFORNECEDOR) "
                        "ORDER BY DT_VENCIMENTO");
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PARDATAINI")).setAsDateTime(cqjData(DataIni).startOfDay());
  q.ParamByName(QStringLiteral("PARDATAFIM")).setAsDateTime(cqjData(DataFim).startOfDay());
  const QString empresa = CodEmpresa->text().trimmed();
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(empresa.isEmpty() ? filial() : empresa);
  q.ParamByName(QStringLiteral("PARCODFORNEC")).setAsString(CodFornec->text().trimmed());
  q.Open();
  if (q.IsEmpty()) {
    espera.reset();
    TMessageUtil::PMostra(TTipoMensagem::Alerta, kCqjAlerta,
                          QStringLiteral("Não foi encontrado nenhum registro no período e fornecedor especificado."));
    BtLimparClick();
    TMessageUtil::PFoco(CodOper);
    return;
  }
  // Each cell written below fires itemChanged; without the flag every "0,00" would start a
  // validation of the unfinished grid.
  m_preenchendo = true;
  GridDocs->setRowCount(1);
  for (int l = 1; !q.Eof(); q.Next(), ++l) {
    GridDocs->setRowCount(l + 1);
    const auto poe = [this, l](int c, const QString& t, bool editavel = false) {
      auto* it = new QTableWidgetItem(t);
      Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (editavel) f |= Qt::ItemIsEditable;
      it->setFlags(f);
      GridDocs->setItem(l, c, it);
    };
    poe(cdSelec, QString());
    poe(cdDocumento, cqjCampo(q, "CODDOCTO"));
    poe(cdTipo, cqjCampo(q, "TIPODOCTO"));
    poe(cdVencimento, cqjDataCampo(q, "DT_VENCIMENTO").toString(kCqjData));
    poe(cdValor, cqjValorTexto(q.FieldByName(QStringLiteral("VALOR")).AsFloat()));
    poe(cdEmpresa, cqjCampo(q, "CODEMPRESA"));
    // Interest and discount start at zero and are the only editable cells. What is typed here
    // comes on top of what DOCUPAG already holds within the open amount.
    poe(cdJuros, QStringLiteral("0,00"), true);
    poe(cdDesconto, QStringLiteral("0,00"), true);
    poe(cdLivre, QString());
    poe(cdValorPago, QString::number(q.FieldByName(QStringLiteral("VALORPAGO")).AsFloat(), 'f', 2));
    poe(cdSituacao, cqjCampo(q, "SITUACAO"));
  }
  m_preenchendo = false;
  GridDocs->setEnabled(true);
  GridDocs->setCurrentCell(1, cdSelec);
  TMessageUtil::PFoco(GridDocs);
  m_rateio = std::make_unique<TListaDocsRateio>();
}

void TFLiqPreRec::PEscolheDocumento(int linha)
{
  // Refuses the title row, a row number out of range (-1 when no cell is current) and the blank
  // row of an empty grid.
  if (linha < 1 || linha >= GridDocs->rowCount() || cqjTexto(GridDocs, linha, cdDocumento).isEmpty()) return;
  QTableWidgetItem* sel = GridDocs->item(linha, cdSelec);
  const QString marca = sel->text().trimmed();
  m_preenchendo = true;
  // The mark goes from blank to "*", then to "P" if at least two documents are chosen, then back
  // to blank. With a single choice the second step clears it, since one document needs no mark to
  // be paid in part.
  if (marca.isEmpty()) {
    // The document through the payables locator, on the row of the code listed.
    TConsulta q(conexao());
    const QString codigo = cqjTexto(GridDocs, linha, cdDocumento);
    const bool achou = FLocalizaDocuPag(q, cqjTexto(GridDocs, linha, cdEmpresa), cqjTexto(GridDocs, linha, cdTipo),
                                        codigo, CodFornec->text().trimmed(), QString(), QString()) &&
                       FPosicionaNoCodigo(q, QStringLiteral("CODDOCTO"), codigo);
    const QString numOrd = achou ? cqjCampo(q, "NUMORD") : QString();
    int previsoes = 0;
    // A document whose order number is found in either order table is still a forecast and cannot
    // be chosen. Without an order number there is nothing to look up.
    if (!numOrd.isEmpty())
      for (const QString& tabela : {QStringLiteral("OcCabec"), QStringLiteral("OcCabecMat")}) {
        TConsulta c(conexao());
        c.setSQL(QStringLiteral("Select Count(*) As Total From ") + tabela + QStringLiteral(" Where ") + tabela +
                 QStringLiteral(".NumOrd = :PNumOrd"));
        c.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
        c.Open();
        previsoes += c.Fields(0).AsInteger();
      }
    if (previsoes > 0) {
      // The flag must be released on this early way out too, or later edits of interest and
      // discount would be ignored.
      m_preenchendo = false;
      TMessageUtil::FAlerta(QStringLiteral("O documento não pode ser liquidado pois a data gerada é uma previsão."));
      return;
    }
    sel->setText(QStringLiteral("*"));
  } else if (marca == QLatin1String("*")) {
    // The count still dates from before this click and includes this row, so below 2 means it is
    // the only one chosen.
    if (m_escolhidos < 2) sel->setText(QString());
    else {
      // At most one document can be partial: a former "P" falls back to "*" before this row takes
      // the mark.
      for (int l = 1; l < GridDocs->rowCount(); ++l)
        if (!cqjTexto(GridDocs, l, cdSelec).isEmpty()) GridDocs->item(l, cdSelec)->setText(QStringLiteral("*"));
      sel->setText(QStringLiteral("P"));
    }
  } else {
    sel->setText(QString());
  }
  // All rows are repainted, not just this one, because the step above may have changed the mark of
  // another document.
  for (int l = 1; l < GridDocs->rowCount(); ++l) {
    const QString m = cqjTexto(GridDocs, l, cdSelec);
    const QBrush fundo = m == QLatin1String("P") ? QBrush(kCqjCorParcial)
                         : m.isEmpty()           ? QBrush()
                                                 : QBrush(kCqjCorEscolhido);
    for (int c = 0; c < cdLivre; ++c)
      if (QTableWidgetItem* it = GridDocs->item(l, c)) it->setBackground(fundo);
  }
  m_preenchendo = false;
  if (!FValidaGradeDocs()) return;
  PNovoValorUm();
  PAtualizaSegunda();
}

void TFLiqPreRec::PGravaCelula(QTableWidgetItem* item)
{
  // Reacts only to interest and discount typed by the user. The flag also covers the setText calls
  // below, which would otherwise call this method again.
  if (m_preenchendo || !item || (item->column() != cdJuros && item->column() != cdDesconto) || item->row() < 1) return;
  double v = 0;
  m_preenchendo = true;
  const QString texto = item->text().trimmed();
  if (!cqjValor(texto, v)) {
    // Unreadable text is replaced by zero before the message appears, so the grid is left with an
    // amount that can be summed.
    item->setText(QStringLiteral("0,00"));
    m_preenchendo = false;
    TMessageUtil::FAlerta(texto + QStringLiteral(" não é um valor numérico válido."));
  } else {
    // Normalises what was typed: "1234,5" becomes "1.234,50". Amounts are rounded to two decimals
    // here, so the totals work with what is shown.
    item->setText(cqjValorTexto(v));
    m_preenchendo = false;
    if (FValidaGradeDocs()) {
      PNovoValorUm();
      PAtualizaSegunda();
    }
  }
  GridDocs->setCurrentCell(item->row(), cdSelec);
}

bool TFLiqPreRec::FValidaGradeDocs()
{
  // Prepared once and reopened with new parameters for each chosen document. Interest and discount
  // are checked in every listed row, chosen or not; the database is asked only about chosen ones.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select SITUACAO From DOCUPAG Where CODEMPRESA = :PCODEMPRESA And CODDOCTO = :PCODDOCTO "
                          "And TIPODOCTO = :PTIPODOCTO And CODFORNEC = :PCODFORNEC"));
  for (int l = 1; l < GridDocs->rowCount(); ++l) {
    if (cqjTexto(GridDocs, l, cdDocumento).isEmpty()) continue;
    double v = 0;
    const QString juros = cqjTexto(GridDocs, l, cdJuros);
    // The capital E is tested apart from the amount so that exponent notation is refused in any
    // position.
    if (juros.contains(QLatin1Char('E')) || !cqjValor(juros, v)) {
      TMessageUtil::FAlerta(juros + QStringLiteral(" não é um valor numérico válido para juros."));
      return false;
    }
    const QString desconto = cqjTexto(GridDocs, l, cdDesconto);
    if (desconto.contains(QLatin1Char('E')) || !cqjValor(desconto, v)) {
      TMessageUtil::FAlerta(desconto + QStringLiteral(" não é um valor numérico válido para desconto."));
      return false;
    }
    // Every chosen document, partial one included, as the search left it.
    if (cqjTexto(GridDocs, l, cdSelec).isEmpty()) continue;
    const QString codigo = cqjTexto(GridDocs, l, cdDocumento);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(cqjTexto(GridDocs, l, cdEmpresa));
    q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(codigo);
    q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(cqjTexto(GridDocs, l, cdTipo));
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(CodFornec->text().trimmed());
    q.Open();
    // A document that has vanished, or whose status differs from the one listed, was changed by
    // another user. The open amount on screen can then no longer be trusted, and a new search is
    // required.
    if (q.IsEmpty() || cqjCampo(q, "SITUACAO") != cqjTexto(GridDocs, l, cdSituacao)) {
      TMessageUtil::FAlerta(QStringLiteral("Não será possível liquidar o documento ") + codigo +
                            QStringLiteral(" pois o mesmo já foi alterado por outro usuário.\rPesquise o título "
                                           "novamente."));
      return false;
    }
  }
  return true;
}

void TFLiqPreRec::PNovoValorUm()
{
  double total = 0, naoParcial = 0;
  int n = 0;
  for (int l = 1; l < GridDocs->rowCount(); ++l) {
    const QString m = cqjTexto(GridDocs, l, cdSelec);
    if (m.isEmpty()) continue;
    // Each document counts with its open amount plus interest minus discount. For a "*" of 100
    // with 5 interest and a "P" of 300, the total is 405, the non-partial part 105 and the count
    // 2.
    const double v = cqjValorCelula(GridDocs, l, cdValor) + cqjValorCelula(GridDocs, l, cdJuros) -
                     cqjValorCelula(GridDocs, l, cdDesconto);
    total += v;
    if (m != QLatin1String("P")) naoParcial += v;
    ++n;
  }
  VlrTotalDocs->setValue(total);
  m_totalNaoParcial = naoParcial;
  m_escolhidos = n;
}

void TFLiqPreRec::PAtualizaSegunda()
{
  if (!FSegundaForma()) return;
  // The second method covers what the cheques leave: 405 in documents and 350 in cheques give 55.
  // The result turns negative when the cheques exceed the documents; BtOkClick deals with that
  // before it uses the amount.
  VlrSegunda->setValue(m_escolhidos > 0 ? VlrTotalDocs->Value() - VlrTotalCheques->Value() : 0);
}

double TFLiqPreRec::totalDocumentos() const { return VlrTotalDocs->Value(); }
double TFLiqPreRec::totalCheques() const { return VlrTotalCheques->Value(); }
double TFLiqPreRec::totalGeral() const { return VlrTotalGeral->Value(); }

// ---------------------------------------------------------------------------
// Cheques

void TFLiqPreRec::PAdicionaCheque(int linha, const QStringList& valores)
{
  // The values must come in the order of the cheque columns. Missing ones become blank cells, so
  // each cell of the row exists for the code that later reads or marks it.
  for (int c = 0; c < ccQuantidade; ++c) {
    auto* it = new QTableWidgetItem(valores.value(c));
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    GridCheques->setItem(linha, c, it);
  }
}

void TFLiqPreRec::BtLocalizaChClick()
{
  if (!BtLocalizaCh->isEnabled()) return;
  if (!FValidaDataIni(DtEntIni) || !FValidaDataFim(DtEntIni, DtEntFim)) return;
  QString sql = QStringLiteral("SELECT * FROM PRETERC WHERE (DT_ENTRADA BETWEEN :PDATAINI AND :PDATAFIM)");
  const bool soFilial = RbFilialSim->isChecked();
  if (soFilial) sql += QStringLiteral(" AND (CODEMPRESA = :PCODEMPRESA)");
  // Cheques already posted, returned or held under a custody number are left out. A null in any of
  // these columns counts as not so, which is why each test names null explicitly.
  sql += QStringLiteral(" AND ((LANCADO <> 'S') OR (LANCADO IS NULL)) AND ((CHDEVOLVIDO <> 'S') OR (CHDEVOLVIDO IS "
                        "NULL)) AND ((NUMCUSTODIA = 0) OR (NUMCUSTODIA IS NULL))");
  sql += RbOrdemValor->isChecked() ? QStringLiteral(" ORDER BY PRETERC.VLRCHEQUE")
                                   : QStringLiteral(" ORDER BY PRETERC.DT_ENTRADA");
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PDATAINI")).setAsDateTime(cqjData(DtEntIni).startOfDay());
  q.ParamByName(QStringLiteral("PDATAFIM")).setAsDateTime(cqjData(DtEntFim).startOfDay());
  if (soFilial) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial());
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, kCqjAlerta,
                          QStringLiteral("Não foram encontrados cheques no período e empresa informados."));
    TMessageUtil::PFoco(DtEntIni);
    return;
  }
  // The cheques listed replace the grid; a trailing blank row takes captures.
  PLimpaGrade(GridCheques, kCqjTitulosCheques);
  double geral = 0;
  int l = 1;
  for (; !q.Eof(); q.Next(), ++l) {
    const double v = q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
    // Two rows beyond the count so far: with three cheques the grid has five rows, the titles, the
    // cheques and the blank one.
    GridCheques->setRowCount(l + 2);
    PAdicionaCheque(l, {QString(), cqjCampo(q, "CODEMPRESA"), cqjCampo(q, "CODBANCO"), cqjCampo(q, "CODAGEN"),
                        cqjCampo(q, "CONTA"), cqjCampo(q, "NUMCHEQUE"), cqjDataCampo(q, "DT_EMISSAO").toString(kCqjData),
                        cqjDataCampo(q, "DT_ENTRADA").toString(kCqjData), cqjValorTexto(v), cqjCampo(q, "HISTORICO")});
    geral += v;
  }
  // Nothing in the new list is marked, so the selected total starts again from zero while the
  // general total takes the sum of the list.
  VlrTotalCheques->setValue(0);
  VlrTotalGeral->setValue(geral);
  GridCheques->setEnabled(true);
  GridCheques->setCurrentCell(1, ccBaixar);
  TMessageUtil::PFoco(GridCheques);
  HabilitaBotoes(TEstadoBotoes::ChequesAchados);
  RbFilialSim->setChecked(true);
  RbOrdemEntrada->setChecked(true);
  // With no cheque marked, the amount of a second method goes back to the full total of the chosen
  // documents.
  PAtualizaSegunda();
}

void TFLiqPreRec::PMarcaCheque(int linha)
{
  // The branch column tells a cheque from the blank last row, which cannot be marked.
  if (linha < 1 || linha >= GridCheques->rowCount() || cqjTexto(GridCheques, linha, ccEmpresa).isEmpty()) return;
  QTableWidgetItem* marca = GridCheques->item(linha, ccBaixar);
  const double v = cqjValorCelula(GridCheques, linha, ccValor);
  const bool marcar = marca->text().trimmed().isEmpty();
  marca->setText(marcar ? QStringLiteral("*") : QString());
  for (int c = 0; c < ccQuantidade; ++c)
    if (QTableWidgetItem* it = GridCheques->item(linha, c)) it->setBackground(marcar ? QBrush(kCqjCorEscolhido) : QBrush());
  // The total is kept by adding or subtracting this cheque, without summing the grid again.
  // Rounding at each step keeps binary remainders from piling up, so that unmarking the last
  // cheque gives exactly 0, the value BtOkClick tests for.
  VlrTotalCheques->setValue(FArredonda(VlrTotalCheques->Value() + (marcar ? v : -v), 2));
  PAtualizaSegunda();
}

void TFLiqPreRec::BtCapChequesClick()
{
  // Blank entry dates are opened to a wide range before the capture, because its filter takes both
  // dates as text from these fields.
  if (cqjSoMascara(DtEntIni->text())) DtEntIni->setText(QStringLiteral("01/01/1900"));
  if (cqjSoMascara(DtEntFim->text())) DtEntFim->setText(QStringLiteral("01/01/2999"));
  if (!FValidaDataEdit(DtEntIni, QStringLiteral("Entrada inicial"), false) ||
      !FValidaDataEdit(DtEntFim, QStringLiteral("Entrada final"), false))
    return;
  // QPointer turns null if the dialog is destroyed during its modal run, so the code after it can
  // tell whether it may still be used and freed.
  QPointer<TFCapturaCheques> captura = new TFCapturaCheques(this);
  captura->ModoCaptura = 4;
  captura->FiltroFilial = RbFilialSim->isChecked() ? 0 : 1;
  captura->DataEntradaIni = DtEntIni->text();
  captura->DataEntradaFim = DtEntFim->text();
  captura->CodEmpresaLogada = filial();
  const int r = TExecutorModal::FExecuta(captura);
  if (captura && r == QDialog::Accepted && captura->chequeAceito()) {
    // A cheque captured twice would be counted twice in the totals, so one already in the grid is
    // only reported.
    if (captura->FChequeNaGrade(GridCheques)) {
      TMessageUtil::FInformacao(QStringLiteral("Cheque já presente na tela."));
    } else {
      // The capture writes into the last row and adds a blank one.
      if (!cqjTexto(GridCheques, GridCheques->rowCount() - 1, ccEmpresa).isEmpty())
        GridCheques->setRowCount(GridCheques->rowCount() + 1);
      // Needs a blank last row to write into, which the step before guarantees when the grid ends
      // with a filled one.
      captura->PAdicionaNaGrade(GridCheques);
      // Rows added by a capture may lack cells. They are completed because PMarcaCheque uses the
      // mark cell without testing it, and the flags make all cells read-only like those of a
      // search.
      for (int l = 1; l < GridCheques->rowCount(); ++l)
        for (int c = 0; c < ccQuantidade; ++c) {
          if (!GridCheques->item(l, c)) GridCheques->setItem(l, c, new QTableWidgetItem);
          GridCheques->item(l, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
      VlrTotalGeral->setValue(VlrTotalGeral->Value() + captura->FValorCheque());
      GridCheques->setEnabled(true);
      HabilitaBotoes(TEstadoBotoes::ChequesAchados);
      TMessageUtil::PFoco(GridCheques);
    }
  }
  if (captura) captura->deleteLater();
}

void TFLiqPreRec::BtImpChqEstClick()
{
  if (!BtImpChqEst->isEnabled() || !aoEscolherEstorno) return;
  const int numero = aoEscolherEstorno();
  // -1 means the choice was cancelled; the cheques on screen stay as they are.
  if (numero == -1) return;
  PImportaChequesEstornados(numero);
}

void TFLiqPreRec::PImportaChequesEstornados(int liquidacao)
{
  // Kept so that the new liquidation is linked to the reversed one whose cheques it uses again.
  // BtLimparChClick forgets it.
  m_liquidacaoImportada = liquidacao;
  const TImportacaoChequesEstornados importacao = FChequesEstornados(conexao(), liquidacao);
  // When the liquidation is not found the grid keeps its contents; otherwise the imported cheques
  // replace them and the entry dates are emptied, as they did not select these rows.
  if (importacao.Encontrada) {
    PLimpaGrade(GridCheques, kCqjTitulosCheques);
    DtEntIni->clear();
    DtEntFim->clear();
    VlrTotalCheques->setValue(0);
    VlrTotalGeral->setValue(0);
    for (const QString& aviso : importacao.Avisos) TMessageUtil::FAlerta(aviso);
    int l = 1;
    for (const TChequeEstornado& c : importacao.Usaveis) {
      GridCheques->setRowCount(l + 2);
      // Written without thousands separators, unlike in a search. Both forms read back alike:
      // "1234,50" and "1.234,50" give 1234.50.
      PAdicionaCheque(l, {QString(), c.CodEmpresa, c.CodBanco, c.CodAgen, c.Conta, c.NumCheque,
                          c.DtEmissao.toString(kCqjData), c.DtEntrada.toString(kCqjData), cqjValorSemMilhar(c.Valor),
                          c.Historico});
      ++l;
    }
  }
  GridCheques->setEnabled(true);
  TMessageUtil::PFoco(GridCheques);
  HabilitaBotoes(TEstadoBotoes::ChequesAchados);
}

// ---------------------------------------------------------------------------
// Split

bool TFLiqPreRec::FMontaRateio(bool abreEditor)
{
  if (!m_rateio) m_rateio = std::make_unique<TListaDocsRateio>();
  // Rebuilt from the grid at each call, so documents unmarked since the last one drop out; the
  // accounts of each document are loaded again through the DAO.
  m_rateio->Clear();
  TRateioCxaCentroCustoDao dao(conexao());
  for (int l = 1; l < GridDocs->rowCount(); ++l) {
    // Takes documents marked "*" only; the one marked "P" does not enter the split.
    if (cqjTexto(GridDocs, l, cdSelec) != QLatin1String("*")) continue;
    const QString empresa = cqjTexto(GridDocs, l, cdEmpresa), tipo = cqjTexto(GridDocs, l, cdTipo),
                  codigo = cqjTexto(GridDocs, l, cdDocumento), fornec = CodFornec->text().trimmed();
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select CODDOCTO From DOCUPAG Where CODEMPRESA = :PCODEMPRESA And CODFORNEC = :PCODFORNEC "
                            "And CODDOCTO = :PCODDOCTO And TIPODOCTO = :PTIPODOCTO"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(empresa);
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(fornec);
    q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(codigo);
    q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(tipo);
    q.Open();
    // Leaves out a document that no longer exists in DOCUPAG and one already in the list, so that
    // no document is split twice.
    if (q.IsEmpty() || m_rateio->IndexOfChave(TChaveDocumento{codigo, tipo, empresa, fornec}) >= 0) continue;
    double juros = 0, valor = 0, desconto = 0;
    bool ok = true;
    for (const auto& [c, alvo] : {std::pair{int(cdJuros), &juros}, {int(cdValor), &valor}, {int(cdDesconto), &desconto}})
      if (!cqjValor(cqjTexto(GridDocs, l, c), *alvo)) {
        TMessageUtil::FAlerta(cqjTexto(GridDocs, l, c) + QStringLiteral(" não é um valor numérico válido."));
        ok = false;
        break;
      }
    // An amount that cannot be read has been reported above; that document is skipped and the loop
    // goes on with the others.
    if (!ok) continue;
    auto* r = new TDadosDocRateio;
    r->CodEmpresa = empresa;
    r->CodAgente = fornec;
    r->CodDocto = codigo;
    r->TipoDocto = tipo;
    r->DtVencimento = cqjTexto(GridDocs, l, cdVencimento);
    r->Juros = juros;
    // The discount comes off the instalment while interest is kept apart. With 100 open, 10
    // discount and 5 interest the instalment is 90, and the accounts must add up to 95 in
    // FValidaRateio.
    r->ValorParcela = valor - desconto;
    r->Origem = orPagar;
    m_rateio->Add(r);
    dao.PCarregaContas(*r);
  }
  if (abreEditor && m_rateio->Count() > 0) {
    TfrmRateio editor(this);
    editor.PMostraDocumentosRelacionados(false);
    editor.PEditaRateio(*m_rateio, false);
  }
  return true;
}

bool TFLiqPreRec::FValidaRateio()
{
  if (!m_rateio || m_rateio->Count() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento foi selecionado."));
    return false;
  }
  for (int i = 0; i < m_rateio->Count(); ++i) {
    const TDadosDocRateio* d = m_rateio->GetItem(i);
    // Both sides are rounded to cents before comparing, as sums of shares such as 33.33 + 33.33 +
    // 33.34 need not equal 100 exactly in binary. One document that does not close is enough to
    // refuse.
    if (FArredonda(d->Contas.GetValorTotal(), 2) != FArredonda(d->Juros + d->ValorParcela, 2)) {
      TMessageUtil::FAlerta(QStringLiteral("Existem documentos onde o rateio não foi feito ou os  \n\rvalores do rateio "
                                           "não fecham com o valor do documento.\n\rVerificar na tela de rateio."));
      TMessageUtil::PFoco(BtRateio);
      return false;
    }
  }
  return true;
}

void TFLiqPreRec::BtRateioClick()
{
  // The button is hidden when the split is not in use, and the method then does nothing even if
  // called directly.
  if (!BtRateio->isVisible()) return;
  FMontaRateio();
}

// ---------------------------------------------------------------------------
// Other windows

void TFLiqPreRec::BtConfigurarClick()
{
  // Exactly these two users, whatever the button's state.
  if (!TFConfigLiqChPre::FUsuarioConfigura(UsuarioAtual)) {
    TMessageUtil::FAlerta(QStringLiteral("Só o usuário MESTRE ou ADMIN podem acessar este botão."));
    return;
  }
  QPointer<TFConfigLiqChPre> janela = new TFConfigLiqChPre(this);
  TExecutorModal::FExecuta(janela);
  if (janela) janela->deleteLater();
}

void TFLiqPreRec::BtEstornarClick()
{
  if (aoEstornar) aoEstornar();
}

void TFLiqPreRec::BtListarClick()
{
  if (aoListar) aoListar();
}

// ---------------------------------------------------------------------------
// Liquidation

TDadosLiqCheque TFLiqPreRec::FDadosLiquidacao() const
{
  // Copies the window into a plain structure, so that the checks and the run work on one fixed set
  // of data and need no widgets. Amounts are rounded to cents on the way.
  TDadosLiqCheque d;
  d.CodOper = CodOper->text().trimmed();
  d.CodFornec = CodFornec->text().trimmed();
  d.CodEmpresaFiltro = CodEmpresa->text().trimmed();
  d.DtPagamento = cqjData(Dt_Pagto);
  d.ContaCxa = pgDigitos(ContaCxa->text());
  d.CodBanco = CodBanco->text().trimmed();
  d.CodAgen = CodAgen->text().trimmed();
  d.Conta = Conta->text().trimmed();
  d.NumCheque = NumCheque->text().trimmed();
  // The second method goes in only when its code is confirmed by the list; otherwise the code is
  // blank and the amount 0, whatever the fields still show.
  d.CodFormaSegunda = FSegundaForma() ? CodForma->text().trimmed() : QString();
  d.ValorSegunda = FSegundaForma() ? FArredonda(VlrSegunda->Value(), 2) : 0;
  d.TotalDocumentos = FArredonda(VlrTotalDocs->Value(), 2);
  d.TotalCheques = FArredonda(VlrTotalCheques->Value(), 2);
  d.ModoParcial = m_modoParcial;
  d.TotalNaoParcial = FArredonda(m_totalNaoParcial, 2);
  d.ChkCaixa = ChkCaixa->isChecked();
  d.ChkBancos = ChkBancos->isChecked();
  d.LiquidacaoEstornoImportada = m_liquidacaoImportada;
  for (int l = 1; l < GridDocs->rowCount(); ++l) {
    // Documents that are not chosen are included too, with a blank mark, so the receiver must look
    // at Marca before paying one.
    if (cqjTexto(GridDocs, l, cdDocumento).isEmpty()) continue;
    TDocumentoLiqCheque x;
    x.Marca = cqjTexto(GridDocs, l, cdSelec);
    x.CodEmpresa = cqjTexto(GridDocs, l, cdEmpresa);
    x.TipoDocto = cqjTexto(GridDocs, l, cdTipo);
    x.CodDocto = cqjTexto(GridDocs, l, cdDocumento);
    x.ValorAberto = cqjValorCelula(GridDocs, l, cdValor);
    x.Juros = cqjValorCelula(GridDocs, l, cdJuros);
    x.Desconto = cqjValorCelula(GridDocs, l, cdDesconto);
    // Status and paid amount are the ones seen at the search, so that the liquidation can be
    // compared with what the user had on screen.
    x.SituacaoVista = cqjTexto(GridDocs, l, cdSituacao);
    x.ValorPagoVisto = cqjTexto(GridDocs, l, cdValorPago).toDouble();
    d.Documentos << x;
  }
  for (int l = 1; l < GridCheques->rowCount(); ++l) {
    if (cqjTexto(GridCheques, l, ccEmpresa).isEmpty()) continue;
    TChequeLiqCheque c;
    // As with the documents, unmarked cheques are passed on as well, and this flag tells them
    // apart.
    c.Marcado = cqjTexto(GridCheques, l, ccBaixar) == QLatin1String("*");
    c.CodEmpresa = cqjTexto(GridCheques, l, ccEmpresa);
    c.CodBanco = cqjTexto(GridCheques, l, ccBanco);
    c.CodAgen = cqjTexto(GridCheques, l, ccAgencia);
    c.Conta = cqjTexto(GridCheques, l, ccConta);
    c.NumCheque = cqjTexto(GridCheques, l, ccNumero);
    c.Valor = cqjValorCelula(GridCheques, l, ccValor);
    d.Cheques << c;
  }
  d.Usuario = UsuarioAtual;
  // This is the branch doing the liquidation; CodEmpresaFiltro above is the one the documents were
  // searched for, and the two may differ when the user can choose branches.
  d.CodEmpresa = filial();
  d.DataMovimento = dataMovimento();
  return d;
}

void TFLiqPreRec::BtOkClick()
{
  if (!BtOk->isEnabled()) return;
  // 1. The criteria and the grid.
  if (!CodOperExit2()) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não pode ficar em branco."));
    return;
  }
  // The criteria are disabled after the search, and the checks pass a disabled field unread. This
  // enables the field for the time of the check and then puts its state back.
  const auto habilitado = [](QLineEdit* e, const std::function<bool()>& f) {
    const bool antes = e->isEnabled();
    e->setEnabled(true);
    const bool r = f();
    e->setEnabled(antes);
    return r;
  };
  if (!habilitado(CodFornec, [this] { return CodFornecExit2(); }) || !DataIniExit2() || !DataFimExit2() ||
      !Dt_PagtoExit2() || !FValidaGradeDocs())
    return;
  // 2. The split (edited here only when the split is in use).
  FMontaRateio(m_usaRateio);
  // The editor has just been shown; if the shares still do not close, the liquidation stops before
  // anything is written.
  if (m_usaRateio && !FValidaRateio()) return;
  // 3. Cash and bank fields.
  const bool pedida = FPermiteContaCaixaLiq();
  if ((FCaixaAtivo() || pedida) && !habilitado(ContaCxa, [this] { return ContaCxaExit2(); })) return;
  if (FBancoAtivo() && (!habilitado(CodBanco, [this] { return CodBancoExit2(); }) ||
                        !habilitado(CodAgen, [this] { return CodAgenExit2(); }) ||
                        !habilitado(Conta, [this] { return ContaExit2(); })))
    return;
  // 4. Rounded totals.
  PNovoValorUm();
  // Comparisons below run on whole cents, so that 0.1 + 0.2 against 0.3 cannot pass for a
  // difference.
  const double docs = FArredonda(VlrTotalDocs->Value(), 2);
  const double cheques = FArredonda(VlrTotalCheques->Value(), 2);
  VlrTotalDocs->setValue(docs);
  VlrTotalCheques->setValue(cheques);
  VlrSegunda->setValue(FArredonda(VlrSegunda->Value(), 2));
  m_totalNaoParcial = FArredonda(m_totalNaoParcial, 2);
  // 5 and 6. Something chosen on both sides.
  if (docs == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento selecionado."));
    TMessageUtil::PFoco(GridDocs);
    return;
  }
  if (cheques == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum cheque selecionado."));
    // Opened again so that the user can search for other documents or turn to the reversal instead
    // of being held at this stage.
    BtLocaliza->setEnabled(true);
    BtEstornar->setEnabled(true);
    TMessageUtil::PFoco(GridCheques);
    return;
  }
  // 7. The cheques do not exceed the documents.
  if (cheques > docs) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, kCqjAlerta,
                          QStringLiteral("Impossível liquidar esses documentos. O total dos cheques é maior que o "
                                         "total dos documentos."));
    return;
  }
  // 8. Nor does the payment.
  if (VlrSegunda->Value() < 0) VlrSegunda->setValue(0);
  const bool segunda = FSegundaForma();
  if (segunda && FArredonda(cheques + VlrSegunda->Value(), 2) > docs) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, kCqjAlerta,
                          QStringLiteral("Impossível liquidar esses documentos. O valor do pagamento é maior que o "
                                         "total dos documentos."));
    // The amount is corrected to the remainder and shown for a new attempt. Documents of 500 with
    // 300 in cheques and 250 in the second method make 550, so 250 becomes 200.
    VlrSegunda->setValue(docs - cheques);
    TMessageUtil::PFoco(VlrSegunda);
    return;
  }
  // 9. Partial payment.
  const double pagamento = FArredonda(cheques + (segunda ? VlrSegunda->Value() : 0), 2);
  // Reset on each attempt: an earlier one may have set a partial mode and then been abandoned at
  // the confirmation.
  m_modoParcial = TModoParcialLiqCheque::Nenhum;
  if (pagamento < docs) {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                          QStringLiteral("O valor dos documentos a pagar é maior que o valor do pagamento.\rSerá "
                                         "feita uma liquidação parcial."));
    // With several documents short of full payment, one must be marked "P" to take the shortfall.
    // A single document takes it by itself and needs no mark.
    if (m_escolhidos > 1) {
      bool temParcial = false;
      for (int l = 1; l < GridDocs->rowCount(); ++l) temParcial = temParcial || cqjTexto(GridDocs, l, cdSelec) == "P";
      if (!temParcial) {
        TMessageUtil::PMostra(
          TTipoMensagem::Alerta, kCqjAlerta,
          QStringLiteral("Para fazer a liquidação parcial de mais de um documento é necessário selecionar qual deles "
                         "será liquidado parcialmente.\rPara tal basta dar um duplo-clique em um documento já "
                         "selecionado. Ele ficará marcado em amarelo."));
        return;
      }
      // The documents not marked "P" are paid in full first. With 105 of these and 300 partial, a
      // payment of 350 leaves 245 for the partial one, while 100 would not even cover the 105 and
      // is refused.
      if (pagamento < m_totalNaoParcial) {
        TMessageUtil::PMostra(TTipoMensagem::Alerta, kCqjAlerta,
                              QStringLiteral("Não será possível realizar a liquidação parcial destes documentos pois o "
                                             "valor do(s) cheque(s) é inferior à soma dos documentos não-parciais (R$ ") +
                                FFormataValor(QStringLiteral("#,##0.00"), m_totalNaoParcial).trimmed() +
                                QStringLiteral(")"));
        return;
      }
      m_modoParcial = TModoParcialLiqCheque::VariosDocumentos;
    } else {
      m_modoParcial = TModoParcialLiqCheque::UmDocumento;
    }
  }
  // 10. Bank data complete.
  if (FBancoAtivo() && (CodBanco->text().trimmed().isEmpty() || CodAgen->text().trimmed().isEmpty() ||
                        Conta->text().trimmed().isEmpty() || NumCheque->text().trimmed().isEmpty())) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, kCqjAlerta,
                          QStringLiteral("Impossível continuar a liquidação. Os dados da integração bancaria estão "
                                         "incompletos."));
    if (CodBanco->isEnabled()) TMessageUtil::PFoco(CodBanco);
    return;
  }
  // 11. The run: confirmed first, then what it needs checked before writing.
  const TDadosLiqCheque dados = FDadosLiquidacao();
  if (docs <= 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não há documentos selecionados."));
    BtLimparClick();
    return;
  }
  if (!TMessageUtil::FConfirmacao(TLiquidacaoChequesBO::FMensagemConfirmacao())) {
    // After a refusal the second amount returns to the remainder, discarding any other value it
    // held.
    if (segunda) VlrSegunda->setValue(docs - cheques);
    return;
  }
  // The types are read again just before writing. If the user has meanwhile lost access to this
  // one, or it was deactivated, the list has no key for it and the run stops.
  carregaOperacoes();
  if (MostraOperacao->KeyValue().isNull()) {
    TMessageUtil::FAlerta(QStringLiteral("Impossível continuar.\rTipo de operação não está cadastrado.") + kCqjVerifique);
    return;
  }
  TLiquidacaoChequesBO bo(TConexao::get()->getConexao());
  try {
    // The checks that need the database come before the run itself, so a refusal here can still
    // send the user back to a field.
    bo.FVerifica(dados);
  } catch (const ELiquidacaoCheque& e) {
    TMessageUtil::FAlerta(e.mensagemUsuario());
    // Recognised by the beginning of the message text, so a change to that wording must be made
    // here as well; otherwise the cash account would stay locked after the refusal.
    if (e.mensagem().startsWith(QStringLiteral("Você optou por integração com caixa."))) {
      ContaCxa->setEnabled(true);
      MostraCx->setEnabled(true);
      TMessageUtil::PFoco(ContaCxa);
    }
    return;
  }
  int numero = 0;
  try {
    numero = bo.FLiquida(dados);
  } catch (const ELiquidacaoCheque& e) {
    // A refusal is an expected answer and appears as an alert, anything else as an error. Either
    // way the window keeps its data, so the user can correct it and try again.
    if (e.recusa()) TMessageUtil::FAlerta(e.mensagemUsuario());
    else TMessageUtil::FErro(e.mensagemUsuario());
    return;
  }
  m_ultimaLiquidacao = numero;
  for (const QString& aviso : bo.avisos()) TMessageUtil::FAlerta(aviso);
  TMessageUtil::FInformacao(TLiquidacaoChequesBO::FMensagemNumero(numero));
  // Printing comes before the clearing because PImprime reads the supplier, the dates and the
  // marked cheques from the window.
  PImprime(numero);
  BtLimparChClick();
  BtLimparClick();
}

void TFLiqPreRec::PImprime(int liquidacao)
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // The choice made in the print window arrives through the global OpcaoImpressao: "C" leaves
  // without printing and "V" shows a preview.
  if (OpcaoImpressao == u"C") return;
  m_motor->SetPreview(OpcaoImpressao == u"V");
  TDadosExtratoLiqPreRec d;
  d.Liquidacao = liquidacao;
  d.CodFornec = CodFornec->text().trimmed();
  d.NomeFornec = MostraFornec->text().trimmed();
  d.DataIni = DataIni->text();
  d.DataFim = DataFim->text();
  for (int l = 1; l < GridCheques->rowCount(); ++l) {
    // The statement lists the marked cheques, the ones used in this liquidation, and not the rest
    // of the grid.
    if (cqjTexto(GridCheques, l, ccBaixar) != QLatin1String("*")) continue;
    d.Cheques << TChequeExtratoLiqPreRec{cqjTexto(GridCheques, l, ccEmpresa), cqjTexto(GridCheques, l, ccBanco),
                                         cqjTexto(GridCheques, l, ccAgencia), cqjTexto(GridCheques, l, ccConta),
                                         cqjTexto(GridCheques, l, ccNumero), cqjValorCelula(GridCheques, l, ccValor)};
  }
  d.SegundaForma = FSegundaForma();
  d.CodForma = CodForma->text().trimmed();
  d.ValorSegunda = VlrSegunda->Value();
  TCursorEspera espera;
  try {
    // The liquidation has already been carried out at this point, so a printing error is only
    // reported; it does not undo anything, and the caller goes on to clear the window.
    PImprimeExtratoLiqPreRec(conexao(), m_motor.get(), d);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
}
