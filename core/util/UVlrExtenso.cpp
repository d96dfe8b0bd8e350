/*
 * Spells an amount by letting the number formatter round it and cut it into groups of three
 * digits, then naming the groups from left to right. The setters of amount, currency words and
 * letter case store their value and, when it really changed, have recalcula rebuild the whole
 * text. The result is kept for reading and pushed to the linked label, if any. The setters may be
 * called in any order, since the rebuild reads nothing but the stored fields.
 */
#include "core/util/UVlrExtenso.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include <cmath>

namespace {

// Indexed by the number itself; the empty first entry keeps the positions aligned.
const char* const kUnidades[] = {"",         "UM",       "DOIS",      "TRES",      "QUATRO",
                                 "CINCO",    "SEIS",     "SETE",      "OITO",      "NOVE",
                                 "DEZ",      "ONZE",     "DOZE",      "TREZE",     "QUATORZE",
                                 "QUINZE",   "DEZESSEIS", "DEZESSETE", "DEZOITO",  "DEZENOVE"};
const char* const kDezenas[] = {"", "DEZ", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA", "SESSENTA", "SETENTA",
                                "OITENTA", "NOVENTA"};
const char* const kCentenas[] = {"",           "CENTO",      "DUZENTOS",  "TREZENTOS", "QUATROCENTOS",
                                 "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

// The words of a group of up to three digits.
QString grupo(int n)
{
  if (n <= 0) return {};
  if (n < 20) return QString::fromLatin1(kUnidades[n]);
  if (n < 100) {
    QString r = QString::fromLatin1(kDezenas[n / 10]);
    if (n % 10 != 0) r += QStringLiteral(" E ") + QString::fromLatin1(kUnidades[n % 10]);
    return r;
  }
  // Exactly 100 has its own word, while 101 to 199 take CENTO from the table: 121 gives CENTO,
  // then E, then grupo(21), VINTE E UM.
  if (n == 100) return QStringLiteral("CEM");
  QString r = QString::fromLatin1(kCentenas[n / 100]);
  if (n % 100 != 0) r += QStringLiteral(" E ") + grupo(n % 100);
  return r;
}

// From this amount on the formatted text would have six groups, cents included, one more than
// recalcula names.
constexpr double kLimite = 1e12;

} // namespace

TVlrExtenso::TVlrExtenso(QObject* dono) : QObject(dono) { recalcula(); }

void TVlrExtenso::SetValor(double valor)
{
  // NaN differs from every number, so it gets past this test and is refused by the next one.
  if (valor == m_valor) return;
  if (std::isnan(valor) || valor < 0) throw EErro(QStringLiteral("o Valor Deve ser maior ou igual a 0.00"));
  // The words reach up to the billions.
  if (FArredonda(valor, 2) >= kLimite) throw EErro(QStringLiteral("o Valor Deve ser menor que 1.000.000.000.000,00"));
  m_valor = valor;
  recalcula();
}

void TVlrExtenso::SetMoedaNoSingular(const QString& moeda)
{
  // recalcula folds the whole text to one case, so a change of case alone could not alter the
  // words.
  if (QString::compare(moeda, m_singular, Qt::CaseInsensitive) == 0) return;
  m_singular = moeda;
  recalcula();
}

void TVlrExtenso::SetMoedaNoPlural(const QString& moeda)
{
  if (QString::compare(moeda, m_plural, Qt::CaseInsensitive) == 0) return;
  m_plural = moeda;
  recalcula();
}

void TVlrExtenso::SetLabelAssociado(QLabel* label)
{
  if (label == m_label) return;
  m_label = label;
  if (m_label) m_label->setText(m_extenso);
}

void TVlrExtenso::SetTipoDoTexto(TTipoTexto tipo)
{
  if (tipo == m_tipo) return;
  m_tipo = tipo;
  recalcula();
}

void TVlrExtenso::recalcula()
{
  // "#,##0.00": rounded to cents, half away from zero, and cut into groups.
  const QString formatado = aparaTexto(FFormataValor(QStringLiteral("#,##0.00"), m_valor));
  QString separado = formatado;
  separado.replace(QLatin1Char(','), QLatin1Char('.'));
  const QStringList grupos = separado.split(QLatin1Char('.'));
  const int centavos = grupos.last().toInt();
  qint64 inteiro = 0;
  // For 1.200,50 the groups are 1, 200 and 50: the last is the cents, the others give 1 and then 1
  // * 1000 + 200 = 1200.
  for (int i = 0; i + 1 < grupos.size(); ++i) inteiro = inteiro * 1000 + grupos[i].toInt();

  QString t;
  if (inteiro == 0 && centavos == 0) {
    // An amount that rounds to nothing is written like zero.
    t = QStringLiteral("ZERO ") + m_plural;
  } else {
    const int n = int(grupos.size());
    int g = 0;
    // The number of groups tells which is the highest; g moves on even past a zero group, so that
    // it ends on the units. 1.002.003,00 gives UM MILHAO, DOIS MIL E TRES.
    if (n >= 5) {
      const int v = grupos[g++].toInt();
      t += grupo(v) + (v == 1 ? QStringLiteral(" BILHAO") : QStringLiteral(" BILHOES"));
    }
    if (n >= 4) {
      const int v = grupos[g++].toInt();
      if (v != 0) {
        if (!t.isEmpty()) t += QStringLiteral(", ");
        t += grupo(v) + (v == 1 ? QStringLiteral(" MILHAO") : QStringLiteral(" MILHOES"));
      }
    }
    if (n >= 3) {
      const int v = grupos[g++].toInt();
      if (v != 0) {
        if (!t.isEmpty()) t += QStringLiteral(", ");
        t += grupo(v) + QStringLiteral(" MIL");
      }
    }
    const int unidades = grupos[g].toInt();
    if (unidades != 0) {
      if (!t.isEmpty()) t += QStringLiteral(" E ");
      t += grupo(unidades);
    }

    if (inteiro == 1) t += QLatin1Char(' ') + m_singular + QLatin1Char(' ');
    else if (inteiro == 10000000 || inteiro == 100000000 || inteiro == 1000000000)
      t += QStringLiteral(" De ") + m_plural + QLatin1Char(' ');
    else if (inteiro > 0) t += QLatin1Char(' ') + m_plural + QLatin1Char(' ');

    if (centavos != 0) {
      if (inteiro > 0) t += QStringLiteral("E ");
      t += grupo(centavos) + (centavos == 1 ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
      // Cents alone name the currency after them: 0,50 gives CINQUENTA CENTAVOS DE REAL.
      if (inteiro == 0) t += QStringLiteral(" DE ") + m_singular;
    }
  }

  m_extenso = m_tipo == TTipoTexto::ttMaiuscula ? win1252::maiusculas(t) : win1252::minusculas(t);
  if (m_label) m_label->setText(m_extenso);
}
