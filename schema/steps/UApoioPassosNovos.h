#pragma once
// Small helpers the steps of the newer list share.
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

class TUtilsAtualizaBD;

// A PARADIV key inserted only when missing (an existing key keeps its
// value), the value in the column of its TIPO.
void PInsereParaDivSeFaltar(TUtilsAtualizaBD& motor, const QString& chave, const QString& tipo, const QString& valor);
// One data statement with bound texts, committed on its own; a failure is
// reported under the title ("Exceção: " + message) and raised.
void PExecutaComValoresRelatando(TUtilsAtualizaBD& motor, const QString& sql,
                                 const QList<std::pair<QString, QString>>& parametros, const QString& titulo);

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
