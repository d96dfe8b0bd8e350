#pragma once
// The statements of the search dialogs (customers, suppliers, manufacturers,
// projects). The base statement of the customer and supplier searches comes
// from their CONFPESQUISA row; only names that are real columns of the tables
// get into it. What the user types always goes in as a bound parameter.
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexaoBanco;
class TConsulta;

// One CONFPESQUISA row.
struct TConfPesquisa {
  bool existe = false;               // false: the key has no row
  QString campos;                    // CAMPOS as stored
  int decimais = 0;                  // DECIMAIS; null reads as 0
  QString somenteFilialAtiva = "N";  // SOMENTEFILIALATIVA; "S" or "N"
};

// The row of a search key (upper-cased); a key without a row gives the
// defaults with `existe` false. Database errors are raised.
TConfPesquisa FLeConfPesquisa(TConexaoBanco* conexao, const QString& chave);

// Column names (capitals) of each table, by table name (capitals).
using TColunasPesquisa = QHash<QString, QSet<QString>>;
TColunasPesquisa FColunasPesquisa(TConexaoBanco* conexao, const QStringList& tabelas);

// The base statement of a search and the grid columns that go with it.
struct TBasePesquisa {
  QString sql;
  QStringList colunas;    // grid columns: field names, in order
  QStringList titulos;    // their titles, same order (empty: the field's own)
  QStringList recusados;  // configured names that are no column, left out
};

// Supplier search ("COMBOFORNECE"): CODFORNEC first, then the configured
// names; without a row, the default columns.
TBasePesquisa FBasePesquisaFornece(const TConfPesquisa& conf, const TColunasPesquisa& colunas);
// Customer search ("COMBOCLIENTE"): the configured names and CODCLIENTE;
// without names, the default statement (the grid then shows every column).
TBasePesquisa FBasePesquisaCliente(const TConfPesquisa& conf, const TColunasPesquisa& colunas);
// The warning for configured names left out of a search.
QString FMsgCamposRecusados(const QString& chave, const QStringList& recusados);

// A statement with its parameters, in the order they were added.
struct TSqlPesquisa {
  QString sql;
  QList<QPair<QString, QVariant>> parametros;
};
// Closes the query and writes the statement and the parameter values into it.
void PAplicaSqlPesquisa(const TSqlPesquisa& s, TConsulta* q);

enum class TTipoPesqFornece { Nome, NomeFantasia, CnpjCpf };
// Active suppliers whose name, trade name or CNPJ/CPF digits start with
// (or contain) the text, by name.
TSqlPesquisa FSqlPesquisaFornece(const QString& base, TTipoPesqFornece tipo, bool contendo, const QString& texto);

// The phone condition of the customer searches: the text found in the cell
// phone (prefix and number) or the phone with parentheses and hyphens taken
// out, or the trimmed text found in them as stored. Its values go into `s`
// as the parameters PFONE and PFONETRIM.
QString FCondicaoTelefoneCliente(const QString& texto, TSqlPesquisa& s);

enum class TTipoPesqCliente { Nome, NomeFantasia, CnpjCpf, Telefone };
// Customers by name or trade name (starts with), CNPJ/CPF (exact digits) or
// phone (contains); deactivated customers only when asked for.
TSqlPesquisa FSqlPesquisaCliente(const QString& base, TTipoPesqCliente tipo, const QString& texto,
                                 bool mostrarDesativados);

// Manufacturers whose description starts with the text.
TSqlPesquisa FSqlPesquisaFabricante(const QString& texto);

// Filters of the project search; an empty text or an invalid date is blank.
struct TFiltroProjeto {
  QString codEmpresa;
  QString nome;
  QString codCliente;
  QString codVendedor;
  QDate dataInicio;
  QDate dataFim;
};
// Projects of the branch; with both dates blank there is no date condition,
// so projects without dates are found too. With one date blank, that side is
// open (01/01/1950 for the start, 01/01/2999 for the end).
TSqlPesquisa FSqlPesquisaProjeto(const TFiltroProjeto& f);
