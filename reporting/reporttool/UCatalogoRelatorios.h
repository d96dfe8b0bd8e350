#pragma once
// Reads of the user-defined report catalogue: next codes of stored queries,
// query groups and layouts, and the user functions of the expression language.
#include "reporting/reporttool/UExpressaoRelatorio.h"

class TConexaoBanco;

namespace ExprRelatorio {

// Stored queries use codes below this one; query groups use it and above.
constexpr int kPrimeiroCodigoAgrup = 5000;

// The largest existing code plus one (1 on an empty table).
int ProximoCodigoQuery(TConexaoBanco* conexao);
// The largest existing group code plus one, never below kPrimeiroCodigoAgrup.
int ProximoCodigoAgrup(TConexaoBanco* conexao);
// The largest existing layout code plus one (1 on an empty table).
int ProximoCodigoLayout(TConexaoBanco* conexao);
// True when a report code names a query group rather than a stored query.
inline bool CodigoEhAgrup(int codigo) { return codigo >= kPrimeiroCodigoAgrup; }

// Every row of GRel_Funcoes, by NomeFuncao (trailing blanks of the CHAR column removed).
TFuncoesRelatorio CarregaFuncoesRelatorio(TConexaoBanco* conexao);

} // namespace ExprRelatorio
