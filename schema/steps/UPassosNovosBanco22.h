#pragma once
// The first steps of the newer update list, each gated by its name in
// SCRIPTS: the consumer-invoice groundwork, releases 22.06B, 22.08 and 22.12,
// and the steps of produced quantity, sales-document freight, IPM codes and
// the municipal NFS-e service of Nova Lima. A failure is reported and leaves
// the step unrecorded, so it runs again at the next update.
#include <QString>

class TAtualizacaoBaseDados;
class TUtilsAtualizaBD;

extern const QString kPassoNovaNfce;
extern const QString kPasso2206B;
extern const QString kPasso2208;
extern const QString kPasso2212;
extern const QString kPassoQuantidadeProduzida;
extern const QString kPassoFreteDav;
extern const QString kPassoCodigosIpm;
extern const QString kPassoParaNfseWs;

void PPassoNovaNfce(TAtualizacaoBaseDados& m, const QString& nome, bool grava);
void PPasso2206B(TAtualizacaoBaseDados& m, const QString& nome, bool grava);
void PPasso2208(TAtualizacaoBaseDados& m, const QString& nome, bool grava);
void PPasso2212(TAtualizacaoBaseDados& m, const QString& nome, bool grava);
void PPassoQuantidadeProduzida(TAtualizacaoBaseDados& m, const QString& nome, bool grava);
void PPassoFreteDav(TAtualizacaoBaseDados& m, const QString& nome, bool grava);
void PPassoCodigosIpm(TAtualizacaoBaseDados& m, const QString& nome, bool grava);
void PPassoParaNfseWs(TAtualizacaoBaseDados& m, const QString& nome, bool grava);

// The six business verticals with their sales-document defaults.
void PInsereVerticais(TUtilsAtualizaBD& m);
// The 27 per-state sale limits, each only for a state without one.
void PInsereLimiteClienteVendaUF(TUtilsAtualizaBD& m);
// The procedure of one stock-card line (a later step calls it again); its
// failure is reported and kept.
void AtualizaPKardex_Preencimento2208(TUtilsAtualizaBD& m);
// The procedure giving the description of a movement type; its failure is
// reported and kept.
void PCriarPTIPO_MOV(TUtilsAtualizaBD& m);
// The IPM codes of Bahia, only when a branch is there; reported and kept.
void PInsereCodigosIpmBahia(TUtilsAtualizaBD& m);
