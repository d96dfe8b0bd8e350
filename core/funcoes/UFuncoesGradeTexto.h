#pragma once
// Helper-module routines that look at widgets or files rather than at a text
// alone: searching a string grid, the database folder of a connection alias
// and the characters that XML files may not carry.
#include <QString>

class QTableWidget;

// The first data row (from 0), other than `linhaIgnorada`, whose cell in
// `coluna` equals `texto` exactly (case-sensitive, not trimmed); -1 when there
// is none or when the text is blank.
int FLocalizaLinhaGrid(const QTableWidget* grade, int coluna, int linhaIgnorada, const QString& texto);

// The folder of the database of an alias. The aliases live in "aliases.ini"
// in the program folder, one section per alias holding its parameters
// ("SERVER NAME=..." first). The parameters, joined as one text, are cut from
// `posicaoInicial` (counted from 1) up to, not including, the first place where
// the alias name occurs in them (ignoring case), and trimmed. Callers pass 13,
// just after "SERVER NAME=", and append the database file name.
QString FPastaAlias(const QString& nomeAlias, int posicaoInicial);

// True, after a warning naming the field and the characters, when the text
// holds a character refused in XML files (tab, vertical tab, double quote,
// apostrophe, "<", ">" or "|"); false, silently, otherwise.
bool FValidaCaracteresXml(const QString& texto, const QString& nomeCampo);
// The warning FValidaCaracteresXml shows, without showing it; empty when the
// text holds none of those characters.
QString FMensagemCaracteresXml(const QString& texto, const QString& nomeCampo);
