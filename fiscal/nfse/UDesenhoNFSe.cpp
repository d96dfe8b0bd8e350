/*
 * Describes the two NFS-e page forms as lists of positioned elements and supplies their values
 * from a loaded TDmImprimeNFSe. FDesenhoNFSe picks the form and FDadosDesenhoNFSe wraps the data
 * in callbacks; TMotorLayout joins both for the preview (PImprime) or the PDF (PGeraPdf). A field
 * element holds just a name, such as "TOTALNF" or "=TOMADOR", which FCampoDesenhoNFSe turns into
 * text for one NFS-e row. The callbacks refer to the data module without copying it, so it must
 * outlive the drawing. PRegistraDesenhoNFSe hands the drawing class to TDmImprimeNFSe.
 */
#include "UDesenhoNFSe.h"
#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include <QDate>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace nfse {

namespace {

using relatorio::TAlinhamento;
using relatorio::TBandaLayout;
using relatorio::TCondicaoLayout;
using relatorio::TElementoLayout;
using relatorio::TLayoutRelatorio;
using L = TDesenhistaNFSe::TLayout;

const QString kDnArial = QStringLiteral("Arial");

// Places the elements of the one band of a design, in inches from its top.
class dn_Folha {
public:
  QList<TElementoLayout> el;
  QList<TCondicaoLayout> condicoes; // given to every element placed while set

  // The returned reference points into el, so that the caller can finish the stored element. Use
  // it before placing the next one: adding to the list may move its contents. The text is read as
  // UTF-8, which the accented captions need.
  TElementoLayout& texto(double x, double y, double w, double h, const char* t, double pts, bool negrito = false,
                         TAlinhamento a = TAlinhamento::Esquerda)
  {
    TElementoLayout e;
    e.area = QRectF(x, y, w, h);
    e.texto = QString::fromUtf8(t);
    e.fonte = relatorio::TFonteLayout{kDnArial, pts, negrito};
    e.alinhamento = a;
    e.condicoes = condicoes;
    el << e;
    return el.last();
  }
  // Builds on texto with an empty text, then sets the field name on the stored element. memo turns
  // on line wrapping, used for long texts and for values of several lines such as =ATIVIDADE.
  TElementoLayout& campo(double x, double y, double w, double h, const char* c, double pts, bool negrito = false,
                         TAlinhamento a = TAlinhamento::Esquerda, bool memo = false)
  {
    TElementoLayout& e = texto(x, y, w, h, "", pts, negrito, a);
    e.campo = QString::fromLatin1(c);
    e.quebraLinhas = memo;
    return e;
  }
  TElementoLayout& parametro(double x, double y, double w, double h, const char* p, double pts)
  {
    TElementoLayout& e = texto(x, y, w, h, "", pts);
    e.parametro = QString::fromLatin1(p);
    return e;
  }
  // A caption followed on the same line by its value.
  void rotulo(double x, double y, double wRotulo, double wValor, const char* r, const char* c, double pts,
              bool valorNegrito = false)
  {
    // The box is 1.4 times the font size, turned from points into inches: 8 pt gives 8 / 72 x 1.4
    // = 0.156, which just fits the 0.16 step between the 8 pt rows of the general form. The value
    // starts where the caption's width ends, so wRotulo must be wide enough for the caption.
    texto(x, y, wRotulo, pts / 72.0 * 1.4, r, pts);
    campo(x + wRotulo, y, wValor, pts / 72.0 * 1.4, c, pts, valorNegrito);
  }
  struct TRotulo {
    double x, y, wRotulo, wValor;
    const char* rotulo;
    const char* campo;
  };
  void rotulos(double pts, bool valorNegrito, std::initializer_list<TRotulo> lista)
  {
    for (const TRotulo& r : lista) rotulo(r.x, r.y, r.wRotulo, r.wValor, r.rotulo, r.campo, pts, valorNegrito);
  }
  void forma(TElementoLayout::TTipo tipo, QRectF area, QColor cor = Qt::black)
  {
    // Shapes take the conditions in force as texts do, so a box placed while condicoes is set
    // depends on the same test as the texts around it.
    TElementoLayout e;
    e.tipo = tipo;
    e.area = area;
    e.cor = cor;
    e.condicoes = condicoes;
    el << e;
  }
  void quadro(double x, double y, double w, double h) { forma(TElementoLayout::TTipo::Quadro, QRectF(x, y, w, h)); }
  void linha(double y, double x1 = 0, double x2 = 8.1)
  {
    // A line is given as the rectangle between its two end points, here with height 0. Without x2
    // it runs to the right edge of the 8.1 body: linha(0.37, 5.7) goes from 5.7 to 8.1.
    forma(TElementoLayout::TTipo::Linha, QRectF(QPointF(x1, y), QPointF(x2, y)));
  }
  void vertical(double x, double y1, double y2)
  {
    forma(TElementoLayout::TTipo::Linha, QRectF(QPointF(x, y1), QPointF(x, y2)));
  }
  void logo(double x, double y, double w, double h)
  {
    forma(TElementoLayout::TTipo::Imagem, QRectF(x, y, w, h));
    // The image callback in FDadosDesenhoNFSe ignores the name it is given and returns the one
    // logo, so a second, different image would need a choice by name there.
    el.last().parametro = QStringLiteral("LOGOTIPO");
  }
  // The stamp of a cancelled NFS-e, across the page's upper half.
  void carimbo(double y)
  {
    // The element is part of the form for each NFS-e; =CARIMBO gives an empty text unless the
    // row's CANCELADO is "S", so the stamp needs no condition of its own.
    TElementoLayout& e = campo(0.2, y, 7.7, 1.5, "=CARIMBO", 80, true, TAlinhamento::Centro);
    e.rotacao = 18;
    e.cor = QColor(190, 0, 0);
  }
};

struct dn_Coluna {
  const char* legenda;
  const char* campo; // a field, or a parameter when `parametro`
};

// Boxes side by side over the width, a caption above each value.
void dn_colunas(dn_Folha& f, double y, double h, std::initializer_list<dn_Coluna> colunas, double ptsLegenda,
                double ptsValor, bool negrito, bool parametro, bool times = false)
{
  // The boxes share the body width equally: six columns are 1.35 wide each, five are 1.62.
  const double w = 8.1 / double(colunas.size());
  double x = 0;
  for (const dn_Coluna& c : colunas) {
    f.quadro(x, y, w, h);
    f.texto(x + 0.03, y + 0.02, w - 0.06, 0.14, c.legenda, ptsLegenda);
    // The value is placed from the bottom of the box: with h = 0.42 it starts 0.22 down, clear of
    // the caption, which ends at 0.16. v refers to the element just stored, so its settings must
    // be finished before anything else is placed.
    TElementoLayout& v = parametro ? f.parametro(x + 0.03, y + h - 0.2, w - 0.06, 0.18, c.campo, ptsValor)
                                   : f.campo(x + 0.03, y + h - 0.2, w - 0.06, 0.18, c.campo, ptsValor, negrito);
    v.alinhamento = TAlinhamento::Direita;
    // parametro() takes no bold flag, so it is set here for both kinds of value.
    v.fonte.negrito = negrito;
    if (times) v.fonte.familia = QStringLiteral("Times New Roman");
    x += w;
  }
}

// Tests the CidadeFilial parameter, which FDadosDesenhoNFSe answers with the branch's city in
// capitals; the value compared here must therefore be in capitals too.
TCondicaoLayout dn_unai() { return TCondicaoLayout{QStringLiteral("CidadeFilial"), {QStringLiteral("UNAI")}, false}; }

// The general form: header 4.44, service description 0.95, row footer 6.10.
QList<TElementoLayout> dn_geral()
{
  dn_Folha f;
  // Page header.
  f.forma(TElementoLayout::TTipo::Fundo, QRectF(0, 0, 8.1, 0.3), QColor(50, 50, 50));
  f.texto(0, 0.04, 8.1, 0.25, "NFS-e - NOTA FISCAL DE SERVIÇO ELETRÔNICA", 13, true, TAlinhamento::Centro).cor = Qt::white;
  f.quadro(0, 0.3, 8.1, 0.98);
  f.texto(0.1, 0.4, 0.3, 0.2, "Nº:", 9);
  f.campo(0.4, 0.33, 1.7, 0.33, "NUMERONFSE", 18);
  f.rotulo(2.3, 0.4, 0.8, 1.1, "Nº Interno:", "NUMNF", 9);
  f.texto(4.4, 0.4, 0.9, 0.2, "Emitida em:", 9);
  f.campo(5.3, 0.37, 2.6, 0.22, "DT_EMISSAO", 12, true);
  f.texto(0.1, 0.72, 2.0, 0.2, "Código de Verificação:", 9);
  f.campo(2.1, 0.69, 3.9, 0.22, "CODIGOVERIFICACAO", 12, true, TAlinhamento::Centro);
  f.rotulo(0.1, 1.03, 1.0, 6.9, "Portal Fiscal:", "PARANFSE.PORTALFISCAL", 9);
  f.quadro(0, 1.3, 8.1, 1.45);
  f.logo(0.05, 1.35, 1.77, 0.87);
  f.campo(1.95, 1.33, 6.1, 0.22, "FILIAL.RAZAOSOCIAL", 12, true);
  const double xs[] = {1.95, 5.0};
  f.rotulos(8, false, {
                {xs[0], 1.6, 0.75, 2.3, "CPF/CNPJ:", "FILIAL.CGC"},
                {xs[1], 1.6, 1.2, 1.85, "Inscrição Municipal:", "FILIAL.INSCMUNICIPAL"},
                {xs[0], 1.76, 0.75, 2.3, "Endereço:", "FILIAL.ENDERECO"},
                {xs[1], 1.76, 1.2, 1.85, "Número:", "FILIAL.NUMERO"},
                {xs[0], 1.92, 0.75, 2.3, "Complemento:", "FILIAL.COMPLEMENTO"},
                {xs[1], 1.92, 1.2, 1.85, "Bairro:", "FILIAL.BAIRRO"},
                {xs[0], 2.08, 0.75, 2.3, "Telefone:", "FILIAL.TELEFONE"},
                {xs[1], 2.08, 1.2, 1.85, "Cidade:", "FILIAL.CIDADE"},
                {xs[0], 2.24, 0.75, 2.3, "Estado:", "FILIAL.ESTADO"},
                {xs[1], 2.24, 1.2, 1.85, "CEP:", "FILIAL.CEP"},
                {xs[0], 2.4, 0.75, 5.3, "E-mail:", "FILIAL.EMAIL"}});
  // What is placed until the clear() below carries the condition, here the state registration line
  // alone. Without the clear, the rest of the form would depend on the city as well.
  f.condicoes = {dn_unai()};
  f.rotulo(xs[0], 2.56, 1.2, 2.0, "Inscrição Estadual: ", "FILIAL.INSCEST", 8);
  f.condicoes.clear();
  f.quadro(0, 2.8, 8.1, 1.3);
  f.texto(0.1, 2.82, 3.0, 0.22, "Tomador do Serviço", 12, true);
  f.campo(0.1, 3.04, 7.9, 0.2, "=TOMADOR", 11, true);
  f.rotulos(9, false, {
                {0.1, 3.27, 0.85, 3.0, "Endereço:", "CLIENTE.ENDERECONFE"},
                {4.0, 3.27, 0.6, 0.9, "Número:", "CLIENTE.NUMERONFE"},
                {5.6, 3.27, 0.8, 1.6, "CPF/CNPJ:", "CLIENTE.CGCCPF"},
                {0.1, 3.43, 0.85, 3.0, "Complemento:", "CLIENTE.COMPLEMENTONFE"},
                {4.0, 3.43, 1.4, 2.6, "Inscrição Municipal:", "CLIENTE.INSCMUNICIPAL"},
                {0.1, 3.59, 0.85, 3.0, "Bairro:", "CLIENTE.BAIRRO"}});
  f.condicoes = {dn_unai()};
  f.rotulo(4.0, 3.59, 1.4, 2.6, "Inscrição Estadual:", "CLIENTE.INSCEST", 9);
  f.condicoes.clear();
  f.rotulos(9, false, {
                {0.1, 3.75, 0.85, 3.0, "Cidade:", "CLIENTE.CIDADE"},
                {4.0, 3.75, 0.7, 1.2, "Telefone:", "CLIENTE.FONE"},
                {6.0, 3.75, 0.6, 1.4, "Estado:", "CLIENTE.ESTADO"},
                {0.1, 3.91, 0.85, 3.0, "CEP:", "CLIENTE.CEP"},
                {4.0, 3.91, 0.7, 3.3, "E-mail:", "CLIENTE.EMAIL"}});
  f.forma(TElementoLayout::TTipo::Fundo, QRectF(0, 4.16, 8.1, 0.26), QColor(225, 225, 225));
  f.texto(0, 4.18, 8.1, 0.22, "Discriminação do Serviço", 12, true, TAlinhamento::Centro);
  f.carimbo(4.7);
  // Service description.
  f.quadro(0, 4.44, 8.1, 0.95);
  f.campo(0.2, 4.49, 7.57, 0.86, "DESCRICAOSERVICO", 8, false, TAlinhamento::Esquerda, true);
  // Row footer.
  const double y = 5.39;
  // y is the start of the row footer, 4.44 + 0.95 = 5.39. The blocks from here on are placed
  // relative to it, so the footer can be moved as a whole by changing y.
  f.quadro(0, y + 0.05, 3.95, 1.1);
  f.quadro(4.15, y + 0.05, 3.95, 1.1);
  const char* esquerda[][2] = {{"Valor do serviço:", "R$ TOTALBRUTO"},
                               {"(=) Base de Cálculo:", "R$ BASEISS"},
                               {"(x) Alíquota:", "ALIQUOTASISS"},
                               {"(=) Valor do ISS:", "R$ TOTALISS"}};
  const char* direita[][2] = {{"Valor do Serviço:", "R$ TOTALBRUTO"},
                              {"(-) Retenções Federais", "R$ RETENCOES"},
                              {"(-) ISS retido na Fonte:", "R$ VALORISSRETIDO"},
                              {"(=) Valor Líquido:", "R$ TOTALNF"}};
  // Both boxes have four rows, 0.26 apart, starting at 5.49 and ending with the one at 6.27. The
  // count is fixed, so each array must keep four entries. The "R$ " in a field name is not part of
  // the column name: FCampoDesenhoNFSe strips it and prints it before the value. The rate goes
  // without it, not being an amount.
  for (int i = 0; i < 4; ++i) {
    const double yi = y + 0.1 + i * 0.26;
    f.texto(0.1, yi, 2.0, 0.22, esquerda[i][0], 11, true);
    f.campo(2.1, yi, 1.75, 0.22, esquerda[i][1], 11, true, TAlinhamento::Direita);
    f.texto(4.25, yi, 2.1, 0.24, direita[i][0], 13, true);
    f.campo(6.3, yi, 1.7, 0.24, direita[i][1], 13, true, TAlinhamento::Direita);
  }
  f.quadro(0, y + 1.2, 8.1, 0.4);
  f.texto(0.1, y + 1.24, 1.6, 0.16, "Valor líquido por extenso:", 8, true);
  f.campo(1.7, y + 1.24, 6.3, 0.34, "VALOREXTENSO", 8, true, TAlinhamento::Esquerda, true);
  f.quadro(0, y + 1.6, 8.1, 0.55);
  f.texto(0.1, y + 1.64, 0.9, 0.16, "Vencimentos:", 8, true);
  f.campo(1.0, y + 1.64, 7.0, 0.5, "VENCIMENTOS_RECEBER", 8, false, TAlinhamento::Esquerda, true);
  f.quadro(0, y + 2.15, 8.1, 0.4);
  f.texto(0.1, y + 2.17, 3.0, 0.16, "Construção Civil", 9, true);
  f.rotulos(8, false, {
                {0.1, y + 2.35, 1.0, 2.8, "Matrícula CEI:", "MATRICULA_CEI"},
                {4.1, y + 2.35, 0.4, 3.5, "ART:", "NUMERO_ART"}});
  f.quadro(0, y + 2.55, 8.1, 0.45);
  f.texto(0.1, y + 2.57, 3.0, 0.16, "CTISS", 9, true);
  f.campo(0.1, y + 2.74, 7.9, 0.25, "=ATIVIDADE", 8, false, TAlinhamento::Esquerda, true);
  f.quadro(0, y + 3.0, 8.1, 0.3);
  f.texto(0.1, y + 3.02, 0.6, 0.16, "CNAE", 9, true);
  f.campo(0.8, y + 3.05, 7.2, 0.2, "CODCNAE", 8);
  f.quadro(0, y + 3.3, 8.1, 0.45);
  f.texto(0.1, y + 3.32, 5.0, 0.16, "Subitem Lista de Serviços LC 116/03 / Descrição", 9, true);
  f.campo(0.1, y + 3.49, 7.9, 0.25, "=LISTA", 8, false, TAlinhamento::Esquerda, true);
  f.texto(0.1, y + 3.78, 3.0, 0.16, "Retenção de tributos", 9, true);
  // The names in this row are report parameters, not NFS-e columns: they reach dm.parametro
  // through the parameter callback, so the column display formats play no part here.
  dn_colunas(f, y + 3.95, 0.42,
             {{"Vlr.Retido PIS", "VlrRetPis"},
              {"Vlr.Retido COFINS", "VlrRetCofins"},
              {"Vlr.Retido CSLL", "VlrRetCsll"},
              {"Vlr.Retido IRRF", "VlrRetIrrf"},
              {"Vlr.Retido INSS", "VlrRetInss"},
              {"Vlr.Retido ISS", "VlrRetIss"}},
             7, 9, false, true, true);
  f.quadro(0, y + 4.4, 8.1, 0.7);
  f.texto(0.1, y + 4.42, 3.0, 0.16, "Outras Informações:", 8, true);
  f.campo(0.1, y + 4.58, 7.9, 0.5, "OBSERVACAO", 7, false, TAlinhamento::Esquerda, true);
  f.quadro(0, y + 5.1, 8.1, 0.55);
  f.texto(0.1, y + 5.12, 3.0, 0.16, "Dados Adicionais", 8, true);
  f.campo(0.1, y + 5.28, 7.9, 0.36, "DADOSADIC", 7, false, TAlinhamento::Esquerda, true);
  f.texto(0.1, y + 5.7, 2.2, 0.16, "Endereço para download do XML:", 8, true);
  f.campo(2.3, y + 5.7, 5.7, 0.16, "PARANFE.URLCONSZIVINFORMATICA", 8);
  // The parameters stand at the foot as plain fields.
  f.parametro(7.5, y + 5.9, 0.25, 0.14, "ExibirListaServico", 6);
  f.parametro(7.8, y + 5.9, 0.25, 0.14, "ClienteTelefonia", 6);
  return f.el;
}

// Provider 1's form: header 3.70, service description 3.66, details 3.82.
QList<TElementoLayout> dn_prefeitura1()
{
  dn_Folha f;
  f.texto(0.1, 0.05, 5.5, 0.26, "PREFEITURA DO MUNICÍPIO DE SÃO PAULO", 14, true, TAlinhamento::Centro);
  f.texto(0.1, 0.33, 5.5, 0.22, "SECRETARIA MUNICIPAL DE FINANÇAS", 12, true, TAlinhamento::Centro);
  f.texto(0.1, 0.58, 5.5, 0.26, "NOTA FISCAL DE SERVIÇO ELETRÔNICA - NFS-e", 14, true, TAlinhamento::Centro);
  f.vertical(5.7, 0, 1.05);
  f.texto(5.75, 0.02, 2.3, 0.12, "Número da Nota", 7);
  f.campo(5.7, 0.14, 2.4, 0.22, "NUMERONFSE", 12, true, TAlinhamento::Centro);
  f.linha(0.37, 5.7);
  f.texto(5.75, 0.39, 2.3, 0.12, "Data e Hora de Emissão", 7);
  f.campo(5.7, 0.51, 2.4, 0.22, "=DATAHORA", 12, true, TAlinhamento::Centro);
  f.linha(0.74, 5.7);
  f.texto(5.75, 0.76, 2.3, 0.12, "Código de Verificação:", 7);
  f.campo(5.7, 0.84, 2.4, 0.2, "CODIGOVERIFICACAO", 12, true, TAlinhamento::Centro);
  f.linha(1.05);
  f.texto(0, 1.08, 8.1, 0.22, "PRESTADOR DE SERVIÇOS", 12, true, TAlinhamento::Centro);
  f.logo(0.1, 1.32, 1.01, 1.07);
  f.campo(0.05, 2.4, 1.3, 0.1, "=CODIGOLOGO", 6);
  f.rotulos(8, true, {
                {1.3, 1.36, 0.75, 1.9, "CPF/CNPJ:", "FILIAL.CGC"},
                {4.6, 1.36, 1.3, 2.1, "Inscrição Municipal:", "FILIAL.INSCMUNICIPAL"},
                {1.3, 1.6, 1.25, 5.5, "Nome/Razão Social:", "FILIAL.RAZAOSOCIAL"},
                {1.3, 1.84, 0.75, 6.0, "Endereço:", "=ENDPRESTADOR"},
                {1.3, 2.08, 0.75, 3.0, "Município:", "FILIAL.CIDADE"},
                {5.6, 2.08, 0.35, 1.0, "UF:", "FILIAL.ESTADO"}});
  // The row's values print in 10 b.
  for (TElementoLayout& e : f.el)
    if (e.campo.startsWith(QLatin1String("FILIAL.")) || e.campo == QLatin1String("=ENDPRESTADOR")) e.fonte.pontos = 10;
  f.linha(2.52);
  f.texto(0, 2.55, 8.1, 0.22, "TOMADOR DE SERVIÇOS", 12, true, TAlinhamento::Centro);
  f.rotulos(8, false, {
                {0.1, 2.8, 1.25, 6.6, "Nome/Razão Social:", "=TOMADOR"},
                {0.1, 2.97, 0.75, 2.8, "CPF/CNPJ:", "CLIENTE.CGCCPF"},
                {4.0, 2.97, 1.3, 2.7, "Inscrição Municipal:", "CLIENTE.INSCMUNICIPAL"},
                {0.1, 3.14, 0.75, 7.1, "Endereço:", "=ENDTOMADOR"},
                {0.1, 3.31, 0.75, 2.8, "Município:", "CLIENTE.CIDADE"},
                {3.0, 3.31, 0.35, 0.6, "UF:", "CLIENTE.ESTADO"},
                {4.0, 3.31, 0.5, 3.5, "Email:", "CLIENTE.EMAIL"}});
  f.linha(3.7);
  f.carimbo(4.2);
  // Service description.
  f.texto(0, 3.73, 8.1, 0.22, "DISCRIMINAÇÃO DOS SERVIÇOS", 12, true, TAlinhamento::Centro);
  f.campo(0.1, 4.0, 7.9, 2.3, "DESCRICAOSERVICO", 8, false, TAlinhamento::Esquerda, true);
  f.texto(0.1, 6.32, 0.9, 0.14, "Vencimentos:", 8, true);
  f.campo(1.0, 6.32, 7.0, 0.5, "VENCIMENTOS_RECEBER", 8, false, TAlinhamento::Esquerda, true);
  f.campo(0.1, 6.86, 7.9, 0.46, "DADOSADIC", 7, false, TAlinhamento::Esquerda, true);
  // Details.
  const double y = 7.36;
  // The details start at 3.70 + 3.66 = 7.36, and the blocks below are placed relative to that. The
  // lowest one ends at y + 3.75, within the 3.82 kept for this section.
  f.linha(y);
  f.campo(0, y + 0.05, 8.1, 0.22, "=VALORTOTAL", 12, true, TAlinhamento::Centro);
  // Unlike the tax boxes of the general form, these read columns of the NFS-e row, so each value
  // goes through its column's display format.
  dn_colunas(f, y + 0.3, 0.42,
             {{"INSS (R$)", "INSSRETIDO"},
              {"IRRF (R$)", "IRRF"},
              {"CSLL (R$)", "VALORCSLL"},
              {"COFINS (R$)", "VALORCOFINSRETIDO"},
              {"PIS/PASEP (R$)", "VALORPISRETIDO"}},
             7, 10, false, false);
  f.texto(0.1, y + 0.76, 3.0, 0.14, "Código do Serviço", 8);
  f.campo(0.1, y + 0.92, 7.9, 0.36, "=ATIVIDADE", 8, true, TAlinhamento::Esquerda, true);
  dn_colunas(f, y + 1.3, 0.42,
             {{"Valor Total das Deduções (R$)", "RETENCOES"},
              {"Base de Cálculo (R$)", "BASEISS"},
              {"Alíquota (%)", "ALIQUOTASISS"},
              {"Valor do ISS (R$)", "TOTALISS"},
              {"Crédito (R$)", "VALORCREDITOISS"}},
             6, 10, true, false);
  f.texto(0, y + 1.78, 8.1, 0.22, "OUTRAS INFORMAÇÕES", 12, true, TAlinhamento::Centro);
  f.campo(0.1, y + 2.05, 7.9, 1.7, "OBSERVACAO", 7, false, TAlinhamento::Esquerda, true);
  return f.el;
}

// The customer row of the NFS-e row (the first when none matches).
int dn_linhaCliente(const TDmImprimeNFSe& dm, int linha)
{
  const TDadosNFSe& c = dm.sdsCLIENTE();
  const QString cod = dm.sdsNFSE().texto(linha, QStringLiteral("CODCLIENTE"));
  for (int i = 0; i < c.linhas(); ++i)
    if (c.texto(i, QStringLiteral("CODCLIENTE")) == cod) return i;
  // With no customers loaded the row is -1, which dn_valor turns into an empty text; callers can
  // therefore pass the result on without a test.
  return c.vazio() ? -1 : 0;
}

// Goes through exibicao rather than texto so that amounts keep their display format. An absent row
// or column gives an empty text, which means that a misspelled column in a form prints as a blank
// and raises no error.
QString dn_valor(const TDadosNFSe& d, int linha, const QString& coluna)
{
  if (linha < 0 || linha >= d.linhas() || !d.temColuna(coluna)) return {};
  return d.exibicao(linha, coluna).trimmed();
}

// The activity rows of the NFS-e row, one "code - description" a line.
QString dn_atividades(const TDmImprimeNFSe& dm, int linha, const char* codigo, const char* descricao)
{
  // sdsPRODUTODETALHE holds the activities of the loaded NFS-e together, so its rows are picked by
  // NFS-e number. Rows keep their order and repeats are not removed; when none matches, the result
  // is empty.
  const TDadosNFSe& a = dm.sdsPRODUTODETALHE();
  const QString numero = dm.sdsNFSE().texto(linha, QStringLiteral("NUMERONFSE"));
  QStringList r;
  for (int i = 0; i < a.linhas(); ++i)
    if (a.texto(i, QStringLiteral("NUMERONFSE")) == numero)
      r << a.texto(i, QLatin1String(codigo)) + QStringLiteral(" - ") + a.texto(i, QLatin1String(descricao));
  return r.join(u'\n');
}

// The separators are printed even when a part is empty: RUA A, 10, no complement, CENTRO and 12345
// give "RUA A 10 -  - CENTRO- CEP:12345". The district and postal code columns have the same names
// in both tables, so just the other three are passed in.
QString dn_endereco(const TDadosNFSe& d, int l, const char* rua, const char* numero, const char* complemento)
{
  return dn_valor(d, l, QLatin1String(rua)) + u' ' + dn_valor(d, l, QLatin1String(numero)) + QStringLiteral(" - ") +
         dn_valor(d, l, QLatin1String(complemento)) + QStringLiteral(" - ") + dn_valor(d, l, QStringLiteral("BAIRRO")) +
         QStringLiteral("- CEP:") + dn_valor(d, l, QStringLiteral("CEP"));
}

} // namespace

// Resolves an element's field name for one NFS-e row, in this order: the "R$ " prefix, a
// TABLE.COLUMN name, a computed name starting with "=", and last a plain column of the NFS-e. A
// name that fits none of these gives an empty text.
QString FCampoDesenhoNFSe(const TDmImprimeNFSe& dm, int linha, const QString& nome)
{
  const TDadosNFSe& n = dm.sdsNFSE();
  // The rest of the name is resolved by a second call, so the prefix works before any kind of
  // name: "R$ TOTALNF" gives "R$ " and the formatted TOTALNF. The prefix is printed even when the
  // value is empty.
  if (nome.startsWith(QLatin1String("R$ "))) return QStringLiteral("R$ ") + FCampoDesenhoNFSe(dm, linha, nome.mid(3));
  const int ponto = nome.indexOf(u'.');
  // A name with a dot ends in this block, and an unknown table gives an empty text instead of
  // falling through to the NFS-e columns. The branch and the two parameter tables are read from
  // their first row; the customer row is looked up for each NFS-e.
  if (ponto > 0) {
    const QString tabela = nome.left(ponto), coluna = nome.mid(ponto + 1);
    if (tabela == QLatin1String("FILIAL")) return dn_valor(dm.sdsFILIAL(), 0, coluna);
    if (tabela == QLatin1String("CLIENTE")) return dn_valor(dm.sdsCLIENTE(), dn_linhaCliente(dm, linha), coluna);
    if (tabela == QLatin1String("PARANFE")) return dn_valor(dm.sdsPARANFE(), 0, coluna);
    if (tabela == QLatin1String("PARANFSE")) return dn_valor(dm.sdsPARANFSE(), 0, coluna);
    return {};
  }
  if (nome == QLatin1String("=CARIMBO"))
    return n.texto(linha, QStringLiteral("CANCELADO")) == QLatin1String("S") ? QStringLiteral("CANCELADO") : QString();
  if (nome == QLatin1String("=ATIVIDADE")) return dn_atividades(dm, linha, "CODIGOATIVIDADE", "DESCRICAOATIVIDADE");
  if (nome == QLatin1String("=LISTA")) return dn_atividades(dm, linha, "CODIGOLISTASERVICO", "DESCRICAOLISTASERVICO");
  if (nome == QLatin1String("=DATAHORA"))
    return dn_valor(n, linha, QStringLiteral("DT_EMISSAO")) + u' ' + dn_valor(n, linha, QStringLiteral("HORAEMISSAO"));
  // The date as eight digits, the letter i and the branch's CGC. A missing date gives no digits,
  // and the text then starts with the i.
  if (nome == QLatin1String("=CODIGOLOGO"))
    return n.valor(linha, QStringLiteral("DT_EMISSAO")).toDate().toString(QStringLiteral("yyyyMMdd")) + u'i' +
           dn_valor(dm.sdsFILIAL(), 0, QStringLiteral("CGC"));
  if (nome == QLatin1String("=ENDPRESTADOR"))
    return dn_endereco(dm.sdsFILIAL(), 0, "ENDERECO", "NUMERO", "COMPLEMENTO");
  if (nome == QLatin1String("=ENDTOMADOR"))
    return dn_endereco(dm.sdsCLIENTE(), dn_linhaCliente(dm, linha), "ENDERECONFE", "NUMERONFE", "COMPLEMENTONFE");
  if (nome == QLatin1String("=TOMADOR"))
    return dn_valor(n, linha, QStringLiteral("CODCLIENTE")) + QStringLiteral(" - ") +
           dn_valor(dm.sdsCLIENTE(), dn_linhaCliente(dm, linha), QStringLiteral("NOME"));
  if (nome == QLatin1String("=VALORTOTAL"))
    return QStringLiteral("VALOR TOTAL DA NOTA = R$ ") + dn_valor(n, linha, QStringLiteral("TOTALNF"));
  return dn_valor(n, linha, nome);
}

// Builds the page description afresh at each call, with sizes in inches. Any layout other than
// Geral gets the second form.
TLayoutRelatorio FDesenhoNFSe(L layout)
{
  TLayoutRelatorio d;
  d.origemCorpo = QPointF(0.13, 0.2);
  d.larguraCorpo = 8.1;
  // The whole form is one detail band, and the data has one line per NFS-e, so a single line a
  // page puts each NFS-e on its own page.
  d.linhasPrimeira = d.linhasSeguintes = 1; // one NFS-e a page
  TBandaLayout b;
  b.tipo = TBandaLayout::TTipo::Detalhe;
  if (layout == L::Geral) {
    d.nome = QStringLiteral("RvNota");
    d.papel = QPageSize::A4;
    d.alturaPagina = 11.69;
    d.topoRodape = 11.69;
    // 4.44 + 0.95 + 6.10 = 11.49, and with the body starting at 0.2 this ends exactly at the page
    // height of 11.69. A taller section would run off the A4 page unless another one shrinks.
    b.altura = 4.44 + 0.95 + 6.10;
    b.elementos = dn_geral();
  } else {
    d.nome = QStringLiteral("RvNotaSP");
    d.papel = QPageSize::FanFoldGermanLegal; // 8.5 x 13 in
    d.alturaPagina = 13;
    d.topoRodape = 13;
    // 11.18 from a start of 0.2 ends at 11.38, so this form leaves 1.62 free on its 13 inch page.
    b.altura = 3.70 + 3.66 + 3.82;
    b.elementos = dn_prefeitura1();
    // The frame belongs to the page and not to the band, so its height does not follow the band's.
    // Its sides, at 0.1 and 8.26, stand 0.03 outside the body, which runs from 0.13 to 8.23.
    TElementoLayout moldura;
    moldura.tipo = TElementoLayout::TTipo::Quadro;
    moldura.area = QRectF(0.1, 0.15, 8.16, 12.7);
    d.elementosPagina << moldura;
  }
  d.bandas << b;
  return d;
}

// The lambdas keep a reference to dm, so the returned object must not be used after dm is gone.
// Values are read when the engine asks for them, not here.
relatorio::TDadosLayout FDadosDesenhoNFSe(const TDmImprimeNFSe& dm, L layout)
{
  relatorio::TDadosLayout dados;
  dados.parametro = [&dm, layout](const QString& nome) {
    // Answered here, before dm.parametro is asked, because the UNAI condition of the general form
    // compares it in capitals.
    if (nome == QLatin1String("CidadeFilial")) return dm.sdsFILIAL().texto(0, QStringLiteral("CIDADE")).toUpper();
    return dm.parametro(layout, nome);
  };
  dados.linhas = dm.sdsNFSE().linhas();
  dados.campo = [&dm](int linha, const QString& nome) { return FCampoDesenhoNFSe(dm, linha, nome); };
  // The logo is decoded once and the lambda keeps its own QImage. With no parameter row or no
  // stored logo the bytes are empty and the image is null.
  const QImage logo = QImage::fromData(dm.sdsPARANFSE().valor(0, QStringLiteral("LOGOTIPO")).toByteArray());
  dados.imagem = [logo](const QString&) { return logo; };
  return dados;
}

void TDesenhistaLayoutNFSe::PImprime(const TDmImprimeNFSe& dados, TLayout layout)
{
  const TLayoutRelatorio desenho = FDesenhoNFSe(layout);
  const relatorio::TDadosLayout d = FDadosDesenhoNFSe(dados, layout);
  // The engine is a temporary that lives until PVisualiza returns, which covers the whole time the
  // preview is open and repainting.
  PVisualiza(relatorio::TMotorLayout(desenho, d), desenho);
}

// Uses the general form whatever layout the branch prints with, and shows no window. When the file
// cannot be written, the engine's message is thrown as EErro, so a normal return means that
// gravaPdf reported success.
void TDesenhistaLayoutNFSe::PGeraPdf(const TDmImprimeNFSe& dados, const QString& caminho)
{
  const TLayoutRelatorio desenho = FDesenhoNFSe(TLayout::Geral);
  const relatorio::TDadosLayout d = FDadosDesenhoNFSe(dados, TLayout::Geral);
  QString erro;
  if (!relatorio::TMotorLayout(desenho, d).gravaPdf(caminho, &erro)) throw EErro(erro);
}

// The engine is held by reference in the paint handler, so it must stay alive until the preview
// closes; the dialog and the printer are local and end with this call.
void TDesenhistaLayoutNFSe::PVisualiza(const relatorio::TMotorLayout& motor, const TLayoutRelatorio& desenho)
{
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setDocName(desenho.nome);
  // The printer gets the design's own paper with zero margins, because the positions already
  // include the body's offset of 0.13 and 0.2; margins here would be added to it.
  impressora.setPageLayout(QPageLayout(QPageSize(desenho.papel), desenho.orientacao, QMarginsF(0, 0, 0, 0)));
  QPrintPreviewDialog previa(&impressora);
  previa.setWindowTitle(QStringLiteral("Nota Fiscal de Serviço Eletrônica"));
  // The dialog emits this signal when it opens, and again when the page settings change or the
  // user prints, so the handler draws the whole document each time and must not depend on an
  // earlier pass.
  QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, [&motor](QPrinter* p) { motor.desenha(p); });
  // Adds the maximized flag and keeps the other window states as they are.
  previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
  TExecutorModal::FExecuta(&previa);
}

// Has to run before the first printing that should use these forms. The object is shared and holds
// no data of its own: each call receives the data module to draw.
void PRegistraDesenhoNFSe() { TDmImprimeNFSe::definirDesenhista(std::make_shared<TDesenhistaLayoutNFSe>()); }

} // namespace nfse
