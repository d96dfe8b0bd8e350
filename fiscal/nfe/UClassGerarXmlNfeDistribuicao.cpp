// What an authorised NF-e gives beyond its transmission: the distribution
// file (nfeProc), the file the DANFE printing loads, the e-mail to the
// customer or to the branch with the marks of COMPLNFE, and the ICMS values
// the DANFE prints for an item.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/email/UEnviarEmail.h"
#include "core/mensagens/UMessageUtil.h"
#include "fiscal/nfe/binding/UNFeXsd.h"
#include "fiscal/nfe/binding/UretConsReciNFeXsd.h"
#include "fiscal/nfe/binding/UretEnviNFeXsd.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

namespace {

using G = TClassGerarXmlNfe;

// Turns the note stored in COMPLNFE into files, e-mails and marks. PGerarArquivoDistribuicao
// writes the stored protocolled XML when there is one; otherwise it has FExtrairProtNFe find the
// protocol in the saved answer and joins it to the signed note. FEnviarEmailNFe gathers the
// recipients, builds one body for each and sends through FEnviarEmail, which works on the single
// TfEnviarEmail form; the attachment list lives on that form, so it must be filled before the
// send. Files go to the DIRETORIOXML folder of PARANFE. PValoresICMSItem stands apart and only
// reads the XML binding.
const QString kDsProtocoloAusente = QStringLiteral("---");

// The COMPLNFE row of the note: the series as given and padded to two digits.
const char* const kDsFiltroComplNFe =
  "CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND (SERIE = :PSERIE OR SERIE = :PSERIEPAD)";

// Supplies the values that kDsFiltroComplNFe names, so the two must change together. Series "1" is
// searched as "1" and as "01"; "12" or "123" is already long enough and gives the same text twice.
nfe::TValores dsChaveNota(const QString& codEmpresa, const QString& numNf, const QString& serie)
{
  const QString s = serie.trimmed();
  return {{QStringLiteral("PCODEMPRESA"), codEmpresa},
          {QStringLiteral("PNUMNF"), numNf.trimmed()},
          {QStringLiteral("PSERIE"), s},
          {QStringLiteral("PSERIEPAD"), s.rightJustified(2, u'0')}};
}

QString dsArquivoNaPasta(const QString& pasta, const QString& nome)
{
  // With no folder set the bare name is used, which the system resolves against the current
  // directory of the process.
  return pasta.isEmpty() ? nome : QDir(pasta).filePath(nome);
}

// Replaces the file or raises EErro. The flush is part of the test because buffered data may fail
// only when it reaches the disk; a failure can leave a partial file behind.
void dsGrava(const QString& caminho, const QByteArray& conteudo)
{
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size() || !f.flush())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

// Parses a stored XML text (no network, DTD or entities); null when it is not XML.
xmlDocPtr dsLeTexto(const QByteArray& texto)
{
  // Blank text nodes are kept, as no option drops them: a signature covers white space too. The
  // caller owns the returned tree and frees it with xmlFreeDoc.
  return xmlReadMemory(texto.constData(), int(texto.size()), nullptr, "UTF-8",
                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

// The element with its namespace declared on itself, as text.
QString dsElementoComoTexto(xmlNodePtr no)
{
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  // The copy is recursive and leaves the source tree untouched. A namespace inherited from a
  // parent would be lost in a bare dump; copying into a document of its own makes libxml2 declare
  // it on the copied element.
  xmlDocSetRootElement(doc, xmlDocCopyNode(no, doc, 1));
  xmlBufferPtr b = xmlBufferCreate();
  // Dumping the node and not the document leaves out the XML declaration, and format 0 adds no
  // indentation.
  xmlNodeDump(b, doc, xmlDocGetRootElement(doc), 0, 0);
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(b)));
  xmlBufferFree(b);
  xmlFreeDoc(doc);
  return r;
}

// The work file is removed however the reading ends.
struct TDsArquivoTrabalho {
  QString caminho;
  // Removing a file that is not there just returns false, so this also holds when the writing
  // failed.
  ~TDsArquivoTrabalho() { QFile::remove(caminho); }
};

// A template because the batch answer and the synchronous answer bring protocol classes of their
// own. A missing protocol counts as no match.
template <class TProt>
bool dsProtDaChave(const std::shared_ptr<TProt>& prot, const QString& chave)
{
  return prot && prot->Get_infProt()->Get_chNFe().trimmed() == chave.trimmed();
}

} // namespace

// Finds the protocol of `chave` in a stored answer, which may have either of two shapes. It is
// first loaded as a batch answer (retConsReciNFe); if that raises EErro, it is loaded as a
// synchronous one (retEnviNFe). When neither yields the key the result is false and `protNFe`
// stays at "---", so callers must test the result and not the text.
bool TClassGerarXmlNfe::FExtrairProtNFe(const QString& caminhoDistribuicao, const QString& chave, const QString& ns,
                                        const QString& retorno, QString& protNFe)
{
  Q_UNUSED(ns); // the protocol keeps the namespace of the answer it comes from
  protNFe = kDsProtocoloAusente;
  // Declared before the write, so the work file is removed on every way out, an exception
  // included. The loaders read from a path, hence a file beside the distribution file.
  TDsArquivoTrabalho trabalho{caminhoDistribuicao.left(caminhoDistribuicao.size() - 5) + QStringLiteral("_r.xml")};
  dsGrava(trabalho.caminho, retorno.toUtf8());
  xmlNodePtr achado = nullptr;
  std::shared_ptr<void> documento; // keeps the loaded answer while its node is copied
  try {
    const auto lote = retConsReciNFeXsd::LoadretConsReciNFe(trabalho.caminho);
    // `lote` ends with this block, while `achado` points into its tree until the copy at the end;
    // the untyped pointer can hold either class of answer.
    documento = lote;
    const auto lista = lote->Get_protNFe();
    // A batch may carry protocols of several notes, so the access key decides, not the position. A
    // batch that loads but lacks the key is not tried in the other shape.
    for (int i = 0; i < lista->Count() && !achado; ++i)
      if (dsProtDaChave(lista->Get_Item(i), chave)) achado = lista->Get_Item(i)->DOMNode();
  } catch (const EErro&) {
    try {
      // A failure here as well means the text has neither shape; it is swallowed and reported as
      // "not found".
      const auto envio = retEnviNFeXsd::LoadretEnviNFe(trabalho.caminho);
      documento = envio;
      // A synchronous answer carries the protocol itself, when it has one.
      for (xmlNodePtr c = envio->DOMNode()->children; c && !achado; c = c->next)
        if (xb::casaElemento(c, "protNFe", envio->NamespaceURI()) && dsProtDaChave(envio->Get_protNFe(), chave)) achado = c;
    } catch (const EErro&) {
    }
  }
  if (!achado) return false;
  protNFe = dsElementoComoTexto(achado);
  return true;
}

// Writes NFE_<number>.xml and gives its path in `caminho`. The caller's query object is reused for
// both reads, so whatever it had open is lost, and it is left closed once the data is read.
void TClassGerarXmlNfe::PGerarArquivoDistribuicao(TConsulta& consulta, const QString& codEmpresa, const QString& numNf,
                                                  const QString& serie, QString& caminho)
{
  nfe::abrir(consulta,
             QStringLiteral("SELECT DIRETORIOXML, VERSAOPROCDISTXML, PORTALFISCAL FROM PARANFE WHERE CODEMPRESA = "
                            ":PCODEMPRESA"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
  const QString pasta = consulta.FieldByName(QStringLiteral("DIRETORIOXML")).AsString().trimmed();
  const QString versao = consulta.FieldByName(QStringLiteral("VERSAOPROCDISTXML")).AsString().trimmed();
  const QString portal = consulta.FieldByName(QStringLiteral("PORTALFISCAL")).AsString().trimmed();
  // The three texts are copied out first, because the same query object is reopened on COMPLNFE.
  consulta.Close();
  nfe::abrir(consulta,
             QStringLiteral("SELECT CHAVEACESSO, NFEASSINADAXML, RETORNOENVIOXML, PROTNFEASSINADAXML FROM COMPLNFE "
                            "WHERE ") +
               QLatin1String(kDsFiltroComplNFe),
             dsChaveNota(codEmpresa, numNf, serie));
  if (consulta.IsEmpty())
    throw EErro(QStringLiteral("NF-e %1 série %2 não encontrada para gerar o arquivo de distribuição.")
                  .arg(numNf.trimmed(), serie.trimmed()));
  const QString chave = consulta.FieldByName(QStringLiteral("CHAVEACESSO")).AsString().trimmed();
  // Read as bytes, so that the signed document is parsed exactly as it was stored, with no text
  // conversion in between.
  const QByteArray assinada = consulta.FieldByName(QStringLiteral("NFEASSINADAXML")).AsBytes();
  const QString retorno = consulta.FieldByName(QStringLiteral("RETORNOENVIOXML")).AsString().trimmed();
  const QByteArray protocolada = consulta.FieldByName(QStringLiteral("PROTNFEASSINADAXML")).AsBytes();
  consulta.Close();
  // Set before anything is written, so the caller has the path even when a later step raises.
  caminho = dsArquivoNaPasta(pasta, QStringLiteral("NFE_") + numNf.trimmed() + QStringLiteral(".xml"));

  // A stored document that already has its protocol is written byte for byte, and the saved answer
  // is not looked at.
  if (!protocolada.trimmed().isEmpty()) {
    dsGrava(caminho, protocolada);
    return;
  }
  const QString semProtocolo =
    QStringLiteral("Não é possível gerar o arquivo de distribuição da NF-e %1 série %2: o protocolo de autorização "
                   "não foi encontrado no retorno gravado.")
      .arg(numNf.trimmed(), serie.trimmed());
  QString prot;
  // An empty answer is refused before FExtrairProtNFe, which would otherwise write and parse an
  // empty work file.
  if (retorno.isEmpty() || !FExtrairProtNFe(caminho, chave, portal, retorno, prot)) throw EErro(semProtocolo);

  // nfeProc composed as a document: the signed NF-e and the protocol copied in.
  xmlDocPtr nfeDoc = dsLeTexto(assinada);
  const QByteArray protBytes = prot.toUtf8();
  xmlDocPtr protDoc = dsLeTexto(protBytes);
  xmlDocPtr proc = xmlNewDoc(BAD_CAST "1.0");
  // xmlFreeDoc accepts null, so the same clean-up serves the error path, where one of the parsed
  // documents may be missing, and the normal end.
  const auto libera = [&] {
    xmlFreeDoc(nfeDoc);
    xmlFreeDoc(protDoc);
    xmlFreeDoc(proc);
  };
  if (!nfeDoc || !xmlDocGetRootElement(nfeDoc) || !protDoc) {
    libera();
    throw EErro(
      QStringLiteral("A NF-e assinada %1 série %2 gravada não é um XML válido.").arg(numNf.trimmed(), serie.trimmed()));
  }
  const QByteArray href = portal.toUtf8();
  xmlNodePtr raiz = xmlNewDocNode(proc, nullptr, BAD_CAST "nfeProc", nullptr);
  xmlDocSetRootElement(proc, raiz);
  // A null prefix makes this the default namespace. Declaring it does not place the element in it;
  // xmlSetNs does that.
  xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST href.constData(), nullptr));
  xmlSetProp(raiz, BAD_CAST "versao", BAD_CAST versao.toUtf8().constData());
  // The copies belong to `proc`, so the three documents can be freed separately. The order counts:
  // in nfeProc the NFe comes before the protNFe.
  xmlAddChild(raiz, xmlDocCopyNode(xmlDocGetRootElement(nfeDoc), proc, 1));
  xmlAddChild(raiz, xmlDocCopyNode(xmlDocGetRootElement(protDoc), proc, 1));
  xmlChar* saida = nullptr;
  int tamanho = 0;
  // Format 0 matters: indentation would add white space inside the signed element and its digest
  // would no longer match.
  xmlDocDumpFormatMemoryEnc(proc, &saida, &tamanho, "UTF-8", 0);
  // The bytes are copied here, before the libxml2 buffer is freed.
  const QByteArray texto(reinterpret_cast<const char*>(saida), tamanho);
  xmlFree(saida);
  libera();
  dsGrava(caminho, texto);
}

// Writes DANF<number>.xml, the signed note under a fresh declaration. Unlike the distribution file
// it needs no protocol.
void TClassGerarXmlNfe::PGerarArquivoDanfe(TConsulta& consulta, const QString& codEmpresa, const QString& numNf,
                                           const QString& serie, QString& caminho)
{
  const QString pasta =
    nfe::texto(consulta.conexao(), QStringLiteral("SELECT DIRETORIOXML FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
      .trimmed();
  nfe::abrir(consulta, QStringLiteral("SELECT NFEASSINADAXML FROM COMPLNFE WHERE ") + QLatin1String(kDsFiltroComplNFe),
             dsChaveNota(codEmpresa, numNf, serie));
  // A note without a COMPLNFE row is read as empty bytes and raises nothing here, whereas the
  // distribution file refuses it.
  const QByteArray assinada = consulta.IsEmpty() ? QByteArray() : consulta.Fields(0).AsBytes();
  consulta.Close();
  caminho = dsArquivoNaPasta(pasta, QStringLiteral("DANF") + numNf.trimmed() + QStringLiteral(".xml"));
  // The signing stores the document with its own declaration; a second one
  // after the first line would make the file unreadable.
  dsGrava(caminho, QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                     TProcessoNFe::FTextoSemDeclaracao(QString::fromUtf8(assinada)).toUtf8());
}

// Returns the body as separate lines, which FEnviarEmailNFe joins with line feeds. There are 11
// lines at least; the homologation notice and the consultation line add one each, up to 13.
QStringList TClassGerarXmlNfe::FCorpoEmailNFe(const QString& nome, const QString& empresa, const QString& numNf,
                                              const QString& ambiente, const QString& chave, const QString& url)
{
  QStringList r{QStringLiteral("Sr(a) ") + nome, QString(), QString(),
                QStringLiteral("Atendendo a solicitação da Secretaria da Fazenda, estamos lhe enviando este e-mail "
                               "referente a nota fiscal eletrônica de número ") +
                  numNf + u'.',
                QString()};
  // The homologation notice and the consultation line are there only when they apply.
  if (ambiente == QLatin1String("2")) r << QStringLiteral("Nota Fiscal Eletrônica em fase de homologação.");
  r << QString();
  if (!url.isEmpty())
    r << QStringLiteral("Para consultar a Nota Fiscal Eletrônica, copie a chave de acesso ") + chave +
           QStringLiteral(", e clique no link ao lado ") + url;
  r << QString() << QString() << QStringLiteral("Atenciosamente, ") << QString() << empresa;
  return r;
}

// Sends one message through the shared form and tells whether it went. With `fechar` the form is
// destroyed afterwards, on failure too, so no pointer or reference into it may be used after the
// call.
bool TClassGerarXmlNfe::FEnviarEmail(const QString& para, const QString& assunto, const QString& corpo, const QString& anexo,
                                     bool confirmacao, bool fechar)
{
  // A line break would let the text add headers of its own to the message.
  const auto quebra = [](const QString& t) { return t.contains(u'\r') || t.contains(u'\n'); };
  // The test is made on the trimmed text, the same that is handed to the form below, so a line
  // break at the very end is no reason to refuse. The body may have breaks.
  if (quebra(para.trimmed()) || quebra(assunto.trimmed())) {
    TMessageUtil::FAlerta(
      QStringLiteral("E-mail não enviado: endereço ou assunto com quebra de linha (%1).").arg(para.simplified()));
    return false;
  }
  TfEnviarEmail* f = TfEnviarEmail::instancia();
  // Asks for the existing instance again and does not delete `f`: the form may have gone away
  // meanwhile, and instancia() could create a new one just to delete it.
  const auto solta = [&] {
    if (fechar && TfEnviarEmail::instanciaExistente()) delete TfEnviarEmail::instanciaExistente();
  };
  bool enviado = false;
  try {
    // The controls are found by object name, so renaming RbComponenteNativo or EdServidorSMTP in
    // the form breaks this line, as neither result is tested for null.
    const bool smtp = f->findChild<QRadioButton*>(QStringLiteral("RbComponenteNativo"))->isChecked();
    // With the native component chosen but no server given, the form is shown first so that the
    // user can fill it in; the sending then goes on with what it holds.
    if (smtp && f->findChild<QLineEdit*>(QStringLiteral("EdServidorSMTP"))->text().trimmed().isEmpty())
      TExecutorModal::FExecuta(f);
    f->setPara(para.trimmed());
    f->setAssunto(assunto.trimmed());
    if (auto* m = f->findChild<QPlainTextEdit*>(QStringLiteral("MmMensagem"))) m->setLineWrapMode(QPlainTextEdit::NoWrap);
    f->setMensagem(corpo.trimmed());
    f->setAnexo(anexo.trimmed());
    enviado = f->FEnviaEmail(confirmacao);
  } catch (...) {
    // The form is released before the same exception goes on to the caller.
    solta();
    throw;
  }
  solta();
  return enviado;
}

// Sends the note to every recipient found and records the outcome in COMPLNFE. The result and
// ENVIOEMAIL both follow the last recipient: if the first of two sends fails and the second
// succeeds, the note ends with 'S' and the call returns true.
bool TClassGerarXmlNfe::FEnviarEmailNFe(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                        const QString& serie, const QString& anexo, bool cancelamento, bool paraFilial)
{
  const nfe::TValores nota = dsChaveNota(codEmpresa, numNf, serie);
  TConsulta q(conexao);
  nfe::abrir(q, QStringLiteral("SELECT NOMEEMPRESA, ESTADO FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
  const QString empresa = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed();
  const QString uf = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed();
  q.Close();
  // NFSAIDC and COMPLNF are searched by the series as given, without the padded form, so they need
  // a list apart from `nota`.
  const nfe::TValores notaSaida = {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                                   {QStringLiteral("PNUMNF"), numNf.trimmed()},
                                   {QStringLiteral("PSERIE"), serie.trimmed()}};
  const QString codCliente =
    nfe::texto(conexao,
               QStringLiteral("SELECT CODCLIENTE FROM NFSAIDC WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND "
                              "SERIE = :PSERIE"),
               notaSaida);
  const QString chave =
    nfe::texto(conexao, QStringLiteral("SELECT CHAVEACESSO FROM COMPLNFE WHERE ") + QLatin1String(kDsFiltroComplNFe), nota)
      .trimmed();

  // Recipients in order, each address once (letter case aside).
  struct TDestinatario {
    QString email, nome;
  };
  QList<TDestinatario> destinatarios;
  const auto acrescenta = [&](const QString& email, const QString& nome) {
    // Blank addresses are dropped here, so the callers below need no test. On a repeat the first
    // entry stays, with its spelling and its name, which makes the order of the calls below
    // matter.
    const QString e = email.trimmed();
    if (e.isEmpty()) return;
    for (const TDestinatario& d : destinatarios)
      if (d.email.compare(e, Qt::CaseInsensitive) == 0) return;
    destinatarios.push_back({e, nome.trimmed()});
  };
  if (paraFilial) {
    nfe::abrir(q, QStringLiteral("SELECT EMAIL FROM FILIAISEMAIL WHERE CODEMPRESA = :PCODEMPRESA ORDER BY CODEMAIL"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
    // Every address of the branch is greeted with the company's name.
    for (; !q.Eof(); q.Next()) acrescenta(q.Fields(0).AsString(), empresa);
    q.Close();
  } else {
    // An address typed for this very note takes the place of the customer's main address, but not
    // of the extra contacts, which are added in both cases.
    bool avulso = false;
    // The table may be absent from a database, and selecting from it would then fail.
    if (nfe::existeNoEsquema(conexao, QStringLiteral("COMPLNF"))) {
      nfe::abrir(q,
                 QStringLiteral("SELECT NOME, EMAIL FROM COMPLNF WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF "
                                "AND SERIE = :PSERIE"),
                 notaSaida);
      if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("EMAIL")).AsString().trimmed().isEmpty()) {
        acrescenta(q.FieldByName(QStringLiteral("EMAIL")).AsString(), q.FieldByName(QStringLiteral("NOME")).AsString());
        avulso = true;
      }
      q.Close();
    }
    if (!avulso) {
      nfe::abrir(q, QStringLiteral("SELECT NOME, CONTATO, EMAIL FROM CLIENTE WHERE CODCLIENTE = :PCODCLIENTE"),
                 {{QStringLiteral("PCODCLIENTE"), codCliente}});
      if (!q.IsEmpty()) {
        const QString contato = q.FieldByName(QStringLiteral("CONTATO")).AsString().trimmed();
        // The contact's name is preferred in the greeting; the customer's name serves when there
        // is no contact.
        acrescenta(q.FieldByName(QStringLiteral("EMAIL")).AsString(),
                   contato.isEmpty() ? q.FieldByName(QStringLiteral("NOME")).AsString() : contato);
      }
      q.Close();
    }
    nfe::abrir(q,
               QStringLiteral("SELECT EMAIL, CONTATO FROM CLIENTECONTATOS WHERE CODCLIENTE = :PCODCLIENTE AND "
                              "ENVIAREMAILNFE = 'S' ORDER BY CODCLIENTECONTATOS"),
               {{QStringLiteral("PCODCLIENTE"), codCliente}});
    for (; !q.Eof(); q.Next()) acrescenta(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
  }
  // Leaves before anything is marked or removed: ENVIOEMAIL keeps its value and the PDFs stay.
  // Only the customer's case warns the user; for the branch the false result is the only sign.
  if (destinatarios.isEmpty()) {
    if (!paraFilial)
      TMessageUtil::FAlerta(
        QStringLiteral("E-mail não pode ser enviado pois o campo não foi informado no cadastro do cliente."));
    return false;
  }

  nfe::abrir(q,
             QStringLiteral("SELECT DIRETORIOXML, ENVIOPDF, TIPOAMBIENTE, VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = "
                            ":PCODEMPRESA"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
  const QString pasta = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DIRETORIOXML")).AsString().trimmed();
  const bool comPdf = !q.IsEmpty() && q.FieldByName(QStringLiteral("ENVIOPDF")).AsString().trimmed() == QLatin1String("S");
  const QString ambiente = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPOAMBIENTE")).AsString().trimmed();
  const QString layout = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("VERSAOLAYOUT")).AsString().trimmed();
  q.Close();
  // The address depends on the state of the branch, the environment and the layout version. When
  // it is blank the body simply has no consultation line.
  const QString url =
    nfe::texto(conexao,
               QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE UFWS = :PUF AND TIPOWS = 'C' AND TIPOAMB = :PAMB AND "
                              "VERSAOXML = :PVERSAO"),
               {{QStringLiteral("PUF"), uf}, {QStringLiteral("PAMB"), ambiente}, {QStringLiteral("PVERSAO"), layout}})
      .trimmed();

  const QString assunto = (cancelamento ? QStringLiteral("Cancelamento Nota Fiscal Eletrônica - Número: ")
                                        : QStringLiteral("Nota Fiscal Eletrônica - Número: ")) +
                          numNf;
  QString caminhoXml = anexo;
  // Reduces doubled backslashes to one, searching from position 1 so that the pair opening a
  // network path survives: C:\\nfe\\a.xml becomes C:\nfe\a.xml, while \\srv\\nfe keeps its first
  // two. Each pass removes one character, so the loop ends.
  while (caminhoXml.indexOf(QStringLiteral("\\\\"), 1) > 0)
    caminhoXml.replace(caminhoXml.indexOf(QStringLiteral("\\\\"), 1), 2, u'\\');
  // The DANFE's PDF as the printing names it: the eight characters in front
  // of ".xml" in DANF<number>.xml (the number itself when it has eight digits).
  const QString pdf =
    dsArquivoNaPasta(pasta, (QStringLiteral("DANF") + numNf.trimmed()).right(8) + QStringLiteral(".pdf"));
  // Optional: it is attached only if the file exists when the message is put together.
  const QString termo = dsArquivoNaPasta(pasta, QStringLiteral("TERMOREMESSANF") + numNf.trimmed() + QStringLiteral(".pdf"));

  bool enviado = false;
  for (const TDestinatario& d : destinatarios) {
    const QString corpo = FCorpoEmailNFe(d.nome, empresa, numNf, ambiente, chave, url).join(u'\n');
    // Fetched again in each round, because FEnviarEmail is called with `fechar` and destroys the
    // form that owns the list; a reference kept from the round before would dangle.
    QStringList& anexos = TfEnviarEmail::instancia()->anexos();
    anexos.clear();
    // The PDFs go only when the company asks for them and the message is not a cancellation.
    // Otherwise the list stays empty and the XML goes just as the argument of FEnviarEmail.
    if (comPdf && !cancelamento) {
      if (!caminhoXml.isEmpty()) anexos << caminhoXml;
      anexos << pdf;
      if (QFile::exists(termo)) anexos << termo;
    }
    enviado = FEnviarEmail(d.email, assunto, corpo, caminhoXml, false, true);
    try {
      // Each recipient gets a transaction of its own, after the send. A failure here raises and
      // ends the loop, so later recipients are not mailed and the PDFs are not removed.
      TTransacao transacao(conexao);
      TConsulta marca(conexao);
      marca.setSQL(QStringLiteral("UPDATE COMPLNFE SET ENVIOEMAIL = :PENVIO WHERE ") + QLatin1String(kDsFiltroComplNFe));
      // The filter's four values are joined to the new mark, so the UPDATE finds the row by the
      // same key as the reading above.
      nfe::vincular(marca,
                    nfe::TValores{{QStringLiteral("PENVIO"), enviado ? QStringLiteral("S") : QStringLiteral("N")}} + nota);
      marca.ExecSQL();
      transacao.confirmar();
    } catch (const EErro& e) {
      throw EErro(QStringLiteral("Erro ao gravar status. Motivo: %1").arg(e.mensagem()));
    }
  }
  // Done only after the last recipient, since all messages attach the same files. Both are removed
  // even when they were not attached, so a later e-mail needs them printed again.
  QFile::remove(termo);
  QFile::remove(pdf);
  return enviado;
}

// Marks the note's DANFE as printed. The transaction is opened on `conexao` but the UPDATE runs on
// `consulta`, so both must belong to the same connection. Any result open in `consulta` is closed.
void TClassGerarXmlNfe::PMarcarDanfeImpresso(TConexaoBanco* conexao, TConsulta& consulta, const QString& codEmpresa,
                                             const QString& numNf, const QString& serie)
{
  try {
    TTransacao transacao(conexao);
    consulta.Close();
    consulta.setSQL(QStringLiteral("UPDATE COMPLNFE SET IMPDANFE = 'S' WHERE ") + QLatin1String(kDsFiltroComplNFe));
    nfe::vincular(consulta, dsChaveNota(codEmpresa, numNf, serie));
    consulta.ExecSQL();
    transacao.confirmar();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao gravar status. Motivo: %1").arg(e.mensagem()));
  }
}

// Fills seven texts for printing from the one ICMS group the item carries. The values are passed
// on as the XML has them, with no conversion or rounding.
void TClassGerarXmlNfe::PValoresICMSItem(const std::shared_ptr<NfeXsd::TXMLICMS>& icms, QString& cst, QString& pMVAST,
                                         QString& vICMSST, QString& vBCST, QString& pICMS, QString& vICMS, QString& vBC)
{
  // Whatever the chosen group does not set stays at "0": an ICMS00 item keeps "0" in the three ST
  // values, and an ICMS30 item in its own base, value and rate.
  cst = pMVAST = vICMSST = vBCST = pICMS = vICMS = vBC = QStringLiteral("0");
  const QString zero = QStringLiteral("0"), zeroDec = QStringLiteral("0.00");
  const auto proprio = [&](const QString& base, const QString& valor, const QString& aliquota) {
    vBC = base;
    vICMS = valor;
    pICMS = aliquota;
  };
  const auto st = [&](const QString& base, const QString& valor, const QString& mva) {
    vBCST = base;
    vICMSST = valor;
    pMVAST = mva;
  };
  // Each group is tried through its code; the first one filled gives the values.
  const auto comCodigo = [&](const auto& g, const QString& codigo) {
    // An empty code means the group is not in the XML, and `cst` is left alone so that the next
    // group can be tried. Otherwise origin and code are joined: origin 0 with CST 60 gives "060",
    // with CSOSN 201 "0201". The getters must return an object even for an absent group, as the
    // code is read through it.
    if (codigo.isEmpty()) return false;
    cst = g->Get_orig() + codigo;
    return true;
  };
  if (auto g = icms->Get_ICMSSN201(); comCodigo(g, g->Get_CSOSN())) {
    // Empties the own values, replacing the initial "0", so these groups print blanks there.
    proprio({}, {}, {});
    st(g->Get_vBCST(), g->Get_vICMSST(), g->Get_pMVAST());
  } else if (auto g = icms->Get_ICMSSN202(); comCodigo(g, g->Get_CSOSN())) {
    proprio({}, {}, {});
    st(g->Get_vBCST(), g->Get_vICMSST(), g->Get_pMVAST());
  } else if (auto g = icms->Get_ICMSSN900(); comCodigo(g, g->Get_CSOSN())) {
    proprio(g->Get_vBC(), g->Get_vICMS(), g->Get_pICMS());
    st(g->Get_vBCST(), g->Get_vICMSST(), g->Get_pMVAST());
  } else if (auto g = icms->Get_ICMS00(); comCodigo(g, g->Get_CST())) {
    proprio(g->Get_vBC(), g->Get_vICMS(), g->Get_pICMS());
  } else if (auto g = icms->Get_ICMS10(); comCodigo(g, g->Get_CST())) {
    proprio(g->Get_vBC(), g->Get_vICMS(), g->Get_pICMS());
    st(g->Get_vBCST(), g->Get_vICMSST(), g->Get_pMVAST());
  } else if (auto g = icms->Get_ICMS20(); comCodigo(g, g->Get_CST())) {
    proprio(g->Get_vBC(), g->Get_vICMS(), g->Get_pICMS());
  } else if (auto g = icms->Get_ICMS30(); comCodigo(g, g->Get_CST())) {
    st(g->Get_vBCST(), g->Get_vICMSST(), g->Get_pMVAST());
  } else if (auto g = icms->Get_ICMS40(); comCodigo(g, g->Get_CST())) {
    // This group has no own base or value, so fixed zeros are given: "0.00" for amounts, "0" for
    // the rate.
    proprio(zeroDec, zeroDec, zero);
  } else if (auto g = icms->Get_ICMS51(); comCodigo(g, g->Get_CST())) {
    proprio(g->Get_vBC(), g->Get_vICMS(), g->Get_pICMS());
  } else if (auto g = icms->Get_ICMS60(); comCodigo(g, g->Get_CST())) {
    proprio(zeroDec, zeroDec, zero);
    // The ST values come from the retained fields (vBCSTRet, vICMSSTRet), since the tax was
    // withheld earlier; no margin is read, hence the zero.
    st(g->Get_vBCSTRet(), g->Get_vICMSSTRet(), zero);
  } else if (auto g = icms->Get_ICMS61(); comCodigo(g, g->Get_CST())) {
    proprio(zeroDec, zeroDec, zero);
    st(zeroDec, zeroDec, zero);
  } else if (auto g = icms->Get_ICMS70(); comCodigo(g, g->Get_CST())) {
    proprio(g->Get_vBC(), g->Get_vICMS(), g->Get_pICMS());
    st(g->Get_vBCST(), g->Get_vICMSST(), g->Get_pMVAST());
  } else if (auto g = icms->Get_ICMSST(); comCodigo(g, g->Get_CST())) {
    proprio(zeroDec, zeroDec, zero);
    st(g->Get_vBCSTRet(), g->Get_vICMSSTRet(), zero);
  } else {
    // The last resort, taken without testing its code: whatever none of the branches above
    // accepted is read from ICMS90, and its fields are copied even when blank.
    const auto g90 = icms->Get_ICMS90();
    cst = g90->Get_orig() + g90->Get_CST();
    proprio(g90->Get_vBC(), g90->Get_vICMS(), g90->Get_pICMS());
    st(g90->Get_vBCST(), g90->Get_vICMSST(), g90->Get_pMVAST());
  }
}
