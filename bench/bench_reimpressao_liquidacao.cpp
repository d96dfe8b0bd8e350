// The liquidation reprint search ("Reimpressão de Liquidação", individual
// kind) over a month of the million receivables (UDadosGrandesReceber): the
// window's "&Consultar" (one statement with its joins, the rows shown in the
// grid) against the bare statement of the same rows on the client library,
// every row fetched and decoded. A second bare figure reads the movements
// with their document, customer and payment form only, without the open
// value before each liquidation; a third runs bare, statement by statement,
// the reads a search through the record DAOs makes for every movement (its
// grouping, document, last prorogation and balance before it, the customer
// and payment method once per code): the least such a search could cost.
// Measured in turns, wall and processor time, the best of each kept.
//
//   ORV_BENCH_DADOS=/pasta taskset -c 2,3 bench_reimpressao_liquidacao [rodadas]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UComandoPreparado.h"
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
#include <QSet>
#include <cstdio>
#include <ctime>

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

QString texto(const TAnexoDireto::TValor& v)
{
  const QString* t = std::get_if<QString>(&v);
  return t ? *t : QString();
}

// The reads of a search through the record DAOs, bare: the movements, then
// for each its grouping, its document, its last prorogation and its open
// balance before it, and, once per code, its customer (CLIENTE only) and
// payment method; each statement prepared once and read to the end, all in
// one read transaction. (The sum received after a prorogation, read only
// when there is one, is left out.)
size_t leiturasNuas(TAnexoDireto& a, const TCondicoesMovirec& lista, const QString& empresaLogin)
{
  QStringList linhas = lista.linhas;
  linhas[0] = QStringLiteral("SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, CODFORMAPGTO, MOVIREC.* "
                             "FROM MOVIREC");
  const auto movimentos = a.tabela(linhas.join('\n'), mapa(lista.valores));
  Firebird::ThrowStatusWrapper* s = a.status();
  const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_wait};
  Firebird::ITransaction* t = a.anexo()->startTransaction(s, sizeof tpb, tpb);
  {
    const char* const documentoSql = "CODEMPRESA = ? AND CODCLIENTE = ? AND TIPODOCTO = ? AND CODDOCTO = ?";
    TComandoPreparado agrupado(s, a.anexo(), t,
                               (QByteArray("SELECT FIRST 1 1 FROM DOCURECFATURA WHERE ") + documentoSql).constData());
    TComandoPreparado documento(s, a.anexo(), t, (QByteArray("SELECT * FROM DOCUREC WHERE ") + documentoSql).constData());
    TComandoPreparado prorrogacao(s, a.anexo(), t,
                                  (QByteArray("SELECT FIRST 1 VALORMOV, NUMORD FROM MOVIREC WHERE ") + documentoSql +
                                   " AND TIPOMOV = '06' AND NUMORD < ? ORDER BY NUMORD DESC")
                                    .constData());
    TComandoPreparado saldo(
      s, a.anexo(), t,
      "SELECT SUM(((S.VALORDOCTO + S.VALORJUROS) - S.VALORDESCONTO) - S.VALORPAGO) FROM ("
      " SELECT M.VALORMOV AS VALORDOCTO, CAST(0 AS DOUBLE PRECISION) AS VALORJUROS,"
      " CAST(0 AS DOUBLE PRECISION) AS VALORPAGO, CAST(0 AS DOUBLE PRECISION) AS VALORDESCONTO FROM MOVIREC M"
      " WHERE M.TIPOMOV = '01' AND M.CODEMPRESA = ? AND M.CODCLIENTE = ? AND M.TIPODOCTO = ? AND M.CODDOCTO = ?"
      " UNION SELECT CAST(0 AS DOUBLE PRECISION), SUM(M.JUROSMULTA), SUM(M.VALORMOV), SUM(M.VALORDESC) FROM MOVIREC M"
      " WHERE M.TIPOMOV IN ('04','05') AND M.ESTORNADO = 'N' AND M.CODEMPRESA = ? AND M.CODCLIENTE = ?"
      " AND M.TIPODOCTO = ? AND M.CODDOCTO = ? AND M.NUMORD < ?) S");
    TComandoPreparado cliente(s, a.anexo(), t, "SELECT * FROM CLIENTE WHERE CODCLIENTE = ?");
    TComandoPreparado forma(s, a.anexo(), t, "SELECT * FROM FORPGTO WHERE CODFORMA = ?");
    QSet<QString> clientes, formas;
    const auto chave = [](TComandoPreparado& c, unsigned inicio, const QString& empresa,
                          const std::vector<TAnexoDireto::TValor>& m) {
      c.texto(inicio, empresa.toUtf8());
      c.texto(inicio + 1, texto(m[3]).toUtf8());
      c.texto(inicio + 2, texto(m[1]).toUtf8());
      c.texto(inicio + 3, texto(m[2]).toUtf8());
    };
    for (const auto& m : movimentos) {
      const QString empresa = texto(m[0]), numOrd = texto(m[4]);
      chave(agrupado, 0, empresaLogin, m);
      agrupado.executaLendo(t);
      chave(documento, 0, empresa, m);
      documento.executaLendo(t);
      chave(prorrogacao, 0, empresaLogin, m);
      prorrogacao.texto(4, numOrd.toUtf8());
      prorrogacao.executaLendo(t);
      chave(saldo, 0, empresa, m);
      chave(saldo, 4, empresa, m);
      saldo.texto(8, numOrd.toUtf8());
      saldo.executaLendo(t);
      if (!clientes.contains(texto(m[3]))) {
        clientes.insert(texto(m[3]));
        cliente.texto(0, texto(m[3]).toUtf8());
        cliente.executaLendo(t);
      }
      const QString codForma = texto(m[5]);
      if (!codForma.trimmed().isEmpty() && !formas.contains(codForma)) {
        formas.insert(codForma);
        forma.texto(0, codForma.toUtf8());
        forma.executaLendo(t);
      }
    }
  }
  t->commit(s);
  return movimentos.size();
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
  const auto nuLeituras = [&] { return leiturasNuas(anexo, simples, filial); };
  programa();
  nu();
  nuSimples();
  nuLeituras();

  // Wall and processor time of each side (the engine runs in the process),
  // the best turn of each kept.
  struct TMedida {
    qint64 ms = -1, cpu = -1;
    void tomar(qint64 m, qint64 c)
    {
      if (ms < 0 || m < ms) ms = m;
      if (cpu < 0 || c < cpu) cpu = c;
    }
  };
  const auto cpuMs = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  };
  TMedida janelaM, nuM, simplesM, leiturasM;
  size_t linhas = 0, linhasNu = 0, linhasSimples = 0, linhasLeituras = 0;
  const auto medir = [&](TMedida& m, size_t& n, const auto& lado) {
    QElapsedTimer t;
    const qint64 c0 = cpuMs();
    t.start();
    n = lado();
    m.tomar(t.elapsed(), cpuMs() - c0);
  };
  for (int r = 0; r < rodadas; ++r) {
    medir(janelaM, linhas, programa);
    medir(nuM, linhasNu, nu);
    medir(simplesM, linhasSimples, nuSimples);
    medir(leiturasM, linhasLeituras, nuLeituras);
  }
  const auto razao = [](qint64 a, qint64 b) { return b > 0 ? double(a) / double(b) : 0.0; };
  std::printf("periodo %s a %s: %zu liquidacoes na grade, %zu linhas nuas, %zu linhas simples\n", qPrintable(ini),
              qPrintable(fin), linhas, linhasNu, linhasSimples);
  std::printf("reimpressao (janela) %lld ms (cpu %lld ms), mesmo comando nu %lld ms (cpu %lld ms): %.2fx (cpu %.2fx)\n",
              janelaM.ms, janelaM.cpu, nuM.ms, nuM.cpu, razao(janelaM.ms, nuM.ms), razao(janelaM.cpu, nuM.cpu));
  std::printf("movimentos com juncoes, sem saldo anterior, nu %lld ms (cpu %lld ms): %.2fx (cpu %.2fx)\n", simplesM.ms,
              simplesM.cpu, razao(janelaM.ms, simplesM.ms), razao(janelaM.cpu, simplesM.cpu));
  std::printf("as mesmas leituras da janela, nuas (%zu movimentos) %lld ms (cpu %lld ms): %.2fx (cpu %.2fx)\n",
              linhasLeituras, leiturasM.ms, leiturasM.cpu, razao(janelaM.ms, leiturasM.ms),
              razao(janelaM.cpu, leiturasM.cpu));
  if (linhas != linhasNu) {
    std::fprintf(stderr, "os dois lados divergem\n");
    return 1;
  }
  return 0;
}
