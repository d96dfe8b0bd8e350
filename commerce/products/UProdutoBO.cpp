/*
 * Finds products and completes them with the stock of the logged branch. A lookup takes one of two
 * paths: the data access's own chain of searches, or the reference path, which translates an old
 * reference, tries the three configured keys and falls back on the grid bar codes. Updates go
 * straight to the data access. An EErro raised underneath is thrown again with the text of the
 * operation in front of its cause.
 */
#include "commerce/products/UProdutoBO.h"
#include "commerce/products/UEmpresaAtualProdutos.h"
#include "commerce/products/UGradesDao.h"
#include "commerce/products/UProdgrade.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "commerce/products/URelacionarefant.h"
#include "commerce/products/URelacionarefantDao.h"
#include "commerce/stock/UEstoqueBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UFuncoes.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "params/UParapesq.h"

namespace {

std::unique_ptr<TProdutoBO>& instanciaProdutoBO()
{
  // A static inside the function is made on first use, and getInstancia and destruirInstancia
  // reach the same holder through it. After destruirInstancia, pointers handed out earlier are no
  // longer valid.
  static std::unique_ptr<TProdutoBO> instancia;
  return instancia;
}

const QString kFalhaBuscarProduto = QStringLiteral("Falha ao buscar produto.\r");
const QString kFalhaAtualizarProduto = QStringLiteral("Falha ao atualizar dados do produto.\r");
const QString kColunaCodigoProduto = QStringLiteral("PRODUTO.CODPROD");

// Asked for at each use, so that the long-lived instance holds no connection the program may have
// replaced meanwhile.
TConexaoBanco* conexaoProdutoBO() { return TConexao::get()->getConexao(); }
// Needs a logged branch in the session.
QString filialLogadaProdutoBO() { return TSessao::get()->getFilialLogada()->GetCodempresa(); }

// The PRODUTO column of a search key's caption; empty for any other caption.
QString colunaDaChaveProdutoBO(const QString& legenda)
{
  if (legenda == QString::fromUtf8("Código Produto")) return kColunaCodigoProduto;
  if (legenda == QString::fromUtf8("Referência")) return QStringLiteral("PRODUTO.REFERENCIA");
  if (legenda == QString::fromUtf8("Referência Fabricante")) return QStringLiteral("PRODUTO.REFFABRICANTE");
  return {};
}

} // namespace

TProdutoBO* TProdutoBO::getInstancia()
{
  auto& instancia = instanciaProdutoBO();
  if (!instancia) instancia.reset(new TProdutoBO());
  return instancia.get();
}

void TProdutoBO::destruirInstancia() { instanciaProdutoBO().reset(); }

void TProdutoBO::anexarEstoque(TProduto& produto)
{
  // The stock is that of the logged branch, while BuscarPorChavePesquisa takes prices and
  // ownership from the current branch; after a company switch the two can differ.
  produto.SetEstoque(TEstoqueBO::getInstancia(conexaoProdutoBO())->ObterEstoque(produto, filialLogadaProdutoBO()));
}

std::unique_ptr<TProduto> TProdutoBO::BuscarProduto(const QString& codigo, bool usarPesquisaCompleta,
                                                    bool carregarDetalhe)
{
  try {
    if (codigo.trimmed().isEmpty()) return nullptr;
    if (usarPesquisaCompleta) {
      // The flags after `carregarDetalhe` ask for the zero-filled code as the first step, all
      // columns, the code key not skipped and made-up products allowed. When the code finds
      // nothing, the later steps of that search still run.
      auto produto = TProdutoDaoImpl(conexaoProdutoBO())
                       .BuscarProduto(codigo, filialLogadaProdutoBO(), carregarDetalhe, true, false, false, false);
      if (produto) anexarEstoque(*produto);
      return produto;
    }
    // The old reference is looked up as typed, before the upper-casing. An empty answer means
    // there is no relation, and the typed text stays.
    QString referencia = BuscarReferenciaAtual(codigo);
    if (referencia.isEmpty()) referencia = codigo;
    referencia = referencia.toUpper();
    auto produto = BuscarPorChavePesquisa(referencia, false);
    if (!produto) {
      // The bar code only gives a product code. That code goes through the key search again, so
      // the ownership filter and the stock apply to this product as well.
      if (const auto grade = BuscarGradePorCodBarra(referencia)) produto = BuscarPorChavePesquisa(grade->GetCodprod(), false);
    }
    // Keeps the text really searched, translated and upper-cased: a typed "ab1" without a relation
    // is kept as "AB1".
    if (produto) produto->SetCodigoPesquisado(referencia);
    return produto;
  } catch (const EErro& e) {
    throw EErro(kFalhaBuscarProduto + e.mensagem());
  }
}

std::unique_ptr<TProduto> TProdutoBO::BuscarPorChavePesquisa(const QString& codigo, bool somenteCodigo)
{
  try {
    if (codigo.trimmed().isEmpty()) return nullptr;
    TConexaoBanco* conexao = conexaoProdutoBO();
    const auto parapesq = TParametrosBO::get(conexao)->getParaPesq();
    const auto paracad = TParametrosBO::get(conexao)->getParaCad();
    const QString chaves[] = {parapesq ? parapesq->GetChave1() : QString(),
                              parapesq ? parapesq->GetChave2() : QString(),
                              parapesq ? parapesq->GetChave3() : QString()};
    const QString empresaAtual = produtos::empresaAtual();

    // Products owned by branches: only the current branch's codes (mode "S")
    // or those that begin with its second character (mode "E").
    const QString dono = paracad ? paracad->GetCodempresaprod() : QString();
    QString filtroDono;
    QString prefixoDono;
    if (dono == u"S" || dono == u"E") {
      // For the branch "01", mode "S" searches codes like "01%" and mode "E" codes like "1%".
      prefixoDono = dono == u"S" ? empresaAtual : empresaAtual.mid(1, 1);
      filtroDono = QStringLiteral(" AND PRODUTO.CODPROD LIKE CAST(:PPREFIXODONO AS VARCHAR(8))");
    }

    std::unique_ptr<TProduto> produto;
    TProdutoDaoImpl dao(conexao);
    // A caption that names no column repeats the previous key's search.
    QString coluna;
    for (const QString& chave : chaves) {
      if (const QString daChave = colunaDaChaveProdutoBO(chave); !daChave.isEmpty()) coluna = daChave;
      // Without a usable caption so far, the product code is searched. The keys "Referência", ""
      // and "Código Produto" thus search the reference twice and then the code.
      if (somenteCodigo || coluna.isEmpty()) coluna = kColunaCodigoProduto;
      // Codes are compared in their six-character form: "42" becomes "000042", and of a longer
      // text only the first six characters count. The other columns get the whole text.
      const QString valor = coluna == kColunaCodigoProduto ? TFuncoes::FZeroEsquerda(codigo.left(6), 6) : codigo;
      TValoresParametros valores{{QStringLiteral("PCODIGOPESQUISA"), valor}};
      // Bound only when the filter is in the statement, which otherwise has no such parameter.
      if (!filtroDono.isEmpty()) valores.append({QStringLiteral("PPREFIXODONO"), prefixoDono + QStringLiteral("%")});
      const auto lista =
        dao.ListarProdutos(" " + coluna + QStringLiteral(" = CAST(:PCODIGOPESQUISA AS VARCHAR(1000))") + filtroDono,
                           empresaAtual, false, false, valores);
      if (lista && lista->Count() > 0) {
        // Takes the first product out of the list, which frees the others when it goes. The cast
        // holds because ListarProdutos adds nothing but TProduto objects.
        produto.reset(static_cast<TProduto*>(lista->Extract(0).release()));
        break;
      }
    }
    if (produto) anexarEstoque(*produto);
    return produto;
  } catch (const EErro& e) {
    throw EErro(kFalhaBuscarProduto + e.mensagem());
  }
}

QString TProdutoBO::BuscarReferenciaAtual(const QString& referenciaAntiga)
{
  try {
    const auto relacao = TRelacionarefantDao(conexaoProdutoBO()).BuscarPorReferenciaAntiga(referenciaAntiga);
    return relacao ? relacao->GetReferenciaatual() : QString();
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Falha ao buscar referência atual do produto.\r") + e.mensagem());
  }
}

std::unique_ptr<TProdgrade> TProdutoBO::BuscarGradePorCodBarra(const QString& codBarra)
{
  try {
    return TProdgradeDaoImpl(conexaoProdutoBO()).BuscarPorCodigoBarras(codBarra);
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Falha ao buscar grade pela referência.\r") + e.mensagem());
  }
}

bool TProdutoBO::AtualizarProduto(const TProduto& produto, TConexaoBanco* conexao)
{
  try {
    // The data access lives for this one call, so nothing it keeps outlasts the connection the
    // caller passed.
    return TProdutoDaoImpl(conexao ? conexao : conexaoProdutoBO()).AtualizarProduto(produto);
  } catch (const EErro& e) {
    throw EErro(kFalhaAtualizarProduto + e.mensagem());
  }
}

bool TProdutoBO::AtualizarPrecoVenda(const TProduto& produto, TConexaoBanco* conexao)
{
  try {
    return TProdutoDaoImpl(conexao ? conexao : conexaoProdutoBO()).AtualizarPrecoVenda(produto);
  } catch (const EErro& e) {
    throw EErro(kFalhaAtualizarProduto + e.mensagem());
  }
}
