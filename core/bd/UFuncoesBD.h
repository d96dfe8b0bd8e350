#pragma once
// One-off lookups on any connection: a column of the first matching row,
// whether such a row exists, generator values, and whether a table or a
// column exists.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TConexaoBanco;

// A looked-up value.
class TResult {
public:
  explicit TResult(QVariant valor = {}) : m_valor(std::move(valor)) {}
  const QVariant& Value() const { return m_valor; }
  bool IsNull() const { return m_valor.isNull(); }
  QString AsString() const;
  // True only for the texts "S" and "1" (case matters).
  bool AsBoolean() const;

private:
  QVariant m_valor;
};

class TFuncoesBD {
public:
  // Types: "D" date, "F" floating point, "I" integer, "S" text; any other
  // letter leaves that parameter unset.
  static std::unique_ptr<TResult> FBuscaValor(TConexaoBanco* conexao, const QString& tabela, const QStringList& tipos,
                                              const QList<QVariant>& valores, const QStringList& campos,
                                              const QString& campoResultado);
  static bool FExisteRegistro(TConexaoBanco* conexao, const QString& tabela, const QStringList& tipos,
                              const QList<QVariant>& valores, const QStringList& campos);
  static qint64 FValorGenerator(TConexaoBanco* conexao, const QString& generator, bool somenteLeitura = false);
  static bool FExisteTabela(TConexaoBanco* conexao, const QString& tabela);
  static bool FExisteCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo);
};
