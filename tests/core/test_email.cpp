// Sending e-mail: the sender without a window against a small SMTP server on
// 127.0.0.1 (TLS with a certificate made for the test), and the hand-over to
// the user's mail program.
#include "UBancoTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/email/UClienteSMTP.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEmailSender.h"
#include "core/email/UMail.h"
#include "core/email/UMensagemEmail.h"
#include "core/funcoes/UCredenciais.h"
#include "core/log/ULogArquivo.h"
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

const QString kUsuario = "remetente@empresa.com.br";
const QString kSenha = "s3nh@-Secreta";

// The log is written apart from the caller, so pending lines are waited for before the file is
// read. The whole file comes back, earlier entries included, so a test that counts lines has to
// compare with a count taken before.
QString textoLog()
{
  FLogArquivo()->aguardar();
  QFile f(FLogArquivo()->FNomeArquivo());
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

// The decoded body of the MIME part whose headers contain `cabecalho`.
QByteArray parte(const QByteArray& mensagem, const QByteArray& cabecalho)
{
  const int i = int(mensagem.indexOf(cabecalho));
  // A missing header gives an empty body, which makes the caller's comparison fail instead of
  // reading from some other place.
  if (i < 0) return {};
  const int inicio = int(mensagem.indexOf("\r\n\r\n", i)) + 4;
  // The line break before the boundary belongs to the boundary, so it stays out of the result. The
  // body is returned as it was sent, and the caller undoes the base64.
  const int fim = int(mensagem.indexOf("\r\n--", inicio));
  return mensagem.mid(inicio, fim - inicio);
}

// Gives each test a database with one settings row, a temporary folder and a certificate the
// client trusts. The settings file, the environment variable and the mail opener outlive a test,
// so TearDown resets them.
class EmailSender : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base comes first because executar needs its connection.
    TesteComBanco::SetUp();
    executar("DELETE FROM PARACAD");
    // configura changes this row with an UPDATE that has no WHERE, so one row has to exist for the
    // port to be stored.
    executar("INSERT INTO PARACAD (PORTACOMUNICACAO) VALUES (587)");
    certificado = FGeraCertificado(pasta.path());
    // The client trusts the authority in this file, which lets the test server's own certificate
    // be accepted without turning the check off.
    qputenv("ORVALIS_SMTP_CA", certificado.arquivoCertificado.toUtf8());
  }
  void TearDown() override
  {
    // The path does not depend on the test, so a file left behind would reach the test that
    // expects none.
    QFile::remove(TConfigMailIni::FCaminho());
    qunsetenv("ORVALIS_SMTP_CA");
    TMail::setAbreEndereco({});
    TesteComBanco::TearDown();
  }
  // The settings live in two places: the port in PARACAD and the rest in the file. Call it before
  // creating a TEmailSender, which already holds these values once constructed, and after the
  // server, whose port is known only then.
  void configura(quint16 porta, const QString& usuario = kUsuario, const QString& senha = kSenha, int opcao = 0)
  {
    executar(QString("UPDATE PARACAD SET PORTACOMUNICACAO = %1").arg(porta));
    TConfigMailIni c;
    c.opcaoEnvio = opcao;
    c.nomeEmpresa = "Empresa Teste";
    c.de = kUsuario;
    c.servidorSmtp = "127.0.0.1";
    c.autenticado = true;
    c.criptografia = true;
    // User and password are stored scrambled, since the sender unscrambles what it reads. Plain
    // text here would reach the server as a wrong login.
    c.usuario = TConfigMailIni::FEmbaralha(usuario);
    c.senha = TConfigMailIni::FEmbaralha(senha);
    c.ssl = true;
    c.autenticaServidorHH = true;
    c.PGrava();
  }
  QTemporaryDir pasta;
  TCertificadoTeste certificado;
};

} // namespace

TEST_F(EmailSender, EnviaComAnexoSobTls)
{
  // The server accepts the same user and password that configura writes by default, so a test
  // about a refused login has to pass another password.
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kUsuario, kSenha);
  configura(servidor.porta());
  const QString anexo = pasta.filePath("nota fiscal.xml");
  QFile f(anexo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray conteudo = "<nfeProc versao=\"4.00\">ação</nfeProc>\n";
  f.write(conteudo);
  // Closing writes the buffered bytes to disk before the sender reads the attachment.
  f.close();

  TEmailSender sender;
  EXPECT_EQ(sender.cliente().porta, servidor.porta());
  EXPECT_EQ(sender.cliente().usuario, kUsuario); // unscrambled from the file
  sender.setAssunto("NF-e 123");
  sender.setCorpo("<html><body>Segue a NF-e em anexo.</body></html>");
  sender.adicionarAnexo({anexo});
  // False asks for the rich form, the one that carries attachments. ASSERT ends the test on
  // failure, because the lines below index lists that would then be empty.
  ASSERT_TRUE(sender.enviar("cliente@destino.com.br", false));

  ASSERT_EQ(servidor.logins().size(), 1);
  EXPECT_TRUE(servidor.logins()[0].sobTls);
  ASSERT_EQ(servidor.mensagens().size(), 1);
  const auto m = servidor.mensagens()[0];
  EXPECT_EQ(m.de, kUsuario);
  EXPECT_EQ(m.para, QStringList{"cliente@destino.com.br"});
  EXPECT_TRUE(m.dados.contains("Subject: NF-e 123\r\n"));
  EXPECT_TRUE(m.dados.contains("Content-Type: multipart/mixed"));
  EXPECT_TRUE(m.dados.contains("Content-Type: text/html"));
  // The body is split into lines of base64, whose breaks fromBase64 skips. The comparison is byte
  // by byte, so the accented text must arrive without a charset conversion.
  EXPECT_EQ(QByteArray::fromBase64(parte(m.dados, "filename=\"nota fiscal.xml\"")), conteudo);
  EXPECT_FALSE(textoLog().contains(kSenha));
}

TEST_F(EmailSender, FalhasVaoParaOLogENuncaSaoEnviadas)
{
  // Where loginPermitido is true the failure comes after the login or from it. Where it is false
  // the client must give up earlier: nobody answers, or the server offers no TLS.
  const struct {
    const char* caso;
    TServidorSmtpTeste::Tls tls;
    bool servidorNoAr;
    QString senha;
    QString destinatario;
    bool loginPermitido; // whether a login may reach the server
  } casos[] = {
    {"senha recusada", TServidorSmtpTeste::Tls::StartTls, true, "errada-XYZ", "a@b.com.br", true},
    {"destinatário recusado", TServidorSmtpTeste::Tls::StartTls, true, kSenha, "rejeitado@b.com.br", true},
    {"servidor fora do ar", TServidorSmtpTeste::Tls::StartTls, false, kSenha, "a@b.com.br", false},
    {"servidor sem TLS", TServidorSmtpTeste::Tls::Nenhum, true, kSenha, "a@b.com.br", false},
  };
  for (const auto& c : casos) {
    TServidorSmtpTeste servidor(c.tls, certificado, kUsuario, kSenha);
    // The server object exists even in the case where it is down. The client is sent to a closed
    // port, and the lists checked below can still be read.
    configura(c.servidorNoAr ? servidor.porta() : FPortaFechada(), kUsuario, c.senha);
    // Taken before the sender exists, because the log grows over the cases. The later check for
    // antes + 1 asks for exactly one new line per failure.
    const int antes = int(textoLog().count("Erro ao enviar e-mail. Motivo:"));
    TEmailSender sender;
    sender.setAssunto("x");
    sender.setCorpo("y");
    EXPECT_FALSE(sender.enviar(c.destinatario, false)) << c.caso;
    EXPECT_TRUE(servidor.mensagens().isEmpty()) << c.caso;
    if (!c.loginPermitido) EXPECT_TRUE(servidor.logins().isEmpty()) << c.caso; // no password in the clear
    const QString log = textoLog();
    EXPECT_EQ(log.count("Erro ao enviar e-mail. Motivo:"), antes + 1) << c.caso;
    // Looks for the password of this case, so a wrong one such as "errada-XYZ" must not be logged
    // either.
    EXPECT_FALSE(log.contains(c.senha)) << c.caso;
  }
}

TEST_F(EmailSender, CertificadoNaoConfiavelRecusaOServidor)
{
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kUsuario, kSenha);
  configura(servidor.porta());
  // This certificate is written outside pasta, so the temporary folder does not delete it and the
  // last line of the test has to.
  const TCertificadoTeste outro = FGeraCertificado(pasta.path() + "/..", "127.0.0.1");
  // The server goes on presenting the first certificate while the client now trusts the second.
  // The change has to come before the sender is used, and TearDown clears it.
  qputenv("ORVALIS_SMTP_CA", outro.arquivoCertificado.toUtf8()); // trusts another authority
  TEmailSender sender;
  sender.setAssunto("x");
  sender.setCorpo("y");
  EXPECT_FALSE(sender.enviar("a@b.com.br", false));
  // The certificate is judged before the login, so an unknown server sees neither the password nor
  // the message.
  EXPECT_TRUE(servidor.logins().isEmpty());
  EXPECT_TRUE(servidor.mensagens().isEmpty());
  QFile::remove(outro.arquivoCertificado);
}

TEST_F(EmailSender, FormaSimplesSemAnexoEAnexoInexistente)
{
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kUsuario, kSenha);
  configura(servidor.porta());
  const QString anexo = pasta.filePath("a.txt");
  QFile f(anexo);
  f.open(QIODevice::WriteOnly);
  f.write("conteúdo");
  f.close();
  {
    TEmailSender sender;
    sender.setAssunto("Aviso");
    sender.setCorpo("Texto simples ç");
    sender.adicionarAnexo({anexo});
    // True asks for the simple form: plain UTF-8 text, with the attachment left out although it
    // was added and exists.
    ASSERT_TRUE(sender.enviar("a@b.com.br", true));
  }
  {
    TEmailSender sender;
    sender.setAssunto("Sem anexo");
    sender.setCorpo("corpo");
    // A missing file is logged and skipped, and the message still goes. An empty list, added
    // below, logs another text.
    sender.adicionarAnexo({pasta.filePath("nao-existe.xml")});
    ASSERT_TRUE(sender.enviar("a@b.com.br", false));
    EXPECT_TRUE(textoLog().contains("Anexo não encontrado: " + pasta.filePath("nao-existe.xml")));
    sender.adicionarAnexo({});
    EXPECT_TRUE(textoLog().contains("Erro ao adicionar anexo: MotivoÇ"));
  }
  // Both messages reach the same server in sending order: index 0 is the simple one and index 1
  // the rich one.
  ASSERT_EQ(servidor.mensagens().size(), 2);
  const QByteArray simples = servidor.mensagens()[0].dados;
  EXPECT_TRUE(simples.contains("Content-Type: text/plain; charset=utf-8"));
  EXPECT_FALSE(simples.contains("multipart"));
  EXPECT_FALSE(simples.contains("a.txt"));
  // The recipient's display name has an accent, so it may appear quoted or as an encoded word;
  // both are accepted.
  EXPECT_TRUE(simples.contains("To: \"Destinat") || simples.contains("To: =?UTF-8?B?"));
  const QByteArray rico = servidor.mensagens()[1].dados;
  // A body without markup goes as plain text, its lines kept.
  EXPECT_TRUE(rico.contains("Content-Type: text/plain"));
  EXPECT_FALSE(rico.contains("text/html"));
  EXPECT_FALSE(rico.contains("filename="));
}

TEST_F(EmailSender, TlsImplicito)
{
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::Implicito, certificado, kUsuario, kSenha);
  // The client is filled in by hand, without the settings file. With implicit TLS the connection
  // is encrypted from its first byte, while StartTls begins in the clear and switches over.
  TClienteSMTP cliente;
  cliente.host = "127.0.0.1";
  cliente.porta = servidor.porta();
  cliente.tlsImplicito = true;
  cliente.usuario = kUsuario;
  cliente.senha = kSenha;
  TMensagemEmail m;
  m.remetente = kUsuario;
  m.destinatarios = TMensagemEmail::FListaEnderecos("um@x.com.br, Dois <dois@y.com.br>");
  m.assunto = "Relatório";
  m.corpo = "corpo";
  // PEnvia returns nothing and reports failure by exception, so reaching the next line means the
  // server took the message.
  cliente.PEnvia(m);
  ASSERT_EQ(servidor.mensagens().size(), 1);
  // The envelope carries bare addresses: the name "Dois" and the angle brackets are gone.
  EXPECT_EQ(servidor.mensagens()[0].para, (QStringList{"um@x.com.br", "dois@y.com.br"}));
  EXPECT_TRUE(servidor.logins()[0].sobTls);
  // The accent in the subject forces an encoded word, while the plain "NF-e 123" of the first test
  // travels as it is.
  EXPECT_TRUE(servidor.mensagens()[0].dados.contains("Subject: =?UTF-8?B?"));
}

// An address holding a line break or another control character would write
// SMTP commands or headers of its own (a forged message): the sender's or a
// recipient's such address is refused before the server is reached.
TEST_F(EmailSender, EnderecoComQuebraDeLinhaRecusadoAntesDoServidor)
{
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::Implicito, certificado, kUsuario, kSenha);
  TClienteSMTP cliente;
  cliente.host = "127.0.0.1";
  cliente.porta = servidor.porta();
  cliente.tlsImplicito = true;
  cliente.usuario = kUsuario;
  cliente.senha = kSenha;
  // The last column is the address as the error shows it: a run of control characters becomes one
  // blank, and those at the ends disappear. So "\r\n" in the middle leaves a single space and a
  // final "\r" leaves nothing. The third case puts the break in the sender.
  const struct {
    const char* remetente;
    const char* destinatario;
    const char* mostrado;
  } casos[] = {
    {"um@x.com.br", "alvo@y.com.br>\r\nRCPT TO:<outro@z.com.br", "alvo@y.com.br> RCPT TO:<outro@z.com.br"},
    {"um@x.com.br", "alvo@y.com.br\nBcc: outro@z.com.br", "alvo@y.com.br Bcc: outro@z.com.br"},
    {"um@x.com.br\r", "alvo@y.com.br", "um@x.com.br"},
    {"um@x.com.br", "alvo@y.com.br\x7f", "alvo@y.com.br"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.destinatario);
    TMensagemEmail m;
    m.remetente = c.remetente;
    // The list is filled directly, without FListaEnderecos, so the raw text reaches the check
    // unparsed.
    m.destinatarios = {{QString::fromLatin1(c.destinatario), {}}};
    m.assunto = "x";
    m.corpo = "corpo";
    QString erro;
    // Starts as true so that a PEnvia that throws nothing fails the check below; the empty erro
    // does the same for the text.
    bool naConexao = true;
    try {
      cliente.PEnvia(m);
    } catch (const EEmail& e) {
      erro = e.mensagem();
      naConexao = e.naConexao();
    }
    EXPECT_EQ(erro, QString("O endereço de e-mail \"%1\" foi recusado: contém quebra de linha ou caractere de controle.")
                      .arg(c.mostrado));
    EXPECT_FALSE(naConexao);
    // Building the message refuses the address by itself too, so code that skips PEnvia meets the
    // same rule.
    EXPECT_THROW(m.FMontaMensagem(), EErro);
  }
  EXPECT_TRUE(servidor.mensagens().isEmpty());
  EXPECT_TRUE(servidor.logins().isEmpty());
  EXPECT_TRUE(TMensagemEmail::FEnderecoSemControle("Fulano.Silva@Empresa.com.br"));
}

TEST_F(EmailSender, ArquivoAusenteEPadrao)
{
  // No configura here, so there is no settings file. The sender can still be created, with an
  // empty host, and fails on sending.
  TEmailSender semArquivo;
  EXPECT_FALSE(semArquivo.doArquivo());
  EXPECT_TRUE(semArquivo.cliente().host.isEmpty());
  EXPECT_FALSE(semArquivo.enviar("a@b.com.br", false)); // rich form needs the settings file

  // (The update seeds both keys: the case writes its own values over them.)
  executar("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, CAMPOSTRING) VALUES ('EMAILPADRAOENVIO', "
           "'envio@fabricante.com.br') MATCHING (ID_DESCRICAO)");
  TConsulta q(conexao());
  q.setSQL("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, CAMPOSTRING) VALUES ('SENHAEMAILPADRAOENVIO', :S) "
           "MATCHING (ID_DESCRICAO)");
  // The password is stored scrambled and comes back in plain text from CreatePadrao, so the two
  // sides must use the same coding. Both rows have to be written before CreatePadrao reads them.
  q.ParamByName("S").setAsString(FCodificaCredencial("senha-padrao", 0));
  q.ExecSQL();
  auto padrao = TEmailSender::CreatePadrao();
  EXPECT_EQ(padrao->cliente().porta, 465);
  EXPECT_TRUE(padrao->cliente().tlsImplicito);
  EXPECT_EQ(padrao->cliente().usuario, "envio@fabricante.com.br");
  EXPECT_EQ(padrao->cliente().senha, "senha-padrao");
  EXPECT_FALSE(padrao->doArquivo());
}

TEST_F(EmailSender, ProgramaDeEmailDoUsuario)
{
  // Option 1 hands the message to the user's mail program, so no server is started and port 25 is
  // not contacted.
  configura(25, kUsuario, kSenha, 1);
  QUrl aberto;
  // The replacement stands in for opening the address and keeps it in a local variable by
  // reference, so it must not stay installed after the test. Its result tells whether the program
  // opened.
  TMail::setAbreEndereco([&](const QUrl& u) {
    aberto = u;
    return true;
  });
  const QString anexo = pasta.filePath("boleto.pdf");
  QFile f(anexo);
  f.open(QIODevice::WriteOnly);
  f.write("%PDF");
  f.close();
  TEmailSender sender;
  EXPECT_EQ(sender.opcaoEnvio(), 1);
  sender.setAssunto("Boleto & NF-e");
  sender.setCorpo("Olá,\nsegue.");
  sender.adicionarAnexo({anexo});
  EXPECT_TRUE(sender.enviar("cliente@destino.com.br", false));
  EXPECT_EQ(aberto.scheme(), "mailto");
  EXPECT_EQ(aberto.path(), "cliente@destino.com.br");
  const QUrlQuery consulta(aberto);
  // The & of the subject has to be percent-encoded in the address. Left bare it would end the
  // value, and the subject would read "Boleto ".
  EXPECT_EQ(consulta.queryItemValue("subject", QUrl::FullyDecoded), "Boleto & NF-e");
  // A mailto address has no standard way to carry a file, so the attachment is named in the body.
  EXPECT_TRUE(consulta.queryItemValue("body", QUrl::FullyDecoded).contains("boleto.pdf"));

  TMail::setAbreEndereco([](const QUrl&) { return false; });
  // When the program cannot be opened, enviar reports the failure to its caller.
  EXPECT_FALSE(sender.enviar("cliente@destino.com.br", false));
}

TEST(Mail, DestinatariosPorLinha)
{
  const struct {
    const char* destinatarios;
    const char* caminho;
  } casos[] = {
    {"", ""},
    {"a@x.com\nb@y.com", "a@x.com,b@y.com"},
    {"a@x.com\r\nb@y.com\r\n", "a@x.com,b@y.com"},
    {"a@x.com, b@y.com", "a@x.com, b@y.com"},
  };
  for (const auto& c : casos) {
    TMail m;
    EXPECT_EQ(m.Resultado, 26);
    m.Destinatarios = c.destinatarios;
    // Line breaks, "\n" or "\r\n", become commas, and a final break leaves no empty recipient. A
    // line that already has commas keeps them, blank included.
    EXPECT_EQ(m.FMontaEndereco().path(), c.caminho);
  }
}

// A text declared HTML that holds no markup (typed in a plain memo) is sent
// as plain text, so that its lines do not run together; real HTML stays HTML.
TEST(MensagemEmail, CorpoSemMarcacaoVaiComoTextoSimples)
{
  // The body can arrive through the corpo field or through adicionaTexto declared as HTML, and the
  // same test for markup applies to both. A tag or an entity such as &gt; counts as markup; in
  // "Valor < 10 e > 5" the blank after < means there is no tag.
  const struct {
    const char* corpo;
    bool emPartes;
    const char* tipo;
  } casos[] = {
    {"Prezado cliente,\nsegue o boleto.\nAtenciosamente", false, "text/plain"},
    {"Prezado cliente,\nsegue o boleto.", true, "text/plain"},
    {"<html><body>Segue a NF-e.</body></html>", false, "text/html"},
    {"Segue<br>a nota", false, "text/html"},
    {"<b>Segue</b>", true, "text/html"},
    {"Total a pagar &gt; 10", false, "text/html"},
    {"Valor < 10 e > 5", false, "text/plain"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.corpo);
    TMensagemEmail m;
    m.remetente = "a@b.com.br";
    m.destinatarios = {{"c@d.com.br", {}}};
    m.assunto = "x";
    const QString corpo = QString::fromUtf8(c.corpo);
    if (c.emPartes) m.adicionaTexto("text/html", corpo, "ISO-8859-1");
    else m.corpo = corpo;
    const QByteArray dados = m.FMontaMensagem();
    // The charset stays ISO-8859-1 whether the type is kept or changed to plain text.
    EXPECT_TRUE(dados.contains("Content-Type: " + QByteArray(c.tipo) + "; charset=ISO-8859-1")) << dados.toStdString();
    if (QByteArray(c.tipo) == "text/plain") EXPECT_FALSE(dados.contains("text/html"));
  }
}
