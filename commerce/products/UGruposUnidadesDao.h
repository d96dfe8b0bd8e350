#pragma once
// Read-only data access of the registers that products refer to: product
// groups (GRUPROD) with their markups, IPI tax situations (CST_IPI) and units
// of measure (UNIDADES), with the shared business object of units. Database
// errors pass unchanged.
#include <QString>
#include <memory>

class TConexaoBanco;
class TGruprod;
class TCst_ipi;
class TUnidades;

class TGruprodDao {
public:
  explicit TGruprodDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The group of the product; none when the product names no GRUPROD row.
  // CoeficienteSeguranca, IntegraCatalogoDigital and TipoProd stay 0 or empty
  // on a database whose GRUPROD lacks them.
  std::unique_ptr<TGruprod> BuscarPorProduto(const QString& codProd);

private:
  TConexaoBanco* FConexao;
};

class TCst_ipiDaoImpl {
public:
  explicit TCst_ipiDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TCst_ipi> BuscarPorCodigo(const QString& codCstIpi);

private:
  TConexaoBanco* FConexao;
};

class TUnidadesDao {
public:
  explicit TUnidadesDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The unit, its code without blanks; none when UNIDADES has no such unit.
  std::unique_ptr<TUnidades> BuscarPorUnidade(const QString& unidade);

private:
  TConexaoBanco* FConexao;
};

// The units of measure for the whole program: one instance and one DAO on
// the shared connection, both made on first use and kept.
class TUnidadeBO {
public:
  static TUnidadeBO* getInstancia();
  // What TUnidadesDao::BuscarPorUnidade gives; the caller owns it.
  std::unique_ptr<TUnidades> getUnidade(const QString& unidade);
  // The DAO, none before the first getUnidade.
  TUnidadesDao* dao() const { return FDao.get(); }

private:
  TUnidadeBO() = default;
  std::unique_ptr<TUnidadesDao> FDao;
  // The shared connection the DAO was made on: a new one (after the program
  // dropped the old) gets a DAO of its own instead of a dangling one.
  TConexaoBanco* FConexaoDao = nullptr;
};
