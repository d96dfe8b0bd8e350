// How long a cash receipt at the counter waits while a bank return run of
// 3,000 titles settles receivables of the same branch with their cash
// movements on the same day. The run (a business object of its own on an
// attachment of its own, in a thread) settles title after title in one
// transaction; once a tenth of its titles is settled, another workstation
// receives a receivable of the branch in cash and commits: its time from
// the start of its receipt to its commit is the counter's wait.
//
// Two cases: the run in a transaction its caller began and ends, which
// moves the day's cash balance movement by movement and so holds the day's
// balance row from its first cash title to its commit (how every run moved
// it before); and the run in a transaction of its own, which moves the
// day's balance once, just before it commits. Counters: espera_balcao_s (the
// counter's wait, goal under one second), corrida_s (the run, start to
// commit), titulos, balcao_antes_do_fim (receipts committed while the run
// was still going).
//
//   bench_espera_caixa_retorno [--benchmark_min_time=...]
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include <benchmark/benchmark.h>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

namespace {

using namespace apoio_bench;

const int kTitulos = apoio_bench::tamanho(3000, 100);
// Rounds of each case, each with receivables of its own.
constexpr int kRodadas = 4;
int g_rodada = 0;

QString documento(int i) { return QStringLiteral("E%1").arg(i, 7, 10, QChar('0')); }
QString balcao(int rodada) { return QStringLiteral("BALCAO%1").arg(rodada, 3, 10, QChar('0')); }
QString nossoNumero(int i) { return QStringLiteral("%1").arg(i + 1, 9, 10, QChar('0')); }

void prepara(TConexaoBanco* cn)
{
  // The receipt's closing numbers come through the shared connection.
  qputenv("CAMINHOBANCOORVALIS", g_banco.toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", "masterkey");
  preparaPagar(cn);
  SistemaAtual = "REC";
  EmpresaAtual = "01";
  DataMovAtual = "10/03/2024";
  for (const char* sql : {
         "DELETE FROM PARAREC",
         "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, LIBERACLIENTELIQUIDACAO, FORMAPGTOCOBBAN, FORMAPGTOCARTORIO, "
         "GERACAIXADELIQUIDACOES, GERABANCOCONCILIADO, GERAUMMOVIBAN, USARDTCREDLIQ) VALUES ('070', 'N', 0, '01', "
         "'01', 'S', 'N', 1, 0)",
         "DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPRECEBER) VALUES ('S')",
         "DELETE FROM PARABAN",
         "INSERT INTO PARABAN (RECRIAREGCONCILIACAO, GRAVADESPESASBANCARIAS, GERAMOVIBANDESPBANCARIA, CONTACXTARIFA) "
         "VALUES ('N', 'S', 0, '0000050')",
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
         "VALUES ('070', '7', '3', '3', '3', 'N', 'N')",
         "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'COBRANCA', 'B', '007')",
         "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')",
         "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
         "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000007', 'CLIENTE DO BALCAO', "
         "'11122233344', 'S')",
         "DELETE FROM SALDOST WHERE CODEMPRESA = '01'",
         "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-01-01', 'S', 1000)",
       })
    executa(cn, QString::fromUtf8(sql));
  TTransacao t(cn);
  TConsulta q(cn);
  q.setSQL("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA, CODBANCO, NOSSONUMERO, CONTACXA, STATUS_BOLETO) VALUES "
           "('01', 'DP', :D, '00000007', '2024-02-01', '2024-03-01', 100, 0, 0, '1', '1', '01', '0001', :N, "
           "'0000011', 1)");
  for (int i = 0; i < 2 * kRodadas * kTitulos; ++i) {
    q.ParamByName("D").setAsString(documento(i));
    q.ParamByName("N").setAsString(nossoNumero(i));
    q.ExecSQL();
  }
  for (int r = 0; r < 2 * kRodadas; ++r) {
    q.ParamByName("D").setAsString(balcao(r));
    q.ParamByName("N").setAsString(QString());
    q.ExecSQL();
  }
  t.confirmar();
}

// The counter's cash receipt of its receivable on 10/03/2024.
TLiquidacaoReceber recebimentoNoBalcao(int rodada)
{
  TLiquidacaoReceber l;
  l.CodEmpresa = "01";
  l.CodCliente = "00000007";
  l.TipoDocto = "DP";
  l.CodDocto = balcao(rodada);
  l.SituacaoVista = "1";
  l.ValorDoctoVisto = 100;
  l.CodOper = "070";
  l.DtPagamento = QDate(2024, 3, 10);
  l.ValorPago = 100;
  l.CodForma = "02";
  l.Caixa = true;
  l.ContaCxa = "0000011";
  return l;
}

// The branch's cash balance at the end of 10/03/2024.
double saldoDoDia(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL("SELECT FIRST 1 COALESCE(SALDO, 0) FROM SALDOST WHERE CODEMPRESA = '01' AND DATASALDO <= '2024-03-10' "
           "ORDER BY DATASALDO DESC");
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

int liquidados(TConexaoBanco* cn, int primeiro)
{
  TConsulta q(cn);
  q.setSQL("SELECT COUNT(*) FROM DOCUREC WHERE SITUACAO = '2' AND CODDOCTO BETWEEN :A AND :B");
  q.ParamByName("A").setAsString(documento(primeiro));
  q.ParamByName("B").setAsString(documento(primeiro + kTitulos - 1));
  q.Open();
  return q.Fields(0).AsInteger();
}

// `transacaoPropria`: the run begins and commits its transaction itself;
// otherwise its caller does, around it.
void BM_EsperaDoBalcao(benchmark::State& state, bool transacaoPropria)
{
  auto corrida = conectar("CnCorrida");
  auto estacao = conectar("CnBalcao");
  double esperaTotal = 0, corridaTotal = 0;
  int recebidosDuranteACorrida = 0;
  for (auto _ : state) {
    const int rodada = g_rodada++;
    if (rodada >= 2 * kRodadas) {
      state.SkipWithError("recebíveis esgotados");
      break;
    }
    const int primeiro = rodada * kTitulos;
    const double saldoAntes = saldoDoDia(corrida.get());
    std::atomic<int> feitos{0};
    std::atomic<bool> acabou{false};
    QString falha;
    QElapsedTimer relogioCorrida;
    relogioCorrida.start();
    std::thread run([&] {
      try {
        TProcessaRetornoBO bo(corrida.get());
        bo.EsperaEntreTentativas = [] { QThread::msleep(20); };
        if (!transacaoPropria) corrida->iniciarTransacao();
        TInicioRetorno inicio;
        inicio.CodBanco = "0001";
        inicio.DataMovimento = QDate(2024, 3, 10);
        bo.PIniciaProcessamento(inicio);
        for (int i = primeiro; i < primeiro + kTitulos; ++i) {
          TTituloRetorno& t = bo.Titulo();
          t.PLimpaTitulo();
          t.EmpresaConta = t.EmpresaContaTarifa = "01";
          t.AgenciaConta = t.AgenciaContaTarifa = "00001";
          t.NumeroConta = t.NumeroContaTarifa = "12345";
          t.CodDoctoDoc.clear();
          t.TipoDoctoDoc.clear();
          t.ClienteDoc.clear();
          t.EmpresaDoc = "01";
          t.NossoNumero = nossoNumero(i);
          t.VlrPago = 100;
          t.CodOcorrencia = "06";
          t.DtMovimento = "10/03/2024";
          t.DtOcorrencia = "09/03/2024";
          bo.PLiquidaTitulo();
          ++feitos;
        }
        bo.PFinalizaProcessamento();
        if (!transacaoPropria) corrida->confirmar();
      } catch (const EErro& e) {
        falha = e.mensagem();
        if (corrida->emTransacao()) corrida->cancelar();
      }
      acabou = true;
    });
    while (feitos < kTitulos / 10 && !acabou) QThread::msleep(1);
    QElapsedTimer relogio;
    relogio.start();
    QString recusa;
    try {
      TLiquidacaoReceberBO r(estacao.get());
      r.setEspera([] { QThread::msleep(20); });
      r.FLiquidar(recebimentoNoBalcao(rodada));
    } catch (const EErro& e) {
      recusa = e.mensagem();
    }
    const double espera = relogio.nsecsElapsed() / 1e9;
    const bool antesDoFim = !acabou;
    run.join();
    const double duracao = relogioCorrida.nsecsElapsed() / 1e9;
    esperaTotal += espera;
    corridaTotal += duracao;
    if (!falha.isEmpty() || !recusa.isEmpty()) {
      state.SkipWithError(("falhou: " + (falha + recusa).toStdString()).c_str());
      break;
    }
    // Every title settled, the counter's receipt and the run's cash in the day's balance once each.
    if (antesDoFim) ++recebidosDuranteACorrida;
    if (liquidados(corrida.get(), primeiro) != kTitulos ||
        std::abs(saldoDoDia(corrida.get()) - saldoAntes - 100.0 * (kTitulos + 1)) > 0.005) {
      state.SkipWithError("corrida ou recebimento gravados de forma diferente do esperado");
      break;
    }
  }
  const double n = std::max<double>(1, state.iterations());
  state.counters["espera_balcao_s"] = esperaTotal / n;
  state.counters["corrida_s"] = corridaTotal / n;
  state.counters["titulos"] = kTitulos;
  // Receipts that committed while the run was still going.
  state.counters["balcao_antes_do_fim"] = recebidosDuranteACorrida;
}

BENCHMARK_CAPTURE(BM_EsperaDoBalcao, saldo_por_movimento, false)
  ->Unit(benchmark::kMillisecond)
  ->Iterations(apoio_bench::vezes(2))
  ->UseRealTime();
BENCHMARK_CAPTURE(BM_EsperaDoBalcao, saldo_ao_fim, true)
  ->Unit(benchmark::kMillisecond)
  ->Iterations(apoio_bench::vezes(2))
  ->UseRealTime();

} // namespace

int main(int argc, char** argv) { return apoio_bench::rodaBench(argc, argv, "ESPERACAIXA.FDB", prepara); }
