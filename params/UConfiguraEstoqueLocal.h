#pragma once
// The database objects that keep stock per storage location: the sequence
// generator of MOVESTOQUELOCAL, five stored procedures and three triggers on
// MVGERAL. Their texts are kept once, as resources, for every routine that
// installs them.
#include <QList>
#include <QString>

class TConexaoBanco;

struct TObjetoEstoqueLocal {
  QString nome;       // the object's name in the database
  bool trigger;       // a trigger of MVGERAL (else a stored procedure)
  QString prefixoErro; // what the installation puts before the cause of a failure
};

// The procedures (in the order they must be created) and then the triggers.
const QList<TObjetoEstoqueLocal>& FObjetosEstoqueLocal();
// The CREATE OR ALTER text of one of those objects; throws for an unknown name.
QString FTextoObjetoEstoqueLocal(const QString& nome);

// Installs the objects on the connection (the main window's CnOrvalis when
// none is given), each step in a transaction of its own with parameter
// parsing off: the generator when missing (a failure there is ignored), the
// generator advanced by the largest MOVESTOQUELOCAL sequence, the procedures,
// the triggers. A failing procedure or trigger is rolled back and raises its
// prefix followed by the cause; the later steps are not run. Running it
// again changes nothing but the generator.
//
// `texto` replaces the resource text of an object when it answers a
// non-empty text (tests make one step fail through it).
using TTextoObjetoEstoqueLocal = QString (*)(const QString& nome);
void PConfiguraEstoqueLocal(TConexaoBanco* conexao = nullptr, TTextoObjetoEstoqueLocal texto = nullptr);
