#pragma once
// Reads the tax profiles and the FCP rates per state on a connection they do
// not own. Missing rows give none; database errors reach the caller. Every
// value of a condition (product, branch, operation type, classification,
// segment, ids, state) travels as a parameter.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TPerfilimposto;
class TPerfilimposto_operacao;
class TPerfilimposto_tributacao;
class TColPerfilimposto_tributacao_uf;

class TPerfilimposto_operacaoDAO : public TGenericDAO {
public:
  explicit TPerfilimposto_operacaoDAO(TConexaoBanco* conexao);
  // The profile's first row of the operation type (any type when it is empty).
  std::unique_ptr<TPerfilimposto_operacao> Buscar(int idPerfil, const QString& codOper);
};

class TPerfilimposto_tributacaoDAO : public TGenericDAO {
public:
  explicit TPerfilimposto_tributacaoDAO(TConexaoBanco* conexao);
  // The profile's first taxation that meets the further condition.
  std::unique_ptr<TPerfilimposto_tributacao> Buscar(int idPerfil, const QString& condicao,
                                                     const TValoresParametros& valores = {});
};

class TPerfilimposto_tributacao_ufDAO : public TGenericDAO {
public:
  explicit TPerfilimposto_tributacao_ufDAO(TConexaoBanco* conexao);
  std::unique_ptr<TColPerfilimposto_tributacao_uf> Listar(const QString& condicao, const TValoresParametros& valores = {});
};

class TAliquotaFCPDao : public TGenericDAO {
public:
  explicit TAliquotaFCPDao(TConexaoBanco* conexao);
};

class TPerfilimpostoDAO {
public:
  explicit TPerfilimpostoDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The active profile of the product in the branch for the operation type,
  // with the taxation of the classification and segment (both empty: the
  // default taxation); none when there is none.
  std::unique_ptr<TPerfilimposto> Buscar(const QString& codProd, const QString& codEmpresa, const QString& codOper,
                                         const QString& clasFiscal, const QString& segmento);

private:
  TConexaoBanco* FConexao;
};
