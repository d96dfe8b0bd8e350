#pragma once
// Columns of an update step written one per text, "NAME DOMAIN [NN] [=value]":
// NN makes the column required and the text after "=" is its default. Each
// column is ensured through fbAtualizaCampo, in order, so a missing table is
// created by its first column. A column asked without NN that exists as
// NOT NULL stays so.
#include <QString>
#include <QStringList>
#include <initializer_list>

class TUtilsAtualizaBD;

void PGaranteColunas(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas);
// The same for columns whose NN is asked only where the column is made: an
// existing column keeps its null rule (the data dictionary's, for instance).
void PGaranteColunasNovas(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas);
// A column made again under a new name (the new one takes the values, the
// old one goes, the new one takes the old one's name): where a run was cut
// short after the old one went, the new one, which holds the values, takes
// the name now. True when it did.
bool PRetomaColunaRefeita(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& nova);
// The column exists and accepts NULL afterwards.
void PGaranteColunaOpcional(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& dominio);
// The column's default, also on a column an earlier step made without it
// (the value quoted, as the dictionary writes defaults).
void PGarantePadrao(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& valor);
// The key's columns are made required when the key is created.
void PGaranteChave(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos);
// An ascending, not unique index.
void PGaranteIndice(TUtilsAtualizaBD& m, const QString& nome, const QString& tabela, const QString& campos);
// A foreign key (made only while the engine makes foreign keys, see
// fbCriaConstraint).
void PGaranteChaveEstrangeira(TUtilsAtualizaBD& m, const QString& nome, const QString& tabela, const QString& campos,
                              const QString& referencia, const QString& camposReferencia);

// One statement (parameter check off) in the object's transaction, committed;
// a failure is raised, neither reported nor rolled back.
void PExecutaNaTransacao(TUtilsAtualizaBD& m, const QString& sql);
// One statement in a transaction of its own whose failure is rolled back and
// passed over (false): for clean-ups of objects that may not be there. A
// held catalogue is read again at its next use.
bool PExecutaSemRelatar(TUtilsAtualizaBD& m, const QString& sql);

// The rows of a statement, each as its trimmed columns joined by `separador`.
QStringList FLinhasDoPasso(TUtilsAtualizaBD& m, const QString& sql, QChar separador);
