#pragma once
// The statements behind the customer history's "Vendas", "Orçamentos" and
// "NF's" tabs: sold items (orders, items with a free description and returns
// received by invoice entry), quotations of the quotation register and
// pre-sale quotations with their items, issued invoices and their items.
// Each loader fills a dataset the window shows; the customer, branch,
// invoice and series are always bound as parameters.
//
// A branch argument narrows the list to that branch; an empty one lists
// every branch.
#include <QString>

class TConexaoBanco;
class TDadosMemoria;

struct TTotaisVendasCliente {
  double total = 0;     // every listed item, returns negated
  double faturado = 0;  // the items of invoiced orders (FATURADO = "S")
};

// PARAFAT's settings of the sales list.
struct TParametrosVendasCliente {
  int decimaisPreco = 2;       // DECIMAISPRECODIGNF
  int decimaisQuantidade = 2;  // DECIMAISQTDEENT
  bool controleGrade = false;  // CONTROLEGRADE = "S"
};

class TConsultaVendasCliente {
public:
  explicit TConsultaVendasCliente(TConexaoBanco* conexao);

  TParametrosVendasCliente FParametros() const;

  // PARATLM.CODOPERPRONTAENTRE: the ready-delivery operation whose orders
  // count as sales even when their operation is not on the sales map.
  QString FCodOperProntaEntrega() const;

  // Sold items of the customer, ordered by date and order code, with the
  // totals. Returns of an operation with DEVVENDA = "S" come negated; orders
  // with FATURADO = "X" are left out; items with a free description (PRDNCAD)
  // are listed once, under that description, from every branch.
  TTotaisVendasCliente PCarregaVendas(TDadosMemoria* dados, const QString& cliente, const QString& filial) const;

  // Quotations (ORCPREVENDA 0) and, with `preVenda`, pre-sale quotations
  // (ORCPREVENDA 1), newest first. `somenteBaixados`: only the quotations
  // of the register already settled (CODIGOFEED filled).
  void PCarregaOrcamentos(TDadosMemoria* dados, const QString& cliente, const QString& filial, bool somenteBaixados,
                          bool preVenda) const;
  // The items of one quotation (with VALOR = quantity x (price - discount)).
  // The items sub-tab (`duploClique` off) lists every item of the register's
  // quotation, with its product when there is one, and with `preVenda` also
  // the items of the pre-sale order of that number. A double click on the
  // quotation lists only items of registered products: with `preVenda` (a
  // pre-sale row) those of the pre-sale order alone, otherwise the
  // register's, narrowed by `somenteBaixados` to a settled quotation.
  void PCarregaItensOrcamento(TDadosMemoria* dados, const QString& cliente, const QString& empresa,
                              const QString& codOrc, bool duploClique, bool preVenda, bool somenteBaixados) const;

  // Issued invoices by emission date; `somenteCanceladas`: only the
  // cancelled ones.
  void PCarregaNotas(TDadosMemoria* dados, const QString& cliente, const QString& filial,
                     bool somenteCanceladas) const;
  void PCarregaItensNota(TDadosMemoria* dados, const QString& empresa, const QString& numNF,
                         const QString& serie) const;

private:
  TConexaoBanco* m_conexao;
};
