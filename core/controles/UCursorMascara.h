#pragma once
// Masked edits (dates "__/__/____", CEP, cash accounts "99.99.999"...): a
// click into one that holds nothing typed puts the cursor on its first
// position to be typed, not where the mouse fell; a click or a typed
// character that falls among blank positions goes back to the first blank of
// that run, so that no digit typed from there is lost past the mask's end.
// One filter on the application does it for every masked edit of the program.
#include <QObject>

class QLineEdit;

// The first position of a masked edit still to be typed (its length when
// every position is filled; 0 for an edit without mask).
int FPrimeiraPosicaoVazia(const QLineEdit* edit);

// Where a character typed at `posicao` should go: when the position to be
// typed there is blank, the first of the blank positions that run up to it
// (a filled one before them ends the run); else `posicao` itself.
int FPosicaoDigitacao(const QLineEdit* edit, int posicao);

class TCursorMascara : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
};

// Installs the filter on the application once (later calls do nothing).
void PInstalaCursorMascara();
