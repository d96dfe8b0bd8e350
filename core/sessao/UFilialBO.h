#pragma once
// The branches as the rest of the program asks for them, on the shared connection.
#include <QString>
#include <memory>

class TFiliais;
class TColFiliais;

class TFilialBO {
public:
  static TFilialBO* getInstancia();
  static TFilialBO* get() { return getInstancia(); }

  // The branch of a code; none when no branch has it.
  std::unique_ptr<TFiliais> BuscaFilial(const QString& codEmpresa);
  // Every branch matching the condition, in the order given (by code when empty).
  std::unique_ptr<TColFiliais> ListaFiliais(const QString& condicao = {}, const QString& ordem = {});
};
