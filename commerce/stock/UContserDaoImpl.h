#pragma once
// Data access of the serial-number movements (CONTSER), read only. The
// condition is written by the caller with ":NAME" parameters, whose values
// come along in `valores`.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TColContser;

class TContserDaoImpl {
public:
  explicit TContserDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The rows of the condition (without the word WHERE; empty: every row), in
  // the database's order; none without a row. The caller owns the list, which
  // shares its records.
  std::unique_ptr<TColContser> Listar(const QString& filtro, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};
