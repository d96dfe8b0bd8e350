#pragma once
// The product business object: finds a product from a typed code or from a
// reference (an old reference replaced by its current one, the search keys,
// then the grid bar codes), attaches its stock in the logged branch, and
// saves product and sale-price changes. One shared instance, created on
// first use; every operation works on the shared connection.
#include <QString>
#include <memory>

class TConexaoBanco;
class TProduto;
class TProdgrade;

class TProdutoBO {
public:
  static TProdutoBO* getInstancia();
  static TProdutoBO* get() { return getInstancia(); }
  // Discards the shared instance: the next getInstancia creates a new one.
  static void destruirInstancia();

  // The product of the code with its stock in the logged branch, or none (a
  // blank code gives none). `usarPesquisaCompleta`: the product data access's
  // search in the configured order (made-up "P" and "S" products included);
  // otherwise the reference path. Failures: "Falha ao buscar produto.\r" + the cause.
  std::unique_ptr<TProduto> BuscarProduto(const QString& codigo, bool usarPesquisaCompleta, bool carregarDetalhe);
  // The first product the three search keys find for the code (only the
  // product code with `somenteCodigo`), with its stock; none otherwise.
  // Failures: "Falha ao buscar produto.\r" + the cause.
  std::unique_ptr<TProduto> BuscarPorChavePesquisa(const QString& codigo, bool somenteCodigo);
  // The current reference of an old one; empty without one. Failures:
  // "Falha ao buscar referência atual do produto.\r" + the cause.
  QString BuscarReferenciaAtual(const QString& referenciaAntiga);
  // The PRODGRADE row of the bar code; none without one. Failures:
  // "Falha ao buscar grade pela referência.\r" + the cause.
  std::unique_ptr<TProdgrade> BuscarGradePorCodBarra(const QString& codBarra);
  // True when the product's row changed. Failures: "Falha ao atualizar dados do produto.\r" + the cause.
  // Written on the connection given (inside its transaction), or on the shared one.
  bool AtualizarProduto(const TProduto& produto, TConexaoBanco* conexao = nullptr);
  // True when the product's row changed: an update that changed no row is
  // reported as such. Failures: "Falha ao atualizar dados do produto.\r" + the cause.
  bool AtualizarPrecoVenda(const TProduto& produto, TConexaoBanco* conexao = nullptr);

private:
  TProdutoBO() = default;
  // Attaches the product's stock entries in the logged branch, by its stock type.
  void anexarEstoque(TProduto& produto);
};
