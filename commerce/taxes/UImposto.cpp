/*
 * Publishes the tax fields under text names and builds the object tree that holds them. Each
 * registration pairs a name with a member, so code that knows only the name can reach the value.
 * An item's taxes start with every part in place, and the ICMS part brings its own three FCP
 * shares. The import tax is the exception to plain member access: it goes through a getter that
 * creates it when absent and a setter that takes ownership, and its property is built by hand to
 * use both.
 */
#include "commerce/taxes/UImposto.h"

// The text name and the member pointer are written separately, so renaming a member does not
// rename the property, and code that looks it up by text depends on the string staying the same.
// Members inherited from the common base are listed again in each tax. For those, &TISS::Aliquota
// has the type double TTributoItem::*, a pointer to a member of the base, so orv::prop has to
// accept a member whose class is not the one being registered.
ORV_REGISTRA(TISS, orv::prop("Aliquota", &TISS::Aliquota), orv::prop("Base", &TISS::Base), orv::prop("Valor", &TISS::Valor), orv::prop("AliqCredito", &TISS::AliqCredito), orv::prop("ValorCredito", &TISS::ValorCredito), orv::prop("VlrDeducaoBase", &TISS::VlrDeducaoBase), orv::prop("CodListaServico", &TISS::CodListaServico), orv::prop("CodAtividade", &TISS::CodAtividade))

ORV_REGISTRA(TCSLL, orv::prop("Aliquota", &TCSLL::Aliquota), orv::prop("Base", &TCSLL::Base), orv::prop("Valor", &TCSLL::Valor))

ORV_REGISTRA(TIRRF, orv::prop("Aliquota", &TIRRF::Aliquota), orv::prop("Base", &TIRRF::Base), orv::prop("Valor", &TIRRF::Valor))

ORV_REGISTRA(TINSS, orv::prop("Aliquota", &TINSS::Aliquota), orv::prop("Base", &TINSS::Base), orv::prop("Valor", &TINSS::Valor))

ORV_REGISTRA(TPIS, orv::prop("Aliquota", &TPIS::Aliquota), orv::prop("Base", &TPIS::Base), orv::prop("Valor", &TPIS::Valor), orv::prop("CST", &TPIS::CST), orv::prop("ST", &TPIS::ST), orv::prop("ExcluiuICMSBase", &TPIS::ExcluiuICMSBase))

ORV_REGISTRA(TCOFINS, orv::prop("Aliquota", &TCOFINS::Aliquota), orv::prop("Base", &TCOFINS::Base), orv::prop("Valor", &TCOFINS::Valor), orv::prop("CST", &TCOFINS::CST), orv::prop("ST", &TCOFINS::ST), orv::prop("ExcluiuICMSBase", &TCOFINS::ExcluiuICMSBase))

ORV_REGISTRA(TIPI, orv::prop("CST", &TIPI::CST), orv::prop("CodEnq", &TIPI::CodEnq), orv::prop("Aliquota", &TIPI::Aliquota), orv::prop("Base", &TIPI::Base), orv::prop("Valor", &TIPI::Valor), orv::prop("IPIPorValor", &TIPI::IPIPorValor), orv::prop("NaoDestacaIPI", &TIPI::NaoDestacaIPI), orv::prop("IPIDevolucao", &TIPI::IPIDevolucao))

ORV_REGISTRA(TII, orv::prop("Valor", &TII::Valor), orv::prop("AFRMM", &TII::AFRMM), orv::prop("DespAdu", &TII::DespAdu), orv::prop("Siscomex", &TII::Siscomex), orv::prop("Base", &TII::Base))

ORV_REGISTRA(TTribAproximados, orv::prop("Fonte", &TTribAproximados::Fonte), orv::prop("TributoFederal", &TTribAproximados::TributoFederal), orv::prop("TributoEstadual", &TTribAproximados::TributoEstadual), orv::prop("TributoMunicipal", &TTribAproximados::TributoMunicipal), orv::prop("VigenciaInicio", &TTribAproximados::VigenciaInicio), orv::prop("VigenciaFim", &TTribAproximados::VigenciaFim), orv::prop("ChaveIBPT", &TTribAproximados::ChaveIBPT))

ORV_REGISTRA(TFCP, orv::prop("Base", &TFCP::Base), orv::prop("BasePerc", &TFCP::BasePerc), orv::prop("Aliquota", &TFCP::Aliquota), orv::prop("Valor", &TFCP::Valor), orv::prop("BaseDevol", &TFCP::BaseDevol), orv::prop("AliquotaDevol", &TFCP::AliquotaDevol), orv::prop("ValorDevol", &TFCP::ValorDevol))

ORV_REGISTRA(TICMS, orv::prop("Aliquota", &TICMS::Aliquota), orv::prop("Base", &TICMS::Base), orv::prop("Valor", &TICMS::Valor), orv::prop("BasePerc", &TICMS::BasePerc), orv::prop("CST", &TICMS::CST), orv::prop("CSOSN", &TICMS::CSOSN), orv::prop("MensagemTrib", &TICMS::MensagemTrib), orv::prop("Frete", &TICMS::Frete), orv::prop("FreteAutonomo", &TICMS::FreteAutonomo), orv::prop("BaseFreteAutonomo", &TICMS::BaseFreteAutonomo), orv::prop("AliquotaAprovCreditoICMS", &TICMS::AliquotaAprovCreditoICMS), orv::prop("BaseAprovCreditoICMS", &TICMS::BaseAprovCreditoICMS), orv::prop("VlrAprovCreditoICMS", &TICMS::VlrAprovCreditoICMS), orv::prop("AliquotaICMSST", &TICMS::AliquotaICMSST), orv::prop("AliquotaICMSSTOrigem", &TICMS::AliquotaICMSSTOrigem), orv::prop("BaseICMSST", &TICMS::BaseICMSST), orv::prop("BasePercICMSST", &TICMS::BasePercICMSST), orv::prop("PercMVAICMSST", &TICMS::PercMVAICMSST), orv::prop("ValorICMSST", &TICMS::ValorICMSST), orv::prop("PercReducaoBaseST", &TICMS::PercReducaoBaseST), orv::prop("CodAntecipacaoST", &TICMS::CodAntecipacaoST), orv::prop("AliquotaICMSSTFora", &TICMS::AliquotaICMSSTFora), orv::prop("BasePercICMSSTFora", &TICMS::BasePercICMSSTFora), orv::prop("BaseVlrICMSSTFora", &TICMS::BaseVlrICMSSTFora), orv::prop("BaseICMSSTFora", &TICMS::BaseICMSSTFora), orv::prop("ValorICMSSTFora", &TICMS::ValorICMSSTFora), orv::prop("PercMVAICMSSTFora", &TICMS::PercMVAICMSSTFora), orv::prop("CodAntecipacaoSTFora", &TICMS::CodAntecipacaoSTFora), orv::prop("PercReducaoBase", &TICMS::PercReducaoBase), orv::prop("ValorICMSReducao", &TICMS::ValorICMSReducao), orv::prop("BaseICMSReducao", &TICMS::BaseICMSReducao), orv::prop("AliqIcmsUfDest", &TICMS::AliqIcmsUfDest), orv::prop("AliqIcmsInter", &TICMS::AliqIcmsInter), orv::prop("AliqIcmsOpInterestadual", &TICMS::AliqIcmsOpInterestadual), orv::prop("VlrIcmsUfDest", &TICMS::VlrIcmsUfDest), orv::prop("VlrIcmsUfOrig", &TICMS::VlrIcmsUfOrig), orv::prop("AliqFCPUFDest", &TICMS::AliqFCPUFDest), orv::prop("AliqFCPUFOrig", &TICMS::AliqFCPUFOrig), orv::prop("VlrFCPUFDest", &TICMS::VlrFCPUFDest), orv::prop("VlrFCPUFOrig", &TICMS::VlrFCPUFOrig), orv::prop("NaoGeraCreditoICMS", &TICMS::NaoGeraCreditoICMS), orv::prop("BaseDest", &TICMS::BaseDest), orv::prop("ValorICMSDesonerado", &TICMS::ValorICMSDesonerado), orv::prop("IcmsDesonerado", &TICMS::IcmsDesonerado), orv::prop("MotivoDesoneracao", &TICMS::MotivoDesoneracao), orv::prop("VlrBaseICMSOPAnterior", &TICMS::VlrBaseICMSOPAnterior), orv::prop("AliquotaICMSOPAnterior", &TICMS::AliquotaICMSOPAnterior), orv::prop("VlrICMSOPAnterior", &TICMS::VlrICMSOPAnterior), orv::prop("VlrBaseICMSSTAnterior", &TICMS::VlrBaseICMSSTAnterior), orv::prop("AliquotaICMSSTAnterior", &TICMS::AliquotaICMSSTAnterior), orv::prop("VlrICMSSTAnterior", &TICMS::VlrICMSSTAnterior), orv::prop("VlrBaseFCPSTAnterior", &TICMS::VlrBaseFCPSTAnterior), orv::prop("AliquotaFCPSTAnterior", &TICMS::AliquotaFCPSTAnterior), orv::prop("VlrFCPSTAnterior", &TICMS::VlrFCPSTAnterior), orv::prop("PercDiferimento", &TICMS::PercDiferimento), orv::prop("VlrICMSDiferido", &TICMS::VlrICMSDiferido), orv::prop("FCP", &TICMS::FCP), orv::prop("FCPST", &TICMS::FCPST), orv::prop("FCPSTFora", &TICMS::FCPSTFora), orv::prop("ValorBCSTRetido", &TICMS::ValorBCSTRetido), orv::prop("AliquotaSuportadaConsFinal", &TICMS::AliquotaSuportadaConsFinal), orv::prop("ValorICMSSTRetido", &TICMS::ValorICMSSTRetido), orv::prop("ValorICMSSubstituto", &TICMS::ValorICMSSubstituto), orv::prop("ValorBCSTDestino", &TICMS::ValorBCSTDestino), orv::prop("ValorICMSSTDestino", &TICMS::ValorICMSSTDestino), orv::prop("CodigoBeneficio", &TICMS::CodigoBeneficio), orv::prop("PercReducaoBaseICMSEfetivo", &TICMS::PercReducaoBaseICMSEfetivo), orv::prop("ValorBCICMSEfetivo", &TICMS::ValorBCICMSEfetivo), orv::prop("AliquotaICMSEfetivo", &TICMS::AliquotaICMSEfetivo), orv::prop("ValorICMSEfetivo", &TICMS::ValorICMSEfetivo), orv::prop("FaturamentoDiretoVeiculos", &TICMS::FaturamentoDiretoVeiculos), orv::prop("BCMonoRet", &TICMS::BCMonoRet), orv::prop("AdRemICMSRet", &TICMS::AdRemICMSRet), orv::prop("ICMSMonoRet", &TICMS::ICMSMonoRet))

TICMS::TICMS() : FCP(std::make_unique<TFCP>()), FCPST(std::make_unique<TFCP>()), FCPSTFora(std::make_unique<TFCP>()) {}

// Makes ten parts, and the ICMS part makes three more, so one item costs thirteen objects besides
// itself. Members are initialised in the order the class declares them, whatever the order here,
// so a new part belongs at the same place in both lists. Since the parts are held by unique_ptr, a
// TImposto cannot be copied by plain assignment. Apart from the import tax, a part that is reset
// later stays null, as nothing here creates it again.
TImposto::TImposto()
  : ISS(std::make_unique<TISS>()), CSLL(std::make_unique<TCSLL>()), IRRF(std::make_unique<TIRRF>()),
    PIS(std::make_unique<TPIS>()), COFINS(std::make_unique<TCOFINS>()), INSS(std::make_unique<TINSS>()),
    IPI(std::make_unique<TIPI>()), ICMS(std::make_unique<TICMS>()), TributosAproximados(std::make_unique<TTribAproximados>()),
    FII(std::make_unique<TII>())
{
}

// The pointer is only lent: the aggregate keeps ownership, and it stops being valid when SetII
// replaces the part or the aggregate is destroyed.
TII* TImposto::GetII()
{
  // After SetII(nullptr) the first call creates a part with all its values at 0 and later calls
  // return that same one, so a caller cannot learn from this method that the tax had been set to
  // none.
  if (!FII) FII = std::make_unique<TII>();
  return FII.get();
}

namespace {
// II as a published property: read through GetII, so that a read never finds it empty.
TPropriedade propriedadeIIImposto()
{
  // Filled in by hand because a pointer to the member would go straight to the field and skip
  // GetII. The type name has to agree with the class that the write function below casts to.
  TPropriedade p;
  p.nome = QStringLiteral("II");
  p.tipo = TTipoPropriedade::Objeto;
  p.nomeTipo = QStringLiteral("TII");
  // The reader is handed a const object while GetII may have to create the part, hence the
  // const_cast; reading this property can therefore change the item. The static_cast is not
  // checked at run time, so the object given must really be a TImposto.
  p.lerObjeto = [](const TObjeto& o) -> TObjeto* { return const_cast<TImposto&>(static_cast<const TImposto&>(o)).GetII(); };
  p.escreverObjeto = [](TObjeto& o, std::unique_ptr<TObjeto> novo) {
    // Ownership moves from the generic pointer to a typed one: release gives up the object without
    // freeing it and the new unique_ptr takes it over at once. The new value must be a TII or
    // null, since this cast is not checked either. Null passes through and clears the part, and
    // the next read creates an empty one. The part held before is freed by the assignment in
    // SetII.
    static_cast<TImposto&>(o).SetII(std::unique_ptr<TII>(static_cast<TII*>(novo.release())));
  };
  return p;
}
} // namespace

// The import tax takes its hand-made property in the middle of the list and is published as II,
// although the field is FII. The other parts are given as pointers to their unique_ptr members, so
// a part reset to null is not recreated by a getter of this class when it is read.
ORV_REGISTRA(TImposto, orv::prop("CFOP", &TImposto::CFOP), orv::prop("NCM", &TImposto::NCM), orv::prop("ISS", &TImposto::ISS),
             orv::prop("CSLL", &TImposto::CSLL), orv::prop("IRRF", &TImposto::IRRF), orv::prop("PIS", &TImposto::PIS),
             orv::prop("COFINS", &TImposto::COFINS), orv::prop("INSS", &TImposto::INSS), orv::prop("IPI", &TImposto::IPI),
             orv::prop("ICMS", &TImposto::ICMS), propriedadeIIImposto(),
             orv::prop("TributosAproximados", &TImposto::TributosAproximados))
