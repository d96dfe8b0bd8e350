/*
 * Turns a period and a list of operations into a SOAP request, posts it and reads the answer.
 * buscarBoletos drives the path: FEnvelopeBuscarBoletos writes the XML, PAjustaEnvelopeCredisis
 * reshapes its body, FEnvelopeParaLog makes the masked copy, TRESTBO sends the text and
 * TDocumentoXml parses the reply. The enum tables give the wire values; two lists describe the
 * service's types and operations as data. Address and protocol problems raise EErro, while errors
 * listed inside a regular answer are returned to the caller.
 */
#include "receivables/boletos/UCredisisBoleto.h"
#include "core/base/UExcecao.h"
#include "core/rest/URESTBO.h"
#include "receivables/boletos/UXmlServico.h"
#include <QLoggingCategory>
#include <QUrl>

#ifndef ORV_URL_BOLETO_0097
#define ORV_URL_BOLETO_0097 ""
#endif

Q_LOGGING_CATEGORY(lcBoleto0097, "orv.boletos.0097")

namespace credisis {

namespace {

// Uses the enumerator's position as the index, so each list below must keep the order of its enum
// in the header: Especie::_2 stands third, has index 2 and gives "12". N is deduced from the
// braces; a value past the end, or a negative one made huge by the cast, gives an empty text.
template <class E, std::size_t N>
QString nomeDaTabela(E v, const char* const (&nomes)[N])
{
  const auto i = std::size_t(v);
  return i < N ? QString::fromLatin1(nomes[i]) : QString();
}

} // namespace

QString FNomeXml(Especie v) { return nomeDaTabela(v, {"03", "05", "12", "17", "21", "23"}); }
QString FNomeXml(Tipo v) { return nomeDaTabela(v, {"1", "2", "3"}); }
QString FNomeXml(tipo2 v) { return nomeDaTabela(v, {"1", "2"}); }
QString FNomeXml(TipoOperacao v)
{
  return nomeDaTabela(v, {"INCLUSAO", "ALTERACAO", "BAIXA", "BAIXA_MANUAL", "CANCELAMENTO"});
}
// cancelamento2 and baixa_manual2 go out without the digit: the position decides the text, not the
// enumerator's name.
QString FNomeXml(TipoPeriodo v)
{
  return nomeDaTabela(v, {"emissao", "vencimento", "cancelamento", "baixa_manual", "operacao", "credito"});
}
QString FNomeXml(LayoutImpressao v) { return nomeDaTabela(v, {"default", "carne", "3vias"}); }
QString FNomeXml(FormatoImpressao v) { return nomeDaTabela(v, {"pdf", "html"}); }
QString FNomeXml(tipoEnvio v) { return nomeDaTabela(v, {"NENHUM", "CARTORIO"}); }

const QList<TRegistroTipo>& FTiposRegistrados()
{
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QList<TRegistroTipo> tipos = {
    {"Chave", "header", kNsTipos, false},
    {"Especie", "Especie", kNsTipos, false},
    {"Tipo", "Tipo", kNsTipos, false},
    {"tipo2", "tipo", kNsTipos, false},
    {"TipoOperacao", "TipoOperacao", kNsTipos, false},
    {"TipoPeriodo", "TipoPeriodo", kNsTipos, false},
    {"LayoutImpressao", "LayoutImpressao", kNsTipos, false},
    {"FormatoImpressao", "FormatoImpressao", kNsTipos, false},
    {"tipoEnvio", "tipoEnvio", kNsTipos, false},
    {"TXSDate", "Data", kNsTipos, false},
    {"BoletoRequest", "BoletoRequest", kNsTipos, true},
    {"Periodo", "Periodo", kNsTipos, false},
    {"BoletosRequest", "BoletosRequest", kNsTipos, true},
    {"Erro", "Erro", kNsTipos, false},
    {"Erros", "Erros", kNsTipos, false},
    {"Desconto", "Desconto", kNsTipos, false},
    {"Carencia", "Carencia", kNsTipos, false},
    {"Juros", "Juros", kNsTipos, false},
    {"Multa", "Multa", kNsTipos, false},
    {"Endereco", "Endereco", kNsTipos, false},
    {"Contato", "Contato", kNsTipos, false},
    {"Contatos", "Contatos", kNsTipos, false},
    {"Pessoa", "Pessoa", kNsTipos, false},
    {"Operacao2", "Operacao", kNsTipos, false},
    {"Operacoes2", "Operacoes", kNsTipos, false},
    {"TituloResponse", "TituloResponse", kNsTipos, false},
    {"Titulos", "Titulos", kNsTipos, false},
    {"BoletoResponse", "BoletoResponse", kNsTipos, true},
    {"AlterarBoletoRequest", "AlterarBoletoRequest", kNsTipos, true},
    {"AlterarBoletoResponse", "AlterarBoletoResponse", kNsTipos, true},
    {"BaixarBoletoRequest", "BaixarBoletoRequest", kNsTipos, true},
    {"BaixarBoletoResponse", "BaixarBoletoResponse", kNsTipos, true},
    {"Nossonumero", "Nossonumero", kNsTipos, false},
    {"TituloRequest", "TituloRequest", kNsTipos, true},
    {"boleto", "boleto", kNsTipos, false},
    {"TitulosRequest", "TitulosRequest", kNsTipos, true},  // its array inline
  };
  return tipos;
}

const QList<TOperacaoServico>& FOperacoes()
{
  static const QList<TOperacaoServico> operacoes = {
    {"buscarBoleto", "boleto: BoletoRequest", "BoletoResponse"},
    {"buscarBoletos", "boleto: BoletosRequest", "BoletoResponse"},
    {"alterarBoleto", "boleto: AlterarBoletoRequest", "AlterarBoletoResponse"},
    {"gerarBoleto", "boleto: TituloRequest", "BoletoResponse"},
    {"gerarBoletos", "layout: LayoutImpressao, boletos: TitulosRequest", "BoletoResponse"},
    {"baixarBoleto", "boleto: BaixarBoletoRequest", "BaixarBoletoResponse"},
  };
  return operacoes;
}

QString FEnvelopeBuscarBoletos(const Chave& chave, const BoletosRequest& requisicao)
{
  TEscritorXml x;
  x.abre("SOAP-ENV:Envelope");
  x.atributo("xmlns:SOAP-ENV", "http://schemas.xmlsoap.org/soap/envelope/");
  x.atributo("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
  x.atributo("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  x.abre("SOAP-ENV:Header");
  x.abre("NS1:header");
  x.atributo("xmlns:NS1", kNsTipos);
  x.elemento("token", chave.token);
  x.elemento("convenio", chave.convenio);
  x.fecha();
  x.fecha();
  x.abre("SOAP-ENV:Body");
  x.abre("NS2:buscarBoletos");
  x.atributo("xmlns:NS2", kNsServico);
  x.abre("boleto");
  // A missing period or an empty operation list leaves its element out altogether instead of
  // sending it empty.
  if (requisicao.periodo) {
    const Periodo& p = *requisicao.periodo;
    x.abre("periodo");
    x.elemento("inicio", p.inicio.toString(Qt::ISODate));
    x.elemento("fim", p.fim.toString(Qt::ISODate));
    x.elemento("tipo", FNomeXml(p.tipo));
    x.fecha();
  }
  if (!requisicao.operacoes.isEmpty()) {
    x.abre("operacoes");
    for (TipoOperacao o : requisicao.operacoes) x.elemento("operacao", FNomeXml(o));
    x.fecha();
  }
  x.fecha();  // boleto
  x.fecha();  // buscarBoletos
  x.fecha();  // Body
  x.fecha();  // Envelope
  return x.texto();
}

QString FEnvelopeParaLog(const QString& envelope, const Chave& chave)
{
  QString s = envelope;
  const int ini = s.indexOf(QLatin1String("<token>"));
  const int fim = s.indexOf(QLatin1String("</token>"));
  // The 7 is the length of "<token>": with ini 10 and fim 25, the 8 characters from 17 on are
  // replaced. The next replacement needs its empty check because QString::replace with an empty
  // search text would insert the asterisks around every character.
  if (ini >= 0 && fim > ini) s.replace(ini + 7, fim - ini - 7, QStringLiteral("***"));
  // Whatever escaped the tags never reaches the log either.
  if (!chave.token.isEmpty()) s.replace(chave.token, QStringLiteral("***"));
  return s;
}

} // namespace credisis

void PAjustaEnvelopeCredisis(QString& requisicao)
{
  // The "Body" searched is the element's, after the header: a header value
  // holding that word does not move the cut.
  const int fimCabecalho = requisicao.indexOf(QLatin1String("</SOAP-ENV:Header>"));
  // Adding 18 skips "</SOAP-ENV:Header>" itself. A search that found nothing passes 0 on, since
  // indexOf counts a negative start from the end of the text; the test further down then catches
  // the miss.
  const int corpo = requisicao.indexOf(QLatin1String("Body"), fimCabecalho < 0 ? 0 : fimCabecalho + 18);
  const int ini = requisicao.indexOf(QLatin1String("<boleto>"), corpo < 0 ? 0 : corpo);
  const QString fechaBoleto = QStringLiteral("</boleto>");
  const int fim = requisicao.indexOf(fechaBoleto, ini < 0 ? 0 : ini);
  const int fimCorpo = requisicao.indexOf(QLatin1String("</SOAP-ENV:Body>"), fim < 0 ? 0 : fim);
  if (corpo < 0 || ini < 0 || fim < 0 || fimCorpo < 0 || corpo + 5 > requisicao.size()) return;
  // corpo + 5 ends just after "Body>", so the opening Body tag stays. What lies between it and
  // <boleto>, the prefixed buscarBoletos tag with its namespace, is dropped, and so is its closing
  // tag after </boleto>.
  requisicao = requisicao.left(corpo + 5) + QStringLiteral("<buscarBoletos>") +
               requisicao.mid(ini, fim + fechaBoleto.size() - ini) + QStringLiteral("</buscarBoletos>") +
               requisicao.mid(fimCorpo);
}

bool FEnderecoServicoSeguro(const QString& endereco)
{
  // A bare host name without a scheme is read by QUrl as a path, so its host is empty and it is
  // refused, as an empty address is.
  const QUrl url(endereco.trimmed());
  return url.isValid() && !url.host().isEmpty() &&
         url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QString FMsgServicoBoletoSemHttps()
{
  return QStringLiteral("O endereço do serviço de boletos não foi configurado com https.");
}

// m_endereco is declared first and so initialised first; its default must be chosen with the
// parameter usaWsdl, because m_usaWsdl has no value yet at that point.
CredisisWebService::CredisisWebService(const QString& endereco, credisis::Chave chave, bool usaWsdl)
  : m_endereco(endereco.trimmed().isEmpty() ? FEnderecoPadrao(usaWsdl) : endereco.trimmed()),
    m_chave(std::move(chave)), m_usaWsdl(usaWsdl)
{
}

QString CredisisWebService::FEnderecoPadrao(bool usaWsdl)
{
  return QString::fromUtf8(usaWsdl ? ORV_URL_BOLETO_0097 : ORV_URL_SERVICO_BOLETO_0097);
}

credisis::BoletoResponse CredisisWebService::buscarBoletos(const credisis::BoletosRequest& boleto)
{
  // The constructor has already tried the build's default, so an empty address here means neither
  // source gave one.
  if (m_endereco.isEmpty())
    throw EErro(QStringLiteral("O endereço do serviço de boletos do banco não foi configurado (parâmetros do "
                               "contas a receber)."));
  if (!FEnderecoServicoSeguro(m_endereco)) throw EErro(FMsgServicoBoletoSemHttps());
  QString envelope = credisis::FEnvelopeBuscarBoletos(m_chave, boleto);
  PAjustaEnvelopeCredisis(envelope);
  // Taken after the rewrite, so the log shows the body in the form that is sent, and before the
  // post, so UltimoEnvioLog still has it when the request fails.
  m_ultimoEnvio = credisis::FEnvelopeParaLog(envelope, m_chave);
  qCInfo(lcBoleto0097).noquote() << "buscarBoletos:" << m_ultimoEnvio;

  // A WSDL address names the service's description; the service itself
  // answers at the same address without the query.
  QUrl url(m_endereco);
  // The query goes just when it is exactly "wsdl", in any case; "wsdl&x=1" stays. A null QString
  // makes QUrl drop the question mark too.
  if (m_usaWsdl && url.query().compare(QLatin1String("wsdl"), Qt::CaseInsensitive) == 0) url.setQuery(QString());
  TRESTRequestDTO r;
  r.TipoRequisicao = 2;
  r.TipoCorpo = 3;
  r.TipoConteudo = QStringLiteral("text/xml; charset=utf-8");
  r.UrlBase = url.toString();
  r.Rota.clear();
  r.Corpo = envelope;
  // SOAP 1.1 wants the action in quotes, so they are part of the header's value; the placeholder
  // after # becomes buscarBoletos.
  r.Cabecalhos.append({QStringLiteral("SOAPAction"),
                       QLatin1Char('"') + QString::fromLatin1(credisis::kAcaoSoap)
                                            .replace(QLatin1String("%operationName%"), QLatin1String("buscarBoletos")) +
                         QLatin1Char('"')});
  const TRESTResponseDTO resposta = TRESTBO::getInstancia()->request(r);

  TDocumentoXml doc(resposta.Corpo.toUtf8());
  // The body is examined before the status because SOAP 1.1 faults arrive with HTTP 500 and carry
  // the cause. A 503 with an unparsable page reports its code, a 200 with one reports invalid XML,
  // and a 500 holding a Fault goes on to the fault's text.
  if (!doc.valido()) {
    if (resposta.CodigoStatus != 200)
      throw EErro(QStringLiteral("O serviço respondeu com o código HTTP ") + QString::number(resposta.CodigoStatus) +
                  QStringLiteral("."));
    throw EErro(QStringLiteral("A resposta do serviço não é um XML válido."));
  }
  if (const xmlNode* falha = TDocumentoXml::FDescendente(doc.raiz(), "Fault")) {
    QString texto = TDocumentoXml::FTexto(TDocumentoXml::FDescendente(falha, "faultstring"));
    if (texto.isEmpty()) texto = TDocumentoXml::FTexto(falha);
    throw EErro(texto.trimmed());
  }
  if (resposta.CodigoStatus != 200)
    throw EErro(QStringLiteral("O serviço respondeu com o código HTTP ") + QString::number(resposta.CodigoStatus) +
                QStringLiteral("."));
  // titulos is left empty: boleto holds an XML document as text inside the XML, to be parsed again
  // by the caller. Entries under erros are copied, not raised.
  credisis::BoletoResponse r2;
  const xmlNode* corpo = TDocumentoXml::FDescendente(doc.raiz(), "Body");
  r2.boleto = TDocumentoXml::FTexto(TDocumentoXml::FDescendente(corpo, "boleto"));
  for (const xmlNode* e : TDocumentoXml::FFilhos(TDocumentoXml::FDescendente(corpo, "erros")))
    r2.erros.append({TDocumentoXml::FTexto(TDocumentoXml::FFilho(e, "code")),
                     TDocumentoXml::FTexto(TDocumentoXml::FFilho(e, "message"))});
  return r2;
}

CredisisWebService GetCredisisWebService(bool usaWsdl, const QString& endereco, const credisis::Chave& chave)
{
  // The argument order differs: usaWsdl comes first in the factory and last in the constructor.
  return CredisisWebService(endereco, chave, usaWsdl);
}
