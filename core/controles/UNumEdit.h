#pragma once
// The single-line edit for amounts, quantities and rates. The text is the
// only store of the number: Value parses it at every read. Only what makes a
// number can be typed; while not focused the number is shown with its
// decimals and, optionally, thousands separators. With a range set
// (MinValue/MaxValue not both 0) the focus cannot leave an out-of-range value.
// Decimal comma and thousands point, as the program's amounts everywhere.
//
// What the field cannot take (a letter, a decimal too many, a number too
// long, a minus sign where the amount is positive, pasted or dropped text that
// is no such number) is refused visibly: a beep and a short note beside the
// field; the field keeps its value. Ctrl+A selects the whole value, so that
// typing replaces it.
#include <QLineEdit>

class TNumEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
  Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
  Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
  Q_PROPERTY(double Value READ Value WRITE setValue)
  Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
  Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
  Q_PROPERTY(bool SomentePositivo READ SomentePositivo WRITE setSomentePositivo)

public:
  explicit TNumEdit(QWidget* pai = nullptr);

  static constexpr QChar kSeparadorDecimal = u',';
  // Digits a value may hold: what a double keeps exactly.
  static constexpr int kMaxDigitos = 15;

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
  // The amount is never negative: the minus sign is refused.
  bool SomentePositivo() const { return m_somentePositivo; }
  void setSomentePositivo(bool somentePositivo) { m_somentePositivo = somentePositivo; }

  // The number read from a text: every digit and the first decimal comma,
  // negative when the text begins with "-".
  static double FTextoParaNumero(const QString& texto);
  // The number as shown while the control has no focus.
  QString FTextoExibicao() const;
  // True when the value is inside the range (or no range is set).
  bool FDentroDoIntervalo() const;
  // Why the field cannot take the text (empty when it can): anything but
  // digits, thousands points, one decimal comma and a leading minus sign; more
  // decimals than Decimals; more than kMaxDigitos digits; a minus sign where
  // the amount is positive.
  QString FMotivoRecusa(const QString& texto) const;

signals:
  // Raised instead of the beep when the range check fails.
  void OnOutOfRange();
  // The focus left with a value inside the range.
  void OnExit();
  // A key, a paste or a drop was refused; the reason is the note shown
  // (empty for a shortcut the field has no use for).
  void valorRecusado(const QString& motivo);

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

private:
  QString textoFixo(double valor) const;
  bool tudoSelecionado() const;
  void recusa(QKeyEvent* evento, const QString& motivo);
  // The beep and the note beside the field.
  void avisaRecusa(const QString& motivo);
  void digita(QKeyEvent* original, QChar caractere);

  int m_decimais = 2;
  bool m_separador = true;
  double m_minimo = 0;
  double m_maximo = 0;
  bool m_somentePositivo = false;
};
