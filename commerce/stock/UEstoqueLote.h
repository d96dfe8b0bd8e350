#pragma once
// The stock of a lot-controlled product: one entry per lot with a balance
// (code, manufacturing and expiry dates, free quantity, sale price, supplier).
#include "commerce/stock/UEstoqueLista.h"
#include "commerce/stock/ULotes.h"

class TEstoqueLote : public TEstoqueLista<TColLotes> {
public:
  using TEstoqueLista::TEstoqueLista;

  QString getCodigo(int indice) override;
  // "Fabricação: dd/mm/yyyy - Validade: dd/mm/yyyy".
  QString getDescricao(int indice) override;
  double getQuantidadeReservada(int indice) override;
  // Quantidade less Qtdebaixada less QtdeReservada.
  double getQuantidadeDisponivel(int indice) override;
  double getQuantidade(int indice) override;
  double getPreco(int indice) override;
  QString getFornecedor(int indice) override;
};
