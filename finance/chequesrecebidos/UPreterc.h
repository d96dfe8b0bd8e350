#pragma once
// One received cheque (a PRETERC row): a cheque a customer or another drawer
// handed over, kept in portfolio, deposited, discounted, passed on to a
// supplier or returned unpaid ("S" in CHDEVOLVIDO). Cheques taken in by a
// receivable liquidation sit in the portfolio pseudo-bank "9999" / "999" as
// their custody bank and portfolio.
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"

class TPreterc : public TObjeto {
  ORV_CLASSE(TPreterc)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Codbanco)
  ORV_CAMPO_TEXTO(Codagen)
  ORV_CAMPO_TEXTO(Conta)
  ORV_CAMPO_TEXTO(Numcheque)
  ORV_CAMPO_TEXTO(Marcado)
  ORV_CAMPO_TEXTO(Nomebanco)
  ORV_CAMPO_DATA(Dt_emissao)
  ORV_CAMPO_DATA(Dt_entrada)
  ORV_CAMPO_REAL(Vlrcheque)
  ORV_CAMPO_TEXTO(Historico)
  ORV_CAMPO_TEXTO(Sacado)
  ORV_CAMPO_TEXTO(Codcliente)
  ORV_CAMPO_TEXTO(Lancado)
  ORV_CAMPO_TEXTO(Codmoeda)
  ORV_CAMPO_TEXTO(Vendedor)
  ORV_CAMPO_TEXTO(Numdocorig)
  ORV_CAMPO_TEXTO(Chdevolvido)
  ORV_CAMPO_TEXTO(Cgccpf)
  ORV_CAMPO_TEXTO(Codfornec)
  ORV_CAMPO_INTEIRO(Ordemliqpagar)
  ORV_CAMPO_TEXTO(Telefone)
  ORV_CAMPO_DATA(Dt_baixa)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_INTEIRO(Codliqvalor)
  ORV_CAMPO_TEXTO(Codbancodesconto)
  ORV_CAMPO_REAL(Valordescontado)
  ORV_CAMPO_DATA(Datadesconto)
  ORV_CAMPO_TEXTO(Usuario)
  ORV_CAMPO_TEXTO(Bandamagnetica)
  ORV_CAMPO_TEXTO(Destino)
  ORV_CAMPO_TEXTO(Codbancocustodia)
  ORV_CAMPO_TEXTO(Codcartcustodia)
  ORV_CAMPO_INTEIRO(Numcustodia)
  ORV_CAMPO_DATA(Datacustodia)
  ORV_CAMPO_TEXTO(Codbancocustodiaant)
  ORV_CAMPO_TEXTO(Codcartcustodiaant)
  ORV_CAMPO_INTEIRO(Numcustodiaant)
  ORV_CAMPO_DATA(Datacustodiaant)
  ORV_CAMPO_TEXTO(Tiposervicocdl)
  ORV_CAMPO_TEXTO(Protocolocdl)
  ORV_CAMPO_TEXTO(Numautorizacao)
  ORV_CAMPO_DATA(Dt_estorno)
  ORV_CAMPO_REAL(Juros)
  ORV_CAMPO_TEXTO(Numordreceber)
  ORV_CAMPO_TEXTO(Numordmovirec)
  ORV_CAMPO_TEXTO(Numdocorigped)
  ORV_CAMPO_TEXTO(Numordlancctb)
};

// Received cheques read in a list, in the order the query returned them; the
// list owns them.
class TColPreterc : public TColecao<TPreterc> {
public:
  TPreterc* GetItem(int indice) const { return Items(indice); }
  using TColecao<TPreterc>::Add;
  void Add(std::unique_ptr<TPreterc> item) { TColecao<TPreterc>::Add(std::move(item)); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColPreterc>(); }
};

// One cheque as a liquidation receipt prints it. Dates travel as texts
// "dd/mm/yyyy"; setting the good-for date classifies the cheque.
class TCheque : public TObjeto {
  ORV_CLASSE(TCheque)
public:
  QString Emissao;
  QString Sacador;
  QString Banco;
  QString Agencia;
  QString Conta;
  QString Numero;
  double Valor = 0;

  const QString& GetBomPara() const { return FBomPara; }
  // Stores the good-for date, then sets Tipo from it and Emissao: "PREDATADO"
  // when it is after the issue date, "A VISTA" when it is not, "XX" when
  // either text is not a valid date.
  void SetBomPara(const QString& data);
  const QString& GetTipo() const { return FTipo; }
  void SetTipo(const QString& tipo) { FTipo = tipo; }
  // The drawer's CPF or CNPJ, at most its first 14 characters.
  QString GetCpfCnpj() const { return FCpfCnpj.left(14); }
  void SetCpfCnpj(const QString& v) { FCpfCnpj = v; }

private:
  QString FBomPara;
  QString FTipo;
  QString FCpfCnpj;
};

// The cheques of a receipt; the list owns them.
class TColCheques : public TColecao<TCheque> {
public:
  TCheque* GetItem(int indice) const { return Items(indice); }
  using TColecao<TCheque>::Add;
  void Add(std::unique_ptr<TCheque> item) { TColecao<TCheque>::Add(std::move(item)); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColCheques>(); }
};
