#include "UretEnviNFeXsd.h"

namespace retEnviNFeXsd {
#define XB_TABELA "UTabelaRetEnviNFe.inc"
#include "UXMLBindingDefine.inc"
#undef XB_TABELA

IXMLTRetEnviNFe LoadretEnviNFe(const QString& arquivo)
{
  return ::xb::carregaRaiz<TXMLTRetEnviNFe>(arquivo, "retEnviNFe", ::nfebinding::kNamespaceNFe);
}
} // namespace retEnviNFeXsd
