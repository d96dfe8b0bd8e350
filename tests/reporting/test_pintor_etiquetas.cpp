// Label sheets of a stored layout: where each label and field lands, pages,
// captions, coding, masks, bar codes and the PDF output.
#include "../support/URoteiroMensagens.h"
#include "core/log/ULogArquivo.h"
#include "reporting/labels/UImpressaoEtiquetas.h"
#include "reporting/labels/UPintorEtiquetas.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// A layout of label width 3 cm, height 2 cm, margins 0.5 / 1.
TMedidasEtiqueta etqT_medidas(int colunas, int linhas)
{
  // Measures that make positions easy to work out: a label in column col and row lin, both from 0,
  // starts at x = col * 3 + 0.5 and y = lin * 2 + 1. Column 4, row 1 gives 12.5 and 3. The command
  // names two fields, matching the two texts that etqT_grade puts in a row.
  TMedidasEtiqueta m;
  m.MargemLateral = 0.5;
  m.MargemSuperior = 1;
  m.Largura = 3;
  m.Altura = 2;
  m.Coluna = colunas;
  m.Linha = linhas;
  m.Fonte = 7;
  m.TamanhoTexto = 15;
  m.Comando = " Select VENDEND.CODVENDEDOR,VENDEND.NOME From Vendend ";
  return m;
}

// Grid rows: mark, the field texts, the number of labels.
QList<QStringList> etqT_grade(const QList<QPair<QString, int>>& linhas, const QString& marca = ".")
{
  // The second text starts with "NOME", which is how etqT_etiquetas tells it from the first and
  // counts each label once.
  QList<QStringList> g;
  for (const auto& l : linhas) g << QStringList{marca, l.first, QStringLiteral("NOME ") + l.first, QString::number(l.second)};
  return g;
}

// The first field's placement of every label: (page, x, y).
QList<std::tuple<int, double, double>> etqT_etiquetas(const TPintorEtiquetas& p, const QString& prefixo = {})
{
  // An empty prefix lets every first field through, since any text starts with it. The order is
  // that of drawing, which the position tests compare as it is.
  QList<std::tuple<int, double, double>> r;
  for (const TColocacaoEtiqueta& c : p.colocacoes())
    if (c.tipo == TColocacaoEtiqueta::TTipo::Texto && !c.texto.startsWith(u"NOME") && c.texto.startsWith(prefixo))
      r << std::make_tuple(c.pagina, c.x, c.y);
  return r;
}

// Counts the page objects by their text in the PDF. The character after "/Page" is part of each
// pattern so that the "/Pages" node of the page tree is not counted. -1 means the file could not
// be opened, which no test expects.
int etqT_paginasPdf(const QString& caminho)
{
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// Common ground for the drawing tests: the messages are captured instead of shown, and the
// settings of each field come from a map that a test fills before it calls desenha.
class ImpressaoEtiquetas : public ::testing::Test {
protected:
  void SetUp() override { mensagens = TRoteiroMensagens::instalar(); }
  std::shared_ptr<TRoteiroMensagens> mensagens;
  // Keyed by the full field name, such as "VENDEND.COMISSAO". A field that is not in the map has
  // no settings of its own and follows the layout.
  std::map<QString, TAjusteCampoEtiqueta> ajustes;
  TImpressaoEtiquetas::TLeCampo leCampo()
  {
    // Looks the map up at the time of the call, so entries added later are seen. It holds the
    // fixture's address and must not outlive the test.
    return [this](const QString& campo) -> std::optional<TAjusteCampoEtiqueta> {
      auto i = ajustes.find(campo);
      if (i == ajustes.end()) return std::nullopt;
      return i->second;
    };
  }
  // saltar is the number of label positions left blank at the start, for a sheet that is already
  // partly used.
  bool desenha(TPintorEtiquetas& p, const QList<QStringList>& g, const TMedidasEtiqueta& m, int saltar = 0)
  {
    return TImpressaoEtiquetas::FDesenha(p, g, m, leCampo(), "VENDEND", saltar);
  }
};

} // namespace

TEST_F(ImpressaoEtiquetas, PosicoesEPaginas)
{
  // Pages count from 1, columns and rows from 0.
  struct Caso {
    const char* nome;
    int colunas, linhas, saltar;
    QList<int> quantidades;
    int paginas;
    // (page, column, row) of every label in order
    QList<std::tuple<int, int, int>> esperadas;
  };
  // Labels fill a row from left to right, and a new grid row goes on where the last one stopped: 3
  // and 4 labels on 5 columns end at column 1 of the second row. In the last case each page has
  // two positions, so skipping 3 uses up page 1 and the first place of page 2; the two labels land
  // on page 2, column 1, and page 3, column 0.
  const QList<Caso> casos = {
    {"3 e 4 etiquetas em 5 colunas", 5, 16, 0, {3, 4}, 1,
     {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 0, 1}, {1, 1, 1}}},
    {"três saltadas", 5, 16, 3, {2}, 1, {{1, 3, 0}, {1, 4, 0}}},
    {"dez etiquetas enchem a página", 5, 2, 0, {10}, 1,
     {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1}}},
    {"a décima primeira abre a segunda página", 5, 2, 0, {11}, 2,
     {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {2, 0, 0}}},
    {"quantidade 0 e 1", 5, 2, 0, {0, 1}, 1, {{1, 0, 0}}},
    // Skipped positions fill the first page; the labels go on to the next one.
    {"saltadas até a página seguinte", 2, 1, 3, {2}, 3, {{2, 1, 0}, {3, 0, 0}}},
  };
  for (const Caso& c : casos) {
    QList<QPair<QString, int>> linhas;
    for (int i = 0; i < c.quantidades.size(); ++i) linhas << qMakePair(QString::number(i + 1), c.quantidades[i]);
    TPintorEtiquetas p;
    ASSERT_TRUE(desenha(p, etqT_grade(linhas), etqT_medidas(c.colunas, c.linhas), c.saltar)) << c.nome;
    QList<std::tuple<int, double, double>> esperadas;
    // Turns column and row into centimetres with the measures of etqT_medidas.
    for (const auto& [pg, col, lin] : c.esperadas) esperadas << std::make_tuple(pg, col * 3 + 0.5, lin * 2 + 1.0);
    EXPECT_EQ(etqT_etiquetas(p), esperadas) << c.nome;
    EXPECT_EQ(p.paginas(), c.paginas) << c.nome;
  }
}

TEST_F(ImpressaoEtiquetas, PdfTemUmaPaginaPorFolha)
{
  QTemporaryDir dir;
  // A sheet of 5 by 2 holds exactly 10 labels: the tenth must not open a blank page after it, and
  // the eleventh must open the second one.
  for (const auto& [quantidade, paginas] : {std::pair{10, 1}, std::pair{11, 2}}) {
    TPintorEtiquetas p;
    ASSERT_TRUE(desenha(p, etqT_grade({{"1", quantidade}}), etqT_medidas(5, 2)));
    const QString arq = dir.filePath(QString::number(quantidade) + ".pdf");
    ASSERT_TRUE(p.FGravaPdf(arq, "Etiquetas"));
    EXPECT_EQ(etqT_paginasPdf(arq), paginas) << quantidade;
  }
  // The same sheets through the printer (a PDF printer here), shown page by page under "Status".
  TPintorEtiquetas p;
  ASSERT_TRUE(desenha(p, etqT_grade({{"1", 11}}), etqT_medidas(5, 2)));
  const QString arq = dir.filePath("impressora.pdf");
  // The settings made here reach PImprime because the calls return the same printer object. For
  // that reason too the file name is cleared once the printing is done.
  FImpressoraWindows().setOutputFormat(QPrinter::PdfFormat);
  FImpressoraWindows().setOutputFileName(arq);
  p.PImprime(false, "Etiquetas", nullptr);
  FImpressoraWindows().setOutputFileName(QString());
  EXPECT_EQ(etqT_paginasPdf(arq), 2);
}

TEST_F(ImpressaoEtiquetas, SemColunasRecusaAntesDeDesenhar)
{
  TPintorEtiquetas p;
  // The missing columns are refused with a message and a false result, not with an exception as
  // for a bad quantity, and before any label is placed.
  EXPECT_FALSE(desenha(p, etqT_grade({{"1", 3}}), etqT_medidas(0, 2)));
  EXPECT_EQ(mensagens->ultimoTexto(), "Não é possível imprimir sua etiqueta caso ela não esteja tabulada!");
  EXPECT_TRUE(p.vazio());
}

TEST_F(ImpressaoEtiquetas, QuantidadeQueNaoENumeroParaAntesDeDesenhar)
{
  TPintorEtiquetas p;
  QList<QStringList> g = etqT_grade({{"1", 1}});
  // The bad quantity is in the second row, after a good one. The painter is still empty after the
  // exception, so the quantities must be checked for the whole grid before the first label is
  // placed.
  g << QStringList{".", "2", "NOME 2", "x"};
  EXPECT_THROW(desenha(p, g, etqT_medidas(5, 2)), EErro);
  EXPECT_TRUE(p.vazio());
}

TEST_F(ImpressaoEtiquetas, LinhasNaoMarcadasESemMarca)
{
  TPintorEtiquetas p;
  // The mark "*" selects a row as "." does in the other tests, while an empty mark or "x" does
  // not. Each of the two rows left out asks for 5 labels, so counting either would give 6 instead
  // of 1.
  QList<QStringList> g = etqT_grade({{"1", 1}}, "*");
  g << QStringList{"", "2", "NOME 2", "5"} << QStringList{"x", "3", "NOME 3", "5"};
  ASSERT_TRUE(desenha(p, g, etqT_medidas(5, 2)));
  EXPECT_EQ(etqT_etiquetas(p).size(), 1);
}

TEST_F(ImpressaoEtiquetas, CodificacaoMapeiaCadaCaractereUmaVezSemMudarAGrade)
{
  // The position in the coding stands for the character: 0 to 9 come first, then the comma, then
  // the minus sign. So 1 gives B, 2 gives C, the comma K, 5 F and 0 A. Replacing one digit after
  // another over the whole text would code some characters twice when the coding itself contains
  // digits.
  EXPECT_EQ(TImpressaoEtiquetas::FCodifica("12,50", "ABCDEFGHIJKL"), "BCKFA");
  // A coding made of digits is not coded again.
  EXPECT_EQ(TImpressaoEtiquetas::FCodifica("01", "1234567890,-"), "12");
  EXPECT_EQ(TImpressaoEtiquetas::FCodifica("-3,0", "ABCDEFGHIJKL"), "LDKA");

  TMedidasEtiqueta m = etqT_medidas(5, 2);
  m.Comando = " Select VENDEND.CODVENDEDOR,VENDEND.COMISSAO From Vendend ";
  TAjusteCampoEtiqueta c;
  c.Codificacao = "ABCDEFGHIJKL";
  ajustes["VENDEND.COMISSAO"] = c;
  const QList<QStringList> g = {{".", "7", "12,50", "2"}};
  // Compared with the grid after drawing: the coded text belongs on the label only, and the grid
  // must keep "12,50".
  const QList<QStringList> antes = g;
  TPintorEtiquetas p;
  ASSERT_TRUE(desenha(p, g, m));
  // Placements come label by label and, within a label, field by field, so the two texts repeat as
  // a pair for the two labels.
  QStringList textos;
  for (const auto& col : p.colocacoes()) textos << col.texto;
  EXPECT_EQ(textos, (QStringList{"7", "BCKFA", "7", "BCKFA"}));
  EXPECT_EQ(g, antes);
}

TEST_F(ImpressaoEtiquetas, CamposNaMesmaLinhaRotulosMascarasEVolumes)
{
  TMedidasEtiqueta m = etqT_medidas(5, 2);
  m.Comando = " Select VENDEND.NOME,VENDEND.VALOR,NFSAIDC.QTDVOLUMES,VENDEND.CODVENDEDOR From Vendend ";
  m.UsaRotulo = true;
  // Captions are split at the semicolon and go to the fields in order: "Nome:" to the first, "R$"
  // to the second. The third takes its caption from its own settings, and the fourth has none.
  m.Rotulo = "Nome:;R$;";
  TAjusteCampoEtiqueta valor;
  valor.Mascara = "#,##0.00";
  valor.Alinhamento = "D";
  // Keeps the value on the line of the name before it, so both have y = 1.0. Being aligned to the
  // right, its x is the right-hand limit, 0.5 + 3 - 0.5 = 3.0.
  valor.NaoQuebraLinha = true;
  valor.TamanhoFonte = 9;
  ajustes["VENDEND.VALOR"] = valor;
  TAjusteCampoEtiqueta vol;
  vol.Alinhamento = "C";
  vol.Rotulo = "Vol ";
  ajustes["NFSAIDC.QTDVOLUMES"] = vol;
  TAjusteCampoEtiqueta cod;
  // Measured from the top of the label and not from the line above: 1.0 + 1.5 = 2.5.
  cod.EspSuperior = 1.5;
  ajustes["VENDEND.CODVENDEDOR"] = cod;
  // The name is cut to 15 characters, and its caption is not counted among them. The number of
  // volumes is empty in the grid: it is drawn as the label's number over the quantity, 1/3 to 3/3.
  const QList<QStringList> g = {{".", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "1234,50", "", "12", "3"}};
  TPintorEtiquetas p;
  ASSERT_TRUE(desenha(p, g, m));
  // Three labels of four fields each.
  ASSERT_EQ(p.colocacoes().size(), 12);
  const double lh7 = TPintorEtiquetas::FAlturaLinha(7);
  struct Esperado {
    QString texto;
    QChar alinhamento;
    double x, y;
    int fonte;
  };
  // The first label; the others repeat it one column to the right each.
  const QList<Esperado> esperados = {
    {"Nome:ABCDEFGHIJKLMNO", u'E', 0.5, 1.0, 7},
    {"R$1.234,50", u'D', 0.5 + 3 - 0.5, 1.0, 9},
    {"Vol 1/3", u'C', 0.5 + 1.5, 1.0 + lh7, 7},
    {"12", u'E', 0.5, 1.0 + 1.5, 7},
  };
  for (int e = 0; e < 3; ++e)
    for (int i = 0; i < esperados.size(); ++i) {
      // The four fields of label e start at index e * 4.
      const TColocacaoEtiqueta& c = p.colocacoes().at(e * 4 + i);
      QString texto = esperados[i].texto;
      if (i == 2) texto = QStringLiteral("Vol %1/3").arg(e + 1);
      EXPECT_EQ(c.texto, texto);
      EXPECT_EQ(c.alinhamento, esperados[i].alinhamento) << i;
      // Each further label lies one label width, 3 cm, to the right.
      EXPECT_DOUBLE_EQ(c.x, esperados[i].x + e * 3) << i;
      EXPECT_NEAR(c.y, esperados[i].y, 1e-9) << i;
      EXPECT_EQ(c.tamanhoFonte, esperados[i].fonte) << i;
    }
}

TEST_F(ImpressaoEtiquetas, CodigoDeBarrasEValorRecusado)
{
  TMedidasEtiqueta m = etqT_medidas(2, 2);
  m.Comando = " Select VENDEND.NOME,VENDEND.CODBARRA From Vendend ";
  m.UsaCodBarra = true;
  // The index counts from 0, so 1 is CODBARRA, and NOME is still drawn as text.
  m.CampoUsaCodBarra = 1;
  m.LarguraCodBarra = 0.02;
  m.AlturaCodBarra = 0.7;
  m.NegritoCodBarra = true;
  TAjusteCampoEtiqueta cb;
  cb.EspSuperior = 0.4;
  ajustes["VENDEND.CODBARRA"] = cb;
  struct Caso {
    int modelo;
    QString valor;
    bool desenhado;
    QString legivel;
  };
  // Model 0 takes digits only and works out the check digit when 12 are given: 789123456789 has
  // the weighted sum 135, so 5 is added. The 13-digit value ending in 0 contradicts that digit and
  // is refused. Model 1 accepts letters, such as a coded price, but not an empty value.
  const QList<Caso> casos = {
    {0, "789123456789", true, "7891234567895"},
    {0, "12AB", false, ""},
    {0, "7891234567890", false, ""}, // wrong check digit
    {1, "BCKFA", true, "BCKFA"},
    {1, "", false, ""},
  };
  for (const Caso& c : casos) {
    m.Modelo = c.modelo;
    TPintorEtiquetas p;
    // A refused code does not stop the label: drawing still succeeds, the name is placed, and the
    // refusal goes to the log.
    ASSERT_TRUE(desenha(p, {{".", "NOME", c.valor, "1"}}, m)) << c.valor.toStdString();
    QList<TColocacaoEtiqueta> codigos;
    for (const auto& col : p.colocacoes())
      if (col.tipo == TColocacaoEtiqueta::TTipo::CodigoBarras) codigos << col;
    ASSERT_EQ(codigos.size(), c.desenhado ? 1 : 0) << c.valor.toStdString();
    EXPECT_EQ(p.colocacoes().first().texto, "NOME");
    if (!c.desenhado) {
      // The log has to finish writing first, or the line looked for might not be in the file yet.
      FLogArquivo()->aguardar();
      QFile log(FLogArquivo()->FNomeArquivo());
      ASSERT_TRUE(log.open(QIODevice::ReadOnly));
      EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("não impresso para \"%1\"").arg(c.valor)));
      continue;
    }
    const TColocacaoEtiqueta& k = codigos.first();
    EXPECT_DOUBLE_EQ(k.x, 0.5);
    // The top margin, 1, plus the field's own space, 0.4.
    EXPECT_DOUBLE_EQ(k.y, 1.4);
    EXPECT_TRUE(k.negrito);
    QString legivel;
    // Start values that the first bar replaces. The smallest height is the one compared with the
    // layout's 0.7, so some bars may be longer than the others.
    double esquerda = 1e9, direita = 0, alturaMin = 1e9;
    // The readable digits may come in several pieces, so they are joined before comparing.
    for (const TTextoCodigoBarras& t : k.textos) legivel += t.texto;
    for (const QRectF& b : k.barras) {
      esquerda = qMin(esquerda, b.left());
      direita = qMax(direita, b.right());
      alturaMin = qMin(alturaMin, b.height());
    }
    EXPECT_EQ(legivel, c.legivel);
    EXPECT_NEAR(alturaMin, 0.7, 1e-6);
    // 0.02 per module: an EAN-13 spans 95 modules, 1.9 cm, inside the 3 cm label.
    if (c.modelo == 0) EXPECT_NEAR(direita - esquerda, 95 * 0.02, 1e-6);
    EXPECT_LT(direita, 3.0);
  }
}

TEST(NomesCamposEtiqueta, ListaDoComandoComExpressoes)
{
  // Commas inside parentheses must not split the list, and the AS of the CAST must not be taken
  // for the name of the column, which follows the last AS of the expression.
  const QString cmd =
    " Select PRODUTO.DESCRICAO,COALESCE(PRODGRADE.CODGRADE,\"0000\") as CODGRADE,IIF (((PRODUTO.REFERENCIA IS NULL) "
    "OR (PRODUTO.REFERENCIA = \"\")), PRODGRADE.CODBARRA,PRODUTO.REFERENCIA) AS CODBARRAREFERENCIA,PRODUTO.PRECO, "
    "CAST(TRUNC(COALESCE(COMPPROD.ESTOQUE, 0)) AS INTEGER) AS ESTOQUE_TMP From Produto  Inner Join CompProd On (x)";
  // An expression is named by its alias, with a table in front in the second and third cases and
  // alone in ESTOQUE_TMP. Plain columns keep the name they have in the command.
  EXPECT_EQ(TImpressaoEtiquetas::FNomesCampos(cmd, "PRODUTO"),
            (QStringList{"PRODUTO.DESCRICAO", "PRODGRADE.CODGRADE", "PRODGRADE.CODBARRAREFERENCIA", "PRODUTO.PRECO",
                         "ESTOQUE_TMP"}));
  EXPECT_EQ(TImpressaoEtiquetas::FNomesCampos(" Select VENDEND.CODVENDEDOR,VENDEND.NOME From Vendend ", "VENDEND"),
            (QStringList{"VENDEND.CODVENDEDOR", "VENDEND.NOME"}));
}
