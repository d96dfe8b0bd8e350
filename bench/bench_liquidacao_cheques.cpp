// What a liquidation with received post-dated cheques costs (3 payables paid
// in full with 3 cheques, one cash movement per payable, audit rows) through
// TLiquidacaoChequesBO, against the same rows written by bare statements
// prepared once: per payable the guarded update, a movement number, the
// movement, its cash movement and audit rows; per cheque its write-off and
// link. The same rows are put back before each run (not measured).
//
//   taskset -c 6,7 nice bench_liquidacao_cheques --benchmark_repetitions=5
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "core/bd/UTransacao.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/settlement/ULiquidacaoCheques.h"

namespace {

using namespace apoio_bench;

// The codes must keep the CQ prefix, because cqbRepoe finds the payables to reopen by it.
const char* const kCqbDocs[] = {"CQ1", "CQ2", "CQ3"};
const char* const kCqbCheques[] = {"000001", "000002", "000003"};

// Leaves three open payables and three unused cheques of 100 each. The PERICXA period and the
// opening balance date both take in the payment date, 2024-03-08.
void cqbPrepara(TConexaoBanco* cn)
{
  preparaPagar(cn);
  for (const char* sql : {
         "INSERT INTO PARAPAG (USARDTMOV, PERMITECNTCAIXALIQUIDACAO, LIQCHGERACXUNICO, PREDATGERARCAIXA2FORMA) "
         "VALUES ('N', 0, 'N', 'N')",
         "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'FORNECEDOR UM')",
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB) VALUES ('031', '6', '1', '2', "
         "'N', 'N')",
         // The opening balance a new database gives the branch (the day before
         // it was made) moves back before the payments' dates.
         "DELETE FROM SALDOST WHERE CODEMPRESA = '01'",
         "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
         "DELETE FROM PERICXA WHERE CODEMPRESA = '01'",
         "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-01-01', '2024-12-31')",
       })
    executa(cn, QString::fromUtf8(sql));
  EmpresaAtual = "01";
  for (const char* d : kCqbDocs)
    executa(cn, QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORPAGO, "
                               "DT_VENCIMENTO, SITUACAO, CONTACXA, CENTROCUSTO) VALUES ('01', 'DP', '%1', '000001', "
                               "100, 0, '2024-06-01', '1', '1010001', 'ADM')")
                  .arg(QString::fromLatin1(d)));
  for (const char* c : kCqbCheques)
    executa(cn, QStringLiteral("INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO) "
                               "VALUES ('01', '0341', '00100', '5555', '%1', 100, 'N')")
                  .arg(QString::fromLatin1(c)));
}

// The payables open and the cheques in the portfolio again (not measured).
void cqbRepoe(TConexaoBanco* cn)
{
  TTransacao t(cn);
  executa(cn, "UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0 WHERE CODDOCTO STARTING WITH 'CQ'");
  executa(cn, "UPDATE PRETERC SET LANCADO = 'N', CODFORNEC = NULL, ORDEMLIQPAGAR = 0, DT_BAIXA = NULL");
  t.confirmar();
}

TDadosLiqCheque cqbDados()
{
  TDadosLiqCheque l;
  l.CodOper = "031";
  l.CodFornec = "000001";
  l.DtPagamento = QDate(2024, 3, 8);
  for (const char* d : kCqbDocs) {
    TDocumentoLiqCheque doc;
    doc.Marca = "*";
    doc.CodEmpresa = "01";
    doc.TipoDocto = "DP";
    doc.CodDocto = QString::fromLatin1(d);
    doc.ValorAberto = 100;
    doc.SituacaoVista = "1";
    l.Documentos << doc;
  }
  for (const char* c : kCqbCheques) {
    TChequeLiqCheque ch;
    ch.Marcado = true;
    ch.CodEmpresa = "01";
    ch.CodBanco = "0341";
    ch.CodAgen = "00100";
    ch.Conta = "5555";
    ch.NumCheque = QString::fromLatin1(c);
    ch.Valor = 100;
    l.Cheques << ch;
  }
  // Both totals are the sum of three entries of 100 and are not computed from the lists, so they
  // must change together with kCqbDocs, kCqbCheques or the amounts.
  l.TotalDocumentos = 300;
  l.TotalCheques = 300;
  return l;
}

void BM_CqLiquidacaoBO(benchmark::State& state)
{
  auto cn = conectar("CnBO");
  const TDadosLiqCheque dados = cqbDados();
  for (auto _ : state) {
    state.PauseTiming();
    cqbRepoe(cn.get());
    state.ResumeTiming();
    // The business object is built anew in each round, so its construction is part of the measured
    // time; the input is built once, outside the loop.
    benchmark::DoNotOptimize(TLiquidacaoChequesBO(cn.get()).FLiquida(dados));
  }
}

void BM_CqComandosDiretos(benchmark::State& state)
{
  auto cn = conectar("CnDireto");
  TConsulta numero(cn.get()), numOrd(cn.get()), atualiza(cn.get()), mov(cn.get()), caixa(cn.get()), log(cn.get()),
    baixa(cn.get()), liga(cn.get());
  // Generator values are not undone by a rollback, so the numbers can have gaps but do not repeat.
  numero.setSQL("SELECT GEN_ID(G_LIQPAGARCHPRE, 1) FROM RDB$DATABASE");
  numOrd.setSQL("EXECUTE PROCEDURE PGERANUMORD");
  // The condition SITUACAO = '1' is the guard: a payable already paid matches no row. RETURNING
  // hands back the due date without a second read, which is why this update is run with Open
  // rather than ExecSQL.
  atualiza.setSQL("UPDATE DOCUPAG SET VALORPAGO = COALESCE(VALORPAGO, 0) + :Pago, SITUACAO = '2' WHERE CODEMPRESA = "
                  "'01' AND TIPODOCTO = 'DP' AND CODDOCTO = :CodDocto AND CODFORNEC = '000001' AND SITUACAO = '1' "
                  "RETURNING DT_VENCIMENTO, CONTACXA, CENTROCUSTO, CODCART");
  mov.setSQL("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
             "DT_VENCIMENTO, VALORMOV, CODOPER, SIST_MANU, CONTACXA, ESTORNADO, USUARIO, ORDEMLIQPAGAR) VALUES ('01', "
             "'DP', :CodDocto, '000001', :NumOrd, '4', '2024-03-08', :Venc, 100, '031', 'M', '1010001', 'N', 'ADMIN', :N)");
  caixa.setSQL("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, "
               "VALORMOV, NUMDOCORIG, LANCAVULSO, SIMULADO, CENTROCUSTO, USUARIO) VALUES (:NumOrd, '01', '01', "
               "'1010001', 'D', '2024-03-08', :Historico, 100, :Origem, 'N', 'N', 'ADM', 'ADMIN')");
  log.setSQL("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA) VALUES (:T, :C, 'L', 'ADMIN', "
             "CURRENT_TIMESTAMP, '10:00:00', 'PAG')");
  // COALESCE makes a null LANCADO count as not yet used; a plain comparison with null would leave
  // such a cheque out.
  baixa.setSQL("UPDATE PRETERC SET LANCADO = 'S', CODFORNEC = '000001', ORDEMLIQPAGAR = :N, DT_BAIXA = '2024-03-08' "
               "WHERE CODEMPRESA = '01' AND CODBANCO = '0341' AND CODAGEN = '00100' AND CONTA = '5555' AND "
               "NUMCHEQUE = :NumCheque AND COALESCE(LANCADO, 'N') <> 'S'");
  liga.setSQL("INSERT INTO LIQPAGARCHPRE (ORDEMLIQPAGAR, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, CODOPER, "
              "CODFORMA, CONTACXA, DATALIQUIDACAO, CODEMPRESA) VALUES (:N, '0341', '00100', '5555', :NumCheque, "
              "'000001', '031', '', '1010001', :Hoje, '01')");
  // Opening the query again runs the procedure again, so each call takes a new number. A payable
  // uses two, one for MOVIPAG and one for MOVIMEN, making six per round.
  const auto proximo = [&] {
    numOrd.Open();
    return TNumeracaoMovimento::FFormataNumOrd(numOrd.Fields(0).AsLargeInt());
  };
  for (auto _ : state) {
    state.PauseTiming();
    cqbRepoe(cn.get());
    state.ResumeTiming();
    // Opened after the timer resumes and confirmed before the round ends, so the measured time
    // includes the commit. One transaction covers all three payables and all three cheques.
    TTransacao t(cn.get());
    numero.Open();
    // This one number ties the round together: it goes into the MOVIPAG rows, the cheque
    // write-offs and the links, and the origin written to the cash movements is derived from it.
    const int n = numero.Fields(0).AsInteger();
    const QString origem = TLiquidacaoChequesBO::FGeraNumDocOrig(n);
    for (const char* d : kCqbDocs) {
      atualiza.ParamByName("Pago").setAsFloat(100);
      atualiza.ParamByName("CodDocto").setAsString(QString::fromLatin1(d));
      atualiza.Open();
      if (atualiza.RowsAffected() != 1) state.SkipWithError("documento");
      log.ParamByName("T").setAsString("DocuPag");
      // The audit key is the document key run together: for CQ1 it is 01DPCQ1000001. The
      // movement's key below adds the movement number and the type 4.
      log.ParamByName("C").setAsString(QStringLiteral("01DP") + QString::fromLatin1(d) + QStringLiteral("000001"));
      log.ExecSQL();
      const QString num = proximo();
      mov.ParamByName("CodDocto").setAsString(QString::fromLatin1(d));
      mov.ParamByName("NumOrd").setAsString(num);
      // Reads the row returned by the update, so it must come before atualiza is opened for the
      // next payable.
      mov.ParamByName("Venc").setAsDateTime(atualiza.Fields(0).AsDateTime());
      mov.ParamByName("N").setAsInteger(n);
      mov.ExecSQL();
      log.ParamByName("T").setAsString("MoviPag");
      log.ParamByName("C").setAsString(QStringLiteral("01DP") + QString::fromLatin1(d) + QStringLiteral("000001") + num + QStringLiteral("4"));
      log.ExecSQL();
      caixa.ParamByName("NumOrd").setAsString(proximo());
      caixa.ParamByName("Historico").setAsString(QStringLiteral("Pgto Ch. Terc. Num %1 Doc DP %2").arg(n).arg(QString::fromLatin1(d)));
      caixa.ParamByName("Origem").setAsString(origem);
      caixa.ExecSQL();
    }
    for (const char* c : kCqbCheques) {
      baixa.ParamByName("N").setAsInteger(n);
      baixa.ParamByName("NumCheque").setAsString(QString::fromLatin1(c));
      baixa.ExecSQL();
      // Zero rows here means the cheque was already written off or is absent, and the run is
      // marked as failed.
      if (baixa.RowsAffected() != 1) state.SkipWithError("cheque");
      liga.ParamByName("N").setAsInteger(n);
      liga.ParamByName("Hoje").setAsDateTime(QDate::currentDate().startOfDay());
      liga.ParamByName("NumCheque").setAsString(QString::fromLatin1(c));
      liga.ExecSQL();
    }
    t.confirmar();
  }
}

} // namespace

// Both cases ask for the same fixed number of iterations, so the rows that pile up from round to
// round grow by the same number of rounds in each.
BENCHMARK(BM_CqLiquidacaoBO)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1000));
BENCHMARK(BM_CqComandosDiretos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1000));

int main(int argc, char** argv) { return apoio_bench::rodaBench(argc, argv, "CHEQUES.FDB", cqbPrepara); }
