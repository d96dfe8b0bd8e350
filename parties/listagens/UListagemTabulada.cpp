/*
 * Checks configured columns against the database catalog and builds a listing as fixed-width text
 * lines. The header pass fixes where each column starts, and rows and totals are then written at
 * those same positions, so titles and cells line up. Masks are prepared once before the rows, and
 * each finished line loses its trailing blanks.
 */
#include "parties/listagens/UListagemTabulada.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include <optional>
#include <vector>

namespace {

// Trailing blanks cut off in place.
void ltb_semFim(QString& t)
{
  qsizetype n = t.size();
  while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) --n;
  t.truncate(n);
}

} // namespace

bool FColunaListavel(TConexaoBanco* conexao, const QStringList& permitidas, const QString& tabela,
                     const QString& campo)
{
  // A table outside the list is refused without a query. The names then travel as parameters
  // compared with the catalog, whose names are blank-padded, hence the TRIM; the comparison is
  // case-sensitive.
  if (!permitidas.contains(tabela)) return false;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$RELATION_NAME) = :PTABELA "
                          "AND TRIM(RDB$FIELD_NAME) = :PCAMPO"));
  q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela);
  q.ParamByName(QStringLiteral("PCAMPO")).setAsString(campo);
  q.Open();
  return !q.Eof();
}

QList<int> FInicioColunasTabulada(const QList<TColunaTabulada>& colunas, QString* cabecalho)
{
  QString texto;
  QList<int> inicios;
  for (const TColunaTabulada& c : colunas) {
    inicios << int(texto.size());
    texto += c.Descricao;
    const int n = int(c.Descricao.size());
    // For the title "Nome" (4 characters), width 10 gives 9 blanks and the next column starts at
    // 13; width 6 is under 8, so 2 blanks follow and it starts at 6.
    texto += QString(c.Tamanho < n + 4 ? 2 : c.Tamanho - n + 3, QLatin1Char(' '));
  }
  if (cabecalho) *cabecalho = texto;
  return inicios;
}

QStringList FTextoTabulado(const QList<TColunaTabulada>& colunas, const QList<QStringList>& linhas,
                           const QStringList& totais, const TRotulosTabulado& rotulos)
{
  return FTextoTabulado(
    colunas, linhas.size(),
    [&linhas](qsizetype l, int c) { return c < linhas[l].size() ? linhas[l][c] : QString(); }, totais, rotulos);
}

QStringList FTextoTabulado(const QList<TColunaTabulada>& colunas, qsizetype linhas,
                           const std::function<QString(qsizetype, int)>& celula, const QStringList& totais,
                           const TRotulosTabulado& rotulos)
{
  QString cabecalho;
  const QList<int> inicios = FInicioColunasTabulada(colunas, &cabecalho);
  // Each mask read once for its whole column.
  std::vector<std::optional<TMascaraValor>> mascaras(size_t(colunas.size()));
  for (int i = 0; i < colunas.size(); ++i)
    if (!colunas[i].Mascara.isEmpty()) mascaras[size_t(i)].emplace(colunas[i].Mascara);
  // A cell's text at its column's start; the line grows when a text runs
  // past the header's end.
  const auto poe = [&inicios](QString& l, int i, const QString& t) {
    const int fim = inicios[i] + int(t.size());
    if (fim > l.size()) l.resize(fim, QLatin1Char(' '));
    // Overwrites without shifting, so columns must be placed left to right: with starts 0 and 6,
    // "ABCDEFGH" followed by "XY" leaves "ABCDEFXY".
    l.replace(inicios[i], t.size(), t);
  };
  const auto formata = [&mascaras](int i, const QString& t) {
    const auto& mascara = mascaras[size_t(i)];
    // A masked cell is turned into a number first; without a mask the text passes unchanged.
    return mascara ? mascara->formata(FTextoParaValor(t)) : t;
  };
  const QString branca(cabecalho.size() + 1, QLatin1Char(' '));
  QString cab = cabecalho;
  ltb_semFim(cab);
  QStringList r{cab};
  r.reserve(linhas + 6);
  for (qsizetype n = 0; n < linhas; ++n) {
    QString l = branca;
    for (int i = 0; i < colunas.size(); ++i) poe(l, i, formata(i, celula(n, i)));
    ltb_semFim(l);
    r << l;
  }
  bool totaliza = false;
  for (const auto& c : colunas) totaliza = totaliza || c.Totaliza;
  if (totaliza) {
    QString l = branca;
    // The totals list may be shorter than the columns; the columns beyond it stay blank.
    for (int i = 0; i < colunas.size() && i < totais.size(); ++i) {
      if (colunas[i].Totaliza)
        poe(l, i, formata(i, totais[i]));
      else if (rotulos.TotalDasOutras && totais[i] != QLatin1String("0"))
        poe(l, i, totais[i]);
    }
    ltb_semFim(l);
    r << rotulos.Totalizacao << l;
  } else {
    r << QString();
  }
  // Uses the untrimmed header length, so the rule also spans the blanks after the last title.
  r << QString(cabecalho.size(), QLatin1Char('-'));
  r << rotulos.TotalRegistros + QString::number(linhas);
  return r;
}
