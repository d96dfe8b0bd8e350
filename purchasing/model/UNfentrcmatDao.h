#pragma once
// Whether the payables of a material entry (NFENTRCMAT) were grouped into a
// fatura (DOCUPAGFATURA): such an entry may be neither altered nor deleted.
#include <QString>

class TConexaoBanco;

class TNfentrcmatDao {
public:
  explicit TNfentrcmatDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The fatura that holds the entry's payables; empty when there is none.
  // Database errors pass unchanged.
  QString BuscarFatura(const QString& codEmpresa, const QString& codFornec, const QString& numeroNF,
                       const QString& numOrd);

private:
  TConexaoBanco* FConexao;
};
