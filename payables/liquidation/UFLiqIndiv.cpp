/*
 * Runs the window that pays off one payable at a time: an operation is chosen, the document found,
 * the payment filled in and confirmed. FValidaDocumento joins the two halves: several matches go
 * to the grid through PProcessaDados, while a single one has its status and amounts copied by
 * PMostraDados before the payment fields open. m_mostrado tells the halves apart. BtOkClick
 * repeats the checks in order and calls PLiquida, which hands the field values to the business
 * object. BtCancelClick then restores the initial state, which is also how BtOkClick learns that
 * the payment was written.
 */
#include "payables/liquidation/UFLiqIndiv.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "finance/rateio/UFRateioDespPag.h"
#include "finance/rateio/UFrmRateio.h"
#include "finance/rateio/UListaRateio.h"
#include "finance/rateio/URateioCxaCentroCustoDao.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "finance/modulos/UDmPag.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UListasModulo.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "payables/liquidation/UFImpLiqIndiv.h"
#include "payables/liquidation/UFliqDocRecAbertos.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "payables/liquidation/UReciboLiquidacao.h"
#include "core/sistema/USistema.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemView>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Points to the window constructed last; the destructor resets it to null when it still points to
// the window being destroyed.
TFLiqIndiv* FLiqIndiv = nullptr;

namespace {
// Used both to show dates and to read them back, so a text written with toString parses again
// unchanged in lqData.
const QString kLqFormatoData = QStringLiteral("dd/MM/yyyy");
// PLiquida compares the text of a caught ELiquidacaoIndividual with this one to decide whether to
// move the focus to CodDocto, so the wording here must stay identical to the message raised there.
const QString kLqIncompativeis = QStringLiteral("Arquivos incompatíveis. Chamar suporte.");
const QString kLqVerifiqueOperacao = QStringLiteral("Verifique o tipo de operação ou as permissões do usuário.");
const QString kLqAlterado = QStringLiteral("Não será possível liquidar este título, pois o mesmo já foi alterado por "
                                           "outro usuário. Pesquise o título novamente.");

// True when a date field holds nothing but mask characters, which also covers an empty text. A
// masked field is not empty when blank, because its separators remain: "//" and "__/__/____" give
// true, "1_/__/____" gives false.
bool lqSoMascara(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// Gives an invalid QDate when the text is not a complete date in that format, so the date checks
// test isValid() before comparing. PLiquida uses the result untested because those checks have run
// before it.
QDate lqData(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), kLqFormatoData); }

// Brazilian notation with two decimals whatever the system locale is: 1234.5 becomes "1.234,50".
QString lqValorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// A refused field, kept unless told to clear it.
bool lqRecusa(QLineEdit* campo, const QString& mensagem, bool limpa = false)
{
  return pgRecusa(campo, mensagem, limpa);
}

// Creates an amount field like pgValor does, with the thousands separator switched on, so that the
// four amounts of the window look alike.
TNumEdit* lqNumero(QWidget* pai, const char* nome)
{
  TNumEdit* e = pgValor(pai, nome);
  e->setShowSeparator(true);
  return e;
}
} // namespace

// The order matters: the module must exist before the parameters and lists are read from it, the
// widgets before the lists are filled, and the parameters before BtCancelClick, which puts the
// default operation m_opPadrao in CodOper and so sets the switches and the first focus.
TFLiqIndiv::TFLiqIndiv(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FLiqIndiv"));
  setWindowTitle(QStringLiteral("Liquidação Individual"));
  m_dmPag = std::make_unique<TDmPag>();
  montaTela();
  carregaParametros();
  carregaListas();
  BtRateio->setVisible(m_usaRateio);
  // The reprint of receipts is offered only where receipts are printed.
  BtImprimir->setVisible(m_emiteRecibo);
  // The initial state is the one a cancel leaves, so it is set in a single place for the new
  // window, for a cancel and for the end of a payment.
  BtCancelClick();
  FLiqIndiv = this;
}

// Destroying an older window must not wipe the pointer to a newer one, hence the comparison before
// the reset.
TFLiqIndiv::~TFLiqIndiv()
{
  if (FLiqIndiv == this) FLiqIndiv = nullptr;
}

// Creates the controls, lays them out, chains the tab order and connects the signals. Nothing is
// read from the database here, so the lists stay empty until carregaListas; which fields are open
// is settled later by BtCancelClick.
void TFLiqIndiv::montaTela()
{
  auto* p = new QWidget(this);
  p->setObjectName(QStringLiteral("PainelDocumento"));
  CodOper = lqEdit(p, "CodOper", 3, true);
  MostraOperacao = lqLista(p, "MostraOperacao");
  lqCriaChavesIntegracao(p, ChkCaixa, ChkBancos, ChkPreData);
  CodFornec = lqEdit(p, "CodFornec", 6, true);
  MostraFornec = lqEdit(p, "MostraFornec");
  MostraFornec->setEnabled(false);
  TipoDocto = lqEdit(p, "TipoDocto", 2, true);
  MostraTipoDoc = lqLista(p, "MostraTipoDoc");
  CodDocto = lqEdit(p, "CodDocto", 15, true);
  BtVencFor = pgBotao(p, QStringLiteral("F12"), "BtVencFor");
  BtVencFor->setToolTip(QStringLiteral("F12  p/ Pesquisar em uma lista"));
  // Without a focus policy a click on the button leaves the focus in the field being typed, so no
  // focus change runs because of it.
  BtVencFor->setFocusPolicy(Qt::NoFocus);
  DescSituacao = new QLabel(p);
  DescSituacao->setObjectName(QStringLiteral("DescSituacao"));
  Dt_Emissao = pgEditData(p, "Dt_Emissao");
  Dt_Vencimento = pgEditData(p, "Dt_Vencimento");
  Dt_Emissao->setEnabled(false);
  Dt_Vencimento->setEnabled(false);
  Dt_Pagto = pgEditData(p, "Dt_Pagto");
  CodMoeda = lqEdit(p, "CodMoeda", 2);
  MostraMoeda = lqLista(p, "MostraMoeda");
  ValorDocto = lqNumero(p, "ValorDocto");
  ValorDocto->setEnabled(false);
  JurosMulta = lqNumero(p, "JurosMulta");
  ValorDesc = lqNumero(p, "ValorDesc");
  ValorPago = lqNumero(p, "ValorPago");
  CodForma = lqEdit(p, "CodForma", 2);
  MostraForma = lqLista(p, "MostraForma");
  CodBanco = lqEdit(p, "CodBanco", 4);
  MostraBanco = lqLista(p, "MostraBanco");
  CodAgen = lqEdit(p, "CodAgen", 5);
  MostraAgencia = lqLista(p, "MostraAgencia");
  Conta = lqEdit(p, "Conta");
  MostraConta = lqLista(p, "MostraConta");
  NumDocPgto = lqEdit(p, "NumDocPgto", 10);
  DataEntr = pgEditData(p, "DataEntr");
  ContaCxa = lqEdit(p, "ContaCxa");
  // With this mask text() returns the two dots even when nothing is typed, so an empty account is
  // recognised by its digits through pgDigitos and not by isEmpty().
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  MostraCx = lqLista(p, "MostraCx");
  Observacao = lqEdit(p, "Observacao", 50);
  lqLarguraDaMascara({Dt_Emissao, Dt_Vencimento, Dt_Pagto, DataEntr, ContaCxa});

  auto* g = new QGridLayout(p);
  // Row counter of the layout: the last widget of a row is added with l++, which moves the
  // following ones to the next row. A widget inserted at the end of a row must take over that
  // increment.
  int l = 0;
  auto rot = [p](const QString& t) { return new QLabel(t, p); };
  g->addWidget(rot(QStringLiteral("Tipo de Operação")), l, 0);
  g->addWidget(CodOper, l, 1);
  g->addWidget(MostraOperacao, l++, 2, 1, 3);
  g->addWidget(ChkCaixa, l, 0, 1, 2);
  g->addWidget(ChkBancos, l, 2);
  g->addWidget(ChkPreData, l++, 3, 1, 2);
  g->addWidget(rot(QStringLiteral("Fornecedor")), l, 0);
  g->addWidget(CodFornec, l, 1);
  g->addWidget(MostraFornec, l++, 2, 1, 3);
  g->addWidget(rot(QStringLiteral("Tipo de Doc.")), l, 0);
  g->addWidget(TipoDocto, l, 1);
  g->addWidget(MostraTipoDoc, l, 2);
  g->addWidget(rot(QStringLiteral("Nº Documento")), l, 3);
  auto* hd = new QHBoxLayout;
  hd->addWidget(CodDocto);
  hd->addWidget(BtVencFor);
  g->addLayout(hd, l++, 4);
  g->addWidget(rot(QStringLiteral("Situação")), l, 0);
  g->addWidget(DescSituacao, l, 1, 1, 2);
  g->addWidget(rot(QStringLiteral("Emissão")), l, 3);
  g->addWidget(Dt_Emissao, l++, 4);
  g->addWidget(rot(QStringLiteral("Vencimento")), l, 0);
  g->addWidget(Dt_Vencimento, l, 1);
  g->addWidget(rot(QStringLiteral("Pagamento")), l, 3);
  g->addWidget(Dt_Pagto, l++, 4);
  g->addWidget(rot(QStringLiteral("Moeda")), l, 0);
  g->addWidget(CodMoeda, l, 1);
  g->addWidget(MostraMoeda, l, 2);
  g->addWidget(rot(QStringLiteral("Valor Aberto")), l, 3);
  g->addWidget(ValorDocto, l++, 4);
  g->addWidget(rot(QStringLiteral("Juros e Multa")), l, 0);
  g->addWidget(JurosMulta, l, 1);
  g->addWidget(rot(QStringLiteral("Desconto")), l, 2);
  g->addWidget(ValorDesc, l, 3);
  g->addWidget(rot(QStringLiteral("Valor Pago")), l, 4);
  g->addWidget(ValorPago, l++, 5);
  g->addWidget(rot(QStringLiteral("Forma Pgto.")), l, 0);
  g->addWidget(CodForma, l, 1);
  g->addWidget(MostraForma, l++, 2, 1, 3);
  g->addWidget(rot(QStringLiteral("Banco")), l, 0);
  g->addWidget(CodBanco, l, 1);
  g->addWidget(MostraBanco, l, 2);
  g->addWidget(rot(QStringLiteral("Agência")), l, 3);
  g->addWidget(CodAgen, l, 4);
  g->addWidget(MostraAgencia, l++, 5);
  g->addWidget(rot(QStringLiteral("Conta")), l, 0);
  g->addWidget(Conta, l, 1);
  g->addWidget(MostraConta, l, 2);
  g->addWidget(rot(QStringLiteral("Nº Docto")), l, 3);
  g->addWidget(NumDocPgto, l++, 4);
  g->addWidget(rot(QStringLiteral("Dt. Entrada")), l, 0);
  g->addWidget(DataEntr, l, 1);
  g->addWidget(rot(QStringLiteral("C. Caixa")), l, 2);
  g->addWidget(ContaCxa, l, 3);
  g->addWidget(MostraCx, l++, 4, 1, 2);
  g->addWidget(rot(QStringLiteral("Observação")), l, 0);
  g->addWidget(Observacao, l++, 1, 1, 5);

  // The grid of open instalments lies over the amount area while it is shown
  // (every other field is disabled then), placed by PPosicionaGrade.
  m_painel = p;
  SgVencFor = new QTableWidget(p);
  SgVencFor->setObjectName(QStringLiteral("SgVencFor"));
  SgVencFor->setColumnCount(5);
  SgVencFor->setHorizontalHeaderLabels({QStringLiteral("TD"), QStringLiteral("Documento"), QStringLiteral("Valor"),
                                        QStringLiteral("Vencimento"), QStringLiteral("Cod.Fornecedor")});
  pgPreparaGradeEscolha(SgVencFor);

  BtOk = pgBotao(this, QStringLiteral("&Ok"), "BtOk");
  BtCancel = pgBotao(this, QStringLiteral("&Cancelar"), "BtCancel");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BtImprimir = pgBotao(this, QStringLiteral("&Imprimir"), "BtImprimir");
  BtRateio = pgBotao(this, QStringLiteral("&Rateio"), "BtRateio");
  // Stays off until a payable is shown, since the split is built from the fields of that payable.
  BtRateio->setEnabled(false);
  btnVideoTrei = new QToolButton(this);
  btnVideoTrei->setObjectName(QStringLiteral("btnVideoTrei"));
  btnVideoTrei->setText(QStringLiteral("?"));
  btnVideoTrei->setToolTip(QStringLiteral("Conheça o funcionamento desta rotina"));
  btnVideoTrei->setFocusPolicy(Qt::NoFocus);
  auto* hb = new QHBoxLayout;
  hb->addWidget(btnVideoTrei);
  for (QPushButton* b : {BtRateio, BtImprimir, BtOk, BtCancel, BtSair}) hb->addWidget(b);

  auto* v = new QVBoxLayout(this);
  v->addWidget(p);
  v->addLayout(hb);
  resize(620, 380);

  // The order Tab follows, and with it focusNextChild() after a choice in a list. Fields that are
  // disabled are passed over by Qt, so one chain serves both the search and the payment phase.
  QWidget* ordem[] = {CodOper, MostraOperacao, ChkCaixa, ChkBancos, ChkPreData, CodFornec, TipoDocto, MostraTipoDoc,
                      CodDocto, Dt_Pagto, CodMoeda, MostraMoeda, JurosMulta, ValorDesc, ValorPago, CodForma,
                      MostraForma, CodBanco, MostraBanco, CodAgen, MostraAgencia, Conta, MostraConta, NumDocPgto,
                      DataEntr, ContaCxa, MostraCx, Observacao, BtOk};
  // Each pair links one control to the one before it, so the calls have to run from the first to
  // the last for the chain to hold.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  connect(BtOk, &QPushButton::clicked, this, &TFLiqIndiv::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFLiqIndiv::BtCancelClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(BtVencFor, &QPushButton::clicked, this, &TFLiqIndiv::BtVencForClick);
  connect(BtRateio, &QPushButton::clicked, this, &TFLiqIndiv::BtRateioClick);
  connect(BtImprimir, &QPushButton::clicked, this, &TFLiqIndiv::BtImprimirClick);
  connect(btnVideoTrei, &QToolButton::clicked, this, &TFLiqIndiv::btnVideoTreiClick);
  connect(SgVencFor, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheDocumentoGrade(); });
  // Runs at every change of the text, typed or set by code, and reads the operation again.
  // PAtualizaChaves unticks the switches the user may choose, so changing this text also drops the
  // ticks made for it.
  connect(CodOper, &QLineEdit::textChanged, this, [this] { PAtualizaChaves(); });
  // The search by supplier needs an operation and a supplier; PAtualizaChaves applies the same
  // test when the operation is the one that changes.
  connect(CodFornec, &QLineEdit::textChanged, this, [this] {
    BtVencFor->setEnabled(!CodOper->text().trimmed().isEmpty() && !CodFornec->text().trimmed().isEmpty());
  });
  // clicked is emitted for the user's own clicks and not for setChecked(), so the switches
  // PAtualizaChaves sets do not refill the payment methods on their own.
  for (QCheckBox* c : {ChkCaixa, ChkBancos, ChkPreData})
    connect(c, &QCheckBox::clicked, this, [this] { PFiltraForma(); });

  // Codes and their lists kept in step.
  const QList<QPair<QLineEdit*, TComboLookup*>> pares = {
    {CodOper, MostraOperacao}, {TipoDocto, MostraTipoDoc}, {CodMoeda, MostraMoeda}, {CodForma, MostraForma},
    {CodBanco, MostraBanco},   {CodAgen, MostraAgencia},   {Conta, MostraConta}};
  // Another bank picked drops its branch and account.
  const auto limpaAgencia = [this] {
    // An agency code has a meaning only within its bank, and an account only within both, so the
    // two go together.
    CodAgen->clear();
    Conta->clear();
  };
  // Two lists carry an action of their own, the bank and the operation; the others get an empty
  // function. The lambdas are wrapped in std::function because the conditional needs one common
  // type with nullptr.
  for (const auto& par : pares)
    pgLigaCodigoLista(this, par.first, par.second,
                      par.second == MostraBanco      ? std::function<void()>(limpaAgencia)
                      : par.second == MostraOperacao ? std::function<void()>([this] { PEscolheOperacaoNaLista(); })
                                                     : nullptr,
                      [this] { focusNextChild(); });
  // Bank and currency codes are shown in their lists as they are kept, with
  // their leading zeros.
  const QList<QPair<QPair<QLineEdit*, TComboLookup*>, int>> larguras = {{{CodBanco, MostraBanco}, 4},
                                                                      {{CodMoeda, MostraMoeda}, 2}};
  // The list is the context object of the connection, so the link ends with it, and the list and
  // width are captured by value because the loop variable is gone when the signal arrives.
  for (const auto& l : larguras)
    connect(l.first.first, &QLineEdit::textChanged, l.first.second, [lista = l.first.second, n = l.second](const QString& t) {
      // Typing "1" selects bank "0001" or currency "01" while the field itself still shows "1";
      // the field is padded later by its check. A blank text selects nothing here.
      if (!t.trimmed().isEmpty()) lista->setKeyValue(FZeroEsquerda(t.trimmed(), n));
    });
  pgLigaContaCaixa(this, ContaCxa, MostraCx, nullptr);
  // Dropped down, the agency and account lists hold those of the bank (and
  // agency) typed, however these were filled.
  connect(MostraAgencia, &TComboLookup::listaVaiAbrir, this, [this] { PFiltraAgencias(); });
  // The filter runs just before the list opens, because the bank and agency may have been set by
  // code, for instance from the operation's defaults, without passing through their checks.
  connect(MostraConta, &TComboLookup::listaVaiAbrir, this, [this] { PFiltraContas(); });
  // Amounts are never negative.
  for (TNumEdit* n : {JurosMulta, ValorDesc, ValorPago}) TNumEdit::PDescartaSinalMenos(n);
  // The amount paid proposed on entering it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
    // The amount is proposed anew whenever the focus enters the field, so it follows a discount or
    // interest typed since, and replaces an amount typed there earlier. Before a payable is shown
    // there is nothing to propose.
    if (agora == ValorPago && m_mostrado) ValorPago->setValue(FLimitePago());
    // The supplier left with any key other than Enter (Enter runs its check
    // first and then does the same): a driver's open receivables are shown.
    if (antes == CodFornec && agora && agora->window() == this && !FEnterEmCurso() &&
        !CodFornec->text().trimmed().isEmpty())
      TFliqDocRecAbertos::PMostraSeHouver(CodFornec->text().trimmed());
    // A single currency needs no choosing: it is filled and the amounts follow.
    if (agora == CodMoeda && MostraMoeda->count() == 1) {
      // ValorDocto is created disabled and holds the open balance, so in practice the focus goes
      // on to JurosMulta.
      CodMoeda->setText(QStringLiteral("01"));
      TMessageUtil::PFoco(ValorDocto->isEnabled() ? static_cast<QWidget*>(ValorDocto) : JurosMulta);
    }
  });
}

// Read once, when the window is built: a parameter changed afterwards takes effect in the next
// window opened. Letters are compared in upper case, so "s" counts as "S".
void TFLiqIndiv::carregaParametros()
{
  {
  // The payables parameters as this window's module read them.
  const TConsulta& q = m_dmPag->ParaPag();
  m_opPadrao = lqCampo(q, "OPLIQDOCPAGAR");
  // Kept as the letter and not as a flag, since two values, "S" and "T", both require an AP number
  // in FValidaDocumento and PProcessaDados.
  m_exigeAp = lqCampo(q, "EXIGEAP").toUpper();
  m_pedDtEntrada = lqCampo(q, "PEDDTENTRADA").toUpper() == QLatin1String("S");
  m_permiteLiqDataInf = lqCampo(q, "PERMITELIQDATAINFEMISSAO").toUpper() == QLatin1String("S");
  // This parameter is on with "1", unlike its neighbours, which are on with "S". When on, it opens
  // ContaCxa and makes it mandatory whatever the operation's cash switch says.
  m_permiteCntCaixa = lqCampo(q, "PERMITECNTCAIXALIQUIDACAO") == QLatin1String("1");
  m_emiteRecibo = lqCampo(q, "EMITERECIBOLIQIND").toUpper() == QLatin1String("S");
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select * From PARANF"));
  q.Open();
  // The same column is read in two ways. "S" sets both flags and "N" clears both; another value,
  // an empty one included, sets just m_rateioCentroCusto, which PLiquida combines with
  // m_permiteCntCaixa, while m_usaRateio governs the button.
  m_usaRateio = lqCampo(q, "USARATEIOCXACENTROCUSTO").toUpper() == QLatin1String("S");
  m_rateioCentroCusto = lqCampo(q, "USARATEIOCXACENTROCUSTO").toUpper() != QLatin1String("N");
  q.setSQL(QStringLiteral("Select TIPODOCTO From PREVISAOFORNECEDOR"));
  q.Open();
  // The type of the first row found. PProcessaDados leaves documents of this type out of the grid,
  // and tests for an empty type first so that nothing is left out when none is set.
  m_prevTipo = lqCampo(q, "TIPODOCTO");
}

// Fills the lists from the data the module already holds where it can, so the later checks through
// pgExisteNoModulo look at the same rows that the user sees.
void TFLiqIndiv::carregaListas()
{
  TConexaoBanco* cn = conexao();
  TDmPag& dm = *m_dmPag;
  // Must come before the list below is filled from the same query. The "6" is the operation type
  // that FValidaOperacao also demands of a typed code.
  pgOperacoesModulo(dm.CdOperC(), conexao(), QStringLiteral("6"));
  pgEncheListaModulo(MostraOperacao, dm.CdOperC(), "CODOPER", "DESCRICAO");
  // The condition "Is Not Null" in the inner query is needed: a single null among the values of a
  // Not In makes the comparison unknown for the remaining rows, and the list would come out empty.
  pgEncheLista(cn, MostraTipoDoc,
          QStringLiteral("Select TIPODOCTO, DESCTIPO From TIPODOC Where TIPODOCTO Not In (Select TIPODOCTO From "
                         "PREVISAOFORNECEDOR Where TIPODOCTO Is Not Null) Order By TIPODOCTO"),
          "TIPODOCTO", "DESCTIPO");
  pgEncheListaModulo(MostraMoeda, dm.IdenMoe(), "CODMOEDA", "DESCRICAO", {}, "CODMOEDA");
  pgEncheListaModulo(MostraForma, dm.ForPgto(), "CODFORMA", "DESCFORMA", {}, "CODFORMA");
  pgEncheListaModulo(MostraBanco, dm.Bancos(), "CODBANCO", "NOMEBANCO", {}, "CODBANCO");
  pgEncheListaModulo(MostraAgencia, dm.Agencia(), "CODAGEN", "NOMEAGEN", {}, "CODAGEN");
  pgEncheListaModulo(MostraConta, dm.Contas(), "CONTA", "CONTA");
  pgEncheListaModulo(MostraCx, dm.pContas(), "CONTACX", "DESCRICAO");
}

QString TFLiqIndiv::filial() const { return FFilialLiquidacao(); }

QDate TFLiqIndiv::dataMovimento() const { return FDataMovimentoLiquidacao(); }

// Asks for the operation again on each call instead of keeping it, so the result follows the code
// in the field at that moment. Methods that need several of its values hold the result in a local
// variable.
TFLiqIndiv::TOperacao TFLiqIndiv::operacao() const { return FLeOperacaoLiquidacao(conexao(), CodOper->text()); }

namespace {
// A switch value of "2" means on without asking, "3" means on if the user ticked the box, and
// others, such as "1" or empty, mean off. With "3" and an unticked box the result is false.
bool lqAtiva(const QString& valor, const QCheckBox* chave)
{
  return valor == QLatin1String("2") || (valor == QLatin1String("3") && chave->isChecked());
}
} // namespace

// These three decide which fields are required and which data is sent. They combine the operation
// with the state of the box, so the boxes must be up to date before a check relies on them.
bool TFLiqIndiv::bancoAtivo() const { return lqAtiva(operacao().intBan, ChkBancos); }
bool TFLiqIndiv::caixaAtivo() const { return lqAtiva(operacao().intCxa, ChkCaixa); }
bool TFLiqIndiv::preDataAtivo() const { return lqAtiva(operacao().intPreData, ChkPreData); }

// ---------------------------------------------------------------------------
// Switches and field states

void TFLiqIndiv::PAtualizaChaves()
{
  const TOperacao op = operacao();
  const QList<QPair<QCheckBox*, QString>> chaves = {
    {ChkBancos, op.intBan}, {ChkCaixa, op.intCxa}, {ChkPreData, op.intPreData}};
  // "1", an empty value or an unknown operation hides the box and unticks it; "2" shows it ticked
  // and locked; what remains, "3" in lqAtiva's terms, shows it unticked for the user to decide. A
  // hidden box is unticked too because PLiquida sends the boxes' state as it stands.
  for (const auto& c : chaves) {
    QCheckBox* chk = c.first;
    if (!op.achou || c.second == QLatin1String("1") || c.second.isEmpty()) {
      chk->setChecked(false);
      chk->setEnabled(false);
      chk->setVisible(false);
    } else if (c.second == QLatin1String("2")) {
      chk->setVisible(true);
      chk->setChecked(true);
      chk->setEnabled(false);
    } else {
      chk->setVisible(true);
      chk->setChecked(false);
      chk->setEnabled(true);
    }
  }
  BtVencFor->setEnabled(!CodOper->text().trimmed().isEmpty() && !CodFornec->text().trimmed().isEmpty());
}

// Opens the payment fields that the switches call for. A bank posting and a post-dated cheque both
// need bank, agency, account and number, while the entry date belongs to the cheque alone. It must
// run again after a change of the switches.
void TFLiqIndiv::PHabDesabCampos()
{
  const bool banco = bancoAtivo(), pre = preDataAtivo(), caixa = caixaAtivo();
  for (QWidget* w : camposBanco()) w->setEnabled(banco || pre);
  DataEntr->setEnabled(pre);
  ContaCxa->setEnabled(caixa || m_permiteCntCaixa);
  // Reads the state just given to ContaCxa, so it has to come after the line above.
  MostraCx->setEnabled(ContaCxa->isEnabled());
}

// One list for the methods that open or close the bank fields together, so a field added here is
// handled in all of them.
QList<QWidget*> TFLiqIndiv::camposBanco() const
{
  return {CodBanco, MostraBanco, CodAgen, MostraAgencia, Conta, MostraConta, NumDocPgto};
}

void TFLiqIndiv::PEscolheOperacaoNaLista()
{
  // A list left with Esc or Enter makes no choice here, so the defaults of the operation are not
  // applied on those keys.
  if (FUltimaTeclaEsc() || FUltimaTeclaEnter()) return;
  // The operation read afresh: an "ask" switch ticked for the one before is
  // offered unticked again, and the bank fields follow it.
  const TOperacao op = operacao();
  const QList<QPair<QCheckBox*, QString>> chaves = {
    {ChkBancos, op.intBan}, {ChkCaixa, op.intCxa}, {ChkPreData, op.intPreData}};
  for (const auto& c : chaves)
    if (c.second == QLatin1String("3") && c.first->isChecked()) {
      c.first->setChecked(false);
      c.first->setVisible(true);
      c.first->setEnabled(true);
    }
  // Closed first and opened again below when needed. Since the boxes with "3" have just been
  // unticked, at this point a value of "2" is what can still make the bank or the cheque active.
  for (QWidget* w : camposBanco()) w->setEnabled(false);
  if (!bancoAtivo() && !preDataAtivo()) return;
  for (QWidget* w : camposBanco()) w->setEnabled(true);
  // Bank, agency and account go in this order: FValidaBanco refills the agency list, and
  // FValidaAgencia needs the bank in place and refills the account list. The false argument means
  // that an empty field is no error yet.
  if (!op.codBanco.isEmpty()) {
    CodBanco->setText(op.codBanco);
    FValidaBanco(false);
  }
  if (!op.codAgen.isEmpty()) {
    CodAgen->setText(op.codAgen);
    FValidaAgencia(false);
  }
  if (!op.conta.isEmpty()) {
    Conta->setText(op.conta);
    FValidaConta(false);
  }
}

// Narrows the payment methods to those that fit the ticked switches and brings the bank fields
// into line with them. It runs on a click of a switch and from FValidaDocumento.
void TFLiqIndiv::PFiltraForma()
{
  const TOperacao op = operacao();
  QString origem; // the methods of that origin only; empty: all
  if (op.achou) {
    const bool banco = bancoAtivo(), caixa = caixaAtivo();
    if (banco) {
      // The operation's defaults fill fields that are empty and leave alone what the user typed.
      if (CodBanco->text().trimmed().isEmpty()) CodBanco->setText(op.codBanco);
      if (CodAgen->text().trimmed().isEmpty()) CodAgen->setText(op.codAgen);
      if (Conta->text().trimmed().isEmpty()) Conta->setText(op.conta);
    } else if (!preDataAtivo()) {
      // With neither a bank posting nor a cheque these codes have no use, so leftovers of an
      // earlier tick are removed.
      CodBanco->clear();
      CodAgen->clear();
      Conta->clear();
    }
    // The filter applies when exactly one of the two is active: bank without cash gives "B", cash
    // without bank gives "C". With both or neither the origin stays empty and all methods are
    // listed.
    if (banco != caixa) origem = banco ? QStringLiteral("B") : QStringLiteral("C");
  }
  // Refilling the list would lose the method already chosen, so its key is taken before and set
  // again after.
  const QVariant atual = MostraForma->KeyValue();
  pgEncheFormasModulo(MostraForma, m_dmPag->ForPgto(), origem);
  MostraForma->setKeyValue(atual);
  PHabDesabCampos();
}

// Clears the payable and the snapshot taken of it. The operation is left as it is, because
// PEscolheDocumentoGrade also calls this and goes on with the same operation; BtCancelClick resets
// that one itself.
void TFLiqIndiv::PCamposLimpa()
{
  for (QLineEdit* e : {CodFornec, MostraFornec, TipoDocto, CodDocto, Dt_Emissao, Dt_Vencimento, Dt_Pagto, CodMoeda,
                       CodForma, CodBanco, CodAgen, Conta, NumDocPgto, DataEntr, ContaCxa, Observacao})
    e->clear();
  for (TNumEdit* n : {ValorDocto, JurosMulta, ValorDesc, ValorPago}) n->setValue(0);
  DescSituacao->clear();
  // From here on FValidaDocumento looks the document up again instead of trusting the fields.
  m_mostrado = false;
  m_situacao.clear();
  m_valorDocto = m_valorDesc = m_valorPago = m_jurosMulta = 0;
  m_dtEmissao = QDate();
  m_historico.clear();
  m_anotacoes.clear();
}

// Search phase: the fields that identify the payable are open and those of the payment are closed,
// so nothing of a payment can be typed before the amounts it is checked against are known.
void TFLiqIndiv::PLigaCamposAntesDaPesquisa()
{
  // The casts give the braced list a single element type, which the loop needs since the controls
  // are of different classes.
  for (QWidget* w : {static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOperacao),
                     static_cast<QWidget*>(CodFornec), static_cast<QWidget*>(TipoDocto),
                     static_cast<QWidget*>(MostraTipoDoc), static_cast<QWidget*>(CodDocto)})
    w->setEnabled(true);
  for (QWidget* w : {static_cast<QWidget*>(Dt_Pagto), static_cast<QWidget*>(CodMoeda),
                     static_cast<QWidget*>(MostraMoeda), static_cast<QWidget*>(JurosMulta),
                     static_cast<QWidget*>(ValorDesc), static_cast<QWidget*>(ValorPago),
                     static_cast<QWidget*>(CodForma), static_cast<QWidget*>(MostraForma),
                     static_cast<QWidget*>(DataEntr), static_cast<QWidget*>(ContaCxa),
                     static_cast<QWidget*>(MostraCx), static_cast<QWidget*>(BtOk)})
    w->setEnabled(false);
  for (QWidget* w : camposBanco()) w->setEnabled(false);
  Observacao->setEnabled(true);
}

// Payment phase: the identifying fields are locked, because BtOkClick and PLiquida read the key
// from them and it must remain that of the payable whose amounts were copied.
void TFLiqIndiv::PLigaCamposDepoisDaPesquisa()
{
  for (QWidget* w : {static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOperacao),
                     static_cast<QWidget*>(CodFornec), static_cast<QWidget*>(TipoDocto),
                     static_cast<QWidget*>(MostraTipoDoc), static_cast<QWidget*>(CodDocto)})
    w->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(Dt_Pagto), static_cast<QWidget*>(CodMoeda),
                     static_cast<QWidget*>(MostraMoeda), static_cast<QWidget*>(JurosMulta),
                     static_cast<QWidget*>(ValorDesc), static_cast<QWidget*>(ValorPago),
                     static_cast<QWidget*>(CodForma), static_cast<QWidget*>(MostraForma),
                     static_cast<QWidget*>(Observacao), static_cast<QWidget*>(BtOk)})
    w->setEnabled(true);
  // DataEntr, ContaCxa and the bank fields are missing from the list above because their state
  // depends on the switches and is decided here.
  PHabDesabCampos();
}

void TFLiqIndiv::BtCancelClick()
{
  PEscondeGrade();
  PCamposLimpa();
  CodOper->setText(m_opPadrao);
  PLigaCamposAntesDaPesquisa();
  BtRateio->setEnabled(false);
  m_flagBanco = false;
  // Called directly because setting CodOper to the text it already holds emits no textChanged, and
  // the boxes ticked for the cancelled work would stay ticked.
  PAtualizaChaves();
  TMessageUtil::PFoco(CodOper);
}

// ---------------------------------------------------------------------------
// Checks

bool TFLiqIndiv::FValidaOperacao()
{
  // With the code locked and no payable shown there is nothing to check. With a payable shown the
  // code is locked too, yet the operation is read again, so one that has ceased to exist is still
  // refused at confirmation.
  if (!CodOper->isEnabled() && !m_mostrado) return true;
  // A refusal puts the default operation back, which through textChanged also resets the switches,
  // and moves the focus only if the field can take it.
  auto recusa = [this](const QString& m) {
    TMessageUtil::FAlerta(m + QLatin1Char('\r') + kLqVerifiqueOperacao);
    CodOper->setText(m_opPadrao);
    if (CodOper->isEnabled()) TMessageUtil::PFoco(CodOper);
    return false;
  };
  if (CodOper->text().isEmpty() && !MostraOperacao->hasFocus())
    return recusa(QStringLiteral("Tipo de operação é dado obrigatório."));
  // Reached with blanks typed, or with an empty code while the list has the focus: the list is
  // where the choice is made, so it keeps the focus and no message appears.
  if (CodOper->text().trimmed().isEmpty()) {
    TMessageUtil::PFoco(MostraOperacao);
    return false;
  }
  // Codes have three digits: "12" becomes "012". The text is replaced just when it differs,
  // because a change of it runs PAtualizaChaves and would untick the boxes.
  const QString codigo = FZeroEsquerda(CodOper->text().trimmed(), 3);
  if (CodOper->text() != codigo) CodOper->setText(codigo);
  const TOperacao op = operacao();
  if (!op.achou) return recusa(QStringLiteral("Tipo de operação não cadastrada."));
  if (op.tpOperacao != QLatin1String("6")) return recusa(QStringLiteral("Tipo de operação inválido."));
  // A payable shown keeps the bank fields and the flag the receipt reads as
  // they were when it was chosen.
  if (m_mostrado) return true;
  // Kept for the receipt, which is filled from this flag in PLiquida. It stops changing once a
  // payable is shown, as the method returns before this line from then on.
  m_flagBanco = bancoAtivo() || preDataAtivo();
  PHabDesabCampos();
  if (m_flagBanco) {
    // The three codes are set before the first check, because FValidaBanco refills the agency list
    // and selects in it the agency found in the field.
    if (!op.codBanco.isEmpty()) CodBanco->setText(op.codBanco);
    if (!op.codAgen.isEmpty()) CodAgen->setText(op.codAgen);
    if (!op.conta.isEmpty()) Conta->setText(op.conta);
    if (!op.codBanco.isEmpty()) FValidaBanco(false);
    if (!op.codAgen.isEmpty()) FValidaAgencia(false);
    if (!op.conta.isEmpty()) FValidaConta(false);
  }
  // If the operation leaves a switch to the user, the first such box gets the focus, in the order
  // cash, bank, cheque; otherwise the supplier comes next.
  for (QCheckBox* c : {ChkCaixa, ChkBancos, ChkPreData})
    if (c->isVisible() && c->isEnabled()) {
      TMessageUtil::PFoco(c);
      return true;
    }
  if (CodFornec->isEnabled()) TMessageUtil::PFoco(CodFornec);
  return true;
}

// Pads, looks up and names the supplier. An empty code is accepted unless Enter left it, which
// opens the search; callers that need a supplier test for one afterwards. With peloDocumento the
// supplier's cash account is proposed as well.
bool TFLiqIndiv::FValidaFornecedor(bool peloDocumento, bool comEnter)
{
  // This also protects the cash account at confirmation: the field is locked then, so
  // FValidaFornecedor(true) returns here and does not overwrite the account typed for the payment.
  if (!CodFornec->isEnabled()) return true;
  if (CodFornec->text().trimmed().isEmpty()) {
    if (!comEnter) return true;
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    TMessageUtil::PFoco(CodFornec->text().trimmed().isEmpty() ? static_cast<QWidget*>(CodFornec) : TipoDocto);
    // False even when the search brought a supplier, since the focus has already been placed and
    // the caller should not go on.
    return false;
  }
  const QString codigo = FZeroEsquerda(CodFornec->text().trimmed(), 6);
  CodFornec->setText(codigo);
  // The supplier query of the window's module.
  TConsulta& q = m_dmPag->QFornece();
  pgNomeFornecedorModulo(q, codigo);
  if (q.IsEmpty()) {
    MostraFornec->clear();
    return lqRecusa(CodFornec, QStringLiteral("Fornecedor não encontrado."), true);
  }
  MostraFornec->setText(lqCampo(q, "NOME"));
  // A first proposal: the payable's own CONTACXA replaces it when PMostraDados runs.
  if (peloDocumento) ContaCxa->setText(lqCampo(q, "CONTACX"));
  return true;
}

// An empty type is accepted, as the search can do without it; one that was typed has to exist.
// Success moves the focus to the document, except when the field is locked, where nothing is
// touched.
bool TFLiqIndiv::FValidaTipoDocto()
{
  if (!TipoDocto->isEnabled()) return true;
  const QString t = TipoDocto->text().trimmed();
  if (!t.isEmpty()) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select TIPODOCTO From TIPODOC Where TIPODOCTO = :T"));
    q.ParamByName(QStringLiteral("T")).setAsString(t);
    q.Open();
    if (q.IsEmpty()) {
      MostraTipoDoc->setKeyValue(QVariant());
      return lqRecusa(TipoDocto, QStringLiteral("Tipo de documento não encontrado."), true);
    }
  }
  TMessageUtil::PFoco(CodDocto);
  return true;
}

// The branch's payables of the type, supplier and code typed (an empty one
// does not filter), through the payables locator.
bool TFLiqIndiv::FAbreDocumentos(TConsulta& q, bool comCodigo)
{
  return FLocalizaDocuPag(q, filial(), TipoDocto->text().trimmed(), comCodigo ? CodDocto->text().trimmed() : QString(),
                          CodFornec->text().trimmed(), QString(), QString());
}

// Finds the payable and shows it. With confirmacao, as called by BtOkClick, it opens no grid for
// an empty code and leaves the focus alone. False means a refusal or that a choice in the grid is
// still to be made.
bool TFLiqIndiv::FValidaDocumento(bool confirmacao)
{
  if (!FValidaOperacao()) return false;
  if (!FValidaFornecedor(true)) return false;
  if (CodFornec->text().trimmed().isEmpty()) return lqRecusa(CodFornec, QStringLiteral("Fornecedor é dado obrigatório."));
  // Once a payable is shown the lookup is skipped, so the amounts the user has seen are not
  // silently replaced at confirmation.
  if (!m_mostrado) {
    if (CodDocto->text().trimmed().isEmpty()) {
      if (!confirmacao) BtVencForClick();
      return false;
    }
    TConsulta q(conexao());
    if (!FAbreDocumentos(q, true)) return lqRecusa(CodDocto, QStringLiteral("Documento não cadastrado."), true);
    int linhas = 0;
    // The rows are counted by walking through them, which leaves the query at its end; it has to
    // go back to the first row before the fields are read.
    for (q.First(); !q.Eof(); q.Next()) ++linhas;
    q.First();
    // The same code may belong to documents of different types. The rows already read go to the
    // grid, and the row chosen there comes back here with supplier, type and code filled.
    if (linhas > 1) {
      PProcessaDados(&q);
      return false;
    }
    const QString situacao = lqCampo(q, "SITUACAO");
    const QString numeroAp = lqCampo(q, "NUMEROAP");
    if (situacao == QLatin1String("2")) {
      TMessageUtil::FAlerta(QStringLiteral("Documento já liquidado."));
      BtCancelClick();
      return false;
    }
    // A number that does not begin with "AP" belongs to a borderô and cannot be paid here:
    // "AP0015" goes on, "0015" is refused, and an empty one is judged further down by m_exigeAp.
    if (!numeroAp.isEmpty() && !numeroAp.startsWith(QLatin1String("AP"))) {
      TMessageUtil::FAlerta(QStringLiteral("Foi emitido um borderô para este documento. \rPara liquidá-lo você deverá "
                                           "liquidar o borderô. \rA opção que irá atender-lhe, será a liquiação em lote. "));
      BtCancelClick();
      return false;
    }
    if (lqCampo(q, "ORDEM") == QLatin1String("2"))
      return lqRecusa(CodDocto, QStringLiteral("Movimentos incompatíveis."), true);
    if ((m_exigeAp == QLatin1String("S") || m_exigeAp == QLatin1String("T")) && numeroAp.isEmpty())
      return lqRecusa(CodDocto, QStringLiteral("Não foi emitida AP para este documento."));
    // Repeated at the last moment before the payable is shown, because afterwards the method no
    // longer updates m_flagBanco and the bank fields.
    if (!FValidaOperacao()) return false;
    // The row is copied into the fields and the snapshot before the identifying fields are locked;
    // q must still be on the row found.
    PMostraDados(q);
    PLigaCamposDepoisDaPesquisa();
    if (ContaCxa->isEnabled()) ContaCxa->setText(lqCampo(q, "CONTACXA"));
    if (m_usaRateio) BtRateio->setEnabled(true);
  }
  // Runs at confirmation too, so with a bank posting a bank, agency or account left empty takes
  // the operation's default before FValidaBanco and the checks after it demand one.
  PFiltraForma();
  if (!confirmacao) TMessageUtil::PFoco(Dt_Pagto);
  return true;
}

// Copies the current row of q into the window. The m_ members keep the values as they were read,
// apart from what the user types later, for the limits and for PLiquida.
void TFLiqIndiv::PMostraDados(TConsulta& q)
{
  m_mostrado = true;
  if (CodFornec->text().trimmed().isEmpty()) {
    CodFornec->setText(lqCampo(q, "CODFORNEC"));
    FValidaFornecedor(false);
  }
  if (TipoDocto->text().trimmed().isEmpty()) TipoDocto->setText(lqCampo(q, "TIPODOCTO"));
  if (CodDocto->text().trimmed().isEmpty()) CodDocto->setText(lqCampo(q, "CODDOCTO"));
  CodDocto->setText(lqCampo(q, "CODDOCTO"));
  m_situacao = lqCampo(q, "SITUACAO");
  m_valorDocto = lqValor(q, "VALORDOCTO");
  m_valorDesc = lqValor(q, "VALORDESC");
  m_valorPago = lqValor(q, "VALORPAGO");
  m_jurosMulta = lqValor(q, "JUROSMULTA");
  m_dtEmissao = lqDataCampo(q, "DT_EMISSAO");
  DescSituacao->setText(pgDescSituacao(m_situacao));
  Dt_Emissao->setText(m_dtEmissao.toString(kLqFormatoData));
  Dt_Vencimento->setText(lqDataCampo(q, "DT_VENCIMENTO").toString(kLqFormatoData));
  // The open balance: 1000 of document value, less 50 of discount and 300 already paid, plus 20 of
  // interest, shows 670.
  ValorDocto->setValue(m_valorDocto - m_valorDesc - m_valorPago + m_jurosMulta);
  CodMoeda->setText(lqCampo(q, "CODMOEDA"));
  ContaCxa->setText(lqCampo(q, "CONTACXA"));
  m_historico = lqCampo(q, "HISTORICO");
  m_anotacoes = lqCampo(q, "ANOTACOES");
  // The field takes 50 characters, so it gets the beginning of the history; m_historico keeps the
  // whole text for the receipt.
  Observacao->setText(m_historico.left(50));
}

// Accepts a date up to the movement date and, when cash is posted, within the branch's cash
// period. It relies on m_dtEmissao, so a payable has to be shown.
bool TFLiqIndiv::FValidaDtPagto()
{
  if (!Dt_Pagto->isEnabled()) return true;
  const QString texto = Dt_Pagto->text();
  if (lqSoMascara(texto)) return lqRecusa(Dt_Pagto, QStringLiteral("Data de pagamento é dado obrigatório."));
  // A date typed in part is completed before it is parsed; otherwise lqData would find it invalid.
  Dt_Pagto->setText(pgCompletaData(texto));
  const QDate d = lqData(Dt_Pagto);
  if (!d.isValid()) return lqRecusa(Dt_Pagto, QStringLiteral("Data inválida."));
  if (d > dataMovimento())
    return lqRecusa(Dt_Pagto, QStringLiteral("Data de pagamento não pode ser superior a data do movimento."));
  // The issue date limits the payment only when both parameters are off. A payment on the very day
  // of issue passes.
  if (!m_pedDtEntrada && !m_permiteLiqDataInf && m_dtEmissao.isValid() && m_dtEmissao > d)
    return lqRecusa(Dt_Pagto, QStringLiteral("Data de pagamento não pode ser inferior a data de emissão."));
  if (caixaAtivo()) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select DATAINI, DATAFIM From PERICXA Where CODEMPRESA = :E"));
    q.ParamByName(QStringLiteral("E")).setAsString(filial());
    q.Open();
    // Without any period no date could be accepted for this branch, so the whole work is cancelled
    // instead of asking for another date.
    if (q.IsEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Atenção: Não existe período de lançamento do caixa para a empresa ") +
                            filial() + QStringLiteral(".\rVerifique o período de lançamento no livro caixa."));
      BtCancelClick();
      return false;
    }
    // Both ends of the period belong to it: with 01/03 to 31/03, a payment on 31/03 passes and one
    // on 01/04 is refused.
    if (d < lqDataCampo(q, "DATAINI") || d > lqDataCampo(q, "DATAFIM")) {
      PMsgPeriodoCaixa();
      Dt_Pagto->clear();
      TMessageUtil::PFoco(Dt_Pagto);
      return false;
    }
  }
  return true;
}

bool TFLiqIndiv::FValidaMoeda()
{
  if (!CodMoeda->isEnabled()) return true;
  // Left empty into its list (Enter): the list is where the currency is chosen.
  if (CodMoeda->text().trimmed().isEmpty())
    return MostraMoeda->hasFocus() || lqRecusa(CodMoeda, QStringLiteral("Moeda é dado obrigatório."));
  CodMoeda->setText(FZeroEsquerda(CodMoeda->text().trimmed(), 2));
  if (!pgExisteNoModulo(m_dmPag->IdenMoe(), "CODMOEDA", CodMoeda->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Código de moeda não encontrado."));
    // The currency "01" is proposed, but the result is still false, so the user sees the
    // replacement before going on.
    CodMoeda->setText(QStringLiteral("01"));
    TMessageUtil::PFoco(CodMoeda);
    return false;
  }
  return true;
}

bool TFLiqIndiv::FValidaDesconto()
{
  // Both sides are rounded to cents first, as doubles such as 0.1 + 0.2 are not exact and could
  // refuse an equal amount. A discount equal to the open balance passes.
  if (FArredondaDecimais(ValorDesc->Value(), 2) > FArredondaDecimais(ValorDocto->Value(), 2)) {
    // Reset because FLimitePago subtracts this field, and a refused discount must not lower the
    // amount proposed.
    ValorDesc->setValue(0);
    return lqRecusa(ValorDesc, QStringLiteral("Valor desconto não pode ser maior que o valor aberto."));
  }
  return true;
}

// The open balance less the new discount plus the new interest. With 1000, 50 and 300 already
// deducted, 20 of earlier interest, 10 of new discount and 5 of new interest: 1000 - 50 - 300 - 10
// + 5 + 20 = 665.
double TFLiqIndiv::FLimitePago() const
{
  return m_valorDocto - m_valorDesc - m_valorPago - ValorDesc->Value() + JurosMulta->Value() + m_jurosMulta;
}

bool TFLiqIndiv::FValidaValorPago()
{
  // The limit comes from the business object here, with the stored amounts first and the typed
  // ones last. A smaller payment passes, since a payable may be paid in part; zero is refused by
  // BtOkClick.
  const double limite = TLiquidacaoIndividualBO::FLimitePago(m_valorDocto, m_valorDesc, m_valorPago, m_jurosMulta,
                                                            ValorDesc->Value(), JurosMulta->Value());
  if (FArredondaDecimais(ValorPago->Value(), 2) > FArredondaDecimais(limite, 2))
    return lqRecusa(ValorPago,
                    QStringLiteral("Valor pago não pode ser maior que o valor aberto, mais juros/multa menos desconto."));
  return true;
}

// Requires an existing payment method that suits the switches, and sets the bank fields again on
// the ways that succeed. An empty code passes while its list has the focus, as the choice is being
// made there.
bool TFLiqIndiv::FValidaForma()
{
  if (!CodForma->isEnabled()) {
    PHabDesabCampos();
    return true;
  }
  if (CodForma->text().trimmed().isEmpty()) {
    if (!MostraForma->hasFocus()) return lqRecusa(CodForma, QStringLiteral("Forma de pagamento é dado obrigatório."));
    PHabDesabCampos();
    return true;
  }
  CodForma->setText(FZeroEsquerda(CodForma->text().trimmed(), 2));
  TConsulta& q = m_dmPag->ForPgto();
  if (!pgExisteNoModulo(q, "CODFORMA", CodForma->text()))
    return lqRecusa(CodForma, QStringLiteral("Forma de pagamento não cadastrada."), true);
  // ORIGDEST is read from the row at which the search above stopped, so the two must stay
  // together. A method whose origin is not "B" is refused only while a bank posting is active.
  if (lqCampo(q, "ORIGDEST") != QLatin1String("B") && bancoAtivo())
    return lqRecusa(CodForma,
                    QStringLiteral("Tipo de operação obriga integração bancária.\rForma de pagamento incompatível."),
                    true);
  PHabDesabCampos();
  return true;
}

// An empty bank is an error just at confirmation and when a bank posting or a cheque needs it, so
// the user may pass through the field. The agency and account checks follow the same rule.
bool TFLiqIndiv::FValidaBanco(bool confirmacao)
{
  if (!CodBanco->isEnabled()) return true;
  const bool obrigatorio = confirmacao && (bancoAtivo() || preDataAtivo());
  if (CodBanco->text().trimmed().isEmpty())
    return obrigatorio ? lqRecusa(CodBanco, QStringLiteral("Banco é dado obrigatório.")) : true;
  CodBanco->setText(FZeroEsquerda(CodBanco->text().trimmed(), 4));
  if (!pgExisteNoModulo(m_dmPag->Bancos(), "CODBANCO", CodBanco->text()))
    return lqRecusa(CodBanco, QStringLiteral("Código não cadastrado."), true);
  // The agencies on offer must follow the bank that was just accepted.
  PFiltraAgencias();
  return true;
}

void TFLiqIndiv::PFiltraAgencias()
{
  // The bank's agencies, from the window's module.
  const QString digitado = CodBanco->text().trimmed();
  // Padded to four digits as FValidaBanco does, since the list may be opened while "1" is still
  // typed and the rows hold "0001". An empty bank stays empty and is not turned into zeros.
  const QString banco = digitado.isEmpty() ? digitado : FZeroEsquerda(digitado, 4);
  pgEncheListaModulo(MostraAgencia, m_dmPag->Agencia(), "CODAGEN", "NOMEAGEN",
                     [banco](const TConsulta& a) { return pgCampoModulo(a, "CODBANCO") == banco; }, "CODAGEN");
  // The refill loses the selection, so the agency in the field is selected again; a null key
  // leaves the list without one.
  MostraAgencia->setKeyValue(CodAgen->text().trimmed().isEmpty() ? QVariant() : QVariant(CodAgen->text().trimmed()));
}

void TFLiqIndiv::PFiltraContas()
{
  // The agency's accounts, from the window's module.
  const QString b = CodBanco->text().trimmed(), a = CodAgen->text().trimmed();
  // Bank with four digits and agency with five, the same widths the checks give these fields, so a
  // code not yet padded still finds its accounts.
  const QString banco = b.isEmpty() ? b : FZeroEsquerda(b, 4), agencia = a.isEmpty() ? a : FZeroEsquerda(a, 5);
  pgEncheListaModulo(MostraConta, m_dmPag->Contas(), "CONTA", "CONTA", [banco, agencia](const TConsulta& c) {
    return pgCampoModulo(c, "CODBANCO") == banco && pgCampoModulo(c, "CODAGEN") == agencia;
  });
  MostraConta->setKeyValue(Conta->text().trimmed().isEmpty() ? QVariant() : QVariant(Conta->text().trimmed()));
}

bool TFLiqIndiv::FValidaAgencia(bool confirmacao)
{
  if (!CodAgen->isEnabled()) return true;
  const bool obrigatorio = confirmacao && (bancoAtivo() || preDataAtivo());
  if (CodAgen->text().trimmed().isEmpty())
    return obrigatorio ? lqRecusa(CodAgen, QStringLiteral("Agência é dado obrigatório.")) : true;
  CodAgen->setText(FZeroEsquerda(CodAgen->text().trimmed(), 5));
  // Without a bank the agency cannot be looked up, and the result is false without a message. At
  // confirmation FValidaBanco(true) has asked for the bank before this point.
  if (CodBanco->text().trimmed().isEmpty()) return false;
  // Searched by bank and agency together, because the same agency number can exist in several
  // banks.
  if (!pgExisteNoModulo(m_dmPag->Agencia(), {{"CODBANCO", CodBanco->text().trimmed()}, {"CODAGEN", CodAgen->text()}}))
    return lqRecusa(CodAgen, QStringLiteral("Agência não cadastrada."), true);
  PFiltraContas();
  return true;
}

// Checks the account under its bank and agency. The code is compared as typed, without padding,
// and both other fields should already have passed their checks.
bool TFLiqIndiv::FValidaConta(bool confirmacao)
{
  if (!Conta->isEnabled()) return true;
  const bool obrigatorio = confirmacao && (bancoAtivo() || preDataAtivo());
  if (Conta->text().trimmed().isEmpty())
    return obrigatorio ? lqRecusa(Conta, QStringLiteral("Conta é dado obrigatório.")) : true;
  TConsulta& q = m_dmPag->Contas();
  if (!pgExisteNoModulo(q, {{"CODBANCO", CodBanco->text().trimmed()}, {"CODAGEN", CodAgen->text().trimmed()},
                            {"CONTA", Conta->text().trimmed()}}))
    return lqRecusa(Conta, QStringLiteral("Conta não cadastrada."), true);
  if (bancoAtivo()) {
    // For a bank posting the account must belong to the current branch or carry "ZZ", which is
    // accepted in any of them. In branch "01", an account of "02" or one without a branch is
    // refused. A cheque without a bank posting does not meet this test.
    const QString empresa = lqCampo(q, "CODEMPRESA");
    const QString recusa = empresa.isEmpty() ? QStringLiteral("A empresa desta conta não foi inicializada.")
                           : empresa != QLatin1String("ZZ") && empresa != filial()
                             ? QStringLiteral("A empresa desta conta é diferente da empresa atual.")
                             : QString();
    if (!recusa.isEmpty()) {
      TMessageUtil::FInformacao(recusa);
      Conta->clear();
      TMessageUtil::PFoco(Conta);
      return false;
    }
  }
  return true;
}

// Checks the payment number against the bank movements and against the cheques, one after the
// other when both switches are active. With neither active an empty number passes. Bank, agency,
// account and method are used as search keys, so their checks come first.
bool TFLiqIndiv::FValidaNumDocPgto()
{
  const QString numero = NumDocPgto->text().trimmed();
  if (bancoAtivo()) {
    if (numero.isEmpty()) return lqRecusa(NumDocPgto, QStringLiteral("Documento é dado obrigatório."));
    TConsulta c(conexao());
    c.setSQL(QStringLiteral("Select CODEMPRESA From CONTAS Where CODBANCO = :B And CODAGEN = :A And CONTA = :C"));
    c.ParamByName(QStringLiteral("B")).setAsString(CodBanco->text().trimmed());
    c.ParamByName(QStringLiteral("A")).setAsString(CodAgen->text().trimmed());
    c.ParamByName(QStringLiteral("C")).setAsString(Conta->text().trimmed());
    c.Open();
    TConsulta f(conexao());
    f.setSQL(QStringLiteral("Select TIPOLANPAG From FORPGTO Where CODFORMA = :F"));
    f.ParamByName(QStringLiteral("F")).setAsString(CodForma->text().trimmed());
    f.Open();
    const QString tipoLan = lqCampo(f, "TIPOLANPAG");
    // The search for a repeated number needs the account's branch and the entry type of the
    // payment method; when one of them is missing, it is left out and the number is accepted.
    if (!c.IsEmpty() && !f.IsEmpty() && !tipoLan.isEmpty()) {
      // Entry types that allow a repeated number say so in REPETIRNUMDOC.
      TConsulta t(conexao());
      t.setSQL(QStringLiteral("Select * From TIPOLAN Where CODIGO = :C"));
      t.ParamByName(QStringLiteral("C")).setAsString(tipoLan);
      t.Open();
      if (!t.IsEmpty() && lqCampo(t, "REPETIRNUMDOC").toUpper() != QLatin1String("S")) {
        TConsulta m(conexao());
        // A movement found means the number is taken for this account and entry type.
        if (FLocalizaMoviBanco(m, lqCampo(c, "CODEMPRESA"), filial(), CodBanco->text().trimmed(),
                               CodAgen->text().trimmed(), Conta->text().trimmed(), QString(), QString(), tipoLan,
                               numero, false))
          return lqRecusa(NumDocPgto, QStringLiteral("Documento já cadastrado."), true);
      }
    }
  }
  if (preDataAtivo()) {
    if (numero.isEmpty()) {
      TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                            QStringLiteral("O Nº do cheque é dado obrigatório."));
      TMessageUtil::PFoco(NumDocPgto);
      return false;
    }
    // Searched without the branch, so a cheque number used for this account by another branch is
    // refused as well.
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select NUMCHEQUE From PREDATA Where CODBANCO = :B And CODAGEN = :A And CONTA = :C "
                            "And NUMCHEQUE = :N"));
    q.ParamByName(QStringLiteral("B")).setAsString(CodBanco->text().trimmed());
    q.ParamByName(QStringLiteral("A")).setAsString(CodAgen->text().trimmed());
    q.ParamByName(QStringLiteral("C")).setAsString(Conta->text().trimmed());
    q.ParamByName(QStringLiteral("N")).setAsString(numero);
    q.Open();
    if (!q.IsEmpty()) {
      TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                            QStringLiteral("Este cheque já existe, favor informar outro."));
      TMessageUtil::PFoco(NumDocPgto);
      return false;
    }
  }
  return true;
}

// The entry date of a cheque may not precede the payment date or the issue date. With a payment on
// 10/03, an entry on 10/03 passes and one on 09/03 does not.
bool TFLiqIndiv::FValidaDataEntr()
{
  if (!DataEntr->isEnabled()) return true;
  // Completed before the tests below, but only if something was typed, so that a blank field is
  // still recognised as blank.
  if (!lqSoMascara(DataEntr->text())) DataEntr->setText(pgCompletaData(DataEntr->text()));
  if (lqSoMascara(Dt_Pagto->text()))
    return lqRecusa(DataEntr, QStringLiteral("Para validar este campo, a data de pagamento é dado obrigatório."));
  if (lqSoMascara(DataEntr->text())) return lqRecusa(DataEntr, QStringLiteral("Data de entrada é dado obrigatório."));
  const QDate pagto = lqData(Dt_Pagto), entrada = lqData(DataEntr);
  if (!pagto.isValid()) return lqRecusa(Dt_Pagto, QStringLiteral("Data inválida."), true);
  if (!entrada.isValid()) return lqRecusa(DataEntr, QStringLiteral("Data inválida."), true);
  if (entrada < pagto)
    return lqRecusa(DataEntr, QStringLiteral("Data de entrada do cheque não pode ser inferior a data do movimento."));
  if (m_dtEmissao.isValid() && entrada < m_dtEmissao)
    return lqRecusa(DataEntr,
                    QStringLiteral("Data de entrada do cheque não pode ser inferior a data de emissão do documento."));
  return true;
}

// Tells whether the payable's expense is split over cash accounts. One row is enough for the
// answer, hence First 1. FValidaContaCaixa and PLiquida both rely on it to treat an empty cash
// account as allowed.
bool TFLiqIndiv::FTemRateioDespesa() const
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select First 1 CODDOCTO From RATDOCUPAG Where CODEMPRESA = :E And TIPODOCTO = :T "
                          "And CODDOCTO = :D And CODFORNEC = :F"));
  q.ParamByName(QStringLiteral("E")).setAsString(filial());
  q.ParamByName(QStringLiteral("T")).setAsString(TipoDocto->text().trimmed());
  q.ParamByName(QStringLiteral("D")).setAsString(CodDocto->text().trimmed());
  q.ParamByName(QStringLiteral("F")).setAsString(CodFornec->text().trimmed());
  q.Open();
  return !q.IsEmpty();
}

bool TFLiqIndiv::FValidaContaCaixa()
{
  if (!ContaCxa->isEnabled() && !m_permiteCntCaixa) return true;
  // The dots of the mask are removed: "01.02.003" is looked up as "0102003", and a blank field
  // gives an empty text.
  const QString conta = pgDigitos(ContaCxa->text());
  if (conta.isEmpty()) {
    // When the parameter asks for the account, it is required without exceptions. Otherwise it is
    // required if cash is posted, the list is not being used and the expense has no split that
    // could replace it.
    if (m_permiteCntCaixa) return lqRecusa(ContaCxa, QStringLiteral("Conta caixa é dado obrigatório."));
    if (caixaAtivo() && !MostraCx->hasFocus() && !FTemRateioDespesa())
      return lqRecusa(ContaCxa, QStringLiteral("Conta caixa é dado obrigatório."));
    return true;
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CONTACX From PCONTAS Where CONTACX = :C"));
  q.ParamByName(QStringLiteral("C")).setAsString(conta);
  q.Open();
  if (q.IsEmpty()) return lqRecusa(ContaCxa, QStringLiteral("Conta caixa não cadastrada."), true);
  return true;
}

// Last check before the writing, limited to the current branch, which shows the amount of the
// cheque already recorded so the user can recognise it.
bool TFLiqIndiv::FValidaChequeLancado()
{
  if (!preDataAtivo()) return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select VLRCHEQUE From PREDATA Where CODEMPRESA = :E And CODBANCO = :B And CODAGEN = :A "
                          "And CONTA = :C And NUMCHEQUE = :N"));
  q.ParamByName(QStringLiteral("E")).setAsString(filial());
  q.ParamByName(QStringLiteral("B")).setAsString(CodBanco->text().trimmed());
  q.ParamByName(QStringLiteral("A")).setAsString(CodAgen->text().trimmed());
  q.ParamByName(QStringLiteral("C")).setAsString(Conta->text().trimmed());
  q.ParamByName(QStringLiteral("N")).setAsString(NumDocPgto->text().trimmed());
  q.Open();
  if (q.IsEmpty()) return true;
  TMessageUtil::FInformacao(QStringLiteral("Este cheque já foi lançado anteriormente:\rCheque: ") +
                            NumDocPgto->text().trimmed() + QStringLiteral(", Banco: ") + CodBanco->text().trimmed() +
                            QStringLiteral(", Agência: ") + CodAgen->text().trimmed() + QStringLiteral(", Conta: ") +
                            Conta->text().trimmed() + QStringLiteral(" no valor de R$ ") +
                            lqValorTexto(lqValor(q, "VLRCHEQUE")) +
                            QStringLiteral(".\r\rFavor informar outro documento."));
  return false;
}

// ---------------------------------------------------------------------------
// The grid of open instalments

void TFLiqIndiv::BtVencForClick()
{
  // Needed because FValidaDocumento calls this directly for an empty document code, where no
  // disabled button stops the call.
  if (!BtVencFor->isEnabled()) return;
  if (!FValidaOperacao() || !FValidaFornecedor(false)) return;
  PProcessaDados(nullptr);
}

// Fills the grid with the open instalments and closes the rest of the window until one is chosen
// or Esc is pressed. It takes rows already read, or with null reads them itself by what is typed.
void TFLiqIndiv::PProcessaDados(TConsulta* lidos)
{
  // Declared outside the condition because q points to it for the rest of the method.
  TConsulta propria(conexao());
  TConsulta* q = lidos;
  if (!q) {
    FAbreDocumentos(propria, true);
    q = &propria;
  }
  const bool exigeAp = m_exigeAp == QLatin1String("S") || m_exigeAp == QLatin1String("T");
  SgVencFor->setRowCount(0);
  for (q->First(); !q->Eof(); q->Next()) {
    // The forecast type's rows are left out of the grid.
    if (!m_prevTipo.isEmpty() && lqCampo(*q, "TIPODOCTO") == m_prevTipo) continue;
    const QString s = lqCampo(*q, "SITUACAO");
    // Status "1", "3" and "5" can be chosen; others, such as "2" for a document already paid, are
    // left out here instead of being refused after the choice.
    if (s != QLatin1String("1") && s != QLatin1String("3") && s != QLatin1String("5")) continue;
    if (exigeAp && lqCampo(*q, "NUMEROAP").isEmpty()) continue;
    const int l = SgVencFor->rowCount();
    SgVencFor->insertRow(l);
    // The same sum as ValorDocto in PMostraDados, so the amount in the row is the one shown once
    // it is chosen.
    const double aberto = lqValor(*q, "VALORDOCTO") - lqValor(*q, "VALORDESC") - lqValor(*q, "VALORPAGO") +
                          lqValor(*q, "JUROSMULTA");
    const QStringList colunas = {lqCampo(*q, "TIPODOCTO"), lqCampo(*q, "CODDOCTO"), lqValorTexto(aberto),
                                 lqDataCampo(*q, "DT_VENCIMENTO").toString(kLqFormatoData), lqCampo(*q, "CODFORNEC")};
    for (int c = 0; c < colunas.size(); ++c) SgVencFor->setItem(l, c, new QTableWidgetItem(colunas.at(c)));
  }
  if (SgVencFor->rowCount() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não há documentos para os filtros informados."));
    CodFornec->clear();
    MostraFornec->clear();
    TipoDocto->clear();
    TMessageUtil::PFoco(CodFornec);
    return;
  }
  // A locked supplier means the grid was opened over a payable already shown, and Esc then returns
  // to it. This must be noted before the loop below disables the field.
  m_fornecedorTravado = !CodFornec->isEnabled();
  m_estadoAntesDaGrade.clear();
  // The state is recorded before each control is disabled, so FTeclaEsc can put it back. The close
  // button stays usable, and the grid's own inner controls are skipped. QPointer turns null if a
  // control is destroyed meanwhile.
  for (QWidget* w : findChildren<QWidget*>())
    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPushButton*>(w) ||
         qobject_cast<QCheckBox*>(w)) &&
        w != BtSair && !SgVencFor->isAncestorOf(w)) {
      m_estadoAntesDaGrade.append({QPointer<QWidget>(w), w->isEnabled()});
      w->setEnabled(false);
    }
  // Shown first, because PPosicionaGrade returns at once while the grid is hidden.
  SgVencFor->setVisible(true);
  PPosicionaGrade();
  SgVencFor->selectRow(0);
  TMessageUtil::PFoco(SgVencFor);
}

void TFLiqIndiv::PPosicionaGrade()
{
  if (!SgVencFor->isVisible()) return;
  // Columns as wide as their titles and values; the grid at least 430 by 167
  // over the amount area, tall enough for six rows, within the page.
  SgVencFor->resizeColumnsToContents();
  SgVencFor->horizontalHeader()->setStretchLastSection(true);
  const int moldura = 2 * SgVencFor->frameWidth();
  // Up to six rows count for the height; with more, the width gets room for the vertical scroll
  // bar, so the last column is not covered.
  const int linhas = std::min(SgVencFor->rowCount(), 6);
  const int alturaLinha = SgVencFor->rowCount() > 0 ? SgVencFor->rowHeight(0) : SgVencFor->verticalHeader()->defaultSectionSize();
  int altura = std::max(167, moldura + SgVencFor->horizontalHeader()->sizeHint().height() + linhas * alturaLinha);
  int largura = moldura;
  for (int c = 0; c < SgVencFor->columnCount(); ++c) largura += SgVencFor->columnWidth(c);
  if (SgVencFor->rowCount() > linhas) largura += SgVencFor->verticalScrollBar()->sizeHint().width();
  largura = std::max(430, largura);
  const QRect area = m_painel->contentsRect();
  // Limiting the width first keeps the upper bound of the next clamp at or above its lower one,
  // which std::clamp requires.
  largura = std::min(largura, area.width());
  // Aligned with the supplier field and moved left if it would not fit. QRect::right() is left +
  // width - 1, hence the + 1: in an area from 0 with width 600, a grid of 430 starts at 170 at
  // most.
  const int esquerda = std::clamp(CodFornec->x(), area.left(), area.right() + 1 - largura);
  // The inner max covers a grid taller than the page, where the upper bound would fall below the
  // top; the next line then cuts the height to what remains.
  const int topo = std::clamp(DescSituacao->geometry().top(), area.top(), std::max(area.top(), area.bottom() + 1 - altura));
  altura = std::min(altura, area.bottom() + 1 - topo);
  SgVencFor->setGeometry(esquerda, topo, largura, altura);
  // The grid is a sibling of the fields it covers, so it has to be brought to the front.
  SgVencFor->raise();
}

void TFLiqIndiv::resizeEvent(QResizeEvent* evento)
{
  TFrmBasico::resizeEvent(evento);
  PPosicionaGrade();
}

// Empties the grid besides hiding it, so what is needed from a row must be read before this call.
void TFLiqIndiv::PEscondeGrade()
{
  SgVencFor->setRowCount(0);
  SgVencFor->setVisible(false);
}

// Opens the identifying fields and the cancel button again after the grid has disabled them, and
// then sets the switches from the operation, which unticks those left to the user.
void TFLiqIndiv::PReabreCabecalho()
{
  for (QWidget* w : {static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOperacao),
                     static_cast<QWidget*>(CodFornec), static_cast<QWidget*>(TipoDocto),
                     static_cast<QWidget*>(MostraTipoDoc), static_cast<QWidget*>(CodDocto),
                     static_cast<QWidget*>(BtCancel)})
    w->setEnabled(true);
  PAtualizaChaves();
}

void TFLiqIndiv::PEscolheDocumentoGrade()
{
  const int l = SgVencFor->currentRow();
  if (l < 0 || !SgVencFor->isVisible()) return;
  // The texts are copied before PEscondeGrade, which removes the rows and destroys their items.
  const QString tipo = SgVencFor->item(l, 0)->text(), codigo = SgVencFor->item(l, 1)->text(),
                fornec = SgVencFor->item(l, 4)->text();
  PEscondeGrade();
  m_estadoAntesDaGrade.clear();
  m_fornecedorTravado = false;
  // Another instalment chosen while one was shown: the new one is read afresh.
  if (m_mostrado) PCamposLimpa();
  PReabreCabecalho();
  // The supplier, type and code of the row replace what was typed, so FValidaDocumento, called
  // below, searches by all three. m_mostrado is false by then, otherwise that search would be
  // skipped.
  CodFornec->setText(fornec);
  FValidaFornecedor(false);
  TipoDocto->setText(tipo);
  CodDocto->setText(codigo);
  // The row chosen is one instalment: read by its full key.
  if (FValidaDocumento(false) && m_usaRateio) BtRateio->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Keys

bool TFLiqIndiv::eventFilter(QObject* alvo, QEvent* evento)
{
  // The list's own popup closes on the shortcut check that comes before the
  // key itself: Esc on a dropped-down list is taken there.
  if ((evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && PEscListaAberta()) {
    evento->accept();
    return true;
  }
  // Alt+R takes the focus to "&Rateio" without pressing it.
  if (evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) {
    // The cast is valid because both event types tested are delivered as QKeyEvent.
    auto* tecla = static_cast<QKeyEvent*>(evento);
    auto* w = qobject_cast<QWidget*>(alvo);
    if (tecla->key() == Qt::Key_R && tecla->modifiers() == Qt::AltModifier && w && (w == this || isAncestorOf(w))) {
      // Accepting the shortcut check keeps Qt from firing the button's own mnemonic, which would
      // click it. The focus moves on the key press that follows, so one keystroke acts once.
      evento->accept();
      if (evento->type() == QEvent::KeyPress && BtRateio->isVisible() && BtRateio->isEnabled())
        BtRateio->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// Closes the first list found open, clears its code and returns to the code field. The result
// tells the event filter whether the key was used up; with no list open Esc keeps its usual
// meaning.
bool TFLiqIndiv::PEscListaAberta()
{
  struct TLista {
    TComboLookup* lista;
    QLineEdit* codigo;
    const char* mensagem;
  };
  // Pairs each list with its code field and the message for leaving it without a choice. A null
  // message closes the list silently.
  const TLista listas[] = {
    {MostraOperacao, CodOper, nullptr},
    {MostraTipoDoc, TipoDocto, "Tipo de documento é dado obrigatório."},
    {MostraMoeda, CodMoeda, "Moeda é dado obrigatório."},
    {MostraForma, CodForma, "Forma de pagamento é dado obrigatório."},
    {MostraBanco, CodBanco, "Banco é dado obrigatório."},
    {MostraAgencia, CodAgen, "Agência é dado obrigatório."},
    {MostraConta, Conta, nullptr},
    {MostraCx, ContaCxa, "Conta caixa é dado obrigatório."},
  };
  for (const TLista& l : listas) {
    if (!FListaAberta(l.lista)) continue;
    l.lista->hidePopup();
    // The literals are plain char with accented letters, so they are decoded as UTF-8.
    if (l.mensagem) TMessageUtil::FAlerta(QString::fromUtf8(l.mensagem));
    l.codigo->clear();
    TMessageUtil::PFoco(l.codigo);
    return true;
  }
  return false;
}

void TFLiqIndiv::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Positioned at the first show made by the program. Spontaneous events come from the window
  // system, for instance after minimising, and must not move a window the user has placed. Without
  // success the next show tries again.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

void TFLiqIndiv::BtImprimirClick()
{
  if (!BtImprimir->isVisible() || !BtImprimir->isEnabled()) return;
  TCursorEspera espera;
  // The reprint window: one for the whole program, opened as the menu opens
  // its windows.
  const QString chave = QString::fromLatin1(TFImpLiqIndv::kChaveJanela);
  // The window class is registered at the first use if nothing has done it before, since opening
  // goes by the key.
  if (!TCatalogoJanelas::existe(chave))
    TCatalogoJanelas::registrar(chave, [](QWidget* pai) { return FJanelaUnica<TFImpLiqIndv>(pai); });
  TCatalogoJanelas::abrir(chave);
}

void TFLiqIndiv::btnVideoTreiClick()
{
  // The address is read first to tell two cases apart: none set ends quietly, while one that could
  // not be opened is reported. The exception thrown inside is caught just below, so both kinds of
  // failure share one message.
  try {
    const QString url = FUrlVideoTreinamento(conexao(), QStringLiteral("LIQINDV")).trimmed();
    if (url.isEmpty()) return;
    // Only a web address (http or https with a host) is handed to the desktop.
    if (!FAbreVideoTreinamento(conexao(), QStringLiteral("LIQINDV")))
      throw EErro(QStringLiteral("O endereço \"") + url +
                  QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
  }
}

bool TFLiqIndiv::FTeclaF12()
{
  // The click goes through the button, so it takes the same path as the mouse. The key counts as
  // handled even when the button is disabled.
  if (BtVencFor->isEnabled()) BtVencFor->click();
  return true;
}

// Esc works in steps: an open grid is closed first, then work in hand is cancelled, and with
// nothing filled in the window closes.
bool TFLiqIndiv::FTeclaEsc()
{
  if (SgVencFor->isVisible()) {
    PEscondeGrade();
    // Every control as it was before the grid.
    for (const auto& estado : m_estadoAntesDaGrade)
      if (estado.first) estado.first->setEnabled(estado.second);
    m_estadoAntesDaGrade.clear();
    // The grid lay over a payable already shown, which is still in the fields with its state
    // restored, so the work goes on at the payment date.
    if (m_fornecedorTravado) {
      m_fornecedorTravado = false;
      TMessageUtil::PFoco(Dt_Pagto);
      return true;
    }
    PReabreCabecalho();
    CodFornec->clear();
    MostraFornec->clear();
    TMessageUtil::PFoco(CodFornec);
    return true;
  }
  // Nothing typed: the window closes; otherwise the work in hand is cancelled.
  bool vazio = true;
  // The operation is not among these fields because it normally holds the default; with nothing
  // else filled in, the window counts as empty.
  for (QLineEdit* e :
       {CodFornec, TipoDocto, CodDocto, CodMoeda, CodForma, CodBanco, CodAgen, Conta, NumDocPgto, Observacao})
    vazio = vazio && e->text().trimmed().isEmpty();
  // Masked fields keep their separators when blank, so they are tested with lqSoMascara, and the
  // cash account by its digits.
  for (QLineEdit* e : {Dt_Emissao, Dt_Vencimento, Dt_Pagto, DataEntr}) vazio = vazio && lqSoMascara(e->text());
  for (TNumEdit* v : {ValorDocto, JurosMulta, ValorDesc, ValorPago}) vazio = vazio && v->Value() == 0.0;
  vazio = vazio && pgDigitos(ContaCxa->text()).isEmpty();
  if (vazio) close();
  else BtCancelClick();
  return true;
}

bool TFLiqIndiv::FTeclaEnter()
{
  // Taken before the inherited handling, which can move the focus: the check below belongs to the
  // field that was left, and a refusal brings the focus back to it.
  QWidget* deixado = focusWidget();
  if (pgNaGrade(SgVencFor, deixado)) {
    PEscolheDocumentoGrade();
    return true;
  }
  if (pgClicaBotao(deixado)) return true;
  // Handled before the focus moves on: an empty document code stands for a request to see the open
  // instalments.
  if (deixado == CodDocto && CodDocto->text().trimmed().isEmpty()) {
    FValidaDocumento(false);
    return true;
  }
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == CodOper) FValidaOperacao();
  else if (deixado == CodFornec) {
    // Noted before the check, which can change the text by clearing a code not found or by filling
    // one from the search.
    const bool vazio = CodFornec->text().trimmed().isEmpty();
    if (FValidaFornecedor(false, true) || !vazio) {
      if (!CodFornec->text().trimmed().isEmpty()) TFliqDocRecAbertos::PMostraSeHouver(CodFornec->text().trimmed());
    }
  } else if (deixado == TipoDocto) FValidaTipoDocto();
  else if (deixado == CodDocto) FValidaDocumento(false);
  else if (deixado == Dt_Pagto) FValidaDtPagto();
  else if (deixado == CodMoeda || deixado == MostraMoeda) FValidaMoeda();
  else if (deixado == ValorDesc) FValidaDesconto();
  else if (deixado == ValorPago) FValidaValorPago();
  else if (deixado == CodForma || deixado == MostraForma) FValidaForma();
  else if (deixado == CodBanco || deixado == MostraBanco) FValidaBanco(false);
  else if (deixado == CodAgen || deixado == MostraAgencia) FValidaAgencia(false);
  else if (deixado == Conta || deixado == MostraConta) FValidaConta(false);
  else if (deixado == NumDocPgto) FValidaNumDocPgto();
  else if (deixado == DataEntr) {
    // The cash account comes next if it is open; otherwise all that remains is to confirm.
    if (FValidaDataEntr()) TMessageUtil::PFoco(ContaCxa->isEnabled() ? static_cast<QWidget*>(ContaCxa) : BtOk);
  } else if (deixado == ContaCxa || deixado == MostraCx) {
    if (FValidaContaCaixa()) TMessageUtil::PFoco(BtOk);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The liquidation

void TFLiqIndiv::BtOkClick()
{
  if (!BtOk->isEnabled()) return;
  if (!FValidaOperacao()) return;
  {
    // The status is read again and compared with the one seen when the payable was shown. If
    // another user has paid it meanwhile, the payment stops here; PLiquida also hands on the
    // amounts seen.
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select SITUACAO From DOCUPAG Where CODEMPRESA = :E And UPPER(CODDOCTO) = UPPER(:D) "
                            "And TIPODOCTO = :T And CODFORNEC = :F"));
    q.ParamByName(QStringLiteral("E")).setAsString(filial());
    q.ParamByName(QStringLiteral("D")).setAsString(CodDocto->text().trimmed());
    q.ParamByName(QStringLiteral("T")).setAsString(TipoDocto->text().trimmed());
    q.ParamByName(QStringLiteral("F")).setAsString(CodFornec->text().trimmed());
    q.Open();
    if (lqCampo(q, "SITUACAO") != m_situacao) {
      TMessageUtil::FAlerta(kLqAlterado);
      return;
    }
  }
  if (CodFornec->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor é dado obrigatório."));
    return;
  }
  if (CodDocto->text().trimmed().isEmpty()) {
    lqRecusa(CodDocto, QStringLiteral("Documento é dado obrigatório."));
    return;
  }
  // The chain stops at the first refusal, so one message appears and the focus stays on the field
  // concerned. The date check needs the snapshot that FValidaDocumento guarantees.
  if (!FValidaFornecedor(true) || !FValidaTipoDocto() || !FValidaDocumento(true) || !FValidaDtPagto() ||
      !FValidaMoeda() || !FValidaDesconto())
    return;
  // Tested after rounding to cents, as the value is rounded when written: 0.004 counts as zero.
  if (FArredondaDecimais(ValorPago->Value(), 2) == 0) {
    lqRecusa(ValorPago, QStringLiteral("O valor pago não pode ser zero."));
    return;
  }
  // Bank, agency and account precede the payment number, which is searched under them. The true
  // arguments make those three mandatory where the switches need them.
  if (!FValidaForma() || !FValidaBanco(true) || !FValidaAgencia(true) || !FValidaConta(true) || !FValidaNumDocPgto() ||
      !FValidaDataEntr() || !FValidaContaCaixa() || !FValidaValorPago() || !FValidaChequeLancado())
    return;
  // Closed during the writing, which can open dialogs and run their event loops, so a second
  // confirmation cannot start.
  BtOk->setEnabled(false);
  m_falhaGravacao = false;
  PLiquida();
  if (!m_mostrado) return;  // written: the window is back in its initial state
  // After a failure of the writing itself "&Ok" waits for the payable to be shown again.
  BtOk->setEnabled(!m_falhaGravacao);
}

// Builds the one-document list that the split editor works on, from the fields of the payable
// shown. The key is filled in before PCarregaContas, which receives the document to load its
// accounts.
void TFLiqIndiv::PMontaRateio(TListaDocsRateio& lista)
{
  auto* d = new TDadosDocRateio;
  d->CodEmpresa = filial();
  d->CodAgente = CodFornec->text().trimmed();
  d->CodDocto = CodDocto->text().trimmed();
  d->TipoDocto = TipoDocto->text().trimmed();
  d->Situacao = pgDescSituacao(m_situacao).trimmed();
  d->DtVencimento = Dt_Vencimento->text().trimmed();
  // Open balance less the new discount, with the interest kept apart: 670 - 10 gives 660, and with
  // 5 of interest the split in PLiquida has to total 665.
  d->ValorParcela = ValorDocto->Value() - ValorDesc->Value();
  d->Juros = JurosMulta->Value();
  d->Origem = orPagar;
  lista.Add(d);
  TRateioCxaCentroCustoDao(TConexoesPrograma::get()->CnOrvalis()).PCarregaContas(*d);
}

void TFLiqIndiv::BtRateioClick()
{
  // PMontaRateio reads the fields of the payable, so without one shown there is nothing to split.
  if (!BtRateio->isEnabled() || !m_mostrado) return;
  TListaDocsRateio lista;
  PMontaRateio(lista);
  TfrmRateio editor(this);
  editor.PMostraDocumentosRelacionados(false);
  editor.PEditaRateio(lista, false);
}

// Collects the fields, asks for a split where one is needed, writes and then prints the receipt.
// The returns before the writing leave payable and fields in place, so the user can correct and
// confirm again.
void TFLiqIndiv::PLiquida()
{
  // The cost-centre split of the payment, when the cash account is asked at
  // every liquidation: edited, then it must add up to what is paid.
  if (m_rateioCentroCusto && m_permiteCntCaixa) {
    TListaDocsRateio lista;
    PMontaRateio(lista);
    TfrmRateio editor(this);
    editor.PMostraDocumentosRelacionados(false);
    editor.PEditaRateio(lista, false);
    // The editor works on the list itself and may leave it empty; nothing is written then.
    if (lista.Count() == 0) {
      TMessageUtil::FInformacao(QStringLiteral("Nenhum documento foi selecionado."));
      return;
    }
    for (int i = 0; i < lista.Count(); ++i) {
      const TDadosDocRateio* d = lista.GetItem(i);
      // Compared in cents, so sums of doubles such as 33.33 + 33.33 + 33.34 match 100 despite tiny
      // differences.
      if (FArredondaDecimais(d->Contas.GetValorTotal(), 2) != FArredondaDecimais(d->ValorParcela + d->Juros, 2)) {
        TMessageUtil::FAlerta(QStringLiteral("Existem documentos onde o rateio não foi feito ou os  \rvalores do "
                                             "rateio não fecham com o valor do documento.\rVerificar na tela de "
                                             "rateio."));
        TMessageUtil::PFoco(BtRateio);
        return;
      }
    }
  }

  TLiquidacaoIndividual liq;
  liq.CodEmpresa = filial();
  liq.CodFornec = CodFornec->text().trimmed();
  liq.TipoDocto = TipoDocto->text().trimmed();
  liq.CodDocto = CodDocto->text().trimmed();
  // The values as read when the payable was shown, not those of the fields, so that the writing
  // can tell what the user was looking at.
  liq.SituacaoVista = m_situacao;
  liq.ValorPagoVisto = m_valorPago;
  liq.ValorDoctoVisto = m_valorDocto;
  liq.ValorDescVisto = m_valorDesc;
  liq.JurosMultaVisto = m_jurosMulta;
  liq.CodOper = CodOper->text().trimmed();
  liq.DtPagamento = lqData(Dt_Pagto);
  liq.ValorPago = FArredondaDecimais(ValorPago->Value(), 2);
  liq.ValorDesc = FArredondaDecimais(ValorDesc->Value(), 2);
  liq.JurosMulta = FArredondaDecimais(JurosMulta->Value(), 2);
  liq.CodFormaPgto = CodForma->text().trimmed();
  const bool bancos = bancoAtivo() || preDataAtivo();
  // The bank data is sent only with a bank posting or a cheque; texts left in the closed fields
  // stay out of the payment and, through liq, out of the receipt.
  if (bancos) {
    liq.CodBanco = CodBanco->text().trimmed();
    liq.CodAgen = CodAgen->text().trimmed();
    liq.Conta = Conta->text().trimmed();
    liq.NumDocPgto = NumDocPgto->text().trimmed();
  }
  if (preDataAtivo()) liq.DtEntradaCheque = lqData(DataEntr);
  liq.ContaCxa = pgDigitos(ContaCxa->text());
  // No cash account typed, an operation that asks for it and a payable whose
  // expense is split over cash accounts: the payment is split the same way.
  if (liq.ContaCxa.isEmpty() && FTemRateioDespesa()) {
    TConsulta op(conexao());
    op.setSQL(QStringLiteral("Select INFCONTACXA From CDOPERC Where CODOPER = :C"));
    op.ParamByName(QStringLiteral("C")).setAsString(liq.CodOper);
    op.Open();
    if (lqCampo(op, "INFCONTACXA").toUpper() == QLatin1String("S")) {
      TFRateioDespPag dlg(this);
      dlg.CodFornec = liq.CodFornec;
      dlg.CodDocto = liq.CodDocto;
      dlg.TipoDocto = liq.TipoDocto;
      dlg.ValorDocumento = liq.ValorPago;
      dlg.Operacao = liq.ValorPago >= m_valorDocto ? QStringLiteral("Liquidação") : QStringLiteral("Liquidação Parcial");
      dlg.PModoLiquidacao();
      const auto grade = dlg.FObtemRateio();
      // No split was returned: nothing is written, and the payable's own cash account is put back
      // in the field for the user to confirm or change.
      if (!grade) {
        TConsulta d(conexao());
        FAbreDocumentos(d, true);
        ContaCxa->setText(lqCampo(d, "CONTACXA"));
        TMessageUtil::PFoco(ContaCxa);
        return;
      }
      // Every data line in its place: one without a cash account is skipped
      // by the writing, which draws a new number for each line after the first.
      for (int i = 1; i < grade->size(); ++i) {
        // Starting from row 1, column 0 holds the account and column 2 the amount. A line that is
        // too short gives an empty account or 0 and still takes its place.
        const QStringList& l = grade->at(i);
        liq.RateioCaixa.append({l.isEmpty() ? QString() : l.at(0).trimmed(),
                                l.size() > 2 ? TNumEdit::FTextoParaNumero(l.at(2)) : 0.0});
      }
    }
  }
  liq.Observacao = Observacao->text().trimmed();
  liq.IntegracaoBancaria = ChkBancos->isChecked();
  liq.IntegracaoCaixa = ChkCaixa->isChecked();
  liq.IntegracaoPreDatados = ChkPreData->isChecked();

  // What the receipt shows, taken before the window is cleared.
  TDadosReciboLiquidacao recibo;
  recibo.CodFornec = liq.CodFornec;
  recibo.NomeFornec = MostraFornec->text().trimmed();
  recibo.CodDocto = liq.CodDocto;
  recibo.TipoDocto = liq.TipoDocto;
  recibo.Vencimento = Dt_Vencimento->text().trimmed();
  recibo.ValorAberto = ValorDocto->Value();
  recibo.ValorPago = liq.ValorPago;
  recibo.Banco = liq.CodBanco;
  recibo.Agencia = liq.CodAgen;
  recibo.Conta = liq.Conta;
  recibo.NumDocto = liq.NumDocPgto;
  recibo.FormaPagto = MostraForma->currentText();
  recibo.CodEmpresa = liq.CodEmpresa;
  // The whole history, where Observacao holds at most 50 characters and may have been edited.
  recibo.Historico = m_historico;
  recibo.Anotacoes = m_anotacoes;
  recibo.ObservacaoMov = liq.Observacao;
  recibo.FlagBanco = m_flagBanco;
  // Read now because BtCancelClick puts the default operation back in CodOper, and operacao()
  // would then describe that one.
  recibo.IntPredata = operacao().intPreData;
  recibo.PredataMarcado = ChkPreData->isChecked();

  TConexaoBanco* cn = TConexoesPrograma::get()->DbOrvalis();
  try {
    TLiquidacaoIndividualBO bo(cn);
    // The business object borrows the module; the window remains its owner and outlives the
    // object, which ends with the try block.
    bo.setModuloPagar(m_dmPag.get());
    m_ultimoNumOrd = bo.FLiquidar(liq);
  } catch (const ELiquidacaoIndividual& e) {
    // A refusal by the liquidation rules. m_falhaGravacao stays false, so BtOkClick enables the
    // button again and the user can correct the data.
    TMessageUtil::FAlerta(e.mensagem());
    // The payable is no longer there: its code is the field at fault.
    if (e.mensagem() == kLqIncompativeis) TMessageUtil::PFoco(CodDocto);
    return;
  } catch (const EErro& e) {
    // Tells BtOkClick to leave the button disabled, unlike after a refusal.
    m_falhaGravacao = true;
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // The receipt comes after the writing has succeeded and uses the copies in recibo. The reset
  // below clears m_mostrado, by which BtOkClick recognises a finished payment.
  if (TReciboLiquidacao::FEmiteRecibo(cn)) TReciboLiquidacao(cn).PEmite(recibo);
  BtCancelClick();
}
