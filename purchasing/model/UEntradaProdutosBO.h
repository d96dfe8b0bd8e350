#pragma once
// Loads a saved received product invoice (NFENTRC, NFENTRI and their
// satellites) into the in-memory invoice, with supplier, branch, operation
// type, project, freight bill, instalments, items, taxes, grids, serial
// numbers, lots and current cost prices; finds the last entry of a product
// and grid. Reads through the shared connection and writes nothing. Every
// failure is raised again inside the operation's own "Falha ao ..." text.
#include <QString>
#include <memory>

class TCdoperc;
class TCondicaoPagamento;
class TConhecimentoFrete;
class TItemEntrada;
class TNfentrc;
class TNfentri;
class TNotaEntrada;
class TProjetoc;
class TTranspt;

class TEntradaProdutosBO {
public:
  static TEntradaProdutosBO* getInstancia();
  static TEntradaProdutosBO* get() { return getInstancia(); }

  // The invoice of the key; an empty invoice when NFENTRC has no such row.
  std::unique_ptr<TNotaEntrada> CarregarNota(const QString& codEmpresa, const QString& numeroNF,
                                             const QString& codFornec);
  // The most recent entry of the product and grid (any branch), with that
  // product's items only; none when it was never entered.
  std::unique_ptr<TNotaEntrada> BuscarUltimaEntrada(const QString& codProd, const QString& codGrade);
  // A new invoice built from the header (empty without one), its items
  // limited to the product and grid when they are given.
  std::unique_ptr<TNotaEntrada> MontarNota(const TNfentrc* nfentrc, const QString& codProd, const QString& codGrade);
  // Replaces the invoice's items by those of NFENTRI.
  void CarregarItens(TNotaEntrada& nota, const QString& codProd, const QString& codGrade);
  std::unique_ptr<TCdoperc> BuscarOperacao(const QString& codOper);
  std::unique_ptr<TProjetoc> BuscarProjeto(const QString& codEmpresa, int codProj);
  // The item's ICMS-ST charged outside the invoice; true.
  bool CarregarIcmsStFora(const TNotaEntrada& nota, TItemEntrada& item);
  void CarregarGrade(TItemEntrada& item, const TNfentri& linha);
  void CarregarSeries(TItemEntrada& item, const TNfentri& linha);
  void CarregarLotes(TItemEntrada& item, const TNfentri& linha);
  void CarregarLotesConsignacao(TItemEntrada& item, const TNfentri& linha, const TNotaEntrada& nota);
  // Branch, history and document type of the payable of the movement number.
  void CarregarDadosDocumento(const QString& numOrd, TCondicaoPagamento& condicao);

private:
  TEntradaProdutosBO() = default;
};

class TConhecimentoFreteBO {
public:
  static TConhecimentoFreteBO* getInstancia();

  std::unique_ptr<TTranspt> BuscarTransportadora(const QString& codTranspt);
  // Fills the bill from the header's freight columns; nothing when either is missing.
  void PreencherConhecimento(const TNfentrc* nfentrc, TConhecimentoFrete* conhecimento);

private:
  TConhecimentoFreteBO() = default;
};
