#pragma once
// The configurable searches: which fields a search shows, in which grid
// columns and with how many decimals, as table CONFPESQUISA keeps them per
// search (column TABELA). The window that opens a search sets the current
// search table first ("CLIENTE", "COMBOPRODUTO" ...).
#include <QString>
#include <QStringList>

class TConsulta;
class TDadosMemoria;
class TGradeDados;

// The current search table (at most 15 characters).
extern QString VTabelaPesquisa;

// CAMPOS of a configuration row split into field names (capitals), each as
// stored between its "#" marks (edge blanks and empty names included).
QStringList FCamposPesquisa(const QString& campos);
// Numeric fields of the result shown with the configured decimals; any
// failure reading the configuration leaves them as they are.
void PAplicaDecimaisTabela(TConsulta* configuracao, TDadosMemoria* resultado);
// The same with DECIMAIS already read (null read as 0: no mask).
void PAplicaDecimais(int decimais, TDadosMemoria* resultado);
inline void PAplicaDecimaisTabelaSql(TConsulta* configuracao, TDadosMemoria* resultado)
{
  PAplicaDecimaisTabela(configuracao, resultado);
}
// Rebuilds the grid's columns from the configured fields; gives up silently
// when the configuration cannot be read.
void PConfiguraColunasPesquisa(TConsulta* configuracao, TDadosMemoria* resultado, TGradeDados* grade);
// Writes the SELECT of the configured fields of `tabela` into the result
// query and rebuilds the grid's columns; the caller opens the query. Only
// names that are columns of the table (for CLIENTE, CIDADE: of CIDADES) are
// used; the others are left out after one warning that lists them.
void PMontaPesquisaConfigurada(TConsulta* configuracao, TConsulta* resultado, const QString& tabela,
                               TGradeDados* grade);
// The warning for an error text that names a missing field.
QString FMsgCampoInexistente(const QString& erro);
