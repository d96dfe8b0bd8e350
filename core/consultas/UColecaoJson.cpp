#include "core/consultas/UColecaoJson.h"
#include "core/util/UJSONParser.h"

QList<QString> FItensArrayJson(const QString& textoJsonArray)
{
  QList<QString> r;
  const TJSONParser p(textoJsonArray);
  if (!p.GetTexto().startsWith(QLatin1Char('['))) return r;
  for (int i = 0; i < p.Count(); ++i) r.append(p.GetItem(i)->GetTexto());
  return r;
}
