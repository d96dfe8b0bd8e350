#pragma once
// Prices the items of a received product invoice for the sale-price update
// that follows an entry: the current cost and average price of a product in
// a branch, the sale price of one of the four price levels by the sale-price
// formula of the parameters (PARAFAT.FORMULAPV) over the MF_ variables, and
// the saving of a product's prices (per branch when prices are kept per
// branch). One shared instance; one calculation at a time, on the main thread.
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TExpression;
class TItemEntrada;
class TNotaEntrada;
class TParameterList;
class TProduto;

class TPrecoCustoBO {
public:
  static TPrecoCustoBO* getInstancia();

  // COMPPROD.PRECOCUSTO of product, branch and grid; 0 without the row.
  // Failures: "Falha ao retornar preço de custo atual do item.\r" + the cause.
  double PrecoCustoAtual(const QString& codProd, const QString& codGrade, const QString& codEmpresa);
  // COMPPROD.PRECOMEDIO of the same row; 0 without it. Failures:
  // "Falha ao retornar preço de médio atual do item.\r" + the cause.
  double PrecoMedioAtual(const QString& codProd, const QString& codGrade, const QString& codEmpresa);
  // The sale price of level 1 to 4 that the formula gives for the item (not
  // rounded); 0 without a formula or for a result that is not a number.
  double CalcularPrecoVenda(TNotaEntrada* nota, TItemEntrada* item, int nivel);
  // Fills the variables that come from the item held, its taxes, the
  // invoice, its supplier, its first freight bill and the logged branch.
  void AtualizaVariaveisCustoNF();
  // A literal with the variable's current value; none for another name. A
  // variable given arguments is refused.
  std::unique_ptr<TExpression> ResolverVariavel(const QString& identificador,
                                                std::unique_ptr<TParameterList>& parametros) const;
  // Whether the level's price may be updated: with ATUALIZAPVLUCRO "S" and a
  // formula naming MF_LUCRO, only a level whose margin is above 0.
  bool PermiteAtualizarPreco(TProduto* produto, int nivel, bool porFilial);
  // Saves the four prices and margins of the product (and of its branch
  // price in the logged branch when prices are kept per branch), with the
  // audit row when PARACAD.USARLOG is "S", inside the caller's transaction
  // on the connection given (the shared one when none). Failures: "Falha ao
  // atualizar dados do preço de venda produto.\r" + the cause.
  bool GravarPrecos(TProduto* produto, TConexaoBanco* conexao = nullptr);

  // The current value of a variable (any case); invalid for another name.
  QVariant Variavel(const QString& nome) const;

private:
  TPrecoCustoBO();
  void define(const char* nome, const QVariant& valor);
  double num(const char* nome) const;
  bool formulaNomeia(const char* nome) const;

  QString FFormula;
  TNotaEntrada* FNota = nullptr;
  TItemEntrada* FItem = nullptr;
  QHash<QString, QVariant> FVariaveis;
};
