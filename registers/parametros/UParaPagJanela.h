#pragma once
// The columns of the single PARAPAG row that "Parâmetros do Contas a Pagar"
// shows and edits, read and written on the window's connection (not through
// the parameter service, whose cached row stays as it is), and the lookups
// its checks make. Every value goes in as a bound parameter.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TConexaoBanco;

class TParaPagJanela {
public:
  explicit TParaPagJanela(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The 23 columns the window edits, in the order it saves them.
  static const QStringList& colunas();

  // The row's values by column (a null column as an empty text, the integer
  // column as a number); nothing when the table has no row.
  std::optional<QMap<QString, QVariant>> FLer() const;
  // Inserts the row when the table has none, else updates the (only) row:
  // one transaction, the other columns untouched.
  void PGravar(const QMap<QString, QVariant>& valores) const;

  // Whether the operation type exists (of that kind when the kind is not blank).
  bool FTipoOperacaoValido(const QString& codigo, const QString& tipo) const;
  bool FExisteCarteira(const QString& codigo) const;
  bool FExisteBanco(const QString& codigo) const;
  bool FExisteAgencia(const QString& banco, const QString& agencia) const;
  bool FExisteContaCaixa(const QString& conta) const;

  // Code and description pairs for the lookup lists.
  QList<QPair<QString, QString>> FLista(const QString& sql, const QMap<QString, QVariant>& parametros = {}) const;

private:
  bool FExiste(const QString& sql, const QMap<QString, QVariant>& parametros) const;
  TConexaoBanco* m_conexao;
};
