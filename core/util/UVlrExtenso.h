#pragma once
// An amount of money written out in Portuguese words, as cheques and receipts
// print it: 1.200,50 is "UM MIL E DUZENTOS REAIS E CINQUENTA CENTAVOS".
// Set the currency words and the amount, then read Extenso(); a linked label
// receives the words whenever they change.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

enum class TTipoTexto { ttMaiuscula, ttMinuscula };

class TVlrExtenso : public QObject {
public:
  explicit TVlrExtenso(QObject* dono = nullptr);

  double Valor() const { return m_valor; }
  // Throws EErro "o Valor Deve ser maior ou igual a 0.00" for a negative
  // amount, leaving amount and words as they were. Amounts from one trillion
  // up are refused too.
  void SetValor(double valor);

  const QString& MoedaNoSingular() const { return m_singular; }
  // A change of letter case alone is no change.
  void SetMoedaNoSingular(const QString& moeda);
  const QString& MoedaNoPlural() const { return m_plural; }
  void SetMoedaNoPlural(const QString& moeda);

  QLabel* LabelAssociado() const { return m_label; }
  // The label gets the current words at once; when it is destroyed it is forgotten.
  void SetLabelAssociado(QLabel* label);

  TTipoTexto TipoDoTexto() const { return m_tipo; }
  void SetTipoDoTexto(TTipoTexto tipo);

  // The words of the current amount. Not trimmed: an amount without cents
  // ends in the blank after the currency word.
  const QString& Extenso() const { return m_extenso; }

private:
  void recalcula();

  double m_valor = 0;
  QString m_singular = QStringLiteral("Real");
  QString m_plural = QStringLiteral("Reais");
  QPointer<QLabel> m_label;
  TTipoTexto m_tipo = TTipoTexto::ttMaiuscula;
  QString m_extenso;
};
