/*
 * Prepares the data of a bank account for the boleto web service and asks the service for the
 * titles of a period. FConfigurar must return true first: it loads the collection parameters,
 * checks them and fills m_config, which FConsultarPeriodo then sends with each page request.
 * Service errors are gathered in m_inconsistencias and shown in one list at the end, while a
 * missing address, an unencrypted one or an unreadable amount raises EErro. get() hands out one
 * shared instance, so its settings stay until the next FConfigurar.
 */
#include "receivables/boletos/UACBrBoletoController.h"
#include "receivables/bankreturn/UParamremDao.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include "receivables/boletos/UCredisisBoleto.h"
#include "core/funcoes/UNumeros.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UListaGenerica.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/URESTBO.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrl>
#include <cmath>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcControladorBoleto, "orv.boletos.controlador")

namespace {

// Only the first ten characters count, so "2024-03-15T10:00:00" gives 15 March 2024. A missing or
// malformed date becomes a null QDate and does not refuse the title, unlike an amount.
QDate dataJson(const QJsonValue& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }

// An amount of the service's answer, read as strictly as a return file's: a
// JSON number finite, not negative and within a return field (rounded to
// cents); a text as FValorServicoRetorno reads it; absent or null is 0.
// Anything else refuses the whole answer, naming the title and the field.
double valorJson(const QJsonObject& titulo, const char* campo, const QString& nossoNumero)
{
  const QJsonValue v = titulo.value(QLatin1String(campo));
  if (v.isUndefined() || v.isNull()) return 0;
  std::optional<double> valor;
  QString texto;
  if (v.isDouble()) {
    const double d = v.toDouble();
    // Seventeen significant digits keep the exact number received for the message, should it be
    // refused.
    texto = QString::number(d, 'g', 17);
    // The limit itself is out: 9999999999999.99 passes and 10000000000000 is refused. A value left
    // unset here leads to the exception below.
    if (std::isfinite(d) && d >= 0 && d < 1e13) valor = FArredonda(d, 2);
  } else if (v.isString()) {
    texto = v.toString();
    valor = FValorServicoRetorno(texto);
  } else {
    // A JSON document holds only an array or an object, so a value such as true is wrapped as
    // "[true]" and the brackets are cut off again to give "true".
    texto = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
  }
  if (!valor) throw EErro(FMsgValorServicoRecusado(nossoNumero, QString::fromLatin1(campo), texto));
  return *valor;
}

} // namespace

std::optional<TParamremServico> FLeParamremServico(TConexaoBanco* conexao, const QString& codEmpresa,
                                                   const QString& codBanco, const QString& agencia,
                                                   const QString& conta)
{
  TParamremDao dao(conexao);
  // Mind the order: the DAO takes the account before the agency, while this function receives the
  // agency first. All are texts, so the compiler would not notice a swap.
  const std::unique_ptr<TParamrem> r =
    dao.BuscarPorChave(codEmpresa.trimmed(), codBanco.trimmed(), conta.trimmed(), agencia.trimmed());
  if (!r) return std::nullopt;
  TParamremServico p;
  // The texts are trimmed here once, so that a column holding only blanks counts as empty in the
  // isEmpty tests of FValidaConfiguracao and FConfigurar.
  p.CodEmpresa = r->CODEMPRESA.trimmed();
  p.CodBanco = r->CODBANCO.trimmed();
  p.Agencia = r->AGENCIA.trimmed();
  p.DigAgen = r->DIGAGEN.trimmed();
  p.Conta = r->CONTA.trimmed();
  p.DigConta = r->DIGCONTA.trimmed();
  p.NoConvenio = r->NOCONVENIO.trimmed();
  p.VariacaoCarteira = r->VARIACAOCARTEIRA.trimmed();
  p.LocalPagamentoBoleto = r->LOCALPAGAMENTOBOLETO.trimmed();
  p.UsaContaUnica = r->USACONTAUNICA.trimmed();
  p.CodBeneficiario = r->CODBENEFICIARIO.trimmed();
  p.ClientSecret = r->CLIENT_SECRET.trimmed();
  p.ClientId = r->CLIENT_ID.trimmed();
  p.ApplicationKey = r->APPLICATION_KEY.trimmed();
  p.Modelo = r->MODELO;
  p.TipoCarteira = r->TIPOCARTEIRA;
  p.NaoReceberAposDias = r->NAORECEBERAPOSDIAS;
  return p;
}

// The notice, the service address and the connection test are replaceable hooks, and each is
// checked for being empty before it is called. The address is read from the environment at each
// query, not once here.
TACBrBoletoController::TACBrBoletoController()
{
  Aviso = [](const QString& m) { TMessageUtil::FAlerta(m); };
  Endereco = [] { return qEnvironmentVariable("ORVALIS_BOLETOS_URL"); };
  ConexaoInternet = &TACBrBoletoController::FConexaoRedePadrao;
}

// Tells whether some interface other than loopback is up, running and has an IPv4 or IPv6 address.
// It contacts no server, so true means a network is there, not that the service answers.
bool TACBrBoletoController::FConexaoRedePadrao()
{
  ifaddrs* lista = nullptr;
  // Without the list of interfaces nothing is known: the query tells.
  if (getifaddrs(&lista) != 0) return true;
  bool conectado = false;
  for (const ifaddrs* i = lista; i && !conectado; i = i->ifa_next) {
    // An interface may come without an address, so the pointer is tested before its family is
    // read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    const int familia = i->ifa_addr->sa_family;
    conectado = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && (familia == AF_INET || familia == AF_INET6);
  }
  // The list belongs to the caller. The loop ends through its condition and not through a return,
  // so this line is reached whenever the list was obtained.
  freeifaddrs(lista);
  return conectado;
}

TACBrBoletoController* TACBrBoletoController::get()
{
  static TACBrBoletoController instancia;
  return &instancia;
}

void TACBrBoletoController::avisa(const QString& mensagem)
{
  if (Aviso) Aviso(mensagem);
}

// Turns the bank's number into the type name sent to the service. The code arrives as a number, so
// "0237" is looked up as 237; an unlisted number, or a code that is not numeric and so becomes 0,
// gives "cobNenhum".
QString TACBrBoletoController::FTipoCobranca(int banco, int integracaoBoleto)
{
  struct TBancoTipo {
    int banco;
    const char* tipo;
  };
  static const TBancoTipo tabela[] = {
    {3, "cobBancoDaAmazonia"}, {4, "cobBancoDoNordeste"}, {21, "cobBanestes"}, {25, "cobBancoAlfa"},
    {33, "cobSantander"}, {41, "cobBanrisul"}, {47, "cobBanese"}, {70, "cobBRB"}, {77, "cobBancoInter"},
    {84, "cobUniprimeNortePR"}, {85, "cobBancoCECRED"}, {91, "cobUnicredRS"}, {97, "cobCrediSIS"},
    {99, "cobUniprime"}, {104, "cobCaixaEconomica"}, {133, "cobBancoCresol"}, {136, "cobUnicredES"},
    {174, "cobBancoPefisa"}, {212, "cobBancoOriginal"}, {224, "cobBancoFibra"}, {237, "cobBradesco"},
    {246, "cobBancoABCBrasil"}, {329, "cobBancoQITechSCD"}, {336, "cobBancoC6"}, {341, "cobItau"},
    {389, "cobBancoMercantil"}, {399, "cobHSBC"}, {422, "cobBancoSafra"}, {457, "cobBancoUY3"},
    {604, "cobBancoIndustrialBrasil"}, {633, "cobBancoRendimento"}, {637, "cobBancoSofisaItau"},
    {643, "cobBancoPine"}, {655, "cobBancoVotorantim"}, {707, "cobDaycoval"}, {745, "cobCitiBank"},
    {748, "cobSicred"}, {756, "cobBancoob"}, {208, "cobBTGPactual"}, {218, "cobBS2"},
  };
  // This bank is kept out of the table because its type also depends on the integration: 0 gives
  // the plain type, any other value the API one.
  if (banco == 1) return integracaoBoleto == 0 ? QStringLiteral("cobBancoDoBrasil") : QStringLiteral("cobBancoDoBrasilAPI");
  for (const TBancoTipo& t : tabela)
    if (t.banco == banco) return QString::fromLatin1(t.tipo);
  return QStringLiteral("cobNenhum");
}

QString TACBrBoletoController::FCaracTitulo(int tipoCarteira)
{
  static const char* const nomes[] = {"tcVinculada", "tcCaucionada", "tcDescontada", "tcVendor",
                                      "tcDireta", "tcSimplesRapComReg", "tcCaucionadaRapComReg", "tcDiretaEspecial"};
  // The codes start at 1 and the array at 0, so 5 takes nomes[4], "tcDireta". Zero and codes above
  // 8 fall back to "tcSimples"; a new name needs this upper bound raised too.
  if (tipoCarteira >= 1 && tipoCarteira <= 8) return QString::fromLatin1(nomes[tipoCarteira - 1]);
  return QStringLiteral("tcSimples");
}

// Only the existence of the file counts, not its content. It is looked for in the working
// directory of the process, which may differ from the program folder where the logos are taken
// from.
bool TACBrBoletoController::FHomologacao()
{
  return QFileInfo::exists(QDir::current().filePath(QStringLiteral("HOMOLOGACAO.ini")));
}

QString TACBrBoletoController::FEscopo() const
{
  // The two scopes are joined by "%20", a space already percent-encoded. Other types send an empty
  // scope.
  if (m_config && m_config->TipoCobranca == QLatin1String("cobBancoDoBrasilAPI"))
    return QStringLiteral("cobrancas.boletos-info%20cobrancas.boletos-requisicao");
  return {};
}

QString TACBrBoletoController::FMensagemStatus(int status)
{
  switch (status) {
  case 400:
    return QStringLiteral("Requisição inválida. O servidor não pôde processar a requisição devido a uma sintaxe de "
                          "requisição malformada, estrutura da mensagem da requisição inválida, ou valores inválidos.");
  case 401: return QStringLiteral("Não autorizado. A requisição requer autenticação do usuário.");
  case 403: return QStringLiteral("Acesso proibido. Requisição com valores inválidos.");
  case 404: return QStringLiteral("Não encontrado. O servidor não conseguiu encontrar o recurso solicitado.");
  case 500:
    return QStringLiteral("Erro interno. O servidor encontrou uma condição inesperada que o impediu de atender a "
                          "requisição.");
  case 503:
    return QStringLiteral("Serviço indisponível. No momento o servidor não pode atender a solicitação devido a uma "
                          "sobrecarga temporária ou manutenção do servidor.");
  // An unlisted status has no text of its own, so the messages built from it in FConsultarPeriodo
  // carry only the status and what the service said.
  default: return {};
  }
}

// Returns false after a notice when the account has no parameters or they are incomplete, and
// throws EErro when loading them fails. Callers have to handle both, and query only after true.
bool TACBrBoletoController::FConfigurar(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codBanco,
                                        const QString& agencia, const QString& conta, const QString& convenio,
                                        const QString& modalidade, int layout)
{
  try {
    m_paramrem = FLeParamremServico(conexao, codEmpresa, codBanco, agencia, conta);
    if (!m_paramrem) {
      avisa(QStringLiteral("Não existe configuração para os dados abaixo:\r- Banco: ") + codBanco +
            QStringLiteral(", agência: ") + agencia + QStringLiteral(", conta: ") + conta);
      return false;
    }
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("SELECT INTEGRACAO_BOLETO FROM BANCOS WHERE CODBANCO = :BANCO"));
    q.ParamByName(QStringLiteral("BANCO")).setAsString(codBanco.trimmed());
    q.Open();
    // A bank without a record counts as not integrated, which also skips the connection test in
    // FValidaConfiguracao.
    m_integracaoBoleto = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("INTEGRACAO_BOLETO")).AsInteger();
    // The check reads m_paramrem and m_integracaoBoleto, so both have to be loaded before it.
    if (!FValidaConfiguracao()) return false;

    const TParamremServico& p = *m_paramrem;
    const QString banco = codBanco.trimmed();
    if (!m_config) m_config = std::make_unique<TConfiguracaoBoleto>();
    TConfiguracaoBoleto& c = *m_config;
    // Starts again from the defaults so that nothing of the account configured before remains,
    // above all the branch data, which is filled only when a branch is logged in.
    c = TConfiguracaoBoleto();
    c.PastaLogos = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Logos"));
    c.LayoutImpressao = layout == 2 ? QStringLiteral("lCarne") : QStringLiteral("lPadrao");
    c.Escala = layout == 2 ? 96 : 99;
    c.CodBanco = banco;
    c.TipoCobranca = FTipoCobranca(banco.toInt(), m_integracaoBoleto);
    c.LocalPagamento = p.LocalPagamentoBoleto;
    c.LayoutRemessa = p.Modelo == 2 ? QStringLiteral("c240") : QStringLiteral("c400");
    c.Agencia = p.Agencia;
    // A missing agency digit becomes "0" for every bank, a missing account digit only for bank
    // 0001; for the others it stays empty.
    c.AgenciaDigito = p.DigAgen.isEmpty() ? QStringLiteral("0") : p.DigAgen;
    c.Conta = p.Conta;
    c.ContaDigito = p.DigConta.isEmpty() && banco == QLatin1String("0001") ? QStringLiteral("0") : p.DigConta;
    // The agreement and the modality given by the caller win; a blank one falls back to the stored
    // parameter.
    c.Convenio = convenio.trimmed().isEmpty() ? p.NoConvenio : convenio.trimmed();
    c.Modalidade = modalidade.trimmed().isEmpty() ? p.VariacaoCarteira : modalidade.trimmed();
    c.CaracTitulo = FCaracTitulo(p.TipoCarteira);
    if (const TFiliais* f = TSessao::get()->getFilialLogada()) {
      // A CNPJ has 14 characters without punctuation and a CPF has 11, so the length tells a
      // company from a person. This relies on the number being stored without dots and dashes.
      c.PessoaJuridica = f->GetCgc().trimmed().size() == 14;
      c.CNPJCPF = f->GetCgc().trimmed();
      c.Nome = f->GetRazaosocial().trimmed();
      c.FantasiaCedente = f->GetNomeempresa().trimmed();
      c.Logradouro = f->GetEndereco().trimmed();
      c.NumeroRes = f->GetNumero().trimmed();
      c.Complemento = f->GetComplemento().trimmed();
      c.Bairro = f->GetBairro().trimmed();
      // The city is an object of its own and may be absent, in which case the field stays empty.
      if (const TCidades* cid = f->GetCidade()) c.Cidade = cid->GetCidade().trimmed();
      c.UF = f->GetEstado().trimmed();
      c.CEP = f->GetCep().trimmed();
      c.Telefone = f->GetTelefone().trimmed();
    }
    c.IndicadorPix = m_integracaoBoleto == 1;
    c.TempoLimiteMs = banco == QLatin1String("0001") ? 30000 : 0;
    c.Homologacao = FHomologacao();
    qCInfo(lcControladorBoleto).noquote()
      << "Banco" << banco << c.TipoCobranca << "agência" << c.Agencia << "conta" << c.Conta << "ambiente:"
      << (c.Homologacao ? "homologação (HOMOLOGACAO.ini)" : "produção");
    return true;
  } catch (const EErro& e) {
    // EErro has its own handler so that its text is used as it is; other exceptions carry only
    // what(), which is converted from the local encoding.
    throw EErro(QStringLiteral("Ocorreu um erro ao carregar as configurações.\rMotivo: ") + e.mensagem());
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao carregar as configurações.\rMotivo: ") +
                QString::fromLocal8Bit(e.what()));
  }
}

// Reports one problem at a time, the first in the order of the tests, and returns false after it.
// Bank 0001 with the agreement and the secret filled but no Client Id stops at the Client Id
// notice. Banks other than 0001 and 0097 have no required field here.
bool TACBrBoletoController::FValidaConfiguracao()
{
  if (!m_paramrem) return false;
  const TParamremServico& p = *m_paramrem;
  const QString banco = p.CodBanco.trimmed();
  // Comes before the field checks, and only for integrated banks, since the others do not use the
  // service.
  if (m_integracaoBoleto != 0 && ConexaoInternet && !ConexaoInternet()) {
    avisa(QStringLiteral("Não foi encontrada conexão com a internet!\rNão será possível registrar/consultar o(s) "
                         "boleto(s)."));
    return false;
  }
  QString msg;
  // Both banks need the agreement and the secret. The secret is the same stored field for both,
  // but the notice calls it "Token" for bank 0097.
  if (banco == QLatin1String("0001") || banco == QLatin1String("0097")) {
    if (p.NoConvenio.isEmpty())
      msg = QStringLiteral("O convênio não foi configurado.\rAcesse os parâmetros de cobrança e preencha o campo "
                           "\"Convênio\".");
    else if (p.ClientSecret.isEmpty())
      msg = banco == QLatin1String("0097")
              ? QStringLiteral("O Token não foi configurado.\rAcesse os parâmetros de cobrança e preencha o campo "
                               "\"Token\".")
              : QStringLiteral("O Client Secret não foi configurado.\rAcesse os parâmetros de cobrança e preencha o "
                               "campo \"Client Secret\".");
  }
  // Each later group runs only while no message is set, so an earlier problem is not overwritten.
  if (msg.isEmpty() && banco == QLatin1String("0001")) {
    if (p.ClientId.isEmpty())
      msg = QStringLiteral("O Client Id não foi configurado.\rAcesse os parâmetros de cobrança e preencha o campo "
                           "\"Client Id\".");
    else if (p.ApplicationKey.isEmpty())
      msg = QStringLiteral("A Application Key não foi configurada.\rAcesse os parâmetros de cobrança e preencha o "
                           "campo \"Application Key\".");
  }
  if (msg.isEmpty() && banco == QLatin1String("0097") && p.NaoReceberAposDias <= 0)
    msg = QStringLiteral("O número de dias para recebimento do boleto não foi configurado.\r Acesse os parâmetros de "
                         "cobrança e preencha o campo \"Não receber após __ dias\".");
  if (msg.isEmpty()) return true;
  avisa(msg);
  return false;
}

// An empty optional means that no page was answered with status 200; an empty list means the
// service answered and had no titles. If a later page fails, the titles already read are still
// returned and the errors are shown, so a list alone does not prove that the whole period was
// read.
std::optional<TColRetACBrParseZIV> TACBrBoletoController::FConsultarPeriodo(const QDate& inicio, const QDate& fim)
{
  // The instance is shared, so the errors of an earlier query must go before this one adds its
  // own.
  m_inconsistencias.clear();
  if (!m_config || !m_paramrem) return std::nullopt;
  const TConfiguracaoBoleto& c = *m_config;
  const TParamremServico& p = *m_paramrem;
  const QString base = Endereco ? Endereco().trimmed() : QString();
  if (base.isEmpty())
    throw EErro(QStringLiteral("O endereço do serviço de boletos não foi configurado (ORVALIS_BOLETOS_URL)."));
  // The credentials and the titles travel only encrypted.
  if (!FEnderecoServicoSeguro(base))
    throw EErro(FMsgServicoBoletoSemHttps());

  // Built once, outside the loop, because it is the same for each page; only the continuation
  // index changes between requests.
  QJsonObject beneficiario{
    {"agencia", c.Agencia}, {"agenciaDigito", c.AgenciaDigito}, {"conta", c.Conta}, {"contaDigito", c.ContaDigito},
    {"convenio", c.Convenio}, {"modalidade", c.Modalidade}, {"caracTitulo", c.CaracTitulo},
    {"tipoInscricao", c.PessoaJuridica ? "J" : "F"}, {"cnpjCpf", c.CNPJCPF}, {"nome", c.Nome},
    {"fantasia", c.FantasiaCedente}, {"logradouro", c.Logradouro}, {"numero", c.NumeroRes},
    {"complemento", c.Complemento}, {"bairro", c.Bairro}, {"cidade", c.Cidade}, {"uf", c.UF}, {"cep", c.CEP},
    {"telefone", c.Telefone}, {"indicadorPix", c.IndicadorPix}};

  std::optional<TColRetACBrParseZIV> lista;
  int indice = 0;
  bool continua = true;
  while (continua) {
    // Assumes the end on each turn: only a 200 answer can set it again, so an error status cannot
    // keep the loop running.
    continua = false;
    QJsonObject corpo{{"banco", c.CodBanco},
                      {"tipoCobranca", c.TipoCobranca},
                      {"layoutRemessa", c.LayoutRemessa},
                      {"ambiente", c.Homologacao ? "homologacao" : "producao"},
                      {"escopo", FEscopo()},
                      {"beneficiario", beneficiario},
                      {"filtro", QJsonObject{{"indicadorSituacao", 2},
                                             {"dataMovimentoInicio", inicio.toString(Qt::ISODate)},
                                             {"dataMovimentoFim", fim.toString(Qt::ISODate)},
                                             {"indiceContinuacao", indice}}}};
    {
      QJsonObject cred;
      // A credential that is not configured is left out of the object altogether, not sent as an
      // empty text.
      if (!p.ClientId.isEmpty()) cred.insert("clientId", p.ClientId);
      if (!p.ClientSecret.isEmpty()) cred.insert("clientSecret", p.ClientSecret);
      if (!p.ApplicationKey.isEmpty()) cred.insert("keyUser", p.ApplicationKey);
      corpo.insert("credenciais", cred);
    }
    TRESTRequestDTO r;
    r.TipoRequisicao = 2;
    r.TipoCorpo = 2;
    r.UrlBase = base;
    r.Rota = QStringLiteral("/boletos/consulta");
    r.Corpo = QString::fromUtf8(QJsonDocument(corpo).toJson(QJsonDocument::Compact));
    // Only the bank and the index go to the log, because the body holds the credentials.
    qCInfo(lcControladorBoleto) << "Consulta de boletos, banco" << c.CodBanco << "índice" << indice;
    const TRESTResponseDTO resp = TRESTBO::getInstancia()->request(r);
    const QJsonDocument doc = QJsonDocument::fromJson(resp.Corpo.toUtf8());
    // If the answer is not a JSON object, this one is empty and the lookups below give their
    // defaults. An error page in plain text thus ends in the message of its status.
    const QJsonObject obj = doc.object();

    if (resp.CodigoStatus == 200) {
      // Created by the first good page, even one without titles; later pages add to the same list.
      if (!lista) lista.emplace();
      for (const QJsonValue& v : obj.value("titulos").toArray()) {
        const QJsonObject t = v.toObject();
        TRetornoACBrParseZIV item;
        item.NossoNumero = t.value("nossoNumero").toString().trimmed();
        // Skipped before the amounts are read: a title without this number cannot be identified,
        // and valorJson needs the number to name the title in its refusal.
        if (item.NossoNumero.isEmpty()) continue;
        item.DataRegistro = dataJson(t.value("dataRegistro"));
        item.DataVencimento = dataJson(t.value("dataVencimento"));
        // A refused amount throws out of the whole query, so the titles of earlier pages are
        // dropped with it and no partial list is returned.
        item.ValorDocumento = valorJson(t, "valorDocumento", item.NossoNumero);
        item.Situacao = t.value("situacao").toString();
        item.DataMovimento = dataJson(t.value("dataMovimento"));
        item.DataCredito = dataJson(t.value("dataCredito"));
        item.ValorAtual = valorJson(t, "valorAtual", item.NossoNumero);
        item.ValorPago = valorJson(t, "valorPago", item.NossoNumero);
        lista->Add(item);
      }
      // An answer without paging data says no more pages follow; one whose
      // next index does not move on would only repeat the same request: the
      // query ends on this page.
      continua = obj.value("indicadorContinuidade").toBool();
      // A missing index reads as -1 and ends the query. From index 0 an answer of 100 asks for
      // page 100 next; if that page answers 100 again, the loop stops.
      const int proximo = obj.value("proximoIndice").toInt(-1);
      if (continua && proximo <= indice) break;
      indice = proximo;
      // Goes back to the loop condition and skips the error handling below, which is for other
      // statuses only.
      continue;
    }
    // Any other status ends the paging; its errors go to the list.
    const QString status = QString::number(resp.CodigoStatus);
    // Errors may come in three forms: a single "mensagem", a list of "rejeicoes" or a list of
    // "erros". The flag records that one of the first two gave something, and "erros" is read only
    // if neither did.
    bool erro = false;
    const QString texto = obj.value("mensagem").toString();
    if (!texto.isEmpty()) {
      m_inconsistencias.append({status, QStringLiteral("Erro ao consultar boleto(s) on-line"),
                                obj.value("codigo").toVariant().toString() + QStringLiteral("->") + texto});
      erro = true;
    }
    for (const QJsonValue& v : obj.value("rejeicoes").toArray()) {
      const QJsonObject rj = v.toObject();
      // A rejection without a message is ignored and does not set the flag, so "erros" can still
      // be read.
      if (rj.value("mensagem").toString().isEmpty()) continue;
      m_inconsistencias.append({status, QStringLiteral("Erro ao consultar boleto(s) on-line"),
                                QStringLiteral("Inconsistência com o campo ") + rj.value("campo").toString() +
                                  QStringLiteral(", ") + rj.value("mensagem").toString() + QStringLiteral(" - ") +
                                  rj.value("detalhe").toString()});
      erro = true;
    }
    if (!erro && doc.isObject())
      for (const QJsonValue& v : obj.value("erros").toArray())
        m_inconsistencias.append({status, QStringLiteral("Erro ao consultar boleto(s) on-line"),
                                  FMensagemStatus(resp.CodigoStatus) + QLatin1Char('\n') +
                                    v.toObject().value("mensagem").toString()});
    // The list was cleared at the start and an error ends the loop, so an empty list here means
    // this answer explained nothing. The status is then reported by itself, so that a failure does
    // not pass in silence.
    if (m_inconsistencias.isEmpty())
      m_inconsistencias.append({status, QStringLiteral("Erro ao consultar boleto(s) on-line"),
                                FMensagemStatus(resp.CodigoStatus)});
  }

  if (!m_inconsistencias.isEmpty()) {
    // The list window is shared through static methods, so it is emptied before it is filled and
    // destroyed after it is shown. This runs once, after the paging, so the user gets one window
    // for the whole query.
    TfrmListaGenerica::PLimpaLista();
    for (const TItemInconsistenciaBoleto& i : m_inconsistencias)
      TfrmListaGenerica::FAdicionaItem(i.Codigo, i.Descricao, QString(), 2, QString(), i.Mensagem);
    TfrmListaGenerica::PMostraLista(false, QStringLiteral("Problema ao registrar boleto(s)"));
    TfrmListaGenerica::PDestroiLista();
  }
  return lista;
}
