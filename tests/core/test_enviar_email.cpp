// The e-mail window: address checks, ConfigMail.ini kept by the settings
// tab, sending through SMTP (a server on 127.0.0.1) or the mail program.
#include "UBancoTeste.h"
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/email/UConfigEmail.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEnviaPorEmail.h"
#include "core/email/UEnviarEmail.h"
#include "core/email/UMail.h"
#include "core/funcoes/UCredenciais.h"
#include "core/log/ULogArquivo.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>

// An empty address counts as valid: the blank field has a refusal of its own, as
// SalvarConfiguracoes shows, so a true from FEmailValido alone does not mean that there is an
// address to write to.
TEST(EnviarEmail, ValidacaoDeEnderecos)
{
  const struct {
    const char* endereco;
    bool valido;
  } casos[] = {
    {"", true},
    {"fulano@empresa.com.br", true},
    {"Fulano.Silva@Empresa.com.br", true},
    {"fulano@com.br", false},          // "com" right after the at sign, no ".com"
    {"fulano@combustiveis.com.br", true},
    {"fulano@-empresa.com.br", false}, // "-" right after the at sign
    {"fulano@em-presa.com.br", true},
    {"fulano-@empresa.com.br", false},
    {"fulanoempresa.com", false},
    {"@empresa.com", false},
    {"fulano@", false},
    {"fulano.@empresa.com", false},    // first "." next to the at sign
    {"fulano@empresa..com", false},
    {"fulano@em@presa.com", false},
    {"fulano@empresa.com.", false},
    {"_fulano@empresa.com", false},
    {"fulano;ciclano@empresa.com", false},
    {"joão@empresa.com", true},        // only the listed characters are refused
    {"joaçao@empresa.com", false},
  };
  // The literals hold accented letters as UTF-8 bytes, hence fromUtf8; the address is streamed
  // after the check so that a failing row names itself.
  for (const auto& c : casos)
    EXPECT_EQ(TfEnviarEmail::FEmailValido(QString::fromUtf8(c.endereco)), c.valido) << c.endereco;
}

TEST(EnviarEmail, TextoParaOProgramaDeEmail)
{
  // Text without marks comes back unchanged. <BR> becomes a \r, while &nbsp; becomes a \n and not
  // a blank.
  EXPECT_EQ(TfEnviarEmail::FTextoMensagem("sem marcas"), "sem marcas");
  EXPECT_EQ(TfEnviarEmail::FTextoMensagem("linha 1<BR>linha 2&nbsp;fim"), "linha 1\rlinha 2\nfim");
  // The style block goes away with its contents and the opening <P> leaves a \r. Each cell is
  // followed by " | ", the last of a row too, so the heading row reads "Doc | Valor | ".
  const QString html = "<HTML><style>p {color: red}</style><P>Segue o contrato,</P>\n<table>\n<tr>\n<th>Doc</th>\n"
                       "<th>Valor</th>\n</tr>\n<tr>\n<td>123</td>\n<td>10,00</td>\n</tr>\n</table>\nfim</HTML>";
  EXPECT_EQ(TfEnviarEmail::FTextoMensagem(html), "\rSegue o contrato,\nDoc | Valor | \n\n123 | 10,00 | \n\nfim");
}

namespace {

// This address is both the sender and the SMTP login; the test server is given the same pair that
// arquivo() puts, scrambled, in ConfigMail.ini, so the two sides must change together.
const QString kUsuarioEnvio = "remetente@empresa.com.br";
const QString kSenhaEnvio = "s3nh@-Secreta";

// Looks a widget up by object name and type, and gives null when no child has both. The object
// names in the window are therefore part of what these tests depend on.
template <typename T> T* filho(QWidget* w, const char* nome) { return w->findChild<T*>(nome); }

// Each test starts with no ConfigMail.ini, one PARACAD row and a fresh message script. Much of
// what it touches outlives a single test (the file, an environment variable, the shared window,
// the installed hooks), so whatever a test sets there has to be undone in TearDown.
class JanelaEmail : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base class goes first because the statements below already need the database.
    TesteComBanco::SetUp();
    // Exactly one row is left in PARACAD: arquivo() later updates the port without a WHERE and
    // counts on this row being there.
    executar("DELETE FROM PARACAD");
    executar("INSERT INTO PARACAD (PORTACOMUNICACAO) VALUES (587)");
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    QFile::remove(TConfigMailIni::FCaminho());
    roteiro = TRoteiroMensagens::instalar();
    // The certificate is made inside the temporary folder, so its path changes with every test and
    // the variable has to be set again each time, before any window sends.
    certificado = FGeraCertificado(pasta.path());
    qputenv("ORVALIS_SMTP_CA", certificado.arquivoCertificado.toUtf8());
  }
  void TearDown() override
  {
    // The windows go before the hooks and connections they may still use. janela is a QPointer, so
    // a window that has already been destroyed reads as null here and the delete does nothing.
    delete janela.data();
    delete TfEnviarEmail::instanciaExistente();
    QFile::remove(TConfigMailIni::FCaminho());
    qunsetenv("ORVALIS_SMTP_CA");
    // The hooks installed by the tests capture local variables by reference; left in place, they
    // would point at variables that ended with the test.
    TMail::setAbreEndereco({});
    TExecutorModal::PRestaura();
    TServicosJanelas::PLimpa();
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }
  // Stores a complete, valid configuration: the port goes to PARACAD, all the rest to
  // ConfigMail.ini. An opcao of 0 sends through SMTP and 1 through the mail program. Call it
  // before the window is created; a test that changes the settings later discards the window and
  // opens another.
  void arquivo(quint16 porta, int opcao = 0)
  {
    executar(QString("UPDATE PARACAD SET PORTACOMUNICACAO = %1").arg(porta));
    TConfigMailIni c;
    c.opcaoEnvio = opcao;
    c.nomeEmpresa = "Empresa Teste";
    c.de = kUsuarioEnvio;
    c.servidorSmtp = "127.0.0.1";
    c.autenticado = c.criptografia = true;
    // Login and password are stored scrambled, the form in which the window keeps them in the
    // file.
    c.usuario = TConfigMailIni::FEmbaralha(kUsuarioEnvio);
    c.senha = TConfigMailIni::FEmbaralha(kSenhaEnvio);
    c.ssl = true;
    // Set explicitly, because a window opened with no file starts with this box ticked, as the
    // first step of EstadosPeloUsuario shows.
    c.autenticaServidorHH = false;
    c.PGrava();
  }
  // Opens a window that the fixture owns through janela. Only the latest one is tracked, so delete
  // janela.data() before calling this again or the earlier window stays alive. The wait after a
  // successful send is set to zero to keep the tests from pausing.
  TfEnviarEmail* abre()
  {
    janela = new TfEnviarEmail;
    janela->setEsperaSucesso(0);
    return janela;
  }
  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  QPointer<TfEnviarEmail> janela;
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

} // namespace

// Opening the window is enough to change the file: a login found in plain text is shown as it was
// and written back scrambled, with Criptografia turned from "N" to true.
TEST_F(JanelaEmail, LoginEmTextoClaroEhEmbaralhadoAoCarregar)
{
  TIniArquivo ini(TConfigMailIni::FCaminho());
  // Only the first entry spells out std::pair; it fixes the type to which the other braces
  // convert.
  for (auto [k, v] : {std::pair{"OpcaoEnvio", "0"}, {"NomeEmpresa", "Empresa"}, {"De", "a@b.com.br"},
                      {"Servidor_smtp", "smtp.b.com.br"}, {"Autenticado", "S"}, {"Criptografia", "N"},
                      {"Usuario", "login"}, {"Senha", "segredo"}})
    ini.WriteString("Email", k, v);
  // The values must be in the file before abre(), since the window loads its settings from there.
  ini.UpdateFile();
  TfEnviarEmail* f = abre();
  EXPECT_EQ(filho<QLineEdit>(f, "EdUsuario")->text(), "login");
  EXPECT_EQ(filho<QLineEdit>(f, "EdSenha")->text(), "segredo");
  EXPECT_EQ(filho<QLineEdit>(f, "EdSenha")->echoMode(), QLineEdit::Password);
  // Read again from the file, not from the window, to prove that the scrambled login was really
  // saved. The 7 letters of the password take 21 characters, which is three for each.
  const TConfigMailIni c = TConfigMailIni::FLe();
  EXPECT_TRUE(c.criptografia);
  EXPECT_EQ(c.usuario, FCodificaSenha("login", 5));
  EXPECT_EQ(c.senha.size(), 21);
  EXPECT_FALSE(c.senha.contains("segredo"));
  EXPECT_TRUE(c.ssl); // a key missing from the file reads as its default
  EXPECT_EQ(filho<QLabel>(f, "LblRemetente")->text(), "Empresa - a@b.com.br");
}

// Each refused row breaks a single rule and leaves the other fields good, so the message tells
// which check stopped the save. The blanks at the end of some messages are part of the compared
// text.
TEST_F(JanelaEmail, SalvarConfiguracoes)
{
  const struct {
    const char* nome;
    const char* email;
    const char* servidor;
    const char* usuario;
    const char* senha;
    bool outlook;
    const char* mensagem;
  } casos[] = {
    {"", "a@b.com.br", "smtp.b.com.br", "u", "s", false, "Nome do remetente não pode ficar em branco. "},
    {"Empresa", "", "smtp.b.com.br", "u", "s", false, "E-mail não pode ficar em branco. "},
    {"Empresa", "a@com.br", "smtp.b.com.br", "u", "s", false, "E-mail de envio inválido."},
    {"Empresa", "a@b.com.br", "", "u", "s", false, "Servidor SMTP não pode ficar em branco. "},
    {"Empresa", "a@b.com.br", "smt", "u", "s", false, "Servidor SMTP Inválido. É necessário um para enviar e-mails."},
    {"Empresa", "a@b.com.br", "smtp.b.com.br", "", "s", false, "Usuário não pode ficar em branco."},
    {"Empresa", "a@b.com.br", "smtp.b.com.br", "u", "", false, "Senha não pode ficar em branco."},
    // With the mail program only name and address are checked.
    {"Empresa", "a@b.com.br", "", "", "", true,
     "As configurações foram salvas com sucesso.\rO formulário irá ser fechado para que as informações sejam gravadas."},
  };
  for (const auto& c : casos) {
    // A new script for each row, so that a message left by the row before cannot satisfy this one.
    roteiro = TRoteiroMensagens::instalar();
    TfEnviarEmail* f = abre();
    // The option is chosen before the texts are typed, because choosing the mail program empties
    // the server and login fields.
    if (c.outlook) filho<QRadioButton>(f, "RbOutlook")->setChecked(true);
    filho<QLineEdit>(f, "EdNomeRemetente")->setText(c.nome);
    filho<QLineEdit>(f, "EdEmailRemetente")->setText(c.email);
    filho<QLineEdit>(f, "EdServidorSMTP")->setText(c.servidor);
    filho<QLineEdit>(f, "EdUsuario")->setText(c.usuario);
    filho<QLineEdit>(f, "EdSenha")->setText(c.senha);
    filho<QPushButton>(f, "BtSalvar")->click();
    EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.mensagem;
    // A successful save closes the window by itself; going through the QPointer is right whether
    // or not the object still exists.
    delete janela.data();
  }
  // The last row is the one that saves, with the mail program chosen, hence 1. In the permissions,
  // QFile reports the rights of the current user beside those of the owner, so both pairs appear
  // in the expected value.
  EXPECT_EQ(TConfigMailIni::FLe().opcaoEnvio, 1);
  // The file keeps the sender's password: its owner alone reads it.
  EXPECT_EQ(QFile::permissions(TConfigMailIni::FCaminho()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                             QFile::WriteUser);

  // Every field blank: the file goes away, the window stays.
  TfEnviarEmail* f = abre();
  // The window has to be shown first, or isVisible() at the end would be false whatever the save
  // did.
  f->show();
  // All five fields must be blank for this path; with only the name blank, the first row above
  // gets a refusal instead.
  for (const char* e : {"EdNomeRemetente", "EdEmailRemetente", "EdServidorSMTP", "EdUsuario", "EdSenha"})
    filho<QLineEdit>(f, e)->clear();
  filho<QPushButton>(f, "BtSalvar")->click();
  EXPECT_EQ(roteiro->ultimoTexto(), "Configurações salvas com sucesso.");
  EXPECT_FALSE(TConfigMailIni::FExiste());
  EXPECT_TRUE(f->isVisible());
}

// A ConfigMail.ini left readable by everyone is written again for its owner only.
TEST_F(JanelaEmail, ConfigMailGravadoSoParaODono)
{
  {
    // The inner block closes the file, which puts its contents on disk before the permissions are
    // changed and the file is written again.
    QFile f(TConfigMailIni::FCaminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Email]\r\nSenha=x\r\n");
  }
  ASSERT_TRUE(QFile::setPermissions(TConfigMailIni::FCaminho(), QFile::ReadOwner | QFile::WriteOwner |
                                                                    QFile::ReadGroup | QFile::ReadOther));
  // The file already exists here, so writing it must also narrow the permissions it had; setting
  // them only on creation would leave group and others able to read.
  arquivo(25);
  // The mask keeps just the rights that must be absent, so the result has to be empty. The flags
  // for the current user are left out of it.
  EXPECT_EQ(QFile::permissions(TConfigMailIni::FCaminho()) &
              (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
               QFile::ExeOther | QFile::ExeOwner),
            QFile::Permissions());
  // Now the file does not exist, which covers the other path: a newly created one must come out
  // equally closed.
  QFile::remove(TConfigMailIni::FCaminho());
  arquivo(25);
  EXPECT_EQ(QFile::permissions(TConfigMailIni::FCaminho()) &
              (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
               QFile::ExeOther | QFile::ExeOwner),
            QFile::Permissions());
}

// Choosing the mail program empties and disables the server fields. Going back ticks
// authentication again but leaves SSL off, until ticking ChkAutenticaServidorHH brings SSL with
// it.
TEST_F(JanelaEmail, OpcaoProgramaDeEmailDesabilitaServidor)
{
  TfEnviarEmail* f = abre();
  // Filled beforehand, so that the empty fields checked below prove a clearing and not just a
  // window that began blank.
  filho<QLineEdit>(f, "EdServidorSMTP")->setText("smtp.x.com");
  filho<QLineEdit>(f, "EdUsuario")->setText("u");
  filho<QRadioButton>(f, "RbOutlook")->setChecked(true);
  EXPECT_FALSE(filho<QLineEdit>(f, "EdServidorSMTP")->isEnabled());
  EXPECT_TRUE(filho<QLineEdit>(f, "EdServidorSMTP")->text().isEmpty());
  EXPECT_TRUE(filho<QLineEdit>(f, "EdUsuario")->text().isEmpty());
  EXPECT_FALSE(filho<QCheckBox>(f, "ChkAutenticado")->isChecked());
  EXPECT_FALSE(filho<QCheckBox>(f, "ChkSSL")->isEnabled());
  filho<QRadioButton>(f, "RbComponenteNativo")->setChecked(true);
  EXPECT_TRUE(filho<QCheckBox>(f, "ChkAutenticado")->isChecked());
  EXPECT_FALSE(filho<QCheckBox>(f, "ChkSSL")->isChecked());
  filho<QCheckBox>(f, "ChkAutenticaServidorHH")->setChecked(true);
  EXPECT_TRUE(filho<QCheckBox>(f, "ChkSSL")->isChecked());
}

TEST_F(JanelaEmail, EnviaComAnexoPeloServidorSmtp)
{
  // The server must exist before arquivo() is called, because its port is known only once it is
  // listening.
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kUsuarioEnvio, kSenhaEnvio);
  arquivo(servidor.porta());
  const QString anexo = pasta.filePath("relatorio.pdf");
  QFile a(anexo);
  a.open(QIODevice::WriteOnly);
  a.write("%PDF-1.4 conteúdo");
  // Closed before the send, so that the whole attachment is on disk when the window reads it.
  a.close();
  TfEnviarEmail* f = abre();
  f->setPara("cliente@gmail.com.br");
  f->setAssunto("Relatório");
  f->setMensagem("<b>Segue</b>");
  f->setAnexo(anexo);
  // With true a failure is raised as EErro, with false it is shown in a message. The two
  // assertions stop the test here, since the lines below index the first message.
  ASSERT_TRUE(f->FEnviaEmail(true));
  ASSERT_EQ(servidor.mensagens().size(), 1);
  const QByteArray m = servidor.mensagens()[0].dados;
  // indexOf gives -1 for a part that is missing, so the single chained check further down covers
  // both presence and order: HTML, then plain text, then the attachment.
  const int html = int(m.indexOf("Content-Type: text/html; charset=ISO-8859-1"));
  const int texto = int(m.indexOf("Content-Type: text/plain; charset=ISO-8859-1"));
  const int anexoParte = int(m.indexOf("Content-Type: application/octet-stream; name=\"relatorio.pdf\""));
  EXPECT_TRUE(html > 0 && texto > html && anexoParte > texto);
  EXPECT_TRUE(m.contains("multipart/mixed"));
  EXPECT_TRUE(servidor.logins()[0].sobTls);
  EXPECT_FALSE(f->enviando());
}

// Goes through the failures in the order in which a send can meet them: no connection, a refused
// recipient, then a blank recipient. None may return true or leave a message at the server.
TEST_F(JanelaEmail, FalhasNuncaSaoDadasComoEnviadas)
{
  arquivo(FPortaFechada());
  TfEnviarEmail* f = abre();
  f->setPara("a@b.com.br");
  f->setAssunto("x");
  EXPECT_FALSE(f->FEnviaEmail(false));
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith(
    "Não foi possível conectar ao servidor de e-mail.\rReveja suas configurações.\r\nMotivo:"));
  // After a connection failure the window goes back to tab 0, the settings, where the user can
  // correct them.
  EXPECT_EQ(filho<QTabWidget>(f, "PgcEmail")->currentIndex(), 0);
  try {
    f->FEnviaEmail(true);
    // Reached only when nothing was thrown; without it, a send that wrongly succeeded would pass
    // unnoticed.
    ADD_FAILURE() << "devia falhar";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Não foi possível conectar ao servidor de e-mail."));
  }
  // The log is waited for before it is read, or the last lines might not be in the file yet. The
  // error must be there, the password must not.
  FLogArquivo()->aguardar();
  QFile log(FLogArquivo()->FNomeArquivo());
  log.open(QIODevice::ReadOnly);
  const QString texto = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(texto.contains("Não foi possível conectar ao servidor de e-mail."));
  EXPECT_FALSE(texto.contains(kSenhaEnvio));

  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kUsuarioEnvio, kSenhaEnvio);
  arquivo(servidor.porta());
  // The window is opened again so that it works with the port of the new server and not the closed
  // one.
  delete janela.data();
  f = abre();
  // This server can be reached, so the failure comes at the recipient and has to bring a different
  // message from the connection one.
  f->setPara("rejeitado@b.com.br");
  f->setAssunto("x");
  EXPECT_FALSE(f->FEnviaEmail(false));
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith(
    "Não foi possível enviar o e-mail ao destinatário.\rVerifique o e-mail do remetente.\r\nMotivo:"));
  f->setPara("");
  EXPECT_FALSE(f->FEnviaEmail(false));
  EXPECT_EQ(roteiro->ultimoTexto(), "E-mail de destino não pode ficar em branco.");
  EXPECT_TRUE(servidor.mensagens().isEmpty());
}

TEST_F(JanelaEmail, ProgramaDeEmailDoUsuario)
{
  arquivo(25, 1);
  QUrl aberto;
  bool aceita = true;
  // Takes the place of opening the user's mail program and keeps the address it was given. aceita
  // is captured by reference, so changing it below alters the answer without installing the hook
  // again.
  TMail::setAbreEndereco([&](const QUrl& u) {
    aberto = u;
    return aceita;
  });
  TfEnviarEmail* f = abre();
  f->setPara("cliente@x.com.br");
  f->setAssunto("Carta");
  f->setMensagem("Linha<br>outra");
  // The file is never created; what is checked is that its name reaches the body of the message.
  f->setAnexo(pasta.filePath("carta.pdf"));
  EXPECT_TRUE(f->FEnviaEmail(false));
  // The body travels percent-encoded in the address and has to be fully decoded before comparing.
  // The <br> arrives as \r\n.
  const QString corpo = QUrlQuery(aberto).queryItemValue("body", QUrl::FullyDecoded);
  EXPECT_TRUE(corpo.startsWith("Linha\r\noutra")) << corpo.toStdString();
  EXPECT_TRUE(corpo.contains("carta.pdf"));
  // Refused in the mail program: an error only when errors are asked for.
  aceita = false;
  // With false the refusal still returns true and adds no message box, unlike the SMTP path, where
  // a failure returns false and is shown. The count taken here proves that nothing was shown.
  const int caixas = roteiro->caixas().size();
  EXPECT_TRUE(f->FEnviaEmail(false));
  EXPECT_EQ(roteiro->caixas().size(), caixas);
  try {
    f->FEnviaEmail(true);
    ADD_FAILURE() << "devia falhar";
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "Usuário não permitiu o envio.");
  }
}

TEST_F(JanelaEmail, EnviaPorEmailSemServidorMostraAJanela)
{
  int mostrada = 0;
  // Runs in place of the modal loop, which would otherwise wait for a user; returning 0 is leaving
  // the window without accepting.
  TExecutorModal::setExecutor([&](QDialog*) {
    ++mostrada;
    return 0;
  });
  EXPECT_FALSE(FEnviaPorEmail("a@b.com.br", "x", "y", true));
  EXPECT_EQ(mostrada, 1);

  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kUsuarioEnvio, kSenhaEnvio);
  arquivo(servidor.porta());
  // The shared window left from the first half was created without a configuration; it is
  // discarded so that the next one loads the file just written.
  delete TfEnviarEmail::instanciaExistente();
  // instancia() creates the shared window that FEnviaPorEmail then uses, which is the chance to
  // remove its wait. After a successful send that window is gone, and the blanks around the
  // address have been trimmed.
  TfEnviarEmail::instancia()->setEsperaSucesso(0);
  EXPECT_TRUE(FEnviaPorEmail(" a@b.com.br ", "Assunto", "Mensagem", true));
  EXPECT_EQ(TfEnviarEmail::instanciaExistente(), nullptr);
  ASSERT_EQ(servidor.mensagens().size(), 1);
  EXPECT_EQ(servidor.mensagens()[0].para, QStringList{"a@b.com.br"});
}

// PConfiguraEmail edits the structure it receives: the window shows its values and not those of
// ConfigMail.ini, and a save goes back into the same structure.
TEST_F(JanelaEmail, ModoConfiguracao)
{
  arquivo(25);
  TConfigEmail c;
  c.NomeEmpresa = "Alerta Fiscal";
  c.De = "alerta@x.com.br";
  c.ServidorSmtp = "smtp.x.com.br";
  c.Autenticado = true;
  c.Usuario = TConfigMailIni::FEmbaralha("fiscal");
  c.Senha = TConfigMailIni::FEmbaralha("123456");
  TExecutorModal::setExecutor([](QDialog* d) {
    EXPECT_EQ(filho<QLineEdit>(d, "EdNomeRemetente")->text(), "Alerta Fiscal");
    EXPECT_EQ(filho<QLineEdit>(d, "EdUsuario")->text(), "fiscal");
    // Typed with blanks around it to show that they are trimmed: what is stored is the coding of
    // "nova", 4 characters.
    filho<QLineEdit>(d, "EdSenha")->setText(" nova ");
    filho<QPushButton>(d, "BtSalvar")->click();
    // The result left by the click on BtSalvar is passed on, as a real modal run would do, and
    // makes PConfiguraEmail return true.
    return d->result();
  });
  EXPECT_TRUE(TfEnviarEmail::PConfiguraEmail(c));
  EXPECT_EQ(c.Senha, FCodificaSenha("nova", 4));
  EXPECT_EQ(TConfigMailIni::FLe().nomeEmpresa, "Empresa Teste"); // the file is not written
}

TEST_F(JanelaEmail, CamposConferidosAoSairComEnterEAbaDeEnvio)
{
  TfEnviarEmail* f = abre();
  // Focus is only given inside a window that is shown and active, and the pending events have to
  // run before hasFocus() means anything.
  f->show();
  f->activateWindow();
  QApplication::processEvents();
  auto* email = filho<QLineEdit>(f, "EdEmailRemetente");
  email->setText("a@com.br");
  email->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  // Enter tries to leave the field: with an invalid address the focus stays where it is, with a
  // valid one it moves on.
  QApplication::sendEvent(email, &enter);
  EXPECT_EQ(roteiro->ultimoTexto(), "E-mail de envio inválido.");
  EXPECT_TRUE(email->hasFocus());
  email->setText("a@b.com.br");
  QApplication::sendEvent(email, &enter);
  EXPECT_FALSE(email->hasFocus());

  auto* abas = filho<QTabWidget>(f, "PgcEmail");
  abas->setCurrentIndex(1); // nothing configured
  EXPECT_EQ(roteiro->ultimoTexto(), "Preencher todas as informações de configuração. ");
  EXPECT_EQ(abas->currentIndex(), 0);
  filho<QLineEdit>(f, "EdNomeRemetente")->setText("Empresa");
  filho<QLineEdit>(f, "EdServidorSMTP")->setText("smtp.b.com.br");
  // Without authentication no login or password is required, so the settings now count as complete
  // and the refusal moves on to the missing file.
  filho<QCheckBox>(f, "ChkAutenticado")->setChecked(false);
  abas->setCurrentIndex(1); // no ConfigMail.ini yet
  EXPECT_EQ(roteiro->ultimoTexto(),
            "É necessário antes salvar as configurações para ser gerado o arquivo ConfigMail.ini.");
  EXPECT_EQ(abas->currentIndex(), 0);
}

// The window as the user meets it from a listing's send with no server set:
// each click, with the settings fields enabled and ticked after it.
TEST_F(JanelaEmail, EstadosPeloUsuario)
{
  // The order matters: the enabled fields are collected by walking this list and compared as
  // lists, so the reduced lists below are made by removing names, never by reordering.
  const QStringList campos{"EdNomeRemetente", "EdEmailRemetente", "LblServidorSMTP", "EdServidorSMTP",
                           "ChkAutenticado",  "LblUsuario",       "EdUsuario",       "LblSenha",
                           "EdSenha",         "ChkAutenticaServidorHH", "ChkSSL",    "BtSalvar",
                           "BtLimpar",        "BtSair"};
  const QStringList caixas{"RbComponenteNativo", "RbOutlook", "ChkAutenticado", "ChkAutenticaServidorHH", "ChkSSL"};
  const QStringList todos = campos;
  QStringList semServidor = campos;
  for (const char* n : {"LblServidorSMTP", "EdServidorSMTP", "ChkAutenticado", "LblUsuario", "EdUsuario", "LblSenha",
                        "EdSenha", "ChkAutenticaServidorHH", "ChkSSL"})
    semServidor.removeAll(n);
  QStringList semLogin = campos;
  for (const char* n : {"LblUsuario", "EdUsuario", "LblSenha", "EdSenha"}) semLogin.removeAll(n);

  using Acao = std::function<void(QWidget*)>;
  const auto clique = [](const char* nome) -> Acao {
    return [nome](QWidget* f) { teste::clica(f->findChild<QAbstractButton*>(nome)); };
  };
  // Clicks the middle of the tab itself, as a user would, instead of setting the index by code.
  const auto aba = [](int indice) -> Acao {
    return [indice](QWidget* f) {
      auto* barra = f->findChild<QTabWidget*>("PgcEmail")->tabBar();
      QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    };
  };
  // The steps run one after another on the same window, each starting from the state the previous
  // one left. The message is the last one shown so far, so a step that shows none repeats the text
  // of the step before, as "limpar" does.
  const struct {
    const char* passo;
    Acao acao;
    QStringList habilitados;
    QStringList marcadas;
    const char* abaAtual;
    const char* mensagem;
  } passos[] = {
    {"aberta", [](QWidget*) {}, todos, {"RbComponenteNativo", "ChkAutenticado", "ChkAutenticaServidorHH"},
     "TsConfiguracao", ""},
    {"programa de e-mail", clique("RbOutlook"), semServidor, {"RbOutlook"}, "TsConfiguracao", ""},
    {"componente nativo", clique("RbComponenteNativo"), todos, {"RbComponenteNativo", "ChkAutenticado"},
     "TsConfiguracao", ""},
    {"sem autenticação", clique("ChkAutenticado"), semLogin, {"RbComponenteNativo"}, "TsConfiguracao", ""},
    {"com autenticação", clique("ChkAutenticado"), todos, {"RbComponenteNativo", "ChkAutenticado"},
     "TsConfiguracao", ""},
    {"servidor do provedor", clique("ChkAutenticaServidorHH"), todos,
     {"RbComponenteNativo", "ChkAutenticado", "ChkAutenticaServidorHH", "ChkSSL"}, "TsConfiguracao", ""},
    // Encryption off with a login: told that the login goes encrypted all the same.
    {"sem criptografia com login", clique("ChkSSL"), todos, {"RbComponenteNativo", "ChkAutenticado", "ChkAutenticaServidorHH"},
     "TsConfiguracao", TfEnviarEmail::kAvisoLoginSempreCriptografado},
    {"criptografia de novo", clique("ChkSSL"), todos,
     {"RbComponenteNativo", "ChkAutenticado", "ChkAutenticaServidorHH", "ChkSSL"}, "TsConfiguracao",
     TfEnviarEmail::kAvisoLoginSempreCriptografado},
    {"aba de envio em branco", aba(1), todos,
     {"RbComponenteNativo", "ChkAutenticado", "ChkAutenticaServidorHH", "ChkSSL"}, "TsConfiguracao",
     "Preencher todas as informações de configuração. "},
    {"limpar", clique("BtLimpar"), todos, {"RbComponenteNativo", "ChkAutenticado", "ChkAutenticaServidorHH", "ChkSSL"},
     "TsConfiguracao", "Preencher todas as informações de configuração. "},
  };
  int mostrada = 0;
  // The steps run inside the executor, while FEnviaPorEmail is waiting for its window, and so act
  // on the very dialog the user would get.
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++mostrada;
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    for (const auto& p : passos) {
      p.acao(d);
      QApplication::processEvents();
      QStringList habilitados, marcadas;
      for (const QString& n : campos) {
        // A field that is missing or hidden is left out just like a disabled one, so the
        // comparison catches all three.
        QWidget* w = d->findChild<QWidget*>(n);
        if (w && w->isVisible() && w->isEnabled()) habilitados << n;
      }
      for (const QString& n : caixas)
        if (d->findChild<QAbstractButton*>(n)->isChecked()) marcadas << n;
      EXPECT_EQ(habilitados, p.habilitados) << p.passo;
      EXPECT_EQ(marcadas, p.marcadas) << p.passo;
      EXPECT_EQ(d->findChild<QTabWidget*>("PgcEmail")->currentWidget()->objectName(), p.abaAtual) << p.passo;
      EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(p.mensagem)) << p.passo;
    }
    // The last step, BtLimpar, leaves the cursor in the first field, ready for typing.
    EXPECT_EQ(QApplication::focusWidget(), d->findChild<QWidget*>("EdNomeRemetente"));
    return 0;
  });
  EXPECT_FALSE(FEnviaPorEmail("a@b.com.br", "Assunto", "Mensagem", true));
  // Without this count the test would pass with none of its steps run, had the window never been
  // opened.
  EXPECT_EQ(mostrada, 1);
}
