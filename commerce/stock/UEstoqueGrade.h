#pragma once
// The stock of a product by grid: one entry per COMPPROD row (grid code,
// description, stock, blocked quantity and cost price).
#include "commerce/stock/UCompprod.h"
#include "commerce/stock/UEstoqueLista.h"

class TEstoqueGrade : public TEstoqueLista<TColCompprod> {
public:
  using TEstoqueLista::TEstoqueLista;

  QString getCodigo(int indice) override;
  QString getDescricao(int indice) override;
  double getQuantidadeReservada(int indice) override;
  // ESTOQUE less QUANTBLOQUEADA.
  double getQuantidadeDisponivel(int indice) override;
  double getQuantidade(int indice) override;
  double getPreco(int indice) override;
  QString getFornecedor(int indice) override;
};
