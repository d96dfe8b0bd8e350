// A two-level banded layout over 1,000,000 generated rows, read through the
// layout's data source (read-only runner, its rows read in the background
// while they are printed), laid out by the banded engine and printed to
// memory, against the bare SELECT of its query fetched and decoded.
// Groups of 1,000 rows: the outer level breaks on the group with its header
// and a footer of partial and running totals; the inner level prints a line
// per row; each page has a header with the page counter and a footer.
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "reporting/reporttool/UFontesRelatorio.h"
#include "reporting/reporttool/UImpressaoBandas.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QElapsedTimer>

using namespace apoio_bench;

namespace {

const QString kBbSql = QStringLiteral("select ID, GRUPO, NOME, VALOR from BB_ITENS order by ID");

void bbCampo(TConexaoBanco* cn, int banda, int cod, const char* abrev, const char* campo, const char* op, const char* tipo,
             const char* mascara, int coluna, int largura, const char* alinhamento = "")
{
  TConsulta q(cn);
  q.setSQL("insert into GRel_Layouts_Bandas_Campos (CodLayout, CodBanda, CodCampo, AbrevQuery, Campo, Operacao, Tipo, "
           "Mascara, Linha, Coluna, Altura, Largura, Alinhamento) values (1, :B, :C, :Q, :CA, :O, :T, :M, 1, :CO, 1, :LA, :AN)");
  q.ParamByName("B").setAsInteger(banda);
  q.ParamByName("C").setAsInteger(cod);
  q.ParamByName("Q").setAsString(abrev);
  q.ParamByName("CA").setAsMemo(campo);
  q.ParamByName("O").setAsString(op);
  q.ParamByName("T").setAsString(tipo);
  q.ParamByName("M").setAsString(mascara);
  q.ParamByName("CO").setAsInteger(coluna);
  q.ParamByName("LA").setAsInteger(largura);
  q.ParamByName("AN").setAsString(alinhamento);
  q.ExecSQL();
}

void bbPrepara(TConexaoBanco* cn)
{
  executa(cn, "CREATE TABLE BB_ITENS (ID INTEGER NOT NULL PRIMARY KEY, GRUPO INTEGER, NOME VARCHAR(30), VALOR DOUBLE PRECISION)");
  TConsulta bloco(cn);
  bloco.setParamCheck(false);
  // A million rows in groups of 1,000 (600 in groups of 100 in the short mode).
  bloco.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
               "INSERT INTO BB_ITENS VALUES (:I, :I / %2, 'ITEM ' || :I, MOD(:I * 7, 1000) / 10.0); I = I + 1; END END")
                 .arg(tamanho(1000000, 600))
                 .arg(tamanho(1000, 100)));
  bloco.ExecSQL();
  executa(cn, "INSERT INTO GRel_Query (CodQuery, Descricao, Query) VALUES (1, 'Itens', '" + kBbSql + "')");
  executa(cn, "INSERT INTO GRel_Layouts (CodLayout, Descricao, LinhasPagina, ColunasPagina) VALUES (1, 'Itens', 66, 80)");
  executa(cn, "INSERT INTO GRel_Layouts_Queries (CodLayout, AbrevQuery, CodQuery) VALUES (1, 'Q', 1)");
  const char* bandas[] = {
    // Outer level (the detail band), its header and footer, the inner level, the page header and footer.
    "1, 0, 1000", "2, 1, 0", "3, 1, 1", "4, 1, 4", "5, 1, 2", "6, 1, 3"};
  for (const char* b : bandas)
    executa(cn, QStringLiteral("INSERT INTO GRel_Layouts_Bandas (CodLayout, CodBanda, CodBandaPai, TipoBanda, Imprime, "
                               "AlturaBanda, BordaSup, BordaInf) VALUES (1, %1, 'S', 1, 2, 2)").arg(QString::fromLatin1(b)));
  executa(cn, "UPDATE GRel_Layouts_Bandas SET BordaInf = 0 WHERE CodBanda = 5");
  executa(cn, "INSERT INTO GRel_Layouts_Bandas_Agrup (CodLayout, CodBanda, CodAgrup, Formula) VALUES (1, 1, 1, 'Q.GRUPO')");
  bbCampo(cn, 1, 1, "*TEXTO", "GRUPO", "", "T", "", 1, 5);
  bbCampo(cn, 1, 2, "Q", "GRUPO", "V", "N", "000000", 7, 6);
  bbCampo(cn, 2, 1, "*TEXTO", "ITENS DO GRUPO", "", "T", "", 1, 20);
  bbCampo(cn, 3, 1, "*TEXTO", "TOTAL", "", "T", "", 1, 5);
  bbCampo(cn, 3, 2, "Q", "VALOR", "S", "N", "#,##0.00", 20, 14, "D");
  bbCampo(cn, 3, 3, "Q", "ID", "C", "N", "", 36, 6, "D");
  bbCampo(cn, 3, 4, "Q", "VALOR", "A", "N", "#,##0.00", 44, 16, "D");
  bbCampo(cn, 4, 1, "Q", "ID", "V", "N", "0000000", 3, 7);
  bbCampo(cn, 4, 2, "Q", "NOME", "", "T", "", 12, 20);
  bbCampo(cn, 4, 3, "Q", "VALOR", "S", "N", "#,##0.00", 34, 12, "D");
  bbCampo(cn, 5, 1, "*TEXTO", "LISTA DE ITENS", "", "T", "", 1, 20);
  bbCampo(cn, 5, 2, "*FORMULA", "PAGINA", "", "N", "0000", 70, 4);
  bbCampo(cn, 6, 1, "*TEXTO", "FIM DA PAGINA", "", "T", "", 1, 20);
}

void BM_LayoutDuasBandas(benchmark::State& state)
{
  auto cn = conectar(QStringLiteral("CnOrvalis"));
  size_t linhas = 0;
  double msDados = 0;
  for (auto _ : state) {
    QElapsedTimer relogio;
    relogio.start();
    TDadosLayoutRelatorio dados(cn.get());
    dados.PPreparaDados(1, {});
    dados.PAbreDados();
    msDados = double(relogio.elapsed());
    TPrintFast motor;
    TContextoBandas ctx;
    ctx.conexao = cn.get();
    ctx.codLayout = 1;
    ctx.linhasPagina = 66;
    ctx.colunasPagina = 80;
    for (const auto& f : dados.fontes()) ctx.fontes.push_back(f.get());
    ctx.motor = &motor;
    ctx.configuraImpressao = [](TPrintFast& m) {
      m.QtLines = 60;
      QtLinhasConfiguradasImpressao = 60;
      LinhasCabecalhoImpressao = 3;
      LinhasRodapeImpressao = 3;
      m.GerarRelatorioMemoria = true;
      m.ForcarGuardarConteudo = true;
      return m.BeginDoc();
    };
    TImpressaoBandas impressao(ctx);
    impressao.PMontaBandas();
    impressao.PImprimeRelatorio();
    linhas = size_t(motor.ConteudoGuardado().size());
  }
  state.counters["linhas"] = double(linhas);
  // Of the whole: opening the source (its rows go on being read while the
  // layout prints them).
  state.counters["dados_ms"] = msDados;
}

void BM_SelectNu(benchmark::State& state)
{
  TAnexoDireto anexo;
  size_t n = 0;
  for (auto _ : state) n = anexo.linhas(kBbSql, {});
  state.counters["linhas"] = double(n);
}

// Repetitions of every case (the command line's --benchmark_repetitions wins).
const int kRepeticoes = (apoio_bench::repeticoesPadrao() = 3);

// Processor time of the whole process: the reading thread counts too.
BENCHMARK(BM_LayoutDuasBandas)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1))->MeasureProcessCPUTime();
BENCHMARK(BM_SelectNu)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1))->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) { return rodaBench(argc, argv, QStringLiteral("relatorio_bandas.fdb"), bbPrepara); }
