#pragma once
// Seed-row routines the newer update steps share: per-branch parameter keys
// and per-branch report models of the sales document. None is gated or
// records a step.
#include <QString>

class TUtilsAtualizaBD;

// The key added to PARADIVEMP for each branch (only `filial` when given)
// that lacks it; an existing key of a branch is never changed. A failure has
// been reported by the writer and is passed on.
void PInsereParaDivEmpFiliais(TUtilsAtualizaBD& motor, const QString& chave, const QString& tipo,
                              const QString& coluna, const QString& valor, const QString& legenda,
                              const QString& utilizaPainelRegras, const QString& filial = {});
// One DAV_RELATORIOS row per branch (inserted, or its description and
// personalised flags rewritten). A failure is reported under "Erro ao
// inserir Dav_Relatorios" and not passed on; later branches are skipped.
void PInsereDavRelatorio(TUtilsAtualizaBD& motor, int codigo, const QString& descricao, int personalizado);
