#include "core/consultas/UConsultaCnpj.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/URESTBO.h"
#include "core/rest/URESTBuilder.h"
#include "core/rest/URESTExecutor.h"
#include "core/util/UJSONParser.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

const QString kCnpjPrefixoLogin = QStringLiteral("Erro ao realizar login na API de CPF/CNPJ:\r");
const QString kCnpjPrefixoCpf = QStringLiteral("Erro ao obter os dados do CPF:\r");
const QString kCnpjPrefixoCnpj = QStringLiteral("Erro ao obter os dados do CNPJ:\r");
const QString kCnpjCorpoInesperado = QStringLiteral("O corpo da resposta não foi retornado como esperado.");

bool cnpjCorpoEhJson(const TRESTExecutor& e)
{
  return e.getTipoCorpoResposta() == 2 && !TJSONParser(e.getCorpoResposta()).GetTexto().isEmpty();
}

// A text as a JSON string literal (quotes and escapes included).
QString cnpjTextoJson(const QString& texto)
{
  const QByteArray lista = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(lista.mid(1, lista.size() - 2));
}

// A piece of the route, kept as one segment of the path.
QString cnpjSegmento(const QString& texto) { return QString::fromLatin1(QUrl::toPercentEncoding(texto, "-")); }

// Nothing goes to the service unless its address is https: the login digest
// and the access token never travel in clear.
QString cnpjUrlSegura(const QString& prefixo)
{
  const QString base = TCPFCNPJService::urlBase();
  if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    throw EErro(prefixo + QStringLiteral("O endereço do serviço de CPF/CNPJ não foi configurado com https."));
  return base;
}

void cnpjConfereTamanho(const TRESTExecutor& e, const QString& prefixo)
{
  if (e.getCorpoResposta().toUtf8().size() > TCPFCNPJService::kTamanhoMaximoResposta)
    throw EErro(prefixo + QStringLiteral("A resposta do serviço excede o tamanho aceito."));
}

// The message of an error answer: its mensagem and, when asked, its details
// one a line; the whole body when it is not JSON.
QString cnpjMensagemErro(const TRESTExecutor& e, bool comDetalhes)
{
  if (!cnpjCorpoEhJson(e)) return e.getCorpoResposta();
  const TJSONConsultaCPFCNPJErro erro(e.getCorpoResposta());
  QString mensagem = erro.mensagem;
  if (comDetalhes && erro.detalhes.Count() > 0) {
    mensagem += QStringLiteral("\rDetalhes:");
    for (int i = 0; i < erro.detalhes.Count(); ++i) mensagem += QStringLiteral("\r") + erro.detalhes.GetItem(i).mensagem;
  }
  return mensagem;
}

} // namespace

// ---- Answer classes ----

TJSONCNPJEntidadeGenerica::TJSONCNPJEntidadeGenerica(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  codigo = p.GetValor(QStringLiteral("codigo"));
  descricao = p.GetValor(QStringLiteral("descricao"));
}

TJSONEndereco::TJSONEndereco(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  tipoLogradouro = p.GetValor(QStringLiteral("tipoLogradouro"));
  logradouro = p.GetValor(QStringLiteral("logradouro"));
  numero = p.GetValor(QStringLiteral("numero"));
  complemento = p.GetValor(QStringLiteral("complemento"));
  cep = p.GetValor(QStringLiteral("cep"));
  bairro = p.GetValor(QStringLiteral("bairro"));
  municipio = p.GetValor(QStringLiteral("municipio"));
  uf = p.GetValor(QStringLiteral("uf"));
}

TJSONTelefone::TJSONTelefone(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  ddd = p.GetValor(QStringLiteral("ddd"));
  numero = p.GetValor(QStringLiteral("numero"));
}

TJSONConsultaCNPJ::TJSONConsultaCNPJ(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  cnpj = p.GetValor(QStringLiteral("cnpj"));
  razaoSocial = p.GetValor(QStringLiteral("razaoSocial"));
  nomeFantasia = p.GetValor(QStringLiteral("nomeFantasia"));
  dataAbertura = p.GetValor(QStringLiteral("dataAbertura"));
  tipo = p.GetValor(QStringLiteral("tipo"));
  atividadePrincipal = TJSONCNPJEntidadeGenerica(p.GetObjeto(QStringLiteral("atividadePrincipal")));
  naturezaJuridica = TJSONCNPJEntidadeGenerica(p.GetObjeto(QStringLiteral("naturezaJuridica")));
  endereco = TJSONEndereco(p.GetObjeto(QStringLiteral("endereco")));
  email = p.GetValor(QStringLiteral("email"));
  telefones = TJSONColTelefone(p.GetObjeto(QStringLiteral("telefones")));
  situacao = p.GetValor(QStringLiteral("situacao"));
}

TJSONConsultaCPF::TJSONConsultaCPF(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  cpf = p.GetValor(QStringLiteral("cpf"));
  nome = p.GetValor(QStringLiteral("nome"));
  dataNascimento = p.GetValor(QStringLiteral("dataNascimento"));
  situacaoCadastral = p.GetValor(QStringLiteral("situacaoCadastral"));
}

TJSONConsultaCPFCNPJLogin::TJSONConsultaCPFCNPJLogin(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  login = p.GetValor(QStringLiteral("login"));
  loginTime = p.GetValor(QStringLiteral("loginTime"));
  accessToken = p.GetValor(QStringLiteral("accessToken"));
  accessExpiresIn = p.GetValor(QStringLiteral("accessExpiresIn"));
}

APICPFCNPJ::TJSONConsultaErroDetalhe::TJSONConsultaErroDetalhe(const QString& textoJson)
{
  mensagem = TJSONParser(textoJson).GetValor(QStringLiteral("mensagem"));
}

TJSONConsultaCPFCNPJErro::TJSONConsultaCPFCNPJErro(const QString& textoJson)
{
  const TJSONParser p(textoJson);
  timestamp = p.GetValor(QStringLiteral("timestamp"));
  gravidade = p.GetValor(QStringLiteral("gravidade"));
  tipo = p.GetValor(QStringLiteral("tipo"));
  mensagem = p.GetValor(QStringLiteral("mensagem"));
  caminho = p.GetValor(QStringLiteral("caminho"));
  detalhes = APICPFCNPJ::TJSONConsultaErroColDetalhe(p.GetObjeto(QStringLiteral("detalhes")));
  status = p.GetValor(QStringLiteral("status"));
}

// ---- Login body ----

QString FCorpoLoginCPFCNPJ(const QDateTime& momento)
{
  const QString login = TCPFCNPJService::loginApi();
  // The service reads the moment at three hours behind UTC, whatever the zone
  // of this machine's clock: the date and time it is sent with, and those its
  // digest covers, are that moment's at UTC-3.
  const QDateTime utcMenos3 = momento.toOffsetFromUtc(-3 * 3600);
  const QString data = utcMenos3.toString(QStringLiteral("yyyy-MM-dd"));
  const QString dataHora = data + QStringLiteral("T") + utcMenos3.toString(QStringLiteral("HH:mm:ss")) +
                           QStringLiteral(".000-03:00");
  const QString senhaCalculada = TRESTFunctions::geraSHA256(
    (TCPFCNPJService::chaveApi() + utcMenos3.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral("/") + login)
      .trimmed());
  const QString fimLinha = QStringLiteral("\r\n");
  return QStringLiteral("{") + fimLinha + QStringLiteral("\"login\":") + cnpjTextoJson(login) + QStringLiteral(",") +
         fimLinha + QStringLiteral("\"dataHora\":") + cnpjTextoJson(dataHora) + QStringLiteral(",") + fimLinha +
         QStringLiteral("\"senhaCalculada\":") + cnpjTextoJson(senhaCalculada) + fimLinha + QStringLiteral("}");
}

// ---- Service ----

TCPFCNPJService* TCPFCNPJService::getInstancia()
{
  static TCPFCNPJService instancia;
  return &instancia;
}

void TCPFCNPJService::setRelogio(std::function<QDateTime()> relogio) { m_relogio = std::move(relogio); }

QDateTime TCPFCNPJService::agora() const { return m_relogio ? m_relogio() : QDateTime::currentDateTime(); }

QString TCPFCNPJService::urlBase() { return FVariavelAmbiente("ORVALIS_CPFCNPJ_URL").trimmed(); }

QString TCPFCNPJService::loginApi()
{
  const QString v = FVariavelAmbiente("ORVALIS_CPFCNPJ_LOGIN").trimmed();
  return v.isEmpty() ? QStringLiteral("orvalis") : v;
}

QString TCPFCNPJService::chaveApi() { return FVariavelAmbiente("ORVALIS_CPFCNPJ_CHAVE").trimmed(); }

QString TCPFCNPJService::AjustaMensagem(const QString& texto)
{
  QString r = texto;
  r.replace(QStringLiteral("CNPJ Nao "), QStringLiteral("CNPJ não "));
  r.replace(QStringLiteral(" nao "), QStringLiteral(" não "));
  r.replace(QStringLiteral("esta invalido"), QStringLiteral("está inválido"));
  return r;
}

void TCPFCNPJService::Login()
{
  const QString base = cnpjUrlSegura(kCnpjPrefixoLogin);
  if (chaveApi().isEmpty())
    throw EErro(kCnpjPrefixoLogin + QStringLiteral("A chave de acesso da API de CPF/CNPJ não foi configurada."));
  TRESTBuilder construtor;
  construtor.urlBase(base).tipoRequisicao(2).rota(QStringLiteral("/auth/login")).corpoJSON(FCorpoLoginCPFCNPJ(agora()));
  const std::unique_ptr<TRESTExecutor> executor = construtor.construir();
  executor->executar();
  cnpjConfereTamanho(*executor, kCnpjPrefixoLogin);
  if (executor->possuiErro()) throw EErro(kCnpjPrefixoLogin + AjustaMensagem(cnpjMensagemErro(*executor, false)));
  if (!cnpjCorpoEhJson(*executor)) throw EErro(kCnpjPrefixoLogin + kCnpjCorpoInesperado);
  m_token = TJSONConsultaCPFCNPJLogin(executor->getCorpoResposta()).accessToken;
}

std::unique_ptr<TJSONConsultaCPF> TCPFCNPJService::ConsultarCPF(const QString& cpf, const QString& dataNascimento)
{
  TRESTBuilder construtor;
  construtor.tipoRequisicao(1)
    .urlBase(cnpjUrlSegura(kCnpjPrefixoCpf))
    .rota(QStringLiteral("/v1/person/cpf/") + cnpjSegmento(cpf) + QStringLiteral("/") + cnpjSegmento(dataNascimento))
    .token(m_token)
    .semCorpo();
  std::unique_ptr<TRESTExecutor> executor = construtor.construir();
  executor->executar();
  if (executor->getCodigoResposta() == 401) {
    Login();
    construtor.token(m_token);
    executor = construtor.construir();
    executor->executar();
  }
  cnpjConfereTamanho(*executor, kCnpjPrefixoCpf);
  if (!executor->possuiErro()) {
    if (!cnpjCorpoEhJson(*executor)) throw EErro(kCnpjPrefixoCpf + kCnpjCorpoInesperado);
    return std::make_unique<TJSONConsultaCPF>(executor->getCorpoResposta());
  }
  if (executor->getCodigoResposta() == 400 && cnpjCorpoEhJson(*executor))
    throw EErro(QStringLiteral("Não foi possível localizar os dados para o CPF informado."));
  throw EErro(kCnpjPrefixoCpf + AjustaMensagem(cnpjMensagemErro(*executor, true)));
}

std::unique_ptr<TJSONConsultaCNPJ> TCPFCNPJService::ConsultarCNPJ(const QString& cnpj)
{
  TRESTBuilder construtor;
  construtor.tipoRequisicao(1)
    .urlBase(cnpjUrlSegura(kCnpjPrefixoCnpj))
    .rota(QStringLiteral("/v1/person/cnpj/") + cnpjSegmento(cnpj))
    .token(m_token)
    .semCorpo();
  std::unique_ptr<TRESTExecutor> executor = construtor.construir();
  executor->executar();
  const qint32 primeiro = executor->getCodigoResposta();
  if (primeiro >= 400 && primeiro <= 499) {
    Login();
    construtor.token(m_token);
    executor = construtor.construir();
    executor->executar();
  }
  cnpjConfereTamanho(*executor, kCnpjPrefixoCnpj);
  if (!executor->possuiErro()) {
    if (!cnpjCorpoEhJson(*executor)) throw EErro(kCnpjPrefixoCnpj + kCnpjCorpoInesperado);
    return std::make_unique<TJSONConsultaCNPJ>(executor->getCorpoResposta());
  }
  throw EErro(kCnpjPrefixoCnpj + AjustaMensagem(cnpjMensagemErro(*executor, true)));
}

std::unique_ptr<TJSONConsultaCNPJ> FConsultaCNPJDoCampo(const QString& texto, const std::function<bool()>& aceita)
{
  const QString digitos = FSomenteNumeros(texto).trimmed();
  if (digitos.isEmpty()) {
    TMessageUtil::FAlerta(
      QStringLiteral("Para usar essa funcionalidade para pessoa jurídica, é \rnecessário informar um CNPJ válido."));
    return nullptr;
  }
  if (aceita && !aceita()) return nullptr;
  const TCursorEspera espera;
  return TCPFCNPJService::getInstancia()->ConsultarCNPJ(digitos);
}
