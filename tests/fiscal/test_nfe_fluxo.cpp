// The processing of one issued invoice end to end: the sample invoice
// assembled, signed by the NF-e tool (run for real from a program folder of
// the test's own, with a test certificate), validated, stored in COMPLNFE and
// wrapped in its lot file; the refusals, the one-step A3 path and a lot id
// that cannot be drawn.
#include "UNFeImpostosTeste.h"
#include "UServidorSmtpTeste.h"
#include "fiscal/nfe/envio/UFluxoEnvioNFe.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "core/base/UWin1252.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <libxml/parser.h>

namespace {

using P = TProcessoNFe;
const QByteArray kSenha = "S3nha-do-A1";

class FluxoNFe : public ImpostosNFe {
protected:
  QTemporaryDir pasta, programa;
  QStringList notas, series, chaves;
  QString resultado;

  void SetUp() override
  {
    ImpostosNFe::SetUp();
    prepararDocumentoCompleto(pasta.path());
    executar(QStringLiteral("UPDATE PARANFE SET TIPOAMBIENTE = '2', VERSAOAPL = 'ORV 1.0', VERSAOENVILOTEXML = '4.00', "
                            "USAENVIOSINCRONO = 1, EXIBIRSENHACERTIFICADO = 'N' WHERE CODEMPRESA = '01'"));
    // The sample's own row, with its series as the table keeps it and not yet authorised.
    executar(QStringLiteral("UPDATE COMPLNFE SET SERIE = '%1', STATUS = 'E' WHERE NUMNF = '%2'")
               .arg(P::FSerieComplNFe(n.serie), n.numNf));
    // The NF-e tool in a program folder of its own, with its certificate.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ASSINADOR), programa.filePath("ZIV_Assinatura_NF-e.exe")));
    FGeraCertificadoRsa(programa.path(), kSenha);
    certificado("N");
    P::estado() = TEstadoProcessoNFe{};
    P::estado().pastaPrograma = programa.path();
    P::estado().serialDisco = QStringLiteral("HD-FLUXO");
    P::estado().limiteExecucaoMs = 60000;
  }
  void certificado(const char* a3)
  {
    executar(QStringLiteral("DELETE FROM NFECERT"));
    inserir("NFECERT", {{"CODEMPRESA", "01"}, {"SERIALHD", "HD-FLUXO"}, {"CERTIFICADOA3", a3},
                        {"TEXTOCERTIFICADO", QStringLiteral("[NFe]\r\nnomeCertificado=certificado-a1.pfx\r\n"
                                                            "senhaCertificado=%1\r\n").arg(QString::fromLatin1(kSenha))}});
  }
  QString processar(const QString& lote, bool permiteA3 = true)
  {
    notas.clear();
    series.clear();
    chaves.clear();
    P::PProcessarNotaFiscal(conexao(), "01", "1", n.numNf, n.serie, lote, notas, series, chaves, false, permiteA3,
                            resultado);
    return resultado;
  }
  bool existe(const char* prefixo) const { return QFile::exists(pasta.filePath(prefixo + n.numNf + ".XML")); }
  QString complnfe(const char* coluna)
  {
    return valor(QStringLiteral("SELECT %1 FROM COMPLNFE WHERE CODEMPRESA = '01' AND NUMNF = '%2' AND SERIE = '%3'")
                   .arg(QString::fromLatin1(coluna), n.numNf, P::FSerieComplNFe(n.serie)))
      .toString();
  }
  // A file validated against one schema of the test data's package.
  QString validar(const QString& arquivo, const char* esquema)
  {
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
    if (!doc) return QStringLiteral("ilegível");
    QString erros;
    const bool ok = teste::nfeValidaNoEsquema(doc, &erros, QString::fromLatin1(esquema));
    xmlFreeDoc(doc);
    return ok ? QString() : erros;
  }
};

TEST_F(FluxoNFe, AssinaGravaEGeraOLote)
{
  // Without a lot: signed and stored, the unsigned file removed, no lot.
  ASSERT_EQ(processar("N"), QString());
  ASSERT_EQ(chaves.size(), 1);
  EXPECT_EQ(notas, QStringList{n.numNf});
  EXPECT_EQ(series, QStringList{n.serie.trimmed()});
  EXPECT_EQ(chaves.first().size(), 44);
  EXPECT_FALSE(existe("XML_NFE"));
  EXPECT_FALSE(existe("XML_LOTE"));
  ASSERT_TRUE(existe("NFE_ASSINADA"));
  const QString assinado = pasta.filePath("NFE_ASSINADA" + n.numNf + ".XML");
  EXPECT_EQ(validar(assinado, "nfe_v4.00.xsd"), QString());
  EXPECT_EQ(complnfe("STATUS"), "I");
  EXPECT_EQ(complnfe("CHAVEACESSO"), chaves.first());
  EXPECT_EQ(complnfe("CHAVEACESSOORIGINAL"), chaves.first());
  EXPECT_TRUE(complnfe("NFEASSINADAXML").contains("<Signature"));
  // The PAF-ECF registers of the invoice, each with its mirror: one J1, one J2
  // per item, the J1 under the key just stored.
  const int itens = valor(QStringLiteral("SELECT COUNT(*) FROM NFSAIDI WHERE CODEMPRESA = '01' AND NUMNF = '%1'")
                            .arg(n.numNf)).toInt();
  ASSERT_GT(itens, 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ECF_REGISTROJ1 WHERE NUMNOTAFISCAL = '%1'").arg(n.numNf)).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT CHAVEACESSO FROM ECF_REGISTROJ1 WHERE NUMNOTAFISCAL = '%1'").arg(n.numNf)).toString(),
            chaves.first());
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ECF_REGISTROJ2 WHERE NUMNOTAFISCAL = '%1'").arg(n.numNf)).toInt(),
            itens);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ESPELHOECF_REGISTROJ1 E JOIN ECF_REGISTROJ1 R ON R.ID = E.ID "
                                 "WHERE R.NUMNOTAFISCAL = '%1'").arg(n.numNf)).toInt(), 1);
  // The tool's settings were stored back for this machine.
  EXPECT_TRUE(valor("SELECT TEXTOCERTIFICADO FROM NFECERT WHERE SERIALHD = 'HD-FLUXO'").toString().contains("pastaNFE="));

  // With the lot: header and signed document share the first line.
  ASSERT_EQ(processar("S"), QString());
  ASSERT_TRUE(existe("XML_LOTE"));
  EXPECT_FALSE(existe("XML_NFE"));
  QFile f(pasta.filePath("XML_LOTE" + n.numNf + ".XML"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString lote = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(lote.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                              "versao=\"4.00\"><idLote>"));
  EXPECT_TRUE(lote.section(u'\n', 0, 0).contains("<indSinc>1</indSinc><NFe"));
  EXPECT_TRUE(lote.endsWith("</enviNFe>\n"));
  EXPECT_EQ(lote.count("<?xml"), 1);
  EXPECT_EQ(validar(pasta.filePath("XML_LOTE" + n.numNf + ".XML"), "enviNFe_v4.00.xsd"), QString());
  // Built again for the second processing: the same registers, overwritten.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ECF_REGISTROJ1 WHERE NUMNOTAFISCAL = '%1'").arg(n.numNf)).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ECF_REGISTROJ2 WHERE NUMNOTAFISCAL = '%1'").arg(n.numNf)).toInt(),
            itens);
}

// The processing's own lines in the NF-e trace, in order (the storage and the
// assembly write lines of their own under the same sender).
TEST_F(FluxoNFe, LinhasDoRastroDoProcessamento)
{
  const QByteArray pastaAnterior = qgetenv("ORVALIS_PASTA");
  qputenv("ORVALIS_PASTA", programa.path().toUtf8());
  PEncerraLog();
  executar(QStringLiteral("UPDATE PARANFE SET LOG = 'S' WHERE CODEMPRESA = '01'"));
  const bool ok = processar("S").isEmpty();
  QFile f(FInstanciaLog()->arquivo());
  const bool leu = f.open(QIODevice::ReadOnly);
  const QString texto = leu ? win1252::decodificar(f.readAll()) : QString();
  PEncerraLog();
  if (pastaAnterior.isEmpty()) qunsetenv("ORVALIS_PASTA");
  else qputenv("ORVALIS_PASTA", pastaAnterior);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(leu);
  const QString remetente = QStringLiteral("[TClassGerarXmlNfe");
  const QStringList proprias{"GerarXMLNFe ", "Processar Nota Fiscal", "Processou Nota Fiscal", "Assina NFe",
                             "Gravar NFEAssinada"};
  QStringList lidas;
  for (const QString& l : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const qsizetype i = l.indexOf(remetente);
    if (i < 0) continue;
    const QString t = l.mid(l.indexOf(QStringLiteral("] "), i) + 2);
    for (const QString& p : proprias)
      if (t.startsWith(p)) lidas << t;
  }
  const QString nota = "Nota:" + n.numNf + " ChaveAcesso:" + chaves.value(0);
  EXPECT_EQ(lidas, (QStringList{"GerarXMLNFe Nota:" + n.numNf, "Processar Nota Fiscal. Nota:" + n.numNf + " ChaveAcesso:",
                                "Processou Nota Fiscal. " + nota, "Assina NFe. " + nota,
                                "GerarXMLNFe RetornoFAssinaNFe Nota:" + n.numNf + " Retorno:",
                                "Gravar NFEAssinada. " + nota + " Retorno:",
                                "GerarXMLNFe RetornoFGravarNFeAssinada Nota:" + n.numNf + " Retorno:"}));
}

TEST_F(FluxoNFe, A3EmEtapaUnicaGravaSemAssinatura)
{
  certificado("S");
  ASSERT_EQ(processar("S"), QString());
  EXPECT_EQ(complnfe("STATUS"), "I");
  EXPECT_EQ(complnfe("NFEASSINADAXML"), "");
  EXPECT_TRUE(existe("XML_NFE"));
  EXPECT_FALSE(existe("NFE_ASSINADA"));
  EXPECT_FALSE(existe("XML_LOTE"));
  // Not allowed (EPEC): signed by the tool like an A1 certificate.
  ASSERT_EQ(processar("N", false), QString());
  EXPECT_TRUE(existe("NFE_ASSINADA"));
  EXPECT_TRUE(complnfe("NFEASSINADAXML").contains("<Signature"));
}

TEST_F(FluxoNFe, RecusasNadaGravam)
{
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'A', PROTOCOLO = '143', DATAHORAPROTOCOLO = '2018-09-25 12:00'"));
  // The tools are rewritten from the program's own copy before anything is checked.
  {
    QFile velho(programa.filePath("ZIV_Assinatura_NF-e.exe"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
  }
  EXPECT_EQ(processar("S"), "Nota fiscal já foi autorizada.");
  for (const char* nome : {"ZIV_Assinatura_NF-e.exe", "ZIV_Assinatura_NFS-e.exe", "ZIV_Assinatura_NFC-e.exe"})
    EXPECT_EQ(QFileInfo(programa.filePath(nome)).size(), QFileInfo(QStringLiteral(ORV_ASSINADOR)).size()) << nome;
  EXPECT_TRUE(notas.isEmpty());
  EXPECT_FALSE(QFile::exists(P::FArquivoIni()));
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'E', PROTOCOLO = NULL, DATAHORAPROTOCOLO = NULL"));

  item({{"CODCSOSN", ""}});
  EXPECT_EQ(processar("S"), "Existem produtos com o código de CSOSN em branco.");
  item({{"CODCSOSN", "0102"}});

  executar(QStringLiteral("UPDATE PARANFE SET TIPOAMBIENTE = ''"));
  EXPECT_EQ(processar("S"), "Deverá ser informado os parâmetros de versão e tipo de ambiente da NF-e.");
  EXPECT_TRUE(QFile::exists(P::FArquivoIni()));
  EXPECT_FALSE(existe("XML_NFE"));
  EXPECT_EQ(complnfe("STATUS"), "E");
}

TEST_F(FluxoNFe, LoteSemNumeroGuardaOXmlNaoAssinado)
{
  executar(QStringLiteral("DROP GENERATOR G_IDLOTENFE"));
  const QString r = processar("S");
  EXPECT_TRUE(r.startsWith("Erro ao buscar número do lote. Motivo: ")) << r.toStdString();
  EXPECT_GT(r.size(), QStringLiteral("Erro ao buscar número do lote. Motivo: ").size());
  EXPECT_TRUE(existe("XML_NFE"));
  EXPECT_FALSE(existe("XML_LOTE"));
  EXPECT_EQ(complnfe("STATUS"), "I");
}

// The send window's flow runs the real generation; ESC pressed while it ran
// ends the send before anything is transmitted.
TEST_F(FluxoNFe, EnvioGeraAssinaEParaNoEscAntesDaTransmissao)
{
  bool saiu = false;
  QString status;
  int transmissoes = 0;
  TJanelaEnvioNFe j;
  j.mensagem = [](const QString&) {};
  j.saiu = [&saiu] { return saiu; };
  j.definirStatus = [&status](const QString& s) { status = s; };
  TGeradorEnvioNFe g = TGeradorEnvioNFe::FPadrao(conexao(), "01", n.numNf, n.serie);
  g.processar = [real = g.processar, &saiu](QStringList& a, QStringList& b, QStringList& c, bool d, QString& e) {
    real(a, b, c, d, e);
    saiu = true;
  };
  g.transmitir = [&transmissoes](const QStringList&, const QStringList&, const QStringList&) {
    ++transmissoes;
    return QString();
  };
  g.log = [](const QString&) {};
  TFluxoEnvioNFe f(j, g);
  f.numNf = n.numNf;
  f.serie = n.serie;
  EXPECT_EQ(f.FExecutar(), QStringLiteral("Saiu"));
  EXPECT_EQ(status, QStringLiteral("T"));
  EXPECT_EQ(transmissoes, 0);
  EXPECT_TRUE(existe("XML_LOTE"));
  EXPECT_TRUE(complnfe("NFEASSINADAXML").contains("<Signature"));
}

} // namespace
