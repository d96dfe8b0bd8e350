// The IPI, PIS, COFINS and ISSQN groups of one item, and the IPI of a
// single-line complement invoice.
#include "UClassGerarXmlNfe.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UNumeros.h"

namespace {

using G = TClassGerarXmlNfe;

// Fixes the two trailing flags of PAdicionarTag for the IPI and ISSQN tags, so that these groups
// treat their values alike.
void ipiTag(xmlDocPtr doc, xmlNodePtr g, const char* nome, const QString& valor)
{
  G::PAdicionarTag(doc, g, nome, valor, true, true);
}

// pIPI rounded to cents, written with them only when the branch asks so.
QString ipiAliquota(double aliquota, bool comDecimais)
{
  return G::FValorXML(comDecimais ? 2 : 0, FArredonda(aliquota, 2));
}

// One of the PIS and COFINS groups (their names differ only in the prefix).
double ipiPisCofins(xmlDocPtr doc, xmlNodePtr imposto, const QString& prefixo, const QString& cstDado, double base,
                    double aliquota, double valor)
{
  // The value is cut once, and the same number is then written to the tag and returned. A caller
  // that sums the returns thus gets the sum of the tags, not of the unrounded inputs.
  const double v = G::FTruncarDecimais(2, valor);
  const QString cst = cstDado.isEmpty() ? QStringLiteral("99") : cstDado;
  xmlNodePtr grupo = G::FCriarElemento(doc, prefixo);
  G::PAnexarNo(imposto, grupo);
  // Creates the inner group from the prefix and a suffix, such as PISAliq or COFINSNT. CST goes in
  // first because the schema wants it ahead of the amounts; the caller adds the rest to the node
  // that is already attached.
  auto sub = [&](const QString& sufixo) {
    xmlNodePtr g = G::FCriarElemento(doc, prefixo + sufixo);
    G::PAdicionarTag(doc, g, "CST", cst, true, true);
    G::PAnexarNo(grupo, g);
    return g;
  };
  const QString nomeAliquota = QStringLiteral("p") + prefixo;
  const QString nomeValor = QStringLiteral("v") + prefixo;
  auto tributado = [&](xmlNodePtr g) {
    G::PAdicionarTag(doc, g, "vBC", G::FValorXML(2, base), true, true);
    G::PAdicionarTag(doc, g, nomeAliquota, G::FValorXML(2, aliquota), true, true);
    G::PAdicionarTag(doc, g, nomeValor, G::FValorXML(2, v), true, true);
  };
  static const QStringList kNaoTributados = {"04", "05", "06", "07", "08", "09"};
  if (cst == QLatin1String("03")) {
    xmlNodePtr g = sub(QStringLiteral("Qtde"));
    // Without a positive base the quantity group is still written, but with literal zeros, and the
    // function returns 0 even if a value was passed in.
    const bool comQtde = base > 0;
    G::PAdicionarTag(doc, g, "qBCProd", comQtde ? G::FValorXML(2, base) : QStringLiteral("0.0000"), true, true);
    G::PAdicionarTag(doc, g, "vAliqProd", comQtde ? G::FValorXML(2, aliquota) : QStringLiteral("0.0000"),
                     true, true);
    G::PAdicionarTag(doc, g, nomeValor, comQtde ? G::FValorXML(2, v) : QStringLiteral("0.00"), true, true);
    // The totals add what the item carries.
    if (!comQtde) return 0;
  } else if (cst == QLatin1String("99")) {
    tributado(sub(QStringLiteral("Outr")));
  } else if (kNaoTributados.contains(cst, Qt::CaseInsensitive)) {
    // The untaxed group holds just the CST. Returning 0 keeps a value stored on the item out of
    // the totals, since the XML doesn't show it.
    sub(QStringLiteral("NT"));
    return 0;
  } else if (cst == QLatin1String("01") || cst == QLatin1String("02")) {
    tributado(sub(QStringLiteral("Aliq")));
  } else {
    // Any other code, 49 for example, falls here and is written with base, rate and value, as 99
    // is.
    tributado(sub(QStringLiteral("Outr")));
  }
  return v;
}

} // namespace

// An item ends in one of three ways: no IPI group, a group with IPINT and just the CST, or a group
// with IPITrib and its amounts. The CST decides, and when it is blank the rate does.
void TClassGerarXmlNfe::PGerarIPI(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                  xmlNodePtr imposto, const TConsulta& item, const TConsulta& cabecalho,
                                  double baseReserva, const QString& tpNF)
{
  auto num = [&](const char* nome) { return item.FieldByName(QString::fromLatin1(nome)).AsFloat(); };
  QString cst = item.FieldByName(QStringLiteral("CSTIPI")).AsString();
  if (cst.trimmed().isEmpty()) {
    // The margin of 0.001 keeps floating-point residue from counting as a rate: 0.0005 is treated
    // as no IPI, while 0.01 goes on.
    if (num("ALIQIPI") - 0.001 <= 0) return;
    // The default follows the direction of the invoice, since IPI codes from 50 up are for exits
    // and those below 50 for entries.
    cst = tpNF == QLatin1String("1") ? QStringLiteral("50") : QStringLiteral("00");
  }
  xmlNodePtr ipi = FCriarElemento(documento, "IPI");
  const QString enq = item.FieldByName(QStringLiteral("CODENQIPI")).AsString();
  ipiTag(documento, ipi, "cEnq", enq.trimmed().isEmpty() ? QStringLiteral("999") : enq);
  PAnexarNo(imposto, ipi);
  static const QStringList kNaoTributados = {"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"};
  if (kNaoTributados.contains(cst)) {
    xmlNodePtr nt = FCriarElemento(documento, "IPINT");
    ipiTag(documento, nt, "CST", cst);
    PAnexarNo(ipi, nt);
    return;
  }
  // The branch parameters are fetched only here, after the untaxed codes have returned, because
  // only the rate format depends on them.
  const TParametrosImpostoNFe& par = FParametrosImposto(sessao, contexto, cabecalho);
  xmlNodePtr trib = FCriarElemento(documento, "IPITrib");
  ipiTag(documento, trib, "CST", cst);
  const double base = num("VLRBASEIPI");
  // baseReserva stands in when the item has no positive IPI base, so vBC is not left at a zero
  // stored on the item.
  ipiTag(documento, trib, "vBC", FValorXML(2, base > 0 ? base : baseReserva));
  ipiTag(documento, trib, "pIPI", ipiAliquota(num("ALIQIPI"), par.impDecimaisIpi));
  ipiTag(documento, trib, "vIPI", FValorXML(2, FArredondaDecimais(num("VALORIPI"), 3)));
  PAnexarNo(ipi, trib);
}

// Writes nothing when there is no tax to complement. Otherwise the codes are fixed, because there
// is no item row to read them from, and the rate is worked back from the amounts: 15.00 of tax on
// a base of 300.00 gives 15 * 100 / 300 = 5.
void TClassGerarXmlNfe::PGerarIPIComplemento(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                             xmlNodePtr imposto, const TConsulta& cabecalho, double valor, double base)
{
  if (valor <= 0) return;
  const TParametrosImpostoNFe& par = FParametrosImposto(sessao, contexto, cabecalho);
  xmlNodePtr ipi = FCriarElemento(documento, "IPI");
  ipiTag(documento, ipi, "cEnq", QStringLiteral("999"));
  PAnexarNo(imposto, ipi);
  xmlNodePtr trib = FCriarElemento(documento, "IPITrib");
  ipiTag(documento, trib, "CST", QStringLiteral("50"));
  ipiTag(documento, trib, "vBC", FValorXML(2, base));
  // A complement of the tax alone has no base to take a rate from.
  ipiTag(documento, trib, "pIPI", ipiAliquota(base > 0 ? valor * 100 / base : 0, par.impDecimaisIpi));
  ipiTag(documento, trib, "vIPI", FValorXML(2, FArredondaDecimais(valor, 3)));
  PAnexarNo(ipi, trib);
}

// Returns what the item adds to the PIS total, which is 0 for the untaxed codes and for code 03
// without a base, whatever valor holds.
double TClassGerarXmlNfe::FGerarPIS(xmlDocPtr documento, xmlNodePtr imposto, const QString& cst, double base,
                                    double aliquota, double valor)
{
  return ipiPisCofins(documento, imposto, QStringLiteral("PIS"), cst, base, aliquota, valor);
}

// Runs the same steps as FGerarPIS with another prefix, so a change to the shared function affects
// both taxes.
double TClassGerarXmlNfe::FGerarCOFINS(xmlDocPtr documento, xmlNodePtr imposto, const QString& cst, double base,
                                       double aliquota, double valor)
{
  return ipiPisCofins(documento, imposto, QStringLiteral("COFINS"), cst, base, aliquota, valor);
}

// The base and the municipality come from the caller, while the rate and the tax come from the
// item. A retained ISS is written in full: vISSRet repeats the item's whole VALORISS.
void TClassGerarXmlNfe::PGerarISSQN(TConexaoBanco* conexao, xmlDocPtr documento, xmlNodePtr imposto,
                                    const TConsulta& item, const QString& codProd, double base,
                                    const QString& codMunicipio, const QString& codEmpresa, bool issRetido)
{
  auto num = [&](const char* nome) { return item.FieldByName(QString::fromLatin1(nome)).AsFloat(); };
  xmlNodePtr g = FCriarElemento(documento, "ISSQN");
  ipiTag(documento, g, "vBC", FValorXML(2, base));
  ipiTag(documento, g, "vAliq", FValorXML(2, num("ALIQISS")));
  ipiTag(documento, g, "vISSQN", FValorXML(2, num("VALORISS")));
  ipiTag(documento, g, "cMunFG", codMunicipio);
  TListaServicosNfe servico;
  FListaServicoNFSe(conexao, codProd, codEmpresa, servico, QString());
  // Brings the service code to exactly five characters. "7.02" becomes "07.02", "07.02" stays, a
  // longer code keeps its last five characters, and an empty one becomes "00000".
  ipiTag(documento, g, "cListServ", servico.CodigoListaServico.trimmed().rightJustified(5, u'0').right(5));
  if (issRetido) ipiTag(documento, g, "vISSRet", FValorXML(2, num("VALORISS")));
  // Both empty, and so left out, without the branch's row.
  ipiTag(documento, g, "indISS", FIndicadorISSFilial(conexao, codEmpresa, 1));
  ipiTag(documento, g, "indIncentivo", FIndicadorISSFilial(conexao, codEmpresa, 2));
  PAnexarNo(imposto, g);
}
