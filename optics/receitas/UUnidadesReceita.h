#pragma once
// The prescriptions of one sales order as an order-entry caller hands them to
// the prescription window, and the count of the order's lens units that no
// prescription uses yet: no more lenses are prescribed than were sold, and
// every sold lens that needs a prescription gets one.
#include "optics/receitas/UReceita.h"
#include <QList>
#include <QString>

class TConexaoBanco;

// A lens product of the order (one row per product and grid variant).
struct TProdutoReceitaPedido {
  QString CodProd, Descricao, CodGrade, Grade; // Grade begins with the grid code
  double Quantidade = 0;   // units no prescription uses
  double QtdeOriginal = 0; // units as handed in
};

// What the caller hands in and takes back after "&Ok".
struct TContextoReceitasPedido {
  TColReceitas ListaReceitas;          // working list (the window's result)
  TColReceitas ListaReceitasOriginal;  // the order's prescriptions as handed in
  TColReceitas ListaReceitasExcluidas; // deleted in the window (result)
  QList<TProdutoReceitaPedido> kbmProd;         // free units (result)
  QList<TProdutoReceitaPedido> KbmProdOriginal; // as handed in
  QStringList Produtos; // items of the four product lists (display texts)
  QString CodPedidoVenda, TipoPedidoVenda, CodClienteVenda, NomeClienteVenda;
  QString TipoAcesso;       // "C": consultation access, no deleting all
  QString BloqueiaExclusao; // "1": no prescription may be deleted
  bool PedidoAberto = false; // the order row is read
  QString Faturado;          // its invoiced flag
};

// The lens products of a prescription being recorded: the four list texts
// (far right, far left, near right, near left) and the bifocal flag.
struct TLentesEmEdicao {
  QString textos[4];
  bool bifocal = false;
};

class TUnidadesReceita {
public:
  explicit TUnidadesReceita(QList<TProdutoReceitaPedido>& produtos) : m_produtos(produtos) {}

  TProdutoReceitaPedido* FLinha(const QString& codProd, const QString& codGrade) const;
  void PToma(const QString& texto) { PMove(texto, -1); }
  void PDevolve(const QString& texto) { PMove(texto, +1); }
  // A stored lens: its stored text's product and its stored grid code.
  void PDevolveLente(const TLenteReceita& lente);

  // Lenses of the cancelled prescriptions of the list with that product and grid.
  static int FQtdeReceitasCanceladas(const TColReceitas& lista, const QString& codProd, const QString& codGrade);
  // Free units for one product text; the message empty when enough.
  QString FDisponivelInclusao(const TColReceitas& lista, const TLentesEmEdicao& lentes, const QString& texto) const;
  QString FDisponivelAlteracao(const TColReceitas& lista, const TReceita& gravada, const TLentesEmEdicao& lentes,
                               const QString& texto) const;
  // The units taken and given back when a prescription is recorded
  // (`gravada` null while including).
  void PMoveUnidades(const TReceita* gravada, const TLentesEmEdicao& lentes);
  // The units of a deleted prescription back; nothing for a cancelled one.
  void PDevolveQuantidades(const TReceita& receita);
  // Rebuilt from the rows as handed in (deleting all).
  void PReconstroi(const QList<TProdutoReceitaPedido>& original);
  // Missing prescriptions for "&Ok": the message, empty when none is missing.
  static QString FFaltamReceitas(TConexaoBanco* conexao, const TColReceitas& lista, const QStringList& itens,
                                 const QList<TProdutoReceitaPedido>& produtos, bool& alerta);

  // A temporary code for a new prescription: one below the lowest code of the
  // list taken as a number (-1 when none is below zero).
  static QString FCodigoTemporario(const TColReceitas& lista);

private:
  void PMove(const QString& texto, int sinal);
  QList<TProdutoReceitaPedido>& m_produtos;
};
