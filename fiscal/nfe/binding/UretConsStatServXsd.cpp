#include "UretConsStatServXsd.h"

namespace retConsStatServXsd {
#define XB_TABELA "UTabelaRetConsStatServ.inc"
#include "UXMLBindingDefine.inc"
#undef XB_TABELA

IXMLTRetConsStatServ LoadretConsStatServ(const QString& arquivo)
{
  return ::xb::carregaRaiz<TXMLTRetConsStatServ>(arquivo, "retConsStatServ", ::nfebinding::kNamespaceNFe);
}
} // namespace retConsStatServXsd
