#pragma once
// The identity of a table numbered by the database: a generator and a
// before-insert trigger that gives a row inserted without an ID (null or 0)
// the generator's next value and keeps an ID the statement gives. Each object
// is made only when missing; a failure has been reported by the helper that
// met it and does not stop the rest of the update. Nothing is made for a
// table the database does not have. With `sempreNumera` the trigger gives
// every inserted row the generator's next value, also when the statement
// gives one.
#include <QString>

class TUtilsAtualizaBD;

void PCriaIdentidadeTabela(TUtilsAtualizaBD& motor, const QString& tabela, const QString& generator,
                           const QString& trigger, bool sempreNumera = false);

// The body of the identity trigger: the generator's next value for a row
// inserted without an ID (null or 0), or for every row with `sempreNumera`.
QString FCorpoTriggerIdentidade(const QString& generator, bool sempreNumera = false);

// The identity as an update step lays it: the generator made when missing
// (no start value) and the trigger created, or rewritten when it exists.
// A failure has been reported by the helper that met it and is raised.
void PAtualizaIdentidadeTabela(TUtilsAtualizaBD& motor, const QString& tabela, const QString& trigger,
                               const QString& generator);
