/*
 * Replays prepared lines into the print engine and closes the document, even without lines.
 */
#include "payables/bordero/UImpressaoTextoBordero.h"
#include "reporting/textprint/UPrintFast.h"

void PEnviaLinhasBordero(TPrintFast* motor, const QStringList& linhas)
{
  for (const QString& l : linhas) {
    if (l == u"\f") motor->NewPage();
    else motor->PrintText({}, l, 0, true);
  }
  motor->EndDoc();
}
