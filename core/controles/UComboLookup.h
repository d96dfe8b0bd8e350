#pragma once
// A lookup combo: a drop-down list of texts, each with a key value. The key
// of the chosen item is the control's value (null when none is chosen).
// HelpKeyword names the edit of the window that carries the same key as text,
// which the lookup routines keep in step with the combo. The Down arrow drops
// the list down.
//
// The keyboard of every lookup list: entered with Enter while nothing is
// chosen, the list drops down, with its first entry highlighted; choosing an
// entry in the dropped-down list (Enter or a click) moves the focus on as
// Enter does in the window, once the window has taken the choice; the
// dropped-down list is as wide as its longest entry.
//
// A list with a code edit beside it (tied with setCodigo, or named in
// HelpKeyword) drops down when entered with Enter while the code is empty.
// When asked (setEscLimpaCodigo), Esc on the dropped-down list closes it,
// empties the code and moves the focus on instead of only closing the list.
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

  // The code edit this list stands beside, when it is not the one named in
  // HelpKeyword.
  void setCodigo(QLineEdit* codigo);
  // Esc on the dropped-down list empties the code and moves the focus to
  // `proximo` (the control after the list when null).
  void setEscLimpaCodigo(QWidget* proximo = nullptr);
  // Drops the list down with its first entry highlighted when none is chosen.
  void PAbreLista();
  void showPopup() override;
  void hidePopup() override;

signals:
  // Esc closed the dropped-down list and emptied its code.
  void codigoLimpoPeloEsc();
  // The list is about to drop down: a list filled on demand fills itself now.
  void listaVaiAbrir();

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;
  void wheelEvent(QWheelEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PEscolhidoNaLista();
  void PAvancaComoEnter();
  // Nothing chosen: the code beside the list is empty, or, without a code,
  // no entry is chosen.
  bool FVazia() const;

  QString m_ajuda;
  QPointer<QLineEdit> m_codigo;
  QPointer<QWidget> m_proximoEsc;
  bool m_escLimpa = false;
  // The dropped-down list has just closed: an activation that follows at once
  // is a choice made in it (Enter or a click), not the wheel or a typed letter.
  bool m_listaFechou = false;
  // Counts the list's drops and the focus leaving it: the drop asked on
  // entering with Enter is given up when either came first.
  int m_geracao = 0;
};
