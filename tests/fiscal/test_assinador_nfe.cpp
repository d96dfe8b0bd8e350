// The NF-e companion program run as the system runs it: a child process in
// a program folder of its own, with its settings file beside it. Signatures
// are checked by an independent verifier (xmlsec1) against the test
// authority; the web-service calls go to a local HTTPS server that asks for
// the client certificate.
#include "UNFeTeste.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// Besides opening the A1 file, this value is searched for in program output and request bodies,
// where the tests expect it to be absent.
const QByteArray kSenhaA1 = "S3nha-do-A1";
const QByteArray kNsNFe = "http://www.portalfiscal.inf.br/nfe";

struct TSaidaAssinador {
  // Stays at -1 when the process timed out, failed to start or crashed, so it cannot be taken for
  // the exit codes 0 and 1 that the tests expect.
  int codigo = -1;
  QByteArray saida;
};

QByteArray assinadorTesteLer(const QString& arquivo)
{
  QFile f(arquivo);
  // An unreadable file gives an empty array and no test failure of its own; callers notice it
  // through their checks on the content.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void assinadorTesteGravar(const QString& arquivo, const QByteArray& conteudo)
{
  QFile f(arquivo);
  // A failed ASSERT leaves only this helper, so the calling test goes on. The file is flushed and
  // closed when f goes out of scope, before the program is started to read it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(arquivo);
  f.write(conteudo);
}

// The public NF-e sample with its signature taken out.
QByteArray assinadorTesteNFeSemAssinatura()
{
  QByteArray nfe = assinadorTesteLer(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/nfe_layout4.xml"));
  // The search text has no closing bracket because the tag carries attributes. The first match is
  // the outer element, as SignedInfo and SignatureValue come after it.
  const qsizetype inicio = nfe.indexOf("<Signature");
  const qsizetype fim = nfe.indexOf("</Signature>");
  if (inicio < 0 || fim < 0) return {};
  // The closing tag has 12 characters, sizeof counting 13 with the terminator. With inicio at 100
  // and fim at 900, 900 + 12 - 100 = 812 bytes go, closing tag included.
  return nfe.remove(inicio, fim + qsizetype(sizeof("</Signature>") - 1) - inicio);
}

// An EPEC event announcing one NF-e, as the event generator writes it.
QByteArray assinadorTesteEnvEvento()
{
  // The Id must agree with the fields below: "ID", then tpEvento 110140, then the 44 digits of
  // chNFe, then nSeqEvento as two digits, 01. Changing one of these means changing the Id as well.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>15</idLote>"
         "<evento versao=\"1.00\"><infEvento Id=\"ID1101404318090692938300016355001000000026400001030501\">"
         "<cOrgao>91</cOrgao><tpAmb>2</tpAmb><CNPJ>06929383000163</CNPJ>"
         "<chNFe>43180906929383000163550010000000264000010305</chNFe>"
         "<dhEvento>2018-09-25T12:00:00-03:00</dhEvento><tpEvento>110140</tpEvento><nSeqEvento>1</nSeqEvento>"
         "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>EPEC</descEvento>"
         "<cOrgaoAutor>43</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>ORV 1.0</verAplic>"
         "<dhEmi>2018-09-25T11:58:00-03:00</dhEmi><tpNF>1</tpNF><IE>0960545090</IE>"
         "<dest><UF>RS</UF><CNPJ>11222333000181</CNPJ><vNF>150.00</vNF><vICMS>18.00</vICMS><vST>0.00</vST></dest>"
         "</detEvento></infEvento></evento></envEvento>";
}

xmlDocPtr assinadorTesteDoc(const QByteArray& texto)
{
  // Gives null for malformed text, which callers assert against. The caller owns the document and
  // frees it with xmlFreeDoc.
  return xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
}

QByteArray assinadorTesteTexto(xmlNodePtr no)
{
  // A null node yields null content and so an empty array. A search that found nothing can
  // therefore be passed straight in, and the comparison fails instead of the process crashing.
  xmlChar* t = xmlNodeGetContent(no);
  QByteArray r(reinterpret_cast<const char*>(t));
  xmlFree(t);
  return r;
}

xmlNodePtr assinadorTestePrimeiro(xmlNodePtr raiz, const char* nome)
{
  // Searches depth first in document order, going through the siblings of raiz as well as its
  // descendants. Only the local name is compared, so an element matches whatever its namespace or
  // prefix.
  for (xmlNodePtr n = raiz; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(n->name, BAD_CAST nome)) return n;
    if (xmlNodePtr achado = assinadorTestePrimeiro(n->children, nome)) return achado;
  }
  return nullptr;
}

// Gives each test its own copy of the program, certificate and settings, so a test can delete or
// rewrite them without touching another. A usual test writes an input with assinadorTesteGravar,
// runs executa and then inspects the output file or calls esperaErroFatal.
class TesteAssinadorNFe : public ::testing::Test {
protected:
  QTemporaryDir programa;  // the program folder
  QTemporaryDir documentos; // the XML folder; its name has blanks and shell characters
  QString xml;
  TCertificadoA1Teste a1;

  void SetUp() override
  {
    ASSERT_TRUE(programa.isValid());
    ASSERT_TRUE(documentos.isValid());
    xml = documentos.filePath(QStringLiteral("notas fiscais; $(false) 'x'"));
    ASSERT_TRUE(QDir().mkpath(xml));
    // The program is copied because it looks for its settings file in its own folder; running it
    // from the build folder would share one settings file between tests.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ASSINADOR), executavel()));
    // The certificate goes into the program folder since the settings file names it without a
    // path.
    a1 = FGeraCertificadoRsa(programa.path(), kSenhaA1);
    escreveIni(kSenhaA1);
  }

  QString executavel() const { return programa.filePath(QStringLiteral("ZIV_Assinatura_NF-e.exe")); }
  QString arquivo(const QString& nome) const { return xml + u'/' + nome; }

  // The settings file as the system writes it, the certificate named by its
  // file name only (relative to the program folder), without the password:
  // that goes on the standard input of each run.
  void escreveIni(const QByteArray& senha, const QByteArray& extras = {})
  {
    // Remembered for executa, which sends it on the next run. A test that wants another password
    // on the input calls this again or sets senhaEntrada itself.
    senhaEntrada = senha;
    // extras lands at the end of the [NFe] section, so it must consist of whole key=value lines,
    // each ended by CRLF.
    assinadorTesteGravar(programa.filePath(QStringLiteral("ZIV_NFe.ini")),
                         "[NFe]\r\nTipoAmbiente=2\r\nnomeCertificado=certificado-a1.pfx\r\n"
                         "lembrarSenha=S\r\nproxyURL=\r\nproxyUsuario=\r\n" + extras);
  }
  QByteArray senhaEntrada;

  TSaidaAssinador executa(const QStringList& argumentos)
  {
    QProcess p;
    p.setProgram(executavel());
    p.setArguments(argumentos);
    // The working folder is deliberately not the program folder: a certificate name resolved
    // against the working folder would not be found.
    p.setWorkingDirectory(xml);
    p.start();
    p.write("[NFe]\r\nsenhaCertificado=" + senhaEntrada + "\r\n");
    // Closing the channel gives the program an end of file; a program reading its input to the end
    // would otherwise wait until the timeout.
    p.closeWriteChannel();
    TSaidaAssinador r;
    // Also false when the process never started. The result then keeps codigo -1 and empty output,
    // and the second wait lets the killed child be reaped before p is destroyed.
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished();
      return r;
    }
    // exitCode has no meaning after a crash, so a crash is reported as -1.
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Both streams are joined, standard output first, so the password checks cover either one.
    r.saida = p.readAllStandardOutput() + p.readAllStandardError();
    return r;
  }

  // The verifier's verdict on the signature of every element `elemento`.
  bool verificadoPorXmlsec(const QString& assinado, const QString& elemento)
  {
    QProcess p;
    // xmlsec1 has to be told that Id on this element is an identifier; without a DTD it could not
    // resolve the signature's "#..." reference. The signer's certificate must also chain to the
    // test authority, so a correct signature from another issuer fails too.
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), elemento,
                                        QStringLiteral("--trusted-pem"), a1.arquivoAutoridade, assinado});
    if (!p.waitForFinished(60000)) return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  // A failure: the reason line after "Erro Fatal", no return file and no password in the output.
  void esperaErroFatal(const TSaidaAssinador& r, const QString& retorno, const QString& motivo)
  {
    EXPECT_EQ(r.codigo, 1);
    const QStringList linhas = QString::fromUtf8(r.saida).split(QStringLiteral("\r\n"));
    // The marker must be a whole line by itself, ended by CRLF. The reason is looked for in the
    // line right after it; value() gives an empty string if the output ends there, which fails the
    // check without an index error.
    const qsizetype i = linhas.indexOf(QStringLiteral("Erro Fatal"));
    ASSERT_GE(i, 0) << r.saida.constData();
    EXPECT_TRUE(linhas.value(i + 1).contains(motivo)) << qPrintable(linhas.value(i + 1));
    EXPECT_FALSE(QFile::exists(retorno));
    EXPECT_FALSE(r.saida.contains(kSenhaA1));
    // Catches leftovers as well as the return file: a hidden or temporary file whose name contains
    // the return file's name, such as "RetSitWs9.xml.tmp", also fails the test.
    EXPECT_TRUE(QDir(xml).entryList(QDir::Files | QDir::Hidden).filter(QFileInfo(retorno).fileName()).isEmpty());
  }
};

// Signs an NF-e and an event through the same command, which differ only in the element name
// passed. Each result is checked for position, certificate and cryptographic validity, then
// altered to show that the verifier really notices changes.
TEST_F(TesteAssinadorNFe, AssinaNFeEEventoComCertificadoA1VerificavelEIntegro)
{
  struct Caso {
    const char* nome;
    QByteArray documento;
    QString elemento;
    QString esquema; // empty: no schema check
  };
  const QList<Caso> casos{
      {"NF-e", assinadorTesteNFeSemAssinatura(), QStringLiteral("infNFe"), QStringLiteral("nfe_v4.00.xsd")},
      {"envEvento", assinadorTesteEnvEvento(), QStringLiteral("infEvento"), QString()},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ASSERT_FALSE(caso.documento.isEmpty());
    ASSERT_FALSE(caso.documento.contains("<Signature"));
    const QString entrada = arquivo(QStringLiteral("XML_NFE1.XML"));
    const QString saida = arquivo(QStringLiteral("NFE_ASSINADA1.XML"));
    // Both cases write to the same path, so without this the event case could pass on the file
    // left by the NF-e case.
    QFile::remove(saida);
    assinadorTesteGravar(entrada, caso.documento);

    const TSaidaAssinador r = executa({QStringLiteral("assina"), caso.elemento, entrada, saida});
    ASSERT_EQ(r.codigo, 0) << r.saida.constData();
    EXPECT_FALSE(r.saida.contains("Erro Fatal"));
    const QByteArray assinado = assinadorTesteLer(saida);
    ASSERT_FALSE(assinado.isEmpty());

    // The signature right after the signed element, with the signer's certificate.
    xmlDocPtr doc = assinadorTesteDoc(assinado);
    ASSERT_NE(doc, nullptr);
    xmlNodePtr assinadoNo = assinadorTestePrimeiro(xmlDocGetRootElement(doc), caso.elemento.toUtf8().constData());
    ASSERT_NE(assinadoNo, nullptr);
    // Skips text nodes, so white space between the signed element and the signature does not
    // matter.
    xmlNodePtr seguinte = xmlNextElementSibling(assinadoNo);
    ASSERT_NE(seguinte, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(seguinte->name), "Signature");
    const QByteArray x509 = assinadorTesteTexto(assinadorTestePrimeiro(seguinte, "X509Certificate"));
    // X509Certificate holds the DER bytes in base64, while a1.certificado is read in the
    // constructor's default PEM form; comparing certificate objects removes that difference in
    // encoding.
    EXPECT_EQ(QSslCertificate(QByteArray::fromBase64(x509), QSsl::Der), QSslCertificate(a1.certificado));
    if (!caso.esquema.isEmpty()) {
      QString erros;
      EXPECT_TRUE(teste::nfeValidaNoEsquema(doc, &erros, caso.esquema)) << qPrintable(erros);
    }
    // The nodes used above belong to doc, so it can be freed only after the last check on them.
    xmlFreeDoc(doc);

    EXPECT_TRUE(verificadoPorXmlsec(saida, caso.elemento));
    // One changed byte inside the signed element breaks it.
    QByteArray alterado = assinado;
    const qsizetype ambiente = alterado.indexOf("<tpAmb>2</tpAmb>");
    ASSERT_GE(ambiente, 0);
    // "<tpAmb>" has 7 characters, so this offset is the digit itself, turned from 2 into 1. The
    // length and the markup stay the same, which leaves the changed content as the sole reason for
    // the verifier to refuse.
    alterado[ambiente + 7] = '1';
    const QString alteradoArquivo = arquivo(QStringLiteral("alterado.xml"));
    assinadorTesteGravar(alteradoArquivo, alterado);
    EXPECT_FALSE(verificadoPorXmlsec(alteradoArquivo, caso.elemento));
  }
}

// Every refusal must end with exit code 1, its own reason and no signed file, whether the
// password, the document, the element or the certificate is at fault.
TEST_F(TesteAssinadorNFe, AssinaturaRecusadaSemArquivoAssinado)
{
  struct Caso {
    const char* nome;
    QByteArray senha;
    QByteArray documento;
    QString elemento;
    QString motivo;
  };
  // The entity refers to a file outside the document. The expected reason names the DTD, so the
  // document has to be refused for having one, not for what the entity would bring in.
  const QByteArray comDtd = "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\">&x;</infNFe></NFe>";
  const QList<Caso> casos{
      {"senha errada", "senha-errada", assinadorTesteNFeSemAssinatura(), QStringLiteral("infNFe"),
       QStringLiteral("Senha do certificado digital inválida")},
      {"documento com DTD", kSenhaA1, comDtd, QStringLiteral("infNFe"), QStringLiteral("DTD")},
      {"elemento ausente", kSenhaA1, assinadorTesteNFeSemAssinatura(), QStringLiteral("infEvento"),
       QStringLiteral("Elemento infEvento não encontrado")},
      {"XML malformado", kSenhaA1, "<NFe><infNFe Id=\"NFe1\">", QStringLiteral("infNFe"),
       QStringLiteral("XML inválido")},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Rewritten for each case, so the wrong password of the first does not reach the ones after
    // it.
    escreveIni(caso.senha);
    const QString entrada = arquivo(QStringLiteral("XML_NFE2.XML"));
    const QString saida = arquivo(QStringLiteral("NFE_ASSINADA2.XML"));
    assinadorTesteGravar(entrada, caso.documento);
    const TSaidaAssinador r = executa({QStringLiteral("assina"), caso.elemento, entrada, saida});
    // None of the cases may create this file, so the shared path needs no cleaning between them; a
    // file written by one case would fail that case at once.
    esperaErroFatal(r, saida, caso.motivo);
    // esperaErroFatal looks only for the correct password; this covers the one actually handed in,
    // which differs in the first case.
    EXPECT_FALSE(r.saida.contains(caso.senha));
  }
  // The password of an old settings file gives way to the one handed in.
  assinadorTesteGravar(programa.filePath(QStringLiteral("ZIV_NFe.ini")),
                       "[NFe]\r\nnomeCertificado=certificado-a1.pfx\r\nsenhaCertificado=" + kSenhaA1 + "\r\n");
  // Set directly because escreveIni would overwrite the settings file just written. That file
  // holds the right password and the input a wrong one, so the expected failure shows which of the
  // two is used.
  senhaEntrada = "senha-errada";
  {
    const QString saida = arquivo(QStringLiteral("NFE_ASSINADA4.XML"));
    assinadorTesteGravar(arquivo(QStringLiteral("XML_NFE4.XML")), assinadorTesteNFeSemAssinatura());
    esperaErroFatal(executa({QStringLiteral("assina"), QStringLiteral("infNFe"), arquivo(QStringLiteral("XML_NFE4.XML")), saida}),
                    saida, QStringLiteral("Senha do certificado digital inválida"));
  }
  // No certificate at all.
  QFile::remove(a1.arquivoPkcs12);
  // Drops the settings file with the stored password and restores the right one on the input,
  // leaving the missing certificate as the cause under test.
  escreveIni(kSenhaA1);
  const QString saida = arquivo(QStringLiteral("NFE_ASSINADA3.XML"));
  // XML_NFE2.XML still holds the malformed text of the last case, so the missing certificate is
  // expected to be reported ahead of the invalid XML.
  esperaErroFatal(executa({QStringLiteral("assina"), QStringLiteral("infNFe"), arquivo(QStringLiteral("XML_NFE2.XML")), saida}),
                  saida, QStringLiteral("Certificado digital não encontrado"));
}

// Adds a local HTTPS server to the signing fixture. A test first sets the answer with responde,
// then runs a command, and finally compares the return file with the answer and the recorded
// request with what was sent.
class TesteAssinadorServicos : public TesteAssinadorNFe {
protected:
  TCertificadoTeste certificadoServidor;
  std::unique_ptr<TServidorHttpTeste> servidor;

  void SetUp() override
  {
    // The base must run first: it creates the program folder that receives the server certificate
    // and the A1 presented to the server.
    TesteAssinadorNFe::SetUp();
    certificadoServidor = FGeraCertificado(programa.path());
    // The server is given a pointer to the certificate, which is declared before it and so is
    // destroyed after it.
    servidor = std::make_unique<TServidorHttpTeste>(&certificadoServidor);
    servidor->pedeCertificadoCliente(true);
    confiaNoServidor(kSenhaA1);
  }

  void confiaNoServidor(const QByteArray& senha)
  {
    // arquivoCA makes the program accept the local server's certificate. tempoLimite has to expire
    // before executa stops waiting at 60000 ms, or the silent server case would end as a killed
    // process with no reason line.
    escreveIni(senha, "arquivoCA=" + QFile::encodeName(certificadoServidor.arquivoCertificado) + "\r\ntempoLimite=3\r\n");
  }

  static QByteArray envelope(const QByteArray& servico, const QByteArray& conteudo)
  {
    // conteudo is inserted as it is, so it must be well-formed XML without a declaration. The
    // service name becomes the last part of the nfeResultMsg namespace.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + servico + "\">" + conteudo +
           "</nfeResultMsg></soap:Body></soap:Envelope>";
  }

  QString copiaAmostra(const QString& amostra, const QString& nome)
  {
    const QString destino = arquivo(nome);
    // QFile::copy refuses to overwrite, so an older file of that name has to go first.
    QFile::remove(destino);
    QFile::copy(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/amostras/") + amostra, destino);
    return destino;
  }
};

TEST_F(TesteAssinadorServicos, StatusDoServicoGravaORetornoEApresentaOCertificado)
{
  // The answer is wrapped in SOAP, while the return file is expected to start at retConsStatServ,
  // so the program must take the inner element out and keep it valid against its schema.
  servidor->responde(200, "application/soap+xml; charset=utf-8",
                     envelope("NFeStatusServico4",
                              "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                              "<verAplic>RS20221108</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo>"
                              "<cUF>43</cUF><dhRecbto>2022-11-08T10:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>"));
  const QString requisicao = copiaAmostra(QStringLiteral("exemplo_xml_status.xml"), QStringLiteral("ConsSitWs5.xml"));
  const QString retorno = arquivo(QStringLiteral("RetSitWs5.xml"));
  const TSaidaAssinador r =
      executa({QStringLiteral("status"), servidor->url() + "/ws/NfeStatusServico4.asmx", QStringLiteral("43;4.00"), requisicao, retorno});
  ASSERT_EQ(r.codigo, 0) << r.saida.constData();

  xmlDocPtr doc = assinadorTesteDoc(assinadorTesteLer(retorno));
  ASSERT_NE(doc, nullptr);
  xmlNodePtr raiz = xmlDocGetRootElement(doc);
  EXPECT_STREQ(reinterpret_cast<const char*>(raiz->name), "retConsStatServ");
  QString erros;
  EXPECT_TRUE(teste::nfeValidaNoEsquema(doc, &erros, QStringLiteral("retConsStatServ_v4.00.xsd"))) << qPrintable(erros);
  EXPECT_EQ(assinadorTesteTexto(assinadorTestePrimeiro(raiz, "cStat")), "107");
  xmlFreeDoc(doc);

  // One SOAP 1.2 request: the consStatServ inside nfeDadosMsg, the A1 as client certificate.
  const QList<TServidorHttpTeste::Requisicao> recebidas = servidor->requisicoes();
  ASSERT_EQ(recebidas.size(), 1);
  EXPECT_EQ(recebidas[0].metodo, QStringLiteral("POST"));
  EXPECT_EQ(recebidas[0].caminho, QStringLiteral("/ws/NfeStatusServico4.asmx"));
  EXPECT_TRUE(recebidas[0].cabecalhos.value(QStringLiteral("content-type")).startsWith(QStringLiteral("application/soap+xml")));
  xmlDocPtr pedido = assinadorTesteDoc(recebidas[0].corpo);
  ASSERT_NE(pedido, nullptr);
  xmlNodePtr dados = assinadorTestePrimeiro(xmlDocGetRootElement(pedido), "nfeDadosMsg");
  ASSERT_NE(dados, nullptr);
  // The address path is spelled "NfeStatusServico4" and the namespace "NFeStatusServico4", so the
  // namespace checked here cannot simply be copied from the address.
  EXPECT_STREQ(reinterpret_cast<const char*>(dados->ns->href), "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
  // The request must be the direct child of nfeDadosMsg; a search by name would also accept it
  // buried in another wrapper.
  xmlNodePtr consulta = xmlFirstElementChild(dados);
  ASSERT_NE(consulta, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(consulta->name), "consStatServ");
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(consulta->ns->href)), kNsNFe);
  EXPECT_EQ(assinadorTesteTexto(assinadorTestePrimeiro(consulta, "xServ")), "STATUS");
  xmlFreeDoc(pedido);
  // The client certificate recorded by the server must be the one from the A1 file, which shows
  // that it was presented in the TLS handshake.
  EXPECT_EQ(QSslCertificate(recebidas[0].certificadoCliente), QSslCertificate(a1.certificado));
  EXPECT_FALSE(recebidas[0].corpo.contains(kSenhaA1));
}

TEST_F(TesteAssinadorServicos, EnvioDoLoteGravaORetEnviNFe)
{
  const QByteArray resposta = assinadorTesteLer(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/amostras/exemplo_retorno_sucesso_envia_lote.xml"));
  ASSERT_FALSE(resposta.isEmpty());
  servidor->responde(200, "application/soap+xml; charset=utf-8", resposta);
  QByteArray nfe = assinadorTesteLer(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/nfe_layout4.xml"));
  // Cuts everything before the NFe element, since an XML declaration is allowed only at the very
  // start of a document and the note is placed inside enviNFe. The search is case-sensitive, so a
  // tag such as nfeProc is not mistaken for it.
  nfe.remove(0, nfe.indexOf("<NFe"));
  const QString lote = arquivo(QStringLiteral("XML_LOTE7.XML"));
  assinadorTesteGravar(lote, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                             "versao=\"4.00\"><idLote>7</idLote><indSinc>1</indSinc>" + nfe + "</enviNFe>");
  const QString retorno = arquivo(QStringLiteral("RetEnvio7.xml"));
  const TSaidaAssinador r = executa({QStringLiteral("envia"), servidor->url(), QStringLiteral("43;4.00"), lote, retorno});
  ASSERT_EQ(r.codigo, 0) << r.saida.constData();

  xmlDocPtr doc = assinadorTesteDoc(assinadorTesteLer(retorno));
  ASSERT_NE(doc, nullptr);
  xmlNodePtr raiz = xmlDocGetRootElement(doc);
  EXPECT_STREQ(reinterpret_cast<const char*>(raiz->name), "retEnviNFe");
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(raiz->ns->href)), kNsNFe);
  // cStat exists at more than one level in this kind of answer; the search returns the first in
  // document order, which is the batch status 104 and not the status of a single note.
  EXPECT_EQ(assinadorTesteTexto(assinadorTestePrimeiro(raiz, "cStat")), "104");
  EXPECT_EQ(assinadorTesteTexto(assinadorTestePrimeiro(raiz, "nProt")), "143210000624926");
  EXPECT_EQ(assinadorTesteTexto(assinadorTestePrimeiro(raiz, "chNFe")), "43211105730928000145650010000002401717268120");
  xmlFreeDoc(doc);

  const QList<TServidorHttpTeste::Requisicao> recebidas = servidor->requisicoes();
  ASSERT_EQ(recebidas.size(), 1);
  EXPECT_TRUE(recebidas[0].corpo.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">"));
  EXPECT_TRUE(recebidas[0].corpo.contains("<idLote>7</idLote>"));
  EXPECT_FALSE(recebidas[0].certificadoCliente.isEmpty());
}

// The other services: each command word posts its request inside the
// nfeDadosMsg of its own service and writes the answer as the return file.
TEST_F(TesteAssinadorServicos, DemaisServicosPorComando)
{
  struct Caso {
    const char* comando;
    const char* servico;
    const char* pedido;
    const char* resposta;
  };
  // The XML is kept without a namespace, and each text has exactly one versao attribute, on its
  // root; comNs depends on that to place the declaration.
  const Caso casos[] = {
      {"resultado", "NFeRetAutorizacao4", "<consReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><nRec>431000000000001</nRec></consReciNFe>",
       "<retConsReciNFe versao=\"4.00\"><cStat>104</cStat></retConsReciNFe>"},
      {"consultanota", "NFeConsultaProtocolo4",
       "<consSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ></consSitNFe>",
       "<retConsSitNFe versao=\"4.00\"><cStat>100</cStat></retConsSitNFe>"},
      {"epecrecepcao", "NFeRecepcaoEvento4", "<envEvento versao=\"1.00\"><idLote>1</idLote></envEvento>",
       "<retEnvEvento versao=\"1.00\"><cStat>128</cStat></retEnvEvento>"},
  };
  const auto comNs = [](const char* xml) {
    // Turns <retConsReciNFe versao="4.00"> into the same tag with xmlns before versao. A second
    // versao in the text would receive a declaration too.
    return QByteArray(xml).replace(" versao=", " xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=");
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.comando);
    servidor->responde(200, "application/soap+xml", envelope(c.servico, comNs(c.resposta)));
    // The number is raised here and reused for the return file, giving Pedido1 with Retorno1, so
    // no case reads the files of another.
    const QString requisicao = arquivo(QStringLiteral("Pedido%1.xml").arg(++n));
    const QString retorno = arquivo(QStringLiteral("Retorno%1.xml").arg(n));
    assinadorTesteGravar(requisicao, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + comNs(c.pedido));
    // The server keeps the requests of earlier cases, so the count is compared with this starting
    // value.
    const qsizetype antes = servidor->requisicoes().size();
    const TSaidaAssinador r =
        executa({QString::fromLatin1(c.comando), servidor->url(), QStringLiteral("43;4.00"), requisicao, retorno});
    ASSERT_EQ(r.codigo, 0) << r.saida.constData();
    // The element's content, whatever the namespace declarations.
    const auto interior = [](const char* xml) {
      const QByteArray t(xml);
      // Takes what lies between the first '>' and the last '<', that is, inside the root: the
      // epecrecepcao request gives <idLote>1</idLote>. Root tags are left out because the program
      // may write their declarations differently.
      return t.mid(t.indexOf('>') + 1, t.lastIndexOf('<') - t.indexOf('>') - 1);
    };
    EXPECT_TRUE(assinadorTesteLer(retorno).contains(interior(c.resposta)));
    ASSERT_EQ(servidor->requisicoes().size(), antes + 1);
    const QByteArray corpo = servidor->requisicoes().last().corpo;
    EXPECT_TRUE(corpo.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + QByteArray(c.servico) + "\">"))
        << corpo.constData();
    EXPECT_TRUE(corpo.contains(interior(c.pedido)));
  }
}

// Each failure starts from a working setup and changes one thing, so the reason reported belongs
// to that change. chegaAoServidor tells failures met before a request is sent from those met while
// waiting for or reading the answer.
TEST_F(TesteAssinadorServicos, FalhasDaChamadaDaoErroFatalSemArquivo)
{
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QString motivo;
    bool chegaAoServidor;
  };
  const QList<Caso> casos{
      {"servidor não confiável", [&] { escreveIni(kSenhaA1, "tempoLimite=3\r\n"); }, QStringLiteral("não é confiável"), false},
      {"senha errada", [&] { confiaNoServidor("outra-senha"); }, QStringLiteral("Senha do certificado digital inválida"), false},
      {"HTTP 500",
       [&] {
         servidor->responde(500, "application/soap+xml", "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"/>");
       },
       QStringLiteral("HTTP 500"), true},
      {"servidor mudo", [&] { servidor->silencia(true); }, QStringLiteral("Tempo esgotado"), true},
  };
  const QString requisicao = copiaAmostra(QStringLiteral("exemplo_xml_status.xml"), QStringLiteral("ConsSitWs9.xml"));
  const QString retorno = arquivo(QStringLiteral("RetSitWs9.xml"));
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Restores trust, password, speech and a good answer before prepara spoils one of them;
    // otherwise the HTTP 500 or the wrong password of one case would leak into the next.
    confiaNoServidor(kSenhaA1);
    servidor->silencia(false);
    servidor->responde(200, "application/soap+xml", envelope("NFeStatusServico4", "<retConsStatServ/>"));
    caso.prepara();
    const qsizetype antes = servidor->requisicoes().size();
    const TSaidaAssinador r =
        executa({QStringLiteral("status"), servidor->url(), QStringLiteral("43;4.00"), requisicao, retorno});
    esperaErroFatal(r, retorno, caso.motivo);
    // Tests whether at least one request arrived, not how many, so a repeated attempt would not
    // fail the case.
    EXPECT_EQ(servidor->requisicoes().size() > antes, caso.chegaAoServidor);
  }
}

TEST_F(TesteAssinadorServicos, PedidosRecusadosAntesDeChegarAoServidor)
{
  struct Caso {
    const char* nome;
    QStringList argumentos;
    QString motivo;
  };
  const QString comDtd = arquivo(QStringLiteral("ConsSitWsDtd.xml"));
  assinadorTesteGravar(comDtd, "<?xml version=\"1.0\"?><!DOCTYPE consStatServ [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                               "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><xServ>&x;</xServ></consStatServ>");
  // Shared by all the cases, including those whose arguments name no return file; it must not
  // exist after any of them.
  const QString retorno = arquivo(QStringLiteral("RetSitWs3.xml"));
  const QString valida = copiaAmostra(QStringLiteral("exemplo_xml_status.xml"), QStringLiteral("ConsSitWs3.xml"));
  // The settings are those of SetUp, with a trusted server and the right password, so each refusal
  // comes from the arguments. In the plain http case only the scheme is replaced; host and port
  // still point at the running server.
  const QList<Caso> casos{
      {"envio completo (A3)", {QStringLiteral("enviocompleto"), QStringLiteral("43"), QStringLiteral("3")},
       QStringLiteral("Certificado digital não encontrado")},
      {"requisição com DTD", {QStringLiteral("status"), servidor->url(), QStringLiteral("43;4.00"), comDtd, retorno},
       QStringLiteral("DTD")},
      {"URL sem https",
       {QStringLiteral("status"), QString(servidor->url()).replace(QStringLiteral("https:"), QStringLiteral("http:")),
        QStringLiteral("43;4.00"), valida, retorno},
       QStringLiteral("somente https")},
      {"comando desconhecido", {QStringLiteral("cancela"), servidor->url()}, QStringLiteral("Comando desconhecido")},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    esperaErroFatal(executa(caso.argumentos), retorno, caso.motivo);
  }
  // Checked once after the loop: the server is new for this test, so an empty list covers all the
  // cases together.
  EXPECT_TRUE(servidor->requisicoes().isEmpty());
}

} // namespace
