#include "fiscal/cte/UImportaCTeFactory.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

namespace {

const char* const kRodapeXsd = "Favor verificar os arquivos XSD's informados na configuração.";

// The first message a libxml2 step reported, trimmed.
struct TErrosXml {
  QString primeiro;
  static void recebe(void* dados, const xmlError* erro)
  {
    auto* e = static_cast<TErrosXml*>(dados);
    if (!e->primeiro.isEmpty() || !erro || !erro->message) return;
    e->primeiro = QString::fromUtf8(erro->message).trimmed();
    if (erro->line > 0) e->primeiro += QStringLiteral(" (linha %1)").arg(erro->line);
  }
};

// While a schema set loads, resources are read only from inside its folder.
QString g_pastaPermitida;
xmlExternalEntityLoader g_carregadorAnterior = nullptr;

QString ifc_caminhoLocal(const char* url)
{
  const QString u = QString::fromUtf8(url);
  if (u.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) return QUrl(u).toLocalFile();
  if (u.contains(QStringLiteral("://"))) return {};
  return u;
}

xmlParserInputPtr ifc_carregador(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
  (void)id;
  if (!url) return nullptr;
  const QString caminho = ifc_caminhoLocal(url);
  const QString canonico = caminho.isEmpty() ? QString() : QFileInfo(caminho).canonicalFilePath();
  // Anything outside the folder (another folder, the network) is refused.
  if (canonico.isEmpty() || !canonico.startsWith(g_pastaPermitida + u'/')) return nullptr;
  return xmlNewInputFromFile(ctxt, QFile::encodeName(canonico).constData());
}

class TCarregadorRestrito {
public:
  explicit TCarregadorRestrito(const QString& pasta)
  {
    g_pastaPermitida = QFileInfo(pasta).canonicalFilePath();
    g_carregadorAnterior = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(ifc_carregador);
  }
  ~TCarregadorRestrito()
  {
    xmlSetExternalEntityLoader(g_carregadorAnterior);
    g_pastaPermitida.clear();
  }
};

QString ifc_escapa(const QString& t) { return t.toHtmlEscaped(); }

// The namespace a schema file declares (empty for none); raises when the
// file cannot be read.
QString ifc_namespaceDoXsd(const QString& arquivo, TErrosXml& erros)
{
  xmlDoc* doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    throw EErro(e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("XSD inválido: ") + arquivo);
  }
  QString ns;
  if (xmlNode* raiz = xmlDocGetRootElement(doc)) {
    xmlChar* t = xmlGetProp(raiz, BAD_CAST "targetNamespace");
    if (t) ns = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
  }
  xmlFreeDoc(doc);
  (void)erros;
  return ns;
}

// One schema made of the configured files in their order: those of the
// configured namespace are included, the others imported under their own.
xmlSchemaPtr ifc_carregaSchemas(const QString& pasta, const QStringList& arquivos, const QString& namespaceCTe)
{
  TErrosXml erros;
  QString corpo;
  for (const QString& nome : arquivos) {
    const QString caminho = QDir(pasta).filePath(nome);
    const QFileInfo info(caminho);
    if (!info.isFile()) throw EErro(QString::fromUtf8("Arquivo não encontrado: ") + caminho);
    if (!QFileInfo(info.canonicalFilePath()).canonicalPath().startsWith(QFileInfo(pasta).canonicalFilePath()))
      throw EErro(QString::fromUtf8("Arquivo fora da pasta dos XSD: ") + caminho);
    const QString ns = ifc_namespaceDoXsd(caminho, erros);
    const QString local = QUrl::fromLocalFile(info.canonicalFilePath()).toString(QUrl::FullyEncoded);
    if (ns == namespaceCTe)
      corpo += QStringLiteral("<xs:include schemaLocation=\"%1\"/>").arg(ifc_escapa(local));
    else
      corpo += QStringLiteral("<xs:import namespace=\"%1\" schemaLocation=\"%2\"/>").arg(ifc_escapa(ns), ifc_escapa(local));
  }
  const QByteArray conjunto =
    (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"%1\" "
                    "elementFormDefault=\"qualified\">")
       .arg(ifc_escapa(namespaceCTe)) +
     corpo + QStringLiteral("</xs:schema>"))
      .toUtf8();
  const QByteArray base = QUrl::fromLocalFile(QDir(QFileInfo(pasta).canonicalFilePath()).filePath(QStringLiteral("conjunto.xsd")))
                            .toString(QUrl::FullyEncoded)
                            .toUtf8();
  TCarregadorRestrito restrito(pasta);
  xmlDoc* doc = xmlReadMemory(conjunto.constData(), int(conjunto.size()), base.constData(), "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) throw EErro(QStringLiteral("Conjunto de XSD inválido."));
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewDocParserCtxt(doc);
  xmlSchemaSetParserStructuredErrors(pc, reinterpret_cast<xmlStructuredErrorFunc>(&TErrosXml::recebe), &erros);
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  xmlFreeDoc(doc);
  if (!schema) throw EErro(erros.primeiro.isEmpty() ? QStringLiteral("XSD inválido.") : erros.primeiro);
  return schema;
}

} // namespace

std::unique_ptr<TClassImportaCTe> TImportaCTeFactory::FCriaImportaCTe(TConexaoBanco* conexao, const QString& arquivo,
                                                                      const QString& pasta, const QString& filial)
{
  (void)filial;
  if (arquivo.isEmpty()) throw EErro(QString::fromUtf8("Nenhum arquivo informado para importação!"));
  if (arquivo.right(3).toUpper() != u"XML")
    throw EErro(QString::fromUtf8("Arquivo inválido para importação!\rFavor selecionar um arquivo válido (Extensão XML)."));
  const QString caminho = QDir(pasta).filePath(arquivo);
  const QString versao = FVersaoArquivoCTe(caminho);

  QString namespaceCTe;
  {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select First 1 PortalFiscal From ParaCTe"));
    q.Open();
    if (!q.IsEmpty()) namespaceCTe = q.Fields(0).AsString().trimmed();
  }
  QString diretorio;
  int codigo = 0;
  {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select First 1 DiretorioXsd, Codigo From ConfCTeImportacao Where VersaoLayout = :V "
                            "Order By Codigo"));
    q.ParamByName(QStringLiteral("V")).setAsString(versao);
    q.Open();
    if (q.IsEmpty())
      throw EErro(QString::fromUtf8("O sistema não está configurado para importar CT-e na versão ") + versao + ". " +
                  u'\r' + QString::fromUtf8("Favor realizar a configuração da entrada de notas diversas, na aba Importação CTe."));
    diretorio = q.Fields(0).AsString().trimmed();
    codigo = q.Fields(1).AsInteger();
  }

  xmlSchemaPtr schema = nullptr;
  try {
    QStringList arquivos;
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select NomeXsd From ConfCTeImportacaoXsd Where CodigoConfCTeImportacao = :C Order By Ordem"));
    q.ParamByName(QStringLiteral("C")).setAsInteger(codigo);
    q.Open();
    while (!q.Eof()) {
      arquivos << q.Fields(0).AsString().trimmed();
      q.Next();
    }
    // Without schemas nothing could be checked: the file is not taken unchecked.
    if (arquivos.isEmpty()) throw EErro(QString::fromUtf8("Nenhum arquivo XSD configurado para a versão ") + versao + u'.');
    if (!QFileInfo(diretorio).isDir()) throw EErro(QString::fromUtf8("Diretório não encontrado: ") + diretorio);
    schema = ifc_carregaSchemas(diretorio, arquivos, namespaceCTe);
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Erro ao carregar os XSD's:\r") + e.mensagem() + u'\r' + QString::fromUtf8(kRodapeXsd));
  }

  QString motivo;
  {
    TErrosXml erros;
    QFile f(caminho);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    xmlDoc* doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
      motivo = QStringLiteral("documento XML malformado");
    } else {
      xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
      xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(&TErrosXml::recebe), &erros);
      const int r = xmlSchemaValidateDoc(vc, doc);
      xmlSchemaFreeValidCtxt(vc);
      xmlFreeDoc(doc);
      if (r != 0) motivo = erros.primeiro.isEmpty() ? QStringLiteral("o documento não atende aos XSD's.") : erros.primeiro;
    }
  }
  xmlSchemaFree(schema);
  if (!motivo.isEmpty()) throw EErro(QString::fromUtf8("Erro ao carregar o XML. %1").arg(motivo));

  if (versao == u"2.00") return std::make_unique<TClassImportaCTe_v200>(caminho);
  if (versao == u"3.00") return std::make_unique<TClassImportaCTe_v300>(caminho);
  if (versao == u"4.00") return std::make_unique<TClassImportaCTe_v400>(caminho);
  throw EErro(QString::fromUtf8("A importação de CT-e trabalha apenas com XML versão 2.00, versão 3.00 e versão 4.00!"));
}
