#pragma once
// The ICMS tax substitution charged outside a received invoice, per item
// (NFENTRIICMSST), read through the generic DAO.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TNfentriicmsst;

class TNfentriicmsstDao : public TGenericDAO {
public:
  explicit TNfentriicmsstDao(TConexaoBanco* conexao);
  // The item's row; none without one. Failures: "Não foi possível retornar
  // o registro da tabela NFENTRIICMSST. " + the cause.
  std::unique_ptr<TNfentriicmsst> BuscarPorItem(const QString& codEmpresa, const QString& numeroNF,
                                                const QString& codFornec, const QString& codProd,
                                                const QString& codGrade, int idItem);
};
