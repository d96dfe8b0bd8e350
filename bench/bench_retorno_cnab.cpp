// What a bank return file of 10,000 settled titles in the Itaú CNAB 400
// layout costs through the return run (the bank's reader and the run's
// business object: per title the match by the bank's number, the guarded
// update of the receivable, its movement, closing row (ENCELIQ), cash and
// bank movements, accounting, audit and integration rows and its tariff;
// the collection expenses and the tariff debit when the run ends), against
// the bare statements of the same rows prepared once, in one transaction.
// The table starts with kAbertos open receivables that no file settles;
// before each round (outside the measured time) 10,000 fresh open titles are
// written for it and its file is built, so that any number of rounds and
// repetitions find titles to settle.
//
//   bench_retorno_cnab [--benchmark_min_time=...]
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "UComandosBench.h"
#include "UDadosRetornoCnab.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "receivables/bankreturn/ULeitoresCnab.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include <benchmark/benchmark.h>
#include <QDateTime>
#include <QTime>
#include <string>
#include <vector>

namespace {

using namespace apoio_bench;
using namespace retorno_bench;

// Open receivables already in the table, which no round settles.
const int kAbertos = apoio_bench::tamanho(100000, 1000);
const int kTitulos = apoio_bench::tamanho(10000, 100);
int g_rodada = 0;

void prepara(TConexaoBanco* cn)
{
  preparaRetorno(cn);
  abreTitulos(cn, 0, kAbertos);
  executa(cn, "SET STATISTICS INDEX DOCUREC3");
}

// The tariff of each title of the round that starts at `primeiro`, in
// cents: 2,10 in the first round, a cent more in each following one, so that
// every round's tariff debit is a new one (the run does not debit the same
// amount twice on one day).
int tarifa(int primeiro) { return 210 + (primeiro - kAbertos) / kTitulos; }

TArquivoRetorno arquivo(int primeiro) { return retorno_bench::arquivo(primeiro, kTitulos, tarifa(primeiro)); }

int conta(TConexaoBanco* cn, const QString& sql, int primeiro)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName("A").setAsString(documento(primeiro));
  q.ParamByName("B").setAsString(documento(primeiro + kTitulos - 1));
  q.Open();
  return q.Fields(0).AsInteger();
}

// The tables whose rows carry no document: each round must add to them
// exactly what the program writes (per title an audit row of the
// receivable, its movement, the cash and the bank rows, two integration
// rows, a cash and a bank row; the tariff debit and its audit row once).
struct TAcrescimo {
  const char* tabela;
  int porTitulo, porArquivo;
};
constexpr TAcrescimo kAcrescimos[] = {{"MOVLOG", 4, 1}, {"MVINTEG", 2, 0}, {"MOVIMEN", 1, 0}, {"MOVIBAN", 1, 1}};

std::vector<int> contagens(TConexaoBanco* cn)
{
  std::vector<int> r;
  for (const TAcrescimo& a : kAcrescimos) {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM ") + a.tabela);
    q.Open();
    r.push_back(q.Fields(0).AsInteger());
  }
  return r;
}

// False (the round's error set) when the round left other rows.
bool confere(benchmark::State& state, TConexaoBanco* cn, int primeiro, const std::vector<int>& antes)
{
  const QString faixa = QStringLiteral(" CODDOCTO BETWEEN :A AND :B");
  if (conta(cn, "SELECT COUNT(*) FROM DOCUREC WHERE SITUACAO = '2' AND" + faixa, primeiro) != kTitulos ||
      conta(cn, "SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04' AND" + faixa, primeiro) != kTitulos ||
      conta(cn, "SELECT COUNT(*) FROM ENCELIQ WHERE DOCUMENTO BETWEEN :A AND :B", primeiro) != kTitulos ||
      conta(cn, "SELECT COUNT(*) FROM LANCCTB WHERE" + faixa, primeiro) != 2 * kTitulos ||
      conta(cn, "SELECT COUNT(*) FROM DESPESASDECOBRANCA WHERE" + faixa, primeiro) != kTitulos) {
    state.SkipWithError("retorno incompleto");
    return false;
  }
  const std::vector<int> depois = contagens(cn);
  for (size_t i = 0; i < std::size(kAcrescimos); ++i) {
    const int acrescimo = depois[i] - antes[i];
    state.counters[kAcrescimos[i].tabela] = acrescimo;
    if (acrescimo != kAcrescimos[i].porTitulo * kTitulos + kAcrescimos[i].porArquivo) {
      state.SkipWithError((std::string("linhas de ") + kAcrescimos[i].tabela + " diferentes do esperado").c_str());
      return false;
    }
  }
  return true;
}

template <typename Processa>
void medeRodadas(benchmark::State& state, TConexaoBanco* cn, Processa processa)
{
  for (auto _ : state) {
    state.PauseTiming();
    // The round's own titles, after those of the table and of earlier rounds.
    const int primeiro = kAbertos + (g_rodada++) * kTitulos;
    abreTitulos(cn, primeiro, kTitulos);
    const TArquivoRetorno a = arquivo(primeiro);
    const std::vector<int> antes = contagens(cn);
    state.ResumeTiming();
    processa(a, primeiro);
    state.PauseTiming();
    if (!confere(state, cn, primeiro, antes)) break;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTitulos);
}

// With ORV_BENCH_COMANDOS (see UComandosBench.h): the statements of a whole
// file on each side, over two rounds of titles of their own opened first.
template <typename Processa>
void listaRodadas(const char* lado, TConexaoBanco* cn, Processa processa)
{
  if (!listarComandos()) return;
  const int primeiro = kAbertos + g_rodada * kTitulos;
  g_rodada += 2;
  abreTitulos(cn, primeiro, 2 * kTitulos);
  std::fprintf(stderr, "== %s: %d títulos por arquivo\n", lado, kTitulos);
  listaComandos(lado, [&](int i) {
    const int p = primeiro + i * kTitulos;
    processa(arquivo(p), p);
  });
}

void BM_RetornoPeloLeitor(benchmark::State& state)
{
  auto cn = conectar("CnRetorno");
  const TLeitorRetorno* leitor = leitorItau();
  const auto processa = [&](const TArquivoRetorno& a, int) {
    if (!processaPeloLeitor(cn.get(), *leitor, a)) throw EErro("arquivo recusado");
  };
  listaRodadas("programa", cn.get(), processa);
  medeRodadas(state, cn.get(), processa);
}

// The same rows by statements prepared once: the receivable found by its
// number and settled, its movement, closing row, cash, bank, two
// accounting rows, audit and integration rows and its collection expense;
// the tariff debit at the end. One movement number per title, as the run
// draws it (cash, movement, closing row, bank and accounting share it).
void BM_RetornoPorComandos(benchmark::State& state)
{
  auto cn = conectar("CnComandos");
  TConsulta busca(cn.get()), doc(cn.get()), lido(cn.get()), caixa(cn.get()), movi(cn.get()), lidoMov(cn.get()),
    ence(cn.get()), banco(cn.get()), lanc(cn.get()), lancNumerado(cn.get()), despesa(cn.get()), insercao(cn.get()),
    seq(cn.get());
  const QString onde = " WHERE CODEMPRESA = :E AND CODCLIENTE = :C AND TIPODOCTO = :T AND CODDOCTO = :D";
  busca.setSQL("SELECT CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO FROM DOCUREC WHERE CODBANCO = '0341' AND "
               "NOSSONUMERO = :N AND SITUACAO = '1'");
  doc.setSQL("UPDATE DOCUREC SET SITUACAO = '2', VALORPAGO = 100, STATUS_BOLETO = 2" + onde + " AND SITUACAO = '1'");
  lido.setSQL("SELECT * FROM DOCUREC" + onde);
  caixa.setSQL("INSERT INTO MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, "
               "CODEMPRESADESPESA, SIMULADO, USUARIO) VALUES ('01', '0000011', 'C', '2024-03-10', :Hist, :NumOrd, "
               "100, '01', 'N', 'ADMIN')");
  movi.setSQL("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, NUMORD2, CONTACXA, TIPOMOV, "
              "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC, JUROSMULTA, CODOPER, SIST_MANU, CODBANCOPGTO, "
              "CODAGENPGTO, CONTAPGTO, CODFORMAPGTO, USUARIO, DATAHORA, ESTORNADO, SEQUENCIAENCELIQ) VALUES (:E, :T, "
              ":D, :C, :NumOrd, '', '0000011', '04', '2024-03-10', '2024-03-01', 100, 0, 0, '070', 'B', '0341', "
              "'00001', '12345', '01', 'ADMIN', :DH, 'N', :Seq)");
  lidoMov.setSQL("SELECT * FROM MOVIREC" + onde + " AND NUMORD = :N");
  ence.setSQL("INSERT INTO ENCELIQ (CODEMPRESA, CODPESSOA, TIPODOCTO, DOCUMENTO, ORIGEM, TELALIQ, DATALIQ, "
              "VLRDINHEIRO, VLRCARTAO, VLRCHEQUE, VLRDEPOSITO, VLRCREDITO, NUMORD, NUMORD2, SEQUENCIA) VALUES (:E, :C, "
              ":T, :D, 'Receber', '6', '2024-03-10', 0, 0, 0, 100, 0, :NumOrd, '', :Seq)");
  banco.setSQL("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, "
               "VALORMOV, CONCILIADO, LANCAVULSO, CODMOEDA, HISTORICO, DATAHORA, CODEMPRESAORIGEM, ROTINADEORIGEM) "
               "VALUES ('01', '0341', '00001', '12345', '2024-03-10', :NumOrd, :Tipo, :NumDoc, :DC, :Valor, 'N', "
               "'N', '01', :Hist, :DH, '01', 'Processa Arquivo de Retorno')");
  // The entry's first row draws its number (safe beside another station) and the second takes it.
  const QString lancamento = "INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC, "
                             "CODDOCTO, DT_LANC, NATUREZA, VALORLANC, CODIGOHIS, USUARIO, DATAHORA, NUMORD, HISTORICO) "
                             "VALUES ('01', %1, :S, :Conta, :Anal, 'D', :D, '2024-03-10', :Nat, 100, '00001', 'ADMIN', "
                             ":DH, :NumOrd, 'ARQ. RETORNO: RECEBIMENTO DE CLIENTE')%2";
  lancNumerado.setSQL(lancamento.arg(QStringLiteral("GEN_ID(G_NLANCCTB, 1)"), QStringLiteral(" RETURNING NUMEROLANC")));
  lanc.setSQL(lancamento.arg(QStringLiteral(":Numero"), QString()));
  despesa.setSQL("INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, CODBANCO, "
                 "CODRETBAN, CODMOTIVO, VALOR, CODTIPOLAN) VALUES (:E, :D, :T, :C, '2024-03-10', '0341', '06', '00', "
                 ":Valor, '050')");
  insercao.setSQL(kSqlInsereMvInteg);
  seq.setSQL("SELECT GEN_ID(G_ENCELIQ, 1) FROM RDB$DATABASE");
  const auto chave = [](TConsulta& q, const QStringList& k) {
    q.ParamByName("E").setAsString(k[0]);
    q.ParamByName("C").setAsString(k[1]);
    q.ParamByName("T").setAsString(k[2]);
    q.ParamByName("D").setAsString(k[3]);
  };
  // The bank movement and its audit row.
  const auto credito = [&](const QString& numOrd, const QString& tipo, const QString& numDoc, const QString& dc,
                           double valor, const QString& historico) {
    banco.ParamByName("NumOrd").setAsString(numOrd);
    banco.ParamByName("Tipo").setAsString(tipo);
    banco.ParamByName("NumDoc").setAsString(numDoc);
    banco.ParamByName("DC").setAsString(dc);
    banco.ParamByName("Valor").setAsFloat(valor);
    banco.ParamByName("Hist").setAsString(historico);
    banco.ParamByName("DH").setAsDateTime(QDateTime::currentDateTime());
    banco.ExecSQL();
    PGravaMovLog("MoviBan", "0103410000112345" "10/03/2024" + numOrd, "I", QString(), cn.get());
  };
  const auto processa = [&](const TArquivoRetorno& a, int primeiro) {
    const double valorTarifa = tarifa(primeiro) / 100.0;
    despesa.ParamByName("Valor").setAsFloat(valorTarifa);
    TTransacao t(cn.get());
    // The numbering procedure called as a statement prepared once.
    TNumeracaoMovimento::TLote lote(cn.get());
    const QString dh = "100324" + QTime::currentTime().toString("hhmmss");
    for (int i = 1; i < a.Quantidade(); ++i) {
      const QString r = a.Linha(i);
      if (!r.startsWith('1')) continue;
      busca.ParamByName("N").setAsString(TArquivoRetorno::Campo(r, 86, 94));
      busca.Open();
      const QStringList k = {busca.Fields(0).AsString(), busca.Fields(1).AsString(), busca.Fields(2).AsString(),
                             busca.Fields(3).AsString()};
      busca.Close();
      const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(cn.get());
      chave(doc, k);
      doc.ExecSQL();
      if (doc.RowsAffected() != 1) throw EErro("documento alterado");
      // The customer's name as the history carries it (the program reads it once per customer).
      const QString historico = "Receb. doc. " + k[3] + " CLIENTE " + QString::number(k[1].toInt());
      caixa.ParamByName("Hist").setAsString(historico);
      caixa.ParamByName("NumOrd").setAsString(numOrd);
      caixa.ExecSQL();
      PGravaMovLog("MoviMen", ("01" + numOrd + FSomenteNumeros(historico) + "ADMIN").left(60), "I", historico,
                   cn.get());
      chave(lido, k);
      lido.Open();
      PGravaMvIntegSql("DocuRec", k[0] + ';' + k[1] + ';' + k[3] + ';', "A", lido, "DocuRec", insercao);
      lido.Close();
      PGravaMovLog("DocuRec", k[0] + k[1] + k[2] + k[3], "L", QString(), cn.get());
      seq.Open();
      const int sequencia = seq.Fields(0).AsInteger();
      seq.Close();
      chave(movi, k);
      movi.ParamByName("NumOrd").setAsString(numOrd);
      movi.ParamByName("DH").setAsString(dh);
      movi.ParamByName("Seq").setAsInteger(sequencia);
      movi.ExecSQL();
      chave(ence, k);
      ence.ParamByName("NumOrd").setAsString(numOrd);
      ence.ParamByName("Seq").setAsInteger(sequencia);
      ence.ExecSQL();
      chave(lidoMov, k);
      lidoMov.ParamByName("N").setAsString(numOrd);
      lidoMov.Open();
      PGravaMvIntegSql("MoviRec", k[0] + ';' + k[2] + ';' + k[3] + ';' + k[1] + ";04;" + numOrd + ';', "I", lidoMov,
                       "MoviRec", insercao);
      lidoMov.Close();
      PGravaMovLog("MoviRec", k[0] + k[2] + k[3] + k[1] + "04", "L", QString(), cn.get());
      credito(numOrd, "007", "S/N", "C", 100, historico);
      int numero = 0;
      for (int s = 0; s < 2; ++s) {
        TConsulta& q = s == 0 ? lancNumerado : lanc;
        if (s == 1) q.ParamByName("Numero").setAsInteger(numero);
        q.ParamByName("S").setAsInteger(s);
        q.ParamByName("Conta").setAsInteger(s == 0 ? 201 : 101);
        q.ParamByName("Anal").setAsString(s == 0 ? "1.1.03" : "1.1.02");
        q.ParamByName("D").setAsString(k[3]);
        q.ParamByName("Nat").setAsString(s == 0 ? "C" : "D");
        q.ParamByName("DH").setAsString(dh);
        q.ParamByName("NumOrd").setAsString(numOrd);
        if (s == 1) {
          q.ExecSQL();
          continue;
        }
        q.Open();
        numero = q.Fields(0).AsInteger();
        q.Close();
      }
      chave(despesa, k);
      despesa.ExecSQL();
    }
    credito(TNumeracaoMovimento::FProximoNumOrd(cn.get()), "050", "RB", "D", valorTarifa * kTitulos,
            "Debito de tarifas: TARIFA COBRANCA");
    t.confirmar();
  };
  listaRodadas("comandos", cn.get(), processa);
  medeRodadas(state, cn.get(), processa);
}

BENCHMARK(BM_RetornoPeloLeitor)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));
BENCHMARK(BM_RetornoPorComandos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));
BENCHMARK(BM_RetornoPeloLeitor)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));
BENCHMARK(BM_RetornoPorComandos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));

} // namespace

int main(int argc, char** argv) { return apoio_bench::rodaBench(argc, argv, "RETORNOCNAB.FDB", prepara); }
