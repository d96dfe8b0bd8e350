#pragma once
// The program-wide state of text printing put back to its start (the kept
// page data, the one-time settings, the page choice and the saved page file),
// so that a test's report starts as the first one of the run.
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UVariaveisImpressao.h"

namespace teste {

inline void PLimpaEstadoImpressao()
{
  TDadosImpressao::PDescarta();
  for (QString& v : VetorConfigImpressao) v.clear();
  PaginasImpressao.clear();
  TodasPaginasImpressao = true;
  ArquivoImpressao.clear();
  ImprimeArquivoSalvo = false;
}

} // namespace teste
