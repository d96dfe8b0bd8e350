#pragma once
// Database routines of the helper module, for whichever named connection a
// window holds (chiefly the main window's CnOrvalis): transactions joined by
// id, probes of the system tables, one-value lookups, saving and restoring a
// query around a temporary reuse, and the session-context procedure.
#include "core/bd/UConexaoBanco.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TConsulta;
class QObject;

// Values bound by name to the ":NAME" parameters of a condition.
using TParametrosCondicao = QList<QPair<QString, QVariant>>;

// Transactions. One descriptor is shared by every connection these routines
// touch: a start with the id it already holds, on a connection already in a
// transaction, joins that transaction. Commit and rollback do nothing on a
// connection without a transaction. Driver errors reach the caller unchanged.
void PIniciaTransacaoConexao(TConexaoBanco* conexao, int idTransacao);
void PConfirmaTransacaoConexao(TConexaoBanco* conexao, int idTransacao);
void PCancelaTransacaoConexao(TConexaoBanco* conexao, int idTransacao);
const TTransactionDesc& FDescritorTransacaoConexao();

// Schema probes; names are compared in capitals.
bool FExisteTabela(TConexaoBanco* conexao, const QString& tabela);
bool FExisteCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo);
bool FExisteProcedure(const QString& procedure, TConexaoBanco* conexao);
// "CHAR", "VARCHAR", "INTEGER", "DOUBLE", "TIMESTAMP", ... ; empty for a missing column.
QString FTipoCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo);

// The column of the first row matching the condition (none: the whole table)
// as text; empty without a row. Values of the condition are bound as
// parameters ("USUARIO = :PUSUARIO" with {"PUSUARIO", name}), never pasted
// into it. Any error is raised again as EErro with the same message.
QString FBuscaValorCampo(const QString& tabela, const QString& campo, TConexaoBanco* conexao,
                         const QString& condicao = {}, const TParametrosCondicao& parametros = {});

// A new open query over every column of CDOPERC for the operation code; the caller owns it.
std::unique_ptr<TConsulta> FAbreCdOperc(TConexaoBanco* conexao, const QString& codOper);

// Whether a row of the table matches the condition, reusing the caller's
// query: its SQL, parameters and position are saved first and restored after
// (with `manter` and a row found, the query stays open on the new statement).
// Any error restores the query and gives false.
bool FExisteRegistro(TConsulta& consulta, const QString& tabela, const QString& condicao, bool manter);

// Saving a query around a temporary reuse: the whole SQL text and the row it
// stood on.
struct TEstadoQuery {
  QString sql;
  int registro = 0;     // the row number at the save (1-based); 0 when none
};
bool FSalvaEstadoQuery(TConsulta& consulta, TEstadoQuery& estado);
void PRestauraEstadoQuery(TConsulta& consulta, const TEstadoQuery& estado);

// The marker a saved parameter list holds for a null parameter.
extern const QString kMarcaNulo;

// The save in three steps (SQL, parameters, position); each flag is set only
// when the earlier ones were. Parameters saved as texts, dates month-first.
struct TSqlParametrosSalvos {
  QString sql;
  QStringList valores;
  int registro = 0;
  bool sqlSalvo = false;
  bool parametrosSalvos = false;
  bool posicaoSalva = false;
};
void PSalvaSqlParametros(TConsulta& consulta, TSqlParametrosSalvos& salvo);
// Reopens the query only when it was open at the save and all three steps succeeded.
void PRestauraSqlParametros(TConsulta& consulta, const TSqlParametrosSalvos& salvo);

// Calls PALTERA_CONTEXTO with the three texts bound as parameters, on the
// classic windows' database DbOrvalis (or the connection given).
void FAlteraContexto(const QString& usuario, const QString& empresa, const QString& sistema,
                     TConexaoBanco* conexao = nullptr);

// The main window's start-up. Closes the classic database and, from
// [Conexao] of Orvalis.ini in the program folder, sets its "USER NAME" and
// "PASSWORD" to the decoded "Usuario" and "Senha"; a blank one (or a missing
// file or section) leaves the parameter as it was.
void PLeCredenciaisIni(TConexaoBanco* bde);
// Copies path, user and password of the classic database to a newer
// connection ("DataBase", "User_Name", "Password"). A blank path is taken
// from the alias "Orvalis" (aliases.ini), and failing that is the alias's
// folder followed by "Orvalis.gdb".
void PCopiaConexaoBde(TConexaoBanco* dbExpress, TConexaoBanco* bde);
