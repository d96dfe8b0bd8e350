#pragma once
// The figures of "Gráfico da Posição do Contas a Pagar": the open payables
// of a branch range (optionally of one cash account) split into overdue and
// in time at the movement date, by value (converted to the local currency at
// each document's due date) and by number of documents. Summed by the
// database; each quotation is read once per run.
#include <QString>

class TConexaoBanco;

struct TPosicaoGrafico {
  int QtdAtrasados = 0, QtdEmDia = 0;
  double ValorAtrasados = 0, ValorEmDia = 0;
};

class TCalculoPosicaoGrafico {
public:
  // Blank codes: from "00" to the last registered branch. `dataMov` is
  // "dd/mm/yyyy" (empty: the session's movement date).
  static TPosicaoGrafico FCalcula(TConexaoBanco* conexao, const QString& empresa1, const QString& empresa2,
                                  const QString& contaCxa, const QString& dataMov = {});
  // The number of quotations read by the last run.
  static int cotacoesLidas();
};
