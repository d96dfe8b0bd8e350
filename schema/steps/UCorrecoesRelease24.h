#pragma once
// The twelve short correction steps of release 24 of the newer list: each
// fills or converts existing data once (guarded by the columns it needs, so
// it runs on databases of any age) and is recorded.
#include <QList>
#include <QString>

class TUtilsAtualizaBD;

struct TCorrecaoRelease24 {
  double linha;  // row of the newer list
  QString nome;  // step name
  void (*rotina)(TUtilsAtualizaBD&, const QString&, bool);
};
// The twelve steps in the order of the list.
const QList<TCorrecaoRelease24>& FCorrecoesRelease24();

// The marker, recorded in SCRIPTS together with the conversion, of a
// butchery table whose cost factors were turned into percentages.
QString FMarcaFatorCustoAcougue(const QString& tabela);
