#pragma once
// Bank 0097's boleto web service (SOAP, document style): the interface
// `CredisisWebService`, its request and answer types with their XML names and
// namespaces, and a client of our own that writes the envelope with libxml2
// and posts it with libcurl. The return run asks `buscarBoletos` only; the
// other operations are declared for completeness.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace credisis {

inline constexpr char kNsTipos[] = "urn:CredisisBoletoInterface";
inline constexpr char kNsServico[] = "urn:CredisisBoletoInterface-CredisisWebService";
inline constexpr char kAcaoSoap[] = "urn:CredisisBoletoInterface-CredisisWebService#%operationName%";
inline constexpr char kNomeCabecalho[] = "header";
inline constexpr char kServicoWsdl[] = "WSDLCredisisBoleto";
inline constexpr char kPortaWsdl[] = "CredisisWebServicePort";

// Enumerations; FNomeXml gives the value on the wire.
enum class Especie { _3, _5, _2, _7, _1, _32 };
enum class Tipo { _, _4, _6 };
enum class tipo2 { _8, _9 };
enum class TipoOperacao { INCLUSAO, ALTERACAO, BAIXA, BAIXA_MANUAL, CANCELAMENTO };
enum class TipoPeriodo { emissao, vencimento, cancelamento2, baixa_manual2, operacao, credito };
enum class LayoutImpressao { default_, carne, _vias };
enum class FormatoImpressao { pdf, html };
enum class tipoEnvio { NENHUM, CARTORIO };

QString FNomeXml(Especie v);
QString FNomeXml(Tipo v);
QString FNomeXml(tipo2 v);
QString FNomeXml(TipoOperacao v);
QString FNomeXml(TipoPeriodo v);
QString FNomeXml(LayoutImpressao v);
QString FNomeXml(FormatoImpressao v);
QString FNomeXml(tipoEnvio v);

// The SOAP header, sent as "header".
struct Chave {
  QString token, convenio;
};
struct BoletoRequest {
  QString idWeb, grupoParcela, nossonumero;
  std::optional<LayoutImpressao> layout;
  std::optional<FormatoImpressao> formato;
};
struct Periodo {
  QDate inicio, fim;
  TipoPeriodo tipo = TipoPeriodo::operacao;
};
struct BoletosRequest {
  std::optional<Periodo> periodo;
  QList<TipoOperacao> operacoes;
};
struct Erro {
  QString code, message;
};
using Erros = QList<Erro>;
struct Desconto {
  float valor = 0;
  QDate data;
  std::optional<Tipo> tipo;
};
struct Carencia {
  std::optional<tipo2> tipo;
  int dias = 0;
};
struct Juros {
  float valor = 0;
  std::optional<Carencia> carencia;
  std::optional<Tipo> tipo;
};
using Multa = Juros;
struct Endereco {
  QString endereco, bairro, complemento, cep, cidade, uf, numero;
};
struct Contato {
  QString contato;
  int tipoContato = 0;
};
using Contatos = QList<Contato>;
struct Pessoa {
  QString nome, nomeFantasia, cpfCnpj, identidade, dataNascimento;
  std::optional<Endereco> endereco;
  Contatos contatos;
};
struct Operacao2 {
  std::optional<TipoOperacao> operacao;
  float valor = 0;
  QString observacao, sistema, status, dataHora;
};
using Operacoes2 = QList<Operacao2>;
struct TituloResponse {
  QString idWeb, grupoParcela;
  std::optional<Pessoa> avalista, pagador;
  int numeroSequencial = 0;
  QString nossonumero, linhaDigitavel, codigoBarras, documento, dataEmissao, dataVencimento, dataLimitePagamento;
  float valor = 0;
  int quantidadeParcelas = 0, parcela = 0;
  std::optional<Especie> codigoEspecie;
  QString instrucao;
  std::optional<Multa> multa;
  bool aberto = false;
  std::optional<Juros> juros;
  std::optional<Desconto> desconto1, desconto2, desconto3;
  std::optional<Carencia> protesto;
  Operacoes2 operacoes;
  QString descricao;
};
using Titulos = QList<TituloResponse>;
struct BoletoResponse {
  QString boleto;  // an XML document of its own (TITULOS or ERROS)
  Erros erros;
  Titulos titulos;
};
struct AlterarBoletoRequest {
  QString idWeb;
  float valor = 0;
  std::optional<Carencia> protesto;
  QDate dataVencimento;
  QString instrucao;
  std::optional<Multa> multa;
  std::optional<Juros> juros;
  std::optional<Desconto> desconto1, desconto2, desconto3;
  QString documento;
  QDate dataLimitePagamento;
};
struct AlterarBoletoResponse {
  QString idWeb;
  std::optional<Operacao2> operacao;
  Erros erros;
};
struct BaixarBoletoRequest {
  QString idWeb;
  float valor = 0;
  std::optional<TipoOperacao> operacao;
};
struct BaixarBoletoResponse {
  std::optional<Operacao2> operacao;
  Erros erros;
};
using Nossonumero = QString;
struct TituloRequest {
  std::optional<Pessoa> avalista, pagador;
  QDate documento, dataEmissao, dataVencimento, dataLimitePagamento;
  float valor = 0;
  QString grupoParcela;
  Nossonumero nossonumero;
  int quantidadeParcelas = 0, intervaloParcela = 0;
  std::optional<LayoutImpressao> layout;
  std::optional<FormatoImpressao> formato;
  std::optional<Especie> codigoEspecie;
  std::optional<Carencia> protesto;
  std::optional<tipoEnvio> tipoEnvio_;
  QString instrucao;
  std::optional<Multa> multa;
  std::optional<Juros> juros;
  std::optional<Desconto> desconto1, desconto2, desconto3;
  QString descricao;
};
using boleto = QList<TituloRequest>;
struct TitulosRequest {
  boleto boletos;  // written inline
};

// The registration of a type: its class, its XML name, its namespace, and
// whether it goes as a literal parameter.
struct TRegistroTipo {
  const char* classe;
  const char* nomeXml;
  const char* espacoNomes;
  bool literal;
};
const QList<TRegistroTipo>& FTiposRegistrados();

// The operations of the interface, in order.
struct TOperacaoServico {
  const char* nome;
  const char* parametros;  // "name: type", comma separated
  const char* resultado;
};
const QList<TOperacaoServico>& FOperacoes();

// The envelope the client writes for buscarBoletos (header and body, before
// the rewrite below).
QString FEnvelopeBuscarBoletos(const Chave& chave, const BoletosRequest& requisicao);
// The same text with the token masked, for the log.
QString FEnvelopeParaLog(const QString& envelope, const Chave& chave);

} // namespace credisis

// The envelope as the bank expects it: the body becomes a bare
// <buscarBoletos> holding the <boleto> element of the request; the header
// and the envelope's end stay. A text without those marks is left alone.
void PAjustaEnvelopeCredisis(QString& requisicao);

// The boleto services are reached over https only: their credentials and
// the titles never travel in clear. The refusal of any other address.
bool FEnderecoServicoSeguro(const QString& endereco);
QString FMsgServicoBoletoSemHttps();

// The client bound to an address. `buscarBoletos` posts the request and
// returns the answer; a failure of the transport, an HTTP error or a SOAP
// fault raise EErro with the cause.
class CredisisWebService {
public:
  // An empty address is the build's default (the bank's published one): its
  // description's (WSDL) address when `usaWsdl`, its service address
  // otherwise. With `usaWsdl` the address names the description
  // ("...?wsdl") and the request is posted to it without its query; without
  // it the address is the service's, used as given.
  explicit CredisisWebService(const QString& endereco, credisis::Chave chave, bool usaWsdl = true);
  credisis::BoletoResponse buscarBoletos(const credisis::BoletosRequest& boleto);
  const QString& Endereco() const { return m_endereco; }
  // The last envelope sent, token masked (as logged).
  const QString& UltimoEnvioLog() const { return m_ultimoEnvio; }

  bool UsaWsdl() const { return m_usaWsdl; }

  // The address used when none is configured (build settings; may be empty):
  // the description's or the service's.
  static QString FEnderecoPadrao(bool usaWsdl = true);

private:
  QString m_endereco;
  bool m_usaWsdl = true;
  credisis::Chave m_chave;
  QString m_ultimoEnvio;
};

// The factory of the interface: `usaWsdl` tells whether the address (or the
// default taken for an empty one) is the service description's.
CredisisWebService GetCredisisWebService(bool usaWsdl, const QString& endereco, const credisis::Chave& chave);
