#pragma once
// Text routines of the helper module: padding, alignment, repetition,
// searching and replacing, filters and character tests. Positions and widths
// count characters; "blank" is the space character. None keeps state.
#include <QChar>
#include <QString>

// The text without the characters up to the blank (control characters
// included) at both ends: the trimming every routine here means.
QString aparaTexto(const QString& texto);

// Padding, alignment and repetition.
QString FZeroEsquerda(const QString& texto, int largura);
QString FEspacoEsquerda(int largura, const QString& texto);
QString FPreencheEsquerda(const QString& texto, int largura, QChar preenchimento);
QString FPreencheTexto(const QString& texto, const QString& preenchimento, int largura, bool aEsquerda);
QString FAlinhaEsquerda(const QString& texto, int largura);
QString FAlinhaDireita(const QString& texto, int largura);
QString FCentraliza(const QString& texto, int largura);
QString FDireita(const QString& texto, int quantidade);
QString FEspacos(int quantidade);
QString FReplica(const QString& texto, int quantidade);

// Searching and replacing.
bool FContem(const QString& parte, const QString& texto);
// Replaces the searched text until none is left (see the .cpp for the exact
// rule and the fixed-width mode).
QString FSubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto,
                        bool larguraFixa);

// Filters and tests.
QString FSomenteNumeros(const QString& texto);
QString FSomenteNumerosVirgula(const QString& texto);
QString FSomenteLetras(const QString& texto);
QString FExtraiDigitos(const QString& texto);
QString FDigitosConta(const QString& texto);
bool FApenasDigitos(const QString& texto);
bool FVazio(const QString& texto);
bool FEhInteiro(const QString& texto);
// Code page byte of the first character; 0 for an empty text.
int FCodigoAscii(const QString& texto);
int FValorDigito(QChar caractere);
QChar FCaractereDigito(int valor);
QString FPrimeirasMaiusculas(const QString& texto);
