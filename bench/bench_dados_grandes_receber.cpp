// Builds (or finds up to date) the million-receivable data set and prints its path.
//
//   ORV_BENCH_DADOS=/pasta bench_dados_grandes_receber
#include "UDadosGrandesReceber.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  std::printf("%s\n", qPrintable(dados_grandes_receber::FGaranteDados()));
  return 0;
}
