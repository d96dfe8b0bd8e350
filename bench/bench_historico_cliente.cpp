// The "Histórico" tab of the customer history frame over the million
// receivables (UDadosGrandesReceber) for its busiest customer: the frame's
// path (the purchase figures with the credit-bureau frame, then "Atualizar":
// delays, the document of the largest delay, protests and notary payments,
// cheques by state) against the bare statements of the same rows on the
// client library, every row fetched and decoded. The customer gets 300
// invoiced orders of its own in the set (kept, added once). Measured in
// turns, the best of each kept.
//
//   ORV_BENCH_DADOS=/pasta taskset -c 2,3 bench_historico_cliente [rodadas]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "UDadosGrandesReceber.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/historico/UConsultasHistoricoCli.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

using namespace apoio_bench;
namespace chc = consultas_historico_cli;
using TValoresHc = QMap<QString, QVariant>;

// This count also sets how recent the last order is, because each order is dated two days after
// the one before. With 300 the last falls 130 days before today; from 365 on, the invoice dates
// would pass today.
constexpr int kHcPedidos = 300;
// Each timing covers this many passes, and the report divides by it. The timer counts whole
// milliseconds, so with 20 passes the printed time per pass moves in steps of 0.05 ms.
const int kHcRepeticoes = vezes(20);

// Messages go to stderr instead of a dialog, so an unattended run does not stop for a click and
// the results on stdout stay apart from them. Confirmations are answered with no.
class TMensagensBenchHc : public TApresentadorMensagem {
public:
  void mostrar(TTipoMensagem, const QString& titulo, const QString& texto) override
  {
    std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
  }
  bool confirmar(const QString&, const QString&, bool) override { return false; }
};

// The customer with the most receivables (the first code among equals).
QString hcClienteMaisMovimentado(TConexaoBanco* cn)
{
  TConsulta q(cn);
  // The second sort key settles ties, so the same receivables give the same customer, and the
  // added orders stay with one customer from run to run.
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODCLIENTE FROM DOCUREC GROUP BY CODCLIENTE ORDER BY COUNT(*) DESC, CODCLIENTE"));
  q.Open();
  return q.texto(0).trimmed();
}

// The sales operation and the customer's invoiced orders, at the logged
// branch, over the last two years (written once; the set keeps them).
void hcGaranteVendas(TConexaoBanco* cn, const QString& cliente, const QString& filial)
{
  // The operation, the orders and the registration date are committed together, before the frame
  // reads them through its own connection.
  cn->iniciarTransacao();
  executa(cn, QStringLiteral("UPDATE OR INSERT INTO CDOPERC (CODOPER, MAPAVENDA, STNFNAODESTACA) VALUES ('001', 'S', 'N') "
                             "MATCHING (CODOPER)"));
  // MATCHING on the three key columns makes a second run update the same rows, with dates counted
  // from the new day, instead of adding more. Order 1 is HC000001, ordered 728 days ago, invoiced
  // 727 days ago, total 100 + 37 = 137; order 25 gives 925 mod 900 = 25, so 125. The first arg
  // call fills %1, the second fills %2 and %3.
  executa(cn, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                             "UPDATE OR INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, "
                             "DATAFATURA, FATURADO, CODOPER, TOTALPEDIDO, FRETE, DESCONTOVLR) VALUES ('%2', '01', "
                             "'HC' || LPAD(:I, 6, '0'), '%3', CAST('TODAY' AS DATE) - 730 + :I * 2, "
                             "CAST('TODAY' AS DATE) - 729 + :I * 2, 'S', '001', 100 + MOD(:I * 37, 900), 5, 0) "
                             "MATCHING (CODEMPRESA, TIPOPEDIDO, CODPEDIDO); I = I + 1; END END")
                .arg(kHcPedidos)
                .arg(filial, cliente));
  executa(cn, QStringLiteral("UPDATE CLIENTE SET DT_CADASTRO = '2022-06-01' WHERE CODCLIENTE = '%1'").arg(cliente));
  cn->confirmar();
}

} // namespace

int main(int argc, char** argv)
{
  // Qt picks its platform plugin while QApplication is constructed, so this must come first. A
  // value already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  // Text that is not a number reads as 0 and is raised to 1, so at least one round runs and both
  // best times get a value.
  const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : vezes(5);
  g_banco = dados_grandes_receber::FGaranteDados();
  qputenv("CAMINHOBANCOORVALIS", g_banco.toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", "masterkey");
  TConexoesPrograma::get()->configurar({g_banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  TMessageUtil::setApresentador(std::make_shared<TMensagensBenchHc>());
  TServicosJanelas::setNivelAcesso([](const QString&) { return QStringLiteral("3"); });
  TSessao::get()->setModulo(QStringLiteral("REC"));
  // One branch code serves the session, the added orders and the bare statements; if they
  // differed, the two paths would count different orders.
  const QString filial = dados_grandes_pagar::FCodEmpresa(0);
  TSessao::get()->setFilialLogada(filial);
  TSessao::get()->setDataMovimento(QDate::currentDate());
  UsuarioAtual = QStringLiteral("ADMIN");
  EmpresaAtual = filial;

  QString cliente;
  {
    auto cn = conectar(QStringLiteral("CnPreparoHc"));
    cliente = hcClienteMaisMovimentado(cn.get());
    hcGaranteVendas(cn.get(), cliente, filial);
    cn->desconectar();
  }

  TFHistoricoCli historico;
  historico.resize(1200, 700);
  historico.setCodCliente(cliente);
  historico.PInicializa();
  historico.show();
  // Handles the pending show and paint events now, so that they do not fall into a timed round.
  QApplication::processEvents();
  // One call runs all the repetitions; the order count returned is the one left on the frame by
  // the last pass.
  const auto janela = [&] {
    for (int i = 0; i < kHcRepeticoes; ++i) {
      historico.PMontaHistorico();
      historico.btAtrasosClick();
    }
    return size_t(historico.TotalDePedidos->Value());
  };

  // The same statements with the same values, bare.
  TAnexoDireto anexo;
  const TValoresHc vCliente{{QStringLiteral("PCODCLIENTE"), cliente}};
  TValoresHc vFilial = vCliente;
  vFilial.insert(QStringLiteral("PCODEMPRESA"), filial);
  TValoresHc vProtestos = vCliente;
  vProtestos.insert(QStringLiteral("PFORMACARTORIO"), QString());
  TValoresHc vCheques = vCliente;
  vCheques.insert(QStringLiteral("PDATAVENC"), QDate::currentDate());
  // This untimed pass must come before the values below: it fills MaiorAtraso, which becomes PDIAS
  // in the search for the document of the largest delay.
  janela();
  TValoresHc vDoc = vCliente;
  vDoc.insert(QStringLiteral("PDIAS"), historico.MaiorAtraso->Value());
  // Each statement is paired with the values for its own parameters. The list has to follow what
  // the frame sends: a statement added there and not here would make the ratio compare unequal
  // work.
  const std::vector<std::pair<QString, TValoresHc>> comandos = {
    {QStringLiteral("SELECT ABRIRCOMBOFILIAIS FROM PARACAD"), {}},
    {chc::FSqlPedidos(false), vFilial},
    {QStringLiteral("SELECT DT_CADASTRO FROM CLIENTE WHERE CODCLIENTE = :PCODCLIENTE"), vCliente},
    {QStringLiteral("SELECT HISTMEDIA3MESES FROM PARACAD"), {}},
    {chc::FSqlSomaPedidos(false, false), vFilial},
    {QStringLiteral("SELECT * FROM CLIENTE WHERE CODCLIENTE = :PCODCLIENTE"), vCliente},
    {QStringLiteral("SELECT * FROM COMPCLIE WHERE CODCLIENTE = :PCODCLIENTE"), vCliente},
    {chc::FSqlMaiorAtraso(QString(), cliente), vCliente},
    {chc::FSqlDocAtraso(QString(), cliente), vDoc},
    {QStringLiteral("SELECT FORMAPGTOCARTORIO FROM PARAREC"), {}},
    {chc::FSqlProtestos(), vProtestos},
    {QStringLiteral("Select ParaPdv.diassegurancabloqcheque as DataVenc from parapdv"), {}},
    {chc::FSqlCheques(true), vCheques},
  };
  // Rows add up over all the repetitions, so the report divides the sum to get those of one pass.
  const auto nu = [&] {
    size_t n = 0;
    for (int i = 0; i < kHcRepeticoes; ++i)
      for (const auto& [sql, valores] : comandos) n += anexo.linhas(sql, valores);
    return n;
  };
  // Untimed, so that first-use costs fall outside the rounds, as for the frame above.
  nu();

  // -1 marks a path not yet measured, since 0 ms is a possible reading.
  qint64 melhorJanela = -1, melhorNu = -1;
  size_t linhasNu = 0;
  for (int r = 0; r < rodadas; ++r) {
    QElapsedTimer t;
    t.start();
    janela();
    // restart returns the elapsed time and starts again from zero in one step, so the bare path is
    // timed from here.
    const qint64 msJanela = t.restart();
    linhasNu = nu();
    const qint64 msNu = t.elapsed();
    if (melhorJanela < 0 || msJanela < melhorJanela) melhorJanela = msJanela;
    if (melhorNu < 0 || msNu < melhorNu) melhorNu = msNu;
  }
  std::printf("cliente %s: %d pedidos, maior atraso %.0f dias, %zu linhas nuas por montagem\n", qPrintable(cliente),
              int(historico.TotalDePedidos->Value()), historico.MaiorAtraso->Value(), linhasNu / kHcRepeticoes);
  // Best times of 90 and 60 ms over 20 passes print as 4.50 ms, 3.00 ms and 1.50x. A bare time of
  // 0 ms prints 0.00x instead of dividing by zero.
  std::printf("historico (janela) %.2f ms, sql nu %.2f ms: %.2fx\n", double(melhorJanela) / kHcRepeticoes,
              double(melhorNu) / kHcRepeticoes, melhorNu > 0 ? double(melhorJanela) / double(melhorNu) : 0.0);
  return 0;
}
