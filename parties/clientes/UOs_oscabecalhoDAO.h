#pragma once
// Reads the service-order headers (OS_OSCABECALHO) on a connection it does
// not own.
#include "core/bd/UGenericDAO.h"
#include "parties/clientes/UOs_oscabecalho.h"
#include <memory>

class TOs_oscabecalhoDAO : public TGenericDAO {
public:
  explicit TOs_oscabecalhoDAO(TConexaoBanco* conexao);
  // The first header of a condition (values bound to its ":NAME"
  // parameters); none when there is none.
  std::unique_ptr<TOs_oscabecalho> BuscarPorFiltro(const QString& condicao, const TValoresParametros& valores = {});
};
