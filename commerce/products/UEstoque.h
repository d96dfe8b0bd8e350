#pragma once
// The stock of one product in one branch, whatever its control (grid, serial
// number or lot), as a list of entries addressed by a 0-based position. The
// product holds it by shared ownership: the entries live while some holder
// refers to them. A position outside 0 to getQuantidadeItens() - 1 raises an
// index error.
#include <QString>

class TObjeto;

class IEstoque {
public:
  virtual ~IEstoque() = default;

  // Grid code, serial number or lot code.
  virtual QString getCodigo(int indice) = 0;
  // Grid description, serial number, or the lot's manufacturing and expiry dates.
  virtual QString getDescricao(int indice) = 0;
  virtual double getQuantidadeReservada(int indice) = 0;
  virtual double getQuantidadeDisponivel(int indice) = 0;
  virtual double getQuantidade(int indice) = 0;
  virtual double getPreco(int indice) = 0;
  // The record behind the entry (product stock, serial number or lot).
  virtual TObjeto* getItem(int indice) = 0;
  // The lot's supplier; empty for the other controls.
  virtual QString getFornecedor(int indice) = 0;
  virtual int getQuantidadeItens() = 0;
};
