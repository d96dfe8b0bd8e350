#pragma once
// The tax regime of a branch as one code, from the branch record (FILIAIS),
// its NF-e parameters (PARANFE) and, when the branch names no regime, its
// SPED parameters (PARAMSPED). Reads only.
#include <QString>

class TConexaoBanco;

class TValidaRegimeTributario {
public:
  enum TRegime {
    rtDesconhecido = 0,        // no regime in the branch, none usable in PARAMSPED
    rtSimplesNacional = 1,     // "S", or any branch regime other than "P" and "R"
    rtLucroReal = 2,
    rtPresumidoCaixa = 3,
    rtPresumidoCompetencia = 4,
    rtSimplesExcessoSublimite = 5  // Simples Nacional whose NF-e regime code is "2"
  };

  explicit TValidaRegimeTributario(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The regime code of the branch, read on the connection.
  static int regimeFilial(TConexaoBanco* conexao, const QString& codEmpresa);
  int getRegime(const QString& codEmpresa);

private:
  TConexaoBanco* m_conexao;
};
