/*
 * Gives the value names of each enumeration as a list whose index is the ordinal: pdiPergunta is 2
 * and stands at index 2. The compiler does not compare these lists with the enums, so a value
 * added, removed or moved in the header needs the same change here. The column mapping takes the
 * list size as the upper limit for stored ordinals and looks names up by exact case, so a short or
 * reordered list changes what loads.
 */
#include "params/UEnumerations.h"

template <> QStringList FNomesEnumeracao<TTipoDocumentoPedido>()
{
  return {"tdNenhum", "tdCupomFiscal", "tdNFCe", "tdSAT", "tdNF", "tdPDV", "tdDAV", "tdOS", "tdDAVNaoFiscal", "tdNFSe"};
}
template <> QStringList FNomesEnumeracao<TIdentificaCliente>() { return {"icRazaoSocial", "icNomeFantasia"}; }
template <> QStringList FNomesEnumeracao<TPrecoDocumentoImportado>() { return {"pdiAtualiza", "pdiNaoAtualiza", "pdiPergunta"}; }
template <> QStringList FNomesEnumeracao<TPrecoItemImportado>() { return {"piiAtualiza", "piiNaoAtualiza", "piiPergunta"}; }
template <> QStringList FNomesEnumeracao<TValidarParametro>() { return {"vpAposGravar", "vpSempre"}; }
template <> QStringList FNomesEnumeracao<TOrdemImpressaoPreVenda>()
{
  return {"toiInclusao", "toiCodigo", "toiDescricao", "toiReferencia", "toiLocalizacaoCodigo", "toiLocalizacaoDescricao"};
}
template <> QStringList FNomesEnumeracao<TTipoDesconto>() { return {"dValor", "dPercentual"}; }
template <> QStringList FNomesEnumeracao<TMarcaBalancaCheckout>() { return {"Toledo", "Filizola", "Urano", "Outras"}; }
template <> QStringList FNomesEnumeracao<TParidadeBalanca>() { return {"Nenhum", "Impar", "Par", "Mark", "Espaco"}; }
template <> QStringList FNomesEnumeracao<TControleFluxoBalanca>() { return {"Nenhum1", "XONXOFF", "RTSCTS", "DTRDSR"}; }
template <> QStringList FNomesEnumeracao<TTipoComissaoEscalonada>() { return {"tceNaoUtiliza", "tcePorDescontoConcedido"}; }
