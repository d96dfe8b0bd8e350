// The liquidation reprint search ("Reimpressão de Liquidação", individual
// kind) over a month of the million receivables (UDadosGrandesReceber): the
// window's "&Consultar" (one statement with its joins, the rows shown in the
// grid) against the bare statement of the same rows on the client library,
// every row fetched and decoded. A second bare figure reads the movements
// with their document, customer and payment form only, without the open
// value before each liquidation. Measured in turns, the best of each kept.
//
//   ORV_BENCH_DADOS=/pasta taskset -c 2,3 bench_reimpressao_liquidacao [rodadas]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "UDadosGrandesReceber.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "finance/receber/UMovirec.h"
#include "receivables/receipts/UConsultaReimpressao.h"
#include "receivables/receipts/UFrmReimprimirLiquidacao.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

namespace {

using namespace apoio_bench;

class TMensagensBenchRl : public TApresentadorMensagem {
public:
  void mostrar(TTipoMensagem, const QString& titulo, const QString& texto) override
  {
    std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
  }
  bool confirmar(const QString&, const QString&, bool) override { return false; }
};

QMap<QString, QVariant> mapa(const TValoresParametros& valores)
{
  QMap<QString, QVariant> r;
  for (const auto& [nome, valor] : valores) r.insert(nome, valor);
  return r;
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : vezes(5);
  g_banco = dados_grandes_receber::FGaranteDados();
  qputenv("CAMINHOBANCOORVALIS", g_banco.toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", "masterkey");
  TConexoesPrograma::get()->configurar({g_banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  TMessageUtil::setApresentador(std::make_shared<TMensagensBenchRl>());
  TServicosJanelas::setNivelAcesso([](const QString&) { return QStringLiteral("3"); });
  TSessao::get()->setModulo(QStringLiteral("REC"));
  const QString filial = dados_grandes_pagar::FCodEmpresa(0);
  TSessao::get()->setFilialLogada(filial);
  TSessao::get()->setDataMovimento(QDate::currentDate());
  UsuarioAtual = QStringLiteral("ADMIN");
  EmpresaAtual = filial;

  // The last full month with liquidations.
  QDate fim;
  {
    auto cn = conectar(QStringLiteral("CnPreparoRl"));
    TConsulta q(cn.get());
    q.setSQL(QStringLiteral("SELECT MAX(DT_MOVIMENTO) FROM MOVIREC WHERE TIPOMOV IN ('04','05')"));
    q.Open();
    fim = q.Fields(0).AsDateTime().date();
    cn->desconectar();
  }
  const QDate inicio(fim.addMonths(-1).year(), fim.addMonths(-1).month(), 1);
  const QDate ultimo = inicio.addMonths(1).addDays(-1);
  const QString ini = inicio.toString(QStringLiteral("dd/MM/yyyy")), fin = ultimo.toString(QStringLiteral("dd/MM/yyyy"));

  TFrmReimprimirLiquidacao janela(nullptr, TFrmReimprimirLiquidacao::tlIndividual);
  janela.resize(1000, 600);
  janela.show();
  QApplication::processEvents();
  const auto programa = [&] {
    janela.mskDataIni->setText(ini);
    janela.mskDataFim->setText(fin);
    janela.PConsulta();
    QApplication::processEvents();
    return janela.linhas().size();
  };

  TFiltroMovirec filtro;
  filtro.DataInicial = ini;
  filtro.DataFinal = fin;
  const TCondicoesMovirec mesmo =
    TConsultaReimpressao(TConexoesPrograma::get()->CnOrvalis()).MontarSql(filtro, TTipoLiquidacaoRec::Individual, filial);
  TCondicoesMovirec simples = TMovirecDao(TConexoesPrograma::get()->CnOrvalis())
                                .MontarListaLiquidacoes(filtro, TTipoLiquidacaoRec::Individual);
  const QString sqlSimples =
    "SELECT M.*, D.VALORDOCTO, D.DT_EMISSAO, C.NOME, C.CGCCPF, F.DESCFORMA FROM (" + simples.linhas.join('\n') +
    ") M LEFT JOIN DOCUREC D ON D.CODEMPRESA = M.CODEMPRESA AND D.CODCLIENTE = M.CODCLIENTE AND "
    "D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO LEFT JOIN CLIENTE C ON C.CODCLIENTE = M.CODCLIENTE "
    "LEFT JOIN FORPGTO F ON F.CODFORMA = M.CODFORMAPGTO ORDER BY M.CODDOCTO, M.DT_MOVIMENTO, M.NUMORD";
  TAnexoDireto anexo;
  const auto nu = [&] { return anexo.linhas(mesmo.linhas.join('\n'), mapa(mesmo.valores)); };
  const auto nuSimples = [&] { return anexo.linhas(sqlSimples, mapa(simples.valores)); };
  programa();
  nu();
  nuSimples();

  qint64 melhorJanela = -1, melhorNu = -1, melhorSimples = -1;
  size_t linhas = 0, linhasNu = 0, linhasSimples = 0;
  for (int r = 0; r < rodadas; ++r) {
    QElapsedTimer t;
    t.start();
    linhas = programa();
    const qint64 msJanela = t.restart();
    linhasNu = nu();
    const qint64 msNu = t.restart();
    linhasSimples = nuSimples();
    const qint64 msSimples = t.elapsed();
    if (melhorJanela < 0 || msJanela < melhorJanela) melhorJanela = msJanela;
    if (melhorNu < 0 || msNu < melhorNu) melhorNu = msNu;
    if (melhorSimples < 0 || msSimples < melhorSimples) melhorSimples = msSimples;
  }
  std::printf("periodo %s a %s: %zu liquidacoes na grade, %zu linhas nuas, %zu linhas simples\n", qPrintable(ini),
              qPrintable(fin), linhas, linhasNu, linhasSimples);
  std::printf("reimpressao (janela) %lld ms, mesmo comando nu %lld ms: %.2fx\n", melhorJanela, melhorNu,
              melhorNu > 0 ? double(melhorJanela) / double(melhorNu) : 0.0);
  std::printf("movimentos com juncoes, sem saldo anterior, nu %lld ms: %.2fx\n", melhorSimples,
              melhorSimples > 0 ? double(melhorJanela) / double(melhorSimples) : 0.0);
  if (linhas != linhasNu) {
    std::fprintf(stderr, "os dois lados divergem\n");
    return 1;
  }
  return 0;
}
