/*
 * Parses a report formula into a tree of shared nodes and evaluates that tree on demand.
 * ParseReportExpression runs a recursive-descent parser that builds literal, operator and function
 * nodes, and asks a resolver supplied by the caller for names it does not know. Values are read
 * through the As... methods, which deal with null first (AsBoolean leaves that to the node) and
 * then call the node's own ler... method, which reads its children in turn. When operand types
 * differ, the lower TExprType decides how both are read. Thread-local counters bound the work of
 * parsing and reading, and failures leave as exceptions.
 */
#include "reporting/reporttool/UExpressaoRelatorio.h"
#include "core/bd/UFiltroDados.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ExprRelatorio {

// PAGINA copies this value into a literal while parsing, so it must be set before the parse;
// changing it later does not alter a tree already built.
int PaginaRelatorio = 0;

namespace {

// Bounds that keep hostile expressions from exhausting stack, processor or
// memory: nesting of the text, depth of the tree, node readings of one
// evaluation (or of one whole parse), user functions expanded inside each
// other and nodes built by one parse.
constexpr int erl_NivelMaximo = 256;
constexpr int erl_ProfundidadeMaxima = 512;
// One tree level can hold several readings open at once: AsString keeps its guard while lerTexto
// opens another for ExprType. The factor leaves room for that, so a tree within the depth limit is
// not refused for its nesting alone.
constexpr int erl_LeiturasAninhadasMaximas = 4 * erl_ProfundidadeMaxima;
constexpr qint64 erl_LeiturasMaximas = 2000000;
constexpr int erl_FuncoesAninhadasMaximas = 32;
constexpr qint64 erl_NosMaximos = 200000;
constexpr int erl_TamanhoNomeFuncao = 16;

const QString erl_MuitoComplexa = QStringLiteral("Expressão complexa demais");

// Being thread_local, these counters keep evaluations on different threads from using up each
// other's limits.
thread_local int erl_aninhamento = 0;
thread_local qint64 erl_leituras = 0;
thread_local int erl_analises = 0;
thread_local qint64 erl_nos = 0;
thread_local QStringList erl_funcoesEmExpansao;

// Guard placed at the start of each public read. It counts the reading for the whole evaluation
// and tracks how many readings are open inside each other.
class ErlLeitura {
public:
  ErlLeitura()
  {
    // Only the outermost reading outside a parse restarts the total. Readings made while parsing,
    // such as the null test in TTypeCast, add to the total of that parse instead.
    if (erl_aninhamento == 0 && erl_analises == 0) erl_leituras = 0;
    // The test comes before the increment of erl_aninhamento because a constructor that throws
    // gets no destructor call; incrementing first would leave the counter one too high for the
    // rest of the thread.
    if (erl_aninhamento >= erl_LeiturasAninhadasMaximas || ++erl_leituras > erl_LeiturasMaximas)
      throw EExpression(erl_MuitoComplexa);
    ++erl_aninhamento;
  }
  ~ErlLeitura() { --erl_aninhamento; }
  ErlLeitura(const ErlLeitura&) = delete;
  ErlLeitura& operator=(const ErlLeitura&) = delete;
};

// One parse; the outermost one starts the counts of readings and nodes.
class ErlAnalise {
public:
  ErlAnalise()
  {
    // A user function's body is parsed while the outer parse is still running. Restarting the
    // counts there would give each expansion a fresh allowance.
    if (erl_analises == 0) {
      erl_leituras = 0;
      erl_nos = 0;
    }
    ++erl_analises;
  }
  ~ErlAnalise() { --erl_analises; }
  ErlAnalise(const ErlAnalise&) = delete;
  ErlAnalise& operator=(const ErlAnalise&) = delete;
};

void erl_contaNo()
{
  // Nodes built while no parse is running are not counted, since no allowance is open for them.
  if (erl_analises > 0 && ++erl_nos > erl_NosMaximos) throw EExpression(erl_MuitoComplexa);
}

// Arithmetic and conversion failures, as the platform's routines report them.
[[noreturn]] void erl_falha(const QString& mensagem) { throw EErro(mensagem); }
const QString erl_DivisaoPorZero = QStringLiteral("Divisão por zero");
const QString erl_EstouroInteiro = QStringLiteral("Estouro de inteiro");
const QString erl_OperacaoInvalida = QStringLiteral("Operação de ponto flutuante inválida");
const QString erl_EstouroReal = QStringLiteral("Estouro de ponto flutuante");

// Passes a finite result through and turns NaN or infinity into an error at the operation that
// produced it, so neither value spreads up the tree.
double erl_real(double v)
{
  if (std::isnan(v)) erl_falha(erl_OperacaoInvalida);
  if (std::isinf(v)) erl_falha(erl_EstouroReal);
  return v;
}

qint32 erl_inteiroDeReal(double v)
{
  // The condition is written as a negated range so that NaN, which fails both comparisons, is
  // refused too. Callers truncate or round first; the cast on its own would drop the fraction.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) erl_falha(erl_EstouroInteiro);
  return qint32(v);
}

// Integer arithmetic wraps at 32 bits: 2147483647 + 1 gives -2147483648. It goes through unsigned
// values because signed overflow is undefined in C++.
qint32 erl_soma(qint32 a, qint32 b) { return qint32(uint32_t(a) + uint32_t(b)); }
qint32 erl_subtrai(qint32 a, qint32 b) { return qint32(uint32_t(a) - uint32_t(b)); }
qint32 erl_multiplica(qint32 a, qint32 b) { return qint32(uint32_t(a) * uint32_t(b)); }

[[noreturn]] void erl_naoLe(TExprType t, const char* como)
{
  throw EExpression(QStringLiteral("Não é possível ler %1 como %2").arg(NomeTipo(t), QString::fromUtf8(como)));
}

[[noreturn]] void erl_erroInterno(int codigo)
{
  throw EExpression(QStringLiteral("Erro interno do interpretador. Código %1").arg(codigo));
}

// Day zero of the date numbers. Whole days are counted from here and the time is the fraction, so
// 2.5 is 01/01/1900 12:00.
const QDate erl_DataBase(1899, 12, 30);
constexpr double erl_DiasMaximos = 2958465.99999; // 31/12/9999

// Joins date and time into one number: 01/01/1900 18:00 is 2 days plus 64800000 / 86400000, that
// is 2.75.
double erl_numeroData(const QDateTime& dt)
{
  const double dias = double(erl_DataBase.daysTo(dt.date()));
  const double fracao = double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
  return dias + fracao;
}

// Rewrites Qt's output with a decimal comma and a short exponent: "1e+20" becomes "1E20" and
// "1.5e-07" becomes "1,5E-7".
QString erl_textoNumero(double v, int digitos)
{
  QString s = QString::number(v, 'g', digitos);
  const int e = s.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    QString sinal;
    if (exp.startsWith(QLatin1Char('+'))) exp.remove(0, 1);
    else if (exp.startsWith(QLatin1Char('-'))) { sinal = QStringLiteral("-"); exp.remove(0, 1); }
    while (exp.size() > 1 && exp.startsWith(QLatin1Char('0'))) exp.remove(0, 1);
    s = mant + QLatin1Char('E') + sinal + exp;
  }
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s;
}

// Tries the formats in order and takes the first one that fits the whole trimmed text. A text with
// a date alone stands for midnight, and empty or unmatched text raises an error.
double erl_textoParaData(const QString& texto)
{
  const QString t = texto.trimmed();
  static const char* const formatos[] = {"dd/MM/yyyy HH:mm:ss", "d/M/yyyy H:m:s", "dd/MM/yyyy HH:mm", "d/M/yyyy H:m",
                                         "dd/MM/yyyy", "d/M/yyyy", "d/M/yy"};
  for (const char* f : formatos) {
    QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
    if (!dt.isValid()) {
      const QDate d = QDate::fromString(t, QString::fromLatin1(f));
      if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (dt.isValid()) return erl_numeroData(dt);
  }
  erl_falha(QStringLiteral("'%1' não é uma data válida").arg(texto));
}

double erl_textoParaReal(const QString& texto)
{
  QString t = texto.trimmed();
  // Text values use a decimal comma and no thousands separator: "1234,56" is accepted and
  // "1.234,56" refused. The point has to be looked for before commas turn into points, or the two
  // could not be told apart.
  bool ok = !t.contains(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  const double v = ok ? t.toDouble(&ok) : 0.0;
  if (!ok || !std::isfinite(v)) erl_falha(QStringLiteral("'%1' não é um valor real válido").arg(texto));
  return v;
}

qint32 erl_textoParaInteiro(const QString& texto)
{
  bool ok = false;
  const qint32 v = texto.trimmed().toInt(&ok);
  if (!ok) erl_falha(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
  return v;
}

// Picks the common type of two operands and relies on the enum running text, date, real, integer,
// logical. Integer with real gives real, and anything with text gives text.
TExprType erl_menor(TExprType a, TExprType b) { return int(a) < int(b) ? a : b; }

bool erl_eh(TOperator op, std::initializer_list<TOperator> ops)
{
  for (TOperator o : ops)
    if (o == op) return true;
  return false;
}

// Result type of an operator applied to operands of type `t`.
TExprType erl_tipoResultado(TOperator op, TExprType t)
{
  using O = TOperator;
  // Each case lists the operators its type accepts; all the others leave the switch and reach the
  // error at the end. Relational operators are in no list, because TRelationalOp does not come
  // through here.
  switch (t) {
  case TExprType::ttString:
    if (op == O::opPlus) return t;
    break;
  case TExprType::ttDateTime:
  case TExprType::ttFloat:
    if (erl_eh(op, {O::opExp, O::opMult, O::opDivide, O::opPlus, O::opMinus})) return t;
    break;
  case TExprType::ttInteger:
    // Division and power of integers give a real: 7 / 2 is 3,5, while 7 DIV 2 stays an integer, 3.
    if (erl_eh(op, {O::opExp, O::opDivide})) return TExprType::ttFloat;
    if (erl_eh(op, {O::opNot, O::opMult, O::opDiv, O::opMod, O::opAnd, O::opShl, O::opShr, O::opPlus, O::opMinus,
                    O::opOr, O::opXor}))
      return t;
    break;
  case TExprType::ttBoolean:
    if (erl_eh(op, {O::opNot, O::opAnd, O::opOr, O::opXor})) return t;
    break;
  }
  throw EExpression(QStringLiteral("Operador %1 é incompatível com %2").arg(NomeOperador(op), NomeTipo(t)));
}

} // namespace

QString NomeTipo(TExprType tipo)
{
  switch (tipo) {
  case TExprType::ttString: return QStringLiteral("Texto");
  case TExprType::ttDateTime: return QStringLiteral("Data/Hora");
  case TExprType::ttFloat: return QStringLiteral("Real");
  case TExprType::ttInteger: return QStringLiteral("Inteiro");
  case TExprType::ttBoolean: return QStringLiteral("Lógico");
  }
  return QString();
}

QString NomeOperador(TOperator op)
{
  // Indexed by the numeric value of TOperator, so the names must stay in the order of the enum.
  static const char* const nomes[] = {"'Not'", "'Exp'", "'Multiplicação'", "'Divisão'", "'Divisão inteira'",
                                      "'Resto'", "'And'", "'Shl'", "'Shr'", "'Mais'", "'Menos'", "'Or'", "'Xor'",
                                      "'Igualdade'", "'Diferença'", "'Menor que'", "'Maior que'",
                                      "'Menor ou igual a'", "'Maior ou igual a'"};
  return QString::fromUtf8(nomes[int(op)]);
}

// Tells whether a value of type `tipo` is accepted where `alvo` is expected. Types later in the
// enum can be read as earlier ones, so an integer passes for a real and everything passes for
// text, but text does not pass for a date nor a date for a real.
bool PodeLerComo(TExprType tipo, TExprType alvo)
{
  if (tipo == TExprType::ttDateTime && alvo == TExprType::ttString) return true;
  if (alvo == TExprType::ttDateTime && (tipo == TExprType::ttFloat || tipo == TExprType::ttInteger)) return true;
  return int(tipo) >= int(alvo);
}

QString TextoDataHora(double valor)
{
  if (!std::isfinite(valor) || std::fabs(valor) > erl_DiasMaximos + 693594.0)
    erl_falha(QStringLiteral("Data/hora inválida"));
  const double inteiro = std::trunc(valor);
  const QDate data = erl_DataBase.addDays(qint64(inteiro));
  QString s = data.toString(QStringLiteral("dd/MM/yyyy"));
  // Rounding to the nearest millisecond absorbs the tiny error of a binary fraction, which could
  // otherwise show one second less. The time is printed only when it is not midnight: 2.5 gives
  // "01/01/1900 12:00:00" and 2 gives "01/01/1900".
  const qint64 ms = qint64(std::llround(std::fabs(valor - inteiro) * 86400000.0));
  if (ms > 0 && ms < 86400000) s += QLatin1Char(' ') + QTime::fromMSecsSinceStartOfDay(int(ms)).toString(QStringLiteral("HH:mm:ss"));
  return s;
}

// Fifteen significant digits hide binary noise: the sum 0.1 + 0.2 prints as "0,3".
QString TextoReal(double valor) { return erl_textoNumero(valor, 15); }

// ---------------------------------------------------------------- base node

QString TExpression::AsString() const
{
  ErlLeitura l;
  // Null is settled before the type is looked at, so a null of any type reads as empty text here
  // and as zero in the numeric readers below.
  if (IsNull()) return QString();
  return lerTexto();
}

double TExpression::AsDateTime() const
{
  ErlLeitura l;
  if (IsNull()) return 0.0;
  return lerDataHora();
}

double TExpression::AsFloat() const
{
  ErlLeitura l;
  if (IsNull()) return 0.0;
  return lerReal();
}

qint32 TExpression::AsInteger() const
{
  ErlLeitura l;
  if (IsNull()) return 0;
  return lerInteiro();
}

// Unlike its siblings, this reader makes no null test. Each lerLogico that can meet a null has to
// return false for it by itself, as TBooleanLiteral, TUnaryOp and TBinaryOp do.
bool TExpression::AsBoolean() const
{
  ErlLeitura l;
  return lerLogico();
}

// The tree keeps the values of one row, so type and null flag are worked out
// once; later reads cost nothing (nested conditionals stay linear).
TExprType TExpression::ExprType() const
{
  if (m_tipo) return *m_tipo;
  ErlLeitura l;
  const TExprType t = tipo();
  // Stored only after tipo() has returned; if it throws, nothing is kept and the next call works
  // the type out again.
  m_tipo = t;
  return t;
}

bool TExpression::IsNull() const
{
  if (m_nuloCalculado) return *m_nuloCalculado;
  ErlLeitura l;
  const bool n = nulo();
  m_nuloCalculado = n;
  return n;
}

// Drops only this node's stored answer. A parent that has already stored its own null flag keeps
// it, so the flag has to be set before the tree is first read.
void TExpression::SetNull(bool nulo)
{
  m_nulo = nulo;
  m_nuloCalculado.reset();
}

// Default text form, built from the reader that matches the node's type. Node classes override
// only the readers that suit them and inherit the conversions from these base versions.
QString TExpression::lerTexto() const
{
  switch (ExprType()) {
  // A node of type text has nothing to convert from, so it must override lerTexto or end in this
  // error.
  case TExprType::ttString: erl_naoLe(TExprType::ttString, "texto");
  case TExprType::ttDateTime: return TextoDataHora(lerDataHora());
  case TExprType::ttFloat: return TextoReal(lerReal());
  case TExprType::ttInteger: return QString::number(lerInteiro());
  case TExprType::ttBoolean: return lerLogico() ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
  }
  return QString();
}

double TExpression::lerDataHora() const
{
  const TExprType t = ExprType();
  // A node of date type must supply its own lerDataHora. The refusal also keeps this method and
  // lerReal, which sends dates back here, from calling each other without end.
  if (t == TExprType::ttString || t == TExprType::ttDateTime) erl_naoLe(t, "data/hora");
  return lerReal();
}

double TExpression::lerReal() const
{
  const TExprType t = ExprType();
  switch (t) {
  case TExprType::ttDateTime: return lerDataHora();
  case TExprType::ttInteger:
  // The conversion climbs one step at a time: a logical value becomes 1 or 0 in lerInteiro and
  // then 1.0 or 0.0 here.
  case TExprType::ttBoolean: return double(lerInteiro());
  default: erl_naoLe(t, "número real");
  }
}

qint32 TExpression::lerInteiro() const
{
  const TExprType t = ExprType();
  if (t == TExprType::ttBoolean) return lerLogico() ? 1 : 0;
  erl_naoLe(t, "inteiro");
}

bool TExpression::lerLogico() const { erl_naoLe(ExprType(), "lógico"); }

// Counts the node and checks its depth as it is built, so an oversized tree stops during
// construction, before any recursive read walks it.
void TExpression::defineProfundidade(int profundidade)
{
  erl_contaNo();
  if (profundidade > erl_ProfundidadeMaxima) throw EExpression(erl_MuitoComplexa);
  m_profundidade = profundidade;
}

// Places a node one level above its deepest child. Chains lean to the left, so 1+1+1+1 gains a
// level with each operator, and the depth limit therefore bounds long chains as well as nested
// ones.
void TExpression::defineProfundidade(std::initializer_list<const TExpression*> filhos)
{
  int maior = 0;
  for (const TExpression* f : filhos)
    if (f) maior = std::max(maior, f->Profundidade());
  defineProfundidade(maior + 1);
}

// ----------------------------------------------------------------- literals

TStringLiteral::TStringLiteral(QString valor) : m_valor(std::move(valor)) { limpaNulo(); }
QString TStringLiteral::lerTexto() const { return m_valor; }
// The text is parsed on each read and not when the literal is built, so a text that is no date
// fails only if it is used as one.
double TStringLiteral::lerDataHora() const { return erl_textoParaData(m_valor); }

TDateTimeLiteral::TDateTimeLiteral(double valor) : m_valor(valor) { limpaNulo(); }
double TDateTimeLiteral::lerDataHora() const { return m_valor; }
double TDateTimeLiteral::lerReal() const { return m_valor; }

TFloatLiteral::TFloatLiteral(double valor) : m_valor(valor) { limpaNulo(); }
double TFloatLiteral::lerReal() const { return m_valor; }

TIntegerLiteral::TIntegerLiteral(qint32 valor) : m_valor(valor) { limpaNulo(); }
qint32 TIntegerLiteral::lerInteiro() const { return m_valor; }
double TIntegerLiteral::lerReal() const { return double(m_valor); }

TBooleanLiteral::TBooleanLiteral(bool valor) : m_valor(valor) { limpaNulo(); }
// The null test matters because NULO is itself a logical literal and AsBoolean does not look at
// null.
bool TBooleanLiteral::lerLogico() const { return IsNull() ? false : m_valor; }

// ---------------------------------------------------------------- operators

TUnaryOp::TUnaryOp(TOperator op, PExpression operando) : m_op(op), m_operando(std::move(operando))
{
  if (!erl_eh(op, {TOperator::opNot, TOperator::opPlus, TOperator::opMinus}))
    throw EExpression(QStringLiteral("%1 não é um operador unário simples").arg(NomeOperador(op)));
  defineProfundidade({m_operando.get()});
}

// The operand's type decides whether the operator fits: minus works on dates and numbers, NOT on
// integers and logical values, and plus also on text.
TExprType TUnaryOp::tipo() const { return erl_tipoResultado(m_op, m_operando->ExprType()); }
bool TUnaryOp::nulo() const { return m_operando->IsNull(); }

QString TUnaryOp::lerTexto() const
{
  // Plus is the one unary operator allowed on text, and it leaves the text as it is.
  if (ExprType() == TExprType::ttString) return m_operando->AsString();
  return TExpression::lerTexto();
}

double TUnaryOp::lerDataHora() const
{
  if (ExprType() == TExprType::ttString) return TExpression::lerDataHora();
  return lerReal();
}

double TUnaryOp::lerReal() const
{
  const TExprType t = ExprType();
  if (t == TExprType::ttDateTime || t == TExprType::ttFloat) {
    const double v = m_operando->AsFloat();
    return m_op == TOperator::opMinus ? -v : v;
  }
  return TExpression::lerReal();
}

qint32 TUnaryOp::lerInteiro() const
{
  const TExprType t = ExprType();
  if (t == TExprType::ttInteger) {
    const qint32 v = m_operando->AsInteger();
    switch (m_op) {
    // On integers NOT flips the bits, so NOT 5 is -6.
    case TOperator::opNot: return ~v;
    case TOperator::opPlus: return v;
    // Subtracting from zero with wrapping makes the negation of -2147483648 give the same number
    // instead of undefined behaviour.
    case TOperator::opMinus: return erl_subtrai(0, v);
    default: erl_erroInterno(6);
    }
  }
  return TExpression::lerInteiro();
}

bool TUnaryOp::lerLogico() const
{
  // NOT of a null is null and reads as false, not true.
  if (ExprType() == TExprType::ttBoolean && m_op == TOperator::opNot) return IsNull() ? false : !m_operando->AsBoolean();
  return TExpression::lerLogico();
}

TBinaryOp::TBinaryOp(TOperator op, PExpression esquerdo, PExpression direito)
  : m_op(op), m_esq(std::move(esquerdo)), m_dir(std::move(direito))
{
  // Relies on opEq being the first relational operator in the enum, with those that compute a
  // value before it.
  if (op == TOperator::opNot || int(op) >= int(TOperator::opEq))
    throw EExpression(QStringLiteral("%1 não é um operador binário simples").arg(NomeOperador(op)));
  defineProfundidade({m_esq.get(), m_dir.get()});
}

TExprType TBinaryOp::tipoOperandos() const { return erl_menor(m_esq->ExprType(), m_dir->ExprType()); }
TExprType TBinaryOp::tipo() const { return erl_tipoResultado(m_op, tipoOperandos()); }

bool TBinaryOp::nulo() const
{
  using O = TOperator;
  // For power and shifts only the left side decides. A null exponent reads as 0, so 5 ^ NULO is 1
  // and not null.
  if (erl_eh(m_op, {O::opExp, O::opShl, O::opShr})) return m_esq->IsNull();
  // One null factor makes the result null. As the divisor's null is caught here, X / NULO gives
  // null and not a division by zero.
  if (erl_eh(m_op, {O::opMult, O::opDivide, O::opDiv, O::opMod})) return m_esq->IsNull() || m_dir->IsNull();
  // Sums, differences and logical operators are null only if both sides are; a single null counts
  // as zero, empty or false, so NULO + 5 is 5.
  return m_esq->IsNull() && m_dir->IsNull();
}

double TBinaryOp::calculaReal() const
{
  const double a = m_esq->AsFloat();
  const double b = m_dir->AsFloat();
  switch (m_op) {
  case TOperator::opExp:
    // The power is computed through the logarithm, which needs a positive base. Zero and negative
    // bases are refused even when the exponent is a whole number.
    if (a <= 0.0) erl_falha(erl_OperacaoInvalida);
    return erl_real(std::exp(b * std::log(a)));
  case TOperator::opMult: return erl_real(a * b);
  case TOperator::opDivide:
    if (b == 0.0) erl_falha(erl_DivisaoPorZero);
    return erl_real(a / b);
  case TOperator::opPlus: return erl_real(a + b);
  case TOperator::opMinus: return erl_real(a - b);
  default: erl_erroInterno(11);
  }
}

double TBinaryOp::lerReal() const
{
  switch (ExprType()) {
  case TExprType::ttDateTime:
  case TExprType::ttFloat: return calculaReal();
  case TExprType::ttInteger: return double(lerInteiro());
  case TExprType::ttBoolean: return lerLogico() ? 1.0 : 0.0;
  case TExprType::ttString: return 0.0;
  }
  return 0.0;
}

// Dates and reals share one number line, so a date plus 1 is simply the next day.
double TBinaryOp::lerDataHora() const { return lerReal(); }

qint32 TBinaryOp::lerInteiro() const
{
  const TExprType t = ExprType();
  if (t == TExprType::ttBoolean) return lerLogico() ? 1 : 0;
  if (t != TExprType::ttInteger) erl_naoLe(t, "inteiro");
  const qint32 a = m_esq->AsInteger();
  if (m_op == TOperator::opShl || m_op == TOperator::opShr) {
    if (m_esq->IsNull()) return 0;
  }
  const qint32 b = m_dir->AsInteger();
  switch (m_op) {
  case TOperator::opMult: return erl_multiplica(a, b);
  case TOperator::opPlus: return erl_soma(a, b);
  case TOperator::opMinus: return erl_subtrai(a, b);
  case TOperator::opDiv:
  case TOperator::opMod:
    if (b == 0) erl_falha(erl_DivisaoPorZero);
    // The quotient 2147483648 does not fit in 32 bits, and the division itself would be undefined
    // behaviour.
    if (a == std::numeric_limits<qint32>::min() && b == -1) erl_falha(erl_EstouroInteiro);
    // Both operators truncate towards zero: -7 DIV 2 is -3 and -7 RESTO 2 is -1.
    return m_op == TOperator::opDiv ? a / b : a % b;
  case TOperator::opAnd: return a & b;
  case TOperator::opOr: return a | b;
  case TOperator::opXor: return a ^ b;
  // The mask keeps the count between 0 and 31, as larger shifts are undefined in C++; 1 SHL 33
  // shifts by 1 and gives 2.
  case TOperator::opShl: return qint32(uint32_t(a) << (uint32_t(b) & 31u));
  // Shifting the unsigned value brings in zeros from the left, so -1 SHR 28 is 15 and not -1.
  case TOperator::opShr: return qint32(uint32_t(a) >> (uint32_t(b) & 31u));
  default: erl_erroInterno(12);
  }
}

bool TBinaryOp::lerLogico() const
{
  if (!erl_eh(m_op, {TOperator::opAnd, TOperator::opOr, TOperator::opXor})) erl_erroInterno(13);
  if (ExprType() != TExprType::ttBoolean) return TExpression::lerLogico();
  if (IsNull()) return false;
  const bool a = m_esq->AsBoolean();
  switch (m_op) {
  // The right side's value is read only when the left one does not settle the answer, so an error
  // in reading it can stay hidden. Its type has already been worked out by then.
  case TOperator::opAnd: return a ? m_dir->AsBoolean() : false;
  case TOperator::opOr: return a ? true : m_dir->AsBoolean();
  default: return a != m_dir->AsBoolean();
  }
}

QString TBinaryOp::lerTexto() const
{
  if (ExprType() == TExprType::ttString) return m_esq->AsString() + m_dir->AsString();
  return TExpression::lerTexto();
}

TRelationalOp::TRelationalOp(TOperator op, PExpression esquerdo, PExpression direito)
  : m_op(op), m_esq(std::move(esquerdo)), m_dir(std::move(direito))
{
  // The counterpart of the test in TBinaryOp: between them each binary operator belongs to exactly
  // one of the two classes.
  if (int(op) < int(TOperator::opEq))
    throw EExpression(QStringLiteral("%1 não é um operador relacional").arg(NomeOperador(op)));
  // A comparison is never null, even with null operands. They are read as zero, empty or false
  // instead, so NULO = 0 is true.
  limpaNulo();
  defineProfundidade({m_esq.get(), m_dir.get()});
}

namespace {
// Applies the operator to two values of one type. Text arrives here as a comparison result set
// against 0, so "less than" on texts becomes c < 0.
template <typename T> bool erl_compara(TOperator op, const T& a, const T& b)
{
  switch (op) {
  case TOperator::opEq: return a == b;
  case TOperator::opNEq: return a != b;
  case TOperator::opLT: return a < b;
  case TOperator::opGT: return a > b;
  case TOperator::opLTE: return a <= b;
  case TOperator::opGTE: return a >= b;
  default: erl_erroInterno(13);
  }
}
} // namespace

bool TRelationalOp::lerLogico() const
{
  // Both sides are read as the lower of the two types: an integer against a real compares as
  // reals, and a number against text compares the number's printed form.
  switch (erl_menor(m_esq->ExprType(), m_dir->ExprType())) {
  case TExprType::ttString: {
    // Character codes of the stored texts (Windows-1252), case-sensitive.
    const int c = FComparaTextoWin1252(m_esq->AsString(), m_dir->AsString());
    return erl_compara(m_op, c, 0);
  }
  case TExprType::ttDateTime:
  case TExprType::ttFloat: return erl_compara(m_op, m_esq->AsFloat(), m_dir->AsFloat());
  case TExprType::ttInteger: return erl_compara(m_op, m_esq->AsInteger(), m_dir->AsInteger());
  case TExprType::ttBoolean:
    // Logical values have no order here, only equality. With a number on the other side the lower
    // type is numeric, and the logical value then takes part as 1 or 0.
    if (m_op != TOperator::opEq && m_op != TOperator::opNEq)
      throw EExpression(QStringLiteral("não se pode aplicar %1 a operandos lógicos").arg(NomeOperador(m_op)));
    return erl_compara(m_op, m_esq->AsBoolean(), m_dir->AsBoolean());
  }
  return false;
}

// ---------------------------------------------------------------- functions

int TParameterList::Profundidade() const
{
  int maior = 0;
  for (const PExpression& e : m_itens) maior = std::max(maior, e->Profundidade());
  return maior;
}

TFunction::TFunction(PParameterList params) : m_params(std::move(params))
{
  // Covers calls without arguments too: a missing list counts as depth 0, which puts the function
  // at depth 1.
  defineProfundidade((m_params ? m_params->Profundidade() : 0) + 1);
}

// The position of a name is the function's code: identificador passes the index it finds here as
// `funcao`, so this order and the codes tested in the methods must change together.
QStringList TMathExpression::Nomes()
{
  return {QStringLiteral("TRUNCA"), QStringLiteral("ARREDONDA"), QStringLiteral("ABS"), QStringLiteral("ARCTAN"),
          QStringLiteral("COS"), QStringLiteral("EXP"), QStringLiteral("FRAC"), QStringLiteral("INT"),
          QStringLiteral("LN"), QStringLiteral("PI"), QStringLiteral("SEN"), QStringLiteral("QUADRADO"),
          QStringLiteral("RAIZ"), QStringLiteral("ELEVA"), QStringLiteral("JUROS")};
}

TMathExpression::TMathExpression(int funcao, PParameterList params) : TFunction(std::move(params)), m_funcao(funcao) {}

TExprType TMathExpression::tipo() const
{
  // ABS has type real even for an integer argument, so its text form comes from the real reader.
  return m_funcao == Trunca || m_funcao == Arredonda ? TExprType::ttInteger : TExprType::ttFloat;
}

bool TMathExpression::nulo() const
{
  // PI takes no account of arguments, null or not. Each other function turns null as soon as one
  // argument is null.
  if (m_funcao == Pi) return false;
  for (int i = 0; i < ParameterCount(); ++i)
    if (Param(i)->IsNull()) return true;
  return false;
}

// Runs when a value is read and not when the node is built, so a wrong call passes the parse and
// fails at its first reading. A null argument makes AsFloat and its siblings return before this
// check is reached.
void TMathExpression::verifica() const
{
  const QString nome = Nomes().at(m_funcao);
  const int n = ParameterCount();
  auto tipoParametro = [&](int i, TExprType esperado) {
    const TExprType t = Param(i)->ExprType();
    // A logical parameter must be exactly logical; for the other kinds anything but text will do,
    // so a date is accepted where a real is expected.
    const bool ok = esperado == TExprType::ttBoolean ? t == TExprType::ttBoolean : t != TExprType::ttString;
    if (!ok)
      throw EExpression(QStringLiteral("Tipo do parâmetro %1 de %2 é inválido:\rEsperado %3, encontrado %4")
                          .arg(i + 1).arg(nome, NomeTipo(esperado), NomeTipo(t)));
  };
  switch (m_funcao) {
  case Pi: return;
  case Eleva:
    if (n != 2)
      throw EExpression(QStringLiteral("Número de parâmetros inválido para %1:\rEsta função utiliza dois parâmetros, "
                                       "mas foram informado(s) %2").arg(nome).arg(n));
    tipoParametro(0, TExprType::ttFloat);
    tipoParametro(1, TExprType::ttFloat);
    return;
  case Juros:
    if (n != 5)
      throw EExpression(QStringLiteral("Número de parâmetros inválido para %1:\rEsta função utiliza cinco parâmetros, "
                                       "mas foram informado(s) %2").arg(nome).arg(n));
    tipoParametro(0, TExprType::ttFloat);
    tipoParametro(1, TExprType::ttFloat);
    tipoParametro(2, TExprType::ttDateTime);
    tipoParametro(3, TExprType::ttDateTime);
    tipoParametro(4, TExprType::ttBoolean);
    return;
  default:
    if (n != 1)
      throw EExpression(
        QStringLiteral("Número de parâmetros inválido para %1:\rEsta função só utiliza um parâmetro.").arg(nome));
    if (Param(0)->ExprType() == TExprType::ttString)
      throw EExpression(QStringLiteral("Tipo de parâmetro inválido para %1:\rEsperado %2, encontrado %3")
                          .arg(nome, NomeTipo(TExprType::ttFloat), NomeTipo(TExprType::ttString)));
  }
}

double TMathExpression::lerReal() const
{
  verifica();
  if (m_funcao == Pi) return 3.141592653589793;
  if (m_funcao == Trunca || m_funcao == Arredonda) return double(lerInteiro());
  const double x = Param(0)->AsFloat();
  // From this size on, neighbouring doubles lie at least 2048 apart, many times a full turn, so a
  // sine or cosine would carry no meaning; 0 is returned instead.
  constexpr double limiteTrig = 9223372036854775808.0; // 2^63
  switch (m_funcao) {
  case Abs: return std::fabs(x);
  case ArcTan: return std::atan(x);
  case Cos: return std::fabs(x) >= limiteTrig ? 0.0 : std::cos(x);
  case Exp: return erl_real(std::exp(x));
  case Frac: return x - std::trunc(x);
  case Int: return std::trunc(x);
  case Ln:
    if (x <= 0.0) erl_falha(erl_OperacaoInvalida);
    return std::log(x);
  case Sen: return std::fabs(x) >= limiteTrig ? 0.0 : std::sin(x);
  case Quadrado: return erl_real(x * x);
  case Raiz:
    if (x < 0.0) erl_falha(erl_OperacaoInvalida);
    return std::sqrt(x);
  case Eleva: {
    const double y = Param(1)->AsFloat();
    // Same rule and formula as the ^ operator: ELEVA(2, 10) is exp(10 * ln 2), about 1024.
    if (x <= 0.0) erl_falha(erl_OperacaoInvalida);
    return erl_real(std::exp(y * std::log(x)));
  }
  case Juros: {
    const double t = Param(1)->AsFloat();
    const double d1 = Param(2)->AsDateTime();
    const double d2 = Param(3)->AsDateTime();
    const bool composto = Param(4)->AsBoolean();
    // Interest runs from the fourth argument to the third. When no time has passed, or the dates
    // are the other way round, the result is 0.
    if (!(d2 < d1)) return 0.0;
    const double n = d1 - d2;
    // Simple interest with `t` as a percentage for 30 days: 1000 at 3 for 10 days is 1000 * 3 / 30
    // / 100 * 10 = 10. The principal is not included.
    if (!composto) return erl_real(x * t / 30.0 / 100.0 * n);
    const double base = 1.0 + t / 100.0;
    if (base <= 0.0) erl_falha(erl_OperacaoInvalida);
    // Compound interest first takes the daily factor, the 30th root of `base`, and raises it to
    // the days elapsed: 1000 at 3 for 30 days gives 1000 * (1.03 - 1) = 30. Parts of a day count
    // as well.
    return erl_real(x * (std::pow(std::pow(base, 1.0 / 30.0), n) - 1.0));
  }
  default: erl_erroInterno(11);
  }
}

qint32 TMathExpression::lerInteiro() const
{
  // Lets ABS be read as an integer although its type is real, without passing through a double.
  if (m_funcao == Abs) {
    verifica();
    const qint32 v = Param(0)->AsInteger();
    // The lowest 32-bit integer has no positive counterpart, so negating it would overflow.
    if (v == std::numeric_limits<qint32>::min()) erl_falha(erl_EstouroInteiro);
    return v < 0 ? -v : v;
  }
  if (m_funcao != Trunca && m_funcao != Arredonda) return TExpression::lerInteiro();
  verifica();
  const double x = Param(0)->AsFloat();
  if (std::isnan(x)) erl_falha(erl_OperacaoInvalida);
  // Halves go to the even neighbour under the default rounding mode.
  return erl_inteiroDeReal(m_funcao == Trunca ? std::trunc(x) : std::nearbyint(x));
}

// As with the mathematical functions, the position in this list is the function's code; it also
// indexes the table of argument counts in verifica.
QStringList TStringExpression::Nomes()
{
  return {QStringLiteral("MAIUSC"), QStringLiteral("MINUSC"), QStringLiteral("COPIA"), QStringLiteral("POS"),
          QStringLiteral("TAMANHO")};
}

TStringExpression::TStringExpression(int funcao, PParameterList params) : TFunction(std::move(params)), m_funcao(funcao) {}

TExprType TStringExpression::tipo() const
{
  return m_funcao == Pos || m_funcao == Tamanho ? TExprType::ttInteger : TExprType::ttString;
}

// Only the first argument decides. A null start or length in COPIA reads as 0 instead of making
// the result null.
bool TStringExpression::nulo() const { return ParameterCount() > 0 && Param(0)->IsNull(); }

void TStringExpression::verifica() const
{
  static const int esperados[] = {1, 1, 3, 2, 1};
  bool ok = ParameterCount() == esperados[m_funcao];
  if (ok && m_funcao == Copia) {
    // Start and length of COPIA must be whole numbers; reals are refused here, before AsInteger
    // would fail on them. Logical values pass because they read as 1 or 0.
    for (int i = 1; i <= 2; ++i) {
      const TExprType t = Param(i)->ExprType();
      ok = ok && (t == TExprType::ttInteger || t == TExprType::ttBoolean);
    }
  }
  if (!ok) throw EExpression(QStringLiteral("Parâmetro inválido para %1").arg(Nomes().at(m_funcao)));
}

QString TStringExpression::lerTexto() const
{
  if (m_funcao == Pos || m_funcao == Tamanho) return TExpression::lerTexto();
  verifica();
  QString s = Param(0)->AsString();
  switch (m_funcao) {
  case Maiusc:
    // Only the 26 unaccented letters change, so "ação" becomes "AçãO".
    for (QChar& c : s)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return s;
  case Minusc:
    for (QChar& c : s)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return s;
  default: {
    // Positions count from 1 and lower starts are moved up to 1: COPIA('ABCDE', 2, 3) is "BCD".
    // The 64-bit type keeps the steps that follow clear of 32-bit limits.
    const qint64 inicio = std::max<qint64>(1, Param(1)->AsInteger());
    const qint64 quantos = Param(2)->AsInteger();
    if (quantos <= 0 || inicio > s.size()) return QString();
    return s.mid(qsizetype(inicio - 1), qsizetype(quantos));
  }
  }
}

qint32 TStringExpression::lerInteiro() const
{
  if (m_funcao != Pos && m_funcao != Tamanho) return TExpression::lerInteiro();
  verifica();
  if (m_funcao == Tamanho) return qint32(Param(0)->AsString().size());
  const QString agulha = Param(0)->AsString();
  // The search would report an empty text as found at the start, giving 1, so that case is
  // answered with 0 beforehand.
  if (agulha.isEmpty()) return 0;
  // The text sought comes first: POS('C', 'ABC') is 3. indexOf returns -1 when nothing is found,
  // which the added 1 turns into 0.
  return qint32(Param(1)->AsString().indexOf(agulha) + 1);
}

QStringList TTypeCast::Nomes()
{
  // Listed in the order of TExprType, because identificador turns the position found here straight
  // into the target type.
  return {QStringLiteral("TEXTO"), QStringLiteral("DATA"), QStringLiteral("REAL"), QStringLiteral("INTEIRO"),
          QStringLiteral("LOGICO")};
}

TTypeCast::TTypeCast(TExprType alvo, PParameterList params)
  : TFunction(std::move(params)), m_alvo(alvo), m_nuloInicial(false)
{
  if (ParameterCount() < 1)
    throw EExpression(QStringLiteral("Parâmetro não informado para %1").arg(Nomes().at(int(alvo))));
  // Reads the argument while the node is being built, so whatever the resolver returned must
  // already be able to tell whether it is null. The reading counts towards the limits of the
  // running parse.
  m_nuloInicial = arg().IsNull();
}

QString TTypeCast::lerTexto() const
{
  switch (m_alvo) {
  case TExprType::ttString: return arg().AsString();
  case TExprType::ttDateTime: return TextoDataHora(arg().AsDateTime());
  case TExprType::ttBoolean: return lerLogico() ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
  default: return TextoReal(lerReal());
  }
}

double TTypeCast::lerDataHora() const { return arg().AsDateTime(); }

double TTypeCast::lerReal() const
{
  if (m_alvo == TExprType::ttDateTime) return arg().AsDateTime();
  if (arg().ExprType() == TExprType::ttString) return erl_textoParaReal(arg().AsString());
  return arg().AsFloat();
}

qint32 TTypeCast::lerInteiro() const
{
  if (m_alvo == TExprType::ttDateTime) return erl_inteiroDeReal(std::trunc(arg().AsDateTime()));
  if (arg().ExprType() == TExprType::ttString) return erl_textoParaInteiro(arg().AsString());
  return arg().AsInteger();
}

bool TTypeCast::lerLogico() const
{
  const TExprType t = arg().ExprType();
  if (t == TExprType::ttString) {
    const QString s = arg().AsString();
    // Only the first character counts, and it must be a capital: "SIM", "T" and "VERDADEIRO" are
    // true, while "sim" and empty text are false.
    return !s.isEmpty() && (s.at(0) == QLatin1Char('S') || s.at(0) == QLatin1Char('T') || s.at(0) == QLatin1Char('V'));
  }
  // Numbers are true only above zero, so -1 is false.
  if (t == TExprType::ttFloat || t == TExprType::ttInteger) return arg().AsFloat() > 0.0;
  return arg().AsBoolean();
}

TConditional::TConditional(PParameterList params) : TFunction(std::move(params)) {}

// Picks the branch afresh on each call, and the readers below all pass through it. The branch not
// taken is never read, so SE(B = 0, 0, A / B) does not divide by zero. Type and null flag come
// from the chosen branch and can differ between rows.
const TExpression& TConditional::escolhido() const
{
  if (ParameterCount() != 3 || Param(0)->ExprType() != TExprType::ttBoolean)
    throw EExpression(QStringLiteral("Parâmetros inválidos para o 'Se'"));
  return Param(0)->AsBoolean() ? *Param(1) : *Param(2);
}

TExprType TConditional::tipo() const { return escolhido().ExprType(); }
bool TConditional::nulo() const { return escolhido().IsNull(); }
QString TConditional::lerTexto() const { return escolhido().AsString(); }
double TConditional::lerDataHora() const { return escolhido().AsDateTime(); }
double TConditional::lerReal() const { return escolhido().AsFloat(); }
qint32 TConditional::lerInteiro() const { return escolhido().AsInteger(); }
bool TConditional::lerLogico() const { return escolhido().AsBoolean(); }

// ------------------------------------------------------------ user functions

namespace {
// One letter describes one parameter of a user function, so "FI" means a real followed by an
// integer. A letter outside the four listed counts as text.
TExprType erl_tipoDaLetra(QChar letra)
{
  switch (letra.toLatin1()) {
  case 'B': return TExprType::ttBoolean;
  case 'D': return TExprType::ttDateTime;
  case 'F': return TExprType::ttFloat;
  case 'I': return TExprType::ttInteger;
  default: return TExprType::ttString;
  }
}

// Keeps the names of the user functions being expanded, innermost last.
class ErlExpansao {
public:
  explicit ErlExpansao(const QString& nome)
  {
    // A body is parsed in place of each call, so a function that reached itself, directly or
    // through another, would expand without end. Arguments are parsed before the name enters this
    // list, which keeps F(F(1)) allowed.
    if (erl_funcoesEmExpansao.contains(nome))
      throw EExpression(QStringLiteral("A função %1 chama a si mesma").arg(nome));
    if (erl_funcoesEmExpansao.size() >= erl_FuncoesAninhadasMaximas)
      throw EExpression(QStringLiteral("Funções aninhadas demais na função %1").arg(nome));
    erl_funcoesEmExpansao.append(nome);
  }
  ~ErlExpansao() { erl_funcoesEmExpansao.removeLast(); }
  ErlExpansao(const ErlExpansao&) = delete;
  ErlExpansao& operator=(const ErlExpansao&) = delete;
};
} // namespace

TUserExpression::TUserExpression(QString nome, QString tipoParam, const QString& formula, PParameterList params,
                                 const TFuncoesRelatorio* funcoes, TResolver resolver)
  : TFunction(std::move(params)), m_nome(std::move(nome)), m_tipoParam(std::move(tipoParam))
{
  try {
    // The arguments are checked before the body is parsed, so a wrong call is reported as such and
    // not as some error inside the formula.
    verifica();
    ErlExpansao expansao(m_nome);
    const PParameterList argumentos = m_params;
    const int total = ParameterCount();
    // The body gets its own resolver, which answers PARAM1, PARAM2 and so on with the call's
    // arguments and passes other names to the outer one. It captures by value, so the argument
    // list stays alive as long as a copy of the resolver does.
    TResolver proprio = [argumentos, total, resolver](const QString& id, const PParameterList& lista) -> PExpression {
      if (id.size() > 5 && id.startsWith(QLatin1String("PARAM"))) {
        bool soDigitos = true;
        // Digits outside ASCII are excluded, so only plain names such as PARAM12 match; PARAM
        // alone or PARAMX goes to the outer resolver.
        for (int i = 5; i < id.size(); ++i) soDigitos = soDigitos && id.at(i).isDigit() && id.at(i).unicode() < 128;
        if (soDigitos) {
          bool ok = false;
          const int n = id.mid(5).toInt(&ok);
          // PARAM1 is argument 0. The argument's own node is returned and not a copy, so a
          // parameter used twice appears twice in the body as the same node.
          if (ok && n >= 1 && n <= total) return argumentos->Param(n - 1);
        }
      }
      return resolver ? resolver(id, lista) : PExpression();
    };
    m_corpo = ParseReportExpression(formula, funcoes, proprio);
  } catch (const EErro& e) {
    throw EExpression(QStringLiteral("Erro ao interpretar a função %1:\r%2").arg(m_nome, e.mensagem()));
  }
  // The base constructor measured only the arguments. The body may hold those same arguments deep
  // inside it, so the real depth is known only after the parse.
  defineProfundidade(m_corpo->Profundidade() + 1);
}

void TUserExpression::verifica() const
{
  const int n = ParameterCount();
  if (n != m_tipoParam.size())
    throw EExpression(QStringLiteral("Número de parâmetros inválido para a função %1:\rEssa função utiliza %2 "
                                     "parâmetros, mas foram informado(s) %3.").arg(m_nome).arg(m_tipoParam.size()).arg(n));
  for (int i = 0; i < n; ++i) {
    const TExprType esperado = erl_tipoDaLetra(m_tipoParam.at(i));
    const TExprType achado = Param(i)->ExprType();
    if (!PodeLerComo(achado, esperado))
      throw EExpression(QStringLiteral("Parâmetro nº %1 inválido para a função %2:\rEsperado %3, encontrado %4")
                          .arg(i + 1).arg(m_nome, NomeTipo(esperado), NomeTipo(achado)));
  }
}

const TExpression& TUserExpression::corpo() const
{
  verifica();
  return *m_corpo;
}

TExprType TUserExpression::tipo() const { return corpo().ExprType(); }
bool TUserExpression::nulo() const { return corpo().IsNull(); }
QString TUserExpression::lerTexto() const { return corpo().AsString(); }
double TUserExpression::lerDataHora() const { return corpo().AsDateTime(); }
double TUserExpression::lerReal() const { return corpo().AsFloat(); }
qint32 TUserExpression::lerInteiro() const { return corpo().AsInteger(); }
bool TUserExpression::lerLogico() const { return corpo().AsBoolean(); }

// -------------------------------------------------------------------- parser

namespace {

class ErlAnalisador {
public:
  ErlAnalisador(const QString& texto, const TFuncoesRelatorio* funcoes, const TResolver& resolver)
    : m_s(texto), m_funcoes(funcoes), m_resolver(resolver) {}

  PExpression analisa()
  {
    PExpression e = expressao();
    pulaBrancos();
    // Text left after a complete expression is an error: "1 2" stops at the 2 instead of quietly
    // yielding 1.
    if (m_pos < m_s.size()) throw EExpression(QStringLiteral("%1 não é adequado.").arg(m_s.at(m_pos)));
    return e;
  }

private:
  // Past the end this gives a null character that matches no symbol, so looking one character
  // ahead needs no length test.
  QChar em(qsizetype i) const { return i < m_s.size() ? m_s.at(i) : QChar(); }
  static bool branco(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }
  static bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
  static bool letra(QChar c)
  {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
  }
  static bool hexa(QChar c)
  {
    return digito(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
  }
  void pulaBrancos()
  {
    while (m_pos < m_s.size() && branco(m_s.at(m_pos))) ++m_pos;
  }
  bool fimDeSubexpressao() const
  {
    return m_pos >= m_s.size() || m_s.at(m_pos) == QLatin1Char(')') || m_s.at(m_pos) == QLatin1Char(',');
  }

  // The operator at the current position, and its length; none when there is none.
  std::optional<TOperator> operador(qsizetype& tamanho) const
  {
    const QChar c = em(m_pos);
    tamanho = 1;
    switch (c.toLatin1()) {
    case '*': return TOperator::opMult;
    case '+': return TOperator::opPlus;
    case '-': return TOperator::opMinus;
    case '/': return TOperator::opDivide;
    case '=': return TOperator::opEq;
    case '^': return TOperator::opExp;
    case '<':
      if (em(m_pos + 1) == QLatin1Char('=')) { tamanho = 2; return TOperator::opLTE; }
      if (em(m_pos + 1) == QLatin1Char('>')) { tamanho = 2; return TOperator::opNEq; }
      return TOperator::opLT;
    case '>':
      if (em(m_pos + 1) == QLatin1Char('=')) { tamanho = 2; return TOperator::opGTE; }
      return TOperator::opGT;
    default: break;
    }
    // Word operators are matched whole and in any case. Up to six characters are gathered, one
    // more than RESTO needs, so a longer name such as DIVISOR yields "DIVISO" and is not taken for
    // DIV.
    qsizetype fim = m_pos;
    while (fim < m_s.size() && (letra(m_s.at(fim)) || digito(m_s.at(fim)) || m_s.at(fim) == QLatin1Char('_')) &&
           fim - m_pos <= 5)
      ++fim;
    const QString palavra = m_s.mid(m_pos, fim - m_pos).toUpper();
    tamanho = fim - m_pos;
    if (palavra == QLatin1String("NOT")) return TOperator::opNot;
    if (palavra == QLatin1String("DIV")) return TOperator::opDiv;
    if (palavra == QLatin1String("RESTO")) return TOperator::opMod;
    if (palavra == QLatin1String("E")) return TOperator::opAnd;
    if (palavra == QLatin1String("SHL")) return TOperator::opShl;
    if (palavra == QLatin1String("SHR")) return TOperator::opShr;
    if (palavra == QLatin1String("OU")) return TOperator::opOr;
    if (palavra == QLatin1String("XOR")) return TOperator::opXor;
    return std::nullopt;
  }

  // The next operator when it belongs to `nivel`; it is consumed then.
  std::optional<TOperator> operadorDoNivel(std::initializer_list<TOperator> nivel)
  {
    pulaBrancos();
    if (fimDeSubexpressao()) return std::nullopt;
    qsizetype tamanho = 0;
    const auto op = operador(tamanho);
    // An operator of another level is left unread, so the calling level can take it. That is how
    // precedence works in the four methods that follow.
    if (!op || !erl_eh(*op, nivel)) return std::nullopt;
    m_pos += tamanho;
    return op;
  }

  // Lowest level: comparisons bind more loosely than E and OU. A = 1 E B = 2 therefore groups as
  // (A = (1 E B)) = 2, and joined comparisons need their own parentheses.
  PExpression expressao()
  {
    using O = TOperator;
    PExpression e = simples();
    while (const auto op = operadorDoNivel({O::opEq, O::opNEq, O::opLT, O::opGT, O::opLTE, O::opGTE}))
      e = std::make_shared<TRelationalOp>(*op, e, simples());
    return e;
  }

  // Sums share their level with OU and XOR and group from the left, so 10 - 3 - 2 is (10 - 3) - 2
  // = 5.
  PExpression simples()
  {
    using O = TOperator;
    PExpression e = termo();
    while (const auto op = operadorDoNivel({O::opPlus, O::opMinus, O::opOr, O::opXor}))
      e = std::make_shared<TBinaryOp>(*op, e, termo());
    return e;
  }

  // E and the shifts bind as tightly as multiplication, so A OU B E C means A OU (B E C).
  PExpression termo()
  {
    using O = TOperator;
    PExpression e = potencia();
    while (const auto op = operadorDoNivel({O::opMult, O::opDivide, O::opDiv, O::opMod, O::opAnd, O::opShl, O::opShr}))
      e = std::make_shared<TBinaryOp>(*op, e, potencia());
    return e;
  }

  // Powers also group from the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, about 64, and not 2 ^ 9.
  PExpression potencia()
  {
    PExpression e = fator();
    while (const auto op = operadorDoNivel({TOperator::opExp})) e = std::make_shared<TBinaryOp>(*op, e, fator());
    return e;
  }

  // Counts factors open inside each other and releases the count on exceptions too. Parentheses
  // create no node, so the limit on tree depth would not notice thousands of them, while each one
  // uses stack here.
  class Nivel {
  public:
    explicit Nivel(int& n) : m_n(n)
    {
      if (m_n >= erl_NivelMaximo) throw EExpression(erl_MuitoComplexa);
      ++m_n;
    }
    ~Nivel() { --m_n; }
  private:
    int& m_n;
  };

  PExpression fator()
  {
    Nivel nivel(m_nivel);
    pulaBrancos();
    if (fimDeSubexpressao()) throw EExpression(QStringLiteral("Final inesperado do fator"));
    qsizetype tamanho = 0;
    // Operators are tried before identifiers, so words such as E, OU and DIV can never stand for a
    // field.
    if (const auto op = operador(tamanho)) {
      if (*op != TOperator::opNot && *op != TOperator::opPlus && *op != TOperator::opMinus)
        throw EExpression(QStringLiteral("%1 não é permitido aqui").arg(NomeOperador(*op)));
      m_pos += tamanho;
      // The sign or NOT takes just the next factor and so binds tighter than any binary operator:
      // -2 ^ 2 is (-2) ^ 2, and NOT A = B is (NOT A) = B.
      PExpression operando = fator();
      return std::make_shared<TUnaryOp>(*op, operando);
    }
    const QChar c = m_s.at(m_pos);
    if (digito(c)) return numero();
    if (c == QLatin1Char('$')) return hexadecimal();
    if (c == QLatin1Char('\'')) return texto();
    if (c == QLatin1Char('(')) {
      ++m_pos;
      PExpression e = expressao();
      pulaBrancos();
      if (em(m_pos) != QLatin1Char(')')) throw EExpression(QStringLiteral(" ) esperado"));
      ++m_pos;
      return e;
    }
    if (letra(c) || c == QLatin1Char('_') || c == QLatin1Char(':')) return identificador();
    throw EExpression(QStringLiteral("Erro de sintaxe"));
  }

  // Literals in a formula use a decimal point, unlike the text read by REAL, since the comma
  // separates arguments.
  PExpression numero()
  {
    const qsizetype inicio = m_pos;
    bool ponto = false;
    bool expoente = false;
    while (m_pos < m_s.size()) {
      const QChar c = m_s.at(m_pos);
      if (digito(c)) {
        ++m_pos;
      } else if (c == QLatin1Char('.')) {
        if (ponto || expoente) throw EExpression(QStringLiteral("Formato numérico incorreto"));
        ponto = true;
        ++m_pos;
      } else if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
        if (expoente) throw EExpression(QStringLiteral("Formato numérico incorreto"));
        expoente = true;
        ++m_pos;
        // Only a minus sign may follow the exponent letter; 1E+5 is refused.
        if (em(m_pos) == QLatin1Char('-')) ++m_pos;
        if (!digito(em(m_pos))) throw EExpression(QStringLiteral("Formato numérico incorreto"));
      } else {
        break;
      }
      if (m_pos - inicio > 28) throw EExpression(QStringLiteral("Formato numérico incorreto"));
    }
    const QString t = m_s.mid(inicio, m_pos - inicio);
    bool ok = false;
    // Without point or exponent the literal is an integer and must fit in 32 bits: 3000000000 is
    // an error, while 3000000000.0 is a real.
    if (!ponto && !expoente) {
      const qint32 v = t.toInt(&ok);
      if (!ok) erl_falha(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
      return std::make_shared<TIntegerLiteral>(v);
    }
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) erl_falha(QStringLiteral("'%1' não é um valor real válido").arg(t));
    return std::make_shared<TFloatLiteral>(v);
  }

  PExpression hexadecimal()
  {
    ++m_pos;
    const qsizetype inicio = m_pos;
    while (m_pos < m_s.size() && hexa(m_s.at(m_pos))) ++m_pos;
    const qsizetype digitos = m_pos - inicio;
    if (digitos > 65536) throw EExpression(QStringLiteral("String hexadecimal longo demais"));
    qsizetype primeiro = inicio;
    while (primeiro < m_pos && m_s.at(primeiro) == QLatin1Char('0')) ++primeiro;
    if (digitos == 0 || m_pos - primeiro > 8) throw EExpression(QStringLiteral("Caractere inválido em número hexadecimal"));
    bool ok = false;
    const quint64 v = primeiro == m_pos ? 0 : m_s.mid(primeiro, m_pos - primeiro).toULongLong(&ok, 16);
    // The 32 bits are taken as a signed number, so $FFFFFFFF is -1.
    return std::make_shared<TIntegerLiteral>(qint32(uint32_t(v)));
  }

  PExpression texto()
  {
    ++m_pos;
    QString r;
    for (;;) {
      if (m_pos >= m_s.size()) throw EExpression(QStringLiteral("Texto não terminado"));
      const QChar c = m_s.at(m_pos++);
      if (c == QLatin1Char('\'')) {
        // A doubled quote stands for one quote inside the text, as in 'D''AGUA'. The second one is
        // skipped and the first is stored below.
        if (em(m_pos) != QLatin1Char('\'')) break;
        ++m_pos;
      }
      if (r.size() >= 65537) throw EExpression(QStringLiteral("Texto muito longo"));
      r += c;
    }
    return std::make_shared<TStringLiteral>(r);
  }

  // At least one argument is needed: with "()" the factor parser meets the closing parenthesis and
  // raises an error. Functions without parameters are therefore written without parentheses.
  PParameterList argumentos()
  {
    auto lista = std::make_shared<TParameterList>();
    ++m_pos; // "("
    for (;;) {
      lista->Add(expressao());
      pulaBrancos();
      if (em(m_pos) == QLatin1Char(',')) {
        ++m_pos;
        continue;
      }
      if (em(m_pos) == QLatin1Char(')')) {
        ++m_pos;
        return lista;
      }
      throw EExpression(QStringLiteral("Parâmetros formados incorretamente"));
    }
  }

  PExpression identificador()
  {
    const qsizetype inicio = m_pos;
    while (m_pos < m_s.size()) {
      const QChar c = m_s.at(m_pos);
      if (!(letra(c) || digito(c) || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char(':'))) break;
      ++m_pos;
    }
    // Names are compared in capitals, so user functions must be stored under capital names and the
    // resolver receives them in that form.
    const QString nome = m_s.mid(inicio, m_pos - inicio).toUpper();
    // These words win over everything below, so a field called S, N, T, F or V cannot be reached
    // by that name alone.
    static const QStringList verdadeiros = {"TRUE", "T", "SIM", "S", "VERDADEIRO", "V"};
    static const QStringList falsos = {"FALSE", "F", "NAO", "N", "FALSO"};
    if (verdadeiros.contains(nome)) return std::make_shared<TBooleanLiteral>(true);
    if (falsos.contains(nome)) return std::make_shared<TBooleanLiteral>(false);
    if (nome == QLatin1String("NULL") || nome == QLatin1String("NULO")) {
      // Null is a logical literal because that is the highest type and gives way to the other
      // operand: 'A' + NULO is text "A", and 5 + NULO is the integer 5.
      auto nulo = std::make_shared<TBooleanLiteral>(false);
      nulo->SetNull(true);
      return nulo;
    }
    if (nome == QLatin1String("HOJE") || nome == QLatin1String("TODAY"))
      return std::make_shared<TDateTimeLiteral>(double(erl_DataBase.daysTo(QDate::currentDate())));
    if (nome == QLatin1String("AGORA") || nome == QLatin1String("NOW"))
      return std::make_shared<TDateTimeLiteral>(erl_numeroData(QDateTime::currentDateTime()));
    // Like HOJE and AGORA above, the value is fixed at this point, and the tree keeps it until the
    // formula is parsed again.
    if (nome == QLatin1String("PAGINA")) return std::make_shared<TIntegerLiteral>(PaginaRelatorio);

    PParameterList lista;
    // The list stays null when no parenthesis follows, which later code tells apart from a list
    // with arguments.
    pulaBrancos();
    if (em(m_pos) == QLatin1Char('(')) lista = argumentos();

    // Built-in names are matched before user functions and the resolver, with or without
    // arguments, so neither of those can replace one.
    if (nome == QLatin1String("SE")) return std::make_shared<TConditional>(lista);
    if (const int i = TTypeCast::Nomes().indexOf(nome); i >= 0)
      return std::make_shared<TTypeCast>(TExprType(i), lista);
    if (const int i = TMathExpression::Nomes().indexOf(nome); i >= 0)
      return std::make_shared<TMathExpression>(i, lista);
    if (const int i = TStringExpression::Nomes().indexOf(nome); i >= 0)
      return std::make_shared<TStringExpression>(i, lista);
    // Longer names are not looked up among the user functions and go straight to the resolver.
    if (m_funcoes && nome.size() <= erl_TamanhoNomeFuncao) {
      const auto it = m_funcoes->constFind(nome);
      if (it != m_funcoes->constEnd()) {
        const int letras = int(it->tipoParam.size());
        if (lista && lista->Count() != letras)
          throw EExpression(QStringLiteral("Número de parâmetros inválido para a função %1:\rEsta função utiliza %2 "
                                           "parâmetros, mas foram informado(s) %3").arg(nome).arg(letras).arg(lista->Count()));
        if (!lista && letras > 0)
          throw EExpression(QStringLiteral("Número de parâmetros inválido para a função %1:\rEsta função utiliza %2 "
                                           "parâmetros, mas não foi informado nenhum.").arg(nome).arg(letras));
        // The current resolver goes along, so a function's formula can use the same fields as the
        // expression that calls it.
        return std::make_shared<TUserExpression>(nome, it->tipoParam, it->formula, lista, m_funcoes, m_resolver);
      }
    }
    if (m_resolver) {
      // A null result means the resolver does not know the name, which then ends in the error
      // below.
      if (PExpression no = m_resolver(nome, lista)) return no;
    }
    throw EExpression(QStringLiteral("Identificador desconhecido %1").arg(nome));
  }

  // Text and resolver are held by reference, so both must outlive the parser; it lives only inside
  // ParseReportExpression, whose arguments do.
  const QString& m_s;
  const TFuncoesRelatorio* m_funcoes;
  const TResolver& m_resolver;
  qsizetype m_pos = 0;
  // Starts at 0 for each parser, so a user function's body has its own nesting allowance; the
  // limit on nested expansions bounds the total.
  int m_nivel = 0;
};

} // namespace

// Entry point for whole formulas and for the bodies of user functions. A null `funcoes` means
// there are no user functions, and an empty resolver means that unknown names are errors.
PExpression ParseReportExpression(const QString& texto, const TFuncoesRelatorio* funcoes, const TResolver& resolver)
{
  try {
    ErlAnalise analise;
    ErlAnalisador analisador(texto, funcoes, resolver);
    return analisador.analisa();
  } catch (const EErro& e) {
    // Each parse puts its own formula in front of the message, so an error inside a user function
    // reads from the outer formula inwards to the cause.
    throw EExpression(QStringLiteral("Erro ao interpretar a expressão %1:\r%2").arg(texto, e.mensagem()));
  } catch (const std::exception& e) {
    throw EExpression(QStringLiteral("Erro ao interpretar a expressão %1:\r%2").arg(texto, QString::fromUtf8(e.what())));
  }
}

} // namespace ExprRelatorio
