#pragma once
// Seeding of a code table by an update: the codes the table lacks are added
// in one transaction; codes already there are left as they are. A failure
// rolls back every row of the run and does not stop the update; the next
// update tries again.
#include <QList>
#include <QPair>
#include <QString>

class TUtilsAtualizaBD;

void PIncluiCodigosFaltantes(TUtilsAtualizaBD& motor, const QString& tabela, const QString& colunaCodigo,
                             const QString& colunaDescricao, const QList<QPair<QString, QString>>& linhas);
