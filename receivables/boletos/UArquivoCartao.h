#pragma once
// The card-operator file web service, as a client would see it: the
// interface `ArquivoCartaoWebservice` (its operations), its message types
// with their XML names and the writing of each (an optional element only when
// it was assigned). The service's address is PARAREC.URLWSCARTAO; its
// namespace a setting of the build. Nothing in the program calls it yet.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace arquivocartao {

// The namespace of every type and of the interface.
QString FEspacoNomes();

enum class tipoOperadoraCartao { REDECARD, CIELO, GETNET, STONE };
enum class tipoProdutoBandeira { PRODUTO, BANDEIRA };
enum class tipoMovimentoCartao { PAGAMENTO, CONFIRMACAO, ANTECIPACAO };
QString FNomeXml(tipoOperadoraCartao v);
QString FNomeXml(tipoProdutoBandeira v);
QString FNomeXml(tipoMovimentoCartao v);

struct produtoBandeiraCartao {
  std::optional<QString> codigo, descricao;
  std::optional<tipoProdutoBandeira> tipo;
};
struct quantidadeProcessadaCartao {
  std::optional<QString> cnpj;
  std::optional<int> quantidade;
};
struct operadoraCartao {
  std::optional<QString> descricao;
  int numero = 0;
  std::optional<tipoOperadoraCartao> operadora;
  std::optional<QList<produtoBandeiraCartao>> tabelas;
  int tamanhoAutorizacao = 0;
  int tamanhoDocumento = 0;
};
struct retornoPagamentoCartao {
  std::optional<QDateTime> dataEnvio, dataMovimento;
  std::optional<QString> numeroAutorizacao, numeroContrato, numeroDocumento;
  std::optional<int> numeroParcela;
  std::optional<QString> numeroRO;
  std::optional<tipoOperadoraCartao> operadora;
  std::optional<int> quantidadeParcelas;
  std::optional<double> taxaComissao;
  std::optional<tipoMovimentoCartao> tipoMovimento;
  std::optional<double> valorBruto, valorLiquido;
};
// The second version: the same payment with the brand, the operator's
// product, the original value and the due date.
struct retornoPagamentoCartaoV2 : retornoPagamentoCartao {
  std::optional<QString> codigoBandeira, codigoProdutoOperadora;
  std::optional<double> valorOriginal;
  std::optional<QDateTime> dataVencimento;
};
// The service's fault.
struct ArquivoCartaoException {
  QString message;
};

// Request wrappers, one per operation.
struct leituraArquivo {
  std::optional<tipoOperadoraCartao> operadora;
  std::optional<QString> dados, cnpjsContratos;
};
using leituraArquivoV2 = leituraArquivo;
struct leituraArquivoV3 {
  std::optional<tipoOperadoraCartao> operadora;
  std::optional<QString> dados, cnpjsContratos;
  bool ignoraContratosInexistentes = false;
};
using leituraArquivoV5 = leituraArquivoV3;
struct quantidadeProcessada {
  std::optional<QString> inicioPeriodo, finalPeriodo;
};
struct listaOperadoras {};
struct baixaArquivoConciliacao {
  tipoOperadoraCartao operadora = tipoOperadoraCartao::REDECARD;
  QString dataReferencia, tokenAutorizacao;
};
// Response wrappers: the result items are the response's direct children.
using leituraArquivoResponse = QList<retornoPagamentoCartao>;
using leituraArquivoV2Response = QList<retornoPagamentoCartaoV2>;
using listaOperadorasResponse = QList<operadoraCartao>;
using quantidadeProcessadaResponse = QList<quantidadeProcessadaCartao>;
struct baixaArquivoConciliacaoResponse {
  QString return_;
};

// An element of the type, named as given, in the document of its own (for
// produtoBandeiraCartao, quantidadeProcessadaCartao, operadoraCartao,
// retornoPagamentoCartao and retornoPagamentoCartaoV2).
template <class T>
QString FXml(const char* nome, const T& v);
// The body element of an operation's request (named like the operation, in
// the service's namespace).
QString FRequisicao(const char* operacao, const leituraArquivo& v);
QString FRequisicao(const char* operacao, const leituraArquivoV3& v);
QString FRequisicao(const quantidadeProcessada& v);
QString FRequisicao(const listaOperadoras& v);
QString FRequisicao(const baixaArquivoConciliacao& v);

// The interface: operations in order, with their parameters and results.
struct TOperacaoArquivoCartao {
  const char* nome;
  const char* parametros;
  const char* resultado;
};
const QList<TOperacaoArquivoCartao>& FOperacoesArquivoCartaoWebservice();
// Registered types: class name and XML name.
struct TTipoArquivoCartao {
  const char* classe;
  const char* nomeXml;
};
const QList<TTipoArquivoCartao>& FTiposArquivoCartao();
// How the interface is registered with the SOAP client, once for the
// process: its namespace, the encoding, the default SOAP action (empty) and
// the document style; the list responses travel as literal parameters, so
// their items are the response's direct children.
struct TRegistroArquivoCartao {
  QString espacoNomes, codificacao, acaoSoap, estilo;
  QStringList respostasLiterais;
};
const TRegistroArquivoCartao& FRegistroArquivoCartaoWebservice();

} // namespace arquivocartao
