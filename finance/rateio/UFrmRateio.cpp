/*
 * Edits how the documents of a caller's list are split over pairs of cost centre and cash account.
 * PPreparaEdicao copies the list into FDocs, one entry per row of the documents grid, and
 * FValores, the shares of all documents together. FIndicesGrade links the visible share rows to
 * FValores, and FValorAtual is the selected index there. Each entry runs from a button that sets
 * FOperacao to BtOkClick, which changes memory only. BtConfirmaClick then checks the split, stores
 * it for payables and receivables, and rewrites the caller's list.
 */
#include "finance/rateio/UFrmRateio.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/rateio/UListaRateio.h"
#include <QAbstractItemView>
#include <algorithm>
#include <tuple>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Used both to show amounts and to cut them to 2 decimals, so what is compared matches what is
// shown.
const QString kMascaraValor = QStringLiteral("###,###,##0.00");

// A typed or displayed amount; 0 when it cannot be read.
double rtValorTexto(const QString& texto)
{
  try {
    return FTextoParaValor(texto.trimmed());
  } catch (const EErro&) {
    return 0;
  }
}

// Cash account shown with the chart's mask "99.99.999".
QString rtMascaraConta(const QString& conta)
{
  // "0102003" becomes "01.02.003"; a code of any other length is shown as it is. Only the grid
  // gets the mask, FValores keeps the code as it came.
  if (conta.size() != 7) return conta;
  return conta.left(2) + QLatin1Char('.') + conta.mid(2, 2) + QLatin1Char('.') + conta.mid(4);
}

QTableWidgetItem* rtCelula(const QString& texto, bool direita = false)
{
  auto* i = new QTableWidgetItem(texto);
  // Leaving out ItemIsEditable keeps the cell read-only whatever the edit triggers of its grid.
  i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}

QTableWidget* rtGrade(QWidget* pai, const char* nome, const QStringList& titulos)
{
  auto* g = new QTableWidget(0, int(titulos.size()), pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setHorizontalHeaderLabels(titulos);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->setVisible(false);
  return g;
}

// Columns as wide as their titles and values, the descriptions taking what
// is left; the grid never narrower than all of them together, so that no
// column (the values least of all) is cut or scrolled away.
void rtColunas(QTableWidget* g, std::initializer_list<int> descricoes)
{
  QHeaderView* h = g->horizontalHeader();
  for (int c = 0; c < g->columnCount(); ++c)
    h->setSectionResizeMode(c, std::find(descricoes.begin(), descricoes.end(), c) != descricoes.end()
                                 ? QHeaderView::Stretch
                                 : QHeaderView::ResizeToContents);
}

void rtLarguraMinima(QTableWidget* g)
{
  // The width follows the current contents, so this has to run again after a grid is refilled. The
  // scroll bar is counted even while hidden, so its appearance cuts no column.
  QHeaderView* h = g->horizontalHeader();
  int largura = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
  // QTableView redeclares sizeHintForColumn as protected, so the cast goes through the public
  // virtual of the base, which still runs the table's own version. A title of 60 pixels over
  // values of 80 counts 80.
  for (int c = 0; c < g->columnCount(); ++c) largura += std::max(static_cast<QAbstractItemView*>(g)->sizeHintForColumn(c), h->sectionSizeHint(c));
  g->setMinimumWidth(largura);
}

} // namespace

TfrmRateio::TfrmRateio(QWidget* pai) : QDialog(pai), FConexao(TConexoesPrograma::get()->CnOrvalis())
{
  setObjectName(QStringLiteral("frmRateio"));
  setWindowTitle(QStringLiteral("Rateio por Centro de Custo"));
  montaTela();
  // One sequence serves the window for its whole life. It is stamped on each share, and FDaLinha
  // matches on it, so changing it later would detach the shares already loaded.
  FSequencia = TRateioCxaCentroCustoDao(FConexao).FProximaSequencia();
  // Must come after montaTela, since findChildren sees only the widgets that exist by now. The
  // viewports of the grids are included, which is why eventFilter also looks at the parent of its
  // target.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  PHabilitaCampos(false);
}

TfrmRateio::~TfrmRateio() = default;

void TfrmRateio::montaTela()
{
  auto* raiz = new QVBoxLayout(this);
  auto* cab = new QGridLayout;
  const auto campo = [this](const char* nome, bool leitura) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    // Read-only fields stay out of the focus chain, so Enter and Up pass from one usable control
    // to the next.
    if (leitura) e->setFocusPolicy(Qt::NoFocus);
    return e;
  };
  CodFornec = campo("CodFornec", true);
  MostraFornec = campo("MostraFornec", true);
  TipoDocto = campo("TipoDocto", true);
  MostraTipoDoc = campo("MostraTipoDoc", true);
  cab->addWidget(new QLabel(QStringLiteral("Agente"), this), 0, 0);
  cab->addWidget(CodFornec, 0, 1);
  cab->addWidget(MostraFornec, 0, 2);
  cab->addWidget(new QLabel(QStringLiteral("Tipo"), this), 1, 0);
  cab->addWidget(TipoDocto, 1, 1);
  cab->addWidget(MostraTipoDoc, 1, 2);
  raiz->addLayout(cab);

  LbParcelamento = new QLabel(QStringLiteral("&Parcelamento"), this);
  LbParcelamento->setObjectName(QStringLiteral("LbParcelamento"));
  raiz->addWidget(LbParcelamento);
  GridDocumentos = rtGrade(this, "GridDocumentos", {QStringLiteral("Documento"), QStringLiteral("Data/Vencimento"),
                                                    QStringLiteral("Valor"), QStringLiteral("Juros")});
  rtColunas(GridDocumentos, {0});
  // The buddy lets the label's accelerator move the focus to the grid; PFocoGrade then shows the
  // label in bold.
  LbParcelamento->setBuddy(GridDocumentos);
  raiz->addWidget(GridDocumentos);
  auto* legenda = new QLabel(QStringLiteral("Documentos com rateio incompleto"), this);
  legenda->setObjectName(QStringLiteral("Shape1"));
  legenda->setAutoFillBackground(true);
  QPalette pl = legenda->palette();
  // The same tooltip colour that PPintaDocumentos gives to incomplete documents; the two have to
  // change together.
  pl.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
  legenda->setPalette(pl);
  raiz->addWidget(legenda);

  LbRateio = new QLabel(QStringLiteral("&Rateio"), this);
  LbRateio->setObjectName(QStringLiteral("LbRateio"));
  raiz->addWidget(LbRateio);
  GridRateio = rtGrade(this, "GridRateio", {QStringLiteral("Centro de Custo"), QStringLiteral("Descrição"),
                                            QStringLiteral("Conta Caixa"), QStringLiteral("Descrição"),
                                            QStringLiteral("Valor")});
  rtColunas(GridRateio, {1, 3});
  LbRateio->setBuddy(GridRateio);
  raiz->addWidget(GridRateio);

  auto* totais = new QHBoxLayout;
  vlrParcela = campo("vlrParcela", true);
  vlrRateio = campo("vlrRateio", true);
  totais->addWidget(new QLabel(QStringLiteral("Valor da parcela"), this));
  totais->addWidget(vlrParcela);
  totais->addWidget(new QLabel(QStringLiteral("Total do rateio"), this));
  totais->addWidget(vlrRateio);
  raiz->addLayout(totais);

  auto* ent = new QGridLayout;
  CodCentroCusto = campo("CodCentroCusto", false);
  CodCentroCusto->setMaxLength(7);
  MostraDescricaoCC = new QComboBox(this);
  MostraDescricaoCC->setObjectName(QStringLiteral("MostraDescricaoCC"));
  CodContaCaixa = campo("CodContaCaixa", false);
  // Nine characters leave room for the masked form, 7 digits and 2 dots. FSomenteNumeros takes the
  // dots out again before any lookup.
  CodContaCaixa->setMaxLength(9);
  MostraDescricaoCx = new QComboBox(this);
  MostraDescricaoCx->setObjectName(QStringLiteral("MostraDescricaoCx"));
  VlrParcRateio = campo("VlrParcRateio", false);
  ent->addWidget(new QLabel(QStringLiteral("Centro de Custo"), this), 0, 0);
  ent->addWidget(CodCentroCusto, 0, 1);
  ent->addWidget(MostraDescricaoCC, 0, 2);
  ent->addWidget(new QLabel(QStringLiteral("Conta Caixa"), this), 1, 0);
  ent->addWidget(CodContaCaixa, 1, 1);
  ent->addWidget(MostraDescricaoCx, 1, 2);
  ent->addWidget(new QLabel(QStringLiteral("Valor"), this), 2, 0);
  ent->addWidget(VlrParcRateio, 2, 1);
  raiz->addLayout(ent);

  const auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // Otherwise QDialog could press a button when Enter is typed in a field. Here Enter is handled
    // by eventFilter, which clicks only the button that has the focus.
    b->setAutoDefault(false);
    return b;
  };
  BtIncluir = botao("BtIncluir", QStringLiteral("&Inclusão"));
  BtAlterar = botao("BtAlterar", QStringLiteral("&Alteração"));
  BtExcluir = botao("BtExcluir", QStringLiteral("&Exclusão"));
  BtOk = botao("BtOk", QStringLiteral("&OK"));
  BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"));
  BtConfirma = botao("BtConfirma", QStringLiteral("Co&nfirmar"));
  BtCancel = botao("BtCancel", QStringLiteral("Cance&lar"));
  BtVoltar = botao("BtVoltar", QStringLiteral("&Sair"));
  BtMostrarTodos = botao("BtMostrarTodos", QStringLiteral("&Mostrar Documentos Relacionados"));
  auto* ops = new QHBoxLayout;
  for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtOk, BtCancelar}) ops->addWidget(b);
  raiz->addLayout(ops);
  auto* fim = new QHBoxLayout;
  for (QPushButton* b : {BtMostrarTodos, BtConfirma, BtCancel, BtVoltar}) fim->addWidget(b);
  raiz->addLayout(fim);

  connect(BtIncluir, &QPushButton::clicked, this, [this] { BtIncluirClick(); });
  connect(BtAlterar, &QPushButton::clicked, this, [this] { BtAlterarClick(); });
  connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
  connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
  connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
  connect(BtConfirma, &QPushButton::clicked, this, [this] { BtConfirmaClick(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { BtCancelClick(); });
  connect(BtVoltar, &QPushButton::clicked, this, [this] { BtVoltarClick(); });
  // The signal also fires when just the column changes. Reacting to that would reload the document
  // and throw away an entry in progress, so only a new row counts.
  connect(GridDocumentos, &QTableWidget::currentCellChanged, this,
          [this](int linha, int, int anterior, int) {
            if (linha >= 0 && linha != anterior) GridDocumentosClick(linha);
          });
  connect(GridRateio, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
    if (linha >= 0) GridRateioClick(linha);
  });
  // Clicking the row that is already current emits no currentCellChanged. This connection loads
  // the share again, for example after a cancel has emptied the fields.
  connect(GridRateio, &QTableWidget::cellClicked, this, [this](int linha, int) { GridRateioClick(linha); });
  // Typing a code moves its lookup to it; choosing in a lookup copies its key.
  connect(CodCentroCusto, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString codigo = t.trimmed();
    // Only an all-digit code is brought to the 7-character form that the lookup stores; other text
    // is searched as typed. When nothing matches, findData gives -1 and the lookup shows no
    // choice.
    const bool digitos = !codigo.isEmpty() && std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isDigit(); });
    MostraDescricaoCC->setCurrentIndex(MostraDescricaoCC->findData(digitos ? TFuncoesTexto::FZeroEsquerda(codigo, 7) : codigo));
  });
  // The activated signal comes only from a choice by the user. The setCurrentIndex calls made
  // while a code is typed do not come back here and overwrite the text.
  connect(MostraDescricaoCC, &QComboBox::activated, this,
          [this](int i) { CodCentroCusto->setText(MostraDescricaoCC->itemData(i).toString()); });
  connect(CodContaCaixa, &QLineEdit::textEdited, this, [this](const QString& t) {
    MostraDescricaoCx->setCurrentIndex(MostraDescricaoCx->findData(TFuncoesTexto::FSomenteNumeros(t)));
  });
  connect(MostraDescricaoCx, &QComboBox::activated, this,
          [this](int i) { CodContaCaixa->setText(MostraDescricaoCx->itemData(i).toString()); });
}

void TfrmRateio::PMostraDocumentosRelacionados(bool mostrar) { BtMostrarTodos->setVisible(mostrar); }

// Keeps a pointer to the list, which has to stay alive while the window is in use. True means the
// confirmed split has replaced the list's contents.
bool TfrmRateio::PEditaRateio(TListaDocsRateio& lista, bool somenteValor)
{
  PPreparaEdicao(lista, somenteValor);
  return TExecutorModal::FExecuta(this) == QDialog::Accepted;
}

// The order matters. PCarregaLista sets FOrigem, by which PAbreCentrosContas chooses the accounts;
// the descriptions must be loaded before any share is drawn; and FDocs must be filled before a
// document can be selected.
void TfrmRateio::PPreparaEdicao(TListaDocsRateio& lista, bool somenteValor)
{
  FSomenteValor = somenteValor;
  FListaDocs = &lista;
  FExcluidas.clear();
  PCarregaLista();
  PAbreCentrosContas();
  PMostraDocumentosLista();
  PSelecionaDocumento(0);
}

// Flattens the shares into FValores. Each copy carries the document key and the window's sequence,
// because FDaLinha later finds the shares of a document by comparing those fields.
void TfrmRateio::PCarregaLista()
{
  FValores.clear();
  FValorAtual = -1;
  if (!FListaDocs || FListaDocs->Count() == 0) return;
  const TDadosDocRateio* p = FListaDocs->GetItem(0);
  FOrigem = p->Origem;
  for (int i = 0; i < FListaDocs->Count(); ++i) {
    const TDadosDocRateio* d = FListaDocs->GetItem(i);
    if (d->CodEmpresa != p->CodEmpresa || d->CodDocto != p->CodDocto || d->TipoDocto != p->TipoDocto ||
        d->CodAgente != p->CodAgente)
      continue;
    for (int c = 0; c < d->Contas.Count(); ++c) {
      const TContaRateio* conta = d->Contas.GetItem(c);
      TLinhaRateio l;
      l.CodEmpresa = p->CodEmpresa;
      l.Documento = p->CodDocto;
      l.TipoDocto = p->TipoDocto;
      l.CodAgente = p->CodAgente;
      l.TipoOrigem = FLetraOrigemRateio(p->Origem);
      l.CentroCusto = conta->CentroCusto;
      l.ContaCx = conta->ContaCx;
      l.Valor = conta->Valor;
      l.Sequencia = FSequencia;
      FValores.append(l);
    }
  }
}

// Keeps two sets of names. FDescCentros and FDescContas hold each row read, so that an existing
// share can show its description, while FCentros, FContas and the lookups hold only what a new
// share may use.
void TfrmRateio::PAbreCentrosContas()
{
  FCentros.clear();
  FContas.clear();
  FDescCentros.clear();
  FDescContas.clear();
  MostraDescricaoCC->clear();
  MostraDescricaoCx->clear();
  {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT CENTROCUSTO, DESCRICAO FROM CENTROCUSTO ORDER BY DESCRICAO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      const QString codigo = q.FieldByName("CENTROCUSTO").AsString();
      const QString descricao = q.FieldByName("DESCRICAO").AsString();
      FDescCentros.insert(codigo, descricao);
      // Cost centres whose code ends in "000" are groups and cannot take a share.
      if (codigo.size() == 7 && codigo.endsWith(QLatin1String("000"))) continue;
      FCentros.insert(codigo, descricao);
      MostraDescricaoCC->addItem(descricao, codigo);
    }
  }
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CONTACX, DESCRICAO, DC FROM PCONTAS ORDER BY DESCRICAO"));
  q.Open();
  // An account can be used only if its DC matches the origin of the documents, so FOrigem must
  // already be set.
  const QString dc = FDcContaOrigemRateio(FOrigem);
  for (; !q.Eof(); q.Next()) {
    const QString codigo = q.FieldByName("CONTACX").AsString();
    const QString descricao = q.FieldByName("DESCRICAO").AsString();
    FDescContas.insert(codigo, descricao);
    // Accounts whose code is not 7 characters long keep their description but cannot be chosen.
    if (codigo.size() != 7 || q.FieldByName("DC").AsString() != dc) continue;
    FContas.insert(codigo, descricao);
    MostraDescricaoCx->addItem(descricao, codigo);
  }
  // Adding the first item to an empty combo box selects it; -1 brings back "nothing chosen".
  MostraDescricaoCC->setCurrentIndex(-1);
  MostraDescricaoCx->setCurrentIndex(-1);
}

// Reads the amounts of a settled document from its movement. Receivables come from MOVIREC and any
// other origin from MOVIPAG; both queries use the same parameter names, so the binding below is
// shared. Only the first row found is used.
void TfrmRateio::PValoresLiquidacao(const TDocLinha& doc, int origem, double& valor, double& juros)
{
  TConsulta q(FConexao);
  if (origem == orReceber)
    q.setSQL(QStringLiteral("SELECT VALORMOV, JUROSMULTA FROM MOVIREC WHERE TIPOMOV = '04' AND CODCLIENTE = :AGENTE"
                            "   AND CODEMPRESA = :CODEMPRESA AND TIPODOCTO = :TIPODOCTO AND CODDOCTO = :CODDOCTO"));
  else
    q.setSQL(QStringLiteral("SELECT VALORMOV, JUROSMULTA FROM MOVIPAG WHERE TIPOMOV = '4' AND CODFORNEC = :AGENTE"
                            "   AND CODEMPRESA = :CODEMPRESA AND TIPODOCTO = :TIPODOCTO AND CODDOCTO = :CODDOCTO"));
  q.ParamByName("AGENTE").setAsString(doc.CodAgente);
  q.ParamByName("CODEMPRESA").setAsString(doc.CodEmpresa);
  q.ParamByName("TIPODOCTO").setAsString(doc.TipoDocto);
  q.ParamByName("CODDOCTO").setAsString(doc.CodDocto);
  q.Open();
  // Without a movement both amounts become 0 instead of keeping those of the list.
  if (q.IsEmpty()) {
    valor = 0;
    juros = 0;
    return;
  }
  // VALORMOV includes the interest. A movement of 110.00 with 10.00 in JUROSMULTA gives a value of
  // 100.00 and interest of 10.00.
  juros = q.FieldByName("JUROSMULTA").AsFloat();
  valor = q.FieldByName("VALORMOV").AsFloat() - juros;
}

// Rebuilds the documents grid and FDocs from the list and clears the pending and settled flags. It
// reads the first item directly, so the list must hold at least one document.
void TfrmRateio::PMostraDocumentosLista()
{
  const TDadosDocRateio* p = FListaDocs->GetItem(0);
  CodFornec->setText(p->CodAgente);
  MostraFornec->setText(QStringLiteral("Documento Bancário"));
  TipoDocto->setText(p->TipoDocto);
  MostraTipoDoc->setText(QStringLiteral("Movimento Bancário"));
  FAlteracoesPendentes = false;
  FDocumentoLiquidado = false;
  BtConfirma->setEnabled(true);
  FDocs.clear();
  // Without the blocker, changes to the rows could reach GridDocumentosClick while FDocs is only
  // partly filled.
  QSignalBlocker bloqueio(GridDocumentos);
  GridDocumentos->setRowCount(0);
  for (int i = 0; i < FListaDocs->Count(); ++i) {
    TDadosDocRateio* d = FListaDocs->GetItem(i);
    TDocLinha l{d->CodEmpresa, d->CodDocto, d->TipoDocto, d->CodAgente, d->DtVencimento, FLetraOrigemRateio(d->Origem),
                d->ValorParcela, d->Juros};
    const QString situacao = d->Situacao.trimmed();
    // An empty status counts as open. One settled document is enough to set the flag for the whole
    // window.
    if (!situacao.isEmpty() && situacao != QLatin1String("Aberto")) {
      FDocumentoLiquidado = true;
      // The amounts go into the list item as well as into l, because the grid cells below are
      // formatted from d.
      PValoresLiquidacao(l, d->Origem, d->ValorParcela, d->Juros);
      l.ValorParcela = d->ValorParcela;
      l.Juros = d->Juros;
    }
    // What is handed back is what the grid shows: amounts of 2 decimals.
    l.ValorParcela = rtValorTexto(FFormataValor(kMascaraValor, l.ValorParcela));
    // For example 33.333 is kept as 33.33, the amount its cell shows.
    l.Juros = rtValorTexto(FFormataValor(kMascaraValor, l.Juros));
    // FDocs and the grid grow by one together, so a row number is also an index into FDocs. The
    // grid must therefore never be sorted or filtered on its own.
    FDocs.push_back(l);
    const int r = GridDocumentos->rowCount();
    GridDocumentos->insertRow(r);
    GridDocumentos->setItem(r, 0, rtCelula(l.CodDocto));
    GridDocumentos->setItem(r, 1, rtCelula(l.DtVencimento));
    GridDocumentos->setItem(r, 2, rtCelula(FFormataValor(kMascaraValor, d->ValorParcela).trimmed(), true));
    GridDocumentos->setItem(r, 3, rtCelula(FFormataValor(kMascaraValor, d->Juros).trimmed(), true));
  }
  rtLarguraMinima(GridDocumentos);
}

// Selects a row from code. The signal is blocked and the handler called directly, so the document
// loads exactly once, even when its row is already current. A row out of range does nothing.
void TfrmRateio::PSelecionaDocumento(int linha)
{
  if (linha < 0 || linha >= int(FDocs.size())) return;
  {
    QSignalBlocker bloqueio(GridDocumentos);
    GridDocumentos->setCurrentCell(linha, 0);
  }
  GridDocumentosClick(linha);
}

void TfrmRateio::GridDocumentosClick(int linha)
{
  FDocAtual = linha;
  PAtualizaDocumento();
}

double TfrmRateio::FParcelaDocumento(int linha) const
{
  const TDocLinha& d = FDocs[size_t(linha)];
  return FSomenteValor ? d.ValorParcela : d.ValorParcela + d.Juros;
}

// All four key fields and the sequence must agree. The origin letter is not part of the
// comparison.
bool TfrmRateio::FDaLinha(const TLinhaRateio& l, int linhaDoc) const
{
  const TDocLinha& d = FDocs[size_t(linhaDoc)];
  return l.CodEmpresa == d.CodEmpresa && l.Documento == d.CodDocto && l.TipoDocto == d.TipoDocto &&
         l.CodAgente == d.CodAgente && l.Sequencia == FSequencia;
}

// The sum is not rounded here. Binary fractions do not add exactly, 0.1 + 0.2 is not quite 0.3, so
// FValidaRateio and PPintaDocumentos round both sides to 2 decimals before comparing.
double TfrmRateio::FTotalDocumento(int linha) const
{
  double total = 0;
  for (const TLinhaRateio& l : FValores)
    if (FDaLinha(l, linha)) total += l.Valor;
  return total;
}

// Changing the document drops an unfinished entry: the fields, the editing state and FOperacao are
// reset before its shares are drawn.
void TfrmRateio::PAtualizaDocumento()
{
  if (FDocAtual < 0) return;
  vlrParcela->setText(FFormataValor(kMascaraValor, FParcelaDocumento(FDocAtual)).trimmed());
  PLimpaCampos();
  PHabilitaCampos(false);
  FOperacao.clear();
  PMostraRateio();
}

// Redraws the shares of the current document and rebuilds the link from grid rows to FValores. It
// has to run after each change to FValores, because a removal shifts the indices that follow it.
void TfrmRateio::PMostraRateio()
{
  QSignalBlocker bloqueio(GridRateio);
  GridRateio->setRowCount(0);
  FIndicesGrade.clear();
  // The old index may now belong to another share, so a new selection is required.
  FValorAtual = -1;
  double total = 0;
  for (int i = 0; i < FValores.size(); ++i) {
    const TLinhaRateio& l = FValores[i];
    if (!FDaLinha(l, FDocAtual)) continue;
    const int r = GridRateio->rowCount();
    GridRateio->insertRow(r);
    GridRateio->setItem(r, 0, rtCelula(l.CentroCusto));
    GridRateio->setItem(r, 1, rtCelula(FDescCentros.value(l.CentroCusto)));
    GridRateio->setItem(r, 2, rtCelula(rtMascaraConta(l.ContaCx)));
    GridRateio->setItem(r, 3, rtCelula(FDescContas.value(l.ContaCx)));
    GridRateio->setItem(r, 4, rtCelula(FFormataValor(kMascaraValor, l.Valor).trimmed(), true));
    // If positions 0, 2 and 3 of FValores belong to this document, FIndicesGrade is 0, 2, 3 and
    // grid row 1 stands for position 2.
    FIndicesGrade << i;
    total += l.Valor;
  }
  vlrRateio->setText(FFormataValor(kMascaraValor, total).trimmed());
  rtLarguraMinima(GridRateio);
  PPintaDocumentos();
}

// Marks each document whose shares do not add up to its value plus interest. One of 105.00 with
// shares of 60.00 and 45.00 is complete; one without shares is marked unless its amount is 0.
void TfrmRateio::PPintaDocumentos()
{
  const QColor incompleto = QToolTip::palette().color(QPalette::ToolTipBase);
  for (int r = 0; r < GridDocumentos->rowCount() && r < int(FDocs.size()); ++r) {
    const TDocLinha& d = FDocs[size_t(r)];
    const bool falta = FArredonda(FTotalDocumento(r), 2) != FArredonda(d.ValorParcela + d.Juros, 2);
    // Starts at 1, so the document code keeps its normal colours.
    for (int c = 1; c < GridDocumentos->columnCount(); ++c)
      if (auto* i = GridDocumentos->item(r, c)) {
        i->setBackground(falta ? incompleto : QColor(Qt::white));
        i->setForeground(QColor(Qt::black));
      }
  }
}

// Loads a share into the fields for viewing and leaves any operation. With no current row the
// index is -1 and nothing changes.
void TfrmRateio::GridRateioClick(int linha)
{
  if (linha < 0 || linha >= FIndicesGrade.size()) return;
  const TLinhaRateio& l = FValores[FIndicesGrade[linha]];
  FValorAtual = FIndicesGrade[linha];
  CodCentroCusto->setText(l.CentroCusto);
  MostraDescricaoCC->setCurrentIndex(MostraDescricaoCC->findData(l.CentroCusto));
  CodContaCaixa->setText(l.ContaCx);
  MostraDescricaoCx->setCurrentIndex(MostraDescricaoCx->findData(l.ContaCx));
  VlrParcRateio->setText(FFormataValor(kMascaraValor, l.Valor).trimmed());
  PHabilitaCampos(false);
  FOperacao.clear();
}

// Switches between entering a share and choosing one. The shares grid is disabled during entry, so
// FValorAtual cannot move away from the share being changed. BtCancelar being enabled is also how
// FTeclaJanela knows that an entry is open.
void TfrmRateio::PHabilitaCampos(bool habilitar)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodCentroCusto, MostraDescricaoCC, CodContaCaixa, MostraDescricaoCx,
                                                    VlrParcRateio, BtOk, BtCancelar})
    w->setEnabled(habilitar);
  for (QWidget* w : std::initializer_list<QWidget*>{BtIncluir, BtAlterar, BtExcluir}) w->setEnabled(!habilitar);
  GridRateio->setEnabled(!habilitar);
}

void TfrmRateio::PLimpaCampos()
{
  CodCentroCusto->clear();
  CodContaCaixa->clear();
  VlrParcRateio->clear();
  MostraDescricaoCC->setCurrentIndex(-1);
  MostraDescricaoCx->setCurrentIndex(-1);
}

// Unreadable text gives 0, which FValidaLancamento refuses and the change and delete buttons take
// as "nothing selected".
double TfrmRateio::FValorDigitado() const { return rtValorTexto(VlrParcRateio->text()); }

void TfrmRateio::BtIncluirClick()
{
  FOperacao = QStringLiteral("I");
  PLimpaCampos();
  PHabilitaCampos(true);
  CodCentroCusto->setFocus();
}

void TfrmRateio::BtAlterarClick()
{
  // Both tests are needed. After a cancelled entry FValorAtual can still point to a share while
  // the fields are empty, and then the share must be selected again.
  if (FValorDigitado() == 0 || FValorAtual < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione primeiro o documento a ser alterado."));
    GridRateio->setFocus();
    return;
  }
  FOperacao = QStringLiteral("A");
  PHabilitaCampos(true);
  CodCentroCusto->setFocus();
}

void TfrmRateio::BtExcluirClick()
{
  if (FValorDigitado() == 0 || FValorAtual < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione primeiro o documento a ser excluído."));
    GridRateio->setFocus();
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma a exclusão deste registro?"))) return;
  FOperacao = QStringLiteral("E");
  // Deletion takes the same path as the other operations, but with the entry fields still
  // disabled. FValidaLancamento then skips the code checks, so a share can be deleted even if its
  // centre or account can no longer be chosen.
  BtOkClick();
}

// Looks the code up in FCentros, which leaves out the group centres. On success the field gets the
// normalized code and the lookup follows it.
bool TfrmRateio::FValidaCentroCusto()
{
  const QString codigo = TFuncoesTexto::FZeroEsquerda(CodCentroCusto->text().trimmed(), 7);
  if (!FCentros.contains(codigo)) {
    TMessageUtil::FAlerta(QStringLiteral("Centro de custo inválido."));
    CodCentroCusto->setFocus();
    return false;
  }
  CodCentroCusto->setText(codigo);
  MostraDescricaoCC->setCurrentIndex(MostraDescricaoCC->findData(codigo));
  return true;
}

// Accepts the code with or without its mask: "01.02.003" is looked up and written back as
// "0102003". An account of the other DC is not in FContas and is refused.
bool TfrmRateio::FValidaContaCaixa()
{
  const QString codigo = TFuncoesTexto::FSomenteNumeros(CodContaCaixa->text());
  if (!FContas.contains(codigo)) {
    TMessageUtil::FAlerta(QStringLiteral("Conta caixa inválida."));
    CodContaCaixa->setFocus();
    return false;
  }
  CodContaCaixa->setText(codigo);
  MostraDescricaoCx->setCurrentIndex(MostraDescricaoCx->findData(codigo));
  return true;
}

// Tells whether the current document already has this pair of cost centre and cash account; the
// shares of other documents are not looked at.
bool TfrmRateio::FExisteLancamento() const
{
  const QString cc = TFuncoesTexto::FZeroEsquerda(CodCentroCusto->text().trimmed(), 7);
  const QString cx = TFuncoesTexto::FSomenteNumeros(CodContaCaixa->text());
  for (int indice : FIndicesGrade) {
    // A share being changed must not collide with itself. In an inclusion FValorAtual may still
    // point to the share selected before, and that one does count as a duplicate.
    if (FOperacao != QLatin1String("I") && indice == FValorAtual) continue;
    if (FValores[indice].CentroCusto == cc && FValores[indice].ContaCx == cx) return true;
  }
  return false;
}

// The codes are checked first, so an invalid one is reported before the value or a duplicate. Each
// failure shows its message and leaves FValores untouched.
bool TfrmRateio::FValidaLancamento()
{
  if (CodCentroCusto->isEnabled() && !FValidaCentroCusto()) return false;
  if (CodContaCaixa->isEnabled() && !FValidaContaCaixa()) return false;
  if (FValorDigitado() <= 0) {
    TMessageUtil::FAlerta(QStringLiteral("Valor deve ser maior que zero."));
    VlrParcRateio->clear();
    VlrParcRateio->setFocus();
    return false;
  }
  if (FOperacao != QLatin1String("E") && FExisteLancamento()) {
    TMessageUtil::FAlerta(QStringLiteral("Já foi feito um lançamento para este centro de custo e conta caixa."));
    return false;
  }
  return true;
}

// Applies the entry to memory. The document key comes from FDocs, and the codes are normalized
// again, so that FValores holds the same form as the lookups.
void TfrmRateio::PAtualizaValoresRateio()
{
  const TDocLinha& d = FDocs[size_t(FDocAtual)];
  TLinhaRateio l;
  l.CodEmpresa = d.CodEmpresa;
  l.Documento = d.CodDocto;
  l.TipoDocto = d.TipoDocto;
  l.CodAgente = d.CodAgente;
  l.TipoOrigem = d.Letra;
  l.CentroCusto = TFuncoesTexto::FZeroEsquerda(CodCentroCusto->text().trimmed(), 7);
  l.ContaCx = TFuncoesTexto::FSomenteNumeros(CodContaCaixa->text());
  // Rounded to the 2 decimals the grid shows, so hidden fractions cannot build up in the total.
  l.Valor = FArredonda(FValorDigitado(), 2);
  l.Sequencia = FSequencia;
  if (FOperacao == QLatin1String("E") && FValorAtual >= 0) {
    // The stored row goes at confirmation, in the transaction of the rest.
    FExcluidas.append(FValores[FValorAtual]);
    // Later shares move down one position, which makes FIndicesGrade stale until BtOkClick redraws
    // the grid.
    FValores.removeAt(FValorAtual);
  } else if (FOperacao == QLatin1String("I")) {
    FValores.append(l);
  } else if (FOperacao == QLatin1String("A") && FValorAtual >= 0) {
    const TLinhaRateio antiga = FValores[FValorAtual];
    // A share moved to another pair leaves no stored row of the old pair.
    if (!antiga.mesmaChave(l)) FExcluidas.append(antiga);
    FValores[FValorAtual] = l;
  }
}

void TfrmRateio::BtOkClick()
{
  if (FDocAtual < 0 || !FValidaLancamento()) return;
  // Has to run before the fields and FOperacao are cleared, since it reads both.
  // FAlteracoesPendentes, set below, makes Escape offer to undo instead of leaving.
  PAtualizaValoresRateio();
  PLimpaCampos();
  PHabilitaCampos(false);
  FOperacao.clear();
  FAlteracoesPendentes = true;
  PMostraRateio();
  BtIncluir->setFocus();
}

// Abandons only the open entry. Shares already accepted with BtOk stay, and so does the pending
// flag.
void TfrmRateio::BtCancelarClick()
{
  PLimpaCampos();
  PHabilitaCampos(false);
  FOperacao.clear();
  BtIncluir->setFocus();
}

bool TfrmRateio::FValidaRateio()
{
  for (int r = 0; r < int(FDocs.size()); ++r) {
    // Each document is selected as it is checked, so a failure leaves the one concerned on the
    // screen when the message appears.
    PSelecionaDocumento(r);
    const double rateio = FTotalDocumento(r);
    // A document with no shares passes this test. For an amount of 100.00, shares totalling 90.00
    // are refused, and a total of 0 is accepted.
    if (FArredonda(FParcelaDocumento(r), 2) != FArredonda(rateio, 2) && rateio > 0) {
      TMessageUtil::FAlerta(QStringLiteral("Valor do documento selecionado difere do valor rateado.\rFavor verificar."));
      return false;
    }
  }
  if (FDocumentoLiquidado && FTotalDocumento(FDocAtual) == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Título liquidado. O rateio é obrigatório."));
    return false;
  }
  return true;
}

// Writes the shares and the queued deletions in one transaction. An EErro is shown to the user and
// returned as false, with the edited split still in memory for another try.
bool TfrmRateio::FGravaTransacao()
{
  try {
    TTransacao transacao(FConexao);
    // Sorts a copy, because FIndicesGrade and FValorAtual hold positions in FValores.
    QList<TLinhaRateio> linhas = FValores;
    // Brings the shares of each document together for PGravaRateio. The stable sort keeps them in
    // the order of entry within a document.
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaRateio& a, const TLinhaRateio& b) {
      return std::tie(a.CodEmpresa, a.Documento, a.TipoDocto, a.CodAgente) <
             std::tie(b.CodEmpresa, b.Documento, b.TipoDocto, b.CodAgente);
    });
    TRateioCxaCentroCustoDao(FConexao).PGravaRateio(linhas, FExcluidas);
    // Reached only when PGravaRateio has thrown nothing.
    transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Erro na gravação dos dados.\rMotivo: ") + e.mensagem());
    return false;
  }
  TMessageUtil::FInformacao(QStringLiteral("Dados gravados com sucesso."));
  return true;
}

void TfrmRateio::BtConfirmaClick()
{
  if (FDocAtual < 0) return;
  // Tests the document on the screen before FValidaRateio moves the selection through all of them.
  if (FTotalDocumento(FDocAtual) == 0) {
    TMessageUtil::FAlerta(QStringLiteral("O Rateio não foi informado."));
    return;
  }
  if (!FValidaRateio()) return;
  // A failed write keeps the window open with the edited split, so that the
  // user can try again or leave knowing nothing was stored.
  if ((FOrigem == orPagar || FOrigem == orReceber) && !FGravaTransacao()) return;
  // The caller's list changes only after the checks and, for payables and receivables, after a
  // successful write. Documents of other origins skip the write and go back only through the list.
  PDevolveLista();
  FExcluidas.clear();
  accept();
}

// Rebuilds the list from FDocs, the documents grid and FValores, not from the old items. All the
// new items are ready before the list is emptied.
void TfrmRateio::PDevolveLista()
{
  if (!FListaDocs) return;
  std::vector<TDadosDocRateio*> novos;
  for (int r = 0; r < int(FDocs.size()); ++r) {
    const TDocLinha& d = FDocs[size_t(r)];
    auto* n = new TDadosDocRateio;
    n->CodEmpresa = d.CodEmpresa;
    n->CodDocto = d.CodDocto;
    n->TipoDocto = d.TipoDocto;
    n->CodAgente = d.CodAgente;
    n->DtVencimento = d.DtVencimento;
    // Taken from the text of the cell, so the caller gets exactly the amount shown. This relies on
    // grid rows and FDocs entries lining up.
    n->ValorParcela = rtValorTexto(GridDocumentos->item(r, 2)->text());
    n->Juros = rtValorTexto(GridDocumentos->item(r, 3)->text());
    n->Origem = short(FOrigemDaLetraRateio(d.Letra));
    for (const TLinhaRateio& l : FValores) {
      if (!FDaLinha(l, r)) continue;
      auto* c = new TContaRateio;
      c->CentroCusto = l.CentroCusto;
      c->ContaCx = TFuncoesTexto::FSomenteNumeros(l.ContaCx);
      c->Valor = l.Valor;
      n->Contas.Add(c);
    }
    novos.push_back(n);
  }
  FListaDocs->Clear();
  for (TDadosDocRateio* n : novos) FListaDocs->Add(n);
}

// Undoes the whole edit by loading again in the order PPreparaEdicao uses. This works because the
// shares in the caller's list are not touched before PDevolveLista.
void TfrmRateio::BtCancelClick()
{
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja cancelar todas alterações?"))) return;
  FOperacao.clear();
  PLimpaCampos();
  PHabilitaCampos(false);
  // Deletions not yet confirmed are forgotten with the rest.
  FExcluidas.clear();
  PCarregaLista();
  PAbreCentrosContas();
  PMostraDocumentosLista();
  PSelecionaDocumento(0);
}

void TfrmRateio::BtVoltarClick() { reject(); }

// Returns true when the key has been used up. A function key whose button is disabled returns
// false and goes on to normal handling.
bool TfrmRateio::FTeclaJanela(int tecla)
{
  const auto clica = [](QPushButton* b) {
    if (!b->isEnabled()) return false;
    b->click();
    return true;
  };
  switch (tecla) {
  case Qt::Key_F2: return clica(BtIncluir);
  case Qt::Key_F3: return clica(BtAlterar);
  case Qt::Key_F4: return clica(BtExcluir);
  case Qt::Key_F10: return clica(BtConfirma);
  // Escape goes back one level at a time: first it drops an open entry, then it offers to undo the
  // pending changes, and only with neither does it leave. It is always used up, so QDialog never
  // closes the window on it directly.
  case Qt::Key_Escape:
    if (BtCancelar->isEnabled()) BtCancelar->click();
    else if (FAlteracoesPendentes) BtCancel->click();
    else BtVoltar->click();
    return true;
  default: return false;
  }
}

void TfrmRateio::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

// Shows the label of the focused grid in bold and restores it when the focus leaves.
void TfrmRateio::PFocoGrade(QObject* grade, QEvent* evento)
{
  QLabel* rotulo = grade == GridDocumentos ? LbParcelamento : LbRateio;
  const bool entrou = evento->type() == QEvent::FocusIn;
  if (!entrou) {
    // A message box or a list that opens over the window does not leave the grid.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return;
  }
  QFont fonte = rotulo->font();
  fonte.setBold(entrou);
  rotulo->setFont(fonte);
  // Entering the shares grid shows its selected share as a click does.
  if (entrou && grade == GridRateio) GridRateioClick(GridRateio->currentRow());
}

bool TfrmRateio::eventFilter(QObject* alvo, QEvent* evento)
{
  if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) &&
      (alvo == GridDocumentos || alvo == GridRateio)) {
    PFocoGrade(alvo, evento);
    // The event is passed on, so the grid still does its own focus handling.
    return QDialog::eventFilter(alvo, evento);
  }
  // isAncestorOf is false for widgets in another window, so keys typed in an open popup list are
  // left to that list.
  if (evento->type() != QEvent::KeyPress || !qobject_cast<QWidget*>(alvo) || !isAncestorOf(qobject_cast<QWidget*>(alvo)))
    return QDialog::eventFilter(alvo, evento);
  const int tecla = static_cast<QKeyEvent*>(evento)->key();
  // Comes before the tests for grids and fields, so the function keys and Escape work wherever the
  // focus is in the window.
  if (FTeclaJanela(tecla)) return true;
  // Keys may arrive at the viewport, a child of the grid, so the parent is compared too. Grids
  // keep Enter and Up for their own navigation.
  const bool grade = alvo == GridDocumentos || alvo == GridRateio || qobject_cast<QWidget*>(alvo)->parentWidget() == GridDocumentos ||
                     qobject_cast<QWidget*>(alvo)->parentWidget() == GridRateio;
  if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !grade) {
    // Leaving a code field with Enter checks it.
    if (alvo == CodCentroCusto && !CodCentroCusto->text().trimmed().isEmpty() && !FValidaCentroCusto()) return true;
    // Returning true keeps the focus on a wrong code. An empty field can be left;
    // FValidaLancamento checks it when the entry is accepted.
    if (alvo == CodContaCaixa && !CodContaCaixa->text().trimmed().isEmpty() && !FValidaContaCaixa()) return true;
    if (auto* b = qobject_cast<QPushButton*>(alvo)) {
      b->click();
      return true;
    }
    // Enter acts like Tab in the remaining controls.
    focusNextChild();
    return true;
  }
  if (tecla == Qt::Key_Up && !grade) {
    auto* combo = qobject_cast<QComboBox*>(alvo);
    // While its list is open, a combo box needs Up to move through the items. With the list
    // closed, Up goes to the previous control instead of changing the choice.
    if (combo && combo->view() && combo->view()->isVisible()) return false;
    focusPreviousChild();
    return true;
  }
  return QDialog::eventFilter(alvo, evento);
}
