#pragma once
// The stock of a serial-controlled product: one entry per serial number in
// stock. Every entry answers the number of pieces as its available quantity.
#include "commerce/stock/UContser.h"
#include "commerce/stock/UEstoqueLista.h"

class TEstoqueSerie : public TEstoqueLista<TColContser> {
public:
  using TEstoqueLista::TEstoqueLista;

  QString getCodigo(int indice) override;
  QString getDescricao(int indice) override;
  double getQuantidadeReservada(int indice) override;
  // The number of pieces in the list, whatever the position.
  double getQuantidadeDisponivel(int indice) override;
  double getQuantidade(int indice) override;
  double getPreco(int indice) override;
  QString getFornecedor(int indice) override;
};
