#pragma once
// Small helpers of the utility windows.
class QLineEdit;
class QWidget;

// Centres a window shown as an MDI child on the MDI area of the main window.
void PCentralizaJanelaFilha(QWidget* janela);
// A date edit holding nothing but its mask.
bool FDataEmBranco(const QLineEdit* edit);
