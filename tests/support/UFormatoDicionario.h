#pragma once
// The shape of a database against the program's data dictionary, and the
// oldest database an update accepts.
#include <QSet>
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace teste {

// Every row of the query, its columns trimmed and joined by "|" ("<null>"
// for a null).
QStringList linhasConsulta(TConexaoBanco* conexao, const QString& sql);

// The user tables (trimmed names, views left out) that hold no row, found in
// a few statements: a comparison of every table's rows need not read these.
QSet<QString> tabelasVazias(TConexaoBanco* conexao);

// "GERADOR=valor" for every user generator, in the order of their names.
QStringList valoresDosGeradores(TConexaoBanco* conexao);

// What differs between the database and the data dictionary, one line each:
// a missing table or column, a column in another domain, null rule or
// default, a primary key, unique constraint or index missing or on other
// columns, and a column a table of the dictionary has beyond it (the lines
// of colunasAlemDoDicionario). Empty when the database holds the dictionary.
QStringList diferencasDoDicionario(TConexaoBanco* conexao);

// The columns a table of the dictionary has in the database beyond those the
// dictionary describes, one line each ("coluna além do dicionário T.C").
QStringList colunasAlemDoDicionario(TConexaoBanco* conexao);

// The schema as comparable lines: every column of the user tables (domain,
// null rule, default), the primary keys and unique constraints with their
// columns, the indices with their columns, the triggers (table, kind, state,
// body) and the procedures (body). Two databases with the same lines have
// the same schema whatever the order in which their objects were made.
QStringList esquema(TConexaoBanco* conexao);

// The oldest database an update accepts: the file, the domains, the tables
// of the dictionary less `semEstes` (a table "TABELA" or a column
// "TABELA.COLUNA", which is what the update steps add) and SCRIPTS holding
// only "ATUALIZANDO BANCO 9.03A". No parameter row, no branch, no user.
void criaBancoFormatoAntigo(const QString& caminho, const QStringList& semEstes);

} // namespace teste
