#pragma once
// A customer credit (a CREDITOS row): an amount a branch owes a customer,
// which the customer can use in later payments. TIPOREGISTRO "C" is the
// credit as generated, "M" one use of it.
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"
#include <memory>

class TFiliais;

class TCreditos : public TObjeto {
  ORV_CLASSE(TCreditos)
  ORV_CAMPO_TEXTO(Tipodocumento)
  ORV_CAMPO_TEXTO(Documento)
  ORV_CAMPO_TEXTO(Codcliente)
  ORV_CAMPO_TEXTO(Tiporegistro)
  ORV_CAMPO_TEXTO(Tipodocumentobaixa)
  ORV_CAMPO_TEXTO(Documentobaixa)
  ORV_CAMPO_DATA(Datamovimento)
  ORV_CAMPO_REAL(Valormovimento)
  ORV_CAMPO_REAL(Valoraproveitado)
  ORV_CAMPO_TEXTO(Usualteracao)
  ORV_CAMPO_TEXTO(Usuarioinc)
  ORV_CAMPO_DATA(Datahorainc)
  ORV_CAMPO_TEXTO(Formorigemregistro)
  ORV_CAMPO_TEXTO(Numvalecompras)
  ORV_CAMPO_DATA(Validade)
  ORV_CAMPO_REAL(Valorreservado)
  ORV_CAMPO_TEXTO(CodEmpresaOrigem)

public:
  TCreditos();
  ~TCreditos() override;
  // Clears every field but CodEmpresaOrigem; the branch becomes none.
  void Limpar();

  // The branch that granted the credit; it may be shared with other records.
  TFiliais* GetFilial() const { return FFilial.get(); }
  void SetFilial(std::shared_ptr<TFiliais> filial);

  int IdFechamentoCaixa = 0;
  QString Codturno;
  // Set by the caller: what the sale order being paid reserved of this
  // credit. Never read from the table.
  double ValorReservadoPedido = 0;

private:
  std::shared_ptr<TFiliais> FFilial;
};

// Customer credits in the order they were read; the list owns them.
class TColCreditos : public TColecao<TCreditos> {
public:
  TCreditos* GetItem(int indice) const { return Items(indice); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColCreditos>(); }
};
