// The single synthetic item of notes that carry no goods of their own:
// ICMS-ST settlement (one item per settlement row), ICMS-ST return
// restitution, ICMS credit note, and the complement or adjustment notes with
// the freight annulment among them. Codes, values and taxes come from the
// invoice header and the operation type.
#include "UClassGerarXmlNfe.h"
#include "UCamposNFe.h"
#include "UConsultasNFe.h"
#include "commerce/taxes/UImpostoBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"

namespace {

using G = TClassGerarXmlNfe;

// Each amount and most percentages go through here, so they share one two-decimal format. The LPG
// shares and the ST rate of ICMS90 call FValorXML directly because they use 4 and 0 decimals.
QString snValor(double v)
{
  return G::FValorXML(2, v);
}

// What every synthetic path shares.
struct TSintetico {
  // The members up to cab are references or a borrowed pointer, so the struct must not outlive the
  // call that builds it. It is filled by position with sessao, contexto, doc and cab, so these
  // four must stay first and in this order. The rest is set afterwards.
  const TSessaoNFe& sessao;
  TContextoNFe& contexto;
  xmlDocPtr doc;
  const TConsulta& cab;
  QString nop4;
  bool simples = false;          // CRT "1" and CODREGTRIBUT not "2"
  // True when the parameter ENVIARSEMGTINCOMPLEMENTO is 1. It then forces SEM GTIN on every item
  // that asks gtin() for its code.
  bool semGtinComplemento = false;

  // The det is returned unattached. Each path fills it first and hangs it on infNFe as its last
  // step. Until then freeing the document does not free it, so a path that gives up must free it
  // itself.
  xmlNodePtr novoDet(const QString& nItem) const
  {
    xmlNodePtr det = G::FCriarElemento(doc, "det");
    G::PAdicionarAtributo(doc, det, QStringLiteral("nItem"), nItem);
    return det;
  }
  // With regraComplemento the kind of note can also ask for SEM GTIN: ST reimbursement, FCP
  // complement or freight annulment. The simple items pass false and depend on the parameter
  // alone. Otherwise an empty string goes to the tag.
  QString gtin(bool regraComplemento) const
  {
    const bool sem = semGtinComplemento ||
                     (regraComplemento && (contexto.ressarcimentoST || contexto.complementoFcp || contexto.anulacaoFrete));
    return sem ? QStringLiteral("SEM GTIN") : QString();
  }
  // ICMSSN900 for Simples Nacional, else ICMS90 (with the own-ICMS part when asked).
  void icmsSimples(xmlNodePtr imposto, bool comValor = false, double vICMS = 0) const
  {
    // The amount shows only in ICMS90 and only with comValor. It then stands in vICMS over a zero
    // base and a zero rate, because a credit or adjustment has no calculation behind it. In
    // ICMSSN900 vICMS is ignored.
    xmlNodePtr icms = G::FCriarElemento(doc, "ICMS");
    G::PAnexarNo(imposto, icms);
    xmlNodePtr g = G::FCriarElemento(doc, simples ? QStringLiteral("ICMSSN900") : QStringLiteral("ICMS90"));
    nfe::tag(doc, g, "orig", QStringLiteral("0"));
    nfe::tag(doc, g, simples ? "CSOSN" : "CST", simples ? QStringLiteral("900") : QStringLiteral("90"));
    if (!simples && comValor) {
      nfe::tag(doc, g, "modBC", QStringLiteral("3"));
      nfe::tag(doc, g, "vBC", QStringLiteral("0.00"));
      nfe::tag(doc, g, "pICMS", QStringLiteral("0.00"));
      nfe::tag(doc, g, "vICMS", snValor(vICMS));
    }
    G::PAnexarNo(icms, g);
  }
  void pisCofins(xmlNodePtr imposto, const QString& cst = {}) const
  {
    // Base, rate and value are always zero here, and only the CST varies. Call it after ICMS, IPI
    // and II, since the nodes are laid down in call order and the layout wants PIS and COFINS
    // after them.
    G::FGerarPIS(doc, imposto, cst, 0, 0, 0);
    G::FGerarCOFINS(doc, imposto, cst, 0, 0, 0);
  }
  // IPI complement of nothing, PIS and COFINS.
  void restoImpostos(xmlNodePtr imposto) const
  {
    G::PGerarIPIComplemento(sessao, contexto, doc, imposto, cab, 0, 0);
    pisCofins(imposto);
  }
};

// The pMVAST of a complement: the header's MVA, or the one the bases give.
double snMvaST(const TConsulta& cab)
{
  // A header MVA beyond 0.01 either way is used as it is, so a negative one passes too. Otherwise
  // the two bases give it: BASEICM 1000 and BASESUBSTRIB 1400 make a ratio of 1.4 and an MVA of
  // 40. A zero BASEICM gives 0 instead of a division by zero.
  const double mva = nfe::numero(cab, "PERCIVASUBSTRIBSAIDA");
  if (std::abs(mva) > 0.01) return mva;
  const double baseIcm = nfe::numero(cab, "BASEICM");
  const double razao = baseIcm == 0 ? 0 : nfe::numero(cab, "BASESUBSTRIB") / baseIcm;
  if (razao - 1 > 0.001) return (razao - 1) * 100;
  if (razao > 0.001) return razao * 100;
  return razao;
}

// The LPG shares of a fuel origin note: those of its first item whose
// product carries the ANP code; zero when none does.
struct TParcelasGlp {
  double glp = 0, gasNacional = 0, gasImportado = 0;
};

// The note number is padded to 8 digits for the lookup, so 1234 is searched as 00001234. SEQUENCIA
// and then ID_ITEM decide which product wins when several carry the code, which keeps the result
// the same on every run.
TParcelasGlp snParcelasGlp(TConexaoBanco* cn, const QString& codEmpresa, const QString& serie, const QString& numNf,
                           const QString& anp)
{
  TParcelasGlp p;
  TConsulta q(cn);
  nfe::abrir(q,
             QStringLiteral("SELECT FIRST 1 PRODUTO.PERCGLPDERIVADO, PRODUTO.PERCGASNATURAL, "
                            "PRODUTO.PERCGASNATURALINTERNACIONAL FROM NFSAIDI INNER JOIN PRODUTO ON PRODUTO.CODPROD = "
                            "NFSAIDI.CODPROD WHERE NFSAIDI.CODEMPRESA = :PCODEMPRESA AND NFSAIDI.SERIE = :PSERIE AND "
                            "NFSAIDI.NUMNF = :PNUMNF AND PRODUTO.CODPRODANP = :PCODPRODANP ORDER BY "
                            "NFSAIDI.SEQUENCIA, NFSAIDI.ID_ITEM"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PSERIE"), serie},
              {QStringLiteral("PNUMNF"), FZeroEsquerda(numNf, 8)}, {QStringLiteral("PCODPRODANP"), anp}});
  if (q.IsEmpty()) return p;
  p.glp = nfe::numero(q, "PERCGLPDERIVADO");
  p.gasNacional = nfe::numero(q, "PERCGASNATURAL");
  p.gasImportado = nfe::numero(q, "PERCGASNATURALINTERNACIONAL");
  return p;
}

} // namespace

// False means the note is not synthetic: nothing was written to the XML or the totals, and only
// the cursor of itens has moved. True means the note was dealt with here, either with its items
// attached to infNFe or with erro filled, so the caller has to look at erro as well. The paths are
// tried in a fixed order: settlement, restitution, credit note, then complement or adjustment, and
// the first that fits ends the call.
bool TClassGerarXmlNfe::FGerarItemSintetico(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr doc,
                                            xmlNodePtr infNFe, const TConsulta& cab, TConsulta& itens,
                                            const TEntradaDet& entrada, const QString& crt, TTotaisNFe& totais,
                                            QString& erro)
{
  TConexaoBanco* cn = sessao.conexao;
  const QString codEmpresa = entrada.codEmpresa;
  const QString numNf = nfe::campo(cab, "NUMNF"), serie = nfe::campo(cab, "SERIE"), codOper = nfe::campo(cab, "CODOPER");
  // This puts the cursor on the first row, and later reads of CODIGOFCI and ALIQICM count on it
  // being there. When there is no row, semItens guards those reads.
  itens.First();
  const bool semItens = itens.Eof();
  const QString tipoAjuste = contexto.tipoAjuste;
  // An empty or non-numeric kind becomes 0, which counts as no adjustment. The text is kept as
  // well, because the later choices compare it as a string.
  const int ajuste = tipoAjuste.trimmed().toInt();

  // The ICMS credit record of the note (values bound).
  TConsulta credito(cn);
  // The credit path needs both the context flag and a stored record. With the flag alone the note
  // falls through to the complement test, which takes it if it has no items, is an adjustment or
  // annuls a freight.
  bool temCredito = false;
  if (contexto.notaCreditoIcms) {
    nfe::abrir(credito,
               QStringLiteral("SELECT DESCRICAO, OBSERVACAO_FISCAL, VALOR_CREDITO_ICMS FROM NFSAIDC_CREDITO_ICMS WHERE "
                              "CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PNUMNF"), numNf},
                {QStringLiteral("PSERIE"), serie}});
    temCredito = !credito.IsEmpty();
  }
  // Restitution by return takes precedence: with its flag set, the settlement path is skipped even
  // when apuracaoIcmsST is 1 or 2.
  const bool apuracao = semItens && (contexto.apuracaoIcmsST == 1 || contexto.apuracaoIcmsST == 2) &&
                        !contexto.restituicaoSTDevolucao;
  const bool restituicao = semItens && contexto.restituicaoSTDevolucao;
  const bool notaCredito = temCredito && contexto.notaCreditoIcms;
  // This is the widest test. An adjustment or a freight annulment is taken even when the note has
  // item rows, and then one item stands for the whole note. From those rows only the FCI code and
  // the ICMS rate of the first are used.
  const bool complemento = semItens || ajuste > 0 || contexto.anulacaoFrete;
  if (!apuracao && !restituicao && !notaCredito && !complemento) return false;

  // This setting is read for the logged company, while the GTIN parameter below is read for the
  // company in entrada. The two can differ, so the keys are not interchangeable.
  const QString regTribut =
    nfe::texto(cn, QStringLiteral("SELECT CODREGTRIBUT FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}})
      .trimmed();
  TSintetico s{sessao, contexto, doc, cab};
  // The CFOP is the first four characters of NOP: 594901 gives 5949, and cfopProduto below becomes
  // CFOP5949, the product code of items that have no product.
  s.nop4 = nfe::campo(cab, "NOP").left(4);
  s.simples = crt == QLatin1String("1") && regTribut != QLatin1String("2");
  s.semGtinComplemento =
    nfe::texto(cn,
               QStringLiteral("SELECT CAMPOINTEGER FROM PARADIVEMP WHERE ID_DESCRICAO = 'ENVIARSEMGTINCOMPLEMENTO' AND "
                              "ID_CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
      .toInt() == 1;
  const QString cfopProduto = QStringLiteral("CFOP") + s.nop4;
  const double totalNF = nfe::numero(cab, "TOTALNF");
  const double totalIcm = nfe::numero(cab, "TOTALICM");
  // The taxable unit and the rest of prod of the simple items.
  const auto fimProd = [&](xmlNodePtr prod, const QString& uTrib, const QString& qTrib, const QString& vUnTrib,
                           const QString& fci) {
    // Continues a prod that prodSimples has filled up to vProd. The tags are written in layout
    // order, so the two helpers must run one after the other with nothing in between. indTot is
    // always 1 here: the value of a simple item counts in the note's total.
    nfe::tag(doc, prod, "cEANTrib", s.gtin(false));
    nfe::tag(doc, prod, "uTrib", uTrib);
    nfe::tag(doc, prod, "qTrib", qTrib);
    nfe::tag(doc, prod, "vUnTrib", vUnTrib);
    nfe::tag(doc, prod, "indTot", QStringLiteral("1"));
    nfe::tag(doc, prod, "nFCI", fci);
  };
  // prod, the simple taxes and the item's text, and the det in its place.
  const auto fimSimples = [&](xmlNodePtr det, xmlNodePtr prod, bool comValor, double vICMS, const QString& texto = {}) {
    // The order of attachment is the order in the XML: prod, imposto, then infAdProd inside det.
    // The det goes to infNFe last, when it is complete.
    PAnexarNo(det, prod);
    xmlNodePtr imposto = FCriarElemento(doc, "imposto");
    s.icmsSimples(imposto, comValor, vICMS);
    s.restoImpostos(imposto);
    PAnexarNo(det, imposto);
    nfe::tag(doc, det, "infAdProd", texto);
    PAnexarNo(infNFe, det);
  };
  // Elements of the simple items, in the layout's order.
  const auto prodSimples = [&](xmlNodePtr prod, const QString& xProd, const QString& ncm, const QString& uCom,
                               const QString& qCom, double valor) {
    // Expects cProd and cEAN to be in prod already. The same amount serves as unit price and
    // product value.
    nfe::tag(doc, prod, "xProd", xProd);
    nfe::tag(doc, prod, "NCM", ncm);
    nfe::tag(doc, prod, "CFOP", s.nop4);
    nfe::tag(doc, prod, "uCom", uCom);
    nfe::tag(doc, prod, "qCom", qCom);
    nfe::tag(doc, prod, "vUnCom", snValor(valor));
    nfe::tag(doc, prod, "vProd", snValor(valor));
  };

  if (apuracao) {
    TConsulta linhas(cn);
    const nfe::TValores v = {{QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie},
                             {QStringLiteral("PCODEMPRESA"), codEmpresa}};
    // The table may not exist in every database, so the schema is asked first; without the table,
    // linhas stays closed. The query splits each settlement row in two, type 1 with the ICMS ST
    // value and type 2 with the FEM value, and sorts by type and then order, so all ICMS ST items
    // come before the FEM ones.
    if (nfe::existeNoEsquema(cn, QStringLiteral("NFSAIDCAPURACAOICMSST")))
      nfe::abrir(linhas,
                 QStringLiteral("SELECT VALORICMSST AS VALOR, 1 AS TIPO, CODPEDIDO FROM NFSAIDCAPURACAOICMSST WHERE NUMNF = "
                                ":PNUMNF AND SERIE = :PSERIE AND CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = '51' UNION ALL "
                                "SELECT VALORFEM AS VALOR, 2 AS TIPO, CODPEDIDO FROM NFSAIDCAPURACAOICMSST WHERE NUMNF = "
                                ":PNUMNF AND SERIE = :PSERIE AND CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = '51' "
                                "ORDER BY 2, 3"),
                 v);
    // Active() must be tested first, because IsEmpty() would otherwise be asked of a query that
    // was never opened. No node exists yet, so there is nothing to free on this exit.
    if (!linhas.Active() || linhas.IsEmpty()) {
      erro = QStringLiteral("Dados de Complemento/Ressarcimento de ICMS ST (Decreto 47.547) não encontrada na base de "
                            "dados.");
      return true;
    }
    int contador = 1;
    for (; !linhas.Eof(); linhas.Next(), ++contador) {
      const double valor = FArredondaDecimais(linhas.Fields(0).AsFloat(), 2);
      // Rows without a value give no item, for example the FEM half of a settlement that has only
      // ICMS ST. The test uses the stored figure, not the rounded one.
      if (!(linhas.Fields(0).AsFloat() > 0.001)) continue;
      const bool fem = linhas.Fields(1).AsInteger() == 2;
      xmlNodePtr det = s.novoDet(QString::number(contador));
      xmlNodePtr prod = FCriarElemento(doc, "prod");
      nfe::tag(doc, prod, "cProd", cfopProduto);
      nfe::tag(doc, prod, "cEAN", s.gtin(false));
      const QString tributo = fem ? QStringLiteral("FEM") : QStringLiteral("ICMS ST");
      // The kind of settlement picks the wording and the row type picks the tax. Kind 1 with a FEM
      // row reads RESTITUICAO DE VALOR DE FEM, and kind 2 with an ICMS ST row reads COMPLEMENTO DE
      // VALOR DE ICMS ST.
      prodSimples(prod,
                  (contexto.apuracaoIcmsST == 1 ? QStringLiteral("RESTITUICAO DE VALOR DE ")
                                                : QStringLiteral("COMPLEMENTO DE VALOR DE ")) +
                    tributo,
                  QStringLiteral("00"), QStringLiteral("UN"), QStringLiteral("1"), valor);
      // The sum adds the rounded value that also goes into vProd, so the goods total matches the
      // items to the cent.
      totais.produtos += valor;
      fimProd(prod, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString());
      fimSimples(det, prod, false, 0);
    }
    return true;
  }


  const QString fciItem = semItens ? QString() : nfe::campo(itens, "CODIGOFCI").trimmed();

  if (restituicao) {
    xmlNodePtr det = s.novoDet(QStringLiteral("1"));
    xmlNodePtr prod = FCriarElemento(doc, "prod");
    nfe::tag(doc, prod, "cProd", cfopProduto);
    nfe::tag(doc, prod, "cEAN", s.gtin(false));
    // There is no product to describe, so the operation type gives the text, without accents, and
    // the invoice total is the price.
    prodSimples(prod, FTextoSemAcentos(FDescricaoOperacao(cn, codOper)), QStringLiteral("00"), QStringLiteral("0"),
                QStringLiteral("0"), totalNF);
    fimProd(prod, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString());
    fimSimples(det, prod, false, 0);
    return true;
  }

  if (notaCredito) {
    const double bruto = credito.FieldByName(QStringLiteral("VALOR_CREDITO_ICMS")).AsFloat();
    // The rounded amount feeds vProd, vUnTrib and the goods total. The stored amount goes
    // unrounded to the ICMS group and to icmsNotaCredito.
    const double valor = FArredondaDecimais(bruto, 2);
    totais.produtos += valor;
    xmlNodePtr det = s.novoDet(QStringLiteral("1"));
    xmlNodePtr prod = FCriarElemento(doc, "prod");
    nfe::tag(doc, prod, "cProd", cfopProduto);
    nfe::tag(doc, prod, "cEAN", s.gtin(false));
    prodSimples(prod, nfe::campo(credito, "DESCRICAO").trimmed(), QStringLiteral("99"), QStringLiteral("UN"),
                QStringLiteral("1"), valor);
    // Unlike the other simple items, this one repeats its commercial unit, quantity and price as
    // the taxable ones, so 1 UN at the credit's value stands on both sides.
    fimProd(prod, QStringLiteral("UN"), QStringLiteral("1"), snValor(valor), fciItem);
    fimSimples(det, prod, true, bruto, nfe::campo(credito, "OBSERVACAO_FISCAL").trimmed());
    totais.icmsNotaCredito = bruto;
    return true;
  }

  // Complement or adjustment.
  QString origem = entrada.numNFOrigem.trimmed();
  // Stays empty when there is no origin note or the adjustment is of kind 4, since the lookup
  // below is skipped then. The fuel group further down depends on this value.
  QString cfopOrigem;
  if (!origem.isEmpty() && tipoAjuste != QLatin1String("4")) {
    TConsulta o(cn);
    // The lookup proves that the origin note is stored and picks a CFOP from it. A row with this
    // note's own CFOP sorts first: with origin items under 5102 and 5656 and a note under 5656,
    // the result is 5656. Without a match, any of the origin's CFOPs may come first.
    nfe::abrir(o,
               QStringLiteral("SELECT CFOP FROM NFSAIDI WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND "
                              "SERIE = :PSERIE ORDER BY CASE WHEN CFOP = :PCFOP THEN 0 ELSE 1 END"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PNUMNF"), origem},
                {QStringLiteral("PSERIE"), nfe::campo(cab, "SERIENFORIGEM")}, {QStringLiteral("PCFOP"), s.nop4}});
    if (o.IsEmpty()) {
      erro = QStringLiteral("Nota Fiscal Complementar ") + origem + QStringLiteral(" não encontrada na base de dados.");
      return true;
    }
    cfopOrigem = o.Fields(0).AsString().trimmed();
  }
  // Two forms of the number are needed. origemNota keeps the text as received, such as 00001234,
  // for the database lookups. origem becomes 1234 and is used only as a product code.
  const QString origemNota = origem;
  if (!origem.isEmpty()) {
    bool ok = false;
    const qlonglong n = origem.toLongLong(&ok);
    // This throws instead of filling erro. It runs before det and prod are created, so no loose
    // node is left behind.
    if (!ok) throw EErro(QStringLiteral("O número da nota de origem %1 não é um número inteiro.").arg(origem));
    origem = QString::number(n);
  }
  const QString k = tipoAjuste.trimmed();
  // The kind decides which total prices the item: TOTALNF for 1 and 5, TOTALICM for 4, and zero
  // for the rest. The same split returns in vProd, indTot, vPart and the goods total, so change
  // them together.
  const bool k15 = k == QLatin1String("1") || k == QLatin1String("5");
  const bool k4 = k == QLatin1String("4");
  xmlNodePtr det = s.novoDet(QStringLiteral("1"));
  xmlNodePtr prod = FCriarElemento(doc, "prod");
  // 3. cProd
  QString cProd;
  // Kinds 2, 3 and 4 have a fixed code that must agree with the cfop set in the description block.
  // Without a kind or an FCP complement, the number of the origin note is the product code, and
  // the CFOP steps in when there is no origin.
  if (k15) cProd = cfopProduto;
  else if (k == QLatin1String("2")) cProd = QStringLiteral("CFOP5949");
  else if (k == QLatin1String("3")) cProd = QStringLiteral("CFOP1604");
  else if (k4) cProd = QStringLiteral("CFOP1949");
  else if (contexto.complementoFcp) cProd = cfopProduto;
  else cProd = origem.isEmpty() ? cfopProduto : origem;
  // The kind-5 adjustment of an own-operation credit is an item of its own.
  if (!contexto.estornoCredito && !contexto.anulacaoFrete && k == QLatin1String("5") && contexto.ajusteIcmsST == 8) {
    // This path writes its own cProd and cEAN and returns, so it has to stay ahead of the common
    // tags below; otherwise prod would get them twice.
    nfe::tag(doc, prod, "cProd", cfopProduto);
    nfe::tag(doc, prod, "cEAN", s.gtin(false));
    prodSimples(prod, FTextoSemAcentos(FDescricaoOperacao(cn, codOper)), QStringLiteral("00000000"),
                QStringLiteral("0"), QStringLiteral("0"), totalNF);
    fimProd(prod, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), fciItem);
    fimSimples(det, prod, true, totalIcm);
    // The item counts in the goods total (indTot 1) with the invoice's total.
    totais.produtos = totalNF;
    return true;
  }
  nfe::tag(doc, prod, "cProd", cProd);
  nfe::tag(doc, prod, "cEAN", s.gtin(true));
  // A credit reversal wins over the freight flag: with both set, the note goes on to the
  // description block.
  if (!contexto.estornoCredito && contexto.anulacaoFrete) {
    // Freight annulment: the whole item.
    nfe::tag(doc, prod, "xProd", QStringLiteral("Anulação de valor relativo a aquisição de serviço de transporte"));
    nfe::tag(doc, prod, "NCM", QStringLiteral("00000000"));
    nfe::tag(doc, prod, "CFOP", s.nop4);
    nfe::tag(doc, prod, "uCom", QStringLiteral("UN"));
    nfe::tag(doc, prod, "qCom", QStringLiteral("1"));
    nfe::tag(doc, prod, "vUnCom", snValor(totalNF));
    nfe::tag(doc, prod, "vProd", snValor(totalNF));
    nfe::tag(doc, prod, "cEANTrib", QStringLiteral("SEM GTIN"));
    nfe::tag(doc, prod, "uTrib", QStringLiteral("UN"));
    nfe::tag(doc, prod, "qTrib", QStringLiteral("1"));
    nfe::tag(doc, prod, "vUnTrib", snValor(totalNF));
    nfe::tag(doc, prod, "indTot", QStringLiteral("1"));
    nfe::tag(doc, prod, "nItemPed", QStringLiteral("0"));
    nfe::tag(doc, prod, "nFCI", fciItem);
    PAnexarNo(det, prod);
    xmlNodePtr imposto = FCriarElemento(doc, "imposto");
    xmlNodePtr icms = FCriarElemento(doc, "ICMS");
    PAnexarNo(imposto, icms);
    // The regime comes from the branch record of the note's company here, not from s.simples as on
    // the other paths. It also decides whether IPI is written and which CST goes to PIS and
    // COFINS.
    if (FRegimeTributarioFilial(cn, codEmpresa) == 1) {
      xmlNodePtr g = FCriarElemento(doc, "ICMSSN900");
      nfe::tag(doc, g, "orig", QStringLiteral("0"));
      nfe::tag(doc, g, "CSOSN", QStringLiteral("900"));
      PAnexarNo(icms, g);
      s.pisCofins(imposto, QStringLiteral("99"));
    } else {
      xmlNodePtr g = FCriarElemento(doc, "ICMS90");
      nfe::tag(doc, g, "orig", QStringLiteral("0"));
      nfe::tag(doc, g, "CST", QStringLiteral("90"));
      nfe::tag(doc, g, "modBC", QStringLiteral("3"));
      nfe::tag(doc, g, "vBC", snValor(totalNF));
      // The rate comes from the first item row, because the header total alone does not tell it. A
      // note without rows gets 0.
      nfe::tag(doc, g, "pICMS", snValor(semItens ? 0 : nfe::numero(itens, "ALIQICM")));
      nfe::tag(doc, g, "vICMS", snValor(totalIcm));
      PAnexarNo(icms, g);
      xmlNodePtr ipi = FCriarElemento(doc, "IPI");
      nfe::tag(doc, ipi, "cEnq", QStringLiteral("999"));
      xmlNodePtr nt = FCriarElemento(doc, "IPINT");
      nfe::tag(doc, nt, "CST", QStringLiteral("53"));
      PAnexarNo(ipi, nt);
      PAnexarNo(imposto, ipi);
      s.pisCofins(imposto, QStringLiteral("08"));
    }
    PAnexarNo(det, imposto);
    PAnexarNo(infNFe, det);
    return true;
  }
  // 5. the description block
  const double totalIcmsST = nfe::numero(cab, "TOTALICMSST");
  const double totalFcp = nfe::numero(cab, "TOTALFCP"), totalFcpST = nfe::numero(cab, "TOTALFCPST");
  // These are the defaults for the branches below, which override only what differs. cest and
  // cBenef stay empty unless a branch sets them, the first only where there is an ST value.
  QString xProd, ncm = QStringLiteral("00"), cfop = s.nop4, cest, cBenef;
  // The order of the tests matters. A credit reversal comes before any kind, and a kind before the
  // complement flags. DIFAL is tested ahead of FCP, so a note that complements both is described
  // as DIFAL.
  if (contexto.estornoCredito) {
    // The total is cut to two decimals before it is spelled out, so stray digits beyond the cents
    // cannot change the words.
    xProd = QStringLiteral("ESTORNO DE CREDITO {") + FValorPorExtenso(FTruncarDecimais(2, totalNF)) + u'}';
  } else if (k == QLatin1String("1")) {
    xProd = nfe::campo(cab, "DESCTPOPERACAO").trimmed();
  } else if (k == QLatin1String("2")) {
    xProd = QStringLiteral("ICMS ST de Transporte");
    cfop = QStringLiteral("5949");
  } else if (k == QLatin1String("3")) {
    xProd = QStringLiteral("Ativo permanente - ICMS a ser apropriado");
    cfop = QStringLiteral("1604");
  } else if (k4) {
    xProd = QStringLiteral("Antecipacao do ICMS - Aquisicao/Recebimento de Arroz");
    cfop = QStringLiteral("1949");
  } else if (k == QLatin1String("5")) {
    xProd = FDescricaoOperacao(cn, codOper);
    if (totalIcmsST > 0) cest = QStringLiteral("0000000");
  } else if (contexto.complementoDifal) {
    xProd = QStringLiteral("Complemento de valor de DIFAL");
    ncm = QStringLiteral("00000000");
    if (contexto.complementoFcp && totalFcpST > 0) cest = QStringLiteral("0000000");
  } else if (contexto.complementoFcp) {
    xProd = QStringLiteral("Complemento de valor de FCP");
    ncm = QStringLiteral("00000000");
    if (totalFcpST > 0) cest = QStringLiteral("0000000");
  } else {
    xProd = nfe::campo(cab, "DESCTPOPERACAO").trimmed();
    ncm = QStringLiteral("00000000");
    if (totalIcmsST > 0) cest = QStringLiteral("0000000");
    // The parameter is queried only for finalidade 2, as the test on the left stops the evaluation
    // for other notes.
    if (contexto.finalidade == QLatin1String("2") &&
        nfe::texto(cn,
                   QStringLiteral("SELECT CAMPOINTEGER FROM PARADIVEMP WHERE ID_DESCRICAO = "
                                  "'ENVIARSEMCBENEFCOMPLEMENTO' AND ID_CODEMPRESA = :PCODEMPRESA"),
                   {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
            .toInt() == 1)
      cBenef = QStringLiteral("SEM CBENEF");
  }
  nfe::tag(doc, prod, "xProd", xProd);
  nfe::tag(doc, prod, "NCM", ncm);
  nfe::tag(doc, prod, "CEST", cest);
  nfe::tag(doc, prod, "cBenef", cBenef);
  nfe::tag(doc, prod, "CFOP", cfop);
  // 6. quantities and values
  const bool complementoImportacao =
    nfe::campo(cab, "TPOPERACAO") == QLatin1String("D") && cab.FieldByName(QStringLiteral("NOTACOMPLEMENTOIMPORTACAO")).AsInteger() == 1;
  nfe::tag(doc, prod, "uCom",
        contexto.ressarcimentoST || contexto.complementoFcp ? QStringLiteral("UN") : QStringLiteral("0"));
  if (k15) {
    nfe::tag(doc, prod, "qCom", contexto.ressarcimentoST ? QStringLiteral("1") : QStringLiteral("0"));
    nfe::tag(doc, prod, "vUnCom", contexto.ressarcimentoST ? snValor(totalNF) : QStringLiteral("0"));
    nfe::tag(doc, prod, "vProd", snValor(totalNF));
  } else if (k4) {
    nfe::tag(doc, prod, "qCom", QStringLiteral("1"));
    nfe::tag(doc, prod, "vUnCom", snValor(totalIcm));
    nfe::tag(doc, prod, "vProd", snValor(totalIcm));
  } else {
    nfe::tag(doc, prod, "qCom", contexto.notaImportacao && complementoImportacao ? QStringLiteral("1") : QStringLiteral("0"));
    nfe::tag(doc, prod, "vUnCom", QStringLiteral("0"));
    nfe::tag(doc, prod, "vProd", QStringLiteral("0.00"));
  }
  nfe::tag(doc, prod, "cEANTrib", s.gtin(true));
  nfe::tag(doc, prod, "uTrib", QStringLiteral("0"));
  nfe::tag(doc, prod, "qTrib", k4 ? QStringLiteral("1") : QStringLiteral("0"));
  nfe::tag(doc, prod, "vUnTrib", k4 ? snValor(totalIcm) : QStringLiteral("0"));
  nfe::tag(doc, prod, "vFrete", snValor(nfe::numero(cab, "FRETE")), false);
  // indTot follows the pricing: items of kinds 1, 5 and 4 carry a value and count in the total,
  // while the others have a zero vProd and stay out of it.
  nfe::tag(doc, prod, "indTot", k15 || k4 ? QStringLiteral("1") : QStringLiteral("0"));
  // 7-8. DI, nFCI
  if (entrada.infoImportacao && complementoImportacao) PGerarGrupoDI(doc, prod, *entrada.infoImportacao, QString(), true);
  nfe::tag(doc, prod, "nFCI", fciItem);
  // prod is still used after this: the comb group is added to it below. From here on det owns it,
  // and freeing det frees prod too.
  PAnexarNo(det, prod);
  // 9. comb of a fuel origin note
  if (!origemNota.isEmpty() && !k4 && FCfopCombustivel(cfopOrigem)) {
    // Reached only with an origin note whose CFOP counts as fuel. Kind 4 is left out, as its
    // origin CFOP is not looked up.
    QString anp, descAnp;
    PProdutoANPNota(cn, codEmpresa, serie, origemNota, anp, descAnp);
    xmlNodePtr comb = FCriarElemento(doc, "comb");
    nfe::tag(doc, comb, "cProdANP", anp);
    // Layout 4.00 of the NF-e or of the NFC-e of the logged company.
    const nfe::TValores logada = {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}};
    // The table is checked before the query is run, so a database without it answers false instead
    // of failing. Either of the two documents being on 4.00 is enough.
    const auto versao = [&](const QString& tabela) {
      return nfe::existeNoEsquema(cn, tabela) &&
             nfe::texto(cn, QStringLiteral("SELECT VERSAOLAYOUT FROM %1 WHERE CODEMPRESA = :PCODEMPRESA").arg(tabela),
                        logada)
                 .trimmed() == QLatin1String("4.00");
    };
    const bool layout400 = versao(QStringLiteral("PARANFE")) || versao(QStringLiteral("PARANFCE"));
    if (layout400) {
      nfe::tag(doc, comb, "descANP", nfe::limpo(descAnp));
      // The synthetic item has no product of its own: the LPG shares are those
      // of the origin note's product that carries the ANP code.
      if (anp.trimmed() == QLatin1String("210203001")) {
        const TParcelasGlp p = snParcelasGlp(cn, codEmpresa, serie, origemNota, anp.trimmed());
        nfe::tag(doc, comb, "pGLP", FValorXML(4, p.glp));
        nfe::tag(doc, comb, "pGNn", FValorXML(4, p.gasNacional));
        nfe::tag(doc, comb, "pGNi", FValorXML(4, p.gasImportado));
        // vPart repeats the vProd written above: the invoice total for kinds 1 and 5, zero for the
        // others that get here.
        nfe::tag(doc, comb, "vPart", snValor(k15 ? totalNF : k4 ? totalIcm : 0));
      }
    }
    nfe::tag(doc, comb, "UFCons", FFilial(cn, sessao.codEmpresaLogada).estado);
    PAnexarNo(prod, comb);
  }
  // 10-11. ICMS
  xmlNodePtr imposto = FCriarElemento(doc, "imposto");
  xmlNodePtr icms = FCriarElemento(doc, "ICMS");
  PAnexarNo(imposto, icms);
  const double baseIcm = nfe::numero(cab, "BASEICM"), baseST = nfe::numero(cab, "BASESUBSTRIB");
  if (s.simples) {
    const QString csosn = FCSOSNEspecial(cn, codEmpresa, nfe::campo(cab, "SERIENFORIGEM"), origemNota,
                                         cab.FieldByName(QStringLiteral("CONTRIBUINTEICMS")).AsInteger() == 1);
    // Code 400 has no group of its own in the layout and is written inside ICMSSN102. Any other
    // code names its group directly, so 900 gives ICMSSN900.
    xmlNodePtr g = FCriarElemento(doc, csosn == QLatin1String("400") ? QStringLiteral("ICMSSN102")
                                                                    : QStringLiteral("ICMSSN") + csosn);
    nfe::tag(doc, g, "orig", QStringLiteral("0"));
    nfe::tag(doc, g, "CSOSN", csosn);
    if (csosn == QLatin1String("900")) {
      nfe::tag(doc, g, "modBC", QStringLiteral("0"));
      nfe::tag(doc, g, "vBC", snValor(baseIcm));
      // The header's value and base give the effective rate: ICMS of 180 over a base of 1000 is
      // 18. A zero base gives 0. pICMSST below follows the same rule with the ST figures.
      nfe::tag(doc, g, "pICMS", snValor(baseIcm > 0 ? totalIcm / baseIcm * 100 : 0));
      nfe::tag(doc, g, "vICMS", snValor(totalIcm));
      nfe::tag(doc, g, "modBCST", QStringLiteral("4"));
      nfe::tag(doc, g, "pMVAST", snValor(snMvaST(cab)));
      nfe::tag(doc, g, "vBCST", snValor(baseST));
      nfe::tag(doc, g, "pICMSST", snValor(baseST > 0 ? totalIcmsST / baseST * 100 : 0));
      nfe::tag(doc, g, "vICMSST", snValor(totalIcmsST));
      nfe::tag(doc, g, "pCredSN", QStringLiteral("0.00"));
      nfe::tag(doc, g, "vCredICMSSN", QStringLiteral("0.00"));
    }
    PAnexarNo(icms, g);
    // The goods total is set only where the item is priced or a credit is appropriated. In the
    // other cases it keeps the value it came in with.
    if (k15 || contexto.apropriacaoCredito) totais.produtos = totalNF;
    else if (k4) totais.produtos = totalIcm;
  } else {
    QString grupo;
    // Group 90 is tested first, so an FCP complement that also has an ICMS ST total or base gets
    // 90, not 00 or 10. For kind 5 alone, CLIENTEEMPRESANFE must be 0; otherwise the remaining
    // conditions decide.
    if ((ajuste >= 1 && ajuste <= 4) || (k == QLatin1String("5") && cab.FieldByName(QStringLiteral("CLIENTEEMPRESANFE")).AsInteger() == 0) ||
        totalIcmsST > 0 || baseST > 0 || contexto.estornoCredito || contexto.apropriacaoCredito || contexto.ressarcimentoST)
      grupo = QStringLiteral("90");
    else if (contexto.complementoFcp) {
      if (totalFcp > 0) grupo = QStringLiteral("00");
      else if (totalFcpST > 0) grupo = QStringLiteral("10");
      else {
        // No FCP nor FCP-ST to complement: no ICMS group fits.
        erro = QStringLiteral("Nota fiscal %1 de complemento de FCP sem valor de FCP nem de FCP ST.").arg(numNf);
        // Two frees are needed because imposto has not been attached to det yet. The first takes
        // the icms node along, and the second takes prod with its comb.
        xmlFreeNode(imposto);
        xmlFreeNode(det);
        return true;
      }
    } else {
      grupo = FRestituiICMSST(cn, codOper) ? QStringLiteral("90") : QStringLiteral("00");
    }
    // Group name and CST come from the same string, so they cannot disagree.
    xmlNodePtr g = FCriarElemento(doc, QStringLiteral("ICMS") + grupo);
    nfe::tag(doc, g, "orig", QStringLiteral("0"));
    nfe::tag(doc, g, "CST", grupo);
    nfe::tag(doc, g, "modBC", QStringLiteral("3"));
    const double aliq = nfe::numero(cab, "ALIQICMS");
    // The header's rate wins. Without it the rate is worked out: 120 of ICMS over a base of 1000
    // gives 12, and with no base it is 0.
    const double r = aliq > 0 ? aliq : baseIcm > 0 ? totalIcm / baseIcm * 100 : 0;
    const auto zeros = [&] {
      nfe::tag(doc, g, "vBC", QStringLiteral("0.00"));
      nfe::tag(doc, g, "pICMS", QStringLiteral("0.00"));
      nfe::tag(doc, g, "vICMS", QStringLiteral("0.00"));
    };
    if (!k15 && !contexto.apropriacaoCredito) {
      if (contexto.complementoFcp) {
        totais.produtos = totalNF;
        // The note complements only the FCP, so its own ICMS is written as zeros; the tags are
        // still there because the FCP ones must follow them.
        zeros();
        if (totalFcp > 0) {
          nfe::tag(doc, g, "pFCP", snValor(nfe::numero(cab, "ALIQFCPCOMPLEMENTO")));
          nfe::tag(doc, g, "vFCP", snValor(totalFcp));
        } else if (totalFcpST > 0) {
          // The FCP ST values come at the end of the group, so the own FCP and the ST fields
          // before them are filled with zeros to keep the sequence.
          for (const char* e : {"vBCFCP", "pFCP", "vFCP"}) nfe::tag(doc, g, e, QStringLiteral("0.00"));
          nfe::tag(doc, g, "modBCST", QStringLiteral("0"));
          for (const char* e : {"vBCST", "pICMSST", "vICMSST"}) nfe::tag(doc, g, e, QStringLiteral("0.00"));
          // The base is a fixed 100. The text in infAdProd at the end states the same 100,00, so
          // both must change together.
          nfe::tag(doc, g, "vBCFCPST", snValor(100));
          nfe::tag(doc, g, "pFCPST", snValor(nfe::numero(cab, "ALIQFCPSTCOMPLEMENTO")));
          nfe::tag(doc, g, "vFCPST", snValor(totalFcpST));
        }
      } else if (k4) {
        // For kind 4 the ICMS amount is already the price of the item, so it is not stated again
        // as tax.
        zeros();
        totais.produtos = totalIcm;
      } else {
        nfe::tag(doc, g, "vBC", snValor(baseIcm));
        nfe::tag(doc, g, "pICMS", snValor(r));
        nfe::tag(doc, g, "vICMS", snValor(totalIcm));
      }
    } else {
      // Kinds 1 and 5 and the credit appropriation state no own ICMS. Their amount appears as the
      // goods total.
      zeros();
      totais.produtos = totalNF;
    }
    if ((totalIcmsST > 0 || baseST > 0) && grupo == QLatin1String("90")) {
      nfe::tag(doc, g, "modBCST", QStringLiteral("4"));
      nfe::tag(doc, g, "pMVAST", snValor(snMvaST(cab)));
      nfe::tag(doc, g, "vBCST", snValor(baseST));
      // The ST rate of a complement is written as a whole number.
      nfe::tag(doc, g, "pICMSST", FValorXML(0, baseST > 0 ? totalIcmsST / baseST * 100 : 0));
      nfe::tag(doc, g, "vICMSST", snValor(totalIcmsST));
    }
    PAnexarNo(icms, g);
  }
  // 13. IPI, II, PIS and COFINS
  PGerarIPIComplemento(sessao, contexto, doc, imposto, cab, nfe::numero(cab, "TOTALIPI"), nfe::numero(cab, "BASEIPI"));
  // The import tax group has to be written at this point, after IPI and before PIS.
  if (contexto.notaImportacao && complementoImportacao)
    PGerarGrupoIIValores(doc, imposto, nfe::numero(cab, "TOTALBCII"), nfe::numero(cab, "TOTALII"));
  s.pisCofins(imposto, k == QLatin1String("1") ? QStringLiteral("08") : QString());
  // 14. the DIFAL of the complement, from the header's totals
  if (contexto.complementoDifal) {
    const QString uf = nfe::campo(cab, "ESTADO").trimmed();
    const double vFcp = nfe::numero(cab, "TOTALFCPUFDEST");
    double pFcp = TImpostoBO::getInstancia(cn, sessao.codEmpresaLogada)->AliquotaFCP(uf);
    // An FCP value without a registered rate is taken at 2 percent. Otherwise the base in the next
    // step would come out as 0 beside a non-zero value.
    if (pFcp == 0 && vFcp > 0) pFcp = 2;
    // The header brings the value but no base, so the base is worked backwards: 20 of FCP at 2
    // percent gives 1000. Either one being zero gives 0 and avoids the division.
    const double vBcFcp = vFcp != 0 && pFcp != 0 ? vFcp / (pFcp / 100) : 0;
    const double vDest = nfe::numero(cab, "TOTALICMSUFDEST"), vRemet = nfe::numero(cab, "TOTALICMSUFREMET");
    const double pDest = nfe::numero(cab, "ALIQICMSUFDEST");
    const double pInter = TImpostoBO::AliquotaInterestadual(FFilial(cn, sessao.codEmpresaLogada).estado, uf);
    const double diferenca = std::abs(pInter - pDest);
    // The DIFAL base is also worked backwards, from both states' shares and the gap between the
    // rates. Shares of 60 and 0 with rates of 18 and 12 give 60 / 0.06 = 1000. Equal rates give 0
    // instead of a division by zero.
    const double vBc = vDest + vRemet != 0 && diferenca != 0 ? (vDest + vRemet) / (diferenca / 100) : 0;
    xmlNodePtr u = FCriarElemento(doc, "ICMSUFDest");
    nfe::tag(doc, u, "vBCUFDest", snValor(vBc));
    nfe::tag(doc, u, "vBCFCPUFDest", snValor(vBcFcp));
    nfe::tag(doc, u, "pFCPUFDest", snValor(pFcp));
    nfe::tag(doc, u, "pICMSUFDest", snValor(pDest));
    nfe::tag(doc, u, "pICMSInter", snValor(pInter));
    // The sharing percentage depends on the issue date of the note, not on the current day.
    nfe::tag(doc, u, "pICMSInterPart", snValor(TImpostoBO::PercentualPartilha(cab.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime())));
    nfe::tag(doc, u, "vFCPUFDest", snValor(vFcp));
    nfe::tag(doc, u, "vICMSUFDest", snValor(vDest));
    nfe::tag(doc, u, "vICMSUFRemet", snValor(vRemet));
    PAnexarNo(imposto, u);
  }
  // 15.
  PAnexarNo(det, imposto);
  if (contexto.complementoFcp) {
    using nfe::moeda;
    QString texto;
    // FCP comes before FCP ST, the same precedence as in the choice of the ICMS group, so the text
    // describes the values that were written.
    if (totalFcp > 0)
      texto = QStringLiteral("Valor BC FCP: 100,00 Aliquota FCP: ") + moeda(nfe::numero(cab, "ALIQFCPCOMPLEMENTO")) +
              QStringLiteral(" Valor FCP: ") + moeda(totalFcp);
    else if (totalFcpST > 0)
      texto = QStringLiteral("Valor BC FCP ST: 100,00 Aliquota FCP ST: ") + moeda(nfe::numero(cab, "ALIQFCPSTCOMPLEMENTO")) +
              QStringLiteral(" Valor FCP ST: ") + moeda(totalFcpST);
    texto = texto.trimmed().left(500);
    // The text is empty when neither FCP value is above zero. Such a note can still get here under
    // Simples Nacional or with group 90, and then has no infAdProd.
    if (!texto.isEmpty()) nfe::tag(doc, det, "infAdProd", texto);
  }
  // Only the finished det joins infNFe, so the error exits above leave the document without a
  // partial item.
  PAnexarNo(infNFe, det);
  return true;
}
