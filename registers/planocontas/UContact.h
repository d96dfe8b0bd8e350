#pragma once
// One account of the chart of accounts (CONTACT) and an owning list of them,
// as the copy of accounts between branches builds them.
#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class TContact {
public:
  TContact() = default;

  int Contaredu = 0;
  QString Contaanal;
  QString Codempresa;
  QString Descricao;
  QString Natlancamentos;
  QString Natsaldo;
  QString Analsint;
  int Grau = 0;
  QString Contaref;
  QString Codalterdata;
  QDate DataCadastro;  // null: the zero date, shown empty
  QString IdentificadorContaContabil;
  int GrupoConta = 0;
  int PatrimonioLiquido = 0;
};

// An ordered list of accounts; it owns its items.
class TColContact {
public:
  int Count() const { return int(m_itens.size()); }
  TContact& Items(int i) { return *m_itens[size_t(i)]; }
  const TContact& Items(int i) const { return *m_itens[size_t(i)]; }
  // Takes the account; returns it.
  TContact& Add(std::unique_ptr<TContact> conta)
  {
    m_itens.push_back(std::move(conta));
    return *m_itens.back();
  }
  void Clear() { m_itens.clear(); }

private:
  std::vector<std::unique_ptr<TContact>> m_itens;
};
