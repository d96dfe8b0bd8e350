/*
 * Runs the materials register screen as a small state machine: the one-letter option in m_opcao
 * (I, A, C, E or P, empty while idle) decides which inputs are open and what "Ok" does. An option
 * button sets the letter and calls PExecutaOpcao, which reads it, so the letter has to come first.
 * Typed fields go through numbered checks, one by one on Enter and 1 to 14 on "Ok", before
 * TGravacaoMateriais writes the material. Loading goes the other way, from a checked code or a row
 * of the search through PMostraMaterial to the inputs. m_selecionado tells whether a material is
 * already on the screen, so that a change or deletion can act on it without asking for the code.
 */
#include "purchasing/janelas/UCadMateriais.h"
#include "ui_UCadMateriais.h"
#include "purchasing/janelas/UEtqMat.h"
#include <QTimer>
#include "commerce/pesquisa/UPesqProduto.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UConfPesq.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/fornecedores/UFCdForne.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "purchasing/fiscal/UCampoPisCofinsQt.h"
#include "purchasing/fiscal/UValidaPisCofins.h"
#include "purchasing/janelas/UCadMatFor.h"
#include "purchasing/janelas/UCdLocMat.h"
#include "purchasing/janelas/ULisMat.h"
#include "purchasing/materiais/UCodigoMaterial.h"
#include "purchasing/materiais/UConsultasMateriais.h"
#include "registers/classificacaofiscal/UFCdClasFi.h"
#include "registers/master/UFrmCadastro.h"
#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>

using namespace materiais;

namespace {

TConexaoBanco* cmj_db() { return TConexoesPrograma::get()->DbOrvalis(); }

// Compared trimmed and in upper case, so " mestre" counts as well. It opens the "Desativado" box
// and the configuration of the search's columns.
bool cmj_usuarioMestre()
{
  const QString u = UsuarioAtual.trimmed().toUpper();
  return u == u"MESTRE" || u == u"ADMIN";
}

// A key typed in an input that only takes some characters: the others are
// dropped with a beep.
class TFiltroTeclas : public QObject {
public:
  // The owner is the window, which deletes the filter with itself. The accepted characters are
  // compared case by case, so letters must be given in both forms, as "Mm" and "MDmd" are.
  TFiltroTeclas(QObject* dono, QString aceitos) : QObject(dono), m_aceitos(std::move(aceitos)) {}
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    const QString t = k->text();
    // Keys without text (the arrows) and control characters below the space (Tab, Enter, Esc) pass
    // untouched, or the input could no longer be left or edited. Backspace is told by its key
    // code, whatever text the platform gives it.
    if (t.isEmpty() || t.at(0) < QChar(32) || k->key() == Qt::Key_Backspace) return false;
    if (m_aceitos.contains(t.at(0))) return false;
    QApplication::beep();
    Q_UNUSED(alvo);
    // True swallows the key press, so the character never reaches the input.
    return true;
  }

private:
  QString m_aceitos;
};

const QString kDigitos = QStringLiteral("0123456789");

} // namespace

// The order counts: montaTela hands m_resultado to the grid and ties the lists to their code
// inputs, so the data set must exist before it and carregaListas comes after it. HabilitaOpcao
// runs last and leaves the window idle with the buttons its access level allows.
TMateriais::TMateriais(QWidget* pai) : TFrmBasico(pai), ui(std::make_unique<Ui::TMateriais>())
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("Materiais"));
  // Closing deletes the window, so a pointer to it kept elsewhere must notice that, as the
  // QPointer in TFCadMatFor does.
  setAttribute(Qt::WA_DeleteOnClose);
  m_resultado = new TDadosMemoria(this);
  m_validador = std::make_unique<TValidaPisCofins>(1);
  montaTela();
  carregaListas();
  PCamposEnabled(false);
  ui->BtOk->setEnabled(false);
  ui->BtCancelar->setEnabled(false);
  PControlesPesquisa(false);
  // Decimals of the cost and of the stock limits from the PARAMAT masks.
  try {
    TConsulta q(cmj_db());
    q.setSQL(QStringLiteral("SELECT FIRST 1 MASCARACUSTO, MASCARAQUANT FROM PARAMAT"));
    q.Open();
    // Without a row in PARAMAT, or after a database error, the inputs keep the decimals they had.
    // One quantity mask serves both stock limits.
    if (!q.IsEmpty()) {
      ui->PrecoCusto->setDecimals(FDecimaisMascara(q.Fields(0).AsString()));
      ui->EstMinimo->setDecimals(FDecimaisMascara(q.Fields(1).AsString()));
      ui->EstMaximo->setDecimals(FDecimaisMascara(q.Fields(1).AsString()));
    }
  } catch (const EErro&) {
  }
  HabilitaOpcao();
}

// Defined here because the unique_ptr needs the complete Ui::TMateriais to delete it.
TMateriais::~TMateriais() = default;

TMateriais* TMateriais::FJanela(QWidget* pai) { return FJanelaUnica<TMateriais>(pai); }

// Opens the register, or takes the one the catalogue returns, and starts an inclusion in it if
// that is possible at the moment. The window comes back in either case.
TMateriais* TMateriais::FAbreInclusao(QWidget* pai)
{
  // As the menu opens it (an MDI child of the main window) when the program
  // registered it; on its own otherwise.
  TMateriais* j = nullptr;
  // The cast gives null if the catalogue opened nothing or a window of another class; the branch
  // below then opens the window directly.
  if (TCatalogoJanelas::existe(QStringLiteral("Materiais")))
    j = qobject_cast<TMateriais*>(TCatalogoJanelas::abrir(QStringLiteral("Materiais")));
  if (!j) {
    j = FJanela(pai);
    j->show();
  }
  j->raise();
  // The button stands for both the access level and the state: it is disabled while another option
  // runs and hidden during the search, so a window in use is only raised and keeps what was typed.
  // It is tested after show(), as isVisible() is false before that.
  if (j->ui->BtInc->isEnabled() && j->ui->BtInc->isVisible()) j->BtIncClick();
  return j;
}

// Gives null if no line edit has that name.
QLineEdit* TMateriais::campo(const char* nome) const { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }

// Builds the status bar and makes the connections. It runs once, from the constructor; a second
// run would double every connection.
void TMateriais::montaTela()
{
  m_barra = new QStatusBar(this);
  m_barra->setObjectName(QStringLiteral("StatusBar1"));
  m_barra->setSizeGripEnabled(false);
  m_painel1 = new QLabel(m_barra);
  m_painel1->setObjectName(QStringLiteral("StatusModo"));
  m_painel1->setMinimumWidth(100);
  m_painel2 = new QLabel(m_barra);
  m_painel2->setObjectName(QStringLiteral("StatusDica"));
  m_barra->addWidget(m_painel1);
  m_barra->addWidget(m_painel2, 1);
  layout()->addWidget(m_barra);

  // Letters turn to upper case as they are typed. textEdited does not fire for setText, so the
  // handler does not call itself. setText puts the cursor at the end, hence the saved position:
  // typing "b" between the letters of "AC" gives "ABC" with the cursor still at 2, after the "B".
  for (QLineEdit* e : {ui->CodClasFis, ui->ABC, ui->UnidEnt, ui->UnidSai, ui->MultDiv, ui->EdPesquisa})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      }
    });
  connect(ui->Descricao, &QLineEdit::textEdited, ui->Descricao, [this](const QString& t) {
    if (t != t.toUpper()) {
      const int p = ui->Descricao->cursorPosition();
      ui->Descricao->setText(t.toUpper());
      ui->Descricao->setCursorPosition(p);
    }
  });
  ui->CodMat->installEventFilter(new TFiltroTeclas(this, kDigitos + QStringLiteral("Mm")));
  ui->MultDiv->installEventFilter(new TFiltroTeclas(this, QStringLiteral("MDmd")));
  for (QLineEdit* e : {ui->DiasEstMin, ui->DiasEstMax, ui->CstPisEnt, ui->CstCofinsEnt})
    e->installEventFilter(new TFiltroTeclas(this, kDigitos));
  // Quantities, factor and cost take digits and the comma only: never a minus.
  for (TNumEdit* e : {ui->FatorConversao, ui->EstMinimo, ui->EstMaximo, ui->PrecoCusto}) TNumEdit::PDescartaSinalMenos(e);
  // The stock is for display: PMostraMaterial fills it and FMaterialDaTela leaves it out of what
  // is saved.
  ui->Estoque->setReadOnly(true);
  ui->Estoque->setFocusPolicy(Qt::NoFocus);
  ui->GridMat->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->GridMat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->GridMat->setDados(m_resultado);
  ui->GridMat->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* config = new QAction(QStringLiteral("Config. Pesquisa"), ui->GridMat);
  config->setObjectName(QStringLiteral("ConfigPesquisa"));
  ui->GridMat->addAction(config);
  connect(config, &QAction::triggered, this, &TMateriais::PConfigPesquisa);
  connect(ui->GridMat, &QAbstractItemView::doubleClicked, this, [this] { PEscolheLinha(); });

  connect(ui->BtInc, &QPushButton::clicked, this, &TMateriais::BtIncClick);
  connect(ui->BtAlt, &QPushButton::clicked, this, &TMateriais::BtAltClick);
  connect(ui->BtExc, &QPushButton::clicked, this, &TMateriais::BtExcClick);
  connect(ui->BtCons, &QPushButton::clicked, this, &TMateriais::BtConsClick);
  connect(ui->BtLista, &QPushButton::clicked, this, &TMateriais::BtListaClick);
  // The material labels, beside the list and in its states.
  connect(ui->BtEtiqueta, &QPushButton::clicked, this, [this] {
    auto* j = FJanelaUnica<TEtqMat>(parentWidget());
    j->show();
    j->raise();
  });
  connect(ui->BtPesq, &QPushButton::clicked, this, &TMateriais::BtPesqClick);
  connect(ui->BtOk, &QPushButton::clicked, this, &TMateriais::BtOkClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TMateriais::BtCancelarClick);
  connect(ui->BtVoltar, &QPushButton::clicked, this, &TMateriais::BtVoltarClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(ui->BtLocaliza, &QPushButton::clicked, this, &TMateriais::BtLocalizaClick);
  connect(ui->BtVariosFor, &QPushButton::clicked, this, &TMateriais::BtVariosForClick);
  connect(ui->BtLocal, &QPushButton::clicked, this, [this] {
    auto* j = FJanelaUnica<TCdLocMat>(parentWidget());
    j->show();
    j->raise();
  });
  connect(ui->BtFornec, &QPushButton::clicked, this, [this] {
    auto* j = FJanelaUnica<TFCdForne>(parentWidget());
    j->show();
    j->raise();
  });
  connect(ui->BtIncClasFis, &QPushButton::clicked, this, [this] { TFCdClasFi::FAbre(parentWidget()); });

  // Lists beside the codes: choosing copies the key, typing sets the list.
  const QList<QPair<QLineEdit*, TComboLookup*>> pares = {{ui->CodGrupo, ui->MostraGrupo},
                                                         {ui->CodSubGrupo, ui->MostraSubGrupo},
                                                         {ui->CodClasFis, ui->MostraClassific},
                                                         {ui->CodLocal, ui->mostralocal},
                                                         {ui->CodEmpresa, ui->MostraEmpresa}};
  // The two directions do not echo each other: activated fires on the user's choice and not on
  // setKeyValue, textEdited on typing and not on setText.
  for (const auto& [codigo, lista] : pares) {
    lista->setCodigo(codigo);
    connect(lista, qOverload<int>(&QComboBox::activated), codigo, [codigo, lista](int) {
      codigo->setText(lista->KeyValue().toString());
    });
    connect(codigo, &QLineEdit::textEdited, lista, [codigo, lista, this](const QString& t) {
      // Group and subgroup keys have three digits, so a typed "7" selects "007" in the list while
      // the input still shows "7".
      const bool tresDigitos = codigo == ui->CodGrupo || codigo == ui->CodSubGrupo;
      lista->setKeyValue(t.isEmpty() ? QVariant() : QVariant(tresDigitos ? FZeroEsquerda(t, 3) : t));
    });
  }
  // The group, subgroup, location and branch lists drop down when entered
  // (by any key or a click) while their code is empty.
  for (TComboLookup* l : {ui->MostraGrupo, ui->MostraSubGrupo, ui->mostralocal, ui->MostraEmpresa})
    l->installEventFilter(this);
  // textChanged, unlike textEdited, also fires when the code is set by the program, so choosing
  // from the list or loading a material filters the subgroups too.
  connect(ui->CodGrupo, &QLineEdit::textChanged, this, [this] { PFiltraSubGrupos(); });
  ui->mostralocal->setEscLimpaCodigo(ui->EstMinimo);
  ui->MostraSubGrupo->setEscLimpaCodigo(ui->CodSubGrupo);
  ui->MostraEmpresa->setEscLimpaCodigo(ui->SubsTrib);

  // Typing in the code empties the supplier's name until a check or a search fills it again.
  // FMaterialDaTela relies on this: a code without a name is not saved as the supplier.
  connect(ui->CodFornec, &QLineEdit::textEdited, ui->MostraFornecedor, &QLineEdit::clear);
  connect(ui->MostraFornecedor, &QLineEdit::textChanged, this, [this](const QString& t) {
    // In the search option "Ok" has nothing to confirm, so a supplier's name shown then does not
    // enable it.
    if (!t.isEmpty() && !ui->BtOk->isEnabled() && !m_opcao.isEmpty() && m_opcao != u"P") ui->BtOk->setEnabled(true);
  });
  connect(ui->Desativado, &QCheckBox::toggled, this, [this] { PMostraDesativado(); });
  const QList<QCheckBox*> sts = {ui->ckPisSt, ui->ckCofinsSt, ui->ckPisStEnt, ui->ckCofinsStEnt};
  // The index is the row number PRegraSt expects, so the boxes stand in the same order here, there
  // and in PMostraMaterial. toggled fires on setChecked as well, so clearing and loading the
  // screen also pass through this rule.
  for (int i = 0; i < sts.size(); ++i) connect(sts[i], &QCheckBox::toggled, this, [this, i] { PRegraSt(i, true); });
  for (TNumEdit* e : {ui->AliqPis, ui->AliqCofins, ui->AliqPisEnt, ui->AliqCofinsEnt}) e->setDecimals(4);
}

// Fills the lists beside the codes. All queries share one try: after an error the message is shown
// and the lists not yet reached stay unfilled.
void TMateriais::carregaListas()
{
  auto enche = [](TComboLookup* lista, const TListaCodigos& itens) {
    // Taken before clear(), which loses the selection, and set again after the refill, so a list
    // can be loaded anew without changing the choice.
    const QVariant chave = lista->KeyValue();
    lista->clear();
    for (const auto& [codigo, descricao] : itens) lista->adicionaItem(descricao, codigo);
    lista->setKeyValue(chave);
  };
  try {
    TConexaoBanco* db = cmj_db();
    TListaCodigos grupos = FGruposMateriais(db);
    // Sorted by description, which is what the user reads. The comparison goes by character code,
    // so a description starting with "Á" comes after those starting with "Z".
    std::sort(grupos.begin(), grupos.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    enche(ui->MostraGrupo, grupos);
    PFiltraSubGrupos();
    enche(ui->mostralocal, FLocaisMateriais(db));
    TListaCodigos filiais, classes;
    for (const QList<QVariant>& l : db->executar(QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"), {}).linhas)
      filiais << qMakePair(l.at(0).toString().trimmed(), l.at(1).toString().trimmed());
    for (const QList<QVariant>& l : db->executar(QStringLiteral("SELECT CODCLASFIS, CODNBM FROM CLASFISC ORDER BY CODNBM"), {}).linhas)
      classes << qMakePair(l.at(0).toString().trimmed(), l.at(1).toString().trimmed());
    enche(ui->MostraEmpresa, filiais);
    enche(ui->MostraClassific, classes);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// Rebuilds the subgroup list for the typed group, then selects in it the subgroup already in its
// input. It runs at each change of the group code, also halfway through typing.
void TMateriais::PFiltraSubGrupos()
{
  const QString grupo = ui->CodGrupo->text().trimmed();
  ui->MostraSubGrupo->clear();
  // Typing in the code already updates the group list, but a code emptied by the program does not,
  // so the choice is removed here.
  if (grupo.isEmpty()) ui->MostraGrupo->setKeyValue({});
  try {
    if (!grupo.isEmpty())
      for (const auto& [codigo, descricao] : FSubGruposMateriais(cmj_db(), FZeroEsquerda(grupo, 3)))
        ui->MostraSubGrupo->adicionaItem(descricao, codigo);
  } catch (const EErro&) {
  }
  const QString sub = ui->CodSubGrupo->text().trimmed();
  ui->MostraSubGrupo->setKeyValue(sub.isEmpty() ? QVariant() : QVariant(FZeroEsquerda(sub, 3)));
  // A subgroup belongs to its group: with "005" typed and the group changed to one without "005",
  // nothing is selected and the code is emptied, so the old pair cannot be saved by mistake.
  if (!sub.isEmpty() && ui->MostraSubGrupo->currentIndex() < 0) ui->CodSubGrupo->clear();
}

// The level is a text: "3" allows everything, "2" all but the deletion, "1" consulting and
// searching. With another value HabilitaOpcao disables the buttons.
QString TMateriais::FNivelAcessoTela() const { return TServicosJanelas::FNivelAcesso(QStringLiteral("MATERIAIS")); }
QString TMateriais::statusTexto() const { return m_painel1->text(); }
void TMateriais::setStatus(const QString& texto) { m_painel1->setText(texto); }

// The search's own controls, shown only in the search.
void TMateriais::PControlesPesquisa(bool visiveis)
{
  for (QWidget* w : {static_cast<QWidget*>(ui->GridMat), static_cast<QWidget*>(ui->LbPesquisa),
                     static_cast<QWidget*>(ui->EdPesquisa), static_cast<QWidget*>(ui->BtLocaliza),
                     static_cast<QWidget*>(ui->BtVoltar)})
    w->setVisible(visiveis);
}

// The option buttons with "&Ok", "&Cancelar" and "&Sair".
void TMateriais::POpcoes(bool visiveis)
{
  for (QWidget* w : {ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtLista, ui->BtEtiqueta, ui->BtPesq, ui->BtOk,
                     ui->BtCancelar, ui->BtSair})
    w->setVisible(visiveis);
}

// ------------------------------------------------------------------ states

void TMateriais::HabilitaOpcao()
{
  // Idle is defined by the empty option. It is cleared first because PCamposEnabled, called below,
  // reads it, and FormActivate and FTeclaEsc decide by it.
  m_opcao.clear();
  m_selecionado = false;
  PCamposLimpa();
  PCamposEnabled(false);
  ui->BtOk->setEnabled(false);
  ui->BtCancelar->setEnabled(false);
  POpcoes(true);
  const QString nivel = FNivelAcessoTela();
  const bool altera = nivel == u"3" || nivel == u"2";
  const bool consulta = altera || nivel == u"1";
  ui->BtInc->setEnabled(altera);
  ui->BtAlt->setEnabled(altera);
  ui->BtExc->setEnabled(nivel == u"3");
  ui->BtCons->setEnabled(consulta);
  ui->BtPesq->setEnabled(consulta);
  ui->BtLista->setEnabled(altera);
  ui->BtEtiqueta->setEnabled(altera);
  ui->BtSair->setEnabled(true);
  // The focus goes to the first button the level allows. Without a valid level the last branch
  // disables all the buttons, "Sair" included, so it has to come after the calls above that enable
  // them.
  if (altera) TMessageUtil::PFoco(ui->BtInc);
  else if (consulta) TMessageUtil::PFoco(ui->BtCons);
  else
    for (QPushButton* b : findChildren<QPushButton*>()) b->setEnabled(false);
}

// Opens or closes the inputs of both panels in one sweep, then closes again those with a rule of
// their own. The rules must follow the sweep, which would otherwise undo them.
void TMateriais::PCamposEnabled(bool ligar)
{
  // Left as they are by the sweep: the conversion factor and its operator follow PRegraUnidades,
  // and the others are displays or belong to the search.
  const QList<QWidget*> fixos = {ui->Estoque, ui->FatorConversao, ui->MultDiv, ui->MostraFornecedor, ui->EdPesquisa,
                                 ui->MostraProdAcabado, ui->LbFatorConversao, ui->LbMultDiv};
  for (QWidget* w : ui->PainelDados->findChildren<QWidget*>())
    if (!fixos.contains(w) && !qobject_cast<QLabel*>(w)) w->setEnabled(ligar);
  for (QWidget* w : ui->PainelPisCofins->findChildren<QWidget*>())
    if (!qobject_cast<QLabel*>(w)) w->setEnabled(ligar);
  // The sweep has just opened the CST and rate of rows with ST ticked; PRegraSt locks them again.
  if (ligar)
    for (int i = 0; i < 4; ++i) PRegraSt(i);
  // The units are open in an inclusion, but in a change at level "3" only. At level "2" they stay
  // disabled, and checks 8 and 9 accept a disabled unit as it is.
  const bool unidades = ligar && (m_opcao == u"I" || (m_opcao == u"A" && FNivelAcessoTela() == u"3"));
  for (QWidget* w : {static_cast<QWidget*>(ui->UnidEnt), static_cast<QWidget*>(ui->UnidSai),
                     static_cast<QWidget*>(ui->LbUnidEnt), static_cast<QWidget*>(ui->LbUnidSai)})
    w->setEnabled(unidades);
  ui->Desativado->setEnabled(ligar && cmj_usuarioMestre());
  if (ligar) TMessageUtil::PFoco(ui->Referencia);
}

// Empties the panels and every check box, but leaves the option, the selection and most enabled
// states alone; callers set those.
void TMateriais::PCamposLimpa()
{
  for (QLineEdit* e : ui->PainelDados->findChildren<QLineEdit*>()) e->clear();
  for (QLineEdit* e : ui->PainelPisCofins->findChildren<QLineEdit*>()) e->clear();
  // Unticking fires toggled, so a ticked ST also releases its CST and rate (if the box itself is
  // enabled) and "Desativado" gets back its normal text and colour.
  for (QCheckBox* c : findChildren<QCheckBox*>()) c->setChecked(false);
  for (TComboLookup* l : {ui->MostraEmpresa, ui->MostraGrupo, ui->mostralocal, ui->MostraSubGrupo}) l->setKeyValue({});
  ui->MostraClassific->setKeyValue({});
  // The mode's name goes too, so a caller that stays in its option has to write the status again
  // after this call.
  setStatus({});
  for (QWidget* w : {static_cast<QWidget*>(ui->FatorConversao), static_cast<QWidget*>(ui->MultDiv),
                     static_cast<QWidget*>(ui->LbFatorConversao), static_cast<QWidget*>(ui->LbMultDiv)})
    w->setEnabled(false);
}

// The common way back to idle from an option or from the search. The panels are shown again before
// HabilitaOpcao clears them and sets the focus.
void TMateriais::PVoltaOcioso()
{
  m_painel2->clear();
  ui->PainelDados->show();
  ui->PainelPisCofins->show();
  PControlesPesquisa(false);
  m_resultado->fecha();
  HabilitaOpcao();
}

// Puts the screen in the state of m_opcao, which the button's handler has set just before. A
// change or deletion has two entries: with a material on the screen it goes on with it, otherwise
// it opens the code alone and waits for check 1 to load one.
void TMateriais::PExecutaOpcao()
{
  ui->BtCancelar->setEnabled(true);
  for (QPushButton* b : {ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq, ui->BtInc, ui->BtLista, ui->BtEtiqueta})
    b->setEnabled(false);
  if (m_opcao == u"I") {
    PCamposEnabled(true);
    // After the enabling, since clearing also disables the conversion factor and its operator
    // until the units differ.
    PCamposLimpa();
    setStatus(QStringLiteral("Inclusão"));
    // With numbering "M" the user types the code. Otherwise the input is closed again, as the
    // sweep above has opened it, and the code comes from the saving.
    const bool digitado = TCodigoMaterial::FTipoNumeracao(cmj_db()) == u"M";
    ui->CodMat->setEnabled(digitado);
    if (digitado) TMessageUtil::PFoco(ui->CodMat);
    ui->BtOk->setEnabled(true);
  } else if (m_opcao == u"A") {
    setStatus(QStringLiteral("Alteração"));
    ui->BtOk->setEnabled(true);
    if (m_selecionado && !ui->CodMat->text().trimmed().isEmpty()) {
      PCamposEnabled(true);
      // The code identifies the record being changed, so it is locked once the material is loaded.
      ui->CodMat->setEnabled(false);
      TMessageUtil::PFoco(ui->Referencia);
    } else {
      // Clearing empties the status bar, which is why the mode is written again on the next line.
      if (!m_selecionado) PCamposLimpa();
      setStatus(QStringLiteral("Alteração"));
      PCamposEnabled(false);
      ui->CodMat->setEnabled(true);
      TMessageUtil::PFoco(ui->CodMat);
    }
  } else if (m_opcao == u"C") {
    setStatus(QStringLiteral("Consulta"));
    ui->BtOk->setEnabled(true);
    const QString nivel = FNivelAcessoTela();
    // A consulted material can go straight on to a change or deletion, so these two buttons,
    // disabled above, are opened again as the level allows.
    ui->BtAlt->setEnabled(nivel != u"1");
    ui->BtExc->setEnabled(nivel == u"3");
    ui->CodMat->setEnabled(true);
    TMessageUtil::PFoco(ui->CodMat);
  } else if (m_opcao == u"E") {
    setStatus(QStringLiteral("Exclusão"));
    // With a material shown the confirmation is asked at once; without one the code is asked for
    // first and check 1 starts the same sequence.
    if (m_selecionado && !ui->CodMat->text().trimmed().isEmpty()) {
      PSequenciaExclusao(ui->CodMat->text().trimmed());
    } else {
      PCamposEnabled(false);
      ui->BtOk->setEnabled(true);
      ui->CodMat->setEnabled(true);
      ui->CodMat->clear();
      TMessageUtil::PFoco(ui->CodMat);
    }
  }
}

void TMateriais::BtIncClick()
{
  m_opcao = QStringLiteral("I");
  m_selecionado = false;
  PExecutaOpcao();
}

// Leaves m_selecionado alone, unlike the inclusion and the consultation: a material found by
// either a consultation or the search is the one to change.
void TMateriais::BtAltClick()
{
  m_opcao = QStringLiteral("A");
  PExecutaOpcao();
}

void TMateriais::BtExcClick()
{
  m_opcao = QStringLiteral("E");
  PExecutaOpcao();
}

void TMateriais::BtConsClick()
{
  m_opcao = QStringLiteral("C");
  m_selecionado = false;
  PCamposLimpa();
  PExecutaOpcao();
}

void TMateriais::BtListaClick()
{
  auto* j = FJanelaUnica<TLisMat>(parentWidget());
  j->show();
  j->raise();
}

void TMateriais::BtCancelarClick()
{
  PCamposLimpa();
  PVoltaOcioso();
}

// ------------------------------------------------------------------ checks

int TMateriais::FCheckDoCampo(QWidget* w) const
{
  // The position in this list plus one is the number of the check, so the order must match the
  // cases of FChecaCampo: UnidSai, the ninth, gives 9 and CodFornec 14. The lists of group and
  // classification share the check of their code. Zero means that the input has no check.
  const QList<QWidget*> campos = {ui->CodMat,     ui->Descricao,     ui->CodGrupo, ui->CodSubGrupo, ui->ProdAcabado,
                                  ui->CodClasFis, ui->ABC,           ui->UnidEnt,  ui->UnidSai,     ui->FatorConversao,
                                  ui->MultDiv,    ui->CodLocal,      ui->CodEmpresa, ui->CodFornec};
  const int i = campos.indexOf(w);
  if (i >= 0) return i + 1;
  if (w == ui->MostraGrupo) return 3;
  if (w == ui->MostraClassific) return 6;
  return 0;
}

// Puts the answer of a rule on the screen. An approved value is written back in the form the rule
// gives it; a refused one is emptied only if the rule asks for it. "nome" is optional and receives
// the description.
bool TMateriais::FAplica(const TRespostaCampo& r, QLineEdit* campo, QLineEdit* nome)
{
  if (r.aprovado) {
    campo->setText(r.valor);
    if (nome) nome->setText(r.descricao);
    return true;
  }
  if (r.esvaziar) {
    campo->clear();
    if (nome) nome->clear();
  }
  TMessageUtil::FAlerta(r.mensagem);
  // Set after the alert is closed, so that the user is back on the input to correct.
  TMessageUtil::PFoco(campo);
  return false;
}

// With equal units there is nothing to convert: "KG" and "KG" (or both empty) clear and lock the
// factor and its operator, and the focus goes on to the location. "CX" and "KG" open both, with
// the focus on the factor.
void TMateriais::PRegraUnidades()
{
  const bool iguais = ui->UnidEnt->text().trimmed() == ui->UnidSai->text().trimmed();
  for (QWidget* w : {static_cast<QWidget*>(ui->FatorConversao), static_cast<QWidget*>(ui->MultDiv),
                     static_cast<QWidget*>(ui->LbFatorConversao), static_cast<QWidget*>(ui->LbMultDiv)})
    w->setEnabled(!iguais);
  if (iguais) {
    ui->FatorConversao->clear();
    ui->MultDiv->clear();
    // isEnabled() also looks at the parents, so the focus is not sent to an input that is closed
    // together with its panel.
    if (ui->CodLocal->isEnabled()) TMessageUtil::PFoco(ui->CodLocal);
  } else if (ui->FatorConversao->isEnabled()) {
    TMessageUtil::PFoco(ui->FatorConversao);
  }
}

// Checks one input by its number from FCheckDoCampo. False stops the caller, after a refusal or
// because the check has itself led the user elsewhere. "porEnter" allows searches and moves of the
// focus that would disturb "Ok"; "encerra" reports that the option has run to its end. A database
// error is shown and counts as a refusal, so nothing is saved after it.
bool TMateriais::FChecaCampo(int n, bool porEnter, bool* encerra)
{
  TRegrasMateriais regras(cmj_db());
  try {
    switch (n) {
    case 1: {
      // A locked code was either loaded already or will be generated, so there is nothing to
      // check. This is what lets "Ok" go past check 1 once the material is on the screen.
      if (!ui->CodMat->isEnabled()) return true;
      const bool inclusao = m_opcao == u"I";
      const TRespostaCampo r = regras.FChecaCodigo(ui->CodMat->text(), inclusao);
      if (!FAplica(r, ui->CodMat)) return false;
      if (inclusao) return true;
      m_codigoLembrado = r.valor;
      // False although the code is good: in a change the first "Ok" or Enter only loads the
      // material and opens its inputs. With the code now locked, the next "Ok" passes this check
      // and saves.
      if (m_opcao == u"A") {
        PMostraMaterial();
        PCamposEnabled(true);
        ui->CodMat->setEnabled(false);
        m_selecionado = true;
        TMessageUtil::PFoco(ui->Referencia);
        return false;
      }
      if (m_opcao == u"C") {
        PMostraMaterial();
        ui->CodMat->setEnabled(false);
        m_selecionado = true;
        return true;
      }
      if (m_opcao == u"E") {
        PMostraMaterial();
        PSequenciaExclusao(r.valor);
        // The deletion sequence has emptied the screen, so "Ok" must not run the remaining checks
        // on it.
        if (encerra) *encerra = true;
        return true;
      }
      return true;
    }
    case 2: return FAplica(TRegrasMateriais::FChecaDescricao(ui->Descricao->text()), ui->Descricao);
    case 3: {
      const bool ok = FAplica(regras.FChecaGrupo(ui->CodGrupo->text()), ui->CodGrupo);
      // Done after FAplica, so the list follows the code as the rule left it, completed or
      // emptied.
      ui->MostraGrupo->setKeyValue(ui->CodGrupo->text().isEmpty() ? QVariant() : QVariant(ui->CodGrupo->text()));
      return ok;
    }
    case 4: {
      const bool ok = FAplica(regras.FChecaSubGrupo(ui->CodGrupo->text(), ui->CodSubGrupo->text()), ui->CodSubGrupo);
      ui->MostraSubGrupo->setKeyValue(ui->CodSubGrupo->text().isEmpty() ? QVariant() : QVariant(ui->CodSubGrupo->text()));
      return ok;
    }
    case 5: {
      // Enter on the empty input opens the product search; giving it up keeps the focus here. From
      // "Ok" or from PMostraMaterial no search opens and the empty code goes to the rule as it is.
      if (porEnter && ui->ProdAcabado->text().trimmed().isEmpty() && !FPesqProduto) {
        if (!TFPesqProduto::FPesquisa() || VCodProdPesq.trimmed().isEmpty()) {
          TMessageUtil::PFoco(ui->ProdAcabado);
          return false;
        }
        ui->ProdAcabado->setText(VCodProdPesq.trimmed());
      }
      return FAplica(regras.FChecaProduto(ui->ProdAcabado->text()), ui->ProdAcabado, ui->MostraProdAcabado);
    }
    case 6: {
      if (!ui->CodClasFis->isEnabled()) return true;
      const bool ok = FAplica(regras.FChecaClassificacao(ui->CodClasFis->text()), ui->CodClasFis);
      ui->MostraClassific->setKeyValue(ui->CodClasFis->text().isEmpty() ? QVariant() : QVariant(ui->CodClasFis->text()));
      return ok;
    }
    case 7: return FAplica(TRegrasMateriais::FChecaAbc(ui->ABC->text()), ui->ABC);
    case 8: {
      if (!ui->UnidEnt->isEnabled()) return true;
      if (!FAplica(TRegrasMateriais::FChecaUnidade(ui->UnidEnt->text(), true), ui->UnidEnt)) return false;
      // Left with Enter, the exit unit comes next (entering it copies the
      // entry unit while it is empty, see eventFilter).
      if (porEnter && !ui->BtOk->hasFocus()) TMessageUtil::PFoco(ui->UnidSai);
      return true;
    }
    case 9: {
      if (!ui->UnidSai->isEnabled()) return true;
      if (!FAplica(TRegrasMateriais::FChecaUnidade(ui->UnidSai->text(), false), ui->UnidSai)) return false;
      PRegraUnidades();
      return true;
    }
    case 10: {
      if (!ui->FatorConversao->isEnabled()) return true;
      const TRespostaCampo r = TRegrasMateriais::FChecaFator(ui->FatorConversao->Value(), ui->FatorConversao->Decimals());
      if (r.aprovado) return true;
      ui->FatorConversao->clear();
      TMessageUtil::FAlerta(r.mensagem);
      TMessageUtil::PFoco(ui->FatorConversao);
      return false;
    }
    case 11: {
      // A loaded material can arrive here with the operator still disabled, since PCamposEnabled
      // skips it and check 9 ends early when the units are locked. The rule of the units is
      // therefore applied before the operator is judged.
      if (!ui->MultDiv->isEnabled()) PRegraUnidades();
      return FAplica(TRegrasMateriais::FChecaMultDiv(ui->UnidEnt->text(), ui->UnidSai->text(), ui->MultDiv->text()),
                     ui->MultDiv);
    }
    case 12: return FAplica(regras.FChecaLocal(ui->CodLocal->text()), ui->CodLocal);
    case 13: {
      const bool ok = FAplica(regras.FChecaEmpresa(ui->CodEmpresa->text()), ui->CodEmpresa);
      ui->MostraEmpresa->setKeyValue(ui->CodEmpresa->text().isEmpty() ? QVariant() : QVariant(ui->CodEmpresa->text()));
      return ok;
    }
    case 14: {
      // As with the product, Enter on the empty code opens the search. The result is true even if
      // nobody was chosen; FTeclaEnter notices the empty code and keeps the focus on it. "Ok"
      // checks the code without a search.
      if (porEnter && ui->CodFornec->text().trimmed().isEmpty() && !FPesqFornece) {
        TFPesqFornece::FPesquisa();
        ui->CodFornec->setText(VCodFornecPesq.trimmed());
        ui->MostraFornecedor->setText(VCodFornecPesq.trimmed().isEmpty() ? QString() : VNomeFornecPesq);
        if (ui->CodFornec->text().isEmpty()) TMessageUtil::PFoco(ui->CodFornec);
        return true;
      }
      return FAplica(regras.FChecaFornecedor(ui->CodFornec->text()), ui->CodFornec, ui->MostraFornecedor);
    }
    default: return true;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
}

// ------------------------------------------------------------------ PIS/COFINS

void TMateriais::PRegraSt(int linha, bool clique)
{
  // The three lists run in parallel; the row number picks one tax, 0 and 1 with movement type 1, 2
  // and 3 with type 0. A ticked ST fixes the row at CST "99" and rate 0 and locks both.
  const QList<QCheckBox*> sts = {ui->ckPisSt, ui->ckCofinsSt, ui->ckPisStEnt, ui->ckCofinsStEnt};
  const QList<QLineEdit*> csts = {ui->CstPis, ui->CstCofins, ui->CstPisEnt, ui->CstCofinsEnt};
  const QList<TNumEdit*> aliqs = {ui->AliqPis, ui->AliqCofins, ui->AliqPisEnt, ui->AliqCofinsEnt};
  // Taken from the box, so that unticked rows stay closed while the whole panel is closed, as in a
  // consultation.
  const bool ligado = sts[linha]->isEnabled();
  if (sts[linha]->isChecked()) {
    csts[linha]->setText(QStringLiteral("99"));
    aliqs[linha]->setValue(0);
    csts[linha]->setEnabled(false);
    aliqs[linha]->setEnabled(false);
  } else {
    // Only a change of the box empties the CST, to remove the "99". The calls that merely restore
    // the enabled states must keep the stored code.
    if (clique) csts[linha]->clear();
    csts[linha]->setEnabled(ligado);
    aliqs[linha]->setEnabled(ligado);
  }
}

// Validates the tax row of the input left with Enter. True means that the input is one of these
// eight, not that it was approved; FTeclaEnter then goes on to the next one.
bool TMateriais::PChecaPisCofinsEnter(QWidget* w)
{
  const QList<QLineEdit*> csts = {ui->CstPis, ui->CstCofins, ui->CstPisEnt, ui->CstCofinsEnt};
  const QList<QLineEdit*> aliqs = {ui->AliqPis, ui->AliqCofins, ui->AliqPisEnt, ui->AliqCofinsEnt};
  auto* e = qobject_cast<QLineEdit*>(w);
  if (!e) return false;
  int linha = csts.indexOf(e);
  const bool naAliquota = linha < 0;
  if (linha < 0) linha = aliqs.indexOf(e);
  if (linha < 0) return false;
  QLineEdit* cst = csts[linha];
  // The CST has two digits, so "1" becomes "01" before it is validated.
  if (!cst->text().trimmed().isEmpty()) cst->setText(FZeroEsquerda(cst->text().trimmed(), 2));
  m_validador->SetTipoMovimento(linha < 2 ? 1 : 0);
  TCampoPisCofinsQt c(cst), a(aliqs[linha]);
  try {
    // Even rows are PIS and odd ones COFINS: CstCofinsEnt is row 3, so it is validated as COFINS
    // with movement type 0.
    if (linha % 2 == 0) m_validador->FValidaCstPis(c, a, naAliquota, false, true, false);
    else m_validador->FValidaCstCofins(c, a, naAliquota, false, true, false);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  return true;
}

// Validates the four tax rows before saving. What it finds is shown to the user but does not stop
// BtOkClick, since nothing is returned.
void TMateriais::PChecaPisCofinsConfirmacao()
{
  TCampoPisCofinsQt pis(ui->CstPis), aPis(ui->AliqPis), cof(ui->CstCofins), aCof(ui->AliqCofins);
  TCampoPisCofinsQt pisE(ui->CstPisEnt), aPisE(ui->AliqPisEnt), cofE(ui->CstCofinsEnt), aCofE(ui->AliqCofinsEnt);
  try {
    // The validator keeps the movement type between calls, so it is set before each pair;
    // PChecaPisCofinsEnter may have left the other one.
    m_validador->SetTipoMovimento(1);
    m_validador->FValidaCstPis(pis, aPis, false, false, false, false);
    m_validador->FValidaCstCofins(cof, aCof, false, false, false, false);
    m_validador->SetTipoMovimento(0);
    m_validador->FValidaCstPis(pisE, aPisE, false, false, false, false);
    m_validador->FValidaCstCofins(cofE, aCofE, false, false, false, false);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  for (const QString& aviso : FAvisosPisCofins(FMaterialDaTela())) TMessageUtil::FAlerta(aviso);
}

// ------------------------------------------------------------------ showing

void TMateriais::PMostraDesativado()
{
  QPalette p = ui->Desativado->palette();
  if (ui->Desativado->isChecked()) {
    ui->Desativado->setText(QStringLiteral("Desativado !"));
    p.setColor(QPalette::WindowText, Qt::red);
  } else {
    ui->Desativado->setText(QStringLiteral("Desativado ?"));
    // The colour comes from the window's palette, as the one of the box itself may still be the
    // red set above.
    p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
  }
  ui->Desativado->setPalette(p);
}

// Loads a material and fills the whole screen with it. On an error or an unknown code it returns
// after the message, with the inputs as they were.
void TMateriais::PMostraMaterial()
{
  if (!m_codigoLembrado.isEmpty()) {
    static const QRegularExpression letra(QStringLiteral("[A-Za-z]"));
    // A code without letters is completed to six digits, "123" becoming "000123"; one with a
    // letter is kept as it is.
    if (!m_codigoLembrado.contains(letra)) m_codigoLembrado = FZeroEsquerda(QString::number(m_codigoLembrado.toLongLong()), 6);
    // The remembered code replaces the input for a material already selected or picked in the
    // search. Otherwise the input counts, as check 1 has just written the approved code there.
    if (m_selecionado || m_opcao == u"P") ui->CodMat->setText(m_codigoLembrado);
  }
  const QString codigo = TCodigoMaterial::FFormaNormal(ui->CodMat->text().trimmed());
  std::optional<TMaterialExibido> e;
  try {
    e = FLeMaterial(cmj_db(), codigo, EmpresaAtual);
  } catch (const EErro& erro) {
    TMessageUtil::FErro(erro.mensagem());
    return;
  }
  if (!e) {
    TMessageUtil::FAlerta(QString::fromUtf8("Código não cadastrado!"));
    return;
  }
  const TMaterialCadastro& m = e->material;
  ui->CodMat->setText(m.codMat);
  ui->Desativado->setChecked(m.desativado);
  PMostraDesativado();
  ui->Referencia->setText(m.referencia);
  ui->Descricao->setText(m.descricao);
  ui->Descricao2->setText(m.descricao2);
  ui->CodGrupo->setText(m.codGrupo);
  ui->MostraGrupo->setKeyValue(m.codGrupo.isEmpty() ? QVariant() : QVariant(m.codGrupo));
  ui->CodSubGrupo->setText(m.codSubGrupo);
  // Called again although setting the group code may have done it: at that moment the subgroup
  // input still held the previous material's code, and an unchanged group fires no signal at all.
  PFiltraSubGrupos();
  ui->ABC->setText(m.abc);
  ui->UnidEnt->setText(m.unidadeEnt);
  ui->UnidSai->setText(m.unidadeSaida);
  ui->FatorConversao->setText(m.fatorConversao);
  ui->MultDiv->setText(m.multDivide);
  ui->CodLocal->setText(m.codLocal);
  ui->mostralocal->setKeyValue(m.codLocal.isEmpty() ? QVariant() : QVariant(m.codLocal));
  ui->EstMinimo->setText(m.estMinimo);
  ui->EstMaximo->setText(m.estMaximo);
  ui->DiasEstMin->setText(m.diasMinimo);
  ui->DiasEstMax->setText(m.diasMaximo);
  ui->SubsTrib->setText(m.subsTrib);
  ui->CodEmpresa->setText(m.empEstoque);
  ui->MostraEmpresa->setKeyValue(m.empEstoque.isEmpty() ? QVariant() : QVariant(m.empEstoque));
  ui->CodFornec->setText(m.codFornec);
  ui->CkControleLote->setChecked(m.controleLote);
  ui->ProdAcabado->setText(m.codProd);
  ui->CodClasFis->setText(m.codClasFis);
  ui->MostraClassific->setKeyValue(m.codClasFis.isEmpty() ? QVariant() : QVariant(m.codClasFis));
  const QList<QCheckBox*> sts = {ui->ckPisSt, ui->ckCofinsSt, ui->ckPisStEnt, ui->ckCofinsStEnt};
  const QList<QLineEdit*> csts = {ui->CstPis, ui->CstCofins, ui->CstPisEnt, ui->CstCofinsEnt};
  const QList<TNumEdit*> aliqs = {ui->AliqPis, ui->AliqCofins, ui->AliqPisEnt, ui->AliqCofinsEnt};
  const QList<const TPisCofinsMaterial*> pcs = {&m.pis, &m.cofins, &m.pisEnt, &m.cofinsEnt};
  for (int i = 0; i < 4; ++i) {
    // The order matters: ticking or unticking fires PRegraSt, which rewrites the CST, so the
    // stored CST and rate are written last and shown even where they differ from "99" and 0.
    sts[i]->setChecked(pcs[i]->st);
    PRegraSt(i);
    csts[i]->setText(pcs[i]->cst);
    aliqs[i]->setValue(pcs[i]->aliquota);
  }
  // The product and the supplier go through their own checks (no search):
  // one that is no longer valid is said so and emptied.
  ui->MostraProdAcabado->clear();
  ui->MostraFornecedor->clear();
  if (!m.codProd.isEmpty()) FChecaCampo(5, false);
  if (!m.codFornec.isEmpty()) FChecaCampo(14, false);
  ui->Estoque->setValue(e->estoque.value_or(0));
  // Without a stock record the input is left empty, which tells "no record" from a stock of 0.
  if (!e->estoque) ui->Estoque->clear();
  if (e->precoCusto) ui->PrecoCusto->setValue(*e->precoCusto);
  else ui->PrecoCusto->clear();
}

// ------------------------------------------------------------------ saves

TMaterialCadastro TMateriais::FMaterialDaTela() const
{
  // Collects the screen for the saving and for the PIS/COFINS notices. Numbers such as the factor
  // and the stock limits go as their text, so an empty input stays distinct from zero. The cost is
  // not part of it and is handed to the saving separately.
  TMaterialCadastro m;
  m.codMat = ui->CodMat->text().trimmed();
  m.referencia = ui->Referencia->text();
  m.descricao = ui->Descricao->text();
  m.descricao2 = ui->Descricao2->text();
  m.codGrupo = ui->CodGrupo->text();
  m.codSubGrupo = ui->CodSubGrupo->text();
  m.unidadeEnt = ui->UnidEnt->text();
  m.unidadeSaida = ui->UnidSai->text();
  m.fatorConversao = ui->FatorConversao->text();
  m.multDivide = ui->MultDiv->text();
  m.codLocal = ui->CodLocal->text();
  m.estMinimo = ui->EstMinimo->text();
  m.diasMinimo = ui->DiasEstMin->text();
  m.estMaximo = ui->EstMaximo->text();
  m.diasMaximo = ui->DiasEstMax->text();
  m.subsTrib = ui->SubsTrib->text();
  // The name is the proof that the code was checked or picked in the search; without it the
  // material is saved with no supplier.
  m.codFornec = ui->MostraFornecedor->text().isEmpty() ? QString() : ui->CodFornec->text().trimmed();
  m.empEstoque = ui->CodEmpresa->text();
  m.codProd = ui->ProdAcabado->text();
  m.codClasFis = ui->CodClasFis->text();
  m.abc = ui->ABC->text();
  m.controleLote = ui->CkControleLote->isChecked();
  m.desativado = ui->Desativado->isChecked();
  m.pis = {ui->ckPisSt->isChecked(), ui->CstPis->text(), ui->AliqPis->Value()};
  m.cofins = {ui->ckCofinsSt->isChecked(), ui->CstCofins->text(), ui->AliqCofins->Value()};
  m.pisEnt = {ui->ckPisStEnt->isChecked(), ui->CstPisEnt->text(), ui->AliqPisEnt->Value()};
  m.cofinsEnt = {ui->ckCofinsStEnt->isChecked(), ui->CstCofinsEnt->text(), ui->AliqCofinsEnt->Value()};
  return m;
}

void TMateriais::PGravaInclusao()
{
  const TMaterialCadastro m = FMaterialDaTela();
  QString codigo;
  try {
    codigo = TGravacaoMateriais(cmj_db(), EmpresaAtual).FIncluir(m, ui->PrecoCusto->Value());
  } catch (const EErro& e) {
    // What was typed stays for another try.
    TMessageUtil::FErro(QStringLiteral("Erro na gravação dos dados!\rMotivo:") + e.mensagem());
    return;
  }
  // Committed: only now is the code announced.
  TMessageUtil::FInformacao(QStringLiteral("Código do material ") + m.descricao.toUpper() + QStringLiteral(" é ") + codigo);
  // Sent before the screen is cleared and after the saving has returned, so a receiver can already
  // read the new material.
  emit materialIncluido(codigo);
  // The option stays "I", so the next material can be typed at once; the status is written again
  // because the clearing empties it.
  PCamposLimpa();
  setStatus(QStringLiteral("Inclusão"));
  if (ui->CodMat->isEnabled()) TMessageUtil::PFoco(ui->CodMat);
  else TMessageUtil::PFoco(ui->Referencia);
}

void TMateriais::PGravaAlteracao()
{
  try {
    TGravacaoMateriais(cmj_db(), EmpresaAtual).PAltera(FMaterialDaTela(), ui->PrecoCusto->Value());
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Erro na gravação dos dados!\rMotivo:") + e.mensagem());
  }
  PCamposLimpa();
  // Needed before BtAltClick: with the selection gone, PExecutaOpcao waits for the code of the
  // next material instead of going on with this one.
  m_selecionado = false;
  BtAltClick();
}

// The deletion, in its own transaction, or, for a material with movements,
// the offer to deactivate it.
void TMateriais::PExcluiOuDesativa(const QString& codMat)
{
  try {
    TGravacaoMateriais gravacao(cmj_db(), EmpresaAtual);
    // Movements come back as a result and not as an exception, so the question is asked for that
    // case alone. A failure thrown as EErro goes to the message below.
    if (gravacao.FExclui(codMat) == TResultadoExclusaoMaterial::ComMovimentos
        && TMessageUtil::FPergunta(TTipoMensagem::Alerta, TBotoesMensagem::SimNao, QStringLiteral("Atenção"),
                                   QString::fromUtf8("Existem movimentos para este material.\rDeseja desativá-lo?"),
                                   TRespostaMensagem::Sim) == TRespostaMensagem::Sim)
      gravacao.PDesativa(codMat);
  } catch (const EErro& e) {
    TMessageUtil::FErro(QString::fromUtf8("Erro na exclusão dos dados!\rMotivo:") + e.mensagem());
  }
}

// Asks, deletes if confirmed and, whatever the answer, leaves the screen empty and waiting for the
// next code with the option still "E".
void TMateriais::PSequenciaExclusao(const QString& codMat)
{
  if (TMessageUtil::FConfirmacao(QString::fromUtf8("Confirma a exclusão deste material?"))) {
    PExcluiOuDesativa(codMat);
  }
  PCamposEnabled(false);
  PCamposLimpa();
  setStatus(QString::fromUtf8("Exclusão"));
  m_selecionado = false;
  // After PCamposEnabled(false), which closes the code together with the other inputs.
  ui->CodMat->setEnabled(true);
  ui->CodMat->clear();
  ui->BtOk->setEnabled(true);
  TMessageUtil::PFoco(ui->CodMat);
}

void TMateriais::BtOkClick()
{
  if (m_opcao.isEmpty() || m_opcao == u"P") return;
  // The checks run in the order of their numbers, since later ones use earlier results: the
  // subgroup needs the group, and the factor and operator need the units. The first refusal ends
  // the confirmation with the focus on its input.
  for (int n = 1; n <= 14; ++n) {
    bool encerra = false;
    if (!FChecaCampo(n, false, &encerra)) return;
    if (encerra) return;
  }
  PChecaPisCofinsConfirmacao();
  // A consultation ends here with nothing written. A deletion does not get this far, as check 1
  // has already ended it.
  if (m_opcao == u"I") PGravaInclusao();
  else if (m_opcao == u"A") PGravaAlteracao();
}

// ------------------------------------------------------------------ search mode

void TMateriais::BtPesqClick()
{
  // Turns the window into the search: the option buttons and both panels give place to the grid
  // and the search text. No query runs until the user asks for it.
  m_opcao = QStringLiteral("P");
  setStatus(QStringLiteral("Pesquisa"));
  m_painel2->setText(QStringLiteral("Pressione <Enter> ou clique 2 vezes para consultar os dados.     <ESC> Volta"));
  POpcoes(false);
  ui->PainelDados->hide();
  ui->PainelPisCofins->hide();
  PColunasPesquisa();
  ui->BtVoltar->show();
  ui->LbPesquisa->show();
  ui->EdPesquisa->clear();
  ui->EdPesquisa->setEnabled(true);
  ui->EdPesquisa->show();
  ui->BtLocaliza->show();
  ui->BtLocaliza->setEnabled(true);
  ui->BtVoltar->setEnabled(true);
  m_selecionado = true;
  ui->GridMat->show();
  TMessageUtil::PFoco(ui->EdPesquisa);
}

// The grid's columns as configured for "MATERIAIS"; without a configuration,
// the code, the descriptions, the unit and the branch's stock and cost.
void TMateriais::PColunasPesquisa()
{
  // The name of the table travels in this global, which other searches may have changed, so it is
  // set before each use.
  VTabelaPesquisa = QStringLiteral("MATERIAIS");
  try {
    TConsulta configuracao(cmj_db());
    PConfiguraColunasPesquisa(&configuracao, m_resultado, ui->GridMat);
  } catch (const EErro&) {
  }
  // Also stops the standard columns from being added twice when the search is opened again.
  if (ui->GridMat->quantidadeColunas() > 0) return;
  for (const char* c : {"CODMAT", "DESCRICAO", "UNIDADESAIDA", "ESTOQUE", "PRECOCUSTO", "DESCGRUPO"})
    ui->GridMat->adicionaColuna(QString::fromLatin1(c));
}

void TMateriais::BtLocalizaClick()
{
  try {
    TConsulta q(cmj_db());
    // The outer joins keep a material that has no stock record in the current branch or no group;
    // its stock, cost or group description is then empty. The text is compared in upper case from
    // the first letter on: "par" finds "PARAFUSO".
    q.setSQL(QStringLiteral("SELECT M.*, C.ESTOQUE, C.PRECOCUSTO, C.QUANTBLOQUEADA, C.PRECOMEDIO, G.DESCRICAO DESCGRUPO\n"
                            "FROM MATERIAIS M\n"
                            "LEFT JOIN COMPMATERIAL C ON (C.CODMAT = M.CODMAT AND C.CODEMPRESA = :CODEMPRESA)\n"
                            "LEFT JOIN GRUPOMATERIAIS G ON (G.CODGRUPOMAT = M.CODGRUPOMAT)\n"
                            "WHERE UPPER(M.DESCRICAO) STARTING WITH UPPER(:NOME)\n"
                            "ORDER BY M.DESCRICAO"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(EmpresaAtual);
    q.ParamByName(QStringLiteral("NOME")).setAsString(ui->EdPesquisa->text());
    q.Open();
    // The rows are held in m_resultado because the query ends with this block while the grid goes
    // on showing them.
    m_resultado->carrega(q);
    VTabelaPesquisa = QStringLiteral("MATERIAIS");
    TConsulta configuracao(cmj_db());
    PAplicaDecimaisTabela(&configuracao, m_resultado);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (m_resultado->IsEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Não existem materiais com estas iniciais!"));
    TMessageUtil::PFoco(ui->EdPesquisa);
    return;
  }
  // With the first row current, Enter in the grid opens it at once.
  ui->GridMat->setRegistroAtual(0);
  TMessageUtil::PFoco(ui->GridMat);
}

void TMateriais::PEscolheLinha()
{
  const int linha = ui->GridMat->registroAtual();
  if (m_resultado->IsEmpty() || linha < 0 || linha >= m_resultado->RecordCount()) return;
  m_painel2->clear();
  // Read before fecha(), which discards the rows. PMostraMaterial takes the code from here, as the
  // option is still "P".
  m_codigoLembrado = m_resultado->valor(linha, QStringLiteral("CODMAT")).toString().trimmed();
  m_resultado->fecha();
  ui->PainelDados->show();
  ui->PainelPisCofins->show();
  PMostraMaterial();
  PCamposEnabled(false);
  POpcoes(true);
  PControlesPesquisa(false);
  // The material is shown for reading. From here the user can change or delete it, as the level
  // allows, or cancel; m_selecionado below makes those two buttons act on it without asking for
  // the code.
  for (QPushButton* b : {ui->BtInc, ui->BtPesq, ui->BtLista, ui->BtEtiqueta, ui->BtCons}) b->setEnabled(false);
  const QString nivel = FNivelAcessoTela();
  ui->BtAlt->setEnabled(nivel == u"3" || nivel == u"2");
  ui->BtExc->setEnabled(nivel == u"3");
  m_selecionado = true;
  ui->BtCancelar->setEnabled(true);
  ui->BtOk->setEnabled(false);
  TMessageUtil::PFoco(ui->BtAlt->isEnabled() ? static_cast<QWidget*>(ui->BtAlt) : ui->BtCancelar);
}

void TMateriais::BtVoltarClick()
{
  m_painel2->clear();
  m_selecionado = false;
  m_resultado->fecha();
  ui->PainelDados->show();
  ui->PainelPisCofins->show();
  PCamposEnabled(false);
  POpcoes(true);
  PControlesPesquisa(false);
}

void TMateriais::PConfigPesquisa()
{
  if (!cmj_usuarioMestre()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Você não tem acesso a configuração dos campos de pesquisa!"));
    return;
  }
  VTabelaPesquisa = QStringLiteral("MATERIAIS");
  TFConfPesq::PAbre();
  // The rows are dropped before the columns are built again, so the next search fills the new
  // layout.
  m_resultado->fecha();
  PColunasPesquisa();
}

// The Delete key of the result grid: the highlighted material, at level "3"
// only, through the deletion sequence and its own transaction.
void TMateriais::PExcluiDaGrade()
{
  // The level is tested here because the key does not pass through the deletion button, whose
  // enabled state normally guards it.
  if (FNivelAcessoTela() != u"3") return;
  const int linha = ui->GridMat->registroAtual();
  if (m_resultado->IsEmpty() || linha < 0 || linha >= m_resultado->RecordCount()) return;
  const QString codigo = m_resultado->valor(linha, QStringLiteral("CODMAT")).toString().trimmed();
  if (TMessageUtil::FConfirmacao(QString::fromUtf8("Confirma a exclusão deste material?"))) {
    PExcluiOuDesativa(codigo);
  }
  // The search is repeated with the same text, so the grid shows what the deletion or deactivation
  // has left.
  BtLocalizaClick();
}

// ------------------------------------------------------------------ other suppliers

void TMateriais::BtVariosForClick()
{
  auto* j = new TFCadMatFor(this);
  TExecutorModal::FExecuta(j);
}

void TMateriais::PAtualizaFornecedorPrincipal()
{
  std::optional<TFornecedorMaterial> p;
  try {
    p = FFornecedorPrincipal(cmj_db(), TCodigoMaterial::FFormaNormal(ui->CodMat->text().trimmed()));
  } catch (const EErro&) {
  }
  if (!p) {
    ui->CodFornec->clear();
    ui->MostraFornecedor->clear();
    TMessageUtil::PFoco(ui->CodFornec);
  } else {
    TMessageUtil::PFoco(ui->BtOk);
  }
}

// ------------------------------------------------------------------ keys

bool TMateriais::FTeclaEnter()
{
  // Returning true ends the key here; the base method is called when the focus may go on to the
  // next input. The search text and the grid come first because Enter has a meaning of its own
  // there.
  QWidget* w = focusWidget();
  if (w == ui->EdPesquisa) {
    BtLocalizaClick();
    return true;
  }
  if (w == ui->GridMat) {
    PEscolheLinha();
    return true;
  }
  if (PChecaPisCofinsEnter(w)) return TFrmBasico::FTeclaEnter();
  const int n = FCheckDoCampo(w);
  // With automatic numbering a new material has no code to check yet.
  if (n == 1 && m_opcao == u"I" && TCodigoMaterial::FTipoNumeracao(cmj_db()) != u"M") return TFrmBasico::FTeclaEnter();
  if (n > 0 && !m_opcao.isEmpty()) {
    if (n == 1 && m_opcao != u"I") m_codigoLembrado = ui->CodMat->text().trimmed();
    // A refused input keeps the focus. In a change this is also the way out after loading the
    // material, with the focus already on the reference, which would otherwise be skipped.
    if (!FChecaCampo(n, true)) return true;
    // After the deletion sequence the code waits for the next material.
    if (n == 1 && m_opcao == u"E") return true;
    if (focusWidget() != w) return true;  // the check moved the focus itself
    // No supplier chosen in the search: the focus stays on its code.
    if (n == 14 && ui->CodFornec->text().trimmed().isEmpty()) return true;
  }
  return TFrmBasico::FTeclaEnter();
}

// In any option, the search included, Esc does the same as "Cancelar"; only an idle window leaves
// the key to the base class.
bool TMateriais::FTeclaEsc()
{
  if (m_opcao.isEmpty()) return TFrmBasico::FTeclaEsc();
  PCamposLimpa();
  PVoltaOcioso();
  return true;
}

namespace {
bool cmj_clica(QPushButton* b)
{
  // The function keys obey the state of the buttons. click() ignores a disabled button but not a
  // hidden one, so without this test F2 could start an inclusion in the middle of the search.
  // False reports the key as unused.
  if (!b->isVisible() || !b->isEnabled()) return false;
  b->click();
  return true;
}
} // namespace

bool TMateriais::FTeclaF2() { return cmj_clica(ui->BtInc); }
bool TMateriais::FTeclaF3() { return cmj_clica(ui->BtAlt); }
bool TMateriais::FTeclaF4() { return cmj_clica(ui->BtExc); }
bool TMateriais::FTeclaF5() { return cmj_clica(ui->BtCons); }
bool TMateriais::FTeclaF6() { return cmj_clica(ui->BtLista); }
bool TMateriais::FTeclaF8() { return cmj_clica(ui->BtPesq); }
bool TMateriais::FTeclaF12() { return cmj_clica(ui->BtVariosFor); }

bool TMateriais::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::FocusIn) {
    const std::pair<TComboLookup*, QLineEdit*> listas[] = {{ui->MostraGrupo, ui->CodGrupo},
                                                           {ui->MostraSubGrupo, ui->CodSubGrupo},
                                                           {ui->mostralocal, ui->CodLocal},
                                                           {ui->MostraEmpresa, ui->CodEmpresa}};
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    for (const auto& [lista, codigo] : listas) {
      // Entered with Enter the list drops down by itself; the focus given
      // back by a closing list or box is no entering.
      if (alvo != lista || razao == Qt::PopupFocusReason || razao == Qt::ActiveWindowFocusReason || FEnterEmCurso() ||
          !codigo->text().trimmed().isEmpty())
        continue;
      TComboLookup* l = lista;
      // Delayed until the focus change is complete. The list is the timer's context, so nothing
      // runs if it is destroyed first, and the conditions are tested then because the focus may
      // have moved on meanwhile.
      QTimer::singleShot(0, l, [l] {
        if (l->hasFocus() && l->isEnabled() && l->count() > 0 && !l->ListVisible()) l->PAbreLista();
      });
    }
  }
  // Entering the exit unit of a new material while it is empty: the entry unit.
  if (alvo == ui->UnidSai && evento->type() == QEvent::FocusIn && m_opcao == u"I"
      && ui->UnidSai->text().trimmed().isEmpty())
    ui->UnidSai->setText(ui->UnidEnt->text());
  if (alvo == ui->GridMat && alvo == QApplication::focusWidget() && evento->type() == QEvent::KeyPress
      && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
    PExcluiDaGrade();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TMateriais::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Tried at each showing until it succeeds once; later showings leave the window where the user
  // put it.
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  // As an MDI child the window is activated by its MDI area (coming back
  // from the locations register, say), not by an activation change.
  QMdiSubWindow* moldura = nullptr;
  for (QWidget* w = parentWidget(); w && !moldura; w = w->parentWidget()) moldura = qobject_cast<QMdiSubWindow*>(w);
  // showEvent runs at every showing, so the flag keeps the connection from being made twice, which
  // would run FormActivate twice for one activation.
  if (!m_mdi && moldura && moldura->mdiArea()) {
    m_mdi = true;
    connect(moldura->mdiArea(), &QMdiArea::subWindowActivated, this, [this, moldura](QMdiSubWindow* ativa) {
      if (ativa == moldura) FormActivate();
    });
  }
}

void TMateriais::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  // The event comes both on gaining and on losing the activation; only the first one counts.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// Activated while idle: the option buttons by level and the locations read
// again (one may have been added meanwhile).
void TMateriais::FormActivate()
{
  // HabilitaOpcao clears the inputs, so this must not run while an option is open: coming back
  // from another window would lose what was typed.
  if (m_opcao.isEmpty()) {
    HabilitaOpcao();
    ui->BtVoltar->hide();
    try {
      const QVariant chave = ui->mostralocal->KeyValue();
      ui->mostralocal->clear();
      for (const auto& [codigo, descricao] : FLocaisMateriais(cmj_db())) ui->mostralocal->adicionaItem(descricao, codigo);
      ui->mostralocal->setKeyValue(chave);
    } catch (const EErro&) {
    }
  }
}
