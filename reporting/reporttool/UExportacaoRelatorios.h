#pragma once
// The rows of a stored query or of a query group handed out as a simple
// column print, an Excel workbook, a dBase table, an HTML page or an XML
// file. The result is first taken into a snapshot (columns with their name,
// type, size, mask and totalling, and the rows); every writer reads only the
// snapshot, so none of them touches the database. Files are written under a
// temporary name beside the target and renamed over it when complete.
#include "core/bd/UConsulta.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TConexaoBanco;
class TDadosMemoria;
class TPrintFast;

namespace ExprRelatorio {

struct TColunaExportacao {
  QString nome;
  TTipoCampo tipo = TTipoCampo::ftString;
  int tamanho = 0;
  QString mascara;
  bool totaliza = false;
};

struct TDadosExportacao {
  QList<TColunaExportacao> colunas;
  std::vector<QList<QVariant>> linhas;
  // A catalogue row of the code asks for totals, even one that names no
  // column of the result.
  bool totais = false;
  // Totals asked for or any column totalled (the simple print then ends with
  // a totals line).
  bool comTotais() const;
};

// A code above 4999 names a query group.
inline bool FCodigoEhAgrupamento(int codigo) { return codigo > 4999; }

// The reports a user may choose: stored queries not hidden and every query
// group; unless the login is exactly ADMIN or MESTRE, only those with a rights
// row for every user or for that login (bound as :PUSUARIO).
QString FSqlListaRelatorios(bool restringe);
// The statement run for the code typed as "06": the issued invoices of a
// branch in a period with their service and product totals.
QString FSqlNotasServicos();

// The snapshot of an open result; the masks and the totalling come from the
// catalogue rows of the code (Nome, Mascara, Totaliza), matched by name.
struct TConfigCampo {
  QString nome, mascara;
  bool totaliza = false;
};
TDadosExportacao FDadosExportacao(TConsulta& resultado, const QList<TConfigCampo>& campos);
TDadosExportacao FDadosExportacao(const TDadosMemoria& resultado, const QList<TConfigCampo>& campos);
// The column settings of a code: GRel_Query_Campos, or GRel_Agrup_Campos for a group.
QList<TConfigCampo> FConfigCampos(TConexaoBanco* conexao, int codigo);

// Spreadsheet column letters: "A" -> "B", "Z" -> "AA", "AZ" -> "BA", "ZZ" -> "AAA".
void PProximaColuna(QString& coluna);

// --- simple print
// Width of a column: by kind (numbers the mask's length or 12, dates 16,
// times 8, texts their size), at least the name's length, then 8 or the next
// 20k - 2.
int FLarguraColuna(const TColunaExportacao& coluna);
// Width of a totals cell: like a number column's.
int FLarguraTotal(const TColunaExportacao& coluna);
// The cell text of a value, aligned in the column's width.
QString FValorColuna(const TColunaExportacao& coluna, const QVariant& valor);
// Heading lines ("ColHeader1".."3" of the page header) for a page width.
struct TCabecalhoSimples {
  QString colHeader1, colHeader2, colHeader3;
};
TCabecalhoSimples FCabecalhoSimples(const TDadosExportacao& dados, int larguraPagina);
// Writes the rows (and the totals line when a column is totalled) to an
// engine whose document is open; the caller ends the page and the document.
void PImprimeSimples(TPrintFast& motor, const TDadosExportacao& dados);

// --- files. Each returns after the file is complete; failures raise EErro.
using TProgressoExportacao = std::function<void(int registro, int total)>;
// The Excel number format of a column as the spreadsheet shows it ("a" for
// years in dates), and the same in the file's own notation.
QString FFormatoExcel(const TColunaExportacao& coluna);
void PGravaExcel(const QString& arquivo, const TDadosExportacao& dados, const TProgressoExportacao& progresso = {});
void PGravaDBF(const QString& arquivo, const TDadosExportacao& dados);
void PGravaHTML(const QString& arquivo, const TDadosExportacao& dados);
// The HTML cell text of a value (escaped; numbers right-aligned).
QString FTextoHTML(const TColunaExportacao& coluna, const QVariant& valor);
void PGravaXML(const QString& arquivo, const TDadosExportacao& dados, const TProgressoExportacao& progresso = {});
// The display text of a value without a mask (XML).
QString FTextoExibicao(const TColunaExportacao& coluna, const QVariant& valor);

} // namespace ExprRelatorio
