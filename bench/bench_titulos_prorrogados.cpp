// The extended-payables report over a million payables (UDadosGrandesPagar):
// the report's lines through the program's path (TConsultaTitulosProrrogados:
// the one joined statement, every row read into its line) against the same
// statement prepared bare on the client library, its parameters filled in
// their own types and every row fetched and decoded.
//
// The data set is used from a copy of its own (so that the extension
// movements added here do not change the shared file):
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench-prorrogados}/pagar-1m.fdb
// copied from /var/tmp/orvalis-bench when missing, else generated. One
// payable in ten gets an extension movement ("6") due 30 days after it.
//
//   bench_titulos_prorrogados [--benchmark_filter=...]
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "payables/entry/UConsultaTitulosProrrogados.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcessEnvironment>
#include <cstring>
#include <variant>
#include <vector>

using namespace Firebird;

namespace {

using namespace apoio_bench;

IMaster* btMestre() { return fb_get_master_interface(); }

// The bare side: one attachment; each run prepares the statement, fills its
// parameters in the types the engine describes and fetches and decodes
// every row.
class TBtAnexo {
public:
  TBtAnexo() : m_s(btMestre()->getStatus())
  {
    IXpbBuilder* dpb = btMestre()->getUtilInterface()->getXpbBuilder(&m_s, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&m_s, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&m_s, isc_dpb_password, "masterkey");
    dpb->insertString(&m_s, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&m_s, isc_dpb_sql_dialect, 1);
    const QByteArray caminho = g_banco.toUtf8();
    m_a = btMestre()->getDispatcher()->attachDatabase(&m_s, caminho.constData(), dpb->getBufferLength(&m_s),
                                                       dpb->getBuffer(&m_s));
    dpb->dispose();
  }
  ~TBtAnexo() { m_a->detach(&m_s); }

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
          btMestre()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
        std::memcpy(p, &ts, sizeof ts);
        break;
      }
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

struct TBtCaso {
  const char* nome;
  TFiltroTitulosProrrogados filtro;
  int iteracoes;
};

const TBtCaso kBtCasos[] = {
  {"filial_mes", {"37", "37", {}, {2024, 3, 1}, {2024, 3, 31}}, 10},
  {"fornecedor_tudo", {"00", "99", "004242", {1950, 1, 1}, {2999, 1, 1}}, 10},
  {"todas_filiais_mes", {"00", "99", {}, {2024, 3, 1}, {2024, 3, 31}}, 5},
  {"todas_filiais_tudo", {"00", "99", {}, {1950, 1, 1}, {2999, 1, 1}}, 3},
};

TConexaoBanco* g_btCn = nullptr;
TBtAnexo* g_btAnexo = nullptr;

void BM_Programa(benchmark::State& state, const TBtCaso& c)
{
  size_t n = 0;
  for (auto _ : state) {
    const auto linhas = TConsultaTitulosProrrogados::FLinhas(g_btCn, c.filtro);
    n = size_t(linhas.size());
    benchmark::DoNotOptimize(linhas);
  }
  state.counters["linhas"] = double(n);
}

void BM_SqlNu(benchmark::State& state, const TBtCaso& c)
{
  const bool comFornecedor = !c.filtro.CodFornec.isEmpty();
  const QString sql = TConsultaTitulosProrrogados::FSql(comFornecedor);
  const QMap<QString, QVariant> valores = {{"PDTVENCINI", c.filtro.DtIni},
                                           {"PDTVENCFIM", c.filtro.DtFim},
                                           {"PCODEMPRESA1", c.filtro.CodEmpresa1},
                                           {"PCODEMPRESA2", c.filtro.CodEmpresa2},
                                           {"PCODFORNEC", c.filtro.CodFornec}};
  size_t n = 0;
  for (auto _ : state) n = g_btAnexo->linhas(sql, valores);
  state.counters["linhas"] = double(n);
}

// The copy of the shared data set this bench may write to.
void btPreparaCopia()
{
  const auto amb = QProcessEnvironment::systemEnvironment();
  if (amb.value(QStringLiteral("ORV_BENCH_DADOS")).isEmpty())
    qputenv("ORV_BENCH_DADOS", QByteArrayLiteral("/var/tmp/orvalis-bench-prorrogados"));
  const QString destino = dados_grandes_pagar::FCaminho();
  const QString origem = QStringLiteral("/var/tmp/orvalis-bench/pagar-1m.fdb");
  if (QFileInfo::exists(destino) || !QFileInfo::exists(origem) || QFileInfo(destino) == QFileInfo(origem)) return;
  QDir().mkpath(QFileInfo(destino).absolutePath());
  std::fprintf(stderr, "prorrogados: copiando %s\n", qPrintable(origem));
  QFile::copy(origem + QStringLiteral(".assinatura"), destino + QStringLiteral(".assinatura"));
  if (!QFile::copy(origem, destino)) QFile::remove(destino + QStringLiteral(".assinatura"));
}

// One payable in ten extended once, when no extension is there yet.
void btGaranteProrrogacoes(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '6'"));
  q.Open();
  if (q.Fields(0).AsInteger() > 0) return;
  std::fprintf(stderr, "prorrogados: gravando as prorrogações\n");
  cn->iniciarTransacao();
  executa(cn, QStringLiteral(
                "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, "
                "DT_VENCIMENTO, DT_MOVIMENTO) SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, '6', 10, "
                "DT_VENCIMENTO + 30, DT_VENCIMENTO FROM DOCUPAG WHERE NUMORD LIKE '%0'"));
  cn->confirmar();
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  btPreparaCopia();
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBenchProrrogados");
  g_btCn = cn.get();
  btGaranteProrrogacoes(g_btCn);
  TBtAnexo anexo;
  g_btAnexo = &anexo;
  // Each case read once before measuring, so that neither side pays for the cold pages.
  for (const TBtCaso& c : kBtCasos) TConsultaTitulosProrrogados::FLinhas(g_btCn, c.filtro);
  for (const TBtCaso& c : kBtCasos) {
    const std::string s = c.nome;
    benchmark::RegisterBenchmark(("TitulosProrrogados/programa/" + s).c_str(), BM_Programa, c)
      ->Unit(benchmark::kMillisecond)->Iterations(c.iteracoes);
    benchmark::RegisterBenchmark(("TitulosProrrogados/sql_nu/" + s).c_str(), BM_SqlNu, c)
      ->Unit(benchmark::kMillisecond)->Iterations(c.iteracoes);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
