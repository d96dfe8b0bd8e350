// The NFS-e e-mail through a local SMTP server: the addresses (the invoice
// copy or else the customer, then the contacts flagged for the NF-e, each
// exact address once), one message each with the NFS-e's subject, body, PDF
// and XML, the XML file kept and the PDF deleted, the invoice copy's e-mail
// refreshed, and the cases where nothing is sent; and the message bodies.
#include "UNFSeTeste.h"
#include "URoteiroMensagens.h"
#include "UServidorSmtpTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEnviarEmail.h"
#include "core/email/UProgressoNFSE.h"
#include "core/sessao/USessao.h"
#include "fiscal/nfse/UClassTransmiteNFSe.h"
#include "fiscal/nfse/UDesenhoNFSe.h"
#include "fiscal/nfse/UFrmProgressoNFSE.h"
#include "fiscal/nfse/UFuncoesNFSe.h"
#include "fiscal/nfse/UServicoNFSe.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The local servers are built with this account and configura() stores the same one, so the login
// succeeds unless a test points the program elsewhere.
const QString kEnUsuario = QStringLiteral("nfse@empresa.com.br");
const QString kEnSenha = QStringLiteral("s3nh@-NFSe");

// Tests set the account with configura(), add contacts with contato() and run the sending with
// envia(). They then look at what the server took, at the boxes kept by roteiro and at the files
// and rows left behind. The inherited desenhista records the drawing requests.
class EmailNFSe : public TesteNFSe {
protected:
  void SetUp() override
  {
    // The base set-up goes first because the insert below already needs its database.
    TesteNFSe::SetUp();
    certificado = preparaEmailTeste(pastaCert.path());
    // The sender cannot be built without a numeric provider code: an empty one raises EConversao.
    // Code 0 is a plain valid choice that the tests may change later.
    inserir(QStringLiteral("PARANFSE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                         {QStringLiteral("DIRETORIOTEMP"), QStringLiteral("tmp")},
                                         {QStringLiteral("ARQUIVOCERTIFICACAO"), QStringLiteral("cert")},
                                         {QStringLiteral("PORTALFISCAL"), QStringLiteral("https://portal.exemplo/nfse")},
                                         {QStringLiteral("PREFEITURA"), 0}});
    // The logged branch belongs to the session, not to this fixture, so TearDown empties it again.
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
    roteiro = TRoteiroMensagens::instalar();
    TServicosJanelas::setUsoFiscal([] {
      TUsoFiscal u;
      u.nfse = true;
      return u;
    });
  }
  void TearDown() override
  {
    TSessao::get()->setFilialLogada(QString());
    encerraEmailTeste();
    TesteNFSe::TearDown();
  }
  // An empty servidor stands for an account that was never configured, which makes the program
  // open its e-mail window instead of sending.
  void configura(quint16 porta, const QString& servidor = QStringLiteral("127.0.0.1"))
  {
    configuraEmailTeste(porta, kEnUsuario, kEnSenha, servidor);
  }
  // Only contacts with envia = "S" receive the message; "N" keeps the row in the table but out of
  // the recipients.
  void contato(int codigo, const QString& email, const QString& envia) { contatoClienteTeste(codigo, email, envia); }
  // Each call builds a new sender, so changes a test made to the tables since the last call are
  // read again. An empty serie drives the refusal for a missing NFS-e.
  void envia(const QString& serie = QStringLiteral("1"))
  {
    TClassTransmiteNFSe(conexao(), QStringLiteral("01"))
      .PEnviarEmailNFSe({}, QStringLiteral("555"), QStringLiteral("123"), serie);
  }
  // Gives one entry per message, in order of arrival. A message with two recipients would appear
  // as "a,b", so a list of single addresses also proves that each one got a message of its own.
  static QStringList destinos(const TServidorSmtpTeste& s)
  {
    QStringList r;
    for (const auto& m : s.mensagens()) r << m.para.join(u',');
    return r;
  }

  // The certificate is prepared in this folder, and QTemporaryDir deletes it on destruction, so it
  // has to last as long as the fixture.
  QTemporaryDir pastaCert;
  TCertificadoTeste certificado;
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST(CorpoEmailNFSe, TextoEHtml)
{
  const QString texto = TClassTransmiteNFSe::FCorpoEmailTexto(QStringLiteral("Maria"), QStringLiteral("555"),
                                                              QStringLiteral("AB-12"), QStringLiteral("12345678000199"),
                                                              QStringLiteral("https://portal"));
  // Nineteen pieces mean eighteen CRLF breaks and none after the closing line. The size is an
  // ASSERT because the checks below index up to 18.
  const QStringList linhas = texto.split(QStringLiteral("\r\n"));
  ASSERT_EQ(linhas.size(), 19);
  EXPECT_EQ(linhas[2], QStringLiteral("Sr(a) Maria,"));
  EXPECT_EQ(linhas[4], QStringLiteral("Estamos lhe enviando a Nota Fiscal de Serviço Eletrônica."));
  EXPECT_EQ(linhas[8], QStringLiteral("1) Acesse o Portal Fiscal da Prefeitura Municipal em https://portal"));
  EXPECT_EQ(linhas[11], QStringLiteral("      CPF/CNPJ: 12345678000199"));
  EXPECT_EQ(linhas[12], QStringLiteral("      Número:   555"));
  EXPECT_EQ(linhas[13], QStringLiteral("      Código de Verificação: AB-12"));
  EXPECT_EQ(linhas[18], QStringLiteral("Atenciosamente,"));

  // The name carries the characters that HTML reserves: left unescaped, "<Filhos>" would be taken
  // for a tag and vanish from the greeting.
  const QString html = TClassTransmiteNFSe::FCorpoEmailHtml(QStringLiteral("Maria & <Filhos>"), QStringLiteral("555"),
                                                            QStringLiteral("AB-12"), QStringLiteral("12345678000199"),
                                                            QStringLiteral("https://portal"));
  // Fragments are compared instead of the whole page. The last one fixes a lone CR between the
  // closing tags, so switching to CRLF there would fail the test.
  for (const char* parte :
       {"content=\"text/html; charset=UTF-8\"", "<font face=\"Verdana\" size=\"2\" color=\"Black\">",
        "<b>Sr(a) Maria &amp; &lt;Filhos&gt;,</b>", "Nota Fiscal de Servi&ccedil;o Eletr&ocirc;nica.",
        "clicando <a href=\"https://portal\">AQUI</a>", "&nbsp;&nbsp;&nbsp;&nbsp;<b>CPF/CNPJ:</b> 12345678000199",
        "<b>N&uacute;mero:</b> 555", "<b>C&oacute;digo de Verifica&ccedil;&atilde;o:</b> AB-12",
        "<b>Atenciosamente,</b>", "</font>\r</body>\r</html>"})
    EXPECT_TRUE(html.contains(QLatin1String(parte))) << parte;
  // The invoice number is padded with zeros to eight digits: "123" becomes "00000123".
  EXPECT_EQ(TClassTransmiteNFSe::FNomeXmlNFSe(QStringLiteral("123")), QStringLiteral("XML_NFSE00000123.XML"));
}

TEST_F(EmailNFSe, CopiaDaNotaEContatosEmOrdemComPdfEXml)
{
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kEnUsuario, kEnSenha);
  configura(servidor.porta());
  executar(QStringLiteral("INSERT INTO COMPLNF (CODEMPRESA, NUMNF, SERIE, NOME, EMAIL) VALUES ('01', '123', '1', "
                          "'COPIA DA NOTA', 'antigo@um.com.br')"));
  contato(1, QStringLiteral("contato1@um.com.br"), QStringLiteral("S"));
  // The unflagged contact sits between two flagged ones, so the list checked below shows both the
  // filter and that the others keep the order of their codes.
  contato(2, QStringLiteral("fora@um.com.br"), QStringLiteral("N"));
  contato(3, QStringLiteral("contato2@um.com.br"), QStringLiteral("S"));
  envia();
  // The invoice copy's e-mail follows the customer's first.
  EXPECT_EQ(valor(QStringLiteral("SELECT EMAIL FROM COMPLNF")).toString(), QStringLiteral("cliente@um.com.br"));
  EXPECT_EQ(destinos(servidor), (QStringList{"cliente@um.com.br", "contato1@um.com.br", "contato2@um.com.br"}));
  for (const auto& m : servidor.mensagens()) {
    QByteArray d = m.dados;
    // Quoted-printable wraps long lines with "=" and a line break. Joining them again keeps a
    // searched phrase from being missed because it was cut in two; both kinds of line ending are
    // handled.
    d.replace("=\r\n", "").replace("=\n", "");
    // The subject is pure ASCII, so a mail library may send it either as a base 64 encoded word or
    // as it is; both forms are accepted.
    EXPECT_TRUE(d.contains("Subject: =?UTF-8?B?" + QByteArray("NFS-e: 555").toBase64()) ||
                d.contains("Subject: NFS-e: 555"))
      << d.left(600).toStdString();
    EXPECT_TRUE(d.contains("COPIA DA NOTA")) << "the name of the invoice copy";
    EXPECT_TRUE(d.contains("nfse_555.pdf"));
    EXPECT_TRUE(d.contains("XML_NFSE00000123.XML"));
    // A plain-text part, then the HTML body as a part of its own, then the files.
    const qsizetype texto = d.indexOf("Content-Type: text/plain");
    const qsizetype html = d.indexOf("Content-Type: text/html");
    // The position is the starting point of later searches, so a missing text part (-1) has to
    // stop the test here.
    ASSERT_GE(texto, 0) << d.left(1500).toStdString();
    EXPECT_GT(html, texto);
    // The phrase must lie between the two part headers, which shows that the plain-text part
    // really holds the body and is not an empty shell before the HTML.
    EXPECT_GT(d.indexOf("Este e-mail cont", texto), texto);
    EXPECT_LT(d.indexOf("Este e-mail cont", texto), html);
    EXPECT_EQ(d.count("Content-Type: text/html"), 1);
    EXPECT_GT(d.indexOf("nfse_555.pdf"), html);
  }
  QFile xml(FDiretorioPrograma() + QStringLiteral("XML_NFSE00000123.XML"));
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << "the XML is kept";
  // The bytes are compared exactly: every line of the kept XML ends in CRLF, the last one
  // included.
  EXPECT_EQ(xml.readAll(), QByteArray("<NFSe>\r\n<Numero>555</Numero>\r\n</NFSe>\r\n"));
  EXPECT_FALSE(QFile::exists(FDiretorioXSDNFSe() + QStringLiteral("/nfse_555.pdf"))) << "the PDF is deleted";
  // Three messages went out but the PDF was requested once, so one drawing serves all recipients
  // of a run.
  ASSERT_EQ(desenhista->pedidos.size(), 1);
  EXPECT_EQ(desenhista->pedidos[0].layout, TDesenhistaNFSe::TLayout::Geral);
  EXPECT_FALSE(FrmProgressoNFSE) << "the progress window is closed";
}

TEST_F(EmailNFSe, PdfDaFormaGeralAnexadoEApagado)
{
  // The real drawing replaces the recording one, so this run goes through an actual PDF file.
  TDmImprimeNFSe::definirDesenhista(std::make_shared<nfse::TDesenhistaLayoutNFSe>());
  // Provider 1 has a printed layout of its own, yet the PDF still has to come out, since it takes
  // the general form.
  executar(QStringLiteral("UPDATE PARANFSE SET PREFEITURA = 1"));
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kEnUsuario, kEnSenha);
  configura(servidor.porta());
  envia();
  ASSERT_EQ(servidor.mensagens().size(), 1);
  QByteArray d = servidor.mensagens()[0].dados;
  // The encoded attachment is wrapped in lines. With the breaks gone it is one run of characters
  // that can be searched and measured.
  d.replace("\r\n", "").replace("\n", "");
  const qsizetype anexo = d.indexOf("nfse_555.pdf");
  ASSERT_GE(anexo, 0);
  // The attachment is a drawn PDF ("%PDF-" in base 64), not an empty file.
  const qsizetype inicio = d.indexOf("JVBERi0", anexo);
  ASSERT_GE(inicio, 0) << d.mid(anexo, 400).toStdString();
  // "-" is not in the base 64 alphabet, so the next "--" is the start of the part boundary and the
  // distance is the length of the encoded file. 4000 characters are about 3000 bytes.
  EXPECT_GT(d.indexOf("--", inicio) - inicio, 4000);
  EXPECT_FALSE(QFile::exists(FDiretorioXSDNFSe() + QStringLiteral("/nfse_555.pdf"))) << "the PDF is deleted";
}

TEST_F(EmailNFSe, SemCopiaOClienteEnderecosRepetidosUmaVez)
{
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kEnUsuario, kEnSenha);
  configura(servidor.porta());
  // Three variations on the customer's address: an exact repeat that is dropped, one differing
  // only in case that is kept, and one with a line break that would begin a header line of its own
  // and is therefore left out.
  contato(1, QStringLiteral("cliente@um.com.br"), QStringLiteral("S"));
  contato(2, QStringLiteral("CLIENTE@um.com.br"), QStringLiteral("S"));
  contato(3, QStringLiteral("outro@um.com.br\r\nBcc: fora@um.com.br"), QStringLiteral("S"));
  envia();
  EXPECT_EQ(destinos(servidor), (QStringList{"cliente@um.com.br", "CLIENTE@um.com.br"}))
    << "the same address once, one differing in letter case again, none with a line break";

  // Nothing is sent: a batch not yet invoiced, a missing series, no SMTP server.
  executar(QStringLiteral("UPDATE LOTENFSE SET STATUS = '4'"));
  envia();
  // The server's list grows through the test, so "still 2" means that this call added nothing. The
  // empty text shows that the refusal is silent.
  EXPECT_EQ(servidor.mensagens().size(), 2);
  EXPECT_EQ(roteiro->ultimoTexto(), QString());
  // The status goes back to "5" first, so the next refusal can only come from the missing series.
  executar(QStringLiteral("UPDATE LOTENFSE SET STATUS = '5'"));
  envia(QString());
  EXPECT_EQ(roteiro->ultimoTexto(), QStringLiteral("Informe ao menos uma NFS-e a ser enviada por e-mail"));
  EXPECT_FALSE(FrmProgressoNFSE);
  configura(servidor.porta(), QString());
  int mostradas = 0;
  // Takes the place of running the dialog: it counts the opening and returns 0, the code of a
  // rejected dialog, so the account stays without a server and the sending cannot go on.
  TExecutorModal::setExecutor([&](QDialog*) {
    ++mostradas;
    return 0;
  });
  envia();
  EXPECT_EQ(mostradas, 1) << "the e-mail window opens to be configured";
  EXPECT_EQ(servidor.mensagens().size(), 2);
}

TEST_F(EmailNFSe, FalhaDeEnvioMostraAMensagemESegueParaOProximo)
{
  // Nothing listens on this port, so each connection attempt fails and a message box is raised for
  // it.
  configura(FPortaFechada());
  contato(1, QStringLiteral("contato1@um.com.br"), QStringLiteral("S"));
  envia();
  int falhas = 0;
  // Adds 1 for each box with the connection error, leaving other boxes out. The customer and one
  // contact give 2, which shows that the first failure does not end the run.
  for (const auto& c : roteiro->caixas()) falhas += c.texto.contains(QStringLiteral("Não foi possível conectar"));
  EXPECT_EQ(falhas, 2) << "one failure per address";
  // The PDF is removed after a failed sending too, not only after a successful one.
  EXPECT_FALSE(QFile::exists(FDiretorioXSDNFSe() + QStringLiteral("/nfse_555.pdf")));
}

} // namespace

namespace {

// The customer history's reprint and resend reach the printing and the e-mail.
TEST_F(EmailNFSe, ReimpressaoEReenvioDoHistorico)
{
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kEnUsuario, kEnSenha);
  configura(servidor.porta());
  // Registers the NFS-e service as the current one. From here on the test goes through that
  // general interface, as the history does.
  PRegistraServicoNFSe();
  TServicoDocumentosFiscais* servico = TServicoDocumentosFiscais::atual();
  ASSERT_TRUE(servico);
  servico->PImprimeNFSe(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("555"));
  ASSERT_EQ(desenhista->pedidos.size(), 1);
  EXPECT_TRUE(desenhista->pedidos[0].caminho.isEmpty()) << "printed, not a file";
  EXPECT_EQ(desenhista->pedidos[0].linhas, 1);
  // The argument order differs between the two calls: printing takes branch, series, invoice and
  // NFS-e, while the e-mail takes branch, NFS-e, series and invoice. All are strings, so a swap
  // would still compile.
  servico->PEnviaEmailNFSe(QStringLiteral("01"), QStringLiteral("555"), QStringLiteral("1"), QStringLiteral("123"));
  EXPECT_EQ(destinos(servidor), QStringList{QStringLiteral("cliente@um.com.br")});
  // Without the drawing the reprint says so.
  TDmImprimeNFSe::definirDesenhista(nullptr);
  servico->PImprimeNFSe(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("555"));
  EXPECT_EQ(roteiro->ultimoTexto(), QStringLiteral("Impressão da NFS-e não disponível."));
  // The registration is shared by the whole program, so it is withdrawn before the next test.
  TServicoDocumentosFiscais::definir(nullptr);
}

} // namespace

namespace {

// What the progress window shows at a moment of the run: closed, or its
// visibility, caption, size and message.
QString estadoProgressoNFSe()
{
  // qobject_cast gives null for a null pointer as well, so a window that was never opened and one
  // already freed both read as "fechada".
  auto* janela = qobject_cast<TFrmProgressoNFSE*>(FrmProgressoNFSE.data());
  if (!janela) return QStringLiteral("fechada");
  return QStringLiteral("%1 '%2' %3x%4 '%5'")
    .arg(janela->isVisible() ? QStringLiteral("visível") : QStringLiteral("oculta"), janela->windowTitle())
    .arg(janela->width())
    .arg(janela->height())
    .arg(janela->LbMensagem()->text());
}

// Records the progress window at every message box.
class TRoteiroProgressoNFSe : public TRoteiroMensagens {
public:
  void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) override
  {
    // The base still records the box, so its usual queries keep working; the state is added on
    // top.
    TRoteiroMensagens::mostrar(tipo, titulo, texto);
    // Only the text before the first CR is kept. The details that follow depend on the failure and
    // could not be compared with a fixed string.
    if (momentos) *momentos << QStringLiteral("caixa '%1': %2").arg(texto.section(u'\r', 0, 0), estadoProgressoNFSe());
  }
  // Points to the test's list and does not own it. While it is null, boxes are recorded by the
  // base alone.
  QStringList* momentos = nullptr;
};

// Records the progress window while the PDF is drawn, then draws it.
class TDesenhistaProgressoNFSe : public TDesenhistaNFSe {
public:
  TDesenhistaProgressoNFSe(std::shared_ptr<TDesenhistaTesteNFSe> base, QStringList& momentos)
    : m_base(std::move(base)), m_momentos(momentos)
  {
  }
  void PImprime(const TDmImprimeNFSe& dados, TLayout layout) override { m_base->PImprime(dados, layout); }
  // The state is noted before the drawing is passed on, so it shows what the user sees while
  // waiting for the file.
  void PGeraPdf(const TDmImprimeNFSe& dados, const QString& caminho) override
  {
    m_momentos << QStringLiteral("pdf: ") + estadoProgressoNFSe();
    m_base->PGeraPdf(dados, caminho);
  }

private:
  std::shared_ptr<TDesenhistaTesteNFSe> m_base;
  // A reference to the same list the boxes write to, so PDF and box entries end up in one
  // sequence, in the order they happened.
  QStringList& m_momentos;
};

// The progress window through the customer history's resend of an NFS-e, in
// each way a run goes: what it shows while the PDF is drawn, while a box is
// up and while the e-mail window is opened for configuration, and that it is
// closed once the run is over.
TEST_F(EmailNFSe, JanelaDeProgressoEstadosPeloReenvio)
{
  // The part of the state common to the open window. It ends in a space because each case appends
  // its own quoted message.
  const QString aberta = QStringLiteral("visível 'Nota Fiscal de Serviço Eletrônica' 338x179 ");
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kEnUsuario, kEnSenha);
  // One way a run can go: prepara sets up the account and rows, momentos is the exact sequence
  // expected, and enviadas counts the messages this case alone adds.
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QString serie;
    QStringList momentos;
    int enviadas;
  };
  const Caso casos[] = {
    {"Enviado", [&] { configura(servidor.porta()); }, QStringLiteral("1"),
     {QStringLiteral("pdf: ") + aberta + QStringLiteral("'Buscando dados dos Clientes'")}, 1},
    {"FalhaDeEnvio", [&] { configura(FPortaFechada()); }, QStringLiteral("1"),
     {QStringLiteral("pdf: ") + aberta + QStringLiteral("'Buscando dados dos Clientes'"),
      QString::fromUtf8("caixa 'Não foi possível conectar ao servidor de e-mail.': ") + aberta +
        QStringLiteral("'Enviando e-mail para CLIENTE UM'")},
     0},
    {"SemSerie", [&] { configura(servidor.porta()); }, QString(),
     {QStringLiteral("caixa 'Informe ao menos uma NFS-e a ser enviada por e-mail': fechada")}, 0},
    {"LoteNaoFaturado",
     [&] {
       configura(servidor.porta());
       // With status "4" the run ends before any drawing or box, so the expected sequence is
       // empty.
       executar(QStringLiteral("UPDATE LOTENFSE SET STATUS = '4'"));
     },
     QStringLiteral("1"), {}, 0},
    {"ServidorNaoConfigurado", [&] { configura(servidor.porta(), QString()); }, QStringLiteral("1"),
     {QStringLiteral("configuração: fechada")}, 0},
    // A customer without an e-mail: the e-mail window says so.
    {"SemEndereco",
     [&] {
       configura(servidor.porta());
       // Nothing puts this address back, as the loop restores only the batch status. The case
       // therefore stays last; any case after it would find a customer without an e-mail.
       executar(QStringLiteral("UPDATE CLIENTE SET EMAIL = NULL"));
     },
     QStringLiteral("1"),
     {QStringLiteral("pdf: ") + aberta + QStringLiteral("'Buscando dados dos Clientes'"),
      QString::fromUtf8("caixa 'E-mail de destino não pode ficar em branco.': ") + aberta +
        QStringLiteral("'Enviando e-mail para CLIENTE UM'")},
     0},
  };
  PRegistraServicoNFSe();
  TServicoDocumentosFiscais* servico = TServicoDocumentosFiscais::atual();
  ASSERT_TRUE(servico);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Undoes the status "4" left by an earlier case, before prepara may change it again.
    executar(QStringLiteral("UPDATE LOTENFSE SET STATUS = '5'"));
    QStringList momentos;
    auto caixas = std::make_shared<TRoteiroProgressoNFSe>();
    caixas->momentos = &momentos;
    TMessageUtil::setApresentador(caixas);
    // Wraps the fixture's own drawing, so the request is still carried out after the window's
    // state has been noted.
    TDmImprimeNFSe::definirDesenhista(std::make_shared<TDesenhistaProgressoNFSe>(desenhista, momentos));
    TExecutorModal::setExecutor([&](QDialog*) {
      momentos << QStringLiteral("configuração: ") + estadoProgressoNFSe();
      return 0;
    });
    c.prepara();
    // All cases share one server, so the count before the call is subtracted: the single message
    // of the first case must not be counted again in the others.
    const qsizetype antes = servidor.mensagens().size();
    servico->PEnviaEmailNFSe(QStringLiteral("01"), QStringLiteral("555"), c.serie, QStringLiteral("123"));
    // Whole lists are compared, so an extra box, a second drawing or a changed order fails just as
    // a missing entry does.
    EXPECT_EQ(momentos, c.momentos);
    EXPECT_EQ(servidor.mensagens().size() - antes, c.enviadas);
    EXPECT_EQ(estadoProgressoNFSe(), QStringLiteral("fechada")) << "closed once the run is over";
  }
  // The fixture's recorder returns because the last case's one still points to a list that ended
  // with its turn of the loop.
  TMessageUtil::setApresentador(roteiro);
  TServicoDocumentosFiscais::definir(nullptr);
}

} // namespace
