#pragma once
// The product invoices (NFENTRC) reached by the NF-e access keys a freight
// entry carries, for the sale-price update that follows its finalisation:
// number, supplier and whether the invoice's operation moves stock.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TConexaoBanco;

class TAtualizaPrecoVenda {
public:
  QString NumeroNF;
  QString CodFornec;
  // CDOPERC.ATUALEST of the invoice's operation: "S" when it moves stock.
  QString AtualEst;
};

class TColAtualizaPrecoVenda {
public:
  void Add(std::unique_ptr<TAtualizaPrecoVenda> item) { FItens.push_back(std::move(item)); }
  TAtualizaPrecoVenda* GetItem(int indice) const { return FItens.at(std::size_t(indice)).get(); }
  int Count() const { return int(FItens.size()); }

private:
  std::vector<std::unique_ptr<TAtualizaPrecoVenda>> FItens;
};

// Reads on the connection given, which it does not own.
class TAtualizaPrecoVendaDao {
public:
  explicit TAtualizaPrecoVendaDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The invoices of each key in the order of the keys (a key without an
  // invoice adds none); database failures are raised with their message.
  std::unique_ptr<TColAtualizaPrecoVenda> Listar(const QStringList& chaves);

private:
  TConexaoBanco* FConexao;
};
