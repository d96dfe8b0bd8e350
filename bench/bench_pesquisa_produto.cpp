// The product search dialog over 1,000,000 products, each with its stock row
// in 10 branches: a typed prefix in "No&me", "&Referência" and "Ref.
// Fa&bricante", the dialog's own search (statement built from the
// configuration, rows loaded into the grid, the first row's details) against
// the very same statement run bare through the client API, every column of
// every row read. The two sides run alternately, round after round, and the
// medians (wall clock and CPU time of the calling thread, where the embedded
// engine works) are printed with the plan of each statement.
//
//   bench_pesquisa_produto [rounds]
// The data set is kept between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench}/produtos-1m.fdb
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UDadosGrandesPagar.h"
#include "commerce/pesquisa/UPesqProduto.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UDadosMemoria.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace apoio_bench;

namespace {

// Part of the signature of the kept file, together with the table names listed in main. The SQL of
// gera does not enter that signature, so a change to the rows it writes has to come with a new
// number here.
constexpr int kVersao = 1;
// In the short mode just enough products for each search to find one.
const int kProdutos = tamanho(1000000, 2500);
// Products per transaction. The load advances in whole blocks, so kProdutos has to be a multiple
// of this: 1,000,000 / 50,000 gives 20 blocks, 2,500 / 2,500 gives one. A remainder would make the
// last block write past kProdutos.
const int kPorBloco = tamanho(50000, 2500);

// Takes the place of the message boxes, so that no modal window stops a run without a user.
class TMensagensBenchProd : public TApresentadorMensagem {
public:
  void mostrar(TTipoMensagem, const QString&, const QString& texto) override
  {
    std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
  }
  bool confirmar(const QString&, const QString&, bool) override { return false; }
};

// Three letters from the number, so that a three-letter prefix finds about
// 1 in 17,576 products.
const char* const kLetras =
  "ASCII_CHAR(65 + MOD(I, 26)) || ASCII_CHAR(65 + MOD(CAST(TRUNC(I / 26) AS INTEGER), 26)) || "
  "ASCII_CHAR(65 + MOD(CAST(TRUNC(I / 676) AS INTEGER), 26))";

// Fills the database at caminho, whose tables must already exist. It opens its own connection
// because g_banco is assigned from the result of FGaranteArquivo, the very call that receives this
// function.
void gera(const QString& caminho)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnGeraProdutos"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(QStringLiteral("SYSDBA"));
  cn.setSenha(QStringLiteral("masterkey"));
  cn.conectar();
  // UPDATE OR INSERT rewrites a branch whose code is already there instead of failing on a
  // duplicate key.
  for (int f = 1; f <= 10; ++f)
    executa(&cn, QStringLiteral("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('%1', "
                                "'FILIAL %1', 'S') MATCHING (CODEMPRESA)")
                   .arg(f, 2, 10, QLatin1Char('0')));
  executa(&cn, "INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('0001', '73181500')");
  executa(&cn, "INSERT INTO CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) VALUES ('COMBOPRODUTO', "
               "'CODPROD#DESCRICAO#REFERENCIA#REFFABRICANTE#UNIDADESAIDA#PRECO#ESTOQUE#', 2)");
  for (int inicio = 0; inicio < kProdutos; inicio += kPorBloco) {
    cn.iniciarTransacao();
    // The range is half open, %1 included and %2 not. For I = 2454: C is '002454', L is 'KQD'
    // (2454 mod 26 = 10, 94 mod 26 = 16, 3 mod 26 = 3), the reference is 'RKQD002454', the price
    // 454.5 and the stock in branch 01 (2455 mod 50) - 10 = -5. Codes have six digits, so the
    // highest number that fits is 999999.
    executa(&cn, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE I INTEGER; DECLARE C CHAR(6); DECLARE L VARCHAR(3); DECLARE F INTEGER; "
                   "BEGIN I = %1; WHILE (I < %2) DO BEGIN "
                   "C = LPAD(CAST(I AS VARCHAR(6)), 6, '0'); L = %3; "
                   "INSERT INTO PRODUTO (CODPROD, DESCRICAO, DESCRICAO2, REFERENCIA, REFFABRICANTE, UNIDADESAIDA, PRECO, "
                   "CODCLASFIS, ATIVO, PRINCIPALFORNEC) VALUES (:C, :L || ' PRODUTO ' || :C, 'SEGUNDA ' || :C, 'R' || :L || :C, "
                   "'F' || :L || :C, 'UN', MOD(:I, 1000) + 0.5, '0001', IIF(MOD(:I, 97) = 0, 'N', 'S'), ''); "
                   "F = 1; WHILE (F <= 10) DO BEGIN "
                   "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA) VALUES "
                   "(LPAD(CAST(:F AS VARCHAR(2)), 2, '0'), :C, '0000', MOD(:I + :F, 50) - 10, 0); F = F + 1; END "
                   "I = I + 1; END END")
                   .arg(inicio)
                   .arg(inicio + kPorBloco)
                   .arg(QLatin1String(kLetras)));
    cn.confirmar();
    std::fprintf(stderr, "produtos: %d\n", inicio + kPorBloco);
  }
  // Firebird does not refresh index selectivity on insert. Without these three statements the
  // optimizer would plan the searches with figures from before the load.
  executa(&cn, "SET STATISTICS INDEX PRODUTO1");
  executa(&cn, "SET STATISTICS INDEX PRODUTO2");
  executa(&cn, "SET STATISTICS INDEX PRODUTO3");
}

// CPU time of the calling thread (the embedded engine works in it), in ms.
double cpuMs()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Takes a copy, so sorting leaves the caller's rounds in order. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 gives 3.
double mediana(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
  // Must precede QApplication, whose constructor picks the platform plugin. A value already in the
  // environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : vezes(15);
  bool divergiu = false;
  const QString caminho = dados_grandes_pagar::FPastaDados() + QStringLiteral("/produtos-1m.fdb");
  g_banco = dados_grandes_pagar::FGaranteArquivo(
    caminho,
    dados_grandes_pagar::FAssinaturaTabelas(kVersao, {"PRODUTO", "COMPPROD", "CLASFISC", "FILIAIS", "CONFPESQUISA",
                                                      "RELACIONAREFANT", "PARAPESQ", "PARATLM", "PARACAD", "PARAFAT",
                                                      "PARAPDV", "CADSIMILAR", "APLICACOES", "PRODAPLIC"}),
    gera);
  qputenv("CAMINHOBANCOORVALIS", g_banco.toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", "masterkey");
  TConexoesPrograma::get()->configurar({g_banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  TMessageUtil::setApresentador(std::make_shared<TMensagensBenchProd>());
  // Branch 01 is one of the ten that gera fills; the fixed date keeps runs on different days
  // comparable.
  TSessao::get()->setFilialLogada(QStringLiteral("01"));
  TSessao::get()->setDataMovimento(QDate(2024, 6, 15));
  EmpresaAtual = QStringLiteral("01");

  auto* janela = new TFPesqProduto;
  janela->resize(1000, 700);
  janela->show();
  QApplication::processEvents();
  auto* texto = janela->findChild<QLineEdit*>(QStringLiteral("EdtDescProd"));
  TAnexoDireto direto;

  // Each prefix carries what gera puts before the three letters: nothing, R or F. KQD first occurs
  // at number 2454, inside the 2,500 products of the short mode, and again every 17,576 numbers,
  // which makes 57 products in the full set.
  const struct {
    const char* nome;
    const char* radio;
    const char* texto;
  } casos[] = {{"No&me", "rbModo0", "KQD"}, {"&Referência", "rbModo1", "RKQD"}, {"Ref. Fa&bricante", "rbModo2", "FKQD"}};
  for (const auto& c : casos) {
    janela->findChild<QRadioButton*>(QLatin1String(c.radio))->setChecked(true);
    texto->setText(QLatin1String(c.texto));
    // Untimed first search: it reads the pages once and leaves in ultimaPesquisa the statement and
    // parameters that the bare side repeats.
    janela->PPesquisaProd(false);
    const TSqlPesquisa s = janela->ultimaPesquisa();
    QMap<QString, QVariant> valores;
    for (const auto& p : s.parametros) valores.insert(p.first.toUpper(), p.second);
    std::printf("\n%s \"%s\": %d linhas\nSQL: %s\nPLANO: %s\n", c.nome, c.texto, janela->resultado()->RecordCount(),
                qPrintable(s.sql), qPrintable(TConexoesPrograma::get()->CnOrvalis()->plano(s.sql)));
    std::vector<double> programa, puro, cpuPrograma, cpuPuro;
    size_t linhasPuro = 0;
    for (int r = 0; r < rodadas; ++r) {
      QElapsedTimer t;
      t.start();
      double cpu = cpuMs();
      janela->PPesquisaProd(false);
      programa.push_back(t.nsecsElapsed() / 1e6);
      cpuPrograma.push_back(cpuMs() - cpu);
      t.restart();
      cpu = cpuMs();
      linhasPuro = direto.linhas(s.sql, valores);
      puro.push_back(t.nsecsElapsed() / 1e6);
      cpuPuro.push_back(cpuMs() - cpu);
    }
    // Compares row counts, not contents, as left by the last round. A mismatch lets the other
    // cases run and shows up in the exit code.
    if (size_t(janela->resultado()->RecordCount()) != linhasPuro) {
      std::fprintf(stderr, "%s: os dois lados divergem (%d e %zu linhas)\n", c.nome, janela->resultado()->RecordCount(),
                   linhasPuro);
      divergiu = true;
    }
    const double mp = mediana(programa), mb = mediana(puro);
    std::printf("programa %.2f ms, SQL puro %.2f ms (%zu linhas), razão %.2f\n", mp, mb, linhasPuro, mb > 0 ? mp / mb : 0);
    std::printf("  tempo de CPU: programa %.2f ms, SQL puro %.2f ms, razão %.2f; faixa do programa %.2f-%.2f ms, "
                "do SQL puro %.2f-%.2f ms\n",
                mediana(cpuPrograma), mediana(cpuPuro), mediana(cpuPuro) > 0 ? mediana(cpuPrograma) / mediana(cpuPuro) : 0,
                *std::min_element(programa.begin(), programa.end()), *std::max_element(programa.begin(), programa.end()),
                *std::min_element(puro.begin(), puro.end()), *std::max_element(puro.begin(), puro.end()));
  }
  // Widgets have to be gone before app is destroyed at the end of main.
  delete janela;
  return divergiu ? 1 : 0;
}
