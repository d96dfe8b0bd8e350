#pragma once
// "Consulta de Contas a Pagar Sintética": the open payables of a period
// summed per due date, overdue and to fall due, in a chosen currency.
#include "payables/queries/UFResumoPagar.h"

class TFCoApSi;
extern TFCoApSi* FCoApSi;

class TFCoApSi : public TFResumoPagar {
  Q_OBJECT
public:
  explicit TFCoApSi(QWidget* pai = nullptr);
  ~TFCoApSi() override;

  static constexpr const char* kChaveAcesso = "FCoAPSi";
  QTableWidget* Sintetico;

protected:
  QList<TLinhaGrade> FLinhas(const TFiltroCoAPAna& filtro, const QDate& dataMovimento, TTotaisRs& totais) override;
  // Esc: a filled filter (the currency aside) clears the window; none closes it.
  bool FTeclaEsc() override;
};
