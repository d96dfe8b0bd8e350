/*
 * Reads order items and builds each one with its product, grouped product, previous branch and
 * descriptions. The plain listing and the return listing produce different SQL but meet in one row
 * loop, which hands each row to the same filling method with a flag telling the two apart. That
 * method runs further queries per item, so their statements, the helper DAOs and the column reader
 * are kept in the instance. This makes an instance stateful: the two kept statements are bound,
 * opened, read and closed for one item at a time.
 */
#include "commerce/orders/UPedidoiDaoImpl.h"
#include "commerce/orders/UClientesPedido.h"
#include "commerce/orders/UPedidoc.h"
#include "commerce/orders/UPedidoi.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliaisDao.h"
#include "params/ULiteralSQL.h"
#include "params/UParaDivEmp.h"
#include "params/UParametrosBO.h"

namespace {

// The PRDNCAD row of an item: branch, type, order, product and item id.
void chavePrdncadItens(TConsulta& q, const TPedidoi& item, const QString& prefixo)
{
  // Binds four of the five key values. The item id is left to the caller, because the two
  // statements name that parameter differently (PID_ITEM and IDITEM). With prefix "P" the first
  // name is PCODEMPRESA, with an empty one CODEMPRESA.
  q.ParamByName(prefixo + "CODEMPRESA").setAsString(item.GetCodempresa());
  q.ParamByName(prefixo + "TIPOPEDIDO").setAsString(item.GetTipopedido());
  q.ParamByName(prefixo + "CODPEDIDO").setAsString(item.GetCodpedido());
  // The item must already have its product here; the caller returns earlier when there is none.
  q.ParamByName(prefixo + "CODPROD").setAsString(item.GetProduto()->GetCodprod());
}

} // namespace

TPedidoiDaoImpl::TPedidoiDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
TPedidoiDaoImpl::~TPedidoiDaoImpl() = default;

TProdutoDaoImpl& TPedidoiDaoImpl::produtoDao()
{
  if (!FProdutoDao) FProdutoDao = std::make_unique<TProdutoDaoImpl>(FConexao);
  return *FProdutoDao;
}

TFiliaisDao& TPedidoiDaoImpl::filiaisDao()
{
  if (!FFiliaisDao) FFiliaisDao = std::make_unique<TFiliaisDao>(FConexao);
  return *FFiliaisDao;
}

const mapa::TLeitorModelo& TPedidoiDaoImpl::leitor(const TConsulta& q)
{
  // The reader is made from a result and the item map, and is reused while the statement text
  // stays the same, so a listing builds it once and not per row. A different statement replaces
  // it, since its columns may differ.
  if (!FLeitor || FSqlLeitor != q.sqlPosicional()) {
    FLeitor = std::make_unique<mapa::TLeitorModelo>(q, TPedidoi::mapa());
    FSqlLeitor = q.sqlPosicional();
  }
  return *FLeitor;
}

std::unique_ptr<TPedidoi> TPedidoiDaoImpl::PreencherItem(const TConsulta& consulta) { return preencher(consulta, false); }

std::unique_ptr<TPedidoi> TPedidoiDaoImpl::preencher(const TConsulta& q, bool comDevolucao)
{
  auto item = std::make_unique<TPedidoi>();
  // Comes first: the steps below use the branch, order key and item id this puts into the item.
  leitor(q).carregar(q, *item);
  if (comDevolucao) {
    // The open quantity takes the place of the sold one: with 10 sold and 3 returned the item
    // carries 7.
    if (const TCampo* devolver = q.FindField(QStringLiteral("QTDEDEVOL"))) item->SetQuantidade(devolver->AsFloat());
    // An item listed for a return starts without the reservation mark and the import origin of the
    // row it was read from.
    item->SetImportadoComReserva(false);
    item->SetID_ItemOrigImportacao(0);
  }
  const QString codProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
  const QString codAgrupado = q.FieldByName(QStringLiteral("CODPRODAGRUPADO")).AsString();
  const QString filialAnterior = q.FieldByName(QStringLiteral("CODEMPRESAPEDIDOANT")).AsString();
  if (!codProd.isEmpty())
    item->SetProduto(produtoDao().BuscarProduto(codProd, item->GetCodempresa(), true, true, false, false, false));
  if (!codAgrupado.isEmpty())
    item->SetProdutoAgrupado(produtoDao().BuscarProduto(codAgrupado, {}, false, false, false, false, false));
  if (!filialAnterior.isEmpty()) item->SetFilialPedidoAnterior(filiaisDao().BuscaFilial(filialAnterior));

  TProduto* produto = item->GetProduto();
  // The PRDNCAD key includes the product's code, so an item without a product has no descriptions
  // to look up.
  if (!produto) return item;
  // The statement is set once and then only bound again for each item.
  if (!FDescricaoLivre) {
    FDescricaoLivre = std::make_unique<TConsulta>(FConexao);
    FDescricaoLivre->setSQL(QStringLiteral(
      "SELECT PRDNCAD.DESCLIVRE FROM PRDNCAD WHERE PRDNCAD.CODEMPRESA = :PCODEMPRESA AND PRDNCAD.TIPOPEDIDO = :PTIPOPEDIDO "
      "AND PRDNCAD.CODPEDIDO = :PCODPEDIDO AND PRDNCAD.CODPROD = :PCODPROD AND PRDNCAD.ID_ITEM = :PID_ITEM"));
  }
  chavePrdncadItens(*FDescricaoLivre, *item, QStringLiteral("P"));
  FDescricaoLivre->ParamByName(QStringLiteral("PID_ITEM")).setAsInteger(item->GetId_Item());
  FDescricaoLivre->Open();
  // Assigned even when no row exists, so the item then has an empty free description.
  item->SetDescricaoLivre(FDescricaoLivre->IsEmpty() ? QString() : FDescricaoLivre->Fields(0).AsString());
  // Closed so that the next item can bind new values and open the statement again.
  FDescricaoLivre->Close();

  const QString codigo = produto->GetCodprod();
  // The lines are read only for a code starting with P or S whose product has no description yet,
  // and not in a return listing. A product that already has its description keeps it.
  if (comDevolucao || !produto->GetDescricao().isEmpty() || !(codigo.startsWith(u'P') || codigo.startsWith(u'S')))
    return item;
  if (!FLinhas) {
    FLinhas = std::make_unique<TConsulta>(FConexao);
    FLinhas->setSQL(QStringLiteral(
      "SELECT COALESCE(PRDNCAD.LINHA1,'') AS LINHA1, COALESCE(PRDNCAD.LINHA2,'') AS LINHA2, "
      "COALESCE(PRDNCAD.LINHA3,'') AS LINHA3 FROM PRDNCAD WHERE PRDNCAD.CODEMPRESA = :CODEMPRESA AND "
      "PRDNCAD.TIPOPEDIDO = :TIPOPEDIDO AND PRDNCAD.CODPEDIDO = :CODPEDIDO AND PRDNCAD.CODPROD = :CODPROD AND "
      "PRDNCAD.ID_ITEM = :IDITEM"));
  }
  chavePrdncadItens(*FLinhas, *item, {});
  FLinhas->ParamByName(QStringLiteral("IDITEM")).setAsInteger(item->GetId_Item());
  FLinhas->Open();
  const bool temLinhas = !FLinhas->IsEmpty();
  // Fields are taken by position, so 0, 1 and 2 must stay LINHA1, LINHA2 and LINHA3 in the SELECT
  // above.
  produto->SetDescricao(temLinhas ? FLinhas->Fields(0).AsString() : QString());
  produto->SetDescricao2(temLinhas ? FLinhas->Fields(1).AsString() : QString());
  produto->SetDescricao3(temLinhas ? FLinhas->Fields(2).AsString() : QString());
  FLinhas->Close();
  return item;
}

std::unique_ptr<TColPedidoi> TPedidoiDaoImpl::lerTodos(TConsulta& q, bool comDevolucao)
{
  q.Open();
  // No rows give null and not an empty list, so callers have to test the pointer before walking
  // it.
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColPedidoi>();
  for (; !q.Eof(); q.Next()) lista->Add(preencher(q, comDevolucao));
  return lista;
}

std::unique_ptr<TColPedidoi> TPedidoiDaoImpl::Listar(const QString& condicao, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("Select * From Pedidoi "));
  // The word is looked for anywhere in the text and in any case; a text that holds it is added as
  // it stands.
  if (!condicao.isEmpty()) q.SQL().Add(condicao.toUpper().contains(QLatin1String("WHERE")) ? condicao : " where " + condicao);
  produtos::vincularValores(q, valores);
  return lerTodos(q, false);
}

std::unique_ptr<TColPedidoi> TPedidoiDaoImpl::ListarPorPedido(const TPedidoc& pedido, bool somenteItensValidos,
                                                             const QString& complemento, int tipoDevolucao)
{
  // The branch is the loaded branch's code; an order that lost its branch
  // row is read by its own code.
  const QString codEmpresa = pedido.GetFilial() ? pedido.GetFilial()->GetCodempresa() : pedido.GetCodempresa();
  try {
    // A return listing ends here: the filter for valid items and the complement have no effect on
    // it.
    if (tipoDevolucao >= 1)
      return ListarComDevolucao(MontarSQLDevolucao(codEmpresa, pedido.GetTipopedido(), pedido.GetCodpedido(), tipoDevolucao));
    QString condicao;
    const bool utilizaDav =
      TParaDivEmp::GetCampoInteger(TParametrosBO::get(FConexao)->getParaDivEmp(codEmpresa, QStringLiteral("UTILIZADAV")).get()) == 1;
    // Each fragment ends in "and", which works because the key condition is always appended after
    // them. With both filters the text reads: not cancelled and price above 0 and the order's key.
    if (somenteItensValidos || utilizaDav) condicao += QStringLiteral(" Coalesce(Cancelado,'N') = 'N' and ");
    if (somenteItensValidos) condicao += QStringLiteral(" PRECOUNIT > 0 and ");
    TValoresParametros valores{{QStringLiteral("PCODEMPRESA"), codEmpresa},
                               {QStringLiteral("PTIPOPEDIDO"), pedido.GetTipopedido()},
                               {QStringLiteral("PCODPEDIDO"), pedido.GetCodpedido()}};
    condicao += "CodEmpresa = " + FParametroTextoSQL(QStringLiteral("PCODEMPRESA")) +
                " AND tipoPedido = " + FParametroTextoSQL(QStringLiteral("PTIPOPEDIDO")) +
                " AND codPedido = " + FParametroTextoSQL(QStringLiteral("PCODPEDIDO"));
    // The customer narrows the key only when its record was loaded, so the condition and its value
    // are added together.
    if (const TObjeto* cliente = pedido.GetClienteRegistro()) {
      condicao += " AND codCliente = " + FParametroTextoSQL(QStringLiteral("PCODCLIENTE"));
      valores.append({QStringLiteral("PCODCLIENTE"), TClientesPedido::codigo(*cliente)});
    }
    // Goes last, since an ORDER BY may not be followed by further conditions.
    if (!complemento.isEmpty()) condicao += " " + complemento;
    return Listar(condicao, valores);
  } catch (const EErro& e) {
    // Also catches what ListarComDevolucao raises, so its text gets this leading "\r" as well.
    throw EErro("\r" + e.mensagem());
  }
}

// The subtraction sits in an inner SELECT because the outer WHERE can then test QtdeDevol by name.
// An item of 10 with returns of 3 and 2 comes back with 5; one returned in full gives 0 and is
// dropped. The key values are written as SQL literals, because the statement is handed on as text
// alone, without a list of values.
QString TPedidoiDaoImpl::MontarSQLDevolucao(const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                                            int tipoDevolucao)
{
  QString origem;
  switch (tipoDevolucao) {
  // Rebuilds the order code from the two origin columns: "0001" and "234567" give "01" || "234567"
  // = "01234567".
  case 1: origem = QStringLiteral(" And Pedidoi.Codpedido = (Substring(Pid.Compdoctoorigem From 3 For 2) || (Pid.Doctoorigem)) "); break;
  case 2:
    // Here the second column is the one cut: "01" and "00234567" give "01" || "234567" =
    // "01234567". The sequence is compared too, so a product on two lines of the order has its
    // returns counted for the right line.
    origem = QStringLiteral(" And Pedidoi.Codpedido = (Pid.Compdoctoorigem || (Substring(Pid.Doctoorigem From 3 For 6)))  "
                            "And Pedidoi.Sequencia = Pid.Id_Itemorigem ");
    break;
  case 3: origem = QStringLiteral(" And Pedidoi.Codpedido = Pid.Doctoorigem "); break;
  default: break;
  }
  // Every return of the item summed: an item named by several return rows
  // comes back once, less all of them.
  return QStringLiteral("Select * From (\n"
                        "Select (Pedidoi.Quantidade - Coalesce((Select Sum(Pid.Quantidade) From Pedidoidevolucao Pid\n"
                        "  Where Pedidoi.Codempresa = Pid.Codempresa And Pedidoi.Codprod = Pid.Codprod And "
                        "Pedidoi.Codgrade = Pid.Codgrade") +
         origem + QStringLiteral("),0)) QtdeDevol, Pedidoi.*\n  From Pedidoi\n Where Pedidoi.Codpedido = ") +
         FLiteralSQL(codPedido) + "\n   And Pedidoi.Codempresa = " + FLiteralSQL(codEmpresa) +
         "\n   And Pedidoi.Tipopedido = " + FLiteralSQL(tipoPedido) + QStringLiteral("\n) Itens Where Itens.QtdeDevol > 0");
}

std::unique_ptr<TColPedidoi> TPedidoiDaoImpl::ListarComDevolucao(const QString& sql)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    // The flag makes the filling method take its quantity from QTDEDEVOL.
    return lerTodos(q, true);
  } catch (const EErro& e) {
    // The new exception is a plain EErro, so the class name of the caught one is kept in the text.
    throw EErro(QStringLiteral("Houve um erro ao preencher a lista de pedidos com as devoluções.\r") + e.mensagem() + "\r" +
                e.nomeClasse());
  }
}
