#pragma once
// The vehicle plate check: seven characters, three letters in front and then
// either four digits (the older plates) or a mix whose last character is a
// digit (the newer ones, three letters, a digit, a letter and two digits). The
// check shows its own message when it refuses.
#include <QString>

class TValidaPlacaVeiculo {
public:
  explicit TValidaPlacaVeiculo(QString placa = {});

  const QString& placa() const { return m_placa; }
  // True when the plate is accepted (an empty or blank text is); on refusal
  // the information box has already been shown. An error inside the check
  // comes back as EErro "Erro ao realizar a validação da Placa do Veículo.\r...".
  bool FPlacaValida(const QString& texto) const;

  // The number of digit characters of the text, as text.
  static QString FQuantidadeDigitos(const QString& texto);
  // True when the first three characters are not all letters (A to Z).
  static bool FPrefixoSemLetras(const QString& texto);
  // True when the seventh character is a digit.
  static bool FTerminaComDigito(const QString& texto);

  // The refusal a text gets, without showing it; empty when accepted.
  static QString FMotivoRecusa(const QString& texto);

private:
  QString m_placa;
};
