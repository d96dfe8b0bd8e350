#pragma once
// Data access of the lots (LOTES) and the lot movements (MVLOTES), read only.
// Conditions are written by the caller with ":NAME" parameters, whose values
// come along in `valores`. Every record and list returned belongs to the
// caller; the lists share their records (see TListaCompartilhada).
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TLotes;
class TColLotes;
class TColMvlotes;

class TLotesDaoImpl {
public:
  // Asks once whether LOTES has the column ID (older databases lack it);
  // a failure: "Erro ao instanciar TLotesDaoImpl.\r" + the cause.
  explicit TLotesDaoImpl(TConexaoBanco* conexao);

  // The lots of the condition (with its own WHERE; empty: every lot),
  // earliest expiry first, then by lot code; none without a row. ID is read
  // only where the column exists.
  std::unique_ptr<TColLotes> Listar(const QString& filtro, const TValoresParametros& valores = {});
  // The lot of the key; an empty `numDocOrig` also finds a lot whose
  // NUMDOCORIG is null. ID stays 0.
  std::unique_ptr<TLotes> Buscar(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                                 const QString& documento, const QString& codProd, const QString& codLote,
                                 const QString& numDocOrig);

  bool temColunaId() const { return FTemId; }

private:
  TConexaoBanco* FConexao;
  bool FTemId = false;
};

class TMvlotesDao {
public:
  explicit TMvlotesDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The movements of the condition (with its own WHERE), in the database's
  // order; none without a row. An empty condition gives none and runs nothing.
  std::unique_ptr<TColMvlotes> Listar(const QString& filtro, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};
