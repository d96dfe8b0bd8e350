#include "fiscal/cte/UClassImportaCTe.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <libxml/parser.h>
#include <libxml/tree.h>

TClassImportaCTe::~TClassImportaCTe() = default;

namespace {

bool ic_ehCTe(const xmlNode* no, const char* nome)
{
  return no && no->type == XML_ELEMENT_NODE && xmlStrcmp(no->name, BAD_CAST nome) == 0 && no->ns &&
         xmlStrcmp(no->ns->href, BAD_CAST kNamespaceCTe) == 0;
}

const xmlNode* ic_filho(const xmlNode* no, const QByteArray& nome)
{
  if (!no) return nullptr;
  for (const xmlNode* f = no->children; f; f = f->next)
    if (ic_ehCTe(f, nome.constData())) return f;
  return nullptr;
}

const xmlNode* ic_caminho(const xmlNode* raiz, const QStringList& caminho)
{
  const xmlNode* no = raiz;
  for (const QString& parte : caminho) no = ic_filho(no, parte.toLatin1());
  return no;
}

// The text of an element: empty without one; an element that holds elements
// has no single text.
QString ic_texto(const xmlNode* no)
{
  if (!no) return {};
  QByteArray t;
  for (const xmlNode* f = no->children; f; f = f->next) {
    if (f->type == XML_ELEMENT_NODE) throw EErro(QStringLiteral("Element does not contain a single text node"));
    if ((f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE) && f->content)
      t += reinterpret_cast<const char*>(f->content);
  }
  return QString::fromUtf8(t);
}

// Parsed with no network, no DTD loading and no entity substitution.
constexpr int kOpcoesLeitura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Files larger than this are not CT-e documents.
constexpr qint64 kTamanhoMaximo = 32 * 1024 * 1024;

xmlDoc* ic_carrega(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Arquivo não encontrado: ") + arquivo);
  if (f.size() > kTamanhoMaximo) throw EErro(QString::fromUtf8("NF escolhida para a importação não é válida!"));
  const QByteArray bytes = f.readAll();
  xmlDoc* doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, kOpcoesLeitura);
  if (!doc || !ic_ehCTe(xmlDocGetRootElement(doc), "cteProc")) {
    if (doc) xmlFreeDoc(doc);
    throw EErro(QString::fromUtf8("NF escolhida para a importação não é válida!"));
  }
  return doc;
}

QString ic_versao(const xmlNode* raiz)
{
  const xmlNode* inf = ic_caminho(raiz, {QStringLiteral("CTe"), QStringLiteral("infCte")});
  if (!inf) return {};
  xmlChar* v = xmlGetProp(inf, BAD_CAST "versao");
  const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
  xmlFree(v);
  return r;
}

} // namespace

struct TClassImportaCTeXml::Dados {
  xmlDoc* doc = nullptr;
  ~Dados()
  {
    if (doc) xmlFreeDoc(doc);
  }
  const xmlNode* raiz() const { return xmlDocGetRootElement(doc); }
};

TClassImportaCTeXml::TClassImportaCTeXml(const QString& arquivo, const char* tomador)
  : d(std::make_unique<Dados>()), m_tomador(tomador)
{
  d->doc = ic_carrega(arquivo);
}

TClassImportaCTeXml::~TClassImportaCTeXml() = default;

QString TClassImportaCTeXml::texto(const QStringList& caminho) const { return ic_texto(ic_caminho(d->raiz(), caminho)); }

int TClassImportaCTeXml::quantidade(const QStringList& lista) const
{
  const xmlNode* pai = ic_caminho(d->raiz(), lista.mid(0, lista.size() - 1));
  const QByteArray nome = lista.last().toLatin1();
  int n = 0;
  if (pai)
    for (const xmlNode* f = pai->children; f; f = f->next)
      if (ic_ehCTe(f, nome.constData())) ++n;
  return n;
}

QString TClassImportaCTeXml::textoItem(const QStringList& lista, int indice, const char* campo) const
{
  const xmlNode* pai = ic_caminho(d->raiz(), lista.mid(0, lista.size() - 1));
  const QByteArray nome = lista.last().toLatin1();
  int n = 0;
  if (pai && indice >= 0)
    for (const xmlNode* f = pai->children; f; f = f->next)
      if (ic_ehCTe(f, nome.constData()) && n++ == indice) return ic_texto(ic_filho(f, QByteArray(campo)));
  throw EErro(QStringLiteral("List index out of bounds (%1)").arg(indice));
}

QString TClassImportaCTeXml::FTomador() const
{
  const QString primeiro = texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"),
                                  QString::fromLatin1(m_tomador), QStringLiteral("toma")});
  if (!primeiro.isEmpty()) return primeiro;
  return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("toma4"),
                QStringLiteral("toma")});
}

QString TClassImportaCTeXml::FVersao() const { return ic_versao(d->raiz()); }

QString FVersaoArquivoCTe(const QString& arquivo)
{
  xmlDoc* doc = ic_carrega(arquivo);
  const QString v = ic_versao(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  return v;
}

QString TClassImportaCTeXml::FIdeCFOP() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("CFOP")}); }
QString TClassImportaCTeXml::FProtChCTe() const { return texto({QStringLiteral("protCTe"), QStringLiteral("infProt"), QStringLiteral("chCTe")}); }
QString TClassImportaCTeXml::FIdeDhEmi() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("dhEmi")}); }
QString TClassImportaCTeXml::FDestCNPJ() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("dest"), QStringLiteral("CNPJ")}); }
QString TClassImportaCTeXml::FDestCPF() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("dest"), QStringLiteral("CPF")}); }
QString TClassImportaCTeXml::FDestIE() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("dest"), QStringLiteral("IE")}); }
QString TClassImportaCTeXml::FDestXNome() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("dest"), QStringLiteral("xNome")}); }
QString TClassImportaCTeXml::FEmitXBairro() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("xBairro")}); }
QString TClassImportaCTeXml::FEmitCEP() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("CEP")}); }
QString TClassImportaCTeXml::FEmitCNPJ() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("CNPJ")}); }
QString TClassImportaCTeXml::FEmitCMun() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("cMun")}); }
QString TClassImportaCTeXml::FEmitXCpl() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("xCpl")}); }
QString TClassImportaCTeXml::FEmitXFant() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("xFant")}); }
QString TClassImportaCTeXml::FEmitFone() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("fone")}); }
QString TClassImportaCTeXml::FEmitIE() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("IE")}); }
QString TClassImportaCTeXml::FEmitXLgr() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("xLgr")}); }
QString TClassImportaCTeXml::FEmitXNome() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("xNome")}); }
QString TClassImportaCTeXml::FEmitXMun() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("xMun")}); }
QString TClassImportaCTeXml::FEmitNro() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("nro")}); }
QString TClassImportaCTeXml::FEmitUF() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("emit"), QStringLiteral("enderEmit"), QStringLiteral("UF")}); }
QString TClassImportaCTeXml::FICMS00CST() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS00"), QStringLiteral("CST")}); }
QString TClassImportaCTeXml::FICMS00PICMS() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS00"), QStringLiteral("pICMS")}); }
QString TClassImportaCTeXml::FICMS00VBC() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS00"), QStringLiteral("vBC")}); }
QString TClassImportaCTeXml::FICMS00VICMS() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS00"), QStringLiteral("vICMS")}); }
QString TClassImportaCTeXml::FICMS20CST() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS20"), QStringLiteral("CST")}); }
QString TClassImportaCTeXml::FICMS20PICMS() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS20"), QStringLiteral("pICMS")}); }
QString TClassImportaCTeXml::FICMS20PRedBC() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS20"), QStringLiteral("pRedBC")}); }
QString TClassImportaCTeXml::FICMS20VBC() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS20"), QStringLiteral("vBC")}); }
QString TClassImportaCTeXml::FICMS20VICMS() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS20"), QStringLiteral("vICMS")}); }
QString TClassImportaCTeXml::FICMS45CST() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS45"), QStringLiteral("CST")}); }
QString TClassImportaCTeXml::FICMS60CST() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS60"), QStringLiteral("CST")}); }
QString TClassImportaCTeXml::FICMS60PICMSSTRet() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS60"), QStringLiteral("pICMSSTRet")}); }
QString TClassImportaCTeXml::FICMS60VBCSTRet() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS60"), QStringLiteral("vBCSTRet")}); }
QString TClassImportaCTeXml::FICMS60VCred() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS60"), QStringLiteral("vCred")}); }
QString TClassImportaCTeXml::FICMS60VICMSSTRet() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS60"), QStringLiteral("vICMSSTRet")}); }
QString TClassImportaCTeXml::FICMS90CST() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS90"), QStringLiteral("CST")}); }
QString TClassImportaCTeXml::FICMS90PICMS() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS90"), QStringLiteral("pICMS")}); }
QString TClassImportaCTeXml::FICMS90PRedBC() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS90"), QStringLiteral("pRedBC")}); }
QString TClassImportaCTeXml::FICMS90VBC() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS90"), QStringLiteral("vBC")}); }
QString TClassImportaCTeXml::FICMS90VCred() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS90"), QStringLiteral("vCred")}); }
QString TClassImportaCTeXml::FICMS90VICMS() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMS90"), QStringLiteral("vICMS")}); }
QString TClassImportaCTeXml::FICMSOutraUFCST() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMSOutraUF"), QStringLiteral("CST")}); }
QString TClassImportaCTeXml::FICMSOutraUFPICMS() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMSOutraUF"), QStringLiteral("pICMSOutraUF")}); }
QString TClassImportaCTeXml::FICMSOutraUFPRedBC() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMSOutraUF"), QStringLiteral("pRedBCOutraUF")}); }
QString TClassImportaCTeXml::FICMSOutraUFVBC() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMSOutraUF"), QStringLiteral("vBCOutraUF")}); }
QString TClassImportaCTeXml::FICMSOutraUFVICMS() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("imp"), QStringLiteral("ICMS"), QStringLiteral("ICMSOutraUF"), QStringLiteral("vICMSOutraUF")}); }
QString TClassImportaCTeXml::FIdeMod() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("mod")}); }
QString TClassImportaCTeXml::FIdeNCT() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("nCT")}); }
QString TClassImportaCTeXml::FComplXObs() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("compl"), QStringLiteral("xObs")}); }
QString TClassImportaCTeXml::FIdeSerie() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("serie")}); }
QString TClassImportaCTeXml::FIdeTpCTe() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("tpCTe")}); }
QString TClassImportaCTeXml::FVPrestVRec() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("vPrest"), QStringLiteral("vRec")}); }
QString TClassImportaCTeXml::FVPrestVTPrest() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("vPrest"), QStringLiteral("vTPrest")}); }
QString TClassImportaCTeXml::FIdeUFIni() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("UFIni")}); }
QString TClassImportaCTeXml::FIdeCMunIni() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("cMunIni")}); }
QString TClassImportaCTeXml::FIdeUFFim() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("UFFim")}); }
QString TClassImportaCTeXml::FIdeCMunFim() const { return texto({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("ide"), QStringLiteral("cMunFim")}); }
QString TClassImportaCTeXml::FInfNFeChave(int indice) const { return textoItem({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("infCTeNorm"), QStringLiteral("infDoc"), QStringLiteral("infNFe")}, indice, "chave"); }
QString TClassImportaCTeXml::FDupDVenc(int indice) const { return textoItem({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("infCTeNorm"), QStringLiteral("cobr"), QStringLiteral("dup")}, indice, "dVenc"); }
QString TClassImportaCTeXml::FDupNDup(int indice) const { return textoItem({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("infCTeNorm"), QStringLiteral("cobr"), QStringLiteral("dup")}, indice, "nDup"); }
QString TClassImportaCTeXml::FDupVDup(int indice) const { return textoItem({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("infCTeNorm"), QStringLiteral("cobr"), QStringLiteral("dup")}, indice, "vDup"); }
int TClassImportaCTeXml::FQtdeDup() const { return quantidade({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("infCTeNorm"), QStringLiteral("cobr"), QStringLiteral("dup")}); }
int TClassImportaCTeXml::FQtdeInfNFe() const { return quantidade({QStringLiteral("CTe"), QStringLiteral("infCte"), QStringLiteral("infCTeNorm"), QStringLiteral("infDoc"), QStringLiteral("infNFe")}); }
