/*
 * Builds the SELECT of a label layout from its columns and takes a stored command apart again, as
 * text work with no database access of its own. FMontaComando chooses the joins by searching the
 * text it has just built, case-sensitively, so column names must arrive in upper case.
 */
#include "parties/labels/UComandoEtiquetaCliFor.h"

#include "reporting/labels/UComandoEtiqueta.h"

QString TComandoEtiquetaCliFor::FTabelaPrincipal(const QString& letra)
{
  return letra.trimmed().toUpper() == QLatin1String("F") ? QStringLiteral("FORNECE") : QStringLiteral("CLIENTE");
}

QString TComandoEtiquetaCliFor::FMontaComando(const QStringList& campos, const QString& tabelaPrincipal)
{
  QStringList itens;
  for (const QString& c : campos)
    if (!c.trimmed().isEmpty()) itens << c.trimmed();
  QString t = QStringLiteral(" SELECT ") + itens.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabelaPrincipal;
  // LEFT OUTER keeps a record that has no matching city, so its label still prints.
  if (t.contains(QLatin1String("CIDADES.")))
    t += QStringLiteral(" LEFT OUTER JOIN CIDADES ON (") + tabelaPrincipal +
         QStringLiteral(".CODCIDADE = CIDADES.CODCIDADE) ");
  if (t.contains(QLatin1String("CLIENTECONTATOS.")))
    t += QStringLiteral(" LEFT OUTER JOIN CLIENTECONTATOS ON (CLIENTECONTATOS.CODCLIENTE = CLIENTE.CODCLIENTE) ");
  return t;
}

QStringList TComandoEtiquetaCliFor::FCamposDoComando(const QString& comando)
{
  QStringList r;
  for (const QString& item : TComandoEtiqueta::FItensSelecao(comando))
    r << item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return r;
}

int TComandoEtiquetaCliFor::FPosicaoAlfabetica(const QStringList& lista, const QString& item)
{
  // Equal entries are passed over too: "b" into A, B, D gives 2.
  int i = 0;
  while (i < lista.size() && QString::compare(lista[i], item, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}
