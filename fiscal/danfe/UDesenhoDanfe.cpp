/*
 * Builds the page layouts of the DANFE, the printed companion of the Brazilian electronic invoice,
 * as data only: nothing is drawn here. FDesenhoDanfe settles the variant name and hands it to
 * dsd_retrato or dsd_paisagem, which fill one band after another through dsd_Banda and append each
 * finished band to the layout. No invoice value is known yet, so elements name the parameter or
 * item field to show, and alternatives are placed together and told apart by conditions. Measures
 * are in inches, with type sizes in points. The item table is a list of columns that dsd_colunas
 * turns into headings and detail fields.
 */
#include "UDesenhoDanfe.h"
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <array>

namespace danfe {

namespace {

using relatorio::TAlinhamento;
using relatorio::TBandaLayout;
using relatorio::TCondicaoLayout;
using relatorio::TElementoLayout;
using relatorio::TFonteLayout;
using relatorio::TLayoutRelatorio;
using A = relatorio::TAlinhamento;

const QString kArial = QStringLiteral("Arial");
const QString kPortal = QStringLiteral("www.nfe.fazenda.gov.br/portal");

// Tests one parameter against one value, with `negar` turning the test round. Alternatives that
// share a spot on the paper carry the same test once plain and once negated, so that one of them
// applies and the other does not.
TCondicaoLayout dsd_se(const char* parametro, const char* valor, bool negar = false)
{
  return TCondicaoLayout{QString::fromLatin1(parametro), {QString::fromLatin1(valor)}, negar};
}

// Places the elements of one band.
struct dsd_Banda {
  explicit dsd_Banda(QList<TElementoLayout>& elementos) : el(elementos) {}
  // Only a reference: the list belongs to the band or layout being filled, which must outlive this
  // object. A band is filled before it is appended to the layout, because later placements would
  // reach only the local band.
  QList<TElementoLayout>& el;
  // Taken over at the moment of placing, so a change here affects later elements only.
  // dsd_paisagem uses this to place two sets of columns in one band under opposite tests.
  QList<TCondicaoLayout> condicoes; // added to every element placed

  // The returned reference points into the list, and the next placement may move the list's
  // storage. Callers must therefore finish adjusting an element before they place another, or find
  // it again by index.
  TElementoLayout& poe(TElementoLayout e)
  {
    // The shared conditions are added to those the element already has; callers often append
    // further ones of its own through the returned reference.
    e.condicoes += condicoes;
    el << e;
    return el.last();
  }
  void quadro(double x, double y, double w, double h)
  {
    TElementoLayout e;
    e.tipo = TElementoLayout::TTipo::Quadro;
    e.area = QRectF(x, y, w, h);
    poe(e);
  }
  void linha(double x1, double y1, double x2, double y2)
  {
    TElementoLayout e;
    e.tipo = TElementoLayout::TTipo::Linha;
    // The two ends are stored as opposite corners of a rectangle. An upright rule thus has zero
    // width and a level one zero height, which Qt regards as an empty rectangle, so the area must
    // not be tested with isEmpty().
    e.area = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    poe(e);
  }
  void fundo(double x, double y, double w, double h)
  {
    TElementoLayout e;
    e.tipo = TElementoLayout::TTipo::Fundo;
    e.area = QRectF(x, y, w, h);
    e.cor = QColor(220, 220, 220);
    poe(e);
  }
  TElementoLayout& texto(double x, double y, double w, double h, const QString& t, double pontos, bool negrito = false,
                         A a = A::Esquerda)
  {
    // The type is left unset, so texts rely on the default that TElementoLayout gives it; the
    // other kinds of element name theirs.
    TElementoLayout e;
    e.area = QRectF(x, y, w, h);
    e.texto = t;
    e.fonte = TFonteLayout{QStringLiteral("Times New Roman"), pontos, negrito};
    e.alinhamento = a;
    return poe(e);
  }
  TElementoLayout& param(double x, double y, double w, double h, const QString& p, double pontos, bool negrito = false,
                         A a = A::Esquerda, bool memo = false)
  {
    // Placed first as an empty text and completed through the reference, which stays valid because
    // nothing else is placed in between.
    TElementoLayout& e = texto(x, y, w, h, {}, pontos, negrito, a);
    e.parametro = p;
    e.quebraLinhas = memo;
    return e;
  }
  // A framed box: its caption at the top, the parameter's value below.
  void caixa(double x, double y, double w, double h, const QString& legenda, const QString& p, double pontos = 7,
             A a = A::Esquerda, double pontosLegenda = 5)
  {
    quadro(x, y, w, h);
    texto(x + 0.02, y + 0.01, w - 0.04, 0.09, legenda, pontosLegenda);
    // The value at the box's foot, never over its caption.
    const double topo = std::max(y + h - 0.03 - pontos / 72.0 * 1.25, y + 0.01 + pontosLegenda / 72.0 * 1.15);
    // Worked for a 7-point value under a 5-point caption: a box 0.27 high puts the value at 0.27 -
    // 0.03 - 0.122 = 0.118 below its top. In a box 0.22 high the same sum gives 0.068, which is
    // above the caption's end at 0.090, so the value starts at 0.090 instead.
    param(x + 0.03, topo, w - 0.06, pontos / 72.0 * 1.3, p, pontos, false, a);
  }
  // Returns nothing, unlike the text helpers, so a caller that wants to add conditions has to note
  // the list's size beforehand, as dsd_consulta does.
  void codigoBarras(double x, double y, double w, double h, const QString& p)
  {
    TElementoLayout e;
    e.tipo = TElementoLayout::TTipo::CodigoBarras;
    e.area = QRectF(x, y, w, h);
    e.parametro = p;
    e.larguraBarra = 0.01;
    poe(e);
  }
};

// One box of a row for dsd_linhaCaixas. The alignment applies to the value only, as the caption is
// always set to the left.
struct dsd_Caixa {
  double largura;
  const char* legenda;
  const char* parametro;
  A alinhamento = A::Esquerda;
};

// A row of framed boxes from x, left to right.
void dsd_linhaCaixas(dsd_Banda& b, double x, double y, double h, std::initializer_list<dsd_Caixa> caixas,
                     double pontos = 7, double pontosLegenda = 5)
{
  for (const dsd_Caixa& c : caixas) {
    // Captions hold accented letters and are read as UTF-8; parameter names are plain ASCII, for
    // which Latin-1 is enough.
    b.caixa(x, y, c.largura, h, QString::fromUtf8(c.legenda), QString::fromLatin1(c.parametro), pontos, c.alinhamento,
            pontosLegenda);
    // Each box starts where the last one ended, so neighbours share an edge: widths 2.6, 2.7 and
    // 2.7 from 0 start at 0, 2.6 and 5.3 and end at 8.0. Nothing compares the sum with the page,
    // so a width changed here must be made up in another box of the row.
    x += c.largura;
  }
}

// One column of the item table.
struct dsd_Coluna {
  const char* legenda1;
  // Second line of the caption, or empty for a caption of one line. For the two tax-rate columns
  // it is the part below their shared caption.
  const char* legenda2;
  // The item field shown in the detail row. dsd_colunas also picks special headings by this name
  // (cst, QtdAdc, AliqIcms, AliqIpi), so renaming one changes how its heading is set.
  const char* campo;
  double largura;
  A alinhamento;
  double pontos = 7;
  bool arial = false;
  double larguraLegenda = 0; // a caption wider than its column (0: as wide)
};

// The item heading's captions and the detail band's fields and rules.
void dsd_colunas(dsd_Banda& cabecalho, dsd_Banda& detalhe, double x0, double yLegenda, double alturaLegenda,
                 double alturaLinha, const QList<dsd_Coluna>& colunas, double pontosLegenda = 5,
                 double pontosLegendaMenor = 5)
{
  // One running x serves both bands, which is what keeps the captions exactly above their fields.
  // Widening a column moves everything to its right and widens the frame drawn at the end.
  double x = x0;
  for (int i = 0; i < colunas.size(); ++i) {
    const dsd_Coluna& c = colunas[i];
    const QString campo = QString::fromLatin1(c.campo);
    const QString l1 = QString::fromUtf8(c.legenda1), l2 = QString::fromUtf8(c.legenda2);
    // The CST and additional-quantity captions may go smaller than the others.
    const double pl = campo == QLatin1String("cst") || campo == QLatin1String("QtdAdc") ? pontosLegendaMenor
                                                                                         : pontosLegenda;
    // Both captions are placed on the same spot under opposite tests, because whether the column
    // is headed CST or CSOSN depends on a parameter that has no value yet.
    if (campo == QLatin1String("cst")) {
      cabecalho.texto(x, yLegenda + 0.02, c.largura, 0.1, QStringLiteral("CST"), pl, false, A::Centro)
        .condicoes << dsd_se("ImpCstComoCsosn", "S", true);
      cabecalho.texto(x, yLegenda + 0.02, c.largura, 0.1, QStringLiteral("CSOSN"), pl, false, A::Centro)
        .condicoes << dsd_se("ImpCstComoCsosn", "S");
    } else if (l1 == QStringLiteral("ALÍQUOTAS")) {
      // The shared caption is placed once, by the ICMS column, across its own width and the next
      // one's: 0.28 + 0.26 = 0.54 in most landscape tables. The IPI column must therefore follow
      // directly. Were the ICMS column the last, value() would supply a default column rather than
      // read past the end.
      if (campo == QLatin1String("AliqIcms"))
        cabecalho.texto(x, yLegenda + 0.01, c.largura + colunas.value(i + 1).largura, 0.09, l1, pontosLegenda, false,
                        A::Centro);
      cabecalho.texto(x, yLegenda + 0.1, c.largura, 0.09, l2, pontosLegenda, false, A::Centro);
    } else {
      // Under the spread of the caption on its left, a column's captions go a line lower.
      const bool sobLegenda = i > 0 && colunas[i - 1].larguraLegenda > colunas[i - 1].largura;
      const double y1 = yLegenda + (sobLegenda ? 0.1 : 0.02);
      // A caption may be wider than its column and reach over the next one. This happens to the
      // description when the additional quantity is shown: 1.52 of caption over a 1.32 column, so
      // 0.20 lies above the neighbour, whose own captions start at 0.1 instead of 0.02.
      cabecalho.texto(x, y1, c.larguraLegenda > 0 ? c.larguraLegenda : c.largura, 0.09, l1, pl, false, A::Centro);
      if (!l2.isEmpty()) cabecalho.texto(x, y1 + (sobLegenda ? 0.075 : 0.09), c.largura, 0.09, l2, pl, false, A::Centro);
    }
    // A rule under a caption that spreads over it starts below that caption.
    const bool segundaAliquota = l1 == QStringLiteral("ALÍQUOTAS") && campo == QLatin1String("AliqIpi");
    const bool sobLegenda = i > 0 && colunas[i - 1].larguraLegenda > colunas[i - 1].largura;
    // Rules stand at the left of each column but the first, whose left edge comes from the frame.
    // They start at the top of the heading, except at 0.1 between the two rates and at 0.12 under
    // a spread caption, so that no rule cuts through a caption shared by two columns.
    if (i > 0)
      cabecalho.linha(x, yLegenda + (segundaAliquota ? 0.1 : sobLegenda ? 0.12 : 0), x, yLegenda + alturaLegenda);
    // The field is inset by 0.015 on both sides to keep its text off the rules. The literal is
    // empty because the content comes from `campo`; `v` must be completed before the next rule is
    // placed in this band.
    TElementoLayout& v = detalhe.texto(x + 0.015, 0.005, c.largura - 0.03, alturaLinha, {}, c.pontos, false, c.alinhamento);
    v.campo = campo;
    if (c.arial) v.fonte.familia = kArial;
    if (i > 0) detalhe.linha(x, 0, x, alturaLinha);
    x += c.largura;
  }
  // The detail row has no frame, only uprights at both ends. Since they run the full row height,
  // those of successive rows meet and form continuous lines down the table.
  detalhe.linha(x0, 0, x0, alturaLinha);
  detalhe.linha(x, 0, x, alturaLinha);
  // Comes last because only now has x reached the table's right edge, so x - x0 is the sum of all
  // the widths.
  cabecalho.quadro(x0, yLegenda, x - x0, alturaLegenda);
}

// The contingency texts of the key area and the authorisation title.
void dsd_consulta(dsd_Banda& b, double x, double y, double w, double pontos, bool duasLinhas)
{
  // Three lines upright, two lying (the address and the state's site share one).
  b.texto(x, y, w, 0.45,
          QStringLiteral("Consulta de autenticidade no portal nacional da NF-e\n") + kPortal +
            (duasLinhas ? u' ' : u'\n') + QStringLiteral("ou no site da Sefaz Autorizadora"),
          pontos, false, A::Centro)
    .condicoes << dsd_se("Contingencia", "S", true);
  // Used only until the next placement. Line breaks differ from the text above: with `duasLinhas`
  // the address goes on a line of its own, otherwise a space joins it and the wrapping decides.
  TElementoLayout& epec =
    b.texto(x, y, w, 0.45,
            QStringLiteral("Consulta de autenticidade no portal da NF-e") + (duasLinhas ? u'\n' : u' ') + kPortal,
            pontos, false, A::Centro);
  // Three cases share this area: no contingency, contingency with EPEC, and contingency without
  // it. Taken together, the pairs of conditions let just one of the three through.
  epec.condicoes << dsd_se("Contingencia", "S") << dsd_se("ContingenciaDPEC", "S");
  // Fetched anew from the list, since the reference to the first text may have gone stale when the
  // second was placed. This has to run before the barcode is added, or the last two elements would
  // no longer be these texts.
  for (TElementoLayout* e : {&b.el[b.el.size() - 2], &b.el.last()}) e->quebraLinhas = true;
  // Index of the barcode about to be placed, needed because codigoBarras gives back no reference.
  const qsizetype antes = b.el.size();
  // Centred in the width: with w = 3.42 the margin is (3.42 - 3.05) / 2 = 0.185 on each side. A w
  // below 3.05 would push the bars out to the left.
  b.codigoBarras(x + (w - 3.05) / 2, y, 3.05, 0.41, QStringLiteral("CodBarraConting"));
  b.el[antes].condicoes << dsd_se("Contingencia", "S") << dsd_se("ContingenciaDPEC", "S", true);
}

// Three captions on one spot, following the same three cases as dsd_consulta. The value under them
// is placed by the callers from a single parameter, ChaveConting, so a change of cases here must
// match what that parameter holds.
void dsd_tituloAutorizacao(dsd_Banda& b, double x, double y, double w)
{
  b.texto(x, y, w, 0.09, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), 5).condicoes
    << dsd_se("Contingencia", "S", true);
  b.texto(x, y, w, 0.09, QStringLiteral("NÚMERO DE REGISTRO DPEC"), 5).condicoes
    << dsd_se("Contingencia", "S") << dsd_se("ContingenciaDPEC", "S");
  b.texto(x, y, w, 0.09, QStringLiteral("DADOS DA NF-e"), 5).condicoes
    << dsd_se("Contingencia", "S") << dsd_se("ContingenciaDPEC", "S", true);
}

// Gives a band without elements or conditions. The height is a fixed figure that is not worked out
// from the content, so whoever adds elements must see that they still fit.
TBandaLayout dsd_banda(TBandaLayout::TTipo tipo, double altura)
{
  TBandaLayout b;
  b.tipo = tipo;
  b.altura = altura;
  return b;
}

// The marks of homologation and contingency, as their own bands.
void dsd_marcas(TLayoutRelatorio& l, double largura, double alturaSemValor, double alturaContingencia)
{
  TBandaLayout semValor = dsd_banda(TBandaLayout::TTipo::TodaPagina, alturaSemValor);
  // The condition is on the band and not on its text, so it governs the whole strip, including the
  // height it takes. The contingency band below is treated alike.
  semValor.condicoes << dsd_se("SemValorFiscal", "2");
  dsd_Banda s{semValor.elementos};
  s.texto(0, 0.02, largura, alturaSemValor, QStringLiteral("SEM VALOR FISCAL"), 12, false, A::Centro);
  l.bandas << semValor;

  TBandaLayout cont = dsd_banda(TBandaLayout::TTipo::TodaPagina, alturaContingencia);
  cont.condicoes << dsd_se("Contingencia", "S");
  dsd_Banda c{cont.elementos};
  // The band's own condition already asks for contingency, so the two texts need only tell EPEC
  // from the other kinds.
  c.texto(0, 0.04, largura, alturaContingencia,
          QStringLiteral("DANFE impresso em contingência - EPEC regularmente recebida pela Receita Federal do Brasil"),
          12, false, A::Centro)
    .condicoes << dsd_se("ContingenciaDPEC", "S");
  c.texto(0, 0.04, largura, alturaContingencia,
          QStringLiteral("DANFE em Contingência Impresso em Decorrência de Problemas Técnicos"), 12, false, A::Centro)
    .condicoes << dsd_se("ContingenciaDPEC", "S", true);
  l.bandas << cont;
}

// Laid across the header and tied to the parameter Canc. Both callers place it after all other
// header elements, so drawing in list order puts it over them. The family set by the text helper
// is replaced through the reference.
void dsd_carimbo(dsd_Banda& b, double x, double y, double w, double h, double pontos, double graus)
{
  TElementoLayout& e = b.texto(x, y, w, h, QStringLiteral("CANCELADO"), pontos, true, A::Centro);
  e.fonte.familia = QStringLiteral("Arial Black");
  e.cor = Qt::red;
  e.rotacao = graus;
  e.condicoes << dsd_se("Canc", "S");
}

// Payment lines k0.. in rows of `porLinha`, each line `largura` wide.
void dsd_pagamentos(dsd_Banda& b, double x0, double y, int linhas, int porLinha, double largura, double altura,
                    double pontosLegenda, double pontos)
{
  for (int k = 0; k < linhas; ++k) {
    const double x = x0 + (k % porLinha) * largura, yy = y + (k / porLinha) * altura;
    b.quadro(x, yy, largura, altura);
    const double w = largura / 3;
    b.texto(x + 0.02, yy + 0.005, w, 0.07, QStringLiteral("FAT/DUP"), pontosLegenda);
    b.texto(x + w, yy + 0.005, w, 0.07, QStringLiteral("VENCIMENTO"), pontosLegenda);
    b.texto(x + 2 * w, yy + 0.005, w - 0.03, 0.07, QStringLiteral("VALOR"), pontosLegenda, false, A::Direita);
    // The values on the line below the captions.
    const double yv = yy + 0.005 + pontosLegenda / 72.0 * 1.15, hv = pontos / 72.0 * 1.3;
    // The parameter names end in the line's number, counted from 0: twelve lines ask for indPag0
    // to indPag11, and likewise for the due dates and amounts.
    b.param(x + 0.02, yv, w - 0.02, hv, QStringLiteral("indPag%1").arg(k), pontos);
    b.param(x + w, yv, w, hv, QStringLiteral("Venc%1").arg(k), pontos);
    b.param(x + 2 * w, yv, w - 0.03, hv, QStringLiteral("Valor%1").arg(k), pontos, false, A::Direita);
  }
}

// The two rows of tax totals; the landscape designs name two captions in full.
void dsd_calculoImposto(dsd_Banda& b, double y, double h, const std::array<double, 7>& w, bool paisagem,
                        double x0 = 0)
{
  const QStringList c1{QStringLiteral("BASE CÁLCULO ICMS"), QStringLiteral("VALOR DO ICMS"),
                       QStringLiteral("BASE CÁLCULO ICMS ST"), QStringLiteral("VALOR ICMS ST"),
                       paisagem ? QStringLiteral("VALOR DO IMP. IMPORT.") : QStringLiteral("VALOR IMP. IMPORT."),
                       QStringLiteral("VALOR DO PIS"),
                       paisagem ? QStringLiteral("VALOR TOTAL DOS PRODUTOS") : QStringLiteral("VALOR TOTAL PRODUTOS")};
  // Caption and parameter lists are matched by position alone, so an entry moved in one must move
  // in its partner, and each list must keep seven entries to go with the seven widths.
  const QStringList p1{"vBC", "VICMS", "VBCST", "VST", "vII", "vPis", "VProd"};
  const QStringList c2{QStringLiteral("VALOR DO FRETE"), QStringLiteral("VALOR DO SEGURO"), QStringLiteral("DESCONTO"),
                       QStringLiteral("OUTRAS DESPESAS"), QStringLiteral("VALOR DO IPI"),
                       QStringLiteral("VALOR DO COFINS"), QStringLiteral("VALOR TOTAL DA NOTA")};
  const QStringList p2{"VFrete", "VSeg", "VDesc", "VOutro", "VIPI", "vCofins", "VNF"};
  double x = x0;
  for (int i = 0; i < 7; ++i) {
    // Both rows are placed in the same pass and share the widths, which keeps the columns aligned.
    // The portrait widths add up to 8.0; the landscape ones to 10.18, the 10.4 of the body less
    // the 0.22 title column.
    b.caixa(x, y, w[i], h, c1[i], p1[i], 7, A::Direita);
    b.caixa(x, y + h, w[i], h, c2[i], p2[i], 7, A::Direita);
    x += w[i];
  }
}

// ---- portrait ----

QList<dsd_Coluna> dsd_colunasRetrato(const QString& v)
{
  // The column set follows from the words and digits in the variant's name, so a new name takes
  // over the table of the first branch it matches. The order matters: discount and Ref together
  // come first, then each alone, then the numbered designs.
  const bool desconto = v.contains(QLatin1String("Desconto")), ref = v.endsWith(QLatin1String("Ref"));
  const bool numerada = v.contains(u'2') || v.contains(u'3');
  const double p = desconto ? 6 : 7;
  if (desconto && ref)
    return {{"CÓDIGO", "PRODUTO", "cProd", 0.63, A::Esquerda, 6},   {"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", 2.08, A::Esquerda, 6},
            {"NCM/SH", "", "Ncm", 0.39, A::Esquerda, p},           {"CST", "", "cst", 0.30, A::Centro, p},
            {"CFOP", "", "cfop", 0.27, A::Centro, p},              {"UNID", "", "uCom", 0.25, A::Esquerda, p},
            {"QUANT.", "", "qCom", 0.39, A::Direita, p},           {"VLR", "UNITÁRIO", "vUnCom", 0.44, A::Direita, p},
            {"VLR", "DESC.", "vDescItem", 0.46, A::Direita, p},    {"VLR", "TOTAL", "vTotal", 0.49, A::Direita, p},
            {"B.CALC.", "ICMS", "vbcIcms", 0.45, A::Direita, p},   {"VLR", "ICMS", "vIcms", 0.38, A::Direita, p},
            {"VLR", "IPI", "vIpi", 0.29, A::Direita, p},           {"ALÍQUOTAS", "ICMS", "AliqIcms", 0.28, A::Direita, p},
            {"ALÍQUOTAS", "IPI", "AliqIpi", 0.26, A::Direita, p}};
  // Serves the three discount designs without the Ref ending, numbered or not. Against their Ref
  // twins the product code shrinks from 0.63 to 0.31 and most of the gain goes to the description.
  if (desconto)
    return {{"CÓD.", "PROD.", "cProd", 0.31, A::Esquerda, 6},      {"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", 2.49, A::Esquerda, 6},
            {"NCM/SH", "", "Ncm", 0.39, A::Esquerda, p},           {"CST", "", "cst", 0.18, A::Centro, p},
            {"CFOP", "", "cfop", 0.25, A::Centro, p},              {"UNID", "", "uCom", 0.22, A::Esquerda, p},
            {"QUANT.", "", "qCom", 0.36, A::Direita, p},           {"VLR", "UNITÁRIO", "vUnCom", 0.43, A::Direita, p},
            {"VLR", "DESC.", "vDescItem", 0.43, A::Direita, p},    {"VLR", "TOTAL", "vTotal", 0.51, A::Direita, p},
            {"B.CALC.", "ICMS", "vbcIcms", 0.51, A::Direita, p},   {"VLR", "ICMS", "vIcms", 0.38, A::Direita, p},
            {"VLR", "IPI", "vIpi", 0.29, A::Direita, p},           {"ALÍQUOTAS", "ICMS", "AliqIcms", 0.28, A::Direita, p},
            {"ALÍQUOTAS", "IPI", "AliqIpi", 0.26, A::Direita, p}};
  // DanfeReduzido3Ref centres a wider unit.
  const bool ref3 = v == QLatin1String("DanfeReduzido3Ref");
  // Serves the three Ref designs without discount. The digit in the name is checked only after
  // this branch, so a name such as DanfeReduzido2Ref ends here and not among the numbered ones.
  if (ref)
    return {{"CÓD.", "PROD.", "cProd", 0.64, A::Centro, 6},        {"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", 2.51, A::Esquerda, 6, true},
            {"NCM/SH", "", "Ncm", 0.40, A::Esquerda},              {"CST", "", "cst", 0.35, A::Centro},
            {"CFOP", "", "cfop", 0.26, A::Centro},                 {"UNID.", "", "uCom", ref3 ? 0.28 : 0.27, ref3 ? A::Centro : A::Direita},
            {"QUANT.", "", "qCom", 0.40, A::Direita},              {"VLR", "UNITÁRIO", "vUnCom", 0.46, A::Direita},
            {"VLR", "TOTAL", "vTotal", 0.51, A::Direita},          {"B.CALC.", "ICMS", "vbcIcms", 0.48, A::Direita},
            {"VLR", "ICMS", "vIcms", 0.38, A::Direita},            {"VLR", "IPI", "vIpi", 0.29, A::Direita},
            {"ALÍQUOTAS", "ICMS", "AliqIcms", 0.28, A::Direita},   {"ALÍQUOTAS", "IPI", "AliqIpi", 0.23, A::Direita}};
  // DanfeReduzido2 narrows the NCM and CST for a wider unit.
  const bool dois = v == QLatin1String("DanfeReduzido2");
  // Reached only by DanfeReduzido2 and DanfeReduzido3, since the discount and Ref names have
  // returned already.
  if (numerada)
    return {{"CÓD.", "PROD.", "cProd", 0.33, A::Centro, 6},        {"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", 2.49, A::Esquerda, 6, true},
            {"NCM/SH", "", "Ncm", dois ? 0.46 : 0.48, A::Centro},  {"CST", "", "cst", dois ? 0.42 : 0.44, A::Centro},
            {"CFOP", "", "cfop", 0.26, A::Centro},                 {"UNID.", "", "uCom", dois ? 0.25 : 0.24, A::Esquerda},
            {"QUANT.", "", "qCom", 0.40, A::Direita},              {"VLR", "UNITÁRIO", "vUnCom", 0.46, A::Direita},
            {"VLR", "TOTAL", "vTotal", 0.54, A::Direita},          {"B.CALC.", "ICMS", "vbcIcms", 0.54, A::Direita},
            {"VLR", "ICMS", "vIcms", 0.38, A::Direita},            {"VLR", "IPI", "vIpi", 0.29, A::Direita},
            {"ALÍQUOTAS", "ICMS", "AliqIcms", 0.28, A::Direita},   {"ALÍQUOTAS", "IPI", "AliqIpi", 0.23, A::Direita}};
  // What remains is plain DanfeReduzido, which is also the design FDesenhoDanfe falls back on for
  // unknown names.
  return {{"CÓD.", "PROD.", "cProd", 0.28, A::Centro, 6},          {"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", 2.49, A::Esquerda, 6, true},
          {"NCM/SH", "", "Ncm", 0.50, A::Centro},                  {"CST", "", "cst", 0.41, A::Centro},
          {"CFOP", "", "cfop", 0.31, A::Centro},                   {"UNID.", "", "uCom", 0.28, A::Centro},
          {"QUANT.", "", "qCom", 0.41, A::Direita},                {"VLR", "UNITÁRIO", "vUnCom", 0.51, A::Direita},
          {"VLR", "TOTAL", "vTotal", 0.59, A::Direita},            {"B.CALC.", "ICMS", "vbcIcms", 0.59, A::Direita},
          {"VLR", "ICMS", "vIcms", 0.41, A::Direita},              {"VLR", "IPI", "vIpi", 0.32, A::Direita},
          {"ALÍQUOTAS", "ICMS", "AliqIcms", 0.32, A::Centro},      {"ALÍQUOTAS", "IPI", "AliqIpi", 0.28, A::Centro}};
}

// Everything here stands in the page header, the recipient's name line included, while the address
// and the rest go into the first-page band. The parts are placed from the running heights y, y2
// and y3; the last row ends at 3.08, inside the 3.14 given to the band by dsd_retrato.
void dsd_cabecalhoRetrato(TBandaLayout& banda)
{
  dsd_Banda b{banda.elementos};
  const double W = 8.0;
  // Receipt stub.
  b.quadro(0, 0, 6.6, 0.52);
  // The wording is given 0.26 from 0.02 down, which ends just short of the two boxes at 0.29; a
  // larger type or an extra line would run into them.
  b.param(0.04, 0.02, 6.19, 0.26, QStringLiteral("TextoRecebemos"), 6, false, A::Esquerda, true);
  b.quadro(0, 0.29, 1.4, 0.23);
  b.texto(0.02, 0.3, 1.36, 0.08, QStringLiteral("DATA DE RECEBIMENTO"), 5);
  b.quadro(1.4, 0.29, 5.2, 0.23);
  b.texto(1.42, 0.3, 5.1, 0.08, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 5);
  b.quadro(6.6, 0, 1.4, 0.52);
  b.texto(6.6, 0.02, 1.4, 0.2, QStringLiteral("NF-e"), 12, true, A::Centro);
  // Names in braces stay in the text as placeholders, because neither the invoice's number nor the
  // page count is known while the layout is built.
  b.texto(6.6, 0.22, 1.4, 0.13, QStringLiteral("Nº {Param.NroNfeRec}"), 8, true, A::Centro);
  b.texto(6.6, 0.36, 1.4, 0.13, QStringLiteral("SÉRIE {Param.SerieNfeRec}"), 8, true, A::Centro);
  b.linha(0, 0.57, W, 0.57);
  b.linha(0, 0.59, W, 0.59);
  // Emitter.
  const double y = 0.63, alto = 1.49;
  b.quadro(0, y, 3.2, alto);
  TElementoLayout logo;
  logo.tipo = TElementoLayout::TTipo::Imagem;
  logo.area = QRectF(0.01, y + 0.03, 1.08, 1.43);
  logo.parametro = QStringLiteral("LOGOTIPO");
  b.poe(logo);
  b.texto(1.12, y + 0.02, 2.0, 0.07, QStringLiteral("Identificação do Emitente"), 4);
  b.param(1.12, y + 0.1, 1.98, 0.5, QStringLiteral("Emitente"), 10, true, A::Esquerda, true);
  b.param(1.12, y + 0.62, 2.06, 0.5, QStringLiteral("EndEmitente"), 5, true, A::Esquerda, true);
  b.param(1.12, y + 1.16, 2.06, 0.12, QStringLiteral("CAMPOLIVRE1"), 7);
  b.param(1.12, y + 1.31, 2.06, 0.12, QStringLiteral("CAMPOLIVRE2"), 7);
  // Title.
  b.quadro(3.2, y, 1.3, alto);
  b.texto(3.2, y + 0.03, 1.3, 0.24, QStringLiteral("DANFE"), 14, true, A::Centro);
  // The line breaks in the literal need the wrapping flag, which texto does not set, so it is
  // switched on through the returned reference.
  b.texto(3.2, y + 0.27, 1.3, 0.3, QStringLiteral("DOCUMENTO AUXILIAR\nDA NOTA FISCAL\nELETRÔNICA"), 6, false, A::Centro)
    .quebraLinhas = true;
  b.texto(3.3, y + 0.68, 0.8, 0.1, QStringLiteral("0 - ENTRADA"), 6);
  b.texto(3.3, y + 0.78, 0.8, 0.1, QStringLiteral("1 - SAÍDA"), 6);
  b.quadro(4.15, y + 0.69, 0.2, 0.18);
  b.param(4.15, y + 0.70, 0.2, 0.16, QStringLiteral("tpNF"), 8, true, A::Centro);
  b.texto(3.2, y + 0.96, 1.3, 0.13, QStringLiteral("Nº {Param.NroNfe}"), 8, true, A::Centro);
  b.texto(3.2, y + 1.1, 1.3, 0.13, QStringLiteral("SÉRIE {Param.SerieNfe}"), 8, true, A::Centro);
  b.texto(3.2, y + 1.3, 1.3, 0.13, QStringLiteral("FOLHA {pagina}/{paginas}"), 7, true, A::Centro);
  // Key.
  b.quadro(4.5, y, 3.5, alto);
  // Centred in the frame of 3.5: (3.5 - 3.07) / 2 = 0.215 is left on each side.
  b.codigoBarras(4.5 + (3.5 - 3.07) / 2, y + 0.05, 3.07, 0.43, QStringLiteral("CodBarra"));
  b.texto(4.54, y + 0.52, 3.4, 0.08, QStringLiteral("CHAVE DE ACESSO"), 5);
  b.param(4.54, y + 0.61, 3.42, 0.14, QStringLiteral("ChaveAcesso"), 7, true, A::Centro);
  dsd_consulta(b, 4.54, y + 0.88, 3.42, 9, false);
  // Operation and authorisation.
  const double y2 = y + alto;
  b.caixa(0, y2, 4.5, 0.27, QStringLiteral("NATUREZA DA OPERAÇÃO"), QStringLiteral("NatOp"));
  b.quadro(4.5, y2, 3.5, 0.27);
  // Only the caption varies with the contingency case; the value beneath it is the same parameter
  // in all three.
  dsd_tituloAutorizacao(b, 4.52, y2 + 0.01, 3.4);
  b.param(4.53, y2 + 0.12, 3.4, 0.13, QStringLiteral("ChaveConting"), 7, true, A::Centro);
  dsd_linhaCaixas(b, 0, y2 + 0.27, 0.27,
                  {{2.6, "INSCRIÇÃO ESTADUAL", "IE"}, {2.7, "INSCR. ESTADUAL DO SUBST. TRIBUT.", "IEST"}, {2.7, "CNPJ", "CNPJ"}});
  // Recipient name line.
  const double y3 = y2 + 0.58;
  b.texto(0, y3, 3, 0.1, QStringLiteral("DESTINATÁRIO/REMETENTE"), 6, true);
  dsd_linhaCaixas(b, 0, y3 + 0.11, 0.27,
                  {{5.27, "NOME/RAZÃO SOCIAL", "destxNome"}, {1.63, "CNPJ/CPF", "destCNPJ"}, {1.1, "DATA EMISSÃO", "dEmi"}});
  dsd_carimbo(b, 0.3, 0.9, 7.4, 1.5, 80, 20);
}

// Lays the blocks one below another with a running y, so the payment lines push down everything
// after them. With 4, 8 or 12 lines the content ends at 2.03, 2.19 or 2.35, which must stay within
// the band heights 2.11, 2.23 and 2.38 set in dsd_retrato.
void dsd_primeiraPaginaRetrato(TBandaLayout& banda, int linhasPagamento)
{
  dsd_Banda b{banda.elementos};
  const double h = 0.22, hPagamento = 0.16;
  dsd_linhaCaixas(b, 0, 0, h,
                  {{4.0, "ENDEREÇO", "destEnder"}, {1.8, "BAIRRO/DISTRITO", "destxBairro"}, {1.0, "CEP", "DestCep"},
                   {1.2, "DT. ENT/SAÍDA", "dSaiEnt"}},
                  6);
  dsd_linhaCaixas(b, 0, h, h,
                  {{2.5, "MUNICÍPIO", "destXMun"}, {1.2, "FONE/FAX", "destFone"}, {2.1, "E-MAIL", "destEmail"},
                   {0.3, "UF", "destUF"}, {1.1, "INSCRIÇÃO ESTADUAL", "destIE"}, {0.8, "HORA DE SAÍDA", "horasaida"}},
                  6);
  double y = 2 * h + 0.01;
  b.texto(0, y, 3, 0.1, QStringLiteral("FATURA/DUPLICATA"), 6, true);
  y += 0.1;
  dsd_pagamentos(b, 0, y, linhasPagamento, 4, 2.0, hPagamento, 4, 6);
  // Whole division counts full rows only, so the number of payment lines has to be a multiple of
  // 4, the number in a row; any remainder would be overprinted by the tax block.
  y += (linhasPagamento / 4) * hPagamento + 0.01;
  b.texto(0, y, 3, 0.1, QStringLiteral("CÁLCULO DO IMPOSTO"), 6, true);
  y += 0.1;
  const A d = A::Direita;
  // Takes two rows of height h from y, hence the step of 2 * h afterwards.
  dsd_calculoImposto(b, y, h, {1.15, 1.15, 1.15, 1.1, 1.1, 1.1, 1.25}, false);
  y += 2 * h + 0.01;
  b.texto(0, y, 4, 0.1, QStringLiteral("TRANSPORTADOR/VOLUMES TRANSPORTADOS"), 6, true);
  y += 0.1;
  dsd_linhaCaixas(b, 0, y, h,
                  {{2.9, "RAZÃO SOCIAL", "transpXNome"}, {1.2, "FRETE POR CONTA", "modFrete", A::Centro},
                   {0.9, "CÓDIGO ANTT", "veicRntc"}, {0.9, "PLACA VEÍC.", "veicPlaca"}, {0.3, "UF", "veicUF"},
                   {1.8, "CNPJ/CPF", "transpCNPJ"}});
  y += h;
  dsd_linhaCaixas(b, 0, y, h,
                  {{2.9, "ENDEREÇO", "transpXEnder"}, {2.1, "MUNICÍPIO", "transpXMnun"}, {0.3, "UF", "transpUF"},
                   {2.7, "INSCRIÇÃO ESTADUAL", "transpIE"}});
  y += h;
  dsd_linhaCaixas(b, 0, y, h,
                  {{1.0, "QUANTIDADE", "qVol", d}, {1.4, "ESPÉCIE", "especie"}, {1.4, "MARCA", "marca"},
                   {1.4, "NÚMERO", "nvol"}, {1.4, "PESO BRUTO", "pesob", d}, {1.4, "PESO LÍQUIDO", "pesol", d}});
}

// Fixed positions instead of a running y: the last frame ends at 0.8 + 1.18 = 1.98 in a band of
// 2.0. The rows are 7.98 wide, for instance six retention boxes of 1.33.
void dsd_rodapeRetrato(TBandaLayout& banda)
{
  dsd_Banda b{banda.elementos};
  const A d = A::Direita;
  b.texto(0, 0, 3, 0.1, QStringLiteral("CÁLCULO DO ISSQN"), 6, true);
  dsd_linhaCaixas(b, 0, 0.1, 0.24,
                  {{2.0, "INSCRIÇÃO MUNICIPAL", "issqnIM"}, {2.0, "VALOR TOTAL DOS SERVIÇOS", "issqntotserv", d},
                   {2.0, "BASE DE CÁLCULO DO ISSQN", "issqnvbc", d}, {1.98, "VALOR DO ISSQN", "issqnvissqn", d}});
  b.texto(0, 0.35, 3, 0.1, QStringLiteral("Retenção de tributos"), 6, true);
  dsd_linhaCaixas(b, 0, 0.45, 0.24,
                  {{1.33, "Vlr.Retido PIS", "VlrRetPis", d}, {1.33, "Vlr.Retido COFINS", "VlrRetCofins", d},
                   {1.33, "Vlr.Retido CSLL", "VlrRetCsll", d}, {1.33, "Vlr.Retido IRRF", "VlrRetIrrf", d},
                   {1.33, "Vlr.Retido INSS", "VlrRetInss", d}, {1.33, "Vlr.Retido ISS", "VlrRetIss", d}});
  b.texto(0, 0.7, 3, 0.1, QStringLiteral("DADOS ADICIONAIS"), 6, true);
  b.quadro(0, 0.8, 5.3, 1.18);
  b.texto(0.02, 0.81, 3, 0.08, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 5);
  // Free text of unknown length, so it wraps, but the area is fixed at 0.9 high and nothing here
  // makes it grow or carry on elsewhere.
  b.param(0.04, 0.9, 5.02, 0.9, QStringLiteral("infadic"), 6, false, A::Esquerda, true);
  b.quadro(5.3, 0.8, 2.68, 1.18);
  b.texto(5.32, 0.81, 2, 0.08, QStringLiteral("RESERVADO AO FISCO"), 5);
  b.param(5.34, 0.9, 2.45, 0.9, QStringLiteral("infAdFisco"), 6, false, A::Esquerda, true);
}

TLayoutRelatorio dsd_retrato(const QString& v)
{
  TLayoutRelatorio l;
  l.nome = v;
  // The digit decides how many payment lines there are: 12 for a 3, 8 for a 2, otherwise 4. The
  // band height and the count passed on below are chosen by the same test and must be changed
  // together.
  const bool tres = v.contains(u'3'), dois = v.contains(u'2');
  TBandaLayout cab = dsd_banda(TBandaLayout::TTipo::CabecalhoPagina, 3.14);
  dsd_cabecalhoRetrato(cab);
  l.bandas << cab;
  // Each further row of four payment lines needs 0.16 more; the heights 2.11, 2.23 and 2.38 leave
  // a small gap below the content in each case.
  TBandaLayout primeira = dsd_banda(TBandaLayout::TTipo::PrimeiraPagina, tres ? 2.38 : dois ? 2.23 : 2.11);
  dsd_primeiraPaginaRetrato(primeira, tres ? 12 : dois ? 8 : 4);
  l.bandas << primeira;
  // Appended between the first-page band and the item heading, so the marks stand directly above
  // the table. The order of these appends is the order of the bands in the layout.
  dsd_marcas(l, 8.0, 0.22, 0.30);
  // The taller rows are the "3" designs' own; their "Ref" twins keep the
  // common height for the extra row they hold.
  const bool linhaAlta = v == QLatin1String("DanfeReduzido3") || v == QLatin1String("DanfeDescontoReduzido3");
  const double alturaLinha = linhaAlta ? 0.148 : 0.138;
  TBandaLayout cabItens = dsd_banda(TBandaLayout::TTipo::TodaPagina, 0.42);
  TBandaLayout detalhe = dsd_banda(TBandaLayout::TTipo::Detalhe, alturaLinha);
  dsd_Banda ci{cabItens.elementos}, de{detalhe.elementos};
  ci.texto(0, 0.02, 4, 0.13, QStringLiteral("DADOS DOS PRODUTOS/SERVIÇOS"), 8, true);
  // The grey ground goes in ahead of the captions and rules, so that drawing in list order leaves
  // them on top of it.
  ci.fundo(0, 0.16, 8.0, 0.26);
  // The same height is given to the band and to the rules inside it; if they differed, the
  // uprights of successive rows would leave gaps or overlap.
  dsd_colunas(ci, de, 0, 0.16, 0.26, alturaLinha, dsd_colunasRetrato(v));
  l.bandas << cabItens << detalhe;
  TBandaLayout rodape = dsd_banda(TBandaLayout::TTipo::RodapePrimeiraPagina, 2.0);
  dsd_rodapeRetrato(rodape);
  l.bandas << rodape;
  return l;
}

// ---- landscape ----

QList<dsd_Coluna> dsd_colunasPaisagem(const QString& v, bool qtdAdc)
{
  const bool ref = v.endsWith(QLatin1String("Ref"));
  // Tested apart because "TotalDesc" does not contain "Desconto"; without it this design would be
  // given a table without the discount column.
  const bool total = v.startsWith(QLatin1String("DanfePaisagemTotalDesc"));
  const bool desconto = v.contains(QLatin1String("Desconto")) || total;
  QList<dsd_Coluna> c;
  const double pc = desconto ? 6 : 7;
  // Plain DanfePaisagem only, the one design that has a version with the additional quantity.
  // `qtdAdc` is not looked at in any other branch.
  if (!desconto && !ref) {
    c << dsd_Coluna{"CÓD.", "PROD.", "cProd", 0.60, A::Centro, pc}
      << dsd_Coluna{"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", qtdAdc ? 1.32 : 1.59, A::Esquerda, 6, false,
                    qtdAdc ? 1.52 : 0};
    // The extra column takes 0.49, of which the description gives up 0.27 (1.59 to 1.32), so this
    // version of the table is 0.22 wider. It has to come straight after the description, whose
    // wide caption reaches over it.
    if (qtdAdc) c << dsd_Coluna{"QUANTIDADE", "ADICIONAL", "QtdAdc", 0.49, A::Direita, 6};
    c << dsd_Coluna{"NCM/SH", "", "Ncm", 0.48, A::Esquerda} << dsd_Coluna{"CST", "", "cst", 0.26, A::Centro}
      << dsd_Coluna{"CFOP", "", "cfop", 0.29, A::Centro} << dsd_Coluna{"UNID", "", "uCom", 0.25, A::Esquerda}
      << dsd_Coluna{"QUANT.", "", "qCom", 0.38, A::Direita} << dsd_Coluna{"VLR", "UNITÁRIO", "vUnCom", 0.46, A::Direita}
      << dsd_Coluna{"VLR", "TOTAL", "vTotal", 0.54, A::Direita} << dsd_Coluna{"B.CALC.", "ICMS", "vbcIcms", 0.53, A::Direita}
      << dsd_Coluna{"B.CALC. ICMS", "SUBST.TRIBUT.", "vBcIcmsST", 0.60, A::Direita}
      << dsd_Coluna{"VLR. ICMS", "SUBST.TRIBUT.", "vIcmsST", 0.56, A::Direita}
      << dsd_Coluna{"VLR", "ICMS", "vIcms", 0.49, A::Direita} << dsd_Coluna{"VLR", "IPI", "vIpi", 0.47, A::Direita}
      << dsd_Coluna{"ALÍQUOTAS", "ICMS", "AliqIcms", 0.28, A::Direita}
      << dsd_Coluna{"ALÍQUOTAS", "IPI", "AliqIpi", 0.26, A::Direita} << dsd_Coluna{"MVA", "", "Iva", 0.28, A::Direita};
    return c;
  }
  // DanfePaisagemRef, as the discount designs have been ruled out too. Its product code is 1.35
  // wide against the 0.60 of the plain design.
  if (!desconto) {
    return {{"CÓDIGO", "PRODUTO", "cProd", 1.35, A::Esquerda},         {"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", 1.61, A::Esquerda, 6},
            {"NCM/SH", "", "Ncm", 0.48, A::Esquerda},                  {"CST", "", "cst", 0.25, A::Centro},
            {"CFOP", "", "cfop", 0.26, A::Centro},                     {"UNID", "", "uCom", 0.24, A::Esquerda},
            {"QUANT.", "", "qCom", 0.35, A::Direita},                  {"VLR", "UNITÁRIO", "vUnCom", 0.46, A::Direita},
            {"VLR", "TOTAL", "vTotal", 0.54, A::Direita},              {"B.CALC.", "ICMS", "vbcIcms", 0.54, A::Direita},
            {"B.CALC. ICMS", "SUBST.TRIBUT.", "vBcIcmsST", 0.60, A::Direita}, {"VLR. ICMS", "SUBST.TRIBUT.", "vIcmsST", 0.56, A::Direita},
            {"VLR", "ICMS", "vIcms", 0.51, A::Direita},                {"VLR", "IPI", "vIpi", 0.50, A::Direita},
            {"ALÍQUOTAS", "ICMS", "AliqIcms", 0.28, A::Direita},       {"ALÍQUOTAS", "IPI", "AliqIpi", 0.26, A::Direita},
            {"MVA", "", "Iva", 0.25, A::Direita}};
  }
  // The discount tables are put together in pieces: the first four columns differ between the
  // designs, the rest is common apart from the item total and the IPI width.
  if (ref)
    c << dsd_Coluna{"CÓDIGO", "PRODUTO", "cProd", 1.32, A::Esquerda, 6}
      << dsd_Coluna{"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", 1.55, A::Esquerda, 6}
      << dsd_Coluna{"NCM/SH", "", "Ncm", 0.46, A::Centro} << dsd_Coluna{"CST", "", "cst", 0.19, A::Centro};
  else
    c << dsd_Coluna{"CÓD.", "PROD.", "cProd", total ? 0.44 : 0.42, A::Centro, 6}
      << dsd_Coluna{"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "", "xProd", total ? 2.15 : 2.36, A::Esquerda, 6}
      << dsd_Coluna{"NCM/SH", "", "Ncm", 0.46, A::Esquerda}
      << dsd_Coluna{"CST", "", "cst", total ? 0.19 : 0.24, A::Centro};
  c << dsd_Coluna{"CFOP", "", "cfop", 0.29, A::Centro} << dsd_Coluna{"UNID", "", "uCom", 0.25, A::Esquerda}
    << dsd_Coluna{"QUANT.", "", "qCom", 0.38, A::Direita} << dsd_Coluna{"VLR", "UNITÁRIO", "vUnCom", 0.46, A::Direita}
    << dsd_Coluna{"VLR", "DESC.", "vDescItem", 0.46, A::Direita};
  // The item total appears only in the TotalDesc design; the other discount tables go from the
  // discount straight to the ICMS base.
  if (total) c << dsd_Coluna{"VLR", "TOTAL", "vTotal", 0.54, A::Direita};
  c << dsd_Coluna{"B.CALC.", "ICMS", "vbcIcms", 0.54, A::Direita}
    << dsd_Coluna{"B.CALC. ICMS", "SUBST.TRIBUT.", "vBcIcmsST", 0.60, A::Direita}
    << dsd_Coluna{"VLR. ICMS", "SUBST.TRIBUT.", "vIcmsST", 0.56, A::Direita}
    << dsd_Coluna{"VLR", "ICMS", "vIcms", 0.47, A::Direita}
    << dsd_Coluna{"VLR", "IPI", "vIpi", total ? 0.40 : 0.47, A::Direita}
    << dsd_Coluna{"ALÍQUOTAS", "ICMS", "AliqIcms", 0.28, A::Direita}
    << dsd_Coluna{"ALÍQUOTAS", "IPI", "AliqIpi", 0.26, A::Direita} << dsd_Coluna{"MVA", "", "Iva", 0.24, A::Direita};
  return c;
}

// A text turned by 90 degrees (read upwards) filling the upright strip
// from (x, y), `largura` across and `comprimento` down.
TElementoLayout& dsd_textoEmPe(dsd_Banda& b, double x, double y, double largura, double comprimento,
                               const QString& t, double pontos, bool negrito = false)
{
  // The area is given as it lies before turning, with the same centre as the strip. For a strip at
  // (0, 0.03), 0.2 across and 1.54 down, the centre is (0.1, 0.8) and the area starts at (-0.67,
  // 0.70), 1.54 wide and 0.2 high. A negative x here is therefore normal: turning about the centre
  // brings it back into the strip.
  TElementoLayout& e = b.texto(x + largura / 2 - comprimento / 2, y + comprimento / 2 - largura / 2, comprimento,
                               largura, t, pontos, negrito, A::Centro);
  e.rotacao = 90;
  return e;
}

// The largest size up to `pontos` (in quarter points) at which the text, in
// the designs' bold face, fits the length: a turned title along a short
// block is never cut.
double dsd_pontosQueCabem(const QString& t, double comprimento, double pontos)
{
  // Qt can measure fonts only with a QGuiApplication. In a program without one, or with no
  // application object at all, the wanted size is returned unmeasured.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return pontos;
  constexpr double kPixelsPorPolegada = 1200;
  for (double p = pontos; p > 1; p -= 0.25) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("serif")});
    // Measured at 1200 pixels to the inch so that rounding to whole pixels hardly matters: 4
    // points become 66.7, rounded to 67.
    f.setPixelSize(qMax(1, qRound(p / 72.0 * kPixelsPorPolegada)));
    f.setBold(true);
    // The advance is brought back to inches and must leave 0.02 of the length free. An empty text
    // has no width and so passes at the first size tried.
    if (QFontMetricsF(f).horizontalAdvance(t) / kPixelsPorPolegada <= comprimento - 0.02) return p;
  }
  // Smallest size given, returned without measuring, so for a very long text on a very short block
  // the fit is not assured.
  return 1;
}

// The narrow column at a landscape block's left holding its title, turned.
constexpr double kColunaTitulo = 0.22;
void dsd_tituloBloco(dsd_Banda& b, double y, double altura, const QString& linha1, const QString& linha2)
{
  b.quadro(0, y, kColunaTitulo, altura);
  // Both lines get the smaller of the two sizes, so that they look alike. An empty second line
  // measures as fitting at 4 points and does not pull the first one down.
  const double pontos = std::min(dsd_pontosQueCabem(linha1, altura, 4), dsd_pontosQueCabem(linha2, altura, 4));
  if (linha2.isEmpty()) {
    dsd_textoEmPe(b, 0.03, y, kColunaTitulo - 0.06, altura, linha1, pontos, true);
    return;
  }
  // The text reads upwards, so the strip further left is the upper line. Two strips of 0.09 from
  // 0.02 to 0.20 fill the 0.22 column with a margin at each side.
  dsd_textoEmPe(b, 0.02, y, 0.09, altura, linha1, pontos, true);
  dsd_textoEmPe(b, 0.11, y, 0.09, altura, linha2, pontos, true);
}

// Holds the whole recipient block, unlike the portrait header, which carries only the name line.
// Its three rows of 0.24 from 2.09 end at 2.81, inside the 2.82 that dsd_paisagem gives the band.
void dsd_cabecalhoPaisagem(TBandaLayout& banda)
{
  dsd_Banda b{banda.elementos};
  const double W = 10.4;
  // "NF-e" and the number with its series at the left edge, turned, each
  // in its own upright strip so that neither is cut.
  b.quadro(0, 0, 0.35, 1.6);
  dsd_textoEmPe(b, 0.0, 0.03, 0.2, 1.54, QStringLiteral("NF-e"), 14, true);
  dsd_textoEmPe(b, 0.18, 0.02, 0.17, 1.56, QStringLiteral("Nº {Param.NroNfe}  SÉRIE {Param.SerieNfe}"), 8, true);
  // Emitter.
  b.quadro(0.35, 0, 3.85, 1.6);
  TElementoLayout logo;
  logo.tipo = TElementoLayout::TTipo::Imagem;
  logo.area = QRectF(0.4, 0.1, 1.25, 1.25);
  logo.parametro = QStringLiteral("LOGOTIPO");
  b.poe(logo);
  b.texto(1.7, 0.02, 2.4, 0.08, QStringLiteral("Identificação do Emitente"), 5);
  b.param(1.7, 0.12, 2.45, 0.45, QStringLiteral("Emitente"), 12, true, A::Esquerda, true);
  b.param(1.7, 0.6, 2.45, 0.62, QStringLiteral("EndEmitente"), 8, true, A::Esquerda, true);
  b.param(1.7, 1.24, 2.45, 0.14, QStringLiteral("CAMPOLIVRE1"), 8);
  b.param(1.7, 1.4, 2.45, 0.14, QStringLiteral("CAMPOLIVRE2"), 8);
  // Title.
  b.quadro(4.2, 0, 1.9, 1.6);
  b.texto(4.2, 0.03, 1.9, 0.28, QStringLiteral("DANFE"), 16, true, A::Centro);
  b.texto(4.2, 0.32, 1.9, 0.28, QStringLiteral("DOCUMENTO AUXILIAR DA\nNOTA FISCAL ELETRÔNICA"), 7, false, A::Centro)
    .quebraLinhas = true;
  b.texto(4.35, 0.66, 1, 0.12, QStringLiteral("0 - ENTRADA"), 7);
  b.texto(4.35, 0.78, 1, 0.12, QStringLiteral("1 - SAÍDA"), 7);
  b.quadro(5.4, 0.67, 0.22, 0.2);
  b.param(5.4, 0.68, 0.22, 0.18, QStringLiteral("tpNF"), 9, true, A::Centro);
  b.texto(4.2, 0.95, 1.9, 0.15, QStringLiteral("Nº {Param.NroNfe}"), 9, true, A::Centro);
  b.texto(4.2, 1.1, 1.9, 0.15, QStringLiteral("SÉRIE {Param.SerieNfe}"), 9, true, A::Centro);
  b.texto(4.2, 1.3, 1.9, 0.17, QStringLiteral("FOLHA {pagina}/{paginas}"), 10, true, A::Centro);
  // Key.
  b.quadro(6.1, 0, W - 6.1, 1.6);
  b.codigoBarras(6.1 + (W - 6.1 - 3.07) / 2, 0.06, 3.07, 0.43, QStringLiteral("CodBarra"));
  b.texto(6.14, 0.54, 3, 0.09, QStringLiteral("CHAVE DE ACESSO"), 6);
  b.param(6.14, 0.64, W - 6.2, 0.15, QStringLiteral("ChaveAcesso"), 8, true, A::Centro);
  dsd_consulta(b, 6.14, 0.86, W - 6.2, 9, true);
  // Operation, authorisation, registrations.
  b.caixa(0, 1.6, 6.1, 0.25, QStringLiteral("NATUREZA DA OPERAÇÃO"), QStringLiteral("NatOp"));
  b.quadro(6.1, 1.6, W - 6.1, 0.25);
  dsd_tituloAutorizacao(b, 6.12, 1.61, 3);
  b.param(6.13, 1.71, W - 6.2, 0.13, QStringLiteral("ChaveConting"), 7, true, A::Centro);
  dsd_linhaCaixas(b, 0, 1.85, 0.24,
                  {{3.4, "INSCRIÇÃO ESTADUAL", "IE"}, {3.5, "INSCR. ESTADUAL DO SUBST. TRIBUT.", "IEST"}, {3.5, "CNPJ", "CNPJ"}});
  // Recipient, in three rows down to the header's foot.
  dsd_tituloBloco(b, 2.09, 0.72, QStringLiteral("DESTINATÁRIO/"), QStringLiteral("REMETENTE"));
  dsd_linhaCaixas(b, kColunaTitulo, 2.09, 0.24,
                  {{6.48, "NOME/RAZÃO SOCIAL", "destxNome"}, {2.2, "CNPJ/CPF", "destCNPJ"}, {1.5, "DATA EMISSÃO", "dEmi"}});
  dsd_linhaCaixas(b, kColunaTitulo, 2.33, 0.24,
                  {{4.98, "ENDEREÇO", "destEnder"}, {2.2, "BAIRRO/DISTRITO", "destxBairro"}, {1.5, "CEP", "DestCep"},
                   {1.5, "DATA ENTRADA/SAÍDA", "dSaiEnt"}});
  dsd_linhaCaixas(b, kColunaTitulo, 2.57, 0.24,
                  {{2.18, "MUNICÍPIO", "destXMun"}, {1.3, "FONE/FAX", "destFone"}, {2.7, "E-MAIL", "destEmail"},
                   {0.3, "UF", "destUF"}, {2.2, "INSCRIÇÃO ESTADUAL", "destIE"}, {1.5, "HORA DE SAÍDA", "horasaida"}});
  dsd_carimbo(b, 1.2, 0.5, 8.0, 1.6, 84, 12);
}

// Stacks payments, taxes and transport, each with its turned title in the left column. The content
// ends at 1.60, within both band heights used by dsd_paisagem.
void dsd_primeiraPaginaPaisagem(TBandaLayout& banda)
{
  dsd_Banda b{banda.elementos};
  const double h = 0.22, hPagamento = 0.23, x0 = kColunaTitulo;
  dsd_tituloBloco(b, 0.02, 3 * hPagamento, QStringLiteral("FATURA/"), QStringLiteral("DUPLICATA"));
  // Twelve lines at five to a row fill two rows and put two cells in a third, hence the three
  // payment heights used for the title and for the next y. A cell is (10.4 - 0.22) / 5 = 2.036
  // wide.
  dsd_pagamentos(b, x0, 0.02, 12, 5, (10.4 - x0) / 5, hPagamento, 6, 7);
  double y = 0.02 + 3 * hPagamento + 0.01;
  const A d = A::Direita;
  dsd_tituloBloco(b, y, 2 * h, QStringLiteral("CÁLCULO DO"), QStringLiteral("IMPOSTO"));
  dsd_calculoImposto(b, y, h, {1.5, 1.5, 1.5, 1.4, 1.4, 1.4, 1.48}, true, x0);
  y += 2 * h;
  dsd_tituloBloco(b, y, 2 * h, QStringLiteral("TRANSP./VOLUMES"), QStringLiteral("TRANSPORTADOS"));
  dsd_linhaCaixas(b, x0, y, h, {{2.38, "RAZÃO SOCIAL", "transpXNome"}});
  // dsd_linhaCaixas knows one type size for a whole row, and the freight value is set in 9 points,
  // so the row is split around this box. The x of the boxes after it repeats the widths 2.38 and
  // 1.3 by hand.
  b.caixa(x0 + 2.38, y, 1.3, h, QStringLiteral("FRETE POR CONTA"), QStringLiteral("modFrete"), 9, A::Centro);
  dsd_linhaCaixas(b, x0 + 2.38 + 1.3, y, h,
                  {{0.9, "CÓDIGO ANTT", "veicRntc"}, {1.0, "PLACA DO VEÍCULO", "veicPlaca"}, {0.3, "UF", "veicUF"},
                   {1.5, "CNPJ/CPF", "transpCNPJ"}, {2.8, "ENDEREÇO", "transpXEnder"}});
  y += h;
  dsd_linhaCaixas(b, x0, y, h,
                  {{1.38, "MUNICÍPIO", "transpXMnun"}, {0.3, "UF", "transpUF"}, {1.4, "INSCRIÇÃO ESTADUAL", "transpIE"},
                   {0.9, "QUANTIDADE", "qVol", d}, {1.2, "ESPÉCIE", "especie"}, {1.2, "MARCA", "marca"},
                   {1.2, "NÚMERO", "nvol"}, {1.3, "PESO BRUTO", "pesob", d}, {1.3, "PESO LÍQUIDO", "pesol", d}});
}

TLayoutRelatorio dsd_paisagem(const QString& v)
{
  TLayoutRelatorio l;
  l.nome = v;
  l.orientacao = QPageLayout::Landscape;
  l.papel = QPageSize::Letter;
  l.alturaPagina = 8.5;
  // The body starts 0.3 from the left, which leaves room for the turned receipt stub between 0.01
  // and 0.29. The footer has to be given the same left edge to line up with the body.
  l.origemCorpo = QPointF(0.3, 0.21);
  l.larguraCorpo = 10.4;
  l.topoRodape = 6.97;
  l.esquerdaRodape = 0.3;
  const bool simples = v == QLatin1String("DanfePaisagem");
  TBandaLayout cab = dsd_banda(TBandaLayout::TTipo::CabecalhoPagina, 2.82);
  dsd_cabecalhoPaisagem(cab);
  l.bandas << cab;
  TBandaLayout primeira = dsd_banda(TBandaLayout::TTipo::PrimeiraPagina, simples ? 1.75 : 1.72);
  dsd_primeiraPaginaPaisagem(primeira);
  l.bandas << primeira;
  // Marks: one block shown for either mark.
  TBandaLayout marcas = dsd_banda(TBandaLayout::TTipo::TodaPagina, simples ? 0.20 : 0.29);
  marcas.condicoes << TCondicaoLayout{QStringLiteral("SemValorFiscal"), {QStringLiteral("2")}};
  TBandaLayout marcasCont = marcas;
  // The two bands are never shown together: one is for SemValorFiscal, the other for contingency
  // without it. This makes an "either" out of conditions that must all hold. With both marks set,
  // only the first band shows, and it contains both texts.
  marcasCont.condicoes = {dsd_se("SemValorFiscal", "2", true), dsd_se("Contingencia", "S")};
  // Both bands get the same texts, each with its own condition, so the band shown prints just the
  // marks that apply.
  for (TBandaLayout* m : {&marcas, &marcasCont}) {
    dsd_Banda mb{m->elementos};
    TElementoLayout& sv = mb.texto(0, 0.01, 10.4, 0.2, QStringLiteral("SEM VALOR FISCAL"), 12, false, A::Centro);
    sv.condicoes << dsd_se("SemValorFiscal", "2");
    // Narrowed to the left 3.2 so that it does not lie under the contingency text, which begins
    // there. The reference must be used before the next text is placed.
    sv.area.setWidth(3.2);
    mb.texto(3.2, 0.01, 7.2, 0.2,
             QStringLiteral("DANFE impresso em contingência - EPEC regularmente recebida pela Receita Federal do Brasil"),
             12, false, A::Centro)
      .condicoes << dsd_se("Contingencia", "S") << dsd_se("ContingenciaDPEC", "S");
    mb.texto(3.2, 0.01, 7.2, 0.2, QStringLiteral("DANFE em Contingência Impresso em Decorrência de Problemas Técnicos"),
             12, false, A::Centro)
      .condicoes << dsd_se("Contingencia", "S") << dsd_se("ContingenciaDPEC", "S", true);
  }
  l.bandas << marcas << marcasCont;
  const double alturaCab = simples ? 0.26 : 0.30, alturaLinha = 0.158;
  TBandaLayout cabItens = dsd_banda(TBandaLayout::TTipo::TodaPagina, alturaCab);
  TBandaLayout detalhe = dsd_banda(TBandaLayout::TTipo::Detalhe, alturaLinha);
  dsd_Banda ci{cabItens.elementos}, de{detalhe.elementos};
  // The title column runs down beside the rows of the page.
  const qsizetype antesTitulo = cabItens.elementos.size();
  dsd_tituloBloco(ci, 0, alturaCab, QStringLiteral("DADOS DOS PRODUTOS/SERVIÇOS"), {});
  // Flags exactly what dsd_tituloBloco has just added, the frame and the single turned text. The
  // captions and rules placed later must stay unflagged, so this loop has to run before
  // dsd_colunas.
  for (qsizetype i = antesTitulo; i < cabItens.elementos.size(); ++i) cabItens.elementos[i].sobreDetalhes = true;
  const double x0 = kColunaTitulo;
  // Placed while `ci` still has no shared conditions, so the grey ground shows with either set of
  // columns; the title above is unconditional for the same reason.
  ci.fundo(x0, 0, 10.4 - x0, alturaCab);
  if (simples) {
    // The additional-quantity column shows only when it is in use.
    ci.condicoes = de.condicoes = {dsd_se("QtdAdc", "S", true)};
    // Both versions of the table go into the same heading and detail bands, one over the other,
    // under opposite tests. Heading and detail need the same test, or the captions would no longer
    // match the fields below them.
    dsd_colunas(ci, de, x0, 0, alturaCab, alturaLinha, dsd_colunasPaisagem(v, false), 6);
    ci.condicoes = de.condicoes = {dsd_se("QtdAdc", "S")};
    dsd_colunas(ci, de, x0, 0, alturaCab, alturaLinha, dsd_colunasPaisagem(v, true), 6);
  } else dsd_colunas(ci, de, x0, 0, alturaCab, alturaLinha, dsd_colunasPaisagem(v, false), 6);
  l.bandas << cabItens << detalhe;
  // Additional data in the footer region, first page only.
  TBandaLayout rodape = dsd_banda(TBandaLayout::TTipo::RodapePrimeiraPagina, 0.96);
  dsd_Banda r{rodape.elementos};
  dsd_tituloBloco(r, 0, 0.9, QStringLiteral("DADOS"), QStringLiteral("ADICIONAIS"));
  r.quadro(kColunaTitulo, 0, 8.6 - kColunaTitulo, 0.9);
  r.texto(kColunaTitulo + 0.02, 0.01, 3, 0.08, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 5);
  if (v == QLatin1String("DanfePaisagemRef")) {
    // A long text goes one point smaller so that more of it fits.
    TCondicaoLayout longo{QStringLiteral("infadic")};
    longo.maisCaracteresQue = 600;
    // The same area is placed twice with the length test plain and negated, so one size applies at
    // a time. The condition is copied into the element, which is why `longo` can be reversed and
    // used again.
    r.param(kColunaTitulo + 0.04, 0.1, 7.37, 0.78, QStringLiteral("infadic"), 6, false, A::Esquerda, true)
      .condicoes << longo;
    longo.negar = true;
    r.param(kColunaTitulo + 0.04, 0.1, 7.37, 0.78, QStringLiteral("infadic"), 7, false, A::Esquerda, true)
      .condicoes << longo;
  } else r.param(kColunaTitulo + 0.04, 0.1, 7.37, 0.78, QStringLiteral("infadic"), 6, false, A::Esquerda, true);
  r.quadro(8.6, 0, 1.8, 0.9);
  r.texto(8.62, 0.01, 1.7, 0.08, QStringLiteral("RESERVADO AO FISCO"), 5);
  r.param(8.64, 0.1, 1.56, 0.78, QStringLiteral("infAdFisco"), 7, false, A::Esquerda, true);
  l.bandas << rodape;
  // The receipt stub on every page, turned along the left edge: the texts
  // from the bottom up, the date and signature boxes above them.
  dsd_Banda pg{l.elementosPagina};
  const double xs = 0.01, ws = 0.28, topo = 0.15, base = 8.4;
  // These elements belong to the page and not to a band, so their positions are counted on the
  // sheet itself: the stub runs from 0.15 to 8.4 on a page 8.5 high.
  pg.quadro(xs, topo, ws, base - topo);
  pg.linha(xs, base - 6.15, xs + ws, base - 6.15);
  // Created with no literal and centred by dsd_textoEmPe; the parameter and the left alignment are
  // set afterwards. In text that reads upwards, left means starting from the bottom of the strip.
  TElementoLayout& t1 = dsd_textoEmPe(pg, xs + 0.01, base - 6.1, 0.13, 6.0, {}, 8);
  t1.parametro = QStringLiteral("TextoRecebemos");
  t1.alinhamento = A::Esquerda;
  TElementoLayout& t2 = dsd_textoEmPe(pg, xs + 0.14, base - 6.1, 0.13, 6.1, {}, 8);
  t2.parametro = QStringLiteral("TextoRecebemos2");
  t2.alinhamento = A::Esquerda;
  const double meio = topo + 1.45;
  // Splits the part above the wording, from 0.15 to 2.25, at 1.60: the signature gets the upper
  // 1.45 and the date the 0.65 below it.
  pg.linha(xs, meio, xs + ws, meio);
  dsd_textoEmPe(pg, xs + 0.01, meio, 0.08, base - 6.15 - meio, QStringLiteral("DATA RECEBIMENTO"), 5).alinhamento =
    A::Esquerda;
  dsd_textoEmPe(pg, xs + 0.01, topo, 0.08, meio - topo, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 5)
    .alinhamento = A::Esquerda;
  return l;
}

const QStringList& dsd_nomes()
{
  // Built once, on the first call, and then shared. Eight base names, each with and without Ref,
  // and the single TotalDesc name make 17 entries.
  static const QStringList nomes = [] {
    QStringList r;
    for (const char* base : {"DanfeReduzido", "DanfeReduzido2", "DanfeReduzido3", "DanfeDescontoReduzido",
                             "DanfeDescontoReduzido2", "DanfeDescontoReduzido3", "DanfePaisagem",
                             "DanfePaisagemDesconto"})
      r << QString::fromLatin1(base) << QString::fromLatin1(base) + QStringLiteral("Ref");
    // Has no Ref twin in the list; FDesenhoDanfe maps that name to this one.
    r << QStringLiteral("DanfePaisagemTotalDesc");
    return r;
  }();
  return nomes;
}

} // namespace

// An exact, case-sensitive comparison. DanfePaisagemTotalDescRef is not in the list and gives
// false, although FDesenhoDanfe accepts it as another name for the design without Ref.
bool FExisteDesenho(const QString& variante) { return dsd_nomes().contains(variante); }

// Returns a layout for whatever name it is given, empty or unknown ones included. The layout's
// `nome` is that of the design finally used, so a caller can tell from it whether a replacement
// took place.
relatorio::TLayoutRelatorio FDesenhoDanfe(const QString& variante)
{
  QString v = variante;
  // Must come before the check below, which does not know this name and would turn it into the
  // portrait fallback.
  if (v == QLatin1String("DanfePaisagemTotalDescRef")) v = QStringLiteral("DanfePaisagemTotalDesc");
  if (!FExisteDesenho(v)) v = QStringLiteral("DanfeReduzido");
  // The name's beginning decides the orientation, so a landscape design added to dsd_nomes has to
  // start with DanfePaisagem; any other name is laid out as portrait.
  return v.startsWith(QLatin1String("DanfePaisagem")) ? dsd_paisagem(v) : dsd_retrato(v);
}

} // namespace danfe
