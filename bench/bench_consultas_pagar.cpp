// The payables queries over a million payables (UDadosGrandesPagar): each
// query through the program's path (its query class, the rows read to the
// end) against the same statement prepared bare on the client library, its
// parameters filled in their own types and every row fetched and decoded.
// Cases: one branch one month, one supplier one year, all branches one month
// (pre-dated cheques included where the query has them).
//
//   bench_consultas_pagar [--benchmark_filter=...]
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "payables/queries/UConsPagosDados.h"
#include "payables/queries/UConsultaRelatPagos.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

using namespace Firebird;

namespace {

using namespace apoio_bench;

IMaster* bcMestre() { return fb_get_master_interface(); }

// The bare side: one attachment, each statement prepared on its text with
// "?" for the parameters, filled in the types the engine describes, and its
// rows fetched and decoded to the end.
class TBcAnexo {
public:
  TBcAnexo() : m_s(bcMestre()->getStatus())
  {
    IXpbBuilder* dpb = bcMestre()->getUtilInterface()->getXpbBuilder(&m_s, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&m_s, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&m_s, isc_dpb_password, "masterkey");
    dpb->insertString(&m_s, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&m_s, isc_dpb_sql_dialect, 1);
    const QByteArray caminho = g_banco.toUtf8();
    m_a = bcMestre()->getDispatcher()->attachDatabase(&m_s, caminho.constData(), dpb->getBufferLength(&m_s),
                                                       dpb->getBuffer(&m_s));
    dpb->dispose();
  }
  ~TBcAnexo() { m_a->detach(&m_s); }

  // Rows of the statement with the named parameters' values.
  size_t linhas(const QString& sql, const QMap<QString, QVariant>& valores)
  {
    QStringList nomes;
    const QByteArray texto = FConverteParametros(sql, nomes).toUtf8();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_wait};
    ITransaction* t = m_a->startTransaction(&m_s, sizeof tpb, tpb);
    IStatement* st = m_a->prepare(&m_s, t, 0, texto.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* in = st->getInputMetadata(&m_s);
    IMessageMetadata* out = st->getOutputMetadata(&m_s);
    std::vector<unsigned char> bIn(std::max(1u, in->getMessageLength(&m_s)), 0);
    std::vector<unsigned char> bOut(std::max(1u, out->getMessageLength(&m_s)), 0);
    for (unsigned i = 0; i < unsigned(nomes.size()); ++i) {
      const QVariant v = valores.value(nomes[int(i)].toUpper());
      unsigned char* p = bIn.data() + in->getOffset(&m_s, i);
      std::memset(bIn.data() + in->getNullOffset(&m_s, i), 0, 2);
      const unsigned tam = in->getLength(&m_s, i);
      switch (in->getType(&m_s, i) & ~1u) {
      case SQL_VARYING: {
        const QByteArray b = v.toString().toUtf8();
        const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(b.size(), tam));
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, b.constData(), n);
        break;
      }
      case SQL_TEXT: {
        const QByteArray b = v.toString().toUtf8();
        std::memset(p, ' ', tam);
        std::memcpy(p, b.constData(), std::min<size_t>(size_t(b.size()), tam));
        break;
      }
      case SQL_TIMESTAMP: {
        const QDate d = v.toDate();
        ISC_TIMESTAMP ts{};
        ts.timestamp_date =
          bcMestre()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
        std::memcpy(p, &ts, sizeof ts);
        break;
      }
      case SQL_DOUBLE: { const double x = v.toDouble(); std::memcpy(p, &x, 8); break; }
      case SQL_LONG: { const int x = v.toInt(); std::memcpy(p, &x, 4); break; }
      default: break;
      }
    }
    IResultSet* rs = st->openCursor(&m_s, t, in, bIn.data(), out, 0);
    const unsigned n = out->getCount(&m_s);
    std::vector<unsigned> offs(n), nulos(n), tipos(n), tams(n);
    for (unsigned c = 0; c < n; ++c) {
      offs[c] = out->getOffset(&m_s, c);
      nulos[c] = out->getNullOffset(&m_s, c);
      tipos[c] = out->getType(&m_s, c) & ~1u;
      tams[c] = out->getLength(&m_s, c);
    }
    using TValor = std::variant<std::monostate, QString, double, int, ISC_TIMESTAMP>;
    std::vector<std::vector<TValor>> r;
    while (rs->fetchNext(&m_s, bOut.data()) == IStatus::RESULT_OK) {
      std::vector<TValor> linha;
      linha.reserve(n);
      for (unsigned c = 0; c < n; ++c) {
        const unsigned char* p = bOut.data() + offs[c];
        if (*reinterpret_cast<const short*>(bOut.data() + nulos[c])) {
          linha.emplace_back();
          continue;
        }
        switch (tipos[c]) {
        case SQL_VARYING: {
          unsigned short len;
          std::memcpy(&len, p, 2);
          linha.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(p + 2), len));
          break;
        }
        case SQL_TEXT: linha.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(p), int(tams[c]))); break;
        case SQL_DOUBLE: { double d; std::memcpy(&d, p, 8); linha.emplace_back(d); break; }
        case SQL_LONG: { int x; std::memcpy(&x, p, 4); linha.emplace_back(x); break; }
        case SQL_SHORT: { short x; std::memcpy(&x, p, 2); linha.emplace_back(int(x)); break; }
        case SQL_TIMESTAMP: { ISC_TIMESTAMP ts; std::memcpy(&ts, p, sizeof ts); linha.emplace_back(ts); break; }
        default: linha.emplace_back(); break;
        }
      }
      r.push_back(std::move(linha));
    }
    rs->close(&m_s);
    in->release();
    out->release();
    st->free(&m_s);
    t->commit(&m_s);
    return r.size();
  }

private:
  ThrowStatusWrapper m_s;
  IAttachment* m_a = nullptr;
};

struct TBcCaso {
  const char* nome;
  QString empIni, empFim, fornec;
  QDate ini, fim;
  bool cheques;
};

const TBcCaso kBcCasos[] = {
  {"filial_mes", "37", "37", {}, {2024, 3, 1}, {2024, 3, 31}, false},
  {"fornecedor_ano", "00", "99", "004242", {2024, 1, 1}, {2024, 12, 31}, false},
  {"todas_filiais_mes_cheques", "00", "99", {}, {2024, 3, 1}, {2024, 3, 31}, true},
};

TFiltroRelatPagos bcFiltroRelat(const TBcCaso& c)
{
  TFiltroRelatPagos f;
  f.CodEmpresaIni = c.empIni;
  f.CodEmpresaFim = c.empFim;
  f.CodFornec = c.fornec;
  f.DataIni = c.ini;
  f.DataFim = c.fim;
  f.IncluiCheques = c.cheques;
  return f;
}

QMap<QString, QVariant> bcValoresRelat(const TFiltroRelatPagos& f)
{
  return {{"PCODEMPINI", f.CodEmpresaIni}, {"PCODEMPFIM", f.CodEmpresaFim}, {"PCODFORNEC", f.CodFornec},
          {"PDATAMOVINI", f.DataIni},      {"PDATAMOVFIM", f.DataFim},      {"PDATAVENINI", f.VencIni},
          {"PDATAVENFIM", f.VencFim},      {"PDATAEMIINI", f.EmissaoIni},   {"PDATAEMIFIM", f.EmissaoFim}};
}

TFiltroConsPagos bcFiltroCons(const TBcCaso& c)
{
  TFiltroConsPagos f;
  f.CodEmpresaIni = c.empIni;
  f.CodEmpresaFim = c.empFim;
  f.CodFornec = c.fornec;
  f.DataIni = c.ini;
  f.DataFim = c.fim;
  f.IncluiCheques = c.cheques;
  return f;
}

QMap<QString, QVariant> bcValoresCons(const TFiltroConsPagos& f)
{
  return {{"PCODEMPRESAINI", f.CodEmpresaIni}, {"PCODEMPRESAFIM", f.CodEmpresaFim}, {"PCODFORNEC", f.CodFornec},
          {"PDT_MOVINI", f.DataIni},           {"PDT_MOVFIM", f.DataFim}};
}

// One connection of the program and one bare attachment for the whole run.
TConexaoBanco* g_cn = nullptr;
TBcAnexo* g_anexo = nullptr;

void BM_RelatPagosPrograma(benchmark::State& state, const TBcCaso& c)
{
  TConexaoBanco* cn = g_cn;
  const TFiltroRelatPagos f = bcFiltroRelat(c);
  size_t n = 0;
  for (auto _ : state) {
    TConsulta q(cn);
    TConsultaRelatPagos::PAbre(q, f);
    double total = 0;
    n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n)
      if (TConsultaRelatPagos::FLinhaConta(q, f)) total += TConsultaRelatPagos::FValor(q);
    benchmark::DoNotOptimize(total);
  }
  state.counters["linhas"] = double(n);
}

void BM_RelatPagosSqlNu(benchmark::State& state, const TBcCaso& c)
{
  TBcAnexo& a = *g_anexo;
  const TFiltroRelatPagos f = bcFiltroRelat(c);
  const QString sql = TConsultaRelatPagos::FSql(f);
  size_t n = 0;
  for (auto _ : state) n = a.linhas(sql, bcValoresRelat(f));
  state.counters["linhas"] = double(n);
}

void BM_ConsPagosPrograma(benchmark::State& state, const TBcCaso& c)
{
  TConexaoBanco* cn = g_cn;
  const TFiltroConsPagos f = bcFiltroCons(c);
  size_t n = 0;
  for (auto _ : state) {
    double total = 0;
    n = TConsPagosDados::FCarrega(cn, f, total).size();
    benchmark::DoNotOptimize(total);
  }
  state.counters["linhas"] = double(n);
}

void BM_ConsPagosSqlNu(benchmark::State& state, const TBcCaso& c)
{
  TBcAnexo& a = *g_anexo;
  const TFiltroConsPagos f = bcFiltroCons(c);
  size_t n = 0;
  for (auto _ : state) {
    n = a.linhas(TConsPagosDados::FSqlPagamentos(f), bcValoresCons(f));
    if (f.IncluiCheques) n += a.linhas(TConsPagosDados::FSqlCheques(f), bcValoresCons(f));
  }
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBench");
  g_cn = cn.get();
  TBcAnexo anexo;
  g_anexo = &anexo;
  for (const TBcCaso& c : kBcCasos) {
    const int it = c.cheques ? 3 : 10;
    const std::string s = c.nome;
    benchmark::RegisterBenchmark(("RelatPagos/programa/" + s).c_str(), BM_RelatPagosPrograma, c)
      ->Unit(benchmark::kMillisecond)->Iterations(it);
    benchmark::RegisterBenchmark(("RelatPagos/sql_nu/" + s).c_str(), BM_RelatPagosSqlNu, c)
      ->Unit(benchmark::kMillisecond)->Iterations(it);
    benchmark::RegisterBenchmark(("ConsPagos/programa/" + s).c_str(), BM_ConsPagosPrograma, c)
      ->Unit(benchmark::kMillisecond)->Iterations(it);
    benchmark::RegisterBenchmark(("ConsPagos/sql_nu/" + s).c_str(), BM_ConsPagosSqlNu, c)
      ->Unit(benchmark::kMillisecond)->Iterations(it);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
