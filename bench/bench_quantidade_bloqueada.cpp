// Measures the recompute of blocked quantities that the update runs when it
// numbers the stock reservations: 100,000 reservation items over 20,000
// product grades of two branches, every COMPPROD row off by one, through the
// update routine and through the bare UPDATE written by hand. Each side runs
// several times, alternating; CPU time of the process (the embedded engine
// works in it) and wall time. Embedded database created for the run.
//
// Then the up-to-date run of the update on the same database, with the
// repairs and link writing of every run and without them (the same engine,
// those entries left out of its register), alternating.
//
//   bench_quantidade_bloqueada [rounds]
#include "UModoCurto.h"
#include "UCriaBancoBench.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UCriacaoBanco.h"
#include "schema/steps/UCorrecoesCadaAtualizacao.h"
#include "schema/steps/URegistroPassos.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

void qbb_executa(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

double qbb_cpuMs()
{
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct TMedida {
  double cpu;
  double parede;
};

// Every row off before a side runs, committed outside the measure.
void qbb_desfaz(TConexaoBanco* cn)
{
  cn->iniciarTransacao();
  qbb_executa(cn, "UPDATE COMPPROD SET QUANTBLOQUEADA = -1");
  cn->confirmar();
}

template <typename F> TMedida qbb_mede(F lado)
{
  QElapsedTimer t;
  t.start();
  const double c0 = qbb_cpuMs();
  lado();
  return {qbb_cpuMs() - c0, t.nsecsElapsed() / 1e6};
}

// The register of the newer run without the every-run entries this bench
// weighs: the repairs before the dictionary repair from place 2 on, and the
// ICMS move and the video links right after it.
TRegistroPassosNovos qbb_semCorrecoes()
{
  TRegistroPassosNovos todos, r;
  PRegistraPassosNovos(todos);
  for (const TMomentoPasso momento : {TMomentoPasso::CorrecoesAntesDaValidacao, TMomentoPasso::AposValidacao,
                                      TMomentoPasso::Passos, TMomentoPasso::Finais, TMomentoPasso::AposLiberarTrava})
    for (const auto& p : todos.doMomento(momento)) {
      const bool desta = (momento == TMomentoPasso::CorrecoesAntesDaValidacao && p.ordem >= 2) ||
                         (momento == TMomentoPasso::AposValidacao && p.ordem < 1);
      if (!desta) r.adiciona(p);
    }
  return r;
}

double qbb_mediana(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : apoio_bench::vezes(5);
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());
  const QString caminho = pasta.path() + "/BENCH.FDB";
  try {
    apoio_bench::criaBanco(caminho);
    TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnBench"));
    cn.setCaminhoBanco(caminho);
    cn.setUsuario(QStringLiteral("SYSDBA"));
    cn.setSenha(QStringLiteral("masterkey"));
    cn.conectar();
    // The reservations are loaded with their blocking triggers off, so that
    // every product's blocked quantity is left for the repair to put right.
    qbb_executa(&cn, "CREATE INDEX RESERVASI_PRODUTO ON RESERVASI (CODPROD, CODGRADE)");
    qbb_executa(&cn, "ALTER TRIGGER RESERVASI_AI0 INACTIVE");
    qbb_executa(&cn, "DELETE FROM PARAFAT");
    qbb_executa(&cn, "INSERT INTO PARAFAT (USARESERVA) VALUES ('S')");
    const int kItens = apoio_bench::tamanho(100000, 500), kProdutos = apoio_bench::tamanho(10000, 100);
    qbb_executa(&cn, QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                       "WHILE (I < %1) DO BEGIN "
                       "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', "
                       "LPAD(:I, 6, '0'), 'G1', 0); "
                       "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('02', "
                       "LPAD(:I, 6, '0'), 'G1', 0); "
                       "I = I + 1; END "
                       "I = 0; WHILE (I < 1000) DO BEGIN "
                       "INSERT INTO RESERVASC (CODRESERVA, CODEMPRESA) VALUES (:I + 1, IIF(MOD(:I, 2) = 0, '01', '02')); "
                       "I = I + 1; END "
                       "I = 0; WHILE (I < %2) DO BEGIN "
                       "INSERT INTO RESERVASI (CODRESERVA, CODPROD, CODGRADE, SEQUENCIA, QUANTIDADE, BAIXADO) "
                       "VALUES (MOD(:I, 1000) + 1, LPAD(MOD(:I * 7, %1), 6, '0'), 'G1', :I, 1, 'N'); "
                       "I = I + 1; END END")
                       .arg(kProdutos)
                       .arg(kItens));
    qbb_executa(&cn, "ALTER TRIGGER RESERVASI_AI0 ACTIVE");

    TAtualizacaoBaseDados motor(&cn, {}, [](const QString& t, const QString& d) {
      std::fprintf(stderr, "%s | %s\n", t.toUtf8().constData(), d.toUtf8().constData());
    }, false);
    const QString nua = QStringLiteral(
      "UPDATE COMPPROD C SET C.QUANTBLOQUEADA = COALESCE((SELECT SUM(I.QUANTIDADE) FROM RESERVASI I JOIN RESERVASC R "
      "ON R.CODRESERVA = I.CODRESERVA WHERE R.CODEMPRESA = C.CODEMPRESA AND I.CODPROD = C.CODPROD AND I.CODGRADE = "
      "C.CODGRADE), 0) WHERE C.QUANTBLOQUEADA IS NOT NULL AND C.QUANTBLOQUEADA <> COALESCE((SELECT SUM(I.QUANTIDADE) "
      "FROM RESERVASI I JOIN RESERVASC R ON R.CODRESERVA = I.CODRESERVA WHERE R.CODEMPRESA = C.CODEMPRESA AND "
      "I.CODPROD = C.CODPROD AND I.CODGRADE = C.CODGRADE), 0)");
    std::vector<double> cpuPrograma, cpuNua, paredePrograma, paredeNua;
    // The blocked total each side leaves: they must agree.
    const auto bloqueado = [&] {
      TConsulta q(&cn);
      q.setSQL("SELECT SUM(QUANTBLOQUEADA), COUNT(*) FROM COMPPROD");
      q.Open();
      return QStringLiteral("%1 em %2 linhas").arg(q.Fields(0).AsFloat()).arg(q.Fields(1).AsInteger());
    };
    QString totalRotina, totalNua;
    for (int r = 0; r < rodadas; ++r) {
      // The sides take turns at going first: the first after the undo also
      // sweeps the versions it left behind.
      const auto rotina = [&] {
        qbb_desfaz(&cn);
        const TMedida m = qbb_mede([&] { PRecalculaQuantidadeBloqueada(motor); });
        totalRotina = bloqueado();
        return m;
      };
      const auto direta = [&] {
        qbb_desfaz(&cn);
        const TMedida m = qbb_mede([&] {
          cn.iniciarTransacao();
          qbb_executa(&cn, nua);
          cn.confirmar();
        });
        totalNua = bloqueado();
        return m;
      };
      TMedida p{}, n{};
      if (r % 2 == 0) {
        p = rotina();
        n = direta();
      } else {
        n = direta();
        p = rotina();
      }
      cpuPrograma.push_back(p.cpu);
      paredePrograma.push_back(p.parede);
      cpuNua.push_back(n.cpu);
      paredeNua.push_back(n.parede);
      std::printf("rodada %d: rotina %8.1f ms CPU (%8.1f parede)  UPDATE nu %8.1f ms CPU (%8.1f parede)\n", r + 1, p.cpu,
                  p.parede, n.cpu, n.parede);
    }
    std::printf("bloqueado: rotina %s, UPDATE nu %s\n", qPrintable(totalRotina), qPrintable(totalNua));
    if (totalRotina != totalNua) {
      std::fprintf(stderr, "os dois lados divergem\n");
      return 1;
    }
    TConsulta q(&cn);
    q.setSQL("SELECT SUM(QUANTBLOQUEADA) FROM COMPPROD");
    q.Open();
    const double mp = qbb_mediana(cpuPrograma), mn = qbb_mediana(cpuNua);
    std::printf("%d itens de reserva, %d linhas de COMPPROD (bloqueado total %.0f)\n", kItens, 2 * kProdutos,
                q.Fields(0).AsFloat());
    std::printf("mediana CPU: rotina %.1f ms, UPDATE nu %.1f ms, razão %.2f (parede %.1f / %.1f)\n", mp, mn, mp / mn,
                qbb_mediana(paredePrograma), qbb_mediana(paredeNua));

    // The up-to-date run, with and without the every-run entries.
    std::vector<double> cpuCom, cpuSem;
    for (int r = 0; r < rodadas; ++r) {
      TAtualizacaoBaseDados com(&cn, {}, {}, false);
      TAtualizacaoBaseDados sem(&cn, {}, {}, false);
      sem.passos() = qbb_semCorrecoes();
      cpuCom.push_back(qbb_mede([&] { com.PExecutaAtualizacao(); }).cpu);
      cpuSem.push_back(qbb_mede([&] { sem.PExecutaAtualizacao(); }).cpu);
      std::printf("rodada %d: atualização em dia com as correções %8.1f ms CPU, sem %8.1f ms CPU\n", r + 1,
                  cpuCom.back(), cpuSem.back());
    }
    std::printf("mediana CPU da atualização em dia: com %.1f ms, sem %.1f ms, razão %.2f\n", qbb_mediana(cpuCom),
                qbb_mediana(cpuSem), qbb_mediana(cpuCom) / qbb_mediana(cpuSem));
    cn.desconectar();
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
    return 1;
  }
  return 0;
}
