// Builds (or finds up to date) the million-receivable data set and prints its path.
//
//   ORV_BENCH_DADOS=/pasta bench_dados_grandes_receber
#include "UModoCurto.h"
#include "UDadosGrandesReceber.h"
#include <QCoreApplication>
#include <firebird/Interface.h>
#include <cstdio>

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  try {
    std::printf("%s\n", qPrintable(dados_grandes_receber::FGaranteDados()));
  } catch (const Firebird::FbException& e) {
    char texto[1024];
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "%s\n", texto);
    return 1;
  }
  return 0;
}
