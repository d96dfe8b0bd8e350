/*
 * Collects the filters of a material list and prints the rows that match. Codes and drop-down
 * lists are kept in step: a pick in a list writes its code, and typing a group or subgroup code
 * selects it in the list, the group also reloading the subgroups. Enter checks the focused field
 * before the focus moves on. BtOkClick asks for the print options, copies the fields into a
 * filter, runs the query and passes the rows to PImprime, which writes them through m_motor.
 * Database errors travel as EErro up to the handler that shows them.
 */
#include "purchasing/janelas/ULisMat.h"
#include "registers/master/UFrmCadastro.h"
#include "purchasing/janelas/UControlesMateriais.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TLisMat::TLisMat(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("LisMat"));
  setWindowTitle(QStringLiteral("Lista de Materiais"));

  QGroupBox* ordem = materiais::FNovaOrdem(this, QStringLiteral("Listar em ordem:"), m_alfabetica, m_numerica);

  m_codMatIni = materiais::FNovoEdit(this, "CodMatIni", 6);
  m_mostraIni = materiais::FNovoEdit(this, "MostraMaterialIni", 0, true);
  m_codMatFim = materiais::FNovoEdit(this, "CodMatFim", 6);
  m_mostraFim = materiais::FNovoEdit(this, "MostraMaterialFim", 0, true);
  m_codFornec = materiais::FNovoEdit(this, "CodFornec", 6);
  m_fornecedor = materiais::FNovaLista(this, "MostraFornecedor");
  m_codGrupo = materiais::FNovoEdit(this, "CodGrupo", 3);
  m_grupo = materiais::FNovaLista(this, "MostraGrupo");
  m_codSubGrupo = materiais::FNovoEdit(this, "CodSubGrupo", 3);
  m_subGrupo = materiais::FNovaLista(this, "MostraSubGrupo");
  m_unidEnt = materiais::FNovoEdit(this, "UnidEnt", 6);
  m_unidSai = materiais::FNovoEdit(this, "UnidSai", 6);

  QGridLayout* g = materiais::FNovaGradeFiltros(
    this, {{"Material Inicial:", m_codMatIni, m_mostraIni}, {"Material Final:", m_codMatFim, m_mostraFim},
           {"Pric.Fornecedor:", m_codFornec, m_fornecedor}, {"Grupo:", m_codGrupo, m_grupo},
           {"SubGrupo:", m_codSubGrupo, m_subGrupo}, {"Unidade Entrada:", m_unidEnt, nullptr},
           {"Unidade Saída:", m_unidSai, nullptr}});

  auto* btOk = new QPushButton(QStringLiteral("&Ok"), this);
  btOk->setObjectName(QStringLiteral("BtOk"));
  auto* btLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
  btLimpar->setObjectName(QStringLiteral("BtLimpar"));
  auto* btVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  btVoltar->setObjectName(QStringLiteral("BtVoltar"));
  for (QPushButton* b : {btOk, btLimpar, btVoltar}) b->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(btOk);
  botoes->addWidget(btLimpar);
  botoes->addWidget(btVoltar);

  auto* l = new QVBoxLayout(this);
  l->addWidget(ordem);
  l->addLayout(g);
  l->addLayout(botoes);
  setTamanhoInicial(QSize(479, 241));

  // This array is the tab sequence: each neighbouring pair is linked in turn, so the order of its
  // entries matters and a new field must be inserted at its place here.
  QWidget* ordemTab[] = {m_alfabetica, m_numerica, m_codMatIni, m_codMatFim, m_codFornec, m_fornecedor, m_codGrupo,
                         m_grupo, m_codSubGrupo, m_subGrupo, m_unidEnt, m_unidSai, btOk, btLimpar, btVoltar};
  for (size_t i = 1; i < std::size(ordemTab); ++i) setTabOrder(ordemTab[i - 1], ordemTab[i]);

  m_motor = new TPrintFast(this);
  m_motor->setObjectName(QStringLiteral("ListaMateriais"));

  connect(btOk, &QPushButton::clicked, this, &TLisMat::BtOkClick);
  connect(btLimpar, &QPushButton::clicked, this, &TLisMat::PLimpaCampos);
  connect(btVoltar, &QPushButton::clicked, this, &QWidget::close);
  connect(m_codGrupo, &QLineEdit::textChanged, this, &TLisMat::CodGrupoChange);
  connect(m_codSubGrupo, &QLineEdit::textChanged, this, &TLisMat::CodSubGrupoChange);
  // The signal activated comes from the user's pick alone, not from a selection made by the
  // program. That stops a loop, because the new text runs CodGrupoChange, which selects in this
  // same list.
  connect(m_grupo, &QComboBox::activated, this, [this] { m_codGrupo->setText(m_grupo->currentData().toString()); });
  connect(m_subGrupo, &QComboBox::activated, this,
          [this] { m_codSubGrupo->setText(m_subGrupo->currentData().toString()); });
  connect(m_fornecedor, &QComboBox::currentIndexChanged, this, [this] {
    // This signal, unlike activated, also fires when the program fills the list or changes its
    // selection. The focus test keeps those changes from overwriting the code, and the index test
    // skips a list without a selection.
    if (m_fornecedor->hasFocus() && m_fornecedor->currentIndex() >= 0)
      m_codFornec->setText(m_fornecedor->currentData().toString());
  });
  // Comes after the list widgets are created, since it fills them directly.
  PCarregaListas();
}

TLisMat::~TLisMat() = default;

void TLisMat::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Once the positioning has succeeded, later shows leave the window where the user put it; until
  // then each show tries again.
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
}

// The three queries share one try, so a failure leaves the lists after it unfilled while the
// window still opens.
void TLisMat::PCarregaListas()
{
  try {
    materiais::PPreencheLista(m_fornecedor, materiais::FFornecedores(conexao()));
    materiais::PPreencheLista(m_grupo, materiais::FGruposMateriais(conexao()));
    materiais::PPreencheLista(m_subGrupo, materiais::FSubGruposMateriais(conexao(), {}));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// Runs on every change of the text, so typing 1 and then 2 filters the subgroups first by "001"
// and then by "012". Each step is a database query.
void TLisMat::CodGrupoChange()
{
  const QString codigo = m_codGrupo->text().trimmed();
  // An emptied group only leaves its list without a selection: the
  // subgroups stay as the last group filtered them.
  if (codigo.isEmpty()) {
    materiais::PSelecionaNaLista(m_grupo, {});
    return;
  }
  const QString chave = FZeroEsquerda(codigo, 3);
  materiais::PSelecionaNaLista(m_grupo, chave);
  try {
    materiais::PPreencheLista(m_subGrupo, materiais::FSubGruposMateriais(conexao(), chave));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // Refilling the list loses its selection, so the subgroup code still in its field is looked up
  // again among the new entries.
  CodSubGrupoChange();
}

// Selects the padded code in the list but leaves the typed text alone: "7" looks for "007" while
// the field still shows "7". Rewriting the text here would disturb the typing; confereNaLista does
// it on Enter.
void TLisMat::CodSubGrupoChange()
{
  const QString codigo = m_codSubGrupo->text().trimmed();
  materiais::PSelecionaNaLista(m_subGrupo, codigo.isEmpty() ? QString() : FZeroEsquerda(codigo, 3));
}

// Checks a material code and shows its description; false means the focus must not move on. The
// code is padded before the query, so "123" is searched as "000123". A failed query is not handled
// here: the EErro goes up to FTeclaEnter.
bool TLisMat::CodMatExit2(QLineEdit* codigo, QLineEdit* descricao)
{
  if (codigo->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Código do Material não Pode Ficar em Branco !"));
    TMessageUtil::PFoco(codigo);
    return false;
  }
  codigo->setText(FZeroEsquerda(codigo->text(), 6));
  const std::optional<QString> d = materiais::FDescricaoMaterial(conexao(), codigo->text());
  if (!d) {
    TMessageUtil::FAlerta(QStringLiteral("Código do Material não Cadastrado !"));
    codigo->clear();
    descricao->clear();
    TMessageUtil::PFoco(codigo);
    return false;
  }
  descricao->setText(*d);
  return true;
}

namespace {

// The key padded to its width, looked up among the list's keys: the list
// shows it when found; when missing the message, the field emptied.
bool confereNaLista(QLineEdit* codigo, QComboBox* lista, int largura, const QString& mensagem)
{
  // For the group and subgroup this can itself fire textChanged, so their change handlers may run
  // before the lookup below. When the padded text equals the old one no signal is sent.
  codigo->setText(FZeroEsquerda(codigo->text(), largura));
  const int i = lista->findData(codigo->text());
  if (i < 0) {
    TMessageUtil::FAlerta(mensagem);
    codigo->clear();
    TMessageUtil::PFoco(codigo);
    return false;
  }
  // The supplier code has no change handler, so for it this is the step that brings the list in
  // line with the typed code.
  materiais::PSelecionaNaLista(lista, codigo->text());
  return true;
}

// An empty code field opens its list.
bool abreLista(QLineEdit* codigo, QComboBox* lista)
{
  // Returning true means the list was opened and there is no code to check yet. The callers turn
  // that into false, so that Enter does not move the focus away from the open list.
  if (!codigo->text().trimmed().isEmpty()) return false;
  TMessageUtil::PFoco(lista);
  lista->showPopup();
  return true;
}

} // namespace

// The key width goes with the list: suppliers are looked up with six digits, groups and subgroups
// with three. A wrong width would make findData miss codes that exist.
bool TLisMat::CodFornecExit2()
{
  if (abreLista(m_codFornec, m_fornecedor)) return false;
  return confereNaLista(m_codFornec, m_fornecedor, 6, QStringLiteral("Código do Fornecedor não Cadastrado !"));
}

bool TLisMat::CodGrupoExit2()
{
  if (abreLista(m_codGrupo, m_grupo)) return false;
  return confereNaLista(m_codGrupo, m_grupo, 3, QStringLiteral("Código do Grupo não Cadastrado !"));
}

bool TLisMat::CodSubGrupoExit2()
{
  if (abreLista(m_codSubGrupo, m_subGrupo)) return false;
  return confereNaLista(m_codSubGrupo, m_subGrupo, 3, QStringLiteral("Sub-Grupo não Cadastrado !"));
}

// Checks the field that has the focus, then lets the base class handle the key. Controls not named
// in the chain, such as the units and the supplier list, go straight to the base class.
bool TLisMat::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  try {
    bool aceito = true;
    if (foco == m_codMatIni) aceito = CodMatExit2(m_codMatIni, m_mostraIni);
    else if (foco == m_codMatFim) aceito = CodMatExit2(m_codMatFim, m_mostraFim);
    else if (foco == m_codFornec) aceito = CodFornecExit2();
    // Leaving a group list checks its code as leaving the code does.
    else if (foco == m_codGrupo || foco == m_grupo) aceito = CodGrupoExit2();
    else if (foco == m_codSubGrupo || foco == m_subGrupo) aceito = CodSubGrupoExit2();
    // Returning true marks the key as handled, so the focus stays where the check put it: on the
    // refused field or on the list just opened.
    if (!aceito) return true;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TLisMat::eventFilter(QObject* alvo, QEvent* evento)
{
  // Esc on an open list: the window sees it before the list does.
  if (QComboBox* lista =
        materiais::FListaAbertaDaTecla(alvo, evento, Qt::Key_Escape, {m_fornecedor, m_grupo, m_subGrupo})) {
    evento->accept();
    // Closed before PEscListaAberta runs, because that call moves the focus or may even close the
    // window.
    lista->hidePopup();
    PEscListaAberta(lista);
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TLisMat::PEscListaAberta(QComboBox* lista)
{
  if (lista == m_subGrupo) {
    // Clearing a filled code fires CodSubGrupoChange, which takes the selection off the list, so
    // nothing more is done for it here.
    m_codSubGrupo->clear();
    TMessageUtil::PFoco(m_codSubGrupo);
  } else if (lista == m_fornecedor) {
    m_codFornec->clear();
    // No handler follows the supplier code, so its list must be cleared by hand.
    materiais::PSelecionaNaLista(m_fornecedor, {});
    TMessageUtil::PFoco(m_codFornec);
  } else {
    // Esc on the group list counts as Esc on the window: it clears the filters when one of the
    // codes is filled and closes the window otherwise.
    FTeclaEsc();
  }
}

// Works in two steps: the first Esc clears the filters, and the next one, finding the codes empty,
// closes the window. The units are not tested, so with nothing but a unit filled the window closes
// at once.
bool TLisMat::FTeclaEsc()
{
  for (QLineEdit* e : {m_codMatIni, m_codMatFim, m_codFornec, m_codGrupo, m_codSubGrupo})
    if (!e->text().isEmpty()) {
      PLimpaCampos();
      return true;
    }
  close();
  return true;
}

void TLisMat::PLimpaCampos()
{
  m_alfabetica->setChecked(true);
  for (QLineEdit* e : {m_codMatIni, m_codMatFim, m_codFornec, m_codGrupo, m_codSubGrupo, m_unidEnt, m_unidSai,
                       m_mostraIni, m_mostraFim})
    e->clear();
  // The supplier list needs this because no handler follows its code; for the other two it also
  // covers a list left selected beside an empty code.
  for (QComboBox* c : {m_fornecedor, m_grupo, m_subGrupo}) materiais::PSelecionaNaLista(c, {});
  TMessageUtil::PFoco(m_alfabetica);
}

void TLisMat::BtOkClick()
{
  TTelaImp* tela = TTelaImp::instancia();
  // The print options are keyed by this window's object name, the same key PImprime passes to
  // FConfiguraImpressao; the two must stay equal.
  tela->setChave(objectName());
  tela->ShowModal();
  // A cancelled dialog ends here, before any field is touched, so the filters stay ready for
  // another try.
  if (OpcaoImpressao == u"C") return;
  m_motor->SetPreview(OpcaoImpressao == u"V");
  // An empty bound becomes the end of the six-digit range: with both empty the filter runs from
  // "000000" to "999999". The values are written into the fields themselves, so they stay visible
  // if the query then fails.
  if (m_codMatIni->text().trimmed().isEmpty()) m_codMatIni->setText(QStringLiteral("000000"));
  if (m_codMatFim->text().trimmed().isEmpty()) m_codMatFim->setText(QStringLiteral("999999"));
  materiais::TFiltroListaMateriais f;
  f.codMatIni = m_codMatIni->text().trimmed();
  f.codMatFim = m_codMatFim->text().trimmed();
  f.codFornec = m_codFornec->text().trimmed();
  f.codGrupo = m_codGrupo->text().trimmed();
  f.codSubGrupo = m_codSubGrupo->text().trimmed();
  f.unidEnt = m_unidEnt->text().trimmed();
  f.unidSai = m_unidSai->text().trimmed();
  f.numerica = m_numerica->isChecked();
  try {
    PImprime(materiais::FListaMateriais(conexao(), materiais::FFilialLogada(), f));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    // Leaving here skips the clearing below, so the user can try again with the same filters.
    return;
  }
  PLimpaCampos();
}

void TLisMat::PImprime(const QList<materiais::TLinhaListaMateriais>& linhas)
{
  // Read once before the loop, since every line uses the same cost mask. An error here is caught
  // by BtOkClick, before the document is set up.
  const QString mascara = materiais::FMascaraCusto(conexao());
  // A reference, so the titles go straight into the engine's own header; a copy would leave the
  // printed header unchanged.
  THeaderData& h = m_motor->HeaderData;
  h.Title1 = QStringLiteral("Lista de Materiais");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QString::fromLatin1(materiais::kCabecalhoListaMateriais);
  m_motor->PageWidth = 96;
  m_motor->PageHeader = true;
  // A document that did not open takes no lines.
  if (!FConfiguraImpressao(m_motor, objectName())) return;
  // The price is formatted by the engine with the mask and handed over as text. With no rows the
  // loop prints nothing, yet the document is still ended below.
  for (const auto& m : linhas)
    m_motor->PrintText({}, materiais::FLinhaListaMateriais(m, m_motor->FormatNumber(mascara, m.precoCusto)), 0, true);
  m_motor->NewPage();
  m_motor->EndDoc();
}
