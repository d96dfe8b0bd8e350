/*
 * Lets an operator tick which reports a user may use, and copies permissions from one user to
 * others in a second dialog. The first dialog keeps the report list in memory with two flags a
 * row, marker and delete, and typing or picking a user sets the markers from the stored
 * permissions. Clicks and keys change just these flags; Ok turns them into a list of changes,
 * hands it to m_permissoes and resets the window. The user field is the master: the combo follows
 * its text, and marking is refused unless that text is an offered user. The copy dialog works on
 * the stored permissions directly, so the first dialog reloads after it closes.
 */
#include "reporting/reporttool/UFrmPermissoesRelatorios.h"

#include "base/UExcecao.h"
#include "controles/UDadosMemoria.h"
#include "controles/UExecutorModal.h"
#include "controles/UFuncoesGrade.h"
#include "controles/UGradeDados.h"
#include "controles/UServicosJanelas.h"
#include "mensagens/UMessageUtil.h"
#include "reporting/textprint/UAmbienteImpressao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace ExprRelatorio;

namespace {
// Fields of the in-memory report list. The marker and delete fields hold "S" or "N"; the delete
// field is never shown and records that a row was unmarked by hand, which a marker of "N" alone
// cannot tell from a report that was never granted.
const QString fpr_Marcador = QStringLiteral("MARCADOR");
const QString fpr_Apagar = QStringLiteral("APAGAR");
const QString fpr_Codigo = QStringLiteral("CODQUERY");
const QString fpr_Descricao = QStringLiteral("DESCRICAO");

// Creates a button owned by pai and placed in layout. Auto-default is switched off because a
// QDialog would otherwise press such a button on Enter, a key these windows use to move the focus.
QPushButton* fpr_botao(const QString& nome, const QString& texto, QWidget* pai, QLayout* layout)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  layout->addWidget(b);
  return b;
}
} // namespace

// ------------------------------------------------------------- rights window

TFrmRelacionaUsuarioRelatorios::TFrmRelacionaUsuarioRelatorios(TConexaoBanco* conexao, QWidget* pai)
  : QDialog(pai), m_conexao(conexao), m_permissoes(conexao), m_relatorios(new TDadosMemoria(this))
{
  setObjectName(QStringLiteral("FrmRelacionaUsuarioRelatorios"));
  setWindowTitle(QStringLiteral("Relaciona Usuário x Relatórios"));
  auto* geral = new QVBoxLayout(this);
  auto* linhaUsuario = new QHBoxLayout;
  linhaUsuario->addWidget(new QLabel(QStringLiteral("Usuário"), this));
  edtUsuario = new QLineEdit(this);
  edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
  edtUsuario->setMaxLength(10);
  linhaUsuario->addWidget(edtUsuario);
  cmbUsuarios = new QComboBox(this);
  cmbUsuarios->setObjectName(QStringLiteral("cmbUsuarios"));
  linhaUsuario->addWidget(cmbUsuarios, 1);
  geral->addLayout(linhaUsuario);

  m_relatorios->adicionaCampo(fpr_Marcador, TTipoCampo::ftString, 1);
  m_relatorios->adicionaCampo(fpr_Descricao, TTipoCampo::ftString, 60);
  m_relatorios->adicionaCampo(fpr_Apagar, TTipoCampo::ftString, 1);
  m_relatorios->adicionaCampo(fpr_Codigo, TTipoCampo::ftInteger);
  grdRelatorios = new TGradeDados(this);
  grdRelatorios->setObjectName(QStringLiteral("grdRelatorios"));
  grdRelatorios->setDados(m_relatorios);
  // The order of these columns matters: grdRelatoriosKeyDown counts on the marker being column 0
  // and the code column 1, and the title loop below picks 0 and 2 by number.
  grdRelatorios->adicionaColuna(fpr_Marcador, QStringLiteral(" "), 24);
  grdRelatorios->adicionaColuna(fpr_Codigo, QStringLiteral("Código"), 60);
  grdRelatorios->adicionaColuna(fpr_Descricao, QStringLiteral("Descrição"), 360);
  // Only the code's title is centred.
  for (int c : {0, 2}) {
    TColunaGrade coluna = grdRelatorios->coluna(c);
    coluna.alinhamentoTitulo = Qt::AlignLeft | Qt::AlignVCenter;
    grdRelatorios->setColuna(c, coluna);
  }
  // Both objects need the filter: key presses arrive at the grid itself, while wheel events arrive
  // at its viewport.
  grdRelatorios->installEventFilter(this);
  grdRelatorios->viewport()->installEventFilter(this);
  m_imagens = FImagensMarcador();
  grdRelatorios->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    return PDesenhaMarcador(p, opcao, indice, grdRelatorios, m_imagens);
  });
  geral->addWidget(grdRelatorios, 1);

  chkTodosRelatorios = new QCheckBox(QStringLiteral("Marca todos"), this);
  chkTodosRelatorios->setObjectName(QStringLiteral("chkTodosRelatorios"));
  geral->addWidget(chkTodosRelatorios);
  auto* botoes = new QHBoxLayout;
  btnClonarPermissoes = fpr_botao(QStringLiteral("btnClonarPermissoes"), QStringLiteral("Clonar permissões"), this, botoes);
  botoes->addStretch();
  btnOk = fpr_botao(QStringLiteral("btnOk"), QStringLiteral("&Ok"), this, botoes);
  btnCancelar = fpr_botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), this, botoes);
  btnSair = fpr_botao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this, botoes);
  geral->addLayout(botoes);

  // The combo shows the name and carries the user code as item data. The same codes go into
  // m_oferecidos, against which usuarioOferecido later checks the typed text. All filling is done
  // before the signals are connected, so no handler runs during it.
  for (const TUsuarioOferecido& u : m_permissoes.UsuariosOferecidos(TAmbienteImpressao::codEmpresaLogada())) {
    cmbUsuarios->addItem(u.nome, u.usuario);
    m_oferecidos.insert(u.usuario);
  }
  // Qt selects the first item added to an empty combo; -1 takes that back, so the window opens
  // with no user chosen.
  cmbUsuarios->setCurrentIndex(-1);
  cmbUsuarios->installEventFilter(this);
  PCarregaRelatorios();

  // textEdited comes from typing and not from setText, so writing the capitals back does not call
  // this again. setText sends the cursor to the end, hence the saved position: typing x between A
  // and B gives AXB with the cursor still at 2, not 3.
  connect(edtUsuario, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int pos = edtUsuario->cursorPosition();
    edtUsuario->setText(t.toUpper());
    edtUsuario->setCursorPosition(pos);
  });
  // Unlike textEdited, this signal also fires for setText and clear, so a user picked in the combo
  // or a rejected name passes through edtUsuarioChange too.
  connect(edtUsuario, &QLineEdit::textChanged, this, [this] { edtUsuarioChange(); });
  connect(edtUsuario, &QLineEdit::returnPressed, this, [this] { edtUsuarioExit(); });
  connect(cmbUsuarios, &QComboBox::activated, this, [this] { cmbUsuariosClick(); });
  connect(grdRelatorios, &QAbstractItemView::doubleClicked, this, [this] { grdRelatoriosDblClick(); });
  connect(grdRelatorios->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int coluna) { grdRelatoriosTitleClick(coluna); });
  connect(chkTodosRelatorios, &QCheckBox::clicked, this, [this] { chkTodosRelatoriosClick(); });
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { PReinicia(); });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnClonarPermissoes, &QPushButton::clicked, this, [this] { btnClonarPermissoesClick(); });
}

// Exact, case-sensitive match against the users put in the combo; the typed text is already in
// capitals when it gets here.
bool TFrmRelacionaUsuarioRelatorios::usuarioOferecido(const QString& usuario) const
{
  return m_oferecidos.contains(usuario);
}

// Rebuilds the list from the catalogue with both flags at "N", which drops marks not yet saved.
// PReinicia relies on this as its reset. An empty catalogue leaves the grid without a current
// record.
void TFrmRelacionaUsuarioRelatorios::PCarregaRelatorios()
{
  m_relatorios->limpa();
  for (const TRelatorioCatalogo& r : m_permissoes.Relatorios())
    m_relatorios->adiciona({{fpr_Marcador, QStringLiteral("N")},
                            {fpr_Descricao, r.descricao},
                            {fpr_Apagar, QStringLiteral("N")},
                            {fpr_Codigo, r.codQuery}});
  grdRelatorios->repinta();
  if (m_relatorios->RecordCount() > 0) grdRelatorios->setRegistroAtual(0);
}

void TFrmRelacionaUsuarioRelatorios::PDesmarcaTodos()
{
  for (int l = 0; l < m_relatorios->RecordCount(); ++l) m_relatorios->setValor(l, fpr_Marcador, QStringLiteral("N"));
  grdRelatorios->repinta();
}

// Reads the user's codes once and compares every row with them. With codes 5 and 9 stored, row 5
// gets "S" and row 7 gets "N". The delete flag goes back to "N" everywhere, since a freshly loaded
// row has no pending removal.
void TFrmRelacionaUsuarioRelatorios::PCarregaPermissoes(const QString& usuario)
{
  const QSet<int> codigos = m_permissoes.Permissoes(usuario);
  for (int l = 0; l < m_relatorios->RecordCount(); ++l) {
    const bool marcado = codigos.contains(m_relatorios->valor(l, fpr_Codigo).toInt());
    m_relatorios->setValor(l, fpr_Marcador, marcado ? QStringLiteral("S") : QStringLiteral("N"));
    m_relatorios->setValor(l, fpr_Apagar, QStringLiteral("N"));
  }
  grdRelatorios->repinta();
}

// Runs at each change of the text, so permissions are read only once the text is a complete
// offered user; a partial name just clears the markers. findData gives -1 for an unknown user,
// which empties the combo. Setting the index from code does not emit activated, so
// cmbUsuariosClick is not called back.
void TFrmRelacionaUsuarioRelatorios::edtUsuarioChange()
{
  const QString texto = edtUsuario->text();
  if (texto.trimmed().isEmpty()) {
    cmbUsuarios->setCurrentIndex(-1);
    PDesmarcaTodos();
    return;
  }
  cmbUsuarios->setCurrentIndex(cmbUsuarios->findData(texto));
  if (usuarioOferecido(texto)) PCarregaPermissoes(texto);
  else PDesmarcaTodos();
}

void TFrmRelacionaUsuarioRelatorios::edtUsuarioExit()
{
  const QString texto = edtUsuario->text();
  // clear() fires edtUsuarioChange, which resets the combo and the markers, so nothing of the
  // refused name stays on screen.
  if (!texto.trimmed().isEmpty() && !usuarioOferecido(texto)) {
    TMessageUtil::FAlerta(QStringLiteral("Usuário não localizado."));
    edtUsuario->clear();
    edtUsuario->setFocus();
    return;
  }
  PCarregaPermissoes(texto.trimmed().isEmpty() ? QString() : texto);
  focusNextChild();
}

void TFrmRelacionaUsuarioRelatorios::cmbUsuariosClick()
{
  const QString usuario = cmbUsuarios->currentData().toString();
  if (usuario.isEmpty()) return;
  // setText emits no textChanged when the field already holds this user, so the load below is what
  // restores the stored marks when the same user is picked again.
  edtUsuario->setText(usuario);
  PCarregaPermissoes(usuario);
}

// Toggles the current report, from a double click or the space key. PMarcaRegistro must come
// first, because the delete flag is taken from the marker it leaves: a marker now "N" gives delete
// "S", and marking the row again gives delete "N". Without a current record, row 0 is used.
void TFrmRelacionaUsuarioRelatorios::grdRelatoriosDblClick()
{
  if (!usuarioOferecido(edtUsuario->text()) || m_relatorios->IsEmpty()) return;
  const int atual = qMax(0, grdRelatorios->registroAtual());
  PMarcaRegistro(grdRelatorios, m_relatorios, chkTodosRelatorios);
  const bool marcado = m_relatorios->valor(atual, fpr_Marcador).toString() == QLatin1String("S");
  m_relatorios->setValor(atual, fpr_Apagar, marcado ? QStringLiteral("N") : QStringLiteral("S"));
  grdRelatorios->repinta();
}

// Same rule as for a single row, applied to the whole list: after unmarking all, every report is
// flagged for deletion, including those the user never had.
void TFrmRelacionaUsuarioRelatorios::chkTodosRelatoriosClick()
{
  if (!usuarioOferecido(edtUsuario->text())) return;
  PMarcaTodos(m_relatorios, chkTodosRelatorios);
  for (int l = 0; l < m_relatorios->RecordCount(); ++l) {
    const bool marcado = m_relatorios->valor(l, fpr_Marcador).toString() == QLatin1String("S");
    m_relatorios->setValor(l, fpr_Apagar, marcado ? QStringLiteral("N") : QStringLiteral("S"));
  }
  grdRelatorios->repinta();
}

// Turns the row flags into changes. Marker "S" with delete "N" grants, marker "N" with delete "S"
// removes, and "N" with "N" is left out. Marks loaded from the database and not touched are sent
// as well, so Grava receives grants that already exist.
void TFrmRelacionaUsuarioRelatorios::btnOkClick()
{
  QList<TAlteracaoPermissao> alteracoes;
  const QString usuario = edtUsuario->text();
  for (int l = 0; l < m_relatorios->RecordCount(); ++l) {
    const bool marcado = m_relatorios->valor(l, fpr_Marcador).toString() == QLatin1String("S");
    const bool apagar = m_relatorios->valor(l, fpr_Apagar).toString() == QLatin1String("S");
    if (marcado || apagar) alteracoes.append({m_relatorios->valor(l, fpr_Codigo).toInt(), usuario, apagar});
  }
  if (alteracoes.isEmpty()) return;
  try {
    m_permissoes.Grava(alteracoes);
  } catch (const EErro& e) {
    // Leaving without PReinicia keeps the marks on screen, so the operator can try again.
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  TMessageUtil::FInformacao(QStringLiteral("Permissões gravadas"));
  PReinicia();
}

// Brings the window back to its opening state. The blocker keeps clear() from running
// edtUsuarioChange, as the combo and the list are reset here anyway. setChecked emits no clicked
// signal, so chkTodosRelatoriosClick does not run either.
void TFrmRelacionaUsuarioRelatorios::PReinicia()
{
  PCarregaRelatorios();
  QSignalBlocker bloqueio(edtUsuario);
  edtUsuario->clear();
  cmbUsuarios->setCurrentIndex(-1);
  chkTodosRelatorios->setChecked(false);
}

void TFrmRelacionaUsuarioRelatorios::btnClonarPermissoesClick()
{
  // The copy window lives on the stack and is gone when this method returns. The reset follows
  // even a cancelled copy, so marks not saved are lost in both cases.
  TFrmClonarPermissoes copia(m_conexao, this);
  TExecutorModal::FExecuta(&copia);
  PReinicia();
}

void TFrmRelacionaUsuarioRelatorios::cmbUsuariosEnter()
{
  if (edtUsuario->text().trimmed().isEmpty()) cmbUsuarios->showPopup();
}

void TFrmRelacionaUsuarioRelatorios::grdRelatoriosTitleClick(int coluna)
{
  POrdenaColunaGrid(grdRelatorios, coluna);
}

// Keys of the report grid; true when the key was taken here.
bool TFrmRelacionaUsuarioRelatorios::grdRelatoriosKeyDown(QKeyEvent* tecla)
{
  const int atual = grdRelatorios->registroAtual();
  // Also true for an empty list, where -1 >= -1, so the branches below never step to a row that
  // does not exist.
  const bool ultimo = atual >= m_relatorios->RecordCount() - 1;
  switch (tecla->key()) {
  case Qt::Key_Space:
    grdRelatoriosDblClick();
    return true;
  case Qt::Key_Delete:
    // Ctrl+Delete is swallowed; a plain Delete goes on to the grid.
    return (tecla->modifiers() & Qt::ControlModifier) != 0;
  case Qt::Key_Down:
    return ultimo;
  case Qt::Key_Tab:
    if (!ultimo) focusNextChild();
    return true;
  case Qt::Key_Return:
  // Enter walks the cells: from the marker to the code in the same row, then to the marker of the
  // next row, and out of the grid after the last one. With two rows the path is (0,0), (0,1),
  // (1,0), (1,1), next control.
  case Qt::Key_Enter: {
    const int coluna = qMax(0, grdRelatorios->currentIndex().column());
    if (coluna == 0 && !m_relatorios->IsEmpty()) {
      grdRelatorios->setCurrentIndex(grdRelatorios->model()->index(qMax(0, atual), 1));
    } else if (ultimo) {
      focusNextChild();
    } else {
      grdRelatorios->setCurrentIndex(grdRelatorios->model()->index(atual + 1, 0));
    }
    return true;
  }
  default:
    return false;
  }
}

bool TFrmRelacionaUsuarioRelatorios::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == grdRelatorios && evento->type() == QEvent::KeyPress)
    return grdRelatoriosKeyDown(static_cast<QKeyEvent*>(evento));
  // While the window is active the wheel over the focused grid moves one
  // report: towards the user down, away from the user up.
  if (alvo == grdRelatorios->viewport() && evento->type() == QEvent::Wheel && isActiveWindow() &&
      grdRelatorios->hasFocus()) {
    const int giro = static_cast<QWheelEvent*>(evento)->angleDelta().y();
    if (giro == 0) return true;
    // The wheel turn becomes an arrow key sent to the grid, so it passes through this same filter
    // and Down on the last row is stopped there too. sendEvent delivers at once, which allows the
    // event to live on the stack.
    QKeyEvent seta(QEvent::KeyPress, giro < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(grdRelatorios, &seta);
    return true;
  }
  // Entering the combo (not coming back from its own list) drops it down.
  if (alvo == cmbUsuarios && evento->type() == QEvent::FocusIn) {
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    // The two excluded reasons are the combo's list closing and the window becoming active again;
    // without them the list would drop down again right after being closed. The event still goes
    // on to the combo.
    if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) cmbUsuariosEnter();
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFrmRelacionaUsuarioRelatorios::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  // Spontaneous show events come from the window system, such as a restore after minimising, and
  // are not announced again.
  if (!evento->spontaneous()) TServicosJanelas::PAvisaExibicao(windowTitle());
}

// Closing ends the window's work: what was marked and not saved is dropped,
// so the window opens again as new.
void TFrmRelacionaUsuarioRelatorios::done(int resultado)
{
  // The Sair button and Escape both end in reject(), which calls done(), so this reset covers them
  // as well as the window's own close button.
  PReinicia();
  QDialog::done(resultado);
}

void TFrmRelacionaUsuarioRelatorios::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  // Enter moves the focus and does not reach QDialog. The user field is left out because its
  // returnPressed signal already runs edtUsuarioExit.
  if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() != edtUsuario) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

// --------------------------------------------------------------- copy window

TFrmClonarPermissoes::TFrmClonarPermissoes(TConexaoBanco* conexao, QWidget* pai)
  : QDialog(pai), m_permissoes(conexao)
{
  setObjectName(QStringLiteral("FrmClonarPermissoes"));
  setWindowTitle(QStringLiteral("Clonar permissões"));
  auto* geral = new QVBoxLayout(this);
  geral->addWidget(new QLabel(QStringLiteral("Clonar permissões do usuário"), this));
  cmbUsuarios = new QComboBox(this);
  cmbUsuarios->setObjectName(QStringLiteral("cmbUsuarios"));
  geral->addWidget(cmbUsuarios);
  geral->addWidget(new QLabel(QStringLiteral("Para os usuários"), this));
  chkListUsuarios = new QListWidget(this);
  chkListUsuarios->setObjectName(QStringLiteral("chkListUsuarios"));
  geral->addWidget(chkListUsuarios, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnOk = fpr_botao(QStringLiteral("btnOk"), QStringLiteral("&Ok"), this, botoes);
  btnCancelar = fpr_botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), this, botoes);
  geral->addLayout(botoes);
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

  for (const QString& u : m_permissoes.UsuariosComPermissoes()) cmbUsuarios->addItem(u, u);
  cmbUsuarios->setCurrentIndex(-1);
  for (const QString& u : m_permissoes.UsuariosDestino()) {
    auto* item = new QListWidgetItem(u, chkListUsuarios);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A list item draws its check box only once it has a check state, so setting Unchecked is what
    // makes the box appear.
    item->setCheckState(Qt::Unchecked);
  }
}

void TFrmClonarPermissoes::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  if (!evento->spontaneous()) TServicosJanelas::PAvisaExibicao(windowTitle());
}

// Needs a source user and at least one ticked target; when either is missing, it warns, puts the
// focus on that control and keeps the window open. After the copy was tried, the window closes
// whether it worked or not, so another try means opening it again.
void TFrmClonarPermissoes::btnOkClick()
{
  if (cmbUsuarios->currentIndex() < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Informe um usuário para clonar suas permissões."));
    cmbUsuarios->setFocus();
    return;
  }
  QStringList destinos;
  for (int i = 0; i < chkListUsuarios->count(); ++i)
    if (chkListUsuarios->item(i)->checkState() == Qt::Checked) destinos << chkListUsuarios->item(i)->text();
  if (destinos.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Informe um usuário para aplicar as permissões de relatórios."));
    chkListUsuarios->setFocus();
    return;
  }
  // The outcome comes in a confirmation box with only an OK button.
  const auto aviso = [](const QString& texto) {
    TMessageUtil::PMostra(TTipoMensagem::Confirmacao, QStringLiteral("Confirmação"), texto);
  };
  try {
    if (m_permissoes.Clona(cmbUsuarios->currentData().toString(), destinos) == TResultadoClonagem::Clonado)
      aviso(QStringLiteral("Permissões clonadas com sucesso."));
    else
      aviso(QStringLiteral("Houve um problema ao cancelar as permissões."));
  } catch (const EErro& e) {
    // Two messages follow a failure: the general notice first, then the text of the error itself.
    aviso(QStringLiteral("Houve um problema ao cancelar as permissões."));
    TMessageUtil::FErro(e.mensagem());
  }
  accept();
}
