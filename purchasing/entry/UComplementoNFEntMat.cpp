/*
 * Passes the confirmation of an entry header to a complement dialog built by a registered maker,
 * and later swaps the entry's stored complement for the one that dialog gave.
 */
#include "purchasing/entry/UComplementoNFEntMat.h"
#include "purchasing/entry/UConsultasEntMat.h"

namespace entmat {

namespace {
TFabricaComplementoNF& fabricaComplemento()
{
  // Built on the first call, so a maker can be set even during static initialisation.
  static TFabricaComplementoNF fabrica;
  return fabrica;
}
} // namespace

void setFabricaComplementoNF(TFabricaComplementoNF fabrica) { fabricaComplemento() = std::move(fabrica); }

bool FComplementaDadosNF(QWidget* dono, const QString& modelo, const TChaveCabEntMat& chave,
                         std::shared_ptr<TCompDadosNF>& complemento)
{
  complemento.reset();
  if (!fabricaComplemento()) return true;
  std::unique_ptr<IComplementoNFEntMat> dialogo = fabricaComplemento()(dono);
  if (!dialogo) return true;
  const TChaveCabEntMat chave9{chave.filial, chave.fornecedor, FNumeroNf9(chave.numero)};
  if (!dialogo->FInformaComplemento(modelo, chave9, false)) return false;
  // A null record still counts as success and leaves `complemento` empty.
  if (std::unique_ptr<TCompDadosNF> c = dialogo->GetComplemento()) complemento = std::move(c);
  return true;
}

void PGravaComplementoNF(TConexaoBanco* conexao, const TCompDadosNF& complemento)
{
  TCompDadosNFDAO dao(conexao);
  dao.Excluir({complemento.CodEmpresa(), complemento.CodFornec(), complemento.NumeroNF(), complemento.ProdMat()});
  // A negative rate leaves the entry with no stored complement.
  if (complemento.AliqIcms() >= 0) dao.Incluir(complemento);
}

} // namespace entmat
