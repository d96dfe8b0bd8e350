#pragma once
// Expression language of the user-defined reports: Portuguese keywords, five
// value types (text, date/time, real, integer, logical) and null values.
// Columns, band fields, group breaks and user functions are computed with it.
// It lives in its own namespace: the price and accounting formula evaluator
// of core/util has classes of the same names and a different language.
#include "core/base/UExcecao.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ExprRelatorio {

enum class TExprType { ttString = 0, ttDateTime = 1, ttFloat = 2, ttInteger = 3, ttBoolean = 4 };

enum class TOperator {
  opNot = 0, opExp, opMult, opDivide, opDiv, opMod, opAnd, opShl, opShr, opPlus,
  opMinus, opOr, opXor, opEq, opNEq, opLT, opGT, opLTE, opGTE
};

QString NomeTipo(TExprType tipo);
QString NomeOperador(TOperator op);
// A node of type `tipo` can be given where `alvo` is expected.
bool PodeLerComo(TExprType tipo, TExprType alvo);

// Page counter of the banded print; 0 before any banded print.
extern int PaginaRelatorio;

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

  QString AsString() const;
  double AsDateTime() const;
  double AsFloat() const;
  qint32 AsInteger() const;
  bool AsBoolean() const;
  TExprType ExprType() const;
  bool IsNull() const;
  void SetNull(bool nulo = true);

  // Levels of nodes from this one down to the deepest leaf.
  int Profundidade() const { return m_profundidade; }

protected:
  TExpression() = default;
  // Reads of a node class; the defaults follow the node's result type.
  virtual QString lerTexto() const;
  virtual double lerDataHora() const;
  virtual double lerReal() const;
  virtual qint32 lerInteiro() const;
  virtual bool lerLogico() const;
  virtual TExprType tipo() const = 0;
  virtual bool nulo() const { return m_nulo; }
  // Composite nodes: depth from their operands (fails on a tree too deep).
  void defineProfundidade(std::initializer_list<const TExpression*> filhos);
  void defineProfundidade(int profundidade);
  void limpaNulo() { m_nulo = false; }

private:
  bool m_nulo = true;
  int m_profundidade = 1;
  mutable std::optional<TExprType> m_tipo;
  mutable std::optional<bool> m_nuloCalculado;
  friend class TUserExpression;
};

using PExpression = std::shared_ptr<TExpression>;

class TStringLiteral : public TExpression {
public:
  explicit TStringLiteral(QString valor);
protected:
  QString lerTexto() const override;
  double lerDataHora() const override;
  TExprType tipo() const override { return TExprType::ttString; }
private:
  QString m_valor;
};

class TDateTimeLiteral : public TExpression {
public:
  explicit TDateTimeLiteral(double valor);
protected:
  double lerDataHora() const override;
  double lerReal() const override;
  TExprType tipo() const override { return TExprType::ttDateTime; }
private:
  double m_valor;
};

class TFloatLiteral : public TExpression {
public:
  explicit TFloatLiteral(double valor);
protected:
  double lerReal() const override;
  TExprType tipo() const override { return TExprType::ttFloat; }
private:
  double m_valor;
};

class TIntegerLiteral : public TExpression {
public:
  explicit TIntegerLiteral(qint32 valor);
protected:
  qint32 lerInteiro() const override;
  double lerReal() const override;
  TExprType tipo() const override { return TExprType::ttInteger; }
private:
  qint32 m_valor;
};

class TBooleanLiteral : public TExpression {
public:
  explicit TBooleanLiteral(bool valor);
protected:
  bool lerLogico() const override;
  TExprType tipo() const override { return TExprType::ttBoolean; }
private:
  bool m_valor;
};

class TUnaryOp : public TExpression {
public:
  TUnaryOp(TOperator op, PExpression operando);
protected:
  QString lerTexto() const override;
  double lerDataHora() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override;
  bool nulo() const override;
private:
  TOperator m_op;
  PExpression m_operando;
};

class TBinaryOp : public TExpression {
public:
  TBinaryOp(TOperator op, PExpression esquerdo, PExpression direito);
protected:
  QString lerTexto() const override;
  double lerDataHora() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override;
  bool nulo() const override;
private:
  TExprType tipoOperandos() const;
  double calculaReal() const;
  TOperator m_op;
  PExpression m_esq;
  PExpression m_dir;
};

class TRelationalOp : public TExpression {
public:
  TRelationalOp(TOperator op, PExpression esquerdo, PExpression direito);
protected:
  bool lerLogico() const override;
  TExprType tipo() const override { return TExprType::ttBoolean; }
  bool nulo() const override { return false; }
private:
  TOperator m_op;
  PExpression m_esq;
  PExpression m_dir;
};

// Argument nodes of a function call. A node may be held by more than one
// list (a user function's argument is also a node of its body), so the lists
// share ownership.
class TParameterList {
public:
  int Count() const { return int(m_itens.size()); }
  const PExpression& Param(int i) const { return m_itens.at(size_t(i)); }
  void Add(PExpression item) { m_itens.push_back(std::move(item)); }
  int Profundidade() const;
private:
  std::vector<PExpression> m_itens;
};

using PParameterList = std::shared_ptr<TParameterList>;

class TFunction : public TExpression {
public:
  const TParameterList* Parametros() const { return m_params.get(); }
  int ParameterCount() const { return m_params ? m_params->Count() : 0; }
  const PExpression& Param(int i) const { return m_params->Param(i); }
protected:
  explicit TFunction(PParameterList params);
  PParameterList m_params;
};

class TMathExpression : public TFunction {
public:
  enum Funcao { Trunca, Arredonda, Abs, ArcTan, Cos, Exp, Frac, Int, Ln, Pi, Sen, Quadrado, Raiz, Eleva, Juros };
  TMathExpression(int funcao, PParameterList params);
  static QStringList Nomes();
protected:
  qint32 lerInteiro() const override;
  double lerReal() const override;
  TExprType tipo() const override;
  bool nulo() const override;
private:
  void verifica() const;
  int m_funcao;
};

class TStringExpression : public TFunction {
public:
  enum Funcao { Maiusc, Minusc, Copia, Pos, Tamanho };
  TStringExpression(int funcao, PParameterList params);
  static QStringList Nomes();
protected:
  QString lerTexto() const override;
  qint32 lerInteiro() const override;
  TExprType tipo() const override;
  bool nulo() const override;
private:
  void verifica() const;
  int m_funcao;
};

class TTypeCast : public TFunction {
public:
  TTypeCast(TExprType alvo, PParameterList params);
  static QStringList Nomes();
protected:
  QString lerTexto() const override;
  double lerDataHora() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override { return m_alvo; }
  bool nulo() const override { return m_nuloInicial; }
private:
  const TExpression& arg() const { return *Param(0); }
  TExprType m_alvo;
  bool m_nuloInicial;
};

class TConditional : public TFunction {
public:
  explicit TConditional(PParameterList params);
protected:
  QString lerTexto() const override;
  double lerDataHora() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override;
  bool nulo() const override;
private:
  const TExpression& escolhido() const;
};

// One row of GRel_Funcoes: parameter-type letters and body.
struct TFuncaoUsuario {
  QString tipoParam;
  QString formula;
};
// The user functions known to a parse, by NomeFuncao (upper case).
using TFuncoesRelatorio = QHash<QString, TFuncaoUsuario>;

// Resolver of identifiers: (identifier in upper case, argument list or none)
// -> a node or none. A context object is bound into the callable.
using TResolver = std::function<PExpression(const QString& identificador, const PParameterList& params)>;

class TUserExpression : public TFunction {
public:
  TUserExpression(QString nome, QString tipoParam, const QString& formula, PParameterList params,
                  const TFuncoesRelatorio* funcoes, TResolver resolver);
protected:
  QString lerTexto() const override;
  double lerDataHora() const override;
  double lerReal() const override;
  qint32 lerInteiro() const override;
  bool lerLogico() const override;
  TExprType tipo() const override;
  bool nulo() const override;
private:
  void verifica() const;
  const TExpression& corpo() const;
  QString m_nome;
  QString m_tipoParam;
  PExpression m_corpo;
};

// Parses `texto`; any failure comes as an EExpression
// "Erro ao interpretar a expressão <texto>:\r<motivo>".
PExpression ParseReportExpression(const QString& texto, const TFuncoesRelatorio* funcoes = nullptr,
                                  const TResolver& resolver = {});

// Texts of values as the reports show them.
QString TextoDataHora(double valor);
QString TextoReal(double valor);

} // namespace ExprRelatorio
