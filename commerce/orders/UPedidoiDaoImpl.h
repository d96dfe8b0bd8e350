#pragma once
// Reads order items (PEDIDOI) with their products on a connection it does
// not own: by a condition, the items of one order (optionally only the valid
// ones), or the items of an order with the quantity still open for a return.
// Nothing here writes.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TColPedidoi;
class TConexaoBanco;
class TConsulta;
class TFiliaisDao;
class TPedidoc;
class TPedidoi;
class TProdutoDaoImpl;
namespace mapa { class TLeitorModelo; }

class TPedidoiDaoImpl {
public:
  explicit TPedidoiDaoImpl(TConexaoBanco* conexao);
  ~TPedidoiDaoImpl();

  // "Select * From Pedidoi" under the condition (" where " put in front when
  // it has no WHERE; empty: every item), its values bound; none when no row
  // comes back. Errors pass unchanged.
  std::unique_ptr<TColPedidoi> Listar(const QString& condicao, const TValoresParametros& valores = {});

  // The items of the order (its branch is the code of the order's loaded
  // branch, its CODEMPRESA when it has none). With
  // `tipoDevolucao` 1 or more, the items with the quantity open for a return
  // (MontarSQLDevolucao). Otherwise the items of the key, of the loaded
  // customer's code too when the order has its customer; cancelled ones left
  // out when `somenteItensValidos` or the branch's UTILIZADAV is 1, those
  // without a price when `somenteItensValidos`. `complemento` is program text
  // (an ORDER BY or a further condition), never typed by a user. None when
  // no item qualifies; an error of either reading raises "\r" + its message.
  std::unique_ptr<TColPedidoi> ListarPorPedido(const TPedidoc& pedido, bool somenteItensValidos, const QString& complemento,
                                               int tipoDevolucao);

  // The items of the order, each once, with QTDEDEVOL: its quantity less the
  // sum of the returns of the kind that name it (1 fiscal receipt: the
  // checkout and receipt of the return's origin; 2 invoice: the origin's
  // order and line; 3 order: the origin's code; any other kind: every return
  // of the branch, product and grid); an item with nothing open is left out.
  static QString MontarSQLDevolucao(const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                                    int tipoDevolucao);
  // Runs such a statement; none when no row. An error raises "Houve um erro
  // ao preencher a lista de pedidos com as devoluções.\r" + the cause + "\r"
  // + the cause's kind.
  std::unique_ptr<TColPedidoi> ListarComDevolucao(const QString& sql);

  // A new item from the current row of a PEDIDOI result, with its product
  // (prices and details; a made-up one for an unknown "P"/"S" code, described
  // by its PRDNCAD lines), grouped product, previous order's branch and free
  // description.
  std::unique_ptr<TPedidoi> PreencherItem(const TConsulta& consulta);

private:
  std::unique_ptr<TPedidoi> preencher(const TConsulta& q, bool comDevolucao);
  std::unique_ptr<TColPedidoi> lerTodos(TConsulta& q, bool comDevolucao);
  const mapa::TLeitorModelo& leitor(const TConsulta& q);
  TProdutoDaoImpl& produtoDao();
  TFiliaisDao& filiaisDao();

  TConexaoBanco* FConexao;
  std::unique_ptr<TProdutoDaoImpl> FProdutoDao;
  std::unique_ptr<TFiliaisDao> FFiliaisDao;
  std::unique_ptr<TConsulta> FDescricaoLivre, FLinhas;
  std::unique_ptr<mapa::TLeitorModelo> FLeitor;
  QString FSqlLeitor;
};
