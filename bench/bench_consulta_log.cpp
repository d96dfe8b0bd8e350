// The audit-trail search over a million MOVLOG rows (and a few thousand DAV
// configuration log rows with text blobs): the program's query, each row
// converted, against the same statement and parameters prepared bare on the
// client library with every row fetched and decoded, blobs read whole.
//
// The data set is written once by the engine itself (EXECUTE BLOCK) and kept
// between runs, rebuilt only when the generator's version or the dictionary
// of MOVLOG or LOGCONFIGDAV changes (a signature file beside it):
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench}/log-1m.fdb
//
//   bench_consulta_log [--benchmark_filter=...]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "shell/utilitarios/UConsultaLog.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QMap>
#include <string>
#include <vector>

namespace {

using namespace apoio_bench;

constexpr int kBclVersao = 1;
const int kBclLinhasMovLog = apoio_bench::tamanho(1000000, 500);
const int kBclLinhasDav = apoio_bench::tamanho(5000, 50);

TConexaoBanco* g_bclCn = nullptr;
TAnexoDireto* g_bclAnexo = nullptr;

// MOVLOG: six years of days, 211 users, the seven modules, 41 tables (CLIENTE,
// FORNECE and PRODUTO with their padded keys), the twelve actions and
// observations of 20 to 250 characters. LOGCONFIGDAV: observations of up to
// 2,400 characters.
void bclGera(TConexaoBanco* cn)
{
  executa(cn, QStringLiteral(
    "EXECUTE BLOCK AS "
    "DECLARE i INTEGER = 0; DECLARE t INTEGER; DECLARE tab VARCHAR(30); DECLARE cha VARCHAR(60); "
    "BEGIN "
    "  WHILE (i < %1) DO BEGIN "
    "    t = MOD(i, 41); "
    "    IF (t = 0) THEN BEGIN tab = 'CLIENTE'; cha = LPAD(MOD(i, 9973), 8, '0'); END "
    "    ELSE IF (t = 1) THEN BEGIN tab = 'FORNECE'; cha = LPAD(MOD(i, 9973), 6, '0'); END "
    "    ELSE IF (t = 2) THEN BEGIN tab = 'PRODUTO'; cha = LPAD(MOD(i, 9973), 6, '0'); END "
    "    ELSE BEGIN tab = 'TABELA' || LPAD(t, 2, '0'); cha = 'DOC' || i; END "
    "    INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) VALUES ("
    "      :tab, :cha, "
    "      DECODE(MOD(:i, 12), 0, 'Inclusão', 1, 'Exclusão', 2, 'Alteração', 3, 'Desativou', 4, 'Liquidação', "
    "        5, 'Protesto', 6, 'Prorrogação', 7, 'Transferência', 8, 'Estorno', 9, 'Liberacao', "
    "        10, 'Erro na Gravação', 'Cancelou'), "
    "      'USU' || LPAD(MOD(:i, 211), 3, '0'), "
    "      CAST('2020-01-01' AS DATE) + MOD(:i, 2192), "
    "      LPAD(MOD(:i, 24), 2, '0') || ':' || LPAD(MOD(:i, 60), 2, '0') || ':' || LPAD(MOD(:i, 59), 2, '0'), "
    "      SUBSTRING('FATPAGRECBANCXAMATSPD' FROM MOD(:i, 7) * 3 + 1 FOR 3), "
    "      RPAD('Registro ' || :i || ' alterado: ', 20 + MOD(:i, 231), 'campo anterior, campo novo; ')); "
    "    i = i + 1; "
    "  END "
    "  i = 0; "
    "  WHILE (i < %2) DO BEGIN "
    "    INSERT INTO LOGCONFIGDAV (ID, USUARIO, DATA, HORA, OBSERVACAO) VALUES ("
    "      :i + 1, 'USU' || LPAD(MOD(:i, 211), 3, '0'), CAST('2020-01-01' AS DATE) + MOD(:i * 7, 2192), "
    "      LPAD(MOD(:i, 24), 2, '0') || ':00:00', "
    "      RPAD('Configuração ' || :i || ': ', 100 + MOD(:i * 13, 2300), 'parâmetro do DAV alterado; ')); "
    "    i = i + 1; "
    "  END "
    "END").arg(kBclLinhasMovLog).arg(kBclLinhasDav));
}

// The data set's path: built when missing or out of date.
QString bclGaranteDados()
{
  return dados_grandes_pagar::FGaranteArquivo(
    dados_grandes_pagar::FPastaDados() + QStringLiteral("/log-1m.fdb"),
    dados_grandes_pagar::FAssinaturaTabelas(kBclVersao, {QStringLiteral("MOVLOG"), QStringLiteral("LOGCONFIGDAV")}),
    [](const QString& caminho) {
      g_banco = caminho;
      auto cn = conectar(QStringLiteral("CnGeraLog"));
      bclGera(cn.get());
    });
}

struct TBclCaso {
  const char* nome;
  TFiltroLog filtro;
};

std::vector<TBclCaso> bclCasos()
{
  const QDate marcoIni(2023, 3, 1), marcoFim(2023, 3, 31);
  std::vector<TBclCaso> r;
  const auto caso = [&r](const char* nome, auto preenche) {
    TFiltroLog f;
    preenche(f);
    r.push_back({nome, f});
  };
  caso("periodo_mes", [&](TFiltroLog& f) { f.dataIni = marcoIni; f.dataFim = marcoFim; });
  caso("usuario", [](TFiltroLog& f) { f.usuario = QStringLiteral("USU042"); });
  caso("modulo_mes", [&](TFiltroLog& f) { f.modulo = QStringLiteral("PAG"); f.dataIni = marcoIni; f.dataFim = marcoFim; });
  caso("tabela_mes", [&](TFiltroLog& f) { f.nomeTab = QStringLiteral("TABELA07"); f.dataIni = marcoIni; f.dataFim = marcoFim; });
  caso("chave_exata", [](TFiltroLog& f) { f.nomeTab = QStringLiteral("CLIENTE"); f.chave = QStringLiteral("123"); });
  caso("chave_parcial", [](TFiltroLog& f) { f.chave = QStringLiteral("12345"); f.buscaParcial = true; });
  caso("acao_mes", [&](TFiltroLog& f) { f.acao = QStringLiteral("Estorno"); f.dataIni = marcoIni; f.dataFim = marcoFim; });
  caso("dav", [](TFiltroLog& f) { f.modulo = QStringLiteral("DAV"); });
  return r;
}

void BM_Programa(benchmark::State& state, TFiltroLog f)
{
  size_t n = size_t(TConsultaLog::FLinhas(g_bclCn, f).size());  // pages read once before timing
  for (auto _ : state) n = size_t(TConsultaLog::FLinhas(g_bclCn, f).size());
  state.counters["linhas"] = double(n);
}

void BM_SqlNu(benchmark::State& state, TFiltroLog f)
{
  // The very statement and values the program would send.
  TConsulta q(g_bclCn);
  TConsultaLog::PPreparaConsulta(q, f);
  QMap<QString, QVariant> valores;
  for (int i = 0; i < q.Params().Count(); ++i)
    valores.insert(q.Params().Items(i).Name().toUpper(), q.Params().Items(i).Value());
  const QString sql = q.SQL().Text();
  size_t n = g_bclAnexo->linhas(sql, valores);  // pages read once before timing
  for (auto _ : state) n = g_bclAnexo->linhas(sql, valores);
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  g_banco = bclGaranteDados();
  auto cn = conectar(QStringLiteral("CnBench"));
  g_bclCn = cn.get();
  TAnexoDireto anexo;
  g_bclAnexo = &anexo;
  for (const TBclCaso& c : bclCasos()) {
    benchmark::RegisterBenchmark((std::string("Log/programa/") + c.nome).c_str(), BM_Programa, c.filtro)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5));
    benchmark::RegisterBenchmark((std::string("Log/sql_nu/") + c.nome).c_str(), BM_SqlNu, c.filtro)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5));
  }
  return apoio_bench::rodaCasos(&argc, argv);
}
