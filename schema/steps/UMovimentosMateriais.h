#pragma once
// The database side of the material stock movements: the generator
// G_SEQUENCIA, the exceptions of the movement procedures, the procedures
// PGRAVA_MVGERALMAT, PREPROCESSA_MVGERALMAT and the three it calls, and the
// triggers of MVGERALMAT that walk the chain after every change. Their texts
// are kept once, as resources; every update installs them again (CREATE OR
// ALTER), so a database created from nothing has them after its first update.
// The single row of PARAMAT is made when missing, and a named step seeds the
// thirty loose materials "M00001" to "M00030" once.
#include <QList>
#include <QString>

class TUtilsAtualizaBD;

// The procedures, in the order they must be created, then the triggers.
const QStringList& FObjetosMovimentosMateriais();
// The CREATE OR ALTER text of one of those objects; throws for an unknown name.
QString FTextoObjetoMovimentosMateriais(const QString& nome);

// The texts of the two exceptions the movement procedures raise.
extern const QString kExcecaoMvGeralMatNaoEncontrada; // NAO_ENCONTROU_MVGERALMAT
extern const QString kExcecaoCodMatNaoCadastrado;     // NAO_ACHOU_CODMAT

// Every update: generator, exceptions, procedures, triggers and the PARAMAT
// row. A failing object is reported and the next one is tried.
void PCriaObjetosMovimentosMateriais(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

// Inserts the loose materials whose codes are missing, in the caller's
// transaction; a code that exists keeps its row.
void PInsereMateriaisAvulsos(TUtilsAtualizaBD& motor);
