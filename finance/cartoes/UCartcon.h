#pragma once
// Card and agreement administrators (CARTCON rows) with their per-branch
// complements (CARTCONCOMPL), and the card brands and brand products. Read
// only: the registers write these tables.
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"
#include <memory>

// The contract rate of an administrator at one branch.
class TCartconcompl : public TObjeto {
  ORV_CLASSE(TCartconcompl)
  ORV_CAMPO_TEXTO(Codigo)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_REAL(Txcontrato)
};

// The complements of one administrator; the list owns them.
class TColCartconcompl : public TColecao<TCartconcompl> {
public:
  TCartconcompl* GetItem(int indice) const { return Items(indice); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColCartconcompl>(); }
};

// A card operator or agreement partner through which customers pay: its
// fees, terms and accounts. A new one has empty texts, zero numbers,
// ModeloCartao -1 (not set) and an empty complement list of its own, which
// it frees with its complements.
class TCartcon : public TObjeto {
  ORV_CLASSE(TCartcon)
  ORV_CAMPO_TEXTO(Codigo)
  ORV_CAMPO_TEXTO(Tipo)
  ORV_CAMPO_TEXTO(Nome)
  ORV_CAMPO_REAL(Percdesc)
  ORV_CAMPO_TEXTO(Telefone)
  ORV_CAMPO_TEXTO(Contato)
  ORV_CAMPO_TEXTO(Codcliente)
  ORV_CAMPO_TEXTO(Observacao)
  ORV_CAMPO_TEXTO(Codprazo)
  ORV_CAMPO_INTEIRO(Diavencimento)
  ORV_CAMPO_TEXTO(Credauto)
  ORV_CAMPO_TEXTO(Codbanco)
  ORV_CAMPO_TEXTO(Codagen)
  ORV_CAMPO_TEXTO(Conta)
  ORV_CAMPO_REAL(Outrastxs)
  ORV_CAMPO_REAL(Vlrcomprovante)
  ORV_CAMPO_TEXTO(Contacxa)
  ORV_CAMPO_REAL(Taxadefl)
  ORV_CAMPO_INTEIRO(Bandeira)
  ORV_CAMPO_TEXTO(Centrocusto)
  ORV_CAMPO_INTEIRO(Diascompensacao)
  ORV_CAMPO_TEXTO(Contacxaretencao)
  ORV_CAMPO_INTEIRO(Numeroparcelas)
  ORV_CAMPO_REAL(Indice)
  ORV_CAMPO_TEXTO(Desativado)
  ORV_CAMPO_TEXTO(Cartaodebito)
  ORV_CAMPO_REAL(Taxamensalantecip)
  ORV_CAMPO_TEXTO(Tipocartao)
  ORV_CAMPO_TEXTO(Importadoportoseguro)
  ORV_CAMPO_DATA(Version)
  ORV_CAMPO_TEXTO(Cod_conv_java)
  ORV_CAMPO_TEXTO(Cod_conv_plano_java)
  ORV_CAMPO_TEXTO(Cod_filial_java)
  ORV_CAMPO_INTEIRO(Id_filial_java)
  ORV_CAMPO_TEXTO(Tipobandeira)
  ORV_CAMPO_TEXTO(Tipo_java)
  ORV_CAMPO_INTEIRO(Formapagamentoecom)
  ORV_CAMPO_INTEIRO(Numeroparcelaecom)
  ORV_CAMPO_INTEIRO(TipoConvenio)
  ORV_CAMPO_INTEIRO(IDOperadora)
  ORV_CAMPO_TEXTO(ContaCxaAntecipacao)
  ORV_CAMPO_INTEIRO(Revisar)
  ORV_CAMPO_INTEIRO(IntegraSmartTef)

public:
  TCartcon();
  ~TCartcon() override;

  int GetModeloCartao() const { return FModeloCartao; }
  void SetModeloCartao(int v) { FModeloCartao = v; }
  // Never none.
  TColCartconcompl* GetColCartconcompl() const { return FColCartconcompl.get(); }
  // Frees the previous list; none gives a new empty one.
  void SetColCartconcompl(std::unique_ptr<TColCartconcompl> lista);

private:
  int FModeloCartao = -1;
  std::unique_ptr<TColCartconcompl> FColCartconcompl;
};

// A card brand of an operator.
class TBandeiracartao : public TObjeto {
  ORV_CLASSE(TBandeiracartao)
  ORV_CAMPO_TEXTO(Codoperadora)
  ORV_CAMPO_TEXTO(Codbandeira)
  ORV_CAMPO_TEXTO(Descricao)
};

// A product of a card brand (credit, debit, ...) of an operator.
class TProdutobandeiracartao : public TObjeto {
  ORV_CLASSE(TProdutobandeiracartao)
  ORV_CAMPO_TEXTO(Codoperadora)
  ORV_CAMPO_TEXTO(Codprodutobandeira)
  ORV_CAMPO_TEXTO(Descricao)

public:
  // The operator's code followed by the product's, each without surrounding
  // blanks: operator 01 and product CRED give "01CRED".
  QString GetHashCode() const { return FCodoperadora.trimmed() + FCodprodutobandeira.trimmed(); }
};
