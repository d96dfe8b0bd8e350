#pragma once
// Line edits of the places registers that take what is typed in upper case.
#include <QLineEdit>
#include <QObject>

inline void PEdicaoMaiuscula(QLineEdit* edit)
{
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    if (t == t.toUpper()) return;
    const int p = edit->cursorPosition();
    edit->setText(t.toUpper());
    edit->setCursorPosition(p);
  });
}
