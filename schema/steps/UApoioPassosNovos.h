#pragma once
// Small helpers of the newer update steps: bound statements reported under a
// title of their own, identity triggers, PARADIV keys written when missing
// and rows inserted only when no row has the same values.
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

class TUtilsAtualizaBD;

using TValoresPasso = QList<std::pair<QString, QString>>;

// One statement with bound texts in the step's transaction; a failure is
// rolled back, reported under the title ("Exceção: " + message) and raised.
void PExecutaComTitulo(TUtilsAtualizaBD& m, const QString& sql, const TValoresPasso& valores, const QString& titulo);
// Whether the statement (bound texts) returns a row.
bool FExisteLinha(TUtilsAtualizaBD& m, const QString& sql, const TValoresPasso& valores);
// The generator (made when missing, starting at the highest number of the
// column) and the table's BEFORE INSERT trigger,
// position 0, created or replaced: the column gets the generator's next
// value always, or with `seVazio` only when it is NULL or 0.
void PIdentidadePasso(TUtilsAtualizaBD& m, const QString& tabela, const QString& coluna, const QString& generator,
                      const QString& trigger, bool seVazio = false);
// A PARADIV key written when missing: TIPO and the value column given (the
// value bound; an empty `valor` with `nulo` writes NULL). An existing key is
// never changed.
void PParaDivSeFaltar(TUtilsAtualizaBD& m, const QString& chave, const QString& tipo, const QString& coluna,
                      const QString& valor, bool nulo = false);
// The row inserted when no row of the table has these values in these
// columns (the columns are names of the step, never outside text).
void PInsereSeFaltar(TUtilsAtualizaBD& m, const QString& tabela, const QStringList& colunas, const QStringList& valores);
// The table's primary key on these columns, unless the key there already
// holds all of them (the data dictionary's may hold more, in its own order).
void PChavePrimariaPasso(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos);
// The branch codes of FILIAIS, in the order read (only `filial` when given;
// a code FILIAIS does not have gives none).
QStringList FCodigosFiliais(TUtilsAtualizaBD& m, const QString& filial = {});

// A trigger (position 0) made when missing, or given this body when the one
// stored differs: a database updated before the body changed gets it too.
// An existing trigger keeps its active or inactive state; one already as
// written is not compiled again. A failure is reported under the title and
// raised.
void PGaranteCorpoGatilho(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, int tipo,
                          const QString& corpo, const QString& titulo);

// A PARADIV key inserted only when missing (an existing key keeps its
// value), the value in the column of its TIPO.
void PInsereParaDivSeFaltar(TUtilsAtualizaBD& motor, const QString& chave, const QString& tipo, const QString& valor);

// One row of a code table: its code, its description and, where the table
// has one, a third text column.
struct TLinhaCodigoPasso {
  const char* codigo;
  QString descricao;
  const char* terceiro = nullptr;
};
// The rows inserted by their code (the first of `colunas`) when missing; an
// existing code keeps its row. A failure has been reported by the writer and
// is raised.
void PInsereCodigosFaltantes(TUtilsAtualizaBD& motor, const QString& tabela, const QString& colunas,
                             std::initializer_list<TLinhaCodigoPasso> linhas, bool codigoNumerico);
