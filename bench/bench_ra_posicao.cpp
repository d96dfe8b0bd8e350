// The open-payables position over a million payables (UDadosGrandesPagar):
// the position chart's figures, the summary's day rows and the position by
// date of the busiest branch, each through the program's path against its
// bare statement (grouped the same way) run on the same connection, best of
// three runs.
//
//   ORV_BENCH_DADOS=<folder> bench_ra_posicao
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/queries/UPosicaoGrafico.h"
#include "payables/queries/UPosicaoPorData.h"
#include "payables/queries/URelApSin.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

using namespace apoio_bench;

namespace {

qint64 raMelhor(const std::function<void()>& f)
{
  qint64 melhor = -1;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    const qint64 ms = t.elapsed();
    if (melhor < 0 || ms < melhor) melhor = ms;
  }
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
  int dias = 0;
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
    raLeTudo(q);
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
  int linhas = 0;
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
    raLeTudo(q);
  });
  relata("posicao por data", pp, pn);
  std::printf("  filial %s, linhas: %d\n", qPrintable(fp.CodEmpresa), linhas);
  return 0;
}
