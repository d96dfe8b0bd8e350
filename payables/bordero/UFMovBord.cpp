/*
 * Lists the open payables of a due-date range as provisional borderôs, then issues or reissues one
 * at a time and prints it. BtProcessaClick fills m_agrupamento and m_candidatos; PItensBord copies
 * one group's documents into m_docs, where marks and interest are edited before BtEmiteClick saves
 * and prints them. Reissue bypasses the list: BtReEmitirClick opens the number field and PReemitir
 * loads m_docs from an issued borderô. m_reemissao separates the two modes, and m_preenchendo
 * silences the grid signals while code fills cells. BtLimparClick brings all this state back to
 * the start.
 */
#include "payables/bordero/UFMovBord.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/bordero/UFMvBoCh.h"
#include "payables/bordero/UImpressaoTextoBordero.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/settlement/UApoioJanelasAp.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TFMovBord* FMovBord = nullptr;

namespace {

const QString kMbData = QStringLiteral("dd/MM/yyyy");

// Two decimals in Brazilian format: 1234.5 gives "1.234,50".
QString mbValor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// A date mask with nothing typed, such as "__/__/____", counts as empty because slashes and
// underscores are dropped first.
bool mbVazia(const QLineEdit* e) { return QString(e->text()).remove(u'/').remove(u'_').trimmed().isEmpty(); }

// Text that is not a complete dd/MM/yyyy date gives an invalid QDate, so the fields must be
// completed and checked before this is used.
QDate mbDataDe(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), kMbData); }

// The special portfolios and the default bank of the payables parameters.
struct TMbParametros {
  // An empty portfolio code means that it is not set, and PNominalPadrao then skips its rule.
  QString CartNominal, CartComp, CartFor, BancoPad;
};

TMbParametros mbParametros(TConexaoBanco* cn)
{
  TMbParametros p;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODCARTNOMI, CODCARTCOMP, CODCARTFOR, CODBANCOPAD FROM PARAPAG"));
  q.Open();
  // Without a parameters row every code stays empty, which is not an error.
  if (q.IsEmpty()) return p;
  p.CartNominal = q.Fields(0).AsString().trimmed();
  p.CartComp = q.Fields(1).AsString().trimmed();
  p.CartFor = q.Fields(2).AsString().trimmed();
  p.BancoPad = q.Fields(3).AsString().trimmed();
  return p;
}

// A name read by its code (empty when there is none).
QString mbNome(TConexaoBanco* cn, const QString& sql, const QString& codigo, bool* achou = nullptr)
{
  TConsulta q(cn);
  q.setSQL(sql);
  // The statement passed in must call its parameter C and select the name as its first column.
  q.ParamByName("C").setAsString(codigo);
  q.Open();
  // Tells a missing row from a row whose name is blank, since both return empty text.
  if (achou) *achou = !q.IsEmpty();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QTableWidget* mbGrade(QWidget* pai, const char* nome, const QStringList& titulos)
{
  auto* g = new QTableWidget(pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setColumnCount(int(titulos.size()));
  g->setHorizontalHeaderLabels(titulos);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  PAjustaColunasAosTitulos(g);
  return g;
}

void mbCelula(QTableWidget* g, int linha, int coluna, const QString& texto, bool direita, bool editavel = false)
{
  auto* it = new QTableWidgetItem(texto);
  if (direita) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Cells are read-only unless asked otherwise, so the grid's edit triggers can open an editor
  // only in cells created as editable.
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editavel) f |= Qt::ItemIsEditable;
  it->setFlags(f);
  g->setItem(linha, coluna, it);
}

// Position of "Juros/Multa" in GridBord, the only editable column. It must follow the order of the
// titles given to that grid and of the texts in PMostraDocumentos.
constexpr int kMbColJuros = 7;

} // namespace

// The widgets come first, then the signals and event filters, and BtLimparClick near the end,
// because it touches fields, grids and buttons of both tabs.
TFMovBord::TFMovBord(QWidget* pai)
  : TFrmBasico(pai), PMovBord(std::make_unique<TPrintFast>()), m_dm2(std::make_unique<TDm2>())
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Movimento de Borderôs"));
  const auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    // A size of 0 leaves the length unlimited, as the two totals need.
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  Paginas = new QTabWidget(this);
  Paginas->setObjectName(QStringLiteral("Paginas"));

  // Tab "Borderôs": the due-date range, the payment date and the list.
  auto* abaBorderos = new QWidget(Paginas);
  DataIni = pgEditData(abaBorderos, "DataIni");
  DataFim = pgEditData(abaBorderos, "DataFim");
  DataPgto = pgEditData(abaBorderos, "DataPgto");
  BtProcessa = pgBotao(abaBorderos, QStringLiteral("&Localizar"), "BtProcessa");
  BtProcessa->setToolTip(QStringLiteral("Localiza  documento com a Dt. de Vencimento informada"));
  BtLimpar = pgBotao(abaBorderos, QStringLiteral("&Limpar"), "BtLimpar");
  BtLimpar->setToolTip(QStringLiteral("Cancela todos os documentos selecionados"));
  GridNumBord = mbGrade(abaBorderos, "GridNumBord",
                        {QStringLiteral("Sel."), QStringLiteral("Num. Borderô"), QStringLiteral("Carteira"),
                         QStringLiteral("Descrição"), QStringLiteral("Valor Total"), QStringLiteral("Banco")});
  GridNumBord->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The column stays in the grid, so the borderô number is column 1 and the code selects cells
  // there instead of in the hidden column.
  GridNumBord->setColumnHidden(0, true);
  auto* datas = new QGridLayout;
  datas->addWidget(new QLabel(QStringLiteral("Dt. Vencimento"), abaBorderos), 0, 0);
  datas->addWidget(DataIni, 0, 1);
  datas->addWidget(new QLabel(QStringLiteral("a"), abaBorderos), 0, 2);
  datas->addWidget(DataFim, 0, 3);
  datas->addWidget(new QLabel(QStringLiteral("Data de Pagamento"), abaBorderos), 1, 0);
  datas->addWidget(DataPgto, 1, 1);
  datas->addWidget(BtProcessa, 0, 5);
  datas->addWidget(BtLimpar, 1, 5);
  datas->setColumnStretch(4, 1);
  auto* caixaLista = new QGroupBox(QStringLiteral("Borderôs a serem emitidos"), abaBorderos);
  (new QVBoxLayout(caixaLista))->addWidget(GridNumBord);
  auto* vb = new QVBoxLayout(abaBorderos);
  vb->addLayout(datas);
  vb->addWidget(caixaLista, 1);
  Paginas->addTab(abaBorderos, QStringLiteral("Borderôs"));

  // Tab "Documentos": the borderô opened, its payee, note and documents.
  auto* abaDocs = new QWidget(Paginas);
  NumBord = edit("NumBord", 12);
  NumBord->setParent(abaDocs);
  pgMaiusculas(NumBord);
  Nominal = edit("Nominal", 50);
  Nominal->setParent(abaDocs);
  pgMaiusculas(Nominal);
  Observacao = edit("Observacao", 55);
  Observacao->setParent(abaDocs);
  pgMaiusculas(Observacao);
  TotalGeral = edit("TotalGeral", 0);
  TotalSelec = edit("TotalSelec", 0);
  for (QLineEdit* t : {TotalGeral, TotalSelec}) {
    t->setParent(abaDocs);
    t->setReadOnly(true);
    // The totals are results, so the focus passes them by.
    t->setFocusPolicy(Qt::NoFocus);
    t->setAlignment(Qt::AlignRight);
  }
  GridBord = mbGrade(abaDocs, "GridBord",
                     {QStringLiteral("Sel."), QStringLiteral("Emp."), QStringLiteral("Fornecedor"),
                      QStringLiteral("Tipo"), QStringLiteral("Nº Documento"), QStringLiteral("Valor"),
                      QStringLiteral("Desconto"), QStringLiteral("Juros/Multa"), QStringLiteral("Val. Liq.")});
  // Typing or the edit key opens a cell. Double click is left out because it toggles the
  // document's mark.
  GridBord->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  BtEmite = pgBotao(abaDocs, QStringLiteral("&Emitir"), "BtEmite");
  BtEmite->setToolTip(QStringLiteral("Imprime um borderô"));
  auto* campos = new QGridLayout;
  campos->addWidget(new QLabel(QStringLiteral("Nº Borderô"), abaDocs), 0, 0);
  campos->addWidget(NumBord, 0, 1);
  campos->addWidget(new QLabel(QStringLiteral("Nominal a "), abaDocs), 1, 0);
  campos->addWidget(Nominal, 1, 1);
  campos->addWidget(new QLabel(QStringLiteral("Observação"), abaDocs), 2, 0);
  campos->addWidget(Observacao, 2, 1);
  auto* caixaDocs = new QGroupBox(QStringLiteral("&Documentos Selecionados"), abaDocs);
  (new QVBoxLayout(caixaDocs))->addWidget(GridBord);
  auto* totais = new QHBoxLayout;
  totais->addWidget(new QLabel(QStringLiteral("Total Geral: "), abaDocs));
  totais->addWidget(TotalGeral);
  totais->addWidget(new QLabel(QStringLiteral("Total Selecionado:"), abaDocs));
  totais->addWidget(TotalSelec);
  totais->addStretch();
  totais->addWidget(BtEmite);
  auto* vd = new QVBoxLayout(abaDocs);
  vd->addLayout(campos);
  vd->addWidget(caixaDocs, 1);
  vd->addLayout(totais);
  Paginas->addTab(abaDocs, QStringLiteral("Documentos"));

  BtReEmitir = pgBotao(this, QStringLiteral("&Reemitir"), "BtReEmitir");
  BtReEmitir->setToolTip(QStringLiteral("Reemiti um Borderô"));
  BtCheques = pgBotao(this, QStringLiteral("&Cheques"), "BtCheques");
  BtCheques->setToolTip(QStringLiteral("Lança os Cheques para borderôs emitidos"));
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QPushButton* b : {BtReEmitir, BtCheques, BtSair}) botoes->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Paginas, 1);
  v->addLayout(botoes);
  resize(760, 520);

  connect(BtProcessa, &QPushButton::clicked, this, &TFMovBord::BtProcessaClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFMovBord::BtLimparClick);
  connect(BtEmite, &QPushButton::clicked, this, &TFMovBord::BtEmiteClick);
  connect(BtReEmitir, &QPushButton::clicked, this, &TFMovBord::BtReEmitirClick);
  connect(BtCheques, &QPushButton::clicked, this, &TFMovBord::BtChequesClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // Double click opens the documents tab, while moving to another row only loads its documents
  // behind the list.
  connect(GridNumBord, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PItensBord(linha, true); });
  connect(GridNumBord, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
    // A move between columns of the same row is ignored; reloading there would discard the marks,
    // interest, payee and note already entered.
    if (!m_preenchendo && linha != anterior) PItensBord(linha, false);
  });
  connect(GridBord, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PAlternaMarca(linha); });
  connect(GridBord, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    // The signal comes for a change in any cell, so only the interest column is handled, and only
    // when the user made the change.
    if (!m_preenchendo && it->column() == kMbColJuros) PJurosEditado(it->row());
  });
  GridNumBord->installEventFilter(this);
  GridBord->installEventFilter(this);

  // The branch's name for the printout, as it is when the window opens.
  try {
    // A failed read leaves the name blank and does not keep the window from opening. The name is
    // cut to 30 characters.
    m_nomeEmpresa = mbNome(conexao(), QStringLiteral("SELECT NOMEEMPRESA FROM FILIAIS WHERE CODEMPRESA = :C"),
                           EmpresaAtual)
                      .left(30);
  } catch (const EErro&) {
  }
  BtLimparClick();
  FMovBord = this;
}

TFMovBord::~TFMovBord()
{
  // The cheques window does not outlive the window that opened it.
  if (m_cheques) m_cheques->close();
  // Cleared only if no newer window has taken the pointer.
  if (FMovBord == this) FMovBord = nullptr;
}

void TFMovBord::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // A show that comes from the window system, such as a restore after minimising, must not move
  // the user back to the first tab.
  if (evento->spontaneous()) return;
  PPosicionaJanelaCadastro(this);
  Paginas->setCurrentIndex(0);
  TMessageUtil::PFoco(DataIni);
}

// Key that links a grid document to its candidate in m_candidatos. The parts are trimmed so that
// padding makes no difference: "01 ", "NF", "123 " and "F1" give "01|NF|123|F1".
QString TFMovBord::FChaveDoc(const QString& empresa, const QString& tipo, const QString& docto, const QString& fornec)
{
  return empresa.trimmed() + u'|' + tipo.trimmed() + u'|' + docto.trimmed() + u'|' + fornec.trimmed();
}

QString TFMovBord::FDescricaoCarteira(const QString& codCart)
{
  const auto it = m_descricoes.constFind(codCart);
  if (it != m_descricoes.constEnd()) return *it;
  const QString d = mbNome(conexao(), QStringLiteral("SELECT DESCRICAO FROM CARTEIR WHERE CODCART = :C"), codCart);
  // An empty description is kept too, so an unregistered portfolio is looked up once and not again
  // for each borderô. BtProcessaClick empties the cache at the start of each new list.
  m_descricoes.insert(codCart, d);
  return d;
}

// ------------------------------------------------------------ fields

bool TFMovBord::FVerificaDatas(QLineEdit* campo)
{
  // An empty limit opens the range on its side and is accepted without comparing it with the other
  // one; the search checks both again when they are filled.
  if (mbVazia(campo)) {
    campo->setText(campo == DataIni ? QStringLiteral("01/01/1950") : QStringLiteral("01/01/2999"));
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        campo == DataIni ? QStringLiteral("Ini") : QStringLiteral("Fim"));
}

void TFMovBord::PCompletaDataPgto()
{
  if (mbVazia(DataPgto)) DataPgto->setText(QDate::currentDate().toString(kMbData));
  else DataPgto->setText(pgCompletaData(DataPgto->text()));
}

// Enter acts according to the field that has the focus, and goes on to the base behaviour only
// when that field's check lets it.
bool TFMovBord::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (foco == GridNumBord) {
    PItensBord(GridNumBord->currentRow(), true);
    return true;
  }
  if (foco == DataIni || foco == DataFim) {
    if (FVerificaDatas(static_cast<QLineEdit*>(foco))) return TFrmBasico::FTeclaEnter();
    // The key is reported as handled, so the focus stays on the refused date.
    return true;
  }
  if (foco == DataPgto) PCompletaDataPgto();
  // The number is enabled in reissue only until its documents are loaded; after that Enter no
  // longer reads it again.
  if (foco == NumBord && m_reemissao && NumBord->isEnabled()) {
    PReemitir();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

// Esc undoes one level at a time: the cheques window, then the documents tab, then the list, and
// only then the base behaviour. In reissue the documents tab has no list behind it, so everything
// is cleared at once.
bool TFMovBord::FTeclaEsc()
{
  if (m_cheques) {
    m_cheques->close();
    return true;
  }
  if (Paginas->currentIndex() == 1) {
    if (m_reemissao) BtLimparClick();
    else {
      Paginas->setCurrentIndex(0);
      TMessageUtil::PFoco(GridNumBord->rowCount() > 0 ? static_cast<QWidget*>(GridNumBord) : DataIni);
    }
    return true;
  }
  // The list is disabled during a reissue, so from the first tab Esc ends the reissue first and
  // the base behaviour waits for another press.
  if (GridNumBord->rowCount() == 0 && GridNumBord->isEnabled()) return TFrmBasico::FTeclaEsc();
  BtLimparClick();
  return true;
}

bool TFMovBord::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == GridNumBord && evento->type() == QEvent::FocusIn && GridNumBord->rowCount() > 0 &&
      GridNumBord->currentRow() < 0)
    GridNumBord->setCurrentCell(0, 1);
  if (alvo == GridBord && evento->type() == QEvent::KeyPress) { // a cell being edited has the key itself
    auto* k = static_cast<QKeyEvent*>(evento);
    const int linha = GridBord->currentRow();
    if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
      PAlternaMarca(linha);
      // Consumed, because the grid's edit triggers would otherwise open an editor with the space.
      return true;
    }
    // An empty interest cell of the current row starts at "0,00".
    if (linha >= 0 && GridBord->item(linha, kMbColJuros) && GridBord->item(linha, kMbColJuros)->text().isEmpty()) {
      // Filling in the zero is not an edit by the user and must not reach PJurosEditado.
      const QSignalBlocker bloqueio(GridBord);
      GridBord->item(linha, kMbColJuros)->setText(QStringLiteral("0,00"));
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// ------------------------------------------------------------ search and list

void TFMovBord::PPreencheDatas()
{
  // Both limits are filled before either is checked, so the period check does not meet an empty
  // date.
  if (mbVazia(DataIni)) DataIni->setText(QStringLiteral("01/01/1950"));
  if (mbVazia(DataFim)) DataFim->setText(QStringLiteral("01/01/2999"));
  if (mbVazia(DataPgto)) DataPgto->setText(QDate::currentDate().toString(kMbData));
}

void TFMovBord::BtProcessaClick()
{
  if (!BtProcessa->isEnabled()) return;
  PPreencheDatas();
  if (!FVerificaDatas(DataIni) || !FVerificaDatas(DataFim)) return;
  PCompletaDataPgto();
  // Reissue uses the same fields and m_docs, so it stays off while there is a list. An empty
  // search turns it on again through BtLimparClick.
  BtReEmitir->setEnabled(false);
  QList<TCandidatoBordero> candidatos;
  try {
    TBorderoBO bo(conexao());
    candidatos = bo.FCandidatos(EmpresaAtual, mbDataDe(DataIni), mbDataDe(DataFim));
    if (candidatos.isEmpty()) {
      TMessageUtil::FAlerta(bordero::kSemDados);
      BtLimparClick();
      return;
    }
    // Descriptions are read anew for each list, before FAgrupa asks for them.
    m_descricoes.clear();
    const TMbParametros p = mbParametros(conexao());
    // The numbers given here follow the counter but reserve nothing; the final number comes from
    // FEmitir.
    m_agrupamento = TBorderoBO::FAgrupa(candidatos, bo.FContador(EmpresaAtual), p.CartNominal,
                                        [this](const QString& c) { return FDescricaoCarteira(c); });
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    // After a failure the dates stay as typed and the search can be repeated.
    BtReEmitir->setEnabled(true);
    return;
  }
  // Keeps the portfolio and issue date of each document, which TDocumentoBordero does not carry
  // and the printing needs.
  m_candidatos.clear();
  for (const TCandidatoBordero& c : candidatos)
    m_candidatos.insert(FChaveDoc(c.CodEmpresa, c.TipoDocto, c.CodDocto, c.CodFornec), c);
  {
    // Changes of the current cell during the fill must not load documents from a grid that is half
    // built.
    m_preenchendo = true;
    GridNumBord->setRowCount(int(m_agrupamento.grupos.size()));
    for (int i = 0; i < m_agrupamento.grupos.size(); ++i) {
      const TGrupoBordero& g = m_agrupamento.grupos[i];
      const QStringList t{QString(), g.NumBord, g.CodCart, g.Descricao, mbValor(g.Total), g.CodBanco};
      for (int k = 0; k < t.size(); ++k) mbCelula(GridNumBord, i, k, t[k], k == 4);
    }
    PAlargaColunasAoConteudo(GridNumBord);
    // With no current row, selecting row 0 afterwards is a real change from -1 to 0 and loads the
    // first borderô.
    GridNumBord->setCurrentCell(-1, -1);
    m_preenchendo = false;
  }
  TotalGeral->setText(mbValor(m_agrupamento.totalGeral));
  // One list at a time: the search comes back when the list is cleared or its last borderô has
  // been issued.
  BtProcessa->setEnabled(false);
  TMessageUtil::PFoco(GridNumBord);
  // The event filter has already chosen the first row if the grid received the focus; this covers
  // the case where it did not.
  if (GridNumBord->currentRow() < 0) GridNumBord->setCurrentCell(0, 1);
}

void TFMovBord::PItensBord(int linha, bool mostraDocumentos)
{
  // Grid rows and m_agrupamento.grupos share their indexes, so whatever removes one must remove
  // the other. In reissue m_docs belongs to the typed number and the list may not replace it.
  if (linha < 0 || linha >= m_agrupamento.grupos.size() || m_reemissao) return;
  const TGrupoBordero& g = m_agrupamento.grupos[linha];
  NumBord->setText(g.NumBord);
  // Payee and note belong to one borderô, so whatever was typed for the previous row is dropped.
  Nominal->clear();
  Observacao->clear();
  m_docs.clear();
  // Works on copies: marks and interest changed in m_docs never reach m_agrupamento, and opening
  // the borderô again starts with every document marked and the original interest.
  for (TDocumentoBordero d : m_agrupamento.documentos)
    if (d.NumBord == g.NumBord) {
      d.Marcado = true;
      m_docs << d;
    }
  PMostraDocumentos();
  TotalGeral->setText(mbValor(g.Total));
  TotalSelec->setText(mbValor(g.Total));
  // Recomputes each net amount and replaces the selected total just written.
  PNovoValorTodos();
  try {
    // Failing to find a payee only warns; the borderô still opens and the payee can be typed.
    PNominalPadrao(g);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  BtEmite->setEnabled(true);
  if (mostraDocumentos) {
    Paginas->setCurrentIndex(1);
    TMessageUtil::PFoco(Nominal);
  }
}

// The payee a borderô starts with: the supplier for the nominal portfolio,
// the default bank for the company's portfolio, the borderô's bank for the
// bank's portfolio (each later match overwriting).
void TFMovBord::PNominalPadrao(const TGrupoBordero& g)
{
  const TMbParametros p = mbParametros(conexao());
  bool achou = false;
  if (!p.CartNominal.isEmpty() && g.CodCart == p.CartNominal) {
    // A borderô of the nominal portfolio holds a single supplier, so the first document is enough.
    const QString fornec = m_docs.isEmpty() ? QString() : m_docs.first().CodFornec;
    achou = !fornec.isEmpty() && apFLocalizaFornece(*m_dm2, fornec);
    // A supplier that is not found leaves a single space, not an empty field.
    Nominal->setText(achou ? apNomeFornece(*m_dm2).left(50) : QStringLiteral(" "));
  }
  const QString nomeBanco = QStringLiteral("SELECT NOMEBANCO FROM BANCOS WHERE CODBANCO = :C");
  if (!p.CartComp.isEmpty() && g.CodCart == p.CartComp) {
    const QString nome = mbNome(conexao(), nomeBanco, p.BancoPad, &achou);
    // A bank that is not registered leaves the payee as it was.
    if (achou) Nominal->setText(nome);
  }
  if (!p.CartFor.isEmpty() && g.CodCart == p.CartFor) {
    // Only the first four characters of the borderô's bank code are looked up in BANCOS.
    const QString nome = mbNome(conexao(), nomeBanco, g.CodBanco.left(4), &achou);
    if (achou) Nominal->setText(nome);
  }
}

// ------------------------------------------------------------ documents

void TFMovBord::PMostraDocumentos()
{
  // Each cell written fires itemChanged; without the flag, filling the interest column would be
  // taken as edits by the user.
  m_preenchendo = true;
  GridBord->setRowCount(int(m_docs.size()));
  for (int i = 0; i < m_docs.size(); ++i) {
    const TDocumentoBordero& d = m_docs[i];
    const QStringList t{d.Marcado ? QStringLiteral("*") : QString(),
                        d.CodEmpresa,
                        d.CodFornec + u'-' + d.NomeFornec.left(30),
                        d.TipoDocto,
                        d.CodDocto,
                        mbValor(d.Valor),
                        mbValor(d.Desconto),
                        mbValor(d.Juros),
                        mbValor(d.Liquido)};
    // Columns from 5 on hold amounts and are right-aligned; only the interest can be edited.
    for (int k = 0; k < t.size(); ++k) mbCelula(GridBord, i, k, t[k], k >= 5, k == kMbColJuros);
  }
  // No value cut: "Val. Liq." and the supplier whole.
  PAlargaColunasAoConteudo(GridBord);
  m_preenchendo = false;
}

void TFMovBord::PNovoValorTodos()
{
  // Only marked documents count. With one marked at value 100, discount 10 and interest 5, and
  // another of 50 unmarked, the selected total is 95,00. An unmarked document keeps the net amount
  // it had.
  double selecionado = 0;
  m_preenchendo = true;
  for (int i = 0; i < m_docs.size(); ++i) {
    TDocumentoBordero& d = m_docs[i];
    if (!d.Marcado) continue;
    selecionado += d.Valor + d.Juros - d.Desconto;
    d.Liquido = d.Valor - d.Desconto + d.Juros;
    if (QTableWidgetItem* it = GridBord->item(i, 8)) it->setText(mbValor(d.Liquido));
  }
  m_preenchendo = false;
  TotalSelec->setText(mbValor(selecionado));
}

void TFMovBord::PAlternaMarca(int linha)
{
  if (linha < 0 || linha >= m_docs.size()) return;
  m_docs[linha].Marcado = !m_docs[linha].Marcado;
  if (QTableWidgetItem* it = GridBord->item(linha, 0)) {
    // Only the display changes here; the mark itself lives in m_docs.
    const QSignalBlocker bloqueio(GridBord);
    it->setText(m_docs[linha].Marcado ? QStringLiteral("*") : QString());
  }
  // Also refreshes the net amount of a document whose interest was changed while it was unmarked.
  PNovoValorTodos();
}

void TFMovBord::PJurosEditado(int linha)
{
  if (linha < 0 || linha >= m_docs.size()) return;
  QTableWidgetItem* it = GridBord->item(linha, kMbColJuros);
  // The last accepted interest is the fallback: text that cannot be read gives a warning and the
  // old amount returns to the cell.
  double juros = m_docs[linha].Juros;
  try {
    juros = FTextoParaValor(it->text().trimmed());
  } catch (const EErro&) {
    TMessageUtil::FAlerta(bordero::kValorInvalido);
  }
  m_docs[linha].Juros = juros;
  {
    // The cell is rewritten in the standard format, so 12.5 shows as "12,50". Without the blocker
    // this write would call the method again.
    const QSignalBlocker bloqueio(GridBord);
    it->setText(mbValor(juros));
  }
  PNovoValorTodos();
}

// ------------------------------------------------------------ issue and reissue

void TFMovBord::BtEmiteClick()
{
  if (!BtEmite->isEnabled()) return;
  // The destination first; a cancel in issue mode still spends the number,
  // so that the next attempt issues the following one.
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  activateWindow(); // the dialog gone, this window has the keys again
  // The dialog leaves its answer in this global: "C" means cancelled, and PImprime later reads "V"
  // as preview.
  if (OpcaoImpressao == u"C") {
    if (!m_reemissao) {
      try {
        NumBord->setText(TBorderoBO(conexao()).FTomaNumero(EmpresaAtual, NumBord->text()));
      } catch (const EErro& erro) {
        TMessageUtil::FAlerta(erro.mensagem());
      }
    }
    Paginas->setCurrentIndex(0);
    return;
  }
  // Kept before the field is overwritten with the number issued, which may differ if the counter
  // has moved on. PRetiraDaLista looks for the row under the provisional number.
  const QString provisorio = NumBord->text().trimmed();
  TEmissaoBordero e;
  e.CodEmpresa = EmpresaAtual;
  e.NumBord = provisorio;
  e.Reemissao = m_reemissao;
  e.DtPagto = mbDataDe(DataPgto);
  e.Nominal = Nominal->text();
  e.Observacao = Observacao->text();
  // Unmarked documents are passed as well, because the issue has to release them.
  e.Documentos = m_docs;
  QString numero;
  try {
    numero = TBorderoBO(conexao()).FEmitir(e);
  } catch (const EErro& erro) {
    TMessageUtil::FAlerta(erro.mensagem());
    // Nothing was issued, so the documents, marks and interest stay on screen for another attempt.
    return;
  }
  NumBord->setText(numero);
  // The documents of a borderô share one portfolio, so the first one's candidate supplies it.
  // Without documents the code is empty.
  const QString codCart =
    m_docs.isEmpty() ? QString()
                     : m_candidatos.value(FChaveDoc(m_docs.first().CodEmpresa, m_docs.first().TipoDocto,
                                                    m_docs.first().CodDocto, m_docs.first().CodFornec))
                         .CodCart;
  try {
    // The issue is already saved at this point. A printing error only warns, and the steps below
    // still take the borderô off the list so that it is not issued twice.
    PImprime(numero, codCart);
  } catch (const EErro& erro) {
    TMessageUtil::FAlerta(erro.mensagem());
  }
  // A reissue came from a typed number and has no list to return to.
  if (m_reemissao) {
    BtLimparClick();
    return;
  }
  PRetiraDaLista(provisorio);
  // With the last borderô gone, the window returns to the start and a new search becomes possible.
  if (GridNumBord->rowCount() == 0) {
    BtLimparClick();
    return;
  }
  // Back to the list; the borderô issued leaves the documents tab.
  NumBord->clear();
  Nominal->clear();
  Observacao->clear();
  m_docs.clear();
  PMostraDocumentos();
  TotalSelec->clear();
  // Must come before the focus goes back to the list: the grid has no current row now, so
  // receiving the focus selects the first one, and PItensBord loads it and enables this button
  // again.
  BtEmite->setEnabled(false);
  Paginas->setCurrentIndex(0);
  raise();
  activateWindow();
  TMessageUtil::PFoco(GridNumBord);
}

void TFMovBord::PRetiraDaLista(const QString& numero)
{
  for (int i = 0; i < m_agrupamento.grupos.size(); ++i) {
    if (m_agrupamento.grupos[i].NumBord != numero) continue;
    // Group and grid row go together to keep their indexes equal. The documents stay in
    // m_agrupamento, where no remaining group refers to them.
    m_agrupamento.grupos.removeAt(i);
    // Removing a row moves the current cell, which would load a neighbouring borderô in the middle
    // of the removal.
    m_preenchendo = true;
    GridNumBord->removeRow(i);
    GridNumBord->setCurrentCell(-1, -1);
    m_preenchendo = false;
    return;
  }
}

void TFMovBord::PImprime(const QString& numero, const QString& codCart)
{
  TDadosImpressaoBordero d;
  d.NumBord = numero;
  d.DataPagto = DataPgto->text();
  d.VencIni = DataIni->text();
  d.VencFim = DataFim->text();
  d.Nominal = Nominal->text();
  d.Observacao = Observacao->text();
  d.NomeEmpresa = m_nomeEmpresa;
  d.TituloPrograma = TituloSistema;
  // An empty description is how the printout learns that the portfolio is not registered.
  d.DescricaoCarteira = codCart.isEmpty() ? QString() : FDescricaoCarteira(codCart);
  d.Reemissao = m_reemissao;
  d.Documentos = m_docs;
  // One date per document, in the same order as Documentos, since the two lists are matched by
  // position. A document without a candidate adds a null date, so the positions still agree.
  for (const TDocumentoBordero& doc : m_docs)
    d.Emissoes << m_candidatos.value(FChaveDoc(doc.CodEmpresa, doc.TipoDocto, doc.CodDocto, doc.CodFornec)).DtEmissao;
  const TImpressaoBordero r = bordero::FMontaImpressao(d);
  TPrintFast* m = PMovBord.get();
  m->SetPreview(OpcaoImpressao == u"V");
  THeaderData& h = m->HeaderData;
  // The same TPrintFast serves every printout of this window, so the header starts empty and keeps
  // nothing from the previous borderô.
  h = THeaderData();
  m->PageHeader = true;
  h.Title1 = r.Titulo1;
  h.Title2 = r.Titulo2;
  h.Left2 = r.Esquerda2;
  h.Left3 = r.Esquerda3;
  h.ColHeader1 = r.Colunas;
  m->PageWidth = r.Largura;
  // The lines are sent only once the header, width and preview are set and the configuration has
  // been accepted.
  if (FConfiguraImpressao(m, QString::fromLatin1(kChaveAcesso))) PEnviaLinhasBordero(m, r.Linhas);
}

void TFMovBord::BtReEmitirClick()
{
  if (!BtReEmitir->isEnabled()) return;
  m_reemissao = true;
  NumBord->setEnabled(true);
  // The first tab is frozen so that no search or list row can replace what the reissue loads.
  // BtLimparClick enables these same widgets again.
  for (QWidget* w : {static_cast<QWidget*>(DataIni), static_cast<QWidget*>(DataFim),
                     static_cast<QWidget*>(DataPgto), static_cast<QWidget*>(GridNumBord),
                     static_cast<QWidget*>(BtReEmitir), static_cast<QWidget*>(BtProcessa)})
    w->setEnabled(false);
  Paginas->setCurrentIndex(1);
  TMessageUtil::PFoco(NumBord);
}

bool TFMovBord::PReemitir()
{
  QString erro;
  const QString numero = bordero::FNormalizaNumero(NumBord->text(), &erro);
  if (numero.isEmpty()) return pgRecusa(NumBord, erro, !NumBord->text().trimmed().isEmpty());
  NumBord->setText(numero);
  QList<TCandidatoBordero> docs;
  try {
    docs = TBorderoBO(conexao()).FDocumentosEmitidos(EmpresaAtual, numero);
    if (docs.isEmpty()) {
      TMessageUtil::FAlerta(bordero::kSemDados);
      // Also leaves reissue mode, so another attempt starts again from the reissue button.
      BtLimparClick();
      return false;
    }
    TConsulta q(conexao());
    // Payee, note and dates are taken from a single row of the borderô.
    q.setSQL(QStringLiteral("SELECT FIRST 1 NOMINAL, OBSERVACAO, DT_PAGTO, DT_VENCIMENTO FROM BORDERO "
                            "WHERE CODEMPRESA = :E AND NUMBORD = :N"));
    q.ParamByName("E").setAsString(EmpresaAtual);
    q.ParamByName("N").setAsString(numero);
    q.Open();
    // Without such a row the documents still open, with payee and note blank to be typed.
    if (q.IsEmpty()) {
      Nominal->clear();
      Observacao->clear();
    } else {
      Nominal->setText(q.Fields(0).AsString().trimmed());
      Observacao->setText(q.Fields(1).AsString().trimmed());
      // A null date gives an empty field.
      const auto data = [&q](int i) { return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsDateTime().date().toString(kMbData); };
      DataPgto->setText(data(2));
      DataIni->setText(data(3));
      DataFim->setText(data(3));
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    // The mode and the number stay, so Enter can try the same number again.
    return false;
  }
  // Filled just as in the search, so that issuing and printing find the portfolio and issue dates
  // in either mode.
  m_candidatos.clear();
  for (const TCandidatoBordero& c : docs)
    m_candidatos.insert(FChaveDoc(c.CodEmpresa, c.TipoDocto, c.CodDocto, c.CodFornec), c);
  const TAgrupamentoBordero a = TBorderoBO::FDocumentosReemissao(docs, numero);
  m_docs = a.documentos;
  PMostraDocumentos();
  TotalGeral->setText(mbValor(a.totalGeral));
  // Recomputes the net amounts and the selected total by the same rule as a new issue.
  PNovoValorTodos();
  BtEmite->setEnabled(true);
  // From here on the number must match the documents loaded, since BtEmiteClick reissues under
  // whatever this field holds.
  NumBord->setEnabled(false);
  TMessageUtil::PFoco(GridBord);
  return true;
}

// ------------------------------------------------------------ cheques, clearing

void TFMovBord::BtChequesClick()
{
  const QString chave = QString::fromLatin1(kChaveCheques);
  // Registered on first use only; later clicks find the key in the catalogue.
  if (!TCatalogoJanelas::existe(chave))
    TCatalogoJanelas::registrar(chave, [](QWidget* pai) { return FJanelaUnica<TFMvBoCh>(pai); });
  QWidget* j = TCatalogoJanelas::abrir(chave);
  // If no window opened, this one must stay enabled, since nothing would enable it again.
  if (!j) return;
  // The signal is connected once for each cheques window, not again when the same one is brought
  // back.
  if (m_cheques != j) {
    m_cheques = j;
    // This window waits while the cheques are issued.
    connect(j, &QObject::destroyed, this, [this] { setEnabled(true); });
  }
  // Lifted only when the cheques window is destroyed, so that window has to be deleted and not
  // just hidden.
  setEnabled(false);
}

void TFMovBord::BtLimparClick()
{
  // Ends a reissue, so list rows can load documents again.
  m_reemissao = false;
  for (QLineEdit* e : {DataIni, DataFim, DataPgto, NumBord, Nominal, Observacao, TotalGeral, TotalSelec}) e->clear();
  m_agrupamento = TAgrupamentoBordero();
  m_docs.clear();
  m_candidatos.clear();
  // Emptying the list changes its current row, which must not be taken as the user choosing a
  // borderô.
  m_preenchendo = true;
  GridNumBord->setRowCount(0);
  GridBord->setRowCount(0);
  m_preenchendo = false;
  for (QWidget* w : {static_cast<QWidget*>(DataIni), static_cast<QWidget*>(DataFim),
                     static_cast<QWidget*>(DataPgto), static_cast<QWidget*>(GridNumBord),
                     static_cast<QWidget*>(BtProcessa), static_cast<QWidget*>(BtReEmitir)})
    w->setEnabled(true);
  BtEmite->setEnabled(false);
  // The number is typed only in reissue; for a new issue it comes from the list.
  NumBord->setEnabled(false);
  Paginas->setCurrentIndex(0);
  // Comes last because the field may have been disabled until the loop above.
  TMessageUtil::PFoco(DataIni);
}
