#pragma once
// The utility-bill complement of an entry as the header sees it: the header
// confirmation asks the complement dialog (made by its own module through the
// maker set here) with the model and the entry's key, keeps the complement it
// gives, and the header save writes it right before the header row.
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include "purchasing/notas/UCompDadosNF.h"
#include <functional>
#include <memory>

class QWidget;

namespace entmat {

class IComplementoNFEntMat {
public:
  virtual ~IComplementoNFEntMat() = default;
  // False when the header may not be saved.
  virtual bool FInformaComplemento(const QString& modelo, const TChaveCabEntMat& chave, bool produtos) = 0;
  // The record asked (null when the model takes no complement); the caller
  // takes it over.
  virtual std::unique_ptr<TCompDadosNF> GetComplemento() = 0;
};

using TFabricaComplementoNF = std::function<std::unique_ptr<IComplementoNFEntMat>(QWidget* dono)>;
// Without a maker every header may be saved and no complement is kept.
void setFabricaComplementoNF(TFabricaComplementoNF fabrica);

// Asks the complement of the entry (number cut to its last 9 characters) and
// keeps it in `complemento`; false when the dialog refuses.
bool FComplementaDadosNF(QWidget* dono, const QString& modelo, const TChaveCabEntMat& chave,
                         std::shared_ptr<TCompDadosNF>& complemento);

// Replaces the entry's stored complement by the one kept (written only when
// its ICMS rate is zero or more), in the caller's transaction.
void PGravaComplementoNF(TConexaoBanco* conexao, const TCompDadosNF& complemento);

} // namespace entmat
