/*
 * Runs the payables entry window: a document is included, altered, deleted, consulted or searched
 * for, depending on the one-letter mode in m_opcao. PIniciaModo opens a mode, Enter validates the
 * field just left, and the Ok button runs every check again before the change goes to
 * TGravaDocumentoPagarBO. PMostraDados copies a stored row into the fields together with snapshots
 * of its situation, operation, accounts and contents, which the later save compares or reuses.
 * Consultation and search fill m_conjunto, a list of document keys walked by m_posicao, and
 * m_mostrado tells whether the form stands on that list or on typed keys. PCancela brings every
 * path back to the idle state, where the access level decides which buttons open.
 */
#include "payables/entry/UMovEntPag.h"
#include "payables/entry/UFContaCtbPagar.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/ULimiteColunas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/UServicosJanelas.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "finance/rateio/UFRatCentroC.h"
#include "finance/rateio/UFRateioDespPag.h"
#include "finance/rateio/UFrmRateio.h"
#include "finance/rateio/UListaRateio.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "finance/rateio/URateioCxaCentroCustoDao.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "parties/pesquisas/UPesqProjeto.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UListasModulo.h"
#include "payables/entry/UFFiltroEntPag.h"
#include "payables/entry/UFImportarDocumentosPagar.h"
#include "registers/master/UFrmCadastro.h"
#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTableWidget>
#include <QVBoxLayout>

// Points to the window built last. The destructor resets it only when it still points to the
// window being destroyed, so closing an older window does not lose a newer one.
TMovEntPag* MovEntPag = nullptr;

namespace {
const QString kMeFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kMeNaoAlteraExclui = QStringLiteral("Documento não pode ser alterado ou excluído.");
const QString kMeVerifiqueOperacao = QStringLiteral("Verifique o tipo de operação ou as permissões do usuário.");
const QString kMeAgrupado = QStringLiteral("Documento agrupado não pode ser alterado ou excluído.");
constexpr int kMeTamanhoAnotacoes = 500;
constexpr int kMeTamanhoHistorico = 100;

// A column missing from the result reads as an empty text, the same as a blank one. The parameter
// loading relies on it: an option whose column does not exist simply counts as not set.
QString meCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c ? c->AsString().trimmed() : QString();
}

// Opens a query whose SQL names the document's key as :E, :T, :D and :F.
void meAbreDoDocumento(TConsulta& q, const QString& sql, const TChaveDocumentoPagar& c)
{
  // All four parameters are set unconditionally, so the SQL passed in has to name every one of
  // them. FDoctoEhFatura, which matches on other columns, therefore binds its own.
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("E")).setAsString(c.CodEmpresa);
  q.ParamByName(QStringLiteral("T")).setAsString(c.TipoDocto);
  q.ParamByName(QStringLiteral("D")).setAsString(c.CodDocto);
  q.ParamByName(QStringLiteral("F")).setAsString(c.CodFornec);
  q.Open();
}

// A refused field, cleared unless told otherwise.
bool meRecusa(QLineEdit* campo, const QString& mensagem, bool limpa = true)
{
  // Validators return this result straight away as their own, so it has to stay the value that
  // means "refused".
  return pgRecusa(campo, mensagem, limpa);
}

// A code looked up in its table by the SQL's parameter :C; when absent the
// field is refused with the message.
// The code is looked up in the window's module (its dataset read again).
bool meCodigoCadastrado(TConsulta& conjunto, const char* coluna, QLineEdit* campo, const QString& codigo,
                        const QString& mensagem)
{
  // The refusal runs only when the lookup fails, because of the short circuit. After a hit the
  // module's dataset stands on the row found, which lets FRegraPrevisao read the type's
  // description from it.
  return pgExisteNoModulo(conjunto, coluna, codigo) || meRecusa(campo, mensagem);
}

// Empty or half-typed text gives an invalid QDate and raises no error, so callers test isValid()
// before comparing dates.
QDate meData(const QString& texto) { return QDate::fromString(texto.trimmed(), kMeFormatoData); }

// An entirely empty text counts as blank too. "  /  /    " gives true, while " 1/  /    " gives
// false, because a digit was typed.
bool meSoMascara(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && !c.isSpace()) return false;
  return true;
}

// The text of a date edit with its mask's blanks as spaces ("  /  /    " when empty).
QString meTextoData(const QLineEdit* e)
{
  // QLineEdit::text() leaves out the blank characters of an input mask, which would pull the typed
  // digits together. displayText() keeps each digit in its own position.
  QString t = e->displayText();
  t.replace(QLatin1Char('_'), QLatin1Char(' '));
  return t;
}

// A code of digits only, up to `tamanho` of them.
void meSoDigitos(QLineEdit* e, int tamanho)
{
  // The edit does not own a validator set on it. Passing the edit as parent is what frees the
  // validator along with it.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(tamanho)), e));
}

QLineEdit* meEdit(QWidget* pai, const char* nome, int tamanho = 0)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  return e;
}

// A lookup list that runs a step of the window just before it drops down.
class TMeLista : public TComboLookup {
public:
  using TComboLookup::TComboLookup;
  // May stay empty, in which case the list opens as usual. It runs before the popup is built, so a
  // row it selects is already current when the list appears.
  std::function<void()> aoAbrir;
  void showPopup() override
  {
    if (aoAbrir) aoAbrir();
    TComboLookup::showPopup();
  }
};

// Ties a list to its code field by storing the field's object name as the list's help keyword.
// FTeclaEnter and PAbreListaVazia find the partner through it, so the code edit must exist and
// have its name before this is called, and renaming one later breaks the pair. The object made is
// a TMeLista, which is why montaTela may cast it to set aoAbrir.
TComboLookup* meLookup(QWidget* pai, const char* nome, QLineEdit* codigo)
{
  auto* c = new TMeLista(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setHelpKeyword(codigo->objectName());
  return c;
}

// The shares of a split dialog's grid: every row from the second on with a
// code (column 1 the code, column 3 the value).
QList<QPair<QString, double>> meLinhasRateio(const TGradeRateio& grade)
{
  // Row 0 holds titles, so the walk starts at 1. Rows without a code are skipped, and a row with
  // fewer than three cells counts with the value 0.
  QList<QPair<QString, double>> r;
  for (int i = 1; i < grade.size(); ++i) {
    const QStringList& l = grade.at(i);
    if (l.isEmpty() || l.at(0).trimmed().isEmpty()) continue;
    r.append({l.at(0).trimmed(), l.size() > 2 ? TNumEdit::FTextoParaNumero(l.at(2)) : 0.0});
  }
  return r;
}
} // namespace

// The order matters: the data modules come first because the parameters and lists are read from
// them, the widgets come before the lists that fill them, and the parameters come before the
// visibility settings that depend on them.
TMovEntPag::TMovEntPag(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("MovEntPag"));
  setWindowTitle(QStringLiteral("Entrada de Documento"));
  m_dmPag = std::make_unique<TDmPag>();
  m_dm2 = std::make_unique<TDm2>();
  montaTela();
  carregaParametros();
  carregaListas();
  // Opens eventFilter to this window's own handling. The filter is already installed on a field
  // inside montaTela and compares against widgets created later, so until this point events go
  // only to the base class.
  m_montada = true;

  // What the parameters show and hide.
  CentroCusto->setVisible(m_infCentroCusto != QLatin1String("N"));
  MostraCentroCusto->setVisible(m_infCentroCusto != QLatin1String("N"));
  LbCentroCusto->setVisible(m_infCentroCusto != QLatin1String("N"));
  Dt_VencIni->setVisible(m_utDtVencIni);
  LbDtVencIni->setVisible(m_utDtVencIni);
  JurosMulta->setVisible(m_pedJurosMulta);
  LbJurosMulta->setVisible(m_pedJurosMulta);
  CodProj->setVisible(m_controleProjetos);
  BtPesqCodProj->setVisible(m_controleProjetos);
  LbCodProj->setVisible(m_controleProjetos);
  BtRateio->setVisible(m_usaRateio);
  // The window starts through the same reset that ends each operation. It needs the widgets built
  // and m_variasFiliais read, so it cannot move above those steps.
  PCancela();
  MovEntPag = this;
}

TMovEntPag::~TMovEntPag()
{
  if (MovEntPag == this) MovEntPag = nullptr;
}

// Builds the widgets, their layout, the tab order and the connections. It runs before
// carregaParametros, so nothing here may depend on a parameter's value at build time; the lambdas
// read the members later, when they are called.
void TMovEntPag::montaTela()
{
  PainelCampos = new QWidget(this);
  PainelCampos->setObjectName(QStringLiteral("PainelCampos"));
  QWidget* p = PainelCampos;

  CodEmpresa = meEdit(p, "CodEmpresa", 2);
  meSoDigitos(CodEmpresa, 2);
  MostraEmpresa = meLookup(p, "MostraEmpresa", CodEmpresa);
  CodOper = meEdit(p, "CodOper", 3);
  MostraOperacao = meLookup(p, "MostraOperacao", CodOper);
  CodFornec = meEdit(p, "CodFornec", 6);
  meSoDigitos(CodFornec, 6);
  MostraFornec = meEdit(p, "MostraFornec");
  MostraFornec->setReadOnly(true);
  // Fields that only display something take no focus, so neither Tab nor a click stops on them.
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  TipoDocto = meEdit(p, "TipoDocto", 2);
  MostraTipoDoc = meLookup(p, "MostraTipoDoc", TipoDocto);
  CodDocto = meEdit(p, "CodDocto", 15);
  BtPesqDoc = pgBotao(p, QStringLiteral("F12"), "BtPesqDoc");
  BtPesqDoc->setToolTip(QStringLiteral("F12  p/ Pesquisar em uma lista"));
  BtPesqDoc->setFocusPolicy(Qt::NoFocus);
  DescSituacao = meEdit(p, "DescSituacao");
  DescSituacao->setReadOnly(true);
  DescSituacao->setFocusPolicy(Qt::NoFocus);
  Dt_Emissao = pgEditData(p, "Dt_Emissao");
  Dt_Entrada = pgEditData(p, "Dt_Entrada");
  Dt_Vencimento = pgEditData(p, "Dt_Vencimento");
  Dt_Pagamento = pgEditData(p, "Dt_Pagamento");
  Dt_VencIni = pgEditData(p, "Dt_VencIni");
  CodProj = meEdit(p, "CodProj", 5);
  CodProj->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), CodProj));
  BtPesqCodProj = pgBotao(p, QStringLiteral("..."), "BtPesqCodProj");
  BtPesqCodProj->setToolTip(QStringLiteral("Pesquisar projetos"));
  BtPesqCodProj->setFocusPolicy(Qt::NoFocus);
  CodMoeda = meEdit(p, "CodMoeda", 2);
  MostraMoeda = meLookup(p, "MostraMoeda", CodMoeda);
  ValorDocto = pgValor(p, "ValorDocto");
  ValorDesc = pgValor(p, "ValorDesc");
  JurosMulta = pgValor(p, "JurosMulta");
  Historico = new QComboBox(p);
  Historico->setObjectName(QStringLiteral("Historico"));
  Historico->setEditable(true);
  Historico->setInsertPolicy(QComboBox::NoInsert);
  Historico->lineEdit()->setMaxLength(kMeTamanhoHistorico);
  ContaCxa = meEdit(p, "ContaCxa");
  // The mask shows the seven-digit account with dots, so 1234567 appears as 12.34.567. When
  // nothing is typed the text is still "..", which is why other code strips the dots or takes only
  // the digits before testing for blank.
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  MostraCx = meLookup(p, "MostraCx", ContaCxa);
  CentroCusto = meEdit(p, "CentroCusto", 7);
  MostraCentroCusto = meLookup(p, "MostraCentroCusto", CentroCusto);
  CodBanco = meEdit(p, "CodBanco", 4);
  MostraBanco = meLookup(p, "MostraBanco", CodBanco);
  CodCart = meEdit(p, "CodCart", 3);
  mostraCarteira = meLookup(p, "mostraCarteira", CodCart);
  Anotacoes = new QPlainTextEdit(p);
  Anotacoes->setObjectName(QStringLiteral("Anotacoes"));
  Anotacoes->setTabChangesFocus(true);
  // The notes hold up to 500 characters.
  connect(Anotacoes, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = Anotacoes->toPlainText();
    if (t.size() <= kMeTamanhoAnotacoes) return;
    // Without the blocker, setPlainText would fire textChanged again from inside this handler. It
    // also sends the cursor to the start, so the cursor is moved back to the end. Pasting 600
    // characters keeps the first 500.
    const QSignalBlocker bloqueio(Anotacoes);
    Anotacoes->setPlainText(t.left(kMeTamanhoAnotacoes));
    Anotacoes->moveCursor(QTextCursor::End);
  });
  LbNotaAnotacoes = new QLabel(QStringLiteral("Pressione <TAB> \npara abandonar a \nedição."), p);
  LbNotaAnotacoes->setObjectName(QStringLiteral("LbNotaAnotacoes"));
  LbNotaAnotacoes->setStyleSheet(QStringLiteral("color: red"));
  LbNotaAnotacoes->setVisible(false);
  Anotacoes->installEventFilter(this);
  for (QLineEdit* e : {CodEmpresa, CodOper, TipoDocto, CodDocto, CentroCusto, CodBanco, CodCart}) pgMaiusculas(e);

  // Dropped down in inclusion or alteration with nothing chosen, the
  // document-type list stands on its first row.
  static_cast<TMeLista*>(MostraTipoDoc)->aoAbrir = [this] {
    // The member is read when the list opens, so one handler serves every mode. The selection is
    // made only while the list has rows and none is current, which keeps a type already chosen.
    if ((m_opcao == QLatin1String("I") || m_opcao == QLatin1String("A")) && MostraTipoDoc->currentIndex() < 0 &&
        MostraTipoDoc->count() > 0)
      MostraTipoDoc->setCurrentIndex(0);
  };

  auto* g = new QGridLayout(p);
  // Current grid row. The last widget of each row advances it with l++, so a widget added to a row
  // has to go before that call, or it lands one row lower.
  int l = 0;
  auto rotulo = [p](const QString& t) { return new QLabel(t, p); };
  g->addWidget(rotulo(QStringLiteral("Filial")), l, 0);
  g->addWidget(CodEmpresa, l, 1);
  g->addWidget(MostraEmpresa, l, 2, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Tp. Operação")), l, 4);
  g->addWidget(CodOper, l, 5);
  g->addWidget(MostraOperacao, l++, 6, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Fornecedor")), l, 0);
  g->addWidget(CodFornec, l, 1);
  g->addWidget(MostraFornec, l++, 2, 1, 6);
  g->addWidget(rotulo(QStringLiteral("Tipo de Doc.")), l, 0);
  g->addWidget(TipoDocto, l, 1);
  g->addWidget(MostraTipoDoc, l, 2, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Documento")), l, 4);
  g->addWidget(CodDocto, l, 5);
  g->addWidget(BtPesqDoc, l++, 6);
  g->addWidget(rotulo(QStringLiteral("Situação")), l, 0);
  g->addWidget(DescSituacao, l, 1, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Emissão")), l, 4);
  g->addWidget(Dt_Emissao, l++, 5);
  g->addWidget(rotulo(QStringLiteral("Entrada")), l, 0);
  g->addWidget(Dt_Entrada, l, 1);
  g->addWidget(rotulo(QStringLiteral("Vencimento")), l, 2);
  g->addWidget(Dt_Vencimento, l, 3);
  g->addWidget(rotulo(QStringLiteral("Pagamento")), l, 4);
  g->addWidget(Dt_Pagamento, l++, 5);
  LbDtVencIni = rotulo(QStringLiteral("Venc. Inicial"));
  g->addWidget(LbDtVencIni, l, 0);
  g->addWidget(Dt_VencIni, l, 1);
  LbCodProj = rotulo(QStringLiteral("Nº Projeto"));
  g->addWidget(LbCodProj, l, 2);
  g->addWidget(CodProj, l, 3);
  g->addWidget(BtPesqCodProj, l, 4);
  g->addWidget(rotulo(QStringLiteral("Moeda")), l, 5);
  g->addWidget(CodMoeda, l, 6);
  g->addWidget(MostraMoeda, l++, 7);
  g->addWidget(rotulo(QStringLiteral("Valor Total")), l, 0);
  g->addWidget(ValorDocto, l, 1);
  g->addWidget(rotulo(QStringLiteral("Valor Desconto")), l, 2);
  g->addWidget(ValorDesc, l, 3);
  LbJurosMulta = rotulo(QStringLiteral("Juros e Multas"));
  g->addWidget(LbJurosMulta, l, 4);
  g->addWidget(JurosMulta, l++, 5);
  g->addWidget(rotulo(QStringLiteral("Histórico")), l, 0);
  g->addWidget(Historico, l++, 1, 1, 7);
  g->addWidget(rotulo(QStringLiteral("Conta Caixa")), l, 0);
  g->addWidget(ContaCxa, l, 1);
  g->addWidget(MostraCx, l, 2, 1, 2);
  LbCentroCusto = rotulo(QStringLiteral("Centro de Custo"));
  g->addWidget(LbCentroCusto, l, 4);
  g->addWidget(CentroCusto, l, 5);
  g->addWidget(MostraCentroCusto, l++, 6, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Banco")), l, 0);
  g->addWidget(CodBanco, l, 1);
  g->addWidget(MostraBanco, l, 2, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Carteira")), l, 4);
  g->addWidget(CodCart, l, 5);
  g->addWidget(mostraCarteira, l++, 6, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Anotações")), l, 0);
  g->addWidget(Anotacoes, l, 1, 1, 6);
  g->addWidget(LbNotaAnotacoes, l++, 7);

  // Enter and Tab follow this chain. Widgets are linked pair by pair, so a new field has to be put
  // in here at its place, after the field that should lead to it. Disabled or hidden entries are
  // passed over by Qt, which lets one order serve every mode.
  QWidget* ordem[] = {CodEmpresa, MostraEmpresa, CodOper, MostraOperacao, CodFornec, TipoDocto, MostraTipoDoc,
                      CodDocto, Dt_Emissao, Dt_Entrada, Dt_Vencimento, Dt_VencIni, CodProj, CodMoeda, MostraMoeda,
                      ValorDocto, ValorDesc, JurosMulta, Historico, ContaCxa, MostraCx, CentroCusto,
                      MostraCentroCusto, CodBanco, MostraBanco, CodCart, mostraCarteira, Anotacoes};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
  Dt_Pagamento->setFocusPolicy(Qt::NoFocus);

  PainelBotoes = new QWidget(this);
  PainelBotoes->setObjectName(QStringLiteral("PainelBotoes"));
  BtInc = pgBotao(PainelBotoes, QStringLiteral("&Inclusão"), "BtInc");
  BtAlt = pgBotao(PainelBotoes, QStringLiteral("&Alteração"), "BtAlt");
  BtExc = pgBotao(PainelBotoes, QStringLiteral("&Exclusão"), "BtExc");
  BtCons = pgBotao(PainelBotoes, QStringLiteral("&Consulta"), "BtCons");
  BtPesq = pgBotao(PainelBotoes, QStringLiteral("&Pesquisa"), "BtPesq");
  btImportar = pgBotao(PainelBotoes, QStringLiteral("&Importar"), "btImportar");
  auto* hb = new QHBoxLayout(PainelBotoes);
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, btImportar}) hb->addWidget(b);

  BtOk = pgBotao(this, QStringLiteral("&Ok"), "BtOk");
  BtCancelar = pgBotao(this, QStringLiteral("&Cancelar"), "BtCancelar");
  BtRateio = pgBotao(this, QStringLiteral("&Rateio"), "BtRateio");
  BtAnterior = pgBotao(this, QStringLiteral("<"), "BtAnterior");
  BtProximo = pgBotao(this, QStringLiteral(">"), "BtProximo");
  BtVoltar = pgBotao(this, QStringLiteral("&Voltar"), "BtVoltar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  auto* hb2 = new QHBoxLayout;
  for (QPushButton* b : {BtAnterior, BtProximo, BtRateio, BtOk, BtCancelar, BtVoltar, BtSair}) hb2->addWidget(b);

  GridEntDoc = new QTableWidget(this);
  GridEntDoc->setObjectName(QStringLiteral("GridEntDoc"));
  GridEntDoc->setColumnCount(6);
  GridEntDoc->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Fornecedor"),
                                         QStringLiteral("Nome Fornecedor"), QStringLiteral("Tipo Docto"),
                                         QStringLiteral("Valor Docto"), QStringLiteral("Vencimento")});
  GridEntDoc->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridEntDoc->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridEntDoc->setSelectionMode(QAbstractItemView::SingleSelection);
  // Takes the form's place while search results are shown. PVoltacons and PCancela hide it again.
  GridEntDoc->setVisible(false);

  // Kept out of the layout on purpose: PProcessaDados gives it a fixed position on top of the
  // form. With the horizontal header hidden, its row 0 carries the titles, so data starts at row
  // 1.
  SgVencFor = new QTableWidget(this);
  SgVencFor->setObjectName(QStringLiteral("SgVencFor"));
  SgVencFor->setColumnCount(5);
  SgVencFor->horizontalHeader()->setVisible(false);
  pgPreparaGradeEscolha(SgVencFor);

  PainelStatus = new QLabel(this);
  PainelStatus->setObjectName(QStringLiteral("PainelStatus"));
  PainelStatus->setFrameShape(QFrame::StyledPanel);

  auto* v = new QVBoxLayout(this);
  v->addWidget(PainelBotoes);
  v->addWidget(PainelCampos);
  v->addWidget(GridEntDoc, 1);
  v->addLayout(hb2);
  v->addWidget(PainelStatus);
  resize(760, 520);

  connect(BtInc, &QPushButton::clicked, this, &TMovEntPag::BtIncClick);
  connect(BtAlt, &QPushButton::clicked, this, &TMovEntPag::BtAltClick);
  connect(BtExc, &QPushButton::clicked, this, &TMovEntPag::BtExcClick);
  connect(BtCons, &QPushButton::clicked, this, &TMovEntPag::BtConsClick);
  connect(BtPesq, &QPushButton::clicked, this, &TMovEntPag::BtPesqClick);
  connect(btImportar, &QPushButton::clicked, this, &TMovEntPag::btImportarClick);
  connect(BtPesqDoc, &QPushButton::clicked, this, &TMovEntPag::BtPesqDocClick);
  connect(BtOk, &QPushButton::clicked, this, &TMovEntPag::BtOkClick);
  connect(BtCancelar, &QPushButton::clicked, this, &TMovEntPag::PCancela);
  connect(BtRateio, &QPushButton::clicked, this, &TMovEntPag::BtRateioClick);
  connect(BtAnterior, &QPushButton::clicked, this, &TMovEntPag::BtAnteriorClick);
  connect(BtProximo, &QPushButton::clicked, this, &TMovEntPag::BtProximoClick);
  connect(BtVoltar, &QPushButton::clicked, this, &TMovEntPag::BtVoltarClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(BtPesqCodProj, &QPushButton::clicked, this, &TMovEntPag::BtPesqCodProjClick);
  // A double click does the same as Enter on the row, here and in the grid of open documents.
  connect(GridEntDoc, &QTableWidget::cellDoubleClicked, this, [this] { PVoltacons(); });
  connect(SgVencFor, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheDocumentoGrade(); });

  // Lists and codes kept in step.
  const QList<QPair<QLineEdit*, TComboLookup*>> pares = {
    {CodEmpresa, MostraEmpresa}, {CodOper, MostraOperacao}, {TipoDocto, MostraTipoDoc}, {CodMoeda, MostraMoeda},
    {CentroCusto, MostraCentroCusto}, {CodBanco, MostraBanco}, {CodCart, mostraCarteira}};
  // A document type picked that the parameters do not list is only reported.
  const auto avisaTipo = [this] {
    // Without the two type lists in PARACAD every type would look unlisted, so the flag turns the
    // warning off. The lists are loaded after this lambda is created and read only when a type is
    // picked.
    if (m_temTiposParacad && !TipoDocto->text().isEmpty() && !FContem(TipoDocto->text(), m_tipoDoctosF) &&
        !FContem(TipoDocto->text(), m_tipoDoctosNF))
      TMessageUtil::FInformacao(QStringLiteral("Atenção tipo documento não configurado na tabela de parâmetros."));
  };
  // Only the document type gets an action after a pick; the other pairs pass an empty function.
  for (const auto& par : pares)
    pgLigaCodigoLista(this, par.first, par.second, par.second == MostraTipoDoc ? std::function<void()>(avisaTipo) : nullptr,
                      [this] { focusNextChild(); });
  pgLigaContaCaixa(this, ContaCxa, MostraCx, [this] { focusNextChild(); });
  // textEdited fires for typing and not for setText or clear, so loading a document does not set
  // off this handler or the next one. The supplier's name goes away as soon as its code is erased.
  connect(CodFornec, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) MostraFornec->clear();
  });
  connect(CodEmpresa, &QLineEdit::textEdited, this, [this](const QString& t) {
    // With several branches, the other fields stay closed as long as no branch is given. They open
    // again when Enter accepts a branch code in FTeclaEnter.
    if (t.trimmed().isEmpty() && m_variasFiliais && (m_opcao == QLatin1String("I") || m_opcao == QLatin1String("A") ||
                                                     m_opcao == QLatin1String("E") || m_opcao == QLatin1String("C")))
      PHabilitaCampos(false);
  });
}

void TMovEntPag::carregaParametros()
{
  TConexaoBanco* cn = conexao();
  {
  // The payables parameters as this window's module read them.
  const TConsulta& q = m_dmPag->ParaPag();
  // An option is on only when its column holds S, in either case. A missing column, a blank or any
  // other letter means off.
  auto sim = [&q](const char* c) { return meCampo(q, c).toUpper() == QLatin1String("S"); };
  m_variasFiliais = sim("ENT_DOC_VARIAS_FILIAIS");
  m_opPadrao = meCampo(q, "OPENTDOCPAGAR");
  m_pedDtEntrada = sim("PEDDTENTRADA");
  m_utDtVencIni = sim("UTDT_VENCINI");
  m_pedJurosMulta = sim("PEDJUROSMULTA");
  m_entBcoCart = sim("ENTBCOCART");
  m_infCentroCusto = meCampo(q, "INFCENTROCUSTO").toUpper();
  m_exigeAp = meCampo(q, "EXIGEAP").toUpper();
  // Works the other way round from the options above: a blank or missing column leaves later issue
  // dates allowed, and only N restricts them.
  m_liberaDataEmissao = meCampo(q, "LIBERADATAEMISSAO").toUpper() != QLatin1String("N");
  m_historicoObrigatorio = sim("INFORMARHISTORICOENTDOC");
  }
  {
  const TConsulta& q = m_dmPag->ParaCad();
  // Whether the column exists is kept apart from its content. With the column present but empty,
  // every type is reported as not configured; without the column nothing is reported.
  m_temTiposParacad = q.FindField(QStringLiteral("TIPODOCTOSNF")) != nullptr;
  if (m_temTiposParacad) {
    m_tipoDoctosF = meCampo(q, "TIPODOCTOSF");
    m_tipoDoctosNF = meCampo(q, "TIPODOCTOSNF");
  }
  }
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select * From PARAFAT"));
  q.Open();
  m_controleProjetos = meCampo(q, "USACONTROLEPROJETOS").toUpper() == QLatin1String("S");
  q.setSQL(QStringLiteral("Select * From PARANF"));
  q.Open();
  m_usaRateio = meCampo(q, "USARATEIOCXACENTROCUSTO").toUpper() == QLatin1String("S");
  q.setSQL(QStringLiteral("Select TIPODOCTO, CODFORNEC From PREVISAOFORNECEDOR"));
  q.Open();
  // Without a row here both members stay empty, and FRegraPrevisao then changes nothing. Only the
  // first row is used.
  if (!q.IsEmpty()) {
    m_prevTipo = meCampo(q, "TIPODOCTO");
    m_prevFornec = meCampo(q, "CODFORNEC");
  }
}

void TMovEntPag::carregaListas()
{
  TDmPag& dm = *m_dmPag;
  pgEncheListaModulo(MostraEmpresa, dm.Filiais(), "CODEMPRESA", "NOMEEMPRESA", {}, "CODEMPRESA");
  // Prepares the operations dataset that the next line reads into the list. FValidaOperacao checks
  // codes against that list and not against the table, so what is loaded here decides which
  // operations can be used.
  pgOperacoesModulo(dm.CdOperC(), conexao(), QStringLiteral("5"));
  pgEncheListaModulo(MostraOperacao, dm.CdOperC(), "CODOPER", "DESCRICAO");
  pgEncheListaModulo(MostraTipoDoc, dm.TipoDoc(), "TIPODOCTO", "DESCTIPO", {}, "TIPODOCTO");
  pgEncheListaModulo(MostraMoeda, dm.IdenMoe(), "CODMOEDA", "DESCRICAO", {}, "CODMOEDA");
  pgEncheListaModulo(MostraCx, dm.pContas(), "CONTACX", "DESCRICAO");
  pgEncheListaModulo(MostraCentroCusto, dm.TCentroCusto(), "CENTROCUSTO", "DESCRICAO");
  pgEncheListaModulo(MostraBanco, dm.Bancos(), "CODBANCO", "NOMEBANCO", {}, "CODBANCO");
  pgEncheListaModulo(mostraCarteira, dm.Carteir(), "CODCART", "DESCRICAO", {}, "CODCART");
  Historico->clear();
  QStringList historicos;
  TConsulta& q = dm.HistPad();
  q.Open();
  for (; !q.Eof(); q.Next()) historicos << meCampo(q, "DESCRICAO");
  std::stable_sort(historicos.begin(), historicos.end());
  Historico->addItems(historicos);
  // Adding items to an empty combo box can make the first one current. Clearing both the index and
  // the text keeps a new document from starting with a history nobody chose.
  Historico->setCurrentIndex(-1);
  Historico->setEditText(QString());
}

// Gives an empty text when no branch is logged in, so callers never dereference a missing branch.
QString TMovEntPag::filialSessao() const
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : QString();
}

// The branch typed on the form wins; the session's branch fills in only while the field is blank.
QString TMovEntPag::filial() const
{
  const QString f = CodEmpresa->text().trimmed();
  return f.isEmpty() ? filialSessao() : f;
}

QString TMovEntPag::textoStatus() const { return PainelStatus->text(); }

// ---------------------------------------------------------------------------
// Modes and states

void TMovEntPag::HabilitaOpcao()
{
  // Level 3 opens everything, level 2 everything but deletion, and level 1 only consultation and
  // search. Any other level leaves every button closed.
  const QString nivel = TServicosJanelas::FNivelAcesso(QString::fromLatin1(kChaveAcesso));
  const bool n3 = nivel == QLatin1String("3"), n2 = nivel == QLatin1String("2"), n1 = nivel == QLatin1String("1");
  BtInc->setEnabled(n3 || n2);
  BtAlt->setEnabled(n3 || n2);
  BtExc->setEnabled(n3);
  BtCons->setEnabled(n3 || n2 || n1);
  BtPesq->setEnabled(n3 || n2 || n1);
  btImportar->setEnabled(n3 || n2);
  // Marks that no operation is running, the one state in which Esc closes the window. PVoltaOpcao
  // takes it back when a mode starts.
  m_ociosa = true;
}

// With a document on screen only alteration and deletion make sense, again limited by the access
// level. It has to run after PVoltaOpcao, which closes all the mode buttons.
void TMovEntPag::PAplicaNivelMostrado()
{
  const QString nivel = TServicosJanelas::FNivelAcesso(QString::fromLatin1(kChaveAcesso));
  BtInc->setEnabled(false);
  BtCons->setEnabled(false);
  BtPesq->setEnabled(false);
  btImportar->setEnabled(false);
  BtAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
  BtExc->setEnabled(nivel == QLatin1String("3"));
}

// Records the running mode, opens Ok and Cancel and closes the mode buttons so that a second mode
// cannot start on top of it. A code that is not in the map leaves the status line empty.
void TMovEntPag::PVoltaOpcao(const QString& opcao)
{
  m_opcao = opcao;
  m_ociosa = false;
  BtOk->setEnabled(true);
  BtCancelar->setEnabled(true);
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, btImportar}) b->setEnabled(false);
  static const QMap<QString, QString> textos = {{QStringLiteral("I"), QStringLiteral("Inclusão")},
                                                {QStringLiteral("A"), QStringLiteral("Alteração")},
                                                {QStringLiteral("E"), QStringLiteral("Exclusão")},
                                                {QStringLiteral("C"), QStringLiteral("Consulta")},
                                                {QStringLiteral("P"), QStringLiteral("Pesquisa")}};
  PainelStatus->setText(textos.value(opcao));
}

void TMovEntPag::PLimpaCampos()
{
  for (QLineEdit* e : {CodOper, CodFornec, MostraFornec, TipoDocto, CodDocto, DescSituacao, Dt_Emissao, Dt_Entrada,
                       Dt_Vencimento, Dt_Pagamento, Dt_VencIni, CodProj, CodMoeda, ContaCxa, CentroCusto, CodBanco,
                       CodCart})
    e->clear();
  // With a single branch the field holds the session's branch and must survive the clearing; only
  // with several branches is it part of what the user typed.
  if (m_variasFiliais) CodEmpresa->clear();
  for (TNumEdit* e : {ValorDocto, ValorDesc, JurosMulta}) e->clear();
  Historico->setCurrentIndex(-1);
  PMostraTextoInteiro(Historico->lineEdit(), QString());
  Anotacoes->clear();
  CodProj->setToolTip(QString());
  // The snapshots go away with the fields they describe. Left behind, the next save would be
  // compared with the situation or contents of the previous document.
  m_situacaoMostrada.clear();
  m_visto = {};
  m_codOperMostrada.clear();
  m_contasMostradas = {};
}

// Leaves the branch field and its list alone, because callers open and close those separately. The
// payment date is closed whatever the argument. The document search button is only ever closed
// here; PCamposEnabled decides when it opens.
void TMovEntPag::PHabilitaCampos(bool habilitar)
{
  for (QWidget* w : std::initializer_list<QWidget*>{
         CodOper, MostraOperacao, CodFornec, TipoDocto, MostraTipoDoc, CodDocto, Dt_Emissao, Dt_Entrada,
         Dt_Vencimento, Dt_VencIni, CodProj, BtPesqCodProj, CodMoeda, MostraMoeda, ValorDocto, ValorDesc, JurosMulta,
         Historico, ContaCxa, MostraCx, CentroCusto, MostraCentroCusto, CodBanco, MostraBanco, CodCart,
         mostraCarteira, Anotacoes})
    w->setEnabled(habilitar);
  Dt_Pagamento->setEnabled(false);
  if (!habilitar) BtPesqDoc->setEnabled(false);
}

void TMovEntPag::PCamposEnabled(const QString& opcao)
{
  PHabilitaCampos(false);
  const bool edicao = opcao == QLatin1String("I") || opcao == QLatin1String("A");
  for (QWidget* w : {static_cast<QWidget*>(CodFornec), static_cast<QWidget*>(TipoDocto),
                     static_cast<QWidget*>(MostraTipoDoc), static_cast<QWidget*>(CodDocto)})
    w->setEnabled(true);
  if (edicao) {
    for (QWidget* w : std::initializer_list<QWidget*>{CodOper, MostraOperacao, Dt_Emissao, Dt_Vencimento, CodMoeda,
                                                      MostraMoeda, ValorDocto, ValorDesc, Historico, Anotacoes,
                                                      ContaCxa, MostraCx})
      w->setEnabled(true);
    Dt_Entrada->setEnabled(m_pedDtEntrada);
    Dt_VencIni->setEnabled(m_utDtVencIni);
    CodProj->setEnabled(m_controleProjetos);
    BtPesqCodProj->setEnabled(m_controleProjetos);
    JurosMulta->setEnabled(m_pedJurosMulta);
    CentroCusto->setEnabled(m_infCentroCusto != QLatin1String("N"));
    MostraCentroCusto->setEnabled(m_infCentroCusto != QLatin1String("N"));
    for (QWidget* w : std::initializer_list<QWidget*>{CodBanco, MostraBanco, CodCart, mostraCarteira})
      w->setEnabled(m_entBcoCart);
  }
  // An inclusion types a new document, so there is nothing to pick from the list of existing ones.
  BtPesqDoc->setEnabled(opcao != QLatin1String("I"));
}

// Gets the form ready for another key in the same mode. With one branch the session's code is
// written again and typing starts at the supplier. With several, a blank branch closes the other
// fields until one is given, which is the usual case after PLimpaCampos.
void TMovEntPag::PAbreChaves()
{
  PCamposEnabled(m_opcao);
  CodEmpresa->setEnabled(m_variasFiliais);
  MostraEmpresa->setEnabled(m_variasFiliais);
  if (!m_variasFiliais) {
    CodEmpresa->setText(filialSessao());
    TMessageUtil::PFoco(CodFornec);
  } else {
    if (CodEmpresa->text().trimmed().isEmpty()) PHabilitaCampos(false);
    TMessageUtil::PFoco(CodEmpresa);
  }
}

namespace {
// Where an inclusion starts typing: the supplier, or the operation type while
// no default fills it in (otherwise Enter, which goes on from the supplier,
// would never reach that required field).
QWidget* mePrimeiroDaInclusao(QLineEdit* operacao, QLineEdit* fornecedor)
{
  if (operacao->isEnabled() && operacao->text().trimmed().isEmpty()) return operacao;
  return fornecedor;
}
} // namespace

// Clears first and writes the defaults afterwards, since the other order would wipe them.
// m_mostrado is turned off so that later steps take the key from the fields and not from an
// earlier result list. With several branches only the branch is open at first, and accepting it
// opens the fields of the mode.
void TMovEntPag::PIniciaModo(const QString& opcao)
{
  PLimpaCampos();
  m_mostrado = false;
  PVoltaOpcao(opcao);
  BtAnterior->setVisible(false);
  BtProximo->setVisible(false);
  BtRateio->setEnabled(false);
  if (opcao == QLatin1String("I")) {
    CodOper->setText(m_opPadrao);
    CodMoeda->setText(QStringLiteral("01"));
    DescSituacao->setText(pgDescSituacao(QStringLiteral("1")));
  }
  if (!m_variasFiliais) {
    PCamposEnabled(opcao);
    CodEmpresa->setText(filialSessao());
    CodEmpresa->setEnabled(false);
    MostraEmpresa->setEnabled(false);
    TMessageUtil::PFoco(opcao == QLatin1String("I") ? mePrimeiroDaInclusao(CodOper, CodFornec) : CodFornec);
  } else {
    PHabilitaCampos(false);
    CodEmpresa->setEnabled(true);
    MostraEmpresa->setEnabled(true);
    TMessageUtil::PFoco(CodEmpresa);
  }
}

// Returns the window to idle from any state, the search grid included, and drops unsaved typing
// without asking. m_conjunto is not emptied, but with m_mostrado off it is no longer used. The
// constructor, Esc, the closing of the window and most refusals come through here, so anything new
// that a mode switches on should be undone here as well.
void TMovEntPag::PCancela()
{
  PLimpaCampos();
  // PLimpaCampos keeps the branch when there is only one, so it is cleared here on its own.
  CodEmpresa->clear();
  PHabilitaCampos(false);
  CodEmpresa->setEnabled(false);
  MostraEmpresa->setEnabled(false);
  BtOk->setEnabled(false);
  BtAnterior->setVisible(false);
  BtProximo->setVisible(false);
  BtRateio->setEnabled(false);
  BtVoltar->setVisible(false);
  PEscondeGradeDocs();
  GridEntDoc->setVisible(false);
  PainelCampos->setVisible(true);
  PainelBotoes->setVisible(true);
  BtOk->setVisible(true);
  BtCancelar->setVisible(true);
  m_opcao.clear();
  m_mostrado = false;
  m_gradePesquisa = false;
  PainelStatus->clear();
  // Goes last: the buttons may open only after mode and flags have been reset.
  HabilitaOpcao();
}

void TMovEntPag::PFimOperacaoIdle() { PCancela(); }

// A split belongs to one document, so the button opens only when supplier, type and code are all
// filled in. The branch is not tested because filial() falls back to the session's.
void TMovEntPag::PHabilitaRateio()
{
  BtRateio->setEnabled(m_usaRateio && !CodFornec->text().trimmed().isEmpty() &&
                       !TipoDocto->text().trimmed().isEmpty() && !CodDocto->text().trimmed().isEmpty());
}

void TMovEntPag::BtIncClick()
{
  if (!BtInc->isEnabled()) return;
  PIniciaModo(QStringLiteral("I"));
}

void TMovEntPag::BtConsClick()
{
  if (!BtCons->isEnabled()) return;
  PIniciaModo(QStringLiteral("C"));
}

// ---------------------------------------------------------------------------
// Lookups of the document

TChaveDocumentoPagar TMovEntPag::FChaveTela() const
{
  TChaveDocumentoPagar c;
  c.CodEmpresa = filial();
  c.TipoDocto = TipoDocto->text().trimmed();
  c.CodDocto = CodDocto->text().trimmed();
  c.CodFornec = CodFornec->text().trimmed();
  return c;
}

// Counts a document in any situation, paid ones included, so a key already used cannot be included
// again.
bool TMovEntPag::FExisteDocumento(TChaveDocumentoPagar& chave)
{
  TConsulta q(conexao());
  meAbreDoDocumento(q,
                    QStringLiteral("Select CODDOCTO From DOCUPAG Where CODEMPRESA = :E And TIPODOCTO = :T And CODDOCTO = :D "
                                   "And CODFORNEC = :F"),
                    chave);
  return !q.IsEmpty();
}

// True means that no crossing of accounts exists; callers negate it to refuse. The supplier's code
// is compared with CODAGENTE, and PAGREC P limits the search to payables.
bool TMovEntPag::FDoctoSemCruzamento(const TChaveDocumentoPagar& c)
{
  TConsulta q(conexao());
  meAbreDoDocumento(q,
                    QStringLiteral("Select First 1 CODCRUZCONTA From CRUZCONTA Where CODEMPRESA = :E And PAGREC = 'P' And "
                                   "TIPODOCTO = :T And CODDOCTO = :D And CODAGENTE = :F"),
                    c);
  return q.IsEmpty();
}

QString TMovEntPag::FDoctoAgrupado(const TChaveDocumentoPagar& c)
{
  TConsulta q(conexao());
  meAbreDoDocumento(q,
                    QStringLiteral("Select FATURA From DOCUPAGFATURA Where CODEMPRESA = :E And CODDOCTO = :D And TIPODOCTO = :T "
                                   "And CODFORNEC = :F"),
                    c);
  if (q.IsEmpty()) return {};
  const QString f = meCampo(q, "FATURA");
  // A grouping row with a blank invoice number gives one space, not an empty text. Callers take
  // empty as "not grouped", so the space keeps the refusal in force, and the message trims it
  // away.
  return f.isEmpty() ? QStringLiteral(" ") : f;
}

// Asks the opposite question to FDoctoAgrupado: whether this document's code is itself the invoice
// number of a grouping for the same branch and supplier. Only the first 8 characters count, so
// 123456789 is looked up as 12345678. The document type takes no part.
bool TMovEntPag::FDoctoEhFatura(const TChaveDocumentoPagar& c)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select First 1 FATURA From DOCUPAGFATURA Where CODEMPRESA = :E And CODFORNEC = :F And "
                          "FATURA = :FATURA"));
  q.ParamByName(QStringLiteral("E")).setAsString(c.CodEmpresa);
  q.ParamByName(QStringLiteral("F")).setAsString(c.CodFornec);
  q.ParamByName(QStringLiteral("FATURA")).setAsString(c.CodDocto.left(8));
  q.Open();
  return !q.IsEmpty();
}

// Reads the situation now stored, to be compared with the one seen on screen. A document deleted
// meanwhile gives an empty text, which differs from situation 1 and so is refused like any other
// change.
QString TMovEntPag::FReleSituacao(const TChaveDocumentoPagar& c)
{
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  meAbreDoDocumento(q,
                    QStringLiteral("Select SITUACAO From DOCUPAG Where CODEMPRESA = :E And TIPODOCTO = :T And CODDOCTO = :D "
                                   "And CODFORNEC = :F"),
                    c);
  return q.IsEmpty() ? QString() : meCampo(q, "SITUACAO");
}

bool TMovEntPag::FProjetoConcluido(const QString& codEmpresa, int codProj)
{
  // No project number means nothing to check. A project counts as concluded once its conclusion
  // date is filled in; one that is not found counts as not concluded.
  if (codProj <= 0) return false;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select DATACONCLUSAO From PROJETOC Where CODPROJ = :P And CODEMPRESA = :E"));
  q.ParamByName(QStringLiteral("P")).setAsInteger(codProj);
  q.ParamByName(QStringLiteral("E")).setAsString(codEmpresa);
  q.Open();
  return !q.IsEmpty() && !q.Fields(0).IsNull();
}

// ---------------------------------------------------------------------------
// Field checks

bool TMovEntPag::FValidaFilialPreenchida()
{
  if (!CodEmpresa->text().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("Filial não pode ficar em branco."));
  TMessageUtil::PFoco(CodEmpresa->isEnabled() ? CodEmpresa : CodFornec);
  return false;
}

bool TMovEntPag::FValidaFornecedorPreenchido()
{
  if (!CodFornec->text().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("Fornecedor não pode ficar em branco."));
  TMessageUtil::PFoco(CodFornec);
  return false;
}

// While typing, a blank code passes so that the user can move on; on confirmation it is refused. A
// refusal puts the default operation back instead of leaving the wrong code. The code is padded to
// three digits, so 5 becomes 005, before it is compared with the list.
bool TMovEntPag::FValidaOperacao(bool confirmacao)
{
  if (!CodOper->isEnabled()) return true;
  const QString codigo = CodOper->text().trimmed();
  auto recusa = [this](const QString& m) {
    TMessageUtil::FAlerta(m + QLatin1Char('\r') + kMeVerifiqueOperacao);
    CodOper->setText(m_opPadrao);
    TMessageUtil::PFoco(CodOper);
    return false;
  };
  if (codigo.isEmpty()) {
    if (!confirmacao) return true;
    return recusa(QStringLiteral("O tipo de operação não pode ficar em branco."));
  }
  const QString c = FZeroEsquerda(codigo, 3);
  CodOper->setText(c);
  bool existe = false;
  for (int i = 0; i < MostraOperacao->count() && !existe; ++i)
    existe = MostraOperacao->itemData(i).toString() == c;
  if (!existe) return recusa(QStringLiteral("Tipo de operação inválido."));
  MostraOperacao->setKeyValue(c);
  return true;
}

// Keeps the configured forecast supplier and the configured forecast type together. Called for the
// supplier, it changes the type; called for the type, it changes the supplier. With 000010 and PR
// configured, entering 000010 turns any other type into PR. During typing the change is made
// without asking; on confirmation the user is asked first, and a "no" returns false with both
// fields untouched.
bool TMovEntPag::FRegraPrevisao(bool confirmacao, bool peloFornecedor)
{
  if (m_prevFornec.isEmpty() || m_prevTipo.isEmpty()) return true;
  const QString fornec = CodFornec->text().trimmed(), tipo = TipoDocto->text().trimmed();
  if (peloFornecedor && fornec == m_prevFornec && tipo != m_prevTipo) {
    const QString descricao = pgExisteNoModulo(m_dmPag->TipoDoc(), "TIPODOCTO", m_prevTipo)
                                ? meCampo(m_dmPag->TipoDoc(), "DESCTIPO")
                                : QString();
    if (confirmacao &&
        !TMessageUtil::FConfirmacao(QStringLiteral("Este fornecedor está configurado para geração de previsões.\r"
                                                   "O tipo de documento será alterado para ") +
                                    m_prevTipo + QStringLiteral(" - ") + descricao +
                                    QStringLiteral(".\rDeseja continuar?")))
      return false;
    TipoDocto->setText(m_prevTipo);
  } else if (!peloFornecedor && tipo == m_prevTipo && fornec != m_prevFornec) {
    const QString nome = pgNomeFornecedorModulo(m_dmPag->QFornece(), m_prevFornec);
    if (confirmacao &&
        !TMessageUtil::FConfirmacao(QStringLiteral("Este tipo de documento está configurado para geração de "
                                                   "previsões.\rO fornecedor será alterado para ") +
                                    m_prevFornec + QStringLiteral(" - ") + nome +
                                    QStringLiteral(".\rDeseja continuar?")))
      return false;
    CodFornec->setText(m_prevFornec);
    MostraFornec->setText(nome);
  }
  return true;
}

bool TMovEntPag::FValidaFornecedor(bool confirmacao)
{
  if (!CodFornec->isEnabled()) return true;
  if (CodFornec->text().trimmed().isEmpty()) {
    // A blank supplier opens the search window. If nothing is chosen there the check fails without
    // another message, since the user has just closed that window.
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodFornec);
      return false;
    }
  }
  const QString codigo = FZeroEsquerda(CodFornec->text().trimmed(), 6);
  CodFornec->setText(codigo);
  // The returned name is not needed: the call is made to place the module's dataset on this
  // supplier, and the lines below read that dataset.
  pgNomeFornecedorModulo(m_dmPag->QFornece(), codigo);
  const TConsulta& q = m_dmPag->QFornece();
  auto recusa = [this](const QString& m) {
    TMessageUtil::FAlerta(m);
    CodFornec->clear();
    MostraFornec->clear();
    TMessageUtil::PFoco(CodFornec);
    return false;
  };
  if (q.IsEmpty()) return recusa(QStringLiteral("Fornecedor não encontrado."));
  const QString nome = meCampo(q, "NOME"), ativo = meCampo(q, "ATIVO").toUpper(), conta = meCampo(q, "CONTACX");
  if (!FRegraPrevisao(confirmacao, true)) {
    TMessageUtil::PFoco(CodFornec);
    return false;
  }
  if (ativo == QLatin1String("N")) return recusa(QStringLiteral("Fornecedor está desativado."));
  MostraFornec->setText(nome);
  if (!confirmacao) {
    // The supplier's usual cash account is suggested only while typing. On confirmation the
    // account on the form is kept, because the user may have changed it.
    if (ContaCxa->isEnabled()) ContaCxa->setText(conta);
    TMessageUtil::PFoco(TipoDocto);
  }
  return true;
}

bool TMovEntPag::FValidaTipoDocto(bool confirmacao)
{
  if (!TipoDocto->isEnabled()) return true;
  const QString tipo = TipoDocto->text().trimmed().toUpper();
  if (tipo.isEmpty()) {
    // A blank type is let through while its list has the focus, as the user may be about to choose
    // there.
    if (MostraTipoDoc->hasFocus()) return true;
    return meRecusa(TipoDocto, QStringLiteral("Tipo de documento não pode ficar em branco."), false);
  }
  TipoDocto->setText(tipo);
  if (!meCodigoCadastrado(m_dmPag->TipoDoc(), "TIPODOCTO", TipoDocto, tipo,
                          QStringLiteral("Tipo de documento não encontrado.")))
    return false;
  bool aviso = false;
  if (m_temTiposParacad && !FContem(tipo, m_tipoDoctosF) && !FContem(tipo, m_tipoDoctosNF)) {
    TMessageUtil::FInformacao(QStringLiteral("Atenção tipo documento não configurado na tabela de parâmetros."));
    aviso = true;
  }
  if (!FRegraPrevisao(confirmacao, false)) {
    TMessageUtil::PFoco(TipoDocto);
    return false;
  }
  // Invoices of type FT are made and undone by the grouping window, so here they can only be
  // consulted.
  if (TipoDocto->text().trimmed() == QLatin1String("FT") && m_opcao != QLatin1String("C")) {
    return meRecusa(TipoDocto, QStringLiteral("Documentos do tipo fatura (FT) não podem ser gerados/alterados/excluídos "
                                              "manualmente.\rVá para \"Movimentos -> Agrupamento de documentos "
                                              "(fatura)\", se deseja gerar ou estornar um documento deste tipo."));
  }
  // After the warning the focus stays on the type, so the user can correct it; otherwise it goes
  // on to the document code.
  if (!confirmacao) TMessageUtil::PFoco(aviso ? static_cast<QWidget*>(TipoDocto) : CodDocto);
  return true;
}

bool TMovEntPag::FValidaContaCaixa()
{
  if (!ContaCxa->isEnabled()) return true;
  const QString conta = pgDigitos(ContaCxa->text());
  // Blank is accepted, even on confirmation. FRateiosDialogos may then ask for a split over
  // several accounts.
  if (conta.isEmpty()) return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CONTACX, DC From PCONTAS Where CONTACX = :C"));
  q.ParamByName(QStringLiteral("C")).setAsString(conta);
  q.Open();
  // The account must exist and have all seven digits, so a shorter code is refused even when
  // PCONTAS has a row for it. Only accounts with DC equal to D are taken, which the next test
  // checks.
  if (q.IsEmpty() || conta.size() != 7) return meRecusa(ContaCxa, QStringLiteral("Conta caixa não cadastrada ou inválida."));
  if (meCampo(q, "DC").toUpper() != QLatin1String("D"))
    return meRecusa(ContaCxa, QStringLiteral("Conta caixa não pode ser de crédito."));
  MostraCx->setKeyValue(conta);
  return true;
}

// Decides what a document key means in the current mode. An inclusion needs a key that is neither
// stored nor grouped into an invoice. The other modes need a stored one, load it, and then apply
// their refusals. It does more than check: it can open the list of open documents, fill the form,
// start the deletion or switch to the consultation view. False therefore means "do not go on" and
// not only "invalid".
bool TMovEntPag::FValidaDocumento(bool confirmacao)
{
  if (!CodDocto->isEnabled()) return true;
  const QString codigo = CodDocto->text().trimmed().toUpper();
  if (codigo.isEmpty()) {
    if (BtPesqDoc->isEnabled() && !confirmacao) {
      // The user still has to pick a row in the grid, so this call ends with false. The pick calls
      // this method again with a code.
      BtPesqDocClick();
      return false;
    }
    return meRecusa(CodDocto, QStringLiteral("O código do documento não pode ficar em branco."), false);
  }
  CodDocto->setText(codigo);
  TChaveDocumentoPagar chave = FChaveTela();
  if (m_opcao == QLatin1String("I")) {
    if (FExisteDocumento(chave)) return meRecusa(CodDocto, QStringLiteral("Documento já cadastrado."));
    const QString fatura = FDoctoAgrupado(chave);
    if (!fatura.isEmpty())
      return meRecusa(CodDocto, QStringLiteral("Este documento já foi lançado anteriormente\re o mesmo hoje está "
                                               "agrupado na fatura ") +
                                  fatura.trimmed() + QStringLiteral("."));
    DescSituacao->setText(pgDescSituacao(QStringLiteral("1")));
    return true;
  }

  TConsulta q(conexao());
  meAbreDoDocumento(q,
                    QStringLiteral("Select SITUACAO, NUMEROAP, CODPROJ, ORDEM From DOCUPAG Where CODEMPRESA = :E And "
                                   "TIPODOCTO = :T And CODDOCTO = :D And CODFORNEC = :F"),
                    chave);
  if (q.IsEmpty()) return meRecusa(CodDocto, QStringLiteral("Documento não cadastrado."));
  const QString situacao = meCampo(q, "SITUACAO"), numeroAp = meCampo(q, "NUMEROAP"), ordem = meCampo(q, "ORDEM");
  const int codProj = q.FieldByName(QStringLiteral("CODPROJ")).AsInteger();
  // Loading replaces whatever the fields hold, so it is done only while no operation code stands
  // on the form. The stored row brings its own operation code along.
  if (CodOper->text().trimmed().isEmpty()) PMostraDados(chave);

  // A refusal of an existing document: fields cleared, keys opened again.
  auto recusaChaves = [this](const QString& m) {
    // Clears the refused document and opens the keys again, so the user can type another one
    // without leaving the mode.
    TMessageUtil::FAlerta(m);
    PLimpaCampos();
    PAbreChaves();
    TMessageUtil::PFoco(CodFornec);
    return false;
  };
  // Consultation skips these refusals, since looking at a document changes nothing. For the rest,
  // a crossing of accounts ends the whole operation, while a wrong situation, a bordero number or
  // a concluded project only asks for another key.
  if (m_opcao != QLatin1String("C")) {
    if (!FDoctoSemCruzamento(chave)) {
      TMessageUtil::FAlerta(QStringLiteral("Documento gerado ou liquidado atravez de um Cruzamento de Contas\r"
                                           "o mesmo não poderá ser alterado ou excluido."));
      PFimOperacaoIdle();
      return false;
    }
    if (situacao != QLatin1String("1")) return recusaChaves(kMeNaoAlteraExclui);
    if (!numeroAp.isEmpty())
      return recusaChaves(kMeNaoAlteraExclui + QStringLiteral("\rEste documento pertence ao bordero: ") + numeroAp +
                          QStringLiteral("."));
    if (FProjetoConcluido(chave.CodEmpresa, codProj))
      return recusaChaves(kMeNaoAlteraExclui + QStringLiteral("\rEste documento pertence a um projeto já finalizado: ") +
                          QString::number(codProj));
  }
  // Applies in every mode that looks up a stored document, consultation included.
  if (ordem == QLatin1String("2")) return recusaChaves(QStringLiteral("Movimentos incompatíveis."));
  if ((m_opcao == QLatin1String("A") || m_opcao == QLatin1String("E")) && FDoctoEhFatura(chave)) {
    TMessageUtil::FAlerta(kMeAgrupado);
    PFimOperacaoIdle();
    return false;
  }
  if (m_opcao == QLatin1String("E") && !confirmacao) {
    // Enter on the document code goes straight to the deletion question. PExclui resets the form
    // whatever the answer, so false keeps the caller from moving on. On confirmation this step is
    // skipped, because the Ok button calls PExcluiConfirmacao itself.
    PExclui();
    return false;
  }
  if (m_opcao == QLatin1String("C")) PMostraConsulta();
  // An alteration opens the split of the document it found.
  if (m_opcao == QLatin1String("A")) PHabilitaRateio();
  return true;
}

bool TMovEntPag::FValidaEmissao()
{
  if (!Dt_Emissao->isEnabled()) return true;
  const QString bruto = meTextoData(Dt_Emissao);
  if (meSoMascara(bruto)) {
    TMessageUtil::FInformacao(QStringLiteral("Data de emissão não pode ficar em branco."));
    TMessageUtil::PFoco(Dt_Emissao);
    return false;
  }
  const QString texto = pgCompletaData(bruto);
  const QDate d = meData(texto);
  if (!d.isValid()) return meRecusa(Dt_Emissao, QStringLiteral("Data inválida."));
  Dt_Emissao->setText(texto);
  // Compared with the session's movement date, not with the computer's clock. The limit applies
  // only when LIBERADATAEMISSAO is N.
  if (!m_liberaDataEmissao && d > TSessao::get()->getDataMovimento()) {
    TMessageUtil::FInformacao(QStringLiteral("Data de emissão não pode ser superior a data do movimento."));
    Dt_Emissao->clear();
    TMessageUtil::PFoco(Dt_Emissao);
    return false;
  }
  return true;
}

// The entry date may be blank. When given, it must lie between the issue date and the session's
// movement date, both included: issued on 10/03 with a movement date of 15/03, the days from 10/03
// to 15/03 pass. The lower limit is skipped while the issue date is not valid.
bool TMovEntPag::FValidaEntrada()
{
  if (!Dt_Entrada->isEnabled()) return true;
  const QString bruto = meTextoData(Dt_Entrada);
  if (meSoMascara(bruto)) return true;
  const QString texto = pgCompletaData(bruto);
  const QDate d = meData(texto);
  auto recusa = [this](const QString& m, bool alerta) {
    alerta ? TMessageUtil::FAlerta(m) : TMessageUtil::FInformacao(m);
    Dt_Entrada->clear();
    TMessageUtil::PFoco(Dt_Entrada);
    return false;
  };
  if (!d.isValid()) return recusa(QStringLiteral("Data inválida."), false);
  Dt_Entrada->setText(texto);
  if (d > TSessao::get()->getDataMovimento())
    return recusa(QStringLiteral("Data de entrada não pode ser superior a data do movimento."), false);
  const QDate emissao = meData(meTextoData(Dt_Emissao));
  if (emissao.isValid() && d < emissao)
    return recusa(QStringLiteral("Data de entrada não pode ser inferior a data de emissão."), true);
  return true;
}

// Due on the issue date is accepted; one day earlier is refused. An unreadable issue date skips
// the comparison, because FValidaEmissao reports that one itself.
bool TMovEntPag::FValidaVencimento()
{
  if (!Dt_Vencimento->isEnabled()) return true;
  const QString texto = pgCompletaData(meTextoData(Dt_Vencimento));
  const QDate d = meData(texto);
  if (!d.isValid()) return meRecusa(Dt_Vencimento, QStringLiteral("Data inválida."));
  Dt_Vencimento->setText(texto);
  const QDate emissao = meData(meTextoData(Dt_Emissao));
  if (emissao.isValid() && d < emissao)
    return meRecusa(Dt_Vencimento, QStringLiteral("Data de vencimento não pode ser inferior a data de emissão."));
  // In an inclusion the initial due date follows the due date each time this check passes. An
  // alteration leaves the initial date alone.
  if (m_opcao == QLatin1String("I")) Dt_VencIni->setText(texto);
  return true;
}

bool TMovEntPag::FValidaMoeda()
{
  if (!CodMoeda->isEnabled()) return true;
  const QString codigo = CodMoeda->text().trimmed();
  if (codigo.isEmpty()) {
    if (MostraMoeda->hasFocus()) return true;
    return meRecusa(CodMoeda, QStringLiteral("Código de moeda não pode ficar em branco."), false);
  }
  // Codes are stored padded, so 1 is looked up as 01 and the field shows the same form.
  const QString c = FZeroEsquerda(codigo, 2);
  CodMoeda->setText(c);
  return meCodigoCadastrado(m_dmPag->IdenMoe(), "CODMOEDA", CodMoeda, c,
                            QStringLiteral("Código de moeda não encontrado."));
}

bool TMovEntPag::FValidaValor()
{
  // A closed field passes without being looked at, the pattern most of these checks follow: a
  // value the user cannot change here must not block the confirmation.
  if (!ValorDocto->isEnabled() || ValorDocto->Value() > 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("Valor do documento deve ser maior que zero."));
  TMessageUtil::PFoco(ValorDocto);
  return false;
}

bool TMovEntPag::FValidaDesconto()
{
  if (!ValorDesc->isEnabled()) return true;
  const double desconto = ValorDesc->Value();
  QString m;
  // For a document of 100.00 a discount of 99.99 passes and one of 100.00 does not. A zero
  // discount is let through even when the document's value is still zero, which leaves that
  // message to FValidaValor.
  if (desconto >= ValorDocto->Value() && desconto != 0)
    m = QStringLiteral("Valor do desconto não pode ser superior ou igual ao valor do documento.");
  else if (desconto < 0)
    m = QStringLiteral("Valor do desconto não pode ser menor que zero.");
  if (m.isEmpty()) return true;
  TMessageUtil::FAlerta(m);
  TMessageUtil::PFoco(ValorDesc);
  return false;
}

// The history is checked only on confirmation and only when the parameter requires it, so leaving
// the field with Enter never stops the user.
bool TMovEntPag::FValidaHistorico(bool confirmacao)
{
  if (!Historico->isEnabled() || !confirmacao || !m_historicoObrigatorio) return true;
  if (!Historico->currentText().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("Histórico não pode ficar em branco."));
  TMessageUtil::PFoco(Historico);
  return false;
}

// Blank, zero or non-numeric text counts as no project and passes. Unlike most checks here it does
// not ask whether the field is open, only whether project control is in use. The project must
// belong to the form's branch and have no conclusion date; its name then goes into the tooltip.
bool TMovEntPag::FValidaProjeto()
{
  const int numero = CodProj->text().trimmed().toInt();
  if (numero <= 0 || !m_controleProjetos) return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select NOME, DATACONCLUSAO From PROJETOC Where CODPROJ = :P And CODEMPRESA = :E"));
  q.ParamByName(QStringLiteral("P")).setAsInteger(numero);
  q.ParamByName(QStringLiteral("E")).setAsString(filial());
  q.Open();
  QString m;
  if (q.IsEmpty()) m = QStringLiteral("Não existe o número de projeto informado.");
  else if (!q.FieldByName(QStringLiteral("DATACONCLUSAO")).IsNull()) m = QStringLiteral("O projeto informado já foi concluido.");
  if (!m.isEmpty()) return meRecusa(CodProj, m);
  CodProj->setToolTip(QStringLiteral("Identificação: ") + meCampo(q, "NOME"));
  return true;
}

bool TMovEntPag::FValidaBanco()
{
  // The paying bank is optional, while the portfolio checked in the next method is required
  // whenever its field is open.
  if (!CodBanco->isEnabled() || CodBanco->text().trimmed().isEmpty()) return true;
  const QString c = FZeroEsquerda(CodBanco->text().trimmed(), 4);
  CodBanco->setText(c);
  return meCodigoCadastrado(m_dmPag->Bancos(), "CODBANCO", CodBanco, c,
                            QStringLiteral("Código não cadastrado."));
}

bool TMovEntPag::FValidaCarteira()
{
  if (!CodCart->isEnabled()) return true;
  if (CodCart->text().trimmed().isEmpty()) {
    // Blank is tolerated while the list has the focus, because the choice may come from there.
    if (mostraCarteira->hasFocus()) return true;
    return meRecusa(CodCart, QStringLiteral("Carteira destino não pode ficar em branco."), false);
  }
  const QString c = FZeroEsquerda(CodCart->text().trimmed(), 3);
  CodCart->setText(c);
  return meCodigoCadastrado(m_dmPag->Carteir(), "CODCART", CodCart, c,
                            QStringLiteral("Tipo de carteira não cadastrado."));
}

bool TMovEntPag::FValidaCentroCusto()
{
  if (!CentroCusto->isEnabled() || CentroCusto->text().trimmed().isEmpty()) return true;
  QString c = CentroCusto->text().trimmed().toUpper();
  // Only codes made up of digits are padded: 12 becomes 0000012, while a code with letters is
  // looked up as typed, in upper case.
  if (FApenasDigitos(c)) c = FZeroEsquerda(c, 7);
  CentroCusto->setText(c);
  return meCodigoCadastrado(m_dmPag->TCentroCusto(), "CENTROCUSTO", CentroCusto, c,
                            QStringLiteral("Centro de custo não cadastrado."));
}

bool TMovEntPag::FValidaFilial()
{
  if (!CodEmpresa->isVisible() || CodEmpresa->text().trimmed().isEmpty()) return true;
  const QString c = FZeroEsquerda(CodEmpresa->text().trimmed(), 2);
  CodEmpresa->setText(c);
  return meCodigoCadastrado(m_dmPag->Filiais(), "CODEMPRESA", CodEmpresa, c, QStringLiteral("Filial não cadastrada."));
}

// Stops at the first check that fails, so the user gets one message and the focus lands on that
// field. The order is part of the rules: supplier and type come before the document because they
// form its key, and the issue date comes before the entry and due dates that are compared with it.
// The flag true asks for the confirmation variant of a check.
bool TMovEntPag::FValidaTudo()
{
  return FValidaFilialPreenchida() && FValidaFornecedorPreenchido() && FValidaOperacao(true) &&
         FValidaFornecedor(true) && FValidaTipoDocto(true) && FValidaContaCaixa() && FValidaDocumento(true) &&
         FValidaEmissao() && FValidaEntrada() && FValidaVencimento() && FValidaMoeda() && FValidaValor() &&
         FValidaDesconto() && FValidaHistorico(true) && FValidaProjeto() && FValidaBanco() && FValidaCarteira() &&
         FValidaCentroCusto() && FValidaFilial();
}

// ---------------------------------------------------------------------------
// Showing documents, consultation and navigation

void TMovEntPag::PMostraDados(const TChaveDocumentoPagar& c)
{
  TConsulta q(conexao());
  meAbreDoDocumento(q,
                    QStringLiteral("Select d.*, f.NOME As NOMEFORNEC From DOCUPAG d Left Join FORNECE f On f.CODFORNEC = "
                                   "d.CODFORNEC Where d.CODEMPRESA = :E And d.TIPODOCTO = :T And d.CODDOCTO = :D And "
                                   "d.CODFORNEC = :F"),
                    c);
  if (q.IsEmpty()) return;
  auto data = [&q](const char* campo) {
    TCampo* f = q.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsDateTime().date().toString(kMeFormatoData) : QString();
  };
  auto valor = [&q](const char* campo) {
    TCampo* f = q.FindField(QString::fromLatin1(campo));
    return f ? f->AsFloat() : 0.0;
  };
  CodEmpresa->setText(meCampo(q, "CODEMPRESA"));
  CodFornec->setText(meCampo(q, "CODFORNEC"));
  MostraFornec->setText(meCampo(q, "NOMEFORNEC"));
  TipoDocto->setText(meCampo(q, "TIPODOCTO"));
  CodDocto->setText(meCampo(q, "CODDOCTO"));
  CodOper->setText(meCampo(q, "CODOPER"));
  m_situacaoMostrada = meCampo(q, "SITUACAO");
  // Keeps the row as it was when shown. PAltera hands it to FAlterar together with the new
  // contents.
  m_visto = TDocumentoVistoPagar::FDaLinha(q);
  m_codOperMostrada = meCampo(q, "CODOPER");
  DescSituacao->setText(pgDescSituacao(m_situacaoMostrada));
  Dt_Emissao->setText(data("DT_EMISSAO"));
  Dt_Entrada->setText(data("DT_ENTRADA"));
  Dt_Vencimento->setText(data("DT_VENCIMENTO"));
  Dt_VencIni->setText(m_utDtVencIni ? data("DT_VENCINI") : QString());
  const int codProj = q.FieldByName(QStringLiteral("CODPROJ")).AsInteger();
  // Zero means no project and is shown as a blank field.
  CodProj->setText(codProj > 0 ? QString::number(codProj) : QString());
  CodMoeda->setText(meCampo(q, "CODMOEDA"));
  ValorDocto->setValue(valor("VALORDOCTO"));
  ValorDesc->setValue(valor("VALORDESC"));
  JurosMulta->setValue(valor("JUROSMULTA"));
  // A history written elsewhere (an import) longer than the field takes is
  // shown whole, so that an alteration keeps it as it was.
  PMostraTextoInteiro(Historico->lineEdit(), meCampo(q, "HISTORICO"));
  ContaCxa->setText(meCampo(q, "CONTACXA"));
  CentroCusto->setText(m_infCentroCusto != QLatin1String("N") ? meCampo(q, "CENTROCUSTO") : QString());
  CodBanco->setText(meCampo(q, "CODBCOPGTO"));
  CodCart->setText(meCampo(q, "CODCART"));
  Anotacoes->setPlainText(q.FieldByName(QStringLiteral("ANOTACOES")).AsString());
  const QString numOrd = meCampo(q, "NUMORD");
  if (codProj > 0) {
    TConsulta p(conexao());
    p.setSQL(QStringLiteral("Select NOME From PROJETOC Where CODPROJ = :P And CODEMPRESA = :E"));
    p.ParamByName(QStringLiteral("P")).setAsInteger(codProj);
    p.ParamByName(QStringLiteral("E")).setAsString(c.CodEmpresa);
    p.Open();
    CodProj->setToolTip(QStringLiteral("Identificação: ") + meCampo(p, "NOME"));
  }
  // The payment date: the last liquidation not followed by a reversal.
  TConsulta m(conexao());
  meAbreDoDocumento(m,
                    QStringLiteral("Select TIPOMOV, DT_MOVIMENTO From MOVIPAG Where CODEMPRESA = :E And TIPODOCTO = :T And "
                                   "CODDOCTO = :D And CODFORNEC = :F Order By NUMORD, DATAHORA"),
                    c);
  QString pagamento;
  // The movements are read in order, and the last one of interest decides. Types 4 and 5 set the
  // date and type 8 clears it: 1, 4, 8 ends blank, while 1, 4, 8, 5 ends with the date of the 5.
  // Changing the sort order would change the result.
  for (; !m.Eof(); m.Next()) {
    const QString tipo = meCampo(m, "TIPOMOV");
    if (tipo == QLatin1String("4") || tipo == QLatin1String("5"))
      pagamento = m.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date().toString(kMeFormatoData);
    else if (tipo == QLatin1String("8"))
      pagamento.clear();
  }
  Dt_Pagamento->setText(pagamento);
  PMostraContasLancadas(c.CodEmpresa, numOrd, m_codOperMostrada);

  // Keys, the document list and the branch are closed; the rest as in alteration.
  PFechaChavesMostrado();
}

// The accounts of the shown document's postings, when its operation type posts:
// a row of nature "D" gives the debit account, any other the credit account.
void TMovEntPag::PMostraContasLancadas(const QString& codEmpresa, const QString& numOrd, const QString& codOper)
{
  // Reset before any early return, so a document without postings does not keep the accounts of
  // the one shown before it.
  m_contasMostradas = {};
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select GERACTB From CDOPERC Where CODOPER = :O"));
  q.ParamByName(QStringLiteral("O")).setAsString(codOper);
  q.Open();
  if (meCampo(q, "GERACTB").toUpper() != QLatin1String("S") || numOrd.isEmpty()) return;
  q.setSQL(QStringLiteral("Select l.NATUREZA, l.CONTAREDU, l.CONTAANAL, (Select First 1 c.DESCRICAO From CONTACT c "
                          "Where c.CONTAREDU = l.CONTAREDU) As DESCRICAO From LANCCTB l Where l.CODEMPRESA = :E And "
                          "l.NUMORD = :N Order By l.NUMEROLANC, l.SEQUENCIA"));
  q.ParamByName(QStringLiteral("E")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("N")).setAsString(numOrd);
  q.Open();
  // Each row overwrites the previous one of the same nature. With two debit rows the later one, by
  // NUMEROLANC and SEQUENCIA, is what remains. PAltera offers these accounts as the starting point
  // when the user has to choose them.
  for (; !q.Eof(); q.Next()) {
    const bool debito = meCampo(q, "NATUREZA").toUpper() == QLatin1String("D");
    (debito ? m_contasMostradas.Debito : m_contasMostradas.Credito) =
      q.FieldByName(QStringLiteral("CONTAREDU")).AsInteger();
    (debito ? m_contasMostradas.AnalDebito : m_contasMostradas.AnalCredito) = meCampo(q, "CONTAANAL");
    (debito ? m_contasMostradas.DescDebito : m_contasMostradas.DescCredito) = meCampo(q, "DESCRICAO");
  }
}

// Opens the fields an alteration may change and then closes what identifies the document, plus the
// operation and the branch. With the keys closed the save reaches the same row that was loaded,
// and the key validators pass straight through on confirmation.
void TMovEntPag::PFechaChavesMostrado()
{
  PCamposEnabled(QStringLiteral("A"));
  JurosMulta->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{CodFornec, TipoDocto, MostraTipoDoc, CodDocto, BtPesqDoc,
                                                    CodOper, MostraOperacao, CodEmpresa, MostraEmpresa})
    w->setEnabled(false);
}

// Shows the entry of m_conjunto at m_posicao, read fresh from the database. The sequence is
// needed: PMostraDados opens fields for editing, so they are closed after it, and the buttons for
// the access level come last. A position outside the list does nothing.
void TMovEntPag::PMostraDocumentoConjunto()
{
  if (m_posicao < 0 || m_posicao >= m_conjunto.size()) return;
  PLimpaCampos();
  PMostraDados(m_conjunto.at(m_posicao));
  PHabilitaCampos(false);
  BtOk->setEnabled(false);
  BtAnterior->setVisible(true);
  BtProximo->setVisible(true);
  BtAnterior->setEnabled(true);
  BtProximo->setEnabled(true);
  PAplicaNivelMostrado();
  BtRateio->setEnabled(m_usaRateio);
}

// Collects every payable of the branch in due-date order, so the arrows move through the whole
// branch and not only through one supplier. The position is taken before the matching key is
// appended, which makes it that key's index. If the key is not found the position stays at 0.
void TMovEntPag::PCarregaConjuntoFilial(const TChaveDocumentoPagar& atual)
{
  m_conjunto.clear();
  m_posicao = 0;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC From DOCUPAG Where CODEMPRESA = :E "
                          "Order By DT_VENCIMENTO, CODFORNEC, TIPODOCTO, CODDOCTO"));
  q.ParamByName(QStringLiteral("E")).setAsString(atual.CodEmpresa);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TChaveDocumentoPagar c{meCampo(q, "CODEMPRESA"), meCampo(q, "TIPODOCTO"), meCampo(q, "CODDOCTO"),
                           meCampo(q, "CODFORNEC")};
    if (c.TipoDocto == atual.TipoDocto && c.CodDocto == atual.CodDocto && c.CodFornec == atual.CodFornec)
      m_posicao = int(m_conjunto.size());
    m_conjunto.append(c);
  }
}

void TMovEntPag::PMostraConsulta()
{
  // The key is read from the fields here, before the redisplay below clears them.
  PCarregaConjuntoFilial(FChaveTela());
  m_mostrado = true;
  PMostraDocumentoConjunto();
  TMessageUtil::PFoco(BtProximo);
}

void TMovEntPag::BtProximoClick()
{
  if (m_conjunto.isEmpty()) return;
  // Moves round in a circle: from the last of three documents, position 2 becomes 3 and goes back
  // to 0, with a beep to mark the turn. BtAnteriorClick does the same in the other direction.
  if (++m_posicao >= m_conjunto.size()) {
    m_posicao = 0;
    QApplication::beep();
  }
  PMostraDocumentoConjunto();
}

void TMovEntPag::BtAnteriorClick()
{
  if (m_conjunto.isEmpty()) return;
  if (--m_posicao < 0) {
    m_posicao = int(m_conjunto.size()) - 1;
    QApplication::beep();
  }
  PMostraDocumentoConjunto();
}

// ---------------------------------------------------------------------------
// Alteration and deletion

bool TMovEntPag::FAbreDocumentoMostrado(TConsulta& q, const TChaveDocumentoPagar& chave)
{
  meAbreDoDocumento(q,
                    QStringLiteral("Select SITUACAO, NUMEROAP, CODPROJ From DOCUPAG Where CODEMPRESA = :E And "
                                   "TIPODOCTO = :T And CODDOCTO = :D And CODFORNEC = :F"),
                    chave);
  if (!q.IsEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("Documento não cadastrado."));
  PCancela();
  return false;
}

// Has two entries. With nothing shown it starts the alteration mode and waits for a typed key.
// With a document shown it repeats on fresh data the refusals that FValidaDocumento makes for a
// typed key, and then opens the fields in place.
void TMovEntPag::BtAltClick()
{
  if (!BtAlt->isEnabled()) return;
  if (!m_mostrado) {
    PIniciaModo(QStringLiteral("A"));
    return;
  }
  // value() with a default gives the key on the form when the position is outside the list,
  // instead of failing on the index.
  const TChaveDocumentoPagar chave = m_conjunto.value(m_posicao, FChaveTela());
  TConsulta q(conexao());
  if (!FAbreDocumentoMostrado(q, chave)) return;
  if (!FDoctoSemCruzamento(chave)) {
    TMessageUtil::FInformacao(QStringLiteral("Documento gerado ou liquidado através de um cruzamento de contas\r"
                                             "o mesmo não poderá ser alterado."));
    PCancela();
    return;
  }
  if (meCampo(q, "SITUACAO") != QLatin1String("1")) {
    TMessageUtil::FAlerta(kMeNaoAlteraExclui + QStringLiteral("\rO mesmo não está na situação \"em aberto\"."));
    PCancela();
    return;
  }
  if (!meCampo(q, "NUMEROAP").isEmpty()) {
    TMessageUtil::FAlerta(kMeNaoAlteraExclui + QStringLiteral("\rEste documento pertence ao bordero: ") +
                          meCampo(q, "NUMEROAP"));
    PCancela();
    return;
  }
  const int codProj = q.FieldByName(QStringLiteral("CODPROJ")).AsInteger();
  if (FProjetoConcluido(chave.CodEmpresa, codProj)) {
    TMessageUtil::FAlerta(kMeNaoAlteraExclui + QStringLiteral("\rEste documento pertence a um projeto já finalizado: ") +
                          QString::number(codProj));
    // The one refusal that keeps the consultation going: the document is shown again and the
    // arrows stay usable. The others go back to idle.
    PMostraDocumentoConjunto();
    TMessageUtil::PFoco(BtAnterior);
    return;
  }
  if (FDoctoEhFatura(chave)) {
    TMessageUtil::FAlerta(kMeAgrupado);
    PCancela();
    return;
  }
  // PAltera compares the stored situation with this one just before saving, so it is renewed from
  // the row just checked.
  m_situacaoMostrada = meCampo(q, "SITUACAO");
  PVoltaOpcao(QStringLiteral("A"));
  PFechaChavesMostrado();
  // While editing, the position must not move: the split editor takes its key from it, and moving
  // would replace the fields being changed.
  BtAnterior->setEnabled(false);
  BtProximo->setEnabled(false);
  PHabilitaRateio();
  TMessageUtil::PFoco(Dt_Emissao);
}

// Works like the alteration button: without a document shown it starts the mode, otherwise it
// tests the shown one. The chain keeps the first reason that applies, with the crossing of
// accounts ahead of the situation. The grouped-invoice test and the question to the user are left
// to PExclui.
void TMovEntPag::BtExcClick()
{
  if (!BtExc->isEnabled()) return;
  if (!m_mostrado) {
    PIniciaModo(QStringLiteral("E"));
    return;
  }
  const TChaveDocumentoPagar chave = m_conjunto.value(m_posicao, FChaveTela());
  TConsulta q(conexao());
  if (!FAbreDocumentoMostrado(q, chave)) return;
  QString recusa;
  bool informacao = false;
  const int codProj = q.FieldByName(QStringLiteral("CODPROJ")).AsInteger();
  if (!FDoctoSemCruzamento(chave)) {
    recusa = QStringLiteral("Documento gerado ou liquidado atravez de um cruzamento de contas\r"
                            "o mesmo não poderá ser excluído.");
    informacao = true;
  } else if (meCampo(q, "SITUACAO") != QLatin1String("1")) {
    recusa = kMeNaoAlteraExclui;
  } else if (!meCampo(q, "NUMEROAP").isEmpty()) {
    recusa = kMeNaoAlteraExclui + QStringLiteral("\rEste documento pertence ao bordero: ") + meCampo(q, "NUMEROAP") +
             QLatin1Char(' ');
  } else if (FProjetoConcluido(chave.CodEmpresa, codProj)) {
    recusa = kMeNaoAlteraExclui + QStringLiteral("\rEste documento pertence a um projeto já finalizado: ") +
             QString::number(codProj);
  }
  if (!recusa.isEmpty()) {
    informacao ? TMessageUtil::FInformacao(recusa) : TMessageUtil::FAlerta(recusa);
    PCancela();
    return;
  }
  m_situacaoMostrada = meCampo(q, "SITUACAO");
  PVoltaOpcao(QStringLiteral("E"));
  PExclui();
}

// Asks, deletes and resets, for both a shown and a typed document. The key is copied at the start
// because the reset clears the fields. The situation seen earlier goes along to FExcluir.
void TMovEntPag::PExclui()
{
  const TChaveDocumentoPagar chave = m_mostrado ? m_conjunto.value(m_posicao, FChaveTela()) : FChaveTela();
  // Runs after a deletion, a "no" or an error alike. A document that was being shown returns the
  // window to idle; a typed one leaves the deletion mode open for the next key.
  auto depois = [this] {
    if (m_mostrado) {
      PCancela();
      return;
    }
    PLimpaCampos();
    PAbreChaves();
    TMessageUtil::PFoco(CodFornec);
  };
  if (FDoctoEhFatura(chave)) {
    TMessageUtil::FAlerta(kMeAgrupado);
    PCancela();
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão?"))) {
    depois();
    return;
  }
  try {
    TGravaDocumentoPagarBO(TConexoesPrograma::get()->DbOrvalis()).FExcluir(chave, m_situacaoMostrada);
  } catch (const EGravaDocumentoPagar& e) {
    TMessageUtil::FAlerta(e.mensagem());
  } catch (const std::exception& e) {
    PMostraErroGravacao(QStringLiteral("Ocorreu o seguinte erro ao fazer a exclusão do documento ") + chave.CodDocto +
                          QStringLiteral(" no Banco de Dados: "),
                        e, QStringLiteral("Foi cancelada a exclusão do documento."));
  }
  depois();
}

// The Ok button's way into the deletion. Time may have passed since the document was loaded, so
// the stored situation is compared with the one seen before the user is asked. A failure of that
// read is reported and ends the mode without deleting anything.
void TMovEntPag::PExcluiConfirmacao()
{
  const TChaveDocumentoPagar chave = FChaveTela();
  QString situacao;
  try {
    situacao = FReleSituacao(chave);
  } catch (const std::exception& e) {
    PMostraErroGravacao(QStringLiteral("Ocorreu um erro ao fazer a gravação da exclusão do documeto ") + chave.CodDocto +
                          QStringLiteral(" no Banco de Dados: "),
                        e, QStringLiteral("Toda gravação foi cancelada."));
    PCancela();
    return;
  }
  if (situacao != m_situacaoMostrada) {
    TMessageUtil::FAlerta(QStringLiteral("Não será possível excluir este título, pois o mesmo já foi alterado por "
                                         "outro usuário."));
    PCancela();
    return;
  }
  PExclui();
}

void TMovEntPag::PMostraErroGravacao(const QString& prefixo, const std::exception& e, const QString& final)
{
  const QString erro = QString::fromUtf8(e.what());
  // A database message with both words, in any case and order, is about a missing column and gets
  // its own wording. Other errors are shown between the two texts given by the caller, one per
  // line.
  if (erro.toUpper().contains(QLatin1String("NOT FOUND")) && erro.toUpper().contains(QLatin1String("FIELD"))) {
    TMessageUtil::FAlerta(FMsgCampoInexistente(erro));
    return;
  }
  TMessageUtil::FAlerta(prefixo + QLatin1Char('\r') + erro + QLatin1Char('\r') + final);
}

// ---------------------------------------------------------------------------
// Confirmation

bool TMovEntPag::FMontaDocumento(TDocumentoEntradaPagar& doc, bool inclusao)
{
  const TChaveDocumentoPagar c = FChaveTela();
  doc.CodEmpresa = c.CodEmpresa;
  doc.CodFornec = c.CodFornec;
  doc.TipoDocto = c.TipoDocto;
  doc.CodDocto = c.CodDocto;
  doc.DtEmissao = meData(meTextoData(Dt_Emissao));
  doc.DtEntrada = m_pedDtEntrada ? meData(meTextoData(Dt_Entrada)) : QDate();
  doc.DtVencimento = meData(meTextoData(Dt_Vencimento));
  doc.DtVencIni = m_utDtVencIni && !meSoMascara(meTextoData(Dt_VencIni)) ? meTextoData(Dt_VencIni).trimmed() : QString();
  doc.JurosMulta = JurosMulta->Value();
  doc.ValorDocto = ValorDocto->Value();
  doc.ValorDesc = ValorDesc->Value();
  doc.Historico = Historico->currentText().trimmed();
  doc.CodMoeda = CodMoeda->text().trimmed();
  // An alteration keeps the operation that was stored with the document, since that field is
  // closed while altering.
  doc.CodOper = inclusao ? CodOper->text().trimmed() : m_codOperMostrada;
  doc.CodBcoPgto = CodBanco->text().trimmed();
  doc.CodCart = CodCart->text().trimmed();
  doc.Anotacoes = Anotacoes->toPlainText();
  doc.CodProj = CodProj->text().trimmed().toInt();
  // Only the digits are kept, so an untouched mask becomes an empty text. That is what tells
  // FRateiosDialogos that no account was given.
  doc.ContaCxa = pgDigitos(ContaCxa->text());
  doc.CentroCusto = m_infCentroCusto != QLatin1String("N") ? CentroCusto->text().trimmed() : QString();
  return true;
}

// Asks for the splits the form leaves open: cash accounts when none was given and the operation
// requires one, and cost centres according to the parameter. Closing either dialog without a split
// returns false and puts the focus on the matching field, and the caller then saves nothing.
bool TMovEntPag::FRateiosDialogos(TDocumentoEntradaPagar& doc, const QString& numOrd)
{
  if (doc.ContaCxa.isEmpty()) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select INFCONTACXA From CDOPERC Where CODOPER = :O"));
    q.ParamByName(QStringLiteral("O")).setAsString(doc.CodOper);
    q.Open();
    if (meCampo(q, "INFCONTACXA").toUpper() == QLatin1String("S")) {
      TFRateioDespPag dlg(this);
      dlg.CodFornec = doc.CodFornec;
      dlg.CodDocto = doc.CodDocto;
      dlg.TipoDocto = doc.TipoDocto;
      // The two dialogs split different totals. For a value of 1000.00, a discount of 50.00 and
      // interest of 20.00, the accounts share 950.00 and the cost centres 970.00, because only the
      // latter include the interest.
      dlg.ValorDocumento = doc.ValorDocto - doc.ValorDesc;
      const auto grade = dlg.FObtemRateio();
      if (!grade) {
        TMessageUtil::PFoco(ContaCxa);
        return false;
      }
      for (const auto& l : meLinhasRateio(*grade)) doc.RateioContas.append({l.first, l.second});
    }
  }
  // With S the cost-centre split is required; with C the user is asked first. The question sits
  // behind the test for C, so it does not appear for the other settings.
  if (doc.CentroCusto.isEmpty() &&
      (m_infCentroCusto == QLatin1String("S") ||
       (m_infCentroCusto == QLatin1String("C") &&
        TMessageUtil::FConfirmacao(QStringLiteral("Deseja informar o centro de custo rateado?"))))) {
    TFRatCentroC dlg(this);
    dlg.NumOrd = numOrd;
    dlg.TipoSistema = QStringLiteral("P");
    dlg.setTotalLancar(FFormataValor(QStringLiteral("##0.00"), doc.ValorDocto + doc.JurosMulta - doc.ValorDesc).trimmed());
    const auto grade = dlg.FObtemRateio();
    if (!grade) {
      TMessageUtil::PFoco(CentroCusto);
      return false;
    }
    for (const auto& l : meLinhasRateio(*grade)) doc.RateioCentros.append({l.first, QString(), l.second});
  }
  return true;
}

// Saves a new document and gets the form ready for the next one. Every failure returns before the
// clearing, so what was typed stays on the form for another attempt, which then draws another
// number.
void TMovEntPag::PInclui()
{
  TDocumentoEntradaPagar doc;
  FMontaDocumento(doc, true);
  try {
    // The movement number is drawn first: the cost-centre split is made for it
    // (a split given up leaves the number unused).
    doc.NumOrd = TNumeracaoMovimento::FProximoNumOrd(TConexoesPrograma::get()->DbOrvalis());
  } catch (const std::exception& e) {
    PMostraErroGravacao(QStringLiteral("Ocorreu um erro ao fazer a gravação da Inclusão do Documeto ") + doc.CodDocto +
                          QStringLiteral(" no Banco de Dados: "),
                        e, QStringLiteral("Toda gravação foi cancelada."));
    return;
  }
  // With the split editor in use the dialogs are skipped here, because the editor opens after the
  // save and works on the stored document.
  if (!m_usaRateio && !FRateiosDialogos(doc, doc.NumOrd)) return;
  try {
    TGravaDocumentoPagarBO bo(TConexoesPrograma::get()->DbOrvalis());
    // Only a pointer is lent: the window still owns the module, and the saving object ends with
    // this block.
    bo.setModuloPagar(m_dmPag.get());
    // A rule line whose account alias is not found asks the user for the accounts.
    bo.setPerguntaContaManual(TFContaCtbPagar::FPerguntaJanela(TConexoesPrograma::get()->DbOrvalis(), this));
    bo.FIncluir(doc);
  } catch (const EGravaDocumentoPagar& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  } catch (const std::exception& e) {
    PMostraErroGravacao(QStringLiteral("Ocorreu um erro ao fazer a gravação da Inclusão do Documeto ") + doc.CodDocto +
                          QStringLiteral(" no Banco de Dados: "),
                        e, QStringLiteral("Toda gravação foi cancelada."));
    return;
  }
  // Has to stand between the save and the clearing. The editor finds the document through the key
  // still on the form and reads the row just written.
  if (m_usaRateio) PAbreEditorRateio();
  PLimpaCampos();
  CodOper->setText(m_opPadrao);
  if (m_variasFiliais) {
    PHabilitaCampos(false);
    TMessageUtil::PFoco(CodEmpresa);
  } else {
    TMessageUtil::PFoco(mePrimeiroDaInclusao(CodOper, CodFornec));
  }
}

// Saves the changes to the loaded document. The stored situation is checked first, so a payable
// settled or changed to another situation meanwhile is refused before any dialog opens.
void TMovEntPag::PAltera()
{
  const TChaveDocumentoPagar chave = FChaveTela();
  if (FReleSituacao(chave) != m_situacaoMostrada) {
    TMessageUtil::FAlerta(QStringLiteral("Não será possível alterar este título, pois o mesmo já foi alterado por "
                                         "outro usuário."));
    PCancela();
    return;
  }
  TDocumentoEntradaPagar doc;
  FMontaDocumento(doc, false);
  if (m_usaRateio) {
    // The total as text with a decimal comma, the way the split editor reads it; checked before the
    // transaction starts.
    const QString total = FFormataValor(QStringLiteral("##0.00"), doc.ValorDocto + doc.JurosMulta - doc.ValorDesc);
    if (!TRateioCxaCentroCustoDao(TConexoesPrograma::get()->CnOrvalis())
           .FConfereTotalRateio(chave.CodEmpresa, chave.TipoDocto, chave.CodDocto, chave.CodFornec,
                                QStringLiteral("P"), total.trimmed()))
      TMessageUtil::FAlerta(QStringLiteral("O valor do rateio é diferente do valor da parcela. Favor verificar na "
                                           "tela de Rateio."));
  }
  if (!m_usaRateio) {
    TConsulta q(conexao());
    meAbreDoDocumento(q,
                      QStringLiteral("Select NUMORD From DOCUPAG Where CODEMPRESA = :E And TIPODOCTO = :T And CODDOCTO = :D "
                                     "And CODFORNEC = :F"),
                      chave);
    // The split dialog needs the movement number of the existing document, which is read from the
    // stored row because the form does not hold it. An inclusion passes the number it has just
    // drawn.
    if (!FRateiosDialogos(doc, meCampo(q, "NUMORD"))) return;
  }
  try {
    TGravaDocumentoPagarBO bo(TConexoesPrograma::get()->DbOrvalis());
    bo.setModuloPagar(m_dmPag.get());
    // A rule line whose account alias is not found asks the user for the accounts.
    // The dialog opens with the accounts the document was posted to.
    bo.setPerguntaContaManual(TFContaCtbPagar::FPerguntaJanela(
      TConexoesPrograma::get()->DbOrvalis(), this, TContaManualPagar{m_contasMostradas.Debito, m_contasMostradas.Credito}));
    bo.FAlterar(doc, m_visto);
  } catch (const EGravaDocumentoPagar& e) {
    TMessageUtil::FAlerta(e.mensagem());
    // A refusal from the saving object ends the alteration. Any other error, handled below, leaves
    // the typed changes on the form.
    PCancela();
    return;
  } catch (const std::exception& e) {
    PMostraErroGravacao(QStringLiteral("Ocorreu um erro ao fazer a gravação da Alteração do documento: ") +
                          doc.CodDocto + QStringLiteral(" no Banco de Dados: "),
                        e, QStringLiteral("Toda gravação foi cancelada."));
    return;
  }
  // Coming from a list, the document is read again so that the form shows what was stored, and the
  // arrows work again. With typed keys the form is cleared for the next document of the same mode.
  if (m_mostrado) {
    PMostraDocumentoConjunto();
    BtCancelar->setEnabled(true);
    TMessageUtil::PFoco(BtProximo);
    return;
  }
  PLimpaCampos();
  PAbreChaves();
}

// Every mode passes the full validation, deletion included. A consultation has no save step of its
// own and ends after the checks.
void TMovEntPag::BtOkClick()
{
  if (!BtOk->isEnabled()) return;
  if (!FValidaTudo()) return;
  if (m_opcao == QLatin1String("E")) PExcluiConfirmacao();
  else if (m_opcao == QLatin1String("I")) PInclui();
  else if (m_opcao == QLatin1String("A")) PAltera();
}

// ---------------------------------------------------------------------------
// Split editor

void TMovEntPag::BtRateioClick()
{
  if (!BtRateio->isEnabled()) return;
  PAbreEditorRateio();
}

// Opens the split editor for the shown document or, without one, for the key on the form. The
// amounts come from the stored row and not from the fields, so unsaved changes do not count.
// Without such a row it returns without a message.
void TMovEntPag::PAbreEditorRateio()
{
  const TChaveDocumentoPagar c = m_mostrado ? m_conjunto.value(m_posicao, FChaveTela()) : FChaveTela();
  TConsulta q(conexao());
  meAbreDoDocumento(q,
                    QStringLiteral("Select SITUACAO, DT_VENCIMENTO, VALORDOCTO, VALORDESC, JUROSMULTA From DOCUPAG Where "
                                   "CODEMPRESA = :E And TIPODOCTO = :T And CODDOCTO = :D And CODFORNEC = :F"),
                    c);
  if (q.IsEmpty()) return;
  TListaDocsRateio lista;
  auto* d = new TDadosDocRateio;
  d->CodEmpresa = c.CodEmpresa;
  d->CodAgente = c.CodFornec;
  d->CodDocto = c.CodDocto;
  d->TipoDocto = c.TipoDocto;
  d->Situacao = pgDescSituacao(meCampo(q, "SITUACAO")).trimmed();
  d->DtVencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date().toString(kMeFormatoData);
  // The discount is already taken off here, while the interest goes separately: 1000.00 with a
  // discount of 50.00 and interest of 20.00 gives 950.00 and 20.00.
  d->ValorParcela = q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat() - q.FieldByName(QStringLiteral("VALORDESC")).AsFloat();
  d->Juros = q.FieldByName(QStringLiteral("JUROSMULTA")).AsFloat();
  d->Origem = orPagar;
  lista.Add(d);
  // Completes the record already placed in the list, so it has to run before the editor receives
  // that list.
  TRateioCxaCentroCustoDao(TConexoesPrograma::get()->CnOrvalis()).PCarregaContas(*d);
  TfrmRateio editor(this);
  editor.PMostraDocumentosRelacionados(false);
  editor.PEditaRateio(lista, false);
}

// ---------------------------------------------------------------------------
// Open documents of a supplier (F12)

void TMovEntPag::BtPesqDocClick()
{
  if (!BtPesqDoc->isEnabled()) return;
  // The supplier is checked with the confirmation flag so that this step neither moves the focus
  // to the type nor replaces the cash account. The query that follows needs a padded supplier
  // code.
  if (!FValidaOperacao(false) || !FValidaFornecedor(true)) return;
  PProcessaDados();
}

// Fills the floating grid with the supplier's documents in situations 1, 3 and 5. Type and code
// narrow the search only when they are typed, and each condition is added and bound under the same
// test, so both places must change together. With EXIGEAP at S or T only documents with a bordero
// number appear.
void TMovEntPag::PProcessaDados()
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString sql = QStringLiteral("Select TIPODOCTO, CODDOCTO, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
                               "DT_VENCIMENTO, CODFORNEC From DOCUPAG Where CODEMPRESA = :E And CODFORNEC = :F And "
                               "SITUACAO In ('1', '3', '5')");
  const QString tipo = TipoDocto->text().trimmed(), docto = CodDocto->text().trimmed();
  if (!tipo.isEmpty()) sql += QStringLiteral(" And TIPODOCTO = :T");
  if (!docto.isEmpty()) sql += QStringLiteral(" And CODDOCTO = :D");
  if (m_exigeAp == QLatin1String("S") || m_exigeAp == QLatin1String("T"))
    sql += QStringLiteral(" And NUMEROAP Is Not Null And NUMEROAP <> ''");
  sql += QStringLiteral(" Order By DT_VENCIMENTO, CODDOCTO");
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("E")).setAsString(filial());
  q.ParamByName(QStringLiteral("F")).setAsString(CodFornec->text().trimmed());
  if (!tipo.isEmpty()) q.ParamByName(QStringLiteral("T")).setAsString(tipo);
  if (!docto.isEmpty()) q.ParamByName(QStringLiteral("D")).setAsString(docto);
  q.Open();
  SgVencFor->clearContents();
  SgVencFor->setRowCount(1);
  const QStringList titulos = {QStringLiteral("TD"), QStringLiteral("Documento"), QStringLiteral("Valor"),
                               QStringLiteral("Vencimento"), QStringLiteral("Cód.Fornecedor")};
  for (int i = 0; i < titulos.size(); ++i) SgVencFor->setItem(0, i, new QTableWidgetItem(titulos.at(i)));
  for (; !q.Eof(); q.Next()) {
    const int linha = SgVencFor->rowCount();
    SgVencFor->setRowCount(linha + 1);
    // The balance still to pay, interest included: 1000.00 less 50.00 of discount and 300.00
    // already paid, plus 20.00 of interest, shows 670.00.
    const double saldo = q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat() -
                         q.FieldByName(QStringLiteral("VALORDESC")).AsFloat() -
                         q.FieldByName(QStringLiteral("VALORPAGO")).AsFloat() +
                         q.FieldByName(QStringLiteral("JUROSMULTA")).AsFloat();
    const QStringList celulas = {
      meCampo(q, "TIPODOCTO"), meCampo(q, "CODDOCTO"),
      FFormataValor(QStringLiteral("###,###,###,##0.00"), saldo).trimmed(),
      q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date().toString(kMeFormatoData),
      meCampo(q, "CODFORNEC")};
    for (int i = 0; i < celulas.size(); ++i) SgVencFor->setItem(linha, i, new QTableWidgetItem(celulas.at(i)));
  }
  // When nothing was found a blank row is added, so the cell selected below exists. Choosing that
  // row does nothing, because its document cell is empty.
  if (SgVencFor->rowCount() == 1) SgVencFor->setRowCount(2);
  SgVencFor->setGeometry(100, 140, 400, 167);
  SgVencFor->setVisible(true);
  SgVencFor->raise();
  SgVencFor->setCurrentCell(1, 0);
  SgVencFor->setFocus();
  QApplication::restoreOverrideCursor();
}

void TMovEntPag::PEscondeGradeDocs()
{
  SgVencFor->clearContents();
  SgVencFor->setRowCount(0);
  SgVencFor->setVisible(false);
}

// Uses the chosen row as if its type and code had been typed. The texts are copied before the grid
// is hidden, since hiding deletes the cells. Row 0, with the titles, cannot be chosen.
void TMovEntPag::PEscolheDocumentoGrade()
{
  const int linha = SgVencFor->currentRow();
  if (linha < 1) return;
  auto celula = [this, linha](int col) {
    QTableWidgetItem* i = SgVencFor->item(linha, col);
    return i ? i->text() : QString();
  };
  const QString tipo = celula(0), docto = celula(1);
  if (docto.isEmpty()) return;
  PEscondeGradeDocs();
  TipoDocto->setText(tipo);
  CodDocto->setText(docto);
  if (FValidaDocumento(false)) {
    if (Dt_Emissao->isEnabled() && Dt_Emissao->isVisible()) TMessageUtil::PFoco(Dt_Emissao);
    else if (m_opcao != QLatin1String("C")) TMessageUtil::PFoco(BtCancelar);
  }
  // The consultation has loaded the document by now, so its complete key lets the split button
  // open.
  if (m_opcao == QLatin1String("C")) PHabilitaRateio();
}

// ---------------------------------------------------------------------------
// Search through the filter window

void TMovEntPag::BtPesqClick()
{
  if (!BtPesq->isEnabled()) return;
  PainelStatus->setText(QStringLiteral("Pesquisa"));
  TResultadoFiltroEntPag r;
  TFFiltroEntPag::FFiltra(&r);
  const bool temPeriodo = !meSoMascara(r.DataIni) && meData(r.DataIni).isValid();
  if (r.CodFornec.trimmed().isEmpty() && !temPeriodo) {
    m_opcao.clear();
    PainelStatus->clear();
    return;
  }
  QString sql = QStringLiteral("Select d.CODEMPRESA, d.CODFORNEC, f.NOME, d.TIPODOCTO, d.CODDOCTO, d.VALORDOCTO, "
                               "d.DT_VENCIMENTO From DOCUPAG d Left Join FORNECE f On f.CODFORNEC = d.CODFORNEC "
                               "Where d.CODEMPRESA = :E");
  if (!r.CodFornec.trimmed().isEmpty()) sql += QStringLiteral(" And d.CODFORNEC = :F");
  if (temPeriodo) sql += QStringLiteral(" And d.DT_EMISSAO Between :DI And :DF");
  sql += QStringLiteral(" Order By d.DT_VENCIMENTO, d.CODFORNEC, d.TIPODOCTO, d.CODDOCTO");
  TConsulta q(conexao());
  q.setSQL(sql);
  // With a single branch, the filter's branch is ignored in favour of the session's.
  q.ParamByName(QStringLiteral("E")).setAsString(m_variasFiliais ? r.CodEmpresa.trimmed() : filialSessao());
  if (!r.CodFornec.trimmed().isEmpty()) q.ParamByName(QStringLiteral("F")).setAsString(r.CodFornec.trimmed());
  if (temPeriodo) {
    QDate fim = meData(r.DataFim);
    // An open end becomes a date far in the future, so one BETWEEN serves both cases: a start of
    // 01/03/2024 with no end finds everything issued from that day on.
    if (!fim.isValid()) fim = QDate(2999, 1, 1);
    q.ParamByName(QStringLiteral("DI")).setAsDateTime(QDateTime(meData(r.DataIni), QTime(0, 0)));
    q.ParamByName(QStringLiteral("DF")).setAsDateTime(QDateTime(fim, QTime(0, 0)));
  }
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existe nenhum documento cadastrado."));
    m_opcao.clear();
    PainelStatus->clear();
    return;
  }
  m_conjunto.clear();
  GridEntDoc->clearContents();
  GridEntDoc->setRowCount(0);
  for (; !q.Eof(); q.Next()) {
    // Key and grid row are added in the same pass, so grid row n is entry n of the list.
    // PVoltacons depends on it, and sorting the grid on its own would open the wrong document.
    m_conjunto.append({meCampo(q, "CODEMPRESA"), meCampo(q, "TIPODOCTO"), meCampo(q, "CODDOCTO"),
                       meCampo(q, "CODFORNEC")});
    const int linha = GridEntDoc->rowCount();
    GridEntDoc->setRowCount(linha + 1);
    const QStringList celulas = {
      meCampo(q, "CODEMPRESA"), meCampo(q, "CODFORNEC"), meCampo(q, "NOME"), meCampo(q, "TIPODOCTO"),
      FFormataValor(QStringLiteral("###,###,###,##0.00"), q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()).trimmed(),
      q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date().toString(kMeFormatoData)};
    for (int i = 0; i < celulas.size(); ++i) GridEntDoc->setItem(linha, i, new QTableWidgetItem(celulas.at(i)));
  }
  // Mode P closes the mode buttons while the grid covers the form. The Ok and Cancel buttons are
  // hidden too, leaving Enter, a double click, the return button or Esc.
  PVoltaOpcao(QStringLiteral("P"));
  m_gradePesquisa = true;
  PainelBotoes->setVisible(false);
  PainelCampos->setVisible(false);
  BtOk->setVisible(false);
  BtCancelar->setVisible(false);
  GridEntDoc->setVisible(true);
  BtVoltar->setVisible(true);
  GridEntDoc->setCurrentCell(0, 0);
  GridEntDoc->setFocus();
}

// Leaves the grid for the document on its current row. That row number becomes the position in
// m_conjunto, the hidden panels come back, and the window goes on as a consultation with the
// arrows active.
void TMovEntPag::PVoltacons()
{
  const int linha = GridEntDoc->currentRow();
  if (linha < 0 || linha >= m_conjunto.size()) return;
  m_posicao = linha;
  GridEntDoc->setVisible(false);
  BtVoltar->setVisible(false);
  m_gradePesquisa = false;
  PainelCampos->setVisible(true);
  PainelBotoes->setVisible(true);
  BtOk->setVisible(true);
  BtCancelar->setVisible(true);
  const QString modo = m_opcao == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("C");
  PVoltaOpcao(modo);
  PainelStatus->setText(QStringLiteral("Consulta"));
  m_mostrado = true;
  PMostraDocumentoConjunto();
  TMessageUtil::PFoco(BtProximo);
}

void TMovEntPag::BtVoltarClick() { PCancela(); }

void TMovEntPag::BtPesqCodProjClick()
{
  TFPesqProjeto pesquisa(this);
  const int numero = pesquisa.FSelecionaProjeto();
  // Zero or less means that no project was picked, and the field keeps its text. A picked one is
  // checked as if typed, so a concluded project is refused here too and the tooltip gets the name.
  if (numero > 0) {
    CodProj->setText(QString::number(numero));
    FValidaProjeto();
  }
}

// ---------------------------------------------------------------------------
// Keyboard

bool TMovEntPag::FTeclaEnter()
{
  // Remembered before the base class moves the focus, because the checks below concern the field
  // being left and not the one reached. A check that refuses brings the focus back to its field.
  QWidget* deixado = focusWidget();
  if (pgNaGrade(SgVencFor, deixado)) {
    PEscolheDocumentoGrade();
    return true;
  }
  if (pgNaGrade(GridEntDoc, deixado)) {
    PVoltacons();
    return true;
  }
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  const bool consulta = m_opcao == QLatin1String("C");
  if (deixado == CodEmpresa || deixado == MostraEmpresa) {
    if (CodEmpresa->text().trimmed().isEmpty()) {
      PAbreListaVazia();
      return true;
    }
    // An accepted branch is what opens the fields of the running mode. Typing starts at the
    // operation when that field is open, otherwise at the supplier.
    if (FValidaFilial() && m_variasFiliais && !m_opcao.isEmpty()) {
      MostraEmpresa->setKeyValue(CodEmpresa->text());
      PCamposEnabled(m_opcao);
      TMessageUtil::PFoco(CodOper->isEnabled() ? CodOper : CodFornec);
    }
  } else if (deixado == CodOper) {
    FValidaOperacao(false);
  } else if (deixado == CodFornec) {
    // In a consultation the split button opens as soon as the third part of the key is valid,
    // whichever field was filled in last.
    if (FValidaFornecedor(false) && consulta) PHabilitaRateio();
  } else if (deixado == TipoDocto) {
    if (FValidaTipoDocto(false) && consulta) PHabilitaRateio();
  } else if (deixado == CodDocto) {
    if (FValidaDocumento(false) && consulta) PHabilitaRateio();
  } else if (deixado == ContaCxa) {
    FValidaContaCaixa();
  } else if (deixado == Dt_Emissao) {
    FValidaEmissao();
  } else if (deixado == Dt_Entrada) {
    FValidaEntrada();
  } else if (deixado == Dt_Vencimento) {
    FValidaVencimento();
  } else if (deixado == CodMoeda) {
    FValidaMoeda();
  } else if (deixado == ValorDocto) {
    FValidaValor();
  } else if (deixado == ValorDesc) {
    FValidaDesconto();
  } else if (deixado == Historico || deixado == Historico->lineEdit()) {
    if (FValidaHistorico(false)) TMessageUtil::PFoco(ContaCxa->isVisible() && ContaCxa->isEnabled() ? static_cast<QWidget*>(ContaCxa) : BtOk);
  } else if (deixado == CodProj) {
    FValidaProjeto();
  } else if (deixado == CodBanco) {
    FValidaBanco();
  } else if (deixado == CodCart) {
    if (FValidaCarteira()) TMessageUtil::PFoco(Anotacoes);
  } else if (deixado == CentroCusto) {
    FValidaCentroCusto();
  }
  // A lookup field left with its code given goes past its list.
  if (auto* lista = qobject_cast<TComboLookup*>(focusWidget()); lista && deixado && deixado != lista &&
                                                               lista->HelpKeyword() == deixado->objectName()) {
    // When the code was typed, the list beside it has nothing left to ask, so the focus skips it.
    // The dots are removed first because the cash account's mask leaves ".." in a blank field.
    const auto* codigo = qobject_cast<QLineEdit*>(deixado);
    if (codigo && !codigo->text().remove(QLatin1Char('.')).trimmed().isEmpty()) {
      PMoveFoco(this, true);
      return true;
    }
  }
  PAbreListaVazia();
  return true;
}

// Drops down the list that has just received the focus when its code is still blank, so the user
// can choose without another key. A list already open, or one whose code is filled in, is left
// alone.
void TMovEntPag::PAbreListaVazia()
{
  auto* lista = qobject_cast<TComboLookup*>(focusWidget());
  if (!lista || !lista->isEnabled() || FListaAberta(lista)) return;
  const auto* codigo = PainelCampos->findChild<QLineEdit*>(lista->HelpKeyword());
  if (codigo && codigo->text().remove(QLatin1Char('.')).trimmed().isEmpty())
    lista->showPopup();
}

// Closes an open list on Esc and clears the code that belongs to it. Returning true ends the key
// press here, so the same Esc does not go on to FTeclaEsc and cancel the whole operation. The
// event's target is the list's view and not the combo box, hence the comparison with view().
bool TMovEntPag::FEscNaListaAberta(QObject* alvo)
{
  struct TListaEsc {
    QComboBox* lista;
    QLineEdit* codigo;   // cleared (null: the history's text)
    QWidget* foco;       // focused afterwards (null: stays)
  };
  const bool entradaFiliais = m_variasFiliais && (m_opcao == QLatin1String("I") || m_opcao == QLatin1String("A") ||
                                                  m_opcao == QLatin1String("E") || m_opcao == QLatin1String("C"));
  const TListaEsc listas[] = {{MostraTipoDoc, TipoDocto, TipoDocto},
                              {MostraBanco, CodBanco, BtOk},
                              {mostraCarteira, CodCart, BtOk},
                              {MostraCx, ContaCxa, ContaCxa},
                              {MostraCentroCusto, CentroCusto, CentroCusto},
                              {Historico, nullptr, nullptr},
                              {entradaFiliais ? MostraEmpresa : nullptr, CodEmpresa, nullptr}};
  for (const TListaEsc& l : listas) {
    if (!l.lista || !FListaAberta(l.lista) || alvo != l.lista->view()) continue;
    l.lista->hidePopup();
    if (l.codigo) {
      l.codigo->clear();
      // Without a branch the remaining fields close, just as when its code is erased by hand.
      if (l.codigo == CodEmpresa) PHabilitaCampos(false);
    } else {
      Historico->setCurrentIndex(-1);
      Historico->setEditText(QString());
    }
    if (l.foco) TMessageUtil::PFoco(l.foco);
    return true;
  }
  return false;
}

bool TMovEntPag::FTeclaAcima()
{
  if (focusWidget() == CodOper) return false;
  return TFrmBasico::FTeclaAcima();
}

// Undoes one layer per key press: first the floating grid, then the running mode, then the search
// results, and only in the idle state the window itself. The key counts as handled even when
// nothing was left to undo.
bool TMovEntPag::FTeclaEsc()
{
  if (SgVencFor->isVisible()) {
    PEscondeGradeDocs();
    if (m_opcao == QLatin1String("A")) TMessageUtil::PFoco(CodDocto->isEnabled() ? CodDocto : Dt_Entrada);
    return true;
  }
  if (m_opcao == QLatin1String("I") || m_opcao == QLatin1String("A") || m_opcao == QLatin1String("E") ||
      m_opcao == QLatin1String("C")) {
    PCancela();
    return true;
  }
  if (m_gradePesquisa || m_opcao == QLatin1String("P")) {
    BtVoltarClick();
    return true;
  }
  if (m_ociosa) close();
  return true;
}

namespace {
// A function key does what a click on its button does, under the same limits: with the button
// closed or hidden nothing runs, and false tells the caller that the key was not used.
bool meAciona(QPushButton* b)
{
  if (!b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}
} // namespace

bool TMovEntPag::FTeclaF2() { return meAciona(BtInc); }
bool TMovEntPag::FTeclaF3() { return meAciona(BtAlt); }
bool TMovEntPag::FTeclaF4() { return meAciona(BtExc); }
bool TMovEntPag::FTeclaF5() { return meAciona(BtCons); }
bool TMovEntPag::FTeclaF8() { return meAciona(BtPesq); }
bool TMovEntPag::FTeclaF12() { return meAciona(BtPesqDoc); }

bool TMovEntPag::eventFilter(QObject* alvo, QEvent* evento)
{
  if (!m_montada) return TFrmBasico::eventFilter(alvo, evento);
  // Esc on an open list (the list sees it first as a shortcut override).
  if ((evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && FEscNaListaAberta(alvo)) {
    // Accepting a shortcut override tells Qt not to run the key as a shortcut, so Esc stays with
    // the list.
    evento->accept();
    return true;
  }
  // "&Ok" and "&Rateio": their Alt letter puts the focus on them (the
  // button is then pressed as any other, with Enter or a click).
  if (evento->type() == QEvent::Shortcut && (alvo == BtOk || alvo == BtRateio)) {
    auto* b = static_cast<QPushButton*>(alvo);
    if (b->isEnabled() && b->isVisible()) TMessageUtil::PFoco(b);
    return true;
  }
  // Entering the currency when there is only one: it is put in place and
  // the value comes next.
  if (alvo == CodMoeda && evento->type() == QEvent::FocusIn && CodMoeda->isEnabled() && MostraMoeda->count() == 1) {
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Coming back to the window or closing a popup also gives the field focus. Those are left out,
    // otherwise the user would be thrown on to the value without having moved there.
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
      CodMoeda->setText(QStringLiteral("01"));
      MostraMoeda->setKeyValue(CodMoeda->text());
      if (ValorDocto->isEnabled()) {
        TMessageUtil::PFoco(ValorDocto);
        // The focus is already elsewhere, so this event goes no further.
        return true;
      }
    }
  }
  // Entering the history drops its list down.
  if ((alvo == Historico || alvo == Historico->lineEdit()) && evento->type() == QEvent::FocusIn && Historico->isEnabled() && Historico->count() > 0 &&
      !FListaAberta(Historico))
    Historico->showPopup();
  // The reminder about the Tab key shows only while the notes have the focus.
  if (alvo == Anotacoes && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
    LbNotaAnotacoes->setVisible(evento->type() == QEvent::FocusIn);
  return TFrmBasico::eventFilter(alvo, evento);
}

void TMovEntPag::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous events, such as restoring a minimised window, do not count. The position is set
  // once: after the first success the flag stays true, so a window the user has moved is not put
  // back.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

void TMovEntPag::closeEvent(QCloseEvent* evento)
{
  // A window closed in the middle of an operation is reset first, so it is idle if it is shown
  // again. Unsaved typing is dropped without a question.
  if (!m_opcao.isEmpty()) PCancela();
  TFrmBasico::closeEvent(evento);
}

// "&Importar": the spreadsheet import, modal.
void TMovEntPag::btImportarClick()
{
  if (!btImportar->isEnabled()) return;
  TFImportarDocumentosPagar::FAbre();
}
