// The tabulated customer listing with the first and last order dates over
// 100,000 generated customers with orders: the program's path (the selection
// statement counted for the progress and read once forward-only with the
// customer columns the grid reads, the configured columns taken and checked,
// the order dates read by one grouped statement, every customer's cells into
// the result grid, the masks, the dates written back on CLIENTE by one
// statement over the selection, the listing's text with its totals) against
// bare SQL giving the same rows (the listed columns with the city and the
// class joined) and the grouped dates, both fetched to the end, the same
// updates by one MERGE, and the same text laid out straight from the fetched
// rows. The two texts are compared at the end: a difference fails the run.
//
// Before each run, untimed, the stored dates are emptied (so that both write
// every customer with orders but the cash customer) and the customers read
// once, which clears the old versions of that update out of the way of
// either side.
//
// The data set is kept between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/bench-i95}/clientes-pedidos-100k.fdb
// On a loaded machine a folder in memory (/dev/shm/...) keeps the disk out
// of the figures. Both sides several times, alternately:
//
//   QT_QPA_PLATFORM=offscreen taskset -c 2,3 bench_listagem_clientes \
//     --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "parties/clientes/selecao/UGradeClientes.h"
#include "parties/clientes/selecao/USelecaoClientes.h"
#include "parties/listagens/UListagemTabulada.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QHash>
#include <QProcessEnvironment>
#include <QTableWidget>
#include <cstdio>

namespace {

using namespace apoio_bench;

const int kLcbClientes = apoio_bench::tamanho(100000, 300);
const int kLcbCidades = apoio_bench::tamanho(500, 20);
constexpr int kLcbClasses = 10;
const QString kLcbAVista = QStringLiteral("00000007");

// The listed columns: table, column, title, width, mask, totalled.
const char* const kLcbColunas[] = {"CLIENTE|CODCLIENTE|Código|8||N",         "CLIENTE|NOME|Nome|30||N",
                                   "CIDADES|CIDADE|Cidade|20||N",            "CLASCLI|DESCRICAO|Classe|12||N",
                                   "CLIENTE|DT_PRIMVENDA|Primeira|10||N",    "CLIENTE|DT_ULTVENDA|Última|10||N",
                                   "CLIENTE|LIMITECREDITO|Limite|12|###,##0.00|S"};

TConexaoBanco* g_lcbCn = nullptr;
// The last text of each side, compared at the end.
QStringList g_lcbTextoPrograma, g_lcbTextoNu;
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
  for (const char* c : kLcbColunas) {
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
  if (!apoio_bench::modoCurto() && QProcessEnvironment::systemEnvironment().value(QStringLiteral("ORV_BENCH_DADOS")).isEmpty())
    qputenv("ORV_BENCH_DADOS", QByteArrayLiteral("/var/tmp/bench-i95"));
  const QString caminho = dados_grandes_pagar::FPastaDados() + QStringLiteral("/clientes-pedidos-100k.fdb");
  return dados_grandes_pagar::FGaranteArquivo(
    caminho, dados_grandes_pagar::FAssinaturaTabelas(1, {"CLIENTE", "PEDIDOC", "CIDADES", "CLASCLI", "VARCOREL"}),
    lcbGera);
}

void lcbEsvaziaDatas()
{
  executa(g_lcbCn, QStringLiteral("UPDATE CLIENTE SET DT_PRIMVENDA = NULL, DT_ULTVENDA = NULL"));
  TConsulta q(g_lcbCn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE DT_PRIMVENDA IS NULL"));
  q.Open();
}

// "dd/mm/yyyy" of a fetched timestamp.
QString lcbData(const ISC_TIMESTAMP& ts)
{
  unsigned a = 0, m = 0, d = 0;
  fb_get_master_interface()->getUtilInterface()->decodeDate(ts.timestamp_date, &a, &m, &d);
  const QChar t[10] = {QChar(u'0' + d / 10),  QChar(u'0' + d % 10),        QChar(u'/'),
                       QChar(u'0' + m / 10),  QChar(u'0' + m % 10),        QChar(u'/'),
                       QChar(u'0' + a / 1000), QChar(u'0' + a / 100 % 10), QChar(u'0' + a / 10 % 10),
                       QChar(u'0' + a % 10)};
  return QString(t, 10);
}

// The listing laid out straight from the fetched rows: the columns of
// kLcbColunas in the statement's order but the dates, taken by customer from
// the grouped rows.
QStringList lcbTextoNu(const std::vector<std::vector<TAnexoDireto::TValor>>& linhas,
                       const std::vector<std::vector<TAnexoDireto::TValor>>& datas)
{
  QHash<QString, std::pair<ISC_TIMESTAMP, ISC_TIMESTAMP>> porCliente;
  porCliente.reserve(qsizetype(datas.size()));
  for (const auto& d : datas)
    porCliente.insert(std::get<QString>(d[0]).trimmed(), {std::get<ISC_TIMESTAMP>(d[1]), std::get<ISC_TIMESTAMP>(d[2])});
  QString cabecalho;
  QList<int> inicio, largura;
  for (const char* c : kLcbColunas) {
    const QStringList p = QString::fromUtf8(c).split('|');
    inicio << int(cabecalho.size());
    largura << p[3].toInt();
    cabecalho += p[2] + QString(p[3].toInt() < p[2].size() + 4 ? 2 : p[3].toInt() - p[2].size() + 3, ' ');
  }
  const TMascaraValor mascara(QStringLiteral("###,##0.00"));
  const auto poe = [&](QString& l, int c, const QString& t) {
    if (inicio[c] + t.size() > l.size()) l.resize(inicio[c] + t.size(), ' ');
    l.replace(inicio[c], t.size(), t);
  };
  const auto semFim = [](QString& l) {
    qsizetype n = l.size();
    while (n > 0 && l.at(n - 1) == ' ') --n;
    l.truncate(n);
  };
  const QString branca(cabecalho.size() + 1, ' ');
  QStringList r{cabecalho.trimmed()};
  r.reserve(qsizetype(linhas.size()) + 6);
  double total = 0;
  for (const auto& v : linhas) {
    QString l = branca;
    const QString codigo = std::get<QString>(v[0]).trimmed();
    for (int c = 0; c < 4; ++c)
      if (const auto* t = std::get_if<QString>(&v[size_t(c)])) poe(l, c, t->left(largura[c]));
    if (const auto it = porCliente.constFind(codigo); it != porCliente.constEnd()) {
      poe(l, 4, lcbData(it->first));
      poe(l, 5, lcbData(it->second));
    }
    const double limite = std::holds_alternative<double>(v[6]) ? std::get<double>(v[6]) : 0;
    total += limite;
    poe(l, 6, mascara.formata(limite));
    semFim(l);
    r << l;
  }
  QString l = branca;
  poe(l, 6, mascara.formata(total));
  semFim(l);
  r << QStringLiteral("Totalizacao") << l << QString() << QString(cabecalho.size(), '-')
    << QStringLiteral("Total de Registros ..: ") + QString::number(linhas.size());
  return r;
}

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
    const QStringList texto = FTextoTabuladoGrade(&dados, &totais, &detalhe);
    n = size_t(dados.rowCount());
    if (n != size_t(contadas)) state.SkipWithError("contagem diferente das linhas lidas");
    g_lcbTextoPrograma = texto;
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
    const auto linhas = g_lcbAnexo->tabela(sql, {});
    const auto porCliente = g_lcbAnexo->tabela(datas, {});
    n = linhas.size();
    g_lcbCn->iniciarTransacao();
    executa(g_lcbCn, QStringLiteral("MERGE INTO CLIENTE USING (SELECT CODCLIENTE, MIN(DATAPEDIDO) AS PRIMEIRA, "
                                    "MAX(DATAPEDIDO) AS ULTIMA FROM PEDIDOC GROUP BY CODCLIENTE) D "
                                    "ON CLIENTE.CODCLIENTE = D.CODCLIENTE AND CLIENTE.CODCLIENTE <> '%1' "
                                    "WHEN MATCHED THEN UPDATE SET DT_PRIMVENDA = D.PRIMEIRA, DT_ULTVENDA = D.ULTIMA")
                          .arg(kLcbAVista));
    g_lcbCn->confirmar();
    g_lcbTextoNu = lcbTextoNu(linhas, porCliente);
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
  benchmark::RegisterBenchmark("ListagemClientes/programa", BM_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
  benchmark::RegisterBenchmark("ListagemClientes/sql_nu", BM_SqlNu)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_lcbTextoPrograma.isEmpty() && !g_lcbTextoNu.isEmpty() && g_lcbTextoPrograma != g_lcbTextoNu) {
    for (qsizetype i = 0; i < qMin(g_lcbTextoPrograma.size(), g_lcbTextoNu.size()); ++i)
      if (g_lcbTextoPrograma[i] != g_lcbTextoNu[i]) {
        std::fprintf(stderr, "Os textos diferem na linha %lld:\n  %s\n  %s\n", static_cast<long long>(i),
                     qPrintable(g_lcbTextoPrograma[i]), qPrintable(g_lcbTextoNu[i]));
        break;
      }
    std::fprintf(stderr, "Linhas: programa %lld, SQL nu %lld\n", static_cast<long long>(g_lcbTextoPrograma.size()),
                 static_cast<long long>(g_lcbTextoNu.size()));
    return 1;
  }
  return 0;
}
