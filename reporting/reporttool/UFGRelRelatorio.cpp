/*
 * Takes one stored layout from its choice to print: a code, typed or picked from the list, is
 * looked up, its parameters become filter controls, and their values feed the data sources that
 * the band engine prints. CodLayoutExit2 is the gate: it records the accepted layout and its page
 * size, builds the controls and is the one place that enables btImprimir. Editing the code only
 * disables that button; the controls stay until another layout is accepted or the window is
 * cleared. m_usuarioLayouts, set when Enter leaves the user field, narrows both the list and the
 * look-up by code.
 */
#include "reporting/reporttool/UFGRelRelatorio.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/reporttool/UCatalogoRelatorios.h"
#include "reporting/reporttool/UFGRelMontaFiltros.h"
#include "reporting/reporttool/UFontesRelatorio.h"
#include "reporting/reporttool/UImpressaoBandas.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace ExprRelatorio;

namespace {

const QString kGrrErroRelatorio = QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o relatório :");

// The layouts of a user: his own and those of nobody.
const QString kGrrLayoutsDoUsuario = QStringLiteral("(Usuario is null or Usuario = '' or Usuario = :Usuario)");

// Only the digits 0 to 9 pass; an empty text, "-1" and "1.5" do not, so the callers' toInt gets a
// plain number.
bool grrSoDigitos(const QString& s)
{
  static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
  return digitos.match(s).hasMatch();
}

} // namespace

TFGRelRelatorio::TFGRelRelatorio(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Relatórios"));
  montaTela();
  m_monta = new TFGRelMontaFiltros(this);
  m_monta->setObjectName(QStringLiteral("FGRelMontaFiltros"));
  m_monta->hide();
  m_monta->setConexao(conexao());
  // textEdited does not fire for setText, so the upper case is applied here by hand.
  // m_usuarioLayouts stays empty: a name shown is not yet a name confirmed.
  Usuario->setText(TServicosJanelas::FUsuarioLogado().toUpper());
  CodLayout->clear();
  m_funcoes = CarregaFuncoesRelatorio(conexao());
  btImprimir->setEnabled(false);
  // Every layout is offered until the user field is confirmed.
  carregaLayouts();
}

// The builder is a child widget, deleted only later by the base destructor, so it still exists to
// release its list here.
TFGRelRelatorio::~TFGRelRelatorio() { PLiberaFiltros(); }

void TFGRelRelatorio::montaTela()
{
  Usuario = new QLineEdit(this);
  Usuario->setObjectName(QStringLiteral("Usuario"));
  Usuario->setMaxLength(10);
  // setText does not emit textEdited, so this does not call itself. It does send the cursor to the
  // end; without putting it back, a letter typed in mid-word would throw the user out of place.
  connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int posicao = Usuario->cursorPosition();
    Usuario->setText(t.toUpper());
    Usuario->setCursorPosition(posicao);
  });
  CodLayout = new QLineEdit(this);
  CodLayout->setObjectName(QStringLiteral("CodLayout"));
  CodLayout->setMaxLength(4);
  MostraLayout = new TComboLookup(this);
  MostraLayout->setObjectName(QStringLiteral("MostraLayout"));
  MostraLayout->setCodigo(CodLayout);
  PnlFiltros = new QWidget(this);
  PnlFiltros->setObjectName(QStringLiteral("PnlFiltros"));
  PnlFiltros->setMinimumSize(560, 260);
  const auto botao = [this](const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
  };
  btImprimir = botao(QStringLiteral("&Imprimir"), "btImprimir");
  btLimpar = botao(QStringLiteral("&Limpar"), "btLimpar");
  btSair = botao(QStringLiteral("&Sair"), "btSair");
  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 0);
  g->addWidget(Usuario, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Layout"), this), 1, 0);
  g->addWidget(CodLayout, 1, 1);
  g->addWidget(MostraLayout, 1, 2);
  g->setColumnStretch(2, 1);
  auto* hb = new QHBoxLayout;
  hb->addStretch(1);
  for (QPushButton* b : {btImprimir, btLimpar, btSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(PnlFiltros, 1);
  v->addLayout(hb);
  v->addWidget(StatusBar1);
  resize(600, 400);

  PFRel = new TPrintFast(this);
  PFRel->setObjectName(QStringLiteral("PFRel"));
  PFRel->PageHeader = false;
  PFRel->PrinterName = pfEpson9pinos;

  // textChanged also fires when the program sets the text, so clear() anywhere in this window
  // disables btImprimir too, if there was a text to clear.
  connect(CodLayout, &QLineEdit::textChanged, this, [this] { CodLayoutChange(); });
  // activated reports a user's choice only, so selections made by the program do not come back as
  // a click.
  connect(MostraLayout, qOverload<int>(&QComboBox::activated), this, [this] { MostraLayoutClick(); });
  connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
  connect(btLimpar, &QPushButton::clicked, this, [this] { btLimparClick(); });
  connect(btSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFGRelRelatorio::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous show events come from the window system, such as on restoring a minimized window.
  // The flag keeps a window the user has moved where it is when show() runs again after a
  // cancelled print.
  if (evento->spontaneous() || m_posicionada) return;
  // Centred over the main window's client area.
  TFuncoesObjetos::PCentralizaNaAreaCliente(this);
  m_posicionada = true;
}

bool TFGRelRelatorio::eventFilter(QObject* alvo, QEvent* evento)
{
  // The key is only noted, and the event goes on to the base. m_monta is null while montaTela
  // runs, hence the test.
  if (m_monta && evento->type() == QEvent::KeyPress) m_monta->UltimaTecla = static_cast<QKeyEvent*>(evento)->key();
  else if (m_monta && evento->type() == QEvent::KeyRelease) m_monta->UltimaTecla = 0;
  return TFrmBasico::eventFilter(alvo, evento);
}

// The name is copied, so further typing in the field changes nothing until the next Enter.
void TFGRelRelatorio::UsuarioExit()
{
  Usuario->setText(Usuario->text().trimmed());
  m_usuarioLayouts = Usuario->text();
  carregaLayouts();
}

// The text begins with " and ", so it must follow a where clause. When it is not empty it holds
// :Usuario, and the caller must then set that parameter under the same test of m_usuarioLayouts.
QString TFGRelRelatorio::FFiltroUsuario() const
{
  return m_usuarioLayouts.isEmpty() ? QString() : QStringLiteral(" and ") + kGrrLayoutsDoUsuario;
}

void TFGRelRelatorio::carregaLayouts()
{
  // Rebuilding the list loses the selection, so its key is taken first and put back at the end.
  const QVariant atual = MostraLayout->KeyValue();
  MostraLayout->clear();
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("select CodLayout, Descricao from GRel_Layouts where 1 = 1") + FFiltroUsuario() +
           QStringLiteral(" order by Descricao"));
  if (!m_usuarioLayouts.isEmpty()) q.ParamByName(QStringLiteral("Usuario")).setAsString(m_usuarioLayouts);
  q.Open();
  for (; !q.Eof(); q.Next())
    MostraLayout->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
  MostraLayout->setKeyValue(atual);
}

// Runs at each change without touching the database: "12" and "012" both select key 12, while "1a"
// or a blank selects none. The accepted layout and its filter values are kept, so going back to
// the same code loses nothing.
void TFGRelRelatorio::CodLayoutChange()
{
  btImprimir->setEnabled(false);
  const QString t = CodLayout->text().trimmed();
  MostraLayout->setKeyValue(grrSoDigitos(t) ? QVariant(t.toInt()) : QVariant());
}

void TFGRelRelatorio::recusaCodigo(const QString& mensagem)
{
  TMessageUtil::FAlerta(mensagem);
  CodLayout->clear();
  TMessageUtil::PFoco(CodLayout);
}

bool TFGRelRelatorio::CodLayoutExit2()
{
  btImprimir->setEnabled(false);
  const QString t = CodLayout->text().trimmed();
  // A blank code counts as no choice rather than an error, but leaves btImprimir disabled.
  if (t.isEmpty()) return true;
  if (!grrSoDigitos(t)) {
    recusaCodigo(QStringLiteral("Código de Layout inválido!"));
    return false;
  }
  const QString codigo = FZeroEsquerda(t, 4);
  TConsulta q(conexao());
  // The look-up carries the same user filter as the list, so another user's layout is not found
  // even when its code is typed.
  q.setSQL(QStringLiteral("select CodLayout, Descricao, LinhasPagina, ColunasPagina from GRel_Layouts "
                          "where CodLayout = :CodLayout") + FFiltroUsuario());
  q.ParamByName(QStringLiteral("CodLayout")).setAsInteger(codigo.toInt());
  if (!m_usuarioLayouts.isEmpty()) q.ParamByName(QStringLiteral("Usuario")).setAsString(m_usuarioLayouts);
  q.Open();
  if (q.IsEmpty()) {
    recusaCodigo(QStringLiteral("Layout não encontrado!"));
    return false;
  }
  {
    // Padding "7" to "0007" is not an edit, so CodLayoutChange is kept out and the list is set
    // directly below.
    const QSignalBlocker bloqueio(CodLayout);
    CodLayout->setText(codigo);
  }
  MostraLayout->setKeyValue(codigo.toInt());
  const int cod = q.Fields(0).AsInteger();
  // Must be worked out before m_codLayoutAceito is overwritten. Confirming the same code again
  // keeps the controls and what was typed in them.
  const bool outro = cod != m_codLayoutAceito || !m_lista;
  m_codLayoutAceito = cod;
  m_descricaoLayout = q.Fields(1).AsString().trimmed();
  m_linhasPagina = q.Fields(2).AsInteger();
  m_colunasPagina = q.Fields(3).AsInteger();
  // Uses the code and description stored just above, so it has to come after them.
  if (outro) PCarregaParametros();
  btImprimir->setEnabled(true);
  return true;
}

void TFGRelRelatorio::MostraLayoutClick()
{
  const QVariant chave = MostraLayout->KeyValue();
  if (chave.isNull()) {
    CodLayout->clear();
    return;
  }
  // Picking from the list does not leave the code field, so the check is called directly after the
  // code is written.
  CodLayout->setText(FZeroEsquerda(QString::number(chave.toInt()), 4));
  CodLayoutExit2();
}

// The builder made the list and releases it. The null left in m_lista makes the next accepted code
// build its controls anew.
void TFGRelRelatorio::PLiberaFiltros()
{
  if (m_lista && m_monta) m_monta->PLiberaFiltros(m_lista);
  m_lista = nullptr;
}

void TFGRelRelatorio::PCarregaParametros()
{
  // The grid starts with one empty row because the builder ignores row 0; without it the first
  // parameter would get no control.
  TGradeFiltros grade{QStringList()};
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("select Parametro, TipoParam, Tamanho, Descricao, TabelaLookup, ChaveLookup, CampoListagem "
                          "from GRel_Layouts_Param where CodLayout = :CodLayout order by Sequencia"));
  q.ParamByName(QStringLiteral("CodLayout")).setAsInteger(m_codLayoutAceito);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    QStringList linha;
    // The seven columns follow the select's order, which is the order TGradeFiltros expects.
    for (int i = 0; i < 7; ++i) linha << q.Fields(i).AsString().trimmed();
    grade << linha;
  }
  // The old controls leave PnlFiltros before the new ones are built on it.
  PLiberaFiltros();
  m_lista = m_monta->FMontaFiltros(grade, PnlFiltros, m_descricaoLayout);
}

bool TFGRelRelatorio::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if (f == Usuario) UsuarioExit();
  if (f == CodLayout || f == MostraLayout) {
    // An open list keeps Enter for its own choice, which then arrives through MostraLayoutClick.
    if (MostraLayout->ListVisible()) return false;
    if (f == MostraLayout && CodLayout->text().trimmed().isEmpty()) return false; // the list drops down
    // The refusal has already put the focus back on the code, so the base must not move it on.
    if (!CodLayoutExit2()) return true;
    if (CodLayout->text().trimmed().isEmpty()) return TFrmBasico::FTeclaEnter();
    // On to the first filter control (or the print button when there is none).
    MostraLayout->setFocus();
    PMoveFoco(this, true);
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFGRelRelatorio::FTeclaAcima() { return TFrmBasico::FTeclaAcima(); }

void TFGRelRelatorio::btLimparClick()
{
  PLiberaFiltros();
  // With -1, btImprimirClick does nothing and the next accepted code counts as another layout.
  m_codLayoutAceito = -1;
  CodLayout->clear();
  TMessageUtil::PFoco(CodLayout);
}

void TFGRelRelatorio::btImprimirClick()
{
  if (!m_lista || m_codLayoutAceito < 0) return;
  if (!m_monta->FValidaFiltros(m_lista)) return;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // TTelaImp leaves its answer in this shared variable: "C" or nothing ends without printing. It
  // is emptied on both paths so that no later run finds an old answer.
  if (OpcaoImpressao == QLatin1String("C") || OpcaoImpressao.isEmpty()) {
    OpcaoImpressao.clear();
    show();
    return;
  }
  // Must be set before PGeraRelatorio, which asks for the preview mode to decide whether to read
  // every row first.
  PFRel->SetPreview(OpcaoImpressao == QLatin1String("V"));
  OpcaoImpressao.clear();
  PGeraRelatorio();
}

void TFGRelRelatorio::PGeraRelatorio()
{
  // Data sources, band trees and parameter values live for this run only:
  // released on the way out, whether it printed or failed.
  try {
    TContextoBandas ctx;
    // The names are trimmed and put in upper case because the filter rows look them up in that
    // form. The values have to be in place before PPreparaDados binds them to the sources.
    for (const auto& [nome, valor] : m_monta->FValoresFiltros(m_lista)) ctx.valores.insert(nome.trimmed().toUpper(), valor);
    TDadosLayoutRelatorio dados(conexao());
    dados.PPreparaDados(m_codLayoutAceito, ctx.valores);
    dados.PAbreDados();
    // Paper and ports receive each line as it is made: every row is read
    // before the first one goes out, so a query that fails half-way prints
    // nothing. The preview shows nothing until the report ends.
    if (!PFRel->GetPreview()) dados.PTerminaLeituras();
    ctx.conexao = conexao();
    ctx.codLayout = m_codLayoutAceito;
    ctx.linhasPagina = m_linhasPagina;
    ctx.colunasPagina = m_colunasPagina;
    ctx.funcoes = &m_funcoes;
    // Plain pointers: dados owns the sources. It is declared before impressao, so it outlives the
    // engine that walks them.
    for (const auto& f : dados.fontes()) ctx.fontes.push_back(f.get());
    ctx.motor = PFRel;
    TImpressaoBandas impressao(ctx);
    impressao.PMontaBandas();
    TCursorEspera espera;
    impressao.PImprimeRelatorio();
  } catch (const EErro& e) {
    TMessageUtil::FErro(kGrrErroRelatorio + e.mensagem());
  }
}
