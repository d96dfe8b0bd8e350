// Builds (or finds up to date) the million-payable data set of the query
// benches and prints its path.
//
//   bench_dados_grandes_pagar
#include "UModoCurto.h"
#include "UDadosGrandesPagar.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  std::printf("%s\n", qPrintable(dados_grandes_pagar::FGaranteDados()));
  return 0;
}
