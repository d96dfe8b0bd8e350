#pragma once
// Seed rows the newer update steps write again and again: friendly texts of
// fiscal rejections, business verticals with their sales-document defaults,
// dashboard gadgets, per-branch parameter keys, per-branch report models of
// the sales document and movement types. None is gated by SCRIPTS; each binds
// its values.
//
// PAtualizaMensagemNFe, PInsereVertical, PInsereGadgetDav and
// PInsereDavRelatorio report their failures and go on: the report keeps the
// calling step unrecorded, so it runs again at the next update.
// PInsereParaDivEmpFiliais passes its failure on; PInsereTipoMovimentacao
// rolls back and keeps its failure to itself.
#include <QString>

class TUtilsAtualizaBD;

// One MENSAGENSNFE row inserted or replaced, matched by code and kind.
void PAtualizaMensagemNFe(TUtilsAtualizaBD& m, const QString& codigo, const QString& tipo, const QString& regra,
                          const QString& mensagem);
// One VERTICAIS row and the PARAMDAVVERTICAL defaults of the vertical.
void PInsereVertical(TUtilsAtualizaBD& m, int codigo, const QString& nome, const QString& descricao);
// One GADGETDAV row.
void PInsereGadgetDav(TUtilsAtualizaBD& m, int codigo, const QString& descricao);
// The key added to PARADIVEMP for each branch (every branch when `filial` is
// empty) that lacks it; `coluna` is the value column (CAMPOINTEGER,
// CAMPODATE, CAMPOSTRING...). An existing key of a branch is never changed.
void PInsereParaDivEmpFiliais(TUtilsAtualizaBD& m, const QString& chave, const QString& tipo, const QString& coluna,
                              const QString& valor, const QString& legenda, const QString& utilizaPainelRegras,
                              const QString& filial = {});
// One DAV_RELATORIOS row per branch (both personalised flags set to `personalizado`).
void PInsereDavRelatorio(TUtilsAtualizaBD& m, int codigo, const QString& descricao, int personalizado);
// One TIPOMOVIMENTACAO row inserted or replaced (by its key CODIGO).
void PInsereTipoMovimentacao(TUtilsAtualizaBD& m, const QString& codigo, const QString& descricao,
                             const QString& abreviatura);
