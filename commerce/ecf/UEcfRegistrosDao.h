#pragma once
// Reads and writes the PAF-ECF J1 and J2 registers and their mirrors, each on
// the connection it was given, in whatever transaction the caller holds there.
// A database error reaches the caller.
//
// A register is saved with UPDATE OR INSERT matching the document (branch,
// number and series; and the item for a J2): saved again it keeps its Id. The
// save stores CNPJ, customer CPF/CNPJ and access key as their digits only and
// cuts texts to their columns; `FormaGravada` gives a register as it is
// stored.
#include "commerce/ecf/UEcfRegistros.h"
#include <QString>
#include <memory>

class TConexaoBanco;

class TEcf_registroj1Dao {
public:
  explicit TEcf_registroj1Dao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The register of the document, Id included; none without a row.
  std::unique_ptr<TEcf_registroj1> Buscar(const QString& codempresa, const QString& numnotafiscal,
                                          const QString& serienotafiscal);
  bool Gravar(const TEcf_registroj1& registro);
  static TEcf_registroj1 FormaGravada(const TEcf_registroj1& registro);

private:
  TConexaoBanco* FConexao;
};

class TEcf_registroj2Dao {
public:
  explicit TEcf_registroj2Dao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The register of the document's item, Id included; none without a row.
  std::unique_ptr<TEcf_registroj2> Buscar(const QString& codempresa, const QString& numnotafiscal,
                                          const QString& serienotafiscal, const QString& item);
  bool Gravar(const TEcf_registroj2& registro);
  static TEcf_registroj2 FormaGravada(const TEcf_registroj2& registro);

private:
  TConexaoBanco* FConexao;
};

class TEspelhoecf_registroj1Dao {
public:
  explicit TEspelhoecf_registroj1Dao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // Writes the mirror of the Id, replacing the one it had.
  bool Gravar(const TEspelhoecf_registroj1& espelho);

private:
  TConexaoBanco* FConexao;
};

class TEspelhoecf_registroj2Dao {
public:
  explicit TEspelhoecf_registroj2Dao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // Writes the mirror of the Id, replacing the one it had.
  bool Gravar(const TEspelhoecf_registroj2& espelho);

private:
  TConexaoBanco* FConexao;
};
