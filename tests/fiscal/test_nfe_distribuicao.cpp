// What an authorised NF-e gives its DANFE and e-mail: the distribution file
// (stored as it was, or composed around the signed note with the protocol of
// the stored return, valid against the nfeProc schema, refused without a
// protocol), the DANFE file, the e-mail to the customer's addresses through
// a local SMTP server with the marks of COMPLNFE, the printed mark, and the
// ICMS values of an item read through the NF-e binding.
#include "UEmailNFeTeste.h"
#include "UNFeTeste.h"
#include "URoteiroMensagens.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEnviarEmail.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/binding/UNFeXsd.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/parser.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
// The fallback path is relative, so without a definition from the build the samples are found only
// when the tests run from the folder that holds tests/dados. It has to stay a string literal,
// because dtLe joins it to "/" at compile time.
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

using G = TClassGerarXmlNfe;

// The 44 digits must match the key inside the sample files, since the protocol is looked up by it.
// The key holds note number 26 while the rows below use 101 and up, so the expected file names
// follow NUMNF, not the key.
const QString kDtChave = QStringLiteral("43180906929383000163550010000000261000010301");

// A missing sample is recorded as a failure but does not stop the test: ASSERT_TRUE cannot be used
// in a function that returns a value, so the caller goes on with an empty array.
QByteArray dtLe(const QString& relativo)
{
  QFile f(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/") + relativo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
  return f.readAll();
}

// The signed sample NF-e without its XML declaration, as COMPLNFE keeps it.
QString dtNFeAssinada()
{
  const QString t = QString::fromUtf8(dtLe(QStringLiteral("nfe/nfe_layout4.xml")));
  // Cutting at "<NFe" drops whatever stands before the root element. If the tag were not there,
  // indexOf would give -1 and mid would return the whole text.
  return t.mid(t.indexOf(QStringLiteral("<NFe")));
}

// The protocol of the authorised sample, as it stands in its nfeProc.
QString dtProtocolo()
{
  const QString t = QString::fromUtf8(dtLe(QStringLiteral("nfe/amostras/nfe_layout4_com_prot.xml")));
  const qsizetype a = t.indexOf(QStringLiteral("<protNFe"));
  // The 10 is the length of "</protNFe>", so the slice keeps its closing tag. The opening tag is
  // searched without its ">" so that attributes do not matter.
  const qsizetype b = t.indexOf(QStringLiteral("</protNFe>")) + 10;
  return t.mid(a, b - a);
}

// The answer to a query by receipt number, with the protocol inserted as it stands. With an empty
// argument it is still a processed lot (cStat 104), but one that holds no protNFe.
QString dtRetornoLote(const QString& prot)
{
  return QStringLiteral(
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
           "versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>RS201809141107</verAplic><nRec>431000012345678</nRec>"
           "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>43</cUF>"
           "<dhRecbto>2018-09-25T16:21:05-03:00</dhRecbto>%1</retConsReciNFe>")
    .arg(prot);
}

// The same content as the answer to a synchronous send: the root is retEnviNFe and there is no
// nRec. Note 103 uses it to show that the protocol is found under either root.
QString dtRetornoSincrono(const QString& prot)
{
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                        "versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>RS201809141107</verAplic><cStat>104</cStat>"
                        "<xMotivo>Lote processado</xMotivo><cUF>43</cUF><dhRecbto>2018-09-25T16:21:05-03:00</dhRecbto>"
                        "%1</retEnviNFe>")
    .arg(prot);
}

// Gives an empty string for a valid document and otherwise a text that is never empty, so
// comparing with QString() both decides the check and prints the reason. The "inválido" fallback
// covers a refusal that left no message.
QString dtValidaProc(const QByteArray& conteudo)
{
  xmlDocPtr doc = xmlReadMemory(conteudo.constData(), int(conteudo.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (!doc) return QStringLiteral("não é XML");
  QString erros;
  const bool ok = teste::nfeValidaNoEsquema(doc, &erros, QStringLiteral("procNFe_v4.00.xsd"));
  xmlFreeDoc(doc);
  return ok ? QString() : (erros.isEmpty() ? QStringLiteral("inválido") : erros);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own empty pastaXml
// and the checks for absent files cannot be disturbed by another test.
class DistribuicaoNFe : public TesteNFe {
protected:
  QTemporaryDir pastaXml;

  void SetUp() override
  {
    TesteNFe::SetUp();
    // DIRETORIOXML sends the generated files to the temporary folder, where arquivo() reads them
    // back. TIPOAMBIENTE "2" is also what puts the homologation line into the e-mails tested
    // further down.
    inserir(QStringLiteral("PARANFE"),
            {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
             {QStringLiteral("DIRETORIOXML"), pastaXml.path()},
             {QStringLiteral("VERSAOPROCDISTXML"), QStringLiteral("4.00")},
             {QStringLiteral("PORTALFISCAL"), QStringLiteral("http://www.portalfiscal.inf.br/nfe")},
             {QStringLiteral("TIPOAMBIENTE"), QStringLiteral("2")},
             {QStringLiteral("VERSAOLAYOUT"), QStringLiteral("4.00")},
             {QStringLiteral("ENVIOPDF"), QStringLiteral("S")}});
  }
  // A COMPLNFE row of the sample's key, series "1".
  void nota(const QString& numero, const QString& retorno, const QString& protocolada = {})
  {
    // The last two arguments choose the path under test: a filled protocolada is the finished
    // distribution file, a retorno alone makes the code compose one, and with neither there is no
    // protocol to use.
    inserir(QStringLiteral("COMPLNFE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                         {QStringLiteral("NUMNF"), numero},
                                         {QStringLiteral("SERIE"), QStringLiteral("1")},
                                         {QStringLiteral("CHAVEACESSO"), kDtChave},
                                         {QStringLiteral("NFEASSINADAXML"), dtNFeAssinada()},
                                         {QStringLiteral("RETORNOENVIOXML"), retorno},
                                         {QStringLiteral("PROTNFEASSINADAXML"), protocolada}});
  }
  // A file that is missing and one that is empty both give an empty array, so the tests check
  // absence with QFile::exists instead.
  QByteArray arquivo(const QString& nome)
  {
    QFile f(pastaXml.filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(DistribuicaoNFe, ArquivoDeDistribuicaoGravadoOuCompostoComProtocolo)
{
  const QByteArray guardado = dtLe(QStringLiteral("nfe/amostras/nfe_layout4_com_prot.xml"));
  nota(QStringLiteral("101"), {}, QString::fromUtf8(guardado));
  nota(QStringLiteral("102"), dtRetornoLote(dtProtocolo()));
  nota(QStringLiteral("103"), dtRetornoSincrono(dtProtocolo()));
  // A well-formed protocol that belongs to another note: its key is 44 nines, so it must not be
  // attached to this one.
  nota(QStringLiteral("104"), dtRetornoLote(QString(dtProtocolo()).replace(kDtChave, QString(44, u'9'))));
  nota(QStringLiteral("105"), {});
  // A stored return that is not an NF-e answer at all, such as an error page, must end in the same
  // refusal as an empty one.
  nota(QStringLiteral("106"), QStringLiteral("<html>erro do servidor</html>"));

  TConsulta q(conexao());
  QString caminho;
  G::PGerarArquivoDistribuicao(q, QStringLiteral("01"), QStringLiteral("101"), QStringLiteral("1"), caminho);
  EXPECT_EQ(caminho, pastaXml.filePath(QStringLiteral("NFE_101.xml")));
  EXPECT_EQ(arquivo(QStringLiteral("NFE_101.xml")), guardado) << "byte for byte";

  for (const char* numero : {"102", "103"}) {
    // The series is passed with blanks around it although the row holds "1"; the row must still be
    // found.
    G::PGerarArquivoDistribuicao(q, QStringLiteral("01"), QString::fromLatin1(numero), QStringLiteral(" 1 "), caminho);
    const QByteArray composto = arquivo(QStringLiteral("NFE_%1.xml").arg(QLatin1String(numero)));
    EXPECT_EQ(dtValidaProc(composto), QString()) << numero;
    EXPECT_TRUE(composto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << numero;
    EXPECT_TRUE(composto.contains("<nProt>143180006932433</nProt>")) << numero;
    EXPECT_TRUE(composto.contains("versao=\"4.00\"")) << numero;
    // "---" is what FExtrairProtNFe hands back when it finds no protocol, as checked below. It
    // must not end up inside a composed file.
    EXPECT_FALSE(composto.contains("---")) << numero;
    // The signed note goes in unchanged: its signature value is there as written.
    EXPECT_TRUE(composto.contains("<DigestValue>Hwr3X8T6PR7EUzdSHZYeHpn14e4=</DigestValue>")) << numero;
  }
  // The work files of the stored returns are gone.
  EXPECT_EQ(QDir(pastaXml.path()).entryList({QStringLiteral("*_r.xml")}, QDir::Files), QStringList());

  // Without a protocol of the key no distribution file is written.
  for (const char* numero : {"104", "105", "106"}) {
    const QString msg = mensagemDe([&] {
      G::PGerarArquivoDistribuicao(q, QStringLiteral("01"), QString::fromLatin1(numero), QStringLiteral("1"), caminho);
    });
    // The message has to name the note and mention the protocol, so that the user can tell which
    // document was refused and why.
    EXPECT_TRUE(msg.contains(QStringLiteral("NF-e %1").arg(QLatin1String(numero))) &&
                msg.contains(QStringLiteral("protocolo")))
      << numero << ": " << msg.toStdString();
    EXPECT_FALSE(QFile::exists(pastaXml.filePath(QStringLiteral("NFE_%1.xml").arg(QLatin1String(numero))))) << numero;
  }
  // Checked a second time because the refused notes also go through the extraction, and that path
  // must not leave its work file behind either.
  EXPECT_EQ(QDir(pastaXml.path()).entryList({QStringLiteral("*_r.xml")}, QDir::Files), QStringList());

  // The extraction alone: "---" when the key is not in the return.
  QString prot;
  // Here the return has no protNFe at all, while note 104 had one with a foreign key; both count
  // as not found.
  EXPECT_FALSE(G::FExtrairProtNFe(pastaXml.filePath(QStringLiteral("NFE_9.xml")), kDtChave,
                                  QStringLiteral("http://www.portalfiscal.inf.br/nfe"), dtRetornoLote({}), prot));
  EXPECT_EQ(prot, QStringLiteral("---"));

  // The DANFE file: the declaration, then the signed note as stored.
  G::PGerarArquivoDanfe(q, QStringLiteral("01"), QStringLiteral("102"), QStringLiteral("1"), caminho);
  EXPECT_EQ(caminho, pastaXml.filePath(QStringLiteral("DANF102.xml")));
  EXPECT_EQ(arquivo(QStringLiteral("DANF102.xml")),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + dtNFeAssinada().toUtf8());
  // Reading the file back through the binding shows that it is usable XML and not only the
  // expected bytes; 500.00 is the total of the sample note.
  EXPECT_EQ(NfeXsd::LoadNFe(caminho)->Get_InfNFe()->Get_Total()->Get_ICMSTot()->Get_vNF(), QStringLiteral("500.00"));
  // Stored as signed, with a declaration of its own: still one declaration.
  executar(QStringLiteral("UPDATE COMPLNFE SET NFEASSINADAXML = '<?xml version=\"1.0\" encoding=\"UTF-8\"?>' || "
                          "ASCII_CHAR(10) || NFEASSINADAXML WHERE NUMNF = '102'"));
  G::PGerarArquivoDanfe(q, QStringLiteral("01"), QStringLiteral("102"), QStringLiteral("1"), caminho);
  EXPECT_EQ(arquivo(QStringLiteral("DANF102.xml")),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + dtNFeAssinada().toUtf8());
}

// ------------------------------------------------------------ e-mail

const QString kDtUsuario = QStringLiteral("remetente@empresa.com.br");
const QString kDtSenha = QStringLiteral("s3nh@-Secreta");

// Adds what a send needs on top of the distribution fixture: branch 01, customer 00000001 with a
// main address, and note 201. The address is reached from the note through NFSAIDC, which holds
// the customer's code.
class EmailNFe : public DistribuicaoNFe {
protected:
  void SetUp() override
  {
    DistribuicaoNFe::SetUp();
    certificado = preparaEmailTeste(pastaCert.path());
    roteiro = TRoteiroMensagens::instalar();
    // Firebird updates the row when branch 01 already exists and inserts it otherwise, so this
    // works on either state of the base. The state RS matters: the consultation page is later
    // entered under UFWS "RS".
    executar(
      QStringLiteral("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) VALUES ('01', 'FILIAL UM', 'RS') "
                     "MATCHING (CODEMPRESA)"));
    inserir(QStringLiteral("CLIENTE"), {{QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")},
                                        {QStringLiteral("NOME"), QStringLiteral("CLIENTE UM")},
                                        {QStringLiteral("CONTATO"), QStringLiteral("Maria")},
                                        {QStringLiteral("EMAIL"), QStringLiteral("cliente@um.com.br")}});
    inserir(QStringLiteral("NFSAIDC"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                        {QStringLiteral("NUMNF"), QStringLiteral("201")},
                                        {QStringLiteral("SERIE"), QStringLiteral("1")},
                                        {QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")}});
    nota(QStringLiteral("201"), {});
  }
  // The mail setup is taken down before the base fixture, in the reverse order of SetUp.
  void TearDown() override
  {
    encerraEmailTeste();
    DistribuicaoNFe::TearDown();
  }
  // Uses the same user and password that the tests give to TServidorSmtpTeste, so the login
  // matches and a failed send has another cause.
  void configura(quint16 porta) { configuraEmailTeste(porta, kDtUsuario, kDtSenha); }
  void contato(int codigo, const QString& email, const QString& envia) { contatoClienteTeste(codigo, email, envia); }
  // A NULL mark reads as an empty string, which is how the tests tell "nothing marked" from "S"
  // and "N".
  QString envioEmail() { return valor(QStringLiteral("SELECT ENVIOEMAIL FROM COMPLNFE WHERE NUMNF = '201'")).toString(); }
  bool envia(bool cancelamento = false)
  {
    return G::FEnviarEmailNFe(conexao(), QStringLiteral("01"), QStringLiteral("201"), QStringLiteral("1"),
                              pastaXml.filePath(QStringLiteral("NFE_201.xml")), cancelamento, false);
  }

  QTemporaryDir pastaCert;
  TCertificadoTeste certificado;
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// Whole lists are compared, so the number of blank lines counts too. The plain body has 11 lines;
// the homologation notice and the consultation text add one each. That gives 12 for environment 1
// with a URL, 13 for environment 2 with one, 12 for environment 2 without and 11 for environment 1
// without.
TEST(CorpoEmailNFe, LinhasConformeAmbienteEConsulta)
{
  const QString atendendo = QStringLiteral("Atendendo a solicitação da Secretaria da Fazenda, estamos lhe enviando este "
                                           "e-mail referente a nota fiscal eletrônica de número 26.");
  const QString consulta = QStringLiteral("Para consultar a Nota Fiscal Eletrônica, copie a chave de acesso ") + kDtChave +
                           QStringLiteral(", e clique no link ao lado https://consulta");
  const QString homologacao = QStringLiteral("Nota Fiscal Eletrônica em fase de homologação.");
  const struct {
    const char* ambiente;
    QString url;
    QStringList linhas;
  } casos[] = {
    {"1", QStringLiteral("https://consulta"),
     {"Sr(a) Maria", "", "", atendendo, "", "", consulta, "", "", "Atenciosamente, ", "", "FILIAL UM"}},
    {"2", QStringLiteral("https://consulta"),
     {"Sr(a) Maria", "", "", atendendo, "", homologacao, "", consulta, "", "", "Atenciosamente, ", "", "FILIAL UM"}},
    {"2", QString(), {"Sr(a) Maria", "", "", atendendo, "", homologacao, "", "", "", "Atenciosamente, ", "", "FILIAL UM"}},
    {"1", QString(), {"Sr(a) Maria", "", "", atendendo, "", "", "", "", "Atenciosamente, ", "", "FILIAL UM"}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(G::FCorpoEmailNFe(QStringLiteral("Maria"), QStringLiteral("FILIAL UM"), QStringLiteral("26"),
                                QString::fromLatin1(c.ambiente), kDtChave, c.url),
              c.linhas)
      << c.ambiente << ' ' << c.url.toStdString();
}

TEST_F(EmailNFe, EnderecosRepetidosRecebemUmaMensagemEEnvioMarcado)
{
  // The server must exist before configura, because its port is known only once it is running.
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kDtUsuario, kDtSenha);
  configura(servidor.porta());
  // With the customer's own address there are three spellings of one mailbox, differing in
  // capitals and outer blanks. They must collapse into one recipient, and contact 3 is left out
  // because its flag is "N".
  contato(1, QStringLiteral("CLIENTE@um.com.br"), QStringLiteral("S"));
  contato(2, QStringLiteral(" cliente@um.com.br "), QStringLiteral("S"));
  contato(3, QStringLiteral("fora@um.com.br"), QStringLiteral("N"));
  // The DANFE's PDF as the printing names it from DANF201.xml (the eight
  // characters in front of ".xml").
  QFile pdf(pastaXml.filePath(QStringLiteral("DANF201.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write("%PDF-1.4");
  // Closing writes the buffered bytes to disk before the send looks at the file.
  pdf.close();
  QFile xml(pastaXml.filePath(QStringLiteral("NFE_201.xml")));
  ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
  xml.write(dtLe(QStringLiteral("nfe/amostras/nfe_layout4_com_prot.xml")));
  xml.close();

  EXPECT_TRUE(envia());
  // ASSERT and not EXPECT, since the lines below index the first message and would read past the
  // list if none had arrived.
  ASSERT_EQ(servidor.mensagens().size(), 1);
  EXPECT_EQ(servidor.mensagens()[0].para, QStringList{QStringLiteral("cliente@um.com.br")});
  const QByteArray m = servidor.mensagens()[0].dados;
  // The searched pieces stop just before an accented letter ("Eletr", "homologa"), because
  // quoted-printable writes such letters as =XX codes and the full words would not be found.
  EXPECT_TRUE(m.contains("Nota Fiscal Eletr")) << m.left(400).toStdString();
  EXPECT_TRUE(m.contains("homologa")) << "homologation line";
  EXPECT_FALSE(m.contains("Para consultar")) << "no consultation URL of kind C";
  EXPECT_EQ(envioEmail(), QStringLiteral("S"));
  EXPECT_FALSE(QFile::exists(pastaXml.filePath(QStringLiteral("DANF201.pdf")))) << "the DANFE PDF is deleted after the mail";

  // With the consultation page of the branch's state, the body quotes it.
  inserir(QStringLiteral("PARANFEWS"), {{QStringLiteral("UFWS"), QStringLiteral("RS")},
                                        {QStringLiteral("TIPOWS"), QStringLiteral("C")},
                                        {QStringLiteral("TIPOAMB"), QStringLiteral("2")},
                                        {QStringLiteral("VERSAOXML"), QStringLiteral("4.00")},
                                        {QStringLiteral("URLWS"), QStringLiteral("https://consulta.rs/nfe")}});
  // The PDF was deleted by the first send and is not created again, so this also shows that a send
  // succeeds without it.
  EXPECT_TRUE(envia(true));
  ASSERT_EQ(servidor.mensagens().size(), 2);
  QByteArray segunda = servidor.mensagens()[1].dados;
  // A soft break can fall in the middle of the address, so the breaks are removed before the
  // search. The second replace takes those that end in a bare line feed.
  segunda.replace("=\r\n", "").replace("=\n", ""); // quoted-printable soft breaks
  EXPECT_TRUE(segunda.contains("https://consulta.rs/nfe"));
  // "Cancelamento" is 12 bytes, a multiple of 3, so its Base64 form is 16 characters with no
  // padding. It therefore also matches as the beginning of a longer encoded subject.
  EXPECT_TRUE(segunda.contains("Subject: =?UTF-8?B?" + QByteArray("Cancelamento").toBase64()));
}

TEST_F(EmailNFe, SemDestinatarioFalhaDeEnvioEQuebraDeLinha)
{
  // A failed send is marked "N".
  configura(FPortaFechada());
  EXPECT_FALSE(envia());
  EXPECT_EQ(envioEmail(), QStringLiteral("N"));

  // No address at all: the warning, nothing marked.
  executar(QStringLiteral("UPDATE CLIENTE SET EMAIL = NULL"));
  // Clears the "N" left by the failed send; otherwise the empty mark expected below would prove
  // nothing. No contact has been added yet, so with EMAIL set to NULL the customer has no address
  // left.
  executar(QStringLiteral("UPDATE COMPLNFE SET ENVIOEMAIL = NULL"));
  // Installed again after the failed send, so that the text read below belongs to this attempt.
  roteiro = TRoteiroMensagens::instalar();
  EXPECT_FALSE(envia());
  EXPECT_EQ(roteiro->ultimoTexto(),
            QStringLiteral("E-mail não pode ser enviado pois o campo não foi informado no cadastro do cliente."));
  EXPECT_EQ(envioEmail(), QString());

  // An address with a line break never reaches a header.
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kDtUsuario, kDtSenha);
  // A working server is configured here so that the refusal comes from the address and not from
  // the connection.
  configura(servidor.porta());
  // This is the only address the customer has now. Copied as it is into a header, the text after
  // the line break would become a header line of its own.
  contato(1, QStringLiteral("a@b.com.br\r\nBcc: outro@c.com.br"), QStringLiteral("S"));
  EXPECT_FALSE(envia());
  EXPECT_TRUE(servidor.mensagens().isEmpty());
  // An address that is present but refused counts as a failed send and is marked "N", unlike the
  // case with no address, which leaves the mark alone.
  EXPECT_EQ(envioEmail(), QStringLiteral("N"));
}

TEST_F(DistribuicaoNFe, DanfeImpressoMarcadoOuErroAoGravar)
{
  nota(QStringLiteral("301"), {});
  TConsulta q(conexao());
  G::PMarcarDanfeImpresso(conexao(), q, QStringLiteral("01"), QStringLiteral("301"), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IMPDANFE FROM COMPLNFE WHERE NUMNF = '301'")).toString(), QStringLiteral("S"));

  executar(QStringLiteral("CREATE EXCEPTION E_DT_BLOQUEIO 'bloqueado'"));
  // The trigger makes every update of COMPLNFE fail, which forces the write error. It can be
  // created only after the successful mark above, which is an update itself.
  executar(QStringLiteral("CREATE TRIGGER T_DT_BLOQUEIO FOR COMPLNFE BEFORE UPDATE AS BEGIN EXCEPTION E_DT_BLOQUEIO; END"));
  const QString msg = mensagemDe(
    [&] { G::PMarcarDanfeImpresso(conexao(), q, QStringLiteral("01"), QStringLiteral("301"), QStringLiteral("1")); });
  EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro ao gravar status. Motivo: "))) << msg.toStdString();
  // The failure must also end its transaction, or the connection would stay inside it for the next
  // user.
  EXPECT_FALSE(conexao()->emTransacao());
}

// ------------------------------------------------------------ ICMS values

TEST(ValoresICMSItemNFe, PrimeiroGrupoComCodigoDaOsValores)
{
  // The code is the origin followed by the CST or CSOSN read from the element, not from the
  // group's name: 2 and 10 give "210", 0 and 202 give "0202", and ICMS40 holding 41 gives "041".
  // ICMS60 delivers its retained values in the ST columns.
  const struct {
    const char* grupo;
    QString conteudo;
    // "", "0" and "0.00" are different results and are compared as text. ICMSSN202 gives "" for
    // its missing vBC, ICMS30 gives "0", ICMS40 gives "0.00", and ICMSSN102 leaves all seven
    // empty, even the code.
    QStringList esperado; // CST, vBC, vICMS, pICMS, vBCST, vICMSST, pMVAST
  } casos[] = {
    {"ICMSSN202",
     QStringLiteral("<orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><vBCST>10.00</vBCST><pICMSST>18.00</pICMSST>"
                    "<vICMSST>1.80</vICMSST>"),
     {"0202", "", "", "", "10.00", "1.80", ""}},
    {"ICMSSN900",
     QStringLiteral("<orig>1</orig><CSOSN>900</CSOSN><vBC>5.00</vBC><pICMS>12.00</pICMS><vICMS>0.60</vICMS>"
                    "<pMVAST>40.00</pMVAST><vBCST>7.00</vBCST><vICMSST>0.24</vICMSST>"),
     {"1900", "5.00", "0.60", "12.00", "7.00", "0.24", "40.00"}},
    {"ICMS00",
     QStringLiteral("<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"),
     {"000", "100.00", "18.00", "18.00", "0", "0", "0"}},
    {"ICMS10",
     QStringLiteral("<orig>2</orig><CST>10</CST><vBC>9.90</vBC><pICMS>12.00</pICMS><vICMS>1.19</vICMS><pMVAST>40.00</pMVAST>"
                    "<vBCST>13.86</vBCST><vICMSST>1.31</vICMSST>"),
     {"210", "9.90", "1.19", "12.00", "13.86", "1.31", "40.00"}},
    {"ICMS30",
     QStringLiteral("<orig>0</orig><CST>30</CST><pMVAST>30.00</pMVAST><vBCST>2.00</vBCST><vICMSST>0.36</vICMSST>"),
     {"030", "0", "0", "0", "2.00", "0.36", "30.00"}},
    {"ICMS40", QStringLiteral("<orig>0</orig><CST>41</CST>"), {"041", "0.00", "0.00", "0", "0", "0", "0"}},
    {"ICMS60",
     QStringLiteral("<orig>0</orig><CST>60</CST><vBCSTRet>50.00</vBCSTRet><vICMSSTRet>9.00</vICMSSTRet>"),
     {"060", "0.00", "0.00", "0", "50.00", "9.00", "0"}},
    {"ICMS61",
     QStringLiteral("<orig>0</orig><CST>61</CST><qBCMonoRet>10.0000</qBCMonoRet>"),
     {"061", "0.00", "0.00", "0", "0.00", "0.00", "0"}},
    {"ICMS90",
     QStringLiteral("<orig>0</orig><CST>90</CST><vBC>1.00</vBC><pICMS>7.00</pICMS><vICMS>0.07</vICMS><vBCST>2.00</vBCST>"
                    "<vICMSST>0.14</vICMSST><pMVAST>10.00</pMVAST>"),
     {"090", "1.00", "0.07", "7.00", "2.00", "0.14", "10.00"}},
    {"ICMSSN102", QStringLiteral("<orig>0</orig><CSOSN>102</CSOSN>"), {"", "", "", "", "", "", ""}},
  };
  QTemporaryDir pasta;
  QString itens;
  // Every case becomes one det in a single file. The group name fills both %1 marks, the opening
  // and the closing tag. All have nItem 1, because the loop below pairs them with the table by
  // position.
  for (const auto& c : casos)
    itens += QStringLiteral("<det nItem=\"1\"><imposto><ICMS><%1>%2</%1></ICMS></imposto></det>")
               .arg(QLatin1String(c.grupo), c.conteudo);
  const QString arquivo = pasta.filePath(QStringLiteral("n.xml"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\">%1</infNFe></NFe>")
            .arg(itens)
            .toUtf8());
  f.close();
  const auto dets = NfeXsd::LoadNFe(arquivo)->Get_InfNFe()->Get_Det();
  // Items and cases are matched by index, so a different count has to stop the test before
  // casos[i] runs past the table or is paired with the wrong item.
  ASSERT_EQ(dets->Count(), int(std::size(casos)));
  for (int i = 0; i < dets->Count(); ++i) {
    // Declared inside the loop so that nothing remains from the item before; ICMSSN102 comes right
    // after a fully filled ICMS90 and must come out empty.
    QString cst, pMVAST, vICMSST, vBCST, pICMS, vICMS, vBC;
    // All seven outputs are plain QString references, so swapping two of them would still compile.
    // Their order differs from that of the table, and the comparison below puts them back into the
    // table's order.
    G::PValoresICMSItem(dets->Get_Item(i)->Get_Imposto()->Get_ICMS(), cst, pMVAST, vICMSST, vBCST, pICMS, vICMS, vBC);
    EXPECT_EQ((QStringList{cst, vBC, vICMS, pICMS, vBCST, vICMSST, pMVAST}), casos[i].esperado) << casos[i].grupo;
  }
}

} // namespace
