#pragma once
// Small builders of the controls the label layout windows share.
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QString>

// A push button that is never the default button, with its name and hint.
inline QPushButton* FBotaoEtiqueta(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  if (!dica.isEmpty()) b->setToolTip(dica);
  return b;
}

// A real-number setting with its decimals.
inline QDoubleSpinBox* FRealEtiqueta(QWidget* pai, const char* nome, int decimais)
{
  auto* s = new QDoubleSpinBox(pai);
  s->setObjectName(QString::fromLatin1(nome));
  s->setDecimals(decimais);
  s->setRange(0, 99999);
  return s;
}

// An integer setting of up to three digits.
inline QSpinBox* FInteiroEtiqueta(QWidget* pai, const char* nome)
{
  auto* s = new QSpinBox(pai);
  s->setObjectName(QString::fromLatin1(nome));
  s->setRange(0, 999);
  return s;
}
