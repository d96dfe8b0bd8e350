#include "core/funcoes/UDocumentos.h"
#include "core/base/UConversao.h"
#include "core/funcoes/UTexto.h"
#include <QRegularExpression>
#include <QSet>
#include <initializer_list>
#include <utility>

namespace {

// Value of the digit at `i`; EConversao for anything else, as reading a
// character as a number does.
int digito(const QString& t, qsizetype i)
{
  const QChar c = t.at(i);
  if (c < QLatin1Char('0') || c > QLatin1Char('9')) return conv::textoParaInteiro(QString(c));
  return c.unicode() - '0';
}

bool soDigitos(const QString& t) { return !t.isEmpty() && FApenasDigitos(t); }

// Weighted sum of the digits from position `inicio` (0-based) onwards.
int soma(const QString& t, std::initializer_list<int> pesos, qsizetype inicio = 0)
{
  int s = 0;
  qsizetype i = inicio;
  for (int p : pesos) s += p * digito(t, i++);
  return s;
}

// Weights from `de` down to `ate` (9..2 and the like).
int somaDecrescente(const QString& t, int de, int ate, qsizetype inicio = 0)
{
  int s = 0;
  qsizetype i = inicio;
  for (int p = de; p >= ate; --p) s += p * digito(t, i++);
  return s;
}

// The usual digit: 0 for a remainder of 0 or 1, otherwise 11 minus it.
int usual(int soma)
{
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

bool confere(const QString& t, qsizetype i, int esperado) { return digito(t, i) == esperado; }

bool ieComoAC(const QString& t)
{
  if (t.size() != 13 || !soDigitos(t)) return false;
  return confere(t, 11, usual(soma(t, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})))
      && confere(t, 12, usual(soma(t, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieComoES(const QString& t)
{
  if (t.size() != 9 || !soDigitos(t)) return false;
  return confere(t, 8, usual(somaDecrescente(t, 9, 2)));
}

bool ieAL(const QString& t)
{
  if (t.size() != 9 || !soDigitos(t) || !t.startsWith(QLatin1String("24"))) return false;
  int d = (somaDecrescente(t, 9, 2) * 10) % 11;
  if (d == 10) d = 0;
  return confere(t, 8, d);
}

bool ieAP(const QString& t)
{
  if (t.size() != 9 || !soDigitos(t)) return false;
  const int n = t.left(8).toInt();
  int p = 0, d = 0;
  if (n >= 3000001 && n <= 3017000) { p = 5; d = 0; }
  else if (n >= 3017001 && n <= 3019022) { p = 9; d = 1; }
  const int r = (p + somaDecrescente(t, 9, 2)) % 11;
  const int dv = r == 1 ? 0 : (r == 0 ? d : 11 - r);
  return confere(t, 8, dv);
}

bool ieAM(const QString& t)
{
  if (t.size() != 9 || !soDigitos(t)) return false;
  const int s = somaDecrescente(t, 9, 2);
  return confere(t, 8, s < 11 ? 11 - s : usual(s));
}

bool ieBA(const QString& t)
{
  if ((t.size() != 8 && t.size() != 9) || !soDigitos(t)) return false;
  const int chave = digito(t, t.size() == 8 ? 0 : 1);
  const bool modulo10 = (chave >= 0 && chave <= 5) || chave == 8;
  auto dv = [modulo10](int s) {
    if (modulo10) {
      const int r = s % 10;
      return r == 0 ? 0 : 10 - r;
    }
    return usual(s);
  };
  if (t.size() == 8) {
    const int d8 = dv(somaDecrescente(t, 7, 2));
    if (!confere(t, 7, d8)) return false;
    return confere(t, 6, dv(somaDecrescente(t, 8, 3) + 2 * d8));
  }
  const int d9 = dv(somaDecrescente(t, 8, 2));
  if (!confere(t, 8, d9)) return false;
  return confere(t, 7, dv(somaDecrescente(t, 9, 3) + 2 * d9));
}

bool ieCE(const QString& numero)
{
  if (numero.size() < 1 || numero.size() > 9 || !soDigitos(numero)) return false;
  const QString t = QString(9 - numero.size(), QLatin1Char('0')) + numero;
  return confere(t, 8, usual(somaDecrescente(t, 9, 2)));
}

bool ieGO(const QString& t)
{
  if (t.size() != 9 || !soDigitos(t)) return false;
  const int inicio = t.left(2).toInt();
  if (inicio != 10 && inicio != 11 && inicio != 15 && (inicio < 20 || inicio > 29)) return false;
  const int n = t.left(8).toInt();
  if (n == 11094402) return digito(t, 8) == 0 || digito(t, 8) == 1;
  const int r = somaDecrescente(t, 9, 2) % 11;
  int dv;
  if (r == 0) dv = 0;
  else if (r == 1) dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
  else dv = 11 - r;
  return confere(t, 8, dv);
}

bool ieMA(const QString& t) { return t.startsWith(QLatin1String("12")) && ieComoES(t); }

bool ieMG(const QString& numero)
{
  const QString t = aparaTexto(numero);
  if (t.size() != 13 || !soDigitos(t)) return false;
  const QString base = t.left(3) + QLatin1Char('0') + t.mid(3, 8);
  int s = 0;
  int peso = 2;
  for (qsizetype i = base.size() - 1; i >= 0; --i) {
    int produto = digito(base, i) * peso;
    if (produto >= 10) produto -= 9;
    s += produto;
    peso = peso == 2 ? 1 : 2;
  }
  const int d12 = (10 - s % 10) % 10;
  if (!confere(t, 11, d12)) return false;
  return confere(t, 12, usual(soma(t, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieMT(const QString& numero)
{
  if (numero.size() < 9 || !soDigitos(numero)) return false;
  const QString t = numero.size() <= 10 ? QString(11 - numero.size(), QLatin1Char('0')) + numero : numero;
  return confere(t, 10, usual(soma(t, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieMS(const QString& t)
{
  if (t.size() != 9 || !soDigitos(t) || !t.startsWith(QLatin1String("28"))) return false;
  const int r = somaDecrescente(t, 9, 2) % 11;
  int dv = r == 0 ? 0 : 11 - r;
  if (dv > 9) dv = 0;
  return confere(t, 8, dv);
}

bool iePA(const QString& t)
{
  return (t.startsWith(QLatin1String("15")) || t.startsWith(QLatin1String("75"))) && ieComoES(t);
}

bool iePR(const QString& t)
{
  if (t.size() != 10 || !soDigitos(t)) return false;
  return confere(t, 8, usual(soma(t, {3, 2, 7, 6, 5, 4, 3, 2})))
      && confere(t, 9, usual(soma(t, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

// Remainder 0 gives 1, remainder 1 gives 0, otherwise 11 minus it.
int digitoInvertido(int soma)
{
  const int r = soma % 11;
  return r == 0 ? 1 : (r == 1 ? 0 : 11 - r);
}

bool iePE(const QString& t)
{
  if (!soDigitos(t)) return false;
  if (t.size() == 9)
    return confere(t, 7, usual(somaDecrescente(t, 8, 2))) && confere(t, 8, usual(somaDecrescente(t, 9, 2)));
  if (t.size() == 14) return confere(t, 13, digitoInvertido(soma(t, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})));
  return false;
}

bool ieRJ(const QString& t)
{
  if (t.size() != 8 || !soDigitos(t)) return false;
  return confere(t, 7, usual(soma(t, {2, 7, 6, 5, 4, 3, 2})));
}

bool ieRN(const QString& t)
{
  if ((t.size() != 9 && t.size() != 10) || !soDigitos(t)) return false;
  int d = (somaDecrescente(t, int(t.size()), 2) * 10) % 11;
  if (d == 10) d = 0;
  return confere(t, t.size() - 1, d);
}

bool ieRS(const QString& t)
{
  if (t.size() != 10 || !soDigitos(t) || t.left(3).toInt() <= 0) return false;
  return confere(t, 9, usual(soma(t, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieRO(const QString& numero)
{
  if ((numero.size() != 9 && numero.size() != 14) || !soDigitos(numero)) return false;
  const QString t = numero.size() == 9 ? QString(8, QLatin1Char('0')) + numero.mid(3) : numero;
  return confere(t, 13, digitoInvertido(soma(t, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieRR(const QString& t)
{
  if (t.size() != 9 || !soDigitos(t) || !t.startsWith(QLatin1String("24"))) return false;
  return confere(t, 8, soma(t, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

// Sum modulo 11 with 10 giving 0.
int modulo11Zero(int soma)
{
  const int r = soma % 11;
  return r == 10 ? 0 : r;
}

bool ieSP(const QString& t)
{
  if (!t.isEmpty() && (t.at(0) == QLatin1Char('P') || t.at(0) == QLatin1Char('p'))) {
    // Rural producer: "P" and nine digits, the ninth checking the first eight.
    if (t.size() < 10) return false;
    const QString d = t.mid(1, 9);
    if (!soDigitos(d)) return false;
    return confere(d, 8, modulo11Zero(soma(d, {1, 3, 4, 5, 6, 7, 8, 10})));
  }
  if (t.size() < 12 || !soDigitos(t)) return false;
  return confere(t, 8, modulo11Zero(soma(t, {1, 3, 4, 5, 6, 7, 8, 10})))
      && confere(t, 11, modulo11Zero(soma(t, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieTO(const QString& t)
{
  if (!soDigitos(t)) return false;
  if (t.size() == 9) return ieComoES(t);
  if (t.size() != 11) return false;
  const QString tipo = t.mid(2, 2);
  if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03")
      && tipo != QLatin1String("99"))
    return false;
  const QString base = t.left(2) + t.mid(4, 6);
  return confere(t, 10, usual(somaDecrescente(base, 9, 2)));
}

using Validador = bool (*)(const QString&);

// The 27 states in the order the registers list them.
const std::pair<const char*, Validador> kEstados[] = {
  {"AC", ieComoAC}, {"AL", ieAL}, {"AP", ieAP}, {"AM", ieAM}, {"BA", ieBA}, {"CE", ieCE},
  {"DF", ieComoAC}, {"ES", ieComoES}, {"GO", ieGO}, {"MA", ieMA}, {"MG", ieMG}, {"MT", ieMT},
  {"MS", ieMS}, {"PA", iePA}, {"PB", ieComoES}, {"PR", iePR}, {"PE", iePE}, {"PI", ieComoES},
  {"RJ", ieRJ}, {"RN", ieRN}, {"RS", ieRS}, {"RO", ieRO}, {"RR", ieRR}, {"SC", ieComoES},
  {"SP", ieSP}, {"SE", ieComoES}, {"TO", ieTO},
};

const char* const kCfopsDevolucao =
  "1202|1203|1204|1208|1209|1411|1503|1504|1505|1506|1553|1660|1661|1662|1918|1919|2201|2202|2203|2204|"
  "2208|2209|2410|2411|2503|2504|2505|2506|2553|2660|2661|2662|2918|2919|3201|3202|3211|3503|3553|5201|"
  "5202|5208|5209|5210|5410|5411|5412|5413|5503|5553|5555|5556|5660|5661|5662|5918|5919|6201|6202|6208|"
  "6209|6210|6410|6411|6412|6413|6503|6553|6555|6556|6660|6661|6662|6918|6919|7201|7202|7210|7211|7553|"
  "7556";

} // namespace

bool FValidaCpfCnpj(const QString& numero, const QString& tipoPessoa)
{
  // Repeated digits are looked for without the blanks that pad a CHAR column
  // ("00000000000 " is as invalid as "00000000000").
  const QString semEnchimento = aparaTexto(numero);
  if (semEnchimento.isEmpty()) return false;
  if (semEnchimento.count(semEnchimento.at(0)) == semEnchimento.size()) return false;
  try {
    if (tipoPessoa == QLatin1String("J")) {
      if (FSomenteNumeros(numero).size() != 14) return false;
      const QString t = aparaTexto(numero);
      const QString dv = FDigitoModulo11(t.left(12)) + FDigitoModulo11(t.left(13));
      return dv == t.right(2);
    }
    if (FSomenteNumeros(numero).size() != 11) return false;
    int d[11];
    for (int i = 0; i < 11; ++i) d[i] = digito(numero, i);
    int s = 0;
    for (int i = 0; i < 9; ++i) s += (10 - i) * d[i];
    const int dv1 = usual(s);
    s = 0;
    for (int i = 0; i < 9; ++i) s += (11 - i) * d[i];
    s += 2 * dv1;
    const int dv2 = usual(s);
    return dv1 == d[9] && dv2 == d[10];
  } catch (...) {
    return false;
  }
}

QString FDigitoModulo11(const QString& digitos)
{
  int s = 0;
  int peso = 2;
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    s += digito(digitos, i) * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  return QString::number(usual(s));
}

bool FValidaInscricaoEstadual(const QString& numero, const QString& estado)
{
  QString t = numero;
  t.remove(QLatin1Char('.'));
  t.remove(QLatin1Char('-'));
  t.remove(QLatin1Char('/'));
  t.remove(QLatin1Char(','));
  if (t == QLatin1String("ISENTO")) return true;
  if (t.isEmpty()) return false;
  for (const auto& [uf, valida] : kEstados) {
    if (estado != QLatin1String(uf)) continue;
    try {
      return valida(t);
    } catch (...) {
      return false;
    }
  }
  return true;
}

QString FFormataTelefone(const QString& texto)
{
  const QString digitos = FExtraiDigitos(texto.left(16));
  if (digitos.startsWith(QLatin1String("0800")) || digitos.startsWith(QLatin1String("0500"))
      || digitos.startsWith(QLatin1String("0300")))
    return digitos;
  QString r = digitos;
  static const QRegularExpression local(QStringLiteral(R"(\b(\d{4,5})(|-)(\d{4})\b)"));
  const auto m1 = local.match(digitos);
  if (m1.hasMatch()) r = m1.captured(1) + QLatin1Char('-') + m1.captured(3);
  static const QRegularExpression comArea(
    QStringLiteral(R"(((0|)([1-9]{2})|)(\(|)(0|)([1-9]{2})(\)|)(\d{4,5})(|-)(\d{4})\b)"));
  const auto m2 = comArea.match(digitos);
  if (m2.hasMatch())
    r = m2.captured(2) + m2.captured(3) + QLatin1Char('(') + m2.captured(6) + QLatin1Char(')') + m2.captured(8)
      + QLatin1Char('-') + m2.captured(10);
  return r;
}

bool FCfopDevolucao(const QString& cfop)
{
  static const QSet<QString> codigos = [] {
    const QStringList lista = QString::fromLatin1(kCfopsDevolucao).split(QLatin1Char('|'));
    return QSet<QString>(lista.begin(), lista.end());
  }();
  return codigos.contains(cfop);
}
