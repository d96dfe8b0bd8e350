// The text print engine alone: 200,000 report lines of 150 columns (accented
// names, values, a page header every 60 lines) printed to memory with the
// lines kept, and printed to a file with its page file. Best of three runs,
// elapsed and processor time, and the cost of one line.
//
//   bench_print_fast [linhas]
#include "UModoCurto.h"
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

qint64 bpfCpu()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void bpfMede(const char* nome, int linhas, const std::function<void()>& f)
{
  qint64 melhor = -1, melhorCpu = -1;
  for (int i = 0, n = apoio_bench::vezes(3); i < n; ++i) {
    QElapsedTimer t;
    t.start();
    const qint64 c0 = bpfCpu();
    f();
    const qint64 ms = t.elapsed(), c = bpfCpu() - c0;
    if (melhor < 0 || ms < melhor) melhor = ms;
    if (melhorCpu < 0 || c < melhorCpu) melhorCpu = c;
  }
  std::printf("%-22s %7lld ms  processador %7lld ms  %.2f us/linha\n", nome, melhor, melhorCpu,
              1000.0 * double(melhorCpu) / double(linhas));
}

// A thousand different lines, built once.
const QStringList& bpfLinhas()
{
  static const QStringList linhas = [] {
    const QString nomes[] = {QStringLiteral("Distribuidora Ação e Construção Ltda"), QStringLiteral("Padaria São João"),
                             QStringLiteral("Comércio de Peças Irmãos Araújo")};
    QStringList r;
    for (int i = 0; i < 1000; ++i)
      r << QStringLiteral("01  %1 %2 DP %3 05/03/2024 10/04/2024 %4  1010101")
             .arg(i, 6, 10, QLatin1Char('0'))
             .arg(nomes[i % 3].leftJustified(39))
             .arg(i * 7919, 15)
             .arg(1234.56 + i, 10, 'f', 2);
    return r;
  }();
  return linhas;
}

void bpfImprime(TPrintFast& m, int linhas)
{
  m.QtLines = 60;
  m.PageWidth = 152;
  m.HeaderData.Title1 = QStringLiteral("RELATORIO DE CONTAS A PAGAR ANALITICO");
  m.HeaderData.Title2 = QStringLiteral("Período: 01/01/1901 a 01/01/2999");
  m.HeaderData.Left2 = QStringLiteral("Filial São Paulo");
  m.HeaderData.ColHeader1 = QStringLiteral("EMP FORNECEDOR                     TD DOCUMENTO      VALOR, 000");
  m.BeginDoc();
  for (int i = 0; i < linhas; ++i) m.PrintText({}, bpfLinhas().at(i % bpfLinhas().size()), 0, true);
  m.NewPage();
  m.EndDoc();
}

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int linhas = argc > 1 ? std::atoi(argv[1]) : apoio_bench::tamanho(200000, 300);
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());
  int paginas = 0, paginasArquivo = 0;
  bpfMede("memoria", linhas, [&] {
    TPrintFast m;
    m.GerarRelatorioMemoria = true;
    m.ForcarGuardarConteudo = true;
    bpfImprime(m, linhas);
    paginas = m.PageNumber;
  });
  bpfMede("arquivo e paginas", linhas, [&] {
    TPrintFast m;
    m.PrinterPort = pasta.filePath(QStringLiteral("porta.prn"));
    m.SetOutputFile(pasta.filePath(QStringLiteral("paginas.txt")));
    bpfImprime(m, linhas);
    paginasArquivo = m.PageNumber;
  });
  std::printf("  linhas: %d, paginas: %d\n", linhas, paginas);
  // Both ways print the same pages.
  if (paginas < 1 || paginas != paginasArquivo) {
    std::fprintf(stderr, "páginas diferentes: %d na memória, %d no arquivo\n", paginas, paginasArquivo);
    return 1;
  }
  return 0;
}
