#pragma once
// Readers of the B2B distributor settings, each on the connection it was
// given. A database error reaches the caller.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TDistribuidorb2b;
class TColPrazosb2b;
class TColDadosintegracaob2b;

class TDistribuidorb2bDao {
public:
  explicit TDistribuidorb2bDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The supplier's distributor row for the branch; any branch when
  // `codempresa` is empty (then, for a supplier that is a distributor of
  // several branches or kinds, whichever row the database gives first).
  // None without a row.
  std::unique_ptr<TDistribuidorb2b> Buscar(const QString& codfornec, const QString& codempresa);

private:
  TConexaoBanco* FConexao;
};

class TPrazosb2bDao {
public:
  explicit TPrazosb2bDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The distributor's terms whose CONDPAG term exists, with its description,
  // in the order the database gives them; none without a row.
  std::unique_ptr<TColPrazosb2b> ListarPorDistribuidor(int codigodistribuidor);

private:
  TConexaoBanco* FConexao;
};

class TDadosintegracaob2bDao {
public:
  explicit TDadosintegracaob2bDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The rows that the condition (e.g. "CODIGODISTRIBUIDOR = :PCODIGO", none
  // when empty) selects, its values bound from `valores`; none without a row.
  std::unique_ptr<TColDadosintegracaob2b> Listar(const QString& filtro, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};
