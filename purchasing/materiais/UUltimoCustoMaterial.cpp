/*
 * Finds the movement that gives a material its cost at a date, either as an open query, a single
 * value or a piece of SQL for a larger statement. The three share one rule, latest day first and
 * then highest sequence, so a change to the ordering in one SQL text has to be made in the other
 * as well.
 */
#include "purchasing/materiais/UUltimoCustoMaterial.h"
#include "core/bd/UConsulta.h"

void TUltimoCustoMaterial::PAbreUltimoMvGeralMat(TConsulta& q, const QString& codEmpresa, const QString& codMat,
                                                 const QString& codGrade, const QDate& data)
{
  q.Close();
  q.setSQL("SELECT FIRST 1 * FROM MVGERALMAT"
           " WHERE CODEMPRESA = :EMP AND CODMAT = :MAT AND CODGRADE = :GRADE AND DT_MOVIMENTO <= :DATA"
           " ORDER BY DT_MOVIMENTO DESC, SEQUENCIA DESC");
  q.ParamByName("EMP").setAsString(codEmpresa.trimmed());
  q.ParamByName("MAT").setAsString(codMat.trimmed());
  q.ParamByName("GRADE").setAsString(codGrade);
  // The bound is midnight of the day, the same form in which FGrava_MvGeralMat passes its dates,
  // so a movement of that very day still satisfies the comparison.
  q.ParamByName("DATA").setAsDateTime(data.startOfDay());
  q.Open();
}

std::optional<double> TUltimoCustoMaterial::PUltimoMvGeralMat(TConexaoBanco* conexao, const QString& codEmpresa,
                                                              const QString& codMat, const QString& codGrade,
                                                              const QDate& data)
{
  TConsulta q(conexao);
  PAbreUltimoMvGeralMat(q, codEmpresa, codMat, codGrade, data);
  // No row is kept apart from a cost of zero: the caller decides what a missing cost is worth.
  if (q.Eof()) return std::nullopt;
  return q.FieldByName("PRECOCUSTO").AsFloat();
}

QString TUltimoCustoMaterial::expressaoPrecoCusto(const QString& colEmpresa, const QString& colMaterial,
                                                  const QString& colData)
{
  // The UCM alias keeps the inner columns apart from those of the outer statement, and the
  // parentheses let the text stand as one operand.
  return QStringLiteral("(SELECT FIRST 1 UCM.PRECOCUSTO FROM MVGERALMAT UCM WHERE UCM.CODEMPRESA = ") + colEmpresa +
         QStringLiteral(" AND UCM.CODMAT = ") + colMaterial +
         QStringLiteral(" AND UCM.CODGRADE = '000' AND UCM.DT_MOVIMENTO <= ") + colData +
         QStringLiteral(" ORDER BY UCM.DT_MOVIMENTO DESC, UCM.SEQUENCIA DESC)");
}
