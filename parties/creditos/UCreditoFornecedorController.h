#pragma once
// The one entry point to supplier credits: the available credit of a
// supplier, the next row number, and storing and deleting consumption rows
// ("M") with their audit rows. Every operation works on the shared
// connection and starts or ends no transaction: it takes part in the
// caller's, which rolls back when an operation fails part-way.
//
// Calling order of a batch payment: getSaldoDisponivel to show what may be
// used; getProximoId for each new "M" row; gravarCreditos inside the
// payment's transaction. Its reversal: listarCreditos naming the consuming
// document, then excluirCreditos on what came back.
#include "core/bd/UGenericDAO.h"
#include "core/sessao/ULogBO.h"
#include "parties/creditos/UCreditoFornecedor.h"
#include <memory>

class TCreditoFornecedorController {
public:
  static TCreditoFornecedorController* getInstancia();
  static TCreditoFornecedorController* get() { return getInstancia(); }

  // Next value of GEN_CREDITO_FORNECEDOR_ID (the generator moves by 1).
  int getProximoId();
  // The supplier's available credit: 0 for an empty code (nothing read).
  // Credits of every branch count, unless PARATLM exists with
  // UsarCreditoTodasFiliaisFornece off: then only those that originated in
  // the logged branch.
  double getSaldoDisponivel(const QString& codFornec);
  // Inserts every row, then audits each one as an inclusion, in list order;
  // false for no list.
  bool gravarCreditos(const TColCreditoFornecedor* lista, TConexaoBanco* conexao = nullptr);
  // Deletes each row by its Id and audits it as a deletion (the table's
  // trigger gives the consumed amount back to its credit); false for no list
  // or an empty one.
  bool excluirCreditos(const TColCreditoFornecedor* lista, TConexaoBanco* conexao = nullptr);
  // The rows of a condition ("Where ..." with ":NAME" parameters bound to
  // `valores`); none when there is none. The caller owns the list.
  std::unique_ptr<TColCreditoFornecedor> listarCreditos(const QString& condicao, const TValoresParametros& valores = {},
                                                        TConexaoBanco* conexao = nullptr);

  // The audit row of one row (MOVLOG, table CREDITO_FORNECEDOR): false for no row.
  bool registrarLog(const TCreditoFornecedor* credito, TLogBO::TAcaoLog acao, TConexaoBanco* conexao = nullptr);
  // The audit key: branch, supplier, type, document, consuming type and
  // document and kind joined with no separator.
  static QString FChaveLog(const TCreditoFornecedor& credito);
  // The audit note of an inclusion or of a deletion.
  static QString FObservacaoLog(const TCreditoFornecedor& credito, bool inclusao);

private:
  TCreditoFornecedorController() = default;
};
