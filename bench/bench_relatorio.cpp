// Measures a text report of 10,000 lines from its first line until the
// preview window shows it (headless): run bin/bench_relatorio.
#include "UModoCurto.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include "core/controles/UExecutorModal.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 10,000 lines (a few hundred in the short mode).
const int g_linhas = apoio_bench::tamanho(10000, 300);
// Set while a preview is shown and never reset, so one short preview in any round makes main
// return 1.
bool g_previaIncompleta = false;

// One report: header, 10,000 lines of four columns, 60 lines a page.
double mede(bool preview)
{
  QElapsedTimer relogio;
  double mostrado = -1;
  // The lambda holds references to this call's clock and result, so it has to be replaced before
  // the function returns.
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    // Handles the pending show and paint events, so that the time taken below includes them.
    QCoreApplication::processEvents();
    const int linhas = d->findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"))->blockCount();
    mostrado = relogio.nsecsElapsed() / 1e6;
    if (linhas < g_linhas) {
      std::fprintf(stderr, "preview com %d linhas\n", linhas);
      g_previaIncompleta = true;
    }
    d->done(QDialog::Rejected);
    return int(QDialog::Rejected);
  });
  relogio.start();
  {
    // The inner block destroys the printer before the total is read, so its destructor counts in
    // the port time.
    TPrintFast m;
    m.SetPreview(preview);
    m.PrinterPort = QDir::currentPath() + QStringLiteral("/porta.prn");
    m.PageWidth = 120;
    m.HeaderData.Title1 = QStringLiteral("RELAÇÃO DE CONTAS A PAGAR");
    m.HeaderData.Left2 = QStringLiteral("EMPRESA DE TESTE LTDA");
    m.HeaderData.Left3 = QStringLiteral("Contas a Pagar");
    m.HeaderData.ColHeader1 = QStringLiteral("Documento,000;Fornecedor,015;Vencimento,070;Valor,100");
    m.BeginDoc();
    // Columns 0, 15, 70 and 100 match ColHeader1; i = 701 gives "0000000701", supplier 1 and the
    // value 9372.37.
    for (int i = 1; i <= g_linhas; ++i) {
      m.PrintText({}, QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')), 0, false);
      m.PrintText({}, QStringLiteral("FORNECEDOR NÚMERO %1 DE SÃO PAULO").arg(i % 700), 15, false);
      m.PrintText({}, QStringLiteral("05/03/2024"), 70, false);
      m.PrintText({}, m.FormatNumber(QStringLiteral("###,###,##0.00"), i * 13.37), 100, true);
    }
    m.EndDoc();
  }
  const double total = relogio.nsecsElapsed() / 1e6;
  TExecutorModal::setExecutor({});
  // The preview time stays at -1 if the executor was never called.
  return preview ? mostrado : total;
}

// Sorts its own copy; needs at least one value. Seven values give index 3, an even count the upper
// middle one.
double mediana(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
  // Must come before QApplication, whose constructor picks the platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir pasta;
  // mede builds the port file's path from the current directory, so the output goes away with the
  // temporary folder.
  QDir::setCurrent(pasta.path());
  std::vector<double> previa, porta;
  const int rodadas = apoio_bench::vezes(7);
  for (int i = 0; i < rodadas; ++i) {
    previa.push_back(mede(true));
    porta.push_back(mede(false));
  }
  std::printf("relatório de %d linhas (páginas de 60 linhas), mediana de %d:\n", g_linhas, rodadas);
  std::printf("  até a visualização mostrada: %.1f ms\n", mediana(previa));
  std::printf("  impresso numa porta (arquivo): %.1f ms\n", mediana(porta));
  return g_previaIncompleta ? 1 : 0;
}
