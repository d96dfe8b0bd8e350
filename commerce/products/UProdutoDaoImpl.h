#pragma once
// Data access of PRODUTO on a connection it does not own. It turns a typed
// text (product code, reference, manufacturer's reference, grid or
// unit-of-sale bar code, or a replaced reference) into one product, in the
// order the branch's search parameters give; lists products under a condition;
// rewrites a product's row or its sale prices; and clears every product's
// storage location. Every operation uses its own query, freed before it
// returns; none starts, commits or rolls back a transaction.
#include "core/bd/UGenericDAO.h"
#include <QSet>
#include <QString>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TPrecosespeciaisDao;
namespace mapa { class TLeitorModelo; }
class TProduto;
class TColProduto;

class TProdutoDaoImpl {
public:
  explicit TProdutoDaoImpl(TConexaoBanco* conexao);
  ~TProdutoDaoImpl();

  // The product the text finds, or none. `codEmpresaPreco`: the branch whose
  // prices to attach (empty: none); `carregarDetalhe`: attach the product's
  // details; `somenteCodigo`: skip the branch's search order and try the
  // zero-filled code first; `dadosBasicos`: read the basic columns only and
  // attach nothing; `ignorarCodProd`: skip the code column in the configured
  // steps; `somenteCadastrado`: never make up a product ("P..." and "S..."
  // codes otherwise give a product that exists in no table). Database errors
  // pass unchanged; a search column that PRODUTO lacks fails naming it.
  std::unique_ptr<TProduto> BuscarProduto(const QString& codigo, const QString& codEmpresaPreco, bool carregarDetalhe,
                                          bool somenteCodigo, bool dadosBasicos, bool ignorarCodProd,
                                          bool somenteCadastrado);

  // 1 serial numbers, else 0 lots, else 3, 4 and 5 for grid kinds 1 to 3, else 2.
  // Without a product: "Erro ao obter tipo de estoque do produto.\r" + the cause.
  static int ObterTipoEstoque(const TProduto* produto);

  // The products of the condition (the whole table when it is empty), its
  // values bound, with their default CSOSN; none when no row matches.
  std::unique_ptr<TColProduto> ListarProdutos(const QString& filtro, const QString& codEmpresaPreco, bool carregarDetalhe,
                                              bool dadosBasicos, const TValoresParametros& valores = {});

  // Writes every column of the product's row but the key; true when a row changed.
  bool AtualizarProduto(const TProduto& produto);
  // Writes the four prices, the suggested price and either the four markups
  // (sale prices by markup, and the product's markups not those of its group)
  // or the four margins; true when a row changed.
  bool AtualizarPrecoVenda(const TProduto& produto);
  // Every product loses its storage location.
  void LimparLocalizacaoProdutos() const;

private:
  // The columns PRODUTO has in this database, read once.
  const QSet<QString>& colunasProduto();
  QString sqlBuscaColuna(const QString& coluna, bool basico, bool controlaGrade);
  void mapear(const TConsulta& q, TProduto& produto, bool basico, const QString& codEmpresaPreco, bool carregarDetalhe,
              bool precoPorFilial);

  // How the columns of the last full read lie in its result, and the
  // special prices' reading, kept for the next product.
  const mapa::TLeitorModelo& leitorProduto(const TConsulta& q);
  TPrecosespeciaisDao& precosEspeciais();

  TConexaoBanco* FConexao;
  QSet<QString> FColunasProduto;
  QString FSqlLeitor;
  std::unique_ptr<mapa::TLeitorModelo> FLeitorProduto;
  std::unique_ptr<TPrecosespeciaisDao> FPrecosEspeciais;
};
