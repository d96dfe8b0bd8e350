#pragma once
// Runner of stored report queries (texts kept in the database and possibly
// brought from other installations): each runs only as one plain SELECT,
// checked from its prepared statement before anything runs, on a connection
// of the runner's own whose every transaction is read-only, so it can neither
// change data nor join the transaction of another window. Values always go
// in as bound parameters.
#include <QString>
#include <memory>

class TConexaoBanco;
class TConsulta;

class TConsultasSomenteLeitura {
public:
  // The runner's connection points at the same database, with the same
  // credentials, as the model (the shared connection when none is given).
  explicit TConsultasSomenteLeitura(const TConexaoBanco* modelo = nullptr);
  ~TConsultasSomenteLeitura();
  TConsultasSomenteLeitura(const TConsultasSomenteLeitura&) = delete;
  TConsultasSomenteLeitura& operator=(const TConsultasSomenteLeitura&) = delete;

  TConexaoBanco* conexao() const { return m_conexao.get(); }

  // A new query on the runner's connection; the caller owns it.
  std::unique_ptr<TConsulta> novaConsulta() const;

  // Checks the query's text and opens it. The query is moved to the
  // runner's connection first when it is on another one.
  void abrir(TConsulta& consulta) const;

  // Throws, naming the query, unless the text is one plain SELECT.
  void exigirConsulta(const QString& sql, const QString& nome = {}) const;

private:
  std::unique_ptr<TConexaoBanco> m_conexao;
};
