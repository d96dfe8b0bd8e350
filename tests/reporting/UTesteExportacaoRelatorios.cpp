// The outputs of the export window without a database: column widths and
// letters, the simple print line by line, and each file read back (the
// workbook's XML, the dBase rows, the HTML lines, the XML tree).
#include "UApoioRelatorios.h"
#include "UMotorTeste.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "reporting/reporttool/UExportacaoRelatorios.h"
#include "reporting/textprint/UPrintFast.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace ExprRelatorio;
using teste::gravarArquivo;
using teste::lerArquivo;

namespace {


// Cuts one cell out of the sheet's XML, either self-closed or up to its closing tag. The quote
// after the address keeps A1 from matching A10. A missing cell gives an empty string, so a
// contains check on it fails, but a check that something is absent passes.
QString exr_celula(const QByteArray& folha, const QString& endereco)
{
  const QRegularExpression c(QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(endereco));
  return c.match(QString::fromUtf8(folha)).captured(0);
}

// Builds a column with neutral defaults: size 0, no mask and no total. The width, format and type
// tests below rely on an empty mask to reach the default of each type.
TColunaExportacao exr_col(const char* nome, TTipoCampo tipo, int tamanho = 0, const char* mascara = "", bool totaliza = false)
{
  TColunaExportacao c;
  c.nome = QString::fromLatin1(nome);
  c.tipo = tipo;
  c.tamanho = tamanho;
  c.mascara = QString::fromLatin1(mascara);
  c.totaliza = totaliza;
  return c;
}

// Midnight matters: the exports without a mask then show the date alone, and the dBase field holds
// 0 milliseconds.
const QDateTime exr_kData(QDate(2024, 3, 5), QTime(0, 0));

// Three rows of every kind of column: integer, real with a mask, date,
// date-time, time, text with markup, and COMPLEMENTO.
TDadosExportacao exr_dadosMistos()
{
  TDadosExportacao d;
  d.colunas = {exr_col("CODIGO", TTipoCampo::ftInteger), exr_col("VALOR", TTipoCampo::ftFloat, 0, "#,##0.00"),
               exr_col("EMISSAO", TTipoCampo::ftDateTime), exr_col("ALTERADO", TTipoCampo::ftDateTime, 0, "dd/mm/yyyy hh:nn"),
               exr_col("HORA", TTipoCampo::ftTime), exr_col("NOME", TTipoCampo::ftString, 20),
               exr_col("COMPLEMENTO", TTipoCampo::ftString, 20)};
  // The name has an accent, markup and quotes to test escaping, and the last text looks like a
  // formula.
  d.linhas.push_back({7, 1234.5, exr_kData, QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QTime(8, 15),
                      QStringLiteral("Ação <b>&</b> \"x\""), QStringLiteral("=1+1")});
  // One null for each of the seven columns, so every type goes through its null case in each
  // export that keeps this row.
  d.linhas.push_back({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
  // The omega does not exist in Windows-1252, so the dBase and HTML files must each find a
  // substitute for it. The negative number tests the sign under a mask.
  d.linhas.push_back({-3, 0.25, exr_kData.addDays(1), QDateTime(QDate(2024, 3, 6), QTime(0, 5)), QTime(23, 59, 30),
                      QStringLiteral("Ωmega"), QStringLiteral("texto")});
  return d;
}

class ExportacaoArquivos : public TesteMotor {};

} // namespace

TEST(ExportacaoColunas, LargurasDaImpressaoSimples)
{
  // The expected widths step through 8, 18, 38 and 58: the longer of the name and the data is
  // raised to the next step. A text of 18 fits in 18, while one of 19 already takes 38. For
  // numbers and dates the mask's length stands for the data, so the 5 characters of "#,##0" give
  // 8.
  struct {
    TColunaExportacao coluna;
    int largura;
  } casos[] = {
    {exr_col("NOME_DO_CLIENTE_X", TTipoCampo::ftString, 10), 18}, // the name's 17 characters
    {exr_col("UF", TTipoCampo::ftString, 2), 8},
    {exr_col("CODIGO", TTipoCampo::ftString, 8), 8},
    {exr_col("DESCRICAO", TTipoCampo::ftString, 18), 18},
    {exr_col("DESCRICAO", TTipoCampo::ftString, 19), 38},
    {exr_col("OBS", TTipoCampo::ftString, 39), 58},
    {exr_col("QTD", TTipoCampo::ftInteger), 18},               // 12 without a mask
    {exr_col("QTD", TTipoCampo::ftInteger, 0, "#,##0"), 8},
    {exr_col("VALOR", TTipoCampo::ftFloat, 0, "#,###,###,##0.00"), 18},
    {exr_col("EMISSAO", TTipoCampo::ftDateTime), 18},          // 16 without a mask
    {exr_col("EMISSAO", TTipoCampo::ftDateTime, 0, "dd/mm/yy"), 8},
    {exr_col("HORA", TTipoCampo::ftTime), 8},
    {exr_col("HORA_DA_ULTIMA_ALTERACAO", TTipoCampo::ftTime), 38},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna.nome.toStdString() + " " + std::to_string(c.coluna.tamanho));
    EXPECT_EQ(c.largura, FLarguraColuna(c.coluna));
  }
  // A totals cell is as wide as a number column of the same mask and name.
  EXPECT_EQ(18, FLarguraTotal(exr_col("OBS", TTipoCampo::ftString, 39)));
  // The text column above is 58 wide when printed, yet its total is a number without a mask, so 12
  // is raised to 18. Here the mask's 5 characters give 8.
  EXPECT_EQ(8, FLarguraTotal(exr_col("QTD", TTipoCampo::ftInteger, 0, "#,##0")));
}

TEST(ExportacaoColunas, LetrasDasColunasDaPlanilha)
{
  QString coluna = QStringLiteral("A");
  QStringList vistas{coluna};
  // The n-th column is stored at index n - 1. There are 26 names of one letter and 676 of two, so
  // column 702 is the last with two letters and 703 the first with three.
  for (int n = 2; n <= 703; ++n) {
    // The name is advanced in place, so each call depends on the one before it.
    PProximaColuna(coluna);
    vistas << coluna;
  }
  EXPECT_EQ("Z", vistas[25]);
  EXPECT_EQ("AA", vistas[26]);
  EXPECT_EQ("AB", vistas[27]);
  EXPECT_EQ("AZ", vistas[51]);
  EXPECT_EQ("BA", vistas[52]);
  EXPECT_EQ("ZZ", vistas[701]);
  EXPECT_EQ("AAA", vistas[702]);
}

TEST(ExportacaoColunas, FormatosDaPlanilha)
{
  // FFormatoExcel gives the mask with the year as "aaaa" and the minutes as "mm" instead of "nn".
  // The styles stored in the workbook write the year as "yyyy", as the workbook test below checks,
  // so the two spellings must not be mixed up.
  struct {
    TColunaExportacao coluna;
    const char* formato;
  } casos[] = {
    {exr_col("A", TTipoCampo::ftInteger), ""},
    {exr_col("A", TTipoCampo::ftInteger, 0, "000"), "000"},
    {exr_col("A", TTipoCampo::ftFloat, 0, "#,##0.00"), "#,##0.00"},
    {exr_col("A", TTipoCampo::ftDateTime), "dd/mm/aaaa"},
    {exr_col("A", TTipoCampo::ftDateTime, 0, "dd/mm/yyyy hh:nn"), "dd/mm/aaaa hh:mm"},
    {exr_col("A", TTipoCampo::ftTime), "hh:mm"},
    {exr_col("A", TTipoCampo::ftTime, 0, "hh:nn:ss"), "hh:mm:ss"},
    {exr_col("A", TTipoCampo::ftString, 10), "#"},
  };
  for (const auto& c : casos) EXPECT_EQ(QString::fromLatin1(c.formato), FFormatoExcel(c.coluna)) << c.formato;
}

// Columns 18, 38 and 8 wide on a 60-column page: the third starts a new line;
// a null integer prints 0, a null date the date zero; totals of a number and
// of a text column (the record count), "TOTAL" at the start.
TEST_F(ExportacaoArquivos, ImpressaoSimplesQuebraETotaliza)
{
  TDadosExportacao d;
  // The widths are 18, 38, 8, 18 and 18, with two blanks between columns. The first two take 18 +
  // 2 + 38 = 58 of the 60 positions, and 8 more do not fit. The second line takes 8 + 2 + 18 + 2 +
  // 18 = 48.
  d.colunas = {exr_col("RAZAO_SOCIAL_FORN", TTipoCampo::ftString, 10), exr_col("OBSERVACAO", TTipoCampo::ftString, 30, "", true),
               exr_col("QTD", TTipoCampo::ftInteger, 0, "#,##0", true), exr_col("EMISSAO", TTipoCampo::ftDateTime),
               exr_col("VALOR", TTipoCampo::ftFloat, 0, "", true)};
  d.linhas.push_back({QStringLiteral("ALFA"), QStringLiteral("Primeira"), 1234, exr_kData, 1500.5});
  // The name has 21 characters in a column of 18, so it must come out cut as "BETA LTDA MUITO LO".
  // The nulls add nothing to the totals.
  d.linhas.push_back({QStringLiteral("BETA LTDA MUITO LONGA"), QVariant(), QVariant(), QVariant(), QVariant()});

  const TCabecalhoSimples cab = FCabecalhoSimples(d, 60);
  // Each heading is a single text placed at column 0 by the ",000" suffix, with blanks inside it
  // lining up the names: OBSERVACAO starts at 18 + 2 = 20. An unused heading line is just the
  // suffix.
  EXPECT_EQ("RAZAO_SOCIAL_FORN   OBSERVACAO,000", cab.colHeader1);
  EXPECT_EQ("QTD       EMISSAO             VALOR,000", cab.colHeader2);
  EXPECT_EQ(",000", cab.colHeader3);

  TPrintFast m;
  // Without page headers and with 1000 lines to a page, the lines compared are those of
  // PImprimeSimples alone.
  m.PageHeader = false;
  m.PageWidth = 60;
  m.QtLines = 1000;
  // The port is a file in the test's own folder, so nothing goes to a printer.
  m.PrinterPort = arquivo("porta.prn");
  m.ForcarGuardarConteudo = true;
  ASSERT_TRUE(m.BeginDoc());
  PImprimeSimples(m, d);
  m.EndDoc();
  const QStringList esperado{
    QStringLiteral("ALFA                Primeira"),
    QStringLiteral("   1.234  05/03/2024                    1.500,50"),
    QString(60, QLatin1Char('.')),
    QStringLiteral("BETA LTDA MUITO LO"),
    QStringLiteral("       0  30/12/1899                        0,00"),
    QString(60, QLatin1Char('.')),
    QString(60, QLatin1Char('-')),
    QStringLiteral("TOTAL                                2"),
    QStringLiteral("   1.234                                1.500,50"),
  };
  // A record that takes two lines is closed by a row of dots, and the totals by a row of dashes,
  // both as wide as the page. The total of the text column is right-aligned in a cell of 18, not
  // in the column's 38, so the count 2 ends at position 20 + 18 = 38.
  EXPECT_EQ(esperado, m.ConteudoGuardado());
}

TEST_F(ExportacaoArquivos, ImpressaoSimplesSemTotaisNemQuebra)
{
  TDadosExportacao d;
  // Both columns are 8 wide, so B starts at position 10 and its values end at 18. The record fits
  // on one line, hence no dots between records.
  d.colunas = {exr_col("A", TTipoCampo::ftString, 3), exr_col("B", TTipoCampo::ftInteger, 0, "000")};
  d.linhas.push_back({QStringLiteral("x"), 5});
  d.linhas.push_back({QStringLiteral("yy"), 42});
  TPrintFast m;
  m.PageHeader = false;
  m.PageWidth = 159;
  m.PrinterPort = arquivo("porta.prn");
  m.ForcarGuardarConteudo = true;
  ASSERT_TRUE(m.BeginDoc());
  PImprimeSimples(m, d);
  m.EndDoc();
  EXPECT_EQ((QStringList{QStringLiteral("x              005"), QStringLiteral("yy             042")}), m.ConteudoGuardado());
  const TCabecalhoSimples cab = FCabecalhoSimples(d, 159);
  EXPECT_EQ("A         B,000", cab.colHeader1);
  EXPECT_EQ(",000", cab.colHeader2);

  // Totals asked for by a catalogue row that names no column: the rule and "TOTAL" alone.
  d.totais = true;
  // A second printer with its own port file keeps these lines apart from the first run's. The 18
  // positions of the record still fit in 20, so only the row of dashes and "TOTAL" are added.
  TPrintFast t;
  t.PageHeader = false;
  t.PageWidth = 20;
  t.PrinterPort = arquivo("porta2.prn");
  t.ForcarGuardarConteudo = true;
  ASSERT_TRUE(t.BeginDoc());
  PImprimeSimples(t, d);
  t.EndDoc();
  EXPECT_EQ((QStringList{QStringLiteral("x              005"), QStringLiteral("yy             042"), QString(20, QLatin1Char('-')),
                         QStringLiteral("TOTAL")}),
            t.ConteudoGuardado());
}

TEST_F(ExportacaoArquivos, PlanilhaComTiposFormatosETextosNuncaFormulas)
{
  const QString arquivo = this->arquivo(QStringLiteral("Export.xlsx"));
  // The old content is no zip package, so the parts read below can only come from a file that was
  // replaced whole.
  gravarArquivo(arquivo, "antigo");
  QList<QPair<int, int>> progresso;
  PGravaExcel(arquivo, exr_dadosMistos(), [&](int r, int t) { progresso.append({r, t}); });
  // Progress is reported once for each record, counted from 1 along with the total; the row of
  // field names is not counted.
  EXPECT_EQ((QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}), progresso);
  // The temporary file beside the target must be gone once the export succeeds.
  EXPECT_FALSE(QFile::exists(this->arquivo(QStringLiteral("~Export.parcial.xlsx"))));
  const QByteArray folha = teste::parteDoZip(arquivo, "xl/worksheets/sheet1.xml");
  const QByteArray textos = teste::parteDoZip(arquivo, "xl/sharedStrings.xml");
  const QByteArray estilos = teste::parteDoZip(arquivo, "xl/styles.xml");
  ASSERT_FALSE(folha.isEmpty());
  // Row 1: the field names as texts.
  for (const char* c : {"A1", "B1", "C1", "D1", "E1", "F1", "G1"}) EXPECT_TRUE(exr_celula(folha, c).contains("t=\"s\"")) << c;
  EXPECT_TRUE(textos.contains("<t>COMPLEMENTO</t>"));
  // Numbers and dates are numbers: 7, 1234.5, 45356 (05/03/2024), a time as a fraction.
  EXPECT_TRUE(exr_celula(folha, "A2").contains("<v>7</v>")) << exr_celula(folha, "A2").toStdString();
  EXPECT_TRUE(exr_celula(folha, "B2").contains("<v>1234.5</v>"));
  EXPECT_TRUE(exr_celula(folha, "C2").contains("<v>45356</v>"));
  // 14:30 is 870 of the day's 1440 minutes, or 0.604166 with the 6 repeating, so only the leading
  // digits are compared.
  EXPECT_TRUE(exr_celula(folha, "D2").contains("<v>45356.6041666666"));
  // 08:15 is 495 / 1440, exactly 0.34375, so the whole value can be compared.
  EXPECT_TRUE(exr_celula(folha, "E2").contains("<v>0.34375</v>")) << exr_celula(folha, "E2").toStdString();
  // Null numbers, dates and times are 0; null texts empty.
  for (const char* c : {"A3", "B3", "C3", "D3", "E3"}) EXPECT_TRUE(exr_celula(folha, c).contains("<v>0</v>")) << c;
  // Unlike the numbers beside it, a null text must not turn into a 0.
  EXPECT_FALSE(exr_celula(folha, "F3").contains("<v>"));
  // The text beginning with "=" stays a text, never a formula, without an apostrophe.
  EXPECT_FALSE(folha.contains("<f>"));
  // The type "s" marks an index into the shared strings, which is why the text itself is looked
  // for in the other part.
  EXPECT_TRUE(exr_celula(folha, "G2").contains("t=\"s\""));
  EXPECT_TRUE(textos.contains("<t>=1+1</t>"));
  EXPECT_FALSE(textos.contains("'=1+1"));
  // Only the markup characters are escaped in the XML; the quotes stay as they are inside an
  // element's text.
  EXPECT_TRUE(textos.contains(QStringLiteral("Ação &lt;b&gt;&amp;&lt;/b&gt; \"x\"").toUtf8()));
  // Number formats of the file: the date mask and the defaults.
  for (const char* f : {"formatCode=\"#,##0.00\"", "formatCode=\"dd/mm/yyyy\"", "formatCode=\"dd/mm/yyyy hh:mm\"",
                        "formatCode=\"hh:mm\"", "formatCode=\"#\""})
    EXPECT_TRUE(estilos.contains(f)) << f;
  // The range ends at the last record's row.
  EXPECT_TRUE(folha.contains("<dimension ref=\"A1:G4\"/>"));
}

// Reads back a dBase III table as the export writes it: header, field
// descriptors and fixed-width records.
struct exr_TabelaDbf {
  struct Campo {
    QByteArray nome;
    char tipo = 0;
    // The descriptor's position is not read from the file: posicao is the field's offset within a
    // record, worked out by ler from the widths.
    int largura = 0, decimais = 0, posicao = 0;
  };
  QByteArray bruto;
  int registros = 0, tamanhoCabecalho = 0, tamanhoRegistro = 0;
  QList<Campo> campos;

  // Fills the fields and returns true only if the sizes in the header agree with the file. The
  // other methods index without checks, so they need a successful ler and valid row and column
  // numbers.
  bool ler(const QString& arquivo)
  {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bruto = f.readAll();
    // The shortest header is 32 bytes plus the terminator, 33 in all; checking this first keeps
    // the fixed offsets below inside the data.
    if (bruto.size() < 33 || bruto[0] != char(0x03)) return false;
    const auto u = [&](int p) { return uint(uchar(bruto[p])); };
    // The counts are stored with the low byte first; going through uchar keeps bytes above 127
    // from turning negative.
    registros = int(u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24);
    tamanhoCabecalho = int(u(8) | u(9) << 8);
    tamanhoRegistro = int(u(10) | u(11) << 8);
    // Byte 0 of each record is the deletion mark, so the first field starts at 1.
    int posicao = 1;
    // Each descriptor takes 32 bytes, starting right after the 32 of the header, and 0x0D ends the
    // list.
    for (int p = 32; p + 32 <= tamanhoCabecalho && bruto[p] != char(0x0D); p += 32) {
      Campo c;
      // The name is padded with zeros in its 11 bytes and may fill them all, so the search for the
      // end is bounded.
      c.nome = QByteArray(bruto.constData() + p, int(qstrnlen(bruto.constData() + p, 11)));
      c.tipo = bruto[p + 11];
      c.largura = int(u(p + 16));
      c.decimais = int(u(p + 17));
      c.posicao = posicao;
      posicao += c.largura;
      campos << c;
    }
    // The widths plus the deletion mark must equal the record size: in the test below, 1 + 11 + 20
    // + 8 + 8 + 8 + 20 + 20 = 96. The file must then hold the header, the records and the single
    // end byte 0x1A, with nothing left over.
    return bruto[tamanhoCabecalho - 1] == char(0x0D) && posicao == tamanhoRegistro &&
           bruto.size() == tamanhoCabecalho + registros * tamanhoRegistro + 1 && bruto.endsWith(char(0x1A));
  }
  const char* registro(int r) const { return bruto.constData() + tamanhoCabecalho + r * tamanhoRegistro; }
  QByteArray valor(int r, int c) const
  {
    // Trimming drops the padding on either side, so numbers and texts compare alike. It does not
    // suit the binary date-time fields, which the test reads from the raw record.
    return QByteArray(registro(r) + campos[c].posicao, campos[c].largura).trimmed();
  }
  bool vazio(int r, int c) const { return valor(r, c).isEmpty(); }
};

TEST_F(ExportacaoArquivos, TabelaDBaseComTodasAsLinhas)
{
  const QString arquivo = this->arquivo(QStringLiteral("Export.dbf"));
  // Any old bytes left behind the new table would make the size check in ler fail.
  gravarArquivo(arquivo, "um arquivo antigo que é substituído");
  TDadosExportacao d = exr_dadosMistos();
  // The two names share their first ten characters, all that a dBase name keeps, so the second
  // must become NOME_MUIT1 to stay unique.
  d.colunas[5].nome = QStringLiteral("NOME_MUITO_LONGO_A");
  d.colunas[6].nome = QStringLiteral("NOME_MUITO_LONGO_B");
  PGravaDBF(arquivo, d);

  exr_TabelaDbf t;
  ASSERT_TRUE(t.ler(arquivo));
  EXPECT_EQ(3, t.registros);
  ASSERT_EQ(7, t.campos.size());
  EXPECT_EQ(char(0x03), t.bruto[29]);
  struct {
    const char* nome;
    char tipo;
    int largura, decimais;
  } campos[] = {{"CODIGO", 'N', 11, 0}, {"VALOR", 'N', 20, 4},     {"EMISSAO", 'T', 8, 0}, {"ALTERADO", 'T', 8, 0},
                {"HORA", 'T', 8, 0},    {"NOME_MUITO", 'C', 20, 0}, {"NOME_MUIT1", 'C', 20, 0}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(QByteArray(campos[i].nome), t.campos[i].nome);
    EXPECT_EQ(campos[i].tipo, t.campos[i].tipo) << campos[i].nome;
    EXPECT_EQ(campos[i].largura, t.campos[i].largura) << campos[i].nome;
    EXPECT_EQ(campos[i].decimais, t.campos[i].decimais) << campos[i].nome;
  }
  // A blank in the first byte marks a record that is not deleted.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(' ', t.registro(r)[0]) << r;
  EXPECT_EQ(QByteArray("7"), t.valor(0, 0));
  // The value fills the field's four decimals and uses a point, whereas the HTML and XML exports
  // write a comma.
  EXPECT_EQ(QByteArray("1234.5000"), t.valor(0, 1));
  EXPECT_EQ(QByteArray("-3"), t.valor(2, 0));
  EXPECT_EQ(QByteArray("0.2500"), t.valor(2, 1));
  EXPECT_EQ(win1252::codificar(QStringLiteral("Ação <b>&</b> \"x\"")), t.valor(0, 5));
  // A character outside Windows-1252 is replaced by a question mark.
  EXPECT_EQ(QByteArray("?mega"), t.valor(2, 5));
  // Nulls stay empty.
  EXPECT_TRUE(t.vazio(1, 0));
  EXPECT_TRUE(t.vazio(1, 1));
  EXPECT_TRUE(t.vazio(1, 5));
  // Date-times: the day number and the milliseconds of the day.
  const auto dataHora = [&](int registro, int campo) {
    const auto* bruto = reinterpret_cast<const uchar*>(t.registro(registro));
    const int posicao = t.campos[campo].posicao;
    // Joins four bytes, low byte first. The top one is made unsigned before the shift so that it
    // does not run into the sign bit.
    const auto le = [&](int p) { return qint32(bruto[p] | bruto[p + 1] << 8 | bruto[p + 2] << 16 | uint(bruto[p + 3]) << 24); };
    return QPair<qint64, qint32>(le(posicao), le(posicao + 4));
  };
  EXPECT_EQ((QPair<qint64, qint32>(QDate(2024, 3, 5).toJulianDay(), 0)), dataHora(0, 2));
  // 14:30 is 870 minutes of 60000 milliseconds, or 52200000.
  EXPECT_EQ((QPair<qint64, qint32>(QDate(2024, 3, 5).toJulianDay(), (14 * 60 + 30) * 60000)), dataHora(0, 3));
  // A time without a date is stored on the day zero, 30/12/1899, with 495 * 60000 = 29700000
  // milliseconds.
  EXPECT_EQ((QPair<qint64, qint32>(QDate(1899, 12, 30).toJulianDay(), (8 * 60 + 15) * 60000)), dataHora(0, 4));
  // A null date has both halves at zero, which differs from the day zero used for a lone time.
  EXPECT_EQ((QPair<qint64, qint32>(0, 0)), dataHora(1, 2));
  EXPECT_FALSE(QFile::exists(this->arquivo(QStringLiteral("~Export.parcial.dbf"))));
}

TEST_F(ExportacaoArquivos, PaginaHtmlComTextosEscapados)
{
  const QString arquivo = this->arquivo(QStringLiteral("Export.htm"));
  TDadosExportacao d = exr_dadosMistos();
  // The mask gives the integer column four digits: 7 becomes 0007, and -3 becomes -0003 because
  // the sign is not counted.
  d.colunas[0].mascara = QStringLiteral("0000");
  PGravaHTML(arquivo, d);
  // The page is read as Windows-1252 with CRLF line ends. The last line ends with one too, hence
  // the empty string that closes the expected list.
  const QStringList linhas = win1252::decodificar(lerArquivo(arquivo)).split(QStringLiteral("\r\n"));
  const QStringList esperado{
    "<HTML>", "<BODY>", "<TABLE BORDER=1>", "<TR BGCOLOR=\"#E0E0E0\">", "<TD>CODIGO</TD>", "<TD>VALOR</TD>",
    "<TD>EMISSAO</TD>", "<TD>ALTERADO</TD>", "<TD>HORA</TD>", "<TD>NOME</TD>", "<TD>COMPLEMENTO</TD>", "</TR>",
    "<TR>", "<TD><P ALIGN=RIGHT>0007</P></TD>", "<TD><P ALIGN=RIGHT>1.234,50</P></TD>", "<TD>05/03/2024</TD>",
    "<TD>05/03/2024 14:30</TD>", "<TD>08:15:00</TD>", QStringLiteral("<TD>Ação &lt;b&gt;&amp;&lt;/b&gt; &quot;x&quot;</TD>"),
    "<TD>=1+1</TD>", "</TR>",
    "<TR>", "<TD></TD>", "<TD></TD>", "<TD></TD>", "<TD></TD>", "<TD></TD>", "<TD></TD>", "<TD></TD>", "</TR>",
    "<TR>", "<TD><P ALIGN=RIGHT>-0003</P></TD>", "<TD><P ALIGN=RIGHT>0,25</P></TD>", "<TD>06/03/2024</TD>",
    "<TD>06/03/2024 00:05</TD>", "<TD>23:59:30</TD>", "<TD>&#937;mega</TD>", "<TD>texto</TD>", "</TR>",
    "</TABLE>", "</BODY>", "</HTML>", ""};
  // Numbers are wrapped in a right-aligned paragraph, but a null leaves the cell bare. The omega
  // becomes the numeric reference &#937;, so nothing is lost as it is in the dBase table.
  EXPECT_EQ(esperado, linhas);
  // Without a mask, integers are plain digits and reals the general number text.
  EXPECT_EQ("<P ALIGN=RIGHT>1234567</P>", FTextoHTML(exr_col("N", TTipoCampo::ftInteger), 1234567));
  // No thousands separator appears, and the decimal sign is a comma.
  EXPECT_EQ("<P ALIGN=RIGHT>1234,5</P>", FTextoHTML(exr_col("N", TTipoCampo::ftFloat), 1234.5));
}

TEST_F(ExportacaoArquivos, XmlComUmDataSetEUmaLinhaPorRegistro)
{
  const QString arquivo = this->arquivo(QStringLiteral("Export.xml"));
  TDadosExportacao d = exr_dadosMistos();
  // The row removed is the one of nulls, so every field read back has a text.
  d.linhas.erase(d.linhas.begin() + 1); // two rows
  d.colunas[1].mascara = QStringLiteral("#,##0.00"); // no mask in XML
  PGravaXML(arquivo, d);
  const QByteArray bytes = lerArquivo(arquivo);
  EXPECT_FALSE(bytes.startsWith("<?xml"));
  // Without a declaration the reader takes the bytes as UTF-8, so the accents and the omega match
  // only if the export wrote that encoding.
  QXmlStreamReader xml(bytes);
  QStringList caminho, lidos;
  int raizes = 0, linhas = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      // An element that starts while the path is empty is a root; a well-formed document has
      // exactly one.
      if (caminho.isEmpty()) ++raizes;
      caminho << xml.name().toString();
      if (caminho == QStringList{"DataSet", "row"}) ++linhas;
      // readElementText also consumes the field's end tag, so the loop will not see it and the
      // name has to leave the path here.
      if (caminho.size() == 3) lidos << caminho[2] + QLatin1Char('=') + xml.readElementText(), caminho.removeLast();
    } else if (xml.isEndElement()) {
      caminho.removeLast();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(1, raizes);
  EXPECT_EQ(2, linhas);
  // The first equals sign is put in by the test, so "COMPLEMENTO==1+1" means the text "=1+1".
  // ALTERADO shows seconds although its mask has none, and EMISSAO, at midnight, shows only the
  // date.
  EXPECT_EQ((QStringList{"CODIGO=7", "VALOR=1234,5", "EMISSAO=05/03/2024", "ALTERADO=05/03/2024 14:30:00", "HORA=08:15:00",
                         QStringLiteral("NOME=Ação <b>&</b> \"x\""), "COMPLEMENTO==1+1", "CODIGO=-3", "VALOR=0,25",
                         "EMISSAO=06/03/2024", "ALTERADO=06/03/2024 00:05:00", "HORA=23:59:30", QStringLiteral("NOME=Ωmega"),
                         "COMPLEMENTO=texto"}),
            lidos);
}

TEST_F(ExportacaoArquivos, FalhaNaoDeixaArquivoPelaMetade)
{
  // A field name that is no XML name stops the export; the old file stays whole.
  const QString arquivo = this->arquivo(QStringLiteral("Export.xml"));
  gravarArquivo(arquivo, "<antigo/>");
  TDadosExportacao d;
  d.colunas = {exr_col("VALOR TOTAL", TTipoCampo::ftFloat)};
  d.linhas.push_back({1.0});
  // Stays empty if nothing is thrown, and the comparison below then fails.
  QString mensagem;
  try {
    PGravaXML(arquivo, d);
  } catch (const EErro& e) {
    mensagem = e.mensagem();
  }
  EXPECT_EQ(QStringLiteral("O nome do campo \"VALOR TOTAL\" não é um nome válido de elemento XML."), mensagem);
  // The bytes must be exactly the old ones: a failed export may neither empty nor replace the
  // file.
  EXPECT_EQ("<antigo/>", lerArquivo(arquivo));
  // A folder that does not exist: nothing is written.
  const QString semPasta = this->arquivo(QStringLiteral("nao/existe/Export.htm"));
  // Each writer must report a target it cannot create as EErro, the same type that carries the
  // message about the field name.
  EXPECT_THROW(PGravaHTML(semPasta, d), EErro);
  EXPECT_THROW(PGravaDBF(this->arquivo(QStringLiteral("nao/existe/Export.dbf")), d), EErro);
  EXPECT_THROW(PGravaExcel(this->arquivo(QStringLiteral("nao/existe/Export.xlsx")), d), EErro);
  EXPECT_FALSE(QFile::exists(semPasta));
}
