#pragma once
// Fills a TFormaPagamentoOrvalis with the payment forms of the orders billed
// in an invoice. Sales live in two generations of tables: when the first
// order carries a pre-sale id, every step reads the pre-sale tables of that
// id and the model's branch (the other orders do not count); otherwise the
// steps read the billing closings, the financial tables and the service
// orders of every order. It only reads, on the connection it is given, inside
// whatever transaction the caller holds there. Every value written into a
// condition is bound as a parameter.
//
// A step that fails stops the gathering with its own message in front of the
// cause ("Erro ao buscar pagamento cheque.\rMotivo:" ...); the model keeps
// what the earlier steps put in it.
#include "commerce/payments/UFormaPagamentoOrvalis.h"
#include <QString>
#include <memory>
#include <optional>

class TConexaoBanco;
class TParametrosBO;

class TFormaPagamentoOrvalisDAO {
public:
  explicit TFormaPagamentoOrvalisDAO(TConexaoBanco* conexao);
  ~TFormaPagamentoOrvalisDAO();

  // The eleven steps in order; `somenteCreditos` limits the bank step to
  // credit movements. Nothing happens without a model or without orders.
  void PCarregaFormasPagamento(TFormaPagamentoOrvalis* modelo, bool somenteCreditos);

  // A condition with the values of its parameters (public for the helpers of the .cpp).
  struct TCondicao;

private:
  void PLimpar(TFormaPagamentoOrvalis& m);
  void PCarregaDinheiro(TFormaPagamentoOrvalis& m);
  void PCarregaCartaoTEF(TFormaPagamentoOrvalis& m);
  void PCarregaConvenios(TFormaPagamentoOrvalis& m);
  void PCarregaReceber(TFormaPagamentoOrvalis& m);
  void PCarregaCheques(TFormaPagamentoOrvalis& m);
  void PCarregaBancos(TFormaPagamentoOrvalis& m, bool somenteCreditos);
  void PCarregaFinanciamento(TFormaPagamentoOrvalis& m);
  void PCarregaCreditos(TFormaPagamentoOrvalis& m);
  void PCarregaTrocoCredito(TFormaPagamentoOrvalis& m);
  void PCarregaPagamentosDigitais(TFormaPagamentoOrvalis& m);

  // The checks of the customer of a card or agreement administrator, under NF-e layout "4.00".
  void PValidaClienteAdministradora(const QString& codCliente);
  // The service orders of the orders, looked up once per gathering.
  void PMontaOrdensServico(const TFormaPagamentoOrvalis& m);
  // Id and payment term of the service order of an order; both empty without one.
  std::pair<QString, QString> PBuscaOrdemServico(const QString& codEmpresa, const QString& tipoPedido,
                                                 const QString& codPedido, const QString& codCliente);
  QString FCodPrazoAdministradora(const QString& codigo);
  QString FDoctoAutorizacao(const QString& codEmpresa, const QString& numDocOrig, const QString& codVinculo,
                            const QString& codAutorizacao, const QString& codCliente);
  double FTrocoCheque(const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                      const QString& codCliente);
  double FTrocoBanco(const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                     const QString& codCliente, double& totalBanco);

  TConexaoBanco* FConexao;
  // Parameters read afresh for each gathering.
  std::unique_ptr<TParametrosBO> FParametros;
  std::optional<bool> FLayout400;
  // Service-order state of the current gathering.
  bool FOrdensServicoMontadas = false;
  bool FOrdemServicoEncontrada = false;
  std::unique_ptr<TCondicao> FFiltroOSNumDocOrig, FFiltroOSTipoPedido;
  QString FCodPrazoOS;
};
