/*
 * Compiles a filter text into a tree of nodes and evaluates that tree against rows. FdLexico cuts
 * the text into tokens on demand, FdSintaxe reads them by recursive descent with one token of
 * lookahead, and TFiltroDados owns the resulting tree. Field names become column positions during
 * compilation, so evaluation asks a callback for values by position and does no name lookup.
 * Errors in the text surface as EErro from the constructor, not while rows are being tested.
 */
#include "core/bd/UFiltroDados.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include <QDate>
#include <QTime>

// The first differing character decides, and the result is the difference of two weights, so rely
// on its sign and not on its size. When one text is the beginning of the other, the shorter comes
// first: "AB" before "ABC".
int FComparaTextoWin1252(const QString& a, const QString& b)
{
  const auto peso = [](QChar c) {
    const int k = win1252::codigo(c);
    // Characters without a code are shifted by 256 and follow Unicode order among themselves:
    // U+0100 weighs 512.
    return k >= 0 ? k : 256 + int(c.unicode());
  };
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    return peso(a[i]) - peso(b[i]);
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Inverse of FdLexico::texto: O'Brien becomes 'O''Brien', which the lexer reads back as O'Brien.
QString FLiteralFiltro(const QString& texto)
{
  QString r = texto;
  r.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + r + QLatin1Char('\'');
}

namespace {

enum class FdOp { Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual };

// One side of a comparison. A column's type is unknown until a row supplies a value, so a text
// literal is read as number and date once, at compile time, and comparar picks the reading that
// suits the row.
struct FdOperando {
  int coluna = -1;        // a field, or -1 for a literal
  QVariant valor;         // literal: QString, double or QDateTime
  bool temNumero = false; // a text literal read as a number / a date
  double numero = 0;
  QDateTime data;
  bool padrao = false;    // a text with "*"
};

enum class FdTok { Fim, AbreP, FechaP, Op, Texto, Numero, Data, Nome };

struct FdToken {
  FdTok tipo = FdTok::Fim;
  QString texto;
  FdOp op = FdOp::Igual;
  double numero = 0;
  QDateTime data;
  int pos = 0;
};

// Takes a zero-based offset and reports it counted from one. Being noreturn, it lets callers end a
// branch without a return value.
[[noreturn]] void fdErro(const QString& motivo, int pos)
{
  throw EErro(QStringLiteral("Filtro inválido: %1 (posição %2).").arg(motivo).arg(pos + 1));
}

// mm/dd/yyyy with an optional time.
bool fdLeData(const QString& t, QDateTime& r)
{
  const QStringList partes = t.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (partes.isEmpty() || partes.size() > 2) return false;
  const QStringList d = partes[0].split(QLatin1Char('/'));
  if (d.size() != 3) return false;
  bool ok1, ok2, ok3;
  const int m = d[0].toInt(&ok1), dia = d[1].toInt(&ok2), a = d[2].toInt(&ok3);
  if (!ok1 || !ok2 || !ok3) return false;
  // Impossible dates such as 02/30/2020 are refused here; a missing time below means midnight.
  const QDate data(a, m, dia);
  if (!data.isValid()) return false;
  QTime hora(0, 0);
  if (partes.size() == 2) {
    hora = QTime::fromString(partes[1], QStringLiteral("h:m:s"));
    if (!hora.isValid()) hora = QTime::fromString(partes[1], QStringLiteral("h:m"));
    if (!hora.isValid()) return false;
  }
  // Written on success alone: operando ignores the result and relies on the date staying invalid
  // when the text is not one.
  r = QDateTime(data, hora);
  return true;
}

// Comma and point both serve as decimal mark: "1,5" gives 1.5, while "1.234,5" turns into
// "1.234.5" and is refused. On failure r is overwritten too, so check the result before using it.
bool fdLeNumero(const QString& t, double& r)
{
  QString s = t.trimmed();
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  r = s.toDouble(&ok);
  return ok && !s.isEmpty();
}

// Hands out one token per call to proximo, moving m_i past it. It refers to the text without
// copying it, so the text must outlive the lexer.
class FdLexico {
public:
  explicit FdLexico(const QString& t) : m_t(t) {}

  FdToken proximo()
  {
    while (m_i < m_t.size() && m_t[m_i].isSpace()) ++m_i;
    // A default token has type Fim, so calls at the end of the text keep returning the end.
    FdToken k;
    k.pos = int(m_i);
    if (m_i >= m_t.size()) return k;
    const QChar c = m_t[m_i];
    if (c == '(') { ++m_i; k.tipo = FdTok::AbreP; return k; }
    if (c == ')') { ++m_i; k.tipo = FdTok::FechaP; return k; }
    if (c == '=' || c == '<' || c == '>' || c == '!') return operador(k);
    if (c == '\'') return texto(k);
    if (c == '[') return nomeEntreColchetes(k);
    // A sign belongs to the number that follows it; there is no arithmetic, so a lone "-" ends as
    // an unexpected character.
    if (c.isDigit() || ((c == '-' || c == '+') && m_i + 1 < m_t.size() && (m_t[m_i + 1].isDigit() || m_t[m_i + 1] == '.')) ||
        (c == '.' && m_i + 1 < m_t.size() && m_t[m_i + 1].isDigit()))
      return numeroOuData(k);
    if (c.isLetter() || c == '_') {
      // The point is part of a name, so T.CAMPO reaches the column resolver as one name. Words
      // such as "and" also come out as names; fdPalavra tells them apart.
      const qsizetype ini = m_i;
      while (m_i < m_t.size() && (m_t[m_i].isLetterOrNumber() || m_t[m_i] == '_' || m_t[m_i] == '$' || m_t[m_i] == '.')) ++m_i;
      k.tipo = FdTok::Nome;
      k.texto = m_t.mid(ini, m_i - ini);
      return k;
    }
    fdErro(QStringLiteral("caractere inesperado \"%1\"").arg(c), k.pos);
  }

private:
  FdToken operador(FdToken& k)
  {
    const QChar c = m_t[m_i++];
    // A null character stands in at the end of the text, so the two-character operators simply
    // fail to match there.
    const QChar d = m_i < m_t.size() ? m_t[m_i] : QChar();
    k.tipo = FdTok::Op;
    if (c == '=') { k.op = FdOp::Igual; return k; }
    if (c == '!') {
      if (d != '=') fdErro(QStringLiteral("operador incompleto"), k.pos);
      ++m_i; k.op = FdOp::Diferente; return k;
    }
    if (c == '<') {
      if (d == '>') { ++m_i; k.op = FdOp::Diferente; return k; }
      if (d == '=') { ++m_i; k.op = FdOp::MenorIgual; return k; }
      k.op = FdOp::Menor; return k;
    }
    if (d == '=') { ++m_i; k.op = FdOp::MaiorIgual; return k; }
    k.op = FdOp::Maior; return k;
  }

  FdToken texto(FdToken& k)
  {
    // Skips the opening quote. Inside, two quotes in a row yield one and reading goes on; a single
    // one closes the text. An error points at the opening quote.
    ++m_i;
    QString r;
    for (;;) {
      if (m_i >= m_t.size()) fdErro(QStringLiteral("texto sem aspa de fechamento"), k.pos);
      const QChar c = m_t[m_i++];
      if (c == '\'') {
        if (m_i < m_t.size() && m_t[m_i] == '\'') { r += c; ++m_i; continue; }
        break;
      }
      r += c;
    }
    k.tipo = FdTok::Texto;
    k.texto = r;
    return k;
  }

  FdToken nomeEntreColchetes(FdToken& k)
  {
    // The name is everything up to the first closing bracket, blanks included, which admits column
    // names the plain form cannot spell.
    const qsizetype fim = m_t.indexOf(QLatin1Char(']'), m_i + 1);
    if (fim < 0) fdErro(QStringLiteral("nome sem colchete de fechamento"), k.pos);
    k.tipo = FdTok::Nome;
    k.texto = m_t.mid(m_i + 1, fim - m_i - 1);
    m_i = fim + 1;
    return k;
  }

  // Reads the leading digits first and lets the next character decide: a slash makes it a date,
  // anything else a number.
  FdToken numeroOuData(FdToken& k)
  {
    const qsizetype ini = m_i;
    if (m_t[m_i] == '-' || m_t[m_i] == '+') ++m_i;
    const auto digitos = [&] { while (m_i < m_t.size() && m_t[m_i].isDigit()) ++m_i; };
    digitos();
    if (m_i < m_t.size() && m_t[m_i] == '/') {
      // A date: mm/dd/yyyy, then an optional hh:nn[:ss].
      ++m_i; digitos();
      if (m_i >= m_t.size() || m_t[m_i] != '/') fdErro(QStringLiteral("data incompleta"), k.pos);
      ++m_i; digitos();
      qsizetype fimData = m_i;
      // Looks ahead without moving m_i: digits count as a time only when a colon follows. In
      // "12/31/2020 10:30" the time joins the date; in "12/31/2020 and" the blank and the word
      // stay for the next token.
      qsizetype j = m_i;
      while (j < m_t.size() && m_t[j] == ' ') ++j;
      qsizetype h = j;
      while (h < m_t.size() && m_t[h].isDigit()) ++h;
      if (h > j && h < m_t.size() && m_t[h] == ':') {
        m_i = h + 1;
        while (m_i < m_t.size() && (m_t[m_i].isDigit() || m_t[m_i] == ':')) ++m_i;
        fimData = m_i;
      }
      if (!fdLeData(m_t.mid(ini, fimData - ini), k.data)) fdErro(QStringLiteral("data inválida"), k.pos);
      k.tipo = FdTok::Data;
      return k;
    }
    // The mark is consumed only when a digit follows it, which also lets ".5" through with no
    // digits before it.
    if (m_i < m_t.size() && (m_t[m_i] == '.' || m_t[m_i] == ',') && m_i + 1 < m_t.size() && m_t[m_i + 1].isDigit()) {
      ++m_i; digitos();
    }
    if (m_i < m_t.size() && (m_t[m_i] == 'e' || m_t[m_i] == 'E')) {
      // The exponent is taken only if it has digits: "2e3" is 2000, but in "2e" the number ends at
      // 2 and "e" becomes the next token.
      qsizetype j = m_i + 1;
      if (j < m_t.size() && (m_t[j] == '-' || m_t[j] == '+')) ++j;
      if (j < m_t.size() && m_t[j].isDigit()) { m_i = j; digitos(); }
    }
    if (!fdLeNumero(m_t.mid(ini, m_i - ini), k.numero)) fdErro(QStringLiteral("número inválido"), k.pos);
    k.tipo = FdTok::Numero;
    return k;
  }

  const QString& m_t;
  qsizetype m_i = 0;
};

bool fdPalavra(const FdToken& k, const char* p)
{
  return k.tipo == FdTok::Nome && k.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}

// "*" stands for any run of characters.
bool fdCasaPadrao(const QString& s, const QString& p)
{
  // Keeps the latest star and the text position where its run ends. On a mismatch the run grows by
  // one character and matching resumes after the star: for "ABXB" against "A*B", the first B
  // leaves X unmatched, so the run grows to "BX" and the last B completes the match.
  qsizetype i = 0, j = 0, estrela = -1, marca = 0;
  while (i < s.size()) {
    if (j < p.size() && p[j] != '*' && p[j] == s[i]) { ++i; ++j; }
    else if (j < p.size() && p[j] == '*') { estrela = j++; marca = i; }
    else if (estrela >= 0) { j = estrela + 1; i = ++marca; }
    else return false;
  }
  while (j < p.size() && p[j] == '*') ++j;
  // Pattern characters left over mean the text ended too early.
  return j == p.size();
}

bool fdEhNumero(const QVariant& v)
{
  switch (v.typeId()) {
  case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
  case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short: case QMetaType::Long:
    return true;
  default:
    return false;
  }
}

bool fdEhData(const QVariant& v)
{
  return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// A plain date becomes midnight, so it equals a date literal written without a time.
QDateTime fdComoData(const QVariant& v)
{
  return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

template <typename T> int fdOrdem(const T& a, const T& b) { return a < b ? -1 : b < a ? 1 : 0; }

bool fdResultado(FdOp op, int c)
{
  switch (op) {
  case FdOp::Igual: return c == 0;
  case FdOp::Diferente: return c != 0;
  case FdOp::Menor: return c < 0;
  case FdOp::Maior: return c > 0;
  case FdOp::MenorIgual: return c <= 0;
  case FdOp::MaiorIgual: return c >= 0;
  }
  return false;
}

} // namespace

// A node of the compiled tree. E and Ou use both children, Nao uses a alone, and the leaves use
// the operands: both for a comparison, just esq for the null tests.
struct TFiltroDados::No {
  enum Tipo { E, Ou, Nao, Comparacao, Nulo, NaoNulo } tipo = Comparacao;
  std::unique_ptr<No> a, b;
  FdOperando esq, dir;
  FdOp op = FdOp::Igual;

  bool avaliar(const std::function<QVariant(int)>& valor) const
  {
    switch (tipo) {
    case E: return a->avaliar(valor) && b->avaliar(valor);
    case Ou: return a->avaliar(valor) || b->avaliar(valor);
    // Logic has two values, unlike SQL: with F null, "F = 5" is false, so "not (F = 5)" accepts
    // the row.
    case Nao: return !a->avaliar(valor);
    case Nulo: return valorDe(esq, valor).isNull();
    case NaoNulo: return !valorDe(esq, valor).isNull();
    case Comparacao: return comparar(valor);
    }
    return false;
  }

  static QVariant valorDe(const FdOperando& o, const std::function<QVariant(int)>& valor)
  {
    return o.coluna >= 0 ? valor(o.coluna) : o.valor;
  }

  // The order of the tests matters: nulls first, then patterns, then dates, then numbers, and text
  // when nothing else applies. One typed side is enough to decide how both are read.
  bool comparar(const std::function<QVariant(int)>& valor) const
  {
    const QVariant va = valorDe(esq, valor), vb = valorDe(dir, valor);
    // Only a literal qualifies; an empty text held by a column is compared as ordinary text.
    const bool textoVazioA = esq.coluna < 0 && va.typeId() == QMetaType::QString && va.toString().isEmpty();
    const bool textoVazioB = dir.coluna < 0 && vb.typeId() == QMetaType::QString && vb.toString().isEmpty();
    if (va.isNull() || vb.isNull()) {
      // An empty text stands for a value not given.
      if ((va.isNull() && textoVazioB) || (vb.isNull() && textoVazioA) || (va.isNull() && vb.isNull() && (textoVazioA || textoVazioB)))
        return op == FdOp::Igual || op == FdOp::MenorIgual || op == FdOp::MaiorIgual;
      return false;
    }
    // With the ordering operators a star is a plain character. The pattern is tried on the value's
    // text form, so a whole number 12 matches '1*'.
    if ((op == FdOp::Igual || op == FdOp::Diferente) && (esq.padrao || dir.padrao)) {
      const bool casa = esq.padrao ? fdCasaPadrao(vb.toString(), va.toString()) : fdCasaPadrao(va.toString(), vb.toString());
      return (op == FdOp::Igual) == casa;
    }
    int c = 0;
    if (fdEhData(va) || fdEhData(vb)) {
      QDateTime da, db;
      // A side that cannot be read as a date makes the comparison false for any operator, <>
      // included; numbers below behave alike.
      if (!comoData(esq, va, da) || !comoData(dir, vb, db)) return false;
      c = fdOrdem(da, db);
    } else if (fdEhNumero(va) || fdEhNumero(vb)) {
      // A text column holding 000042 equals the literal 42 here, but not the quoted '42', which is
      // compared as text.
      double na, nb;
      if (!comoNumero(esq, va, na) || !comoNumero(dir, vb, nb)) return false;
      c = fdOrdem(na, nb);
    } else {
      c = FComparaTextoWin1252(va.toString(), vb.toString());
    }
    return fdResultado(op, c);
  }

  static bool comoData(const FdOperando& o, const QVariant& v, QDateTime& r)
  {
    if (fdEhData(v)) { r = fdComoData(v); return r.isValid(); }
    // A literal uses the reading prepared at compile time; a text column is parsed again for each
    // row.
    if (o.coluna < 0) { r = o.data; return r.isValid(); }
    if (v.typeId() == QMetaType::QString) return fdLeData(v.toString(), r);
    return false;
  }

  static bool comoNumero(const FdOperando& o, const QVariant& v, double& r)
  {
    if (fdEhNumero(v)) { r = v.toDouble(); return true; }
    if (o.coluna < 0) { r = o.numero; return o.temNumero; }
    if (v.typeId() == QMetaType::QString) return fdLeNumero(v.toString(), r);
    return false;
  }
};

namespace {

// One method per precedence level, from ou down to comparacao. m_k holds the token not yet
// consumed, and a method returns with m_k on the first token after what it read.
class FdSintaxe {
public:
  FdSintaxe(const QString& t, const std::function<int(const QString&)>& coluna) : m_lex(t), m_coluna(coluna) { avancar(); }

  std::unique_ptr<TFiltroDados::No> tudo()
  {
    auto r = ou();
    // Catches what the grammar leaves behind, such as the extra parenthesis in "A = 1)".
    if (m_k.tipo != FdTok::Fim) fdErro(QStringLiteral("texto a mais"), m_k.pos);
    return r;
  }

private:
  using PNo = std::unique_ptr<TFiltroDados::No>;

  void avancar() { m_k = m_lex.proximo(); }

  // Also builds the Nao node, with a null second child.
  PNo binario(TFiltroDados::No::Tipo tipo, PNo a, PNo b)
  {
    auto n = std::make_unique<TFiltroDados::No>();
    n->tipo = tipo;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
  }

  // Operands come from the tighter level, so "A = 1 or B = 2 and C = 3" groups as A = 1 or (B = 2
  // and C = 3). Repeated operators group from the left.
  PNo ou()
  {
    PNo r = e();
    while (fdPalavra(m_k, "or")) { avancar(); r = binario(TFiltroDados::No::Ou, std::move(r), e()); }
    return r;
  }

  PNo e()
  {
    PNo r = nao();
    while (fdPalavra(m_k, "and")) { avancar(); r = binario(TFiltroDados::No::E, std::move(r), nao()); }
    return r;
  }

  PNo nao()
  {
    // Bounds the recursion through parentheses and "not". The count drops again on the way out, so
    // a long flat chain of conditions does not add to it.
    if (++m_profundidade > 200) fdErro(QStringLiteral("aninhamento excessivo"), m_k.pos);
    PNo r;
    if (fdPalavra(m_k, "not")) {
      avancar();
      // Recursing into nao, not ou, keeps "not" on the nearest condition: "not A = 1 and B = 2"
      // negates the first comparison alone.
      r = binario(TFiltroDados::No::Nao, nao(), nullptr);
    } else if (m_k.tipo == FdTok::AbreP) {
      avancar();
      r = ou();
      if (m_k.tipo != FdTok::FechaP) fdErro(QStringLiteral("falta \")\""), m_k.pos);
      avancar();
    } else {
      r = comparacao();
    }
    --m_profundidade;
    return r;
  }

  FdOperando operando()
  {
    FdOperando o;
    switch (m_k.tipo) {
    case FdTok::Nome: {
      if (fdPalavra(m_k, "and") || fdPalavra(m_k, "or") || fdPalavra(m_k, "not") || fdPalavra(m_k, "is") || fdPalavra(m_k, "null"))
        fdErro(QStringLiteral("esperado um campo ou valor"), m_k.pos);
      o.coluna = m_coluna(m_k.texto);
      if (o.coluna < 0) throw EErro(QStringLiteral("Filtro inválido: campo \"%1\" não encontrado.").arg(m_k.texto));
      break;
    }
    case FdTok::Texto:
      o.valor = m_k.texto;
      o.padrao = m_k.texto.contains(QLatin1Char('*'));
      // '000042' is kept as text and also as the number 42, ready for a numeric column.
      o.temNumero = fdLeNumero(m_k.texto, o.numero);
      fdLeData(m_k.texto, o.data);
      break;
    case FdTok::Numero:
      o.valor = m_k.numero;
      o.numero = m_k.numero;
      o.temNumero = true;
      break;
    case FdTok::Data:
      o.valor = m_k.data;
      o.data = m_k.data;
      break;
    default:
      fdErro(QStringLiteral("esperado um campo ou valor"), m_k.pos);
    }
    avancar();
    return o;
  }

  PNo comparacao()
  {
    auto n = std::make_unique<TFiltroDados::No>();
    n->esq = operando();
    // Tested before the operator, since "is" arrives as a name and not as an operator token.
    if (fdPalavra(m_k, "is")) {
      avancar();
      n->tipo = TFiltroDados::No::Nulo;
      if (fdPalavra(m_k, "not")) { avancar(); n->tipo = TFiltroDados::No::NaoNulo; }
      if (!fdPalavra(m_k, "null")) fdErro(QStringLiteral("esperado \"Null\""), m_k.pos);
      avancar();
      return n;
    }
    if (m_k.tipo != FdTok::Op) fdErro(QStringLiteral("esperado um operador de comparação"), m_k.pos);
    n->op = m_k.op;
    avancar();
    n->dir = operando();
    return n;
  }

  FdLexico m_lex;
  // A reference to the caller's resolver, which must live as long as the parsing does.
  const std::function<int(const QString&)>& m_coluna;
  FdToken m_k;
  int m_profundidade = 0;
};

} // namespace

// m_texto is set before the body runs, so the lexer refers to the member. The parser is dropped
// afterwards; the tree holds its own copies of the literals.
TFiltroDados::TFiltroDados(const QString& texto, const std::function<int(const QString&)>& coluna) : m_texto(texto)
{
  FdSintaxe s(m_texto, coluna);
  m_raiz = s.tudo();
}

// Capturing the list by reference is enough because the resolver is called during construction and
// not kept. With repeated column names the first one wins.
TFiltroDados::TFiltroDados(const QString& texto, const QStringList& colunas)
  : TFiltroDados(texto, [&colunas](const QString& nome) {
      for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
      return -1;
    })
{
}

// Defaulted here, where No is complete, as destroying the unique_ptr to it requires.
TFiltroDados::~TFiltroDados() = default;
TFiltroDados::TFiltroDados(TFiltroDados&&) noexcept = default;
TFiltroDados& TFiltroDados::operator=(TFiltroDados&&) noexcept = default;

// Needs a tree: a filter that has been moved from must not be asked.
bool TFiltroDados::aceita(const std::function<QVariant(int)>& valor) const { return m_raiz->avaliar(valor); }

bool TFiltroDados::aceita(const QList<QVariant>& linha) const
{
  // A row shorter than the column list reads as null in the missing positions.
  return m_raiz->avaliar([&linha](int i) { return i < linha.size() ? linha[i] : QVariant(); });
}
