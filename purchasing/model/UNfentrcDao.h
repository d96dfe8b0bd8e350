#pragma once
// Reads received-invoice headers (NFENTRC) on the connection it is given,
// which it does not own. Database errors pass unchanged; a header that is
// not there gives none.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TNfentrc;

class TNfentrcDao {
public:
  explicit TNfentrcDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The header of the key; none when there is no such row.
  std::unique_ptr<TNfentrc> BuscarPorChave(const QString& codEmpresa, const QString& codFornec, const QString& numeroNF);
  // The first row of " Select First 1 * From Nfentrc " followed by the text
  // (joins, WHERE, order: written by this layer, never by users; values
  // travel in `valores`); none without a row.
  std::unique_ptr<TNfentrc> BuscarPorFiltro(const QString& texto, const TValoresParametros& valores = {});
  // A new record of the query's current row; none for an empty query.
  // FLAGEXCLUIUICMSPISCOFINS, PRE_ENTRADA and ORIGEM_NOTA_PRE_ENTRADA are read
  // only when the query has them; every other column must be there.
  static std::unique_ptr<TNfentrc> PreencherNfentrc(const TConsulta& consulta);

private:
  TConexaoBanco* FConexao;
};
