#pragma once
// One material's PIS/COFINS in an entry invoice (TClassPisCofins) and the
// list of them (TClassColPisCofins), which owns its entries.
#include <QString>
#include <memory>
#include <vector>

class TClassPisCofins {
public:
  virtual ~TClassPisCofins() = default;

  QString CodProduto;
  double Quantidade = 0;
  // Goods value of the material (quantity times price, less the item discount
  // when the caller applies it).
  double ValorBase = 0;
  double ValorIpi = 0;
  QString CstPis;
  double AliqPis = 0;
  // The amounts as stored in the invoice item; never computed here.
  double ValorPis = 0;
  bool PisST = false;
  QString CstCofins;
  double AliqCofins = 0;
  double ValorCofins = 0;
  bool CofinsST = false;

  // ValorBase plus BaseAdicional, rounded half away from zero to 2 decimals.
  virtual double FBaseCalculo() const;
  // The base times the rate / 100, rounded the same way.
  double FValorPis() const;
  double FValorCofins() const;

  double BaseAdicional() const { return m_baseAdicional; }
  void SetBaseAdicional(double valor) { m_baseAdicional = valor; }

private:
  // The material's share of the invoice's IPI, ICMS-ST, freight, charges and
  // discounts, added to the base.
  double m_baseAdicional = 0;
};

class TClassColPisCofins {
public:
  int Count() const { return int(m_itens.size()); }
  TClassPisCofins* GetItem(int indice) const { return m_itens.at(size_t(indice)).get(); }
  // Appends the entry (taking it over); the index it took.
  int Add(std::unique_ptr<TClassPisCofins> item);
  // Count minus one; -1 when empty.
  int UltimoIndice() const { return Count() - 1; }
  // Removes and frees the entry at the index.
  void Delete(int indice);
  // Frees every entry, last first.
  void Limpa();

private:
  std::vector<std::unique_ptr<TClassPisCofins>> m_itens;
};
