// What SEFAZ answered about a lot: the lot result asked for with the NF-e
// tool, the storage of each protocol in COMPLNFE (status, protocol, the
// distribution document), the queue of the authorised notes and the text the
// send window shows.
#include "UProcessoNFe.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/nfe/support/UMensagemNFe.h"
#include "fiscal/sinc/UClassesDisponibilizaNFe.h"
#include "fiscal/sinc/UNFeZIVService.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace retornonfe {

const QString kRemetenteRetorno = QStringLiteral("TClassGerarXmlNfe");
// Marks a refusal in the text FRetornoStatusLote returns; that method tests for it first so that
// the mark is not put twice.
const QString kRejeicaoRetorno = QStringLiteral("-Rejeicao-");

TLog* log() { return FInstanciaLog(); }

// The lot answer and the synchronous answer have protocol types of their own in the bindings. Both
// are copied into one plain structure here, so matching, storage and document assembly are written
// once. Key, protocol number and status are trimmed because they are later compared or stored.
template <class P>
TProtocoloSefaz protocoloDe(const std::shared_ptr<P>& p)
{
  TProtocoloSefaz r;
  r.versao = p->Get_versao().trimmed();
  const auto inf = p->Get_infProt();
  r.tpAmb = inf->Get_tpAmb();
  r.verAplic = inf->Get_verAplic();
  r.chNFe = inf->Get_chNFe().trimmed();
  r.dhRecbto = inf->Get_dhRecbto();
  r.nProt = inf->Get_nProt().trimmed();
  r.digVal = inf->Get_digVal();
  r.cStat = inf->Get_cStat().trimmed();
  r.xMotivo = inf->Get_xMotivo();
  r.cMsg = inf->Get_cMsg();
  r.xMsg = inf->Get_xMsg();
  return r;
}

// Whether the element has a child element of that local name (the bindings
// create an absent child when it is asked for).
bool temFilho(xmlNodePtr no, const char* nome)
{
  for (xmlNodePtr c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST nome)) return true;
  return false;
}

// The returned array lives until the end of the calling statement, long enough for constData() in
// a libxml2 call, which copies the text it is given. Do not keep that pointer in a variable.
QByteArray utf8(const QString& s) { return s.toUtf8(); }

void filhoTexto(xmlNodePtr pai, xmlNsPtr ns, const char* nome, const QString& valor)
{
  // xmlNewTextChild escapes the value: "&" and "<" of a SEFAZ text stay text.
  xmlNewTextChild(pai, ns, BAD_CAST nome, BAD_CAST utf8(valor).constData());
}

// The protNFe element of one protocol, in `doc`, declaring namespace `ns`.
xmlNodePtr noProtNFe(xmlDocPtr doc, const QString& ns, const TProtocoloSefaz& p, bool comMensagem)
{
  // The node belongs to the document but is not yet linked into it: the caller has to make it the
  // root, or freeing the document would not free the node.
  xmlNodePtr prot = xmlNewDocNode(doc, nullptr, BAD_CAST "protNFe", nullptr);
  // The namespace is declared on protNFe itself, so the element still carries it when dumped alone
  // and placed inside nfeProc.
  xmlNsPtr n = xmlNewNs(prot, BAD_CAST utf8(ns).constData(), nullptr);
  xmlSetNs(prot, n);
  xmlSetProp(prot, BAD_CAST "versao", BAD_CAST utf8(p.versao).constData());
  xmlNodePtr inf = xmlNewChild(prot, n, BAD_CAST "infProt", nullptr);
  filhoTexto(inf, n, "tpAmb", p.tpAmb);
  filhoTexto(inf, n, "verAplic", p.verAplic.isEmpty() ? QStringLiteral("SEF") : p.verAplic);
  filhoTexto(inf, n, "chNFe", p.chNFe);
  filhoTexto(inf, n, "dhRecbto", p.dhRecbto);
  filhoTexto(inf, n, "nProt", p.nProt);
  filhoTexto(inf, n, "digVal", p.digVal);
  filhoTexto(inf, n, "cStat", p.cStat);
  filhoTexto(inf, n, "xMotivo", p.xMotivo);
  if (comMensagem) {
    filhoTexto(inf, n, "cMsg", p.cMsg);
    filhoTexto(inf, n, "xMsg", p.xMsg);
  }
  return prot;
}

// Looks only for an authorised or denied protocol of the key; a rejection of the same key is
// passed over. The pointer refers to an element of the list received and is valid only while that
// list lives and is unchanged.
const TProtocoloSefaz* protocoloDaChave(const QString& chave, const QList<TProtocoloSefaz>& protocolos)
{
  for (const TProtocoloSefaz& p : protocolos)
    if (p.chNFe == chave.trimmed() && (TProcessoNFe::FAutorizada(p.cStat) || TProcessoNFe::FUsoDenegado(p.cStat)))
      return &p;
  return nullptr;
}

// Owns the document and frees it on each way out, exceptions included. Copying is forbidden
// because two owners would free it twice. A null document is allowed: xmlFreeDoc ignores it, and
// FMontarNfeProc relies on that.
struct TDocumentoRetorno {
  xmlDocPtr doc;
  explicit TDocumentoRetorno(xmlDocPtr d) : doc(d) {}
  ~TDocumentoRetorno() { xmlFreeDoc(doc); }
  TDocumentoRetorno(const TDocumentoRetorno&) = delete;
  TDocumentoRetorno& operator=(const TDocumentoRetorno&) = delete;
};

// The friendly text of a SEFAZ code for the note.
QString amigavel(TConexaoBanco* conexao, const QString& cStat, const QString& xMotivo, const QString& numNf,
                 const QString& codEmpresa, const QString& serie = QString())
{
  QString r;
  TMensagemnfeDao(conexao).FMensagemAmigavel(cStat, xMotivo, false, numNf, codEmpresa, serie, r);
  return r;
}

// Begins with a space so that it can be appended to a statement. Its three parameters are the ones
// chaveNota supplies; a change in one needs the same change in the other.
const QString kFiltroNota =
  QStringLiteral(" WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE");

// The series goes through FSerieComplNFe here, so the reads, locks and updates of COMPLNFE in
// these methods look for the row with the same form of it.
nfe::TValores chaveNota(const QString& codEmpresa, const QString& numNf, const QString& serie)
{
  return {{QStringLiteral("PCODEMPRESA"), codEmpresa},
          {QStringLiteral("PNUMNF"), numNf.trimmed()},
          {QStringLiteral("PSERIE"), TProcessoNFe::FSerieComplNFe(serie)}};
}

void dormir(int ms)
{
  if (TProcessoNFe::estado().dormir) TProcessoNFe::estado().dormir(ms);
  else QThread::msleep(ms);
}

void filaPadrao(TConexaoBanco* conexao, TDadosNFe& dados)
{
  TClassDisponibilizaNFeWSZiv(conexao).PAdicionarFila(dados, true);
}

// Stores the protocols that match the keys; with `somenteOPrimeiro` only the
// first note of the lists is looked at (a synchronous answer).
// The note's COMPLNFE row locked for the update; a note without its row is
// an error of the whole store (the transaction then rolls back).
void travaNotaOuFalha(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf, const QString& serie)
{
  // Has to be called inside an open transaction: the lock lasts until that transaction ends, which
  // keeps the row unchanged between this check and the update.
  if (!TProcessoNFe::FTravarNotaComplNFe(conexao, codEmpresa, numNf, serie))
    throw EErro(QStringLiteral("Não existe o registro correspondente da nota fiscal eletrônica %1 série %2 na "
                               "tabela complnfe.")
                  .arg(numNf.trimmed(), serie.trimmed()));
}

// Matches protocols to notes by access key and stores the matches in one transaction, so the lot
// is stored whole or not at all. The lists of numbers, series and keys are parallel: position i is
// the same note in each. Returns "Processado" when the matched notes were authorised, otherwise a
// text for the user; with several refused notes it is the text of the last one.
QString gravaProtocolos(TConexaoBanco* conexao, const QList<TProtocoloSefaz>& protocolos, const QStringList& numeros,
                        const QStringList& series, const QStringList& chaves, const QString& codEmpresa,
                        const QString& textoRetorno, bool somenteOPrimeiro)
{
  TEstadoProcessoNFe& e = TProcessoNFe::estado();
  const QString primeira = numeros.value(0);
  log()->Info(kRemetenteRetorno, QStringLiteral("FGravaProtocolo Nota:%1").arg(primeira));
  QString resultado = QStringLiteral("Processado");
  // Authorised notes are only collected here during the transaction, to be queued once it is
  // committed.
  struct TNaFila {
    QString numNf, serie;
  };
  QList<TNaFila> fila;
  // With three keys, a synchronous answer looks at one note and a lot answer at three; with no
  // keys both look at none.
  const qsizetype notas = somenteOPrimeiro ? qMin<qsizetype>(1, chaves.size()) : chaves.size();
  int gravadas = 0;
  try {
    log()->Info(kRemetenteRetorno, QStringLiteral("FGravaProtocolo IniciaTransacao Nota:%1").arg(primeira));
    TTransacao t(conexao);
    for (const TProtocoloSefaz& p : protocolos) {
      for (qsizetype i = 0; i < notas; ++i) {
        const QString chave = chaves[i].trimmed();
        log()->Info(kRemetenteRetorno, QStringLiteral("FGravaProtocolo RetConsReciNFe:%1").arg(p.chNFe + QStringLiteral(" - ") + chave));
        if (p.chNFe != chave) continue;
        const QString numNf = numeros.value(i).trimmed();
        const QString serie = series.value(i);
        const nfe::TValores linha = chaveNota(codEmpresa, numNf, serie);
        log()->Info(kRemetenteRetorno, QStringLiteral("FGravaProtocolo Codigo Status(CStat):%1 Protocolo:%2").arg(p.cStat, p.nProt));
        // The row is re-read locked: another workstation storing the same
        // note waits for this one.
        travaNotaOuFalha(conexao, codEmpresa, numNf, serie);
        const bool autorizada = TProcessoNFe::FAutorizada(p.cStat);
        const bool denegada = TProcessoNFe::FUsoDenegado(p.cStat);
        QString sql = QStringLiteral("UPDATE COMPLNFE SET STATUS = :PSTATUS, RETORNOENVIOXML = :PRETORNOENVIOXML, "
                                     "STATUSPROC = :PSTATUSPROC");
        QString status;
        QString proc;
        // The same condition decides the columns added to the statement and the parameters bound
        // further down. If the two parted, a parameter would have no value or no place in the
        // statement.
        const bool comMensagem = autorizada && !p.cMsg.trimmed().isEmpty();
        // A rejection writes just status "R", the answer and its code. The columns of the protocol
        // and of the distribution document are not in the statement and keep their values.
        if (!autorizada && !denegada) {
          status = QStringLiteral("R");
          resultado = amigavel(conexao, p.cStat, p.xMotivo, numNf, codEmpresa);
        } else {
          sql += QStringLiteral(", PROTNFEASSINADAXML = :PPROTNFEASSINADA, PROTOCOLO = :PPROTOCOLO, "
                                "DATAHORAPROTOCOLO = :PDHPROTOCOLO");
          if (comMensagem) {
            // Has to be set before FMontarNfeProc is called: FMontarProtNFe reads this flag to add
            // cMsg and xMsg to the protocol, then clears it.
            e.mensagemSefaz = true;
            sql += QStringLiteral(", CODMENSAGEMSEFAZ = :CODMENSAGEMSEFAZ, MENSAGEMSEFAZ = :MENSAGEMSEFAZ");
          }
          if (denegada) {
            status = QStringLiteral("D");
            // The reason from SEFAZ opens the text unchanged, because FRetornoStatusLote
            // recognises a denial by its first 12 characters, "Uso Denegado". Code 303 ends in a
            // full stop, 301 and 302 in " junto a SEFAZ.".
            resultado = p.xMotivo + (p.cStat == QLatin1String("303") ? QStringLiteral(".") : QStringLiteral(" junto a SEFAZ."));
          } else {
            status = QStringLiteral("A");
          }
          // Built inside the transaction, for denied notes too. If the signed note is missing or
          // is not XML this throws, and none of the lot's notes is stored.
          proc = TProcessoNFe::FMontarNfeProc(conexao, codEmpresa, numNf, serie, {p});
        }
        TConsulta q(conexao);
        q.setSQL(sql + kFiltroNota);
        nfe::vincular(q, linha);
        q.ParamByName(QStringLiteral("PSTATUS")).setAsString(status);
        // The whole answer is stored with each matched note, not just its own protocol;
        // FConfereChaveAcesso later parses it again as a lot result.
        q.ParamByName(QStringLiteral("PRETORNOENVIOXML")).setAsBlob(textoRetorno.toUtf8());
        q.ParamByName(QStringLiteral("PSTATUSPROC")).setAsString(p.cStat.left(10));
        if (autorizada || denegada) {
          q.ParamByName(QStringLiteral("PPROTNFEASSINADA")).setAsBlob(proc.toUtf8());
          q.ParamByName(QStringLiteral("PPROTOCOLO")).setAsString(p.nProt.left(20));
          q.ParamByName(QStringLiteral("PDHPROTOCOLO")).setAsDateTime(TProcessoNFe::FDataHoraSefaz(p.dhRecbto));
          if (comMensagem) {
            q.ParamByName(QStringLiteral("CODMENSAGEMSEFAZ")).setAsString(p.cMsg.trimmed().left(10));
            q.ParamByName(QStringLiteral("MENSAGEMSEFAZ")).setAsString(p.xMsg.left(250));
          }
        }
        q.ExecSQL();
        ++gravadas;
        log()->Info(kRemetenteRetorno, QStringLiteral("FGravaProtocolo AtualizacaoComplNFe Nota:%1").arg(numNf));
        if (autorizada) fila.append({numNf, serie});
      }
    }
    t.confirmar();
  } catch (const EErro& erro) {
    // The flag is cleared so that it does not reach the next document, and the list is emptied
    // because notes whose update was undone must not be queued.
    e.mensagemSefaz = false;
    fila.clear();
    resultado = erro.mensagem();
    log()->Erro(kRemetenteRetorno, QStringLiteral("FGravaProtocolo Nota:%1 Erro:%2").arg(primeira, resultado));
  }
  // An answer without the protocol of any note of the lot authorises nothing.
  if (gravadas == 0 && resultado == QLatin1String("Processado"))
    resultado = QStringLiteral("O retorno da SEFAZ não trouxe o protocolo da nota fiscal eletrônica %1.").arg(primeira);
  // Queued only once the protocols are committed: a queue that fails never
  // undoes an authorisation, it is reported and the note stays authorised.
  for (const TNaFila& n : fila) {
    // Each note has its own try, so one that cannot be queued does not keep the following ones
    // out.
    try {
      TDadosNFe dados;
      dados.Limpar();
      dados.SetTipoNFe(tpNFe);
      dados.SetTipoSincNFe(tsEMISSAO);
      dados.SetCodEmpresa(codEmpresa);
      dados.SetNumNF(n.numNf);
      dados.SetSerie(n.serie.trimmed());
      (e.adicionarFila ? e.adicionarFila : filaPadrao)(conexao, dados);
    } catch (const EErro& erro) {
      log()->Erro(kRemetenteRetorno, QStringLiteral("FGravaProtocolo Fila Nota:%1 Erro:%2").arg(n.numNf, erro.mensagem()));
    }
  }
  log()->Info(kRemetenteRetorno, QStringLiteral("Fim FGravaProtocolo Nota:%1").arg(primeira));
  return resultado;
}

} // namespace retornonfe

using namespace retornonfe;

// These two codes lead to status "A", the distribution document and the queue; code elsewhere asks
// this method and does not compare the codes itself.
bool TProcessoNFe::FAutorizada(const QString& cStat)
{
  return cStat == QLatin1String("100") || cStat == QLatin1String("150");
}

bool TProcessoNFe::FStatus125(const QString& cStat)
{
  return cStat == QLatin1String("125");
}

// A denied note is stored with its protocol and distribution document like an authorised one, but
// with status "D", and it is not queued.
bool TProcessoNFe::FUsoDenegado(const QString& cStat)
{
  return cStat == QLatin1String("301") || cStat == QLatin1String("302") || cStat == QLatin1String("303");
}

// Picks the parts by position from "YYYY-MM-DDThh:mm:ss": day at 8, month at 5, year at 0, time at
// 11. What follows the 19th character, such as "-03:00", is ignored, so the result is the clock
// time SEFAZ wrote, not converted. A shorter text gives an invalid date.
QDateTime TProcessoNFe::FDataHoraSefaz(const QString& texto)
{
  const QString t = texto.trimmed();
  if (t.size() < 19) return QDateTime();
  return QDateTime::fromString(t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.left(4) + u' ' + t.mid(11, 8),
                               QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The text parameter has two uses: the content when the result is true, the error message when it
// is false. Line breaks are removed, so the content comes back as one line.
bool TProcessoNFe::FLerArquivoTexto(const QString& arquivo, QString& texto)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    texto = QStringLiteral("Arquivo de retorno %1 não encontrado no diretório.").arg(arquivo);
    return false;
  }
  texto = QString::fromUtf8(f.readAll());
  texto.remove(u'\r');
  texto.remove(u'\n');
  return true;
}

bool TProcessoNFe::FRemoverDeclaracaoDupla(const QString& arquivo, QString& texto)
{
  const qsizetype fim = texto.indexOf(u'>');
  // The text up to the first ">" is taken as the first declaration. Only a "UTF-8" after it shows
  // a second one: in "<?xml version='1.0'?><?xml version='1.0' encoding='UTF-8'?><a/>" the first
  // is cut off, while with a single declaration the file is left alone.
  if (fim < 0 || !texto.mid(fim + 1).contains(QLatin1String("UTF-8"))) return false;
  texto = texto.mid(fim + 1);
  // The file is rewritten, not just the text, because the XML loader reads it from disk
  // afterwards.
  QSaveFile f(arquivo);
  const QByteArray b = texto.toUtf8();
  if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
  return true;
}

QString TProcessoNFe::FSemRespostaSefaz()
{
  return QStringLiteral("Foi esperado o arquivo de retorno pela SEFAZ, mas não houve resposta.\r\nConsulte a NF-e, pela "
                        "rotina de NF-e -> Pesquisa Status NF-e.");
}

bool TProcessoNFe::FTravarNotaComplNFe(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                       const QString& serie)
{
  TConsulta l(conexao);
  // The lock makes another transaction that wants the same row wait or fail until this one ends.
  // An empty result means the note has no row.
  nfe::abrir(l, QStringLiteral("SELECT STATUS FROM COMPLNFE") + kFiltroNota + QStringLiteral(" FOR UPDATE WITH LOCK"),
             chaveNota(codEmpresa, numNf, serie));
  return !l.IsEmpty();
}

QString TProcessoNFe::FTextoDoNo(xmlDocPtr doc, xmlNodePtr no)
{
  xmlBufferPtr b = xmlBufferCreate();
  // Dumped with no formatting, so no indentation or line breaks are added; a node dump also has no
  // XML declaration, so the result can be placed inside another document.
  xmlNodeDump(b, doc, no, 0, 0);
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(b)));
  xmlBufferFree(b);
  return r;
}

QList<TProtocoloSefaz> TProcessoNFe::FProtocolos(const retConsReciNFeXsd::IXMLTRetConsReciNFe& lote)
{
  QList<TProtocoloSefaz> r;
  const auto lista = lote->Get_protNFe();
  for (int i = 0; i < lista->Count(); ++i) r << protocoloDe(lista->Get_Item(i));
  return r;
}

QList<TProtocoloSefaz> TProcessoNFe::FProtocolos(const retEnviNFeXsd::IXMLTRetEnviNFe& resposta)
{
  // Asked first because reading an absent protNFe would create it, and the caller would get a
  // protocol with empty fields instead of an empty list.
  if (!temFilho(resposta->DOMNode(), "protNFe")) return {};
  return {protocoloDe(resposta->Get_protNFe())};
}

// Gives the protNFe element as text, or "---" when the list has no authorised or denied protocol
// for the key. The message flag of the state is used up here: it is cleared after the element is
// built, so it serves one note only.
QString TProcessoNFe::FMontarProtNFe(const QString& chave, const QString& ns, const QList<TProtocoloSefaz>& protocolos)
{
  TEstadoProcessoNFe& e = estado();
  const TProtocoloSefaz* p = protocoloDaChave(chave, protocolos);
  if (!p) return QStringLiteral("---");
  TDocumentoRetorno d(xmlNewDoc(BAD_CAST "1.0"));
  xmlNodePtr prot = noProtNFe(d.doc, ns, *p, e.mensagemSefaz);
  xmlDocSetRootElement(d.doc, prot);
  e.mensagemSefaz = false;
  return FTextoDoNo(d.doc, prot);
}

void TProcessoNFe::FMontarProtNFe(const QString& chave, const QString& ns,
                                  const retConsReciNFeXsd::IXMLTRetConsReciNFe& lote, QString& protNFe)
{
  protNFe = FMontarProtNFe(chave, ns, FProtocolos(lote));
}

QString TProcessoNFe::FMontarProtNFe(const QString& chave, const QString& ns,
                                     const retEnviNFeXsd::IXMLTRetEnviNFe& resposta)
{
  return FMontarProtNFe(chave, ns, FProtocolos(resposta));
}

// Assembles the distribution document from the note stored in COMPLNFE and its protocol. It throws
// when the signed note is missing or not XML, or when no authorised or denied protocol matches its
// key, so a text that comes back always holds both parts.
QString TProcessoNFe::FMontarNfeProc(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                     const QString& serie, const QList<TProtocoloSefaz>& protocolos)
{
  TEstadoProcessoNFe& e = estado();
  QString versao, portal, chave;
  QByteArray assinada;
  {
    TConsulta q(conexao);
    nfe::abrir(q, QStringLiteral("SELECT VERSAOPROCDISTXML, PORTALFISCAL FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
    if (!q.IsEmpty()) {
      versao = q.Fields(0).AsString().trimmed();
      portal = q.Fields(1).AsString().trimmed();
    }
    // The same query object runs the second statement, so the first result is closed before it.
    q.Close();
    nfe::abrir(q, QStringLiteral("SELECT CHAVEACESSO, NFEASSINADAXML FROM COMPLNFE") + kFiltroNota,
               chaveNota(codEmpresa, numNf, serie));
    if (!q.IsEmpty()) {
      chave = q.Fields(0).AsString().trimmed();
      assinada = q.Fields(1).AsBytes();
    }
  }
  const TProtocoloSefaz* p = protocoloDaChave(chave, protocolos);
  // Parsed without network, DTD or entities, only to know it is a document: its text goes in as it is.
  TDocumentoRetorno nota(assinada.trimmed().isEmpty()
                       ? nullptr
                       : xmlReadMemory(assinada.constData(), int(assinada.size()), nullptr, "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!nota.doc || !xmlDocGetRootElement(nota.doc))
    throw EErro(QStringLiteral("A NF-e assinada %1 série %2 não foi encontrada ou não é um XML válido.")
                  .arg(numNf.trimmed(), serie.trimmed()));
  if (!p) {
    // The flag is cleared here because FMontarProtNFe, which normally does it, will not run for
    // this note.
    e.mensagemSefaz = false;
    throw EErro(QStringLiteral("O retorno da SEFAZ não traz o protocolo da chave de acesso %1 da NF-e %2.")
                  .arg(chave, numNf.trimmed()));
  }
  // Three lines: the declaration with the start tag, the signed note as it is
  // stored (its own declaration left out) followed by its protNFe, the end tag.
  const QString fimLinha = QStringLiteral("\r\n");
  // The signed note is joined as text and not rebuilt from the parsed tree, since writing it out
  // again could alter what was signed. The arguments are filled in before the note is appended, so
  // a "%1" inside the note is not taken for a placeholder.
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"%1\" versao=\"%2\">")
           .arg(portal.toHtmlEscaped(), versao.toHtmlEscaped()) +
         fimLinha + FTextoSemDeclaracao(QString::fromUtf8(assinada)).trimmed() + FMontarProtNFe(chave, portal, {*p}) +
         fimLinha + QStringLiteral("</nfeProc>") + fimLinha;
}

QString TProcessoNFe::FGravaProtocolo(TConexaoBanco* conexao, const retConsReciNFeXsd::IXMLTRetConsReciNFe& lote,
                                      const QStringList& numeros, const QStringList& series, const QStringList& chaves,
                                      const QString& codEmpresa, const QString& textoRetorno)
{
  return gravaProtocolos(conexao, FProtocolos(lote), numeros, series, chaves, codEmpresa, textoRetorno, false);
}

QString TProcessoNFe::FGravaProtocolo(TConexaoBanco* conexao, const retEnviNFeXsd::IXMLTRetEnviNFe& resposta,
                                      const QStringList& numeros, const QStringList& series, const QStringList& chaves,
                                      const QString& codEmpresa, const QString& textoRetorno)
{
  // The last argument limits the work to the first note: a synchronous answer carries at most one
  // protocol.
  return gravaProtocolos(conexao, FProtocolos(resposta), numeros, series, chaves, codEmpresa, textoRetorno, true);
}

// Reads the return file of a lot query and acts on it. The result is "Processado",
// "EmProcessamento" or "LoteNaoLocalizado", which FRetornoStatusLote compares word for word, or
// else a text for the user. An EErro also comes back as text, so the caller has no exception of
// that type to handle.
QString TProcessoNFe::FTratarMensagemStatusLote(TConexaoBanco* conexao, const QString& codEmpresa,
                                                const QString& arquivo, const QStringList& numeros,
                                                const QStringList& series, const QStringList& chaves)
{
  const QString primeira = numeros.value(0);
  log()->Info(kRemetenteRetorno, QStringLiteral("FTratarMensagemStatusLote Nota:%1").arg(primeira));
  QString texto;
  if (!FLerArquivoTexto(arquivo, texto)) {
    log()->Info(kRemetenteRetorno, QStringLiteral("FTratarMensagemStatusLote Nota:%1 Erro:%2").arg(primeira, texto));
    return texto;
  }
  try {
    // Must come before the load: a second XML declaration in the file would make it invalid XML.
    FRemoverDeclaracaoDupla(arquivo, texto);
    const auto lote = retConsReciNFeXsd::LoadretConsReciNFe(arquivo);
    const QString cStat = lote->Get_cStat().trimmed();
    if (cStat == QLatin1String("105")) return QStringLiteral("EmProcessamento");
    if (cStat == QLatin1String("106")) return QStringLiteral("LoteNaoLocalizado");
    log()->Info(kRemetenteRetorno, QStringLiteral("FTratarMensagemStatusLote Nota:%1 CodigoRetorno:%2").arg(primeira, cStat));
    if (cStat != QLatin1String("104")) {
      // The whole lot was refused: each note keeps the answer.
      TTransacao t(conexao);
      for (qsizetype i = 0; i < numeros.size(); ++i) {
        travaNotaOuFalha(conexao, codEmpresa, numeros[i], series.value(i));
        TConsulta q(conexao);
        q.setSQL(QStringLiteral("UPDATE COMPLNFE SET RETORNOENVIOXML = :PRETORNO") + kFiltroNota);
        nfe::vincular(q, chaveNota(codEmpresa, numeros[i], series.value(i)));
        q.ParamByName(QStringLiteral("PRETORNO")).setAsBlob(texto.toUtf8());
        q.ExecSQL();
      }
      t.confirmar();
      return amigavel(conexao, cStat, lote->Get_xMotivo(), primeira, codEmpresa);
    }
    const QList<TProtocoloSefaz> protocolos = FProtocolos(lote);
    if (protocolos.isEmpty())
      return QStringLiteral("O retorno da SEFAZ não trouxe o protocolo da nota fiscal eletrônica %1.").arg(primeira);
    const TProtocoloSefaz& p = protocolos.first();
    // These two codes on the first protocol end the treatment before anything is stored, so the
    // notes keep the status they had. For 806 the series is also passed on to the message.
    if (p.cStat == QLatin1String("999")) return amigavel(conexao, p.cStat, p.xMotivo, primeira, codEmpresa);
    if (p.cStat == QLatin1String("806"))
      return amigavel(conexao, p.cStat, p.xMotivo, primeira, codEmpresa, series.value(0).trimmed());
    return gravaProtocolos(conexao, protocolos, numeros, series, chaves, codEmpresa, texto, false);
  } catch (const EErro& erro) {
    log()->Erro(kRemetenteRetorno, QStringLiteral("FTratarMensagemStatusLote Nota:%1 Erro:%2").arg(primeira, erro.mensagem()));
    return erro.mensagem();
  }
}

// Asks for the result of a lot by its receipt number, running the tool until an answer comes, and
// turns the outcome into the text for the user. An empty text means the lot was processed. Request
// and return files are named after the first note of the lists, which stands for the lot.
QString TProcessoNFe::FRetornoStatusLote(TConexaoBanco* conexao, const QString& codEmpresa, const QString& nRec,
                                         const QStringList& numeros, const QStringList& series,
                                         const QStringList& chaves, int pausaMs)
{
  TEstadoProcessoNFe& e = estado();
  const QString primeira = numeros.value(0).trimmed();
  const QString chave = chaves.value(0);
  // 1-5. The request, the command and its return file.
  PCarregarParametrosNFe(conexao, codEmpresa);
  const QString pedido = FArquivoXml(QStringLiteral("ConsLote"), primeira, QStringLiteral(".xml"));
  PGerarConsReciNFe(pedido, nRec.trimmed(), e.versaoProcLoteXml, e.tipoAmbiente);
  // State code and header version travel in one argument: code 35 and version 4.00 give "35;4.00".
  const QString uf = QString::number(TClassGerarXmlNfe::FCodigoUF(FEstadoFilial(conexao, codEmpresa))) + u';' +
                     e.versaoCabecXml;
  // For a note issued in SVC contingency the address is looked up by the contingency type, because
  // the lot has to be asked for where it was sent.
  const QString ufUrl = FContingenciaSVC(conexao, primeira, series.value(0), codEmpresa)
                          ? FTipoContingencia(codEmpresa, conexao).trimmed()
                          : e.ufws;
  const QString url = FUrlWebService(conexao, ufUrl, e.versaoLayout, e.tipoAmbiente, QStringLiteral("3"));
  const QString retorno = FArquivoXml(QStringLiteral("RetStatus"), primeira, QStringLiteral(".xml"));
  // Filled in only when empty, so a path set beforehand is respected and the one found here stays
  // for the next calls.
  if (e.caminhoAssinador.isEmpty()) e.caminhoAssinador = FPastaPrograma() + QStringLiteral("ZIV_Assinatura_NF-e.exe");
  // The URL and each file are arguments of their own: nothing is read by a shell.
  const QStringList argumentos{e.caminhoAssinador, QStringLiteral("resultado"), url, uf, pedido, retorno};
  // Once the commands start, the existence of this file counts as the answer, so the one from an
  // earlier query has to go first.
  PApagarArquivo(retorno);
  PGerarIniNFe(conexao, QString(), codEmpresa);

  // 6-7. Asked until the result comes.
  e.resultadoLote.clear();
  int contador = 60;
  log()->Info(kRemetenteRetorno, QStringLiteral("FRetornoStatusLote StatusLote Nota:%1").arg(primeira));
  // At most 60 runs of the tool, each after the caller's pause and followed by 300 ms. A run that
  // leaves no return file uses up a try and the command is repeated.
  for (int tentativa = 1; tentativa <= 60; ++tentativa) {
    if (e.mostrarContagem) e.mostrarContagem(QStringLiteral("Aguardando Retorno SEFAZ. (%1)").arg(contador));
    dormir(pausaMs);
    PExecutarWs(argumentos, retorno, codEmpresa, conexao, e.certificadoA3 == QLatin1String("S"));
    log()->Info(kRemetenteRetorno, QStringLiteral("PExecutarWs Nota:%1 ChaveAcesso:%2 Retorno:%3")
                              .arg(primeira, chave, QFile::exists(retorno) ? retorno : QString()));
    dormir(300);
    if (QFile::exists(retorno)) {
      e.resultadoLote = FTratarMensagemStatusLote(conexao, codEmpresa, retorno, numeros, series, chaves);
      log()->Info(kRemetenteRetorno,
                  QStringLiteral("MRetorno, Nota:%1 ChaveAcesso:%2 Retorno:%3").arg(primeira, chave, e.resultadoLote));
      // While the lot is in process, tries 1 to 14 forget the answer and delete its file, so the
      // next run is judged by its own. From try 15 on the answer is kept, which ends the loop and
      // tells the user the lot is still in process.
      if (e.resultadoLote == QLatin1String("EmProcessamento") && tentativa < 15) {
        e.resultadoLote.clear();
        PApagarArquivo(retorno);
      }
    }
    --contador;
    if (!e.resultadoLote.isEmpty()) break;
  }

  // 8.
  QString mensagem;
  const QString& r = e.resultadoLote;
  // The markers are tested before the general case, which would present them as refusals. No
  // answer and a lot not found give the same advice, to consult the note. Any other text gets the
  // refusal mark unless it already has it.
  if (r == QLatin1String("Processado")) mensagem.clear();
  else if (r == QLatin1String("EmProcessamento")) mensagem = QStringLiteral("Lote em processamento");
  else if (r.left(12) == QLatin1String("Uso Denegado")) mensagem = r;
  else if (r.isEmpty() || r == QLatin1String("LoteNaoLocalizado")) mensagem = FSemRespostaSefaz();
  else mensagem = r.startsWith(kRejeicaoRetorno) ? r : kRejeicaoRetorno + r;
  log()->Info(kRemetenteRetorno,
              QStringLiteral("Result RetornoStatusLote, Nota:%1 ChaveAcesso:%2 Retorno:%3").arg(primeira, chave, mensagem));
  return mensagem;
}

// Confirms from the answer stored in COMPLNFE that the note's own key was authorised. With
// synchronous sending it returns true without looking. A note without a row or without an answer,
// a lot code other than 104 and an answer that cannot be loaded give false.
bool TProcessoNFe::FConfereChaveAcesso(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                       const QString& serie)
{
  PCarregarParametrosNFe(conexao, codEmpresa);
  if (estado().envioSincrono) return true;
  QString chave;
  QByteArray retorno;
  {
    TConsulta q(conexao);
    nfe::abrir(q, QStringLiteral("SELECT CHAVEACESSO, RETORNOENVIOXML FROM COMPLNFE") + kFiltroNota,
               chaveNota(codEmpresa, numNf, serie));
    if (q.IsEmpty()) return false;
    chave = q.Fields(0).AsString().trimmed();
    retorno = q.Fields(1).AsBytes();
  }
  if (retorno.trimmed().isEmpty()) return false;
  const QString arquivo = FArquivoXml(QStringLiteral("ConfNfeEnvio"), numNf.trimmed(), QStringLiteral(".xml"));
  {
    // The stored answer is written to a file because the loader takes a path. It goes out byte for
    // byte, without conversion to text.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(retorno) != retorno.size() || !f.commit())
      throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
  }
  if (!QFile::exists(arquivo))
    throw EErro(QStringLiteral("Arquivo de retorno %1 não encontrado no diretório.").arg(arquivo));
  try {
    const auto lote = retConsReciNFeXsd::LoadretConsReciNFe(arquivo);
    if (lote->Get_cStat().trimmed() != QLatin1String("104")) return false;
    // The lot result may hold protocols of several notes, so both the key and an authorised status
    // are required of the same protocol.
    for (const TProtocoloSefaz& p : FProtocolos(lote))
      if (p.chNFe == chave && FAutorizada(p.cStat)) return true;
  } catch (const EErro& erro) {
    log()->Erro(kRemetenteRetorno, QStringLiteral("FConfereChaveAcesso Nota:%1 Erro:%2").arg(numNf, erro.mensagem()));
  }
  return false;
}

// Trusts the table first; only when it does not show the note as authorised is the lot's return
// file treated again and the row read a second time. The file number is a parameter of its own
// because FRetornoStatusLote names the file after the first note of the lot, not after each note.
// With synchronous sending the answer is true at once.
bool TProcessoNFe::FNotaAutorizada(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numArquivo,
                                   const QString& numNf, const QString& serie)
{
  PCarregarParametrosNFe(conexao, codEmpresa);
  if (estado().envioSincrono) return true;
  auto le = [&](QString& status, QString& chave, QString& protocolo) {
    TConsulta q(conexao);
    nfe::abrir(q, QStringLiteral("SELECT STATUS, CHAVEACESSO, PROTOCOLO FROM COMPLNFE") + kFiltroNota,
               chaveNota(codEmpresa, numNf, serie));
    status = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    chave = q.IsEmpty() ? QString() : q.Fields(1).AsString().trimmed();
    protocolo = q.IsEmpty() ? QString() : q.Fields(2).AsString().trimmed();
  };
  // Status "A", "G" or "L" is not enough: the protocol number has to be stored as well.
  auto conta = [](const QString& status, const QString& protocolo) {
    return (status == QLatin1String("A") || status == QLatin1String("G") || status == QLatin1String("L")) &&
           !protocolo.isEmpty();
  };
  QString status, chave, protocolo;
  le(status, chave, protocolo);
  if (!conta(status, protocolo)) {
    // Treating the file may store the protocol, which is why the row is read again afterwards. The
    // key from the first read is what matches the note to its protocol.
    estado().resultadoLote =
      FTratarMensagemStatusLote(conexao, codEmpresa, FArquivoXml(QStringLiteral("RetStatus"), numArquivo.trimmed(),
                                                                 QStringLiteral(".xml")),
                                {numNf.trimmed()}, {serie.trimmed()}, {chave});
    le(status, chave, protocolo);
  }
  return conta(status, protocolo);
}

// Sets the same status on the notes listed, all or none: a note without its row throws, the
// updates already made are undone and the error text is returned. An empty result means the change
// was committed.
QString TProcessoNFe::PAtualizarStatusNotas(TConexaoBanco* conexao, const QString& codEmpresa, const QString& status,
                                            const QStringList& numeros, const QStringList& series,
                                            const QStringList& chaves)
{
  Q_UNUSED(chaves);
  try {
    TTransacao t(conexao);
    for (qsizetype i = 0; i < numeros.size(); ++i) {
      travaNotaOuFalha(conexao, codEmpresa, numeros[i], series.value(i));
      TConsulta q(conexao);
      q.setSQL(QStringLiteral("UPDATE COMPLNFE SET STATUS = :PSTATUS") + kFiltroNota);
      nfe::vincular(q, chaveNota(codEmpresa, numeros[i], series.value(i)));
      q.ParamByName(QStringLiteral("PSTATUS")).setAsString(status);
      q.ExecSQL();
    }
    t.confirmar();
    return QString();
  } catch (const EErro& erro) {
    return erro.mensagem();
  }
}
