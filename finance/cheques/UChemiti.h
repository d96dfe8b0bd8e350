#pragma once
// One cheque that a branch issued from its own account (a CHEMITI row),
// waiting to be printed while EMITIDO is not "S".
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"

class TChemiti : public TObjeto {
  ORV_CLASSE(TChemiti)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Codbanco)
  ORV_CAMPO_TEXTO(Codagen)
  ORV_CAMPO_TEXTO(Conta)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_TEXTO(Numcheque)
  ORV_CAMPO_DATA(Dt_emissao)
  ORV_CAMPO_TEXTO(Codfornec)
  ORV_CAMPO_TEXTO(Nominal)
  ORV_CAMPO_REAL(Valorcheque)
  ORV_CAMPO_TEXTO(Emitido)
  ORV_CAMPO_TEXTO(Gerarbanco)
  ORV_CAMPO_TEXTO(Historico)
};

// Issued cheques read in a list, in the order the query returned them.
class TColChemiti : public TColecao<TChemiti> {
public:
  TChemiti* GetItem(int indice) const { return Items(indice); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColChemiti>(); }
};
