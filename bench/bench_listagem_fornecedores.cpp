// The tabulated supplier listing over 100,000 generated suppliers: the
// program's path (the selection statement opened, the configured columns
// read and checked, the selection of the supplier columns they need opened,
// every supplier's cells with the branch's accounting account and the
// supplier type, the listing's text) against one bare statement giving the
// same rows (the listed columns of the suppliers with their city, type and
// account joined), prepared on the client library and fetched to the end.
//
// The data set is kept between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/bench-i65}/fornecedores-100k.fdb
//
//   taskset -c 2,3 bench_listagem_fornecedores
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "parties/fornecedores/UListagemTabuladaFornecedor.h"
#include "parties/fornecedores/USelecaoFornecedores.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QProcessEnvironment>

namespace {

using namespace apoio_bench;

// Suppliers are numbered 1 to this count, and the count is also the modulus that scatters the
// names. 7919 is prime and divides neither 100000 nor 300, so MOD(I * 7919, count) gives each
// supplier a different name; a multiple of 7919 would give them all the same one. The codes are
// six characters wide, so the count must stay below 1000000.
const int kLfbFornecedores = apoio_bench::tamanho(100000, 300);
// Suppliers take city MOD(I, count) + 1, which stays within the codes inserted by lfbGera. That
// matters because the bare statement reaches CIDADES by an inner join, and a supplier without its
// city would vanish from it.
const int kLfbCidades = apoio_bench::tamanho(500, 20);
constexpr int kLfbTipos = 20;
constexpr int kLfbContas = 100;

// Neither pointer owns its object. main sets both before the benchmarks run, and the objects live
// on main's stack frame until rodaCasos has returned.
TConexaoBanco* g_lfbCn = nullptr;
TAnexoDireto* g_lfbAnexo = nullptr;

// Fills the tables of the database at caminho, which must already exist, since there are only
// inserts here. The numbers are computed from the row number, so every generation gives the same
// rows. Supplier 7 of 100000 gets name number 055433 (7 * 7919 modulo 100000), type 008, city
// 00008, account 8 and commission 7.5; supplier 10 gets no COMPFORNECE row.
void lfbGera(const QString& caminho)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnGeraFornecedores"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(QStringLiteral("SYSDBA"));
  cn.setSenha(QStringLiteral("masterkey"));
  cn.conectar();
  // One transaction spans all the inserts, so the rows become visible together at the final
  // commit. Each EXECUTE BLOCK loops inside the server, which spares a round trip per row.
  cn.iniciarTransacao();
  executa(&cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                              "WHILE (I <= %1) DO BEGIN "
                              "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES (LPAD(:I, 5, '0'), 'CIDADE ' || :I, 'SP'); "
                              "I = I + 1; END END")
                  .arg(kLfbCidades));
  executa(&cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                              "WHILE (I <= %1) DO BEGIN "
                              "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES (LPAD(:I, 3, '0'), 'TIPO ' || :I); "
                              "I = I + 1; END END")
                  .arg(kLfbTipos));
  // The short account numbers run from 1 without gaps because COMPFORNECE picks them by MOD(I,
  // count) + 1.
  executa(&cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                              "WHILE (I <= %1) DO BEGIN "
                              "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) "
                              "VALUES (:I, '2.1.' || :I, '01', 'FORNECEDORES ' || :I, 'A'); "
                              "I = I + 1; END END")
                  .arg(kLfbContas));
  // Nine suppliers in ten have an account for the branch.
  executa(&cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C CHAR(6); BEGIN "
                              "WHILE (I <= %1) DO BEGIN C = LPAD(:I, 6, '0'); "
                              "INSERT INTO FORNECE (CODFORNEC, NOME, NOMEFANTASIA, CODTIPO, ESTADO, CODCIDADE, PESSOA_FJ, "
                              "CEP, COMISSAO) VALUES (:C, 'FORNECEDOR ' || LPAD(CAST(MOD(:I * 7919, %1) AS INTEGER), 6, '0'), "
                              "'FANTASIA ' || :I, LPAD(CAST(MOD(:I, %2) + 1 AS INTEGER), 3, '0'), 'SP', LPAD(CAST(MOD(:I, %3) + 1 AS INTEGER), 5, '0'), "
                              "IIF(MOD(:I, 3) = 0, 'F', 'J'), '13000000', MOD(:I, 1000) + 0.5); "
                              "IF (MOD(:I, 10) <> 0) THEN INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) "
                              "VALUES ('01', :C, CAST(MOD(:I, %4) + 1 AS INTEGER)); "
                              "I = I + 1; END END")
                  .arg(kLfbFornecedores)
                  .arg(kLfbTipos)
                  .arg(kLfbCidades)
                  .arg(kLfbContas));
  int ordem = 0;
  // Each entry holds table, field, title, width, mask and total flag, separated by bars. The empty
  // mask must keep its place between two bars: split keeps empty parts, so the flag is always
  // p[5].
  for (const char* c : {"FORNECE|CODFORNEC|Código|6||N", "FORNECE|NOME|Nome|40||N", "CIDADES|CIDADE|Cidade|30||N",
                        "TIPOFOR|DESCTIPO|Tipo|20||N", "CONTACT|DESCRICAO|Conta Contábil|30||N",
                        "FORNECE|COMISSAO|Comissão|12|###,##0.00|S"}) {
    const QStringList p = QString::fromUtf8(c).split('|');
    // The marker %1 stands twice in the statement, and one arg call fills both, so ORDPAD and
    // ORDEM get the same number. The six texts go in through a single arg call, which does not
    // look for markers inside the inserted values.
    executa(&cn, QStringLiteral("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                                "SELECIONADO, TAMANHO, MASCARA, TOTALCOL) VALUES (%1, '%2', '%3', 'FFILTROFO', '%4', %1, "
                                "'S', 'N', %5, '%6', '%7')")
                    .arg(ordem++)
                    .arg(p[0], p[1], p[2], p[3], p[4], p[5]));
  }
  cn.confirmar();
  cn.desconectar();
}

// Returns the path of the data set, having it generated by lfbGera when needed. The default folder
// is put in the environment only outside the short mode and when the caller chose none, and this
// has to happen before FPastaDados is asked for the folder.
QString lfbGaranteDados()
{
  if (!apoio_bench::modoCurto() && QProcessEnvironment::systemEnvironment().value(QStringLiteral("ORV_BENCH_DADOS")).isEmpty())
    qputenv("ORV_BENCH_DADOS", QByteArrayLiteral("/var/tmp/bench-i65"));
  const QString caminho = dados_grandes_pagar::FPastaDados() + QStringLiteral("/fornecedores-100k.fdb");
  // The signature is made from the number 2 and the table names, not from the body of lfbGera. The
  // number has the role that kVersaoGerador has in bench_movimentos_materiais, so it has to change
  // along with the generated rows.
  return dados_grandes_pagar::FGaranteArquivo(
    caminho,
    dados_grandes_pagar::FAssinaturaTabelas(2, {"FORNECE", "CIDADES", "TIPOFOR", "CONTACT", "COMPFORNECE", "VARCOREL"}),
    lfbGera);
}

void BM_Programa(benchmark::State& state)
{
  TCriteriosSelFornecedor criterios; // every supplier, by name
  size_t n = 0;
  for (auto _ : state) {
    // The columns are read again on every iteration, so their cost is part of the measured time,
    // as are opening the selection, reading the cells and building the text.
    const auto colunas = FLeColunasTabuladaFornecedor(g_lfbCn, false);
    TConsulta selecao(g_lfbCn);
    const TDadosTabuladaFornecedor dados = FLeTabuladaFornecedor(g_lfbCn, selecao, criterios, colunas, "01");
    const QStringList texto = FTextoTabuladaFornecedor(colunas, dados);
    n = size_t(dados.Linhas.size());
    benchmark::DoNotOptimize(texto);
  }
  state.counters["linhas"] = double(n);
}

// The selection statement alone (the listing's supplier columns), opened and read to the end.
void BM_Selecao(benchmark::State& state)
{
  // Reset inside the loop, so the counter reports the rows of one pass and not the sum over the
  // iterations.
  size_t n = 0;
  for (auto _ : state) {
    TConsulta selecao(g_lfbCn);
    selecao.setSomenteAvante(true);
    // The extra columns are written by hand and follow the column set of lfbGera: COMISSAO is
    // listed itself, and CODTIPO leads to the type's description.
    PAplicaSelecaoFornecedor(selecao, FMontaSelecaoListagemFornecedor({}, {"CODTIPO", "COMISSAO"}));
    selecao.Open();
    n = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) ++n;
  }
  state.counters["linhas"] = double(n);
}

void BM_SqlNu(benchmark::State& state)
{
  // The branch is tested in the ON clause, not in a WHERE. Suppliers without an account for the
  // branch thus stay in the result with a null CONTA; a WHERE would drop one in ten and the row
  // count would no longer match the other two cases.
  const QString sql = QStringLiteral(
    "SELECT FORNECE.CODFORNEC, FORNECE.NOME, FORNECE.CODTIPO, FORNECE.COMISSAO, CIDADES.CIDADE, TIPOFOR.DESCTIPO, "
    "CONTACT.DESCRICAO AS CONTA FROM FORNECE "
    "INNER JOIN CIDADES ON CIDADES.CODCIDADE = FORNECE.CODCIDADE "
    "LEFT JOIN TIPOFOR ON TIPOFOR.CODTIPO = FORNECE.CODTIPO "
    "LEFT JOIN COMPFORNECE ON COMPFORNECE.CODFORNEC = FORNECE.CODFORNEC AND COMPFORNECE.CODEMPRESA = :CODEMPRESA "
    "LEFT JOIN CONTACT ON CONTACT.CONTAREDU = COMPFORNECE.CONTAREDU "
    "ORDER BY FORNECE.NOME");
  size_t n = 0;
  for (auto _ : state) n = g_lfbAnexo->linhas(sql, {{"CODEMPRESA", "01"}});
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  // The path has to be in g_banco before the connection and the direct attachment are made, as
  // neither is given one here.
  g_banco = lfbGaranteDados();
  auto cn = conectar("CnBenchListagemFornecedores");
  g_lfbCn = cn.get();
  TAnexoDireto anexo;
  g_lfbAnexo = &anexo;
  // A fixed iteration count stops the library from searching for one by repeating the case until
  // enough time has passed, which would be slow with iterations this long.
  benchmark::RegisterBenchmark("ListagemFornecedores/programa", BM_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
  benchmark::RegisterBenchmark("ListagemFornecedores/selecao", BM_Selecao)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
  benchmark::RegisterBenchmark("ListagemFornecedores/sql_nu", BM_SqlNu)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
  return apoio_bench::rodaCasos(&argc, argv);
}
