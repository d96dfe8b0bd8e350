#pragma once
// The cost price of a material at a date: the PRECOCUSTO of its last general
// stock movement (MVGERALMAT) of the branch and grade on or before the date,
// the highest sequence of that day. A material without such a movement has no
// cost price; the reports that value requisitions count it as 0.
#include <QDate>
#include <QString>
#include <optional>

class TConexaoBanco;

class TUltimoCustoMaterial {
public:
  // One lookup; empty when the material has no movement up to the date.
  static std::optional<double> PUltimoMvGeralMat(TConexaoBanco* conexao, const QString& codEmpresa,
                                                 const QString& codMat, const QString& codGrade, const QDate& data);

  // The same lookup as an SQL scalar subquery for grouped statements, over
  // columns of the outer statement (branch, material, date); grade "000".
  // Evaluates to NULL when there is no movement. The arguments are column
  // names of the caller's own statement, never outside values.
  static QString expressaoPrecoCusto(const QString& colEmpresa, const QString& colMaterial, const QString& colData);
};
