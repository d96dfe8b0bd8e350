// The totals group: ICMSTot with every document total, ISSQNtot for
// services and retTrib with the withheld federal taxes. The vNF written is
// kept in the document context for the billing and payment groups.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UNumeros.h"
#include <QLocale>
#include <cmath>

namespace {

using G = TClassGerarXmlNfe;

double totCampo(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsFloat();
}

void totTag(xmlDocPtr doc, xmlNodePtr pai, const char* nome, double valor)
{
  G::PAdicionarTag(doc, pai, nome, G::FValorXML(2, valor), true, true);
}

} // namespace

double TClassGerarXmlNfe::FValorNotaTotal(const TContextoNFe& contexto, const TConsulta& cab, double produtos,
                                          const QString& tipoAjuste, double icmsNotaCredito)
{
  const double g = FArredondaDecimais(produtos, 2);
  const bool ajuste14 = tipoAjuste == QLatin1String("1") || tipoAjuste == QLatin1String("4");
  double vNF = totCampo(cab, "TOTALNF");
  if (ajuste14) {
    vNF = g;
  } else if (contexto.complementoFcp) {
    if (totCampo(cab, "TOTALFCP") > 0) vNF = 0;
    else if (totCampo(cab, "TOTALFCPST") > 0) vNF = totCampo(cab, "TOTALNF");
    else
      // Without FCP nor FCP-ST the complement has no amount of its own: no
      // total is taken from elsewhere.
      throw EErro(QStringLiteral("A nota complementar de FCP %1 série %2 não tem valor de FCP nem de FCP-ST. "
                                 "Informe o valor a complementar antes de gerar a NF-e.")
                    .arg(cab.FieldByName(QStringLiteral("NUMNF")).AsString().trimmed(),
                         cab.FieldByName(QStringLiteral("SERIE")).AsString().trimmed()));
  }
  if (contexto.apuracaoIcmsST == 1 || contexto.apuracaoIcmsST == 2) vNF = g;
  if (icmsNotaCredito > 0) vNF = icmsNotaCredito;
  return vNF;
}

void TClassGerarXmlNfe::PGerarTotal(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr doc, xmlNodePtr infNFe,
                                    const TConsulta& cab, const TTotaisNFe& totais, double totalII,
                                    const QString& codEmpresa, const QString& tipoAjuste, double valorAproxTributos)
{
  TConexaoBanco* cn = sessao.conexao;
  const TParametrosImpostoNFe& par = FParametrosImposto(sessao, contexto, cab);
  const bool layout400 = par.layout400;
  // 1.
  const double g = FArredondaDecimais(totais.produtos, 2);
  // The generator summed the invoice's exempted total from its items.
  const double desonerado = contexto.somasDosItens ? contexto.totalIcmsDesonerado
                                          : FTotalICMSDesonerado(cn, cab.FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                                                                 cab.FieldByName(QStringLiteral("NUMNF")).AsString(),
                                                                 cab.FieldByName(QStringLiteral("SERIE")).AsString());
  const double credito = totais.icmsNotaCredito;
  const bool ajuste14 = tipoAjuste == QLatin1String("1") || tipoAjuste == QLatin1String("4");
  // 13. decided first, so that a refused total leaves nothing written
  const double vNF = FValorNotaTotal(contexto, cab, totais.produtos, tipoAjuste, credito);
  xmlNodePtr total = FCriarElemento(doc, "total");
  xmlNodePtr tot = FCriarElemento(doc, "ICMSTot");
  // 2. A document whose items were made from the header writes the ICMS its
  // items carry: the totals group is the sum of the items.
  const TSomasItensNFe somas = totais.itemSintetico ? FSomarItensDocumento(infNFe) : TSomasItensNFe();
  if (totais.itemSintetico) {
    totTag(doc, tot, "vBC", somas.vBC);
    totTag(doc, tot, "vICMS", somas.vICMS);
  } else if (ajuste14) {
    totTag(doc, tot, "vBC", 0);
    totTag(doc, tot, "vICMS", 0);
  } else if (contexto.anulacaoFrete) {
    totTag(doc, tot, "vBC", totCampo(cab, "TOTALNF"));
    totTag(doc, tot, "vICMS", credito > 0.001 ? credito : totCampo(cab, "TOTALICM"));
  } else if (credito > 0) {
    totTag(doc, tot, "vBC", totCampo(cab, "BASEICM"));
    totTag(doc, tot, "vICMS", credito);
  } else {
    totTag(doc, tot, "vBC", totCampo(cab, "BASEICM"));
    totTag(doc, tot, "vICMS", totCampo(cab, "TOTALICM"));
  }
  // 3.
  totTag(doc, tot, "vICMSDeson", desonerado > 0 ? desonerado : 0);
  // 4.
  const QString ind = contexto.indIEDestinatario;
  if (par.ufFilial != cab.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed() &&
      ((ind != QLatin1String("1") && ind != QLatin1String("2")) || contexto.complementoDifal) &&
      cab.FieldByName(QStringLiteral("CONTRIBUINTEICMS")).AsInteger() == 0 &&
      cab.FieldByName(QStringLiteral("TIPOCLIENTE")).AsString().trimmed() == QLatin1String("0")) {
    if (totCampo(cab, "TOTALICMSUFDEST") + totCampo(cab, "TOTALICMSUFREMET") > 0 || totCampo(cab, "TOTALFCPUFDEST") > 0) {
      totTag(doc, tot, "vFCPUFDest", totCampo(cab, "TOTALFCPUFDEST"));
      totTag(doc, tot, "vICMSUFDest", totCampo(cab, "TOTALICMSUFDEST"));
      totTag(doc, tot, "vICMSUFRemet", totCampo(cab, "TOTALICMSUFREMET"));
    }
  }
  // 5.
  const double totalFcp = totCampo(cab, "TOTALFCP");
  if (layout400) {
    double vFCP = totalFcp;
    if (!contexto.complementoFcp && contexto.somaFcpSemRetencao > 0) {
      const double d = totalFcp - contexto.somaFcpSemRetencao;
      vFCP = d > 0 ? d : 0;
    }
    totTag(doc, tot, "vFCP", vFCP);
  }
  // 6.
  totTag(doc, tot, "vBCST", totais.itemSintetico ? somas.vBCST : totCampo(cab, "BASESUBSTRIB"));
  totTag(doc, tot, "vST", totais.itemSintetico ? somas.vST : totCampo(cab, "TOTALICMSST"));
  // 7.
  if (layout400) {
    totTag(doc, tot, "vFCPST", totCampo(cab, "TOTALFCPST"));
    totTag(doc, tot, "vFCPSTRet", contexto.complementoFcp ? 0 : contexto.somaFcpSTRetido);
  }
  // 8.
  if (totCampo(cab, "TOTALBCMONORET") > 0.001) {
    totTag(doc, tot, "qBCMonoRet", totCampo(cab, "TOTALBCMONORET"));
    totTag(doc, tot, "vICMSMonoRet", totCampo(cab, "TOTALICMSMONORET"));
  }
  // 9.
  if (contexto.restituicaoSTDevolucao || contexto.anulacaoFrete) totTag(doc, tot, "vProd", totCampo(cab, "TOTALNF"));
  else if (contexto.complementoFcp) totTag(doc, tot, "vProd", 0);
  else totTag(doc, tot, "vProd", g);
  // 10.
  totTag(doc, tot, "vFrete", totCampo(cab, "FRETE"));
  totTag(doc, tot, "vSeg", totCampo(cab, "SEGURO"));
  totTag(doc, tot, "vDesc", totais.descontos);
  totTag(doc, tot, "vII", totalII);
  // 11.
  const double totalIpi = totCampo(cab, "TOTALIPI");
  if (!layout400) {
    totTag(doc, tot, "vIPI", totalIpi);
  } else {
    const bool semIpi =
      FDevolucaoCompra(cn, cab.FieldByName(QStringLiteral("CODOPER")).AsString()) &&
      nfe::texto(cn, QStringLiteral("SELECT USARIPI FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
                 {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}})
          .trimmed() != QLatin1String("S");
    totTag(doc, tot, "vIPI", semIpi ? 0 : totalIpi);
    totTag(doc, tot, "vIPIDevol", semIpi ? totalIpi : 0);
  }
  // 12.
  totTag(doc, tot, "vPIS", totais.pisProdutos);
  totTag(doc, tot, "vCOFINS", totais.cofinsProdutos);
  totTag(doc, tot, "vOutro", totCampo(cab, "OUTRASDESPESAS"));
  // 13.
  contexto.valorNF = vNF;
  totTag(doc, tot, "vNF", vNF);
  // 14.
  PAnexarNo(total, tot);
  if (valorAproxTributos > 0) totTag(doc, tot, "vTotTrib", valorAproxTributos);
  // 15. Optional amounts of zero are left out (their type refuses "0.00").
  const double baseIss = totCampo(cab, "BASEISS"), totalIss = totCampo(cab, "TOTALISS");
  if (totais.servicos > 0 || baseIss > 0) {
    xmlNodePtr iss = FCriarElemento(doc, "ISSQNtot");
    if (totais.servicos > 0) totTag(doc, iss, "vServ", totais.servicos);
    if (baseIss > 0 && totalIss > 0) {
      totTag(doc, iss, "vBC", baseIss);
      totTag(doc, iss, "vISS", totalIss);
    }
    if (totais.pisServicos > 0) totTag(doc, iss, "vPIS", totais.pisServicos);
    if (totais.cofinsServicos > 0) totTag(doc, iss, "vCOFINS", totais.cofinsServicos);
    PAdicionarTag(doc, iss, QStringLiteral("dCompet"),
                  FDataXML(cab.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date()), true, true);
    if (totCampo(cab, "VALORISSRETIDO") > 0) totTag(doc, iss, "vISSRet", totCampo(cab, "VALORISSRETIDO"));
    PAnexarNo(total, iss);
  }
  // 16.
  xmlNodePtr ret = FCriarElemento(doc, "retTrib");
  const double pis = totCampo(cab, "VALORPISRETIDO"), cofins = totCampo(cab, "VALORCOFINSRETIDO"),
               csll = totCampo(cab, "VALORCSLL"), baseIrrf = totCampo(cab, "VALORBASEIRRF"),
               irrf = totCampo(cab, "IRRF"), baseInss = totCampo(cab, "VALORBASEINSSRETIDO"),
               inss = totCampo(cab, "INSSRETIDO");
  const bool informa =
    nfe::texto(cn, QStringLiteral("SELECT FIRST 1 INFVALORESRETENCAOIMPOSTOSNFE FROM PARANF"), {}).toInt() == 1;
  if (informa && (pis > 0 || cofins > 0 || csll > 0 || baseIrrf > 0 || irrf > 0 || baseInss > 0 || inss > 0)) {
    if (pis > 0) totTag(doc, ret, "vRetPIS", pis);
    if (cofins > 0) totTag(doc, ret, "vRetCOFINS", cofins);
    if (csll > 0) totTag(doc, ret, "vRetCSLL", csll);
    if (irrf > 0 && baseIrrf > 0) totTag(doc, ret, "vBCIRRF", baseIrrf);
    if (irrf > 0) totTag(doc, ret, "vIRRF", irrf);
    if (inss > 0 && baseInss > 0) totTag(doc, ret, "vBCRetPrev", baseInss);
    if (inss > 0) totTag(doc, ret, "vRetPrev", inss);
  }
  PAnexarNo(total, ret);
  // 17.
  PAnexarNo(infNFe, total);
  (void)codEmpresa;
}

namespace {

double totNumero(xmlNodePtr pai, const char* nome)
{
  return G::FTextoFilho(pai, QString::fromLatin1(nome)).toDouble();
}

xmlNodePtr totFilho(xmlNodePtr pai, const char* nome)
{
  for (xmlNodePtr c = pai ? pai->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, reinterpret_cast<const xmlChar*>(nome)) == 0) return c;
  return nullptr;
}

// Amounts of two decimals compared as written.
bool totDiferem(double a, double b)
{
  return std::llround(a * 100) != std::llround(b * 100);
}

QString totMoeda(double v)
{
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

} // namespace

TSomasItensNFe TClassGerarXmlNfe::FSomarItensDocumento(xmlNodePtr infNFe)
{
  TSomasItensNFe r;
  for (xmlNodePtr det = infNFe ? infNFe->children : nullptr; det; det = det->next) {
    if (det->type != XML_ELEMENT_NODE || xmlStrcmp(det->name, reinterpret_cast<const xmlChar*>("det")) != 0) continue;
    xmlNodePtr prod = totFilho(det, "prod");
    if (FTextoFilho(prod, QStringLiteral("indTot")).trimmed() == QLatin1String("1")) r.vProd += totNumero(prod, "vProd");
    if (FTextoFilho(prod, QStringLiteral("CFOP")).trimmed().startsWith(u'3')) r.importacao = true;
    // The ICMS group of the item, whichever it is (ICMS00, ICMSSN900, ...).
    xmlNodePtr icms = totFilho(totFilho(det, "imposto"), "ICMS");
    for (xmlNodePtr g = icms ? icms->children : nullptr; g; g = g->next) {
      if (g->type != XML_ELEMENT_NODE) continue;
      r.vBC += totNumero(g, "vBC");
      r.vICMS += totNumero(g, "vICMS");
      r.vBCST += totNumero(g, "vBCST");
      r.vST += totNumero(g, "vICMSST");
    }
  }
  return r;
}

// The tax authority's validation compares the totals group with the items:
// the ICMS base and value, the ST base and value are the sums of those of the
// items' ICMS groups, and the goods total is the sum of vProd of the items
// that count in it (indTot 1); these hold for every purpose of document. The
// document total must equal the goods total less the discount (and, when the
// exempted ICMS is deducted, less it) plus ST, FCP-ST, freight, insurance,
// other expenses, II, IPI, returned IPI and services. That composition is not
// required of complementary and adjustment documents (finNFe 2 and 3), whose
// total is the amount complemented or adjusted, nor of import documents,
// whose total may carry taxes and charges the items do not, so these are not
// refused here: only what the authority would refuse is.
QString TClassGerarXmlNfe::FConferirTotais(xmlNodePtr infNFe)
{
  xmlNodePtr tot = totFilho(totFilho(infNFe, "total"), "ICMSTot");
  if (!tot) return {};
  const TSomasItensNFe s = FSomarItensDocumento(infNFe);
  const QString nNF = FTextoFilho(totFilho(infNFe, "ide"), QStringLiteral("nNF")).trimmed();
  const auto recusa = [&](const char* campo, double total, double itens, const char* origem) {
    return QStringLiteral("NF-e %1: o total %2 (%3) difere %4 (%5). A nota seria rejeitada pela SEFAZ; corrija os "
                          "valores da nota fiscal antes de gerar a NF-e.")
      .arg(nNF, QLatin1String(campo), totMoeda(total), QString::fromUtf8(origem), totMoeda(itens));
  };
  const struct {
    const char* campo;
    double itens;
  } somas[] = {{"vBC", s.vBC}, {"vICMS", s.vICMS}, {"vBCST", s.vBCST}, {"vST", s.vST}, {"vProd", s.vProd}};
  for (const auto& c : somas) {
    const double total = totNumero(tot, c.campo);
    if (totDiferem(total, c.itens)) return recusa(c.campo, total, c.itens, "da soma dos itens");
  }
  const QString finalidade = FTextoFilho(totFilho(infNFe, "ide"), QStringLiteral("finNFe")).trimmed();
  if (finalidade == QLatin1String("2") || finalidade == QLatin1String("3") || s.importacao) return {};
  const auto t = [&](const char* nome) { return totNumero(tot, nome); };
  const double servicos = totNumero(totFilho(totFilho(infNFe, "total"), "ISSQNtot"), "vServ");
  const double composto = t("vProd") - t("vDesc") + t("vST") + t("vFCPST") + t("vFrete") + t("vSeg") + t("vOutro") +
                          t("vII") + t("vIPI") + t("vIPIDevol") + servicos;
  const double vNF = t("vNF");
  if (totDiferem(vNF, composto) && totDiferem(vNF, composto - t("vICMSDeson")))
    return recusa("vNF", vNF, composto - t("vICMSDeson"), "da soma dos valores que o compõem");
  return {};
}

void TClassGerarXmlNfe::PRegistrarTotal()
{
  PRegistrarGrupo(TGrupoNFe::Total, [](TMontagemNFe& m) {
    PGerarTotal(*m.sessao, *m.contexto, m.documento, m.infNFe, *m.cabecalho, m.totais, m.totalII, m.codEmpresa,
                m.contexto->tipoAjuste, m.valorAproxTributos);
  });
}
