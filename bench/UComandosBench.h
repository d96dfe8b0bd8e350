#pragma once
// The statements one operation sends, side by side: with ORV_BENCH_COMANDOS=1
// in a build that counts its statements (the test builds, ORV_INJECAO_FALHAS),
// a program runs each side's operation twice more before measuring (the
// first time warms what the side keeps between operations) and prints, for
// the second, to the standard error every SQL text it ran with how many
// times, the commits among them, and the total. Elsewhere, or without the variable,
// nothing is run and nothing is printed.
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#ifdef ORV_INJECAO_FALHAS
#include "core/bd/UInjecaoFalhas.h"
#endif

namespace apoio_bench {

inline bool listarComandos()
{
#ifdef ORV_INJECAO_FALHAS
  static const bool ligado = [] {
    const char* v = std::getenv("ORV_BENCH_COMANDOS");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return ligado;
#else
  return false;
#endif
}

// Runs operacao(0) and then operacao(1), counting what the second sends,
// and prints it under lado.
inline void listaComandos(const char* lado, const std::function<void(int)>& operacao)
{
#ifdef ORV_INJECAO_FALHAS
  if (!listarComandos()) return;
  operacao(0);
  TInjecaoFalhas::armar(0, nullptr, true);
  try {
    operacao(1);
  } catch (...) {
    TInjecaoFalhas::desarmar();
    throw;
  }
  TInjecaoFalhas::desarmar();
  const QStringList textos = TInjecaoFalhas::textos();
  QMap<QString, int> vezes;
  QStringList ordem;
  for (const QString& t : textos) {
    const QString uma = t.simplified();
    if (!vezes.contains(uma)) ordem << uma;
    ++vezes[uma];
  }
  std::fprintf(stderr, "== %s: %d comandos (%d confirmações)\n", lado, int(textos.size()),
               TInjecaoFalhas::confirmacoes());
  for (const QString& t : ordem) std::fprintf(stderr, "%4d  %s\n", vezes.value(t), qPrintable(t));
#else
  (void)lado;
  (void)operacao;
#endif
}

} // namespace apoio_bench
