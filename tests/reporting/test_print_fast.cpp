// The text print engine: header, numbering, column headers, fragments at
// columns, page breaks, page selection, memory mode, control codes, the
// printer's character set, and its outputs (port, file, thermal, reprint).
#include "UApoioRelatorios.h"
#include "UMotorTeste.h"
#include "reporting/textprint/UConversaoImpressora.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/USaidaImpressora.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Latin-1 maps each byte to one character, so an index in a returned line is also a byte position
// in the printed line. Output ending in CR LF yields one empty item at the end.
QStringList linhasPorta(const QByteArray& bytes) { return QString::fromLatin1(bytes).split(QStringLiteral("\r\n")); }

TEST_F(TesteMotor, CabecalhoPaginasEArquivoDePaginasGolden)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.SetOutputFile(arquivo("paginas.txt"));
  imprimeRelatorioCabecalho(m);
  EXPECT_EQ(teste::lerArquivo(arquivo("porta.prn")), teste::golden("saida_porta.bin"));
  EXPECT_EQ(teste::lerArquivo(arquivo("paginas.txt")), teste::golden("arquivo_paginas.txt"));
  EXPECT_EQ(m.PageNumber, 2);
  // Later page-break arithmetic rests on this count: with the default 60 lines a page, 6 header
  // lines leave 54 for the report.
  EXPECT_EQ(m.LinesHeader, 6);
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

TEST_F(TesteMotor, PaginaDe60LinhasCom6DeCabecalho)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.HeaderData.Title1 = QStringLiteral("T");
  m.HeaderData.Left2 = QStringLiteral("E");
  m.HeaderData.Left3 = QStringLiteral("S");
  // Each entry is a text and its column, parted by a semicolon. "Nome" fills columns 0 to 3, so 36
  // blanks bring "Valor" to column 40.
  m.HeaderData.ColHeader1 = QStringLiteral("Nome,0;Valor,40");
  ASSERT_TRUE(m.BeginDoc());
  // 55 lines is one more than page 1 can take, so L55 forces a single break without any call to
  // NewPage.
  for (int i = 1; i <= 55; ++i) m.PrintText({}, QStringLiteral("L%1").arg(i), 0, true);
  m.EndDoc();
  const QStringList linhas = linhasPorta(teste::lerArquivo(arquivo("porta.prn")));
  // 6 header lines and 54 report lines, then a form feed and page 2's header.
  EXPECT_EQ(linhas.at(59), QStringLiteral("L54"));
  // The form feed carries no line end of its own, so it shares an item with the first header line
  // of page 2. Items 60 to 65 are that header, which puts L55 at 66 and not 67.
  EXPECT_TRUE(linhas.at(60).startsWith(QChar(0x0c)));
  EXPECT_TRUE(linhas.at(60).endsWith(QStringLiteral("0002")));
  EXPECT_EQ(linhas.at(66), QStringLiteral("L55"));
  EXPECT_EQ(linhas.at(4), QStringLiteral("Nome") + QString(36, QLatin1Char(' ')) + QStringLiteral("Valor"));
}

TEST_F(TesteMotor, ColunasDoTituloEDoNumeroDaPagina)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.HeaderData.PrintDateTime = false;
  // An odd title length makes the centring round: the 28 below pins which side gets the spare
  // blank.
  m.HeaderData.Title1 = QString(25, QLatin1Char('T'));
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("x"), 0, true);
  m.EndDoc();
  const QString l1 = QString::fromLatin1(teste::lerArquivo(arquivo("porta.prn"))).section(QStringLiteral("\r\n"), 0, 0);
  EXPECT_EQ(l1.indexOf(QLatin1Char('T')), 28);
  // The label's accented letter is read back as 0xa0, its byte in the printer's character set. The
  // label takes columns 68 to 74, a blank follows, and the four digits fill 76 to 79.
  EXPECT_EQ(l1.indexOf(QStringLiteral("P\xa0gina:")), 68);
  EXPECT_EQ(l1.mid(76), QStringLiteral("0001"));
}

TEST_F(TesteMotor, CabecalhoDeColunasAbertoContinuaNaLinha)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.HeaderData.PrintDateTime = false;
  m.HeaderData.PrintPageNumber = false;
  m.PageWidth = 10;
  // The zero-padded columns read as plain 2 and 5: two blanks, A, two blanks, B. That makes six
  // characters, after which PageWidth supplies the ten dashes.
  m.HeaderData.ColHeader1 = QStringLiteral("A,002;B,005;");
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("corpo"), 0, true);
  m.EndDoc();
  const QStringList l = linhasPorta(teste::lerArquivo(arquivo("porta.prn")));
  // The column-header line stays open and the dashes continue on it.
  EXPECT_EQ(l.at(3), QStringLiteral("  A  B----------"));
  EXPECT_EQ(l.at(4), QStringLiteral("corpo"));
}

TEST_F(TesteMotor, PecasEColunas)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.PageHeader = false;
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("abcdef"), 0, false);
  EXPECT_EQ(m.PCol(), 6);
  m.PrintText(QByteArray("\x1b\x45"), QStringLiteral("XY"), 3, false);  // left of the current column: appended
  // PCol covers the latest fragment only: 2 code bytes plus 2 letters give 4, though ten bytes are
  // already on the line. The position used for padding is a separate count, which leaves the codes
  // out.
  EXPECT_EQ(m.PCol(), 4);
  // Column 7 less the current 5 gives the two blanks seen before Z in the expected bytes. Ending
  // the line then sets PCol back to 0.
  m.PrintText({}, QStringLiteral("Z"), 7, true);  // current column is 3 + 2 = 5
  EXPECT_EQ(m.PCol(), 0);
  m.EndDoc();
  EXPECT_EQ(teste::lerArquivo(arquivo("porta.prn")), QByteArray("abcdef\x1b\x45XY  Z\r\n"));
}

TEST_F(TesteMotor, FormatNumberEReplicateChar)
{
  TPrintFast m;
  // The mask is 10 characters wide, so "1,50" gets six blanks on its left. The point in the mask
  // comes out as a decimal comma.
  EXPECT_EQ(m.FormatNumber(QStringLiteral("######0.00"), 1.5), QStringLiteral("      1,50"));
  // A number wider than its mask is written whole instead of being cut, and its decimals are
  // rounded: 12345.26 becomes 12345,3.
  EXPECT_EQ(m.FormatNumber(QStringLiteral("0.0"), 12345.26), QStringLiteral("12345,3"));
  EXPECT_EQ(TPrintFast::ReplicateChar(QLatin1Char('='), 3), QStringLiteral("==="));
  EXPECT_EQ(TPrintFast::ReplicateChar(QLatin1Char('='), 0), QString());
  // A negative count behaves like zero, so a width computed by subtraction may go below zero
  // without a check by the caller.
  EXPECT_EQ(TPrintFast::ReplicateChar(QLatin1Char('='), -2), QString());
}

TEST_F(TesteMotor, PaginasSelecionadas)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.PageHeader = false;
  m.SetOutputFile(arquivo("paginas.txt"));
  // The range takes effect only together with SetAllPages(false), which turns the selection on.
  m.SetPageRange(QStringLiteral("2-3"));
  m.SetAllPages(false);
  m.Windows.PrintForWindows = false;
  ASSERT_TRUE(m.BeginDoc());
  for (int p = 1; p <= 4; ++p) {
    m.PrintText({}, QStringLiteral("pagina %1").arg(p), 0, true);
    m.NewPage();
  }
  m.EndDoc();
  // A page outside the selection loses its form feed as well as its text. Otherwise the output
  // would start with the blank sheet of page 1.
  EXPECT_EQ(teste::lerArquivo(arquivo("porta.prn")), QByteArray("pagina 2\r\n\x0cpagina 3\r\n\x0c"));
  // Each saved line carries its page and its line within the page, counted from 0 again on every
  // page, and an end mark closes the page. The file keeps to the selection, as the port does.
  EXPECT_EQ(teste::lerArquivo(arquivo("paginas.txt")),
            QByteArray("[Pag2,Lin0]=pagina 2\r\n[Pag2 FIM]\r\n[Pag3,Lin0]=pagina 3\r\n[Pag3 FIM]\r\n"));
  // Skipped pages still count: four NewPage calls take the number from 1 to 5. The selection could
  // not find pages 2 and 3 otherwise.
  EXPECT_EQ(m.PageNumber, 5);
}

TEST_F(TesteMotor, MemoriaGuardaTodasAsLinhasSemArquivos)
{
  TPrintFast m;
  m.GerarRelatorioMemoria = true;
  // Asks the engine to keep the lines, which ConteudoGuardado returns after EndDoc.
  m.ForcarGuardarConteudo = true;
  m.PageHeader = false;
  m.PrinterPort = arquivo("porta.prn");
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("um"), 0, true);
  m.PrintText({}, QString(), 0, true);
  m.PrintText({}, QStringLiteral("   "), 0, true);
  m.PrintText({}, QStringLiteral("dois"), 4, true);
  m.EndDoc();
  // Empty and all-blank lines are both kept as one blank, so a row is never lost and the list
  // index still matches the printed line. Column 4 becomes four leading blanks.
  EXPECT_EQ(m.ConteudoGuardado(), (QStringList{"um", " ", " ", "    dois"}));
  EXPECT_FALSE(QFile::exists(arquivo("porta.prn")));
  // Passes when the temporary folder was not created or was left empty. Either way the memory
  // report wrote no page file there.
  EXPECT_FALSE(QDir(arquivo("OrvWinCs/Tmp")).exists() && !QDir(arquivo("OrvWinCs/Tmp")).isEmpty());
}

TEST_F(TesteMotor, QtLinesZeroViraSessenta)
{
  TPrintFast m;
  m.QtLines = 0;
  m.PrinterPort = arquivo("porta.prn");
  ASSERT_TRUE(m.BeginDoc());
  // The zero is replaced inside BeginDoc, so the field itself changes and later reads see 60.
  EXPECT_EQ(m.QtLines, 60);
  m.EndDoc();
}

TEST_F(TesteMotor, PaginaMenorQueOCabecalhoTermina)
{
  // Three lines a page cannot hold the six of the header: each page holds its
  // header and one line of the report.
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.QtLines = 3;
  m.HeaderData.Left3 = QStringLiteral("x");
  m.HeaderData.ColHeader1 = QStringLiteral("A,0");
  ASSERT_TRUE(m.BeginDoc());
  // Each line finds the page already over its limit. The break must still let one line through
  // after the header, or the engine would go on starting pages for ever.
  for (int i = 0; i < 3; ++i) m.PrintText({}, QStringLiteral("corpo"), 0, true);
  m.EndDoc();
  EXPECT_EQ(m.PageNumber, 4);
  // Counting the body text shows that the forced breaks neither dropped nor repeated a line.
  EXPECT_EQ(QString::fromLatin1(teste::lerArquivo(arquivo("porta.prn"))).count(QStringLiteral("corpo")), 3);
}

TEST_F(TesteMotor, EventoDeNovaPagina)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.PageHeader = false;
  m.QtLines = 2;
  QList<int> paginas;
  // The page number arrives by reference, so a handler could change it; this one only records it.
  // The list is declared before the document opens because BeginDoc's first page may already call
  // the handler.
  m.OnBeforeNewPage = [&](TPrintFast*, int& pagina) { paginas << pagina; };
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("a"), 0, true);
  EXPECT_EQ(m.LineNumber, 2);  // the handler made the first line 1
  m.NewPage();
  m.PrintText({}, QStringLiteral("b"), 0, true);
  m.EndDoc();
  // One call for the first page and one for NewPage. The full two-line page and the explicit call
  // must not both start a page, or a 3 would appear here.
  EXPECT_EQ(paginas, (QList<int>{1, 2}));
}

TEST_F(TesteMotor, ConversaoCp850Golden)
{
  const QString texto = QStringLiteral("áÁãÃâÂäÄàÀéÉêÊëËíÍîÎïÏóÓõÕôÔöÖúÚûÛüÜçÇñÑªº|èÈ€ ç-z");
  // The golden file holds the whole converted string, so a change to one character's mapping shows
  // up here even if the smaller table in the next test misses it.
  EXPECT_EQ(FConverteTextoImpressora(texto), teste::golden("conversao_cp850.bin"));
}

// Characters the printer's code page lacks go as one '?' each (a pair of
// surrogates is one character); the appending form and the byte count agree
// with the whole conversion.
TEST_F(TesteMotor, ConversaoDeCaracteresForaDaPaginaDeCodigo)
{
  // The row that starts with a null character gives its byte count, 3, because a length taken from
  // the literal would stop at once. The euro sign and Ç both become 0x80, so the conversion cannot
  // be reversed from the bytes alone.
  const struct {
    QString texto;
    QByteArray bytes;
  } casos[] = {
    {QString(), QByteArray()},
    {QStringLiteral("a\U0001F600b"), QByteArray("a?b")},
    {QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y"), QByteArray("x?y")},  // a high surrogate alone
    {QString(QChar(0xDE00)) + QStringLiteral("z") + QChar(0xD83D), QByteArray("?z?")},  // a low one alone, a high one last
    {QString(QChar(0)) + QStringLiteral("\u20AC\u0100"), QByteArray("\x00\x80?", 3)},
    {QStringLiteral("\u00E7\u00C7\u00BA\u00E8"), QByteArray("\x87\x80\xa7\xe8")},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(FConverteTextoImpressora(c.texto), c.bytes) << qPrintable(c.texto);
    // The starting text "ini" proves that this form adds to the buffer and does not clear it.
    QByteArray destino("ini");
    PConverteTextoImpressora(c.texto, destino);
    EXPECT_EQ(destino, QByteArray("ini") + c.bytes);
    // The size is in printer bytes, not in QString units: "a", an emoji and "b" are four units but
    // three bytes. Column arithmetic based on the text's length would drift by one here.
    EXPECT_EQ(FTamanhoTextoImpressora(c.texto), c.bytes.size());
  }
}

// The printer column after a fragment counts the codes, the blanks and the
// converted bytes, whether the fragment goes out or not (memory reports,
// pages left out of the selection).
TEST_F(TesteMotor, ColunaDaImpressoraComESemSaida)
{
  // With blanks, codes and bytes added up, the expected columns are 8 for the first row, 4 + 2 + 3
  // = 9 for the second and 2 + 1 + 1 = 4 for the third, which also goes through the raw text mode.
  const struct {
    QByteArray prefixo;
    QString texto;
    int coluna;
    bool bruto;
  } casos[] = {
    {{}, QStringLiteral("S\u00E3o Jo\u00E3o"), 0, false},
    {QByteArray("\x1b\x45"), QStringLiteral("a\U0001F600b"), 4, false},
    {QByteArray("\x0f"), QStringLiteral("\U0001F600"), 2, true},
  };
  for (const auto& c : casos) {
    int colunas[2] = {-1, -1};
    // Pass 0 writes to the file and pass 1 only keeps the report in memory. Both columns are
    // stored so they can be compared once the two engines are gone.
    for (int memoria = 0; memoria < 2; ++memoria) {
      // Without this, the size read below could belong to the previous row's file.
      QFile::remove(arquivo("coluna.prn"));
      TPrintFast m;
      m.PrinterPort = arquivo("coluna.prn");
      m.PageHeader = false;
      m.GerarRelatorioMemoria = memoria == 1;
      m.setTextoBruto(c.bruto);
      ASSERT_TRUE(m.BeginDoc());
      m.PrintText(c.prefixo, c.texto, c.coluna, false);
      colunas[memoria] = m.PCol();
      // Ends the open line, which adds the CR LF that the file size is later reduced by.
      m.PrintText({}, QString(), 0, true);
      m.EndDoc();
      if (!memoria) EXPECT_EQ(m.PCol(), 0);
      // The real file is the reference for pass 0, and pass 0 in turn is the reference for memory
      // mode, where there are no bytes to measure.
      if (!memoria) EXPECT_EQ(colunas[0], teste::lerArquivo(arquivo("coluna.prn")).size() - 2) << qPrintable(c.texto);
    }
    EXPECT_EQ(colunas[1], colunas[0]) << qPrintable(c.texto);
  }
}

TEST_F(TesteMotor, CodigosDeControleGolden)
{
  // Every model's 14 codes, as SendControl writes them.
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.PageHeader = false;
  ASSERT_TRUE(m.BeginDoc());
  for (int modelo = 0; modelo < kQtdModelosImpressora; ++modelo) {
    m.PrinterName = TPrinterName(modelo);
    // Changing PrinterName alone does not refill the code table, so the codes must be loaded again
    // for each model before they are sent.
    m.LoadControlCodes();
    m.SendControl(QByteArray("[") + QByteArray::number(modelo) + "]");
    // The angle brackets mark where each code starts and ends, so an empty code still shows as <>
    // and a shift between neighbours cannot go unnoticed in the golden file.
    for (int e = 0; e < kQtdCodigosControle; ++e) m.SendControl("<" + TPrintFast::ControlCodes()[size_t(e)] + ">");
    m.SendControl("\n");
  }
  m.EndDoc();
  EXPECT_EQ(teste::lerArquivo(arquivo("porta.prn")), teste::golden("codigos_controle.bin"));
  TPrinterName modelo;
  // The result tells whether the name is known and the model comes back through the second
  // argument, so the argument is read only after success.
  ASSERT_TRUE(FModeloImpressoraPorNome(QStringLiteral("pfBematech"), modelo));
  EXPECT_EQ(modelo, pfBematech);
  EXPECT_FALSE(FModeloImpressoraPorNome(QStringLiteral("pfOutra"), modelo));
  EXPECT_EQ(FNomeModeloImpressora(pfEpsonStylusC2), QStringLiteral("pfEpsonStylusC2"));
}

TEST_F(TesteMotor, ControlesNaoVaoParaImpressaoWindowsNemMemoria)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.PageHeader = false;
  ASSERT_TRUE(m.BeginDoc());
  // The engine looks at these flags on each call, not just in BeginDoc, so one open document can
  // cover both modes.
  m.Windows.PrintForWindows = true;
  m.SendControl("\x1b\x45");
  m.PrintText("\x1b\x45", QStringLiteral("a"), 0, true);  // the prefix is dropped too
  m.Windows.PrintForWindows = false;
  m.GerarRelatorioMemoria = true;
  m.SendControl("\x1b\x46");
  // Memory mode is switched off again before EndDoc so that the document closes as the port
  // document it was opened as.
  m.GerarRelatorioMemoria = false;
  m.EndDoc();
  EXPECT_EQ(teste::lerArquivo(arquivo("porta.prn")), QByteArray("a\r\n"));
}

TEST_F(TesteMotor, PortaInacessivel)
{
  TPrintFast m;
  m.PrinterPort = arquivo("nao/existe/porta.prn");
  // The missing folders are not created for the port, so opening fails and the caller learns it
  // from both the result and a message box.
  EXPECT_FALSE(m.BeginDoc());
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Impressora sendo utilizada ou não pronta."));
  // The caller goes on: nothing is written, nothing breaks.
  m.PrintText({}, QStringLiteral("x"), 0, true);
  m.EndDoc();
  EXPECT_FALSE(QFile::exists(arquivo("nao/existe/porta.prn")));
}

TEST_F(TesteMotor, FalhaAoAbrirNaoApagaOArquivoSalvoAntes)
{
  TPrintFast m;
  m.PageHeader = false;
  m.PrinterPort = arquivo("porta.prn");
  m.SetOutputFile(arquivo("salvo.txt"));
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("guardado"), 0, true);
  m.EndDoc();
  ASSERT_TRUE(QFile::exists(arquivo("salvo.txt")));
  // The next report of the same engine cannot reach its printer.
  m.SetOutputFile(QString());
  m.PrinterPort = arquivo("nao/existe/porta.prn");
  EXPECT_FALSE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("x"), 0, true);
  m.EndDoc();
  EXPECT_TRUE(QFile::exists(arquivo("salvo.txt")));
}

TEST_F(TesteMotor, DispositivoRecebeCadaPecaNaHora)
{
  TPrintFast m;
  m.PageHeader = false;
  // A character device leaves no file to compare, so the test can only require that opening,
  // writing and closing raise no message.
  m.PrinterPort = QStringLiteral("/dev/null");
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("x"), 0, true);
  m.EndDoc();
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

TEST_F(TesteMotor, PortasDoSistemaSaoDispositivos)
{
  // Port names count from 1 and the devices from 0, hence LPT1 to lp0 and COM4 to ttyS3. Lower
  // case and a closing colon are accepted.
  EXPECT_EQ(TSaidaImpressora::FCaminhoDispositivo("LPT1"), QStringLiteral("/dev/lp0"));
  EXPECT_EQ(TSaidaImpressora::FCaminhoDispositivo("lpt9:"), QStringLiteral("/dev/lp8"));
  EXPECT_EQ(TSaidaImpressora::FCaminhoDispositivo("COM4"), QStringLiteral("/dev/ttyS3"));
  // Anything that is not a port name is returned unchanged as one path, spaces and semicolons
  // included; it is not split or interpreted.
  EXPECT_EQ(TSaidaImpressora::FCaminhoDispositivo("/tmp/x; rm -rf /"), QStringLiteral("/tmp/x; rm -rf /"));
  EXPECT_EQ(TSaidaImpressora::FCaminhoDispositivo(""), QString());
}

TEST_F(TesteMotor, ArquivoDePaginasImpossivelDeCriar)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.PageHeader = false;
  m.SetOutputFile(arquivo("paginas.txt"));
  QDir().mkpath(arquivo("paginas.txt"));  // a folder in the way
  // Losing the page file costs only the later choice of pages, so BeginDoc warns and still
  // succeeds, and the port gets the full report.
  ASSERT_TRUE(m.BeginDoc());
  EXPECT_EQ(mensagens->ultimoTexto(),
            QStringLiteral("Atenção !!! Não conseguiu criar o arquivo que permite a seleção das páginas a serem impressas. "));
  m.PrintText({}, QStringLiteral("x"), 0, true);
  m.EndDoc();
  EXPECT_EQ(teste::lerArquivo(arquivo("porta.prn")), QByteArray("x\r\n"));
}

TEST_F(TesteMotor, ArquivoDePaginasTemporarioEApagado)
{
  TPrintFast m;
  m.PrinterPort = arquivo("porta.prn");
  m.SetOutputFile(QString());
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("x"), 0, true);
  EXPECT_FALSE(QFile::exists(arquivo("OrvWinCs/Tmp/05031407.txt")));  // written under a temporary name
  m.EndDoc();
  // Hidden files are listed too, so a temporary file with a leading dot would also make this fail.
  EXPECT_TRUE(QDir(arquivo("OrvWinCs/Tmp")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(TesteMotor, SetOutputFileSoComPastaExistente)
{
  TPrintFast m;
  m.SetOutputFile(arquivo("salvo.txt"));
  EXPECT_EQ(m.OutputFile(), arquivo("salvo.txt"));
  m.SetOutputFile(arquivo("nao/existe/salvo.txt"));
  // A refused name clears the one set before it instead of keeping it, so a report cannot end up
  // in the file chosen earlier.
  EXPECT_EQ(m.OutputFile(), QString());
  m.SetOutputFile(QStringLiteral("salvo.txt"));  // no folder at all
  EXPECT_EQ(m.OutputFile(), QString());
}

TEST_F(TesteMotor, TermicaCopiaParaAPortaSemComando)
{
  TPrintFast m;
  m.PrinterTermic = true;
  m.PageHeader = false;
  m.PrinterPort = arquivo("termica.prn");
  ASSERT_TRUE(m.BeginDoc());
  // The name is taken while the document is open because EndDoc deletes the file, and the checks
  // below need the name to show it is gone.
  const QString saida = TPrintFast::NomeArquivoSaida();
  m.PrintText({}, QStringLiteral("Cupom ç"), 0, true);
  EXPECT_FALSE(QFile::exists(arquivo("termica.prn")));  // nothing reaches the port before the end
  m.EndDoc();
  EXPECT_EQ(teste::lerArquivo(arquivo("termica.prn")), QByteArray("Cupom \x87\r\n"));
  EXPECT_FALSE(QFile::exists(saida));
  EXPECT_FALSE(QFile::exists(saida + QStringLiteral(".bat")));
  // A fatal check, since last() must not be called on an empty list.
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_EQ(mensagens->caixas().last().titulo, QStringLiteral("Information"));
  EXPECT_EQ(mensagens->caixas().last().texto, QStringLiteral("Printed Termic"));
}

TEST_F(TesteMotor, TermicaComPortaInacessivelAvisa)
{
  TPrintFast m;
  m.PrinterTermic = true;
  m.PageHeader = false;
  m.PrinterPort = arquivo("nao/existe/termica.prn");
  // Thermal output is first collected in a file and copied to the port by EndDoc. An unreachable
  // port therefore goes unnoticed here and is reported only at the end.
  ASSERT_TRUE(m.BeginDoc());
  m.PrintText({}, QStringLiteral("Cupom"), 0, true);
  m.EndDoc();
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Impressora sendo utilizada ou não pronta."));
}

TEST_F(TesteMotor, ReimpressaoDePaginasSalvas)
{
  {
    // The inner scope destroys the first engine before the second one reads the page file it
    // wrote.
    TPrintFast m;
    m.PrinterPort = arquivo("porta.prn");
    m.SetOutputFile(arquivo("paginas.txt"));
    imprimeRelatorioCabecalho(m);
  }
  TPrintFast r;
  r.PrinterPort = arquivo("reimpressao.prn");
  r.SetOutputFile(arquivo("paginas.txt"));
  r.SetReprint(true);
  r.SetPageRange(QStringLiteral("2"));
  r.SetAllPages(false);
  ASSERT_TRUE(r.BeginDoc());
  r.ReprintFile();
  // ReprintFile turns the flag off when done, so the next document of this engine prints normally
  // unless SetReprint is called again.
  EXPECT_FALSE(r.Reprint());
  // Page 2 as printed the first time, then a form feed.
  const QByteArray original = teste::golden("saida_porta.bin");
  // The first form feed ends page 1, so everything after it is page 2. The first printing put no
  // form feed after its last page, while the reprint closes each page with one.
  const QByteArray pagina2 = original.mid(original.indexOf('\x0c') + 1);
  EXPECT_EQ(teste::lerArquivo(arquivo("reimpressao.prn")), pagina2 + "\x0c");
  EXPECT_TRUE(QFile::exists(arquivo("paginas.txt")));  // the saved file stays
}

TEST_F(TesteMotor, ReimpressaoSemArquivoAvisa)
{
  TPrintFast r;
  r.PrinterPort = arquivo("reimpressao.prn");
  r.SetOutputFile(arquivo("inexistente.txt"));
  r.SetReprint(true);
  // The missing page file does not stop BeginDoc, which only has to reach the printer. ReprintFile
  // is the one that opens the file and warns.
  ASSERT_TRUE(r.BeginDoc());
  r.ReprintFile();
  EXPECT_EQ(mensagens->ultimoTexto(),
            QStringLiteral("Atenção !!! Não conseguiu abrir o arquivo que permite a seleção das páginas a serem impressas. "));
  EXPECT_EQ(teste::lerArquivo(arquivo("reimpressao.prn")), QByteArray());
}

TEST_F(TesteMotor, PastaDeSaidaInvalida)
{
  // A plain file with the folder's name makes it impossible to create the folder, whatever rights
  // the test runs with.
  teste::gravarArquivo(arquivo("OrvWinCs"), "a file where the folder should be");
  TPrintFast m;
  m.Windows.PrintForWindows = false;
  m.PrinterTermic = true;
  m.PrinterPort = arquivo("termica.prn");
  m.SetOutputFile(QString());
  EXPECT_FALSE(m.BeginDoc());
  // Fatal, because the next checks index the first two boxes. The folder warning must come first,
  // as it explains the general printer message after it.
  ASSERT_GE(mensagens->caixas().size(), 2);
  EXPECT_EQ(mensagens->caixas().at(0).texto,
            QStringLiteral("Atenção!!! O sistema está tentando criar os arquivos utilizados pela impressora em um Diretório "
                           "Inválido !\rVerifique se a pasta \"/OrvwinCs/Tmp/\" existe em sua unidade local."));
  EXPECT_EQ(mensagens->caixas().at(1).texto, QStringLiteral("Impressora sendo utilizada ou não pronta."));
}

} // namespace
