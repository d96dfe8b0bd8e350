// "Vencimentos" of the customer history over the million-receivable set
// (UDadosGrandesReceber): the busiest customer's due list as the tab loads
// it (the statement opened, every open document's balance converted to the
// local currency, its interest and fine computed with a monthly rate, a fine
// and grace days over a calendar with holidays, the totals and the grid
// filled) against the very same statement prepared bare on the client
// library, every row fetched and decoded. Measured for the logged branch and
// for every branch (PARACAD.ABRIRCOMBOFILIAIS = "S"), in turns, the best of
// each kept. The interest settings, the holidays and the branch scope are
// put back as they were at the end.
//
//   ORV_BENCH_DADOS=/pasta taskset -c 2,3 bench_historico_vencimentos
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesReceber.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace apoio_bench;

const int kBhvRodadas = vezes(7);

// The due list's statement as the tab sends it, in the order it starts with.
QString bhvSql(bool comFilial)
{
  return QStringLiteral("SELECT DOCUREC.*, BANCOS.NOMEBANCO, CARTEIR.DESCRICAO  \n"
                        "FROM DOCUREC                                           \n"
                        "LEFT JOIN CARTEIR ON CARTEIR.CODCART = DOCUREC.CODCART \n"
                        "LEFT JOIN BANCOS  ON BANCOS.CODBANCO = DOCUREC.CODBANCO\n") +
         (comFilial ? QStringLiteral("WHERE (CODEMPRESA = :PCODEMPRESA)\nAND (CODCLIENTE = :PCODCLIENTE)\n")
                    : QStringLiteral("WHERE (CODCLIENTE = :PCODCLIENTE)\n")) +
         QStringLiteral("Order By DOCUREC.DT_EMISSAO,DOCUREC.DT_VENCIMENTO,DOCUREC.TIPODOCTO");
}

// The best time of each path, measured in turns so that a slow spell of the
// machine falls on both alike.
void bhvMede(const char* caso, const std::function<size_t()>& programa, const std::function<size_t()>& nu)
{
  qint64 melhor[2] = {-1, -1};
  size_t linhas[2] = {0, 0};
  const std::function<size_t()>* caminhos[2] = {&programa, &nu};
  for (int r = 0; r < kBhvRodadas; ++r)
    for (int i = 0; i < 2; ++i) {
      QElapsedTimer t;
      t.start();
      linhas[i] = (*caminhos[i])();
      const qint64 us = t.nsecsElapsed() / 1000;
      if (melhor[i] < 0 || us < melhor[i]) melhor[i] = us;
    }
  std::printf("%-10s programa %8.2f ms (%zu linhas na grade)   sql nu %8.2f ms (%zu linhas)   %.2fx\n", caso,
              melhor[0] / 1000.0, linhas[0], melhor[1] / 1000.0, linhas[1],
              melhor[1] > 0 ? double(melhor[0]) / double(melhor[1]) : 0.0);
  std::fflush(stdout);
}

// The settings the bench changes, put back as they were when it ends.
class TAjustesBhv {
public:
  explicit TAjustesBhv(TConexaoBanco* cn) : m_cn(cn)
  {
    TConsulta juros(cn);
    juros.setSQL(QStringLiteral("SELECT TAXAJUROS, JUROSVMDOLAR, CARENCIAJUROS, TIPOJUROS FROM PARAREC"));
    juros.Open();
    for (int i = 0; i < 4; ++i) m_juros << juros.valor(i);
    TConsulta escopo(cn);
    escopo.setSQL(QStringLiteral("SELECT ABRIRCOMBOFILIAIS FROM PARACAD"));
    escopo.Open();
    m_semParaCad = escopo.IsEmpty();
    m_escopo = escopo.valor(0);
    if (m_semParaCad) executa(cn, QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('N')"));
    executa(cn, QStringLiteral("UPDATE PARAREC SET TAXAJUROS = 3, JUROSVMDOLAR = 2, CARENCIAJUROS = 3, "
                               "TIPOJUROS = 'S'"));
    for (const char* f : {"01/01", "21/04", "01/05", "07/09", "12/10", "02/11", "15/11", "25/12"}) {
      TConsulta existe(cn);
      existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM FERIADOS WHERE DATA = :D"));
      existe.ParamByName(QStringLiteral("D")).setAsString(QLatin1String(f));
      existe.Open();
      if (existe.inteiro(0) > 0) continue;
      executa(cn, QStringLiteral("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('%1', 'FERIADO')").arg(f));
      m_feriados << QLatin1String(f);
    }
  }
  ~TAjustesBhv()
  {
    TConsulta juros(m_cn);
    juros.setSQL(QStringLiteral("UPDATE PARAREC SET TAXAJUROS = :T, JUROSVMDOLAR = :M, CARENCIAJUROS = :C, "
                                "TIPOJUROS = :J"));
    const char* const nomes[] = {"T", "M", "C", "J"};
    for (int i = 0; i < 4; ++i) juros.ParamByName(QLatin1String(nomes[i])).setValue(m_juros.value(i));
    juros.ExecSQL();
    if (m_semParaCad) {
      executa(m_cn, QStringLiteral("DELETE FROM PARACAD"));
    } else {
      TConsulta escopo(m_cn);
      escopo.setSQL(QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = :A"));
      escopo.ParamByName(QStringLiteral("A")).setValue(m_escopo);
      escopo.ExecSQL();
    }
    for (const QString& f : m_feriados)
      executa(m_cn, QStringLiteral("DELETE FROM FERIADOS WHERE DATA = '%1'").arg(f));
  }

private:
  TConexaoBanco* m_cn;
  QList<QVariant> m_juros;
  QVariant m_escopo;
  bool m_semParaCad = false;
  QStringList m_feriados;
};

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  g_banco = dados_grandes_receber::FGaranteDados();
  TConexoesPrograma::get()->configurar({g_banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  // The shared connection (the logged branch's record) on the same file.
  qputenv("CAMINHOBANCOORVALIS", g_banco.toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", "masterkey");
  auto cn = conectar(QStringLiteral("CnBenchVencimentos"));

  // The customer with the most documents, and its branch.
  QString cliente, filial;
  {
    TConsulta q(cn.get());
    q.setSQL(QStringLiteral("SELECT FIRST 1 CODCLIENTE, MIN(CODEMPRESA), COUNT(*), "
                            "SUM(IIF(SITUACAO IN ('1', '3', '5'), 1, 0)) FROM DOCUREC GROUP BY CODCLIENTE "
                            "ORDER BY 3 DESC, 1"));
    q.Open();
    cliente = q.texto(0).trimmed();
    filial = q.texto(1).trimmed();
    std::printf("cliente %s (filial %s): %d documentos, %d em aberto\n", qPrintable(cliente), qPrintable(filial),
                q.inteiro(2), q.inteiro(3));
  }

  // Interest of 3 % a month, a 2 % fine and 3 grace days over the national
  // holidays; the movement date after every due date, so that every open
  // document bears interest. What was there is put back even after a failure.
  TAjustesBhv ajustes(cn.get());
  DataMovAtual = QStringLiteral("31/03/2025");
  int falhas = 0;
  try {
    TSessao::get()->setFilialLogada(filial);
    auto hist = std::make_unique<TFHistoricoCli>();
    hist->resize(1200, 700);
    hist->setCodCliente(cliente);
    hist->PInicializa();
    hist->show();
    QApplication::processEvents();
    TAnexoDireto anexo;
    for (const bool todas : {false, true}) {
      executa(cn.get(), QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = '%1'").arg(todas ? "S" : "N"));
      QMap<QString, QVariant> valores{{QStringLiteral("PCODCLIENTE"), cliente}};
      if (!todas) valores.insert(QStringLiteral("PCODEMPRESA"), filial);
      const QString sql = bhvSql(!todas);
      bhvMede(
        todas ? "todas" : "filial",
        [&] {
          hist->PMontaVencimentos();
          return size_t(hist->GridVencCli->rowCount());
        },
        [&] { return anexo.linhas(sql, valores); });
      std::printf("  totais: %s / %s, vencidos %s / %s\n", qPrintable(hist->LabelTotalGeral->text()),
                  qPrintable(hist->TotalGeralJuros->text()), qPrintable(hist->lblTotalVencidos->text()),
                  qPrintable(hist->lblTotalVencidosJuros->text()));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
    falhas = 1;
  }
  TConexoesPrograma::get()->desconectarTodas();
  return falhas;
}
