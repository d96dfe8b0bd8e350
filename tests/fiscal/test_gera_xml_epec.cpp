// The EPEC event built from an issued invoice: the freight refusal for a sale
// to another state under an in-state CFOP, the envEvento of the invoice rows
// (the branch's IE left out when exempt, idEstrangeiro for a foreign
// customer, CPF or CNPJ by length) signed by a stand-in for the companion
// and valid against envEPEC_v1.00.xsd through the "EPC" schema rows; the
// validation's line and column on a bad file, a missing signed file and the
// parameters' refusals.
#include "UAmostraCTe.h"
#include "UNFeTeste.h"
#include "UNotaNFeTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/datas/UDatas.h"
#include "URoteiroMensagens.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/danfe/UFEnviarNFE.h"
#include "fiscal/danfe/UServicoDanfe.h"
#include "fiscal/nfe/envio/UEnviarNFEContigenciaSVC.h"
#include "fiscal/nfe/epec/UGeraXMLEPEC.h"
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/parser.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace geraepecteste {

QString lerArquivo(const QString& caminho)
{
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void gravarArquivo(const QString& caminho, const QString& texto)
{
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(texto.toUtf8());
}

class GeraXMLEPEC : public TesteNFe {
protected:
  void SetUp() override
  {
    TesteNFe::SetUp();
    nota = teste::criarNotaNFeAmostra(conexao());
    teste::atualizarLinha(conexao(), QStringLiteral("PARANFE"),
                          {{QStringLiteral("VERSAOAPL"), QStringLiteral("ORV 1.0")},
                           {QStringLiteral("TIPOAMBIENTE"), QStringLiteral("2")},
                           {QStringLiteral("DIRETORIOXML"), pasta.path()},
                           {QStringLiteral("DIRETORIOXSD"), esquemas.path()},
                           {QStringLiteral("PORTALFISCAL"), QStringLiteral("http://www.portalfiscal.inf.br/nfe")}},
                          {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")}});
    // A branch in SP selling to a customer in RJ, with freight, under an
    // in-state CFOP.
    filial({{QStringLiteral("ESTADO"), QStringLiteral("SP")}, {QStringLiteral("INSCEST"), QStringLiteral("112.006.603.110")}});
    cliente({{QStringLiteral("ESTADO"), QStringLiteral("RJ")}});
    teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"),
                          {{QStringLiteral("TIPOFRETE"), QStringLiteral("0")},
                           {QStringLiteral("TOTALICM"), 12.5},
                           {QStringLiteral("TOTALICMSSUBSTRIB"), 3}},
                          chaveNota());
    teste::atualizarLinha(conexao(), QStringLiteral("CDOPERC"), {{QStringLiteral("NOP"), QStringLiteral("5102")}},
                          {{QStringLiteral("CODOPER"), nota.codOper}});
    // The NF-e complement keeps the series left-padded to two, the invoice as typed.
    ASSERT_EQ(nota.serie.size(), 1);
    teste::atualizarLinha(conexao(), QStringLiteral("COMPLNFE"), {{QStringLiteral("SERIE"), QStringLiteral("0") + nota.serie}},
                          chaveNota());
  }
  QList<QPair<QString, QVariant>> chaveNota() const
  {
    return {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
            {QStringLiteral("NUMNF"), nota.numNf},
            {QStringLiteral("SERIE"), nota.serie}};
  }
  void filial(const QList<QPair<QString, QVariant>>& c)
  {
    teste::atualizarLinha(conexao(), QStringLiteral("FILIAIS"), c, {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")}});
  }
  void cliente(const QList<QPair<QString, QVariant>>& c)
  {
    teste::atualizarLinha(conexao(), QStringLiteral("CLIENTE"), c, {{QStringLiteral("CODCLIENTE"), nota.codCliente}});
  }
  // A generator whose signer puts a signature of the right shape after infEvento.
  TGeraXMLEPEC gerador()
  {
    TGeraXMLEPEC g(conexao());
    g.relogio = [] { return QDateTime(QDate(2018, 9, 25), QTime(12, 0)); };
    g.assinador = [this](const QString& naoAssinado, const QString& assinado) {
      QString t = lerArquivo(naoAssinado);
      const QString id = QStringLiteral("ID110140") + nota.chaveAcesso + QStringLiteral("01");
      t.replace(QStringLiteral("</infEvento>"), QStringLiteral("</infEvento>") + amostracte::assinaturaFicticia(id));
      if (estragaAssinado) t.replace(QStringLiteral("<tpAmb>2</tpAmb>"), QStringLiteral("<tpAmb>7</tpAmb>"));
      if (!semAssinado) gravarArquivo(assinado, t);
    };
    return g;
  }
  // Builds the event; the message, and the signed document's text.
  QString gera(QString* assinado = nullptr)
  {
    TGeraXMLEPEC g = gerador();
    QString saida;
    g.PGerarXMLEPEC({nota.numNf}, {nota.serie}, QStringLiteral("01"), saida);
    if (assinado) *assinado = lerArquivo(pasta.filePath(QStringLiteral("NFE_EPECASSINADO") + nota.numNf + QStringLiteral(".XML")));
    return saida;
  }
  static QString trecho(const QString& xml, const QString& tag)
  {
    const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("<%1>(.*?)</%1>").arg(tag), QRegularExpression::DotMatchesEverythingOption).match(xml);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<ausente>");
  }

  QTemporaryDir pasta, esquemas; // the XML folder; the schema folder the generator writes
  teste::TNotaNFeTeste nota;
  bool estragaAssinado = false, semAssinado = false;
};

TEST_F(GeraXMLEPEC, FreteParaOutroEstadoComCFOPInterno)
{
  const QString recusa = QString::fromUtf8("Para transmissão em EPEC, a NF-e para consumidor final fora do estado deve ser "
                                           "informado o tipo de operação com CFOP fora do estado ou deve ser emitida sem frete.");
  const struct {
    const char *ufFilial, *ufCliente, *frete, *nop;
    bool recusada;
  } casos[] = {{"SP", "RJ", "0", "5102", true},       {"SP", "RJ", "5", "6102/5102", true},
               {"SP", "RJ", "6", "5102", false},      {"SP", "RJ", "9", "5102", false},
               {"SP", "RJ", "0", "6102", false},      {"SP", "SP", "0", "5102", false}};
  const auto dados = [](const char* ufFilial, const char* ufCliente, const char* frete, const char* nop) {
    return TDadosNotaEPEC{.estadoFilial = QLatin1String(ufFilial), .tipoFrete = QLatin1String(frete),
                          .nop = QLatin1String(nop), .estadoCliente = QLatin1String(ufCliente)};
  };
  for (const auto& c : casos)
    EXPECT_EQ(TGeraXMLEPEC::FRecusaFreteInterestadual(dados(c.ufFilial, c.ufCliente, c.frete, c.nop)),
              c.recusada ? recusa : QString())
      << c.frete << ' ' << c.nop;
  EXPECT_THROW(TGeraXMLEPEC::FRecusaFreteInterestadual(dados("SP", "RJ", "X", "5102")), EErro);

  // On the invoice rows: refused, nothing written; freight 6 builds it.
  EXPECT_EQ(gera(), recusa);
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("XML_EPEC") + nota.numNf + QStringLiteral(".XML"))));
  teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"), {{QStringLiteral("TIPOFRETE"), QStringLiteral("6")}}, chaveNota());
  QString xml;
  EXPECT_EQ(gera(&xml), QString());
  EXPECT_TRUE(xml.contains(QStringLiteral("<descEvento>EPEC</descEvento>")));

  // A freight kind that is not a number reaches the caller as a plain error.
  teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"), {{QStringLiteral("TIPOFRETE"), QStringLiteral("X")}}, chaveNota());
  try {
    gera();
    ADD_FAILURE() << "frete não numérico aceito";
  } catch (const EErro& e) {
    EXPECT_EQ(typeid(e), typeid(EErro));
    EXPECT_EQ(e.mensagem(), QStringLiteral("'X' is not a valid integer value"));
  }
}

TEST_F(GeraXMLEPEC, EventoDasLinhasDaNotaValidoNoEsquema)
{
  teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"), {{QStringLiteral("TIPOFRETE"), QStringLiteral("9")}}, chaveNota());
  cliente({{QStringLiteral("INSCEST"), QStringLiteral("ISENTO")}});
  QString xml;
  ASSERT_EQ(gera(&xml), QString());
  // The unsigned file holds the same event without the signature.
  const QString naoAssinado = lerArquivo(pasta.filePath(QStringLiteral("XML_EPEC") + nota.numNf + QStringLiteral(".XML")));
  // The declaration in front of the document, all on the first line.
  EXPECT_TRUE(naoAssinado.startsWith(
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\"")));
  EXPECT_EQ(naoAssinado.trimmed().count(u'\n'), 0);
  EXPECT_FALSE(naoAssinado.contains(QStringLiteral("xmlns=\"\"")));
  EXPECT_FALSE(naoAssinado.contains(QStringLiteral("Signature")));

  // Valid against the public schema, outside the program's own validation.
  const QByteArray b = xml.toUtf8();
  xmlDocPtr doc = xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  QString erros;
  EXPECT_TRUE(teste::nfeValidaNoEsquema(doc, &erros, QStringLiteral("envEPEC_v1.00.xsd"))) << erros.toStdString();
  xmlFreeDoc(doc);

  EXPECT_TRUE(xml.contains(QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<infEvento Id=\"ID110140") + nota.chaveAcesso + QStringLiteral("01\">")));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(trecho(xml, QStringLiteral("idLote"))).hasMatch());
  const struct {
    const char* tag;
    QString valor;
  } campos[] = {{"cOrgao", "91"},
                {"tpAmb", "2"},
                {"CNPJ", nota.cnpjEmitente},
                {"chNFe", nota.chaveAcesso},
                {"tpEvento", "110140"},
                {"nSeqEvento", "1"},
                {"verEvento", "1.00"},
                {"cOrgaoAutor", "35"},
                {"tpAutor", "1"},
                {"verAplic", "ORV 1.0"},
                {"tpNF", "1"},
                {"UF", "RJ"},
                {"vNF", TGeraXMLEPEC::FFormataValor(nota.totalNf)},
                {"vICMS", "12.50"},
                {"vST", "3.00"}};
  for (const auto& c : campos) EXPECT_EQ(trecho(xml, QLatin1String(c.tag)), c.valor) << c.tag;
  // Now and the emission, each with the workstation's offset (summer time considered).
  EXPECT_EQ(trecho(xml, QStringLiteral("dhEvento")), QStringLiteral("2018-09-25T12:00:00") + FFusoHorario(true));
  EXPECT_EQ(trecho(xml, QStringLiteral("dhEmi")), nota.dataEmissao + QStringLiteral("T00:00:00") + FFusoHorario(true));
  // The exempt customer has no IE: the only IE is the branch's, before dest.
  EXPECT_EQ(xml.count(QStringLiteral("<IE>")), 1);
  EXPECT_TRUE(xml.contains(QStringLiteral("<tpNF>1</tpNF><IE>112006603110</IE><dest>")));

  // An exempt branch gets no IE either; the schema, which requires the
  // author's IE, then refuses the event with its line and reason.
  filial({{QStringLiteral("INSCEST"), QStringLiteral("ISENTO")}});
  const QString recusa = gera(&xml);
  EXPECT_EQ(xml.count(QStringLiteral("<IE>")), 0);
  EXPECT_TRUE(recusa.startsWith(QStringLiteral("Erro na linha "))) << recusa.toStdString();
  EXPECT_TRUE(recusa.contains(QStringLiteral("IE"))) << recusa.toStdString();
}

TEST_F(GeraXMLEPEC, DestinatarioEstrangeiroOuPessoaFisica)
{
  teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"), {{QStringLiteral("TIPOFRETE"), QStringLiteral("9")}}, chaveNota());
  filial({{QStringLiteral("INSCEST"), QStringLiteral("112006603110")}});
  cliente({{QStringLiteral("ESTADO"), QStringLiteral("EX")},
           {QStringLiteral("DOCUMENTOESTRANGEIRO"), QStringLiteral("AB12345")},
           {QStringLiteral("INSCEST"), QStringLiteral("NAO INSCRITO")}});
  QString xml;
  ASSERT_EQ(gera(&xml), QString());
  const QString dest = trecho(xml, QStringLiteral("dest"));
  EXPECT_TRUE(dest.startsWith(QStringLiteral("<UF>EX</UF><idEstrangeiro>AB12345</idEstrangeiro><vNF>"))) << dest.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<tpNF>1</tpNF><IE>112006603110</IE><dest>")));

  cliente({{QStringLiteral("ESTADO"), QStringLiteral("SP")}, {QStringLiteral("CGCCPF"), QStringLiteral("123.456.789-09")}});
  ASSERT_EQ(gera(&xml), QString());
  EXPECT_TRUE(trecho(xml, QStringLiteral("dest")).startsWith(QStringLiteral("<UF>SP</UF><CPF>12345678909</CPF><vNF>")));
}

TEST_F(GeraXMLEPEC, ValidacaoEParametros)
{
  teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"), {{QStringLiteral("TIPOFRETE"), QStringLiteral("9")}}, chaveNota());
  // A signed file the schema refuses: line, column, reason and source.
  estragaAssinado = true;
  const QString erro = gera();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Erro na linha [0-9]+, coluna [0-9]+: .*tpAmb.*\r\n<tpAmb>7</tpAmb>$"),
                                 QRegularExpression::DotMatchesEverythingOption)
                .match(erro)
                .hasMatch())
    << erro.toStdString();
  // No signed file: the loading error.
  estragaAssinado = false;
  semAssinado = true;
  EXPECT_TRUE(gera().startsWith(QStringLiteral("Erro ao carregar o XML. "))) << gera().toStdString();
  semAssinado = false;
  // The schema files are written again by every generation, with the EPC rows as the database has them.
  EXPECT_TRUE(QFile::exists(esquemas.filePath(QStringLiteral("envEPEC_v1.00.xsd"))));
  EXPECT_GE(valor(QStringLiteral("SELECT COUNT(*) FROM PARANFEXSD WHERE TIPOARQUIVO = 'EPC'")).toInt(), 1);
  // Without schema rows of the kind nothing is taken as valid.
  executar(QStringLiteral("DELETE FROM PARANFEXSD WHERE TIPOARQUIVO = 'EPC'"));
  EXPECT_TRUE(gera().startsWith(QStringLiteral("Erro ao carregar os XSD's: ")));
  // Layout version and environment are required.
  teste::atualizarLinha(conexao(), QStringLiteral("PARANFE"), {{QStringLiteral("TIPOAMBIENTE"), QString()}},
                        {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")}});
  EXPECT_EQ(gera(), QString::fromUtf8("Deverá ser informado os parâmetros de versão e tipo de ambiente da NF-e."));
  // An invoice that is not there; a column outside the parameters read.
  TGeraXMLEPEC g = gerador();
  try {
    g.PLocalizaNota(QStringLiteral("01"), QStringLiteral("99999999"), nota.serie);
    ADD_FAILURE() << "nota inexistente aceita";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao localizar dados da nota fiscal:"))) << e.mensagem().toStdString();
  }
  EXPECT_THROW(g.FParametroNFe(QStringLiteral("01"), QStringLiteral("CODEMPRESA FROM RDB$DATABASE --")), EErro);
  EXPECT_EQ(g.FParametroNFe(QStringLiteral("01"), QStringLiteral("versaoapl")), QStringLiteral("ORV 1.0"));
  // The branch's parameters, the five message versions among them.
  teste::atualizarLinha(conexao(), QStringLiteral("PARANFE"),
                        {{QStringLiteral("VERSAOCABECXML"), QStringLiteral("1.01")},
                         {QStringLiteral("VERSAODADOSCABECXML"), QStringLiteral("1.02")},
                         {QStringLiteral("VERSAOENVILOTEXML"), QStringLiteral("1.03")},
                         {QStringLiteral("VERSAOPROCLOTEXML"), QStringLiteral("1.04")},
                         {QStringLiteral("VERSAOCONTIGXML"), QStringLiteral("1.05")},
                         {QStringLiteral("UFWS"), QStringLiteral("SP")}},
                        {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")}});
  g.PLeParametrosNFe(QStringLiteral("01"));
  EXPECT_EQ(QStringList({g.FVersaoApl, g.FTipoAmbiente, g.FUFWS, g.FVersaoCabecXML, g.FVersaoDadosCabecXML,
                         g.FVersaoEnviLoteXML, g.FVersaoProcLoteXML, g.FVersaoContigXML}),
            QStringList({"ORV 1.0", "", "SP", "1.01", "1.02", "1.03", "1.04", "1.05"}));
  g.PLeParametrosNFe(QStringLiteral("77"));
  EXPECT_EQ(g.FVersaoApl + g.FVersaoCabecXML + g.FVersaoContigXML, QString()) << "a branch without parameters";
  EXPECT_EQ(TGeraXMLEPEC::FCodigoUF(QStringLiteral("EX")), 0);
  EXPECT_EQ(TGeraXMLEPEC::FFormataValor(1234.5), QStringLiteral("1234.50"));
}

// The real companion signs infEvento with an A1 certificate: the signed
// event passes the EPC schema rows and an independent verifier.
TEST_F(GeraXMLEPEC, AssinadoPeloCompanheiroEVerificavel)
{
  teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"), {{QStringLiteral("TIPOFRETE"), QStringLiteral("9")}}, chaveNota());
  QTemporaryDir programa;
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ASSINADOR), programa.filePath(QStringLiteral("ZIV_Assinatura_NF-e.exe"))));
  const QByteArray senha = "S3nha-do-EPEC";
  const TCertificadoA1Teste a1 = FGeraCertificadoRsa(programa.path(), senha);
  gravarArquivo(programa.filePath(QStringLiteral("ZIV_NFe.ini")),
                QString::fromLatin1("[NFe]\r\nTipoAmbiente=2\r\nnomeCertificado=certificado-a1.pfx\r\nsenhaCertificado=" +
                                    senha + "\r\nlembrarSenha=S\r\nproxyURL=\r\nproxyUsuario=\r\nproxySenha=\r\n"));
  const QByteArray pastaAntes = qgetenv("ORVALIS_PASTA");
  qputenv("ORVALIS_PASTA", QFile::encodeName(programa.path()));
  TGeraXMLEPEC g(conexao());
  g.relogio = [] { return QDateTime(QDate(2018, 9, 25), QTime(12, 0)); };
  QString saida;
  g.PGerarXMLEPEC({nota.numNf}, {nota.serie}, QStringLiteral("01"), saida);
  if (pastaAntes.isEmpty()) qunsetenv("ORVALIS_PASTA");
  else qputenv("ORVALIS_PASTA", pastaAntes);
  EXPECT_EQ(saida, QString());
  const QString assinado = pasta.filePath(QStringLiteral("NFE_EPECASSINADO") + nota.numNf + QStringLiteral(".XML"));
  ASSERT_TRUE(lerArquivo(assinado).contains(QStringLiteral("<Signature")));
  QProcess p;
  p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infEvento"),
                                      QStringLiteral("--trusted-pem"), a1.arquivoAutoridade, assinado});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
}

// The answers of the national service, written by a stand-in for the
// companion, each first checked against retEnvEPEC_v1.00.xsd.
class EnviaEPEC : public GeraXMLEPEC {
protected:
  void SetUp() override
  {
    GeraXMLEPEC::SetUp();
    teste::atualizarLinha(conexao(), QStringLiteral("PARANFE"), {{QStringLiteral("UFWS"), QStringLiteral("SP")}},
                          {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")}});
  }
  void urlEPEC()
  {
    executar(QStringLiteral("DELETE FROM PARANFEWS WHERE UFWS = 'SN' AND TIPOWS = '8'"));
    inserir(QStringLiteral("PARANFEWS"), {{QStringLiteral("UFWS"), QStringLiteral("SN")},
                                           {QStringLiteral("TIPOWS"), QStringLiteral("8")},
                                           {QStringLiteral("TIPOAMB"), QStringLiteral("2")},
                                           {QStringLiteral("VERSAOXML"), QStringLiteral("4.00")},
                                           {QStringLiteral("URLWS"), QStringLiteral("https://epec.exemplo/ws")}});
  }
  static QString answer(const QString& cStat, const QString& eventos)
  {
    return QStringLiteral("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>17</idLote>"
                          "<tpAmb>2</tpAmb><verAplic>AN_1.0.0</verAplic><cOrgao>91</cOrgao><cStat>%1</cStat>"
                          "<xMotivo>Lote de Evento Processado</xMotivo>%2</retEnvEvento>")
      .arg(cStat, eventos);
  }
  QString evento(const QString& cStat, const QString& chave) const
  {
    return QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>AN_1.0.0</verAplic>"
                          "<cOrgao>91</cOrgao><cStat>%1</cStat><xMotivo>Evento registrado</xMotivo><chNFe>%2</chNFe>"
                          "<tpEvento>110140</tpEvento><xEvento>EPEC registrado</xEvento><nSeqEvento>1</nSeqEvento>"
                          "<cOrgaoAutor>35</cOrgaoAutor><dhRegEvento>2019-03-05T10:21:30-03:00</dhRegEvento>"
                          "<nProt>891190000000123</nProt></infEvento></retEvento>")
      .arg(cStat, chave);
  }
  // Sends with the answer the stand-in writes (none when empty).
  QString envia(const QString& resposta, const QString& prefixo = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
  {
    if (!resposta.isEmpty()) {
      const QByteArray b = resposta.toUtf8();
      xmlDocPtr doc = xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr, XML_PARSE_NONET);
      QString erros;
      EXPECT_TRUE(doc && teste::nfeValidaNoEsquema(doc, &erros, QStringLiteral("retEnvEPEC_v1.00.xsd"))) << erros.toStdString();
      xmlFreeDoc(doc);
    }
    TGeraXMLEPEC g = gerador();
    esperas = 0;
    g.espera = [this](int ms) {
      EXPECT_EQ(ms, 300);
      ++esperas;
    };
    g.executor = [&](const QStringList& a) {
      comando = a;
      if (!resposta.isEmpty()) gravarArquivo(a.last(), prefixo + QStringLiteral("\r\n") + resposta);
      return QByteArray("ok");
    };
    QString saida;
    g.PEnviarEPEC(QStringLiteral("01"), {nota.numNf}, {nota.serie}, {nota.chaveAcesso}, saida);
    return saida;
  }
  QVariant complementoValor(const char* coluna)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT %1 FROM COMPLNFE WHERE NUMNF = :PNUMNF").arg(QLatin1String(coluna)));
    q.ParamByName(QStringLiteral("PNUMNF")).setAsString(nota.numNf);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
  }
  QString complemento(const char* coluna) { return complementoValor(coluna).toString().trimmed(); }

  QStringList comando;
  int esperas = 0;
};

TEST_F(EnviaEPEC, EventoRegistradoGuardaProtocolo)
{
  // Without the service's address nothing is sent.
  executar(QStringLiteral("DELETE FROM PARANFEWS WHERE UFWS = 'SN' AND TIPOWS = '8'"));
  EXPECT_EQ(envia(answer(QStringLiteral("128"), evento(QStringLiteral("136"), nota.chaveAcesso))),
            QString::fromUtf8("A URL para envio do EPEC para SEFAZ não foi cadastrada."));
  EXPECT_TRUE(comando.isEmpty());

  urlEPEC();
  const QString resposta = answer(QStringLiteral("128"), evento(QStringLiteral("136"), nota.chaveAcesso));
  // Two declarations: the file is saved back without the first.
  EXPECT_EQ(envia(resposta, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml version=\"1.0\" encoding=\"UTF-8\"?>")),
            QString());
  const QString arquivo = pasta.filePath(QStringLiteral("RetEnvioEPEC") + nota.numNf + QStringLiteral(".xml"));
  ASSERT_EQ(comando.size(), 6);
  EXPECT_EQ(comando.mid(1, 3), (QStringList{"epecrecepcao", "https://epec.exemplo/ws", "35;4.00"}));
  EXPECT_EQ(comando[4], pasta.filePath(QStringLiteral("NFE_EPECASSINADO") + nota.numNf + QStringLiteral(".XML")));
  EXPECT_EQ(comando[5], arquivo);
  EXPECT_EQ(lerArquivo(arquivo), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + resposta);
  // The command line (the four arguments quoted) and what the companion said.
  EXPECT_EQ(lerArquivo(arquivo + QStringLiteral(".txt")),
            comando[0] + QStringLiteral(" epecrecepcao \"https://epec.exemplo/ws\" \"35;4.00\" \"") + comando[4] +
              QStringLiteral("\" \"") + arquivo + QStringLiteral("\"\r\nok\r\n"));
  EXPECT_EQ(esperas, 1);
  EXPECT_EQ(complemento("STATUSCONTING"), "E");
  EXPECT_EQ(complemento("PROTOCOLOCONTING"), "891190000000123");
  EXPECT_EQ(complementoValor("DATAHORACONTING").toDateTime(),
            QDateTime(QDate(2019, 3, 5), QTime(10, 21, 30)));
  EXPECT_TRUE(complemento("XMLCONTINGRETORNO").contains(QStringLiteral("891190000000123")));
}

TEST_F(EnviaEPEC, RecusasERespostaAusente)
{
  urlEPEC();
  // An event answered 135 is a refusal: its friendly text, the answer kept as "R".
  const QString r135 = envia(answer(QStringLiteral("128"), evento(QStringLiteral("135"), nota.chaveAcesso)));
  EXPECT_TRUE(r135.contains(QStringLiteral("135"))) << r135.toStdString();
  EXPECT_EQ(complemento("STATUSCONTING"), "R");
  EXPECT_TRUE(complemento("PROTOCOLOCONTING").isEmpty());
  // A batch not processed: the root's status.
  const QString r215 = envia(answer(QStringLiteral("215"), {}));
  EXPECT_TRUE(r215.contains(QStringLiteral("215"))) << r215.toStdString();
  // Processed without any event answer: the list's index error.
  EXPECT_EQ(envia(answer(QStringLiteral("128"), {})), QStringLiteral("List index out of bounds (0)"));
  // An event of another key stores nothing of it.
  EXPECT_EQ(envia(answer(QStringLiteral("128"), evento(QStringLiteral("136"), QString(44, u'9')))), QString());
  EXPECT_EQ(complemento("STATUSCONTING"), "R");
  // No answer after 201 looks.
  EXPECT_EQ(envia({}), QString::fromUtf8("Arquivo de retorno RetEnvioEPEC%1.xml não encontrado no diretório.").arg(nota.numNf));
  EXPECT_EQ(esperas, 201);
  EXPECT_EQ(TGeraXMLEPEC::FDataHoraXML(QStringLiteral("2019-12-31T23:59:58+02:00")), QDateTime(QDate(2019, 12, 31), QTime(23, 59, 58)));
  EXPECT_THROW(TGeraXMLEPEC::FDataHoraXML(QStringLiteral("31/12/2019")), EErro);
}

// The answer file as the companion leaves it: a second declaration after the
// first goes, in the file too; the joined text is what COMPLNFE keeps.
TEST_F(EnviaEPEC, DeclaracoesDoArquivoDeRetorno)
{
  const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  const QString corpo = answer(QStringLiteral("128"), evento(QStringLiteral("136"), nota.chaveAcesso));
  const QString comUtf8 = QString(corpo).replace(QStringLiteral("Lote de Evento Processado"), QStringLiteral("Lote UTF-8"));
  const struct {
    const char* caso;
    QString escrito, gravadoDepois; // empty: the file is left as written
  } casos[] = {
    {"duas declarações", declaracao + QStringLiteral("\r\n") + declaracao + QStringLiteral("\r\n") + corpo, declaracao + corpo},
    {"uma declaração", declaracao + QStringLiteral("\r\n") + corpo, {}},
    {"UTF-8 no texto, com declaração", declaracao + QStringLiteral("\r\n") + comUtf8, comUtf8},
    {"UTF-8 no texto, sem declaração", comUtf8 + QStringLiteral("\r\n"), {}},
  };
  const QString arquivo = pasta.filePath(QStringLiteral("RetEnvioEPEC") + nota.numNf + QStringLiteral(".xml"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    executar(QStringLiteral("UPDATE COMPLNFE SET STATUSCONTING = NULL, XMLCONTINGRETORNO = NULL"));
    gravarArquivo(arquivo, c.escrito);
    TGeraXMLEPEC g = gerador();
    QString saida = QStringLiteral("x");
    g.PTrataRetornoEPEC(QStringLiteral("01"), {nota.numNf}, {nota.serie}, {nota.chaveAcesso}, arquivo, saida);
    EXPECT_EQ(saida, QString());
    const QString esperado = c.gravadoDepois.isEmpty() ? c.escrito : c.gravadoDepois;
    EXPECT_EQ(lerArquivo(arquivo), esperado);
    EXPECT_EQ(complemento("XMLCONTINGRETORNO"), QString(esperado).remove(u'\r').remove(u'\n'));
    EXPECT_EQ(complemento("STATUSCONTING"), "E");
  }
}

// Each COMPLNFE write of the answer runs in a transaction of its own: the
// statement or the commit that fails leaves its row as it was, its message
// is the output, and the other write still happens.
TEST_F(EnviaEPEC, FalhaEmCadaGravacaoDoRetorno)
{
  const QString arquivo = pasta.filePath(QStringLiteral("RetEnvioEPEC") + nota.numNf + QStringLiteral(".xml"));
  const QString corpo = answer(QStringLiteral("128"), evento(QStringLiteral("136"), nota.chaveAcesso));
  const struct {
    const char* caso;
    const char *statusConting, *protocolo;
    bool comResposta;
  } casos[] = {
    // Statements and commits counted in order: "R", its commit, "E", its commit.
    {"gravação da resposta", "E", "891190000000123", false},
    {"confirmação da resposta", "E", "891190000000123", false},
    {"gravação do evento", "R", "", true},
    {"confirmação do evento", "R", "", true},
  };
  for (int n = 1; n <= 4; ++n) {
    const auto& c = casos[n - 1];
    SCOPED_TRACE(c.caso);
    executar(QStringLiteral("UPDATE COMPLNFE SET STATUSCONTING = NULL, XMLCONTINGRETORNO = NULL, PROTOCOLOCONTING = NULL"));
    gravarArquivo(arquivo, corpo);
    TGeraXMLEPEC g = gerador();
    QString saida;
    TInjecaoFalhas::armar(n, conexao(), true);
    g.PTrataRetornoEPEC(QStringLiteral("01"), {nota.numNf}, {nota.serie}, {nota.chaveAcesso}, arquivo, saida);
    TInjecaoFalhas::desarmar();
    ASSERT_TRUE(TInjecaoFalhas::disparou());
    EXPECT_FALSE(conexao()->emTransacao());
    EXPECT_TRUE(saida.contains(TInjecaoFalhas::mensagem(n))) << saida.toStdString();
    EXPECT_EQ(complemento("STATUSCONTING"), QLatin1String(c.statusConting));
    EXPECT_EQ(complemento("PROTOCOLOCONTING"), QLatin1String(c.protocolo));
    EXPECT_EQ(complemento("XMLCONTINGRETORNO").isEmpty(), !c.comResposta);
  }
}

// Each event of an answer goes to the NF-e of its key, in the answer's
// order; an event of a key that was not sent is left alone.
TEST_F(EnviaEPEC, CadaEventoNaNotaDaSuaChave)
{
  struct {
    QString numNf, serie, chaveAcesso;
  } outra{QStringLiteral("00000777"), nota.serie, QString(nota.chaveAcesso).replace(25, 9, QStringLiteral("000000777"))};
  inserir(QStringLiteral("COMPLNFE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                       {QStringLiteral("NUMNF"), outra.numNf},
                                       {QStringLiteral("SERIE"), QStringLiteral("01")},
                                       {QStringLiteral("CHAVEACESSO"), outra.chaveAcesso}});
  const QString arquivo = pasta.filePath(QStringLiteral("RetEnvioEPEC") + nota.numNf + QStringLiteral(".xml"));
  gravarArquivo(arquivo, answer(QStringLiteral("128"),
                                evento(QStringLiteral("136"), outra.chaveAcesso) +
                                  evento(QStringLiteral("136"), nota.chaveAcesso)
                                    .replace(QStringLiteral("891190000000123"), QStringLiteral("891190000000456")) +
                                  evento(QStringLiteral("136"), QString(44, u'9'))));
  TGeraXMLEPEC g = gerador();
  QString saida = QStringLiteral("x");
  g.PTrataRetornoEPEC(QStringLiteral("01"), {nota.numNf, outra.numNf}, {nota.serie, outra.serie},
                      {nota.chaveAcesso, outra.chaveAcesso}, arquivo, saida);
  EXPECT_EQ(saida, QString());
  const auto protocolo = [this](const QString& numNf) {
    return valor(QStringLiteral("SELECT STATUSCONTING || '|' || PROTOCOLOCONTING FROM COMPLNFE WHERE NUMNF = '%1'")
                   .arg(numNf))
      .toString();
  };
  EXPECT_EQ(protocolo(nota.numNf), QStringLiteral("E|891190000000456"));
  EXPECT_EQ(protocolo(outra.numNf), QStringLiteral("E|891190000000123"));
}

// The EPEC send of the contingency, reached through the SVC send when the
// SVC transmission failed and the internet answers: the NF-e is generated
// again with emission type 4 (scripted: its key takes the type), the event is
// built, signed by the stand-in and sent; the outcome is recorded.
class EnvioEPECContingencia : public EnviaEPEC {
protected:
  void SetUp() override
  {
    EnviaEPEC::SetUp();
    urlEPEC();
    teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"), {{QStringLiteral("TIPOFRETE"), QStringLiteral("9")}},
                          chaveNota());
    chaveOriginal = nota.chaveAcesso;
    chave4 = TClassGerarXmlNfe::FAlteraChaveAcesso(chaveOriginal, QStringLiteral("4"));
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
    TServicosEnvioSVC s;
    s.atualizaStatus = [this](const QString& l) { letras << l; };
    s.mensagem = [this](const QString& m) { passos << m; };
    s.setNumNF = [this](const QString& n) { janela << n; };
    s.setSerie = [this](const QString& n) { janela << n; };
    s.registrar = [](const QString&) {};
    s.dormir = [](int) {};
    s.verificaInternet = [](bool) { return true; };
    s.consultarStatusServico = [](TConexaoBanco*, const QString&, const QString&, const QString&) {
      return QStringLiteral("sem retorno");
    };
    s.gerar = [this](TConexaoBanco*, const QString&, const QString& tpEmis, const QString& numNf, const QString& serie,
                     QStringList& n, QStringList& se, QStringList& ch, bool faturamento, bool envio, QString& m) {
      geracoes << tpEmis + (faturamento ? "F" : "") + (envio ? "E" : "");
      if (tpEmis == u"4") {
        nota.chaveAcesso = chave4;
        teste::atualizarLinha(conexao(), QStringLiteral("COMPLNFE"), {{QStringLiteral("CHAVEACESSO"), chave4}},
                              {{QStringLiteral("NUMNF"), nota.numNf}});
        m = falhaGeracao;
      }
      n << numNf;
      se << serie;
      ch << nota.chaveAcesso;
    };
    s.transmitir = [](TConexaoBanco*, QStringList&, QStringList&, QStringList&) { return QStringLiteral("Erro 500"); };
    s.prepararEPEC = [this](TGeraXMLEPEC& g) {
      TGeraXMLEPEC modelo = gerador();
      g.relogio = modelo.relogio;
      g.assinador = modelo.assinador;
      g.espera = [](int) {};
      g.executor = [this](const QStringList& a) {
        if (!resposta.isEmpty()) gravarArquivo(a.last(), resposta);
        return QByteArray("ok");
      };
    };
    TEnviarNFEContigenciaSVC::PDefineServicos(s);
  }
  void TearDown() override
  {
    TEnviarNFEContigenciaSVC::PDefineServicos({});
    TMessageUtil::setApresentador(nullptr);
    TSessao::get()->setFilialLogada(QString());
    EnviaEPEC::TearDown();
  }
  QString chaveOriginal, chave4, resposta, falhaGeracao;
  QStringList letras, passos, janela, geracoes;
};

TEST_F(EnvioEPECContingencia, DesfechosPeloEnvioSVC)
{
  const QString cancelada = QStringLiteral("Operação Cancelada.\rMotivo : ");
  const QString motivo = QStringLiteral("Falha de comunicacao com a SEFAZ de origem");
  const QString semUrl = QStringLiteral("A URL para envio do EPEC para SEFAZ não foi cadastrada.");
  struct Caso {
    const char* nome;
    QString resposta, falhaGeracao, tipoFrete;
    bool semUrl;
    QString letra, mensagem, caixa; // "*": a friendly text naming the status
    const char *status, *statusConting, *contingencia;
    bool motivoFica, cancelou;
  };
  const Caso casos[] = {
    {"registrado", answer("128", evento("136", "<chave4>")), "", "9", false, "N", "", "", "T", "E", "X", true, false},
    {"evento 135", answer("128", evento("135", "<chave4>")), "", "9", false, "C", "", "*135", "I", "R", "N", false,
     true},
    {"sem URL", "", "", "9", true, "C", "", semUrl, "I", "", "N", false, true},
    {"geração recusada", "", "Campo X inválido", "9", false, "C", "", "Campo X inválido", "I", "", "N", false, true},
    // Raised while the event is built: the SVC send's "C" with the error,
    // the motive still written, nothing cancelled.
    {"frete não numérico", "", "", "X", false, "C", "'X' is not a valid integer value", "", "I", "", "X", true,
     false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("UPDATE PARANFE SET CONTINGENCIA = 'X'"));
    teste::atualizarLinha(conexao(), QStringLiteral("COMPLNFE"),
                          {{QStringLiteral("STATUS"), QStringLiteral("I")},
                           {QStringLiteral("STATUSCONTING"), QString()},
                           {QStringLiteral("MOTIVOENTRCONTING"), QString()},
                           {QStringLiteral("CHAVEACESSO"), chaveOriginal}},
                          {{QStringLiteral("NUMNF"), nota.numNf}});
    teste::atualizarLinha(conexao(), QStringLiteral("NFSAIDC"), {{QStringLiteral("TIPOFRETE"), c.tipoFrete}},
                          chaveNota());
    if (c.semUrl) executar(QStringLiteral("DELETE FROM PARANFEWS WHERE UFWS = 'SN' AND TIPOWS = '8'"));
    else urlEPEC();
    nota.chaveAcesso = chaveOriginal;
    resposta = QString(c.resposta).replace(QStringLiteral("<chave4>"), chave4);
    falhaGeracao = c.falhaGeracao;
    letras.clear();
    passos.clear();
    janela.clear();
    geracoes.clear();
    const std::shared_ptr<TRoteiroMensagens> caixas = TRoteiroMensagens::instalar();

    QStringList notas{nota.numNf}, series{nota.serie}, chaves;
    QString mensagem;
    TEnviarNFEContigenciaSVC::PEnviarSVC(notas, series, chaves, true, mensagem);

    EXPECT_EQ(letras.value(letras.size() - 1), c.letra);
    EXPECT_EQ(mensagem, c.mensagem);
    // The SVC generation, then the EPEC one: billing on, the one-step A3 send off.
    EXPECT_EQ(geracoes, (QStringList{"6FE", "4F"}));
    if (c.caixa.isEmpty()) {
      EXPECT_TRUE(caixas->caixas().isEmpty()) << caixas->ultimoTexto().toStdString();
    } else {
      ASSERT_EQ(caixas->caixas().size(), 1);
      const QString caixa = caixas->ultimoTexto();
      if (c.caixa.startsWith(u'*')) EXPECT_TRUE(caixa.contains(c.caixa.mid(1))) << caixa.toStdString();
      else EXPECT_EQ(caixa, c.caixa);
      EXPECT_EQ(passos.value(passos.size() - 1), cancelada + caixa);
    }
    EXPECT_EQ(passos.contains(QStringLiteral("Iniciando envio EPEC.")), true);
    EXPECT_EQ(complemento("STATUS"), QLatin1String(c.status));
    EXPECT_EQ(complemento("STATUSCONTING"), QLatin1String(c.statusConting));
    EXPECT_EQ(complemento("MOTIVOENTRCONTING"), c.motivoFica ? motivo : QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT CONTINGENCIA FROM PARANFE WHERE CODEMPRESA = '01'")).toString(),
              QLatin1String(c.contingencia));
    if (c.letra == u"N") {
      EXPECT_EQ(complemento("PROTOCOLOCONTING"), QStringLiteral("891190000000123"));
      EXPECT_EQ(janela, (QStringList{nota.numNf, nota.serie}));
      EXPECT_EQ(notas.join(u'|') + u'|' + chaves.join(u'|'), nota.numNf + u'|' + chave4);
    } else if (c.cancelou) {
      // Given back with the emission-type-4 key.
      EXPECT_EQ(notas.join(u'|') + u'|' + series.join(u'|') + u'|' + chaves.join(u'|'),
                nota.numNf + u'|' + nota.serie + u'|' + chave4);
      EXPECT_TRUE(janela.isEmpty());
    } else {
      EXPECT_TRUE(notas.isEmpty() && series.isEmpty() && chaves.isEmpty()) << notas.join(u',').toStdString();
    }
  }
}

// A caller that knows only the number and series (the send flow): the
// event's answer is matched by the key the generation gave.
TEST_F(EnvioEPECContingencia, SemChaveUsaADaNovaGeracao)
{
  resposta = answer(QStringLiteral("128"), evento(QStringLiteral("136"), chave4));
  QStringList notas{nota.numNf}, series{nota.serie}, chaves;
  QString mensagem = QStringLiteral("x");
  TEnviarNFEContigenciaSVC::PEnviarEPEC(notas, series, chaves, mensagem);
  EXPECT_EQ(mensagem, QString());
  EXPECT_EQ(letras, QStringList{QStringLiteral("N")});
  EXPECT_EQ(geracoes, QStringList{QStringLiteral("4F")});
  EXPECT_EQ(complemento("STATUS") + complemento("STATUSCONTING"), QStringLiteral("TE"));
  EXPECT_EQ(chaves, QStringList{chave4});
}

// Sent outside a send of the window, the EPEC hands the NF-e and the outcome
// to the program's send window, which is created when there is none.
TEST_F(EnvioEPECContingencia, SemJanelaDeEnvioAJanelaECriada)
{
  PRegistrarServicoDanfe();
  delete TfEnviarNFE::instanciaExistente();
  ASSERT_EQ(TfEnviarNFE::instanciaExistente(), nullptr);
  resposta = answer(QStringLiteral("128"), evento(QStringLiteral("136"), chave4));
  QStringList notas{nota.numNf}, series{nota.serie}, chaves{chaveOriginal};
  QString mensagem = QStringLiteral("x");
  TEnviarNFEContigenciaSVC::PEnviarEPEC(notas, series, chaves, mensagem);
  EXPECT_EQ(mensagem, QString());
  TfEnviarNFE* janelaEnvio = TfEnviarNFE::instanciaExistente();
  ASSERT_NE(janelaEnvio, nullptr);
  EXPECT_EQ(janelaEnvio->numNF(), nota.numNf);
  EXPECT_EQ(janelaEnvio->serie(), nota.serie);
  EXPECT_EQ(janelaEnvio->status(), QStringLiteral("N"));
  delete janelaEnvio;
  TServicoDocumentosFiscais::definir(nullptr);
}

} // namespace geraepecteste
