#pragma once
// Runs a stored procedure of the database over either of the program's two
// kinds of connection: the newer data-access kind (parameters taken from the
// procedure's definition in the database) or the classic kind (parameters
// given by the caller). Only a TConexaoBanco itself is accepted; any other
// object, a subclass included, is refused with "Objeto de conexão inválido".
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QObject;
class TConexaoBanco;

enum class TDirecaoParametro { Entrada, Saida };

// One parameter of a stored procedure: its name, declared type and direction,
// and its value (an output parameter carries its value after execution).
class TParametroProcedure {
public:
  TParametroProcedure(QString nome, QMetaType::Type tipo, TDirecaoParametro direcao)
    : m_nome(std::move(nome)), m_tipo(tipo), m_direcao(direcao) {}
  const QString& Name() const { return m_nome; }
  QMetaType::Type DataType() const { return m_tipo; }
  TDirecaoParametro Direcao() const { return m_direcao; }
  const QVariant& Value() const { return m_valor; }
  void setValue(const QVariant& v) { m_valor = v; }
  bool IsNull() const { return m_valor.isNull(); }
  int AsInteger() const { return m_valor.toInt(); }
  QString AsString() const { return m_valor.toString(); }

private:
  QString m_nome;
  QMetaType::Type m_tipo;
  TDirecaoParametro m_direcao;
  QVariant m_valor;
};

class TStoredProcBdeDbExpress {
public:
  explicit TStoredProcBdeDbExpress(QObject* conexao);
  ~TStoredProcBdeDbExpress();
  TStoredProcBdeDbExpress(const TStoredProcBdeDbExpress&) = delete;
  TStoredProcBdeDbExpress& operator=(const TStoredProcBdeDbExpress&) = delete;

  // Classic kind: the parameter joins the wrapper's list, handed to the
  // procedure at execution. Newer kind: the parameter is dropped at once.
  void AddParam(std::unique_ptr<TParametroProcedure> parametro);
  void SetStoredProcName(const QString& nome) { m_nome = nome; }
  const QString& GetStoredProcName() const { return m_nome; }
  // Sets the stored name on the procedure and runs it, in whatever
  // transaction the connection has open; the engine's failure passes on unchanged.
  void ExecProc();
  // The procedure's parameter of that name; none when there is no procedure
  // object or no such parameter.
  TParametroProcedure* ParamByName(const QString& nome) const;

private:
  struct TProcedimento;
  TConexaoBanco* m_conexao = nullptr;
  std::unique_ptr<TProcedimento> m_procedimento;
  std::vector<std::unique_ptr<TParametroProcedure>> m_parametros;
  QString m_nome;
};
