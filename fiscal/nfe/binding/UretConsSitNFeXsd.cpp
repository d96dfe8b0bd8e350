#include "UretConsSitNFeXsd.h"

namespace retConsSitNFeXsd {
#define XB_TABELA "UTabelaRetConsSitNFe.inc"
#include "UXMLBindingDefine.inc"
#undef XB_TABELA

IXMLTRetConsSitNFe LoadretConsSitNFe(const QString& arquivo)
{
  return ::xb::carregaRaiz<TXMLTRetConsSitNFe>(arquivo, "retConsSitNFe", ::nfebinding::kNamespaceNFe);
}
} // namespace retConsSitNFeXsd
