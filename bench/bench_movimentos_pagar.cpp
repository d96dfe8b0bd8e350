// The payable-movement queries over the million-payable data set
// (UDadosGrandesPagar): the supplier movements (query and report rows, each
// converted) and the period report in both orders, printed into a page kept
// in memory, against the same statement prepared bare on the client
// library with every row fetched and decoded.
//
//   bench_movimentos_pagar [--benchmark_filter=...]
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexoesPrograma.h"
#include "payables/queries/UMovFornecDados.h"
#include "payables/queries/URlMvDiaDados.h"
#include "reporting/textprint/UPrintFast.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <algorithm>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

using namespace Firebird;

namespace {

using namespace apoio_bench;

IMaster* bmMestre() { return fb_get_master_interface(); }

// The bare side: one attachment, each statement prepared on its text with
// "?" for the parameters, filled in the types the engine describes, and its
// rows fetched and decoded to the end.
class TBmAnexo {
public:
  TBmAnexo() : m_s(bmMestre()->getStatus())
  {
    IXpbBuilder* dpb = bmMestre()->getUtilInterface()->getXpbBuilder(&m_s, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&m_s, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&m_s, isc_dpb_password, "masterkey");
    dpb->insertString(&m_s, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&m_s, isc_dpb_sql_dialect, 1);
    const QByteArray caminho = g_banco.toUtf8();
    m_a = bmMestre()->getDispatcher()->attachDatabase(&m_s, caminho.constData(), dpb->getBufferLength(&m_s),
                                                       dpb->getBuffer(&m_s));
    dpb->dispose();
  }
  ~TBmAnexo() { m_a->detach(&m_s); }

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
          bmMestre()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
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


TConexaoBanco* g_bmCn = nullptr;
TBmAnexo* g_bmAnexo = nullptr;
QString g_bmFornec;

TFiltroMovFornec bmFiltroFornec()
{
  TFiltroMovFornec f;
  f.CodFornec = g_bmFornec;
  return f;
}

void BM_FornecPrograma(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  size_t n = TMovFornecDados::FLinhas(g_bmCn, f).size();
  for (auto _ : state) n = TMovFornecDados::FLinhas(g_bmCn, f).size();
  state.counters["linhas"] = double(n);
}

void BM_FornecRelatorio(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  size_t n = 0;
  for (auto _ : state) {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    const auto linhas = TMovFornecDados::FLinhas(g_bmCn, f);
    TImpressaoMovFornec imp(&motor, g_bmCn);
    imp.PImprime(f, QStringLiteral("FORNECEDOR"), linhas);
    n = linhas.size();
  }
  state.counters["linhas"] = double(n);
}

void BM_FornecSqlNu(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  const QMap<QString, QVariant> v = {{"PCODFORNEC", f.CodFornec}, {"PCODEMPRESAINI", f.CodEmpresaIni},
                                     {"PCODEMPRESAFIM", f.CodEmpresaFim}, {"PDATAINI", f.DataIni},
                                     {"PDATAFIM", f.DataFim}};
  size_t n = g_bmAnexo->linhas(TMovFornecDados::FSql(f), v);
  for (auto _ : state) n = g_bmAnexo->linhas(TMovFornecDados::FSql(f), v);
  state.counters["linhas"] = double(n);
}

TFiltroRlMvDia bmFiltroPeriodo(int ordem, bool mes)
{
  TFiltroRlMvDia f;
  f.Ordem = ordem;
  if (mes) {
    f.DataIni = QDate(2024, 3, 1);
    f.DataFim = QDate(2024, 3, 31);
  }
  return f;
}

void BM_PeriodoPrograma(benchmark::State& state, int ordem, bool mes)
{
  const TFiltroRlMvDia f = bmFiltroPeriodo(ordem, mes);
  int n = 0;
  for (auto _ : state) {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    TRlMvDiaDados rel(&motor, g_bmCn);
    n = rel.PImprime(f);
  }
  state.counters["linhas"] = double(n);
}

void BM_PeriodoSqlNu(benchmark::State& state, int ordem, bool mes)
{
  const TFiltroRlMvDia f = bmFiltroPeriodo(ordem, mes);
  const QMap<QString, QVariant> v = {{"PCODEMPRESAINI", f.CodEmpresaIni}, {"PCODEMPRESAFIM", f.CodEmpresaFim},
                                     {"PDATAINI", f.DataIni}, {"PDATAFIM", f.DataFim}};
  size_t n = 0;
  for (auto _ : state) n = g_bmAnexo->linhas(TRlMvDiaDados::FSql(f), v);
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBench");
  g_bmCn = cn.get();
  // The print settings are read on the program's classic database.
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  db->setCaminhoBanco(g_banco);
  db->setUsuario("SYSDBA");
  db->setSenha("masterkey");
  db->conectar();
  TBmAnexo anexo;
  g_bmAnexo = &anexo;
  {
    // The supplier with the most movements.
    TConsulta q(g_bmCn);
    q.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC FROM MOVIPAG GROUP BY CODFORNEC ORDER BY COUNT(*) DESC"));
    q.Open();
    g_bmFornec = q.Fields(0).AsString();
  }
  benchmark::RegisterBenchmark("MovFornec/programa", BM_FornecPrograma)->Unit(benchmark::kMillisecond)->Iterations(10);
  benchmark::RegisterBenchmark("MovFornec/relatorio", BM_FornecRelatorio)->Unit(benchmark::kMillisecond)->Iterations(10);
  benchmark::RegisterBenchmark("MovFornec/sql_nu", BM_FornecSqlNu)->Unit(benchmark::kMillisecond)->Iterations(10);
  for (int ordem : {0, 1})
    for (bool mes : {true, false}) {
      const std::string s = std::string(ordem ? "data" : "fornecedor") + (mes ? "/mes" : "/tudo");
      benchmark::RegisterBenchmark(("Periodo/programa/" + s).c_str(), BM_PeriodoPrograma, ordem, mes)
        ->Unit(benchmark::kMillisecond)->Iterations(mes ? 3 : 1);
      benchmark::RegisterBenchmark(("Periodo/sql_nu/" + s).c_str(), BM_PeriodoSqlNu, ordem, mes)
        ->Unit(benchmark::kMillisecond)->Iterations(mes ? 3 : 1);
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
