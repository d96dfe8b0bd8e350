#pragma once
// The database side of the material lots: the triggers of LOTEMOVBAIXAMAT
// that keep LOTESMAT.QTDEBAIXADA in step with the write-offs (an insertion
// spreads the quantity over the lot's register rows, a deletion gives it
// back, a change gives back the old write-off and takes the new one), and
// the two procedures they share (PTOMA_BAIXA_LOTESMAT, PDEVOLVE_BAIXA_LOTESMAT).
// Their texts are kept as resources; every update installs them again (CREATE OR
// ALTER), so a database created from nothing has them after its first update.
#include <QString>
#include <QStringList>

class TUtilsAtualizaBD;

// The procedures, then the triggers, in the order they are created.
const QStringList& FGatilhosLotesMateriais();
// The CREATE OR ALTER text of one of them; throws for an unknown name.
QString FTextoGatilhoLotesMateriais(const QString& nome);

// Every update: the procedures and the triggers, when LOTEMOVBAIXAMAT and LOTESMAT exist.
// A failing object is reported and the next one is tried.
void PCriaGatilhosLotesMateriais(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
