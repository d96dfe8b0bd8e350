#pragma once
// Data access of the records that hang off a product: its prices in a branch
// (PRECOFILIAL: read, insert, update), its details (PRODUTODETALHE), its
// alternative units (PRODUNID), its special prices (PRECOSESPECIAIS) and its
// fiscal classification (CLASFISC). Each holds a connection it does not own;
// none opens, commits or rolls back a transaction. Reads let database errors
// through unchanged and give none when no row matches (never an empty list).
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TConsulta;
namespace mapa { class TLeitorModelo; }
class TPrecofilial;
class TProdutodetalhe;
class TColProdunid;
class TColPrecosespeciais;
class TClasfisc;

class TPrecofilialDaoImpl {
public:
  explicit TPrecofilialDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  static QString nomeClasse() { return QStringLiteral("TPrecofilialDaoImpl"); }

  std::unique_ptr<TPrecofilial> Buscar(const QString& codEmpresa, const QString& codProd);
  // True when a row was written. A failure (an existing key included) raises
  // "Ocorreu um erro ao tentar inserir os dados da TPrecofilialDaoImpl.\rMotivo: "
  // + the cause; "atualizar" for the update, which answers false when the
  // branch has no row for the product.
  bool Inserir(const TPrecofilial& preco);
  bool Atualizar(const TPrecofilial& preco);

private:
  bool gravar(const QString& sql, const QString& verbo, const TPrecofilial& preco);
  TConexaoBanco* FConexao;
};

class TProdutodetalheDao {
public:
  explicit TProdutodetalheDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TProdutodetalhe> BuscarPorProduto(const QString& codProd);

private:
  TConexaoBanco* FConexao;
};

class TProdunidDao {
public:
  explicit TProdunidDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // Every PRODUNID row, or those of the condition ("CODPROD = :PCODPROD"),
  // whose values travel as parameters.
  std::unique_ptr<TColProdunid> Listar(const QString& condicao, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};

class TPrecosespeciaisDao {
public:
  explicit TPrecosespeciaisDao(TConexaoBanco* conexao);
  ~TPrecosespeciaisDao();
  // The special prices; a filter that is not blank is added as one more line
  // of the statement (the caller writes the WHERE), its values bound. The
  // statement of the last filter is kept, closed, for the next call with the
  // same filter (a product list asks once per product).
  std::unique_ptr<TColPrecosespeciais> Listar(const QString& filtro, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
  QString FFiltro;
  std::unique_ptr<TConsulta> FConsulta;
  std::unique_ptr<mapa::TLeitorModelo> FLeitor;
};

class TClasfiscDao {
public:
  explicit TClasfiscDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TClasfisc> BuscarPorCodigo(const QString& codClasfis);

private:
  TConexaoBanco* FConexao;
};
