#pragma once
// Reads order headers (PEDIDOC) through the generic DAO and completes them
// with their branch, customers, sellers, sale type, operation type, carrier,
// items and lost sales; for a checkout sale (type "56") it works out which
// fiscal document closed it. Nothing here writes an order, and no
// transaction is started: the caller's connection and transaction are used.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class IClientesPedido;
class TCdopercDaoImpl;
class TConexaoBanco;
class TFiliaisDao;
class TPedidoc;
class TPedidoiDaoImpl;
class TTipovendaDao;
class TTransptDao;
class TVendaPerdidaDao;
class TVendedorDaoImpl;

class TPedidocDaoImpl : public TGenericDAO {
public:
  explicit TPedidocDaoImpl(TConexaoBanco* conexao);
  ~TPedidocDaoImpl() override;

  // The first order of the condition (its values bound), completed
  // (CompletarPedido: every item, no complement, no return kind); none when
  // no order matches, and then nothing else is read. A database error raises
  // "Não foi possível retornar o registro da tabela PEDIDOC. " + the cause.
  std::unique_ptr<TPedidoc> Buscar(const QString& condicao, bool carregarItens, bool carregarVendasPerdidas,
                                   const TValoresParametros& valores = {});
  // The first order of the condition with its associations, without items or lost sales.
  std::unique_ptr<TPedidoc> BuscarPorFiltro(const QString& condicao, const TValoresParametros& valores = {})
  {
    return Buscar(condicao, false, false, valores);
  }

  // Fills the order's associations, each none when its row is missing: the
  // branch, customer, sellers (by code), sale type (active or not), the
  // quote's branch, second customer and the imported order's branch, the
  // operation type and carrier; the fiscal document of a type "56" order not
  // yet marked (ExisteDocumentoFiscal kinds 1, 2, 3, the first that exists);
  // the items (TPedidoiDaoImpl::ListarPorPedido) and the lost sales of the
  // order's branch, code and customer when asked.
  void CompletarPedido(TPedidoc& pedido, bool somenteItensValidos, bool carregarItens, bool carregarVendasPerdidas,
                       const QString& complementoItens, int tipoDevolucao);

  // Whether the order has the fiscal record of the kind: 1 the closing of a
  // fiscal receipt (ENCERRA; the order code is the checkout in its first two
  // characters and the receipt in the other six), 2 an NFC-e (NFSAIDC),
  // 3 a SAT receipt (CFESATC). Any other kind: false.
  bool ExisteDocumentoFiscal(const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido, int tipo);

protected:
  std::unique_ptr<TObjeto> criarObjeto(const TConsulta& consulta) override;

private:
  IClientesPedido* clientes();

  std::unique_ptr<TFiliaisDao> FFiliaisDao;
  std::unique_ptr<IClientesPedido> FClientes;
  bool FClientesCriado = false;
  std::unique_ptr<TVendedorDaoImpl> FVendedorDao;
  std::unique_ptr<TTipovendaDao> FTipovendaDao;
  std::unique_ptr<TCdopercDaoImpl> FCdopercDao;
  std::unique_ptr<TPedidoiDaoImpl> FPedidoiDao;
  std::unique_ptr<TVendaPerdidaDao> FVendaPerdidaDao;
  std::unique_ptr<TTransptDao> FTransptDao;
};
