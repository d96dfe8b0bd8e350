#include "UretConsReciNFeXsd.h"

namespace retConsReciNFeXsd {
#define XB_TABELA "UTabelaRetConsReciNFe.inc"
#include "UXMLBindingDefine.inc"
#undef XB_TABELA

IXMLTRetConsReciNFe LoadretConsReciNFe(const QString& arquivo)
{
  return ::xb::carregaRaiz<TXMLTRetConsReciNFe>(arquivo, "retConsReciNFe", ::nfebinding::kNamespaceNFe);
}
} // namespace retConsReciNFeXsd
