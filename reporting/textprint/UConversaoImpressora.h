#pragma once
// Text as the printer receives it: Windows-1252 bytes, except the 42 accented
// letters and ordinal indicators of Portuguese (á Á ã Ã ... ç Ç ñ Ñ ª º),
// which go as their code-page-850 bytes, the character set of the dot-matrix
// printers. Characters the code page lacks become '?'.
#include <QByteArray>
#include <QString>

QByteArray FConverteTextoImpressora(const QString& texto);
// The same, appended to `destino` (a buffer reused line after line).
void PConverteTextoImpressora(const QString& texto, QByteArray& destino);
// The number of bytes FConverteTextoImpressora gives for the text.
qsizetype FTamanhoTextoImpressora(const QString& texto);
