#pragma once
// What an update changes for a while and must put back: triggers it
// switches off and parameter values it clears to rebuild a column. Both are
// written down in the database (table ESTADOATUALIZACAO) before, or in the
// same transaction as, the change itself, so that a run cut short at any
// point (a killed process, a lost connection) leaves behind what the next
// run needs to put them back. Every run puts back whatever is written down
// before it starts and again before it ends.
//
// Rows of ESTADOATUALIZACAO:
//   TIPO 'T': NOME the trigger, ESTADO its RDB$TRIGGER_INACTIVE before the
//             update switched it off (0 active, 1 inactive).
//   TIPO 'V': NOME "TABELA.COLUNA", VALOR the text the column held.
//   TIPO 'A': NOME a piece of work of every run that is under way (written
//             before it starts, forgotten when it ends): run again until done.
//   TIPO 'P': NOME "PASSO|PARTE", a part of a pending step whose data change
//             is committed (in the same transaction as the mark): run again,
//             the step skips it. Forgotten with the step's SCRIPTS row.
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace estados_atualizacao {

// Creates the table when the database lacks it.
void PGaranteTabela(TConexaoBanco* conexao);

// Switches these triggers off and writes down, in the same transaction, the
// state each had (a trigger already written down keeps the state written
// first: that is the one from before the update). A trigger that is already
// off and not written down is left alone. Joins and commits a transaction
// already open on the connection. Returns the triggers switched off.
QStringList PDesligaTriggers(TConexaoBanco* conexao, const QStringList& triggers);
// The active user triggers of the table (a trigger off before the update
// is not one of them, unless this update switched it off).
QStringList FTriggersAtivos(TConexaoBanco* conexao, const QString& tabela);
// The triggers written down for the table.
QStringList FTriggersGuardados(TConexaoBanco* conexao, const QString& tabela);
// Puts these triggers back in the state written down for them and forgets
// them, in one transaction. A trigger not written down is left as it is.
void PReligaTriggers(TConexaoBanco* conexao, const QStringList& triggers);

// Writes down the value of the column (a value already written down is
// kept: it is the one from before the update).
void PGuardaValor(TConexaoBanco* conexao, const QString& tabela, const QString& coluna, const QString& valor);
// The value written down for the column; `existe` says whether there is one.
QString FValorGuardado(TConexaoBanco* conexao, const QString& tabela, const QString& coluna, bool* existe = nullptr);
// Forgets the value written down for the column.
void PEsqueceValor(TConexaoBanco* conexao, const QString& tabela, const QString& coluna);

// Parts of a pending step. The mark is written in the transaction the caller
// has open (the one of the part's data change); create the table first.
bool FParteFeita(TConexaoBanco* conexao, const QString& passo, const QString& parte);
void PMarcaParteFeita(TConexaoBanco* conexao, const QString& passo, const QString& parte);
// Forgets the step's marks, in the transaction the caller has open.
void PEsquecePartes(TConexaoBanco* conexao, const QString& passo);
bool FTabelaExiste(TConexaoBanco* conexao);

// A piece of work under way, each in a transaction of its own.
void PMarcaEmAndamento(TConexaoBanco* conexao, const QString& nome);
bool FEmAndamento(TConexaoBanco* conexao, const QString& nome);
void PEncerraAndamento(TConexaoBanco* conexao, const QString& nome);

// Puts back every trigger written down (values are put back by the routine
// that cleared them, once the column is rebuilt). Failures are raised.
void PRestauraTriggers(TConexaoBanco* conexao);

} // namespace estados_atualizacao
