/*
 * Takes access keys to invoices, items and products, computes the suggested prices and, depending
 * on the mode, saves each product at once or collects rows in FGrid. In grid mode the run goes on
 * to the window, then to the check against cost, then to saving. FGrid is the state these steps
 * share: it is handed to the window, comes back if the user confirmed, and is released at the end
 * of the run.
 */
#include "purchasing/precovenda/UAtualizaPrecoVendaController.h"
#include "commerce/products/UPrecofilial.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoBO.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/ULogBO.h"
#include "params/UParametrosBO.h"
#include "purchasing/model/UEntradaProdutosBO.h"
#include "purchasing/model/UGradeItem.h"
#include "purchasing/model/UItemEntrada.h"
#include "purchasing/model/UNotaEntrada.h"
#include "purchasing/model/UPrecoCustoBO.h"
#include "purchasing/precovenda/UAtualizaPrecoVenda.h"
#include "purchasing/precovenda/UFrmAtualizaPrecoVenda.h"
#include "params/UParacad.h"
#include "params/UParafat.h"
#include "params/UParatlm.h"
#include <QApplication>
#include <QHeaderView>
#include <QSet>
#include <QTableWidget>

namespace precovenda {

// The fraction of the setting is cut and negatives count as 0: 2.9 gives "##0.00", while 0.5 and
// -1 give "##0".
QString FMascaraValores(double qtdeDecimais)
{
  const int casas = qMax(0, int(qtdeDecimais));
  return casas == 0 ? QStringLiteral("##0") : QStringLiteral("##0.") + QString(casas, QLatin1Char('0'));
}

QString FFormataPreco(double valor, double qtdeDecimais)
{
  return ::FFormataValor(FMascaraValores(qtdeDecimais), valor).trimmed();
}

// A dot is taken as a thousand separator and not as a decimal point: "1.234,50" is read as 1234.5,
// and "12.5" would be read as 125.
double FValorCelula(const QString& texto)
{
  QString t = texto.trimmed();
  t.remove(QLatin1Char('.'));
  return FTextoParaValor(t);
}

} // namespace precovenda

using namespace precovenda;

namespace {

// A cell's value when saving or comparing: a text that is not a number counts as 0.
double apv_valor(const QTableWidget* grid, int linha, int coluna)
{
  const QTableWidgetItem* i = grid->item(linha, coluna);
  // A cell that was never filled has no item and counts as 0, like a text that cannot be read.
  if (!i) return 0;
  try {
    return FValorCelula(i->text());
  } catch (const EErro&) {
    return 0;
  }
}

QString apv_texto(const QTableWidget* grid, int linha, int coluna)
{
  const QTableWidgetItem* i = grid->item(linha, coluna);
  return i ? i->text() : QString();
}

// Changing the text of an existing item keeps its flags; a new item belongs to the grid once it is
// set.
void apv_defineTexto(QTableWidget* grid, int linha, int coluna, const QString& texto)
{
  if (QTableWidgetItem* i = grid->item(linha, coluna)) i->setText(texto);
  else grid->setItem(linha, coluna, new QTableWidgetItem(texto));
}

// Needs both the parameter and a branch price record with a branch code; a product without that
// record is treated as having one general price.
bool apv_precoPorFilial(TConexaoBanco* conexao, const TProduto& produto)
{
  const auto parafat = TParametrosBO::get(conexao)->getParaFat();
  const auto* precoFilial = produto.GetPrecofilial();
  return parafat && parafat->GetPrecoporfilial() == QLatin1String("S") && precoFilial &&
         !precoFilial->GetCodempresa().trimmed().isEmpty();
}

// A level outside 1 to 4 changes nothing.
void apv_definePreco(TProduto& produto, int nivel, double preco)
{
  switch (nivel) {
  case 1: produto.SetPreco(preco); break;
  case 2: produto.SetPreco2(preco); break;
  case 3: produto.SetPreco3(preco); break;
  case 4: produto.SetPreco4(preco); break;
  default: break;
  }
}

} // namespace

TAtualizaPrecoVendaController::TAtualizaPrecoVendaController(TConexaoBanco* conexao)
  : FConexao(conexao), FDao(std::make_unique<TAtualizaPrecoVendaDao>(conexao))
{
}

TAtualizaPrecoVendaController::~TAtualizaPrecoVendaController() = default;

void TAtualizaPrecoVendaController::PAtualizaPrecos(const QStringList& chaves, const QString& codEmpresa,
                                                     const QString& codOper)
{
  const auto parafat = TParametrosBO::get(FConexao)->getParaFat();
  // Without parameters the mode is empty, which matches none of the modes tested below: the
  // invoices are still walked, but no price is saved and no window opens.
  const QString modo = parafat ? parafat->GetAtualizarpv().trimmed() : QString();
  if (modo == QLatin1String("0")) return;
  const double decimais = parafat ? parafat->GetDecimaisvlrent() : 0;

  // Rows left from an earlier run must not mix with this one.
  FGrid.reset();
  const auto notas = FDao->Listar(chaves);
  // Each product once per run, for the first invoice and item that bring it.
  QSet<QString> tratados;
  TPrecoCustoBO* preco = TPrecoCustoBO::getInstancia();
  for (int n = 0; n < notas->Count(); ++n) {
    const TAtualizaPrecoVenda& nf = *notas->GetItem(n);
    const auto nota = TEntradaProdutosBO::getInstancia()->CarregarNota(codEmpresa, nf.NumeroNF, nf.CodFornec);
    for (int i = 0; i < nota->Itens()->Count(); ++i) {
      // The item and its product are plain pointers reached through the invoice, so they are used
      // only while this pass holds it.
      TItemEntrada* item = nota->Itens()->GetItem(i);
      TProduto* produto = item->Produto();
      // Trimmed so that the same code with different padding counts as one product.
      const QString codProd = produto->GetCodprod().trimmed();
      if (tratados.contains(codProd)) continue;
      // Marked before the calculation, so the first occurrence settles the matter. If product 10
      // comes first in an invoice that does not move stock, its first suggestion stays 0 and later
      // invoices are not consulted for it.
      tratados.insert(codProd);

      double sugestao1 = 0;
      if (nf.AtualEst == QLatin1String("S")) {
        try {
          sugestao1 = preco->CalcularPrecoVenda(nota.get(), item, 1);
        } catch (const EErro& e) {
          // Told here, and the run ends: what it already wrote stays in the
          // caller's transaction, which goes on and commits its own work.
          TMessageUtil::FAlerta(e.mensagem());
          // Drops the rows already collected, so no window opens on a partial list.
          FGrid.reset();
          return;
        }
      }
      // Zero or less leaves the suggestion the product was loaded with.
      if (sugestao1 > 0) produto->SetSugestao(sugestao1);

      if (modo == QLatin1String("1")) {
        // Without a positive first suggestion no level gets a new price, yet the product is still
        // passed to AtualizarProduto below.
        if (sugestao1 > 0) {
          const bool porFilial = apv_precoPorFilial(FConexao, *produto);
          for (int nivel = 1; nivel <= 4; ++nivel) {
            // Permission is asked level by level, so a refused level keeps its price while the
            // others change.
            if (!preco->PermiteAtualizarPreco(produto, nivel, porFilial)) continue;
            // Level 1 reuses the value already computed. An error in levels 2 to 4 is not caught
            // here and leaves the method, unlike one in the first suggestion.
            apv_definePreco(*produto, nivel, nivel == 1 ? sugestao1 : preco->CalcularPrecoVenda(nota.get(), item, nivel));
          }
        }
        TProdutoBO::getInstancia()->AtualizarProduto(*produto, FConexao);
        const auto paracad = TParametrosBO::get(FConexao)->getParaCad();
        if (paracad && paracad->GetUsarlog() == QLatin1String("S"))
          TLogBO::get()->registrarLog(QStringLiteral("PRODUTO"), produto->GetCodprod(), TLogBO::alAlteracao, {},
                                      FConexao);
      } else if (modo == QLatin1String("2")) {
        // Created at the first product, so a run that brings none has no grid and PMostraTela
        // returns without a window.
        if (!FGrid) PMontaGrid();
        adicionaLinha(*nota, *item, sugestao1, decimais);
      }
    }
  }

  if (modo != QLatin1String("2")) return;
  const auto paratlm = TParametrosBO::get(FConexao)->getParaTlm();
  // A blank operation skips this test and goes on to the window.
  const QString operacao = codOper.trimmed();
  if (!operacao.isEmpty() && paratlm && paratlm->GetGravavenda().contains(operacao)) {
    // The operation saves its prices elsewhere: no window, nothing written.
    FGrid.reset();
    return;
  }
  PMostraTela();
}

void TAtualizaPrecoVendaController::PMontaGrid()
{
  // An existing grid is emptied and reused, so calling this again loses its rows.
  if (!FGrid) FGrid = std::make_unique<QTableWidget>();
  QTableWidget* g = FGrid.get();
  g->setRowCount(0);
  g->setColumnCount(kColunas);
  g->setFixedWidth(kLarguraGrid);
  g->verticalHeader()->setDefaultSectionSize(kAlturaLinha);
  // The labels follow the order of TColuna, one for each of the 18 columns; a column added there
  // needs its label here and its text in adicionaLinha.
  g->setHorizontalHeaderLabels({kMarcaOk, QString::fromUtf8("Código"), QString::fromUtf8("Descrição"),
                                QStringLiteral("Unid"), QString::fromUtf8("Última Entrada"), QStringLiteral("Custo"),
                                QString::fromUtf8("Preço Atual"), QString::fromUtf8("Sugestão"),
                                QStringLiteral("Lucro %"), QString::fromUtf8("Preço 2"), QString::fromUtf8("Sugestão"),
                                QStringLiteral("Lucro 2 %"), QString::fromUtf8("Preço 3"), QString::fromUtf8("Sugestão"),
                                QStringLiteral("Lucro 3 %"), QString::fromUtf8("Preço 4"), QString::fromUtf8("Sugestão"),
                                QStringLiteral("Lucro 4 %")});
}

// Needs the grid from PMontaGrid. Everything that can raise an error while reading costs and
// prices is done before the row is added, so a failure there leaves no half-filled row.
void TAtualizaPrecoVendaController::adicionaLinha(TNotaEntrada& nota, TItemEntrada& item, double sugestao1,
                                                  double decimais)
{
  TPrecoCustoBO* preco = TPrecoCustoBO::getInstancia();
  const TProduto& produto = *item.Produto();
  const auto parafat = TParametrosBO::get(FConexao)->getParaFat();
  QString descricao = produto.GetDescricao().trimmed();
  const QString referencia = produto.GetReferencia().trimmed();
  // With the parameter on, reference "R10" and description "Mesa" give "R10 | Mesa"; a blank
  // reference adds no separator.
  if (parafat && parafat->GetExibe_ref_prod() == QLatin1String("S") && !referencia.isEmpty())
    descricao = referencia + QStringLiteral(" | ") + descricao;
  const QString codEmpresa = nota.Filial() ? nota.Filial()->GetCodempresa() : QString();
  const double custo = preco->PrecoCustoAtual(produto.GetCodprod(), item.Grade()->CodGrade, codEmpresa);
  const double ultimaEntrada = FPrecoUltimaEntrada(&item);
  // Levels 2 to 4 are computed here even when the first suggestion was left at 0 for an invoice
  // that does not move stock.
  const double sugestoes[] = {sugestao1, preco->CalcularPrecoVenda(&nota, &item, 2),
                              preco->CalcularPrecoVenda(&nota, &item, 3), preco->CalcularPrecoVenda(&nota, &item, 4)};

  QTableWidget* g = FGrid.get();
  const int linha = g->rowCount();
  g->setRowCount(linha + 1);
  const auto valor = [&](double v) { return FFormataPreco(v, decimais); };
  // The position in this array is the column number, so the order must match TColuna. Each row
  // starts marked for saving. The last entry price has a fixed two decimals, while the other
  // values use the configured number.
  const QString textos[kColunas] = {
    kMarcaOk, produto.GetCodprod().trimmed(), descricao, produto.GetUnidadesaida().trimmed(),
    FFormataPreco(ultimaEntrada, 2), valor(custo),
    valor(produto.GetPreco()), valor(sugestoes[0]), valor(produto.GetLucro()),
    valor(produto.GetPreco2()), valor(sugestoes[1]), valor(produto.GetLucro2()),
    valor(produto.GetPreco3()), valor(sugestoes[2]), valor(produto.GetLucro3()),
    valor(produto.GetPreco4()), valor(sugestoes[3]), valor(produto.GetLucro4())};
  for (int c = 0; c < kColunas; ++c) apv_defineTexto(g, linha, c, textos[c]);
}

// Finds the last entry that brought this product and grade, then the matching item inside it.
// Gives 0 when either is missing, which the grid shows as a zero price.
double TAtualizaPrecoVendaController::FPrecoUltimaEntrada(TItemEntrada* item)
{
  const QString codProd = item->Produto()->GetCodprod();
  const QString codGrade = item->Grade()->CodGrade;
  const auto ultima = TEntradaProdutosBO::getInstancia()->BuscarUltimaEntrada(codProd, codGrade);
  if (!ultima) return 0;
  const TItemEntrada* anterior = ultima->Itens()->Localizar(codProd, codGrade, 0);
  if (!anterior) return 0;
  const auto paracad = TParametrosBO::get(FConexao)->getParaCad();
  // With this parameter the IPI is added on top: a unit price of 100 at 10% gives 100 * (10 / 100
  // + 1) = 110.
  if (paracad && paracad->GetDadosestatisticosipinfent() == QLatin1String("S"))
    return anterior->PrecoUnit * (anterior->Impostos()->IPI->Aliquota / 100 + 1);
  return anterior->PrecoUnit;
}

void TAtualizaPrecoVendaController::PMostraTela()
{
  // The grid goes at the end of the run, whatever happens.
  struct TLibera {
    // Refers to the member itself, so it also covers the edited grid put back after the window
    // closes.
    std::unique_ptr<QTableWidget>& grid;
    // Runs on each early return and also when saving raises an error.
    ~TLibera() { grid.reset(); }
  } libera{FGrid};
  const auto parafat = TParametrosBO::get(FConexao)->getParaFat();
  const double decimais = parafat ? parafat->GetDecimaisvlrent() : 0;
  if (!FGrid) return;
  // Ownership moves to the window, so Grid() gives none while it is open; a cancelled window
  // returns none and the run ends without writing.
  FGrid = FMostraJanela(std::move(FGrid), decimais);
  if (!FGrid) return;
  // Checks the marked rows before the first write, so one bad row keeps the whole grid from being
  // saved.
  if (FSugestaoMenorQueCusto()) return;
  PGravaPrecos();
}

// Can be overridden to supply a grid without showing the window; an override must keep the rule
// that none means cancelled.
std::unique_ptr<QTableWidget> TAtualizaPrecoVendaController::FMostraJanela(std::unique_ptr<QTableWidget> grid,
                                                                           double qtdeDecimais)
{
  TfrmAtualizaPrecoVenda janela(FPai ? FPai : QApplication::activeWindow());
  // Set before the grid is shown because the window formats edited values with it.
  janela.QtdeDecimais = qtdeDecimais;
  return janela.Mostrar(std::move(grid));
}

bool TAtualizaPrecoVendaController::FSugestaoMenorQueCusto()
{
  if (!FGrid) return false;
  const QTableWidget* g = FGrid.get();
  for (int linha = 0; linha < g->rowCount(); ++linha) {
    // Rows without the mark are not saved, so their suggestions are not checked.
    if (apv_texto(g, linha, kColOk) != kMarcaOk) continue;
    const double custo = apv_valor(g, linha, kColCusto);
    for (int coluna : {kColSugestao, kColSugestao2, kColSugestao3, kColSugestao4}) {
      const double v = apv_valor(g, linha, coluna);
      // Zero is accepted as no suggestion. With a cost of 10, a suggestion of 9.99 is refused,
      // while 0 and 10 pass.
      if (v != 0 && v < custo) {
        TMessageUtil::FAlerta(QString::fromUtf8("O valor de sugestão não pode ser menor que o preço de custo do produto "
                                                "para o item ") +
                              apv_texto(g, linha, kColCodigo) + QStringLiteral("."));
        return true;
      }
    }
  }
  return false;
}

// Reads each product afresh and copies the grid's values onto it, so the current price columns are
// ignored and fields not set here keep what was read.
void TAtualizaPrecoVendaController::PGravaPrecos()
{
  if (!FGrid) return;
  const QTableWidget* g = FGrid.get();
  const auto parafat = TParametrosBO::get(FConexao)->getParaFat();
  const bool soComLucro = parafat && parafat->GetAtualizaPVLucro() == QLatin1String("S");
  for (int linha = 0; linha < g->rowCount(); ++linha) {
    // The search uses at most the first six characters of the code cell.
    const QString codigo = apv_texto(g, linha, kColCodigo).left(6);
    auto produto = TProdutoBO::getInstancia()->BuscarPorChavePesquisa(codigo, true);
    // The lookup comes before the mark is tested, so a missing product stops the run even when its
    // row is unmarked. Rows written earlier depend on the caller's rollback.
    if (!produto)
      throw EErro(QString::fromUtf8("Atenção: O produto ") + codigo +
                  QString::fromUtf8(" não foi localizado ao gravar preço de Venda/Sugestão.\r\nPor favor, entre em "
                                    "contato com suporte técnico da ZIV Informática."));
    const auto v = [&](int coluna) { return apv_valor(g, linha, coluna); };
    TProduto& p = *produto;
    // Without the profit restriction all four levels are replaced, zeros included, so a suggestion
    // of 0 sets the price to 0.
    if (!soComLucro) {
      p.SetPreco(v(kColSugestao));
      p.SetLucro(v(kColLucro));
      p.SetPreco2(v(kColSugestao2));
      p.SetLucro2(v(kColLucro2));
      p.SetPreco3(v(kColSugestao3));
      p.SetLucro3(v(kColLucro3));
      p.SetPreco4(v(kColSugestao4));
      p.SetLucro4(v(kColLucro4));
      p.SetSugestao(v(kColSugestao));
    } else {
      // Each level is judged by its own margin, and the product's suggestion goes with level 1.
      // With margins 20, 0, -5 and 10, levels 1 and 4 change while 2 and 3 keep the prices just
      // read.
      if (v(kColLucro) > 0) {
        p.SetPreco(v(kColSugestao));
        p.SetLucro(v(kColLucro));
        p.SetSugestao(v(kColSugestao));
      }
      if (v(kColLucro2) > 0) {
        p.SetPreco2(v(kColSugestao2));
        p.SetLucro2(v(kColLucro2));
      }
      if (v(kColLucro3) > 0) {
        p.SetPreco3(v(kColSugestao3));
        p.SetLucro3(v(kColLucro3));
      }
      if (v(kColLucro4) > 0) {
        p.SetPreco4(v(kColSugestao4));
        p.SetLucro4(v(kColLucro4));
      }
    }
    // The mark decides the write; for an unmarked row the values set above are dropped with the
    // product object.
    if (apv_texto(g, linha, kColOk) == kMarcaOk) TPrecoCustoBO::getInstancia()->GravarPrecos(&p, FConexao);
  }
}
