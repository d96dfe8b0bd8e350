#include "core/consultas/UConsultaCep.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/rest/URESTBuilder.h"
#include "core/rest/URESTExecutor.h"
#include "core/util/UJSONParser.h"
#include <QUrl>

namespace {

const QString kCepCorpoInesperado =
  QStringLiteral("Erro ao obter os dados do CEP:\rO corpo da resposta não foi retornado como esperado.");

// The body parses as JSON.
bool cepCorpoEhJson(const QString& corpo) { return !TJSONParser(corpo).GetTexto().isEmpty(); }

} // namespace

// ---- Answer classes ----

TJSONConsultaCEP::TJSONConsultaCEP(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  cep = p.GetValor(QStringLiteral("cep"));
  state = p.GetValor(QStringLiteral("state"));
  city = p.GetValor(QStringLiteral("city"));
  neighborhood = p.GetValor(QStringLiteral("neighborhood"));
  street = p.GetValor(QStringLiteral("street"));
}

APICEP::TJSONConsultaErroDetalhe::TJSONConsultaErroDetalhe(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  name = p.GetValor(QStringLiteral("name"));
  message = p.GetValor(QStringLiteral("message"));
  service = p.GetValor(QStringLiteral("service"));
}

TJSONConsultaCEPErro::TJSONConsultaCEPErro(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  name = p.GetValor(QStringLiteral("name"));
  message = p.GetValor(QStringLiteral("message"));
  type = p.GetValor(QStringLiteral("type"));
  errors = APICEP::TJSONConsultaErroColDetalhe(p.GetObjeto(QStringLiteral("errors")));
}

// ---- Service ----

TCEPService* TCEPService::getInstancia()
{
  static TCEPService instancia;
  return &instancia;
}

QString TCEPService::urlBase() { return FVariavelAmbiente("ORVALIS_CEP_URL").trimmed(); }

std::unique_ptr<TJSONConsultaCEP> TCEPService::ConsultarCEP(const QString& cep) const
{
  const QString base = urlBase();
  if (base.isEmpty())
    throw EErro(QStringLiteral("Erro ao obter os dados do CEP:\rO endereço do serviço de CEP não foi configurado."));
  // The public service is reached over https only (certificates verified).
  if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    throw EErro(QStringLiteral("Erro ao obter os dados do CEP:\rO endereço do serviço de CEP não foi configurado com https."));
  // The code goes as given, encoded so that it stays one segment of the path.
  const QString codigo = QString::fromLatin1(QUrl::toPercentEncoding(cep, "-"));
  TRESTBuilder construtor;
  construtor.tipoRequisicao(1).urlBase(base).rota(QStringLiteral("/cep/v1/") + codigo).semCorpo();
  const std::unique_ptr<TRESTExecutor> executor = construtor.construir();
  executor->executar();

  const QString corpo = executor->getCorpoResposta();
  if (corpo.toUtf8().size() > kTamanhoMaximoResposta)
    throw EErro(QStringLiteral("Erro ao obter os dados do CEP:\rA resposta do serviço excede o tamanho aceito."));
  const bool json = executor->getTipoCorpoResposta() == 2 && cepCorpoEhJson(corpo);
  const qint32 status = executor->getCodigoResposta();
  if ((status == 404 || status == 400) && json) {
    const TJSONConsultaCEPErro erro(corpo);
    QString mensagem = erro.message;
    if (erro.errors.Count() > 0) {
      mensagem += QStringLiteral("\rDetalhes:");
      for (int i = 0; i < erro.errors.Count(); ++i) {
        const APICEP::TJSONConsultaErroDetalhe d = erro.errors.GetItem(i);
        mensagem += QStringLiteral("\rServiço: ") + d.service + QStringLiteral(" - ") + d.message;
      }
    }
    // An error answer that says nothing is no less an unexpected answer.
    if (mensagem.trimmed().isEmpty()) throw EErro(kCepCorpoInesperado);
    throw EErro(mensagem);
  }
  if (!json) throw EErro(kCepCorpoInesperado);
  return std::make_unique<TJSONConsultaCEP>(corpo);
}
