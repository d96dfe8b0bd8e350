#pragma once
// A lookup combo: a drop-down list of texts, each with a key value. The key
// of the chosen item is the control's value (null when none is chosen).
// HelpKeyword names the edit of the window that carries the same key as text,
// which the lookup routines keep in step with the combo. The Down arrow drops
// the list down.
#include <QComboBox>
#include <QVariant>

class TComboLookup : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QString HelpKeyword READ HelpKeyword WRITE setHelpKeyword)

public:
  explicit TComboLookup(QWidget* pai = nullptr);

  void adicionaItem(const QString& texto, const QVariant& chave);
  QVariant KeyValue() const;
  // Chooses the item of that key; a null or unknown key chooses none.
  void setKeyValue(const QVariant& chave);
  bool ListVisible() const;

  QString HelpKeyword() const { return m_ajuda; }
  void setHelpKeyword(const QString& nome) { m_ajuda = nome; }

protected:
  void keyPressEvent(QKeyEvent* evento) override;

private:
  QString m_ajuda;
};
