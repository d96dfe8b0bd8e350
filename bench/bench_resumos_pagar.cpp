// The open-payables summaries over a million payables (UDadosGrandesPagar):
// per due date, per supplier, the busiest month's calendar, each through the
// program's path against the bare grouped statement of the same result run
// through the same client layer, every row read. Each case timed 3 times.
// The balances report and the payables-and-cheques report are printed into a
// page kept in memory, the latter against its UNION run bare on the client
// library with every row fetched and decoded.
//
//   bench_resumos_pagar [part of a case name: only the cases holding it]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "payables/queries/URelPagarCh.h"
#include "payables/queries/UResumosPagar.h"
#include "reporting/textprint/UPrintFast.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>

namespace {

using namespace apoio_bench;

const QString kRbValor = QStringLiteral(
  "COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORPAGO, 0) - COALESCE(D.VALORDESC, 0) + COALESCE(D.JUROSMULTA, 0)");

size_t rbNu(TConexaoBanco* cn, const QString& sql, const QDate& ini, const QDate& fim)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(ini, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(fim, QTime(0, 0)));
  q.Open();
  size_t n = 0;
  double s = 0;
  for (; !q.Eof(); q.Next(), ++n) s += q.Fields(q.FieldCount() - 1).AsFloat();
  (void)s;
  return n;
}

QString g_rbFiltro;
// The rows each case gave, by its name ("<case>/programa", "<case>/sql_nu").
std::map<QByteArray, size_t> g_rbLinhas;

// The best of three, wall clock and the process's processor time.
void rbMede(const char* nome, const std::function<size_t()>& f)
{
  if (!g_rbFiltro.isEmpty() && !QString::fromLatin1(nome).contains(g_rbFiltro)) return;
  qint64 melhor = -1, melhorCpu = -1;
  size_t n = 0;
  for (int i = 0, vezes = apoio_bench::vezes(3); i < vezes; ++i) {
    QElapsedTimer t;
    t.start();
    const std::clock_t c0 = std::clock();
    n = f();
    const qint64 ms = t.elapsed();
    const qint64 cpu = qint64((std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
    if (melhor < 0 || ms < melhor) melhor = ms;
    if (melhorCpu < 0 || cpu < melhorCpu) melhorCpu = cpu;
  }
  std::printf("%-28s %8lld ms %8lld ms cpu  %zu linhas\n", nome, qint64(melhor), qint64(melhorCpu), n);
  std::fflush(stdout);
  g_rbLinhas[QByteArray(nome)] = n;
}

// False when a program side and its bare side gave different numbers of rows.
bool rbLadosConferem()
{
  bool conferem = true;
  for (const auto& [nome, linhas] : g_rbLinhas) {
    // The month's values come one per day of the month, the statement's rows
    // one per day with payables.
    if (!nome.endsWith("/programa") || nome == "mes/programa") continue;
    const auto nu = g_rbLinhas.find(nome.chopped(9) + "/sql_nu");
    if (nu == g_rbLinhas.end() || nu->second == linhas) continue;
    std::fprintf(stderr, "%s: os dois lados divergem (%zu e %zu linhas)\n", nome.constData(), linhas, nu->second);
    conferem = false;
  }
  return conferem;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  if (argc > 1) g_rbFiltro = QString::fromLocal8Bit(argv[1]);
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBench");
  TConexaoBanco* db = cn.get();
  TFiltroCoAPAna f;
  f.CodEmpresa1 = QStringLiteral("00");
  f.CodEmpresa2 = QStringLiteral("99");
  f.DataIni = QDate(1901, 1, 1);
  f.DataFim = QDate(2999, 1, 1);
  f.CodMoeda = QStringLiteral("01");
  const QDate mov(2024, 6, 30);
  const QString where = QStringLiteral(" FROM DOCUPAG D JOIN FORNECE F ON F.CODFORNEC = D.CODFORNEC"
                                       " WHERE D.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                                       " AND D.SITUACAO IN ('1', '3', '5')");
  rbMede("sintetico/programa", [&] { return size_t(FLinhasSinteticoRs(db, f, mov).size()); });
  rbMede("sintetico/sql_nu", [&] {
    return rbNu(db, "SELECT D.DT_VENCIMENTO, D.CODMOEDA, SUM(" + kRbValor + ")" + where +
                      " GROUP BY D.DT_VENCIMENTO, D.CODMOEDA ORDER BY D.DT_VENCIMENTO",
                f.DataIni, f.DataFim);
  });
  rbMede("saldos/programa", [&] { return size_t(FLinhasSaldoRs(db, f, mov).size()); });
  rbMede("saldos/sql_nu", [&] {
    return rbNu(db, "SELECT D.CODFORNEC, F.NOME, SUM(" + kRbValor + ")" + where +
                      " GROUP BY D.CODFORNEC, F.NOME ORDER BY D.CODFORNEC",
                f.DataIni, f.DataFim);
  });
  // The busiest month of open payables.
  TConsulta q(db);
  q.setSQL(QStringLiteral("SELECT FIRST 1 EXTRACT(YEAR FROM DT_VENCIMENTO), EXTRACT(MONTH FROM DT_VENCIMENTO), COUNT(*)"
                          " FROM DOCUPAG WHERE SITUACAO IN ('1', '3') GROUP BY 1, 2 ORDER BY 3 DESC"));
  q.Open();
  const int ano = q.Fields(0).AsInteger(), mes = q.Fields(1).AsInteger();
  std::printf("mes mais cheio: %02d/%d (%d documentos)\n", mes, ano, q.Fields(2).AsInteger());
  const QDate ini(ano, mes, 1), fim(ano, mes, ini.daysInMonth());
  rbMede("mes/programa", [&] { return size_t(FValoresMesRs(db, "00", "99", {}, "01", mes, ano).size()); });
  rbMede("mes/sql_nu", [&] {
    return rbNu(db, "SELECT D.DT_VENCIMENTO, D.CODMOEDA, SUM(" + kRbValor + ") FROM DOCUPAG D"
                      " WHERE D.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim AND D.SITUACAO IN ('1', '3')"
                      " AND D.CODEMPRESA BETWEEN '00' AND '99'"
                      " GROUP BY D.DT_VENCIMENTO, D.CODMOEDA",
                ini, fim);
  });
  // The balances report: the supplier lines and totals printed.
  TConexaoBanco* classico = TConexoesPrograma::get()->DbOrvalis();
  classico->setCaminhoBanco(g_banco);
  classico->setUsuario("SYSDBA");
  classico->setSenha("masterkey");
  classico->conectar();
  rbMede("relsaldos/programa", [&] {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    motor.PageWidth = kLarguraRelSaldoRs;
    TTotaisRs totais;
    const QList<TLinhaSaldoRs> linhas = FLinhasSaldoRs(db, f, mov, &totais);
    for (const QString& linha : FCorpoRelSaldoRs(linhas, totais)) motor.PrintText({}, linha, 0, true);
    motor.NewPage();
    motor.EndDoc();
    return size_t(linhas.size());
  });
  rbMede("relsaldos/sql_nu", [&] {
    return rbNu(db, "SELECT D.CODFORNEC, F.NOME, SUM(" + kRbValor + ")" + where +
                      " GROUP BY D.CODFORNEC, F.NOME ORDER BY D.CODFORNEC",
                f.DataIni, f.DataFim);
  });
  // The payables-and-cheques report over everything, totalled by due date.
  TFiltroRelPagarCh fc;
  fc.CodEmpresa1 = QStringLiteral("00");
  fc.CodEmpresa2 = QStringLiteral("99");
  fc.DataIni = fc.DataEmissaoIni = QDate(1901, 1, 1);
  fc.DataFim = fc.DataEmissaoFim = QDate(2999, 1, 1);
  rbMede("pagarch/programa", [&] {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    const QList<TLinhaRelPagarCh> linhas = FLinhasRelPagarCh(db, fc);
    PImprimeRelPagarCh(&motor, linhas, true, QStringLiteral("01/01/1901"), QStringLiteral("01/01/2999"));
    return size_t(linhas.size());
  });
  TAnexoDireto anexo;
  rbMede("pagarch/sql_nu", [&] {
    return anexo.linhas(FSqlRelPagarCh(fc), {{"PCODEMPRESA1", fc.CodEmpresa1}, {"PCODEMPRESA2", fc.CodEmpresa2},
                                            {"PDATAINI", fc.DataIni}, {"PDATAFIM", fc.DataFim},
                                            {"PDATAEMISSAOINI", fc.DataEmissaoIni}, {"PDATAEMISSAOFIM", fc.DataEmissaoFim}});
  });
  return rbLadosConferem() ? 0 : 1;
}
