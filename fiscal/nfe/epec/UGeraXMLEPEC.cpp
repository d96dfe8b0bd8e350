/*
 * Builds the EPEC event batch of one or more notes as XML, has the companion program sign it,
 * checks the signed file against the configured schemas, then sends it and records SEFAZ's answer
 * in COMPLNFE. Generation and sending are separate calls linked by files on disk: both derive the
 * file names from the first note number, so the send must get the same first number as the
 * generation. The branch's PARANFE values are reloaded into shared fields at the start of each
 * phase, and the later helpers rely on them. A refusal travels back as text in saida, and an empty
 * saida means success.
 */
#include "UGeraXMLEPEC.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UTransacao.h"
#include "core/datas/UDatas.h"
#include "fiscal/deploy/UAtualizarNFe.h"
#include "fiscal/esquemas/UConjuntoEsquemas.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/binding/UretEnvEPECXsd.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/support/UExecutaProcesso.h"
#include "fiscal/nfe/support/UMensagemNFe.h"
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QSaveFile>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>

namespace geraepec {

// Used twice: as the namespace of the generated root, and by PValidarXML as the schema namespace
// when the branch has no PORTALFISCAL.
constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

struct TLiberaDoc {
  void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using TDoc = std::unique_ptr<xmlDoc, TLiberaDoc>;

// The pointer borrows the byte array's memory, so it may only be used while that array lives. The
// calls below pass a temporary, which lasts until the end of the full expression; storing the
// result in a variable would leave it dangling.
const xmlChar* xc(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }

// A child element in the document's namespace, with its text when given.
xmlNodePtr PAdicionaElemento(xmlNodePtr pai, const char* tag, const QString& texto = {})
{
  // The element is created without content and the text added afterwards, because xmlNewChild
  // expects content already escaped while xmlNodeAddContent takes raw text. A value such as "A &
  // B" is therefore escaped when the tree is written out. Passing the parent's namespace keeps the
  // child in the same one.
  xmlNodePtr no = xmlNewChild(pai, pai->ns, reinterpret_cast<const xmlChar*>(tag), nullptr);
  if (!texto.isNull()) xmlNodeAddContent(no, xc(texto.toUtf8()));
  return no;
}

void PAtributo(xmlNodePtr no, const char* nome, const QString& valor)
{
  xmlNewProp(no, reinterpret_cast<const xmlChar*>(nome), xc(valor.toUtf8()));
}

// "YYYY-MM-DDTHH:MM:SS" followed by the offset.
QString FDataHoraComFuso(const QDateTime& momento, const QString& fuso)
{
  // Stops the generation here: an invalid QDateTime formats to empty strings, which would put just
  // "T" and the offset in the XML. A valid moment gives, for instance, 2024-03-05T14:07:09-03:00.
  if (!momento.isValid()) throw EConversao(QStringLiteral("data e hora inválidas"));
  return momento.toString(QStringLiteral("yyyy-MM-dd")) + u'T' + momento.toString(QStringLiteral("HH:mm:ss")) + fuso;
}

// Tells whether a state registration should be left out of the event. Case and outer blanks don't
// matter, so " isento " counts as none; the caller then omits the IE element instead of writing it
// empty.
bool semInscricao(const QString& ie)
{
  const QString t = ie.trimmed().toUpper();
  return t.isEmpty() || t == u"ISENTO" || t == u"NAO INSCRITO";
}

// The columns FParametroNFe may read.
const QStringList& colunasParametro()
{
  // FParametroNFe puts the column name into the SQL text itself, since a column can't be a bound
  // parameter. This list is what limits that text, so a new parameter has to be added here before
  // it can be read.
  static const QStringList c = {"VERSAOLAYOUT",       "VERSAOAPL",          "DIRETORIOXML",      "TIPOAMBIENTE",
                                "DIRETORIOXSD",       "UFWS",               "VERSAOCABECXML",    "VERSAODADOSCABECXML",
                                "VERSAOENVILOTEXML",  "VERSAOPROCLOTEXML",  "VERSAOCONTIGXML",   "CERTIFICADOA3",
                                "PORTALFISCAL",       "EXIBIRSENHACERTIFICADO"};
  return c;
}

// Normalises a configured folder so that a file name can simply be appended: "C:\NFe\XML" becomes
// "C:/NFe/XML/". An empty setting stays empty rather than turning into "/", which would point at
// the root.
QString pasta(QString p)
{
  p = p.trimmed();
  p.replace(u'\\', u'/');
  if (!p.isEmpty() && !p.endsWith(u'/')) p += u'/';
  return p;
}

} // namespace geraepec

using namespace geraepec;

TGeraXMLEPEC::TGeraXMLEPEC(TConexaoBanco* conexao) : FConexao(conexao) {}

// Plain concatenation that counts on the trailing slash added by pasta. FDiretorioXML must have
// been loaded by PLeParametrosNFe or PValidarXML beforehand.
QString TGeraXMLEPEC::FArquivo(const QString& nome) const { return FDiretorioXML + nome; }

// Reads one parameter straight from the database, past the values cached in the fields. The name
// is matched trimmed and in upper case, and one outside the list throws before any query is run.
QString TGeraXMLEPEC::FParametroNFe(const QString& filial, const QString& coluna)
{
  const QString c = coluna.trimmed().toUpper();
  if (!colunasParametro().contains(c)) throw EErro(QStringLiteral("Parâmetro da NF-e desconhecido: %1").arg(coluna));
  return nfe::texto(FConexao, QStringLiteral("SELECT %1 FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA").arg(c),
                    {{QStringLiteral("PCODEMPRESA"), filial}})
    .trimmed();
}

void TGeraXMLEPEC::PLeParametrosNFe(const QString& filial)
{
  // The branch's parameters in one reading; without a row every one is empty.
  const nfe::TRespostaConsulta p =
    nfe::linha(FConexao,
               QStringLiteral("SELECT VERSAOLAYOUT, VERSAOAPL, DIRETORIOXML, TIPOAMBIENTE, DIRETORIOXSD, UFWS, "
                              "VERSAOCABECXML, VERSAODADOSCABECXML, VERSAOENVILOTEXML, VERSAOPROCLOTEXML, "
                              "VERSAOCONTIGXML, CERTIFICADOA3, PORTALFISCAL FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), filial}});
  // The index is the column's position in the SELECT above, so a column inserted in the middle
  // shifts all the readings after it. Add new ones at the end.
  const auto coluna = [&p](int i) { return p.vazia ? QString() : p.textos.value(i).trimmed(); };
  FVersaoLayout = coluna(0);
  FVersaoApl = coluna(1);
  FDiretorioXML = pasta(coluna(2));
  FTipoAmbiente = coluna(3);
  m_diretorioXSD = pasta(coluna(4));
  FUFWS = coluna(5);
  FVersaoCabecXML = coluna(6);
  FVersaoDadosCabecXML = coluna(7);
  FVersaoEnviLoteXML = coluna(8);
  FVersaoProcLoteXML = coluna(9);
  FVersaoContigXML = coluna(10);
  m_certificadoA3 = coluna(11);
  m_portalFiscal = coluna(12);
}

// Collects what one event needs from the note, its branch, complement, customer and operation. The
// complement, customer and operation are outer joins, so a note lacking one of them is still
// found; only a missing note or branch row ends in the "not found" error.
TDadosNotaEPEC TGeraXMLEPEC::PLocalizaNota(const QString& filial, const QString& numero, const QString& serie)
{
  TDadosNotaEPEC d;
  try {
    TConsulta q(FConexao);
    nfe::abrir(q,
               QStringLiteral(
                 "SELECT F.CGC, F.INSCEST, F.ESTADO, C.CHAVEACESSO, N.DT_EMISSAO, N.HORAEMISSAO, N.TOTALNF, N.TOTALICM, "
                 "N.TOTALICMSSUBSTRIB AS TOTALST, N.TIPOFRETE, N.CODOPER, O.NOP, CL.ESTADO, CL.CGCCPF, "
                 "CL.DOCUMENTOESTRANGEIRO, CL.INSCEST FROM NFSAIDC N "
                 "JOIN FILIAIS F ON F.CODEMPRESA = N.CODEMPRESA "
                 "LEFT JOIN COMPLNFE C ON C.CODEMPRESA = N.CODEMPRESA AND C.NUMNF = N.NUMNF AND C.SERIE = :PSERIECOMPL "
                 "LEFT JOIN CLIENTE CL ON CL.CODCLIENTE = N.CODCLIENTE "
                 "LEFT JOIN CDOPERC O ON O.CODOPER = N.CODOPER "
                 "WHERE N.CODEMPRESA = :PCODEMPRESA AND N.NUMNF = :PNUMNF AND N.SERIE = :PSERIE"),
               {{QStringLiteral("PCODEMPRESA"), filial},
                {QStringLiteral("PNUMNF"), numero},
                {QStringLiteral("PSERIE"), serie},
                // The NF-e complement keeps the series left-padded to two.
                {QStringLiteral("PSERIECOMPL"), TProcessoNFe::FSerieComplNFe(serie)}});
    if (q.IsEmpty()) throw EErro(QStringLiteral("a nota %1 série %2 não foi encontrada.").arg(numero, serie));
    // Fields are read by position because ESTADO and INSCEST each occur twice in the SELECT, once
    // for the branch and once for the customer, and a name would be ambiguous.
    auto t = [&q](int i) { return q.Fields(i).AsString().trimmed(); };
    d.cgcFilial = t(0);
    d.inscEstFilial = t(1);
    d.estadoFilial = t(2);
    d.chaveAcesso = t(3);
    d.emissao = q.Fields(4).AsDateTime().date();
    d.horaEmissao = t(5);
    d.totalNf = q.Fields(6).AsFloat();
    d.totalIcm = q.Fields(7).AsFloat();
    d.totalSt = q.Fields(8).AsFloat();
    d.tipoFrete = t(9);
    d.codOper = t(10);
    // Kept untrimmed, unlike its neighbours: FRecusaFreteInterestadual looks at fixed character
    // positions of this text.
    d.nop = q.Fields(11).AsString();
    d.estadoCliente = t(12);
    d.cgcCpfCliente = TClassGerarXmlNfe::FApenasDigitos(t(13));
    d.documentoEstrangeiro = t(14);
    d.inscEstCliente = t(15);
  } catch (const EErro& e) {
    // Also catches the "not found" error thrown inside the block, so its text reaches the user
    // behind this same prefix.
    throw EErro(QStringLiteral("Erro ao localizar dados da nota fiscal:") + e.mensagem());
  }
  return d;
}

// Gives the refusal text, or an empty string when the note may go on. Within one state it returns
// before the freight type is converted, so a non-numeric type throws only when the two states
// differ. A customer in "EX" counts as another state too.
QString TGeraXMLEPEC::FRecusaFreteInterestadual(const TDadosNotaEPEC& nota)
{
  if (nota.estadoFilial == nota.estadoCliente) return {};
  bool ok = false;
  const int frete = nota.tipoFrete.toInt(&ok);
  if (!ok) throw EConversao(QStringLiteral("'%1' is not a valid integer value").arg(nota.tipoFrete));
  // Looks at the first and the sixth character. With freight type 1, "5102" is refused by its
  // first character and "6102/5102" by its sixth, while "6102" passes since position 5 is past its
  // end. Freight type 6 or above passes whatever the text.
  if (frete < 6 && (nota.nop.mid(0, 1) == u"5" || nota.nop.mid(5, 1) == u"5"))
    return QString::fromUtf8("Para transmissão em EPEC, a NF-e para consumidor final fora do estado deve ser informado "
                             "o tipo de operação com CFOP fora do estado ou deve ser emitida sem frete.");
  return {};
}

// QString::number ignores the system locale, so the decimal separator is a point even on a
// Brazilian workstation: 1234.5 gives "1234.50".
QString TGeraXMLEPEC::FFormataValor(double valor) { return QString::number(valor, 'f', 2); }

int TGeraXMLEPEC::FCodigoUF(const QString& uf) { return TClassGerarXmlNfe::FCodigoUF(uf.trimmed().toUpper()); }

// Drops empty namespace declarations from the first line only, which is enough because
// PMontarEValidar writes the whole document on that line. It has to run before the signing:
// editing the file afterwards would change signed content.
void TGeraXMLEPEC::PRemoveXmlnsVazio(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return;
  QByteArray conteudo = f.readAll();
  f.close();
  const qsizetype fim = conteudo.indexOf('\n');
  QByteArray primeira = fim < 0 ? conteudo : conteudo.left(fim);
  // The rest starts at the line break itself, so joining the two parts again restores the file's
  // line structure.
  const QByteArray resto = fim < 0 ? QByteArray() : conteudo.mid(fim);
  if (!primeira.contains(" xmlns=\"\"")) return;
  primeira.replace(" xmlns=\"\"", "");
  // QSaveFile replaces the target only on commit, so a failed write leaves the previous file as it
  // was.
  QSaveFile s(arquivo);
  if (s.open(QIODevice::WriteOnly)) {
    s.write(primeira + resto);
    s.commit();
  }
}

// Two ways of reporting: a refusal the user can act on comes back in saida, while a technical
// failure leaves as EErro. Callers have to handle both; a return with saida empty means the signed
// file exists and passed the schemas.
void TGeraXMLEPEC::PGerarXMLEPEC(const QStringList& numeros, const QStringList& series, const QString& filial,
                                 QString& saida)
{
  saida.clear();
  try {
    PMontarEValidar(numeros, series, filial, saida);
  } catch (const EErro& e) {
    // Whatever failed (the database, a conversion, the document), the caller
    // gets a plain error with its text.
    throw EErro(e.mensagem());
  }
}

void TGeraXMLEPEC::PMontarEValidar(const QStringList& numeros, const QStringList& series, const QString& filial,
                                   QString& saida)
{
  // Numbers and series are parallel lists read with the same index below, so lists of different
  // lengths are turned away before anything is touched.
  if (numeros.isEmpty() || numeros.size() != series.size()) {
    saida = QStringLiteral("Nenhuma nota fiscal informada para o EPEC.");
    return;
  }
  // The companion and the schema files written out again.
  {
    TAtualizarNFe implantador(FConexao, filial);
    implantador.setPastaPrograma(FPastaPrograma());
    implantador.PAtualizarNFe(false);
  }
  FExecutavel = FPastaPrograma() + QStringLiteral("ZIV_Assinatura_NF-e.exe");
  PLeParametrosNFe(filial);
  if (FVersaoLayout.isEmpty() || FTipoAmbiente.isEmpty()) {
    saida = QString::fromUtf8("Deverá ser informado os parâmetros de versão e tipo de ambiente da NF-e.");
    return;
  }
  const QString idLote = TProcessoNFe::FProximoIdLote(FConexao).trimmed();
  bool loteOk = false;
  // FProximoIdLote hands back text, and anything that doesn't parse as a whole number is taken as
  // its error message and passed on to the caller. "1042" goes on as the batch id; a sentence ends
  // the generation.
  idLote.toLongLong(&loteOk);
  if (!loteOk) {
    saida = idLote;
    return;
  }

  // The document owns every node linked under it, so the raw node pointers below are never freed
  // one by one, and the early returns in the loop release the whole tree.
  TDoc doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
  xmlNodePtr raiz = xmlNewDocNode(doc.get(), nullptr, reinterpret_cast<const xmlChar*>("envEvento"), nullptr);
  xmlDocSetRootElement(doc.get(), raiz);
  // The namespace is declared on the root once it exists, and must be set before the first child
  // is added: PAdicionaElemento copies the parent's namespace to each child.
  xmlSetNs(raiz, xmlNewNs(raiz, reinterpret_cast<const xmlChar*>(kNamespaceNFe), nullptr));
  PAtributo(raiz, "versao", QStringLiteral("1.00"));
  PAdicionaElemento(raiz, "idLote", idLote);

  // Both times carry the workstation's UTC offset, summer time considered.
  const QString fuso = FFusoHorario(true);
  // Read once before the loop, so all events of the batch carry the same dhEvento. The relogio
  // hook, when set, supplies a fixed time instead.
  const QDateTime agora = relogio ? relogio() : QDateTime::currentDateTime();
  for (int i = 0; i < numeros.size(); ++i) {
    const TDadosNotaEPEC n = PLocalizaNota(filial, numeros[i], series[i]);
    // One refused note ends the whole batch. Nothing has been written at this point, so no partial
    // file results.
    if (const QString recusa = FRecusaFreteInterestadual(n); !recusa.isEmpty()) {
      saida = recusa;
      return;
    }
    // Elements come out in the order of these calls, and the finished file is validated against
    // the schemas. Reordering lines or adding an element is only possible where the schemas allow
    // it.
    xmlNodePtr evento = PAdicionaElemento(raiz, "evento");
    PAtributo(evento, "versao", QStringLiteral("1.00"));
    xmlNodePtr inf = PAdicionaElemento(evento, "infEvento");
    // The Id repeats values that also appear as elements: the event type 110140, the access key
    // and the sequence, here as two digits. With a 44-digit key it has 2 + 6 + 44 + 2 = 54
    // characters. Changing tpEvento or nSeqEvento below means changing this line as well.
    PAtributo(inf, "Id", QStringLiteral("ID110140") + n.chaveAcesso + QStringLiteral("01"));
    PAdicionaElemento(inf, "cOrgao", QStringLiteral("91"));
    PAdicionaElemento(inf, "tpAmb", FTipoAmbiente);
    const QString cgc = TClassGerarXmlNfe::FApenasDigitos(n.cgcFilial);
    // The kind of document is decided by length alone: 14 digits or more go out as CNPJ, anything
    // shorter, such as 11 digits, as CPF. The customer's document below follows the same rule.
    PAdicionaElemento(inf, cgc.size() >= 14 ? "CNPJ" : "CPF", cgc);
    PAdicionaElemento(inf, "chNFe", n.chaveAcesso);
    PAdicionaElemento(inf, "dhEvento", FDataHoraComFuso(agora, fuso));
    PAdicionaElemento(inf, "tpEvento", QStringLiteral("110140"));
    PAdicionaElemento(inf, "nSeqEvento", QStringLiteral("1"));
    PAdicionaElemento(inf, "verEvento", QStringLiteral("1.00"));
    xmlNodePtr det = PAdicionaElemento(inf, "detEvento");
    PAtributo(det, "versao", QStringLiteral("1.00"));
    PAdicionaElemento(det, "descEvento", QStringLiteral("EPEC"));
    PAdicionaElemento(det, "cOrgaoAutor", QString::number(FCodigoUF(n.estadoFilial)));
    PAdicionaElemento(det, "tpAutor", QStringLiteral("1"));
    PAdicionaElemento(det, "verAplic", FVersaoApl);
    PAdicionaElemento(det, "dhEmi",
                      FDataHoraComFuso(TClassGerarXmlNfe::FDataHoraTexto(
                                         n.emissao.toString(QStringLiteral("dd/MM/yyyy")), n.horaEmissao),
                                       fuso));
    // A fresh context for each note, so nothing kept in it for one operation code can reach the
    // next note.
    TContextoNFe contexto;
    PAdicionaElemento(det, "tpNF", TClassGerarXmlNfe::FTipoNF(FConexao, n.codOper, contexto));
    if (!semInscricao(n.inscEstFilial))
      PAdicionaElemento(det, "IE", TClassGerarXmlNfe::FApenasDigitos(n.inscEstFilial));
    xmlNodePtr dest = PAdicionaElemento(det, "dest");
    PAdicionaElemento(dest, "UF", n.estadoCliente);
    // A foreign customer is identified by the foreign document, even when a CNPJ or CPF is on
    // record.
    if (n.estadoCliente == u"EX") PAdicionaElemento(dest, "idEstrangeiro", n.documentoEstrangeiro);
    else PAdicionaElemento(dest, n.cgcCpfCliente.size() >= 14 ? "CNPJ" : "CPF", n.cgcCpfCliente);
    if (!semInscricao(n.inscEstCliente))
      PAdicionaElemento(dest, "IE", TClassGerarXmlNfe::FApenasDigitos(n.inscEstCliente));
    PAdicionaElemento(dest, "vNF", FFormataValor(n.totalNf));
    PAdicionaElemento(dest, "vICMS", FFormataValor(n.totalIcm));
    PAdicionaElemento(dest, "vST", FFormataValor(n.totalSt));
  }

  const QString n = numeros.first();
  const QString naoAssinado = FArquivo(QStringLiteral("XML_EPEC") + n + QStringLiteral(".XML"));
  // PEnviarEPEC builds this same name again to find the file to send; the two places must stay in
  // step.
  const QString assinado = FArquivo(QStringLiteral("NFE_EPECASSINADO") + n + QStringLiteral(".XML"));
  {
    // The declaration and the whole document on the first line.
    xmlBufferPtr b = xmlBufferCreate();
    // Level and format are both 0, so no indentation or line breaks are added. That keeps the
    // document on one line, as PRemoveXmlnsVazio needs.
    xmlNodeDump(b, doc.get(), raiz, 0, 0);
    // Copies the bytes by length while the buffer still exists; it is freed on the next line.
    const QByteArray corpo(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    QSaveFile f(naoAssinado);
    if (!f.open(QIODevice::WriteOnly) || f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo + "\r\n") < 0 ||
        !f.commit())
      throw EErro(QString::fromUtf8("Não foi possível gravar o arquivo %1.").arg(naoAssinado));
  }
  PRemoveXmlnsVazio(naoAssinado);

  // A signed file of an earlier attempt must not pass for this one's; a
  // signing that failed shows up as the signed file missing.
  QFile::remove(assinado);
  // The assinador hook takes the place of the companion program when set. Either way the outcome
  // is judged by the file: if no signed file appears, PValidarXML can't load it and reports that
  // in saida.
  if (assinador) assinador(naoAssinado, assinado);
  else FAssinaComCompanheiro(naoAssinado, assinado, filial);
  PValidarXML(QStringLiteral("EPC"), QStringLiteral("NFE_EPECASSINADO") + n + QStringLiteral(".XML"), filial, saida);
}

// Relies on FExecutavel and m_certificadoA3 having been filled by PMontarEValidar. It returns
// nothing: the caller learns the outcome from the signed file.
void TGeraXMLEPEC::FAssinaComCompanheiro(const QString& naoAssinado, const QString& assinado, const QString& filial)
{
  const QStringList argumentos{FExecutavel, QStringLiteral("assina"), QStringLiteral("infEvento"), naoAssinado, assinado};
  QByteArray saidaProcesso, erro;
  FExecutaProcesso(argumentos, saidaProcesso, erro, 3600000, m_certificadoA3 == u"S",
                   FParametroNFe(filial, QStringLiteral("EXIBIRSENHACERTIFICADO")),
                   TProcessoNFe::FEntradaAssinador(FConexao, filial));
  TProcessoNFe::PGravaIniCertificado(FConexao, filial);
}

// Checks a file of the XML folder against the schema set registered for its type; saida stays
// empty when it is valid. It reads its own folders and namespace from the database, so it doesn't
// depend on PLeParametrosNFe having run.
void TGeraXMLEPEC::PValidarXML(const QString& tipoArquivo, const QString& arquivo, const QString& filial, QString& saida)
{
  saida.clear();
  m_diretorioXSD = pasta(FParametroNFe(filial, QStringLiteral("DIRETORIOXSD")));
  FDiretorioXML = pasta(FParametroNFe(filial, QStringLiteral("DIRETORIOXML")));
  QString ns = FParametroNFe(filial, QStringLiteral("PORTALFISCAL"));
  if (ns.isEmpty()) ns = QString::fromLatin1(kNamespaceNFe);
  QStringList arquivos;
  {
    TConsulta q(FConexao);
    nfe::abrir(q, QStringLiteral("SELECT NOMEARQUIVO FROM PARANFEXSD WHERE TIPOARQUIVO = :PTIPO ORDER BY ORDEM"),
               {{QStringLiteral("PTIPO"), tipoArquivo}});
    for (q.First(); !q.Eof(); q.Next()) arquivos << q.Fields(0).AsString().trimmed();
  }
  xmlSchemaPtr esquema = nullptr;
  try {
    if (arquivos.isEmpty())
      throw EErro(QStringLiteral("nenhum arquivo configurado para o tipo %1.").arg(tipoArquivo));
    esquema = FCarregarConjuntoEsquemas(m_diretorioXSD, arquivos, ns);
  } catch (const EErro& e) {
    saida = QStringLiteral("Erro ao carregar os XSD's: %1").arg(e.mensagem());
    return;
  }
  // Takes ownership right after loading, so the returns below all free the schema. It has to
  // outlive the validation context, which is released explicitly further down.
  std::unique_ptr<xmlSchema, void (*)(xmlSchemaPtr)> libera(esquema, xmlSchemaFree);
  // No network, no DTD, no entities.
  TDoc doc(xmlReadFile(QFile::encodeName(FArquivo(arquivo)).constData(), nullptr, FOpcoesLeituraSegura()));
  if (!doc) {
    // xmlGetLastError may have nothing to tell, or an error without a message; the file's path is
    // then shown instead.
    const xmlError* e = xmlGetLastError();
    saida = QStringLiteral("Erro ao carregar o XML. %1")
              .arg(e && e->message ? QString::fromUtf8(e->message).trimmed() : FArquivo(arquivo));
    return;
  }
  // Carries the first error out of the callback. The lambda can't capture anything, since libxml2
  // wants a plain C function pointer, so it gets this object through the user-data argument.
  struct TPrimeiroErro {
    bool achou = false;
    int linha = 0, coluna = 0;
    QString motivo, fonte;
  } erro;
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema);
  xmlSchemaSetValidStructuredErrors(
    vc,
    [](void* dados, xmlError* e) {
      auto* p = static_cast<TPrimeiroErro*>(dados);
      // The first error names the refusal; warnings do not refuse.
      if (p->achou || !e || e->level == XML_ERR_WARNING) return;
      p->achou = true;
      p->linha = e->line;
      // libxml2 reports the column in int2, with 0 when it has none.
      p->coluna = e->int2;
      p->motivo = QString::fromUtf8(e->message ? e->message : "").trimmed();
      if (e->node) {
        // Dumps the offending node as text, so the message shows the content that was refused and
        // not just its position.
        xmlBufferPtr b = xmlBufferCreate();
        xmlNodeDump(b, static_cast<xmlNodePtr>(e->node)->doc, static_cast<xmlNodePtr>(e->node), 0, 0);
        p->fonte = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(b)));
        xmlBufferFree(b);
      }
    },
    &erro);
  const int r = xmlSchemaValidateDoc(vc, doc.get());
  xmlSchemaFreeValidCtxt(vc);
  // Zero is the only result that means valid. A positive value is a validation error and -1 an
  // internal one, which may come without any callback; hence the general text used below when no
  // reason was collected.
  if (r == 0) return;
  saida = QStringLiteral("Erro na linha %1, coluna %2: %3\r\n%4")
            .arg(QString::number(erro.linha), QString::number(erro.coluna),
                 erro.motivo.isEmpty() ? QString::fromUtf8("O documento não atende aos XSD's.") : erro.motivo,
                 erro.fonte);
}

// ---------------------------------------------------------------- sending

QByteArray TGeraXMLEPEC::FExecutaCompanheiro(const QStringList& argumentos, const QString& filial)
{
  // With the executor hook set, no process is started and the certificate settings aren't written;
  // the hook's bytes stand for the companion's output.
  if (executor) return executor(argumentos);
  QByteArray saidaProcesso, erro;
  FExecutaProcesso(argumentos, saidaProcesso, erro, 3600000, m_certificadoA3 == u"S",
                   FParametroNFe(filial, QStringLiteral("EXIBIRSENHACERTIFICADO")),
                   TProcessoNFe::FEntradaAssinador(FConexao, filial));
  TProcessoNFe::PGravaIniCertificado(FConexao, filial);
  return saidaProcesso;
}

QString TGeraXMLEPEC::FURLWebService(const QString& uf, const QString& tipo, const QString& ambiente,
                                     const QString& versao)
{
  // The arguments change order here: version comes second and type last. All are strings, so a
  // swapped pair would still compile and just look up the wrong address.
  return TProcessoNFe::FUrlWebService(FConexao, uf, versao, ambiente, tipo);
}

bool TGeraXMLEPEC::FAguardaArquivo(const QString& arquivo)
{
  // Waits before each look, up to 201 x 300 ms, about 60 seconds in all. Even a file already there
  // costs one pause. Without the espera hook the calling thread is blocked meanwhile.
  for (int i = 0; i < 201; ++i) {
    if (espera) espera(300);
    else QThread::msleep(300);
    if (QFile::exists(arquivo)) return true;
  }
  return false;
}

// Keeps the clock time as written and drops the offset and any fraction:
// "2024-03-05T14:07:09-03:00" gives 5 March 2024, 14:07:09, with no conversion to local time. Text
// without a "T" or with a malformed date or time throws.
QDateTime TGeraXMLEPEC::FDataHoraXML(const QString& texto)
{
  const QString t = texto.trimmed();
  const QDate dia = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  const qsizetype pos = t.indexOf(u'T');
  const QTime hora = pos < 0 ? QTime() : QTime::fromString(t.mid(pos + 1, 8), QStringLiteral("HH:mm:ss"));
  if (!dia.isValid() || !hora.isValid()) throw EConversao(QStringLiteral("'%1' is not a valid date and time").arg(texto));
  return QDateTime(dia, hora);
}

// Sends the file signed by PGerarXMLEPEC. Unlike there, an EErro doesn't leave this method: its
// text ends up in saida. The keys must be in the same order as the numbers, since the answer is
// matched to the notes through them.
void TGeraXMLEPEC::PEnviarEPEC(const QString& filial, const QStringList& numeros, const QStringList& series,
                               const QStringList& chaves, QString& saida)
{
  saida.clear();
  try {
    if (numeros.isEmpty()) throw EErro(QStringLiteral("Nenhuma nota fiscal informada para o EPEC."));
    FExecutavel = FPastaPrograma() + QStringLiteral("ZIV_Assinatura_NF-e.exe");
    PLeParametrosNFe(filial);
    const QString n = numeros.first();
    const QString retorno = QStringLiteral("RetEnvioEPEC") + n + QStringLiteral(".xml");
    FURLEPEC = FURLWebService(QStringLiteral("SN"), QStringLiteral("8"), FTipoAmbiente, FVersaoLayout);
    if (FURLEPEC.isEmpty()) {
      saida = QString::fromUtf8("A URL para envio do EPEC para SEFAZ não foi cadastrada.");
      return;
    }
    // An answer of an earlier attempt must not pass for this one's.
    QFile::remove(FArquivo(retorno));
    const QStringList argumentos{FExecutavel,
                                 QStringLiteral("epecrecepcao"),
                                 FURLEPEC,
                                 QString::number(FCodigoUF(FUFWS)) + QStringLiteral(";4.00"),
                                 FArquivo(QStringLiteral("NFE_EPECASSINADO") + n + QStringLiteral(".XML")),
                                 FArquivo(retorno)};
    const QByteArray saidaCompanheiro = FExecutaCompanheiro(argumentos, filial);
    {
      // The command and what the companion said, beside the answer.
      QSaveFile registro(FArquivo(retorno) + QStringLiteral(".txt"));
      // The record is a by-product: if it can't be opened, the send goes on. The quotes belong to
      // the written text only; the companion received the plain arguments.
      if (registro.open(QIODevice::WriteOnly)) {
        QStringList linha = argumentos.mid(0, 2);
        for (const QString& a : argumentos.mid(2)) linha << u'"' + a + u'"';
        registro.write(linha.join(u' ').toUtf8() + "\r\n" + saidaCompanheiro + "\r\n");
        registro.commit();
      }
    }
    if (!FAguardaArquivo(FArquivo(retorno))) {
      saida = QString::fromUtf8("Arquivo de retorno %1 não encontrado no diretório.").arg(retorno);
      return;
    }
    PTrataRetornoEPEC(filial, numeros, series, chaves, FArquivo(retorno), saida);
  } catch (const EErro& e) {
    saida = e.mensagem();
  }
}

// Runs one UPDATE of COMPLNFE in its own transaction and returns the error text, empty on success.
// The statement must use the parameter names added here. As each note is confirmed separately, a
// failure in one doesn't undo those already written.
QString TGeraXMLEPEC::FGravaComplNFe(const QString& sql, const QString& filial, const QString& numero,
                                     const QString& serie, const QList<QPair<QString, QVariant>>& valores)
{
  try {
    TTransacao t(FConexao);
    TConsulta q(FConexao);
    nfe::TValores todos = valores;
    todos << qMakePair(QStringLiteral("PCODEMPRESA"), QVariant(filial))
          << qMakePair(QStringLiteral("PNUMNF"), QVariant(numero))
          << qMakePair(QStringLiteral("PSERIE"), QVariant(TProcessoNFe::FSerieComplNFe(serie)));
    q.setSQL(sql);
    nfe::vincular(q, todos);
    q.ExecSQL();
    t.confirmar();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  return {};
}

// Stores the raw answer for all the notes first and interprets it afterwards, so the XML is kept
// even when SEFAZ refused the batch. STATUSCONTING goes to 'R' here and to 'E' only for a note
// whose registered event is found.
void TGeraXMLEPEC::PTrataRetornoEPEC(const QString& filial, const QStringList& numeros, const QStringList& series,
                                     const QStringList& chaves, const QString& arquivo, QString& saida)
{
  saida.clear();
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    saida = QString::fromUtf8("Arquivo de retorno %1 não encontrado no diretório.").arg(QFileInfo(arquivo).fileName());
    return;
  }
  QString texto = QString::fromUtf8(f.readAll());
  f.close();
  texto.remove(u'\r').replace(u'\n', QString());
  // A declaration followed by one more: the first goes, in the file too. A
  // file that begins with its root element keeps its start tag.
  const qsizetype fimPrimeira = texto.indexOf(u'>');
  if (fimPrimeira >= 0 && texto.trimmed().startsWith(QStringLiteral("<?xml")) &&
      texto.mid(fimPrimeira + 1).contains(QStringLiteral("UTF-8"))) {
    texto = texto.mid(fimPrimeira + 1);
    // The file must be rewritten along with the text, because LoadretEnvEvento below reads the
    // file again and not this string.
    QSaveFile s(arquivo);
    if (s.open(QIODevice::WriteOnly)) {
      s.write(texto.toUtf8());
      s.commit();
    }
  }
  for (int i = 0; i < numeros.size(); ++i) {
    const QString erro = FGravaComplNFe(
      QStringLiteral("UPDATE COMPLNFE SET XMLCONTINGRETORNO = :PXML, STATUSCONTING = 'R' WHERE CODEMPRESA = :PCODEMPRESA "
                     "AND NUMNF = :PNUMNF AND SERIE = :PSERIE"),
      filial, numeros[i], series.value(i), {{QStringLiteral("PXML"), texto.toUtf8()}});
    // The loop goes on after a failed note, so the others still get their answer; if several fail,
    // the last message is the one left in saida.
    if (!erro.isEmpty()) saida = erro;
  }
  const retEnvEPEC_v100::IXMLTRetEnvEvento resposta = retEnvEPEC_v100::LoadretEnvEvento(arquivo);
  TMensagemnfeDao mensagens(FConexao);
  // Two levels are checked in turn: the batch must have come back with 128, and then its first
  // event with 136. Any other code is turned into a message by FMensagemAmigavel and ends the
  // handling before a protocol is written.
  if (resposta->Get_cStat().trimmed() != u"128") {
    mensagens.FMensagemAmigavel(resposta->Get_cStat().trimmed(), resposta->Get_xMotivo(), false, numeros.first(), filial,
                                series.value(0), saida);
    return;
  }
  const retEnvEPEC_v100::IXMLTRetEventoList eventos = resposta->Get_retEvento();
  const retEnvEPEC_v100::IXMLInfEvento primeiro = eventos->Get_Item(0)->Get_infEvento();
  if (primeiro->Get_cStat().trimmed() != u"136") {
    mensagens.FMensagemAmigavel(primeiro->Get_cStat().trimmed(), primeiro->Get_xMotivo(), false, numeros.first(), filial,
                                series.value(0), saida);
    return;
  }
  for (int e = 0; e < eventos->Count(); ++e) {
    const retEnvEPEC_v100::IXMLInfEvento inf = eventos->Get_Item(e)->Get_infEvento();
    for (int i = 0; i < numeros.size(); ++i) {
      // Events are paired with notes by access key and not by position, so the answer may list
      // them in another order. If the answer brings key B before key A, each protocol still
      // reaches its own note. A key list that is too short yields an empty key, which matches no
      // filled one.
      if (chaves.value(i).trimmed() != inf->Get_chNFe().trimmed()) continue;
      const QString erro = FGravaComplNFe(
        QStringLiteral("UPDATE COMPLNFE SET STATUSCONTING = 'E', PROTOCOLOCONTING = :PPROT, DATAHORACONTING = :PDATA "
                       "WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"),
        filial, numeros[i], series.value(i),
        {{QStringLiteral("PPROT"), inf->Get_nProt().trimmed()},
         {QStringLiteral("PDATA"), FDataHoraXML(inf->Get_dhRegEvento())}});
      if (!erro.isEmpty()) saida = erro;
    }
  }
}
