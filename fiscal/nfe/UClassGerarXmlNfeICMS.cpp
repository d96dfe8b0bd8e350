// The ICMS group of one item: the Simples Nacional groups by CSOSN, the
// regular groups by CST, ICMSST for substitution items passed on, with the
// substitution, poverty-fund, deferral, relief and withheld-ST parts.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UConversao.h"
#include "commerce/products/UGruposUnidadesDao.h"
#include "commerce/products/UUnidades.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UNumeros.h"
#include <QSet>

namespace {

using G = TClassGerarXmlNfe;

double icmsNum(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsFloat();
}

QString icmsTxt(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsString();
}

QString icmsV2(double v)
{
  return G::FValorXML(2, v);
}

// A value rounded to 3 places and then written with 2.
QString icmsV3a2(double v)
{
  // Not interchangeable with icmsV2: if halves round up, 10.0046 becomes 10.005 and then 10.01,
  // where a single rounding gives 10.00.
  return G::FValorXML(2, FArredondaDecimais(v, 3));
}

// The integer of a PARADIVEMP key of the branch (0 without it).
int icmsChaveFilial(TConexaoBanco* conexao, const QString& codEmpresa, const QString& chave)
{
  return TClassGerarXmlNfe::FInteiroParadivEmp(conexao, codEmpresa, chave);
}

bool icmsSim(TConexaoBanco* conexao, const QString& sql, const nfe::TValores& valores = {})
{
  // Only an exact "S" counts as yes; a lowercase "s" does not.
  return nfe::texto(conexao, sql, valores) == QLatin1String("S");
}

// The values of one call, prepared as the groups write them.
struct TEscritorICMS {
  // The references are not copies: the session, context, parameters and both rows must outlive
  // this object, and the rows must stay on the same record while it writes.
  const TSessaoNFe& sessao;
  TContextoNFe& contexto;
  const TParametrosImpostoNFe& par;
  xmlDocPtr doc;
  const TConsulta& item;
  const TConsulta& cab;

  bool interestadual = false, anp = false, substituicao = false;
  QString cst, orig;
  double mva = 0;
  // Ready-made texts, filled by preparar and empty before it. PAdicionarTag drops empty values, so
  // writing a group without preparar would silently lose tags. Most conditions read the raw
  // columns instead of these texts.
  QString vBC, pICMS, pRedBC, vICMS, vBCST, vICMSST, pRedBCST, pICMSST, vBCFCPST, pFCPST, vFCPST;
  QString vBCFCP, pFCP, vFCP, pDif, vICMSDif, vICMSDeson, motDesICMS, pCredSN, vCredICMSSN;
  bool desonerado = false, pauta = false, tetoPreco = false;

  TEscritorICMS(const TSessaoNFe& s, TContextoNFe& c, const TParametrosImpostoNFe& p, xmlDocPtr d, const TConsulta& i,
                const TConsulta& h)
    : sessao(s), contexto(c), par(p), doc(d), item(i), cab(h)
  {
  }

  void tag(xmlNodePtr g, const char* nome, const QString& valor)
  {
    // Both flags are true, so "0.00" is written. A tag that must vanish at zero needs its own test
    // before the call, as pRedBCST has.
    G::PAdicionarTag(doc, g, nome, valor, true, true);
  }
  xmlNodePtr grupo(const QString& nome) { return G::FCriarElemento(doc, nome); }

  // Must run once before simples or regular. The parameter affects just the ST rate, which in the
  // Simples Nacional case can come from the customer's state.
  void preparar(bool simples)
  {
    // A plain text comparison of the logged branch's state with the ESTADO column of the header.
    interestadual = par.ufFilial != icmsTxt(cab, "ESTADO");
    anp = G::FProdutoAnpListado(icmsTxt(item, "CODPRODANP"));
    substituicao = icmsTxt(item, "SUBSTRIB") == QLatin1String("S");
    const QString codTribut = icmsTxt(item, "CODTRIBUT");
    // CODTRIBUT joins origin and CST: "060" gives origin "0" and CST "60".
    cst = codTribut.mid(1, 2);
    orig = codTribut.left(1);
    // MVA: the product's own rate under the rule or for a purchase return, else
    // the stored base percentage less 100.
    if (par.regraMvaProduto() || par.devolucaoCompra) {
      mva = FArredondaDecimais(icmsNum(item, "PERCIVASUBSTRIBSAIDA"), 2);
    } else {
      const double percBaseST = icmsNum(item, "PERCBASEST");
      // A stored 140 means a margin of 40.00, while 35 is taken as the margin itself and stays
      // 35.00.
      mva = FArredondaDecimais(percBaseST, 2);
      if (percBaseST > 100) mva -= 100;
    }
    vBC = icmsV2(icmsNum(item, "VLRBASEICMS"));
    pICMS = icmsV2(icmsNum(item, "ALIQICM"));
    // The column holds the part of the base that is taxed, and the tag wants the reduction: 60
    // gives "40.00".
    pRedBC = icmsV2(100 - icmsNum(item, "PERCBASEICMS"));
    vICMS = icmsV3a2(icmsNum(item, "VLRICMS"));
    vBCST = icmsV2(icmsNum(item, "VLRBASEICMSST"));
    vICMSST = icmsV2(icmsNum(item, "VLRICMSST"));
    pRedBCST = icmsV2(icmsNum(item, "REDBASEST"));
    const double aliqST = icmsNum(item, "ALIQICMSST");
    // The customer's state rate is looked up just when a Simples Nacional item carries no ST rate
    // of its own.
    if (simples && aliqST <= 0) pICMSST = icmsV2(G::FAliquotaICMSUFCliente(sessao.conexao, icmsTxt(cab, "CODCLIENTE")));
    else pICMSST = icmsV2(aliqST);
    vBCFCPST = vBCST;
    pFCPST = icmsV2(icmsNum(item, "ALIQFCPST"));
    vFCPST = icmsV2(icmsNum(item, "VALORFCPST"));
    vBCFCP = vBC;
    pFCP = icmsV2(icmsNum(item, "ALIQFCP"));
    vFCP = icmsV2(icmsNum(item, "VALORFCP"));
    if (interestadual && icmsTxt(cab, "TIPOCLIENTE") == QLatin1String("0") &&
        cab.FieldByName(QStringLiteral("CONTRIBUINTEICMS")).AsInteger() == 0) {
      // The FCP of a sale to a non-contributor of another state goes with the
      // destination group; the rate is written as the schema's zero.
      vBCFCP = QStringLiteral("0");
      pFCP = QStringLiteral("0.00");
      vFCP = QStringLiteral("0");
    }
    // Four places, unlike the other percentages here, so 33.3333 is not cut to 33.33.
    pDif = G::FValorXML(4, icmsNum(item, "PERCDIFERIM"));
    vICMSDif = icmsV2(icmsNum(item, "VALORICMSDIFERIM"));
    desonerado = item.FieldByName(QStringLiteral("ICMSDESONERADO")).AsInteger() == 1;
    vICMSDeson = icmsV2(icmsNum(item, "VLRICMSDESONERADO"));
    motDesICMS = icmsTxt(item, "MOTIVODESONERACAO");
    pCredSN = icmsV2(par.aliqCredito);
    vCredICMSSN = icmsV2(icmsNum(item, "VLRAPROVCREDITOICMS"));
    // The margin keeps floating-point residue from counting as a fixed price; 0.01 passes and
    // 0.001 does not.
    pauta = icmsNum(item, "VLRPAUTAFISCAL") - 0.001 > 0;
    tetoPreco = icmsNum(item, "PRECOMAXVENDA") > 0;
  }

  // ---- Simples Nacional ----
  void stSN(xmlNodePtr g)
  {
    // With a fixed price the base does not come from a margin, so pMVAST is left out. The tags go
    // out in call order, and the schema fixes that order, so do not rearrange the calls.
    if (pauta) {
      tag(g, "modBCST", QStringLiteral("5"));
    } else {
      tag(g, "modBCST", QStringLiteral("4"));
      tag(g, "pMVAST", icmsV2(mva));
    }
    // Tests the number because tag would write "0.00" for an item without reduction.
    if (icmsNum(item, "REDBASEST") > 0) tag(g, "pRedBCST", pRedBCST);
    tag(g, "vBCST", vBCST);
    tag(g, "pICMSST", pICMSST);
    tag(g, "vICMSST", vICMSST);
  }

  void creditoSN(xmlNodePtr g)
  {
    tag(g, "pCredSN", pCredSN);
    tag(g, "vCredICMSSN", vCredICMSSN);
  }

  void simples(xmlNodePtr icms)
  {
    // Four characters: "0102" gives origin "0" and CSOSN "102". The origin comes from here and not
    // from CODTRIBUT, which regular uses.
    const QString codCsosn = icmsTxt(item, "CODCSOSN");
    const QString csosn = codCsosn.mid(1, 3);
    const QString origem = codCsosn.left(1);
    // Attaches the group at once and writes orig and CSOSN first, so each branch adds just what
    // follows them.
    auto abrir = [&](const char* nome) {
      xmlNodePtr g = grupo(QString::fromLatin1(nome));
      G::PAnexarNo(icms, g);
      tag(g, "orig", origem);
      tag(g, "CSOSN", csosn);
      return g;
    };
    if (csosn == QLatin1String("101")) {
      creditoSN(abrir("ICMSSN101"));
    } else if (csosn == QLatin1String("102") || csosn == QLatin1String("103") || csosn == QLatin1String("300") ||
               csosn == QLatin1String("400")) {
      // The four codes share one group name, while the CSOSN tag still carries the item's own
      // code.
      abrir("ICMSSN102");
    } else if (csosn == QLatin1String("201")) {
      xmlNodePtr g = abrir("ICMSSN201");
      stSN(g);
      fcpST(g);
      creditoSN(g);
    } else if (csosn == QLatin1String("202") || csosn == QLatin1String("203")) {
      xmlNodePtr g = abrir("ICMSSN202");
      stSN(g);
      fcpST(g);
    } else if (csosn == QLatin1String("500")) {
      // retido returns without writing when the item is not marked for substitution, leaving the
      // group with orig and CSOSN.
      retido(abrir("ICMSSN500"), QStringLiteral("ICMSSN500"));
    } else if (csosn == QLatin1String("900")) {
      xmlNodePtr g = abrir("ICMSSN900");
      tag(g, "modBC", pauta ? QStringLiteral("1") : QStringLiteral("0"));
      tag(g, "vBC", vBC);
      tag(g, "pRedBC", pRedBC);
      tag(g, "pICMS", pICMS);
      tag(g, "vICMS", vICMS);
      // The FCP-ST elements belong to the ST part: never without it.
      if (vICMSST.toDouble() - 0.001 > 0) {
        stSN(g);
        fcpST(g);
      }
      creditoSN(g);
    }
    // Any other CSOSN leaves ICMS empty, for the schema to refuse.
  }

  // ---- regular ----
  void fcp(xmlNodePtr g, bool comBase)
  {
    // Any failed condition drops the whole FCP part: another layout version, no own ICMS, no rate
    // or no value.
    if (!par.layout400 || icmsNum(item, "VLRICMS") <= 0 || icmsNum(item, "ALIQFCP") <= 0 ||
        icmsNum(item, "VALORFCP") == 0)
      return;
    // CST 00 asks for no base, because its group in the schema has pFCP and vFCP but no vBCFCP.
    if (comBase) tag(g, "vBCFCP", vBCFCP);
    tag(g, "pFCP", pFCP);
    tag(g, "vFCP", vFCP);
  }

  // The schema takes vBCFCPST, pFCPST and vFCPST together or not at all: an
  // item missing any of the three (an FCP-ST rate without a value, say)
  // writes none of them.
  void fcpST(xmlNodePtr g)
  {
    // The conditions use the unrounded columns, whereas the tags carry the texts rounded to 2
    // places.
    if (!par.layout400 || icmsNum(item, "VLRICMSST") <= 0 || icmsNum(item, "ALIQFCPST") <= 0) return;
    if (!(icmsNum(item, "VLRBASEICMSST") > 0) || !(icmsNum(item, "VALORFCPST") > 0)) return;
    tag(g, "vBCFCPST", vBCFCPST);
    tag(g, "pFCPST", pFCPST);
    tag(g, "vFCPST", vFCPST);
  }

  void desoneracao(xmlNodePtr g)
  {
    // Amount and reason go together, governed by the item's flag and not by the amount.
    if (!desonerado) return;
    tag(g, "vICMSDeson", vICMSDeson);
    tag(g, "motDesICMS", motDesICMS);
  }

  void stCST(xmlNodePtr g, bool comReducao, const QString& aliquotaST)
  {
    // A fixed price wins over a maximum price. Just the last case, where neither exists, uses the
    // margin and writes pMVAST.
    if (tetoPreco) {
      tag(g, "modBCST", pauta ? QStringLiteral("5") : QStringLiteral("0"));
    } else if (pauta) {
      tag(g, "modBCST", QStringLiteral("5"));
    } else {
      tag(g, "modBCST", QStringLiteral("4"));
      tag(g, "pMVAST", icmsV2(mva));
    }
    if (comReducao && icmsNum(item, "REDBASEST") > 0) tag(g, "pRedBCST", pRedBCST);
    tag(g, "vBCST", vBCST);
    // The caller picks the rate, since CST 10 may use the own ICMS rate here.
    tag(g, "pICMSST", aliquotaST);
    tag(g, "vICMSST", vICMSST);
  }

  void proprio(xmlNodePtr g, bool comReducao)
  {
    // The reduction has to come before the base, as the schema orders them.
    if (comReducao) tag(g, "pRedBC", pRedBC);
    tag(g, "vBC", vBC);
    tag(g, "pICMS", pICMS);
    tag(g, "vICMS", vICMS);
  }

  void regular(xmlNodePtr icms)
  {
    bool ok = false;
    const int cstNumero = cst.toInt(&ok);
    // An empty or non-numeric CST stops here, before a group is created with a name built from it.
    if (!ok) throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(cst));
    // ICMSST instead of the CST group: a listed fuel with CST 60, or a
    // substitution item of CST 41 or 60 passed on to another state.
    if (substituicao && ((cstNumero == 60 && anp) || ((cstNumero == 41 || cstNumero == 60) && interestadual && !anp))) {
      // For example, CST 41 sold to another state takes this path when the product is not a listed
      // fuel; a listed fuel with CST 41 goes on to ICMS40.
      xmlNodePtr g = grupo(QStringLiteral("ICMSST"));
      tag(g, "orig", orig);
      tag(g, "CST", cst);
      retido(g, QStringLiteral("ICMSST"));
      G::PAnexarNo(icms, g);
      return;
    }
    const bool isento = cstNumero == 40 || cstNumero == 41 || cstNumero == 50;
    // CST 40, 41 and 50 share ICMS40 and differ in the CST tag. Other names use the text and not
    // the number, so CST 00 gives "ICMS00" with both zeros.
    xmlNodePtr g = grupo(isento ? QStringLiteral("ICMS40") : QStringLiteral("ICMS") + cst);
    tag(g, "orig", orig);
    tag(g, "CST", cst);
    if (cstNumero == 0 || cstNumero == 10 || cstNumero == 20 || cstNumero == 51 || cstNumero == 70 || cstNumero == 90) {
      // A fixed price gives "1". Otherwise the value is "3", or "0" for CST 10 and 70 when the
      // product's own margin rule applies.
      QString modBC = pauta ? QStringLiteral("1") : QStringLiteral("3");
      if (!pauta && (cstNumero == 10 || cstNumero == 70) && par.regraMvaProduto()) modBC = QStringLiteral("0");
      tag(g, "modBC", modBC);
    }
    switch (cstNumero) {
    case 0:
      proprio(g, false);
      fcp(g, false);
      break;
    case 10:
      proprio(g, false);
      fcp(g, true);
      // The ST rate is the item's ST rate when SUBSTRIBSAIDA is on, else its own ICMS rate. CST
      // 30, 70 and 90 use the ST rate without this switch.
      stCST(g, true, par.subsTribSaida ? pICMSST : pICMS);
      fcpST(g);
      break;
    case 20:
      proprio(g, true);
      fcp(g, true);
      desoneracao(g);
      break;
    case 30:
      stCST(g, false, pICMSST);
      fcpST(g);
      desoneracao(g);
      break;
    case 40:
    case 41:
    case 50: desoneracao(g); break;
    case 51: {
      tag(g, "pRedBC", pRedBC);
      tag(g, "vBC", vBC);
      tag(g, "pICMS", pICMS);
      const double percDif = icmsNum(item, "PERCDIFERIM");
      // The operation's ICMS is the deferred part plus the part due: 60 deferred and 40 due give
      // "100.00". Without a deferral percentage it equals vICMS.
      tag(g, "vICMSOp",
          percDif - 0.0001 > 0 ? icmsV2(icmsNum(item, "VALORICMSDIFERIM") + icmsNum(item, "VLRICMS")) : vICMS);
      tag(g, "pDif", pDif);
      tag(g, "vICMSDif", vICMSDif);
      tag(g, "vICMS", vICMS);
      fcp(g, true);
      break;
    }
    case 60:
      // A substitution item that gets here is in-state and not a listed fuel, since the others
      // returned with ICMSST above. Items without substitution keep just orig and CST.
      if (!interestadual && substituicao) retido(g, QStringLiteral("ICMS60"));
      break;
    case 61:
      // Quantity and rate per unit need four places; the amount in money takes two.
      tag(g, "qBCMonoRet", G::FValorXML(4, icmsNum(item, "BCMONORET")));
      tag(g, "adRemICMSRet", G::FValorXML(4, icmsNum(item, "ADREMICMSRET")));
      tag(g, "vICMSMonoRet", icmsV2(icmsNum(item, "ICMSMONORET")));
      break;
    case 70:
      proprio(g, true);
      fcp(g, true);
      stCST(g, true, pICMSST);
      fcpST(g);
      desoneracao(g);
      break;
    case 90:
      proprio(g, false);
      fcp(g, true);
      // Tests the rounded text, so an ST amount of 0.004 counts as "0.00" and no ST or FCP-ST tag
      // is written.
      if (vICMSST.toDouble() - 0.001 > 0) {
        stCST(g, true, pICMSST);
        fcpST(g);
      }
      desoneracao(g);
      break;
    // A CST without a case still gets its group attached, holding orig and CST.
    default: break;
    }
    G::PAnexarNo(icms, g);
  }

  // ---- ST withheld earlier ----
  void retido(xmlNodePtr g, const QString& nomeGrupo)
  {
    // Shared by ICMSST, ICMS60 and ICMSSN500. The group name decides which switches apply and
    // whether the destination tags are written.
    if (!substituicao) return;
    TConexaoBanco* cn = sessao.conexao;
    const bool grupoST = nomeGrupo == QLatin1String("ICMSST");
    const QString codEmpresa = icmsTxt(cab, "CODEMPRESA");
    const QString codProd = icmsTxt(item, "CODPROD");
    const QString codOper = icmsTxt(cab, "CODOPER");
    // 1. the switches
    TConsulta sw(cn);
    nfe::abrir(sw, QStringLiteral("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
               {{QStringLiteral("PCHAVE"), QStringLiteral("GERATAGSICMSSTFCPRETIDO")}});
    // Off when the row is missing. It matters for ICMSST alone; the other groups write the FCP
    // retention without asking it.
    const bool fcpNoST = !sw.IsEmpty() && sw.Fields(0).AsInteger() != 0;
    const bool dataAlcancada = G::FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10"));
    // 2. the quantity in the stock unit
    double fator = 1;
    if (auto u = TUnidadeBO::getInstancia()->getUnidade(icmsTxt(item, "UNIDADESAIDA").trimmed()))
      fator = u->GetFatorconversao();
    // The amounts fetched below are per stock unit: 2 boxes with a factor of 12 make q = 24.
    const double q = icmsNum(item, "QTDE") * fator;
    // 3. per unit: base, withheld ST, own ICMS
    const QDate data = cab.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
    const QString codGrade = icmsTxt(item, "CODGRADE");
    double b = 0, s = 0, o = 0, aliqIgnorada = 0;
    // Fills b, s and o by reference. The false asks for the ST figures, and the rate returned by
    // this call is not used; the later call with true asks for the FCP ones.
    G::PCalcularSTRetido(sessao, b, s, o, aliqIgnorada, false, codProd, codGrade, data);
    // 4. the rate borne by the final consumer
    double r = G::FAliquotaFCPPerfil(sessao, codProd, codEmpresa, codOper);
    // The state's FCP rate steps in when the profile has none.
    if (r == 0) r = G::FAliquotaFCPPorUF(sessao, codProd);
    const double aliqInterna = G::FAliquotaInternaUF(sessao);
    // An internal rate of 18 and an FCP of 2 give a pST of 20.00.
    const double pST = aliqInterna + r;
    // 5. the ST retention
    const QString vBCSTRet = icmsV2(s > 0 ? b * q : 0);
    const QString pSTTexto = icmsV2(s > 0 ? pST : 0);
    const QString vICMSSubstituto = icmsV2(o > 0 ? o * q : 0);
    const QString vICMSSTRet = icmsV2(s > 0 ? s * q : 0);
    if (grupoST) {
      tag(g, "vBCSTRet", vBCSTRet);
      // In ICMSST the date governs both pST and vICMSSubstituto. In the other groups pST follows
      // the branch's key and the date governs just vICMSSubstituto.
      if (dataAlcancada) {
        tag(g, "pST", pSTTexto);
        tag(g, "vICMSSubstituto", vICMSSubstituto);
      }
      tag(g, "vICMSSTRet", vICMSSTRet);
    } else {
      // Each document module has its own key, so the retention can be switched on for one and off
      // for the other.
      const QString chave = sessao.codigoModulo == QLatin1String("NFC")
                              ? QStringLiteral("ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFCE")
                              : QStringLiteral("ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE");
      if (icmsChaveFilial(cn, codEmpresa, chave) == 1) {
        tag(g, "vBCSTRet", vBCSTRet);
        tag(g, "pST", pSTTexto);
        if (dataAlcancada) tag(g, "vICMSSubstituto", vICMSSubstituto);
        tag(g, "vICMSSTRet", vICMSSTRet);
      }
    }
    // 6. the FCP-ST retention
    double fb = 0, fv = 0, fo = 0, fr = 0;
    G::PCalcularSTRetido(sessao, fb, fv, fo, fr, true, codProd, codGrade, data);
    // The rate is sought in order: the withheld record, the product's profile, the state. The
    // first that is not zero stays.
    if (fr == 0) fr = G::FAliquotaFCPPerfil(sessao, codProd, codEmpresa, codOper);
    if (fr == 0) fr = G::FAliquotaFCPPorUF(sessao, codProd);
    if (fr > 0) {
      // A base without a value gets one from the rate: 10 at 2% gives 0.20.
      if (fv == 0 && fb > 0) fv = fb * fr / 100;
      fb = FArredondaDecimais(fb, 2);
      fv = FArredondaDecimais(fv, 2);
      if (fb > 0 && fv > 0) {
        // Rounding can pull base and value apart, so the base is rebuilt from the rounded value.
        // With base 10.33 and rate 2, the value 0.2066 becomes 0.21, and the base becomes 0.21 ×
        // 100 / 2 = 10.50.
        const double calculada = FArredondaDecimais(fv * 100 / fr, 2);
        if (qAbs(calculada - fb) > 0.001) fb = calculada;
      }
    }
    // 7.
    if (fv > 0 && fb > 0 && fr > 0 && (!grupoST || fcpNoST)) {
      // The quantity comes in after the per-unit correction, which keeps the rate consistent: 24
      // units give 252.00 and 5.04, still 2%.
      fb = FArredondaDecimais(fb * q, 2);
      tag(g, "vBCFCPSTRet", icmsV2(fb));
      tag(g, "pFCPSTRet", icmsV2(fr));
      fv = FArredondaDecimais(fv * q, 2);
      tag(g, "vFCPSTRet", icmsV2(fv));
      // Adds the rounded amount just written, so the sum agrees with the item tags.
      contexto.somaFcpSTRetido += fv;
    }
    // 8.
    if (fv == 0 && icmsNum(item, "VALORFCP") > 0) contexto.somaFcpSemRetencao += icmsNum(item, "VALORFCP");
    // 9. the destination's ST
    if (grupoST) {
      tag(g, "vBCSTDest", icmsV2(s > 0 ? q * b : 0));
      // The same base as vBCSTRet at the customer's state rate: 240.00 at 18% gives 43.20. The
      // rate is looked up just when there is withheld tax.
      tag(g, "vICMSSTDest",
          icmsV2(s > 0 ? q * b * G::FAliquotaICMSUFCliente(cn, icmsTxt(cab, "CODCLIENTE")) / 100 : 0));
    }
    // 10. the effective ICMS
    if ((!grupoST || dataAlcancada) && icmsTxt(cab, "TIPOCLIENTE") == QLatin1String("0") &&
        icmsChaveFilial(cn, codEmpresa, QStringLiteral("ENVIAR_ICMSEFETIVO")) == 1) {
      // pRedBCEfet is a percentage: the item's base reduction, zero without
      // one (the quartet needs the element).
      const double percBase = icmsNum(item, "PERCBASEICMS");
      // A taxed part of 60 gives "40.00"; 0, 100 or more gives "0.00", which tag still writes.
      tag(g, "pRedBCEfet", icmsV2(percBase > 0 && percBase < 100 ? 100 - percBase : 0));
      // Uses the quantity as sold and not q, because PRECOUNIT is multiplied in the item's own
      // unit.
      const double valor = icmsNum(item, "PRECOUNIT") * icmsNum(item, "QTDE");
      tag(g, "vBCEfet", icmsV2(valor));
      tag(g, "pICMSEfet", icmsV2(aliqInterna));
      // Takes the internal rate alone, without the FCP added in pST: 200.00 at 18% gives 36.00.
      tag(g, "vICMSEfet", icmsV2(valor * aliqInterna / 100));
    }
  }
};

} // namespace

const TParametrosImpostoNFe& TClassGerarXmlNfe::FParametrosImposto(const TSessaoNFe& sessao, TContextoNFe& contexto,
                                                                   const TConsulta& cabecalho)
{
  TParametrosImpostoNFe& p = contexto.impostos;
  // Once read, the values are returned whatever header is passed, so a context must not be reused
  // for a document of another branch or operation. The reference points into contexto and lives as
  // long as it does.
  if (p.lidos) return p;
  TConexaoBanco* cn = sessao.conexao;
  const QString codEmpresa = icmsTxt(cabecalho, "CODEMPRESA");
  const QString codOper = icmsTxt(cabecalho, "CODOPER");
  // The state comes from the logged branch, while the PARANFE row below is read for the branch in
  // the header.
  p.ufFilial = nfe::texto(cn, QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
                          {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}});
  const nfe::TRespostaConsulta nfe =
    nfe::linha(cn,
               QStringLiteral("SELECT CODREGTRIBUT, VERSAOLAYOUT, ALIQCREDITO FROM PARANFE "
                              "WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
  // Without a PARANFE row the regime, layout and credit rate keep their initial values.
  if (!nfe.vazia) {
    p.codRegTribut = nfe.textos.at(0);
    // Any text other than "4.00" leaves the flag off, and fcp and fcpST then write nothing.
    p.layout400 = nfe.textos.at(1).trimmed() == QLatin1String("4.00");
    p.aliqCredito = conv::paraReal(nfe.valores.at(2));
  }
  // Once per document: the IPI rate's decimals of the logged branch.
  p.impDecimaisIpi = FImpDecimaisIPI(sessao);
  p.usaMvaCadProdReducaoBase = icmsSim(cn, QStringLiteral("SELECT USARMVACADPRODREDUCAOBASE FROM PARAFAT"));
  p.subsTribSaida = icmsSim(cn, QStringLiteral("SELECT PARACAD.SUBSTRIBSAIDA FROM PARACAD"));
  p.operacaoBaseReduzida = icmsSim(cn, QStringLiteral("SELECT CDOPERC.ICMSBASEREDUZIDA FROM CDOPERC WHERE CODOPER = :PCODOPER"),
                                   {{QStringLiteral("PCODOPER"), codOper}});
  p.usaStNaSaidaPorUf = icmsSim(cn, QStringLiteral("SELECT USASTNASAIDAPORUF FROM PARANF"));
  p.devolucaoCompra = FDevolucaoCompra(cn, codOper);
  // Set last, so if a query throws, the next call reads everything again instead of using
  // half-filled values.
  p.lidos = true;
  return p;
}

bool TClassGerarXmlNfe::FProdutoAnpListado(const QString& codProdAnp)
{
  static const QSet<QString> kCodigos = {
    "210203001", "320101001", "320101002", "320102002", "320102001", "320102003", "320102005", "320201001",
    "320103001", "220102001", "320301001", "320103002", "820101032", "820101026", "820101027", "820101004",
    "820101005", "820101022", "820101031", "820101030", "820101014", "820101006", "820101016", "820101015",
    "820101025", "820101017", "820101018", "820101019", "820101020", "820101021", "420105001", "420101005",
    "420101004", "420102005", "420102004", "420104001", "820101033", "820101034", "420106001", "820101011",
    "820101003", "820101013", "820101012", "420106002", "830101001", "420301004", "420202001", "420301001",
    "420301002", "410103001", "410101001", "410102001", "430101004", "510101001", "510101002", "510102001",
    "510102002", "510201001", "510201003", "510301003", "510103001", "510301001"};
  // The whole code must match; blanks around it are not removed.
  return kCodigos.contains(codProdAnp.toUpper());
}

void TClassGerarXmlNfe::PGerarICMS(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                   xmlNodePtr imposto, const TConsulta& item, const TConsulta& cabecalho,
                                   const QString& crt)
{
  xmlNodePtr icms = FCriarElemento(documento, "ICMS");
  // The ICMS element is attached before its content is chosen, so it is present even when no group
  // is written into it.
  PAnexarNo(imposto, icms);
  const TParametrosImpostoNFe& par = FParametrosImposto(sessao, contexto, cabecalho);
  // All three conditions are needed. CST 61 takes the regular path even for a Simples Nacional
  // issuer, because simples has no case for it.
  const bool simples = crt == QLatin1String("1") && par.codRegTribut != QLatin1String("2") &&
                       icmsTxt(item, "CODTRIBUT").mid(1, 2).trimmed() != QLatin1String("61");
  TEscritorICMS e(sessao, contexto, par, documento, item, cabecalho);
  // Must come before either writer, with the same flag that picks the writer.
  e.preparar(simples);
  if (simples) e.simples(icms);
  else e.regular(icms);
}
