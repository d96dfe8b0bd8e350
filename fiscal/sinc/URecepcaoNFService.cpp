/*
 * Turns the filters of a document search into query text, sends it to the reception service and
 * converts the JSON answer into objects owned by the caller. ConsultarNotas drives one request:
 * FTextoConsulta prepares the arguments, the REST executor runs them, and the body is checked
 * before TJSONColNota splits it into one TJSONNota per array item. An error answer takes another
 * path and ends as an EErro carrying the service's message. No state is kept between calls, so a
 * caller that wants the next page passes its number in a new call.
 */
#include "fiscal/sinc/URecepcaoNFService.h"
#include "core/base/UConfiguracoes.h"
#include "core/base/UExcecao.h"
#include "core/rest/URESTBuilder.h"
#include "core/rest/URESTExecutor.h"
#include "core/util/UJSONParser.h"
#include "core/util/UJSONParserBase.h"
#include <QDate>
#include <QUrl>

namespace {

// A missing or non-numeric member counts as 0 instead of failing: "12" gives 12, "abc" gives 0.
int inteiroConsultaNF(const TJSONParserBase& j, const char* nome)
{
  bool ok = false;
  const int n = j.valor(QString::fromLatin1(nome)).toInt(&ok);
  return ok ? n : 0;
}

// Rejects impossible dates as well as malformed ones: day 31 of month 02 raises EConversao. Blank
// text is invalid here too, so callers must filter it out first.
QString dataConsultaNF(const QString& texto)
{
  const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) throw EConversao(QStringLiteral("'%1' não é uma data válida").arg(texto));
  return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TJSONNota::TJSONNota(const QString& texto)
{
  const TJSONParserBase j(texto);
  // Pairs each JSON name with the member that receives it. A new member needs an entry here as
  // well as its declaration, or it stays empty.
  const std::pair<const char*, QString*> membros[] = {
    {"id", &id}, {"cnpj", &cnpj}, {"tipoAmbiente", &tipoAmbiente}, {"tipoNFe", &tipoNFe}, {"codEmpresa", &codEmpresa},
    {"numNF", &numNF}, {"serie", &serie}, {"dataEmissao", &dataEmissao}, {"dataSincronizacao", &dataSincronizacao},
    {"numeroNFSe", &numeroNFSe}, {"chave", &chave}, {"xml", &xml}, {"xmlCancelamento", &xmlCancelamento},
    {"cancelada", &cancelada}, {"gerouCobranca", &gerouCobranca}};
  for (const auto& [nome, campo] : membros) *campo = j.valor(QString::fromLatin1(nome));
}

TJSONColNota::TJSONColNota(const QString& texto)
{
  const TJSONParserBase j(texto);
  totalPages = inteiroConsultaNF(j, "totalPages");
  totalElements = inteiroConsultaNF(j, "totalElements");
  const TJSONParserBase conteudo(j.objeto(QStringLiteral("content")));
  // Without an array under "content" the page keeps its totals but holds no documents, so Count()
  // can be 0 while totalElements is not.
  if (!conteudo.texto().startsWith(QLatin1Char('['))) return;
  for (int i = 0; i < conteudo.quantidade(); ++i) Add(std::make_unique<TJSONNota>(conteudo.item(i)));
}

RecepcaoNF::TJSONConsultaErroDetalhe::TJSONConsultaErroDetalhe(const QString& texto)
{
  mensagem = TJSONParser(texto).GetValor(QStringLiteral("mensagem"));
}

TJSONConsultaNotaErro::TJSONConsultaNotaErro(const QString& texto)
{
  const TJSONParser j(texto);
  timestamp = j.GetValor(QStringLiteral("timestamp"));
  gravidade = j.GetValor(QStringLiteral("gravidade"));
  tipo = j.GetValor(QStringLiteral("tipo"));
  mensagem = j.GetValor(QStringLiteral("mensagem"));
  caminho = j.GetValor(QStringLiteral("caminho"));
  detalhes = RecepcaoNF::TJSONConsultaErroColDetalhe(j.GetObjeto(QStringLiteral("detalhes")));
  status = j.GetValor(QStringLiteral("status"));
}

TRecepcaoNFService* TRecepcaoNFService::getInstancia()
{
  // Built on the first call and kept until the program ends; callers must not delete it.
  static TRecepcaoNFService instancia;
  return &instancia;
}

QString TRecepcaoNFService::FTextoConsulta(const QString& cnpj, const QString& tipoAmbiente, const QString& tipoNFe,
                                           const QString& dataEmissaoInicial, const QString& dataEmissaoFinal,
                                           const QString& numNfInicial, const QString& numNfFinal,
                                           const QString& serieInicial, const QString& serieFinal, const QString& page)
{
  // The whole table is evaluated before anything is joined, so an invalid date raises before a
  // request exists. Blank dates are tested first because dataConsultaNF would refuse them.
  const std::pair<const char*, QString> argumentos[] = {
    {"cnpj", cnpj.trimmed()},
    {"tipoAmbiente", tipoAmbiente.trimmed()},
    {"tipoNFe", tipoNFe.trimmed()},
    {"dataEmissaoInicial", dataEmissaoInicial.trimmed().isEmpty() ? QString() : dataConsultaNF(dataEmissaoInicial.trimmed())},
    {"dataEmissaoFinal", dataEmissaoFinal.trimmed().isEmpty() ? QString() : dataConsultaNF(dataEmissaoFinal.trimmed())},
    {"numNfInicial", numNfInicial.trimmed()},
    {"numNfFinal", numNfFinal.trimmed()},
    {"serieInicial", serieInicial.trimmed()},
    {"serieFinal", serieFinal.trimmed()},
    {"page", page.trimmed()},
    {"size", QStringLiteral("10")},
    {"sort", QStringLiteral("numNF")}};
  QStringList partes;
  // Encoding each value keeps an "&" or "=" inside it from being taken for a separator. With cnpj
  // "123", numNfInicial " 5 " and the rest empty, the result is
  // "cnpj=123&numNfInicial=5&size=10&sort=numNF".
  for (const auto& [chave, valor] : argumentos)
    if (!valor.isEmpty())
      partes << QString::fromLatin1(chave) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(valor));
  return partes.join(QLatin1Char('&'));
}

std::unique_ptr<TJSONColNota> TRecepcaoNFService::ConsultarNotas(
  const QString& cnpj, const QString& tipoAmbiente, const QString& tipoNFe, const QString& dataEmissaoInicial,
  const QString& dataEmissaoFinal, const QString& numNfInicial, const QString& numNfFinal, const QString& serieInicial,
  const QString& serieFinal, const QString& page)
{
  const QString consulta = FTextoConsulta(cnpj, tipoAmbiente, tipoNFe, dataEmissaoInicial, dataEmissaoFinal,
                                          numNfInicial, numNfFinal, serieInicial, serieFinal, page);
  const auto executor =
    TRESTBuilder().tipoRequisicao(1).urlBase(FUrlRecepcaoNF()).rota("/v1/nota").semCorpo().parametros(consulta).construir();
  executor->executar();
  const QString corpo = executor->getCorpoResposta();
  // Parsed before the status is examined, because both the error path and the success path depend
  // on whether the body is JSON.
  const TJSONParserBase j(corpo);
  // A JSON error body supplies only its "mensagem"; another kind of body becomes the message as it
  // came.
  if (executor->possuiErro()) throw EErro(j.temNo() ? TJSONConsultaNotaErro(corpo).mensagem : corpo);
  if (!j.temNo())
    throw EErro(QStringLiteral("Erro ao obter os dados da nota:\rO corpo da resposta não foi retornado como esperado."));
  return std::make_unique<TJSONColNota>(corpo);
}
