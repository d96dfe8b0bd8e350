#pragma once
// One link of a batch liquidation (a LIQLOTEPAGARPORTIPO row): a row the
// liquidation wrote, by branch, movement number and entity type.
//
// Entity types: 0 post-dated cheque (PREDATA), 1 issued cheque (CHEMITI),
// 2 bank movement (MOVIBAN), 3 cash movement (MOVIMEN), 4 payable movement
// (MOVIPAG). A new link starts with type 5, which no row uses.
#include "core/base/UObjeto.h"
#include <QString>

class TLiqlotepagarportipo : public TObjeto {
  ORV_CLASSE(TLiqlotepagarportipo)
public:
  TLiqlotepagarportipo() = default;
  TLiqlotepagarportipo(const QString& codempresa, const QString& numord, quint8 tipoentidade, int numliquidacao);

  int GetId() const { return FId; }
  void SetId(int v) { FId = v; }
  const QString& GetCodempresa() const { return FCodempresa; }
  void SetCodempresa(const QString& v) { FCodempresa = v; }
  const QString& GetNumord() const { return FNumord; }
  void SetNumord(const QString& v) { FNumord = v; }
  quint8 GetTipoentidade() const { return FTipoentidade; }
  // Refuses 252 to 255 with "Valor inválido para o tipo da entidade!".
  void SetTipoentidade(quint8 v);
  int GetNumliquidacao() const { return FNumliquidacao; }
  void SetNumliquidacao(int v) { FNumliquidacao = v; }

private:
  int FId = 0;
  QString FCodempresa;
  QString FNumord;
  quint8 FTipoentidade = 5;
  int FNumliquidacao = 0;
};

// The links of one liquidation, in the order they were added or read.
class TColLiqlotepagarportipo : public TColecao<TLiqlotepagarportipo> {
public:
  TLiqlotepagarportipo* GetItem(int indice) const { return Items(indice); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColLiqlotepagarportipo>(); }
  // The liquidation number the list belongs to.
  int NumLiquidacao = 0;
};
