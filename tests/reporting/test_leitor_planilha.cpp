// The workbook reader: each kind of cell as the text a Brazilian workstation
// shows, the last used row and column, the first sheet only, the format told
// by content, and the refusals of a hostile workbook (sizes over the caps,
// DTDs and entities, bad references and shared-string indexes).
#include "reporting/planilhas/ULeitorPlanilha.h"
#include "reporting/planilhas/UGravaPlanilhaTexto.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// Turns the outcome of a call into text, so one comparison covers both a refusal and a success: an
// EErro gives its message, a normal return gives a fixed marker. An exception of another type is
// not caught here and fails the test that raised it.
QString lrMensagem(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  return QStringLiteral("(nenhum erro)");
}

// A zip of the given parts, in memory.
QByteArray lrZip(const QList<QPair<QString, QByteArray>>& partes)
{
  // The folder is deleted when the function returns, which is why the archive is read back into
  // memory before that.
  QTemporaryDir dir;
  const QString caminho = dir.filePath("p.zip");
  int erro = 0;
  zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  // Keeps every part's bytes alive until zip_close. libzip does not copy a buffer given to
  // zip_source_buffer and reads it only when the archive is written, so a buffer released inside
  // the loop would be read after its end.
  std::vector<QByteArray> guardados;
  guardados.reserve(size_t(partes.size()));
  for (const auto& p : partes) {
    guardados.push_back(p.second);
    // The last argument, 0, leaves the memory with the caller: libzip must not free what a
    // QByteArray owns.
    zip_source_t* s = zip_source_buffer(z, guardados.back().constData(), zip_uint64_t(guardados.back().size()), 0);
    zip_file_add(z, p.first.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
  }
  // The archive reaches the disk only here, so the reading below has to come after it.
  zip_close(z);
  QFile f(caminho);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// The single sheet points to its part through r:id "rId1"; the same Id must exist in kLrRelLivro,
// or the sheet could not be found.
const QByteArray kLrLivro =
  "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
  "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// Targets are relative to the xl/ folder: "worksheets/sheet1.xml" stands for the part
// "xl/worksheets/sheet1.xml" that lrLivroManual stores. The two sides have to change together.
const QByteArray kLrRelLivro =
  "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
  "Target=\"worksheets/sheet1.xml\"/>"
  "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
  "Target=\"sharedStrings.xml\"/></Relationships>";

// A hand-made workbook: the sheet's data and the shared strings given.
QByteArray lrLivroManual(const QByteArray& dadosFolha, const QByteArray& textos = "<sst><si><t>um</t></si></sst>")
{
  // The sheet data goes in as given, with no escaping or check, so a caller can pass broken XML on
  // purpose. The default shared strings hold one entry, "um", at index 0; index 1 is therefore
  // already out of range.
  return lrZip({{"xl/workbook.xml", kLrLivro},
                {"xl/_rels/workbook.xml.rels", kLrRelLivro},
                {"xl/sharedStrings.xml", textos},
                {"xl/worksheets/sheet1.xml",
                 "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<sheetData>" + dadosFolha + "</sheetData></worksheet>"}});
}

// Also reads the workbooks embedded as Qt resources (paths starting with ":/"). A path that cannot
// be opened gives an empty array, which is what the isEmpty assertions in the tests look for.
QByteArray lrArquivo(const QString& caminho)
{
  QFile f(caminho);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

} // namespace

// Writes a workbook with libxlsxwriter and reads it back. The library counts rows and columns from
// 0 and the reader from 1, so the value written at (0, 3) is expected at celula(1, 4).
TEST(LrLeitorPlanilha, CadaTipoDeCelulaOoxmlComoTextoRegional)
{
  QTemporaryDir dir;
  const QString caminho = dir.filePath("tipos.xls"); // OOXML under an .xls name
  lxw_workbook* livro = workbook_new(QFile::encodeName(caminho).constData());
  lxw_worksheet* folha = workbook_add_worksheet(livro, "Primeira");
  // This sheet has a cell at (199, 199). If the reader took it into account, the last row and
  // column would come out as 200 instead of 10 and 30.
  lxw_worksheet* segunda = workbook_add_worksheet(livro, "Segunda");
  lxw_format* data = workbook_add_format(livro);
  format_set_num_format(data, "dd/mm/yyyy");
  lxw_format* dataHora = workbook_add_format(livro);
  format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");
  lxw_format* hora = workbook_add_format(livro);
  format_set_num_format(hora, "hh:mm:ss");
  lxw_format* moeda = workbook_add_format(livro);
  format_set_num_format(moeda, "#,##0.00");
  worksheet_write_string(folha, 0, 0, "Texto com acentuação", nullptr);
  worksheet_write_number(folha, 0, 1, 12345678901.0, nullptr);
  worksheet_write_number(folha, 0, 2, 1234.567, nullptr);
  worksheet_write_number(folha, 0, 3, -5.25, moeda);
  // This value and the next one are of a size that general number formatting would show with an
  // exponent; the expected texts are written out in full, "100000000000000000000" and "0,0000001".
  worksheet_write_number(folha, 0, 4, 1e20, nullptr);
  worksheet_write_number(folha, 0, 5, 0.0000001, nullptr);
  // A date is stored in the sheet as a plain serial number, so only the cell's number format tells
  // the reader to show 05/03/2024 rather than 45356.
  lxw_datetime d{2024, 3, 5, 0, 0, 0};
  worksheet_write_datetime(folha, 1, 0, &d, data);
  lxw_datetime dh{2024, 3, 5, 13, 45, 0};
  worksheet_write_datetime(folha, 1, 1, &dh, dataHora);
  // With no year, month or day only the fraction of a day is stored: 8:30:15 is 30615 of 86400
  // seconds, about 0.354. The expected text has no date in front of the time.
  lxw_datetime h{0, 0, 0, 8, 30, 15};
  worksheet_write_datetime(folha, 1, 2, &h, hora);
  worksheet_write_boolean(folha, 1, 3, 1, nullptr);
  // The result is stored next to the formula, and that stored result is the expected text, not the
  // formula itself.
  worksheet_write_formula_str(folha, 1, 4, "=\"a\"&\"b\"", nullptr, "ab");
  worksheet_write_formula_num(folha, 1, 5, "=1+1", nullptr, 2);
  // In binary the sum is 0.30000000000000004; the text expected is "0,3", so digits past the
  // fifteenth significant one must be rounded away.
  worksheet_write_number(folha, 1, 6, 0.1 + 0.2, nullptr);
  worksheet_write_string(folha, 9, 29, "longe", nullptr); // AD10
  worksheet_write_string(segunda, 0, 0, "não lida", nullptr);
  worksheet_write_string(segunda, 199, 199, "longe", nullptr);
  // Closing writes the file and frees the workbook with its sheets and formats, so none of those
  // pointers may be used afterwards and the reading can only start here.
  ASSERT_EQ(LXW_NO_ERROR, workbook_close(livro));

  // Keeps 8 columns. The cell in AD10 still counts for the last row (10) and the last column (30),
  // but its own text is not kept and reads as empty, just like a cell that was never written, such
  // as (3, 1).
  const TPlanilhaLida p = TLeitorPlanilha::FLe(caminho, 8);
  EXPECT_EQ(10, p.ultimaLinha());
  EXPECT_EQ(30, p.ultimaColuna());
  struct Caso {
    int linha, coluna;
    const char* texto;
  };
  const Caso casos[] = {
    {1, 1, "Texto com acentuação"}, {1, 2, "12345678901"}, {1, 3, "1234,567"},   {1, 4, "-5,25"},
    {1, 5, "100000000000000000000"}, {1, 6, "0,0000001"},  {2, 1, "05/03/2024"}, {2, 2, "05/03/2024 13:45:00"},
    {2, 3, "08:30:15"},              {2, 4, "VERDADEIRO"}, {2, 5, "ab"},         {2, 6, "2"},
    {2, 7, "0,3"},                   {3, 1, ""},           {10, 30, ""}, // beyond the columns kept
  };
  for (const Caso& c : casos) EXPECT_EQ(QString::fromUtf8(c.texto), p.celula(c.linha, c.coluna)) << c.linha << "," << c.coluna;
}

// The counterpart for the binary .xls format, starting from an embedded workbook instead of one
// written here.
TEST(LrLeitorPlanilha, CadaTipoDeCelulaXlsComoTextoRegional)
{
  const QByteArray bytes = lrArquivo(QStringLiteral(":/planilhas/tipos.xls"));
  ASSERT_FALSE(bytes.isEmpty());
  // Told by content: the same bytes under a name that says otherwise.
  QTemporaryDir dir;
  const QString caminho = dir.filePath("tipos.xlsx");
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // Closing flushes the buffered bytes; the reader opens the file by its path and would otherwise
  // find it incomplete.
  f.close();
  // With 4 columns kept, the cell at row 10, column 5 counts for the last column yet reads as
  // empty. Later tests read the same workbook with 5 columns and find "fim" there.
  const TPlanilhaLida p = TLeitorPlanilha::FLe(caminho, 4);
  EXPECT_EQ(10, p.ultimaLinha());
  EXPECT_EQ(5, p.ultimaColuna());
  // The first two rows, four cells each, in the order in which the loop below collects them.
  const QStringList esperado = {"Texto com acentuação", "12345678901", "1234,567", "-5,25",
                                "05/03/2024",           "05/03/2024 13:45:00", "42", "0,1"};
  QStringList lido;
  for (int l = 1; l <= 2; ++l)
    for (int c = 1; c <= 4; ++c) lido << p.celula(l, c);
  EXPECT_EQ(esperado, lido);
  EXPECT_EQ("", p.celula(10, 5)); // not kept
}

// Checks the conversions directly, without a workbook. Numbers keep up to 15 significant digits
// (2/3 ends in 7 at the fifteenth), use a comma, have no thousands separator and never show an
// exponent in these cases: 1e15 is written with all its 16 digits.
TEST(LrLeitorPlanilha, TextosRegionaisDeNumerosEDatas)
{
  struct Caso {
    double valor;
    const char* texto;
  };
  for (const Caso& c : {Caso{0, "0"}, Caso{1234.57, "1234,57"}, Caso{-0.5, "-0,5"}, Caso{1e15, "1000000000000000"},
                        Caso{123456789012.25, "123456789012,25"}, Caso{2.0 / 3.0, "0,666666666666667"}})
    EXPECT_EQ(QString::fromLatin1(c.texto), TLeitorPlanilha::FTextoNumero(c.valor)) << c.valor;
  EXPECT_EQ("01/01/1900", TLeitorPlanilha::FTextoDataSerial(1, false, true, true));
  // The 1900 date system counts a 29/02/1900 that never existed as day 60. March 1st is therefore
  // serial 61, although it was the 60th day of that year; a plain count of days from serial 1
  // would be one day off from here on.
  EXPECT_EQ("01/03/1900", TLeitorPlanilha::FTextoDataSerial(61, false, true, true));
  EXPECT_EQ("05/03/2024", TLeitorPlanilha::FTextoDataSerial(45356, false, true, true));
  // The second argument selects the 1904 date system, whose serials lie 1462 days later: the same
  // 45356 moves from 05/03/2024 to 06/03/2028.
  EXPECT_EQ("06/03/2028", TLeitorPlanilha::FTextoDataSerial(45356, true, true, true));
  // The time appears only when the serial has a fraction: .5 gives 12:00:00, while the whole
  // number above gives the date alone.
  EXPECT_EQ("05/03/2024 12:00:00", TLeitorPlanilha::FTextoDataSerial(45356.5, false, true, true));
  EXPECT_EQ("", TLeitorPlanilha::FTextoDataSerial(-1, false, true, true));
  // Letters are digits in base 26 with A as 1, in either case: AB is 1 * 26 + 2 = 28 and XFD is 24
  // * 676 + 6 * 26 + 4 = 16384, the last column of a sheet. 0 means not a column: past XFD, empty,
  // not a letter, or more than three letters.
  for (const auto& [letras, numero] : QList<QPair<QString, int>>{{"A", 1}, {"s", 19}, {"T", 20}, {"AB", 28}, {"XFD", 16384},
                                                                 {"XFE", 0}, {"", 0}, {"1", 0}, {"AAAA", 0}})
    EXPECT_EQ(numero, TLeitorPlanilha::FNumeroColuna(letras)) << letras.toStdString();
}

TEST(LrLeitorPlanilha, RecusasDeArquivosEstranhosOuHostis)
{
  // The nested entities would expand to only 40 characters (four times ten), so it is their
  // presence, not the size of the text, that must cause the refusal. The part named in the
  // expected message is the sheet.
  const QByteArray dtd = lrZip({{"xl/workbook.xml", kLrLivro},
                                {"xl/_rels/workbook.xml.rels", kLrRelLivro},
                                {"xl/worksheets/sheet1.xml",
                                 "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                 "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t></is></c></row>"
                                 "</sheetData></worksheet>"}});
  // The DTD sits in the shared strings while the only cell carries its text inline. The workbook
  // must be refused even though no cell refers to that part.
  const QByteArray externa = lrLivroManual("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>",
                                           "<?xml version=\"1.0\"?><!DOCTYPE s SYSTEM \"http://exemplo.invalido/x.dtd\"><sst/>");
  // Low caps, so that tiny workbooks go past them: row 101 against 100 rows, and a text of 5000
  // bytes against 4096 per part. The cases with {} use the default limits.
  TLimitesPlanilha pequeno;
  pequeno.maxLinhas = 100;
  pequeno.maxBytesParte = 4096;
  struct Caso {
    const char* nome;
    QByteArray bytes;
    TLimitesPlanilha limites;
    const char* mensagem;
  };
  // An empty message means the workbook must be accepted: the cell at A500 has no value, so it
  // does not count against the 100 rows, while A101 with a value does. The 60 bytes of the cut zip
  // still begin like a zip but lack the directory at its end, hence the message about the archive.
  // 1048576 is the last row of a sheet, so 1048577 is refused. Text index 1 fails because there is
  // one shared string, at index 0, and 1e999 is too large for a double.
  const QList<Caso> casos = {
    {"texto", "FILIAL;TIPO\n01;001\n", {}, "O arquivo não é uma planilha do Excel (.xls ou .xlsx)."},
    {"vazio", "", {}, "O arquivo não é uma planilha do Excel (.xls ou .xlsx)."},
    {"zip sem pasta de trabalho", lrZip({{"a.txt", "x"}}), {}, "O arquivo não é uma pasta de trabalho do Excel."},
    {"zip truncado", lrLivroManual("").left(60), {}, "Não foi possível abrir a planilha (arquivo compactado inválido)."},
    {"ole truncado", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(100, '\0'), {},
     "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    {"entidades", dtd, {}, "A parte \"xl/worksheets/sheet1.xml\" da planilha não é um XML válido."},
    {"dtd externa", externa, {}, "A parte \"xl/sharedStrings.xml\" da planilha não é um XML válido."},
    {"xml quebrado", lrLivroManual("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"), {},
     "A parte \"xl/worksheets/sheet1.xml\" da planilha não é um XML válido."},
    {"linhas demais", lrLivroManual("<row r=\"101\"><c r=\"A101\"><v>1</v></c></row>"), pequeno,
     "A planilha possui mais de 100 linhas."},
    {"linha vazia além do limite", lrLivroManual("<row r=\"500\"><c r=\"A500\"/></row>"), pequeno, ""},
    {"parte grande demais",
     lrLivroManual("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(5000, 'x') + "</t></is></c></row>"),
     pequeno, "A parte \"xl/worksheets/sheet1.xml\" da planilha excede o tamanho permitido."},
    {"referência sem linha", lrLivroManual("<row r=\"1\"><c r=\"A\"><v>1</v></c></row>"), {},
     "Referência de célula inválida na planilha: A."},
    {"linha zero", lrLivroManual("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>"), {},
     "Referência de célula inválida na planilha: A0."},
    {"coluna além de XFD", lrLivroManual("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"), {},
     "Referência de célula inválida na planilha: XFE1."},
    {"linha além da folha", lrLivroManual("<row r=\"1048577\"><c><v>1</v></c></row>"), {},
     "Referência de linha inválida na planilha: 1048577."},
    {"índice de texto", lrLivroManual("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"), {},
     "Índice de texto compartilhado inválido na planilha."},
    {"índice negativo", lrLivroManual("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>-1</v></c></row>"), {},
     "Índice de texto compartilhado inválido na planilha."},
    {"número inválido", lrLivroManual("<row r=\"1\"><c r=\"A1\"><v>1e999</v></c></row>"), {},
     "Valor numérico inválido na planilha."},
  };
  // The marker lrMensagem gives for a success is turned into an empty text, to match the table.
  for (const Caso& c : casos)
    EXPECT_EQ(QString::fromUtf8(c.mensagem),
              lrMensagem([&] { TLeitorPlanilha::FLeBytes(c.bytes, 20, c.limites); }).replace("(nenhum erro)", ""))
      << c.nome;
}

// A workbook that made the .xls library overrun its stack (found by fuzzing):
// refused as invalid, the reading process untouched.
TEST(LrLeitorPlanilha, XlsQueDerrubavaABibliotecaERecusado)
{
  const QByteArray bytes = lrArquivo(QStringLiteral(":/planilhas/falha_biblioteca.xls"));
  // Empty bytes are refused too, with another message; this assertion tells a missing resource
  // from a wrong refusal.
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_EQ("Não foi possível ler a planilha (arquivo .xls inválido ou não suportado).",
            lrMensagem([&] { TLeitorPlanilha::FLeBytes(bytes, 20); }));
  // The reader goes on working.
  EXPECT_EQ("fim", TLeitorPlanilha::FLeBytes(lrArquivo(QStringLiteral(":/planilhas/tipos.xls")), 5).celula(10, 5));
}

TEST(LrLeitorPlanilha, ReferenciasOmitidasSeguemALinhaEAColuna)
{
  // A row without "r" takes the place after the previous one (1 at the start), and a cell without
  // it takes the next column: the cell after C4 becomes D4. That makes both last row and last
  // column 4. The first cell is a shared string, index 0, so it reads "um".
  const TPlanilhaLida p = TLeitorPlanilha::FLeBytes(
    lrLivroManual("<row><c t=\"s\"><v>0</v></c><c><v>2</v></c></row><row r=\"4\"><c r=\"C4\"><v>3</v></c><c><v>4</v></c></row>"),
    5);
  EXPECT_EQ(4, p.ultimaLinha());
  EXPECT_EQ(4, p.ultimaColuna());
  EXPECT_EQ(QStringList({"um", "2", "3", "4"}), QStringList({p.celula(1, 1), p.celula(1, 2), p.celula(4, 3), p.celula(4, 4)}));
}

TEST(LrLeitorPlanilha, PlanilhaDeTextoGravadaELidaDeVolta)
{
  QTemporaryDir dir;
  const QString caminho = dir.filePath("modelo.xls");
  // An older file already stands at the destination, so PGrava has to replace its content
  // completely.
  QFile velho(caminho);
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("conteúdo antigo");
  velho.close();
  TGravaPlanilhaTexto g;
  g.LinhasCongeladas = 4;
  g.Colunas = 3;
  g.PDefine(2, 1, QStringLiteral("cabeçalho"));
  // Written as text, "001" keeps its zeros; stored as a number it would come back as "1". Rows and
  // columns count from 1 here, as in celula.
  g.PDefine(4, 3, QStringLiteral("001"));
  g.PGrava(caminho);
  // Hidden files are listed too, so a temporary file left behind by the writing would show up
  // here.
  EXPECT_EQ(QStringList{"modelo.xls"}, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
  const TPlanilhaLida p = TLeitorPlanilha::FLe(caminho, 3);
  EXPECT_EQ(4, p.ultimaLinha());
  EXPECT_EQ("cabeçalho", p.celula(2, 1));
  EXPECT_EQ("001", p.celula(4, 3));
  // A destination folder that does not exist has to end in an EErro, not in a silent return
  // without a file.
  EXPECT_NE(QString("(nenhum erro)"), lrMensagem([&] { g.PGrava(dir.filePath("nao/existe/x.xls")); }));
}

// The .xls reader program runs bare (no inherited descriptor, no
// environment), and any end of it but a clean one refuses the workbook
// within the time allowed. A stand-in program plays the reader.
class LrLeitorXlsFalso : public ::testing::Test {
protected:
  void TearDown() override { TLeitorPlanilha::PDefineLeitorXls({}); }
  // The stand-in under the name that tells it what to do.
  QString leitor(const QString& nome)
  {
    const QString link = m_pasta.filePath(nome);
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/leitor_xls_falso"), link);
    return link;
  }
  QString planilha()
  {
    const QString caminho = m_pasta.filePath(QStringLiteral("p.xls"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write("qualquer coisa");
    return caminho;
  }
  QTemporaryDir m_pasta;
};

TEST_F(LrLeitorXlsFalso, LeitorSemDescritoresHerdadosNemAmbiente)
{
  // Neither is closed on exec: a plain fork and exec would hand both over.
  const int herdado = ::open("/dev/zero", O_RDONLY);
  // Without an open descriptor there would be nothing to inherit and the test would prove nothing.
  ASSERT_GE(herdado, 0);
  qputenv("ORV_TESTE_HERDADO", "1");
  TLeitorPlanilha::PDefineLeitorXls(leitor(QStringLiteral("relata")));
  const QString arquivo = planilha();
  const TPlanilhaLida p = TLeitorPlanilha::FLeXls(arquivo, 1);
  ::close(herdado);
  // The descriptor and the variable are undone before the assertions, because a failed ASSERT
  // leaves the function at once.
  qunsetenv("ORV_TESTE_HERDADO");
  QStringList relato;
  for (int l = 1; l <= p.ultimaLinha(); ++l) relato << p.celula(l, 1);
  ASSERT_EQ(4, relato.size()) << relato.join(" | ").toStdString();
  // The reported path has its symbolic links resolved, so the expected one must be canonical too.
  EXPECT_EQ("0: " + QFileInfo(arquivo).canonicalFilePath(), relato[0]) << "a pasta de trabalho, já aberta";
  EXPECT_TRUE(relato[1].startsWith("1: pipe:[")) << relato[1].toStdString();
  EXPECT_EQ("2: /dev/null", relato[2]);
  EXPECT_EQ("ambiente: 0", relato[3]);
}

TEST_F(LrLeitorXlsFalso, LeitorQueMorreTravaOuJorraRecusaAPlanilha)
{
  TLimitesPlanilha lim;
  lim.segundosLeituraXls = 1;
  lim.maxLinhas = 10;
  // No link is created under this name, so starting the reader has to fail, with a message that
  // includes the path.
  const QString ausente = m_pasta.filePath(QStringLiteral("nao_instalado"));
  const struct {
    QString leitor;
    QString mensagem;
  } casos[] = {
    {leitor("morre"), "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    {leitor("cala"), "A leitura da planilha excedeu o tempo permitido."},
    {leitor("fecha_e_trava"), "A leitura da planilha excedeu o tempo permitido."},
    {leitor("jorra"), "A planilha excede o tamanho permitido."},
    // Past its start the reader may open no file nor socket: one that tries
    // is killed.
    {leitor("abre"), "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    {leitor("conecta"), "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    // Nor name a file otherwise (truncate, rename, change its permissions),
    // nor make its one name writable.
    {leitor("trunca"), "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    {leitor("renomeia"), "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    {leitor("permissoes"), "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    {leitor("protege"), "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    {leitor("escreve_nome"), "Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."},
    {ausente, "Não foi possível ler a planilha: o leitor de arquivos .xls (\"" + ausente +
                "\") não foi encontrado na pasta do programa. Reinstale o programa."},
  };
  const QString arquivo = planilha();
  const QFile::Permissions permissoes = QFile::permissions(arquivo);
  for (const auto& c : casos) {
    TLeitorPlanilha::PDefineLeitorXls(c.leitor);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(c.mensagem, lrMensagem([&] { TLeitorPlanilha::FLeXls(arquivo, 5, lim); })) << c.leitor.toStdString();
    // Far above the one second allowed, so that a loaded machine does not fail the test, but low
    // enough to catch a reading that never ends.
    EXPECT_LT(relogio.elapsed(), 20000) << c.leitor.toStdString();
  }
  EXPECT_EQ(permissoes, QFile::permissions(arquivo)) << "a planilha do usuário fica como estava";
  // What it may still open is the workbook handed in (whole).
  TLeitorPlanilha::PDefineLeitorXls(leitor("le"));
  EXPECT_EQ("qualquer coisa", TLeitorPlanilha::FLeXls(arquivo, 5, lim).celula(1, 1));
  // Only a regular file is handed to it.
  EXPECT_EQ("Não foi possível abrir o arquivo \"/dev/zero\".", lrMensagem([&] { TLeitorPlanilha::FLeXls("/dev/zero", 5, lim); }));
  // The real reader goes on working.
  TLeitorPlanilha::PDefineLeitorXls({});
  EXPECT_EQ("fim", TLeitorPlanilha::FLeBytes(lrArquivo(QStringLiteral(":/planilhas/tipos.xls")), 5).celula(10, 5));
}
