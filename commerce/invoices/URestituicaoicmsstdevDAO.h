#pragma once
// Reads the ICMS ST restitutions of returned goods (RESTITUICAOICMSSTDEV)
// and the purchase invoices of each (RESTITUICAOICMSSTENTDEV). Nothing here
// writes them.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TColRestituicaoicmsstdev;
class TColRestituicaoicmsstentdev;
class TConexaoBanco;

// A where text as the restitution listings take it: unchanged when it holds
// the word WHERE (in any case), else with "WHERE" put right in front of it.
QString FCondicaoRestituicaoIcmsSt(const QString& condicao);

class TRestituicaoicmsstentdevDAO {
public:
  explicit TRestituicaoicmsstentdevDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The purchase invoices of the where text (FCondicaoRestituicaoIcmsSt), its
  // values bound, in the result's order; none when there is none. Errors
  // pass unchanged.
  std::unique_ptr<TColRestituicaoicmsstentdev> Listar(const QString& condicao, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};

class TRestituicaoicmsstdevDAO {
public:
  explicit TRestituicaoicmsstdevDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The restitutions of the where text (FCondicaoRestituicaoIcmsSt), its
  // values bound, in the result's order; none when there is none. With
  // `carregarEntradas` each one's purchase invoices (none when it has none);
  // without, its empty list. Errors pass unchanged.
  std::unique_ptr<TColRestituicaoicmsstdev> Listar(const QString& condicao, bool carregarEntradas,
                                                   const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};
