#pragma once
// The lots of the items of received invoices (NFENTRILOTES), read only.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TColNfentrilotes;

// The values of the key of one received item (:CODEMPRESA, :NUMERONF,
// :CODFORNEC, :CODPROD, :CODGRADE, :ID_ITEM), as the item satellites bind them.
TValoresParametros FValoresChaveItemEntrada(const QString& codEmpresa, const QString& numeroNF,
                                            const QString& codFornec, const QString& codProd,
                                            const QString& codGrade, int idItem);

class TNfentrilotesDao {
public:
  explicit TNfentrilotesDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The rows of a condition written by this layer (" WHERE " put in front
  // when it has none; empty: the whole table), its values bound from
  // `valores`; none without a row. Database errors pass unchanged.
  std::unique_ptr<TColNfentrilotes> Listar(const QString& filtro, const TValoresParametros& valores = {});
  // The lots of one invoice item.
  std::unique_ptr<TColNfentrilotes> ListarDoItem(const QString& codEmpresa, const QString& numeroNF,
                                                 const QString& codFornec, const QString& codProd,
                                                 const QString& codGrade, int idItem);

private:
  TConexaoBanco* FConexao;
};
