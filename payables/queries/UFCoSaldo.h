#pragma once
// "Consulta de Saldos de Contas a Pagar": the open payables of a branch range
// and due-date period summed per supplier, overdue and to fall due, each
// amount converted into the chosen currency at its due date.
#include "payables/queries/UFResumoPagar.h"

class TFCoSaldo;
extern TFCoSaldo* FCoSaldo;

// The refusals as the balances word them (also used by the balances report).
TMensagensFiltroPagar FMensagensSaldoRs();

class TFCoSaldo : public TFResumoPagar {
  Q_OBJECT
public:
  explicit TFCoSaldo(QWidget* pai = nullptr);
  ~TFCoSaldo() override;

  static constexpr const char* kChaveAcesso = "FCoSaldo";
  QTableWidget* Saldos;

protected:
  QList<TLinhaGrade> FLinhas(const TFiltroCoAPAna& filtro, const QDate& dataMovimento, TTotaisRs& totais) override;
  // An empty first branch starts at the first branch registered.
  void PAntesDaConsulta() override;
  // Esc: with results shown clears the window; otherwise closes it.
  bool FTeclaEsc() override;
};
