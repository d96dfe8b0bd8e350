/*
 * Collects the filters for a supplier listing, checks them, and shows or prints the result. m_modo
 * steers the window: 1 shows the listing in a grid, 2 works with labels, and other values print.
 * BtOkClick() validates the fields, and the method it picks takes a snapshot from criterios() and
 * runs it through the shared m_queryFor. Results go to the second tab, where the label grid can
 * still be edited before BtImpClick() passes the marked rows to the registered hooks.
 * PLimpaSelecao() brings the window back to an empty selection and is the common way out of a
 * result.
 */
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/listagens/UBotoesSelecao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeVariaveis.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/fornecedores/UFConfigVendas.h"
#include "parties/fornecedores/UListagemTabuladaFornecedor.h"
#include "parties/fornecedores/URelListaFornecedores.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "parties/pesquisas/UPesqProjeto.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TFFiltroFo* FFiltroFo = nullptr;

namespace {

const QString ffo_nomeForm = QStringLiteral("FFILTROFO");

// The hooks live in a function-local static, built on first use. They can be registered before a
// window exists and are shared by the windows that follow.
TGanchosEtiquetaFornecedor& ffo_ganchos()
{
  static TGanchosEtiquetaFornecedor g;
  return g;
}

QLineEdit* ffo_edit(QWidget* pai, const char* nome, int tamanho, bool maiusculas = true)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  // textEdited fires for typing but not for setText(), so the correction does not call itself
  // again. The cursor position is saved because setText() moves it to the end, which would disturb
  // typing in the middle of the text.
  if (maiusculas)
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      }
    });
  return e;
}

TComboLookup* ffo_lista(QWidget* pai, const char* nome, QLineEdit* codigo)
{
  auto* c = new TComboLookup(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setCodigo(codigo);
  return c;
}

QTableWidgetItem* ffo_item(const QString& texto)
{
  auto* i = new QTableWidgetItem(texto);
  return i;
}

QString ffo_celula(const QTableWidget* g, int l, int c)
{
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text() : QString();
}

// An existing item is rewritten rather than replaced, so the flags and alignment set on it
// survive. On a grid whose signals are not blocked, the change also raises itemChanged.
void ffo_poe(QTableWidget* g, int l, int c, const QString& texto)
{
  if (QTableWidgetItem* i = g->item(l, c))
    i->setText(texto);
  else
    g->setItem(l, c, ffo_item(texto));
}

// Column "Sel" holds "*" for a marked row and shows it as a checked box
// (an unchecked one otherwise), one pixel from the cell's left edge.
class ffo_DelegadoMarca : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The default painting is bypassed, so the "*" itself is not drawn and the cell keeps its base
  // colour even when selected. The box takes its size from the current style and is centred
  // vertically: in a cell 30 high, an indicator of 14 starts 8 below the top.
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QStyleOptionButton caixa;
    const QWidget* w = opcao.widget;
    const QStyle* estilo = w ? w->style() : QApplication::style();
    const QRect r = estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &caixa, w);
    caixa.rect = QRect(opcao.rect.left() + 1, opcao.rect.top() + (opcao.rect.height() - r.height()) / 2, r.width(),
                       r.height());
    caixa.state = QStyle::State_Enabled |
                  (indice.data(Qt::DisplayRole).toString() == u"*" ? QStyle::State_On : QStyle::State_Off);
    p->fillRect(opcao.rect, opcao.palette.base());
    estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, w);
  }
  // The mark is the window's: no editing.
  QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

} // namespace

// The widgets must exist before carregaListas() fills the lists and PAplicaRelatorio() reads the
// radio buttons.
TFFiltroFo::TFFiltroFo(QWidget* pai) : TFrmBasico(pai), m_queryFor(std::make_unique<TConsulta>(conexao()))
{
  setObjectName(QStringLiteral("FFiltroFo"));
  setWindowTitle(QStringLiteral("Seleção para Listagem"));
  m_motor = new TPrintFast(this);
  montaTela();
  carregaListas();
  // The layout frame waits for "Personalizado".
  PAplicaRelatorio();
  // The listing columns start from their default order in every window.
  PRestauraOrdemPadrao(conexao(), QStringLiteral("VARCOREL"), ffo_nomeForm);
  m_abas->setCurrentIndex(0);
}

TFFiltroFo::~TFFiltroFo()
{
  if (FFiltroFo == this) FFiltroFo = nullptr;
}

// A database error here is shown but does not stop the window from closing.
void TFFiltroFo::done(int resultado)
{
  // This window's column choice does not outlive it.
  try {
    PReiniciaVariaveisForm(conexao(), ffo_nomeForm);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  TFrmBasico::done(resultado);
}

void TFFiltroFo::PAbre(int modo)
{
  if (!FFiltroFo) FFiltroFo = new TFFiltroFo(QApplication::activeWindow());
  // The mode is set before the window is shown, because showEvent() calls PModoTela(), which reads
  // m_modo.
  FFiltroFo->setModo(modo);
  TExecutorModal::FExecuta(FFiltroFo);
}

// Replaces the whole set of hooks. A member left empty is tested by the code that uses it.
void TFFiltroFo::setGanchosEtiqueta(TGanchosEtiquetaFornecedor ganchos) { ffo_ganchos() = std::move(ganchos); }
const TGanchosEtiquetaFornecedor& TFFiltroFo::ganchosEtiqueta() { return ffo_ganchos(); }

void TFFiltroFo::montaTela()
{
  resize(620, 470);
  auto* corpo = new QVBoxLayout(this);
  m_abas = new QTabWidget(this);
  m_abas->setObjectName(QStringLiteral("PageControl"));
  corpo->addWidget(m_abas, 1);

  auto* abaSel = new QWidget;
  abaSel->setObjectName(QStringLiteral("TabSelecao"));
  m_abas->addTab(abaSel, QStringLiteral("Seleção"));
  auto* ls = new QVBoxLayout(abaSel);

  m_grpOrdem = new QGroupBox(QStringLiteral("Ordem"), abaSel);
  m_grpOrdem->setObjectName(QStringLiteral("RgOrdem"));
  auto* lo = new QHBoxLayout(m_grpOrdem);
  m_rbAlfabetica = new QRadioButton(QStringLiteral("&Alfabética"), m_grpOrdem);
  m_rbAlfabetica->setObjectName(QStringLiteral("RbAlfabetica"));
  m_rbNumerica = new QRadioButton(QStringLiteral("&Numérica"), m_grpOrdem);
  m_rbNumerica->setObjectName(QStringLiteral("RbNumerica"));
  lo->addWidget(m_rbAlfabetica);
  lo->addWidget(m_rbNumerica);
  m_rbAlfabetica->setChecked(true);
  ls->addWidget(m_grpOrdem);

  m_grpSelecao = new QGroupBox(QStringLiteral("&Seleção"), abaSel);
  m_grpSelecao->setObjectName(QStringLiteral("GrpSelecao"));
  auto* g = new QGridLayout(m_grpSelecao);
  m_codIni = ffo_edit(m_grpSelecao, "EdCodIni", 6);
  m_nomeIni = ffo_edit(m_grpSelecao, "EdNomeIni", 50);
  m_codFim = ffo_edit(m_grpSelecao, "EdCodFim", 6);
  m_nomeFim = ffo_edit(m_grpSelecao, "EdNomeFim", 50);
  m_codTipo = ffo_edit(m_grpSelecao, "EdCodTipo", 3);
  m_cbTipo = ffo_lista(m_grpSelecao, "CbTipo", m_codTipo);
  m_estado = ffo_edit(m_grpSelecao, "EdEstado", 2);
  m_codCidade = ffo_edit(m_grpSelecao, "EdCodCidade", 5);
  m_cbCidade = ffo_lista(m_grpSelecao, "CbCidade", m_codCidade);
  m_pessoa = ffo_edit(m_grpSelecao, "EdPessoa", 1);
  m_cbPessoa = ffo_lista(m_grpSelecao, "CbPessoa", m_pessoa);
  // "Física" must stay first: the handler for this list turns position 0 into "F" and the other
  // position into "J".
  m_cbPessoa->adicionaItem(QStringLiteral("Física"), QStringLiteral("F"));
  m_cbPessoa->adicionaItem(QStringLiteral("Jurídica"), QStringLiteral("J"));
  m_cbPessoa->setKeyValue(QVariant());
  m_codLinha = ffo_edit(m_grpSelecao, "EdCodLinha", 6);
  m_cbLinha = ffo_lista(m_grpSelecao, "CbLinha", m_codLinha);
  int l = 0;
  // Each call fills one row of the grid and moves l to the next. A null b leaves the third column
  // empty, as for "Estado".
  const auto linha = [&](const QString& rotulo, QWidget* a, QWidget* b) {
    g->addWidget(new QLabel(rotulo, m_grpSelecao), l, 0);
    g->addWidget(a, l, 1);
    if (b) g->addWidget(b, l, 2);
    ++l;
  };
  linha(QStringLiteral("Fornecedor Inicial"), m_codIni, m_nomeIni);
  linha(QStringLiteral("Fornecedor Final"), m_codFim, m_nomeFim);
  linha(QStringLiteral("Tipo Fornecedor"), m_codTipo, m_cbTipo);
  linha(QStringLiteral("Estado"), m_estado, nullptr);
  linha(QStringLiteral("Cidade"), m_codCidade, m_cbCidade);
  linha(QStringLiteral("Tipo Pessoa"), m_pessoa, m_cbPessoa);
  linha(QStringLiteral("Linha"), m_codLinha, m_cbLinha);
  ls->addWidget(m_grpSelecao);

  m_grpEtiqueta = new QGroupBox(abaSel);
  m_grpEtiqueta->setObjectName(QStringLiteral("GrpEtiqueta"));
  auto* le = new QHBoxLayout(m_grpEtiqueta);
  m_codEtiq = ffo_edit(m_grpEtiqueta, "EdCodEtiq", 3);
  m_cbEtiq = ffo_lista(m_grpEtiqueta, "CbEtiq", m_codEtiq);
  le->addWidget(new QLabel(QStringLiteral("Código"), m_grpEtiqueta));
  le->addWidget(m_codEtiq);
  le->addWidget(new QLabel(QStringLiteral("Nome Etiqueta"), m_grpEtiqueta));
  le->addWidget(m_cbEtiq, 1);
  ls->addWidget(m_grpEtiqueta);

  auto* baixo = new QHBoxLayout;
  m_grpRelatorio = new QGroupBox(QStringLiteral("Relatório"), abaSel);
  m_grpRelatorio->setObjectName(QStringLiteral("RgRelatorio"));
  auto* lr = new QVBoxLayout(m_grpRelatorio);
  m_rbTabulado = new QRadioButton(QStringLiteral("Tabulado"), m_grpRelatorio);
  m_rbTabulado->setObjectName(QStringLiteral("RbTabulado"));
  m_rbTotal = new QRadioButton(QStringLiteral("Total"), m_grpRelatorio);
  m_rbTotal->setObjectName(QStringLiteral("RbTotal"));
  m_rbPersonalizado = new QRadioButton(QStringLiteral("Personalizado"), m_grpRelatorio);
  m_rbPersonalizado->setObjectName(QStringLiteral("RbPersonalizado"));
  for (QRadioButton* b : {m_rbTabulado, m_rbTotal, m_rbPersonalizado}) lr->addWidget(b);
  m_rbTabulado->setChecked(true);
  auto* grpOrdImp = new QGroupBox(QStringLiteral("Selecionar / Ordem Impressão"), abaSel);
  grpOrdImp->setObjectName(QStringLiteral("RgOrdemImpressao"));
  auto* loi = new QVBoxLayout(grpOrdImp);
  m_rbOrdemAlfNum = new QRadioButton(QStringLiteral("Ordem(Alf./Num.)"), grpOrdImp);
  m_rbOrdemAlfNum->setObjectName(QStringLiteral("RbOrdemAlfNum"));
  m_rbCep = new QRadioButton(QStringLiteral("CEP"), grpOrdImp);
  m_rbCep->setObjectName(QStringLiteral("RbCep"));
  loi->addWidget(m_rbOrdemAlfNum);
  loi->addWidget(m_rbCep);
  m_rbOrdemAlfNum->setChecked(true);
  baixo->addWidget(m_grpRelatorio);
  baixo->addWidget(grpOrdImp);
  ls->addLayout(baixo);

  auto* abaVis = new QWidget;
  abaVis->setObjectName(QStringLiteral("TabVisualizacao"));
  m_abas->addTab(abaVis, QStringLiteral("Visualização"));
  auto* lv = new QVBoxLayout(abaVis);
  m_gridResultado = new QTableWidget(abaVis);
  m_gridResultado->setObjectName(QStringLiteral("GridResultado"));
  m_gridResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_gridTotais = new QTableWidget(abaVis);
  m_gridTotais->setObjectName(QStringLiteral("GridTotais"));
  m_gridTotais->hide(); // computed, not shown
  m_gridEtiq = new QTableWidget(abaVis);
  m_gridEtiq->setObjectName(QStringLiteral("GridEtiq"));
  m_gridEtiq->installEventFilter(this);
  m_gridEtiq->setItemDelegateForColumn(0, new ffo_DelegadoMarca(m_gridEtiq));
  // A double click in any column toggles the mark of its row.
  connect(m_gridEtiq, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { PAlternaMarca(l); });
  connect(m_gridEtiq, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    // "Qtd" takes up to three digits only.
    if (i->column() != 3) return;
    // Keeps the first three digits and drops the rest, so "12x45" becomes "124". The setText()
    // raises itemChanged once more, and that second pass stops because the text already equals its
    // digits.
    QString d;
    for (QChar c : i->text())
      if (c.isDigit() && d.size() < 3) d += c;
    if (d != i->text()) i->setText(d);
  });
  lv->addWidget(m_gridResultado, 1);
  lv->addWidget(m_gridTotais);
  lv->addWidget(m_gridEtiq, 1);

  auto* botoes = new QHBoxLayout;
  const auto botao = [&](const QString& texto, const char* nome) { return FBotaoSelecao(this, botoes, texto, nome); };
  m_btOk = botao(QStringLiteral("&Ok"), "BtOk");
  m_btConfig = botao(QStringLiteral("&Configurar"), "BtConfig");
  m_btImp = botao(QStringLiteral("&Imprimir"), "BtImp");
  m_btLimpar = botao(QStringLiteral("&Limpar"), "BtLimpar");
  m_btSair = botao(QStringLiteral("&Sair"), "BtSair");
  corpo->addLayout(botoes);
  m_status = new QStatusBar(this);
  m_status->setObjectName(QStringLiteral("StatusBar"));
  m_status->setSizeGripEnabled(false);
  corpo->addWidget(m_status);

  connect(m_btOk, &QPushButton::clicked, this, &TFFiltroFo::BtOkClick);
  connect(m_btImp, &QPushButton::clicked, this, &TFFiltroFo::BtImpClick);
  connect(m_btConfig, &QPushButton::clicked, this, &TFFiltroFo::BtConfigClick);
  connect(m_btLimpar, &QPushButton::clicked, this, &TFFiltroFo::BtLimparClick);
  connect(m_btSair, &QPushButton::clicked, this, &QDialog::close);
  // clicked is used rather than toggled, so checking a button from code does not run these
  // handlers. Code that changes a button itself has to call PAplicaOrdem() or PAplicaRelatorio()
  // when it needs their effect.
  connect(m_rbAlfabetica, &QRadioButton::clicked, this, &TFFiltroFo::PAplicaOrdem);
  connect(m_rbNumerica, &QRadioButton::clicked, this, &TFFiltroFo::PAplicaOrdem);
  for (QRadioButton* b : {m_rbTabulado, m_rbTotal, m_rbPersonalizado})
    connect(b, &QRadioButton::clicked, this, [this] {
      PAplicaRelatorio();
      if (relatorio() == u"P") m_codEtiq->setFocus();
    });
  // Code edits and their lists move together.
  const auto liga = [this](QLineEdit* codigo, TComboLookup* lista, bool soComFoco) {
    // An unknown code gives index -1, which leaves the list without a selection. Since textEdited
    // and activated come from the user and not from setText() or setCurrentIndex(), the two
    // handlers do not trigger each other.
    connect(codigo, &QLineEdit::textEdited, lista, [lista](const QString& t) {
      const int i = lista->findData(t.trimmed());
      lista->setCurrentIndex(i);
    });
    connect(lista, QOverload<int>::of(&QComboBox::activated), codigo, [codigo, lista, soComFoco] {
      // With soComFoco set, a choice is ignored while the list does not have the focus, and the
      // code edit keeps its text.
      if (soComFoco && !lista->hasFocus()) return;
      codigo->setText(lista->KeyValue().toString());
    });
  };
  liga(m_codTipo, m_cbTipo, true);
  liga(m_codLinha, m_cbLinha, true);
  liga(m_codEtiq, m_cbEtiq, false);
  // Esc on a dropped type, city or person-type list empties its code and
  // puts the focus back on the code.
  m_cbTipo->setEscLimpaCodigo(m_codTipo);
  m_cbCidade->setEscLimpaCodigo(m_codCidade);
  m_cbPessoa->setEscLimpaCodigo(m_pessoa);
  // The chosen code is copied first, because FValidaCidade() reads the edit and not the list. A
  // city is checked together with its state, so a blank state sends the focus there before any
  // check.
  connect(m_cbCidade, QOverload<int>::of(&QComboBox::activated), this, [this] {
    m_codCidade->setText(m_cbCidade->KeyValue().toString());
    if (m_estado->text().trimmed().isEmpty()) {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"),
                            QStringLiteral("Informe o Estado antes de selecionar a cidade."));
      m_estado->setFocus();
      return;
    }
    FValidaCidade(false);
  });
  connect(m_cbPessoa, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    m_pessoa->setText(i == 0 ? QStringLiteral("F") : QStringLiteral("J"));
    // The focus moves on by itself unless the last key was one used to leave or walk through the
    // list. Without this test each arrow press would jump to the next field.
    const int t = ultimaTecla();
    if (t != Qt::Key_Tab && t != Qt::Key_Return && t != Qt::Key_Enter && t != Qt::Key_Escape && t != Qt::Key_Up &&
        t != Qt::Key_Down)
      focusNextChild();
  });
  // textChanged also fires for clear() called from code, so PLimpaSelecao() and ffo_recusa() reach
  // this handler as well. The two supplier codes below rely on the same signal to empty their
  // names.
  connect(m_pessoa, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) m_cbPessoa->setCurrentIndex(-1);
  });
  connect(m_codIni, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) m_nomeIni->clear();
  });
  connect(m_codFim, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) m_nomeFim->clear();
  });
  m_gridResultado->hide();
  m_gridEtiq->hide();
  m_btImp->setEnabled(false);
}

// Refills the type, product line and label lists and leaves each without a selection. A caller
// that wants a selection kept must set it again afterwards, as BtConfigClick() does for the label.
void TFFiltroFo::carregaListas()
{
  const auto carrega = [this](TComboLookup* lista, const QString& sql) {
    lista->clear();
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    // The first field is the key and the second the caption. The key is trimmed because it is
    // compared with trimmed text from the code edits.
    for (; !q.Eof(); q.Next()) lista->adicionaItem(q.Fields(1).AsString(), q.Fields(0).AsString().trimmed());
    lista->setCurrentIndex(-1);
  };
  carrega(m_cbTipo, QStringLiteral("SELECT CODTIPO, DESCTIPO FROM TIPOFOR ORDER BY DESCTIPO"));
  carrega(m_cbLinha, QStringLiteral("SELECT CODLINHA, DESCRICAO FROM CADLINHA ORDER BY DESCRICAO"));
  m_cbEtiq->clear();
  // The label layouts come from a hook and not from a query here. Without the hook the list stays
  // empty.
  if (const auto& layouts = ffo_ganchos().Layouts)
    for (const auto& [cod, nome] : layouts()) m_cbEtiq->adicionaItem(nome, cod);
  m_cbEtiq->setCurrentIndex(-1);
}

// Loads the cities of the state now in the edit, replacing those of the previous one.
// FValidaEstado() calls it once the state has been accepted.
void TFFiltroFo::PCarregaCidades()
{
  m_cbCidade->clear();
  TConsulta q(conexao());
  q.SQL() << QStringLiteral("SELECT CODCIDADE, CIDADE FROM CIDADES") << QStringLiteral("WHERE ESTADO = :PUF")
          << QStringLiteral("ORDER BY CIDADE");
  q.ParamByName(QStringLiteral("PUF")).setAsString(m_estado->text().trimmed());
  q.Open();
  for (; !q.Eof(); q.Next()) m_cbCidade->adicionaItem(q.Fields(1).AsString(), q.Fields(0).AsString().trimmed());
  m_cbCidade->setCurrentIndex(-1);
}

// "Tabulado" is the fallback, so "T" is also the answer if no button is checked.
QString TFFiltroFo::relatorio() const
{
  if (m_rbPersonalizado->isChecked()) return QStringLiteral("P");
  if (m_rbTotal->isChecked()) return QStringLiteral("O");
  return QStringLiteral("T");
}

// The texts are copied as typed, without trimming or padding. The field checks write corrected
// codes back to the edits, so a snapshot taken after them carries the corrected values.
TCriteriosSelFornecedor TFFiltroFo::criterios() const
{
  TCriteriosSelFornecedor c;
  c.Numerica = m_rbNumerica->isChecked();
  c.CodInicial = m_codIni->text();
  c.CodFinal = m_codFim->text();
  c.NomeInicial = m_nomeIni->text();
  c.NomeFinal = m_nomeFim->text();
  c.CodTipo = m_codTipo->text();
  c.Estado = m_estado->text();
  c.CodCidade = m_codCidade->text();
  c.PessoaFJ = m_pessoa->text();
  c.CodLinha = m_codLinha->text();
  c.OrdemCep = m_rbCep->isChecked();
  return c;
}

// This only switches controls off and never on again, so callers that need "Configurar" in mode 2
// enable it after the call. In mode 1 the report and label groups are hidden, which leaves the
// filters and the order.
void TFFiltroFo::PModoTela()
{
  if (m_modo != 2) {
    m_rbPersonalizado->setEnabled(false);
    m_cbEtiq->setEnabled(false);
  } else {
    m_rbTotal->setEnabled(false);
    m_btConfig->setEnabled(false);
  }
  const bool consulta = m_modo == 1;
  m_grpRelatorio->setVisible(!consulta);
  m_grpEtiqueta->setVisible(!consulta);
}

// Alphabetical order takes a range of names and numerical order a range of codes, so just one pair
// of edits is open at a time. The previous range is emptied because it belongs to the other order.
// Enabling comes before setFocus(), since a disabled edit cannot take the focus.
void TFFiltroFo::PAplicaOrdem()
{
  const bool num = m_rbNumerica->isChecked();
  m_nomeIni->setEnabled(!num);
  m_nomeFim->setEnabled(!num);
  m_codIni->setEnabled(num);
  m_codFim->setEnabled(num);
  for (QLineEdit* e : {m_codIni, m_nomeIni, m_codFim, m_nomeFim}) e->clear();
  (num ? m_codIni : m_nomeIni)->setFocus();
}

// The label controls follow "Personalizado", and leaving that choice drops the label code.
// "Configurar" follows it too, which is why showEvent() and BtLimparClick() enable the button
// again afterwards.
void TFFiltroFo::PAplicaRelatorio()
{
  const bool p = relatorio() == u"P";
  m_grpEtiqueta->setEnabled(p);
  m_codEtiq->setEnabled(p);
  m_cbEtiq->setEnabled(p);
  m_btConfig->setEnabled(p);
  if (!p) {
    m_codEtiq->clear();
    m_cbEtiq->setCurrentIndex(-1);
  }
}

void TFFiltroFo::showEvent(QShowEvent* e)
{
  if (!m_posicionada) {
    // Once, over the main window's client area: centred, raised by half the
    // height of its tool bar.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* principal = qobject_cast<QMainWindow*>(w);
      if (!principal || !principal->isVisible()) continue;
      const QWidget* cliente = principal->centralWidget() ? principal->centralWidget() : principal;
      const QWidget* barra = principal->findChild<QWidget*>(QStringLiteral("ToolBar1"));
      move(cliente->mapToGlobal(
        TFPesqProjeto::FPosicaoCentral(cliente->size(), QSize(), barra ? barra->height() : 0, size())));
      // Set only once a visible main window was found. Until then the next show tries again.
      m_posicionada = true;
      break;
    }
  }
  TFrmBasico::showEvent(e);
  PModoTela();
  // Must follow PModoTela(), which switches the button off in mode 2.
  m_btConfig->setEnabled(true);
  PAplicaOrdem();
}

// ------------------------------------------------------------------ field checks

bool TFFiltroFo::FValidaCodigo(bool inicial)
{
  QLineEdit* cod = inicial ? m_codIni : m_codFim;
  QLineEdit* nome = inicial ? m_nomeIni : m_nomeFim;
  if (cod->text().trimmed().isEmpty()) {
    if (TFPesqFornece::FPesquisa() && !VCodFornecPesq.isEmpty()) {
      cod->setText(VCodFornecPesq);
      nome->setText(VNomeFornecPesq);
    } else if (!inicial) {
      cod->setFocus();
      return false;
    }
    // The search leaves its answer in global variables. They are emptied so that a later cancelled
    // search does not pick up this supplier again.
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
  } else if (m_rbNumerica->isChecked()) {
    // Padding to six places turns "123" into "000123", the form used for the lookup and for the
    // range comparison below.
    const QString codigo = FZeroEsquerda(cod->text().trimmed(), 6);
    cod->setText(codigo);
    const QString achado = FNomeFornecedorSelecao(conexao(), codigo);
    // A null string means that no supplier was found, while an empty but non-null one would be a
    // supplier without a name.
    if (achado.isNull()) {
      TMessageUtil::FInformacao(QStringLiteral("Fornecedor não encontrado!"));
      cod->clear();
      cod->setFocus();
      return false;
    }
    nome->setText(achado);
  }
  // The codes are compared as text, which matches numerical order because both have the same
  // length: "000009" comes before "000010", whereas "9" would come after "10".
  if (!inicial && !m_codFim->text().isEmpty() && m_codIni->text() > m_codFim->text()) {
    TMessageUtil::FInformacao(QStringLiteral("Fornecedor inicial não pode ser maior que fornecedor final!"));
    m_codFim->clear();
    m_codFim->setFocus();
    return false;
  }
  return true;
}

namespace {

// One check of "&Ok" through the shared rules: the message of the failure.
bool ffo_checa(TConexaoBanco* cn, TCriteriosSelFornecedor c, const QString& campo, QString* codigo, QString* msg,
               QString* titulo)
{
  // Only the field asked for is checked: the others go blank.
  TCriteriosSelFornecedor s;
  if (campo == u"TIPO") s.CodTipo = c.CodTipo;
  if (campo == u"ESTADO") s.Estado = c.Estado;
  // A city is checked within its state, so both values are passed on.
  if (campo == u"CIDADE") {
    s.Estado = c.Estado;
    s.CodCidade = c.CodCidade;
  }
  if (campo == u"PESSOA") s.PessoaFJ = c.PessoaFJ;
  const TFalhaSelFornecedor f = FChecaCriteriosSelFornecedor(cn, s);
  // The code is read from s after the check and goes to the caller, which writes it back to the
  // edit. Callers that do not need it pass null.
  if (codigo) *codigo = campo == u"TIPO" ? s.CodTipo : s.CodCidade;
  // A failure reported for another field counts as a pass here. A city check that stops at the
  // state would therefore succeed, which is why FValidaCidade() checks the state on its own first.
  if (f.Mensagem.isEmpty() || f.Campo != campo) return true;
  *msg = f.Mensagem;
  *titulo = f.Titulo;
  return false;
}

} // namespace

namespace {

// A refused field: the warning, the field and its list emptied, the focus back on it.
bool ffo_recusa(QLineEdit* campo, TComboLookup* lista, const QString& titulo, const QString& mensagem)
{
  // The result is always false, so a check can report and leave in one return statement.
  TMessageUtil::PMostra(TTipoMensagem::Alerta, titulo, mensagem);
  campo->clear();
  if (lista) lista->setCurrentIndex(-1);
  campo->setFocus();
  return false;
}

} // namespace

// A blank or disabled field means no filter and passes. An accepted code is written back to the
// edit and selected in the list, so both show the same value.
bool TFFiltroFo::FValidaTipoFornecedor(bool)
{
  if (!m_codTipo->isEnabled() || m_codTipo->text().trimmed().isEmpty()) return true;
  QString cod, msg, titulo;
  const bool ok = ffo_checa(conexao(), criterios(), QStringLiteral("TIPO"), &cod, &msg, &titulo);
  if (ok) {
    m_codTipo->setText(cod);
    m_cbTipo->setKeyValue(cod);
    return true;
  }
  return ffo_recusa(m_codTipo, m_cbTipo, titulo, msg);
}

// noOk tells the pass made by BtOkClick() from the one made while moving between fields. Only the
// latter empties the city and reloads its list, because on "&Ok" a city already chosen must
// survive.
bool TFFiltroFo::FValidaEstado(bool noOk)
{
  if (!m_estado->isEnabled() || m_estado->text().trimmed().isEmpty()) return true;
  QString msg, titulo;
  if (ffo_checa(conexao(), criterios(), QStringLiteral("ESTADO"), nullptr, &msg, &titulo)) {
    if (!noOk) {
      m_codCidade->clear();
      // The flag belonged to the city just cleared and must not vouch for the next one.
      m_cidadeEncontrada = false;
      PCarregaCidades();
    }
    return true;
  }
  m_cbCidade->hidePopup();
  return noOk ? ffo_recusa(m_estado, nullptr, QStringLiteral("Aviso"), QStringLiteral("Estado inválido!"))
              : ffo_recusa(m_estado, nullptr, QStringLiteral("Alerta"), QStringLiteral("Estado inválido"));
}

// While moving between fields, the state and then the city are checked, and the outcome is kept in
// m_cidadeEncontrada. On the "&Ok" pass the database is not asked again and the flag alone
// decides, so code that empties or replaces the city has to keep the flag in step.
bool TFFiltroFo::FValidaCidade(bool noOk)
{
  if (!noOk) {
    const QString uf = m_estado->text().trimmed();
    if (uf.isEmpty()) {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"),
                            QStringLiteral("O estado não pode ficar em branco para validar a cidade."));
      m_estado->setFocus();
      return false;
    }
    QString msg, titulo;
    if (!ffo_checa(conexao(), criterios(), QStringLiteral("ESTADO"), nullptr, &msg, &titulo)) {
      return ffo_recusa(m_estado, nullptr, QStringLiteral("Alerta"), QStringLiteral("O estado não está cadastrado."));
    }
    // A blank city is accepted and simply means no city filter.
    if (m_codCidade->text().trimmed().isEmpty()) {
      m_cbCidade->setCurrentIndex(-1);
      m_cidadeEncontrada = false;
      return true;
    }
    QString cod;
    // The message from this check is not used, since the refusal at the end has its own text.
    m_cidadeEncontrada = ffo_checa(conexao(), criterios(), QStringLiteral("CIDADE"), &cod, &msg, &titulo);
    if (m_cidadeEncontrada) m_codCidade->setText(cod);
  }
  if (!m_codCidade->isEnabled() || m_codCidade->text().trimmed().isEmpty()) return true;
  if (m_cidadeEncontrada) {
    m_cbCidade->setKeyValue(m_codCidade->text());
    return true;
  }
  return ffo_recusa(m_codCidade, m_cbCidade, QStringLiteral("Aviso"), QStringLiteral("Código da Cidade não Cadastrado!"));
}

bool TFFiltroFo::FValidaTipoPessoa(bool noOk)
{
  if (!m_pessoa->isEnabled() || m_pessoa->text().trimmed().isEmpty()) return true;
  QString msg, titulo;
  if (ffo_checa(conexao(), criterios(), QStringLiteral("PESSOA"), nullptr, &msg, &titulo)) {
    m_cbPessoa->setKeyValue(m_pessoa->text().trimmed());
    // After a valid entry the focus goes straight to "&Ok". FTeclaEnter() looks for exactly this
    // and then does not move the focus any further.
    if (!noOk && !m_btOk->hasFocus()) m_btOk->setFocus();
    return true;
  }
  return ffo_recusa(m_pessoa, m_cbPessoa, titulo, msg);
}

// The code is searched as an integer, so "007" looks for 7. The key put in the list is the one
// read from the table, because its text may differ from what was typed.
bool TFFiltroFo::FValidaLinha()
{
  const QString cod = m_codLinha->text().trimmed();
  if (cod.isEmpty()) return true;
  bool numero = false;
  cod.toInt(&numero);
  if (!numero) { // a code the product lines cannot be searched with
    m_codLinha->clear();
    return true;
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODLINHA FROM CADLINHA WHERE CODLINHA = :PCODLINHA"));
  q.ParamByName(QStringLiteral("PCODLINHA")).setAsInteger(cod.toInt());
  q.Open();
  if (!q.Eof()) {
    m_cbLinha->setKeyValue(q.Fields(0).AsString().trimmed());
    return true;
  }
  return ffo_recusa(m_codLinha, m_cbLinha, QStringLiteral("Aviso"), QStringLiteral("Linha inválida!"));
}

// The list is searched with the code as typed and then padded to three places, so "7" also finds
// "007". If the ExisteLayout hook is set, its answer decides and the list does not. In that case i
// may still be -1, and the list is left without a selection.
bool TFFiltroFo::FValidaEtiqueta()
{
  const QString cod = m_codEtiq->text().trimmed();
  if (cod.isEmpty()) return true;
  const QString cod3 = FZeroEsquerda(cod, 3);
  int i = m_cbEtiq->findData(cod);
  if (i < 0) i = m_cbEtiq->findData(cod3);
  const auto& existe = ffo_ganchos().ExisteLayout;
  if (existe ? !existe(cod) : i < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Etiqueta não cadastrada!"));
    m_codEtiq->clear();
    m_codEtiq->setFocus();
    return false;
  }
  m_codEtiq->setText(cod3);
  m_cbEtiq->setCurrentIndex(i);
  return true;
}

// ------------------------------------------------------------------ keys

bool TFFiltroFo::FTeclaEnter()
{
  QWidget* f = focusWidget();
  // While a cell is being edited the focus is on the editor inside the grid, so descendants count
  // as the grid too.
  if (f == m_gridEtiq || (f && m_gridEtiq->isAncestorOf(f))) {
    if (relatorio() == u"P") PEnterEtiqueta();
    return true;
  }
  bool ok = true;
  if (f == m_codIni) ok = FValidaCodigo(true);
  else if (f == m_codFim) ok = FValidaCodigo(false);
  else if (f == m_codTipo) ok = FValidaTipoFornecedor(false);
  else if (f == m_estado) ok = FValidaEstado(false);
  else if (f == m_codCidade) ok = FValidaCidade(false);
  else if (f == m_pessoa) {
    if (!FValidaTipoPessoa(false)) return true;
    if (m_btOk->hasFocus()) return true;
    // Entered with a blank code, the person-type list drops down on "Física".
    const bool vazio = m_pessoa->text().trimmed().isEmpty();
    // Whether the code was blank is noted before this call, and the focus is looked at after it.
    TFrmBasico::FTeclaEnter();
    if (vazio && focusWidget() == m_cbPessoa) {
      m_pessoa->setText(QStringLiteral("F"));
      m_cbPessoa->setKeyValue(QStringLiteral("F"));
    }
    return true;
  } else if (f == m_codLinha) ok = FValidaLinha();
  else if (f == m_codEtiq) ok = FValidaEtiqueta();
  else if (f == m_btOk) {
    BtOkClick();
    return true;
  }
  if (!ok) return true;
  return TFrmBasico::FTeclaEnter();
}

bool TFFiltroFo::FTeclaAcima()
{
  QWidget* f = focusWidget();
  // An open list needs the arrow key for its own movement, and so do the grids and the product
  // line list below.
  if (m_cbTipo->ListVisible() || m_cbCidade->ListVisible() || m_cbPessoa->ListVisible()) return false;
  if (f == m_gridResultado || f == m_cbLinha || f == m_gridEtiq) return false;
  return TFrmBasico::FTeclaAcima();
}

// Esc goes back one step at a time: a visible result is cleared first, then an open list is
// closed, and with neither the window closes.
bool TFFiltroFo::FTeclaEsc()
{
  const bool listas = m_cbTipo->ListVisible() || m_cbCidade->ListVisible() || m_cbPessoa->ListVisible();
  // isVisible() is false for a grid on a tab that is not in front. From the "Seleção" tab, Esc
  // therefore does not count a result lying behind it.
  const bool grades = m_gridResultado->isVisible() || m_gridEtiq->isVisible();
  if (!listas && !grades) {
    close();
    return true;
  }
  if (grades) {
    PLimpaSelecao();
    return true;
  }
  if (m_cbTipo->ListVisible()) {
    m_cbTipo->hidePopup();
    m_codTipo->clear();
    m_codTipo->setFocus();
  } else if (m_cbCidade->ListVisible()) {
    m_cbCidade->hidePopup();
    m_codCidade->clear();
    m_codCidade->setFocus();
  } else {
    m_cbPessoa->hidePopup();
    m_pessoa->clear();
    m_cbPessoa->setCurrentIndex(-1);
    m_pessoa->setFocus();
  }
  return true;
}

// The keys are taken before the grid sees them, because with its edit triggers Space would start
// editing the current cell. During editing the keys go to the cell's editor instead, so Space and
// Delete keep their usual meaning there.
bool TFFiltroFo::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_gridEtiq && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_Space) {
      PAlternaMarca(m_gridEtiq->currentRow());
      return true;
    }
    if (k->key() == Qt::Key_Delete && relatorio() == u"P") {
      PExcluiLinhaEtiqueta();
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// ------------------------------------------------------------------ Ok

void TFFiltroFo::BtOkClick()
{
  if (relatorio() == u"P" && m_codEtiq->text().trimmed().isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Informe qual etiqueta."));
    return;
  }
  if (m_modo == 2) m_btImp->setEnabled(true);
  // The checks stop at the first failure, so the user gets one message at a time. The state comes
  // before the city that depends on it.
  if (!FValidaTipoFornecedor(true) || !FValidaEstado(true) || !FValidaCidade(true) || !FValidaTipoPessoa(true)) {
    if (m_modo == 2) m_btImp->setEnabled(false);
    return;
  }
  // Both buttons stay off while a result is on screen. PLimpaSelecao() or the error branch below
  // turns "&Ok" on again.
  m_btConfig->setEnabled(false);
  m_btOk->setEnabled(false);
  try {
    if (m_modo == 2) {
      PCarregaEtiquetas();
    } else if (relatorio() == u"T") {
      // The same flag is passed when the listing is built, so this test looks at the same set of
      // columns.
      if (FLeColunasTabuladaFornecedor(conexao(), m_colunasConfiguradas).isEmpty()) {
        TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso"),
                              QStringLiteral("Não existem campos definidos para este relatório."));
        return;
      }
      if (m_modo == 1)
        PConsulta();
      else
        PImprimeTabulado();
    } else {
      PListagemTotal();
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    m_btOk->setEnabled(true);
    m_btConfig->setEnabled(m_modo != 2);
  }
}

namespace {

struct ffo_Tabulado {
  QList<TColunaTabuladaFornecedor> colunas;
  TDadosTabuladaFornecedor dados;
};

} // namespace

// The columns are read first because the data is fetched for exactly those columns. Values and
// columns are then matched by position, so the two must stay together.
static ffo_Tabulado ffo_montaTabulado(TConexaoBanco* cn, TConsulta& q, const TCriteriosSelFornecedor& c, bool selecionados)
{
  ffo_Tabulado t;
  t.colunas = FLeColunasTabuladaFornecedor(cn, selecionados);
  t.dados = FLeTabuladaFornecedor(cn, q, c, t.colunas, EmpresaAtual);
  return t;
}

void TFFiltroFo::PConsulta()
{
  const ffo_Tabulado t = ffo_montaTabulado(conexao(), *m_queryFor, criterios(), m_colunasConfiguradas);
  PPreencheResultado(t.colunas, t.dados);
  m_btConfig->setEnabled(false);
  m_btOk->setEnabled(false);
  // The filters are hidden while the result is shown. PLimpaSelecao() shows these groups again.
  m_grpOrdem->hide();
  m_grpSelecao->hide();
  m_grpRelatorio->hide();
  // The tab is brought to the front before the grid is given the focus, since a widget on a hidden
  // page cannot take it yet.
  m_abas->setCurrentIndex(1);
  m_gridResultado->setFocus();
}

// Fills the result grid and the hidden totals grid from the same columns. A value missing from a
// row reads as empty text, because value() does not fail on an index out of range.
void TFFiltroFo::PPreencheResultado(const QList<TColunaTabuladaFornecedor>& colunas,
                                    const TDadosTabuladaFornecedor& dados)
{
  QStringList titulos;
  for (const auto& c : colunas) titulos << c.Descricao;
  m_gridResultado->clear();
  m_gridResultado->setColumnCount(int(colunas.size()));
  m_gridResultado->setHorizontalHeaderLabels(titulos);
  m_gridResultado->setRowCount(int(dados.Linhas.size()));
  for (int l = 0; l < dados.Linhas.size(); ++l)
    for (int c = 0; c < colunas.size(); ++c) {
      const QString& v = dados.Linhas[l].value(c);
      const QString& m = colunas[c].Mascara;
      // A column with a mask is treated as a number: its text is converted, formatted and aligned
      // to the right. Without a mask the text is shown as it came.
      auto* i = ffo_item(m.isEmpty() ? v : FFormataValor(m, FTextoParaValor(v)).trimmed());
      if (!m.isEmpty()) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_gridResultado->setItem(l, c, i);
    }
  // Eight pixels are allowed for each unit of Tamanho, so a column of 10 is 80 pixels wide.
  for (int c = 0; c < colunas.size(); ++c) m_gridResultado->setColumnWidth(c, colunas[c].Tamanho * 8);
  m_gridTotais->setColumnCount(int(colunas.size()));
  m_gridTotais->setRowCount(1);
  for (int c = 0; c < colunas.size(); ++c)
    ffo_poe(m_gridTotais, 0, c,
            colunas[c].Totaliza ? FFormataValor(colunas[c].Mascara.isEmpty() ? QStringLiteral("###,##0.00")
                                                                                  : colunas[c].Mascara,
                                                  FTextoParaValor(dados.Totais.value(c)))
                                  : QString());
  // The two result grids share the tab, so showing one means hiding the other.
  m_gridEtiq->hide();
  m_gridResultado->show();
}

void TFFiltroFo::PImprimeTabulado()
{
  const ffo_Tabulado t = ffo_montaTabulado(conexao(), *m_queryFor, criterios(), m_colunasConfiguradas);
  const QStringList linhas = FTextoTabuladaFornecedor(t.colunas, t.dados);
  // What is about to be printed is on screen while the destination is chosen.
  PPreencheResultado(t.colunas, t.dados);
  m_abas->setCurrentIndex(1);
  // Lets the grid be painted before the modal window for the destination opens over it.
  QApplication::processEvents();
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FCdForne"));
  tela->ShowModal();
  // "C" ends the job before anything is sent to the engine, and the selection is cleared.
  if (OpcaoImpressao == u"C") {
    PLimpaSelecao();
    show();
    return;
  }
  // "V" asks for a preview, and other choices print directly.
  m_motor->SetPreview(OpcaoImpressao == u"V");
  QString cabecalho;
  FInicioColunasTabuladaFornecedor(t.colunas, &cabecalho);
  THeaderData& h = m_motor->HeaderData;
  h.Title1 = QStringLiteral("LISTAGEM DE FORNECEDORES");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = cabecalho + QStringLiteral(",000");
  // The page is as wide as the header line, counted in characters: a header of 132 characters
  // gives a width of 132.
  m_motor->PageWidth = int(cabecalho.size());
  // Leaving here keeps the result on screen, since PLimpaSelecao() is reached only after printing.
  if (!FConfiguraImpressao(m_motor, QStringLiteral("FCdForne"))) return;
  // The header line is the engine's column header; the rest are printed.
  for (int i = 1; i < linhas.size(); ++i) m_motor->PrintText({}, linhas[i], 0, true);
  m_motor->NewPage();
  m_motor->EndDoc();
  PLimpaSelecao();
}

// The query is opened before the destination is asked for, and FPaginas() then builds the pages
// from it. The finished pages are handed to PImprime() as a list, for preview and print alike.
void TFFiltroFo::PListagemTotal()
{
  PAplicaSelecaoFornecedor(*m_queryFor, FMontaSelecaoListagemFornecedor(criterios()));
  m_queryFor->Open();
  QApplication::processEvents();
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FCdForne"));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    PLimpaSelecao();
    show();
    return;
  }
  const QList<TPaginaListaFornecedores> paginas =
    TRelListaFornecedores::FPaginas(conexao(), *m_queryFor, NomeFilialAtual, TituloSistema, QDateTime::currentDateTime());
  TRelListaFornecedores::PImprime(paginas, OpcaoImpressao == u"V", this);
  PLimpaSelecao();
}

// ------------------------------------------------------------------ labels

void TFFiltroFo::PCarregaEtiquetas()
{
  const bool pers = relatorio() == u"P";
  PAplicaSelecaoFornecedor(*m_queryFor, FMontaSelecaoEtiquetaFornecedor(criterios()));
  m_queryFor->Open();
  if (m_queryFor->Eof()) {
    TMessageUtil::FAlerta(QStringLiteral("Não há dados para estes filtros!"));
    // Besides emptying the filters, this turns "&Ok" back on, which BtOkClick() had switched off.
    BtLimparClick();
    return;
  }
  // With the signals blocked, the itemChanged handler does not run for each cell while the grid is
  // filled.
  QSignalBlocker bloqueio(m_gridEtiq);
  m_gridEtiq->clear();
  // The fourth column exists only for "Personalizado", and etiquetasMarcadas() later uses the
  // number of columns to tell whether there are quantities.
  m_gridEtiq->setColumnCount(pers ? 4 : 3);
  QStringList titulos{QStringLiteral("Sel"), QStringLiteral("Código"), QStringLiteral("Nome")};
  if (pers) titulos << QStringLiteral("Qtd");
  // Set again each time, because clear() removes the headers along with the cells.
  m_gridEtiq->setHorizontalHeaderLabels(titulos);
  m_gridEtiq->setRowCount(0);
  for (; !m_queryFor->Eof(); m_queryFor->Next()) {
    const int l = m_gridEtiq->rowCount();
    m_gridEtiq->insertRow(l);
    ffo_poe(m_gridEtiq, l, 0, QStringLiteral("*"));
    ffo_poe(m_gridEtiq, l, 1, m_queryFor->FieldByName(QStringLiteral("CODFORNEC")).AsString());
    ffo_poe(m_gridEtiq, l, 2, m_queryFor->FieldByName(QStringLiteral("NOME")).AsString());
    if (pers) ffo_poe(m_gridEtiq, l, 3, QStringLiteral("1"));
  }
  // Counted before the blank row is added: 25 suppliers give 25 labels although the grid then has
  // 26 rows. The number is that of marked rows, not the sum of the "Qtd" column.
  m_qtdEtiquetas = m_gridEtiq->rowCount();
  if (pers) {
    // A blank last row is where further suppliers are typed. PEnterEtiqueta() adds the next one
    // when this is used up.
    const int l = m_gridEtiq->rowCount();
    m_gridEtiq->insertRow(l);
    for (int c = 0; c < 4; ++c) ffo_poe(m_gridEtiq, l, c, QString());
  }
  // Only the code and "Qtd" are typed; the mark and the name are the window's.
  for (int l = 0; l < m_gridEtiq->rowCount(); ++l)
    for (int c = 0; c < m_gridEtiq->columnCount(); ++c)
      if (QTableWidgetItem* i = m_gridEtiq->item(l, c)) {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (pers && (c == 1 || c == 3)) f |= Qt::ItemIsEditable;
        i->setFlags(f);
      }
  m_gridEtiq->setEditTriggers(pers ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  m_gridEtiq->setColumnWidth(0, 17);
  m_gridEtiq->setColumnWidth(1, 72);
  m_gridEtiq->setColumnWidth(2, 335);
  if (pers) m_gridEtiq->setColumnWidth(3, 64);
  PMostraQuantidade();
  m_gridResultado->hide();
  m_gridEtiq->show();
  m_btImp->setEnabled(true);
  m_abas->setCurrentIndex(1);
}

void TFFiltroFo::PMostraQuantidade()
{
  m_status->showMessage(QStringLiteral("Quantidade de Etiquetas: ") + QString::number(m_qtdEtiquetas));
}

void TFFiltroFo::PAlternaMarca(int linha)
{
  // currentRow() is -1 when no cell is current, so the row is tested before it is used.
  if (linha < 0 || linha >= m_gridEtiq->rowCount()) return;
  const bool marcado = ffo_celula(m_gridEtiq, linha, 0) == u"*";
  ffo_poe(m_gridEtiq, linha, 0, marcado ? QString() : QStringLiteral("*"));
  m_qtdEtiquetas += marcado ? -1 : 1;
  PMostraQuantidade();
}

// The counter goes up without a look at the previous mark, so PEnterEtiqueta() tests the mark
// first when the row already has a code. With naQtd true a quantity already typed is kept,
// otherwise it becomes "1".
void TFFiltroFo::PMarcaLinhaEtiqueta(int linha, bool naQtd)
{
  ffo_poe(m_gridEtiq, linha, 0, QStringLiteral("*"));
  if (!naQtd || ffo_celula(m_gridEtiq, linha, 3).trimmed().isEmpty()) ffo_poe(m_gridEtiq, linha, 3, QStringLiteral("1"));
  ++m_qtdEtiquetas;
  PMostraQuantidade();
}

// Completes the current row from its code, or from the supplier search if the code is blank, marks
// it, and moves on to the blank last row. An unknown code empties the row and leaves the cursor
// where it is.
void TFFiltroFo::PEnterEtiqueta()
{
  const int linha = m_gridEtiq->currentRow();
  if (linha < 0) return;
  // A cell being typed keeps what was typed.
  if (QWidget* editor = QApplication::focusWidget(); editor && editor != m_gridEtiq && m_gridEtiq->isAncestorOf(editor)) {
    // These two are protected in the grid class, so they are reached by name. The commit has to
    // come before the cells are read below, or the text still in the editor would be missed.
    QMetaObject::invokeMethod(m_gridEtiq, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(m_gridEtiq, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
  }
  // Noted before the cursor moves: Enter pressed in "Qtd" means that the quantity there is to be
  // kept.
  const bool naQtd = m_gridEtiq->currentColumn() == 3;
  const QString cod = ffo_celula(m_gridEtiq, linha, 1).trimmed();
  if (!cod.isEmpty()) {
    const QString codigo = FZeroEsquerda(cod, 6);
    ffo_poe(m_gridEtiq, linha, 1, codigo);
    const QString nome = FNomeFornecedorSelecao(conexao(), codigo);
    if (nome.isNull()) {
      TMessageUtil::FInformacao(QStringLiteral("Fornecedor não Encontrado"));
      for (int c = 0; c < m_gridEtiq->columnCount(); ++c) ffo_poe(m_gridEtiq, linha, c, QString());
      return;
    }
    ffo_poe(m_gridEtiq, linha, 2, nome);
    if (ffo_celula(m_gridEtiq, linha, 0) != u"*") PMarcaLinhaEtiqueta(linha, naQtd);
  } else if (TFPesqFornece::FPesquisa() && !VCodFornecPesq.isEmpty()) {
    ffo_poe(m_gridEtiq, linha, 1, VCodFornecPesq);
    ffo_poe(m_gridEtiq, linha, 2, VNomeFornecPesq);
    PMarcaLinhaEtiqueta(linha, naQtd);
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
  }
  const int ultima = m_gridEtiq->rowCount() - 1;
  // A new row is added only when the last one has been used, so repeated Enter does not pile up
  // blank rows.
  if (!ffo_celula(m_gridEtiq, ultima, 1).trimmed().isEmpty()) {
    m_gridEtiq->insertRow(ultima + 1);
    for (int c = 0; c < m_gridEtiq->columnCount(); ++c) {
      ffo_poe(m_gridEtiq, ultima + 1, c, QString());
      Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (c == 1 || c == 3) f |= Qt::ItemIsEditable;
      // The item exists because the line above has just created it. A new item is editable by
      // default, so the flags are needed to close the mark and the name.
      m_gridEtiq->item(ultima + 1, c)->setFlags(f);
    }
  }
  // The cursor waits on the empty last row for the next supplier.
  for (int c = 0; c < m_gridEtiq->columnCount(); ++c) ffo_poe(m_gridEtiq, m_gridEtiq->rowCount() - 1, c, QString());
  m_gridEtiq->setCurrentCell(m_gridEtiq->rowCount() - 1, 1);
  m_gridEtiq->setFocus();
}

// A row without a code cannot be removed, which protects the blank row kept for typing.
void TFFiltroFo::PExcluiLinhaEtiqueta()
{
  const int linha = m_gridEtiq->currentRow();
  if (linha < 0 || ffo_celula(m_gridEtiq, linha, 1).trimmed().isEmpty()) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão do item ?"))) return;
  // Read before the row is removed, since afterwards the same index would point to the next row.
  const bool marcado = ffo_celula(m_gridEtiq, linha, 0) == u"*";
  m_gridEtiq->removeRow(linha);
  if (m_gridEtiq->rowCount() < 1) {
    m_gridEtiq->insertRow(0);
    for (int c = 0; c < m_gridEtiq->columnCount(); ++c) ffo_poe(m_gridEtiq, 0, c, QString());
  }
  // Only a marked row counted as a label.
  if (marcado) --m_qtdEtiquetas;
  PMostraQuantidade();
}

QList<TEtiquetaFornecedor> TFFiltroFo::etiquetasMarcadas() const
{
  QList<TEtiquetaFornecedor> r;
  // The grid itself is asked, so the answer matches the way it was filled.
  const bool pers = m_gridEtiq->columnCount() == 4;
  for (int l = 0; l < m_gridEtiq->rowCount(); ++l) {
    if (ffo_celula(m_gridEtiq, l, 0) != u"*" || ffo_celula(m_gridEtiq, l, 1).trimmed().isEmpty()) continue;
    TEtiquetaFornecedor e{ffo_celula(m_gridEtiq, l, 1), ffo_celula(m_gridEtiq, l, 2), 1};
    // A marked row's blank count is its default, one label.
    if (pers) {
      const QString qtd = ffo_celula(m_gridEtiq, l, 3).trimmed();
      e.Quantidade = qtd.isEmpty() ? 1 : qtd.toInt();
    }
    // A quantity of "0" leaves the supplier out even though its row is marked, while "12" gives
    // one entry with a quantity of 12.
    if (e.Quantidade > 0) r << e;
  }
  return r;
}

void TFFiltroFo::BtImpClick()
{
  const TGanchosEtiquetaFornecedor& g = ffo_ganchos();
  if (relatorio() == u"P") {
    const QString cod = m_codEtiq->text().trimmed();
    // A missing hook counts as a label that is not configured, so nothing is printed without it.
    if (!g.LayoutConfigurado || !g.LayoutConfigurado(cod)) {
      TMessageUtil::FInformacao(QStringLiteral("A etiqueta deve ser Configurada!"));
      return;
    }
    if (g.ImprimeLayout) {
      // The wait cursor is set on a stack, so each call needs its matching
      // restoreOverrideCursor().
      QApplication::setOverrideCursor(Qt::WaitCursor);
      g.ImprimeLayout(cod, etiquetasMarcadas());
      QApplication::restoreOverrideCursor();
    }
    PLimpaSelecao();
    return;
  }
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FCdForne"));
  tela->ShowModal();
  // Unlike the listings, cancelling here keeps the label grid, with its marks and quantities, for
  // another attempt.
  if (OpcaoImpressao == u"C") {
    show();
    return;
  }
  if (g.ImprimeTexto) {
    g.ImprimeTexto(etiquetasMarcadas(), OpcaoImpressao == u"V");
    PLimpaSelecao();
  }
}

// ------------------------------------------------------------------ configure, clear

void TFFiltroFo::BtConfigClick()
{
  if (relatorio() != u"P") {
    PRestauraOrdemPadrao(conexao(), QStringLiteral("VARCOREL"), ffo_nomeForm);
    // From now on the tabular listing reads its columns with this flag set. It is set whatever the
    // outcome of the column window.
    m_colunasConfiguradas = true;
    TFConfigVendas::PAbre(ffo_nomeForm, this);
    if (m_grpOrdem->isVisible() && m_rbAlfabetica->isEnabled()) (m_rbNumerica->isChecked() ? m_rbNumerica : m_rbAlfabetica)->setFocus();
    return;
  }
  // A blank code opens the editor on no layout, where a new one is created.
  if (!FValidaEtiqueta()) return;
  if (const auto& configura = ffo_ganchos().ConfiguraLayout) configura(m_codEtiq->text().trimmed());
  // Taken from the edit before the reload, which leaves the label list without a selection. The
  // list may have changed in the layout editor, so it is read again and the code selected anew.
  const QString cod = m_codEtiq->text();
  carregaListas();
  m_cbEtiq->setKeyValue(cod);
}

// The button is enabled after PModoTela(), which would switch it off in mode 2. PAplicaOrdem()
// comes last and so decides the focus: alphabetical order has just been checked, and the cursor
// ends on the initial name.
void TFFiltroFo::BtLimparClick()
{
  m_abas->setCurrentIndex(0);
  PLimpaSelecao();
  m_rbAlfabetica->setFocus();
  PModoTela();
  m_btConfig->setEnabled(true);
  PAplicaOrdem();
}

// Called after printing, on a cancelled listing and by Esc on a result. It empties the filters and
// grids and shows the groups that PConsulta() hid.
void TFFiltroFo::PLimpaSelecao()
{
  for (QLineEdit* e : {m_codIni, m_nomeIni, m_codFim, m_nomeFim, m_codTipo, m_estado, m_codCidade, m_pessoa, m_codLinha})
    e->clear();
  for (TComboLookup* c : {m_cbTipo, m_cbPessoa, m_cbCidade, m_cbLinha}) c->setCurrentIndex(-1);
  m_cidadeEncontrada = false;
  m_status->clearMessage();
  m_qtdEtiquetas = 0;
  {
    // Keeps the itemChanged handler and other listeners quiet while the rows are dropped. The
    // block ends with this scope, before the window is used again.
    QSignalBlocker b(m_gridEtiq);
    for (QTableWidget* g : {m_gridResultado, m_gridTotais, m_gridEtiq}) {
      // Removes the cells but keeps the headers and the columns, and the row count is then set
      // back to a few blank rows.
      g->clearContents();
      g->setRowCount(g == m_gridTotais ? 1 : 2);
    }
  }
  m_grpOrdem->show();
  m_grpRelatorio->show();
  m_grpSelecao->show();
  m_btOk->setEnabled(true);
  m_btConfig->setEnabled(m_modo != 2);
  m_gridResultado->hide();
  m_gridEtiq->hide();
  m_btImp->setEnabled(false);
  m_abas->setCurrentIndex(0);
  m_rbAlfabetica->setChecked(true);
  m_rbTabulado->setChecked(true);
  // Needed because setChecked() does not emit clicked, so the label controls would otherwise keep
  // their previous state.
  PAplicaRelatorio();
  m_rbAlfabetica->setFocus();
  // Comes after the groups were shown above, so that in mode 1 the report group is hidden again.
  PModoTela();
}
