#pragma once
// Reads table NCM on the connection it is given (never writes).
#include "core/bd/UGenericDAO.h"
#include "registers/modelosnf/UNcm.h"
#include <QVariant>
#include <memory>

class TNcmDAO : public TGenericDAO {
public:
  explicit TNcmDAO(TConexaoBanco* conexao);

  // The first row that meets the condition ("NCM = :NCM"), its values bound;
  // none when no row does.
  std::unique_ptr<TNcm> buscar(const QString& condicao, const TValoresParametros& valores = {});
  // True when table NCM exists in the database and holds at least one row.
  bool tabelaPreenchida();
};
