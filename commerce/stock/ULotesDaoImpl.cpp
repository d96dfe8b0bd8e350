/*
 * Reads lots and lot movements by joining fixed SQL with the caller's condition, binding the
 * values and turning the rows into records. The lot reader first finds out whether the table has
 * an ID column, and its list method uses that answer to decide whether the IDs it read can be
 * kept. An absent result is a null pointer, which callers have to test before use.
 */
#include "commerce/stock/ULotesDaoImpl.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/stock/ULotes.h"
#include "commerce/stock/UMvlotes.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"

TLotesDaoImpl::TLotesDaoImpl(TConexaoBanco* conexao) : FConexao(conexao)
{
  try {
    // The answer is kept for the life of this object, so a column added later is noticed only by a
    // new one.
    FTemId = TFuncoesBD::FExisteCampo(FConexao, QStringLiteral("Lotes"), QStringLiteral("id"));
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao instanciar TLotesDaoImpl.\r") + e.mensagem());
  }
}

std::unique_ptr<TColLotes> TLotesDaoImpl::Listar(const QString& filtro, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral(" Select *        From Lotes "));
  // The condition must go between the From and the ORDER BY, so it can hold a WHERE but no
  // ordering of its own.
  if (!filtro.isEmpty()) q.SQL().Add(filtro);
  q.SQL().Add(QStringLiteral("ORDER BY LOTES.DT_VALIDADE, LOTES.CODLOTE "));
  // Values are bound once the text is complete, because the parameters they fill are named in the
  // caller's condition.
  produtos::vincularValores(q, valores);
  auto lista = produtos::todasLinhas<TColLotes, TLotes>(q);
  // Without the column there is no ID to trust, so each record is set to 0 in place; a null list
  // is skipped.
  if (lista && !FTemId)
    for (const auto& lote : *lista) lote->SetID(0);
  return lista;
}

std::unique_ptr<TLotes> TLotesDaoImpl::Buscar(const QString& codEmpresa, const QString& tipoMov,
                                              const QString& codFornec, const QString& documento,
                                              const QString& codProd, const QString& codLote,
                                              const QString& numDocOrig)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral(" Select * From Lotes                            Where CODEMPRESA              = :CODEMPRESA "
                          "    And TIPOMOV                 = :TIPOMOV        And CODFORNEC               = :CODFORNEC "
                          "     And DOCUMENTO               = :DOCUMENTO      And CODPROD                 = :CODPROD "
                          "       And CODLOTE                 = :CODLOTE        And COALESCE(NUMDOCORIG,'') = "
                          ":NUMDOCORIG "));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("TIPOMOV")).setAsString(tipoMov);
  q.ParamByName(QStringLiteral("CODFORNEC")).setAsString(codFornec);
  q.ParamByName(QStringLiteral("DOCUMENTO")).setAsString(documento);
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  q.ParamByName(QStringLiteral("CODLOTE")).setAsString(codLote);
  q.ParamByName(QStringLiteral("NUMDOCORIG")).setAsString(numDocOrig);
  auto lote = produtos::primeiraLinha<TLotes>(q);
  // Set to 0 even where the column exists, so a lot found here cannot be matched by ID with one
  // from Listar.
  if (lote) lote->SetID(0);
  return lote;
}

std::unique_ptr<TColMvlotes> TMvlotesDao::Listar(const QString& filtro, const TValoresParametros& valores)
{
  // Unlike the lots, where an empty condition lists the whole table, movements are not read
  // without one.
  if (filtro.isEmpty()) return nullptr;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select Mvlotes.CODEMPRESA, Mvlotes.TIPOMOV, Mvlotes.DOCUMENTO, Mvlotes.CODPROD, "
                          "Mvlotes.CODLOTE, Mvlotes.QUANTIDADE, Mvlotes.DT_FABRICACAO, Mvlotes.DT_VALIDADE, "
                          "Mvlotes.CODFORNEC, Mvlotes.DOCTOORIG, Mvlotes.FLAG, Mvlotes.QUANTANT, Mvlotes.PARTIDA, "
                          "Mvlotes.ID_ITEM From Mvlotes      ") +
           filtro);
  produtos::vincularValores(q, valores);
  return produtos::todasLinhas<TColMvlotes, TMvlotes>(q);
}
