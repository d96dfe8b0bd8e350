/*
 * Builds the data of a printed DANFE from an NF-e file and a context of settings: the layout
 * variant, the item rows and the named parameters of the report. FMontarDanfe drives it in a fixed
 * order: the layout gives the page sizes and column width, the items fill whole pages and add up
 * the ST totals, and the parameters come last because the contingency data uses those totals.
 * Values are kept as text already formatted for Brazil. Most numbers are read strictly and raise
 * EErro when malformed, while some item values are read leniently as zero.
 */
#include "UDanfeDados.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/binding/UNFeXsd.h"
#include <QLocale>
#include <QRegularExpression>

namespace {

using G = TClassGerarXmlNfe;

// The text of the element at the path below the node (absent: empty).
QString dnd_t(xb::IXMLNode no, const char* caminho)
{
  // Goes down one level per part of the path: "IPITrib/pIPI" finds IPITrib first and then pIPI
  // inside it.
  for (const QString& parte : QString::fromLatin1(caminho).split(u'/')) no = no->ChildNode(parte);
  return no->Text();
}

// A number with "." as decimal point; anything else raises EErro.
double dnd_numeroOuErro(const QString& texto)
{
  bool ok = false;
  const double v = texto.trimmed().toDouble(&ok);
  if (!ok) throw EErro(QStringLiteral("'%1' não é um valor numérico válido").arg(texto.trimmed()));
  return v;
}

// The lenient counterpart of dnd_numeroOuErro: it takes a comma or a point as decimal mark ("12,5"
// gives 12.5), and an empty or unreadable text gives 0 instead of an error.
double dnd_numero(const QString& texto)
{
  bool ok = false;
  const double v = QString(texto).trimmed().replace(u',', u'.').toDouble(&ok);
  return ok ? v : 0.0;
}

// dnd_n leaves an absent value blank on the page, while dnd_nz prints it as zero. Both raise EErro
// on a text that is not a number.
QString dnd_n(const QString& texto, int decimais) { return danfe::FFormataNumeroDanfe(texto, decimais, false); }
QString dnd_nz(const QString& texto, int decimais) { return danfe::FFormataNumeroDanfe(texto, decimais, true); }

QString dnd_cep(const QString& cep)
{
  if (cep.isEmpty()) return {};
  QString r = cep;
  // The second position already counts the point inserted by the first: "01310100" becomes
  // "01.310100" and then "01.310-100". The size tests keep a short code from being padded.
  if (r.size() > 2) r.insert(2, u'.');
  if (r.size() > 6) r.insert(6, u'-');
  return r;
}

// The CNPJ wins when both are filled; with neither the result is empty.
QString dnd_cnpjCpf(const QString& cnpj, const QString& cpf)
{
  if (!cnpj.isEmpty()) return G::FMascaraCNPJ(cnpj);
  if (!cpf.isEmpty()) return G::FMascaraCPF(cpf);
  return {};
}

QString dnd_valorBr(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// A prefix test, so it covers all three landscape names that dnd_escolheLayout sets.
bool dnd_paisagem(const QString& variante) { return variante.startsWith(QLatin1String("DanfePaisagem")); }

// Exact names on purpose: the DanfeDescontoReduzido family must not match. A name that already has
// the "Ref" suffix does not match either, so this has to be asked before FMontarDanfe appends it.
bool dnd_reduzidoSimples(const QString& variante)
{
  return variante == QLatin1String("DanfeReduzido") || variante == QLatin1String("DanfeReduzido2") ||
         variante == QLatin1String("DanfeReduzido3");
}

// ---- description of an item ----

QString dnd_lotes(const NfeXsd::IXMLProd& prod, const QString& versao)
{
  // Formats one batch. The trailing blank separates it from what follows, and a quantity that is
  // not a number raises EErro.
  const auto lote = [](const QString& n, const QString& q, const QString& f, const QString& v) {
    return QStringLiteral("Lote: %1 Qtd: %2 Fab: %3 Val: %4 ")
      .arg(n, danfe::FFormataNumeroDanfe(q, 2, false), danfe::FFormataDataDanfe(f), danfe::FFormataDataDanfe(v));
  };
  QString r;
  auto meds = prod->Get_Med();
  auto rastros = prod->Get_Rastro();
  // Before version 4.00 the batches are taken from med alone, and rastro is not looked at.
  if (versao != QLatin1String("4.00")) {
    for (int i = 0; i < meds->Count(); ++i) {
      auto m = meds->Get_Item(i);
      r += u' ' + lote(m->Get_NLote(), m->Get_QLote(), m->Get_DFab(), m->Get_DVal());
    }
    return r;
  }
  // From 4.00 on rastro is preferred, and med serves when the first rastro has no nLote. Testing
  // the first entry decides for the whole list, so the two sources are not mixed.
  if (rastros->Count() > 0 && !dnd_t(rastros->Get_Item(0), "nLote").isEmpty()) {
    for (int i = 0; i < rastros->Count(); ++i) {
      auto x = rastros->Get_Item(i);
      r += QStringLiteral(" / ") + lote(dnd_t(x, "nLote"), dnd_t(x, "qLote"), dnd_t(x, "dFab"), dnd_t(x, "dVal"));
    }
  } else if (meds->Count() > 0 && !meds->Get_Item(0)->Get_NLote().isEmpty()) {
    for (int i = 0; i < meds->Count(); ++i) {
      auto m = meds->Get_Item(i);
      r += QStringLiteral(" / ") + lote(m->Get_NLote(), m->Get_QLote(), m->Get_DFab(), m->Get_DVal());
    }
  }
  return r;
}

// The width used to push the manufacturer's reference to a new line. It is kept apart from
// FLarguraDescricao, which does the actual wrapping, so a change to the description column has to
// be considered in both.
int dnd_larguraReferencia(const TContextoDanfe& c)
{
  if (c.impReferencia) return c.paisagem ? 30 : 28;
  return c.impDescontoItem ? 31 : 43;
}

// Moves the text after the first double backslash to the end of the description, padded so that it
// starts on its own line. Take "Oleo ", the mark, then "AB12 - Cód. ANP 123": the head becomes
// "Oleo - Cód. ANP 123" (19 characters), and at width 30 it gets 11 blanks before "AB12".
QString dnd_referenciaFabricante(const QString& descricao, bool anp, int largura)
{
  const QString marca = QStringLiteral("\\\\");
  const qsizetype p = descricao.indexOf(marca);
  if (p < 0) return descricao;
  const qsizetype pAnp = anp ? descricao.indexOf(QStringLiteral("Cód. ANP")) : -1;
  QString referencia = descricao.mid(p + 2);
  if (anp) {
    // The ANP text was appended after the reference, so it is cut from the reference here and put
    // back on the head below.
    const qsizetype fim = referencia.indexOf(QStringLiteral(" - Cód. ANP"));
    if (fim >= 0) referencia = referencia.left(fim);
  }
  referencia = referencia.trimmed();
  // With nothing after the mark the description is returned untouched, mark included.
  if (referencia.isEmpty()) return descricao;
  QString cabeca = descricao.left(p);
  // Going back two characters takes in the "- " that precedes the ANP text.
  if (pAnp >= 2) cabeca += descricao.mid(pAnp - 2);
  cabeca = cabeca.trimmed();
  return (cabeca + danfe::FCompletaUltimaLinha(cabeca, largura) + referencia).trimmed();
}

// Composes the item text piece by piece: name and additional information, maximum price and
// batches, ANP code, reference, then tax amounts. The ANP code has to come before
// dnd_referenciaFabricante, which searches for it, and the tax amounts after, so that they follow
// the moved reference.
QString dnd_descricao(const NfeXsd::IXMLDet& det, const QString& versao, const TContextoDanfe& c, int larguraRef)
{
  auto prod = det->Get_Prod();
  QString extra = (u' ' + det->Get_InfAdProd()).trimmed();
  // Additional information made of a lone "/" counts as empty. In the next step just the first
  // underscore becomes a blank.
  if (extra == QLatin1String("/")) extra.clear();
  if (const qsizetype i = extra.indexOf(u'_'); i >= 0) extra[i] = u' ';
  QString d = (prod->Get_XProd() + u' ' + extra).trimmed();

  auto meds = prod->Get_Med();
  if (meds->Count() > 0 || prod->Get_Rastro()->Count() > 0) {
    if (meds->Count() > 0) {
      const QString pmc = meds->Get_Item(0)->Get_VPMC();
      if (pmc != QLatin1String("0.00")) d = (d + QStringLiteral(" PMC: R$ ") + pmc).trimmed();
    }
    d += dnd_lotes(prod, versao);
  }
  const QString anpCodigo = prod->Get_Comb()->Get_CProdANP();
  const bool anp = !anpCodigo.isEmpty() && c.imDescCodAnp;
  if (anp) d += QStringLiteral(" - Cód. ANP ") + anpCodigo;
  if (c.imRefFabricante) d = dnd_referenciaFabricante(d, anp, larguraRef);

  auto uf = det->Get_Imposto()->Get_ICMSUFDest();
  const double fcp = dnd_numero(dnd_t(uf, "vFCPUFDest")), dest = dnd_numero(dnd_t(uf, "vICMSUFDest")),
               remet = dnd_numero(dnd_t(uf, "vICMSUFRemet"));
  // The destination and origin shares are printed together when either is positive, so one of them
  // may show 0,00. FCP is printed only within this group: an FCP amount without a share is left
  // out.
  if (dest > 0 || remet > 0) {
    if (fcp > 0) d += QStringLiteral(" FCP UF Dest.: R$ ") + dnd_valorBr(fcp);
    d += QStringLiteral(" ICMS UF Dest.: R$ ") + dnd_valorBr(dest) + QStringLiteral(" ICMS UF Orig.: R$ ") +
         dnd_valorBr(remet);
  }
  auto g10 = det->Get_Imposto()->Get_ICMS()->Get_ICMS10();
  const double bcst = dnd_numero(g10->Get_vBCST()), vst = dnd_numero(g10->Get_vICMSST());
  // Both the base and the tax must be positive for the ST text to appear.
  if (bcst > 0 && vst > 0)
    d += QStringLiteral(" BC. ICMS ST: R$") + dnd_valorBr(bcst) + QStringLiteral(" VLR. ICMS ST: R$") + dnd_valorBr(vst);
  return d;
}

// Returns origin plus CSOSN of the first group that has a CSOSN, so "0" and "102" give "0102". An
// item without such a group gives an empty code.
QString dnd_csosn(const NfeXsd::IXMLICMS& icms)
{
  // A generic lambda, because each ICMSSN group has a class of its own.
  const auto tenta = [](const auto& g, QString& r) {
    if (g->Get_CSOSN().isEmpty()) return false;
    r = g->Get_orig() + g->Get_CSOSN();
    return true;
  };
  QString r;
  if (tenta(icms->Get_ICMSSN101(), r) || tenta(icms->Get_ICMSSN102(), r) || tenta(icms->Get_ICMSSN201(), r) ||
      tenta(icms->Get_ICMSSN202(), r) || tenta(icms->Get_ICMSSN500(), r) || tenta(icms->Get_ICMSSN900(), r))
    return r;
  return {};
}

// ---- layout choice ----

void dnd_escolheLayout(TDanfe& d, const TContextoDanfe& c, int linhasPag, const QString& tpAmb, const QString& tpEmis)
{
  // The starting point is portrait with up to four payment rows; the branches below replace
  // whatever differs.
  d.variante = QStringLiteral("DanfeReduzido");
  d.linhasPrimeira = 22;
  d.linhasSeguintes = 24;
  int ajuste = 0;
  const bool contingencia = tpEmis == QLatin1String("2") || tpEmis == QLatin1String("4");
  const bool homologacao = tpAmb == QLatin1String("2");
  if (!c.paisagem) {
    // The variant follows impDescontoItemLogada, while the description widths follow
    // impDescontoItem, a separate setting.
    if (c.impDescontoItemLogada) d.variante = QStringLiteral("DanfeDescontoReduzido");
    // In portrait the two reductions add up. A test document in contingency with 6 payment rows,
    // no discount and no reference gets 23 - 4 = 19 rows on the first page and 24 - 4 = 20 on the
    // later ones.
    if (homologacao) ajuste -= 2;
    if (contingencia) ajuste -= 2;
    // The suffix grows with the payment rows: 5 to 8 give "2" and 9 to 12 give "3". Above 12 the
    // plain variant stays.
    if (linhasPag >= 5 && linhasPag <= 8) {
      d.variante += u'2';
      d.linhasPrimeira = c.impDescontoItemLogada ? 21 : (c.impReferencia ? 22 : 23);
    } else if (linhasPag >= 9 && linhasPag <= 12) {
      d.variante += u'3';
      d.linhasPrimeira = c.impDescontoItemLogada ? 20 : (c.impReferencia ? 21 : 20);
    }
  } else {
    d.linhasPrimeira = 12;
    d.variante = c.impDescontoItemLogada ? (c.impTotalItemPaisagemDesc ? QStringLiteral("DanfePaisagemTotalDesc")
                                                                 : QStringLiteral("DanfePaisagemDesconto"))
                                   : QStringLiteral("DanfePaisagem");
    d.linhasSeguintes = 23;
    // In landscape the reduction is 2 even when both conditions hold: 12 becomes 10 and 23 becomes
    // 21.
    if (homologacao || contingencia) ajuste = -2;
  }
  d.linhasPrimeira += ajuste;
  d.linhasSeguintes += ajuste;
}

// ---- item rows ----

void dnd_itens(TDanfe& d, const NfeXsd::IXMLInfNFe& inf, const QString& versao, const TContextoDanfe& c)
{
  // Depends on the variant just chosen, still without its "Ref" suffix.
  const int largura = danfe::FLarguraDescricao(c, d.variante);
  const int larguraRef = dnd_larguraReferencia(c);
  // Settings outside 2 to 4 decimals fall back to 2, here and for the quantity.
  const int decPreco = c.decimaisPreco >= 2 && c.decimaisPreco <= 4 ? c.decimaisPreco : 2;
  const int decQtde = c.decimaisQtde >= 2 && c.decimaisQtde <= 4 ? c.decimaisQtde : 2;
  // The check against the note's products is skipped when printing, on an annulment, and when
  // ajusteOuC is set with no products given. In the remaining cases an empty product list refuses
  // the first item.
  const bool verifica = !c.imprimir && !c.anulacao && (!c.ajusteOuC || !c.produtos.isEmpty());
  auto dets = inf->Get_Det();
  // Counts printed rows, not items: continuation and blank rows take a number as well, and the
  // paging below relies on that.
  int seq = 1;
  for (int i = 0; i < dets->Count(); ++i) {
    auto det = dets->Get_Item(i);
    auto prod = det->Get_Prod();
    TLinhaDanfe l;
    l.Seq = seq;
    l.Item = det->Get_NItem();
    l.cProd = prod->Get_CProd();
    if (verifica) {
      bool achou = false;
      // With impReferencia the XML code is compared with the product's reference first; the
      // product code is tried when that finds nothing.
      for (const TProdutoNotaDanfe& p : c.produtos) achou = achou || (c.impReferencia && p.referencia == l.cProd);
      if (!achou)
        for (const TProdutoNotaDanfe& p : c.produtos) achou = achou || p.codProd == l.cProd;
      if (!achou)
        throw EErro(QStringLiteral("Ao tentar imprimir o produto ") + l.cProd + u'-' + prod->Get_XProd() +
                    QStringLiteral("indentificou-se que o mesmo não pertence a nota ") + c.numNf);
    }
    l.vDescItem = dnd_nz(prod->Get_VDesc(), 2);
    // The first piece goes on the item's own row and the others become the continuation rows added
    // further down.
    const QStringList linhas = danfe::PQuebrarTexto(dnd_descricao(det, versao, c, larguraRef), largura);
    // value(0) gives empty text for an item with no description, where an index would be out of
    // range.
    l.xProd = linhas.value(0);
    l.Ncm = prod->Get_NCM();
    l.cfop = prod->Get_CFOP();
    l.uCom = prod->Get_UCom();
    l.qCom = dnd_n(prod->Get_QCom(), decQtde);
    l.vUnCom = dnd_n(prod->Get_VUnCom(), decPreco);
    l.vUnTrib = dnd_n(prod->Get_VUnTrib(), decPreco);
    l.vTotal = dnd_n(prod->Get_VProd(), 2);
    // The difference goes through QString::number because the formatter expects a point: 100.00
    // less 7.50 gives "92.50", printed "92,50".
    l.vTotalLiqProd = dnd_nz(QString::number(dnd_numero(prod->Get_VProd()) - dnd_numero(prod->Get_VDesc()), 'f', 2), 2);

    auto icms = det->Get_Imposto()->Get_ICMS();
    QString cst, pMVAST, vICMSST, vBCST, pICMS, vICMS, vBC;
    G::PValoresICMSItem(icms, cst, pMVAST, vICMSST, vBCST, pICMS, vICMS, vBC);
    l.Iva = QStringLiteral("0,00");
    if (c.substTribSaida && (vBCST != QLatin1String("0") || vICMSST != QLatin1String("0")))
      l.Iva = dnd_valorBr(dnd_numero(pMVAST));
    // These totals are read later by dnd_contingencia, so the items must be processed before the
    // parameters. They include the ST values of "060" items, which are printed as zero below.
    d.somaBCST += dnd_numero(vBCST);
    d.somaICMSST += dnd_numero(vICMSST);
    l.cst = c.impCstComoCsosn ? dnd_csosn(icms) : cst;
    l.vbcIcms = dnd_nz(vBC, 2);
    l.vIcms = dnd_nz(vICMS, 2);
    const bool st60 = l.cst == QLatin1String("060");
    // An unreadable ST value prints as zero rather than stopping the DANFE.
    const auto st = [](const QString& v) { return danfe::FFormataNumeroDanfe(QString::number(dnd_numero(v), 'f', 2), 2, true); };
    l.vBcIcmsST = st60 ? QStringLiteral("0,00") : st(vBCST);
    l.vIcmsST = st60 ? QStringLiteral("0,00") : st(vICMSST);
    l.AliqIcms = dnd_nz(pICMS.isEmpty() ? QStringLiteral("0.00") : pICMS, 2);
    auto ipi = det->Get_Imposto()->Get_IPI();
    // The setting chooses between a rate with two decimals and a whole one.
    l.AliqIpi = dnd_nz(dnd_t(ipi, "IPITrib/pIPI"), c.impDecimaisIpi ? 2 : 0);
    l.vIpi = dnd_nz(dnd_t(ipi, "IPITrib/vIPI"), 2);
    const QString adProd = det->Get_InfAdProd();
    // The marker has 11 characters, so mid(11) starts right after it when the text opens with it:
    // "/Qtde/Adic:12.5" gives "12,50". What follows must be a number, otherwise EErro is raised.
    if (!c.produtos.isEmpty() && adProd.contains(QLatin1String("/Qtde/Adic:")))
      l.QtdAdc = dnd_nz(adProd.mid(11), 2);
    d.cdsDet << l;
    ++seq;
    // Continuation rows carry a sequence number and text alone. Leading blanks are removed so the
    // wrapped text lines up with the first row.
    for (int k = 1; k < linhas.size(); ++k) {
      TLinhaDanfe cont;
      cont.Seq = seq++;
      cont.xProd = QString(linhas[k]).remove(QRegularExpression(QStringLiteral("^\\s+")));
      d.cdsDet << cont;
    }
  }
  // Blank rows: the first page exactly full, the later ones whole pages.
  const auto branco = [&] {
    TLinhaDanfe b;
    b.Seq = seq++;
    d.cdsDet << b;
  };
  while (seq <= d.linhasPrimeira) branco();
  // Rows past the first page are completed to whole pages. With pages of 22 and 24 rows, 50 rows
  // leave 28 over; 28 % 24 is 4, so 20 blank rows are added. A remainder of 0 adds none.
  const int alem = int(d.cdsDet.size()) - d.linhasPrimeira;
  if (alem > 0 && d.linhasSeguintes > 0)
    for (int r = alem % d.linhasSeguintes; r != 0 && r < d.linhasSeguintes; ++r) branco();
}

// ---- header and footer parameters ----

QString dnd_nroNfe(const QString& nNF)
{
  QString n = FZeroEsquerda(nNF, 9);
  // Inserting at 6 before 3 lets both positions be counted on the undotted number: "000001234"
  // becomes "000001.234" and then "000.001.234".
  n.insert(6, u'.');
  n.insert(3, u'.');
  return n;
}

void dnd_pagamentos(TParametrosRelatorio& p, const NfeXsd::IXMLInfNFe& inf, const QString& versao,
                    const TContextoDanfe& c)
{
  // All twelve slots are defined empty first, so a slot not used by this document still exists and
  // holds nothing from an earlier run.
  for (int k = 0; k < 12; ++k) {
    p.define(QStringLiteral("indPag%1").arg(k), {});
    p.define(QStringLiteral("Venc%1").arg(k), {});
    p.define(QStringLiteral("Valor%1").arg(k), {});
  }
  int k = 0;
  // Writes the next free slot and advances k, so the order of the calls is the order on the page.
  const auto linha = [&](const QString& ind, const QString& venc, const QString& valor) {
    p.define(QStringLiteral("indPag%1").arg(k), ind);
    p.define(QStringLiteral("Venc%1").arg(k), venc);
    p.define(QStringLiteral("Valor%1").arg(k), valor);
    ++k;
  };
  auto dups = inf->Get_Cobr()->Get_dup();
  const auto duplicata = [&](int i) {
    auto d = dups->Get_Item(i);
    linha(d->Get_nDup(), danfe::FFormataDataDanfe(d->Get_dVenc()), dnd_nz(d->Get_vDup(), 2));
  };
  const int nDup = dups->Count();
  // Before 4.00 the payment comes from ide/indPag. For "1" the duplicates are listed one by one
  // when they fit the twelve slots; otherwise a single row shows the description of the payment
  // term.
  if (versao != QLatin1String("4.00")) {
    const QString ind = dnd_t(inf->Get_Ide(), "indPag");
    if (ind == QLatin1String("0")) linha(QStringLiteral("A VISTA"), {}, {});
    else if (ind == QLatin1String("1")) {
      if (nDup <= 12)
        for (int i = 0; i < nDup; ++i) duplicata(i);
      else linha(c.descricaoPrazo, {}, {});
    } else linha(QStringLiteral("OUTROS"), {}, {});
    return;
  }
  auto pags = inf->Get_Pag()->Get_detPag();
  const int nPag = pags->Count();
  const int necessarias = danfe::FLinhasPagamento(nPag, nDup);
  // When the rows needed do not fit the twelve slots, the duplicates are not listed and the
  // payments on term are summed up as "A PRAZO" rows below.
  const bool excede = necessarias > 12;
  // A single cash payment with a value prints one row and ignores any duplicates.
  if (nPag == 1 && pags->Get_Item(0)->Get_tPag() == QLatin1String("01") &&
      pags->Get_Item(0)->Get_vPag() != QLatin1String("0.00")) {
    linha(QStringLiteral("DINHEIRO"), {}, dnd_nz(pags->Get_Item(0)->Get_vPag(), 2));
    return;
  }
  if (nPag == 0) return;
  // One payment with more than 12 duplicates is replaced by the term's description, provided a
  // term code is given.
  if (nPag == 1 && nDup > 12 && !c.codPrazo.trimmed().isEmpty()) {
    linha(c.descricaoPrazo, {}, {});
    return;
  }
  bool listou = false;
  if (!excede)
    for (int i = 0; i < nPag; ++i) {
      const QString t = pags->Get_Item(i)->Get_tPag();
      // Types "14" and "15" stand for their duplicates here. When the first two payments are both
      // "15" the second is passed over, so the same duplicates are not listed twice.
      const bool prazo = t == QLatin1String("14") ||
                         (t == QLatin1String("15") &&
                          !(i == 1 && pags->Get_Item(0)->Get_tPag() == QLatin1String("15")));
      if (!prazo || pags->Get_Item(i)->Get_vPag() == QLatin1String("0.00")) continue;
      for (int j = 0; j < nDup && j < 12; ++j) duplicata(j);
      if (nDup > 0) listou = true;
    }
  // Without a valid start date type "21" is printed at once; with one, from that day on, the day
  // itself included.
  const bool creditoLoja = !c.dataCreditoLoja.isValid() || c.hoje >= c.dataCreditoLoja;
  static const QMap<QString, QString> kTextos{
    {QStringLiteral("02"), QStringLiteral("CHEQUE")},    {QStringLiteral("03"), QStringLiteral("CART CRED")},
    {QStringLiteral("04"), QStringLiteral("CART DEB")},  {QStringLiteral("05"), QStringLiteral("CRED LOJA")},
    {QStringLiteral("10"), QStringLiteral("VL ALIMEN")}, {QStringLiteral("11"), QStringLiteral("VL REFEIC")},
    {QStringLiteral("12"), QStringLiteral("VL PRESEN")}, {QStringLiteral("13"), QStringLiteral("VL COMBUS")},
    {QStringLiteral("16"), QStringLiteral("DEP BANCO")}, {QStringLiteral("17"), QStringLiteral("PIX")},
    {QStringLiteral("20"), QStringLiteral("PIX")},       {QStringLiteral("99"), QStringLiteral("OUTROS")}};
  // Second pass, for what the duplicates do not show. Types "14" and "15" print here only when the
  // rows exceeded the slots, and a type missing from the table prints nothing.
  for (int i = 0; i < nPag; ++i) {
    auto e = pags->Get_Item(i);
    const QString t = e->Get_tPag(), valor = dnd_nz(e->Get_vPag(), 2);
    if (t == QLatin1String("01")) {
      if (e->Get_vPag() != QLatin1String("0.00")) linha(QStringLiteral("DINHEIRO"), {}, valor);
    } else if (t == QLatin1String("21")) {
      if (creditoLoja) linha(QStringLiteral("CRED LOJA"), {}, valor);
    } else if (t == QLatin1String("90")) linha(QStringLiteral("SEM PAGTO"), {}, {});
    else if (t == QLatin1String("14") || t == QLatin1String("15")) {
      if (excede) linha(QStringLiteral("A PRAZO"), {}, valor);
    } else if (kTextos.contains(t)) linha(kTextos.value(t), {}, valor);
  }
  // Reached with no row at all, for example when the only type is unknown: a generic row keeps the
  // box from being empty.
  if (!listou && k == 0) linha(QStringLiteral("OUTROS"), {}, {});
}

QString dnd_destinatario(const TContextoDanfe& c, const QString& nome, const QString& separador)
{
  // The code is put in front unless the name already opens with it. The comparison takes 8
  // characters of the name, so it can recognise only a code of exactly that length.
  if (c.mostrarCodCliente && nome.left(8) != c.codCliente) return c.codCliente + separador + nome;
  return nome;
}

void dnd_recebemos(TParametrosRelatorio& p, const NfeXsd::IXMLInfNFe& inf, const TContextoDanfe& c)
{
  const QString emitente = inf->Get_Emit()->Get_XNome();
  const QString data = danfe::FFormataDataDanfe(dnd_t(inf->Get_Ide(), "dhEmi"));
  const QString valor = dnd_n(dnd_t(inf->Get_Total(), "ICMSTot/vNF"), 2);
  const QString dest = dnd_destinatario(c, dnd_t(inf->Get_Dest(), "xNome"), QStringLiteral(" ")) + u'.';
  if (!c.paisagem) {
    p.define(QStringLiteral("TextoRecebemos"),
             QStringLiteral("RECEBEMOS DE ") + emitente + QStringLiteral(" OS PRODUTOS ") +
               QStringLiteral("E/OU SERVIÇOS CONSTANTES NA NOTA FISCAL ELETRÔNICA AO LADO. ") +
               QStringLiteral("EMISSÃO: ") + data + QStringLiteral(", ") + QStringLiteral("VALOR TOTAL: ") + valor +
               u' ' + QStringLiteral("DESTINATÁRIO: ") + dest);
    p.define(QStringLiteral("TextoRecebemos2"), {});
    return;
  }
  QString primeiro = QStringLiteral("RECEBEMOS DE ") + emitente + QStringLiteral(" OS PRODUTOS"), segundo;
  const QStringList pecas{QStringLiteral("E/OU"),      QStringLiteral("SERVIÇOS"),  QStringLiteral("CONSTANTES"),
                          QStringLiteral("NA"),        QStringLiteral("NOTA"),      QStringLiteral("FISCAL"),
                          QStringLiteral("ELETRÔNICA"), QStringLiteral("AO"),       QStringLiteral("LADO."),
                          QStringLiteral("EMISSÃO: "), data + QStringLiteral(", "), QStringLiteral("VALOR TOTAL: "),
                          valor + u' ',                QStringLiteral("DESTINATÁRIO: "), dest};
  // Landscape has two lines. Pieces go to the first while it stays within 105 characters, the
  // joining blank counted. After the first piece that does not fit, all the rest go to the second
  // line, even a short one, so that the sentence keeps its order.
  bool transbordou = false;
  for (const QString& peca : pecas) {
    if (!transbordou && primeiro.size() + 1 + peca.size() <= 105) primeiro += u' ' + peca;
    else {
      transbordou = true;
      segundo += u' ' + peca;
    }
  }
  p.define(QStringLiteral("TextoRecebemos"), primeiro);
  p.define(QStringLiteral("TextoRecebemos2"), segundo);
}

QString dnd_dataHora(const QDateTime& dh)
{
  // A date at or before 30/12/1899, the zero of the TDateTime type, is treated as no date, just
  // like an invalid one.
  return dh.isValid() && dh.toSecsSinceEpoch() > QDateTime(QDate(1899, 12, 30), QTime(0, 0)).toSecsSinceEpoch()
           ? dh.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
           : QString();
}

void dnd_contingencia(TParametrosRelatorio& p, const TDanfe& d, const NfeXsd::IXMLInfNFe& inf, const QString& versao,
                      const TContextoDanfe& c)
{
  // Cleared first because the branches below define different subsets; an emission type outside
  // them leaves all four empty.
  for (const char* n : {"Contingencia", "ContingenciaDPEC", "ChaveConting", "CodBarraConting"})
    p.define(QString::fromLatin1(n), {});
  auto ide = inf->Get_Ide();
  const QString tpEmis = dnd_t(ide, "tpEmis");
  if (tpEmis == QLatin1String("1") || tpEmis == QLatin1String("3") || tpEmis == QLatin1String("6") ||
      tpEmis == QLatin1String("7")) {
    p.define(QStringLiteral("Contingencia"), QStringLiteral("N"));
    p.define(QStringLiteral("ContingenciaDPEC"), QStringLiteral("N"));
    p.define(QStringLiteral("ChaveConting"), c.protocolo + QStringLiteral("  ") + dnd_dataHora(c.dataHoraProtocolo));
  } else if (tpEmis == QLatin1String("4")) {
    p.define(QStringLiteral("Contingencia"), QStringLiteral("S"));
    p.define(QStringLiteral("ContingenciaDPEC"), QStringLiteral("S"));
    p.define(QStringLiteral("ChaveConting"),
             c.protocoloConting + QStringLiteral("  ") + dnd_dataHora(c.dataHoraConting));
  } else if (tpEmis == QLatin1String("2")) {
    p.define(QStringLiteral("Contingencia"), QStringLiteral("S"));
    p.define(QStringLiteral("ContingenciaDPEC"), QStringLiteral("N"));
    auto dest = inf->Get_Dest();
    const QString doc = dnd_t(dest, "CNPJ").isEmpty() ? dnd_t(dest, "CPF") : dnd_t(dest, "CNPJ");
    const bool antigo = versao == QLatin1String("1.10") || versao == QLatin1String("2.00");
    // Joins state code, emission type, document, total without its point (1234.56 gives 123456
    // before padding), one flag each for ICMS ST base and ST tax (1 when the sum is positive, 2
    // when not), and the day of issue. The day is characters 9 and 10 of the date: "2024-05-17"
    // gives "17".
    QString dados = QString::number(G::FCodigoUF(dnd_t(dest, "enderDest/UF"))) + tpEmis + FZeroEsquerda(doc, 14) +
                    FZeroEsquerda(dnd_t(inf->Get_Total(), "ICMSTot/vNF").remove(u'.'), 14) +
                    (d.somaBCST > 0 ? u'1' : u'2') + (d.somaICMSST > 0 ? u'1' : u'2') +
                    dnd_t(ide, antigo ? "dEmi" : "dhEmi").mid(8, 2);
    // The check digit is computed over the data so far and only then appended, so nothing may be
    // added to dados after this line.
    dados += G::FDigitoVerificador(dados);
    p.define(QStringLiteral("CodBarraConting"), dados);
    p.define(QStringLiteral("ChaveConting"), G::FMascaraDadosContingencia(dados));
  }
}

void dnd_parametros(TDanfe& d, const NfeXsd::IXMLInfNFe& inf, const QString& versao, const TContextoDanfe& c)
{
  TParametrosRelatorio& p = d.parametros;
  auto ide = inf->Get_Ide();
  auto emitente_ = inf->Get_Emit();
  auto dest = inf->Get_Dest();
  auto total = inf->Get_Total();
  auto transp = inf->Get_Transp();
  const auto def = [&](const char* nome, const QString& valor) { p.define(QString::fromLatin1(nome), valor); };

  dnd_recebemos(p, inf, c);
  // The carriage returns separate the address lines inside a single parameter.
  def("EndEmitente", QStringLiteral("Endereço: ") + dnd_t(emitente_, "enderEmit/xLgr") + u' ' + dnd_t(emitente_, "enderEmit/nro") +
                       u' ' + dnd_t(emitente_, "enderEmit/xCpl") + u'\r' + QStringLiteral("Bairro: ") +
                       dnd_t(emitente_, "enderEmit/xBairro") + u'\r' + QStringLiteral("Cidade: ") +
                       dnd_t(emitente_, "enderEmit/xMun") + QStringLiteral(" - UF: ") + dnd_t(emitente_, "enderEmit/UF") +
                       u'\r' + QStringLiteral("Fone: ") + FFormataTelefone(dnd_t(emitente_, "enderEmit/fone")) +
                       QStringLiteral(" - CEP: ") + dnd_cep(dnd_t(emitente_, "enderEmit/CEP")));
  def("TpNF", dnd_t(ide, "tpNF"));
  def("NroNfeRec", dnd_nroNfe(dnd_t(ide, "nNF")));
  def("NroNfe", dnd_nroNfe(dnd_t(ide, "nNF")));
  def("SerieNfeRec", FZeroEsquerda(dnd_t(ide, "serie"), 3));
  def("SerieNfe", FZeroEsquerda(dnd_t(ide, "serie"), 3));
  def("URLConsZIVInf", c.urlConsulta);
  def("Emitente", emitente_->Get_XNome());
  // Skips the 3-letter prefix of the Id and takes the 44 digits of the key; the text shown is
  // masked, while the bar code gets the bare key.
  const QString chave = inf->Get_Id().mid(3, 44);
  def("ChaveAcesso", G::FMascaraChaveAcesso(chave));
  def("CodBarra", chave);
  def("CNPJ", G::FMascaraCNPJ(dnd_t(emitente_, "CNPJ")));
  def("IE", dnd_t(emitente_, "IE"));
  def("IEST", dnd_t(emitente_, "IEST"));
  def("CAMPOLIVRE1", c.campoLivre1);
  def("CAMPOLIVRE2", c.campoLivre2);
  def("NatOp", dnd_t(ide, "natOp"));
  // Every parameter is set on every run: a version the DANFE does not know
  // leaves the dates empty rather than those of an earlier run.
  const bool antigo = versao == QLatin1String("1.10") || versao == QLatin1String("2.00");
  const bool novo = versao == QLatin1String("3.10") || versao == QLatin1String("4.00");
  // The older layouts hold a plain date and the newer ones a date with time under another tag. The
  // formatter cuts the same leading characters from both.
  def("dEmi", antigo ? danfe::FFormataDataDanfe(dnd_t(ide, "dEmi"))
                     : (novo ? danfe::FFormataDataDanfe(dnd_t(ide, "dhEmi")) : QString()));
  def("dSaiEnt", antigo ? danfe::FFormataDataDanfe(dnd_t(ide, "dSaiEnt"))
                        : (novo ? danfe::FFormataDataDanfe(dnd_t(ide, "dhSaiEnt")) : QString()));
  def("horaSaida", c.impHoraSaida ? c.horaSaida : QString());
  def("destxNome", dnd_destinatario(c, dnd_t(dest, "xNome"), QStringLiteral("-")));
  def("destCNPJ", dnd_cnpjCpf(dnd_t(dest, "CNPJ"), dnd_t(dest, "CPF")));
  def("destEnder", dnd_t(dest, "enderDest/xLgr") + u' ' + dnd_t(dest, "enderDest/nro") + u' ' +
                     dnd_t(dest, "enderDest/xCpl"));
  def("destxBairro", dnd_t(dest, "enderDest/xBairro"));
  def("destCep", dnd_cep(dnd_t(dest, "enderDest/CEP")));
  def("destxMun", dnd_t(dest, "enderDest/xMun"));
  def("destFone", FFormataTelefone(dnd_t(dest, "enderDest/fone")));
  def("destUF", dnd_t(dest, "enderDest/UF"));
  def("destIE", dnd_t(dest, "IE"));
  def("destEmail", dnd_t(dest, "email"));
  dnd_pagamentos(p, inf, versao, c);
  // Pairs of parameter and XML element, needed because the spelling differs in its first letter
  // for most of them. An absent total stays blank, since dnd_n is used.
  for (const auto& [nome, elemento] : {std::pair{"vBC", "vBC"}, {"VICMS", "vICMS"}, {"VBCST", "vBCST"}, {"VST", "vST"},
                                       {"VProd", "vProd"}, {"VFrete", "vFrete"}, {"VSeg", "vSeg"}, {"VDesc", "vDesc"},
                                       {"VOutro", "vOutro"}, {"VIPI", "vIPI"}, {"VII", "vII"}, {"VNF", "vNF"}})
    def(nome, dnd_n(dnd_t(total, (QByteArray("ICMSTot/") + elemento).constData()), 2));
  // Both parts must read as numbers (an absent one counts 0).
  const auto parte = [&](const char* caminho) {
    const QString t = dnd_t(total, caminho).trimmed();
    if (t.isEmpty()) return 0.0;
    return dnd_numeroOuErro(QString(t).replace(u',', u'.'));
  };
  const auto soma = [&](const char* a, const char* b) {
    // Adds the goods and the service parts, rounded to cents before formatting: 10.10 and 1.05
    // give "11,15".
    return dnd_n(QString::number(parte(a) + parte(b), 'f', 2), 2);
  };
  def("vPis", soma("ICMSTot/vPIS", "ISSQNtot/vPIS"));
  def("vCofins", soma("ICMSTot/vCOFINS", "ISSQNtot/vCOFINS"));
  def("transpXNome", dnd_t(transp, "transporta/xNome"));
  def("transpCNPJ", dnd_cnpjCpf(dnd_t(transp, "transporta/CNPJ"), dnd_t(transp, "transporta/CPF")));
  def("transpXEnder", dnd_t(transp, "transporta/xEnder"));
  def("transpXMnun", dnd_t(transp, "transporta/xMun"));
  def("transpUF", dnd_t(transp, "transporta/UF"));
  def("transpIE", dnd_t(transp, "transporta/IE"));
  static const QMap<QString, QString> kFrete{{QStringLiteral("0"), QStringLiteral("0 - Remetente")},
                                             {QStringLiteral("1"), QStringLiteral("1 - Destinatário")},
                                             {QStringLiteral("2"), QStringLiteral("2 - Terceiros")},
                                             {QStringLiteral("3"), QStringLiteral("3 - Remetente")},
                                             {QStringLiteral("4"), QStringLiteral("4 - Destinatário")}};
  // A missing or unlisted code also prints "9 - Sem Frete".
  def("modFrete", kFrete.value(dnd_t(transp, "modFrete"), QStringLiteral("9 - Sem Frete")));
  def("veicPlaca", dnd_t(transp, "veicTransp/placa"));
  def("veicUF", dnd_t(transp, "veicTransp/UF"));
  def("veicRNTC", dnd_t(transp, "veicTransp/RNTC"));
  auto vols = transp->Get_vol();
  // Just the first volume group is printed. Its weights have three decimals, while an empty weight
  // and the case without volumes show "0,00".
  if (vols->Count() > 0) {
    auto v = vols->Get_Item(0);
    def("qvol", v->Get_qVol());
    def("especie", v->Get_esp());
    def("marca", v->Get_marca());
    def("nvol", v->Get_nVol());
    def("pesol", dnd_nz(v->Get_pesoL(), 3));
    def("pesob", dnd_nz(v->Get_pesoB(), 3));
  } else {
    def("qvol", QStringLiteral("0"));
    for (const char* n : {"especie", "marca", "nvol"}) def(n, {});
    def("pesol", QStringLiteral("0,00"));
    def("pesob", QStringLiteral("0,00"));
  }
  def("issqnIM", dnd_t(emitente_, "IM"));
  // The service block is filled only when both the service value and the ISS are present;
  // otherwise its three fields stay blank, not zero.
  const bool issqn = !dnd_t(total, "ISSQNtot/vServ").isEmpty() && !dnd_t(total, "ISSQNtot/vISS").isEmpty();
  def("issqntotserv", issqn ? dnd_nz(dnd_t(total, "ISSQNtot/vServ"), 2) : QString());
  def("issqnvbc", issqn ? dnd_nz(dnd_t(total, "ISSQNtot/vBC"), 2) : QString());
  def("issqnvissqn", issqn ? dnd_nz(dnd_t(total, "ISSQNtot/vISS"), 2) : QString());
  def("VlrRetPis", dnd_nz(dnd_t(total, "retTrib/vRetPIS"), 2));
  def("VlrRetCofins", dnd_nz(dnd_t(total, "retTrib/vRetCOFINS"), 2));
  def("VlrRetCsll", dnd_nz(dnd_t(total, "retTrib/vRetCSLL"), 2));
  def("VlrRetIrrf", dnd_nz(dnd_t(total, "retTrib/vIRRF"), 2));
  def("VlrRetInss", dnd_nz(dnd_t(total, "retTrib/vRetPrev"), 2));
  def("VlrRetIss", dnd_nz(dnd_t(total, "ISSQNtot/vISSRet"), 2));

  const QString infCpl = dnd_t(inf->Get_InfAdic(), "infCpl");
  QString adic = infCpl;
  if (c.quebraLinhaDadosAdicionais) adic.replace(QStringLiteral(" \\ "), QStringLiteral("\r"));
  const QString ieDest = dnd_t(dest, "IE");
  // All the conditions must hold for the notice: emission type "7", a recipient with a CPF and no
  // state registration, an ordinary internal operation, and an issuer in MS.
  if (dnd_t(ide, "tpEmis") == QLatin1String("7") &&
      (dnd_t(dest, "indIEDest") == QLatin1String("9") || dnd_t(dest, "indIEDest") == QLatin1String("2")) &&
      (ieDest.isEmpty() || ieDest == QLatin1String("ISENTO")) && dnd_t(ide, "finNFe") == QLatin1String("1") &&
      dnd_t(ide, "idDest") == QLatin1String("1") && dnd_t(emitente_, "enderEmit/UF").trimmed() == QLatin1String("MS") &&
      !dnd_t(dest, "CPF").trimmed().isEmpty())
    adic += QStringLiteral("Nota autorizada em Contingência SVC não possui números da Nota MS Premiada.");
  // An empty infCpl gives an empty parameter, whatever was appended to adic above.
  def("infAdic", infCpl.isEmpty() ? QString() : adic);
  QString fisco = dnd_t(inf->Get_InfAdic(), "infAdFisco");
  // The tax office's message is appended only for code "200" and when it has text.
  if (c.codMensagemSefaz.trimmed() == QLatin1String("200") && !c.mensagemSefaz.trimmed().isEmpty())
    fisco += c.mensagemSefaz.trimmed();
  def("infAdFisco", fisco);
  def("SemValorFiscal", dnd_t(ide, "tpAmb"));
  def("Canc", c.cancelado ? QStringLiteral("S") : QStringLiteral("N"));
  def("QtdAdc", c.utilizaQuantidadeAdicional ? QStringLiteral("S") : QStringLiteral("N"));
  dnd_contingencia(p, d, inf, versao, c);
}

} // namespace

QString TLinhaDanfe::campo(const QString& nome) const
{
  // Field names are matched without regard to case, so the names in the table below must be
  // written in lower case. An unknown name gives empty text.
  const QString n = nome.toLower();
  if (n == QLatin1String("seq")) return QString::number(Seq);
  const std::pair<const char*, const QString*> campos[] = {
    {"item", &Item},       {"cprod", &cProd},       {"xprod", &xProd},
    {"ncm", &Ncm},         {"cst", &cst},           {"cfop", &cfop},
    {"ucom", &uCom},       {"qcom", &qCom},         {"vuncom", &vUnCom},
    {"vuntrib", &vUnTrib}, {"vtotal", &vTotal},     {"vtotalliqprod", &vTotalLiqProd},
    {"vdescitem", &vDescItem}, {"vbcicms", &vbcIcms}, {"vicms", &vIcms},
    {"aliqicms", &AliqIcms}, {"vbcicmsst", &vBcIcmsST}, {"vicmsst", &vIcmsST},
    {"iva", &Iva},         {"vipi", &vIpi},         {"aliqipi", &AliqIpi},
    {"qtdadc", &QtdAdc}};
  for (const auto& [nomeCampo, valor] : campos)
    if (n == QLatin1String(nomeCampo)) return *valor;
  return {};
}

void TParametrosRelatorio::define(const QString& nome, const QString& valor)
{
  // The lower-case key makes "vBC" and "VBC" the same parameter. A second definition replaces the
  // value and the spelling that nomes() returns, and both maps are written together so they keep
  // the same keys.
  m_valores.insert(nome.toLower(), valor);
  m_nomes.insert(nome.toLower(), nome);
}

QString TParametrosRelatorio::valor(const QString& nome) const { return m_valores.value(nome.toLower()); }
bool TParametrosRelatorio::contem(const QString& nome) const { return m_valores.contains(nome.toLower()); }
QStringList TParametrosRelatorio::nomes() const { return m_nomes.values(); }

namespace danfe {

QString FFormataNumeroDanfe(const QString& texto, int decimais, bool zero)
{
  const QString t = texto.trimmed();
  // An empty text never reaches the strict conversion. As zero it prints "0,00" for any positive
  // number of decimals, also for 3, and "0" when no decimals are wanted.
  if (t.isEmpty()) return zero ? (decimais > 0 ? QStringLiteral("0,00") : QStringLiteral("0")) : QString();
  const double v = dnd_numeroOuErro(t);
  // "1234.5" with two decimals prints "1.234,50".
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimais);
}

QString FFormataDataDanfe(const QString& data)
{
  if (data.trimmed().isEmpty()) return {};
  // Cuts by position from "yyyy-mm-dd", ignoring any time after it: "2024-05-17T10:00" gives
  // "17/05/2024". The text is not checked to be a date.
  return data.mid(8, 2) + u'/' + data.mid(5, 2) + u'/' + data.left(4);
}

// Splits the text into words that keep their trailing blank, then fills lines up to the width. At
// width 10, "abc defgh ij" gives "abc defgh" and "ij".
QStringList PQuebrarTexto(const QString& texto, int largura)
{
  const QString t = texto.trimmed();
  QStringList palavras;
  QString atual;
  for (QChar ch : t) {
    atual += ch;
    if (ch == u' ') {
      palavras << atual;
      atual.clear();
    }
  }
  if (!atual.isEmpty()) palavras << atual;
  QStringList linhas;
  QString linha;
  for (const QString& p : palavras) {
    // The blank after a word counts towards the width. A word longer than the width is not cut: it
    // goes on a line of its own, because an empty line takes any word.
    if (!linha.isEmpty() && linha.size() + p.size() > largura) {
      linhas << linha;
      linha.clear();
    }
    linha += p;
  }
  if (!linha.trimmed().isEmpty()) linhas << linha;
  for (QString& l : linhas)
    while (l.endsWith(u' ')) l.chop(1);
  return linhas;
}

int FLarguraDescricao(const TContextoDanfe& c, const QString& variante)
{
  // The order of the tests is the rule: the discount column decides first, then the plain reduced
  // variants, then the reference column, and last the page orientation.
  if (c.impDescontoItem) return c.impReferencia ? 28 : 43;
  if (dnd_reduzidoSimples(variante)) return 51;
  if (c.impReferencia) return 30;
  return dnd_paisagem(variante) ? 33 : 43;
}

// Wraps the text to find its last line and returns the blanks that complete it, so that text
// appended after them starts on a new line.
QString FCompletaUltimaLinha(const QString& texto, int largura)
{
  QString resto = texto;
  while (true) {
    resto.remove(QRegularExpression(QStringLiteral("^\\s+")));
    if (resto.size() <= largura) break;
    // Cuts at the last blank within the width, or at the width itself when there is none; either
    // way the rest gets shorter and the loop ends. The blank left in front is removed on the next
    // turn.
    const qsizetype corte = resto.left(largura).lastIndexOf(u' ');
    resto = resto.mid(corte > 0 ? corte : largura);
  }
  // A last line of 19 characters at width 30 gives 11 blanks; one that is exactly full gives none.
  return resto.size() >= largura ? QString() : QString(largura - resto.size(), u' ');
}

// With several payments and at least one duplicate, one payment is taken as represented by its
// duplicates: 2 payments and 3 duplicates need 2 - 1 + 3 = 4 rows.
int FLinhasPagamento(int detPag, int dup) { return detPag - (detPag > 1 && dup > 0 ? 1 : 0) + dup; }

TDanfe FMontarDanfe(const QString& arquivoXml, const TContextoDanfe& contexto)
{
  auto nfe = NfeXsd::LoadNFe(arquivoXml);
  auto inf = nfe->Get_InfNFe();
  const QString versao = inf->Get_Versao();
  TDanfe d;
  auto ide = inf->Get_Ide();
  dnd_escolheLayout(d, contexto,
                    FLinhasPagamento(inf->Get_Pag()->Get_detPag()->Count(), inf->Get_Cobr()->Get_dup()->Count()),
                    dnd_t(ide, "tpAmb"), dnd_t(ide, "tpEmis"));
  dnd_itens(d, inf, versao, contexto);
  // Appended after the items are built, because the description width is chosen by comparing the
  // variant's exact name.
  if ((contexto.impReferencia && contexto.concatenarProdutoGrade == QLatin1String("0")) || contexto.ajuste)
    d.variante += QStringLiteral("Ref");
  // Tells the report how many rows the first page holds, with the reductions for test and
  // contingency documents already applied.
  d.parametros.define(QStringLiteral("QtdProd"), QString::number(d.linhasPrimeira));
  d.parametros.define(QStringLiteral("ImpCstComoCsosn"),
                      contexto.impCstComoCsosn ? QStringLiteral("S") : QStringLiteral("N"));
  d.parametros.define(QStringLiteral("LinhaFinal"), QStringLiteral("S"));
  dnd_parametros(d, inf, versao, contexto);
  return d;
}

} // namespace danfe
