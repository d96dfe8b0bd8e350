// The DANFE drawn to PDF and read back: its text (pdftotext) and the access
// key's bar code (rendered by pdftoppm, read by zbarimg); the cancellation
// stamp on every page, the homologation and contingency marks, the CSOSN
// caption, every design drawing, and the landscape receipt stub and
// additional-information size.
#include "UDanfeTeste.h"
#include "UNFeTeste.h"
#include "fiscal/danfe/UDesenhoDanfe.h"
#include "fiscal/danfe/UImpressaoDanfe.h"
#include "fiscal/danfe/UTermoRemessa.h"
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using teste::TItemDanfeTeste;
using teste::TNFeDanfeTeste;

// Runs a command-line tool and returns what it wrote to standard output, decoded as UTF-8. The
// exit code and standard error do not reach the caller, so a tool that rejects its input shows up
// as empty or short text.
QString dpf_executa(const char* programa, const QStringList& argumentos)
{
  const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(programa));
  // A tool that is not installed gives a marker such as "<sem pdftotext>" in place of its output.
  // The comparisons that print the text on failure then name the missing program.
  if (caminho.isEmpty()) return QStringLiteral("<sem %1>").arg(QLatin1String(programa));
  QProcess p;
  p.start(caminho, argumentos);
  // Blocks for at most 60 seconds; standard output is read once the wait ends, so nothing is lost
  // to reading too early.
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Shared ground for the drawing tests: a scratch folder, a way to write a DANFE to PDF and a way
// to read its text back page by page. GoogleTest builds a new fixture object per test, so one test
// never sees the files of another.
class DanfePdf : public ::testing::Test {
protected:
  // Holds the generated invoices, PDFs and page images, and is deleted with its contents when the
  // fixture is destroyed.
  QTemporaryDir pasta;
  // Draws without a logo (a null image) and returns the path even when writing failed, because
  // ASSERT_ macros cannot be used in a function that returns a value. Calls with the default name
  // write to the same danfe.pdf, so read one result before asking for the next.
  QString pdf(const TDanfe& d, const QString& nome = QStringLiteral("danfe.pdf"))
  {
    const QString arquivo = pasta.filePath(nome);
    QString erro;
    EXPECT_TRUE(danfe::FGravarPdfDanfe(d, QImage(), arquivo, &erro)) << erro.toStdString();
    return arquivo;
  }
  // The text of each page.
  QStringList paginas(const QString& arquivo)
  {
    // The "-" sends the text to standard output, and -raw keeps it in the order of the page's
    // content. pdftotext ends each page with a form feed, so a one-page file splits into its text
    // and an empty tail.
    QStringList r = dpf_executa("pdftotext", {QStringLiteral("-raw"), arquivo, QStringLiteral("-")}).split(u'\f');
    // Drops that tail, so the size of the list is the number of pages. Just one entry goes: a
    // blank page before it still counts.
    if (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
    return r;
  }
};

TEST_F(DanfePdf, AmostraAutorizadaComTextoECodigoDeBarrasLegiveis)
{
  TContextoDanfe c;
  c.protocolo = QStringLiteral("143180000000001");
  const TDanfe d = danfe::FMontarDanfe(teste::gravarAmostraDanfe(pasta), c);
  const QString arquivo = pdf(d);
  const QStringList p = paginas(arquivo);
  // Must stop the test on failure, since the next line takes the first page and an empty list has
  // none.
  ASSERT_EQ(p.size(), 1) << p.join(u'\f').toStdString();
  const QString& t = p.first();
  // The access key is printed as eleven groups of four digits, 44 in all, and invoice number 26 as
  // nine digits with dots. The protocol number is the one put into the context above, which shows
  // that it reaches the page.
  for (const char* esperado : {"000.000.026", "4318 0906 9293 8300 0163 5500 1000 0000 2610 0001 0301", "DINHEIRO",
                               "SEM VALOR FISCAL", "FOLHA 1/1", "UM PRODUTO TESTE QUALQUER", "500,00",
                               "143180000000001", "DANFE", "PROTOCOLO DE AUTORIZAÇÃO DE USO"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
  // This context sets neither cancelado nor impCstComoCsosn, so the stamp and the CSOSN caption
  // must both stay away; the next test sets the two and expects them.
  EXPECT_FALSE(t.contains(QLatin1String("CANCELADO")));
  EXPECT_FALSE(t.contains(QLatin1String("CSOSN")));

  const QString prefixo = pasta.filePath(QStringLiteral("pagina"));
  // With -singlefile the image is named exactly prefix plus ".png", with no page number, which is
  // the name handed to zbarimg below. At 300 dpi a bar 0.01 inch wide covers 3 pixels.
  dpf_executa("pdftoppm", {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), arquivo, prefixo});
  // The --raw option leaves out the symbology name that zbarimg puts before the data, and -q its
  // summary, so the output is the decoded digits and a line end, which trimmed() removes.
  const QString lido =
    dpf_executa("zbarimg", {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Scode128.enable"),
                            prefixo + QStringLiteral(".png")});
  // The same 44 digits that the text check above expects in groups of four, here without the
  // spaces: the bar code and the printed key must agree.
  EXPECT_EQ(lido.trimmed(), QStringLiteral("43180906929383000163550010000000261000010301"));
}

TEST_F(DanfePdf, CanceladaEmTodasAsPaginasEMarcasDeContingencia)
{
  TNFeDanfeTeste m;
  // The default invoice brings items of its own; clearing them first makes the total exactly 30,
  // enough to run over to a second page.
  m.itens.clear();
  for (int i = 0; i < 30; ++i) m.itens << TItemDanfeTeste{};
  TContextoDanfe c;
  c.cancelado = true;
  c.impCstComoCsosn = true;
  TDanfe d = danfe::FMontarDanfe(teste::gravarDanfeTeste(pasta, m), c);
  QStringList p = paginas(pdf(d, QStringLiteral("cancelada.pdf")));
  // Later checks index p[1] directly, so a different page count has to end the test here.
  ASSERT_EQ(p.size(), 2);
  // The stamp, the page number and the CSOSN caption must come again on the second page: i = 0
  // looks for "FOLHA 1/2" and i = 1 for "FOLHA 2/2".
  for (int i = 0; i < p.size(); ++i) {
    EXPECT_TRUE(p[i].contains(QLatin1String("CANCELADO"))) << i;
    EXPECT_TRUE(p[i].contains(QStringLiteral("FOLHA %1/2").arg(i + 1))) << i;
    EXPECT_TRUE(p[i].contains(QLatin1String("CSOSN"))) << i;
    EXPECT_FALSE(p[i].contains(QLatin1String("SEM VALOR FISCAL"))) << i;
  }
  // The ISSQN block is printed once, on the first page, and is not repeated on the continuation
  // page.
  EXPECT_TRUE(p[0].contains(QStringLiteral("CÁLCULO DO ISSQN")));
  EXPECT_FALSE(p[1].contains(QStringLiteral("CÁLCULO DO ISSQN")));

  // One emission type with the texts its DANFE must show and the texts that belong to the other
  // cases and must not appear.
  struct Caso {
    const char* tpEmis;
    QStringList presentes, ausentes;
  };
  // The two contingency types swap the same area of the page. Type 4 prints the registration
  // number caption and the consultation text; type 2 prints the NF-e data block instead and no
  // consultation text. Neither expectation list is complete on its own, so a text moved between
  // types needs both lists changed.
  const QList<Caso> casos{
    {"4",
     {QStringLiteral("NÚMERO DE REGISTRO DPEC"),
      QStringLiteral("DANFE impresso em contingência - EPEC regularmente recebida pela Receita Federal do Brasil"),
      QStringLiteral("Consulta de autenticidade no portal da NF-e")},
     {QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("DADOS DA NF-e")}},
    {"2",
     {QStringLiteral("DADOS DA NF-e"),
      QStringLiteral("DANFE em Contingência Impresso em Decorrência de Problemas Técnicos")},
     {QStringLiteral("Consulta de autenticidade"), QStringLiteral("NÚMERO DE REGISTRO DPEC")}},
  };
  for (const Caso& k : casos) {
    TNFeDanfeTeste e;
    e.tpEmis = QString::fromLatin1(k.tpEmis);
    // The context is empty and the file name is the default, so each round overwrites danfe.pdf;
    // the text is read in the same expression, before the next round. Joining the pages lets the
    // searches cover the whole document.
    const QString t = paginas(pdf(danfe::FMontarDanfe(teste::gravarDanfeTeste(pasta, e), {}))).join(u'\f');
    for (const QString& s : k.presentes) EXPECT_TRUE(t.contains(s)) << k.tpEmis << s.toStdString();
    for (const QString& s : k.ausentes) EXPECT_FALSE(t.contains(s)) << k.tpEmis << s.toStdString();
  }
}

TEST_F(DanfePdf, TodosOsDesenhosDesenhamPaginaEColunas)
{
  TNFeDanfeTeste m;
  // Value 2 is the homologation environment of the NF-e, which is what brings out the "SEM VALOR
  // FISCAL" mark looked for in each design below.
  m.tpAmb = QStringLiteral("2");
  TContextoDanfe base;
  // The invoice is assembled once; the loop copies it and changes just the variant name, so the
  // designs are compared on identical data.
  const TDanfe d0 = danfe::FMontarDanfe(teste::gravarDanfeTeste(pasta, m), base);
  for (const char* v : {"DanfeReduzido", "DanfeReduzido2Ref", "DanfeReduzido3", "DanfeDescontoReduzido2",
                        "DanfeDescontoReduzido3Ref", "DanfePaisagem", "DanfePaisagemRef", "DanfePaisagemDesconto",
                        "DanfePaisagemDescontoRef", "DanfePaisagemTotalDesc", "DanfePaisagemTotalDescRef"}) {
    TDanfe d = d0;
    d.variante = QString::fromLatin1(v);
    const QString t = paginas(pdf(d)).join(u'\f');
    for (const char* s : {"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", "000.000.026", "SEM VALOR FISCAL", "PRODUTO", "FOLHA 1/1"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << v << " " << s;
    // Comparing two booleans checks both directions: the discount caption must be there when the
    // name contains "Desc" and must be absent otherwise. The full stop matters, because the
    // caption "DESCRIÇÃO DOS PRODUTOS/SERVIÇOS" would match a bare "DESC" in every design.
    EXPECT_EQ(t.contains(QLatin1String("DESC.")), QString::fromLatin1(v).contains(QLatin1String("Desc"))) << v;
  }
  // This name has no design of its own, yet asking for it returns the one called
  // DanfePaisagemTotalDesc. That fallback is why the name could be drawn in the loop above.
  EXPECT_FALSE(danfe::FExisteDesenho(QStringLiteral("DanfePaisagemTotalDescRef")));
  EXPECT_EQ(danfe::FDesenhoDanfe(QStringLiteral("DanfePaisagemTotalDescRef")).nome, QStringLiteral("DanfePaisagemTotalDesc"));
}

// The item columns of every design, left to right: field, width and
// alignment as each design prints them (the additional-quantity column of
// DanfePaisagem only when that parameter is "S").
TEST_F(DanfePdf, ColunasDeItensDeCadaDesenho)
{
  // What one design must print for an item. campos lists field names separated by spaces, larguras
  // gives one width in inches per field and alinhamentos one letter per field, so the three must
  // keep the same length and order.
  struct Caso {
    const char* variante;
    const char* qtdAdc;
    const char* campos;
    QList<double> larguras;
    const char* alinhamentos; // E left, C centred, D right
  };
  // The 14 fields of the upright designs. The discount list adds vDescItem after vUnCom, making
  // 15; the landscape list adds vBcIcmsST, vIcmsST and Iva, making 17.
  const char* simples = "cProd xProd Ncm cst cfop uCom qCom vUnCom vTotal vbcIcms vIcms vIpi AliqIcms AliqIpi";
  const char* desconto = "cProd xProd Ncm cst cfop uCom qCom vUnCom vDescItem vTotal vbcIcms vIcms vIpi AliqIcms AliqIpi";
  const char* paisagem =
    "cProd xProd Ncm cst cfop uCom qCom vUnCom vTotal vbcIcms vBcIcmsST vIcmsST vIcms vIpi AliqIcms AliqIpi Iva";
  // Width lists used by more than one row are named here. DanfeReduzidoRef and DanfeReduzido2Ref
  // share ref, while DanfeReduzido3Ref spells out its own because its uCom is 0.28 instead of
  // 0.27.
  const QList<double> ref{0.64, 2.51, 0.40, 0.35, 0.26, 0.27, 0.40, 0.46, 0.51, 0.48, 0.38, 0.29, 0.28, 0.23};
  const QList<double> desc{0.31, 2.49, 0.39, 0.18, 0.25, 0.22, 0.36, 0.43, 0.43, 0.51, 0.51, 0.38, 0.29, 0.28, 0.26};
  const QList<double> descRef{0.63, 2.08, 0.39, 0.30, 0.27, 0.25, 0.39, 0.44, 0.46, 0.49, 0.45, 0.38, 0.29, 0.28, 0.26};
  const QList<double> p3{0.33, 2.49, 0.48, 0.44, 0.26, 0.24, 0.40, 0.46, 0.54, 0.54, 0.38, 0.29, 0.28, 0.23};
  const QList<double> pDesc{0.42, 2.36, 0.46, 0.24, 0.29, 0.25, 0.38, 0.46, 0.46, 0.54, 0.60, 0.56, 0.47, 0.47, 0.28, 0.26, 0.24};
  // DanfePaisagem appears twice: with "S" the xProd column goes from 1.59 to 1.32 and QtdAdc
  // follows it at 0.49, the other widths unchanged. DanfePaisagemRef is asked with "S" too and
  // must still show no such column. DanfePaisagemDesconto has vDescItem where vTotal would be, and
  // DanfePaisagemTotalDesc has both.
  const QList<Caso> casos{
    {"DanfeReduzido", "N", simples, {0.28, 2.49, 0.50, 0.41, 0.31, 0.28, 0.41, 0.51, 0.59, 0.59, 0.41, 0.32, 0.32, 0.28},
     "CECCCCDDDDDDCC"},
    {"DanfeReduzido2", "N", simples, {0.33, 2.49, 0.46, 0.42, 0.26, 0.25, 0.40, 0.46, 0.54, 0.54, 0.38, 0.29, 0.28, 0.23},
     "CECCCEDDDDDDDD"},
    {"DanfeReduzido3", "N", simples, p3, "CECCCEDDDDDDDD"},
    {"DanfeReduzidoRef", "N", simples, ref, "CEECCDDDDDDDDD"},
    {"DanfeReduzido2Ref", "N", simples, ref, "CEECCDDDDDDDDD"},
    {"DanfeReduzido3Ref", "N", simples, {0.64, 2.51, 0.40, 0.35, 0.26, 0.28, 0.40, 0.46, 0.51, 0.48, 0.38, 0.29, 0.28, 0.23},
     "CEECCCDDDDDDDD"},
    {"DanfeDescontoReduzido", "N", desconto, desc, "EEECCEDDDDDDDDD"},
    {"DanfeDescontoReduzido2", "N", desconto, desc, "EEECCEDDDDDDDDD"},
    {"DanfeDescontoReduzido3", "N", desconto, desc, "EEECCEDDDDDDDDD"},
    {"DanfeDescontoReduzidoRef", "N", desconto, descRef, "EEECCEDDDDDDDDD"},
    {"DanfeDescontoReduzido2Ref", "N", desconto, descRef, "EEECCEDDDDDDDDD"},
    {"DanfeDescontoReduzido3Ref", "N", desconto, descRef, "EEECCEDDDDDDDDD"},
    {"DanfePaisagem", "N", paisagem,
     {0.60, 1.59, 0.48, 0.26, 0.29, 0.25, 0.38, 0.46, 0.54, 0.53, 0.60, 0.56, 0.49, 0.47, 0.28, 0.26, 0.28},
     "CEECCEDDDDDDDDDDD"},
    {"DanfePaisagem", "S",
     "cProd xProd QtdAdc Ncm cst cfop uCom qCom vUnCom vTotal vbcIcms vBcIcmsST vIcmsST vIcms vIpi AliqIcms AliqIpi Iva",
     {0.60, 1.32, 0.49, 0.48, 0.26, 0.29, 0.25, 0.38, 0.46, 0.54, 0.53, 0.60, 0.56, 0.49, 0.47, 0.28, 0.26, 0.28},
     "CEDECCEDDDDDDDDDDD"},
    {"DanfePaisagemRef", "S", paisagem,
     {1.35, 1.61, 0.48, 0.25, 0.26, 0.24, 0.35, 0.46, 0.54, 0.54, 0.60, 0.56, 0.51, 0.50, 0.28, 0.26, 0.25},
     "EEECCEDDDDDDDDDDD"},
    {"DanfePaisagemDesconto", "N",
     "cProd xProd Ncm cst cfop uCom qCom vUnCom vDescItem vbcIcms vBcIcmsST vIcmsST vIcms vIpi AliqIcms AliqIpi Iva",
     pDesc, "CEECCEDDDDDDDDDDD"},
    {"DanfePaisagemDescontoRef", "N",
     "cProd xProd Ncm cst cfop uCom qCom vUnCom vDescItem vbcIcms vBcIcmsST vIcmsST vIcms vIpi AliqIcms AliqIpi Iva",
     {1.32, 1.55, 0.46, 0.19, 0.29, 0.25, 0.38, 0.46, 0.46, 0.54, 0.60, 0.56, 0.47, 0.47, 0.28, 0.26, 0.24},
     "EECCCEDDDDDDDDDDD"},
    {"DanfePaisagemTotalDesc", "N",
     "cProd xProd Ncm cst cfop uCom qCom vUnCom vDescItem vTotal vbcIcms vBcIcmsST vIcmsST vIcms vIpi AliqIcms AliqIpi Iva",
     {0.44, 2.15, 0.46, 0.19, 0.29, 0.25, 0.38, 0.46, 0.46, 0.54, 0.54, 0.60, 0.56, 0.47, 0.40, 0.28, 0.26, 0.24},
     "CEECCEDDDDDDDDDDDD"},
  };
  // Turns an alignment into the letter used in the table. Whatever is neither centred nor right
  // becomes E, so a justified column would read as left.
  const auto letra = [](relatorio::TAlinhamento a) {
    return a == relatorio::TAlinhamento::Centro ? u'C' : a == relatorio::TAlinhamento::Direita ? u'D' : u'E';
  };
  for (const Caso& k : casos) {
    const relatorio::TLayoutRelatorio l = danfe::FDesenhoDanfe(QString::fromLatin1(k.variante));
    relatorio::TDadosLayout dados;
    // Answers the one parameter the item columns are expected to depend on and gives a null string
    // for the rest. It captures k by reference, which holds because the engine using it lives no
    // longer than this round.
    dados.parametro = [&](const QString& n) {
      return n.compare(QLatin1String("QtdAdc"), Qt::CaseInsensitive) == 0 ? QString::fromLatin1(k.qtdAdc) : QString();
    };
    // Nothing is drawn here: the engine serves just to decide, through vale(), which elements
    // apply under the parameters given.
    const relatorio::TMotorLayout motor(l, dados);
    QStringList campos;
    QList<double> larguras;
    QString alinhamentos;
    for (const relatorio::TBandaLayout& b : l.bandas) {
      if (b.tipo != relatorio::TBandaLayout::TTipo::Detalhe) continue;
      // Fields are collected in the order the design lists its elements, not by their position on
      // the page. A column added out of order in a design fails here even if it would print in the
      // right place.
      for (const relatorio::TElementoLayout& e : b.elementos) {
        // Skips elements tied to no field and those whose conditions do not hold, so alternative
        // versions of a column do not both end up in the list.
        if (e.campo.isEmpty() || !motor.vale(e.condicoes)) continue;
        campos << e.campo;
        // The text area is 0.03 inch narrower than its column, so an area of 2.46 counts as 2.49.
        // Rounding to hundredths removes the floating-point residue, without which the exact list
        // comparison below would fail.
        larguras << qRound((e.area.width() + 0.03) * 100) / 100.0;
        alinhamentos += letra(e.alinhamento);
      }
    }
    // Includes the QtdAdc value because DanfePaisagem is in the table twice and its name alone
    // would not tell which row failed.
    const std::string rotulo = std::string(k.variante) + " QtdAdc " + k.qtdAdc;
    EXPECT_EQ(campos.join(u' '), QString::fromLatin1(k.campos)) << rotulo;
    EXPECT_EQ(larguras, k.larguras) << rotulo;
    EXPECT_EQ(alinhamentos, QString::fromLatin1(k.alinhamentos)) << rotulo;
    // The description's caption spans its column, or 1.52 beside the additional quantity.
    QList<double> legenda;
    for (const relatorio::TBandaLayout& b : l.bandas)
      for (const relatorio::TElementoLayout& e : b.elementos)
        if (e.texto == QStringLiteral("DESCRIÇÃO DOS PRODUTOS/SERVIÇOS") && motor.vale(e.condicoes))
          legenda << qRound(e.area.width() * 100) / 100.0;
    // Comparing lists also requires the caption to apply exactly once. Index 1 is xProd, so
    // DanfePaisagem with "N" expects 1.59 and with "S" the fixed 1.52. This width is taken as it
    // stands, without the 0.03 added to the fields.
    EXPECT_EQ(legenda, QList<double>{campos.contains(QStringLiteral("QtdAdc")) ? 1.52 : k.larguras.value(1)}) << rotulo;
  }
}

// Sizes of the bands and of the texts the designs name: each design's block
// heights top to bottom, and the points of captions, values and marks.
TEST_F(DanfePdf, AlturasDosBlocosEFontesDeCadaDesenho)
{
  // The band heights of a design in inches, in the order the design lists its bands.
  struct CasoBandas {
    const char* variante;
    QList<double> alturas;
  };
  for (const CasoBandas& k : {CasoBandas{"DanfeReduzido", {3.14, 2.11, 0.22, 0.30, 0.42, 0.138, 2.00}},
                              CasoBandas{"DanfeReduzido2Ref", {3.14, 2.23, 0.22, 0.30, 0.42, 0.138, 2.00}},
                              CasoBandas{"DanfeDescontoReduzido3", {3.14, 2.38, 0.22, 0.30, 0.42, 0.148, 2.00}},
                              CasoBandas{"DanfeReduzido3", {3.14, 2.38, 0.22, 0.30, 0.42, 0.148, 2.00}},
                              CasoBandas{"DanfeReduzido3Ref", {3.14, 2.38, 0.22, 0.30, 0.42, 0.138, 2.00}},
                              CasoBandas{"DanfePaisagem", {2.82, 1.75, 0.20, 0.20, 0.26, 0.158, 0.96}},
                              CasoBandas{"DanfePaisagemDesconto", {2.82, 1.72, 0.29, 0.29, 0.30, 0.158, 0.96}}}) {
    QList<double> alturas;
    // Looping directly over the data member keeps a layout returned by value alive until the loop
    // ends.
    for (const relatorio::TBandaLayout& b : danfe::FDesenhoDanfe(QString::fromLatin1(k.variante)).bandas)
      alturas << b.altura;
    // An exact comparison with no rounding, which also fixes the number of bands at seven. A
    // height obtained by arithmetic could differ in its last bits and fail, unlike one written as
    // the same literal.
    EXPECT_EQ(alturas, k.alturas) << k.variante;
  }

  // The expected font of one text in one design. The text is matched against the literal or the
  // parameter name of the elements, so one row can stand for several elements.
  struct CasoFonte {
    const char* variante;
    const char* texto; // a literal or a parameter's name
    double pontos;
    bool negrito;
  };
  // Texts are given as the design holds them, before anything is filled in: "FOLHA
  // {pagina}/{paginas}" is the element that prints as "FOLHA 1/1". A caption reworded in a design
  // must be reworded here too.
  const CasoFonte fontes[] = {
    {"DanfeReduzido", "modFrete", 7, false},
    {"DanfePaisagem", "modFrete", 9, false},
    {"DanfeReduzido", "DANFE em Contingência Impresso em Decorrência de Problemas Técnicos", 12, false},
    {"DanfePaisagemRef", "DANFE em Contingência Impresso em Decorrência de Problemas Técnicos", 12, false},
    {"DanfePaisagem", "DANFE impresso em contingência - EPEC regularmente recebida pela Receita Federal do Brasil", 12,
     false},
    {"DanfeReduzido3", "SEM VALOR FISCAL", 12, false},
    {"DanfePaisagemDesconto", "SEM VALOR FISCAL", 12, false},
    {"DanfeReduzido", "CANCELADO", 80, true},
    {"DanfePaisagem", "CANCELADO", 84, true},
    {"DanfeReduzido", "DANFE", 14, true},
    {"DanfePaisagem", "DANFE", 16, true},
    {"DanfeReduzido", "FOLHA {pagina}/{paginas}", 7, true},
    {"DanfePaisagem", "FOLHA {pagina}/{paginas}", 10, true},
    {"DanfeReduzido", "Emitente", 10, true},
    {"DanfePaisagem", "Emitente", 12, true},
    {"DanfeReduzido", "EndEmitente", 5, true},
    {"DanfePaisagem", "EndEmitente", 8, true},
    {"DanfeReduzido", "Identificação do Emitente", 4, false},
    {"DanfeReduzido", "ChaveAcesso", 7, true},
    {"DanfePaisagem", "ChaveAcesso", 8, true},
    {"DanfeReduzido", "ChaveConting", 7, true},
    {"DanfeReduzido", "tpNF", 8, true},
    {"DanfeReduzido", "NF-e", 12, true},
    {"DanfePaisagem", "NF-e", 14, true},
    {"DanfeReduzido", "TextoRecebemos", 6, false},
    {"DanfePaisagem", "TextoRecebemos", 8, false},
    {"DanfePaisagem", "TextoRecebemos2", 8, false},
    {"DanfeReduzido", "DESTINATÁRIO/REMETENTE", 6, true},
    {"DanfeReduzido", "DADOS DOS PRODUTOS/SERVIÇOS", 8, true},
    {"DanfeReduzido", "VENCIMENTO", 4, false},
    {"DanfePaisagem", "VENCIMENTO", 6, false},
    {"DanfeReduzido2", "indPag7", 6, false},
    {"DanfePaisagem", "indPag11", 7, false},
    {"DanfeReduzido", "destEnder", 6, false},
    {"DanfePaisagem", "destEnder", 7, false},
    {"DanfeReduzido", "infadic", 6, false},
    {"DanfeReduzido", "infAdFisco", 6, false},
    {"DanfePaisagem", "infAdFisco", 7, false},
    {"DanfePaisagem", "NCM/SH", 6, false},
    {"DanfePaisagemRef", "UNITÁRIO", 6, false},
    {"DanfePaisagem", "CST", 5, false},
    {"DanfePaisagem", "CSOSN", 5, false},
    {"DanfePaisagem", "ADICIONAL", 5, false},
    // The consultation texts: three lines upright, two lying.
    {"DanfeReduzido",
     "Consulta de autenticidade no portal nacional da NF-e\nwww.nfe.fazenda.gov.br/portal\nou no site da Sefaz "
     "Autorizadora",
     9, false},
    {"DanfePaisagemDesconto",
     "Consulta de autenticidade no portal nacional da NF-e\nwww.nfe.fazenda.gov.br/portal ou no site da Sefaz "
     "Autorizadora",
     9, false},
    {"DanfeDescontoReduzido", "Consulta de autenticidade no portal da NF-e www.nfe.fazenda.gov.br/portal", 9, false},
    {"DanfePaisagem", "Consulta de autenticidade no portal da NF-e\nwww.nfe.fazenda.gov.br/portal", 9, false},
  };
  for (const CasoFonte& k : fontes) {
    const QString alvo = QString::fromUtf8(k.texto);
    int achados = 0;
    const relatorio::TLayoutRelatorio l = danfe::FDesenhoDanfe(QString::fromLatin1(k.variante));
    // Elements belonging to the page as a whole are kept apart from those of the bands; both are
    // gathered, since a text may sit in either.
    QList<relatorio::TElementoLayout> todos = l.elementosPagina;
    for (const relatorio::TBandaLayout& b : l.bandas) todos += b.elementos;
    for (const relatorio::TElementoLayout& e : todos) {
      // Conditions are not evaluated here, so alternative elements with the same text or parameter
      // must all have the expected size and weight.
      if (e.tipo != relatorio::TElementoLayout::TTipo::Texto || (e.texto != alvo && e.parametro != alvo)) continue;
      ++achados;
      EXPECT_EQ(e.fonte.pontos, k.pontos) << k.variante << " " << k.texto;
      EXPECT_EQ(e.fonte.negrito, k.negrito) << k.variante << " " << k.texto;
    }
    // Without this count a misspelt or removed text would pass unnoticed, because the loop would
    // have nothing to compare. More than one match is allowed.
    EXPECT_GT(achados, 0) << k.variante << " " << k.texto;
  }

  // The logo and the bar codes.
  struct CasoArea {
    const char* variante;
    relatorio::TElementoLayout::TTipo tipo;
    const char* parametro;
    double largura, altura;
  };
  using T = relatorio::TElementoLayout::TTipo;
  // Sizes in inches, width before height. The type is part of the match, so an element of another
  // type that uses the same parameter is not measured.
  for (const CasoArea& k : {CasoArea{"DanfeReduzido", T::Imagem, "LOGOTIPO", 1.08, 1.43},
                            CasoArea{"DanfePaisagem", T::Imagem, "LOGOTIPO", 1.25, 1.25},
                            CasoArea{"DanfeReduzido", T::CodigoBarras, "CodBarra", 3.07, 0.43},
                            CasoArea{"DanfeReduzido", T::CodigoBarras, "CodBarraConting", 3.05, 0.41}}) {
    int achados = 0;
    for (const relatorio::TBandaLayout& b : danfe::FDesenhoDanfe(QString::fromLatin1(k.variante)).bandas)
      for (const relatorio::TElementoLayout& e : b.elementos)
        if (e.tipo == k.tipo && e.parametro == QLatin1String(k.parametro)) {
          ++achados;
          EXPECT_DOUBLE_EQ(e.area.width(), k.largura) << k.variante << " " << k.parametro;
          EXPECT_DOUBLE_EQ(e.area.height(), k.altura) << k.variante << " " << k.parametro;
          // The narrowest bar is a property of bar codes alone, so the logo rows skip this check.
          if (k.tipo == T::CodigoBarras) EXPECT_DOUBLE_EQ(e.larguraBarra, 0.01) << k.variante << " " << k.parametro;
        }
    // Unlike the font check, exactly one element must match: a second logo or bar code on the same
    // parameter is an error.
    EXPECT_EQ(achados, 1) << k.variante << " " << k.parametro;
  }
  // Code 128 with its narrowest bar 0.01 wide, centred in its area: the 44
  // digits of the key take 277 modules, the 36 of the contingency data 233;
  // a symbol wider than its area at that size fills it.
  struct CasoBarras {
    // The text to encode, the width of the area given to it and the width the symbol should take
    // inside that area.
    QString texto;
    double largura, ocupada;
  };
  // Digits go in pairs, 11 modules each, plus 11 for the start, 11 for the check character and 13
  // for the stop. For 44 digits that is 11 + 242 + 11 + 13 = 277 modules, or 2.77 inches at 0.01.
  // The last row needs the same 2.77 but has 2.0, so it is squeezed to 2.0.
  for (const CasoBarras& k : {CasoBarras{QStringLiteral("43180906929383000163550010000000261000010301"), 3.07, 2.77},
                              CasoBarras{QString(36, u'7'), 3.05, 2.33}, CasoBarras{QString(44, u'1'), 2.0, 2.0}}) {
    // The area starts at x = 1 rather than 0, so a symbol placed without regard to the area's left
    // edge would be noticed.
    const QList<QRectF> barras = relatorio::FBarrasCode128(k.texto, QRectF(1, 0, k.largura, 0.4), nullptr, 0.01);
    ASSERT_FALSE(barras.isEmpty()) << k.texto.toStdString();
    // Starting values lie outside any coordinate used here, so the first bar replaces them; the
    // check for an empty list above keeps them from reaching the comparisons.
    double esquerda = 99, direita = 0, estreita = 99;
    for (const QRectF& b : barras) {
      esquerda = std::min(esquerda, b.left());
      direita = std::max(direita, b.right());
      estreita = std::min(estreita, b.width());
    }
    // A Code 128 symbol begins and ends with a bar, so the distance from the first left edge to
    // the last right edge is its full width.
    EXPECT_NEAR(direita - esquerda, k.ocupada, 1e-9) << k.texto.toStdString();
    // The space left over is split evenly: for the key, (3.07 - 2.77) / 2 puts the first bar 0.15
    // inside the area. For the squeezed symbol the margin is 0.
    EXPECT_NEAR(esquerda - 1, (k.largura - k.ocupada) / 2, 1e-9) << k.texto.toStdString();
    // Skipped for the symbol that fills its area, whose module shrinks to about 2.0 / 277 =
    // 0.0072.
    if (k.ocupada < k.largura) EXPECT_NEAR(estreita, 0.01, 1e-9) << k.texto.toStdString();
  }
}

// Printed or previewed, the DANFE takes the page of its design whatever the
// printer was set to: A4 upright for the portrait designs, 11 x 8.5 lying
// for the landscape ones.
TEST_F(DanfePdf, ImpressoraRecebeOPapelDoDesenho)
{
  const TDanfe d0 = danfe::FMontarDanfe(teste::gravarDanfeTeste(pasta, TNFeDanfeTeste{}), TContextoDanfe{});
  struct Caso {
    const char* variante;
    const char* pagina;  // as pdfinfo gives it
  };
  // Eleven by 8.5 inches at 72 points to the inch is 792 x 612, while for A4 pdfinfo adds the name
  // of the size, which spares comparing fractional points.
  for (const Caso& k : {Caso{"DanfeReduzido", "pts (A4)"}, Caso{"DanfeDescontoReduzido3Ref", "pts (A4)"},
                        Caso{"DanfePaisagem", "792 x 612 pts"}}) {
    TDanfe d = d0;
    d.variante = QString::fromLatin1(k.variante);
    // Builds the layout and its data by hand instead of calling pdf(), because the engine has to
    // draw on a printer set up by the test.
    const relatorio::TLayoutRelatorio layout = danfe::FLayoutDanfe(d);
    const relatorio::TDadosLayout dados = danfe::FDadosDanfe(d, QImage());
    const relatorio::TMotorLayout motor(layout, dados);
    const QString arquivo = pasta.filePath(QString::fromLatin1(k.variante) + QStringLiteral("-impressora.pdf"));
    {
      // The printer as the print and the preview get it, set to another paper.
      QPrinter impressora(QPrinter::HighResolution);
      impressora.setOutputFormat(QPrinter::PdfFormat);
      impressora.setOutputFileName(arquivo);
      // Legal upright is 612 x 1008 points and matches none of the expected pages, so the test
      // passes just when desenha() itself sets the paper and the orientation.
      impressora.setPageSize(QPageSize(QPageSize::Legal));
      impressora.setPageOrientation(QPageLayout::Portrait);
      motor.desenha(&impressora);
    }
    // Runs after the inner block has closed: the printer is destroyed by then and the file is
    // complete.
    const QString info = dpf_executa("pdfinfo", {arquivo});
    EXPECT_TRUE(info.contains(QString::fromLatin1(k.pagina))) << k.variante << "\n" << info.toStdString();
  }
}

// The landscape receipt stub stands turned along the page's left edge, each
// of its two texts one upright line; the block titles print turned too.
TEST_F(DanfePdf, PaisagemComCanhotoEmPeNaBordaEsquerda)
{
  TContextoDanfe c;
  c.paisagem = true;
  TDanfe d = danfe::FMontarDanfe(teste::gravarDanfeTeste(pasta, TNFeDanfeTeste{}), c);
  // The variant and the two stub texts are replaced after the invoice is assembled, so these
  // values are the ones drawn. Each text carries one unusual word that can be found among the word
  // boxes below.
  d.variante = QStringLiteral("DanfePaisagemRef");
  d.parametros.define(QStringLiteral("TextoRecebemos"), QStringLiteral("RECEBEMOS PRIMEIRALINHA"));
  d.parametros.define(QStringLiteral("TextoRecebemos2"), QStringLiteral("SEGUNDALINHA DO CANHOTO"));
  const QString arquivo = pdf(d, QStringLiteral("paisagem.pdf"));
  EXPECT_TRUE(dpf_executa("pdfinfo", {arquivo}).contains(QLatin1String("792 x 612 pts")));
  // Turned words come one to a line.
  const QString t = paginas(arquivo).join(u'\f').simplified();
  // The text was passed through simplified(), which turns line breaks into single spaces; a title
  // whose words came out on separate lines can therefore be matched as one phrase.
  for (const char* s : {"DATA RECEBIMENTO", "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", "DESTINATÁRIO/", "REMETENTE",
                        "FATURA/", "DUPLICATA", "TRANSP./VOLUMES", "TRANSPORTADOS", "CÁLCULO DO", "ADICIONAIS",
                        "DADOS DOS PRODUTOS/SERVIÇOS"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
  // The header's boxes reach its foot: no empty strip under the recipient.
  for (const char* v : {"DanfePaisagem", "DanfePaisagemDesconto", "DanfePaisagemTotalDesc", "DanfePaisagemRef"})
    for (const relatorio::TBandaLayout& b : danfe::FDesenhoDanfe(QString::fromLatin1(v)).bandas) {
      if (b.tipo != relatorio::TBandaLayout::TTipo::CabecalhoPagina) continue;
      // Finds the lowest edge of the frames in the page header. Element positions count from the
      // top of their band, so that edge should equal the band's height, within 0.02 inch.
      double fundo = 0;
      for (const relatorio::TElementoLayout& e : b.elementos)
        if (e.tipo == relatorio::TElementoLayout::TTipo::Quadro) fundo = std::max(fundo, e.area.bottom());
      EXPECT_NEAR(fundo, b.altura, 0.02) << v;
    }
  // Word boxes: the stub's words are taller than wide and lie left of the body (0.3 in).
  const QString caixas = dpf_executa("pdftotext", {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
  // Reads the tags that -bbox writes, one per word: four coordinates in points, then the word as
  // the fifth capture. It is static so that the pattern is compiled once.
  static const QRegularExpression kPalavra(
    QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
  int achadas = 0;
  for (auto m = kPalavra.globalMatch(caixas); m.hasNext();) {
    const auto p = m.next();
    if (p.captured(5) != QLatin1String("PRIMEIRALINHA") && p.captured(5) != QLatin1String("SEGUNDALINHA")) continue;
    ++achadas;
    const double x0 = p.captured(1).toDouble(), y0 = p.captured(2).toDouble(), x1 = p.captured(3).toDouble(),
                 y1 = p.captured(4).toDouble();
    // 0.3 inch is 21.6 points, so the right edge of the word must lie before that. A word printed
    // level would also be wider than tall and fail the next check, which asks for a height of more
    // than twice the width.
    EXPECT_LT(x1, 0.3 * 72) << p.captured(5).toStdString();
    EXPECT_GT(y1 - y0, 2 * (x1 - x0)) << p.captured(5).toStdString();
  }
  // Each marker word must be found once. This also catches an empty output, with which the loop
  // above would check nothing.
  EXPECT_EQ(achadas, 2) << caixas.toStdString();
}

// The additional information of DanfePaisagemRef prints at 6 pt past 600
// characters and at 7 pt up to them; the other landscape designs always at 6.
TEST_F(DanfePdf, InformacaoAdicionalLongaEmLetraMenor)
{
  struct Caso {
    const char* variante;
    int tamanho;
    double pontos;
  };
  // Lengths 600 and 601 sit on both sides of the limit. DanfePaisagem is tried on both sides as
  // well, to show that its size does not depend on the length.
  for (const Caso& k : {Caso{"DanfePaisagemRef", 600, 7}, Caso{"DanfePaisagemRef", 601, 6},
                        Caso{"DanfePaisagemRef", 0, 7}, Caso{"DanfePaisagem", 100, 6}, Caso{"DanfePaisagem", 601, 6}}) {
    const relatorio::TLayoutRelatorio l = danfe::FDesenhoDanfe(QString::fromLatin1(k.variante));
    relatorio::TDadosLayout dados;
    // Supplies a text of the wanted length for infadic and a null string for other parameters, so
    // the length is what decides between the font sizes.
    dados.parametro = [&](const QString& n) {
      return n.compare(QLatin1String("infadic"), Qt::CaseInsensitive) == 0 ? QString(k.tamanho, u'x') : QString();
    };
    const relatorio::TMotorLayout motor(l, dados);
    QList<double> pontos;
    for (const relatorio::TBandaLayout& b : l.bandas)
      for (const relatorio::TElementoLayout& e : b.elementos)
        if (e.parametro == QLatin1String("infadic") && motor.vale(e.condicoes)) pontos << e.fonte.pontos;
    // Exactly one element must apply at each length. Two conditions that overlap would give two
    // sizes, and a gap between them none; either makes the lists differ.
    EXPECT_EQ(pontos, QList<double>{k.pontos}) << k.variante << " " << k.tamanho;
  }
}

} // namespace

namespace {

TEST_F(DanfePdf, TermoDeRemessaComUmaLinhaPorItemEMascaras)
{
  // The masks group plain digits: a postal code as 5-3, a document of type "F" as 3.3.3-2 and one
  // of type "J" as 2.3.3/4-2. Another type, such as "E", comes back unchanged.
  EXPECT_EQ(danfe::FMascaraCepTermo(QStringLiteral("04207040")), QStringLiteral("04207-040"));
  EXPECT_EQ(danfe::FMascaraDocumentoTermo(QStringLiteral("F"), QStringLiteral("11144477735")), QStringLiteral("111.444.777-35"));
  EXPECT_EQ(danfe::FMascaraDocumentoTermo(QStringLiteral("J"), QStringLiteral("58716523000119")),
            QStringLiteral("58.716.523/0001-19"));
  EXPECT_EQ(danfe::FMascaraDocumentoTermo(QStringLiteral("E"), QStringLiteral("X123")), QStringLiteral("X123"));

  // Built by hand, without a database, so this test covers the drawing alone. Document and postal
  // code are stored as plain digits, while the page must show them masked.
  TTermoRemessa t;
  t.campos = {{QStringLiteral("NUMNF"), QStringLiteral("00000026")},
              {QStringLiteral("DT_EMISSAO"), QStringLiteral("25/09/2018")},
              {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("AGRO FILIAL LTDA")},
              {QStringLiteral("NOME"), QStringLiteral("PRODUTOR RURAL")},
              {QStringLiteral("PESSOA_FJ"), QStringLiteral("F")},
              {QStringLiteral("CGCCPF"), QStringLiteral("11144477735")},
              {QStringLiteral("CEP"), QStringLiteral("93800000")},
              {QStringLiteral("TERMOAGROTOXICO"), QStringLiteral("Devolver as embalagens vazias na central")}};
  // Each line has one amount other than zero, 3 and 2, which the page must show with two decimals
  // and a comma as "3,00" and "2,00".
  t.linhas << TLinhaTermo{QStringLiteral("GALAO 5L"), QStringLiteral("UN"), 3, 0, 0, 0, 0}
           << TLinhaTermo{QStringLiteral("FRASCO 1L"), QStringLiteral("UN"), 0, 0, 2, 0, 0};
  const relatorio::TLayoutRelatorio l = danfe::FLayoutTermo();
  const relatorio::TDadosLayout d = danfe::FDadosTermo(t);
  const QString arquivo = danfe::FArquivoPdfTermo(pasta.path(), QStringLiteral("00000026"));
  EXPECT_TRUE(arquivo.endsWith(QLatin1String("/TERMOREMESSANF00000026.pdf")));
  // Everything after this reads the file, so a failed write ends the test.
  ASSERT_TRUE(relatorio::TMotorLayout(l, d).gravaPdf(arquivo));
  const QString texto = paginas(arquivo).join(u'\f');
  // The issue date is looked for inside the sentence about the one-year term, which shows that the
  // field is filled into running text and not just into its own box.
  for (const char* s : {"TERMO DE REMESSA E RESPONSABILIDADE", "Formulário Nº: 00000026", "GALAO 5L", "FRASCO 1L",
                        "3,00", "2,00", "111.444.777-35", "93800-000", "AGRO FILIAL LTDA", "Assinatura do Cliente",
                        "no prazo de um ano contado da data de 25/09/2018."})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  // The file's title, subject and author.
  QProcess info;
  // Started directly rather than through dpf_executa because standard error is needed too: that is
  // where pdfinfo reports damage in the file's structure.
  info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {arquivo});
  info.waitForFinished();
  const QString propriedades = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_EQ(info.readAllStandardError(), QByteArray()) << "the file reads without complaint";
  // The \\s+ allows for the padding pdfinfo puts after each label, and the closing \n makes the
  // value end there, so a longer title or a page count of 10 does not pass.
  for (const char* s : {"Title:\\s+TERMO DE REMESSA E RESPONSABILIDADE\n", "Subject:\\s+TERMO DE REMESSA E RESPONSABILIDADE\n",
                        "Author:\\s+ZIV\n", "Pages:\\s+1\n"})
    EXPECT_TRUE(propriedades.contains(QRegularExpression(QString::fromLatin1(s)))) << s << "\n" << propriedades.toStdString();
  // The recipient block: bold labels, the values in the regular face.
  QMap<QString, bool> negrito;
  // Maps each text of the layout to its weight. Where a text occurs more than once, the last one
  // inserted wins.
  for (const relatorio::TBandaLayout& b : l.bandas)
    for (const relatorio::TElementoLayout& e : b.elementos) negrito.insert(e.texto, e.fonte.negrito);
  for (const char* rotulo : {"Nome do Produtor:", "Endereço:", "Município:", "Estado:", "CPF / CNPJ:", "Insc. Estadual:",
                             "Fone / Fax:", "CEP:", "N.NF.:", "Data de Emissão: "}) {
    // A label missing from the layout falls back to false and fails the check, so this covers
    // presence as well as weight.
    EXPECT_TRUE(negrito.value(QString::fromUtf8(rotulo), false)) << rotulo;
  }
  // Here contains() is needed: a missing value would also read as not bold and pass. The names
  // must match the placeholders letter by letter, including the lower case of cgccpf and cep.
  for (const char* valor : {"{Param.NOME}", "{Param.ENDERECO}", "{Param.CIDADE}", "{Param.ESTADO}", "{Param.cgccpf}",
                            "{Param.INSCEST}", "{Param.FONE}", "{Param.cep}", "{Param.NUMNF}", "{Param.DT_EMISSAO}"})
    EXPECT_TRUE(negrito.contains(QString::fromLatin1(valor)) && !negrito.value(QString::fromLatin1(valor))) << valor;
  // The heading cells once each, bold and centred; both declarations bold and justified.
  QStringList celulas;
  for (const relatorio::TBandaLayout& b : l.bandas)
    for (const relatorio::TElementoLayout& e : b.elementos) {
      if (e.texto.startsWith(QLatin1String("Assumimos")) || e.texto.startsWith(QLatin1String("Declaramos"))) {
        EXPECT_TRUE(e.fonte.negrito) << e.texto.toStdString();
        EXPECT_EQ(e.alinhamento, relatorio::TAlinhamento::Justificado) << e.texto.toStdString();
      }
      // The size limit keeps larger centred bold texts out of the list, leaving the heading cells
      // of the table.
      if (e.fonte.negrito && e.alinhamento == relatorio::TAlinhamento::Centro && e.fonte.pontos < 10) celulas << e.texto;
    }
  // Elements without a text of their own can meet the same conditions; they are dropped so that
  // the list holds captions alone.
  celulas.removeAll(QString());
  // The order is that of the bands and, within each, of their elements. A heading moved or
  // repeated in the layout changes this list.
  EXPECT_EQ(celulas, (QStringList{"Capacidade", "Vidro", "Plástico", "Metal", "Contaminadas", "Não-Contaminadas", "TIPO",
                                  "QUANTIDADE", "Laváveis (Rígidas)", "Não Laváveis"}));
}

} // namespace

namespace {

// The term read from the database; older databases have no COMPLNF at all.
class TermoRemessaBanco : public TesteNFe {
protected:
  teste::TNotaNFeTeste n;
  // The base class goes first because the sample invoice is written through conexao(). The keys
  // kept in n are then used to read the term and to add rows to the same invoice.
  void SetUp() override
  {
    TesteNFe::SetUp();
    n = teste::criarNotaNFeAmostra(conexao());
  }
  // Reads from the database again on each call, so a test can change rows between two calls and
  // compare the results.
  TTermoRemessa ler() { return danfe::FLerTermoRemessa(conexao(), n.codEmpresa, n.numNf, n.serie); }
  // Writes the recipient under the invoice's company, number and series. COMPLNF holds just the
  // city code; the name "CAMPO BOM" is in CIDADES, so the term has to look it up there.
  void gravarDestinatario()
  {
    inserir(QStringLiteral("CIDADES"), {{"CODCIDADE", "90003"}, {"CIDADE", "CAMPO BOM"}, {"ESTADO", "RS"}});
    inserir(QStringLiteral("COMPLNF"),
            {{"CODEMPRESA", n.codEmpresa}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"NOME", "PRODUTOR RURAL"},
             {"PESSOA_FJ", "F"}, {"CGCCPF", "11144477735"}, {"CEP", "93800000"}, {"BAIRRO", "Interior"},
             {"ESTADO", "RS"}, {"ENDERECO", "Linha Nova"}, {"CODCIDADE", "90003"}});
  }
};

TEST_F(TermoRemessaBanco, UmaLinhaPorItemAgrotoxicoENenhumaSemATabela)
{
  // The recipient is written before the first reading, so that an empty term can be put down to
  // the products and not to a missing recipient.
  gravarDestinatario();
  // The invoice has no agrochemical product: no term.
  EXPECT_TRUE(ler().linhas.isEmpty());

  // Turns the sample's own product into an agrochemical. Material 0 sends its quantity to the
  // plastic column, the first in the text compared below.
  teste::atualizarLinha(conexao(), QStringLiteral("PRODUTO"),
                        {{"AGROTOXICO", "S"}, {"EMBALAGEM", "GALAO 5L"}, {"TIPOMATEREMBA", 0}}, {{"CODPROD", n.codProd}});
  inserir(QStringLiteral("PRODUTO"), {{"CODPROD", "AGRO02"}, {"DESCRICAO", "HERBICIDA"}, {"UNIDADESAIDA", "UN"},
                                      {"AGROTOXICO", "S"}, {"EMBALAGEM", "FRASCO 1L"}, {"TIPOMATEREMBA", 2},
                                      {"PRINCIPALFORNEC", ""}});
  // Puts the second product on the same invoice with quantity 4. Its material is 2, which is
  // glass, so the expected line is "0/0/4/0/0".
  inserir(QStringLiteral("NFSAIDI"), {{"CODEMPRESA", n.codEmpresa}, {"NUMNF", n.numNf}, {"SERIE", n.serie},
                                      {"CODPROD", "AGRO02"}, {"CODGRADE", "0000"}, {"SEQUENCIA", 2}, {"ID_ITEM", 2},
                                      {"QUANTIDADE", 4}, {"UNIDADESAIDA", "UN"}, {"PRECOUNIT", 10}, {"TOTPRODUTO", 40}});
  // A product without a packaging material gets its line with every column at 0.
  inserir(QStringLiteral("PRODUTO"), {{"CODPROD", "AGRO03"}, {"DESCRICAO", "FUNGICIDA"}, {"UNIDADESAIDA", "UN"},
                                      {"AGROTOXICO", "S"}, {"EMBALAGEM", "SACO 2KG"}, {"TIPOMATEREMBA", QVariant()},
                                      {"PRINCIPALFORNEC", ""}});
  inserir(QStringLiteral("NFSAIDI"), {{"CODEMPRESA", n.codEmpresa}, {"NUMNF", n.numNf}, {"SERIE", n.serie},
                                      {"CODPROD", "AGRO03"}, {"CODGRADE", "0000"}, {"SEQUENCIA", 3}, {"ID_ITEM", 3},
                                      {"QUANTIDADE", 3}, {"UNIDADESAIDA", "UN"}, {"PRECOUNIT", 10}, {"TOTPRODUTO", 30}});
  // The return instructions come from the company's row in PARANFE and must appear among the
  // fields of the term.
  teste::atualizarLinha(conexao(), QStringLiteral("PARANFE"), {{"TERMOAGROTOXICO", "Devolver as embalagens"}},
                        {{"CODEMPRESA", n.codEmpresa}});
  const TTermoRemessa t = ler();
  ASSERT_EQ(t.linhas.size(), 3);
  QStringList linhas;
  // Flattens each line into one string, with the amounts as plastic, metal, glass, contaminated
  // and not contaminated, so that a quantity in the wrong column shows at once in a failure.
  for (const TLinhaTermo& l : t.linhas)
    linhas << QStringLiteral("%1 %2 %3/%4/%5/%6/%7")
                .arg(l.embalagem, l.unidade)
                .arg(l.plastico)
                .arg(l.metal)
                .arg(l.vidro)
                .arg(l.contaminado)
                .arg(l.naoContaminado);
  // Sorting makes the check independent of the order in which the items are read.
  linhas.sort();
  // The first product takes its unit and quantity from the sample invoice. The third was sold in
  // quantity 3 but has no material, so its line is there with zeros throughout.
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("FRASCO 1L UN 0/0/4/0/0"),
                                 QStringLiteral("GALAO 5L %1 %2/0/0/0/0").arg(n.unidade).arg(n.quantidade),
                                 QStringLiteral("SACO 2KG UN 0/0/0/0/0")}));
  EXPECT_EQ(t.campos.value("NOME"), "PRODUTOR RURAL");
  EXPECT_EQ(t.campos.value("CIDADE"), "CAMPO BOM");
  EXPECT_EQ(t.campos.value("NUMNF"), n.numNf);
  EXPECT_EQ(t.campos.value("TERMOAGROTOXICO"), "Devolver as embalagens");

  // A database without the recipient table: no term, and no error.
  executar(QStringLiteral("DROP TABLE COMPLNF"));
  // The three agrochemical items are still on the invoice, so the empty result is due to the
  // dropped table alone. This comes last because the readings above need COMPLNF.
  EXPECT_TRUE(ler().linhas.isEmpty());
}

} // namespace
