// "&Pesquisa" of the customer window over 100,000 generated customers: the
// window's path (an empty search run from its search line, offscreen: the
// configured statement opened, every customer read into the grid's rows, the
// configured decimals and the column widths applied) against the very same
// statement prepared bare on the client library, every row fetched and
// decoded. The grid's search is configured as a user would: code, name,
// trade name, CPF/CNPJ, phone, e-mail, city, state, date and credit limit.
//
// The data set is kept between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench}/clientes-100k.fdb
//
//   taskset -c 2,3 bench_pesquisa_clientes
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/UFCadClie.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

namespace {

using namespace apoio_bench;

constexpr int kBpcVersao = 1;
const int kBpcClientes = apoio_bench::tamanho(100000, 300);
const int kBpcCidades = apoio_bench::tamanho(500, 20);

TFCadClie* g_bpcJanela = nullptr;
TAnexoDireto* g_bpcAnexo = nullptr;
QString g_bpcSql;
double g_bpcMsJanela = 0, g_bpcMsSqlNu = 0;

// Names scattered over the codes (so that the order by name is no copy of
// the order of insertion), one customer in three a person, phones stored with
// punctuation, a few without e-mail or city.
void bpcGera(const QString& caminho)
{
  g_banco = caminho;
  auto cn = conectar(QStringLiteral("CnGeraClientes"));
  cn->iniciarTransacao();
  executa(cn.get(), QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                                   "WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES (LPAD(:I, 5, '0'), 'CIDADE ' || :I, 'MG'); "
                                   "I = I + 1; END END")
                      .arg(kBpcCidades));
  executa(cn.get(),
          QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
            "WHILE (I <= %1) DO BEGIN "
            "INSERT INTO CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, CGCCPF, PESSOA_FJ, FONE, PREFIXCELULAR, CELULAR, EMAIL, "
            "ESTADO, CODCIDADE, DT_CADASTRO, LIMITECREDITO, ENDERECO, BAIRRO) VALUES (LPAD(:I, 8, '0'), "
            "'CLIENTE ' || LPAD(CAST(MOD(:I * 7919, %1) AS INTEGER), 6, '0') || ' DA SILVA', 'FANTASIA ' || :I, "
            "IIF(MOD(:I, 3) = 0, LPAD(:I, 11, '0'), LPAD(:I, 14, '0')), IIF(MOD(:I, 3) = 0, 'F', 'J'), "
            "'(31)3' || LPAD(MOD(:I, 1000), 3, '0') || '-' || LPAD(MOD(:I, 10000), 4, '0'), '31', "
            "'9' || LPAD(MOD(:I, 10000), 4, '0') || '-' || LPAD(MOD(:I * 7, 10000), 4, '0'), "
            "IIF(MOD(:I, 10) = 0, NULL, 'cliente' || :I || '@exemplo.com.br'), 'MG', "
            "IIF(MOD(:I, 20) = 0, NULL, LPAD(CAST(MOD(:I, %2) + 1 AS INTEGER), 5, '0')), "
            "CAST('2015-01-01' AS DATE) + MOD(:I, 3650), MOD(:I, 500) * 100 + 0.25, 'RUA ' || MOD(:I, 900), 'CENTRO'); "
            "I = I + 1; END END")
            .arg(kBpcClientes)
            .arg(kBpcCidades));
  executa(cn.get(), QStringLiteral("INSERT INTO CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) VALUES ('CLIENTE', "
                                   "'CODCLIENTE#NOME#NOMEFANTASIA#CGCCPF#FONE#EMAIL#CIDADE#ESTADO#DT_CADASTRO#"
                                   "LIMITECREDITO#', 2)"));
  cn->confirmar();
  cn->desconectar();
}

QString bpcGaranteDados()
{
  return dados_grandes_pagar::FGaranteArquivo(
    dados_grandes_pagar::FPastaDados() + QStringLiteral("/clientes-100k.fdb"),
    dados_grandes_pagar::FAssinaturaTabelas(kBpcVersao, {"CLIENTE", "CIDADES", "CONFPESQUISA"}), bpcGera);
}

// The boxes of a run nobody answers: written out, questions answered No.
class TMensagensBench : public TApresentadorMensagem {
public:
  void mostrar(TTipoMensagem, const QString& titulo, const QString& texto) override
  {
    std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
  }
  bool confirmar(const QString&, const QString&, bool) override { return false; }
};

TGradeDados* bpcGrade() { return g_bpcJanela->findChild<TGradeDados*>(QStringLiteral("GridCliente")); }

void BM_Janela(benchmark::State& state)
{
  QPushButton* localizar = g_bpcJanela->findChild<QPushButton*>(QStringLiteral("BtLocalizar"));
  localizar->click();  // pages read once before timing
  size_t n = 0;
  QElapsedTimer relogio;
  relogio.start();
  for (auto _ : state) {
    localizar->click();
    n = size_t(bpcGrade()->model()->rowCount());
  }
  g_bpcMsJanela = double(relogio.elapsed()) / double(state.iterations());
  state.counters["linhas"] = double(n);
}

void BM_SqlNu(benchmark::State& state)
{
  size_t n = g_bpcAnexo->linhas(g_bpcSql, {});  // pages read once before timing
  QElapsedTimer relogio;
  relogio.start();
  for (auto _ : state) n = g_bpcAnexo->linhas(g_bpcSql, {});
  g_bpcMsSqlNu = double(relogio.elapsed()) / double(state.iterations());
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  g_banco = bpcGaranteDados();
  TConexoesPrograma::get()->configurar({g_banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  TMessageUtil::setApresentador(std::make_shared<TMensagensBench>());
  TServicosJanelas::setNivelAcesso([](const QString&) { return QStringLiteral("3"); });
  TSessao::get()->setModulo(QStringLiteral("PAG"));
  UsuarioAtual = QStringLiteral("ADMIN");
  EmpresaAtual = QStringLiteral("01");

  // The statement the window's empty search sends: the configured base by name.
  {
    TConsulta configuracao(TConexoesPrograma::get()->CnOrvalis());
    TConsulta comando(TConexoesPrograma::get()->CnOrvalis());
    TDadosMemoria dados;
    TGradeDados grade;
    grade.setDados(&dados);
    PMontaPesquisaConfigurada(&configuracao, &comando, QStringLiteral("CLIENTE"), &grade);
    g_bpcSql = comando.SQL().Text() + QStringLiteral(" Order By CLIENTE.NOME");
  }
  auto* janela = new TFCadClie;
  janela->resize(1000, 700);
  janela->show();
  QApplication::processEvents();
  g_bpcJanela = janela;
  janela->findChild<QPushButton*>(QStringLiteral("BtPesq"))->click();
  TAnexoDireto anexo;
  g_bpcAnexo = &anexo;

  benchmark::RegisterBenchmark("PesquisaClientes/janela", BM_Janela)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5));
  benchmark::RegisterBenchmark("PesquisaClientes/sql_nu", BM_SqlNu)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_bpcMsJanela > 0 && g_bpcMsSqlNu > 0)
    std::printf("janela %.0f ms, sql nu %.0f ms: %.2fx\n", g_bpcMsJanela, g_bpcMsSqlNu, g_bpcMsJanela / g_bpcMsSqlNu);
  delete janela;
  return 0;
}
