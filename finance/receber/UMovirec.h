#pragma once
// One receivable movement (a MOVIREC row): an event in the life of a
// receivable document. Kinds (TIPOMOV): "01" the document's entry (VALORMOV
// is its value), "04" a full liquidation, "05" a partial one; a liquidation
// is in force while ESTORNADO is "N".
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"
#include <memory>

class TForpgto;

class TMovirec : public TObjeto {
  ORV_CLASSE(TMovirec)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Tipodocto)
  ORV_CAMPO_TEXTO(Coddocto)
  ORV_CAMPO_TEXTO(Codcliente)
  ORV_CAMPO_TEXTO(Tipomov)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_REAL(Valormov)
  ORV_CAMPO_REAL(Valordesc)
  ORV_CAMPO_REAL(Jurosmulta)
  ORV_CAMPO_DATA(Dt_movimento)
  ORV_CAMPO_DATA(Dt_vencimento)
  ORV_CAMPO_TEXTO(Codbancopgto)
  // The payment method of the movement (CODFORMAPGTO).
  ORV_CAMPO_TEXTO(Codformapgto)
  ORV_CAMPO_TEXTO(Contacxa)
  ORV_CAMPO_TEXTO(Datahora)
  ORV_CAMPO_TEXTO(Nomebancopgto)
  ORV_CAMPO_TEXTO(Numdocpgto)
  ORV_CAMPO_TEXTO(Sist_manu)
  ORV_CAMPO_TEXTO(Usuario)
  ORV_CAMPO_TEXTO(Codoper)
  ORV_CAMPO_TEXTO(Contapgto)
  ORV_CAMPO_TEXTO(Codagenpgto)
  ORV_CAMPO_TEXTO(Estornado)
  ORV_CAMPO_TEXTO(Codbancoant)
  ORV_CAMPO_TEXTO(Codcartant)
  ORV_CAMPO_TEXTO(Codbancoat)
  ORV_CAMPO_TEXTO(Codcartat)
  ORV_CAMPO_TEXTO(Numord2)
  ORV_CAMPO_INTEIRO(Ordemliqreceber)
  ORV_CAMPO_INTEIRO(Codliqvalor)
  ORV_CAMPO_TEXTO(Codempresamov)
  ORV_CAMPO_INTEIRO(Codliqintegrada)
  ORV_CAMPO_TEXTO(Nossonumero)
  ORV_CAMPO_TEXTO(Agenciaat)
  ORV_CAMPO_TEXTO(Contaat)
  ORV_CAMPO_INTEIRO(Sequenciaenceliq)
  ORV_CAMPO_TEXTO(Numseqecf)

public:
  TMovirec();
  // The payment method of CODFORMAPGTO: an empty one of its own while the
  // movement names none; none when the code it names has no row in FORPGTO.
  // Test it before reading it.
  const std::shared_ptr<TForpgto>& GetForpgto() const { return FForpgto; }
  void SetForpgto(std::shared_ptr<TForpgto> forpgto) { FForpgto = std::move(forpgto); }

private:
  std::shared_ptr<TForpgto> FForpgto;
};

// Receivable movements read in a list, in the order the query returned them.
class TColMovirec : public TColecao<TMovirec> {
public:
  TMovirec* GetItem(int indice) const { return Items(indice); }
  using TColecao<TMovirec>::Add;
  void Add(std::unique_ptr<TMovirec> item) { TColecao<TMovirec>::Add(std::move(item)); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColMovirec>(); }
};

// The common base of the DAO filter objects.
class TBaseFiltro {
public:
  virtual ~TBaseFiltro() = default;
};

// The conditions of a liquidation search, as typed in the receipt reprint;
// an empty text sets no condition. The three liquidation numbers must be
// whole numbers; the dates are "dd/mm/yyyy".
class TFiltroMovirec : public TBaseFiltro {
public:
  QString Coddocto;
  QString Ordemliqreceber;
  QString Codliqvalor;
  QString Codliqintegrada;
  QString Codcliente;
  QString DataInicial;
  QString DataFinal;
};
