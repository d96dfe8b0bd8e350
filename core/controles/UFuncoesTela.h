#pragma once
// Small form utilities shared by the windows: trimming every edit, focusing
// a control, the postal-code mask, a masked input box and the salesperson
// code check.
#include <QString>

class QLineEdit;
class QWidget;
class TConsulta;

// Every plain edit of the form trimmed, with runs of blanks reduced to one.
void PLimpaEspacosEdits(QWidget* form);
void PFocaControle(QWidget* controle);
void PMascaraCep(QLineEdit* edit);
// A modal box with the prompt and an entry that shows "*" for every
// character and turns letters to capitals; true and the typed text on "OK".
bool FInputSenha(const QString& legenda, const QString& prompt, QString& valor);
// The average character width of the widget's font.
int FLarguraMediaCaractere(const QWidget* w);
// An empty or disabled edit is valid; otherwise its code, put to four digits,
// must be in the query's column CodVendedor.
bool FValidaVendedor(QLineEdit* edit, TConsulta* vendedores);
