#pragma once
// One payable document (a DOCUPAG row): what a branch owes a supplier, keyed
// by branch, document type, document number and supplier.
// Situations (SITUACAO): "1" open, "2" fully paid, "3" partly paid,
// "4" cancelled, "5" under protest, "6" returned, "7" credited.
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"

class TDocupag : public TObjeto {
  ORV_CLASSE(TDocupag)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Tipodocto)
  ORV_CAMPO_TEXTO(Coddocto)
  ORV_CAMPO_TEXTO(Codfornec)
  ORV_CAMPO_TEXTO(Codmoeda)
  ORV_CAMPO_REAL(Valordocto)
  ORV_CAMPO_REAL(Valordesc)
  ORV_CAMPO_REAL(Valorpago)
  ORV_CAMPO_REAL(Jurosmulta)
  ORV_CAMPO_REAL(Jurosmultabo)
  ORV_CAMPO_DATA(Dt_emissao)
  ORV_CAMPO_DATA(Dt_vencimento)
  ORV_CAMPO_TEXTO(Situacao)
  ORV_CAMPO_TEXTO(Sist_manu)
  ORV_CAMPO_TEXTO(Contacxa)
  ORV_CAMPO_TEXTO(Emitiuap)
  ORV_CAMPO_TEXTO(Numeroap)
  ORV_CAMPO_TEXTO(Tipocontabil)
  ORV_CAMPO_TEXTO(Historico)
  ORV_CAMPO_TEXTO(Codbcopgto)
  ORV_CAMPO_TEXTO(Codcart)
  ORV_CAMPO_TEXTO(Codoper)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_TEXTO(Ordem)
  ORV_CAMPO_DATA(Dt_entrada)
  ORV_CAMPO_DATA(Dt_vencini)
  ORV_CAMPO_DATA(Datateste)
  ORV_CAMPO_TEXTO(Centrocusto)
  ORV_CAMPO_TEXTO(Doctorecebido)
  ORV_CAMPO_TEXTO(Doctofornec)
  ORV_CAMPO_TEXTO(Anotacoes)
  ORV_CAMPO_INTEIRO(Codproj)
  ORV_CAMPO_TEXTO(Abateuprevisao)
};

// The payables read in a list, in the order the query returned them.
class TColDocupag : public TColecao<TDocupag> {
public:
  TDocupag* GetItem(int indice) const { return Items(indice); }
  void Add(std::unique_ptr<TDocupag> item) { TColecao<TDocupag>::Add(std::move(item)); }
  using TColecao<TDocupag>::Add;
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColDocupag>(); }
};
