// The supervisor authorisation dialogs: accept and refuse by password and by
// fingerprint, and the audited release of parameters.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "URoteiroLeitor.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UCredenciais.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include "shell/supervisor/USenhaAlcada.h"
#include "shell/supervisor/USenhaBiometricaCliente.h"
#include "shell/supervisor/USenhaLParam.h"
#include "shell/supervisor/USenhaLiberacao.h"
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends press and release straight to the widget, so the event reaches it whatever holds the
// focus. The events carry no text, which suits keys such as Esc but would type nothing into a
// field.
void tecla(QWidget* w, int codigo)
{
  QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Base fixture for the dialog tests. It stores three users that differ in one trait each: GER is
// an active manager, FUNC is active but no manager, INAT is a manager but inactive. The
// fingerprint tests rely on their templates GG, FF and II as much as the password tests rely on
// 123, 456 and 789.
class Supervisor : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // The program's own connections are pointed at the test database, so the dialogs read the same
    // CADUSUA rows that are inserted below.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    // This value must come back in the SISTEMA column of MOVLOG when a release is logged.
    SistemaAtual = "PAG";
    usuario("GER", "123", "S", "S", "GG");
    usuario("FUNC", "456", "N", "S", "FF");
    usuario("INAT", "789", "S", "N", "II");
  }
  // Undoes process-wide state so that nothing leaks into the next test. The executor matters most:
  // the installed lambdas capture test locals or the fixture itself, which are gone once the test
  // ends. The program connections are dropped before the base class tears down its part.
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    PLiberaLeitorBiometrico();
    TConexoesPrograma::get()->desconectarTodas();
    SistemaAtual.clear();
    TesteComBanco::TearDown();
  }
  // Stores the password in its encoded form, so tests type the plain text and the dialog has to
  // match the two. The single template goes into all three finger columns, since customer
  // identification, for one, does not recognise a record with only two.
  void usuario(const QString& nome, const QString& senha, const QString& gerente, const QString& ativo,
               const QString& digital)
  {
    executar("INSERT INTO CADUSUA (USUARIO, SENHA, GERENTE, ATIVO, DIGITAL1, DIGITAL2, DIGITAL3) VALUES ('" + nome +
             "', '" + FCodificaSenha(senha, 8) + "', '" + gerente + "', '" + ativo + "', '" + digital + "', '" +
             digital + "', '" + digital + "')");
  }
  // The click runs the dialog's check synchronously, so the result, the boxes and the fields can
  // be examined as soon as this returns.
  static void digita(TFSenhaSupervisor& d, const QString& usuario, const QString& senha)
  {
    d.EdUsuario()->setText(usuario);
    d.EdSenha()->setText(senha);
    d.BtOk()->click();
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// Liberacao and LiberacaoQualquer are the same class, TFSenhaLiberacao, with the manager-only rule
// on and off. The table of cases treats them as two dialogs.
enum class TDialogo { Alcada, Liberacao, LiberacaoQualquer, LParam };

// Returns the common base type so one loop can drive every kind of dialog.
std::unique_ptr<TFSenhaSupervisor> cria(TDialogo tipo)
{
  switch (tipo) {
  case TDialogo::Alcada: return std::make_unique<TFSenhaAlcada>();
  case TDialogo::Liberacao:
  case TDialogo::LiberacaoQualquer: {
    auto d = std::make_unique<TFSenhaLiberacao>();
    // True for Liberacao and false for LiberacaoQualquer. That is why FUNC/456 is refused by the
    // first and authorised by the second.
    d->setSomenteGerente(tipo == TDialogo::Liberacao);
    return d;
  }
  case TDialogo::LParam: return std::make_unique<TFSenhaLParam>();
  }
  // Reached only by a value outside the enumerators; each listed case returns on its own.
  return nullptr;
}

// One row of the table: what is typed and what must be seen afterwards. With an empty mensagem the
// fields tipo, usuarioLimpo and senhaLimpa are not compared, so their values in authorised rows
// carry no meaning. The field aberta is compared in every row.
struct Caso {
  TDialogo dialogo;
  QString usuario, senha;
  QString mensagem; // empty: authorised
  TTipoMensagem tipo;
  bool usuarioLimpo, senhaLimpa, aberta;
};

TEST_F(Supervisor, AceitaERecusaPorSenha)
{
  const auto I = TTipoMensagem::Informacao, A = TTipoMensagem::Alerta;
  // The rows pin the order of the checks, which differs between dialogs. INAT with the wrong
  // password 000 gets the inactive message from Alcada, so activity is tested before the password
  // there. LParam answers the same input with the invalid password message, and reports inactivity
  // only once 789 is typed. The wording and the box type differ too, so a shared routine cannot
  // simply replace them.
  const QList<Caso> casos{
    {TDialogo::Alcada, "NINGUEM", "1", "Usuário não cadastrado!", I, true, false, true},
    {TDialogo::Alcada, "INAT", "000", "Usuário informado não está ativo.", A, true, true, true},
    {TDialogo::Alcada, "GER", "000", "Senha inválida!", I, false, true, true},
    {TDialogo::Alcada, "FUNC", "456", "O usuário não é um gerente!", I, false, false, true},
    {TDialogo::Alcada, "GER", "123", "", I, false, false, false},
    {TDialogo::Liberacao, "NINGUEM", "1", "Usuário não cadastrado!", I, true, false, false},
    {TDialogo::Liberacao, "INAT", "789", "Usuário inativo!", I, false, false, false},
    {TDialogo::Liberacao, "GER", "000", "Senha inválida!", I, false, true, false},
    {TDialogo::Liberacao, "FUNC", "456", "O usuário não é um gerente!", I, false, false, false},
    {TDialogo::Liberacao, "GER", "123", "", I, false, false, false},
    {TDialogo::LiberacaoQualquer, "FUNC", "456", "", I, false, false, false},
    {TDialogo::LiberacaoQualquer, "INAT", "789", "Usuário inativo!", I, false, false, false},
    {TDialogo::LParam, "NINGUEM", "1", "Usuário não cadastrado!", I, true, true, true},
    {TDialogo::LParam, "INAT", "000", "Senha inválida!", I, false, true, true},
    {TDialogo::LParam, "INAT", "789", "Usuário informado não está ativo.", A, true, true, true},
    {TDialogo::LParam, "FUNC", "456", "Usuário não é gerente!", I, false, false, true},
    {TDialogo::LParam, "GER", "123", "", I, false, false, false},
  };
  for (const Caso& c : casos) {
    const std::string rotulo = std::to_string(int(c.dialogo)) + " " + c.usuario.toStdString() + "/" + c.senha.toStdString();
    // A new script for each row starts with no boxes, which lets the refusal branch demand exactly
    // one.
    roteiro = TRoteiroMensagens::instalar();
    // Preset to true so both outcomes can be told apart: a successful TFSenhaLiberacao must clear
    // it, and a refusal must leave it set.
    SenhaCancelada = true;
    auto d = cria(c.dialogo);
    d->show();
    // Lets the work the dialog queues on being shown finish before anything is typed.
    QApplication::processEvents();
    digita(*d, c.usuario, c.senha);
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(roteiro->caixas().isEmpty()) << rotulo;
      EXPECT_EQ(d->result(), QDialog::Accepted) << rotulo;
      // For LParam an acceptance is judged by the dialog result alone; the authorisation flag and
      // user name are compared for the other kinds.
      if (c.dialogo != TDialogo::LParam) {
        EXPECT_TRUE(d->Autorizado()) << rotulo;
        EXPECT_EQ(d->UsuarioAutorizador(), c.usuario) << rotulo;
      }
      if (c.dialogo == TDialogo::Liberacao || c.dialogo == TDialogo::LiberacaoQualquer)
        EXPECT_FALSE(SenhaCancelada) << rotulo;
    } else {
      ASSERT_EQ(roteiro->caixas().size(), 1) << rotulo;
      EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem) << rotulo;
      EXPECT_EQ(roteiro->caixas()[0].tipo, c.tipo) << rotulo;
      EXPECT_FALSE(d->Autorizado()) << rotulo;
      EXPECT_NE(d->result(), QDialog::Accepted) << rotulo;
      // What is cleared tells the user what to retype. Alcada keeps GER after a wrong password but
      // empties the user field for an unknown name.
      EXPECT_EQ(d->EdUsuario()->text().isEmpty(), c.usuarioLimpo) << rotulo;
      EXPECT_EQ(d->EdSenha()->text().isEmpty(), c.senhaLimpa) << rotulo;
      EXPECT_TRUE(SenhaCancelada) << rotulo;
    }
    // After a refusal Alcada and LParam stay open, while TFSenhaLiberacao closes whatever the
    // outcome.
    EXPECT_EQ(d->isVisible(), c.aberta) << rotulo << " (the window stays for another try, or closes)";
  }
}

TEST_F(Supervisor, SenhaDigitadaEmMinusculasViraMaiusculas)
{
  // The stored password is the encoding of the uppercase text, so typing abc can only authorise if
  // case is dealt with before the comparison.
  executar("UPDATE CADUSUA SET SENHA = '" + FCodificaSenha("ABC", 8) + "' WHERE USUARIO = 'GER'");
  TFSenhaAlcada d;
  d.show();
  d.EdUsuario()->setText("ger");
  d.EdSenha()->setText("abc");
  // Read right after setText, with no key event sent, so the conversion must also cover text set
  // by code.
  EXPECT_EQ(d.EdUsuario()->text(), "GER");
  d.BtOk()->click();
  EXPECT_TRUE(d.Autorizado());
}

// Esc has two steps: on a filled field it empties it and the window stays, on an empty field it
// rejects the dialog. Both presses go to the same field to show that only its content makes the
// difference.
TEST_F(Supervisor, EscLimpaOuFecha)
{
  TFSenhaAlcada d;
  d.show();
  // A field gets real focus only in the active window, hence the activation and the event pass
  // before setFocus.
  d.activateWindow();
  QApplication::processEvents();
  d.EdUsuario()->setFocus();
  d.EdUsuario()->setText("GER");
  tecla(d.EdUsuario(), Qt::Key_Escape);
  EXPECT_TRUE(d.EdUsuario()->text().isEmpty());
  EXPECT_TRUE(d.isVisible());
  tecla(d.EdUsuario(), Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_FALSE(d.Autorizado());
}

TEST_F(Supervisor, VerificaSenhaAlcadaSoComGerente)
{
  int vezes = 0;
  QString usuario = "FUNC", senha = "456";
  // The executor stands in for the modal loop: it receives the dialog that would have been
  // executed, and its return value becomes the result. Usuario and senha are captured by
  // reference, so changing them between the two calls changes what the next dialog is given.
  TExecutorModal::setExecutor([&](QDialog* dlg) {
    ++vezes;
    auto* d = static_cast<TFSenhaSupervisor*>(dlg);
    d->show();
    digita(*d, usuario, senha);
    return d->result();
  });
  EXPECT_FALSE(FVerificaSenhaAlcada());
  EXPECT_EQ(roteiro->ultimoTexto(), "O usuário não é um gerente!");
  usuario = "GER";
  senha = "123";
  EXPECT_TRUE(FVerificaSenhaAlcada());
  // One dialog for each call: a refusal ends the call with false instead of asking again.
  EXPECT_EQ(vezes, 2);
}

// Adds an executor that answers the parameter release dialog by itself. Tests set confirma before
// a call to choose between cancelling and signing in as GER, and read janelas to learn how many
// dialogs have been run so far.
class LiberaParametros : public Supervisor {
protected:
  int janelas = 0;
  bool confirma = true;
  void SetUp() override
  {
    Supervisor::SetUp();
    TExecutorModal::setExecutor([this](QDialog* dlg) {
      ++janelas;
      // The cast is unchecked, so tests on this fixture may only run code that opens a
      // TFSenhaLParam.
      auto* d = static_cast<TFSenhaLParam*>(dlg);
      EXPECT_EQ(d->windowTitle(), "Senha de Alçada");
      d->show();
      if (!confirma) {
        d->BtCancelar()->click();
        return d->result();
      }
      digita(*d, "GER", "123");
      return d->result();
    });
  }
  // Counts the whole table, so a test sees any row written, whatever its content.
  int logs() { return valor("SELECT COUNT(*) FROM MOVLOG").toInt(); }
};

TEST_F(LiberaParametros, SemExigenciaLiberaSemPerguntarNemRegistrar)
{
  // The second argument asks for the parameter in PARACAD to be consulted. With the requirement
  // not switched on, the release is granted at once, without a window or a log row.
  EXPECT_TRUE(TFSenhaLParam::FLiberaParametros("FCadPaGe", true));
  EXPECT_EQ(janelas, 0);
  EXPECT_EQ(logs(), 0);
  // Without the check it always asks and never logs.
  EXPECT_TRUE(TFSenhaLParam::FLiberaParametros("FCadPaGe", false));
  EXPECT_EQ(janelas, 1);
  confirma = false;
  // Cancelling is what refuses here; the count below stays at zero for both the granted and the
  // cancelled request.
  EXPECT_FALSE(TFSenhaLParam::FLiberaParametros("FCadPaGe", false));
  EXPECT_EQ(logs(), 0);
}

TEST_F(LiberaParametros, ComExigenciaPedeGerenteERegistraMovLog)
{
  // Switches the requirement on; the calls below pass true, so this value is what makes them ask
  // and log.
  executar("UPDATE PARACAD SET SOLICITASENHAALCADAPARAMETROS = 'S'");
  confirma = false;
  EXPECT_FALSE(TFSenhaLParam::FLiberaParametros("FCadPaGe", true));
  EXPECT_EQ(logs(), 0);
  confirma = true;
  // The name has 26 letters on purpose: CHAVE must hold only the first 20, from A to T.
  EXPECT_TRUE(TFSenhaLParam::FLiberaParametros("ABCDEFGHIJKLMNOPQRSTUVWXYZ", true));
  EXPECT_EQ(janelas, 2);
  TConsulta q(conexao());
  q.setSQL("SELECT NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA FROM MOVLOG");
  q.Open();
  // Two dialogs were run but one row exists, so the cancelled attempt left no trace.
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("NOMETAB").AsString(), "PARAMETRO");
  EXPECT_EQ(q.FieldByName("CHAVE").AsString(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(q.FieldByName("ACAO").AsString(), "A");
  EXPECT_EQ(q.FieldByName("USUARIO").AsString(), "GER");
  EXPECT_EQ(q.FieldByName("SISTEMA").AsString(), "PAG");
  EXPECT_EQ(q.FieldByName("DATA").AsDateTime().date(), QDate::currentDate());
  // DATA holds the day alone, at midnight; the time goes separately into HORA as hours and
  // minutes.
  EXPECT_EQ(q.FieldByName("DATA").AsDateTime().time(), QTime(0, 0));
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(q.FieldByName("HORA").AsString()).hasMatch())
    << q.FieldByName("HORA").AsString().toStdString();
}

TEST_F(LiberaParametros, ParametroIlegivelPedeASenha)
{
  // Dropping the column makes the query for the parameter fail, which is different from reading a
  // value other than S.
  executar("ALTER TABLE PARACAD DROP SOLICITASENHAALCADAPARAMETROS");
  EXPECT_TRUE(TFSenhaLParam::FLiberaParametros("FCadPaGe", true));
  EXPECT_EQ(janelas, 1) << "an unreadable parameter never releases without a manager";
  ASSERT_FALSE(roteiro->caixas().isEmpty());
  // The error box comes first, before the password dialog has anything to report.
  EXPECT_TRUE(roteiro->caixas()[0].texto.startsWith(
    "Ocorreu um erro ao buscar o parametro \"solicitasenhaalcadaparametros,\"\r"));
  EXPECT_TRUE(roteiro->caixas()[0].texto.endsWith(
    "\rVerifique se a Tabela \"paracad\" está gravada corretamente,\rCaso contrario, entre em contato com o suporte Técnico!"));
  // On the same failure SolicitaSenha itself answers false, although FLiberaParametros asked for
  // the password above. Its false therefore does not by itself mean that no password is required.
  EXPECT_EQ(TFSenhaLParam::SolicitaSenha(), false);
}

TEST_F(LiberaParametros, FalhaDoMovLogNaoDesfazALiberacao)
{
  // Without the requirement no row would be written at all, and the trigger would never fire.
  executar("UPDATE PARACAD SET SOLICITASENHAALCADAPARAMETROS = 'S'");
  // Every insert into MOVLOG fails (procedures depend on its columns, so
  // none is dropped).
  executar("CREATE TRIGGER MOVLOG_FALHA_TESTE FOR MOVLOG BEFORE INSERT AS DECLARE X INTEGER; BEGIN X = 1 / 0; END");
  // The manager's approval stands even though logging fails: the caller gets true, and the user is
  // told through an error box.
  EXPECT_TRUE(TFSenhaLParam::FLiberaParametros("FCadPaGe", true));
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Ocorreu um erro ao Gravar MovLog \r"));
  EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Erro);
  EXPECT_EQ(logs(), 0);
}

// Adds a simulated reader, installed before any dialog is created. Tests feed templates through
// disp as if a finger had been placed on the device.
class SupervisorDigital : public Supervisor {
protected:
  TDispositivoEvento* disp = nullptr;
  void SetUp() override
  {
    Supervisor::SetUp();
    // A configured model is what makes the biometric panel appear; a later test empties it to
    // check the opposite.
    executar("UPDATE PARACAD SET MODELOLEITORDIGITAL = '0'");
    auto d = std::make_unique<TDispositivoEvento>();
    // The raw pointer is taken before ownership moves into the reader. It does not own the device
    // and must not be used after the reader is released in TearDown.
    disp = d.get();
    PDefineLeitorBiometrico(std::make_unique<TLeitorCapturaEvento>(std::move(d)));
  }
};

TEST_F(SupervisorDigital, DedoReconhecidoPassaPelaMesmaVerificacao)
{
  TFSenhaAlcada d;
  d.show();
  QApplication::processEvents(); // the panel is prepared after the showing
  ASSERT_TRUE(d.PnlBiometria()->isVisible());
  EXPECT_EQ(d.LbMensagem()->text(), "Leitor biométrico ativado.");
  TSenhaBiometrica* leitor = FLeitorBiometrico();
  EXPECT_EQ(leitor->Operacao, TSenhaBiometrica::opLeitura);

  // II belongs to the inactive manager. The finger is recognised, yet the refusal is the same as
  // for a typed name, so recognition does not bypass the user checks.
  disp->le("II");
  EXPECT_EQ(roteiro->ultimoTexto(), "Usuário informado não está ativo.");
  EXPECT_EQ(d.LbMensagem()->text(), "Não foi possível validar usuário.");
  EXPECT_TRUE(d.isVisible());

  // XX matches no stored template, so this fails at recognition and gives a different message from
  // that of a known but refused user.
  disp->le("XX");
  EXPECT_EQ(roteiro->ultimoTexto(), "Permissão não concedida.");
  EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
  EXPECT_TRUE(d.LbMensagem()->text().isEmpty());

  disp->le("GG");
  EXPECT_TRUE(d.Autorizado());
  EXPECT_EQ(d.UsuarioAutorizador(), "GER");
  EXPECT_EQ(d.LbMensagem()->text(), "Leitura biomêtrica feita com sucesso.");
  EXPECT_FALSE(d.isVisible());
  // Closed: the reader is left with no operation and no handler of the dialog.
  EXPECT_EQ(leitor->Operacao, TSenhaBiometrica::opNenhuma);
  // A handler left behind would still refer to this dialog after its destruction at the end of the
  // test.
  EXPECT_FALSE(leitor->OnResultado);
  const int caixas = roteiro->caixas().size();
  disp->le("GG");
  EXPECT_EQ(roteiro->caixas().size(), caixas);
}

TEST_F(SupervisorDigital, LiberacaoSoReconheceGerentesENaoArmaLeitura)
{
  TSenhaBiometrica* leitor = FLeitorBiometrico();
  TFSenhaLiberacao d;
  d.setSomenteGerente(true);
  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(d.PnlBiometria()->isVisible());
  EXPECT_EQ(leitor->Operacao, TSenhaBiometrica::opNenhuma) << "no reading of its own";
  // The reader delivers readings only for an operation, and this dialog sets none, so the test
  // arms it by hand.
  leitor->DefineOperacao(TSenhaBiometrica::opLeitura); // armed earlier by another window
  disp->le("FF");
  // FF belongs to an active user, but the answer is the one for an unknown finger, not the message
  // that the user is no manager.
  EXPECT_EQ(roteiro->ultimoTexto(), "Permissão não concedida.") << "only managers are candidates";
  disp->le("GG");
  EXPECT_TRUE(d.Autorizado());
  EXPECT_EQ(leitor->Operacao, TSenhaBiometrica::opLeitura) << "left armed as it found it";
}

TEST_F(SupervisorDigital, LeitorQueNaoAtivaFicaNaSenhaComF2)
{
  // Set before the dialog is shown, because that is when activation is first tried.
  disp->abre = false;
  TFSenhaAlcada d;
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.LbMensagem()->text(), "Não foi possível ativar o leitor(Tecle F2 para tentar novamente.)");
  disp->abre = true;
  QTest::keyClick(d.EdUsuario(), Qt::Key_F2);
  EXPECT_EQ(roteiro->ultimoTexto(), "Reativação feita com sucesso.");
  EXPECT_EQ(d.LbMensagem()->text(), "Leitor biométrico ativado.");
  // With the waiting label hidden and the button enabled again, the restart has finished and could
  // be repeated.
  EXPECT_FALSE(d.LbAguarde()->isVisible());
  EXPECT_TRUE(d.BtReativarLeitor()->isEnabled());
  // The password path works all along.
  digita(d, "GER", "123");
  EXPECT_TRUE(d.Autorizado());
}

TEST_F(SupervisorDigital, SemModeloConfiguradoSoSenha)
{
  // Overrides the model set by the fixture; it must precede the showing, when the panel is
  // prepared.
  executar("UPDATE PARACAD SET MODELOLEITORDIGITAL = ''");
  TFSenhaAlcada d;
  d.show();
  QApplication::processEvents();
  EXPECT_FALSE(d.PnlBiometria()->isVisible());
  // F2 restarts nothing while the panel is hidden.
  const int caixas = roteiro->caixas().size();
  QTest::keyClick(d.EdUsuario(), Qt::Key_F2);
  EXPECT_EQ(roteiro->caixas().size(), caixas);
  EXPECT_FALSE(FLeitorBiometrico()->OnResultado);
}

// Adds two customers to the reader fixture: one with all three templates, and one whose third is
// null and who must not be recognised.
class IdentificacaoCliente : public SupervisorDigital {
protected:
  void SetUp() override
  {
    SupervisorDigital::SetUp();
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, DIGITAL1, DIGITAL2, DIGITAL3) VALUES ('00000010', "
             "'MARIA DAS GRAÇAS DE SOUZA E SILVA', 'C1', 'C1', 'C1')");
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, DIGITAL1, DIGITAL2) VALUES ('00000020', 'SEM TERCEIRA', 'C2', 'C2')");
    ClienteIdentificado = "ANTERIOR";
    ClienteIdentificado.clear();
    // Starts as false so that a later true can only come from cancelling.
    SenhaCancelada = false;
  }
  // Shows the window as its caller does; the first box is the instruction.
  QPointer<TFSenhaBiometrica> abre()
  {
    // The window deletes itself after closing, so the test holds a QPointer, which turns null on
    // destruction, and never deletes it.
    QPointer<TFSenhaBiometrica> f = new TFSenhaBiometrica;
    f->show();
    QApplication::processEvents();
    return f;
  }
};

TEST_F(IdentificacaoCliente, ReconheceOClienteEConfirma)
{
  QPointer<TFSenhaBiometrica> f = abre();
  ASSERT_FALSE(roteiro->caixas().isEmpty());
  EXPECT_EQ(roteiro->caixas()[0].texto, "Coloque o dedo sobre o leitor, clique em \"OK\" e aguarde a identificação.");
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Confirmacao);
  EXPECT_EQ(FLeitorBiometrico()->Operacao, TSenhaBiometrica::opLeitura);
  // The finger belongs to a customer with two templates. It counts as a failure and uses up one of
  // three attempts.
  disp->le("C2");
  EXPECT_EQ(roteiro->ultimoTexto(),
            "Não há nenhum cliente que tenha essa digital cadastrada. Tentativas restantes: 2.") << "three templates needed";
  disp->le("C1");
  EXPECT_EQ(f->LbCodigo()->text(), "00000010");
  // The twentieth character is the space after DE, so the label keeps it untrimmed.
  EXPECT_EQ(f->LbNome()->text(), " - MARIA DAS GRAÇAS DE ") << "the first 20 characters of the name";
  EXPECT_EQ(f->ImgFoto()->text(), "Sem Foto");
  // The earlier failure had been counted; a recognised customer resets the count.
  EXPECT_EQ(f->Tentativas(), 0);
  EXPECT_EQ(ClienteIdentificado, "00000010");
  f->btnBtOk()->click();
  EXPECT_FALSE(SenhaCancelada);
  EXPECT_FALSE(FLeitorBiometrico()->LeitorAtivo()) << "the reader is deactivated on close";
  // Deletion is deferred, and processEvents does not deliver such events, so they are sent
  // explicitly before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f) << "it frees itself";
  EXPECT_FALSE(FLeitorBiometrico()->OnResultado);
}

TEST_F(IdentificacaoCliente, TerceiraFalhaPassaParaOGerente)
{
  int pedidos = 0;
  TExecutorModal::setExecutor([&](QDialog* dlg) {
    ++pedidos;
    auto* d = static_cast<TFSenhaLiberacao*>(dlg);
    EXPECT_TRUE(d->SomenteGerente());
    d->show();
    digita(*d, "GER", "123");
    return d->result();
  });
  QPointer<TFSenhaBiometrica> f = abre();
  disp->le("ZZ");
  EXPECT_EQ(roteiro->ultimoTexto(), "Não há nenhum cliente que tenha essa digital cadastrada. Tentativas restantes: 2.");
  EXPECT_EQ(f->LbMensagem()->text(), "Coloque o dedo sobre o leitor e aguarde a identificação.");
  disp->le("ZZ");
  EXPECT_EQ(roteiro->ultimoTexto(), "Não há nenhum cliente que tenha essa digital cadastrada. Tentativas restantes: 1.");
  EXPECT_EQ(pedidos, 0);
  // Both globals get wrong values first, so the checks below prove that the third failure resets
  // them.
  ClienteIdentificado = "LIXO";
  SenhaCancelada = true;
  // The manager dialog runs inside this reading, through the executor, so its outcome is known
  // when the call returns.
  disp->le("ZZ");
  EXPECT_EQ(pedidos, 1);
  bool limite = false;
  // The limit warning is searched for among all the boxes, as it need not be the last one.
  for (const auto& c : roteiro->caixas())
    limite = limite || (c.tipo == TTipoMensagem::Alerta && c.texto == "Limite de tentativas expirado, informe a senha de alçada.");
  EXPECT_TRUE(limite);
  EXPECT_TRUE(ClienteIdentificado.isEmpty()) << "no customer";
  EXPECT_FALSE(SenhaCancelada) << "and no cancel";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);
}

TEST_F(IdentificacaoCliente, CancelarEEsc)
{
  QPointer<TFSenhaBiometrica> f = abre();
  f->btnBtCancelar()->click();
  EXPECT_TRUE(SenhaCancelada);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);
  SenhaCancelada = false;
  f = abre();
  // Calls the Esc handler directly, without a key event; it must have the same effect as the
  // cancel button.
  EXPECT_TRUE(f->FTeclaEsc());
  EXPECT_TRUE(SenhaCancelada);
  // Flushes the pending deletion so that the second window does not outlive the test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
