#pragma once
// The single-line edit for amounts, quantities and rates. The text is the
// only store of the number: Value parses it at every read. Only what makes a
// number can be typed; while not focused the number is shown with its
// decimals and, optionally, thousands separators. With a range set
// (MinValue/MaxValue not both 0) the focus cannot leave an out-of-range value.
// Decimal comma and thousands point, as the program's amounts everywhere.
//
// A key the field cannot take (a letter, a decimal too many, anything typed
// in front of the minus sign) beeps and is swallowed; the field keeps its
// value. Pasted text goes in as it is: its number is its digits and first
// decimal comma, so it reads as a number whatever it holds.
#include <QLineEdit>

class TNumEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
  Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
  Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
  Q_PROPERTY(double Value READ Value WRITE setValue)
  Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
  Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)

public:
  explicit TNumEdit(QWidget* pai = nullptr);

  static constexpr QChar kSeparadorDecimal = u',';

  Qt::Alignment Alignment() const { return alignment(); }
  void setAlignment(Qt::Alignment alinhamento);
  int Decimals() const { return m_decimais; }
  void setDecimals(int decimais);
  bool ShowSeparator() const { return m_separador; }
  void setShowSeparator(bool mostrar);
  double Value() const;
  void setValue(double valor);
  double MinValue() const { return m_minimo; }
  void setMinValue(double v) { m_minimo = v; }
  double MaxValue() const { return m_maximo; }
  void setMaxValue(double v) { m_maximo = v; }

  // The number read from a text: every digit and the first decimal comma,
  // negative when the text begins with "-".
  static double FTextoParaNumero(const QString& texto);
  // The number as shown while the control has no focus.
  QString FTextoExibicao() const;
  // True when the value is inside the range (or no range is set).
  bool FDentroDoIntervalo() const;
  // For the windows whose amount is never negative: the minus sign typed into
  // the field is dropped before the field sees it (no beep), as their own key
  // handler does.
  static void PDescartaSinalMenos(TNumEdit* edit);

signals:
  // Raised instead of the beep when the range check fails.
  void OnOutOfRange();
  // The focus left with a value inside the range.
  void OnExit();
  // A typed key was refused (the beep).
  void teclaRecusada();

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

private:
  QString textoFixo(double valor) const;
  bool tudoSelecionado() const;
  void recusa(QKeyEvent* evento);
  void digita(QKeyEvent* original, QChar caractere);

  int m_decimais = 2;
  bool m_separador = true;
  double m_minimo = 0;
  double m_maximo = 0;
};
