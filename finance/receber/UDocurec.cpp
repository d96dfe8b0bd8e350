/*
 * Ties the names of a receivable document's properties to its members and works out the values
 * that depend on several of them. Code driven by column names, such as TDocurecDao, fills a record
 * through the registration table. The balance comes from three amounts of the record, while the
 * key text also needs the linked customer, which is created empty on its first reading. The list
 * search compares documents by that same key text, so link the customer before searching.
 */
#include "finance/receber/UDocurec.h"
#include "finance/clientes/UCliente.h"

// TDocurecDao looks members up here by column name, as when QRCODE_BOLETO reaches QrCode_Boleto. A
// name changed on one side only cuts the column off from its member.
ORV_REGISTRA(TDocurec, orv::prop("Codempresa", &TDocurec::FCodempresa), orv::prop("CodCliente", &TDocurec::FCodCliente),
             orv::prop("Tipodocto", &TDocurec::FTipodocto), orv::prop("Coddocto", &TDocurec::FCoddocto),
             orv::prop("Dt_venda", &TDocurec::FDt_venda), orv::prop("Dt_emissao", &TDocurec::FDt_emissao),
             orv::prop("Dt_vencimento", &TDocurec::FDt_vencimento), orv::prop("Codmoeda", &TDocurec::FCodmoeda),
             orv::prop("Valorvenda", &TDocurec::FValorvenda), orv::prop("Valordocto", &TDocurec::FValordocto),
             orv::prop("Valordesc", &TDocurec::FValordesc), orv::prop("Valorpago", &TDocurec::FValorpago),
             orv::prop("Valordevol", &TDocurec::FValordevol), orv::prop("Nossonumero", &TDocurec::FNossonumero),
             orv::prop("Numord", &TDocurec::FNumord), orv::prop("Numdocorig", &TDocurec::FNumdocorig),
             orv::prop("Codbanco", &TDocurec::FCodbanco), orv::prop("Agencia", &TDocurec::FAgencia),
             orv::prop("Conta", &TDocurec::FConta), orv::prop("Codvendedor", &TDocurec::FCodvendedor),
             orv::prop("Codcart", &TDocurec::FCodcart), orv::prop("Comissao", &TDocurec::FComissao),
             orv::prop("Contacxa", &TDocurec::FContacxa), orv::prop("Emitiuboleta", &TDocurec::FEmitiuboleta),
             orv::prop("Sist_manu", &TDocurec::FSist_manu), orv::prop("Situacao", &TDocurec::FSituacao),
             orv::prop("Observacao", &TDocurec::FObservacao), orv::prop("Codoper", &TDocurec::FCodoper),
             orv::prop("Ordem", &TDocurec::FOrdem), orv::prop("Quantitens", &TDocurec::FQuantitens),
             orv::prop("Txantecip", &TDocurec::FTxantecip), orv::prop("Despadic", &TDocurec::FDespadic),
             orv::prop("Anotacoes", &TDocurec::FAnotacoes), orv::prop("Numdocbco", &TDocurec::FNumdocbco),
             orv::prop("Tipovinculo", &TDocurec::FTipovinculo), orv::prop("CodVinculo", &TDocurec::FCodVinculo),
             orv::prop("Codplanovinculo", &TDocurec::FCodplanovinculo),
             orv::prop("Codformavinculo", &TDocurec::FCodformavinculo),
             orv::prop("Taxaretencao", &TDocurec::FTaxaretencao), orv::prop("Codproj", &TDocurec::FCodproj),
             orv::prop("Descfinanc", &TDocurec::FDescfinanc), orv::prop("Codcobrador", &TDocurec::FCodcobrador),
             orv::prop("Txmanutencao", &TDocurec::FTxmanutencao), orv::prop("Gerouremessa", &TDocurec::FGerouremessa),
             orv::prop("Codautorizacao", &TDocurec::FCodautorizacao),
             orv::prop("Doctoautorizacao", &TDocurec::FDoctoautorizacao),
             orv::prop("AcrescimoBoleto", &TDocurec::FAcrescimoBoleto),
             orv::prop("IncluiDoctoSpedF500", &TDocurec::FIncluiDoctoSpedF500),
             orv::prop("Status_Boleto", &TDocurec::FStatus_Boleto), orv::prop("QrCode_Boleto", &TDocurec::FQrCode_Boleto))

double TDocurec::GetSaldo() const
{
  // Valordevol takes no part in the balance. With a document value of 100, a discount of 10 and 30
  // received, the result is 60; receiving more than is owed makes it negative.
  const long double saldo = (static_cast<long double>(FValordocto) - FValordesc) - FValorpago;
  return static_cast<double>(saldo);
}

const std::shared_ptr<TCliente>& TDocurec::GetCliente() const
{
  // FCliente is mutable so that this const getter can link the empty customer. Callers may
  // therefore use the result without a null test, but cannot tell from it whether a customer had
  // been linked.
  if (!FCliente) FCliente = std::make_shared<TCliente>();
  return FCliente;
}

// Code "123", type "DP", customer "45" and branch "01" give "123DP4501". With no customer linked,
// the customer part is the code of a new empty one.
QString TDocurec::chaveTexto() const { return FCoddocto + FTipodocto + GetCliente()->GetCodcliente() + FCodempresa; }

bool TColDocurec::Existe(const TDocurec& docurec) const
{
  // The searched key is built once, before the loop, and the scan stops at the first match. An
  // empty list gives false.
  const QString chave = docurec.chaveTexto();
  for (int i = 0; i < Count(); ++i)
    if (GetItem(i)->chaveTexto() == chave) return true;
  return false;
}
