/*
 * Reads and writes the rows that hang off a product, binding the values as parameters. The reads
 * of prices by branch, details, units and classification build a query for the call and pass it to
 * the shared helpers, which turn its rows into models. Both price writes go through one method
 * that fills the parameters from the model. The special prices differ: they keep their query and
 * column reader between calls.
 */
#include "commerce/products/UProdutoSatelitesDao.h"
#include "commerce/products/UClasfisc.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/products/UPrecofilial.h"
#include "commerce/products/UPrecosespeciais.h"
#include "commerce/products/UProdunid.h"
#include "commerce/products/UProdutodetalhe.h"
#include "core/base/UExcecao.h"

std::unique_ptr<TPrecofilial> TPrecofilialDaoImpl::Buscar(const QString& codEmpresa, const QString& codProd)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM PRECOFILIAL WHERE CODEMPRESA = :CODEMPRESA AND CODPROD = :CODPROD"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  return produtos::primeiraLinha<TPrecofilial>(q);
}

bool TPrecofilialDaoImpl::Inserir(const TPrecofilial& preco)
{
  static const QString sql = mapa::sqlInserir(TPrecofilial::mapa(), QStringLiteral("PRECOFILIAL"));
  return gravar(sql, QStringLiteral("inserir"), preco);
}

bool TPrecofilialDaoImpl::Atualizar(const TPrecofilial& preco)
{
  // The key parameters are filled from the same model as the columns, so the row updated is the
  // one that `preco` itself names.
  static const QString sql = mapa::sqlAtualizar(TPrecofilial::mapa(), QStringLiteral("PRECOFILIAL"),
                                                QStringLiteral("WHERE CODEMPRESA = :CODEMPRESA AND CODPROD = :CODPROD"));
  return gravar(sql, QStringLiteral("atualizar"), preco);
}

// `verbo` only words the error; the statement alone decides between insert and update.
bool TPrecofilialDaoImpl::gravar(const QString& sql, const QString& verbo, const TPrecofilial& preco)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    mapa::preencherParametros(q, preco, TPrecofilial::mapa());
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    throw EErro("Ocorreu um erro ao tentar " + verbo + " os dados da " + nomeClasse() + ".\rMotivo: " + e.mensagem());
  }
}

std::unique_ptr<TProdutodetalhe> TProdutodetalheDao::BuscarPorProduto(const QString& codProd)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM PRODUTODETALHE WHERE CODPROD = :CODPROD"));
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  return produtos::primeiraLinha<TProdutodetalhe>(q);
}

std::unique_ptr<TColProdunid> TProdunidDao::Listar(const QString& condicao, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT * FROM PRODUNID"));
  // The condition comes without the word "where", which is added here, unlike the special prices'
  // filter.
  if (!condicao.isEmpty()) {
    q.SQL().Add(QStringLiteral("where"));
    q.SQL().Add(condicao);
  }
  produtos::vincularValores(q, valores);
  return produtos::todasLinhas<TColProdunid, TProdunid>(q);
}

TPrecosespeciaisDao::TPrecosespeciaisDao(TConexaoBanco* conexao) : FConexao(conexao) {}
// Defined here because the header only forward-declares the types that the unique_ptr fields must
// delete.
TPrecosespeciaisDao::~TPrecosespeciaisDao() = default;

std::unique_ptr<TColPrecosespeciais> TPrecosespeciaisDao::Listar(const QString& filtro, const TValoresParametros& valores)
{
  // The text of the filter decides reuse, not its values: "WHERE CODPROD = :P" asked for two
  // products makes one query opened twice, while a code written into the text would rebuild it
  // each time. The null test covers a first call with an empty filter, which equals the initial
  // FFiltro.
  if (!FConsulta || filtro != FFiltro) {
    FConsulta = std::make_unique<TConsulta>(FConexao);
    // The reader was built from the previous query's result, so it goes with it.
    FLeitor.reset();
    FFiltro = filtro;
    FConsulta->SQL().Add(QStringLiteral("SELECT CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, PRECO, MENORPRECO, "
                                        "CODGRADE FROM PRECOSESPECIAIS"));
    if (!filtro.trimmed().isEmpty()) FConsulta->SQL().Add(filtro);
  }
  TConsulta& q = *FConsulta;
  produtos::vincularValores(q, valores);
  q.Open();
  std::unique_ptr<TColPrecosespeciais> lista;
  if (!q.IsEmpty()) {
    // Built at the first result that has rows, then reused while the statement stays the same.
    if (!FLeitor) FLeitor = std::make_unique<mapa::TLeitorModelo>(q, TPrecosespeciais::mapa());
    lista = std::make_unique<TColPrecosespeciais>();
    for (; !q.Eof(); q.Next()) {
      auto m = std::make_unique<TPrecosespeciais>();
      FLeitor->carregar(q, *m);
      lista->Add(std::move(m));
    }
  }
  // Closed but not freed, so that the next call can bind new values and open it again.
  q.Close();
  return lista;
}

std::unique_ptr<TClasfisc> TClasfiscDao::BuscarPorCodigo(const QString& codClasfis)
{
  static const QString sql =
    "SELECT " + mapa::listaColunas(TClasfisc::mapa()) + " FROM CLASFISC WHERE CODCLASFIS = :CODCLASFIS";
  TConsulta q(FConexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("CODCLASFIS")).setAsString(codClasfis);
  return produtos::primeiraLinha<TClasfisc>(q);
}
