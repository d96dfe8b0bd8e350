/*
 * Requests travel as plain arguments, with product lists as arrays of MercadoriaGet, and nearly
 * all answers come back as one of two envelopes built on RetornoToken. Retorno is shared by many
 * operations, so a caller reads the members that belong to the call it made; RetornoTraking serves
 * order tracking alone. The registration class at the end supplies the names under which the
 * interface and these types are known.
 */
#pragma once
// The SOAP contract of a wholesale distributor's B2B web service: log-in,
// customer registration, prices, stock, orders and their tracking, pending
// boletos, partners, product information and DANFE data. These are
// declarations only: nothing in the system calls the service, and there is no
// network code behind them. A message object owns what it holds. Decimals are
// kept as their XML text (exact), absent optional values as empty.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace b2b {

using TDecimalXML = std::optional<QString>;
using TDataHoraXML = std::optional<QDateTime>;
// The elements are owned through unique_ptr, so an array, and a message holding one, can be moved
// but not copied. An element may be null as far as the type goes.
template <class T> using TArrayOf = std::vector<std::unique_ptr<T>>;

class Pedido {
public:
  int Codigo = 0;
};

class RetornoToken {
public:
  // Virtual so that a Retorno or RetornoTraking can be deleted through a pointer to this base.
  virtual ~RetornoToken() = default;
  int StatusToken = 0;
  QString MensagemToken;
  QString ChaveAcesso;
};

class Endereco {
public:
  QString Cep, Logradouro, Numero, Complemento, Bairro, Cidade, Estado;
};

class CondPgto {
public:
  int Codigo = 0;
  QString Descricao;
};
using ArrayOfCondPgto = TArrayOf<CondPgto>;

class Login {
public:
  // Absent is nullopt, which differs from a present "0". The text has to be converted before any
  // arithmetic, with a point as decimal separator, as XML writes it.
  TDecimalXML ValorComprasMes;
  // The b2b:: prefix is needed because the member has the same name as its type and hides it
  // inside the class. Null until an address is set.
  std::unique_ptr<b2b::Endereco> Endereco;
  TDataHoraXML PrevisaoEntrega;
  // A separate text beside the date-time above; nothing in this class keeps the two in step.
  QString PrevisaoEntregaTexto;
  bool PedidoEmAberto = false;
  int RegiaoDistribuicao = 0;
  int FilialExpedicao = 0;
  int FilialFaturamento = 0;
  ArrayOfCondPgto CondicoesPagamento;
};

class Mercadoria {
public:
  // A yes-or-no flag here, not a quantity.
  bool Estoque = false;
  int CodigoMercadoria = 0;
  // Each of the four may be absent on its own, so test each one before use.
  TDecimalXML PrecoNormal, PrecoDeCaixa, FreteNormal, FreteCaixaFechada;
  QString Mensagem;
};
using ArrayOfMercadoria = TArrayOf<Mercadoria>;

class Estoque {
public:
  int CodigoMercadoria = 0;
  // A member may share its class's name only while the class declares no constructor; adding one
  // here would stop it compiling.
  bool Estoque = false;
  QString Mensagem;
};
using ArrayOfEstoque = TArrayOf<b2b::Estoque>;

class titulosBoleto {
public:
  QString LinkBoleto, Cliente;
  int NossoNumero = 0;
  int TituloCobranca = 0;
  // Dates and amount are plain text here, unlike the typed values in Login, so they need parsing
  // before being compared or added.
  QString DataVencimento, DataEmissao, ValorBoleto;
};
using ArrayOfTitulosBoleto = TArrayOf<titulosBoleto>;

class Parceiros {
public:
  qint64 CODPACBTB = 0;
  QString despacbtb;
  qint64 codcnlvndini = 0;
  qint64 coditlcmcvtl = 0;
  // Percentages are binary doubles, not exact decimal text as prices are, and 0 also stands for a
  // value never filled in.
  double percalcms = 0;
  TDataHoraXML datcad, datdst;
  double percalcmsclinvo = 0;
  QString deschvacspacbtb;
};
using ArrayOfParceiros = TArrayOf<b2b::Parceiros>;

class MercadoriaInformacoes {
public:
  // Text keeps leading zeros: "0123" would become 123 as a number.
  QString CODIGO_EAN;
  qint64 CODIGO = 0;
  QString DESCRICAO, MARCA;
  qint64 QDE_MIN_VEND = 0;
  int CONVERSOR_UN_VND = 0;
  qint64 QDE_CXA_FECHADA = 0;
  QString END_IMAGEM;
  int COD_GRUPO = 0;
  QString DES_GRUPO;
  int COD_FAMILIA = 0;
  QString DES_FAMILIA, FICHA_TECNICA;
  int IND_QDE_MULTIPLA_VND = 0;
};
using ArrayOfMercadoriaInformacoes = TArrayOf<MercadoriaInformacoes>;

class DANFENotaFiscal {
public:
  QString NUMNOTFSC, DATIPRNOTFSC, DESCHVACSNOTFSCETN;
};
using ArrayOfDANFENotaFiscal = TArrayOf<b2b::DANFENotaFiscal>;

// Carries two outcomes: StatusToken and MensagemToken from the base, and its own Status and
// Mensagem. The single objects start null and the lists empty, so check the pointers before using
// them.
class Retorno : public RetornoToken {
public:
  int Status = 0;
  QString Mensagem;
  std::unique_ptr<b2b::Login> Login;
  ArrayOfMercadoria Mercadorias;
  ArrayOfEstoque Estoque;
  std::unique_ptr<b2b::Pedido> Pedido;
  QString LinkBoleto;
  ArrayOfTitulosBoleto boletosPendentes;
  ArrayOfParceiros Parceiros;
  ArrayOfMercadoriaInformacoes MercadoriasInformacoes;
  ArrayOfDANFENotaFiscal DANFENotaFiscal;
};

// The request side of the contract: one product code and its quantity, passed in lists to the
// price, stock and order operations.
class MercadoriaGet {
public:
  int CodigoMercadoria = 0;
  int Quantidade = 0;
};
using ArrayOfMercadoriaGet = TArrayOf<MercadoriaGet>;

class trackingData {
public:
  // Each moment is text and starts empty, so an empty one means that no value was filled in.
  QString DataVenda, DataPagamento, DataFaturamento, DataEntrega, DataSaiuParaEntrega, DataConclusao,
    DataCancelamento, DataInicioAnaliseCredito, DataFimAnaliseCredito;
};
using ArrayOfTrackingData = TArrayOf<b2b::trackingData>;

// Shares only the token part with Retorno; Status and Mensagem are declared again here, so code
// written for a Retorno can't take this one.
class RetornoTraking : public RetornoToken {
public:
  QString PedidoStatus;
  int Status = 0;
  QString Mensagem;
  ArrayOfTrackingData trackingData;
};

using ArrayOfLong = std::vector<qint64>;
using ArrayOfString = QStringList;

// The service's interface; results belong to the caller.
class ServiceSoap {
public:
  static constexpr const char* kIdentificador = "{77573149-9C57-FA51-F11F-EFD527C91BD9}";
  // Lets a caller delete an implementation through the interface.
  virtual ~ServiceSoap() = default;

  virtual std::unique_ptr<Retorno> RecuperarChaveAcesso(const QString& cnpj, const QString& token) = 0;
  // Answers with bare text, so there is no status or message to examine as in the other
  // operations.
  virtual QString recuperaToken(const QString& cnpj, const QString& email, const QString& token) = 0;
  virtual std::unique_ptr<Retorno> logarUsuario(const QString& chpac, const QString& cnpj, const QString& email,
                                                const QString& token) = 0;
  virtual std::unique_ptr<Retorno> cadastrarCliente(const QString& chpac, const QString& cnpj, const QString& email,
                                                    const QString& nome, const QString& cep,
                                                    const QString& logradouro, const QString& numero,
                                                    const QString& complemento, const QString& bairro,
                                                    const QString& cidade, const QString& estado,
                                                    const QString& telefone, const QString& token) = 0;
  // The three int arguments follow one another, and a swapped pair would still compile. The
  // product list is only lent: it stays with the caller.
  virtual std::unique_ptr<Retorno> consultarPreco(const QString& chpac, const QString& cnpj, const QString& email,
                                                  int CondicaoPagamento, int FilialExpedicao, int FilialFaturamento,
                                                  const QString& token, const ArrayOfMercadoriaGet& produtos) = 0;
  virtual std::unique_ptr<Retorno> consultarEstoque(const QString& chpac, const QString& cnpj, const QString& email,
                                                    int CondicaoPagamento, int FilialExpedicao,
                                                    int FilialFaturamento, const QString& token,
                                                    const ArrayOfMercadoriaGet& produtos) = 0;
  virtual std::unique_ptr<RetornoTraking> trankingPedido(const QString& chpac, const QString& cnpj,
                                                         const QString& email, int pedidoId,
                                                         const QString& token) = 0;
  virtual std::unique_ptr<Retorno> consultaBoletosPendente(const QString& chpac, const QString& cnpj,
                                                           const QString& email, const QString& token) = 0;
  // Takes the same argument types in the same order as the price and stock queries, so one product
  // list can serve all three.
  virtual std::unique_ptr<Retorno> cadastrarPedido(const QString& chpac, const QString& cnpj, const QString& email,
                                                   int CondicaoPagamento, int FilialDeExpedicao,
                                                   int FilialDeFaturamento, const QString& token,
                                                   const ArrayOfMercadoriaGet& produtos) = 0;
  virtual std::unique_ptr<Retorno> consultaParceiros(const QString& token) = 0;
  virtual std::unique_ptr<Retorno> validaExisteChaveParceiro(const QString& token, const QString& CHVPACBTB) = 0;
  virtual std::unique_ptr<Retorno> cadastrarParceiro(const QString& DESPACBTB, int CODCNLVNDINI, int CODITLCMCVTL,
                                                     double PERCALCMS, double PERCALCMSCLINVO,
                                                     const QString& chaveacesso, const QString& token) = 0;
  virtual std::unique_ptr<Retorno> atualizarParceiro(int CODPACBTB, const QString& chaveacesso,
                                                     const QString& token) = 0;
  virtual std::unique_ptr<Retorno> consultarInfoMercadoriasPorCodigo(const QString& chpac, const QString& cnpj,
                                                                     const QString& token,
                                                                     const ArrayOfLong& Mercadorias) = 0;
  // Looks products up by text codes, where the operation above takes 64-bit numbers.
  virtual std::unique_ptr<Retorno> consultarInfoMercadoriasPorEAN(const QString& chpac, const QString& cnpj,
                                                                  const QString& token,
                                                                  const ArrayOfString& Mercadorias) = 0;
  virtual std::unique_ptr<Retorno> consultarDANFENotaFiscal(const QString& chpac, const QString& cnpj,
                                                            const QString& token, const ArrayOfLong& Pedidos) = 0;
};

// How the contract is registered: the interface under the service's target
// namespace (a setting: the distributor's service description fixes it) with
// UTF-8 encoding, document style and each operation's SOAP action the
// namespace followed directly by its name; then each message type under the
// same namespace with its own name as XML name, in the order a client
// runtime registers them.
class TRegistroServiceSoap {
public:
  // The namespace is fixed here for the object's life; there is no setter.
  explicit TRegistroServiceSoap(QString espacoNomes) : FEspacoNomes(std::move(espacoNomes)) {}
  const QString& EspacoNomes() const { return FEspacoNomes; }
  static QString Codificacao() { return QStringLiteral("UTF-8"); }
  static bool EstiloDocumento() { return true; }
  // No separator is added, so the namespace must bring its own: "urn:exemplo/" with "logarUsuario"
  // gives "urn:exemplo/logarUsuario", and without the slash the two words would run together.
  QString AcaoSoap(const QString& operacao) const { return FEspacoNomes + operacao; }
  static const QStringList& Operacoes();
  static const QStringList& Tipos();

private:
  QString FEspacoNomes;
};

} // namespace b2b
