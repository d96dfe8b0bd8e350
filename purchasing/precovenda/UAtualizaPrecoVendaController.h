#pragma once
// The sale prices of the products of the NF-e invoices a freight entry
// carries, recomputed by the sale-price formula once the entry is finalised.
// PARAFAT.ATUALIZARPV decides: "0" nothing; "1" the prices written at once;
// "2" a grid of the products (cost, current prices, suggestions and margins)
// reviewed in "Atualizar Preço de Venda" and written on confirmation; any
// other value only sets the suggestion of the product in memory.
//
// Everything is written on the connection given, inside the caller's
// transaction: the caller commits when PAtualizaPrecos returns and rolls
// back when it raises (a formula error in suggestions 2 to 4, an invoice or
// cost that could not be read, a product missing on saving, a database
// failure). A formula error in the first suggestion is only told: the run
// ends there and returns, keeping what it wrote before.
#include <QString>
#include <QStringList>
#include <memory>

class QTableWidget;
class QWidget;
class TConexaoBanco;
class TItemEntrada;
class TNotaEntrada;
class TAtualizaPrecoVendaDao;

// The grid's columns.
namespace precovenda {
enum TColuna : int {
  kColOk = 0, kColCodigo = 1, kColDescricao = 2, kColUnid = 3, kColUltimaEntrada = 4, kColCusto = 5,
  kColPreco = 6, kColSugestao = 7, kColLucro = 8, kColPreco2 = 9, kColSugestao2 = 10, kColLucro2 = 11,
  kColPreco3 = 12, kColSugestao3 = 13, kColLucro3 = 14, kColPreco4 = 15, kColSugestao4 = 16, kColLucro4 = 17,
  kColunas = 18
};
inline constexpr int kLarguraGrid = 906;
inline constexpr int kAlturaLinha = 18;
// The save mark of column 0.
inline const QString kMarcaOk = QStringLiteral("Ok");

// The number mask of the grid's values: "##0." and as many zeros as the
// integer part of the decimals ("##0" without decimals).
QString FMascaraValores(double qtdeDecimais);
// The value written with that mask (no thousand separators, decimal comma).
QString FFormataPreco(double valor, double qtdeDecimais);
// A cell's text as a number: every "." removed, empty as 0; EConversao when
// it is not a number.
double FValorCelula(const QString& texto);
} // namespace precovenda

class TAtualizaPrecoVendaController {
public:
  explicit TAtualizaPrecoVendaController(TConexaoBanco* conexao);
  virtual ~TAtualizaPrecoVendaController();

  // keys: the NF-e access keys linked to the entry; codEmpresa: the logged
  // branch; codOper: the entry's operation (may be empty).
  void PAtualizaPrecos(const QStringList& chaves, const QString& codEmpresa, const QString& codOper);

  // The price grid of the run (none before its first row or after the window).
  QTableWidget* Grid() const { return FGrid.get(); }
  // The window's parent (the active window when none is set).
  void setJanelaPai(QWidget* pai) { FPai = pai; }

  // Steps of the run.
  void PMontaGrid();
  double FPrecoUltimaEntrada(TItemEntrada* item);
  void PMostraTela();
  // True, after the warning naming the row's code, when a row marked "Ok"
  // has a suggestion other than zero below its cost.
  bool FSugestaoMenorQueCusto();
  void PGravaPrecos();

protected:
  // Shows the grid in "Atualizar Preço de Venda": the grid edited when the
  // user confirmed, none when cancelled.
  virtual std::unique_ptr<QTableWidget> FMostraJanela(std::unique_ptr<QTableWidget> grid, double qtdeDecimais);

private:
  void adicionaLinha(TNotaEntrada& nota, TItemEntrada& item, double sugestao1, double qtdeDecimais);

  TConexaoBanco* FConexao;
  std::unique_ptr<TAtualizaPrecoVendaDao> FDao;
  std::unique_ptr<QTableWidget> FGrid;
  QWidget* FPai = nullptr;
};
