#pragma once
// Reads the electronic-document complement of an issued invoice: COMPLNFE
// for an NF-e, COMPLNFCE for an NFC-e, on a connection it does not own.
// Nothing here writes them.
#include <QString>
#include <memory>

class TComplnfce;
class TComplnfe;
class TConexaoBanco;

class TComplnfeDao {
public:
  explicit TComplnfeDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The row of branch, number and series, bound as given (the series is not
  // converted: "01" does not find a row stored as "1"); none when there is
  // none. Columns added by later updates are read when present. Errors pass
  // unchanged.
  std::unique_ptr<TComplnfe> BuscarPorChave(const QString& codEmpresa, const QString& numNf, const QString& serie);

private:
  TConexaoBanco* FConexao;
};

class TComplnfceDao {
public:
  explicit TComplnfceDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The row of branch, NFC-e number and series given in its fiscal form
  // ("910" finds the row stored as "A0"), with its series back in the fiscal
  // form; none when there is none. Errors pass unchanged.
  std::unique_ptr<TComplnfce> BuscarPorChave(const QString& codEmpresa, const QString& numNfce, const QString& serie);

private:
  TConexaoBanco* FConexao;
};
