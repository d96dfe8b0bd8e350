#pragma once
// The one shared connection to the database that the DAOs, business objects
// and controllers take, its transactions, and private connections for code
// that needs one of its own (background threads).
//
// Where the database is, and with which credentials, comes from the
// environment and the configuration files of the program folder, read in a
// fixed order each time a connection is built (see lerConfiguracao).
#include "core/bd/UConexaoBanco.h"
#include <QString>
#include <memory>
#include <mutex>

struct TConfiguracaoConexao {
  QString caminho;
  QString usuario;
  QString senha;
};

class TConexao {
public:
  static TConexao* getInstancia();
  static TConexao* get() { return getInstancia(); }

  // The shared connection: built on first use, opened again whenever it is
  // found closed.
  TConexaoBanco* getConexao();
  // A new, open connection from the configuration as it is now; the caller owns it.
  TConexaoBanco* novaConexao();
  // Reads the configuration into this instance.
  void carregarConfiguracao();
  // Reads the configuration again and returns the database path.
  QString getCaminhoBanco();

  // Transactions on the given connection, or on the shared one. They do not
  // nest: a start inside a running transaction joins it, and the first commit
  // or rollback ends it for everyone who joined.
  void iniciarTransacao(int idTransacao = 1, TConexaoBanco* conexao = nullptr);
  void confirmarTransacao(int idTransacao = 1, TConexaoBanco* conexao = nullptr);
  void cancelarTransacao(int idTransacao = 1, TConexaoBanco* conexao = nullptr);

  // The configuration sources, in order, from the program folder; throws
  // "Não foi possível conectar ao banco de dados. \r" + cause.
  static TConfiguracaoConexao lerConfiguracao(const QString& pastaPrograma);

  // Closes and forgets the shared connection, so that the next use builds it
  // from the configuration as it is then (a re-created database, tests).
  void descartarConexao();

  QString caminhoBanco() const;
  QString usuario() const;

private:
  TConexao() = default;
  std::unique_ptr<TConexaoBanco> abrir(const TConfiguracaoConexao& cfg);
  void abrirRegistrando(TConexaoBanco* conexao);
  void encerrar(TConexaoBanco* conexao, bool confirmar, const QString& falha);

  mutable std::mutex m_mutex;
  TConfiguracaoConexao m_config;
  TTransactionDesc m_descritor;
  std::unique_ptr<TConexaoBanco> m_compartilhada;
};
