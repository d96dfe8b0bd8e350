// The preview window driven offscreen: its text, find, save as text,
// printing a selection or the whole report to the port, the paper view
// (pages, navigation, zoom kept in RELATORP) and the graphic view with its
// variables and exports; a reprint loading its pages.
#include "UApoioRelatorios.h"
#include "../payables/UEstadoControles.h"
#include "../payables/UGeometriaJanela.h"
#include "UCliqueUsuario.h"
#include "UMotorTeste.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/textprint/UFxRelatorio.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/URPFQReport.h"
#include "core/bd/UConsulta.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QAbstractButton>
#include <QSpinBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// Finds a control by its Qt object name, at any depth below the dialog. EXPECT is used because a
// function that returns a value cannot hold ASSERT: a name that isn't there records a failure and
// null comes back, so callers that go straight on to use the pointer depend on the name existing.
template <typename T> T* filhoPreview(QDialog* d, const char* nome)
{
  T* w = d->findChild<T*>(QLatin1String(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// Null for a dialog that is not the preview, such as the printer dialog, which goes through the
// same script of handlers.
TPFPreview* preview(QDialog* d) { return qobject_cast<TPFPreview*>(d); }

// Prints lines 1..n ("linha 1" ...) without a page header.
void imprimeLinhas(TPrintFast& m, int n, const QString& prefixo = QStringLiteral("linha "))
{
  // An ASSERT here leaves only this helper, and the calling test goes on to its own checks. With a
  // preview set, the window opens and its handler runs before this helper returns, so the handler
  // must be queued first and what it captured can be checked right after the call.
  ASSERT_TRUE(m.BeginDoc());
  // The final true ends the line, so in the saved text n calls give n lines, each with its line
  // end.
  for (int i = 1; i <= n; ++i) m.PrintText({}, prefixo + QString::number(i), 0, true);
  m.EndDoc();
}

// gtest builds a new fixture for each test, so each one starts with its own script of handlers in
// modais.
class Preview : public TesteMotor {
protected:
  // The report with header printed to the port, its pages kept in paginas.txt.
  void guardaRelatorio()
  {
    // Runs without a preview, so it needs no handler. The engine is local and gone on return; what
    // the reprint tests need is paginas.txt, which stays behind for them.
    TPrintFast m;
    m.PrinterPort = arquivo("porta.prn");
    m.SetOutputFile(arquivo("paginas.txt"));
    imprimeRelatorioCabecalho(m);
  }
  // The engine set to show paginas.txt again in the preview.
  void paraReimprimir(TPrintFast& r)
  {
    // The port is porta2.prn and not the porta.prn of guardaRelatorio, so a test can tell that the
    // reprint itself sent nothing to the port. The caller then runs BeginDoc and ReprintFile in
    // place of printing lines and calling EndDoc.
    r.SetPreview(true);
    r.PrinterPort = arquivo("porta2.prn");
    r.SetOutputFile(arquivo("paginas.txt"));
    r.SetReprint(true);
  }
  // Each depois() queues one handler for one dialog, served in the order queued, even when the
  // second dialog opens from inside the first one's handler. titulos() tells which windows were
  // shown, so an empty list proves there were none.
  teste::TModaisRoteiro modais;
};

TEST_F(Preview, MostraOTextoDoRelatorio)
{
  TPrintFast m;
  m.SetPreview(true);
  m.PrinterPort = arquivo("porta.prn");
  QString texto, titulo, saida;
  modais.depois([&](QDialog* d) -> int {
    titulo = d->windowTitle();
    // toPlainText() puts line breaks only between blocks, so the last line end is added back
    // before the comparison with the golden file.
    texto = filhoPreview<QPlainTextEdit>(d, "RichEdit1")->toPlainText() + QLatin1Char('\n');
    // The path is taken while the window is open, since the check after closing needs it: the file
    // must exist now and be gone then.
    saida = preview(d)->caminho();
    EXPECT_TRUE(QFile::exists(saida));
    EXPECT_TRUE(filhoPreview<QPlainTextEdit>(d, "RichEdit1")->isVisible());
    preview(d)->PSair();
    return QDialog::Rejected;
  });
  imprimeRelatorioCabecalho(m);
  EXPECT_EQ(titulo, QStringLiteral("Visualização de Impressão"));
  EXPECT_EQ(texto.toUtf8(), teste::golden("cabecalho_paginas.txt"));
  EXPECT_FALSE(QFile::exists(saida));                      // the output file goes with the window
  EXPECT_FALSE(QFile::exists(arquivo("porta.prn")));       // nothing went to the port
  EXPECT_TRUE(QDir(arquivo("OrvWinCs/Tmp")).entryList(QDir::Files).isEmpty());
}

// A preview opened narrower than the page (a small saved size, a wide
// report) widens, as far as the screen allows, so that a whole line of the
// page is read without scrolling sideways: the page header's "Página" and
// the last column at the right edge.
TEST_F(Preview, JanelaAlargaAteCaberALinhaDaPagina)
{
  // The starting widths must be less than the page needs, because the test expects each window to
  // end up wider than it began.
  const struct {
    int colunas;
    int larguraInicial;  // the window's width when it opens
  } casos[] = {{80, 480}, {90, 600}};
  // The width the preview takes for its own tool bars, whatever the page
  // (on a screen narrower than they are, more than the screen).
  int larguraPropria = 0;
  {
    TPrintFast m;
    m.SetPreview(true);
    m.PrinterPort = arquivo("porta.prn");
    // Ten columns need so little room that the width reached from 300 pixels comes from the
    // window's own controls and not from the text.
    m.PageWidth = 10;
    // An executor of its own replaces the script here because the size must be set before the
    // window is shown; the script's handlers get the window when it is already visible.
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->resize(300, 400);
      d->show();
      // Lets the events raised by showing the window be handled, so that the width is measured
      // once the window has settled.
      teste::processarEventos();
      larguraPropria = d->frameGeometry().width();
      preview(d)->PSair();
      teste::processarEventos();
      return int(QDialog::Rejected);
    });
    ASSERT_TRUE(m.BeginDoc());
    m.PrintText({}, QStringLiteral("X"), 0, true);
    m.EndDoc();
  }
  for (const auto& c : casos) {
    SCOPED_TRACE(c.colunas);
    TPrintFast m;
    m.SetPreview(true);
    m.PrinterPort = arquivo("porta.prn");
    m.PageWidth = c.colunas;
    // Starting at -1 makes the later check for 0 fail if the window never opened.
    int rolagem = -1, largura = 0;
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->resize(c.larguraInicial, 400);
      d->show();
      teste::processarEventos();
      // A maximum of 0 means that no part of the text lies beyond the visible width, so there is
      // nothing to scroll to.
      rolagem = filhoPreview<QPlainTextEdit>(d, "RichEdit1")->horizontalScrollBar()->maximum();
      // The frame counts too, as the whole window is compared with the room on the screen.
      largura = d->frameGeometry().width();
      preview(d)->PSair();
      teste::processarEventos();
      return int(QDialog::Rejected);
    });
    ASSERT_TRUE(m.BeginDoc());
    // Fills the page to its last column: for 80 columns, 79 X and the bar in column 80, so a view
    // one character too narrow would need to scroll.
    m.PrintText({}, QString(c.colunas - 1, QLatin1Char('X')) + QLatin1Char('|'), 0, true);
    m.EndDoc();
    EXPECT_EQ(rolagem, 0);
    EXPECT_GT(largura, c.larguraInicial);
    // The screen is the limit unless the tool bars alone need more. With bars of 900 pixels on a
    // screen of 800 the limit would be 900, and on a screen of 1200 it would be 1200.
    EXPECT_LE(largura, std::max(larguraPropria, QGuiApplication::primaryScreen()->availableGeometry().width()));
  }
}

TEST_F(Preview, LocalizaSalvaEImprimeSelecao)
{
  TPrintFast m;
  m.SetPreview(true);
  m.PageHeader = false;
  m.PrinterPort = arquivo("porta.prn");
  teste::TArquivosRoteiro arquivos;
  // The answer to the file dialog is queued ahead, since PSalvaTexto asks for the name while the
  // handler is running.
  arquivos.responder(arquivo("salvo.txt"));
  modais.depois([&](QDialog* d) -> int {
    TPFPreview* p = preview(d);
    EXPECT_TRUE(p->FLocalizaTexto(QStringLiteral("ção 2")));
    auto* texto = filhoPreview<QPlainTextEdit>(d, "RichEdit1");
    EXPECT_EQ(texto->textCursor().selectedText(), QStringLiteral("ção 2"));
    EXPECT_TRUE(p->FLocalizaTexto(QStringLiteral("ÇÃO 3")));  // from the selection on, any case
    EXPECT_FALSE(p->FLocalizaTexto(QStringLiteral("ção 2")));
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Texto não encontrado!"));

    p->PSalvaTexto();
    // Three whole lines selected: printed at column 0, the last without a line end.
    QTextCursor c(texto->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    texto->setTextCursor(c);
    mensagens->responder(true);
    p->PImprime();
    EXPECT_TRUE(filhoPreview<QPlainTextEdit>(d, "RichEdit2")->toPlainText().isEmpty());
    p->PSair();
    return QDialog::Rejected;
  });
  imprimeLinhas(m, 5, QStringLiteral("linha ção "));
  ASSERT_EQ(arquivos.pedidos().size(), 1);
  EXPECT_EQ(arquivos.pedidos().first().titulo, QStringLiteral("Salvar em Arquivo TXT"));
  // The text file is in the Windows character set, where ç is E7 and ã is E3.
  EXPECT_EQ(teste::lerArquivo(arquivo("salvo.txt")),
            QByteArray("linha \xe7\xe3o 1\r\nlinha \xe7\xe3o 2\r\nlinha \xe7\xe3o 3\r\nlinha \xe7\xe3o 4\r\nlinha \xe7\xe3o 5\r\n"));
  // The port gets the same letters in code page 850, where ç is 87 and ã is C6. Both encodings are
  // checked from one report, so mixing them up fails on one side or the other.
  EXPECT_EQ(teste::lerArquivo(arquivo("porta.prn")), QByteArray("linha \x87\xc6o 2\r\nlinha \x87\xc6o 3\r\nlinha \x87\xc6o 4"));
  ASSERT_FALSE(mensagens->caixas().isEmpty());
}

TEST_F(Preview, ImprimirTudoEnviaOsMesmosBytesDaImpressaoDireta)
{
  // One report for both ways of printing, so that any difference in the bytes comes from the way
  // taken. The port's name depends on GetPreview(), so SetPreview must be called before this runs.
  auto relatorio = [&](TPrintFast& m) {
    m.PrinterPort = arquivo(m.GetPreview() ? "porta.prn" : "direta.prn");
    m.HeaderData.Title1 = QStringLiteral("ÓRGÃO");
    m.QtLines = 8;
    ASSERT_TRUE(m.BeginDoc());
    // Control codes are sent both on their own and together with lines, so the comparison covers
    // the codes as well as the text.
    m.SendControl(TPrintFast::ControlCodes()[BoldOn]);
    for (int i = 1; i <= 7; ++i) m.PrintText(TPrintFast::ControlCodes()[CondensedOn], QStringLiteral("Ó %1").arg(i), 2, true);
    m.EndDoc();
  };
  {
    // The direct engine lives in a block of its own and is destroyed before the preview's engine
    // starts.
    TPrintFast direta;
    relatorio(direta);
  }
  TPrintFast m;
  m.SetPreview(true);
  modais.depois([&](QDialog* d) -> int {
    preview(d)->PImprime();  // nothing selected: no question
    preview(d)->PSair();
    return QDialog::Rejected;
  });
  relatorio(m);
  EXPECT_TRUE(mensagens->caixas().isEmpty());
  // The files of the report are gone though the window's own engine printed meanwhile.
  EXPECT_TRUE(QDir(arquivo("OrvWinCs/Tmp")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_EQ(teste::lerArquivo(arquivo("porta.prn")), teste::lerArquivo(arquivo("direta.prn")));
  // Two empty or absent files would also compare equal, so this proves that the report was really
  // written. E0 is Ó in code page 850.
  EXPECT_TRUE(teste::lerArquivo(arquivo("direta.prn")).contains("\xe0 1"));
}

TEST_F(Preview, VisaoEmPapelPaginasENavegacao)
{
  TPrintFast m;
  m.SetPreview(true);
  m.PageHeader = false;
  m.QtLines = 60;
  m.PrinterPort = arquivo("porta.prn");
  // FImpressoraWindows() gives access to one shared printer whose settings outlast the test; that
  // is why the file name is cleared again at the end.
  FImpressoraWindows().setOutputFormat(QPrinter::PdfFormat);
  FImpressoraWindows().setOutputFileName(arquivo("papel.pdf"));
  modais.depois([&](QDialog* d) -> int {
    TPFPreview* p = preview(d);
    filhoPreview<QCheckBox>(d, "CheckBox1")->click();
    EXPECT_TRUE(p->VisaoWindows);
    EXPECT_FALSE(filhoPreview<QPlainTextEdit>(d, "RichEdit1")->isVisible());
    EXPECT_TRUE(filhoPreview<QWidget>(d, "PanWindows")->isVisible());
    // 130 lines at 60 to a page make 60 + 60 + 10, so three pages, the last with 10 lines.
    EXPECT_EQ(p->TotalPaginas, 3);
    EXPECT_EQ(filhoPreview<QLabel>(d, "PanStatus")->text(), QStringLiteral("1/3"));
    // ASSERT cannot be used in a handler that returns a value, so it leaves by hand before the
    // missing viewer would be used.
    if (!p->QRPreview1()) return int(QDialog::Rejected);
    EXPECT_EQ(p->QRPreview1()->pageCount(), 3);
    EXPECT_GT(filhoPreview<QSpinBox>(d, "Zoom")->value(), 0);  // fitted to the width
    EXPECT_EQ(filhoPreview<QSpinBox>(d, "Fonte")->value(), TRPFQReport::atual()->TamanhoFonte);
    // The report object exists while the paper view is up and is looked up again, as null, after
    // the window closes. The pages are numbered from 0 here but from 1 in the status text.
    TRPFQReport* r = TRPFQReport::atual();
    EXPECT_EQ(r->pagina(0).size(), 60);
    EXPECT_EQ(r->pagina(2).size(), 10);
    p->PProximaPagina();
    EXPECT_EQ(filhoPreview<QLabel>(d, "PanStatus")->text(), QStringLiteral("2/3"));
    p->PUltimaPagina();
    // Asking for the next page on the last one changes nothing: the status stays at 3/3.
    p->PProximaPagina();
    EXPECT_EQ(filhoPreview<QLabel>(d, "PanStatus")->text(), QStringLiteral("3/3"));
    filhoPreview<QSpinBox>(d, "Zoom")->setValue(150);
    // The zoom reaches the engine as soon as the control changes, not when the window closes; the
    // font size reaches the report in the same way.
    EXPECT_EQ(m.Zoom, 150);
    filhoPreview<QSpinBox>(d, "Fonte")->setValue(7);
    EXPECT_EQ(r->TamanhoFonte, 7);
    p->PImprime();  // paper printing, here to a PDF file
    p->PSair();
    return QDialog::Rejected;
  });
  imprimeLinhas(m, 130);
  const QByteArray pdf = teste::lerArquivo(arquivo("papel.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // Counts page objects by the character after the word, so that the PDF's page tree, whose type
  // is /Pages, is not taken for a page.
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
  EXPECT_EQ(TRPFQReport::atual(), nullptr);  // freed with the window
  FImpressoraWindows().setOutputFileName(QString());
}

// The PDF printer chosen in the printer dialog: the text report printed
// from the preview (without "Imprime para Windows") is written to the PDF
// file, its pages laid out as on paper; a selection prints only its lines.
TEST_F(Preview, TextoImpressoNaImpressoraPdfDoDialogo)
{
  const struct {
    const char* caso;
    int primeira, ultima;  // lines selected (0: none)
    int paginas;
  } casos[] = {{"relatorio inteiro", 0, 0, 3}, {"texto selecionado", 2, 4, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString pdf = arquivo(QStringLiteral("texto_%1.pdf").arg(c.paginas));
    // The printer begins as a native one with no file, so a PDF can only come from what is chosen
    // in the dialog. This is repeated for each case because the first one leaves its choice
    // behind.
    FImpressoraWindows().setOutputFormat(QPrinter::NativeFormat);
    FImpressoraWindows().setOutputFileName(QString());
    TPrintFast m;
    m.SetPreview(true);
    m.PageHeader = false;
    m.QtLines = 60;
    modais.depois([&](QDialog* d) -> int {
      // This click opens the printer dialog, which is served by the second handler queued below
      // while this one is still running.
      teste::clica(filhoPreview<QAbstractButton>(d, "SpeedButton3"));  // "Selecionar Impressora"
      EXPECT_FALSE(filhoPreview<QCheckBox>(d, "CheckBox1")->isChecked());
      if (c.primeira > 0) {
        auto* texto = filhoPreview<QPlainTextEdit>(d, "RichEdit1");
        QTextCursor cursor(texto->document()->findBlockByNumber(c.primeira - 1));
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, c.ultima - c.primeira);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        texto->setTextCursor(cursor);
        mensagens->responder(true);  // only the selected text
      }
      teste::clica(filhoPreview<QAbstractButton>(d, "SpeedButton2"));  // "Imprime Relatório"
      preview(d)->PSair();
      return QDialog::Rejected;
    });
    // The printer dialog: the PDF printer, to a file.
    modais.depois([&](QDialog* d) -> int {
      // Plays the user who sets the PDF printer and its file and presses OK; the preview goes on
      // with the printer set here.
      auto* dialogo = qobject_cast<QPrintDialog*>(d);
      EXPECT_NE(dialogo, nullptr);
      if (!dialogo) return QDialog::Rejected;
      dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
      dialogo->printer()->setOutputFileName(pdf);
      return QDialog::Accepted;
    });
    // The message list goes on growing through both cases, so only the boxes added from here on
    // belong to this one.
    const int antes = int(mensagens->caixas().size());
    imprimeLinhas(m, 130);
    QStringList avisos;
    for (int i = antes; i < mensagens->caixas().size(); ++i) avisos << mensagens->caixas()[i].texto;
    // Printing the whole report must raise no box at all, which also rules out a warning that the
    // printer is not ready.
    EXPECT_EQ(avisos, c.primeira > 0 ? QStringList{QStringLiteral("Imprimir apenas o Texto Selecionado ?")} : QStringList());
    const QByteArray conteudo = teste::lerArquivo(pdf);
    EXPECT_TRUE(conteudo.startsWith("%PDF"));
    EXPECT_EQ(conteudo.count("/Type /Page\n") + conteudo.count("/Type /Page\r") + conteudo.count("/Type /Page "),
              c.paginas);
    // Once the printing is over, no partial file may remain beside the finished PDF.
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".parcial")));
  }
  FImpressoraWindows().setOutputFormat(QPrinter::NativeFormat);
  FImpressoraWindows().setOutputFileName(QString());
}

// The preview keeps its layout while it is used: pressing its buttons, in
// the text view and in the paper view, moves nothing and leaves its width.
TEST_F(Preview, LayoutNaoMudaAoApertarOsBotoes)
{
  TPrintFast m;
  m.SetPreview(true);
  m.PageHeader = false;
  m.QtLines = 60;
  m.PrinterPort = arquivo("porta.prn");
  FImpressoraWindows().setOutputFormat(QPrinter::PdfFormat);
  FImpressoraWindows().setOutputFileName(arquivo("papel.pdf"));
  modais.depois([&](QDialog* d) -> int {
    auto botao = [d](const char* nome) { return filhoPreview<QAbstractButton>(d, nome); };
    // Presses each button three times over and compares with the geometry taken beforehand, not
    // with the previous press, so small shifts that add up are caught too. An empty list means
    // that no control moved.
    auto confere = [&](const QMap<QString, QRect>& antes, const char* passo, const QStringList& botoes) {
      for (int vez = 1; vez <= 3; ++vez)
        for (const QString& b : botoes) {
          SCOPED_TRACE(QStringLiteral("%1, %2, vez %3").arg(QString::fromLatin1(passo), b).arg(vez).toStdString());
          teste::clica(botao(b.toLatin1().constData()));
          EXPECT_EQ(teste::controlesQueMudaram(antes, teste::geometriaJanela(d)), QStringList());
        }
    };
    const auto texto = teste::geometriaJanela(d);
    // The buttons that leave the window or open the printer dialog, SpeedButton1 and SpeedButton3,
    // are not pressed: one would end the run and the other would need a handler of its own.
    confere(texto, "texto", {"SpeedButton4", "SpeedButton13"});
    // Switching the view back and forth gives each view its same layout again.
    teste::clica(filhoPreview<QCheckBox>(d, "CheckBox1"));
    // The first switch gives the paper view's reference. Each round below goes to the text view
    // and back, so the loop ends in the paper view, where it began.
    const auto papel = teste::geometriaJanela(d);
    for (int vez = 1; vez <= 3; ++vez) {
      SCOPED_TRACE(vez);
      teste::clica(filhoPreview<QCheckBox>(d, "CheckBox1"));
      EXPECT_EQ(teste::controlesQueMudaram(texto, teste::geometriaJanela(d)), QStringList());
      teste::clica(filhoPreview<QCheckBox>(d, "CheckBox1"));
      EXPECT_EQ(teste::controlesQueMudaram(papel, teste::geometriaJanela(d)), QStringList());
    }
    teste::clica(filhoPreview<QCheckBox>(d, "CheckBox1"));
    teste::clica(filhoPreview<QCheckBox>(d, "CheckBox1"));  // the paper view
    confere(teste::geometriaJanela(d), "papel",
            {"SpeedButton8", "SpeedButton9", "SpeedButton7", "SpeedButton6", "SpeedButton10", "SpeedButton11",
             "SpeedButton12"});
    preview(d)->PSair();
    return QDialog::Rejected;
  });
  imprimeLinhas(m, 130);
  FImpressoraWindows().setOutputFileName(QString());

  // The graphic view, with its own tool bar.
  TPrintFast g;
  g.SetPreview(true);
  g.PageHeader = false;
  g.QtLines = 60;
  g.UtilizarFastReport = true;
  modais.depois([&](QDialog* d) -> int {
    // The view that opens first depends on the static setWindowsStyleFlag, which is not set here,
    // so the check box is clicked only if the graphic view is not up yet.
    if (!filhoPreview<QWidget>(d, "BtZoomMais")->isVisible()) teste::clica(filhoPreview<QCheckBox>(d, "CheckBox1"));
    const auto antes = teste::geometriaJanela(d);
    for (int vez = 1; vez <= 3; ++vez)
      for (const char* b : {"BtProximaGrafico", "BtUltimaGrafico", "BtAnteriorGrafico", "BtPrimeiraGrafico",
                            "BtZoomMais", "BtZoomMenos", "BtLarguraGrafico", "BtPaginaGrafico"}) {
        SCOPED_TRACE(QStringLiteral("grafico, %1, vez %2").arg(QString::fromLatin1(b)).arg(vez).toStdString());
        teste::clica(filhoPreview<QAbstractButton>(d, b));
        EXPECT_EQ(teste::controlesQueMudaram(antes, teste::geometriaJanela(d)), QStringList());
      }
    preview(d)->PSair();
    return QDialog::Rejected;
  });
  imprimeLinhas(g, 130);
}

TEST_F(Preview, PaginasDoPapelCortamBrancosNoFimDeCadaPagina)
{
  // The report object is used on its own here, with no window or printer.
  TRPFQReport r;
  // Splits into six lines, three to a page. The inner lines keep their trailing blanks, as "a  b
  // " and "  " show, while the last line of the first page goes from "c " to "c".
  r.Texto = QStringLiteral("a  b   \r\n  \r\nc \r\n   \r\n\r\nd");
  r.LinhasPorPagina = 3;
  // Prepare cuts the text into pages, so it must run again after the text changes, as it does
  // below for the empty text.
  r.Prepare();
  ASSERT_EQ(r.paginas(), 2);
  EXPECT_EQ(r.pagina(0), (QStringList{"a  b   ", "  ", "c"}));
  EXPECT_EQ(r.pagina(1), (QStringList{"   ", "", "d"}));
  r.Texto.clear();
  r.Prepare();
  EXPECT_EQ(r.paginas(), 1);  // printed even when empty
}

TEST_F(Preview, ImpressaoEmPapelSemPreview)
{
  TPrintFast m;
  m.Windows.PrintForWindows = true;
  m.PageHeader = false;
  m.QtLines = 10;
  FImpressoraWindows().setOutputFormat(QPrinter::PdfFormat);
  FImpressoraWindows().setOutputFileName(arquivo("direto.pdf"));
  // No handler is queued, as this way of printing must open no window and ask nothing.
  imprimeLinhas(m, 25);
  const QByteArray pdf = teste::lerArquivo(arquivo("direto.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_FALSE(QFile::exists(arquivo("direto.pdf.parcial")));
  EXPECT_TRUE(modais.titulos().isEmpty());  // no window was shown
  EXPECT_TRUE(mensagens->caixas().isEmpty());
  FImpressoraWindows().setOutputFileName(QString());
}

TEST_F(Preview, ReimpressaoEmPapelSemPreviewImprimeAsPaginas)
{
  guardaRelatorio();
  FImpressoraWindows().setOutputFormat(QPrinter::PdfFormat);
  FImpressoraWindows().setOutputFileName(arquivo("reimpresso.pdf"));
  TPrintFast r;
  r.Windows.PrintForWindows = true;
  // The saved report has 20 lines, 12 on its first page and 8 on its second, so with 12 lines to a
  // page the PDF must have two pages.
  r.QtLines = 12;
  r.SetOutputFile(arquivo("paginas.txt"));
  r.SetReprint(true);
  ASSERT_TRUE(r.BeginDoc());
  // Takes the place of the lines and of EndDoc: the text comes from paginas.txt, and the PDF is
  // complete when the call returns.
  r.ReprintFile();
  const QByteArray pdf = teste::lerArquivo(arquivo("reimpresso.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
  EXPECT_TRUE(modais.titulos().isEmpty());
  FImpressoraWindows().setOutputFileName(QString());
}

TEST_F(Preview, ImpressaoEmPapelSemImpressoraAvisa)
{
  FImpressoraWindows().setOutputFormat(QPrinter::PdfFormat);
  // A PDF printer without a file name plays the printer that is not ready. BeginDoc then warns and
  // returns false, and nothing may be printed after that.
  FImpressoraWindows().setOutputFileName(QString());
  TPrintFast m;
  m.Windows.PrintForWindows = true;
  EXPECT_FALSE(m.BeginDoc());
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Impressora sendo utilizada ou não pronta."));
}

TEST_F(Preview, VisaoGraficaVariaveisEExportacoes)
{
  TPrintFast m;
  m.SetPreview(true);
  m.UtilizarFastReport = true;
  m.QtLines = 20;
  m.HeaderData.Title1 = QStringLiteral("GRAFICO");
  TPrintFast::setWindowsStyleFlag(true);  // opens in the graphic view
  teste::TArquivosRoteiro arquivos;
  // The answers are used up in the order the exports ask, so these four names must follow the
  // order of the export calls in the handler.
  arquivos.responder(arquivo("grafico.pdf"));
  arquivos.responder(arquivo("grafico.rtf"));
  arquivos.responder(arquivo("grafico.jpg"));
  arquivos.responder(arquivo("grafico.txt"));
  modais.depois([&](QDialog* d) -> int {
    TPFPreview* p = preview(d);
    TFxRelatorio* fx = p->fxRelatorio();
    EXPECT_TRUE(filhoPreview<QWidget>(d, "TbGrafico")->isVisible());
    EXPECT_FALSE(filhoPreview<QWidget>(d, "RichEdit1")->isVisible());
    EXPECT_EQ(fx->variavel("TotalLinhas").toInt(), 24);  // page 1 padded to its 20 lines, 4 on page 2
    EXPECT_EQ(fx->variavel("LinhasPorPagina").toInt(), 20);
    // 24 lines are joined by 23 line ends, with none after the last. On page 2 they are three
    // header lines and the single printed one.
    EXPECT_EQ(fx->variavel("Dados").toString().count(QStringLiteral("\r\n")), 23);
    // Each graphic page begins with its report page's header.
    EXPECT_EQ(fx->paginas(), 2);
    // The second page is read next, so the handler stops here if there is none.
    if (fx->paginas() < 2) return int(QDialog::Rejected);
    // The header's date and time are compared with a fixed text, so the test relies on a clock
    // that stands still.
    EXPECT_TRUE(fx->pagina(1).first().startsWith(QStringLiteral("05/03/2024 14:07:09")));
    EXPECT_TRUE(fx->pagina(1).first().endsWith(QStringLiteral("0002")));
    EXPECT_GE(p->TamFonte, 1);
    EXPECT_EQ(filhoPreview<QSpinBox>(d, "speTamFonte")->value(), p->TamFonte);
    EXPECT_EQ(p->painelGrafico()->pageCount(), 2);
    EXPECT_TRUE(p->PExportaPdf());
    EXPECT_TRUE(p->PExportaWord());
    // One file name is asked for, but each page becomes an image: the first takes the name given
    // and the second adds _2 to it. Five files therefore come from four requests.
    EXPECT_TRUE(p->PExportaImagem("JPEG"));
    p->PExportaArquivoTexto();
    filhoPreview<QSpinBox>(d, "speTamFonte")->setValue(6);
    EXPECT_EQ(fx->TamanhoFonte, 6);
    p->PSair();
    return QDialog::Rejected;
  });
  ASSERT_TRUE(m.BeginDoc());
  for (int i = 1; i <= 10; ++i) m.PrintText({}, QStringLiteral("item %1").arg(i), 0, true);
  // Ends page 1 after its ten items; the blank lines that fill it up to 20 are part of the count
  // checked above.
  m.NewPage();
  m.PrintText({}, QStringLiteral("última"), 0, true);
  m.EndDoc();
  EXPECT_TRUE(teste::lerArquivo(arquivo("grafico.pdf")).startsWith("%PDF"));
  const QByteArray rtf = teste::lerArquivo(arquivo("grafico.rtf"));
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  // One page break for two pages. The next check looks for ú written as its Windows code FA, the
  // way RTF writes letters outside ASCII.
  EXPECT_TRUE(rtf.contains("\\page"));
  EXPECT_TRUE(rtf.contains("\\'faltima"));
  // FF D8 is how every JPEG file begins.
  EXPECT_TRUE(teste::lerArquivo(arquivo("grafico.jpg")).startsWith("\xff\xd8"));
  EXPECT_TRUE(teste::lerArquivo(arquivo("grafico_2.jpg")).startsWith("\xff\xd8"));
  EXPECT_TRUE(teste::lerArquivo(arquivo("grafico.txt")).contains("item 10\r\n"));
  ASSERT_EQ(arquivos.pedidos().size(), 4);
  EXPECT_EQ(arquivos.pedidos().at(3).titulo, QStringLiteral("Arquivo Texto"));
}

TEST_F(Preview, VisaoGraficaEmBranco)
{
  TPrintFast m;
  m.SetPreview(true);
  m.UtilizarFastReport = true;
  m.PageHeader = false;
  TPrintFast::setWindowsStyleFlag(true);
  teste::TArquivosRoteiro arquivos;
  modais.depois([&](QDialog* d) -> int {
    TPFPreview* p = preview(d);
    // With no lines printed the variable holds two quote characters, an empty text in quotes, and
    // not a text of length zero.
    EXPECT_EQ(p->fxRelatorio()->variavel("Dados").toString(), QStringLiteral("''"));
    EXPECT_TRUE(p->SemDados);
    EXPECT_EQ(p->TamFonte, 5);
    EXPECT_FALSE(p->PExportaPdf());
    EXPECT_FALSE(p->PExportaWord());
    // This export's result is not looked at; that it refused as well is seen after the window
    // closes, in the list of requests being empty.
    p->PExportaArquivoTexto();
    p->PSair();
    return QDialog::Rejected;
  });
  ASSERT_TRUE(m.BeginDoc());
  // Nothing is printed between BeginDoc and EndDoc, yet the window still opens, on an empty
  // report.
  m.EndDoc();
  EXPECT_TRUE(arquivos.pedidos().isEmpty());  // no export asked for a file
}

TEST_F(Preview, ReimpressaoCarregaAsPaginas)
{
  guardaRelatorio();
  TPrintFast r;
  paraReimprimir(r);
  QString textoDuranteCarga, status;
  // Starts as true so that the test fails if the window never opened.
  bool fechouCarregando = true;
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    TPFPreview* p = preview(d);
    // Closing while the pages load is refused.
    p->PSair();
    fechouCarregando = !d->isVisible();
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Aguarde, carregando relatório..."));
    // The pages load as events are handled. The limit of 50 rounds makes a load that never ends
    // fail at the next check and not hang the test.
    for (int i = 0; i < 50 && !p->carregado(); ++i) teste::processarEventos(1);
    EXPECT_TRUE(p->carregado());
    textoDuranteCarga = filhoPreview<QPlainTextEdit>(d, "RichEdit1")->toPlainText();
    status = filhoPreview<QLabel>(d, "LbStatus")->text();
    EXPECT_TRUE(filhoPreview<QWidget>(d, "SpeedButton2")->isEnabled());
    p->PSair();
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(r.BeginDoc());
  r.ReprintFile();
  // The executor refers to this test's local variables, so it is taken away before they go out of
  // scope.
  TExecutorModal::setExecutor({});
  EXPECT_FALSE(fechouCarregando);
  EXPECT_EQ(status, QStringLiteral("Concluído !"));
  const QStringList linhas = textoDuranteCarga.split(QLatin1Char('\n'));
  // 12 lines of the first page and 8 of the second. Index 12 is therefore the first line of page
  // 2, where its header shows the page number.
  EXPECT_EQ(linhas.size(), 12 + 8);
  EXPECT_TRUE(linhas.at(12).endsWith(QStringLiteral("Página: 0002")));
  EXPECT_FALSE(QFile::exists(arquivo("porta2.prn")));
}

TEST_F(Preview, ReimpressaoNaVisaoGraficaMostraAsPaginas)
{
  guardaRelatorio();
  TPrintFast r;
  r.SetPreview(true);
  r.UtilizarFastReport = true;
  // The pages are cut by this number: the saved 20 lines at 12 to a page give the two pages
  // expected below.
  r.QtLines = 12;
  TPrintFast::setWindowsStyleFlag(true);
  r.PrinterPort = arquivo("porta2.prn");
  r.SetOutputFile(arquivo("paginas.txt"));
  r.SetReprint(true);
  int paginas = 0;
  QString dados;
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    TPFPreview* p = preview(d);
    // The graphic data is read only after loading is over, since before that it need not hold the
    // whole report. "linha 8" shows that the printed lines arrived and not only the headers.
    for (int i = 0; i < 50 && !p->carregado(); ++i) teste::processarEventos(1);
    paginas = p->fxRelatorio()->paginas();
    dados = p->fxRelatorio()->variavel("Dados").toString();
    p->PSair();
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(r.BeginDoc());
  r.ReprintFile();
  TExecutorModal::setExecutor({});
  EXPECT_EQ(paginas, 2);
  EXPECT_TRUE(dados.contains(QStringLiteral("linha 8")));
}

// The window as the engine opens it and as its user switches its views: the
// text view and the paper view of a text report, the graphic view and its
// text view, and a reprint while its pages load and once they are loaded.
TEST_F(Preview, EstadosPeloUsuario)
{
  // Whole lists are compared, so every expected state must name the controls in this same order.
  const QStringList nomes = {"SpeedButton1", "SpeedButton5", "SpeedButton3", "SpeedButton2", "SpeedButton4",
                             "SpeedButton13", "CheckBox1", "RichEdit1", "PanWindows", "QRPreview1", "PanRodape",
                             "TbGrafico", "WordB", "speTamFonte", "CheckBox2", "PainelGrafico"};
  const QStringList botoes = {"SpeedButton1", "SpeedButton5", "SpeedButton3", "SpeedButton2", "SpeedButton4",
                              "SpeedButton13", "CheckBox1"};
  const QStringList grafico = {"TbGrafico", "WordB", "speTamFonte", "CheckBox2"};
  // In these states H is a control shown and enabled, D one shown but disabled, and O one not
  // shown.
  const QStringList visaoTexto = teste::estadoEsperado(
    {{botoes, ":H"}, {{"RichEdit1"}, ":H"}, {{"PanWindows", "QRPreview1", "PanRodape"}, ":O"}, {grafico, ":O"},
     {{"PainelGrafico"}, ":O"}});
  struct Passo {
    const char* nome;
    const char* clicar;  // the check box the user clicks first ("" none)
    QStringList esperado;
  };
  // The exit button must belong to the view the last step leaves open, because it is clicked
  // there: SpeedButton1 for the text view, BtFecharGrafico for the graphic one.
  struct Caso {
    const char* nome;
    bool grafico;
    QList<Passo> passos;
    const char* sair;  // the exit button of the last view
  };
  // The page viewers exist once their view was first shown: before, not shown.
  const auto estado = [&](QDialog* d) {
    // A viewer not created yet comes back as ":?" and is counted as not shown, so the same
    // expected list serves before and after its view is first opened.
    QStringList r = teste::estadoControles(d, nomes);
    for (QString& c : r) c.replace(QStringLiteral(":?"), QStringLiteral(":O"));
    return r;
  };
  // The way back differs between the two reports. The text report goes in and out of the paper
  // view with CheckBox1; the graphic report leaves its view with CheckBox2 and returns with
  // CheckBox1, as each box is only shown in its own view.
  const QList<Caso> casos = {
    {"relatório de texto", false,
     {{"aberto na visão de texto", "", visaoTexto},
      {"Imprime para Windows marcado", "CheckBox1",
       teste::estadoEsperado({{{"SpeedButton1"}, ":H"}, {{"SpeedButton5"}, ":O"}, {{"SpeedButton3", "SpeedButton2"}, ":H"},
                              {{"SpeedButton4", "SpeedButton13"}, ":O"}, {{"CheckBox1"}, ":H"}, {{"RichEdit1"}, ":O"},
                              {{"PanWindows", "QRPreview1"}, ":H"}, {{"PanRodape"}, ":O"}, {grafico, ":O"},
                              {{"PainelGrafico"}, ":O"}})},
      {"Imprime para Windows desmarcado", "CheckBox1", visaoTexto}},
     "SpeedButton1"},
    {"relatório gráfico", true,
     {{"aberto na visão gráfica", "",
       teste::estadoEsperado({{botoes, ":O"}, {{"RichEdit1", "PanWindows", "QRPreview1", "PanRodape"}, ":O"},
                              {grafico, ":H"}, {{"PainelGrafico"}, ":H"}})},
      {"Imprime para Windows desmarcado", "CheckBox2", visaoTexto},
      {"Imprime para Windows marcado de novo", "CheckBox1",
       teste::estadoEsperado({{botoes, ":O"}, {{"RichEdit1", "PanWindows", "QRPreview1", "PanRodape"}, ":O"},
                              {grafico, ":H"}, {{"PainelGrafico"}, ":H"}})}},
     "BtFecharGrafico"},
  };
  for (const Caso& caso : casos) {
    TPrintFast m;
    m.SetPreview(true);
    m.UtilizarFastReport = caso.grafico;
    m.PageHeader = false;
    m.PrinterPort = arquivo("porta.prn");
    // The flag decides the first view and is static, so it is set for each case, to false as well
    // as to true.
    TPrintFast::setWindowsStyleFlag(caso.grafico);
    modais.depois([&](QDialog* d) -> int {
      for (const Passo& p : caso.passos) {
        if (*p.clicar) teste::clica(d, QString::fromLatin1(p.clicar));
        teste::processarEventos();
        EXPECT_EQ(estado(d), p.esperado) << caso.nome << ": " << p.nome;
      }
      teste::clica(d, QString::fromLatin1(caso.sair));
      // The window was closed by a real click on its exit button, so its own result is handed
      // back.
      return d->result();
    });
    imprimeLinhas(m, 70);
  }

  // A saved report printed again: the buttons wait for its pages.
  guardaRelatorio();
  // The last case left the static flag at true; the reprint must open in the text view.
  TPrintFast::setWindowsStyleFlag(false);
  TPrintFast r;
  paraReimprimir(r);
  QStringList carregando, carregado;
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    TPFPreview* p = preview(d);
    // Taken straight after showing, with no events handled in between, so it shows the window
    // still loading.
    carregando = estado(d);
    for (int i = 0; i < 50 && !p->carregado(); ++i) teste::processarEventos(1);
    carregado = estado(d);
    teste::clica(d, "SpeedButton1");
    return d->result();
  });
  ASSERT_TRUE(r.BeginDoc());
  r.ReprintFile();
  TExecutorModal::setExecutor({});
  // While loading, the exit, the printing and the view switch are disabled, and the text and the
  // footer are shown.
  EXPECT_EQ(carregando, teste::estadoEsperado({{{"SpeedButton1", "SpeedButton5", "SpeedButton3", "SpeedButton2",
                                                 "SpeedButton4"}, ":D"},
                                               {{"SpeedButton13"}, ":H"}, {{"CheckBox1"}, ":D"}, {{"RichEdit1"}, ":H"},
                                               {{"PanWindows", "QRPreview1"}, ":O"}, {{"PanRodape"}, ":H"},
                                               {grafico, ":O"}, {{"PainelGrafico"}, ":O"}}));
  // Once loaded the footer goes and the buttons come back, except SpeedButton4, which stays
  // disabled on a reprint.
  EXPECT_EQ(carregado, teste::estadoEsperado({{{"SpeedButton1", "SpeedButton5", "SpeedButton3", "SpeedButton2"}, ":H"},
                                              {{"SpeedButton4"}, ":D"}, {{"SpeedButton13", "CheckBox1", "RichEdit1"}, ":H"},
                                              {{"PanWindows", "QRPreview1", "PanRodape"}, ":O"}, {grafico, ":O"},
                                              {{"PainelGrafico"}, ":O"}}));
}

// The font and zoom of the paper view are kept in the report's settings.
class PreviewComBanco : public TesteImpressao {
protected:
  teste::TModaisRoteiro modais;
};

TEST_F(PreviewComBanco, ZoomDaVisaoEmPapelFicaGuardado)
{
  QDir::setCurrent(QFileInfo(caminhoBanco()).absolutePath());
  // Each call builds a new engine and a new window, so a zoom seen in the second run can only have
  // come from the stored settings.
  auto imprime = [&](std::function<int(QDialog*)> manipulador) {
    TPrintFast m;
    m.SetPreview(true);
    m.PageHeader = false;
    modais.depois(std::move(manipulador));
    // Used in place of BeginDoc: it ties the engine to the settings of the named report and leaves
    // it ready for the lines.
    ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelTeste")));
    for (int i = 1; i <= 70; ++i) m.PrintText({}, QStringLiteral("linha %1").arg(i), 0, true);
    m.EndDoc();
  };
  imprime([](QDialog* d) -> int {
    filhoPreview<QCheckBox>(d, "CheckBox1")->click();
    filhoPreview<QSpinBox>(d, "Zoom")->setValue(150);
    preview(d)->PSair();
    return QDialog::Rejected;
  });
  TConsulta q(conexao());
  // The report was named "FRelTeste", nine characters, but its row is found under "FRelTest": the
  // key holds only the first eight.
  q.setSQL(QStringLiteral("select ZOOM, TAMFONTEWIN, ESTILOFONTE, CONFIGLOCAL from RELATORP where SISTEMA = 'PAG' and OPCAOMENU = 'FRelTest'"));
  q.Open();
  ASSERT_FALSE(q.IsEmpty());
  EXPECT_EQ(q.FieldByName("ZOOM").AsInteger(), 150);
  EXPECT_GT(q.FieldByName("TAMFONTEWIN").AsInteger(), 0);
  // A font with no style set is stored as an empty set in brackets.
  EXPECT_EQ(q.FieldByName("ESTILOFONTE").AsString(), QStringLiteral("[]"));
  EXPECT_EQ(q.FieldByName("CONFIGLOCAL").AsString(), QStringLiteral("*DEFAULT*"));
  int zoom = 0;
  imprime([&](QDialog* d) -> int {
    filhoPreview<QCheckBox>(d, "CheckBox1")->click();
    // Read without being set in this run, so it is the value the window itself restored.
    zoom = filhoPreview<QSpinBox>(d, "Zoom")->value();
    preview(d)->PSair();
    return QDialog::Rejected;
  });
  EXPECT_EQ(zoom, 150);
}

TEST_F(PreviewComBanco, FecharAVisaoGraficaGuardaZoomUm)
{
  QDir::setCurrent(QFileInfo(caminhoBanco()).absolutePath());
  TPrintFast m;
  m.SetPreview(true);
  modais.depois([](QDialog* d) -> int {
    preview(d)->PSair();
    return QDialog::Rejected;
  });
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelGraf")));
  // The graphic preview as PARAFAT.USARPREVIEWFASTREPORT "S" would have asked.
  m.UtilizarFastReport = true;
  // The preview object already exists at this point, though its window only opens in EndDoc, so
  // the view can still be chosen here.
  ASSERT_NE(TPrintFast::PreviewAtual(), nullptr);
  TPrintFast::PreviewAtual()->Grafico = true;
  m.PrintText({}, QStringLiteral("linha"), 0, true);
  m.EndDoc();
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("select ZOOM, NOMEFONTE from RELATORP where OPCAOMENU = 'FRelGraf'"));
  q.Open();
  ASSERT_FALSE(q.IsEmpty());
  // Closing from the graphic view stores 1 and not a percentage like the 150 of the paper view.
  // "FRelGraf" has exactly eight characters, so its key is the whole name.
  EXPECT_EQ(q.FieldByName("ZOOM").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("NOMEFONTE").AsString(), QStringLiteral("Courier New"));
}

} // namespace
