// The synthetic listing of saved purchase entries over 20,000 generated
// entries, each with three instalment payables (CONDPAG 30/60/90), and the
// columns branch, number, supplier's name, emission, total (totalled) and
// the three instalments with their due dates: the program's path (the
// configured columns read and checked, the entries' statement opened and
// read forward with their number counted for the progress bar, as the
// window does, every entry written into the text print engine to the
// last page of the page model, the totals) against the bare statement of the
// same rows prepared on the client library and fetched to the end.
//
// The data set is kept between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/bench-m01}/entradas-20k.fdb
//
//   taskset -c 2,3 bench_listagem_entradas
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "purchasing/entry/URelNfEntradaMat.h"
#include "reporting/textprint/UPrintFast.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

using namespace apoio_bench;
using namespace entmat;

const int kLeEntradas = apoio_bench::tamanho(20000, 200);
// Entries are dealt to the suppliers in turn by MOD, so 20,000 entries over 500 suppliers make 40
// for each.
const int kLeFornecedores = apoio_bench::tamanho(500, 20);

// Both point to objects that live in main, which sets them before the cases run. The benchmark
// functions receive only the state, and own neither.
TConexaoBanco* g_leCn = nullptr;
TAnexoDireto* g_leAnexo = nullptr;

// Fills the data file through a connection of its own, since g_banco is set only after the file is
// ready. Instalments add up to the entry's total: entry 96 has 300 + 96 = 396, split into 100, 100
// and 196. One transaction holds all the rows.
void leGera(const QString& caminho)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnGeraEntradas"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(QStringLiteral("SYSDBA"));
  cn.setSenha(QStringLiteral("masterkey"));
  cn.conectar();
  cn.iniciarTransacao();
  // Written so that it works whether or not the database already has branch 01.
  executa(&cn, QStringLiteral("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') "
                              "MATCHING (CODEMPRESA)"));
  executa(&cn, QStringLiteral("INSERT INTO CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2, PRAZO3) "
                              "VALUES ('001', '30/60/90', 30, 60, 90)"));
  // The loop runs inside the server, so generating the rows costs one statement and not one round
  // trip per row.
  executa(&cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                              "WHILE (I <= %1) DO BEGIN "
                              "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES (LPAD(:I, 6, '0'), 'FORNECEDOR ' || :I); "
                              "I = I + 1; END END")
                  .arg(kLeFornecedores));
  // Entry I of supplier MOD(I, n) + 1, NUMORD I, with its payables -A, -B, -C.
  executa(&cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE F CHAR(6); DECLARE N VARCHAR(10); "
                              "DECLARE O VARCHAR(12); BEGIN "
                              "WHILE (I <= %1) DO BEGIN F = LPAD(CAST(MOD(:I, %2) + 1 AS INTEGER), 6, '0'); "
                              "N = LPAD(:I, 9, '0'); O = LPAD(:I, 12, '0'); "
                              "INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, CODOPER, "
                              "CODPRAZO, NUMORD, TOTALNF) VALUES ('01', :F, :N, TIMESTAMP '2024-01-01 00:00:00' "
                              "+ MOD(:I, 365), TIMESTAMP '2024-01-01 00:00:00' + MOD(:I, 365) + 2, '101', '001', :O, "
                              "300 + MOD(:I, 97)); "
                              "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, "
                              "DT_VENCIMENTO, VALORDOCTO, VALORPAGO, NUMORD) VALUES ('01', 'DP', :N || '-A', :F, '1', "
                              "TIMESTAMP '2024-01-01 00:00:00', TIMESTAMP '2024-02-01 00:00:00', 100, 0, :O); "
                              "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, "
                              "DT_VENCIMENTO, VALORDOCTO, VALORPAGO, NUMORD) VALUES ('01', 'DP', :N || '-B', :F, '1', "
                              "TIMESTAMP '2024-01-01 00:00:00', TIMESTAMP '2024-03-01 00:00:00', 100, 0, :O); "
                              "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, "
                              "DT_VENCIMENTO, VALORDOCTO, VALORPAGO, NUMORD) VALUES ('01', 'DP', :N || '-C', :F, '1', "
                              "TIMESTAMP '2024-01-01 00:00:00', TIMESTAMP '2024-04-01 00:00:00', 100 + MOD(:I, 97), 0, :O); "
                              "I = I + 1; END END")
                  .arg(kLeEntradas)
                  .arg(kLeFornecedores));
  // Goes into both ORDPAD and ORDEM, as %1 stands twice in the statement, so the columns are
  // listed in the order written here.
  int ordem = 0;
  for (const char* c : {"NFENTRCMAT|CODEMPRESA|Emp|2||N", "NFENTRCMAT|NUMERONF|Nota|9||N",
                        "FORNECE|NOME|Fornecedor|20||N", "NFENTRCMAT|DT_EMISSAO|Emissao|10||N",
                        "NFENTRCMAT|TOTALNF|Total|10|###,##0.00|S", "NFENTRCMAT|Parcela1|Parc.1|20||N",
                        "NFENTRCMAT|Parcela2|Parc.2|20||N", "NFENTRCMAT|Parcela3|Parc.3|20||N"}) {
    // split keeps empty parts, so a column without a mask still gives six: "Emp|2||N" leaves p[4]
    // empty and "N" in p[5].
    const QStringList p = QString::fromUtf8(c).split('|');
    executa(&cn, QStringLiteral("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                                "SELECIONADO, TAMANHO, MASCARA, TOTALCOL) VALUES (%1, '%2', '%3', 'FFILTRONFENTCMAT', "
                                "'%4', %1, 'S', 'N', %5, '%6', '%7')")
                    .arg(ordem++)
                    .arg(p[0], p[1], p[2], p[3], p[4], p[5]));
  }
  // The indices were created on empty tables: their statistics brought up
  // to the rows, as a working database has them.
  QStringList indices;
  // TRIM is needed because the system table pads index names with blanks. The names are collected
  // and the query closed before the statistics statements run.
  TConsulta q(&cn);
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN "
                          "('NFENTRCMAT', 'DOCUPAG', 'FORNECE', 'CONDPAG')"));
  for (q.Open(); !q.Eof(); q.Next()) indices << q.Fields(0).AsString();
  q.Close();
  // Recomputes the index selectivity the optimizer goes by. Figures taken on empty tables could
  // lead it to a different plan for the listing.
  for (const QString& i : indices) executa(&cn, QStringLiteral("SET STATISTICS INDEX ") + i);
  cn.confirmar();
  cn.desconectar();
}

QString leGaranteDados()
{
  // The default folder applies only outside the short mode and when the variable is absent or
  // empty, so a folder chosen by the user wins. It is set before the folder is asked for just
  // below.
  if (!apoio_bench::modoCurto() && QProcessEnvironment::systemEnvironment().value(QStringLiteral("ORV_BENCH_DADOS")).isEmpty())
    qputenv("ORV_BENCH_DADOS", QByteArrayLiteral("/var/tmp/bench-m01"));
  const QString caminho = dados_grandes_pagar::FPastaDados() + QStringLiteral("/entradas-20k.fdb");
  // leGera is handed over as the generator, and the tables named are ones it fills.
  return dados_grandes_pagar::FGaranteArquivo(
    caminho,
    dados_grandes_pagar::FAssinaturaTabelas(2, {"NFENTRCMAT", "DOCUPAG", "FORNECE", "CONDPAG", "VARCOREL"}),
    leGera);
}

// Used by both sides, with limits wide enough to let every generated entry through: emissions run
// from 2024-01-01 to 2024-12-30 and entry dates two days later, up to 2025-01-01.
TFiltroNfEntMat leFiltro()
{
  TFiltroNfEntMat f;
  f.CodEmpresa1 = QStringLiteral("01");
  f.CodEmpresa2 = QStringLiteral("01");
  f.EmissaoIni = f.EntradaIni = QDate(1950, 1, 1);
  f.EmissaoFim = f.EntradaFim = QDate(2999, 1, 1);
  return f;
}

void BM_Programa(benchmark::State& state)
{
  const TFiltroNfEntMat filtro = leFiltro();
  int linhas = 0, paginas = 0;
  for (auto _ : state) {
    // Reading the configured columns is part of the program's cost, so it is repeated in each
    // iteration. The bare side does it once, before its loop.
    const QList<TColunaNfEntMat> colunas = TRelNfEntradaMat::FColunas(g_leCn, false);
    TConsulta entradas(g_leCn);
    // Must be set before PAbre opens the statement.
    entradas.setSomenteAvante(true);
    TRelNfEntradaMat::PAbre(entradas, filtro, colunas);
    // The count is wanted for its cost only. DoNotOptimize marks the unused result as needed.
    benchmark::DoNotOptimize(TRelNfEntradaMat::FQuantidade(g_leCn, filtro));
    // A new engine for each iteration, so no pages are carried over from the one before.
    TPrintFast motor;
    motor.GerarRelatorioMemoria = true;
    motor.ForcarGuardarConteudo = true;
    TRelNfEntradaMat relatorio(g_leCn, &motor, colunas, false);
    // Heading texts only. The dates repeat the limits of leFiltro() and do not filter anything
    // here.
    relatorio.PPreparaMotor({QStringLiteral("01/01/1950"), QStringLiteral("01/01/2999"), QStringLiteral("01/01/1950"),
                             QStringLiteral("01/01/2999"), QStringLiteral("FILIAL UM"), QStringLiteral("COMPRAS")});
    motor.BeginDoc();
    linhas = relatorio.PImprime(entradas);
    motor.NewPage();
    motor.EndDoc();
    // Taken while the engine still exists, as it ends with the iteration.
    paginas = motor.PageNumber;
  }
  // Figures of the last iteration, which stand for all since every one reads the same data.
  state.counters["linhas"] = double(linhas);
  state.counters["paginas"] = double(paginas);
}

// The same rows by the same statement, bare.
void BM_SqlNu(benchmark::State& state)
{
  // The statement comes from the program's own FSql with the same filter and columns, so a change
  // there reaches both sides. Building its text is not timed.
  const TFiltroNfEntMat filtro = leFiltro();
  const QString sql = TRelNfEntradaMat::FSql(filtro, TRelNfEntradaMat::FColunas(g_leCn, false));
  size_t n = 0;
  for (auto _ : state)
    n = g_leAnexo->linhas(sql, {{"CODEMPRESA1", filtro.CodEmpresa1},
                                {"CODEMPRESA2", filtro.CodEmpresa2},
                                {"DATAINI", filtro.EmissaoIni},
                                {"DATAFIM", filtro.EmissaoFim},
                                {"DATA1INI", filtro.EntradaIni},
                                {"DATA1FIM", filtro.EntradaFim}});
  // Same counter name as on the program's side, so the two can be compared in the report.
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  // Has to precede QApplication, which picks its platform when constructed. With offscreen no
  // display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir pasta;
  // Files written under a relative name land in this temporary folder, which QTemporaryDir removes
  // when main ends.
  QDir::setCurrent(pasta.path());
  // Comes before conectar(), which is given only a connection name and not the file.
  g_banco = leGaranteDados();
  auto cn = conectar("CnBenchListagemEntradas");
  // cn and anexo stay alive until main returns, after rodaCasos has run the cases that use the two
  // pointers.
  g_leCn = cn.get();
  TAnexoDireto anexo;
  g_leAnexo = &anexo;
  benchmark::RegisterBenchmark("ListagemEntradas/programa", BM_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
  benchmark::RegisterBenchmark("ListagemEntradas/sql_nu", BM_SqlNu)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
  return apoio_bench::rodaCasos(&argc, argv);
}
