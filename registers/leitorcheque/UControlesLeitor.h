#pragma once
// Controls the cheque reader's windows build alike: read-only boxes that show
// what the band gave, and buttons that never take Enter for themselves.
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace leitorcheque {

inline QLineEdit* FMostrador(QWidget* pai, const char* nome, int largura)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  if (largura > 0) e->setMaxLength(largura);
  return e;
}

inline QPushButton* FBotao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(dica);
  b->setAutoDefault(false);
  return b;
}

} // namespace leitorcheque
