#pragma once
// What the tabulated listings of the customer and supplier selections share:
// the configured column (a VARCOREL row), the check of its table and column
// against the database's own columns before either reaches SQL, and the
// listing's text: the column header laid out from the titles and widths, one
// line per row, the totals, the rule and the count.
#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

class TConexaoBanco;

struct TColunaTabulada {
  QString Tabela;
  QString Campo;
  QString Descricao;
  QString Mascara;
  int Tamanho = 0;
  bool Totaliza = false;
};

// The words of the listing's foot.
struct TRotulosTabulado {
  QString Totalizacao;    // the line over the totals
  QString TotalRegistros; // before the count
  // On the totals line a column that does not total shows its total cell as
  // it is, unless blank or "0"; otherwise it shows nothing there.
  bool TotalDasOutras = false;
};

// The table is one of `permitidas` and has the column.
bool FColunaListavel(TConexaoBanco* conexao, const QStringList& permitidas, const QString& tabela,
                     const QString& campo);
// Start column of each column in the listing's header text, and that text:
// each title followed by two blanks when the width is under the title's
// length plus 4, else by width + 3 - length blanks.
QList<int> FInicioColunasTabulada(const QList<TColunaTabulada>& colunas, QString* cabecalho);
// The listing's lines: the column header, one line per row (a masked column
// formatted with its mask), the totals when a column totals (else an empty
// line), the rule and the count of rows. A total of a masked column is
// formatted with its mask (blank as 0).
QStringList FTextoTabulado(const QList<TColunaTabulada>& colunas, const QList<QStringList>& linhas,
                           const QStringList& totais, const TRotulosTabulado& rotulos);
// The same over `linhas` rows whose cells `celula` gives (row, column), read
// once each.
QStringList FTextoTabulado(const QList<TColunaTabulada>& colunas, qsizetype linhas,
                           const std::function<QString(qsizetype, int)>& celula, const QStringList& totais,
                           const TRotulosTabulado& rotulos);
