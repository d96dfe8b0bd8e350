/*
 * A modal dialog asking whether to print, view or cancel a report, with an optional page range and
 * text file. ShowModal() notes the window in front, showing resets the controls, and a posted
 * event then looks up the report's settings once the dialog is active. A button stores its letter
 * in OpcaoImpressao, PPropriedadesImp() copies the choices into the result members, and done()
 * clears the inputs. One instance is shared, so m_chave and m_paginasPadrao must be set anew
 * before each showing. Leaving an edit triggers its validation through the application's focus
 * signal.
 */
#include "reporting/textprint/UTelaImp.h"
#include "ui_UTelaImp.h"
#include "reporting/textprint/UAmbienteImpressao.h"
#include "reporting/textprint/UConfigImp.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UIntervaloPaginas.h"
#include "reporting/textprint/URelatorpDAO.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QTimer>
#include <algorithm>

namespace {
// Minimum sizes; PAjustaTamanho() goes beyond them when the texts need more room.
constexpr int kLargura = 287;
constexpr int kAlturaBotoes = 161;
constexpr int kAlturaExpandida = 331;
// Set while the dialog waits to become the active window to run its
// activation (the report's settings looked up, their warning shown).
constexpr char kAtivacaoPendente[] = "ativacaoPendente";
// How long the dialog waits for the window system to activate it before
// running its activation anyway.
constexpr int kEsperaAtivacaoMs = 500;
// Posted to the dialog to run its pending activation.
const QEvent::Type kEventoAtivacao = static_cast<QEvent::Type>(QEvent::registerEventType());

// The activation runs once the dialog is the active window, so that what it
// shows ("Relatório não configurado." pointing at CONFIGURAR) comes up over
// the dialog, where that button is, and not over the report window that
// opened it or over nothing.
void pedeAtivacao(QDialog* dialogo)
{
  // Works as a one-shot flag. Both window activation and the timer may post the event, but the
  // first one handled clears the flag and the later one does nothing.
  dialogo->setProperty(kAtivacaoPendente, true);
  // Posted even when already active, so the settings lookup and its messages run after the current
  // handler has returned.
  if (dialogo->isActiveWindow()) {
    QCoreApplication::postEvent(dialogo, new QEvent(kEventoAtivacao));
    return;
  }
  dialogo->activateWindow();
  // A window system that never activates it: the dialog still does its work.
  QTimer::singleShot(kEsperaAtivacaoMs, dialogo,
                     [dialogo] { QCoreApplication::postEvent(dialogo, new QEvent(kEventoAtivacao)); });
}

// The folder part of a typed name ("" for a bare name).
QString pastaDe(const QString& nome)
{
  // "/tmp/a.txt" gives "/tmp/" and "a.txt" gives "".
  const int barra = int(nome.lastIndexOf(QLatin1Char('/')));
  return barra >= 0 ? nome.left(barra + 1) : QString();
}

QString trocaExtensaoTxt(const QString& nome)
{
  const int barra = int(nome.lastIndexOf(QLatin1Char('/')));
  // A dot counts only after the last slash: "rel.prn" becomes "rel.txt", while "/dados.v1/rel"
  // becomes "/dados.v1/rel.txt" with its folder untouched.
  const int ponto = int(nome.lastIndexOf(QLatin1Char('.')));
  return (ponto > barra ? nome.left(ponto) : nome) + QStringLiteral(".txt");
}
} // namespace

TTelaImp* TTelaImp::instancia()
{
  static TTelaImp* unica = nullptr;
  if (!unica) {
    unica = new TTelaImp();
    // The static pointer outlives each closing, so the dialog must not delete itself when closed.
    unica->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, unica, &QObject::deleteLater);
  }
  return unica;
}

TTelaImp::TTelaImp(QWidget* pai) : QDialog(pai), ui(std::make_unique<Ui::TTelaImp>())
{
  ui->setupUi(this);
  setWindowTitle(QStringLiteral("Você Deseja?"));
  OpcaoImpressao = QStringLiteral("C");
  m_chave.clear();
  m_paginasPadrao.clear();

  connect(ui->BtImprimir, &QPushButton::clicked, this, &TTelaImp::BtImprimirClick);
  connect(ui->BtVisualizar, &QPushButton::clicked, this, &TTelaImp::BtVisualizarClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TTelaImp::BtCancelarClick);
  connect(ui->BtConfigurar, &QPushButton::clicked, this, &TTelaImp::BtConfigurarClick);
  connect(ui->BtArqPag, &QPushButton::clicked, this, &TTelaImp::BtArqPagClick);

  // Page choice.
  connect(ui->edPaginas, &QLineEdit::textEdited, this, [this](const QString& t) {
    (t.isEmpty() ? ui->pgTodas : ui->pgPaginas)->setChecked(true);
  });
  // clicked, unlike toggled, is not emitted by setChecked(), so the reset in FormShow() neither
  // clears the page text nor moves the focus.
  connect(ui->pgTodas, &QRadioButton::clicked, this, [this] { ui->edPaginas->clear(); });
  connect(ui->pgPaginas, &QRadioButton::clicked, this, [this] { ui->edPaginas->setFocus(); });

  // File choice.
  for (QCheckBox* caixa : {ui->cbSalvarArq, ui->cbImprimirArq}) {
    // toggled also reports changes made by code, clicked only real or simulated clicks. It is
    // emitted before clicked, so the edit is already enabled when the next handler tries to focus
    // it.
    connect(caixa, &QCheckBox::toggled, this, [this, caixa] { EnabledArq(caixa); });
    connect(caixa, &QCheckBox::clicked, this, [this, caixa] { caixaMarcadaPeloUsuario(caixa); });
  }
  for (QLineEdit* edit : {ui->edSalvarArq, ui->edImprimirArq})
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& t) {
      // Erasing the last character unticks the box again, which disables the edit.
      caixaDe(edit)->setChecked(!t.isEmpty());
    });
  connect(ui->btMostrarArq1, &QToolButton::clicked, this, [this] { btMostrarArqClick(ui->btMostrarArq1); });
  connect(ui->btMostrarArq2, &QToolButton::clicked, this, [this] { btMostrarArqClick(ui->btMostrarArq2); });

  for (QObject* o : std::initializer_list<QObject*>{ui->lbSalvarArq, ui->lbImprimirArq, ui->edPaginas,
                                                   ui->edSalvarArq, ui->edImprimirArq})
    o->installEventFilter(this);
  // The dialog filters its own events too, as the activation is handled in eventFilter().
  installEventFilter(this);
  // This signal covers the whole application, so aoMudarFoco() must sort out changes that do not
  // concern the dialog.
  connect(qApp, &QApplication::focusChanged, this, &TTelaImp::aoMudarFoco);
}

TTelaImp::~TTelaImp() = default;

// These three helpers pair each box with its edit and button. Anything other than the save control
// is taken as the print one.
QCheckBox* TTelaImp::caixaDe(QLineEdit* edit) const { return edit == ui->edSalvarArq ? ui->cbSalvarArq : ui->cbImprimirArq; }
QLineEdit* TTelaImp::editDe(QCheckBox* caixa) const { return caixa == ui->cbSalvarArq ? ui->edSalvarArq : ui->edImprimirArq; }
QToolButton* TTelaImp::botaoDe(QCheckBox* caixa) const
{
  return caixa == ui->cbSalvarArq ? ui->btMostrarArq1 : ui->btMostrarArq2;
}

int TTelaImp::ShowModal()
{
  // Known before the dialog itself becomes the active window.
  QWidget* janela = TAmbienteImpressao::janelaAtiva();
  // The dialog itself is never recorded, since done() activates this window afterwards.
  m_janelaRelatorio = janela != this ? janela : nullptr;
  return TExecutorModal::FExecuta(this);
}

// Before done() has cleared it, the window noted by ShowModal() wins; otherwise the currently
// active one is used, and the result can be null.
QWidget* TTelaImp::janelaRelatorio() const
{
  if (m_janelaRelatorio) return m_janelaRelatorio;
  QWidget* janela = TAmbienteImpressao::janelaAtiva();
  return janela != this ? janela : nullptr;
}

// isHidden() reflects the group's own setting. isVisible() would also be false while the dialog
// itself is not on screen.
bool TTelaImp::expandido() const { return !ui->GbArquivo->isHidden(); }

void TTelaImp::PAjustaTamanho(bool expandir)
{
  ui->GbArquivo->setVisible(expandir);
  ui->GbPaginas->setVisible(expandir);
  // The designed sizes, or what the texts need at the font in use: the same
  // width in both heights, wide enough for the groups even while hidden.
  QLayout* l = layout();
  const QMargins margens = l->contentsMargins();
  // The hidden groups' size hints are included, so the width does not jump when the dialog is
  // expanded.
  int largura = ui->layoutBotoes->sizeHint().width();
  for (QWidget* grupo : {static_cast<QWidget*>(ui->GbArquivo), static_cast<QWidget*>(ui->GbPaginas)})
    largura = std::max(largura, grupo->sizeHint().width());
  largura = std::max(kLargura, largura + margens.left() + margens.right());
  // Visibility has just changed, so cached layout sizes must be dropped before the height is
  // measured.
  l->invalidate();
  const int altura = l->hasHeightForWidth() ? l->totalHeightForWidth(largura) : l->totalSizeHint().height();
  // The larger value wins: collapsed, a needed height of 150 gives 161, and 180 gives 180.
  setFixedSize(largura, std::max(expandir ? kAlturaExpandida : kAlturaBotoes, altura));
}

// ---------------------------------------------------------------- showing

void TTelaImp::showEvent(QShowEvent* e)
{
  // The controls are reset before the base class handles the event, and activation is requested
  // last, when m_mostrado is already set.
  FormShow();
  QDialog::showEvent(e);
  pedeAtivacao(this);
}

void TTelaImp::FormShow()
{
  TServicosJanelas::PAvisaExibicao(windowTitle());
  // Empty means no button was pressed yet. done() turns it into "C", so closing the window by
  // other means counts as cancelling.
  OpcaoImpressao.clear();
  m_mostrado = true;
  PAjustaTamanho(false);
  ui->BtArqPag->setText(QStringLiteral("&Arquivo/Pag(s)"));
  // setChecked(false) emits toggled; the flag keeps EnabledArq() out while the edits and buttons
  // are set here by hand.
  m_reentrada = true;
  for (QCheckBox* caixa : {ui->cbSalvarArq, ui->cbImprimirArq}) {
    caixa->setChecked(false);
    editDe(caixa)->clear();
    editDe(caixa)->setEnabled(false);
    botaoDe(caixa)->setEnabled(false);
  }
  m_reentrada = false;
  ui->pgTodas->setChecked(true);
  // setText() does not emit textEdited, so a default range is shown while "all pages" stays
  // selected until the user picks the range.
  ui->edPaginas->setText(m_paginasPadrao);
}

void TTelaImp::FormActivate()
{
  // Skips an activation that arrives after the dialog was answered.
  if (!m_mostrado) return;
  for (QWidget* b : std::initializer_list<QWidget*>{ui->BtImprimir, ui->BtVisualizar, ui->BtConfigurar,
                                                    ui->BtArqPag, ui->BtCancelar})
    b->setEnabled(true);
  // Keys are at most eight characters: "RelVendas01" becomes "RelVenda". Without a key, the report
  // window's object name is cut the same way.
  m_chave = m_chave.left(8);
  if (m_chave.isEmpty())
    if (QWidget* janela = janelaRelatorio()) m_chave = janela->objectName().left(8);
  try {
    TConsulta* relatorP = TDadosImpressao::RelatorP();
    PPreparaParametrosRelatorP(TAmbienteImpressao::codigoModulo(), m_chave, TAmbienteImpressao::nomeComputador(), relatorP);
    relatorP->Open();
    // The computer's own row comes first; only when there is none is the same query run again for
    // the default row.
    if (relatorP->IsEmpty()) {
      FParametroRelatorP(QStringLiteral("ConfigLocal"), relatorP).setAsString(QString::fromLatin1(TRelatorpDAO::kPadrao));
      relatorP->Open();
    }
    if (relatorP->IsEmpty())
      TMessageUtil::FInformacao(QStringLiteral("Relatório não configurado.\rClique no botão CONFIGURAR para configurá-lo."));
  } catch (const EErro& e) {
    // A database error is shown and the dialog stays open.
    TMessageUtil::FErro(e.mensagem());
  }
}

// ---------------------------------------------------------------- buttons

void TTelaImp::fechaCom(const QString& opcao)
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Must be set before done(), which would otherwise record a cancel.
  OpcaoImpressao = opcao;
  PPropriedadesImp();
  QApplication::restoreOverrideCursor();
  m_mostrado = false;
  done(QDialog::Accepted);
}

void TTelaImp::BtImprimirClick() { fechaCom(QStringLiteral("I")); }
void TTelaImp::BtVisualizarClick() { fechaCom(QStringLiteral("V")); }

void TTelaImp::BtCancelarClick()
{
  OpcaoImpressao = QStringLiteral("C");
  done(QDialog::Rejected);
}

void TTelaImp::BtConfigurarClick()
{
  QWidget* janela = janelaRelatorio();
  TConfigImp configuracao(m_chave, janela ? janela->windowTitle() : QString());
  TExecutorModal::FExecuta(&configuracao);
  // Runs the lookup again, so the row just saved is loaded, or the warning repeated if there is
  // still none.
  pedeAtivacao(this);
}

void TTelaImp::BtArqPagClick()
{
  const bool expandir = !expandido();
  PAjustaTamanho(expandir);
  ui->BtArqPag->setText(expandir ? QStringLiteral("&Arquivo/Pag(s) <<") : QStringLiteral("&Arquivo/Pag(s)"));
  if (expandir) ui->cbSalvarArq->setFocus();
}

void TTelaImp::PPropriedadesImp()
{
  // The shared instance still holds the previous answers, so every result starts from its default.
  PaginasImpressao.clear();
  ArquivoImpressao.clear();
  TodasPaginasImpressao = true;
  ImprimeArquivoSalvo = false;
  if (ui->pgPaginas->isChecked()) PaginasImpressao = ui->edPaginas->text();
  // Choosing a range but leaving it empty still means all pages. With "3" typed and the range
  // selected, PaginasImpressao is "3" and TodasPaginasImpressao is false.
  if (!ui->edPaginas->text().isEmpty()) TodasPaginasImpressao = ui->pgTodas->isChecked();
  if (ui->cbSalvarArq->isChecked() && !ui->edSalvarArq->text().trimmed().isEmpty())
    ArquivoImpressao = ui->edSalvarArq->text().trimmed();
  // EnabledArq() keeps the two boxes exclusive. If both were ticked, the file to print would win.
  if (ui->cbImprimirArq->isChecked() && !ui->edImprimirArq->text().trimmed().isEmpty()) {
    ArquivoImpressao = ui->edImprimirArq->text().trimmed();
    ImprimeArquivoSalvo = true;
  }
}

// Every way of closing ends here. The result members are kept for the caller; only the inputs for
// the next showing are cleared.
void TTelaImp::done(int resultado)
{
  if (OpcaoImpressao.isEmpty()) OpcaoImpressao = QStringLiteral("C");
  m_chave.clear();
  m_paginasPadrao.clear();
  m_mostrado = false;
  // Stops a timer or event still on its way from running the activation after closing.
  setProperty(kAtivacaoPendente, false);
  // Read before the member is cleared on the next line, or the window to return to would be lost.
  QWidget* janela = janelaRelatorio();
  m_janelaRelatorio = nullptr;
  QDialog::done(resultado);
  // The report window is active again.
  if (janela) janela->activateWindow();
}

// ---------------------------------------------------------------- pages

void TTelaImp::edPaginasExit()
{
  if (ui->edPaginas->text().isEmpty()) {
    ui->pgTodas->setChecked(true);
    return;
  }
  // An empty normalized range means invalid. A valid text stays as typed; the normalized form is
  // not written back.
  if (FNormalizaIntervaloPaginas(ui->edPaginas->text()).isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Intervalo de páginas inválido!"));
    ui->edPaginas->clear();
    ui->edPaginas->setFocus();
  }
}

// ---------------------------------------------------------------- files

void TTelaImp::EnabledArq(QCheckBox* caixa)
{
  // Unticking the other box below emits its toggled and re-enters this method. The nested call
  // returns here, so the outer one alone decides what is enabled.
  if (m_reentrada) return;
  m_reentrada = true;
  QCheckBox* outra = caixa == ui->cbSalvarArq ? ui->cbImprimirArq : ui->cbSalvarArq;
  const bool marcada = caixa->isChecked();
  editDe(caixa)->setEnabled(marcada);
  botaoDe(caixa)->setEnabled(marcada);
  if (marcada) {
    outra->setChecked(false);
    editDe(outra)->clear();
    // A name already given shuts the other choice off.
    if (!editDe(caixa)->text().isEmpty()) {
      editDe(outra)->setEnabled(false);
      botaoDe(outra)->setEnabled(false);
    }
  }
  m_reentrada = false;
}

void TTelaImp::caixaMarcadaPeloUsuario(QCheckBox* caixa)
{
  if (!caixa->isChecked()) return;
  QLineEdit* edit = editDe(caixa);
  if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
  else if (!edit->isEnabled()) edit->clear();
}

// False tells the caller to clear the edit and put the focus back. True means only that the caller
// need not do so: the edit may have been changed or emptied here.
bool TTelaImp::FValidaArquivo(const QString& nomeBruto, const QString& tipo)
{
  const QString nome = nomeBruto.trimmed();
  if (nome.isEmpty()) return true;
  QLineEdit* edit = tipo == QLatin1String("S") ? ui->edSalvarArq : ui->edImprimirArq;
  if (QFileInfo(nome).suffix().toUpper() != QLatin1String("TXT")) {
    TMessageUtil::FAlerta(QStringLiteral("Os Arquivos devem ser do Tipo Texto (.txt)!"));
    // The corrected name is offered instead of refused. With the focus back in the edit, it is
    // checked again when the user leaves.
    edit->setText(trocaExtensaoTxt(nome));
    edit->setFocus();
    return true;
  }
  const QString pasta = pastaDe(nome);
  // A bare name such as "rel.txt" has no folder part and is refused; "/tmp/rel.txt" passes when
  // /tmp is a folder.
  if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
    TMessageUtil::FAlerta(QStringLiteral("Nome de arquivo inválido!\rVerifique se o caminho informado existe."));
    return false;
  }
  if (QFileInfo::exists(nome)) {
    // Declining the overwrite empties the edit but still returns true, so edArquivoExit() goes on
    // to its empty-name branch.
    if (tipo == QLatin1String("S")) {
      if (TMessageUtil::FConfirmacao(QStringLiteral("Arquivo já existente. Deseja substituí-lo ?")))
        ui->pgTodas->setFocus();
      else
        ui->edSalvarArq->clear();
    }
    return true;
  }
  // Only a file to be printed must already exist; a new name is fine for saving.
  if (tipo == QLatin1String("I")) {
    TMessageUtil::FAlerta(QStringLiteral("Este arquivo não existe no diretório atual!"));
    return false;
  }
  return true;
}

void TTelaImp::edArquivoExit(QLineEdit* edit)
{
  const QString tipo = edit == ui->edSalvarArq ? QStringLiteral("S") : QStringLiteral("I");
  if (!FValidaArquivo(edit->text(), tipo)) {
    edit->clear();
    edit->setFocus();
    return;
  }
  edit->setText(edit->text().trimmed());
  if (edit->text().isEmpty()) {
    // Enter on an empty name opens the file chooser; leaving by Tab or mouse gives up the choice
    // and unticks the box.
    if (m_ultimaTecla == Qt::Key_Return || m_ultimaTecla == Qt::Key_Enter)
      btMostrarArqClick(edit == ui->edSalvarArq ? ui->btMostrarArq1 : ui->btMostrarArq2);
    else
      caixaDe(edit)->setChecked(false);
  }
}

void TTelaImp::btMostrarArqClick(QToolButton* botao)
{
  const bool salvar = botao == ui->btMostrarArq1;
  QLineEdit* edit = salvar ? ui->edSalvarArq : ui->edImprimirArq;
  const QString filtro = QStringLiteral("*.txt|*.txt");
  const QString escolhido =
    salvar ? TExecutorModal::FArquivoSalvar(this, QStringLiteral("Indique o local e digite o nome do arquivo a ser salvo."),
                                            edit->text(), filtro, QString())
           : TExecutorModal::FArquivoAbrir(this, QStringLiteral("Selecione o arquivo que deve ser impresso."), filtro);
  // A cancelled chooser leaves the name and box as they were.
  if (escolhido.isEmpty()) return;
  edit->setText(escolhido);
  // setText() does not emit textEdited, so the box has to be ticked here.
  caixaDe(edit)->setChecked(true);
  // While the edit has the focus, the check is left to its exit, which avoids asking twice.
  if (!edit->hasFocus() && !FValidaArquivo(edit->text(), salvar ? QStringLiteral("S") : QStringLiteral("I"))) {
    edit->clear();
    edit->setFocus();
  }
}

// ---------------------------------------------------------------- keys and focus

void TTelaImp::aoMudarFoco(QWidget* antigo, QWidget* novo)
{
  // antigo is null when the focus arrives from another application, so there is no edit to check.
  if (!isVisible() || !antigo) return;
  // Moving to "all pages" skips the check, because clicking it clears the range and a warning
  // would be pointless.
  if (antigo == ui->edPaginas && novo != ui->pgTodas) edPaginasExit();
  else if (antigo == ui->edSalvarArq || antigo == ui->edImprimirArq) edArquivoExit(static_cast<QLineEdit*>(antigo));
}

bool TTelaImp::eventFilter(QObject* alvo, QEvent* e)
{
  if (alvo == this) {
    if (e->type() == QEvent::WindowActivate && property(kAtivacaoPendente).toBool())
      QCoreApplication::postEvent(this, new QEvent(kEventoAtivacao));
    else if (e->type() == kEventoAtivacao && property(kAtivacaoPendente).toBool()) {
      // Cleared first, because a message box opened by FormActivate() reactivates the dialog when
      // it closes and would otherwise start the lookup again.
      setProperty(kAtivacaoPendente, false);
      if (isVisible()) FormActivate();
    }
    return QDialog::eventFilter(alvo, e);
  }
  // Remembered for edArquivoExit(). Enter moves the focus during the press, so the key is still
  // set when the edit is left; its release resets it.
  if (e->type() == QEvent::KeyPress) m_ultimaTecla = static_cast<QKeyEvent*>(e)->key();
  else if (e->type() == QEvent::KeyRelease) m_ultimaTecla = 0;
  else if (e->type() == QEvent::MouseButtonPress) {
    // click() behaves like the user's own click, emitting both toggled and clicked, so the label
    // also moves the focus to the edit.
    if (alvo == ui->lbSalvarArq) ui->cbSalvarArq->click();
    else if (alvo == ui->lbImprimirArq) ui->cbImprimirArq->click();
    else if (alvo == ui->edPaginas) ui->pgPaginas->setChecked(true);
  }
  return QDialog::eventFilter(alvo, e);
}

void TTelaImp::keyPressEvent(QKeyEvent* e)
{
  m_ultimaTecla = e->key();
  switch (e->key()) {
  case Qt::Key_Escape:
    // Goes through the cancel button's handler so that OpcaoImpressao becomes "C", whatever it
    // held.
    BtCancelarClick();
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Enter moves on like Tab instead of pressing a default button, and the focus change sets off
    // the validation of the edit being left.
    focusNextChild();
    return;
  default:
    QDialog::keyPressEvent(e);
  }
}
