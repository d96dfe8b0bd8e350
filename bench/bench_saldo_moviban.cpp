// The bank balance procedure of the update (AJUSTA_SALDO_MOVIBAN) against
// the bare statements it stands for: the same accounts' movements read in
// date and order-number order and each row's running balance written back.
// Both sides leave the same balances; the time is the process's CPU time
// (the embedded engine runs in it).
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <QStringList>
#include <functional>

using namespace apoio_bench;

namespace {

constexpr int kContas = 20;
const int kMovimentos = apoio_bench::tamanho(500, 20); // per account

QString conta(int i) { return QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')); }

void prepara(TConexaoBanco* cn)
{
  cn->iniciarTransacao();
  TConsulta q(cn);
  q.setSQL(QStringLiteral("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, "
                          "VALORMOV, VLRSALDO) VALUES ('01', '0001', '00001', :CONTA, :DATA, :NUMORD, '001', :DC, :V, 0)"));
  int numord = 0;
  for (int c = 0; c < kContas; ++c)
    for (int i = 0; i < kMovimentos; ++i) {
      q.ParamByName("CONTA").setAsString(conta(c));
      q.ParamByName("DATA").setAsDateTime(QDate(2024, 1, 1).addDays(i / 5).startOfDay());
      q.ParamByName("NUMORD").setAsString(QString::number(++numord).rightJustified(12, '0'));
      q.ParamByName("DC").setAsString(i % 3 == 1 ? "D" : "C");
      q.ParamByName("V").setAsFloat(10 + (i * 37) % 500);
      q.ExecSQL();
    }
  cn->confirmar();
}

QString resumo(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*), CAST(SUM(VLRSALDO) AS NUMERIC(18,2)) FROM MOVIBAN"));
  q.Open();
  return q.Fields(0).AsString() + "/" + q.Fields(1).AsString();
}

void zera(TConexaoBanco* cn)
{
  cn->iniciarTransacao();
  executa(cn, QStringLiteral("UPDATE MOVIBAN SET VLRSALDO = 0"));
  cn->confirmar();
}

// Times `lado` (the balances zeroed before, the summary read after, both
// outside the time) in one transaction per round.
void mede(benchmark::State& st, const char* nome, const std::function<void(TConexaoBanco*)>& lado)
{
  auto cn = conectar(nome);
  QString r;
  for (auto _ : st) {
    st.PauseTiming();
    zera(cn.get());
    st.ResumeTiming();
    cn->iniciarTransacao();
    lado(cn.get());
    cn->confirmar();
    st.PauseTiming();
    r = resumo(cn.get());
    st.ResumeTiming();
  }
  st.SetLabel(r.toStdString());
}

void BM_ProcedimentoDaAtualizacao(benchmark::State& st)
{
  mede(st, "CnProc", [](TConexaoBanco* cn) {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("EXECUTE PROCEDURE AJUSTA_SALDO_MOVIBAN('01', '0001', '00001', :CONTA)"));
    for (int c = 0; c < kContas; ++c) {
      q.ParamByName("CONTA").setAsString(conta(c));
      q.ExecSQL();
    }
  });
}

void BM_ComandosDiretos(benchmark::State& st)
{
  mede(st, "CnBare", [](TConexaoBanco* cn) {
    TConsulta le(cn);
    le.setSQL(QStringLiteral("SELECT DATAMOV, NUMORD, VALORMOV, DC FROM MOVIBAN WHERE CODEMPRESA = '01' AND CODBANCO = "
                             "'0001' AND CODAGEN = '00001' AND CONTA = :CONTA ORDER BY CODEMPRESA, CODBANCO, CODAGEN, "
                             "CONTA, DATAMOV, NUMORD"));
    TConsulta grava(cn);
    grava.setSQL(QStringLiteral("UPDATE MOVIBAN SET VLRSALDO = :SALDO WHERE CODEMPRESA = '01' AND CODBANCO = '0001' AND "
                                "CODAGEN = '00001' AND CONTA = :CONTA AND DATAMOV = :DATA AND NUMORD = :NUMORD"));
    for (int c = 0; c < kContas; ++c) {
      le.ParamByName("CONTA").setAsString(conta(c));
      le.Open();
      double saldo = 0;
      for (; !le.Eof(); le.Next()) {
        const double v = le.Fields(2).AsFloat();
        saldo += le.Fields(3).AsString() == QLatin1String("D") ? -v : v;
        grava.ParamByName("SALDO").setAsFloat(saldo);
        grava.ParamByName("CONTA").setAsString(conta(c));
        grava.ParamByName("DATA").setAsDateTime(le.Fields(0).AsDateTime());
        grava.ParamByName("NUMORD").setAsString(le.Fields(1).AsString());
        grava.ExecSQL();
      }
      le.Close();
    }
  });
}

} // namespace

// Repetitions of every case (the command line's --benchmark_repetitions wins).
const int kRepeticoes = (apoio_bench::repeticoesPadrao() = 3);

// Alternating rounds of both sides.
BENCHMARK(BM_ProcedimentoDaAtualizacao)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3))->MeasureProcessCPUTime();
BENCHMARK(BM_ComandosDiretos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3))->MeasureProcessCPUTime();

int main(int argc, char** argv) { return rodaBench(argc, argv, QStringLiteral("SALDOMOVIBAN.FDB"), prepara); }
