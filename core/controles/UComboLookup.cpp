#include "core/controles/UComboLookup.h"
#include <QAbstractItemView>
#include <QKeyEvent>

TComboLookup::TComboLookup(QWidget* pai) : QComboBox(pai) { setCurrentIndex(-1); }

void TComboLookup::adicionaItem(const QString& texto, const QVariant& chave)
{
  const int atual = currentIndex();
  addItem(texto, chave);
  setCurrentIndex(atual);
}

QVariant TComboLookup::KeyValue() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void TComboLookup::setKeyValue(const QVariant& chave)
{
  setCurrentIndex(chave.isNull() ? -1 : findData(chave));
}

bool TComboLookup::ListVisible() const { return view() && view()->isVisible(); }

void TComboLookup::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Down && evento->modifiers() == Qt::NoModifier) {
    showPopup();
    evento->accept();
    return;
  }
  QComboBox::keyPressEvent(evento);
}
