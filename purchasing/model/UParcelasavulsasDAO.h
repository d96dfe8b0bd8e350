#pragma once
// Loose instalments (PARCELASAVULSAS): instalments typed by hand for a
// document instead of computed from a payment term. Read only.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TColParcelasavulsas;

class TParcelasavulsasDAO {
public:
  explicit TParcelasavulsasDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The rows of a condition written by this layer (WHERE put in front when
  // it has none; empty: every row), its values bound from `valores`; none
  // without a row. Database errors pass unchanged.
  std::unique_ptr<TColParcelasavulsas> Listar(const QString& filtro, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};
