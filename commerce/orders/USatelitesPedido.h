#pragma once
// Small records hanging off an order or an order item, read for the NF-e:
// the new vehicle an item sells (PEDIDOIVEICULO), the city where the
// order's services are rendered (MUNICIPIONFSE) and the reversal of the
// order's invoice (PEDIDOESTORNO). Nothing here writes them.
#include "commerce/orders/UPedidoiVeiculo.h"
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;

class TPedidoiVeiculoDAO : public TGenericDAO {
public:
  explicit TPedidoiVeiculoDAO(TConexaoBanco* conexao);
  // The first row of the condition, its values bound; none when there is
  // none. A database error raises "Não foi possível retornar o registro da
  // tabela PEDIDOIVEICULO. " + the cause.
  std::unique_ptr<TPedidoiVeiculo> Buscar(const QString& condicao, const TValoresParametros& valores = {});
  // The vehicle of the item (branch, type, order, product, grid and item id, bound).
  std::unique_ptr<TPedidoiVeiculo> BuscarPorItem(const QString& codEmpresa, const QString& tipoPedido,
                                                 const QString& codPedido, const QString& codProd,
                                                 const QString& codGrade, int idItem);
};

class TMunicipionfse {
public:
  QString Codempresa, Tipopedido, Codpedido, Uf, Codcidade;
};

class TMunicipionfseDao {
public:
  explicit TMunicipionfseDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The service city of the order; none when it has none. Errors pass unchanged.
  std::unique_ptr<TMunicipionfse> Buscar(const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido);

private:
  TConexaoBanco* FConexao;
};

class TPedidoestorno {
public:
  QString Codempresa, Numnf;
  QString Serie; // in the fiscal-document form ("A0" stored reads "910")
  QString Tipopedido, Codpedido, Chaveacesso, Justificativa;
};

class TPedidoestornoDAO {
public:
  explicit TPedidoestornoDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The reversal of the order (the first row the database gives when there
  // are several); none when there is none. Errors pass unchanged.
  std::unique_ptr<TPedidoestorno> Buscar(const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido);

private:
  TConexaoBanco* FConexao;
};
