// The whole NF-e as the assembly writes it with every group registered: the
// totals, billing, payment and additional-information groups on the sample
// invoice and on invoices worked by hand, each document checked to the cent
// and validated by the program's own schema validation (with a signature of
// the right shape standing in for the companion program's).
#include "UNFeImpostosTeste.h"
#include "UAmostraCTe.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/nfe/support/UMensagemNFe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <functional>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <libxml/tree.h>
#include "core/base/UExcecao.h"

namespace {

class NFeCompleta : public ImpostosNFe {
protected:
  QTemporaryDir pasta;
  QString erro;
  xmlDocPtr doc = nullptr;
  bool faturamento = false;

  void SetUp() override
  {
    ImpostosNFe::SetUp();
    prepararDocumentoCompleto(pasta.path());
  }
  void TearDown() override
  {
    if (doc) xmlFreeDoc(doc);
    for (TGrupoNFe g : {TGrupoNFe::Emit, TGrupoNFe::Dest, TGrupoNFe::Entrega, TGrupoNFe::AutXML, TGrupoNFe::Det,
                        TGrupoNFe::Total, TGrupoNFe::Transp, TGrupoNFe::Cobr, TGrupoNFe::Pag, TGrupoNFe::InfAdic,
                        TGrupoNFe::Exporta, TGrupoNFe::Compra, TGrupoNFe::InfRespTec})
      G::PRegistrarGrupo(g, {});
    G::PRegistrarReferencias({});
    ImpostosNFe::TearDown();
  }
  void cabecalho(const V& c)
  {
    teste::atualizarLinha(conexao(), "NFSAIDC", c, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}});
  }
  // The header, the sample's only item taking a new TOTALNF as its value, so
  // that the document's total is the sum of its parts as the tax authority
  // requires.
  void cabecalhoEItem(const V& c)
  {
    cabecalho(c);
    for (const auto& [coluna, valor] : c)
      if (coluna == QLatin1String("TOTALNF")) item({{"QUANTIDADE", 1}, {"PRECOUNIT", valor}});
  }
  // Builds the document; the error text, empty on success (then `doc` holds it).
  QString gerar()
  {
    if (doc) xmlFreeDoc(doc);
    doc = nullptr;
    TConsulta cab(conexao());
    QString chave;
    erro.clear();
    G::PMontarXMLNFe(s, cab, "01", n.numNf, n.serie, "1", pasta.path(), chave, faturamento, erro);
    if (!erro.isEmpty()) return erro;
    doc = xmlReadFile(QFile::encodeName(G::FNomeArquivoXml(pasta.path(), n.numNf)).constData(), nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    return doc ? QString() : QStringLiteral("ilegível");
  }
  xmlNodePtr inf() const { return teste::nfeFilho(xmlDocGetRootElement(doc), "infNFe"); }
  // A group of infNFe (or of its child) as one line, empty when absent.
  QString linha(const char* grupo, const char* filho = nullptr) const
  {
    xmlNodePtr g = teste::nfeFilho(inf(), grupo);
    if (g && filho) g = teste::nfeFilho(g, filho);
    return g ? teste::nfeLinha(g) : QString();
  }
  // The signed file the companion program would write, validated as the flow validates it.
  QString validar()
  {
    QFile f(G::FNomeArquivoXml(pasta.path(), n.numNf));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("sem arquivo");
    QString texto = QString::fromUtf8(f.readAll());
    xmlChar* id = xmlGetProp(inf(), BAD_CAST "Id");
    texto.replace(QStringLiteral("</NFe>"),
                  amostracte::assinaturaFicticia(QString::fromUtf8(reinterpret_cast<const char*>(id))) + QStringLiteral("</NFe>"));
    xmlFree(id);
    QFile assinada(pasta.path() + QStringLiteral("/NFE_ASSINADA") + n.numNf + QStringLiteral(".XML"));
    if (!assinada.open(QIODevice::WriteOnly)) return QStringLiteral("sem gravação");
    assinada.write(texto.toUtf8());
    assinada.close();
    QString r;
    G::FValidarXML(s, QStringLiteral("NFE"), QStringLiteral("\\NFE_ASSINADA") + n.numNf + QStringLiteral(".XML"),
                   QStringLiteral("01"), QString(), r);
    return r;
  }
};

// The sample invoice: one item of 500.00 without taxes, written as the
// sample's totals say, with an empty retTrib, no billing and the "90" payment.
TEST_F(NFeCompleta, AmostraComoODocumentoPublicado)
{
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("total", "ICMSTot"),
            "vBC=0.00 vICMS=0.00 vICMSDeson=0.00 vFCP=0.00 vBCST=0.00 vST=0.00 vFCPST=0.00 vFCPSTRet=0.00 "
            "vProd=500.00 vFrete=0.00 vSeg=0.00 vDesc=0.00 vII=0.00 vIPI=0.00 vIPIDevol=0.00 vPIS=0.00 "
            "vCOFINS=0.00 vOutro=0.00 vNF=500.00");
  EXPECT_EQ(linha("total"), linha("total", "ICMSTot").prepend("ICMSTot[") + "] retTrib=");
  EXPECT_EQ(linha("cobr"), QString());
  // No payment recorded: the whole to be received, or "90" without amount
  // when the operation does not use payment forms.
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=99 xPag=Receber vPag=500.00]");
  EXPECT_EQ(validar(), QString());
  teste::atualizarLinha(conexao(), "CDOPERC", {{"USAFORMADEPAGAMENTO", "N"}}, {{"CODOPER", n.codOper}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=90 vPag=0.00]");
  // The package's files listed one by one, in the order of their dependencies, validate alike.
  executar(QStringLiteral("DELETE FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE'"));
  int ordem = 0;
  for (const char* arquivo : {"xmldsig-core-schema_v1.01.xsd", "tiposBasico_v4.00.xsd", "leiauteNFe_v4.00.xsd", "nfe_v4.00.xsd"})
    inserir(QStringLiteral("PARANFEXSD"), {{"IDNFEXSD", 9100 + ordem}, {"TIPOARQUIVO", "NFE"}, {"ORDEM", ++ordem},
                                           {"NOMEARQUIVO", arquivo}, {"VERSAOXML", "4.00"}});
  EXPECT_EQ(validar(), QString());
}

} // namespace

namespace {

// The totals group of special invoices, written in place of the sample's
// total and the sample validated with it.
class TotalNFe : public ImpostosNFe {
protected:
  TTotaisNFe totais;
  QString tipoAjuste;
  double aproximado = 0;
  QString linhaTotal; // the whole total group of the last call

  void cabecalho(const V& c)
  {
    teste::atualizarLinha(conexao(), "NFSAIDC", c, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}});
  }
  // ICMSTot as one line, or the error; `validacao` holds the schema's verdict.
  QString total()
  {
    TConsulta cab(conexao());
    TConsulta itens(conexao());
    abrirNota(cab, itens);
    xmlDocPtr amostra = lerAmostra();
    xmlNodePtr inf = teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe");
    xmlNodePtr velho = teste::nfeFilho(inf, "total");
    xmlNodePtr recipiente = G::FCriarElemento(amostra, QStringLiteral("infNFe"));
    QString r;
    try {
      G::PGerarTotal(s, contexto, amostra, recipiente, cab, totais, 0, QStringLiteral("01"), tipoAjuste, aproximado);
      xmlNodePtr novo = teste::nfeFilho(recipiente, "total");
      r = teste::nfeLinha(teste::nfeFilho(novo, "ICMSTot"));
      linhaTotal = teste::nfeLinha(novo);
      xmlUnlinkNode(novo);
      xmlAddPrevSibling(velho, novo);
      xmlUnlinkNode(velho);
      xmlFreeNode(velho);
      validacao.clear();
      if (!teste::nfeValidaNoEsquema(amostra, &validacao) && validacao.isEmpty()) validacao = QStringLiteral("inválido");
    } catch (const EErro& e) {
      r = e.mensagem();
    }
    xmlFreeNode(recipiente);
    xmlFreeDoc(amostra);
    return r;
  }
  static QString valor(const QString& linha, const QString& nome)
  {
    for (const QString& p : linha.split(u' '))
      if (p.startsWith(nome + u'=')) return p.mid(nome.size() + 1);
    return QStringLiteral("<ausente>");
  }
};

// Each kind of invoice writes its own vBC, vICMS, vProd, vFCP, vIPI and vNF,
// to the cent, and stays valid.
TEST_F(TotalNFe, PorTipoDeNota)
{
  cabecalho({{"TOTALNF", 1234.56}, {"BASEICM", 1000}, {"TOTALICM", 170}, {"TOTALIPI", 50}, {"TOTALFCP", 10},
             {"TOTALFCPST", 0}, {"BASESUBSTRIB", 0}, {"TOTALICMSSUBSTRIB", 0}});
  struct Caso {
    const char* nome;
    std::function<void(TContextoNFe&, TTotaisNFe&, QString&)> preparar;
    const char* vBC;
    const char* vICMS;
    const char* vProd;
    const char* vFCP;
    const char* vNF;
  };
  const Caso casos[] = {
    {"comum", [](TContextoNFe&, TTotaisNFe&, QString&) {}, "1000.00", "170.00", "1100.01", "10.00", "1234.56"},
    {"ajuste 4", [](TContextoNFe&, TTotaisNFe&, QString& k) { k = "4"; }, "0.00", "0.00", "1100.01", "10.00", "1100.01"},
    {"FCP sem retenção 4", [](TContextoNFe& c, TTotaisNFe&, QString&) { c.somaFcpSemRetencao = 4; }, "1000.00",
     "170.00", "1100.01", "6.00", "1234.56"},
    {"FCP todo sem retenção", [](TContextoNFe& c, TTotaisNFe&, QString&) { c.somaFcpSemRetencao = 10; }, "1000.00",
     "170.00", "1100.01", "0.00", "1234.56"},
    {"nota de crédito", [](TContextoNFe&, TTotaisNFe& t, QString&) { t.icmsNotaCredito = 33.33; }, "1000.00", "33.33",
     "1100.01", "10.00", "33.33"},
    {"anulação de frete", [](TContextoNFe& c, TTotaisNFe&, QString&) { c.anulacaoFrete = true; }, "1234.56", "170.00",
     "1234.56", "10.00", "1234.56"},
    {"apuração de ST", [](TContextoNFe& c, TTotaisNFe&, QString&) { c.apuracaoIcmsST = 1; }, "1000.00", "170.00",
     "1100.01", "10.00", "1100.01"},
    {"complemento de FCP", [](TContextoNFe& c, TTotaisNFe&, QString&) { c.complementoFcp = true; }, "1000.00", "170.00",
     "0.00", "10.00", "0.00"},
  };
  for (const Caso& c : casos) {
    contexto = TContextoNFe();
    totais = TTotaisNFe();
    totais.produtos = 1100.005; // rounded half away from zero
    tipoAjuste.clear();
    c.preparar(contexto, totais, tipoAjuste);
    const QString l = total();
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(valor(l, "vBC"), c.vBC) << l.toStdString();
    EXPECT_EQ(valor(l, "vICMS"), c.vICMS);
    EXPECT_EQ(valor(l, "vProd"), c.vProd);
    EXPECT_EQ(valor(l, "vFCP"), c.vFCP);
    EXPECT_EQ(valor(l, "vNF"), c.vNF);
    EXPECT_DOUBLE_EQ(contexto.valorNF, QString::fromLatin1(c.vNF).toDouble());
    EXPECT_EQ(valor(l, "vTotTrib"), "<ausente>");
    EXPECT_EQ(validacao, QString());
  }
}

// An FCP complement with neither FCP nor FCP-ST has no total of its own: it is
// refused, and never takes the vNF of another document.
TEST_F(TotalNFe, ComplementoDeFcpSemValorRecusado)
{
  cabecalho({{"TOTALFCP", 0}, {"TOTALFCPST", 0}, {"TOTALNF", 80}});
  contexto.valorNF = 999; // what an earlier document would have left
  contexto.complementoFcp = true;
  const QString r = total();
  EXPECT_TRUE(r.startsWith("A nota complementar de FCP")) << r.toStdString();
  cabecalho({{"TOTALFCPST", 7.5}});
  EXPECT_EQ(valor(total(), "vNF"), "80.00");
}

// The groups and elements that depend on the layout, the recipient, the
// services and the withheld taxes: each case from an ordinary invoice.
TEST_F(TotalNFe, GruposConformeANota)
{
  struct Caso {
    const char* nome;
    std::function<void()> preparar;
    QStringList presentes; // pieces of the total group's line
    QStringList ausentes;
    bool valida;           // a 3.10 total does not pass the 4.00 schema
  };
  const QString ufDest = QStringLiteral("vFCPUFDest=10.00 vICMSUFDest=30.00 vICMSUFRemet=0.00");
  const auto interestadual = [this](const char* ind, bool difal) {
    teste::atualizarLinha(conexao(), "FILIAIS", {{"ESTADO", "RS"}}, {{"CODEMPRESA", "01"}});
    cliente({{"ESTADO", "SP"}, {"CONTRIBUINTEICMS", 0}, {"TIPOCLIENTE", "0"}});
    cabecalho({{"TOTALICMSUFDEST", 30}, {"TOTALICMSUFREMET", 0}, {"TOTALFCPUFDEST", 10}});
    contexto.indIEDestinatario = QString::fromLatin1(ind);
    contexto.complementoDifal = difal;
  };
  const Caso casos[] = {
    {"layout 3.10", [this] { executar(QStringLiteral("UPDATE PARANFE SET VERSAOLAYOUT = '3.10'")); },
     {"vIPI=5.00"}, {"vFCP=", "vFCPST=", "vFCPSTRet=", "vIPIDevol="}, false},
    {"interestadual a não contribuinte isento", [&] { interestadual("2", false); }, {}, {"vFCPUFDest="}, true},
    {"isento com complemento de DIFAL", [&] { interestadual("2", true); }, {ufDest}, {}, true},
    {"interestadual a não contribuinte", [&] { interestadual("9", false); }, {ufDest}, {}, true},
    {"tributos aproximados", [this] { aproximado = 12.5; }, {"vNF=100.00 vTotTrib=12.50]"}, {}, true},
    {"serviços",
     [this] {
       totais.servicos = 200;
       totais.pisServicos = 1.3;
       totais.cofinsServicos = 6;
       cabecalho({{"BASEISS", 200}, {"TOTALISS", 10}, {"VALORISSRETIDO", 4}});
     },
     {"ISSQNtot[vServ=200.00 vBC=200.00 vISS=10.00 vPIS=1.30 vCOFINS=6.00 dCompet=", "vISSRet=4.00]"}, {}, true},
    {"retenções sem a chave",
     [this] { cabecalho({{"VALORPISRETIDO", 6.5}, {"IRRF", 15}, {"VALORBASEIRRF", 1000}}); }, {"retTrib="},
     {"vRetPIS"}, true},
    {"retenções informadas",
     [this] {
       executar(QStringLiteral("UPDATE PARANF SET INFVALORESRETENCAOIMPOSTOSNFE = 1"));
       cabecalho({{"VALORPISRETIDO", 6.5}, {"IRRF", 15}, {"VALORBASEIRRF", 1000}, {"VALORBASEINSSRETIDO", 800}});
     },
     {"retTrib[vRetPIS=6.50 vBCIRRF=1000.00 vIRRF=15.00]"}, {"vBCRetPrev"}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("UPDATE PARANFE SET VERSAOLAYOUT = '4.00'"));
    executar(QStringLiteral("UPDATE PARANF SET INFVALORESRETENCAOIMPOSTOSNFE = 0"));
    teste::atualizarLinha(conexao(), "FILIAIS", {{"ESTADO", "SP"}}, {{"CODEMPRESA", "01"}});
    cliente({{"ESTADO", "SP"}});
    cabecalho({{"TOTALNF", 100}, {"BASEICM", 100}, {"TOTALICM", 12}, {"TOTALIPI", 5}, {"TOTALFCP", 0},
               {"TOTALFCPST", 0}, {"BASESUBSTRIB", 0}, {"TOTALICMSSUBSTRIB", 0}, {"TOTALICMSUFDEST", 0},
               {"TOTALICMSUFREMET", 0}, {"TOTALFCPUFDEST", 0}, {"BASEISS", 0}, {"TOTALISS", 0},
               {"VALORISSRETIDO", 0}, {"VALORPISRETIDO", 0}, {"IRRF", 0}, {"VALORBASEIRRF", 0},
               {"VALORBASEINSSRETIDO", 0}, {"INSSRETIDO", 0}});
    contexto = TContextoNFe();
    totais = TTotaisNFe();
    totais.produtos = 95;
    tipoAjuste.clear();
    aproximado = 0;
    c.preparar();
    total();
    for (const QString& p : c.presentes) EXPECT_TRUE(linhaTotal.contains(p)) << p.toStdString() << "\n" << linhaTotal.toStdString();
    for (const QString& a : c.ausentes) EXPECT_FALSE(linhaTotal.contains(a)) << a.toStdString() << "\n" << linhaTotal.toStdString();
    if (c.valida) EXPECT_EQ(validacao, QString());
  }
  executar(QStringLiteral("UPDATE PARANF SET INFVALORESRETENCAOIMPOSTOSNFE = 0"));
}

// A purchase return of a branch that does not use IPI moves the IPI to
// vIPIDevol; with IPI use, or on a sale, it stays in vIPI.
TEST_F(TotalNFe, IpiDaDevolucaoDeCompra)
{
  cabecalho({{"TOTALIPI", 12.34}});
  const struct {
    const char* devolucao;
    const char* usaIpi;
    const char* vIPI;
    const char* vIPIDevol;
  } casos[] = {{"S", "N", "0.00", "12.34"}, {"S", "S", "12.34", "0.00"}, {"N", "N", "12.34", "0.00"}};
  for (const auto& c : casos) {
    teste::gravarOperacao(conexao(), n.codOper, {{"NOP", n.cfop}, {"TPOPERACAO", "2"}, {"DEVCMP", c.devolucao}});
    teste::atualizarLinha(conexao(), "FILIAIS", {{"USARIPI", c.usaIpi}}, {{"CODEMPRESA", "01"}});
    const QString l = total();
    EXPECT_EQ(valor(l, "vIPI"), c.vIPI) << c.devolucao << c.usaIpi;
    EXPECT_EQ(valor(l, "vIPIDevol"), c.vIPIDevol);
    EXPECT_EQ(validacao, QString());
  }
}

} // namespace

namespace {

// The schema errors of libxml2 in the user's words, the help texts of the
// SEFAZ codes and the checks named by key words.
class MensagensNFe : public NFeCompleta {
protected:
  void mensagem(int id, const QString& codigo, const QString& regra, const QString& amigavel)
  {
    executar(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE CODIGO = '%1' OR ID = %2").arg(codigo).arg(id));
    inserir(QStringLiteral("MENSAGENSNFE"),
            {{"ID", id}, {"CODIGO", codigo}, {"TIPO", "R"}, {"DESCRICAO_REGRA", regra}, {"MENSAGEMAMIGAVEL", amigavel}});
  }
  // Writes the signed file with the document changed by `mudar` and validates it.
  QString validarCom(const std::function<void(QString&)>& mudar)
  {
    QFile f(G::FNomeArquivoXml(pasta.path(), n.numNf));
    if (!f.open(QIODevice::ReadWrite)) return QStringLiteral("sem arquivo");
    QString t = QString::fromUtf8(f.readAll());
    mudar(t);
    f.resize(0);
    f.write(t.toUtf8());
    f.close();
    return validar();
  }
};

TEST_F(MensagensNFe, ErrosDeEsquemaTraduzidos)
{
  ASSERT_EQ(gerar(), QString());
  mensagem(9001, "CNPJ", "", "Informe o CNPJ com 14 dígitos.");
  // An element out of its place.
  EXPECT_EQ(validarCom([](QString& t) { t.replace("<vFrete>0.00</vFrete>", ""); }),
            "Erro na estrutura do XML gerado.\rElemento <vSeg> não esperado de acordo com modelo do elemento pai "
            "<ICMSTot>\rElemento esperado: <vFrete>\rVerifique se foi informado valor para o elemento esperado.");
  ASSERT_EQ(gerar(), QString());
  // A value the schema refuses, with the element's guidance.
  EXPECT_EQ(validarCom([&](QString& t) { t.replace("<CNPJ>" + n.cnpjDestinatario + "</CNPJ>", "<CNPJ>123</CNPJ>"); }),
            "O conteúdo [123] informado para para a tag <CNPJ> é invalido.\r\rOrientações:\rInforme o CNPJ com 14 dígitos.");
  // A message of another wording stays as it is; a translation failure says so.
  QString r;
  TMensagemnfeDao(conexao()).FTraduzirErroValidacao("Outro erro qualquer", r);
  EXPECT_EQ(r, "Outro erro qualquer");
}

// The document just built is validated as its file would be: the same
// message (line included) as a session reading the file, and a file changed
// since, even to the same size, is the one validated.
TEST_F(MensagensNFe, DocumentoRecemGeradoValidadoComoSeuArquivo)
{
  ASSERT_EQ(gerar(), QString());
  const QString nome = QStringLiteral("/XML_NFE") + n.numNf + QStringLiteral(".XML");
  const auto validarNa = [&](const TSessaoNFe& sessao) {
    QString r;
    G::FValidarXML(sessao, QStringLiteral("NFE"), nome, QStringLiteral("01"), QString(), r);
    return r;
  };
  TSessaoNFe outra = s;
  outra.memo.reset();
  const QString guardado = validarNa(s);
  EXPECT_TRUE(guardado.contains("Signature")) << guardado.toStdString();
  EXPECT_EQ(guardado, validarNa(outra));
  QFile f(G::FNomeArquivoXml(pasta.path(), n.numNf));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QString t = QString::fromUtf8(f.readAll());
  ASSERT_TRUE(t.contains("<CNPJ>" + n.cnpjDestinatario + "</CNPJ>"));
  t.replace("<CNPJ>" + n.cnpjDestinatario + "</CNPJ>", "<CNPJ>" + QString(n.cnpjDestinatario.size(), u'A') + "</CNPJ>");
  f.resize(0);
  f.write(t.toUtf8());
  f.close();
  const QString mudado = validarNa(s);
  EXPECT_TRUE(mudado.contains("CNPJ")) << mudado.toStdString();
  EXPECT_EQ(mudado, validarNa(outra));
}

// Without schema files for the type and version nothing is checked: that is
// an error, not a success. Documents are read without DTD nor entities.
TEST_F(MensagensNFe, SemEsquemasConfiguradosEEntidades)
{
  ASSERT_EQ(gerar(), QString());
  QString r;
  G::FValidarXML(s, QStringLiteral("NFE"), QStringLiteral("/XML_NFE") + n.numNf + QStringLiteral(".XML"),
                 QStringLiteral("01"), QStringLiteral("3.10"), r);
  EXPECT_EQ(r, "Nenhum arquivo XSD configurado para o tipo NFE na versão 3.10 (Parâmetros da NF-e).");
  // An external entity is never read.
  QFile segredo(pasta.path() + QStringLiteral("/segredo.txt"));
  ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
  segredo.write("12345678000199");
  segredo.close();
  r = validarCom([&](QString& t) {
    t.replace(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")),
              QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file://%1\">]>").arg(segredo.fileName()));
    t.replace("<CNPJ>" + n.cnpjDestinatario + "</CNPJ>", "<CNPJ>&x;</CNPJ>");
  });
  EXPECT_FALSE(r.isEmpty());
  EXPECT_FALSE(r.contains("12345678000199")) << r.toStdString();
}

// The validation opens the emission trace with the branch's log switch when
// no earlier step of the process has: its lines then reach LogNFe of the day.
TEST_F(MensagensNFe, ValidacaoAbreOTraceComAChaveDaFilial)
{
  ASSERT_EQ(gerar(), QString());
  for (const char* chave : {"S", "N"}) {
    executar(QStringLiteral("UPDATE PARANFE SET LOG = '%1' WHERE CODEMPRESA = '01'").arg(QLatin1String(chave)));
    PEncerraLog();
    const QString arquivo = TLog(QStringLiteral("NFe"), QStringLiteral("N")).arquivo();
    QFile f(arquivo);
    const qint64 antes = f.exists() ? f.size() : 0;
    EXPECT_EQ(validar(), QString());
    EXPECT_EQ(FInstanciaLog()->gravando(), *chave == 'S') << chave;
    EXPECT_EQ(FInstanciaLog()->arquivo(), arquivo);
    PEncerraLog();
    QByteArray novo;
    if (f.open(QIODevice::ReadOnly)) {
      f.seek(antes);
      novo = f.readAll();
    }
    if (*chave == 'S') {
      EXPECT_TRUE(novo.contains("[*] FValidarXML NomeArquivo: \\NFE_ASSINADA" + n.numNf.toLatin1() + ".XML\r\n"))
        << novo.toStdString();
      EXPECT_TRUE(novo.contains("[*] FValidarXML Incluido XSDs Tipo: NFE\r\n")) << novo.toStdString();
    } else {
      EXPECT_TRUE(novo.isEmpty()) << novo.toStdString();
    }
  }
}

// The help texts of SEFAZ codes: the products without CEST of rejection 806,
// eleven a line; the item of a rejection named by its code and description.
TEST_F(MensagensNFe, MensagensAmigaveis)
{
  TMensagemnfeDao dao(conexao());
  // Twelve products taxed with ST and without CEST.
  executar(QStringLiteral("DELETE FROM NFSAIDI"));
  for (int i = 1; i <= 12; ++i) {
    const QString cod = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
    executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODCEST, PRINCIPALFORNEC) VALUES ('%1', "
                            "'ITEM', 'UN', NULL, '') MATCHING (CODPROD)").arg(cod));
    inserir(QStringLiteral("NFSAIDI"), {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", cod},
                                        {"CODGRADE", "0000"}, {"SEQUENCIA", i}, {"ID_ITEM", i}, {"QUANTIDADE", 1},
                                        {"PRECOUNIT", 1}, {"CODCSOSN", "0500"}, {"CODTRIBUT", "060"}});
  }
  QString r;
  dao.FMensagemAmigavel("806", "Rejeicao: Operacao com ICMS-ST sem informacao do CEST", false, n.numNf, "01", n.serie, r);
  EXPECT_EQ(r, "Status: 806 - Rejeicao: Operacao com ICMS-ST sem informacao do CEST\rCódigo dos produtos sem o código "
               "CEST:\rP00001,P00002,P00003,P00004,P00005,P00006,P00007,P00008,P00009,P00010,P00011,\rP00012\r\r"
               "Para informar o código CEST no produto acesse \"Cadastro de Produtos => Dados Tributários => ICMS/IPI\" "
               "ou \rutilize a atualização de dados dos produtos em \"Cadastros => Produtos => Atualiza Dados de "
               "Produtos\".");
  // Without the series, the general path: no help text kept, the SEFAZ text.
  dao.FMensagemAmigavel("806", "Rejeicao: CEST", false, n.numNf, "01", QString(), r);
  EXPECT_EQ(r, "Status: 806 - Rejeicao: CEST");

  // A signed file with three items: [nItem:3] names the third.
  {
    QFile f(pasta.path() + QStringLiteral("/NFE_ASSINADA") + n.numNf + QStringLiteral(".XML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>"
            "<det nItem=\"1\"><prod><cProd>A1</cProd><xProd>PRIMEIRO</xProd></prod></det>"
            "<det nItem=\"2\"><prod><cProd>B2</cProd><xProd>SEGUNDO</xProd></prod></det>"
            "<det nItem=\"3\"><prod><cProd>C3</cProd><xProd>TERCEIRO</xProd></prod></det></infNFe></NFe>");
  }
  executar(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE CODIGO = '778'"));
  dao.FMensagemAmigavel("778", "Rejeicao: NCM inexistente [nItem:3]", false, n.numNf, "01", n.serie, r);
  EXPECT_EQ(r, "Status: 778 - Rejeicao: NCM inexistente .\r\nCódigo/Referência: C3 - TERCEIRO]");
  // The marker is looked for as the SEFAZ writes it.
  dao.FMensagemAmigavel("778", "Rejeicao: NCM inexistente [NITEM:3]", false, n.numNf, "01", n.serie, r);
  EXPECT_EQ(r, "Status: 778 - Rejeicao: NCM inexistente [NITEM:3]");
  mensagem(9002, "778", "NCM inexistente", "Corrija o NCM do produto.");
  dao.FMensagemAmigavel("778", "Rejeicao: NCM inexistente [nItem:3]", false, n.numNf, "01", n.serie, r);
  EXPECT_EQ(r, "Status: 778 - Corrija o NCM do produto..\r\nCódigo/Referência: C3 - TERCEIRO");
  dao.FMensagemAmigavel("778", "x", true, n.numNf, "01", n.serie, r);
  EXPECT_EQ(r, "Status: 778 - NCM inexistente Corrija o NCM do produto.");
  TXMLNFUtil::FDescricaoItem(conexao(), 4, "01", n.numNf, r);
  EXPECT_EQ(r, QString());
  // The number is padded to the eight digits of the signed file's name.
  TXMLNFUtil::FDescricaoItem(conexao(), 2, "01", QString::number(n.numNf.toInt()), r);
  EXPECT_EQ(r, "B2 - SEGUNDO");
  // Only a number names the file.
  TXMLNFUtil::FDescricaoItem(conexao(), 3, "01", "/../NFE_ASSINADA" + n.numNf, r);
  EXPECT_EQ(r, QString());
}

TEST_F(MensagensNFe, ChecagensPorPalavraChave)
{
  TClassMsgErroNFe m;
  QString r;
  m.FTraduzirErro("Rejeicao: IE do destinatario nao informada; CNPJ invalido", false, r);
  EXPECT_EQ(r, "Verifique se as seguintes informações estão corretas:\r\n"
               "- No Cadastro de Filiais, o preenchimento da Inscrição Estadual.\r\n"
               "- No Cadastro de Clientes, o preenchimento da Inscrição Estadual.\r\n"
               "- No Cadastro da Transportadora, o preenchimento da Inscrição Estadual.\r\n"
               "- O campo CNPJ deve conter apenas valores numéricos com 14 dígitos.\r\n\r\n");
  m.FTraduzirErro("erro desconhecido", false, r);
  EXPECT_EQ(r, "erro desconhecido\r\n");
  m.FTraduzirErro("value of '{x}xBairro' does not match pattern", true, r);
  EXPECT_TRUE(r.contains("- Retirar espaço em branco a mais do bairro ( início, meio ou final ).\r\n")) << r.toStdString();
}

} // namespace

namespace {

// The billing group from the order's receivables, and what it hands to infAdic.
class CobrancaNFe : public NFeCompleta {
protected:
  void SetUp() override
  {
    NFeCompleta::SetUp();
    faturamento = true;
  }
  void cabecalho(const V& c) { cabecalhoEItem(c); }
  // A receivable of the invoice's order, or of the origin number given.
  void receber(const QString& codDocto, const QDate& vencimento, double valor, const QDate& emissao = QDate(2018, 9, 25),
               const QString& origem = {})
  {
    inserir(QStringLiteral("DOCUREC"), {{"CODEMPRESA", "01"}, {"TIPODOCTO", "DP"}, {"CODDOCTO", codDocto},
                                        {"CODCLIENTE", n.codCliente}, {"DT_EMISSAO", emissao},
                                        {"DT_VENCIMENTO", vencimento}, {"VALORDOCTO", valor},
                                        {"NUMDOCORIG", origem.isEmpty() ? n.tipoPedido + n.codPedido : origem}});
  }
  // The invoice's order, with the order it was imported from.
  void pedido(const QVariant& tipoImportado, const QVariant& codImportado)
  {
    executar(QStringLiteral("UPDATE OR INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '%1', '%2') "
                            "MATCHING (CODEMPRESA, TIPOPEDIDO, CODPEDIDO)")
               .arg(n.tipoPedido, n.codPedido));
    teste::atualizarLinha(conexao(), "PEDIDOC",
                          {{"TIPOPEDIDOIMPORTADO", tipoImportado}, {"CODPEDIDOIMPORTADO", codImportado}},
                          {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}});
  }
};

// 100 + 100 fit an invoice of 200.00 but not one of 199.99; the receivable
// numbers go to infCpl.
TEST_F(CobrancaNFe, SomaDasParcelasContraVNF)
{
  receber("D1", QDate(2018, 10, 25), 100);
  receber("D2", QDate(2018, 11, 25), 100);
  cabecalho({{"TOTALNF", 199.99}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("cobr"), QString());
  cabecalho({{"TOTALNF", 200.00}, {"DADOSADIC", "Obrigado"}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("cobr"), "fat[nFat=" + n.numNf + " vOrig=200.00 vDesc=0.00 vLiq=200.00] "
                           "dup[nDup=001 dVenc=2018-10-25 vDup=100.00] dup[nDup=002 dVenc=2018-11-25 vDup=100.00]");
  EXPECT_EQ(linha("infAdic"), "infCpl=Obrigado PARCELAS: D1, D2");
  // Without a sale closing the whole is to be received.
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=99 xPag=Receber vPag=200.00]");
  EXPECT_EQ(validar(), QString());
}

// Thirteen receivables: numbered 001 to 013, and the payment condition's
// description in place of the numbers.
TEST_F(CobrancaNFe, TrezeParcelas)
{
  inserir(QStringLiteral("CONDPAG"), {{"CODPRAZO", "T13"}, {"DESCRICAO", "13X SEM JUROS"}});
  executar(QStringLiteral("UPDATE OR INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPRAZO) VALUES ('01', '%1', "
                          "'%2', 'T13') MATCHING (CODEMPRESA, TIPOPEDIDO, CODPEDIDO)")
             .arg(n.tipoPedido, n.codPedido));
  for (int i = 1; i <= 13; ++i) receber(QStringLiteral("P%1").arg(i), QDate(2018, 9, 25).addMonths(i), 10);
  cabecalho({{"TOTALNF", 130}});
  ASSERT_EQ(gerar(), QString());
  const QString c = linha("cobr");
  EXPECT_TRUE(c.contains("dup[nDup=001 dVenc=2018-10-25 vDup=10.00]")) << c.toStdString();
  EXPECT_TRUE(c.contains("dup[nDup=013 dVenc=2019-10-25 vDup=10.00]"));
  EXPECT_EQ(linha("infAdic"), "infCpl=PARCELAS: 13X SEM JUROS");
  EXPECT_EQ(validar(), QString());
  // Before the new numbering the receivable numbers are the dup numbers; the
  // list is still the condition's description.
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.6_DUP"), 0, QDate(2019, 1, 1), QStringLiteral("01"));
  ASSERT_EQ(gerar(), QString());
  EXPECT_TRUE(linha("cobr").contains("dup[nDup=P1 dVenc=2018-10-25 vDup=10.00]")) << linha("cobr").toStdString();
  EXPECT_EQ(linha("infAdic"), "infCpl=PARCELAS: 13X SEM JUROS");
}

// Which receivables are sought (the invoice's order, "VP" + number + series
// without order, the imported order by layout and PDV flag) and what the
// dates of the technical notes switch on in the group.
TEST_F(CobrancaNFe, OrigemDasParcelasEDatas)
{
  const QString fat = "fat[nFat=" + n.numNf + " vOrig=200.00 vDesc=0.00 vLiq=200.00] ";
  const QString dups = "dup[nDup=001 dVenc=2018-10-25 vDup=100.00] dup[nDup=002 dVenc=2018-11-25 vDup=100.00]";
  const QString dupsPorNumero = "dup[nDup=D1 dVenc=2018-10-25 vDup=100.00] dup[nDup=D2 dVenc=2018-11-25 vDup=100.00]";
  const QString importado = QStringLiteral("55000123");
  const auto layout = [this](const char* versao, const char* pdv) {
    executar(QStringLiteral("UPDATE PARANFE SET VERSAOLAYOUT = '%1', GERARVENCPDV = '%2' WHERE CODEMPRESA = '01'")
               .arg(QLatin1String(versao), QLatin1String(pdv)));
  };
  const struct {
    const char* nome;
    std::function<void()> preparar;
    QString origem; // NUMDOCORIG of the receivables; empty: the invoice's order
    QString cobr;
    bool parcelasNoTexto;
  } casos[] = {
    {"pedido da nota", [] {}, {}, fat + dups, true},
    {"nota sem pedido", [this] { cabecalho({{"TIPOPEDIDO", QVariant()}, {"CODPEDIDO", QVariant()}}); },
     "VP" + n.numNf + n.serie, fat + dups, true},
    {"antes de DATA_NT_1.5",
     [this] { teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.5"), 0, QDate(2019, 1, 1)); }, {}, dups,
     true},
    {"antes de DATA_NT_1.6_FAT",
     [this] {
       teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.6_FAT"), 0, QDate(2019, 1, 1),
                                   QStringLiteral("01"));
     },
     {}, "fat[nFat=" + n.numNf + " vOrig=200.00 vLiq=200.00] " + dups, true},
    {"antes de DATA_NT_1.6_DUP",
     [this] {
       teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.6_DUP"), 0, QDate(2019, 1, 1),
                                   QStringLiteral("01"));
     },
     {}, fat + dupsPorNumero, false},
    {"pedido importado, layout 4.00", [&] { pedido("55", "000123"); }, importado, fat + dups, true},
    {"pedido importado 55, layout 3.10 sem PDV",
     [&] {
       pedido("55", "000123");
       layout("3.10", "N");
     },
     importado, QString(), false},
    {"pedido importado 55, layout 3.10 com PDV",
     [&] {
       pedido("55", "000123");
       layout("3.10", "S");
     },
     importado, dupsPorNumero, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("DELETE FROM DOCUREC"));
    executar(QStringLiteral("DELETE FROM PARADIVEMP WHERE ID_DESCRICAO IN ('DATA_NT_1.6_FAT', 'DATA_NT_1.6_DUP')"));
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.5"), 0, QDate(2018, 1, 1));
    layout("4.00", "N");
    pedido(QVariant(), QVariant());
    cabecalho({{"TOTALNF", 200}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}});
    c.preparar();
    receber("D1", QDate(2018, 10, 25), 100, QDate(2018, 9, 25), c.origem);
    receber("D2", QDate(2018, 11, 25), 100, QDate(2018, 9, 25), c.origem);
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("cobr"), c.cobr);
    EXPECT_EQ(linha("infAdic").contains(QLatin1String("PARCELAS: D1, D2")), c.parcelasNoTexto) << linha("infAdic").toStdString();
  }
  layout("4.00", "N");
}

// Under the cash-as-money switch 1 the instalment due on the emission day is
// left out, and a single one due on its own emission day gives no billing.
TEST_F(CobrancaNFe, ParcelaDoDiaComChaveDinheiro)
{
  chaveFilial(QStringLiteral("RECEBERAVISTACOMODINHEIRO_NFE"), 1);
  receber("HOJE", QDate(2018, 9, 25), 50);
  receber("DEPOIS", QDate(2018, 10, 25), 50);
  cabecalho({{"TOTALNF", 100}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("cobr"), "fat[nFat=" + n.numNf + " vOrig=50.00 vDesc=0.00 vLiq=50.00] "
                           "dup[nDup=001 dVenc=2018-10-25 vDup=50.00]");
  executar(QStringLiteral("UPDATE DOCUREC SET DT_EMISSAO = DT_VENCIMENTO"));
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("cobr"), QString());
  chaveFilial(QStringLiteral("RECEBERAVISTACOMODINHEIRO_NFE"), 0);
  ASSERT_EQ(gerar(), QString());
  EXPECT_TRUE(linha("cobr").contains("dup[nDup=002 dVenc=2018-10-25 vDup=50.00]"));
}

// The payments of the sale closing, fitted to vNF.
class PagamentoNFe : public NFeCompleta {
protected:
  void SetUp() override
  {
    NFeCompleta::SetUp();
    cabecalho({{"TOTALNF", 100}});
  }
  void cabecalho(const V& c) { cabecalhoEItem(c); }
  void fechamento(const V& c)
  {
    V v = {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}, {"DT_MOVIMENTO", QDate(2018, 9, 25)}};
    v += c;
    executar(QStringLiteral("DELETE FROM ENCEFAT"));
    inserir(QStringLiteral("ENCEFAT"), v);
  }
  void cartao(int codigo, int modelo, const QString& tipo, const QString& bandeira, double valor, const QString& aut)
  {
    executar(QStringLiteral("UPDATE OR INSERT INTO CARTCON (CODIGO, TIPO, MODELOCARTAO, TIPOBANDEIRA, TIPOCONVENIO, "
                            "CODCLIENTE) VALUES (%1, '%2', %3, '%4', 1, '%5') MATCHING (CODIGO)")
               .arg(codigo).arg(tipo).arg(modelo).arg(bandeira, n.codCliente));
    inserir(QStringLiteral("CONVENCEFAT"), {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
                                            {"CONVENIO", codigo}, {"VALOR", valor}, {"CODAUTORIZACAO", aut}});
  }
};

TEST_F(PagamentoNFe, FormasDoFechamento)
{
  // 60 in money and 40 by credit card.
  executar(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, CAMPOSTRING) VALUES ('UF_ENVIACNPJADMCARTAO', "
                          "'SC') MATCHING (ID_DESCRICAO)"));
  fechamento({{"VLRDINHEIRO", 60}, {"VLRCONVENIO", 40}});
  cartao(1, 1, "1", "01", 40, "AUT1");
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=01 vPag=60.00] "
                          "detPag[indPag=1 tPag=03 vPag=40.00 card[tpIntegra=1 tBand=01 cAut=AUT1]]");
  EXPECT_EQ(validar(), QString());
  // The acquirer's CNPJ only for a branch whose state is listed.
  executar(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, CAMPOSTRING) VALUES ('UF_ENVIACNPJADMCARTAO', "
                          "'SC,RS') MATCHING (ID_DESCRICAO)"));
  ASSERT_EQ(gerar(), QString());
  EXPECT_TRUE(linha("pag").contains("card[tpIntegra=1 CNPJ=" + n.cnpjDestinatario + " tBand=01 cAut=AUT1]"))
    << linha("pag").toStdString();
  // An operator registered with a CPF: the document is written as it stands
  // and the schema validation refuses it, naming the field.
  executar(QStringLiteral("INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF) VALUES ('OPCPF', 'OPERADORA', '123.456.789-09')"));
  executar(QStringLiteral("UPDATE CARTCON SET CODCLIENTE = 'OPCPF' WHERE CODIGO = 1"));
  ASSERT_EQ(gerar(), QString());
  EXPECT_TRUE(linha("pag").contains("card[tpIntegra=1 CNPJ=12345678909 tBand=01 cAut=AUT1]")) << linha("pag").toStdString();
  EXPECT_TRUE(validar().contains(QStringLiteral("CNPJ"))) << validar().toStdString();
  executar(QStringLiteral("DELETE FROM CONVENCEFAT"));

  const struct {
    double dinheiro, troco;
    const char* pag;
  } casos[] = {
    {150, 50, "detPag[indPag=0 tPag=01 vPag=150.00] vTroco=50.00"},
    {120, 0, "detPag[indPag=0 tPag=99 xPag=Receber vPag=100.00]"},
    {80, 0, "detPag[indPag=0 tPag=01 vPag=80.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=20.00]"},
  };
  for (const auto& c : casos) {
    fechamento({{"VLRDINHEIRO", c.dinheiro}, {"VLRTROCO", c.troco}});
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("pag"), c.pag);
    EXPECT_EQ(validar(), QString());
  }
}

// The technical-note dates: indPag from DATA_NT_1.5, xPag from
// DATA_NT_2020.006_1.20, the store credit's code by DATA_NT_2024.0107; an FCP
// complement pays nothing; without order nor invoice the search is refused.
TEST_F(PagamentoNFe, DatasComplementoEEntradaInvalida)
{
  fechamento({{"VLRDINHEIRO", 80}});
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.5"), 0, QDate(2030, 1, 1));
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2020.006_1.20"), 0, QDate(2030, 1, 1), "01");
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("pag"), "detPag[tPag=01 vPag=80.00] detPag[tPag=99 vPag=20.00]");

  // The store credit: "05" before the date of the 2024 note, "21" from it.
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.5"), 0, QDate(2018, 1, 1));
  fechamento({{"VLRDINHEIRO", 70}});
  inserir(QStringLiteral("CREDITOS"), {{"CODEMPRESA", "01"}, {"TIPODOCUMENTO", "CR"}, {"DOCUMENTO", "1"},
                                       {"CODCLIENTE", n.codCliente}, {"TIPOREGISTRO", "M"},
                                       {"TIPODOCUMENTOBAIXA", n.tipoPedido}, {"DOCUMENTOBAIXA", n.codPedido},
                                       {"CODEMPRESAORIGEM", "01"}, {"VALORMOVIMENTO", 30}});
  for (const auto& [data, tpag] : {std::pair<QDate, const char*>{QDate(2030, 1, 1), "05"}, {QDate(2018, 1, 1), "21"}}) {
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2024.0107"), 0, data, "01");
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("pag"), QStringLiteral("detPag[indPag=0 tPag=01 vPag=70.00] detPag[indPag=0 tPag=%1 vPag=30.00]").arg(tpag));
  }

  teste::TDocNFeVazio d;
  contexto = TContextoNFe();
  contexto.complementoFcp = true;
  G::PGerarTagPag(s, contexto, d.doc, d.inf, "01", n.tipoPedido, n.codPedido, n.codCliente, QDate(2018, 9, 25),
                  n.numNf, n.serie, false);
  EXPECT_EQ(teste::nfeLinha(d.inf), "pag[detPag[indPag=0 tPag=90 vPag=0.00]]");
  try {
    G::FCarregarPagamentos(s, contexto, "01", "", "", n.codCliente, QDate(2018, 9, 25), "", "", false);
    ADD_FAILURE() << "sem pedido nem nota";
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "É necessário informar o código do pedido ou da nota fiscal.");
  }
}

// Before the 2020 note the closing's CTF and bank amounts are one "other"
// payment; from it the bank amount is a deposit and the CTF is left to the
// amount to be received.
TEST_F(PagamentoNFe, OutrosValoresDoFechamento)
{
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2024.0107"), 0, QDate(2030, 1, 1), "01");
  fechamento({{"VLRDINHEIRO", 50}, {"VLRCTF", 30}, {"VLRBANCO", 20}});
  const struct {
    QDate nt2020;
    const char* pag;
  } casos[] = {
    {QDate(2030, 1, 1), "detPag[indPag=0 tPag=01 vPag=50.00] detPag[indPag=0 tPag=99 xPag=OUTROS vPag=50.00]"},
    {QDate(2018, 1, 1), "detPag[indPag=0 tPag=01 vPag=50.00] detPag[indPag=0 tPag=16 vPag=20.00] "
                        "detPag[indPag=0 tPag=99 xPag=Receber vPag=30.00]"},
  };
  for (const auto& c : casos) {
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2020.006_1.0"), 0, c.nt2020, "01");
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("pag"), c.pag);
    EXPECT_EQ(validar(), QString());
  }
}

// An instant payment carries card data only under its switch: the payment's
// id, or the document of a wallet served by the card integration, and the
// wallet's customer as the operator; an offline one is "20" without card.
TEST_F(PagamentoNFe, PagamentoInstantaneoComCartao)
{
  fechamento({});
  executar(QStringLiteral("UPDATE OR INSERT INTO CARTEIRADIGITAL (ID, DESCRICAO, SITEF) VALUES (91, 'PIX', 0) MATCHING (ID)"));
  inserir(QStringLiteral("CARTEIRADIGITAL"), {{"ID", 92}, {"DESCRICAO", "PIX TEF"}, {"SITEF", 1}, {"CODCLIENTE", n.codCliente}});
  // The wallet's customer is the operator whose document a listed state sends.
  executar(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, CAMPOSTRING) VALUES ('UF_ENVIACNPJADMCARTAO', "
                          "'RS') MATCHING (ID_DESCRICAO)"));
  const QString comCnpj = "detPag[indPag=0 tPag=17 vPag=100.00 card[tpIntegra=1 CNPJ=" + n.cnpjDestinatario +
                          " tBand=99 cAut=NSU778899]]";
  const struct {
    int chave, carteira, offline;
    QString pag;
  } casos[] = {
    {0, 91, 0, "detPag[indPag=0 tPag=17 vPag=100.00]"},
    {1, 91, 0, "detPag[indPag=0 tPag=17 vPag=100.00 card[tpIntegra=1 tBand=99 cAut=12345]]"},
    {1, 92, 0, comCnpj},
    {1, 92, 1, "detPag[indPag=0 tPag=20 vPag=100.00]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pag.toStdString());
    chaveFilial(QStringLiteral("TAG_CARD_PIX_NT_2023.004_NFE"), c.chave);
    executar(QStringLiteral("DELETE FROM PAGAMENTODIGITAL"));
    inserir(QStringLiteral("PAGAMENTODIGITAL"),
            {{"ID", 1}, {"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}, {"VALOR", 100},
             {"PIXOFFLINE", c.offline}, {"IDCARTEIRADIGITAL", c.carteira}, {"IDPAGAMENTO", 12345},
             {"DOCUMENTO", "NSU778899"}});
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("pag"), c.pag);
    EXPECT_EQ(validar(), QString());
  }
}

// The closing's financing, ticket and freight-card amounts: one "other"
// payment before the 2020 note ("99" with xPag, "05" from the 2024 date), left
// to the amount to be received once the note is in force; absent or zero
// amounts write nothing.
TEST_F(PagamentoNFe, FinanciamentoTicketECartaFrete)
{
  const QDate futuro(2030, 1, 1), passado(2018, 1, 1);
  const struct {
    QDate nt2020, nt2024;
    V valores;
    const char* pag;
  } casos[] = {
    {futuro, futuro, {{"VLRFINANC", 100}}, "detPag[indPag=0 tPag=99 xPag=OUTROS vPag=100.00]"},
    {futuro, futuro, {{"VLRFINLIQ", 100}}, "detPag[indPag=0 tPag=99 xPag=OUTROS vPag=100.00]"},
    {futuro, futuro, {{"VLRTICKET", 100}}, "detPag[indPag=0 tPag=99 xPag=OUTROS vPag=100.00]"},
    {futuro, futuro, {{"VLRCARTAFRETE", 100}}, "detPag[indPag=0 tPag=99 xPag=OUTROS vPag=100.00]"},
    {futuro, futuro,
     {{"VLRDINHEIRO", 40}, {"VLRFINANC", 10.5}, {"VLRFINLIQ", 4.5}, {"VLRTICKET", 25}, {"VLRCARTAFRETE", 20}},
     "detPag[indPag=0 tPag=01 vPag=40.00] detPag[indPag=0 tPag=99 xPag=OUTROS vPag=60.00]"},
    {futuro, futuro,
     {{"VLRDINHEIRO", 100}, {"VLRFINANC", 0}, {"VLRFINLIQ", 0}, {"VLRTICKET", 0}, {"VLRCARTAFRETE", 0}},
     "detPag[indPag=0 tPag=01 vPag=100.00]"},
    {futuro, passado, {{"VLRCARTAFRETE", 100}}, "detPag[indPag=0 tPag=05 vPag=100.00]"},
    {passado, passado, {{"VLRDINHEIRO", 40}, {"VLRFINANC", 60}},
     "detPag[indPag=0 tPag=01 vPag=40.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=60.00]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pag);
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2020.006_1.0"), 0, c.nt2020, "01");
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2024.0107"), 0, c.nt2024, "01");
    fechamento(c.valores);
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("pag"), c.pag);
    EXPECT_EQ(validar(), QString());
  }
}

// The card lines count when the closing holds a card amount or an agreement
// amount; the lines of an operator settled through the instant-payment wallet
// are a digital-wallet payment ("17" before the 2024 date, "20" from it)
// without card group, never a credit card.
TEST_F(PagamentoNFe, CartoesECarteiraDigitalDoFechamento)
{
  executar(QStringLiteral("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'UF_ENVIACNPJADMCARTAO'"));
  const QDate futuro(2030, 1, 1), passado(2018, 1, 1);
  const struct {
    double cartao, convenio;
    const char* tipo;
    QVariant carteira;
    QDate nt2024;
    const char* pag;
  } casos[] = {
    {40, 0, "1", {}, passado,
     "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=1 tPag=03 vPag=40.00 card[tpIntegra=1 tBand=01 cAut=AUT1]]"},
    {0, 40, "1", {}, passado,
     "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=1 tPag=03 vPag=40.00 card[tpIntegra=1 tBand=01 cAut=AUT1]]"},
    {0, 0, "1", {}, passado, "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=40.00]"},
    {40, 0, "3", 15, passado, "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=20 vPag=40.00]"},
    {40, 0, "3", 15, futuro, "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=17 vPag=40.00]"},
    {0, 0, "3", 15, passado, "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=40.00]"},
    {40, 0, "3", 8, passado, "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=40.00]"},
    {40, 0, "3", {}, passado, "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=40.00]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pag);
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2024.0107"), 0, c.nt2024, "01");
    fechamento({{"VLRDINHEIRO", 60}, {"VLRCARTAO", c.cartao}, {"VLRCONVENIO", c.convenio}});
    executar(QStringLiteral("DELETE FROM CONVENCEFAT"));
    cartao(1, 1, QString::fromLatin1(c.tipo), "01", 40, "AUT1");
    teste::atualizarLinha(conexao(), "CARTCON", {{"IDCARTEIRADIGITAL", c.carteira}}, {{"CODIGO", "1"}});
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("pag"), c.pag);
    EXPECT_EQ(validar(), QString());
  }
  // A voucher of an operator settled through the instant-payment wallet is
  // read both as a wallet payment and as a voucher: the payments then exceed
  // vNF and the whole is to be received.
  executar(QStringLiteral("DELETE FROM CONVENCEFAT"));
  cartao(1, 2, QStringLiteral("3"), "01", 40, "AUT1");
  teste::atualizarLinha(conexao(), "CARTCON", {{"IDCARTEIRADIGITAL", 15}}, {{"CODIGO", "1"}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=99 xPag=Receber vPag=100.00]");
  EXPECT_EQ(validar(), QString());
}

// An invoice of several orders reads its own closing: financing and tickets
// as one "other" payment without xPag, and the card lines of the
// instant-payment wallet as a digital-wallet payment.
TEST_F(PagamentoNFe, FechamentoDeVariosPedidos)
{
  cabecalho({{"TIPOPEDIDO", "VP"}});
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2020.006_1.0"), 0, QDate(2030, 1, 1), "01");
  cartao(1, 1, QStringLiteral("3"), "01", 40, "AUT1");
  executar(QStringLiteral("DELETE FROM CONVENCEFAT"));
  teste::atualizarLinha(conexao(), "CARTCON", {{"IDCARTEIRADIGITAL", 15}}, {{"CODIGO", "1"}});
  const struct {
    V valores;
    double convenio;
    QDate nt2024;
    const char* pag;
  } casos[] = {
    {{{"VLRDINHEIRO", 60}, {"VLRFINANC", 25}, {"VLRTICKET", 15}}, 0, QDate(2030, 1, 1),
     "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=99 vPag=40.00]"},
    {{{"VLRDINHEIRO", 60}, {"VLRFINLIQ", 40}}, 0, QDate(2018, 1, 1),
     "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=05 vPag=40.00]"},
    {{{"VLRDINHEIRO", 60}, {"VLRCARTAO", 40}}, 40, QDate(2018, 1, 1),
     "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=20 vPag=40.00]"},
    {{{"VLRDINHEIRO", 60}, {"VLRCARTAO", 40}}, 40, QDate(2030, 1, 1),
     "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=17 vPag=40.00]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pag);
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2024.0107"), 0, c.nt2024, "01");
    executar(QStringLiteral("DELETE FROM ENCEFATVARIOSPEDIDOS"));
    executar(QStringLiteral("DELETE FROM CONVENCEFATVARPED"));
    inserir(QStringLiteral("ENCEFATVARIOSPEDIDOS"),
            V{{"CODEMPRESA", "01"}, {"NUMERONFE", n.numNf}, {"SERIENFE", n.serie}} + c.valores);
    if (c.convenio > 0)
      inserir(QStringLiteral("CONVENCEFATVARPED"), {{"CODEMPRESA", "01"}, {"NUMERONFE", n.numNf}, {"SERIENFE", n.serie},
                                                    {"CONVENIO", "1"}, {"VALOR", c.convenio}});
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("pag"), c.pag);
    EXPECT_EQ(validar(), QString());
  }
}

// An order imported from a service order: the service order's receivables,
// whose numbers start with the imported order's type and number, pay the
// invoice: what falls due on the emission day as "Receber a vista", the later
// ones (one entry, as rows of one kind add up) as "Receber a prazo"; another
// order's documents do not count.
TEST_F(PagamentoNFe, RecebiveisDaOrdemDeServicoImportada)
{
  fechamento({});
  executar(QStringLiteral("UPDATE OR INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODEMPRESAIMPORTADO, "
                          "TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO) VALUES ('01', '%1', '%2', '01', '55', '777') "
                          "MATCHING (CODEMPRESA, TIPOPEDIDO, CODPEDIDO)")
             .arg(n.tipoPedido, n.codPedido));
  executar(QStringLiteral("UPDATE OR INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) VALUES ('01', "
                          "'55', '777', '%1') MATCHING (CODEMPRESA, TIPOPEDIDO, CODPEDIDO)")
             .arg(n.codCliente));
  inserir(QStringLiteral("ENCEFAT"), {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "55"}, {"CODPEDIDO", "777"},
                                      {"DT_MOVIMENTO", QDate(2018, 9, 25)}, {"VLRRECEBER", 100}});
  const struct {
    const char *docto, *origem;
    QDate vencimento;
    double valor;
  } docs[] = {{"55777A", "OS12", QDate(2018, 9, 25), 40}, {"55777B", "OS12", QDate(2018, 10, 25), 35},
              {"55777C", "OS12", QDate(2018, 11, 25), 25}, {"56999A", "OS13", QDate(2018, 10, 25), 500}};
  for (const auto& d : docs)
    inserir(QStringLiteral("DOCUREC"), {{"CODEMPRESA", "01"}, {"TIPODOCTO", "DP"}, {"CODDOCTO", d.docto},
                                        {"CODCLIENTE", n.codCliente}, {"DT_EMISSAO", QDate(2018, 9, 25)},
                                        {"DT_VENCIMENTO", d.vencimento}, {"VALORDOCTO", d.valor},
                                        {"NUMDOCORIG", d.origem}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=99 xPag=Receber a vista vPag=40.00] "
                          "detPag[indPag=1 tPag=99 xPag=Receber a prazo vPag=60.00]");
  EXPECT_EQ(validar(), QString());
  // Once they make up the invoice the imported order's own closing is not read.
  executar(QStringLiteral("UPDATE ENCEFAT SET VLRCARTAO = 30 WHERE TIPOPEDIDO = '55' AND CODPEDIDO = '777'"));
  executar(QStringLiteral("UPDATE OR INSERT INTO CARTCON (CODIGO, TIPO, MODELOCARTAO, TIPOBANDEIRA, TIPOCONVENIO) "
                          "VALUES (7, '1', 1, '01', 1) MATCHING (CODIGO)"));
  inserir(QStringLiteral("CONVENCEFAT"), {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "55"}, {"CODPEDIDO", "777"},
                                          {"CONVENIO", 7}, {"VALOR", 30}, {"CODAUTORIZACAO", "A7"}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=99 xPag=Receber a vista vPag=40.00] "
                          "detPag[indPag=1 tPag=99 xPag=Receber a prazo vPag=60.00]");
}

// Under the cash-as-money switch the sale's receivable due on the closing's
// day counts as money, added to the money of the closing; an identical money
// row and receivable row collapse into one; another customer's receivable of
// the same origin does not count.
TEST_F(PagamentoNFe, RecebivelDoDiaComoDinheiro)
{
  chaveFilial(QStringLiteral("RECEBERAVISTACOMODINHEIRO_NFE"), 1);
  executar(QStringLiteral("UPDATE OR INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) VALUES ('01', "
                          "'%1', '%2', '%3') MATCHING (CODEMPRESA, TIPOPEDIDO, CODPEDIDO)")
             .arg(n.tipoPedido, n.codPedido, n.codCliente));
  const struct {
    double dinheiro, recebivel;
    bool outroCliente;
    const char* pag;
  } casos[] = {
    {60, 40, false, "detPag[indPag=0 tPag=01 vPag=100.00]"},
    {50, 50, false, "detPag[indPag=0 tPag=01 vPag=50.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=50.00]"},
    {60, 40, true, "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=40.00]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pag);
    fechamento({{"VLRDINHEIRO", c.dinheiro}});
    executar(QStringLiteral("DELETE FROM DOCUREC"));
    inserir(QStringLiteral("DOCUREC"), {{"CODEMPRESA", "01"}, {"TIPODOCTO", "DP"}, {"CODDOCTO", "HOJE"},
                                        {"CODCLIENTE", c.outroCliente ? QStringLiteral("OUTRO") : n.codCliente},
                                        {"DT_EMISSAO", QDate(2018, 9, 25)}, {"DT_VENCIMENTO", QDate(2018, 9, 25)},
                                        {"VALORDOCTO", c.recebivel}, {"NUMDOCORIG", n.tipoPedido + n.codPedido}});
    ASSERT_EQ(gerar(), QString());
    EXPECT_EQ(linha("pag"), c.pag);
    EXPECT_EQ(validar(), QString());
  }
}

// The fit of the payments to vNF: payments above it give one entry of vNF
// ("Receber", or a term payment "15" when a billing group was written, unless
// the payment term is of the "other" kind); an invoice without payments is
// "Receber" when it uses payment forms, else "90" (no amount under layout
// 4.00 from DATA_NT_1.6); a complementary or devolution invoice searches nothing.
TEST_F(PagamentoNFe, AjusteAoTotalDaNota)
{
  const struct {
    double dinheiro;
    bool duplicata;
    int formaOutros;
    const char* finalidade;
    bool usaForma;
    QDate nt16;
    const char* pag;
  } casos[] = {
    {120, true, 0, "1", false, {}, "pag[detPag[indPag=1 tPag=15 vPag=100.00]]"},
    {120, true, 1, "1", false, {}, "pag[detPag[indPag=0 tPag=99 xPag=Receber vPag=100.00]]"},
    {120, false, 0, "1", false, {}, "pag[detPag[indPag=0 tPag=99 xPag=Receber vPag=100.00]]"},
    {0, false, 0, "1", false, QDate(2018, 1, 1), "pag[detPag[indPag=0 tPag=90 vPag=0.00]]"},
    {0, false, 0, "1", false, QDate(2030, 1, 1), "pag[detPag[indPag=0 tPag=90 vPag=100.00]]"},
    {0, false, 0, "1", true, QDate(2018, 1, 1), "pag[detPag[indPag=0 tPag=99 xPag=Receber vPag=100.00]]"},
    {100, false, 0, "4", true, QDate(2018, 1, 1), "pag[detPag[indPag=0 tPag=90 vPag=0.00]]"},
    {100, false, 0, "3", false, QDate(2030, 1, 1), "pag[detPag[indPag=0 tPag=90 vPag=100.00]]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pag);
    fechamento({{"VLRDINHEIRO", c.dinheiro}});
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.6"), 0, c.nt16, "01");
    teste::TDocNFeVazio d;
    contexto = TContextoNFe();
    contexto.valorNF = 100;
    contexto.duplicataEscrita = c.duplicata;
    contexto.formaPgtoOutros = c.formaOutros;
    contexto.finalidade = QString::fromLatin1(c.finalidade);
    contexto.usaFormaPagamento = c.usaForma;
    G::PGerarTagPag(s, contexto, d.doc, d.inf, "01", n.tipoPedido, n.codPedido, n.codCliente, QDate(2018, 9, 25),
                    n.numNf, n.serie, c.duplicata);
    EXPECT_EQ(teste::nfeLinha(d.inf), c.pag);
  }
}

// Card lines of different authorisations are payments apart; voucher lines of
// one kind without card data add up into one payment.
TEST_F(PagamentoNFe, LinhasDeCartaoEVale)
{
  executar(QStringLiteral("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'UF_ENVIACNPJADMCARTAO'"));
  fechamento({{"VLRDINHEIRO", 20}, {"VLRCARTAO", 40}, {"VLRCONVENIO", 40}});
  cartao(1, 1, "1", "01", 20, "AUT1");
  cartao(2, 1, "1", "01", 20, "AUT2");
  cartao(3, 2, "0", "01", 15, "");
  cartao(4, 2, "0", "01", 25, "");
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=01 vPag=20.00] "
                          "detPag[indPag=1 tPag=03 vPag=20.00 card[tpIntegra=1 tBand=01 cAut=AUT1]] "
                          "detPag[indPag=1 tPag=03 vPag=20.00 card[tpIntegra=1 tBand=01 cAut=AUT2]] "
                          "detPag[indPag=1 tPag=10 vPag=40.00]");
  EXPECT_EQ(validar(), QString());
}

// The rows of a payment query into entries, as the search loads each source.
TEST_F(PagamentoNFe, LinhasDaConsultaEmEntradas)
{
  const auto linhaSql = [](const char* ramo, const char* ind, const char* tpag, const char* xpag, double vpag,
                           const char* integra, const char* cnpj, const char* band, const char* aut, double troco) {
    return QStringLiteral("SELECT %1 AS RAMO, CAST('%2' AS VARCHAR(1)) AS INDPAG, CAST('%3' AS VARCHAR(2)) AS TPAG, "
                          "CAST('%4' AS VARCHAR(30)) AS XPAG, CAST(%5 AS DOUBLE PRECISION) AS VPAG, "
                          "CAST('%6' AS VARCHAR(1)) AS TPINTEGRA, CAST('%7' AS VARCHAR(18)) AS CNPJ, "
                          "CAST('%8' AS VARCHAR(2)) AS TBAND, CAST('%9' AS VARCHAR(20)) AS CAUT, "
                          "CAST(%10 AS DOUBLE PRECISION) AS VTROCO FROM RDB$DATABASE")
      .arg(QString::fromLatin1(ramo), QString::fromLatin1(ind), QString::fromLatin1(tpag), QString::fromLatin1(xpag))
      .arg(vpag)
      .arg(QString::fromLatin1(integra), QString::fromLatin1(cnpj), QString::fromLatin1(band), QString::fromLatin1(aut))
      .arg(troco);
  };
  TConsulta q(conexao());
  q.setSQL(QStringList{linhaSql("0", "1", "10", "", 15, "0", "", "99", "", 0),
                       linhaSql("0", "1", "10", "", 25, "0", "", "99", "", 0),
                       linhaSql("0", "1", "03", "", 20, "1", "1", "01", "A1", 0),
                       linhaSql("0", "1", "03", "", 20, "1", "1", "01", "A2", 0),
                       linhaSql("0", "0", "01", "", 0, "0", "", "99", "", 30),
                       linhaSql("1", "0", "99", "Outros", 5, "0", "", "99", "", 2)}
             .join(QStringLiteral(" UNION ALL ")));
  q.Open();
  const auto texto = [](const TPag& p) {
    QStringList r;
    for (const auto& d : p.ColdetPag)
      r << QStringLiteral("%1/%2/%3/%4%5").arg(d->indPag, d->tPag, d->xPag).arg(d->vPag, 0, 'f', 2)
             .arg(d->Card ? QStringLiteral("/") + d->Card->cAut : QString());
    return r.join(u' ') + QStringLiteral(" troco=%1").arg(p.vTroco, 0, 'f', 2);
  };
  struct Caso {
    const char* nome;
    bool manterTroco, comXPag;
    int ramo;
    const char* esperado;
  } casos[] = {
    // Two vouchers of one kind are one entry; cards of two authorisations two.
    {"branch 0", false, false, 0, "1/10//40.00 1/03//20.00/A1 1/03//20.00/A2 troco=0.00"},
    // The change of a money row without value replaces the change when kept.
    {"branch 0 keeping the change", true, false, 0, "1/10//40.00 1/03//20.00/A1 1/03//20.00/A2 troco=30.00"},
    {"branch 1 without the date", false, false, 1, "0/99//5.00 troco=2.00"},
    {"branch 1 from the date", false, true, 1, "0/99/Outros/5.00 troco=2.00"},
  };
  for (const Caso& c : casos) {
    TPag pag;
    G::PCarregarDetPag(pag, q, c.manterTroco, c.comXPag, c.ramo);
    EXPECT_EQ(texto(pag), QString::fromLatin1(c.esperado)) << c.nome;
  }
}

// An invoice of several orders reads the receivables whose origin is "VP"
// followed by its number and series.
TEST_F(PagamentoNFe, RecebiveisDaNotaDeVariosPedidos)
{
  cabecalho({{"TIPOPEDIDO", "VP"}});
  inserir(QStringLiteral("ENCEFATVARIOSPEDIDOS"), {{"CODEMPRESA", "01"}, {"NUMERONFE", n.numNf}, {"SERIENFE", n.serie},
                                                   {"VLRDINHEIRO", 60}, {"VLRRECEBER", 40}});
  for (const auto& [origem, valor] : {std::pair<QString, double>{"VP" + n.numNf + n.serie, 40}, {"VP99999999", 300}})
    inserir(QStringLiteral("DOCUREC"), {{"CODEMPRESA", "01"}, {"TIPODOCTO", "DP"}, {"CODDOCTO", origem.right(6)},
                                        {"CODCLIENTE", n.codCliente}, {"DT_EMISSAO", QDate(2018, 9, 25)},
                                        {"DT_VENCIMENTO", QDate(2018, 10, 25)}, {"VALORDOCTO", valor},
                                        {"NUMDOCORIG", origem}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=01 vPag=60.00] detPag[indPag=1 tPag=99 xPag=Receber a prazo vPag=40.00]");
  EXPECT_EQ(validar(), QString());
}

// Every payment text, under every combination of its switches, runs against
// the database with the parameters it names and gives the nine columns of a
// payment row in their order.
TEST_F(PagamentoNFe, TextosDePagamentoExecutam)
{
  const QStringList colunas = {"INDPAG", "TPAG", "XPAG", "VPAG", "TPINTEGRA", "CNPJ", "TBAND", "CAUT", "VTROCO"};
  using F = std::function<QString(const TChavesPagamentoNFe&)>;
  const struct {
    const char* nome;
    F texto;
  } textos[] = {
    {"Dinheiro", [](const auto& c) { return G::FSqlPagDinheiro(c); }},
    {"DinheiroVP", [](const auto& c) { return G::FSqlPagDinheiroVP(c); }},
    {"AVista", [](const auto& c) { return G::FSqlPagAVista(c, false, "15"); }},
    {"AVista liquidadas", [](const auto& c) { return G::FSqlPagAVista(c, true, "99"); }},
    {"AVistaVP", [](const auto& c) { return G::FSqlPagAVistaVP(c, "99"); }},
    {"AVistaOS", [](const auto& c) { return G::FSqlPagAVistaOS(c, "15"); }},
    {"Cheque", [](const auto&) { return G::FSqlPagCheque(); }},
    {"ChequeVP", [](const auto&) { return G::FSqlPagChequeVP(); }},
    {"CartaoCredito", [](const auto&) { return G::FSqlPagCartaoCredito(); }},
    {"CartaoCreditoVP", [](const auto&) { return G::FSqlPagCartaoCreditoVP(); }},
    {"CartaoDebito", [](const auto&) { return G::FSqlPagCartaoDebito(); }},
    {"CartaoDebitoVP", [](const auto&) { return G::FSqlPagCartaoDebitoVP(); }},
    {"ValeAlimentacao", [](const auto&) { return G::FSqlPagValeAlimentacao(); }},
    {"ValeAlimentacaoVP", [](const auto&) { return G::FSqlPagValeAlimentacaoVP(); }},
    {"ValeRefeicao", [](const auto&) { return G::FSqlPagValeRefeicao(); }},
    {"ValeRefeicaoVP", [](const auto&) { return G::FSqlPagValeRefeicaoVP(); }},
    {"ValePresente", [](const auto&) { return G::FSqlPagValePresente(); }},
    {"ValePresenteVP", [](const auto&) { return G::FSqlPagValePresenteVP(); }},
    {"ValeCombustivel", [](const auto&) { return G::FSqlPagValeCombustivel(); }},
    {"ValeCombustivelVP", [](const auto&) { return G::FSqlPagValeCombustivelVP(); }},
    {"APrazo", [](const auto& c) { return G::FSqlPagAPrazo(c, "15"); }},
    {"APrazoVP", [](const auto& c) { return G::FSqlPagAPrazoVP(c, "99"); }},
    {"APrazoOS", [](const auto& c) { return G::FSqlPagAPrazoOS(c, "99"); }},
    {"CarteiraDigital", [](const auto& c) { return G::FSqlPagCarteiraDigital(c); }},
    {"CarteiraDigitalVP", [](const auto& c) { return G::FSqlPagCarteiraDigitalVP(c); }},
    {"Outros", [](const auto& c) { return G::FSqlPagOutros(c); }},
    {"OutrosVP", [](const auto& c) { return G::FSqlPagOutrosVP(c); }},
    {"CreditoLoja", [](const auto& c) { return G::FSqlPagCreditoLoja(c); }},
    {"CreditoLojaVP", [](const auto& c) { return G::FSqlPagCreditoLojaVP(c, false); }},
    {"CreditoLojaVP pedidos", [](const auto& c) { return G::FSqlPagCreditoLojaVP(c, true); }},
    {"Deposito", [](const auto&) { return G::FSqlPagDeposito(); }},
    {"DepositoVP", [](const auto&) { return G::FSqlPagDepositoVP(); }},
    {"ConvenioCredito", [](const auto&) { return G::FSqlPagConvenioCredito(); }},
    {"ConvenioCreditoVP", [](const auto&) { return G::FSqlPagConvenioCreditoVP(); }},
  };
  const nfe::TValores valores = {{"CODEMPRESA", "01"},       {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
                            {"SERIENFE", n.serie},      {"NUMERONFE", n.numNf},       {"CODCLIENTE", n.codCliente},
                            {"DT_VENCIMENTO", QDateTime(QDate(2018, 9, 25), QTime(0, 0))}};
  for (int combinacao = 0; combinacao < 16; ++combinacao) {
    TChavesPagamentoNFe c;
    c.nt2020 = combinacao & 1;
    c.nt2024 = combinacao & 2;
    c.dinheiro = (combinacao & 4) ? 1 : 0;
    c.cartaoPix = (combinacao & 8) ? 1 : 0;
    for (const auto& t : textos) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(t.nome)).arg(combinacao).toStdString());
      TConsulta q(conexao());
      q.setSQL(t.texto(c));
      for (const auto& [nome, valor] : valores)
        if (q.Params().FindParam(nome)) nfe::vincular(q, {{nome, valor}});
      ASSERT_NO_THROW(q.Open());
      QStringList nomes;
      for (int i = 0; i < q.FieldCount(); ++i) nomes << q.Fields(i).FieldName();
      EXPECT_EQ(nomes, colunas);
    }
  }
}

// In the module "NFC" indPag and xPag follow the NFC-e dates only under the
// session's NFC-e switch; without it neither is written.
TEST_F(PagamentoNFe, ModuloNFCeSuaChave)
{
  fechamento({{"VLRDINHEIRO", 80}});
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.5"), 0, QDate(2030, 1, 1));
  s.codigoModulo = QStringLiteral("NFC");
  const struct {
    bool chave;
    QDate nt15;
    const char* pag;
  } casos[] = {
    {false, QDate(2018, 1, 1), "pag[detPag[tPag=01 vPag=80.00] detPag[tPag=99 vPag=20.00]]"},
    {true, QDate(2018, 1, 1),
     "pag[detPag[indPag=0 tPag=01 vPag=80.00] detPag[indPag=0 tPag=99 xPag=Receber vPag=20.00]]"},
    {true, QDate(2030, 1, 1), "pag[detPag[tPag=01 vPag=80.00] detPag[tPag=99 xPag=Receber vPag=20.00]]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pag);
    s.nfce = c.chave;
    teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.5_NFCE"), 0, c.nt15);
    teste::TDocNFeVazio d;
    contexto = TContextoNFe();
    contexto.valorNF = 100;
    G::PGerarTagPag(s, contexto, d.doc, d.inf, "01", n.tipoPedido, n.codPedido, n.codCliente, QDate(2018, 9, 25),
                    n.numNf, n.serie, false, true);
    EXPECT_EQ(teste::nfeLinha(d.inf), c.pag);
  }
}

} // namespace

namespace {

// The additional-information texts and the export group, each case on the
// sample invoice's header.
class InfAdicNFe : public ImpostosNFe {
protected:
  QTemporaryDir pasta;
  QString parcelas;

  void cabecalho(const V& c)
  {
    teste::atualizarLinha(conexao(), "NFSAIDC", c, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}});
  }
  // infAdic as one line ("" when none).
  QString infAdic()
  {
    TConsulta cab(conexao());
    TConsulta itens(conexao());
    abrirNota(cab, itens);
    teste::TDocNFeVazio d;
    G::PGerarInfAdic(s, contexto, d.doc, d.inf, cab, parcelas, pasta.path());
    xmlNodePtr g = teste::nfeFilho(d.inf, "infAdic");
    return g ? teste::nfeLinha(g) : QString();
  }
};

TEST_F(InfAdicNFe, TextosDaNota)
{
  cabecalho({{"TOTALFCP", 0}, {"TOTALFCPST", 0}, {"DADOSADIC", "Entregar\r\nna portaria"}});
  // Remarks over several lines come out as one; the instalments follow.
  parcelas = QStringLiteral("D1, D2");
  EXPECT_EQ(infAdic(), "infCpl=Entregar na portaria PARCELAS: D1, D2");
  parcelas.clear();
  // The FCP of the header less what the items kept without retention, in
  // the "." form; with nothing left the phrase stands without an amount.
  cabecalho({{"TOTALFCP", 10}});
  contexto.somaFcpSemRetencao = 4;
  EXPECT_EQ(infAdic(), "infAdFisco=; Tot.FECP: R$6.00 infCpl=Entregar na portaria");
  for (double soma : {10.0, 12.5}) {
    contexto.somaFcpSemRetencao = soma;
    EXPECT_EQ(infAdic(), "infAdFisco=; Tot.FECP: R$ infCpl=Entregar na portaria") << soma;
  }
  contexto.somaFcpSemRetencao = 0;
  cabecalho({{"TOTALFCPST", 2.5}});
  EXPECT_EQ(infAdic(), "infAdFisco=; Tot.FECP: R$10.00; Tot.FECP-ST: R$2.50 infCpl=Entregar na portaria");
  // An FCP complement states its amount with the Brazilian separators, whatever the machine's locale.
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  contexto.complementoFcp = true;
  cabecalho({{"TOTALFCP", 1234.5}});
  EXPECT_EQ(infAdic(), "infAdFisco=Valor FCP: 1.234,50 infCpl=Entregar na portaria");
  // Without FCP the complement states its FCP-ST, and none of the other FCP texts.
  cabecalho({{"TOTALFCP", 0}, {"TOTALFCPST", 2.5}});
  contexto.somaIcmsOPAnterior = 7;
  EXPECT_EQ(infAdic(), "infAdFisco=Valor FCP ST: 2,50 infCpl=Entregar na portaria");
  contexto.somaIcmsOPAnterior = 0;
  QLocale::setDefault(antes);
  contexto.complementoFcp = false;
  cabecalho({{"TOTALFCP", 0}, {"TOTALFCPST", 0}});
  // The deferred ICMS of the items, and the previously charged fuel ICMS.
  item({{"PERCDIFERIM", 33.33}, {"VALORICMSDIFERIM", 10}});
  inserir(QStringLiteral("NFSAIDI"), {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", n.codProd},
                                      {"CODGRADE", "0001"}, {"SEQUENCIA", 2}, {"ID_ITEM", 2}, {"TIPOPEDIDO", n.tipoPedido},
                                      {"CODPEDIDO", n.codPedido}, {"QUANTIDADE", 1}, {"PRECOUNIT", 1},
                                      {"PERCDIFERIM", 10}, {"VALORICMSDIFERIM", 5.5}});
  cabecalho({{"TOTALBCMONORET", 100}});
  EXPECT_EQ(infAdic(), "infCpl=Entregar na portaria; Total ICMS Diferido referente a 2 item(s): R$15,50; ICMS monofásico "
                       "sobre combustíveis cobrado anteriormente nos termos da Lei Complementar nº 192/2022 e Convênio "
                       "ICMS 199/2022");
  QString diferido = QStringLiteral("antes");
  G::PTextoICMSDiferido(conexao(), "01", n.numNf, n.serie, n.codPedido, n.tipoPedido, diferido);
  EXPECT_EQ(diferido, "Total ICMS Diferido referente a 2 item(s): R$15,50");
  G::PTextoICMSDiferido(conexao(), "01", n.numNf, n.serie, n.codPedido, QStringLiteral("XX"), diferido);
  EXPECT_EQ(diferido, QString());
  // The digest of the electronic-file records opens infCpl.
  cabecalho({{"TOTALBCMONORET", 0}, {"DADOSADIC", "X"}});
  executar(QStringLiteral("DELETE FROM NFSAIDI WHERE SEQUENCIA = 2"));
  item({{"PERCDIFERIM", 0}});
  inserir(QStringLiteral("DADOSARQELEANEXOX"), {{"REGISTRO", "A1|REGISTRO"}});
  const QString l = infAdic();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^infCpl=MD-5: [0-9A-F]{32} X$")).match(l).hasMatch()) << l.toStdString();
  executar(QStringLiteral("DELETE FROM DADOSARQELEANEXOX"));

  // The justification of the order's reversal, on one line and without
  // accents, for the tax authority; a reversal row without its note says
  // nothing. The ICMS OP of items taxed before closes infCpl.
  inserir("PEDIDOESTORNO", {{"CODEMPRESA", "01"}, {"NUMNF", "00000020"}, {"SERIE", "1"}, {"TIPOPEDIDO", n.tipoPedido},
                            {"CODPEDIDO", n.codPedido}, {"JUSTIFICATIVA", QStringLiteral("Estorno da operação\r\npor erro")}});
  contexto.somaIcmsOPAnterior = 12.5;
  EXPECT_EQ(infAdic(), "infAdFisco=Estorno da operacao por erro infCpl=X; Total do ICMS OP relativo aos itens tributados "
                       "anteriormente: R$ 12.50");
  teste::atualizarLinha(conexao(), "PEDIDOESTORNO", {{"NUMNF", " "}}, {{"CODEMPRESA", "01"}});
  contexto.somaIcmsOPAnterior = 0;
  EXPECT_EQ(infAdic(), "infCpl=X");
}

// Without any text, the process the branch declares (over the operation's)
// makes infAdic alone, even with the user's field filled; a number that is no
// process id is written as stored.
TEST_F(InfAdicNFe, ProcessoReferenciado)
{
  cabecalho({{"TOTALFCP", 0}, {"TOTALFCPST", 0}, {"DADOSADIC", ""}, {"OBSCAMPO", "Campo"}, {"OBSTEXTO", "Texto"}});
  EXPECT_EQ(infAdic(), QString());
  inserir(QStringLiteral("PROCESSOREFERENCIADO"), {{"NUM_REG", "1"}, {"ID", 7}, {"NUM_PROC", "PROC-777"}});
  teste::atualizarLinha(conexao(), "CDOPERC", {{"ORIGEMPROCESSOC111", 1}, {"IDENTIFICACAOPROCESSOC111", "ABC-1"}},
                        {{"CODOPER", n.codOper}});
  EXPECT_EQ(infAdic(), "procRef[nProc=ABC-1 indProc=1]");
  teste::atualizarLinha(conexao(), "FILIAIS", {{"ORIGEMPROCESSOC111", 2}, {"IDENTIFICACAOPROCESSOC111", "7"}},
                        {{"CODEMPRESA", "01"}});
  EXPECT_EQ(infAdic(), "procRef[nProc=PROC-777 indProc=2]");
  cabecalho({{"DADOSADIC", "Nota"}});
  EXPECT_EQ(infAdic(), "infCpl=Nota obsCont[xTexto=Texto] procRef[nProc=PROC-777 indProc=2]");
}

// The FECP texts of a purchase return under the Simples Nacional: the whole
// order's in infCpl, else the branch's non-charging text; an item's own for
// infAdProd. A sale, another regime or a value within 0.001 says nothing.
TEST_F(InfAdicNFe, FecpDaDevolucaoDeCompra)
{
  cabecalho({{"TOTALFCP", 0}, {"TOTALFCPST", 0}, {"DADOSADIC", "Nota"}});
  executar(QStringLiteral("UPDATE PARANFE SET CODREGTRIBUT = '1' WHERE CODEMPRESA = '01'"));
  inserir(QStringLiteral("PEDIDOI"), {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
                                      {"CODPROD", n.codProd}, {"CODGRADE", "0001"}, {"ID_ITEM", 1}, {"CODCLIENTE", ""}});
  struct Caso {
    const char* nome;
    const char* devolucao; // CDOPERC.DEVCMP
    const char* regime;    // FILIAIS.REGIMETRIBUTARIO
    double base, aliquota, valor;
    const char* naoCobranca; // TEXTODENAOCOBRANCAFCP of the branch
    QString infAdic, textoItem;
  };
  const QList<Caso> casos = {
    {"devolucao do Simples", "S", "S", 1234.5, 2, 24.69, "", "infCpl=Nota; Tot.FECP: R$24,69",
     " B.C.FECP: R$1.234,50; Alq.FECP: 2,00; Vlr.FECP: R$24,69"},
    {"sem FCP no pedido: o texto da filial", "S", "S", 0, 0, 0, "  FCP nao cobrado ", "infCpl=NotaFCP nao cobrado", ""},
    {"FCP de 0,0005", "S", "S", 0.02, 2, 0.0005, "", "infCpl=Nota", ""},
    {"venda", "N", "S", 1234.5, 2, 24.69, "", "infCpl=Nota", ""},
    {"venda com o texto da filial", "N", "S", 1234.5, 2, 24.69, "Sem FCP", "infCpl=NotaSem FCP", ""},
    {"regime normal", "S", "R", 1234.5, 2, 24.69, "", "infCpl=Nota", ""},
  };
  for (const Caso& c : casos) {
    teste::gravarOperacao(conexao(), n.codOper, {{"DEVCMP", c.devolucao}});
    teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", c.regime}}, {{"CODEMPRESA", "01"}});
    teste::atualizarLinha(conexao(), "PEDIDOI", {{"BASEFCP", c.base}, {"ALIQFCP", c.aliquota}, {"VALORFCP", c.valor}},
                          {{"CODEMPRESA", "01"}, {"CODPEDIDO", n.codPedido}});
    executar(QStringLiteral("DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = 'TEXTODENAOCOBRANCAFCP'"));
    if (*c.naoCobranca)
      inserir(QStringLiteral("PARADIVEMP"), {{"ID_CODEMPRESA", "01"}, {"ID_DESCRICAO", "TEXTODENAOCOBRANCAFCP"},
                                             {"TIPO", "S"}, {"CAMPOSTRING", c.naoCobranca}});
    EXPECT_EQ(infAdic(), c.infAdic) << c.nome;
    QString item = QStringLiteral("antes");
    G::PTextoFECP(s, "01", n.codPedido, n.tipoPedido, n.codProd, n.codOper, 1, false, item);
    EXPECT_EQ(item, c.textoItem) << c.nome;
    QString total = QStringLiteral("antes");
    G::PTextoFECP(s, "01", n.codPedido, n.tipoPedido, QString(), n.codOper, 0, true, total);
    EXPECT_EQ(total, c.textoItem.isEmpty() ? QString() : QStringLiteral("; Tot.FECP: R$24,69")) << c.nome;
  }
}

TEST_F(InfAdicNFe, Exportacao)
{
  executar(QStringLiteral("UPDATE COMPLNFE SET UFLOCEMBARQUE = 'RS', NOMELOCEMBARQUE = 'PORTO DE RIO GRANDE', "
                          "NOMELOCDESPACHO = NULL"));
  teste::TDocNFeVazio d;
  G::PGerarExporta(conexao(), d.doc, d.inf, "01", n.numNf, n.serie);
  EXPECT_EQ(teste::nfeLinha(d.inf), QString());
  executar(QStringLiteral("UPDATE COMPLNFE SET NOMELOCDESPACHO = ' RIO GRANDE '"));
  G::PGerarExporta(conexao(), d.doc, d.inf, "01", n.numNf, n.serie);
  EXPECT_EQ(teste::nfeLinha(d.inf), "exporta[UFSaidaPais=RS xLocExporta=PORTO DE RIO GRANDE xLocDespacho=RIO GRANDE]");
}

} // namespace

namespace {

// Three items worked by hand under the normal regime:
//   1: 10 x 50.00, CST 00 12% (60.00), FCP 2% (10.00), IPI 5% (25.00), PIS 1.65% (8.25), COFINS 7.6% (38.00)
//   2:  2 x 100.00, CST 10 12% (24.00), ST base 280.00 at 18% less own (26.40), FCP-ST 2% (5.60),
//      IPI 5% (10.00), PIS 3.30, COFINS 15.20
//   3:  1 x 33.33, CST 00 12% (4.00), no IPI, PIS 0.55, COFINS 2.53
// vProd 733.33, vICMS 88.00, vST 26.40, vFCP 10.00, vFCPST 5.60, vIPI 35.00,
// vPIS 12.10, vCOFINS 55.73, vNF = 733.33 + 26.40 + 5.60 + 35.00 = 800.33.
TEST_F(NFeCompleta, TresItensCalculadosAMao)
{
  executar(QStringLiteral("UPDATE PARANFE SET CODREGTRIBUT = '3' WHERE CODEMPRESA = '01'"));
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "R"}}, {{"CODEMPRESA", "01"}});
  executar(QStringLiteral("UPDATE PARACAD SET SUBSTRIBSAIDA = 'S'"));
  const V semSt = {{"VLRBASEICMSST", 0}, {"VLRICMSST", 0}, {"PERCICMSSUBSTRIBSAIDA", 0}, {"PERCBASESUBSTRIBSAIDA", 0},
                   {"PERCIVASUBSTRIBSAIDA", 0}, {"ALIQFCPST", 0}, {"VALORFCPST", 0}, {"PERCBASEICMS", 100},
                   {"PERCDIFERIM", 0}, {"ICMSDESONERADO", 0}, {"VLRICMSDESONERADO", 0}};
  item(V{{"CODTRIBUT", "000"}, {"VLRBASEICMS", 500}, {"ALIQICM", 12}, {"VLRICMS", 60}, {"ALIQFCP", 2}, {"VALORFCP", 10},
         {"CSTIPI", "50"}, {"ALIQIPI", 5}, {"VLRBASEIPI", 500}, {"VALORIPI", 25}, {"CSTPIS", "01"}, {"ALIQPIS", 1.65},
         {"BASEPIS", 500}, {"VLRPIS", 8.25}, {"CSTCOFINS", "01"}, {"ALIQCOFINS", 7.6}, {"BASECOFINS", 500},
         {"VLRCOFINS", 38}} + semSt);
  const auto novo = [&](const QString& cod, int id, const V& c) {
    executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODCLASFIS, SUBSTRIB, PRINCIPALFORNEC) VALUES "
                            "('%1', 'ITEM %1', 'UN', '01', 'N', '') MATCHING (CODPROD)").arg(cod));
    inserir(QStringLiteral("NFSAIDI"),
            V{{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", cod}, {"CODGRADE", "0000"},
              {"SEQUENCIA", id}, {"ID_ITEM", id}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
              {"UNIDADESAIDA", "UN"}, {"CFOP", n.cfop}, {"TOTDESCITEM", 0}} + c);
  };
  novo("000002", 2, V{{"QUANTIDADE", 2}, {"PRECOUNIT", 100}, {"CODTRIBUT", "010"}, {"VLRBASEICMS", 200}, {"ALIQICM", 12},
                      {"VLRICMS", 24}, {"PERCBASEICMS", 100}, {"VLRBASEICMSST", 280}, {"VLRICMSST", 26.40},
                      {"PERCICMSSUBSTRIBSAIDA", 18}, {"PERCBASESUBSTRIBSAIDA", 140}, {"PERCIVASUBSTRIBSAIDA", 40},
                      {"ALIQFCPST", 2}, {"VALORFCPST", 5.60}, {"ALIQFCP", 0}, {"VALORFCP", 0}, {"CSTIPI", "50"},
                      {"ALIQIPI", 5}, {"VLRBASEIPI", 200}, {"VALORIPI", 10}, {"CSTPIS", "01"}, {"ALIQPIS", 1.65},
                      {"BASEPIS", 200}, {"VLRPIS", 3.30}, {"CSTCOFINS", "01"}, {"ALIQCOFINS", 7.6}, {"BASECOFINS", 200},
                      {"VLRCOFINS", 15.20}});
  novo("000003", 3, V{{"QUANTIDADE", 1}, {"PRECOUNIT", 33.33}, {"CODTRIBUT", "000"}, {"VLRBASEICMS", 33.33},
                      {"ALIQICM", 12}, {"VLRICMS", 4}, {"PERCBASEICMS", 100}, {"ALIQFCP", 0}, {"VALORFCP", 0},
                      {"CSTIPI", "53"}, {"ALIQIPI", 0}, {"VLRBASEIPI", 0}, {"VALORIPI", 0}, {"CSTPIS", "01"},
                      {"ALIQPIS", 1.65}, {"BASEPIS", 33.33}, {"VLRPIS", 0.55}, {"CSTCOFINS", "01"}, {"ALIQCOFINS", 7.6},
                      {"BASECOFINS", 33.33}, {"VLRCOFINS", 2.53}});
  cabecalho({{"TOTALNF", 800.33}, {"BASEICM", 733.33}, {"TOTALICM", 88}, {"BASESUBSTRIB", 280}, {"TOTALICMSSUBSTRIB", 26.40},
             {"TOTALFCP", 10}, {"TOTALFCPST", 5.60}, {"TOTALIPI", 35}, {"FRETE", 0}, {"SEGURO", 0}, {"OUTRASDESPESAS", 0}});
  ASSERT_EQ(gerar(), QString());
  EXPECT_EQ(linha("total", "ICMSTot"),
            "vBC=733.33 vICMS=88.00 vICMSDeson=0.00 vFCP=10.00 vBCST=280.00 vST=26.40 vFCPST=5.60 vFCPSTRet=0.00 "
            "vProd=733.33 vFrete=0.00 vSeg=0.00 vDesc=0.00 vII=0.00 vIPI=35.00 vIPIDevol=0.00 vPIS=12.10 "
            "vCOFINS=55.73 vOutro=0.00 vNF=800.33");
  // The document's own sums agree with its items.
  double vProd = 0, vIcms = 0;
  int itens = 0;
  for (xmlNodePtr d = inf()->children; d; d = d->next) {
    if (xmlStrcmp(d->name, BAD_CAST "det") != 0) continue;
    ++itens;
    vProd += G::FTextoFilho(teste::nfeFilho(d, "prod"), "vProd").toDouble();
    const QString icms = teste::nfeLinha(teste::nfeFilho(teste::nfeFilho(d, "imposto"), "ICMS"));
    static const QRegularExpression valor(QStringLiteral(" vICMS=([0-9.]+)"));
    vIcms += valor.match(icms).captured(1).toDouble();
  }
  EXPECT_EQ(itens, 3);
  EXPECT_EQ(G::FValorXML(2, vProd), "733.33");
  EXPECT_EQ(G::FValorXML(2, vIcms), "88.00");
  EXPECT_EQ(linha("pag"), "detPag[indPag=0 tPag=99 xPag=Receber vPag=800.33]");
  EXPECT_EQ(validar(), QString());
}

// The documents whose only item the assembly makes itself, generated whole
// and valid: the ICMS credit note (its credit is the whole), the adjustment
// of kind "4" (its item is the ICMS of the header, with no ICMS of its own)
// and the freight annulment (the header's total and ICMS).
TEST_F(NFeCompleta, NotasDeItemSintetico)
{
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}}, {{"CODEMPRESA", "01"}});
  cabecalho({{"TOTALNF", 500}, {"BASEICM", 500}, {"TOTALICM", 60}});
  inserir(QStringLiteral("NFSAIDC_CREDITO_ICMS"),
          {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}, {"NUMNF", n.numNf},
           {"SERIE", n.serie}, {"DESCRICAO", "CREDITO DE ICMS"}, {"OBSERVACAO_FISCAL", "Transferencia de credito"},
           {"VALOR_CREDITO_ICMS", 33.33}});
  // The totals are those of the item: the credit note's item has no ICMS
  // base, nor has the kind-5 adjustment of ICMS-ST value 8, whose item counts
  // in the goods total with the invoice's total.
  const struct {
    const char* nome;
    V operacao;
    const char *vBC, *vICMS, *vProd, *vNF;
  } casos[] = {
    {"nota de crédito", {{"NOP", n.cfop}, {"TPOPERACAO", "2"}, {"NOTACREDITOICMS", 1}}, "0.00", "33.33", "33.33", "33.33"},
    {"ajuste 4", {{"NOP", n.cfop}, {"TPOPERACAO", "2"}, {"ANTECIPAICMSARROZ", "S"}}, "0.00", "0.00", "60.00", "60.00"},
    {"anulação de frete", {{"NOP", "6206"}, {"TPOPERACAO", "B"}, {"NOTAANULACAOFRETE", 1}}, "500.00", "60.00", "500.00",
     "500.00"},
    {"ajuste 5 de ICMS-ST 8", {{"NOP", n.cfop}, {"TPOPERACAO", "A"}, {"NFAJUSTEICMSST", 8}}, "0.00", "60.00", "500.00",
     "500.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::gravarOperacao(conexao(), n.codOper, V{{"DESCRICAO", "OPERACAO"}, {"DEVVENDA", "N"}, {"DEVCMP", "N"}} + c.operacao);
    ASSERT_EQ(gerar(), QString());
    const QString t = linha("total", "ICMSTot");
    EXPECT_TRUE(t.startsWith(QStringLiteral("vBC=%1 ").arg(c.vBC))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" vICMS=%1 ").arg(c.vICMS))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" vProd=%1 ").arg(c.vProd))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral(" vNF=%1").arg(c.vNF))) << t.toStdString();
    EXPECT_EQ(validar(), QString());
  }
}

} // namespace

namespace {

// The invoices without items whose only items are made from the header: the
// ICMS-ST settlement (a row of ICMS-ST and one of FEM) and the ICMS-ST
// restitution. Their items carry no ICMS nor ICMS-ST, so neither do the
// totals, whatever the header holds.
TEST_F(NFeCompleta, NotasSemItensTotaisDosItens)
{
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}}, {{"CODEMPRESA", "01"}});
  executar(QStringLiteral("DELETE FROM NFSAIDI"));
  cabecalho({{"TOTALNF", 15}, {"BASEICM", 100}, {"TOTALICM", 12}, {"BASESUBSTRIB", 140}, {"TOTALICMSSUBSTRIB", 9}});
  inserir("NFSAIDCAPURACAOICMSST", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "1"}, {"NUMNF", n.numNf},
                                    {"SERIE", n.serie}, {"VALORICMSST", 10}, {"VALORFEM", 5}});
  const struct {
    const char* nome;
    V operacao;
    int itens;
  } casos[] = {
    {"apuração de ICMS-ST", {{"NOP", "5949"}, {"TPOPERACAO", "C"}, {"NFAPURACAOICMSST", 1}}, 2},
    {"restituição de ICMS-ST", {{"NOP", n.cfop}, {"TPOPERACAO", "2"}, {"NFAJUSTEICMSST", 7}}, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::gravarOperacao(conexao(), n.codOper, V{{"DESCRICAO", "OPERACAO"}, {"DEVVENDA", "N"}, {"DEVCMP", "N"}} + c.operacao);
    ASSERT_EQ(gerar(), QString());
    int itens = 0;
    for (xmlNodePtr d = inf()->children; d; d = d->next) itens += xmlStrcmp(d->name, BAD_CAST "det") == 0;
    EXPECT_EQ(itens, c.itens);
    const QString t = linha("total", "ICMSTot");
    EXPECT_TRUE(t.startsWith(QStringLiteral("vBC=0.00 vICMS=0.00 "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" vBCST=0.00 vST=0.00 "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" vProd=15.00 "))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral(" vNF=15.00"))) << t.toStdString();
    EXPECT_EQ(validar(), QString());
  }
}

// An item whose product row is gone stops the document, named, and no file
// is written; before, the item was silently left out (and an invoice whose
// only item it was became a note without goods).
TEST_F(NFeCompleta, ItemSemProdutoCadastradoRecusado)
{
  const auto novo = [&](const QString& cod, int id) {
    executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODCLASFIS, PRINCIPALFORNEC) VALUES "
                            "('%1', 'ITEM %1', 'UN', '01', '') MATCHING (CODPROD)").arg(cod));
    inserir(QStringLiteral("NFSAIDI"),
            V{{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", cod}, {"CODGRADE", "0000"},
              {"SEQUENCIA", id}, {"ID_ITEM", id}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
              {"UNIDADESAIDA", "UN"}, {"CFOP", n.cfop}, {"QUANTIDADE", 1}, {"PRECOUNIT", 10}, {"CODTRIBUT", "000"},
              {"CODCSOSN", "0102"}, {"TOTDESCITEM", 0}});
  };
  novo(QStringLiteral("000002"), 2);
  cabecalho({{"TOTALNF", 510}});
  ASSERT_EQ(gerar(), QString());
  const QString arquivo = G::FNomeArquivoXml(pasta.path(), n.numNf);
  const struct {
    const char* nome;
    QString codProd, idItem;
    bool unico; // the invoice keeps only this item
  } casos[] = {
    {"o segundo de dois itens", QStringLiteral("000002"), QStringLiteral("2"), false},
    {"o único item", n.codProd, QStringLiteral("1"), true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.unico) {
      executar(QStringLiteral("DELETE FROM NFSAIDI WHERE CODPROD = '000002'"));
      cabecalho({{"TOTALNF", 500}});
    }
    executar(QStringLiteral("DELETE FROM PRODUTO WHERE CODPROD = '%1'").arg(c.codProd));
    QFile::remove(arquivo);
    EXPECT_EQ(gerar(), QStringLiteral("Erro ao gerar xml. Motivo: O item %1 da nota fiscal %2 série %3 tem o produto %4, "
                                      "que não está cadastrado. Cadastre o produto ou corrija o item antes de gerar a "
                                      "NF-e.")
                         .arg(c.idItem, n.numNf, n.serie, c.codProd));
    EXPECT_FALSE(QFile::exists(arquivo));
  }
}

// The totals group against the items, as the tax authority compares them: a
// table of documents written by hand, those it refuses named by field and
// both figures, those it accepts passing.
TEST_F(NFeCompleta, TotaisConferidosComOsItens)
{
  struct Item {
    const char *vProd, *indTot, *cfop, *icms; // icms: the ICMS group's amounts as "vBC vICMS vBCST vICMSST"
  };
  const struct {
    const char* nome;
    const char* finNFe;
    QList<Item> itens;
    const char* totais; // vBC vICMS vICMSDeson vBCST vST vFCPST vProd vFrete vDesc vIPI vNF
    QString erro;
  } casos[] = {
    {"normal que confere", "1", {{"100.00", "1", "5102", "100.00 12.00 140.00 9.00"}, {"50.00", "1", "5102", "0 0 0 0"}},
     "100.00 12.00 0.00 140.00 9.00 0.00 150.00 0.00 0.00 0.00 159.00", {}},
    {"item fora do total (indTot 0)", "1", {{"100.00", "1", "5102", "0 0 0 0"}, {"30.00", "0", "5102", "0 0 0 0"}},
     "0.00 0.00 0.00 0.00 0.00 0.00 100.00 0.00 0.00 0.00 100.00", {}},
    {"item de 100,00 e total de produtos zero", "1", {{"100.00", "1", "5102", "0 0 0 0"}},
     "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 100.00",
     "NF-e 7: o total vProd (0,00) difere da soma dos itens (100,00)."},
    {"base do ICMS do cabeçalho", "1", {{"100.00", "1", "5102", "0 0 0 0"}},
     "500.00 0.00 0.00 0.00 0.00 0.00 100.00 0.00 0.00 0.00 100.00",
     "NF-e 7: o total vBC (500,00) difere da soma dos itens (0,00)."},
    {"ICMS do cabeçalho em ajuste", "3", {{"100.00", "1", "5102", "0 0 0 0"}},
     "0.00 12.00 0.00 0.00 0.00 0.00 100.00 0.00 0.00 0.00 100.00",
     "NF-e 7: o total vICMS (12,00) difere da soma dos itens (0,00)."},
    {"base do ICMS-ST", "1", {{"100.00", "1", "5102", "0 0 0 0"}},
     "0.00 0.00 0.00 140.00 0.00 0.00 100.00 0.00 0.00 0.00 100.00",
     "NF-e 7: o total vBCST (140,00) difere da soma dos itens (0,00)."},
    {"ICMS-ST do cabeçalho em complementar", "2", {{"0.00", "1", "5102", "0 0 0 0"}},
     "0.00 0.00 0.00 0.00 9.00 0.00 0.00 0.00 0.00 0.00 9.00",
     "NF-e 7: o total vST (9,00) difere da soma dos itens (0,00)."},
    {"total da nota que não se compõe", "1", {{"100.00", "1", "5102", "0 0 0 0"}},
     "0.00 0.00 0.00 0.00 0.00 0.00 100.00 10.00 5.00 2.00 100.00",
     "NF-e 7: o total vNF (100,00) difere da soma dos valores que o compõem (107,00)."},
    {"total da nota com ICMS desonerado deduzido", "1", {{"100.00", "1", "5102", "0 0 0 0"}},
     "0.00 0.00 7.00 0.00 0.00 0.00 100.00 0.00 0.00 0.00 93.00", {}},
    {"total da nota sem deduzir o desonerado", "1", {{"100.00", "1", "5102", "0 0 0 0"}},
     "0.00 0.00 7.00 0.00 0.00 0.00 100.00 0.00 0.00 0.00 100.00", {}},
    {"total da nota complementar", "2", {{"0.00", "1", "5102", "0 0 0 0"}},
     "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 50.00", {}},
    {"total da nota de ajuste", "3", {{"0.00", "1", "5102", "0 0 0 0"}},
     "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 50.00", {}},
    {"total da nota de importação", "1", {{"100.00", "1", "3102", "0 0 0 0"}},
     "0.00 0.00 0.00 0.00 0.00 0.00 100.00 0.00 0.00 0.00 130.00", {}},
    {"total da devolução que não se compõe", "4", {{"100.00", "1", "5202", "0 0 0 0"}},
     "0.00 0.00 0.00 0.00 0.00 0.00 100.00 0.00 0.00 0.00 130.00",
     "NF-e 7: o total vNF (130,00) difere da soma dos valores que o compõem (100,00)."},
  };
  const QString sufixo = QStringLiteral(" A nota seria rejeitada pela SEFAZ; corrija os valores da nota fiscal antes de "
                                        "gerar a NF-e.");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr infNFe = xmlNewNode(nullptr, BAD_CAST "infNFe");
    xmlDocSetRootElement(d, infNFe);
    const auto filho = [](xmlNodePtr pai, const char* nome, const QString& texto = {}) {
      return xmlNewTextChild(pai, nullptr, BAD_CAST nome, texto.isNull() ? nullptr : BAD_CAST texto.toUtf8().constData());
    };
    xmlNodePtr ide = filho(infNFe, "ide");
    filho(ide, "nNF", QStringLiteral("7"));
    filho(ide, "finNFe", QString::fromLatin1(c.finNFe));
    for (const Item& i : c.itens) {
      xmlNodePtr det = filho(infNFe, "det");
      xmlNodePtr prod = filho(det, "prod");
      filho(prod, "CFOP", QString::fromLatin1(i.cfop));
      filho(prod, "vProd", QString::fromLatin1(i.vProd));
      filho(prod, "indTot", QString::fromLatin1(i.indTot));
      const QStringList v = QString::fromLatin1(i.icms).split(u' ');
      xmlNodePtr g = filho(filho(filho(det, "imposto"), "ICMS"), "ICMS10");
      filho(g, "vBC", v[0]);
      filho(g, "vICMS", v[1]);
      filho(g, "vBCST", v[2]);
      filho(g, "vICMSST", v[3]);
    }
    xmlNodePtr tot = filho(filho(infNFe, "total"), "ICMSTot");
    const QStringList t = QString::fromLatin1(c.totais).split(u' ');
    const char* nomes[] = {"vBC", "vICMS", "vICMSDeson", "vBCST", "vST", "vFCPST", "vProd", "vFrete", "vDesc", "vIPI", "vNF"};
    for (int i = 0; i < 11; ++i) filho(tot, nomes[i], t[i]);
    EXPECT_EQ(G::FConferirTotais(infNFe), c.erro.isEmpty() ? QString() : c.erro + sufixo);
    xmlFreeDoc(d);
  }
  // On the whole document: the header's ICMS-ST that no item carries stops
  // it with no file.
  cabecalho({{"BASESUBSTRIB", 140}, {"TOTALICMSSUBSTRIB", 9}, {"TOTALNF", 509}});
  EXPECT_EQ(gerar(), "NF-e " + QString::number(n.numNf.toInt()) + ": o total vBCST (140,00) difere da soma dos itens (0,00)." +
                       sufixo);
  EXPECT_FALSE(QFile::exists(G::FNomeArquivoXml(pasta.path(), n.numNf)));
}

} // namespace
