// The fuel-supply contract window: the three grids, their keys and the rule
// that checks each cell.
#include "core/bd/UConsulta.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/abastecimento/UFAutAbast.h"
#include "parties/abastecimento/UGradeAbast.h"
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The search lives in a function-local static, so it is built on first use whatever the start-up
// order and is shared by every window. FRegraProduto tests it before calling it, so a program that
// installs none still works.
TFAutAbast::TPesquisaProdutoAbast& pesquisaProdutoAbast()
{
  static TFAutAbast::TPesquisaProdutoAbast pesquisa;
  return pesquisa;
}

// Numbers are kept in the cells as "0.000" with the decimal comma.
QString formataNumeroAbast(double valor) { return QString::number(valor, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }

bool leNumeroAbast(const QString& texto, double& valor)
{
  bool ok = false;
  valor = QString(texto).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok;
}

} // namespace

void TFAutAbast::setPesquisaProduto(TPesquisaProdutoAbast pesquisa) { pesquisaProdutoAbast() = std::move(pesquisa); }

// The grid has to be a direct child of its tab page, since setCurrentWidget is given the grid's
// parent. The page comes forward first because a widget on a hidden page can't take the focus.
void TFAutAbast::PMostraGrade(TGradeAbast* grade)
{
  m_paginas->setCurrentWidget(grade->parentWidget());
  grade->setFocus();
}

// The result is always false, so a rule can refuse and return in one statement. An empty message
// refuses silently, for callers that have already told the user or have nothing to tell.
bool TFAutAbast::FRecusaCelula(TGradeAbast* grade, int linha, int coluna, const QString& mensagem)
{
  if (!mensagem.isEmpty()) TMessageUtil::FInformacao(mensagem);
  grade->setCurrentCell(linha, coluna);
  PMostraGrade(grade);
  return false;
}

// The last return takes whatever is neither of the first two grids, so a fourth grid would need
// its own test here.
bool TFAutAbast::FRegraCelula(TGradeAbast* grade, int linha, int coluna)
{
  if (grade == m_gridPlacas) return FormataGrid(linha, coluna);
  if (grade == m_gridProd) return FormataGridProd(linha, coluna);
  return FormataGridProdLib(linha, coluna);
}

// Only the plate itself has a rule; the other column passes untouched.
bool TFAutAbast::FormataGrid(int linha, int coluna)
{
  if (coluna != 0) return true;
  TGradeAbast* g = m_gridPlacas;
  QString placa = g->celula(linha, 0).trimmed().toUpper();
  if (placa.isEmpty()) return FRecusaCelula(g, linha, 0, QStringLiteral("A placa não pode ficar em branco!"));
  // The hyphen counts in the length: "ABC-1234" has 8 characters, "ABC1234" has 7.
  if (placa.contains(QLatin1Char('-')) ? placa.size() != 8 : placa.size() != 7)
    return FRecusaCelula(g, linha, 0, QStringLiteral("Placa inválida!"));
  // Both forms are brought to the hyphenated one ("ABC1234" becomes "ABC-1234") before the
  // duplicate check, which compares exact text and would otherwise take them for two plates.
  if (!placa.contains(QLatin1Char('-'))) placa = placa.left(3) + QLatin1Char('-') + placa.mid(3);
  g->setCelula(linha, 0, placa);
  if (g->FExisteChave(placa, linha))
    return FRecusaCelula(g, linha, 0, QStringLiteral("A placa ") + placa + QStringLiteral(" já exite na lista!"));
  return true;
}

// Column 2 is the price, 3 the quantity and 4 the value, in the order PPreencheGrades fills them.
// An empty price is left empty, whereas an empty quantity or value becomes "0,000".
bool TFAutAbast::FormataGridProd(int linha, int coluna)
{
  switch (coluna) {
  case 0: return FRegraProduto(m_gridProd, linha, false);
  case 2:
    return FRegraNumero(m_gridProd, linha, 2, QStringLiteral("O Preço Promocional deve ser maior que 0!"),
                        QStringLiteral("1,000"), false, true);
  case 3:
    return FRegraNumero(m_gridProd, linha, 3, QStringLiteral("A Quantidade Máxima não pode ser menor que zero!"),
                        QStringLiteral("0,000"), true, false);
  case 4:
    return FRegraNumero(m_gridProd, linha, 4, QStringLiteral("Valor Máximo não pode ser menor que zero!"),
                        QStringLiteral("0,000"), true, false);
  default: PMostraGrade(m_gridProd); return true;
  }
}

// This grid has no price, so quantity and value sit one column further left than in the
// promotional grid.
bool TFAutAbast::FormataGridProdLib(int linha, int coluna)
{
  switch (coluna) {
  case 0: return FRegraProduto(m_gridProdLib, linha, true);
  case 2:
    return FRegraNumero(m_gridProdLib, linha, 2, QStringLiteral("A Quantidade Máxima tem que ser maior que zero!"),
                        QStringLiteral("1,000"), true, false);
  case 3:
    return FRegraNumero(m_gridProdLib, linha, 3, QStringLiteral("Valor Máximo tem que ser maior que zero!"),
                        QStringLiteral("1,000"), true, false);
  default: PMostraGrade(m_gridProdLib); return true;
  }
}

// A number cell: an empty one passes (or becomes 0), a text that is no number
// or a value out of range puts `reposicao` in and fails.
bool TFAutAbast::FRegraNumero(TGradeAbast* grade, int linha, int coluna, const QString& msgNegativo,
                              const QString& reposicao, bool vazioZero, bool zeroRecusado)
{
  QString texto = grade->celula(linha, coluna).trimmed();
  if (texto.isEmpty()) {
    if (!vazioZero) {
      PMostraGrade(grade);
      return true;
    }
    texto = QStringLiteral("0");
  }
  // Example for the promotional quantity: "2.5" is rewritten as "2,500", while "-2" shows
  // msgNegativo, puts "0,000" in the cell and fails.
  double valor = 0;
  QString recusa;
  if (!leNumeroAbast(texto, valor)) recusa = QStringLiteral("Valor Inválido!");
  else if (zeroRecusado ? valor <= 0 : valor < 0) recusa = msgNegativo;
  if (!recusa.isEmpty()) {
    TMessageUtil::FInformacao(recusa);
    grade->setCelula(linha, coluna, reposicao);
    // The message was already shown above, before the cell was overwritten, so the refusal itself
    // goes without one.
    return FRecusaCelula(grade, linha, coluna, {});
  }
  grade->setCelula(linha, coluna, formataNumeroAbast(valor));
  PMostraGrade(grade);
  return true;
}

// A product code typed (or chosen in the product search): found among the
// active products, it fills the row; otherwise the row is emptied.
bool TFAutAbast::FRegraProduto(TGradeAbast* grade, int linha, bool autorizados)
{
  QString codigo = grade->celula(linha, 0).trimmed();
  if (codigo.isEmpty()) {
    // With the focus on OK the user is trying to finish, so a blank code is reported instead of
    // opening the product search.
    if (m_btOk->hasFocus())
      return FRecusaCelula(grade, linha, 0, QStringLiteral("O código do produto não pode ficar em branco!"));
    QString escolhido, descricao;
    // No search installed and a search given up end alike: the row is emptied and refused without
    // a message.
    if (!pesquisaProdutoAbast() || !pesquisaProdutoAbast()(escolhido, descricao)) {
      grade->PEsvaziaLinha(linha);
      return FRecusaCelula(grade, linha, 0, {});
    }
    grade->setCelula(linha, 0, escolhido);
    grade->setCelula(linha, 1, descricao);
    // A chosen code is not taken on trust; it goes through the same lookup, group and duplicate
    // checks as a typed one.
    codigo = escolhido;
  }
  TConsulta produtos(db());
  TConsulta paraPesq(db());
  paraPesq.setSQL(QStringLiteral("SELECT * FROM PARAPESQ"));
  paraPesq.Open();
  QString como;
  // A refused product takes its whole row with it, so no name or price of an earlier product is
  // left beside an empty code.
  const auto recusaLinha = [&](const QString& mensagem) {
    grade->PEsvaziaLinha(linha);
    return FRecusaCelula(grade, linha, 0, mensagem);
  };
  if (!FLocalizaProduto(codigo, produtos, paraPesq, 13, como, true))
    return recusaLinha(QStringLiteral("Produto não cadastrado!"));
  // From here on the code of the record found is used, not the text typed, so the duplicate check
  // and the cell both work on the stored form.
  const QString codProd = produtos.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
  // Only the authorised products' grid turns the fuel group away, and with m_grupoCombustivel
  // empty no group is refused.
  if (autorizados && !m_grupoCombustivel.isEmpty() &&
      produtos.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed() == m_grupoCombustivel)
    return recusaLinha(
      QStringLiteral("Nesta operação só serão aceitos produtos que não pertencem ao grupo de combustíveis!"));
  if (grade->FExisteChave(codProd, linha))
    return recusaLinha(QStringLiteral("O código ") + codProd + QStringLiteral(" já exite na lista!"));
  grade->setCelula(linha, 0, codProd);
  grade->setCelula(linha, 1, produtos.FieldByName(QStringLiteral("DESCRICAO")).AsString());
  // The product's own price is only a starting value for an empty cell. A promotional price
  // already there survives when Enter runs this rule again on the same row.
  if (!autorizados && grade->celula(linha, 2).trimmed().isEmpty())
    grade->setCelula(linha, 2, formataNumeroAbast(produtos.FieldByName(QStringLiteral("PRECO")).AsFloat()));
  PMostraGrade(grade);
  return true;
}

// ------------------------------------------------------------------ keys

void TFAutAbast::PTeclaEnterGrade(TGradeAbast* grade)
{
  // The rules read the cell's text, so what is still in the editor must be committed before they
  // run.
  grade->PConfirmaEdicao();
  // Qt answers -1 when no cell is current; the first cell then stands in.
  const int linha = qMax(grade->currentRow(), 0);
  const int coluna = qMax(grade->currentColumn(), 0);
  if (!FRegraCelula(grade, linha, coluna)) return;
  if (coluna < grade->columnCount() - 1) {
    // In the product grids the cursor jumps from the code to column 2, over the name that the
    // product rule fills in.
    grade->setCurrentCell(linha, grade != m_gridPlacas && coluna == 0 ? 2 : coluna + 1);
  } else if (!grade->celula(linha, 0).trimmed().isEmpty()) {
    // Enter on the last column goes down a row, adding one when there is none below. A row without
    // a key is not left this way, so blank rows don't pile up.
    if (linha == grade->rowCount() - 1) grade->PAdicionaLinha();
    grade->setCurrentCell(linha + 1, 0);
  }
  PMostraGrade(grade);
}

void TFAutAbast::PTeclaInsertGrade(TGradeAbast* grade)
{
  // A blank last row is reused, so Insert pressed repeatedly adds just one.
  const int ultima = grade->rowCount() - 1;
  if (!grade->celula(ultima, 0).trimmed().isEmpty()) grade->PAdicionaLinha();
  grade->setCurrentCell(grade->rowCount() - 1, 0);
}

void TFAutAbast::PTeclaDeleteGrade(TGradeAbast* grade)
{
  const int linha = grade->currentRow();
  const int ultima = grade->rowCount() - 1;
  // The blank last row is only the place for the next entry, so there is nothing to ask about or
  // delete.
  if (linha < 0 || (linha == ultima && grade->celula(ultima, 0).trimmed().isEmpty())) return;
  const QString chave = grade->celula(linha, 0);
  const QString pergunta = grade == m_gridPlacas ? QStringLiteral("Deseja excluir a placa ") + chave + QLatin1Char('?')
                                                 : QStringLiteral("Deseja excluir o produto ") + chave + QLatin1Char('?');
  if (!TMessageUtil::FConfirmacao(pergunta)) return;
  // The grid must keep at least one row, which the other key handlers count on, so a sole row is
  // emptied instead of removed.
  if (grade->rowCount() > 1) grade->removeRow(linha);
  else grade->PEsvaziaLinha(0);
}

void TFAutAbast::PEntraGrade(TGradeAbast* grade)
{
  if (grade == m_gridPlacas) return;
  const int linha = qMax(grade->currentRow(), 0);
  // A row that already has its product opens on its first number; a blank one opens on the code.
  grade->setCurrentCell(linha, grade->celula(linha, 0).trimmed().isEmpty() ? 0 : 2);
}

// Drops the blank row that Enter or Insert left at the end, unless it is the only one.
void TFAutAbast::PSaiGrade(TGradeAbast* grade)
{
  const int ultima = grade->rowCount() - 1;
  if (ultima > 0 && grade->celula(ultima, 0).trimmed().isEmpty()) grade->removeRow(ultima);
}

void TFAutAbast::aoMudarFoco(QWidget* antes, QWidget* agora)
{
  // A message box or a dialog taking the focus is no leaving of the grid.
  const auto daJanela = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
  // The focus is null on one side when the program gains or loses it, and isAncestorOf is false
  // for a widget in another window; both cases stop here.
  if (!daJanela(antes) || !daJanela(agora)) return;
  TGradeAbast* saiu = gradeDoControle(antes);
  TGradeAbast* entrou = gradeDoControle(agora);
  // The grid being left is tidied before the other one places its cursor. When both widgets belong
  // to the same grid neither step runs.
  if (saiu && saiu != entrou) PSaiGrade(saiu);
  if (entrou && entrou != saiu) PEntraGrade(entrou);
}

// Goes grid by grid and column by column from column 1, stopping at the first refusal. The rules
// also write: numbers are reformatted and blank quantities become "0,000". Cells of the product
// grids that pass bring their page forward too, so a full pass ends on the authorised products.
bool TFAutAbast::FValidaGrades()
{
  for (TGradeAbast* g : {m_gridPlacas, m_gridProd, m_gridProdLib})
    for (int coluna = 1; coluna < g->columnCount(); ++coluna)
      for (int linha = 0; linha < g->rowCount(); ++linha)
        if (!FRegraCelula(g, linha, coluna)) return false;
  return true;
}

void TFAutAbast::PPreencheGrades(const QString& codCliente)
{
  for (TGradeAbast* g : {m_gridPlacas, m_gridProd, m_gridProdLib}) g->PLimpa();
  int linha = 0;
  for (const TPlacaAbast& p : FPlacasAbast(db(), codCliente)) {
    // PLimpa left one empty row, so the first record fills it and only the later ones add a row.
    if (linha > 0) m_gridPlacas->PAdicionaLinha();
    m_gridPlacas->setCelula(linha, 0, p.placa);
    m_gridPlacas->setCelula(linha++, 1, p.veiculo);
  }
  TConsulta q(db());
  // The one query object serves both product grids, so its rows must be copied out before the next
  // SQL replaces them. The field numeros[i] goes to column 2 + i: QUANTMAX lands in column 3 of
  // the first grid and column 2 of the second.
  const auto preenche = [&q](TGradeAbast* g, const QStringList& numeros) {
    int l = 0;
    for (q.First(); !q.Eof(); q.Next(), ++l) {
      if (l > 0) g->PAdicionaLinha();
      g->setCelula(l, 0, q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed());
      g->setCelula(l, 1, q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
      for (int i = 0; i < numeros.size(); ++i)
        g->setCelula(l, 2 + i, formataNumeroAbast(q.FieldByName(numeros[i]).AsFloat()));
    }
  };
  FMontaSqlPrecoProm(q, codCliente);
  preenche(m_gridProd, {QStringLiteral("PRECOPROM"), QStringLiteral("QUANTMAX"), QStringLiteral("VALORMAX")});
  FMontaSqlProdutoAut(q, codCliente);
  preenche(m_gridProdLib, {QStringLiteral("QUANTMAX"), QStringLiteral("VALORMAX")});
}
