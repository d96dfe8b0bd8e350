// The readers of layouts 2.00, 3.00 and 4.00: each accessor walks the layout's
// typed binding from the root, as the table of the reader lists the paths.
#include "fiscal/cte/UClassImportaCTe.h"
#include "fiscal/cte/binding/UcteProc200Xsd.h"
#include "fiscal/cte/binding/UcteProc300Xsd.h"
#include "fiscal/cte/binding/UcteProc400Xsd.h"
#include <type_traits>

namespace {

// The getters are chained with no null test. This works because the binding adds a missing element
// empty in memory, so a document without infCte still yields a node whose texts are empty.
template <class Raiz>
auto icb_infCte(const std::shared_ptr<Raiz>& raiz)
{
  return raiz->Get_CTe()->Get_infCte();
}

template <class Raiz>
auto icb_ide(const std::shared_ptr<Raiz>& raiz)
{
  return icb_infCte(raiz)->Get_ide();
}

template <class Raiz>
auto icb_emit(const std::shared_ptr<Raiz>& raiz)
{
  return icb_infCte(raiz)->Get_emit();
}

// Goes through imp to the ICMS element, where the tax groups sit side by side. Reading a group the
// document does not have gives empty text, so a caller tells which group was used by the accessor
// that returns something.
template <class Raiz>
auto icb_icms(const std::shared_ptr<Raiz>& raiz)
{
  return icb_infCte(raiz)->Get_imp()->Get_ICMS();
}

// Returns the dup list itself. The counts and the indexed accessors both start from this helper,
// so the index a caller passes and the count it loops to refer to the same list.
template <class Raiz>
auto icb_dups(const std::shared_ptr<Raiz>& raiz)
{
  return icb_infCte(raiz)->Get_infCTeNorm()->Get_cobr()->Get_dup();
}

template <class Raiz>
auto icb_infNFes(const std::shared_ptr<Raiz>& raiz)
{
  return icb_infCte(raiz)->Get_infCTeNorm()->Get_infDoc()->Get_infNFe();
}

} // namespace

// The if constexpr chain compiles just the branch of this Raiz, because the three LoadcteProc
// functions return pointers to unrelated types and a plain if would not compile. Any other Raiz
// falls to the 4.00 loader, so a further layout needs a branch of its own here.
template <class Raiz>
TClassImportaCTeBinding<Raiz>::TClassImportaCTeBinding(const QString& FileName)
{
  if constexpr (std::is_same_v<Raiz, cteProc200Xsd::TXMLCteProc>)
    m_raiz = cteProc200Xsd::LoadcteProc(FileName);
  else if constexpr (std::is_same_v<Raiz, cteProc300Xsd::TXMLCteProc>)
    m_raiz = cteProc300Xsd::LoadcteProc(FileName);
  else
    m_raiz = cteProc400Xsd::LoadcteProc(FileName);
}

template <class Raiz>
TClassImportaCTeBinding<Raiz>::~TClassImportaCTeBinding() = default;

// Tries the first taker element and falls back to toma4. With toma3 absent and toma4/toma holding
// "4", primeiro is empty and "4" is returned. The result does not say which of the two elements it
// came from.
template <class Raiz>
QString TClassImportaCTeBinding<Raiz>::FTomador() const
{
  auto ide = icb_ide(m_raiz);
  QString primeiro;
  // The getter's name differs between the bindings (toma03 against toma3), so the choice has to be
  // made at compile time.
  if constexpr (std::is_same_v<Raiz, cteProc200Xsd::TXMLCteProc>)
    primeiro = ide->Get_toma03()->Get_toma();
  else
    primeiro = ide->Get_toma3()->Get_toma();
  // The text is tested untrimmed, so a value made only of blanks counts as filled and stops the
  // fallback.
  if (!primeiro.isEmpty()) return primeiro;
  return ide->Get_toma4()->Get_toma();
}

// One text accessor: the expression reads below the root `m_raiz`.
#define ICB_TEXTO(F, EXPR) \
  template <class Raiz> \
  QString TClassImportaCTeBinding<Raiz>::F() const \
  { \
    return EXPR; \
  }
// One indexed accessor over a list of the document.
#define ICB_ITEM(F, LISTA, CAMPO) \
  template <class Raiz> \
  QString TClassImportaCTeBinding<Raiz>::F(int indice) const \
  { \
    return LISTA(m_raiz)->Get_Item(indice)->Get_##CAMPO(); \
  }

// The macros turn a row into one member definition: ICB_ITEM(FDupDVenc, icb_dups, dVenc) becomes
// icb_dups(m_raiz)->Get_Item(indice)->Get_dVenc(). A new accessor needs a row here, a line in
// CTE_ACESSORES_SOBRESCRITOS and a virtual in the base class. Its getters must exist in the
// bindings of all three layouts, since the instantiations at the end compile each row for each of
// them. A path that differs by layout has to be written by hand, as FTomador is.
ICB_TEXTO(FIdeCFOP, icb_ide(m_raiz)->Get_CFOP())
ICB_TEXTO(FProtChCTe, m_raiz->Get_protCTe()->Get_infProt()->Get_chCTe())
ICB_ITEM(FInfNFeChave, icb_infNFes, chave)
ICB_TEXTO(FIdeDhEmi, icb_ide(m_raiz)->Get_dhEmi())
ICB_TEXTO(FDestCNPJ, icb_infCte(m_raiz)->Get_dest()->Get_CNPJ())
ICB_TEXTO(FDestCPF, icb_infCte(m_raiz)->Get_dest()->Get_CPF())
ICB_TEXTO(FDestIE, icb_infCte(m_raiz)->Get_dest()->Get_IE())
ICB_TEXTO(FDestXNome, icb_infCte(m_raiz)->Get_dest()->Get_xNome())
ICB_ITEM(FDupDVenc, icb_dups, dVenc)
ICB_TEXTO(FEmitXBairro, icb_emit(m_raiz)->Get_enderEmit()->Get_xBairro())
ICB_TEXTO(FEmitCEP, icb_emit(m_raiz)->Get_enderEmit()->Get_CEP())
ICB_TEXTO(FEmitCNPJ, icb_emit(m_raiz)->Get_CNPJ())
ICB_TEXTO(FEmitCMun, icb_emit(m_raiz)->Get_enderEmit()->Get_cMun())
ICB_TEXTO(FEmitXCpl, icb_emit(m_raiz)->Get_enderEmit()->Get_xCpl())
ICB_TEXTO(FEmitXFant, icb_emit(m_raiz)->Get_xFant())
ICB_TEXTO(FEmitFone, icb_emit(m_raiz)->Get_enderEmit()->Get_fone())
ICB_TEXTO(FEmitIE, icb_emit(m_raiz)->Get_IE())
ICB_TEXTO(FEmitXLgr, icb_emit(m_raiz)->Get_enderEmit()->Get_xLgr())
ICB_TEXTO(FEmitXNome, icb_emit(m_raiz)->Get_xNome())
ICB_TEXTO(FEmitXMun, icb_emit(m_raiz)->Get_enderEmit()->Get_xMun())
ICB_TEXTO(FEmitNro, icb_emit(m_raiz)->Get_enderEmit()->Get_nro())
ICB_TEXTO(FEmitUF, icb_emit(m_raiz)->Get_enderEmit()->Get_UF())
ICB_TEXTO(FICMS00CST, icb_icms(m_raiz)->Get_ICMS00()->Get_CST())
ICB_TEXTO(FICMS00PICMS, icb_icms(m_raiz)->Get_ICMS00()->Get_pICMS())
ICB_TEXTO(FICMS00VBC, icb_icms(m_raiz)->Get_ICMS00()->Get_vBC())
ICB_TEXTO(FICMS00VICMS, icb_icms(m_raiz)->Get_ICMS00()->Get_vICMS())
ICB_TEXTO(FICMS20CST, icb_icms(m_raiz)->Get_ICMS20()->Get_CST())
ICB_TEXTO(FICMS20PICMS, icb_icms(m_raiz)->Get_ICMS20()->Get_pICMS())
ICB_TEXTO(FICMS20PRedBC, icb_icms(m_raiz)->Get_ICMS20()->Get_pRedBC())
ICB_TEXTO(FICMS20VBC, icb_icms(m_raiz)->Get_ICMS20()->Get_vBC())
ICB_TEXTO(FICMS20VICMS, icb_icms(m_raiz)->Get_ICMS20()->Get_vICMS())
ICB_TEXTO(FICMS45CST, icb_icms(m_raiz)->Get_ICMS45()->Get_CST())
ICB_TEXTO(FICMS60CST, icb_icms(m_raiz)->Get_ICMS60()->Get_CST())
ICB_TEXTO(FICMS60PICMSSTRet, icb_icms(m_raiz)->Get_ICMS60()->Get_pICMSSTRet())
ICB_TEXTO(FICMS60VBCSTRet, icb_icms(m_raiz)->Get_ICMS60()->Get_vBCSTRet())
ICB_TEXTO(FICMS60VCred, icb_icms(m_raiz)->Get_ICMS60()->Get_vCred())
ICB_TEXTO(FICMS60VICMSSTRet, icb_icms(m_raiz)->Get_ICMS60()->Get_vICMSSTRet())
ICB_TEXTO(FICMS90CST, icb_icms(m_raiz)->Get_ICMS90()->Get_CST())
ICB_TEXTO(FICMS90PICMS, icb_icms(m_raiz)->Get_ICMS90()->Get_pICMS())
ICB_TEXTO(FICMS90PRedBC, icb_icms(m_raiz)->Get_ICMS90()->Get_pRedBC())
ICB_TEXTO(FICMS90VBC, icb_icms(m_raiz)->Get_ICMS90()->Get_vBC())
ICB_TEXTO(FICMS90VCred, icb_icms(m_raiz)->Get_ICMS90()->Get_vCred())
ICB_TEXTO(FICMS90VICMS, icb_icms(m_raiz)->Get_ICMS90()->Get_vICMS())
ICB_TEXTO(FICMSOutraUFCST, icb_icms(m_raiz)->Get_ICMSOutraUF()->Get_CST())
ICB_TEXTO(FICMSOutraUFPICMS, icb_icms(m_raiz)->Get_ICMSOutraUF()->Get_pICMSOutraUF())
ICB_TEXTO(FICMSOutraUFPRedBC, icb_icms(m_raiz)->Get_ICMSOutraUF()->Get_pRedBCOutraUF())
ICB_TEXTO(FICMSOutraUFVBC, icb_icms(m_raiz)->Get_ICMSOutraUF()->Get_vBCOutraUF())
ICB_TEXTO(FICMSOutraUFVICMS, icb_icms(m_raiz)->Get_ICMSOutraUF()->Get_vICMSOutraUF())
ICB_TEXTO(FIdeMod, icb_ide(m_raiz)->Get_mod())
ICB_ITEM(FDupNDup, icb_dups, nDup)
ICB_TEXTO(FIdeNCT, icb_ide(m_raiz)->Get_nCT())
ICB_TEXTO(FComplXObs, icb_infCte(m_raiz)->Get_compl()->Get_xObs())
ICB_TEXTO(FIdeSerie, icb_ide(m_raiz)->Get_serie())
ICB_TEXTO(FIdeTpCTe, icb_ide(m_raiz)->Get_tpCTe())
ICB_ITEM(FDupVDup, icb_dups, vDup)
ICB_TEXTO(FVPrestVRec, icb_infCte(m_raiz)->Get_vPrest()->Get_vRec())
ICB_TEXTO(FVPrestVTPrest, icb_infCte(m_raiz)->Get_vPrest()->Get_vTPrest())
ICB_TEXTO(FIdeUFIni, icb_ide(m_raiz)->Get_UFIni())
ICB_TEXTO(FIdeCMunIni, icb_ide(m_raiz)->Get_cMunIni())
ICB_TEXTO(FIdeUFFim, icb_ide(m_raiz)->Get_UFFim())
ICB_TEXTO(FIdeCMunFim, icb_ide(m_raiz)->Get_cMunFim())
#undef ICB_TEXTO
#undef ICB_ITEM

template <class Raiz>
int TClassImportaCTeBinding<Raiz>::FQtdeDup() const
{
  // Valid indices for the FDup accessors run from 0 to this count less one; a document without dup
  // gives 0, so a loop over it does nothing.
  return icb_dups(m_raiz)->Count();
}

template <class Raiz>
int TClassImportaCTeBinding<Raiz>::FQtdeInfNFe() const
{
  // Bounds the index of FInfNFeChave in the same way.
  return icb_infNFes(m_raiz)->Count();
}

// These explicit instantiations are the counterpart of the extern template lines in the header.
// The member bodies are visible in this source alone, so a layout left out here would compile
// elsewhere and fail at link time.
template class TClassImportaCTeBinding<cteProc200Xsd::TXMLCteProc>;
template class TClassImportaCTeBinding<cteProc300Xsd::TXMLCteProc>;
template class TClassImportaCTeBinding<cteProc400Xsd::TXMLCteProc>;
