#pragma once
// "Corpo do e-mail no envio de cartas": the body every e-mailed letter of a
// print starts with. Kept by the selection window between prints; when
// empty, the text of ConfCobrancaInf.ini beside the program is offered.
#include <QDialog>

class QTextEdit;

class TFMostraCorpoEmail : public QDialog {
  Q_OBJECT
public:
  explicit TFMostraCorpoEmail(QWidget* pai = nullptr);
  // Shows the dialog (modally) and gives the text it holds when closed.
  QString FCorpo();
  QTextEdit* Texto() const { return m_texto; }

private:
  QTextEdit* m_texto;
};
