// What rereading a bank return file that was already settled costs: the
// Itaú CNAB 400 file of 10,000 titles is run once beforehand (every title
// settled), then, measured, read again through the return run (the bank's
// reader and the run's business object: each title found already settled,
// nothing posted), and the same file with the processed mark that the run
// puts in front of it (refused at its first line), against the bare
// statements of the same lookups (each title's bank number looked up among
// the open receivables, none found), in one transaction. Every round checks
// that nothing was written: no row added to any table the run writes and
// no receivable changed.
//
//   bench_releitura_retorno [--benchmark_min_time=...]
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "UDadosRetornoCnab.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "receivables/bankreturn/UArquivoRetorno.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace apoio_bench;
using namespace retorno_bench;

const int kTitulos = apoio_bench::tamanho(10000, 100);
// The tariff of the settled file, in cents.
constexpr int kTarifa = 210;

TArquivoRetorno arquivoLiquidado() { return arquivo(0, kTitulos, kTarifa); }

// The same file with the processed mark in front of its first line.
TArquivoRetorno arquivoMarcado()
{
  const TArquivoRetorno a = arquivoLiquidado();
  QStringList linhas;
  for (int i = 0; i < a.Quantidade(); ++i) linhas << a.Linha(i);
  linhas[0] = kMarcaArquivoProcessado + linhas[0];
  return TArquivoRetorno(linhas);
}

void prepara(TConexaoBanco* cn)
{
  preparaRetorno(cn);
  abreTitulos(cn, 0, kTitulos);
  executa(cn, "SET STATISTICS INDEX DOCUREC3");
  if (!processaPeloLeitor(cn, *leitorItau(), arquivoLiquidado())) throw EErro("arquivo recusado");
  TConsulta q(cn);
  q.setSQL("SELECT COUNT(*) FROM DOCUREC WHERE SITUACAO = '2'");
  q.Open();
  if (q.Fields(0).AsInteger() != kTitulos) throw EErro("o primeiro retorno não liquidou os títulos");
}

// What the run writes, and the receivables as they stand: a reread must leave
// every count and sum as it found them.
const char* const kRetrato[] = {
  "SELECT COUNT(*) FROM MOVLOG",
  "SELECT COUNT(*) FROM MVINTEG",
  "SELECT COUNT(*) FROM MOVIMEN",
  "SELECT COUNT(*) FROM MOVIBAN",
  "SELECT COUNT(*) FROM MOVIREC",
  "SELECT COUNT(*) FROM ENCELIQ",
  "SELECT COUNT(*) FROM LANCCTB",
  "SELECT COUNT(*) FROM DESPESASDECOBRANCA",
  "SELECT COUNT(*) FROM DOCUREC WHERE SITUACAO = '2'",
  "SELECT SUM(VALORPAGO) FROM DOCUREC",
};

std::vector<QString> retrato(TConexaoBanco* cn)
{
  std::vector<QString> r;
  for (const char* sql : kRetrato) {
    TConsulta q(cn);
    q.setSQL(QString::fromLatin1(sql));
    q.Open();
    r.push_back(q.Fields(0).AsString());
  }
  return r;
}

// Each round reads the file again; false (the round's error set) when it
// wrote anything.
template <typename Rele>
void medeReleituras(benchmark::State& state, TConexaoBanco* cn, const char* lado, Rele rele)
{
  const std::vector<QString> antes = retrato(cn);
  for (auto _ : state) {
    rele();
    state.PauseTiming();
    const std::vector<QString> depois = retrato(cn);
    for (size_t i = 0; i < antes.size(); ++i)
      if (depois[i] != antes[i]) {
        state.SkipWithError((std::string("a releitura gravou: ") + kRetrato[i]).c_str());
        return;
      }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTitulos);
  resultadosLados()["releitura"][lado] = "nada gravado";
}

void BM_ReleituraPeloLeitor(benchmark::State& state)
{
  auto cn = conectar("CnReleitura");
  const TLeitorRetorno* leitor = leitorItau(true);
  const TArquivoRetorno a = arquivoLiquidado();
  medeReleituras(state, cn.get(), "leitor", [&] { processaPeloLeitor(cn.get(), *leitor, a); });
}

// The marked file: refused with its warning before any title is read.
void BM_ReleituraMarcada(benchmark::State& state)
{
  auto cn = conectar("CnMarcada");
  const TLeitorRetorno* leitor = leitorItau(true);
  const TArquivoRetorno a = arquivoMarcado();
  QStringList avisos;
  medeReleituras(state, cn.get(), "marcado", [&] {
    if (processaPeloLeitor(cn.get(), *leitor, a, [&](const QString& m) { avisos << m; }))
      throw EErro("arquivo marcado aceito");
  });
  if (!avisos.contains(QStringLiteral("O arquivo indicado já foi processado anteriormente. Verificar.")))
    state.SkipWithError("o arquivo marcado não foi recusado com o aviso");
}

// The bare statements: each title's bank number looked up among the open
// receivables, prepared once; none is found, so nothing is written.
void BM_ReleituraPorComandos(benchmark::State& state)
{
  auto cn = conectar("CnComandos");
  const TArquivoRetorno a = arquivoLiquidado();
  TConsulta busca(cn.get());
  busca.setSQL("SELECT CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO FROM DOCUREC WHERE CODBANCO = '0341' AND "
               "NOSSONUMERO = :N AND SITUACAO IN ('1', '3')");
  medeReleituras(state, cn.get(), "comandos", [&] {
    TTransacao t(cn.get());
    int abertos = 0;
    for (int i = 1; i < a.Quantidade(); ++i) {
      const QString r = a.Linha(i);
      if (!r.startsWith('1')) continue;
      busca.ParamByName("N").setAsString(TArquivoRetorno::Campo(r, 86, 94));
      busca.Open();
      if (!busca.IsEmpty()) ++abertos;
      busca.Close();
    }
    t.confirmar();
    if (abertos) throw EErro("título do arquivo ainda em aberto");
  });
}

BENCHMARK(BM_ReleituraPeloLeitor)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_ReleituraMarcada)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_ReleituraPorComandos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));

} // namespace

int main(int argc, char** argv) { return apoio_bench::rodaBench(argc, argv, "RELEITURARETORNO.FDB", prepara); }
