#pragma once
// The NF-e access keys a freight document (CT-e) entry carries, stored in
// CHAVENFEVINCULADACTE_NFENTRCMAT when its header is confirmed, with their
// effect on the cost of the NF-e's products: a key taken off the entry has
// its link removed and, when the CT-e's value had been applied, its NF-e's
// cost computed again without it; the listed keys are stored (new links
// numbered by GEN_CHAVENFEVINCULADACTE) and the CT-e's value applied to
// their NF-e. Runs in the caller's transaction: the links and the costs
// commit or roll back with the header; a failed cost run refuses the save
// (ERecusaGravacaoCab) with "Ocorreu um erro durante o cálculo do preço de
// custo." and its cause.
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TPrecoCusto;

namespace entmat {

struct TChaveCabEntMat;

// `custo` is the entry window's cost calculator; without one a calculator of
// the branch is made when a cost run is due.
void PGravaChavesVinculadas(TConexaoBanco* conexao, const TChaveCabEntMat& nota, const QStringList& chaves,
                            TPrecoCusto* custo = nullptr);

} // namespace entmat
