#pragma once
// The last general stock movement of a material (MVGERALMAT) of a branch and
// grade on or before a date: the latest date, the highest sequence of that
// day. Its PRECOCUSTO is the material's cost price at the date; a material
// without such a movement has no cost price, and the reports that value
// requisitions count it as 0. The movement routines open the whole row.
#include <QDate>
#include <QString>
#include <optional>

class TConexaoBanco;
class TConsulta;

class TUltimoCustoMaterial {
public:
  // Opens the query on that movement, every column; empty when there is none.
  static void PAbreUltimoMvGeralMat(TConsulta& consulta, const QString& codEmpresa, const QString& codMat,
                                    const QString& codGrade, const QDate& data);

  // One lookup; empty when the material has no movement up to the date.
  static std::optional<double> PUltimoMvGeralMat(TConexaoBanco* conexao, const QString& codEmpresa,
                                                 const QString& codMat, const QString& codGrade, const QDate& data);

  // The same lookup as an SQL scalar subquery for grouped statements, over
  // columns of the outer statement (branch, material, date); grade "000".
  // Evaluates to NULL when there is no movement. The arguments are column
  // names of the caller's own statement, never outside values.
  static QString expressaoPrecoCusto(const QString& colEmpresa, const QString& colMaterial, const QString& colData);
};
