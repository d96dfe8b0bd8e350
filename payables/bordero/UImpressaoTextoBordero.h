#pragma once
// The lines of a borderô printout or of the report of issued borderôs sent to
// the text print engine: "\f" is a page break, every other text one line.
#include <QStringList>

class TPrintFast;

void PEnviaLinhasBordero(TPrintFast* motor, const QStringList& linhas);
