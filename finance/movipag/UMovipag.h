#pragma once
// One payable movement (a MOVIPAG row): an event in the life of a payable,
// with its own movement number and movement type.
//
// Movement types (TIPOMOV): "1" entry, "4" full liquidation, "5" partial
// liquidation, "6" extension, "8" reversal of a liquidation; "0", "2", "3",
// "7" and "9" have no writer in this system.
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"

class TMovipag : public TObjeto {
  ORV_CLASSE(TMovipag)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Tipodocto)
  ORV_CAMPO_TEXTO(Coddocto)
  ORV_CAMPO_TEXTO(Codfornec)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_TEXTO(Tipomov)
  ORV_CAMPO_DATA(Dt_movimento)
  ORV_CAMPO_DATA(Dt_vencimento)
  ORV_CAMPO_REAL(Valordesc)
  ORV_CAMPO_REAL(Valormov)
  ORV_CAMPO_REAL(Jurosmulta)
  ORV_CAMPO_TEXTO(Numdocpgto)
  ORV_CAMPO_TEXTO(Codbancopgto)
  ORV_CAMPO_TEXTO(Codagenpgto)
  ORV_CAMPO_TEXTO(Contapgto)
  ORV_CAMPO_TEXTO(Nomebancopgto)
  ORV_CAMPO_TEXTO(Sist_manu)
  ORV_CAMPO_TEXTO(Contacxa)
  ORV_CAMPO_TEXTO(Usuario)
  ORV_CAMPO_TEXTO(Datahora)
  ORV_CAMPO_TEXTO(Codoper)
  ORV_CAMPO_TEXTO(Codformapgto)
  ORV_CAMPO_TEXTO(Estornado)
  ORV_CAMPO_TEXTO(Numord2)
  ORV_CAMPO_INTEIRO(Ordemliqpagar)
  ORV_CAMPO_TEXTO(Observacao)
};

// Payable movements read in a list, in the order the query returned them.
class TColMovipag : public TColecao<TMovipag> {
public:
  TMovipag* GetItem(int indice) const { return Items(indice); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColMovipag>(); }
};
