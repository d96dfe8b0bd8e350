#pragma once
// One item of a received invoice in memory: its product, quantities and
// prices, taxes, grid, serial numbers and lots. The item owns what it holds:
// setting one frees the one held before.
#include "commerce/products/UProduto.h"
#include "commerce/stock/ULotes.h"
#include "commerce/taxes/UImposto.h"
#include "purchasing/model/UGradeItem.h"
#include "purchasing/model/UListaModelo.h"
#include "purchasing/model/USerieItem.h"
#include <QString>
#include <memory>

class TItemEntrada {
public:
  TItemEntrada();

  int ItemIndex = 0;
  double Quantidade = 0;
  double PrecoUnit = 0;
  double PrecoCusto = 0;
  double DescValor = 0;
  double DescPerc = 0;
  QString Unidade;
  QString TipoFiscal;
  double DescRateado = 0;
  double FreteRateado = 0;
  double EncargosRateado = 0;
  double EncIPIRateado = 0;
  bool SubsTributaria = false;
  bool SubsTribFora = false;
  double FatorConversao = 0;
  QString MultiplicaDivide;
  double QtdConversao = 0;
  double PrecoConversao = 0;
  double DescConversao = 0;
  QString UnidConversao;
  double AcrescimoCusto = 0;
  int Id_Item = 0;
  int SequenciaDigitacao = 0;
  double Quantidade_Adicional = 0;
  int Id_PerfilImposto_Tributacao = 0;
  bool TributacaoAtualizada = false;

  // Quantity times unit price.
  double TotalBruto() const { return Quantidade * PrecoUnit; }
  // Quantity times the unit price less the unit discount.
  double TotalLiquido() const { return Quantidade * (PrecoUnit - DescValor); }
  // The net total with the shares of discount, freight and charges, the IPI
  // and the FCP-ST; the ICMS-ST only under direct vehicle billing.
  double TotalImpostos() const;

  // The product is shared with the item row it was read from.
  TProduto* Produto() const { return FProduto.get(); }
  void SetProduto(std::shared_ptr<TProduto> v) { FProduto = std::move(v); }
  TImposto* Impostos() const { return FImpostos.get(); }
  void SetImpostos(std::unique_ptr<TImposto> v) { FImpostos = std::move(v); }
  TGradeItem* Grade() const { return FGrade.get(); }
  void SetGrade(std::unique_ptr<TGradeItem> v) { FGrade = std::move(v); }
  TColSerieItem* Series() const { return FSeries.get(); }
  void SetSeries(std::unique_ptr<TColSerieItem> v) { FSeries = std::move(v); }
  // May be none: the document brought no lot in.
  TColLotes* Lotes() const { return FLotes.get(); }
  void SetLotes(std::unique_ptr<TColLotes> v) { FLotes = std::move(v); }

private:
  std::shared_ptr<TProduto> FProduto;
  std::unique_ptr<TImposto> FImpostos;
  std::unique_ptr<TGradeItem> FGrade;
  std::unique_ptr<TColSerieItem> FSeries;
  std::unique_ptr<TColLotes> FLotes;
};

class TColItemEntrada : public TListaModelo<TItemEntrada> {
public:
  // Appends the item and writes its index into ItemIndex; false (nothing
  // raised, ItemIndex unchanged) when the append fails.
  bool Add(std::unique_ptr<TItemEntrada> item);
  // The first item of the product (exact comparison), of the grid when one
  // is given and of the item id when it is not 0; none otherwise.
  TItemEntrada* Localizar(const QString& codProd, const QString& codGrade, int idItem) const;
};
