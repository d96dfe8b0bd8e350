#pragma once
// A button of the button row of a selection window: named for the window's
// code and tests, never the dialog's default button (Enter is the window's).
#include <QBoxLayout>
#include <QPushButton>
#include <QString>

inline QPushButton* FBotaoSelecao(QWidget* pai, QBoxLayout* linha, const QString& texto, const char* nome)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  linha->addWidget(b);
  return b;
}
