#pragma once
// The outside tax-data partner a branch works with (table PARCEIROTRIBUTARIO,
// one row per branch, with a default sale operation type): the row, its DAO
// and the business object that tells whether the logged branch uses one.
#include "core/base/UObjeto.h"
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;

// Partner codes: the position in the parameters window's list.
enum TCodigoParceiroTributario { cptNenhum = 0, cptIMendes = 1 };

class TParceiroTributario : public TObjeto {
  ORV_CLASSE(TParceiroTributario)
public:
  QString CodEmpresa;
  QString CodOper;
  int Codigo_Parceiro_Tributario = 0;
};

class TParceiroTributarioDao : public TGenericDAO {
public:
  explicit TParceiroTributarioDao(TConexaoBanco* conexao);

  bool Inserir(TParceiroTributario& parceiro);
  // Writes the row of the model's branch.
  bool Alterar(TParceiroTributario& parceiro);
  // The branch's row; always an object: without a row (or without the table)
  // its CodEmpresa is empty, which tells callers that the row is missing.
  std::unique_ptr<TParceiroTributario> BuscarPorEmpresa(const QString& codEmpresa);
};

class TParceiroTributarioBO {
public:
  // The shared instance, created on first use; every call points it at the
  // given connection, or at the shared connection when none is given.
  static TParceiroTributarioBO* getInstancia(TConexaoBanco* conexao = nullptr);
  // A new instance of the caller's own.
  static std::unique_ptr<TParceiroTributarioBO> NovaInstancia(TConexaoBanco* conexao = nullptr);
  static void DestroyInstancia();

  // The partner row of the logged branch: read on first use and kept, read
  // again whenever the logged branch is another one than the kept row's (a
  // branch without a row is thus read on every call).
  TParceiroTributario* getParceiroTributario();
  // Whether the logged branch works with a partner.
  bool usaParceiroTributario();

private:
  explicit TParceiroTributarioBO(TConexaoBanco* conexao);
  void setConexao(TConexaoBanco* conexao);

  TConexaoBanco* FConexao = nullptr;
  std::unique_ptr<TParceiroTributario> FParceiro;
};
