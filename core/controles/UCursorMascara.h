#pragma once
// Masked edits (dates "__/__/____", CEP, cash accounts "99.99.999"...): a
// click into one that holds nothing typed puts the cursor on its first
// position to be typed, not where the mouse fell. One filter on the
// application does it for every masked edit of the program.
#include <QObject>

class QLineEdit;

// The first position of a masked edit still to be typed (its length when
// every position is filled; 0 for an edit without mask).
int FPrimeiraPosicaoVazia(const QLineEdit* edit);

class TCursorMascara : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
};

// Installs the filter on the application once (later calls do nothing).
void PInstalaCursorMascara();
