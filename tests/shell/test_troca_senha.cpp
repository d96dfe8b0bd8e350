// Password change from the login: the refusals with their messages, the
// stored form written to CADUSUA and the new password handed to the login.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UCredenciais.h"
#include "shell/senha/UNovaSenha.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A line edit inserts the text of the event, not its key code, so printable keys need texto. It
// stays empty for keys such as Esc.
void teclaTroca(QWidget* w, int codigo, const QString& texto = {})
{
  QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &release);
}

// Types one character at a time, so the dialog's handling of keys takes part, which setText would
// skip.
void digita(QLineEdit* campo, const QString& texto)
{
  for (QChar c : texto) {
    // Qt codes letters by their uppercase form: for n the code is that of N, while the text stays
    // a lowercase n. Any uppercase in the field is then the dialog's doing.
    const int codigo = c.toUpper().unicode();
    teclaTroca(campo, codigo, QString(c));
  }
}

// The login's fields the dialog reads and fills.
struct TLoginTeste {
  // Must stay the first member: the fields below are created with its address as parent, and
  // members are initialised in declaration order. The window also deletes them.
  QWidget janela;
  QLineEdit* usuario = new QLineEdit(&janela);
  QLineEdit* senha = new QLineEdit(&janela);
  TLoginTeste()
  {
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(usuario);
    l->addWidget(senha);
    janela.move(100, 200);
    janela.show();
  }
};

// Every test starts from one user, JOAO, whose stored password is the encoding of VELHA. A test
// proves that nothing was written by checking that VELHA still matches.
class TrocaSenha : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    executar("INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('JOAO', '" + FCodificaSenha("VELHA", 8) + "')");
  }
  void TearDown() override
  {
    // Removes an executor whose lambda refers to locals of the finished test.
    TExecutorModal::PRestaura();
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }
  // Returns the encoded form, so compare it through FSenhaConfere or with the output of
  // FCodificaSenha, not with plain text. An unknown user gives no row to read.
  QString senhaGravada(const QString& usuario)
  {
    return valor("SELECT SENHA FROM CADUSUA WHERE USUARIO = '" + usuario + "'").toString();
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(TrocaSenha, RecusasComSuasMensagens)
{
  TLoginTeste login;
  login.usuario->setText("JOAO");
  TFNovaSenha d(&login.janela, login.usuario, login.senha);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Altera Senha");
  // The offset is measured from the login's client area, without its frame: from 100,200 the
  // dialog would open at 150,270.
  EXPECT_EQ(d.pos(), login.janela.geometry().topLeft() + QPoint(50, 70));
  struct Caso {
    QString nova, confirmacao, mensagem;
    QLineEdit* foco;
    bool confirmacaoLimpa;
  };
  // The checks stop at the first failure. An empty new password is reported although the
  // confirmation holds X, and X is kept; a mismatch empties the confirmation so that it is typed
  // again.
  for (const Caso& c : {Caso{"", "X", "Nova Senha não pode ficar em Branco !!!", d.SenhaNova(), false},
                        Caso{"NOVA", "", "Senha de Confirmação não pode ficar em Branco !!!", d.ConfirmaSenha(), true},
                        Caso{"NOVA", "OUTRA", "Senha de Confirmação diferente da Nova Senha !!!", d.ConfirmaSenha(), true}}) {
    // The dialog is reused for all three rows, so only the script is renewed, to count one box per
    // click.
    roteiro = TRoteiroMensagens::instalar();
    d.SenhaNova()->setText(c.nova);
    d.ConfirmaSenha()->setText(c.confirmacao);
    d.findChild<QPushButton*>("BtOk")->click();
    ASSERT_EQ(roteiro->caixas().size(), 1) << c.mensagem.toStdString();
    EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
    EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(d.ConfirmaSenha()->text().isEmpty(), c.confirmacaoLimpa) << c.mensagem.toStdString();
    EXPECT_TRUE(d.isVisible());
  }
  EXPECT_TRUE(FSenhaConfere(senhaGravada("JOAO"), "VELHA")) << "nothing written";
  EXPECT_TRUE(login.senha->text().isEmpty());
}

// Return validates the field being left before moving on. An empty new password keeps the focus,
// NOVA passes it to the confirmation, and NOV is refused, emptied and kept in focus.
TEST_F(TrocaSenha, EnterConfereCadaCampoAoSair)
{
  TLoginTeste login;
  login.usuario->setText("JOAO");
  TFNovaSenha d(&login.janela, login.usuario, login.senha);
  d.show();
  d.activateWindow();
  QApplication::processEvents();
  d.SenhaNova()->setFocus();
  teclaTroca(d.SenhaNova(), Qt::Key_Return, "\r");
  EXPECT_EQ(roteiro->ultimoTexto(), "Nova Senha não pode ficar em Branco !!!");
  EXPECT_TRUE(d.SenhaNova()->hasFocus());
  d.SenhaNova()->setText("NOVA");
  teclaTroca(d.SenhaNova(), Qt::Key_Return, "\r");
  EXPECT_TRUE(d.ConfirmaSenha()->hasFocus());
  d.ConfirmaSenha()->setText("NOV");
  teclaTroca(d.ConfirmaSenha(), Qt::Key_Return, "\r");
  EXPECT_EQ(roteiro->ultimoTexto(), "Senha de Confirmação diferente da Nova Senha !!!");
  EXPECT_TRUE(d.ConfirmaSenha()->text().isEmpty());
  EXPECT_TRUE(d.ConfirmaSenha()->hasFocus());
  // The field was just emptied by the mismatch, and one Esc is enough to close the dialog.
  teclaTroca(d.ConfirmaSenha(), Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible()) << "Esc closes without changes";
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(FSenhaConfere(senhaGravada("JOAO"), "VELHA"));
}

TEST_F(TrocaSenha, GravaEmMaiusculasEDevolveAoLogin)
{
  TLoginTeste login;
  login.usuario->setText("JOAO");
  // FAlteraSenha creates the dialog itself, so the executor is the only place where the test can
  // reach it.
  TExecutorModal::setExecutor([&](QDialog* dlg) {
    auto* d = static_cast<TFNovaSenha*>(dlg);
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(d->SenhaNova()->text().isEmpty()) << "cleared when shown";
    d->SenhaNova()->setFocus();
    digita(d->SenhaNova(), "nova1");
    digita(d->ConfirmaSenha(), "nova1");
    EXPECT_EQ(d->SenhaNova()->text(), "NOVA1");
    EXPECT_EQ(d->SenhaNova()->echoMode(), QLineEdit::Password);
    d->findChild<QPushButton*>("BtOk")->click();
    return d->result();
  });
  EXPECT_TRUE(TFNovaSenha::FAlteraSenha(&login.janela, login.usuario, login.senha));
  // What is stored is the encoding of the uppercase text, although nova1 was typed; the login
  // receives the same uppercase text in plain form.
  EXPECT_EQ(senhaGravada("JOAO"), FCodificaSenha("NOVA1", 8)) << "the stored form the suite reads";
  EXPECT_EQ(login.senha->text(), "NOVA1");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

// An update that matches no row is not an error, so the dialog accepts and fills the login field.
// The count shows that no user is created on the way.
TEST_F(TrocaSenha, UsuarioInexistenteNadaGravaMasDevolveASenha)
{
  TLoginTeste login;
  login.usuario->setText("FULANO");
  TFNovaSenha d(&login.janela, login.usuario, login.senha);
  d.show();
  d.SenhaNova()->setText("NOVA");
  d.ConfirmaSenha()->setText("NOVA");
  d.findChild<QPushButton*>("BtOk")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(login.senha->text(), "NOVA");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADUSUA WHERE USUARIO = 'FULANO'").toInt(), 0);
  EXPECT_TRUE(FSenhaConfere(senhaGravada("JOAO"), "VELHA"));
}

TEST_F(TrocaSenha, FalhaAoGravarDesfazEFicaAberta)
{
  // The exception has to exist before the trigger that raises it.
  executar("CREATE EXCEPTION E_SENHA_TESTE 'gravação recusada'");
  // Makes every update of CADUSUA fail, while reading still works for the check at the end.
  executar("CREATE TRIGGER T_SENHA_TESTE FOR CADUSUA BEFORE UPDATE AS BEGIN EXCEPTION E_SENHA_TESTE; END");
  TLoginTeste login;
  login.usuario->setText("JOAO");
  TFNovaSenha d(&login.janela, login.usuario, login.senha);
  d.show();
  d.SenhaNova()->setText("NOVA");
  d.ConfirmaSenha()->setText("NOVA");
  d.findChild<QPushButton*>("BtOk")->click();
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Ocorreu um erro ao gravar a nova senha :\r"));
  EXPECT_TRUE(roteiro->ultimoTexto().contains("gravação recusada"));
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Alerta);
  EXPECT_TRUE(d.isVisible());
  // The login field is filled only after a successful write; otherwise the user would sign in with
  // a password that was never stored.
  EXPECT_TRUE(login.senha->text().isEmpty());
  EXPECT_FALSE(TConexoesPrograma::get()->CnOrvalis()->emTransacao()) << "rolled back";
  EXPECT_TRUE(FSenhaConfere(senhaGravada("JOAO"), "VELHA"));
}

} // namespace
