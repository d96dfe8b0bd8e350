#pragma once
// A carrier (one TRANSPT row as the orders and the freight documents read
// it) and its reader.
#include <QString>
#include <memory>

class TConexaoBanco;

class TTranspt {
public:
  TTranspt() { Limpar(); }
  // Every text empty and the e-commerce id 0.
  void Limpar();

  QString Codtranspt, Nome, Codemfornece, Cadfornecedor, Pessoa_fj, Cgccpf, Inscest, Inscmunicipal;
  QString Endereco, Numero, Bairro, Codcidade, Estado, Cep;
  QString Contato, Fone, Fax, Email, Homepage, Localatuacao, Refcomercial, Placa, Transporteproprio, Observacao;
  int Idtransptecom = 0;
  QString Integraecom;
};

// Reads carriers on a connection it does not own; database errors pass unchanged.
class TTransptDao {
public:
  explicit TTransptDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The carrier of a code (bound); none when TRANSPT has no row for it.
  std::unique_ptr<TTranspt> Buscar(const QString& codTranspt);

private:
  TConexaoBanco* FConexao;
};
