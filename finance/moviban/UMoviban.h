#pragma once
// One bank movement (a MOVIBAN row): a debit or credit on the statement of a
// bank account. Branch "ZZ" marks an account shared by all branches.
// IDCONCILIACAOITEM and GERADOCONCILIADOR are not carried (the table's
// defaults fill them).
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"

class TMoviban : public TObjeto {
  ORV_CLASSE(TMoviban)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Codbanco)
  ORV_CAMPO_TEXTO(Codagen)
  ORV_CAMPO_TEXTO(Conta)
  ORV_CAMPO_DATA(Datamov)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_TEXTO(Tipolanc)
  ORV_CAMPO_TEXTO(Numdoc)
  ORV_CAMPO_TEXTO(Dc)
  ORV_CAMPO_REAL(Valormov)
  ORV_CAMPO_REAL(Vlrsaldo)
  ORV_CAMPO_REAL(Vlrsaldoconciliado)
  ORV_CAMPO_TEXTO(Conciliado)
  ORV_CAMPO_TEXTO(Lancavulso)
  ORV_CAMPO_TEXTO(Codmoeda)
  ORV_CAMPO_TEXTO(Cc)
  ORV_CAMPO_TEXTO(Numbord)
  ORV_CAMPO_TEXTO(Numord2)
  ORV_CAMPO_INTEIRO(Ctcontab)
  ORV_CAMPO_TEXTO(Historico)
  ORV_CAMPO_DATA(Datahora)
  ORV_CAMPO_TEXTO(Numdocorig)
  ORV_CAMPO_TEXTO(Centrocusto)
  ORV_CAMPO_TEXTO(Numordcx)
  ORV_CAMPO_TEXTO(Telaconciliacao)
  ORV_CAMPO_TEXTO(Numordtransf)
  ORV_CAMPO_TEXTO(Estornado)
  ORV_CAMPO_DATA(Dataoriginal)
  ORV_CAMPO_INTEIRO(Origem)
  ORV_CAMPO_TEXTO(Codempresaorigem)
  ORV_CAMPO_INTEIRO(Refdeposito)

public:
  int IdPagamentoDigital = 0;
  QString RotinaDeOrigem;
};

// Bank movements read in a list, in the order the query returned them.
class TColMoviban : public TColecao<TMoviban> {
public:
  TMoviban* GetItem(int indice) const { return Items(indice); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColMoviban>(); }
};
