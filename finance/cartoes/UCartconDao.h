#pragma once
// Reads card and agreement administrators (CARTCON) and their per-branch
// complements (CARTCONCOMPL) on the connection it is given, inside whatever
// transaction the caller holds there. Nothing here writes. Database errors
// reach the caller unchanged.
#include <QString>
#include <memory>

class TConexaoBanco;
class TCartcon;
class TColCartconcompl;

class TCartconDao {
public:
  explicit TCartconDao(TConexaoBanco* conexao);
  // The administrator of a code (untrimmed), texts as the columns hold them,
  // with its complements; none when there is none.
  std::unique_ptr<TCartcon> BuscarPorCodigo(const QString& codigo);
  // The complements of an administrator; an empty list, never none, when it has none.
  std::unique_ptr<TColCartconcompl> BuscarComplementos(const QString& codigo);

private:
  TConexaoBanco* FConexao;
};

class TCartconcomplDao {
public:
  explicit TCartconcomplDao(TConexaoBanco* conexao);
  // The complements of an administrator in the order the database returns
  // them; none when there is none.
  std::unique_ptr<TColCartconcompl> BuscarPorCodigo(const QString& codigo);

private:
  TConexaoBanco* FConexao;
};
