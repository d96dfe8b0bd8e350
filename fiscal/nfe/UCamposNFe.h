#pragma once
// Small helpers of the item builders: a column of the current row, an
// element written with the builders' rules, a text cleaned for the XML and
// an amount in the Brazilian "###,##0.00" form.
#include "UClassGerarXmlNfe.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"

namespace nfe {

inline QString campo(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsString();
}

inline double numero(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsFloat();
}

// An element that keeps blanks; "0.00" only with manterZero.
inline void tag(xmlDocPtr doc, xmlNodePtr pai, const char* nome, const QString& valor, bool manterZero = true)
{
  TClassGerarXmlNfe::PAdicionarTag(doc, pai, nome, valor, manterZero, true);
}

// No accents, CR as a blank, no LF, trimmed.
inline QString limpo(const QString& texto)
{
  QString t = TClassGerarXmlNfe::FTextoSemAcentos(texto);
  t.replace(u'\r', u' ');
  t.remove(u'\n');
  return t.trimmed();
}

inline QString moeda(double valor)
{
  return FFormataValor(QStringLiteral("###,##0.00"), valor).trimmed();
}

} // namespace nfe
