#pragma once
// One receivable document (a DOCUREC row): a title a customer owes a branch,
// keyed by branch, customer, document type and document code.
// Situations (SITUACAO): "1" open, "2" liquidated, "3" partly liquidated,
// "5" under protest.
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"
#include <memory>

class TBandeiracartao;
class TCartcon;
class TCliente;
class TProdutobandeiracartao;

class TDocurec : public TObjeto {
  ORV_CLASSE(TDocurec)
  ORV_CAMPO_TEXTO(Codempresa)
  // A free slot for a customer code, which the DAO never fills: the customer
  // of the row travels in Cliente.
  ORV_CAMPO_TEXTO(CodCliente)
  ORV_CAMPO_TEXTO(Tipodocto)
  ORV_CAMPO_TEXTO(Coddocto)
  ORV_CAMPO_DATA(Dt_venda)
  ORV_CAMPO_DATA(Dt_emissao)
  ORV_CAMPO_DATA(Dt_vencimento)
  ORV_CAMPO_TEXTO(Codmoeda)
  ORV_CAMPO_REAL(Valorvenda)
  ORV_CAMPO_REAL(Valordocto)
  ORV_CAMPO_REAL(Valordesc)
  ORV_CAMPO_REAL(Valorpago)
  ORV_CAMPO_REAL(Valordevol)
  ORV_CAMPO_TEXTO(Nossonumero)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_TEXTO(Numdocorig)
  ORV_CAMPO_TEXTO(Codbanco)
  ORV_CAMPO_TEXTO(Agencia)
  ORV_CAMPO_TEXTO(Conta)
  ORV_CAMPO_TEXTO(Codvendedor)
  ORV_CAMPO_TEXTO(Codcart)
  ORV_CAMPO_REAL(Comissao)
  ORV_CAMPO_TEXTO(Contacxa)
  ORV_CAMPO_TEXTO(Emitiuboleta)
  ORV_CAMPO_TEXTO(Sist_manu)
  ORV_CAMPO_TEXTO(Situacao)
  ORV_CAMPO_TEXTO(Observacao)
  ORV_CAMPO_TEXTO(Codoper)
  ORV_CAMPO_TEXTO(Ordem)
  ORV_CAMPO_REAL(Quantitens)
  ORV_CAMPO_REAL(Txantecip)
  ORV_CAMPO_REAL(Despadic)
  ORV_CAMPO_TEXTO(Anotacoes)
  ORV_CAMPO_TEXTO(Numdocbco)
  ORV_CAMPO_TEXTO(Tipovinculo)
  // A free slot for an administrator code, which the DAO never fills: the
  // card or agreement administrator of the row travels in Convenio.
  ORV_CAMPO_TEXTO(CodVinculo)
  ORV_CAMPO_TEXTO(Codplanovinculo)
  ORV_CAMPO_TEXTO(Codformavinculo)
  ORV_CAMPO_REAL(Taxaretencao)
  ORV_CAMPO_INTEIRO(Codproj)
  ORV_CAMPO_REAL(Descfinanc)
  ORV_CAMPO_TEXTO(Codcobrador)
  ORV_CAMPO_REAL(Txmanutencao)
  ORV_CAMPO_TEXTO(Gerouremessa)
  ORV_CAMPO_TEXTO(Codautorizacao)
  ORV_CAMPO_TEXTO(Doctoautorizacao)
  ORV_CAMPO_REAL(AcrescimoBoleto)
  ORV_CAMPO_INTEIRO(IncluiDoctoSpedF500)
  ORV_CAMPO_INTEIRO(Status_Boleto)
  ORV_CAMPO_TEXTO(QrCode_Boleto)

public:
  // The customer of the document (CODCLIENTE); reading it while none is
  // linked links an empty customer. One customer may be shared by many
  // documents.
  const std::shared_ptr<TCliente>& GetCliente() const;
  void SetCliente(std::shared_ptr<TCliente> cliente) { FCliente = std::move(cliente); }
  // The card or agreement administrator of CODVINCULO, when there is one;
  // one administrator may be shared by many documents.
  const std::shared_ptr<TCartcon>& GetConvenio() const { return FConvenio; }
  void SetConvenio(std::shared_ptr<TCartcon> convenio) { FConvenio = std::move(convenio); }
  // The card brand and its product: linked by the windows that know them,
  // never by the DAO.
  const std::shared_ptr<TBandeiracartao>& GetBandeira() const { return FBandeira; }
  void SetBandeira(std::shared_ptr<TBandeiracartao> bandeira) { FBandeira = std::move(bandeira); }
  const std::shared_ptr<TProdutobandeiracartao>& GetProdutoBandeira() const { return FProdutoBandeira; }
  void SetProdutoBandeira(std::shared_ptr<TProdutobandeiracartao> produto) { FProdutoBandeira = std::move(produto); }
  // The open balance: (document value - discount) - amount received.
  double GetSaldo() const;
  // Code, type, the customer's code and branch glued together as they are
  // (untrimmed): two records with the same key text are the same document.
  QString chaveTexto() const;

private:
  mutable std::shared_ptr<TCliente> FCliente;
  std::shared_ptr<TCartcon> FConvenio;
  std::shared_ptr<TBandeiracartao> FBandeira;
  std::shared_ptr<TProdutobandeiracartao> FProdutoBandeira;
};

// Receivable documents gathered in a list, in the order they were added.
class TColDocurec : public TColecao<TDocurec> {
public:
  TDocurec* GetItem(int indice) const { return Items(indice); }
  using TColecao<TDocurec>::Add;
  void Add(std::unique_ptr<TDocurec> item) { TColecao<TDocurec>::Add(std::move(item)); }
  // True when some document of the list has the key of `docurec`.
  bool Existe(const TDocurec& docurec) const;
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColDocurec>(); }
};
