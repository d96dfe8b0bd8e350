#pragma once
// The font styles of Windows printing, and their stored text: "[" + the names
// fsBold, fsItalic, fsUnderline, fsStrikeOut present, in this order, joined by
// "," + "]" ("[]" for none).
#include <QString>

class QFont;

enum TEstiloFonte { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TEstilosFonte = int;  // a set of TEstiloFonte

QString FTextoEstiloFonte(TEstilosFonte estilos);
// Names separated by commas, with or without the brackets; other names are ignored.
TEstilosFonte FEstiloFonteTexto(const QString& texto);
void PAplicaEstiloFonte(QFont& fonte, TEstilosFonte estilos);
TEstilosFonte FEstiloDaFonte(const QFont& fonte);
// A fixed-pitch font of that name and size (a machine without the named face
// falls back to another fixed-pitch face, never to a proportional one).
QFont FFonteFixa(const QString& nome, double tamanho = 10, TEstilosFonte estilos = 0);
