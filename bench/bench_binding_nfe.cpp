// Reading an issued NF-e of 990 items as the DANFE printing does: the file
// loaded with LoadNFe and every member the DANFE prints read through the
// binding (identification, parties, each item's product, ICMS values, IPI
// and interstate sharing, totals, duplicates, payments), against a bare
// libxml2 parse and walk of the same elements. Both sides end in the same
// list of texts, checked before timing.
//
//   bench_binding_nfe
#include "UModoCurto.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/binding/UNFeXsd.h"
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <libxml/parser.h>

namespace {

// The fixed totals in bbDocumento match this count: 990 items at 9.90 give the vProd of 9801.00,
// and the 660 items that carry a vBC of 9.90 give 6534.00. Another count leaves those texts
// unchanged; the two sides still agree, but the note no longer adds up.
constexpr int kItensBinding = 990;
// Set by main before any reader runs; both benchmark cases reopen this path on every iteration, so
// the file has to exist until the last one ends.
QString g_arquivo;

// The items alternate between three tax situations so that the ICMS values
// come from different groups, as in a real note.
QString bbItem(int i)
{
  // Whatever a case doesn't set stays empty and adds nothing to the item. Only the second
  // situation has an IPI, and only the third has ICMSUFDest and comb, so both readers also meet
  // missing elements.
  QString icms, outros, comb;
  switch (i % 3) {
  case 0:
    icms = QStringLiteral("<ICMSSN202><orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><vBCST>10.00</vBCST>"
                          "<pICMSST>18.00</pICMSST><vICMSST>1.80</vICMSST></ICMSSN202>");
    break;
  case 1:
    icms = QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>9.90</vBC><pICMS>12.00</pICMS>"
                          "<vICMS>1.19</vICMS></ICMS00>");
    outros = QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>9.90</vBC><pIPI>5.00</pIPI>"
                            "<vIPI>0.50</vIPI></IPITrib></IPI>");
    break;
  default:
    icms = QStringLiteral("<ICMS10><orig>2</orig><CST>10</CST><modBC>3</modBC><vBC>9.90</vBC><pICMS>12.00</pICMS>"
                          "<vICMS>1.19</vICMS><modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>13.86</vBCST>"
                          "<pICMSST>18.00</pICMSST><vICMSST>1.31</vICMSST></ICMS10>");
    outros = QStringLiteral("<ICMSUFDest><vBCUFDest>9.90</vBCUFDest><pFCPUFDest>2.00</pFCPUFDest>"
                            "<pICMSUFDest>18.00</pICMSUFDest><pICMSInter>12.00</pICMSInter>"
                            "<pICMSInterPart>100.00</pICMSInterPart><vFCPUFDest>0.20</vFCPUFDest>"
                            "<vICMSUFDest>0.59</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>");
    comb = QStringLiteral("<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><UFCons>RS</UFCons></comb>");
  }
  // Six digits padded with zeros: i = 0 gives "000001" and i = 989 gives "000990". It makes the
  // code, the name and infAdProd differ from item to item, so a reader that mixes up items shows
  // in the comparison.
  const QString c = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
  // The single arg call with five texts replaces all markers in one pass, so the fragments put in
  // are not searched for markers again. %3 falls inside prod, because comb is a child of the
  // product, while %5 stands beside ICMS in imposto.
  return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO %2</xProd>"
                        "<NCM>64011000</NCM><CEST>1234567</CEST><CFOP>6101</CFOP><uCom>UN</uCom><qCom>1.0000</qCom>"
                        "<vUnCom>9.90</vUnCom><vProd>9.90</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
                        "<qTrib>1.0000</qTrib><vUnTrib>9.9000</vUnTrib><vDesc>0.10</vDesc><indTot>1</indTot>%3</prod>"
                        "<imposto><vTotTrib>0.00</vTotTrib><ICMS>%4</ICMS>%5<PIS><PISNT><CST>07</CST></PISNT></PIS>"
                        "<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto>"
                        "<infAdProd>Lote %2</infAdProd></det>")
    .arg(QString::number(i + 1), c, comb, icms, outros);
}

QString bbDocumento()
{
  QString itens;
  for (int i = 0; i < kItensBinding; ++i) itens += bbItem(i);
  QString dups;
  // The month is a literal 0 followed by i, which works for one digit only: i = 2 gives nDup 002
  // and dVenc 2024-02-15. Three times 3267.00 equals the vNF of 9801.00.
  for (int i = 1; i <= 3; ++i)
    dups += QStringLiteral("<dup><nDup>00%1</nDup><dVenc>2024-0%1-15</dVenc><vDup>3267.00</vDup></dup>").arg(i);
  return QStringLiteral(
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<infNFe Id=\"NFe43240606929383000163550010000000261000010301\" versao=\"4.00\"><ide><cUF>43</cUF>"
           "<cNF>00001030</cNF><natOp>Venda</natOp><mod>55</mod><serie>1</serie><nNF>26</nNF>"
           "<dhEmi>2024-06-15T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>2</idDest><cMunFG>4319901</cMunFG>"
           "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>1</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal>"
           "<indPres>1</indPres><procEmi>0</procEmi><verProc>ORV 1.0</verProc></ide><emit><CNPJ>06929383000163</CNPJ>"
           "<xNome>FILIAL UM LTDA</xNome><IE>0018000762</IE><CRT>3</CRT></emit><dest><CNPJ>58716523000119</CNPJ>"
           "<xNome>CLIENTE UM</xNome><indIEDest>1</indIEDest></dest>%1<total><ICMSTot><vBC>6534.00</vBC>"
           "<vICMS>785.40</vICMS><vBCST>7834.00</vBCST><vST>1026.00</vST><vProd>9801.00</vProd><vFrete>0.00</vFrete>"
           "<vSeg>0.00</vSeg><vDesc>99.00</vDesc><vIPI>165.00</vIPI><vNF>9801.00</vNF></ICMSTot></total>"
           "<transp><modFrete>9</modFrete></transp><cobr>%2</cobr><pag><detPag><tPag>15</tPag><vPag>9801.00</vPag>"
           "</detPag></pag></infNFe></NFe>")
    .arg(itens, dups);
}

// ---------------------------------------------------------------- through the binding

QStringList bbPeloBinding(const QString& arquivo)
{
  // The order of the texts is the contract with bbDireto, since main compares the lists position
  // by position. A member added here needs its match at the same place there. The list has 10
  // header texts, 25 for each item, 10 totals, 3 for each duplicate and 2 for each payment: 24781
  // for this note.
  QStringList t;
  const auto inf = NfeXsd::LoadNFe(arquivo)->Get_InfNFe();
  const auto ide = inf->Get_Ide();
  t << ide->Get_NNF() << ide->Get_Serie() << ide->Get_DhEmi() << ide->Get_NatOp() << ide->Get_TpNF();
  t << inf->Get_Emit()->Get_CNPJ() << inf->Get_Emit()->Get_XNome() << inf->Get_Emit()->Get_IE();
  t << inf->Get_Dest()->Get_CNPJ() << inf->Get_Dest()->Get_XNome();
  const auto dets = inf->Get_Det();
  for (int i = 0; i < dets->Count(); ++i) {
    const auto det = dets->Get_Item(i);
    const auto prod = det->Get_Prod();
    // Get_Comb is followed without a test although two of every three items have no comb. This
    // relies on the binding handing back an object for an absent element, whose texts must then be
    // empty to equal the bare side. The IPI and ICMSUFDest reads below rely on the same.
    t << det->Get_NItem() << det->Get_InfAdProd() << prod->Get_CProd() << prod->Get_XProd() << prod->Get_NCM()
      << prod->Get_CFOP() << prod->Get_UCom() << prod->Get_QCom() << prod->Get_VUnCom() << prod->Get_VProd()
      << prod->Get_VUnTrib() << prod->Get_VDesc() << prod->Get_Comb()->Get_CProdANP();
    const auto imposto = det->Get_Imposto();
    QString cst, pMVAST, vICMSST, vBCST, pICMS, vICMS, vBC;
    // The call fills the seven texts in its own parameter order; the next line puts them in the
    // order of the saidas columns that bbIcmsDireto follows.
    TClassGerarXmlNfe::PValoresICMSItem(imposto->Get_ICMS(), cst, pMVAST, vICMSST, vBCST, pICMS, vICMS, vBC);
    t << cst << vBC << vICMS << pICMS << vBCST << vICMSST << pMVAST;
    const auto ipi = imposto->Get_IPI()->Get_IPITrib();
    t << ipi->Get_pIPI() << ipi->Get_vIPI();
    const auto uf = imposto->Get_ICMSUFDest();
    t << uf->Get_vFCPUFDest() << uf->Get_vICMSUFDest() << uf->Get_vICMSUFRemet();
  }
  const auto tot = inf->Get_Total()->Get_ICMSTot();
  t << tot->Get_vBC() << tot->Get_vICMS() << tot->Get_vBCST() << tot->Get_vST() << tot->Get_vProd() << tot->Get_vFrete()
    << tot->Get_vSeg() << tot->Get_vDesc() << tot->Get_vIPI() << tot->Get_vNF();
  const auto dups = inf->Get_Cobr()->Get_dup();
  for (int i = 0; i < dups->Count(); ++i)
    t << dups->Get_Item(i)->Get_nDup() << dups->Get_Item(i)->Get_dVenc() << dups->Get_Item(i)->Get_vDup();
  const auto pags = inf->Get_Pag()->Get_detPag();
  for (int i = 0; i < pags->Count(); ++i) t << pags->Get_Item(i)->Get_tPag() << pags->Get_Item(i)->Get_vPag();
  return t;
}

// ---------------------------------------------------------------- bare libxml2

xmlNodePtr bbFilho(xmlNodePtr pai, const char* nome)
{
  // Null in gives null out, so calls can be nested along a path and a missing level simply ends in
  // an empty text.
  if (!pai) return nullptr;
  // Looks at direct children only and returns the first match. The type test skips text nodes such
  // as line breaks, and the name compared has no namespace, so the document's default xmlns needs
  // no handling.
  for (xmlNodePtr c = pai->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST nome)) return c;
  return nullptr;
}

QString bbTexto(xmlNodePtr pai, const char* nome)
{
  // Takes the content of the first child node only, which is enough for elements holding one plain
  // text. An absent element and an empty one both give an empty string.
  xmlNodePtr n = bbFilho(pai, nome);
  return n && n->children ? QString::fromUtf8(reinterpret_cast<const char*>(n->children->content)) : QString();
}

// The groups in the order the DANFE tries them; each output is an element of
// the group, or a fixed text when it starts with '=' ("=" alone: empty).
struct TBbGrupoIcms {
  const char* grupo;
  // Element whose non-empty text marks the group as present; it is also the second half of the tax
  // situation text.
  const char* codigo;
  const char* saidas[6]; // vBC, vICMS, pICMS, vBCST, vICMSST, pMVAST
};
// The first row with a filled code wins, so the order matters, and the last row doubles as the
// fallback. The fixed texts are compared literally with the binding's results: "0" and "0.00" are
// different here.
const TBbGrupoIcms kBbGrupos[] = {
  {"ICMSSN201", "CSOSN", {"=", "=", "=", "vBCST", "vICMSST", "pMVAST"}},
  {"ICMSSN202", "CSOSN", {"=", "=", "=", "vBCST", "vICMSST", "pMVAST"}},
  {"ICMSSN900", "CSOSN", {"vBC", "vICMS", "pICMS", "vBCST", "vICMSST", "pMVAST"}},
  {"ICMS00", "CST", {"vBC", "vICMS", "pICMS", "=0", "=0", "=0"}},
  {"ICMS10", "CST", {"vBC", "vICMS", "pICMS", "vBCST", "vICMSST", "pMVAST"}},
  {"ICMS20", "CST", {"vBC", "vICMS", "pICMS", "=0", "=0", "=0"}},
  {"ICMS30", "CST", {"=0", "=0", "=0", "vBCST", "vICMSST", "pMVAST"}},
  {"ICMS40", "CST", {"=0.00", "=0.00", "=0", "=0", "=0", "=0"}},
  {"ICMS51", "CST", {"vBC", "vICMS", "pICMS", "=0", "=0", "=0"}},
  {"ICMS60", "CST", {"=0.00", "=0.00", "=0", "vBCSTRet", "vICMSSTRet", "=0"}},
  {"ICMS61", "CST", {"=0.00", "=0.00", "=0", "=0.00", "=0.00", "=0"}},
  {"ICMS70", "CST", {"vBC", "vICMS", "pICMS", "vBCST", "vICMSST", "pMVAST"}},
  {"ICMSST", "CST", {"=0.00", "=0.00", "=0", "vBCSTRet", "vICMSSTRet", "=0"}},
  {"ICMS90", "CST", {"vBC", "vICMS", "pICMS", "vBCST", "vICMSST", "pMVAST"}},
};

// Appends seven texts, the situation first and then the six saidas. The first item (ICMSSN202)
// gives "0202", three empty texts, "10.00", "1.80" and an empty pMVAST, which its group lacks. The
// second (ICMS00) gives "000", "9.90", "1.19", "12.00" and three times "0".
void bbIcmsDireto(xmlNodePtr icms, QStringList& t)
{
  // Starts at the last row so that the loop can recognise it by address.
  const TBbGrupoIcms* usado = &kBbGrupos[std::size(kBbGrupos) - 1];
  xmlNodePtr grupo = nullptr;
  for (const TBbGrupoIcms& g : kBbGrupos) {
    xmlNodePtr n = bbFilho(icms, g.grupo);
    // A missing group gives a null node and so an empty code, which moves on to the next row. The
    // last row is accepted even without a code; if its group is absent too, grupo stays null and
    // its elements read as empty.
    if (!bbTexto(n, g.codigo).isEmpty() || &g == usado) {
      usado = &g;
      grupo = n;
      break;
    }
  }
  // Origin and code form one text, as in "2" and "10" giving "210".
  t << bbTexto(grupo, "orig") + bbTexto(grupo, usado->codigo);
  for (const char* s : usado->saidas) t << (s[0] == '=' ? QString::fromLatin1(s + 1) : bbTexto(grupo, s));
}

QStringList bbDireto(const QString& arquivo)
{
  // Reading the file is part of the measured work, as it is on the binding side, which also starts
  // from the path.
  QFile f(arquivo);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  QStringList t;
  xmlNodePtr inf = bbFilho(xmlDocGetRootElement(doc), "infNFe");
  xmlNodePtr ide = bbFilho(inf, "ide");
  for (const char* n : {"nNF", "serie", "dhEmi", "natOp", "tpNF"}) t << bbTexto(ide, n);
  for (const char* n : {"CNPJ", "xNome", "IE"}) t << bbTexto(bbFilho(inf, "emit"), n);
  for (const char* n : {"CNPJ", "xNome"}) t << bbTexto(bbFilho(inf, "dest"), n);
  // Walks the siblings once instead of searching for each item, so the cost stays linear in the
  // number of items. Other children of infNFe, such as ide and total, are skipped.
  for (xmlNodePtr det = inf->children; det; det = det->next) {
    if (det->type != XML_ELEMENT_NODE || !xmlStrEqual(det->name, BAD_CAST "det")) continue;
    // xmlGetProp returns an allocated copy that the caller must release with xmlFree; the QString
    // has its own copy by then.
    xmlChar* nItem = xmlGetProp(det, BAD_CAST "nItem");
    t << QString::fromUtf8(reinterpret_cast<const char*>(nItem));
    xmlFree(nItem);
    t << bbTexto(det, "infAdProd");
    xmlNodePtr prod = bbFilho(det, "prod");
    for (const char* n : {"cProd", "xProd", "NCM", "CFOP", "uCom", "qCom", "vUnCom", "vProd", "vUnTrib", "vDesc"})
      t << bbTexto(prod, n);
    t << bbTexto(bbFilho(prod, "comb"), "cProdANP");
    xmlNodePtr imposto = bbFilho(det, "imposto");
    bbIcmsDireto(bbFilho(imposto, "ICMS"), t);
    xmlNodePtr ipi = bbFilho(bbFilho(imposto, "IPI"), "IPITrib");
    t << bbTexto(ipi, "pIPI") << bbTexto(ipi, "vIPI");
    xmlNodePtr uf = bbFilho(imposto, "ICMSUFDest");
    t << bbTexto(uf, "vFCPUFDest") << bbTexto(uf, "vICMSUFDest") << bbTexto(uf, "vICMSUFRemet");
  }
  xmlNodePtr tot = bbFilho(bbFilho(inf, "total"), "ICMSTot");
  for (const char* n : {"vBC", "vICMS", "vBCST", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vIPI", "vNF"})
    t << bbTexto(tot, n);
  // Without a cobr the walk starts at null and adds nothing; pag below is treated the same way.
  for (xmlNodePtr d = bbFilho(inf, "cobr") ? bbFilho(inf, "cobr")->children : nullptr; d; d = d->next)
    if (d->type == XML_ELEMENT_NODE && xmlStrEqual(d->name, BAD_CAST "dup"))
      t << bbTexto(d, "nDup") << bbTexto(d, "dVenc") << bbTexto(d, "vDup");
  for (xmlNodePtr d = bbFilho(inf, "pag") ? bbFilho(inf, "pag")->children : nullptr; d; d = d->next)
    if (d->type == XML_ELEMENT_NODE && xmlStrEqual(d->name, BAD_CAST "detPag"))
      t << bbTexto(d, "tPag") << bbTexto(d, "vPag");
  // Every text was already copied into a QString, so nothing in the list points into the tree
  // being freed.
  xmlFreeDoc(doc);
  return t;
}

void BM_BindingNFe990_Programa(benchmark::State& estado)
{
  // Each iteration repeats the whole job, from opening the file to the finished list; no parsed
  // document is kept between iterations.
  for (auto _ : estado) benchmark::DoNotOptimize(bbPeloBinding(g_arquivo));
  estado.counters["itens"] = kItensBinding;
}

void BM_BindingNFe990_Direto(benchmark::State& estado)
{
  for (auto _ : estado) benchmark::DoNotOptimize(bbDireto(g_arquivo));
  estado.counters["itens"] = kItensBinding;
}

} // namespace

// Repetitions of every case (the command line's --benchmark_repetitions wins).
const int kRepeticoes = (apoio_bench::repeticoesPadrao() = 3);

// Both cases ask for the same fixed number of iterations, so their figures compare directly. The
// CPU time is that of the whole process, so work done in other threads would count too.
BENCHMARK(BM_BindingNFe990_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(20))->MeasureProcessCPUTime();
BENCHMARK(BM_BindingNFe990_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(20))->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
  // The directory and the note are deleted when this object is destroyed, so it must live in main
  // until rodaCasos returns.
  QTemporaryDir pasta;
  g_arquivo = pasta.filePath(QStringLiteral("NFE_990.xml"));
  QFile f(g_arquivo);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(bbDocumento().toUtf8());
  // Closing flushes the buffered text before the two readers open the file by its path.
  f.close();
  const QStringList programa = bbPeloBinding(g_arquivo), direto = bbDireto(g_arquivo);
  std::printf("textos lidos: %lld (binding), %lld (libxml2)\n", qlonglong(programa.size()), qlonglong(direto.size()));
  // An empty QString equals a null one, so an absent element matches whichever of the two a side
  // returns.
  if (programa != direto) {
    // Only the first difference is printed. If one list is just the beginning of the other,
    // nothing is found here and the two counts printed above show the mismatch. Either way the
    // program ends with 1 and times nothing.
    for (qsizetype i = 0; i < std::min(programa.size(), direto.size()); ++i)
      if (programa[i] != direto[i]) {
        std::fprintf(stderr, "os dois lados divergem no texto %lld: '%s' x '%s'\n", qlonglong(i), qPrintable(programa[i]),
                     qPrintable(direto[i]));
        break;
      }
    return 1;
  }
  return apoio_bench::rodaCasos(&argc, argv);
}
