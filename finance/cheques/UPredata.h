#pragma once
// One post-dated cheque that a branch issued to a supplier (a PREDATA row),
// pending until LANCADO is "S" (posted to the bank account).
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"

class TPredata : public TObjeto {
  ORV_CLASSE(TPredata)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Codbanco)
  ORV_CAMPO_TEXTO(Codagen)
  ORV_CAMPO_TEXTO(Conta)
  ORV_CAMPO_TEXTO(Numcheque)
  ORV_CAMPO_DATA(Dt_emissao)
  ORV_CAMPO_DATA(Dt_entrada)
  ORV_CAMPO_REAL(Vlrcheque)
  ORV_CAMPO_TEXTO(Historico)
  ORV_CAMPO_TEXTO(Lancado)
  ORV_CAMPO_TEXTO(Codmoeda)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_TEXTO(Chdevolvido)
  ORV_CAMPO_TEXTO(Cgccpf)
  ORV_CAMPO_TEXTO(Codfornec)
  ORV_CAMPO_TEXTO(Contacx)
  ORV_CAMPO_INTEIRO(Numliqlotepagar)
};

// Post-dated cheques read in a list, in the order the query returned them.
class TColPredata : public TColecao<TPredata> {
public:
  TPredata* GetItem(int indice) const { return Items(indice); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColPredata>(); }
  // The sum of VLRCHEQUE of the cheques of a list; 0 for no list.
  static double GetValorTotal(const TColPredata* lista);
  double GetValorTotal() const { return GetValorTotal(this); }
};
