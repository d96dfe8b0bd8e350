/*
 * Turns one filled form into a series of payable instalments with an optional down payment. The
 * constructor loads parameters, lists and defaults; after that FTeclaEnter looks up the check of
 * the focused field in FValidacaoDe and moves on when it passes. BtOkClick repeats most of those
 * checks in a fixed order, copies the fields into a TSerieDocumentosPagar and hands it to
 * TGravaSerieDocumentosPagarBO, which calls back for progress and for the cost-centre split. Lists
 * and checks share the queries of m_dmPag and m_dm2, so a column has to be read right after the
 * lookup that found its row.
 */
#include "payables/entry/UFDocAutoPag.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "finance/rateio/UFRatCentroC.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UAtivacaoJanela.h"
#include "payables/comum/UListasModulo.h"
#include "finance/contabil/UContabilizacaoPagar.h"
#include "payables/entry/UGravaSerieDocumentosPagar.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TFDocAutoPag* FDocAutoPag = nullptr;

namespace {

const QString kSaVerifique = QStringLiteral("\rVerifique o tipo de operação ou as permissões do usuário.");
const QString kSaCaption = QStringLiteral("Entrada de Documentos Automática");

// A tamanho of 0 leaves the length alone, as for the fields whose input mask already fixes it.
QLineEdit* saEdit(QWidget* pai, const char* nome, int tamanho = 0)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  return e;
}

// The edit's object name is read here once, so codigo must have been created and named before its
// list.
TComboLookup* saLista(QWidget* pai, const char* nome, QLineEdit* codigo)
{
  auto* c = new TComboLookup(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setHelpKeyword(codigo->objectName());
  return c;
}

// The pattern also accepts an empty field, so an empty one reaches the checks, where toInt() gives
// 0 and the range tests refuse it. With tamanho 2, "12" can be typed but a third digit cannot.
QLineEdit* saSoDigitos(QLineEdit* e, int tamanho)
{
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(tamanho)), e));
  return e;
}

// The first column of the query's first row (empty when none), parameters bound in order as :P1, :P2...
QString saPrimeiro(TConexaoBanco* cn, const QString& sql, const QStringList& valores = {})
{
  // IsEmpty is tested before Fields(0) is touched. A missing row and a null column both come back
  // as an empty string; a caller that must tell them apart uses saExiste as well.
  TConsulta q(cn);
  q.setSQL(sql);
  for (int i = 0; i < valores.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i + 1)).setAsString(valores.at(i));
  q.Open();
  return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

// Looks only at whether a row came back, so a row whose selected column is null still counts as
// existing.
bool saExiste(TConexaoBanco* cn, const QString& sql, const QStringList& valores)
{
  TConsulta q(cn);
  q.setSQL(sql);
  for (int i = 0; i < valores.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i + 1)).setAsString(valores.at(i));
  q.Open();
  return !q.IsEmpty();
}

// The information-box counterpart of pgRecusa for this window's checks: it returns false so that a
// check can end with it, and limpa decides whether the typed text survives.
bool saInforma(QLineEdit* campo, const QString& mensagem, bool limpa)
{
  TMessageUtil::FInformacao(mensagem);
  if (limpa) campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

// Reads displayText because text() drops the mask's blanks, which would shift the positions. A
// month typed as "3_/25__" becomes "3 /25  ", so the parts on each side of the slash can still be
// cut out and trimmed.
QString saTextoMascara(const QLineEdit* e)
{
  QString t = e->displayText();
  t.replace(QLatin1Char('_'), QLatin1Char(' '));
  return t;
}

} // namespace

// The order matters: carregaParametros hides widgets that montaTela made, and PCamposLimpa needs
// the default operation and the number of branches already listed. m_montada is set last, because
// eventFilter uses widgets that do not exist until the form is built.
TFDocAutoPag::TFDocAutoPag(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FDocAutoPag"));
  setWindowTitle(kSaCaption);
  m_dmPag = std::make_unique<TDmPag>();
  m_dm2 = std::make_unique<TDm2>();
  montaTela();
  carregaParametros();
  carregaListas();
  PCamposLimpa();
  m_montada = true;
  FDocAutoPag = this;
}

TFDocAutoPag::~TFDocAutoPag()
{
  // Leaves the global alone when another window has registered itself since.
  if (FDocAutoPag == this) FDocAutoPag = nullptr;
}

// By Qt's default the tab order follows the order in which widgets are created, and FTeclaEnter
// moves with focusNextChild. Moving a creation line therefore changes the path Enter takes, even
// if the grid looks the same.
void TFDocAutoPag::montaTela()
{
  Abas = new QTabWidget(this);
  Abas->setObjectName(QStringLiteral("Abas"));
  TabDocumentos = new QWidget(Abas);
  TabDocumentos->setObjectName(QStringLiteral("TabDocumentos"));
  TabEntrada = new QWidget(Abas);
  TabEntrada->setObjectName(QStringLiteral("TabEntrada"));
  Abas->addTab(TabDocumentos, QStringLiteral("Documentos"));
  Abas->addTab(TabEntrada, QStringLiteral("Dados da Entrada"));

  QWidget* p = TabDocumentos;
  CodOper = saEdit(p, "CodOper", 3);
  MostraOperacao = saLista(p, "MostraOperacao", CodOper);
  CodEmpresa = saSoDigitos(saEdit(p, "CodEmpresa", 2), 2);
  MostraEmpresa = saLista(p, "MostraEmpresa", CodEmpresa);
  CodFornec = saEdit(p, "CodFornec", 6);
  MostraFornec = saEdit(p, "MostraFornec");
  MostraFornec->setReadOnly(true);
  // The supplier name is filled by the lookup, so the field is kept out of the focus chain and
  // Enter goes straight past it.
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  TipoDocto = saEdit(p, "TipoDocto", 2);
  MostraTipoDoc = saLista(p, "MostraTipoDoc", TipoDocto);
  CodDocto = saEdit(p, "CodDocto", 11);
  Dt_Emissao = pgEditData(p, "Dt_Emissao");
  DiaVencimento = saSoDigitos(saEdit(p, "DiaVencimento", 2), 2);
  MesAnoInic = saEdit(p, "MesAnoInic");
  MesAnoInic->setInputMask(QStringLiteral("99/9999;_"));
  Historico = new QComboBox(p);
  Historico->setObjectName(QStringLiteral("Historico"));
  Historico->setEditable(true);
  // Free text may be typed as the history without being added to the list of standard ones.
  Historico->setInsertPolicy(QComboBox::NoInsert);
  Historico->lineEdit()->setMaxLength(50);
  ContaCxa = saEdit(p, "ContaCxa");
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  MostraContaCxa = saLista(p, "MostraContaCxa", ContaCxa);
  CodMoeda = saEdit(p, "CodMoeda", 2);
  MostraMoeda = saLista(p, "MostraMoeda", CodMoeda);
  ValorDocto = pgValor(p, "ValorDocto");
  DescParcela = pgValor(p, "DescParcela");
  Entrada = pgValor(p, "Entrada");
  NoParcelas = saSoDigitos(saEdit(p, "NoParcelas", 3), 3);
  LbCentroCusto = new QLabel(QStringLiteral("Centro Custo "), p);
  CodCentro = saEdit(p, "CodCentro", 7);
  MostraCentroCusto = saLista(p, "MostraCentroCusto", CodCentro);
  CkDtEmissao = new QCheckBox(
    QStringLiteral("Gravar como data de competência dos documentos a data de vencimento."), p);
  CkDtEmissao->setObjectName(QStringLiteral("CkDtEmissao"));
  cbRepetirConta = new QCheckBox(QStringLiteral("Repetir conta crédito e débito para todas as parcelas."), p);
  cbRepetirConta->setObjectName(QStringLiteral("cbRepetirConta"));
  for (QLineEdit* e : {CodOper, TipoDocto, CodDocto, CodCentro}) pgMaiusculas(e);

  auto* g = new QGridLayout(p);
  // The row counter is shared by reference with the linha helper and by the rows added by hand, so
  // each row must advance it exactly once or two rows would overlap.
  int l = 0;
  const auto linha = [&](const QString& rotulo, QWidget* a, QWidget* b = nullptr) {
    g->addWidget(new QLabel(rotulo, p), l, 0);
    g->addWidget(a, l, 1);
    if (b) g->addWidget(b, l, 2, 1, 2);
    ++l;
  };
  linha(QStringLiteral("Tipo Operação"), CodOper, MostraOperacao);
  linha(QStringLiteral("Filial"), CodEmpresa, MostraEmpresa);
  linha(QStringLiteral("Fornecedor"), CodFornec, MostraFornec);
  linha(QStringLiteral("Tipo de Doc."), TipoDocto, MostraTipoDoc);
  linha(QStringLiteral("Nº Documento"), CodDocto);
  linha(QStringLiteral("Emissão"), Dt_Emissao);
  linha(QStringLiteral("Dia Vencimento"), DiaVencimento);
  linha(QStringLiteral("Mês/Ano Inicial"), MesAnoInic);
  g->addWidget(new QLabel(QStringLiteral("Histórico"), p), l, 0);
  g->addWidget(Historico, l++, 1, 1, 3);
  linha(QStringLiteral("Conta Caixa"), ContaCxa, MostraContaCxa);
  linha(QStringLiteral("Moeda"), CodMoeda, MostraMoeda);
  linha(QStringLiteral("Valor Parcela"), ValorDocto);
  linha(QStringLiteral("Desc. Parcela"), DescParcela);
  linha(QStringLiteral("Valor Entrada"), Entrada);
  linha(QStringLiteral("Nº Parcelas"), NoParcelas);
  g->addWidget(LbCentroCusto, l, 0);
  g->addWidget(CodCentro, l, 1);
  g->addWidget(MostraCentroCusto, l++, 2, 1, 2);
  g->addWidget(CkDtEmissao, l++, 0, 1, 4);
  g->addWidget(cbRepetirConta, l++, 0, 1, 4);

  QWidget* e = TabEntrada;
  CodForma = saEdit(e, "CodForma", 2);
  MostraFormaPgto = saLista(e, "MostraFormaPgto", CodForma);
  ContaCxaEnt = saEdit(e, "ContaCxaEnt");
  ContaCxaEnt->setInputMask(QStringLiteral("99.99.999;_"));
  MostraContaCxaEnt = saLista(e, "MostraContaCxaEnt", ContaCxaEnt);
  CodBanco = saEdit(e, "CodBanco", 4);
  MostraBanco = saLista(e, "MostraBanco", CodBanco);
  CodAgen = saEdit(e, "CodAgen", 5);
  MostraAgencia = saLista(e, "MostraAgencia", CodAgen);
  Conta = saEdit(e, "Conta", 15);
  MostraConta = saLista(e, "MostraConta", Conta);
  NumDocPgto = saEdit(e, "NumDocPgto", 6);
  auto* ge = new QGridLayout(e);
  // The counter restarts for the second grid. linha still writes to the first grid, so from here
  // on rows go through linhaE.
  l = 0;
  const auto linhaE = [&](const QString& rotulo, QWidget* a, QWidget* b = nullptr) {
    ge->addWidget(new QLabel(rotulo, e), l, 0);
    ge->addWidget(a, l, 1);
    if (b) ge->addWidget(b, l, 2);
    ++l;
  };
  linhaE(QStringLiteral("Forma Pagamento"), CodForma, MostraFormaPgto);
  linhaE(QStringLiteral("Conta Caixa"), ContaCxaEnt, MostraContaCxaEnt);
  linhaE(QStringLiteral("Banco"), CodBanco, MostraBanco);
  linhaE(QStringLiteral("Agência"), CodAgen, MostraAgencia);
  linhaE(QStringLiteral("Conta"), Conta, MostraConta);
  linhaE(QStringLiteral("Nº Doc. Pagto."), NumDocPgto);
  ge->setRowStretch(l, 1);

  BtOk = pgBotao(this, QStringLiteral("&Ok"), "BtOk");
  BtCancel = pgBotao(this, QStringLiteral("&Cancelar"), "BtCancel");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  // Hidden until BtOkClick starts writing a series.
  Gauge1->setVisible(false);
  auto* hb = new QHBoxLayout;
  hb->addStretch(1);
  for (QPushButton* b : {BtOk, BtCancel, BtSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Abas, 1);
  v->addLayout(hb);
  v->addWidget(Gauge1);
  resize(640, 560);

  connect(BtOk, &QPushButton::clicked, this, &TFDocAutoPag::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFDocAutoPag::BtCancelClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  const auto avanca = [this] { focusNextChild(); };
  for (const auto& par : QList<QPair<QLineEdit*, TComboLookup*>>{{CodOper, MostraOperacao},
                                                                 {CodEmpresa, MostraEmpresa},
                                                                 {TipoDocto, MostraTipoDoc},
                                                                 {CodMoeda, MostraMoeda},
                                                                 {CodCentro, MostraCentroCusto},
                                                                 {CodBanco, MostraBanco},
                                                                 {CodAgen, MostraAgencia},
                                                                 {Conta, MostraConta}})
    pgLigaCodigoLista(this, par.first, par.second, nullptr, avanca);
  // The payment method gets an empty function where the other pairs pass avanca, because
  // PRegraFormaPagamento places the focus itself and a further step would move it off the field
  // just opened.
  pgLigaCodigoLista(this, CodForma, MostraFormaPgto, [this] { PRegraFormaPagamento(); }, [] {});
  pgLigaContaCaixa(this, ContaCxa, MostraContaCxa, avanca);
  pgLigaContaCaixa(this, ContaCxaEnt, MostraContaCxaEnt, avanca);
  // textEdited fires for typing and not for setText, so codes written by the lookups and rules do
  // not wipe the name they set beside them.
  connect(CodFornec, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) MostraFornec->clear();
  });
  // Moving through the branch or operation list with the arrows puts each
  // code highlighted into the edit beside it.
  for (const auto& par : {std::pair<TComboLookup*, QLineEdit*>{MostraEmpresa, CodEmpresa}, {MostraOperacao, CodOper}})
    connect(par.first, qOverload<int>(&QComboBox::highlighted), this, [this, par](int i) {
      // highlighted also fires when the mouse passes over the open list. m_setaNaLista, kept by
      // eventFilter, limits the copy to moves made with the arrow keys.
      if (m_setaNaLista && i >= 0) par.second->setText(par.first->itemData(i).toString());
    });
}

void TFDocAutoPag::carregaParametros()
{
  // The payables parameters as this window's module read them.
  const TConsulta& par = m_dmPag->ParaPag();
  m_opPadrao = pgCampoModulo(par, "OPENTDOCPAGAR");
  m_infCentroCusto = pgCampoModulo(par, "INFCENTROCUSTO").toUpper();
  m_historicoObrigatorio = pgCampoModulo(par, "INFORMARHISTORICOENTDOC").toUpper() == QLatin1String("S");
  TConsulta q(conexao());
  // Only one row is read. When the table is empty both strings stay empty, and that switches off
  // FRegraPrevisaoFornecedor and FRegraPrevisaoTipo.
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC, TIPODOCTO FROM PREVISAOFORNECEDOR"));
  q.Open();
  if (!q.IsEmpty()) {
    m_prevFornec = q.Fields(0).AsString().trimmed();
    m_prevTipo = q.Fields(1).AsString().trimmed();
  }
  // Any value other than "N" shows the cost centre; "S" and "C" are told apart later, when
  // BtOkClick answers the question about the split.
  const bool comCentro = m_infCentroCusto != QLatin1String("N");
  LbCentroCusto->setVisible(comCentro);
  CodCentro->setVisible(comCentro);
  MostraCentroCusto->setVisible(comCentro);
}

void TFDocAutoPag::carregaListas()
{
  TConexaoBanco* cn = conexao();
  TDmPag& dm = *m_dmPag;
  pgOperacoesModulo(dm.CdOperC(), conexao(), QStringLiteral("5"));
  pgEncheListaModulo(MostraOperacao, dm.CdOperC(), "CODOPER", "DESCRICAO");
  pgEncheLista(cn, MostraEmpresa,
               QStringLiteral("Select CODEMPRESA, NOMEEMPRESA From FILIAIS Where FILIALATIVA = 'S' Order By CODEMPRESA"),
               "CODEMPRESA", "NOMEEMPRESA");
  pgEncheListaModulo(MostraTipoDoc, dm.TipoDoc(), "TIPODOCTO", "DESCTIPO", {}, "TIPODOCTO");
  pgEncheListaModulo(MostraMoeda, dm.IdenMoe(), "CODMOEDA", "DESCRICAO", {}, "CODMOEDA");
  // The instalment account and the down-payment account are filled from the same chart-of-accounts
  // query, so both lists offer the same entries.
  pgEncheListaModulo(MostraContaCxa, dm.pContas(), "CONTACX", "DESCRICAO");
  pgEncheListaModulo(MostraContaCxaEnt, dm.pContas(), "CONTACX", "DESCRICAO");
  pgEncheLista(cn, MostraCentroCusto, QStringLiteral("Select CENTROCUSTO, DESCRICAO From CENTROCUSTO Order By DESCRICAO"),
               "CENTROCUSTO", "DESCRICAO");
  pgEncheListaModulo(MostraFormaPgto, dm.ForPgto(), "CODFORMA", "DESCFORMA", {}, "CODFORMA");
  pgEncheListaModulo(MostraBanco, dm.Bancos(), "CODBANCO", "NOMEBANCO", {}, "CODBANCO");
  Historico->clear();
  TConsulta& q = dm.HistPad();
  q.Open();
  QStringList historicos;
  for (; !q.Eof(); q.Next()) historicos << pgCampoModulo(q, "DESCRICAO");
  // Sorted in memory, so the order does not depend on the query. QStringList compares by character
  // code: capitals come before small letters, and duplicates stay.
  historicos.sort();
  // Adding items to an empty combo selects the first one and shows it in the edit. PCamposLimpa,
  // which runs after this in the constructor, blanks it again.
  Historico->addItems(historicos);
}

// The agencies of the bank typed, and the accounts of its agency: the codes
// are bound as values, never pasted into the condition.
void TFDocAutoPag::PCarregaAgencias()
{
  const QString banco = CodBanco->text().trimmed();
  pgEncheListaModulo(MostraAgencia, m_dmPag->Agencia(), "CODAGEN", "NOMEAGEN",
                     [banco](const TConsulta& q) { return pgCampoModulo(q, "CODBANCO") == banco; }, "CODAGEN");
  // Refilling the list loses its selection, so it is set again from the code typed. A blank code
  // gives a null key, which selects nothing.
  MostraAgencia->setKeyValue(CodAgen->text().trimmed().isEmpty() ? QVariant() : QVariant(CodAgen->text().trimmed()));
}

void TFDocAutoPag::PCarregaContas()
{
  const QString banco = CodBanco->text().trimmed(), agencia = CodAgen->text().trimmed();
  pgEncheListaModulo(MostraConta, m_dmPag->Contas(), "CONTA", "CONTA", [banco, agencia](const TConsulta& q) {
    // An agency code counts only together with its bank, so both must match before an account is
    // listed.
    return pgCampoModulo(q, "CODBANCO") == banco && pgCampoModulo(q, "CODAGEN") == agencia;
  });
  MostraConta->setKeyValue(Conta->text().trimmed().isEmpty() ? QVariant() : QVariant(Conta->text().trimmed()));
}

// The movement date arrives as text in a global. When it does not parse, today takes its place, so
// callers get a valid date both for the default issue date and for the upper limit in
// FValidaEmissao.
QDate TFDocAutoPag::FDataMovimento() const
{
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : QDate::currentDate();
}

// Sets the current branch and decides whether it may be changed: more than one branch must be
// listed, and the branch in the user's record must differ from the current one. A user with branch
// "01" working in "01" is locked to it. A user without a record gets an empty string, which
// differs, so the field stays open.
void TFDocAutoPag::PRegraFilial()
{
  CodEmpresa->setText(EmpresaAtual);
  const QString filialUsuario = saPrimeiro(conexao(), QStringLiteral("Select CODEMPRESA From CADUSUA Where USUARIO = :P1"),
                                           {UsuarioAtual});
  const bool editavel = MostraEmpresa->count() > 1 && filialUsuario != EmpresaAtual;
  CodEmpresa->setEnabled(editavel);
  MostraEmpresa->setEnabled(editavel);
}

// Returns the form to its opening state, both at construction and after a cancel or a successful
// write. With 0 instalments there is nothing to repeat, so cbRepetirConta is disabled, and the
// down-payment tab stays shut until FValidaValor accepts a value.
void TFDocAutoPag::PCamposLimpa()
{
  CodOper->setText(m_opPadrao);
  for (QLineEdit* e : {CodFornec, MostraFornec, TipoDocto, CodDocto, DiaVencimento, CodCentro, ContaCxa, MesAnoInic,
                       CodForma, ContaCxaEnt, CodBanco, CodAgen, Conta, NumDocPgto})
    e->clear();
  Historico->setEditText(QString());
  Dt_Emissao->setText(FDataMovimento().toString(QStringLiteral("dd/MM/yyyy")));
  CodMoeda->setText(QStringLiteral("01"));
  NoParcelas->setText(QStringLiteral("0"));
  ValorDocto->setValue(0);
  DescParcela->setValue(0);
  Entrada->setValue(0);
  cbRepetirConta->setChecked(false);
  cbRepetirConta->setEnabled(false);
  PHabilitaEntrada(false, false);
  CodForma->setEnabled(true);
  MostraFormaPgto->setEnabled(true);
  Abas->setTabEnabled(1, false);
  Abas->setTabEnabled(0, true);
  Abas->setCurrentIndex(0);
  // Comes after the clearing because it rewrites the branch and its enabled state for the current
  // user.
  PRegraFilial();
}

// Opens the cash side, the bank side or neither, and clears whichever side it closes, so an
// account typed for an earlier payment method does not linger. The enabled state is also what the
// down-payment checks use to skip a field.
void TFDocAutoPag::PHabilitaEntrada(bool caixa, bool banco)
{
  for (QWidget* w : QList<QWidget*>{ContaCxaEnt, MostraContaCxaEnt}) w->setEnabled(caixa);
  for (QWidget* w : QList<QWidget*>{CodBanco, MostraBanco, CodAgen, MostraAgencia, Conta, MostraConta, NumDocPgto})
    w->setEnabled(banco);
  if (!caixa) ContaCxaEnt->clear();
  if (!banco)
    for (QLineEdit* e : {CodBanco, CodAgen, Conta, NumDocPgto}) e->clear();
}

// Looks the typed code up in the shared operations query and reads the column from the row found.
// An unknown code gives an empty string, which a test such as != "1" treats like any other value.
QString TFDocAutoPag::FOperacaoCampo(const char* coluna) const
{
  // The operation type as the window's module reads it.
  TConsulta& op = m_dmPag->CdOperC();
  return pgExisteNoModulo(op, "CODOPER", CodOper->text().trimmed()) ? pgCampoModulo(op, coluna).toUpper() : QString();
}

QString TFDocAutoPag::FFormaOrigem() const
{
  TConsulta& forma = m_dmPag->ForPgto();
  return pgExisteNoModulo(forma, "CODFORMA", CodForma->text().trimmed()) ? pgCampoModulo(forma, "ORIGDEST").toUpper()
                                                                         : QString();
}

// Which account the down payment leaves: a cash method opens the cash
// account, a bank method the bank fields, unless the operation never
// integrates them.
void TFDocAutoPag::PRegraFormaPagamento()
{
  // For example, a method with ORIGDEST "B" under an operation whose INTBAN is not "1" opens the
  // bank fields and puts the focus on CodBanco. With INTBAN "1", or any other origin, both sides
  // close and the focus goes to BtOk.
  const QString origem = FFormaOrigem();
  if (origem == QLatin1String("C") && FOperacaoCampo("INTCXA") != QLatin1String("1")) {
    PHabilitaEntrada(true, false);
    TMessageUtil::PFoco(ContaCxaEnt);
  } else if (origem == QLatin1String("B") && FOperacaoCampo("INTBAN") != QLatin1String("1")) {
    PHabilitaEntrada(false, true);
    TMessageUtil::PFoco(CodBanco);
  } else {
    PHabilitaEntrada(false, false);
    TMessageUtil::PFoco(BtOk);
  }
}

// Repeating accounts needs an operation that has GERACTB "S" and at least two instalments. The
// tick is removed when that stops being true, so going from 12 instalments back to 1 leaves
// nothing ticked behind a disabled box.
void TFDocAutoPag::PHabilitaRepetirConta()
{
  const bool pode = FOperacaoCampo("GERACTB") == QLatin1String("S") && NoParcelas->text().trimmed().toInt() > 1;
  cbRepetirConta->setEnabled(pode);
  if (!pode) cbRepetirConta->setChecked(false);
}

// ------------------------------------------------------------------ checks

bool TFDocAutoPag::FValidaOperacao(bool confirmacao)
{
  Q_UNUSED(confirmacao);
  if (CodOper->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Tipo de operação não pode ficar em branco.") + kSaVerifique);
    CodOper->setText(m_opPadrao);
    Abas->setCurrentIndex(0);
    TMessageUtil::PFoco(CodOper);
    return false;
  }
  CodOper->setText(FZeroEsquerda(CodOper->text().trimmed(), 3));
  // The list itself is the test: the code is set as its key, and a null key afterwards means the
  // operation is not among those loaded for this window. A code found only in the table is
  // therefore refused too.
  MostraOperacao->setKeyValue(CodOper->text());
  if (MostraOperacao->KeyValue().isNull()) {
    TMessageUtil::FAlerta(QStringLiteral("Tipo de operação inválido.") + kSaVerifique);
    // A refused code is replaced by the default operation, so the field is not left holding a
    // value that failed.
    CodOper->setText(m_opPadrao);
    Abas->setCurrentIndex(0);
    TMessageUtil::PFoco(CodOper);
    return false;
  }
  return true;
}

// A field locked by PRegraFilial passes unchecked, since it holds the current branch. A blank one
// is let through on Enter and refused only on confirmation.
bool TFDocAutoPag::FValidaFilial(bool confirmacao)
{
  if (!CodEmpresa->isEnabled()) return true;
  Abas->setCurrentIndex(0);
  if (CodEmpresa->text().trimmed().isEmpty()) {
    if (!confirmacao) return true;
    return pgRecusa(CodEmpresa, QStringLiteral("Filial não pode ficar em branco."), false);
  }
  CodEmpresa->setText(FZeroEsquerda(CodEmpresa->text().trimmed(), 2));
  if (!saExiste(conexao(), QStringLiteral("Select CODEMPRESA From FILIAIS Where CODEMPRESA = :P1 And FILIALATIVA = 'S'"),
                {CodEmpresa->text()}))
    return pgRecusa(CodEmpresa, QStringLiteral("Filial não cadastrada."), true);
  return true;
}

// Ties the supplier set up for forecasts to its document type. On Enter the type is changed
// silently; on confirmation the user is asked first, and a refusal returns false with both fields
// untouched. Any other supplier passes, as does this one when it already has that type.
bool TFDocAutoPag::FRegraPrevisaoFornecedor(bool confirmacao)
{
  if (m_prevFornec.isEmpty() || CodFornec->text() != m_prevFornec || TipoDocto->text().trimmed() == m_prevTipo)
    return true;
  if (confirmacao) {
    const QString desc =
      saPrimeiro(conexao(), QStringLiteral("Select DESCTIPO From TIPODOC Where TIPODOCTO = :P1"), {m_prevTipo});
    if (!TMessageUtil::FConfirmacao(QStringLiteral("Este fornecedor está configurado para geração de previsões.\r"
                                                   "O tipo de documento será alterado para ") +
                                    m_prevTipo + QStringLiteral(" - ") + desc +
                                    QStringLiteral(".\rDeseja continuar?")))
      return false;
  }
  TipoDocto->setText(m_prevTipo);
  return true;
}

// The reverse of FRegraPrevisaoFornecedor: the forecast type forces the forecast supplier. Both
// rules aim at the same pair, so once one has been applied the other finds nothing left to change.
bool TFDocAutoPag::FRegraPrevisaoTipo(bool confirmacao)
{
  if (m_prevTipo.isEmpty() || TipoDocto->text().trimmed() != m_prevTipo || CodFornec->text().trimmed() == m_prevFornec)
    return true;
  const QString nome = pgNomeFornecedorModulo(m_dm2->Fornece(), m_prevFornec);
  if (confirmacao &&
      !TMessageUtil::FConfirmacao(QStringLiteral("Este tipo de documento está configurado para geração de previsões.\r"
                                                 "O fornecedor será alterado para ") +
                                  m_prevFornec + QStringLiteral(" - ") + nome + QStringLiteral(".\rDeseja continuar?")))
    return false;
  CodFornec->setText(m_prevFornec);
  MostraFornec->setText(nome);
  return true;
}

bool TFDocAutoPag::FValidaFornecedor(bool confirmacao)
{
  Abas->setCurrentIndex(0);
  if (CodFornec->text().trimmed().isEmpty()) {
    // A blank supplier passes on confirmation because FValidaTipoDocto, which runs next, may still
    // fill it in through FRegraPrevisaoTipo. BtOkClick refuses it afterwards if it is still blank.
    if (confirmacao) return true;
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) return false;
  }
  CodFornec->setText(FZeroEsquerda(CodFornec->text().trimmed(), 6));
  TConsulta& q = m_dm2->Fornece();
  const QString nome = pgNomeFornecedorModulo(q, CodFornec->text());
  // The empty query decides that the supplier does not exist, not the name, which could be blank
  // on a valid record.
  if (q.IsEmpty()) {
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não encontrado."), true);
  }
  MostraFornec->setText(nome);
  const QString contaFornecedor = pgCampoModulo(q, "CONTACX");
  if (!FRegraPrevisaoFornecedor(confirmacao)) {
    TMessageUtil::PFoco(CodFornec);
    return false;
  }
  // The supplier's default account is suggested only while the fields are being filled. On
  // confirmation it would overwrite an account the user had chosen on purpose.
  if (!confirmacao && !contaFornecedor.isEmpty()) ContaCxa->setText(contaFornecedor);
  return true;
}

bool TFDocAutoPag::FValidaTipoDocto(bool confirmacao)
{
  Abas->setCurrentIndex(0);
  if (TipoDocto->text().trimmed().isEmpty())
    return pgRecusa(TipoDocto, QStringLiteral("Tipo de documento não pode ficar em branco."), true);
  if (!pgExisteNoModulo(m_dmPag->TipoDoc(), "TIPODOCTO", TipoDocto->text().trimmed()))
    return pgRecusa(TipoDocto, QStringLiteral("Tipo de documento não cadastrado."), true);
  if (!FRegraPrevisaoTipo(confirmacao)) {
    TMessageUtil::PFoco(TipoDocto);
    return false;
  }
  return true;
}

// Branch, type and supplier must be settled first, since they are part of the search. The number
// is looked for in three forms: typing "1234" also finds "1234/000" and "1234/001", so a series
// already stored under that number is detected from its first entries.
bool TFDocAutoPag::FValidaDocumento()
{
  Abas->setCurrentIndex(0);
  const QString codigo = CodDocto->text().trimmed();
  if (codigo.isEmpty()) return saInforma(CodDocto, QStringLiteral("Documento não pode ficar em branco."), false);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select First 1 CODDOCTO From DOCUPAG Where CODEMPRESA = :E And TIPODOCTO = :T And "
                          "CODFORNEC = :F And CODDOCTO In (:D0, :D1, :D2)"));
  q.ParamByName(QStringLiteral("E")).setAsString(CodEmpresa->text().trimmed());
  q.ParamByName(QStringLiteral("T")).setAsString(TipoDocto->text().trimmed());
  q.ParamByName(QStringLiteral("F")).setAsString(CodFornec->text().trimmed());
  q.ParamByName(QStringLiteral("D0")).setAsString(codigo);
  q.ParamByName(QStringLiteral("D1")).setAsString(codigo + QStringLiteral("/000"));
  q.ParamByName(QStringLiteral("D2")).setAsString(codigo + QStringLiteral("/001"));
  q.Open();
  if (!q.IsEmpty())
    return pgRecusa(CodDocto, TGravaSerieDocumentosPagarBO::FMsgDocumentoCadastrado(codigo), true);
  return true;
}

bool TFDocAutoPag::FValidaEmissao()
{
  Abas->setCurrentIndex(0);
  // The completed text is parsed before it is written back, so an unreadable date never replaces
  // what was typed. An issue date equal to the movement date is accepted; only a later one is
  // refused.
  const QString texto = pgCompletaData(saTextoMascara(Dt_Emissao));
  const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) return pgRecusa(Dt_Emissao, QStringLiteral("Data inválida."), true);
  Dt_Emissao->setText(texto);
  if (d > FDataMovimento())
    return pgRecusa(Dt_Emissao, QStringLiteral("Data de emissão não pode ser superior a data do movimento."), true);
  return true;
}

bool TFDocAutoPag::FValidaDia()
{
  Abas->setCurrentIndex(0);
  const int dia = DiaVencimento->text().trimmed().toInt();
  // Accepts days 1 to 30. Blank text converts to 0 and is refused by the same test.
  if (dia <= 0 || dia >= 31) return pgRecusa(DiaVencimento, QStringLiteral("Dia inválido."), true);
  return true;
}

// Needs the due day and the issue date already checked, because it joins the day to the month and
// tests the resulting first due date. It also rewrites the field in full: with the day at 10,
// "3/25" becomes "03/2025" and the first due date is 10/03/2025.
bool TFDocAutoPag::FValidaMesAno()
{
  Abas->setCurrentIndex(0);
  const QString texto = saTextoMascara(MesAnoInic);
  QString mes = texto.section(QLatin1Char('/'), 0, 0).trimmed();
  QString ano = texto.section(QLatin1Char('/'), 1).trimmed();
  if (mes.isEmpty() && ano.isEmpty()) return pgRecusa(MesAnoInic, QStringLiteral("Mês/Ano não pode ficar em branco."), false);
  // A blank month beside a typed year becomes "00" and is refused as an invalid month just below.
  mes = mes.rightJustified(2, QLatin1Char('0'));
  if (ano.isEmpty()) ano = QString::number(QDate::currentDate().year());
  const int m = mes.toInt();
  if (m < 1 || m > 12) return pgRecusa(MesAnoInic, QStringLiteral("Mês inválido."), true);
  if (ano.size() != 2 && ano.size() != 4) return pgRecusa(MesAnoInic, QStringLiteral("Ano inválido."), true);
  // Two-digit years up to 50 belong to this century: "50" gives 2050 and "51" gives 1951.
  if (ano.size() == 2) ano = (ano.toInt() <= 50 ? QStringLiteral("20") : QStringLiteral("19")) + ano;
  MesAnoInic->setText(mes + QLatin1Char('/') + ano);
  // The day is padded because the "dd" format needs two digits. A day that the month lacks shows
  // up here: 30 with 02/2025 yields no valid date.
  const QDate primeiro = QDate::fromString(DiaVencimento->text().trimmed().rightJustified(2, QLatin1Char('0')) +
                                             QLatin1Char('/') + mes + QLatin1Char('/') + ano,
                                           QStringLiteral("dd/MM/yyyy"));
  // The fault may lie in the day or in the month, so both are cleared and the entry restarts at
  // the day.
  const auto recusaDia = [this](const QString& mensagem) {
    TMessageUtil::FAlerta(mensagem);
    DiaVencimento->clear();
    MesAnoInic->clear();
    TMessageUtil::PFoco(DiaVencimento);
    return false;
  };
  if (!primeiro.isValid()) return recusaDia(QStringLiteral("Mês/Ano inicial inválido."));
  const QDate emissao = QDate::fromString(saTextoMascara(Dt_Emissao).trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (emissao.isValid() && primeiro < emissao)
    return recusaDia(QStringLiteral("Data do dia de vencimento não pode ser menor que a data de emissão."));
  return true;
}

// The history is required only on confirmation, and only when the parameter read by
// carregaParametros asks for it.
bool TFDocAutoPag::FValidaHistorico(bool confirmacao)
{
  if (confirmacao && m_historicoObrigatorio && Historico->currentText().trimmed().isEmpty()) {
    Abas->setCurrentIndex(0);
    TMessageUtil::FAlerta(QStringLiteral("Histórico não pode ficar em branco."));
    TMessageUtil::PFoco(Historico);
    return false;
  }
  return true;
}

bool TFDocAutoPag::FValidaContaCaixa(bool confirmacao)
{
  Abas->setCurrentIndex(0);
  const QString conta = pgDigitos(ContaCxa->text());
  if (conta.isEmpty()) {
    // A blank account stops the user only on confirmation and only for an operation whose
    // INFCONTACXA is "S"; in other cases the documents may go without one.
    if (confirmacao && FOperacaoCampo("INFCONTACXA") == QLatin1String("S"))
      return pgRecusa(ContaCxa, QStringLiteral("Conta caixa não pode ficar em branco."), false);
    return true;
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select DC From PCONTAS Where CONTACX = :P1"));
  q.ParamByName(QStringLiteral("P1")).setAsString(conta);
  q.Open();
  if (q.IsEmpty()) return pgRecusa(ContaCxa, QStringLiteral("Conta caixa não cadastrada ou inválida."), true);
  // DC must be exactly "D" here, so an account with a blank DC is refused as well.
  if (q.Fields(0).AsString().trimmed().toUpper() != QLatin1String("D"))
    return pgRecusa(ContaCxa, QStringLiteral("Conta caixa não pode ser de crédito."), true);
  return true;
}

bool TFDocAutoPag::FValidaMoeda()
{
  Abas->setCurrentIndex(0);
  if (CodMoeda->text().trimmed().isEmpty())
    return pgRecusa(CodMoeda, QStringLiteral("Moeda não pode ficar em branco."), false);
  CodMoeda->setText(FZeroEsquerda(CodMoeda->text().trimmed(), 2));
  if (!pgExisteNoModulo(m_dmPag->IdenMoe(), "CODMOEDA", CodMoeda->text())) {
    // The list is emptied along with the code, so no description of an earlier currency stays
    // beside a blank field.
    MostraMoeda->setKeyValue(QVariant());
    return pgRecusa(CodMoeda, QStringLiteral("Código de moeda não encontrado."), true);
  }
  return true;
}

// A blank cost centre opens its list instead of showing a message. Returning false keeps
// FTeclaEnter from moving the focus away from the open list.
bool TFDocAutoPag::FValidaCentroCusto()
{
  if (m_infCentroCusto == QLatin1String("N")) return true;
  if (CodCentro->text().trimmed().isEmpty()) {
    MostraCentroCusto->setFocus();
    MostraCentroCusto->showPopup();
    return false;
  }
  CodCentro->setText(FZeroEsquerda(CodCentro->text().trimmed(), 7));
  if (!saExiste(conexao(), QStringLiteral("Select CENTROCUSTO From CENTROCUSTO Where CENTROCUSTO = :P1"),
                {CodCentro->text()}))
    return pgRecusa(CodCentro, QStringLiteral("Centro custo não cadastrado."), true);
  return true;
}

bool TFDocAutoPag::FValidaValor()
{
  Abas->setCurrentIndex(0);
  // Compared after rounding to two places, so a value such as 0.004 counts as zero.
  if (FArredonda(ValorDocto->Value(), 2) == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Valor do documento não pode igual a zero."));
    TMessageUtil::PFoco(ValorDocto);
    return false;
  }
  // An accepted instalment value is what opens the down-payment tab. The Enter shortcuts to
  // CodForma test that state before they jump there.
  Abas->setTabEnabled(1, true);
  return true;
}

bool TFDocAutoPag::FValidaParcelas()
{
  Abas->setCurrentIndex(0);
  if (NoParcelas->text().trimmed().toInt() <= 0)
    return pgRecusa(NoParcelas, QStringLiteral("Número de parcelas deve ser maior que zero."), false);
  return true;
}

bool TFDocAutoPag::FValidaDesconto()
{
  // The margin absorbs floating-point residue: 100.00 less 100.00 is refused even if a tiny
  // fraction remains, while 100.00 less 99.99 leaves 0.01 and passes.
  if (ValorDocto->Value() - DescParcela->Value() > 0.001) return true;
  Abas->setCurrentIndex(0);
  TMessageUtil::FAlerta(QStringLiteral("Valor do desconto não pode ser superior ou igual ao valor da parcela."));
  DescParcela->setValue(0);
  TMessageUtil::PFoco(DescParcela);
  return false;
}

bool TFDocAutoPag::FValidaForma(bool confirmacao)
{
  if (!CodForma->isEnabled()) return true;
  Abas->setCurrentIndex(1);
  if (CodForma->text().trimmed().isEmpty())
    return pgRecusa(CodForma, QStringLiteral("Forma de pagamento não pode ficar em branco."), false);
  CodForma->setText(FZeroEsquerda(CodForma->text().trimmed(), 2));
  if (!pgExisteNoModulo(m_dmPag->ForPgto(), "CODFORMA", CodForma->text()))
    return pgRecusa(CodForma, QStringLiteral("Forma de pagamento inválida."), true);
  // Only the Enter path applies the rule. On confirmation it would move the focus while the
  // remaining checks still have to run.
  if (!confirmacao) PRegraFormaPagamento();
  return true;
}

bool TFDocAutoPag::FValidaContaCxaEnt()
{
  if (!ContaCxaEnt->isEnabled()) return true;
  Abas->setCurrentIndex(1);
  const QString conta = pgDigitos(ContaCxaEnt->text());
  if (conta.isEmpty()) return pgRecusa(ContaCxaEnt, QStringLiteral("Conta caixa não pode ficar em branco."), false);
  const QString dc = saPrimeiro(conexao(), QStringLiteral("Select DC From PCONTAS Where CONTACX = :P1"), {conta});
  // An empty dc can mean no such account or an account without a DC, so existence is asked
  // separately. Unlike FValidaContaCaixa, this check refuses only "C" and lets a blank DC pass.
  if (!saExiste(conexao(), QStringLiteral("Select DC From PCONTAS Where CONTACX = :P1"), {conta}))
    return pgRecusa(ContaCxaEnt, QStringLiteral("Conta caixa não cadastrada."), true);
  if (dc.toUpper() == QLatin1String("C"))
    return pgRecusa(ContaCxaEnt, QStringLiteral("Conta caixa não pode ser de crédito."), true);
  return true;
}

bool TFDocAutoPag::FValidaBanco()
{
  if (!CodBanco->isEnabled()) return true;
  Abas->setCurrentIndex(1);
  if (CodBanco->text().trimmed().isEmpty())
    return pgRecusa(CodBanco, QStringLiteral("Banco não pode ficar em branco."), false);
  CodBanco->setText(FZeroEsquerda(CodBanco->text().trimmed(), 4));
  if (!pgExisteNoModulo(m_dmPag->Bancos(), "CODBANCO", CodBanco->text()))
    return pgRecusa(CodBanco, QStringLiteral("Código inválido."), false);
  // The agencies depend on the bank, so their list is rebuilt once the bank is known to exist.
  // FValidaAgencia does the same for the accounts.
  PCarregaAgencias();
  return true;
}

// The pair of bank and agency is looked up together, so the bank must have been checked and
// written back in its stored form first.
bool TFDocAutoPag::FValidaAgencia()
{
  if (!CodAgen->isEnabled()) return true;
  Abas->setCurrentIndex(1);
  if (CodAgen->text().trimmed().isEmpty())
    return pgRecusa(CodAgen, QStringLiteral("Agência não pode ficar em branco."), false);
  if (!pgExisteNoModulo(m_dmPag->Agencia(), {{"CODBANCO", CodBanco->text().trimmed()},
                                             {"CODAGEN", CodAgen->text().trimmed()}}))
    return pgRecusa(CodAgen, QStringLiteral("Agência inválida."), true);
  PCarregaContas();
  return true;
}

bool TFDocAutoPag::FValidaConta()
{
  if (!Conta->isEnabled()) return true;
  Abas->setCurrentIndex(1);
  if (Conta->text().trimmed().isEmpty()) return pgRecusa(Conta, QStringLiteral("Conta não pode ficar em branco."), false);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODEMPRESA From CONTAS Where CODBANCO = :P1 And CODAGEN = :P2 And CONTA = :P3"));
  q.ParamByName(QStringLiteral("P1")).setAsString(CodBanco->text().trimmed());
  q.ParamByName(QStringLiteral("P2")).setAsString(CodAgen->text().trimmed());
  q.ParamByName(QStringLiteral("P3")).setAsString(Conta->text().trimmed());
  q.Open();
  if (q.IsEmpty()) return pgRecusa(Conta, QStringLiteral("Conta inválida."), true);
  const QString empresa = q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
  // An account without a branch cannot be used at all. After that, "ZZ" is accepted from whichever
  // branch is current; any other value must equal EmpresaAtual.
  if (empresa.isEmpty())
    return saInforma(Conta,
                     QStringLiteral("A empresa desta conta não foi inicializada.\rInicialize a empresa da mesma ou "
                                    "escolha outra conta."),
                     true);
  if (empresa != QLatin1String("ZZ") && empresa != EmpresaAtual)
    return saInforma(Conta, QStringLiteral("A empresa desta conta é diferente da empresa atual."), true);
  return true;
}

bool TFDocAutoPag::FValidaNumDocPgto()
{
  if (!NumDocPgto->isEnabled()) return true;
  Abas->setCurrentIndex(1);
  if (NumDocPgto->text().trimmed().isEmpty())
    return pgRecusa(NumDocPgto, QStringLiteral("Documento não pode ficar em branco."), false);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODEMPRESA From CONTAS Where CODBANCO = :P1 And CODAGEN = :P2 And CONTA = :P3"));
  q.ParamByName(QStringLiteral("P1")).setAsString(CodBanco->text().trimmed());
  q.ParamByName(QStringLiteral("P2")).setAsString(CodAgen->text().trimmed());
  q.ParamByName(QStringLiteral("P3")).setAsString(Conta->text().trimmed());
  q.Open();
  if (q.IsEmpty()) return pgRecusa(Conta, QStringLiteral("Conta inválida."), true);
  // The duplicate search uses the branch stored on the account, not the one on the form, because
  // the two can differ: an account marked "ZZ" is searched under "ZZ".
  const QString empresaConta = q.Fields(0).AsString().trimmed();
  TConsulta m(conexao());
  m.setSQL(QStringLiteral("Select First 1 NUMORD From MOVIBAN Where CODEMPRESA = :E And CODBANCO = :B And "
                          "CODAGEN = :A And CONTA = :C And TIPOLANC = '001' And NUMDOC = :N"));
  m.ParamByName(QStringLiteral("E")).setAsString(empresaConta);
  m.ParamByName(QStringLiteral("B")).setAsString(CodBanco->text().trimmed());
  m.ParamByName(QStringLiteral("A")).setAsString(CodAgen->text().trimmed());
  m.ParamByName(QStringLiteral("C")).setAsString(Conta->text().trimmed());
  m.ParamByName(QStringLiteral("N")).setAsString(NumDocPgto->text().trimmed());
  m.Open();
  // The number is left in the field, so the user can correct it rather than type it all again.
  if (!m.IsEmpty()) return pgRecusa(NumDocPgto, QStringLiteral("Documento já cadastrado."), false);
  return true;
}

// ------------------------------------------------------------------ keys

std::function<bool()> TFDocAutoPag::FValidacaoDe(QWidget* campo)
{
  // The checks reached from here run with confirmacao false, the variant that fills in defaults
  // and opens searches. A field without a check, or a null pointer, falls through to the empty
  // function at the end, which FTeclaEnter treats as nothing to test.
  if (campo == CodOper) return [this] { return FValidaOperacao(false); };
  if (campo == CodEmpresa) return [this] { return FValidaFilial(false); };
  if (campo == CodFornec) return [this] { return FValidaFornecedor(false); };
  if (campo == TipoDocto) return [this] { return FValidaTipoDocto(false); };
  if (campo == CodDocto) return [this] { return FValidaDocumento(); };
  if (campo == Dt_Emissao) return [this] { return FValidaEmissao(); };
  if (campo == DiaVencimento) return [this] { return FValidaDia(); };
  if (campo == MesAnoInic) return [this] { return FValidaMesAno(); };
  if (campo == ContaCxa) return [this] { return FValidaContaCaixa(false); };
  if (campo == CodMoeda) return [this] { return FValidaMoeda(); };
  if (campo == CodCentro) return [this] { return FValidaCentroCusto(); };
  if (campo == ValorDocto) return [this] { return FValidaValor(); };
  if (campo == NoParcelas)
    return [this] {
      const bool ok = FValidaParcelas();
      PHabilitaRepetirConta();
      return ok;
    };
  if (campo == Entrada)
    return [this] {
      // With no cost centre to ask for, a down payment leads straight to the payment method on the
      // second tab. Here false does not mean an error: it tells FTeclaEnter that the focus has
      // already been placed.
      if (Entrada->Value() > 0 && m_infCentroCusto == QLatin1String("N") && Abas->isTabEnabled(1)) {
        Abas->setCurrentIndex(1);
        TMessageUtil::PFoco(CodForma);
        return false;
      }
      return true;
    };
  // The payment-method rule places the focus itself: Enter does not move it on.
  if (campo == CodForma)
    return [this] {
      FValidaForma(false);
      return false;
    };
  if (campo == ContaCxaEnt) return [this] { return FValidaContaCxaEnt(); };
  if (campo == CodBanco) return [this] { return FValidaBanco(); };
  if (campo == CodAgen) return [this] { return FValidaAgencia(); };
  if (campo == Conta) return [this] { return FValidaConta(); };
  if (campo == NumDocPgto) return [this] { return FValidaNumDocPgto(); };
  return {};
}

bool TFDocAutoPag::FTeclaEnter()
{
  QWidget* f = focusWidget();
  // The order of these tests matters: buttons are clicked first, then come the controls that place
  // the focus themselves, and only what remains goes through validation and the normal step
  // forward.
  if (f && pgClicaBotao(f)) return true;
  if (f == MostraFormaPgto) {
    PRegraFormaPagamento();
    return true;
  }
  // While the history list is open, Enter is left unhandled so that the list can take it to choose
  // the highlighted entry.
  if (f && Historico->isAncestorOf(f) && Historico->view()->isVisible()) return false;
  // Leaving a check box while the accounts cannot be repeated: on to the down payment.
  if ((f == CkDtEmissao || f == cbRepetirConta) && !cbRepetirConta->isEnabled() && Abas->isTabEnabled(1)) {
    Abas->setCurrentIndex(1);
    TMessageUtil::PFoco(CodForma);
    return true;
  }
  if (const auto valida = FValidacaoDe(f)) {
    // A refused field still counts as handled; the check has already shown its message and placed
    // the focus.
    if (!valida()) return true;
  }
  // A lookup field left with its code given goes past its list.
  if (pgEnterPassaLista(this, qobject_cast<QLineEdit*>(f))) return true;
  focusNextChild();
  return true;
}

// Esc works in two stages: with something typed it clears the form, and on a blank form it closes
// the window. Operation, issue date and currency are not tested because PCamposLimpa gives them
// defaults, so they would never look blank. An untouched month shows as "  /    ", which is empty
// once the slash is removed.
bool TFDocAutoPag::FTeclaEsc()
{
  const bool vazio = CodFornec->text().trimmed().isEmpty() && TipoDocto->text().trimmed().isEmpty() &&
                     CodDocto->text().trimmed().isEmpty() && Historico->currentText().trimmed().isEmpty() &&
                     saTextoMascara(MesAnoInic).remove(QLatin1Char('/')).trimmed().isEmpty() &&
                     pgDigitos(ContaCxa->text()).isEmpty();
  if (vazio) {
    close();
    return true;
  }
  BtCancelClick();
  return true;
}

bool TFDocAutoPag::eventFilter(QObject* alvo, QEvent* evento)
{
  // Events can arrive while montaTela is still running, before the lists and the history used
  // below have been created.
  if (!m_montada) return TFrmBasico::eventFilter(alvo, evento);
  if ((evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) &&
      (alvo == MostraEmpresa->view() || alvo == MostraOperacao->view())) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // True only between an arrow's press and the next key event in the list. The highlighted
    // handler reads it, so the flag has to be set before the list reacts to the key.
    m_setaNaLista = evento->type() == QEvent::KeyPress && (tecla == Qt::Key_Up || tecla == Qt::Key_Down);
  }
  // Down arrow in the history drops its list down.
  if (evento->type() == QEvent::KeyPress && (alvo == Historico || alvo == Historico->lineEdit()) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Down &&
      !(static_cast<QKeyEvent*>(evento)->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) &&
      !Historico->view()->isVisible()) {
    Historico->showPopup();
    return true;
  }
  // Entering the currency when there is only one: with the Up arrow the
  // focus goes on to the previous control, otherwise the currency is put in.
  if (alvo == CodMoeda && evento->type() == QEvent::FocusIn && CodMoeda->isEnabled() && MostraMoeda->count() == 1) {
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Coming back from another window or from a closing popup is not a fresh entry, so the
    // currency and the focus are left as they are.
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
      if (ultimaTecla() == Qt::Key_Up) {
        PMoveFoco(this, false);
        return true;
      }
      CodMoeda->setText(QStringLiteral("01"));
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFDocAutoPag::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous events come from the window system, such as a restore after minimising, and must
  // not throw the user back to the first field.
  if (evento->spontaneous()) return;
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  // The window can be shown more than once; the unique connection keeps PAoAtivar from running
  // several times per activation.
  if (QMdiSubWindow* moldura = pgMolduraMdi(this))
    connect(moldura, &QMdiSubWindow::aboutToActivate, this, &TFDocAutoPag::PAoAtivar, Qt::UniqueConnection);
  Abas->setCurrentIndex(0);
  TMessageUtil::PFoco(CodOper);
}

void TFDocAutoPag::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  // Inside the main window only its frame's activation counts (not the main
  // window's own, which every message box gives back to all its windows).
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !pgMolduraMdi(this)) PAoAtivar();
}

// Reopens the documents query on each activation, restricted to the branch that is current at that
// moment and with the other search values blank.
void TFDocAutoPag::PAoAtivar()
{
  try {
    m_dmPag->DocuPag().AbrirPor([](TConsulta& q) {
      FLocalizaDocuPag(q, EmpresaAtual, QString(), QString(), QString(), QString(), QString());
    });
  } catch (const std::exception&) {
    // Nothing of the window reads them: a failed reading leaves them closed
    // (writing the series reports a database that fails).
    m_dmPag->DocuPag().Fechar();
  }
}

// ------------------------------------------------------------------ buttons

void TFDocAutoPag::BtCancelClick()
{
  PCamposLimpa();
  TMessageUtil::PFoco(CodOper);
}

void TFDocAutoPag::BtOkClick()
{
  // The chain stops at the first refusal, so the user sees one message at a time. Its order
  // carries dependencies: the document search needs branch, supplier and type, and the month check
  // needs the day and the issue date.
  if (!FValidaOperacao(true) || !FValidaFilial(true) || !FValidaFornecedor(true) || !FValidaTipoDocto(true) ||
      !FValidaDocumento() || !FValidaEmissao() || !FValidaDia() || !FValidaMesAno() || !FValidaHistorico(true) ||
      !FValidaContaCaixa(true) || !FValidaMoeda() || !FValidaValor() || !FValidaParcelas() || !FValidaDesconto())
    return;
  // Tested after the chain, once the forecast rule has had its chance to supply the supplier.
  if (CodFornec->text().trimmed().isEmpty()) {
    Abas->setCurrentIndex(0);
    pgRecusa(CodFornec, QStringLiteral("Fornecedor não pode ficar em branco."), true);
    return;
  }
  // Only a value above zero brings the second tab into play; otherwise its fields are neither
  // checked nor copied.
  const bool comEntrada = Entrada->Value() > 0;
  if (comEntrada) {
    Abas->setTabEnabled(1, true);
    if (!FValidaForma(true) || !FValidaContaCxaEnt() || !FValidaBanco() || !FValidaAgencia() || !FValidaConta() ||
        !FValidaNumDocPgto())
      return;
    // A down payment out of cash needs the branch's cash balance: refused
    // here rather than stored paid without its cash movement.
    if (ContaCxaEnt->isEnabled() && !pgDigitos(ContaCxaEnt->text()).isEmpty() &&
        FOperacaoCampo("INTCXA") != QLatin1String("1") &&
        !TGravaSerieDocumentosPagarBO::FSaldoIniciado(conexao(), CodEmpresa->text().trimmed())) {
      Abas->setCurrentIndex(1);
      pgRecusa(ContaCxaEnt, TGravaSerieDocumentosPagarBO::FMsgSemSaldo(), false);
      return;
    }
  }

  TSerieDocumentosPagar s;
  s.CodEmpresa = CodEmpresa->text().trimmed();
  s.CodFornec = CodFornec->text().trimmed();
  s.TipoDocto = TipoDocto->text().trimmed();
  s.CodDocto = CodDocto->text().trimmed();
  s.DtEmissao = QDate::fromString(saTextoMascara(Dt_Emissao).trimmed(), QStringLiteral("dd/MM/yyyy"));
  s.DiaVencimento = DiaVencimento->text().trimmed().toInt();
  // FValidaMesAno has rewritten the field as "MM/yyyy", so both parts convert directly: "03/2025"
  // gives 3 and 2025.
  s.MesInicial = MesAnoInic->text().section(QLatin1Char('/'), 0, 0).toInt();
  s.AnoInicial = MesAnoInic->text().section(QLatin1Char('/'), 1).toInt();
  s.Historico = Historico->currentText().trimmed();
  s.ContaCxa = pgDigitos(ContaCxa->text());
  s.CodMoeda = CodMoeda->text().trimmed();
  s.CodOper = CodOper->text().trimmed();
  s.ValorParcela = ValorDocto->Value();
  s.DescParcela = DescParcela->Value();
  s.Entrada = comEntrada ? Entrada->Value() : 0;
  s.NoParcelas = NoParcelas->text().trimmed().toInt();
  s.CentroCusto = m_infCentroCusto != QLatin1String("N") ? CodCentro->text().trimmed() : QString();
  if (comEntrada) {
    s.CodFormaPgto = CodForma->text().trimmed();
    // The enabled state records which side the payment method opened, so the series receives
    // either the cash account or the bank data, not both.
    s.ContaCxaEntrada = ContaCxaEnt->isEnabled() ? pgDigitos(ContaCxaEnt->text()) : QString();
    if (CodBanco->isEnabled()) {
      s.CodBanco = CodBanco->text().trimmed();
      s.CodAgen = CodAgen->text().trimmed();
      s.Conta = Conta->text().trimmed();
      s.NumDocPgto = NumDocPgto->text().trimmed();
    }
  }
  s.VencimentoComoEmissao = CkDtEmissao->isChecked();
  s.RepetirConta = cbRepetirConta->isEnabled() && cbRepetirConta->isChecked();
  s.Rotina = windowTitle();

  Abas->setCurrentIndex(0);
  // One step per instalment plus one for the down payment: 12 instalments with a down payment make
  // 13 steps.
  Gauge1->setRange(0, s.NoParcelas + (comEntrada ? 1 : 0));
  Gauge1->setValue(0);
  Gauge1->setVisible(true);
  try {
    TGravaSerieDocumentosPagarBO bo(TConexoesPrograma::get()->DbOrvalis());
    // The writer borrows the module and is destroyed at the end of this try block, while the
    // window goes on owning the module.
    bo.setModuloPagar(m_dmPag.get());
    // The series asks for a missing account in the account search, not in
    // the entry window's account dialog.
    bo.setPerguntaContaManual(FPerguntaContasNaPesquisa());
    bo.setProgresso([this](int passo) { Gauge1->setValue(passo); });
    // The cost-centre split is asked at the first instalment without a cost
    // centre, once per series.
    const double totalRateio = s.ValorParcela - s.DescParcela;
    // The split covers one instalment net of its discount: 150.00 less 10.00 gives 140.00 to
    // distribute. The total is captured by value, because the callback runs later, inside FGravar.
    bo.setPerguntaRateio([this, totalRateio](const QString& numOrd) {
      TRespostaRateioSerie r;
      // With "S" the dialog opens directly, with "C" only after a yes. Any other setting, or a no,
      // returns the default answer without a split.
      if (m_infCentroCusto != QLatin1String("S") &&
          !(m_infCentroCusto == QLatin1String("C") &&
            TMessageUtil::FConfirmacao(QStringLiteral("Deseja informar o centro de custo rateado?"))))
        return r;
      TFRatCentroC dlg(this);
      dlg.TipoSistema = QStringLiteral("P");
      dlg.NumOrd = numOrd;
      dlg.setTotalLancar(FFormataValor(QStringLiteral("##0.00"), totalRateio).trimmed());
      const auto grade = dlg.FObtemRateio();
      // No grid back from the dialog means the user gave up. That is reported as Cancelado, which
      // is different from the default answer of having no split.
      if (!grade) {
        r.Tipo = TRespostaRateioSerie::Cancelado;
        return r;
      }
      r.Tipo = TRespostaRateioSerie::Rateado;
      // Row 0 is skipped and so are rows without a cost centre in column 0. The amount comes from
      // column 2, and a row too short to have one counts as 0.0.
      for (int i = 1; i < grade->size(); ++i) {
        const QStringList& l = grade->at(i);
        if (l.isEmpty() || l.at(0).trimmed().isEmpty()) continue;
        r.Linhas.append({l.at(0).trimmed(), l.size() > 2 ? TNumEdit::FTextoParaNumero(l.at(2)) : 0.0});
      }
      return r;
    });
    if (bo.FGravar(s).Interrompida) {
      // The split was given up: nothing of the series is written; the
      // fields stay as typed.
      TMessageUtil::PFoco(m_infCentroCusto != QLatin1String("N") ? static_cast<QWidget*>(CodCentro) : BtOk);
      return;
    }
  } catch (const std::exception& e) {
    Gauge1->setVisible(false);
    // An EErro carries its own message; any other standard exception is reported through what().
    // The return skips PCamposLimpa, so the typed data stays available for another try.
    const auto* erro = dynamic_cast<const EErro*>(&e);
    TMessageUtil::FInformacao(QStringLiteral("Os documentos atuais não foram gerados, devido ao seguinte erro:") +
                              (erro ? erro->mensagem() : QString::fromUtf8(e.what())));
    return;
  }
  Gauge1->setVisible(false);
  // Reached only after a complete write: the form is cleared and the focus goes back to the
  // operation, ready for the next series.
  PCamposLimpa();
  TMessageUtil::PFoco(CodOper);
}
