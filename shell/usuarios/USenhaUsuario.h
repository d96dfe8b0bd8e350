#pragma once
// User passwords as the whole suite stores them: CADUSUA.SENHA holds the
// stored form of the user-password scrambler for eight characters (24
// decimal digits), which the other programs of the suite read. A typed
// password is compared with the decoded stored one, both without
// surrounding blanks. Passwords are never written to the log or shown.
#include <QString>

class QLineEdit;

// The stored form of a password (upper case as the password fields type it).
QString FSenhaArmazenada(const QString& senha);
// The clear form of a stored password; empty when the stored text is not a
// valid stored form.
QString FSenhaDecodificada(const QString& senhaArmazenada);
// True when the typed password equals the stored one (decoded, trimmed on both sides).
bool FSenhaConfere(const QString& senhaArmazenada, const QString& senhaDigitada);

// Makes an edit keep its text in upper case (the fields typed in capitals).
void PCampoMaiusculas(QLineEdit* campo);
