#pragma once
// Small helpers the update steps of releases 15.04 to 17.12 share.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class TUtilsAtualizaBD;

// The width in characters of a text column (0: not a text column, or missing).
int FLarguraTexto(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo);
// One data statement with bound texts in the step's transaction; a failure
// is rolled back and raised.
void PExecutaComValores(TUtilsAtualizaBD& m, const QString& sql,
                        const QList<std::pair<QString, QString>>& parametros = {});
// The columns of the table's primary key in key order (empty: none).
QStringList FCamposChavePrimaria(TUtilsAtualizaBD& m, const QString& tabela);
// Whether two column lists hold the same columns.
bool FMesmosCampos(const QStringList& a, const QStringList& b);
// The key of a table a step makes: one already there (the dictionary's)
// stays.
void PGaranteChaveSeFaltar(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos);
// The table keyed by these columns (comma-separated): a key on other
// columns, whatever its name, is dropped and made again under the name given;
// a key on the same columns stays. A step that names its own error titles
// gives them: the drop's failure is reported under `tituloExclusao`, the new
// key's under `tituloCriacao` (empty: the engine's own titles).
void PRechaveia(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos,
                const QString& tituloExclusao = {}, const QString& tituloCriacao = {});
// The column moved to the domain (the dictionary's where it defines the
// column) by one ALTER ... TYPE reported under the title; nothing when the
// column is missing or has that domain already.
void PRetipaColuna(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& dominio,
                   const QString& titulo);

// One statement of a piece of work and the title its failure is reported
// under.
struct TComandoTitulado {
  QString sql;
  QString titulo;
};
// Statements of one piece of work in one transaction: all of them or none. A
// failure is rolled back, reported under the failing statement's title
// ("Exceção: " + message) and raised.
void PExecutaJuntos(TUtilsAtualizaBD& m, const QList<TComandoTitulado>& comandos);
