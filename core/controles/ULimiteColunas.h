#pragma once
// Text fields that hold no more than the column they are saved to: a field
// that accepted more than its column would have the text refused (or cut) on
// saving, so each field's limit is brought down to its column's size and the
// user sees the limit as he types. A field whose limit is already within its
// column keeps it.
#include <QHash>
#include <QList>
#include <QString>

class QLineEdit;
class QWidget;
class TConexaoBanco;

// The text columns of `tabela` (upper-case names) and their sizes in
// characters; empty when the table is unknown.
QHash<QString, int> FTamanhosColunasTexto(TConexaoBanco* conexao, const QString& tabela);

// The line edit a field types into (the field itself, or an editable list's
// own edit); null when the field is no plain text edit (numbers, masks,
// look-up lists).
QLineEdit* FEdicaoTextoDoCampo(QWidget* campo);

struct TCampoColuna {
  QWidget* campo = nullptr;
  QString coluna;
};

// Brings each field's limit down to the size of its text column of `tabela`.
void PLimitaCamposAsColunas(TConexaoBanco* conexao, const QString& tabela, const QList<TCampoColuna>& campos);

// Shows a stored text in the edit whole: a text longer than the edit's own
// limit (written by another path, or before the limit was set) raises the
// limit to its size, so that saving the row again keeps it; a text within
// the own limit brings the limit back to it. An edit with a mask is only
// given the text.
void PMostraTextoInteiro(QLineEdit* edicao, const QString& texto);
