#include "ULinhasLegiveis.h"
#include "core/bd/UConsulta.h"
#include <QDateTime>

namespace teste {

QStringList linhasLegiveis(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) {
    QStringList v;
    for (int i = 0; i < q.FieldCount(); ++i) {
      TCampo& f = q.Fields(i);
      if (f.IsNull()) v << "-";
      else if (f.DataType() == TTipoCampo::ftFloat) v << QString::number(f.AsFloat(), 'f', 2);
      else if (f.DataType() == TTipoCampo::ftDateTime) v << f.AsDateTime().date().toString("dd/MM/yyyy");
      else v << f.AsString().trimmed();
    }
    r << v.join('|');
  }
  return r;
}

} // namespace teste
