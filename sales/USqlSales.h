#pragma once
// Small statement helpers of the sales windows: every value is a bound
// parameter (name -> value).
#include <QString>
#include <QVariantMap>

class EBancoDados;
class TConexaoBanco;

namespace sales_sql {

// Runs a statement that returns no rows.
void executa(TConexaoBanco* conexao, const QString& sql, const QVariantMap& parametros = {});
// The first column of the first row, trimmed; empty when there is no row.
QString primeiroTexto(TConexaoBanco* conexao, const QString& sql, const QVariantMap& parametros = {});
// A unique or primary key refused the row.
bool chaveDuplicada(const EBancoDados& e);

} // namespace sales_sql
