/*
 * Holds the data of one operator and looks it up by user name on a connection supplied by the
 * caller. The result is a detached copy owned by the caller.
 */
#pragma once
// A cash operator (OPERADOR) and its reader.
#include <QString>
#include <memory>

class TConexaoBanco;

class TOperador {
public:
  int getCodOperador() const { return FCodOperador; }
  void setCodOperador(int v) { FCodOperador = v; }
  QString getUsuario() const { return FUsuario; }
  void setUsuario(const QString& v) { FUsuario = v; }
  QString getNome() const { return FNome; }
  void setNome(const QString& v) { FNome = v; }
  // Plain text, not a flag: TLiquidacoesController::OperadorAtivo accepts only "S" as active.
  QString getAtivo() const { return FAtivo; }
  void setAtivo(const QString& v) { FAtivo = v; }
  QString getCodCliente() const { return FCodCliente; }
  void setCodCliente(const QString& v) { FCodCliente = v; }

private:
  int FCodOperador = 0;
  QString FUsuario, FNome, FAtivo, FCodCliente;
};

class TOperadorDAO {
public:
  explicit TOperadorDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  static QString FSql();
  // The operator of that login name; none when there is none.
  std::unique_ptr<TOperador> BuscarPorUsuario(const QString& usuario);

private:
  // Borrowed, not owned: it must stay valid as long as the DAO is used.
  TConexaoBanco* FConexao;
};
