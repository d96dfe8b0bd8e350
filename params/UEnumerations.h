/*
 * Declares one-byte enumerations and a name lookup specialised for each of them. Ordinals can
 * reach the database as plain integers through the model mapping, so inserting or reordering
 * values changes the meaning of stored rows; new values belong at the end. The mapping also reads
 * and writes such fields through a quint8 pointer, which is why the underlying type must stay.
 */
#pragma once
// The enumerations shared by the parameter models and other subsystems, in
// ordinal order from 0, with the names of their values.
#include <QStringList>

enum TTipoDocumentoPedido : quint8 { tdNenhum, tdCupomFiscal, tdNFCe, tdSAT, tdNF, tdPDV, tdDAV, tdOS, tdDAVNaoFiscal, tdNFSe };
enum TIdentificaCliente : quint8 { icRazaoSocial, icNomeFantasia };
enum TPrecoDocumentoImportado : quint8 { pdiAtualiza, pdiNaoAtualiza, pdiPergunta };
enum TPrecoItemImportado : quint8 { piiAtualiza, piiNaoAtualiza, piiPergunta };
enum TValidarParametro : quint8 { vpAposGravar, vpSempre };
enum TOrdemImpressaoPreVenda : quint8 {
  toiInclusao, toiCodigo, toiDescricao, toiReferencia, toiLocalizacaoCodigo, toiLocalizacaoDescricao
};
enum TTipoDesconto : quint8 { dValor, dPercentual };
enum TMarcaBalancaCheckout : quint8 { Toledo, Filizola, Urano, Outras };
enum TParidadeBalanca : quint8 { Nenhum, Impar, Par, Mark, Espaco };
// Unscoped enums put their values in the surrounding scope, so a second Nenhum would clash with
// the one in TParidadeBalanca.
enum TControleFluxoBalanca : quint8 { Nenhum1, XONXOFF, RTSCTS, DTRDSR };
enum TTipoComissaoEscalonada : quint8 { tceNaoUtiliza, tcePorDescontoConcedido };

// Names of an enumeration's values, in ordinal order.
template <typename E> QStringList FNomesEnumeracao();
// The general template has no body, so an enumeration without its own specialisation fails at link
// time. Declaring them here makes callers use the definitions in the source file.
template <> QStringList FNomesEnumeracao<TTipoDocumentoPedido>();
template <> QStringList FNomesEnumeracao<TIdentificaCliente>();
template <> QStringList FNomesEnumeracao<TPrecoDocumentoImportado>();
template <> QStringList FNomesEnumeracao<TPrecoItemImportado>();
template <> QStringList FNomesEnumeracao<TValidarParametro>();
template <> QStringList FNomesEnumeracao<TOrdemImpressaoPreVenda>();
template <> QStringList FNomesEnumeracao<TTipoDesconto>();
template <> QStringList FNomesEnumeracao<TMarcaBalancaCheckout>();
template <> QStringList FNomesEnumeracao<TParidadeBalanca>();
template <> QStringList FNomesEnumeracao<TControleFluxoBalanca>();
template <> QStringList FNomesEnumeracao<TTipoComissaoEscalonada>();
