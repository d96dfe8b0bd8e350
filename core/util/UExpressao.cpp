/*
 * Turns a formula text into a tree of TExpression nodes and evaluates that tree on demand.
 * Analisador is a recursive-descent parser that looks one token ahead, and each operator or
 * function node owns its operands. The public readers (AsString, AsFloat and their siblings) count
 * the reading and call the node's own virtual reader, which reads its operands through the public
 * readers again. A node computes values of its own type and leaves other types to the conversions
 * in TExpression. Counters kept per thread bound the work of both parsing and evaluation.
 */
#include "core/util/UExpressao.h"
#include "core/base/UConversao.h"
#include "core/base/UWin1252.h"
#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>

namespace {

// Limits that keep hostile formulas from exhausting the stack or the
// processor: nesting of the text, depth of the tree and the number of node
// readings of one evaluation (a reading may read a node's type, which for IF
// evaluates its condition, so nested IFs could otherwise cost exponential time).
constexpr int kNivelMaximo = 256;
// Needed beside the nesting limit because a chain without parentheses, such as 1+1+1+1, stays at
// one nesting level while each operator makes the tree one level deeper. Evaluation and
// destruction recurse through that depth.
constexpr int kProfundidadeMaxima = 512;
// One tree level can hold more than one open reading: AsString on an Integer node calls AsInteger
// on the same node before it goes down to the operands. That is why this limit, 2048, is a
// multiple of the depth.
constexpr int kChamadasAninhadasMaximas = 4 * kProfundidadeMaxima;
constexpr qint64 kPassosMaximos = 2000000;

const QString kMuitoComplexa = QStringLiteral("Expression too complex");

// Shared by the nodes evaluated or parsed on one thread: the readings now open, the readings
// counted since the last reset, and whether a parse is running. Being thread_local, they need no
// lock.
thread_local int tAninhamento = 0;
thread_local qint64 tPassos = 0;
thread_local bool tAnalisando = false;

// Counts a reading; the count starts again with every outermost reading, or
// once for a whole parse (a parse reads operand types as it builds nodes).
class Leitura {
public:
  Leitura()
  {
    // Inside a parse the count must go on, since the parser makes many separate outermost readings
    // when it asks operands for their types.
    if (tAninhamento == 0 && !tAnalisando) tPassos = 0;
    // Both limits are tested before the nesting count goes up: a constructor that throws gets no
    // destructor call, so an earlier increment would never be undone on this thread.
    if (tAninhamento >= kChamadasAninhadasMaximas || ++tPassos > kPassosMaximos) throw EExpression(kMuitoComplexa);
    ++tAninhamento;
  }
  ~Leitura() { --tAninhamento; }
  Leitura(const Leitura&) = delete;
  Leitura& operator=(const Leitura&) = delete;
};

// Marks the time of a parse. The earlier flag is remembered so that a parse started within another
// one, for example by a resolver, neither restarts the count nor ends the outer parse's marking.
class Analise {
public:
  Analise() : m_anterior(tAnalisando)
  {
    if (!m_anterior) tPassos = 0;
    tAnalisando = true;
  }
  ~Analise() { tAnalisando = m_anterior; }

private:
  bool m_anterior;
};

// Arithmetic failures as the platform reports them.
[[noreturn]] void falhaAritmetica(const char* mensagem) { throw EErro(QString::fromLatin1(mensagem)); }
constexpr const char* kDivisaoPorZero = "Division by zero";
constexpr const char* kEstouroInteiro = "Integer overflow";
constexpr const char* kOperacaoInvalida = "Invalid floating point operation";
constexpr const char* kEstouroReal = "Floating point overflow";
constexpr const char* kDivisaoRealPorZero = "Floating point division by zero";

// A floating-point result checked as the processor would trap it.
double confereReal(double r, std::initializer_list<double> operandos)
{
  bool entradasFinitas = true;
  for (double x : operandos)
    if (!std::isfinite(x)) entradasFinitas = false;
  // Only a result that this very operation spoiled raises an error: 1e200 * 1e200 overflows from
  // finite operands and throws, while an operand that was already infinite or NaN passes its
  // result on.
  if (entradasFinitas) {
    if (std::isnan(r)) falhaAritmetica(kOperacaoInvalida);
    if (std::isinf(r)) falhaAritmetica(kEstouroReal);
  }
  return r;
}

// Checks the domain before std::log, which would return NaN or minus infinity instead of raising
// an error.
double logaritmo(double x)
{
  if (x < 0 || std::isnan(x)) falhaAritmetica(kOperacaoInvalida);
  if (x == 0) falhaAritmetica(kDivisaoRealPorZero);
  return std::log(x);
}

// a ^ b as exp(b * ln(a)): a base of zero or below is outside the logarithm's domain.
double potencia(double base, double expoente)
{
  // Consequences of the logarithm: (-2) ^ 2 is an invalid operation and 0 ^ 2 a division by zero,
  // even though the exponents are whole numbers.
  return confereReal(std::exp(expoente * logaritmo(base)), {base, expoente});
}

// Keeps the low 32 bits, so integer arithmetic wraps around: 2147483647 + 1 gives -2147483648.
// Callers compute in 64 bits first because signed overflow in 32 bits is undefined in C++.
qint32 comoInteiro(qint64 v) { return qint32(quint32(quint64(v))); }

// Result type of an operator for its operand type (the common type of the
// two operands for a binary one).
TExprType tipoResultado(TOperator op, TExprType t)
{
  using O = TOperator;
  bool ok = false;
  TExprType r = t;
  switch (t) {
  case TExprType::ttString: ok = op == O::opPlus; break;
  case TExprType::ttFloat:
    ok = op == O::opExp || op == O::opMult || op == O::opDivide || op == O::opPlus || op == O::opMinus;
    break;
  case TExprType::ttInteger:
    // Integers take each operator that gets here, but ^ and / leave the integers: 7 / 2 is the
    // Float 3.5, while 7 DIV 2 is the Integer 3.
    ok = true;
    if (op == O::opExp || op == O::opDivide) r = TExprType::ttFloat;
    break;
  case TExprType::ttBoolean: ok = op == O::opNot || op == O::opAnd || op == O::opOr || op == O::opXor; break;
  }
  if (!ok) throw EExpression(QStringLiteral("Operator %1 incompatible with %2").arg(NomeOperador(op), NomeTipo(t)));
  return r;
}

// The type with the lower enum value wins, so the order of TExprType is part of the formula
// language; changing it changes how mixed operands are computed and compared.
TExprType tipoComum(TExprType a, TExprType b) { return std::min(a, b); }

} // namespace

QString NomeTipo(TExprType tipo)
{
  switch (tipo) {
  case TExprType::ttString: return QStringLiteral("String");
  case TExprType::ttFloat: return QStringLiteral("Float");
  case TExprType::ttInteger: return QStringLiteral("Integer");
  case TExprType::ttBoolean: return QStringLiteral("Boolean");
  }
  return {};
}

QString NomeOperador(TOperator op)
{
  // Indexed by the enum value, so the names must follow the order of TOperator. The constructors
  // of the binary and relational nodes depend on that order too, through their range tests.
  static const char* const kNomes[] = {"opNot",   "opExp", "opMult", "opDivide", "opDiv", "opMod", "opAnd",
                                       "opShl",   "opShr", "opPlus", "opMinus",  "opOr",  "opXor", "opEq",
                                       "opNEQ",   "opLT",  "opGT",   "opLTE",    "opGTE"};
  return QString::fromLatin1(kNomes[int(op)]);
}

// ---------------------------------------------------------------- TExpression

QString TExpression::AsString() const
{
  // Stays alive during the virtual call, so readings of operands count as nested ones, and the
  // nesting count drops again when an exception passes through. Node code should read other nodes
  // through these public readers to stay counted.
  Leitura l;
  return lerTexto();
}

double TExpression::AsFloat() const
{
  Leitura l;
  return lerReal();
}

qint32 TExpression::AsInteger() const
{
  Leitura l;
  return lerInteiro();
}

bool TExpression::AsBoolean() const
{
  Leitura l;
  return lerLogico();
}

TExprType TExpression::ExprType() const
{
  Leitura l;
  return tipo();
}

void TExpression::defineProfundidade(int profundidade)
{
  // Called from node constructors, so a tree that is too deep fails while it is being built,
  // before a reading can recurse through it.
  if (profundidade > kProfundidadeMaxima) throw EExpression(kMuitoComplexa);
  m_profundidade = profundidade;
}

QString TExpression::lerTexto() const
{
  // Reached when a node does not produce text itself. The node is read in its own type and
  // converted; a String node that ends up here throws, where calling AsString again would recurse
  // without end.
  switch (const TExprType t = ExprType()) {
  case TExprType::ttFloat: return conv::realParaTexto(AsFloat());
  case TExprType::ttInteger: return QString::number(AsInteger());
  case TExprType::ttBoolean: return AsBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  default: throw EExpression(QStringLiteral("Cannot read %1 as String").arg(NomeTipo(t)));
  }
}

double TExpression::lerReal() const
{
  // Float has no case for the same reason: a Float node has to compute its value in its own
  // override. TRUE read as Float gives 1.
  switch (const TExprType t = ExprType()) {
  case TExprType::ttInteger: return AsInteger();
  case TExprType::ttBoolean: return AsBoolean() ? 1 : 0;
  default: throw EExpression(QStringLiteral("Cannot read %1 as Float").arg(NomeTipo(t)));
  }
}

qint32 TExpression::lerInteiro() const
{
  // Only Boolean widens to Integer. A Float is not rounded silently; the formula has to say TRUNC
  // or ROUND.
  const TExprType t = ExprType();
  if (t == TExprType::ttBoolean) return AsBoolean() ? 1 : 0;
  throw EExpression(QStringLiteral("Cannot read %1 as prInteger").arg(NomeTipo(t)));
}

bool TExpression::lerLogico() const
{
  // Nothing converts to Boolean, so a number cannot stand as a condition.
  throw EExpression(QStringLiteral("Cannot read %1 as boolean").arg(NomeTipo(ExprType())));
}

// ------------------------------------------------------------------- TUnaryOp

TUnaryOp::TUnaryOp(TOperator op, std::unique_ptr<TExpression> operando) : m_op(op), m_operando(std::move(operando))
{
  if (op != TOperator::opNot && op != TOperator::opPlus && op != TOperator::opMinus)
    throw EExpression(QStringLiteral("%1 is not simple unary operator").arg(NomeOperador(op)));
  // The depth is checked before the operand's type is read, because that reading may itself
  // descend the tree.
  defineProfundidade(m_operando->Profundidade() + 1);
  // Kept from construction so that asking for the type does not walk the subtree each time. For an
  // operand whose type depends on values, such as IF, it remains the type found at this moment.
  m_tipoOperando = m_operando->ExprType();
}

// Throws when operator and type do not fit. That happens on the first reading or when a parent
// node asks for the type, not in this node's constructor.
TExprType TUnaryOp::tipo() const { return tipoResultado(m_op, m_tipoOperando); }

QString TUnaryOp::lerTexto() const
{
  // Of the unary operators only plus is accepted for String, and it returns the text unchanged.
  if (tipo() == TExprType::ttString) return m_operando->AsString();
  return TExpression::lerTexto();
}

double TUnaryOp::lerReal() const
{
  if (tipo() != TExprType::ttFloat) return TExpression::lerReal();
  const double v = m_operando->AsFloat();
  // NOT cannot get here, since tipoResultado refuses it for Float; what is not minus is plus.
  return m_op == TOperator::opMinus ? -v : v;
}

qint32 TUnaryOp::lerInteiro() const
{
  if (tipo() != TExprType::ttInteger) return TExpression::lerInteiro();
  const qint32 v = m_operando->AsInteger();
  switch (m_op) {
  // Widened before the negation, as -2147483648 has no positive counterpart in 32 bits; it wraps
  // back to itself.
  case TOperator::opMinus: return comoInteiro(-qint64(v));
  // On integers NOT inverts the bits: NOT 0 is -1 and NOT 5 is -6.
  case TOperator::opNot: return ~v;
  default: return v;
  }
}

bool TUnaryOp::lerLogico() const
{
  if (tipo() != TExprType::ttBoolean) return TExpression::lerLogico();
  // NOT is the one unary operator tipoResultado lets through for Boolean, so no test of m_op is
  // needed.
  return !m_operando->AsBoolean();
}

// ------------------------------------------------------------------ TBinaryOp

TBinaryOp::TBinaryOp(TOperator op, std::unique_ptr<TExpression> esquerda, std::unique_ptr<TExpression> direita)
  : m_op(op), m_esquerda(std::move(esquerda)), m_direita(std::move(direita))
{
  // A range test on the enum: everything from opExp to opXor counts as binary, so a new operator's
  // position in TOperator decides which node accepts it.
  if (op < TOperator::opExp || op > TOperator::opXor)
    throw EExpression(QStringLiteral("%1 is not a simple binary operator").arg(NomeOperador(op)));
  defineProfundidade(std::max(m_esquerda->Profundidade(), m_direita->Profundidade()) + 1);
  // Read once here, like the operand type of a unary node, and used by each later reading.
  m_tipoComum = tipoComum(m_esquerda->ExprType(), m_direita->ExprType());
}

TExprType TBinaryOp::tipo() const { return tipoResultado(m_op, m_tipoComum); }

QString TBinaryOp::lerTexto() const
{
  // With String as the common type the only operator left is plus, which joins the texts; an
  // operand of another type is read as text, so a Boolean joins as TRUE or FALSE.
  if (tipo() == TExprType::ttString) return m_esquerda->AsString() + m_direita->AsString();
  return TExpression::lerTexto();
}

double TBinaryOp::lerReal() const
{
  if (tipo() != TExprType::ttFloat) return TExpression::lerReal();
  // Both operands are read as Float even when both are Integer, which is how 7 / 2 becomes 7.0 /
  // 2.0.
  const double a = m_esquerda->AsFloat();
  const double b = m_direita->AsFloat();
  switch (m_op) {
  case TOperator::opExp: return potencia(a, b);
  case TOperator::opMult: return confereReal(a * b, {a, b});
  case TOperator::opPlus: return confereReal(a + b, {a, b});
  case TOperator::opMinus: return confereReal(a - b, {a, b});
  case TOperator::opDivide: {
    // Any failure of the division, a zero divisor included, gives 0.
    if (b == 0) return 0;
    const double r = a / b;
    // A quotient that overflows from finite operands, such as 1e300 / 1e-300, also becomes 0. With
    // an operand already infinite or NaN, the quotient is returned as it is.
    return std::isfinite(r) || !std::isfinite(a) || !std::isfinite(b) ? r : 0;
  }
  default: throw EExpression(QStringLiteral("Internal parser error. Code %1").arg(int(m_op)));
  }
}

qint32 TBinaryOp::lerInteiro() const
{
  if (tipo() != TExprType::ttInteger) return TExpression::lerInteiro();
  const qint32 a = m_esquerda->AsInteger();
  const qint32 b = m_direita->AsInteger();
  switch (m_op) {
  // The product of two 32-bit values fits in 64 bits, then wraps: 65536 * 65536 gives 0.
  case TOperator::opMult: return comoInteiro(qint64(a) * b);
  case TOperator::opPlus: return comoInteiro(qint64(a) + b);
  case TOperator::opMinus: return comoInteiro(qint64(a) - b);
  case TOperator::opDiv:
  case TOperator::opMod:
    // This test and the next must come before the division: dividing by zero, or the lowest
    // integer by -1, is undefined in C++ for both / and %.
    if (b == 0) falhaAritmetica(kDivisaoPorZero);
    if (a == std::numeric_limits<qint32>::min() && b == -1) falhaAritmetica(kEstouroInteiro);
    // Division goes toward zero and the remainder takes the sign of the dividend: -7 DIV 2 is -3
    // and -7 MOD 2 is -1.
    return m_op == TOperator::opDiv ? a / b : a % b;
  case TOperator::opAnd: return a & b;
  case TOperator::opOr: return a | b;
  case TOperator::opXor: return a ^ b;
  // The low five bits of the count are used, since shifting 32 bits by 32 or more is undefined in
  // C++; 1 SHL 33 therefore gives 2.
  case TOperator::opShl: return qint32(quint32(a) << (b & 31));
  // Shifts as unsigned, filling with zeros: -1 SHR 1 is 2147483647.
  case TOperator::opShr: return qint32(quint32(a) >> (b & 31));
  default: throw EExpression(QStringLiteral("Internal parser error. Code %1").arg(int(m_op)));
  }
}

bool TBinaryOp::lerLogico() const
{
  if (tipo() != TExprType::ttBoolean) return TExpression::lerLogico();
  switch (m_op) {
  // The right operand is not read when the left one decides, so an error in it stays silent then.
  // OR works the same way, while XOR needs both sides.
  case TOperator::opAnd: return m_esquerda->AsBoolean() && m_direita->AsBoolean();
  case TOperator::opOr: return m_esquerda->AsBoolean() || m_direita->AsBoolean();
  case TOperator::opXor: return m_esquerda->AsBoolean() != m_direita->AsBoolean();
  default: throw EExpression(QStringLiteral("Internal parser error. Code %1").arg(int(m_op)));
  }
}

// -------------------------------------------------------------- TRelationalOp

TRelationalOp::TRelationalOp(TOperator op, std::unique_ptr<TExpression> esquerda, std::unique_ptr<TExpression> direita)
  : m_op(op), m_esquerda(std::move(esquerda)), m_direita(std::move(direita))
{
  if (op < TOperator::opEq)
    throw EExpression(QStringLiteral("%1 is not relational operator").arg(NomeOperador(op)));
  defineProfundidade(std::max(m_esquerda->Profundidade(), m_direita->Profundidade()) + 1);
}

bool TRelationalOp::lerLogico() const
{
  // -1, 0 or 1 as the left operand is below, equal to or above the right one.
  int c = 0;
  // Unlike in TBinaryOp, the operand types are asked for at each reading, so the kind of
  // comparison follows operands whose type changes with their values.
  switch (tipoComum(m_esquerda->ExprType(), m_direita->ExprType())) {
  case TExprType::ttString: {
    // Byte by byte in the code page, a prefix before a longer text.
    const QByteArray a = win1252::codificar(m_esquerda->AsString());
    const QByteArray b = win1252::codificar(m_direita->AsString());
    // memcmp compares unsigned byte values, so case counts and 'Z' (90) comes before 'a' (97).
    // Only the shared length is compared: 'AB' against 'ABC' gives 0 here and the sizes decide on
    // the next step.
    const int r = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
    c = r != 0 ? (r < 0 ? -1 : 1) : (a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0));
    break;
  }
  case TExprType::ttFloat: {
    const double a = m_esquerda->AsFloat();
    const double b = m_direita->AsFloat();
    // NaN has no order, so <> is true and the other comparisons are false. Without this exit c
    // would stay 0 and NaN would pass as equal.
    if (std::isnan(a) || std::isnan(b)) return m_op == TOperator::opNEQ;
    c = a < b ? -1 : (a > b ? 1 : 0);
    break;
  }
  case TExprType::ttInteger: {
    const qint32 a = m_esquerda->AsInteger();
    const qint32 b = m_direita->AsInteger();
    c = a < b ? -1 : (a > b ? 1 : 0);
    break;
  }
  case TExprType::ttBoolean:
    // Refused before either operand's value is read. The 1 set below therefore just means
    // "different", not "greater".
    if (m_op != TOperator::opEq && m_op != TOperator::opNEQ)
      throw EExpression(QStringLiteral("cannot apply %1 to boolean operands").arg(NomeOperador(m_op)));
    c = m_esquerda->AsBoolean() == m_direita->AsBoolean() ? 0 : 1;
    break;
  }
  switch (m_op) {
  case TOperator::opEq: return c == 0;
  case TOperator::opNEQ: return c != 0;
  case TOperator::opLT: return c < 0;
  case TOperator::opGT: return c > 0;
  case TOperator::opLTE: return c <= 0;
  case TOperator::opGTE: return c >= 0;
  default: throw EExpression(QStringLiteral("Internal parser error. Code %1").arg(int(m_op)));
  }
}

// ----------------------------------------------------------------- functions

int TParameterList::Profundidade() const
{
  int p = 0;
  for (const auto& i : m_itens) p = std::max(p, i->Profundidade());
  return p;
}

TFunction::TFunction(QString nome, std::unique_ptr<TParameterList> parametros)
  : m_nome(std::move(nome)), m_parametros(std::move(parametros))
{
  // The list is null for a name written without parentheses, which then counts as depth 0.
  defineProfundidade((m_parametros ? m_parametros->Profundidade() : 0) + 1);
}

void TFunction::parametroInvalido() const
{
  throw EExpression(QStringLiteral("Invalid parameter to %1").arg(m_nome));
}

TStringExpression::TStringExpression(Funcao funcao, QString nome, std::unique_ptr<TParameterList> parametros)
  : TFunction(std::move(nome), std::move(parametros)), m_funcao(funcao)
{
}

TExprType TStringExpression::tipo() const
{
  // Known from the function alone, without looking at the parameters. A call with wrong parameters
  // can thus be built into a tree; confere() reports it when the value is read.
  return m_funcao == Funcao::Pos || m_funcao == Funcao::Length ? TExprType::ttInteger : TExprType::ttString;
}

void TStringExpression::confere() const
{
  const int n = ParameterCount();
  switch (m_funcao) {
  case Funcao::Upper:
  case Funcao::Lower:
  case Funcao::Length:
    if (n != 1) parametroInvalido();
    break;
  case Funcao::Pos:
    if (n != 2) parametroInvalido();
    break;
  case Funcao::Copy:
    if (n != 3) parametroInvalido();
    // Start and quantity must be whole numbers; Boolean passes because it reads as 1 or 0. The
    // text parameter is not checked here, as AsString does its own conversion or refusal.
    for (int i = 1; i <= 2; ++i) {
      const TExprType t = Param(i)->ExprType();
      if (t != TExprType::ttInteger && t != TExprType::ttBoolean) parametroInvalido();
    }
    break;
  }
}

QString TStringExpression::lerTexto() const
{
  if (tipo() != TExprType::ttString) return TExpression::lerTexto();
  // Has to run before the first Param() call, since the parameter may not exist.
  confere();
  QString s = Param(0)->AsString();
  switch (m_funcao) {
  case Funcao::Upper:
    // Changes the unaccented letters A to Z only, whose two cases lie 32 apart; accented letters
    // stay as they are.
    for (QChar& c : s)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return s;
  case Funcao::Lower:
    for (QChar& c : s)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return s;
  default: {
    // COPY: a start before 1 counts as 1, a start past the end gives nothing.
    const qint64 inicio = std::max<qint64>(Param(1)->AsInteger(), 1);
    const qint64 quantidade = Param(2)->AsInteger();
    if (inicio > s.size() || quantidade <= 0) return {};
    // Positions in formulas start at 1, those of QString at 0: COPY('ABCDE', 2, 3) becomes mid(1,
    // 3) and gives 'BCD'. The quantity is capped by the text's size, which cannot shorten the
    // result.
    return s.mid(qsizetype(inicio - 1), qsizetype(std::min<qint64>(quantidade, s.size())));
  }
  }
}

qint32 TStringExpression::lerInteiro() const
{
  if (tipo() != TExprType::ttInteger) return TExpression::lerInteiro();
  confere();
  if (m_funcao == Funcao::Length) return qint32(Param(0)->AsString().size());
  const QString parte = Param(0)->AsString();
  const QString texto = Param(1)->AsString();
  // Needed because indexOf finds an empty text at position 0, which would be reported as 1.
  if (parte.isEmpty()) return 0;
  // The sought text is the first parameter: POS('C', 'ABC') finds index 2 and gives 3. When it is
  // not found, indexOf returns -1 and the result is 0.
  return qint32(texto.indexOf(parte) + 1);
}

TMathExpression::TMathExpression(Funcao funcao, QString nome, std::unique_ptr<TParameterList> parametros)
  : TFunction(std::move(nome), std::move(parametros)), m_funcao(funcao)
{
}

TExprType TMathExpression::tipo() const
{
  // ABS, INT and SQR are Float even for whole-number parameters, so their results cannot be used
  // with DIV, MOD or the bit operators unless wrapped in TRUNC or ROUND.
  return m_funcao == Funcao::Trunc || m_funcao == Funcao::Round ? TExprType::ttInteger : TExprType::ttFloat;
}

void TMathExpression::confere() const
{
  // PI is normally written without parentheses; a parameter list given to it is ignored and not
  // evaluated.
  if (m_funcao == Funcao::Pi) return;
  const int esperados = m_funcao == Funcao::Power ? 2 : 1;
  if (ParameterCount() != esperados) parametroInvalido();
  for (int i = 0; i < esperados; ++i)
    if (Param(i)->ExprType() == TExprType::ttString) parametroInvalido();
}

double TMathExpression::lerReal() const
{
  if (tipo() != TExprType::ttFloat) return TExpression::lerReal();
  confere();
  if (m_funcao == Funcao::Pi) return 3.141592653589793;
  const double x = Param(0)->AsFloat();
  switch (m_funcao) {
  case Funcao::Abs: return std::fabs(x);
  case Funcao::ArcTan: return std::atan(x);
  case Funcao::Cos: return confereReal(std::cos(x), {x});
  case Funcao::Exp: return confereReal(std::exp(x), {x});
  // Keeps the sign, matching INT: for -2.75, FRAC gives -0.75 and INT gives -2.
  case Funcao::Frac: return x - std::trunc(x);
  case Funcao::Int: return std::trunc(x);
  case Funcao::Ln: return logaritmo(x);
  case Funcao::Sin: return confereReal(std::sin(x), {x});
  case Funcao::Sqr: return confereReal(x * x, {x});
  case Funcao::Sqrt:
    if (x < 0) falhaAritmetica(kOperacaoInvalida);
    return std::sqrt(x);
  case Funcao::Power: return potencia(x, Param(1)->AsFloat());
  default: throw EExpression(QStringLiteral("Internal parser error. Code %1").arg(int(m_funcao)));
  }
}

qint32 TMathExpression::lerInteiro() const
{
  if (tipo() != TExprType::ttInteger) return TExpression::lerInteiro();
  confere();
  // Whole-number parameters pass through double without loss, as it holds 32-bit integers exactly.
  const double x = Param(0)->AsFloat();
  // TRUNC toward zero, ROUND to the nearest with halves to the even neighbour.
  const double r = m_funcao == Funcao::Trunc ? std::trunc(x) : std::nearbyint(x);
  // Must precede the range test: comparisons with NaN are false, so NaN would slip through to a
  // conversion that is undefined in C++. For the rounding itself, ROUND(2.5) is 2 and ROUND(3.5)
  // is 4.
  if (std::isnan(r)) falhaAritmetica(kOperacaoInvalida);
  // The range applies to the rounded value: TRUNC(2147483647.9) is accepted as 2147483647, while
  // ROUND of the same number gives 2147483648 and overflows.
  if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
    falhaAritmetica(kEstouroInteiro);
  return qint32(r);
}

TTypeCast::TTypeCast(TExprType alvo, QString nome, std::unique_ptr<TParameterList> parametros)
  : TFunction(std::move(nome), std::move(parametros)), m_alvo(alvo)
{
}

const TExpression& TTypeCast::argumento() const
{
  if (ParameterCount() != 1) parametroInvalido();
  return *Param(0);
}

// The cast converts nothing itself. It passes the requested reading to its argument, whose own
// conversion rules decide the value or the error; the parameter count is checked at each reading.
QString TTypeCast::lerTexto() const { return argumento().AsString(); }
double TTypeCast::lerReal() const { return argumento().AsFloat(); }
qint32 TTypeCast::lerInteiro() const { return argumento().AsInteger(); }
bool TTypeCast::lerLogico() const { return argumento().AsBoolean(); }

TConditional::TConditional(std::unique_ptr<TParameterList> parametros)
  : TFunction(QStringLiteral("IF"), std::move(parametros))
{
}

const TExpression& TConditional::escolhido() const
{
  // The count is tested first, so Param(0) is not touched in a call with too few parameters.
  if (ParameterCount() != 3 || Param(0)->ExprType() != TExprType::ttBoolean)
    throw EExpression(QStringLiteral("Invalid parameters to If"));
  // Only the chosen branch is handed on, so an error in the other one, such as a division by zero,
  // does not surface.
  return *Param(Param(0)->AsBoolean() ? 1 : 2);
}

// The type is that of the chosen branch, so the two branches may differ in type and merely asking
// for it evaluates the condition.
TExprType TConditional::tipo() const { return escolhido().ExprType(); }
QString TConditional::lerTexto() const { return escolhido().AsString(); }
double TConditional::lerReal() const { return escolhido().AsFloat(); }
qint32 TConditional::lerInteiro() const { return escolhido().AsInteger(); }
bool TConditional::lerLogico() const { return escolhido().AsBoolean(); }

// ------------------------------------------------------------------- parser

namespace {

enum class Tok { Fim, Inteiro, Real, Texto, Identificador, Verdadeiro, Falso, Operador, AbreP, FechaP, Virgula, Outro };

// The kind decides which fields hold data: texto for strings and identifiers, inteiro and real for
// numbers, op for operators. inicio is set for each token and serves the error message in raiz().
struct Token {
  Tok tipo = Tok::Fim;
  qsizetype inicio = 0;
  QString texto;
  qint32 inteiro = 0;
  double real = 0;
  TOperator op = TOperator::opNot;
};

bool letra(QChar c)
{
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// A point may begin or continue a name, so CLIENTE.NOME is one identifier and .5 is a name, not a
// number.
bool inicioIdentificador(QChar c) { return letra(c) || c == QLatin1Char('_') || c == QLatin1Char('.'); }
bool caractereIdentificador(QChar c) { return inicioIdentificador(c) || digito(c); }
bool hexadecimal(QChar c)
{
  const char16_t u = c.unicode();
  return digito(c) || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// Between calls m_tok is the next token not yet used and m_pos the position just after it. Each
// grammar method starts on the first token of its construct and leaves m_tok on the one that
// follows.
class Analisador {
public:
  Analisador(const QString& texto, const TIdentifierResolver& resolver) : m_resolver(resolver)
  {
    // The formula ends at its first NUL character, if it has one.
    const qsizetype nul = texto.indexOf(QChar(0));
    m_s = nul < 0 ? texto : texto.left(nul);
    avanca();
  }

  std::unique_ptr<TExpression> raiz()
  {
    auto e = expressao();
    // Text left over after a complete expression is an error: in "1 2" the message names the 2. A
    // token other than Fim starts inside the text, so at() is within range.
    if (m_tok.tipo != Tok::Fim) throw EExpression(QStringLiteral("%1 not appropriate").arg(m_s.at(m_tok.inicio)));
    return e;
  }

private:
  // Past the end this gives a null character. It matches none of the scanner's tests, so the loops
  // stop there without checking the length themselves.
  QChar em(qsizetype i) const { return i < m_s.size() ? m_s.at(i) : QChar(); }

  void avanca()
  {
    while (m_pos < m_s.size() && m_s.at(m_pos).unicode() >= 1 && m_s.at(m_pos).unicode() <= 32) ++m_pos;
    // Starts from a blank token, so no value of the previous one lingers and reaching the end
    // leaves the kind Fim.
    m_tok = Token();
    m_tok.inicio = m_pos;
    if (m_pos >= m_s.size()) return;
    const QChar c = m_s.at(m_pos);
    if (digito(c)) return numero();
    if (c == QLatin1Char('$')) return hexa();
    if (c == QLatin1Char('\'')) return texto();
    if (inicioIdentificador(c)) return palavra();
    // The symbol is consumed before the switch, so em(m_pos) below looks at the second character
    // of <=, <> and >=.
    ++m_pos;
    auto operador = [this](TOperator op) {
      m_tok.tipo = Tok::Operador;
      m_tok.op = op;
    };
    switch (c.unicode()) {
    case '^': return operador(TOperator::opExp);
    case '*': return operador(TOperator::opMult);
    case '/': return operador(TOperator::opDivide);
    case '+': return operador(TOperator::opPlus);
    case '-': return operador(TOperator::opMinus);
    case '=': return operador(TOperator::opEq);
    case '<':
      if (em(m_pos) == QLatin1Char('=')) { ++m_pos; return operador(TOperator::opLTE); }
      if (em(m_pos) == QLatin1Char('>')) { ++m_pos; return operador(TOperator::opNEQ); }
      return operador(TOperator::opLT);
    case '>':
      if (em(m_pos) == QLatin1Char('=')) { ++m_pos; return operador(TOperator::opGTE); }
      return operador(TOperator::opGT);
    case '(': m_tok.tipo = Tok::AbreP; return;
    case ')': m_tok.tipo = Tok::FechaP; return;
    case ',': m_tok.tipo = Tok::Virgula; return;
    // Not reported here; the parser throws when it meets this token where something else must
    // stand.
    default: m_tok.tipo = Tok::Outro; return;
    }
  }

  void numero()
  {
    const qsizetype ini = m_pos;
    bool ponto = false, expoente = false;
    for (;;) {
      const QChar c = em(m_pos);
      if (digito(c)) {
        ++m_pos;
      } else if (c == QLatin1Char('.')) {
        if (ponto || expoente) throw EExpression(QStringLiteral("Bad numeric format"));
        ponto = true;
        ++m_pos;
      } else if (c == QLatin1Char('E') || c == QLatin1Char('e')) {
        if (expoente) throw EExpression(QStringLiteral("Bad numeric format"));
        expoente = true;
        ++m_pos;
        // Only a minus may precede the exponent's digits: 1E-3 is read, 1E+3 is refused by the
        // next test.
        if (em(m_pos) == QLatin1Char('-')) ++m_pos;
        if (!digito(em(m_pos))) throw EExpression(QStringLiteral("Bad numeric format"));
      } else {
        break;
      }
    }
    const QString t = m_s.mid(ini, m_pos - ini);
    if (t.size() > 28) throw EExpression(QStringLiteral("Bad numeric format"));
    // The way a number is written decides its type: 2 is an Integer, while 2.0 and 2E0 are Float
    // and so do not work with DIV or MOD.
    if (!ponto && !expoente) {
      m_tok.tipo = Tok::Inteiro;
      m_tok.inteiro = conv::textoParaInteiro(t);
      return;
    }
    m_tok.tipo = Tok::Real;
    m_tok.real = conv::textoParaReal(t);
  }

  void hexa()
  {
    const qsizetype ini = ++m_pos;
    while (hexadecimal(em(m_pos))) ++m_pos;
    const QString t = m_s.mid(ini, m_pos - ini);
    if (t.size() > 255) throw EExpression(QStringLiteral("Hex string too long"));
    bool ok = false;
    const quint64 v = t.toULongLong(&ok, 16);
    // A lone $ has no digits and fails here too. Leading zeros are fine, since the value is
    // limited and not the digit count.
    if (t.isEmpty() || !ok || v > 0xFFFFFFFFull) throw EExpression(QStringLiteral("Invalid char in hex number"));
    m_tok.tipo = Tok::Inteiro;
    // The 32 bits are taken as they stand, so $FFFFFFFF is -1.
    m_tok.inteiro = qint32(quint32(v));
  }

  void texto()
  {
    ++m_pos;
    QString r;
    for (;;) {
      if (m_pos >= m_s.size()) throw EExpression(QStringLiteral("Unterminated string"));
      const QChar c = m_s.at(m_pos++);
      if (c == QLatin1Char('\'')) {
        // A quote followed by another stands for one quote in the text, and any other quote ends
        // it: 'D''AGUA' gives D'AGUA.
        if (em(m_pos) != QLatin1Char('\'')) break;
        ++m_pos;
      }
      // Counts the characters kept, so a doubled quote uses up one of the 256.
      if (r.size() >= 256) throw EExpression(QStringLiteral("String too long"));
      r += c;
    }
    m_tok.tipo = Tok::Texto;
    m_tok.texto = r;
  }

  void palavra()
  {
    const qsizetype ini = m_pos;
    while (caractereIdentificador(em(m_pos))) ++m_pos;
    // Upper case from here on: names ignore case, and the resolver receives them in capitals.
    const QString p = m_s.mid(ini, m_pos - ini).toUpper();
    // Two or three characters that begin a keyword are that operator ("NO"
    // is NOT, "SH" is SHL); longer or shorter words never are.
    static const std::pair<const char*, TOperator> kPalavras[] = {
      {"NOT", TOperator::opNot}, {"DIV", TOperator::opDiv}, {"MOD", TOperator::opMod}, {"AND", TOperator::opAnd},
      {"SHL", TOperator::opShl}, {"SHR", TOperator::opShr}, {"OR", TOperator::opOr},   {"XOR", TOperator::opXor},
    };
    if ((p.size() == 2 || p.size() == 3) && QStringLiteral("ADMNOSX").contains(p.at(0))) {
      // The first match wins, so the table's order makes "SH" mean SHL and not SHR. SIN passes the
      // first-letter test above but begins no keyword, and goes on to become an identifier.
      for (const auto& [chave, op] : kPalavras) {
        if (QLatin1String(chave).left(p.size()) == p) {
          m_tok.tipo = Tok::Operador;
          m_tok.op = op;
          return;
        }
      }
    }
    if (p == QLatin1String("TRUE")) m_tok.tipo = Tok::Verdadeiro;
    else if (p == QLatin1String("FALSE")) m_tok.tipo = Tok::Falso;
    else {
      m_tok.tipo = Tok::Identificador;
      m_tok.texto = p;
    }
  }

  bool operadorEntre(std::initializer_list<TOperator> ops) const
  {
    return m_tok.tipo == Tok::Operador && std::find(ops.begin(), ops.end(), m_tok.op) != ops.end();
  }

  // The weakest binding level. AND and OR bind tighter than comparisons, so A = 1 AND B = 2 is
  // read as (A = (1 AND B)) = 2; separate conditions need parentheses.
  std::unique_ptr<TExpression> expressao()
  {
    using O = TOperator;
    auto e = simples();
    while (operadorEntre({O::opEq, O::opNEQ, O::opLT, O::opGT, O::opLTE, O::opGTE})) {
      // Saved because avanca() replaces m_tok.
      const TOperator op = m_tok.op;
      avanca();
      // std::move passes just a reference here, so e still owns the left operand while simples()
      // parses the right one, and it is freed if that throws.
      e = std::make_unique<TRelationalOp>(op, std::move(e), simples());
    }
    return e;
  }

  std::unique_ptr<TExpression> simples()
  {
    using O = TOperator;
    auto e = termo();
    // Each turn wraps the tree built so far as the left operand, which makes the operators
    // left-associative: 10 - 4 - 3 is (10 - 4) - 3, giving 3.
    while (operadorEntre({O::opPlus, O::opMinus, O::opOr, O::opXor})) {
      const TOperator op = m_tok.op;
      avanca();
      e = std::make_unique<TBinaryOp>(op, std::move(e), termo());
    }
    return e;
  }

  std::unique_ptr<TExpression> termo()
  {
    using O = TOperator;
    auto e = potencia();
    // AND belongs to the multiplying operators and OR to the adding ones, so A OR B AND C is A OR
    // (B AND C).
    while (operadorEntre({O::opMult, O::opDivide, O::opDiv, O::opMod, O::opAnd, O::opShl, O::opShr})) {
      const TOperator op = m_tok.op;
      avanca();
      e = std::make_unique<TBinaryOp>(op, std::move(e), potencia());
    }
    return e;
  }

  std::unique_ptr<TExpression> potencia()
  {
    auto e = fator();
    // Powers also group from the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, about 64 and not 512.
    while (operadorEntre({TOperator::opExp})) {
      avanca();
      e = std::make_unique<TBinaryOp>(TOperator::opExp, std::move(e), fator());
    }
    return e;
  }

  std::unique_ptr<TExpression> fator()
  {
    // Parentheses, parameters and repeated signs all recurse through fator(), so counting here
    // bounds the parser's whole recursion. The destructor lowers the count on each way out,
    // exceptions included.
    struct Nivel {
      explicit Nivel(int& n) : m_n(n)
      {
        if (m_n >= kNivelMaximo) throw EExpression(kMuitoComplexa);
        ++m_n;
      }
      ~Nivel() { --m_n; }
      int& m_n;
    } nivel(m_nivel);

    switch (m_tok.tipo) {
    case Tok::Operador: {
      const TOperator op = m_tok.op;
      if (op != TOperator::opNot && op != TOperator::opPlus && op != TOperator::opMinus)
        throw EExpression(QStringLiteral("%1 não permitido aqui.").arg(NomeOperador(op)));
      avanca();
      // The sign applies to the next factor alone, before any ^ is seen, so -2 ^ 2 is (-2) ^ 2.
      return std::make_unique<TUnaryOp>(op, fator());
    }
    case Tok::Inteiro: {
      // The node is built before avanca() overwrites the token that holds the value; the other
      // literals below follow the same order.
      auto e = std::make_unique<TIntegerLiteral>(m_tok.inteiro);
      avanca();
      return e;
    }
    case Tok::Real: {
      auto e = std::make_unique<TFloatLiteral>(m_tok.real);
      avanca();
      return e;
    }
    case Tok::Texto: {
      auto e = std::make_unique<TStringLiteral>(m_tok.texto);
      avanca();
      return e;
    }
    case Tok::Verdadeiro:
    case Tok::Falso: {
      auto e = std::make_unique<TBooleanLiteral>(m_tok.tipo == Tok::Verdadeiro);
      avanca();
      return e;
    }
    case Tok::AbreP: {
      avanca();
      auto e = expressao();
      if (m_tok.tipo != Tok::FechaP) throw EExpression(QStringLiteral(" ) expected"));
      avanca();
      return e;
    }
    case Tok::Identificador: return identificador();
    case Tok::Fim:
    case Tok::FechaP:
    case Tok::Virgula: throw EExpression(QStringLiteral("Unexpected end of factor"));
    default: throw EExpression(QStringLiteral("Syntax error"));
    }
  }

  std::unique_ptr<TExpression> identificador()
  {
    const QString nome = m_tok.texto;
    avanca();
    std::unique_ptr<TParameterList> parametros;
    if (m_tok.tipo == Tok::AbreP) {
      avanca();
      parametros = std::make_unique<TParameterList>();
      for (;;) {
        // At least one parameter is required once a parenthesis opens: for "PI()" this call meets
        // the closing one and throws "Unexpected end of factor".
        parametros->Add(expressao());
        if (m_tok.tipo == Tok::Virgula) {
          avanca();
          continue;
        }
        if (m_tok.tipo != Tok::FechaP) throw EExpression(QStringLiteral("Incorrectly formed parameters"));
        avanca();
        break;
      }
    }
    return constroi(nome, parametros);
  }

  std::unique_ptr<TExpression> constroi(const QString& nome, std::unique_ptr<TParameterList>& parametros)
  {
    using M = TMathExpression::Funcao;
    using S = TStringExpression::Funcao;
    static const std::pair<const char*, M> kMatematicas[] = {
      {"TRUNC", M::Trunc}, {"ROUND", M::Round}, {"ABS", M::Abs}, {"ARCTAN", M::ArcTan}, {"COS", M::Cos},
      {"EXP", M::Exp},     {"FRAC", M::Frac},   {"INT", M::Int}, {"LN", M::Ln},         {"PI", M::Pi},
      {"SIN", M::Sin},     {"SQR", M::Sqr},     {"SQRT", M::Sqrt}, {"POWER", M::Power},
    };
    static const std::pair<const char*, S> kTextos[] = {
      {"UPPER", S::Upper}, {"LOWER", S::Lower}, {"COPY", S::Copy}, {"POS", S::Pos}, {"LENGTH", S::Length},
    };
    // Built-in names are tried before the resolver, which therefore cannot redefine them. The
    // comparison is exact and relies on the capitals made by palavra().
    if (nome == QLatin1String("IF")) return std::make_unique<TConditional>(std::move(parametros));
    if (nome == QLatin1String("STRING")) return std::make_unique<TTypeCast>(TExprType::ttString, nome, std::move(parametros));
    if (nome == QLatin1String("FLOAT")) return std::make_unique<TTypeCast>(TExprType::ttFloat, nome, std::move(parametros));
    if (nome == QLatin1String("BOOLEAN"))
      return std::make_unique<TTypeCast>(TExprType::ttBoolean, nome, std::move(parametros));
    for (const auto& [n, f] : kMatematicas)
      if (nome == QLatin1String(n)) return std::make_unique<TMathExpression>(f, nome, std::move(parametros));
    for (const auto& [n, f] : kTextos)
      if (nome == QLatin1String(n)) return std::make_unique<TStringExpression>(f, nome, std::move(parametros));
    if (m_resolver) {
      // Receives the caller's own parameter pointer, null when the name had no parentheses. An
      // empty result means the name is unknown and leads to the error below.
      auto e = m_resolver(nome, parametros);
      if (e) return e;
    }
    throw EExpression(QStringLiteral("Unknown Identifier %1").arg(nome));
  }

  QString m_s;
  // Held by reference, so the resolver must outlive the Analisador.
  const TIdentifierResolver& m_resolver;
  qsizetype m_pos = 0;
  Token m_tok;
  int m_nivel = 0;
};

} // namespace

std::unique_ptr<TExpression> CreateExpression(const QString& formula, const TIdentifierResolver& resolver)
{
  // Has to exist before the Analisador starts, so that all type readings made while nodes are
  // built share one count.
  Analise analise;
  return Analisador(formula, resolver).raiz();
}
