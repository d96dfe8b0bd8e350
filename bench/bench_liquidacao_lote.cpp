// What a batch liquidation of 500 payables costs through the financial DAOs,
// against the same rows written and read by hand-written statements prepared
// once on the Firebird client: per payable a key read, a new movement
// number, a liquidation movement, the payable's new situation and a link;
// one cash movement; then everything read back by the liquidation number.
//
// Then the batch liquidation writer (TLiquidacaoLoteBO, paying 500 payables
// from the cash book with its audit rows) against the very statements it runs,
// prepared once on the Firebird client and filled in the statements' own
// message: per payable its read by key, its guarded update, the liquidation
// movement, its audit row and the next movement number; the batch's
// parameters, number, cash movement and the links of all of them.
//
//   bench_liquidacao_lote [--benchmark_min_time=...] [--benchmark_filter=Lote]
//
// With ORV_TESTE_SERVIDOR and ORV_TESTE_SERVIDOR_SENHA set (the output of
// scripts/servidor_teste.sh start), BM_LoteGravadorServidor runs the writer
// on a copy of the database through that server, beside the embedded figure.
//
// The machine's load moves both sides a lot: compare them with their
// repetitions interleaved in one run, e.g.
//   taskset -c 6,7 bench_liquidacao_lote --benchmark_filter=Lote \
//     --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "finance/docupag/UDocupag.h"
#include "finance/docupag/UDocupagDao.h"
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/moviban/UMoviban.h"
#include "finance/moviban/UMovibanDao.h"
#include "finance/movimen/UMovimen.h"
#include "finance/movimen/UMovimenDao.h"
#include "finance/movipag/UMovipag.h"
#include "finance/movipag/UMovipagDao.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "finance/numeracao/UStoredProcBdeDbExpress.h"
#include "payables/liquidation/ULiquidacaoLote.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <cstring>
#include <variant>

using namespace Firebird;

namespace {

using namespace apoio_bench;

// Sets every loop and every expected figure. With 500 payables of 100 each, the cash movement is
// 50000 and the batch has 501 links: one per payable movement plus one for the cash. The amount
// 100 is written out separately in criaPagaveis and in the timed code, so change them together.
constexpr int kPagaveis = 500;
// Paid today (the cash of a new database starts yesterday), due in 20 days.
const QDateTime kData(dataBench(), QTime(0, 0));
// Both sides must use the same due date: criaPagaveis writes it into the payable, the DAO path
// copies it from there, and the hand-written paths bind this constant directly.
const QDate kVencimento = dataBench(20);
// Day, month and year run together with no separators, so 5 March 2024 becomes 05032024. One path
// passes it to a setter, the other splices it into the SQL text as a literal.
const QString kDataHora = dataBench().toString(QStringLiteral("ddMMyyyy"));
// Shared by all the benchmarks and never reset. Each iteration takes the next value with a
// pre-increment, so the first batch is 1 and document codes do not repeat when several benchmarks
// or repetitions run on one database.
int g_lote = 0;

// Batch 3, index 7 gives L3-7. The dash keeps the pairs apart: batch 1, index 11 is L1-11, while
// batch 11, index 1 is L11-1. The timed loops rebuild the same code to find the rows criaPagaveis
// inserted.
QString documento(int lote, int i) { return QStringLiteral("L%1-%2").arg(lote).arg(i); }

// 500 open payables of a new batch (not measured).
void criaPagaveis(TConexaoBanco* cn, int lote)
{
  // One transaction covers the whole batch, so the payables become visible together at the commit.
  TTransacao t(cn);
  TConsulta q(cn);
  // The due date is fixed in the text through %1, and only the document code changes between rows.
  // Situation '1' and value 100 are what the guarded update and the writer's input later expect to
  // find.
  q.setSQL(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_VENCIMENTO, "
                          "SITUACAO, CONTACXA) VALUES ('01', 'DP', :D, '000001', 100, %1, '1', '1010001')")
             .arg(sqlData(kVencimento)));
  for (int i = 0; i < kPagaveis; ++i) {
    q.ParamByName("D").setAsString(documento(lote, i));
    q.ExecSQL();
  }
  // Must come before the timed part: the hand-written side and the writer work from another
  // attachment, which sees only committed rows.
  t.confirmar();
}

// ---------------------------------------------------------------- through the DAOs

int liquidaPorDaos(TConexaoBanco* cn, int lote)
{
  // Reads, inserts, updates and links of the batch share this transaction and are committed once
  // at the end, as on the hand-written side. A commit per payable would change what is being
  // compared.
  TTransacao t(cn);
  TDocupagDao docupagDao(cn);
  TMovipagDao movipagDao(cn);
  TLiqlotepagarportipoDAO linksDao(cn);
  TStoredProcBdeDbExpress spNumOrd(cn);
  spNumOrd.SetStoredProcName("PGERANUMORD");
  // Runs the procedure once per call and turns its integer result into the formatted text used as
  // movement number. Called 501 times per batch: once for each payable and once for the cash
  // movement.
  const auto proximoNumOrd = [&] {
    spNumOrd.ExecProc();
    return TNumeracaoMovimento::FFormataNumOrd(spNumOrd.ParamByName("NUM")->AsInteger());
  };
  TColLiqlotepagarportipo links;
  // This number ties the batch together. It goes into the payable movements as ORDEMLIQPAGAR, into
  // the cash movement as the original document number and into each link, and it is what the
  // caller uses to read everything back.
  links.NumLiquidacao = linksDao.ProximoId();
  for (int i = 0; i < kPagaveis; ++i) {
    // The later fields come from the row read here rather than from constants, so the cost of
    // filling the object and reading its getters is part of the measurement.
    auto doc = docupagDao.BuscarPorChave("01", "DP", documento(lote, i), "000001");
    TMovipag mov;
    mov.SetCodempresa(doc->GetCodempresa());
    mov.SetTipodocto(doc->GetTipodocto());
    mov.SetCoddocto(doc->GetCoddocto());
    mov.SetCodfornec(doc->GetCodfornec());
    mov.SetNumord(proximoNumOrd());
    mov.SetTipomov("4");
    mov.SetDt_movimento(kData);
    mov.SetDt_vencimento(doc->GetDt_vencimento());
    mov.SetValormov(doc->GetValordocto());
    mov.SetEstornado("N");
    mov.SetSist_manu("M");
    mov.SetCodformapgto("01");
    mov.SetContacxa(doc->GetContacxa());
    mov.SetUsuario("ADMIN");
    mov.SetDatahora(kDataHora);
    mov.SetOrdemliqpagar(links.NumLiquidacao);
    movipagDao.Inserir(mov);
    // The payable changes to '2' with its full value paid. The object read above is reused for the
    // update, so its other fields keep the values they were read with.
    doc->SetSituacao("2");
    doc->SetValorpago(doc->GetValordocto());
    docupagDao.Atualizar(*doc);
    // The collection takes ownership of the link. Type 4 marks a payable movement and type 3,
    // below, the cash movement; nothing is written until InserirLista, after all the movements
    // exist.
    links.Add(std::make_unique<TLiqlotepagarportipo>("01", mov.GetNumord(), 4, links.NumLiquidacao));
  }
  TMovimen caixa;
  caixa.SetNumord(proximoNumOrd());
  caixa.SetCodempresa("01");
  caixa.SetContacx("1010001");
  caixa.SetDt_movimento(kData);
  caixa.SetDc("D");
  // Equals the sum of the payables, 500 * 100 = 50000, which the benchmark compares with the total
  // it reads back.
  caixa.SetValormov(kPagaveis * 100.0);
  caixa.SetNumdocorig(QString::number(links.NumLiquidacao));
  TMovimenDao(cn).Inserir(caixa, 0);
  links.Add(std::make_unique<TLiqlotepagarportipo>("01", caixa.GetNumord(), 3, links.NumLiquidacao));
  linksDao.InserirLista(links);
  t.confirmar();
  return links.NumLiquidacao;
}

// The timer covers both the liquidation with its commit and the four reads that follow. Creating
// the payables stays outside it.
void BM_LiquidacaoPorDaos(benchmark::State& state)
{
  auto cn = conectar("CnDaos");
  for (auto _ : state) {
    state.PauseTiming();
    const int lote = ++g_lote;
    criaPagaveis(cn.get(), lote);
    state.ResumeTiming();

    const int numero = liquidaPorDaos(cn.get(), lote);
    auto movs = TMovipagDao(cn.get()).ListarPorLiquidacao(numero, "01");
    auto bancos = TMovibanDao(cn.get()).ListarPorLiquidacao(numero, "01");
    const double caixa = TMovimenDao(cn.get()).TotalPorLiquidacao(numero, "01");
    auto links = TLiqlotepagarportipoDAO(cn.get()).Listar(" NUMLIQUIDACAO = :N", {{"N", numero}});
    // Checks that the work was really done, so a fast but incomplete run is not reported as a good
    // figure. Expected are 500 movements, 501 links and a cash total of exactly 50000; these whole
    // amounts are exact in a double, so plain comparison is enough.
    if (movs->Count() != kPagaveis || !links || links->Count() != kPagaveis + 1 || caixa != kPagaveis * 100.0)
      state.SkipWithError("liquidação incompleta");
    // The batch writes no bank movement, so this result is not part of the check. Marking it as
    // used keeps the query's result from being treated as dead.
    benchmark::DoNotOptimize(bancos);
  }
  // Counts payables rather than batches, so the items-per-second figure is comparable between
  // benchmarks: 10 iterations are 5000 items.
  state.SetItemsProcessed(state.iterations() * kPagaveis);
}

// ---------------------------------------------------------------- by hand, prepared once

IMaster* mestre() { return fb_get_master_interface(); }

// A statement prepared once, its input message filled by position.
class TComando {
public:
  // The transaction is needed only for the prepare; later executions may run in other ones. The
  // length 0 tells the client that the SQL ends at its null byte, and 1 is the SQL dialect,
  // matching the one set on the attachment. The status object is kept by pointer and must outlive
  // the command.
  TComando(ThrowStatusWrapper* s, IAttachment* a, ITransaction* t, const char* sql)
  {
    m_st = a->prepare(s, t, 0, sql, 1, IStatement::PREPARE_PREFETCH_METADATA);
    m_in = m_st->getInputMetadata(s);
    m_out = m_st->getOutputMetadata(s);
    m_bufIn.assign(m_in->getMessageLength(s), 0);
    // A statement that returns nothing has an output message of length 0. The minimum of one byte
    // still gives the buffer real storage to pass to execute.
    m_bufOut.assign(std::max(1u, m_out->getMessageLength(s)), 0);
    m_s = s;
  }
  // Freeing the statement needs an open attachment. The benchmarks therefore declare their
  // commands in an inner block that ends before the detach.
  ~TComando()
  {
    m_in->release();
    m_out->release();
    m_st->free(m_s);
  }
  // Fills parameter i, counted from 0 over the question marks. Values longer than the field are
  // cut at its byte length, so a cut could fall inside a multi-byte character.
  void texto(unsigned i, const QByteArray& v)
  {
    unsigned char* p = campo(i);
    const unsigned tam = m_in->getLength(m_s, i);
    // The low bit of a Firebird type code only says whether the field may be null; clearing it
    // lets 448 and 449 both match SQL_VARYING. Such a field holds a two-byte length followed by
    // the bytes, so DP is stored as 2, D, P.
    if ((m_in->getType(m_s, i) & ~1u) == SQL_VARYING) {
      const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(v.size(), tam));
      std::memcpy(p, &n, 2);
      std::memcpy(p + 2, v.constData(), n);
    } else {
      // A fixed-length field has no length prefix and must be filled with blanks first: DP in a
      // four-byte field becomes DP and two spaces. Without this, bytes of the previous execution
      // would remain behind a shorter value.
      std::memset(p, ' ', tam);
      std::memcpy(p, v.constData(), std::min<size_t>(size_t(v.size()), tam));
    }
  }
  // Copies eight raw bytes with no conversion, so the parameter must be described as a double. The
  // same holds for inteiro with a four-byte integer: neither looks at the metadata type.
  void real(unsigned i, double v) { std::memcpy(campo(i), &v, sizeof v); }
  void inteiro(unsigned i, int v) { std::memcpy(campo(i), &v, sizeof v); }
  void data(unsigned i, const QDate& d)
  {
    // In dialect 1 a DATE is a timestamp, so the full structure is written. Its zero
    // initialization leaves the time part at midnight.
    ISC_TIMESTAMP ts{};
    ts.timestamp_date = mestre()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
    std::memcpy(campo(i), &ts, sizeof ts);
  }
  // For statements without a cursor. An EXECUTE PROCEDURE leaves its single row in the output
  // buffer, where inteiroSaida reads it until the next execution overwrites it.
  void executa(ITransaction* t) { m_st->execute(m_s, t, m_in, m_bufIn.data(), m_out, m_bufOut.data()); }
  // Refers to the latest execution, so read it before running the statement again.
  unsigned afetados() { return unsigned(m_st->getAffectedRecords(m_s)); }
  // Every row of the result, each column decoded.
  using TValor = std::variant<std::monostate, QByteArray, double, int, ISC_TIMESTAMP>;
  // Fetches the whole result into memory. Each row lands in the same output buffer, so the values
  // are copied out before the next fetch; an empty result gives an empty vector.
  std::vector<std::vector<TValor>> linhas(ITransaction* t)
  {
    std::vector<std::vector<TValor>> r;
    IResultSet* rs = m_st->openCursor(m_s, t, m_in, m_bufIn.data(), m_out, 0);
    const unsigned n = m_out->getCount(m_s);
    while (rs->fetchNext(m_s, m_bufOut.data()) == IStatus::RESULT_OK) {
      std::vector<TValor> linha;
      for (unsigned c = 0; c < n; ++c) {
        const unsigned char* p = m_bufOut.data() + m_out->getOffset(m_s, c);
        // A non-zero indicator means null. The column is still added, as an empty variant, so that
        // column positions in the row stay aligned with the query.
        if (*reinterpret_cast<const short*>(m_bufOut.data() + m_out->getNullOffset(m_s, c))) {
          linha.emplace_back();
          continue;
        }
        switch (m_out->getType(m_s, c) & ~1u) {
        case SQL_VARYING: {
          unsigned short len;
          std::memcpy(&len, p, 2);
          linha.emplace_back(QByteArray(reinterpret_cast<const char*>(p + 2), len));
          break;
        }
        // Fixed-length text keeps its trailing blanks, unlike the varying case, which takes only
        // the stored length.
        case SQL_TEXT: linha.emplace_back(QByteArray(reinterpret_cast<const char*>(p), int(m_out->getLength(m_s, c)))); break;
        case SQL_DOUBLE: { double d; std::memcpy(&d, p, 8); linha.emplace_back(d); break; }
        case SQL_LONG: { int x; std::memcpy(&x, p, 4); linha.emplace_back(x); break; }
        case SQL_TIMESTAMP: { ISC_TIMESTAMP ts; std::memcpy(&ts, p, sizeof ts); linha.emplace_back(ts); break; }
        // A type not handled above also becomes an empty variant and then cannot be told from a
        // null. Add a case here before reading a column of another type.
        default: linha.emplace_back(); break;
        }
      }
      r.push_back(std::move(linha));
    }
    // The cursor must be closed before the same statement opens its next one; the key read does
    // this once for every payable.
    rs->close(m_s);
    return r;
  }
  // Valid only after executa, and only for a four-byte integer column. It does not look at the
  // null indicator.
  int inteiroSaida(unsigned c) const
  {
    int x;
    std::memcpy(&x, m_bufOut.data() + m_out->getOffset(m_s, c), 4);
    return x;
  }

private:
  // Every setter passes through here: it marks the parameter as not null and returns where its
  // value starts. Values stay in the buffer between executions, so a parameter not set again keeps
  // its previous value.
  unsigned char* campo(unsigned i)
  {
    std::memset(m_bufIn.data() + m_in->getNullOffset(m_s, i), 0, 2);
    return m_bufIn.data() + m_in->getOffset(m_s, i);
  }
  ThrowStatusWrapper* m_s;
  IStatement* m_st;
  IMessageMetadata* m_in;
  IMessageMetadata* m_out;
  std::vector<unsigned char> m_bufIn, m_bufOut;
};

// Does the same work as the DAO benchmark, with the statements prepared before the timed loop, so
// the difference between them is what the DAO layer adds, including any preparing it does.
void BM_LiquidacaoPorSqlPreparado(benchmark::State& state)
{
  // A separate connection that only creates payables; the timed statements run on the raw
  // attachment opened below.
  auto setup = conectar("CnSetup");
  ThrowStatusWrapper s(mestre()->getStatus());
  IXpbBuilder* dpb = mestre()->getUtilInterface()->getXpbBuilder(&s, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&s, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(&s, isc_dpb_password, "masterkey");
  dpb->insertString(&s, isc_dpb_lc_ctype, "UTF8");
  // The dialect decides how dates and numbers travel in the messages, which the data and real
  // setters rely on. It must agree with the dialect passed to prepare.
  dpb->insertInt(&s, isc_dpb_sql_dialect, 1);
  IProvider* prov = mestre()->getDispatcher();
  const QByteArray caminho = g_banco.toUtf8();
  IAttachment* a = prov->attachDatabase(&s, caminho.constData(), dpb->getBufferLength(&s), dpb->getBuffer(&s));
  dpb->dispose();
  // Read committed with record versions lets each transaction see what the setup connection has
  // committed, and wait makes it queue on a lock conflict instead of failing at once.
  const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
  {
    // Serves only to prepare the commands and is committed before the loop. Each batch then starts
    // its own transaction.
    ITransaction* tp = a->startTransaction(&s, sizeof tpb, tpb);
    TComando gen(&s, a, tp, "SELECT GEN_ID(G_LIQPAGARCHPRE, 1) FROM RDB$DATABASE");
    TComando numOrd(&s, a, tp, "EXECUTE PROCEDURE PGERANUMORD");
    TComando busca(&s, a, tp,
                   "SELECT * FROM DOCUPAG WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND CODFORNEC = ?");
    // Constants are part of the text, so positions count question marks, not columns: 0 to 3 are
    // the payable's key, 4 the movement number, 5 and 6 the dates, 7 the value, 8 the cash account
    // and 9 the liquidation number.
    const QByteArray sqlMov = "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                              "DT_MOVIMENTO, DT_VENCIMENTO, VALORDESC, VALORMOV, JUROSMULTA, SIST_MANU, CONTACXA, USUARIO, "
                              "DATAHORA, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR) VALUES (?, ?, ?, ?, ?, '4', ?, ?, 0, ?, 0, "
                              "'M', ?, 'ADMIN', '" + kDataHora.toLatin1() + "', '01', 'N', ?)";
    TComando insMov(&s, a, tp, sqlMov.constData());
    // The paid value comes first, at position 0, and the key follows at 1 to 4, one further than
    // in the key read.
    TComando atuDoc(&s, a, tp,
                    "UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = ? WHERE CODEMPRESA = ? AND TIPODOCTO = ? "
                    "AND CODDOCTO = ? AND CODFORNEC = ?");
    TComando insLink(&s, a, tp,
                     "INSERT INTO LIQLOTEPAGARPORTIPO (ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO) "
                     "VALUES (0, '01', ?, ?, ?)");
    TComando insCaixa(&s, a, tp,
                      "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, VALORMOV, DC, NUMDOCORIG) "
                      "VALUES (?, '01', '1010001', ?, ?, 'D', ?)");
    TComando leMovs(&s, a, tp, "SELECT MOVIPAG.* FROM MOVIPAG WHERE MOVIPAG.ORDEMLIQPAGAR = ? AND MOVIPAG.CODEMPRESA = '01'");
    TComando leBancos(&s, a, tp,
                      "SELECT MOVIBAN.* FROM MOVIBAN INNER JOIN LIQLOTEPAGARPORTIPO L ON L.NUMORD = MOVIBAN.NUMORD "
                      "AND (L.CODEMPRESA = MOVIBAN.CODEMPRESA OR MOVIBAN.CODEMPRESA = 'ZZ') AND L.TIPOENTIDADE = 2 "
                      "WHERE L.NUMLIQUIDACAO = ?");
    TComando leCaixa(&s, a, tp,
                     "SELECT MOVIMEN.VALORMOV FROM MOVIMEN INNER JOIN LIQLOTEPAGARPORTIPO L ON L.NUMORD = MOVIMEN.NUMORD "
                     "AND L.CODEMPRESA = MOVIMEN.CODEMPRESA WHERE L.NUMLIQUIDACAO = ? AND L.TIPOENTIDADE = 3");
    TComando leLinks(&s, a, tp,
                     "SELECT ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO FROM LIQLOTEPAGARPORTIPO "
                     "WHERE NUMLIQUIDACAO = ?");
    tp->commit(&s);

    for (auto _ : state) {
      state.PauseTiming();
      const int lote = ++g_lote;
      criaPagaveis(setup.get(), lote);
      state.ResumeTiming();

      ITransaction* t = a->startTransaction(&s, sizeof tpb, tpb);
      // The generator value may be decoded as an integer or as a double, and both are accepted.
      // Any other form would make std::get throw.
      const auto valorGen = gen.linhas(t).front().front();
      const int numero = std::holds_alternative<int>(valorGen) ? std::get<int>(valorGen) : int(std::get<double>(valorGen));
      const auto proximo = [&] {
        numOrd.executa(t);
        return TNumeracaoMovimento::FFormataNumOrd(numOrd.inteiroSaida(0)).toLatin1();
      };
      for (int i = 0; i < kPagaveis; ++i) {
        const QByteArray doc = documento(lote, i).toLatin1();
        busca.texto(0, "01");
        busca.texto(1, "DP");
        busca.texto(2, doc);
        busca.texto(3, "000001");
        const auto linha = busca.linhas(t);
        // The query selects every column, so index 5 depends on the table's column order. A
        // changed order would bring another value here or, if it is not a double, an exception.
        const double valor = std::get<double>(linha.front()[5]);
        const QByteArray numord = proximo();
        insMov.texto(0, "01");
        insMov.texto(1, "DP");
        insMov.texto(2, doc);
        insMov.texto(3, "000001");
        insMov.texto(4, numord);
        insMov.data(5, kData.date());
        insMov.data(6, kVencimento);
        insMov.real(7, valor);
        insMov.texto(8, "1010001");
        insMov.inteiro(9, numero);
        insMov.executa(t);
        atuDoc.real(0, valor);
        atuDoc.texto(1, "01");
        atuDoc.texto(2, "DP");
        atuDoc.texto(3, doc);
        atuDoc.texto(4, "000001");
        atuDoc.executa(t);
        insLink.texto(0, numord);
        insLink.inteiro(1, 4);
        insLink.inteiro(2, numero);
        insLink.executa(t);
      }
      const QByteArray numordCaixa = proximo();
      insCaixa.texto(0, numordCaixa);
      insCaixa.data(1, kData.date());
      insCaixa.real(2, kPagaveis * 100.0);
      insCaixa.texto(3, QByteArray::number(numero));
      insCaixa.executa(t);
      // The link command is reused for the cash movement, with type 3 in place of 4. All three
      // positions are set again because the buffer still holds the last payable.
      insLink.texto(0, numordCaixa);
      insLink.inteiro(1, 3);
      insLink.inteiro(2, numero);
      insLink.executa(t);
      // The commit is inside the timed region, as in the DAO path, and the reads that follow run
      // in a transaction of their own.
      t->commit(&s);

      ITransaction* r = a->startTransaction(&s, sizeof tpb, tpb);
      leMovs.inteiro(0, numero);
      leBancos.inteiro(0, numero);
      leCaixa.inteiro(0, numero);
      leLinks.inteiro(0, numero);
      const auto movs = leMovs.linhas(r);
      const auto bancos = leBancos.linhas(r);
      const auto caixa = leCaixa.linhas(r);
      const auto links = leLinks.linhas(r);
      r->commit(&s);
      // The cash check here counts the joined rows, one for the single cash movement, where the
      // DAO benchmark compares the amount.
      if (int(movs.size()) != kPagaveis || int(links.size()) != kPagaveis + 1 || caixa.size() != 1)
        state.SkipWithError("liquidação incompleta");
      benchmark::DoNotOptimize(bancos);
    }
  }
  // Reached after the inner block has destroyed the commands, which need the attachment to free
  // their statements.
  a->detach(&s);
  prov->release();
  state.SetItemsProcessed(state.iterations() * kPagaveis);
}

// ---------------------------------------------------------------- the writer and its statements

const QDate kLoteData = dataBench();

// The operation, payment method and cash balance the writer's batch needs.
void preparaLote(TConexaoBanco* cn)
{
  // Order matters for PARAPAG: the delete comes first, so exactly one parameter row remains. The
  // SALDOST insert adds an opening balance dated yesterday only if company 01 has no row there
  // yet.
  for (const char* sql :
       {"INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
        "VALUES ('021', '6', '1', '2', '1', 'N', 'N', 'N')",
        "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
        "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) SELECT '01', CAST('YESTERDAY' AS DATE), 'S' "
        "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM SALDOST WHERE CODEMPRESA = '01')",
        "DELETE FROM PARAPAG",
        "INSERT INTO PARAPAG (USARDTMOV, PREDATADOLANCAMOVIBAN, PERMITECNTCAIXALIQUIDACAO) VALUES ('N', 'N', 0)"})
    executa(cn, QString::fromUtf8(sql));
  preparaPagar(cn);
  // Sets the global movement date to the day the batches are paid on, in day/month/year form.
  DataMovAtual = dataBench().toString(QStringLiteral("dd/MM/yyyy"));
}

// Body of both writer benchmarks; the flag only chooses the database the two connections open.
// Without a server, short mode leaves the case out quietly and a normal run reports it as an
// error.
void loteGravador(benchmark::State& state, bool viaServidor)
{
  if (viaServidor && g_bancoServidor.isEmpty() && modoCurto()) {
    // As the server tests do without the server: the case is left out.
    std::fprintf(stderr, "sem servidor Firebird de teste: o caso pelo servidor fica de fora\n");
    // The library expects the state loop to run to its end unless the benchmark was skipped with
    // an error, so the omitted case still goes through it with an empty body.
    for (auto _ : state) {
    }
    return;
  }
  if (viaServidor && g_bancoServidor.isEmpty()) {
    state.SkipWithError("sem servidor: exporte ORV_TESTE_SERVIDOR e ORV_TESTE_SERVIDOR_SENHA (scripts/servidor_teste.sh start)");
    return;
  }
  // The payables come from another attachment, as on the other side.
  auto setup = conectar("CnSetupGravador", viaServidor);
  auto cn = conectar("CnGravador", viaServidor);
  for (auto _ : state) {
    state.PauseTiming();
    const int lote = ++g_lote;
    criaPagaveis(setup.get(), lote);
    // The input is built with the timer paused, so the figure covers the writer and not the
    // filling of 500 documents.
    TDadosLiquidacaoLote dados;
    dados.CodEmpresa = "01";
    dados.CodOper = "021";
    dados.DtPagamento = kLoteData;
    dados.CodFormaPgto = "02";
    dados.ContaCxa = "1010001";
    // Matches the sum of the documents below: 500 * 100 = 50000, all paid from the cash account.
    dados.VlrCaixa = kPagaveis * 100.0;
    dados.Historico = "Pagto lote";
    dados.ChkCaixa = true;
    for (int i = 0; i < kPagaveis; ++i) {
      TDocumentoLiquidacaoLote d;
      d.CodEmpresa = "01";
      d.TipoDocto = "DP";
      d.CodDocto = documento(lote, i);
      d.CodFornec = "000001";
      // The situation and value as a user would have seen them before paying. They must match what
      // criaPagaveis inserted, since they describe the state the payable is expected to be in
      // still.
      d.SituacaoVista = "1";
      d.ValorDoctoVisto = 100;
      d.IndexLista = i;
      dados.Documentos << d;
    }
    state.ResumeTiming();

    // The writer object is created anew for each batch, so its construction and whatever it
    // prepares count in the time.
    const int numero = TLiquidacaoLoteBO(cn.get()).FLiquidar(dados);
    benchmark::DoNotOptimize(numero);
  }
  state.SetItemsProcessed(state.iterations() * kPagaveis);
}

void BM_LoteGravador(benchmark::State& state) { loteGravador(state, false); }

// The same writer through a Firebird server on this machine (127.0.0.1): what
// the network path adds to the embedded figure above.
void BM_LoteGravadorServidor(benchmark::State& state) { loteGravador(state, true); }

// Lower reference for the writer: it sends the same kind of statements in one transaction per
// batch, already prepared, and leaves out the business code. Unlike the first pair of benchmarks,
// nothing is read back after the commit.
void BM_LoteSqlPreparado(benchmark::State& state)
{
  auto setup = conectar("CnSetupLote");
  ThrowStatusWrapper s(mestre()->getStatus());
  IXpbBuilder* dpb = mestre()->getUtilInterface()->getXpbBuilder(&s, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&s, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(&s, isc_dpb_password, "masterkey");
  dpb->insertString(&s, isc_dpb_lc_ctype, "UTF8");
  dpb->insertInt(&s, isc_dpb_sql_dialect, 1);
  IProvider* prov = mestre()->getDispatcher();
  const QByteArray caminho = g_banco.toUtf8();
  IAttachment* a = prov->attachDatabase(&s, caminho.constData(), dpb->getBufferLength(&s), dpb->getBuffer(&s));
  dpb->dispose();
  const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
  {
    ITransaction* tp = a->startTransaction(&s, sizeof tpb, tpb);
    // This and the next five commands are the parameter reads of a batch. Their rows are fetched
    // and dropped: the values used further down are constants, and only the cost of the reads
    // matters.
    TComando parapag(&s, a, tp, "SELECT FIRST 1 USARDTMOV, PREDATADOLANCAMOVIBAN, PERMITECNTCAIXALIQUIDACAO FROM PARAPAG");
    TComando paracad(&s, a, tp, "SELECT FIRST 1 USARLOG FROM PARACAD");
    TComando cdoperc(&s, a, tp, "SELECT INTBAN, INTCXA, INTPREDATA, EMITECHEQUE FROM CDOPERC WHERE CODOPER = ?");
    TComando forpgto(&s, a, tp, "SELECT TIPOLANPAG FROM FORPGTO WHERE CODFORMA = ?");
    TComando saldo(&s, a, tp, "SELECT FIRST 1 CODEMPRESA FROM SALDOST WHERE CODEMPRESA = ?");
    TComando saldoInicial(&s, a, tp, "SELECT FIRST 1 DATASALDO FROM SALDOST WHERE CODEMPRESA = ? AND SALDOINICIAL = 'S'");
    TComando numOrd(&s, a, tp, "EXECUTE PROCEDURE PGERANUMORD");
    TComando gen(&s, a, tp, "SELECT GEN_ID(G_LIQPAGARCHPRE, 1) FROM RDB$DATABASE");
    TComando leitura(&s, a, tp,
      "SELECT * FROM DOCUPAG WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND CODFORNEC = ?");
    // What the payable's guarded update writes here: the columns that change.
    TComando atualiza(&s, a, tp,
      "UPDATE Docupag SET SITUACAO = ?, VALORPAGO = ? "
      "Where CODEMPRESA = ? And TIPODOCTO = ? And CODDOCTO = ? And CODFORNEC = ? And COALESCE(SITUACAO, '') = ? "
      "And ABS(COALESCE(VALORDOCTO, 0) - ?) < 0.005 And ABS(COALESCE(VALORPAGO, 0) - ?) < 0.005 "
      "And ABS(COALESCE(VALORDESC, 0) - ?) < 0.005 And ABS(COALESCE(JUROSMULTA, 0) - ?) < 0.005");
    // Has 21 parameters, numbered over the question marks: 0 to 4 key and movement number, 5 and 6
    // dates, 7 to 9 amounts, 10 to 13 bank data, 14 to 18 account, user, date text, operation and
    // payment method, 19 the liquidation number and 20 the note.
    TComando movimento(&s, a, tp,
      "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
      "VALORMOV, VALORDESC, JUROSMULTA, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, NOMEBANCOPGTO, NUMORD2, "
      "SIST_MANU, CONTACXA, USUARIO, DATAHORA, CODOPER, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, OBSERVACAO) "
      "VALUES (?, ?, ?, ?, ?, '4', ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', 'M', ?, ?, ?, ?, ?, 'N', ?, ?)");
    TComando auditoria(&s, a, tp,
      "INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
      "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP, ?, ?, ?)");
    TComando link(&s, a, tp,
      "INSERT INTO LIQLOTEPAGARPORTIPO (ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO) VALUES (0, ?, ?, ?, ?)");
    TComando caixa(&s, a, tp,
      "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, DC, NUMDOCORIG, LANCAVULSO, "
      "CODEMPRESADESPESA, SIMULADO, CENTROCUSTO, USUARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    tp->commit(&s);
    const QByteArray hoje = QDate::currentDate().toString("ddMMyyyy").toLatin1();
    // The attachment uses UTF8, so the accented letters need their UTF-8 form: ten characters,
    // twelve bytes. The other texts bound here are plain ASCII, for which toLatin1 gives the same
    // bytes.
    const QByteArray liquidacao = QStringLiteral("Liquidação").toUtf8();

    for (auto _ : state) {
      state.PauseTiming();
      const int lote = ++g_lote;
      criaPagaveis(setup.get(), lote);
      state.ResumeTiming();

      // One batch, apart so that an instruction profiler can single it out.
      const auto umLote = [&]() __attribute__((noinline)) {
        ITransaction* t = a->startTransaction(&s, sizeof tpb, tpb);
        (void)parapag.linhas(t);
        (void)paracad.linhas(t);
        cdoperc.texto(0, "021");
        (void)cdoperc.linhas(t);
        forpgto.texto(0, "02");
        (void)forpgto.linhas(t);
        saldo.texto(0, "01");
        (void)saldo.linhas(t);
        saldoInicial.texto(0, "01");
        (void)saldoInicial.linhas(t);
        const auto proximo = [&] {
          numOrd.executa(t);
          return TNumeracaoMovimento::FFormataNumOrd(numOrd.inteiroSaida(0)).toLatin1();
        };
        const auto valorGen = gen.linhas(t).front().front();
        const int numero = std::holds_alternative<int>(valorGen) ? std::get<int>(valorGen) : int(std::get<double>(valorGen));
        // The number is taken one step ahead: one before the loop and one after each payable. The
        // 500 payables use the first 500, and the last one taken, number 501, is left for the cash
        // movement.
        QByteArray numAtual = proximo();
        std::vector<QByteArray> links; // the payable movements, inserted with the others at the end
        links.reserve(kPagaveis);
        for (int i = 0; i < kPagaveis; ++i) {
          const QByteArray doc = documento(lote, i).toLatin1();
          leitura.texto(0, "01");
          leitura.texto(1, "DP");
          leitura.texto(2, doc);
          leitura.texto(3, "000001");
          // Marks the benchmark as failed but does not leave the lambda; the rest of the batch
          // still runs.
          if (leitura.linhas(t).size() != 1) state.SkipWithError("documento sumiu");
          // Positions 0 and 1 are the new situation and paid value, 2 to 5 the key, and 6 to 10
          // the state expected before the change: situation 1, value 100, nothing paid, no
          // discount, no interest. Amounts match within half a cent, so 100.00 passes and 100.01
          // does not; a null amount counts as 0.
          atualiza.texto(0, "2");
          atualiza.real(1, 100);
          atualiza.texto(2, "01");
          atualiza.texto(3, "DP");
          atualiza.texto(4, doc);
          atualiza.texto(5, "000001");
          atualiza.texto(6, "1");
          atualiza.real(7, 100);
          atualiza.real(8, 0);
          atualiza.real(9, 0);
          atualiza.real(10, 0);
          atualiza.executa(t);
          // No affected row would mean that the payable no longer matched its key or the expected
          // values.
          if (atualiza.afetados() != 1) state.SkipWithError("documento alterado");
          movimento.texto(0, "01");
          movimento.texto(1, "DP");
          movimento.texto(2, doc);
          movimento.texto(3, "000001");
          movimento.texto(4, numAtual);
          movimento.data(5, kLoteData);
          movimento.data(6, kVencimento);
          movimento.real(7, 100);
          movimento.real(8, 0);
          movimento.real(9, 0);
          movimento.texto(10, "");
          movimento.texto(11, "");
          movimento.texto(12, "");
          movimento.texto(13, "");
          movimento.texto(14, "1010001");
          movimento.texto(15, "ADMIN");
          movimento.texto(16, hoje);
          movimento.texto(17, "021");
          movimento.texto(18, "02");
          movimento.inteiro(19, numero);
          movimento.texto(20, "");
          movimento.executa(t);
          auditoria.texto(0, "MOVIPAG");
          // The audit key joins the movement's key fields with no separators: company, document
          // type, document, supplier, movement number and movement type 4. For document L3-7 it
          // starts with 01DPL3-7000001.
          auditoria.texto(1, "01DP" + doc + "000001" + numAtual + "4");
          auditoria.texto(2, liquidacao);
          auditoria.texto(3, "ADMIN");
          auditoria.texto(4, QTime::currentTime().toString("HH:mm:ss").toLatin1());
          auditoria.texto(5, "PAG");
          auditoria.texto(6, "");
          auditoria.executa(t);
          links.push_back(numAtual);
          // Must follow the uses of numAtual above: the movement, its audit row and the saved link
          // all carry the same number.
          numAtual = proximo();
        }
        caixa.texto(0, numAtual);
        caixa.texto(1, "01");
        caixa.texto(2, "1010001");
        caixa.data(3, kLoteData);
        caixa.texto(4, "Pagto lote");
        caixa.real(5, kPagaveis * 100.0);
        caixa.texto(6, "D");
        caixa.texto(7, QByteArray::number(numero));
        caixa.texto(8, "N");
        caixa.texto(9, "");
        caixa.texto(10, "N");
        caixa.texto(11, "");
        caixa.texto(12, "ADMIN");
        caixa.executa(t);
        // The links go in after all the movements, payables first and the cash link last, 501 in
        // total.
        for (const QByteArray& n : links) {
          link.texto(0, "01");
          link.texto(1, n);
          link.inteiro(2, 4);
          link.inteiro(3, numero);
          link.executa(t);
        }
        link.texto(0, "01");
        link.texto(1, numAtual);
        link.inteiro(2, 3);
        link.inteiro(3, numero);
        link.executa(t);
        t->commit(&s);
      };
      umLote();
    }
  }
  a->detach(&s);
  prov->release();
  state.SetItemsProcessed(state.iterations() * kPagaveis);
}

// An explicit iteration count replaces the library's own search for one. It also bounds how far
// the tables grow, since each iteration leaves 500 more liquidated payables behind.
BENCHMARK(BM_LiquidacaoPorDaos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10));
BENCHMARK(BM_LiquidacaoPorSqlPreparado)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10));
BENCHMARK(BM_LoteGravador)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10));
BENCHMARK(BM_LoteGravadorServidor)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10));
BENCHMARK(BM_LoteSqlPreparado)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10));

} // namespace

// preparaLote is handed over as the preparation step, because the writer's batch depends on the
// operation, payment method and parameter rows it inserts.
int main(int argc, char** argv) { return apoio_bench::rodaBench(argc, argv, "LOTE.FDB", preparaLote); }
