// The open-payables position over a million payables (UDadosGrandesPagar):
// the position chart's figures, the summary's day rows and the position by
// date of the busiest branch, each through the program's path against its
// bare statement (grouped the same way) run on the same connection, best of
// three runs.
//
//   ORV_BENCH_DADOS=<folder> bench_ra_posicao [analitico]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/queries/UPosicaoGrafico.h"
#include "payables/queries/UPosicaoPorData.h"
#include "payables/queries/URapAnal.h"
#include "payables/queries/URelApSin.h"
#include "reporting/textprint/UPrintFast.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace apoio_bench;

namespace {

// Processor time of the process so far, in milliseconds.
qint64 raCpu()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Best elapsed time of three runs (the best processor time in *cpu).
qint64 raMelhor(const std::function<void()>& f, qint64* cpu = nullptr)
{
  qint64 melhor = -1, melhorCpu = -1;
  for (int i = 0, n = vezes(3); i < n; ++i) {
    QElapsedTimer t;
    t.start();
    const qint64 c0 = raCpu();
    f();
    const qint64 ms = t.elapsed(), c = raCpu() - c0;
    if (melhor < 0 || ms < melhor) melhor = ms;
    if (melhorCpu < 0 || c < melhorCpu) melhorCpu = c;
  }
  if (cpu) *cpu = melhorCpu;
  return melhor;
}

int raLeTudo(TConsulta& q)
{
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) ++n;
  return n;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBench");
  TConexaoBanco* c = cn.get();
  DataMovAtual = QStringLiteral("10/03/2024");
  const auto relata = [](const char* nome, qint64 programa, qint64 nu) {
    std::printf("%-28s programa %6lld ms   sql nu %6lld ms   razao %.2f\n", nome, programa, nu,
                nu > 0 ? double(programa) / double(nu) : 0.0);
  };
  // "analitico" as the argument measures the analytic report alone.
  const bool soAnalitico = argc > 1 && QLatin1String(argv[1]) == QLatin1String("analitico");
  bool divergiu = false;
  if (!soAnalitico) {
  // Chart.
  const qint64 gp = raMelhor([&] { TCalculoPosicaoGrafico::FCalcula(c, "", "", ""); });
  const qint64 gn = raMelhor([&] {
    TConsulta q(c);
    q.setSQL("SELECT CASE WHEN D.DT_VENCIMENTO < :D THEN 1 ELSE 0 END, COUNT(*), "
             "SUM(D.VALORDOCTO - D.VALORDESC - D.VALORPAGO) FROM DOCUPAG D "
             "WHERE (D.SITUACAO IN ('1', '3', '5') OR D.SITUACAO IS NULL OR D.SITUACAO = '') GROUP BY 1");
    q.Params().ParamByName("D").setAsDateTime(QDate(2024, 3, 10).startOfDay());
    q.Open();
    raLeTudo(q);
  });
  relata("grafico", gp, gn);
  std::printf("  cotacoes lidas: %d\n", TCalculoPosicaoGrafico::cotacoesLidas());
  // Summary, every branch and currency 01.
  TFiltroRelApSin fs;
  fs.CodMoeda = "01";
  int dias = 0, diasNu = 0;
  const qint64 sp = raMelhor([&] { dias = int(TRelApSinDados::FMontaResumo(c, fs).size()); });
  const qint64 sn = raMelhor([&] {
    TConsulta q(c);
    q.setSQL("SELECT D.DT_VENCIMENTO, MIN(D.DT_EMISSAO), SUM(D.VALORDOCTO - D.VALORPAGO - D.VALORDESC + D.JUROSMULTA) "
             "FROM DOCUPAG D INNER JOIN FORNECE F ON F.CODFORNEC = D.CODFORNEC "
             "WHERE D.CODEMPRESA BETWEEN :E1 AND :E2 AND D.DT_VENCIMENTO BETWEEN :V1 AND :V2 "
             "AND D.SITUACAO IN ('1', '3', '5') AND D.DT_EMISSAO BETWEEN :V1 AND :V2 AND D.CODMOEDA = :M "
             "GROUP BY 1 ORDER BY 1");
    q.Params().ParamByName("M").setAsString("01");
    q.Params().ParamByName("E1").setAsString("00");
    q.Params().ParamByName("E2").setAsString("99");
    q.Params().ParamByName("V1").setAsDateTime(QDate(1901, 1, 1).startOfDay());
    q.Params().ParamByName("V2").setAsDateTime(QDate(2999, 1, 1).startOfDay());
    q.Open();
    diasNu = raLeTudo(q);
  });
  relata("sintetico", sp, sn);
  std::printf("  dias: %d\n", dias);
  // Position by date of the busiest branch, the whole of 2024 by issue date.
  TConsulta b(c);
  b.setSQL("SELECT FIRST 1 CODEMPRESA, COUNT(*) FROM DOCUPAG GROUP BY 1 ORDER BY 2 DESC");
  b.Open();
  TFiltroPosPagData fp;
  fp.CodEmpresa = b.Fields(0).AsString().trimmed();
  fp.DataIni = QDate(2024, 1, 1);
  fp.DataFim = QDate(2024, 12, 31);
  int linhas = 0, linhasNu = 0;
  const qint64 pp = raMelhor([&] {
    TConsulta q(c);
    TPosicaoPorData::PAbre(q, fp);
    double total = 0;
    linhas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
      total += TPosicaoPorData::FValorAberto(q);
      ++linhas;
    }
  });
  const qint64 pn = raMelhor([&] {
    TConsulta q(c);
    q.setSQL(TPosicaoPorData::FSql(fp));
    q.Params().ParamByName("PCODEMPRESA").setAsString(fp.CodEmpresa);
    q.Params().ParamByName("PDATAINI").setAsDateTime(fp.DataIni.startOfDay());
    for (const char* n : {"PDATAFIM", "PDATAFIM1", "PDATAFIM2"})
      q.Params().ParamByName(n).setAsDateTime(fp.DataFim.startOfDay());
    q.Open();
    linhasNu = raLeTudo(q);
  });
  relata("posicao por data", pp, pn);
  std::printf("  filial %s, linhas: %d\n", qPrintable(fp.CodEmpresa), linhas);
  if (dias != diasNu || linhas != linhasNu) {
    std::fprintf(stderr, "os dois lados divergem: dias %d / %d, linhas %d / %d\n", dias, diasNu, linhas, linhasNu);
    divergiu = true;
  }
  }
  // The analytic report, layout "Completo", every branch and due date, to
  // the last page of the page model, against its bare statement.
  TFiltroRapAnal fa;
  fa.CodEmpresaIni = QStringLiteral("00");
  fa.CodEmpresaFim = QStringLiteral("99");
  fa.VencIni = QDate(1901, 1, 1);
  fa.VencFim = QDate(2999, 1, 1);
  fa.Layout = TRapAnalDados::kCompleto;
  TOpcoesRapAnal oa;
  oa.Layout = fa.Layout;
  oa.VencIniTexto = QStringLiteral("01/01/1901");
  oa.VencFimTexto = QStringLiteral("01/01/2999");
  int paginas = 0;
  qint64 apCpu = 0, anCpu = 0, an2Cpu = 0;
  const qint64 ap = raMelhor([&] {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    TImpressaoRapAnal imp(&motor, oa);
    TRapAnalDados::PImprimeConsulta(c, fa, imp);
    paginas = motor.PageNumber;
  }, &apCpu);
  TAnexoDireto anexo;
  size_t linhasAna = 0;
  const qint64 an = raMelhor([&] {
    linhasAna = anexo.linhas(TRapAnalDados::FSql(fa), {{"PARCODEMPRESA1", fa.CodEmpresaIni},
                                                      {"PARCODEMPRESA2", fa.CodEmpresaFim},
                                                      {"PARDATAINI", fa.VencIni},
                                                      {"PARDATAFIM", fa.VencFim}});
  }, &anCpu);
  relata("analitico", ap, an);
  // The same bare run over the statement the program opens (days as numbers).
  const qint64 an2 = raMelhor([&] {
    anexo.linhas(TRapAnalDados::FSql(fa, true), {{"PARCODEMPRESA1", fa.CodEmpresaIni},
                                                 {"PARCODEMPRESA2", fa.CodEmpresaFim},
                                                 {"PARDATAINI", fa.VencIni},
                                                 {"PARDATAFIM", fa.VencFim}});
  }, &an2Cpu);
  relata("analitico (dias numericos)", ap, an2);
  // The program's reading alone (no printing): the rows fetched forward
  // and read as the report reads them.
  qint64 lpCpu = 0;
  size_t linhasLidas = 0;
  const qint64 lp = raMelhor([&] {
    TConsulta q(c);
    q.setSomenteAvante(true);
    TRapAnalDados::PAbre(q, fa, true);
    const auto leitor = TRapAnalDados::FLeitor(q);
    TLinhaRapAnal l;
    linhasLidas = 0;
    while (leitor(l)) ++linhasLidas;
  }, &lpCpu);
  relata("analitico, so a leitura", lp, an2);
  // The window's path: its query opened whole (the progress bar takes the
  // row count), then printed row by row.
  qint64 ajCpu = 0;
  const qint64 aj = raMelhor([&] {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    TImpressaoRapAnal imp(&motor, oa);
    TConsulta q(c);
    TRapAnalDados::PAbre(q, fa, true);
    if (q.IsEmpty() || q.RecordCount() <= 0) return;
    imp.PImprime(TRapAnalDados::FLeitor(q));
  }, &ajCpu);
  relata("analitico, como a janela", aj, an2);
  relata("  como a janela, processador", ajCpu, an2Cpu);
  relata("analitico, processador", apCpu, anCpu);
  relata("  so a leitura", lpCpu, an2Cpu);
  relata("  (dias numericos)", apCpu, an2Cpu);
  std::printf("  linhas: %zu, paginas: %d\n", linhasAna, paginas);
  if (linhasLidas != linhasAna) {
    std::fprintf(stderr, "os dois lados divergem: %zu linhas lidas, %zu linhas nuas\n", linhasLidas, linhasAna);
    divergiu = true;
  }
  return divergiu ? 1 : 0;
}
