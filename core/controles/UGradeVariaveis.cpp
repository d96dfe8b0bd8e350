/*
 * Lays out the three grids of a configurable listing from its rows in VARCOREL, and holds default
 * column orders between calls. FMontaGradeVariaveis sets titles, widths and the detail rows; once
 * the caller has written its data and totals, PAjustaGradeVariaveis finds each column through the
 * detail grid and applies its mask. PRestauraOrdemPadrao fills the shared list g_lista, and
 * PReiniciaVariaveisForm writes that list back and empties it. Without a filled list, the latter
 * only resets the listing's rows.
 */
#include "core/controles/UGradeVariaveis.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UNumeros.h"
#include <QTableWidget>

namespace {
constexpr int kEntradas = 100;
RegVarCorel g_lista[kEntradas];
bool g_salvo = false;

// Clears entries and flag together, since the flag tells PReiniciaVariaveisForm whether the
// entries may be written back.
void esvaziaLista()
{
  for (auto& e : g_lista) e = RegVarCorel{};
  g_salvo = false;
}

QString celula(const QTableWidget* g, int l, int c)
{
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text() : QString();
}

// A cell has no item until one is set, so the item is created on first use; the table then owns
// it.
void poeCelula(QTableWidget* g, int l, int c, const QString& t)
{
  if (!g->item(l, c)) g->setItem(l, c, new QTableWidgetItem);
  g->item(l, c)->setText(t);
}

// Reads a number written with dots for thousands and a comma for decimals, then applies the mask:
// "1.234,50" becomes "1234,50", then "1234.50", then 1234.5. Empty text counts as zero, and text
// that is no number comes back unchanged.
QString reformata(const QString& texto, const TMascaraValor& mascara)
{
  QString t = texto.isEmpty() ? QStringLiteral("0") : texto;
  t.remove('.');
  bool ok = false;
  const double v = QString(t).replace(',', '.').toDouble(&ok);
  return ok ? mascara.formata(v).trimmed() : texto;
}
} // namespace

const RegVarCorel* FRegVarCorel() { return g_lista; }
bool FRegVarCorelSalvo() { return g_salvo; }

bool FMontaGradeVariaveis(QTableWidget* dados, QTableWidget* totais, QTableWidget* detalhe, TConexaoBanco* conexao,
                          const QString& nomeForm, bool somenteSelecionados)
{
  dados->setColumnCount(1);
  detalhe->clearContents();
  detalhe->setRowCount(1);
  detalhe->setColumnCount(11);
  TConsulta q(conexao);
  q.SQL().Add(QStringLiteral("Select * From VarCorel"));
  q.SQL().Add(QStringLiteral("Where NomeForm = :PNOMEFORM"));
  q.SQL().Add(QStringLiteral("Order By Ordem, OrdPad"));
  q.ParamByName(QStringLiteral("PNOMEFORM")).setAsString(nomeForm.toUpper());
  q.Open();
  bool tomou = false;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString marca = q.FieldByName(somenteSelecionados ? "SELECIONADO" : "PADRAO").AsString();
    if (marca != QLatin1String("S")) continue;
    tomou = true;
    // The last column and the last detail row are the free ones: each column taken fills them, and
    // a new free pair is added below.
    const int coluna = dados->columnCount() - 1;
    dados->setHorizontalHeaderItem(coluna, new QTableWidgetItem(q.FieldByName("DESCRICAO").AsString()));
    const int linha = detalhe->rowCount() - 1;
    const int tamanho = q.FieldByName("TAMANHO").AsInteger();
    // The order here is the order of the detail cells 0 to 10 that the rest of the code reads by
    // number: 2 is the column, 3 the width (a TAMANHO of 10 gives 80 pixels) and 8 the mask.
    const QStringList valores = {q.FieldByName("TABELA").AsString(),  q.FieldByName("CAMPO").AsString(),
                                 QString::number(coluna),             QString::number(tamanho * 8),
                                 q.FieldByName("CALCULADO").AsString(), q.FieldByName("FORMULA").AsString(),
                                 q.FieldByName("TOTALCOL").AsString(), QStringLiteral("0"),
                                 q.FieldByName("MASCARA").AsString(),  q.FieldByName("DESCRICAO").AsString(),
                                 QString::number(tamanho)};
    for (int c = 0; c < valores.size(); ++c) poeCelula(detalhe, linha, c, valores[c]);
    detalhe->setRowCount(detalhe->rowCount() + 1);
    dados->setColumnCount(dados->columnCount() + 1);
  }
  // Drops the spare column: three columns taken grow the count from 1 to 4, and it ends at 3. With
  // none taken it stays at 1, while the detail grid goes down to no rows.
  dados->setColumnCount(qMax(1, dados->columnCount() - (tomou ? 1 : 0)));
  detalhe->setRowCount(detalhe->rowCount() - 1);
  totais->setColumnCount(dados->columnCount());
  totais->setRowCount(qMax(1, totais->rowCount()));
  for (int c = 0; c < dados->columnCount(); ++c) {
    int largura = 0;
    // The width comes from the detail row that names this column; a column named by none gets 0.
    for (int l = 0; l < detalhe->rowCount(); ++l)
      if (celula(detalhe, l, 2).toInt() == c && !celula(detalhe, l, 3).isEmpty()) largura = celula(detalhe, l, 3).toInt();
    dados->setColumnWidth(c, largura);
    totais->setColumnWidth(c, largura);
    // This "0" marks a total nobody has written yet; PAjustaGradeVariaveis blanks those still
    // holding it.
    poeCelula(totais, 0, c, QStringLiteral("0"));
  }
  return tomou;
}

void PAjustaGradeVariaveis(QTableWidget* dados, QTableWidget* totais, QTableWidget* detalhe)
{
  // The last data row is removed whatever it holds, so the caller must leave a spare one at the
  // end, and this must run once per filling.
  if (dados->rowCount() > 0) dados->setRowCount(dados->rowCount() - 1);
  // Blanking comes before the masks: a "0" formatted first would no longer match and would stay on
  // screen.
  for (int c = 0; c < totais->columnCount(); ++c)
    if (celula(totais, 0, c) == QLatin1String("0")) poeCelula(totais, 0, c, {});
  for (int l = 0; l < detalhe->rowCount(); ++l) {
    if (celula(detalhe, l, 8).isEmpty()) continue;
    // The mask is read once for the whole column.
    const TMascaraValor mascara(celula(detalhe, l, 8));
    const int coluna = celula(detalhe, l, 2).toInt();
    for (int d = 0; d < dados->rowCount(); ++d) poeCelula(dados, d, coluna, reformata(celula(dados, d, coluna), mascara));
    if (!celula(totais, 0, coluna).isEmpty()) poeCelula(totais, 0, coluna, reformata(celula(totais, 0, coluna), mascara));
  }
}

// The update reaches every row of the table, while the list keeps only the rows of `nomeForm`.
// Entries past the first 100 are not kept.
void PRestauraOrdemPadrao(TConexaoBanco* conexao, const QString& tabela, const QString& nomeForm)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("update ") + tabela + QStringLiteral(" set Ordem = OrdPad"));
  q.ExecSQL();
  // The rows the caller's table shows: its listing's, when it names one.
  if (nomeForm.isEmpty()) {
    q.setSQL(QStringLiteral("select Tabela, Campo, OrdPad from ") + tabela);
  } else {
    q.setSQL(QStringLiteral("select Tabela, Campo, OrdPad from ") + tabela + QStringLiteral(" where NomeForm = :PNOMEFORM"));
    q.ParamByName(QStringLiteral("PNOMEFORM")).setAsString(nomeForm.toUpper());
  }
  q.Open();
  esvaziaLista();
  int i = 0;
  for (q.First(); !q.Eof() && i < kEntradas; q.Next(), ++i)
    g_lista[i] = {q.FieldByName("TABELA").AsString(), q.FieldByName("CAMPO").AsString(),
                  q.FieldByName("ORDPAD").AsInteger()};
  g_salvo = true;
}

// Both updates run in one transaction. The reset to 999 must come first, or it would overwrite the
// orders put back after it.
void PReiniciaVariaveisForm(TConexaoBanco* conexao, const QString& nomeForm)
{
  TTransacao t(conexao);
  TConsulta q(conexao);
  q.SQL().Add(QStringLiteral("UPDATE VARCOREL"));
  q.SQL().Add(QStringLiteral("SET ORDEM       = \"999\", SELECIONADO = \"N\""));
  q.SQL().Add(QStringLiteral("WHERE (NOMEFORM = :PNOMEFORM)"));
  q.ParamByName(QStringLiteral("PNOMEFORM")).setAsString(nomeForm.toUpper());
  q.ExecSQL();
  // The orders kept by PRestauraOrdemPadrao go back onto this listing's rows.
  if (g_salvo) {
    TConsulta u(conexao);
    u.setSQL(QStringLiteral("UPDATE VARCOREL SET ORDEM = :PORDEM "
                            "WHERE TABELA = :PTABELA AND CAMPO = :PCAMPO AND NOMEFORM = :PNOMEFORM"));
    for (const RegVarCorel& e : g_lista) {
      // Entries are filled from the front and unused ones hold empty names, so the first name
      // shorter than two characters ends the list.
      if (e.tabela.size() < 2 || e.campo.size() < 2) break;
      u.ParamByName(QStringLiteral("PORDEM")).setAsInteger(e.ordemPadrao);
      u.ParamByName(QStringLiteral("PTABELA")).setAsString(e.tabela);
      u.ParamByName(QStringLiteral("PCAMPO")).setAsString(e.campo);
      u.ParamByName(QStringLiteral("PNOMEFORM")).setAsString(nomeForm.toUpper());
      u.ExecSQL();
    }
  }
  t.confirmar();
  // Emptied only after the commit: an exception earlier leaves the kept orders in place.
  esvaziaLista();
}
