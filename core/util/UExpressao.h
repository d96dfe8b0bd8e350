#pragma once
// Formula evaluator of the cost-price, sale-price and accounting formulas.
// CreateExpression parses a formula into a tree of typed nodes; reading the
// root (AsString, AsFloat, AsInteger, AsBoolean) evaluates it, again at every
// reading. Identifiers that are not built in go to a resolver the caller
// supplies, which usually answers a literal with a current value.
//
// The node classes form one family and live together in this module.
//
// Language: four types (String < Float < Integer < Boolean; the common type
// of two operands is the lower one), the operators below, IF, the casts
// STRING, FLOAT and BOOLEAN, the mathematical functions TRUNC, ROUND, ABS,
// ARCTAN, COS, EXP, FRAC, INT, LN, PI, SIN, SQR, SQRT, POWER and the text
// functions UPPER, LOWER, COPY, POS, LENGTH. Messages are those users have
// always seen from it, in English ("Unknown Identifier X", "Syntax error").
#include "core/base/UExcecao.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

enum class TExprType { ttString, ttFloat, ttInteger, ttBoolean };

enum class TOperator {
  opNot, opExp, opMult, opDivide, opDiv, opMod, opAnd, opShl, opShr, opPlus, opMinus,
  opOr, opXor, opEq, opNEQ, opLT, opGT, opLTE, opGTE
};

// Names used in messages: "String", "Float", "Integer", "Boolean"; "opNot" ... "opGTE".
QString NomeTipo(TExprType tipo);
QString NomeOperador(TOperator op);

class EExpression : public EErro {
public:
  using EErro::EErro;
  QString nomeClasse() const override { return QStringLiteral("EExpression"); }
};

class TExpression {
public:
  virtual ~TExpression() = default;
  TExpression(const TExpression&) = delete;
  TExpression& operator=(const TExpression&) = delete;

  // A value is read as its own type or any wider one (Boolean -> Integer ->
  // Float -> String), never narrower.
  QString AsString() const;
  double AsFloat() const;
  qint32 AsInteger() const;
  bool AsBoolean() const;
  TExprType ExprType() const;

  // Levels of nodes from this one down to the deepest leaf.
  int Profundidade() const { return m_profundidade; }

protected:
  TExpression() = default;
  // Readings a node class gives itself; the defaults apply the widening
  // rules above and fail with "Cannot read <type> as ...".
  virtual QString lerTexto() const;
  virtual double lerReal() const;
  virtual qint32 lerInteiro() const;
  virtual bool lerLogico() const;
  virtual TExprType tipo() const = 0;

  void defineProfundidade(int profundidade);

private:
  int m_profundidade = 1;
};

class TStringLiteral : public TExpression {
public:
  explicit TStringLiteral(QString valor) : m_valor(std::move(valor)) {}
protected:
  QString lerTexto() const override { return m_valor; }
  TExprType tipo() const override { return TExprType::ttString; }
private:
  QString m_valor;
};

class TFloatLiteral : public TExpression {
public:
  explicit TFloatLiteral(double valor) : m_valor(valor) {}
protected:
  double lerReal() const override { return m_valor; }
  TExprType tipo() const override { return TExprType::ttFloat; }
private:
  double m_valor;
};

class TIntegerLiteral : public TExpression {
public:
  explicit TIntegerLiteral(qint32 valor) : m_valor(valor) {}
protected:
  qint32 lerInteiro() const override { return m_valor; }
  TExprType tipo() const override { return TExprType::ttInteger; }
private:
  qint32 m_valor;
};

class TBooleanLiteral : public TExpression {
public:
  explicit TBooleanLiteral(bool valor) : m_valor(valor) {}
protected:
  bool lerLogico() const override { return m_valor; }
  TExprType tipo() const override { return TExprType::ttBoolean; }
private:
  bool m_valor;
};

// NOT, + or - applied to one operand.
class TUnaryOp : public TExpression {
public:
  TUnaryOp(TOperator op, std::unique_ptr<TExpression> operando);
protected:
  QString lerTexto() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override;
private:
  TOperator m_op;
  std::unique_ptr<TExpression> m_operando;
  TExprType m_tipoOperando;
};

// ^ * / DIV MOD AND SHL SHR + - OR XOR.
class TBinaryOp : public TExpression {
public:
  TBinaryOp(TOperator op, std::unique_ptr<TExpression> esquerda, std::unique_ptr<TExpression> direita);
protected:
  QString lerTexto() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override;
private:
  TOperator m_op;
  std::unique_ptr<TExpression> m_esquerda;
  std::unique_ptr<TExpression> m_direita;
  TExprType m_tipoComum;
};

// = <> < > <= >=, always Boolean.
class TRelationalOp : public TExpression {
public:
  TRelationalOp(TOperator op, std::unique_ptr<TExpression> esquerda, std::unique_ptr<TExpression> direita);
protected:
  bool lerLogico() const override;
  TExprType tipo() const override { return TExprType::ttBoolean; }
private:
  TOperator m_op;
  std::unique_ptr<TExpression> m_esquerda;
  std::unique_ptr<TExpression> m_direita;
};

// The arguments of a function or of a resolved identifier; owns them.
class TParameterList {
public:
  int Count() const { return int(m_itens.size()); }
  const TExpression* Param(int indice) const { return m_itens.at(size_t(indice)).get(); }
  void Add(std::unique_ptr<TExpression> item) { m_itens.push_back(std::move(item)); }
  int Profundidade() const;
private:
  std::vector<std::unique_ptr<TExpression>> m_itens;
};

// A named function with its arguments (possibly none). The arguments are
// checked when the function is read.
class TFunction : public TExpression {
public:
  const QString& Nome() const { return m_nome; }
  int ParameterCount() const { return m_parametros ? m_parametros->Count() : 0; }
  const TExpression* Param(int indice) const { return m_parametros->Param(indice); }
protected:
  TFunction(QString nome, std::unique_ptr<TParameterList> parametros);
  [[noreturn]] void parametroInvalido() const;
private:
  QString m_nome;
  std::unique_ptr<TParameterList> m_parametros;
};

// UPPER, LOWER, COPY (String); POS, LENGTH (Integer).
class TStringExpression : public TFunction {
public:
  enum class Funcao { Upper, Lower, Copy, Pos, Length };
  TStringExpression(Funcao funcao, QString nome, std::unique_ptr<TParameterList> parametros);
protected:
  QString lerTexto() const override;
  qint32 lerInteiro() const override;
  TExprType tipo() const override;
private:
  void confere() const;
  Funcao m_funcao;
};

// TRUNC, ROUND (Integer); ABS, ARCTAN, COS, EXP, FRAC, INT, LN, PI, SIN, SQR,
// SQRT, POWER (Float).
class TMathExpression : public TFunction {
public:
  enum class Funcao { Trunc, Round, Abs, ArcTan, Cos, Exp, Frac, Int, Ln, Pi, Sin, Sqr, Sqrt, Power };
  TMathExpression(Funcao funcao, QString nome, std::unique_ptr<TParameterList> parametros);
protected:
  double lerReal() const override;
  qint32 lerInteiro() const override;
  TExprType tipo() const override;
private:
  void confere() const;
  Funcao m_funcao;
};

// STRING(x), FLOAT(x), BOOLEAN(x): reports the target type and passes every
// reading to the argument unchanged.
class TTypeCast : public TFunction {
public:
  TTypeCast(TExprType alvo, QString nome, std::unique_ptr<TParameterList> parametros);
protected:
  QString lerTexto() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override { return m_alvo; }
private:
  const TExpression& argumento() const;
  TExprType m_alvo;
};

// IF(condition, then, else): the chosen branch is read the same way; its type
// is the chosen branch's type.
class TConditional : public TFunction {
public:
  explicit TConditional(std::unique_ptr<TParameterList> parametros);
protected:
  QString lerTexto() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override;
private:
  const TExpression& escolhido() const;
};

// Receives an identifier (upper case) and its arguments (null when written
// without parentheses) and answers a node, or null when it does not know the
// identifier. A node it answers may take the arguments over (move them).
using TIdentifierResolver =
  std::function<std::unique_ptr<TExpression>(const QString& identificador, std::unique_ptr<TParameterList>& parametros)>;

// The root of the parsed formula; the caller owns the tree. Throws
// EExpression for malformed formulas.
std::unique_ptr<TExpression> CreateExpression(const QString& formula, const TIdentifierResolver& resolver = {});
