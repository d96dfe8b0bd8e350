#pragma once
// Fixture of the NFS-e printing and e-mail tests: branch "01" in a city with
// its municipality code, a customer with its complement, an invoice "123"
// of series "1" issued from order VP/000010 and its NFS-e "555" (batch 7,
// status 5), and a designer that keeps what it was asked to draw and writes
// a small PDF holding the texts it was given.
#include "UNFeTeste.h"
#include "fiscal/nfse/UDmImprimeNFSe.h"
#include <QStringList>

class TDesenhistaTesteNFSe : public TDesenhistaNFSe {
public:
  struct TPedido {
    TLayout layout;
    QString caminho; // empty when printed
    int linhas;
    QString exibirLista, clienteTelefonia;
  };
  void PImprime(const TDmImprimeNFSe& dados, TLayout layout) override;
  void PGeraPdf(const TDmImprimeNFSe& dados, const QString& caminho) override;
  QList<TPedido> pedidos;
};

class TesteNFSe : public TesteNFe {
protected:
  void SetUp() override;
  void TearDown() override;
  // An item of invoice 123 (product created when missing), with a free description when given.
  void item(int idItem, const QString& codProd, double quantidade, double total, const QString& livre = {});
  // A receivable of the customer.
  void receber(const QString& documento, const QString& numDocOrig, const QDate& vencimento, double valor);
  std::shared_ptr<TDesenhistaTesteNFSe> desenhista;
};
