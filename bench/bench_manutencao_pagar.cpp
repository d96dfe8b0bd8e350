// Forecast generation and the purge of settled payables over the million
// payables of UDadosGrandesPagar (on a copy of the data set, as both write):
// each through the program's path against the same statements run bare
// (positional parameters straight on the connection, no query layer), the
// minimum of a few alternating runs.
//  - forecasts: every branch, the 20 cash accounts, analysis 01/01/2024 to
//    30/11/2024, movement date 15/12/2024, final month 03/2025 (the data
//    set gives each branch one account: 300 forecasts, replaced on every
//    run);
//  - purge: one branch, one month of issue, without the archive copy, rolled
//    back after each run so that every run finds the same payables.
//
//   bench_manutencao_pagar
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/entry/UExpurgoPagos.h"
#include "payables/entry/UGeracaoPrevisoes.h"
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace apoio_bench;

namespace {

// Midnight of the day as a timestamp, for the positional parameters. The named parameters below
// build the same value in place.
QVariant bmData(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Leaves Filiais empty; main fills it in before the first generation. The accounts are 1010000 to
// 1010019, and those without payables in a branch simply yield no forecast there.
TParametrosPrevisao bmParametros()
{
  TParametrosPrevisao p;
  p.DataIni = QDate(2024, 1, 1);
  p.DataFim = QDate(2024, 11, 30);
  p.MesFinal = 3;
  p.AnoFinal = 2025;
  p.DiaVencimento = 10;
  p.DataMovimento = QDate(2024, 12, 15);
  for (int i = 0; i < 20; ++i) p.Contas << "10100" + QString::number(i).rightJustified(2, '0');
  p.TipoDocto = "PV";
  p.CodFornec = dados_grandes_pagar::FCodFornec(1);
  p.CodOper = "001";
  p.Usuario = "ADMIN";
  return p;
}

// The forecasts by bare statements: the same deletions, resets, sums and inserts.
int bmPrevisoesBare(TConexaoBanco* cn, const TParametrosPrevisao& p, const QStringList& filiais)
{
  // The number of months, the number of forecasts and the due dates come from the program's own
  // functions. Both sides therefore work on the same figures, and only the way the statements are
  // run differs.
  const int meses = TGeracaoPrevisoesBO::FMesesAnalise(p.DataIni, p.DataFim);
  const int n = TGeracaoPrevisoesBO::FQuantidadePrevisoes(p.DataMovimento, p.MesFinal, p.AnoFinal);
  // Last day of the movement's month, 31/12/2024 here. Only payables due after it are deleted or
  // reset, so the month of the movement itself is left alone.
  const QDate limite(p.DataMovimento.year(), p.DataMovimento.month(), p.DataMovimento.daysInMonth());
  // One question mark per account for the IN list. The number of marks must equal the number of
  // accounts appended to the values of the UPDATE further down.
  QStringList marcas;
  for (int i = 0; i < p.Contas.size(); ++i) marcas << "?";
  int escritas = 0;
  cn->iniciarTransacao();
  // The old forecasts of every branch go first. Were they still there in the second pass, the
  // existence check would find their keys and nothing would be written.
  for (const QString& f : filiais) {
    TConsulta prev(cn);
    prev.setSQL("SELECT CODDOCTO, CONTACXA FROM DOCUPAG WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODFORNEC = :F "
                "AND DT_VENCIMENTO > :L AND SIST_MANU = 'P' AND HISTORICO = :H AND SITUACAO = '1'");
    prev.ParamByName("E").setAsString(f);
    prev.ParamByName("T").setAsString(p.TipoDocto);
    prev.ParamByName("F").setAsString(p.CodFornec);
    prev.ParamByName("L").setAsDateTime(QDateTime(limite, QTime(0, 0)));
    prev.ParamByName("H").setAsString(QStringLiteral("PREVISÃO"));
    prev.Open();
    // The keys are gathered before anything is deleted, so the query is read to its end before its
    // rows disappear. The account is filtered here rather than in the SQL, and trimmed because a
    // fixed-width column comes back padded with blanks.
    QStringList docs;
    for (; !prev.Eof(); prev.Next())
      if (p.Contas.contains(prev.Fields(1).AsString().trimmed())) docs << prev.Fields(0).AsString();
    for (const QString& d : docs) {
      // The same four values, in the order of the markers, serve both deletions: the payable and
      // then its movements.
      const QList<QVariant> k = {f, p.TipoDocto, d, p.CodFornec};
      cn->executar("DELETE FROM DOCUPAG WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND CODFORNEC = ? "
                   "AND SITUACAO = '1'", k);
      cn->executar("DELETE FROM MOVIPAG WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND CODFORNEC = ?", k);
    }
    // The order follows the markers: branch, limit date, then the accounts.
    QList<QVariant> v = {f, bmData(limite)};
    for (const QString& c : p.Contas) v << c;
    cn->executar("UPDATE DOCUPAG SET ABATEUPREVISAO = 'N' WHERE CODEMPRESA = ? AND DT_VENCIMENTO > ? AND CONTACXA IN (" +
                   marcas.join(", ") + ") AND (SIST_MANU <> 'P' OR SIST_MANU IS NULL) AND ABATEUPREVISAO = 'S'",
                 v);
  }
  for (const QString& f : filiais) {
    TConsulta soma(cn);
    soma.setSQL("SELECT CONTACXA, SUM(VALORDOCTO) FROM DOCUPAG WHERE CODEMPRESA = :E AND DT_VENCIMENTO BETWEEN :I AND :F "
                "AND SITUACAO IN ('1', '2', '3') GROUP BY CONTACXA");
    soma.ParamByName("E").setAsString(f);
    soma.ParamByName("I").setAsDateTime(QDateTime(p.DataIni, QTime(0, 0)));
    soma.ParamByName("F").setAsDateTime(QDateTime(p.DataFim, QTime(0, 0)));
    soma.Open();
    QHash<QString, double> totais;
    // The key is trimmed so that the lookup by the unpadded account below finds it.
    for (; !soma.Eof(); soma.Next()) totais.insert(soma.Fields(0).AsString().trimmed(), soma.Fields(1).AsFloat());
    for (const QString& c : p.Contas) {
      // An account absent from the result gives 0 and is skipped, so accounts without payables in
      // the period cost no further statement.
      const double total = totais.value(c);
      if (total <= 0) continue;
      // Monthly average rounded to cents. A total of 1000 over 11 months is 90.909..., which
      // becomes 9091 cents and then 90.91. The total is a double, so the division keeps its
      // fraction.
      const double media = std::round(total / meses * 100) / 100;
      int mes = p.DataMovimento.month(), ano = p.DataMovimento.year();
      for (int i = 0; i < n; ++i) {
        // The month advances before it is used, so the first forecast falls in the month after the
        // movement. From 12/2024 the counter reaches 13 and turns into 01/2025, then 02/2025 and
        // 03/2025.
        if (++mes > 12) mes = 1, ++ano;
        // The document code is account, two-digit month and year: account 1010000 in January 2025
        // gives 1010000012025. It is therefore the same on every run, which is why the earlier
        // forecasts must be removed first.
        const QString doc = c + QString::number(mes).rightJustified(2, '0') + QString::number(ano);
        const QDate venc = TGeracaoPrevisoesBO::FVencimento(ano, mes, p.DiaVencimento);
        TConsulta ex(cn);
        ex.setSQL("SELECT COUNT(*) FROM DOCUPAG WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODDOCTO = :D AND CODFORNEC = :F");
        ex.ParamByName("E").setAsString(f);
        ex.ParamByName("T").setAsString(p.TipoDocto);
        ex.ParamByName("D").setAsString(doc);
        ex.ParamByName("F").setAsString(p.CodFornec);
        ex.Open();
        // A forecast that is no longer in situation 1 survives the deletion above and still holds
        // its key. It is kept as it is, and the check comes before the order number is drawn, so a
        // skipped month uses none up.
        if (ex.Fields(0).AsInteger() > 0) continue;
        // One order number is shared by the payable and its movement, so it is drawn once, before
        // both inserts.
        const QString num = TNumeracaoMovimento::FProximoNumOrd(cn);
        // Constants are mixed with the markers, so the twelve values have to follow the markers
        // and not the column list: VALORDOCTO is the fifth value although it is the sixth column.
        cn->executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, "
                     "VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, "
                     "CODBCOPGTO, CODCART, CENTROCUSTO, CODOPER, NUMORD, ORDEM, DOCTORECEBIDO) VALUES (?, ?, ?, ?, '01', ?, "
                     "0, 0, 0, ?, ?, ?, '1', 'P', ?, ?, '', '', '', ?, ?, '1', 'N')",
                     {f, p.TipoDocto, doc, p.CodFornec, media, bmData(p.DataMovimento), bmData(p.DataMovimento),
                      bmData(venc), c, QStringLiteral("PREVISÃO"), p.CodOper, num});
        cn->executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
                     "DT_VENCIMENTO, VALORDESC, JUROSMULTA, VALORMOV, NUMDOCPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, "
                     "NOMEBANCOPGTO, CODFORMAPGTO, SIST_MANU, CONTACXA, USUARIO, DATAHORA, CODOPER, ESTORNADO, ORDEMLIQPAGAR) "
                     "VALUES (?, ?, ?, ?, ?, '1', ?, ?, 0, 0, ?, '', '', '', '', '', '', 'P', ?, ?, ?, ?, 'N', 0)",
                     {f, p.TipoDocto, doc, p.CodFornec, num, bmData(p.DataMovimento), bmData(venc), media, c, p.Usuario,
                      p.DataMovimento.toString("ddMMyy"), p.CodOper});
        ++escritas;
      }
    }
  }
  // The commit lies inside the measured time, and it leaves real forecasts behind for the next run
  // to replace.
  cn->confirmar();
  return escritas;
}

// The purge by bare statements, rolled back.
int bmExpurgoBare(TConexaoBanco* cn, const QString& emp, const QDate& ini, const QDate& fim)
{
  cn->iniciarTransacao();
  TConsulta sel(cn);
  sel.setSQL("SELECT TIPODOCTO, CODDOCTO, CODFORNEC FROM DOCUPAG WHERE DT_EMISSAO >= :I AND DT_EMISSAO <= :F "
             "AND SITUACAO = '2' AND CODEMPRESA = :E");
  sel.ParamByName("I").setAsDateTime(QDateTime(ini, QTime(0, 0)));
  sel.ParamByName("F").setAsDateTime(QDateTime(fim, QTime(0, 0)));
  sel.ParamByName("E").setAsString(emp);
  sel.Open();
  int n = 0;
  for (; !sel.Eof(); sel.Next()) {
    // The key is copied out of the current row before the two deletions. Situation 2 is tested
    // again in the first of them, as in the selection.
    const QList<QVariant> k = {emp, sel.Fields(0).AsString(), sel.Fields(1).AsString(), sel.Fields(2).AsString()};
    cn->executar("DELETE FROM DOCUPAG WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND CODFORNEC = ? "
                 "AND SITUACAO = '2'", k);
    cn->executar("DELETE FROM MOVIPAG WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND CODFORNEC = ?", k);
    ++n;
  }
  // The rollback brings the payables back for the next run and is timed here just as it is in the
  // program's side in main. The count was taken beforehand and stays valid.
  cn->cancelar();
  return n;
}

// Returns the shortest time in milliseconds. The start value is larger than any real run, so the
// first one replaces it; with vezes at 0 it would be returned unchanged. main passes 1 and keeps
// the minimum itself, because it has to alternate the two sides.
double bmMinimo(int vezes, const std::function<void()>& f)
{
  double melhor = 1e18;
  for (int i = 0; i < vezes; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    melhor = std::min(melhor, double(t.nsecsElapsed()) / 1e6);
  }
  return melhor;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const QString original = dados_grandes_pagar::FGaranteDados();
  const QString copia = QDir::tempPath() + "/orv-bench-manutencao.fdb";
  // QFile::copy refuses to overwrite, so a copy left by an interrupted run has to go first.
  QFile::remove(copia);
  if (!QFile::copy(original, copia)) {
    std::fprintf(stderr, "copy of %s failed\n", qPrintable(original));
    return 1;
  }
  // Set before conectar, so that the connection opens the copy and the kept data set is not
  // written to.
  g_banco = copia;
  auto cn = conectar("CnBench");
  QStringList filiais;
  for (int i = 0; i < dados_grandes_pagar::kFiliais; ++i) filiais << dados_grandes_pagar::FCodEmpresa(i);
  TParametrosPrevisao p = bmParametros();
  p.Filiais = filiais;

  // Warm-up: the first generation writes, every later one replaces.
  const int escritas = TGeracaoPrevisoesBO::FGerar(cn.get(), p).size();
  double prog = 1e18, bare = 1e18;
  int escritasBare = 0, apagadosBare = 0;
  // Taking turns spreads slow changes in the machine's load over both sides. Each run also finds
  // the forecasts written by the other side, so both have the same amount to delete and insert.
  for (int i = 0, n = apoio_bench::vezes(3); i < n; ++i) {
    prog = std::min(prog, bmMinimo(1, [&] { TGeracaoPrevisoesBO::FGerar(cn.get(), p); }));
    bare = std::min(bare, bmMinimo(1, [&] { escritasBare = bmPrevisoesBare(cn.get(), p, filiais); }));
  }
  std::printf("forecasts (%d written per run): program %.1f ms, bare %.1f ms, ratio %.2f\n", escritas, prog, bare, prog / bare);

  const QString emp = dados_grandes_pagar::FCodEmpresa(7);
  const QDate ini(2024, 3, 1), fim(2024, 3, 31);
  int apagados = 0;
  // Both minimums start again, otherwise the forecast times would carry over into the purge.
  prog = bare = 1e18;
  for (int i = 0, n = apoio_bench::vezes(4); i < n; ++i) {
    // The transaction is opened and rolled back inside the timed function, to match bmExpurgoBare,
    // which does both itself.
    prog = std::min(prog, bmMinimo(1, [&] {
                      cn->iniciarTransacao();
                      apagados = TExpurgoPagosBO::FExpurgar(cn.get(), nullptr, emp, ini, fim);
                      cn->cancelar();
                    }));
    bare = std::min(bare, bmMinimo(1, [&] { apagadosBare = bmExpurgoBare(cn.get(), emp, ini, fim); }));
  }
  std::printf("purge (%d payables, one branch, one month): program %.1f ms, bare %.1f ms, ratio %.2f\n", apagados, prog,
              bare, prog / bare);
  // The connection is closed before its database file is deleted.
  cn.reset();
  QFile::remove(copia);
  // The times are comparable only if both sides did the same work, so a difference in the counts
  // fails the run. Only the numbers of rows are compared, not their contents.
  if (escritas != escritasBare || apagados != apagadosBare) {
    std::fprintf(stderr, "the two sides disagree: forecasts %d / %d, purged %d / %d\n", escritas, escritasBare,
                 apagados, apagadosBare);
    return 1;
  }
  return 0;
}
