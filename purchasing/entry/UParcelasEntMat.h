#pragma once
// What the entry window exchanges with its instalments and expense split
// dialogs: the twelve loose instalments of an entry and the shares of an
// expense entry over cash accounts. The dialogs only edit these; the header
// confirmation writes them in its own transaction.
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace entmat {

// Twelve loose instalments, row n being instalment n + 1.
struct TParcelasEntMat {
  static constexpr int Quantidade = 12;
  // Due date as typed, "dd/mm/yyyy"; empty or "  /  /    " when the row is unused.
  std::array<QString, Quantidade> Venc;
  std::array<double, Quantidade> Vlr{};
  // Document type (TIPODOC.TIPODOCTO), at most two characters.
  std::array<QString, Quantidade> TipoDocto;
};

// One share of an expense entry: a seven-digit debit cash account and its value.
struct TRateioEntMat {
  QString ContaCxa;
  double Valor = 0;
};

// What the expense split dialog is told about the entry it splits.
struct TEntradaRateio {
  QString CodEmpresa;
  QString CodFornec;
  QString NumeroNF;
  // "A" while the header is being altered, else empty.
  QString OpcaoRateio;
  // The invoice total rounded to cents: the shares must add up to it.
  double TotalNfParcelas = 0;
  QString ContaCaixaNota;
  QDate EmissaoNota;
  QDate EntradaNota;
};

} // namespace entmat
