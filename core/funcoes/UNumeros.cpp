#include "core/funcoes/UNumeros.h"
#include "core/base/UConversao.h"
#include "core/funcoes/UTexto.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <QHash>
#include <QVarLengthArray>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A finite number as decimal digits: sign, integer digits without leading
// zeros (empty for zero) and fraction digits.
struct Decimal {
  bool negativo = false;
  std::string inteiro;
  std::string fracao;
};

void normalizaInteiro(Decimal& d)
{
  const auto p = d.inteiro.find_first_not_of('0');
  d.inteiro = p == std::string::npos ? std::string() : d.inteiro.substr(p);
}

// The value's decimal expansion to `digitos` significant digits (rounded to
// nearest), laid out in fixed notation whatever its magnitude.
// The value written in scientific notation to `digitos` significant digits:
// its sign, the digits (at most 60) and the exponent.
void cientifico(double valor, int digitos, bool& negativo, char* mantissa, size_t& n, int& expoente)
{
  // Read in place from the written digits: no text is built on the way.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, digitos - 1);
  const char* p = buf;
  const char* const fim = res.ptr;
  if (p < fim && *p == '-') {
    negativo = true;
    ++p;
  }
  const char* e = std::find(p, fim, 'e');
  // Only a finite value is written with an exponent.
  if (e == fim) throw std::invalid_argument("decimalDe");
  const char* x = e + 1;
  if (x < fim && *x == '+') ++x;
  expoente = 0;
  std::from_chars(x, fim, expoente);
  n = 0;
  for (const char* q = p; q < e; ++q)
    if (*q != '.') mantissa[n++] = *q;
}

Decimal decimalDe(double valor, int digitos, bool removeZerosFinais)
{
  Decimal d;
  char mantissa[64];
  size_t n = 0;
  int expoente = 0;
  cientifico(valor, digitos, d.negativo, mantissa, n, expoente);
  if (removeZerosFinais)
    while (n > 1 && mantissa[n - 1] == '0') --n;
  if (n == 1 && mantissa[0] == '0') {
    d.negativo = false;
    return d;
  }
  if (expoente >= 0) {
    const size_t ni = size_t(expoente) + 1;
    if (n <= ni) {
      d.inteiro.assign(mantissa, n);
      d.inteiro.append(ni - n, '0');
    } else {
      d.inteiro.assign(mantissa, ni);
      d.fracao.assign(mantissa + ni, n - ni);
    }
  } else {
    d.fracao.assign(size_t(-expoente - 1), '0');
    d.fracao.append(mantissa, n);
  }
  while (!d.fracao.empty() && d.fracao.back() == '0') d.fracao.pop_back();
  normalizaInteiro(d);
  if (d.inteiro.empty() && d.fracao.empty()) d.negativo = false;
  return d;
}

bool ehZero(const Decimal& d)
{
  return d.inteiro.find_first_not_of('0') == std::string::npos && d.fracao.find_first_not_of('0') == std::string::npos;
}

// Adds one unit of the last fraction place (of the last integer digit when
// there is no fraction) to the magnitude.
void somaUnidade(Decimal& d)
{
  std::string digitos = d.inteiro + d.fracao;
  int i = int(digitos.size()) - 1;
  while (i >= 0 && digitos[size_t(i)] == '9') digitos[size_t(i--)] = '0';
  if (i >= 0) ++digitos[size_t(i)];
  else digitos.insert(digitos.begin(), '1');
  const size_t nf = d.fracao.size();
  d.inteiro = digitos.substr(0, digitos.size() - nf);
  d.fracao = digitos.substr(digitos.size() - nf);
}

// Rounds the digit string at `casas` fraction places: the digit after the
// place decides, 5 or more goes up in magnitude.
void arredondaMeioAcima(Decimal& d, int casas)
{
  const size_t c = size_t(std::max(casas, 0));
  if (d.fracao.size() <= c) {
    d.fracao.append(c - d.fracao.size(), '0');
    return;
  }
  const char decide = d.fracao[c];
  d.fracao.resize(c);
  if (decide >= '5') somaUnidade(d);
  normalizaInteiro(d);
  if (ehZero(d)) d.negativo = false;
}

void corta(Decimal& d, int casas)
{
  const size_t c = size_t(std::max(casas, 0));
  if (d.fracao.size() > c) d.fracao.resize(c);
  if (ehZero(d)) d.negativo = false;
}

double paraDouble(const Decimal& d)
{
  std::string s = (d.negativo ? "-" : "") + (d.inteiro.empty() ? std::string("0") : d.inteiro);
  if (!d.fracao.empty()) s += "." + d.fracao;
  double r = 0;
  std::from_chars(s.data(), s.data() + s.size(), r);
  return r == 0 ? 0.0 : r;
}

// Beyond this the fixed-point layouts no longer apply and the value is kept
// (rounding routines) or written in the general format (masks).
constexpr double kLimiteFixo = 1e18;

bool foraDaFaixaFixa(double v) { return !std::isfinite(v) || std::fabs(v) >= kLimiteFixo; }

// One section of a numeric mask, split into its placeholders and literals.
struct Secao {
  QString inteiroMascara; // placeholders and literals before the decimal point
  QString fracaoMascara;  // after it
  bool temPonto = false;
  bool agrupa = false;
};

// A mask item: a placeholder ('0' or '#') or a literal text.
struct Item {
  QChar marcador; // '0', '#' or null for a literal
  QString literal;
};

QList<Item> itens(const QString& parte)
{
  QList<Item> r;
  for (qsizetype i = 0; i < parte.size(); ++i) {
    const QChar c = parte.at(i);
    if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      r.append({c, {}});
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype fim = parte.indexOf(c, i + 1);
      const qsizetype f = fim < 0 ? parte.size() : fim;
      r.append({QChar(), parte.mid(i + 1, f - i - 1)});
      i = f;
    } else if (c != QLatin1Char(',')) {
      r.append({QChar(), QString(c)});
    }
  }
  return r;
}

QStringList secoes(const QString& mascara)
{
  QStringList r;
  QString atual;
  QChar aspas;
  for (QChar c : mascara) {
    if (!aspas.isNull()) {
      if (c == aspas) aspas = QChar();
      atual += c;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      aspas = c;
      atual += c;
    } else if (c == QLatin1Char(';')) {
      r.append(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  r.append(atual);
  return r;
}

Secao analisa(const QString& texto)
{
  Secao s;
  QChar aspas;
  for (QChar c : texto) {
    if (!aspas.isNull()) {
      if (c == aspas) aspas = QChar();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      aspas = c;
    } else if (c == QLatin1Char('.') && !s.temPonto) {
      s.temPonto = true;
      continue;
    } else if (c == QLatin1Char(',')) {
      s.agrupa = true;
    }
    (s.temPonto ? s.fracaoMascara : s.inteiroMascara) += c;
  }
  return s;
}

// A section read once: its placeholders and literals, and the digit counts
// they ask for.
struct SecaoCompilada {
  bool agrupa = false;
  QList<Item> ii, fi;
  int nFracao = 0, minFracao = 0, minInteiro = 0, primeiroMarcador = -1;
};

SecaoCompilada compilaSecao(const QString& texto)
{
  const Secao s = analisa(texto);
  SecaoCompilada c;
  c.agrupa = s.agrupa;
  c.ii = itens(s.inteiroMascara);
  c.fi = itens(s.fracaoMascara);
  for (const Item& it : c.fi) {
    if (it.marcador.isNull()) continue;
    ++c.nFracao;
    if (it.marcador == QLatin1Char('0')) c.minFracao = c.nFracao;
  }
  // The digits from the first '0' of the integer part to the point are
  // compulsory; '#' before it prints only significant digits.
  int nInteiro = 0, primeiroZero = -1;
  for (const Item& it : c.ii) {
    if (it.marcador.isNull()) continue;
    if (it.marcador == QLatin1Char('0') && primeiroZero < 0) primeiroZero = nInteiro;
    ++nInteiro;
  }
  c.minInteiro = primeiroZero < 0 ? 0 : nInteiro - primeiroZero;
  for (int k = 0; k < c.ii.size(); ++k)
    if (!c.ii[k].marcador.isNull()) { c.primeiroMarcador = k; break; }
  return c;
}

// The digits a section writes, in buffers of the caller: the value's 18
// significant digits (decimalDe) rounded half up at `casas` places
// (arredondaMeioAcima), without building texts. Only for a finite value
// below the fixed limit: at most 19 integer digits.
struct DigitosSecao {
  bool negativo = false;
  char inteiro[24];
  int ni = 0;
  QVarLengthArray<char, 400> fracao;
  int nf = 0;
};

void digitosSecao(double valor, int casas, DigitosSecao& d)
{
  // Room for the zeros of the smallest value and for the section's places.
  d.fracao.resize(400 + std::max(casas, 0));
  char mantissa[64];
  size_t lidos = 0;
  int expoente = 0;
  cientifico(valor, 18, d.negativo, mantissa, lidos, expoente);
  const int n = int(lidos);
  d.ni = d.nf = 0;
  if (expoente >= 0) {
    const int ni = expoente + 1;
    if (n <= ni) {
      std::memcpy(d.inteiro, mantissa, size_t(n));
      std::memset(d.inteiro + n, '0', size_t(ni - n));
      d.ni = ni;
    } else {
      std::memcpy(d.inteiro, mantissa, size_t(ni));
      d.ni = ni;
      std::memcpy(d.fracao.data(), mantissa + ni, size_t(n - ni));
      d.nf = n - ni;
    }
  } else {
    const int zeros = -expoente - 1;
    std::memset(d.fracao.data(), '0', size_t(zeros));
    std::memcpy(d.fracao.data() + zeros, mantissa, size_t(n));
    d.nf = zeros + n;
  }
  while (d.nf > 0 && d.fracao[d.nf - 1] == '0') --d.nf;
  const auto normaliza = [&d] {
    int z = 0;
    while (z < d.ni && d.inteiro[z] == '0') ++z;
    if (z > 0) {
      std::memmove(d.inteiro, d.inteiro + z, size_t(d.ni - z));
      d.ni -= z;
    }
  };
  normaliza();
  if (d.ni == 0 && d.nf == 0) d.negativo = false;
  // Rounding at the places of the section.
  const int c = std::max(casas, 0);
  if (d.nf <= c) {
    std::memset(d.fracao.data() + d.nf, '0', size_t(c - d.nf));
    d.nf = c;
    return;
  }
  const char decide = d.fracao[c];
  d.nf = c;
  if (decide >= '5') {
    // One unit of the last place, carried through fraction and integer.
    int i = d.nf - 1;
    while (i >= 0 && d.fracao[i] == '9') d.fracao[i--] = '0';
    if (i >= 0) {
      ++d.fracao[i];
    } else {
      int j = d.ni - 1;
      while (j >= 0 && d.inteiro[j] == '9') d.inteiro[j--] = '0';
      if (j >= 0) {
        ++d.inteiro[j];
      } else {
        std::memmove(d.inteiro + 1, d.inteiro, size_t(d.ni));
        d.inteiro[0] = '1';
        ++d.ni;
      }
    }
  }
  normaliza();
  bool zero = true;
  for (int i = 0; i < d.ni && zero; ++i) zero = d.inteiro[i] == '0';
  for (int i = 0; i < d.nf && zero; ++i) zero = d.fracao[i] == '0';
  if (zero) d.negativo = false;
}

// The section's text, blanks prepended up to `largura`.
QString formataSecao(double valor, const SecaoCompilada& s, bool comSinal, int largura = 0)
{
  const QList<Item>& ii = s.ii;
  const QList<Item>& fi = s.fi;

  DigitosSecao d;
  digitosSecao(valor, s.nFracao, d);
  while (d.nf > s.minFracao && d.fracao[d.nf - 1] == '0') --d.nf;

  QVarLengthArray<char, 64> inteiro(std::max(s.minInteiro, d.ni));
  int ni = 0;
  if (d.ni < s.minInteiro) {
    ni = s.minInteiro - d.ni;
    std::memset(inteiro.data(), '0', size_t(ni));
  }
  std::memcpy(inteiro.data() + ni, d.inteiro, size_t(d.ni));
  ni += d.ni;

  // Integer digits go to the placeholders from the right; digits beyond the
  // placeholders go in front of the first one. The part is written from its
  // end backwards and turned round at the end.
  QVarLengthArray<QChar, 128> invertida;
  int resta = ni;
  auto digitoComGrupo = [&](int indice) { // indice: position in `inteiro`
    const int daDireita = ni - 1 - indice;
    if (s.agrupa && daDireita > 0 && daDireita % 3 == 0) invertida.append(QLatin1Char('.'));
    invertida.append(QLatin1Char(inteiro[indice]));
  };
  for (int k = int(ii.size()) - 1; k >= 0; --k) {
    const Item& it = ii[k];
    if (it.marcador.isNull()) {
      for (qsizetype j = it.literal.size() - 1; j >= 0; --j) invertida.append(it.literal.at(j));
      continue;
    }
    if (resta > 0) digitoComGrupo(--resta);
    if (k == s.primeiroMarcador)
      while (resta > 0) digitoComGrupo(--resta);
  }
  if (s.primeiroMarcador < 0)
    while (resta > 0) digitoComGrupo(--resta);

  QVarLengthArray<QChar, 160> r;
  if (comSinal && d.negativo) r.append(QLatin1Char('-'));
  for (qsizetype j = invertida.size() - 1; j >= 0; --j) r.append(invertida[j]);
  if (d.nf > 0) r.append(QLatin1Char(','));
  int usados = 0;
  for (const Item& it : fi) {
    if (it.marcador.isNull()) {
      r.append(it.literal.constData(), it.literal.size());
      continue;
    }
    if (usados < d.nf) r.append(QLatin1Char(d.fracao[usados++]));
  }
  if (r.size() >= largura) return QString(r.constData(), r.size());
  QString saida(largura, QLatin1Char(' '));
  std::copy(r.begin(), r.end(), saida.begin() + (largura - r.size()));
  return saida;
}

} // namespace

// The sections of the mask (positive; negative; zero), each read once.
struct TMascaraValor::Dados {
  int largura = 0;
  std::vector<SecaoCompilada> secoes;
  std::vector<bool> vazias;
};

TMascaraValor::TMascaraValor(const QString& mascara)
{
  auto d = std::make_shared<Dados>();
  d->largura = int(mascara.size());
  for (const QString& s : secoes(mascara)) {
    d->secoes.push_back(compilaSecao(s));
    d->vazias.push_back(s.isEmpty());
  }
  m_d = std::move(d);
}

QString TMascaraValor::formata(double valor) const
{
  const Dados& d = *m_d;
  if (foraDaFaixaFixa(valor)) return FEspacoEsquerda(d.largura, conv::realParaTexto(valor));
  if (valor < 0 && d.secoes.size() >= 2 && !d.vazias[1]) return formataSecao(-valor, d.secoes[1], false, d.largura);
  if (valor == 0 && d.secoes.size() >= 3 && !d.vazias[2]) return formataSecao(0, d.secoes[2], false, d.largura);
  return formataSecao(valor, d.secoes[0], true, d.largura);
}

namespace {

QString formataMascara(const QString& mascara, double valor)
{
  if (foraDaFaixaFixa(valor)) return conv::realParaTexto(valor);
  const QStringList ss = secoes(mascara);
  if (valor < 0 && ss.size() >= 2 && !ss[1].isEmpty()) return formataSecao(-valor, compilaSecao(ss[1]), false);
  if (valor == 0 && ss.size() >= 3 && !ss[2].isEmpty()) return formataSecao(0, compilaSecao(ss[2]), false);
  return formataSecao(valor, compilaSecao(ss[0]), true);
}

} // namespace

QString FFormataValor(const QString& mascara, double valor)
{
  // A program formats with a handful of masks, value after value: each is
  // compiled once per thread.
  thread_local QHash<QString, TMascaraValor> compiladas;
  auto it = compiladas.constFind(mascara);
  if (it == compiladas.cend()) {
    if (compiladas.size() >= 64) compiladas.clear();
    it = compiladas.insert(mascara, TMascaraValor(mascara));
  }
  return it->formata(valor);
}

QString FFormataNumero(int largura, int decimais, double valor)
{
  const QString mascara = decimais > 0 ? QStringLiteral("#.") + QString(decimais, QLatin1Char('0')) : QStringLiteral("#");
  return FDireita(QString(std::max(largura, 0), QLatin1Char('0')) + formataMascara(mascara, valor), largura);
}

double FTextoParaValor(const QString& texto)
{
  if (texto.isEmpty()) return 0;
  // A plain "-1.500,50" (digits, thousand points, one comma between digits)
  // is read straight, with the same rounding; anything else goes the long way.
  if (texto.size() < 48) {
    char b[48];
    int n = 0, digitos = 0, depoisVirgula = -1;
    bool simples = true;
    for (qsizetype i = 0; i < texto.size() && simples; ++i) {
      const char16_t c = texto.at(i).unicode();
      if (c >= u'0' && c <= u'9') {
        b[n++] = char(c);
        ++digitos;
        if (depoisVirgula >= 0) ++depoisVirgula;
      } else if (c == u'.') {
        continue;
      } else if (c == u',' && depoisVirgula < 0 && digitos > 0) {
        b[n++] = '.';
        depoisVirgula = 0;
      } else if (c == u'-' && n == 0) {
        b[n++] = '-';
      } else {
        simples = false;
      }
    }
    double r = 0;
    if (simples && digitos > 0 && depoisVirgula != 0) {
      const auto [fim, erro] = std::from_chars(b, b + n, r);
      if (erro == std::errc() && fim == b + n) return r;
    }
  }
  QString t = texto;
  t.remove(QLatin1Char('.'));
  return conv::textoParaReal(t);
}

QVariant FIIf(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
  return condicao ? seVerdadeiro : seFalso;
}

double FDivide(double dividendo, double divisor)
{
  if (divisor == 0) return 0;
  const double r = dividendo / divisor;
  return std::isfinite(r) ? r : 0;
}

double FArredonda(double valor, int decimais)
{
  if (foraDaFaixaFixa(valor)) return valor;
  Decimal d = decimalDe(valor, 18, false);
  arredondaMeioAcima(d, decimais);
  return paraDouble(d);
}

double FArredondaDecimais(double valor, int decimais)
{
  double fator = 1;
  for (int i = 0; i < decimais; ++i) fator *= 10;
  const double produto = valor * fator;
  if (!std::isfinite(produto)) return valor;
  // Written with 15 significant digits the product moves by less than
  // 5e-15 of itself: away from the halves its nearest integer stays the same,
  // and it is taken as it is.
  const double magnitude = std::fabs(produto);
  if (magnitude < 1e8 && std::fabs(magnitude - std::floor(magnitude) - 0.5) > 1e-9 * std::max(1.0, magnitude)) {
    const double r = std::round(produto) / fator;
    return r == 0 ? 0.0 : r;
  }
  // Written with 15 significant digits and read back: 1.005 * 100 reads 100.5.
  const double lido = paraDouble(decimalDe(produto, 15, true));
  double inteiro = std::trunc(lido);
  const double fracao = lido - inteiro;
  if (fracao >= 0.5) inteiro += 1;
  else if (fracao <= -0.5) inteiro -= 1;
  const double r = inteiro / fator;
  return r == 0 ? 0.0 : r;
}

double FArredondaParaCima(double valor, int decimais)
{
  if (foraDaFaixaFixa(valor)) return valor;
  Decimal d = decimalDe(valor, 15, true);
  if (int(d.fracao.size()) <= std::max(decimais, 0)) return valor;
  // The sign is taken before the cut: a negative value cut to zero (-0.3 at
  // 0 places) stays at zero instead of going up by one unit.
  const bool negativo = d.negativo;
  corta(d, decimais);
  if (!negativo) somaUnidade(d);
  return paraDouble(d);
}

double FTruncaDecimais(double valor, int decimais)
{
  if (!std::isfinite(valor)) return valor;
  Decimal d = decimalDe(valor, 15, true);
  corta(d, decimais);
  return paraDouble(d);
}
