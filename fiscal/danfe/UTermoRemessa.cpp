/*
 * Reads the agrochemical items of an invoice with its recipient data, describes the printed term
 * as a layout, and gives the report engine callbacks that supply the values. The path is
 * FLerTermoRemessa, then FLayoutTermo and FDadosTermo side by side. Layout and data meet only by
 * name: a {Param.X} placeholder is looked up in the fields read from the query, and a detail
 * column in one row of the term. A name changed on one side must change on the other.
 */
#include "UTermoRemessa.h"
#include "core/bd/UConsulta.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <QDir>
#include <algorithm>
#include <QLocale>

namespace danfe {

namespace {

using relatorio::TAlinhamento;
using relatorio::TBandaLayout;
using relatorio::TElementoLayout;

// The AGROTOXICO test sits in the join with FILIAIS, but as that join is inner it filters rows
// just as WHERE would, and a null flag counts as 'N'. PARANFE is a left join, so a company without
// that row still gets its term, with no logo, legal text or folder. The other joins are inner: a
// recipient whose city is not in CIDADES yields no rows.
const char* const kTrmSql =
  "SELECT NF.NUMNF, NF.DT_EMISSAO, PNF.LOGOTIPO, PNF.TERMOAGROTOXICO, PNF.DIRETORIOXML, CNF.NOME, CNF.PESSOA_FJ, "
  "CNF.CGCCPF, CNF.INSCEST, CNF.CEP, CNF.BAIRRO, CNF.ESTADO, CNF.ENDERECO, CNF.FONE, CNF.EMAIL, CID.CIDADE, "
  "PRO.UNIDADESAIDA, PRO.EMBALAGEM, PRO.TIPOMATEREMBA, ITE.QUANTIDADE, FIL.RAZAOSOCIAL "
  "FROM NFSAIDC NF LEFT JOIN PARANFE PNF ON PNF.CODEMPRESA = NF.CODEMPRESA "
  "INNER JOIN COMPLNF CNF ON CNF.CODEMPRESA = NF.CODEMPRESA AND CNF.NUMNF = NF.NUMNF AND CNF.SERIE = NF.SERIE "
  "INNER JOIN CIDADES CID ON CID.CODCIDADE = CNF.CODCIDADE "
  "INNER JOIN NFSAIDI ITE ON ITE.CODEMPRESA = NF.CODEMPRESA AND ITE.NUMNF = NF.NUMNF AND ITE.SERIE = NF.SERIE "
  "INNER JOIN PRODUTO PRO ON PRO.CODPROD = ITE.CODPROD "
  "INNER JOIN FILIAIS FIL ON FIL.CODEMPRESA = NF.CODEMPRESA AND COALESCE(PRO.AGROTOXICO, 'N') = 'S' "
  "WHERE NF.CODEMPRESA = :PCODEMPRESA AND NF.NUMNF = :PNUMNF AND NF.SERIE = :PSERIE";

// Brazilian format with two decimals whatever the machine's locale: 1234.5 gives "1.234,50".
QString trm_quantidade(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

QString FMascaraCepTermo(const QString& cep)
{
  // The digits decide and the original text is the fallback: "12345678" becomes "12345-678", while
  // a code of seven digits comes back exactly as stored.
  const QString d = TClassGerarXmlNfe::FApenasDigitos(cep);
  return d.size() == 8 ? d.left(5) + u'-' + d.mid(5) : cep;
}

QString FMascaraDocumentoTermo(const QString& pessoa, const QString& documento)
{
  // Person type and digit count must agree before a mask is applied. A "J" with 11 digits, or a
  // blank type, returns the stored text with its own punctuation.
  const QString d = TClassGerarXmlNfe::FApenasDigitos(documento);
  if (pessoa.trimmed() == QLatin1String("F") && d.size() == 11) return TClassGerarXmlNfe::FMascaraCPF(d);
  if (pessoa.trimmed() == QLatin1String("J") && d.size() == 14) return TClassGerarXmlNfe::FMascaraCNPJ(d);
  return documento;
}

TTermoRemessa FLerTermoRemessa(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                               const QString& serie)
{
  TTermoRemessa t;
  // The recipient data of the invoice (COMPLNF) is not on every database:
  // without it there is no term to print.
  if (!nfe::existe(conexao, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :PTABELA"),
                   {{QStringLiteral("PTABELA"), QStringLiteral("COMPLNF")}}))
    return t;
  TConsulta q(conexao);
  nfe::abrir(q, QString::fromLatin1(kTrmSql),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa},
              {QStringLiteral("PNUMNF"), numNf},
              {QStringLiteral("PSERIE"), serie}});
  // The query repeats the invoice and recipient columns on each item row, so they are taken from
  // the first row only. Without rows the fields stay empty as well, and an empty linhas is the
  // sign that there is no term.
  for (; !q.Eof(); q.Next()) {
    if (t.linhas.isEmpty()) {
      for (const char* c : {"NUMNF", "TERMOAGROTOXICO", "DIRETORIOXML", "NOME", "PESSOA_FJ", "CGCCPF", "INSCEST",
                            "CEP", "BAIRRO", "ESTADO", "ENDERECO", "FONE", "EMAIL", "CIDADE", "RAZAOSOCIAL"})
        t.campos.insert(QString::fromLatin1(c), q.FieldByName(QString::fromLatin1(c)).AsString().trimmed());
      // Kept as text, because the layout's placeholders are filled from a map of strings.
      t.campos.insert(QStringLiteral("DT_EMISSAO"),
                      q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
      t.logotipo = q.FieldByName(QStringLiteral("LOGOTIPO")).AsBytes();
    }
    // One item gives one row, with its quantity in at most one of the five columns; the others
    // keep 0 and print as "0,00".
    TLinhaTermo l;
    l.embalagem = q.FieldByName(QStringLiteral("EMBALAGEM")).AsString().trimmed();
    l.unidade = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString().trimmed();
    const double qtd = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    // A product without a packaging material counts in none of the columns.
    const TCampo& material = q.FieldByName(QStringLiteral("TIPOMATEREMBA"));
    // Null is turned into -1 because 0 is a real code here, plastic, and an unclassified product
    // must not be counted under it.
    switch (material.IsNull() ? -1 : material.AsInteger()) {
    case 0: l.plastico = qtd; break;
    case 1: l.metal = qtd; break;
    case 2: l.vidro = qtd; break;
    case 3: l.contaminado = qtd; break;
    case 4: l.naoContaminado = qtd; break;
    default: break;
    }
    t.linhas << l;
  }
  return t;
}

QString FArquivoPdfTermo(const QString& diretorioXml, const QString& numNf)
{
  // The number is part of the file name, so printing the term of the same invoice number again
  // gives the same path. An empty folder gives a path relative to the current one.
  return QDir(QDir::fromNativeSeparators(diretorioXml.trimmed()))
    .filePath(QStringLiteral("TERMOREMESSANF") + numNf.trimmed() + QStringLiteral(".pdf"));
}

// Positions are in inches, relative to their band. The page header repeats the title, the
// first-page band holds recipient, declaration and column headings, the detail band is one item,
// and the summary closes with the receipt and signature.
relatorio::TLayoutRelatorio FLayoutTermo()
{
  relatorio::TLayoutRelatorio l;
  l.nome = QStringLiteral("TERMO DE REMESSA E RESPONSABILIDADE");
  l.assuntoPdf = l.nome;
  l.autorPdf = QStringLiteral("ZIV");
  l.origemCorpo = QPointF(0.5, 0.5);
  l.larguraCorpo = 7.27;
  l.topoRodape = 11.0;
  const double W = 7.27;
  // Returns a pointer to the element just added so that the caller can complete it. The pointer
  // holds only until the list is changed again, so it must be used at once.
  const auto texto = [](QList<TElementoLayout>& el, double x, double y, double w, double h, const QString& t,
                        double pontos, bool negrito = false, TAlinhamento a = TAlinhamento::Esquerda, bool memo = false) {
    TElementoLayout e;
    e.area = QRectF(x, y, w, h);
    e.texto = t;
    e.fonte = relatorio::TFonteLayout{QStringLiteral("Arial"), pontos, negrito};
    e.alinhamento = a;
    e.quebraLinhas = memo;
    el << e;
    return &el.last();
  };
  // A frame is an element apart from its text; each cell below is therefore one quadro followed by
  // one texto over the same area.
  const auto quadro = [](QList<TElementoLayout>& el, double x, double y, double w, double h) {
    TElementoLayout e;
    e.tipo = TElementoLayout::TTipo::Quadro;
    e.area = QRectF(x, y, w, h);
    el << e;
  };
  TBandaLayout cab;
  cab.tipo = TBandaLayout::TTipo::CabecalhoPagina;
  cab.altura = 1.3;
  TElementoLayout logo;
  logo.tipo = TElementoLayout::TTipo::Imagem;
  // Centred on the body: half of 7.27 less half of the 1.2 width puts the left edge at 3.035.
  logo.area = QRectF(W / 2 - 0.6, 0, 1.2, 0.7);
  logo.parametro = QStringLiteral("LOGOTIPO");
  cab.elementos << logo;
  texto(cab.elementos, W - 2.2, 0, 2.2, 0.2, QStringLiteral("Formulário Nº: {Param.NUMNF}"), 10, true, TAlinhamento::Direita);
  texto(cab.elementos, 0, 0.85, W, 0.3, QStringLiteral("TERMO DE REMESSA E RESPONSABILIDADE"), 14, true, TAlinhamento::Centro);

  TBandaLayout dados;
  dados.tipo = TBandaLayout::TTipo::PrimeiraPagina;
  dados.altura = 2.55;
  // Recipient block: the labels bold, each value right behind its label.
  struct trm_Rotulo {
    const char* rotulo;
    const char* valor;
    double x, y;
  };
  // Case in the placeholders does not matter, since FDadosTermo raises the name to capitals before
  // looking it up; "cgccpf" and "cep" also come back masked from there.
  const trm_Rotulo rotulos[] = {
    {"Nome do Produtor:", "{Param.NOME}", 0, 0},     {"Endereço:", "{Param.ENDERECO}", 0, 0.2},
    {"Município:", "{Param.CIDADE}", 0, 0.4},        {"Estado:", "{Param.ESTADO}", 3.6, 0.4},
    {"CPF / CNPJ:", "{Param.cgccpf}", 0, 0.6},       {"Insc. Estadual:", "{Param.INSCEST}", 3.6, 0.6},
    {"Fone / Fax:", "{Param.FONE}", 0, 0.8},         {"CEP:", "{Param.cep}", 3.6, 0.8},
    {"N.NF.:", "{Param.NUMNF}", 0, 1.0},             {"Data de Emissão: ", "{Param.DT_EMISSAO}", 3.6, 1.0}};
  for (const trm_Rotulo& r : rotulos) {
    // Decoded before it is measured, so that an accented letter counts as one character and not as
    // two bytes.
    const QString rotulo = QString::fromUtf8(r.rotulo);
    // Some 0.08 inch a character of 10-point bold Arial.
    const double largura = 0.08 * rotulo.trimmed().size();
    // A value may run up to the next label on its own line, or to the right edge. "Município:" has
    // 10 characters, so its label is 0.80 wide and its value starts at 0.84 with 2.76 left before
    // "Estado:" at 3.6. The rows are matched by equal y, so labels on one line need the same
    // literal.
    double limite = W;
    for (const trm_Rotulo& vizinho : rotulos)
      if (vizinho.y == r.y && vizinho.x > r.x) limite = std::min(limite, vizinho.x);
    texto(dados.elementos, r.x, r.y, largura, 0.2, rotulo, 10, true);
    texto(dados.elementos, r.x + largura + 0.04, r.y, limite - r.x - largura - 0.04, 0.2, QString::fromLatin1(r.valor), 10);
  }
  texto(dados.elementos, 0, 1.3, W, 0.75,
        QStringLiteral("Assumimos inteira responsabilidade pelas embalagens ora adquiridas, garantido que as mesmas "
                       "passarão pelo tratamento de tríplice lavagem, conforme NBR 13968, ABNT - SET 1997 sendo "
                       "perfuradas e entregues na Central de Recebimento e Prensagem para Destinação Final. Tenho "
                       "ciência de que caso não cumpra, sofrerei as penalidades previstas."),
        10, true, TAlinhamento::Justificado, true);
  // Column heading: the washable and the non-washable kinds over their columns.
  const double larguras[] = {1.6, 0.95, 0.8, 0.8, 0.8, 1.1, 1.22};
  // The widths above add up to 7.27, the body width, and the detail band uses them again; changing
  // one moves heading and rows together but breaks the fit unless another makes up for it.
  const char* const legendas[] = {"TIPO", "QUANTIDADE", "Vidro", "Plástico", "Metal", "Contaminadas", "Não-Contaminadas"};
  double x = 0;
  const double y0 = 2.1;
  for (int i = 0; i < 7; ++i) {
    // This is the lower heading row. The first cell stays blank and the second reads "Capacidade",
    // so the first two legends are not taken from the array.
    quadro(dados.elementos, x, y0 + 0.22, larguras[i], 0.22);
    texto(dados.elementos, x, y0 + 0.25, larguras[i], 0.2,
          i == 0 ? QString() : i == 1 ? QStringLiteral("Capacidade") : QString::fromUtf8(legendas[i]), 8, true,
          TAlinhamento::Centro);
    x += larguras[i];
  }
  // The upper heading row starts at 2.1 and the lower one ends at 2.54, just inside the band
  // height of 2.55, so the item rows follow almost without a gap.
  quadro(dados.elementos, 0, y0, larguras[0], 0.22);
  texto(dados.elementos, 0, y0 + 0.03, larguras[0], 0.2, QStringLiteral("TIPO"), 8, true, TAlinhamento::Centro);
  quadro(dados.elementos, larguras[0], y0, larguras[1], 0.22);
  texto(dados.elementos, larguras[0], y0 + 0.03, larguras[1], 0.2, QStringLiteral("QUANTIDADE"), 8, true, TAlinhamento::Centro);
  // The washable group covers columns 2 to 4: it starts at 2.55 and is 2.4 wide, so the
  // non-washable group starts at 4.95 and ends at 7.27.
  const double xl = larguras[0] + larguras[1], wl = larguras[2] + larguras[3] + larguras[4];
  quadro(dados.elementos, xl, y0, wl, 0.22);
  texto(dados.elementos, xl, y0 + 0.03, wl, 0.2, QStringLiteral("Laváveis (Rígidas)"), 8, true, TAlinhamento::Centro);
  quadro(dados.elementos, xl + wl, y0, larguras[5] + larguras[6], 0.22);
  texto(dados.elementos, xl + wl, y0 + 0.03, larguras[5] + larguras[6], 0.2, QStringLiteral("Não Laváveis"), 8, true,
        TAlinhamento::Centro);

  TBandaLayout det;
  det.tipo = TBandaLayout::TTipo::Detalhe;
  det.altura = 0.22;
  // Same order as the widths and the headings, and the same spelling as the comparisons in
  // FDadosTermo. A misspelt name would print the non-contaminated quantity, the last resort there.
  const char* const campos[] = {"EMBALAGEM", "UNIDADESAIDA", "VIDRO", "PLASTICO", "METAL", "CONTAMINADO", "NAO_CONTAMINADO"};
  x = 0;
  for (int i = 0; i < 7; ++i) {
    quadro(det.elementos, x, 0, larguras[i], 0.22);
    // The text is inset by 0.04 on both sides of its frame. The first two columns are words and
    // align left; the quantities align right.
    TElementoLayout* e = texto(det.elementos, x + 0.04, 0.03, larguras[i] - 0.08, 0.2, {}, 9, false,
                               i < 2 ? TAlinhamento::Esquerda : TAlinhamento::Direita);
    e->campo = QString::fromLatin1(campos[i]);
    x += larguras[i];
  }

  TBandaLayout fim;
  fim.tipo = TBandaLayout::TTipo::Sumario;
  fim.altura = 2.6;
  texto(fim.elementos, 0, 0.15, W, 0.6,
        QStringLiteral("Declaramos que recebemos da empresa {Param.RAZAOSOCIAL} sobre os procedimentos para devolução "
                       "das embalagens pela NF Nº {Param.NUMNF} de {Param.DT_EMISSAO} pelo que damos plena quitação."),
        10, true, TAlinhamento::Justificado, true);
  // The opening text comes from the company's NF-e parameters and may be blank; the deadline
  // sentence is printed in either case.
  texto(fim.elementos, 0, 0.8, W, 0.7,
        QStringLiteral("{Param.TERMOAGROTOXICO} \nno prazo de um ano contado da data de {Param.DT_EMISSAO}."), 10, false,
        TAlinhamento::Esquerda, true);
  texto(fim.elementos, 0, 1.8, W, 0.2, QString(40, u'_'), 10, false, TAlinhamento::Centro);
  texto(fim.elementos, 0, 2.0, W, 0.2, QStringLiteral("Assinatura do Cliente"), 10, false, TAlinhamento::Centro);
  texto(fim.elementos, 0, 2.2, W, 0.2, QStringLiteral("CPF/CNPJ: {Param.cgccpf}"), 10, false, TAlinhamento::Centro);
  l.bandas << cab << dados << det << fim;
  return l;
}

relatorio::TDadosLayout FDadosTermo(const TTermoRemessa& termo)
{
  relatorio::TDadosLayout d;
  d.parametro = [&termo](const QString& nome) -> QString {
    // A name that is not in the map gives an empty text, so a wrong placeholder leaves a blank on
    // the paper and raises nothing.
    const QString n = nome.toUpper();
    if (n == QLatin1String("CEP")) return FMascaraCepTermo(termo.campos.value(QStringLiteral("CEP")));
    if (n == QLatin1String("CGCCPF"))
      return FMascaraDocumentoTermo(termo.campos.value(QStringLiteral("PESSOA_FJ")),
                                    termo.campos.value(QStringLiteral("CGCCPF")));
    return termo.campos.value(n);
  };
  // The engine's row indexes must stay below this count, as the callback reads the list with at(),
  // which does not accept an index out of range.
  d.linhas = int(termo.linhas.size());
  d.campo = [&termo](int i, const QString& nome) -> QString {
    const TLinhaTermo& l = termo.linhas.at(i);
    if (nome == QLatin1String("EMBALAGEM")) return l.embalagem;
    if (nome == QLatin1String("UNIDADESAIDA")) return l.unidade;
    if (nome == QLatin1String("VIDRO")) return trm_quantidade(l.vidro);
    if (nome == QLatin1String("PLASTICO")) return trm_quantidade(l.plastico);
    if (nome == QLatin1String("METAL")) return trm_quantidade(l.metal);
    if (nome == QLatin1String("CONTAMINADO")) return trm_quantidade(l.contaminado);
    return trm_quantidade(l.naoContaminado);
  };
  // Decoded once and captured by value, so this callback does not depend on the term as the other
  // two do. The name asked for is ignored because the layout has one image; missing or unreadable
  // bytes give a null image.
  const QImage logo = QImage::fromData(termo.logotipo);
  d.imagem = [logo](const QString&) { return logo; };
  return d;
}

} // namespace danfe
