/*
 * Settles a supplier's payables against the receivables of the customer linked to that supplier,
 * and undoes such a settlement. TFCruzConta has two states: the filters are open until
 * BtProcessaClick fills the two grids, then only the grids and the posting fields are, until Ok or
 * Cancel resets the window. The grid cells are the working data: marks, open values and interest
 * are read back from their text for the totals and for the posting. TFEstornoEncConta lists past
 * settlements and reverses the chosen one. Both windows leave the writing to TCruzamentoContasBO
 * and share the czJan helpers.
 */
#include "payables/liquidation/UFCruzConta.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UJurosAtraso.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

// The one locale for writing and reading amounts. Cells and totals are parsed back from their own
// text, so czJanValor and czJanLeValor must go on using the same one.
const QLocale kCzJanLocal(QLocale::Portuguese, QLocale::Brazil);
const QString kCzJanFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kCzJanVerifique = QStringLiteral("\rVerifique o tipo de operação ou as permissões do usuário.");

// Two decimals with a thousands point: 1234.5 gives "1.234,50".
QString czJanValor(double v) { return kCzJanLocal.toString(v, 'f', 2); }

// A warning dialog (as opposed to the "Alerta" boxes of the field checks).
void czJanAviso(const QString& mensagem) { TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso"), mensagem); }

// A refused field: the warning (an "Alerta" box or a warning dialog), the
// field cleared when asked and focused. Always false.
bool czJanRecusa(QLineEdit* campo, const QString& mensagem, bool limpa, bool alerta = true)
{
  if (alerta) TMessageUtil::FAlerta(mensagem);
  else czJanAviso(mensagem);
  if (limpa) campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

// The amount typed in a cell: "1.234,56", "1234,56" and "1234.56" are one value.
bool czJanLeValor(const QString& texto, double& valor)
{
  // Blank text is a valid zero, so an interest cell left empty passes the checks and adds nothing.
  QString t = texto.trimmed();
  valor = 0;
  if (t.isEmpty()) return true;
  // With a comma present the points are thousands marks and go: "1.234,56" becomes "1234,56".
  // Without a comma a point is the decimal mark, so "1234.56" becomes "1234,56", and "1.234" reads
  // as 1,234 rather than as a thousand.
  if (t.contains(',')) t.remove('.');
  else t.replace('.', ',');
  bool ok = false;
  valor = kCzJanLocal.toDouble(t, &ok);
  return ok;
}

// A date edit holding its mask only.
bool czJanDataVazia(const QLineEdit* e)
{
  // The displayed text still holds the mask's separators and blanks, so those are skipped; one
  // typed digit is enough to make the date count as filled.
  for (QChar c : e->displayText())
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// The date of an edit: completed as typed, or the given date when empty.
// Invalid: refused with "Data inválida.", cleared.
bool czJanValidaData(QLineEdit* e, const QString& padrao, bool alerta)
{
  // A disabled edit passes untouched, neither filled with the default nor refused.
  if (!e->isEnabled()) return true;
  if (czJanDataVazia(e)) {
    e->setText(padrao);
    return true;
  }
  const QString completa = pgCompletaData(e->displayText());
  // The strict format also rejects days that do not exist: 31/02/2024 gives an invalid date and is
  // refused below.
  const QDate d = QDate::fromString(completa.trimmed(), kCzJanFormatoData);
  if (!d.isValid()) return czJanRecusa(e, QStringLiteral("Data inválida."), true, alerta);
  e->setText(d.toString(kCzJanFormatoData));
  return true;
}

// Gives an invalid QDate for incomplete text, so callers run the field's check first.
QDate czJanData(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), kCzJanFormatoData); }

// Start and end of a period: the start's check first, the end's, then their order.
bool czJanValidaPeriodo(QLineEdit* ini, QLineEdit* fim)
{
  if (!czJanValidaData(ini, QStringLiteral("01/01/1901"), true)) return false;
  if (!czJanValidaData(fim, QStringLiteral("31/12/2999"), false)) return false;
  // Equal dates pass, which makes a period of one day possible.
  if (czJanData(ini) > czJanData(fim))
    return czJanRecusa(fim, QStringLiteral("Data final não pode ser anterior à inicial."), true);
  return true;
}

QLineEdit* czJanEdit(QWidget* pai, const char* nome, int tamanho = 0, bool somenteLeitura = false)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  // A read-only edit also refuses the focus, so Tab and the mouse pass over fields that only show
  // looked-up names and totals.
  if (somenteLeitura) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  return e;
}

QPushButton* czJanBotao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
  QPushButton* b = pgBotao(pai, texto, nome);
  b->setToolTip(dica);
  return b;
}

TComboLookup* czJanLista(QWidget* pai, const char* nome)
{
  auto* c = new TComboLookup(pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

// A grid whose cell editor the window closes itself, keeping what was typed.
class czJanGrade : public QTableWidget {
public:
  using QTableWidget::QTableWidget;
  // commitData and closeEditor are protected in the Qt view, which is why the grid needs a class
  // of its own. The commit must come first, since closing alone would drop the typed text; NoHint
  // stops Qt from moving on to another cell, because the window decides where to go next.
  void gravaEditor(QWidget* editor)
  {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
};

// "Sel." drawn as a check mark centred in the cell; the amounts right-aligned
// with a margin of 3 pixels.
class czJanDelegado : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QStyleOptionViewItem op(opcao);
    // The cell's data stays the text "*", which the rest of the window tests; only its drawing
    // changes. The text is cleared in the copied option so that the style draws background and
    // selection without the asterisk, and the indicator is painted over that.
    if (indice.column() == TFCruzConta::colSel) {
      initStyleOption(&op, indice);
      const bool marcado = op.text.trimmed() == QLatin1String("*");
      op.text.clear();
      const QWidget* w = op.widget;
      QStyle* s = w ? w->style() : QApplication::style();
      s->drawControl(QStyle::CE_ItemViewItem, &op, p, w);
      if (marcado) {
        QStyleOptionButton c;
        const int lado = s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        c.rect = QRect(0, 0, lado, lado);
        c.rect.moveCenter(op.rect.center());
        c.state = QStyle::State_Enabled | QStyle::State_On;
        s->drawPrimitive(QStyle::PE_IndicatorCheckBox, &c, p, w);
      }
      return;
    }
    // Covers the open value and the interest alike, as the interest column comes after colValor.
    // In the reversal window the plain delegate is used instead.
    if (indice.column() >= TFCruzConta::colValor) op.rect.adjust(0, 0, -3, 0);
    QStyledItemDelegate::paint(p, op, indice);
  }
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    w->setObjectName(QStringLiteral("EditorGrade"));
    return w;
  }
};

QTableWidget* czJanGrid(QWidget* pai, const char* nome, const QStringList& titulos, const QList<int>& larguras)
{
  auto* g = new czJanGrade(0, titulos.size(), pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setHorizontalHeaderLabels(titulos);
  g->verticalHeader()->hide();
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Sets only as many widths as it is given; columns beyond the list keep Qt's default width.
  for (int c = 0; c < larguras.size(); ++c) PLarguraColuna(g, c, larguras.at(c));
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing is off for each grid made here; montaTela turns it on for GridPagar alone.
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

void czJanCelula(QTableWidget* g, int l, int c, const QString& texto, bool editavel = false, bool direita = false)
{
  auto* i = new QTableWidgetItem(texto);
  // Clearing this flag keeps a cell closed even in a grid whose edit triggers are on. That is how
  // typing in GridPagar reaches the interest column and no other.
  if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  g->setItem(l, c, i);
}

QString czJanTexto(const QTableWidget* g, int l, int c)
{
  // A cell without an item reads as empty text. The blank row of an emptied grid has no items at
  // all, so the tests for an empty document or branch are what keep it from being marked or
  // posted.
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text().trimmed() : QString();
}

// A grid emptied to one blank row.
void czJanGradeVazia(QTableWidget* g)
{
  // Signals are off so that emptying the grid does not start the window's handlers, such as the
  // currentCellChanged of GridCruzConta, which runs a query.
  QSignalBlocker b(g);
  g->setRowCount(0);
  g->setRowCount(1);
}

// Looks at the document column instead of the row count, because an empty grid still shows one
// blank row.
bool czJanTemDocumento(const QTableWidget* g)
{
  for (int i = 0; i < g->rowCount(); ++i)
    if (!czJanTexto(g, i, TFCruzConta::colDocumento).isEmpty()) return true;
  return false;
}

QString czJanCampo(const TConsulta& q, const char* nome)
{
  // A missing column, an empty result and a null all come back as empty text, so callers need a
  // single test.
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

QString czJanDataCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsDateTime().date().toString(kCzJanFormatoData) : QString();
}

// A supplier code zero-padded and looked up: its name, then its linked
// customer (code and name). A missing supplier is refused and cleared; a
// supplier whose customer link is empty or points nowhere gets the window's
// warning and the window reset.
bool czJanVerificaFornecedor(TConexaoBanco* cn, QLineEdit* codigo, QLineEdit* nome, QLineEdit* cliente,
                             QLineEdit* nomeCliente, const QString& semCliente, const std::function<void()>& reinicia)
{
  // The code is written back padded, "12" becoming "000012", because the query compares it as
  // text.
  codigo->setText(FZeroEsquerda(codigo->text().trimmed(), 6));
  TConsulta q(cn);
  // The customer code is taken from CLIENTE and not from FORNECE. With the left join, a link to a
  // customer that does not exist then gives null, just like a supplier with no link, and one test
  // below catches both.
  q.setSQL(QStringLiteral("SELECT F.NOME, C.CODCLIENTE, C.NOME AS NOMECLI FROM FORNECE F LEFT JOIN CLIENTE C ON "
                          "C.CODCLIENTE = F.CODCLIENTE WHERE F.CODFORNEC = :CodFornec"));
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(codigo->text());
  q.Open();
  if (q.IsEmpty()) {
    nome->clear();
    return czJanRecusa(codigo, QStringLiteral("Fornecedor não cadastrado."), true);
  }
  nome->setText(czJanCampo(q, "NOME"));
  if (czJanCampo(q, "CODCLIENTE").isEmpty()) {
    // The message comes before the reset, while the refused supplier is still on screen. The false
    // result then stops the caller, whose fields have just been cleared.
    czJanAviso(semCliente);
    reinicia();
    return false;
  }
  cliente->setText(czJanCampo(q, "CODCLIENTE"));
  nomeCliente->setText(czJanCampo(q, "NOMECLI"));
  return true;
}

QString czJanPrimeiro(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.Open();
  // MIN or MAX over an empty table still returns one row holding a null, so the null is tested as
  // well as the empty result.
  return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

bool czJanExisteFilial(TConexaoBanco* cn, const QString& codigo)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codigo);
  q.Open();
  // COUNT returns a row even when nothing matches, so the field is read without an IsEmpty test.
  return q.Fields(0).AsInteger() > 0;
}

// Enter on a window of checked fields: the grids and an open list keep it;
// the field being left is checked first and, when refused (or when the check
// moved the focus itself), the focus stays where the check put it.
bool czJanEnter(TFrmBasico* janela, std::initializer_list<QTableWidget*> grades,
                std::initializer_list<std::pair<QWidget*, std::function<bool()>>> verificacoes)
{
  // Taken before any check runs, because a check may move the focus; the comparison with this
  // widget below is what detects that.
  QWidget* deixado = janela->focusWidget();
  // False means the key was not used here and goes on to the grid or its editor. True means it was
  // used up, even when nothing moved.
  for (QTableWidget* g : grades)
    if (pgNaGrade(g, deixado)) return false;
  if (FListaAberta(deixado)) return false;
  // A check that succeeds but has moved the focus itself also ends here. Going on to the base
  // behaviour would move the focus a second time and skip a field.
  for (const auto& [campo, verifica] : verificacoes)
    if (campo == deixado && (!verifica() || janela->focusWidget() != deixado)) return true;
  // The base version is named explicitly: both windows' own FTeclaEnter call this function, and a
  // call resolved to their override would come straight back here without end.
  return janela->TFrmBasico::FTeclaEnter();
}

} // namespace

// ---------------------------------------------------------------------------
// Creation

TFCruzConta::TFCruzConta(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FCruzConta"));
  setWindowTitle(QStringLiteral("Cruzamento de Contas"));
  // The order matters: the lists are filled into widgets montaTela has created, and BtCancelClick
  // needs both to clear the fields and put the window in its search state.
  montaTela();
  carregaListas();
  BtCancelClick();
}

void TFCruzConta::montaTela()
{
  auto* l = new QGridLayout(this);
  CodEmpresa1 = czJanEdit(this, "CodEmpresa1", 2);
  MostraFilial1 = czJanLista(this, "MostraFilial1");
  CodEmpresa2 = czJanEdit(this, "CodEmpresa2", 2);
  MostraFilial2 = czJanLista(this, "MostraFilial2");
  EmissaoIni = pgEditData(this, "EmissaoIni");
  EmissaoFim = pgEditData(this, "EmissaoFim");
  CodFornec = czJanEdit(this, "CodFornec", 6);
  MostraFornec = czJanEdit(this, "MostraFornec", 0, true);
  CodCliente = czJanEdit(this, "CodCliente", 0, true);
  MostraCliente = czJanEdit(this, "MostraCliente", 0, true);
  l->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  l->addWidget(CodEmpresa1, 0, 1);
  l->addWidget(MostraFilial1, 0, 2);
  l->addWidget(new QLabel(QStringLiteral(" a "), this), 0, 3);
  l->addWidget(CodEmpresa2, 0, 4);
  l->addWidget(MostraFilial2, 0, 5);
  l->addWidget(new QLabel(QStringLiteral("Período de"), this), 1, 0);
  l->addWidget(EmissaoIni, 1, 1, 1, 2);
  l->addWidget(new QLabel(QStringLiteral(" a "), this), 1, 3);
  l->addWidget(EmissaoFim, 1, 4, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 2, 0);
  l->addWidget(CodFornec, 2, 1);
  l->addWidget(MostraFornec, 2, 2, 1, 4);
  l->addWidget(new QLabel(QStringLiteral("Cliente"), this), 3, 0);
  l->addWidget(CodCliente, 3, 1);
  l->addWidget(MostraCliente, 3, 2, 1, 4);

  const QStringList tp = {QStringLiteral("Sel."),      QStringLiteral("Filial"),  QStringLiteral("Tipo"),
                          QStringLiteral("Documento"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                          QStringLiteral("A Pagar"),   QStringLiteral("Juros/Multa")};
  // Both grids share their column layout and the col constants; only the heading of the value
  // column differs.
  QStringList tr = tp;
  tr[colValor] = QStringLiteral("A Receber");
  auto* gp = new QGroupBox(QStringLiteral("Contas a Pagar"), this);
  auto* gr = new QGroupBox(QStringLiteral("Contas a Receber"), this);
  GridPagar = czJanGrid(gp, "GridPagar", tp, {27, 34, 28, 76, 76, 68, 69, 72});
  GridReceber = czJanGrid(gr, "GridReceber", tr, {27, 34, 28, 76, 76, 68, 72, 72});
  // Only the payables' interest is typed: a key starts editing it.
  GridPagar->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  // A view does not take ownership of its delegate, so each one gets its grid as parent and is
  // freed with it.
  for (QTableWidget* g : {GridPagar, GridReceber}) g->setItemDelegate(new czJanDelegado(g));
  (new QVBoxLayout(gp))->addWidget(GridPagar);
  (new QVBoxLayout(gr))->addWidget(GridReceber);
  l->addWidget(gp, 4, 0, 1, 6);
  l->addWidget(gr, 5, 0, 1, 6);

  ChkPagar = new QCheckBox(QStringLiteral("Marcar Todos Pagar"), this);
  ChkPagar->setObjectName(QStringLiteral("ChkPagar"));
  ChkReceber = new QCheckBox(QStringLiteral("Marcar Todos Receber"), this);
  ChkReceber->setObjectName(QStringLiteral("ChkReceber"));
  l->addWidget(ChkPagar, 6, 0, 1, 3);
  l->addWidget(ChkReceber, 6, 3, 1, 3);
  TotalPagar = czJanEdit(this, "TotalPagar", 0, true);
  TotalReceber = czJanEdit(this, "TotalReceber", 0, true);
  Saldo = czJanEdit(this, "Saldo", 0, true);
  for (QLineEdit* e : {TotalPagar, TotalReceber, Saldo}) e->setAlignment(Qt::AlignRight);
  l->addWidget(new QLabel(QStringLiteral("Total Pagar"), this), 7, 0);
  l->addWidget(TotalPagar, 7, 1, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Total Receber"), this), 7, 3);
  l->addWidget(TotalReceber, 7, 4, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Saldo"), this), 8, 3);
  l->addWidget(Saldo, 8, 4, 1, 2);
  CodOper = czJanEdit(this, "CodOper", 3);
  MostraOper = czJanLista(this, "MostraOper");
  Dt_Pagamento = pgEditData(this, "Dt_Pagamento");
  l->addWidget(new QLabel(QStringLiteral("Operação"), this), 9, 0);
  l->addWidget(CodOper, 9, 1);
  l->addWidget(MostraOper, 9, 2, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Dt.Pagamento"), this), 9, 4);
  l->addWidget(Dt_Pagamento, 9, 5);

  auto* botoes = new QHBoxLayout;
  BtProcessa = czJanBotao(this, "BtProcessa", QStringLiteral("&Buscar"), QStringLiteral("Buscar documentos (Alt + B)"));
  BtOk = czJanBotao(this, "BtOk", QStringLiteral("&Ok"), QStringLiteral("Liquida documentos selecionados (Alt + O)"));
  BtCancel = czJanBotao(this, "BtCancel", QStringLiteral("&Cancelar"), QStringLiteral("Cancela operação (Esc)"));
  btEstorna = czJanBotao(this, "btEstorna", QStringLiteral("&Estornar"),
                         QStringLiteral("Estornar documentos liquidados (Alt + E)"));
  BtSair = czJanBotao(this, "BtSair", QStringLiteral("&Sair"), QStringLiteral("Saída (Alt + S)"));
  for (QPushButton* b : {BtProcessa, BtOk, BtCancel, btEstorna, BtSair}) botoes->addWidget(b);
  l->addLayout(botoes, 10, 0, 1, 6);

  // Each pair links one widget to the next, so the array order is the Tab order. The read-only
  // edits are left out, as they take no focus.
  QWidget* ordem[] = {CodEmpresa1, MostraFilial1, CodEmpresa2, MostraFilial2, EmissaoIni, EmissaoFim, CodFornec,
                      GridPagar,   GridReceber,   ChkPagar,    ChkReceber,    CodOper,    MostraOper, Dt_Pagamento,
                      BtProcessa,  BtOk,          BtCancel,    btEstorna,     BtSair};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  pgLigaCodigoLista(this, CodEmpresa1, MostraFilial1, nullptr, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, CodEmpresa2, MostraFilial2, nullptr, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, CodOper, MostraOper, nullptr, [this] { focusNextChild(); });

  connect(BtProcessa, &QPushButton::clicked, this, &TFCruzConta::BtProcessaClick);
  connect(BtOk, &QPushButton::clicked, this, &TFCruzConta::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFCruzConta::BtCancelClick);
  connect(btEstorna, &QPushButton::clicked, this, &TFCruzConta::BtEstornaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  for (QTableWidget* g : {GridPagar, GridReceber}) {
    // A double click on any column flips the row's mark; marca ignores the blank row.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, g](int linha, int) {
      marca(g, linha, czJanTexto(g, linha, colSel) != QLatin1String("*"));
    });
  }
  // Only a change of interest affects the total from here. totalGrade may rewrite these very
  // cells, but FValidaJuros blocks the grid's signals while it does so, and this handler is not
  // entered again.
  connect(GridPagar, &QTableWidget::cellChanged, this, [this](int, int c) {
    if (c == colJuros) totalGrade(GridPagar, TotalPagar);
  });
  // clicked is emitted for the user's action and not for setChecked(). The resets in BtCancelClick
  // and marcaTodos can therefore untick the box without starting marcaTodos.
  connect(ChkPagar, &QCheckBox::clicked, this, [this](bool v) { marcaTodos(GridPagar, ChkPagar, v); });
  connect(ChkReceber, &QCheckBox::clicked, this, [this](bool v) { marcaTodos(GridReceber, ChkReceber, v); });
}

// The branch lists by name; the operation types of payments and of
// receivables the user may use, by description.
void TFCruzConta::carregaListas()
{
  TConexaoBanco* cn = conexao();
  for (TComboLookup* lista : {MostraFilial1, MostraFilial2})
    pgEncheLista(cn, lista, QStringLiteral("Select CODEMPRESA, NOMEEMPRESA From FILIAIS Order By NOMEEMPRESA"),
                 "CODEMPRESA", "NOMEEMPRESA");
  // A null ATIVO counts as active. The user's own filter extends the Where clause, so it has to
  // stand before the Order By. This list is also what FValidaOperacao accepts: an operation left
  // out here cannot be typed by its code either.
  pgEncheLista(cn, MostraOper,
               QStringLiteral("Select CdOperC.CODOPER, CdOperC.DESCRICAO From CdOperC Where (CdOperC.ATIVO = 'S' Or "
                              "CdOperC.ATIVO Is Null) And CdOperC.TPOPERACAO In ('5', '8')") +
                 FFiltroOperacoesUsuario(cn) + QStringLiteral(" Order By CdOperC.DESCRICAO"),
               "CODOPER", "DESCRICAO");
}

void TFCruzConta::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Positions the window until it has succeeded once; later shows leave it where the user put it.
  // Spontaneous events come from the window system, for instance on restoring a minimised window,
  // and are ignored.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

// The two groups are never enabled together. Locking the filters while the grids are in use keeps
// the supplier and customer that BtOkClick reads equal to those the rows were searched for.
void TFCruzConta::estadoSelecao(bool selecao)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, MostraFilial1, CodEmpresa2, MostraFilial2, EmissaoIni,
                                                    EmissaoFim, CodFornec, BtProcessa, btEstorna})
    w->setEnabled(!selecao);
  for (QWidget* w : std::initializer_list<QWidget*>{GridPagar, GridReceber, CodOper, MostraOper, Dt_Pagamento, BtOk,
                                                    BtCancel, ChkPagar, ChkReceber})
    w->setEnabled(selecao);
}

// Serves as start state, as Cancel and as reset after a posting, an empty search or a supplier
// without customer. All fields and marks are lost each time.
void TFCruzConta::BtCancelClick()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, EmissaoIni, EmissaoFim, CodOper, Dt_Pagamento, CodFornec,
                       MostraFornec, CodCliente, MostraCliente})
    e->clear();
  for (TComboLookup* c : {MostraFilial1, MostraFilial2, MostraOper}) c->setKeyValue(QVariant());
  for (QLineEdit* e : {TotalPagar, TotalReceber, Saldo}) e->setText(czJanValor(0));
  czJanGradeVazia(GridPagar);
  czJanGradeVazia(GridReceber);
  ChkPagar->setChecked(false);
  ChkReceber->setChecked(false);
  estadoSelecao(false);
  // Comes after estadoSelecao, since a disabled widget cannot take the focus.
  TMessageUtil::PFoco(CodEmpresa1);
}

// ---------------------------------------------------------------------------
// Field checks

QString TFCruzConta::primeiraFilialPorNome() const
{
  // First by name, which need not be the lowest code. It fills a blank branch when the field is
  // left with Enter; BtProcessaClick fills blanks with the lowest and highest codes before these
  // checks run.
  return czJanPrimeiro(conexao(), QStringLiteral("SELECT FIRST 1 CODEMPRESA FROM FILIAIS ORDER BY NOMEEMPRESA"));
}

bool TFCruzConta::existeFilial(const QString& codigo) const { return czJanExisteFilial(conexao(), codigo); }

bool TFCruzConta::FValidaFilial1()
{
  const QString c = CodEmpresa1->text().trimmed();
  if (c.isEmpty()) {
    CodEmpresa1->setText(primeiraFilialPorNome());
    return true;
  }
  // Padded before the lookup and written back: "1" is searched and shown as "01".
  CodEmpresa1->setText(FZeroEsquerda(c, 2));
  if (!existeFilial(CodEmpresa1->text())) return czJanRecusa(CodEmpresa1, QStringLiteral("Filial não cadastrada."), true);
  return true;
}

bool TFCruzConta::FValidaFilial2()
{
  // The first branch is checked again here, so the comparison below works on two valid and padded
  // codes even when the user never passed through the first field.
  if (!FValidaFilial1()) return false;
  const QString c = CodEmpresa2->text().trimmed();
  if (c.isEmpty()) {
    CodEmpresa2->setText(primeiraFilialPorNome());
  } else {
    CodEmpresa2->setText(FZeroEsquerda(c, 2));
    if (!existeFilial(CodEmpresa2->text()))
      return czJanRecusa(CodEmpresa2, QStringLiteral("Filial não cadastrada."), true);
  }
  if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(primeiraFilialPorNome());
  // A text comparison, which gives the numeric order only because both codes are padded to two
  // characters: "02" comes before "10", while a bare "2" would come after it.
  if (CodEmpresa2->text().trimmed() < CodEmpresa1->text().trimmed())
    return czJanRecusa(CodEmpresa2, QStringLiteral("Código da empresa final não pode ser menor que o da inicial."),
                       true);
  return true;
}

bool TFCruzConta::FValidaDataIni() { return czJanValidaData(EmissaoIni, QStringLiteral("01/01/1901"), true); }

// Checks the start date again before the end, so both hold a valid date when they are compared.
bool TFCruzConta::FValidaDataFim() { return czJanValidaPeriodo(EmissaoIni, EmissaoFim); }

bool TFCruzConta::FValidaFornecedor()
{
  if (!CodFornec->isEnabled()) return true;
  // A blank code opens the supplier search first; only when the user leaves that without a choice
  // is the field refused. The text is kept and a warning dialog is used in place of the "Alerta"
  // box.
  if (CodFornec->text().trimmed().isEmpty()) {
    MostraFornec->clear();
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty())
      return czJanRecusa(CodFornec, QStringLiteral("Fornecedor não pode ficar em branco."), false, false);
  }
  // On success this also fills the linked customer, whose code the receivables search needs. For a
  // supplier without customer it resets the whole window through BtCancelClick.
  return czJanVerificaFornecedor(conexao(), CodFornec, MostraFornec, CodCliente, MostraCliente,
                                 QStringLiteral("Não e possível fazer um cruzamento de contas\rse o fornecedor nao "
                                                "tiver um cliente relacionado."),
                                 [this] { BtCancelClick(); });
}

bool TFCruzConta::FValidaOperacao()
{
  const QString oper = CodOper->text().trimmed();
  if (oper.isEmpty()) {
    // A blank code is let through while the list has the focus, so the user can still choose the
    // operation by its description.
    if (MostraOper->hasFocus()) return true;
    return czJanRecusa(CodOper, QStringLiteral("Tipo de operação não pode ficar em branco.") + kCzJanVerifique, false,
                       false);
  }
  CodOper->setText(FZeroEsquerda(oper, 3));
  // Looked up in the loaded list and not in the table, so an inactive operation, or one outside
  // the user's filter, is refused with the same message as an unknown code.
  if (MostraOper->findData(CodOper->text()) < 0)
    return czJanRecusa(CodOper, QStringLiteral("Operação não cadastrada.") + kCzJanVerifique, true, false);
  MostraOper->setKeyValue(CodOper->text());
  return true;
}

bool TFCruzConta::FValidaDtPagamento()
{
  if (czJanDataVazia(Dt_Pagamento))
    return czJanRecusa(Dt_Pagamento, QStringLiteral("Preenchimento da data é obrigatório."), false);
  // The blank case has been refused above, so the empty default passed here is never written into
  // the field.
  return czJanValidaData(Dt_Pagamento, QString(), true);
}

bool TFCruzConta::FValidaJuros(QTableWidget* g, int linha)
{
  // The blank row has no item; its text is then empty, the value is zero and the row passes. A
  // refusal needs text in the cell, so the item exists whenever recusa writes to it.
  QTableWidgetItem* i = g->item(linha, colJuros);
  const QString t = i ? i->text().trimmed() : QString();
  double v = 0;
  // The rewrites below would otherwise raise cellChanged, whose handler totals the grid and calls
  // this check again.
  QSignalBlocker b(g);
  // A refusal empties the cell, makes it the current one and returns the focus to the grid. The
  // next total therefore counts that interest as zero.
  const auto recusa = [&](const QString& mensagem) {
    czJanAviso(mensagem);
    i->setText(QString());
    g->setCurrentCell(linha, colJuros);
    TMessageUtil::PFoco(g);
    return false;
  };
  if (!czJanLeValor(t, v)) return recusa(t + QStringLiteral(" não é um valor numérico válido."));
  // Interest is charged, never given back: a negative one would lower what was paid.
  if (FArredondaDecimais(v, 2) < 0) return recusa(QStringLiteral("Valor de juros/multa não pode ser negativo."));
  // Writes the accepted value back in the common format, "12.5" becoming "12,50". A blank cell
  // stays blank instead of turning into "0,00".
  if (i && !t.isEmpty()) i->setText(czJanValor(v));
  return true;
}

// ---------------------------------------------------------------------------
// Keys

bool TFCruzConta::FTeclaEnter()
{
  // Only fields with a check are listed. From the others, Enter falls through to the base window,
  // and in the grids it is left for teclaGrade.
  return czJanEnter(this, {GridPagar, GridReceber},
                    {{CodEmpresa1, [this] { return FValidaFilial1(); }},
                     {CodEmpresa2, [this] { return FValidaFilial2(); }},
                     {EmissaoIni, [this] { return FValidaDataIni(); }},
                     {EmissaoFim, [this] { return FValidaDataFim(); }},
                     {CodFornec, [this] { return FValidaFornecedor(); }},
                     {CodOper, [this] { return FValidaOperacao(); }},
                     {Dt_Pagamento, [this] { return FValidaDtPagamento(); }}});
}

bool TFCruzConta::FTeclaEsc()
{
  // A cell being edited takes Esc back to what it held.
  QWidget* f = focusWidget();
  for (QTableWidget* g : {GridPagar, GridReceber})
    if (f && f != g && g->isAncestorOf(f)) return false;
  // Cancel is enabled only while the grids are in use. The first Esc therefore returns to the
  // search state and a second one closes the window.
  if (BtCancel->isEnabled()) BtCancel->click();
  else close();
  return true;
}

bool TFCruzConta::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(alvo);
    auto* k = static_cast<QKeyEvent*>(evento);
    // The last key pressed in the supplier code is remembered, because the focus-out event below
    // does not tell which key came before it.
    if (w == CodFornec && w == QApplication::focusWidget()) m_teclaFornecedor = k->key();
    // Keys with Ctrl or Alt are left alone, so shortcuts such as Alt+O still work from inside a
    // grid.
    if (w && w == QApplication::focusWidget() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // The focus is either on the grid itself or on a cell editor inside it. teclaGrade is told
      // which: a null editor means no cell is being edited.
      for (QTableWidget* g : {GridPagar, GridReceber})
        if ((w == g || g->isAncestorOf(w)) && teclaGrade(g, k, w == g ? nullptr : w)) return true;
      // Backspace on the empty supplier code opens the search as Enter does.
      if (w == CodFornec && k->key() == Qt::Key_Backspace && CodFornec->text().isEmpty()) {
        // Forgotten before the check, so that the focus change it causes does not check the
        // supplier once more below.
        m_teclaFornecedor = 0;
        // Moves on only when the check left the focus on the code; otherwise the next field would
        // be skipped.
        if (FValidaFornecedor() && focusWidget() == CodFornec) focusNextChild();
        return true;
      }
    }
  } else if (evento->type() == QEvent::FocusOut && alvo == CodFornec) {
    // The supplier left after a Backspace is checked as when left with Enter
    // (a dialog or menu taking the focus for a moment leaves it alone).
    const auto razao = static_cast<QFocusEvent*>(evento)->reason();
    if (m_teclaFornecedor == Qt::Key_Backspace && razao != Qt::ActiveWindowFocusReason &&
        razao != Qt::PopupFocusReason) {
      // Cleared first, because the check can open a search or a message that moves the focus again
      // and would bring this branch back in.
      m_teclaFornecedor = 0;
      FValidaFornecedor();
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFCruzConta::avancaLinha(QTableWidget* g, int linha)
{
  // Goes to the mark of the next row. After the last payable the focus passes to the receivables;
  // after the last receivable it stays.
  if (linha + 1 < g->rowCount()) {
    g->setCurrentCell(linha + 1, colSel);
    TMessageUtil::PFoco(g);
  } else if (g == GridPagar) {
    TMessageUtil::PFoco(GridReceber);
  }
}

bool TFCruzConta::teclaGrade(QTableWidget* g, QKeyEvent* k, QWidget* editor)
{
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  const bool espaco = k->key() == Qt::Key_Space;
  // Only Enter and Space have a meaning of their own here; false sends any other key on to Qt,
  // where in GridPagar it may start the interest editor.
  if (!enter && !espaco) return false;
  const int linha = g->currentRow();
  const int coluna = g->currentColumn();
  if (linha < 0) return false;
  if (editor) {
    // The interest being typed: Enter keeps it, checks it and goes on.
    if (!enter) return false;
    {
      // Signals are off while the editor's text is stored, so the total is not run by cellChanged.
      // It is run once, just below, where its result is needed. The cast holds because czJanGrid
      // creates each of these grids as a czJanGrade.
      QSignalBlocker b(g);
      static_cast<czJanGrade*>(g)->gravaEditor(editor);
    }
    // After a refusal the key counts as used but the row does not advance: FValidaJuros has
    // already put the current cell on the offending one.
    if (!totalGrade(g, g == GridPagar ? TotalPagar : TotalReceber)) return true;
    avancaLinha(g, linha);
    return true;
  }
  if (coluna == colJuros) {
    // Space in the interest column is swallowed in GridReceber, where nothing can be typed, and
    // passed on in GridPagar, where a key press starts editing.
    if (!enter) return g == GridReceber;
    if (!FValidaJuros(g, linha)) return true;
    totalGrade(g, g == GridPagar ? TotalPagar : TotalReceber);
    avancaLinha(g, linha);
    return true;
  }
  // In any other column both keys flip the row's mark.
  const bool marcado = czJanTexto(g, linha, colSel) == QLatin1String("*");
  marca(g, linha, !marcado);
  // The mark is read again because marca does nothing on the blank row. Only a payable that really
  // became marked opens its interest for typing.
  if (g == GridPagar && !marcado && czJanTexto(g, linha, colSel) == QLatin1String("*")) {
    g->setCurrentCell(linha, colJuros);
    if (QTableWidgetItem* i = g->item(linha, colJuros)) g->editItem(i);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Marks and totals

void TFCruzConta::marca(QTableWidget* g, int linha, bool marcado)
{
  // Callers pass any row, so one outside the grid, or the blank row without a document, is ignored
  // and the total stays as it was.
  if (linha < 0 || linha >= g->rowCount() || czJanTexto(g, linha, colDocumento).isEmpty()) return;
  {
    QSignalBlocker b(g);
    QTableWidgetItem* i = g->item(linha, colSel);
    if (i) i->setText(marcado ? QStringLiteral("*") : QString());
  }
  totalGrade(g, g == GridPagar ? TotalPagar : TotalReceber);
}

void TFCruzConta::marcaTodos(QTableWidget* g, QCheckBox* caixa, bool marcar)
{
  // Only marking needs a document. The box is unticked again here so that it does not claim marks
  // that do not exist.
  if (marcar && !czJanTemDocumento(g)) {
    TMessageUtil::FAlerta(QStringLiteral("Não há documentos para serem marcados."));
    caixa->setChecked(false);
    return;
  }
  {
    QSignalBlocker b(g);
    for (int i = 0; i < g->rowCount(); ++i) {
      if (czJanTexto(g, i, colDocumento).isEmpty()) continue;
      if (QTableWidgetItem* item = g->item(i, colSel)) item->setText(marcar ? QStringLiteral("*") : QString());
    }
  }
  // The total is computed once after the loop; the blocked signals above keep single cells from
  // starting it.
  totalGrade(g, g == GridPagar ? TotalPagar : TotalReceber);
  if (marcar && g == GridPagar) {
    // currentRow is -1 when no cell is current; the first row is used then.
    const int linha = qMax(0, g->currentRow());
    g->setCurrentCell(linha, colJuros);
    TMessageUtil::PFoco(g);
    if (QTableWidgetItem* i = g->item(linha, colJuros)) g->editItem(i);
  }
}

QList<TDocumentoCruzamento> TFCruzConta::marcados(QTableWidget* g) const
{
  QList<TDocumentoCruzamento> r;
  for (int i = 0; i < g->rowCount(); ++i) {
    // Reads the marks in row order and skips a row without a branch code, the same test totalGrade
    // uses, so what is posted and what was totalled are the same rows.
    if (czJanTexto(g, i, colSel) != QLatin1String("*") || czJanTexto(g, i, colFilial).isEmpty()) continue;
    TDocumentoCruzamento d;
    d.CodEmpresa = czJanTexto(g, i, colFilial);
    d.TipoDocto = czJanTexto(g, i, colTipo);
    d.CodDocto = czJanTexto(g, i, colDocumento);
    // The amount comes from the cell, already at two decimals, so the posting gets exactly the
    // value the user saw.
    czJanLeValor(czJanTexto(g, i, colValor), d.Valor);
    // An unreadable interest counts as zero here. BtOkClick runs recalcula between its two
    // readings, so such text is refused before anything is posted.
    if (!czJanLeValor(czJanTexto(g, i, colJuros), d.Juros)) d.Juros = 0;
    r << d;
  }
  return r;
}

// The marked rows' open values plus their interest; every interest cell is
// checked on the way and a refused one stops the sum there.
bool TFCruzConta::totalGrade(QTableWidget* g, QLineEdit* total)
{
  double soma = 0;
  bool ok = true;
  for (int i = 0; i < g->rowCount(); ++i) {
    // The interest of unmarked rows is checked too. When one is refused the loop ends, and the
    // field below shows the sum of the marked rows before it.
    if (!FValidaJuros(g, i)) {
      ok = false;
      break;
    }
    if (czJanTexto(g, i, colSel) != QLatin1String("*") || czJanTexto(g, i, colFilial).isEmpty()) continue;
    double valor = 0, juros = 0;
    czJanLeValor(czJanTexto(g, i, colValor), valor);
    czJanLeValor(czJanTexto(g, i, colJuros), juros);
    // Each part is rounded to cents before it is added, so the total matches the figures on
    // screen. Rows of 100,00 with 2,50 interest and of 50,00 without any give 152,50.
    soma += FArredonda(valor, 2) + FArredonda(juros, 2);
  }
  total->setText(czJanValor(FArredonda(soma, 2)));
  atualizaSaldo();
  return ok;
}

void TFCruzConta::atualizaSaldo()
{
  // Works from the two displayed totals, so both fields must already hold an amount. The balance
  // is receivable minus payable: 100,00 to receive against 152,50 to pay shows -52,50.
  double p = 0, r = 0;
  czJanLeValor(TotalPagar->text(), p);
  czJanLeValor(TotalReceber->text(), r);
  Saldo->setText(czJanValor(FArredonda(r - p, 2)));
}

bool TFCruzConta::recalcula()
{
  // Both calls are made before their results are joined. Written as one && expression, a refusal
  // among the payables would leave the receivables' total out of date.
  const bool p = totalGrade(GridPagar, TotalPagar);
  const bool r = totalGrade(GridReceber, TotalReceber);
  return p && r;
}

// ---------------------------------------------------------------------------
// Search

void TFCruzConta::BtProcessaClick()
{
  // Blank branches mean the whole range here. This has to precede the checks, which would fill
  // both with the first branch by name.
  if (CodEmpresa1->text().trimmed().isEmpty())
    CodEmpresa1->setText(czJanPrimeiro(conexao(), QStringLiteral("SELECT MIN(CODEMPRESA) FROM FILIAIS")));
  if (CodEmpresa2->text().trimmed().isEmpty())
    CodEmpresa2->setText(czJanPrimeiro(conexao(), QStringLiteral("SELECT MAX(CODEMPRESA) FROM FILIAIS")));
  // The supplier comes last because its check may open the search or reset the window. It also
  // sets the customer code used below.
  if (!FValidaFilial1() || !FValidaFilial2() || !FValidaDataIni() || !FValidaDataFim() || !FValidaFornecedor())
    return;
  const QDate ini = czJanData(EmissaoIni), fim = czJanData(EmissaoFim);
  // Both queries use the same parameter names, so one function binds them; only the agent differs,
  // the customer for receivables and the supplier for payables.
  const auto vincula = [&](TConsulta& q, const QString& agente) {
    q.ParamByName(QStringLiteral("E1")).setAsString(CodEmpresa1->text().trimmed());
    q.ParamByName(QStringLiteral("E2")).setAsString(CodEmpresa2->text().trimmed());
    q.ParamByName(QStringLiteral("Agente")).setAsString(agente);
    q.ParamByName(QStringLiteral("Ini")).setAsDateTime(ini.startOfDay());
    q.ParamByName(QStringLiteral("Fim")).setAsDateTime(fim.startOfDay());
  };
  // Appends one row, its values in column order. Only the payables' interest is made editable, and
  // the columns from the value onward are right-aligned.
  const auto linha = [](QTableWidget* g, const QStringList& v) {
    const int l = g->rowCount();
    g->insertRow(l);
    for (int c = 0; c < v.size(); ++c)
      czJanCelula(g, l, c, v[c], g->objectName() == QLatin1String("GridPagar") && c == colJuros, c >= colValor);
  };
  // Held until the method ends, so neither the filling nor the choice of the first cell starts the
  // totals.
  QSignalBlocker bp(GridPagar), br(GridReceber);
  // When the working date cannot be read it is invalid, and the receivables are then listed
  // without interest.
  const QDate dataMov = QDate::fromString(DataMovAtual.trimmed(), kCzJanFormatoData);
  {
    TConsulta q(conexao());
    // The open value is document minus paid, discounts and returns: 1000 - 200 - 50 - 0 = 750.
    // COALESCE is needed because a single null would make the whole result null. Situation "2",
    // shown as "Liquidado" in the reversal window, is not among those listed.
    q.setSQL(QStringLiteral("SELECT D.*, COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORPAGO, 0) - "
                            "COALESCE(D.VALORDESC, 0) - COALESCE(D.VALORDEVOL, 0) AS ABERTO FROM DOCUREC D "
                            "WHERE D.CODEMPRESA BETWEEN :E1 AND :E2 AND D.CODCLIENTE = :Agente AND "
                            "D.DT_VENCIMENTO BETWEEN :Ini AND :Fim AND D.SITUACAO IN ('1', '3', '5') "
                            "ORDER BY D.DT_VENCIMENTO"));
    vincula(q, CodCliente->text());
    q.Open();
    GridReceber->setRowCount(0);
    // The interest parameters are loaded once per search, before the loop that calculates with
    // them.
    PCarregaParamJuros(conexao(), ParamJurosAtual);
    for (; !q.Eof(); q.Next()) {
      const QDate venc = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
      const double aberto = q.FieldByName(QStringLiteral("ABERTO")).AsFloat();
      QString juros;
      // Only a document due before the working date is late. One due on that very day keeps a
      // blank interest cell.
      if (dataMov.isValid() && venc < dataMov) {
        TResultadoJuros r;
        PCalculaJurosAtraso(czJanCampo(q, "SITUACAO"), czJanCampo(q, "CODEMPRESA"), czJanCampo(q, "TIPODOCTO"), r,
                            conexao(), CodCliente->text(), czJanCampo(q, "CODDOCTO"), aberto, dataMov, venc);
        // Late interest and fine share one column, so their sum is shown and later posted as one
        // amount.
        juros = czJanValor(FArredonda(r.Juros + r.Multa, 2));
      }
      linha(GridReceber, {QString(), czJanCampo(q, "CODEMPRESA"), czJanCampo(q, "TIPODOCTO"), czJanCampo(q, "CODDOCTO"),
                          czJanDataCampo(q, "DT_EMISSAO"), venc.toString(kCzJanFormatoData), czJanValor(aberto), juros});
    }
  }
  {
    // The open value as every payables window computes it: interest included.
    TConsulta q(conexao());
    // Interest already recorded is part of the open value: 1000 - 50 + 20 - 300 = 670. The
    // interest cell therefore starts blank and holds only what the user adds. The IS NOT NULL in
    // the subquery is essential: one null among its types would make NOT IN true for no row, and
    // no payable would be listed.
    q.setSQL(QStringLiteral("SELECT D.*, COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) + "
                            "COALESCE(D.JUROSMULTA, 0) - COALESCE(D.VALORPAGO, 0) AS ABERTO FROM DOCUPAG D "
                            "WHERE D.CODEMPRESA BETWEEN :E1 AND :E2 AND D.CODFORNEC = :Agente AND "
                            "D.DT_VENCIMENTO BETWEEN :Ini AND :Fim AND D.SITUACAO IN ('1', '3', '5') AND "
                            "D.TIPODOCTO NOT IN (SELECT P.TIPODOCTO FROM PREVISAOFORNECEDOR P WHERE P.TIPODOCTO "
                            "IS NOT NULL) ORDER BY D.DT_VENCIMENTO"));
    vincula(q, CodFornec->text());
    q.Open();
    GridPagar->setRowCount(0);
    for (; !q.Eof(); q.Next())
      linha(GridPagar, {QString(), czJanCampo(q, "CODEMPRESA"), czJanCampo(q, "TIPODOCTO"), czJanCampo(q, "CODDOCTO"),
                        czJanDataCampo(q, "DT_EMISSAO"), czJanDataCampo(q, "DT_VENCIMENTO"),
                        czJanValor(q.FieldByName(QStringLiteral("ABERTO")).AsFloat()), QString()});
  }
  // Only a search with nothing on either side resets the window. With documents on one side the
  // grids still open, though BtOkClick asks for at least one mark in each.
  if (GridPagar->rowCount() == 0 && GridReceber->rowCount() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não foram encontrados documentos para a pesquisa informada."));
    BtCancelClick();
    return;
  }
  for (QTableWidget* g : {GridPagar, GridReceber})
    if (g->rowCount() == 0) g->setRowCount(1);
  // Enabled before the focus is set, as a disabled grid would not take it.
  estadoSelecao(true);
  GridPagar->setCurrentCell(0, colSel);
  TMessageUtil::PFoco(GridPagar);
}

// ---------------------------------------------------------------------------
// Posting

void TFCruzConta::BtOkClick()
{
  if (!FValidaOperacao() || !FValidaDtPagamento()) return;
  TCruzamentoContas c;
  c.CodFornec = CodFornec->text().trimmed();
  c.CodCliente = CodCliente->text().trimmed();
  c.CodOper = CodOper->text().trimmed();
  c.DtPagamento = czJanData(Dt_Pagamento);
  // This first reading only tells whether each side has a mark, so that the user is told about a
  // missing one before the interest cells are checked.
  c.Pagar = marcados(GridPagar);
  c.Receber = marcados(GridReceber);
  if (c.Pagar.isEmpty()) {
    czJanAviso(QStringLiteral("Selecione uma conta a pagar."));
    return;
  }
  if (c.Receber.isEmpty()) {
    czJanAviso(QStringLiteral("Selecione uma contas a receber."));
    return;
  }
  if (!recalcula()) return;
  // Read again because recalcula may have rewritten interest cells; the lists posted must hold the
  // checked values.
  c.Pagar = marcados(GridPagar);
  c.Receber = marcados(GridReceber);
  // Stops only when both totals are zero; a single zero side goes on to FLiquidar.
  if (TCruzamentoContasBO::FTotal(c.Pagar) == 0 && TCruzamentoContasBO::FTotal(c.Receber) == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não foram selecionados documentos para liquidação."));
    return;
  }
  try {
    TCruzamentoContasBO(TConexoesPrograma::get()->DbOrvalis()).FLiquidar(c);
  } catch (const EErro& e) {
    czJanAviso(QStringLiteral("Ocorreu um erro durante a liquidação:\rMotivo: ") + e.mensagem());
  }
  // Reached after success and after a failure alike: once posting was tried, filters, rows and
  // marks are gone and the search starts afresh.
  BtCancelClick();
}

void TFCruzConta::BtEstornaClick()
{
  // Created on first use and owned by this window; it frees itself on closing.
  if (!m_estorno) m_estorno = new TFEstornoEncConta(this);
  TExecutorModal::FExecuta(m_estorno);
}

// ------------------------------------------------------------------ reversal

TFEstornoEncConta::TFEstornoEncConta(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FEstornoEncConta"));
  setWindowTitle(QStringLiteral("Estorno Cruzamento de Contas"));
  auto* l = new QGridLayout(this);
  CodEmpresa = czJanEdit(this, "CodEmpresa", 2);
  MostraEmpresa = czJanLista(this, "MostraEmpresa");
  CodFornec = czJanEdit(this, "CodFornec", 6);
  MostraFornec = czJanEdit(this, "MostraFornec", 0, true);
  CodCliente = czJanEdit(this, "CodCliente", 0, true);
  MostraCliente = czJanEdit(this, "MostraCliente", 0, true);
  CodDocto = czJanEdit(this, "CodDocto", 15);
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  l->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  l->addWidget(CodEmpresa, 0, 1);
  l->addWidget(MostraEmpresa, 0, 2, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 1, 0);
  l->addWidget(CodFornec, 1, 1);
  l->addWidget(MostraFornec, 1, 2, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Cliente"), this), 2, 0);
  l->addWidget(CodCliente, 2, 1);
  l->addWidget(MostraCliente, 2, 2, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Documento"), this), 3, 0);
  l->addWidget(CodDocto, 3, 1);
  l->addWidget(new QLabel(QStringLiteral("Período"), this), 4, 0);
  l->addWidget(DataIni, 4, 1);
  l->addWidget(new QLabel(QStringLiteral("a"), this), 4, 2);
  l->addWidget(DataFim, 4, 3);
  GridCruzConta = czJanGrid(this, "GridCruzConta", {QStringLiteral("Cod. Cruz. Conta"), QStringLiteral("Data Movimento")},
                            {98, 133});
  // Six widths for eight columns: the last two are hidden below and need none.
  GridDocumentos = czJanGrid(this, "GridDocumentos",
                             {QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Documento"),
                              QStringLiteral("Data Doc."), QStringLiteral("Valor do Título"), QStringLiteral("Situação"),
                              QStringLiteral("PAGREC"), QStringLiteral("ORIGEMDESTINO")},
                             {185, 32, 104, 72, 97, 64});
  // PAGREC and ORIGEMDESTINO of each row, kept out of sight.
  GridDocumentos->setColumnHidden(colPagRec, true);
  GridDocumentos->setColumnHidden(colOrigem, true);
  l->addWidget(GridCruzConta, 5, 0, 1, 2);
  l->addWidget(GridDocumentos, 5, 2, 1, 2);
  auto* legenda = new QHBoxLayout;
  // The legend shows the two lighter colours that mostraDocumentos paints: #A6CAF0 is its (166,
  // 202, 240) and #C0DCC0 its (192, 220, 192). A change there has to be repeated here.
  for (const auto& [texto, cor] : {std::pair{QStringLiteral("Pagar Liquidado"), QStringLiteral("#A6CAF0")},
                                   std::pair{QStringLiteral("Receber Liquidado"), QStringLiteral("#C0DCC0")}}) {
    auto* caixa = new QLabel(this);
    caixa->setFixedSize(16, 16);
    caixa->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(cor));
    legenda->addWidget(caixa);
    legenda->addWidget(new QLabel(texto, this));
  }
  legenda->addStretch();
  l->addLayout(legenda, 6, 0, 1, 4);
  auto* botoes = new QHBoxLayout;
  BtProcessa = czJanBotao(this, "BtProcessa", QStringLiteral("&Buscar"), QStringLiteral("Busca documentos"));
  BtOk = czJanBotao(this, "BtOk", QStringLiteral("&Estornar"), QStringLiteral("Estornar"));
  BtSair = czJanBotao(this, "BtSair", QStringLiteral("&Sair"), QStringLiteral("Saída"));
  for (QPushButton* b : {BtProcessa, BtOk, BtSair}) botoes->addWidget(b);
  l->addLayout(botoes, 7, 0, 1, 4);
  QWidget* ordem[] = {CodEmpresa, MostraEmpresa, CodFornec, CodDocto, DataIni, DataFim,
                      GridCruzConta, GridDocumentos, BtProcessa, BtOk, BtSair};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
  pgEncheLista(conexao(), MostraEmpresa,
               QStringLiteral("Select CODEMPRESA, NOMEEMPRESA From FILIAIS Order By CODEMPRESA"), "CODEMPRESA",
               "NOMEEMPRESA");
  pgLigaCodigoLista(this, CodEmpresa, MostraEmpresa, nullptr, [this] { focusNextChild(); });
  connect(BtProcessa, &QPushButton::clicked, this, &TFEstornoEncConta::BtProcessaClick);
  connect(BtOk, &QPushButton::clicked, this, &TFEstornoEncConta::BtOkClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // Both signals are needed: moving with the keys raises only the first, and a click on the cell
  // that is already current raises only the second.
  connect(GridCruzConta, &QTableWidget::currentCellChanged, this, [this] { mostraDocumentos(); });
  connect(GridCruzConta, &QTableWidget::cellClicked, this, [this] { mostraDocumentos(); });
  limpa();
}

// True opens the filters and closes the reversal button, false the opposite. A reversal can
// therefore be started only with a result on screen.
void TFEstornoEncConta::filtros(bool ligados)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa, MostraEmpresa, CodFornec, CodDocto, DataIni, DataFim,
                                                    BtProcessa})
    w->setEnabled(ligados);
  BtOk->setEnabled(!ligados);
}

void TFEstornoEncConta::limpa()
{
  for (QLineEdit* e : {CodEmpresa, CodFornec, MostraFornec, CodCliente, MostraCliente, CodDocto, DataIni, DataFim})
    e->clear();
  MostraEmpresa->setKeyValue(QVariant());
  czJanGradeVazia(GridCruzConta);
  czJanGradeVazia(GridDocumentos);
  // The filters are enabled before the focus goes to the branch, which could not take it while
  // disabled.
  filtros(true);
  TMessageUtil::PFoco(CodEmpresa);
}

bool TFEstornoEncConta::FTeclaEnter()
{
  return czJanEnter(this, {GridCruzConta, GridDocumentos},
                    {{CodEmpresa, [this] { return FValidaFilial(); }},
                     {CodFornec, [this] { return FValidaFornecedor(); }},
                     {DataIni, [this] { return FValidaDataIni(); }},
                     {DataFim, [this] { return FValidaDataFim(); }}});
}

bool TFEstornoEncConta::FValidaFilial()
{
  const QString c = CodEmpresa->text().trimmed();
  if (c.isEmpty()) {
    const QString primeira = czJanPrimeiro(conexao(), QStringLiteral("SELECT MIN(CODEMPRESA) FROM FILIAIS"));
    // The lowest code is missing only when there are no branches at all; in that case alone a
    // blank branch is refused.
    if (primeira.isEmpty()) return czJanRecusa(CodEmpresa, QStringLiteral("Empresa deve ser informada."), false);
    CodEmpresa->setText(primeira);
    return true;
  }
  CodEmpresa->setText(FZeroEsquerda(c, 2));
  if (!czJanExisteFilial(conexao(), CodEmpresa->text()))
    return czJanRecusa(CodEmpresa, QStringLiteral("Filial não cadastrada."), true);
  return true;
}

bool TFEstornoEncConta::FValidaFornecedor()
{
  // The search opens for a blank code, but not while the search button has the focus, so pressing
  // Buscar does not bring up the supplier list.
  if (CodFornec->isEnabled() && CodFornec->text().trimmed().isEmpty() && !BtProcessa->hasFocus()) {
    MostraFornec->clear();
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    // This moves the focus on purpose. czJanEnter notices the move and stops there, so the
    // document field is not skipped.
    if (CodFornec->isEnabled()) TMessageUtil::PFoco(CodDocto);
  }
  // Blank is accepted here, so the user can pass through the field; BtProcessaClick is what
  // insists on a supplier.
  if (CodFornec->text().trimmed().isEmpty()) return true;
  return czJanVerificaFornecedor(conexao(), CodFornec, MostraFornec, CodCliente, MostraCliente,
                                 QStringLiteral("Não e possível estornar um cruzamento de contas\rse o fornecedor nao "
                                                "tiver um cliente relacionado."),
                                 [this] { limpa(); });
}

bool TFEstornoEncConta::FValidaDataIni() { return czJanValidaData(DataIni, QStringLiteral("01/01/1901"), true); }

bool TFEstornoEncConta::FValidaDataFim() { return czJanValidaPeriodo(DataIni, DataFim); }

void TFEstornoEncConta::BtProcessaClick()
{
  // Tested before the other checks, because FValidaFornecedor lets a blank code pass.
  if (CodFornec->text().trimmed().isEmpty()) {
    czJanRecusa(CodFornec, QStringLiteral("Fornecedor não pode ficar em branco."), false, false);
    return;
  }
  if (!FValidaFilial() || !FValidaFornecedor() || !FValidaDataIni() || !FValidaDataFim()) return;
  TConsulta q(conexao());
  // CRUZCONTA holds a row for each document of a settlement, hence the DISTINCT. The cast to DATE
  // drops the time of DATAMOV; without it a movement made at 15:00 on the last day would lie after
  // that day's midnight and be missed.
  q.setSQL(QStringLiteral("SELECT DISTINCT C.CODCRUZCONTA, C.DATAMOV FROM CRUZCONTA C JOIN FORNECE F ON "
                          "F.CODFORNEC = C.CODAGENTE WHERE C.ORIGEMDESTINO = 'O' AND C.CODAGENTE = :CodFornec AND "
                          "CAST(C.DATAMOV AS DATE) BETWEEN :Ini AND :Fim AND C.CODEMPRESA = :CodEmpresa") +
           (CodDocto->text().trimmed().isEmpty() ? QString() : QStringLiteral(" AND C.CODDOCTO = :CodDocto")) +
           QStringLiteral(" ORDER BY 1, 2"));
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(CodFornec->text());
  q.ParamByName(QStringLiteral("Ini")).setAsDateTime(czJanData(DataIni).startOfDay());
  q.ParamByName(QStringLiteral("Fim")).setAsDateTime(czJanData(DataFim).startOfDay());
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(CodEmpresa->text());
  // Bound under the same condition that added the text to the query, since otherwise the parameter
  // does not exist. The document only selects settlements; mostraDocumentos still lists all the
  // documents of the one chosen.
  if (!CodDocto->text().trimmed().isEmpty())
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(CodDocto->text().trimmed());
  q.Open();
  // Signals stay blocked to the end, so choosing the first row below does not load its documents;
  // mostraDocumentos is called directly for that reason.
  QSignalBlocker b(GridCruzConta);
  GridCruzConta->setRowCount(0);
  for (; !q.Eof(); q.Next()) {
    const int l = GridCruzConta->rowCount();
    GridCruzConta->insertRow(l);
    // This text is the key of the settlement: mostraDocumentos and BtOkClick read it back from
    // column 0 and turn it into a number.
    czJanCelula(GridCruzConta, l, 0, q.Fields(0).AsString().trimmed(), false, true);
    czJanCelula(GridCruzConta, l, 1, q.Fields(1).AsDateTime().date().toString(kCzJanFormatoData), false, true);
  }
  if (GridCruzConta->rowCount() == 0) {
    czJanAviso(QStringLiteral("Cruzamento de contas não encontrado."));
    limpa();
    return;
  }
  filtros(false);
  GridCruzConta->setCurrentCell(0, 0);
  mostraDocumentos();
  TMessageUtil::PFoco(GridCruzConta);
}

void TFEstornoEncConta::mostraDocumentos()
{
  QSignalBlocker b(GridDocumentos);
  GridDocumentos->setRowCount(0);
  const int linha = GridCruzConta->currentRow();
  const QString codigo = linha < 0 ? QString() : czJanTexto(GridCruzConta, linha, 0);
  // Without a chosen settlement, as after a reset, the grid keeps one blank row and no query is
  // run.
  if (codigo.isEmpty()) {
    GridDocumentos->setRowCount(1);
    return;
  }
  TConsulta q(conexao());
  // An agent code of six characters is looked up as a supplier, any other length as a customer.
  // Value and situation come from DOCUPAG when PAGREC is "P" and from DOCUREC otherwise, matched
  // by branch, type, number and agent. The descending order puts the "O" rows before the "D" rows.
  q.setSQL(QStringLiteral(
    "SELECT C.PAGREC, C.ORIGEMDESTINO, C.TIPODOCTO, C.CODDOCTO, C.DATAMOV, "
    "CASE WHEN CHAR_LENGTH(TRIM(C.CODAGENTE)) = 6 THEN (SELECT NOME FROM FORNECE WHERE CODFORNEC = C.CODAGENTE) "
    "ELSE (SELECT NOME FROM CLIENTE WHERE CODCLIENTE = C.CODAGENTE) END AS NOME, "
    "CASE WHEN C.PAGREC = 'P' THEN (SELECT VALORDOCTO FROM DOCUPAG D WHERE D.CODEMPRESA = C.CODEMPRESA AND "
    "D.TIPODOCTO = C.TIPODOCTO AND D.CODDOCTO = C.CODDOCTO AND D.CODFORNEC = C.CODAGENTE) ELSE (SELECT VALORDOCTO "
    "FROM DOCUREC R WHERE R.CODEMPRESA = C.CODEMPRESA AND R.TIPODOCTO = C.TIPODOCTO AND R.CODDOCTO = C.CODDOCTO AND "
    "R.CODCLIENTE = C.CODAGENTE) END AS VALOR, "
    "CASE WHEN C.PAGREC = 'P' THEN (SELECT SITUACAO FROM DOCUPAG D WHERE D.CODEMPRESA = C.CODEMPRESA AND "
    "D.TIPODOCTO = C.TIPODOCTO AND D.CODDOCTO = C.CODDOCTO AND D.CODFORNEC = C.CODAGENTE) ELSE (SELECT SITUACAO "
    "FROM DOCUREC R WHERE R.CODEMPRESA = C.CODEMPRESA AND R.TIPODOCTO = C.TIPODOCTO AND R.CODDOCTO = C.CODDOCTO AND "
    "R.CODCLIENTE = C.CODAGENTE) END AS SITUACAO "
    "FROM CRUZCONTA C WHERE C.CODCRUZCONTA = :Codigo ORDER BY C.ORIGEMDESTINO DESC, C.PAGREC"));
  q.ParamByName(QStringLiteral("Codigo")).setAsInteger(codigo.toInt());
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const int l = GridDocumentos->rowCount();
    GridDocumentos->insertRow(l);
    const QString sit = czJanCampo(q, "SITUACAO");
    // Any other situation, or none because the document was not found, is shown as a blank cell.
    const QString textoSit = sit == QLatin1String("2")   ? QStringLiteral("Liquidado")
                             : sit == QLatin1String("3") ? QStringLiteral("Liq. Parcial")
                             : sit == QLatin1String("5") ? QStringLiteral("Protestado")
                                                         : QString();
    const QString pagRec = czJanCampo(q, "PAGREC"), origem = czJanCampo(q, "ORIGEMDESTINO");
    const QStringList v = {czJanCampo(q, "NOME"),
                           czJanCampo(q, "TIPODOCTO"),
                           czJanCampo(q, "CODDOCTO"),
                           czJanDataCampo(q, "DATAMOV"),
                           czJanValor(q.FieldByName(QStringLiteral("VALOR")).AsFloat()),
                           textoSit,
                           pagRec,
                           origem};
    const bool pagar = pagRec == QLatin1String("P");
    const bool gerado = origem == QLatin1String("D");
    // The colour tells two things: blue tones for PAGREC "P" and green or cyan for the rest, with
    // the stronger tone for rows whose ORIGEMDESTINO is "D". A payable with "O" is light blue, a
    // receivable with "D" cyan.
    const QColor cor = pagar ? (gerado ? QColor(0, 102, 204) : QColor(166, 202, 240))
                             : (gerado ? QColor(0, 255, 255) : QColor(192, 220, 192));
    for (int c = 0; c < v.size(); ++c) {
      czJanCelula(GridDocumentos, l, c, v[c], false, c == colValor);
      // The item was created on the line before, so it can be used without a null test.
      GridDocumentos->item(l, c)->setBackground(cor);
      // Set to black because the backgrounds are fixed; the text does not follow the palette of
      // the desktop.
      GridDocumentos->item(l, c)->setForeground(Qt::black);
    }
  }
}

void TFEstornoEncConta::BtOkClick()
{
  const int linha = GridCruzConta->currentRow();
  const QString texto = linha < 0 ? QString() : czJanTexto(GridCruzConta, linha, 0);
  // On the blank row there is no code, and the button does nothing.
  if (texto.isEmpty()) return;
  const int codigo = texto.toInt();
  // The guard, before anything is written; it runs again inside the reversal.
  const QString recusa = TCruzamentoContasBO::FVerificaOutrasLiquidacoes(conexao(), codigo);
  // An empty text means the reversal may go on; otherwise it is the reason for the refusal, shown
  // as it stands.
  if (!recusa.isEmpty()) {
    czJanAviso(recusa);
    limpa();
    return;
  }
  try {
    TCruzamentoContasBO(TConexoesPrograma::get()->DbOrvalis()).FEstornar(codigo);
    // Inside the try block, so it appears only when FEstornar returned without raising.
    czJanAviso(QStringLiteral("Estorno realizado com sucesso."));
  } catch (const EErro& e) {
    const QString m = e.mensagem();
    // A refusal raised by the reversal itself is already a full sentence and is shown without the
    // error heading. It is recognised by its opening words, so this text must match the message
    // letter for letter, including "possivel" without its accent; otherwise the refusal would be
    // announced as an error.
    if (m.startsWith(QStringLiteral("Não é possivel estornar o cruzamento de contas porque")))
      czJanAviso(m);
    else
      czJanAviso(QStringLiteral("Ocorreu um erro durante o estorno do cruzamento de contas:\rMotivo: ") + m);
  }
  // Success and failure both end in an empty window, so a reversed settlement does not stay
  // listed.
  limpa();
}
