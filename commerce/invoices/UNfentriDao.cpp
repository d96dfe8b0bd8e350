/*
 * Loads received-invoice items through the generic DAO and then gives each one its product. The
 * constructor sets the table, model class and connection on the base; Listar moves the rows the
 * base read into a typed list and runs one product search per row, so a long list costs as many
 * searches as it has items.
 */
#include "commerce/invoices/UNfentriDao.h"
#include "commerce/invoices/UNfentri.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoBO.h"

TNfentriDao::TNfentriDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("NFENTRI");
  FClasseModelo = &TNfentri::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TColecao<TNfentri>> TNfentriDao::Listar(const QString& condicao, const TValoresParametros& valores)
{
  auto linhas = listar(condicao, valores);
  if (!linhas) return nullptr;
  auto lista = std::make_unique<TColecao<TNfentri>>();
  lista->absorver(std::move(linhas));
  for (int i = 0; i < lista->Count(); ++i) CarregarProduto(*lista->Items(i), true);
  return lista;
}

// Without the flag the item keeps the product it already has.
void TNfentriDao::CarregarProduto(TNfentri& item, bool carregar)
{
  if (!carregar) return;
  item.SetProduto(std::shared_ptr<TProduto>(TProdutoBO::getInstancia()->BuscarProduto(item.GetCodprod(), true, false)));
}

TNfentri* NfentriDaLista(const TColecao<TNfentri>& lista, int posicao) { return lista.Items(posicao); }
