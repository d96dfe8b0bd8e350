/*
 * Builds the general parameters window in code, shows a loaded TParametrosGerais record in it and
 * collects the controls back into a record to be saved. Showing the window runs PCarrega, which
 * keeps the loaded record in m_lido and displays it through PMostra; OK runs FColeta on a copy of
 * m_lido, has it verified and saved, and loads everything again. In between, click, change and
 * exit handlers keep dependent controls consistent and ask for confirmations. They all work on the
 * shared struct c, and m_carregado keeps some of them quiet until a load has finished.
 */
#include "registers/parametros/UFCdPaGe.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/controles/UFuncoesForm.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/parametros/UClassPesquisaParametro.h"
#include "registers/parametros/UFrameControleCampos.h"
#include "registers/parametros/UParametrosGeraisRegras.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The function lives in a local static, created at the first call, so the setter may run before
// any window exists. Until it is set it is empty, and BtOkClick then returns without saving.
TFCdPaGe::TLiberaParametros& fpg_libera()
{
  static TFCdPaGe::TLiberaParametros f;
  return f;
}
// Holder of the password check that chkProdGradeClick asks for. While it is empty the product and
// grade junction cannot be switched on from the window.
TFCdPaGe::TSenhaAlcada& fpg_alcada()
{
  static TFCdPaGe::TSenhaAlcada f;
  return f;
}

const char* const fpg_textoPesquisa = "Localizar parâmetro...";
// The activation date is appended right after this text and FColeta reads it back from the
// caption. The text is 112 characters long, counting the three control characters and the final
// blank, and chkProdGradeClick cuts the caption at exactly 112 to drop the date. A change of
// wording must change that number too.
const char* const fpg_legendaJuncao =
  "Utilizar a junção de produto e grade na geração de códigos e descrições de documentos fiscais \r\r\nData ativação: ";

QString fpg_textoMultiplas()
{
  return QStringLiteral(
    "Ao selecionar esta opção será possível utilizar múltiplas\rlocalizações para um produto no estoque, como também\r"
    "utilizar múltiplos produtos em uma localização.\r\rAs localizações também poderão ser associadas a\r"
    "produto/lote ou a produto/grade, caso estes controles \rsejam utilizados.\r\rPara a correta utilização da "
    "funcionalidade, o primeiro\rpasso deve ser obrigatoriamente o de rever o cadastro de\rlocalizações incluindo "
    "toda a estrutura física do armazém\rem níveis de endereçamento hierárquicos.\r\rATENÇÃO: Analise bem a "
    "necessidade pois, após marcar\resta opção, não será possível retornar ao controle de\rlocalizações fixas por "
    "produto.\r\r");
}

QString fpg_textoItemABaixar()
{
  return QStringLiteral("Ao marcar esse parâmetro o sistema passa a permitir alterar itens que tenham movimentação na rotina "
                   "\"Cadastro de itens a baixar\".\rPorém no caso de estorno de uma movimentação antiga, pode acontecer "
                   "de haver divergência na quantidade em estoque de um ou mais produtos em razão das alterações feitas.");
}

// Watches one control: entering and leaving it (not the focus that its own
// drop-down or another window takes) and the characters it refuses.
class fpg_Vigia : public QObject {
public:
  // The filter makes the watched control its parent, so it is destroyed with the control and
  // callers need not keep the pointer that new returns. Either callback may be left empty, and
  // without recusa no key is examined.
  fpg_Vigia(QWidget* alvo, std::function<void()> entrada, std::function<void()> saida,
            std::function<bool(QChar)> recusa = {})
    : QObject(alvo), m_entrada(std::move(entrada)), m_saida(std::move(saida)), m_recusa(std::move(recusa))
  {
    alvo->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* evento) override
  {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
      const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
      // Returning false still lets the control handle the event; only the callback is skipped.
      // Without this test, opening a combo's own list or a message box would count as leaving the
      // control and run its exit rule.
      if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason) return false;
      const auto& f = tipo == QEvent::FocusIn ? m_entrada : m_saida;
      if (f) f();
    } else if (tipo == QEvent::KeyPress && m_recusa) {
      const QString t = static_cast<QKeyEvent*>(evento)->text();
      // Only a key that yields one printable character is offered to m_recusa, so Backspace, Tab
      // and the arrows pass. Returning true swallows the key before the control sees it.
      if (t.size() == 1 && t.at(0).isPrint() && m_recusa(t.at(0))) return true;
    }
    return false;
  }

private:
  std::function<void()> m_entrada, m_saida;
  std::function<bool(QChar)> m_recusa;
};

// Esc on the open branch list.
class fpg_EscLista : public QObject {
public:
  fpg_EscLista(QObject* alvo, std::function<void()> acao) : QObject(alvo), m_acao(std::move(acao)) { alvo->installEventFilter(this); }

protected:
  bool eventFilter(QObject*, QEvent* evento) override
  {
    // Esc is consumed here, so the list's own handling of it does not run and the action has to
    // close the list itself. Other keys and events pass through untouched.
    if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape) return false;
    m_acao();
    return true;
  }

private:
  std::function<void()> m_acao;
};

// Turns a tick into the "S"/"N" text that many columns hold; fpg_s is the way back.
QString fpg_sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }
// A null value or a column absent from the map becomes an empty text and so reads as false. Only a
// capital "S" is true.
bool fpg_s(const QVariant& v) { return v.toString() == QLatin1String("S"); }

} // namespace

// The pointers do not own anything: Qt's parent and child tree deletes the controls. They are null
// until the three PMonta methods have run, so code that reads them must come after those calls. In
// the arrays the position carries the meaning, for example livreClie[0] is "Campo Livre 1", and
// the loops in PMostra and FColeta derive the column from it.
struct TFCdPaGe::Controles {
  QLineEdit* livreForn[2] = {};
  QLineEdit* livreClie[10] = {};
  QLineEdit* livreProd[4] = {};
  QCheckBox *enderecoUnico = nullptr, *bloqLogin = nullptr;
  QLineEdit* anoBase = nullptr;
  // "Avisa"/"Bloqueia" groups (id 1 "Bloqueia"), in the order of their columns.
  QButtonGroup* bloqueios[6] = {};
  // Uses the same ids as the six groups above, but its column belongs to PARAFAT and is translated
  // by FBloqueiaCpfCgc when shown and by FValorBloqueiaCpfCgc when collected.
  QButtonGroup* cpfRepetidos = nullptr;
  QCheckBox *bloqAltCnpj = nullptr, *filialLocal = nullptr, *bloqCep = nullptr, *cepWeb = nullptr, *bioConsulta = nullptr,
            *bioFatura = nullptr, *veiculos = nullptr;
  QLineEdit *codFilial = nullptr, *operPadrao = nullptr;
  QComboBox *filiais = nullptr, *leitor = nullptr, *parceiro = nullptr, *operacoes = nullptr, *precoEcom = nullptr;
  // Row i stands for entry i of permissaoListaClientes; FColeta pairs them by position, so the
  // list must not be sorted or filtered.
  QListWidget* permissoes = nullptr;
  QPushButton* escolherGrupos = nullptr;
  QGroupBox* integracao = nullptr;
  // Sim/Não groups (id 0 "Sim"): ICMS por região, cliente em débito, bloquear ao cadastrar, auditoria, impressão.
  QButtonGroup *icms = nullptr, *cliDebito = nullptr, *cliCadastrar = nullptr, *usarLog = nullptr, *impressao = nullptr;
  QCheckBox *gerarReceber = nullptr, *estoqueLocal = nullptr, *multiplas = nullptr, *ecommerce = nullptr, *ipi = nullptr,
            *precoPromo = nullptr, *planoContas = nullptr, *auditoriaCanc = nullptr, *catalogo = nullptr, *acougue = nullptr,
            *itemABaixar = nullptr, *qtdAdicional = nullptr, *controleEntrega = nullptr, *usaProfissional = nullptr,
            *credCli = nullptr, *credForn = nullptr, *complemento = nullptr, *juncao = nullptr;
  QPushButton *infoMultiplas = nullptr, *limparLocais = nullptr, *infoQtdAdicional = nullptr, *infoItemABaixar = nullptr,
              *infoCredForn = nullptr;
  QLabel *rotPrecoEcom = nullptr, *rotReSenha = nullptr, *rotReSenhaEcf = nullptr, *rotBonus = nullptr, *rotDias = nullptr,
         *rotDiasAte = nullptr;
  QLineEdit *senha = nullptr, *reSenha = nullptr, *senhaEcf = nullptr, *reSenhaEcf = nullptr, *bonus = nullptr,
            *dias = nullptr;
  QButtonGroup* comissao = nullptr;
  QGroupBox *grupoComissao = nullptr, *grupoEcf = nullptr;
  QString grupos; // the chosen vehicle product groups
};

// Both setters are shared by every instance of the window, and setting a new function replaces the
// earlier one.
void TFCdPaGe::setLiberaParametros(TLiberaParametros f) { fpg_libera() = std::move(f); }
void TFCdPaGe::setSenhaAlcada(TSenhaAlcada f) { fpg_alcada() = std::move(f); }

namespace {

// A tab page scrolls up and down when the window is lower than its settings,
// never sideways: it is as wide as its settings need, and it asks for no more
// height than a page of the window usually has.
class fpg_Rolagem : public QScrollArea {
public:
  fpg_Rolagem() { setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); }

  QSize minimumSizeHint() const override
  {
    // The usual minimum of a scroll area is smaller than its content. As the horizontal bar is
    // switched off, a narrower page would cut off controls with no means of reaching them, so the
    // content's width becomes the minimum.
    const QSize base = QScrollArea::minimumSizeHint();
    return {std::max(base.width(), larguraConteudo()), base.height()};
  }

  QSize sizeHint() const override
  {
    // The preferred height is the content's own, up to 32 text lines. With a font 16 pixels high
    // the limit is 512: a page of 300 asks for 300, one of 900 asks for 512 and scrolls.
    const int alturaConteudo = widget() ? widget()->sizeHint().height() + 2 * frameWidth() : 0;
    return {larguraConteudo(), std::min(alturaConteudo, 32 * fontMetrics().height())};
  }

private:
  int larguraConteudo() const
  {
    if (!widget()) return 0;
    // The vertical bar's width is counted even while the bar is not showing, so that its
    // appearance does not cover the right edge of the settings.
    return widget()->minimumSizeHint().width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  }
};

// Makes a scrolling tab and returns the inner widget, which is the parent for the page's controls;
// corpo comes back as its layout. The object name goes to the scroll area, not to the returned
// widget. Tabs stand in the order of the calls.
QWidget* fpg_pagina(QTabWidget* abas, const QString& nome, const QString& titulo, QVBoxLayout*& corpo)
{
  auto* rolagem = new fpg_Rolagem();
  rolagem->setObjectName(nome);
  // Lets the inner page grow with the tab; otherwise it would keep its own size inside a larger
  // window.
  rolagem->setWidgetResizable(true);
  auto* pagina = new QWidget();
  corpo = new QVBoxLayout(pagina);
  corpo->setContentsMargins(4, 4, 4, 4);
  corpo->setSpacing(2);
  rolagem->setWidget(pagina);
  abas->addTab(rolagem, titulo);
  return pagina;
}

// Creates a group box of exclusive radio buttons whose ids are the positions in opcoes, which is
// what checkedId returns when the values are collected. Pass caixa when the whole box must be
// shown or hidden later.
QButtonGroup* fpg_radios(QWidget* pai, QVBoxLayout* corpo, const QString& nome, const QString& titulo,
                         const QStringList& opcoes, QGroupBox** caixa = nullptr)
{
  auto* g = new QGroupBox(titulo, pai);
  g->setObjectName(nome);
  auto* l = new QHBoxLayout(g);
  l->setContentsMargins(4, 2, 4, 2);
  auto* grupo = new QButtonGroup(g);
  grupo->setObjectName(nome + QStringLiteral("Grupo"));
  for (int i = 0; i < opcoes.size(); ++i) {
    auto* r = new QRadioButton(opcoes[i], g);
    r->setObjectName(nome + QString::number(i));
    grupo->addButton(r, i);
    l->addWidget(r);
  }
  // One option is selected from the start, so the group never begins without an answer. This needs
  // opcoes to hold at least one text, since button(0) is used without a test.
  grupo->button(0)->setChecked(true);
  corpo->addWidget(g);
  if (caixa) *caixa = g;
  return grupo;
}

// The parent is given apart from the layout because callers also pass row layouts that are not yet
// part of the page, and such a layout cannot give the box a parent by itself.
QCheckBox* fpg_caixa(QWidget* pai, QLayout* corpo, const QString& nome, const QString& titulo)
{
  auto* c = new QCheckBox(titulo, pai);
  c->setObjectName(nome);
  corpo->addWidget(c);
  return c;
}

// A field takes two grid columns, the label at coluna and the edit at coluna + 1, so callers with
// several fields in a row step by two. A tamanho of 0 leaves Qt's own length limit in place.
QLineEdit* fpg_campo(QWidget* pai, QGridLayout* g, int linha, int coluna, const QString& nome, const QString& rotulo,
                     int tamanho)
{
  g->addWidget(new QLabel(rotulo, pai), linha, coluna);
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  if (tamanho > 0) e->setMaxLength(tamanho);
  g->addWidget(e, linha, coluna + 1);
  return e;
}

QPushButton* fpg_info(QWidget* pai, QHBoxLayout* linha, const QString& nome, const QString& texto)
{
  auto* b = new QPushButton(QStringLiteral("?"), pai);
  b->setObjectName(nome);
  b->setFixedWidth(22);
  // The lambda holds its own copy of the text, so callers may pass a temporary string.
  QObject::connect(b, &QPushButton::clicked, pai, [texto] { TMessageUtil::FInformacao(texto); });
  linha->addWidget(b);
  return b;
}

} // namespace

// The struct c is created in the initializer list because the PMonta methods fill it in the body.
// Signals and focus watchers for a control can only be attached after the method that creates it
// has run.
TFCdPaGe::TFCdPaGe(QWidget* pai)
  : TFrmBasico(pai), c(std::make_unique<Controles>()),
    m_gravacao(std::make_unique<TParametrosGeraisGravacao>(TConexao::get()->getConexao()))
{
  setObjectName(QStringLiteral("FCadPaGe"));
  setWindowTitle(QStringLiteral("Parâmetros gerais"));
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(4, 4, 4, 4);
  Abas = new QTabWidget(this);
  Abas->setObjectName(QStringLiteral("PageControl1"));
  raiz->addWidget(Abas);
  // The calls decide the tab order. BtOkClick and chkBloqDataSupSistemaExit count on "Cadastrais"
  // being at index 0, so a tab put before it would break both.
  PMontaCadastrais();
  PMontaCadastraisCont();
  PMontaMovimentacoes();
  // Created without a parent because addTab hands it to the tab widget, which then deletes it.
  ControleCampos = new TFrameControleCampos();
  ControleCampos->setObjectName(QStringLiteral("FrameControleCampos"));
  Abas->addTab(ControleCampos, QStringLiteral("Controle de Campos"));

  auto* rodape = new QHBoxLayout();
  edtPesquisaParametro = new QLineEdit(QString::fromUtf8(fpg_textoPesquisa), this);
  edtPesquisaParametro->setObjectName(QStringLiteral("edtPesquisaParametro"));
  TClassPesquisaParametro::PDimensionaCampo(edtPesquisaParametro);
  BtnAnterior = new QPushButton(QStringLiteral("F2"), this);
  BtnAnterior->setObjectName(QStringLiteral("BtnAnterior"));
  BtnProximo = new QPushButton(QStringLiteral("F3"), this);
  BtnProximo->setObjectName(QStringLiteral("BtnProximo"));
  BtOk = new QPushButton(QStringLiteral("&OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtSair = new QPushButton(QStringLiteral("&Sair"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));
  rodape->addWidget(edtPesquisaParametro);
  rodape->addWidget(BtnAnterior);
  rodape->addWidget(BtnProximo);
  rodape->addStretch();
  rodape->addWidget(BtOk);
  rodape->addWidget(BtSair);
  raiz->addLayout(rodape);
  connect(BtnAnterior, &QPushButton::clicked, this, &TFCdPaGe::BtnAnteriorClick);
  connect(BtnProximo, &QPushButton::clicked, this, &TFCdPaGe::BtnProximoClick);
  connect(BtOk, &QPushButton::clicked, this, &TFCdPaGe::BtOkClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // The IPI option is neither shown nor changeable, yet PMostra still fills the box and FColeta
  // still reads it. That is how a stored "S" survives a save.
  c->ipi->setVisible(false);
  c->ipi->setEnabled(false);

  // Rules run as the user enters and leaves single controls.
  new fpg_Vigia(c->parceiro, [this] { cmbParceirosEnter(); }, [this] { cmbParceirosExit(); });
  // textChanged also fires on setText, so the combo follows the code both when the user types and
  // when PMostra or another handler sets it.
  connect(c->operPadrao, &QLineEdit::textChanged, this, [this] { edtOperPadraoChange(); });
  new fpg_Vigia(c->operPadrao, {}, [this] { edtOperPadraoExit(); });
  connect(c->operacoes, &QComboBox::currentIndexChanged, this, [this] { dsPadraoOperDataChange(); });
  new fpg_Vigia(c->operacoes, {}, [this] { cmbOperPadraoExit(); });
  connect(c->codFilial, &QLineEdit::textChanged, this, [this] { CodFilialChange(); });
  // The third callback names what to refuse: a key other than a digit, a comma or a period does
  // not reach the branch code.
  new fpg_Vigia(c->codFilial, {}, [this] { CodFilialExit(); }, [](QChar ch) {
    return !ch.isDigit() && ch != QLatin1Char(',') && ch != QLatin1Char('.');
  });
  new fpg_Vigia(c->filiais, [this] { DBlcbFilialEnter(); }, [this] { DBlcbFilialExit(); });
  // While the list is open its view receives the keys, not the combo, so the filter is attached to
  // the view. Esc here means "no branch": it closes the list and empties both the code and the
  // selection.
  new fpg_EscLista(c->filiais->view(), [this] {
    c->filiais->hidePopup();
    c->codFilial->clear();
    c->filiais->setCurrentIndex(-1);
    c->filiais->setFocus();
  });
  new fpg_Vigia(c->senha, {}, [this] { SenhaLibExit(); });
  new fpg_Vigia(c->reSenha, {}, [this] { ResenhaLibExit(); });
  new fpg_Vigia(c->senhaEcf, {}, [this] { SenhaLibECFExit(); });
  new fpg_Vigia(c->reSenhaEcf, {}, [this] { ReSenhaLibECFExit(); });
  // Refusing the minus sign keeps a negative number of days from being typed. The range itself is
  // checked when the field is left.
  new fpg_Vigia(c->dias, {}, [this] { edtDiasConsultaExit(); }, [](QChar ch) { return ch == QLatin1Char('-'); });
  new fpg_Vigia(c->bloqLogin, {}, [this] { chkBloqDataSupSistemaExit(); });
}

// Defined here rather than in the header because unique_ptr needs the complete Controles type to
// delete it.
TFCdPaGe::~TFCdPaGe() = default;

void TFCdPaGe::PMontaCadastrais()
{
  QVBoxLayout* corpo = nullptr;
  QWidget* p = fpg_pagina(Abas, QStringLiteral("TabCadastrais"), QStringLiteral("Cadastrais"), corpo);
  auto* forn = new QGroupBox(QStringLiteral("Fornecedores"), p);
  auto* gf = new QGridLayout(forn);
  c->livreForn[0] = fpg_campo(forn, gf, 0, 0, QStringLiteral("edtLivreForn1"), QStringLiteral("Campo Livre 1"), 11);
  c->livreForn[1] = fpg_campo(forn, gf, 1, 0, QStringLiteral("edtLivreForn2"), QStringLiteral("Campo Livre 2"), 0);
  corpo->addWidget(forn);
  auto* clie = new QGroupBox(QStringLiteral("Clientes"), p);
  auto* gc = new QGridLayout(clie);
  // Ten fields in two blocks of five rows. For i = 7 the row is 7 % 5 = 2 and the column (7 / 5) *
  // 2 = 2, so "Campo Livre 8" stands third in the right block.
  for (int i = 0; i < 10; ++i)
    c->livreClie[i] = fpg_campo(clie, gc, i % 5, (i / 5) * 2, QStringLiteral("edtLivreClie%1").arg(i + 1),
                                QStringLiteral("Campo Livre %1").arg(i + 1), 0);
  c->enderecoUnico = new QCheckBox(QStringLiteral("Utiliza endereço único"), clie);
  c->enderecoUnico->setObjectName(QStringLiteral("chkEnderecoUnico"));
  // Row 5 is the first one below both blocks, and the box spans the four grid columns they use.
  gc->addWidget(c->enderecoUnico, 5, 0, 1, 4);
  corpo->addWidget(clie);
  auto* prod = new QGroupBox(QStringLiteral("Produtos"), p);
  auto* gp = new QGridLayout(prod);
  // Same scheme with two rows per block: i = 3 gives row 1, column 2.
  for (int i = 0; i < 4; ++i)
    c->livreProd[i] = fpg_campo(prod, gp, i % 2, (i / 2) * 2, QStringLiteral("edtLivreProd%1").arg(i + 1),
                                QStringLiteral("Campo Livre %1").arg(i + 1), 0);
  corpo->addWidget(prod);
  auto* ga = new QGridLayout();
  c->anoBase = fpg_campo(p, ga, 0, 0, QStringLiteral("edtAnoBase"), QStringLiteral("Ano Base"), 4);
  // The mask accepts up to four digits and requires none, so the year may stay blank; FColeta then
  // stores null.
  c->anoBase->setInputMask(QStringLiteral("0000"));
  corpo->addLayout(ga);
  c->bloqLogin = fpg_caixa(p, corpo, QStringLiteral("chkBloqDataSupSistema"),
                           QStringLiteral("Bloquear data de login superior a data do sistema"));
  corpo->addStretch();
}

void TFCdPaGe::PMontaCadastraisCont()
{
  QVBoxLayout* corpo = nullptr;
  QWidget* p = fpg_pagina(Abas, QStringLiteral("TabCadastraisCont"), QStringLiteral("Cadastrais (Cont.)"), corpo);
  const QStringList ab = {QStringLiteral("Avisa"), QStringLiteral("Bloqueia")};
  // The order must match titulos below and the column arrays in PMostra and FColeta, because only
  // the index links a group to its column: rgIeCli at 1 goes with BLOQIEINVCLI at 1.
  const char* nomes[6] = {"rgCgcCli", "rgIeCli", "rgCgcFor", "rgIeFor", "rgCgcTrn", "rgIeTrn"};
  const char* titulos[6] = {"CNPJ/CPF Cliente Inválido", "IE Cliente Inválida", "CNPJ/CPF Fornecedor Inválido",
                            "IE Fornecedor Inválida", "CNPJ/CPF Transpt. Inválido", "IE Transpt. Inválida"};
  for (int i = 0; i < 6; ++i)
    c->bloqueios[i] = fpg_radios(p, corpo, QLatin1String(nomes[i]), QString::fromUtf8(titulos[i]), ab);
  c->cpfRepetidos = fpg_radios(p, corpo, QStringLiteral("rgCpfRepetidos"), QStringLiteral("CNPJ/CPF Repetidos"), ab);
  c->bloqAltCnpj = fpg_caixa(p, corpo, QStringLiteral("chkBloqAltCnpjCpf"),
                             QStringLiteral("Bloquear alteração de CNPJ/CPF de clientes com movimentação"));
  c->filialLocal = fpg_caixa(p, corpo, QStringLiteral("CbPermitirFilialLocal"),
                             QStringLiteral("Permite acesso aos módulos utilizando apenas a filial local."));
  auto* lf = new QHBoxLayout();
  c->codFilial = new QLineEdit(p);
  c->codFilial->setObjectName(QStringLiteral("edtFilialLocal"));
  c->codFilial->setMaxLength(2);
  c->codFilial->setFixedWidth(40);
  c->filiais = new QComboBox(p);
  c->filiais->setObjectName(QStringLiteral("DBlcbFilial"));
  lf->addWidget(c->codFilial);
  lf->addWidget(c->filiais, 1);
  corpo->addLayout(lf);
  c->bloqCep = fpg_caixa(p, corpo, QStringLiteral("chkBloqueiaCep"),
                         QStringLiteral("Bloqueia CEP não cadastrado nos cadastros de cliente, fornecedor e transportadora."));
  c->cepWeb = fpg_caixa(p, corpo, QStringLiteral("chkBuscaCepWeb"),
                        QStringLiteral("Priorizar busca de CEP na Web (Cadastro de Clientes)"));
  auto* bio = new QGroupBox(QStringLiteral("Biometria"), p);
  auto* lb = new QVBoxLayout(bio);
  auto* ll = new QHBoxLayout();
  ll->addWidget(new QLabel(QStringLiteral("Leitor biométrico:"), bio));
  c->leitor = new QComboBox(bio);
  c->leitor->setObjectName(QStringLiteral("cbLeitorBiometrico"));
  c->leitor->addItems({QStringLiteral("Nenhum"), QStringLiteral("ZK 6000 / 7000"),
                       QStringLiteral("NITGEN HFDU04 / HFDU06 / HFDU06-S / HFDU08")});
  ll->addWidget(c->leitor, 1);
  lb->addLayout(ll);
  c->bioConsulta = fpg_caixa(bio, lb, QStringLiteral("chkBioConsultaCadCli"),
                             QStringLiteral("Ativar senha biométrica na consulta de cadastro de clientes"));
  c->bioFatura = fpg_caixa(bio, lb, QStringLiteral("chkBioLiberaFatCli"),
                           QStringLiteral("Ativar senha biométrica no faturamento de pedidos"));
  corpo->addWidget(bio);
  corpo->addWidget(new QLabel(QStringLiteral("Permissão p/ listar clientes"), p));
  c->permissoes = new QListWidget(p);
  c->permissoes->setObjectName(QStringLiteral("chkListaUsuarios"));
  c->permissoes->setMinimumHeight(80);
  corpo->addWidget(c->permissoes);
  c->integracao = new QGroupBox(QStringLiteral("Integração Tributária"), p);
  c->integracao->setObjectName(QStringLiteral("gbIntegracaoTributaria"));
  auto* gi = new QGridLayout(c->integracao);
  gi->addWidget(new QLabel(QStringLiteral("Parceiro"), c->integracao), 0, 0);
  c->parceiro = new QComboBox(c->integracao);
  c->parceiro->setObjectName(QStringLiteral("cmbParceiros"));
  // The position in this list is the stored partner value, and the blank first entry means no
  // partner. PMostra limits the loaded value to 0 and 1, so a further partner needs that limit
  // raised as well.
  c->parceiro->addItems({QString(), QStringLiteral("iMendes")});
  gi->addWidget(c->parceiro, 0, 1, 1, 2);
  gi->addWidget(new QLabel(QStringLiteral("Operação de venda padrão D/UF"), c->integracao), 1, 0);
  c->operPadrao = new QLineEdit(c->integracao);
  c->operPadrao->setObjectName(QStringLiteral("edtOperPadrao"));
  c->operPadrao->setMaxLength(3);
  c->operPadrao->setFixedWidth(40);
  gi->addWidget(c->operPadrao, 1, 1);
  c->operacoes = new QComboBox(c->integracao);
  c->operacoes->setObjectName(QStringLiteral("cbxOperacaoPadrao"));
  gi->addWidget(c->operacoes, 1, 2);
  corpo->addWidget(c->integracao);
  auto* lv = new QHBoxLayout();
  c->veiculos = fpg_caixa(p, lv, QStringLiteral("chkNotasVeiculos"), QStringLiteral("Emite notas para veículos "));
  c->escolherGrupos = new QPushButton(QStringLiteral("Escolher Grupos"), p);
  c->escolherGrupos->setObjectName(QStringLiteral("btnEscolherGrupos"));
  lv->addWidget(c->escolherGrupos);
  fpg_info(p, lv, QStringLiteral("btnInfoVeiculos"),
           QStringLiteral("Esta opção serve para que as notas para veículos novos possam ser emitidas somente na venda "
                          "direta na tela de Digitação/Emissão de Notas.\r\rAlém de marcar o parâmetro, é necessário "
                          "informar os grupos de produtos que serão usados para identificar os produtos que são veículos "
                          "novos, clicando no botão \"Escolher Grupos\".\r\rDe acordo com o Manual de Orientação do "
                          "Contribuinte , Anexo I – Leiaute e Regras de Validação da NF-e e da NFC-e - Versão 7.00 – "
                          "Novembro de 2020."));
  corpo->addLayout(lv);
  corpo->addStretch();

  // The signals are connected once the page is complete. Adding items to an empty combo already
  // changes its index, and cbLeitorBiometricoChange would then use the two biometric boxes before
  // they exist.
  connect(c->leitor, &QComboBox::currentIndexChanged, this, [this] { cbLeitorBiometricoChange(); });
  // clicked is sent for the user's action but not for setChecked. PMostra can therefore set boxes
  // without raising questions, and it calls a handler directly where it needs the effect.
  connect(c->filialLocal, &QCheckBox::clicked, this, [this] { CbPermitirFilialLocalClick(); });
  // activated reports only a choice made by the user, so filling the combo or selecting from code
  // does not write into the branch code. The code is the item's data, the visible text its name.
  connect(c->filiais, &QComboBox::activated, this, [this](int i) { c->codFilial->setText(c->filiais->itemData(i).toString()); });
  connect(c->parceiro, &QComboBox::currentIndexChanged, this, [this] { cmbParceirosChange(); });
  connect(c->operacoes, &QComboBox::activated, this, [this](int i) { c->operPadrao->setText(c->operacoes->itemData(i).toString()); });
  connect(c->veiculos, &QCheckBox::clicked, this, [this] { chkNotasVeiculosClick(); });
  connect(c->escolherGrupos, &QPushButton::clicked, this, [this] { btnGruposVeiculosClick(); });
}

void TFCdPaGe::PMontaMovimentacoes()
{
  QVBoxLayout* corpo = nullptr;
  QWidget* p = fpg_pagina(Abas, QStringLiteral("TabMovimentacoes"), QStringLiteral("Movimentações"), corpo);
  // Here id 0 is the positive answer, the reverse of the "Avisa"/"Bloqueia" groups where 1 is the
  // strict one. FColeta compares with 0 for these and with 1 for those.
  const QStringList sn = {QStringLiteral("Sim"), QStringLiteral("Não")};
  c->icms = fpg_radios(p, corpo, QStringLiteral("rgIcmsPorRegiao"), QStringLiteral(" ICMS Por Região "), sn);
  c->cliDebito = fpg_radios(p, corpo, QStringLiteral("rgBloqCliDebito"), QStringLiteral("Bloquear Cliente em Débito"), sn);
  c->cliCadastrar =
    fpg_radios(p, corpo, QStringLiteral("rgBloqCliCadastrar"), QStringLiteral("Ao Cadastrar Cliente, Bloqueá-lo"), sn);
  c->usarLog = fpg_radios(p, corpo, QStringLiteral("rgUsarLog"), QStringLiteral("Usar Auditoria"), sn);
  c->impressao =
    fpg_radios(p, corpo, QStringLiteral("rgImpressaoFilial"), QStringLiteral("Configurar impressão por empresa"), sn);
  c->gerarReceber = fpg_caixa(p, corpo, QStringLiteral("chkGeraReceberEmprestimo"),
                              QStringLiteral("Gerar contas a receber para empréstimos"));
  c->estoqueLocal = fpg_caixa(p, corpo, QStringLiteral("ChkControlaEstoqueLocalizacao"),
                              QStringLiteral("Controlar estoque por local"));
  auto* lm = new QHBoxLayout();
  c->multiplas = fpg_caixa(p, lm, QStringLiteral("chkMultiLocalProduto"),
                           QStringLiteral("Usar múltiplas localizações por produto"));
  c->infoMultiplas = fpg_info(p, lm, QStringLiteral("btnInfoMultiLocal"), fpg_textoMultiplas());
  c->limparLocais = new QPushButton(QStringLiteral("Desassociar produtos"), p);
  c->limparLocais->setObjectName(QStringLiteral("btnLimparCodLocalProduto"));
  // Stays hidden until PMostra finds that multiple locations are already in use.
  c->limparLocais->setVisible(false);
  lm->addWidget(c->limparLocais);
  corpo->addLayout(lm);
  auto* le = new QHBoxLayout();
  c->ecommerce = fpg_caixa(p, le, QStringLiteral("chkHabilitaEcom"), QStringLiteral("Habilitar e-commerce"));
  c->rotPrecoEcom = new QLabel(QStringLiteral("Preço e-commerce"), p);
  le->addWidget(c->rotPrecoEcom);
  c->precoEcom = new QComboBox(p);
  c->precoEcom->setObjectName(QStringLiteral("cbPrecoEcom"));
  c->precoEcom->addItems({QStringLiteral("Nenhum"), QStringLiteral("Preço 1"), QStringLiteral("Preço 2"),
                          QStringLiteral("Preço 3"), QStringLiteral("Preço 4")});
  le->addWidget(c->precoEcom);
  corpo->addLayout(le);
  c->ipi = fpg_caixa(p, corpo, QStringLiteral("chkConsideraDescontoIPI"),
                     QStringLiteral("Considerar desconto do item no cálculo do IPI"));
  c->precoPromo = fpg_caixa(p, corpo, QStringLiteral("chkPrecoPromocaoPDA"), QStringLiteral("Utiliza preço promocional PDA"));
  c->planoContas = fpg_caixa(p, corpo, QStringLiteral("chkPlanoContas"), QStringLiteral("Plano de Contas por Filial"));
  auto* la = new QHBoxLayout();
  c->auditoriaCanc = fpg_caixa(p, la, QStringLiteral("chkAuditoriaCancelamento"),
                               QStringLiteral("Usar auditoria em cancelamento de Vendas"));
  fpg_info(p, la, QStringLiteral("btnInfoAuditoria"),
           QStringLiteral("Ao ativar a auditoria em cancelamento de Vendas, o sistema irá gravar dados das rotinas:\r  - "
                          "\"Funções >> Cancelamentos >> Venda Atual\" no Orvalis NFC-e;\r  - \"Funções >> Cancelamentos "
                          ">> Nº de NFC-e\" no Orvalis NFC-e;\r  - \"Faturamento >> Cancela Faturamento\"."));
  corpo->addLayout(la);
  auto* lc = new QHBoxLayout();
  c->catalogo = fpg_caixa(p, lc, QStringLiteral("chkUsaIntegCatalogoDigital"),
                          QStringLiteral("Usa Integração com Catálogo Digital"));
  fpg_info(p, lc, QStringLiteral("btnUsaIntegCatalogoDigital"),
           QStringLiteral("Esse campo será utilizado nas integrações com o Catálogo Digital.\rTambém irá habilitar os "
                          "campos de integração nas rotinas de cadastro de produto e de grupos de produtos."));
  corpo->addLayout(lc);
  c->acougue = fpg_caixa(p, corpo, QStringLiteral("chkControleAcougue"), QStringLiteral("Usa Controle de Açougue:"));
  auto* li = new QHBoxLayout();
  c->itemABaixar = fpg_caixa(p, li, QStringLiteral("chkAlteraItemABaixar"),
                             QStringLiteral("Permitir alterar itens a baixar (Controle de açougue)"));
  c->infoItemABaixar = fpg_info(p, li, QStringLiteral("btnInfoItensBaixar"), fpg_textoItemABaixar());
  corpo->addLayout(li);
  auto* lq = new QHBoxLayout();
  c->qtdAdicional = fpg_caixa(p, lq, QStringLiteral("chkQuantidadeAdicionalNFe"),
                              QStringLiteral("Utiliza quantidade adicional na NF-e"));
  c->infoQtdAdicional = fpg_info(
    p, lq, QStringLiteral("btnQuantidadeAdicionalNFe"),
    QStringLiteral("A marcação deste parâmetro permitirá indicar no cadastro do produto que para ele deverá ser "
                   "solicitada uma quantidade adicional ao emitir a NF-e.\rEsta quantidade será apenas informativa e "
                   "identificará uma segunda quantidade de venda do produto. A informação será enviada no XML da nota e "
                   "também será exibida no DANFE."));
  corpo->addLayout(lq);
  auto* lt = new QHBoxLayout();
  c->controleEntrega = fpg_caixa(p, lt, QStringLiteral("chkUtilizaControleEntrega"),
                                 QStringLiteral("Utiliza controle de entregas"));
  fpg_info(p, lt, QStringLiteral("btnInfoUtilizaControleEntrega"),
           QStringLiteral("Este parâmetro ativa a integração entre os módulos do sistema e o Controle de Entregas,\ralém "
                          "de habilitar o campo \"Perfil\" no cadastro do usuário.\r\rO parâmetro será ativado APENAS se:\r"
                          "-A empresa possuir acesso ao módulo Entregas;\r-A alteração só poderá ser feita pelos usuários "
                          "ADMIN e/ou MESTRE."));
  corpo->addLayout(lt);
  auto* gs = new QGridLayout();
  c->senha = fpg_campo(p, gs, 0, 0, QStringLiteral("edtSenhaLib"), QStringLiteral("Senha de liberação"), 8);
  c->reSenha = new QLineEdit(p);
  c->reSenha->setObjectName(QStringLiteral("edtReSenhaLib"));
  c->reSenha->setMaxLength(8);
  c->rotReSenha = new QLabel(QStringLiteral("Digite a Senha Novamente"), p);
  gs->addWidget(c->rotReSenha, 1, 0);
  gs->addWidget(c->reSenha, 1, 1);
  corpo->addLayout(gs);
  c->grupoEcf = new QGroupBox(QStringLiteral("Senha de liberação no ECF"), p);
  auto* ge = new QGridLayout(c->grupoEcf);
  c->senhaEcf = fpg_campo(c->grupoEcf, ge, 0, 0, QStringLiteral("edtSenhaLibEcf"), QStringLiteral("Senha"), 8);
  c->reSenhaEcf = new QLineEdit(c->grupoEcf);
  c->reSenhaEcf->setObjectName(QStringLiteral("edtReSenhaLibEcf"));
  c->reSenhaEcf->setMaxLength(8);
  c->rotReSenhaEcf = new QLabel(QStringLiteral("Digite a Senha Novamente"), c->grupoEcf);
  ge->addWidget(c->rotReSenhaEcf, 1, 0);
  ge->addWidget(c->reSenhaEcf, 1, 1);
  corpo->addWidget(c->grupoEcf);
  for (QLineEdit* s : {c->senha, c->reSenha, c->senhaEcf, c->reSenhaEcf}) {
    s->setEchoMode(QLineEdit::Password);
    // textEdited is not sent for setText, so the correction does not call itself. The comparison
    // avoids a needless setText, which would throw the cursor to the end of the field on each key.
    connect(s, &QLineEdit::textEdited, s, [s](const QString& t) {
      if (t != t.toUpper()) s->setText(t.toUpper());
    });
  }
  c->usaProfissional = fpg_caixa(p, corpo, QStringLiteral("chkUsaProfissional"), QStringLiteral("Usa profissional"));
  // The box itself is kept in grupoComissao because chkUsaProfissionalClick hides the whole
  // choice, title included.
  c->comissao = fpg_radios(p, corpo, QStringLiteral("rdgComissaoProf"), QStringLiteral("Comissão de profissionais por"),
                           {QStringLiteral("Pontuação"), QStringLiteral("Percentual")}, &c->grupoComissao);
  auto* gb = new QGridLayout();
  c->bonus = fpg_campo(p, gb, 0, 0, QStringLiteral("edtVlrBonus"), QStringLiteral("Valor bônus"), 6);
  c->rotBonus = new QLabel(QStringLiteral("(corresponde a 1 ponto)"), p);
  gb->addWidget(c->rotBonus, 0, 2);
  corpo->addLayout(gb);
  auto* lcc = new QHBoxLayout();
  c->credCli = fpg_caixa(p, lcc, QStringLiteral("chkUsarCreditoTodasFiliais"),
                         QStringLiteral("Clientes - Utilizar crédito de todas filiais"));
  fpg_info(p, lcc, QStringLiteral("btnUsarCreditoTodasFiliais"),
           QStringLiteral("A opção \"Utilizar crédito em todas as filiais - CLIENTES\" é utilizada nas seguintes "
                          "rotinas:\r  - PDV;\r  - Pré-venda;\r  - Digitação e Emissão de NF-e;\r  - Liquidação com "
                          "pré-datado;\r  - Estorno de liquidação usando cheque;\r  - Relatório de saldo de clientes."));
  corpo->addLayout(lcc);
  auto* lcf = new QHBoxLayout();
  c->credForn = fpg_caixa(p, lcf, QStringLiteral("chkUsarCreditoTodasFiliaisFornec"),
                          QStringLiteral("Fornecedores - Utilizar crédito de todas filiais"));
  c->infoCredForn =
    fpg_info(p, lcf, QStringLiteral("btnUsarCreditoTodasFiliaisFornec"),
             QStringLiteral("A opção \"Utilizar crédito em todas as filiais - FORNECEDORES\" é utilizada nas seguintes "
                            "rotinas:\r\r  - Digitação e Emissão de NF-e;\r  - Cancelamento de faturamento;\r  - Liquidação "
                            "em lote de contas a pagar;\r  - Estorno de liquidação em lote."));
  corpo->addLayout(lcf);
  c->complemento = fpg_caixa(p, corpo, QStringLiteral("chkCompLoteSerie"), QStringLiteral("Utiliza complemento de lotes"));
  auto* ld = new QHBoxLayout();
  c->rotDias = new QLabel(QStringLiteral("Verificar pedidos que não contenham lotes"), p);
  ld->addWidget(c->rotDias);
  // The day field sits over the blank run of its caption.
  const QString ateDias = QStringLiteral("emitidos em até            dias (de 1 a 120)");
  c->rotDiasAte = new QLabel(ateDias, p);
  c->rotDiasAte->setObjectName(QStringLiteral("lblDiasComplemento"));
  ld->addWidget(c->rotDiasAte);
  ld->addStretch();
  // The field is a child of the label, not an item of the layout. It moves with the label, and
  // hiding or disabling the label also reaches the field.
  c->dias = new QLineEdit(c->rotDiasAte);
  c->dias->setObjectName(QStringLiteral("edtDiasComplemento"));
  c->dias->setValidator(nullptr);
  {
    // The position is measured in the label's font: x is the width of the words before the gap,
    // and the field is as wide as the gap but at least 30 pixels. A change to the caption has to
    // be repeated in both measured pieces.
    const QFontMetrics fm(c->rotDiasAte->font());
    const int x = fm.horizontalAdvance(QStringLiteral("emitidos em até "));
    const int largura = qMax(fm.horizontalAdvance(QStringLiteral("           ")), 30);
    // A label does not reckon with its child widget when it computes its size, so room for the
    // field's height and the full caption is set by hand.
    c->rotDiasAte->setMinimumSize(fm.horizontalAdvance(ateDias) + 4, c->dias->sizeHint().height());
    c->dias->setGeometry(x, 0, largura, c->dias->sizeHint().height());
  }
  corpo->addLayout(ld);
  c->juncao = fpg_caixa(p, corpo, QStringLiteral("chkProdGrade"), QString::fromUtf8(fpg_legendaJuncao));
  corpo->addStretch();

  connect(c->ecommerce, &QCheckBox::clicked, this, [this] { chkHabilitaEcomClick(); });
  connect(c->catalogo, &QCheckBox::clicked, this, [this] { chkUsaIntegCatalogoDigitalClick(); });
  connect(c->qtdAdicional, &QCheckBox::clicked, this, [this] { chkQuantidadeAdicionalNFeClick(); });
  connect(c->limparLocais, &QPushButton::clicked, this, [this] { btnLimparCodLocalProdutoClick(); });
  connect(c->bonus, &QLineEdit::editingFinished, this, [this] { VlrBonusExit(); });
  connect(c->usaProfissional, &QCheckBox::clicked, this, [this] { chkUsaProfissionalClick(); });
  connect(c->comissao, &QButtonGroup::idClicked, this, [this] { rdgComissaoProfClick(); });
  connect(c->acougue, &QCheckBox::clicked, this, [this] { chkControleAcougueClick(); });
  connect(c->itemABaixar, &QCheckBox::clicked, this, [this] { chkAlteraItemABaixarClick(); });
  connect(c->estoqueLocal, &QCheckBox::clicked, this, [this] { ChkControlaEstoqueLocalizacaoClick(); });
  connect(c->multiplas, &QCheckBox::clicked, this, [this] { chkMultiLocalProdutoClick(); });
  connect(c->juncao, &QCheckBox::clicked, this, [this] { chkProdGradeClick(); });
  connect(c->complemento, &QCheckBox::clicked, this, [this] { chkCompLoteSerieClick(); });
  connect(c->senha, &QLineEdit::textChanged, this, [this] { SenhaLibChange(); });
  connect(c->senhaEcf, &QLineEdit::textChanged, this, [this] { SenhaLibECFChange(); });
  connect(c->planoContas, &QCheckBox::clicked, this, [this] { chkPlanoContasClick(); });
  connect(c->enderecoUnico, &QCheckBox::clicked, this, [this] { chkPlanoContasClick(); });
}

// The caption is the window's only store of the activation date; FColeta hands this text to
// FDataJuncao to get the date back.
QString TFCdPaGe::FLegendaJuncao() const { return c->juncao->text(); }

// Loads and shows the record. m_carregado is false meanwhile, so the handlers that test it neither
// ask nor warn while values are being set, and it turns true only after PMostra has returned.
void TFCdPaGe::PCarrega()
{
  m_carregado = false;
  const TContextoParametrosGerais ctx = FContexto();
  // m_lido serves three purposes afterwards: it is the base FColeta copies, the earlier state
  // PGravar receives, and the reference chkCompLoteSerieClick uses to know whether the option was
  // already on.
  m_lido = m_gravacao->FCarregar(ctx);
  PMostra(m_lido);
  m_carregado = true;
}

// Puts a record into the controls. The order matters in several places, because handlers called on
// the way clear or disable fields that later lines fill, and because some options depend on boxes
// set earlier, such as multiple locations on local stock.
void TFCdPaGe::PMostra(const TParametrosGerais& p)
{
  const auto& cad = p.paracad;
  const auto& tlm = p.paratlm;
  const auto& fat = p.parafat;
  // Vehicle notes.
  c->veiculos->setChecked(p.emiteNfVeiculo == 1);
  // Follows the same rule as chkNotasVeiculosClick, which does not run when the box is set from
  // code.
  c->escolherGrupos->setEnabled(p.emiteNfVeiculo == 1);
  c->grupos = p.gruposVeiculo;
  // PARACAD.
  c->icms->button(fpg_s(cad.value("ICMSPORREGIAO")) ? 0 : 1)->setChecked(true);
  c->cliDebito->button(fpg_s(cad.value("BLOQCLIDEBITO")) ? 0 : 1)->setChecked(true);
  c->cliCadastrar->button(fpg_s(cad.value("BLOQCLIAOCADASTRAR")) ? 0 : 1)->setChecked(true);
  c->usarLog->button(fpg_s(cad.value("USARLOG")) ? 0 : 1)->setChecked(true);
  c->impressao->button(fpg_s(cad.value("CONFIGIMPRESSORAPORFILIAL")) ? 0 : 1)->setChecked(true);
  c->auditoriaCanc->setChecked(cad.value("AUDITORIACANCELAMENTO").toInt() == 1);
  // The box is offered only when the column came with the load. This pairs with poe in FColeta,
  // which writes only to columns that are present.
  c->catalogo->setVisible(cad.contains("USAINTEGRACAOCOMCATALOGODIGITAL"));
  c->catalogo->setChecked(cad.value("USAINTEGRACAOCOMCATALOGODIGITAL").toInt() == 1);
  c->enderecoUnico->setChecked(cad.value("CLIENTEUTILIZAENDERECOUNICO").toInt() == 1);
  c->leitor->setCurrentIndex(ParametrosGerais::FPosicaoLeitor(cad.value("MODELOLEITORDIGITAL").toString()));
  // Called directly because the combo sends no signal when the new position equals the current
  // one, as with position 0 in a combo that already stands at 0.
  cbLeitorBiometricoChange();
  for (int i = 0; i < 2; ++i) c->livreForn[i]->setText(cad.value(QStringLiteral("CAMPOLIVREFORN%1").arg(i + 1)).toString());
  for (int i = 0; i < 10; ++i) c->livreClie[i]->setText(cad.value(QStringLiteral("CAMPOLIVRECLIE%1").arg(i + 1)).toString());
  for (int i = 0; i < 4; ++i) c->livreProd[i]->setText(cad.value(QStringLiteral("CAMPOLIVREPROD%1").arg(i + 1)).toString());
  // A null year is shown as an empty field, not as "0".
  c->anoBase->setText(cad.value("ANOBASE").isNull() ? QString() : QString::number(cad.value("ANOBASE").toInt()));
  // The stored passwords are never shown.
  for (QLineEdit* s : {c->senha, c->reSenha, c->senhaEcf, c->reSenhaEcf}) s->clear();
  // Clearing a field that is already empty sends no textChanged, so SenhaLibChange cannot be
  // relied on to hide the confirmation; it is hidden here in every case.
  c->reSenha->setVisible(false);
  c->rotReSenha->setVisible(false);
  c->reSenhaEcf->setVisible(false);
  c->rotReSenhaEcf->setVisible(false);
  const char* bloqueios[6] = {"BLOQCGCINVCLI", "BLOQIEINVCLI", "BLOQCGCINVFOR", "BLOQIEINVFOR", "BLOQCGCINVTRN", "BLOQIEINVTRN"};
  // Button 1, "Bloqueia", stands for "S"; anything else, a missing value included, falls to
  // "Avisa".
  for (int i = 0; i < 6; ++i) c->bloqueios[i]->button(fpg_s(cad.value(bloqueios[i])) ? 1 : 0)->setChecked(true);
  c->cpfRepetidos->button(ParametrosGerais::FBloqueiaCpfCgc(fat.value("BLOQUEIACPFCGC").toString()) ? 1 : 0)->setChecked(true);
  // Professionals.
  c->usaProfissional->setChecked(p.mostraProfissional == QLatin1String("S"));
  c->bonus->setText(QString::number(p.valorPtBonus, 'f', 2));
  // Butchery.
  c->acougue->setChecked(fpg_s(fat.value("CONTROLEACOUGUE")));
  // Changing items to be written off depends on the butchery control: without it the box is
  // disabled and, further down, unticked whatever was stored.
  c->itemABaixar->setEnabled(c->acougue->isChecked());
  c->infoItemABaixar->setEnabled(c->acougue->isChecked());
  c->itemABaixar->setChecked(c->acougue->isChecked() && p.permiteAlterarItemABaixar == 1);
  // Tax partner.
  c->parceiro->setCurrentIndex(qBound(0, p.parceiro, 1));
  c->operacoes->clear();
  TConsulta q(TConexao::get()->getConexao());
  // The combo offers operations of types 2, 3 and 4 whose NOP starts with 5. The description is
  // what the user sees and the code is the item's data, which findData searches.
  q.setSQL(QStringLiteral("SELECT CDOPERC.CODOPER, CDOPERC.DESCRICAO FROM CDOPERC\nWHERE\n"
                          "    CDOPERC.TPOPERACAO IN ('2','3','4') AND\n    SUBSTRING(CDOPERC.NOP FROM 1 FOR 1) = '5'"));
  // A failure of this query leaves the combo empty and lets the rest of the window load.
  try {
    q.Open();
    for (; !q.Eof(); q.Next()) c->operacoes->addItem(q.Fields(1).AsString(), q.Fields(0).AsString());
  } catch (const EErro&) {
  }
  c->operPadrao->setText(p.codOperParceiro);
  // A stored code that is not among the offered operations gives -1: the combo shows nothing while
  // the code remains in its field.
  c->operacoes->setCurrentIndex(c->operacoes->findData(p.codOperParceiro));
  // Commission type.
  c->comissao->button(c->usaProfissional->isChecked() && p.tipoComissao == 1 ? 1 : 0)->setChecked(true);
  // Ticking from code sends no clicked, so both handlers are called to show and enable the
  // professional fields. Either of them may reset the bonus to "0.00".
  chkUsaProfissionalClick();
  rdgComissaoProfClick();
  // Restores the bonus after the two handlers above may have replaced it. Without this line a
  // later save would store 0 for a window in which nobody touched the value.
  c->bonus->setText(QString::number(p.valorPtBonus, 'f', 2));
  c->ipi->setChecked(p.consideraDescontoIpi == QLatin1String("S"));
  c->gerarReceber->setChecked(fpg_s(cad.value("GERARECEBEREMPRESTIMO")));
  c->ecommerce->setChecked(fpg_s(cad.value("HABILITAECOMMERCE")));
  c->bloqAltCnpj->setVisible(cad.contains("BLOQALTCNPJCPFCLIENTE"));
  c->bloqAltCnpj->setChecked(cad.value("BLOQALTCNPJCPFCLIENTE").toInt() == 1);
  // PARATLM and neighbours.
  c->bioConsulta->setChecked(fpg_s(tlm.value("BIOCONSULTACADCLI")));
  c->bioFatura->setChecked(fpg_s(tlm.value("BIOLIBERAFATCLI")));
  c->credCli->setChecked(fpg_s(tlm.value("USARCREDITOTODASFILIAIS")));
  c->bloqCep->setChecked(fpg_s(tlm.value("BLOQUEIACEPNAOCADASTRADO")));
  c->estoqueLocal->setChecked(tlm.value("CONTESTOQUELOCAL").toInt() > 0);
  c->credForn->setVisible(tlm.contains("USARCREDITOTODASFILIAISFORNECE"));
  // isVisibleTo tells whether the box would be visible once its parent is. isVisible would be
  // false for a page that is not on screen and would hide the button along with it.
  c->infoCredForn->setVisible(c->credForn->isVisibleTo(c->credForn->parentWidget()));
  c->credForn->setChecked(tlm.value("USARCREDITOTODASFILIAISFORNECE").toInt() > 0);
  c->cepWeb->setChecked(cad.value("BUSCACEPBRASILAPI").toInt() == 1);
  // As a click would, a change made by the loading shows the notice.
  if (c->planoContas->isChecked() != (p.contasPorFilial == QLatin1String("S"))) {
    // The box starts unticked, so the first load of a stored "S" enters here and shows the notice.
    // A reload after saving finds the box already right and stays silent.
    c->planoContas->setChecked(p.contasPorFilial == QLatin1String("S"));
    chkPlanoContasClick();
  }
  c->precoPromo->setChecked(fat.value("UTILIZAPRECOPROMOCAOPDA").toInt() == 1);
  c->controleEntrega->setChecked(fpg_s(fat.value("UTILIZACONTROLEENTREGA")));
  // Product and grade junction: the activation date lives in the caption.
  c->juncao->setEnabled(fat.value("CONTROLEGRADE").toString() != QLatin1String("N"));
  c->juncao->setChecked(p.juncao);
  // The bare caption is put back first, so a reload does not add a second date to the first.
  c->juncao->setText(QString::fromUtf8(fpg_legendaJuncao));
  m_dataJuncaoAnexada = false;
  // With a valid date the junction is in force: the date joins the caption and the box is locked.
  // m_dataJuncaoAnexada records that the caption holds a date, so it is not appended again.
  if (p.juncao && p.dataJuncao.isValid()) {
    c->juncao->setText(c->juncao->text() + p.dataJuncao.toString(QStringLiteral("dd/MM/yyyy")));
    c->juncao->setEnabled(false);
    m_dataJuncaoAnexada = true;
  }
  // Additional quantity, only where the branch uses NF-e.
  bool nfe = false;
  // When the check fails, nfe stays false and the option is treated as not applicable: hidden and
  // unticked.
  try {
    nfe = FUtilizaNFe(TConexao::get()->getConexao());
  } catch (const EErro&) {
  }
  c->qtdAdicional->setVisible(nfe);
  c->infoQtdAdicional->setVisible(nfe);
  c->qtdAdicional->setChecked(nfe && tlm.value("UTILIZA_QUANTIDADE_ADICIONAL").toInt() > 0);
  // Multiple locations.
  c->multiplas->setEnabled(false);
  // The multiple-location controls begin switched off, so only the cases below turn them on and
  // nothing from an earlier load remains.
  c->infoMultiplas->setEnabled(false);
  c->multiplas->setChecked(false);
  c->limparLocais->setVisible(false);
  if (p.multiplasOferecida) {
    c->multiplas->setChecked(p.multiplas);
    // Local stock and multiple locations exclude each other. With local stock on, the
    // multiple-location box keeps its stored tick but stays disabled.
    if (!c->estoqueLocal->isChecked()) {
      c->multiplas->setEnabled(true);
      c->infoMultiplas->setEnabled(true);
      // Once in use, multiple locations cannot be taken back here: both boxes are locked and the
      // help button gives way to the one that detaches products from their locations.
      if (p.multiplas) {
        c->infoMultiplas->setEnabled(false);
        c->infoMultiplas->setVisible(false);
        c->multiplas->setEnabled(false);
        c->estoqueLocal->setEnabled(false);
        c->limparLocais->setVisible(true);
      } else {
        auto paracad = TParametrosBO::get()->getParaCad();
        // Local stock stays available unless the company setting has the value 1; when no PARACAD
        // object is returned it is available too.
        c->estoqueLocal->setEnabled(!(paracad && paracad->GetLocalizaprodutoporempresa() == 1));
      }
    }
  }
  // Customer-list permission.
  c->permissoes->clear();
  // Rows are added in the order of the record, which FColeta relies on to write the ticks back by
  // position.
  for (const auto& u : p.permissaoListaClientes) {
    auto* item = new QListWidgetItem(u.first, c->permissoes);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(u.second ? Qt::Checked : Qt::Unchecked);
  }
  c->grupoEcf->setVisible(true);
  // Branch-local access.
  c->filiais->clear();
  q.setSQL(QStringLiteral("SELECT FILIAIS.CODEMPRESA, FILIAIS.NOMEEMPRESA FROM FILIAIS"));
  q.Open();
  // The branch name is the visible text and the code the data, so findData looks branches up by
  // code.
  for (; !q.Eof(); q.Next()) c->filiais->addItem(q.Fields(1).AsString(), q.Fields(0).AsString());
  c->filialLocal->setChecked(p.acessoFilialLocal);
  // Must be set before the call below, because the handler fills the code and the combo from it.
  // It also needs the branches already in the combo, or the lookup would find nothing.
  m_filialLembrada = p.filialLocal;
  CbPermitirFilialLocalClick();
  // E-commerce price.
  c->precoEcom->setCurrentIndex(fpg_s(cad.value("HABILITAECOMMERCE")) ? qBound(0, cad.value("PRECOECOMMERCE").toInt(), 4) : 0);
  // Repeats the visibility part of chkHabilitaEcomClick. The handler itself is not called because
  // it would set the loaded price back to "Nenhum".
  c->precoEcom->setVisible(c->ecommerce->isChecked());
  c->rotPrecoEcom->setVisible(c->ecommerce->isChecked());
  // Module MXT.
  const bool mxt = FContexto().modulo == QLatin1String("MXT");
  // In module MXT these controls are shown but cannot be changed. FColeta reads them all the same,
  // so a save passes on the values they were loaded with.
  for (QWidget* w : std::initializer_list<QWidget*>{c->gerarReceber, c->ecommerce, c->precoPromo, c->planoContas, c->precoEcom})
    w->setEnabled(!mxt);
  // Batch complement.
  const bool lote = fpg_s(fat.value("CONTROLELOTE"));
  // The batch settings appear only where batches are controlled; they are filled even when hidden,
  // since FColeta reads them in either case.
  c->complemento->setVisible(lote);
  c->dias->setVisible(lote);
  c->rotDias->setVisible(lote);
  c->rotDiasAte->setVisible(lote);
  c->complemento->setChecked(p.utilizaComplemento == 1);
  // When the complement is not in use the field proposes 30 days instead of the stored number.
  c->dias->setText(QString::number(p.utilizaComplemento == 1 ? p.diasComplemento : 30));
  c->dias->setEnabled(c->complemento->isChecked());
  c->rotDias->setEnabled(c->complemento->isChecked());
  c->rotDiasAte->setEnabled(c->complemento->isChecked());
  // Delivery control stays with ADMIN and MESTRE only.
  const QString usuario = FContexto().usuario;
  c->controleEntrega->setEnabled(usuario == QLatin1String("ADMIN") || usuario == QLatin1String("MESTRE"));
  // FTeclaAcima looks at this flag, so after a load the Up key is left to the focused control.
  c->integracao->setEnabled(true);
  c->bloqLogin->setChecked(fpg_s(cad.value("BLOQLOGINDATASUPSERV")));
}

// Built anew at each call, so branch, user and module are those of the moment. The callbacks let
// the saving code ask, warn and store the field-control tab without knowing the window. One of
// them captures this, so a context must not outlive the window.
TContextoParametrosGerais TFCdPaGe::FContexto()
{
  TContextoParametrosGerais ctx;
  ctx.filial = EmpresaAtual;
  ctx.usuario = UsuarioAtual;
  ctx.modulo = TSessao::get()->getCodigoModulo();
  // Has the "Controle de Campos" tab write its permissions and converter as part of the general
  // save, at the moment the saving code chooses.
  ctx.gravarControleCampos = [this] {
    ControleCampos->PGravaCampos();
    ControleCampos->PGravaConversor();
  };
  ctx.pergunta = [](const QString& pergunta) { return TMessageUtil::FConfirmacao(pergunta, true); };
  ctx.aviso = [](const QString& aviso) { TMessageUtil::FAlerta(aviso); };
  return ctx;
}

// Turns the controls into a record. It starts from m_lido rather than from an empty one, so
// whatever has no control here goes back as it was read. Nothing is validated at this point; that
// is the work of FVerificar.
TParametrosGerais TFCdPaGe::FColeta() const
{
  TParametrosGerais p = m_lido;
  auto& cad = p.paracad;
  auto& tlm = p.paratlm;
  auto& fat = p.parafat;
  // Sets a column only when the load brought it. Without the test the map would gain columns that
  // were not read, such as those whose boxes PMostra hides for that reason.
  auto poe = [](QMap<QString, QVariant>& m, const char* col, const QVariant& v) {
    if (m.contains(QLatin1String(col))) m[QLatin1String(col)] = v;
  };
  // Id 0 is "Sim" in this group, so it gives "S".
  poe(cad, "BLOQCLIDEBITO", fpg_sn(c->cliDebito->checkedId() == 0));
  poe(cad, "USARLOG", fpg_sn(c->usarLog->checkedId() == 0));
  poe(cad, "AUDITORIACANCELAMENTO", c->auditoriaCanc->isChecked() ? 1 : 0);
  poe(cad, "USAINTEGRACAOCOMCATALOGODIGITAL", c->catalogo->isChecked() ? 1 : 0);
  poe(cad, "CONFIGIMPRESSORAPORFILIAL", fpg_sn(c->impressao->checkedId() == 0));
  poe(cad, "ICMSPORREGIAO", fpg_sn(c->icms->checkedId() == 0));
  poe(cad, "BLOQCLIAOCADASTRAR", fpg_sn(c->cliCadastrar->checkedId() == 0));
  // The inverse of FPosicaoLeitor in PMostra: the position in the combo becomes the stored reader
  // model.
  poe(cad, "MODELOLEITORDIGITAL", ParametrosGerais::FModeloLeitor(c->leitor->currentIndex()));
  poe(cad, "CLIENTEUTILIZAENDERECOUNICO", c->enderecoUnico->isChecked() ? 1 : 0);
  for (int i = 0; i < 2; ++i) cad[QStringLiteral("CAMPOLIVREFORN%1").arg(i + 1)] = c->livreForn[i]->text();
  for (int i = 0; i < 10; ++i) cad[QStringLiteral("CAMPOLIVRECLIE%1").arg(i + 1)] = c->livreClie[i]->text();
  for (int i = 0; i < 4; ++i) cad[QStringLiteral("CAMPOLIVREPROD%1").arg(i + 1)] = c->livreProd[i]->text();
  // A blank year is stored as null and not as 0, which PMostra shows as an empty field again.
  poe(cad, "ANOBASE", c->anoBase->text().trimmed().isEmpty() ? QVariant() : QVariant(c->anoBase->text().toInt()));
  const char* bloqueios[6] = {"BLOQCGCINVCLI", "BLOQIEINVCLI", "BLOQCGCINVFOR", "BLOQIEINVFOR", "BLOQCGCINVTRN", "BLOQIEINVTRN"};
  // Id 1 is "Bloqueia" here, so the comparison is with 1 and not with 0.
  for (int i = 0; i < 6; ++i) poe(cad, bloqueios[i], fpg_sn(c->bloqueios[i]->checkedId() == 1));
  poe(cad, "GERARECEBEREMPRESTIMO", fpg_sn(c->gerarReceber->isChecked()));
  poe(cad, "HABILITAECOMMERCE", fpg_sn(c->ecommerce->isChecked()));
  poe(cad, "BLOQALTCNPJCPFCLIENTE", c->bloqAltCnpj->isChecked() ? 1 : 0);
  // The position is the stored value: 0 for "Nenhum" and 1 to 4 for the price of that number.
  poe(cad, "PRECOECOMMERCE", c->precoEcom->currentIndex());
  poe(cad, "BUSCACEPBRASILAPI", c->cepWeb->isChecked() ? 1 : 0);
  poe(cad, "BLOQLOGINDATASUPSERV", fpg_sn(c->bloqLogin->isChecked()));
  // The passwords are handed over as typed, each with its confirmation. PMostra leaves these
  // fields empty, so a text in them was entered since the last load.
  p.senhaLib = c->senha->text();
  p.confirmaSenhaLib = c->reSenha->text();
  p.senhaLibEcf = c->senhaEcf->text();
  p.confirmaSenhaLibEcf = c->reSenhaEcf->text();
  poe(tlm, "CONTESTOQUELOCAL", c->estoqueLocal->isChecked() ? 1 : 0);
  poe(tlm, "USARCREDITOTODASFILIAIS", fpg_sn(c->credCli->isChecked()));
  poe(tlm, "BLOQUEIACEPNAOCADASTRADO", fpg_sn(c->bloqCep->isChecked()));
  poe(tlm, "BIOCONSULTACADCLI", fpg_sn(c->bioConsulta->isChecked()));
  poe(tlm, "BIOLIBERAFATCLI", fpg_sn(c->bioFatura->isChecked()));
  poe(tlm, "USARCREDITOTODASFILIAISFORNECE", c->credForn->isChecked() ? 1 : 0);
  poe(tlm, "UTILIZA_QUANTIDADE_ADICIONAL", c->qtdAdicional->isChecked() ? 1 : 0);
  // The record also carries whether some boxes were enabled, which tells a locked option from one
  // the user left as it was.
  p.estoqueLocalHabilitado = c->estoqueLocal->isEnabled();
  p.juncao = c->juncao->isChecked();
  // The date is taken from the caption because no other control holds it, so the caption must keep
  // the dd/MM/yyyy form in which it was appended.
  p.dataJuncao = ParametrosGerais::FDataJuncao(FLegendaJuncao());
  // The zero date stands for "no date" and becomes an invalid QDate, the form PMostra tests with
  // isValid.
  if (p.dataJuncao == ParametrosGerais::FDataZero()) p.dataJuncao = QDate();
  p.multiplas = c->multiplas->isChecked();
  p.multiplasHabilitada = c->multiplas->isEnabled();
  p.acessoFilialLocalHabilitado = c->filialLocal->isEnabled();
  p.acessoFilialLocal = c->filialLocal->isChecked();
  p.filialLocal = c->codFilial->text().trimmed();
  poe(fat, "BLOQUEIACPFCGC", ParametrosGerais::FValorBloqueiaCpfCgc(c->cpfRepetidos->checkedId() == 1));
  poe(fat, "UTILIZAPRECOPROMOCAOPDA", c->precoPromo->isChecked() ? 1 : 0);
  poe(fat, "UTILIZACONTROLEENTREGA", fpg_sn(c->controleEntrega->isChecked()));
  poe(fat, "CONTROLEACOUGUE", fpg_sn(c->acougue->isChecked()));
  p.utilizaComplemento = c->complemento->isChecked() ? 1 : 0;
  // A blank or non-numeric text gives 0 days.
  p.diasComplemento = c->dias->text().trimmed().toInt();
  p.permiteAlterarItemABaixar = c->itemABaixar->isChecked() ? 1 : 0;
  p.emiteNfVeiculo = c->veiculos->isChecked() ? 1 : 0;
  p.gruposVeiculo = c->grupos;
  p.mostraProfissional = fpg_sn(c->usaProfissional->isChecked());
  // Accepts either decimal mark: "12,50" becomes "12.50" and then 12.5. A blank or unreadable text
  // gives 0.
  p.valorPtBonus = c->bonus->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  // checkedId is -1 when no button is selected; qMax turns that into 0, the points option.
  p.tipoComissao = qMax(0, c->comissao->checkedId());
  p.parceiro = c->parceiro->currentIndex();
  p.codOperParceiro = c->operPadrao->text().trimmed();
  p.contasPorFilial = fpg_sn(c->planoContas->isChecked());
  p.consideraDescontoIpi = fpg_sn(c->ipi->isChecked());
  // Rows and entries are paired by position, and the loop ends at the shorter of the two, so
  // neither side is read past its end. The user names come from the copy of m_lido.
  for (int i = 0; i < c->permissoes->count() && i < p.permissaoListaClientes.size(); ++i)
    p.permissaoListaClientes[i].second = c->permissoes->item(i)->checkState() == Qt::Checked;
  return p;
}

// Opens the tab with the given title and then focuses the control with the given object name. Both
// texts come from the verification, so renaming a tab or a control here has to be repeated there.
// An unknown title leaves the current tab and an unknown name moves no focus.
void TFCdPaGe::PFoca(const QString& aba, const QString& campo)
{
  for (int i = 0; i < Abas->count(); ++i)
    if (Abas->tabText(i) == aba) Abas->setCurrentIndex(i);
  if (auto* w = findChild<QWidget*>(campo)) w->setFocus();
}

// Saves in a fixed order: permission, collection, verification, writing, reload. Each of the first
// steps can end the save, and in those cases the window keeps the user's entries, apart from
// passwords that the verification asks to clear.
void TFCdPaGe::BtOkClick()
{
  // Both a missing permission function and a refusal return before anything is collected.
  if (!fpg_libera() || !fpg_libera()(QStringLiteral("FCadPaGe"), true, this)) return;
  TParametrosGerais novo = FColeta();
  if (auto r = m_gravacao->FVerificar(novo)) {
    TMessageUtil::FAlerta(r->mensagem);
    if (r->limparSenhas) {
      // The name of the rejected field decides which pair is emptied. Password and confirmation
      // are cleared together and the confirmation hidden, so the user starts that pair over while
      // the other one is kept.
      QLineEdit* s = r->campo == QLatin1String("edtSenhaLibEcf") ? c->senhaEcf : c->senha;
      QLineEdit* re = s == c->senha ? c->reSenha : c->reSenhaEcf;
      s->clear();
      re->clear();
      re->setVisible(false);
      (s == c->senha ? c->rotReSenha : c->rotReSenhaEcf)->setVisible(false);
    }
    // Comes after the message and the clearing, so the focus ends on the field the verification
    // names.
    PFoca(r->aba, r->campo);
    return;
  }
  try {
    // PGravar receives both the new record and the one read earlier.
    m_gravacao->PGravar(novo, m_lido, FContexto());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    // Leaves before the reload, so after a failed save the entries are still on screen and can be
    // corrected and saved again.
    return;
  }
  if (novo.paratlm.value(QStringLiteral("CONTESTOQUELOCAL")).toInt() == 0) c->estoqueLocal->setChecked(false);
  TMessageUtil::FInformacao(
    QStringLiteral("Parâmetros salvos com sucesso.\rReinicie o sistema para que as alterações sejam efetuadas!"));
  // The shared parameter object is dropped before the reload, so PMostra gets a new one from
  // TParametrosBO::get() when it asks for PARACAD.
  TParametrosBO::DestroyInstancia();
  // The reload renews m_lido, against which the next save works, and empties the password fields.
  PCarrega();
  // The save ends on the first tab; with branch-local access off, on "&Sair".
  if (novo.acessoFilialLocalHabilitado) {
    Abas->setCurrentIndex(0);
    if (!novo.acessoFilialLocal) BtSair->setFocus();
  }
}

// Position 0 is "Nenhum". Without a reader both biometric options are disabled and also unticked,
// so a save cannot keep an option that has no device behind it.
void TFCdPaGe::cbLeitorBiometricoChange()
{
  const bool leitor = c->leitor->currentIndex() > 0;
  c->bioConsulta->setEnabled(leitor);
  c->bioFatura->setEnabled(leitor);
  if (!leitor) {
    c->bioConsulta->setChecked(false);
    c->bioFatura->setChecked(false);
  }
}

void TFCdPaGe::chkHabilitaEcomClick()
{
  c->precoEcom->setVisible(c->ecommerce->isChecked());
  c->rotPrecoEcom->setVisible(c->ecommerce->isChecked());
  // Each switching on starts with "Nenhum", so the price must be chosen again even if one was set
  // before.
  if (c->ecommerce->isChecked()) c->precoEcom->setCurrentIndex(0);
}

void TFCdPaGe::chkUsaProfissionalClick()
{
  const bool usa = c->usaProfissional->isChecked();
  c->bonus->setVisible(usa);
  c->rotBonus->setVisible(usa);
  c->grupoComissao->setVisible(usa);
  // With professionals switched off the hidden bonus is set to zero, and a save after the click
  // stores that zero. PMostra also calls this handler and then puts the loaded value back.
  if (!usa) c->bonus->setText(QStringLiteral("0.00"));
}

void TFCdPaGe::rdgComissaoProfClick()
{
  // Compares with the percentage id, so a group without a selection also counts as points and
  // leaves the bonus open.
  const bool pontos = c->comissao->checkedId() != 1;
  c->bonus->setEnabled(pontos);
  c->rotBonus->setEnabled(pontos);
  if (!pontos) c->bonus->setText(QStringLiteral("0.00"));
}

void TFCdPaGe::chkControleAcougueClick()
{
  // The dependent option is unticked on each click, whichever way the butchery box went. Switching
  // the control off and on again therefore means giving the confirmation anew.
  c->itemABaixar->setChecked(false);
  c->itemABaixar->setEnabled(c->acougue->isChecked());
  c->infoItemABaixar->setEnabled(c->acougue->isChecked());
}

void TFCdPaGe::chkAlteraItemABaixarClick()
{
  // Only ticking needs an answer; unticking passes without a question.
  if (!m_carregado || !c->itemABaixar->isChecked()) return;
  if (!TMessageUtil::FConfirmacao(fpg_textoItemABaixar() + QStringLiteral("\r\r") + QStringLiteral("Deseja continuar?"), true))
    c->itemABaixar->setChecked(false);
}

void TFCdPaGe::ChkControlaEstoqueLocalizacaoClick()
{
  // Guards only the switching on. The checks that follow run from the cheapest refusal to the
  // user's decision: products that rule the option out come first, and the question is asked only
  // if none exist.
  if (!m_carregado || !c->estoqueLocal->isChecked()) return;
  int controlados = 0;
  try {
    TConsulta q(TConexao::get()->getConexao());
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE CONTROLESERIE = 'S' OR CONTROLELOTE = 'S'"));
    q.Open();
    controlados = q.Fields(0).AsInteger();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    // If the count fails the option is not switched on, since it is unknown whether the products
    // allow it.
    c->estoqueLocal->setChecked(false);
    return;
  }
  // One product with serial or batch control is enough to refuse.
  if (controlados > 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não é permitido controlar estoque por local para produtos \rque controlam série ou lote."));
    c->estoqueLocal->setChecked(false);
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral(
        "A T E N Ç Ã O ! \rAo marcar este parâmetro, o sistema habilitará o subcontrole de estoque por local.\rIsto "
        "afetará o cadastro de locais, o cadastro de produtos e todo o controle de estoque no sistema.\rEsta operação será "
        "IRREVERSÍVEL e deve ser executada somente se todos os usuários estiverem \rdesconectados e nenhuma movimentação "
        "esteja sendo realizada.\rEm caso de dúvidas, entre em contato imediatamente com o suporte.\r\rDeseja realmente "
        "continuar?")))
    c->estoqueLocal->setChecked(false);
}

void TFCdPaGe::chkMultiLocalProdutoClick()
{
  // A disabled box means the choice is locked, and the state of local stock must then stay
  // untouched.
  if (!c->multiplas->isEnabled()) return;
  if (c->multiplas->isChecked()) {
    if (TMessageUtil::FConfirmacao(fpg_textoMultiplas() + QStringLiteral("Confirma?"))) {
      // Accepting multiple locations switches local stock off and locks it, which keeps the two
      // options from being active together.
      c->estoqueLocal->setChecked(false);
      c->estoqueLocal->setEnabled(false);
      return;
    }
  }
  // Reached both by unticking and by refusing the question, so either way the option ends off and
  // local stock becomes available again.
  c->multiplas->setChecked(false);
  c->estoqueLocal->setEnabled(true);
}

// Switching the junction on takes a confirmation and then the password check, and the caption
// receives the activation date. In every other outcome the box ends unticked and the caption
// without a date, so box, caption and m_dataJuncaoAnexada agree.
void TFCdPaGe::chkProdGradeClick()
{
  if (!m_carregado) return;
  const QString base = QString::fromUtf8(fpg_legendaJuncao);
  if (!c->juncao->isChecked()) {
    // 112 is the length of the caption without its date, so the ten characters of dd/MM/yyyy are
    // cut off; a caption with no date stays whole.
    c->juncao->setText(c->juncao->text().left(112));
    m_dataJuncaoAnexada = false;
    return;
  }
  const bool sim = TMessageUtil::FConfirmacao(
    QStringLiteral("Uma vez marcada esta opção, valerá para todas as filiais cadastradas neste banco de dados e não poderá "
                   "ser revertida.\rPara a confirmação será exigida a senha alçada. Deseja marcar esta opção?"));
  // The conditions run from left to right: after a "no" the password is not asked for, and a
  // missing password function counts as a refusal.
  if (sim && fpg_alcada() && fpg_alcada()(this)) {
    // Protects against a second date when the caption already holds one.
    if (!m_dataJuncaoAnexada) {
      QDate data = TSessao::get()->getDataMovimento();
      // The session's movement date is preferred; today's date stands in only when that one is not
      // valid.
      if (!data.isValid()) data = QDate::currentDate();
      c->juncao->setText(base + data.toString(QStringLiteral("dd/MM/yyyy")));
      m_dataJuncaoAnexada = true;
      // The branch's fiscal detail of grades follows at once.
      try {
        // This is written at once and for the current branch, not when OK is pressed. An error is
        // shown, but the tick and the date remain.
        m_gravacao->PLigarDetalhamentoGrade(FContexto().filial);
      } catch (const EErro& e) {
        TMessageUtil::FErro(e.mensagem());
      }
    }
    return;
  }
  // Setting the box from code sends no clicked, so the handler does not start again.
  c->juncao->setChecked(false);
  c->juncao->setText(c->juncao->text().left(112));
  m_dataJuncaoAnexada = false;
}

void TFCdPaGe::chkUsaIntegCatalogoDigitalClick()
{
  // Only switching the option off needs a check. A hidden box means the column was not loaded, and
  // then there is nothing to protect.
  if (c->catalogo->isChecked() || c->catalogo->isHidden()) return;
  int marcados = 0;
  try {
    TConsulta q(TConexao::get()->getConexao());
    // Adds the marked groups and the marked products into one number. RDB$DATABASE is Firebird's
    // table with a single row, which gives the select exactly one result.
    q.setSQL(QStringLiteral("SELECT (SELECT COUNT(*) FROM GRUPROD WHERE INTEGRACATALOGODIGITAL > 0) + "
                            "(SELECT COUNT(*) FROM PRODUTO WHERE INTEGRACATALOGODIGITAL > 0) FROM RDB$DATABASE"));
    q.Open();
    marcados = q.Fields(0).AsInteger();
  } catch (const EErro& e) {
    // When the use cannot be counted the option stays on, as it would if records were found.
    c->catalogo->setChecked(true);
    TMessageUtil::FErro(QStringLiteral("Houve um erro ao verificar a quantidade de produtos e/ou grupos que estão marcados "
                                       "para uso no Catálogo Digital.\r") +
                        e.mensagem() + QStringLiteral("\rEErro"));
    return;
  }
  // With 2 marked groups and 3 marked products the sum is 5 and the tick returns; only 0 lets the
  // option go.
  if (marcados > 0) {
    TMessageUtil::FAlerta(QStringLiteral("Existem grupos e/ou produtos que estão configurados para uso no Catálogo "
                                         "Digital.\rNão será possível desmarcar esse parâmetro."));
    c->catalogo->setChecked(true);
  }
}

void TFCdPaGe::chkQuantidadeAdicionalNFeClick()
{
  if (!m_carregado || !c->qtdAdicional->isChecked()) return;
  TConsulta q(TConexao::get()->getConexao());
  q.setSQL(QStringLiteral("SELECT FIRST 1 DANFEPAISAGEM FROM PARANFE"));
  q.Open();
  // Nothing has to be asked when there is no PARANFE row or when the landscape format is already
  // on.
  if (q.IsEmpty() || q.Fields(0).AsString() == QLatin1String("S")) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Para utilizar a quantidade adicional será necessário habilitar a "
                                                 "impressão do DANFE em formato paisagem.\r\rDeseja continuar e habilitar "
                                                 "o DANFE em formato paisagem?")))
    c->qtdAdicional->setChecked(false);
}

// Works on the database as soon as the user confirms and does not wait for OK, so leaving the
// window without saving does not undo it.
void TFCdPaGe::btnLimparCodLocalProdutoClick()
{
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja desassociar os produtos das suas localizações?\rATENÇÃO: Analise "
                                                 "bem a necessidade, pois após marcar\resta opção não será possível "
                                                 "retornar ao controle de\rlocalizações fixas por produto."),
                                  true))
    return;
  try {
    TProdutoDaoImpl(TConexao::get()->getConexao()).LimparLocalizacaoProdutos();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem() + QStringLiteral("\rEErro"));
    return;
  }
  TMessageUtil::FInformacao(QStringLiteral("Localizações desassociadas com sucesso!"));
}

void TFCdPaGe::VlrBonusExit()
{
  // A comma is accepted as the decimal mark. A blank field counts as 0 and passes, while "-1,5"
  // becomes -1.5 and is refused; the field is then emptied and takes the focus again.
  if (c->bonus->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() >= 0) return;
  TMessageUtil::FAlerta(QStringLiteral("Valor da pontuação deve ser maior ou igual a zero."));
  c->bonus->clear();
  c->bonus->setFocus();
}

// Reports a consequence of the option and changes nothing; PMostra also calls it when a load
// alters the box.
void TFCdPaGe::chkPlanoContasClick()
{
  if (c->planoContas->isChecked())
    TMessageUtil::FInformacao(QStringLiteral(
      "Na geração de arquivo do SPED Contribuições unificado (matriz e filiais), o PVA não aceitará contas contábeis "
      "de mesma numeração em filiais diferentes com descrições diferentes."));
}

// Groups can be chosen only while the vehicle option is on. The earlier choice stays in c->grupos
// when the option goes off.
void TFCdPaGe::chkNotasVeiculosClick() { c->escolherGrupos->setEnabled(c->veiculos->isChecked()); }

void TFCdPaGe::btnGruposVeiculosClick()
{
  // The current choice goes in and the result replaces it. It is only kept in memory here; FColeta
  // passes it on when the user saves.
  c->grupos = PSelecionaGruposProduto(c->grupos);
}

void TFCdPaGe::cmbParceirosChange()
{
  // Covers the blank entry at 0 and an empty selection at -1. Without a partner there is no
  // default operation, so the code and the combo are emptied together.
  if (c->parceiro->currentIndex() <= 0) {
    c->operPadrao->clear();
    c->operacoes->setCurrentIndex(-1);
  }
}

// The code and the branch combo follow the box. Switching off empties both; switching on brings
// back the branch of the last load, not what was typed since. If "02" was loaded and "05" typed,
// unticking and ticking again shows "02".
void TFCdPaGe::CbPermitirFilialLocalClick()
{
  const bool ligado = c->filialLocal->isChecked();
  c->codFilial->setEnabled(ligado);
  c->filiais->setEnabled(ligado);
  if (ligado) {
    c->codFilial->setText(m_filialLembrada);
    c->filiais->setCurrentIndex(c->filiais->findData(m_filialLembrada));
  } else {
    c->codFilial->clear();
    c->filiais->setCurrentIndex(-1);
  }
}

// Unticking is refused while documents still lack their batch data, and ticking asks for agreement
// when the option was off at the last load. The day controls are adjusted at the end, after these
// checks have settled the tick.
void TFCdPaGe::chkCompLoteSerieClick()
{
  if (m_carregado) {
    const bool marcado = c->complemento->isChecked();
    // The second condition covers an option that was already on when loaded: ticking it again does
    // not repeat the warning about diverging stock, because the stored setting had accepted it.
    // With the option loaded as off, ticking goes to the question below.
    if (!marcado || m_lido.utilizaComplemento == 1) {
      int pendentes = 0;
      try {
        pendentes = m_gravacao->FComplementosLotePendentes(QDate::currentDate());
      } catch (const EErro& e) {
        // What cannot be verified is not turned off.
        c->complemento->setChecked(true);
        TMessageUtil::FErro(e.mensagem());
        // Keeps the alert about pending documents from following the error message.
        pendentes = 0;
      }
      if (pendentes > 0) {
        TMessageUtil::FAlerta(QStringLiteral(
          "Atenção. Existem documentos gerados no sistema para os quais não foi efetuada a complementação das "
          "informações de lote.\rUtilize o relatório de complementos pendentes para visualizá-los e elimine as "
          "inconsistências.\rApós esta ação será permitido desmarcar o parâmetro."));
        c->complemento->setChecked(true);
      }
    } else if (!TMessageUtil::FConfirmacao(QStringLiteral(
                 "Atenção. A marcação deste parâmetro implica que no sistema ocorrerão divergências entre o estoque "
                 "físico dos produtos e as suas quantidades de lotes enquanto existirem pendências de complementações "
                 "destas informações nos documentos. \rDeseja prosseguir com a marcação?"))) {
      c->complemento->setChecked(false);
    }
  }
  // Reads the box again instead of using marcado, because the branches above may have reversed the
  // user's click.
  c->dias->setEnabled(c->complemento->isChecked());
  c->rotDias->setEnabled(c->complemento->isChecked());
  c->rotDiasAte->setEnabled(c->complemento->isChecked());
}

void TFCdPaGe::edtDiasConsultaExit()
{
  // The range is checked only when the user leaves with Enter and the complement is on. Leaving by
  // mouse passes here.
  if (!FUltimaTeclaEnter() || !c->complemento->isChecked()) return;
  // A blank or unreadable text is checked as 0 days.
  const QString erro = ParametrosGerais::FErroDiasComplemento(c->dias->text().trimmed().toInt());
  if (erro.isEmpty()) return;
  TMessageUtil::FAlerta(erro);
  c->dias->setFocus();
}

void TFCdPaGe::cmbParceirosEnter()
{
  // Offers the list at once when no partner is chosen; with one already chosen the list stays
  // closed.
  if (c->parceiro->currentText().trimmed().isEmpty()) c->parceiro->showPopup();
}

// The reminder appears each time the combo is left, whatever was chosen. Opening its own list does
// not count as leaving, since fpg_Vigia ignores that focus change.
void TFCdPaGe::cmbParceirosExit()
{
  TMessageUtil::FAlerta(QStringLiteral("É obrigatório desmarcar todas as tabelas relacionadas a perfil de imposto \rna "
                                       "Integração Offline ao configurar a Integração Tributária."));
}

// Makes the combo follow the typed code. One or two characters leave the selection as it is, since
// codes are compared only from the third character on; a full code that is not offered does the
// same. Emptying the field clears the selection.
void TFCdPaGe::edtOperPadraoChange()
{
  const QString codigo = c->operPadrao->text().trimmed();
  if (c->operPadrao->text().isEmpty()) {
    c->operacoes->setCurrentIndex(-1);
  } else if (codigo.size() > 2) {
    const int i = c->operacoes->findData(codigo);
    if (i >= 0) c->operacoes->setCurrentIndex(i);
  }
}

void TFCdPaGe::edtOperPadraoExit()
{
  if (!FUltimaTeclaEnter()) return;
  const QString codigo = c->operPadrao->text().trimmed();
  // A short code is filled up to three characters, for instance "5" to "005". The setText then
  // runs edtOperPadraoChange, which selects the matching operation.
  if (!codigo.isEmpty() && codigo.size() < 3) c->operPadrao->setText(FZeroEsquerda(codigo, 3));
  // Enter on an empty code leads to the combo and opens it, so the operation can be picked by
  // name.
  if (c->operPadrao->text().isEmpty()) {
    c->operacoes->setFocus();
    c->operacoes->showPopup();
  }
}

void TFCdPaGe::dsPadraoOperDataChange()
{
  // The combo writes to the code only while it has the focus itself. Changes that come from the
  // code field or from loading are ignored, which keeps the two from answering each other.
  if (QApplication::focusWidget() != c->operacoes || c->operacoes->currentIndex() < 0) return;
  const QString codigo = c->operacoes->currentData().toString();
  if (c->operPadrao->text() != codigo) c->operPadrao->setText(codigo);
}

void TFCdPaGe::cmbOperPadraoExit()
{
  if (!FUltimaTeclaEnter()) return;
  // The operation is demanded only when a partner is chosen; the focus then returns to the combo.
  if (c->parceiro->currentIndex() >= 1 && c->operPadrao->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Operação de venda padrão não pode ficar em branco."));
    c->operacoes->setFocus();
  }
}

void TFCdPaGe::CodFilialChange()
{
  // The text is compared as typed, so "2" does not find a branch stored as "02" and the combo
  // shows none until FVerificaFilial has filled up the code.
  const int i = c->filiais->findData(c->codFilial->text());
  if (i < 0 || c->codFilial->text().isEmpty()) {
    c->filiais->setCurrentIndex(-1);
    return;
  }
  const QString digitos = FSomenteNumeros(c->codFilial->text());
  if (digitos != c->codFilial->text()) c->codFilial->setText(digitos);
  c->filiais->setCurrentIndex(c->filiais->findData(c->codFilial->text()));
}

// Completes the branch code and checks it against the loaded branches. A disabled or blank field
// is accepted as "no branch". An unknown code is reported, removed and the focus put back, and
// only this case returns false.
bool TFCdPaGe::FVerificaFilial()
{
  const QString texto = c->codFilial->text().trimmed();
  if (!c->codFilial->isEnabled() || texto.isEmpty()) {
    c->filiais->setCurrentIndex(-1);
    return true;
  }
  // "2" becomes "02", the form in which the lookup below expects the code. Writing it back also
  // lets CodFilialChange select the branch.
  const QString codigo = FZeroEsquerda(texto, 2);
  if (c->codFilial->text() != codigo) c->codFilial->setText(codigo);
  if (c->filiais->findData(codigo) >= 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("Filial inválida."));
  c->codFilial->clear();
  c->filiais->setCurrentIndex(-1);
  c->codFilial->setFocus();
  return false;
}

void TFCdPaGe::CodFilialExit()
{
  // A typed code is checked however the field is left. An empty one is looked at only after Enter,
  // and then merely clears the combo.
  if (FUltimaTeclaEnter() || !c->codFilial->text().isEmpty()) FVerificaFilial();
}

void TFCdPaGe::DBlcbFilialEnter()
{
  // Opens the list only when the user arrives with Enter and has typed no code, so a filled code
  // lets Enter go on without a list in the way.
  if (FUltimaTeclaEnter() && c->codFilial->text().trimmed().isEmpty()) c->filiais->showPopup();
}

void TFCdPaGe::DBlcbFilialExit()
{
  if (FUltimaTeclaEnter()) FVerificaFilial();
}

// Common exit rule of both passwords; ecf selects the trio of field, confirmation and label. It
// acts only after Enter, so going elsewhere with the mouse does not bring up a message.
void TFCdPaGe::PSenhaExit(bool ecf)
{
  if (!FUltimaTeclaEnter()) return;
  QLineEdit* senha = ecf ? c->senhaEcf : c->senha;
  QLineEdit* confirmacao = ecf ? c->reSenhaEcf : c->reSenha;
  QLabel* rotulo = ecf ? c->rotReSenhaEcf : c->rotReSenha;
  // The confirmation is passed empty because the user has not reached it yet; the last argument is
  // true here and false when the confirmation itself is left.
  if (auto r = m_gravacao->FVerificarSenha(ecf, senha->text(), QString(), true)) {
    TMessageUtil::FAlerta(r->mensagem);
    PFoca(r->aba, r->campo);
    return;
  }
  // An empty field keeps the stored password: there is nothing to confirm.
  if (QApplication::focusWidget() == BtOk || senha->text().isEmpty()) return;
  // The confirmation must be visible and enabled before it can take the focus, so setFocus comes
  // last.
  confirmacao->setVisible(true);
  rotulo->setVisible(true);
  confirmacao->setEnabled(true);
  confirmacao->setFocus();
}

// Compares the confirmation with the password once the user leaves it with Enter.
void TFCdPaGe::PReSenhaExit(bool ecf)
{
  if (!FUltimaTeclaEnter()) return;
  QLineEdit* senha = ecf ? c->senhaEcf : c->senha;
  QLineEdit* confirmacao = ecf ? c->reSenhaEcf : c->reSenha;
  QLabel* rotulo = ecf ? c->rotReSenhaEcf : c->rotReSenha;
  auto r = m_gravacao->FVerificarSenha(ecf, senha->text(), confirmacao->text(), false);
  // Only a result that asks for the passwords to be cleared is handled here; any other one passes
  // silently and the complete check happens on OK.
  if (!r || !r->limparSenhas) return;
  TMessageUtil::FAlerta(r->mensagem);
  // Both entries go and the confirmation is hidden, so the pair is typed again from the start, in
  // the field PFoca selects.
  senha->clear();
  confirmacao->clear();
  confirmacao->setVisible(false);
  rotulo->setVisible(false);
  PFoca(r->aba, r->campo);
}

void TFCdPaGe::SenhaLibExit() { PSenhaExit(false); }
void TFCdPaGe::ResenhaLibExit() { PReSenhaExit(false); }
void TFCdPaGe::SenhaLibECFExit() { PSenhaExit(true); }
void TFCdPaGe::ReSenhaLibECFExit() { PReSenhaExit(true); }

// Looks the tab up by its title, so it does not depend on the tab's position but does depend on
// this exact text.
void TFCdPaGe::PAbaMovimentacoes()
{
  for (int i = 0; i < Abas->count(); ++i)
    if (Abas->tabText(i) == QStringLiteral("Movimentações")) Abas->setCurrentIndex(i);
}

// Leaving the box without Enter while the first tab is still in front takes the user on to the
// "Movimentações" tab.
void TFCdPaGe::chkBloqDataSupSistemaExit()
{
  // Only a focus that leaves the box on its own tab (not the tab being changed).
  if (FUltimaTeclaEnter() || Abas->currentIndex() != 0) return;
  PAbaMovimentacoes();
}

bool TFCdPaGe::FTeclaEsc()
{
  // An open branch list takes Esc for itself, with the same result as fpg_EscLista: no branch
  // chosen and the focus on the combo. Returning true keeps the key from the base window's own
  // handling.
  if (FListaAberta(c->filiais)) {
    c->filiais->hidePopup();
    c->codFilial->clear();
    c->filiais->setCurrentIndex(-1);
    c->filiais->setFocus();
    return true;
  }
  return TFrmBasico::FTeclaEsc();
}

bool TFCdPaGe::FTeclaAcima()
{
  // Up stays with the control while the branch list is open or the tax
  // integration group is enabled (grids and check lists keep it anyway).
  if (FListaAberta(c->filiais) || c->integracao->isEnabled()) return false;
  return TFrmBasico::FTeclaAcima();
}

void TFCdPaGe::SenhaLibChange()
{
  // The confirmation appears as soon as the password holds something other than blanks and goes
  // away when it is emptied.
  const bool mostra = !c->senha->text().trimmed().isEmpty();
  c->reSenha->setVisible(mostra);
  c->rotReSenha->setVisible(mostra);
}

void TFCdPaGe::SenhaLibECFChange()
{
  const bool mostra = !c->senhaEcf->text().trimmed().isEmpty();
  c->reSenhaEcf->setVisible(mostra);
  c->rotReSenhaEcf->setVisible(mostra);
}

void TFCdPaGe::BtnProximoClick()
{
  // The search object is created at the first use and then kept, because it remembers where the
  // last search stopped. Both directions share it, so going back starts from the place reached
  // going forward.
  if (!m_pesquisa) m_pesquisa = std::make_unique<TClassPesquisaParametro>(this);
  m_pesquisa->PesquisarProximo(edtPesquisaParametro->text());
}

void TFCdPaGe::BtnAnteriorClick()
{
  if (!m_pesquisa) m_pesquisa = std::make_unique<TClassPesquisaParametro>(this);
  m_pesquisa->PesquisarAnterior(edtPesquisaParametro->text());
}

bool TFCdPaGe::FTeclaF2()
{
  // F2 and F3 do what their buttons do, and true reports the key as handled.
  BtnAnteriorClick();
  return true;
}

bool TFCdPaGe::FTeclaF3()
{
  BtnProximoClick();
  return true;
}

bool TFCdPaGe::FTeclaEnter()
{
  // In the search field Enter searches forward; elsewhere it keeps the behaviour of the base
  // window.
  if (focusWidget() == edtPesquisaParametro) {
    BtnProximoClick();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

// Loads the window's data each time the program shows it. A spontaneous show, such as a return
// from being minimized, comes from the window system and must not load, because that would discard
// what the user has entered.
void TFCdPaGe::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // The position is tried again at later shows until PPosicionaJanelaCadastro returns true, and
  // from then on the window stays where the user puts it.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
  if (!evento->spontaneous()) {
    // The field-control tab loads in two parts, one before and one after the general parameters,
    // and the second depends on the current branch.
    ControleCampos->PCarregaCampos();
    PCarrega();
    ControleCampos->PCarregaRestante(EmpresaAtual);
  }
}

void TFCdPaGe::closeEvent(QCloseEvent* evento)
{
  // Dropping the search object makes the next search begin at the first control again.
  m_pesquisa.reset();
  // The shared parameter object is dropped on closing as well, so later users of
  // TParametrosBO::get() do not continue with the one this window used.
  TParametrosBO::DestroyInstancia();
  TFrmBasico::closeEvent(evento);
}
