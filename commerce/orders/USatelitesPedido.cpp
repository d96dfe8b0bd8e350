/*
 * Reads three kinds of record tied to an order, by two routes. The item's vehicle goes through the
 * generic DAO, which gets a condition and its bound values. The service city and the invoice
 * reversal each run a fixed SELECT, bind the order's three-part key with one shared helper and
 * copy the first row by column position. In both routes a null pointer stands for no row, and the
 * caller owns the object it gets.
 */
#include "commerce/orders/USatelitesPedido.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoes.h"
#include "params/ULiteralSQL.h"
#include "params/UMapaModelo.h"

TPedidoiVeiculoDAO::TPedidoiVeiculoDAO(TConexaoBanco* conexao)
{
  // Buscar passes on just a condition and its values; the table, model class and connection come
  // from these inherited fields, so they must be set before a search.
  FTabela = QStringLiteral("PEDIDOIVEICULO");
  FClasseModelo = &TPedidoiVeiculo::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TPedidoiVeiculo> TPedidoiVeiculoDAO::Buscar(const QString& condicao, const TValoresParametros& valores)
{
  return buscarComo<TPedidoiVeiculo>(condicao, valores);
}

std::unique_ptr<TPedidoiVeiculo> TPedidoiVeiculoDAO::BuscarPorItem(const QString& codEmpresa, const QString& tipoPedido,
                                                                   const QString& codPedido, const QString& codProd,
                                                                   const QString& codGrade, int idItem)
{
  // The text brings its own WHERE, and each marker has its value under the same name in the list
  // below, so a new condition means a change in both places. ID_ITEM is an integer and uses a bare
  // marker; the codes are texts and go through FParametroTextoSQL.
  return Buscar(" WHERE PEDIDOIVEICULO.CODEMPRESA = " + FParametroTextoSQL(QStringLiteral("PCODEMPRESA")) +
                  "\n   AND PEDIDOIVEICULO.TIPOPEDIDO = " + FParametroTextoSQL(QStringLiteral("PTIPOPEDIDO")) +
                  "\n   AND PEDIDOIVEICULO.CODPEDIDO  = " + FParametroTextoSQL(QStringLiteral("PCODPEDIDO")) +
                  "\n   AND PEDIDOIVEICULO.CODPROD    = " + FParametroTextoSQL(QStringLiteral("PCODPROD")) +
                  "\n   AND PEDIDOIVEICULO.CODGRADE   = " + FParametroTextoSQL(QStringLiteral("PCODGRADE")) +
                  "\n   AND PEDIDOIVEICULO.ID_ITEM    = :PID_ITEM",
                {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                 {QStringLiteral("PTIPOPEDIDO"), tipoPedido},
                 {QStringLiteral("PCODPEDIDO"), codPedido},
                 {QStringLiteral("PCODPROD"), codProd},
                 {QStringLiteral("PCODGRADE"), codGrade},
                 {QStringLiteral("PID_ITEM"), idItem}});
}

namespace {
// The order's key on a statement with CODEMPRESA, TIPOPEDIDO and CODPEDIDO.
void chavePedidoSatelite(TConsulta& q, const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido)
{
  // The statement's text must already be set, since it is what declares these three markers.
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("TIPOPEDIDO")).setAsString(tipoPedido);
  q.ParamByName(QStringLiteral("CODPEDIDO")).setAsString(codPedido);
}
} // namespace

std::unique_ptr<TMunicipionfse> TMunicipionfseDao::Buscar(const QString& codEmpresa, const QString& tipoPedido,
                                                          const QString& codPedido)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select Municipionfse.Codempresa, Municipionfse.Tipopedido, Municipionfse.Codpedido, "
                          "Municipionfse.Uf, Municipionfse.Codcidade From Municipionfse Where 1=1 And CODEMPRESA = "
                          ":CODEMPRESA And TIPOPEDIDO = :TIPOPEDIDO And CODPEDIDO = :CODPEDIDO"));
  chavePedidoSatelite(q, codEmpresa, tipoPedido, codPedido);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto m = std::make_unique<TMunicipionfse>();
  // Fields are taken by their position in the SELECT list: Uf is column 3 and Codcidade column 4,
  // so a column added in the middle of the list shifts the ones after it.
  m->Codempresa = q.Fields(0).AsString();
  m->Tipopedido = q.Fields(1).AsString();
  m->Codpedido = q.Fields(2).AsString();
  m->Uf = q.Fields(3).AsString();
  m->Codcidade = q.Fields(4).AsString();
  return m;
}

std::unique_ptr<TPedidoestorno> TPedidoestornoDAO::Buscar(const QString& codEmpresa, const QString& tipoPedido,
                                                          const QString& codPedido)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT PEDIDOESTORNO.CODEMPRESA, PEDIDOESTORNO.NUMNF, PEDIDOESTORNO.SERIE, "
                          "PEDIDOESTORNO.TIPOPEDIDO, PEDIDOESTORNO.CODPEDIDO, PEDIDOESTORNO.CHAVEACESSO, "
                          "PEDIDOESTORNO.JUSTIFICATIVA FROM PEDIDOESTORNO WHERE PEDIDOESTORNO.CODEMPRESA = :CODEMPRESA "
                          "AND PEDIDOESTORNO.TIPOPEDIDO = :TIPOPEDIDO AND PEDIDOESTORNO.CODPEDIDO = :CODPEDIDO"));
  chavePedidoSatelite(q, codEmpresa, tipoPedido, codPedido);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto e = std::make_unique<TPedidoestorno>();
  e->Codempresa = q.Fields(0).AsString();
  e->Numnf = q.Fields(1).AsString();
  // Column 2, SERIE, is the one value converted on the way, so it can differ from the stored text
  // when compared with the table.
  e->Serie = TFuncoes::FConverteSerie(q.Fields(2).AsString(), false, false);
  e->Tipopedido = q.Fields(3).AsString();
  e->Codpedido = q.Fields(4).AsString();
  e->Chaveacesso = q.Fields(5).AsString();
  e->Justificativa = q.Fields(6).AsString();
  return e;
}
