// The Excel output read back from the workbook's own XML: titles merged
// above the header, labels, formats from the masks, totals, frozen header,
// fitted columns, sheets, names that never overwrite a file.
#include "UApoioRelatorios.h"
#include "UMotorTeste.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "core/controles/UDadosMemoria.h"
#include "core/base/UExcecao.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Generates workbooks from an in-memory dataset and checks the XML inside the saved zip, so no
// spreadsheet program is needed. The fixture fills twelve records and the column definitions; a
// test queues the save dialog's answer, calls gera() and looks cells up by address. Text cells
// hold only an index, which textoCompartilhado resolves in the shared strings part. The answer
// must be queued before gera(), because without one the dialog counts as cancelled.
QByteArray parteDoLivro(const QString& arquivo, const char* parte) { return teste::parteDoZip(arquivo, parte); }

// The text of shared string n.
QString textoCompartilhado(const QByteArray& sharedStrings, int n)
{
  // Matches items made of one plain text element. An item of another shape would not be counted,
  // and the indexes after it would shift.
  static const QRegularExpression item(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
  auto it = item.globalMatch(QString::fromUtf8(sharedStrings));
  // Indexes start at zero, as in the cells. One past the end yields an empty string.
  for (int i = 0; it.hasNext(); ++i) {
    const auto m = it.next();
    if (i == n) return m.captured(1);
  }
  return {};
}

// The cell's XML element (<c r="B7" ...>...</c>).
QString celula(const QByteArray& folha, const QString& endereco)
{
  // A cell without content closes itself with a slash, while one with content runs to its first
  // closing tag. The quote after the address keeps B1 from matching B19. An absent cell gives an
  // empty string, which is how the tests tell it from one that is only formatted.
  const QRegularExpression c(QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(endereco));
  return c.match(QString::fromUtf8(folha)).captured(0);
}

class Excel : public TesteMotor {
protected:
  void SetUp() override
  {
    // The base goes first, before anything is added on top of it.
    TesteMotor::SetUp();
    // The opener is shared by the whole class, not held per object. This one records the path and
    // starts no viewer; it captures the fixture, so TearDown has to remove it before the fixture
    // is gone.
    TClassGeraRelatorioExcel::setAbridor([this](const QString& f) {
      abertos << f;
      return true;
    });
    dados.adicionaCampo(QStringLiteral("CODIGO"));
    dados.adicionaCampo(QStringLiteral("VALOR"), TTipoCampo::ftFloat);
    dados.adicionaCampo(QStringLiteral("PERC"), TTipoCampo::ftFloat);
    dados.adicionaCampo(QStringLiteral("VENCTO"), TTipoCampo::ftDateTime);
    // The blanks and lower case are deliberate: the field must still be written as text, keeping
    // the leading zero of its value.
    dados.adicionaCampo(QStringLiteral(" cnpj "));
    dados.adicionaCampo(QStringLiteral("OCULTO"));
    dados.adicionaCampo(QStringLiteral("QTDE"), TTipoCampo::ftInteger);
    // Record i holds 10.5 * i, so VALOR adds up to 10.5 * 78 = 819, the total expected further
    // down.
    for (int i = 1; i <= 12; ++i)
      dados.adiciona({{"CODIGO", QStringLiteral("C%1").arg(i)}, {"VALOR", 10.5 * i}, {"PERC", 1.25},
                      {"VENCTO", QDateTime(QDate(2024, 1, i), QTime(0, 0))}, {" cnpj ", QStringLiteral("01234567000189")},
                      {"OCULTO", QStringLiteral("x")}, {"QTDE", i}});
    excel.DadosPrincipal = &dados;
    excel.PDefineCampo(0, QStringLiteral("CODIGO"), QStringLiteral("Código"));
    // The $ mask selects the currency format; PERC below has no mask and gets the plain float
    // format.
    excel.PDefineCampo(0, QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("$"));
    // The empty label makes the header fall back to the field name, and the tag keeps this float
    // column out of the totals.
    excel.PDefineCampo(0, QStringLiteral("PERC"), QString(), QString(), TClassGeraRelatorioExcel::kTagSemTotal);
    excel.PDefineCampo(0, QStringLiteral("VENCTO"), QStringLiteral("Vencimento"));
    excel.PDefineCampo(0, QStringLiteral(" cnpj "), QStringLiteral("CNPJ"));
    excel.PDefineCampo(0, QStringLiteral("QTDE"), QStringLiteral("Qtde"));
    excel.NomeRelatorio = QStringLiteral("Contas");
    // Entry 0 belongs to the main dataset. The name is in lower case while the field is in
    // capitals. With it left out, seven fields give six columns, A to F.
    excel.CamposOcultos[0] = {QStringLiteral("oculto")};
    // Three titles take rows 2 to 4, row 5 stays empty and the header lands on row 6, so record n
    // is on row 6 + n. The addresses in the tests rest on this count.
    excel.Titulos = {QStringLiteral("Relatório de Contas"), QStringLiteral("Centro Custo: 001"), QStringLiteral("Usuário: ADMIN")};
  }
  void TearDown() override
  {
    TClassGeraRelatorioExcel::setAbridor({});
    TesteMotor::TearDown();
  }
  QString gera(const std::function<bool()>& progresso = {})
  {
    // Starts empty, and a cancelled dialog leaves it so; callers read an empty result as no file.
    QString nome;
    excel.GerarRelatorio(true, nome, progresso);
    return nome;
  }

  // Declared before excel because excel keeps a pointer to it: members are destroyed in reverse
  // order, so the dataset outlives its user.
  TDadosMemoria dados;
  TClassGeraRelatorioExcel excel;
  QStringList abertos;
  teste::TArquivosRoteiro arquivos;
};

TEST_F(Excel, PlanilhaComTitulosCabecalhoDadosETotais)
{
  arquivos.responder(arquivo("Contas.xlsx"));
  const QString nome = gera();
  ASSERT_EQ(nome, arquivo("Contas.xlsx"));
  EXPECT_EQ(abertos, QStringList{nome});
  ASSERT_EQ(arquivos.pedidos().size(), 1);
  EXPECT_EQ(arquivos.pedidos().first().titulo, QStringLiteral("Salvar (Informe o local para salvar o seu relatório)"));
  EXPECT_TRUE(arquivos.pedidos().first().salvar);
  EXPECT_TRUE(arquivos.pedidos().first().nome.endsWith(QStringLiteral("/Relatorios/Contas.xlsx")));

  const QByteArray folha = parteDoLivro(nome, "xl/worksheets/sheet1.xml");
  const QByteArray textos = parteDoLivro(nome, "xl/sharedStrings.xml");
  const QByteArray estilos = parteDoLivro(nome, "xl/styles.xml");
  const QByteArray livro = parteDoLivro(nome, "xl/workbook.xml");
  ASSERT_FALSE(folha.isEmpty());
  EXPECT_TRUE(livro.contains("<sheet name=\"Principal\""));

  // Titles on rows 2 to 4 merged across the 6 shown columns, row 5 empty, header on 6.
  for (const char* faixa : {"A2:F2", "A3:F3", "A4:F4"}) EXPECT_TRUE(folha.contains(QByteArray("<mergeCell ref=\"") + faixa + "\"/>")) << faixa;
  EXPECT_FALSE(folha.contains("<row r=\"5\""));
  // Resolves cells marked as shared strings only. Numbers and formulas give an empty string, so a
  // number can't pass for text.
  auto textoDe = [&](const char* endereco) {
    const QString c = celula(folha, QString::fromLatin1(endereco));
    const QRegularExpression v(QStringLiteral("<v>(\\d+)</v>"));
    return c.contains(QStringLiteral("t=\"s\"")) ? textoCompartilhado(textos, v.match(c).captured(1).toInt()) : QString();
  };
  EXPECT_EQ(textoDe("A2"), QStringLiteral("Relatório de Contas"));
  EXPECT_EQ(textoDe("A6"), QStringLiteral("Código"));
  EXPECT_EQ(textoDe("B6"), QStringLiteral("Valor"));
  EXPECT_EQ(textoDe("C6"), QStringLiteral("PERC"));  // no label: the name
  EXPECT_EQ(textoDe("E6"), QStringLiteral("CNPJ"));
  EXPECT_EQ(textoDe("F6"), QStringLiteral("Qtde"));  // OCULTO left out
  EXPECT_EQ(textoDe("A7"), QStringLiteral("C1"));
  EXPECT_EQ(textoDe("E7"), QStringLiteral("01234567000189"));  // CNPJ as text, zeros kept
  EXPECT_TRUE(celula(folha, "B7").contains(QStringLiteral("<v>10.5</v>")));
  // Dates are stored as day numbers, and 45292 is 1 January 2024 in the 1900 date system.
  EXPECT_TRUE(celula(folha, "D7").contains(QStringLiteral("<v>45292</v>")));  // 01/01/2024
  // Record 12, the last one, sits on row 6 + 12 = 18, which puts the totals on row 19.
  EXPECT_TRUE(celula(folha, "F18").contains(QStringLiteral("<v>12</v>")));

  // Totals on row 19: SUM for float fields, none for the tag 111.
  EXPECT_TRUE(celula(folha, "B19").contains(QStringLiteral("<f>SUM(B7:B18)</f>")));
  EXPECT_FALSE(celula(folha, "C19").contains(QStringLiteral("<f>")));
  EXPECT_FALSE(celula(folha, "C19").isEmpty());  // still formatted
  // QTDE is an integer field, and only float fields are summed.
  EXPECT_FALSE(celula(folha, "F19").contains(QStringLiteral("<f>")));

  // Frozen below the header, columns fitted.
  EXPECT_TRUE(folha.contains("<pane ySplit=\"6\" topLeftCell=\"A7\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
  EXPECT_TRUE(folha.contains("<col min=\"1\" max=\"1\" width="));
  // Formats: currency, float, date, text; silver header and light green totals.
  EXPECT_TRUE(estilos.contains("formatCode=\"#,##0.00\""));
  EXPECT_TRUE(estilos.contains("formatCode=\"##0.00\""));
  EXPECT_TRUE(estilos.contains("formatCode=\"dd/mm/yyyy\""));
  EXPECT_TRUE(estilos.contains("rgb=\"FFC0C0C0\""));
  EXPECT_TRUE(estilos.contains("rgb=\"FFCCFFCC\""));
  EXPECT_TRUE(estilos.contains("<name val=\"Arial\"/>"));
  // The hidden partial file beside the target must be gone once the workbook has its final name.
  EXPECT_FALSE(QFile::exists(arquivo(".Contas.xlsx.parcial")));
}

TEST_F(Excel, EnderecosDeCelulasParaFormulas)
{
  // Records count from 1 and the field name ignores case: header row 6 plus record 1 gives B7.
  EXPECT_EQ(excel.FEnderecoCelula(0, QStringLiteral("valor"), 1), QStringLiteral("B7"));
  EXPECT_EQ(excel.FEnderecoCelula(0, QStringLiteral("QTDE"), 3), QStringLiteral("F9"));
  // An unknown field raises no error; it gets the column after the last one, here the seventh.
  EXPECT_EQ(excel.FEnderecoCelula(0, QStringLiteral("INEXISTENTE"), 1), QStringLiteral("G7"));
  EXPECT_EQ(excel.FIntervaloColuna(0, QStringLiteral("VALOR")), QStringLiteral("B7:B18"));
  // Addresses follow the titles as they are at the time of the call. Without titles the header is
  // on row 1 and record 2 on row 3, so titles must be settled before formulas are built from
  // addresses.
  excel.Titulos.clear();
  EXPECT_EQ(excel.FEnderecoCelula(0, QStringLiteral("CODIGO"), 2), QStringLiteral("A3"));
}

TEST_F(Excel, LetrasDasColunas)
{
  // The letters have no zero digit, so the cases sit where a letter is added: 702 = 26 * 26 + 26
  // is ZZ, and 703 = 676 + 26 + 1 is AAA.
  const std::pair<int, const char*> casos[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (const auto& [n, letras] : casos) EXPECT_EQ(TClassGeraRelatorioExcel::FLetraColuna(n), QString::fromLatin1(letras)) << n;
}

TEST_F(Excel, NomesNuncaSobrescrevem)
{
  // A number in parentheses at the end of the name is raised, so 9 becomes 10; otherwise (1) is
  // added before the extension. The dot in the folder a.b is not an extension, and (x) is not a
  // number.
  const std::pair<const char*, const char*> casos[] = {
    {"Relatório.xls", "Relatório (1).xls"}, {"Relatório (1).xls", "Relatório (2).xls"}, {"Contas (9).xlsx", "Contas (10).xlsx"},
    {"/tmp/a.b/Contas", "/tmp/a.b/Contas (1)"}, {"sem ponto", "sem ponto (1)"}, {"/pasta/Nome (x).xlsx", "/pasta/Nome (x) (1).xlsx"}};
  for (const auto& [nome, proximo] : casos)
    EXPECT_EQ(TClassGeraRelatorioExcel::FProximoNome(QString::fromUtf8(nome)), QString::fromUtf8(proximo)) << nome;

  // Both the chosen name and its first alternative are taken, so the search has to go on to (2).
  teste::gravarArquivo(arquivo("Contas.xlsx"), "existente");
  teste::gravarArquivo(arquivo("Contas (1).xlsx"), "existente");
  arquivos.responder(arquivo("Contas.xlsx"));
  EXPECT_EQ(gera(), arquivo("Contas (2).xlsx"));
  EXPECT_EQ(teste::lerArquivo(arquivo("Contas.xlsx")), QByteArray("existente"));
  EXPECT_TRUE(teste::lerArquivo(arquivo("Contas (2).xlsx")).startsWith("PK"));
}

TEST_F(Excel, ProgressoInterrompidoGuardaAsLinhasEscritas)
{
  arquivos.responder(arquivo("Parcial.xlsx"));
  int chamadas = 0;
  // Nine calls return true and the tenth false. The tenth record is still written, on row 16, and
  // the totals close the sheet right below it, over B7:B16.
  const QString nome = gera([&] { return ++chamadas < 10; });
  const QByteArray folha = parteDoLivro(nome, "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(folha.contains("<row r=\"16\""));   // record 10
  EXPECT_TRUE(celula(folha, "B17").contains(QStringLiteral("<f>SUM(B7:B16)</f>")));
  // A text here would mean that the eleventh record's code had been written.
  EXPECT_FALSE(celula(folha, "A17").contains(QStringLiteral("t=\"s\"")));
}

TEST_F(Excel, SemTitulosCabecalhoNaLinhaUmEComplementos)
{
  excel.Titulos.clear();
  TDadosMemoria complemento;
  complemento.adicionaCampo(QStringLiteral("X"), TTipoCampo::ftFloat);
  complemento.adiciona({{"X", 2.0}});
  TDadosMemoria vazio;
  vazio.adicionaCampo(QStringLiteral("Y"));
  // The empty dataset comes before the filled one, so sheet numbers and names part: Complemento 3
  // keeps its name but is the second sheet, stored in sheet2.xml.
  excel.DadosComplemento2 = &vazio;
  excel.DadosComplemento3 = &complemento;
  arquivos.responder(arquivo("Varios.xlsx"));
  const QString nome = gera();
  const QByteArray livro = parteDoLivro(nome, "xl/workbook.xml");
  EXPECT_TRUE(livro.contains("<sheet name=\"Principal\" sheetId=\"1\""));
  EXPECT_TRUE(livro.contains("<sheet name=\"Complemento 3\" sheetId=\"2\""));
  EXPECT_FALSE(livro.contains("Complemento 2"));  // an empty dataset gets no sheet
  const QByteArray folha = parteDoLivro(nome, "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(folha.contains("<pane ySplit=\"1\" topLeftCell=\"A2\""));
  EXPECT_TRUE(celula(folha, "B14").contains(QStringLiteral("<f>SUM(B2:B13)</f>")));
  // One record below a header on row 1 gives a sum over a single cell, with the total on row 3.
  EXPECT_TRUE(celula(parteDoLivro(nome, "xl/worksheets/sheet2.xml"), "A3").contains(QStringLiteral("SUM(A2:A2)")));
}

TEST_F(Excel, CanceladoNaoGravaNada)
{
  // No answer was queued, so the dialog is cancelled.
  EXPECT_TRUE(gera().isEmpty());
  EXPECT_TRUE(abertos.isEmpty());
  // Hidden files are listed too, as a leftover partial file starts with a dot.
  EXPECT_TRUE(QDir(pasta->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Excel, PastaInexistenteFalhaSemArquivo)
{
  arquivos.responder(arquivo("nao/existe/Contas.xlsx"));
  // Starts with a value so that the test can see the failure clear it.
  QString nome = QStringLiteral("antes");
  EXPECT_THROW(excel.GerarRelatorio(true, nome), EErro);
  EXPECT_TRUE(nome.isEmpty());
  EXPECT_TRUE(abertos.isEmpty());
}

} // namespace

// A viewer that does not recalculate shows what the cells keep: the totals
// and the formulas set with their results, never zero; codes as typed.
TEST_F(Excel, FormulasGuardamSeuResultadoECodigosSemBrancos)
{
  // Record 0 here is the first one, which the formula calls below count as record 1. The trailing
  // blanks must not reach the cell.
  dados.setValor(0, "CODIGO", QStringLiteral("C1    "));
  // Each formula doubles VALOR, so its result is 2 * 10.5 * r = 21 * r and takes the place of the
  // 1.25 in the dataset. Record 12 gets no result, to cover the cell that keeps a formula alone.
  for (int r = 1; r <= 12; ++r)
    excel.PDefineFormula(0, QStringLiteral("PERC"), r, QStringLiteral("=%1*2").arg(excel.FEnderecoCelula(0, QStringLiteral("VALOR"), r)),
                         r == 12 ? std::nullopt : std::optional<double>(21.0 * r));
  arquivos.responder(arquivo("Valores.xlsx"));
  const QString nome = gera();
  const QByteArray folha = parteDoLivro(nome, "xl/worksheets/sheet1.xml");
  const QByteArray textos = parteDoLivro(nome, "xl/sharedStrings.xml");
  EXPECT_TRUE(celula(folha, "B19").contains(QStringLiteral("<f>SUM(B7:B18)</f><v>819</v>"))) << celula(folha, "B19").toStdString();
  EXPECT_TRUE(celula(folha, "C7").contains(QStringLiteral("<f>B7*2</f><v>21</v>"))) << celula(folha, "C7").toStdString();
  // Without a result given the cell keeps the formula alone.
  EXPECT_TRUE(celula(folha, "C18").contains(QStringLiteral("<f>B18*2</f>"))) << celula(folha, "C18").toStdString();
  const QRegularExpression v(QStringLiteral("<v>(\\d+)</v>"));
  EXPECT_EQ(textoCompartilhado(textos, v.match(celula(folha, "A7")).captured(1).toInt()), QStringLiteral("C1"));
}
