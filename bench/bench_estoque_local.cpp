// Measures what stock by storage location costs a stock movement: 10,000
// MVGERAL inserts into one location without the location objects and with
// them installed and switched on, and one back-dated insert into a chain of
// 100,000 location movements (which re-chains every later one). Then, with
// the location objects on, the cost rewrite of 1,000 purchase-entry
// movements (100 invoices of 10 items, one transaction per invoice) through
// TPrecoCusto::PGravaPrecoCusto against the bare statements it ends in
// (UPDATE COMPPROD and EXECUTE PROCEDURE PGRAVA_MVGERAL_COM_ID, prepared
// once on a bare attachment), the reprocessing and location triggers
// firing on both sides; the sides alternate over several rounds and the
// process's CPU time and the wall time of each are printed with their
// medians and ratio. Embedded database created for the run.
//
//   bench_estoque_local [rounds of the cost rewrite, 5]
#include "UModoCurto.h"
#include "UCriaBancoBench.h"
#include "UAnexoDireto.h"
#include "UComandoPreparado.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "params/UConfiguraEstoqueLocal.h"
#include "purchasing/custo/UPrecoCusto.h"
#include "schema/UCriacaoBanco.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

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

// ---- Cost rewrite of purchase-entry movements ------------------------------
// Invoice k ("NF<k>", entered on 2024-03-01 + k days from supplier FB1) has
// items 1..10 (ID_ITEM k * 10 + j + 1) of products Q00000..Q00099, ten
// invoices per product, so each rewrite reprocesses a short chain.
constexpr int kElNotas = 100;
constexpr int kElItensPorNota = 10;
constexpr int kElMovimentos = kElNotas * kElItensPorNota;

QString elDocumento(int nota) { return QStringLiteral("NF%1").arg(nota); }
QString elProduto(int nota, int item) { return QStringLiteral("Q%1").arg(item + 10 * (nota % 10), 5, 10, QLatin1Char('0')); }
QDate elData(int nota) { return QDate(2024, 3, 1).addDays(nota); }
int elIdItem(int nota, int item) { return nota * kElItensPorNota + item + 1; }
// The cost a round writes to an item: the same on both sides of a round.
double elCusto(int rodada, int idItem) { return 2 + rodada + idItem / 1000.0; }

void elSemeia(TConexaoBanco* cn)
{
  cn->iniciarTransacao();
  executa(cn, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE K INTEGER = 0; DECLARE J INTEGER; DECLARE N INTEGER; DECLARE P VARCHAR(6); BEGIN "
                "WHILE (K < %1) DO BEGIN J = 0; "
                "WHILE (J < %2) DO BEGIN N = J + 10 * MOD(K, 10); P = 'Q' || LPAD(CAST(N AS VARCHAR(5)), 5, '0'); "
                "INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, "
                "DOCUMENTO, SEQUENCIA, QUANTIDADE, PRECOCUSTO, PRECOENTRADA, PRECOVENDA, TURNO, ID_ITEM) VALUES "
                "('01', :P, 'G1', DATEADD(DAY, :K, CAST('2024-03-01' AS DATE)), 'F', 'FB1', '01', 'NF' || :K, 1, 10, "
                "1.5, 1.5, 0, '1', :K * %2 + :J + 1); "
                "UPDATE OR INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, TIPOPROD, PRINCIPALFORNEC) VALUES (:P, 'PRODUTO ' || :P, "
                "'UN', 'P', '') MATCHING (CODPROD); "
                "UPDATE OR INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE) VALUES ('01', :P, 'G1') "
                "MATCHING (CODEMPRESA, CODPROD, CODGRADE); "
                "J = J + 1; END K = K + 1; END END")
                .arg(kElNotas)
                .arg(kElItensPorNota));
  cn->confirmar();
}

double elCpuMs()
{
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

struct TElMedida {
  double cpu = 0, parede = 0;
};

// The program's side: each invoice's header and items opened as the
// recomputation run does, and PGravaPrecoCusto for each item.
TElMedida elPrograma(TConexaoBanco* cn, int rodada)
{
  TPrecoCusto preco(cn, cn, QStringLiteral("01"));
  TConsulta produto(cn);
  produto.setSQL(QStringLiteral("SELECT 1 AS GRADE FROM RDB$DATABASE"));
  produto.Open();
  const double cpu0 = elCpuMs();
  QElapsedTimer t;
  t.start();
  for (int k = 0; k < kElNotas; ++k) {
    cn->iniciarTransacao();
    TConsulta cab(cn);
    cab.setSQL(QStringLiteral("SELECT CAST('FB1' AS VARCHAR(10)) AS CODFORNEC, CAST(:DOC AS VARCHAR(10)) AS NUMERONF, "
                              "CAST(:D AS DATE) AS DT_ENTRADA FROM RDB$DATABASE"));
    cab.ParamByName(QStringLiteral("DOC")).setAsString(elDocumento(k));
    cab.ParamByName(QStringLiteral("D")).setAsDateTime(QDateTime(elData(k), QTime(0, 0)));
    cab.Open();
    TConsulta itens(cn);
    itens.setSQL(QStringLiteral("SELECT CODPROD, CODGRADE, ID_ITEM FROM MVGERAL WHERE CODEMPRESA = '01' AND "
                                "TIPOAGENTE = 'F' AND CODIGOAGENTE = 'FB1' AND DOCUMENTO = :DOC AND TIPOMOV = '01' "
                                "ORDER BY ID_ITEM"));
    itens.ParamByName(QStringLiteral("DOC")).setAsString(elDocumento(k));
    itens.Open();
    for (; !itens.Eof(); itens.Next())
      preco.PGravaPrecoCusto(cab, itens, produto, elCusto(rodada, itens.FieldByName(QStringLiteral("ID_ITEM")).AsInteger()));
    cn->confirmar();
  }
  return {elCpuMs() - cpu0, t.nsecsElapsed() / 1e6};
}

// The bare side: the same rows through the two statements, prepared once.
TElMedida elSql(int rodada)
{
  apoio_bench::TAnexoDireto anexo;
  Firebird::ThrowStatusWrapper* s = anexo.status();
  Firebird::IAttachment* a = anexo.anexo();
  const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_wait};
  Firebird::ITransaction* t0 = a->startTransaction(s, sizeof tpb, tpb);
  apoio_bench::TComandoPreparado custo(
    s, a, t0, "UPDATE COMPPROD SET PRECOCUSTO = ? WHERE CODEMPRESA = ? AND CODPROD = ? AND CODGRADE = ?");
  apoio_bench::TComandoPreparado proc(
    s, a, t0, "EXECUTE PROCEDURE PGRAVA_MVGERAL_COM_ID(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  t0->commit(s);
  const double cpu0 = elCpuMs();
  QElapsedTimer relogio;
  relogio.start();
  for (int k = 0; k < kElNotas; ++k) {
    Firebird::ITransaction* t = a->startTransaction(s, sizeof tpb, tpb);
    const QByteArray doc = elDocumento(k).toLatin1();
    for (int j = 0; j < kElItensPorNota; ++j) {
      const QByteArray prod = elProduto(k, j).toLatin1();
      const int id = elIdItem(k, j);
      custo.real(0, elCusto(rodada, id));
      custo.texto(1, "01");
      custo.texto(2, prod);
      custo.texto(3, "G1");
      custo.executa(t);
      proc.texto(0, "01");
      proc.texto(1, prod);
      proc.texto(2, "G1");
      proc.data(3, elData(k));
      proc.texto(4, "F");
      proc.texto(5, "FB1");
      proc.texto(6, "01");
      proc.texto(7, doc);
      proc.real(8, 10);
      proc.real(9, elCusto(rodada, id));
      proc.real(10, 0);
      proc.real(11, 1.5);
      proc.texto(12, "1");
      proc.texto(13, "");
      proc.texto(14, "N");
      proc.texto(15, "N");
      proc.texto(16, "A");
      proc.inteiro(17, id);
      proc.executa(t);
    }
    t->commit(s);
  }
  return {elCpuMs() - cpu0, relogio.nsecsElapsed() / 1e6};
}

// What both sides must leave alike after a round.
QString elResumo(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM MVGERAL WHERE CODIGOAGENTE = 'FB1'), "
    "(SELECT SUM(PRECOCUSTO) FROM MVGERAL WHERE CODIGOAGENTE = 'FB1'), "
    "(SELECT SUM(PRECOCUSTO) FROM COMPPROD WHERE CODPROD STARTING WITH 'Q'), "
    "(SELECT COUNT(*) FROM MOVESTOQUELOCAL WHERE CODIGOAGENTE = 'FB1') FROM RDB$DATABASE"));
  q.Open();
  return QStringLiteral("%1 movimentos, custo %2, custo nos produtos %3, %4 movimentos no local")
    .arg(q.Fields(0).AsInteger())
    .arg(q.Fields(1).AsFloat(), 0, 'f', 3)
    .arg(q.Fields(2).AsFloat(), 0, 'f', 3)
    .arg(q.Fields(3).AsInteger());
}

// The median of the times measured; no time at all has none (NaN).
double elMediana(std::vector<double> v)
{
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Rounds alternate which side goes first; false when the sides disagree or
// there is no round to compare.
bool elCompara(TConexaoBanco* cn, int rodadas)
{
  if (rodadas < 1) {
    std::fprintf(stderr, "nenhuma rodada para comparar\n");
    return false;
  }
  elSemeia(cn);
  std::printf("%d gravações do custo de entrada em MVGERAL (%d notas de %d itens), locais e reprocessamento ligados:\n",
              kElMovimentos, kElNotas, kElItensPorNota);
  std::vector<double> cpuP, paredeP, cpuS, paredeS;
  bool iguais = true;
  for (int r = 0; r < rodadas; ++r) {
    QString resumos[2];
    for (int lado : {r % 2, 1 - r % 2}) {
      const TElMedida m = lado == 0 ? elPrograma(cn, r) : elSql(r);
      (lado == 0 ? cpuP : cpuS).push_back(m.cpu);
      (lado == 0 ? paredeP : paredeS).push_back(m.parede);
      resumos[lado] = elResumo(cn);
      std::printf("  rodada %d %-20s CPU %8.1f ms  parede %8.1f ms  (%s)\n", r + 1,
                  lado == 0 ? "PGravaPrecoCusto" : "comandos preparados", m.cpu, m.parede, qPrintable(resumos[lado]));
    }
    if (resumos[0] != resumos[1]) iguais = false;
  }
  const double mcP = elMediana(cpuP), mcS = elMediana(cpuS), mpP = elMediana(paredeP), mpS = elMediana(paredeS);
  std::printf("  medianas: PGravaPrecoCusto CPU %.1f ms (%.3f cada), parede %.1f ms; comandos preparados CPU %.1f ms "
              "(%.3f cada), parede %.1f ms\n",
              mcP, mcP / kElMovimentos, mpP, mcS, mcS / kElMovimentos, mpS);
  std::printf("  razão programa/comandos: CPU %.2fx, parede %.2fx\n", mcP / mcS, mpP / mpS);
  if (!iguais) std::fprintf(stderr, "os dois lados deixaram o banco diferente\n");
  return iguais;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());
  const QString caminho = pasta.path() + "/BENCH.FDB";
  try {
    apoio_bench::criaBanco(caminho);
    TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnBench"));
    cn.setCaminhoBanco(caminho);
    cn.setUsuario(QStringLiteral("SYSDBA"));
    cn.setSenha(QStringLiteral("masterkey"));
    cn.conectar();
    executa(&cn, "INSERT INTO CONFIGESTOQUELOCAL (CODEMPRESA, DT_INICIOESTLOCAL) VALUES ('01', '2024-01-01')");
    executa(&cn, "INSERT INTO LOCALIZACAOESTOQUEFILIAL (ID_LOCALIZACAO, CODEMPRESA, CODLOCALIZACAO, LOCALIZACAOPADRAO) VALUES (1, '01', 'L1', 1)");

    const int kInsercoes = apoio_bench::tamanho(10000, 200);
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
    const int kCadeia = apoio_bench::tamanho(100000, 500);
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
    q.Close();

    // The cost rewrite starts on a new attachment, as the bare side does:
    // nothing of the work above (the location objects installed, 130,000
    // rows written and re-chained) stays with the program's connection.
    cn.desconectar();
    cn.conectar();
    apoio_bench::g_banco = caminho;
    if (!elCompara(&cn, argc > 1 ? std::max(1, std::atoi(argv[1])) : apoio_bench::vezes(5))) return 1;
    cn.desconectar();
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
    return 1;
  } catch (const Firebird::FbException& e) {
    char texto[1024];
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "%s\n", texto);
    return 1;
  }
  return 0;
}
