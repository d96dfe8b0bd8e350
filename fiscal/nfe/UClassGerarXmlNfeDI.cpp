// The import declaration (DI with its adi) under an item's prod and the
// import tax group II of the item.
#include "UClassGerarXmlNfe.h"
#include "commerce/invoices/UInfoImportacaoNFE.h"
#include "core/base/UExcecao.h"

namespace {

using G = TClassGerarXmlNfe;

void diTag(xmlDocPtr doc, xmlNodePtr g, const char* nome, const QString& valor)
{
  G::PAdicionarTag(doc, g, nome, valor, true, true);
}

// Turns a failed lookup into an EErro, so callers can dereference the result without a check. The
// message carries the trimmed product code.
const TProdutoAdicao& diAdicao(const TInfoImportacaoNFE& info, const QString& codProd)
{
  const TProdutoAdicao* a = info.BuscarAdicaoProduto(codProd);
  if (!a)
    throw EErro(QStringLiteral("O produto %1 não tem adição na declaração de importação da nota (COMPLNFEI).")
                  .arg(codProd.trimmed()));
  return *a;
}

// Shared by both II variants. The four amounts are written even when they are zero, with two
// decimals and in this order.
void diII(xmlDocPtr doc, xmlNodePtr imposto, double base, double despesas, double ii, double iof)
{
  xmlNodePtr g = G::FCriarElemento(doc, "II");
  diTag(doc, g, "vBC", G::FValorXML(2, base));
  diTag(doc, g, "vDespAdu", G::FValorXML(2, despesas));
  diTag(doc, g, "vII", G::FValorXML(2, ii));
  diTag(doc, g, "vIOF", G::FValorXML(2, iof));
  G::PAnexarNo(imposto, g);
}

} // namespace

void TClassGerarXmlNfe::PGerarGrupoDI(xmlDocPtr documento, xmlNodePtr prod, const TInfoImportacaoNFE& info,
                                      const QString& codProd, bool complemento)
{
  // An addition is required by the schema: without it the document stops here.
  const TProdutoAdicao* adicao = complemento ? nullptr : &diAdicao(info, codProd);
  // di is created after the lookup above, so a missing addition raises its error before any node
  // exists. From here on adicao is null for a complement, and each use of it has to stay behind
  // the same complemento test.
  xmlNodePtr di = FCriarElemento(documento, "DI");
  diTag(documento, di, "nDI", info.NroDocImp);
  diTag(documento, di, "dDI", FDataXML(info.DtRegDI.date()));
  diTag(documento, di, "xLocDesemb", info.NomeLocEmbarque);
  diTag(documento, di, "UFDesemb", info.UfLocEmbarque);
  diTag(documento, di, "dDesemb", FDataXML(info.DtDesembaraco.date()));
  diTag(documento, di, "tpViaTransp", QString::number(info.ViaTransp));
  // Only transport mode 1 carries vAFRMM. A complement takes the amount of the whole declaration,
  // an ordinary item the share held in its own addition.
  if (info.ViaTransp == 1) diTag(documento, di, "vAFRMM", FValorXML(2, complemento ? info.AFRMM : adicao->AFRMMItem));
  diTag(documento, di, "tpIntermedio", QString::number(info.TpIntermedio));
  diTag(documento, di, "cExportador", info.CodExportador);
  xmlNodePtr adi = FCriarElemento(documento, "adi");
  diTag(documento, adi, "nAdicao", complemento ? QStringLiteral("100") : QString::number(adicao->NumAdicao));
  diTag(documento, adi, "nSeqAdic", complemento ? QStringLiteral("1") : QString::number(adicao->SeqAdicao));
  diTag(documento, adi, "cFabricante", complemento ? QStringLiteral("000000000") : adicao->CodFabric);
  PAnexarNo(di, adi);
  PAnexarNo(prod, di);
}

void TClassGerarXmlNfe::PGerarGrupoII(xmlDocPtr documento, xmlNodePtr imposto, const TInfoImportacaoNFE& info,
                                      const QString& codProd)
{
  // Raises EErro when the product has no addition, so a complement, which has none to look up,
  // must not come here.
  const TProdutoAdicao& a = diAdicao(info, codProd);
  diII(documento, imposto, a.VlrBCII, a.VlrDespAdu, a.VlrII, a.VlrIOF);
}

void TClassGerarXmlNfe::PGerarGrupoIIValores(xmlDocPtr documento, xmlNodePtr imposto, double base, double valor)
{
  // Needs no import data: customs expenses and IOF go out as 0.00, and just the base and the tax
  // come from the caller.
  diII(documento, imposto, base, 0, valor, 0);
}
