// Measures what stock by storage location costs a stock movement: 10,000
// MVGERAL inserts into one location without the location objects and with
// them installed and switched on, and one back-dated insert into a chain of
// 100,000 location movements (which re-chains every later one). Embedded
// database created for the run.
//
//   bench_estoque_local
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "params/UConfiguraEstoqueLocal.h"
#include "schema/UCriacaoBanco.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void executa(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

// n inserts of product `produto`, one per day from 2024-01-02 on, in one transaction; milliseconds.
double insercoes(TConexaoBanco* cn, const QString& produto, int n, int primeiraSequencia)
{
  QElapsedTimer t;
  t.start();
  cn->iniciarTransacao();
  TConsulta q(cn);
  q.setSQL(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, "
                          "TIPOMOV, DOCUMENTO, SEQUENCIA, QUANTIDADE, ID_ITEM) VALUES ('01', :P, 'G1', :D, 'F', 'AG1', "
                          ":T, :DOC, :S, 1, 0)"));
  const QDate inicio(2024, 1, 2);
  for (int i = 0; i < n; ++i) {
    q.ParamByName("P").setAsString(produto);
    q.ParamByName("D").setAsString(inicio.addDays(i / 3).toString(Qt::ISODate));
    q.ParamByName("T").setAsString(i % 2 ? QStringLiteral("51") : QStringLiteral("01"));
    q.ParamByName("DOC").setAsString(QString::number(i));
    q.ParamByName("S").setAsInteger(primeiraSequencia + i);
    q.ExecSQL();
  }
  cn->confirmar();
  return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());
  const QString caminho = pasta.path() + "/BENCH.FDB";
  try {
    TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "bench");
    TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnBench"));
    cn.setCaminhoBanco(caminho);
    cn.setUsuario(QStringLiteral("SYSDBA"));
    cn.setSenha(QStringLiteral("masterkey"));
    cn.conectar();
    executa(&cn, "INSERT INTO CONFIGESTOQUELOCAL (CODEMPRESA, DT_INICIOESTLOCAL) VALUES ('01', '2024-01-01')");
    executa(&cn, "INSERT INTO LOCALIZACAOESTOQUEFILIAL (ID_LOCALIZACAO, CODEMPRESA, CODLOCALIZACAO, LOCALIZACAOPADRAO) VALUES (1, '01', 'L1', 1)");

    constexpr int kInsercoes = 10000;
    const double sem = insercoes(&cn, QStringLiteral("P0"), kInsercoes, 1);
    PConfiguraEstoqueLocal(&cn);
    executa(&cn, "UPDATE PARATLM SET CONTESTOQUELOCAL = 0");
    const double desligado = insercoes(&cn, QStringLiteral("P1"), kInsercoes, 100001);
    executa(&cn, "UPDATE PARATLM SET CONTESTOQUELOCAL = 1");
    const double com = insercoes(&cn, QStringLiteral("P2"), kInsercoes, 200001);
    std::printf("%d inserções em MVGERAL num local:\n", kInsercoes);
    std::printf("  sem os objetos           %9.1f ms (%6.3f ms cada)\n", sem, sem / kInsercoes);
    std::printf("  instalados e desligados  %9.1f ms (%6.3f ms cada)\n", desligado, desligado / kInsercoes);
    std::printf("  instalados e ligados     %9.1f ms (%6.3f ms cada)\n", com, com / kInsercoes);

    // A chain of 100,000 location movements of product P3, written directly.
    constexpr int kCadeia = 100000;
    executa(&cn, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE K INTEGER; DECLARE S DOUBLE PRECISION = 0; BEGIN "
                   "WHILE (I < %1) DO BEGIN K = (I - MOD(I, 50)) / 50; "
                   "INSERT INTO MOVESTOQUELOCAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                   "DT_MOVIMENTO, TIPOMOV, CODLOCALIZACAO, ESTOQUEANTERIOR, QUANTIDADE, SEQUENCIA, ID_ITEM) VALUES "
                   "('01', 'F', 'AG1', :I, 'P3', 'G1', DATEADD(DAY, :K, CAST('2024-02-01' AS DATE)), '01', 'L1', :S, 1, "
                   "GEN_ID(G_SEQUENCIA_MOVESTOQUELOCAL, 1), 0); "
                   "S = S + 1; I = I + 1; END "
                   "INSERT INTO ESTOQUELOCAL (CODEMPRESA, CODLOCALIZACAO, CODPRODUTO, CODGRADE, ESTOQUE) "
                   "VALUES ('01', 'L1', 'P3', 'G1', :S); END")
                   .arg(kCadeia));
    QElapsedTimer t;
    t.start();
    cn.iniciarTransacao();
    executa(&cn, "INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, "
                 "DOCUMENTO, SEQUENCIA, QUANTIDADE, ID_ITEM) VALUES ('01', 'P3', 'G1', '2024-01-15', 'F', 'AG1', '01', "
                 "'RETRO', 900001, 5, 0)");
    cn.confirmar();
    const double retro = t.nsecsElapsed() / 1e6;
    TConsulta q(&cn);
    q.setSQL("SELECT ESTOQUE FROM ESTOQUELOCAL WHERE CODPRODUTO = 'P3'");
    q.Open();
    std::printf("inserção retroativa numa cadeia de %d movimentos: %9.1f ms (saldo final %.0f)\n", kCadeia, retro,
                q.Fields(0).AsFloat());
    cn.desconectar();
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
    return 1;
  }
  return 0;
}
