// Stored report queries: a million rows through the read-only runner with a
// bound parameter and an in-memory filter, against the bare SELECT; and a
// two-query group (100,000 x 10 rows) against the SQL join with GROUP BY
// that gives the same rows.
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/bd/UFiltroDados.h"
#include "reporting/reporttool/UQueryGroup.h"

using namespace apoio_bench;

namespace {

// Both BM_RunnerFiltro and BM_SelectNu bind PMIN to 0. IDs start at 1, so the strict comparison
// keeps every row and the two sides read the same set.
const QString kBcrSql = QStringLiteral("select ID, GRUPO, NOME, VALOR, DATA from BR_ITENS where ID > :PMIN");
// Evaluated in memory, row by row, after the SELECT. Row 7 has GRUPO 7 and passes by the first
// branch; row 999 has GRUPO 49 and VALOR 993 (6993 mod 1000), so only the second branch can take
// it.
const QString kBcrFiltro = QStringLiteral("GRUPO = 7 or (VALOR > 990 and NOME = 'ITEM 9*')");

void bcrPrepara(TConexaoBanco* cn)
{
  executa(cn, "CREATE TABLE BR_ITENS (ID INTEGER NOT NULL PRIMARY KEY, GRUPO INTEGER, NOME VARCHAR(30), "
              "VALOR DOUBLE PRECISION, DATA DATE)");
  executa(cn, "CREATE TABLE BG_CLI (CODIGO INTEGER NOT NULL PRIMARY KEY, REGIAO INTEGER, VALOR DOUBLE PRECISION)");
  executa(cn, "CREATE TABLE BG_REG (CODREG INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
  // The loop runs inside the engine, so the whole table costs one statement. VALOR cycles through
  // 0 to 999, and I * 7 stays near 7 million at the full size, well inside an INTEGER.
  executa(cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
              "INSERT INTO BR_ITENS VALUES (:I, MOD(:I, 50), 'ITEM ' || :I, MOD(:I * 7, 1000), CAST('2020-01-01' AS DATE) + MOD(:I, 365)); "
              "I = I + 1; END END").arg(tamanho(1000000, 600)));
  // REGIAO runs from 0 to 9 and BG_REG holds exactly those codes, so the inner join in
  // BM_JuncaoGroupBy drops no client. At full size each region gets 10,000 clients.
  executa(cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
              "INSERT INTO BG_CLI VALUES (:I, MOD(:I, 10), MOD(:I, 97)); I = I + 1; END END").arg(tamanho(100000, 300)));
  executa(cn, "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 10) DO BEGIN "
              "INSERT INTO BG_REG VALUES (:I, 'REGIAO ' || :I); I = I + 1; END END");
  executa(cn, "INSERT INTO GRel_Query (CodQuery, Descricao, Query) VALUES (1, 'Clientes', "
              "'select CODIGO, REGIAO, VALOR from BG_CLI order by REGIAO')");
  executa(cn, "INSERT INTO GRel_Query (CodQuery, Descricao, Query) VALUES (2, 'Regiões', 'select CODREG, NOME from BG_REG')");
  executa(cn, "INSERT INTO GRel_Agrup (CodAgrup, Descricao, QueryPrincipal) VALUES (5000, 'Por região', 1)");
  // The relation ties BG_REG to the main query's REGIAO, the same condition the SQL join writes as
  // R.CODREG = C.REGIAO.
  executa(cn, "INSERT INTO GRel_Agrup_Queries (CodAgrup, OrdemQuery, Obrigatorio, CodQuery, Relacao, AbrevQuery) "
              "VALUES (5000, 1, 'S', 2, 'CODREG=PRINCIPAL.REGIAO', 'R')");
  // The three field rows follow the select list of BM_JuncaoGroupBy: NOME, the sum of VALOR, the
  // count of CODIGO. Change both together or the sides stop being comparable.
  executa(cn, "INSERT INTO GRel_Agrup_Campos (CodAgrup, OrdemCampo, AbrevQuery, Campo, Operacao, Tipo, Tamanho, NomeCampo) "
              "VALUES (5000, 1, 'R', 'NOME', 'V', 'T', 20, 'NOME')");
  executa(cn, "INSERT INTO GRel_Agrup_Campos (CodAgrup, OrdemCampo, AbrevQuery, Campo, Operacao, Tipo, Tamanho, NomeCampo) "
              "VALUES (5000, 2, 'PRINCIPAL', 'VALOR', 'S', 'N', 0, 'TOTAL')");
  executa(cn, "INSERT INTO GRel_Agrup_Campos (CodAgrup, OrdemCampo, AbrevQuery, Campo, Operacao, Tipo, Tamanho, NomeCampo) "
              "VALUES (5000, 3, 'PRINCIPAL', 'CODIGO', 'C', 'N', 0, 'QTDE')");
}

void BM_RunnerFiltro(benchmark::State& state)
{
  // Connecting stays outside the timed loop; creating the query, binding and opening it fall
  // inside.
  auto modelo = conectar(QStringLiteral("CnModelo"));
  TConsultasSomenteLeitura exec(modelo.get());
  size_t aceitas = 0;
  for (auto _ : state) {
    auto q = exec.novaConsulta();
    q->setSomenteAvante(true);
    q->setSQL(kBcrSql);
    q->ParamByName("PMIN").setAsInteger(0);
    exec.abrir(*q);
    // Built after the open because it needs the result's field names.
    const TFiltroDados f(kBcrFiltro, q->nomesCampos());
    // Reset on each pass, so the counter reports one pass and not the sum of all.
    aceitas = 0;
    for (; !q->Eof(); q->Next())
      if (f.aceita([&](int i) { return q->valor(i); })) ++aceitas;
  }
  state.counters["aceitas"] = double(aceitas);
}

void BM_SelectNu(benchmark::State& state)
{
  TAnexoDireto anexo;
  size_t n = 0;
  for (auto _ : state) n = anexo.linhas(kBcrSql, {{QStringLiteral("PMIN"), 0}});
  state.counters["linhas"] = double(n);
}

void BM_Agrupamento(benchmark::State& state)
{
  auto modelo = conectar(QStringLiteral("CnModelo"));
  size_t n = 0;
  for (auto _ : state) {
    // A new group per pass, so loading its definition from the GRel tables is timed along with the
    // open.
    TQueryGroup g;
    g.SetDatabaseName(modelo.get());
    g.LoadGroup(5000);
    g.Open();
    n = size_t(g.RecordCount());
  }
  state.counters["linhas"] = double(n);
  anotaLado("grupo por região", "agrupamento", std::to_string(n));
}

void BM_JuncaoGroupBy(benchmark::State& state)
{
  TAnexoDireto anexo;
  size_t n = 0;
  for (auto _ : state)
    n = anexo.linhas(QStringLiteral("select R.NOME, sum(C.VALOR), count(C.CODIGO) from BG_CLI C join BG_REG R on R.CODREG = C.REGIAO "
                                    "group by R.NOME order by 1"),
                     {});
  state.counters["linhas"] = double(n);
  anotaLado("grupo por região", "junção", std::to_string(n));
}

// The iteration count is fixed, which keeps the library from choosing its own number of passes
// over a large table.
BENCHMARK(BM_RunnerFiltro)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_SelectNu)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_Agrupamento)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_JuncaoGroupBy)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));

} // namespace

int main(int argc, char** argv) { return rodaBench(argc, argv, QStringLiteral("consultas_relatorio.fdb"), bcrPrepara); }
