// The in-memory dataset filter: what the query groups and the banded report
// write, tried on rows of known values.
#include "core/base/UExcecao.h"
#include "core/bd/UFiltroDados.h"
#include <gtest/gtest.h>
#include <QDateTime>

namespace {

// Compiles filter texts against a fixed list of columns and checks which rows they accept. One
// sample row serves the comparison table and, with its name replaced, the tests of quoted
// literals. The refused texts need no row, since building the filter is what throws. The order of
// texts is checked twice, on the comparing function itself and through a filter.
const QStringList kFdColunas = {"CODIGO", "NOME", "VALOR", "QTD", "DATA", "OBS", "CODIGO2"};

QList<QVariant> fdLinha()
{
  // Values match kFdColunas by position. OBS is null, and CODIGO2 repeats CODIGO so that two
  // columns can be compared with each other.
  return {QStringLiteral("000042"), QStringLiteral("O'Neil Ção"), 1234.5, qlonglong(7),
          QDateTime(QDate(2020, 12, 31), QTime(0, 0)), QVariant(), QStringLiteral("000042")};
}

struct FdCaso {
  const char* filtro;
  bool esperado;
};

TEST(FiltroDados, ComparacoesSobreUmaLinha)
{
  // Column names ignore case but values do not: 'O*' matches the name and 'o*' does not. Dates are
  // written month first. A null column equals '' yet fails both = 'x' and <> 'x'.
  const FdCaso casos[] = {
    {"CODIGO = '000042'", true},
    {"codigo='000042'", true},
    {"CODIGO <> '000042'", false},
    {"CODIGO = CODIGO2", true},
    {"[CODIGO] = '000042'", true},
    {"NOME = 'O''Neil Ção'", true},
    {"NOME = 'O*'", true},
    {"NOME = '*Ção'", true},
    {"NOME = '*Nei*'", true},
    {"NOME = 'o*'", false},
    {"NOME <> 'X*'", true},
    {"NOME <> '*Ção'", false},
    {"NOME > 'O'", true},
    {"NOME < 'P'", true},
    {"VALOR = 1234.5", true},
    {"VALOR = 1234,5", true},
    {"VALOR = '1234,5'", true},
    {"VALOR >= 1234.5 and VALOR <= 1234.5", true},
    {"VALOR > 1234.5", false},
    {"QTD = 7", true},
    {"QTD < -1", false},
    {"QTD > -8", true},
    {"DATA = 12/31/2020", true},
    {"DATA = '12/31/2020'", true},
    {"DATA >= 12/31/2020 00:00", true},
    {"DATA > 12/30/2020 23:59", true},
    {"DATA < 01/01/2021", true},
    {"DATA = 01/12/2020", false},
    {"DATA = ''", false},
    {"OBS = ''", true},
    {"OBS is Null", true},
    {"OBS IS NOT NULL", false},
    {"NOME is not null", true},
    {"OBS = 'x'", false},
    {"OBS <> 'x'", false},
    {"QTD = 7 or OBS = 'x'", true},
    {"QTD = 8 or OBS = 'x'", false},
    {"(QTD = 8 or QTD = 7) and (CODIGO = '000042')", true},
    {"QTD = 8 or QTD = 7 and CODIGO = '1'", false},
    {"not QTD = 8", true},
    {"not (QTD = 7 and VALOR > 0)", false},
    {"((((QTD = 7))))", true},
  };
  for (const FdCaso& c : casos) {
    SCOPED_TRACE(c.filtro);
    TFiltroDados f(QString::fromUtf8(c.filtro), kFdColunas);
    EXPECT_EQ(f.aceita(fdLinha()), c.esperado);
  }
}

TEST(FiltroDados, TextosInvalidosSaoRecusadosAoCompilar)
{
  const char* invalidos[] = {
    "", "CODIGO", "CODIGO =", "= 1", "CODIGO = 'aberto", "(QTD = 7", "QTD = 7)", "QTD = 7 and",
    "INEXISTENTE = 1", "QTD = 13/45/2020", "QTD is 7", "QTD ~ 7", "QTD = 7 QTD = 8", "and = 1",
    "QTD = 7; DELETE FROM X",
  };
  for (const char* t : invalidos) {
    SCOPED_TRACE(t);
    // The column list is passed here too, so a well-formed text naming an unknown column is also
    // refused before any row is seen.
    EXPECT_THROW(TFiltroDados(QString::fromUtf8(t), kFdColunas), EErro);
  }
}

TEST(FiltroDados, LiteraisComAspasDobradasNaoEscapamDoValor)
{
  // Whatever a user typed becomes one literal, compared as a whole.
  for (const QString& digitado : {QStringLiteral("x' or '1'='1"), QStringLiteral("'"), QStringLiteral("a*'b")}) {
    SCOPED_TRACE(digitado.toStdString());
    TFiltroDados f(QStringLiteral("NOME = ") + FLiteralFiltro(digitado), kFdColunas);
    EXPECT_FALSE(f.aceita(fdLinha()));
    QList<QVariant> linha = fdLinha();
    linha[1] = digitado;
    // A star in a literal can act as a wildcard, so a typed text holding one is left out of the
    // equality check.
    if (!digitado.contains('*')) EXPECT_TRUE(f.aceita(linha));
  }
}

TEST(FiltroDados, TextosSeguemAOrdemDaPaginaDeCodigo)
{
  // "€" is 0x80 in the code page: after "z" and before "á" (0xE1).
  EXPECT_LT(FComparaTextoWin1252("z", "€"), 0);
  // By Unicode number "€" (U+20AC) would come after "á" (U+00E1), so this line tells the two
  // orders apart.
  EXPECT_LT(FComparaTextoWin1252("€", "á"), 0);
  EXPECT_GT(FComparaTextoWin1252(QString(4, QChar(255)), "zzzz"), 0);
  EXPECT_LT(FComparaTextoWin1252("AB", "ABC"), 0);
  EXPECT_EQ(FComparaTextoWin1252("Ção", "Ção"), 0);
  TFiltroDados f("NOME > 'z'", QStringList{"NOME"});
  EXPECT_TRUE(f.aceita(QList<QVariant>{QStringLiteral("€")}));
}

} // namespace
