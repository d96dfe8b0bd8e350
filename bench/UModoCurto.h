#pragma once
// The short mode of the measuring programs (environment variable
// ORV_BENCH_CURTO=1): a small data set (hundreds of rows) made in a folder of
// the run's own (whatever ORV_BENCH_DADOS says), each case run once, and a failed case or two sides that disagree end
// the program with a non-zero status. The test command runs every program
// this way; the timings it prints are not looked at.
#include <benchmark/benchmark.h>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace apoio_bench {

// Read from the environment, so that the cases registered before main see it.
inline bool modoCurto()
{
  static const bool ligado = [] {
    const char* v = std::getenv("ORV_BENCH_CURTO");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return ligado;
}

// The normal size, or the short mode's.
template <class T>
inline T tamanho(T normal, T curto)
{
  return modoCurto() ? curto : normal;
}

// How many times a case runs: once in the short mode.
inline int vezes(int normal) { return modoCurto() ? 1 : normal; }

// The folder the kept data sets go to in the short mode: one of this run's
// own, removed at its end, so that programs run side by side never share a
// half-written set.
inline QString pastaDadosCurto()
{
  static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/orv-bench-curto-XXXXXX"));
  return pasta.path();
}

// What each side of a compared case gave (rows, a sum, a summary), by case
// and side; every side of a case must give the same.
inline std::map<std::string, std::map<std::string, std::string>>& resultadosLados()
{
  static std::map<std::string, std::map<std::string, std::string>> r;
  return r;
}

inline void anotaLado(const std::string& caso, const std::string& lado, const std::string& resultado)
{
  resultadosLados()[caso][lado] = resultado;
}

inline void anotaLado(const std::string& caso, const std::string& lado, double resultado)
{
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.2f", resultado);
  anotaLado(caso, lado, std::string(texto));
}

// False (each disagreement printed) when two sides of a case gave different results.
inline bool ladosConferem()
{
  bool conferem = true;
  for (const auto& [caso, lados] : resultadosLados()) {
    bool iguais = true;
    for (const auto& [lado, resultado] : lados)
      if (resultado != lados.begin()->second) iguais = false;
    if (iguais) continue;
    conferem = false;
    std::fprintf(stderr, "%s: os lados divergem:", caso.c_str());
    for (const auto& [lado, resultado] : lados) std::fprintf(stderr, " %s = %s;", lado.c_str(), resultado.c_str());
    std::fprintf(stderr, "\n");
  }
  return conferem;
}

// Cases whose sides count different rows by design (the program leaves
// out rows the statement brings, or gives one row per day): by the first part
// of their name.
inline std::vector<std::string>& casosSemConferencia()
{
  static std::vector<std::string> c;
  return c;
}

// How many repetitions each case of a program runs outside the short mode
// when the command line does not say (--benchmark_repetitions wins). One
// count for every case of a program, so that random interleaving can mix
// them; set by the program at namespace scope:
//   const int kRepeticoes = (apoio_bench::repeticoesPadrao() = 3);
inline int& repeticoesPadrao()
{
  static int r = 0;
  return r;
}

// The folder the program was started in, taken before anything moves into a
// temporary one, so that a relative --benchmark_out names a file there.
inline const std::string g_pastaInicial = [] {
  char* p = getcwd(nullptr, 0);
  std::string r = p ? p : "";
  std::free(p);
  return r;
}();

// A report that keeps whether any case ended in error and notes the rows of
// each side, then hands the runs to the format chosen on the command line
// (--benchmark_format: console, json or csv).
class TRelatorioCurto : public benchmark::BenchmarkReporter {
public:
  explicit TRelatorioCurto(const std::string& formato)
  {
    if (formato == "json") m_real = std::make_unique<benchmark::JSONReporter>();
    else if (formato == "csv") m_real = std::make_unique<benchmark::CSVReporter>();
    else m_real = std::make_unique<benchmark::ConsoleReporter>();
  }
  bool houveErro = false;
  bool ReportContext(const Context& contexto) override
  {
    m_real->SetOutputStream(&GetOutputStream());
    m_real->SetErrorStream(&GetErrorStream());
    return m_real->ReportContext(contexto);
  }
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& r : runs) {
      if (r.error_occurred) {
        houveErro = true;
        std::fprintf(stderr, "%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
      }
      anotaLinhas(r);
    }
    m_real->ReportRuns(runs);
  }
  void Finalize() override { m_real->Finalize(); }

private:
  std::unique_ptr<benchmark::BenchmarkReporter> m_real;

  // The rows a side read ("linhas") go beside the other sides of its case:
  // "Caso/programa/x" and "Caso/sql_nu/x" (or "janela", "relatorio",
  // "selecao") are two sides of "Caso/x".
  static void anotaLinhas(const Run& r)
  {
    const auto linhas = r.counters.find("linhas");
    if (linhas == r.counters.end() || r.run_type != Run::RT_Iteration) return;
    std::string caso, lado;
    size_t inicio = 0;
    const std::string& nome = r.run_name.function_name;
    while (inicio <= nome.size()) {
      const size_t fim = std::min(nome.find('/', inicio), nome.size());
      const std::string parte = nome.substr(inicio, fim - inicio);
      if (lado.empty() && (parte == "programa" || parte == "sql_nu" || parte == "janela" || parte == "relatorio" ||
                           parte == "selecao"))
        lado = parte;
      else
        caso += (caso.empty() ? "" : "/") + parte;
      inicio = fim + 1;
    }
    if (lado.empty()) return;
    for (const std::string& c : casosSemConferencia())
      if (caso == c || caso.rfind(c + "/", 0) == 0) return;
    if (!r.run_name.args.empty()) caso += "/" + r.run_name.args;
    anotaLado(caso, lado, std::to_string(static_cast<long long>(linhas->second.value)));
  }
};

// The command line as the benchmark library is to read it: a relative
// --benchmark_out made absolute against the folder the program started in,
// and the program's repetition count added when none was asked for.
inline std::vector<std::string> argumentosBench(int argc, char** argv, std::string* formato)
{
  std::vector<std::string> r;
  bool temRepeticoes = false;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    const std::string saida = "--benchmark_out=";
    if (i > 0 && a.rfind(saida, 0) == 0 && a.size() > saida.size() && a[saida.size()] != '/' && !g_pastaInicial.empty())
      a = saida + g_pastaInicial + "/" + a.substr(saida.size());
    if (a.rfind("--benchmark_repetitions=", 0) == 0) temRepeticoes = true;
    const std::string fmt = "--benchmark_format=";
    if (a.rfind(fmt, 0) == 0) *formato = a.substr(fmt.size());
    r.push_back(a);
  }
  if (!temRepeticoes && !modoCurto() && repeticoesPadrao() > 1)
    r.push_back("--benchmark_repetitions=" + std::to_string(repeticoesPadrao()));
  return r;
}

// Runs the registered cases; in the short mode, 1 when any of them failed
// (a side that disagrees reports an error).
inline int rodaCasos(int* argc, char** argv)
{
  std::string formato = "console";
  std::vector<std::string> args = argumentosBench(*argc, argv, &formato);
  std::vector<char*> ponteiros;
  for (std::string& a : args) ponteiros.push_back(a.data());
  ponteiros.push_back(nullptr);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, ponteiros.data());
  TRelatorioCurto relatorio(formato);
  const size_t rodados = benchmark::RunSpecifiedBenchmarks(&relatorio);
  benchmark::Shutdown();
  if (!modoCurto()) return 0;
  if (rodados == 0) {
    std::fprintf(stderr, "nenhum caso rodado\n");
    return 1;
  }
  const bool conferem = ladosConferem();
  return relatorio.houveErro || !conferem ? 1 : 0;
}

} // namespace apoio_bench
