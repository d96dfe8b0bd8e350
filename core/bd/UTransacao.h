#pragma once
// A transaction on a connection (the shared one by default) that is rolled
// back when it goes out of scope without having been confirmed. It joins a
// transaction already running on the connection, as every start does.
class TConexaoBanco;

class TTransacao {
public:
  explicit TTransacao(TConexaoBanco* conexao = nullptr);
  ~TTransacao();
  TTransacao(const TTransacao&) = delete;
  TTransacao& operator=(const TTransacao&) = delete;

  void confirmar();
  void cancelar();
  bool encerrada() const { return m_encerrada; }

private:
  TConexaoBanco* m_conexao;
  bool m_encerrada = false;
};
