/*
 * Turns the codes of financial records into blank-padded texts for print. Each movement function
 * searches one of two constant tables, one keyed by one digit and the other by two, and falls back
 * to a filler text when the code is missing. Situations come from a small list chosen by position,
 * and document types from a query the caller has already opened, whose cursor is moved.
 */
#include "core/movimentos/UDescricoesMovimento.h"
#include "core/bd/UConsulta.h"

namespace {

// The blanks in the texts are part of the value, as they hold the column width. A debCred of " "
// means neither debit nor credit. The two-digit table leaves abreviatura empty because no function
// returns it.
struct TTipoMov {
  const char* codigo;
  const char* descricao;
  const char* abreviatura;
  const char* debCred;
};

// One-digit codes of the payables history.
const TTipoMov kTiposMov[] = {
  {"0", "Devolucao     ", "Devol.", "C"}, {"1", "Entrada Docto.", "Entr. ", "D"}, {"2", "Transferencia ", "Transf", " "},
  {"3", "Protesto      ", "Prot. ", " "}, {"4", "Liq. Total    ", "Liq T.", "C"}, {"5", "Liq. Parcial  ", "Liq P.", "C"},
  {"6", "Prorrogacao   ", "Pror. ", " "}, {"7", "Cancelamento  ", "Cancel", "C"}, {"8", "Estorno Liq.  ", "Est Lq", "D"},
  {"9", "Devolução     ", "Devol.", "C"},
};

// Two-digit codes of the receivables history (the letters differ for 06 and 09).
const TTipoMov kTiposMovDoisDigitos[] = {
  {"00", "Devolucao     ", "", "C"}, {"01", "Entrada Docto.", "", "D"}, {"02", "Transferencia ", "", " "},
  {"03", "Protesto      ", "", " "}, {"04", "Liq. Total    ", "", "C"}, {"05", "Liq. Parcial  ", "", "C"},
  {"06", "Prorrogacao   ", "", "D"}, {"07", "Cancelamento  ", "", "C"}, {"08", "Estorno Liq.  ", "", "D"},
  {"09", "Devolução     ", "", " "},
};

// N is deduced from the array, so rows can be added to a table without touching a count. The
// pointer refers to a constant table and stays valid; null sends the caller to its filler.
template <size_t N> const TTipoMov* busca(const TTipoMov (&tabela)[N], const QString& codigo)
{
  for (const TTipoMov& t : tabela)
    if (codigo == QLatin1String(t.codigo)) return &t;
  return nullptr;
}

const QString kIndefinido = QStringLiteral("Indefinido ???");

} // namespace

QString FDescTipoMov(const QString& codigo)
{
  const TTipoMov* t = busca(kTiposMov, codigo);
  // The tables hold accented letters as UTF-8: read as Latin-1, "Devolução" would gain two
  // characters and break the 14-character width.
  return t ? QString::fromUtf8(t->descricao) : kIndefinido;
}

QString FAbrevTipoMov(const QString& codigo)
{
  const TTipoMov* t = busca(kTiposMov, codigo);
  return t ? QString::fromUtf8(t->abreviatura) : QStringLiteral("??????");
}

QString FDebCredTipoMov(const QString& codigo)
{
  const TTipoMov* t = busca(kTiposMov, codigo);
  return t ? QString::fromUtf8(t->debCred) : QStringLiteral(" ");
}

QString FDescTipoMovDoisDigitos(const QString& codigo)
{
  const TTipoMov* t = busca(kTiposMovDoisDigitos, codigo);
  return t ? QString::fromUtf8(t->descricao) : kIndefinido;
}

QString FDebCredTipoMovDoisDigitos(const QString& codigo)
{
  const TTipoMov* t = busca(kTiposMovDoisDigitos, codigo);
  return t ? QString::fromUtf8(t->debCred) : QStringLiteral(" ");
}

QString FDescSituacao(const QString& modo, const QString& codigo)
{
  if (modo != QLatin1String("R")) return {};
  static const char* const situacoes[] = {"Aberto          ", "Liquidado       ", "Parc. Liquidado ", "Cancelado       ",
                                          "Em Protesto     ", "Devolvido       ", "Creditado       "};
  // Codes start at 1 and the array at 0: "1" gives "Aberto" and "7" gives "Creditado", while "0",
  // "8" or "01" give an empty text.
  for (int i = 0; i < 7; ++i)
    if (codigo == QString::number(i + 1)) return QString::fromLatin1(situacoes[i]);
  return {};
}

QString FDescTipoDocto(const QString& tipoDocto, TConsulta& tiposDocumento)
{
  // Kept before the search moves the cursor, to find the way back when no row matches.
  const int posicao = tiposDocumento.RecNo();
  for (tiposDocumento.First(); !tiposDocumento.Eof(); tiposDocumento.Next())
    if (tiposDocumento.FieldByName(QStringLiteral("TIPODOCTO")).AsString() == tipoDocto)
      return tiposDocumento.FieldByName(QStringLiteral("DESCTIPO")).AsString();
  // Not found: the position stays where it was.
  tiposDocumento.First();
  // Row numbers count from 1, so from position 3 two steps after First lead back to row 3. A
  // position of 0 or 1 stays on the first row.
  for (int i = 1; i < posicao && !tiposDocumento.Eof(); ++i) tiposDocumento.Next();
  return QString(15, QLatin1Char(' '));
}
