/*
 * Loads an order header through the generic DAO and then fills in the records it refers to, with
 * one lookup per association. The helper DAOs are made when first needed and kept, so completing
 * many orders with one instance reuses them. Order matters in the completion: the branch and the
 * customer are set first, because the fiscal document check and the item listing read them back
 * from the order.
 */
#include "commerce/orders/UPedidocDaoImpl.h"
#include "commerce/orders/UClientesPedido.h"
#include "commerce/orders/UPedidoc.h"
#include "commerce/orders/UPedidoiDaoImpl.h"
#include "commerce/orders/UTipovendaDao.h"
#include "commerce/orders/UVendaPerdidaDao.h"
#include "commerce/orders/UVendedorDaoImpl.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliaisDao.h"
#include "params/UCdopercDaoImpl.h"
#include "params/UMapaModelo.h"

TPedidocDaoImpl::TPedidocDaoImpl(TConexaoBanco* conexao)
{
  // The generic DAO works from these fields: the table to read and the model class its rows
  // become.
  FTabela = QStringLiteral("PEDIDOC");
  FClasseModelo = &TPedidoc::classeEstatica();
  FConexao = conexao;
}

TPedidocDaoImpl::~TPedidocDaoImpl() = default;

std::unique_ptr<TObjeto> TPedidocDaoImpl::criarObjeto(const TConsulta& consulta)
{
  // By the model's map: CONTROLEENTREGA is true only for 1, the document
  // kind and discount kind by ordinal, a null column empty or zero.
  auto pedido = std::make_unique<TPedidoc>();
  mapa::carregar(consulta, *pedido, TPedidoc::mapa());
  return pedido;
}

namespace {
// An auxiliary DAO of the order's DAO, made on first use and kept.
template <typename T> T& auxiliarPedido(std::unique_ptr<T>& dao, TConexaoBanco* conexao)
{
  // The slot belongs to the calling DAO, so the reference returned lives as long as that DAO does.
  if (!dao) dao = std::make_unique<T>(conexao);
  return *dao;
}
} // namespace

IClientesPedido* TPedidocDaoImpl::clientes()
{
  // A separate flag is needed because null is a valid outcome when no reader is installed. The
  // answer is kept either way, so a reader installed after this first call is not picked up by
  // this instance.
  if (!FClientesCriado) {
    FClientes = TClientesPedido::criar(FConexao);
    FClientesCriado = true;
  }
  return FClientes.get();
}

std::unique_ptr<TPedidoc> TPedidocDaoImpl::Buscar(const QString& condicao, bool carregarItens, bool carregarVendasPerdidas,
                                                  const TValoresParametros& valores)
{
  auto pedido = buscarComo<TPedidoc>(condicao, valores);
  // The empty complement and return kind 0 select the plain item listing, with cancelled or
  // unpriced items not filtered out on this call's account.
  if (pedido) CompletarPedido(*pedido, false, carregarItens, carregarVendasPerdidas, {}, 0);
  return pedido;
}

void TPedidocDaoImpl::CompletarPedido(TPedidoc& pedido, bool somenteItensValidos, bool carregarItens,
                                      bool carregarVendasPerdidas, const QString& complementoItens, int tipoDevolucao)
{
  pedido.SetFilial(auxiliarPedido(FFiliaisDao, FConexao).BuscaFilial(pedido.GetCodempresa()));
  IClientesPedido* leitorClientes = clientes();
  // Without a reader the customer is set to null, and the item listing then leaves the customer
  // out of its condition.
  pedido.SetCliente(leitorClientes ? leitorClientes->BuscarPorCodigo(pedido.GetCodcliente()) : nullptr);
  pedido.SetVendedor(auxiliarPedido(FVendedorDao, FConexao).Buscar(pedido.GetCodvendedor(), false));
  pedido.SetVendedor2(auxiliarPedido(FVendedorDao, FConexao).Buscar(pedido.GetCodvendedor2(), false));
  pedido.SetTipoVenda(auxiliarPedido(FTipovendaDao, FConexao).Buscar(pedido.GetCodtvenda(), false));
  pedido.SetFilialOrcamento(auxiliarPedido(FFiliaisDao, FConexao).BuscaFilial(pedido.GetCodempresaorc()));
  pedido.SetCliente2(leitorClientes ? leitorClientes->BuscarPorCodigo(pedido.GetCodcliente2()) : nullptr);
  pedido.SetFilialImportado(
    auxiliarPedido(FFiliaisDao, FConexao).BuscaFilial(pedido.GetCodEmpresaImportado()));
  pedido.SetOperacao(auxiliarPedido(FCdopercDao, FConexao).BuscarPorCodigo(pedido.GetCodoper()));
  pedido.SetTransportadora(auxiliarPedido(FTransptDao, FConexao).Buscar(pedido.GetCodtranspt()));

  // The branch code is the loaded branch's; an order whose branch row is
  // gone is probed with its own code.
  if (pedido.GetTipopedido() == u"56" && pedido.GetTipoDocumentoPedido() == tdNenhum) {
    const QString codEmpresa = pedido.GetFilial() ? pedido.GetFilial()->GetCodempresa() : pedido.GetCodempresa();
    // In the order of the kinds 1, 2 and 3, hence the index tipo - 1 below: an order found in
    // NFSAIDC (kind 2) gets tipos[1], tdNFCe. A change to one list must be made in the other.
    const TTipoDocumentoPedido tipos[] = {tdCupomFiscal, tdNFCe, tdSAT};
    for (int tipo = 1; tipo <= 3; ++tipo)
      if (ExisteDocumentoFiscal(codEmpresa, pedido.GetTipopedido(), pedido.GetCodpedido(), tipo)) {
        pedido.SetTipoDocumentoPedido(tipos[tipo - 1]);
        // The first record found decides and spares the remaining queries. When none is found the
        // order keeps tdNenhum and is probed again on its next completion.
        break;
      }
  }

  if (carregarItens)
    pedido.SetItens(auxiliarPedido(FPedidoiDao, FConexao)
                      .ListarPorPedido(pedido, somenteItensValidos, complementoItens, tipoDevolucao));

  if (carregarVendasPerdidas) {
    // The filter holds only a pointer to this list, so the list has to stay alive until Listar has
    // returned.
    const QStringList empresas{pedido.GetCodempresa()};
    TFiltroVendaPerdida filtro;
    filtro.Codpedido = pedido.GetCodpedido();
    filtro.Codcliente = pedido.GetCodcliente();
    filtro.Empresas = &empresas;
    pedido.SetVendasPerdidas(auxiliarPedido(FVendaPerdidaDao, FConexao).Listar(&filtro));
  }
}

bool TPedidocDaoImpl::ExisteDocumentoFiscal(const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                                            int tipo)
{
  TConsulta q(FConexao);
  switch (tipo) {
  case 1:
    q.setSQL(QStringLiteral("SELECT * FROM ENCERRA WHERE ENCERRA.CODEMPRESA = :CODEMPRESA AND ENCERRA.PDV = :PDV AND "
                            "ENCERRA.CUPOM = :CUPOM"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    // Order code "01234567" is split into PDV "0001" and CUPOM "234567".
    q.ParamByName(QStringLiteral("PDV")).setAsString("00" + codPedido.left(2));
    q.ParamByName(QStringLiteral("CUPOM")).setAsString(codPedido.mid(2, 6));
    break;
  case 2:
  case 3: {
    // The table name cannot be a bound parameter, so it is put into the text. It comes from these
    // two constants and not from the caller, while the values are bound.
    const QString tabela = tipo == 2 ? QStringLiteral("NFSAIDC") : QStringLiteral("CFESATC");
    q.setSQL(QStringLiteral("SELECT * FROM %1 WHERE %1.CODEMPRESA = :CODEMPRESA AND %1.TIPOPEDIDO = :TIPOPEDIDO AND "
                            "%1.CODPEDIDO = :CODPEDIDO")
               .arg(tabela));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("TIPOPEDIDO")).setAsString(tipoPedido);
    q.ParamByName(QStringLiteral("CODPEDIDO")).setAsString(codPedido);
    break;
  }
  // Leaves before Open, as no statement has been set for such a kind.
  default: return false;
  }
  q.Open();
  return !q.IsEmpty();
}
