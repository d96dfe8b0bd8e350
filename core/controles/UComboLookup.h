#pragma once
// A lookup combo: a drop-down list of texts, each with a key value. The key
// of the chosen item is the control's value (null when none is chosen).
// HelpKeyword names the edit of the window that carries the same key as text,
// which the lookup routines keep in step with the combo. The Down arrow drops
// the list down.
//
// A window may also tie the combo to its code edit (setCodigo), for the
// keyboard of a code typed beside its list: the list entered with Enter while
// the code is empty drops down with its first entry highlighted; and, when
// asked (setEscLimpaCodigo), Esc on the dropped-down list closes it, empties
// the code and moves the focus on instead of only closing the list.
#include <QComboBox>
#include <QPointer>
#include <QVariant>

class QLineEdit;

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

  // The code edit this list stands beside: entered with Enter while it is
  // empty, the list drops down.
  void setCodigo(QLineEdit* codigo);
  // Esc on the dropped-down list empties the code and moves the focus to
  // `proximo` (the control after the list when null).
  void setEscLimpaCodigo(QWidget* proximo = nullptr);
  // Drops the list down with its first entry highlighted when none is chosen.
  void PAbreLista();

signals:
  // Esc closed the dropped-down list and emptied its code.
  void codigoLimpoPeloEsc();

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QString m_ajuda;
  QPointer<QLineEdit> m_codigo;
  QPointer<QWidget> m_proximoEsc;
  bool m_escLimpa = false;
};
