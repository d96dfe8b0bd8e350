// What a DANFE prints, worked out from the document and the branch's
// settings: the layout variant and its row counts, the item rows with their
// continuation and blank rows, the description's composition and wrapping,
// and the header and footer parameters (numbers, payment lines, receipt
// stub, contingency data), each run setting every parameter afresh.
#include "UDanfeTeste.h"
#include "core/base/UExcecao.h"
#include "fiscal/danfe/UDanfeDados.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using teste::TItemDanfeTeste;
using teste::TNFeDanfeTeste;

// The test framework builds a new fixture object for each test, so every test works in a temporary
// directory of its own and no document or setting carries over from one test to the next.
class DanfeDados : public ::testing::Test {
protected:
  // Shared by monta and by the tests that write their own XML. The directory is deleted together
  // with the fixture, so a path inside it is good only until the test ends.
  QTemporaryDir pasta;
  // Runs the whole assembly: the model is written as XML into pasta, and FMontarDanfe reads it
  // back from the path that gravarDanfeTeste returns. Without a second argument the context is
  // default-constructed, so a test sets only the switches it is about.
  TDanfe monta(const TNFeDanfeTeste& m, const TContextoDanfe& c = {})
  {
    return danfe::FMontarDanfe(teste::gravarDanfeTeste(pasta, m), c);
  }
  // Builds n equal payments as pairs of code and amount. The amount stays text with a decimal
  // point, as the XML carries it; n = 0 gives an empty list, which means a document without
  // payments.
  static QList<QPair<QString, QString>> pagamentos(int n, const QString& tPag = QStringLiteral("03"))
  {
    QList<QPair<QString, QString>> r;
    for (int i = 0; i < n; ++i) r << qMakePair(tPag, QStringLiteral("10.00"));
    return r;
  }
  // Collects the payment rows as "text|due date|value", so a whole row compares as one string: a
  // duplicate gives "001|01/10/2018|10,00", and a row with neither date nor value gives
  // "OUTROS||".
  static QStringList linhasPagamento(const TDanfe& d)
  {
    QStringList r;
    for (int k = 0; k < 16; ++k) {
      const QString ind = d.parametros.valor(QStringLiteral("indPag%1").arg(k));
      // The first empty indPag ends the list, so the rows have to be numbered without gaps from 0;
      // a row after a gap would not be compared. The 16 of the loop is only its upper bound.
      if (ind.isEmpty()) break;
      r << ind + u'|' + d.parametros.valor(QStringLiteral("Venc%1").arg(k)) + u'|' +
             d.parametros.valor(QStringLiteral("Valor%1").arg(k));
    }
    return r;
  }
};

// Every row of the tables goes through a complete assembly, so the variant name, the two row
// counts and the QtdProd parameter are checked as one consistent result.
TEST_F(DanfeDados, VarianteELinhasPorPaginaConformePagamentosAmbienteEEmissao)
{
  struct Caso {
    int detPag, dup;
    bool referencia, desconto, paisagem;
    const char *tpAmb, *tpEmis, *variante;
    int primeira, seguintes;
  };
  // The row counts depend on more than the variant. For DanfeReduzido2 the first page holds 23
  // rows, 22 with the reference, 19 with tpAmb 2 and tpEmis 4, and 18 with both. For
  // DanfeReduzido3 the reference raises the count from 20 to 21. Duplicates do not push the
  // variant one way only either: 9 of them select DanfeReduzido3, while 13 lead back to
  // DanfeReduzido with its 22 and 24 rows.
  const Caso casos[] = {
    {1, 0, false, false, false, "1", "1", "DanfeReduzido", 22, 24},
    {3, 3, false, false, false, "1", "1", "DanfeReduzido2", 23, 24},
    {3, 3, true, false, false, "1", "1", "DanfeReduzido2", 22, 24},
    {3, 3, false, false, false, "2", "4", "DanfeReduzido2", 19, 20},
    {3, 3, true, false, false, "2", "4", "DanfeReduzido2", 18, 20},
    {3, 3, false, true, false, "1", "1", "DanfeDescontoReduzido2", 21, 24},
    {1, 9, false, false, false, "1", "1", "DanfeReduzido3", 20, 24},
    {1, 9, true, false, false, "1", "1", "DanfeReduzido3", 21, 24},
    {1, 13, false, false, false, "1", "1", "DanfeReduzido", 22, 24},
    {1, 0, false, false, true, "2", "1", "DanfePaisagem", 10, 21},
    {1, 0, false, false, true, "1", "2", "DanfePaisagem", 10, 21},
    {1, 0, false, false, true, "2", "4", "DanfePaisagem", 10, 21},
    {1, 0, false, true, true, "1", "1", "DanfePaisagemDesconto", 12, 23},
  };
  for (const Caso& k : casos) {
    TNFeDanfeTeste m;
    m.detPag = pagamentos(k.detPag);
    m.duplicatas = k.dup;
    m.tpAmb = QString::fromLatin1(k.tpAmb);
    m.tpEmis = QString::fromLatin1(k.tpEmis);
    TContextoDanfe c;
    c.impReferencia = k.referencia;
    // This is the logged branch's switch, the one that selects a discount design; impDescontoItem
    // stays at its default throughout this table.
    c.impDescontoItemLogada = k.desconto;
    c.paisagem = k.paisagem;
    const TDanfe d = monta(m, c);
    // Several rows share a variant name, so the label adds the payment and duplicate counts to
    // help find the failing one.
    const QString rotulo = QStringLiteral("%1 pag %2 dup %3").arg(k.detPag).arg(k.dup).arg(QLatin1String(k.variante));
    EXPECT_EQ(d.variante, QLatin1String(k.variante)) << rotulo.toStdString();
    EXPECT_EQ(d.linhasPrimeira, k.primeira) << rotulo.toStdString();
    EXPECT_EQ(d.linhasSeguintes, k.seguintes) << rotulo.toStdString();
    // The first page's capacity also travels as a text parameter and has to agree with
    // linhasPrimeira.
    EXPECT_EQ(d.parametros.valor(QStringLiteral("QtdProd")), QString::number(k.primeira));
  }
  // The discount designs follow the logged branch's switches; the invoice
  // branch's own discount switch only sets the description widths.
  struct CasoDesconto {
    bool descontoNota, descontoLogada, totalLogada, paisagem;
    const char* variante;
  };
  // The third row shows that the total switch does nothing by itself: without the logged branch's
  // discount switch the result is the plain DanfePaisagem. Only both together, as in the last row,
  // give DanfePaisagemTotalDesc.
  for (const CasoDesconto& k : {CasoDesconto{true, false, false, false, "DanfeReduzido"},
                                CasoDesconto{false, true, false, false, "DanfeDescontoReduzido"},
                                CasoDesconto{true, false, true, true, "DanfePaisagem"},
                                CasoDesconto{false, true, false, true, "DanfePaisagemDesconto"},
                                CasoDesconto{false, true, true, true, "DanfePaisagemTotalDesc"}}) {
    TContextoDanfe c;
    c.impDescontoItem = k.descontoNota;
    c.impDescontoItemLogada = k.descontoLogada;
    c.impTotalItemPaisagemDesc = k.totalLogada;
    c.paisagem = k.paisagem;
    EXPECT_EQ(monta(TNFeDanfeTeste{}, c).variante, QLatin1String(k.variante)) << k.variante;
  }
  // "Ref": with the reference and without the grade concatenation, or for an adjustment.
  TContextoDanfe c;
  c.impReferencia = true;
  // Set explicitly because the reference alone is not shown to be enough: the table's rows with
  // the reference leave this setting untouched and get names without "Ref".
  c.concatenarProdutoGrade = QStringLiteral("0");
  EXPECT_EQ(monta(TNFeDanfeTeste{}, c).variante, QStringLiteral("DanfeReduzidoRef"));
  // A separate context with only the adjustment flag set, so the same variant here cannot come
  // from the reference switch used just before.
  TContextoDanfe ajuste;
  ajuste.ajuste = true;
  EXPECT_EQ(monta(TNFeDanfeTeste{}, ajuste).variante, QStringLiteral("DanfeReduzidoRef"));
}

TEST_F(DanfeDados, LinhasEmBrancoCompletamAsPaginas)
{
  // Each pair is the number of items and the expected number of rows after padding. The first page
  // takes 22 and each later one 24, so 30 items fill up to 22 + 24 = 46 and 47 items need a third
  // page, 46 + 24 = 70. With 22 or 46 items the page is exactly full and no blank page may follow.
  // Only the first pair names its type; the list's element type is deduced from it.
  for (const auto& [itens, ultimo] : {std::pair{30, 46}, {22, 22}, {5, 22}, {46, 46}, {47, 70}}) {
    TNFeDanfeTeste m;
    // The model starts with an item of its own. If it stayed, the case of 22 items would have 23
    // and spill over to a second page.
    m.itens.clear();
    for (int i = 0; i < itens; ++i) m.itens << TItemDanfeTeste{};
    const TDanfe d = monta(m);
    // A fatal check, because the lines below index the rows and call last(), which must not run on
    // an empty list.
    ASSERT_EQ(d.cdsDet.size(), ultimo) << itens;
    // Seq numbers items and blank rows in one unbroken series from 1.
    for (int i = 0; i < d.cdsDet.size(); ++i) ASSERT_EQ(d.cdsDet[i].Seq, i + 1);
    // An empty product code marks a padding row. The last row is one exactly when the items did
    // not fill the page by themselves.
    EXPECT_EQ(d.cdsDet.last().cProd.isEmpty(), itens != ultimo) << itens;
  }
}

TEST_F(DanfeDados, DescricaoCompostaEQuebradaEmLinhasDeContinuacao)
{
  struct Caso {
    const char *xProd, *infAdProd;
    QStringList linhas;
  };
  // The additional text follows the product name after a blank. A lone "/" adds nothing, and in
  // "A_B_C" only the first underscore becomes a blank, giving "A B_C". In the long case the first
  // line has 48 characters; a blank and LARGURA would bring it to 56, so that word opens the
  // continuation row and the additional text follows it there.
  const Caso casos[] = {
    {"CANETA", "/", {QStringLiteral("CANETA")}},
    {"CANETA", "A_B_C", {QStringLiteral("CANETA A B_C")}},
    {"PRODUTO COM UMA DESCRICAO BEM LONGA QUE PASSA DA LARGURA", "DA COLUNA",
     {QStringLiteral("PRODUTO COM UMA DESCRICAO BEM LONGA QUE PASSA DA"), QStringLiteral("LARGURA DA COLUNA")}},
  };
  for (const Caso& k : casos) {
    TNFeDanfeTeste m;
    // Designated initialisers leave the item's other members at their defaults. They must be
    // written in the order in which the struct declares the members.
    m.itens = {TItemDanfeTeste{.xProd = QString::fromLatin1(k.xProd), .infAdProd = QString::fromLatin1(k.infAdProd)}};
    const TDanfe d = monta(m);
    for (int i = 0; i < k.linhas.size(); ++i) EXPECT_EQ(d.cdsDet[i].xProd, k.linhas[i]) << k.xProd;
    // Indexing one past the last text line is valid because padding fills the page. The empty text
    // there shows that the description produced no further row.
    EXPECT_TRUE(d.cdsDet[k.linhas.size()].xProd.isEmpty());
    // A continuation row takes its own Seq but repeats neither code, quantity nor item number, so
    // the item's figures appear only once, on its first row.
    if (k.linhas.size() > 1) {
      EXPECT_EQ(d.cdsDet[1].Seq, 2);
      EXPECT_TRUE(d.cdsDet[1].cProd.isEmpty() && d.cdsDet[1].qCom.isEmpty() && d.cdsDet[1].Item.isEmpty());
    }
  }
  // Item values of the row.
  const TLinhaDanfe l = monta(TNFeDanfeTeste{}).cdsDet.first();
  EXPECT_EQ(l.Item, QStringLiteral("1"));
  EXPECT_EQ(l.qCom, QStringLiteral("10,00"));
  EXPECT_EQ(l.vUnCom, QStringLiteral("50,00"));
  EXPECT_EQ(l.vTotal, QStringLiteral("500,00"));
  EXPECT_EQ(l.cst, QStringLiteral("000"));
  EXPECT_EQ(l.vbcIcms, QStringLiteral("100,00"));
  EXPECT_EQ(l.AliqIcms, QStringLiteral("18,00"));
  EXPECT_EQ(l.vDescItem, QStringLiteral("0,00"));
  EXPECT_EQ(l.AliqIpi, QStringLiteral("0"));
  // campo finds a column by name, and the capitals used here still reach the member written
  // vTotal.
  EXPECT_EQ(l.campo(QStringLiteral("VTOTAL")), l.vTotal);
}

TEST_F(DanfeDados, LarguraDaDescricaoEQuebraDeTexto)
{
  struct Caso {
    bool referencia, desconto, paisagem;
    const char* variante;
    int largura;
  };
  // FLarguraDescricao is called directly, with no document: it takes the context and the variant's
  // name. In landscape the plain width is 33, the reference narrows it to 30, and the
  // DanfePaisagemDesconto row gets 43. In portrait both rows without the discount have 51, with or
  // without the reference, while the discount design with the reference leaves only 28.
  for (const Caso& k : {Caso{true, true, false, "DanfeDescontoReduzido", 28},
                        Caso{true, false, false, "DanfeReduzido2", 51},
                        Caso{true, false, true, "DanfePaisagem", 30},
                        Caso{false, true, true, "DanfePaisagemDesconto", 43},
                        Caso{false, false, true, "DanfePaisagem", 33},
                        Caso{false, false, false, "DanfeReduzido3", 51}}) {
    TContextoDanfe c;
    c.impReferencia = k.referencia;
    c.impDescontoItem = k.desconto;
    c.paisagem = k.paisagem;
    EXPECT_EQ(danfe::FLarguraDescricao(c, QString::fromLatin1(k.variante)), k.largura) << k.variante;
  }
  // Each word counts with the blank that follows it.
  EXPECT_EQ(danfe::PQuebrarTexto(QStringLiteral("AAA BBB CCC"), 8), (QStringList{"AAA BBB", "CCC"}));
  // One character less than above changes the break: "AAA " and "BBB " need 4 + 4 = 8, more than
  // 7, so BBB moves down. There "BBB " and the last word, which has no blank after it, take 4 + 3
  // = 7 and fit.
  EXPECT_EQ(danfe::PQuebrarTexto(QStringLiteral("AAA BBB CCC"), 7), (QStringList{"AAA", "BBB CCC"}));
  // A word longer than the width is neither cut nor dropped; it gets a line to itself.
  EXPECT_EQ(danfe::PQuebrarTexto(QStringLiteral("A PALAVRAGRANDE B"), 5), (QStringList{"A", "PALAVRAGRANDE", "B"}));
  EXPECT_EQ(danfe::PQuebrarTexto(QStringLiteral("   "), 5), QStringList{});
  // Returns only the padding, not the padded text: "ABC DEF" has 7 characters, so 3 blanks
  // complete a line of 10.
  EXPECT_EQ(danfe::FCompletaUltimaLinha(QStringLiteral("ABC DEF"), 10), QString(3, u' '));
}

TEST_F(DanfeDados, NumerosDatasEFormatos)
{
  // The input has a decimal point, as in the XML, and the result uses the Brazilian separators.
  // With 0 decimals the value is rounded, not cut: 1234.56 becomes 1.235. The last argument
  // decides what a missing value gives: true prints a zero with the requested decimals, false
  // leaves the text empty, and a single blank counts as missing too. Text that is not a number
  // raises EErro.
  EXPECT_EQ(danfe::FFormataNumeroDanfe(QStringLiteral("1234.56"), 2, false), QStringLiteral("1.234,56"));
  EXPECT_EQ(danfe::FFormataNumeroDanfe(QStringLiteral("1234.56"), 0, false), QStringLiteral("1.235"));
  EXPECT_EQ(danfe::FFormataNumeroDanfe(QString(), 2, true), QStringLiteral("0,00"));
  EXPECT_EQ(danfe::FFormataNumeroDanfe(QString(), 0, true), QStringLiteral("0"));
  EXPECT_EQ(danfe::FFormataNumeroDanfe(QStringLiteral(" "), 2, false), QString());
  EXPECT_THROW(danfe::FFormataNumeroDanfe(QStringLiteral("abc"), 2, false), EErro);
  EXPECT_EQ(danfe::FFormataDataDanfe(QStringLiteral("2018-09-25T10:00:00-03:00")), QStringLiteral("25/09/2018"));

  TNFeDanfeTeste m;
  // Only the number changes, not the access key: NroNfe is padded to nine digits and grouped,
  // while the key below still contains 000000026. The printed key is therefore read from the
  // document and not rebuilt from the number.
  m.nNF = QStringLiteral("1234");
  const TDanfe d = monta(m);
  EXPECT_EQ(d.parametros.valor(QStringLiteral("NroNfe")), QStringLiteral("000.001.234"));
  EXPECT_EQ(d.parametros.valor(QStringLiteral("serienfe")), QStringLiteral("001"));
  // The 44 digits print in eleven groups of four; CodBarra carries the same digits without blanks.
  EXPECT_EQ(d.parametros.valor(QStringLiteral("ChaveAcesso")),
            QStringLiteral("4318 0906 9293 8300 0163 5500 1000 0000 2610 0001 0301"));
  EXPECT_EQ(d.parametros.valor(QStringLiteral("CodBarra")), QStringLiteral("43180906929383000163550010000000261000010301"));
  EXPECT_EQ(d.parametros.valor(QStringLiteral("CNPJ")), QStringLiteral("06.929.383/0001-63"));
  EXPECT_EQ(d.parametros.valor(QStringLiteral("destCep")), QStringLiteral("04.207-040"));
  EXPECT_EQ(d.parametros.valor(QStringLiteral("vPis")), QStringLiteral("1,50"));
  EXPECT_EQ(d.parametros.valor(QStringLiteral("dEmi")), QStringLiteral("25/09/2018"));
  EXPECT_EQ(d.parametros.valor(QStringLiteral("modFrete")), QStringLiteral("9 - Sem Frete"));
  // The default document gives no weight and prints a zero with two decimals, whereas a weight
  // that is present prints with three, as in the complete invoice's "1.300,125".
  EXPECT_EQ(d.parametros.valor(QStringLiteral("pesob")), QStringLiteral("0,00"));
}

TEST_F(DanfeDados, LinhasDePagamentoEDuplicatas)
{
  // Lets the cases be written with plain literals; the amounts remain XML text with a decimal
  // point.
  const auto pag = [](std::initializer_list<std::pair<const char*, const char*>> l) {
    QList<QPair<QString, QString>> r;
    for (const auto& [t, v] : l) r << qMakePair(QString::fromLatin1(t), QString::fromLatin1(v));
    return r;
  };
  // The three duplicates that the model generates, in the form linhasPagamento joins them, so that
  // a case can list them in the expected order.
  const QString d1 = QStringLiteral("001|01/10/2018|10,00"), d2 = QStringLiteral("002|02/10/2018|10,00"),
                d3 = QStringLiteral("003|03/10/2018|10,00");
  struct Caso {
    const char* nome;
    QList<QPair<QString, QString>> detPag;
    int dup;
    QStringList linhas;
  };
  // Two payments of code 15 list the three duplicates once, but 15 followed by 14 lists them
  // twice. With eleven duplicates none is listed: each of these payments falls back to one "A
  // PRAZO" row with its own amount. A zero amount prints as an empty value; code 90 keeps its text
  // in that case, while cash turns into "OUTROS".
  const QList<Caso> casos{
    {"dinheiro", pag({{"01", "500.00"}}), 0, {QStringLiteral("DINHEIRO||500,00")}},
    {"prazo 15", pag({{"15", "30.00"}}), 3, {d1, d2, d3}},
    {"15 e 15", pag({{"15", "15.00"}, {"15", "15.00"}}), 3, {d1, d2, d3}},
    {"15 e 14", pag({{"15", "15.00"}, {"14", "15.00"}}), 3, {d1, d2, d3, d1, d2, d3}},
    {"dinheiro zerado", pag({{"01", "0.00"}}), 0, {QStringLiteral("OUTROS||")}},
    {"excede", pag({{"03", "5.00"}, {"15", "5.00"}, {"14", "5.00"}}), 11,
     {QStringLiteral("CART CRED||5,00"), QStringLiteral("A PRAZO||5,00"), QStringLiteral("A PRAZO||5,00")}},
    {"textos", pag({{"17", "1.00"}, {"90", "0.00"}, {"99", "2.00"}}), 0,
     {QStringLiteral("PIX||1,00"), QStringLiteral("SEM PAGTO||"), QStringLiteral("OUTROS||2,00")}},
    {"21 antes da data", pag({{"21", "5.00"}}), 0, {QStringLiteral("OUTROS||")}},
    {"sem pagamento", {}, 0, {}},
  };
  for (const Caso& k : casos) {
    TNFeDanfeTeste m;
    m.detPag = k.detPag;
    m.duplicatas = k.dup;
    TContextoDanfe c;
    // Both dates are fixed so that the outcome does not depend on the day the test runs. The
    // store-credit date lies after "today", so in this table code 21 is not yet recognised and
    // prints as "OUTROS" without its amount.
    c.dataCreditoLoja = QDate(2030, 1, 1);
    c.hoje = QDate(2025, 1, 1);
    EXPECT_EQ(linhasPagamento(monta(m, c)), k.linhas) << k.nome;
  }
  // tPag 21 on or after the date.
  TNFeDanfeTeste m;
  m.detPag = pag({{"21", "5.00"}});
  TContextoDanfe c;
  // Equal dates test the boundary: the day itself already counts, and the row now shows both the
  // text and the amount.
  c.dataCreditoLoja = QDate(2025, 1, 1);
  c.hoje = QDate(2025, 1, 1);
  EXPECT_EQ(linhasPagamento(monta(m, c)), QStringList{QStringLiteral("CRED LOJA||5,00")});
  // Older layouts: 13 duplicates give the payment term's description.
  TNFeDanfeTeste antigo;
  antigo.versao = QStringLiteral("3.10");
  antigo.indPag = QStringLiteral("1");
  antigo.duplicatas = 13;
  TContextoDanfe prazo;
  prazo.descricaoPrazo = QStringLiteral("30/60/90");
  EXPECT_EQ(linhasPagamento(monta(antigo, prazo)), QStringList{QStringLiteral("30/60/90||")});
  // The same model is changed step by step, so the order matters. With 2 duplicates they are
  // listed one by one again; after that indPag "0" gives the single cash row although both
  // duplicates are still in the document.
  antigo.duplicatas = 2;
  EXPECT_EQ(linhasPagamento(monta(antigo, prazo)).size(), 2);
  antigo.indPag = QStringLiteral("0");
  EXPECT_EQ(linhasPagamento(monta(antigo, prazo)), QStringList{QStringLiteral("A VISTA||")});
}

TEST_F(DanfeDados, CanhotoPaisagemDivididoEm105Caracteres)
{
  // The first piece that does not fit and every later one go to the second
  // text, each after a blank.
  struct Caso {
    QString emitente;
    bool codigoCliente;
    QString primeiro, segundo;
  };
  // In the first case the text up to "AO" has 101 characters, and " LADO." would make 107, so it
  // moves on. In the second the long name brings the text up to "SERVIÇOS" to 99; CONSTANTES does
  // not fit, and "NA" follows it to the second text although it would still have fitted in the
  // first. The double blanks in the second text belong to the expected result; the portrait text
  // further down has single ones.
  const Caso casos[] = {
    {QStringLiteral("EMITENTE DE TESTE LTDA"), false,
     QStringLiteral("RECEBEMOS DE EMITENTE DE TESTE LTDA OS PRODUTOS E/OU SERVIÇOS CONSTANTES NA NOTA FISCAL "
                    "ELETRÔNICA AO"),
     QStringLiteral(" LADO. EMISSÃO:  25/09/2018,  VALOR TOTAL:  500,00  DESTINATÁRIO:  CLIENTE DE TESTE.")},
    {QString(60, u'X'), false,
     QStringLiteral("RECEBEMOS DE ") + QString(60, u'X') + QStringLiteral(" OS PRODUTOS E/OU SERVIÇOS"),
     QStringLiteral(" CONSTANTES NA NOTA FISCAL ELETRÔNICA AO LADO. EMISSÃO:  25/09/2018,  VALOR TOTAL:  500,00  "
                    "DESTINATÁRIO:  CLIENTE DE TESTE.")},
    {QStringLiteral("EMITENTE DE TESTE LTDA"), true,
     QStringLiteral("RECEBEMOS DE EMITENTE DE TESTE LTDA OS PRODUTOS E/OU SERVIÇOS CONSTANTES NA NOTA FISCAL "
                    "ELETRÔNICA AO"),
     QStringLiteral(" LADO. EMISSÃO:  25/09/2018,  VALOR TOTAL:  500,00  DESTINATÁRIO:  C0042 CLIENTE DE TESTE.")},
  };
  for (const Caso& k : casos) {
    TNFeDanfeTeste m;
    m.emitente = k.emitente;
    TContextoDanfe c;
    c.paisagem = true;
    c.mostrarCodCliente = k.codigoCliente;
    c.codCliente = QStringLiteral("C0042");
    const TDanfe d = monta(m, c);
    const QString t1 = d.parametros.valor(QStringLiteral("TextoRecebemos"));
    EXPECT_LE(t1.size(), 105);
    EXPECT_EQ(t1, k.primeiro);
    EXPECT_EQ(d.parametros.valor(QStringLiteral("TextoRecebemos2")), k.segundo);
  }
  // Portrait: one text.
  TContextoDanfe codigo;
  codigo.mostrarCodCliente = true;
  codigo.codCliente = QStringLiteral("C0042");
  const TDanfe d = monta(TNFeDanfeTeste{}, codigo);
  EXPECT_EQ(d.parametros.valor(QStringLiteral("TextoRecebemos")),
            QStringLiteral("RECEBEMOS DE EMITENTE DE TESTE LTDA OS PRODUTOS E/OU SERVIÇOS CONSTANTES NA NOTA FISCAL "
                           "ELETRÔNICA AO LADO. EMISSÃO: 25/09/2018, VALOR TOTAL: 500,00 DESTINATÁRIO: C0042 CLIENTE "
                           "DE TESTE."));
  EXPECT_TRUE(d.parametros.valor(QStringLiteral("TextoRecebemos2")).isEmpty());
  // The same customer code is joined differently in the two places: with a hyphen in the
  // recipient's name field, with a blank in the receipt text.
  EXPECT_EQ(d.parametros.valor(QStringLiteral("destxNome")), QStringLiteral("C0042-CLIENTE DE TESTE"));
  // A name whose first eight characters are the customer's code prints without it.
  TNFeDanfeTeste comCodigo;
  comCodigo.destNome = QStringLiteral("00000042 CLIENTE");
  // mostrarCodCliente is still on in this reused context, so the missing prefix comes from
  // comparing the name with the code and not from the switch.
  codigo.codCliente = QStringLiteral("00000042");
  const TDanfe c2 = monta(comCodigo, codigo);
  EXPECT_EQ(c2.parametros.valor(QStringLiteral("destxNome")), QStringLiteral("00000042 CLIENTE"));
  EXPECT_TRUE(c2.parametros.valor(QStringLiteral("TextoRecebemos")).endsWith(QStringLiteral("DESTINATÁRIO: 00000042 CLIENTE.")));
}

// Every header and footer value from a document that gives them all: the
// emitter's registrations, a recipient by CPF, the carrier and its first
// volume, ISSQN and retained taxes, the tax office's message and the
// branch's texts; a part of PIS or COFINS that is not a number stops the run.
TEST_F(DanfeDados, ParametrosDeCabecalhoERodapeDeUmaNotaCompleta)
{
  QString xml = teste::xmlDanfeTeste(TNFeDanfeTeste{});
  // Edits the default XML by text. The fragment is checked first because replace does nothing,
  // without any error, when it finds no match, and every occurrence is changed, so a fragment must
  // be specific enough to hit one place; closing tags such as </enderDest> serve as anchors.
  // ASSERT_TRUE leaves only the lambda, which is allowed because it returns nothing.
  const auto troca = [&](const QString& de, const QString& para) {
    ASSERT_TRUE(xml.contains(de)) << de.toStdString();
    xml.replace(de, para);
  };
  troca(QStringLiteral("<IE>0018000762</IE>"), QStringLiteral("<IE>0018000762</IE><IEST>998877</IEST><IM>4455</IM>"));
  troca(QStringLiteral("<CNPJ>58716523000119</CNPJ>"), QStringLiteral("<CPF>12345678909</CPF>"));
  troca(QStringLiteral("<CEP>04207040</CEP></enderDest>"),
        QStringLiteral("<CEP>04207040</CEP><fone>1132224444</fone></enderDest>"));
  troca(QStringLiteral("<IE>112006603110</IE></dest>"),
        QStringLiteral("<IE>112006603110</IE><email>cliente@teste.com.br</email></dest>"));
  // The second volume, with quantity 9, is there to show that it is ignored: the expected qvol is
  // 3, neither 9 nor the sum 12.
  troca(QStringLiteral("<transp><modFrete>9</modFrete></transp>"),
        QStringLiteral("<transp><modFrete>1</modFrete><transporta><CNPJ>11222333000181</CNPJ>"
                       "<xNome>TRANSPORTADORA</xNome><IE>776655</IE><xEnder>RUA DA CARGA 5</xEnder>"
                       "<xMun>CANOAS</xMun><UF>RS</UF></transporta><veicTransp><placa>ABC1D23</placa><UF>RS</UF>"
                       "<RNTC>RNTC9</RNTC></veicTransp><vol><qVol>3</qVol><esp>CAIXA</esp><marca>MARCA</marca>"
                       "<nVol>7</nVol><pesoL>1234.5</pesoL><pesoB>1300.125</pesoB></vol>"
                       "<vol><qVol>9</qVol></vol></transp>"));
  // The service parts of PIS and COFINS are added to the invoice totals: 1.50 in the base document
  // plus 0.25 here gives the expected vPis of 1,75.
  troca(QStringLiteral("</ICMSTot>"),
        QStringLiteral("</ICMSTot><ISSQNtot><vServ>200.00</vServ><vBC>150.00</vBC><vISS>7.50</vISS>"
                       "<vPIS>0.25</vPIS><vCOFINS>0.75</vCOFINS><vISSRet>3.00</vISSRet></ISSQNtot>"
                       "<retTrib><vRetPIS>1.10</vRetPIS><vRetCOFINS>1.20</vRetCOFINS><vRetCSLL>1.30</vRetCSLL>"
                       "<vIRRF>1.40</vIRRF><vRetPrev>1.50</vRetPrev></retTrib>"));
  troca(QStringLiteral("<infAdic>"), QStringLiteral("<infAdic><infAdFisco>FISCO.</infAdFisco>"));
  const QString arquivo = pasta.filePath(QStringLiteral("completa.xml"));
  {
    // The inner block destroys the QFile, which flushes and closes it, before FMontarDanfe opens
    // the same path; otherwise part of the text could still sit in the buffer.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
  }
  TContextoDanfe c;
  c.impHoraSaida = true;
  c.horaSaida = QStringLiteral("15:30");
  c.cancelado = true;
  c.utilizaQuantidadeAdicional = true;
  c.campoLivre1 = QStringLiteral("LIVRE 1");
  c.campoLivre2 = QStringLiteral("LIVRE 2");
  c.urlConsulta = QStringLiteral("consulta.exemplo");
  // The blanks around code and message are deliberate test data: the message is trimmed and joined
  // to the document's fiscal text with nothing in between, giving "FISCO.MENSAGEM DA SEFAZ".
  c.codMensagemSefaz = QStringLiteral(" 200 ");
  c.mensagemSefaz = QStringLiteral("  MENSAGEM DA SEFAZ ");
  const TDanfe d = danfe::FMontarDanfe(arquivo, c);
  const std::pair<const char*, const char*> esperados[] = {
    {"TpNF", "1"},
    {"NroNfeRec", "000.000.026"},
    {"SerieNfeRec", "001"},
    {"URLConsZIVInf", "consulta.exemplo"},
    {"Emitente", "EMITENTE DE TESTE LTDA"},
    {"IE", "0018000762"},
    {"IEST", "998877"},
    {"CAMPOLIVRE1", "LIVRE 1"},
    {"CAMPOLIVRE2", "LIVRE 2"},
    {"NatOp", "Venda"},
    {"dSaiEnt", "26/09/2018"},
    {"horaSaida", "15:30"},
    {"destCNPJ", "123.456.789-09"},
    {"destEnder", "Av. Teste 2040 "},
    {"destxMun", "SAO PAULO"},
    {"destUF", "SP"},
    {"destIE", "112006603110"},
    {"destEmail", "cliente@teste.com.br"},
    {"vBC", "100,00"},
    {"VICMS", "18,00"},
    {"VNF", "500,00"},
    {"vPis", "1,75"},
    {"vCofins", "3,00"},
    {"transpXNome", "TRANSPORTADORA"},
    {"transpCNPJ", "11.222.333/0001-81"},
    {"transpXEnder", "RUA DA CARGA 5"},
    {"transpXMnun", "CANOAS"},
    {"transpUF", "RS"},
    {"transpIE", "776655"},
    {"modFrete", "1 - Destinatário"},
    {"veicPlaca", "ABC1D23"},
    {"veicUF", "RS"},
    {"veicRNTC", "RNTC9"},
    {"qvol", "3"},
    {"especie", "CAIXA"},
    {"marca", "MARCA"},
    {"nvol", "7"},
    {"pesol", "1.234,500"},
    {"pesob", "1.300,125"},
    {"issqnIM", "4455"},
    {"issqntotserv", "200,00"},
    {"issqnvbc", "150,00"},
    {"issqnvissqn", "7,50"},
    {"VlrRetPis", "1,10"},
    {"VlrRetCofins", "1,20"},
    {"VlrRetCsll", "1,30"},
    {"VlrRetIrrf", "1,40"},
    {"VlrRetInss", "1,50"},
    {"VlrRetIss", "3,00"},
    {"infAdFisco", "FISCO.MENSAGEM DA SEFAZ"},
    {"SemValorFiscal", "1"},
    {"Canc", "S"},
    {"QtdAdc", "S"},
  };
  // Values are decoded as UTF-8 because "1 - Destinatário" has an accented letter; the names are
  // plain ASCII, for which Latin-1 is enough.
  for (const auto& [nome, valor] : esperados)
    EXPECT_EQ(d.parametros.valor(QString::fromLatin1(nome)), QString::fromUtf8(valor)) << nome;
  // The address is one text with carriage returns between its lines. Start and end are checked
  // separately, which leaves the formatting of the phone number between them open.
  const QString endereco = d.parametros.valor(QStringLiteral("EndEmitente"));
  EXPECT_TRUE(endereco.startsWith(QStringLiteral("Endereço: Rua dos Testes 1020 \rBairro: Centro\rCidade: SAPIRANGA - "
                                                 "UF: RS\rFone: ")))
    << endereco.toStdString();
  EXPECT_TRUE(endereco.endsWith(QStringLiteral(" - CEP: 93.800-000"))) << endereco.toStdString();
  // Without ISSQN service values the three ISSQN fields stay empty; a
  // missing tax-office message code leaves the fiscal text as it is.
  TContextoDanfe semMensagem;
  semMensagem.mensagemSefaz = QStringLiteral("MENSAGEM");
  const TDanfe simples = monta(TNFeDanfeTeste{}, semMensagem);
  for (const char* n : {"issqntotserv", "issqnvbc", "issqnvissqn", "infAdFisco", "horaSaida", "IEST", "transpCNPJ"})
    EXPECT_TRUE(simples.parametros.valor(QString::fromLatin1(n)).isEmpty()) << n;
  // A missing amount does not look the same everywhere: the retained ISS prints as zero, while the
  // three ISSQN fields checked above stay empty.
  EXPECT_EQ(simples.parametros.valor(QStringLiteral("VlrRetIss")), QStringLiteral("0,00"));
  EXPECT_EQ(simples.parametros.valor(QStringLiteral("qvol")), QStringLiteral("0"));
  EXPECT_EQ(simples.parametros.valor(QStringLiteral("Canc")), QStringLiteral("N"));
  EXPECT_EQ(simples.parametros.valor(QStringLiteral("QtdAdc")), QStringLiteral("N"));

  // Each round damages a fresh copy of the valid XML, so only one value is wrong at a time. The
  // first is the 1.50 of the base document, the second the 0.75 inserted with ISSQNtot, so both
  // sides of the additions are covered. A replacement without a match would leave the document
  // valid and fail the EXPECT_THROW.
  for (const auto& [de, para] : {std::pair{"<vPIS>1.50</vPIS>", "<vPIS>UM</vPIS>"},
                                 {"<vCOFINS>0.75</vCOFINS>", "<vCOFINS>0,75x</vCOFINS>"}}) {
    QString ruim = xml;
    ruim.replace(QString::fromLatin1(de), QString::fromLatin1(para));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ruim.toUtf8());
    f.close();
    EXPECT_THROW(danfe::FMontarDanfe(arquivo, c), EErro) << para;
  }
}

// Additional information: " \ " breaks the line when the branch asks for it;
// an SVC contingency note for a consumer in MS gets the notice appended,
// which does not print without a text of its own.
TEST_F(DanfeDados, InformacoesComplementaresQuebraEAvisoDeContingencia)
{
  struct Caso {
    const char* nome;
    QString infCpl;
    bool quebra, ms;
    QString esperado;
  };
  const QString aviso = QStringLiteral("Nota autorizada em Contingência SVC não possui números da Nota MS Premiada.");
  // The separator is the backslash with its blank on either side, and all three characters become
  // one carriage return. The MS notice is appended directly to the text, without a blank.
  const QList<Caso> casos{
    {"sem quebra", QStringLiteral("LINHA UM \\ LINHA DOIS"), false, false, QStringLiteral("LINHA UM \\ LINHA DOIS")},
    {"quebra", QStringLiteral("LINHA UM \\ LINHA DOIS \\ TRES"), true, false, QStringLiteral("LINHA UM\rLINHA DOIS\rTRES")},
    {"aviso MS", QStringLiteral("OBS."), false, true, QStringLiteral("OBS.") + aviso},
    {"aviso sem texto", QString(), false, true, QString()},
  };
  for (const Caso& k : casos) {
    TNFeDanfeTeste m;
    m.infCpl = k.infCpl;
    if (k.ms) m.tpEmis = QStringLiteral("7");
    QString xml = teste::xmlDanfeTeste(m);
    // Together with tpEmis 7 these edits make up the notice's case: an operation with idDest 1, an
    // emitter in MS, and a recipient with a CPF, indIEDest 9 and no IE. The blanks in " MS " show
    // that the state is trimmed before it is compared. The fragments must match the builder's XML
    // exactly, or the "aviso MS" case will not get its notice.
    if (k.ms) {
      xml.replace(QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<idDest>1</idDest>"));
      xml.replace(QStringLiteral("<UF>RS</UF><CEP>93800000</CEP>"), QStringLiteral("<UF> MS </UF><CEP>93800000</CEP>"));
      xml.replace(QStringLiteral("<CNPJ>58716523000119</CNPJ>"), QStringLiteral("<CPF>12345678909</CPF>"));
      xml.replace(QStringLiteral("<indIEDest>1</indIEDest><IE>112006603110</IE>"), QStringLiteral("<indIEDest>9</indIEDest>"));
    }
    const QString arquivo = pasta.filePath(QStringLiteral("adic.xml"));
    QFile f(arquivo);
    // All cases reuse one file name, so the previous document must be truncated, and the file is
    // closed before the assembly reads it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml.toUtf8());
    f.close();
    TContextoDanfe c;
    c.quebraLinhaDadosAdicionais = k.quebra;
    EXPECT_EQ(danfe::FMontarDanfe(arquivo, c).parametros.valor(QStringLiteral("infAdic")), k.esperado) << k.nome;
  }
}

TEST_F(DanfeDados, LinhaDeAutorizacaoOuContingencia)
{
  struct Caso {
    const char *tpEmis, *contingencia, *dpec;
    QString chave;
  };
  TContextoDanfe c;
  c.protocolo = QStringLiteral("143180000000001");
  c.dataHoraProtocolo = QDateTime(QDate(2018, 9, 25), QTime(16, 21, 5));
  c.protocoloConting = QStringLiteral("EPEC123");
  // With tpEmis 1 the line is the protocol, two blanks, then date and time. With 4 the contingency
  // protocol takes its place and the two blanks stay with nothing after them. With 5 both flags
  // are empty, not "N", and no line is printed.
  const Caso casos[] = {
    {"1", "N", "N", QStringLiteral("143180000000001  25/09/2018 16:21:05")},
    {"4", "S", "S", QStringLiteral("EPEC123  ")},
    {"5", "", "", QString()},
  };
  for (const Caso& k : casos) {
    TNFeDanfeTeste m;
    m.tpEmis = QString::fromLatin1(k.tpEmis);
    const TDanfe d = monta(m, c);
    EXPECT_EQ(d.parametros.valor(QStringLiteral("Contingencia")), QLatin1String(k.contingencia)) << k.tpEmis;
    EXPECT_EQ(d.parametros.valor(QStringLiteral("ContingenciaDPEC")), QLatin1String(k.dpec)) << k.tpEmis;
    EXPECT_EQ(d.parametros.valor(QStringLiteral("ChaveConting")), k.chave) << k.tpEmis;
    EXPECT_TRUE(d.parametros.valor(QStringLiteral("CodBarraConting")).isEmpty());
  }
  // Security paper: the 36 digits start with the recipient's state code and tpEmis.
  TNFeDanfeTeste m;
  m.tpEmis = QStringLiteral("2");
  const TDanfe d = monta(m, c);
  // The layout adds up as 2 digits of state code (35 for SP), 1 of tpEmis, 14 of CNPJ, 14 of the
  // total in cents (500,00 becomes 00000000050000) and the 4 at position 31. That makes 35; the
  // last digit is covered only by the length check.
  const QString dados = d.parametros.valor(QStringLiteral("CodBarraConting"));
  EXPECT_EQ(dados.size(), 36);
  EXPECT_TRUE(dados.startsWith(QLatin1String("352"))) << dados.toStdString();
  EXPECT_EQ(dados.mid(3, 14), QStringLiteral("58716523000119"));
  EXPECT_EQ(dados.mid(17, 14), QStringLiteral("00000000050000"));
  EXPECT_EQ(dados.mid(31, 4), QStringLiteral("2225"));
  // Nine groups of four digits have eight blanks between them.
  EXPECT_EQ(d.parametros.valor(QStringLiteral("ChaveConting")).count(u' '), 8);
  EXPECT_EQ(d.parametros.valor(QStringLiteral("Contingencia")), QStringLiteral("S"));
  // A layout version it does not know leaves the dates empty.
  TNFeDanfeTeste v;
  v.versao = QStringLiteral("9.99");
  EXPECT_TRUE(monta(v).parametros.valor(QStringLiteral("dEmi")).isEmpty());
}

TEST_F(DanfeDados, ProdutoForaDaNotaFalhaSoNaGeracaoDoPdf)
{
  TNFeDanfeTeste m;
  TContextoDanfe c;
  c.numNf = QStringLiteral("00000026");
  // Neither the code nor the reference matches the document's item 11007, yet printing goes
  // through; the same list fails once imprimir is false.
  c.produtos = {TProdutoNotaDanfe{QStringLiteral("999"), QStringLiteral("REF9"), {}}};
  EXPECT_NO_THROW(monta(m, c)) << "printing";
  c.imprimir = false;
  // A try block instead of EXPECT_THROW because the message is compared as well; ADD_FAILURE
  // covers the case in which nothing is thrown.
  try {
    monta(m, c);
    ADD_FAILURE() << "sem erro";
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Ao tentar imprimir o produto 11007-PRODUTOindentificou-se que o mesmo "
                                           "não pertence a nota 00000026"));
  }
  // Appended, so the list still holds 999 as well: the document's items must be found in the list,
  // while an extra product in the list does no harm.
  c.produtos << TProdutoNotaDanfe{QStringLiteral("11007"), {}, {}};
  EXPECT_NO_THROW(monta(m, c));
  // Now the code differs and only the reference equals 11007, so the match depends on
  // impReferencia being on.
  c.produtos = {TProdutoNotaDanfe{QStringLiteral("X"), QStringLiteral("11007"), {}}};
  c.impReferencia = true;
  EXPECT_NO_THROW(monta(m, c)) << "by reference";
}

} // namespace
