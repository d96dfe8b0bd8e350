#pragma once
// The Windows-1252 code page of the database and of the files the system
// exchanges. Qt has no converter for it, so the table lives here. Texts are
// QString in memory; where a routine works on bytes (digests, byte-wise
// comparison, character codes) it goes through these functions.
//
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) decode to the control characters of the same number, as Windows does,
// and encode back to the same byte, so every byte string survives a round trip.
#include <QByteArray>
#include <QChar>
#include <QString>

namespace win1252 {

// The byte of a character, or -1 when the code page has no such character.
int codigo(QChar c);
// The character of a byte.
QChar caractere(uchar byte);

// True when the character (or every character of the text) exists in the code page.
bool representavel(QChar c);
bool representavel(const QString& texto);
// The characters of the text that the code page lacks, each once, in the order
// of their first appearance (a character beyond the 16-bit range counts as one).
QString naoRepresentaveis(const QString& texto);

// Text to bytes; every character outside the code page becomes one '?'.
QByteArray codificar(const QString& texto);
// Bytes to text; every byte has a character.
QString decodificar(const QByteArray& bytes);

// Case conversion as the code page's own rules do it: a letter changes only
// when its counterpart is in the code page too (so "ß" and "µ" stay as they
// are, "ÿ" and "Ÿ" pair). Characters outside the code page are left alone.
QChar maiuscula(QChar c);
QChar minuscula(QChar c);
QString maiusculas(const QString& texto);
QString minusculas(const QString& texto);

} // namespace win1252
