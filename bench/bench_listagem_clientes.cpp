// The tabulated customer listing with the first and last order dates over
// 100,000 generated customers with orders: the program's path (the selection
// statement counted for the progress and read once forward-only with the
// customer columns the grid reads, the configured
// columns taken and checked, the order dates read by one grouped statement,
// every customer's cells into the result grid, the masks, the dates written
// back on CLIENTE by one statement over the selection, the listing's text)
// against bare SQL giving the same rows (the listed columns with the city and
// the class joined) and the grouped dates, both fetched to the end, and the
// same updates by one MERGE. Before each run the stored dates are emptied, so
// that both write every customer with orders but the cash customer.
//
// The data set is kept between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/bench-i95}/clientes-pedidos-100k.fdb
//
//   QT_QPA_PLATFORM=offscreen taskset -c 2,3 bench_listagem_clientes
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "parties/clientes/selecao/UGradeClientes.h"
#include "parties/clientes/selecao/USelecaoClientes.h"
#include "parties/listagens/UListagemTabulada.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QProcessEnvironment>
#include <QTableWidget>

namespace {

using namespace apoio_bench;

constexpr int kLcbClientes = 100000;
constexpr int kLcbCidades = 500;
constexpr int kLcbClasses = 10;
const QString kLcbAVista = QStringLiteral("00000007");

TConexaoBanco* g_lcbCn = nullptr;
TAnexoDireto* g_lcbAnexo = nullptr;

void lcbGera(const QString& caminho)
{
  g_banco = caminho;
  auto cn = conectar(QStringLiteral("CnGeraClientesPedidos"));
  cn->iniciarTransacao();
  executa(cn.get(), QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES (LPAD(:I, 5, '0'), 'CIDADE ' || :I, 'SP'); "
                                   "I = I + 1; END END")
                      .arg(kLcbCidades));
  executa(cn.get(), QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES (LPAD(:I, 3, '0'), 'CLASSE ' || :I); "
                                   "I = I + 1; END END")
                      .arg(kLcbClasses));
  // Nine customers in ten have three orders.
  executa(cn.get(), QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C CHAR(8); BEGIN "
                                   "WHILE (I <= %1) DO BEGIN C = LPAD(:I, 8, '0'); "
                                   "INSERT INTO CLIENTE (CODCLIENTE, NOME, CODCIDADE, ESTADO, CODCLASCLI, LIMITECREDITO) "
                                   "VALUES (:C, 'CLIENTE ' || :I, LPAD(CAST(MOD(:I, %2) + 1 AS INTEGER), 5, '0'), 'SP', "
                                   "LPAD(CAST(MOD(:I, %3) + 1 AS INTEGER), 3, '0'), MOD(:I, 1000) + 0.5); "
                                   "IF (MOD(:I, 10) <> 0) THEN BEGIN "
                                   "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO) VALUES "
                                   "('01', '51', :I, :C, DATEADD(MOD(:I, 300) DAY TO CAST('2024-01-01' AS DATE))); "
                                   "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO) VALUES "
                                   "('01', '55', :I, :C, DATEADD(MOD(:I, 200) DAY TO CAST('2025-01-01' AS DATE))); "
                                   "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO) VALUES "
                                   "('01', '56', :I, :C, DATEADD(MOD(:I, 100) DAY TO CAST('2026-01-01' AS DATE))); END "
                                   "I = I + 1; END END")
                      .arg(kLcbClientes)
                      .arg(kLcbCidades)
                      .arg(kLcbClasses));
  int ordem = 0;
  for (const char* c : {"CLIENTE|CODCLIENTE|Código|8||N", "CLIENTE|NOME|Nome|30||N", "CIDADES|CIDADE|Cidade|20||N",
                        "CLASCLI|DESCRICAO|Classe|12||N", "CLIENTE|DT_PRIMVENDA|Primeira|10||N",
                        "CLIENTE|DT_ULTVENDA|Última|10||N", "CLIENTE|LIMITECREDITO|Limite|12|###,##0.00|S"}) {
    const QStringList p = QString::fromUtf8(c).split('|');
    executa(cn.get(), QStringLiteral("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                                     "SELECIONADO, TAMANHO, MASCARA, TOTALCOL) VALUES (%1, '%2', '%3', 'FFILTROCL', '%4', %1, "
                                     "'S', 'N', %5, '%6', '%7')")
                        .arg(ordem++)
                        .arg(p[0], p[1], p[2], p[3], p[4], p[5]));
  }
  cn->confirmar();
}

QString lcbGaranteDados()
{
  if (QProcessEnvironment::systemEnvironment().value(QStringLiteral("ORV_BENCH_DADOS")).isEmpty())
    qputenv("ORV_BENCH_DADOS", QByteArrayLiteral("/var/tmp/bench-i95"));
  const QString caminho = dados_grandes_pagar::FPastaDados() + QStringLiteral("/clientes-pedidos-100k.fdb");
  return dados_grandes_pagar::FGaranteArquivo(
    caminho, dados_grandes_pagar::FAssinaturaTabelas(1, {"CLIENTE", "PEDIDOC", "CIDADES", "CLASCLI", "VARCOREL"}),
    lcbGera);
}

void lcbEsvaziaDatas() { executa(g_lcbCn, QStringLiteral("UPDATE CLIENTE SET DT_PRIMVENDA = NULL, DT_ULTVENDA = NULL")); }

void BM_Programa(benchmark::State& state)
{
  QTableWidget dados, totais, detalhe;
  size_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lcbEsvaziaDatas();
    state.ResumeTiming();
    TCriteriosSelCliente criterios;
    criterios.Bloqueado = TCriteriosSelCliente::Ambos;
    criterios.Ativo = TCriteriosSelCliente::Ambos;
    criterios.ColunasCliente = FColunasClienteGrade(g_lcbCn, false);
    TConsulta selecao(g_lcbCn);
    const int contadas = FAbreSelecaoCliente(selecao, FMontaSelecaoCliente(criterios), true);
    TGradeClientes grade(g_lcbCn, &dados, &totais, &detalhe);
    grade.FMontaColunas(false);
    grade.PReservaLinhas(contadas);
    grade.PCarregaDatasVenda();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) grade.PAdicionaLinha(selecao);
    grade.PFinaliza();
    const QString falha = grade.FGravaDatasVenda(kLcbAVista);
    if (!falha.isEmpty()) {
      static std::string erro;
      erro = falha.toStdString();
      state.SkipWithError(erro.c_str());
    }
    QList<TColunaTabulada> colunas;
    for (int l = 0; l < detalhe.rowCount(); ++l)
      colunas << TColunaTabulada{{}, {}, detalhe.item(l, 9)->text(), detalhe.item(l, 8)->text(),
                                 detalhe.item(l, 10)->text().toInt(), detalhe.item(l, 6)->text() == u"S"};
    QList<QStringList> linhas;
    for (int l = 0; l < dados.rowCount(); ++l) {
      QStringList linha;
      for (int c = 0; c < dados.columnCount(); ++c) linha << (dados.item(l, c) ? dados.item(l, c)->text() : QString());
      linhas << linha;
    }
    const QStringList texto = FTextoTabulado(colunas, linhas, {}, {QStringLiteral("Totalizacao"), QStringLiteral("Total de Registros ..: ")});
    n = size_t(dados.rowCount());
    if (n != size_t(contadas)) state.SkipWithError("contagem diferente das linhas lidas");
    benchmark::DoNotOptimize(texto);
  }
  state.counters["linhas"] = double(n);
}

void BM_SqlNu(benchmark::State& state)
{
  const QString sql = QStringLiteral(
    "SELECT CLIENTE.CODCLIENTE, CLIENTE.NOME, CIDADES.CIDADE, CLASCLI.DESCRICAO, CLIENTE.DT_PRIMVENDA, "
    "CLIENTE.DT_ULTVENDA, CLIENTE.LIMITECREDITO FROM CLIENTE "
    "LEFT JOIN CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE "
    "LEFT JOIN CLASCLI ON CLASCLI.CODCLASCLI = CLIENTE.CODCLASCLI "
    "ORDER BY CLIENTE.CODCLIENTE");
  const QString datas = QStringLiteral(
    "SELECT CODCLIENTE, MIN(DATAPEDIDO), MAX(DATAPEDIDO) FROM PEDIDOC GROUP BY CODCLIENTE");
  size_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lcbEsvaziaDatas();
    state.ResumeTiming();
    n = g_lcbAnexo->linhas(sql, {});
    g_lcbAnexo->linhas(datas, {});
    g_lcbCn->iniciarTransacao();
    executa(g_lcbCn, QStringLiteral("MERGE INTO CLIENTE USING (SELECT CODCLIENTE, MIN(DATAPEDIDO) AS PRIMEIRA, "
                                    "MAX(DATAPEDIDO) AS ULTIMA FROM PEDIDOC GROUP BY CODCLIENTE) D "
                                    "ON CLIENTE.CODCLIENTE = D.CODCLIENTE AND CLIENTE.CODCLIENTE <> '%1' "
                                    "WHEN MATCHED THEN UPDATE SET DT_PRIMVENDA = D.PRIMEIRA, DT_ULTVENDA = D.ULTIMA")
                          .arg(kLcbAVista));
    g_lcbCn->confirmar();
  }
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  g_banco = lcbGaranteDados();
  auto cn = conectar("CnBenchListagemClientes");
  g_lcbCn = cn.get();
  TAnexoDireto anexo;
  g_lcbAnexo = &anexo;
  benchmark::RegisterBenchmark("ListagemClientes/programa", BM_Programa)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("ListagemClientes/sql_nu", BM_SqlNu)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
