#pragma once
// Reading a date edit as its user typed it.
#include <QString>

class QLineEdit;

// The text of a date edit with each character in its place ("5 /4 /    "
// for 5 and 4 typed in a "99/99/9999" mask): where nothing was typed, a
// blank. A masked edit's text() drops those places, so that what was typed
// after them moves forwards ("5/4/") and is read as another day or month.
// (Defined with the date checks of UFuncoesTexto.cpp.)
QString FTextoDataEdit(const QLineEdit* edit);
