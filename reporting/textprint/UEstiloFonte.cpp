/*
 * Translates a style set between its bit mask, its bracketed text and the attributes of a QFont,
 * and builds fixed-pitch fonts from it.
 */
#include "reporting/textprint/UEstiloFonte.h"
#include <QFont>
#include <QStringList>

namespace {
// The position is the bit number: entry i stands for 1 << i, so the order must follow the values
// of TEstiloFonte.
const char* const kNomesEstilo[4] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
}

QString FTextoEstiloFonte(TEstilosFonte estilos)
{
  QStringList nomes;
  for (int i = 0; i < 4; ++i)
    if (estilos & (1 << i)) nomes << QLatin1String(kNomesEstilo[i]);
  return QLatin1Char('[') + nomes.join(QLatin1Char(',')) + QLatin1Char(']');
}

TEstilosFonte FEstiloFonteTexto(const QString& texto)
{
  QString t = texto.trimmed();
  if (t.startsWith(QLatin1Char('['))) t.remove(0, 1);
  if (t.endsWith(QLatin1Char(']'))) t.chop(1);
  TEstilosFonte r = 0;
  // "[fsBold, FSUNDERLINE]" gives 1 | 4 = 5; "[]" leaves one empty part, which matches no name and
  // gives 0.
  for (const QString& parte : t.split(QLatin1Char(','))) {
    const QString nome = parte.trimmed();
    for (int i = 0; i < 4; ++i)
      if (nome.compare(QLatin1String(kNomesEstilo[i]), Qt::CaseInsensitive) == 0) r |= 1 << i;
  }
  return r;
}

void PAplicaEstiloFonte(QFont& fonte, TEstilosFonte estilos)
{
  fonte.setBold(estilos & fsBold);
  fonte.setItalic(estilos & fsItalic);
  fonte.setUnderline(estilos & fsUnderline);
  fonte.setStrikeOut(estilos & fsStrikeOut);
}

TEstilosFonte FEstiloDaFonte(const QFont& fonte)
{
  return (fonte.bold() ? fsBold : 0) | (fonte.italic() ? fsItalic : 0) | (fonte.underline() ? fsUnderline : 0) |
         (fonte.strikeOut() ? fsStrikeOut : 0);
}

QFont FFonteFixa(const QString& nome, double tamanho, TEstilosFonte estilos)
{
  QFont f(nome.isEmpty() ? QStringLiteral("Courier New") : nome);
  f.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
  f.setFixedPitch(true);
  // A size of zero or less keeps QFont's default size.
  if (tamanho > 0) f.setPointSizeF(tamanho);
  PAplicaEstiloFonte(f, estilos);
  return f;
}
