#pragma once
// Generic data access of RELACIONAREFANT, the old references of products and
// the current ones that replaced them.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TRelacionarefant;

class TRelacionarefantDao : public TGenericDAO {
public:
  explicit TRelacionarefantDao(TConexaoBanco* conexao);
  // The first row of the old reference (compared exactly, the value bound); none without one.
  std::unique_ptr<TRelacionarefant> BuscarPorReferenciaAntiga(const QString& referenciaAntiga);
};
