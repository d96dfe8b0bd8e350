/*
 * Runs the login dialog: it takes user, password, movement date and branch, checks them and fills
 * the global and session state the program works with. Showing the window starts the fingerprint
 * reader and a short timer that loads the branches. Enter in a field runs that field's check; the
 * OK button or a recognised finger leads to PValidaLogin, which repeats the checks and hands over
 * to PConcluiLogin. The same window returns as the idle lock, marked by m_reloginOcioso. Leaving
 * without a login goes through PEncerraSistema, and m_loginConcluido and m_encerrando tell the
 * close handlers which case they are in.
 */
#include "shell/login/UTelaSenha.h"
#include "ui_UTelaSenha.h"
#include "fiscal/deploy/UAtualizarNFe.h"
#include "fiscal/sinc/UThreadEnvioXML.h"

#include "shell/acesso/UAcessosUsuario.h"
#include "shell/acesso/UHabilitaMenu.h"
#include "shell/avisos/UAvisoCodigoBeneficio.h"
#include "core/biometria/UDigitais.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include "shell/bloqueio/UTempoOcioso.h"
#include "shell/favoritos/UMeuMenu.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/senha/UNovaSenha.h"
#include "shell/usuarios/USenhaUsuario.h"

#include "params/UTratamentoOffline.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/caixa/UPeriodoLanCxaBO.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/log/ULogArquivo.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/util/UDateUtil.h"
#include "params/UParametrosBO.h"
#include "params/UParaDiv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QUrl>

TTelaSenha* TTelaSenha::TelaSenha = nullptr;

namespace {
// This hook and the ones below sit in function-local statics: they are created at first use, are
// shared by the whole process and outlive the window.
std::function<void()>& aoEncerrar()
{
  static std::function<void()> f;
  return f;
}

int& msPorMinuto()
{
  static int ms = 60000;
  return ms;
}

std::function<bool()>& emPrimeiroPlano()
{
  static std::function<bool()> f;
  return f;
}

std::function<void(const QString&)>& verificaAlertaFiscal()
{
  static std::function<void(const QString&)> f;
  return f;
}

bool programaEmPrimeiroPlano()
{
  // An installed hook decides alone. Without one, an active window, an active modal widget or an
  // active application state is enough.
  if (emPrimeiroPlano()) return emPrimeiroPlano()();
  return QApplication::activeWindow() || QApplication::activeModalWidget() ||
         QApplication::applicationState() == Qt::ApplicationActive;
}

const QString kAlfaTotal = QString::fromLatin1(kAlfaAcessoTotal);

bool usuarioMestre(const QString& u) { return u == QLatin1String("MESTRE") || u == QLatin1String("ADMIN"); }

QString mensagemDe(const std::exception& e)
{
  // An EErro carries its own text; what() of other exceptions is read as UTF-8.
  if (const auto* erro = dynamic_cast<const EErro*>(&e)) return erro->mensagem();
  return QString::fromUtf8(e.what());
}

// The major version of a version text ("3.0.11" -> "3").
QString versaoPrincipal(const QString& v) { return v.trimmed().section(QLatin1Char('.'), 0, 0); }

// The movement date field without its mask: empty when nothing was typed.
QString textoData(const QLineEdit* e)
{
  const QString t = e->text();
  // The digits are used for the test alone. An untouched "__/__/____" gives an empty text, while
  // "01/__/____" comes back unchanged, mask included, for the caller to complete.
  QString digitos = t;
  digitos.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
  return digitos.isEmpty() ? QString() : t;
}

void beep() { QApplication::beep(); }
} // namespace

// ---------------------------------------------------------------------------
// Creation

TTelaSenha::TTelaSenha(QWidget* pai)
  : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TTelaSenha>())
{
  // Registered before anything else is built, so FInstancia called from the steps below finds this
  // window and does not create a second one.
  TelaSenha = this;
  setObjectName(QStringLiteral("TelaSenha"));
  ui->setupUi(this);
  PCampoMaiusculas(ui->Usuario);
  PCampoMaiusculas(ui->Senha);
  m_vistaLista = ui->MostraEmpresa->view();
  ui->CodEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
  // One filter on these controls lets Enter, Up, Esc and F2 be handled in a single place before
  // the controls act on them.
  for (QWidget* w : {static_cast<QWidget*>(ui->Usuario), static_cast<QWidget*>(ui->Senha),
                     static_cast<QWidget*>(ui->DataMov), static_cast<QWidget*>(ui->CodEmpresa),
                     static_cast<QWidget*>(ui->MostraEmpresa), static_cast<QWidget*>(ui->BtOk),
                     static_cast<QWidget*>(ui->BtCancelar)})
    w->installEventFilter(this);
  // The drop-down list is a widget of its own, so its keys and its opening and closing do not pass
  // through the filter on the combo box.
  m_vistaLista->installEventFilter(this);

  connect(ui->BtOk, &QPushButton::clicked, this, &TTelaSenha::BtOkClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TTelaSenha::BtCancelarClick);
  connect(ui->Image1, &QToolButton::clicked, this, &TTelaSenha::Image1Click);
  connect(ui->BtReativarLeitor, &QPushButton::clicked, this, &TTelaSenha::PReativaLeitorLogin);
  connect(ui->lblinformacoes, &QLabel::linkActivated, this, [this] { lblinformacoesClick(); });
  // Code field and combo box update each other; m_sincronizando keeps one handler from setting off
  // the other.
  connect(ui->CodEmpresa, &QLineEdit::textChanged, this, [this] { CodEmpresaChange(); });
  connect(ui->MostraEmpresa, qOverload<int>(&QComboBox::activated), this, [this] { MostraEmpresaClick(); });

  m_timer1 = new QTimer(this);
  m_timer1->setSingleShot(true);
  // FormShow starts it, so the branches are loaded once, 150 ms after the window was asked to
  // show.
  m_timer1->setInterval(150);
  connect(m_timer1, &QTimer::timeout, this, &TTelaSenha::Timer1Timer);

  m_tempoOcioso = new TTempoOcioso(this);
  // A new detector starts out running; it is switched off here until a login sets the user's idle
  // time.
  m_tempoOcioso->setActive(false);
  m_tempoOcioso->setOnOcioso([this](QObject*) { TempoOcioso1Ocioso(); });

  TConexaoBanco* c = conexao();
  // Stores the statement without running it; the queries are opened later and reopened when fresh
  // rows are needed.
  auto consulta = [c](const QString& sql) {
    auto q = std::make_unique<TConsulta>(c);
    q->setSQL(sql);
    return q;
  };
  m_cadUsua = consulta(QStringLiteral("Select * from CadUsua\nWhere Usuario = :PUsuario"));
  m_empresa = consulta(QStringLiteral("Select * from Empresa"));
  m_paraCad = consulta(QStringLiteral("Select * from ParaCad"));
  m_filiais = consulta(QStringLiteral("Select * From Filiais where FilialAtiva = 'S' order by CodEmpresa"));
  FormCreate();
}

TTelaSenha::~TTelaSenha()
{
  PLiberaLeitorBiometrico();
  // Cleared only when it still points to this object, so that a newer window's registration
  // survives.
  if (TelaSenha == this) TelaSenha = nullptr;
}

TTelaSenha* TTelaSenha::FInstancia()
{
  // The constructor enters the new object in TelaSenha, which is why the result of new is not used
  // here.
  if (!TelaSenha) new TTelaSenha(nullptr);
  return TelaSenha;
}

QLineEdit* TTelaSenha::Usuario() const { return ui->Usuario; }
QLineEdit* TTelaSenha::Senha() const { return ui->Senha; }
QLineEdit* TTelaSenha::DataMov() const { return ui->DataMov; }
QLineEdit* TTelaSenha::CodEmpresa() const { return ui->CodEmpresa; }
QComboBox* TTelaSenha::MostraEmpresa() const { return ui->MostraEmpresa; }
QPushButton* TTelaSenha::BtOk() const { return ui->BtOk; }
QPushButton* TTelaSenha::BtCancelar() const { return ui->BtCancelar; }
QLabel* TTelaSenha::LbEmpresa() const { return ui->LbEmpresa; }
QString TTelaSenha::FUsuarioDigitado() const { return ui->Usuario->text().trimmed(); }
QString TTelaSenha::FFilialDigitada() const { return ui->CodEmpresa->text().trimmed(); }

TConexaoBanco* TTelaSenha::conexao() const { return TConexoesPrograma::get()->CnOrvalis(); }

void TTelaSenha::setAoEncerrar(std::function<void()> encerrar) { aoEncerrar() = std::move(encerrar); }
void TTelaSenha::setMilissegundosPorMinuto(int ms) { msPorMinuto() = ms; }
void TTelaSenha::setEmPrimeiroPlano(std::function<bool()> ativo) { emPrimeiroPlano() = std::move(ativo); }
void TTelaSenha::setVerificaAlertaFiscal(std::function<void(const QString&)> verificar)
{
  verificaAlertaFiscal() = std::move(verificar);
}
int TTelaSenha::milissegundosPorMinuto() { return msPorMinuto(); }

void TTelaSenha::FormCreate()
{
  m_reloginOcioso = false;
  PMostraImagemSistema();
  // The queries of this method are guarded one by one: a failure is logged and the window is still
  // built, with the matching value left empty.
  try {
    m_empresa->Open();
    RazaoEmpresa = m_empresa->IsEmpty() ? QString()
                                        : m_empresa->FieldByName(QStringLiteral("EMPRESA")).AsString().trimmed();
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
  }
  RazaoEmpresaAux = RazaoEmpresa;
  ui->LbEmpresa->setText(RazaoEmpresa);
  ui->DataMov->setText(dataServidor());
  reabreFiliais();
  try {
    m_paraCad->Open();
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
  }
  m_loginConcluido = false;
  if (m_paraCad->Active() && m_paraCad->FindField(QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    if (m_paraCad->FieldByName(QStringLiteral("ABRIRCOMBOFILIAIS")).AsString().trimmed() == QLatin1String("S"))
      ui->MostraEmpresa->setEnabled(true);
    else PBloqueiaFilialLocal();
  }
  // Comes last because a branch fixed for this computer has to override the combo box setting
  // applied above.
  PBloqueiaFilialLocal();
  // Stays true until a loaded fingerprint list turns out to be empty.
  m_identifica = true;
  // The libraries and bank logos once written beside the executable, and the
  // system beep switch, have no place on this platform.
}

void TTelaSenha::PMostraImagemSistema()
{
  const QString m = SistemaAtual;
  static const QHash<QString, QString> nomes = {
    {"FAT", "Faturamento"}, {"REC", "Contas a Receber"}, {"PAG", "Contas a Pagar"}, {"CXA", "Caixa"},
    {"BAN", "Bancos"},      {"LIV", "Livros"},           {"ERP", QString()}};
  // value() gives an empty text for a code that is not in the table, so the caption is then blank,
  // just as for "ERP".
  ui->lbSistema->setText(nomes.value(m));
  ui->imgSistema->setText(m);
}

void TTelaSenha::reabreFiliais()
{
  try {
    m_filiais->Open();
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
  }
  // While the flag is up both synchronising handlers return at once, so refilling the list cannot
  // overwrite the typed code.
  m_sincronizando = true;
  ui->MostraEmpresa->clear();
  if (m_filiais->Active())
    for (m_filiais->First(); !m_filiais->Eof(); m_filiais->Next())
      ui->MostraEmpresa->addItem(m_filiais->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed(),
                                 m_filiais->FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed());
  // addItem selects the first entry of an empty combo box by itself; -1 makes sure no branch looks
  // chosen.
  ui->MostraEmpresa->setCurrentIndex(-1);
  m_sincronizando = false;
}

bool TTelaSenha::existeFilialAtiva(const QString& codigo)
{
  // The combo box doubles as the register of active branches: the code is stored as item data and
  // compared as text, so "1" does not find "01".
  return ui->MostraEmpresa->findData(codigo) >= 0;
}

QString TTelaSenha::dataServidor()
{
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT CAST('TODAY' AS DATE )DATASERVIDOR FROM EMPRESA"));
    q.Open();
    // The date is taken from the first row. An error or an empty table falls through to the other
    // source below.
    if (!q.IsEmpty()) return q.FieldByName(QStringLiteral("DATASERVIDOR")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
  } catch (const std::exception&) {
  }
  // Without an EMPRESA row the server's date comes from the engine itself.
  return TFuncoesObjetos::FDataServidor(conexao());
}

// ---------------------------------------------------------------------------
// Showing

void TTelaSenha::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Moves the top left corner so that both centres meet: with an available area of 1920 x 1040 the
  // centre is (959, 519), a window of 400 x 300 has (199, 149), and the corner goes to (760, 370).
  if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  FormShow();
  FormActivate();
}

void TTelaSenha::FormShow()
{
  TServicosJanelas::PAvisaExibicao(QStringLiteral("Senha Inicial"));
  setWindowTitle(QStringLiteral("Senha Inicial"));
  // Until a new login succeeds, closing the window means leaving the program.
  m_loginConcluido = false;
  ui->LbAguardaLeitor->hide();
  // Has to run at every showing, because hideEvent removes the reader's callbacks.
  PIniciaLeitorBiometrico();
  m_timer1->start();
}

void TTelaSenha::FormActivate()
{
  if (m_encerrando) return;
  // The movement triggers keep the stock movements; without them nobody may work.
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral(
      "select    count(T.RDB$TRIGGER_NAME) as QuantTrigDesat\n"
      "from      RDB$TRIGGERS T\n"
      "where     (T.RDB$TRIGGER_NAME IN ('MVGERAL_AD0','MVGERAL_AI0','MVGERAL_AU0','MVGERAL_BI0'))\n"
      "and       (T.RDB$TRIGGER_INACTIVE = 1)"));
    q.Open();
    if (q.FieldByName(QStringLiteral("QUANTTRIGDESAT")).AsInteger() > 0) {
      TMessageUtil::FInformacao(QStringLiteral(
        "Atenção!!! Os triggers da MvGeral estão desativados ou não foram criados.\rO sistema só poderá ser "
        "utilizado quando esses triggers estiverem criados e ativados. Chamar suporte!"));
      PEncerraSistema();
      return;
    }
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
  }
  // In the idle lock the user of the running session must stay in place; PHabilitaCampos would
  // clear the name and open the field.
  if (!m_reloginOcioso) PHabilitaCampos();
}

void TTelaSenha::PHabilitaCampos()
{
  for (QWidget* w : {static_cast<QWidget*>(ui->Usuario), static_cast<QWidget*>(ui->Senha),
                     static_cast<QWidget*>(ui->DataMov), static_cast<QWidget*>(ui->CodEmpresa),
                     static_cast<QWidget*>(ui->MostraEmpresa), static_cast<QWidget*>(ui->BtOk),
                     static_cast<QWidget*>(ui->BtCancelar)})
    w->setEnabled(true);
  ui->Usuario->clear();
  ui->Senha->clear();
  // The loop above has just enabled the branch fields, so the rule that locks them is applied
  // again.
  PBloqueiaFilialLocal();
}

void TTelaSenha::PDesabilitaCampos()
{
  // The two buttons are left out of this list and keep their state.
  for (QWidget* w : {static_cast<QWidget*>(ui->Usuario), static_cast<QWidget*>(ui->Senha),
                     static_cast<QWidget*>(ui->DataMov), static_cast<QWidget*>(ui->CodEmpresa),
                     static_cast<QWidget*>(ui->MostraEmpresa)})
    w->setEnabled(false);
}

void TTelaSenha::Timer1Timer()
{
  m_timer1->stop();
  reabreFiliais();
  // Separates three cases: without an active branch the branch fields vanish, at a normal login
  // they are opened, and in the idle lock with branches present they are left as they are, along
  // with EmpresaAtual.
  const bool semFilial = ui->MostraEmpresa->count() == 0;
  if (semFilial) {
    for (QWidget* w : {static_cast<QWidget*>(ui->LbFilial), static_cast<QWidget*>(ui->CodEmpresa),
                       static_cast<QWidget*>(ui->MostraEmpresa)}) {
      w->setEnabled(false);
      w->hide();
    }
    // With an empty branch list PValidaLogin does not look the code up, so "00" passes as the
    // current branch.
    ui->CodEmpresa->setText(QStringLiteral("00"));
    EmpresaAtual = QStringLiteral("00");
  } else if (!m_reloginOcioso) {
    for (QWidget* w : {static_cast<QWidget*>(ui->LbFilial), static_cast<QWidget*>(ui->CodEmpresa),
                       static_cast<QWidget*>(ui->MostraEmpresa)}) {
      w->setEnabled(true);
      w->show();
    }
    // A provisional value; PValidaLogin replaces it with the code from the field.
    EmpresaAtual = QStringLiteral("00");
  }
  ui->LbEmpresa->show();
  ui->DataMov->show();
  ui->Usuario->show();
  ui->Senha->show();
  ui->BtOk->show();
  ui->BtCancelar->show();
  PBloqueiaFilialLocal();
  // In the idle lock the user field may be disabled, and the focus then goes to the password.
  if (ui->Usuario->isEnabled()) ui->Usuario->setFocus();
  else if (ui->Senha->isEnabled()) ui->Senha->setFocus();
}

// ---------------------------------------------------------------------------
// Keys

bool TTelaSenha::eventFilter(QObject* alvo, QEvent* e)
{
  if (alvo && alvo == m_vistaLista) {
    // The list closed by anything but Enter or Esc (a click on a branch, a
    // click elsewhere) hands the keyboard on to the next control.
    // The list's own handling may close it on the key's shortcut pass,
    // before the key itself arrives: the key is known from that pass on.
    if (e->type() == QEvent::Show) {
      // Forgets the key of the previous opening; otherwise an old Enter or Esc would decide what
      // happens when the list closes this time.
      m_teclaLista = 0;
      // Dropped down with an empty code, the list starts at its first branch.
      if (ui->CodEmpresa->text().trimmed().isEmpty() && ui->MostraEmpresa->count() > 0) {
        ui->MostraEmpresa->setCurrentIndex(0);
        m_vistaLista->setCurrentIndex(ui->MostraEmpresa->model()->index(0, 0));
        MostraEmpresaClick();
      }
    } else if (e->type() == QEvent::ShortcutOverride) {
      const int tecla = static_cast<QKeyEvent*>(e)->key();
      m_teclaLista = tecla;
      // An accepted ShortcutOverride makes Qt deliver Esc as an ordinary key press, which the
      // branch for the open list further down handles.
      if (tecla == Qt::Key_Escape) {
        e->accept();
        return true;
      }
    } else if (e->type() == QEvent::Hide && m_teclaLista != Qt::Key_Return && m_teclaLista != Qt::Key_Enter &&
             m_teclaLista != Qt::Key_Escape && isVisible())
      QTimer::singleShot(0, this, [this] {
        // The zero timer waits until the list has finished closing before the focus moves. Enabled
        // and visible are tested at that moment, since either may have changed in between.
        if (ui->MostraEmpresa->isEnabled() && ui->MostraEmpresa->isVisible()) proximoControle(false, ui->MostraEmpresa);
      });
  }
  // The rest deals with key presses; other events take the normal way.
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(alvo, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const int tecla = k->key();
  // In an open list the Up key has to move the selection and not the focus.
  const bool listaAberta = m_vistaLista->isVisible();
  if (alvo == m_vistaLista) {
    m_teclaLista = tecla;
    // Esc in the open list clears the branch code and returns to it.
    if (tecla == Qt::Key_Escape) {
      ui->MostraEmpresa->hidePopup();
      // Clearing the code also resets the combo box to no selection through CodEmpresaChange.
      ui->CodEmpresa->clear();
      ui->CodEmpresa->setFocus();
      return true;
    }
    return QDialog::eventFilter(alvo, e);
  }
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    if (alvo == ui->BtOk) BtOkClick();
    else if (alvo == ui->BtCancelar) BtCancelarClick();
    else if (alvo == ui->MostraEmpresa && ui->CodEmpresa->text().trimmed().isEmpty()) {
      // With no branch code yet, Enter opens the list; once a code is present it moves on like in
      // the other fields.
      ui->MostraEmpresa->showPopup();
    } else {
      // A failed check has already placed the focus where the user must correct something, so
      // moving on would undo that. The password field has no check of its own.
      bool aceito = true;
      if (alvo == ui->Usuario) aceito = UsuarioExit2();
      else if (alvo == ui->DataMov) aceito = DataMovExit2();
      else if (alvo == ui->CodEmpresa) aceito = CodEmpresaExit2();
      if (aceito) proximoControle(false);
    }
    // Consuming the key keeps the dialog from also pressing its default button.
    return true;
  }
  if (tecla == Qt::Key_Up && !listaAberta) {
    // Going back runs no field check, so a wrong entry does not trap the user.
    proximoControle(true);
    return true;
  }
  if (tecla == Qt::Key_Escape) {
    PEncerraSistema();
    return true;
  }
  // The button is visible only after the reader was set up, so without a reader F2 falls through
  // to the control.
  if (tecla == Qt::Key_F2 && ui->BtReativarLeitor->isVisible()) {
    ui->BtReativarLeitor->click();
    return true;
  }
  return QDialog::eventFilter(alvo, e);
}

void TTelaSenha::keyPressEvent(QKeyEvent* e)
{
  // Catches Esc when it reaches the dialog itself and not one of the filtered controls.
  if (e->key() == Qt::Key_Escape) {
    PEncerraSistema();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TTelaSenha::proximoControle(bool voltar, QWidget* de)
{
  // The caller names the starting control when the focus may still be elsewhere, as after the
  // branch list has closed.
  QWidget* atual = de ? de : focusWidget();
  QWidget* w = atual;
  // Ends at the first usable control, after a full circle or after 16 steps; if none qualifies,
  // the focus stays where it is.
  for (int i = 0; i < 16 && w; ++i) {
    w = voltar ? w->previousInFocusChain() : w->nextInFocusChain();
    if (w == atual) break;
    if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->window() == this) {
      w->setFocus();
      return;
    }
  }
}

void TTelaSenha::CodEmpresaChange()
{
  if (m_sincronizando) return;
  const QString codigo = ui->CodEmpresa->text().trimmed();
  // Pads to two digits, so typing "1" selects branch "01"; an unknown code gives -1. Padding an
  // empty field would yield "00", which is why the empty case is handled separately below.
  const int i = ui->MostraEmpresa->findData(codigo.rightJustified(2, QLatin1Char('0')));
  m_sincronizando = true;
  ui->MostraEmpresa->setCurrentIndex(codigo.isEmpty() ? -1 : i);
  m_sincronizando = false;
}

void TTelaSenha::MostraEmpresaClick()
{
  if (m_sincronizando || ui->MostraEmpresa->currentIndex() < 0) return;
  m_sincronizando = true;
  // The flag keeps CodEmpresaChange from answering this change and setting the combo box again in
  // the middle of the user's choice.
  ui->CodEmpresa->setText(ui->MostraEmpresa->currentData().toString());
  m_sincronizando = false;
}

void TTelaSenha::closeEvent(QCloseEvent* e)
{
  // Alt+F4 or the window's close ends the program; a completed login only hides it.
  if (m_loginConcluido || m_encerrando || !isVisible()) {
    QDialog::closeEvent(e);
    return;
  }
  e->ignore();
  PEncerraSistema();
}

void TTelaSenha::reject()
{
  // PEncerraSistema raises m_encerrando first, so a reject that arrives during the shutdown really
  // closes the dialog and does not start the shutdown again.
  if (m_encerrando) {
    QDialog::reject();
    return;
  }
  PEncerraSistema();
}

void TTelaSenha::BtCancelarClick() { PEncerraSistema(); }

void TTelaSenha::PEncerraSistema()
{
  if (m_encerrando) return;
  // Closing the other windows below can lead back here; the flag turns that second call into a
  // no-op.
  m_encerrando = true;
  m_tempoOcioso->setActive(false);
  // An installed hook replaces the whole shutdown. The program goes on afterwards, so the flag is
  // lowered and the window can be used again.
  if (aoEncerrar()) {
    aoEncerrar()();
    m_encerrando = false;
    return;
  }
  // The main window asks its child windows, then the program ends whatever they answer.
  if (TMenuPrin::MenuPrin) TMenuPrin::MenuPrin->FFechaJanelas();
  QDialog::reject();
  if (TMenuPrin::MenuPrin) TMenuPrin::MenuPrin->hide();
  // exit only asks the event loop to end and then returns, so callers have to leave their own
  // method after calling this one.
  QCoreApplication::exit(0);
}

// ---------------------------------------------------------------------------
// Field checks

void TTelaSenha::abreCadUsua(const QString& usuario)
{
  // The query is closed first, so opening it again runs it with the new user and fetches the
  // current row.
  m_cadUsua->Close();
  m_cadUsua->ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  m_cadUsua->Open();
}

bool TTelaSenha::UsuarioExit2()
{
  // A locked name is accepted without reading CadUsua; PValidaLogin loads the row itself in any
  // case.
  if (!ui->Usuario->isEnabled()) return true;
  const QString usuario = FUsuarioDigitado();
  if (usuario.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O usuário não pode ficar em branco!"));
    paraUsuario();
    return false;
  }
  abreCadUsua(usuario);
  if (m_cadUsua->IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Usuário inválido."));
    paraUsuario();
    return false;
  }
  // The branch rule below is applied only in databases whose CadUsua has this column.
  if (m_cadUsua->FindField(QStringLiteral("PODEMEXERDATA"))) {
    const QString filial = m_cadUsua->FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
    if (!filial.isEmpty()) {
      // The user is bound to his branch.
      ui->CodEmpresa->setText(filial);
      ui->CodEmpresa->setEnabled(false);
      ui->MostraEmpresa->setEnabled(false);
    } else {
      // An earlier name typed in this window may have locked the field, so it has to be opened
      // again for a user without a fixed branch.
      ui->CodEmpresa->setEnabled(true);
      if (m_paraCad->Active() && m_paraCad->FindField(QStringLiteral("ABRIRCOMBOFILIAIS"))) {
        if (m_paraCad->FieldByName(QStringLiteral("ABRIRCOMBOFILIAIS")).AsString().trimmed() == QLatin1String("S"))
          ui->MostraEmpresa->setEnabled(true);
        else PBloqueiaFilialLocal();
      }
    }
  }
  PDefineDataMovimento();
  const TCampo* podeMexer = m_cadUsua->FindField(QStringLiteral("PODEMEXERDATA"));
  // The two master users, or a value that starts with "S", open the date field; for others it
  // stays locked on the server's date just set.
  ui->DataMov->setEnabled(usuarioMestre(usuario) ||
                          (podeMexer && podeMexer->AsString().trimmed().startsWith(QLatin1Char('S'))));
  // Runs after the user's own branch was applied, so the branch fixed for this computer has the
  // last word.
  PBloqueiaFilialLocal();
  return true;
}

void TTelaSenha::paraUsuario()
{
  if (ui->Usuario->isEnabled()) ui->Usuario->setFocus();
}

void TTelaSenha::PDefineDataMovimento()
{
  const QString usuario = FUsuarioDigitado();
  const TCampo* podeMexer = m_cadUsua->Active() ? m_cadUsua->FindField(QStringLiteral("PODEMEXERDATA")) : nullptr;
  const bool podeMudar = usuarioMestre(usuario) ||
                         (podeMexer && !m_cadUsua->IsEmpty() && podeMexer->AsString().trimmed().startsWith(QLatin1Char('S')));
  // Without the right to change it, whatever the date field holds is replaced by the server's
  // date.
  if (!podeMudar) ui->DataMov->setText(dataServidor());
  // Called again by PValidaLogin after DataMovExit2 has completed the typed text, so the global
  // ends up with the full date.
  DataMovAtual = ui->DataMov->text();
}

bool TTelaSenha::DataMovExit2()
{
  if (!ui->DataMov->isEnabled()) return true;
  const QString digitado = textoData(ui->DataMov);
  if (digitado.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Data de movimento não pode ficar em branco!"));
    ui->DataMov->setFocus();
    return false;
  }
  // Blanks left by the mask are removed before the date is completed. The result must also be a
  // real calendar day: a completed "31/02/2024" is refused.
  const QString completa = TDateUtil::FCompletaData(digitado.simplified().remove(QLatin1Char(' ')));
  const QDate data = QDate::fromString(completa, QStringLiteral("dd/MM/yyyy"));
  if (completa.isEmpty() || !data.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data de movimento inválida!"));
    ui->DataMov->clear();
    ui->DataMov->setFocus();
    return false;
  }
  ui->DataMov->setText(completa);
  if (m_paraCad->Active() && m_paraCad->FindField(QStringLiteral("BLOQLOGINDATASUPSERV")) &&
      m_paraCad->FieldByName(QStringLiteral("BLOQLOGINDATASUPSERV")).AsString().trimmed() == QLatin1String("S")) {
    const QString servidor = TFuncoesObjetos::FDataServidor(conexao());
    const QDate dataServ = QDate::fromString(servidor, QStringLiteral("dd/MM/yyyy"));
    // A date equal to the server's passes; a later one is replaced by it. If the server's text is
    // not a valid date, no comparison is made.
    if (dataServ.isValid() && data > dataServ) {
      TMessageUtil::FAlerta(QStringLiteral("Data de movimento não pode ser maior que a data do servidor."));
      ui->DataMov->setText(servidor);
      ui->DataMov->setFocus();
      return false;
    }
  }
  return true;
}

bool TTelaSenha::CodEmpresaExit2()
{
  // isHidden asks about the field itself, so the answer does not depend on whether the window is
  // on screen. The field is hidden when there is no active branch.
  if (!ui->CodEmpresa->isEnabled() || ui->CodEmpresa->isHidden()) return true;
  QString codigo = ui->CodEmpresa->text().trimmed();
  if (!codigo.isEmpty()) {
    // "7" becomes "07", the form in which the list is searched; longer codes are left unchanged.
    codigo = codigo.rightJustified(2, QLatin1Char('0'));
    if (!existeFilialAtiva(codigo)) {
      TMessageUtil::FAlerta(QStringLiteral("Código de filial inválido."));
      ui->CodEmpresa->clear();
      ui->CodEmpresa->setFocus();
      return false;
    }
    ui->CodEmpresa->setText(codigo);
    return true;
  }
  // An empty code is tolerated when there is nothing to choose from or while the user is in the
  // combo box choosing.
  if (ui->MostraEmpresa->count() == 0 || ui->MostraEmpresa->hasFocus()) return true;
  TMessageUtil::FAlerta(QStringLiteral("Filial não pode ficar em branco."));
  ui->CodEmpresa->clear();
  ui->CodEmpresa->setFocus();
  return false;
}

void TTelaSenha::PBloqueiaFilialLocal()
{
  try {
    // Called again after the steps that may open the branch fields. It reads the settings anew
    // each time and does nothing in a database without the column.
    if (!FExisteCampo(conexao(), QStringLiteral("PARACAD"), QStringLiteral("ACESSOFILIALLOCAL"))) return;
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT PARACAD.ACESSOFILIALLOCAL, PARACAD.FILIALLOCAL FROM PARACAD "));
    q.Open();
    if (q.IsEmpty()) return;
    const QString local = q.FieldByName(QStringLiteral("FILIALLOCAL")).AsString().trimmed();
    // Both conditions are needed: locking the fields with an empty code would leave the user
    // without a way to enter one.
    if (q.FieldByName(QStringLiteral("ACESSOFILIALLOCAL")).AsInteger() == 1 && !local.isEmpty()) {
      ui->CodEmpresa->setText(local);
      ui->CodEmpresa->setEnabled(false);
      ui->MostraEmpresa->setEnabled(false);
    }
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
  }
}

// ---------------------------------------------------------------------------
// Login

QString TTelaSenha::FVerificaVersaoFirebird(const QString& versaoServidor, const QString& versaoCliente)
{
  // Compares major versions only. Server "3.0.11" and client "3.0.4" both give "3" and pass;
  // "4.0.1" against "4.0.0" agrees here but is refused by the next test. An unknown server version
  // is refused, and an empty result means accepted.
  if (versaoServidor.trimmed().isEmpty() || versaoPrincipal(versaoServidor) != versaoPrincipal(versaoCliente))
    return QStringLiteral("O Firebird instalado neste computador, é incompatível com o Firebird instalado no "
                          "servidor!\rSolicitamos que entre em contato com o suporte para adequação do sistema.");
  // Firebird 3 is the engine this build supports.
  if (versaoPrincipal(versaoServidor) != QLatin1String("3"))
    return QStringLiteral("A versão instalada do Firebird é incompatível com o sistema.\rEntre em contato com o "
                          "Suporte Técnico.");
  return {};
}

bool TTelaSenha::verificaVersoes()
{
  // Stays empty when the query fails, which the comparison below turns into a refusal.
  QString servidor;
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') as VERSION from rdb$database"));
    q.Open();
    servidor = q.FieldByName(QStringLiteral("VERSION")).AsString();
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
  }
  const QString recusa = FVerificaVersaoFirebird(servidor, fb::versaoCliente());
  if (recusa.isEmpty()) return true;
  TMessageUtil::FErro(recusa);
  PEncerraSistema();
  return false;
}

void TTelaSenha::BtOkClick()
{
  if (!verificaVersoes()) return;
  // The checks open message boxes that keep processing events, so the button is disabled to
  // prevent a second login from starting meanwhile.
  ui->BtOk->setEnabled(false);
  PValidaLogin();
  // Not enabled again while the program is closing.
  if (!m_encerrando) ui->BtOk->setEnabled(true);
  PBloqueiaFilialLocal();
  FLogArquivo()->validarTamanhoLogs();
}

void TTelaSenha::PContaTentativa()
{
  ++m_tentativas;
  // The first four failures only count; the fifth shows the message and ends the program.
  if (m_tentativas >= 5) {
    beep();
    TMessageUtil::FAlerta(QStringLiteral("Você não tem permissão para usar o sistema!"));
    PEncerraSistema();
    return;
  }
  PBloqueiaFilialLocal();
}

void TTelaSenha::PValidaLogin()
{
  // Stops at the first failed check, so the user sees one message at a time. The user comes first
  // because that check decides whether date and branch are open for entry.
  if (!UsuarioExit2() || !DataMovExit2() || !CodEmpresaExit2()) return;
  if (TMenuPrin::MenuPrin) TMenuPrin::MenuPrin->btSenhaIni()->setEnabled(true);
  // Empties the table before the new user's rights are loaded, so those of the previous login do
  // not linger.
  TTabelaAcessos::get()->Clear();

  const QString usuario = FUsuarioDigitado();
  try {
    // Read again here because UsuarioExit2 skips the query when the name field is locked, as in
    // the idle lock.
    abreCadUsua(usuario);
  } catch (const std::exception& e) {
    TMessageUtil::FErro(mensagemDe(e));
    return;
  }
  if (m_cadUsua->IsEmpty()) {
    PContaTentativa();
    beep();
    TMessageUtil::FAlerta(QStringLiteral("Usuário inválido!"));
    ui->Usuario->clear();
    ui->Senha->clear();
    paraUsuario();
    return;
  }
  if (!FSenhaConfere(m_cadUsua->FieldByName(QStringLiteral("SENHA")).AsString(), ui->Senha->text())) {
    PContaTentativa();
    beep();
    TMessageUtil::FAlerta(QStringLiteral("Senha inválida!"));
    ui->Senha->clear();
    if (ui->Senha->isEnabled()) ui->Senha->setFocus();
    return;
  }
  if (const TCampo* ativo = m_cadUsua->FindField(QStringLiteral("ATIVO"))) {
    // Only "N" refuses the login. In a database without the column a notice is shown and the login
    // goes on.
    if (ativo->AsString().trimmed() == QLatin1String("N")) {
      PContaTentativa();
      beep();
      TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação! "),
                            QStringLiteral("Usuário desativado!"));
      ui->Usuario->clear();
      ui->Senha->clear();
      return;
    }
  } else {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação! "),
                          QStringLiteral("Atualize a base de dados!\rO campo ativo do cadastro de usuários não foi "
                                         "criado!"));
  }

  ui->Usuario->setText(usuario);
  // PConcluiLogin and the steps after it read user and branch from these globals, so they must be
  // set before it is called.
  UsuarioAtual = usuario;
  EmpresaAtual = FFilialDigitada();
  // With no active branch at all the code "00" stands.
  if (ui->MostraEmpresa->count() > 0 && !existeFilialAtiva(EmpresaAtual)) {
    TMessageUtil::FInformacao(QStringLiteral("Código de filial inválido."));
    ui->CodEmpresa->clear();
    if (ui->CodEmpresa->isEnabled()) ui->CodEmpresa->setFocus();
    return;
  }

  // A database update in progress keeps everyone but ADMIN out; without
  // knowing whether one is running nobody gets in.
  int atualizando = 0;
  QString maquina;
  try {
    TParametrosBO* parametros = TParametrosBO::get();
    atualizando = parametros->getParaDiv(QStringLiteral("ATUALIZANDO_BD"))->GetCampoInteger();
    // The machine name is needed for the refusal message alone, so it is not read for ADMIN.
    if (atualizando == 1 && usuario != QLatin1String("ADMIN"))
      maquina = parametros->getParaDiv(QStringLiteral("MAQUINA_ATLZ_BD"))->GetCampoString().trimmed();
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível verificar se há uma atualização da base de dados em "
                                         "andamento.\rPor segurança, o acesso ao sistema não é permitido.\r"
                                         "Tente novamente; se esta mensagem persistir, avise o suporte.\rMotivo: ") +
                          mensagemDe(e));
    return;
  }
  if (atualizando == 1) {
    if (usuario != QLatin1String("ADMIN")) {
      TMessageUtil::FInformacao(
        QStringLiteral("Existe um processo de atualização de base de dados em andamento sendo realizado pela máquina ") +
        QLatin1Char('"') + maquina + QLatin1Char('"') + QLatin1Char('.') + QLatin1Char('\r') +
        QStringLiteral("Por segurança, o acesso ao sistema não é permitido durante o processo.") + QLatin1Char('\r') +
        QStringLiteral("Aguarde um momento e tente novamente."));
      PEncerraSistema();
      return;
    }
    // ADMIN's login resets the flag to 0, which lets other users in again. If that cannot be
    // written, the error is logged and ADMIN still gets in.
    try {
      TParametrosBO::get()->setParaDiv(QStringLiteral("ATUALIZANDO_BD"), QStringLiteral("I"), 0);
    } catch (const std::exception& e) {
      FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
    }
  }

  // Must stand before PConcluiLogin, whose cash period calculation reads DataMovAtual.
  PDefineDataMovimento();

  try {
    PConcluiLogin();
    // Loading the menu may have led to a shutdown; the session is then not filled.
    if (m_encerrando) return;
    TSessao* sessao = TSessao::get();
    sessao->setFilialLogada(EmpresaAtual);
    sessao->carregarFiliais();
    sessao->setNomeEmpresa(RazaoEmpresa);
    const QDate data = QDate::fromString(DataMovAtual, QStringLiteral("dd/MM/yyyy"));
    // A movement date that cannot be read is replaced by this computer's date.
    sessao->setDataMovimento(data.isValid() ? data : QDate::currentDate());
    sessao->setUsuarioLogado(UsuarioAtual);
    sessao->setModulo(SistemaAtual);
    if (verificaAlertaFiscal()) verificaAlertaFiscal()(FFilialDigitada());
    TParametrosBO* parametros = TParametrosBO::get();
    UrlDataAnalytics = parametros->getParaDiv(QStringLiteral("ZIVHUBAPIDATAANALYTICS_URL"))->GetCampoString();
    TokenDataAnalytics = parametros->getParaDiv(QStringLiteral("ZIVHUBAPIDATAANALYTICS_TOKEN"))->GetCampoString();
    // Runs after the session is filled, so the main window finds user, branch and date already in
    // place.
    if (TMenuPrin::MenuPrin) TMenuPrin::MenuPrin->FormActivate();
    // The companion program and schema sets of this build for the logged
    // branch, once after each database update.
    TAtualizarNFe deploy(conexao(), EmpresaAtual);
    deploy.PAtualizarNFe(true);
    deploy.PAtualizarNFCe(true);
    // The automatic XML mailing of the branch, in the background; it never
    // holds up nor troubles the login.
    TThreadEnvioXML::FIniciarNoLogin(conexao(), SistemaAtual, EmpresaAtual, UsuarioAtual);
  } catch (const EMenuInvalido&) {
    // This problem ends the program. The std::exception handler below only shows a notice, and the
    // steps after it still run.
    PEncerraSistema();
    return;
  } catch (const std::exception& e) {
    TMessageUtil::FAlerta(QStringLiteral("Foram identificados problemas ao iniciar o sistema.\rProblema: ") +
                          mensagemDe(e) + QLatin1Char('\r') +
                          QStringLiteral("Atualizar a base de dados pode solucionar o problema."));
  }

  TTratamentoOffline::SetModoOffline(false);
  PBloqueiaFilialLocal();
  // Follows PConcluiLogin, which may have built the favourite menu, so the ordering works on the
  // complete bar.
  if (TMenuPrin::MenuPrin) POrdenaMenu(TMenuPrin::MenuPrin->MainMenu1(), conexao(), UsuarioAtual);
  ++m_logins;

  try {
    // Databases without the procedure skip this step, and a failure is only logged. Without a main
    // window the fixed title stands in for its caption.
    if (FExisteProcedure(QStringLiteral("PALTERA_CONTEXTO"), conexao()))
      FAlteraContexto(UsuarioAtual, EmpresaAtual, TMenuPrin::MenuPrin ? TMenuPrin::MenuPrin->windowTitle().trimmed()
                                                                        : QString::fromUtf8(TMenuPrin::kTitulo),
                      conexao());
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
  }

  PAvisoCodigoBeneficio();
}

void TTelaSenha::PConcluiLogin()
{
  const QString usuario = UsuarioAtual;
  TConexaoBanco* c = conexao();

  // Access levels.
  TOpcoesHabilitaMenu opcoes;
  opcoes.conexao = c;
  opcoes.usuario = usuario;
  opcoes.sistema = SistemaAtual;
  opcoes.empresa = EmpresaAtual;
  // The window title serves as a progress line; repaint draws at once, because the event loop does
  // not run during the loading.
  opcoes.legenda = [this](const QString& legenda) {
    setWindowTitle(legenda);
    repaint();
  };
  if (TMenuPrin::MenuPrin) opcoes.habilitaBotoes = [] { TMenuPrin::MenuPrin->PHabilitaBotoes(); };
  const QString alfa = m_cadUsua->FindField(QStringLiteral("ALFA"))
                         ? m_cadUsua->FieldByName(QStringLiteral("ALFA")).AsString().trimmed()
                         : QString();
  // False for the master users, for a user whose ALFA equals the total access value, or when the
  // module access type is 1. The tests run in this order, so the query is not made once an earlier
  // one has settled it.
  const bool progresso = !usuarioMestre(usuario) && alfa != kAlfaTotal &&
                         FTipoAcessoModulo(c, usuario, SistemaAtual) != 1;
  if (TMenuPrin::MenuPrin) {
    PCarregaOpcoes(TMenuPrin::MenuPrin->MainMenu1(), opcoes, progresso, [this] { PDesabilitaCampos(); });
    TMenuPrin::MenuPrin->PDesabilitaSemJanela();
  }

  // Accounts per branch and the accounting mask.
  ContasFilialAtiva = false;
  bool contasPorFilial = false;
  const bool temMascara = FExisteCampo(c, QStringLiteral("PARACTB"), QStringLiteral("MASCARACTB"));
  if (temMascara) MascaraCtbAtual.clear();
  if (FExisteTabela(c, QStringLiteral("PARACTB"))) {
    TConsulta q(c);
    q.setSQL(QStringLiteral("Select * from ParaCtb"));
    q.Open();
    if (!q.IsEmpty()) {
      if (const TCampo* f = q.FindField(QStringLiteral("CONTASPORFILIAL")))
        contasPorFilial = f->AsString().trimmed() == QLatin1String("S");
      // The general mask applies first; the block for accounts per branch below may replace it
      // with the branch's own.
      if (temMascara) MascaraCtbAtual = q.FieldByName(QStringLiteral("MASCARACTB")).AsString().trimmed();
    }
  }

  // The branch's name and state.
  TConsulta filial(c);
  filial.setSQL(QStringLiteral("Select * From Filiais Where CodEmpresa = :PCodEmpresa"));
  filial.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
  filial.Open();
  // The flag is set even when the branch has no mask column, in which case the general mask
  // remains.
  if (contasPorFilial) {
    if (temMascara && !filial.IsEmpty() && filial.FindField(QStringLiteral("MASCARACTB")))
      MascaraCtbAtual = filial.FieldByName(QStringLiteral("MASCARACTB")).AsString().trimmed();
    ContasFilialAtiva = true;
  }
  auto campo = [&filial](const char* nome) {
    // A missing row or column reads as an empty text, so the callers need no separate test for
    // databases that lack a column.
    const TCampo* f = filial.IsEmpty() ? nullptr : filial.FindField(QString::fromLatin1(nome));
    return f ? f->AsString().trimmed() : QString();
  };
  NomeFilialAtual = campo("NOMEEMPRESA");
  UFFilialAtual = campo("ESTADO");
  if (!filial.IsEmpty() && (campo("CGC").isEmpty() || campo("ENDERECO").isEmpty() || campo("CODCIDADE").isEmpty()))
    TMessageUtil::FInformacao(QStringLiteral("Atualize o cadastro da filial."));

  PAtualizaPeriodoCaixa();

  // Idle time.
  m_tempoOcioso->setActive(false);
  abreCadUsua(usuario);
  if (!m_cadUsua->IsEmpty()) {
    if (const TCampo* ocioso = m_cadUsua->FindField(QStringLiteral("TEMPOOCIOSO")); ocioso && ocioso->AsInteger() > 0) {
      // TEMPOOCIOSO is in minutes: 5 with the normal factor of 60000 gives 300000 ms.
      // setTempoOcioso returns early for an unchanged value, so the detector has to be activated
      // separately afterwards.
      m_tempoOcioso->setTempoOcioso(ocioso->AsInteger() * msPorMinuto());
      m_tempoOcioso->setActive(true);
    }
  }

  // Set before done, so that the window going away counts as a completed login and not as leaving
  // the program.
  m_loginConcluido = true;
  setResult(QDialog::Accepted);
  m_reloginOcioso = false;
  // Skipped for the module "RNF", in a database without the table, or when there is no main window
  // to carry the menu.
  if (SistemaAtual != QLatin1String("RNF") && FExisteTabela(c, QStringLiteral("MEUMENU")) && TMenuPrin::MenuPrin)
    PMontaMeuMenu(TMenuPrin::MenuPrin->MainMenu1(), c, UsuarioAtual, SistemaAtual);
  done(QDialog::Accepted);
}

void TTelaSenha::PAtualizaPeriodoCaixa()
{
  TConexaoBanco* c = conexao();
  QString automatico;
  int antes = 0, depois = 0;
  try {
    TConsulta q(c);
    q.setSQL(QStringLiteral("Select PerLancAut, DiasAnteriores, DiasPosteriores  From   ParaCxa"));
    q.Open();
    if (!q.IsEmpty()) {
      automatico = q.FieldByName(QStringLiteral("PERLANCAUT")).AsString().trimmed();
      antes = q.FieldByName(QStringLiteral("DIASANTERIORES")).AsInteger();
      depois = q.FieldByName(QStringLiteral("DIASPOSTERIORES")).AsInteger();
    }
  } catch (const std::exception&) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção!!! Executar a atualização da base de dados."));
    return;
  }
  // The period is touched only when ParaCxa asks for automatic handling; an empty ParaCxa leaves
  // the text blank and ends here as well.
  if (automatico != QLatin1String("S")) return;

  TConsulta saldo(c);
  saldo.setSQL(QStringLiteral("Select First 1 1 From SaldosT Where SaldoInicial = 'S' And CodEmpresa = :PCodEmpresa"));
  saldo.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
  try {
    saldo.Open();
    // A missing opening balance only brings a warning; the period is still updated.
    if (saldo.IsEmpty())
      TMessageUtil::FAlerta(QStringLiteral(
        "Atenção!!! O saldo de caixa desta filial não foi encontrado. Efetuar seu cadastramento."));
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), mensagemDe(e));
  }

  const QDate dataMov = QDate::fromString(DataMovAtual, QStringLiteral("dd/MM/yyyy"));
  bool emTransacao = false;
  try {
    TConsulta periodo(c);
    periodo.setSQL(QStringLiteral("Select DataIni From PeriCxa Where CodEmpresa = :PCodEmpresa"));
    periodo.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
    periodo.Open();
    const bool tinha = !periodo.IsEmpty();
    // A login dated before the start of the existing period leaves it alone, so working on an old
    // date does not pull the period back. No transaction is open yet at this point.
    if (tinha && dataMov < periodo.FieldByName(QStringLiteral("DATAINI")).AsDateTime().date()) return;

    PIniciaTransacaoConexao(c, 1);
    // Tells the handler below whether there is something to roll back; the queries above can fail
    // before the transaction begins.
    emTransacao = true;
    // The logged branch's period (the automatic period follows the server's
    // calendar); then, where documents are kept per branch, every active
    // branch's around the movement date.
    TPeriodoLanCxaBO* bo = TPeriodoLanCxaBO::getInstancia();
    // "A" is passed when the branch already has a period and "I" when it has none.
    bo->atualizaPeriodoLancamento(EmpresaAtual, DataMovAtual, tinha ? QStringLiteral("A") : QStringLiteral("I"),
                                  antes, depois, c);
    if (FExisteCampo(c, QStringLiteral("PARACAD"), QStringLiteral("TIPODOCTOSF"))) {
      TConsulta ativas(c);
      // Qtde counts the branch's existing periods, which decides between updating and inserting
      // for each active branch.
      ativas.setSQL(QStringLiteral("Select F.CodEmpresa, (Select Count(*) From PeriCxa P Where P.CodEmpresa = "
                                   "F.CodEmpresa) As Qtde From Filiais F Where F.FilialAtiva = 'S'"));
      ativas.Open();
      for (ativas.First(); !ativas.Eof(); ativas.Next()) {
        TConsulta grava(c);
        if (ativas.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0)
          grava.setSQL(QStringLiteral("Update PeriCxa                    Set    DataIni = :PDataIni,              "
                                      "DataFim = :PDataFim        Where  CodEmpresa = :PCodEmpresa  "));
        else
          grava.setSQL(QStringLiteral("Insert into PeriCxa                         (CodEmpresa, DataIni, DataFim)      "
                                      "Values                                      (:PCodEmpresa,:PDataIni,:PDataFim)  "));
        grava.ParamByName(QStringLiteral("PCodEmpresa"))
          .setAsString(ativas.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed());
        // With movement date 10/05/2024, 3 days before and 2 after, the period runs from
        // 07/05/2024 to 12/05/2024.
        grava.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(dataMov.addDays(-antes), QTime(0, 0)));
        grava.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(dataMov.addDays(depois), QTime(0, 0)));
        grava.ExecSQL();
      }
    }
    // A single commit covers all branches, so a failure on one of them leaves none half updated.
    PConfirmaTransacaoConexao(c, 1);
  } catch (const std::exception& e) {
    try {
      // An error during the rollback is swallowed, so the message below still reports the original
      // cause.
      if (emTransacao) PCancelaTransacaoConexao(c, 1);
    } catch (const std::exception&) {
    }
    TMessageUtil::FAlerta(QStringLiteral("                           Atenção!!!\r\rNão foi possível atualizar o "
                                         "período de lançamento do caixa.\rFinalize e acesse novamente o "
                                         "sistema.\rSe esta mensagem persistir, avise o suporte\r") +
                          mensagemDe(e));
  }
}

// ---------------------------------------------------------------------------
// Password change, information link, idle lock

void TTelaSenha::Image1Click()
{
  // Besides checking the name, this loads the CadUsua row whose SENHA is compared below.
  if (!UsuarioExit2()) return;
  const QString usuario = FUsuarioDigitado();
  // ADMIN's password cannot be changed from this window; the focus simply returns to the name.
  if (usuario == QLatin1String("ADMIN")) {
    paraUsuario();
    return;
  }
  if (!FSenhaConfere(m_cadUsua->FieldByName(QStringLiteral("SENHA")).AsString(), ui->Senha->text())) {
    // A wrong password here counts with the login's own failures.
    PContaTentativa();
    beep();
    TMessageUtil::FAlerta(QStringLiteral("Senha inválida!"));
    return;
  }
  TFNovaSenha::FAlteraSenha(this, ui->Usuario, ui->Senha);
}

void TTelaSenha::lblinformacoesClick()
{
  QString link;
  try {
    link = TParametrosBO::get()->getParaDiv(QStringLiteral("LINKINFORMACOESORVALIS"))->GetCampoString().trimmed();
  } catch (const std::exception&) {
    link.clear();
  }
  // The environment variable is consulted when the parameter is empty or could not be read.
  if (link.isEmpty()) link = qEnvironmentVariable("ORVALIS_LINK_REQUISITOS").trimmed();
  // Only web addresses go to the desktop; anything else is ignored.
  const QUrl url(link, QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  // A text without a scheme, such as a bare file path, fails this test and nothing is opened.
  if (url.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) && !url.host().isEmpty())
    QDesktopServices::openUrl(url);
}

void TTelaSenha::TempoOcioso1Ocioso()
{
  // The login window is already on screen, so there is nothing to lock.
  if (isVisible()) return;
  // With the program in the background the lock cannot be shown: the
  // detector stays armed and fires again after another idle period.
  if (!programaEmPrimeiroPlano()) {
    m_tempoOcioso->setActive(true);
    return;
  }
  // Opens just the password and the buttons; the user name remains from the running session.
  ui->Senha->setEnabled(true);
  ui->BtOk->setEnabled(true);
  ui->BtReativarLeitor->setEnabled(true);
  ui->BtCancelar->setEnabled(true);
  ui->Senha->clear();
  // Must be set before the window is shown, because FormActivate and Timer1Timer read it to keep
  // the user and branch as they are.
  m_reloginOcioso = true;
  // No countdown runs while the lock is shown; PConcluiLogin starts it again after the password
  // was accepted.
  m_tempoOcioso->setActive(false);
  m_loginConcluido = false;
  TExecutorModal::FExecuta(this);
}

// ---------------------------------------------------------------------------
// Fingerprint reader

void TTelaSenha::PIniciaLeitorBiometrico()
{
  // Hidden until the setup below succeeds, which also disables F2 in the key filter.
  ui->BtReativarLeitor->hide();
  const QString modelo = FModeloLeitorDigital(conexao());
  if (modelo.isEmpty()) return;
  try {
    // The reader is shared and created once; later showings of the window only attach to it again.
    if (!FLeitorBiometrico()) {
      try {
        FCriaLeitorBiometrico(modelo);
      } catch (const std::exception&) {
        // A driver that cannot be created leaves the login to passwords.
      }
    }
    TSenhaBiometrica* leitor = FLeitorBiometrico();
    if (!leitor) return;
    leitor->Ativar();
    leitor->OnCaptura = nullptr;
    leitor->OnResultado = [this](TSenhaBiometrica*, const QString&) { PDigitalCapturada(); };
    if (!m_digitais) {
      m_digitais = FCarregaUsuariosBiometria(conexao());
      // Without registered prints there is nobody to identify, so the reader is not put into
      // reading mode below.
      if (!m_digitais || m_digitais->Count() == 0) m_identifica = false;
    }
    if (m_identifica) leitor->DefineOperacao(TSenhaBiometrica::opLeitura);
    ui->BtReativarLeitor->show();
  } catch (const std::exception& e) {
    TMessageUtil::FAlerta(QStringLiteral("Problemas ao iniciar leitor biométrico.\rMotivo: ") + mensagemDe(e));
  }
}

void TTelaSenha::PDigitalCapturada()
{
  TSenhaBiometrica* leitor = FLeitorBiometrico();
  if (FModeloLeitorDigital(conexao()).isEmpty() || !leitor) return;
  // Without a loaded list there is no search, and the result counts as not recognised.
  std::unique_ptr<TUsuarioBiometrico> achado =
    m_digitais ? leitor->IdentificaUsuario(*m_digitais) : std::unique_ptr<TUsuarioBiometrico>();
  if (!achado) {
    TMessageUtil::FAlerta(QStringLiteral("Permissão não concedida."));
    return;
  }
  // Fills the fields as if they had been typed, so a fingerprint login passes through the same
  // checks of user, date, branch and password.
  ui->Usuario->setText(achado->Nome);
  ui->Senha->setText(FSenhaDecodificada(achado->Referencia));
  PValidaLogin();
}

void TTelaSenha::PReativaLeitorLogin()
{
  ui->LbAguardaLeitor->show();
  ui->BtReativarLeitor->setEnabled(false);
  TSenhaBiometrica* leitor = FLeitorBiometrico();
  if (!leitor) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi encontrado leitor biométrico para ativar.\rVerifique se o leitor "
                                         "está instalado corretamente e reinicie o sistema."));
  } else {
    // Stays false when Reinicia throws, so the cause is shown first and the notice of failure
    // follows.
    bool reiniciou = false;
    try {
      reiniciou = leitor->Reinicia();
    } catch (const std::exception& e) {
      TMessageUtil::FAlerta(mensagemDe(e));
    }
    if (reiniciou) {
      // Activates the restarted reader and attaches this window's callback and reading mode again.
      PIniciaLeitorBiometrico();
      TMessageUtil::FInformacao(QStringLiteral("Reativação feita com sucesso."));
    } else {
      TMessageUtil::FInformacao(
        QStringLiteral("Reativação não realizada.\rVerifique se o leitor está instalado corretamente."));
    }
  }
  paraUsuario();
  ui->LbAguardaLeitor->hide();
  ui->BtReativarLeitor->setEnabled(true);
}

void TTelaSenha::hideEvent(QHideEvent* e)
{
  // The reader stops answering this window while it is hidden.
  if (TSenhaBiometrica* leitor = FLeitorBiometrico()) {
    // The result callback holds a pointer to this window, so the running operation is cancelled
    // and the callbacks are removed together.
    leitor->CancelaOperacao();
    leitor->OnCaptura = nullptr;
    leitor->OnResultado = nullptr;
  }
  // The next showing loads the list again and so picks up prints registered in the meantime.
  m_digitais.reset();
  QDialog::hideEvent(e);
}
